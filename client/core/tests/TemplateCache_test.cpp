// The local print-template cache: which local changes and downloads a comparison of the two
// lists plans, making the empty cache file, and whole synchronisations against the real server
// core that end with the cache equal to the server's table.

#include "client/core/TemplateCache.h"
#include "client/core/tests/LoggedInFixture.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace {

using coretest::Row;
using coretest::selectAll;

// ---- the plan ----

QDateTime at(int minute)
{
    return QDateTime(QDate(2024, 3, 1), QTime(8, minute, 0));
}

TEST(DyMbSyncPlan, ChangedAndNewTemplatesTravelRenamesAndDeletionsStayLocal)
{
    const struct {
        const char* name;
        std::vector<TDyMbEntry> server;
        std::vector<TDyMbEntry> local;
        QStringList localSql;
        QStringList downloads;
    } cases[] = {
        {"identical lists", {{"1", at(1), "入库单"}, {"2", at(2), "出库单"}}, {{"2", at(2), "出库单"}, {"1", at(1), "入库单"}},
         {}, {}},
        {"empty cache", {{"1", at(1), "A"}, {"2", at(2), "B"}}, {}, {}, {"1", "2"}},
        {"renamed on the server", {{"1", at(1), "O'Neil 格式"}}, {{"1", at(1), "旧名"}},
         {"update dymb set mbm = 'O''Neil 格式' where bh = '1'"}, {}},
        {"changed on the server, renamed too", {{"1", at(5), "新名"}}, {{"1", at(1), "旧名"}},
         {"delete from dymb where bh = '1'"}, {"1"}},
        {"deleted on the server", {{"2", at(2), "B"}}, {{"1", at(1), "A"}, {"2", at(2), "B"}},
         {"delete from dymb where bh = '1'"}, {}},
        {"everything at once, in the server's order",
         {{"4", at(4), "D"}, {"2", at(9), "B"}, {"3", at(3), "C2"}},
         {{"1", at(1), "A"}, {"2", at(2), "B"}, {"3", at(3), "C"}},
         {"delete from dymb where bh = '2'", "update dymb set mbm = 'C2' where bh = '3'",
          "delete from dymb where bh = '1'"},
         {"4", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TDyMbSyncPlan plan = PlanDyMbSync(c.server, c.local);
        EXPECT_EQ(plan.LocalSql, c.localSql);
        EXPECT_EQ(plan.Downloads, c.downloads);
    }
}

// ---- the cache file ----

TEST(DyMbDatabase, AMissingCacheIsMadeEmptyAndAnExistingOneIsKept)
{
    QTemporaryDir dir;
    TAppInfo_qv app;
    app.AppPath = dir.path() + QStringLiteral("/");
    const QString folder = app.AppPath + QStringLiteral("defzt/");
    QString error;
    ASSERT_TRUE(EnsureDefztFolder(app, &error)) << error.toStdString();
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("dymb.mdb")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("dymb.mdb.new")));
    {
        fb::ConnectParams params;
        params.database = folder + QStringLiteral("dymb.mdb");
        fb::Database db = fb::Database::attach(params);
        EXPECT_EQ(coretest::columnsOf(db, QStringLiteral("select * from dymb")),
                  (QStringList{"BH", "XGSJ", "MBLX", "MBM", "MB"}));
        db.execute(QStringLiteral("insert into dymb (bh, mbm) values ('1', 'kept')"));
    }
    ASSERT_TRUE(EnsureDefztFolder(app, &error));
    fb::ConnectParams params;
    params.database = folder + QStringLiteral("dymb.mdb");
    fb::Database db = fb::Database::attach(params);
    EXPECT_EQ(coretest::countOf(db, QStringLiteral("dymb")), 1);

    // A folder that cannot be made: a file stands where it should be.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    error.clear();
    EXPECT_FALSE(EnsureDyMbDatabase(blocker.fileName() + QStringLiteral("/zt/"), QStringLiteral("wrenfolio"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// ---- synchronisation with the server ----

class TemplateCacheTest : public LoggedInFixture {
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The cases count the templates that travel: the server starts without its starter ones.
        onServer(QStringLiteral("delete from dymb"));
    }

    // Runs the step and returns the progress texts it showed after its first text.
    QStringList sync(bool expectOk = true)
    {
        RecordingBusyPanel panel;
        EXPECT_EQ(GetDyMb(*dm, session, panel), expectOk) << boxes().join(u'\n').toStdString();
        EXPECT_FALSE(panel.visible);
        if (panel.texts.isEmpty())
            return {QStringLiteral("(no panel)")};
        EXPECT_EQ(panel.texts.front(), QStringLiteral("正在从服务器更新单据模板。。。"));
        return panel.texts.mid(1);
    }

    static QStringList progress(int total)
    {
        QStringList texts;
        for (int i = 1; i <= total; ++i)
            texts << QStringLiteral("共需要更新 %1 个模板，当前正在更新第 %2 个。").arg(total).arg(i);
        return texts;
    }

    void onServer(const QString& sql, const std::vector<FieldValue>& params = {})
    {
        fb::Database db = database();
        fb::Transaction tr = db.startTransaction();
        tr.execute(sql, params);
        tr.commit();
    }

    void addOnServer(const char* bh, const char* mblx, const char* mbm, const QDateTime& xgsj)
    {
        onServer(QStringLiteral("insert into dymb (bh, xgsj, mblx, mbm, mb) values (?, ?, ?, ?, ?)"),
                 {QString::fromUtf8(bh), xgsj, QString::fromUtf8(mblx), QString::fromUtf8(mbm), templateFile(bh)});
    }

    // Binary content with zero bytes, large enough to travel compressed.
    static QByteArray templateFile(const char* seed)
    {
        QByteArray bytes(5000, '\0');
        QRandomGenerator random{quint32(qHash(QByteArray(seed)))};
        for (qsizetype i = 0; i < bytes.size(); i += 3)
            bytes[i] = char(random.bounded(256));
        return bytes;
    }

    static std::vector<Row> templatesIn(fb::Database& db)
    {
        return selectAll(db, QStringLiteral("select bh, xgsj, mblx, mbm, mb from dymb order by bh"));
    }

    std::vector<Row> serverTemplates()
    {
        fb::Database db = database();
        return templatesIn(db);
    }
    std::vector<Row> localTemplates() { return templatesIn(dm->SqlConXiangGuanSeZhi); }
};

TEST_F(TemplateCacheTest, TheCacheFollowsAdditionsRenamesChangesAndDeletionsOnTheServer)
{
    addOnServer("20240301080000001", "XsdMb", "销售单", at(1));
    addOnServer("20240301080000002", "XsdMb", "销售单（窄）", at(2));
    addOnServer("20240301080000003", "CgdMb", "采购单", at(3));
    addOnServer("20240301080000004", "CgdMb", "采购单（旧）", at(4));

    // The account-set folder holds no cache yet: it is made, then filled.
    EXPECT_EQ(sync(), progress(4));
    EXPECT_EQ(localTemplates(), serverTemplates());

    addOnServer("20240301080000005", "YyllTjMb", "营业利润", at(5));
    onServer(QStringLiteral("update dymb set mbm = '销售单（宽）' where bh = '20240301080000002'"));
    onServer(QStringLiteral("update dymb set mb = ?, xgsj = ? where bh = '20240301080000003'"),
             {templateFile("changed"), at(30)});
    onServer(QStringLiteral("delete from dymb where bh = '20240301080000004'"));
    connector.clear();

    // Only the changed and the new template travel; the rename is made locally.
    EXPECT_EQ(sync(), progress(2));
    EXPECT_EQ(connector.calls(), (QStringList{"smGetSj1", "smGetSj1", "smGetSj1"}));
    ASSERT_EQ(localTemplates().size(), 4u);
    EXPECT_EQ(localTemplates(), serverTemplates());

    connector.clear();
    EXPECT_EQ(sync(), QStringList());
    EXPECT_EQ(connector.calls(), QStringList{"smGetSj1"});
    EXPECT_EQ(boxes(), QStringList());
}

// A cache file that lost its table cannot be compared: the step shows why and ends the start.
TEST_F(TemplateCacheTest, ACacheWithoutItsTableFailsTheStepWithABox)
{
    {
        fb::ConnectParams params;
        params.database = session.ZtInfo.Path + QStringLiteral("dymb.mdb");
        fb::Database::create(params).close();
    }
    EXPECT_EQ(sync(false), QStringList());
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages()[0].caption, QStringLiteral("软件出错："));
    EXPECT_TRUE(presenter.messages()[0].text.startsWith(QStringLiteral("从服务器取回打印模板时出错！错误号为：201104140920")))
        << presenter.messages()[0].text.toStdString();
}

}  // namespace
