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

struct ServerSettings {
    int DataPort = 1687;
    // Opens every account-set database and the account-set list. A secret: never logged.
    QString DbPassword = QStringLiteral("wrenfolio");
    // What a client must prove on connecting. A secret: never logged.
    QString ConnectionPassword = QStringLiteral("864253980462");
};

// Keys DataPort, DbPassword and ConnectionPassword of the server's section; a missing file,
// key or (for the port) a non-integer gives the default.
ServerSettings ReadServerSettings(const QString& iniFile);
