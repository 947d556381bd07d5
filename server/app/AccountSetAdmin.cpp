/*
 * Changes the account-set list, held in the tables ztlb and ztglmm, and the files of the sets.
 * List work runs inside AccountSetList::Use in a transaction that is committed last, so leaving
 * early rolls it back. New database and backup files are first built under a suffixed name beside
 * their target and then renamed over it, so a half-written file does not appear under the real
 * name. Creating, deleting, backing up and restoring report the failures they catch in an
 * outcome's step and detail, while the password functions and the insert let fb::Error through.
 */
#include "server/app/AccountSetAdmin.h"

#include "common/Folders.h"
#include "server/app/ManagementPassword.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kRestorePageSize = 16384;

// Puts `from` in the place of `to` in one step, replacing an existing `to`; both lie in one folder.
bool replaceFile(const QString& from, const QString& to, QString* why)
{
    // Replacing an existing target relies on the POSIX behaviour of rename. A rename does not
    // cross file systems, which is why both names must share a folder. `why` is written on failure
    // alone.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// A file beside `file` for work in progress.
QString partialFile(const QString& file, const char* suffix)
{
    // The suffix goes after the whole name, so "data.mdb" becomes "data.mdb.part" in the same
    // folder, as replaceFile needs.
    return file + QLatin1String(suffix);
}

} // namespace

bool IsAccountSetFolderName(const QString& folder)
{
    // The loop below would let an empty name pass, and joined to the data path it would mean the
    // data folder itself.
    if (folder.isEmpty())
        return false;
    for (const QChar c : folder) {
        const char16_t u = c.unicode();
        // Explicit ranges, because QChar's own letter and digit tests also accept non-ASCII
        // characters. "set01" passes; "a/b", ".." and "é" do not.
        const bool ok = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        if (!ok)
            return false;
    }
    return true;
}

QString AccountSetDatabaseFile(const QString& dataPath, const QString& folder)
{
    return QDir(dataPath).filePath(folder + QStringLiteral("/data.mdb"));
}

PasswordCheck CheckManagementPassword(AccountSetList& list, const QString& answer)
{
    return list.Use([&](fb::Database& db) {
        fb::Transaction tr = db.startTransaction();
        QStringList stored;
        {
            // The inner block ends the statement and its cursor before the same table is updated
            // below.
            fb::Statement st = tr.prepare(QStringLiteral("select mm from ztglmm"));
            fb::ResultSet rs = st.openCursor();
            while (rs.next()) {
                const FieldValue v = rs.value(0);
                // A null or non-text value is kept as an empty string, so its row still counts in
                // the check for exactly one row.
                stored.append(std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString());
            }
        }
        if (stored.size() != 1)
            return PasswordCheck::Tampered;
        if (!ManagementPasswordMatches(answer, stored[0]))
            return PasswordCheck::Mismatch;
        // Runs after a match, when the answer is known to equal the clear text, so hashing the
        // answer stores the same password. A value already in digest form is left as it is.
        if (!IsStoredAsDigest(stored[0]))
            tr.execute(QStringLiteral("update ztglmm set mm = ?"), {FieldValue(HashManagementPassword(answer))});
        tr.commit();
        return PasswordCheck::Match;
    });
}

void ChangeManagementPassword(AccountSetList& list, const QString& password)
{
    // Derived before Use is entered, so the slow key derivation does not hold the list's lock.
    const QString digest = HashManagementPassword(password);
    list.Use([&](fb::Database& db) {
        fb::Transaction tr = db.startTransaction();
        tr.execute(QStringLiteral("update ztglmm set mm = ?"), {FieldValue(digest)});
        tr.commit();
    });
}

CreateOutcome CreateAccountSetDatabase(const QString& templateFile, const QString& dataPath,
                                       const QString& folder, const fb::ConnectParams& access,
                                       const QStringList& resetStatements)
{
    CreateOutcome out;
    const QString folderPath = QDir(dataPath).filePath(folder);
    if (!QDir().mkpath(folderPath)) {
        out.step = CreateOutcome::FolderFailed;
        return out;
    }
    const QString database = AccountSetDatabaseFile(dataPath, folder);
    const QString copy = partialFile(database, ".part");
    // QFile::copy refuses to overwrite, so a copy left by an interrupted run would make this one
    // fail.
    QFile::remove(copy);
    // When the copy itself fails, replaceFile is not called and detail stays empty; a failed
    // rename fills it with the system's error text.
    if (!QFile::copy(templateFile, copy) || !replaceFile(copy, database, &out.detail)) {
        QFile::remove(copy);
        out.step = CreateOutcome::CopyFailed;
        return out;
    }
    // QFile::copy keeps the template's mode; the new database must be writable.
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Takes the caller's access data and changes the database alone.
    fb::ConnectParams params = access;
    params.database = database;
    fb::Database db;
    try {
        db = fb::Database::attach(params);
    } catch (const fb::Error& e) {
        out.step = CreateOutcome::OpenFailed;
        out.detail = QString::fromUtf8(e.what());
        return out;
    }
    // Stops at the first failing statement; those before it stay committed.
    for (const QString& sql : resetStatements) {
        try {
            db.execute(sql);
        } catch (const fb::Error& e) {
            out.step = CreateOutcome::InitFailed;
            out.detail = QString::fromUtf8(e.what()) + QStringLiteral(" sql:") + sql;
            return out;
        }
    }
    try {
        db.close();
    } catch (const fb::Error&) {
        // Everything is committed; a failing detach changes nothing of the new set.
    }
    return out;
}

void InsertAccountSet(AccountSetList& list, const QString& name, const QString& folder, const QString& remark)
{
    list.Use([&](fb::Database& db) {
        fb::Transaction tr = db.startTransaction();
        tr.execute(QStringLiteral("insert into ztlb(ztm, ztdir, bz, jlrq) values (?, ?, ?, current_timestamp)"),
                   {FieldValue(name), FieldValue(folder), FieldValue(remark)});
        tr.commit();
    });
}

DeleteOutcome DeleteAccountSet(AccountSetList& list, const QString& dataPath, const QString& name,
                               const QString& folder)
{
    DeleteOutcome out;
    if (!IsAccountSetFolderName(folder)) {
        out.step = DeleteOutcome::BadFolderName;
        out.detail = QStringLiteral("not an account-set folder name: \"%1\"").arg(folder);
        return out;
    }
    // The order matters. The row is deleted first but not committed, so an engine failure there
    // leaves the files untouched; then the folder goes, and a failure rolls the row's delete back;
    // the commit comes last.
    return list.Use([&](fb::Database& db) {
        // Declared outside the try blocks so that one transaction spans all three steps.
        fb::Transaction tr;
        try {
            tr = db.startTransaction();
            tr.execute(QStringLiteral("delete from ztlb where ztm = ?"), {FieldValue(name)});
        } catch (const fb::Error& e) {
            out.step = DeleteOutcome::RowFailed;
            out.detail = QString::fromUtf8(e.what());
            return out;  // the transaction rolls back as it goes
        }
        try {
            DeleteFolder(QDir(dataPath).filePath(folder));
        } catch (const FolderDeleteError& e) {
            out.step = DeleteOutcome::FolderFailed;
            out.detail = e.folder();
            return out;
        }
        try {
            tr.commit();
        } catch (const fb::Error& e) {
            // The folder has already gone here, unlike with the earlier RowFailed, which is
            // reported before any file is touched.
            out.step = DeleteOutcome::RowFailed;
            out.detail = QString::fromUtf8(e.what());
        }
        return out;
    });
}

FileOutcome BackupAccountSet(const fb::ServiceParams& service, const QString& databaseFile, const QString& target)
{
    FileOutcome out;
    const QString partial = partialFile(target, ".part");
    // Clears what an interrupted backup may have left under this name.
    QFile::remove(partial);
    try {
        fb::backupDatabase(service, databaseFile, partial);
    } catch (const fb::Error& e) {
        QFile::remove(partial);
        out.step = FileOutcome::ServiceFailed;
        out.detail = QString::fromUtf8(e.what());
        return out;
    }
    // On failure the older target is still in place and detail holds the system's error text.
    if (!replaceFile(partial, target, &out.detail)) {
        QFile::remove(partial);
        out.step = FileOutcome::ReplaceFailed;
    }
    return out;
}

FileOutcome RestoreAccountSet(const fb::ServiceParams& service, const QString& backupFile,
                              const QString& databaseFile)
{
    FileOutcome out;
    const QString partial = partialFile(databaseFile, ".restoring");
    QFile::remove(partial);
    try {
        fb::restoreDatabase(service, backupFile, partial, false, kRestorePageSize);
    } catch (const fb::Error& e) {
        QFile::remove(partial);
        out.step = FileOutcome::ServiceFailed;
        out.detail = QString::fromUtf8(e.what());
        return out;
    }
    // Until this rename the current database is unchanged, so a failed restore costs no more than
    // the partial file.
    if (!replaceFile(partial, databaseFile, &out.detail)) {
        QFile::remove(partial);
        out.step = FileOutcome::ReplaceFailed;
    }
    return out;
}

QString ProposedBackupName(const QString& folder, const QDate& today)
{
    // The spaces in the date format are copied as they stand: "set01" on 29 February 2024 gives
    // "set01 2024-02-29 备份.QvBak".
    return folder + today.toString(QStringLiteral(" yyyy-MM-dd ")) + QStringLiteral("备份.QvBak");
}

QString WithBackupExtension(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Cuts at the last dot, so "set.v1.old" becomes "set.v1.QvBak". A dot in first place starts no
    // extension: ".old" becomes ".old.QvBak".
    const QString stem = dot > 0 ? name.left(dot) : name;
    // Cut from the given text by length, so the folder part keeps its spelling and is empty for a
    // bare name.
    const QString dir = fileName.left(fileName.size() - name.size());
    return dir + stem + QStringLiteral(".QvBak");
}
