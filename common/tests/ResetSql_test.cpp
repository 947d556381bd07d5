#include "common/ResetSql.h"

#include "tests/support/TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(ClearAllDataSql, ListsTheStatementsInOrder)
{
    const TStrArr_qv sql = ClearAllDataSql();
    ASSERT_EQ(sql.size(), 31);
    EXPECT_EQ(sql.first(), "update ygzl set kdl = 0");

    const std::pair<int, const char*> statements[] = {
        {1, "delete from SKDZB"},
        {3, "delete from cgdzb"},
        {9, "delete from SPCRKJL"},
        {15, "delete from YGZL"},
        {16, "delete from xtsz"},
        {17, "delete from bhgz"},
        {18, "insert into bhgz(stm, qz, bhw) values ('cgdzbst','CGD-','4204')"},
        {24, "insert into bhgz(stm, qz, bhw) values ('spczdzbst','CZD-','4204')"},
        {29, "insert into bhgz(stm, qz, bhw) values ('zcdzbst','ZCD-','4204')"},
    };
    for (const auto& [index, text] : statements)
        EXPECT_EQ(sql[index], QString::fromUtf8(text)) << "statement " << index + 1;

    const QString rights(268, u'1');
    EXPECT_EQ(sql.last(),
              QString::fromUtf8("insert into ygzl(id, ygxm, kdl, qx) values (001, '默认员工', 1,'") + rights + "')");
}

TEST(ClearAllDataSql, EmptiesEveryTableBeforeSeedingIt)
{
    const TStrArr_qv sql = ClearAllDataSql();
    const auto deleteAt = [&](const QString& table) {
        return sql.indexOf(QRegularExpression("^delete from " + table + "$",
                                              QRegularExpression::CaseInsensitiveOption));
    };
    EXPECT_EQ(sql.filter(QRegularExpression("^delete from ")).size(), 17);
    EXPECT_EQ(sql.filter(QRegularExpression("^insert into bhgz")).size(), 12);
    for (int i = 0; i < sql.size(); ++i) {
        if (sql[i].startsWith("insert into bhgz")) {
            EXPECT_LT(deleteAt("bhgz"), i);
        } else if (sql[i].startsWith("insert into ygzl")) {
            EXPECT_LT(deleteAt("ygzl"), i);
        }
    }
}

} // namespace
