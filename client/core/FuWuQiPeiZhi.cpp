/*
 * Asks the user how to reach the server, checks the input and keeps the result in the ini file.
 * Each show reloads LjInfo from the file and fills the edits from it; the OK button passes the
 * edits through CheckConnectionInput, which changes LjInfo only when everything passes, then
 * writes the file and closes. The caller reads HadSave and LjInfo afterwards. Whether the number
 * account is offered depends on the name service address in the same ini file.
 */
#include "client/core/FuWuQiPeiZhi.h"

#include "client/core/ClientGlobals.h"
#include "client/core/ClientSettings.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/IniFile.h"
#include "common/ProtectedSetting.h"
#include "common/TextHelpers.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr qint64 SettingsWriteFailedCode = 201703161005;

const QString HelpText = QStringLiteral("如需帮助，请联系为您安装本系统的技术人员。");

QString section()
{
    return QString::fromLatin1(TfrmFuWuQiPeiZhi::Section);
}

// The key the account's password is protected under: the installation's name-service key.
QString passwordKey(const QString& iniFile)
{
    return ReadDm1Settings(iniFile).NameServiceKey;
}

} // namespace

TConnectionCheck CheckConnectionInput(const TConnectionInput& input, TLianJieInfo& info)
{
    const QString ip = input.Ip.trimmed();
    const QString domain = input.Domain.trimmed();
    ConType kind;
    QString host;
    if (input.IpChecked) {
        if (!IsIPv4Text(ip))
            return {QStringLiteral("请输入合格的IP地址串！")};
        kind = ConIp;
        host = ip;
    } else if (input.DomainChecked) {
        if (domain.isEmpty())
            return {QStringLiteral("域名不能为空！")};
        kind = ConDomainname;
        host = domain;
    } else if (input.NumAccountChecked) {
        if (input.NumAccount.trimmed().isEmpty() || input.NumAccountPass.trimmed().isEmpty())
            return {QStringLiteral("数字账号或者密码不能为空！")};
        kind = ConNumAccount;
    } else {
        return {QStringLiteral("请选择一个连接方式！")};
    }
    bool isNumber = false;
    // toInt reports failure for empty text, for letters and for numbers too large for int; the
    // range test then catches numbers such as 0 or 70000.
    const int port = input.Port.trimmed().toInt(&isNumber);
    if (!isNumber || port < 1 || port > 65535)
        return {QStringLiteral("数据服务端口号应该为1~65535之间的数字！此端口是服务端数据服务监听端口。"), true};
    info.LianJieLeiXin = kind;
    info.SuJuFuWuDuanKou = port;
    // A number account leaves HostName as it was, so the stored host survives a save of that kind
    // and is there again when the address kind is shown.
    if (kind == ConNumAccount) {
        info.NumAccountNum = input.NumAccount.trimmed().toInt();
        info.NumAccountPass = input.NumAccountPass.trimmed();
    } else {
        info.HostName = host;
    }
    return {};
}

TLianJieInfo ReadConnectionSettings(const QString& iniFile)
{
    const IniFile ini(iniFile);
    TLianJieInfo info;
    const int kind = ini.readInteger(QStringLiteral("LianJieLeiXin"), section(), 0);
    // Compares with the known kinds instead of casting, so a stored number outside the
    // enumeration, such as 7, becomes ConIp and no later switch meets an unknown kind.
    info.LianJieLeiXin = kind == ConDomainname ? ConDomainname : kind == ConNumAccount ? ConNumAccount : ConIp;
    info.HostName = ini.readString(QStringLiteral("HostName"), section(), QString());
    info.SuJuFuWuDuanKou = ini.readInteger(QStringLiteral("SuJuFuWuDuanKou"), section(), 1687);
    info.NumAccountNum = ini.readInteger(QStringLiteral("NumAccountNum"), section(), 0);
    info.NumAccountPass = RevealSetting(ini.readString(QStringLiteral("NumAccountPass"), section(), QString()),
                                        passwordKey(iniFile));
    return info;
}

// The password is protected under the key that ReadConnectionSettings takes from the same file;
// both must go on using passwordKey, or a saved password can't be read back. The dialog catches a
// failed write and still connects with the settings.
void WriteConnectionSettings(const TLianJieInfo& info, const QString& iniFile)
{
    IniFile ini(iniFile);
    ini.writeInteger(QStringLiteral("LianJieLeiXin"), section(), info.LianJieLeiXin);
    ini.writeString(QStringLiteral("HostName"), section(), info.HostName);
    ini.writeInteger(QStringLiteral("SuJuFuWuDuanKou"), section(), info.SuJuFuWuDuanKou);
    ini.writeInteger(QStringLiteral("NumAccountNum"), section(), info.NumAccountNum);
    ini.writeString(QStringLiteral("NumAccountPass"), section(),
                    info.NumAccountPass.isEmpty() ? QString() : ProtectSetting(info.NumAccountPass, passwordKey(iniFile)));
    ini.save();
}

// Only builds the widgets and their connections. The edits get their values in FormShow, on each
// show, so the ini file isn't read here.
TfrmFuWuQiPeiZhi::TfrmFuWuQiPeiZhi(const QString& iniFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      m_iniFile(iniFile)
{
    setObjectName(QStringLiteral("frmFuWuQiPeiZhi"));
    setWindowTitle(QStringLiteral("服务器信息配置"));

    auto* group = new QGroupBox(QStringLiteral("自建服务器配置"), this);
    group->setObjectName(QStringLiteral("grp1"));
    RBtnIP = new QRadioButton(QStringLiteral("IP地址"), group);
    RBtnIP->setObjectName(QStringLiteral("RBtnIP"));
    RBtnYuMin = new QRadioButton(QStringLiteral("域名"), group);
    RBtnYuMin->setObjectName(QStringLiteral("RBtnYuMin"));
    EdtIP = new QLineEdit(group);
    EdtIP->setObjectName(QStringLiteral("EdtIP"));
    EdtYuMin = new QLineEdit(group);
    EdtYuMin->setObjectName(QStringLiteral("EdtYuMin"));
    EdtSuJuFuWu = new QLineEdit(group);
    EdtSuJuFuWu->setObjectName(QStringLiteral("EdtSuJuFuWu"));
    auto* portLabel = new QLabel(QStringLiteral("数据服务端口"), group);
    portLabel->setBuddy(EdtSuJuFuWu);

    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(RBtnIP, 0, 0);
    grid->addWidget(EdtIP, 0, 1);
    grid->addWidget(RBtnYuMin, 1, 0);
    grid->addWidget(EdtYuMin, 1, 1);
    grid->addWidget(portLabel, 2, 0);
    grid->addWidget(EdtSuJuFuWu, 2, 1);
    grid->setColumnMinimumWidth(1, 220);

    grpSuZiZangHao = new QGroupBox(QStringLiteral("朔岚棠数字账号"), this);
    grpSuZiZangHao->setObjectName(QStringLiteral("grpSuZiZangHao"));
    RBtnSuZiZangHao = new QRadioButton(QStringLiteral("数字账号"), grpSuZiZangHao);
    RBtnSuZiZangHao->setObjectName(QStringLiteral("RBtnSuZiZangHao"));
    EdtSuZiZangHao = new QLineEdit(grpSuZiZangHao);
    EdtSuZiZangHao->setObjectName(QStringLiteral("EdtSuZiZangHao"));
    // Nine digits always fit the stored integer.
    EdtSuZiZangHao->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), EdtSuZiZangHao));
    EdtSuZiZangHaoMiMa = new QLineEdit(grpSuZiZangHao);
    EdtSuZiZangHaoMiMa->setObjectName(QStringLiteral("EdtSuZiZangHaoMiMa"));
    EdtSuZiZangHaoMiMa->setEchoMode(QLineEdit::Password);
    auto* passwordLabel = new QLabel(QStringLiteral("密码"), grpSuZiZangHao);
    passwordLabel->setBuddy(EdtSuZiZangHaoMiMa);
    auto* accountGrid = new QGridLayout(grpSuZiZangHao);
    accountGrid->setHorizontalSpacing(12);
    accountGrid->setVerticalSpacing(10);
    accountGrid->addWidget(RBtnSuZiZangHao, 0, 0);
    accountGrid->addWidget(EdtSuZiZangHao, 0, 1);
    accountGrid->addWidget(passwordLabel, 1, 0);
    accountGrid->addWidget(EdtSuZiZangHaoMiMa, 1, 1);
    accountGrid->setColumnMinimumWidth(1, 220);
    // Hidden until FormShow knows whether the installation names a name service.
    grpSuZiZangHao->hide();

    // The kinds sit in two groups but are one choice.
    auto* kinds = new QButtonGroup(this);
    // Radio buttons exclude each other by themselves only under the same parent. Without this
    // group, RBtnIP and RBtnSuZiZangHao could be checked together, and CheckConnectionInput would
    // take the IP address.
    for (QRadioButton* kind : {RBtnIP, RBtnYuMin, RBtnSuZiZangHao})
        kinds->addButton(kind);

    btn1 = new QPushButton(QStringLiteral("确定"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setDefault(true);
    btn2 = new QPushButton(QStringLiteral("取消"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);

    pnl3 = new QLabel(HelpText, this);
    pnl3->setObjectName(QStringLiteral("pnl3"));
    pnl3->setWordWrap(true);
    pnl3->setFrameShape(QFrame::StyledPanel);
    pnl3->setMargin(6);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(group);
    layout->addWidget(grpSuZiZangHao);
    layout->addLayout(buttons);
    layout->addWidget(pnl3);
    // Keeps the window at the layout's size hint, so it grows or shrinks when the account group is
    // shown or hidden, and the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The clicked signal comes from the user's action and not from setChecked, which is why
    // FormShow calls EnableCheckedEdit itself after choosing a button.
    connect(RBtnIP, &QRadioButton::clicked, this, &TfrmFuWuQiPeiZhi::EnableCheckedEdit);
    connect(RBtnYuMin, &QRadioButton::clicked, this, &TfrmFuWuQiPeiZhi::EnableCheckedEdit);
    connect(RBtnSuZiZangHao, &QRadioButton::clicked, this, &TfrmFuWuQiPeiZhi::EnableCheckedEdit);
    connect(btn1, &QPushButton::clicked, this, &TfrmFuWuQiPeiZhi::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TfrmFuWuQiPeiZhi::btn2Click);
}

void TfrmFuWuQiPeiZhi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reloading then would throw away what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

// Starts each show from the stored settings, so a dialog object shown again carries over neither
// old text nor an old HadSave.
void TfrmFuWuQiPeiZhi::FormShow()
{
    HadSave = false;
    LjInfo = ReadConnectionSettings(m_iniFile);
    const bool nameService = !ReadDm1Settings(m_iniFile).NameServiceUrl.trimmed().isEmpty();
    grpSuZiZangHao->setVisible(nameService);
    for (QLineEdit* edit : {EdtIP, EdtYuMin, EdtSuJuFuWu, EdtSuZiZangHao, EdtSuZiZangHaoMiMa})
        edit->clear();
    // Without a name service the account edits stay blank, but LjInfo keeps the stored account and
    // password, and saving another kind writes them back unchanged.
    if (nameService) {
        EdtSuZiZangHao->setText(QString::number(LjInfo.NumAccountNum));
        EdtSuZiZangHaoMiMa->setText(LjInfo.NumAccountPass);
    }
    if (LjInfo.LianJieLeiXin == ConDomainname) {
        RBtnYuMin->setChecked(true);
        EdtYuMin->setText(LjInfo.HostName);
    } else if (LjInfo.LianJieLeiXin == ConNumAccount && nameService) {
        RBtnSuZiZangHao->setChecked(true);
    } else {
        // Also reached by a stored number account when there is no name service. Saving from here
        // then changes the stored kind to ConIp.
        RBtnIP->setChecked(true);
        EdtIP->setText(LjInfo.HostName);
    }
    EdtSuJuFuWu->setText(QString::number(LjInfo.SuJuFuWuDuanKou));
    EnableCheckedEdit();
}

// Leaves the port edit alone, because the port is needed for every kind.
void TfrmFuWuQiPeiZhi::EnableCheckedEdit()
{
    EdtIP->setEnabled(RBtnIP->isChecked());
    EdtYuMin->setEnabled(RBtnYuMin->isChecked());
    EdtSuZiZangHao->setEnabled(RBtnSuZiZangHao->isChecked());
    EdtSuZiZangHaoMiMa->setEnabled(RBtnSuZiZangHao->isChecked());
}

void TfrmFuWuQiPeiZhi::btn1Click()
{
    // Writes the trimmed text back so that the user sees exactly what is checked. Spaces at either
    // end of the password are dropped too.
    for (QLineEdit* edit : {EdtIP, EdtYuMin, EdtSuJuFuWu, EdtSuZiZangHao, EdtSuZiZangHaoMiMa})
        edit->setText(edit->text().trimmed());
    // Filled by position, so the order must follow the fields of TConnectionInput; two swapped
    // texts would still compile.
    const TConnectionInput input{RBtnIP->isChecked(),          RBtnYuMin->isChecked(), EdtIP->text(),
                                 EdtYuMin->text(),             EdtSuJuFuWu->text(),    RBtnSuZiZangHao->isChecked(),
                                 EdtSuZiZangHao->text(),       EdtSuZiZangHaoMiMa->text()};
    const TConnectionCheck check = CheckConnectionInput(input, LjInfo);
    if (!check.Refusal.isEmpty()) {
        ShowInfoBox(check.Refusal);
        if (check.PortRefused)
            EdtSuJuFuWu->setFocus();
        // The dialog stays open with the user's text, and LjInfo still holds what FormShow read.
        return;
    }
    try {
        WriteConnectionSettings(LjInfo, m_iniFile);
    } catch (const std::exception& e) {
        // The settings still serve this connect; they are only not remembered.
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, SettingsWriteFailedCode);
    }
    // Set even when the write failed, and before accept ends the modal loop, so the caller finds
    // it ready.
    HadSave = true;
    accept();
}

// LjInfo keeps the values read at the last show. Closing with Esc doesn't pass through here, but
// HadSave is then still false from FormShow.
void TfrmFuWuQiPeiZhi::btn2Click()
{
    HadSave = false;
    reject();
}
