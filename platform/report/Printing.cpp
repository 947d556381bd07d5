/*
 * Holds the process-wide printer state and sends prepared pages to a QPrinter. The short
 * printReport fills in the current printer and the access in use, then calls the longer one, which
 * creates the printer, optionally runs the dialog and hands the page range to paintOnPrinter.
 * Failures come back as message text, while a cancelled dialog has its own outcome.
 */
#include "platform/report/Printing.h"

#include "platform/report/PageRenderer.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {
namespace {

std::unique_ptr<PrinterAccess>& accessSlot()
{
    // Built on first use, so a replacement set through setAccess lands in the same slot that
    // access() reads.
    static std::unique_ptr<PrinterAccess> access = std::make_unique<SystemPrinters>();
    return access;
}

QString& chosenPrinter()
{
    static QString name;
    return name;
}

} // namespace

QStringList SystemPrinters::printerNames() const { return QPrinterInfo::availablePrinterNames(); }

QString SystemPrinters::defaultPrinterName() const { return QPrinterInfo::defaultPrinterName(); }

std::unique_ptr<QPrinter> SystemPrinters::createPrinter(const QString& name) const
{
    // An unknown name yields a null info, which falls back to the default printer below.
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

bool SystemPrinters::runPrintDialog(QPrinter& printer, QWidget* parent) const
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

PrinterAccess& Printers::access() { return *accessSlot(); }

void Printers::setAccess(std::unique_ptr<PrinterAccess> access)
{
    // Null brings back the system printers. The previous access is destroyed here, so references
    // obtained earlier from access() must not be used afterwards.
    accessSlot() = access ? std::move(access) : std::make_unique<SystemPrinters>();
}

QString Printers::currentPrinter()
{
    // The chosen name is kept even while its printer is missing, so it takes effect again once the
    // printer is listed again.
    const QString& chosen = chosenPrinter();
    if (!chosen.isEmpty() && access().printerNames().contains(chosen))
        return chosen;
    return access().defaultPrinterName();
}

void Printers::setCurrentPrinter(const QString& name) { chosenPrinter() = name; }

bool paintOnPrinter(const PreparedReport& report, QPrinter& printer, int from, int to, QString* error)
{
    const int count = report.pageCount();
    // Both ends are clamped to the page count: with 5 pages, 2 to 9 prints 2 to 5, and 0 to 0
    // prints 1 to 5. A reversed range such as 4 to 2 is refused below.
    const int first = from > 0 ? std::min(from, count) : 1;
    const int last = to > 0 ? std::min(to, count) : count;
    if (count == 0 || first > last) {
        if (error)
            *error = QStringLiteral("报表中没有可打印的页面");
        return false;
    }
    // With full page set, the painter's origin is the paper's corner rather than the margin's,
    // matching the paper rectangle used for rendering.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(report.pages[size_t(first - 1)]));
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("打印机“%1”无法打印").arg(printer.printerName());
        return false;
    }
    TextLayouter text;
    for (int n = first; n <= last; ++n) {
        const PreparedPage& page = report.pages[size_t(n - 1)];
        if (n > first) {
            // The layout must be set before newPage() so that the new sheet takes this page's size
            // and orientation.
            printer.setPageLayout(pageLayoutFor(page));
            if (!printer.newPage()) {
                if (error)
                    *error = QStringLiteral("打印机“%1”在第%2页停止").arg(printer.printerName()).arg(n);
                painter.end();
                return false;
            }
        }
        // Read again for each page, as the layout may have changed.
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        renderPage(painter, page, QRectF(QPointF(0, 0), paper.size()), text, false);
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("打印机“%1”打印失败").arg(printer.printerName());
        return false;
    }
    return true;
}

PrintResult printReport(const PreparedReport& report, const PrintOptions& options, const PrinterAccess& access)
{
    PrintResult result;
    std::unique_ptr<QPrinter> printer = access.createPrinter(options.printerName);
    if (!printer) {
        result.message = QStringLiteral("没有可用的打印机");
        return result;
    }
    printer->setFullPage(true);
    if (report.pageCount() > 0)
        printer->setPageLayout(pageLayoutFor(report.pages.front()));
    if (options.showDialog) {
        // The dialog starts with the whole report; an empty report still gets the range 1 to 1.
        printer->setFromTo(1, std::max(1, report.pageCount()));
        if (!access.runPrintDialog(*printer, options.dialogParent)) {
            result.outcome = PrintOutcome::Cancelled;
            return result;
        }
    }
    // Zeros mean all pages, and stay unless the user picked a page range in the dialog.
    int from = 0, to = 0;
    if (options.showDialog && printer->printRange() == QPrinter::PageRange) {
        from = printer->fromPage();
        to = printer->toPage();
    }
    // On failure the outcome keeps its default, Failed, and the message is the one paintOnPrinter
    // wrote.
    if (paintOnPrinter(report, *printer, from, to, &result.message)) {
        result.outcome = PrintOutcome::Printed;
        result.message.clear();
    }
    return result;
}

PrintResult printReport(const PreparedReport& report, bool showDialog, QWidget* dialogParent)
{
    return printReport(report, PrintOptions{Printers::currentPrinter(), showDialog, dialogParent}, Printers::access());
}

} // namespace report
