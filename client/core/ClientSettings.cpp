/*
 * Fills a TDm1Settings from one section of the ini file, starting from the struct's built-in
 * defaults and replacing them key by key.
 */
#include "client/core/ClientSettings.h"

#include "common/IniHelpers.h"

TDm1Settings ReadDm1Settings(const QString& iniFile)
{
    TDm1Settings settings;
    const QString section = QString::fromLatin1(TDm1Settings::Section);
    auto read = [&](const char* key, QString& value) {
        // The value serves as its own fallback: before the call it still holds the member's
        // default, which is passed as the last argument.
        value = IniReadString(QString::fromLatin1(key), section, iniFile, value);
    };
    read(TDm1Settings::ConnectionPasswordKey, settings.ConnectionPassword);
    read(TDm1Settings::DbAdminPasswordKey, settings.DbAdminPassword);
    read(TDm1Settings::NameServiceUrlKey, settings.NameServiceUrl);
    read(TDm1Settings::NameServiceKeyKey, settings.NameServiceKey);
    const int seconds = IniReadInteger(QString::fromLatin1(TDm1Settings::CallTimeoutKey), section, iniFile,
                                       settings.CallTimeoutSeconds);
    if (seconds > 0)  // nonsense keeps the default rather than calls that never end
        settings.CallTimeoutSeconds = seconds;
    return settings;
}
