// The plain rules of the document lists: the left panel's filter condition and the period
// presets.

#include "client/documents/DanJuGuanLiSql.h"
#include "client/documents/RiQiDuan.h"

#include <gtest/gtest.h>

namespace {

// Expected strings are compared whole, so the order of the conditions, the double spaces and the
// unpadded dates such as 2017-3-1 are all pinned.
TEST(DanJuGuanLiFilter, JoinsTheTickedLinesInTheirOrder)
{
    // SenHe is ticked without setting YiSenHe, and the expected ysh = 1 shows that its default
    // selects the approved documents.
    TDanJuGuanLiFilter all;
    all.SenHe = true;
    all.JieQing = true;
    all.YiJieQing = false;
    all.WangLaiDanWei = true;
    all.WangLaiDanWeiGx = QStringLiteral("包含");
    all.WangLaiDanWeiMc = QStringLiteral("五金");
    all.JinSouRen = true;
    all.JinSouRenGx = QStringLiteral("不等于");
    all.JinSouRenXm = QStringLiteral("李四");
    all.YeWuRiQi = true;
    all.RiQiQ = QDate(2017, 3, 1);
    all.RiQiZ = QDate(2017, 3, 31);
    EXPECT_EQ(DanJuGuanLiFilterCondition(all),
              QStringLiteral(" where  (ysh = 1) and  (yjq =0) and (wldw  like '%五金%' escape '\\') and (jsr  <> '李四') and "
                             " (ywrq between '2017-3-1' and '2017-3-31')"));

    // The copy keeps the relation and name of the unticked person line; they must not reach the
    // condition, nor may a stray "and" remain where a line dropped out.
    TDanJuGuanLiFilter three = all;
    three.JieQing = false;
    three.JinSouRen = false;
    EXPECT_EQ(DanJuGuanLiFilterCondition(three),
              QStringLiteral(" where  (ysh = 1) and (wldw  like '%五金%' escape '\\') and  (ywrq between '2017-3-1' and '2017-3-31')"));

    TDanJuGuanLiFilter one;
    one.SenHe = true;
    one.YiSenHe = false;
    EXPECT_EQ(DanJuGuanLiFilterCondition(one), QStringLiteral(" where  (ysh = 0)"));
    one = {};
    one.JieQing = true;
    one.YiJieQing = true;
    EXPECT_EQ(DanJuGuanLiFilterCondition(one), QStringLiteral(" where  (yjq =1)"));

    // With nothing ticked the result is empty, without a bare "where", so it can follow a select
    // as it is.
    EXPECT_EQ(DanJuGuanLiFilterCondition({}), QString());
}

TEST(DanJuGuanLiFilter, RelationsQuoteTheNameAsTyped)
{
    // Each condition starts at the operator because the caller puts the column name before it.
    // Quotes in the value are doubled, so O'Neil becomes O''Neil, while outer spaces and an empty
    // value are kept.
    const struct {
        const char* relation;
        const char* value;
        const char* condition;
    } cases[] = {
        {"包含", "O'Neil", " like '%O''Neil%' escape '\\'"},
        {"不包含", "ab", " not like '%ab%' escape '\\'"},
        {"等于", " 甲公司 ", " = ' 甲公司 '"},
        {"不等于", "'); delete from xsdzb; --", " <> '''); delete from xsdzb; --'"},
        {"等于", "", " = ''"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelationCondition(QString::fromUtf8(c.relation), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.condition))
            << c.relation << " " << c.value;
}

TEST(RiQiDuan, EachItemGivesItsFirstAndLastDay)
{
    const QDate wednesday(2024, 3, 13);  // 2024 is a leap year
    const QDate sunday(2024, 3, 17);
    // Weeks start on Sunday: from Wednesday 13 March the current one began on the 10th, and three
    // weeks earlier gives 18 to 24 February. Current periods end today, past ones on their own
    // last day.
    const struct {
        const char* item;
        QDate today;
        QDate from;
        QDate to;
    } cases[] = {
        {"今天", wednesday, wednesday, wednesday},
        {"昨天", wednesday, {2024, 3, 12}, {2024, 3, 12}},
        {"前天", QDate(2024, 3, 1), {2024, 2, 28}, {2024, 2, 28}},
        {"本月", wednesday, {2024, 3, 1}, wednesday},
        {"前1月", QDate(2024, 3, 31), {2024, 2, 1}, {2024, 2, 29}},
        {"前1月", QDate(2023, 3, 31), {2023, 2, 1}, {2023, 2, 28}},
        {"前2月", QDate(2024, 1, 15), {2023, 11, 1}, {2023, 11, 30}},
        {"前3月", wednesday, {2023, 12, 1}, {2023, 12, 31}},
        {"本周", wednesday, {2024, 3, 10}, wednesday},
        {"本周", sunday, sunday, sunday},
        {"前1周", sunday, {2024, 3, 10}, {2024, 3, 16}},
        {"前1周", wednesday, {2024, 3, 3}, {2024, 3, 9}},
        {"前3周", wednesday, {2024, 2, 18}, {2024, 2, 24}},
        {"今年", QDate(2024, 1, 1), {2024, 1, 1}, {2024, 1, 1}},
        {"前1年", QDate(2024, 2, 29), {2023, 1, 1}, {2023, 12, 31}},
        {"前3年", wednesday, {2021, 1, 1}, {2021, 12, 31}},
    };
    for (const auto& c : cases) {
        const auto dates = RiQiDuanDates(QString::fromUtf8(c.item), c.today);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(dates) << c.item;
        EXPECT_EQ(dates->first, c.from) << c.item << " " << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(dates->second, c.to) << c.item << " " << c.today.toString(Qt::ISODate).toStdString();
    }
    // An unknown item gives no dates instead of a default period.
    EXPECT_FALSE(RiQiDuanDates(QStringLiteral("上个月"), wednesday));
    EXPECT_EQ(RiQiDuanItems().size(), 15);
    // The table above covers 13 of the 15 items; this checks that every offered item is at least
    // recognised.
    for (const QString& item : RiQiDuanItems())
        EXPECT_TRUE(RiQiDuanDates(item, wednesday)) << item.toStdString();
}

}  // namespace
