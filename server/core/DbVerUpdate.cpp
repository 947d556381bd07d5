/*
 * Decides whether an account-set database belongs to this program and lifts an older one by
 * running version scripts. CheckDbVersion takes the account set's lock, counts the VERSION_NUMBER
 * tables, reads the row if there is one and turns it into a version number. It then collects the
 * scripts from that version to the current one and executes them in order. Database and script
 * errors are caught there, logged and turned into a message with a false result; a row that is
 * refused gives a message but no log entry.
 */
#include "server/core/DbVerUpdate.h"

#include "common/ErrorLog.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "server/core/SqlScript.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Entry v lifts a database from version v to v + 1.
const char* const kVersionScripts[CurrentDbVersion] = {
    ":/server/sql/version1.sql",
    ":/server/sql/version2.sql",
};

// The RDB$VIEW_SOURCE condition leaves out a view of the same name. The name is in capitals
// because Firebird stores unquoted identifiers that way.
const QString kTableCountSql = QStringLiteral(
    "SELECT COUNT(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE (RDB$RELATION_NAME = "
    "'VERSION_NUMBER') AND RDB$VIEW_SOURCE IS NULL");
const QString kVersionRowsSql = QStringLiteral("select * from VERSION_NUMBER");

// One lock per account set, made on first use and kept for the life of the process.
std::mutex& checkLockOf(const QString& accountSet)
{
    // registryLock guards only the map lookup, so a long check of one account set does not hold up
    // another. Entries are never erased, so the returned reference stays valid, and "Abc" and
    // "ABC" get the same mutex.
    static std::mutex registryLock;
    static std::map<QString, std::unique_ptr<std::mutex>> locks;
    const std::lock_guard guard(registryLock);
    std::unique_ptr<std::mutex>& lock = locks[accountSet.toLower()];
    if (!lock)
        lock = std::make_unique<std::mutex>();
    return *lock;
}

struct VersionRow {
    FieldValue version;
    FieldValue appName;
};

int64_t countVersionTables(fb::Database& db)
{
    fb::Transaction transaction = db.startTransaction({fb::Isolation::ReadCommitted, true});
    int64_t count = 0;
    {
        // The cursor and statement end with this inner block, before the transaction commits.
        fb::Statement statement = transaction.prepare(kTableCountSql);
        fb::ResultSet rows = statement.openCursor();
        if (!rows.next())
            throw fb::Error("the count gave no row");
        // A value of another type makes std::get throw, which CheckDbVersion handles like a failed
        // query.
        count = std::get<int64_t>(rows.value(0));
    }
    transaction.commit();
    return count;
}

std::vector<VersionRow> readVersionRows(fb::Database& db)
{
    fb::Transaction transaction = db.startTransaction({fb::Isolation::ReadCommitted, true});
    std::vector<VersionRow> result;
    {
        fb::Statement statement = transaction.prepare(kVersionRowsSql);
        fb::ResultSet rows = statement.openCursor();
        // The query selects every column, so the two needed are found by name; their order and any
        // extra columns do not matter.
        int versionColumn = -1;
        int nameColumn = -1;
        for (int i = 0; i < rows.columnCount(); ++i) {
            const QString alias = rows.columns()[size_t(i)].alias.toUpper();
            if (alias == u"VER_NO")
                versionColumn = i;
            else if (alias == u"APP_NAME")
                nameColumn = i;
        }
        if (versionColumn < 0 || nameColumn < 0)
            throw fb::Error("VERSION_NUMBER lacks VER_NO or APP_NAME");
        while (rows.next())
            result.push_back({rows.value(versionColumn), rows.value(nameColumn)});
    }
    transaction.commit();
    return result;
}

QString engineText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// The version a readable VERSION_NUMBER row gives, or the refusal text for the user.
std::optional<int> versionFromRows(const std::vector<VersionRow>& rows, QString& message)
{
    // An empty table is refused just like one with several rows, since neither gives one definite
    // version.
    if (rows.size() != 1) {
        message = QStringLiteral("此数据库有被人为更改的可能，请联系厂家检修！");
        return std::nullopt;
    }
    const VersionRow& row = rows.front();
    // get_if gives a null pointer when the value is not text, so such a marker is refused instead
    // of throwing.
    const QString* appName = std::get_if<QString>(&row.appName);
    if (!appName || *appName != QLatin1String(DbAppName)) {
        message = QStringLiteral("此数据库不是本软件所使用的数据库！");
        return std::nullopt;
    }
    // A missing or negative version can only come from a hand-edited row.
    const int64_t* version = std::get_if<int64_t>(&row.version);
    if (!version || *version < 0) {
        message = QStringLiteral("此数据库有被人为更改的可能，请联系厂家检修！");
        return std::nullopt;
    }
    // A newer schema is refused because there are only scripts upwards. Past this test the number
    // lies between 0 and CurrentDbVersion, so the narrowing to int loses nothing.
    if (*version > CurrentDbVersion) {
        message = QStringLiteral(
            "所选择的账套其数据库版本号高于当前所使用的软件版本号，请下载最新版本的软件使用！");
        return std::nullopt;
    }
    return int(*version);
}

} // namespace

QStringList CollectVersionScripts(int from, int to)
{
    // These bounds also keep the index inside kVersionScripts, as the highest entry read is to -
    // 1. From 1 to 2 loads only entry 1, version2.sql; from 0 to 2 loads both scripts; equal
    // versions give an empty list.
    if (from < 0 || to > CurrentDbVersion || from > to)
        throw std::out_of_range("no version scripts for this range");
    QStringList statements;
    for (int version = from; version < to; ++version)
        statements += LoadSqlScript(QString::fromLatin1(kVersionScripts[version]));
    return statements;
}

bool CheckDbVersion(QString& message, fb::Database& db, const QString& accountSet,
                    const QString& logFile)
{
    // Held until the function returns, so reading the version and running the scripts form one
    // step for this account set. A waiting caller reads the version only after the earlier run has
    // ended.
    const std::lock_guard turn(checkLockOf(accountSet));
    message.clear();

    int64_t versionTables = 0;
    try {
        versionTables = countVersionTables(db);
    } catch (const std::exception& e) {
        message = QStringLiteral("检查数据库版本时失败1！");
        WriteErrorLog(engineText(e), logFile, DbVersionReadErrorCode);
        return false;
    }

    // Version 0 stays in force when the count is 0, so the scripts start with the first one.
    int version = 0;  // a database without the table predates versioning
    if (versionTables != 0) {
        std::vector<VersionRow> rows;
        try {
            rows = readVersionRows(db);
        } catch (const std::exception& e) {
            message = QStringLiteral("检查数据库版本时失败2！");
            WriteErrorLog(engineText(e), logFile, DbVersionReadErrorCode);
            return false;
        }
        // The refusal text is already in message when no version comes back.
        const std::optional<int> found = versionFromRows(rows, message);
        if (!found)
            return false;
        version = *found;
    }

    if (version == CurrentDbVersion)
        return true;

    // All scripts are loaded before the first statement runs, so a script that cannot be loaded
    // leaves the database unchanged.
    QStringList statements;
    try {
        statements = CollectVersionScripts(version, CurrentDbVersion);
    } catch (const std::exception& e) {
        message = QStringLiteral("在执行数据库检查的过程中出错，请联系厂家！");
        WriteErrorLog(engineText(e), logFile, DbVersionScriptErrorCode);
        return false;
    }
    for (const QString& sql : statements) {
        try {
            db.execute(sql);
        } catch (const std::exception& e) {
            message = QStringLiteral("在执行数据库检查的过程中出错，请联系厂家！");
            // The statement is added to the log entry only; the user's message stays general.
            WriteErrorLog(engineText(e) + QStringLiteral(" sql:") + sql, logFile,
                          DbVersionScriptErrorCode);
            return false;
        }
    }
    // Reached when every statement has run; the version row is not read again.
    return true;
}
