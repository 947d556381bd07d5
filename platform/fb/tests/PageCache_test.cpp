// The page cache of an embedded database: sized by the attachment that opens it, shared by the
// attachments that follow, back to the engine's default once every attachment has gone.

#include "platform/fb/tests/FbTestDatabase.h"

namespace {

int64_t cachePages(fb::Database& db)
{
    fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
    fb::Statement st = tr.prepare(QStringLiteral("select mon$page_buffers from mon$database"));
    fb::ResultSet rs = st.openCursor();
    EXPECT_TRUE(rs.next());
    return std::get<int64_t>(rs.value(0));
}

TEST(FbPageCache, TheFirstAttachmentSizesTheCacheThatTheOthersShare)
{
    fbtest::TempDatabases dbs;
    dbs.create().close();
    fb::ConnectParams sized = dbs.params();
    sized.cachePages = 3000;
    {
        fb::Database first = fb::Database::attach(sized);
        EXPECT_EQ(cachePages(first), 3000);
        fb::Database second = fb::Database::attach(dbs.params());
        EXPECT_EQ(cachePages(second), 3000);
    }
    fb::Database plain = fb::Database::attach(dbs.params());
    EXPECT_EQ(cachePages(plain), 2048);
}

} // namespace
