#pragma once
// The connection settings dialog, shown before every connect round: the server's address (an
// IPv4 address or a host name) and the port of its remote-method service. The settings live in
// section FuWuSeZhi of the program-wide ini file and are handed over in LjInfo.
//
// The third kind, a number account that the outside name service turns into the server's
// address, is offered only where the installation names a name service (NameServiceUrl);
// elsewhere its group stays hidden and a stored number-account kind shows as "IP地址".

#include "client/core/LianJieInfo.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the user filled in, before the checks.
struct TConnectionInput {
    bool IpChecked = false;
    bool DomainChecked = false;
    QString Ip;
    QString Domain;
    QString Port;
    bool NumAccountChecked = false;
    QString NumAccount;
    QString NumAccountPass;
};

// The outcome of the checks: an empty Refusal means the settings are taken.
struct TConnectionCheck {
    QString Refusal;
    bool PortRefused = false;  // the focus goes to the port edit
};

// Checks the input (texts trimmed first) and, when it passes, sets the kind, the port and the
// checked kind's own fields of info (the host name, or the account and its password); the
// other fields of info stay as they are.
TConnectionCheck CheckConnectionInput(const TConnectionInput& input, TLianJieInfo& info);

// The settings stored in iniFile; missing keys give the defaults. The account's password is
// stored protected under the name-service key; one written in clear is read as it is.
TLianJieInfo ReadConnectionSettings(const QString& iniFile);
// Writes all five keys at once. Raises IniWriteError.
void WriteConnectionSettings(const TLianJieInfo& info, const QString& iniFile);

class TfrmFuWuQiPeiZhi : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* Section = "FuWuSeZhi";

    // iniFile: the program-wide settings file.
    explicit TfrmFuWuQiPeiZhi(const QString& iniFile, QWidget* parent = nullptr);

    TLianJieInfo LjInfo;
    bool HadSave = false;

    QRadioButton* RBtnIP;
    QRadioButton* RBtnYuMin;
    QLineEdit* EdtIP;
    QLineEdit* EdtYuMin;
    QLineEdit* EdtSuJuFuWu;
    QGroupBox* grpSuZiZangHao;          // number account, shown only with a name service
    QRadioButton* RBtnSuZiZangHao;
    QLineEdit* EdtSuZiZangHao;          // digits only
    QLineEdit* EdtSuZiZangHaoMiMa;      // masked
    QPushButton* btn1;  // 确定
    QPushButton* btn2;  // 取消
    QLabel* pnl3;       // help line

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void EnableCheckedEdit();
    void btn1Click();
    void btn2Click();

    QString m_iniFile;
};
