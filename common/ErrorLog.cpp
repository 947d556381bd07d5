#include "common/ErrorLog.h"

#include "common/LocalTextFile.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

constexpr qsizetype KeptLines = 100;
const QString LineBreak = QStringLiteral("\r\n");

QMutex& logMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

QString ErrorLogEntry(const QString& detail, qint64 code, const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral(" 错误号：")
        + QString::number(code) + LineBreak + QStringLiteral("    错误内容：") + detail;
}

bool WriteErrorLog(const QString& detail, const QString& logFile, qint64 code, const QDateTime& when)
{
    try {
        QMutexLocker lock(&logMutex());
        QString reason;
        std::optional<LocalTextFile> log = ReadLocalTextFile(logFile, &reason);
        if (log) {
            QStringList lines = SplitTextLines(log->text);
            if (lines.size() > KeptLines)
                lines.resize(KeptLines);
            lines.prepend(ErrorLogEntry(detail, code, when));
            log->text = lines.join(LineBreak) + LineBreak;
            if (WriteLocalTextFile(logFile, *log, &reason))
                return true;
        }
        qWarning("Error log %s not written: %s", qUtf8Printable(logFile), qUtf8Printable(reason));
    } catch (...) {
        // Logging is the last resort of error handling; it must not become an error itself.
    }
    return false;
}

bool WriteErrorLog(const QString& detail, const QString& logFile, qint64 code)
{
    return WriteErrorLog(detail, logFile, code, QDateTime::currentDateTime());
}
