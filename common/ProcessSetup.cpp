#include "common/ProcessSetup.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

void UseCachedLocalTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}
