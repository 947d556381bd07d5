#pragma once
// Settings of the client installation that stay out of the connection dialog: the connection
// password the server checks, the database administrator password of the local template
// cache, the outside name service of the number-account connection kind, and how long a remote
// call waits for its answer. All live in the program-wide ini file, section FuWuSeZhi, with the
// defaults below.

#include "common/NameService.h"

#include <QString>

struct TDm1Settings {
    static constexpr const char* Section = "FuWuSeZhi";
    static constexpr const char* ConnectionPasswordKey = "LianJieMiMa";
    static constexpr const char* DbAdminPasswordKey = "SuJuKuMiMa";
    static constexpr const char* NameServiceUrlKey = "NameServiceUrl";
    static constexpr const char* NameServiceKeyKey = "NameServiceKey";
    static constexpr const char* CallTimeoutKey = "DiaoYonCaoSi";  // seconds

    QString ConnectionPassword = QStringLiteral("864253980462");
    QString DbAdminPassword = QStringLiteral("wrenfolio");
    // The name service's base address ("http://host/"); empty until a site sets it, and then
    // the number-account kind finds no server.
    QString NameServiceUrl;
    QString NameServiceKey = QString::fromLatin1(DefaultNameServiceKey);  // cipher key of its requests
    // A call whose answer has not come after this many seconds fails like a lost connection.
    int CallTimeoutSeconds = 30;
};

// The settings stored in iniFile; a missing file or key gives the default.
TDm1Settings ReadDm1Settings(const QString& iniFile);
