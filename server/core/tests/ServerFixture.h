#pragma once
// The server core running headless inside a test: a temporary home with the account-set list
// and two account sets made from the template ("zt01", brought to the current schema version,
// and "zt02", a fresh copy), the service listening on a free loopback port, and clients that
// call it through the real transport.
//
// The account sets start as the reset list leaves them (the default operator "默认员工" without
// password and every right, the twelve numbering rules) plus the operators of kOperators.

#include "common/Digest.h"
#include "common/ResetSql.h"
#include "common/SCCanSuLei.h"
#include "common/TextHelpers.h"
#include "platform/rpc/Client.h"
#include "server/core/DbVerUpdate.h"
#include "server/core/ServerContainer.h"
#include "server/core/ServerSettings.h"
#include "server/core/tests/AccountSetFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace servertest {

constexpr int kCallTimeoutMs = 30000;
inline const QString kConnectionPassword = QStringLiteral("864253980462");

struct Operator {
    const char* id;
    const char* name;
    const char* password;  // clear text; stored as its digest
    QString rights;        // character n = right n
    int kdl;               // 1: may log in
};

// A rights string granting exactly the given rights.
inline QString RightsOf(std::initializer_list<int> granted)
{
    QString rights(115, u'0');
    for (int n : granted)
        rights[n - 1] = u'1';
    return rights;
}

inline const Operator kOperators[] = {
    {"E1", "张三", "pw1", QString(115, u'1'), 1},
    {"E2", "李四", "pw2", RightsOf({84, 85}), 1},  // goods add and change only
    {"E3", "王五", "pw3", QString(115, u'1'), 0},  // an employee, not an operator
};

// The home folder, its databases and the running service.
class RunningServer {
    QTemporaryDir m_home;  // first: everything below lives in it

public:
    RunningServer()
        : app(ServerAppInfo(m_home.path())), container(app, sessions, &accountSets)
    {
        EXPECT_TRUE(m_home.isValid());
        QDir().mkpath(app.SetPath);
        makeAccountSet(QStringLiteral("zt01"), true);
        makeAccountSet(QStringLiteral("zt02"), false);

        fb::ConnectParams list;
        list.database = app.DataPath + QLatin1String(ListDatabaseFileName);
        CreateAccountSetList(list, QStringLiteral("admin"));
        fb::Database db = fb::Database::attach(list);
        coretest::runAll(db, {QStringLiteral("insert into ztlb (ztm, ztdir, bz, jlrq) values ('一号账套', 'zt01', '', '2024-1-1 08:00:00')"),
                              QStringLiteral("insert into ztlb (ztm, ztdir, bz, jlrq) values ('二号账套', 'zt02', '', '2024-1-2 08:00:00')")});
        db.close();
        accountSets.Connect(list);

        EXPECT_TRUE(container.Start(0, kConnectionPassword, QStringLiteral("wrenfolio"), QHostAddress::LocalHost))
            << container.ErrorString().toStdString();
    }

    quint16 port() const { return container.Port(); }

    // A connection of the test's own to an account set's database.
    fb::Database attach(const QString& dbDir = QStringLiteral("zt01")) const
    {
        fb::ConnectParams params;
        params.database = app.DataPath + dbDir + QStringLiteral("/data.mdb");
        return fb::Database::attach(params);
    }

    QString log() const
    {
        QFile file(app.LogFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TAppInfo_qv app;
    TServerClasses sessions;
    AccountSetList accountSets;
    TServerContainer1 container;

private:
    void makeAccountSet(const QString& dbDir, bool current)
    {
        QDir().mkpath(app.DataPath + dbDir);
        const QString file = app.DataPath + dbDir + QStringLiteral("/data.mdb");
        EXPECT_TRUE(QFile::copy(coretest::templateFile(), file));
        fb::ConnectParams params;
        params.database = file;
        fb::Database db = fb::Database::attach(params);
        coretest::runAll(db, ClearAllDataSql());
        for (const Operator& op : kOperators) {
            db.execute(QStringLiteral("insert into ygzl (id, ygxm, kdl, mm, qx) values (%1, %2, %3, %4, %5)")
                           .arg(QuotedStr(QString::fromUtf8(op.id)), QuotedStr(QString::fromUtf8(op.name)))
                           .arg(op.kdl)
                           .arg(QuotedStr(Md5HexOfText(QString::fromUtf8(op.password))), QuotedStr(op.rights)));
        }
        if (current)
            coretest::runAll(db, CollectVersionScripts(0, CurrentDbVersion));
    }
};

// One client of the running server: its connection, its session and its operator.
class Client {
public:
    explicit Client(const RunningServer& server, const QString& dbDir = QStringLiteral("zt01")) : DbDir(dbDir)
    {
        rpc.connect(QStringLiteral("127.0.0.1"), server.port(), kConnectionPassword, kCallTimeoutMs);
    }

    Variant call(const char* method, const Variant& varIn, Variant& varOut)
    {
        return rpc.call(QString::fromLatin1(method), varIn, varOut, kCallTimeoutMs);
    }

    // smDlYz with the name and the digest of the password; the answer's text in reStr.
    bool login(const QString& name, const QString& password, QString* reStr = nullptr)
    {
        TsmDlYz_Out prefill;
        prefill.Id = SessionId;
        TUser typed;
        typed.Name = name;
        typed.Pass = Md5HexOfText(password);
        prefill.YhOle = typed.ToOle();
        Variant varOut = TsmDlYz_OutToOle(prefill);
        const bool ok = call("smDlYz", TsmDlYz_InToOle({DbDir}), varOut).toBool();
        const TsmDlYz_Out answer = TsmDlYz_OutFromOle(varOut);
        if (reStr)
            *reStr = answer.ReStr;
        if (ok) {
            SessionId = answer.Id;
            User.FromOle(answer.YhOle);
        }
        return ok;
    }

    bool query(const QStringList& sql, int needQx, TsmGetSj_Out& answer, bool packed = false)
    {
        TsmGetSj_in in;
        in.User = User;
        in.NeedQx = uint8_t(needQx);
        in.Sql = texts(sql);
        in.DbDir = DbDir;
        Variant varOut = TsmGetSj_OutToOle({});
        const bool ok = call(packed ? "smGetSj1" : "smGetSj2", TsmGetSj_inToOle(in), varOut).toBool();
        answer = TsmGetSj_OutFromOle(varOut);
        return ok;
    }

    // smExCmd with the client's notice pre-filled in the answer, as the client sends it.
    bool execute(const QStringList& exeSql, const Variant& openSql, const TCommandInfo& cmd, int needQx,
                 TsmExCmd_Out& answer)
    {
        TsmExCmd_in in;
        in.Id = SessionId;
        in.User = User;
        in.NeedQx = uint8_t(needQx);
        in.ExeSql = texts(exeSql);
        in.OpenSql = openSql;
        in.DbDir = DbDir;
        Variant varOut = TsmExCmd_OutToOle({QString(), cmd});
        const bool ok = call("smExCmd", TsmExCmd_inToOle(in), varOut).toBool();
        answer = TsmExCmd_OutFromOle(varOut);
        return ok;
    }

    TCommandInfo poll()
    {
        Variant varOut;
        call("smGetCmd", TsmGetCmd_InToOle({SessionId}), varOut);
        return TCommandList::CmdInfoFromOle(varOut);
    }

    static Variant texts(const QStringList& list)
    {
        Variant array = Variant::array(list.size());
        for (qsizetype i = 0; i < list.size(); ++i)
            array[i] = Variant::fromString(list[i]);
        return array;
    }

    rpc::Client rpc;
    QString DbDir;
    QString SessionId;
    TUser User;
};

} // namespace servertest
