#pragma once
// The schema version of an account-set database (table VERSION_NUMBER) and the check that brings a
// database up to the version this server knows before a client logs in to it.

#include "platform/fb/Database.h"

#include <QString>
#include <QStringList>

// The version this server's schema has; a database without VERSION_NUMBER is at version 0.
inline constexpr int CurrentDbVersion = 2;
// The application marker in VERSION_NUMBER.APP_NAME, compared exactly.
inline constexpr char DbAppName[] = "qvjyjxc";

// Log numbers of the check's failures.
inline constexpr qint64 DbVersionReadErrorCode = 201303261555;
inline constexpr qint64 DbVersionScriptErrorCode = 201303261614;

// The statements that lift a database from version `from` to version `to`
// (0 <= from <= to <= CurrentDbVersion): the script of each version from `from` to `to` - 1, one
// after the other. Throws std::out_of_range for versions outside that range.
QStringList CollectVersionScripts(int from, int to);

// Makes sure db is an account-set database of this system and at CurrentDbVersion, running the
// version scripts it lacks, each statement committed by itself. True when the database is at the
// current version afterwards; otherwise false with the text for the user in message. Failures of
// the database are also written to logFile. A failing script statement stops the run; the
// statements before it stay applied.
// Checks of one account set (accountSet: its folder name, letter case ignored) take turns, so that
// of two clients arriving at once only the first runs the scripts and the second finds them done.
bool CheckDbVersion(QString& message, fb::Database& db, const QString& accountSet,
                    const QString& logFile);
