// The template account-set database: reset list, constraint texts, cascades, defaults, and the
// views and procedures the client reads.

#include "common/ResetSql.h"
#include "server/core/tests/AccountSetFixture.h"

#include <algorithm>

namespace {

using namespace coretest;

// Upper-cases a failure text so that fragments are found whatever letter case the message or a
// constraint name has. An empty text stays empty, which the callers read as success of the
// statement.
QString upper(const std::string& text) { return QString::fromUtf8(text.c_str()).toUpper(); }

// Runs the reset list in its given order. The order counts, because the schema refuses to delete
// goods, partners or handlers that a document still names.
void runResetList(fb::Database& db)
{
    for (const QString& sql : ClearAllDataSql()) {
        SCOPED_TRACE(sql.toStdString());
        db.execute(sql);  // each statement committed by itself, as a new account set gets it
    }
}

// Tables that must be empty after a reset. BHGZ and YGZL are left out because they keep starting
// rows, which the test checks by their content.
const QStringList kDataTables = {
    "SKDZB", "SKDCB", "FKDZB", "FKDCB", "CGDZB", "CGDCB", "CKPDDZB", "CKPDDCB", "SPCKDZB", "SPCKDCB",
    "SPCZDZB", "SPCZDCB", "SPRKDZB", "SPRKDCB", "XSDZB", "XSDCB", "SPCRKJL", "WLDWFL", "WLDWZL",
    "SPFL", "SPZL", "YGFL", "XTSZ",
};

TEST(TemplateSchema, ResetListLeavesOnlyTheStartingRows)
{
    // The copy in use holds chains of references, such as the payment line of F1 to purchase C1,
    // whose own line names goods G3. It also holds operator E2, whom a plain delete cannot remove.
    // The reset must get through these and end in the same state as on a fresh copy.
    const struct {
        const char* name;
        QStringList rows;
    } cases[] = {
        {"fresh copy", {}},
        {"copy in use", kSampleRows + QStringList{
             "insert into fkdzb (lsh, djbh, wldwid, jsrid, sfje, dzje) values ('F1', 'FKD-1', 'P2', 'E1', 5, 5)",
             "insert into cgdzb (lsh, djbh, djlx, wldwid, jsrid, djje) values ('C1', 'CGD-1', 1, 'P2', 'E1', 5)",
             "insert into cgdcb (lsh, xh, spid, dj, sl, je) values ('C1', 1, 'G3', 5, 1, 5)",
             "insert into fkdcb (lsh, xh, cgdlsh, fkje) values ('F1', 1, 'C1', 5)",
             "insert into spczdzb (lsh, djbh, jsrid) values ('Z1', 'CZD-1', 'E2')",
             "insert into spczdcb (lsh, xh, spid, lx, sl) values ('Z1', 1, 'G2', 2, 1)",
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountSet set;
        runAll(set.db, c.rows);
        runResetList(set.db);

        for (const QString& table : kDataTables)
            EXPECT_EQ(countOf(set.db, table), 0) << table.toStdString();
        // Sorting by view name puts cgdzbst first and zcdzbst last of the twelve rules. The digits
        // 4204 are the widths of year, month, day and serial: the first purchase of March 2024
        // would be CGD-2024030001, with no day in it.
        const std::vector<Row> rules = selectAll(set.db, "select stm, qz, bhw from bhgz order by stm");
        ASSERT_EQ(rules.size(), 12u);
        EXPECT_EQ(rules.front(), (Row{Text("cgdzbst"), Text("CGD-"), Text("4204")}));
        EXPECT_EQ(rules.back(), (Row{Text("zcdzbst"), Text("ZCD-"), Text("4204")}));
        const std::vector<Row> employees = selectAll(set.db, "select id, ygxm, kdl, qx from ygzl");
        // Stops the test before employees[0] is read from an empty result.
        ASSERT_EQ(employees.size(), 1u);
        EXPECT_EQ(employees[0][0], Text("1"));
        EXPECT_EQ(employees[0][1], Text("默认员工"));
        // The remaining employee has to be an operator, which also puts the row under the delete
        // protection checked among the violations below.
        EXPECT_EQ(employees[0][2], Int(1));
        // The value must be exactly 268 characters long and consist of the digit 1; a shorter or
        // longer fill fails.
        EXPECT_EQ(employees[0][3], FieldValue(QString(268, u'1')));
    }
}

// One statement that must fail, with the fragments its error text must and must not hold. The
// absent ones keep similar errors apart: an unknown partner has to mention wldw and not ygzl, an
// unknown handler the reverse.
struct Violation {
    const char* name;
    QStringList setup;  // run after the sample rows
    const char* sql;
    QStringList present;  // case ignored, as the client compares
    QStringList absent;
};

TEST(TemplateSchema, ViolationsCarryTheTextsTheClientRecognises)
{
    // Some cases show more than their names say. XSD-1 belongs to a sales-out document while the
    // colliding insert is a return of kind 5, so a number is unique across the kinds of one table.
    // Two top-level categories collide although their parent is null. The last case runs the reset
    // list first, so the row it tries to delete is the employee with id 1 that the reset leaves.
    const Violation cases[] = {
        {"document number twice in a header table", {},
         "insert into xsdzb (lsh, djbh, djlx, djje) values ('L9', 'XSD-1', 5, 1)", {"PRIMARY or UNIQUE KEY"}, {}},
        {"document number twice among stock-outs",
         {"insert into spckdzb (lsh, djbh) values ('K1', 'CKD-1')"},
         "insert into spckdzb (lsh, djbh) values ('K2', 'CKD-1')", {"PRIMARY or UNIQUE KEY"}, {}},
        {"prefix used by another rule", {},
         "insert into bhgz (stm, qz, bhw) values ('cgdzbst', 'XS', '4204')", {"UNQ1_BHGZ"}, {}},
        {"goods name and model twice", {},
         "insert into spzl (id, spmc, xhgg) values ('G9', '扳手', '10寸')", {"PRIMARY or UNIQUE KEY"}, {}},
        {"partner name twice", {}, "insert into wldwzl (id, dwmc) values ('P9', '甲公司')",
         {"PRIMARY or UNIQUE KEY"}, {}},
        {"employee name twice", {}, "insert into ygzl (id, ygxm) values ('E9', '张三')",
         {"PRIMARY or UNIQUE KEY"}, {}},
        {"record key twice", {}, "insert into spzl (id, spmc, xhgg) values ('G1', '新品', '')",
         {"PRIMARY or UNIQUE KEY"}, {}},
        {"top-level category name twice", {},
         "insert into spfl (lbbh, lbmc, flbh, cc) values ('SF9', '五金', null, 1)", {"UNIQUE KEY"}, {}},
        {"category name twice under one parent", {},
         "insert into spfl (lbbh, lbmc, flbh, cc) values ('SF9', '螺丝', 'SF1', 2)", {"UNIQUE KEY"}, {}},
        {"record in a missing category", {},
         "insert into wldwzl (id, dwmc, lbbh) values ('P9', '丙公司', 'nope')", {"FOREIGN KEY"}, {}},
        {"document with an unknown partner", {},
         "insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid) values ('L9', 'XSD-9', 4, 'nope', 'E1')",
         {"FOREIGN KEY", "wldw"}, {"ygzl"}},
        {"document with an unknown carrier", {},
         "insert into cgdzb (lsh, djbh, djlx, wldwid, cydwid) values ('C9', 'CGD-9', 1, 'P1', 'nope')",
         {"FOREIGN KEY", "wldw"}, {"ygzl"}},
        {"receipt with an unknown partner", {},
         "insert into skdzb (lsh, djbh, wldwid, jsrid) values ('R9', 'SKD-9', 'nope', 'E1')",
         {"FOREIGN KEY", "wldw"}, {"ygzl"}},
        {"document with an unknown handler", {},
         "insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid) values ('L9', 'XSD-9', 4, 'P1', 'nope')",
         {"FOREIGN KEY", "ygzl"}, {"wldw"}},
        {"stock count entered by an unknown operator", {},
         "insert into ckpddzb (lsh, djbh, jsrid, lryid) values ('D9', 'PDD-9', 'E1', 'nope')",
         {"FOREIGN KEY", "ygzl"}, {"wldw"}},
        {"line with unknown goods", {},
         "insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('L1', 2, 'nope', 1, 1, 1)", {"FOREIGN KEY"}, {}},
        {"deleting goods on a document line", {}, "delete from spzl where id = 'G1'", {"FOREIGN"}, {}},
        {"deleting a partner of a document", {}, "delete from wldwzl where id = 'P1'", {"FOREIGN"}, {}},
        {"deleting a handler of a document", {}, "delete from ygzl where id = 'E1'", {"FOREIGN"}, {}},
        {"deleting an operator", {}, "delete from ygzl where id = 'E2'", {"CtrlMemberCanNotDelete"}, {}},
        {"deleting the default operator of a reset set", ClearAllDataSql(), "delete from ygzl where id = '1'",
         {"CtrlMemberCanNotDelete"}, {}},
    };
    for (const Violation& c : cases) {
        SCOPED_TRACE(c.name);
        // The setups differ, and the one that resets the database wipes the sample rows, so the
        // cases cannot share a set.
        AccountSet set;
        runAll(set.db, kSampleRows);
        runAll(set.db, c.setup);
        const QString text = upper(failureOf(set.db, QString::fromUtf8(c.sql)));
        // Has to stop here when the statement went through: an empty text would pass the checks
        // for absent fragments without proving anything.
        ASSERT_FALSE(text.isEmpty()) << "the statement succeeded";
        for (const QString& fragment : c.present)
            EXPECT_TRUE(text.contains(fragment.toUpper())) << fragment.toStdString() << " missing in " << text.toStdString();
        for (const QString& fragment : c.absent)
            EXPECT_FALSE(text.contains(fragment.toUpper())) << fragment.toStdString() << " found in " << text.toStdString();
    }
}

// The same delete is refused while kdl is 1 and passes once kdl is 0, so the protection depends on
// the current value and not on the employee having been an operator before.
TEST(TemplateSchema, AnEmployeeNoLongerOperatorCanBeDeleted)
{
    AccountSet set;
    runAll(set.db, kSampleRows);
    set.db.execute("insert into ygzl (id, ygxm, kdl) values ('E3', '王五', 1)");
    // failureOf gives the error text, or an empty string when the statement succeeded. Not equal
    // to empty therefore means the delete was refused.
    EXPECT_NE(failureOf(set.db, "delete from ygzl where id = 'E3'"), "");
    set.db.execute(QStringLiteral("Update ygzl set kdl = 0 where ygxm = '王五'"));
    EXPECT_EQ(failureOf(set.db, "delete from ygzl where id = 'E3'"), "");
    // A delete that matched no row would also report no error, so the count confirms that the
    // employee is really gone.
    EXPECT_EQ(countOf(set.db, "ygzl", "id = 'E3'"), 0);
}

TEST(TemplateSchema, DeletingAHeaderDeletesItsLines)
{
    // One header and one line for each of the eight table pairs. Both carry the key H1, so a
    // single delete pattern and a single count serve the eight pairs.
    const struct {
        const char* header;
        const char* line;
        const char* headerTable;
        const char* lineTable;
    } cases[] = {
        {"insert into xsdzb (lsh, djbh, djlx) values ('H1', 'N1', 5)",
         "insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('H1', 1, 'G1', 1, 1, 1)", "xsdzb", "xsdcb"},
        {"insert into cgdzb (lsh, djbh, djlx) values ('H1', 'N1', 1)",
         "insert into cgdcb (lsh, xh, spid, dj, sl, je) values ('H1', 1, 'G1', 1, 1, 1)", "cgdzb", "cgdcb"},
        {"insert into skdzb (lsh, djbh) values ('H1', 'N1')",
         "insert into skdcb (lsh, xh, xsdlsh, skje) values ('H1', 1, 'L1', 1)", "skdzb", "skdcb"},
        {"insert into fkdzb (lsh, djbh) values ('H1', 'N1')",
         "insert into fkdcb (lsh, xh, cgdlsh, fkje) values ('H1', 1, 'C1', 1)", "fkdzb", "fkdcb"},
        {"insert into spckdzb (lsh, djbh) values ('H1', 'N1')",
         "insert into spckdcb (lsh, xh, spid, sl) values ('H1', 1, 'G1', 1)", "spckdzb", "spckdcb"},
        {"insert into sprkdzb (lsh, djbh) values ('H1', 'N1')",
         "insert into sprkdcb (lsh, xh, spid, sl) values ('H1', 1, 'G1', 1)", "sprkdzb", "sprkdcb"},
        {"insert into ckpddzb (lsh, djbh) values ('H1', 'N1')",
         "insert into ckpddcb (lsh, xh, spid, sysl) values ('H1', 1, 'G1', -1)", "ckpddzb", "ckpddcb"},
        {"insert into spczdzb (lsh, djbh) values ('H1', 'N1')",
         "insert into spczdcb (lsh, xh, spid, lx, sl) values ('H1', 1, 'G1', 1, 1)", "spczdzb", "spczdcb"},
    };
    // The cases can share a set because each one deletes its H1 again. The sample rows supply
    // goods G1 and sale L1, which the lines refer to.
    AccountSet set;
    runAll(set.db, kSampleRows);
    // The payment line names purchase C1, and its foreign key would refuse the insert without this
    // header.
    set.db.execute("insert into cgdzb (lsh, djbh, djlx) values ('C1', 'CGD-1', 1)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headerTable);
        runAll(set.db, {c.header, c.line});
        set.db.execute(QStringLiteral("delete from %1 where lsh = 'H1'").arg(c.headerTable));
        // The delete statement names the header table alone, so the line can disappear only
        // through the cascade.
        EXPECT_EQ(countOf(set.db, c.lineTable, "lsh = 'H1'"), 0);
    }
    // Lines of other documents stay.
    EXPECT_EQ(countOf(set.db, "xsdcb", "lsh = 'L1'"), 1);
}

// Lines of one document may share a number when lx differs: 1 is goods going in, 2 is goods coming
// out. The last insert repeats Z1, number 1 and lx 1 with other goods and must fail, so different
// goods do not make a line distinct.
TEST(TemplateSchema, AssemblyLinesNumberEachDirectionFromOne)
{
    AccountSet set;
    runAll(set.db, kSampleRows);
    runAll(set.db, {
        "insert into spczdzb (lsh, djbh) values ('Z1', 'CZD-1')",
        "insert into spczdcb (lsh, xh, spid, lx, sl) values ('Z1', 1, 'G1', 2, 1)",
        "insert into spczdcb (lsh, xh, spid, lx, sl) values ('Z1', 1, 'G2', 1, 4)",
    });
    EXPECT_NE(failureOf(set.db, "insert into spczdcb (lsh, xh, spid, lx, sl) values ('Z1', 1, 'G3', 1, 1)"), "");
}

// A category delete with its expected outcome. The gone and kept strings bring their own where
// clause, and countOf gets them whole in place of a table name.
struct CategoryDelete {
    const char* name;
    QStringList setup;
    const char* sql;
    const char* error;  // empty when the delete succeeds
    QStringList gone;   // "table where ..." conditions that must match no row afterwards
    QStringList kept;   // ... and those that must still match a row
};

TEST(TemplateSchema, DeletingACategoryTakesItsSubtreeAndRecordsOrNothing)
{
    // Categories point to their parent through flbh, which is null at the top. Deleting SF3 must
    // reach SF5 two levels below and the goods on both lower levels. The refused cases check that
    // nothing is half done: G1 is on a document line, so G2 in the subcategory must survive too,
    // and operator E3 also saves the plain employee E4.
    const CategoryDelete cases[] = {
        {"goods tree unused by documents",
         {"insert into spfl (lbbh, lbmc, flbh, cc) values ('SF3', '工具', null, 1)",
          "insert into spfl (lbbh, lbmc, flbh, cc) values ('SF4', '电动', 'SF3', 2)",
          "insert into spfl (lbbh, lbmc, flbh, cc) values ('SF5', '手动', 'SF4', 3)",
          "insert into spzl (id, spmc, lbbh) values ('G4', '电钻', 'SF4')",
          "insert into spzl (id, spmc, lbbh) values ('G5', '锤子', 'SF5')"},
         "delete from spfl where lbbh = 'SF3'", "",
         {"spfl where lbbh in ('SF3', 'SF4', 'SF5')", "spzl where id in ('G4', 'G5')"},
         {"spfl where lbbh = 'SF1'", "spzl where id = 'G1'"}},
        {"goods tree with goods on a document line", {}, "delete from spfl where lbbh = 'SF1'", "FOREIGN",
         {},
         {"spfl where lbbh = 'SF1'", "spfl where lbbh = 'SF2'", "spzl where id = 'G1'", "spzl where id = 'G2'"}},
        {"partner category unused by documents",
         {"insert into wldwfl (lbbh, lbmc, flbh, cc) values ('WF2', '供应商', null, 1)",
          "insert into wldwfl (lbbh, lbmc, flbh, cc) values ('WF3', '本地', 'WF2', 2)",
          "insert into wldwzl (id, dwmc, lbbh) values ('P3', '丙公司', 'WF3')"},
         "delete from wldwfl where lbbh = 'WF2'", "", {"wldwfl where lbbh = 'WF3'", "wldwzl where id = 'P3'"},
         {"wldwzl where id = 'P1'"}},
        {"employee category holding an operator",
         {"insert into ygfl (lbbh, lbmc, flbh, cc) values ('YF2', '柜台', 'YF1', 2)",
          "insert into ygzl (id, ygxm, lbbh, kdl) values ('E3', '王五', 'YF2', 1)",
          "insert into ygzl (id, ygxm, lbbh) values ('E4', '赵六', 'YF2')"},
         "delete from ygfl where lbbh = 'YF2'", "CtrlMemberCanNotDelete", {},
         {"ygfl where lbbh = 'YF2'", "ygzl where id = 'E3'", "ygzl where id = 'E4'"}},
        {"employee category of plain employees",
         {"insert into ygfl (lbbh, lbmc, flbh, cc) values ('YF2', '柜台', 'YF1', 2)",
          "insert into ygzl (id, ygxm, lbbh) values ('E4', '赵六', 'YF2')"},
         "delete from ygfl where lbbh = 'YF2'", "", {"ygzl where id = 'E4'"}, {"ygzl where id = 'E1'"}},
    };
    for (const CategoryDelete& c : cases) {
        SCOPED_TRACE(c.name);
        AccountSet set;
        runAll(set.db, kSampleRows);
        runAll(set.db, c.setup);
        const QString text = upper(failureOf(set.db, QString::fromUtf8(c.sql)));
        // An empty error marks a delete that must succeed. Comparing the text itself, not just a
        // flag, puts an unexpected message into the test output.
        if (*c.error == 0)
            EXPECT_EQ(text, "");
        else
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.error).toUpper())) << text.toStdString();
        for (const QString& where : c.gone)
            EXPECT_EQ(countOf(set.db, where), 0) << where.toStdString();
        // For a refused delete these are the rows a partly done cascade would have lost; for a
        // successful one they are neighbours outside the deleted subtree.
        for (const QString& where : c.kept)
            EXPECT_GT(countOf(set.db, where), 0) << where.toStdString();
    }
}

TEST(TemplateSchema, BalanceAndApprovalColumnsStartAtZero)
{
    // The inserts leave out the very columns that are then selected, so the values come from the
    // schema. Flags and balances must start at 0, while approver and approval time stay null. In
    // the first case yjje is missing from the insert although djje is given as 10.
    const struct {
        const char* insert;
        const char* select;
        Row expected;
    } cases[] = {
        {"insert into xsdzb (LSH,DJBH,DDH,WLDWID,dflxr,dfdh,dfdz,JSRID,CYDWID,CYR,CYDH,YDHM,DJJE,YWRQ,LRSJ,"
         "LRYID,BZ,djlx,wldwxx,wlxx,YX) values ('N1','XSD-9','','P1','','','','E1',null,'','','',10,"
         "'2024-1-2',current_timestamp,'E2','',4,0,0,1)",
         "select ysh, yjje, shrid, shsj from xsdzb where lsh = 'N1'", {Int(0), Money("0"), Null, Null}},
        {"insert into skdzb (LSH,DJBH,WLDWID,JSRID,SSJE,DZJE,YWRQ,LRSJ,LRYID,BZ,YX) values "
         "('N1','SKD-9','P1','E1',5,5,'2024-1-2',current_timestamp,'E2','',1)",
         "select ysh, shrid, shsj from skdzb where lsh = 'N1'", {Int(0), Null, Null}},
        {"insert into spckdzb (LSH,DJBH,JSRID,cksm,YWRQ,LRSJ,LRYID,BZ,YX) values "
         "('N1','CKD-9','E1','','2024-1-2',current_timestamp,'E2','',1)",
         "select ysh, shrid, shsj from spckdzb where lsh = 'N1'", {Int(0), Null, Null}},
        {"insert into spzl(id, spmc, xhgg, dw) values ('N1', '新品', '', '个')",
         "select kcs, qcs from spzl where id = 'N1'", {Money("0"), Money("0")}},
        {"insert into wldwzl(id, dwmc, lxr, lxdh, lxdz, iskh, isgys, iswlgs) values ('N1', '新户', '', '', '', 1, 0, 0)",
         "select ysye, yfye, qcys, qcyf from wldwzl where id = 'N1'", {Money("0"), Money("0"), Money("0"), Money("0")}},
        {"insert into ygzl(id, ygxm) values ('N1', '新人')", "select kdl, mm from ygzl where id = 'N1'",
         {Int(0), Text("")}},
    };
    // One set is enough because the six inserts go to six different tables, where the key N1 is
    // free each time.
    AccountSet set;
    runAll(set.db, kSampleRows);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.insert);
        set.db.execute(QString::fromUtf8(c.insert));
        const std::vector<Row> rows = selectAll(set.db, QString::fromUtf8(c.select));
        // Keeps rows[0] from being read when the select found nothing.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], c.expected);
    }
    // The first posting adds to a number, not to NULL.
    set.db.execute("update spzl set kcs = kcs + 3 where id = 'N1'");
    EXPECT_EQ(selectOne(set.db, "select kcs from spzl where id = 'N1'"), Money("3"));
}

// Every view and procedure with its columns in order: the version script's six views as given,
// the template's with every column the forms, pickers and reports select.
TEST(TemplateSchema, EveryViewAndProcedureGivesItsColumnsInOrder)
{
    // Shared by the four trade header views. The names are separated by exactly one space because
    // the text is split at spaces; a doubled or trailing one would add an empty name and fail the
    // comparison.
    const QString trade = "LSH DJBH DDH WLDWID JSRID CYDWID CYR CYDH YDHM DJJE YJJE YJQ YWRQ LRSJ LRYID BZ "
                          "YX SHRID YSH SHSJ DFDZ DFDH DFLXR DJLX WLXX WLDWXX WLDW WLDWLBBH JSR JSRLBBH CYDW "
                          "LRY SHR";
    // The marker stands for the one column that differs: SSJE in receipts and SFJE in payments.
    const QString settlementHeader = "LSH DJBH WLDWID JSRID %1 DZJE JMJE YWRQ LRSJ LRYID BZ YX SHRID YSH "
                                     "SHSJ WLDW WLDWLBBH JSR JSRLBBH LRY SHR";
    // The marker takes CKSM, RKSM or PDSM, depending on the view. The assembly header has no such
    // column, so its list is written out in full below.
    const QString stockHeader = "LSH DJBH JSRID YWRQ LRSJ LRYID BZ %1 YX SHRID YSH SHSJ JSR LRY SHR";
    const QString openDocuments = "LSH DJBH DDH WLDWID JSRID DJJE YJJE YJYE YWRQ BZ DJLX DJLX2 YSH YJQ YX "
                                  "WLDW WLDWLBBH JSR JSRLBBH";
    const QString tradeLines = "LSH DJBH YWRQ DDH YSH YX DJLX DJLX2 XH SPID SPMC XHGG DW DJ SL JE BZ WLDW "
                               "WLDWLBBH JSR JSRLBBH";
    const QString goodsMoves = "YWRQ SPID BDS JE DJLX WLDW WLDWLBBH JSR JSRLBBH SPMC XHGG SPLBBH";
    // The markers are the key of the settled document, the settled amount and the document's
    // number. The three-argument arg fills them in one pass, so their order in the call is the
    // order here.
    const QString settlementLines = "LSH %1 %2 BZ XH %3 DJLX2 DJJE YJJE YJYE DJLX";
    // The relation is placed after "select * from" as it stands, so a procedure is written with
    // its arguments.
    const struct {
        const char* relation;
        QString columns;
    } cases[] = {
        {"XSDZBST", trade}, {"XSTHDZBST", trade}, {"CGDZBST", trade}, {"CGTHDZBST", trade},
        {"SRDZBST", "LSH DJBH WLDWID JSRID DJJE YJJE YJQ YWRQ LRSJ LRYID BZ YX SHRID YSH SHSJ DJLX WLDW "
                    "WLDWLBBH JSR JSRLBBH LRY SHR"},
        {"ZCDZBST", "LSH DJBH WLDWID JSRID DJJE YJJE YJQ YWRQ LRSJ LRYID BZ YX SHRID YSH SHSJ DJLX WLDW "
                    "JSR LRY SHR"},
        {"SKDZBST", settlementHeader.arg("SSJE")},
        {"FKDZBST", settlementHeader.arg("SFJE")},
        {"SPCKDZBST", stockHeader.arg("CKSM")},
        {"SPRKDZBST", stockHeader.arg("RKSM")},
        {"CKPDDZBST", stockHeader.arg("PDSM")},
        {"SPCZDZBST", "LSH DJBH JSRID YWRQ LRSJ LRYID BZ YX SHRID YSH SHSJ JSR LRY SHR"},
        {"XSDCBST", "LSH XH SPID SPMC XHGG DW DJ SL JE BZ"},
        {"CGDCBST", "LSH XH SPID SPMC XHGG DW DJ SL JE BZ"},
        {"SPCKDCBST", "LSH XH SPMC XHGG DW SL BZ"},
        {"SPRKDCBST", "LSH XH SPMC XHGG DW SL BZ"},
        {"CKPDDCBST", "LSH XH SPMC XHGG DW SYSL BZ"},
        {"SPCZDCBST", "LSH XH SPMC XHGG DW SL LX BZ FX"},
        {"SKDCBST", settlementLines.arg("XSDLSH", "SKJE", "XSDH")},
        {"FKDCBST", settlementLines.arg("CGDLSH", "FKJE", "CGDH")},
        {"YSDJZBST", openDocuments}, {"YFDJZBST", openDocuments},
        {"YSDJMXST", tradeLines}, {"YFDJMXST", tradeLines},
        {"SPCRKJLST", "SPID DJLSH DJBH YWRQ DJLX DJLX2 BDS SPMC XHGG DW"},
        {"SPXSQKST", goodsMoves}, {"SPCGQKST", goodsMoves},
        {"fun_spxq('1', '(所有)')", "ID SPMC XHGG DW JJ SJ BZ LBBH JM QCS KCS LBPATH"},
        {"fun_wldwxq('1', '(所有)')", "ID DWMC KHH ZH SH LXR LXDH CZ LXDZ DZYX BZ LBBH JM ISKH ISGYS ISWLGS "
                                    "QCYS QCYF YSYE YFYE LBPATH"},
        {"fun_ygxxxq('1', '(所有)')", "ID YGXM XB CSRQ RQRQ SFZH SJHM DZYJ BZ LBBH JM KDL MM QX LBPATH"},
    };
    AccountSet set;
    // The expected lists include views that come from the version scripts, so these must run
    // before the columns are read.
    runVersionScripts(set.db);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relation);
        // The comparison is by position, so a column that is moved, renamed or inserted fails just
        // like a missing one. The set holds no sample documents, as the column names do not depend
        // on rows.
        EXPECT_EQ(columnsOf(set.db, QStringLiteral("select * from ") + QString::fromUtf8(c.relation)),
                  c.columns.split(u' '));
    }
}

// Sample documents of every trade kind; amounts 100 for sales out, 40 for sales return, 30 for
// other income and so on, so each sum below reads which rows went in with which sign.
const QStringList kTradeDocuments = {
    "insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, yjje, ywrq, ysh) values ('S5', 'XTD-1', 5, 'P1', 'E1', 40, 10, '2024-3-3', 1)",
    "insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('S5', 1, 'G1', 20, 2, 40)",
    "insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, ysh) values ('S6', 'SRD-1', 6, null, 'E1', 30, '2024-3-4', 0)",
    "insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, ysh) values ('S7', 'XSD-2', 4, 'P2', 'E1', 8, '2024-3-5', 0)",
    "insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('S7', 1, 'G1', 20, 0.4, 8)",
    "update xsdzb set ysh = 1 where lsh = 'L1'",
    "insert into cgdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, ysh) values ('C1', 'CGD-1', 1, 'P2', 'E1', 60, '2024-3-1', 1)",
    "insert into cgdcb (lsh, xh, spid, dj, sl, je) values ('C1', 1, 'G2', 0.1, 600, 60)",
    "insert into cgdzb (lsh, djbh, djlx, wldwid, jsrid, djje, yjje, ywrq, ysh) values ('C2', 'CTD-1', 2, 'P2', 'E1', 6, 6, '2024-3-2', 1)",
    "insert into cgdcb (lsh, xh, spid, dj, sl, je) values ('C2', 1, 'G2', 0.1, 60, 6)",
    "insert into cgdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, ysh) values ('C3', 'ZCD-1', 3, 'P2', 'E1', 7, '2024-3-2', 1)",
};

TEST(TemplateViews, ReceivableAndPayableDocumentsCarryReturnsNegative)
{
    AccountSet set;
    runAll(set.db, kSampleRows + kTradeDocuments);
    // Returns are stored positive and turned negative by these views: S5 holds 40 with 10 settled
    // and reads -40, -10 and -30 open. C2 holds 6 with 6 settled, so 0 is open and yjq is 1. In
    // the line views quantity and amount take the sign and the price does not: 20 times -2 is -40.
    // S6 has no partner and must still appear, with wldw null.
    const struct {
        const char* sql;
        std::vector<Row> rows;
    } cases[] = {
        {"select lsh, djlx, djlx2, djje, yjje, yjye, yjq, wldw, jsr from YSDJZBST order by lsh",
         {{Text("L1"), Int(4), Text("销售出库单"), Money("100"), Money("0"), Money("100"), Int(0), Text("甲公司"), Text("张三")},
          {Text("S5"), Int(5), Text("销售退货入库单"), Money("-40"), Money("-10"), Money("-30"), Int(0), Text("甲公司"), Text("张三")},
          {Text("S6"), Int(6), Text("收入单"), Money("30"), Money("0"), Money("30"), Int(0), Null, Text("张三")},
          {Text("S7"), Int(4), Text("销售出库单"), Money("8"), Money("0"), Money("8"), Int(0), Text("乙公司"), Text("张三")}}},
        {"select lsh, djlx, djlx2, djje, yjje, yjye, yjq from YFDJZBST order by lsh",
         {{Text("C1"), Int(1), Text("采购入库单"), Money("60"), Money("0"), Money("60"), Int(0)},
          {Text("C2"), Int(2), Text("采购退货出库单"), Money("-6"), Money("-6"), Money("0"), Int(1)},
          {Text("C3"), Int(3), Text("支出单"), Money("7"), Money("0"), Money("7"), Int(0)}}},
        {"select lsh, djlx2, dj, sl, je, wldwlbbh, jsrlbbh from YSDJMXST where lsh in ('L1', 'S5') order by lsh",
         {{Text("L1"), Text("销售出库单"), Money("20"), Money("5"), Money("100"), Text("WF1"), Text("YF1")},
          {Text("S5"), Text("销售退货入库单"), Money("20"), Money("-2"), Money("-40"), Text("WF1"), Text("YF1")}}},
        {"select lsh, dj, sl, je from YFDJMXST order by lsh",
         {{Text("C1"), Money("0.1"), Money("600"), Money("60")}, {Text("C2"), Money("0.1"), Money("-60"), Money("-6")}}},
        // The document list view shows the stored, unsigned amounts; WLDW is NULL without partner.
        {"select lsh, djje, yjq, wldw from SRDZBST", {{Text("S6"), Money("30"), Int(0), Null}}},
        {"select lsh, djje, yjje, yjq from CGTHDZBST", {{Text("C2"), Money("6"), Money("6"), Int(1)}}},
    };
    // The scripts run on a set that already holds documents, so the results must also be right for
    // rows written before them.
    runVersionScripts(set.db);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // Whole row lists are compared, so an extra row or another order fails too. This is why
        // the queries that give several rows are sorted.
        EXPECT_EQ(selectAll(set.db, QString::fromUtf8(c.sql)), c.rows);
    }
}

TEST(TemplateViews, GoodsViewsHoldApprovedLinesAndTheLogItsSignedChange)
{
    AccountSet set;
    runAll(set.db, kSampleRows + kTradeDocuments);
    // S8 is approved but has yx 0, while S7 from the trade documents lacks approval. Between them
    // they show that either flag alone keeps a line out.
    set.db.execute("insert into xsdzb (lsh, djbh, djlx, djje, ysh, yx) values ('S8', 'XSD-3', 4, 20, 1, 0)");
    set.db.execute("insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('S8', 1, 'G1', 20, 1, 20)");
    // No approval runs in this test, so the log rows are written by hand. This one mirrors return
    // S5: two pieces come back into stock, hence a change of +2.
    set.db.execute("insert into spcrkjl (spid, djlsh, djbh, ywrq, djlx, bds, dj, je, jsrid) "
                   "values ('G1', 'S5', 'XTD-1', '2024-3-3', 5, 2, 20, 40, 'E1')");
    // A stock count has a quantity change without price or amount; -3 means three pieces fewer.
    set.db.execute("insert into spcrkjl (spid, djlsh, djbh, ywrq, djlx, bds, jsrid) "
                   "values ('G2', 'K1', 'PDD-1', '2024-3-3', 9, -3, 'E1')");
    // The sign depends on the view's side. SPXSQKST counts sales: 5 sold less 2 returned is 3, and
    // 100 less 40 is 60. The log counts stock, so the same sale is -5 and the return +2. On the
    // purchase side 600 less 60 gives 540 and 60 less 6 gives 54.
    const struct {
        const char* sql;
        std::vector<Row> rows;
    } cases[] = {
        // Approved and valid lines only: L1 (5 out) and S5 (2 back); S7 is unapproved, S8 invalid.
        {"select sum(bds), sum(je), count(*) from SPXSQKST", {{Money("3"), Money("60"), Int(2)}}},
        {"select djlx, bds, je, wldw, wldwlbbh, jsr, jsrlbbh, spmc, xhgg, splbbh from SPXSQKST where djlx = 5",
         {{Int(5), Money("-2"), Money("-40"), Text("甲公司"), Text("WF1"), Text("张三"), Text("YF1"), Text("扳手"),
           Text("10寸"), Text("SF1")}}},
        {"select sum(bds), sum(je) from SPCGQKST", {{Money("540"), Money("54")}}},
        {"select djlx, djlx2, bds, spmc from SPCRKJLST order by djlx",
         {{Int(4), Text("销售出库单"), Money("-5"), Text("扳手")},
          {Int(5), Text("销售退货入库单"), Money("2"), Text("扳手")},
          {Int(9), Text("仓库盘点单"), Money("-3"), Text("螺钉")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(selectAll(set.db, QString::fromUtf8(c.sql)), c.rows);
    }
}

TEST(TemplateViews, SettlementAndAssemblyViewsDeriveTheirTexts)
{
    AccountSet set;
    runAll(set.db, kSampleRows + kTradeDocuments);
    // Receipt R1 gets a second line that pays back 30 on return S5. Z1 gets one line for each
    // direction, both numbered 1.
    runAll(set.db, {
        "insert into skdcb (lsh, xh, xsdlsh, skje, bz) values ('R1', 2, 'S5', -30, '')",
        "insert into spczdzb (lsh, djbh, jsrid) values ('Z1', 'CZD-1', 'E1')",
        "insert into spczdcb (lsh, xh, spid, lx, sl) values ('Z1', 1, 'G1', 2, 1)",
        "insert into spczdcb (lsh, xh, spid, lx, sl) values ('Z1', 1, 'G2', 1, 10)",
    });
    // jmje is the settled total less the money received: 100 - 90 = 10. S5 still shows -10 settled
    // although R1 now names it with -30, because the view reads the document's own yjje, which an
    // inserted line does not change. Z1 was saved without lryid and shrid and must still give its
    // row, with nulls for both names.
    const struct {
        const char* sql;
        std::vector<Row> rows;
    } cases[] = {
        {"select ssje, dzje, jmje, wldw, wldwlbbh, jsr, lry from SKDZBST",
         {{Money("90"), Money("100"), Money("10"), Text("甲公司"), Text("WF1"), Text("张三"), Text("李四")}}},
        {"select xh, xsdh, djlx2, djje, yjje, yjye, djlx from SKDCBST order by xh",
         {{Int(1), Text("XSD-1"), Text("销售出库单"), Money("100"), Money("0"), Money("100"), Int(4)},
          {Int(2), Text("XTD-1"), Text("销售退货入库单"), Money("-40"), Money("-10"), Money("-30"), Int(5)}}},
        {"select lx, spmc, fx from SPCZDCBST order by lx",
         {{Int(1), Text("螺钉"), Text("入库")}, {Int(2), Text("扳手"), Text("出库")}}},
        {"select jsr, lry, shr from SPCZDZBST", {{Text("张三"), Null, Null}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(selectAll(set.db, QString::fromUtf8(c.sql)), c.rows);
    }
}

TEST(TemplateProcedures, RecordDetailsCarryTheCategoryPath)
{
    AccountSet set;
    runAll(set.db, kSampleRows);
    // The second argument is the text the path starts with; the category names follow from the top
    // down, joined by a backslash. G2 lies two levels deep and gets both names, while G3 gets the
    // start text alone. An unknown id gives no row at all, not a row of nulls.
    const struct {
        const char* sql;
        std::vector<Row> rows;
    } cases[] = {
        {"select spmc, lbbh, lbpath from fun_spxq('G2', '(所有)')", {{Text("螺钉"), Text("SF2"), Text("(所有)\\五金\\螺丝")}}},
        {"select spmc, lbpath from fun_spxq('G3', '(所有)')", {{Text("胶带"), Text("(所有)")}}},
        {"select dwmc, lbpath from fun_wldwxq('P1', '(所有)')", {{Text("甲公司"), Text("(所有)\\客户")}}},
        {"select ygxm, kdl, lbpath from fun_ygxxxq('E2', '(所有)')", {{Text("李四"), Int(1), Text("(所有)")}}},
        {"select * from fun_spxq('nope', '(所有)')", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(selectAll(set.db, QString::fromUtf8(c.sql)), c.rows);
    }
}

// The client's login additions send columns and the procedure that uses them as one write, which
// the server runs in one transaction. Firebird 3 accepts that; the procedures read the view columns
// of the schema.
TEST(LoginAdditions, NewColumnsAndTheProceduresUsingThemGoInOneTransaction)
{
    AccountSet set;
    runAll(set.db, kSampleRows + kTradeDocuments);
    runVersionScripts(set.db);
    // The order inside the script counts: the three columns come before the procedure whose body
    // updates them. YYLLBB first sets cgpjj to jj, then replaces it with purchase amount divided
    // by quantity where there were purchases. The value non2e as partner or handler switches that
    // filter off, and the cost and return sums do not use these filters at all.
    set.db.executeScript({
        "ALTER TABLE SPZL ADD cgsl Decimal(18,4)",
        "ALTER TABLE SPZL ADD cgje Decimal(18,4)",
        "ALTER TABLE SPZL ADD cgpjj Decimal(18,4)",
        "CREATE OR ALTER PROCEDURE YYLLBB (I_QR Date, I_ZR Date, I_WLDW WANG_LAI_DAN_WEI_MIN, "
        "I_JSR REN_YUAN_XIN_MIN) RETURNS (SZLX Varchar(10), SZJE Decimal(18,4)) AS "
        "BEGIN "
        "  update spzl set cgpjj = jj, "
        "    cgsl = (select sum(sl) from YFDJMXST where spid = spzl.ID and djlx = 1 and ysh = 1 and sl > 0 and ywrq <= :I_ZR), "
        "    cgje = (select sum(je) from YFDJMXST where spid = spzl.ID and djlx = 1 and ysh = 1 and sl > 0 and ywrq <= :I_ZR); "
        "  update spzl set cgpjj = cgje / cgsl where cgsl is not null and cgsl <> 0; "
        "  SZLX = '销售收入'; "
        "  select coalesce(sum(m.je), 0) from YSDJMXST m where m.djlx = 4 and m.ysh = 1 "
        "    and m.ywrq between :I_QR and :I_ZR and (:I_WLDW = 'non2e' or m.wldw = :I_WLDW) "
        "    and (:I_JSR = 'non2e' or m.jsr = :I_JSR) into :SZJE; "
        "  SUSPEND; "
        "  SZLX = '  销售成本'; "
        "  select coalesce(sum(m.sl * g.cgpjj), 0) from YSDJMXST m join spzl g on g.id = m.spid "
        "    where m.djlx = 4 and m.ysh = 1 and m.ywrq between :I_QR and :I_ZR into :SZJE; "
        "  SUSPEND; "
        "  SZLX = '销售退货'; "
        "  select coalesce(sum(-je), 0) from YSDJMXST where djlx = 5 and ysh = 1 and ywrq between :I_QR and :I_ZR into :SZJE; "
        "  SUSPEND; "
        "  SZLX = '其他收入'; "
        "  select coalesce(sum(djje), 0) from SRDZBST where ysh = 1 and ywrq between :I_QR and :I_ZR "
        "    and (:I_WLDW = 'non2e' or wldw = :I_WLDW) and (:I_JSR = 'non2e' or jsr = :I_JSR) into :SZJE; "
        "  SUSPEND; "
        "  SZLX = '其他支出'; "
        "  select coalesce(sum(djje), 0) from ZCDZBST where ysh = 1 and ywrq between :I_QR and :I_ZR "
        "    and (:I_WLDW = 'non2e' or wldw = :I_WLDW) and (:I_JSR = 'non2e' or jsr = :I_JSR) into :SZJE; "
        "  SUSPEND; "
        "END",
    });
    // The opening sum counts log rows whose aabb is null. Rows written before the column was added
    // have null there, so they count. Closing stock is opening plus incoming less outgoing.
    set.db.executeScript({
        "ALTER TABLE SPCRKJL ADD aabb Char(1);",
        "CREATE PROCEDURE SPJCBB (QR Date, ZR Date) RETURNS (SPID ID_HAO, SPMC SANG_PIN_MIN_CEN, "
        "XHGG SANG_PIN_XIN_HAO, DW JI_LIANG_DAN_WEI, QCS Decimal(18,4), RKS Decimal(18,4), "
        "CKS Decimal(18,4), JCS Decimal(18,4)) AS "
        "BEGIN "
        "  FOR SELECT id, spmc, xhgg, dw FROM spzl INTO :SPID, :SPMC, :XHGG, :DW DO "
        "  BEGIN "
        "    SELECT coalesce(sum(bds), 0) FROM SPCRKJL WHERE spid = :SPID AND ywrq < :QR AND aabb IS NULL INTO :QCS; "
        "    SELECT coalesce(sum(bds), 0) FROM SPCRKJL WHERE spid = :SPID AND bds > 0 AND ywrq BETWEEN :QR AND :ZR INTO :RKS; "
        "    SELECT coalesce(-sum(bds), 0) FROM SPCRKJL WHERE spid = :SPID AND bds < 0 AND ywrq BETWEEN :QR AND :ZR INTO :CKS; "
        "    JCS = QCS + RKS - CKS; "
        "    SUSPEND; "
        "  END "
        "END",
    });
    // Sales of 100 are L1 alone, since S7 is unapproved. The cost of 62.5 is the 5 pieces of L1 at
    // 12.5 each. The view gives return S5 as -40, and the procedure turns it back to 40. Other
    // income is 0 because S6 is unapproved, and the expense of 7 is C3.
    EXPECT_EQ(selectAll(set.db, "select szlx, szje from YYLLBB('2024-1-1', '2024-12-31', 'non2e', 'non2e')"),
              (std::vector<Row>{{Text("销售收入"), Money("100")}, {Text("  销售成本"), Money("62.5")},
                                {Text("销售退货"), Money("40")}, {Text("其他收入"), Money("0")},
                                {Text("其他支出"), Money("7")}}));
    // The documents were inserted without being approved through the server, so return S5 has no
    // log row here. What remains for G1 in March is the sale of 5: 0 + 0 - 5 = -5, and a negative
    // closing stock is reported as it is.
    EXPECT_EQ(selectAll(set.db, "select spid, qcs, rks, cks, jcs from SPJCBB('2024-3-1', '2024-3-31') where spid = 'G1'"),
              (std::vector<Row>{{Text("G1"), Money("0"), Money("0"), Money("5"), Money("-5")}}));
    // Selecting from YYLLBB also updates the goods, so its result can be read from spzl
    // afterwards. Purchase C1 cost 60 for 600 pieces, which gives 0.1; return C2 is kind 2 and
    // does not enter the sums.
    EXPECT_EQ(selectOne(set.db, "select cgpjj from spzl where id = 'G2'"), Money("0.1"));
}

} // namespace
