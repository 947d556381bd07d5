/*
 * Ties a template to the data sets offered under names and prepares the report from them. Loading
 * replaces the template, and prepare() passes the template, sets, functions and report time to
 * prepareReport and keeps the result in m_prepared.
 */
#include "platform/report/Report.h"

#include "platform/dataset/DataSet.h"
#include "platform/report/TemplateXml.h"

namespace report {

Report::Report() = default;

bool Report::loadFromFile(const QString& path, QString* error)
{
    TemplateReadResult read = readTemplateFile(path);
    if (!read.ok()) {
        if (error)
            *error = read.error;
        return false;
    }
    // Reached only after a successful read, so a failed load leaves the current template in place.
    m_template = std::move(*read.value);
    return true;
}

bool Report::loadFromData(const QByteArray& data, QString* error)
{
    TemplateReadResult read = readTemplate(data);
    if (!read.ok()) {
        if (error)
            *error = read.error;
        return false;
    }
    m_template = std::move(*read.value);
    return true;
}

QByteArray Report::templateData() const { return writeTemplate(m_template); }

bool Report::saveToFile(const QString& path, QString* error) const { return writeTemplateFile(m_template, path, error); }

void Report::setDataSet(const QString& name, const ds::DataSet* set, const QList<FieldAlias>& aliases)
{
    // Names are unique regardless of case: setting "ORDERS" after "Orders" replaces it and moves
    // the entry to the end.
    removeDataSet(name);
    m_dataSets.append(Offered{name, set, aliases});
}

bool Report::removeDataSet(const QString& name)
{
    return m_dataSets.removeIf([&](const Offered& o) { return o.name.compare(name, Qt::CaseInsensitive) == 0; }) > 0;
}

QStringList Report::dataSetNames() const
{
    QStringList names;
    // Entries whose set is null stay in the list but are not reported.
    for (const Offered& o : m_dataSets)
        if (o.set)
            names << o.name;
    return names;
}

PrepareResult Report::prepare()
{
    // Dropped first, so a failed preparation leaves no earlier result behind.
    m_prepared.reset();
    QList<NamedDataSet> sets;
    for (const Offered& o : m_dataSets)
        if (o.set)
            sets.append(NamedDataSet{o.name, o.set.data(), o.aliases});
    // Without a valid report time, each call takes the current time.
    PrepareResult result = prepareReport(m_template, sets, m_functions,
                                         m_reportTime.isValid() ? m_reportTime : QDateTime::currentDateTime());
    m_prepared = result.report;
    return result;
}

} // namespace report
