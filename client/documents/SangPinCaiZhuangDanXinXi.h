#pragma once
// TFrmSangPinCaiZhuangDanXinXi, the entry form of the assembly and disassembly document 商品拆装单:
// the goods used up or taken apart in the upper grid "出库商品" (lines with lx 2), the goods
// that result in the lower grid "入库商品" (lines with lx 1), both kept in spczdcb. Each grid
// behaves like the goods grid of the warehouse documents and is checked on its own: each needs
// a goods row and numbers its lines from 1; nothing compares the two. On approval the server
// takes the out lines from stock and puts the in lines into it.

#include "client/documents/CangKuDanJuTou.h"
#include "client/documents/CangKuSangPinBiaoGe.h"
#include "client/documents/DanJuXinXiBase.h"

class QGroupBox;
class QSplitter;

class TFrmSangPinCaiZhuangDanXinXi : public TFrmDanJuXinXiBase, public TCangKuDanJuTou {
    Q_OBJECT
public:
    static constexpr int DefaultGrp2Height = 143;

    explicit TFrmSangPinCaiZhuangDanXinXi(QWidget* owner = nullptr);

    // The height grp2 takes from the stored one: kept unless it is below 50 or above the
    // panel's height less 50, then half the panel.
    static int Grp2HeightFor(int stored, int pnl5Height);

    // --- the framework's operations ---
    void ChuShiZhi() override;
    bool FillCtrls() override;
    bool BeforeSaveCheck() override;
    Variant SetSaveSql() override;
    bool ChuShiUi() override;
    void SetSelfReadOnly() override;
    void DelSelfText() override;
    bool GetGrpSangPinNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) override;
    bool GetGrpWangLaiDanWeiNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) override;
    void ShiShiTiShiSelected(TFraShiShiTiShiBase* frame) override;

    // Normalises the quantity of that grid's current row.
    void JiSuanJinE(TMyStringGrid2* StrGrdTemp);
    // The current row of the grid CurrentStrGrd from the goods hint.
    bool SangPinZiDonSangPin();
    void btn5Click();  // employee picker

    // --- own fields ---
    TCols_qv Cbzd2;          // columns of the in grid; the out grid has the framework's Cbzd
    TStrArr_qv SpIds1;       // goods ids of the out grid's goods rows, from the save check
    TStrArr_qv SpIds2;       // the same of the in grid
    int CurrentStrGrd = 0;   // the grid that last had a key: 1 out, 2 (or 0) in

    // --- controls (the header's number, date, handler, btn5 and remark are TCangKuDanJuTou's) ---
    QWidget* pnl5;
    QSplitter* spl1;
    QGroupBox* grp2;  // 出库商品
    QGroupBox* grp3;  // 入库商品
    TCangKuSangPinBiaoGe* CkBiaoGe;  // StrGrd1 with btn10, btn9, btn8 and pm1 (N1, N2)
    TCangKuSangPinBiaoGe* RkBiaoGe;  // StrGrd2 with btn11, btn7, btn6 and pm2 (MenuItem1, MenuItem2)
    TMyStringGrid2* StrGrd1;
    TMyStringGrid2* StrGrd2;

protected:
    void FormClose(TCloseAction& Action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The grid the goods hint serves: CurrentStrGrd 1 the out grid, otherwise the in grid.
    TCangKuSangPinBiaoGe& currentBiaoGe() const;
    QString Cbzd2LayoutFile() const;
    void setHandlerToCurrentUser();
    void setGrp2Height(int height);
};
