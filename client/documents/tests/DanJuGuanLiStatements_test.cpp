// The document lists read their count and the keys of a page from the header table and only the
// page's rows through the header view. On a small account set with documents of every kind these
// statements give the rows, order and counts of the plain statements on the view, for the left
// panel's filters, finds on every column and sorts on every column in both directions, page by
// page, forwards and from the far end.

#include "client/basedata/JiBenZiLiaoGuanLiSql.h"
#include "client/basedata/KeyedListSql.h"
#include "client/documents/DanJuGuanLiSql.h"
#include "client/documents/DanJuKinds.h"
#include "server/core/tests/AccountSetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using coretest::Row;

constexpr int Documents = 14;
constexpr int RowsPerPage = 4;

// Partners and persons, some documents without them, names that sort apart from their keys.
const QStringList kPeople = {
    "insert into wldwfl (lbbh, lbmc, flbh, cc) values ('WF1', '客户', null, 1)",
    "insert into wldwzl (id, dwmc, lbbh) values ('P1', '乙五金公司', 'WF1')",
    "insert into wldwzl (id, dwmc) values ('P2', '甲五金店')",
    "insert into wldwzl (id, dwmc) values ('P3', 'O''K商行')",
    "insert into ygfl (lbbh, lbmc, flbh, cc) values ('YF1', '销售部', null, 1)",
    "insert into ygzl (id, ygxm, lbbh) values ('E1', '张三', 'YF1')",
    "insert into ygzl (id, ygxm) values ('E2', '李四')",
    "insert into ygzl (id, ygxm) values ('E3', '王五')",
};

// The value of document i of a column group; nulls where a document may lack one.
QString partnerOf(int i)
{
    return i % 5 == 4 ? QStringLiteral("null") : QuotedStr(QStringLiteral("P%1").arg(i % 3 + 1));
}
QString personOf(int i, int shift)
{
    return (i + shift) % 6 == 5 ? QStringLiteral("null") : QuotedStr(QStringLiteral("E%1").arg((i + shift) % 3 + 1));
}

// Document i of a kind: numbers not in the order of the serials, amounts and dates apart,
// every third approved, some settled.
QString insertOf(const TDanJuKindInfo& kind, int i)
{
    const QString table = QString::fromUtf8(kind.ZTb);
    const QString lsh = QuotedStr(QStringLiteral("%1-%2").arg(kind.ZSt).arg(i, 2, 10, QLatin1Char('0')));
    const QString djbh = QuotedStr(QStringLiteral("%1-%2").arg(kind.ZSt).arg((i * 5 + 3) % Documents, 3, 10,
                                                                                          QLatin1Char('0')));
    const QString common = QStringLiteral("%1, %2, %3, date '2024-03-01' + %4, timestamp '2024-03-01 08:00:00' + %5, "
                                          "%6, %7, 1, %8, %9, '备注%10'")
                               .arg(lsh, djbh, personOf(i, 0))
                               .arg((i * 5) % 40)
                               .arg(i)
                               .arg(personOf(i, 1))
                               .arg(personOf(i, 2))
                               .arg(i % 3 == 0 ? 1 : 0)
                               .arg(i % 3 == 0 ? QStringLiteral("timestamp '2024-04-01 09:00:00'") : QStringLiteral("null"))
                               .arg(i % 4);
    const QString stamps = QStringLiteral("lsh, djbh, jsrid, ywrq, lrsj, lryid, shrid, yx, ysh, shsj, bz");
    const QString amount = QString::number(100 + (i * 37) % 501) + QStringLiteral(".25");
    const QString settled = i % 4 == 1 ? amount : QStringLiteral("10");
    if (table == QLatin1String("xsdzb") || table == QLatin1String("cgdzb"))
        return QStringLiteral("insert into %1 (%2, djlx, wldwid, cydwid, djje, yjje, ddh) values (%3, %4, %5, %6, %7, %8, 'D%9')")
            .arg(table, stamps, common)
            .arg(kind.Djlx)
            .arg(partnerOf(i), partnerOf(i + 1), amount, settled)
            .arg(i % 5);
    if (table == QLatin1String("skdzb") || table == QLatin1String("fkdzb"))
        return QStringLiteral("insert into %1 (%2, wldwid, %3, dzje) values (%4, %5, %6, %7)")
            .arg(table, stamps, table == QLatin1String("skdzb") ? QStringLiteral("ssje") : QStringLiteral("sfje"), common,
                 partnerOf(i), settled, amount);
    const QString note = table == QLatin1String("spckdzb")   ? QStringLiteral("cksm")
                         : table == QLatin1String("sprkdzb") ? QStringLiteral("rksm")
                         : table == QLatin1String("ckpddzb") ? QStringLiteral("pdsm")
                                                             : QString();
    if (note.isEmpty())
        return QStringLiteral("insert into %1 (%2) values (%3)").arg(table, stamps, common);
    return QStringLiteral("insert into %1 (%2, %3) values (%4, '说明%5')").arg(table, stamps, note, common).arg(i % 3);
}

class DanJuGuanLiStatementsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        set = new coretest::AccountSet;
        coretest::runVersionScripts(set->db);
        coretest::runAll(set->db, kPeople);
        QStringList documents;
        for (const TDanJuKindInfo& kind : DanJuKinds())
            for (int i = 0; i < Documents; ++i)
                documents << insertOf(kind, i);
        coretest::runAll(set->db, documents);
    }
    static void TearDownTestSuite()
    {
        reading.reset();
        delete set;
        set = nullptr;
    }

    // The rows of a select; a statement asked for again is answered from the first answer.
    static std::vector<Row> rows(const QString& sql)
    {
        static std::map<QString, std::vector<Row>> answered;
        if (const auto known = answered.find(sql); known != answered.end())
            return known->second;
        if (!reading)
            reading = std::make_unique<fb::Transaction>(set->db.startTransaction({fb::Isolation::Snapshot, true}));
        return answered[sql] = coretest::selectOrFail(*reading, sql);
    }

    static int64_t count(const QString& sql)
    {
        const std::vector<Row> r = rows(sql);
        return r.size() == 1 && std::holds_alternative<int64_t>(r[0][0]) ? std::get<int64_t>(r[0][0]) : -1;
    }

    // Every page of the plain and of the fast statements under `condition` in the sort of
    // `cols`; the fast ones also from the far end where the total allows. The same rows in the
    // same order, rows of equal sort values in any order among themselves.
    static void expectSamePages(const TListSource& source, const TCols_qv& cols, const QString& condition,
                                const std::string& what)
    {
        const QString plainCount = ListCountSql(source.relation, condition);
        const std::optional<QString> fastCount = KeyedCountSql(source, condition);
        ASSERT_TRUE(fastCount) << what;
        const int64_t total = count(plainCount);
        ASSERT_EQ(count(*fastCount), total) << what << "\n  " << fastCount->toStdString();

        std::vector<int> sortColumns;
        const QStringList sortFields = cols.SortType == MuiltFieldSort ? cols.SortFields : QStringList{cols.SortField};
        for (const QString& field : sortFields)
            sortColumns.push_back(cols.IndexOfDbZdm(field));
        const auto sortKey = [&](const Row& row) {
            Row key;
            for (int c : sortColumns)
                key.push_back(row[size_t(c)]);
            return key;
        };

        const int pages = PageCount(int(total), RowsPerPage) + 1;  // one past the end, empty
        for (const int known : {-1, int(total)}) {
            std::vector<Row> plain, fast;
            for (int page = 1; page <= pages; ++page) {
                const QString plainSql = PageSql(ListSelectSql(cols, source.relation, condition), cols, page, RowsPerPage);
                const std::optional<QString> fastSql = KeyedPageSql(source, cols, condition, page, RowsPerPage, known);
                ASSERT_TRUE(fastSql) << what;
                const std::vector<Row> p = rows(plainSql), f = rows(*fastSql);
                ASSERT_EQ(f.size(), p.size()) << what << " page " << page << "\n  " << fastSql->toStdString();
                plain.insert(plain.end(), p.begin(), p.end());
                fast.insert(fast.end(), f.begin(), f.end());
            }
            ASSERT_EQ(plain.size(), size_t(total)) << what;
            for (size_t i = 0; i < plain.size(); ++i)
                ASSERT_EQ(sortKey(fast[i]), sortKey(plain[i])) << what << " row " << i << " total known " << known;
            // Within a run of equal sort values the rows may come in any order.
            for (size_t start = 0; start < plain.size();) {
                size_t end = start + 1;
                while (end < plain.size() && sortKey(plain[end]) == sortKey(plain[start]))
                    ++end;
                std::vector<Row> left(plain.begin() + long(start), plain.begin() + long(end));
                for (size_t i = start; i < end; ++i) {
                    const auto match = std::find(left.begin(), left.end(), fast[i]);
                    ASSERT_TRUE(match != left.end()) << what << " row " << i << " is not among the view's rows "
                                                     << start << " to " << end << ", total known " << known;
                    left.erase(match);
                }
                start = end;
            }
        }
    }

    static TCols_qv presetOf(const TDanJuKindInfo& kind)
    {
        TCols_qv cols;
        kind.ZbzdSetPro(cols);
        return cols;
    }

    static coretest::AccountSet* set;
    static std::unique_ptr<fb::Transaction> reading;  // one snapshot for every select
};

coretest::AccountSet* DanJuGuanLiStatementsTest::set = nullptr;
std::unique_ptr<fb::Transaction> DanJuGuanLiStatementsTest::reading;

bool hasColumn(const TListSource& source, const char* column)
{
    const QString name = QString::fromLatin1(column);
    for (const TComputedColumn& c : source.computed)
        if (c.column == name)
            return true;
    for (const TLookupColumn& c : source.lookups)
        if (c.column == name)
            return true;
    return source.tableColumns.contains(name);
}

// A value to find in a column of a kind's preset that some documents have.
TFindRequest findOn(const TColInfo_qv& col, int variant)
{
    TFindRequest r;
    r.field = col.DbZdm;
    r.kind = col.Sjlx;
    const TFindOperators ops = FindOperatorsFor(col.Sjlx);
    r.op = ops.items[variant % ops.items.size()];
    r.text = col.Sjlx == sjlxWb ? QStringLiteral("五") : QStringLiteral("300");
    if (col.Sjlx == sjlxWb && variant >= 2)
        r.text = QStringLiteral("李四");
    r.date = QDateTime(QDate(2024, 3, 20), QTime(8, 0));
    return r;
}

TEST_F(DanJuGuanLiStatementsTest, TheFiltersOfTheLeftPanelCountAndPageAsTheViewDoes)
{
    TDanJuGuanLiFilter approved;
    approved.SenHe = true;
    TDanJuGuanLiFilter open;
    open.JieQing = true;
    TDanJuGuanLiFilter partner;
    partner.WangLaiDanWei = true;
    partner.WangLaiDanWeiGx = QStringLiteral("包含");
    partner.WangLaiDanWeiMc = QStringLiteral("五金");
    TDanJuGuanLiFilter quoted = partner;
    quoted.WangLaiDanWeiGx = QStringLiteral("等于");
    quoted.WangLaiDanWeiMc = QStringLiteral("O'K商行");
    TDanJuGuanLiFilter notPartner = partner;
    notPartner.WangLaiDanWeiGx = QStringLiteral("不包含");
    TDanJuGuanLiFilter all = partner;
    all.SenHe = true;
    all.YiSenHe = false;
    all.JinSouRen = true;
    all.JinSouRenGx = QStringLiteral("不等于");
    all.JinSouRenXm = QStringLiteral("李四");
    all.YeWuRiQi = true;
    all.RiQiQ = QDate(2024, 3, 5);
    all.RiQiZ = QDate(2024, 4, 5);
    const std::pair<const char*, TDanJuGuanLiFilter> filters[] = {
        {"no filter", {}},        {"approved", approved},         {"not settled", open},
        {"partner 包含 五金", partner}, {"partner = O'K商行", quoted}, {"partner 不包含 五金", notPartner},
        {"all lines", all},
    };
    for (const TDanJuKindInfo& kind : DanJuKinds()) {
        const TListSource source = DanJuListSource(QString::fromUtf8(kind.ZSt));
        const TCols_qv cols = presetOf(kind);
        for (const auto& [name, filter] : filters) {
            // The lists whose view lacks a column hide its line.
            if ((filter.WangLaiDanWei && !hasColumn(source, "WLDW")) || (filter.JieQing && !hasColumn(source, "YJQ")))
                continue;
            expectSamePages(source, cols, DanJuGuanLiFilterCondition(filter), kind.ZSt + std::string(": ") + name);
        }
    }
}

// The count a list sends, with the limits at which the kinds that share their table change their
// way of counting set so that each way is taken: every kind has Documents documents, its table
// twice as many of the other kinds, and the table's first Documents records are of the kind
// listed first (sales out, purchase in).
TEST_F(DanJuGuanLiStatementsTest, EveryWayOfCountingAKindGivesTheCountOfItsView)
{
    const std::pair<const char*, TKindCountLimits> ways[] = {
        {"few of the kind", {}},
        {"one fewer of the kind than the limit", {Documents + 1, 1}},
        {"the first records all of one kind", {Documents, Documents}},
        {"a third of the records of each kind", {Documents, 3 * Documents}},
    };
    TDanJuGuanLiFilter approved;
    approved.SenHe = true;
    for (const TDanJuKindInfo& kind : DanJuKinds()) {
        const QString view = QString::fromUtf8(kind.ZSt);
        for (const QString& condition : {QString(), QStringLiteral(" "), DanJuGuanLiFilterCondition(approved)}) {
            const int64_t expected = count(ListCountSql(view, condition));
            ASSERT_GT(expected, 0) << kind.ZSt;
            for (const auto& [name, limits] : ways) {
                const QString sql = DanJuCountStatement(view, condition, limits);
                EXPECT_EQ(count(sql), expected) << kind.ZSt << ", " << name << "\n  " << sql.toStdString();
            }
        }
    }
}

// One kind a case, so that the kinds run side by side.
class DanJuGuanLiKindStatementsTest : public DanJuGuanLiStatementsTest,
                                      public ::testing::WithParamInterface<size_t> {};

TEST_P(DanJuGuanLiKindStatementsTest, FindsOnEveryColumnAndSortsOnEveryColumnMatchTheView)
{
    const TDanJuKindInfo& kind = DanJuKinds()[GetParam()];
    const TListSource source = DanJuListSource(QString::fromUtf8(kind.ZSt));
    const TCols_qv preset = presetOf(kind);
    for (size_t c = 0; c < preset.ColInfos.size(); ++c) {
        const TColInfo_qv& col = preset.ColInfos[c];
        for (int variant = 0; variant < 3; ++variant) {
            const std::optional<QString> condition = FindCondition(findOn(col, variant));
            ASSERT_TRUE(condition);
            expectSamePages(source, preset, *condition, kind.ZSt + std::string(": find ") + condition->toStdString());
        }
        for (const char* direction : {"asc", "DESC"}) {
            TCols_qv sorted = preset;
            sorted.SortField = col.DbZdm;
            sorted.SortValue = QString::fromLatin1(direction);
            expectSamePages(source, sorted, QString(),
                            kind.ZSt + std::string(": sort ") + col.DbZdm.toStdString() + " " + direction);
        }
    }
    // Several columns: a name, then the number.
    TCols_qv several = preset;
    several.SortType = MuiltFieldSort;
    several.SortFields = {QStringLiteral("JSR"), QStringLiteral("DJBH")};
    several.SortValues = {QStringLiteral("desc"), QStringLiteral("asc")};
    if (preset.IndexOfDbZdm(QStringLiteral("JSR")) >= 0)
        expectSamePages(source, several, QStringLiteral(" where  YSH = 1"), kind.ZSt + std::string(": two sorts"));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DanJuGuanLiKindStatementsTest, ::testing::Range<size_t>(0, 12),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(DanJuKinds()[info.param].ZSt);
                         });

TEST(KeyedListSql, WhatItCannotTranslateIsLeftToThePlainStatements)
{
    const TListSource source = DanJuListSource(QStringLiteral("xsdzbst"));
    TCols_qv cols;
    cols.SortField = QStringLiteral("DJBH");
    cols.SortValue = QStringLiteral("DESC");
    const char* untranslated[] = {
        " where YSH = 1 or YSH = 0",          // not a conjunction
        " where NOSUCH = 1",                  // a column the view does not have
        " where WLDW is null",                // true for a null name
        " where DJJE > YJJE",                 // a column on both sides
        " where BZ like '%unclosed",          // a broken literal
        " order by DJBH",                     // not a condition
    };
    for (const char* condition : untranslated) {
        EXPECT_FALSE(KeyedCountSql(source, QString::fromLatin1(condition))) << condition;
        EXPECT_EQ(ListCountStatement(source, QString::fromLatin1(condition)),
                  ListCountSql(QStringLiteral("xsdzbst"), QString::fromLatin1(condition)));
    }
    TCols_qv badSort = cols;
    badSort.SortField = QStringLiteral("DJBH desc, (select 1 from rdb$database)");
    EXPECT_FALSE(KeyedPageSql(source, badSort, QString(), 1, 50, -1));
    EXPECT_FALSE(KeyedPageSql(DanJuListSource(QStringLiteral("noview")), cols, QString(), 1, 50, -1));

    // The last page of 1 000 000 is read as the first of the other order.
    const std::optional<QString> last = KeyedPageSql(source, cols, QString(), 20000, 50, 1000000);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->contains(QStringLiteral(" order by a.DJBH asc rows 1 to 50) k"))) << last->toStdString();
    EXPECT_TRUE(last->endsWith(QStringLiteral(" order by k.K_SORT DESC"))) << last->toStdString();
}

} // namespace
