// Printing through QPrinter: on the chosen or the current printer, with and without the print
// dialog. The printers are a fixed list whose printer writes a PDF file.

#include "platform/report/Printing.h"
#include "platform/report/tests/ReportTestSupport.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporttest;
using namespace report;

namespace {

// Stands in for the installed printers and records what the printing code asks of it. The
// interface's methods are const, so the records they write are mutable. Whatever name is asked
// for, the printer writes to the same output file; the name shows up only in the list of created
// printers.
class FakePrinters : public PrinterAccess {
public:
    FakePrinters(QStringList names, QString fallback, QString output)
        : m_names(std::move(names)), m_default(std::move(fallback)), m_output(std::move(output)) {}

    QStringList printerNames() const override { return m_names; }
    QString defaultPrinterName() const override { return m_default; }
    std::unique_ptr<QPrinter> createPrinter(const QString& name) const override
    {
        created << name;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_output);
        return printer;
    }
    bool runPrintDialog(QPrinter& printer, QWidget*) const override
    {
        // The action runs before the answer is returned, so it can read what the caller has set on
        // the printer and leave its own choices there, as a user would in the dialog.
        ++dialogs;
        if (dialogAction)
            dialogAction(printer);
        return dialogAnswer;
    }

    mutable QStringList created;
    mutable int dialogs = 0;
    bool dialogAnswer = true;
    std::function<void(QPrinter&)> dialogAction;

private:
    QStringList m_names;
    QString m_default;
    QString m_output;
};

// Reads the page total from the first /Count entry, which a PDF keeps in its page tree. Latin-1
// turns each byte into one character, so binary streams do not disturb the search. Gives -1 if the
// file cannot be opened or has no such entry.
int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const auto match = QRegularExpression(QStringLiteral("/Count (\\d+)")).match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        output = dir.filePath(QStringLiteral("printed.pdf"));
        auto fake = std::make_unique<FakePrinters>(QStringList{QStringLiteral("前台打印机"), QStringLiteral("仓库打印机")},
                                                   QStringLiteral("前台打印机"), output);
        // Taken before the move, which empties the local pointer. Printers owns the fake from then
        // on, so this pointer may be used only until the next setAccess().
        printers = fake.get();
        Printers::setAccess(std::move(fake));
        // The choice is held statically and would carry over from one test to the next, so it is
        // cleared here and again in TearDown.
        Printers::setCurrentPrinter(QString());

        Invoice invoice(45);
        Report r;
        r.setTemplate(makeDefaultTemplate(Invoice::templateSpec()));
        invoice.offerTo(r);
        const PrepareResult result = r.prepare();
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        // The invoice and the report object end with SetUp; the tests work on the prepared result
        // alone. A failed assertion here keeps the test body from running, so the tests can
        // dereference it unchecked.
        report = result.report;
        ASSERT_EQ(report->pageCount(), 2);
    }

    void TearDown() override
    {
        Printers::setAccess(nullptr);
        Printers::setCurrentPrinter(QString());
    }

    QTemporaryDir dir;
    QString output;
    FakePrinters* printers = nullptr;
    std::shared_ptr<const PreparedReport> report;
};

TEST_F(PrintingTest, TheCurrentPrinterIsTheChosenOneWhileInstalled)
{
    EXPECT_EQ(Printers::currentPrinter(), QStringLiteral("前台打印机"));  // the default until one is chosen
    Printers::setCurrentPrinter(QStringLiteral("仓库打印机"));
    EXPECT_EQ(Printers::currentPrinter(), QStringLiteral("仓库打印机"));
    // A name that is not in the list does not stick: the default is current again. With no
    // printers and no default, the result below is an empty string.
    Printers::setCurrentPrinter(QStringLiteral("已拆除的打印机"));
    EXPECT_EQ(Printers::currentPrinter(), QStringLiteral("前台打印机"));
    Printers::setAccess(std::make_unique<FakePrinters>(QStringList{}, QString(), output));
    EXPECT_EQ(Printers::currentPrinter(), QString());
    EXPECT_TRUE(Printers::access().printerNames().isEmpty());
}

TEST_F(PrintingTest, DirectPrintGoesToTheCurrentPrinterWithoutDialog)
{
    Printers::setCurrentPrinter(QStringLiteral("仓库打印机"));
    const PrintResult result = printReport(*report, false);
    EXPECT_EQ(result.outcome, PrintOutcome::Printed) << result.message.toStdString();
    // Comparing the whole list also shows that just one printer was created.
    EXPECT_EQ(printers->created, QStringList{QStringLiteral("仓库打印机")});
    EXPECT_EQ(printers->dialogs, 0);
    EXPECT_EQ(pdfPages(output), 2);
}

TEST_F(PrintingTest, TheDialogCanCancelOrChoosePages)
{
    // Cancelling comes first, while no output exists yet, so the missing file proves that nothing
    // was printed.
    printers->dialogAnswer = false;
    const PrintResult cancelled = printReport(*report, true);
    EXPECT_EQ(cancelled.outcome, PrintOutcome::Cancelled);
    EXPECT_EQ(printers->dialogs, 1);
    EXPECT_FALSE(QFile::exists(output));

    printers->dialogAnswer = true;
    int offeredTo = 0;
    printers->dialogAction = [&](QPrinter& printer) {
        // Read before the range is overwritten: it holds the last page offered to the user, 2 for
        // this report. Choosing 2 to 2 then leaves one page in the PDF.
        offeredTo = printer.toPage();
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
    };
    const PrintResult printed = printReport(*report, true);
    EXPECT_EQ(printed.outcome, PrintOutcome::Printed) << printed.message.toStdString();
    EXPECT_EQ(offeredTo, 2);
    EXPECT_EQ(pdfPages(output), 1);
}

TEST_F(PrintingTest, APrinterThatCannotPrintFails)
{
    // The folder is never created, so the PDF file cannot be opened for writing.
    Printers::setAccess(std::make_unique<FakePrinters>(QStringList{QStringLiteral("坏打印机")}, QStringLiteral("坏打印机"),
                                                       dir.filePath(QStringLiteral("no/such/folder/out.pdf"))));
    const PrintResult result = printReport(*report, false);
    EXPECT_EQ(result.outcome, PrintOutcome::Failed);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_EQ(printReport(PreparedReport{}, false).outcome, PrintOutcome::Failed);
}

TEST_F(PrintingTest, EachPageKeepsItsPaper)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    PreparedReport mixed;
    // Portrait, landscape and an odd size in one job, without any content, since only the paper of
    // each page is measured.
    mixed.pages.push_back(PreparedPage{QSizeF(210, 297), {}});
    mixed.pages.push_back(PreparedPage{QSizeF(297, 210), {}});
    mixed.pages.push_back(PreparedPage{QSizeF(241, 140), {}});
    ASSERT_EQ(printReport(mixed, false).outcome, PrintOutcome::Printed);
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-png"), output, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(process.waitForFinished(stocktest::WaitMs));
    ASSERT_EQ(process.exitCode(), 0);
    // Sorted by name, the images come in page order and match the expected sizes index by index.
    const QStringList pngs = QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pngs.size(), 3);
    const QSize expected[] = {{210, 297}, {297, 210}, {241, 140}};  // one pixel per millimetre
    for (int i = 0; i < 3; ++i) {
        const QSize size = QImage(dir.filePath(pngs[i])).size();
        // One pixel of slack for rounding: PDF paper is measured in points, and 210 mm is about
        // 595.28 of them, not a whole number.
        EXPECT_LE(std::abs(size.width() - expected[i].width()), 1) << i;
        EXPECT_LE(std::abs(size.height() - expected[i].height()), 1) << i;
    }
}

} // namespace
