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
    return settings;
}
