// Twenty sessions working at once on one account set through the server core over loopback: a
// mix of queries (XML and packed), writes with a follow-up select and notice polls. Prints the
// calls per second and the p50/p95 latency of each method, beside the floor: the same calls done
// in-process by twenty threads with their own attachments, without the transport: each checked
// call looks up its operator, the selects become the same packets, a write's follow-up packet
// goes into the notice queue of every other session and a poll takes one from its own.
#include "common/Digest.h"
#include "common/ResetSql.h"
#include "common/SCCanSuLei.h"
#include "common/TextHelpers.h"
#include "platform/dataset/CborPacket.h"
#include "platform/dataset/ResultSetFill.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/fb/Firebird.h"
#include "platform/rpc/Client.h"
#include "server/core/DatabaseBuilder.h"
#include "server/core/DbVerUpdate.h"
#include "server/core/LoginCheck.h"
#include "server/core/ServerContainer.h"
#include "server/core/ServerSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <latch>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSessions = 20;
// With 20 sessions and four timed calls a round, each side makes 20 * 100 * 4 = 8000 calls.
constexpr int kRoundsPerSession = 100;  // each round: two queries, one write, one poll
constexpr int kGoods = 200;
constexpr int kTimeoutMs = 60000;
const QString kPassword = QStringLiteral("864253980462");
const QString kDbDir = QStringLiteral("zt01");

// The rows written during the run have ids starting with S, which sort after the goods' G ids, so
// this page keeps its content while the table grows.
const QString kListSql = QStringLiteral("select id, spmc, xhgg, dw, jj, sj, kcs from spzl order by id rows 1 to 50");
const QString kOneSql = QStringLiteral("select * from spzl where id = 'G%1'");

// Session and round together make the id unique: session 3 in round 17 writes S3R17. Two callers
// using the same pair would write the same id.
QString insertSql(int session, int round)
{
    return QStringLiteral("insert into spzl (id, spmc, xhgg, dw, jj, sj) values ('S%1R%2', '商品%1-%2', '', '个', 1.5, 2.25)")
        .arg(session)
        .arg(round);
}

QString followUpSql(int session, int round)
{
    return QStringLiteral("select * from spzl where id = 'S%1R%2'").arg(session).arg(round);
}

// Latencies of one method, in microseconds, from every thread.
class Samples {
public:
    // Called from all the session threads at once, hence the lock around the map and its vectors.
    void add(const char* method, double micros)
    {
        const std::lock_guard lock(m_lock);
        m_byMethod[method].push_back(micros);
    }

    // Reads without the lock, so it must run after the threads that add samples have been joined.
    void print(const char* title, double seconds) const
    {
        size_t total = 0;
        for (const auto& [method, samples] : m_byMethod)
            total += samples.size();
        // The rate divides by the wall time of the whole run, not by the sum of the latencies,
        // which overlap across the threads.
        std::printf("%s: %zu calls in %.2f s, %.0f calls/s\n", title, total, seconds, double(total) / seconds);
        for (const auto& [method, samples] : m_byMethod) {
            std::vector<double> sorted = samples;
            std::sort(sorted.begin(), sorted.end());
            // Takes the sample at position q * n, held to the last index: of 2000 sorted calls p50
            // is index 1000 and p95 index 1900.
            const auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))]; };
            std::printf("  %-18s %6zu calls  p50 %8.0f us  p95 %8.0f us\n", method.c_str(), sorted.size(), at(0.50),
                        at(0.95));
        }
    }

private:
    mutable std::mutex m_lock;
    std::map<std::string, std::vector<double>> m_byMethod;
};

template <typename Call>
void timed(Samples& samples, const char* method, Call&& call)
{
    const auto start = Clock::now();
    call();
    // The time is taken before add is entered, so waiting for the sample lock does not count as
    // latency.
    samples.add(method, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
}

// Packs the strings into a Variant array in their given order, the form in which the calls carry
// their SQL lists.
Variant texts(const QStringList& list)
{
    Variant array = Variant::array(list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        array[i] = Variant::fromString(list[i]);
    return array;
}

// A home folder with one account set made from the template, reset, at the current version,
// holding kGoods goods records.
QString prepareHome(const QTemporaryDir& dir)
{
    const TAppInfo_qv app = ServerAppInfo(dir.path());
    QDir().mkpath(app.SetPath);
    QDir().mkpath(app.DataPath + kDbDir);
    fb::ConnectParams params;
    params.database = app.DataPath + kDbDir + QStringLiteral("/data.mdb");
    CreateTemplateDatabase(params);
    fb::Database db = fb::Database::attach(params);
    // The order matters: the clearing statements come before the version scripts and the goods, so
    // they cannot wipe what those put in.
    for (const QString& sql : ClearAllDataSql())
        db.execute(sql);
    for (const QString& sql : CollectVersionScripts(0, CurrentDbVersion))
        db.execute(sql);
    QStringList goods;
    // Makes ids G0 to G199; the queries pick theirs with round % kGoods, so they ask for ids from
    // this range.
    for (int i = 0; i < kGoods; ++i)
        goods << QStringLiteral("insert into spzl (id, spmc, xhgg, dw, jj, sj) values ('G%1', '商品%1', '规格', '个', 10, 12.5)").arg(i);
    db.executeScript(goods);
    // The path goes back to the caller because the floor's threads attach to this same database
    // themselves.
    return params.database;
}

// What one simulated client keeps between calls: its connection, and the id and operator that
// login takes from the server's answer. Writes and polls send the id; queries leave that field
// empty.
struct Session {
    rpc::Client rpc;
    QString id;
    TUser user;
};

void login(Session& s, quint16 port)
{
    s.rpc.connect(QStringLiteral("127.0.0.1"), port, kPassword, kTimeoutMs);
    TUser typed;
    typed.Name = QStringLiteral("默认员工");
    typed.Pass = Md5HexOfText(QString());
    // The variant travels both ways: it goes out with the typed operator and comes back with the
    // session id and the operator's record, or with the text of the refusal.
    Variant varOut = TsmDlYz_OutToOle({QString(), QString(), typed.ToOle()});
    if (!s.rpc.call(QStringLiteral("smDlYz"), TsmDlYz_InToOle({kDbDir}), varOut, kTimeoutMs).toBool()) {
        std::fprintf(stderr, "login failed: %s\n", qPrintable(TsmDlYz_OutFromOle(varOut).ReStr));
        std::exit(1);
    }
    const TsmDlYz_Out answer = TsmDlYz_OutFromOle(varOut);
    s.id = answer.Id;
    s.user.FromOle(answer.YhOle);
}

// Ends the whole process, from whichever thread it is called, so a failed call does not end up in
// printed figures.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "%s failed\n", what);
        std::exit(1);
    }
}

void sessionWork(Session& s, int session, Samples& samples)
{
    for (int round = 0; round < kRoundsPerSession; ++round) {
        // Built once outside the timers and sent by both query calls, so the two methods are
        // compared on identical SQL; converting it to a Variant is inside each timed call.
        TsmGetSj_in query{QString(), s.user, 2, texts({kListSql, kOneSql.arg(round % kGoods)}), kDbDir};
        timed(samples, "smGetSj2", [&] {
            Variant out;
            check(s.rpc.call(QStringLiteral("smGetSj2"), TsmGetSj_inToOle(query), out, kTimeoutMs).toBool(), "smGetSj2");
        });
        timed(samples, "smGetSj1", [&] {
            Variant out;
            check(s.rpc.call(QStringLiteral("smGetSj1"), TsmGetSj_inToOle(query), out, kTimeoutMs).toBool(), "smGetSj1");
        });
        TsmExCmd_in write{s.id, s.user, 84, texts({insertSql(session, round)}), texts({followUpSql(session, round)}), kDbDir};
        TCommandInfo cmd;
        cmd.MessageID = 1134;
        cmd.Par1 = Variant::fromString(QStringLiteral("spzl"));
        timed(samples, "smExCmd", [&] {
            // Goes in already filled: the command travels to the server in the out parameter, next
            // to the write itself.
            Variant out = TsmExCmd_OutToOle({QString(), cmd});
            check(s.rpc.call(QStringLiteral("smExCmd"), TsmExCmd_inToOle(write), out, kTimeoutMs).toBool(), "smExCmd");
        });
        timed(samples, "smGetCmd", [&] {
            Variant out;
            // The return value is not checked, so a poll that brings nothing still counts as a
            // call.
            s.rpc.call(QStringLiteral("smGetCmd"), TsmGetCmd_InToOle({s.id}), out, kTimeoutMs);
        });
    }
}

// The floor's notice queues, one per session: a write's notice goes to every other session (the
// oldest dropped beyond the server's limit), a poll takes the oldest of its own.
class NoticeQueues {
public:
    void broadcast(int from, const QString& packet)
    {
        // One lock covers all the queues, so a broadcast and a poll wait for each other even when
        // they concern different sessions.
        const std::lock_guard lock(m_lock);
        for (int session = 0; session < kSessions; ++session) {
            if (session == from)
                continue;
            std::deque<QString>& queue = m_queues[size_t(session)];
            // Tested before the push, so a full queue stays at one entry above the limit, losing
            // its oldest for each new one.
            if (queue.size() > size_t(TServerClasses::QueueLimit))
                queue.pop_front();
            // QString shares its data implicitly, so the queues hold references to one packet text
            // rather than copies of it.
            queue.push_back(packet);
        }
    }
    // An empty queue is left alone. Over a run a session is sent 19 * 100 = 1900 notices and takes
    // at most 100, so the queues mostly grow.
    void take(int session)
    {
        const std::lock_guard lock(m_lock);
        std::deque<QString>& queue = m_queues[size_t(session)];
        if (!queue.empty())
            queue.pop_front();
    }

private:
    std::mutex m_lock;
    std::deque<QString> m_queues[kSessions];
};

// The same calls without the transport: each thread on its own attachment.
void floorWork(const QString& database, int session, NoticeQueues& notices, Samples& samples)
{
    fb::ConnectParams params;
    params.database = database;
    fb::Database db = fb::Database::attach(params);
    // Starts from a fresh TUser each time, so every checked call pays for the lookup again. The
    // right is asked for only once VerifyUser has succeeded, and its number is the one sessionWork
    // sends with its writes.
    const auto checkUser = [&] {
        TUser user;
        user.Name = QStringLiteral("默认员工");
        user.Pass = Md5HexOfText(QString());
        QString message;
        check(VerifyUser(db, user, message, QString()) && user.GetQuanXian(84), "operator check");
    };
    // Runs both selects of a query call in one transaction. The packets are built and dropped,
    // since only the cost of making them is wanted.
    const auto packets = [&](bool packed, int round) {
        checkUser();
        fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
        for (const QString& sql : {kListSql, kOneSql.arg(round % kGoods)}) {
            // Statement and cursor live inside the loop body, so both are gone before the
            // transaction commits.
            fb::Statement st = tr.prepare(sql);
            fb::ResultSet rs = st.openCursor();
            const ds::Table table = ds::readResultSet(rs);
            if (packed)
                ds::writeCborPacket(table.fields, table.rows);
            else
                ds::writeXmlPacket(table.fields, table.rows);
        }
        tr.commit();
    };
    for (int round = 0; round < kRoundsPerSession; ++round) {
        timed(samples, "select (XML)", [&] { packets(false, round); });
        timed(samples, "select (packed)", [&] { packets(true, round); });
        timed(samples, "write + notice", [&] {
            checkUser();
            fb::Transaction tr = db.startTransaction();
            // The server run has already written S0 to S19 into this database, so the floor shifts
            // its session numbers by kSessions: its session 3 writes S23R0, S23R1 and so on.
            tr.execute(insertSql(session + kSessions, round));
            tr.commit();
            // The insert is committed first; a separate transaction would not see the new row
            // before that, and the follow-up packet would be empty.
            fb::Transaction read = db.startTransaction({fb::Isolation::ReadCommitted, true});
            fb::Statement st = read.prepare(followUpSql(session + kSessions, round));
            fb::ResultSet rs = st.openCursor();
            const ds::Table table = ds::readResultSet(rs);
            notices.broadcast(session, ds::writeXmlPacket(table.fields, table.rows));
            read.commit();
        });
        timed(samples, "poll", [&] { notices.take(session); });
    }
}

// Runs prepare(session) and then work(session) on kSessions threads; the time counts from the
// moment every thread is prepared until the last one is done.
template <typename Prepare, typename Work>
double runThreads(Prepare&& prepare, Work&& work)
{
    // One place more than there are threads, because the calling thread waits too: with 20
    // sessions the 21st arrival releases them all.
    std::latch ready(kSessions + 1);
    std::vector<std::thread> threads;
    for (int session = 0; session < kSessions; ++session) {
        // The session number is captured by value, as the loop variable moves on while the threads
        // start. The rest is captured by reference, which the joins below keep valid.
        threads.emplace_back([&, session] {
            prepare(session);
            ready.arrive_and_wait();
            work(session);
        });
    }
    ready.arrive_and_wait();
    const auto start = Clock::now();
    // The order of joining does not matter: the time read afterwards is that of the slowest
    // thread.
    for (std::thread& t : threads)
        t.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared first and so destroyed last: the folder with the database is removed only after the
    // container and the sessions are gone.
    QTemporaryDir home;
    const QString database = prepareHome(home);

    TServerClasses sessions;
    TServerContainer1 container(ServerAppInfo(home.path()), sessions, nullptr);
    // Port 0 leaves the choice of a free port open; the clients ask container.Port() for the one
    // in use.
    if (!container.Start(0, kPassword, QStringLiteral("wrenfolio"), QHostAddress::LocalHost)) {
        std::fprintf(stderr, "%s\n", qPrintable(container.ErrorString()));
        return 1;
    }

    // Each session connects on the thread that uses it.
    std::vector<Session> clients(kSessions);
    Samples served;
    const double servedSeconds = runThreads(
        [&](int session) { login(clients[size_t(session)], container.Port()); },
        [&](int session) {
            sessionWork(clients[size_t(session)], session, served);
            clients[size_t(session)].rpc.disconnect();
        });
    // Stopped before the floor starts, so the two runs do not compete for the processor and the
    // database.
    container.Stop();

    Samples floor;
    NoticeQueues notices;
    // The prepare step is empty, so each thread's attachment is opened within the total time,
    // though outside the latency of any single call.
    const double floorSeconds =
        runThreads([](int) {}, [&](int session) { floorWork(database, session, notices, floor); });

    std::printf("%d sessions, %d rounds each, one account set of %d goods\n", kSessions, kRoundsPerSession, kGoods);
    served.print("through the server", servedSeconds);
    floor.print("in-process floor  ", floorSeconds);
    return 0;
}
