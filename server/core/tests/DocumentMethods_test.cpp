// The document methods through the real transport: saving with the placeholders filled by the
// server, approval and un-approval of all twelve kinds, the refusals, numbers of simultaneous
// saves, and many sessions approving at once.

#include "server/core/tests/DocumentCases.h"
#include "server/core/tests/ServerFixture.h"

#include "common/CmdIds.h"
#include "platform/dataset/ValueText.h"
#include "platform/dataset/XmlPacket.h"

#include <QRegularExpression>
#include <QSet>

#include <latch>
#include <random>
#include <thread>

namespace {

using namespace coretest;
using namespace servertest;

constexpr int kAllRights = 19;  // any right: the test operator holds all of them

// Par2 is given an explicit empty string, as Par1 is when the caller names no parameter, so both
// travel as strings.
TCommandInfo notice(int32_t id, const QString& par1 = {})
{
    TCommandInfo cmd;
    cmd.MessageID = id;
    cmd.Par1 = Variant::fromString(par1);
    cmd.Par2 = Variant::fromString(QString());
    return cmd;
}

// The calls of a document form, on one client.
struct Documents {
    // A reference, so the client has to outlive this object. Nothing else is stored, which lets
    // each thread of the concurrent tests wrap its own session as Documents mine{session}.
    Client& client;

    // The answer comes back twice: as the call's boolean result and inside varOut. out is decoded
    // whatever the result, so after a refusal the caller finds the reason in out.ReStr. openSql
    // holds selects whose rows accompany the notice to the other sessions; by default there are
    // none and the notice is Nothing.
    bool save(const QStringList& exeSql, const QString& stName, TsmDjbcA_out& out, const QStringList& openSql = {},
              const TCommandInfo& cmd = notice(CmdId::Nothing))
    {
        TsmDjbcA_in in{client.SessionId, client.User, kAllRights, Client::texts(exeSql), Client::texts(openSql),
                       stName, client.DbDir};
        // varOut is also input: the notice to send goes in with it, beside a reason and a serial
        // that start out empty.
        Variant varOut = TsmDjbcA_outToOle({QString(), QString(), cmd});
        const bool ok = client.call("smDjbcA", TsmDjbcA_inToOle(in), varOut).toBool();
        out = TsmDjbcA_outFromOle(varOut);
        return ok;
    }

    // lsh names the document to check, separately from whatever rows the statements touch. The
    // server can therefore refuse on the state of lsh before exeSql has any effect, and the
    // refusal tests rely on that.
    bool modify(const QStringList& exeSql, const QString& stName, const QString& lsh, QString& reStr)
    {
        TsmDjbcU_in in{client.SessionId, client.User, kAllRights, Client::texts(exeSql), Client::texts({}),
                       stName, lsh, client.DbDir};
        Variant varOut = TsmDjbcU_outToOle({QString(), notice(CmdId::Nothing)});
        const bool ok = client.call("smDjbcU", TsmDjbcU_inToOle(in), varOut).toBool();
        reStr = TsmDjbcU_outFromOle(varOut).ReStr;
        return ok;
    }

    // One call serves both directions: approve true posts the document, false takes the posting
    // back. The table name, not the header view used by save and modify, selects the kind here.
    bool approve(const QString& table, const QString& lsh, bool approve, QString& reStr)
    {
        TsmDjSh_in in{client.SessionId, client.User, kAllRights, lsh, table, Client::texts({}), approve, client.DbDir};
        Variant varOut = TsmDjSh_outToOle({QString(), notice(CmdId::Nothing)});
        const bool ok = client.call("smDjSh", TsmDjSh_inToOle(in), varOut).toBool();
        reStr = TsmDjSh_outFromOle(varOut).ReStr;
        return ok;
    }

    bool remove(const QString& table, const QString& lsh, QString& reStr)
    {
        TsmDjSc_in in{client.SessionId, client.User, kAllRights, lsh, table, client.DbDir};
        // The notice is built before the outcome is known and names the table in Par1. A
        // successful call passes it on to the other sessions.
        Variant varOut = TsmDjSc_outToOle({QString(), notice(CmdId::RecordDeleted, table)});
        const bool ok = client.call("smDjSc", TsmDjSc_inToOle(in), varOut).toBool();
        reStr = TsmDjSc_outFromOle(varOut).ReStr;
        return ok;
    }
};

// The values of a field over the rows of an XML data packet.
QStringList packetColumn(const Variant& packet, const char* field)
{
    QString error;
    // A packet that can't be parsed is recorded as a non-fatal failure and yields an empty list,
    // so the caller's comparison fails as well and the test runs on.
    const std::optional<ds::Table> table = ds::readXmlPacket(packet.toString(), &error);
    if (!table) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    QStringList values;
    for (qsizetype i = 0; i < table->fields.size(); ++i) {
        // Firebird reports unquoted column names in upper case, so "djbh" has to match DJBH. A
        // field that is absent gives an empty list, without a failure of its own.
        if (table->fields[i].name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0) {
            for (const ds::Row& row : table->rows)
                values << ds::plainText(row[size_t(i)]);
        }
    }
    return values;
}

// GoogleTest builds a new fixture for each test, so the serials, numbers and balances one test
// produces don't reach the next through these members.
class DocumentMethods : public ::testing::Test {
protected:
    void SetUp() override
    {
        runAll(db, kPostingData);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // session that isn't logged in.
        ASSERT_TRUE(client.login("张三", "pw1"));
    }

    // The order of these members matters: the database attachment and the client are both built
    // from server, and documents refers to client. Destruction runs in reverse, so the server goes
    // last.
    RunningServer server;
    fb::Database db = server.attach();
    Client client{server};
    Documents documents{client};
};

// Each kind makes a full round in the same database: save, approve, refused change and delete,
// un-approve, change, delete. The figures are compared as a whole at each stage, so a side effect
// on some unrelated good or partner fails the test too.
TEST_F(DocumentMethods, EveryKindIsSavedApprovedAndUnapprovedThroughTheTransport)
{
    // The listener logs in before the first save, so that it is already a session when the notices
    // go out. It changes nothing itself and is polled twice per kind, after the save and after the
    // delete.
    Client other(server);
    ASSERT_TRUE(other.login("张三", "pw1"));
    for (const DocumentKindCase& c : documentKindCases()) {
        SCOPED_TRACE(c.name);
        const QString view = QString::fromLatin1(c.view);
        const QString table = QString::fromLatin1(c.table);

        TsmDjbcA_out saved;
        // The select carries the serial placeholder as well. It can find the row only if the
        // server fills it with the serial of this save and runs it once the header is inserted.
        ASSERT_TRUE(documents.save(c.save, view, saved, {"select djbh from " + view + " where lsh = '||L|S|H||'"},
                                   notice(CmdId::RecordAdded, view)))
            << saved.ReStr.toStdString();
        EXPECT_EQ(saved.ReStr, QString());
        const QString lsh = saved.Lsh;
        EXPECT_TRUE(QRegularExpression("^\\d{17}$").match(lsh).hasMatch()) << lsh.toStdString();
        // bhgz holds the number prefix per header view, keyed by stm. Reading it here keeps the
        // pattern below independent of the configured prefixes.
        const QString prefix = std::get<QString>(selectOne(db, "select qz from bhgz where stm = '" + view + "'"));
        const QString djbh = std::get<QString>(selectOne(db, "select djbh from " + table + " where lsh = '" + lsh + "'"));
        // The prefix is escaped because it may contain characters with a meaning in a pattern. The
        // counter must be 0001, since this is the first document numbered for its kind.
        EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(prefix) + "\\d{6}0001$").match(djbh).hasMatch())
            << djbh.toStdString();
        // The first statement of a case inserts the header and the others one line each, hence
        // size minus one. The line table's name comes from the header's by swapping the ending:
        // xsdzb gives xsdcb.
        EXPECT_EQ(countOf(db, QString(c.table).replace("zb", "cb"), "lsh = '" + lsh + "'"), c.save.size() - 1);

        // The other session hears of the new document, with its row from the header view.
        const TCommandInfo heard = other.poll();
        EXPECT_EQ(heard.MessageID, CmdId::RecordAdded);
        ASSERT_TRUE(heard.NeiRon.isArray() && heard.NeiRon.size() == 1);
        EXPECT_EQ(packetColumn(heard.NeiRon.at(0), "djbh"), QStringList{djbh});

        const Figures before = figures(db);
        // The expected figures are worked out from those before and the case, not read back from
        // the server, so the comparison below is a real check of the posting.
        const Figures approved = approvedFigures(before, c, lsh, djbh);
        const QString change = "update " + table + " set bz = 'changed' where lsh = '" + lsh + "'";
        QString reStr;
        ASSERT_TRUE(documents.approve(table, lsh, true, reStr)) << reStr.toStdString();
        EXPECT_EQ(figures(db), approved);

        EXPECT_FALSE(documents.modify({change}, view, lsh, reStr));
        EXPECT_EQ(reStr, "此单据已审核，如需修改请先反审本单！");
        EXPECT_FALSE(documents.remove(table, lsh, reStr));
        EXPECT_EQ(reStr, "此单据已审核，如需删除请先反审本单！");
        EXPECT_EQ(figures(db), approved);

        ASSERT_TRUE(documents.approve(table, lsh, false, reStr)) << reStr.toStdString();
        // Un-approval has to restore each figure exactly; a remainder in stock, balance or log
        // would show here.
        EXPECT_EQ(figures(db), before);

        // Unapproved again, it can be changed and deleted with its lines.
        EXPECT_TRUE(documents.modify({change}, view, lsh, reStr)) << reStr.toStdString();
        EXPECT_EQ(selectOne(db, "select bz from " + table + " where lsh = '" + lsh + "'"), Text("changed"));
        EXPECT_TRUE(documents.remove(table, lsh, reStr)) << reStr.toStdString();
        // Deleting removes the entries figures keeps under this serial, and nothing else may
        // differ. Erasing a key the kind doesn't have changes nothing, so one list serves all
        // kinds.
        Figures gone = before;
        gone.erase("approval " + lsh);
        gone.erase("lines " + lsh);
        gone.erase("yjje " + lsh);
        gone.erase("djje " + lsh);
        EXPECT_EQ(figures(db), gone);
        EXPECT_EQ(other.poll().MessageID, CmdId::RecordDeleted);
    }
}

TEST_F(DocumentMethods, RefusalsLeaveEverythingAsItWas)
{
    // These rows go straight into the tables, past the document methods, to set up states at once.
    // R3 is inserted before R2, yet the expected refusal lists SKD-2 before SKD-3, so the order of
    // insertion must not show through. S9 is worth 10, named by receipts of 6 and 4.
    runAll(db, {"insert into skdzb (lsh, djbh, wldwid, jsrid, ssje, dzje, yx) values ('R1', 'SKD-1', 'P1', 'E2', 151, 151, 1)",
                "insert into skdcb (lsh, xh, xsdlsh, skje) values ('R1', 1, 'S4', 151)",
                // Unapproved documents that stored settlements name.
                "insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, yx, ysh) values ('S9', 'XSD-S9', 4, 'P1', 'E2', 10, 1, 0)",
                "insert into skdzb (lsh, djbh, wldwid, jsrid, ssje, dzje, yx) values ('R3', 'SKD-3', 'P1', 'E2', 4, 4, 1)",
                "insert into skdcb (lsh, xh, xsdlsh, skje) values ('R3', 1, 'S9', 4)",
                "insert into skdzb (lsh, djbh, wldwid, jsrid, ssje, dzje, yx) values ('R2', 'SKD-2', 'P1', 'E2', 6, 6, 1)",
                "insert into skdcb (lsh, xh, xsdlsh, skje) values ('R2', 1, 'S9', 6)",
                "insert into cgdzb (lsh, djbh, djlx, wldwid, jsrid, djje, yx, ysh) values ('C9', 'CGD-C9', 1, 'P1', 'E2', 8, 1, 0)",
                "insert into fkdzb (lsh, djbh, wldwid, jsrid, sfje, dzje, yx) values ('F1', 'FKD-1', 'P1', 'E2', 8, 8, 1)",
                "insert into fkdcb (lsh, xh, cgdlsh, fkje) values ('F1', 1, 'C9', 8)"});
    using Call = std::function<bool(QString&)>;
    // Each case is a call to make and the exact refusal expected. The modify cases carry an update
    // that would change S4 if it ran, so the unchanged figures prove the statement was held back,
    // not just that false came back.
    const struct {
        const char* name;
        Call call;
        const char* reStr;
    } cases[] = {
        {"modify a missing document",
         [&](QString& r) { return documents.modify({"update xsdzb set djje = 1 where lsh = 'S4'"}, "xsdzbst", "NONE", r); },
         "此单据不存在！"},
        {"modify through a relation that is no document view",
         [&](QString& r) { return documents.modify({"update xsdzb set djje = 1 where lsh = 'S4'"}, "xsdzb", "S4", r); },
         "此单据不存在！"},
        {"delete through a relation that is no document table",
         [&](QString& r) { return documents.remove("spzl where 1 = 1 or lsh", "G1", r); }, "此单据不存在！"},
        {"un-approve a settled document", [&](QString& r) { return documents.approve("xsdzb", "S4", false, r); },
         "已有收款记录，此单不能反审！"},
        {"settle more than is open", [&](QString& r) { return documents.approve("skdzb", "R1", true, r); },
         "单据：XSD-S4 收款金额应该小于应收余额！"},
        {"delete a sales-out that receipts name", [&](QString& r) { return documents.remove("xsdzb", "S9", r); },
         "此单据已被收款单 SKD-2、SKD-3 引用，不能删除！如需删除，请先从该收款单中删除本单据。"},
        {"delete a purchase-in that a payment names", [&](QString& r) { return documents.remove("cgdzb", "C9", r); },
         "此单据已被付款单 FKD-1 引用，不能删除！如需删除，请先从该付款单中删除本单据。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so that a change left by one refusal is reported under its own
        // name and not again under the following ones.
        const Figures before = figures(db);
        QString reStr;
        EXPECT_FALSE(c.call(reStr));
        EXPECT_EQ(reStr, QString::fromUtf8(c.reStr));
        EXPECT_EQ(figures(db), before);
    }
}

TEST_F(DocumentMethods, SavingFillsEveryPlaceholderAndKeepsNothingOfAFailedSave)
{
    // A prefix with a quote in it still makes a valid statement.
    runAll(db, {"update bhgz set qz = 'R''K-', bhw = '0003' where stm = 'sprkdzbst'"});
    // The placeholders appear alone, twice within one literal, and in a line as well as in the
    // header, so replacing just the first occurrence or just the header would fail. The prefix is
    // stored as R'K-, and its quote must be doubled again when it lands inside these literals.
    const QStringList save = {
        "insert into sprkdzb (lsh, djbh, jsrid, rksm, bz, yx) values ('||L|S|H||', '||D|J|B|H||', 'E2',"
        " '||D|J|B|H||', '||L|S|H||/||L|S|H||', 1)",
        "insert into sprkdcb (lsh, xh, spid, sl, bz) values ('||L|S|H||', 1, 'G1', 1, '||D|J|B|H||')"};
    TsmDjbcA_out saved;
    ASSERT_TRUE(documents.save(save, "sprkdzbst", saved)) << saved.ReStr.toStdString();
    EXPECT_EQ(selectAll(db, "select h.djbh, h.rksm, h.bz, l.bz from sprkdzb h join sprkdcb l on l.lsh = h.lsh"),
              (std::vector<Row>{{Text("R'K-001"), Text("R'K-001"), saved.Lsh + "/" + saved.Lsh, Text("R'K-001")}}));

    TsmDjbcA_out failed;
    // The header insert is valid and runs first; the line then breaks the foreign key on the good.
    // The count staying at 1 shows the header was rolled back with it, and the empty Lsh that no
    // serial is handed out for a failed save.
    EXPECT_FALSE(documents.save({save[0], QString(save[1]).replace("'G1'", "'NOPE'")}, "sprkdzbst", failed));
    EXPECT_TRUE(failed.ReStr.contains("FOREIGN KEY")) << failed.ReStr.toStdString();
    EXPECT_EQ(failed.Lsh, QString());
    EXPECT_EQ(countOf(db, "sprkdzb"), 1);

    // The statements are the same valid ones, but no number can be obtained for ygzl, so the save
    // is refused and none of them may leave a row.
    EXPECT_FALSE(documents.save(save, "ygzl", failed));
    EXPECT_EQ(failed.ReStr, "取得新编号失败！");
    EXPECT_EQ(countOf(db, "sprkdzb"), 1);
}

TEST_F(DocumentMethods, UnapprovedDocumentsAreModifiedAndDeleted)
{
    const DocumentKindCase& sale = documentKindCases().front();
    TsmDjbcA_out saved;
    ASSERT_TRUE(documents.save(sale.save, "xsdzbst", saved)) << saved.ReStr.toStdString();
    const QString lsh = saved.Lsh;
    QString reStr;
    // The view name is given in upper case on purpose: it must be recognised as xsdzbst. The
    // statements replace the lines wholesale, and the single joined row below shows that the old
    // lines are gone.
    ASSERT_TRUE(documents.modify({"delete from xsdcb where lsh = '" + lsh + "'",
                                  "update xsdzb set djje = 2.5 where lsh = '" + lsh + "'",
                                  "insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('" + lsh + "', 1, 'G2', 2.5, 1, 2.5)"},
                                 "XSDZBST", lsh, reStr))
        << reStr.toStdString();
    EXPECT_EQ(selectAll(db, "select h.djje, l.spid from xsdzb h join xsdcb l on l.lsh = h.lsh where h.lsh = '" + lsh + "'"),
              (std::vector<Row>{{Money("2.5"), Text("G2")}}));

    Client other(server);
    ASSERT_TRUE(other.login("张三", "pw1"));
    // The second round deletes a document that is already gone. Unlike modify, which refuses a
    // missing document, remove must report success and send its notice again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "delete" : "delete again");
        ASSERT_TRUE(documents.remove("xsdzb", lsh, reStr)) << reStr.toStdString();
        EXPECT_EQ(countOf(db, "xsdzb", "lsh = '" + lsh + "'"), 0);
        EXPECT_EQ(countOf(db, "xsdcb", "lsh = '" + lsh + "'"), 0);
        EXPECT_EQ(other.poll().MessageID, CmdId::RecordDeleted) << "the client's notice goes out as it was built";
    }
}

TEST_F(DocumentMethods, DocumentsSavedAtTheSameInstantGetDifferentNumbers)
{
    constexpr int kSessions = 8;
    // The latch holds the threads until each has tried to log in, so the saves start together and
    // not staggered by the logins.
    std::latch start(kSessions);
    std::vector<TsmDjbcA_out> answers(kSessions);
    std::vector<bool> ok(kSessions);
    std::vector<std::thread> threads;
    for (int i = 0; i < kSessions; ++i) {
        // i is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([&, i] {
            Client session(server);
            Documents mine{session};
            const bool loggedIn = session.login("张三", "pw1");
            start.arrive_and_wait();
            // A failed login is checked only after the latch. Leaving the thread earlier would
            // keep the count from reaching zero and block the other sessions for good.
            ok[size_t(i)] = loggedIn && mine.save(documentKindCases().front().save, "xsdzbst", answers[size_t(i)]);
        });
    }
    for (std::thread& t : threads)
        t.join();
    // Equal serials collapse in the set, so its size reaches 8 only when all of them differ.
    QSet<QString> serials;
    for (int i = 0; i < kSessions; ++i) {
        EXPECT_TRUE(ok[size_t(i)]) << answers[size_t(i)].ReStr.toStdString();
        serials.insert(answers[size_t(i)].Lsh);
    }
    EXPECT_EQ(serials.size(), kSessions);
    // S4 and S5 were there before the saves, so they are left out and just the eight new documents
    // remain.
    const std::vector<Row> numbers = selectAll(db, "select djbh from xsdzb where lsh not in ('S4', 'S5') order by djbh");
    ASSERT_EQ(numbers.size(), size_t(kSessions));
    // The last four digits are the counter. Cutting them off the lowest number and appending 0001
    // to 0008 demands consecutive numbers, with no duplicate and no gap.
    const QString first = std::get<QString>(numbers.front()[0]);
    for (int i = 0; i < kSessions; ++i)
        EXPECT_EQ(numbers[size_t(i)][0], FieldValue(first.chopped(4) + QString::number(i + 1).rightJustified(4, u'0')));
}

// ---- many sessions approving and un-approving at once ----

// 200 documents of every kind over three goods and two partners: groups of ten with one partner,
// the tenth a receipt settling 1 of the group's sales.
QStringList concurrentDocuments()
{
    QStringList sql = {"insert into spzl (id, spmc, xhgg) values ('K1', '甲', '')",
                       "insert into spzl (id, spmc, xhgg) values ('K2', '乙', '')",
                       "insert into spzl (id, spmc, xhgg) values ('K3', '丙', '')",
                       "insert into wldwzl (id, dwmc) values ('Q1', '丙公司')",
                       "insert into wldwzl (id, dwmc) values ('Q2', '丁公司')"};
    // The index fixes everything about a document. For i = 37 the serial is T037, the partner Q2
    // (group 3 is odd), the good K2 (37 % 3 = 1), and the last digit 7 selects sprkdzb.
    for (int i = 0; i < 200; ++i) {
        const QString lsh = QStringLiteral("T%1").arg(i, 3, 10, QChar(u'0'));
        const QString partner = QStringLiteral("Q%1").arg((i / 10) % 2 + 1);
        const QString goods = QStringLiteral("K%1").arg(i % 3 + 1);
        // Ends in a comma and a space, so the templates below put the next value directly after
        // it. For T037 it reads 'T037', 'NT037', and it contains no percent sign that a later
        // arg() could mistake for a place marker.
        const QString head = QStringLiteral("'%1', 'N%1', ").arg(lsh);
        auto trade = [&](const char* table, int djlx, const char* amount) {
            sql << QStringLiteral("insert into %1 (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, yx) values (%2%3, '%4', 'E2', %5,"
                                  " '2024-5-1', 1)").arg(QLatin1String(table)).arg(head).arg(djlx).arg(partner, QLatin1String(amount));
        };
        auto line = [&](const char* table, const QString& columns, const QString& values) {
            sql << QStringLiteral("insert into %1 (lsh, xh, spid, %2) values ('%3', 1, '%4', %5)")
                       .arg(QLatin1String(table), columns, lsh, goods, values);
        };
        auto stock = [&](const char* table) {
            sql << QStringLiteral("insert into %1 (lsh, djbh, jsrid, ywrq, yx) values (%2'E2', '2024-5-1', 1)")
                       .arg(QLatin1String(table), head);
        };
        // A group approved in full adds 6 - 3 + 7 - 1 = 9 to its partner's ysye and 10 - 2 + 4 =
        // 12 to yfye, as types 5 and 2 count negative. Digits 4 and 5 have no lines, so they move
        // money but no stock. tableOf has to follow any change made here.
        switch (i % 10) {
        case 0: trade("xsdzb", 4, "6"); line("xsdcb", "dj, sl, je", "3, 2, 6"); break;
        case 1: trade("xsdzb", 5, "3"); line("xsdcb", "dj, sl, je", "3, 1, 3"); break;
        case 2: trade("cgdzb", 1, "10"); line("cgdcb", "dj, sl, je", "2, 5, 10"); break;
        case 3: trade("cgdzb", 2, "2"); line("cgdcb", "dj, sl, je", "2, 1, 2"); break;
        case 4: trade("xsdzb", 6, "7"); break;
        case 5: trade("cgdzb", 3, "4"); break;
        case 6: stock("spckdzb"); line("spckdcb", "sl", "1"); break;
        case 7: stock("sprkdzb"); line("sprkdcb", "sl", "3"); break;
        case 8:
            // Even groups get a ckpddzb document, odd ones a spczdzb document: T008 and T018. The
            // latter has two lines, told apart by lx; in T018 both are for K1, since 18 % 3 = 0.
            if ((i / 10) % 2 == 0) {
                stock("ckpddzb");
                line("ckpddcb", "sysl", "-1");
            } else {
                stock("spczdzb");
                line("spczdcb", "lx, sl", "1, 2");
                sql << QStringLiteral("insert into spczdcb (lsh, xh, spid, lx, sl) values ('%1', 1, 'K1', 2, 1)").arg(lsh);
            }
            break;
        case 9:
            sql << QStringLiteral("insert into skdzb (lsh, djbh, wldwid, jsrid, ssje, dzje, yx) values (%1'%2', 'E2', 1, 1, 1)")
                       .arg(head, partner);
            // i - 9 is the first sale of the same group, and so has the same partner: T019 settles
            // 1 of the 6 on T010.
            sql << QStringLiteral("insert into skdcb (lsh, xh, xsdlsh, skje) values ('%1', 1, 'T%2', 1)")
                       .arg(lsh).arg(i - 9, 3, 10, QChar(u'0'));
            break;
        }
    }
    return sql;
}

// Must agree with the switch in concurrentDocuments, because approvals and the final state check
// find a document's table through it.
QString tableOf(int i)
{
    switch (i % 10) {
    case 0: case 1: case 4: return "xsdzb";
    case 2: case 3: case 5: return "cgdzb";
    case 6: return "spckdzb";
    case 7: return "sprkdzb";
    case 8: return (i / 10) % 2 == 0 ? "ckpddzb" : "spczdzb";
    default: return "skdzb";
    }
}

TEST_F(DocumentMethods, ConcurrentApprovalsKeepStockBalancesAndSettlementsTrue)
{
    runAll(db, concurrentDocuments());
    // kDocuments has to match the number concurrentDocuments creates and be a multiple of
    // kSessions, so that the division below gives every session an equal share of 25.
    constexpr int kSessions = 8, kCallsEach = 60, kDocuments = 200;
    // Each document belongs to one session, which alone approves and un-approves it, so the
    // answers tell what its final state must be; goods and partners are shared by all.
    std::vector<int> expectedState(kDocuments, 0);
    // Each session collects its surprises in its own list, and the main thread checks them after
    // the join.
    std::vector<QStringList> unexpected(kSessions);
    std::latch start(kSessions);
    std::vector<std::thread> threads;
    for (int s = 0; s < kSessions; ++s) {
        threads.emplace_back([&, s] {
            Client session(server);
            Documents mine{session};
            // A failed login is noted without leaving the thread, which must still arrive at the
            // latch or the others would wait forever.
            if (!session.login("张三", "pw1"))
                unexpected[size_t(s)] << "login failed";
            // The seed is fixed per session, so each run makes the same calls in the same order
            // within a session; just the interleaving between sessions varies.
            std::mt19937 random(s + 1);
            start.arrive_and_wait();
            for (int n = 0; n < kCallsEach; ++n) {
                // Session 3 gets documents 3, 11, 19 and so on up to 195, and no two sessions
                // share one. A receipt lies 9 after its sale, so the two belong to different
                // sessions and their approvals can collide.
                const int doc = s + kSessions * int(random() % (kDocuments / kSessions));
                // Two calls in three approve on average, so many documents end approved while
                // un-approvals still happen often.
                const bool approve = random() % 3 != 0;
                QString reStr;
                if (mine.approve(tableOf(doc), QStringLiteral("T%1").arg(doc, 3, 10, QChar(u'0')), approve, reStr)) {
                    // A refusal leaves the entry alone, as the document must then keep its last
                    // state. Approving an approved document again has to succeed, because any
                    // other refusal text counts as unexpected.
                    expectedState[size_t(doc)] = approve ? 1 : 0;
                } else if (reStr != "已有收款记录，此单不能反审！" && !reStr.endsWith("尚未审核！")) {
                    // Both accepted refusals come from the order of events: a sale can't be
                    // un-approved while an approved receipt settles it, and the other text reports
                    // something not yet approved.
                    unexpected[size_t(s)] << reStr;  // only the refusals these documents can meet
                }
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (int s = 0; s < kSessions; ++s)
        EXPECT_EQ(unexpected[size_t(s)], QStringList()) << "session " << s;

    for (int i = 0; i < kDocuments; ++i) {
        const QString where = QStringLiteral("lsh = 'T%1'").arg(i, 3, 10, QChar(u'0'));
        // The inserts leave ysh out, so a document that was never approved must read 0 here, not
        // null.
        EXPECT_EQ(selectOne(db, "select ysh from " + tableOf(i) + " where " + where), Int(expectedState[size_t(i)]))
            << "every success was committed: T" << i;
    }
    // Stock is the sum of the movement log, and the log holds the lines of the approved documents.
    EXPECT_EQ(selectAll(db, "select id, kcs from spzl where id starting with 'K' order by id"),
              selectAll(db, "select g.id, coalesce((select sum(bds) from spcrkjl m where m.spid = g.id), 0) from spzl g"
                            " where g.id starting with 'K' order by g.id"));
    // Counts one log entry per line of an approved document. It needs union all: a plain union
    // would merge the two lines of a spczdzb document, which yield the same lsh.
    EXPECT_EQ(FieldValue(countOf(db, "spcrkjl", "djlsh starting with 'T'")),
              selectAll(db, "select count(*) from ("
                            " select l.lsh from xsdcb l join xsdzb h on h.lsh = l.lsh where h.ysh = 1 and h.djlx in (4, 5)"
                            " union all select l.lsh from cgdcb l join cgdzb h on h.lsh = l.lsh where h.ysh = 1 and h.djlx in (1, 2)"
                            " union all select l.lsh from spckdcb l join spckdzb h on h.lsh = l.lsh where h.ysh = 1"
                            " union all select l.lsh from sprkdcb l join sprkdzb h on h.lsh = l.lsh where h.ysh = 1"
                            " union all select l.lsh from ckpddcb l join ckpddzb h on h.lsh = l.lsh where h.ysh = 1"
                            " union all select l.lsh from spczdcb l join spczdzb h on h.lsh = l.lsh where h.ysh = 1)")[0][0]);
    // Balances are the sums over the approved documents, settled amounts over the approved receipts.
    EXPECT_EQ(selectAll(db, "select id, ysye, yfye from wldwzl where id starting with 'Q' order by id"),
              selectAll(db, "select w.id,"
                            " coalesce((select sum(iif(h.djlx = 5, -h.djje, h.djje)) from xsdzb h where h.wldwid = w.id and h.ysh = 1), 0)"
                            " - coalesce((select sum(r.dzje) from skdzb r where r.wldwid = w.id and r.ysh = 1), 0),"
                            " coalesce((select sum(iif(h.djlx = 2, -h.djje, h.djje)) from cgdzb h where h.wldwid = w.id and h.ysh = 1), 0)"
                            " from wldwzl w where w.id starting with 'Q' order by w.id"));
    // The settled amount is recomputed from approved receipts. T010 must show 1 while T019 is
    // approved and 0 otherwise; sales that no receipt names must stay at 0.
    EXPECT_EQ(selectAll(db, "select lsh, yjje from xsdzb where lsh starting with 'T' order by lsh"),
              selectAll(db, "select h.lsh, coalesce((select sum(l.skje) from skdcb l join skdzb r on r.lsh = l.lsh"
                            " where l.xsdlsh = h.lsh and r.ysh = 1), 0) from xsdzb h where h.lsh starting with 'T' order by h.lsh"));
}

} // namespace
