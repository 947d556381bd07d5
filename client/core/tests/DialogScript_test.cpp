// The scripted person in front of the modal dialogs: scripts made one after the other in a test
// each play their own dialogs, whatever the order in which the event loop delivers their work.

#include "client/core/tests/DialogScript.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogScript, AnOlderScriptLeavesTheNextScriptsDialogAlone)
{
    DialogScript first;
    first.then<QDialog>([](QDialog& d) { d.accept(); });
    first.failAfter();
    QDialog one;
    one.setModal(true);
    EXPECT_EQ(one.exec(), QDialog::Accepted);
    EXPECT_TRUE(first.finished());

    // The first script is still alive, its steps played out; the second dialog is the second's.
    DialogScript second;
    second.then<QDialog>([](QDialog& d) { d.accept(); });
    second.failAfter();
    QDialog two;
    two.setModal(true);
    EXPECT_EQ(two.exec(), QDialog::Accepted);
    EXPECT_TRUE(second.finished());
    EXPECT_TRUE(first.unexpected().isEmpty()) << first.unexpected().join(u',').toStdString();
    EXPECT_FALSE(first.timedOut());
}

TEST(DialogScript, OnceTheNewerScriptIsGoneTheOlderPlaysAgain)
{
    DialogScript outer;
    outer.then<QDialog>([](QDialog& d) { d.accept(); });
    outer.failAfter();
    {
        DialogScript inner;
        inner.then<QDialog>([](QDialog& d) { d.reject(); });
        inner.failAfter();
        QDialog dialog;
        dialog.setModal(true);
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_TRUE(inner.finished());
    }
    QDialog dialog;
    dialog.setModal(true);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(outer.finished());
}

} // namespace
