/*
 * Checks the functions that walk a form's widget tree and trim, clear or lock its inputs. Form
 * builds one tree that mixes inputs a sweep must reach with widgets it must pass by, and each test
 * builds its own copy, runs a sweep from some root and reads the widgets back. The root decides
 * the reach: a marked frame is skipped when the sweep starts above it, but is covered when the
 * sweep starts at the frame itself.
 */
#include "common/FormSweeps.h"

#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A form with inputs at several depths, plus what a sweep must leave alone: labels, buttons,
// a non-editable combo, an embedded frame, a dialog window and a grid's open editor.
struct Form {
    // Must stay the first member: members are initialised in declaration order and those below
    // take form.get() as parent. It is also the sole owner, and deleting it deletes the child
    // widgets behind the raw pointers.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QLineEdit* direct = new QLineEdit("  甲  ", form.get());
    QGroupBox* group = new QGroupBox(form.get());
    QLineEdit* inGroup = new QLineEdit(" 乙 ", group);
    QTabWidget* tabs = new QTabWidget(form.get());
    // Has no parent until addTab in the constructor hands it to the tab widget.
    QWidget* page = new QWidget;
    QTextEdit* memo = new QTextEdit(page);
    QPlainTextEdit* plain = new QPlainTextEdit(page);
    QComboBox* editableCombo = new QComboBox(page);
    QComboBox* listCombo = new QComboBox(page);
    QSpinBox* spin = new QSpinBox(form.get());
    QDoubleSpinBox* doubleSpin = new QDoubleSpinBox(form.get());
    QDateEdit* date = new QDateEdit(form.get());
    QLabel* label = new QLabel(" 标签 ", form.get());
    QPushButton* button = new QPushButton(" 按钮 ", form.get());
    QWidget* frame = new QWidget(form.get());
    QLineEdit* inFrame = new QLineEdit(" 框架 ", frame);
    QDialog* dialog = new QDialog(form.get());
    QLineEdit* inDialog = new QLineEdit(" 对话框 ", dialog);
    QTableWidget* table = new QTableWidget(2, 2, form.get());

    Form()
    {
        tabs->addTab(page, "页");
        spin->setValue(5);
        memo->setPlainText("\n 备注 \n");
        plain->setPlainText("  说明 ");
        editableCombo->setEditable(true);
        editableCombo->addItems({"a", "b"});
        editableCombo->setEditText(" 丙 ");
        listCombo->addItems({" x ", "y"});
        MarkAsEmbeddedFrame(frame);
        table->setItem(0, 0, new QTableWidgetItem(" 格 "));
    }
};

TEST(FormSweeps, TrimAndClearReachTheFormsOwnTextInputsOnly)
{
    struct Case {
        const char* name;
        void (*sweep)(QWidget*);
        // The text expected in each swept input afterwards.
        QString direct, inGroup, memo, plain, combo;
    };
    const Case cases[] = {
        {"trim", TrimAllTexts, "甲", "乙", "备注", "说明", "丙"},
        {"clear", ClearAllTexts, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        Form f;
        // Opens an editor on the cell holding " 格 ", so that a line edit exists inside the grid's
        // viewport while the sweep runs.
        f.table->edit(f.table->model()->index(0, 0));
        const QLineEdit* gridEditor = f.table->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(gridEditor, nullptr);
        c.sweep(f.form.get());

        EXPECT_EQ(f.direct->text(), c.direct) << c.name;
        EXPECT_EQ(f.inGroup->text(), c.inGroup) << c.name;
        EXPECT_EQ(f.memo->toPlainText(), c.memo) << c.name;
        EXPECT_EQ(f.plain->toPlainText(), c.plain) << c.name;
        EXPECT_EQ(f.editableCombo->currentText(), c.combo) << c.name;

        // The first item added became the current one; its blanks must survive both sweeps.
        EXPECT_EQ(f.listCombo->currentText(), " x ") << c.name;
        EXPECT_EQ(f.label->text(), " 标签 ") << c.name;
        EXPECT_EQ(f.button->text(), " 按钮 ") << c.name;
        EXPECT_EQ(f.inFrame->text(), " 框架 ") << c.name;
        EXPECT_EQ(f.inDialog->text(), " 对话框 ") << c.name;
        EXPECT_EQ(gridEditor->text(), " 格 ") << c.name;
        // A spin box contains a QLineEdit of its own. A sweep that took it for a form input would
        // wipe the 5 when clearing.
        EXPECT_EQ(f.spin->findChild<QLineEdit*>()->text(), "5") << c.name; // a spin box's own edit
    }
}

TEST(FormSweeps, SetAllReadOnlyLocksEditsAndSpinBoxesButNotEmbeddedFrames)
{
    Form f;
    SetAllReadOnly(f.form.get());
    EXPECT_TRUE(f.direct->isReadOnly());
    EXPECT_TRUE(f.inGroup->isReadOnly());
    EXPECT_TRUE(f.memo->isReadOnly());
    EXPECT_TRUE(f.plain->isReadOnly());
    EXPECT_TRUE(f.spin->isReadOnly());
    EXPECT_TRUE(f.doubleSpin->isReadOnly());
    EXPECT_TRUE(f.date->isReadOnly());
    EXPECT_FALSE(f.inFrame->isReadOnly());
    EXPECT_FALSE(f.inDialog->isReadOnly());
    EXPECT_FALSE(f.editableCombo->lineEdit()->isReadOnly()); // a combo box has no read-only state
}

TEST(FormSweeps, AFrameSweptByItselfCoversItsOwnInputs)
{
    Form f;
    // Starts at the marked frame, so the mark must not stop the sweep at its own root. The form's
    // direct input lies outside and keeps its blanks.
    TrimAllTexts(f.frame);
    EXPECT_EQ(f.inFrame->text(), "框架");
    EXPECT_EQ(f.direct->text(), "  甲  ");
}

} // namespace
