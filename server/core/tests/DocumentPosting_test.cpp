// Approval and un-approval of the twelve document kinds directly on the database: what each
// posts, that un-approval puts every figure back, the refusals, and update conflicts.

#include "server/core/DocumentPosting.h"
#include "server/core/tests/DocumentCases.h"

#include <thread>

namespace {

using namespace coretest;

// Gives each test its own account set, seeded with the posting people and data, and a short way to
// approve (true) or un-approve (false) one document as E1. Approval writes to the database, so the
// tests that loop over cases build a separate AccountSet per case.
class Posting : public ::testing::Test {
protected:
    void SetUp() override { runAll(set.db, kPostingPeople + kPostingData); }

    PostingResult run(const QString& table, const QString& lsh, bool approve)
    {
        return RunApproval(set.db, {table, lsh, approve, QStringLiteral("E1")}, set.logFile());
    }

    AccountSet set;
};

TEST_F(Posting, EveryKindPostsOnApprovalAndRestoresOnUnapproval)
{
    // A posting left behind by one kind would become part of the next kind's starting figures, so
    // the kinds do not share a database.
    for (const DocumentKindCase& c : documentKindCases()) {
        SCOPED_TRACE(c.name);
        AccountSet one;
        runAll(one.db, kPostingPeople + kPostingData);
        const QString lsh = QStringLiteral("D1"), djbh = QStringLiteral("NO-1");
        runAll(one.db, filled(c.save, lsh, djbh));
        // Taken after the document is saved and before it is approved, so un-approval must lead
        // back to a saved, unapproved document and not to an empty set.
        const Figures before = figures(one.db);
        const Figures approved = approvedFigures(before, c, lsh, djbh);
        auto run = [&](bool approve) {
            // The table name goes in upper case here and in lower case in the other tests; both
            // must find the document.
            return RunApproval(one.db, {QString::fromLatin1(c.table).toUpper(), lsh, approve, "E1"}, one.logFile());
        };

        PostingResult r = run(true);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_FALSE(r.unchanged);
        EXPECT_EQ(figures(one.db), approved);

        // Repeating the request must succeed with unchanged set. Comparing the figures again would
        // show a posting made twice.
        r = run(true);
        EXPECT_TRUE(r.ok && r.unchanged) << "a second approval changes nothing";
        EXPECT_EQ(figures(one.db), approved);

        r = run(false);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_FALSE(r.unchanged);
        EXPECT_EQ(figures(one.db), before);

        r = run(false);
        EXPECT_TRUE(r.ok && r.unchanged) << "un-approving an unapproved document changes nothing";
        EXPECT_EQ(figures(one.db), before);
    }
}

TEST_F(Posting, RefusalsChangeNothing)
{
    // The headers leave the partner open; the lines leave the line number, the settled document
    // and the amount open. Chained arg calls fill the lowest marker first, so they must come in
    // that order. Amounts stay text, so 70.0001 reaches the SQL digit for digit.
    const QString receipt = "insert into skdzb (lsh, djbh, wldwid, jsrid, ssje, dzje, yx) values ('R1', 'SKD-1', '%1', 'E2', 0, 0, 1)";
    const QString payment = "insert into fkdzb (lsh, djbh, wldwid, jsrid, sfje, dzje, yx) values ('F1', 'FKD-1', '%1', 'E2', 0, 0, 1)";
    const QString receiptLine = "insert into skdcb (lsh, xh, xsdlsh, skje) values ('R1', %1, '%2', %3)";
    const QString paymentLine = "insert into fkdcb (lsh, xh, cgdlsh, fkje) values ('F1', %1, '%2', %3)";
    // The setup runs in list order after the seed rows, so a foreign key is dropped before a line
    // names GONE. Limits are probed just past the edge: S4 with 80 settled has 70 open, and
    // 70.0001 is refused. In the two-line receipt the second line is the one refused, and nothing
    // of the first may remain posted.
    const struct {
        const char* name;
        QStringList setup;
        const char* table;
        const char* lsh;
        bool approve;
        const char* message;
    } cases[] = {
        {"not a document table", {}, "ygzl", "E1", true, "此单据不存在！"},
        {"no such document", {}, "xsdzb", "NONE", true, "此单据不存在！"},
        {"no such document to un-approve", {}, "spczdzb", "NONE", false, "此单据不存在！"},
        {"sale named by an unapproved receipt", {receipt.arg("P1"), receiptLine.arg("1").arg("S4").arg("10")},
         "xsdzb", "S4", false, "已有收款记录，此单不能反审！"},
        {"purchase named by a payment", {payment.arg("P1"), paymentLine.arg("1").arg("C1").arg("10")},
         "cgdzb", "C1", false, "已有付款记录，此单不能反审！"},
        {"receipt beyond the open amount", {"update xsdzb set yjje = 80 where lsh = 'S4'", receipt.arg("P1"),
                                            receiptLine.arg("1").arg("S4").arg("70.0001")},
         "skdzb", "R1", true, "单据：XSD-S4 收款金额应该小于应收余额！"},
        {"second line beyond the open return", {receipt.arg("P1"), receiptLine.arg("1").arg("S4").arg("100"),
                                                receiptLine.arg("2").arg("S5").arg("-31")},
         "skdzb", "R1", true, "单据：XTD-S5 退款金额应该小于应退余额！"},
        {"payment beyond the open amount", {payment.arg("P1"), paymentLine.arg("1").arg("C1").arg("201")},
         "fkdzb", "F1", true, "单据：CGD-C1 付款金额应该小于应付余额！"},
        {"payment beyond the open return", {payment.arg("P1"), paymentLine.arg("1").arg("C2").arg("-51")},
         "fkdzb", "F1", true, "单据：CTD-C2 退款金额应该小于应退余额！"},
        {"settled document not approved",
         {"insert into xsdzb (lsh, djbh, djlx, wldwid, djje, yx) values ('S6', 'XSD-S6', 4, 'P1', 10, 1)",
          receipt.arg("P1"), receiptLine.arg("1").arg("S6").arg("10")},
         "skdzb", "R1", true, "单据：“XSD-S6”尚未审核！"},
        {"receipt of another partner", {receipt.arg("P2"), receiptLine.arg("1").arg("S4").arg("10")},
         "skdzb", "R1", true, "单据：XSD-S4 不属于当前收款单的往来单位！"},
        {"payment of another partner", {payment.arg("P2"), paymentLine.arg("1").arg("C1").arg("10")},
         "fkdzb", "F1", true, "单据：CGD-C1 不属于当前付款单的往来单位！"},
        {"settlement without lines", {receipt.arg("P1")}, "skdzb", "R1", true, "此单据没有详单！"},
        {"settled document gone", {"alter table skdcb drop constraint FK_SKDCB_XSDLSH_XSDZB", receipt.arg("P1"),
                                   receiptLine.arg("1").arg("S4").arg("10"), receiptLine.arg("2").arg("GONE").arg("10")},
         "skdzb", "R1", true, "单据：“GONE”已不存在！"},
        {"un-approving a settlement of a document gone",
         {"alter table fkdcb drop constraint FK_FKDCB_CGDLSH_CGDZB", payment.arg("P1"),
          paymentLine.arg("1").arg("GONE").arg("10"), "update fkdzb set ysh = 1 where lsh = 'F1'"},
         "fkdzb", "F1", false, "单据：“GONE”已不存在！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountSet one;
        runAll(one.db, kPostingPeople + kPostingData + c.setup);
        // Taken after the setup, which itself changes settled amounts and adds documents, so that
        // a difference below can come from the refused request alone.
        const Figures before = figures(one.db);
        const PostingResult r = RunApproval(one.db, {c.table, c.lsh, c.approve, "E1"}, one.logFile());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.conflict);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(figures(one.db), before);
    }
}

TEST_F(Posting, SettlingExactlyTheOpenAmountPasses)
{
    // S4 amounts to 150 with 80 settled, so a receipt of 70 closes it exactly. This is the
    // accepted side of the limit; 70.0001 in the refusal cases is the other side.
    runAll(set.db, {"update xsdzb set yjje = 80 where lsh = 'S4'",
                    "insert into skdzb (lsh, djbh, wldwid, jsrid, ssje, dzje, yx) values ('R1', 'SKD-1', 'P1', 'E2', 70, 70, 1)",
                    "insert into skdcb (lsh, xh, xsdlsh, skje) values ('R1', 1, 'S4', 70)"});
    const PostingResult r = run("skdzb", "R1", true);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(selectOne(set.db, "select yjje from xsdzb where lsh = 'S4'"), Money("150"));
    EXPECT_EQ(selectOne(set.db, "select ysye from wldwzl where id = 'P1'"), Money("430"));
}

TEST_F(Posting, UpdateConflictWithAnotherWriterIsRunAgain)
{
    // The first kind in the list has to be the sale kept in xsdzb, because the approval below
    // names that table itself.
    const DocumentKindCase& sale = documentKindCases().front();
    runAll(set.db, filled(sale.save, "D1", "NO-1"));

    // Another writer changes G1's stock and keeps its transaction open: the approval's stock
    // update waits for it, then conflicts with its commit.
    fb::Database otherDb = fb::Database::attach(set.params());
    fb::Transaction other = otherDb.startTransaction();
    other.execute("update spzl set kcs = kcs + 100 where id = 'G1'");

    PostingResult r;
    std::thread approval([&] {
        // The approval has its own connection, so it can block on the row lock while this thread
        // goes on. It writes r, which is read here after the join.
        fb::Database db = fb::Database::attach(set.params());
        r = RunApproval(db, {"xsdzb", "D1", true, "E1"}, set.logFile());
    });
    // A third connection polls for an active statement. The other writer's update has a literal
    // 100 in its text, so the pattern ending in ? matches the approval's parameterised update and
    // not that one.
    fb::Database watcher = fb::Database::attach(set.params());
    const bool waiting = stocktest::waitUntil([&] {
        return countOf(watcher, "mon$statements",
                       "mon$state = 1 and mon$attachment_id <> current_connection"
                       " and mon$sql_text starting with 'update spzl set kcs = kcs + ?'")
            > 0;
    });
    // The commit releases the approval even if the wait was not seen, and the assertion waits for
    // the join: returning while the thread is still joinable would end the process through
    // std::terminate.
    other.commit();
    approval.join();
    ASSERT_TRUE(waiting);

    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // 147 is the other writer's 100 plus the 47 that the approval alone would leave, so neither
    // change is lost.
    EXPECT_EQ(selectOne(set.db, "select kcs from spzl where id = 'G1'"), Money("147"));
    // The attempt that met the conflict must leave no log rows; otherwise the rerun would raise
    // the count above 2.
    EXPECT_EQ(countOf(set.db, "spcrkjl", "djlsh = 'D1'"), 2);
}

} // namespace
