#pragma once
// The work behind the account-set management page, without dialogs: the management password,
// making a new account set from the template, and deleting, backing up and restoring one. The
// page asks the questions and shows the boxes; these functions change the files and the list.
//
// Every function that touches the list database takes it under the list's lock.

#include "platform/fb/Services.h"
#include "server/core/AccountSetList.h"

#include <QString>
#include <QStringList>

// Log numbers of the management page.
inline constexpr qint64 PasswordCheckErrorCode = 201011111719;
inline constexpr qint64 PasswordChangeErrorCode = 201011120109;
inline constexpr qint64 DeleteAccountSetErrorCode = 201011111812;
inline constexpr qint64 OpenNewDatabaseErrorCode = 201102231628;
inline constexpr qint64 InitNewDatabaseErrorCode = 201102231629;
inline constexpr qint64 BackupErrorCode = 201110280827;
inline constexpr qint64 RestoreErrorCode = 201110280852;

// A folder name an account set may have: ASCII letters and digits only, at least one. The
// name is all there is between the data folder and the set's database, so nothing else may
// reach the file system.
bool IsAccountSetFolderName(const QString& folder);

// The account set's database file: dataPath + folder + "/data.mdb".
QString AccountSetDatabaseFile(const QString& dataPath, const QString& folder);

enum class PasswordCheck { Match, Mismatch, Tampered };

// Compares the answer with the one ZTGLMM row. A password found in clear is replaced by its
// digest once it has matched. More or fewer rows than one give Tampered. The engine's failures
// propagate (fb::Error).
PasswordCheck CheckManagementPassword(AccountSetList& list, const QString& answer);

// Stores the digest of a new management password. fb::Error on failure.
void ChangeManagementPassword(AccountSetList& list, const QString& password);

// The outcome of making a set's database; `message` and `detail` for the box, `code` for the log.
struct CreateOutcome {
    enum Step { Done, FolderFailed, CopyFailed, OpenFailed, InitFailed } step = Done;
    QString detail;  // the engine's text (with the failing statement for InitFailed)
    bool ok() const { return step == Done; }
};

// Steps 3 to 5 of a new account set: the folder under dataPath (made when missing), the
// template copied over its "data.mdb", and the reset statements run on the copy, each committed
// by itself. A failure leaves what was made in place.
CreateOutcome CreateAccountSetDatabase(const QString& templateFile, const QString& dataPath,
                                       const QString& folder, const fb::ConnectParams& access,
                                       const QStringList& resetStatements);

// Adds the set to the list, stamped with the database's current time. fb::Error on failure.
void InsertAccountSet(AccountSetList& list, const QString& name, const QString& folder, const QString& remark);

// Removes the set's row and its folder: the row's delete is committed only when the folder has
// gone. A folder name that is no account-set folder name removes nothing.
struct DeleteOutcome {
    enum Step { Done, BadFolderName, RowFailed, FolderFailed } step = Done;
    QString detail;
    bool ok() const { return step == Done; }
};
DeleteOutcome DeleteAccountSet(AccountSetList& list, const QString& dataPath, const QString& name,
                               const QString& folder);

// Backs the database up into a temporary file beside target and moves it into target's place
// only when the backup is complete; an older target stays until then.
struct FileOutcome {
    enum Step { Done, ServiceFailed, ReplaceFailed } step = Done;
    QString detail;
    bool ok() const { return step == Done; }
};
FileOutcome BackupAccountSet(const fb::ServiceParams& service, const QString& databaseFile,
                             const QString& target);

// Restores the backup into a new file beside the database (page size 16384), which replaces the
// database only when the restore is complete. No one may be attached to the database.
FileOutcome RestoreAccountSet(const fb::ServiceParams& service, const QString& backupFile,
                              const QString& databaseFile);

// The name the backup dialog proposes: folder + " yyyy-MM-dd " + "备份.QvBak".
QString ProposedBackupName(const QString& folder, const QDate& today);

// The chosen name with the extension ".QvBak" in place of any other.
QString WithBackupExtension(const QString& fileName);
