// Exports of a prepared report, each read back: the workbook through FreeXL, the XML
// spreadsheet and the HTML by parsing, the RTF by extracting its text, the JPEG pages as images.

#include "platform/report/Export.h"
#include "platform/report/tests/ReportTestSupport.h"
#include "platform/xls/WorkbookReader.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace reporttest;
using namespace report;

namespace {

// Exports prepared reports to a temporary folder and compares what can be read back with the
// prepared pages or with known figures. Most tests start from this function, where 45 lines give
// two pages and 3 lines give one. The returned report outlives the Report and the data it was made
// from, so exporting must not need them. Both spreadsheet readers produce the same Grid, so a
// single expectation serves both formats; RTF goes through a small text extractor. The last test
// covers the choice of a file name, cancelling and failures.
std::shared_ptr<const PreparedReport> invoiceReport(int lines, int minimumLines = 0)
{
    Invoice invoice(lines, minimumLines);
    Report r;
    r.setTemplate(makeDefaultTemplate(Invoice::templateSpec()));
    invoice.offerTo(r);
    r.functions().add(capitalsFunction());
    const PrepareResult result = r.prepare();
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.report;
}

// One exported sheet cell as text, with "#" before numbers and "@" before dates.
using Grid = std::map<std::pair<int, int>, QString>;

Grid readXls(const QString& path)
{
    xls::WorkbookReader book;
    book.open(path);
    // Cells holding none of the types below get no entry, so two grids are equal only if the same
    // cells are filled.
    Grid grid;
    for (int r = 0; r < book.rowCount(); ++r) {
        for (int c = 0; c < book.columnCount(); ++c) {
            // An integer and a double of the same value give the same text: 150 and 150.0 both
            // become #150. The tests need not know which of the two the reader returns.
            const xls::CellValue v = book.cell(r, c);
            if (const auto* s = std::get_if<QString>(&v))
                grid[{r, c}] = *s;
            else if (const auto* i = std::get_if<qint64>(&v))
                grid[{r, c}] = u'#' + QString::number(*i);
            else if (const auto* d = std::get_if<double>(&v))
                grid[{r, c}] = u'#' + QString::number(*d);
            else if (const auto* date = std::get_if<QDate>(&v))
                grid[{r, c}] = u'@' + date->toString(Qt::ISODate);
        }
    }
    return grid;
}

Grid readXmlSpreadsheet(const QString& path, QStringList* sheets)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    Grid grid;
    // Zero-based like the grid keys, and -1 until the first row or cell has been met.
    int row = -1, column = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // An element outside the spreadsheet namespace fails the test, even where its local name
        // would fit.
        EXPECT_EQ(xml.namespaceUri(), ss) << xml.name().toString().toStdString();
        const auto name = xml.name();
        // Rows and cells carry an Index counted from 1, hence the 1 taken off. Gaps are therefore
        // kept, and a cell lands on the same key as in readXls.
        if (name == QLatin1String("Worksheet"))
            sheets->append(xml.attributes().value(ss, QStringLiteral("Name")).toString());
        else if (name == QLatin1String("Row"))
            row = xml.attributes().value(ss, QStringLiteral("Index")).toInt() - 1;
        else if (name == QLatin1String("Cell"))
            column = xml.attributes().value(ss, QStringLiteral("Index")).toInt() - 1;
        else if (name == QLatin1String("Data")) {
            // The type is read before the text, because readElementText moves the reader on to the
            // end of the element and its attributes are then gone.
            const QString type = xml.attributes().value(ss, QStringLiteral("Type")).toString();
            const QString data = xml.readElementText();
            // Numbers pass through a double so that they are written as in readXls. A date and
            // time is cut to its first ten characters, which are the date.
            grid[{row, column}] = type == QLatin1String("Number") ? u'#' + QString::number(data.toDouble())
                                  : type == QLatin1String("DateTime") ? u'@' + data.left(10)
                                                                      : data;
        }
    }
    // The loop also ends at a parse error, so this check tells a complete document from a broken
    // one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return grid;
}

// The map is ordered by row and then column, so the topmost and then leftmost match is found. A
// missing text gives -1 for both, which callers test before they use the position.
std::pair<int, int> find(const Grid& grid, const QString& text)
{
    for (const auto& [at, value] : grid)
        if (value == text)
            return at;
    return {-1, -1};
}

TEST(Export, WorkbookReadsBackWithNumbersAsNumbers)
{
    const auto report = invoiceReport(45, 10);  // two pages
    ASSERT_TRUE(report);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("销售出库单.xls"));
    const ExportResult result = exportReport(*report, ExportFormat::Xls, path);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(result.files, QStringList{path});
    const Grid grid = readXls(path);

    EXPECT_EQ(find(grid, QStringLiteral("朔风商贸有限公司")).first, 0);
    const auto [headerRow, nameColumn] = find(grid, QStringLiteral("品名"));
    // Stops here if the heading is missing, since the cells below are addressed relative to this
    // row.
    ASSERT_GE(headerRow, 0);
    const int amountColumn = find(grid, QStringLiteral("金额")).second;
    const int numberColumn = find(grid, QStringLiteral("序号")).second;
    ASSERT_GE(amountColumn, 0);
    // The first line right under the header, with its amount and number as numbers.
    EXPECT_EQ(grid.at({headerRow + 1, nameColumn}), QStringLiteral("农夫山泉 550ml"));
    // The cell holds the value 2.5 and not its printed form, so there is no second decimal.
    EXPECT_EQ(grid.at({headerRow + 1, amountColumn}), QStringLiteral("#2.5"));
    EXPECT_EQ(grid.at({headerRow + 1, numberColumn}), QStringLiteral("#1"));
    EXPECT_EQ(grid.at({headerRow + 2, amountColumn}), QStringLiteral("#150"));
    // Codes stay texts; "label：value" texts stay as they are.
    EXPECT_EQ(grid.at({headerRow + 1, nameColumn - 1}), QStringLiteral("SP1001"));
    EXPECT_GE(find(grid, QStringLiteral("日期：2024-03-01")).first, 0);
    // The second page's rows follow the first page's, its header repeated.
    int headers = 0;
    // The comparison counts as 1 or 0, so the sum is the number of headings found.
    for (const auto& [at, value] : grid)
        headers += value == QStringLiteral("品名");
    EXPECT_EQ(headers, 2);
    EXPECT_GT(find(grid, QStringLiteral("SP1045")).first, find(grid, QStringLiteral("SP1034")).first);
    // The total is a plain number here, while the HTML shows it as 6,937.50.
    EXPECT_EQ(grid.at({find(grid, QStringLiteral("合计")).first, amountColumn}), QStringLiteral("#6937.5"));
    EXPECT_GE(find(grid, QStringLiteral("金额大写：大写(6937.50)")).first, 0);

    // The XML spreadsheet holds the same cells.
    const QString xmlPath = dir.filePath(QStringLiteral("销售出库单.xml"));
    ASSERT_TRUE(exportReport(*report, ExportFormat::XmlSpreadsheet, xmlPath).ok());
    QStringList sheets;
    // Comparing whole grids covers the position, the type and the value of every filled cell at
    // once.
    EXPECT_EQ(readXmlSpreadsheet(xmlPath, &sheets), grid);
    // Both pages go onto one sheet.
    EXPECT_EQ(sheets, QStringList{QStringLiteral("Sheet1")});
}

TEST(Export, DatesInSpreadsheetsAreDates)
{
    // A leap day and the day after it: a date number that is off by one would show up here.
    auto rows = dataSet({field("rq", ds::FieldType::Date), field("memo", ds::FieldType::String, 10)},
                        {{QDate(2024, 2, 29), QStringLiteral("a")}, {QDate(2024, 3, 1), QStringLiteral("b")}});
    Template t;
    PageTemplate page;
    DataSection s;
    s.dataSet = QStringLiteral("rows");
    s.data = band(BandKind::Data, 6, {text(QStringLiteral("[rows.rq]")), text(QStringLiteral("[rows.rq]"), QRectF(40, 0, 40, 6)),
                                      text(QStringLiteral("[rows.memo]"), QRectF(80, 0, 40, 6))});
    // The same date appears twice in a row. Without a picture it is exported as a date; with this
    // one it becomes a text that keeps the printed form, month and day without leading zeros.
    s.data.objects[1].displayFormat = QStringLiteral("yyyy年m月d日");
    page.sections.append(s);
    t.pages.append(page);
    Report r;
    r.setTemplate(t);
    r.setDataSet(QStringLiteral("rows"), rows.get());
    ASSERT_TRUE(r.prepare().ok());
    QTemporaryDir dir;
    ASSERT_TRUE(exportReport(*r.prepared(), ExportFormat::Xls, dir.filePath(QStringLiteral("d.xls"))).ok());
    ASSERT_TRUE(exportReport(*r.prepared(), ExportFormat::XmlSpreadsheet, dir.filePath(QStringLiteral("d.xml"))).ok());
    // Objects at 0, 40 and 80 mm across become the columns 0, 1 and 2.
    const Grid expected{{{0, 0}, QStringLiteral("@2024-02-29")}, {{0, 1}, QStringLiteral("2024年2月29日")}, {{0, 2}, QStringLiteral("a")},
                        {{1, 0}, QStringLiteral("@2024-03-01")}, {{1, 1}, QStringLiteral("2024年3月1日")}, {{1, 2}, QStringLiteral("b")}};
    EXPECT_EQ(readXls(dir.filePath(QStringLiteral("d.xls"))), expected);
    QStringList sheets;
    EXPECT_EQ(readXmlSpreadsheet(dir.filePath(QStringLiteral("d.xml")), &sheets), expected);
}

// The text of an RTF document, skipping font and colour tables, pictures and shapes.
QString rtfText(const QByteArray& rtf, int* depthError)
{
    QString out;
    // skipFrom is the depth of the group being skipped, or -1 while text is collected.
    int depth = 0, skipFrom = -1;
    *depthError = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            continue;
        }
        if (c == '}') {
            // Tested before the depth goes down, because a group's content lies at the depth its
            // opening brace made. A group inside a skipped one lies deeper and does not end the
            // skipping.
            if (depth == skipFrom)
                skipFrom = -1;
            if (--depth < 0)
                *depthError = 1;
            continue;
        }
        if (c == '\\') {
            const char next = i + 1 < rtf.size() ? rtf[i + 1] : 0;
            // An escaped backslash or brace is text and must not change the depth. The extra step
            // passes the escaped character.
            if (next == '\\' || next == '{' || next == '}') {
                if (skipFrom < 0)
                    out += QLatin1Char(next);
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            while (k < rtf.size() && (rtf[k] == '-' || std::isdigit(uchar(rtf[k]))))
                ++k;
            const int param = rtf.mid(j, k - j).toInt();
            // One space after a control word only ends it and is not part of the text.
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            if (word == "*")
                ++k;
            if (skipFrom < 0) {
                // These words open groups whose content is not document text. Skipping starts at
                // the current depth and lasts until that group closes; \* marks a group that
                // readers may ignore.
                if (word == "fonttbl" || word == "colortbl" || word == "pict" || word == "shp" || rtf.mid(i, 2) == "\\*")
                    skipFrom = depth;
                else if (word == "u") {
                    // RTF writes the code as a signed 16-bit number, so larger codes are negative.
                    // The cast restores them: -27392 becomes 38144, which is 销.
                    out += QChar(ushort(param));
                    ++k;  // the replacement character
                } else if (word == "par" || word == "line")
                    out += u'\n';
            }
            // k is already at the next unread character, and the loop adds one.
            i = k - 1;
            continue;
        }
        // Line ends in the source of an RTF file carry no meaning; line breaks in the text come
        // from \par and \line above.
        if (skipFrom < 0 && c != '\n' && c != '\r')
            out += QLatin1Char(c);
    }
    // A depth above zero at the end means that a group was never closed.
    if (depth != 0)
        *depthError = 1;
    return out;
}

TEST(Export, DocumentFormatsCarryTheTextsInPlace)
{
    const auto report = invoiceReport(45);
    ASSERT_TRUE(report);
    QTemporaryDir dir;

    const QString html = dir.filePath(QStringLiteral("r.html"));
    ASSERT_TRUE(exportReport(*report, ExportFormat::Html, html).ok());
    QFile htmlFile(html);
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(htmlFile.readAll());
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_EQ(page.count(QStringLiteral("<div class=\"page\" style=\"width:210.00mm;height:297.00mm\">")), 2);
    // Each text sits where the page has it.
    const PageItem* title = findText(report->pages[0], QStringLiteral("销售出库单"));
    ASSERT_TRUE(title);
    // The position is formatted with two decimals as in the file, so this also fixes the unit and
    // the precision that are written.
    EXPECT_TRUE(page.contains(QStringLiteral("left:%1mm;top:%2mm;").arg(title->rect.left(), 0, 'f', 2).arg(title->rect.top(), 0, 'f', 2)));
    EXPECT_TRUE(page.contains(QStringLiteral("<span>农夫山泉 550ml</span>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<span>6,937.50</span>")));

    const QString rtf = dir.filePath(QStringLiteral("r.rtf"));
    ASSERT_TRUE(exportReport(*report, ExportFormat::Rtf, rtf).ok());
    QFile rtfFile(rtf);
    ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
    const QByteArray doc = rtfFile.readAll();
    EXPECT_TRUE(doc.startsWith("{\\rtf1\\ansi"));
    EXPECT_EQ(doc.count("\\sect\\sectd"), 1);  // two pages: two sections
    // The page size in twips, 1440 to the inch: 210 mm gives 11906 and 297 mm gives 16838. It is
    // stated once for each of the two sections.
    EXPECT_EQ(doc.count("\\pgwsxn11906\\pghsxn16838"), 2);
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // the comparison.
    for (char c : doc)
        EXPECT_LT(uchar(c), 0x80);  // everything else escaped
    int unbalanced = 0;
    const QString extracted = rtfText(doc, &unbalanced);
    EXPECT_EQ(unbalanced, 0);
    for (const QString& t : {QStringLiteral("朔风商贸有限公司"), QStringLiteral("康师傅红烧牛肉面"), QStringLiteral("金额大写：大写(6937.50)"), QStringLiteral("第 2 页 / 共 2 页")})
        EXPECT_TRUE(extracted.contains(t)) << t.toStdString();
}

TEST(Export, HtmlAndRtfEscapeWhatTheyQuote)
{
    // The value holds the characters with a meaning in either format: angle brackets and the
    // ampersand in HTML, braces and the backslash in RTF.
    auto rows = dataSet({field("t", ds::FieldType::String, 40)}, {{QStringLiteral("<b>A&B</b> {x} \\y")}});
    Template t;
    PageTemplate page;
    DataSection s;
    s.dataSet = QStringLiteral("rows");
    s.data = band(BandKind::Data, 6, {text(QStringLiteral("[rows.t]"))});
    page.sections.append(s);
    // The template's name ends up as the title of the HTML page, so it needs escaping too.
    t.name = QStringLiteral("<报表>");
    t.pages.append(page);
    Report r;
    r.setTemplate(t);
    r.setDataSet(QStringLiteral("rows"), rows.get());
    ASSERT_TRUE(r.prepare().ok());
    QTemporaryDir dir;
    ASSERT_TRUE(exportReport(*r.prepared(), ExportFormat::Html, dir.filePath(QStringLiteral("e.html"))).ok());
    QFile html(dir.filePath(QStringLiteral("e.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(content.contains(QStringLiteral("<span>&lt;b&gt;A&amp;B&lt;/b&gt; {x} \\y</span>")));
    EXPECT_TRUE(content.contains(QStringLiteral("<title>&lt;报表&gt;</title>")));
    EXPECT_FALSE(content.contains(QStringLiteral("<b>")));

    ASSERT_TRUE(exportReport(*r.prepared(), ExportFormat::Rtf, dir.filePath(QStringLiteral("e.rtf"))).ok());
    QFile rtf(dir.filePath(QStringLiteral("e.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    int unbalanced = 0;
    // The extractor undoes the escapes, so the original value must come back. Without escapes {x}
    // would still be balanced, but its braces would be missing from the text.
    EXPECT_TRUE(rtfText(rtf.readAll(), &unbalanced).contains(QStringLiteral("<b>A&B</b> {x} \\y")));
    EXPECT_EQ(unbalanced, 0);
}

TEST(Export, JpegWritesOneImagePerPage)
{
    QTemporaryDir dir;
    const auto two = invoiceReport(45);
    ASSERT_TRUE(two);
    const ExportResult result = exportReport(*two, ExportFormat::Jpeg, dir.filePath(QStringLiteral("单据.jpg")));
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    // With several pages the number goes between name and suffix; the single page further down
    // keeps the chosen name unchanged.
    EXPECT_EQ(result.files, (QStringList{dir.filePath(QStringLiteral("单据_1.jpg")), dir.filePath(QStringLiteral("单据_2.jpg"))}));
    for (const QString& file : result.files) {
        const QImage image(file);
        EXPECT_EQ(image.size(), QSize(1240, 1754)) << file.toStdString();  // A4 at 150 dpi
        // At 150 dpi, 12 mm is row 71 and 20 mm is row 118. Starting from white, a value below 64
        // shows that text was really drawn and not just a blank page of the right size.
        int darkest = 255;  // the company name's ink, 12 to 20 mm from the top, in the middle
        for (int y = 71; y < 118; ++y)
            for (int x = 500; x < 740; ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        EXPECT_LT(darkest, 64) << file.toStdString();
    }
    const auto one = invoiceReport(3);
    const ExportResult single = exportReport(*one, ExportFormat::Jpeg, dir.filePath(QStringLiteral("one.jpg")));
    ASSERT_TRUE(single.ok());
    EXPECT_EQ(single.files, QStringList{dir.filePath(QStringLiteral("one.jpg"))});
}

// Replaces the file dialog: it gives a fixed answer and keeps what it was asked, so the tests can
// check caption, filter and suggested name. An empty answer stands for a cancelled dialog.
class ScriptedChooser : public FileChooser {
public:
    explicit ScriptedChooser(QString answer) : m_answer(std::move(answer)) {}
    QString chooseSaveFile(QWidget*, const QString& caption, const QString& filter, const QString& suggested) override
    {
        asked << caption + u'|' + filter + u'|' + suggested;
        return m_answer;
    }
    QStringList asked;

private:
    QString m_answer;
};

TEST(Export, FileChoiceAndResults)
{
    const auto report = invoiceReport(3);
    ASSERT_TRUE(report);
    QTemporaryDir dir;

    ScriptedChooser cancel{QString()};
    const ExportResult cancelled = exportWithFileChoice(*report, ExportFormat::Pdf, cancel, nullptr, dir.filePath(QStringLiteral("a.pdf")));
    EXPECT_EQ(cancelled.outcome, ExportOutcome::Cancelled);
    EXPECT_TRUE(cancelled.files.isEmpty());
    EXPECT_EQ(cancel.asked, QStringList{QStringLiteral("导出文件|PDF文件(*.pdf)|") + dir.filePath(QStringLiteral("a.pdf"))});
    // Nothing may be written before a file has been chosen.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A name without a suffix gets the format's; an existing file is replaced.
    const QString target = dir.filePath(QStringLiteral("报表"));
    // The old file has the name the export should arrive at once the suffix is added, so this
    // covers the suffix and the replacing together.
    QFile old(target + QStringLiteral(".rtf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ScriptedChooser choose{target};
    const ExportResult done = exportWithFileChoice(*report, ExportFormat::Rtf, choose);
    ASSERT_TRUE(done.ok()) << done.message.toStdString();
    EXPECT_EQ(done.files, QStringList{target + QStringLiteral(".rtf")});
    // The old content was three bytes long, so the size proves that it was replaced.
    EXPECT_GT(QFileInfo(target + QStringLiteral(".rtf")).size(), 1000);

    // The folder does not exist, so no format can create its file. Each must return Failed with a
    // message and list no files.
    for (const ExportFormat format : {ExportFormat::Xls, ExportFormat::XmlSpreadsheet, ExportFormat::Pdf, ExportFormat::Jpeg, ExportFormat::Html, ExportFormat::Rtf}) {
        const ExportResult failed = exportReport(*report, format, dir.filePath(QStringLiteral("no/such/folder/x.") + exportSuffix(format)));
        EXPECT_EQ(failed.outcome, ExportOutcome::Failed) << exportSuffix(format).toStdString();
        EXPECT_TRUE(failed.files.isEmpty());
        EXPECT_FALSE(failed.message.isEmpty());
    }
    // A report without pages is turned down with its own message, and no file is left behind.
    const ExportResult empty = exportReport(PreparedReport{}, ExportFormat::Pdf, dir.filePath(QStringLiteral("empty.pdf")));
    EXPECT_EQ(empty.message, QStringLiteral("报表中没有页面"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("empty.pdf"))));
}

} // namespace
