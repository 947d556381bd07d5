// The report print form and the base's printing: the data sets a template sees with their
// aliases, and a built report printed through the template chooser, previewed, printed
// directly on the chosen printer and cancelled.

#include "client/documents/DanJuMuBanXuanZe.h"
#include "client/documents/tests/PrintTestSupport.h"
#include "client/reports/tests/CeShiBaoBiao.h"
#include "platform/report/ReportPreview.h"

namespace {

// Rows of the result by their captions, the period and partner texts of the condition record,
// and the total of the amounts.
const char* const ReportTemplate =
    "<bandReport version=\"1\" name=\"测试报表\">"
    "<page width=\"210\" height=\"297\" marginLeft=\"10\" marginTop=\"10\" marginRight=\"10\" marginBottom=\"10\">"
    "<reportTitle height=\"12\">"
    "<text left=\"0\" top=\"0\" width=\"190\" height=\"6\">期间:[统计条件.起日]~[统计条件.止日]</text>"
    "<text left=\"0\" top=\"6\" width=\"190\" height=\"6\">单位:[统计条件.往来单位]/[统计条件.WangLaiDanWeiFenLei]</text>"
    "</reportTitle>"
    "<data name=\"Rows\" dataSet=\"主表\" height=\"6\">"
    "<text left=\"0\" top=\"0\" width=\"190\" height=\"6\">行:[主表.单据类型]|[主表.往来单位]|[主表.单据金额]</text>"
    "</data>"
    "<reportSummary height=\"6\">"
    "<text left=\"0\" top=\"0\" width=\"190\" height=\"6\">合计:[SUM(主表.DJJE, Rows)]</text>"
    "</reportSummary>"
    "</page></bandReport>";

// Adds to the base fixture a template cache holding one template, three documents and a printer
// that writes a PDF. With these the tests can follow a report from the template chooser to the
// printed text.
class BaoBiaoDaYinTest : public BaoBiaoFixture {
protected:
    void SetUp() override
    {
        BaoBiaoFixture::SetUp();
        // A fatal failure in the base SetUp ends only that function, so it has to be asked for
        // here before its database is used.
        if (HasFatalFailure())
            return;
        // The local template cache with one template of the report's kind.
        QString error;
        // The cache database has to exist before the connection to it is opened on the next line.
        ASSERT_TRUE(EnsureDyMbDatabase(ZtInfo.Path, TDm1Settings{}.DbAdminPassword, &error)) << error.toStdString();
        ASSERT_TRUE(dm->ConToDyMbDb());
        const QString file = dir.path() + QStringLiteral("/report.fr3");
        ASSERT_TRUE(printtest::writeTemplateText(file, QString::fromUtf8(ReportTemplate)));
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        fb::Transaction tr = dm->SqlConXiangGuanSeZhi.startTransaction();
        // The kind CeShiBbMb is what the chooser is checked for in answer(), and the number
        // 20240301000000001 is the key that the preview test finds again in MuBanMin.
        tr.execute(QStringLiteral("insert into dymb (bh, xgsj, mblx, mbm, mb) values (?, ?, ?, ?, ?)"),
                   {QStringLiteral("20240301000000001"), QDateTime(QDate(2024, 3, 1), QTime(8, 0)),
                    QStringLiteral("CeShiBbMb"), QStringLiteral("测试"), read.readAll()});
        // Committed, so that the chooser's own reading of the table can see the template.
        tr.commit();

        // The amounts are 617.28 x 2 = 1234.56, a return of 20.05 that counts as -20.05, and 0.01
        // for the other partner. The total tells which rows took part: 1214.51 for P1 alone,
        // 1214.52 for all three.
        trade(4, "P1", "E1", "2024-3-5", {{"G1", "617.28", "2"}});
        trade(5, "P1", "E3", "2024-3-10", {{"G1", "20.05", "1"}});
        trade(6, "P2", "E3", "2024-3-12", {}, "0.01");
    }

    // The chooser answers with `button` once its list is read.
    static std::function<void(TfrmDanJuMuBanXuanZe&)> answer(const char* button)
    {
        // The returned function keeps a copy of the pointer `button` and runs later, so the
        // argument must outlive the call; the tests pass string literals.
        return [button](TfrmDanJuMuBanXuanZe& chooser) {
            EXPECT_EQ(chooser.MuBanLeiXin, QStringLiteral("CeShiBbMb"));
            // The list arrives after the dialog is shown. Clicking before the one template is
            // there would leave nothing to print with.
            ASSERT_TRUE(stocktest::waitUntil([&] { return chooser.Cds1.recordCount() == 1 && chooser.Cbb1->count() > 0; }));
            chooser.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        };
    }

    const QString pdf = dir.path() + QStringLiteral("/printed.pdf");
    // The path repeats that of `pdf`: the tests look for the output there, so the two must stay
    // the same.
    printtest::ScopedPrinters printers{std::make_unique<printtest::PdfPrinters>(
        QStringList{QStringLiteral("测试打印机")}, QStringLiteral("测试打印机"), dir.path() + QStringLiteral("/printed.pdf"))};
};

TEST_F(BaoBiaoDaYinTest, TheResultIsOfferedByCaptionsAndTheConditionRecordByItsAliases)
{
    // Made without an owner, so the aliases and data sets checked here come from the print form
    // itself and not from a built report.
    const std::unique_ptr<TFrmBaoBiaoDaYinBase> form(NewBaoBiaoDaYin<TFrmCeShiBaoBiaoDaYin>(nullptr));
    QStringList aliases;
    for (const report::FieldAlias& a : form->SetZbzdAliases())
        aliases << a.field + u'=' + a.alias;
    // The never-shown key columns LSH, WLDWID and DJLX keep their field names only.
    EXPECT_EQ(aliases, (QStringList{"DJBH=单据编号", "DDH=订单号", "DJJE=单据金额", "YJJE=已收金额", "YJYE=应收余额",
                                    "YWRQ=业务日期", "BZ=备注", "YJQ=已结清", "YSH=已审核", "WLDW=往来单位",
                                    "DJLX2=单据类型"}));
    QStringList names = form->FrxRpt1.dataSetNames();
    // Sorted on both sides of the comparison, so the order in which the data sets were added does
    // not matter.
    names.sort();
    EXPECT_EQ(names, (QStringList{"主表", "系统设置", "统计条件"}));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("测试报表打印"));
}

TEST_F(BaoBiaoDaYinTest, APreviewShowsTheRowsAsLoadedAndTheConditionsOfTheBuild)
{
    TFrmCeShiBaoBiao& report = openReport();
    setPeriod(report, "2024-03-01", "2024-03-31");
    // The name filter 包含 甲 limits the build to the two documents of P1.
    report.pnlWangLaiDanWei->Chk->setChecked(true);
    report.pnlWangLaiDanWei->CbbMinGx->setCurrentText(QStringLiteral("包含"));
    report.pnlWangLaiDanWei->EdtMin->setText(QStringLiteral("甲"));
    build(report);
    ASSERT_EQ(report.ClientDataSetZb.recordCount(), 2);

    QStringList texts;
    int rows = 0;
    QString kind, key;
    DialogScript script;
    // The steps are queued before press(), because the dialogs open while press() is running:
    // first the chooser, then the print form as preview.
    script.then<TfrmDanJuMuBanXuanZe>(answer("btn3"));  // 预览
    script.then<TFrmBaoBiaoDaYinBase>([&](TFrmBaoBiaoDaYinBase& form) {
        // Copied out while the form is open, as it is not reachable once the script has closed it.
        rows = form.Cds1.recordCount();
        kind = form.MuBanLeiXin;
        key = form.MuBanMin;
        // The pages are prepared in the background, so the texts can be read only once prepared()
        // is set.
        ASSERT_TRUE(stocktest::waitUntil([&] { return form.FrxRpt1.prepared() != nullptr; }));
        texts = printtest::preparedTexts(form.FrxRpt1.prepared().get());
        form.reject();
    });
    script.failAfter();
    press(report.btn3);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(kind, QStringLiteral("CeShiBbMb"));
    EXPECT_EQ(key, QStringLiteral("20240301000000001"));
    // The template asks for the partner by alias and for the category by field name, and both are
    // resolved. The category filter was not set and therefore reads 不限.
    EXPECT_TRUE(texts.contains(QStringLiteral("单位:甲/不限"))) << texts.join(u'\n').toStdString();
    // 1234.56 - 20.05 = 1214.51; the 0.01 of P2 is left out by the filter.
    EXPECT_TRUE(texts.contains(QStringLiteral("合计:1214.51"))) << texts.join(u'\n').toStdString();
    EXPECT_EQ(texts.filter(QStringLiteral("行:")).size(), 2) << texts.join(u'\n').toStdString();
    // A preview alone must not produce any printed output.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(BaoBiaoDaYinTest, PrintGoesToTheChosenPrinterWithoutPreviewAndCancelMakesNoPrintForm)
{
    TFrmCeShiBaoBiao& report = openReport();
    setPeriod(report, "2024-03-01", "2024-03-31");
    build(report);

    DialogScript script;
    script.then<TfrmDanJuMuBanXuanZe>(answer("btn1"));  // 打印
    script.failAfter();
    press(report.btn3);
    EXPECT_TRUE(script.finished());
    // A preview form would appear here as an unexpected dialog.
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();  // no preview
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(printers->created, QStringList{QStringLiteral("测试打印机")});
    // The printer was settled in the chooser, so no printer dialog may follow.
    EXPECT_EQ(printers->dialogs, 0);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = printtest::pdfText(pdf);
    // Without a partner filter all three documents count: 1234.56 - 20.05 + 0.01 = 1214.52.
    EXPECT_TRUE(text.contains(QStringLiteral("合计:1214.52"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("单位:不限/不限"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-20.05"))) << text.toStdString();
    printtest::pdfToPng(pdf, STOCK_BINARY_DIR "/test-output/reports/BaoBiaoDaYin");

    // The first output is removed, so that a file found at the end could only come from the
    // cancelled run.
    QFile::remove(pdf);
    script.then<TfrmDanJuMuBanXuanZe>(answer("btn2"));  // 取消
    press(report.btn3);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // Still the one printer from the first run: cancelling did not create another.
    EXPECT_EQ(printers->created.size(), 1);
}

} // namespace
