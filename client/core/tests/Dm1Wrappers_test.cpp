// The remote-call wrappers of the data module against a scripted server: for every wrapper and
// every way a call can end, the result, the out-parameters, the box, the log entry and what was
// queued locally.

#include "client/core/tests/Dm1Fixture.h"

#include <QDateTime>

#include <functional>
#include <map>

namespace {

// Runs the remote-call wrappers through scripted outcomes and compares what a caller can notice.
// wrappers() says how to run a wrapper and what the server sends, cases() says what must come of
// it, and expandedCases() turns the rows into single runs for the parameterised test, which
// connects, scripts the one method, makes the call and then compares. Both tables have to agree on
// the wrapper names. The separate tests at the end cover what the table does not express: the
// contents of the requests, the queued copy of a notice, and the reuse and replacement of
// connections.
const QString Unchanged = QStringLiteral("未变");
const QString Refusal = QStringLiteral("拒绝");
// Whole days counted from 1899-12-30 as in OLE dates, with the time of day as the fraction: .5 is
// noon.
const double TemplateTime = 42810.5;  // 2017-03-16 12:00

TCommandInfo clientNotice()
{
    // The content stays empty here and is filled in serverNotice(); that difference tells which of
    // the two copies ended up in the queue.
    return {CmdId::RecordAdded, Variant(QStringLiteral("xsdzbst")), Variant(), Variant(), 9};
}

// The server's copy of the notice, with the follow-up select's content filled in.
TCommandInfo serverNotice()
{
    return {CmdId::RecordAdded, Variant(QStringLiteral("xsdzbst")), Variant(),
            Variant::arrayOf({QStringLiteral("<DATAPACKET/>")}), 9};
}

struct Ran {
    bool result;
    // A string parameter the wrapper leaves alone shows up as Unchanged, so the table can tell an
    // untouched value from an emptied one.
    QString out;  // the wrapper's out-parameters, joined by "|"
};

QString shownTime(const QDateTime& t)
{
    // An untouched time is invalid and gives an empty part, so dmMbJr after a transport failure
    // yields the unchanged key, nothing, and the loss text, with two bars in a row.
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : QString();
}

// One wrapper: the method it calls, how to run it, and the server's answers for each outcome.
struct Wrapper {
    // The server-side name, under which the answers are scripted; it can differ from the wrapper's
    // in more than the prefix, as dmExcSql calls smExCmd.
    QString method;
    std::function<Ran(TDm1&)> run;
    Variant success;  // VarOut of a call the server carried out
    Variant refused;  // VarOut of a refusal (result False)
    Variant unreadable;  // a VarOut of the wrong shape
};

// Built once, on the first call, and shared by the runs. The keys are the names used in cases(),
// and at() throws for a name that is not here.
const std::map<QString, Wrapper>& wrappers()
{
    // Where the decoder expects an array, a plain string is unreadable; where it expects a string,
    // the array below takes that part.
    static const Variant notAnArray(QStringLiteral("乱码"));
    static const Variant notAString = Variant::arrayOf({QStringLiteral("乱码")});
    static const std::map<QString, Wrapper> table = {
        {"dmGetSj2",
         {"smGetSj2",
          [](TDm1& dm) {
              // Starts as a string, so an array afterwards means that the wrapper stored the
              // server's packets.
              Variant data(Unchanged);
              const bool r = dm.dmGetSj2(Variant::arrayOf({QStringLiteral("select 1")}), data, 2);
              return Ran{r, data.isArray() ? data.at(0).toString() : data.toString()};
          },
          TsmGetSj_OutToOle({QString(), Variant::arrayOf({QStringLiteral("<DATAPACKET/>")})}),
          TsmGetSj_OutToOle({Refusal, Variant()}), notAnArray}},
        {"dmGetSj1",
         {"smGetSj1",
          [](TDm1& dm) {
              Variant data(Unchanged);
              // Same arguments as dmGetSj2; the two differ in the server method they reach and
              // share their rows in cases().
              const bool r = dm.dmGetSj1(Variant::arrayOf({QStringLiteral("select 1")}), data, 2);
              return Ran{r, data.isArray() ? data.at(0).toString() : data.toString()};
          },
          TsmGetSj_OutToOle({QString(), Variant::arrayOf({QStringLiteral("<DATAPACKET/>")})}),
          TsmGetSj_OutToOle({Refusal, Variant()}), notAnArray}},
        {"dmExcSql",
         {"smExCmd",
          [](TDm1& dm) {
              QString reStr = Unchanged;
              // The 85 is the right that goes along with the write; the request test reads it back
              // as NeedQx.
              const bool r = dm.dmExcSql(Variant::arrayOf({QStringLiteral("update spzl set spmc = 'a'")}), Variant(),
                                         reStr, clientNotice(), 85);
              return Ran{r, reStr};
          },
          TsmExCmd_OutToOle({QString(), serverNotice()}), TsmExCmd_OutToOle({Refusal, clientNotice()}), notAnArray}},
        {"dmDjbcA",
         {"smDjbcA",
          [](TDm1& dm) {
              QString lsh = Unchanged;
              QString reStr = Unchanged;
              // Of the writes this is the one with a second out-parameter: lsh is filled from the
              // answer, so L0001 comes from the server.
              const bool r = dm.dmDjbcA(Variant(), Variant(), lsh, reStr, QStringLiteral("xsdzbst"), clientNotice(), 16);
              return Ran{r, lsh + QLatin1Char('|') + reStr};
          },
          TsmDjbcA_outToOle({QStringLiteral("L0001"), QString(), serverNotice()}),
          TsmDjbcA_outToOle({QString(), Refusal, clientNotice()}), notAnArray}},
        {"dmDjBcU",
         {"smDjbcU",
          [](TDm1& dm) {
              QString reStr = Unchanged;
              // Here L0001 goes in, the reverse of dmDjbcA, and the request test reads it back as
              // Lsh.
              const bool r = dm.dmDjBcU(Variant(), Variant(), reStr, QStringLiteral("L0001"), QStringLiteral("xsdzbst"),
                                        clientNotice(), 17);
              return Ran{r, reStr};
          },
          TsmDjbcU_outToOle({QString(), serverNotice()}), TsmDjbcU_outToOle({Refusal, clientNotice()}), notAnArray}},
        {"dmDjsh",
         {"smDjSh",
          [](TDm1& dm) {
              QString reStr = Unchanged;
              const bool r = dm.dmDjsh(19, reStr, Variant(), true, clientNotice(), QStringLiteral("xsdzb"),
                                       QStringLiteral("L0001"));
              return Ran{r, reStr};
          },
          TsmDjSh_outToOle({QString(), serverNotice()}), TsmDjSh_outToOle({Refusal, clientNotice()}), notAnArray}},
        {"dmDjSc",
         {"smDjSc",
          [](TDm1& dm) {
              QString reStr = Unchanged;
              const bool r = dm.dmDjSc(18, reStr, clientNotice(), QStringLiteral("xsdzb"), QStringLiteral("L0001"));
              return Ran{r, reStr};
          },
          TsmDjSc_outToOle({QString(), serverNotice()}), TsmDjSc_outToOle({Refusal, clientNotice()}), notAnArray}},
        {"dmMbJr",
         {"smMbJr",
          [](TDm1& dm) {
              QDateTime xgsj;
              QString bh = Unchanged;
              QString reStr = Unchanged;
              // bh is filled from the answer here, while dmMbXg takes it as input.
              const bool r = dm.dmMbJr(QStringLiteral("xsd"), QStringLiteral("销售单"), xgsj, bh, reStr, 8, Variant());
              return Ran{r, bh + QLatin1Char('|') + shownTime(xgsj) + QLatin1Char('|') + reStr};
          },
          TsmMbJr_outToOle({QString(), QStringLiteral("B0"), TemplateTime}),
          TsmMbJr_outToOle({Refusal, QStringLiteral("B0"), TemplateTime}), notAnArray}},
        {"dmMbXg",
         {"smMbXg",
          [](TDm1& dm) {
              QDateTime xgsj;
              QString reStr = Unchanged;
              const bool r = dm.dmMbXg(QStringLiteral("B0"), Variant(), xgsj, reStr, 8);
              return Ran{r, shownTime(xgsj) + QLatin1Char('|') + reStr};
          },
          TsmMbXg_outToOle({QString(), TemplateTime}), TsmMbXg_outToOle({Refusal, TemplateTime}), notAnArray}},
        {"dmGetNewBianHao",
         {"smGetNewBianHao",
          [](TDm1& dm) {
              // There is no separate success flag: an empty number is the failure, so the result
              // is derived from it.
              const QString number = dm.dmGetNewBianHao(QStringLiteral("xsdzbst"));
              return Ran{!number.isEmpty(), number};
          },
          TsmGetNewBianHao_OutToOle({QStringLiteral("XS-0001")}),
          TsmGetNewBianHao_OutToOle({QStringLiteral("取编号规则失败！")}), notAString}},
        {"dmDenLuYanZen",
         {"smDlYz",
          [](TDm1& dm) {
              QString reStr = Unchanged;
              const bool r = dm.dmDenLuYanZen(QStringLiteral("张三"), QStringLiteral("md5"), reStr);
              // A login also sets ClientID() and CurrentUser, so both are reported next to ReStr.
              // After a failure they are still empty, because the outcome test does not log in
              // beforehand.
              return Ran{r, reStr + QLatin1Char('|') + dm.ClientID() + QLatin1Char('|') + CurrentUser.Name};
          },
          TsmDlYz_OutToOle({QStringLiteral("170316080509123"), QString(),
                            TUser{QStringLiteral("7"), QStringLiteral("张三"), QStringLiteral("md5"), QStringLiteral("11")}
                                .ToOle()}),
          TsmDlYz_OutToOle({QString(), Refusal, Variant()}), notAnArray}},
        {"dmGetUserNameList",
         {"smGetYhLb",
          [](TDm1& dm) {
              QString xml = Unchanged;
              const bool r = dm.dmGetUserNameList(xml);
              // On a refusal xml receives the server's message instead of the list, and the false
              // result is what tells them apart.
              return Ran{r, xml};
          },
          Variant(QStringLiteral("<DATAPACKET/>")), Variant(Refusal), notAString}},
        {"dmGetZtList",
         {"smGetZtLst",
          [](TDm1& dm) {
              QString xml = Unchanged;
              const bool r = dm.dmGetZtList(xml);
              return Ran{r, xml};
          },
          TsmGetZtLst_OutToOle({QStringLiteral("<DATAPACKET/>")}), TsmGetZtLst_OutToOle({Refusal}), notAString}},
        {"dmDbCheck",
         {"smDbCheck", [](TDm1& dm) { return Ran{dm.dmDbCheck(), QString()}; }, Variant(QString()),
          Variant(QStringLiteral("服务器错误2")), notAString}},
    };
    return table;
}

// Unreadable and UnreadableRefused both carry an answer of the wrong shape; they differ in the
// call's own result, true or false, which decides what dmDjsh returns and how it words its box.
enum class Outcome { NoPooledConnection, Transport, Unreadable, UnreadableRefused, Refused, Success };

struct Case {
    // Split at the commas without trimming, so a space after a comma would become part of the name
    // and the lookup in wrappers() would throw.
    const char* wrappers;  // names separated by ",", all with the same expectations
    Outcome outcome;
    bool result;
    QString out;
    QString box;  // "caption|text" of the one box shown; empty: no box
    bool lostQueued;
    // Looks for RecordAdded, the id used by clientNotice() and serverNotice().
    bool noticeQueued;
    // 64 bits wide, because numbers such as 201104061732 do not fit into 32. A 0 makes no claim
    // that the log is empty.
    qint64 logCode;  // an entry with this number is in the log; 0: not checked
};

QString errorBox(const QString& msg, qint64 code)
{
    // For example, 网络错误！ with 201104061732 gives 软件出错：|网络错误！错误号为：201104061732.
    return QStringLiteral("软件出错：|") + msg + QStringLiteral("错误号为：") + QString::number(code);
}

QString infoBox(const QString& msg)
{
    return QStringLiteral("友情提示：|") + msg;
}

// The number inside this text differs from the one logged: a query without a pooled connection
// shows 201110061037 and logs 201110061024.
const QString NoPool = QStringLiteral("201110061037，取得到服务器的连接时失败！");
// Handed back in ReStr and not shown in a box; the log has 201101251618 for the same failure.
const QString Lost = QStringLiteral("连接异常！201103261437");
const QString Net = QStringLiteral("网络错误！");
// Not to be confused with the outcome of the same name, which the table writes as O::Unreadable.
const QString Unreadable = QStringLiteral("结果集转换失败！");

const QList<Case>& cases()
{
    using O = Outcome;
    // An unreadable answer to a call that returned true counts as done for dmDjBcU, dmDjsh,
    // dmDjSc, dmDjbcA and the two template wrappers: the result stays true, ReStr is untouched, a
    // box reports it and no notice is queued. dmExcSql instead returns false with the message in
    // ReStr. Transport failures queue the loss for queries, writes and templates, but not for
    // numbering, login, lists and the check.
    static const QList<Case> table = {
        // queries: every failure is a box; an unreadable answer fails too
        {"dmGetSj2,dmGetSj1", O::NoPooledConnection, false, Unchanged, infoBox(NoPool), false, false, 201110061024},
        {"dmGetSj2,dmGetSj1", O::Transport, false, Unchanged, errorBox(Net, 201104061732), true, false, 201104061732},
        {"dmGetSj2,dmGetSj1", O::Unreadable, false, Unchanged, errorBox(Unreadable, 201103211626), false, false, 201103211626},
        {"dmGetSj2,dmGetSj1", O::Refused, false, Unchanged, errorBox(QStringLiteral("数据查询失败！") + Refusal, 2011040651736),
         false, false, 2011040651736},
        {"dmGetSj2,dmGetSj1", O::Success, true, QStringLiteral("<DATAPACKET/>"), {}, false, false, 0},

        // writes: the message goes back in ReStr
        {"dmExcSql,dmDjBcU,dmDjsh,dmDjSc", O::Transport, false, Lost, {}, true, false, 201101251618},
        {"dmExcSql", O::Unreadable, false, QStringLiteral("结果集转换失败！201103211625"), {}, false, false, 201103211625},
        {"dmDjBcU", O::Unreadable, true, Unchanged, errorBox(Unreadable, 201103211635), false, false, 201103211635},
        {"dmDjsh", O::Unreadable, true, Unchanged,
         errorBox(QStringLiteral("操作已成功执行，但取回执行结果时失败！"), 201104072322), false, false, 201104072322},
        {"dmDjsh", O::UnreadableRefused, false, Unchanged, errorBox(QStringLiteral("取回执行结果失败！"), 201104072324), false,
         false, 201104072324},
        {"dmDjSc", O::Unreadable, true, Unchanged, errorBox(Unreadable, 201103211636), false, false, 201103211636},
        {"dmExcSql,dmDjBcU,dmDjsh,dmDjSc", O::Refused, false, Refusal, {}, false, false, 0},
        {"dmExcSql,dmDjBcU,dmDjsh,dmDjSc", O::Success, true, Unchanged, {}, false, true, 0},

        {"dmDjbcA", O::Transport, false, Unchanged + QStringLiteral("|") + Lost, {}, true, false, 201101251618},
        {"dmDjbcA", O::Unreadable, true, Unchanged + QStringLiteral("|") + Unchanged,
         errorBox(QStringLiteral("转换结果集失败！"), 201103211634), false, false, 201103211634},
        {"dmDjbcA", O::Refused, false, Unchanged + QStringLiteral("|") + Refusal, {}, false, false, 0},
        {"dmDjbcA", O::Success, true, QStringLiteral("L0001|") + Unchanged, {}, false, true, 0},

        // templates: key and time are taken whenever the answer reads, also on a refusal
        {"dmMbJr", O::Transport, false, Unchanged + QStringLiteral("||") + Lost, {}, true, false, 201101251618},
        {"dmMbJr", O::Unreadable, true, Unchanged + QStringLiteral("||") + Unchanged, errorBox(Unreadable, 201103211635),
         false, false, 201103211635},
        {"dmMbJr", O::Refused, false, QStringLiteral("B0|2017-03-16 12:00|") + Refusal, {}, false, false, 0},
        {"dmMbJr", O::Success, true, QStringLiteral("B0|2017-03-16 12:00|") + Unchanged, {}, false, false, 0},
        {"dmMbXg", O::Transport, false, QStringLiteral("|") + Lost, {}, true, false, 201101251618},
        {"dmMbXg", O::Unreadable, true, QStringLiteral("|") + Unchanged, errorBox(Unreadable, 201103211635), false, false,
         201103211635},
        {"dmMbXg", O::Refused, false, QStringLiteral("2017-03-16 12:00|") + Refusal, {}, false, false, 0},
        {"dmMbXg", O::Success, true, QStringLiteral("2017-03-16 12:00|") + Unchanged, {}, false, false, 0},

        // numbering: an empty number and a log entry on every failure, never a box
        {"dmGetNewBianHao", O::Transport, false, {}, {}, false, false, 201101251618},
        {"dmGetNewBianHao", O::Unreadable, false, {}, {}, false, false, 201101251618},
        {"dmGetNewBianHao", O::Refused, false, {}, {}, false, false, 201102121459},
        {"dmGetNewBianHao", O::Success, true, QStringLiteral("XS-0001"), {}, false, false, 0},

        // login: ReStr is the answer's once it reads; a transport failure queues no 1129
        {"dmDenLuYanZen", O::NoPooledConnection, false, Unchanged + QStringLiteral("||"), infoBox(NoPool), false, false, 0},
        {"dmDenLuYanZen", O::Transport, false, Unchanged + QStringLiteral("||"), errorBox(Net, 201104061655), false, false,
         201104061655},
        {"dmDenLuYanZen", O::Unreadable, false, Unchanged + QStringLiteral("||"),
         errorBox(QStringLiteral("取结果集失败！"), 201104061657), false, false, 201104061657},
        {"dmDenLuYanZen", O::Refused, false, Refusal + QStringLiteral("||"), {}, false, false, 0},
        {"dmDenLuYanZen", O::Success, true, QStringLiteral("|170316080509123|张三"), {}, false, false, 0},

        // lists and the check
        {"dmGetUserNameList", O::NoPooledConnection, false, Unchanged, infoBox(NoPool), false, false, 0},
        {"dmGetUserNameList,dmGetZtList", O::Transport, false, Unchanged, errorBox(Net, 201104061607), false, false,
         201104061607},
        {"dmGetUserNameList,dmGetZtList", O::Unreadable, false, Unchanged, errorBox(Net, 201104061607), false, false, 0},
        {"dmGetUserNameList,dmGetZtList", O::Refused, false, Refusal, {}, false, false, 0},
        {"dmGetUserNameList,dmGetZtList", O::Success, true, QStringLiteral("<DATAPACKET/>"), {}, false, false, 0},
        {"dmDbCheck", O::NoPooledConnection, false, {}, infoBox(NoPool), false, false, 0},
        {"dmDbCheck", O::Transport, false, {}, errorBox(Net, 201104061655), false, false, 201104061655},
        {"dmDbCheck", O::Refused, false, {}, infoBox(QStringLiteral("服务器错误2")), false, false, 0},
        {"dmDbCheck", O::Success, true, {}, {}, false, false, 0},
    };
    return table;
}

const char* outcomeName(Outcome o)
{
    // No default label, so a compiler that checks enum switches can point out a new outcome
    // without a name.
    switch (o) {
    case Outcome::NoPooledConnection: return "no pooled connection";
    case Outcome::Transport: return "transport failure";
    case Outcome::Unreadable: return "unreadable answer";
    case Outcome::UnreadableRefused: return "unreadable refusal";
    case Outcome::Refused: return "refused";
    case Outcome::Success: return "success";
    }
    return "?";
}

class Dm1WrappersTest : public Dm1Fixture {
protected:
    void script(const Wrapper& w, Outcome outcome)
    {
        // Scripting replaces the answer of the wrapper's own method and leaves the other methods
        // as they were.
        switch (outcome) {
        case Outcome::NoPooledConnection:
            // Needs connect() to have run first, and stays in force until something resets the
            // flag.
            server.refuseConnects = true;  // the pool is still empty: no clone can be opened
            break;
        case Outcome::Transport:
            server.on(w.method, failTransport());
            break;
        case Outcome::Unreadable:
            server.on(w.method, answerWith(true, w.unreadable));
            break;
        case Outcome::UnreadableRefused:
            server.on(w.method, answerWith(false, w.unreadable));
            break;
        case Outcome::Refused:
            server.on(w.method, answerWith(false, w.refused));
            break;
        case Outcome::Success:
            server.on(w.method, answerWith(true, w.success));
            break;
        }
    }
};

}  // namespace

// One run per wrapper and outcome of the table.
struct WrapperOutcome {
    QString wrapper;
    Case expected;
};

std::vector<WrapperOutcome> expandedCases()
{
    std::vector<WrapperOutcome> runs;
    // A row with four names, such as the transport failure of dmExcSql,dmDjBcU,dmDjsh,dmDjSc,
    // becomes four separate runs, so a failing run names its wrapper.
    for (const Case& c : cases())
        for (const QString& name : QString::fromLatin1(c.wrappers).split(QLatin1Char(',')))
            runs.push_back({name, c});
    return runs;
}

// Stays in the namespace of WrapperOutcome, where GoogleTest looks it up to print the parameter.
void PrintTo(const WrapperOutcome& w, std::ostream* os)
{
    *os << w.wrapper.toStdString() << " / " << outcomeName(w.expected.outcome);
}

class Dm1WrapperOutcomeTest : public Dm1WrappersTest, public ::testing::WithParamInterface<WrapperOutcome> {};

TEST_P(Dm1WrapperOutcomeTest, ResultMessagesAndQueue)
{
    const Case& c = GetParam().expected;
    const Wrapper& w = wrappers().at(GetParam().wrapper);
    // Comes before script(), because NoPooledConnection makes the server refuse connections, this
    // one included.
    connect();
    script(w, c.outcome);

    const Ran run = w.run(*dm);

    EXPECT_EQ(run.result, c.result);
    // QString compares null and empty as equal, so a {} in the table also matches an empty string.
    EXPECT_EQ(run.out, c.out);
    // The whole list is compared, so a second box would fail the run as well.
    EXPECT_EQ(boxes(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
    // Both flags are checked in both directions: a row with false demands that the id is absent
    // from the queue.
    EXPECT_EQ(queuedIds().contains(CmdId::ConnectionLost), c.lostQueued);
    EXPECT_EQ(queuedIds().contains(CmdId::RecordAdded), c.noticeQueued);
    if (c.logCode != 0) {
        EXPECT_TRUE(logText().contains(QStringLiteral("错误号：") + QString::number(c.logCode))) << logText().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Dm1WrapperOutcomeTest, ::testing::ValuesIn(expandedCases()),
                         [](const ::testing::TestParamInfo<WrapperOutcome>& info) {
                             // Gives names like dmGetSj2_transport_failure. GoogleTest accepts
                             // letters, digits and underscores and rejects duplicates, so a
                             // wrapper may appear once per outcome in the table.
                             QString name = info.param.wrapper + QLatin1Char('_')
                                            + QString::fromLatin1(outcomeName(info.param.expected.outcome));
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

// What each wrapper puts into its request and its pre-filled answer: the folder always, the
// operator and the right for queries, writes and templates, the session id for the writes,
// the login and the logout, never for the queries and the numbering.
TEST_F(Dm1WrappersTest, RequestsCarryTheFieldsEachMethodNeeds)
{
    // Supplies the session id and the operator that the requests below must carry; connect() alone
    // would leave them empty.
    connectAndLogin();
    // This includes smDlYz, so the login wrapper in the next loop gets the table's answer, with
    // the same session id and operator 7 as the first login.
    for (const auto& [name, w] : wrappers())
        server.on(w.method, answerWith(true, w.success));
    // Runs in the key order of the map, so the second login comes before the writes; because its
    // answer repeats the session id, the checks hold after either login.
    for (const auto& [name, w] : wrappers())
        w.run(*dm);
    // The poll comes from the notice thread and not from the loop above, so it may still be
    // pending here.
    ASSERT_TRUE(stocktest::waitUntil([&] { return !server.callsOf(QStringLiteral("smGetCmd")).empty(); }));
    // Sends smExit, whose request is examined near the end.
    dm->CloseDm();
    const auto last = [&](const char* method) {
        const auto calls = server.callsOf(QString::fromLatin1(method));
        if (calls.empty()) {
            // A fatal assertion cannot be used in a lambda that returns a value. The blank call
            // lets the remaining checks go on and keeps back() off an empty list.
            ADD_FAILURE() << method << " was not called";
            return RecordedCall{};
        }
        return calls.back();
    };
    const QString session = QString::fromLatin1(SessionId);

    // The expected values come from three places: the folder from ZtInfo in SetUp, the operator
    // from the login answer, and the 2 and the select from the run entry in wrappers().
    const TsmGetSj_in query = TsmGetSj_inFromOle(last("smGetSj2").varIn);
    EXPECT_EQ(query.Id, QString());
    EXPECT_EQ(query.DbDir, QStringLiteral("zt1"));
    EXPECT_EQ(query.User.ID, QStringLiteral("7"));
    EXPECT_EQ(query.NeedQx, 2);
    EXPECT_EQ(query.Sql, Variant::arrayOf({QStringLiteral("select 1")}));
    EXPECT_EQ(TsmGetSj_inFromOle(last("smGetSj1").varIn).Id, QString());

    const TsmExCmd_in write = TsmExCmd_inFromOle(last("smExCmd").varIn);
    EXPECT_EQ(write.Id, session);
    EXPECT_EQ(write.NeedQx, 85);
    EXPECT_EQ(write.User.Name, QStringLiteral("张三"));
    EXPECT_EQ(TsmExCmd_OutFromOle(last("smExCmd").varOut).Cmd.CtrlFormHandle, 9u);  // the client's notice travels

    const TsmDjbcA_in add = TsmDjbcA_inFromOle(last("smDjbcA").varIn);
    EXPECT_EQ(add.ID, session);
    EXPECT_EQ(add.StName, QStringLiteral("xsdzbst"));
    EXPECT_EQ(TsmDjbcA_outFromOle(last("smDjbcA").varOut).Cmd.MessageID, CmdId::RecordAdded);
    const TsmDjbcU_in change = TsmDjbcU_inFromOle(last("smDjbcU").varIn);
    EXPECT_EQ(change.ID, session);
    EXPECT_EQ(change.Lsh, QStringLiteral("L0001"));
    const TsmDjSh_in approve = TsmDjSh_inFromOle(last("smDjSh").varIn);
    EXPECT_EQ(approve.ID, session);
    EXPECT_EQ(approve.Tbname, QStringLiteral("xsdzb"));
    EXPECT_TRUE(approve.IsSenHe);
    const TsmDjSc_in remove = TsmDjSc_inFromOle(last("smDjSc").varIn);
    EXPECT_EQ(remove.ID, session);
    EXPECT_EQ(remove.DbDir, QStringLiteral("zt1"));

    const TsmMbJr_in addTemplate = TsmMbJr_inFromOle(last("smMbJr").varIn);
    EXPECT_EQ(addTemplate.Mbm, QStringLiteral("销售单"));
    EXPECT_EQ(addTemplate.NeedQx, 8);
    EXPECT_EQ(TsmMbXg_inFromOle(last("smMbXg").varIn).bh, QStringLiteral("B0"));

    const TsmGetNewBianHao_in number = TsmGetNewBianHao_inFromOle(last("smGetNewBianHao").varIn);
    // The numbering request has an Id field too, but it goes out empty.
    EXPECT_EQ(number.Id, QString());
    EXPECT_EQ(number.StName, QStringLiteral("xsdzbst"));

    // The second login offers the session id of the first, with the typed name and digest.
    const TsmDlYz_Out relogin = TsmDlYz_OutFromOle(last("smDlYz").varOut);
    EXPECT_EQ(relogin.Id, session);
    TUser typed;
    typed.FromOle(relogin.YhOle);
    EXPECT_EQ(typed.Name, QStringLiteral("张三"));
    EXPECT_EQ(typed.Pass, QStringLiteral("md5"));
    EXPECT_EQ(TsmDlYz_InFromOle(last("smDlYz").varIn).DbDir, QStringLiteral("zt1"));

    // These two send the folder as a bare string, without a packed structure around it.
    EXPECT_EQ(last("smGetYhLb").varIn, Variant(QStringLiteral("zt1")));
    EXPECT_EQ(last("smDbCheck").varIn, Variant(QStringLiteral("zt1")));
    EXPECT_EQ(last("smExit").varIn, Variant::arrayOf({session}));  // a one-element array
    EXPECT_EQ(TsmGetCmd_InFromOle(last("smGetCmd").varIn).ID, session);
}

TEST_F(Dm1WrappersTest, SuccessfulWriteQueuesTheServersCopyOfItsNotice)
{
    connect();
    server.on(QStringLiteral("smExCmd"), answerWith(true, TsmExCmd_OutToOle({QString(), serverNotice()})));
    QString reStr;
    ASSERT_TRUE(dm->dmExcSql(Variant(), Variant(), reStr, clientNotice(), 2));
    // Taken as a copy, because DelFirstCommand() removes the entry further down.
    const TCommandInfo queued = *dm->CmdList().FirstCommand();
    // The client's notice had no content, so equal content proves that the server's copy was
    // queued.
    EXPECT_EQ(queued.NeiRon, serverNotice().NeiRon);
    EXPECT_EQ(queued.CtrlFormHandle, 9u);

    // A write that announces nothing still goes into the queue; the forms ignore it.
    dm->CmdList().DelFirstCommand();
    server.on(QStringLiteral("smExCmd"), answerWith(true, TsmExCmd_OutToOle({QString(), TCommandInfo{}})));
    ASSERT_TRUE(dm->dmExcSql(Variant(), Variant(), reStr, TCommandInfo{}, 2));
    // Unlike the notice thread, a write does queue a Nothing entry.
    EXPECT_EQ(queuedIds(), QList<int>{CmdId::Nothing});
}

TEST_F(Dm1WrappersTest, PooledCallsGiveTheirConnectionBackOnEveryPath)
{
    connect();
    const Wrapper& query = wrappers().at(QStringLiteral("dmGetSj2"));
    // Transport is left out: a connection that failed there is closed, and its replacement would
    // raise the count.
    for (const Outcome o : {Outcome::Unreadable, Outcome::Refused, Outcome::Success}) {
        script(query, o);
        query.run(*dm);
    }
    server.on(QStringLiteral("smDbCheck"), answerWith(false, Variant(Refusal)));
    dm->dmDbCheck();
    server.on(QStringLiteral("smGetYhLb"), answerWith(true, Variant(QStringLiteral("<DATAPACKET/>"))));
    QString xml;
    dm->dmGetUserNameList(xml);
    // Five calls share one clone; a path that kept its connection would force another to be opened
    // and push the count above 2.
    EXPECT_EQ(server.connectCount(), 2);  // the main connection and one clone, reused by every call
}

// A server that went away and came back (restarted while a dialog was open): the call that meets
// the dead connection fails, and the next one runs on a fresh connection, whichever wrapper it
// is and whether it borrows from the pool or uses the main connection.
TEST_F(Dm1WrappersTest, AConnectionThatFailedAtTheTransportIsNeverUsedAgain)
{
    for (const char* name : {"dmGetSj2", "dmDenLuYanZen", "dmGetUserNameList", "dmDbCheck", "dmExcSql", "dmGetZtList",
                             "dmGetNewBianHao"}) {
        SCOPED_TRACE(name);
        const Wrapper& w = wrappers().at(QString::fromLatin1(name));
        // A new connection for each wrapper, so one round's failure does not reach into the next.
        connect();
        script(w, Outcome::Success);
        EXPECT_TRUE(w.run(*dm).result);  // opens the clone a pooled wrapper uses
        script(w, Outcome::Transport);
        EXPECT_FALSE(w.run(*dm).result);
        // The failed connection is closed: handed out again it would fail this call too.
        script(w, Outcome::Success);
        EXPECT_TRUE(w.run(*dm).result);
        // The second success shows that the replacement can be used again after its first call.
        EXPECT_TRUE(w.run(*dm).result);
    }
}

TEST_F(Dm1WrappersTest, CallsWithoutAConnectionFailLikeALostOne)
{
    QString reStr;
    EXPECT_FALSE(dm->dmExcSql(Variant(), Variant(), reStr, clientNotice(), 2));
    EXPECT_EQ(reStr, QStringLiteral("连接异常！201103261437"));
    Variant data;
    EXPECT_FALSE(dm->dmGetSj2(Variant(), data, 2));
    // The single box belongs to the query, which also shows that the write above opened none.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|201110061037，取得到服务器的连接时失败！")});
    EXPECT_EQ(dm->dmGetNewBianHao(QStringLiteral("xsdzbst")), QString());
}
