#include "common/StarterTemplateList.h"

#include <QRegularExpression>
#include <QSet>

QByteArray WriteStarterTemplateList(const QList<TStarterTemplateEntry>& entries)
{
    QByteArray text = "# Print templates of a new account set: template kind, tab, name. Made from the client's\n"
                      "# kinds, reports and column presets by client/reports/tests/BaoBiaoStarterTemplates_test\n"
                      "# (STOCK_WRITE_STARTER_TEMPLATES=1); do not edit by hand.\n";
    for (const TStarterTemplateEntry& e : entries)
        text += e.MuBanLeiXin.toUtf8() + '\t' + e.MuBanMin.toUtf8() + '\n';
    return text;
}

bool ReadStarterTemplateList(const QByteArray& text, QList<TStarterTemplateEntry>& entries, QString* error)
{
    static const QRegularExpression kindPattern(QStringLiteral("^[A-Za-z0-9]+$"));
    QList<TStarterTemplateEntry> read;
    QSet<QString> kinds;
    int number = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++number;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'\t');
        const bool wellFormed = parts.size() == 2 && kindPattern.match(parts[0]).hasMatch() && !parts[1].trimmed().isEmpty();
        if (!wellFormed || kinds.contains(parts[0])) {
            if (error)
                *error = QStringLiteral("line %1 of the template list: %2").arg(number).arg(line);
            return false;
        }
        kinds.insert(parts[0]);
        read.append({parts[0], parts[1].trimmed()});
    }
    entries = read;
    return true;
}
