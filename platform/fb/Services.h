#pragma once
// Backup and restore through the engine's service manager.

#include "platform/fb/Database.h"

#include <QString>

namespace fb {

struct ServiceParams {
    // Empty for the embedded engine, else the server's host ("host" or "host/port").
    QString host;
    QString user = QStringLiteral("SYSDBA");
    QString password = QString::fromLatin1(DefaultPassword);
};

// Writes a backup of the database file dbPath into backupFile. The database may be attached
// meanwhile by this process. Raises fb::Error with the service's messages on failure.
void backupDatabase(const ServiceParams& service, const QString& dbPath, const QString& backupFile);

// Restores backupFile into dbPath. Without replace the target must not exist; with it, an
// existing file (attached by nobody) is overwritten. pageSize 0 keeps the backup's page size.
void restoreDatabase(const ServiceParams& service, const QString& backupFile, const QString& dbPath,
                     bool replace, int pageSize = 0);

} // namespace fb
