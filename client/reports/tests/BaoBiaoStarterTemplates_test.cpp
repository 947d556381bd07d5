// The starter print templates: the files in server/core/templates are what the document kinds
// and the reports give, and each report's template prepares on its print form with the data the
// report hands over, by the aliases of the conditions and the captions of the report's columns.

#include "client/documents/tests/PrintTestSupport.h"
#include "client/documents/tests/StarterTemplateSupport.h"
#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/BaoBiaoStarterTemplates.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "server/core/DatabaseBuilder.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

using printtest::preparedTexts;

// The files the server compiles in are these templates, so that they never drift from the kinds,
// the reports and their presets. STOCK_WRITE_STARTER_TEMPLATES=1 writes them into the source tree instead.
TEST(StarterTemplateFiles, TheCommittedFilesAreBuiltFromTheKindsAndPresets)
{
    // One map from file name to bytes serves the whole test: it is written out on request,
    // compared with the source tree, and compared with what is compiled in.
    const QMap<QString, QByteArray> files = StarterTemplateFiles(AllStarterTemplates());
    const QDir committed(QStringLiteral(STOCK_SOURCE_DIR "/server/core/templates"));
    // Old files go first, so a template that is no longer generated does not linger in the folder.
    // The checks below still run after the writing; the compiled-in copies date from the last
    // build, so changed files need a rebuild before the final part agrees.
    if (qEnvironmentVariableIsSet("STOCK_WRITE_STARTER_TEMPLATES")) {
        for (const QString& stale : committed.entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(committed.filePath(stale)));
        for (auto f = files.begin(); f != files.end(); ++f) {
            // The file is local to the pass, so it is flushed and closed before the comparison
            // below reads it back.
            QFile out(committed.filePath(f.key()));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(f.value());
        }
    }

    // Comparing sorted name lists finds a file too many as well as a missing one, whatever order
    // the folder lists them in.
    QStringList onDisk = committed.entryList(QDir::Files);
    QStringList expected = files.keys();
    onDisk.sort();
    expected.sort();
    EXPECT_EQ(onDisk, expected);
    const QDir fresh(QStringLiteral(STOCK_BINARY_DIR "/test-output/starter-templates"));
    for (auto f = files.begin(); f != files.end(); ++f) {
        // The comparison is byte for byte, without text mode, so even changed line endings count
        // as a difference. A file that cannot be opened is handled like one that differs.
        QFile in(committed.filePath(f.key()));
        if (in.open(QIODevice::ReadOnly) && in.readAll() == f.value())
            continue;
        QDir().mkpath(fresh.path());
        QFile out(fresh.filePath(f.key()));
        if (out.open(QIODevice::WriteOnly))
            out.write(f.value());
        // This failure does not end the test, so a single run writes out and names every differing
        // file.
        ADD_FAILURE() << f.key().toStdString() << " differs from what the presets give (written to "
                      << fresh.path().toStdString() << "); rerun with STOCK_WRITE_STARTER_TEMPLATES=1 to update";
    }

    // And the server has them compiled in as they are now.
    QList<TStarterTemplateEntry> entries;
    // The list is itself one of the generated files. Parsing it gives the kind, name and file name
    // of each template in the order the compiled-in ones are expected in.
    ASSERT_TRUE(ReadStarterTemplateList(files.value(QLatin1String(StarterTemplateListName)), entries, nullptr));
    const QList<StarterTemplate> compiled = StarterTemplates();
    // The loop pairs both lists by index, so unequal lengths have to stop the test here.
    ASSERT_EQ(compiled.size(), entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(compiled[i].mblx, entries[i].MuBanLeiXin);
        EXPECT_EQ(compiled[i].mbm, entries[i].MuBanMin);
        // A file name missing from the map yields empty bytes, which no compiled template with
        // content equals. The plain comparison keeps whole layouts out of the failure text; the
        // file name is printed instead.
        EXPECT_TRUE(compiled[i].file == files.value(entries[i].FileName())) << entries[i].FileName().toStdString();
    }
}

// Every report the program registers has its template kind; the kinds are the reports' own.
TEST(BaoBiaoStarters, EveryRegisteredReportGivesItsKind)
{
    // The kinds are collected first and then looked up one by one. The check runs one way: a kind
    // named below must be registered, while a newly registered one passes without being listed
    // here.
    QStringList kinds;
    for (const TBaoBiaoStarter& s : BaoBiaoStarters()) {
        kinds << s.MuBanLeiXin;
        EXPECT_FALSE(s.Title.isEmpty()) << s.MuBanLeiXin.toStdString();
        // The template test calls through both pointers for each starter, so neither may be null.
        EXPECT_NE(s.DaYinClass, nullptr);
        EXPECT_NE(s.ZbzdSetPro, nullptr);
    }
    for (const char* kind : {"YsJsdzMb", "YfJsdzMb", "XsMxDzMb", "CgMxDzMb", "SkDjDzMb", "FkDjDzMb", "YsYfTjMb", "SpCrkTjMb",
                             "YyllTjMb", "SpjcbbMb", "SkQkTjAnSjMb", "SkQkTjAnDwMb", "SkQkTjAnJsrMb", "FkQkTjAnSjMb",
                             "FkQkTjAnDwMb", "FkQkTjAnJsrMb", "SrQkTjAnSjMb", "SrQkTjAnDwMb", "SrQkTjAnJsrMb", "ZcQkTjAnSjMb",
                             "ZcQkTjAnDwMb", "ZcQkTjAnJsrMb", "SpXsQkTjAnSjMb", "SpXsQkTjAnSpMb", "SpCgQkTjAnSjMb",
                             "SpCgQkTjAnSpMb"})
        EXPECT_TRUE(kinds.contains(QLatin1String(kind))) << kind;
}

// Supplies the global account and system settings inside a temporary folder, and records message
// boxes instead of showing them, so a template that raises one can be noticed.
class BaoBiaoStarterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ZtInfo.Path = dir.path() + QStringLiteral("/zt01/");
        ZtInfo.IniFile = ZtInfo.Path + QStringLiteral("Set.Ini");
        QDir().mkpath(ZtInfo.Path);
        // The company name is expected among the printed texts of every report, so it has to be
        // set before a form prepares its template.
        XtszInfo.GonSiMin = QStringLiteral("朔岚棠商贸有限公司");
    }

    // The condition record with every field filled: dates 2024-03-01, texts "<name>值".
    static QString conditions(const QList<TTiaoJianZiDuan>& fields)
    {
        // Values are pushed in the order of the fields, which is also the order of the columns
        // built from the same list; the two must stay in step.
        ds::Row row;
        for (const TTiaoJianZiDuan& f : fields) {
            if (f.Type == ds::FieldType::Date)
                row.push_back(QDate(2024, 3, 1));
            else if (f.Type == ds::FieldType::Boolean)
                row.push_back(false);
            else
                row.push_back(f.Name + QStringLiteral("值"));
        }
        return ds::writeXmlPacket(TiaoJianFields(fields), {row});
    }

    QTemporaryDir dir;
    RecordingMessagePresenter presenter;
    // Built from presenter, so it has to be declared after it; members are destroyed in reverse
    // order, which ends the redirection before the recorder goes.
    ScopedMessagePresenter usePresenter{presenter};
};

TEST_F(BaoBiaoStarterTest, EveryReportsTemplatePreparesOnItsPrintForm)
{
    const QList<TStarterTemplate> templates = BaoBiaoStarterTemplates();
    const QList<TBaoBiaoStarter> starters = BaoBiaoStarters();
    // templates[i] and starters[i] describe the same report, so the lists must be equally long
    // before they are read by index.
    ASSERT_EQ(templates.size(), starters.size());
    for (qsizetype i = 0; i < starters.size(); ++i) {
        const TBaoBiaoStarter& starter = starters[i];
        SCOPED_TRACE(starter.MuBanLeiXin.toStdString());
        // The spec only supplies the expectations below; the layout that is prepared comes from
        // templates[i].
        const report::DefaultTemplateSpec spec = BaoBiaoStarterSpec(starter);
        const QString file = ZtInfo.Path + QStringLiteral("temp.fr3");
        ASSERT_TRUE(report::writeTemplateFile(templates[i].Layout, file));

        // DaYinClass is a function that creates the form. Without an owner the form belongs to the
        // unique_ptr and is gone before the next report is tried.
        const std::unique_ptr<TFrmBaoBiaoDaYinBase> form(starter.DaYinClass(nullptr));
        form->MuBanLeiXin = starter.MuBanLeiXin;
        form->MuBanFile = file;
        QString error;
        // The condition packet is built from the form's own field list, so that list must already
        // be filled when DaYinClass returns. The data has the starter's columns and two rows.
        ASSERT_TRUE(form->LoadData(startertest::packetOf(StarterColumns(starter.ZbzdSetPro), 2), conditions(form->TiaoJianZiDuan), &error))
            << error.toStdString();
        form->SetOtherCds();
        form->show();
        ASSERT_TRUE(stocktest::waitUntil([&] { return form->isVisible(); }));
        const QStringList texts = preparedTexts(form->frxprvw1->report().get());
        EXPECT_TRUE(presenter.messages().empty()) << presenter.messages().front().text.toStdString();

        EXPECT_TRUE(texts.contains(starter.Title));
        EXPECT_TRUE(texts.contains(QStringLiteral("朔岚棠商贸有限公司")));
        for (const TTiaoJianZiDuan& f : form->TiaoJianZiDuan) {
            // A field without an alias has no caption for the template to print, so nothing is
            // expected of it.
            if (f.Alias.isEmpty())
                continue;
            const QString value = f.Type == ds::FieldType::Date ? QStringLiteral("2024-03-01") : f.Name + QStringLiteral("值");
            // Caption and value form one text joined by a full-width colon: the alias 起日 gives
            // "起日：2024-03-01".
            EXPECT_TRUE(texts.contains(f.Alias + QStringLiteral("：") + value)) << f.Alias.toStdString();
        }
        // With no columns the caption loop would check nothing and the totals below would be
        // expected to be absent, so an empty spec must fail here.
        ASSERT_FALSE(spec.lineColumns.isEmpty());
        for (const report::ColumnDescription& c : spec.lineColumns)
            EXPECT_TRUE(texts.contains(c.caption)) << c.caption.toStdString();
        // Two rows; a totalled column adds up to 1.50 + 2.50.
        const bool totalled = std::any_of(spec.lineColumns.begin(), spec.lineColumns.end(), [](const auto& c) { return c.sum; });
        // Checked both ways: a report with a summed column prints the total line, and one without
        // must not print it.
        EXPECT_EQ(texts.contains(QStringLiteral("合计")), totalled);
        EXPECT_EQ(texts.contains(QStringLiteral("4.00")), totalled) << texts.join(u'|').toStdString();
        // 2.50 is the second row's amount. It may be missing only when no column has a decimals
        // setting of zero or more. The filter matches parts of texts, so a longer text containing
        // it counts too.
        EXPECT_EQ(texts.filter(QStringLiteral("2.50")).isEmpty(),
                  std::none_of(spec.lineColumns.begin(), spec.lineColumns.end(), [](const auto& c) { return c.decimals >= 0; }));
        // The picture is for a person to look at; no check depends on it.
        form->resize(1000, 900);
        form->grab().save(printtest::outputDir() + QStringLiteral("/starter-%1.png").arg(starter.MuBanLeiXin));
        form->close();
    }
}

} // namespace
