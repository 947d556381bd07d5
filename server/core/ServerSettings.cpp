/*
 * Turns a home folder into the server's fixed paths and reads its settings from an INI file, with
 * a default-built ServerSettings supplying each fallback; neither function keeps state.
 */
#include "server/core/ServerSettings.h"

#include "common/IniHelpers.h"

TAppInfo_qv ServerAppInfo(const QString& home)
{
    TAppInfo_qv info;
    // The folders below are appended directly, so the path must end in one slash: "/srv/app" and
    // "/srv/app/" both give "/srv/app/data/".
    info.AppPath = home.endsWith(u'/') ? home : home + u'/';
    info.DataPath = info.AppPath + QStringLiteral("data/");
    info.SetPath = info.AppPath + QStringLiteral("set/");
    info.LogFile = info.SetPath + QStringLiteral("Log.txt");
    info.IniFile = info.SetPath + QStringLiteral("Set.Ini");
    info.Version = QString::fromLatin1(ServerVersion);
    return info;
}

ServerSettings ReadServerSettings(const QString& iniFile)
{
    const QString section = QString::fromLatin1(ServerSettingsSection);
    const ServerSettings defaults;
    ServerSettings s;
    s.DataPort = IniReadInteger(QStringLiteral("DataPort"), section, iniFile, defaults.DataPort);
    s.DbCachePages = IniReadInteger(QStringLiteral("DbCachePages"), section, iniFile, defaults.DbCachePages);
    // Zero or a negative number is a valid integer to the reader, so it is replaced here.
    if (s.DbCachePages < 1)
        s.DbCachePages = defaults.DbCachePages;
    s.DbPassword = IniReadString(QStringLiteral("DbPassword"), section, iniFile, defaults.DbPassword);
    s.ConnectionPassword = IniReadString(QStringLiteral("ConnectionPassword"), section, iniFile,
                                         defaults.ConnectionPassword);
    return s;
}
