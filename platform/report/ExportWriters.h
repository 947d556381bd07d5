#pragma once
// The writers behind exportReport, one per format. Each throws ExportFailure on an error.

#include "platform/report/PreparedReport.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace report::exporting {

struct ExportFailure {
    QString message;
};

void writeXls(const PreparedReport& report, const QString& path);
void writeXmlSpreadsheet(const PreparedReport& report, const QString& path);
void writePdf(const PreparedReport& report, const QString& path);
QStringList writeJpegs(const PreparedReport& report, const QString& path);
void writeHtml(const PreparedReport& report, const QString& path);
void writeRtf(const PreparedReport& report, const QString& path);

// Writes text to a file atomically.
void saveText(const QString& path, const QByteArray& content);

// The report's texts laid on a spreadsheet grid.
struct SheetCell {
    int row = 0;
    int column = 0;
    QString text;
    FieldValue value;  // a number or date to write as such; NULL: write the text
    int decimals = 0;  // for numbers, as shown
};

struct SheetGrid {
    std::vector<double> columnWidths;  // mm
    int rowCount = 0;
    std::vector<SheetCell> cells;      // by row, then column
};

SheetGrid sheetGrid(const PreparedReport& report);

} // namespace report::exporting
