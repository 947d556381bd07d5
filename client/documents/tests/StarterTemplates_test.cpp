// The print templates a new account set starts with: each document kind's template prepares on
// its print form with the data the print query hands over, by the captions of the kind's
// columns; a new account set lists one per kind in the template chooser, and a sales document
// prints on its starter template.

#include "client/basedata/tests/ProgramSessionFixture.h"
#include "client/core/TemplateCache.h"
#include "client/core/tests/DialogScript.h"
#include "client/documents/DanJuDaYinBase.h"
#include "client/documents/DanJuMuBanXuanZe.h"
#include "client/documents/StarterTemplates.h"
#include "client/documents/tests/PrintTestSupport.h"
#include "client/documents/tests/StarterTemplateSupport.h"
#include "common/CmdIds.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/RecordingMessagePresenter.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using printtest::PdfPrinters;
using printtest::preparedTexts;

using startertest::packetOf;

// Gives a test a session without a database: the account set lives in a temporary directory and
// the message boxes go to a recording presenter, so a test can assert that a form raised none.
class StarterTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion returns from SetUp, so no path below is built on a directory that
        // could not be created.
        ASSERT_TRUE(dir.isValid());
        ProgramSession = {};
        // The trailing slash matters: file names such as Set.Ini and temp.fr3 are appended to Path
        // directly.
        ZtInfo.Path = dir.path() + QStringLiteral("/zt01/");
        ZtInfo.IniFile = ZtInfo.Path + QStringLiteral("Set.Ini");
        QDir().mkpath(ZtInfo.Path);
        // These three values come back in the expected texts below: the name as a text of its own,
        // address and telephone joined in one.
        XtszInfo.GonSiMin = QStringLiteral("朔岚棠商贸有限公司");
        XtszInfo.GonSiDiZhi = QStringLiteral("杭州市西湖路8号");
        XtszInfo.DianHua = QStringLiteral("0571-88886666");
    }

    // Resets the session so that this account set does not leak into the next test of the same
    // process.
    void TearDown() override { ProgramSession = {}; }

    QTemporaryDir dir;
    RecordingMessagePresenter presenter;
    // Declared after presenter and so destroyed before it, while the object it refers to still
    // exists.
    ScopedMessagePresenter usePresenter{presenter};
};

// Takes each starter through the whole path: layout to file, print form, generated packets,
// prepared report. The expected texts follow from the values packetOf puts in row 1 and row 2.
TEST_F(StarterTemplateTest, EveryKindsTemplatePreparesOnItsPrintFormByTheCaptions)
{
    for (const TStarterTemplate& starter : DanJuStarterTemplates()) {
        // Precondition: each starter carries the MuBanLeiXin of one of the document kinds, because
        // the search result is dereferenced at once.
        const TDanJuKindInfo& kind = *std::find_if(DanJuKinds().begin(), DanJuKinds().end(), [&](const TDanJuKindInfo& k) {
            return QLatin1String(k.MuBanLeiXin) == starter.Entry.MuBanLeiXin;
        });
        SCOPED_TRACE(kind.Name);
        EXPECT_EQ(starter.Entry.MuBanMin, kind.KindName());
        const report::DefaultTemplateSpec spec = DanJuStarterSpec(kind);
        // Each pass writes the same file name, so the layout has to be written before the form
        // that uses it is created and shown.
        const QString file = ZtInfo.Path + QStringLiteral("temp.fr3");
        ASSERT_TRUE(report::writeTemplateFile(starter.Layout, file));

        auto form = CreateDanJuDaYinForm(QString::fromLatin1(kind.PrintClass), nullptr);
        ASSERT_NE(form, nullptr);
        form->MuBanLeiXin = starter.Entry.MuBanLeiXin;
        form->MuBanMin = QStringLiteral("20240301080000001");
        form->MuBanFile = file;
        QString error;
        // The packets are built from the form's own column sets, so each preset column has a
        // field. One header row and two lines are enough to tell a total from a single value; a
        // kind without lines gets an empty string for them.
        ASSERT_TRUE(form->LoadDanJu(packetOf(form->Zbzd, 1), kind.HasLines() ? packetOf(form->Cbzd, 2) : QString(), &error))
            << error.toStdString();
        form->show();
        ASSERT_TRUE(stocktest::waitUntil([&] { return form->isVisible(); }));
        const QStringList texts = preparedTexts(form->frxprvw1->report().get());
        // The streamed part is evaluated only when the expectation fails, so front() is not
        // reached on an empty list.
        EXPECT_TRUE(presenter.messages().empty()) << presenter.messages().front().text.toStdString();

        EXPECT_TRUE(texts.contains(kind.KindName()));
        EXPECT_TRUE(texts.contains(QStringLiteral("朔岚棠商贸有限公司")));
        EXPECT_TRUE(texts.contains(QStringLiteral("地址：杭州市西湖路8号　电话：0571-88886666")));
        EXPECT_FALSE(spec.headerFields.isEmpty());
        for (const report::ColumnDescription& f : spec.headerFields) {
            // The caption leads back to the preset column, whose type and DbZdm tell which value
            // packetOf gave the field.
            const TColInfo_qv& col = form->Zbzd.ColInfos[size_t(form->Zbzd.IndexOfCxXsm(f.caption))];
            // Row 1 holds 1 + 0.5 for a decimal column, shown as 1.50, and 2024-03-01 for a date.
            // Otherwise it is the field name and the row, so a text column djbh gives DJBH1. An
            // integer or date-time header field would need a case of its own here.
            const QString value = col.Sjlx == sjlxXs ? QStringLiteral("1.50")
                                  : col.Sjlx == sjlxRq ? QStringLiteral("2024-03-01")
                                                       : col.DbZdm.toUpper() + u'1';
            EXPECT_TRUE(texts.contains(f.caption + QStringLiteral("：") + value)) << f.caption.toStdString();
        }
        if (kind.HasLines()) {
            // Joining the texts makes neighbouring cells testable: a list lookup finds a text, but
            // not what stands beside it.
            const QString shown = texts.join(u'|');
            for (const report::ColumnDescription& c : spec.lineColumns)
                EXPECT_TRUE(texts.contains(c.caption)) << c.caption.toStdString();
            // Two lines numbered 1 and 2, then blank rows 3 to 10 and the total row.
            const QString secondLine = QStringLiteral("|2|") + (spec.lineColumns.first().decimals >= 0 ? QStringLiteral("2.50")
                                                               : form->Cbzd.ColInfos[size_t(form->Cbzd.IndexOfCxXsm(spec.lineColumns.first().caption))].DbZdm.toUpper() + u'2');
            // The cell after line number 2 is the first column: with decimals of 0 or more it is a
            // figure, 2 + 0.5 = 2.50, otherwise the field name followed by 2.
            EXPECT_TRUE(shown.contains(secondLine)) << shown.toStdString();
            // The numbers stand side by side only if the blank rows contribute no other text.
            EXPECT_TRUE(shown.contains(QStringLiteral("|3|4|5|6|7|8|9|10|"))) << shown.toStdString();
            // The total row is expected exactly when at least one column is summed, so a kind
            // without sums must not print the label either.
            const bool totalled = std::any_of(spec.lineColumns.begin(), spec.lineColumns.end(), [](const auto& c) { return c.sum; });
            EXPECT_EQ(texts.contains(QStringLiteral("合计")), totalled);
            if (totalled) {
                EXPECT_TRUE(texts.contains(QStringLiteral("4.00"))) << shown.toStdString();  // 1.50 + 2.50
            }
        }
        // filter keeps the texts that contain the label, so the size checks below also catch a
        // second line of capitals.
        const QStringList capitals = texts.filter(QStringLiteral("金额大写："));
        if (spec.amountField.isEmpty()) {
            EXPECT_TRUE(capitals.isEmpty());
        } else {
            // The lines' total 4.00, or the header's amount 1.50.
            ASSERT_EQ(capitals.size(), 1);
            EXPECT_TRUE(capitals[0] == QStringLiteral("金额大写：肆元整") || capitals[0] == QStringLiteral("金额大写：壹元伍角整"))
                << capitals[0].toStdString();
        }
        // Two lines padded to ten rows must still fit on a single page for each kind.
        EXPECT_TRUE(texts.contains(QStringLiteral("第 1 页 / 共 1 页")));
        form->resize(1000, 900);
        // The picture is for looking at; nothing is asserted on it. The template type in its name
        // keeps one file per kind.
        form->grab().save(printtest::outputDir() + QStringLiteral("/starter-%1.png").arg(starter.Entry.MuBanLeiXin));
        form->close();
    }
}

// Which kinds get which of the document's parts.
TEST(StarterTemplateSpec, AmountInCapitalsTotalsAndSignaturesFollowTheKind)
{
    // The parts vary independently. SouRuDan has no lines and takes its capitals from the header;
    // SouKuanDan writes 实收金额 in capitals but totals 本次收款; CangKuPanDianDan totals a quantity and
    // has no capitals.
    const struct {
        TDanJuKind kind;
        const char* amount;  // caption the capitals come from; "" for none
        // Caption of the first column of the lines; "" for a kind without lines.
        const char* firstLineColumn;
        const char* summed;  // captions of the totalled columns, joined by "," ("" for none)
        int signatures;
    } cases[] = {
        {TDanJuKind::XiaoSouDan, "金额", "商品名称", "数量,金额", 4},
        {TDanJuKind::CaiGouTuiHuoDan, "金额", "商品名称", "数量,金额", 4},
        {TDanJuKind::SouRuDan, "单据金额", "", "", 3},
        {TDanJuKind::SouKuanDan, "实收金额", "业务单号", "本次收款", 3},
        {TDanJuKind::FuKuanDan, "实付金额", "业务单号", "本次付款", 3},
        {TDanJuKind::CangKuPanDianDan, "", "商品名称", "损溢数量", 3},
        {TDanJuKind::SangPinCaiZhuangDan, "", "商品名称", "", 3},
    };
    for (const auto& c : cases) {
        const report::DefaultTemplateSpec spec = DanJuStarterSpec(DanJuKindInfo(c.kind));
        SCOPED_TRACE(spec.title.toStdString());
        EXPECT_EQ(spec.amountField, QString::fromUtf8(c.amount));
        // The field and the function that words it come together: both set or both empty.
        EXPECT_EQ(spec.amountInWordsFunction.isEmpty(), spec.amountField.isEmpty());
        // A kind without line columns gives a null QString, which compares equal to the empty
        // caption in the table.
        EXPECT_EQ(spec.lineColumns.isEmpty() ? QString() : spec.lineColumns.first().caption, QString::fromUtf8(c.firstLineColumn));
        // Collected in column order, so "数量,金额" also fixes that the quantity comes before the
        // amount.
        QStringList summed;
        for (const report::ColumnDescription& col : spec.lineColumns)
            if (col.sum)
                summed << col.caption;
        EXPECT_EQ(summed.join(u','), QString::fromUtf8(c.summed));
        EXPECT_EQ(spec.signatures.size(), c.signatures);
        // The remark closes the table; the header never prints approval bookkeeping.
        if (!spec.lineColumns.isEmpty()) {
            EXPECT_EQ(spec.lineColumns.last().caption, QStringLiteral("备注"));
        }
        for (const report::ColumnDescription& f : spec.headerFields)
            EXPECT_FALSE(QStringList({QStringLiteral("已审核"), QStringLiteral("审核时间"), QStringLiteral("录入时间")}).contains(f.caption));
    }
}

// A new account set: the chooser lists each kind's starter template, and a sales document
// prints on it.
class NewAccountSetPrintTest : public ProgramSessionFixture {
protected:
    // The base class opens the session first; the company data, the printer and the templates
    // build on it.
    void SetUp() override
    {
        ProgramSessionFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that method, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        RegisterDanJuDaYinForms();
        pdf = dir.filePath(QStringLiteral("printed.pdf"));
        // The only printer on offer is 前台打印机, and what it prints lands in the file pdf, which the
        // sales test reads back.
        printers = std::make_unique<printtest::ScopedPrinters>(
            std::make_unique<PdfPrinters>(QStringList{QStringLiteral("前台打印机")}, QStringLiteral("前台打印机"), pdf));
        XtszInfo.GonSiMin = QStringLiteral("朔岚棠商贸有限公司");
        XtszInfo.GonSiDiZhi = QStringLiteral("杭州市西湖路8号");
        XtszInfo.DianHua = QStringLiteral("0571-88886666");
        RecordingBusyPanel panel;
        // Both tests need the templates in place, so a failure here ends the set-up and shows the
        // recorded boxes as the reason.
        ASSERT_TRUE(GetDyMb(*dm, ProgramSession, panel)) << boxes().join(u'\n').toStdString();
    }

    void TearDown() override
    {
        // Ends the printer replacement while the session still stands; left to the destructor, it
        // would end only after the base TearDown.
        printers.reset();
        ProgramSessionFixture::TearDown();
    }

    // A pointer because the replacement can be built only in SetUp, once the path of the PDF is
    // known.
    std::unique_ptr<printtest::ScopedPrinters> printers;
    QString pdf;
};

TEST_F(NewAccountSetPrintTest, TheChooserListsEachKindsStarterTemplate)
{
    for (const TDanJuKindInfo& kind : DanJuKinds()) {
        TfrmDanJuMuBanXuanZe dialog;
        // Set before show, because the list depends on the type whose templates are wanted.
        dialog.MuBanLeiXin = QString::fromLatin1(kind.MuBanLeiXin);
        dialog.show();
        // Being visible is not enough: the records are read only after tmr1 has stopped.
        ASSERT_TRUE(stocktest::waitUntil([&] { return dialog.isVisible() && !dialog.tmr1.isActive(); }));
        // Exactly one: none would mean that the kind has no starter, two that it was entered
        // twice.
        ASSERT_EQ(dialog.Cds1.recordCount(), 1) << kind.MuBanLeiXin;
        EXPECT_EQ(dialog.Cds1.fieldByName(QStringLiteral("mbm")).asString(), kind.KindName());
        EXPECT_EQ(dialog.Cds1.fieldByName(QStringLiteral("bh")).asString().size(), 17);
        dialog.btn2->click();
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
}

TEST_F(NewAccountSetPrintTest, ASalesDocumentPrintsOnItsStarterTemplate)
{
    const QString lsh = QStringLiteral("20240301093000123");
    run({QStringLiteral("insert into wldwzl (id, dwmc) values ('W1', '东方商行')"),
         QStringLiteral("insert into spzl (id, spmc, xhgg, dw) values ('G1', '螺丝钉', 'M4', '盒')"),
         QStringLiteral("insert into spzl (id, spmc, xhgg, dw) values ('G2', '六角螺母', 'M6', '袋')"),
         QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, djje, jsrid, ywrq, lrsj, lryid, dflxr, dfdh, bz) values (")
             + QuotedStr(lsh)
             + QStringLiteral(", 'XSD-20240301-007', 4, 'W1', 60, 'E3', '2024-3-1', '2024-3-1 9:30:00', 'E1', '李四', '13800001111', '月底前送到')"),
         QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je, bz) values (") + QuotedStr(lsh) + QStringLiteral(", 2, 'G2', 2.25, 20, 45, '加急')"),
         QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values (") + QuotedStr(lsh) + QStringLiteral(", 1, 'G1', 1.5, 10, 15)")});
    TCommandInfo cmd;
    cmd.MessageID = CmdId::RecordChanged;
    cmd.Par1 = QStringLiteral("xsdzbst");
    QString reStr;
    ASSERT_TRUE(dm->dmDjsh(19, reStr, Variant::arrayOf({QStringLiteral("select * from xsdzbst where lsh = ") + QuotedStr(lsh)}), true,
                           cmd, QStringLiteral("xsdzb"), lsh))
        << reStr.toStdString();

    const TDanJuKindInfo& kind = DanJuKindInfo(TDanJuKind::XiaoSouDan);
    TCols_qv header;
    TCols_qv lines;
    kind.ZbzdSetPro(header);
    kind.CbzdSetPro(lines);
    TDanJuDaYinJob job;
    job.MuBanLeiXin = QString::fromLatin1(kind.MuBanLeiXin);
    job.DjDyQx = kind.Qx.DaYin;
    // Both queries are built from the preset columns and the same lsh, so header and lines belong
    // to one document. The job is run twice below, first as a preview, then as a direct print.
    job.ZbSql = DanJuDaYinSql(header, QString::fromLatin1(kind.ZSt), lsh);
    job.CbSql = DanJuMingXiDaYinSql(lines, QString::fromLatin1(kind.CSt), lsh);
    job.DanJuDaYinClass = QString::fromLatin1(kind.PrintClass);

    // Preview through the chooser, on the one template the kind starts with.
    QStringList previewed;
    // The steps are laid down before DanJuDaYinByJob is called, since that call brings up the
    // dialogs itself and the test regains control only when it returns.
    DialogScript preview;
    preview.then<TfrmDanJuMuBanXuanZe>([](TfrmDanJuMuBanXuanZe& d) {
        // An ASSERT in a step leaves only the lambda; the checks after the call still run.
        ASSERT_TRUE(stocktest::waitUntil([&] { return !d.tmr1.isActive() && !d.Cds1.isEmpty(); }));
        d.btn3->click();
    });
    preview.then<TFrmDanJuDaYinBase>([&](TFrmDanJuDaYinBase& form) {
        // The texts are copied out here, while the form and its report exist; the comparison comes
        // after the call.
        previewed = preparedTexts(form.frxprvw1->report().get());
        form.resize(1100, 900);
        form.grab().save(printtest::outputDir() + QStringLiteral("/starter-sales-preview.png"));
        form.btn2->click();
    });
    preview.failAfter();
    EXPECT_TRUE(DanJuDaYinByJob(job));
    EXPECT_TRUE(preview.finished());
    EXPECT_TRUE(preview.unexpected().isEmpty()) << preview.unexpected().join(u',').toStdString();

    const QString shown = previewed.join(u'|');
    for (const char* expected :
         {"朔岚棠商贸有限公司|地址：杭州市西湖路8号　电话：0571-88886666|销售出库单|", "单据编号：XSD-20240301-007", "业务日期：2024-03-01",
          "往来单位：东方商行", "经手人：王五", "对方联系人：李四", "对方电话：13800001111", "备注：月底前送到",
          "|序号|商品名称|型号规格|单位|单价|数量|金额|备注|",
          "|1|螺丝钉|M4|盒|1.50|10.00|15.00|2|六角螺母|M6|袋|2.25|20.00|45.00|加急|3|", "|10|合计|30.00|60.00|",
          "金额大写：陆拾元整", "制单人：|审核人：|经手人：|签收人：", "第 1 页 / 共 1 页"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected << "\n" << shown.toStdString();

    // "打印" prints at once on the chosen printer.
    DialogScript direct;
    // One step only: btn1 prints from the chooser, so the script has no print form to answer.
    direct.then<TfrmDanJuMuBanXuanZe>([](TfrmDanJuMuBanXuanZe& d) {
        ASSERT_TRUE(stocktest::waitUntil([&] { return !d.tmr1.isActive() && !d.Cds1.isEmpty(); }));
        d.btn1->click();
    });
    direct.failAfter();
    EXPECT_TRUE(DanJuDaYinByJob(job));
    EXPECT_TRUE(direct.finished());
    const QString printed = printtest::pdfText(pdf);
    // The words are looked up one by one, so their order in the text taken from the PDF does not
    // matter.
    for (const char* expected : {"螺丝钉", "东方商行", "陆拾元整", "60.00", "合计"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n" << printed.toStdString();
    EXPECT_TRUE(printtest::pdfToPng(pdf, printtest::outputDir() + QStringLiteral("/starter-sales-printed")));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
}

}  // namespace
