#pragma once
// Preparation: evaluates a template against named data sets and lays out all pages, with page
// overflow, repeated column headers, groups, nested details, keep-together and page numbers
// (the page count is written into the texts that show it after the layout, or the report is
// laid out again with it when it decides what grows or shows).

#include "platform/report/Functions.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Template.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace ds {
class DataSet;
}

namespace report {

// A field's second name in templates, e.g. the column caption "单据编号" for field djbh.
struct FieldAlias {
    QString field;
    QString alias;
};

struct NamedDataSet {
    QString name;                  // compared without regard to case
    const ds::DataSet* set = nullptr;
    QList<FieldAlias> aliases;
};

struct PrepareResult {
    std::shared_ptr<const PreparedReport> report;  // null when preparation failed
    QString error;
    bool ok() const { return report != nullptr; }
};

// A template that would produce more pages fails instead.
constexpr int MaxPreparedPages = 10000;
// Rows that the aggregates (SUM, COUNT, MIN, MAX) of one preparation may read in all. A sum in
// a data band reads the band's rows once for every row it prints, so a template can ask for
// work that grows with the square of the rows; beyond this it fails instead.
constexpr qint64 MaxAggregateRows = 50'000'000;

// Never throws: a template error (an unknown field, a bad expression, a function that threw,
// too many pages, too many rows read by aggregates) comes back as the result's error, naming the
// band and object where there is one.
PrepareResult prepareReport(const Template& tmpl, const QList<NamedDataSet>& dataSets,
                            const FunctionRegistry& functions, const QDateTime& now);

} // namespace report
