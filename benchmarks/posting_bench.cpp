// Saving and approving a sales document of 50 goods lines: through the running server on
// loopback (smDjbcA with the placeholders, then smDjSh), beside the floor of the same work run
// in-process on an attachment of the same database (number, statements and commit, then the
// approval with its posting). Prints the median and the 95th percentile of each.

#include "common/Digest.h"
#include "common/ResetSql.h"
#include "common/SCCanSuLei.h"
#include "common/TimeKeys.h"
#include "platform/rpc/Client.h"
#include "server/core/DatabaseBuilder.h"
#include "server/core/DbVerUpdate.h"
#include "server/core/DocumentPosting.h"
#include "server/core/Numbering.h"
#include "server/core/ServerContainer.h"
#include "server/core/ServerSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Sets up a fresh account set in a temporary folder, starts a server container on loopback and
// times the saving and approval of one document along two paths. RemoteForm logs in once and then
// makes two remote calls a sample, while saveAndApproveInProcess numbers, stores and approves the
// document directly on a database handle. Both start from one list of statements with placeholders
// for the document's key and number, so the list can be used again for every sample. Failures
// travel as exceptions to main, which prints them and returns 1.
constexpr int kLines = 50;
constexpr int kWarmup = 10;
constexpr int kSamples = 200;
constexpr int kCallTimeoutMs = 60000;
const QString kConnectionPassword = QStringLiteral("864253980462");
const QString kDbPassword = QStringLiteral("wrenfolio");
const QString kAccountSet = QStringLiteral("bench");
const QString kView = QStringLiteral("xsdzbst");

// The save statements of one sales document with its lines, as the client sends them.
QStringList documentStatements()
{
    // The amount in the head is the sum of the lines: 2 pieces at 12.5 make 25, and 50 lines make
    // 1250.
    QStringList sql = {QStringLiteral(
        "insert into xsdzb (LSH, DJBH, DJLX, WLDWID, JSRID, DJJE, YWRQ, LRSJ, LRYID, BZ, YX) values ('||L|S|H||',"
        " '||D|J|B|H||', 4, 'P1', '1', %1, '2024-3-15', current_timestamp, '1', '', 1)").arg(kLines * 25)};
    for (int i = 1; i <= kLines; ++i) {
        sql << QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je, bz) values ('||L|S|H||', %1, 'G%1', 12.5, 2,"
                              " 25, '')").arg(i);
    }
    return sql;
}

void prepareAccountSet(const TAppInfo_qv& app)
{
    // Both folders must exist before the database files are written, as neither QFile::copy nor a
    // plain file creation makes missing folders.
    QDir().mkpath(app.SetPath);
    QDir().mkpath(app.DataPath + kAccountSet);
    fb::ConnectParams params;
    params.database = app.DataPath + QLatin1String(TemplateDatabaseFileName);
    params.password = kDbPassword;
    CreateTemplateDatabase(params);
    const QString file = app.DataPath + kAccountSet + QStringLiteral("/data.mdb");
    if (!QFile::copy(params.database, file))
        throw std::runtime_error("cannot copy the template");
    // Only the path changes; the copy is opened with the same password as the template.
    params.database = file;
    fb::Database db = fb::Database::attach(params);
    // The clearing and the version scripts run before the partner and the goods are added, so that
    // the clearing cannot take these rows away again.
    for (const QString& sql : ClearAllDataSql() + CollectVersionScripts(0, CurrentDbVersion))
        db.execute(sql);
    db.execute(QStringLiteral("insert into wldwzl (id, dwmc) values ('P1', '甲公司')"));
    for (int i = 1; i <= kLines; ++i)
        db.execute(QStringLiteral("insert into spzl (id, spmc, xhgg, dw) values ('G%1', '商品%1', '', '个')").arg(i));
}

struct Figures {
    double median;
    double p95;
};

Figures measure(const std::function<void()>& saveAndApprove)
{
    // These runs are not timed, so the cost of first use stays out of the samples.
    for (int i = 0; i < kWarmup; ++i)
        saveAndApprove();
    std::vector<double> ms;
    for (int i = 0; i < kSamples; ++i) {
        const auto start = Clock::now();
        saveAndApprove();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    // With 200 sorted samples the median is ms[100], the upper of the two middle values, and the
    // 95th percentile is ms[190]. An empty list has no valid index, so kSamples must stay above
    // zero.
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

Variant texts(const QStringList& list)
{
    // An empty list becomes an array without elements, which is what the calls below pass where
    // they have no texts to send.
    Variant array = Variant::array(list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        array[i] = Variant::fromString(list[i]);
    return array;
}

// Save and approval through the transport, as a document form does them.
class RemoteForm {
public:
    explicit RemoteForm(quint16 port)
    {
        m_rpc.connect(QStringLiteral("127.0.0.1"), port, kConnectionPassword, kCallTimeoutMs);
        TsmDlYz_Out prefill;
        TUser typed;
        typed.Name = QStringLiteral("默认员工");
        typed.Pass = Md5HexOfText(QString());
        prefill.YhOle = typed.ToOle();
        // This variant works in both directions: it goes out holding the typed user and comes back
        // holding the server's answer.
        Variant varOut = TsmDlYz_OutToOle(prefill);
        if (!m_rpc.call(QStringLiteral("smDlYz"), TsmDlYz_InToOle({kAccountSet}), varOut, kCallTimeoutMs).toBool())
            throw std::runtime_error("login failed");
        const TsmDlYz_Out answer = TsmDlYz_OutFromOle(varOut);
        // Later calls carry the session id and the user from the answer, not the user typed above.
        m_session = answer.Id;
        m_user.FromOle(answer.YhOle);
    }

    void saveAndApprove(const QStringList& statements)
    {
        TsmDjbcA_in save{m_session, m_user, 16, texts(statements), texts({}), kView, kAccountSet};
        Variant saved = TsmDjbcA_outToOle({});
        if (!m_rpc.call(QStringLiteral("smDjbcA"), TsmDjbcA_inToOle(save), saved, kCallTimeoutMs).toBool())
            throw std::runtime_error(("save failed: " + TsmDjbcA_outFromOle(saved).ReStr).toStdString());
        // The client sent only a placeholder for the key, so the approval has to take the real one
        // from the answer to the save.
        TsmDjSh_in approve{m_session, m_user, 19, TsmDjbcA_outFromOle(saved).Lsh, QStringLiteral("xsdzb"), texts({}),
                           true, kAccountSet};
        Variant approved = TsmDjSh_outToOle({});
        if (!m_rpc.call(QStringLiteral("smDjSh"), TsmDjSh_inToOle(approve), approved, kCallTimeoutMs).toBool())
            throw std::runtime_error(("approval failed: " + TsmDjSh_outFromOle(approved).ReStr).toStdString());
    }

private:
    rpc::Client m_rpc;
    QString m_session;
    TUser m_user;
};

// The same work in-process: number and statements in one transaction, then the approval.
void saveAndApproveInProcess(fb::Database& db, const QStringList& statements, const QString& logFile)
{
    // Each call needs a key of its own, since the documents of earlier samples stay in the table.
    const QString lsh = NewTimeKey17();
    {
        // The number and the document's rows share one transaction and are committed together. The
        // block ends before the approval, which is given the database and not this transaction and
        // so needs the rows committed.
        fb::Transaction tr = db.startTransaction();
        TBianHaoGuiZeInfo rule;
        ReadNumberRule(tr, kView, rule, logFile);
        const QString number = MakeNewNumber(tr, rule, kView, QDate::currentDate(), logFile);
        // `sql` is a copy on purpose: replace() changes the string in place, and the shared list
        // must keep its placeholders for the next sample.
        for (QString sql : statements)
            tr.execute(sql.replace(QStringLiteral("||D|J|B|H||"), number).replace(QStringLiteral("||L|S|H||"), lsh));
        tr.commit();
    }
    const PostingResult result = RunApproval(db, {QStringLiteral("xsdzb"), lsh, true, QStringLiteral("1")}, logFile);
    if (!result.ok)
        throw std::runtime_error(("approval failed: " + result.message).toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Declared outside the try block, so the folder is removed only after the server, the client
    // and the attachment created inside it are gone.
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    try {
        const TAppInfo_qv app = ServerAppInfo(home.path());
        prepareAccountSet(app);
        const QStringList statements = documentStatements();

        TServerClasses sessions;
        // The container is given `sessions`, which is declared first and therefore outlives it.
        TServerContainer1 container(app, sessions, nullptr);
        // Port 0 leaves the choice of a free port to the system; the client asks the container
        // which one it got.
        if (!container.Start(0, kConnectionPassword, kDbPassword, QHostAddress::LocalHost))
            throw std::runtime_error(container.ErrorString().toStdString());
        RemoteForm form(container.Port());
        // The login happened in the constructor, so the samples hold only the save and the
        // approval.
        const Figures remote = measure([&] { form.saveAndApprove(statements); });

        fb::ConnectParams params;
        params.database = app.DataPath + kAccountSet + QStringLiteral("/data.mdb");
        params.password = kDbPassword;
        // Attached only now, so this handle is not open during the remote runs. By this point the
        // database already holds their 210 documents, 10 from the warm-up and 200 timed.
        fb::Database db = fb::Database::attach(params);
        const Figures local = measure([&] { saveAndApproveInProcess(db, statements, app.LogFile); });

        std::printf("save + approve of a %d-line sales document, %d samples each:\n", kLines, kSamples);
        std::printf("  through the server on loopback:  median %7.2f ms   p95 %7.2f ms\n", remote.median, remote.p95);
        std::printf("  same statements in-process:      median %7.2f ms   p95 %7.2f ms   (floor)\n", local.median,
                    local.p95);
        // This is the difference of the two medians, not a median of paired differences.
        std::printf("  overhead of the server:          median %7.2f ms\n", remote.median - local.median);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
}
