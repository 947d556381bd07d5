// The login-time schema additions against the real server core: what a fresh account set gets
// at the first login, that the next login only reads, how a set that failed halfway is mended,
// and what the user sees when the write fails.

#include "client/core/LoginSchemaAdditions.h"
#include "client/core/tests/LoggedInFixture.h"

namespace {

using coretest::countOf;

class LoginSchemaAdditionsTest : public LoggedInFixture {
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        connector.clear();
    }

    int64_t columnCount(const char* table, const char* column)
    {
        fb::Database db = database();
        return countOf(db, QStringLiteral("rdb$relation_fields"),
                       QStringLiteral("rdb$relation_name = '%1' and rdb$field_name = '%2'")
                           .arg(QLatin1String(table), QLatin1String(column)));
    }
    int64_t procedureCount(const char* name)
    {
        fb::Database db = database();
        return countOf(db, QStringLiteral("rdb$procedures"),
                       QStringLiteral("rdb$procedure_name = '%1'").arg(QLatin1String(name)));
    }
};

TEST_F(LoginSchemaAdditionsTest, TheFirstLoginAddsEverythingAndTheNextOnlyReads)
{
    ASSERT_TRUE(UpgradeDbStruct(*dm, session));
    EXPECT_EQ(connector.calls(), (QStringList{"smGetSj2", "smExCmd", "smGetSj2", "smExCmd"}));
    for (const char* column : {"CGSL", "CGJE", "CGPJJ"})
        EXPECT_EQ(columnCount("SPZL", column), 1) << column;
    EXPECT_EQ(columnCount("SPCRKJL", "AABB"), 1);
    EXPECT_EQ(procedureCount("YYLLBB"), 1);
    EXPECT_EQ(procedureCount("SPJCBB"), 1);

    connector.clear();
    ASSERT_TRUE(UpgradeDbStruct(*dm, session));
    EXPECT_EQ(connector.calls(), (QStringList{"smGetSj2", "smGetSj2"}));
    EXPECT_EQ(boxes(), QStringList());
}

// A set that already holds SPJCBB but lacks the marker (an earlier attempt stopped between the
// two) is brought up to date instead of failing at every start.
TEST_F(LoginSchemaAdditionsTest, ASetHoldingAnOldStockProcedureWithoutItsMarkerIsMended)
{
    {
        fb::Database db = database();
        db.execute(QStringLiteral("CREATE PROCEDURE SPJCBB (QR DATE, ZR DATE) RETURNS (SPID ID_HAO) AS BEGIN END"));
    }
    ASSERT_TRUE(UpgradeDbStruct(*dm, session)) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(columnCount("SPCRKJL", "AABB"), 1);
    fb::Database db = database();
    EXPECT_EQ(coretest::columnsOf(db, QStringLiteral("select * from SPJCBB('2024-1-1', '2024-1-31')")),
              (QStringList{"SPID", "SPMC", "XHGG", "DW", "QCS", "RKS", "CKS", "JCS"}));
}

// The write is one transaction: when one of its statements fails nothing of it stays, the
// server's reason is shown, and the step reports failure so the program ends.
TEST_F(LoginSchemaAdditionsTest, AFailedWriteShowsTheServersReasonAndLeavesNothingHalfDone)
{
    {
        fb::Database db = database();
        db.execute(QStringLiteral("ALTER TABLE SPZL ADD cgje Decimal(18,4)"));  // the second column is in the way
    }
    EXPECT_FALSE(UpgradeDbStruct(*dm, session));
    EXPECT_EQ(connector.calls(), (QStringList{"smGetSj2", "smExCmd"}));
    ASSERT_EQ(presenter.messages().size(), 1u);
    const RecordedMessage& box = presenter.messages()[0];
    EXPECT_EQ(box.caption, QStringLiteral("软件出错："));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("更新数据库结构失败！"))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("CGJE"), Qt::CaseInsensitive)) << box.text.toStdString();
    EXPECT_EQ(columnCount("SPZL", "CGSL"), 0);
    EXPECT_EQ(procedureCount("YYLLBB"), 0);
}

}  // namespace
