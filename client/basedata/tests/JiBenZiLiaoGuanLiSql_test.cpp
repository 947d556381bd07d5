// The statements and texts the basic-data lists compute without a window: page and count
// selects, category and find conditions, page counts, the status line with its bold numbers,
// and the category and record writes.

#include "client/basedata/JiBenZiLiaoGuanLiSql.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Fills in only DbZdm, so every other setting of the set and its columns keeps its default. The
// first page statements below rely on this: they set SortField and SortValue but leave SortType
// alone.
TCols_qv columns(std::initializer_list<const char*> fields)
{
    TCols_qv cols;
    for (const char* field : fields) {
        TColInfo_qv col;
        col.DbZdm = QString::fromUtf8(field);
        cols.ColInfos.push_back(col);
    }
    return cols;
}

TEST(JiBenZiLiaoGuanLiSql, PageStatementAsksForTheRowsOfItsPageInTheSortAsItStands)
{
    TCols_qv cols = columns({"ID", "SPMC"});
    cols.SortField = QStringLiteral("SPMC");
    cols.SortValue = QStringLiteral("DESC");
    const QString base = ListSelectSql(cols, QStringLiteral("spzl"), QStringLiteral(" where lbbh = '1'"));
    EXPECT_EQ(base, QStringLiteral("select ID,SPMC from spzl where lbbh = '1'"));
    // Row numbers start at 1 and both ends are included: page 3 of 50 runs from (3 - 1) * 50 + 1 =
    // 101 to 3 * 50 = 150.
    EXPECT_EQ(PageSql(base, cols, 3, 50), base + QStringLiteral(" order by SPMC DESC rows 101 to 150"));
    EXPECT_EQ(PageSql(base, cols, 1, 7), base + QStringLiteral(" order by SPMC DESC rows 1 to 7"));

    // SortField and SortValue still hold SPMC DESC from above. The expected text shows that this
    // sort type reads the two lists instead, pairing field and direction by index and keeping the
    // spelling of "asc" and "DESC".
    cols.SortType = MuiltFieldSort;
    cols.SortFields = {QStringLiteral("SPMC"), QStringLiteral("ID")};
    cols.SortValues = {QStringLiteral("asc"), QStringLiteral("DESC")};
    EXPECT_EQ(PageSql(base, cols, 2, 50), base + QStringLiteral(" order by SPMC asc,ID DESC rows 51 to 100"));

    // An empty condition adds nothing, not even a trailing blank. The total comes back under the
    // name jls.
    EXPECT_EQ(ListCountSql(QStringLiteral("spzl"), QString()), QStringLiteral("select count(*) as jls from spzl"));
}

TEST(JiBenZiLiaoGuanLiSql, PagesCountEveryStartedPage)
{
    // The division rounds up: 51 records at 50 need 2 pages, while exactly 100 also need only 2. A
    // page size of 0 gives 0 pages instead of dividing by zero.
    const struct {
        int records, perPage, pages;
    } cases[] = {{0, 50, 0}, {1, 50, 1}, {50, 50, 1}, {51, 50, 2}, {101, 50, 3}, {100, 50, 2}, {5, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PageCount(c.records, c.perPage), c.pages) << c.records << " at " << c.perPage;
}

TEST(JiBenZiLiaoGuanLiSql, CategoryConditionQuotesEveryKey)
{
    // Without keys there is no condition at all, so the statement covers the whole table.
    EXPECT_EQ(CategoryCondition({}, true), QString());
    // A quote inside a key is doubled, so a'1 stays one literal.
    EXPECT_EQ(CategoryCondition({QStringLiteral("a'1")}, false), QStringLiteral(" where lbbh = 'a''1'"));
    EXPECT_EQ(CategoryCondition({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, true),
              QStringLiteral(" where lbbh in ('1','2','3')"));
}

TEST(JiBenZiLiaoGuanLiSql, StatusLineSetsItsFiveNumbersInBold)
{
    // The arguments are total records, records per page, page count, current page and rows on the
    // page. An empty list has 0 pages but still stands on page 1.
    const QString empty = StatusText(0, 50, 0, 1, 0);
    EXPECT_EQ(empty, QStringLiteral("共0条. 50条/页.共0页第1页.当前页：0条"));
    // Each number is searched after the one before, so equal numbers mark their own places.
    const QList<TTextRange> ranges = NumberRanges(empty, {0, 50, 0, 1, 0});
    // Each mark is the number found and its offset, so the three zeros must be found at 1, 12 and
    // 22.
    QStringList marked;
    for (const TTextRange& r : ranges)
        marked << empty.mid(r.start, r.length) + QLatin1Char('@') + QString::number(r.start);
    EXPECT_EQ(marked, (QStringList{"0@1", "50@5", "0@12", "1@15", "0@22"}));

    // Here 50 also occurs inside 150. The search for it starts behind the 150 at offsets 1 to 3,
    // so it finds the one at 7 and not the digits at 2.
    const QString full = StatusText(150, 50, 3, 3, 50);
    QStringList numbers;
    for (const TTextRange& r : NumberRanges(full, {150, 50, 3, 3, 50}))
        numbers << QString::number(r.start);
    EXPECT_EQ(numbers, (QStringList{"1", "7", "14", "17", "24"}));
}

TEST(JiBenZiLiaoGuanLiSql, FindConditionsByDataKind)
{
    // Month, day, hour, minute and second are all single digits, so the date cases also prove the
    // zero padding.
    const QDateTime when(QDate(2024, 3, 9), QTime(8, 5, 7));
    // A condition of nullopt means the value was refused. Numbers go into the statement without
    // quotes, so the text must be a number as a whole: "12a" and "1 or 1=1" give nothing, and
    // neither does -9987567899, although it is well formed. For logical columns the operator
    // itself carries the value.
    const struct {
        const char* name;
        TFindRequest request;
        std::optional<QString> condition;
    } cases[] = {
        {"text contains, quote doubled", {"DWMC", sjlxWb, "包含", "O'Brien", {}}, " where DWMC like '%O''Brien%' escape '\\'"},
        {"text not contains", {"DWMC", sjlxWb, "不包含", "a", {}}, " where DWMC not like '%a%' escape '\\'"},
        {"text equals", {"DWMC", sjlxWb, "等于", "a'", {}}, " where DWMC = 'a'''"},
        {"text differs", {"DWMC", sjlxWb, "不等于", "a", {}}, " where DWMC <> 'a'"},
        {"text with select is only a value", {"DWMC", sjlxWb, "等于", "x' or 1=1 --", {}}, " where DWMC = 'x'' or 1=1 --'"},
        {"decimal, trimmed", {"JJ", sjlxXs, ">", "  12.5 ", {}}, " where JJ > 12.5"},
        {"integer", {"KDL", sjlxZs, "=", "-3", {}}, " where KDL = -3"},
        {"not a number", {"JJ", sjlxXs, "=", "12a", {}}, std::nullopt},
        {"empty number", {"JJ", sjlxXs, "=", "", {}}, std::nullopt},
        {"a number trying SQL", {"JJ", sjlxXs, "=", "1 or 1=1", {}}, std::nullopt},
        {"the fall-back value itself", {"JJ", sjlxXs, "=", "-9987567899", {}}, std::nullopt},
        {"date", {"CSRQ", sjlxRq, "<", "", when}, " where CSRQ < '2024-03-09'"},
        {"date and time", {"RQ", sjlxRqsj, "=", "", when}, " where RQ = '2024-03-09 08:05:07'"},
        {"logical true", {"ISKH", sjlxLj, "=真", "", {}}, " where ISKH = 1"},
        {"logical false", {"ISKH", sjlxLj, "=假", "", {}}, " where ISKH = 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindCondition(c.request), c.condition);
    }
}

TEST(JiBenZiLiaoGuanLiSql, FindOffersTheOperatorsOfTheKind)
{
    EXPECT_EQ(FindOperatorsFor(sjlxWb).items, (QStringList{"包含", "不包含", "等于", "不等于"}));
    EXPECT_EQ(FindOperatorsFor(sjlxWb).selected, QStringLiteral("包含"));
    // Numbers and dates share one set of operators and start on "=", while text starts on 包含.
    for (TSuJuLeiXin_qv kind : {sjlxZs, sjlxXs, sjlxRq, sjlxRqsj}) {
        EXPECT_EQ(FindOperatorsFor(kind).items, (QStringList{">", "<", "="}));
        EXPECT_EQ(FindOperatorsFor(kind).selected, QStringLiteral("="));
    }
    EXPECT_EQ(FindOperatorsFor(sjlxLj).items, (QStringList{"=真", "=假"}));
}

TEST(JiBenZiLiaoGuanLiSql, CategoryAndRecordWritesQuoteNamesAndKeys)
{
    // An empty parent key is written as null, not as an empty string. The last argument goes into
    // cc as a plain number.
    EXPECT_EQ(CategoryInsertSql("spfl", "k1", "A'B", "", 1),
              QStringLiteral("insert into spfl (lbbh, lbmc, flbh, cc) values ('k1','A''B',null,1)"));
    EXPECT_EQ(CategoryInsertSql("ygfl", "k2", "C", "k1", 2),
              QStringLiteral("insert into ygfl (lbbh, lbmc, flbh, cc) values ('k2','C','k1',2)"));
    EXPECT_EQ(CategoryRenameSql("spfl", "k1", "D'"), QStringLiteral("update spfl set lbmc = 'D''' where lbbh = 'k1'"));
    EXPECT_EQ(CategoryDeleteSql("spfl", "k'1"), QStringLiteral("delete from spfl where lbbh = 'k''1'"));
    EXPECT_EQ(CategoryRowSql("spfl", "k1"), QStringLiteral("select lbbh, lbmc, flbh, cc from spfl where lbbh = 'k1'"));
    // The three closing quotes are the doubled quote of the key followed by the end of the
    // literal.
    EXPECT_EQ(RecordDeleteSql("wldwzl", "7'"), QStringLiteral("delete from wldwzl where id = '7'''"));
}

} // namespace
