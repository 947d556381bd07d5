// The real-time tip settings dialog: what it shows, what saving writes and what cancelling
// leaves, read back as the next start reads it. Also leaves a picture of the dialog in the
// build folder.

#include "client/core/PuTonSeZhi.h"
#include "client/core/SettingsLoad.h"
#include "common/IniHelpers.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every test builds its own folder and session, so the tests share no ini file and can run in any
// order. The start state is switched off with 33 rows, a count that is neither limit of the box,
// so a value that was kept can be told from one that was clamped.
class PuTonSeZhiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Only the path is set here. No file exists until a dialog saves, and the cancel test
        // depends on that.
        session.ZtInfo.IniFile = dir.filePath(QStringLiteral("Set.Ini"));
        session.AppInfo.LogFile = dir.filePath(QStringLiteral("Log.txt"));
        session.XtszInfo.QiYonShiShiTiShi = false;
        session.XtszInfo.ShiShiTiShiHs = 33;
    }

    // The dialog, shown as its opener shows it.
    std::unique_ptr<TFrmPuTonSeZhi> open(bool isWangLuo = true)
    {
        auto form = std::make_unique<TFrmPuTonSeZhi>(isWangLuo, session);
        form->show();
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that has
        // a result. A window that is not exposed in time is reported and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get(), stocktest::WaitMs));
        return form;
    }

    // The lookup goes by object name and gives null for a name that is not found. The tests
    // dereference the result unchecked, so renaming a widget in the dialog means renaming it here
    // too.
    static QCheckBox* check(QWidget* form) { return form->findChild<QCheckBox*>(QStringLiteral("ChkShiShiTiShi")); }
    static QSpinBox* rows(QWidget* form) { return form->findChild<QSpinBox*>(QStringLiteral("SEdtShiShiTiShiHang")); }
    static void click(QWidget* form, const char* button)
    {
        QTest::mouseClick(form->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }

    // The settings as the next start of this workstation reads them.
    TXtszInfo readBack() const
    {
        // Starts from a fresh record instead of the session's, so what the tests compare comes
        // through the ini file and not from values still in memory.
        TXtszInfo info;
        ReadShiShiTiShi(session.ZtInfo.IniFile, info);
        return info;
    }

    QTemporaryDir dir;
    TClientSession session;
    RecordingMessagePresenter presenter;
    // Declared after the presenter it refers to, so it is destroyed first, while that presenter
    // still exists.
    ScopedMessagePresenter usePresenter{presenter};
};

TEST_F(PuTonSeZhiTest, ShowsTheSessionsValuesWithTheRowCountOnlyEditableWhileSwitchedOn)
{
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("杂项设置"));
    EXPECT_EQ(form->size(), QSize(TFrmPuTonSeZhi::ClientWidth, TFrmPuTonSeZhi::ClientHeight));
    EXPECT_FALSE(check(form.get())->isChecked());
    EXPECT_EQ(rows(form.get())->value(), 33);
    EXPECT_FALSE(rows(form.get())->isEnabled());
    EXPECT_EQ(rows(form.get())->minimum(), 1);
    EXPECT_EQ(rows(form.get())->maximum(), 100);
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("lbl2"))->isVisible());

    // A click without a position lands in the middle of the widget, which can miss the indicator
    // and its text when the box is wider than both. Five pixels from the left at half height hits
    // the indicator.
    QTest::mouseClick(check(form.get()), Qt::LeftButton, {}, QPoint(5, check(form.get())->height() / 2));
    EXPECT_TRUE(check(form.get())->isChecked());
    EXPECT_TRUE(rows(form.get())->isEnabled());

    // Saving a picture does not create missing folders, so the folder has to be made first.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/PuTonSeZhi.png")));

    // The temporary dialog lives until the end of the full expression, so the label is still valid
    // when it is asked.
    EXPECT_FALSE(open(false)->findChild<QLabel*>(QStringLiteral("lbl2"))->isVisible());
}

TEST_F(PuTonSeZhiTest, SavingWritesBothValuesAndPutsThemInForce)
{
    auto form = open();
    click(form.get(), "btn1");  // switched off: the shown count is saved all the same

    EXPECT_TRUE(form->HasSave);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(session.XtszInfo.QiYonShiShiTiShi);
    EXPECT_EQ(session.XtszInfo.ShiShiTiShiHs, 33);
    EXPECT_FALSE(readBack().QiYonShiShiTiShi);
    EXPECT_EQ(readBack().ShiShiTiShiHs, 33);

    // The second dialog is built from the session the first save left, still switched off, so a
    // single click switches it on. The first dialog is destroyed only once the second has been
    // shown.
    form = open();
    QTest::mouseClick(check(form.get()), Qt::LeftButton, {}, QPoint(5, check(form.get())->height() / 2));
    rows(form.get())->setValue(100);
    click(form.get(), "btn1");
    EXPECT_TRUE(session.XtszInfo.QiYonShiShiTiShi);
    EXPECT_EQ(session.XtszInfo.ShiShiTiShiHs, 100);
    EXPECT_TRUE(readBack().QiYonShiShiTiShi);
    EXPECT_EQ(readBack().ShiShiTiShiHs, 100);
    // Reads the entry by its literal names. A rename made in both the writing and the reading code
    // would pass readBack() but fail here, and existing ini files would lose their setting.
    EXPECT_EQ(IniReadString(QStringLiteral("ShiShiTiShiHangSu"), QStringLiteral("sys"), session.ZtInfo.IniFile, {}),
              QStringLiteral("100"));
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(PuTonSeZhiTest, CancellingWritesNothing)
{
    auto form = open();
    QTest::mouseClick(check(form.get()), Qt::LeftButton, {}, QPoint(5, check(form.get())->height() / 2));
    // Both values now differ from the session (on instead of off, 7 instead of 33), so either one
    // leaking through on cancel would show below.
    rows(form.get())->setValue(7);
    click(form.get(), "btn2");

    EXPECT_FALSE(form->HasSave);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFile::exists(session.ZtInfo.IniFile));
    EXPECT_FALSE(session.XtszInfo.QiYonShiShiTiShi);
    EXPECT_EQ(session.XtszInfo.ShiShiTiShiHs, 33);
}

TEST_F(PuTonSeZhiTest, AnIniFileThatCannotBeWrittenKeepsTheDialogOpenAndTheValuesInForce)
{
    // A plain file takes the place of the folder. Creating anything beneath it fails whatever
    // rights the account running the test has, which a read-only folder would not ensure.
    QFile blocker(dir.filePath(QStringLiteral("zt")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    session.ZtInfo.IniFile = blocker.fileName() + QStringLiteral("/Set.Ini");  // its folder is a file

    auto form = open();
    rows(form.get())->setValue(12);  // the box is disabled for the user, not for the test
    click(form.get(), "btn1");

    EXPECT_FALSE(form->HasSave);
    EXPECT_TRUE(form->isVisible());
    // 12 was entered but 33 stays: the session may take over new values only when the write
    // succeeded, otherwise the running program and the next start would disagree.
    EXPECT_EQ(session.XtszInfo.ShiShiTiShiHs, 33);
    // ASSERT, because the lines below index the first message and an empty list must end the test
    // here.
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages()[0].caption, QStringLiteral("软件出错："));
    EXPECT_TRUE(presenter.messages()[0].text.startsWith(QStringLiteral("保存杂项设置失败！")));
}

}  // namespace
