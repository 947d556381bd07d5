/*
 * Checks how a presenter is installed and how the scripted and the Qt presenter answer. The
 * scripted one returns at once, so its test simply calls it. The Qt one blocks until its window is
 * closed, so those tests first queue an action with onModalWindow and then make the call; the
 * action runs inside the window's event loop, reads or drives the window and closes it. Off the
 * user interface thread no window appears and the calls return by themselves.
 */
#include "platform/ui/InputTextDialog.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/QtMessagePresenter.h"
#include "platform/ui/RecordingMessagePresenter.h"

#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs `act` on the modal window that the code under test is about to show.
void onModalWindow(std::function<void(QWidget*)> act)
{
    // The zero timer cannot fire before control is back in an event loop, which here is the one of
    // the modal window opened by the caller's next call. act is copied into the lambda because
    // this function has returned by then.
    QTimer::singleShot(0, [act] {
        QWidget* modal = nullptr;
        // The timer may fire before the window is active, hence the wait. The predicate also
        // leaves the window it found in modal.
        const bool shown = stocktest::waitUntil([&] { return (modal = QApplication::activeModalWidget()); });
        ASSERT_TRUE(shown);
        act(modal);
    });
}

TEST(MessagePresenter, InstalledPresenterIsRestoredInReverseOrder)
{
    MessagePresenter* qtPresenter = &MessagePresenter::current();
    EXPECT_NE(dynamic_cast<QtMessagePresenter*>(qtPresenter), nullptr);
    {
        RecordingMessagePresenter outer;
        ScopedMessagePresenter useOuter(outer);
        {
            RecordingMessagePresenter inner;
            // Declared after its presenter and so destroyed before it: outer is current again by
            // the time inner is gone.
            ScopedMessagePresenter useInner(inner);
            EXPECT_EQ(&MessagePresenter::current(), &inner);
        }
        EXPECT_EQ(&MessagePresenter::current(), &outer);
    }
    EXPECT_EQ(&MessagePresenter::current(), qtPresenter);
}

TEST(RecordingMessagePresenter, AnswersFromTheScriptThenWithTheSafeButton)
{
    RecordingMessagePresenter boxes;
    boxes.queueAnswer(MessageResult::Yes);
    boxes.queueInput(QStringLiteral("typed"));
    boxes.queueInput(std::nullopt);

    EXPECT_EQ(boxes.showMessage(MessageKind::Question, "c1", "t1", MessageButtons::YesNo, MessageIcon::None),
              MessageResult::Yes);
    // The first box used up the single queued Yes, so this one gets the default for a yes or no
    // question.
    EXPECT_EQ(boxes.showMessage(MessageKind::Question, "c2", "t2", MessageButtons::YesNo, MessageIcon::None),
              MessageResult::No);
    EXPECT_EQ(boxes.showMessage(MessageKind::Error, "c3", "t3", MessageButtons::Ok, MessageIcon::Error),
              MessageResult::Ok);
    ASSERT_EQ(boxes.messages().size(), 3u);
    EXPECT_EQ(boxes.messages()[2].caption, "c3");
    EXPECT_EQ(boxes.messages()[2].text, "t3");
    EXPECT_EQ(boxes.messages()[2].icon, MessageIcon::Error);

    QString value = "old";
    EXPECT_TRUE(boxes.inputText({"cap", "prompt", QChar(), 0}, value));
    EXPECT_EQ(value, "typed");
    EXPECT_FALSE(boxes.inputText({"cap", "prompt", QChar(), 0}, value)); // scripted cancel
    EXPECT_FALSE(boxes.inputText({"cap", "prompt", QChar(), 0}, value)); // nothing queued
    EXPECT_EQ(value, "typed");
    ASSERT_EQ(boxes.inputs().size(), 3u);
    // The first request had put this text into value, and the second was opened with it: the
    // record holds the text from before the answer.
    EXPECT_EQ(boxes.inputs()[1].value, "typed");
}

TEST(QtMessagePresenter, ShowsATopmostBoxAndReturnsThePressedButton)
{
    struct Case {
        MessageButtons buttons;
        MessageIcon icon;
        QMessageBox::StandardButton press;
        QMessageBox::Icon expectedIcon;
        MessageResult expected;
    };
    const Case cases[] = {
        {MessageButtons::Ok, MessageIcon::Error, QMessageBox::Ok, QMessageBox::Critical, MessageResult::Ok},
        {MessageButtons::YesNo, MessageIcon::None, QMessageBox::Yes, QMessageBox::NoIcon, MessageResult::Yes},
        {MessageButtons::YesNo, MessageIcon::None, QMessageBox::No, QMessageBox::NoIcon, MessageResult::No},
    };
    for (const Case& c : cases) {
        QString caption, text;
        // topmost and buttonCount start with values that the checks below reject, so the test
        // fails if the action does not run.
        bool topmost = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttonCount = 0;
        // Capturing by reference works because showMessage returns only after the box is closed,
        // so the locals of this round are still alive.
        onModalWindow([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            topmost = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            icon = box->icon();
            buttonCount = int(box->buttons().size());
            // The click comes last because it closes the box; everything to be checked has been
            // copied out by then.
            QTest::mouseClick(box->button(c.press), Qt::LeftButton);
        });
        QtMessagePresenter presenter;
        const MessageResult got = presenter.showMessage(MessageKind::Question, "标题", "正文", c.buttons, c.icon);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(caption, "标题");
        EXPECT_EQ(text, "正文");
        EXPECT_TRUE(topmost);
        EXPECT_EQ(icon, c.expectedIcon);
        EXPECT_EQ(buttonCount, c.buttons == MessageButtons::YesNo ? 2 : 1);
    }
}

TEST(QtMessagePresenter, OffTheUserInterfaceThreadAnswersWithTheSafeButtonWithoutAWindow)
{
    // Each result starts with a value other than the expected one, so a call that did not run
    // would show.
    MessageResult yesNo = MessageResult::Yes;
    MessageResult ok = MessageResult::Cancel;
    bool input = true;
    QThread* worker = QThread::create([&] {
        QtMessagePresenter presenter;
        yesNo = presenter.showMessage(MessageKind::Question, "c", "t", MessageButtons::YesNo, MessageIcon::None);
        ok = presenter.showMessage(MessageKind::Error, "c", "t", MessageButtons::Ok, MessageIcon::Error);
        QString value = "v";
        input = presenter.inputText({"c", "p", QChar(), 0}, value);
    });
    worker->start();
    // The results are read after the worker has finished, so they need no lock. The wait must also
    // come before the delete, since destroying a running QThread aborts the program.
    ASSERT_TRUE(stocktest::waitUntil([&] { return worker->isFinished(); }));
    delete worker;
    EXPECT_EQ(yesNo, MessageResult::No);
    EXPECT_EQ(ok, MessageResult::Ok);
    EXPECT_FALSE(input);
}

TEST(QtMessagePresenter, InputDialogGivesTheTypedTextOnlyWhenConfirmed)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> act;
        bool confirmed;
        QString value;
    };
    // Builds an action that types first and then runs finish, so that each case has a changed text
    // to keep or to drop.
    auto typeThen = [](std::function<void(QWidget*)> finish) {
        return [finish](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>("edtText"), "typed");
            finish(dialog);
        };
    };
    auto click = [](const char* button) {
        return [button](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        };
    };
    // The key goes to the edit, as it does for a user who is typing, so it has to take effect on
    // the dialog from there.
    auto key = [](Qt::Key k) {
        return [k](QWidget* dialog) { QTest::keyClick(dialog->findChild<QLineEdit*>("edtText"), k); };
    };
    const Case cases[] = {
        {"ok button", typeThen(click("btnOk")), true, "typed"},
        {"enter", typeThen(key(Qt::Key_Return)), true, "typed"},
        {"cancel button", typeThen(click("btnCancel")), false, "旧值"},
        {"escape", typeThen(key(Qt::Key_Escape)), false, "旧值"},
        {"window closed", typeThen([](QWidget* d) { d->close(); }), false, "旧值"},
    };
    for (const Case& c : cases) {
        onModalWindow(c.act);
        QString value = "旧值";
        QtMessagePresenter presenter;
        EXPECT_EQ(presenter.inputText({"友情提示", "请输入", QChar(), 0}, value), c.confirmed) << c.name;
        // After a cancel the caller's text must be the old one, although "typed" was entered in
        // the dialog.
        EXPECT_EQ(value, c.value) << c.name;
    }
}

} // namespace
