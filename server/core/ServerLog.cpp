#include "server/core/ServerLog.h"

#include <QRegularExpression>

QString EngineMessage(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

QString MaskSecrets(const QString& text)
{
    // mm = '<literal with doubled quotes>', in any letter case and spacing.
    static const QRegularExpression digest(QStringLiteral(R"((\bmm\s*=\s*)'(?:[^']|'')*')"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(digest, QStringLiteral("\\1'***'"));
    return masked;
}
