#pragma once
// TFrmCanKaoDanJia, the reference price dialog of a purchase or sales line: the goods' preset
// purchase and sales prices, the last purchase-in and sales-out prices overall and with the
// document's partner (from the stock movement log, so approved documents only). The operator
// takes one as the line's unit price; the kind last taken is remembered per entry form.
//
//   TFrmCanKaoDanJia dlg(entryForm);
//   dlg.sName = entryForm->sName;
//   dlg.Wldw = partnerEdit->text().trimmed();
//   dlg.Spzl = {name, model, unit};
//   dlg.exec();
//   if (dlg.HadSelect) grid->SetCellValue("单价", row, FormatDecimals(XtszInfo.DanJiaXiaoSu, "", dlg.SelDanJia));

#include "platform/base/Currency.h"
#include "platform/dataset/DataSet.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The goods of the line: trimmed cell texts.
struct TSpInfo {
    QString Spmc;  // name
    QString Xhgg;  // model
    QString Dw;    // unit
};

struct DanJiaInfo {
    QLineEdit* DanJiaEdt;
    QRadioButton* DanJiaRBtn;
};

class TFrmCanKaoDanJia : public QDialog {
    Q_OBJECT
public:
    // The price kinds, the index of DanJiaS.
    enum : int { YuSeJinJia, YuSeSouJia, MoCiJinJia, MoCiSouJia, DangQianMoCiJinJia, DangQianMoCiSouJia, KindCount };
    static constexpr int DefaultKind = YuSeSouJia;

    explicit TFrmCanKaoDanJia(QWidget* owner = nullptr);

    // --- set by the caller ---
    QString Wldw;  // partner name of the document; may be empty
    TSpInfo Spzl;
    QString sName;  // the calling entry form's settings key: key of the last choice

    // --- read by the caller ---
    bool HadSelect = false;
    Currency SelDanJia;

    // The first read: the goods by name and model and, with a partner, the partner by name.
    static QStringList FirstSql(const TSpInfo& sp, const QString& wldw);
    // The last price of the goods in movements of kind djlx (1 purchase in, 4 sales out), of
    // the partner when withPartner.
    static QString MoCiSql(const QString& spid, int djlx, bool withPartner, const QString& wldwid);

    void FormShow();
    void tmr1Timer();
    void btn1Click();
    void btn2Click();
    void RBtnYuSeJinJiaClick(QRadioButton* clicked);

    QFrame* pnlTitle;
    QLineEdit* EdtSangPin;
    QLineEdit* EdtDanWei;
    QLineEdit* EdtYuSeJinJia;
    QLineEdit* EdtYuSeSouJia;
    QLineEdit* EdtMoCiJinJia;
    QLineEdit* EdtMoCiSouJia;
    QLineEdit* EdtDangQianMoCiJinJia;
    QLineEdit* EdtDangQianMoCiSouJia;
    QRadioButton* RBtnYuSeJinJia;
    QRadioButton* RBtnYuSeSouJia;
    QRadioButton* RBtnMoCiJinJia;
    QRadioButton* RBtnMociSouJia;
    QRadioButton* RBtnDangQianMoCiJinJia;
    QRadioButton* RBtnDangQianMoCiSouJia;
    QPushButton* btn1;  // 确定
    QPushButton* btn2;  // 取消
    QFrame* pnl14;      // 正在取得相关信息。。。
    QTimer tmr1;
    ds::DataSet Cds1;
    std::vector<DanJiaInfo> DanJiaS;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Loads both reads; false when the dialog is to close.
    bool loadPrices();
    QString priceText(const ds::DataSet& rows, const char* field) const;
    void closeLater();
};
