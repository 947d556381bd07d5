#include "client/basedata/CaoZuoYuanGuanLi.h"

#include "client/basedata/BaseDataPicker.h"
#include "client/basedata/CaoZuoYuanQuanXianGuanLi.h"
#include "client/basedata/PlainMessage.h"
#include "client/basedata/TitlePanel.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/core/Dm1.h"
#include "client/core/PassWordChange.h"
#include "common/CmdIds.h"
#include "common/Digest.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/PermissionNames.h"
#include "common/TextHelpers.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace {

constexpr qint64 AddFailedCode = 201102181442;
constexpr qint64 WriteFailedCode = 201005120737;  // removing an operator, setting a password
constexpr qint64 ListUnreadableCode = 201703161102;

const QString NameField = QStringLiteral("ygxm");

TDm1& dataModule()
{
    if (!Dm1)
        throw std::logic_error("the data module does not exist");
    return *Dm1;
}

Variant statements(const QString& sql)
{
    return Variant::arrayOf({Variant::fromString(sql)});
}

// The notice of a write that announces nothing; no form reacts to it.
TCommandInfo emptyNotice()
{
    TCommandInfo cmd;
    cmd.MessageID = 0;
    return cmd;
}

TCommandInfo operatorNotice(int32_t id, const QString& name)
{
    TCommandInfo cmd;
    cmd.MessageID = id;
    cmd.Par1 = Variant::fromString(name);
    return cmd;
}

// The prompt's answer, masked; false when cancelled.
bool askPassWord(const QString& prompt, QString& value)
{
    value.clear();
    return InputTextBox(prompt, value, QLatin1Char('*'));
}

} // namespace

TFrmCaoZuoYuanGuanLi::TFrmCaoZuoYuanGuanLi(QWidget* owner, TClientSession& session)
    : TFrmBase(owner), m_session(session)
{
    setObjectName(QStringLiteral("FrmCaoZuoYuanGuanLi"));
    setWindowTitle(QStringLiteral("操作员管理"));
    SetBorderStyle(TBorderStyle::Dialog);
    setFixedSize(ClientWidth, ClientHeight);

    auto* header = new TTitlePanel(QStringLiteral("    操作员管理"), this);
    header->setObjectName(QStringLiteral("pnl1"));

    dbgrd1 = new grid::DataGrid(this);
    dbgrd1->setObjectName(QStringLiteral("dbgrd1"));
    dbgrd1->setColumns({{.field = NameField, .caption = QStringLiteral("操作员名"), .width = 260}});
    dbgrd1->setRowSelect(true);
    dbgrd1->setReadOnly(true);
    dbgrd1->setDataSet(&ClientDataSet1);

    auto button = [this](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
    };
    button(btn1, "btn1", "添加");
    button(btn2, "btn2", "删除");
    button(btn3, "btn3", "设置权限");
    button(btn4, "btn4", "修改密码");
    button(Btn5, "Btn5", "退出");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btn1, btn2, btn3, btn4})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Btn5);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(dbgrd1, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body, 1);

    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &TFrmCaoZuoYuanGuanLi::Timer1Timer);
    connect(btn1, &QPushButton::clicked, this, &TFrmCaoZuoYuanGuanLi::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TFrmCaoZuoYuanGuanLi::btn2Click);
    connect(btn3, &QPushButton::clicked, this, &TFrmCaoZuoYuanGuanLi::btn3Click);
    connect(btn4, &QPushButton::clicked, this, &TFrmCaoZuoYuanGuanLi::btn4Click);
    connect(Btn5, &QPushButton::clicked, this, &TFrmCaoZuoYuanGuanLi::Btn5Click);
}

// ---- statements ----

QString TFrmCaoZuoYuanGuanLi::ListSql()
{
    return QStringLiteral("select ygxm from ygzl where kdl = 1 order by ygxm asc");
}

QString TFrmCaoZuoYuanGuanLi::GrantLoginSql(const QString& name)
{
    return QStringLiteral("Update ygzl set kdl = 1 where ygxm = ") + QuotedStr(name);
}

QString TFrmCaoZuoYuanGuanLi::AddedOperatorSql(const QString& name)
{
    return QStringLiteral("select ygxm, qx from ygzl where ygxm = ") + QuotedStr(name);
}

QString TFrmCaoZuoYuanGuanLi::RevokeLoginSql(const QString& name)
{
    return QStringLiteral("Update ygzl set kdl = 0 where ygxm = ") + QuotedStr(name);
}

// ---- the list ----

void TFrmCaoZuoYuanGuanLi::FormShow()
{
    Timer1.start(2);
}

void TFrmCaoZuoYuanGuanLi::Timer1Timer()
{
    Timer1.stop();
    Variant result;
    if (!dataModule().dmGetSj2(statements(ListSql()), result, OperatorsRight)) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    QString error;
    if (!result.isArray() || result.size() == 0 || !ds::loadXmlPacket(ClientDataSet1, result.at(0).toString(), &error)
        || ClientDataSet1.fieldIndex(NameField) < 0) {
        ClientDataSet1.clear();
        WriteErrorLog(QStringLiteral("select ygxm: ") + error, m_session.AppInfo.LogFile, ListUnreadableCode);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

QString TFrmCaoZuoYuanGuanLi::currentName()
{
    if (ClientDataSet1.isEmpty() || ClientDataSet1.fieldIndex(NameField) < 0)
        return {};
    return ClientDataSet1.fieldByName(NameField).asString();
}

bool TFrmCaoZuoYuanGuanLi::locateName(const QString& name)
{
    return ClientDataSet1.fieldIndex(NameField) >= 0
        && ClientDataSet1.locate(NameField, FieldValue(name), ds::LocateOption::CaseInsensitive);
}

// ---- adding and removing ----

bool TFrmCaoZuoYuanGuanLi::PickEmployeeName(QString& name)
{
    const std::unique_ptr<TFrmYuanGonZiLiaoGuanLi> picker = PickBaseData<TFrmYuanGonZiLiaoGuanLi>(this);
    if (!picker)
        return false;
    name = picker->ClientDataSetZb.fieldByName(NameField).asString();
    return true;
}

void TFrmCaoZuoYuanGuanLi::btn1Click()
{
    QString name;
    if (PickEmployeeName(name))
        AddOperator(name);
}

void TFrmCaoZuoYuanGuanLi::AddOperator(const QString& name)
{
    const int current = ClientDataSet1.recNo();
    const bool listed = locateName(name);
    if (current > 0)
        ClientDataSet1.setRecNo(current);
    if (listed) {
        ShowInfoBox(QStringLiteral("此员工已经是操作员！"));
        return;
    }
    // The operator keeps the password and the rights the employee row already holds.
    QString reStr;
    if (dataModule().dmExcSql(statements(GrantLoginSql(name)), statements(AddedOperatorSql(name)), reStr,
                              operatorNotice(CmdId::OperatorAdded, name), OperatorsRight))
        ShowInfoBox(QStringLiteral("添加操作员成功！"));
    else
        ShowErrorBox(QStringLiteral("添加操作员失败!错误：") + reStr, reStr, m_session.AppInfo.LogFile, AddFailedCode);
}

void TFrmCaoZuoYuanGuanLi::btn2Click()
{
    const QString name = currentName();
    if (name.isEmpty())
        return;
    if (name == m_session.CurrentUser.Name) {
        ShowInfoBox(QStringLiteral("当前登录操作员不能被删除!"));
        return;
    }
    // Only the login goes; the employee keeps the password and the rights.
    QString reStr;
    if (dataModule().dmExcSql(statements(RevokeLoginSql(name)), Variant::array(0), reStr,
                              operatorNotice(CmdId::OperatorRemoved, name), OperatorsRight))
        ShowPlainMessage(QStringLiteral("操作员删除成功！"));
    else
        ShowErrorBox(QStringLiteral("删除操作员失败!错误：") + reStr, reStr, m_session.AppInfo.LogFile, WriteFailedCode);
}

// ---- rights and passwords ----

void TFrmCaoZuoYuanGuanLi::btn3Click()
{
    const QString name = currentName();
    if (name.isEmpty())
        return;
    TFrmCaoZuoYuanQuanXianGuanLi editor(this, m_session);
    editor.CtrlMemberName = name;
    editor.exec();
}

void TFrmCaoZuoYuanGuanLi::btn4Click()
{
    const QString name = currentName();
    if (name.isEmpty())
        return;
    if (name == m_session.CurrentUser.Name)
        changeOwnPassWord();
    else
        changeOtherPassWord(name);
}

void TFrmCaoZuoYuanGuanLi::changeOtherPassWord(const QString& name)
{
    QString password;
    if (!askPassWord(QStringLiteral("请输入新密码!"), password))
        return;
    QString reStr;
    if (dataModule().dmExcSql(statements(PassWordUpdateSql(name, password)), Variant::array(0), reStr, emptyNotice(),
                              OperatorsRight))
        ShowInfoBox(QStringLiteral("密码修改成功!"));
    else
        ShowErrorBox(QStringLiteral("修改用户密码错误!错误：") + reStr, reStr, m_session.AppInfo.LogFile, WriteFailedCode);
}

void TFrmCaoZuoYuanGuanLi::changeOwnPassWord()
{
    QString old;
    if (!askPassWord(QStringLiteral("此为当前登录用户需要先输入旧密码!"), old))
        return;
    if (Md5HexOfText(old) != m_session.CurrentUser.Pass) {
        ShowInfoBox(QStringLiteral("旧密码输入错误!"));
        return;
    }
    QString first;
    QString second;
    if (!askPassWord(QStringLiteral("请输入当前操作员新密码!"), first)
        || !askPassWord(QStringLiteral("请确认您的新密码!"), second))
        return;
    if (first != second) {
        ShowInfoBox(QStringLiteral("两次所输入的密码不相同!"));
        return;
    }
    QString reStr;
    if (!dataModule().dmExcSql(statements(PassWordUpdateSql(m_session.CurrentUser.Name, first)), Variant::array(0),
                               reStr, emptyNotice(), NoPermissionNeeded)) {
        ShowErrorBox(QStringLiteral("修改用户密码失败!错误：") + reStr, reStr, m_session.AppInfo.LogFile, WriteFailedCode);
        return;
    }
    // Later calls of this client authenticate with the new digest.
    m_session.CurrentUser.Pass = Md5HexOfText(first);
}

void TFrmCaoZuoYuanGuanLi::Btn5Click()
{
    close();
}

// ---- notices ----

void TFrmCaoZuoYuanGuanLi::ExecuteCmd(TCommandInfo Cmd)
{
    if (Cmd.MessageID != CmdId::OperatorAdded && Cmd.MessageID != CmdId::OperatorRemoved)
        return;
    if (ClientDataSet1.fieldIndex(NameField) < 0)
        return;  // the list never loaded
    const QString remembered = currentName();
    const QString name = Cmd.Par1.toString();
    if (Cmd.MessageID == CmdId::OperatorAdded) {
        // At the end, not in sorted order, until the dialog is opened again.
        ClientDataSet1.append();
        ClientDataSet1.setValue(NameField, FieldValue(name));
        ClientDataSet1.post();
    } else if (locateName(name)) {
        ClientDataSet1.remove();
    }
    if (Cmd.CtrlFormHandle != Handle())
        locateName(remembered);
    dbgrd1->showCurrentRecord();
}
