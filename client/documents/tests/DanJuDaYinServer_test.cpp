// Document printing against the real server core: an approved sales document printed through
// the print steps, the template chooser and the kind's print form, with a template made from
// the kind's columns, to PDF; and designing the template from the preview, which stores the
// changed template on the server and in the local cache behind the design right.

#include "client/basedata/tests/ProgramSessionFixture.h"
#include "client/core/TemplateCache.h"
#include "client/core/tests/DialogScript.h"
#include "client/documents/DanJuDaYinBase.h"
#include "client/documents/DanJuMuBanXuanZe.h"
#include "client/documents/tests/PrintTestSupport.h"
#include "common/CmdIds.h"
#include "platform/report/DefaultTemplate.h"
#include "platform/report/Designer.h"
#include "platform/report/ReportPreview.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

using coretest::Row;
using printtest::PdfPrinters;
using printtest::preparedTexts;

// Key of the one sales document in these tests. It links the header row, its three lines, the
// approval and the print queries.
const QString Lsh = QStringLiteral("20240301093000123");

// Puts one sales document with three lines on the server and a single printer on the client. The
// document starts out unapproved and without a template: a test adds the template, copies it to
// the local cache with syncCache and calls approve before printing can succeed.
class DanJuDaYinServerTest : public ProgramSessionFixture {
protected:
    void SetUp() override
    {
        ProgramSessionFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so this one has to stop by
        // itself before it uses the connection.
        if (HasFatalFailure())
            return;
        // A print job names its form by class name as text, so the form classes are registered
        // before a job runs.
        RegisterDanJuDaYinForms();
        pdf = dir.filePath(QStringLiteral("printed.pdf"));
        printers = std::make_unique<printtest::ScopedPrinters>(
            std::make_unique<PdfPrinters>(QStringList{QStringLiteral("前台打印机")}, QStringLiteral("前台打印机"), pdf));
        XtszInfo.GonSiMin = QStringLiteral("朔岚棠商贸有限公司");
        syncCache();
        // The amounts fit together: 10 at 1.5 is 15, 20 at 2.25 is 45 and 47 at 0.5 is 23.5, which
        // add up to the 83.5 in the header. The printed total and the amount in words rely on it.
        run({QStringLiteral("insert into wldwzl (id, dwmc) values ('W1', '东方商行')"),
             QStringLiteral("insert into spzl (id, spmc, xhgg, dw) values ('G1', '螺丝钉', 'M4', '盒')"),
             QStringLiteral("insert into spzl (id, spmc, xhgg, dw) values ('G2', '六角螺母', 'M6', '袋')"),
             QStringLiteral("insert into spzl (id, spmc, xhgg, dw) values ('G3', '平垫圈', 'Φ8', '个')"),
             QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, djje, jsrid, ywrq, lrsj, lryid) values (")
                 + QuotedStr(Lsh) + QStringLiteral(", 'XSD-20240301-007', 4, 'W1', 83.5, 'E3', '2024-3-1', '2024-3-1 9:30:00', 'E1')"),
             // Stored out of line order, as a modify may leave them: they still print in order.
             QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values (") + QuotedStr(Lsh) + QStringLiteral(", 3, 'G3', 0.5, 47, 23.5)"),
             QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values (") + QuotedStr(Lsh) + QStringLiteral(", 1, 'G1', 1.5, 10, 15)"),
             QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values (") + QuotedStr(Lsh) + QStringLiteral(", 2, 'G2', 2.25, 20, 45)")});
    }

    void TearDown() override
    {
        // The system's printers come back before the base class takes the session apart.
        printers.reset();
        ProgramSessionFixture::TearDown();
    }

    // Brings the server's print templates into the local cache. A template added on the server has
    // to be followed by this call before the client can offer it.
    void syncCache()
    {
        RecordingBusyPanel panel;
        ASSERT_TRUE(GetDyMb(*dm, ProgramSession, panel)) << boxes().join(u'\n').toStdString();
    }

    // Approves the document as the entry form and the list do.
    void approve()
    {
        // Until this has run, the print steps refuse the document with the message that it is not
        // approved.
        TCommandInfo cmd;
        cmd.MessageID = CmdId::RecordChanged;
        cmd.Par1 = QStringLiteral("xsdzbst");
        QString reStr;
        ASSERT_TRUE(dm->dmDjsh(19, reStr, Variant::arrayOf({QStringLiteral("select * from xsdzbst where lsh = ") + QuotedStr(Lsh)}),
                               true, cmd, QStringLiteral("xsdzb"), Lsh))
            << reStr.toStdString();
    }

    // A template made from the kind's own columns, as a shop would start from.
    static QByteArray defaultSalesTemplate()
    {
        TCols_qv header;
        TCols_qv lines;
        DefColsXsdZb(header);
        DefColsXsdCb(lines);
        report::DefaultTemplateSpec spec;
        spec.name = QStringLiteral("销售出库单");
        spec.title = QStringLiteral("销售出库单");
        // The brackets make this an expression that is worked out when the report is prepared, so
        // the template itself holds no company name.
        spec.companyName = QStringLiteral("[系统设置.公司名称]");
        spec.headerDataSet = QStringLiteral("主表");
        for (const char* f : {"DJBH", "WLDW", "YWRQ", "JSR"}) {
            // Captions come from the kind's column definitions and are looked up by field name, so
            // the template shows the same wording as the program.
            const TColInfo_qv& c = header.ColInfos[size_t(header.IndexOfDbZdm(QString::fromLatin1(f)))];
            spec.headerFields << report::ColumnDescription{c.DbZdm, c.CxXsm, 110};
        }
        spec.lineDataSet = QStringLiteral("从表");
        for (const char* f : {"SPMC", "XHGG", "DW", "DJ", "SL", "JE"}) {
            const TColInfo_qv& c = lines.ColInfos[size_t(lines.IndexOfDbZdm(QString::fromLatin1(f)))];
            // Numbers are 70 wide, right-aligned and have two decimals, text is 120 wide and
            // left-aligned with -1 for no decimals. The last flag is set for quantity and amount
            // but not for DJ, as adding up unit prices would mean nothing.
            const bool number = c.Sjlx == sjlxXs;
            spec.lineColumns << report::ColumnDescription{c.DbZdm, c.CxXsm, number ? 70 : 120,
                                                          number ? report::HAlign::Right : report::HAlign::Left,
                                                          number ? 2 : -1, c.DbZdm != QLatin1String("DJ") && number};
        }
        spec.lineNumberCaption = QStringLiteral("序号");
        // Blank rows come from a data set of their own whose xh carries on the line numbers, so
        // three lines are followed by 4 to 10.
        spec.blankRowDataSet = QStringLiteral("空行");
        spec.blankRowNumberField = QStringLiteral("xh");
        // Has to be spelled like the function the print form registers, since the template refers
        // to it by name.
        spec.amountInWordsFunction = QStringLiteral("f数字转大写金额");
        spec.amountField = QStringLiteral("JE");
        return report::writeTemplate(report::makeDefaultTemplate(spec));
    }

    // Stores a template for the sales kind on the server and returns the number it gets back
    // through bh. The local cache is not touched.
    QString addTemplate(const QString& name, const QByteArray& file)
    {
        QDateTime xgsj;
        QString bh;
        QString reStr;
        EXPECT_TRUE(dm->dmMbJr(QStringLiteral("XsdMb"), name, xgsj, bh, reStr, 8, MuBanPacket(file)))
            << reStr.toStdString();
        return bh;
    }

    // The print job of the sales-out entry form for this document.
    static TDanJuDaYinJob salesJob()
    {
        // Takes template type, print right, queries and form class from the kind's own entry, so
        // the job stays in step with the kind. It holds the queries as text; the data is read when
        // the job runs.
        const TDanJuKindInfo& kind = DanJuKindInfo(TDanJuKind::XiaoSouDan);
        TCols_qv header;
        TCols_qv lines;
        kind.ZbzdSetPro(header);
        kind.CbzdSetPro(lines);
        TDanJuDaYinJob job;
        job.MuBanLeiXin = QString::fromUtf8(kind.MuBanLeiXin);
        job.DjDyQx = kind.Qx.DaYin;
        job.ZbSql = DanJuDaYinSql(header, QString::fromUtf8(kind.ZSt), Lsh);
        job.CbSql = DanJuMingXiDaYinSql(lines, QString::fromUtf8(kind.CSt), Lsh);
        job.DanJuDaYinClass = QString::fromUtf8(kind.PrintClass);
        return job;
    }

    // Texts of the messages since the test began, so a count of 1 at the end means nothing was
    // added after the first refusal.
    QStringList texts() const
    {
        QStringList list;
        for (const RecordedMessage& m : presenter.messages())
            list << m.text;
        return list;
    }

    // Gives an empty array when the file cannot be opened.
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<printtest::ScopedPrinters> printers;
    QString pdf;
};

// Runs one document through the print steps three times: refused while unapproved, then previewed
// and printed from the preview, then printed directly. The template chooser comes up each time and
// is answered by a script.
TEST_F(DanJuDaYinServerTest, AnApprovedDocumentIsPreviewedAndPrintedWithItsTemplate)
{
    addTemplate(QStringLiteral("标准格式"), defaultSalesTemplate());
    // The chooser lists templates from the local cache, so the one just added has to be fetched
    // first.
    syncCache();

    // Not approved yet: refused after the template was chosen.
    DialogScript refusal;
    refusal.then<TfrmDanJuMuBanXuanZe>([](TfrmDanJuMuBanXuanZe& d) {
        // The chooser fills its list by a timer. Clicking before the timer has stopped and the
        // list has rows would choose nothing.
        ASSERT_TRUE(stocktest::waitUntil([&] { return !d.tmr1.isActive() && !d.Cds1.isEmpty(); }));
        d.btn3->click();
    });
    // A dialog beyond the scripted ones counts as unexpected, so a preview opening in spite of the
    // refusal would be noticed.
    refusal.failAfter();
    EXPECT_FALSE(DanJuDaYinByJob(salesJob()));
    EXPECT_TRUE(refusal.finished());
    EXPECT_EQ(texts(), QStringList{QStringLiteral("此单据未审核，不能打印！")});

    approve();
    // Declared outside the script because the form is gone by the time the call returns; the texts
    // have to be taken while it is open.
    QStringList previewed;
    DialogScript script;
    script.then<TfrmDanJuMuBanXuanZe>([](TfrmDanJuMuBanXuanZe& d) {
        ASSERT_TRUE(stocktest::waitUntil([&] { return !d.tmr1.isActive() && !d.Cds1.isEmpty(); }));
        d.btn3->click();
    });
    script.then<TFrmDanJuDaYinBase>([&](TFrmDanJuDaYinBase& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("销售出库单据打印"));
        previewed = preparedTexts(form.frxprvw1->report().get());
        form.resize(1100, 800);
        form.grab().save(printtest::outputDir() + QStringLiteral("/sales-preview.png"));
        // Comes last in this step, since a successful print closes the preview.
        form.btn2->click();
    });
    script.failAfter();
    EXPECT_TRUE(DanJuDaYinByJob(salesJob()));
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();

    // The header by its fields, the lines in order, seven blank rows numbered on, the total
    // in capitals and the company from the settings.
    const QString shown = previewed.join(u'|');
    // Joined with bars, one expected piece also checks which texts stand next to each other. The
    // long one proves that the third line is followed by the blank rows 4 to 10 and then by the
    // total.
    for (const char* expected : {"|销售出库单|", "朔岚棠商贸有限公司", "单据编号：XSD-20240301-007", "往来单位：东方商行", "经手人：王五",
                                 "|1|螺丝钉|M4|盒|1.50|10.00|15.00|2|六角螺母|", "|3|平垫圈|Φ8|个|0.50|47.00|23.50|4|5|6|7|8|9|10|合计|",
                                 "|83.50|", "金额大写：捌拾叁元伍角整"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected << "\n" << shown.toStdString();
    // The PDF: text extraction garbles some glyphs, so the pieces that come back whole.
    const QString printed = printtest::pdfText(pdf);
    for (const char* expected : {"螺丝钉", "东方商行", "15.00", "83.50", "合计"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n" << printed.toStdString();
    // QFile::copy does not overwrite, so the result of an earlier run is removed first.
    QFile::remove(printtest::outputDir() + QStringLiteral("/sales-printed.pdf"));
    QFile::copy(pdf, printtest::outputDir() + QStringLiteral("/sales-printed.pdf"));
    EXPECT_TRUE(printtest::pdfToPng(pdf, printtest::outputDir() + QStringLiteral("/sales-printed")));

    // "打印" in the chooser prints at once, without a preview.
    QFile::remove(pdf);
    DialogScript direct;
    direct.then<TfrmDanJuMuBanXuanZe>([](TfrmDanJuMuBanXuanZe& d) {
        ASSERT_TRUE(stocktest::waitUntil([&] { return !d.tmr1.isActive() && !d.Cds1.isEmpty(); }));
        d.btn1->click();
    });
    direct.failAfter();
    EXPECT_TRUE(DanJuDaYinByJob(salesJob()));
    EXPECT_TRUE(direct.finished());
    EXPECT_TRUE(direct.unexpected().isEmpty()) << direct.unexpected().join(u',').toStdString();
    // The PDF of the preview was removed before this run, so the text can come only from the
    // direct print.
    EXPECT_TRUE(printtest::pdfText(pdf).contains(QStringLiteral("螺丝钉")));
    EXPECT_EQ(texts().size(), 1) << texts().join(u'\n').toStdString();
}

// Adds what designing needs: a template with a known text on the server and in the cache, and an
// approved document. The tests compare the file, the server row and the cache row with that
// starting state.
class DesignTest : public DanJuDaYinServerTest {
protected:
    void SetUp() override
    {
        DanJuDaYinServerTest::SetUp();
        if (HasFatalFailure())
            return;
        // Kept as bytes because it serves as the template sent to the server, as the file the
        // preview loads and as the measure for whether that file has changed.
        original = printtest::documentTemplateXml(true).toUtf8();
        bh = addTemplate(QStringLiteral("设计用"), original);
        syncCache();
        approve();
    }

    // The preview of the document on the template, as the print steps leave it.
    std::unique_ptr<TFrmDanJuDaYinBase> preview()
    {
        QFile out(ZtInfo.Path + QStringLiteral("temp.fr3"));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(original);
        // Closing writes out what is still buffered, so the form reads the complete template.
        out.close();
        auto form = CreateDanJuDaYinForm(QStringLiteral("TFrmXiaoSouDanDaYin"), nullptr);
        form->MuBanLeiXin = QStringLiteral("XsdMb");
        form->MuBanMin = bh;
        form->MuBanFile = out.fileName();
        Variant data;
        // Both queries go in one call and the results come back in the same order: the header at
        // 0, the lines at 1.
        EXPECT_TRUE(dm->dmGetSj2(Variant::arrayOf({salesJob().ZbSql, salesJob().CbSql}), data, 21));
        QString error;
        EXPECT_TRUE(form->LoadDanJu(data.at(0).toString(), data.at(1).toString(), &error)) << error.toStdString();
        form->show();
        EXPECT_TRUE(stocktest::waitUntil([&] { return form->frxprvw1->report() != nullptr; }));
        // Forgets the calls made so far, so a test sees just those caused by designing.
        connector.clear();
        return form;
    }

    // Works on the server's database and on the local cache alike, as both keep templates in dymb.
    // Comparing mb together with xgsj shows whether the two copies agree.
    std::vector<Row> stored(fb::Database& db)
    {
        return coretest::selectAll(db, QStringLiteral("select mb, xgsj from dymb where bh = ") + QuotedStr(bh));
    }

    // In the designer: select the text showing the document number, write `text` in its place
    // and save when asked to; then close.
    static void editNumberText(report::ReportDesigner& d, const QString& text, bool save)
    {
        auto* tree = d.findChild<QTreeWidget*>(QStringLiteral("designStructure"));
        ASSERT_NE(tree, nullptr);
        const QList<QTreeWidgetItem*> found = tree->findItems(QStringLiteral("单号"), Qt::MatchContains | Qt::MatchRecursive);
        // The template has to contain exactly one text with this label, otherwise it would be
        // unclear which one is edited.
        ASSERT_EQ(found.size(), 1);
        tree->setCurrentItem(found.front());
        auto* edit = d.findChild<QPlainTextEdit*>(QStringLiteral("propText"));
        ASSERT_NE(edit, nullptr);
        // Selecting the whole text first makes the insertion replace it instead of adding to it.
        edit->selectAll();
        edit->insertPlainText(text);
        if (save)
            d.findChild<QAction*>(QStringLiteral("designSave"))->trigger();
        // Closing without having saved brings up a question about the change, which the calling
        // script has to answer in its next step.
        d.reject();
    }

    QByteArray original;
    QString bh;
};

// A saved design has to arrive in four places: the template file, the preview, the server row and
// the cache row.
TEST_F(DesignTest, ASavedDesignGoesToTheServerAndTheCache)
{
    auto form = preview();
    const std::vector<Row> before = stored(dm->SqlConXiangGuanSeZhi);
    DialogScript script;
    script.then<report::ReportDesigner>([](report::ReportDesigner& d) {
        d.resize(1200, 760);
        d.grab().save(printtest::outputDir() + QStringLiteral("/designer.png"));
        editNumberText(d, QStringLiteral("编号：[主表.单据编号]"), true);
    });
    script.failAfter();
    // The click returns only after the designer has closed, so the results can be checked right
    // below.
    form->btn3->click();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'\n').toStdString();

    const QByteArray designed = bytesOf(form->MuBanFile);
    EXPECT_NE(designed, original);
    EXPECT_TRUE(preparedTexts(form->frxprvw1->report().get()).contains(QStringLiteral("编号：XSD-20240301-007")));
    // One call to the server is enough; the cache row is not brought up to date by a new
    // synchronization.
    EXPECT_EQ(connector.calls(), QStringList{QStringLiteral("smMbXg")});
    fb::Database db = database();
    const std::vector<Row> onServer = stored(db);
    const std::vector<Row> inCache = stored(dm->SqlConXiangGuanSeZhi);
    ASSERT_EQ(onServer.size(), 1u);
    EXPECT_EQ(onServer[0][0], FieldValue(designed));
    // Equal in both columns, so xgsj in the cache also matches the server and not just the
    // template.
    EXPECT_EQ(inCache, onServer);
    EXPECT_NE(inCache, before);
    form->reject();
}

TEST_F(DesignTest, AnUnchangedDesignSendsNothingAndShowsTheReportAgain)
{
    auto form = preview();
    // Kept alive on purpose: a new report then cannot have the same address, and the comparison
    // below shows that the report was prepared anew.
    const auto shownBefore = form->frxprvw1->report();
    DialogScript script;
    script.then<report::ReportDesigner>([](report::ReportDesigner& d) { editNumberText(d, QStringLiteral("不保存"), false); });
    // Asked about the unsaved change when closing: do not save.
    script.then<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    script.failAfter();
    form->btn3->click();
    EXPECT_TRUE(script.finished());
    // Answering No leaves the template file byte for byte as it was.
    EXPECT_EQ(bytesOf(form->MuBanFile), original);
    EXPECT_TRUE(connector.calls().isEmpty()) << connector.calls().join(u',').toStdString();
    EXPECT_NE(form->frxprvw1->report(), shownBefore);
    EXPECT_TRUE(preparedTexts(form->frxprvw1->report().get()).contains(QStringLiteral("单号:XSD-20240301-007")));
    form->reject();
}

TEST_F(DesignTest, WithoutTheRightOrWithTheTemplateGoneNothingIsStored)
{
    // The template was deleted on the server meanwhile: the server refuses, the cache keeps
    // the old template, the edited file stays.
    run({QStringLiteral("delete from dymb where bh = ") + QuotedStr(bh)});
    // Opening the preview still works, because it takes the template from the file and the
    // document from its own tables.
    auto form = preview();
    // No synchronization has run since the deletion, so the cache still holds the template and can
    // be compared after the refused save.
    const std::vector<Row> cached = stored(dm->SqlConXiangGuanSeZhi);
    DialogScript script;
    script.then<report::ReportDesigner>([](report::ReportDesigner& d) { editNumberText(d, QStringLiteral("改过"), true); });
    script.failAfter();
    form->btn3->click();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(texts(), QStringList{QStringLiteral("保存模板失败！此模板不存在！")});
    EXPECT_EQ(stored(dm->SqlConXiangGuanSeZhi), cached);
    EXPECT_NE(bytesOf(form->MuBanFile), original);
    form->reject();

    // An operator without 打印模板管理 never reaches the designer.
    run({QStringLiteral("update ygzl set qx = '") + QString(7, u'1') + u'0' + QString(107, u'1') + QStringLiteral("' where id = 'E1'")});
    // The new rights string has 115 characters with a 0 in eighth place, the right to manage print
    // templates. Logging in again is what brings it into the session.
    loginProgramSession("张三", "pw1");
    syncCache();
    form = preview();
    DialogScript none;
    // With no steps scripted, a dialog that opens counts as unexpected, the designer included.
    none.failAfter();
    form->btn3->click();
    EXPECT_TRUE(none.unexpected().isEmpty()) << none.unexpected().join(u',').toStdString();
    EXPECT_EQ(texts().last(), QStringLiteral("此操作需要：打印模板管理 权限！"));
    form->reject();
}

} // namespace
