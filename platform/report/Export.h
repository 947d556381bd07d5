#pragma once
// Exports of a prepared report: Excel 97-2003 workbook (.xls), XML spreadsheet (Excel 2003
// XML), PDF, JPEG page images, HTML and RTF. Every file is written atomically; an existing
// file is replaced without asking (the file choice is where a user would be asked).
//
// The spreadsheet exports lay the report's texts on a grid: texts that start at the same
// left edge share a column, texts at the same height of a page share a row; numbers and dates
// are written as such, in the form the page shows them.

#include "platform/report/PreparedReport.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace report {

enum class ExportFormat { Xls, XmlSpreadsheet, Pdf, Jpeg, Html, Rtf };

enum class ExportOutcome { Exported, Cancelled, Failed };

struct ExportResult {
    ExportOutcome outcome = ExportOutcome::Failed;
    QString message;    // why it failed
    QStringList files;  // what was written (JPEG: one file per page)
    bool ok() const { return outcome == ExportOutcome::Exported; }
};

// JPEG pages are written at this resolution.
constexpr int JpegDotsPerInch = 150;

// Writes the report to `path`. A JPEG export of several pages writes "name_1.jpg",
// "name_2.jpg", ... beside the chosen name; one page goes to `path` itself.
ExportResult exportReport(const PreparedReport& report, ExportFormat format, const QString& path);

// For a file dialog: "PDF文件(*.pdf)"; and the suffix a chosen name without one receives.
QString exportFilter(ExportFormat format);
QString exportSuffix(ExportFormat format);

// Where the user chooses the file to export to; tests give their own answer.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen path, or empty when the user cancelled.
    virtual QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suggestedPath) = 0;
};

// A save dialog that does not ask before replacing a file.
class DialogFileChooser : public FileChooser {
public:
    QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suggestedPath) override;
};

// Asks for the file, adds the format's suffix when the name has none, and exports.
ExportResult exportWithFileChoice(const PreparedReport& report, ExportFormat format, FileChooser& chooser,
                                  QWidget* parent = nullptr, const QString& suggestedPath = {});

} // namespace report
