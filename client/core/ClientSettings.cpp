#include "client/core/ClientSettings.h"

#include "common/IniHelpers.h"

TDm1Settings ReadDm1Settings(const QString& iniFile)
{
    TDm1Settings settings;
    const QString section = QString::fromLatin1(TDm1Settings::Section);
    auto read = [&](const char* key, QString& value) {
        value = IniReadString(QString::fromLatin1(key), section, iniFile, value);
    };
    read(TDm1Settings::ConnectionPasswordKey, settings.ConnectionPassword);
    read(TDm1Settings::DbAdminPasswordKey, settings.DbAdminPassword);
    read(TDm1Settings::NameServiceUrlKey, settings.NameServiceUrl);
    read(TDm1Settings::NameServiceKeyKey, settings.NameServiceKey);
    return settings;
}
