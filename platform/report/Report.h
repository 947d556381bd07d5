#pragma once
// One report: a template, the named data sets and program functions it may use, and the
// prepared pages. The print forms hold one of these; the preview, the printer and the
// exporters take its prepared pages.
//
//   report::Report r;
//   if (!r.loadFromFile(path, &why)) ...           // a bad or foreign file is refused
//   r.setDataSet("主表", &header, {{"djbh", "单据编号"}});
//   r.functions().add({"f数字转大写金额", "function f数字转大写金额(xx: extended): string;", ...});
//   const report::PrepareResult result = r.prepare();
//   preview->setReport(result.report);
//
// Texts are measured with fonts, so preparing needs a QGuiApplication; it runs on its thread.

#include "platform/report/Functions.h"
#include "platform/report/Preparer.h"
#include "platform/report/Template.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

namespace ds {
class DataSet;
}

namespace report {

class Report {
public:
    Report();

    // Replace the template. A file or blob that is no valid template is refused with the
    // reason in `error`, and the template loaded before stays.
    bool loadFromFile(const QString& path, QString* error = nullptr);
    bool loadFromData(const QByteArray& data, QString* error = nullptr);
    void setTemplate(Template tmpl) { m_template = std::move(tmpl); }
    const Template& layout() const { return m_template; }
    QByteArray templateData() const;
    bool saveToFile(const QString& path, QString* error = nullptr) const;

    // Offers a data set to the template under `name` (compared without regard to case),
    // replacing one of that name. The data set stays the caller's; one destroyed meanwhile is
    // no longer offered.
    void setDataSet(const QString& name, const ds::DataSet* set, const QList<FieldAlias>& aliases = {});
    bool removeDataSet(const QString& name);
    QStringList dataSetNames() const;

    FunctionRegistry& functions() { return m_functions; }
    const FunctionRegistry& functions() const { return m_functions; }

    // The date and time that DATE and TIME answer; by default the moment of each preparation.
    void setReportTime(const QDateTime& time) { m_reportTime = time; }

    // Prepares all pages anew; the previous result is dropped first, also when this fails.
    PrepareResult prepare();
    std::shared_ptr<const PreparedReport> prepared() const { return m_prepared; }

private:
    struct Offered {
        QString name;
        QPointer<const ds::DataSet> set;
        QList<FieldAlias> aliases;
    };

    Template m_template;
    QList<Offered> m_dataSets;
    FunctionRegistry m_functions;
    QDateTime m_reportTime;
    std::shared_ptr<const PreparedReport> m_prepared;
};

} // namespace report
