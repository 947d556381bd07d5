#pragma once
// The server's folders and the settings its remote-method service needs, read from the
// program-wide "Set.Ini".

#include "common/QvClasses.h"

#include <QString>

// The section of the server's settings: the main window's own name.
inline constexpr char ServerSettingsSection[] = "FrmZck_JxcS_201312071006";
inline constexpr char ServerVersion[] = "2017.03.16";

// The folders under `home` (the program's folder or the --home folder): "data/" for the
// account-set list, the template and one folder per account set; "set/" for settings and log.
TAppInfo_qv ServerAppInfo(const QString& home);

// The page cache of each account set's database, in pages of the database (8 KB for the
// template's): 16 MB a set in use, the engine's own default. A page takes memory once it has been
// read. 32 768 pages (256 MB) hold the header table of a million documents, which lets a list
// count them from memory, a little faster than from the system's file cache.
inline constexpr int DefaultDbCachePages = 2048;

struct ServerSettings {
    int DataPort = 1687;
    int DbCachePages = DefaultDbCachePages;
    // Opens every account-set database and the account-set list. A secret: never logged.
    QString DbPassword = QStringLiteral("wrenfolio");
    // What a client must prove on connecting. A secret: never logged.
    QString ConnectionPassword = QStringLiteral("864253980462");
};

// Keys DataPort, DbCachePages, DbPassword and ConnectionPassword of the server's section; a
// missing file or key, a non-integer or a cache size below 1 gives the default.
ServerSettings ReadServerSettings(const QString& iniFile);
