#pragma once
// TFrmGouXiaoDanJuXinXiBase, the entry form of the four trading documents (sales out, sales
// return, purchase in, purchase return). On top of the document entry base it brings the
// header (handler, business date, partner with contact data, optional logistics data), the
// line grid of goods with price, quantity and amount, the price suggestion when a goods item
// is chosen, line and document totals, and the reading and writing of xsdzb/xsdcb or
// cgdzb/cgdcb.
//
// A leaf only fills in its row of TGouXiaoKind in ChuShiZhi (SetGouXiaoKind): the kind, its
// caption and effect text, the word of its prices ("售价" or "进价") and where its last prices
// come from. Everything else is the same for the four.
//
// The grid's cells are always addressed through the captions of their columns.

#include "client/documents/DanJuXinXiBase.h"
#include "common/ColsQv.h"
#include "platform/base/Currency.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QMenu;
class QAction;
class QToolButton;
class QKeyEvent;
class QModelIndex;

// What tells the four trading kinds apart on their entry form.
struct TGouXiaoKind {
    TDanJuKind Kind;
    const char* Caption;      // form caption, "销售出库单信息"
    const char* ZuoYong;      // lbl5: what approval does
    const char* JiaGe;        // the word of the price-mode list: "售价" or "进价"
    const char* SpJiaGeZd;    // the goods' preset price field: "sj" or "jj"
    const char* MoCiJiaGeSt;  // view of the last prices: "ysdjmxst" or "yfdjmxst"
    int MoCiJiaGeDjlx;        // kind whose lines give the last price: 4 sales out, 1 purchase in
};

// The four items of the price-mode list for a price word: "售价为0", "预设售价", "末次售价",
// "当前单位末次售价".
QStringList ZiDonDanJiaItems(const QString& JiaGe);

// The last-price query of mode 2 (without a partner) or mode 3 (with `wldw`).
QString MoCiJiaGeSql(const TGouXiaoKind& kind, const QString& spmc, const QString& xhgg, const QString* wldw);

class TFrmGouXiaoDanJuXinXiBase : public TFrmDanJuXinXiBase {
    Q_OBJECT
public:
    // The price modes, the item index of CbbZiDonDanJia.
    enum : int { JiaGeWei0 = 0, YuSeJiaGe = 1, MoCiJiaGe = 2, DangQianDanWeiMoCiJiaGe = 3 };

    explicit TFrmGouXiaoDanJuXinXiBase(QWidget* owner = nullptr);
    ~TFrmGouXiaoDanJuXinXiBase() override;

    // The leaf's configuration: the kind's row of the kinds table, the number edit, the caption,
    // the effect text and the price-mode list.
    void SetGouXiaoKind(const TGouXiaoKind& kind);
    const TGouXiaoKind& GouXiaoKind() const { return fKind; }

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

    // The price to put into row Row when a goods item was chosen, by the price mode.
    virtual Currency GetLastJiaGe(int Row);

    // Prices, quantities and amount of `row` formatted, the row emptied when it has no goods
    // name, then the document total in EdtDanJuJinE.
    void JiSuanJinE(int row);
    void JiSuanJinE();
    // The current row from a goods record (the picker's or the goods hint's current row):
    // the cells whose captions the record's column set has, the preset and then the suggested
    // price; the cursor then goes to "数量".
    bool SangPinZiDonSangPin(ds::DataSet& SpCds, const TCols_qv& vBgZd);

    // --- event handlers ---
    void btn5Click();   // employee picker
    void btn6Click();   // partner picker
    void btn7Click();   // carrier picker
    void btn8Click();   // one row less
    void btn9Click();   // one row more
    void btn10Click();  // column setup
    void N1Click();     // remove the current row
    void N2Click();     // append a row
    void ChkWangLaiDanWeiClick();
    void ChkWuLiuXinXiClick();
    void StrGrd1EditButtonClick(int ACol, int ARow);

    // --- controls ---
    QLabel* lbl5;  // effect of approval
    QFrame* pnl4;  // top row
    QLineEdit* EdtDjbh;
    QDateEdit* DtpYeWuRiQi;
    QLineEdit* EdtJinSouRen;
    QLineEdit* EdtJinSouRenID;
    QToolButton* btn5;
    QCheckBox* ChkWuLiuXinXi;
    QGroupBox* grp2;  // partner
    QLineEdit* EdtWangLaiDanWei;
    QLineEdit* EdtWangLaiDanWeiID;
    QToolButton* btn6;
    QLineEdit* EdtDinDanHao;
    QCheckBox* ChkWangLaiDanWei;
    QLineEdit* EdtDuiFangLianXiRen;
    QLineEdit* EdtDuiFangDianHua;
    QLineEdit* EdtDuiFangDiZhi;
    QGroupBox* grp3;  // logistics
    QLineEdit* EdtCenYunDanWei;
    QLineEdit* EdtCenYunDanWeiID;
    QToolButton* btn7;
    QLineEdit* EdtCenYunRen;
    QLineEdit* EdtCenYunDianHua;
    QLineEdit* EdtYunDanHao;
    QGroupBox* grp4;  // total
    QLineEdit* EdtDanJuJinE;
    QLineEdit* EdtBeiZu;
    QFrame* pnl5;  // lines
    TMyStringGrid2* StrGrd1;
    QToolButton* btn10;
    QToolButton* btn9;
    QToolButton* btn8;
    QLabel* lblZiDonDanJian;
    QComboBox* CbbZiDonDanJia;
    QMenu* pm1;
    QAction* N1;
    QAction* N2;

    TStrArr_qv SpIdS;  // goods ids of the filled rows, from the goods check

protected:
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether `object` is the line grid or inside it (its editors).
    bool isInGrid(const QObject* object) const;
    // The grid key handler; true when the key is taken.
    bool StrGrd1KeyPress(QKeyEvent* key);
    // The grid's cursor left `previous` for `current`.
    void StrGrd1SelectCell(const QModelIndex& current, const QModelIndex& previous);
    void setCellEditing(int col);
    // Leaving the grid works out its current row; leaving a partner edit hides its hint.
    void focusMoved(QWidget* old, QWidget* now);
    // Enter in the partner (tag 1) or carrier (tag 2) edit.
    void partnerEnter(int tag);
    void partnerTyped(QLineEdit* edit, int tag);
    void applyChkWangLaiDanWei();
    void applyChkWuLiuXinXi();
    bool refuseInView();
    Currency cellAmount(int row, const QString& caption) const;

    TGouXiaoKind fKind{};
    bool fSelectCellAttached = true;
    QMetaObject::Connection fFocusWatch;
};
