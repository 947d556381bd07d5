/*
 * Tests the message, question, error and input boxes, mostly without showing them. The fixture
 * installs a recording presenter that keeps what each box was given and replies from a queue
 * filled beforehand. A last test opens the real input dialog and types into it from a timer.
 */
#include "common/DlgBox.h"
#include "platform/ui/RecordingMessagePresenter.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString readUtf8(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// boxes must be declared before use, which refers to it: members are built in this order and
// destroyed in reverse. A new fixture per test also means that queued answers and records do not
// carry over.
class DlgBoxTest : public ::testing::Test {
protected:
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter use{boxes};
};

// The error code is appended to the visible text, while the detail "detail" does not appear in the
// box.
TEST_F(DlgBoxTest, BoxesCarryTheirCaptionTextButtonsAndIcon)
{
    ShowInfoBox("保存成功！");
    AskYesNo("确定要删除吗？");
    ShowErrorBox("读取失败。", "detail", QString(), 201101262149);

    ASSERT_EQ(boxes.messages().size(), 3u);
    struct Expected {
        MessageKind kind;
        const char* caption;
        const char* text;
        MessageButtons buttons;
        MessageIcon icon;
    };
    const Expected expected[] = {
        {MessageKind::Information, "友情提示：", "保存成功！", MessageButtons::Ok, MessageIcon::None},
        {MessageKind::Question, "友情提示：", "确定要删除吗？", MessageButtons::YesNo, MessageIcon::None},
        {MessageKind::Error, "软件出错：", "读取失败。错误号为：201101262149", MessageButtons::Ok, MessageIcon::Error},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const RecordedMessage& got = boxes.messages()[i];
        EXPECT_EQ(got.kind, expected[i].kind) << i;
        EXPECT_EQ(got.caption, QString::fromUtf8(expected[i].caption)) << i;
        EXPECT_EQ(got.text, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(got.buttons, expected[i].buttons) << i;
        EXPECT_EQ(got.icon, expected[i].icon) << i;
    }
}

// The numbers are the Windows values IDYES and IDNO, so callers that compare with 6 or 7 depend on
// them. Answers are used up in the order they were queued.
TEST_F(DlgBoxTest, AskYesNoGivesSixForYesAndSevenForNo)
{
    boxes.queueAnswer(MessageResult::Yes);
    boxes.queueAnswer(MessageResult::No);
    EXPECT_EQ(AskYesNo("?"), 6);
    EXPECT_EQ(AskYesNo("?"), 7);
}

TEST_F(DlgBoxTest, ErrorBoxWritesTheLogOnlyAfterTheBoxIsClosed)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("Log.txt");
    // Starts as true so that the test also fails if onShow is not called at all.
    bool logExistedWhileShown = true;
    boxes.onShow = [&](const RecordedMessage&) { logExistedWhileShown = QFile::exists(log); };

    ShowErrorBox("出错了", "连接被拒绝", log, 202001011200);

    EXPECT_FALSE(logExistedWhileShown);
    const QStringList lines = readUtf8(log).split("\r\n");
    ASSERT_GE(lines.size(), 2);
    // Just the end is compared, because the line starts with the current time.
    EXPECT_TRUE(lines[0].endsWith(" 错误号：202001011200")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "    错误内容：连接被拒绝");
}

// Writing the log fails as its folder is missing, but the user must still see the original error
// and get no second box about the log.
TEST_F(DlgBoxTest, ErrorBoxIsShownEvenWhenTheLogCannotBeWritten)
{
    ShowErrorBox("出错了", "detail", "/nonexistent-folder/set/Log.txt", 1);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].caption, "软件出错：");
}

TEST_F(DlgBoxTest, InputTextBoxPassesPromptMaskAndLimitAndKeepsTheValueOnCancel)
{
    boxes.queueInput(QStringLiteral("新名称"));
    // An empty optional stands for cancel. The second call must then return false and leave the
    // text from the first call in value.
    boxes.queueInput(std::nullopt);

    QString value = "旧名称";
    EXPECT_TRUE(InputTextBox("请输入名称：", value, QChar('*'), 10));
    EXPECT_EQ(value, "新名称");
    EXPECT_FALSE(InputTextBox("请输入名称：", value));
    EXPECT_EQ(value, "新名称");

    ASSERT_EQ(boxes.inputs().size(), 2u);
    const InputTextRequest& first = boxes.inputs()[0].request;
    EXPECT_EQ(first.caption, "友情提示");
    EXPECT_EQ(first.prompt, "请输入名称：");
    EXPECT_EQ(first.passwordChar, QChar('*'));
    EXPECT_EQ(first.maxLength, 10);
    EXPECT_EQ(boxes.inputs()[0].value, "旧名称");
    // The second call omits mask and limit: the defaults are a null character, meaning no mask,
    // and 0 for the length.
    EXPECT_TRUE(boxes.inputs()[1].request.passwordChar.isNull());
    EXPECT_EQ(boxes.inputs()[1].request.maxLength, 0);
}

// Through the real dialog, as a person types into it.
TEST(InputTextBox, RealDialogIsMaskedAndConfirmedWithEnter)
{
    QString title;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    // InputTextBox blocks until the dialog closes, so the typing has to be scheduled before the
    // call. The timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = nullptr;
        ASSERT_TRUE(stocktest::waitUntil([&] { return (dialog = QApplication::activeModalWidget()); }));
        title = dialog->windowTitle();
        auto* edit = dialog->findChild<QLineEdit*>("edtText");
        ASSERT_NE(edit, nullptr);
        // Title and echo mode are read before Enter, which closes the dialog, and kept in outer
        // variables for the checks after the call.
        echo = edit->echoMode();
        // The field opens with "old" in it. The result "pw123" instead of "oldpw123" shows that
        // typing replaces the initial text.
        QTest::keyClicks(edit, "pw123");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QString value = "old";
    EXPECT_TRUE(InputTextBox("请输入管理员密码：", value, QChar('*'), 0));
    EXPECT_EQ(value, "pw123");
    EXPECT_EQ(title, "友情提示");
    EXPECT_EQ(echo, QLineEdit::Password);
}

} // namespace
