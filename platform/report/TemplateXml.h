#pragma once
// The template file format: UTF-8 XML with the root element <bandReport version="1">. It is
// what the template blob holds and what template files (".fr3") contain. Reading validates
// the whole document and answers with a result; a damaged template or a foreign file is
// refused with a message, never by an exception.
//
//   <bandReport version="1" name="销售出库单">
//     <page width="210" height="297" orientation="portrait" marginLeft="10" ...>
//       <reportTitle height="20"><text left="0" top="0" width="190" height="8" ...>…</text></reportTitle>
//       <pageHeader height="..."/>
//       <data name="Lines" dataSet="从表" height="6" keepTogether="true" link="lsh=lsh">
//         <columnHeader height="7">…</columnHeader>
//         <group condition="[从表.类别]"><groupHeader …/><groupFooter …/></group>
//         <text …/> <line x1="0" y1="0" x2="0" y2="6"/> <rect …/> <picture …>base64</picture>
//         <footer height="7">…</footer>
//         <data …>nested detail section</data>
//       </data>
//       <pageFooter height="8"/> <reportSummary height="30"/>
//     </page>
//   </bandReport>

#include "platform/report/Template.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace report {

constexpr int TemplateFormatVersion = 1;
// Larger inputs are refused before parsing.
constexpr qint64 MaxTemplateBytes = 32 * 1024 * 1024;

struct TemplateReadResult {
    std::optional<Template> value;
    QString error;  // why the input is refused; empty on success
    bool ok() const { return value.has_value(); }
};

TemplateReadResult readTemplate(const QByteArray& data);
TemplateReadResult readTemplateFile(const QString& path);

QByteArray writeTemplate(const Template& tmpl);
// Writes atomically; false with `error` set when the file cannot be written.
bool writeTemplateFile(const Template& tmpl, const QString& path, QString* error = nullptr);

} // namespace report
