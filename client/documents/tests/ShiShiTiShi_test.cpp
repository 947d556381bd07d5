// The as-you-type hints of the entry forms: the search each frame builds, the hint cycle driven
// by typing into a partner box and by the goods cells, the keys that move and take the
// highlighted row, when no frame shows and no query runs, a failed search, and the layouts the
// frames keep.

#include "client/documents/tests/CeShiDanJu.h"
#include "platform/grid/DataGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <QTest>

namespace {

// Adds what the hint tests share: a count of the searches that reached the server, typing key by
// key, and a way to let posted hint messages run out. The last is needed to prove that something
// did not happen.
class ShiShiTiShiTest : public DanJuFixture {
protected:
    // Counts all searches since the connector started recording, so a test takes the number before
    // its action and compares it afterwards.
    int searches() const { return int(connector.calls().count(QStringLiteral("smGetSj2"))); }

    // Sends real key events, as a user would, instead of setting the text in one step. Only plain
    // one-byte characters can be sent this way.
    static void typeKeys(QWidget* edit, const char* keys)
    {
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(edit, *k);
    }

    // Waits until the posted hint messages have been worked out.
    static void settle()
    {
        // The second round takes up what the handlers of the first may have posted.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(ShiShiTiShiTest, TheSearchLikeTestsEachFieldWithTheTextQuotedAndTheRowLimit)
{
    // The frames work without an entry form here. sName is set before ChuShiHua because the
    // frame's layout file is named after it.
    TFrmSangPinShiShiTiShi goods(nullptr);
    goods.sName = QStringLiteral("XsdSpSsts");
    ASSERT_TRUE(goods.ChuShiHua());
    goods.SetUi();
    // The goods search joins three fields with or, and each pattern has % on both sides, so the
    // text may stand anywhere in the field. The doubled backslash is C++ spelling for one.
    EXPECT_EQ(goods.SearchSql(QStringLiteral("ab")),
              goods.Lbzd.GetSql()
                  + QStringLiteral(" from spzl where spmc like '%ab%' escape '\\' or xhgg like '%ab%' escape '\\' or jm like '%ab%' escape '\\'  rows 1 to 10"));

    TFrmWangLaiDanWeiShiShiTiShi partners(nullptr);
    partners.sName = QStringLiteral("XsdWldwSsts");
    ASSERT_TRUE(partners.ChuShiHua());
    partners.SetUi();
    // Set after SetUi and still obeyed: the row limit is read when the statement is built, so the
    // text ends with rows 1 to 3.
    XtszInfo.ShiShiTiShiHs = 3;
    EXPECT_EQ(partners.SearchSql(QStringLiteral("o'k")),
              partners.Lbzd.GetSql() + QStringLiteral(" from wldwzl where dwmc like '%o''k%' escape '\\' or jm like '%o''k%' escape '\\'  rows 1 to 3"));
    EXPECT_TRUE(partners.ShiShiTiShi(QStringLiteral("o'k")));  // the database takes it
    // A search that finds nothing still returns true; false is left for a search that failed.
    EXPECT_EQ(partners.Cds1.recordCount(), 0);
}

TEST_F(ShiShiTiShiTest, TypingShowsThePartnerHintUnderTheBoxAndEnterTakesTheHighlightedRow)
{
    auto form = open(DanJuXianShi::Add);
    TFraShiShiTiShiBase* hint = form->WldwSsTs;
    form->EdtWldw->setFocus();
    typeKeys(form->EdtWldw, "gs");
    // The frame may already be visible after the first letter, so the row count is waited for as
    // well.
    ASSERT_TRUE(stocktest::waitUntil([hint] { return hint->isVisible() && hint->Cds1.recordCount() == 2; }));
    // The lower left corner of the box in the form's coordinates, in which the hint is placed. The
    // hint is twice as wide as the box and has a fixed height.
    const QPoint under = form->EdtWldw->mapTo(form.get(), QPoint(0, form->EdtWldw->height()));
    EXPECT_EQ(hint->geometry(), QRect(under, QSize(form->EdtWldw->width() * 2, TFraShiShiTiShiBase::DesignHeight)));
    EXPECT_EQ(hint->ownered(), form->EdtWldw);
    EXPECT_EQ(hint->Cds1.recNo(), 1);

    // Down moves the highlight and stays on the last row; the caret does not move.
    const int caret = form->EdtWldw->cursorPosition();
    // There are two rows and the highlight starts on the first, so the second Down has nowhere to
    // go and leaves it on row 2.
    QTest::keyClick(form->EdtWldw, Qt::Key_Down);
    QTest::keyClick(form->EdtWldw, Qt::Key_Down);
    EXPECT_EQ(hint->Cds1.recNo(), 2);
    EXPECT_EQ(form->EdtWldw->cursorPosition(), caret);
    QTest::keyClick(form->EdtWldw, Qt::Key_Up);
    QTest::keyClick(form->EdtWldw, Qt::Key_Down);
    // Read from the hint before Enter closes it. The test does not rely on which of the two
    // partners comes second.
    const QString highlighted = hint->Cds1.fieldByName(QStringLiteral("dwmc")).asString();

    QTest::keyClick(form->EdtWldw, Qt::Key_Return);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(form->EdtWldw->text(), highlighted);
    EXPECT_TRUE(form->EdtWldw->hasFocus());  // Enter chose; it did not move on

    // A double click on a row chooses it the same way.
    form->EdtWldw->clear();
    typeKeys(form->EdtWldw, "jgs");
    ASSERT_TRUE(stocktest::waitUntil([hint] { return hint->isVisible() && hint->Cds1.recordCount() == 1; }));
    QTableView* rows = hint->DbGrd1->view();
    const QPoint first = rows->visualRect(rows->model()->index(0, 0)).center();
    // A single click only moves the focus into the hint, which must stay open although the box has
    // lost it; the double click then takes the row.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, first);
    EXPECT_TRUE(hint->IsFocused());
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, first);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(form->EdtWldw->text(), QStringLiteral("甲公司"));
}

TEST_F(ShiShiTiShiTest, AnEmptiedBoxHidesTheHintWithoutAQuery)
{
    auto form = open(DanJuXianShi::Add);
    form->EdtWldw->setFocus();
    typeKeys(form->EdtWldw, "j");
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->WldwSsTs->isVisible(); }));
    // Taken after the hint has come up, so the search for the letter itself is already counted.
    const int before = searches();
    QTest::keyClick(form->EdtWldw, Qt::Key_Backspace);
    // Without this the checks would pass merely because the message had not been handled yet.
    settle();
    EXPECT_FALSE(form->WldwSsTs->isVisible());
    EXPECT_EQ(searches(), before);
}

// The first round has hints off for both forms, the second has them on for the form in view mode,
// so that each condition is seen to stop the search.
TEST_F(ShiShiTiShiTest, NoHintShowsAndNoQueryRunsInViewModeOrWithHintsOff)
{
    storeDocument("L1", false);
    auto view = open(DanJuXianShi::View, QStringLiteral("L1"));
    auto add = open(DanJuXianShi::Add);
    XtszInfo.QiYonShiShiTiShi = false;
    const int before = searches();
    for (TFrmCeShiXiaoSouDan* form : {view.get(), add.get()}) {
        form->EdtWldw->setFocus();
        form->EdtWldw->setText(QStringLiteral("甲"));
        form->PostHintMessage(wmPartnerHint);
        form->PostHintMessage(wmGoodsHint);
    }
    // The waiting messages must be handled while hints are still off; switching them on first
    // would let the add form search.
    settle();
    XtszInfo.QiYonShiShiTiShi = true;
    view->PostHintMessage(wmPartnerHint);  // view mode on its own
    settle();
    EXPECT_EQ(searches(), before);
    for (TFrmCeShiXiaoSouDan* form : {view.get(), add.get()}) {
        EXPECT_FALSE(form->WldwSsTs->isVisible());
        EXPECT_FALSE(form->SpSsTs->isVisible());
    }
}

TEST_F(ShiShiTiShiTest, OnlyOneHintShowsAndEnterFillsTheGoodsLineFromTheHint)
{
    auto form = open(DanJuXianShi::Add);
    TMyStringGrid2& grid = *form->StrGrd1;
    const int nameCol = grid.ColOfCaption(QStringLiteral("商品名称"));
    grid.setFocus();
    // Both this call and setCells take the column first and the row second.
    grid.setCurrentCell(nameCol, 2);
    grid.setCells(nameCol, 2, QStringLiteral("bs"));
    // Setting the cell from code is no key press, so the hint is asked for by hand.
    form->PostHintMessage(wmGoodsHint);
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->SpSsTs->isVisible() && form->SpSsTs->Cds1.recordCount() == 1; }))
        << form->SpSsTs->isVisible() << " " << form->SpSsTs->Cds1.recordCount() << " " << grid.Col() << grid.Row()
        << infoTexts().join(QLatin1Char('|')).toStdString();

    form->EdtWldw->setFocus();
    typeKeys(form->EdtWldw, "jgs");
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->WldwSsTs->isVisible(); }));
    EXPECT_FALSE(form->SpSsTs->isVisible());

    // Back in the grid: the goods hint again, and Enter takes its row into the line.
    form->WldwSsTs->hide();
    // The cell in row 2 still holds bs, so the same goods are found again. While the hint shows,
    // Enter in the grid takes its row and fills name, size and unit.
    grid.setFocus();
    form->PostHintMessage(wmGoodsHint);
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->SpSsTs->isVisible(); }));
    QTest::keyClick(grid.viewport(), Qt::Key_Return);
    EXPECT_FALSE(form->SpSsTs->isVisible());
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("商品名称"), 2), QStringLiteral("扳手"));
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("型号规格"), 2), QStringLiteral("10寸"));
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("单位"), 2), QStringLiteral("把"));
}

TEST_F(ShiShiTiShiTest, AFailedSearchKeepsThePreviousRows)
{
    auto form = open(DanJuXianShi::Add);
    TFraShiShiTiShiBase* hint = form->WldwSsTs;
    // Called directly, without a posted message, so the result is there at once. These two rows
    // are what the failing search must leave alone.
    ASSERT_TRUE(hint->ShiShiTiShi(QStringLiteral("公司")));
    ASSERT_EQ(hint->Cds1.recordCount(), 2);
    // Stm names the table the search reads, so the next statement fails in the database.
    hint->Stm = QStringLiteral("no_such_table");
    EXPECT_FALSE(hint->ShiShiTiShi(QStringLiteral("甲")));
    EXPECT_EQ(hint->Cds1.recordCount(), 2);
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("实时提示失败！")});
}

TEST_F(ShiShiTiShiTest, TheHintsTheKindUsesKeepTheirLayoutsAndTheOthersTouchNoFile)
{
    // A kind without a partner hint, as the warehouse kinds are.
    class WithoutPartnerHint : public TFrmCeShiXiaoSouDan {
    public:
        void ChuShiZhi() override
        {
            // The base class runs first because it gives the partner hint its name; clearing it
            // earlier would have no effect.
            TFrmCeShiXiaoSouDan::ChuShiZhi();
            WldwSsTsSName.clear();
        }
    };
    {
        // The inner block ends the life of both forms before the files are looked for.
        auto form = open(DanJuXianShi::Add);
        WithoutPartnerHint other;
        // This form is not made by the fixture's open, so the test sets the mode and the modal
        // flag itself before ChuShiZhi.
        other.DanJuXianShiFangShi = DanJuXianShi::Add;
        other.fIsShowModal = true;
        other.ChuShiZhi();
        other.show();
        ASSERT_TRUE(stocktest::waitUntil([&] { return other.EdtDjbh->isReadOnly(); }));
        other.close();
        form->close();
    }
    EXPECT_TRUE(QFileInfo::exists(ZtInfo.Path + QStringLiteral("XsdWldwSsts_db1.db")));
    EXPECT_TRUE(QFileInfo::exists(ZtInfo.Path + QStringLiteral("XsdSpSsts_db1.db")));
    // This is the name a layout file would get from an empty sName, so it would show that the
    // unused hint had stored its layout.
    EXPECT_FALSE(QFileInfo::exists(ZtInfo.Path + QStringLiteral("_db1.db")));
}

TEST_F(ShiShiTiShiTest, Screenshot)
{
    auto form = open(DanJuXianShi::Add);
    form->StrGrd1->SetCellValue(QStringLiteral("商品名称"), 1, QStringLiteral("扳手"));
    form->StrGrd1->SetCellValue(QStringLiteral("型号规格"), 1, QStringLiteral("10寸"));
    form->EdtWldw->setFocus();
    typeKeys(form->EdtWldw, "gs");
    // Waits for the rows, so that the picture shows a filled hint and not an empty frame.
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->WldwSsTs->Cds1.recordCount() == 2; }));
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/DanJuXinXiBase.png")));
}

}  // namespace
