// The document print forms on their own: what they hand the report (the company row, header and
// lines by caption, blank rows up to the minimum, the report functions), the minimum line count
// per template in the ini file, the kinds without lines, printing from the preview and directly
// on printers that write PDF files, zoom, exports and a template that cannot be loaded.

#include "client/documents/DanJuDaYinBase.h"
#include "client/documents/tests/PrintTestSupport.h"
#include "client/documents/tests/StarterTemplateSupport.h"
#include "common/IniHelpers.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/RecordingMessagePresenter.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

using printtest::PdfPrinters;
using printtest::preparedTexts;

// Template number the print forms get unless a test passes another. It becomes part of the ini key
// for the minimum line count, so two numbers mean two stored values.
const QString Bh = QStringLiteral("20240301080000001");

// Stands in for the save dialog of an export: it answers with a fixed path and counts how often it
// was asked, so no real dialog waits for input during the test.
class ExportChooser : public report::FileChooser {
public:
    explicit ExportChooser(QString path) : m_path(std::move(path)) {}
    QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return m_path;
    }
    int asked = 0;

private:
    QString m_path;
};

// Gives each test a temporary program folder, the session globals the print forms read, a template
// with lines and two printers that write to one PDF file. Message boxes go to a recording
// presenter, so a failure shows up as text in boxes() instead of a window that blocks.
class DanJuDaYinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ProgramSession = {};
        AppInfo.SetPath = dir.path() + QStringLiteral("/set/");
        AppInfo.LogFile = AppInfo.SetPath + QStringLiteral("Log.txt");
        ZtInfo.Path = dir.path() + QStringLiteral("/zt01/");
        ZtInfo.IniFile = ZtInfo.Path + QStringLiteral("Set.Ini");
        // The folders have to exist before anything is written below them, because opening a file
        // for writing does not create missing folders.
        QDir().mkpath(AppInfo.SetPath);
        QDir().mkpath(ZtInfo.Path);
        XtszInfo.GonSiMin = QStringLiteral("朔岚棠商贸有限公司");
        XtszInfo.DianHua = QStringLiteral("0571-88886666");
        CurrentUser.Name = QStringLiteral("张三");
        // One character per right, '1' meaning granted, so the rights checks do not get in the way
        // of these tests.
        CurrentUser.QuanXian = QString(115, u'1');
        templateFile = ZtInfo.Path + QStringLiteral("temp.fr3");
        // With true the template has a part that asks for lines. A kind without lines cannot print
        // it, so the test for those kinds writes the other variant over this file.
        ASSERT_TRUE(printtest::writeTemplateText(templateFile, printtest::documentTemplateXml(true)));
        pdf = dir.filePath(QStringLiteral("printed.pdf"));
        // Two names with the front desk printer as the default let a test tell the default printer
        // from a chosen one. Whichever is used, the output lands in pdf.
        printers = std::make_unique<printtest::ScopedPrinters>(std::make_unique<PdfPrinters>(
            QStringList{QStringLiteral("前台打印机"), QStringLiteral("仓库打印机")}, QStringLiteral("前台打印机"), pdf));
    }

    void TearDown() override
    {
        // Destroying the scope puts the system's printers back while the fixture's other members
        // still exist.
        printers.reset();
        ProgramSession = {};
    }

    // A print form of the class made as the printing forms make it, with a document of `lines`
    // lines (none for kinds without lines).
    std::unique_ptr<TFrmDanJuDaYinBase> printForm(const char* printClass, int lines, const QString& bh = Bh)
    {
        auto form = CreateDanJuDaYinForm(QString::fromLatin1(printClass), nullptr);
        EXPECT_NE(form, nullptr) << printClass;
        // EXPECT_NE records a failure but carries on, so the helper has to leave here before the
        // form is used.
        if (!form)
            return form;
        // The kind is looked up by its print class because it carries the template type, the front
        // part of the ini key: "XsdMb" for the sales form.
        const TDanJuKindInfo* kind = nullptr;
        for (const TDanJuKindInfo& k : DanJuKinds())
            if (QLatin1String(k.PrintClass) == QLatin1String(printClass))
                kind = &k;
        form->MuBanLeiXin = QString::fromUtf8(kind->MuBanLeiXin);
        form->MuBanMin = bh;
        form->MuBanFile = templateFile;
        // The packets hold a header and the requested number of lines. A form without lines gets
        // an empty text in place of the second packet, even when lines were asked for.
        const printtest::DanJuPackets packets = printtest::salesDocument(lines);
        QString error;
        EXPECT_TRUE(form->LoadDanJu(packets.zb, form->HasConBiao ? packets.cb : QString(), &error)) << error.toStdString();
        return form;
    }

    // Shows the preview as the modal preview would and waits for its first report.
    static QStringList shown(TFrmDanJuDaYinBase& form)
    {
        // show() returns at once, where a modal call would wait for the user, so the test can go
        // on working with the open form. If no report could be made, the pointer handed on is
        // null.
        form.show();
        EXPECT_TRUE(stocktest::waitUntil([&] { return form.isVisible(); }));
        return preparedTexts(form.frxprvw1->report().get());
    }

    // The pattern covers the whole text, so only the numbered blank rows such as "空4" pass and
    // other texts containing that character do not.
    static QStringList blankRows(const QStringList& texts) { return texts.filter(QRegularExpression(QStringLiteral("^空\\d+$"))); }

    // The texts of the messages recorded since the test began, oldest first. The list is not
    // cleared between steps, so a second failure makes it two entries long.
    QStringList boxes() const
    {
        QStringList list;
        for (const RecordedMessage& m : presenter.messages())
            list << m.text;
        return list;
    }

    QTemporaryDir dir;
    // Declared before usePresenter, which holds on to it: members are destroyed in reverse order,
    // so the presenter outlives the scope that uses it.
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter usePresenter{presenter};
    std::unique_ptr<printtest::ScopedPrinters> printers;
    QString templateFile;
    QString pdf;
};

// Blank rows take up the numbering after the last line: 3 lines with a minimum of 10 give the
// blank rows 4 to 10. With 10 or 12 lines the minimum is already reached and there are none, and
// without lines the numbers start at 1.
TEST_F(DanJuDaYinTest, LinesComeInTheirOrderAndBlankRowsFillUpToTheMinimum)
{
    const struct {
        int lines;
        int minimum;
        QStringList blank;
    } cases[] = {
        {3, 10, {"空4", "空5", "空6", "空7", "空8", "空9", "空10"}},
        {12, 10, {}},
        {10, 10, {}},
        {0, 2, {"空1", "空2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        auto form = printForm("TFrmXiaoSouDanDaYin", c.lines);
        // Written after the document is loaded and before the form is shown, so the case passes
        // only if the stored minimum is read that late and not when the form is made.
        IniWriteInteger(form->MinNumKey(), QStringLiteral("FrmXiaoSouDanDaYin"), c.minimum, ZtInfo.IniFile);
        const QStringList texts = shown(*form);
        EXPECT_EQ(blankRows(texts), c.blank);
        QStringList expectedLines;
        // Built by counting up, so the comparison checks the order of the lines as well as their
        // number.
        for (int i = 1; i <= c.lines; ++i)
            expectedLines << QStringLiteral("行%1:商品%1").arg(i);
        EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^行"))), expectedLines);
        EXPECT_TRUE(texts.contains(QStringLiteral("细项:%1").arg(c.lines)));
        EXPECT_TRUE(texts.contains(QStringLiteral("最少:%1").arg(c.minimum)));
        EXPECT_TRUE(texts.contains(QStringLiteral("单号:XSD-0001")));
        EXPECT_TRUE(texts.contains(QStringLiteral("单位:东方商行")));
        // The cases share one template number and so one ini key. Closing the form stores its
        // minimum there, and the next case writes its own value over it before showing.
        form->reject();
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
}

// The stored text is brought into the range 1 to 50: "0" becomes 1 and "99" becomes 50. A missing
// key or a text that is no number, such as "abc", gives the default of 10.
TEST_F(DanJuDaYinTest, TheMinimumIsKeptPerTemplateWithinOneToFifty)
{
    const QString section = QStringLiteral("FrmXiaoSouDanDaYin");
    const QString key = QStringLiteral("XsdMb") + Bh + QStringLiteral("MinNum");
    const struct {
        const char* stored;  // nullptr: no key
        int shown;
    } cases[] = {{nullptr, 10}, {"0", 1}, {"99", 50}, {"7", 7}, {"abc", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // The form of the case before wrote its minimum on closing. Without removing the file, the
        // case with no key would find that value.
        QFile::remove(ZtInfo.IniFile);
        if (c.stored)
            IniWriteString(key, section, QString::fromLatin1(c.stored), ZtInfo.IniFile);
        // With no lines in the document the count of blank rows equals the minimum itself, so the
        // clamped value can be read straight from the report.
        auto form = printForm("TFrmXiaoSouDanDaYin", 0);
        EXPECT_EQ(form->MinNumKey(), key);
        const QStringList texts = shown(*form);
        EXPECT_EQ(form->SEdtedt1->value(), c.shown);
        EXPECT_EQ(blankRows(texts).size(), c.shown);
        form->reject();
    }

    // Closing the preview keeps the value for this template only; a new template starts at 10.
    auto form = printForm("TFrmXiaoSouDanDaYin", 3);
    shown(*form);
    // The value is changed in the spin box alone and the report is not shown again; closing is
    // enough to store it.
    form->SEdtedt1->setValue(6);
    form->reject();
    EXPECT_EQ(IniReadInteger(key, section, ZtInfo.IniFile, 0), 6);
    auto other = printForm("TFrmXiaoSouDanDaYin", 3, QStringLiteral("20240302080000002"));
    // The new template finds no key of its own, so the default of 10 applies and 3 lines leave 7
    // blank rows.
    EXPECT_EQ(blankRows(shown(*other)).size(), 7);
    EXPECT_EQ(other->SEdtedt1->value(), 10);
    other->reject();
    // The second form stored its 10 under its own number on closing, and the 6 of the first
    // template has to survive that.
    EXPECT_EQ(IniReadInteger(key, section, ZtInfo.IniFile, 0), 6);
}

// The report function reads the spin box as it stands, while the blank rows belong to a report
// already prepared. The two can therefore differ until the report is displayed again.
TEST_F(DanJuDaYinTest, ANewMinimumShowsAfterRedisplayWhileTheFunctionAnswersAtOnce)
{
    auto form = printForm("TFrmXiaoSouDanDaYin", 3);
    EXPECT_EQ(blankRows(shown(*form)).size(), 7);
    form->SEdtedt1->setValue(5);
    EXPECT_EQ(form->FrxRpt1UserFunction(QStringLiteral("f最少打印行"), {}), FieldValue(int64_t(5)));
    // Still 7 rows, which is 10 less 3 lines, although the minimum already reads 5.
    EXPECT_EQ(blankRows(preparedTexts(form->frxprvw1->report().get())).size(), 7);
    // btn1 prepares the report anew. Now 3 lines and a minimum of 5 leave the rows 4 and 5.
    form->btn1->click();
    EXPECT_EQ(blankRows(preparedTexts(form->frxprvw1->report().get())), (QStringList{"空4", "空5"}));
    form->reject();
}

// Calls the report functions directly, without a template. Names match whether the leading letter
// is F or f, and a name that is unknown answers 0 instead of failing.
TEST_F(DanJuDaYinTest, ReportFunctionsAnswerByNameInAnyCase)
{
    auto form = printForm("TFrmXiaoSouDanDaYin", 3);
    // Fills the values a report needs without showing the form, so the functions can answer with 3
    // lines and the default minimum of 10.
    form->SetZhi();
    // Amounts may come as an integer, a decimal, a floating number or a numeric text. The digit
    // function drops the sign, so -3 gives the character for 3, and it answers an empty text for
    // 12, which is more than one digit.
    const struct {
        const char* name;
        QList<FieldValue> args;
        FieldValue result;
    } cases[] = {
        {"f数字转大写金额", {int64_t(0)}, QStringLiteral("零元整")},
        {"F数字转大写金额", {printtest::money("50.05")}, QStringLiteral("伍拾元零伍分整")},
        {"f数字转大写金额", {-1234.5}, QStringLiteral("负壹仟贰佰叁拾肆元伍角整")},
        {"f数字转大写金额", {QStringLiteral("60")}, QStringLiteral("陆拾元整")},
        {"f单个整数转中文数", {int64_t(7)}, QStringLiteral("柒")},
        {"F单个整数转中文数", {int64_t(-3)}, QStringLiteral("叁")},
        {"f单个整数转中文数", {int64_t(12)}, QString()},
        {"f细项记录数", {}, int64_t(3)},
        {"F最少打印行", {}, int64_t(10)},
        {"f不存在", {int64_t(1)}, int64_t(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(form->FrxRpt1UserFunction(QString::fromUtf8(c.name), c.args), c.result);
        // The form also keeps the last answer in fFunResult, so both places have to agree after a
        // call.
        EXPECT_EQ(form->fFunResult, c.result);
    }
    // A text that is no number fails the report rather than printing a wrong amount.
    EXPECT_THROW(form->FrxRpt1UserFunction(QStringLiteral("f数字转大写金额"), {QStringLiteral("十元")}), std::exception);

    // The designer lists them under the program's category.
    for (const char* name : {"f数字转大写金额", "f单个整数转中文数", "f细项记录数", "f最少打印行"}) {
        const report::ReportFunction* f = form->FrxRpt1.functions().find(QString::fromUtf8(name));
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->category, QStringLiteral("朔岚棠函数"));
    }
    EXPECT_EQ(form->FrxRpt1.functions().find(QStringLiteral("f单个整数转中文数"))->declaration,
              QStringLiteral("function f单个整数转中文数(xx: Integer): Integer;"));
}

// Having lines and showing the panel for the minimum are separate properties. The expenditure kind
// has the panel without lines, and the goods dismantling kind has lines without the panel.
TEST_F(DanJuDaYinTest, EachKindTakesItsPresetsLinesAndPanel)
{
    const struct {
        const char* printClass;
        const char* caption;
        bool lines;
        bool panel;
    } cases[] = {
        {"TFrmXiaoSouDanDaYin", "销售出库单据打印", true, true},
        {"TFrmSouRuDanDaYin", "其他收入单据打印", false, false},
        {"TFrmZhiChuDanDaYin", "支出单据打印", false, true},
        {"TFrmSouKuanDanDaYin", "收款单打印", true, true},
        {"TFrmCangKuPanDianDanDaYin", "仓库盘点单据打印", true, true},
        {"TFrmSangPinCaiZhuangDanDaYin", "商品拆装单据打印", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printClass);
        auto form = printForm(c.printClass, 3);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
        // The object name is the class name without its leading T. It matches the ini section the
        // minimum is kept under, for example FrmXiaoSouDanDaYin, so a renamed form would lose its
        // stored values.
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.printClass).mid(1));
        EXPECT_EQ(form->HasConBiao, c.lines);
        EXPECT_EQ(form->MinNumPanelShown(), c.panel);
        // The line data set and the two functions about lines are registered just for kinds with
        // lines, which is why a template asking for lines fails on the others.
        EXPECT_EQ(form->FrxRpt1.dataSetNames().contains(QStringLiteral("从表")), c.lines);
        EXPECT_TRUE(form->FrxRpt1.dataSetNames().contains(QStringLiteral("主表")));
        EXPECT_TRUE(form->FrxRpt1.dataSetNames().contains(QStringLiteral("系统设置")));
        EXPECT_EQ(form->FrxRpt1.functions().find(QStringLiteral("f细项记录数")) != nullptr, c.lines);
        EXPECT_EQ(form->FrxRpt1.functions().find(QStringLiteral("f最少打印行")) != nullptr, c.lines);
        EXPECT_GT(form->Zbzd.ColCount(), 0);
        EXPECT_EQ(form->Cbzd.ColCount() > 0, c.lines);
        form->SetZhi();
        // Three lines and the default minimum of 10 give 7 blank rows, also for the kind whose
        // panel is hidden. Kinds without lines get none.
        EXPECT_EQ(form->CdsKongHang.recordCount(), c.lines ? 7 : 0);
    }
    // A class name the factory does not know gives null, and callers have to check for it.
    EXPECT_EQ(CreateDanJuDaYinForm(QStringLiteral("TFrmGeneric"), nullptr), nullptr);
}

TEST_F(DanJuDaYinTest, AKindWithoutLinesPrintsItsHeaderAlone)
{
    // Replaces the template from SetUp before the form uses it, since that one asks for lines this
    // kind does not have.
    ASSERT_TRUE(printtest::writeTemplateText(templateFile, printtest::documentTemplateXml(false)));
    auto form = printForm("TFrmSouRuDanDaYin", 0);
    const QStringList texts = shown(*form);
    EXPECT_TRUE(texts.contains(QStringLiteral("单号:XSD-0001"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("大写:零元整")));
    form->reject();

    // A template of such a kind that asks for lines does not print.
    ASSERT_TRUE(printtest::writeTemplateText(templateFile, printtest::documentTemplateXml(true)));
    form = printForm("TFrmZhiChuDanDaYin", 0);
    // Showing the form is what triggers the failure: the window still opens, but the preview holds
    // no report and one message tells why.
    shown(*form);
    EXPECT_EQ(form->frxprvw1->report(), nullptr);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().startsWith(QStringLiteral("生成报表失败："))) << boxes().front().toStdString();
    form->reject();
}

// The form copies the company settings when it is created. A change made afterwards shows in
// neither the first report nor a redisplayed one; it takes a new form.
TEST_F(DanJuDaYinTest, TheCompanyRowIsTakenWhenTheFormIsMade)
{
    auto form = printForm("TFrmXiaoSouDanDaYin", 1);
    XtszInfo.GonSiMin = QStringLiteral("改名之后");
    QStringList texts = shown(*form);
    EXPECT_TRUE(texts.contains(QStringLiteral("公司:朔岚棠商贸有限公司")));
    EXPECT_TRUE(texts.contains(QStringLiteral("电话:0571-88886666")));
    EXPECT_TRUE(texts.contains(QStringLiteral("操作员:张三")));
    form->btn1->click();
    texts = preparedTexts(form->frxprvw1->report().get());
    EXPECT_TRUE(texts.contains(QStringLiteral("公司:朔岚棠商贸有限公司")));
    form->reject();
}

// Three outcomes of the print button: no printer installed gives a message, a cancelled dialog
// changes nothing, and an accepted one prints, sets HasPrinted and closes the form.
TEST_F(DanJuDaYinTest, PrintingFromThePreviewClosesItOnlyWhenPrinted)
{
    // No printer at all.
    {
        // This scope replaces the fixture's printers with an empty list for the length of the
        // block.
        printtest::ScopedPrinters none(std::make_unique<PdfPrinters>(QStringList{}, QString(), pdf));
        auto form = printForm("TFrmXiaoSouDanDaYin", 3);
        shown(*form);
        form->btn2->click();
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("您电脑中没有安装打印机！")});
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(none->created.isEmpty());
        form->reject();
    }
    printers.reset();  // before its successor: leaving, it puts the system's printers back
    // The block above gave the system's printers back when it ended, so the fixture's two have to
    // be installed again for the rest of the test.
    printers = std::make_unique<printtest::ScopedPrinters>(std::make_unique<PdfPrinters>(
        QStringList{QStringLiteral("前台打印机"), QStringLiteral("仓库打印机")}, QStringLiteral("前台打印机"), pdf));
    // Chosen because it is not the default, so the check on the last created printer proves that
    // the current choice is used.
    report::Printers::setCurrentPrinter(QStringLiteral("仓库打印机"));
    auto form = printForm("TFrmXiaoSouDanDaYin", 3);
    shown(*form);

    (*printers)->dialogAnswer = false;
    form->btn2->click();
    EXPECT_EQ((*printers)->dialogs, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->HasPrinted);
    // The cancelled attempt has left no file, so the text read further down can come only from the
    // second click.
    EXPECT_FALSE(QFile::exists(pdf));

    (*printers)->dialogAnswer = true;
    form->btn2->click();
    EXPECT_TRUE(form->HasPrinted);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ((*printers)->created.last(), QStringLiteral("仓库打印机"));
    const QString text = printtest::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("单位:东方商行"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("行3:商品3")));
    EXPECT_TRUE(text.contains(QStringLiteral("空10")));
    // Numbering ends at the minimum: 3 lines and the blank rows 4 to 10, with no eleventh.
    EXPECT_FALSE(text.contains(QStringLiteral("空11")));
}

// A direct print goes without a preview, so the minimum comes from the ini file and not from a
// spin box the user has seen.
TEST_F(DanJuDaYinTest, ADirectPrintUsesTheStoredMinimumWithoutAnyDialog)
{
    auto form = printForm("TFrmXiaoSouDanDaYin", 3);
    IniWriteInteger(form->MinNumKey(), QStringLiteral("FrmXiaoSouDanDaYin"), 5, ZtInfo.IniFile);
    EXPECT_TRUE(form->ZhiJieDaYin());
    EXPECT_EQ((*printers)->dialogs, 0);
    EXPECT_FALSE(form->isVisible());
    const QString text = printtest::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("大写:陆拾元整"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("空5")));
    // A minimum of 5 with 3 lines prints the blank rows 4 and 5 and stops there.
    EXPECT_FALSE(text.contains(QStringLiteral("空6")));
    // QFile::copy refuses to overwrite, so a file left by an earlier run is removed first.
    QFile::remove(printtest::outputDir() + QStringLiteral("/direct-print.pdf"));
    QFile::copy(pdf, printtest::outputDir() + QStringLiteral("/direct-print.pdf"));
    ASSERT_TRUE(printtest::pdfToPng(pdf, printtest::outputDir() + QStringLiteral("/direct-print")));
    form.reset();
    // Never shown, so never closed: the minimum stays as stored.
    EXPECT_EQ(IniReadInteger(QStringLiteral("XsdMb") + Bh + QStringLiteral("MinNum"), QStringLiteral("FrmXiaoSouDanDaYin"),
                             ZtInfo.IniFile, 0),
              5);
}

// A document of 60 lines on the starter template of its kind, printed: the column titles head
// every page, and the totals share the last page with lines.
TEST_F(DanJuDaYinTest, ALongDocumentPrintsOnItsStarterTemplateWithTitlesOnEveryPage)
{
    // The template from SetUp has to go first, because QFile::copy does not replace an existing
    // file.
    ASSERT_TRUE(QFile::remove(templateFile));
    ASSERT_TRUE(QFile::copy(QStringLiteral(STOCK_SOURCE_DIR "/server/core/templates/XsdMb.fr3"), templateFile));
    // Made with no lines, as the helper's sample rows do not suit the starter template. The
    // document is loaded again below with packets built from the kind's own columns, one header
    // row and 60 lines.
    auto form = printForm("TFrmXiaoSouDanDaYin", 0);
    const TDanJuKindInfo& kind = DanJuKindInfo(TDanJuKind::XiaoSouDan);
    TCols_qv header, lines;
    kind.ZbzdSetPro(header);
    kind.CbzdSetPro(lines);
    QString error;
    ASSERT_TRUE(form->LoadDanJu(startertest::packetOf(header, 1), startertest::packetOf(lines, 60), &error)) << error.toStdString();
    ASSERT_TRUE(form->ZhiJieDaYin()) << boxes().join(u'\n').toStdString();

    // A form feed separates the pages in the extracted text; skipping empty parts drops the piece
    // behind the last one.
    const QStringList pages = printtest::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    QString lineName;  // the goods names of the lines start with the field in capitals
    for (const TColInfo_qv& col : lines.ColInfos)
        if (col.CxXsm == QStringLiteral("商品名称"))
            lineName = col.DbZdm.toUpper();
    ASSERT_FALSE(lineName.isEmpty());
    // The goods in the lines are named after the field in capitals, not after its caption. The
    // caption therefore counts once per page, for the column title, and lineName shows that the
    // page carries lines.
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].count(QStringLiteral("商品名称")), 1) << "page " << p + 1 << "\n" << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(lineName)) << "page " << p + 1;
    }
    EXPECT_TRUE(pages.last().contains(QStringLiteral("合计")));
    // The last line, numbered 60, stands above the totals.
    const QRegularExpression lastLine(QStringLiteral("^\\s*60\\s+") + lineName, QRegularExpression::MultilineOption);
    EXPECT_TRUE(pages.last().contains(lastLine)) << pages.last().toStdString();
    EXPECT_LT(pages.last().indexOf(lastLine), pages.last().indexOf(QStringLiteral("合计")));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
    // Every page as a picture, to look at.
    EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                             printtest::outputDir() + QStringLiteral("/sixty-lines")}),
              0);
}

// Both ways a template can fail to load, a file in another format and a missing file, lead to the
// same message, in a direct print and in the preview.
TEST_F(DanJuDaYinTest, ATemplateThatCannotBeLoadedIsReported)
{
    const QString loadFailed = QStringLiteral("载入模板文件失败！请重试。错误号：200909051434");
    QFile foreign(templateFile);
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // Well-formed XML with a different root element, so it is the format that is refused and not
    // broken markup.
    foreign.write("<?xml version=\"1.0\"?><TfrxReport Version=\"4.0\"/>");
    foreign.close();

    auto form = printForm("TFrmXiaoSouDanDaYin", 3);
    EXPECT_FALSE(form->ZhiJieDaYin());
    EXPECT_EQ(boxes(), QStringList{loadFailed});
    // The failure comes before a printer is opened, so nothing reaches the print queue.
    EXPECT_TRUE((*printers)->created.isEmpty());

    form->MuBanFile = dir.filePath(QStringLiteral("missing.fr3"));
    shown(*form);
    // The first entry is still the one from the direct print; showing the form added the second.
    EXPECT_EQ(boxes(), (QStringList{loadFailed, loadFailed}));
    form->reject();
}

TEST_F(DanJuDaYinTest, ZoomFollowsTheChosenPercentage)
{
    auto form = printForm("TFrmXiaoSouDanDaYin", 3);
    shown(*form);
    EXPECT_EQ(form->Cbb1->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(form->Cbb1->count(), 9);
    // Ends on 100%, the value it began with, after 500%, so the last step is a real change too.
    for (const auto& [item, zoom] : {std::pair{"10%", 0.1}, {"50%", 0.5}, {"250%", 2.5}, {"500%", 5.0}, {"100%", 1.0}}) {
        form->Cbb1->setCurrentText(QString::fromLatin1(item));
        EXPECT_DOUBLE_EQ(form->frxprvw1->zoom(), zoom) << item;
    }
    form->reject();
}

TEST_F(DanJuDaYinTest, AnExportWritesTheFileAndPreparesTheReportAgain)
{
    auto form = printForm("TFrmXiaoSouDanDaYin", 3);
    shown(*form);
    EXPECT_FALSE(form->PDF1->isVisible());
    const QString target = dir.filePath(QStringLiteral("出库单.xml"));
    ExportChooser chooser(target);
    form->ExportFileChooser = &chooser;
    // Holding the old report keeps it alive, so the new one cannot be given the same address and
    // the comparison below is reliable.
    const auto before = form->frxprvw1->report();
    // Moves the working folder away from the settings folder, so the check further down shows that
    // the export itself sets it there.
    QDir::setCurrent(dir.path());

    // The menu opens below the export button; an item chosen there exports.
    QTimer::singleShot(0, form.get(), [&] {
        EXPECT_TRUE(stocktest::waitUntil([&] { return form->pm1->isVisible(); }));
        // Triggering the item from code runs the export but does not close the menu, so the next
        // line closes it to let the click on the button return.
        form->XMLXls1->trigger();
        form->pm1->close();
    });
    form->btn8->click();
    EXPECT_EQ(chooser.asked, 1);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(QStringLiteral("商品3")));
    // Exporting replaces the report in the preview with a newly prepared one.
    EXPECT_NE(form->frxprvw1->report(), before);
    EXPECT_EQ(QDir(QDir::currentPath()), QDir(AppInfo.SetPath));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();

    form->resize(1000, 700);
    form->grab().save(printtest::outputDir() + QStringLiteral("/print-preview.png"));
    form->reject();
}

} // namespace
