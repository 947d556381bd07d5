#pragma once
// Settings of the client installation that stay out of the connection dialog: the connection
// password the server checks, the database administrator password of the local template cache,
// and how long a remote call waits for its answer. They live in the program-wide ini file,
// section FuWuSeZhi, with the defaults below.

#include <QString>

struct TDm1Settings {
    static constexpr const char* Section = "FuWuSeZhi";
    static constexpr const char* ConnectionPasswordKey = "LianJieMiMa";
    static constexpr const char* DbAdminPasswordKey = "SuJuKuMiMa";
    static constexpr const char* CallTimeoutKey = "DiaoYonCaoSi";  // seconds

    QString ConnectionPassword = QStringLiteral("864253980462");
    QString DbAdminPassword = QStringLiteral("wrenfolio");
    // A call whose answer has not come after this many seconds fails like a lost connection.
    int CallTimeoutSeconds = 30;
};

// The settings stored in iniFile; a missing file or key gives the default.
TDm1Settings ReadDm1Settings(const QString& iniFile);
