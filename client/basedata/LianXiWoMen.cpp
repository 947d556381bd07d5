/*
 * Builds a fixed-size dialog from the session's program data and the contacts in its ini file. The
 * constructor reads the contacts once through ReadMakerContacts, so a later change to the ini file
 * shows only in a newly created dialog. It also registers the dialog as event filter on the web
 * address field. The filter turns a left-button release there into lbledt1Click, which passes the
 * field's current text to the desktop.
 */
#include "client/basedata/LianXiWoMen.h"

#include "client/core/MainMenu.h"
#include "common/IniHelpers.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

TMakerContacts ReadMakerContacts(const QString& iniFile)
{
    const QString section = QStringLiteral("Links");
    const TMakerLinks links = ReadMakerLinks(iniFile);
    TMakerContacts contacts;
    contacts.WebSite = links.WebSite;
    // The setting holds a whole link, of which only one query parameter is shown: a query of
    // "uin=12345&site=x" gives "12345". A link without uin gives an empty text.
    contacts.QQ = QUrlQuery(QUrl(links.QqChat)).queryItemValue(QStringLiteral("uin"));
    contacts.Mobile = IniReadString(QStringLiteral("Mobile"), section, iniFile, QString());
    contacts.MSN = IniReadString(QStringLiteral("MSN"), section, iniFile, QString());
    contacts.EMail = IniReadString(QStringLiteral("EMail"), section, iniFile, QString());
    return contacts;
}

namespace {

// A read-only text without a frame, on the dialog's own background.
QLineEdit* contactEdit(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFrame(false);
    QPalette flat = edit->palette();
    flat.setColor(QPalette::Base, flat.color(QPalette::Window));
    edit->setPalette(flat);
    // QLineEdit leaves the cursor behind the last character of a text it is given; at position 0 a
    // text wider than the field shows its beginning.
    edit->setCursorPosition(0);
    return edit;
}

}  // namespace

TFrmLianXiWoMen::TFrmLianXiWoMen(QWidget* owner, TClientSession& session)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmLianXiWoMen"));
    setWindowTitle(QStringLiteral("联系我们"));
    setFixedSize(ClientWidth, ClientHeight);

    // The dialog is parent of the labels and edits, so Qt deletes them with it and no destructor
    // is needed.
    lbl1 = new QLabel(session.AppInfo.Name, this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont nameFont = lbl1->font();
    nameFont.setBold(true);
    nameFont.setPixelSize(18);
    lbl1->setFont(nameFont);
    lbl2 = new QLabel(QStringLiteral("V ") + session.AppInfo.Version, this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    QPalette red = lbl2->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lbl2->setPalette(red);

    const TMakerContacts contacts = ReadMakerContacts(session.AppInfo.IniFile);
    lbledt1 = contactEdit(this, "lbledt1", contacts.WebSite);
    lbledt2 = contactEdit(this, "lbledt2", contacts.Mobile);
    lbledt3 = contactEdit(this, "lbledt3", contacts.QQ);
    lbledt4 = contactEdit(this, "lbledt4", contacts.MSN);
    lbledt5 = contactEdit(this, "lbledt5", contacts.EMail);
    // Starting from the field's own palette keeps the flat background set by contactEdit; only the
    // text colour changes.
    QPalette link = lbledt1->palette();
    link.setColor(QPalette::Text, link.color(QPalette::Highlight));
    lbledt1->setPalette(link);
    lbledt1->setCursor(Qt::PointingHandCursor);
    lbledt1->installEventFilter(this);

    auto* fields = new QFormLayout;
    fields->setContentsMargins(24, 0, 0, 0);
    fields->setVerticalSpacing(2);
    fields->addRow(QStringLiteral("网址 "), lbledt1);
    fields->addRow(QStringLiteral("手机 "), lbledt2);
    fields->addRow(QStringLiteral("QQ "), lbledt3);
    fields->addRow(QStringLiteral("MSN "), lbledt4);
    fields->addRow(QStringLiteral("邮件 "), lbledt5);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addWidget(lbl1);
    layout->addWidget(lbl2);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addStretch();
}

bool TFrmLianXiWoMen::eventFilter(QObject* watched, QEvent* event)
{
    // QLineEdit has no clicked signal, hence the filter. The event type must be tested before the
    // cast, which is valid only for mouse events.
    if (watched == lbledt1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        lbledt1Click();
    // The release is passed on even after a click was handled, so selecting text in the field
    // still works.
    return QDialog::eventFilter(watched, event);
}

void TFrmLianXiWoMen::lbledt1Click()
{
    // An empty address does nothing. fromUserInput adds the missing scheme to a bare host name,
    // which openUrl needs to find a handler.
    if (!lbledt1->text().isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(lbledt1->text()));
}
