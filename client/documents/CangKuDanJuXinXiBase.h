#pragma once
// TFrmCangKuDanJuXinXiBase, the entry form of the three warehouse documents that change stock
// without a partner and without prices: other stock-out, other stock-in and stock count. On
// the document entry base it brings the header (number, business date, handler, explanation,
// remark), one goods grid with a quantity and a remark per line, the checks before a save and
// the statements that load and save a document. Stock moves on approval, which the server
// posts.
//
// A leaf only names its kind in ChuShiZhi (SetCangKuKind); its row of the table below holds
// what tells the three apart. The stock count is known by its settings key: its quantity
// column is "损溢数量" (sysl), that of the others "数量" (sl).

#include "client/documents/CangKuDanJuTou.h"
#include "client/documents/CangKuSangPinBiaoGe.h"
#include "client/documents/DanJuXinXiBase.h"

class QLabel;
class QLineEdit;

// What tells the warehouse kinds apart on their entry form.
struct TCangKuKind {
    TDanJuKind Kind;
    const char* Caption;      // form caption, "其他出库单信息"
    const char* ShuoMin;      // lbl2, the explanation's label: "出库说明"
    const char* YingXiang;    // lbl5: what approval does
    const char* ShuoMinZd;    // the explanation's column: "cksm", "rksm", "pdsm"
    bool ShuoMinXianCaRu;     // the insert names the explanation before the handler
    bool ShuoMinXianGenXin;   // the update sets the explanation before the handler
};

// The row of one of the three kinds.
const TCangKuKind& CangKuKind(TDanJuKind kind);

class TFrmCangKuDanJuXinXiBase : public TFrmDanJuXinXiBase, public TCangKuDanJuTou {
    Q_OBJECT
public:
    explicit TFrmCangKuDanJuXinXiBase(QWidget* owner = nullptr);

    // The leaf's configuration: the kind's rows of both tables, the number edit, the caption
    // and the two labels.
    void SetCangKuKind(TDanJuKind kind);
    // The stock count (settings key "CkPddXxSname"): surplus or loss instead of a quantity.
    bool IsPanDian() const;

    // --- the framework's operations ---
    bool FillCtrls() override;
    bool BeforeSaveCheck() override;
    Variant SetSaveSql() override;
    bool ChuShiUi() override;
    void SetSelfReadOnly() override;
    void DelSelfText() override;
    bool GetGrpSangPinNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) override;
    bool GetGrpWangLaiDanWeiNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) override;
    void ShiShiTiShiSelected(TFraShiShiTiShiBase* frame) override;

    // Normalises the quantity of the grid's current row.
    void JiSuanJinE();
    // The grid's current row from the goods hint.
    bool SangPinZiDonSangPin();
    void btn5Click();  // employee picker

    // --- controls (the header's number, date, handler, btn5 and remark are TCangKuDanJuTou's) ---
    QLabel* lbl2;  // the explanation's label
    QLineEdit* EdtShuoMin;
    QLabel* lbl5;  // what approval does
    TCangKuSangPinBiaoGe* SpBiaoGe;  // StrGrd1 with btn10, btn9, btn8 and pm1 (N1, N2)
    TMyStringGrid2* StrGrd1;

    TStrArr_qv SpIds;  // goods ids of the goods rows, rebuilt by every save check

protected:
    void FormClose(TCloseAction& Action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHandlerToCurrentUser();
    QString sysField() const;

    const TCangKuKind* m_kind;  // other stock-out until a leaf names its kind
};
