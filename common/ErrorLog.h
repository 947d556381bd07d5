#pragma once
// The error log: a text file with the newest entry at the top.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// One entry: "yyyy-MM-dd hh:mm:ss 错误号：<code>", CR LF, "    错误内容：<detail>".
// A detail holding line breaks makes the entry longer.
QString ErrorLogEntry(const QString& detail, qint64 code, const QDateTime& when);

// Cuts the log to its newest 100 lines, then puts the entry for `when` above them.
// A log that cannot be read or written is left as it was: the result is false and a warning
// goes to the Qt message handler; this never throws. Writers in different threads of the
// process take turns, so no entry is lost between them.
bool WriteErrorLog(const QString& detail, const QString& logFile, qint64 code, const QDateTime& when);

// The same, stamped with the current local time.
bool WriteErrorLog(const QString& detail, const QString& logFile, qint64 code);
