/*
 * Reads and writes the window's keys in the section that ServerSettingsSection names. Each
 * function opens the ini file anew and keeps nothing between calls. The writers first call
 * EnsurePrivateSettingsFile(), then change their own keys and save. The account password goes
 * through ProtectSetting() on the way out and RevealSetting() on the way in, both with
 * NameServiceKey.
 */
#include "server/app/WindowSettings.h"

#include "common/IniFile.h"
#include "server/core/ServerSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace {

QString section()
{
    return QString::fromLatin1(ServerSettingsSection);
}

} // namespace

TServerWindowSettings ReadServerWindowSettings(const QString& iniFile)
{
    const IniFile ini(iniFile);
    const QString s = section();
    // An untouched instance supplies the defaults, so they are stated only once, in the struct.
    const TServerWindowSettings d;
    TServerWindowSettings r;
    auto text = [&](const char* key, const QString& def) {
        return ini.readString(QLatin1String(key), s, def);
    };
    r.ChkYuMinChecked = ini.readBool(QStringLiteral("ChkYuMinChecked"), s, d.ChkYuMinChecked);
    r.EdtSuZiZangHaoTxt = text("EdtSuZiZangHaoTxt", d.EdtSuZiZangHaoTxt);
    r.InitialManagementPassword = text("InitialManagementPassword", d.InitialManagementPassword);
    r.PublicAddressUrl = text("PublicAddressUrl", d.PublicAddressUrl);
    r.NameServiceUrl = text("NameServiceUrl", d.NameServiceUrl);
    r.NameServiceKey = text("NameServiceKey", d.NameServiceKey);
    r.UpdateConfigUrl = text("UpdateConfigUrl", d.UpdateConfigUrl);
    r.UpdateServerFileUrl = text("UpdateServerFileUrl", d.UpdateServerFileUrl);
    r.UpdateClientFileUrl = text("UpdateClientFileUrl", d.UpdateClientFileUrl);
    // Comes last because it needs NameServiceKey, which must already have been read from the file.
    r.EdtSuZiZangHaoMiMaTxt = RevealSetting(text("EdtSuZiZangHaoMiMaTxt", QString()), r.NameServiceKey);
    return r;
}

// With the report switched off only the switch is written; the account and password keys in the
// file are left alone.
void WriteAddressReportSettings(const QString& iniFile, const TServerWindowSettings& settings)
{
    // Comes before the save, because a new file gets its owner-only mode when it is created here.
    EnsurePrivateSettingsFile(iniFile);
    IniFile ini(iniFile);
    const QString s = section();
    ini.writeBool(QStringLiteral("ChkYuMinChecked"), s, settings.ChkYuMinChecked);
    if (settings.ChkYuMinChecked) {
        ini.writeString(QStringLiteral("EdtSuZiZangHaoTxt"), s, settings.EdtSuZiZangHaoTxt);
        ini.writeString(QStringLiteral("EdtSuZiZangHaoMiMaTxt"), s,
                        ProtectSetting(settings.EdtSuZiZangHaoMiMaTxt, settings.NameServiceKey));
    }
    ini.save();
}

QString BackupDialogFolder(const QString& iniFile)
{
    const QString last = IniFile(iniFile).readString(QStringLiteral("LastBackupFolder"), section(), QString());
    // The remembered folder may have been deleted or be on a drive that is no longer mounted, so
    // it counts only while it is a folder.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void WriteBackupDialogFolder(const QString& iniFile, const QString& chosenFile)
{
    EnsurePrivateSettingsFile(iniFile);
    IniFile ini(iniFile);
    // Stores the folder and not the file: "/data/b/x.bak" is remembered as "/data/b".
    ini.writeString(QStringLiteral("LastBackupFolder"), section(), QFileInfo(chosenFile).absolutePath());
    ini.save();
}

// The port is written as given, with no check of its range here.
void WriteDataPort(const QString& iniFile, int port)
{
    EnsurePrivateSettingsFile(iniFile);
    IniFile ini(iniFile);
    ini.writeInteger(QStringLiteral("DataPort"), section(), port);
    ini.save();
}

bool EnsurePrivateSettingsFile(const QString& iniFile)
{
    if (QFileInfo::exists(iniFile)) {
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const QFileDevice::Permissions mode = QFile::permissions(iniFile);
        // Removes only the group and other bits: mode 0644 becomes 0600 and 0750 becomes 0700. A
        // file that is already private is not touched.
        return (mode & others) == QFileDevice::Permissions() || QFile::setPermissions(iniFile, mode & ~others);
    }
    QFile file(iniFile);
    // The mode is given at creation, so the file is at no moment open to others. NewOnly makes the
    // call fail, and the function return false, if another process creates the file after the
    // check above.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
