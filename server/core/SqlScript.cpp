/*
 * Splits an SQL script into single statements without their terminators. The scan moves through
 * the text once, collecting characters until the current terminator appears. Comments and quoted
 * text are stepped over whole, so a terminator inside them does not split a statement. A SET TERM
 * line changes the terminator for what follows and is not returned as a statement.
 */
#include "server/core/SqlScript.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace {

// "SET TERM <new>" as the whole text before the current terminator.
QString newTerminator(const QString& statement)
{
    // The statement arrives trimmed and without its terminator: "SET TERM ^ ;" is seen as "SET
    // TERM ^" and yields "^", and a later "SET TERM ; ^" switches back.
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = setTerm.match(statement);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Index just past the end of the comment or quoted text that starts at i, or -1 when none does.
qsizetype skipCommentOrQuote(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
    if (c == u'-' && next == u'-') {
        // The line break is left for the main loop, which copies it, so a comment kept inside a
        // statement cannot swallow the next line. An unclosed comment or quote runs to the end of
        // the text.
        const qsizetype end = text.indexOf(u'\n', i);
        return end < 0 ? text.size() : end;
    }
    if (c == u'/' && next == u'*') {
        const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? text.size() : end + 2;
    }
    if (c == u'\'' || c == u'"') {
        // A doubled quote inside reads as two adjacent quoted strings, which end at the same place.
        const qsizetype end = text.indexOf(c, i + 1);
        return end < 0 ? text.size() : end + 1;
    }
    return -1;
}

} // namespace

QStringList SplitSqlScript(const QString& script)
{
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    qsizetype i = 0;
    while (i < script.size()) {
        const qsizetype skipped = skipCommentOrQuote(script, i);
        if (skipped >= 0) {
            // Comments ahead of a statement are dropped, since they would keep newTerminator from
            // matching at the start; those within a statement stay.
            const bool isComment = script[i] == u'-' || script[i] == u'/';
            if (!(isComment && current.trimmed().isEmpty()))
                current += script.mid(i, skipped - i);
            i = skipped;
            continue;
        }
        if (QStringView(script).mid(i).startsWith(terminator)) {
            i += terminator.size();
            const QString statement = current.trimmed();
            current.clear();
            const QString changed = newTerminator(statement);
            if (!changed.isEmpty())
                terminator = changed;
            else if (!statement.isEmpty())
                statements.append(statement);
            continue;
        }
        current += script[i];
        ++i;
    }
    // The last statement may lack a terminator; blank text after the final one adds nothing.
    const QString rest = current.trimmed();
    if (!rest.isEmpty())
        statements.append(rest);
    return statements;
}

QStringList LoadSqlScript(const QString& resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("SQL script missing: " + resourcePath.toStdString());
    return SplitSqlScript(QString::fromUtf8(file.readAll()));
}
