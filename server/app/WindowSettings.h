#pragma once
// The main window's own keys in the server's section of "Set.Ini" (the service's keys are read
// by ReadServerSettings in server/core): the address report to the name service, the outside
// endpoints, and the initial management password of the installation.
//
// The file holds secrets (the database and connection passwords, the number-account password),
// so it is made readable by its owner only; later writes keep that mode.

#include "common/NameService.h"
#include "common/ProtectedSetting.h"

#include <QString>

struct TServerWindowSettings {
    // Address report to the name service: off unless the administrator turns it on.
    bool ChkYuMinChecked = false;
    QString EdtSuZiZangHaoTxt = QStringLiteral("0");  // number account, read back as an integer
    QString EdtSuZiZangHaoMiMaTxt;                     // its password (in clear here, protected in the file)

    // What the management password prompt names as the default; the list database is made with it.
    QString InitialManagementPassword = QStringLiteral("admin");

    // Outside endpoints. Empty: not configured, so nothing is fetched.
    QString PublicAddressUrl;   // a page that shows the caller's public IPv4 address
    QString NameServiceUrl;     // the name service's base address, e.g. "http://host/"
    QString NameServiceKey = QString::fromLatin1(DefaultNameServiceKey);  // cipher key of the name-service requests
    QString UpdateConfigUrl;    // version text
    QString UpdateServerFileUrl;  // server package; its digest is at this address + ".sha256"
    QString UpdateClientFileUrl;  // client package
};

// Reads the keys; missing ones give the defaults above. A number-account password written in
// clear by an earlier installation is read as it is.
TServerWindowSettings ReadServerWindowSettings(const QString& iniFile);

// Writes ChkYuMinChecked and, when it is on, the account and its protected password (on close).
// Raises IniWriteError when the file cannot be written.
void WriteAddressReportSettings(const QString& iniFile, const TServerWindowSettings& settings);

// Writes DataPort (after a port change). Raises IniWriteError.
void WriteDataPort(const QString& iniFile, int port);

// The folder the backup and restore dialogs start in: that of the last backup or restore
// (key LastBackupFolder) while it exists, else the user's documents folder, else the home folder.
QString BackupDialogFolder(const QString& iniFile);
// Remembers the folder of a file chosen for a backup or restore. Raises IniWriteError.
void WriteBackupDialogFolder(const QString& iniFile, const QString& chosenFile);

// Makes the settings file readable by its owner only: empty when it does not exist yet, and an
// existing one (an installation script may have written it first) loses any group and other
// access. False when it cannot be made or its access cannot be narrowed.
bool EnsurePrivateSettingsFile(const QString& iniFile);
