/*
 * Builds new database files from SQL scripts and starting rows. Both creators go through
 * buildDatabase, which creates a partial file, runs the statements, calls the seed to insert rows,
 * closes the database and renames the file. Failures travel as exceptions, and a throw from any of
 * the build steps also removes the partial file. CreateMissingServerDatabases calls the creators
 * only for files that are not there yet, so it can run at each start.
 */
#include "server/core/DatabaseBuilder.h"

#include "common/StarterTemplateList.h"
#include "common/TimeKeys.h"
#include "platform/fb/Error.h"
#include "platform/fb/Transaction.h"
#include "server/core/SqlScript.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <stdexcept>

namespace {

using Seed = std::function<void(fb::Database&)>;

void runStatements(fb::Database& db, const QStringList& statements)
{
    // One commit per statement: later statements use the objects that earlier ones made.
    for (const QString& sql : statements) {
        try {
            db.execute(sql);
        } catch (const fb::Error& e) {
            // Rethrown with the statement's text added; both error codes are carried over so that
            // callers can still tell failures apart.
            throw fb::Error(std::string(e.what()) + "\nStatement: " + sql.toStdString(), e.sqlCode(),
                            e.gdsCode());
        }
    }
}

// Builds the database under a temporary name and moves it into place only once complete, so that
// neither a failure nor an interrupted build leaves a file that looks like a usable database.
void buildDatabase(const fb::ConnectParams& params, const QStringList& statements, const Seed& seed)
{
    const QString target = params.database;
    // Checked before any work, so an existing database is neither touched nor replaced.
    if (QFileInfo::exists(target))
        throw std::runtime_error("database file exists already: " + target.toStdString());
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);  // left over from an interrupted build

    fb::ConnectParams building = params;
    building.database = partial;
    // Set here whatever the caller passed, so both kinds of database are built with the same
    // character set.
    building.charset = QStringLiteral("UTF8");
    try {
        fb::Database db = fb::Database::create(building);
        runStatements(db, statements);
        if (seed)
            seed(db);
        // Closed before the rename below, so the file is no longer open under its temporary name
        // when it moves.
        db.close();
    } catch (...) {
        // The database object lives inside the try block, so it is already destroyed when the file
        // is removed here.
        QFile::remove(partial);
        throw;
    }
    // QFile::rename does not overwrite, so if another build put a file at the target in the
    // meantime, this fails and that file stays.
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw std::runtime_error("cannot move the new database to " + target.toStdString());
    }
}

QByteArray resourceBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing resource " + path.toStdString());
    return file.readAll();
}

// Each template gets its key and change time as a template added on the server does.
void insertStarterTemplates(fb::Database& db)
{
    // Loaded before the transaction starts, so a missing or unreadable template fails without one
    // open.
    const QList<StarterTemplate> templates = StarterTemplates();
    const QDateTime now = QDateTime::currentDateTime();
    // Cuts the time to whole seconds: 10:15:30.250 becomes 10:15:30.000. All the starter rows
    // share this one value.
    const QDateTime xgsj = now.addMSecs(-now.time().msec());
    fb::Transaction transaction = db.startTransaction();
    for (const StarterTemplate& t : templates)
        transaction.execute(QStringLiteral("insert into dymb (bh, xgsj, mblx, mbm, mb) values (?, ?, ?, ?, ?)"),
                            {FieldValue(NewTimeKey17()), FieldValue(xgsj), FieldValue(t.mblx), FieldValue(t.mbm),
                             FieldValue(t.file)});
    transaction.commit();
}

} // namespace

// The list file names the templates, and each entry's bytes are then read from the same resource
// folder. One missing file fails the whole call, so a caller never gets a shortened list.
QList<StarterTemplate> StarterTemplates()
{
    const QString folder = QStringLiteral(":/server/templates/");
    QList<TStarterTemplateEntry> entries;
    QString error;
    if (!ReadStarterTemplateList(resourceBytes(folder + QLatin1String(StarterTemplateListName)), entries, &error))
        throw std::runtime_error(error.toStdString());
    QList<StarterTemplate> templates;
    for (const TStarterTemplateEntry& e : entries)
        templates.append({e.MuBanLeiXin, e.MuBanMin, resourceBytes(folder + e.FileName())});
    return templates;
}

QStringList TemplateDatabaseSql()
{
    return LoadSqlScript(QStringLiteral(":/server/sql/template.sql"));
}

QStringList AccountSetListSql()
{
    return LoadSqlScript(QStringLiteral(":/server/sql/list.sql"));
}

void CreateTemplateDatabase(const fb::ConnectParams& params)
{
    buildDatabase(params, TemplateDatabaseSql(), insertStarterTemplates);
}

void CreateAccountSetList(const fb::ConnectParams& params, const QString& initialManagementPassword)
{
    // The seed captures the password by reference, which holds because buildDatabase calls it
    // before returning.
    buildDatabase(params, AccountSetListSql(), [&](fb::Database& db) {
        fb::Transaction transaction = db.startTransaction();
        transaction.execute(QStringLiteral("insert into ZTGLMM (MM) values (?)"),
                            {FieldValue(initialManagementPassword)});
        transaction.commit();
    });
}

// The two files are handled independently: with main.mdb present and data.mdb missing, only
// data.mdb is built and returned. If the second build throws, a list database just made stays in
// place and the next call skips it.
QStringList CreateMissingServerDatabases(const QString& dataPath, const fb::ConnectParams& access,
                                         const QString& initialManagementPassword)
{
    QStringList made;
    if (!QDir().mkpath(dataPath))
        throw std::runtime_error("cannot make the data folder " + dataPath.toStdString());
    const QDir dir(dataPath);
    // One copy serves both builds; only its database path changes between them.
    fb::ConnectParams params = access;

    params.database = dir.filePath(QLatin1String(ListDatabaseFileName));
    if (!QFileInfo::exists(params.database)) {
        CreateAccountSetList(params, initialManagementPassword);
        made.append(params.database);
    }
    params.database = dir.filePath(QLatin1String(TemplateDatabaseFileName));
    if (!QFileInfo::exists(params.database)) {
        CreateTemplateDatabase(params);
        made.append(params.database);
    }
    return made;
}
