#pragma once
// TFrmLianXiWoMen ("联系我们"): the program's name and version and the maker's contact data.
// The contact data are settings of the program's ini file, section "Links": the web address is
// the one the help menu opens ("WebSite"), the QQ number the one of its QQ link ("QqChat",
// parameter uin), and "Mobile", "MSN" and "EMail" hold the rest. A click on the web address
// opens it with the system's handler. The menu shows the dialog modally and frees it.

#include "client/core/ClientGlobals.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// The five contact texts the dialog shows.
struct TMakerContacts {
    QString WebSite;
    QString Mobile;
    QString QQ;
    QString MSN;
    QString EMail;
};
TMakerContacts ReadMakerContacts(const QString& iniFile);

class TFrmLianXiWoMen : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 457;
    static constexpr int ClientHeight = 207;

    explicit TFrmLianXiWoMen(QWidget* owner = nullptr, TClientSession& session = ProgramSession);

    QLabel* lbl1;        // program name
    QLabel* lbl2;        // version
    QLineEdit* lbledt1;  // 网址
    QLineEdit* lbledt2;  // 手机
    QLineEdit* lbledt3;  // QQ
    QLineEdit* lbledt4;  // MSN
    QLineEdit* lbledt5;  // 邮件

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lbledt1Click();
};
