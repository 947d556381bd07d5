#include "client/core/ClientSettings.h"

#include "common/IniHelpers.h"

TDm1Settings ReadDm1Settings(const QString& iniFile)
{
    TDm1Settings settings;
    const QString section = QString::fromLatin1(TDm1Settings::Section);
    settings.ConnectionPassword = IniReadString(QString::fromLatin1(TDm1Settings::ConnectionPasswordKey), section,
                                                iniFile, settings.ConnectionPassword);
    settings.DbAdminPassword = IniReadString(QString::fromLatin1(TDm1Settings::DbAdminPasswordKey), section,
                                             iniFile, settings.DbAdminPassword);
    const int seconds = IniReadInteger(QString::fromLatin1(TDm1Settings::CallTimeoutKey), section, iniFile,
                                       settings.CallTimeoutSeconds);
    if (seconds > 0)  // nonsense keeps the default rather than calls that never end
        settings.CallTimeoutSeconds = seconds;
    return settings;
}
