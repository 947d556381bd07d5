// The assembly and disassembly entry form against the real server core: out lines (lx 2) and
// in lines (lx 1) stored with their own numbers, approved (stock and movement log read back),
// un-approved, loaded into their grids, modified and deleted; each grid checked on its own;
// the grids growing for a loaded document, their own popup menus and row buttons, the stored
// group height and row counts, and the view mode.

#include "client/documents/tests/CangKuDanJuFixture.h"

#include "client/documents/SangPinCaiZhuangDanXinXi.h"
#include "client/documents/SangPinShiShiTiShi.h"
#include "common/IniHelpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

namespace {

using coretest::Int;
using coretest::Money;
using coretest::Row;
using coretest::Text;

using TForm = TFrmSangPinCaiZhuangDanXinXi;

// The class name handed to open, and the ini section in which the tests plant and read back
// StrGrd1RowCount, StrGrd2RowCount and Grp2Height. Both must match what the form itself uses, or
// the tests would look at settings it never touches.
const QString FormClass = QStringLiteral("TFrmSangPinCaiZhuangDanXinXi");
const QString Section = QStringLiteral("SpCzdXxSname");
const QString Sl = QStringLiteral("数量");

class SangPinCaiZhuangDanTest : public CangKuDanJuFixture {
protected:
    // An add passes no lsh, so the empty default serves it; modify and view name the stored
    // document they load.
    std::unique_ptr<TForm> openForm(uint8_t mode, const QString& lsh = {}) { return open<TForm>(FormClass, mode, lsh); }

    // A document stored as the form stores it: `out` lines of G1 and `in` lines of G2.
    QString storeDocument(const char* lsh, int out, int in)
    {
        // The number is built from the key, so Z1 is stored as CZD-Z1. The handler is E2 and not
        // the E1 that a new form fills in, which lets a test tell a loaded handler from the
        // default one.
        QStringList sql{QStringLiteral("insert into spczdzb (lsh, djbh, jsrid, ywrq, lrsj, lryid, bz, yx) values "
                                       "('%1', 'CZD-%1', 'E2', '2024-3-1', '2001-1-1 08:00:00', 'E2', '组装', 1)")
                            .arg(QLatin1String(lsh))};
        for (int xh = 1; xh <= out; ++xh)
            sql << QStringLiteral("insert into spczdcb (lsh, xh, spid, lx, sl) values ('%1', %2, 'G1', 2, %2)")
                       .arg(QLatin1String(lsh))
                       .arg(xh);
        // Numbering starts again at 1 for the in lines, so lsh and xh alone do not identify a
        // line; lx has to be read with them.
        for (int xh = 1; xh <= in; ++xh)
            sql << QStringLiteral("insert into spczdcb (lsh, xh, spid, lx, sl) values ('%1', %2, 'G2', 1, %2)")
                       .arg(QLatin1String(lsh))
                       .arg(xh);
        run(sql);
        return QString::fromLatin1(lsh);
    }
};

// The cases pin both edges for a panel of 353: a stored height is kept from 50 up to 303, which
// leaves 50 for the other group. Outside that range (49, 304, 400) the result is half the panel,
// 353 / 2 = 176 in whole numbers.
TEST(SangPinCaiZhuangDanGrp2, TheStoredHeightStaysWithinThePanel)
{
    const struct {
        int stored, panel, height;
    } cases[] = {{200, 353, 200}, {400, 353, 176}, {303, 353, 303}, {304, 353, 176}, {49, 353, 176}, {50, 353, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(TForm::Grp2HeightFor(c.stored, c.panel), c.height) << c.stored;
}

// One document goes through its whole life here, and each step builds on the state the last one
// left, so the steps cannot be reordered. The key from the first save is used by the un-approval,
// the modification and the deletion.
TEST_F(SangPinCaiZhuangDanTest, BothDirectionsAreStoredPostedReversedReloadedModifiedAndDeleted)
{
    auto form = openForm(DanJuXianShi::Add);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("商品拆装单据信息 @ 添加"));
    EXPECT_EQ(form->grp2->title(), QStringLiteral("出库商品"));
    EXPECT_EQ(form->grp3->title(), QStringLiteral("入库商品"));
    EXPECT_EQ(form->StrGrd1->RowCount(), 8);
    EXPECT_EQ(form->StrGrd2->RowCount(), 8);
    EXPECT_EQ(form->StrGrd2->ColCount(), 6);  // LSH, XH, LX and FX are never filled
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("张三"));
    // Kept to prove below that the stored document carries the number the form showed when it
    // opened.
    const QString provisional = form->EdtDjbh->text();

    form->DtpYeWuRiQi->setDate(QDate(2024, 6, 1));
    // The quote would end the SQL literal early if it were not doubled; the text has to come back
    // unchanged from the table and again in the reloaded form.
    form->EdtBeiZu->setText(QStringLiteral("拆'装"));
    // The same goods may go out and come in; a negative out line adds stock.
    fillLines(*form->StrGrd1, Sl, {{"扳手", "10寸", "把", "2"}, {"螺钉", "M6", "个", "-1"}});
    fillLines(*form->StrGrd2, Sl, {{"螺钉", "M6", "个", "10"}, {"扳手", "10寸", "把", "1"}});
    // The last argument is the grid row to start at, so rows 1, 2 and 4 are filled. They are
    // stored as xh 1, 2 and 3: an empty row is skipped and leaves no gap in the numbers.
    fillLines(*form->StrGrd2, Sl, {{"螺钉", "M6", "个", "5"}}, 4);  // row 3 left empty
    // The remark belongs to grid row 4 and must turn up at xh 3, which shows that a line's cells
    // stay together when the numbers close up.
    form->StrGrd2->SetCellValue(QStringLiteral("备注"), 4, QStringLiteral("余料"));
    // With the box unchecked the form closes after a successful save instead of staying open for
    // another document.
    form->chkAfterSaveAdd->setChecked(false);
    // btn3 saves and approves in one go, which is why ysh reads 1 and the stock has moved; btn1,
    // used further down, is the plain save.
    press(*form, form->btn3);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("保存成功！")});
    // The form is closed but still owned by the test, so the key of the saved document can be read
    // from it.
    const QString lsh = form->fLSH;
    ASSERT_FALSE(lsh.isEmpty());

    EXPECT_EQ(rows(QStringLiteral("select djbh, jsrid, cast(ywrq as varchar(10)), lryid, bz, yx, ysh from spczdzb")),
              (std::vector<Row>{{FieldValue(provisional), Text("E1"), Text("2024-06-01"), Text("E1"), Text("拆'装"), Int(1),
                                 Int(1)}}));
    // Sorting by lx downwards lists the out lines (2) before the in lines (1), each direction with
    // its own xh from 1.
    EXPECT_EQ(rows(QStringLiteral("select lx, xh, spid, sl, bz from spczdcb order by lx desc, xh")),
              (std::vector<Row>{{Int(2), Int(1), Text("G1"), Money("2"), Text("")},
                                {Int(2), Int(2), Text("G2"), Money("-1"), Text("")},
                                {Int(1), Int(1), Text("G2"), Money("10"), Text("")},
                                {Int(1), Int(2), Text("G1"), Money("1"), Text("")},
                                {Int(1), Int(3), Text("G2"), Money("5"), Text("余料")}}));
    // G1 goes from 50 to 50 - 2 + 1 = 49. G2 goes from 1000 to 1000 + 1 + 10 + 5 = 1016, where the
    // first 1 comes from the out line of -1.
    EXPECT_EQ(stock(), (std::vector<Row>{{Text("G1"), Money("49")}, {Text("G2"), Money("1016")}}));
    // There is one log row for each of the five lines, with no netting per goods. The amount
    // carries the effect on stock, so the out line of 2 is logged as -2 and the out line of -1 as
    // 1.
    EXPECT_EQ(movements(lsh), (std::vector<Row>{{Text("G1"), Int(10), Money("-2")},
                                                {Text("G1"), Int(10), Money("1")},
                                                {Text("G2"), Int(10), Money("1")},
                                                {Text("G2"), Int(10), Money("5")},
                                                {Text("G2"), Int(10), Money("10")}}));

    QString reStr;
    // Un-approval brings the stock back to 50 and 1000 and takes the log rows away, rather than
    // adding rows that cancel them.
    ASSERT_TRUE(unApprove(QStringLiteral("spczdzb"), lsh, 68, reStr)) << reStr.toStdString();
    EXPECT_EQ(stock(), (std::vector<Row>{{Text("G1"), Money("50")}, {Text("G2"), Money("1000")}}));
    EXPECT_TRUE(movements(lsh).empty());

    // Loaded back: each line in the grid of its direction.
    auto change = openForm(DanJuXianShi::Modify, lsh);
    ASSERT_TRUE(change && change->isVisible());
    EXPECT_EQ(change->EdtBeiZu->text(), QStringLiteral("拆'装"));
    EXPECT_EQ(change->DtpYeWuRiQi->date(), QDate(2024, 6, 1));
    // Reads a column by its caption from row 1 down. Only the empty cells at the end are cut off,
    // so a gap between two lines would stay in the list and fail the comparison.
    const auto column = [](TMyStringGrid2& grid, const char* caption) {
        QStringList cells;
        for (int row = 1; row < grid.RowCount(); ++row)
            cells << grid.GetCellValue(QString::fromUtf8(caption), row);
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        return cells;
    };
    EXPECT_EQ(column(*change->StrGrd1, "商品名称"), (QStringList{QStringLiteral("扳手"), QStringLiteral("螺钉")}));
    EXPECT_EQ(column(*change->StrGrd1, "数量"), (QStringList{QStringLiteral("2.00"), QStringLiteral("-1.00")}));
    QStringList in = column(*change->StrGrd2, "数量");
    // The order in which the in lines load is left open here. The sort is by text, which puts
    // 10.00 before 5.00.
    in.sort();
    EXPECT_EQ(in, (QStringList{QStringLiteral("1.00"), QStringLiteral("10.00"), QStringLiteral("5.00")}));

    // Every line replaced and numbered again from 1 in each direction.
    change->StrGrd1->DelRowContent(1);
    // Each grid loses its first line in a different way, one by clearing the row's content and the
    // other by deleting the row. Two out lines become one and three in lines become two.
    change->StrGrd2->DelRow(1);
    press(*change, change->btn1);
    EXPECT_FALSE(change->isVisible());
    EXPECT_EQ(rows(QStringLiteral("select lx, xh from spczdcb order by lx desc, xh")),
              (std::vector<Row>{{Int(2), Int(1)}, {Int(1), Int(1)}, {Int(1), Int(2)}}));
    // The remaining out line was stored as xh 2 before and now has xh 1, so the check on the goods
    // proves that the right one was kept.
    EXPECT_EQ(rows(QStringLiteral("select spid, sl from spczdcb where lx = 2")), (std::vector<Row>{{Text("G2"), Money("-1")}}));

    ASSERT_TRUE(remove(QStringLiteral("spczdzb"), lsh, 66, reStr)) << reStr.toStdString();
    // Deleting the document by its header table takes its lines along; none may be left behind.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from spczdcb")), (std::vector<Row>{{Int(0)}}));
}

// Each case opens a new form, spoils one thing and expects exactly one message. The case without a
// handler has no goods either, yet only the handler is reported, so that check comes first and the
// save stops at the first failure.
TEST_F(SangPinCaiZhuangDanTest, EachGridIsCheckedOnItsOwn)
{
    const struct {
        const char* name;
        std::function<void(TForm&)> fill;
        QStringList messages;
    } cases[] = {
        {"no handler", [](TForm& f) { f.EdtJinSouRen->clear(); }, {QStringLiteral("经手人不能为空！")}},
        {"out goods only",
         [](TForm& f) { fillLines(*f.StrGrd1, Sl, {{"扳手", "10寸", "把", "1"}}); },
         {QStringLiteral("至少有一个商品条目！")}},
        {"in goods only",
         [](TForm& f) { fillLines(*f.StrGrd2, Sl, {{"扳手", "10寸", "把", "1"}}); },
         {QStringLiteral("至少有一个商品条目！")}},
        // The row is counted within its grid, which the message does not name.
        {"zero in row 3 of the in grid",
         [](TForm& f) {
             fillLines(*f.StrGrd1, Sl, {{"扳手", "10寸", "把", "1"}});
             // The zero stands in row 3 of this grid. Counted through both grids it would be the
             // fourth line, so the message shows which way of counting is used.
             fillLines(*f.StrGrd2, Sl, {{"螺钉", "M6", "个", "1"}, {"螺钉", "M6", "个", "2"}, {"扳手", "10寸", "把", "0"}});
         },
         {QStringLiteral("第3行商品数量不能为0!")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the messages of the previous case, since the whole list is compared below.
        presenter = {};
        auto form = openForm(DanJuXianShi::Add);
        ASSERT_TRUE(form && form->isVisible());
        c.fill(*form);
        press(*form, form->btn1);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(infoTexts(), c.messages);
    }
    // Checked once after the loop: none of the refused saves may have left a header row.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from spczdzb")), (std::vector<Row>{{Int(0)}}));
}

// A new form opens with 8 rows, too few for nine in lines. Both grids are expected at 16, room for
// the 6 + 9 lines of both directions and the row 0 above them, although the six out lines alone
// would have fitted.
TEST_F(SangPinCaiZhuangDanTest, BothGridsGrowForAllLinesOfALoadedDocument)
{
    const QString lsh = storeDocument("Z1", 6, 9);
    auto form = openForm(DanJuXianShi::View, lsh);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_EQ(form->StrGrd1->RowCount(), 16);
    EXPECT_EQ(form->StrGrd2->RowCount(), 16);
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("商品名称"), 6), QStringLiteral("扳手"));
    // Row 7 is the first one after the six out lines; it must be empty, so no in line has strayed
    // into this grid.
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("商品名称"), 7), QString());
    EXPECT_EQ(form->StrGrd2->GetCellValue(QStringLiteral("商品名称"), 9), QStringLiteral("螺钉"));
    // This is E2 from the stored row, not the 张三 that a new form starts with.
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("李四"));
    EXPECT_TRUE(form->EdtBeiZu->isReadOnly());

    // In view mode the row buttons do nothing and say nothing.
    for (const char* name : {"btn9", "btn8", "btn10", "btn7", "btn6", "btn11"})
        form->findChild<QToolButton*>(QString::fromLatin1(name))->click();
    EXPECT_EQ(form->StrGrd1->RowCount(), 16);
    EXPECT_EQ(form->StrGrd2->RowCount(), 16);
    EXPECT_EQ(infoTexts(), QStringList());
}

TEST_F(SangPinCaiZhuangDanTest, EachGridHasItsOwnMenuAndButtons)
{
    auto form = openForm(DanJuXianShi::Add);
    ASSERT_TRUE(form && form->isVisible());
    // Both grids get the same two lines, so an action that reaches the wrong grid shows up in the
    // row counts or in the goods of row 1.
    fillLines(*form->StrGrd1, Sl, {{"扳手", "10寸", "把", "1"}, {"螺钉", "M6", "个", "2"}});
    fillLines(*form->StrGrd2, Sl, {{"扳手", "10寸", "把", "1"}, {"螺钉", "M6", "个", "2"}});

    // A key in a grid makes the goods hint serve that grid.
    EXPECT_EQ(form->CurrentStrGrd, 0);
    typeIntoCell(*form->StrGrd1, QStringLiteral("商品名称"), 3, QStringLiteral("bs"));
    EXPECT_EQ(form->CurrentStrGrd, 1);
    // The hint is worked out after the key event, so the test waits for both the frame and its
    // single row before it presses Enter.
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->SpSsTs->isVisible() && form->SpSsTs->Cds1.recordCount() == 1; }));
    // Enter goes to the widget that holds the focus, because while a cell is being edited that
    // need not be the grid itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("型号规格"), 3), QStringLiteral("10寸"));
    // Taking the goods moves the cursor on to the quantity column, the next thing to be typed.
    EXPECT_EQ(form->StrGrd1->Col(), form->StrGrd1->ColOfCaption(Sl));
    EXPECT_EQ(form->StrGrd2->GetCellValue(QStringLiteral("商品名称"), 3), QString());

    // The in grid's popup removes the in grid's row under the mouse.
    TMyStringGrid2& in = *form->StrGrd2;
    // Model row 0 is grid row 1, so the right button is pressed on the first goods line, the one
    // that must be gone afterwards.
    QTest::mousePress(in.viewport(), Qt::RightButton, {}, in.visualRect(in.model()->index(0, 0)).center());
    auto* menu = form->findChild<QMenu*>(QStringLiteral("pm2"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(stocktest::waitUntil([menu] { return menu->isVisible(); }));
    form->findChild<QAction*>(QStringLiteral("MenuItem1"))->trigger();
    // Triggering the action from code does not close the popup, so it is hidden by hand before the
    // buttons are used.
    menu->hide();
    EXPECT_EQ(in.RowCount(), 7);
    EXPECT_EQ(in.GetCellValue(QStringLiteral("商品名称"), 1), QStringLiteral("螺钉"));
    EXPECT_EQ(form->StrGrd1->RowCount(), 8);
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("商品名称"), 1), QStringLiteral("扳手"));

    form->findChild<QToolButton*>(QStringLiteral("btn7"))->click();  // "+" of the in grid
    form->findChild<QToolButton*>(QStringLiteral("btn8"))->click();  // "-" of the out grid
    EXPECT_EQ(in.RowCount(), 8);
    EXPECT_EQ(form->StrGrd1->RowCount(), 7);
    form->findChild<QAction*>(QStringLiteral("N2"))->trigger();  // 追加一行 of the out grid
    EXPECT_EQ(form->StrGrd1->RowCount(), 8);
}

// Only the in grid has a stored row count, so it opens with 12 rows while the out grid falls back
// to 8.
TEST_F(SangPinCaiZhuangDanTest, GroupHeightAndRowCountsAreKept)
{
    IniWriteInteger(QStringLiteral("StrGrd2RowCount"), Section, 12, ZtInfo.IniFile);
    IniWriteInteger(QStringLiteral("Grp2Height"), Section, 200, ZtInfo.IniFile);
    auto form = openForm(DanJuXianShi::Add);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_EQ(form->grp2->height(), 200);
    EXPECT_EQ(form->StrGrd1->RowCount(), 8);
    EXPECT_EQ(form->StrGrd2->RowCount(), 12);
    form->StrGrd1->AppendRows(2);
    form->StrGrd2->AppendRows(3);
    // The splitter fits these sizes to the room it has, so 180 is not the exact result; later
    // checks compare with the real height of grp2.
    form->spl1->setSizes({180, 400});
    form->StrGrd2->setColWidths(1, 150);
    press(*form, form->btn2);

    EXPECT_EQ(IniReadInteger(QStringLiteral("StrGrd1RowCount"), Section, ZtInfo.IniFile, 0), 10);
    // The in grid had grown to 12 + 3 = 15 rows, but closing writes only the out grid's count, 8 +
    // 2 = 10. The stored 12 stays as it was.
    EXPECT_EQ(IniReadInteger(QStringLiteral("StrGrd2RowCount"), Section, ZtInfo.IniFile, 0), 12);
    EXPECT_EQ(IniReadInteger(QStringLiteral("Grp2Height"), Section, ZtInfo.IniFile, 0), form->grp2->height());
    auto again = openForm(DanJuXianShi::Add);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->StrGrd1->RowCount(), 10);
    EXPECT_EQ(again->StrGrd2->RowCount(), 12);
    EXPECT_EQ(again->StrGrd2->ColWidths(1), 150);
    EXPECT_EQ(again->grp2->height(), form->grp2->height());
    // Closed before the next height is written, so that this form's own settings cannot replace
    // it.
    again->close();

    // A height the panel cannot hold gives the out group half of it.
    IniWriteInteger(QStringLiteral("Grp2Height"), Section, 5000, ZtInfo.IniFile);
    auto tall = openForm(DanJuXianShi::Add);
    ASSERT_TRUE(tall);
    // 5000 is more than the panel holds, so the rule of Grp2HeightFor applies to the real panel
    // height, in whole numbers.
    EXPECT_EQ(tall->grp2->height(), tall->pnl5->height() / 2);
}

TEST_F(SangPinCaiZhuangDanTest, TheFormLooksFinished)
{
    auto form = openForm(DanJuXianShi::Add);
    ASSERT_TRUE(form && form->isVisible());
    form->EdtBeiZu->setText(QStringLiteral("三把扳手拆成螺钉"));
    fillLines(*form->StrGrd1, Sl, {{"扳手", "10寸", "把", "3.00"}});
    fillLines(*form->StrGrd2, Sl, {{"螺钉", "M6", "个", "12.00"}, {"螺钉", "M6", "个", "4.00"}});
    // Saving the picture does not create missing folders, so the folder has to exist first.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/TFrmSangPinCaiZhuangDanXinXi.png")));
}

}  // namespace
