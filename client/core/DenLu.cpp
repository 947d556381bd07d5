#include "client/core/DenLu.h"

#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "common/Digest.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/IniHelpers.h"
#include "platform/dataset/XmlPacket.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr qint64 LastUserWriteFailedCode = 201703161030;

const QString Section = QStringLiteral("FrmDenLu");
const QString LastUserKey = QStringLiteral("LastUser");

} // namespace

TFrmDenLu::TFrmDenLu(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmDenLu"));
    setWindowTitle(QStringLiteral("登录到系统"));

    cbb1 = new QComboBox(this);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    cbb1->setEditable(true);
    cbb1->setInsertPolicy(QComboBox::NoInsert);
    cbb1->setMinimumWidth(200);
    edt2 = new QLineEdit(this);
    edt2->setObjectName(QStringLiteral("edt2"));
    edt2->setEchoMode(QLineEdit::Password);
    lblHint = new QLabel(QStringLiteral("默认密码为空。"), this);
    lblHint->setObjectName(QStringLiteral("lbl3"));
    lblHint->setStyleSheet(QStringLiteral("color: gray;"));

    auto* form = new QFormLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->addRow(QStringLiteral("用户名"), cbb1);
    form->addRow(QStringLiteral("密码"), edt2);
    form->addRow(QString(), lblHint);

    btn1 = new QPushButton(QStringLiteral("确定"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setDefault(true);
    btn2 = new QPushButton(QStringLiteral("取消"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btn1, &QPushButton::clicked, this, &TFrmDenLu::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmDenLu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmDenLu::FormShow()
{
    cbb1->clear();
    QString xml;
    QString error;
    if (!Dm1 || !Dm1->dmGetUserNameList(xml) || !ds::loadXmlPacket(m_names, xml, &error)
        || m_names.fieldIndex(QStringLiteral("ygxm")) < 0) {
        ShowInfoBox(QStringLiteral("取得用户列表失败！"));
        return;
    }
    const int field = m_names.fieldIndex(QStringLiteral("ygxm"));
    for (int row = 0; row < m_names.recordCount(); ++row)
        cbb1->addItem(m_names.displayTextAt(row, field));
    const QString last = IniReadString(LastUserKey, Section, ZtInfo.IniFile, QString());
    const int index = cbb1->findText(last);
    cbb1->setCurrentIndex(index);  // -1 when the name is no longer listed: the box stays empty
    if (index < 0)
        cbb1->setEditText(QString());
    if (index >= 0)
        edt2->setFocus();
}

void TFrmDenLu::btn1Click()
{
    const QString digest = Md5HexOfText(edt2->text());
    QString reStr;
    if (!Dm1->dmDenLuYanZen(cbb1->currentText(), digest, reStr)) {
        if (!reStr.isEmpty())  // a failed call has shown its own box
            ShowInfoBox(reStr);
        return;
    }
    try {
        IniWriteString(LastUserKey, Section, CurrentUser.Name, ZtInfo.IniFile);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, LastUserWriteFailedCode);
    }
    CanLogin = true;
    accept();
}
