// The basic-data lists sort on the column set's sort and then on ID, and read a page's keys by
// that order, from the far end for a page in the second half. On goods with equal names, prices,
// units and stock, and with empty columns, these statements give the rows, order and counts of
// the plain statements with the same tie, page by page from either end, and the same rows in the
// same order of the sort columns as the statements without the tie, for every sort column both
// ways, every find the list offers and the category filter.

#include "client/basedata/JiBenZiLiaoGuanLiSql.h"
#include "client/basedata/KeyedListSql.h"
#include "client/core/DefaultColInfos.h"
#include "server/core/tests/AccountSetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using coretest::Row;

constexpr int RowsPerPage = 3;

// Three names twice or more (model, unit and price apart), empty units, notes and codes, prices
// and stock shared by several goods, keys not in the order of the names.
const QStringList kGoods = {
    "insert into spfl (lbbh, lbmc, flbh, cc) values ('A', '水果', null, 1)",
    "insert into spfl (lbbh, lbmc, flbh, cc) values ('A1', '苹果类', 'A', 2)",
    "insert into spfl (lbbh, lbmc, flbh, cc) values ('B', '工具', null, 1)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G09', '苹果', '', '个', 2.5, 3, '红', 'A1', 'PG', 5)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G02', '苹果', '大', '箱', 2.5, 4, null, 'A1', 'PG', 0)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G14', '苹果', '小', null, 1, 3, '红', 'A', null, 5)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G05', '香蕉', '', '千克', 1, 2, '黄', 'A', 'XJ', 0)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G11', '香蕉', '进口', '千克', 4, 6, null, 'A', 'XJ', 5)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G01', 'O''K扳手', '', '把', 12, 15, '工具', 'B', 'OK', 2)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G07', 'O''K扳手', '8寸', '把', 12, 16, null, 'B', 'OK', 2)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G03', '螺丝刀', '十字', '把', 3, 5, '工具', 'B', null, 0)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G12', '螺丝刀', '一字', '把', 3, 5, '工具', null, 'LSD', 0)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G06', '水泥', null, '袋', 20, 25, null, null, null, 7)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G10', '50%折扣券', '', '张', 0, 0, '含_号', 'B', '50', 1)",
};

class BaseDataListStatementsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        set = new coretest::AccountSet;
        coretest::runVersionScripts(set->db);
        coretest::runAll(set->db, kGoods);
        reading = std::make_unique<fb::Transaction>(set->db.startTransaction({fb::Isolation::Snapshot, true}));
    }
    static void TearDownTestSuite()
    {
        reading.reset();
        delete set;
        set = nullptr;
    }

    static std::vector<Row> rows(const QString& sql) { return coretest::selectOrFail(*reading, sql); }

    static TListSource goods()
    {
        TListSource source;
        source.relation = source.table = QStringLiteral("spzl");
        source.key = QStringLiteral("ID");
        source.keyBreaksTies = true;
        return source;
    }

    static TCols_qv preset()
    {
        TCols_qv cols;
        DefColsSpzl(cols);
        return cols;
    }

    // Every page the list reads under `condition` in the sort of `cols`, with the total unknown
    // (as after a new condition) and known (as when paging), one page past the end included.
    static void expectSamePages(const TCols_qv& cols, const QString& condition, const std::string& what)
    {
        const TListSource source = goods();
        const std::vector<Row> counted = rows(ListCountStatement(source, condition));
        ASSERT_EQ(counted.size(), 1u) << what;
        const int64_t total = std::get<int64_t>(counted[0][0]);
        const QString select = ListSelectSql(cols, source.relation, condition);
        const std::vector<Row> tied = rows(select + QStringLiteral(" order by ") + SortClause(cols, source.key));
        ASSERT_EQ(int64_t(tied.size()), total) << what;

        for (const int known : {-1, int(total)}) {
            std::vector<Row> paged;
            for (int page = 1; page <= PageCount(int(total), RowsPerPage) + 1; ++page) {
                ASSERT_TRUE(KeyedPageSql(source, cols, condition, page, RowsPerPage, known)) << what;
                const QString sql = ListPageStatement(source, cols, condition, page, RowsPerPage, known);
                const std::vector<Row> p = rows(sql);
                ASSERT_EQ(p, rows(PageSql(select, cols, page, RowsPerPage, source.key)))
                    << what << " page " << page << " total " << known << "\n  " << sql.toStdString();
                paged.insert(paged.end(), p.begin(), p.end());
            }
            ASSERT_EQ(paged, tied) << what << " total " << known;
        }

        // Today's statements without the tie: the same rows, the sort columns in the same order.
        std::vector<Row> untied = rows(select + QStringLiteral(" order by ") + SortClause(cols));
        const auto sortColumns = [&](const Row& row) {
            Row values;
            for (const TSortKey& k : SortKeys(cols))
                values.push_back(row[size_t(cols.IndexOfDbZdm(k.field))]);
            return values;
        };
        ASSERT_EQ(untied.size(), tied.size()) << what;
        for (size_t i = 0; i < tied.size(); ++i)
            ASSERT_EQ(sortColumns(tied[i]), sortColumns(untied[i])) << what << " row " << i;
        std::vector<Row> sortedTied = tied;
        const auto byText = [](const Row& a, const Row& b) { return textOf(a) < textOf(b); };
        std::sort(sortedTied.begin(), sortedTied.end(), byText);
        std::sort(untied.begin(), untied.end(), byText);
        EXPECT_EQ(sortedTied, untied) << what;
    }

    static std::string textOf(const Row& row)
    {
        std::string text;
        for (const FieldValue& v : row)
            text += ::testing::PrintToString(v) + '\x1f';
        return text;
    }

    static coretest::AccountSet* set;
    static std::unique_ptr<fb::Transaction> reading;  // one snapshot for every select
};

coretest::AccountSet* BaseDataListStatementsTest::set = nullptr;
std::unique_ptr<fb::Transaction> BaseDataListStatementsTest::reading;

TEST_F(BaseDataListStatementsTest, EverySortColumnBothWaysPagesAsThePlainStatements)
{
    const TCols_qv cols = preset();
    for (const TColInfo_qv& col : cols.ColInfos) {
        for (const char* direction : {"asc", "DESC"}) {
            TCols_qv sorted = cols;
            sorted.SortField = col.DbZdm;
            sorted.SortValue = QString::fromLatin1(direction);
            expectSamePages(sorted, QString(), "sort " + col.DbZdm.toStdString() + " " + direction);
        }
    }
    // Several columns in mixed directions, and a sort that names the key itself.
    const std::pair<QStringList, QStringList> several[] = {
        {{"DW", "JJ"}, {"asc", "desc"}},
        {{"KCS", "SPMC"}, {"DESC", "DESC"}},
        {{"SPMC", "ID", "JJ"}, {"desc", "asc", "asc"}},
    };
    for (const auto& [fields, values] : several) {
        TCols_qv sorted = cols;
        sorted.SortType = MuiltFieldSort;
        sorted.SortFields = fields;
        sorted.SortValues = values;
        expectSamePages(sorted, QString(), "sort " + fields.join(u',').toStdString());
    }
}

TEST_F(BaseDataListStatementsTest, EveryFindAndTheCategoryFilterCountAndPageAsThePlainStatements)
{
    const TCols_qv cols = preset();
    for (const TColInfo_qv& col : cols.ColInfos) {
        for (const QString& op : FindOperatorsFor(col.Sjlx).items) {
            // A part of a name, a whole name with its quote, and texts with the wildcards.
            const QStringList texts = col.Sjlx == sjlxWb ? QStringList{"苹", "O'K扳手", "50%", "_", ""}
                                                         : QStringList{"3", "0", "12.5"};
            for (const QString& text : texts) {
                const std::optional<QString> condition =
                    FindCondition({col.DbZdm, col.Sjlx, op, text, QDateTime()});
                ASSERT_TRUE(condition);
                expectSamePages(cols, *condition, "find " + condition->toStdString());
            }
        }
    }
    const std::pair<QStringList, bool> categories[] = {
        {{"A", "A1"}, true}, {{"A"}, false}, {{"A1"}, true}, {{"B"}, false}, {{"none"}, false}};
    for (const auto& [keys, withSubCategories] : categories) {
        const QString condition = CategoryCondition(keys, withSubCategories);
        expectSamePages(cols, condition, "category" + condition.toStdString());
        TCols_qv byPrice = cols;
        byPrice.SortField = QStringLiteral("JJ");
        byPrice.SortValue = QStringLiteral("asc");
        expectSamePages(byPrice, condition, "category" + condition.toStdString() + " by price");
    }
}

TEST(BaseDataListSort, TheKeyFollowsTheSortInTheDirectionOfItsLastColumn)
{
    TCols_qv cols;
    cols.SortField = QStringLiteral("SPMC");
    cols.SortValue = QStringLiteral("DESC");
    struct Case {
        TSortType type;
        QStringList fields, values;
        const char* clause;
    };
    const Case cases[] = {
        {SingleFieldSort, {"SPMC"}, {"DESC"}, "SPMC DESC,ID DESC"},
        {SingleFieldSort, {"JJ"}, {"asc"}, "JJ asc,ID asc"},
        {SingleFieldSort, {"id"}, {"DESC"}, "id DESC"},
        {MuiltFieldSort, {"DW", "JJ"}, {"asc", "desc"}, "DW asc,JJ desc,ID desc"},
        {MuiltFieldSort, {"ID", "SPMC"}, {"asc", "desc"}, "ID asc,SPMC desc"},
    };
    for (const Case& c : cases) {
        cols.SortType = c.type;
        if (c.type == SingleFieldSort) {
            cols.SortField = c.fields[0];
            cols.SortValue = c.values[0];
        } else {
            cols.SortFields = c.fields;
            cols.SortValues = c.values;
        }
        EXPECT_EQ(SortClause(cols, QStringLiteral("ID")), QLatin1String(c.clause));
        EXPECT_EQ(SortClause(cols), SortClause(cols, QString())) << c.clause;
    }
}

TEST(BaseDataListSort, TheLastPageOfAMillionIsReadAsTheFirstOfTheOtherOrder)
{
    TListSource source;
    source.relation = source.table = QStringLiteral("spzl");
    source.key = QStringLiteral("ID");
    source.keyBreaksTies = true;
    TCols_qv cols;
    cols.SortField = QStringLiteral("SPMC");
    cols.SortValue = QStringLiteral("DESC");

    const std::optional<QString> last = KeyedPageSql(source, cols, QString(), 20000, 50, 1000000);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->contains(QStringLiteral(
        "(select a.ID as K_KEY, a.SPMC as K_SORT1, a.ID as K_SORT2 from spzl a order by a.SPMC asc,a.ID asc rows 1 to 50) k")))
        << last->toStdString();
    EXPECT_TRUE(last->endsWith(QStringLiteral(" order by k.K_SORT1 DESC,k.K_SORT2 DESC"))) << last->toStdString();
    // The first half is read forwards; without the tie no sort on a name is read backwards.
    const std::optional<QString> first = KeyedPageSql(source, cols, QString(), 1, 50, 1000000);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->contains(QStringLiteral(" order by a.SPMC DESC,a.ID DESC rows 1 to 50) k"))) << first->toStdString();
    source.keyBreaksTies = false;
    const std::optional<QString> untied = KeyedPageSql(source, cols, QString(), 20000, 50, 1000000);
    ASSERT_TRUE(untied);
    EXPECT_TRUE(untied->contains(QStringLiteral(" order by a.SPMC DESC rows 999951 to 1000000) k"))) << untied->toStdString();
}

} // namespace
