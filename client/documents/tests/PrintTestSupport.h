#pragma once
// What the print tests share: printers that write PDF files, the texts of prepared pages and
// PDF files, documents as the print query returns them, and templates.

#include "client/core/ClientGlobals.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Printing.h"
#include "platform/report/TemplateXml.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace printtest {

// Printers of a fixed list; each print job writes the PDF file `output`.
class PdfPrinters : public report::PrinterAccess {
public:
    PdfPrinters(QStringList names, QString defaultName, QString output)
        : m_names(std::move(names)), m_default(std::move(defaultName)), m_output(std::move(output))
    {
    }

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
    bool runPrintDialog(QPrinter&, QWidget*) const override
    {
        ++dialogs;
        return dialogAnswer;
    }

    mutable QStringList created;  // the printer names print jobs were made for
    mutable int dialogs = 0;
    bool dialogAnswer = true;

private:
    QStringList m_names;
    QString m_default;
    QString m_output;
};

// Puts the printers in force for the test's lifetime; the system's printers afterwards.
class ScopedPrinters {
public:
    explicit ScopedPrinters(std::unique_ptr<PdfPrinters> printers) : m_printers(printers.get())
    {
        report::Printers::setAccess(std::move(printers));
        report::Printers::setCurrentPrinter(QString());
    }
    ~ScopedPrinters()
    {
        report::Printers::setAccess(std::make_unique<report::SystemPrinters>());
        report::Printers::setCurrentPrinter(QString());
    }
    PdfPrinters& operator*() const { return *m_printers; }
    PdfPrinters* operator->() const { return m_printers; }

private:
    PdfPrinters* m_printers;
};

// The texts of the prepared pages, page after page.
inline QStringList preparedTexts(const report::PreparedReport* report)
{
    QStringList texts;
    if (!report)
        return texts;
    for (const report::PreparedPage& page : report->pages)
        for (const report::PageItem& item : page.items)
            if (item.kind == report::ItemKind::Text && !item.text.isEmpty())
                texts << item.text;
    return texts;
}

// The text of a PDF file as pdftotext reads it, with the layout kept. Some CJK glyphs come back
// as their compatibility forms (Kangxi radicals); NFKC maps them back.
inline QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(stocktest::WaitMs))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// A PNG of the first PDF page beside it, to look at.
inline bool pdfToPng(const QString& pdf, const QString& pngStem)
{
    return QProcess::execute(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                              QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, pngStem})
        == 0;
}

// Folder where the tests leave what they render, to be looked at.
inline QString outputDir()
{
    const QString dir = QStringLiteral(STOCK_BINARY_DIR "/test-output/documents");
    QDir().mkpath(dir);
    return dir;
}

inline ds::Field field(const char* name, ds::FieldType type, int size = 0, int decimals = 0)
{
    ds::Field f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.size = size;
    f.decimals = decimals;
    return f;
}

inline Currency money(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// A sales-out document as the print query returns it: the header row and `lines` lines.
struct DanJuPackets {
    QString zb;
    QString cb;
};

inline DanJuPackets salesDocument(int lines)
{
    using ds::FieldType;
    const QList<ds::Field> zbFields = {field("LSH", FieldType::String, 20), field("DJBH", FieldType::String, 30),
                                       field("WLDW", FieldType::String, 100), field("JSR", FieldType::String, 50),
                                       field("DJJE", FieldType::Fixed, 18, 4), field("YSH", FieldType::Integer, 2)};
    const QList<ds::Field> cbFields = {field("LSH", FieldType::String, 20), field("XH", FieldType::Integer, 4),
                                       field("SPMC", FieldType::String, 100), field("SL", FieldType::Fixed, 18, 4),
                                       field("JE", FieldType::Fixed, 18, 4)};
    std::vector<ds::Row> rows;
    Currency total;
    // Stored out of order: the print form puts the lines in their order.
    for (int i = lines; i >= 1; --i) {
        const Currency amount = Currency::fromInt(10 * i);
        total += amount;
        rows.push_back({QStringLiteral("L1"), int64_t(i), QStringLiteral("商品%1").arg(i), Currency::fromInt(i), amount});
    }
    const std::vector<ds::Row> header = {
        {QStringLiteral("L1"), QStringLiteral("XSD-0001"), QStringLiteral("东方商行"), QStringLiteral("王五"), total, int64_t(1)}};
    return {ds::writeXmlPacket(zbFields, header), ds::writeXmlPacket(cbFields, rows)};
}

// Writes template XML to a file; false when it is no template.
inline bool writeTemplateText(const QString& path, const QString& xml)
{
    const report::TemplateReadResult read = report::readTemplate(xml.toUtf8());
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read.ok() && report::writeTemplateFile(*read.value, path);
}

// A template that shows what the document print forms hand over: the company row, the header
// by captions, the report functions, the lines and the blank rows, one per text.
inline QString documentTemplateXml(bool lines)
{
    QString xml = QStringLiteral(
        "<bandReport version=\"1\" name=\"测试单\">"
        "<page width=\"210\" height=\"297\" marginLeft=\"10\" marginTop=\"10\" marginRight=\"10\" marginBottom=\"10\">"
        "<reportTitle height=\"40\">"
        "<text left=\"0\" top=\"0\" width=\"190\" height=\"6\">公司:[系统设置.公司名称]</text>"
        "<text left=\"0\" top=\"6\" width=\"190\" height=\"6\">电话:[系统设置.电话]</text>"
        "<text left=\"0\" top=\"12\" width=\"190\" height=\"6\">操作员:[系统设置.当前操作员]</text>"
        "<text left=\"0\" top=\"18\" width=\"190\" height=\"6\">单号:[主表.单据编号]</text>"
        "<text left=\"0\" top=\"24\" width=\"190\" height=\"6\">单位:[主表.往来单位]</text>"
        "<text left=\"0\" top=\"30\" width=\"190\" height=\"6\">大写:[F数字转大写金额(主表.单据金额)]</text>");
    if (lines)
        xml += QStringLiteral(
            "<text left=\"0\" top=\"36\" width=\"95\" height=\"4\">细项:[f细项记录数()]</text>"
            "<text left=\"95\" top=\"36\" width=\"95\" height=\"4\">最少:[f最少打印行()]</text>"
            "</reportTitle>"
            "<data name=\"Lines\" dataSet=\"从表\" height=\"6\">"
            "<text left=\"0\" top=\"0\" width=\"190\" height=\"6\">行[从表.序号]:[从表.商品名称]</text>"
            "</data>"
            "<data name=\"Blank\" dataSet=\"空行\" height=\"6\">"
            "<text left=\"0\" top=\"0\" width=\"190\" height=\"6\">空[空行.序号]</text>"
            "</data>");
    else
        xml += QStringLiteral("</reportTitle>");
    xml += QStringLiteral("</page></bandReport>");
    return xml;
}

} // namespace printtest
