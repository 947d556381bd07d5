/*
 * Drives the column sort dialog against a column set held by the test and checks its rows, its
 * message boxes and what it writes back. The dialog works through the Lbzd pointer, so a save
 * changes the test's own set in place, and Lbzd has to be set before FormShow or exec. Most tests
 * call FormShow and the button handlers directly, while the modal ones run exec with a script that
 * acts inside its event loop. Message boxes go to a recording presenter, so their texts can be
 * compared afterwards.
 */
#include "client/basedata/PaiXuSeZhi.h"

#include "client/core/ClientGlobals.h"
#include "client/core/tests/DialogScript.h"
#include "common/IniHelpers.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A click on the radio button's label, where a person clicks it.
void clickRadio(QRadioButton* button)
{
    // QTest clicks the centre of a widget by default, which can miss the label when the button is
    // wider than its text. A point 8 pixels from the left edge, at half height, stays on the
    // button's clickable part.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Four columns with one lxsBiYin and one lxsYinCang, so tests can tell the two kinds of hiding
// apart. SortField and SortValue hold the title-click sort, while SortType, SortFields and
// SortValues keep their defaults for a test to fill.
TCols_qv goodsColumns()
{
    TCols_qv cols;
    auto add = [&](const char* field, const char* caption, TLieXianShiFangShi xs = lxsXianShi) {
        cols.ColInfos.push_back({.DbZdm = QString::fromLatin1(field), .CxXsm = QString::fromUtf8(caption), .XSFS = xs});
    };
    add("spbh", "商品编号");
    add("spmc", "商品名称");
    add("lsh", "流水号", lxsBiYin);
    add("dj", "单价", lxsYinCang);
    cols.SortField = QStringLiteral("spmc");
    cols.SortValue = QStringLiteral("desc");
    return cols;
}

class SortDialog : public ::testing::Test {
protected:
    // Calling FormShow directly loads the columns without a modal loop, so the test can go on to
    // call handlers at once.
    void open()
    {
        dlg.Lbzd = &cols;
        dlg.FormShow();
    }
    // Each row becomes caption and direction, such as 单价:升, so one list comparison covers content
    // and order.
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < dlg.SortRowCount(); ++r)
            out << dlg.SortRowCaption(r) + QLatin1Char(':') + dlg.SortRowValue(r);
        return out;
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& m : boxes.messages())
            texts << m.text;
        return texts;
    }
    // The index counts the rows of lst1, which leaves out 流水号, so 2 selects 单价 although that is
    // the fourth column of the set.
    void choose(int lstRow) { dlg.findChild<QListWidget*>("lst1")->setCurrentRow(lstRow); }
    QWidget* panel() { return dlg.findChild<QWidget*>("pnl5"); }

    // Members are destroyed in reverse order, so the dialog goes first, while the column set it
    // points to and the presenter still exist.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter use{boxes};
    TCols_qv cols = goodsColumns();
    TFrmPaiXuSeZhi dlg;
};

TEST_F(SortDialog, MultiSortShowsItsColumnsAndSwitchingShrinksTheDialog)
{
    cols.SortType = MuiltFieldSort;
    // The case differs from the column's own name on purpose: DJ still finds dj and shows 单价, and
    // ASC still reads as 升.
    cols.SortFields = {QStringLiteral("DJ"), QStringLiteral("spbh")};
    cols.SortValues = {QStringLiteral("ASC"), QStringLiteral("desc")};
    open();
    EXPECT_EQ(rows(), (QStringList{"单价:升", "商品编号:降"}));
    EXPECT_TRUE(dlg.findChild<QRadioButton*>("RBtn2")->isChecked());
    EXPECT_EQ(dlg.height(), TFrmPaiXuSeZhi::MultiHeight);
    EXPECT_TRUE(panel()->isEnabled());

    clickRadio(dlg.findChild<QRadioButton*>("RBtn1"));
    EXPECT_FALSE(dlg.findChild<QRadioButton*>("RBtn2")->isChecked());
    EXPECT_EQ(dlg.height(), TFrmPaiXuSeZhi::SingleHeight);
    EXPECT_FALSE(panel()->isEnabled());
}

TEST_F(SortDialog, OffersEveryColumnButTheAlwaysHidden)
{
    open();
    auto* lst1 = dlg.findChild<QListWidget*>("lst1");
    QStringList items;
    for (int i = 0; i < lst1->count(); ++i)
        items << lst1->item(i)->text();
    // 流水号 is lxsBiYin and is left out, while 单价 is lxsYinCang and can still be sorted by.
    EXPECT_EQ(items, (QStringList{"商品编号", "商品名称", "单价"}));
    EXPECT_EQ(lst1->currentRow(), 0);
    EXPECT_TRUE(dlg.findChild<QRadioButton*>("RBtn1")->isChecked());
    EXPECT_EQ(dlg.height(), TFrmPaiXuSeZhi::SingleHeight);
}

TEST_F(SortDialog, AddedColumnsSortDescendingAndAreNotRepeated)
{
    open();
    choose(2);
    dlg.btn3Click();
    choose(0);
    dlg.btn3Click();
    // The second add of 商品编号 is refused with a message and leaves the two rows as they were.
    dlg.btn3Click();
    EXPECT_EQ(rows(), (QStringList{"单价:降", "商品编号:降"}));
    EXPECT_EQ(boxTexts(), QStringList{"此列已在排序列中，不可重复添加！"});
}

TEST_F(SortDialog, RowsMoveAndGo)
{
    open();
    for (int i : {0, 1, 2}) {
        choose(i);
        dlg.btn3Click();
    }
    // 单价 is the third row here, and giving it 升 makes it easy to follow. The row added last is the
    // current one, so btn6 has nowhere to move it, two btn5 calls bring it to the top and the
    // third changes nothing.
    dlg.setSortRowValue(2, QStringLiteral("升"));
    dlg.btn6Click();  // the last row stays
    dlg.btn5Click();
    dlg.btn5Click();
    dlg.btn5Click();  // the first row stays
    EXPECT_EQ(rows(), (QStringList{"单价:升", "商品编号:降", "商品名称:降"}));
    dlg.btn6Click();
    EXPECT_EQ(rows(), (QStringList{"商品编号:降", "单价:升", "商品名称:降"}));
    // 单价 stands at index 1 after the move down and is the row removed, which shows that the
    // selection moved with it.
    dlg.btn4Click();  // the current row followed the move
    EXPECT_EQ(rows(), (QStringList{"商品编号:降", "商品名称:降"}));
}

TEST_F(SortDialog, SavingSingleSortKeepsTheTitleClickColumn)
{
    open();
    // The set starts with single sort, yet the row list is saved as well: 商品名称 with 升 becomes spmc
    // and asc in SortFields and SortValues. SortField and SortValue keep spmc and desc.
    choose(1);
    dlg.btn3Click();
    dlg.setSortRowValue(0, QStringLiteral("升"));
    dlg.btn1Click();
    EXPECT_TRUE(dlg.HadSave);
    EXPECT_EQ(cols.SortType, SingleFieldSort);
    EXPECT_EQ(cols.SortFields, QStringList{"spmc"});
    EXPECT_EQ(cols.SortValues, QStringList{"asc"});
    EXPECT_EQ(cols.SortField, QStringLiteral("spmc"));
    EXPECT_EQ(cols.SortValue, QStringLiteral("desc"));
}

TEST_F(SortDialog, RefusalsSaveNothing)
{
    struct Case {
        const char* name;
        bool multi;
        QStringList sortFields;
        QString message;
    };
    const QList<Case> cases = {
        {"multi without rows", true, {}, "多列排序时，至少有一个列参与排序！"},
        {"a row naming no column", true, {"spbh", "gone"}, "第2行的列不存在！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCols_qv set = goodsColumns();
        set.SortType = c.multi ? MuiltFieldSort : SingleFieldSort;
        set.SortFields = c.sortFields;
        // Fields and values are matched by position, so the values list gets one asc for each
        // field.
        set.SortValues = QStringList(c.sortFields.size(), QStringLiteral("asc"));
        const TCols_qv before = set;
        // A recorder for each case keeps the count at one message, without those of the case
        // before.
        RecordingMessagePresenter recorder;
        ScopedMessagePresenter using_{recorder};
        TFrmPaiXuSeZhi d;
        d.Lbzd = &set;
        d.FormShow();
        d.btn1Click();
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.messages()[0].text, c.message);
        EXPECT_FALSE(d.HadSave);
        EXPECT_EQ(set.SortFields, before.SortFields);
        EXPECT_EQ(set.SortType, before.SortType);
    }
}

TEST_F(SortDialog, AnUnknownSortTypeIsRefusedAndCloses)
{
    cols.SortType = TSortType(7);
    dlg.Lbzd = &cols;
    DialogScript script;
    // The script has no step, so the dialog must close by itself. The time limit keeps a dialog
    // that stays open from hanging the test, and timedOut then reports it.
    script.failAfter();
    dlg.exec();
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(boxTexts(), QStringList{"传入类型错误！"});
    EXPECT_FALSE(dlg.HadSave);
}

// As a person uses it: switch to multi-column sort, add a column, save; or cancel.
TEST(SortDialogModal, SaveAndCancelThroughTheButtons)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter use{boxes};
    QTemporaryDir dir;
    // The dialog takes its ini file and log from these globals, so both are pointed at the
    // temporary directory before a dialog is made.
    ZtInfo.IniFile = dir.filePath(QStringLiteral("Set.Ini"));
    AppInfo.LogFile = dir.filePath(QStringLiteral("Log.txt"));
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "cancel");
        TCols_qv cols = goodsColumns();
        TFrmPaiXuSeZhi dlg;
        dlg.Lbzd = &cols;
        DialogScript script;
        // Row 1 is 商品名称 and a new row sorts descending, so saving gives spmc and desc. The cancel
        // pass makes the same changes, yet must leave the set with single sort and no fields.
        script.then<TFrmPaiXuSeZhi>([save](TFrmPaiXuSeZhi& d) {
            clickRadio(d.findChild<QRadioButton*>("RBtn2"));
            d.findChild<QListWidget*>("lst1")->setCurrentRow(1);
            person::click(d.findChild<QPushButton*>("btn3"));
            if (save) {
                QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
                d.grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/PaiXuSeZhi.png"));
            }
            person::click(d.findChild<QPushButton*>(save ? "btn1" : "btn2"));
        });
        script.failAfter();
        dlg.exec();
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(dlg.HadSave, save);
        EXPECT_EQ(cols.SortType, save ? MuiltFieldSort : SingleFieldSort);
        EXPECT_EQ(cols.SortFields, save ? QStringList{"spmc"} : QStringList{});
        EXPECT_EQ(cols.SortValues, save ? QStringList{"desc"} : QStringList{});
    }
    // The dialog keeps its size in the account set's ini file, and closing logs no failure.
    EXPECT_EQ(IniReadInteger(QStringLiteral("FormHeight"), QStringLiteral("PaiXuSeZhi"), ZtInfo.IniFile, 0),
              TFrmPaiXuSeZhi::MultiHeight);
    EXPECT_FALSE(QFile::exists(AppInfo.LogFile));
    ZtInfo = {};
    AppInfo = {};
}

} // namespace
