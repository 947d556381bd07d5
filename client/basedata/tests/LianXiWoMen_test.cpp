// The contact dialog: the program's name and version, the maker's contact settings, the web
// address opened by a click, and its opening from the menu's registry.

#include "client/basedata/BaseDataForms.h"
#include "client/basedata/LianXiWoMen.h"
#include "client/core/FormOpener.h"
#include "client/core/tests/DialogScript.h"
#include "common/IniHelpers.h"
#include "tests/support/TestSupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Keeps the web addresses the dialog asks the system to open.
class OpenedLinks : public QObject {
    Q_OBJECT
public:
    // The handler is registered for the https scheme alone, so an https address the dialog opens
    // through QDesktopServices lands in open() and no browser starts. Other schemes are not
    // recorded.
    OpenedLinks() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Qt keeps URL handlers for the whole process, so the handler must go before this object does,
    // or a later https address would be sent to a destroyed receiver.
    ~OpenedLinks() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QStringList opened;

public slots:
    // Qt finds this method by the name passed to setUrlHandler, so it has to stay a slot named
    // open that takes one QUrl.
    void open(const QUrl& url) { opened << url.toString(); }
};

class LianXiWoMenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.AppInfo.Name = QStringLiteral("朔岚棠简易进销存系统");
        session.AppInfo.Version = QStringLiteral("2.1.0");
        // The path points into a fresh temporary directory, so a test starts without any setting
        // until setLink writes one.
        session.AppInfo.IniFile = dir.filePath(QStringLiteral("Set.Ini"));
    }

    void setLink(const char* key, const char* value)
    {
        IniWriteString(QLatin1String(key), QStringLiteral("Links"), QString::fromUtf8(value), session.AppInfo.IniFile);
    }

    static QString shown(const TFrmLianXiWoMen& f)
    {
        return QStringList{f.lbl1->text(), f.lbl2->text(), f.lbledt1->text(), f.lbledt2->text(), f.lbledt3->text(),
                           f.lbledt4->text(), f.lbledt5->text()}
            .join(u'|');
    }

    QTemporaryDir dir;
    TClientSession session;
};

TEST_F(LianXiWoMenTest, ShowsTheProgramAndTheContactSettings)
{
    setLink("WebSite", "https://maker.test/");
    // The dialog shows just the number after uin=, so this link becomes 123456 in lbledt3.
    setLink("QqChat", "tencent://message/?uin=123456&Site=&Menu=yes");
    setLink("Mobile", "139 0000 0000");
    setLink("MSN", "maker@msn.test");
    setLink("EMail", "service@maker.test");
    TFrmLianXiWoMen form(nullptr, session);
    EXPECT_EQ(shown(form), QStringLiteral("朔岚棠简易进销存系统|V 2.1.0|https://maker.test/|139 0000 0000|123456|"
                                          "maker@msn.test|service@maker.test"));
    for (QLineEdit* edit : {form.lbledt1, form.lbledt2, form.lbledt3, form.lbledt4, form.lbledt5})
        EXPECT_TRUE(edit->isReadOnly() && !edit->hasFrame()) << edit->objectName().toStdString();

    // A click on the web address opens it; the other texts open nothing.
    OpenedLinks links;
    form.show();
    QTest::mouseClick(form.lbledt5, Qt::LeftButton);
    QTest::mouseClick(form.lbledt1, Qt::LeftButton);
    EXPECT_EQ(links.opened, QStringList{QStringLiteral("https://maker.test/")});
}

TEST_F(LianXiWoMenTest, WithoutSettingsTheMenusAddressesAndNoInventedData)
{
    TFrmLianXiWoMen form(nullptr, session);
    // With no ini file written, the expected address comes from the same reader the menu uses, and
    // the check for a non-empty value keeps two empty strings from passing as a match.
    const TMakerContacts contacts = ReadMakerContacts(session.AppInfo.IniFile);
    EXPECT_EQ(form.lbledt1->text(), contacts.WebSite);
    EXPECT_FALSE(contacts.WebSite.isEmpty());
    EXPECT_EQ(QStringList({form.lbledt2->text(), form.lbledt4->text(), form.lbledt5->text()}),
              QStringList({QString(), QString(), QString()}));
}

TEST_F(LianXiWoMenTest, MenuOpensItModally)
{
    TFormRegistry forms;
    RegisterBaseDataForms(forms);
    ScopedFormRegistry use(forms);
    // ShowModalForm is given a form name and no session, so the program's global session has to
    // carry the name that the title check expects.
    ProgramSession.AppInfo = session.AppInfo;
    DialogScript script;
    QString title;
    // The step is queued before ShowModalForm because that call blocks until the dialog closes.
    // Escape closes it and lets the test go on.
    script.then<TFrmLianXiWoMen>([&](TFrmLianXiWoMen& d) {
        title = d.windowTitle() + u'|' + d.lbl1->text();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    script.failAfter();
    EXPECT_TRUE(ShowModalForm(QStringLiteral("TFrmLianXiWoMen"), nullptr));
    EXPECT_TRUE(script.finished() && script.unexpected().isEmpty());
    EXPECT_EQ(title, QStringLiteral("联系我们|朔岚棠简易进销存系统"));
    // The session is global, so it is emptied to keep this test's name and temporary ini path out
    // of later tests.
    ProgramSession.AppInfo = TAppInfo_qv{};
}

TEST_F(LianXiWoMenTest, Screenshot)
{
    setLink("WebSite", "https://www.example.com/");
    setLink("Mobile", "139 0000 0000");
    setLink("MSN", "service@example.com");
    setLink("EMail", "service@example.com");
    TFrmLianXiWoMen form(nullptr, session);
    form.show();
    // QPixmap::save does not create missing directories, so the folder is made first.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form.grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/LianXiWoMen.png")));
}

}  // namespace

#include "LianXiWoMen_test.moc"
