// Making the server's databases from the compiled-in SQL.

#include "server/core/DatabaseBuilder.h"
#include "server/core/tests/AccountSetFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

using namespace coretest;

// Builds databases in temporary folders and reopens them to see what the builders left there:
// tables, rows, character set, and files on disk. attachFile opens a file by path with the other
// connection settings at their defaults; the first test scopes its result so that the attachment
// ends before the builder meets the same file again. The starter-template test reads the template
// shared by the whole test program, so it must not change it.
fb::Database attachFile(const QString& path)
{
    fb::ConnectParams params;
    params.database = path;
    return fb::Database::attach(params);
}

TEST(ServerDatabases, MissingFilesAreMadeOnceAndExistingOnesKept)
{
    QTemporaryDir home;
    // This folder does not exist yet, so the call below has to make it as well.
    const QString dataPath = home.filePath("data");
    const QString list = dataPath + "/main.mdb";
    const QString templ = dataPath + "/data.mdb";

    // The quote in the password would end an SQL literal early if it were pasted in as it is; the
    // select below expects it back unchanged.
    EXPECT_EQ(CreateMissingServerDatabases(dataPath, {}, QStringLiteral("初始'密码")), (QStringList{list, templ}));
    {
        fb::Database db = attachFile(list);
        EXPECT_EQ(countOf(db, "ZTLB"), 0);
        EXPECT_EQ(selectAll(db, "select mm from ZTGLMM"), (std::vector<Row>{{Text("初始'密码")}}));
        db.execute("insert into ztlb(ztm, ztdir, bz, jlrq) values ('一号', 'zt1', '', current_timestamp)");
        // Name and folder must each be unique alone: this row repeats only the folder, the next
        // only the name. failureOf gives empty text on success, so an accepted row fails the
        // search.
        EXPECT_NE(failureOf(db, "insert into ztlb(ztm, ztdir) values ('二号', 'zt1')").find("PRIMARY or UNIQUE KEY"),
                  std::string::npos);
        EXPECT_NE(failureOf(db, "insert into ztlb(ztm, ztdir) values ('一号', 'zt2')").find("PRIMARY or UNIQUE KEY"),
                  std::string::npos);
    }
    {
        fb::Database db = attachFile(templ);
        EXPECT_EQ(selectOne(db, "select trim(rdb$character_set_name) from rdb$database"), Text("UTF8"));
        EXPECT_EQ(countOf(db, "rdb$relations", "rdb$relation_name = 'SPZL'"), 1);
    }

    // A second start finds both and leaves them as they are.
    EXPECT_EQ(CreateMissingServerDatabases(dataPath, {}, QStringLiteral("other")), QStringList{});
    fb::Database db = attachFile(list);
    EXPECT_EQ(countOf(db, "ZTLB"), 1);
    EXPECT_EQ(QDir(dataPath).entryList(QDir::Files), (QStringList{"data.mdb", "main.mdb"}));
}

// Every account set copied from the template starts with one print template per kind, keyed
// and stamped as a template added on the server is.
TEST(ServerDatabases, TheTemplateDatabaseHoldsTheStarterTemplates)
{
    const QList<StarterTemplate> starters = StarterTemplates();
    ASSERT_GE(starters.size(), 12);
    fb::Database db = attachFile(templateFile());
    // Rows are compared with the starters by position, so the keys must rise in the order of the
    // list.
    const std::vector<Row> rows = selectAll(db, "select bh, xgsj, mblx, mbm, mb from dymb order by bh");
    ASSERT_EQ(rows.size(), size_t(starters.size()));
    QSet<QString> keys;
    for (size_t i = 0; i < rows.size(); ++i) {
        const StarterTemplate& s = starters[qsizetype(i)];
        EXPECT_EQ(rows[i][2], FieldValue(s.mblx));
        EXPECT_EQ(rows[i][3], FieldValue(s.mbm));
        EXPECT_EQ(rows[i][4], FieldValue(s.file));
        const QString bh = std::get<QString>(rows[i][0]);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{17}$")).match(bh).hasMatch()) << bh.toStdString();
        // The set drops duplicates, so its size at the end shows whether the keys are distinct.
        keys.insert(bh);
        EXPECT_LE(std::get<QDateTime>(rows[i][1]), QDateTime::currentDateTime());
    }
    EXPECT_EQ(keys.size(), starters.size());
    const std::vector<Row> sales = selectAll(db, "select mbm from dymb where mblx = 'XsdMb'");
    EXPECT_EQ(sales, (std::vector<Row>{{Text("销售出库单")}}));
}

TEST(ServerDatabases, AnExistingFileIsNeitherOverwrittenNorLeftHalfBuilt)
{
    QTemporaryDir dir;
    fb::ConnectParams params;
    params.database = dir.filePath("data.mdb");
    {
        QFile file(params.database);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    EXPECT_THROW(CreateTemplateDatabase(params), std::runtime_error);
    QFile file(params.database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a database"));

    // A build that fails on the way (here: no such folder) leaves no file behind.
    params.database = dir.filePath("missing/data.mdb");
    EXPECT_THROW(CreateTemplateDatabase(params), fb::Error);
    // Lists folders too, so neither a database nor a newly made "missing" folder may remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"data.mdb"});
}

} // namespace
