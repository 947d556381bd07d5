#pragma once
// Settings of the client installation that stay out of the connection dialog: the connection
// password the server checks, and the database administrator password of the local template
// cache. Both live in the program-wide ini file, section FuWuSeZhi, with the defaults below.

#include <QString>

struct TDm1Settings {
    static constexpr const char* Section = "FuWuSeZhi";
    static constexpr const char* ConnectionPasswordKey = "LianJieMiMa";
    static constexpr const char* DbAdminPasswordKey = "SuJuKuMiMa";

    QString ConnectionPassword = QStringLiteral("864253980462");
    QString DbAdminPassword = QStringLiteral("wrenfolio");
};

// The settings stored in iniFile; a missing file or key gives the default.
TDm1Settings ReadDm1Settings(const QString& iniFile);
