// The template file format: what is written reads back the same, and damaged or foreign
// input is refused with a reason instead of an exception.

#include "platform/report/TemplateXml.h"
#include "platform/report/tests/ReportTestSupport.h"

#include <QBuffer>
#include <random>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporttest;
using namespace report;

namespace {

// A template that sets every attribute away from its default.
Template everyFeature()
{
    // The line break, the ampersand and the angle brackets all need care in XML, so this text also
    // tests escaping.
    ReportObject t = text(QStringLiteral("单号：[主表.单据编号]\n第二行 & <标记>"), QRectF(1.5, 2, 60.25, 7));
    t.name = QStringLiteral("BillNo");
    t.visibleIf = QStringLiteral("主表.je > 0");
    t.stretch = Stretch::Fill;
    t.font = FontSpec{QStringLiteral("Noto Serif CJK SC"), 12.5, true, true, true};
    t.color = QColor(0x12, 0x34, 0x56);
    t.hAlign = HAlign::Right;
    t.vAlign = VAlign::Bottom;
    t.wordWrap = true;
    t.displayFormat = QStringLiteral("#,##0.00");
    // One side is left off, so a reader that simply switched on all four would be noticed.
    t.borders = Borders{true, false, true, true, 0.5, QColor(0xff, 0, 0)};
    t.fill = QColor(0xee, 0xee, 0xee);

    ReportObject line;
    line.kind = ObjectKind::Line;
    // Built from two corners with the second one higher, so the height is -6 and the line rises to
    // the right. Normalising the rectangle on the way through the file would turn the slope round.
    line.rect = QRectF(QPointF(0, 6), QPointF(190, 0));
    line.lineWidth = 0.4;
    line.lineColor = QColor(0, 0, 0xff);
    line.stretch = Stretch::Grow;

    ReportObject rect;
    rect.kind = ObjectKind::Rectangle;
    rect.rect = QRectF(0, 0, 190, 20);
    // Zero has to come back as a real zero, not be taken for an attribute that was left out.
    rect.lineWidth = 0;
    rect.fill = QColor(0xf0, 0xf8, 0xff);

    ReportObject picture;
    picture.kind = ObjectKind::Picture;
    picture.rect = QRectF(170, 0, 20, 10);
    picture.keepAspect = false;
    QImage logo(4, 2, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The buffer writes straight into picture.imageData, so the object holds the PNG bytes once
    // save returns.
    QBuffer buffer(&picture.imageData);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");

    // Copied after the PNG was written, then emptied: this one takes its image from a field
    // instead. Clearing the copy leaves the bytes in `picture` alone.
    ReportObject fieldPicture = picture;
    fieldPicture.imageData.clear();
    fieldPicture.imageSource = QStringLiteral("主表.logo");

    PageTemplate page;
    page.name = QStringLiteral("第一页");
    page.setup.paper = QSizeF(241, 279.4);
    page.setup.orientation = Orientation::Landscape;
    // Four different margins, so that two swapped sides cannot cancel out unnoticed.
    page.setup.marginLeft = 5;
    page.setup.marginTop = 6;
    page.setup.marginRight = 7;
    page.setup.marginBottom = 8;
    page.reportTitle = band(BandKind::ReportTitle, 20, {t, line, rect, picture, fieldPicture});
    page.pageHeader = band(BandKind::PageHeader, 10, {text(QStringLiteral("表头"))});
    // The band is optional in the page, so it must be assigned before its flags can be set through
    // the arrow.
    page.pageHeader->printOnFirstPage = false;
    page.pageFooter = band(BandKind::PageFooter, 8, {text(QStringLiteral("[PAGE]/[TOTALPAGES]"))});
    page.pageFooter->printOnLastPage = false;
    page.reportSummary = band(BandKind::ReportSummary, 12);
    // Lines is the name given to the nested data band below, not the name of a data set.
    page.reportSummary->visibleIf = QStringLiteral("COUNT(Lines) > 0");
    page.reportSummary->keepWithData = true;

    DataSection lines;
    lines.dataSet = QStringLiteral("从表");
    lines.data = band(BandKind::Data, 6, {text(QStringLiteral("[从表.品名]"))}, QStringLiteral("Lines"));
    // Two links test that the whole list survives. The second has different names on its two
    // sides, so exchanging detail and master field would show.
    lines.links = {{QStringLiteral("lsh"), QStringLiteral("lsh")}, {QStringLiteral("a"), QStringLiteral("b")}};
    lines.keepTogether = true;
    lines.columnHeader = band(BandKind::ColumnHeader, 7, {text(QStringLiteral("品名"))});
    lines.columnHeader->printAtStart = false;
    lines.footer = band(BandKind::Footer, 7, {text(QStringLiteral("[SUM(从表.je)]"))});
    lines.footer->keepWithData = true;
    Group group;
    group.condition = QStringLiteral("从表.类别");
    group.header = band(BandKind::GroupHeader, 6, {text(QStringLiteral("[从表.类别]"))});
    group.footer = band(BandKind::GroupFooter, 6);
    group.keepTogether = true;
    // The second group has a condition and nothing else: its missing header and footer must read
    // back as missing, not as empty bands.
    lines.groups = {group, Group{QStringLiteral("从表.dw"), std::nullopt, std::nullopt, false}};

    DataSection docs;
    docs.dataSet = QStringLiteral("主表");
    docs.data = band(BandKind::Data, 10, {}, QStringLiteral("Docs"));
    // `lines` carries links, and the reader accepts those only on a nested section, so it has to
    // sit inside `docs` and not directly on the page.
    docs.details = {lines};
    // This section and the one on the second page have no band name. The duplicate name check must
    // let that pass, though it refuses two sections that share a real name.
    page.sections = {docs, DataSection{band(BandKind::Data, 6), QStringLiteral("空行"), {}, false, std::nullopt, std::nullopt, {}, {}}};

    Template tmpl;
    tmpl.name = QStringLiteral("全部特性");
    // The second page keeps its default setup, so defaults are tested beside the changed values of
    // the first.
    tmpl.pages = {page, PageTemplate{}};
    tmpl.pages[1].sections = {DataSection{band(BandKind::Data, 6), QStringLiteral("主表"), {}, false, std::nullopt, std::nullopt, {}, {}}};
    return tmpl;
}

TEST(TemplateFormat, WhatIsWrittenReadsBackTheSame)
{
    const Template original = everyFeature();
    const QByteArray xml = writeTemplate(original);
    const TemplateReadResult read = readTemplate(xml);
    // Stops the test here on a failure, because the next lines dereference read.value.
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(*read.value, original);
    // Writing the result again must give the same bytes, which also shows up differences in the
    // output that comparing the templates would not.
    EXPECT_EQ(writeTemplate(*read.value), xml);
    // The prefix ends before the root tag closes, so further attributes may follow the version.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<bandReport version=\"1\""));

    const Template seeded = makeDefaultTemplate(Invoice::templateSpec());
    const TemplateReadResult again = readTemplate(writeTemplate(seeded));
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    EXPECT_EQ(*again.value, seeded);
}

TEST(TemplateFormat, FixtureFileLoadsAndFilesAreWrittenWhole)
{
    Report r;
    QString error;
    ASSERT_TRUE(r.loadFromFile(QStringLiteral(STOCK_TEST_DATA "/master_detail.fr3"), &error)) << error.toStdString();
    // The size checks are assertions because the lines after them index the first page and
    // section.
    ASSERT_EQ(r.layout().pages.size(), 1);
    const PageTemplate& page = r.layout().pages[0];
    ASSERT_EQ(page.sections.size(), 1);
    EXPECT_EQ(page.sections[0].details.at(0).links.at(0).masterField, QStringLiteral("lsh"));
    EXPECT_EQ(page.sections[0].details.at(0).columnHeader->objects.size(), 4);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.fr3"));
    ASSERT_TRUE(r.saveToFile(path, &error)) << error.toStdString();
    Report copy;
    ASSERT_TRUE(copy.loadFromFile(path, &error)) << error.toStdString();
    EXPECT_EQ(copy.layout(), r.layout());
    // The parent folders do not exist, so the file cannot be created; the save must report this
    // through its return value and the message.
    EXPECT_FALSE(r.saveToFile(dir.filePath(QStringLiteral("no/such/folder/x.fr3")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("无法写入"))) << error.toStdString();
}

struct Refusal {
    const char* input;
    const char* reason;
};

// Wraps a fragment in a valid root and page, so that the fragment is the only thing left to
// refuse.
QByteArray page(const char* inner)
{
    return QByteArray("<bandReport version=\"1\"><page>") + inner + "</page></bandReport>";
}

TEST(TemplateFormat, DamagedAndForeignInputIsRefusedWithAReason)
{
    // Fully expanded, b is only 8 * 10 = 80 characters, so the refusal must come from the document
    // type declaration itself and not from a size limit.
    const QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                              "<bandReport version=\"1\"><page><data dataSet=\"x\"><text>&b;</text></data></page></bandReport>";
    // The expected text need only occur somewhere in the message. The PNG header is given its
    // length of 16 because it contains zero bytes, at which a plain C string would end. The height
    // 1e9 is a readable number and fails on its range, and Lines and lines show that section names
    // are compared without regard to case.
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "不是报表模板"},
        {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "不是报表模板"},
        {"<html><body>销售单</body></html>", "不是报表模板（根元素为<html>）"},
        {"<?xml version=\"1.0\"?><Report Version=\"6.0\"><Page1/></Report>", "不是报表模板（根元素为<Report>）"},
        {"<bandReport><page/></bandReport>", "不是报表模板（没有格式版本）"},
        {"<bandReport version=\"2\"><page/></bandReport>", "不支持第2版的模板格式"},
        {"<bandReport version=\"1\"><page>", "文档过早的结束"},
        {laughs, "不接受文档类型声明"},
        {"<bandReport version=\"1\"></bandReport>", "模板中没有页面"},
        {"<bandReport version=\"1\"><page/></bandReport><more/>", "文档末尾有额外内容"},
        {page("<chart/>"), "此处不应有元素<chart>"},
        {page("<reportTitle><text colour=\"red\">x</text></reportTitle>"), "<text>上有未知的属性“colour”"},
        {page("<reportTitle height=\"abc\"/>"), "属性“height”应为0到5000之间的数字"},
        {page("<reportTitle height=\"-5\"/>"), "属性“height”应为0到5000之间的数字"},
        {page("<reportTitle height=\"1e9\"/>"), "属性“height”应为0到5000之间的数字"},
        {page("<reportTitle><text size=\"0\">x</text></reportTitle>"), "属性“size”应为1到500之间的数字"},
        {page("<reportTitle><text align=\"middle\">x</text></reportTitle>"), "属性“align”的值“middle”无法识别"},
        {page("<reportTitle><text color=\"no-colour\">x</text></reportTitle>"), "属性“color”不是颜色"},
        {page("<reportTitle><text bold=\"yes\">x</text></reportTitle>"), "属性“bold”应为true或false"},
        {page("<reportTitle><text border=\"around\">x</text></reportTitle>"), "未知的边框“around”"},
        {page("<reportTitle><text>x<b>y</b></text></reportTitle>"), "需要字符数据"},
        {page("<reportTitle><picture>!!not base64!!</picture></reportTitle>"), "图片数据不是base64编码"},
        {page("<reportTitle/><reportTitle/>"), "<reportTitle>出现了两次"},
        {page("stray text"), "此处不应有文字“stray text”"},
        {"<bandReport version=\"1\"><page marginLeft=\"150\" marginRight=\"100\"/></bandReport>", "页边距过大，没有可打印的区域"},
        {page("<data height=\"5\"/>"), "数据区需要指定数据集（dataSet）"},
        {page("<data dataSet=\"a\" link=\"x=y\"/>"), "只有嵌套的数据区才能关联主数据区"},
        {page("<data dataSet=\"a\"><data dataSet=\"b\" link=\"x\"/></data>"), "关联应写作 明细字段=主字段"},
        {page("<data dataSet=\"a\"><group/></data>"), "分组需要条件"},
        {page("<data name=\"Lines\" dataSet=\"a\"/><data name=\"lines\" dataSet=\"b\"/>"), "有两个数据区都名为“lines”"},
    };
    for (const auto& [input, reason] : cases) {
        const TemplateReadResult read = readTemplate(input);
        // A failed expectation does not end the loop, so one run reports all the cases that went
        // wrong.
        EXPECT_FALSE(read.ok()) << input.toStdString();
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(reason))) << input.toStdString() << " gave: " << read.error.toStdString();
    }
    // Sections nested deeper than any document needs are refused rather than followed.
    QByteArray deep = "<bandReport version=\"1\"><page>";
    for (int i = 0; i < 40; ++i)
        deep += "<data dataSet=\"a\">";
    // All 40 sections are closed again, so the XML is well formed and nesting depth is what
    // remains to be refused.
    deep += QByteArray("</data>").repeated(40) + "</page></bandReport>";
    EXPECT_TRUE(readTemplate(deep).error.contains(QStringLiteral("数据区嵌套过深")));
}

TEST(TemplateFormat, ARefusedFileLeavesTheLoadedTemplate)
{
    QTemporaryDir dir;
    Report r;
    ASSERT_TRUE(r.loadFromFile(QStringLiteral(STOCK_TEST_DATA "/master_detail.fr3")));
    // A copy of the layout, to compare with after each group of failed loads.
    const Template before = r.layout();

    const QString foreign = dir.filePath(QStringLiteral("logo.fr3"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The format is named explicitly because the .fr3 suffix does not tell Qt which one to write.
    // The result is a real PNG under a template's file name.
    ASSERT_TRUE(image.save(foreign, "PNG"));
    QString error;
    EXPECT_FALSE(r.loadFromFile(foreign, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("不是报表模板"))) << error.toStdString();
    EXPECT_EQ(r.layout(), before);

    EXPECT_FALSE(r.loadFromFile(dir.filePath(QStringLiteral("missing.fr3")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("无法读取"))) << error.toStdString();

    // An oversized file is refused before it is read (a sparse file costs no disk).
    const QString huge = dir.filePath(QStringLiteral("huge.fr3"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that must be refused.
    ASSERT_TRUE(file.resize(MaxTemplateBytes + 1));
    file.close();
    EXPECT_FALSE(r.loadFromFile(huge, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("大于"))) << error.toStdString();
    // Covers both the missing and the oversized file, since nothing was loaded successfully in
    // between.
    EXPECT_EQ(r.layout(), before);
}

} // namespace

namespace {

// Damaged copies of a real template (bytes flipped, cut, doubled, brackets and quotes put in)
// are read and, when they still read, prepared: every one ends in a result, none in a crash.
TEST(TemplateFormat, DamagedTemplatesEndInAResult)
{
    QFile file(QStringLiteral(STOCK_TEST_DATA "/master_detail.fr3"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    Invoice invoice(12);
    std::mt19937 random(20240301);  // fixed: the same damage on every run
    // Characters with a meaning in XML or in expressions and numbers. The braces add no
    // terminating zero, so sizeof gives exactly the 14 entries.
    const char inserts[] = {'<', '>', '[', ']', '"', '\'', '&', '0', '9', '-', '.', '(', ')', ' '};
    int read = 0;
    for (int i = 0; i < 400; ++i) {
        QByteArray damaged = original;
        const int edits = 1 + int(random() % 2);
        // The first edit may have removed everything; the empty check keeps the remainder below
        // from dividing by zero.
        for (int e = 0; e < edits && !damaged.isEmpty(); ++e) {
            const qsizetype at = qsizetype(random() % quint32(damaged.size()));
            // Values 3, 4 and 5 reach the default, so half of the edits put in one of the listed
            // characters and the other three kinds get a sixth each.
            switch (random() % 6) {
            case 0: damaged[at] = char(random() % 256); break;
            case 1: damaged.remove(at, qsizetype(1 + random() % 3)); break;
            // Doubles a stretch of up to 199 bytes in place, which can repeat whole tags or
            // attributes; a length of 0 changes nothing.
            case 2: damaged.insert(at, damaged.mid(at, qsizetype(random() % 200))); break;
            default: damaged[at] = inserts[random() % sizeof inserts]; break;
            }
        }
        // A new report each round, so no template or data set is left over from an earlier one.
        Report r;
        // A refusal is a proper result too, so these copies are just not counted.
        if (!r.loadFromData(damaged))
            continue;
        ++read;
        invoice.offerTo(r);
        // Offers the same sets again under the same names but with shorter lists: 经手人 and 金额 are
        // not among the pairs for 主表, nor 商品编号, 单位 and 单价 among those for 从表.
        r.setDataSet(QStringLiteral("主表"), invoice.header.get(), {{"djbh", "单据编号"}, {"wldw", "往来单位"}, {"rq", "日期"}});
        r.setDataSet(QStringLiteral("从表"), invoice.lines.get(), {{"pm", "品名"}, {"sl", "数量"}, {"je", "金额"}});
        const PrepareResult result = r.prepare();
        // Preparing may fail on damaged expressions, but then it must give a reason; a failure
        // with an empty message does not pass.
        EXPECT_TRUE(result.ok() || !result.error.isEmpty());
    }
    EXPECT_GT(read, 20) << read;  // the damage does not only ever break the XML
}

} // namespace
