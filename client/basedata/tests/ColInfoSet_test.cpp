/*
 * Exercises the column settings dialog by calling its button handlers and then reading both the
 * grid and the column set it edits. Opening gives the dialog a pointer to the set and a mode, and
 * FormShow fills the grid from them. The buttons then act on the current grid row, and nothing
 * chosen there reaches the set until btn2Click. Message boxes go to a recording presenter, so
 * tests can check refusals by their text. The last test runs the dialog modally with real mouse
 * clicks instead.
 */
#include "client/basedata/ColInfoSet.h"

#include "client/core/tests/DialogScript.h"
#include "common/MyStringGrid2.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// spbh (shown), spmc (always shown / never filled), dj (hidden / always filled),
// kc (always hidden / filled), bz (shown / not filled); Xh puts them out of array order.
TCols_qv goodsColumns()
{
    TCols_qv cols;
    auto add = [&](const char* field, const char* caption, int xh, TLieXianShiFangShi xs, TLieTianXieFangShi tx) {
        cols.ColInfos.push_back({.DbZdm = QString::fromLatin1(field), .CxXsm = QString::fromUtf8(caption), .Xh = xh,
                                 .Lk = 80, .XSFS = xs, .TXfs = tx});
    };
    add("spmc", "商品名称", 1, lxsBiXian, ltxBiBuTian);
    add("spbh", "商品编号", 0, lxsXianShi, ltxTianXie);
    add("dj", "单价", 2, lxsYinCang, ltxBiTian);
    add("kc", "库存", 3, lxsBiYin, ltxTianXie);
    add("bz", "备注", 4, lxsXianShi, ltxBuTian);
    // Index 2 is dj in array order. It is the one column aligned right, so a test can follow it by
    // its alignment when rows move.
    cols.ColInfos[2].Dqfs = taRightJustify;
    cols.setSuoDinLieSu(2);
    return cols;
}

QStringList fieldsOf(const TCols_qv& cols)
{
    QStringList f;
    for (const TColInfo_qv& c : cols.ColInfos)
        f << c.DbZdm;
    return f;
}

class ColInfoSetDialog : public ::testing::Test {
protected:
    void open(TSetType type)
    {
        // The set and the mode go in before FormShow, which builds the rows from them. The dialog
        // keeps a pointer, so a save shows up in the fixture's own cols.
        dlg.Lbzd = &cols;
        dlg.ShowType = type;
        dlg.FormShow();
    }
    TMyStringGrid2& grid() { return *dlg.findChild<TMyStringGrid2*>(QStringLiteral("StrGrd1")); }
    // The four cells are number, caption, alignment and mode. Row 0 is the header, so the first
    // column stands in row 1.
    QStringList row(int r)
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << grid().DisplayText(c, r);
        return cells;
    }
    // The button handlers take no row argument and work on the current one, so this has to come
    // before them.
    void select(int r) { grid().setCurrentCell(1, r); }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& m : boxes.messages())
            texts << m.text;
        return texts;
    }

    // Members are destroyed in reverse order: the dialog goes before the set it points to, and the
    // scoped presenter before the recorder it refers to.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter use{boxes};
    TCols_qv cols = goodsColumns();
    TFrmColInfoSet dlg;
};

TEST_F(ColInfoSetDialog, ShowModeOffersAllButTheAlwaysHiddenInDisplayOrder)
{
    open(Xs);
    // The header plus four of the five columns, as kc is left out in this mode.
    EXPECT_EQ(grid().RowCount(), 5);
    EXPECT_EQ(row(0), (QStringList{"序号", "列名", "对齐方式", "是否显示"}));
    EXPECT_EQ(row(1), (QStringList{"1", "商品编号", "左对齐", "显示"}));
    EXPECT_EQ(row(2), (QStringList{"2", "商品名称", "左对齐", "必显"}));
    EXPECT_EQ(row(3), (QStringList{"3", "单价", "右对齐", "隐藏"}));
    EXPECT_EQ(row(4), (QStringList{"4", "备注", "左对齐", "显示"}));
    EXPECT_EQ(dlg.findChild<QPushButton*>("btn5")->text(), QStringLiteral("切换是否显示"));
    EXPECT_FALSE(dlg.findChild<QSpinBox*>("se1")->isHidden());
    EXPECT_EQ(dlg.findChild<QSpinBox*>("se1")->value(), 2);
}

TEST_F(ColInfoSetDialog, SaveTakesTheGridOrderAlignmentAndModes)
{
    open(Xs);
    select(3);           // 单价: hidden, right
    dlg.btn5Click();     // -> shown
    dlg.btn1Click();     // right -> centre
    dlg.btn3Click();     // above 商品名称
    EXPECT_EQ(row(2), (QStringList{"2", "单价", "中间对齐", "显示"}));
    EXPECT_EQ(row(3), (QStringList{"3", "商品名称", "左对齐", "必显"}));
    EXPECT_EQ(grid().Row(), 2);  // the selection moved with the row
    // Alignment steps from left to right to centre and back to left, so three clicks below leave
    // 商品编号 as it was, while the one click on 单价 took it from right to centre.
    select(1);
    dlg.btn5Click();     // 商品编号 -> hidden
    dlg.btn1Click();
    dlg.btn1Click();
    dlg.btn1Click();     // a full cycle back to left
    dlg.findChild<QSpinBox*>("se1")->setValue(1);
    dlg.btn2Click();

    EXPECT_TRUE(dlg.HasSave);
    EXPECT_EQ(fieldsOf(cols), (QStringList{"spbh", "dj", "spmc", "bz", "kc"}));  // always hidden last
    EXPECT_EQ(cols.ColInfos[0].XSFS, lxsYinCang);
    EXPECT_EQ(cols.ColInfos[0].Dqfs, taLeftJustify);
    EXPECT_EQ(cols.ColInfos[1].XSFS, lxsXianShi);
    EXPECT_EQ(cols.ColInfos[1].Dqfs, taCenter);
    EXPECT_EQ(cols.ColInfos[2].XSFS, lxsBiXian);
    EXPECT_EQ(cols.ColInfos[4].XSFS, lxsBiYin);
    EXPECT_EQ(cols.ColInfos[1].Xh, 2);  // positions stay as they were; the caller stores the grid's order
    EXPECT_EQ(cols.ColInfos[1].TXfs, ltxBiTian);  // the other mode is left alone
    EXPECT_EQ(cols.SuoDinLieSu(), 1);
}

TEST_F(ColInfoSetDialog, FixedRowsRefuseTheSwitchAndKeepTheirMode)
{
    open(Xs);
    select(2);  // 商品名称, 必显
    dlg.btn5Click();
    EXPECT_EQ(row(2)[3], QStringLiteral("必显"));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, QStringLiteral("该列为“必显”或者“必隐”列不能更改显示方式！"));
    // Puts a different mode into the cell behind the dialog's back. The save must not read a fixed
    // column's mode from the grid text.
    grid().setCells(3, 2, QStringLiteral("隐藏"));  // whatever the row shows
    dlg.btn2Click();
    // Looked up by field name, because saving reorders the array.
    EXPECT_EQ(cols.ColInfos[cols.IndexOfDbZdm("spmc")].XSFS, lxsBiXian);
}

TEST_F(ColInfoSetDialog, FillModeHidesTheLockedCountButStillWritesIt)
{
    open(Tx);
    // kc does appear here although it is hidden for good in show mode: each mode filters by its
    // own setting, XSFS or TXfs.
    EXPECT_EQ(grid().RowCount(), 5);  // 商品名称 is never filled
    EXPECT_EQ(row(0)[3], QStringLiteral("是否填写"));
    EXPECT_EQ(row(3), (QStringList{"3", "库存", "左对齐", "填写"}));
    EXPECT_EQ(dlg.findChild<QPushButton*>("btn5")->text(), QStringLiteral("切换是否填写"));
    EXPECT_TRUE(dlg.findChild<QSpinBox*>("se1")->isHidden());
    EXPECT_TRUE(dlg.findChild<QLabel*>("lbl1")->isHidden());
    select(2);  // 单价, 必填
    dlg.btn5Click();
    select(4);  // 备注: not filled -> filled
    dlg.btn5Click();
    // The spin box is hidden in this mode, yet its value is still written on save.
    dlg.findChild<QSpinBox*>("se1")->setValue(3);
    dlg.btn2Click();
    EXPECT_EQ(boxTexts(), QStringList{"该列为“必填”或者“必不填”列不能更改显示方式！"});
    // The column left out of the grid goes behind the listed ones, here spmc, just as kc does in
    // show mode.
    EXPECT_EQ(fieldsOf(cols), (QStringList{"spbh", "dj", "kc", "bz", "spmc"}));
    EXPECT_EQ(cols.ColInfos[3].TXfs, ltxTianXie);
    EXPECT_EQ(cols.ColInfos[2].XSFS, lxsBiYin);
    EXPECT_EQ(cols.SuoDinLieSu(), 3);
}

TEST_F(ColInfoSetDialog, MovesStopAtTheEnds)
{
    open(Xs);
    select(1);
    dlg.btn3Click();
    EXPECT_EQ(row(1)[1], QStringLiteral("商品编号"));
    select(4);
    dlg.btn4Click();
    EXPECT_EQ(row(4)[1], QStringLiteral("备注"));
    // 备注 is still the current row after the refused move, so it now changes places with 单价 and
    // both rows are renumbered.
    dlg.btn3Click();
    EXPECT_EQ(row(3), (QStringList{"3", "备注", "左对齐", "显示"}));
    EXPECT_EQ(row(4), (QStringList{"4", "单价", "右对齐", "隐藏"}));
    EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(ColInfoSetDialog, ColumnsSharingACaptionBothKeepTheirPlace)
{
    // Gives bz the caption of spbh. Saving must therefore match rows to columns by something other
    // than the caption, or the new alignment would land on the wrong one.
    cols.ColInfos[4].CxXsm = QStringLiteral("商品编号");
    open(Xs);
    select(4);
    dlg.btn1Click();
    dlg.btn2Click();
    EXPECT_EQ(fieldsOf(cols), (QStringList{"spbh", "spmc", "dj", "bz", "kc"}));
    EXPECT_EQ(cols.ColInfos[3].Dqfs, taRightJustify);
}

TEST(ColInfoSetEmpty, NoRowMeansNoSelectedColumn)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter use{boxes};
    TCols_qv cols;
    // The only column is one the grid leaves out, so there is a header but no row to act on.
    cols.ColInfos.push_back({.DbZdm = "kc", .CxXsm = "库存", .XSFS = lxsBiYin});
    TFrmColInfoSet dlg;
    dlg.Lbzd = &cols;
    dlg.FormShow();
    dlg.btn1Click();
    dlg.btn5Click();
    ASSERT_EQ(boxes.messages().size(), 2u);
    EXPECT_EQ(boxes.messages()[0].text, QStringLiteral("没有选择的列！"));
    EXPECT_EQ(boxes.messages()[1].caption, QStringLiteral("友情提示："));
    // Saving without rows must still keep the column that was not listed.
    dlg.btn2Click();
    EXPECT_EQ(cols.ColCount(), 1);
}

// As a person uses it: shown modally, rows moved with the buttons, saved or cancelled.
TEST(ColInfoSetModal, SaveAndCancelThroughTheButtons)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter use{boxes};
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "cancel");
        TCols_qv cols = goodsColumns();
        TFrmColInfoSet dlg;
        dlg.Lbzd = &cols;
        dlg.ShowType = Xs;
        DialogScript script;
        script.then<TFrmColInfoSet>([save](TFrmColInfoSet& d) {
            auto* grid = d.findChild<TMyStringGrid2*>("StrGrd1");
            // Model row 1 is grid row 2, because the header row is not part of the model. The
            // click thus selects 商品名称, and btn4 moves it below 单价.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, 1)).center());
            person::click(d.findChild<QPushButton*>("btn4"));
            if (save) {
                QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
                d.grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/ColInfoSet.png"));
            }
            person::click(d.findChild<QPushButton*>(save ? "btn2" : "btn6"));
        });
        // The whole script has to be in place before exec, which does not return until the dialog
        // closes.
        script.failAfter();
        dlg.exec();
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(dlg.HasSave, save);
        const QStringList saved{"spbh", "dj", "spmc", "bz", "kc"};
        // Showing sorts the caller's set itself by Xh, and cancelling does not restore the array
        // order. Here kc still stands before bz, as only a save moves it to the end.
        const QStringList unchanged{"spbh", "spmc", "dj", "kc", "bz"};  // display order after showing
        EXPECT_EQ(fieldsOf(cols), save ? saved : unchanged);
    }
}

} // namespace
