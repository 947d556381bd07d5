// The entry forms of the other stock-out, other stock-in and stock count against the real
// server core: a document of each kind saved, approved (stock and movement log read back),
// un-approved, loaded for a change, modified and deleted; the checks before a save; the grid's
// rows, quantities, goods picker, goods hint and column dialog; the view mode; the settings.

#include "client/documents/tests/CangKuDanJuFixture.h"

#include "client/basedata/ColInfoSet.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/core/ClientGlobals.h"
#include "client/documents/CangKuDanJuXinXiBase.h"
#include "client/documents/DocumentForms.h"
#include "client/documents/SangPinShiShiTiShi.h"
#include "common/IniHelpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

using coretest::Int;
using coretest::Money;
using coretest::Row;
using coretest::Text;

using TForm = TFrmCangKuDanJuXinXiBase;

// These are the registry keys given to TFormRegistry::Create. The case tables below hold
// references to them, and the last test also uses them as file names.
const QString OutClass = QStringLiteral("TFrmSangPinCuKuDanXinXi");
const QString InClass = QStringLiteral("TFrmSangPinRuKuDanXinXi");
const QString CountClass = QStringLiteral("TFrmCangKuPanDianDanXinXi");

// The picker's row of that key, once its page has loaded.
bool locateId(TFrmJiBenZiLiaoGuanLiBase& picker, const char* id)
{
    // Meant as a polling condition: before the page arrives the data set may not have an ID
    // column, so fieldIndex is tested first and locate runs only on a data set that has one. A
    // true result also leaves the picker's cursor on the record that btn10 then takes.
    return picker.ClientDataSetZb.fieldIndex(QStringLiteral("ID")) >= 0
           && picker.ClientDataSetZb.locate(QStringLiteral("ID"), FieldValue(QString::fromLatin1(id)));
}

// Registers through RegisterDocumentForms, not through the fixture's narrower call, so it proves
// that the general registration covers these classes too. The forms are created but not shown, so
// no logged-in client is needed.
TEST(CangKuDanJuRegistration, TheLauncherAndTheListsFindTheFourFormsByClassName)
{
    TFormRegistry forms;
    RegisterDocumentForms(forms);
    for (TDanJuKind kind : {TDanJuKind::SangPinCuKuDan, TDanJuKind::SangPinRuKuDan, TDanJuKind::CangKuPanDianDan,
                            TDanJuKind::SangPinCaiZhuangDan}) {
        const TDanJuKindInfo& info = DanJuKindInfo(kind);
        TFormArgs args;
        args.DanJuXianShiFangShi = DanJuXianShi::Add;
        std::unique_ptr<QDialog> created(forms.Create(QString::fromUtf8(info.EntryClass), nullptr, args));
        // `created` keeps ownership and `form` is a borrowed view of it, so both last until the
        // end of the loop pass.
        auto* form = qobject_cast<TFrmDanJuXinXiBase*>(created.get());
        ASSERT_NE(form, nullptr) << info.EntryClass;
        EXPECT_STREQ(form->metaObject()->className(), info.EntryClass);
        // The names and the number box are compared only after ChuShiZhi, the step in which an
        // entry form takes on its kind. The display mode comes from the args given to Create and
        // has to survive that step.
        form->ChuShiZhi();
        EXPECT_EQ(form->sName, QString::fromUtf8(info.EntrySName));
        EXPECT_EQ(form->zTbName, QString::fromUtf8(info.ZTb));
        EXPECT_EQ(form->DanJuXianShiFangShi, DanJuXianShi::Add);
        EXPECT_NE(form->fDjBhEdt, nullptr);
    }
}

class CangKuDanJuTest : public CangKuDanJuFixture {
protected:
    // Opens any of the three forms through their common base. A class that is not registered or is
    // of another type gives null with a failure recorded, which is why the callers assert the
    // pointer before using it.
    std::unique_ptr<TForm> openForm(const QString& className, uint8_t mode, const QString& lsh = {})
    {
        return open<TForm>(className, mode, lsh);
    }

    // A stock-out stored as the form stores it, with `lines` lines of G1 quantity 1.
    QString storeStockOut(const char* lsh, int lines, bool approved)
    {
        // The serial replaces both %1 marks in one arg call: "L1" gives lsh 'L1' and djbh
        // 'CKD-L1'. Handler and entry person are E2 and the entry time is in 2001, so the document
        // differs visibly from one that the logged-in E1 enters now.
        QStringList sql{QStringLiteral("insert into spckdzb (lsh, djbh, jsrid, cksm, ywrq, lrsj, lryid, bz, yx, ysh) values "
                                       "('%1', 'CKD-%1', 'E2', '领用', '2024-3-1', '2001-1-1 08:00:00', 'E2', '旧', 1, %2)")
                            .arg(QLatin1String(lsh))
                            .arg(approved ? 1 : 0)};
        // Line numbers start at 1, as in the documents the form saves.
        for (int xh = 1; xh <= lines; ++xh)
            sql << QStringLiteral("insert into spckdcb (lsh, xh, spid, sl, bz) values ('%1', %2, 'G1', 1, '')")
                       .arg(QLatin1String(lsh))
                       .arg(xh);
        run(sql);
        return QString::fromLatin1(lsh);
    }
};

// The three kinds run one after another on the same database. Each pass un-approves and deletes
// its document, which brings the stock back to 50 and 1000 and empties the tables; the next pass
// depends on that, because its queries have no where clause and its stock figures start from those
// values.
TEST_F(CangKuDanJuTest, EachKindIsSavedApprovedUnApprovedModifiedAndDeleted)
{
    // The expected stock starts from G1 = 50 and G2 = 1000. Stock-out subtracts: 50 - (-3) = 53
    // and 1000 - 4 = 996. Stock-in adds: 53 and 1004. The count adds its signed difference: 50 +
    // (-2) = 48 and 1000 + 4 = 1004.
    const struct {
        const QString& entryClass;
        const char* caption;
        const char* shuoMin;
        const char* yingXiang;
        const char* zTb;
        const char* cTb;
        const char* shuoMinZd;
        const char* slZd;
        const char* slCaption;
        int djlx;
        uint8_t unApproveRight, deleteRight;
        const char* sl1;  // G1 in row 2
        const char* sl2;  // G2 in row 5
        const char* kcs1;
        const char* kcs2;
        const char* shownSl1;  // as the loaded grid shows it
    } cases[] = {
        // A negative stock-out line puts goods back.
        {OutClass, "其他出库单信息", "出库说明", "本单审核后，商品库存减少", "spckdzb", "spckdcb", "cksm", "sl", "数量", 8,
         50, 48, "-3", "4", "53", "996", "-3.00"},
        {InClass, "其他入库单信息", "入库说明", "本单审核后，库存增加。", "sprkdzb", "sprkdcb", "rksm", "sl", "数量", 7, 56, 54,
         "3", "4", "53", "1004", "3.00"},
        // A counted loss lowers the stock, a surplus raises it.
        {CountClass, "仓库盘点单信息", "盘点说明", "此单审核后，损溢数量为正数则库存增加，反之库存减少。", "ckpddzb",
         "ckpddcb", "pdsm", "sysl", "损溢数量", 9, 62, 60, "-2", "4", "48", "1004", "-2.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entryClass.toStdString());
        // Drops the messages of the previous pass, so that infoTexts can be compared with exactly
        // one text.
        presenter = {};
        const QString zTb = QString::fromLatin1(c.zTb);
        const QString cTb = QString::fromLatin1(c.cTb);
        const QString slCaption = QString::fromUtf8(c.slCaption);
        // The notice queue is not emptied between passes, so its length is taken here and only the
        // entries behind it are compared later.
        const qsizetype noticesBefore = queuedIds().size();

        // Add, save and approve.
        auto form = openForm(c.entryClass, DanJuXianShi::Add);
        ASSERT_TRUE(form && form->isVisible());
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption) + QStringLiteral(" @ 添加"));
        EXPECT_EQ(form->lbl2->text(), QString::fromUtf8(c.shuoMin));
        EXPECT_EQ(form->lbl5->text(), QString::fromUtf8(c.yingXiang));
        EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("张三"));
        EXPECT_EQ(form->DtpYeWuRiQi->date(), QDate::currentDate());
        // RowCount includes the caption row 0, so 8 means seven rows for goods.
        ASSERT_EQ(form->StrGrd1->RowCount(), 8);
        // Column 0 is left out because it holds no goods data; the captions compared start at
        // column 1.
        QStringList captions;
        for (int col = 1; col < form->StrGrd1->ColCount(); ++col)
            captions << form->StrGrd1->Cells(col, 0);
        EXPECT_EQ(captions, (QStringList{QStringLiteral("商品名称"), QStringLiteral("型号规格"), QStringLiteral("单位"),
                                         slCaption, QStringLiteral("备注")}));
        // The number shown while adding is expected to be the one stored, since nobody else takes
        // a number in between.
        const QString provisional = form->EdtDjbh->text();

        // The trailing blank has to be gone in the stored text, and the apostrophes here and in
        // the remark have to come through the SQL quoting unchanged.
        form->EdtShuoMin->setText(QStringLiteral("O'Neil 的说明 "));
        form->EdtBeiZu->setText(QStringLiteral("备'注"));
        form->DtpYeWuRiQi->setDate(QDate(2024, 3, 5));
        // Goods in rows 2 and 5 only: two lines numbered 1 and 2.
        fillLines(*form->StrGrd1, slCaption, {{"扳手", "10寸", "把", c.sl1}}, 2);
        fillLines(*form->StrGrd1, slCaption, {{"螺钉", "M6", "个", c.sl2}}, 5);
        // This remark belongs to grid row 5 but is expected at line number 2, which shows that a
        // remark moves with its goods when the lines are numbered.
        form->StrGrd1->SetCellValue(QStringLiteral("备注"), 5, QStringLiteral("第二行"));
        // With this box checked the form stays open for the next document, and the visibility
        // check after the save would fail.
        form->chkAfterSaveAdd->setChecked(false);
        // btn3 saves and approves in one press; btn1, used further down, saves and leaves ysh at
        // 0.
        press(*form, form->btn3);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("保存成功！")});
        // The serial is known to the form only after the save. The form is hidden by now but still
        // owned by `form`, so it can be read.
        const QString lsh = form->fLSH;
        ASSERT_FALSE(lsh.isEmpty());

        // The date is cast to text so that it compares as a plain string. The last two columns
        // show the approval: ysh is 1 and shrid is the logged-in E1.
        EXPECT_EQ(rows(QStringLiteral("select djbh, jsrid, %1, cast(ywrq as varchar(10)), lryid, bz, yx, ysh, shrid from %2")
                           .arg(QLatin1String(c.shuoMinZd), zTb)),
                  (std::vector<Row>{{FieldValue(provisional), Text("E1"), Text("O'Neil 的说明"), Text("2024-03-05"),
                                     Text("E1"), Text("备'注"), Int(1), Int(1), Text("E1")}}));
        EXPECT_EQ(rows(QStringLiteral("select xh, spid, %1, bz from %2 order by xh").arg(QLatin1String(c.slZd), cTb)),
                  (std::vector<Row>{{Int(1), Text("G1"), Money(c.sl1), Text("")},
                                    {Int(2), Text("G2"), Money(c.sl2), Text("第二行")}}));
        EXPECT_EQ(stock(), (std::vector<Row>{{Text("G1"), Money(c.kcs1)}, {Text("G2"), Money(c.kcs2)}}));
        // The log holds the change of the stock, not the quantity of the document. For stock-out
        // (djlx 8) the sign flips, so -3 is logged as 3 and 4 as -4; for the other two kinds the
        // quantity goes in as it is, so a counted -2 stays -2.
        const Currency signOut = c.djlx == 8 ? Currency::fromInt(-1) : Currency::fromInt(1);
        std::vector<Row> moved{{Text("G1"), Int(c.djlx), FieldValue(*Currency::parse(QString::fromLatin1(c.sl1)) * signOut)},
                               {Text("G2"), Int(c.djlx), FieldValue(*Currency::parse(QString::fromLatin1(c.sl2)) * signOut)}};
        EXPECT_EQ(movements(lsh), moved);
        // One press leaves two notices in this order: one for the new record, then one for its
        // change by the approval.
        EXPECT_EQ(queuedIds().mid(noticesBefore), (QList<int>{CmdId::RecordAdded, CmdId::RecordChanged}));

        // Un-approved by the list: stock and log as before.
        QString reStr;
        // This has to come before the change and the deletion below, because the server refuses
        // both while a document is approved.
        ASSERT_TRUE(unApprove(zTb, lsh, c.unApproveRight, reStr)) << reStr.toStdString();
        EXPECT_EQ(stock(), (std::vector<Row>{{Text("G1"), Money("50")}, {Text("G2"), Money("1000")}}));
        EXPECT_TRUE(movements(lsh).empty());

        // Loaded for a change by another operator's earlier entry; every line replaced.
        run({QStringLiteral("update %1 set lryid = 'E2', lrsj = '2001-1-1 08:00:00'").arg(zTb)});
        auto change = openForm(c.entryClass, DanJuXianShi::Modify, lsh);
        ASSERT_TRUE(change && change->isVisible());
        EXPECT_EQ(change->EdtDjbh->text(), provisional);
        EXPECT_EQ(change->EdtShuoMin->text(), QStringLiteral("O'Neil 的说明"));
        EXPECT_EQ(change->EdtBeiZu->text(), QStringLiteral("备'注"));
        EXPECT_EQ(change->DtpYeWuRiQi->date(), QDate(2024, 3, 5));
        EXPECT_EQ(change->EdtJinSouRenID->text(), QStringLiteral("E1"));
        // Loaded lines fill the grid from row 1 without gaps, so the goods entered in rows 2 and 5
        // now stand in rows 1 and 2.
        TMyStringGrid2& grid = *change->StrGrd1;
        EXPECT_EQ(grid.GetCellValue(QStringLiteral("商品名称"), 1), QStringLiteral("扳手"));
        EXPECT_EQ(grid.GetCellValue(slCaption, 1), QString::fromLatin1(c.shownSl1));
        EXPECT_EQ(grid.GetCellValue(QStringLiteral("备注"), 2), QStringLiteral("第二行"));
        grid.DelRowContent(1);
        grid.SetCellValue(slCaption, 2, QStringLiteral("6.5"));
        fillLines(grid, slCaption, {{"扳手", "10寸", "把", "1"}}, 4);
        // After a modification the form closes although chkAfterSaveAdd was not touched here.
        press(*change, change->btn1);
        EXPECT_FALSE(change->isVisible());
        EXPECT_EQ(rows(QStringLiteral("select xh, spid, %1 from %2 order by xh").arg(QLatin1String(c.slZd), cTb)),
                  (std::vector<Row>{{Int(1), Text("G2"), Money("6.5")}, {Int(2), Text("G1"), Money("1")}}));
        // The modification puts the current operator and time in place of E2 and 2001, and the
        // document stays un-approved.
        EXPECT_EQ(rows(QStringLiteral("select lryid, extract(year from lrsj), ysh from %1").arg(zTb)),
                  (std::vector<Row>{{Text("E1"), Int(QDate::currentDate().year()), Int(0)}}));

        // Deleted by the list.
        ASSERT_TRUE(remove(zTb, lsh, c.deleteRight, reStr)) << reStr.toStdString();
        // The header and its lines both have to be gone, since the next kind starts by counting on
        // an empty state.
        EXPECT_EQ(rows(QStringLiteral("select count(*) from %1").arg(zTb)), (std::vector<Row>{{Int(0)}}));
        EXPECT_EQ(rows(QStringLiteral("select count(*) from %1").arg(cTb)), (std::vector<Row>{{Int(0)}}));
    }
}

// An approved document can be opened for a change; the refusal comes at the save, with the
// server's reason appended to the form's own text. The form stays open then, so what was typed is
// not lost.
TEST_F(CangKuDanJuTest, AnApprovedDocumentIsNeitherModifiedNorDeleted)
{
    const QString lsh = storeStockOut("L1", 2, true);
    auto form = openForm(OutClass, DanJuXianShi::Modify, lsh);
    ASSERT_TRUE(form && form->isVisible());
    press(*form, form->btn1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("保存到数据库失败！此单据已审核，如需修改请先反审本单！")});
    QString reStr;
    EXPECT_FALSE(remove(QStringLiteral("spckdzb"), lsh, 48, reStr));
    EXPECT_EQ(reStr, QStringLiteral("此单据已审核，如需删除请先反审本单！"));
    // Neither refused action may have touched the lines: both stored ones are still there.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from spckdcb")), (std::vector<Row>{{Int(2)}}));
}

// A case may hold more than one fault, and exactly one message is expected. With the number blank
// the grid is empty as well, yet only the number is reported, so the order of the checks is
// number, handler, goods.
TEST_F(CangKuDanJuTest, ChecksBeforeSavingStopAtTheFirstFault)
{
    // A row with a quantity but no goods name does not count as a goods line. Row numbers in the
    // messages are grid rows: the screw with quantity 0 is filled into row 2 and reported as row
    // 2. An empty surplus reads as 0 and is refused like a typed 0.
    const struct {
        const char* name;
        const QString& entryClass;
        std::function<void(TForm&)> fill;
        const char* message;
    } cases[] = {
        {"no number", OutClass, [](TForm& f) { f.EdtDjbh->setText(QStringLiteral("  ")); }, "单据编号不能为空！"},
        {"no handler", OutClass, [](TForm& f) { f.EdtJinSouRen->setText(QStringLiteral(" ")); }, "经手人不能为空！"},
        {"no goods", OutClass,
         [](TForm& f) { f.StrGrd1->SetCellValue(QStringLiteral("数量"), 1, QStringLiteral("5")); }, "至少有一个商品条目！"},
        {"zero quantity", InClass,
         [](TForm& f) { fillLines(*f.StrGrd1, QStringLiteral("数量"), {{"扳手", "10寸", "把", "2"}, {"螺钉", "M6", "个", "0"}}); },
         "第2行商品数量不能为0!"},
        {"zero surplus", CountClass,
         [](TForm& f) { fillLines(*f.StrGrd1, QStringLiteral("损溢数量"), {{"扳手", "10寸", "把", ""}}); },
         "第1行商品损溢数量为0，不需要加入盘点!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter = {};
        auto form = openForm(c.entryClass, DanJuXianShi::Add);
        ASSERT_TRUE(form && form->isVisible());
        // Each `fill` works on a freshly opened form, so a fault from one case cannot reach the
        // next.
        c.fill(*form);
        press(*form, form->btn1);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(infoTexts(), QStringList{QString::fromUtf8(c.message)});
    }
    // rdb$database is Firebird's one-row system table, used here to get the sum of the three
    // counts as a single row. Zero shows that no refused save left a header behind.
    EXPECT_EQ(rows(QStringLiteral("select (select count(*) from spckdzb) + (select count(*) from sprkdzb) + "
                                  "(select count(*) from ckpddzb) from rdb$database")),
              (std::vector<Row>{{Int(0)}}));
}

TEST_F(CangKuDanJuTest, AQuantityIsNormalisedWhenItsCellIsLeft)
{
    // Set before the form opens, so that the expected texts have two decimals whatever the
    // settings were.
    XtszInfo.SuLiangXiaoSu = 2;
    auto form = openForm(OutClass, DanJuXianShi::Add);
    ASSERT_TRUE(form && form->isVisible());
    TMyStringGrid2& grid = *form->StrGrd1;
    const int sl = grid.ColOfCaption(QStringLiteral("数量"));
    // Only row 1 gets goods. Whether a row has goods decides if its quantity is formatted or
    // emptied when the cell is left, so row 2 serves as the counter-example.
    fillLines(grid, QStringLiteral("数量"), {{"扳手", "10寸", "把", ""}});
    const struct {
        int row;
        const char* typed;
        const char* shown;
    } cases[] = {
        {1, "abc", "0.00"},      // not a number reads as 0
        {1, " 2.345 ", "2.35"},  // at the quantity decimals, half away from zero
        {1, "1,000", "1000.00"},
        {2, "7", ""},            // a row without goods keeps no quantity
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cell has to be current when its text is set, because moving away from it, here to
        // column 1 of row 3, is what starts the normalising. The grid takes the column first and
        // the row second.
        grid.setCurrentCell(sl, c.row);
        grid.setCells(sl, c.row, QString::fromUtf8(c.typed));
        grid.setCurrentCell(1, 3);
        EXPECT_EQ(grid.Cells(sl, c.row), QString::fromUtf8(c.shown));
    }
    // The quantity written is the number read, never the typed text.
    grid.setCells(sl, 1, QStringLiteral("1,5"));
    // The check runs before the statements are built, as in a real save. One goods line gives two
    // statements, header and line; the line ends with number 1, goods id G1, quantity 15 and an
    // empty remark.
    ASSERT_TRUE(form->BeforeSaveCheck());
    const Variant sql = form->SetSaveSql();
    ASSERT_EQ(sql.size(), 2);
    EXPECT_TRUE(sql.at(1).toString().endsWith(QStringLiteral(",1,'G1',15,'')"))) << sql.at(1).toString().toStdString();

    // Here the cell is still current when the save is pressed. Its text has to be read as 0 all
    // the same: the save is refused and the cell shows the normalised 0.00.
    grid.setCells(sl, 1, QStringLiteral("abc"));
    grid.setCurrentCell(sl, 1);
    press(*form, form->btn1);
    // value(0) gives an empty string when there is no message, so a missing message shows up as a
    // failed comparison and not as a crash.
    EXPECT_EQ(infoTexts().value(0), QStringLiteral("第1行商品数量不能为0!"));
    EXPECT_EQ(grid.Cells(sl, 1), QStringLiteral("0.00"));
}

TEST_F(CangKuDanJuTest, RowsAreAddedAndRemovedByButtonAndMenu)
{
    auto form = openForm(OutClass, DanJuXianShi::Add);
    ASSERT_TRUE(form && form->isVisible());
    TMyStringGrid2& grid = *form->StrGrd1;
    // The buttons are looked up by object name, so renaming one in the form makes the lookup
    // return null here.
    const auto button = [&](const char* name) { return form->findChild<QToolButton*>(QString::fromLatin1(name)); };
    // Three rows are the caption row and two goods rows, the smallest grid that the "-" button
    // leaves.
    grid.setRowCount(3);
    button("btn8")->click();  // "-" keeps two data rows
    EXPECT_EQ(grid.RowCount(), 3);
    button("btn9")->click();
    EXPECT_EQ(grid.RowCount(), 4);
    // Fills row 3, the last one after the "+" click. When it goes, row 2 has to stay empty, which
    // shows that the row was dropped and its goods did not move up.
    fillLines(grid, QStringLiteral("数量"), {{"扳手", "10寸", "把", "1"}}, 3);
    button("btn8")->click();  // the last row goes, goods and all
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("商品名称"), 2), QString());

    // A right press makes the row under the mouse current; "删除当前行" removes it.
    fillLines(grid, QStringLiteral("数量"), {{"扳手", "10寸", "把", "1"}, {"螺钉", "M6", "个", "2"}});
    auto* menu = form->findChild<QMenu*>(QStringLiteral("pm1"));
    ASSERT_NE(menu, nullptr);
    // The model does not count the caption row, so model index (0, 0) is grid row 1. The press
    // goes to the viewport because that is the widget that receives the mouse events of an item
    // view.
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, grid.visualRect(grid.model()->index(0, 0)).center());
    EXPECT_EQ(grid.Row(), 1);
    // The menu may open a moment after the press, so its visibility is waited for.
    EXPECT_TRUE(stocktest::waitUntil([menu] { return menu->isVisible(); }));
    // The action is triggered directly, which does not close the popup; it is hidden by hand so
    // that it does not hold on to the input.
    form->findChild<QAction*>(QStringLiteral("N1"))->trigger();
    menu->hide();
    // The menu entry may go below the limit of the "-" button: of three rows two remain, the
    // caption row and one goods row, and the goods of row 2 have moved up to row 1.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("商品名称"), 1), QStringLiteral("螺钉"));
    form->findChild<QAction*>(QStringLiteral("N2"))->trigger();  // 追加一行
    EXPECT_EQ(grid.RowCount(), 3);
}

// Three clicks take the three ways out: the warning is refused, the dialog is cancelled, the
// dialog is saved. The goods line has to survive the first two and vanish after the third.
TEST_F(CangKuDanJuTest, TheColumnDialogEmptiesTheGridOnlyWhenItSaved)
{
    auto form = openForm(InClass, DanJuXianShi::Add);
    ASSERT_TRUE(form && form->isVisible());
    TMyStringGrid2& grid = *form->StrGrd1;
    fillLines(grid, QStringLiteral("数量"), {{"扳手", "10寸", "把", "1"}});
    auto* columns = form->findChild<QToolButton*>(QStringLiteral("btn10"));

    // Answers are queued before the click because the question is asked while the click is being
    // handled. After No the column dialog must not open, so no script stands ready for it.
    presenter.queueAnswer(MessageResult::No);
    columns->click();
    {
        // The script has to exist before the click, since the dialog is handled while click() is
        // still running. Its block ends before the next script is set up.
        DialogScript script;
        script.then<TFrmColInfoSet>([](TFrmColInfoSet& d) { d.reject(); });
        script.failAfter();
        presenter.queueAnswer(MessageResult::Yes);
        columns->click();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("商品名称"), 1), QStringLiteral("扳手"));
    {
        DialogScript script;
        script.then<TFrmColInfoSet>([](TFrmColInfoSet& d) { d.btn2Click(); });
        script.failAfter();
        presenter.queueAnswer(MessageResult::Yes);
        columns->click();
        EXPECT_TRUE(script.finished());
    }
    // Saving rebuilds the grid: the goods are gone even though the columns were left as they were,
    // so there are still column 0 and five captions.
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("商品名称"), 1), QString());
    EXPECT_EQ(grid.ColCount(), 6);
    // The warning appears once per click, also for the click that was answered with No.
    EXPECT_EQ(infoTexts(), QStringList(3, QStringLiteral("注意，执行此操作，将会清空表格内的数据！！！")));
}

// The stored document has handler E2, so the name 李四 shows that the box is filled from the
// document and not with the logged-in operator.
TEST_F(CangKuDanJuTest, ViewModeShowsTheDocumentReadOnlyAndRefusesGridChanges)
{
    const QString lsh = storeStockOut("L1", 2, true);
    auto form = openForm(OutClass, DanJuXianShi::View, lsh);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("其他出库单信息 @ 查看"));
    EXPECT_TRUE(form->EdtShuoMin->isReadOnly());
    EXPECT_TRUE(form->DtpYeWuRiQi->isReadOnly());
    EXPECT_EQ(form->EdtShuoMin->text(), QStringLiteral("领用"));
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("李四"));
    // Without edit triggers no key or mouse action opens a cell editor.
    EXPECT_EQ(form->StrGrd1->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (const char* name : {"btn9", "btn8", "btn10"})
        form->findChild<QToolButton*>(QString::fromLatin1(name))->click();
    // Each of the three buttons gives its own refusal. Rows and columns are counted afterwards to
    // show that the message came instead of the change and not along with it.
    EXPECT_EQ(infoTexts(), QStringList(3, QStringLiteral("在查看单据时，不支持该操作！")));
    EXPECT_EQ(form->StrGrd1->RowCount(), 8);
    EXPECT_EQ(form->StrGrd1->ColCount(), 6);

    // No picker opens from the handler button in view mode.
    DialogScript script;
    // The script has no steps, so a dialog opened by the click would be one it does not expect.
    script.failAfter();
    form->btn5->click();
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST_F(CangKuDanJuTest, RowCountIsKeptAndAGridGrowsForTheLinesItLoads)
{
    // A stored count of 1 would leave nothing but the caption row, so the form has to fall back to
    // 8 rows.
    IniWriteInteger(QStringLiteral("StrGrd1RowCount"), QStringLiteral("SpCkdXxSname"), 1, ZtInfo.IniFile);
    auto fresh = openForm(OutClass, DanJuXianShi::Add);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->StrGrd1->RowCount(), 8);
    fresh->close();

    const QString lsh = storeStockOut("L1", 12, false);
    auto form = openForm(OutClass, DanJuXianShi::Modify, lsh);
    ASSERT_TRUE(form && form->isVisible());
    // Twelve lines and the caption row need 13 rows, more than the 8 the grid starts with; the
    // last line is therefore in row 12.
    EXPECT_EQ(form->StrGrd1->RowCount(), 13);
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("商品名称"), 12), QStringLiteral("扳手"));
    form->StrGrd1->setColWidths(1, 140);
    // Closing through btn2 stores the layout, so the row count is read from the settings file only
    // after this press. The grown 13 is kept, not the initial 8.
    press(*form, form->btn2);
    EXPECT_EQ(IniReadInteger(QStringLiteral("StrGrd1RowCount"), QStringLiteral("SpCkdXxSname"), ZtInfo.IniFile, 0), 13);

    // A new form for another document takes over both the row count and the changed column width.
    auto again = openForm(OutClass, DanJuXianShi::Add);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->StrGrd1->RowCount(), 13);
    EXPECT_EQ(again->StrGrd1->ColWidths(1), 140);
}

// chkAfterSaveAdd is left as the form sets it, which keeps the form open after the save. The lines
// are emptied and the handler returns to the logged-in operator, while the business date stays for
// the next document.
TEST_F(CangKuDanJuTest, KeepingOnEmptiesTheLinesAndGivesANewNumber)
{
    auto form = openForm(OutClass, DanJuXianShi::Add);
    ASSERT_TRUE(form && form->isVisible());
    const QString first = form->EdtDjbh->text();
    // Only the name is typed. The stored jsrid is expected to be E2, so the save has to find the
    // id by the name.
    form->EdtJinSouRen->setText(QStringLiteral("李四"));
    form->DtpYeWuRiQi->setDate(QDate(2024, 5, 6));
    fillLines(*form->StrGrd1, QStringLiteral("数量"), {{"扳手", "10寸", "把", "2"}});
    press(*form, form->btn1);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("商品名称"), 1), QString());
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("张三"));
    EXPECT_EQ(form->DtpYeWuRiQi->date(), QDate(2024, 5, 6));
    EXPECT_NE(form->EdtDjbh->text(), first);
    EXPECT_EQ(rows(QStringLiteral("select jsrid from spckdzb")), (std::vector<Row>{{Text("E2")}}));
}

TEST_F(CangKuDanJuTest, GoodsComeFromThePickerOrTheHintAndTheHandlerFromTheEmployeeList)
{
    auto form = openForm(OutClass, DanJuXianShi::Add);
    ASSERT_TRUE(form && form->isVisible());
    TMyStringGrid2& grid = *form->StrGrd1;
    const int sl = grid.ColOfCaption(QStringLiteral("数量"));

    // Enter in an empty goods cell opens the goods list; the goods' own remark fills the line's.
    {
        DialogScript script;
        script.then<TFrmSangPinZiLiaoGuanLi>([](TFrmSangPinZiLiaoGuanLi& picker) {
            // A failed assertion leaves only this lambda, so btn10 is not clicked and nothing is
            // picked. The wait is needed because the picker's page loads after the dialog is
            // shown.
            ASSERT_TRUE(stocktest::waitUntil([&] { return locateId(picker, "G1"); }));
            picker.btn10->click();
        });
        script.failAfter();
        grid.setFocus();
        grid.setCurrentCell(grid.ColOfCaption(QStringLiteral("商品名称")), 1);
        // The picker is modal, so this call returns after it has closed, and the cells can be
        // checked without waiting.
        QTest::keyClick(&grid, Qt::Key_Return);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("商品名称"), 1), QStringLiteral("扳手"));
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("型号规格"), 1), QStringLiteral("10寸"));
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("单位"), 1), QStringLiteral("把"));
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("备注"), 1), QStringLiteral("铬钒钢"));
    // After a pick the quantity is the next thing to enter, so the current cell has to be in that
    // column.
    EXPECT_EQ(grid.Col(), sl);

    // Typing in a goods cell asks for the hint; Enter takes its row.
    typeIntoCell(grid, QStringLiteral("商品名称"), 2, QStringLiteral("ld"));
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->SpSsTs->isVisible() && form->SpSsTs->Cds1.recordCount() == 1; }));
    // Both positions are in the form's coordinates; the hint has to lie lower than the top edge of
    // the grid.
    EXPECT_GT(form->SpSsTs->y(), grid.mapTo(form.get(), QPoint(0, 0)).y());
    // The key goes to the widget that has the focus, as a real key press would, and still has to
    // take the row of the hint. Row 2 stays current while the column moves on to the quantity.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(form->SpSsTs->isVisible());
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("商品名称"), 2), QStringLiteral("螺钉"));
    EXPECT_EQ(grid.GetCellValue(QStringLiteral("单位"), 2), QStringLiteral("个"));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), sl);

    // Enter in the empty handler box opens the employee list.
    {
        DialogScript script;
        script.then<TFrmYuanGonZiLiaoGuanLi>([](TFrmYuanGonZiLiaoGuanLi& picker) {
            ASSERT_TRUE(stocktest::waitUntil([&] { return locateId(picker, "E2"); }));
            picker.btn10->click();
        });
        script.failAfter();
        // The box is prefilled with the operator's name, so it is cleared first; the case is about
        // Enter in an empty box.
        form->EdtJinSouRen->clear();
        form->EdtJinSouRen->setFocus();
        QTest::keyClick(form->EdtJinSouRen, Qt::Key_Return);
        EXPECT_TRUE(script.finished());
    }
    // A pick has to set both the visible name and the id that goes with it.
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("李四"));
    EXPECT_EQ(form->EdtJinSouRenID->text(), QStringLiteral("E2"));
}

TEST_F(CangKuDanJuTest, TextStillInACellEditorCountsWhenSaving)
{
    auto form = openForm(OutClass, DanJuXianShi::Add);
    ASSERT_TRUE(form && form->isVisible());
    form->chkAfterSaveAdd->setChecked(false);
    // The model is left empty in the cell and is then typed into an editor that is still open when
    // the save is pressed. No change of cell comes in between, so the save itself has to take over
    // the text for the line to be stored as G2.
    fillLines(*form->StrGrd1, QStringLiteral("数量"), {{"螺钉", "", "个", "5"}});
    typeIntoCell(*form->StrGrd1, QStringLiteral("型号规格"), 1, QStringLiteral("M6"));  // the editor with the ellipsis
    press(*form, form->btn1);
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("保存成功！")});
    EXPECT_EQ(rows(QStringLiteral("select spid, sl from spckdcb")), (std::vector<Row>{{Text("G2"), Money("5")}}));
}

// What is checked is that each form can be rendered and its picture written; the pictures
// themselves are for a person to look at.
TEST_F(CangKuDanJuTest, TheFormsLookFinished)
{
    // mkpath also succeeds when the directory exists, so repeated runs replace the pictures of the
    // same names.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    for (const QString* className : {&OutClass, &InClass, &CountClass}) {
        auto form = openForm(*className, DanJuXianShi::Add);
        ASSERT_TRUE(form && form->isVisible());
        form->EdtShuoMin->setText(QStringLiteral("月末盘点"));
        // Cells are addressed by caption, and the count form names its quantity column differently
        // from the other two.
        fillLines(*form->StrGrd1, form->IsPanDian() ? QStringLiteral("损溢数量") : QStringLiteral("数量"),
                  {{"扳手", "10寸", "把", "3.00"}, {"螺钉", "M6", "个", "-2.00"}});
        EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/") + *className + QStringLiteral(".png")));
    }
}

}  // namespace
