#pragma once
// TFrmXiTonSeZhi ("系统设置"): the account set's one-row settings table xtsz, the company block
// that documents print and the launcher shows, and the decimals of unit prices, quantities and
// amounts. It edits a copy of the session's XtszInfo; saving rewrites the table under right 3 and
// announces the change to every client (notice 1138), whose lists then follow the new decimals.
// The menu and the launcher open it modally after testing right 3.

#include "client/core/ClientGlobals.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

class TFrmXiTonSeZhi : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 411;
    static constexpr int ClientHeight = 268;
    static constexpr uint8_t SaveRight = 3;  // 系统设置

    explicit TFrmXiTonSeZhi(QWidget* owner = nullptr, TClientSession& session = ProgramSession);

    // The statements that replace the table's rows by the one row of `info`.
    static QStringList SaveSql(const TXtszInfo& info);

    void btn1Click();  // 保存
    void btn2Click();  // 取消
    // Copies the eleven values of the controls into XtszInfo.
    void SetXtsz();

    QPushButton* btn1;
    QPushButton* btn2;
    QTabWidget* pgc1;
    QLineEdit* edtGsmc;
    QLineEdit* edtLxdz;
    QLineEdit* edtLxr;
    QLineEdit* edtYb;
    QLineEdit* edtLxdh;
    QLineEdit* edtCz;
    QLineEdit* edtDzyx;
    QLineEdit* EdtWangZan;
    QSpinBox* seSlxs;
    QSpinBox* seDjxsw;
    QSpinBox* seJexs;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // XtszInfo with the eleven values the controls hold.
    TXtszInfo Entered() const;

    TClientSession& m_session;
};
