#pragma once
// TFrmJieSuanDanXinXiBase, the entry form of the two settlements: a receipt records money
// received from one partner and spreads it over the partner's open receivable documents, a
// payment records money paid and spreads it over the open payable documents. On top of the
// document entry base it brings the header with the three amounts (received or paid, discount,
// written-off), the grid of the documents being settled, the refresh and the picking of open
// documents, the automatic allocation, the line checks before a save, the loading of a stored
// settlement and the statements that store one. Approval is the base's; the server then adds
// the line amounts to the documents' settled amounts and lowers the partner's balance by the
// written-off amount.
//
// The twins differ only in names, tables and texts: a leaf fills in its row of TJieSuanKind in
// ChuShiZhi (SetJieSuanKind). Grid cells are addressed through the captions of their columns.

#include "client/documents/DanJuXinXiBase.h"
#include "client/documents/JieSuanFenPei.h"
#include "common/TextHelpers.h"

#include <QString>

#include <array>

class QDateEdit;
class QToolButton;
class TFrmDanJuXuanZeBase;

// A kind of document a settlement line can name, by the text of its "单据类型" cell.
struct TJieSuanDanJuLeiXin {
    const char* Djlx2;  // "销售出库单"
    TDanJuKind Kind;    // whose entry form opens it
};

// Everything that tells the receipt form from the payment form.
struct TJieSuanKind {
    TDanJuKind Kind;
    const char* Caption;        // "收款结算单信息"
    const char* ZuoYong;        // lbl5: what approval does
    const char* JinEEdt;        // objectName of the amount edit: "EdtShiSouJinE"
    const char* JinELabel;      // "实收金额"
    const char* JinEField;      // header amount column: "SSJE"
    const char* DjLshField;     // line column of the settled document's serial: "xsdlsh"
    const char* HangJinEField;  // line amount column: "skje"
    const char* BenCi;          // grid captions: "本次收款"
    const char* DanJuJinE;      //                "应收金额"
    const char* YiJie;          //                "已收金额"
    const char* YuE;            //                "应收余额"
    const char* DanJuSt;        // view of the open documents: "YSDJZBST"
    TFrmDanJuXuanZeBase* (*NewXuanZe)(QWidget* owner);  // the open-document picker
    const char* ShuaXin;        // SpeedButton2: "刷新应收列表"
    const char* ChaKan;         // SpeedButton3: "查看应收详情"
    const char* FenPei;         // SpeedButton1: "自动分配本次收款"
    std::array<TJieSuanDanJuLeiXin, 3> DanJuLeiXin;
    const char* BuXiangFu;      // after "第" + row: "行本次收款和应收余额不相符合！"
    const char* MeiYouJiLu;     // "至少有一条收款记录！"
    const char* FenPeiGuoDuo;   // "销账金额分配错误，应收单据本次收款总额已大于销账金额！"
    const char* JianCaShiBai;   // "在检查收款详情时失败！"
};

class TFrmJieSuanDanXinXiBase : public TFrmDanJuXinXiBase {
    Q_OBJECT
public:
    static constexpr int DefaultRowCount = 8;

    explicit TFrmJieSuanDanXinXiBase(QWidget* owner = nullptr);
    ~TFrmJieSuanDanXinXiBase() override;

    // The leaf's configuration: the kind's row of the kinds table, the number edit, the
    // captions and texts of the twin.
    void SetJieSuanKind(const TJieSuanKind& kind);
    const TJieSuanKind& JieSuanKind() const { return fKind; }

    // --- the framework's operations ---
    bool FillCtrls() override;
    bool BeforeSaveCheck() override;
    Variant SetSaveSql() override;
    // Refuses with "设置sql语句失败！" when the statements cannot be built, before anything is sent.
    bool SaveToDb() override;
    bool ChuShiUi() override;
    void SetSelfReadOnly() override;
    void DelSelfText() override;
    bool GetGrpSangPinNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) override;
    bool GetGrpWangLaiDanWeiNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) override;
    void ShiShiTiShiSelected(TFraShiShiTiShiBase* frame) override;

    // --- amounts ---
    // "销账金额" := received (paid) + discount, then JiSuanKeXiaoYuE.
    void JiSuanDiZang();
    // "可销余额" := "销账金额" - the sum of the grid's line amounts.
    void JiSuanKeXiaoYuE();
    // The automatic allocation of "销账金额" over the grid's documents (ZiDonFenPeiSouKuan /
    // ZiDonFenPeiFuKuan), then JiSuanKeXiaoYuE.
    void ZiDonFenPei();
    // The line checks and the settled documents' serials (SetXsdLshArr / SetCgdLshArr): true
    // when every counted line names an approved document of the partner.
    bool SetDjLshArr();

    // --- event handlers ---
    void btn5Click();         // handler picker
    void btn6Click();         // partner picker
    void btn10Click();        // 列配置
    void SpeedButton1Click(); // 自动分配
    void SpeedButton2Click(); // 刷新列表
    void SpeedButton3Click(); // 查看详情
    void SpeedButton4Click(); // 删除当前所选
    void EdtShiJinEExit();    // EdtShiSouJinEExit / EdtShiFuJinEExit
    void EdtYouHuiJinEExit();
    void EdtWangLaiDanWeiExit();
    void Timer1Timer();       // the framework's first tick, then the grid to "业务单号"
    void StrGrd1Enter();
    void StrGrd1Exit();
    // The move from cell (FromCol, FromRow) to column ACol: editing on or off for the target,
    // the cell left trimmed, the amounts of its row normalised, "可销余额" recomputed.
    void StrGrd1SelectCell(int ACol, int FromCol, int FromRow);
    void StrGrd1EditButtonClick(int ACol, int ARow);  // picks open documents

    // --- controls ---
    QLabel* lbl5;  // what approval does
    QLineEdit* EdtDjbh;
    QDateEdit* DtpYeWuRiQi;
    QLineEdit* EdtJinSouRen;
    QLineEdit* EdtJinSouRenID;
    QToolButton* btn5;
    QLineEdit* EdtWangLaiDanWei;
    QLineEdit* EdtWangLaiDanWeiID;
    QToolButton* btn6;
    QLineEdit* EdtBeiZu;
    QLabel* lblShiJinE;
    QLineEdit* EdtShiJinE;  // EdtShiSouJinE / EdtShiFuJinE
    QLineEdit* EdtYouHuiJinE;
    QLineEdit* EdtDiZangJinE;
    QLineEdit* EdtKeXiaoYuE;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QPushButton* btn10;
    TMyStringGrid2* StrGrd1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormClose(TCloseAction& Action) override;

private:
    bool refusedInView();
    bool partnerMissing();
    // Enter in the partner edit (or anywhere while its hint shows).
    void EdtWangLaiDanWeiEnter();
    void focusMoved(QWidget* old, QWidget* now);
    bool gridKey(QWidget* widget, QKeyEvent* event);
    bool inGrid(const QWidget* widget) const;
    // Hands the text of an open grid editor holding `focus` to its cell.
    void commitGridEditor(QWidget* focus);
    // The grid's current column moved to `caption` without the select-cell handling.
    void moveToColumn(const QString& caption);
    void setGridEditing(bool on);
    bool isReadOnlyColumn(int col) const;
    // Row `row` from one open document of the view.
    void fillRowFromDocument(int row, ds::DataSet& documents);
    void putOpenDocuments(ds::DataSet& documents, int firstRow);
    std::vector<TJieSuanHang> gridRows() const;
    // The statements of the save; false with the reason when they cannot be built.
    bool buildSaveSql(Variant& sql, QString& error) const;
    QString amountText(Currency value) const;
    QString caption(const char* text) const { return QString::fromUtf8(text); }

    TJieSuanKind fKind{};
    TStrArr_qv fDjLsh;         // XsdLsh / CgdLsh: serials of the counted lines, in grid order
    bool fSelectCellOn = true; // the grid's select-cell handling is attached
    bool fInGrid = false;      // the grid (or its editor) holds the focus
    bool fAlwaysShowEditor = false;
    bool fEditing = true;
    QMetaObject::Connection fFocusWatch;
};
