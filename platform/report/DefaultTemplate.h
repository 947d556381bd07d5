#pragma once
// Builds a clean, printable template from column descriptions, so that every template kind can
// be seeded into a new account set: the company name with a line of its details, the title, the
// header fields as "caption：value" under them (three a row, the last one taking the rest of its
// row and wrapping), the line table with its column header (repeated on every page that holds
// lines, blank rows or the totals) and a total row, the amount in capitals, a signature line and
// page numbers. The totals never stand on a page without a row of the table above them.
//
// The caller fills the column descriptions from its own column sets; this layer knows nothing
// of them. Header and title repeat on every page, the totals, the amount in capitals and the
// signatures close the last page. The table takes the width of an A4 page in proportion to the
// columns' widths, in landscape when the columns are too wide for portrait.

#include "platform/report/Template.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace report {

struct ColumnDescription {
    QString field;
    QString caption;
    int width = 80;            // grid width in pixels
    HAlign alignment = HAlign::Left;
    int decimals = -1;         // decimals a number is shown with; -1: as its data set shows it
    bool sum = false;          // totalled in the total row
};

struct DefaultTemplateSpec {
    QString name;                            // the template's name
    QString title;                           // e.g. "销售出库单"
    QString companyName;                     // a text with expressions, e.g. "[系统设置.公司名称]"
    QString companyDetails;                  // a smaller line under it (address, telephone); empty: none
    QString headerDataSet;                   // e.g. "主表"
    QList<ColumnDescription> headerFields;
    QString lineDataSet;                     // e.g. "从表"; empty: no line table
    QList<ColumnDescription> lineColumns;
    QString lineNumberCaption;               // e.g. "序号": a first column numbering the lines
    QString blankRowDataSet;                 // e.g. "空行": empty rows printed after the lines
    QString blankRowNumberField;             // its field numbering the rows, e.g. "xh"
    QString totalCaption = QStringLiteral("合计");
    // The amount in capitals: the function that writes it, the caption before it, and the
    // field it is taken from: a summed line column (the lines' total), else a header field.
    QString amountInWordsFunction;           // e.g. "f数字转大写金额"; empty: no such line
    QString amountInWordsCaption = QStringLiteral("金额大写：");
    QString amountField;
    QStringList signatures = {QStringLiteral("制单人"), QStringLiteral("审核人"), QStringLiteral("经手人"), QStringLiteral("签收人")};
    QString pageNumberText = QStringLiteral("第 [PAGE] 页 / 共 [TOTALPAGES] 页");
};

// The name of the line table's data band, which the total row's sums refer to.
inline const char* const DefaultLinesBand = "Lines";

Template makeDefaultTemplate(const DefaultTemplateSpec& spec);

} // namespace report
