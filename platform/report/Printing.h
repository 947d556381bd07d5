#pragma once
// Printing prepared reports through QPrinter, with or without the print dialog, on a printer
// chosen by name. The installed printers and the dialog are reached through one interface,
// PrinterAccess, so that tests can offer no printer, a fixed list, or a printer that writes a
// PDF file. The program's current printer (the system default until one is chosen) lives here.

#include "platform/report/PreparedReport.h"

#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;
class QWidget;

namespace report {

class PrinterAccess {
public:
    virtual ~PrinterAccess() = default;
    virtual QStringList printerNames() const = 0;
    // Empty when no printer is installed.
    virtual QString defaultPrinterName() const = 0;
    // A printer for that name (an empty or unknown name gives the default printer).
    virtual std::unique_ptr<QPrinter> createPrinter(const QString& name) const = 0;
    // Lets the user adjust the print job; false when the user cancels.
    virtual bool runPrintDialog(QPrinter& printer, QWidget* parent) const = 0;
};

// The printers of this computer and Qt's print dialog.
class SystemPrinters : public PrinterAccess {
public:
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    std::unique_ptr<QPrinter> createPrinter(const QString& name) const override;
    bool runPrintDialog(QPrinter& printer, QWidget* parent) const override;
};

// Process-wide printer state, used on the GUI thread only.
class Printers {
public:
    // The access in use; SystemPrinters until replaced.
    static PrinterAccess& access();
    static void setAccess(std::unique_ptr<PrinterAccess> access);

    // The current printer: the one chosen last while it is still installed, else the
    // default printer; empty when no printer is installed.
    static QString currentPrinter();
    static void setCurrentPrinter(const QString& name);
};

enum class PrintOutcome { Printed, Cancelled, Failed };

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::Failed;
    QString message;  // why it failed
};

struct PrintOptions {
    QString printerName;      // empty: the default printer
    bool showDialog = false;
    QWidget* dialogParent = nullptr;
};

PrintResult printReport(const PreparedReport& report, const PrintOptions& options, const PrinterAccess& access);
// Prints on the current printer through Printers::access().
PrintResult printReport(const PreparedReport& report, bool showDialog, QWidget* dialogParent = nullptr);

// Paints the pages on a printer that is ready to print (no dialog). `from` and `to` are
// 1-based page numbers, 0 for all; false with `error` set when the printer refuses.
bool paintOnPrinter(const PreparedReport& report, QPrinter& printer, int from, int to, QString* error);

} // namespace report
