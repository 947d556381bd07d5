/*
 * Runs TMyDataSet against a real Firebird database that is created afresh for each test. A command
 * text is set first, Open then runs it and holds the rows, and the tests read them through fields,
 * Locate or the XML packet. The packet can fill a second data set without a query. A failed Open
 * or load must leave the rows held before untouched.
 */
#include "common/MyDataSet.h"

#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MyDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fb::ConnectParams params;
        params.database = dir.filePath(QStringLiteral("mds.fdb"));
        db = fb::Database::create(params);
        db.execute(QStringLiteral("create table dymb (bh varchar(20) not null primary key, mblx varchar(20),"
                                  " mbm varchar(40), je numeric(18,4), mb blob sub_type binary)"));
        // The gaps are deliberate: row 2 has no amount, and rows 1 and 3 have no binary content.
        // Two rows share the type 'xsd', so that a search needs more than that column.
        db.executeScript({QStringLiteral("insert into dymb values ('1', 'xsd', '销售单 A4', 12.5, null)"),
                          QStringLiteral("insert into dymb values ('2', 'xsd', '销售单 小票', null, x'0001')"),
                          QStringLiteral("insert into dymb values ('3', 'cgd', 'Purchase', 0, null)")});
    }

    // Declared before db, so it is destroyed after it: the database object goes first, then the
    // directory with its file.
    QTemporaryDir dir;
    fb::Database db;
};

TEST_F(MyDataSetTest, OpenRunsTheSelectAndExposesFieldsAndLocate)
{
    TMyDataSet q(db);
    q.SetCommandText(QStringLiteral("select bh, mblx, mbm, je, mb from dymb order by bh"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("mbm")).asString(), QStringLiteral("销售单 A4"));
    // Upper case "JE" finds the column selected as je.
    EXPECT_EQ(q.FieldByName(QStringLiteral("JE")).asCurrency(), *Currency::parse(QStringLiteral("12.5")));

    // Values pair up with the listed fields. "XSD" fits rows 1 and 2 when case is ignored, and
    // "销售单 小" is the beginning of "销售单 小票" alone, so the cursor lands on row 2.
    EXPECT_TRUE(q.Locate(QStringLiteral("mblx;mbm"), {QStringLiteral("XSD"), QStringLiteral("销售单 小")},
                         ds::LocateOption::CaseInsensitive | ds::LocateOption::PartialKey));
    EXPECT_EQ(q.FieldByName(QStringLiteral("bh")).asString(), QStringLiteral("2"));
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(q.FieldByName(QStringLiteral("mb")).asBytes(), QByteArray("\x00\x01", 2));
    EXPECT_FALSE(q.Locate(QStringLiteral("bh"), FieldValue(QStringLiteral("9"))));
    EXPECT_THROW(q.FieldByName(QStringLiteral("nosuch")), ds::DataSetError);
}

TEST_F(MyDataSetTest, XmlDataCarriesTheResultAndCloseLetsOpenQueryAgain)
{
    TMyDataSet q(db);
    q.SetCommandText(QStringLiteral("select bh, mbm, je from dymb order by bh"));
    q.Open();

    TMyDataSet copy(db);
    // No command text has been set on this object yet; its rows come from the packet alone.
    copy.SetXmlData(q.XmlData());
    EXPECT_EQ(copy.Cds().fields(), q.Cds().fields());
    EXPECT_EQ(copy.Cds().storedRows(), q.Cds().storedRows());

    // A packet loaded into the wrapper is what Open replaces after Close.
    db.execute(QStringLiteral("insert into dymb values ('4', 'xsd', 'new', 1, null)"));
    copy.SetCommandText(QStringLiteral("select bh from dymb where mblx = 'xsd'"));
    copy.Close();
    EXPECT_EQ(copy.RecordCount(), 0);
    copy.Open();
    // Rows 1, 2 and the newly inserted 4 are of type 'xsd'.
    EXPECT_EQ(copy.RecordCount(), 3);
    EXPECT_EQ(copy.Cds().fieldCount(), 1);

    q.SetCommandText(QStringLiteral("select bh, mbm from dymb where 1 = 0"));
    // q is still open here, and Open replaces its result without a Close.
    q.Open();
    TMyDataSet empty(db);
    empty.SetXmlData(q.XmlData());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_EQ(empty.Cds().fieldCount(), 2);  // no rows, the fields stay
}

TEST_F(MyDataSetTest, FailuresRaiseAndLeaveTheResultAsItWas)
{
    TMyDataSet q(db);
    q.SetCommandText(QStringLiteral("select bh from dymb"));
    q.Open();
    q.SetCommandText(QStringLiteral("select nosuch from dymb"));
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        // Firebird folds unquoted names to upper case, hence NOSUCH in the message.
        EXPECT_NE(QString::fromStdString(e.what()).indexOf(QStringLiteral("NOSUCH")), -1) << e.what();
    }
    EXPECT_EQ(q.RecordCount(), 3);
    // The XML breaks off with both elements unclosed.
    EXPECT_THROW(q.SetXmlData(QStringLiteral("<DATAPACKET><METADATA>")), ds::DataSetError);
    EXPECT_EQ(q.RecordCount(), 3);
}

} // namespace
