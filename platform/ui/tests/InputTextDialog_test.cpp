/*
 * Pins the look and behaviour of the text dialog: its geometry in exact pixels, the preselected
 * value, masking, the length limit and the result codes. Each test builds its own dialogs and
 * reaches the child widgets through their object names, so renaming one in the dialog breaks these
 * tests. No modal loop is entered: where input is needed, the dialog is shown and driven directly
 * with key and mouse events.
 */
#include "platform/ui/InputTextDialog.h"

#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Parts {
    QLabel* prompt;
    QLineEdit* edit;
    QPushButton* ok;
    QPushButton* cancel;
};

// findChild gives null for a name that does not exist, so the layout test checks all four pointers
// before it uses them.
Parts partsOf(const InputTextDialog& dialog)
{
    return {dialog.findChild<QLabel*>("lblPrompt"), dialog.findChild<QLineEdit*>("edtText"),
            dialog.findChild<QPushButton*>("btnOk"), dialog.findChild<QPushButton*>("btnCancel")};
}

int bottomOf(const QWidget* w)
{
    return w->y() + w->height();
}

TEST(InputTextDialog, LaysOutPromptEditAndButtonsBelowEachOther)
{
    const QString longPrompt = QString("请输入新的账套名称，名称不能与已有的账套重复。").repeated(4);
    for (const QString& prompt : {QString("请输入密码："), longPrompt, QString()}) {
        InputTextDialog dialog({"友情提示", prompt, QChar(), 0}, "值");
        const Parts p = partsOf(dialog);
        ASSERT_TRUE(p.prompt && p.edit && p.ok && p.cancel);

        EXPECT_EQ(dialog.windowTitle(), "友情提示");
        EXPECT_EQ(p.prompt->text(), prompt);
        EXPECT_TRUE(p.prompt->wordWrap());
        EXPECT_EQ(p.prompt->geometry().topLeft(), QPoint(20, 20));
        EXPECT_EQ(p.prompt->width(), 260);
        EXPECT_GE(p.prompt->height(), p.prompt->heightForWidth(260)); // the whole prompt shows

        // Positions follow from the heights above them: with a prompt 20 high and an edit 24 high,
        // the edit starts at 50, the buttons at 89, and the dialog is 139 high.
        EXPECT_EQ(p.edit->geometry(), QRect(20, bottomOf(p.prompt) + 10, 260, p.edit->height()));
        const int buttonTop = bottomOf(p.edit) + 15;
        EXPECT_EQ(p.ok->geometry(), QRect(60, buttonTop, 80, 30));
        EXPECT_EQ(p.cancel->geometry(), QRect(160, buttonTop, 80, 30));
        EXPECT_EQ(p.ok->text(), "确定");
        EXPECT_EQ(p.cancel->text(), "取消");
        EXPECT_TRUE(p.ok->isDefault());
        EXPECT_FALSE(p.cancel->isDefault());

        EXPECT_EQ(dialog.size(), QSize(300, buttonTop + 30 + 20));
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()); // not resizable
    }
    // Both prompts have the same width, so a greater height shows that the long one takes more
    // lines.
    InputTextDialog shortPrompt({"", "短", QChar(), 0}, "");
    InputTextDialog wrapped({"", longPrompt, QChar(), 0}, "");
    EXPECT_GT(partsOf(wrapped).prompt->height(), partsOf(shortPrompt).prompt->height());
}

TEST(InputTextDialog, TypingReplacesTheSelectedValue)
{
    InputTextDialog dialog({"友情提示", "名称", QChar(), 0}, "旧值");
    dialog.show();
    const Parts p = partsOf(dialog);
    // The edit is not cleared before typing, so the old value goes away only because it is
    // selected.
    EXPECT_EQ(p.edit->selectedText(), "旧值");
    QTest::keyClicks(p.edit, "abc");
    EXPECT_EQ(dialog.text(), "abc");
}

TEST(InputTextDialog, MasksTheTextAndLimitsItsLength)
{
    struct Case {
        QChar passwordChar;
        int maxLength;
        QString value;
        QString typed;
        QLineEdit::EchoMode echo;
        QString result;
    };
    // Longer than the 32767 characters a QLineEdit takes by default, so the value would be cut if
    // a maxLength of 0 left that default in place.
    const QString longValue(40000, QChar('x'));
    const Case cases[] = {
        {QChar(), 0, "", "secret", QLineEdit::Normal, "secret"},
        {QChar('*'), 0, "", "secret", QLineEdit::Password, "secret"},
        {QChar(), 4, "", "secret", QLineEdit::Normal, "secr"},
        {QChar(), 0, longValue, "", QLineEdit::Normal, longValue}, // 0: no limit at all
    };
    for (const Case& c : cases) {
        InputTextDialog dialog({"", "", c.passwordChar, c.maxLength}, c.value);
        dialog.show();
        const Parts p = partsOf(dialog);
        QTest::keyClicks(p.edit, c.typed);
        EXPECT_EQ(p.edit->echoMode(), c.echo);
        EXPECT_EQ(dialog.text(), c.result);
    }
}

TEST(InputTextDialog, OkAcceptsAndCancelRejects)
{
    for (const char* button : {"btnOk", "btnCancel"}) {
        InputTextDialog dialog({"", "", QChar(), 0}, "");
        dialog.show();
        QSignalSpy finished(&dialog, &QDialog::finished);
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        // Asserted, not just expected, because the next check reads the first entry.
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(),
                  QString(button) == "btnOk" ? QDialog::Accepted : QDialog::Rejected);
    }
}

} // namespace
