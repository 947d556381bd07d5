#include "common/NumberText.h"

#include "tests/support/TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

Currency money(const char* text)
{
    const auto value = Currency::parse(QString::fromUtf8(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Currency());
}

struct FormatCase {
    int decimals;
    const char* pattern;
    const char* value;
    const char* text;
};

// Every case holds for a Currency and for a double of the same value.
TEST(FormatDecimals, FollowsThePictureForCurrencyAndDouble)
{
    const FormatCase cases[] = {
        {2, "", "3.14159", "3.14"},
        {2, "#,##0", "12345.6", "12,345.60"},
        {2, "#,##0", "0.5", "0.50"},           // not above 1: the pattern is ignored
        {2, "#,##0", "1", "1.00"},
        {2, "#,##0", "-12345.6", "-12345.60"}, // neither for negative values
        {2, "#,##0", "999.995", "1,000.00"},   // the rounding carry opens a new group
        {4, "#,##0", "1234567.1234", "1,234,567.1234"},
        {0, "", "2.5", "3"},                   // no decimal point without decimals
        {0, "", "-2.5", "-3"},
        {0, "#,##0", "1234.5", "1,235"},
        {2, "", "2.675", "2.68"},              // the decimal value, not the binary one
        {2, "", "-1.005", "-1.01"},
        {2, "", "-0.004", "0.00"},             // no sign on a shown zero
        {3, "", "0", "0.000"},
        {2, "", "0.999", "1.00"},
        {2, "0000", "12.3", "0012.30"},
        {-1, "", "7.5", "8"},
    };
    for (const auto& c : cases) {
        const Currency value = money(c.value);
        const QString expected = QString::fromUtf8(c.text);
        EXPECT_EQ(FormatDecimals(c.decimals, c.pattern, value), expected) << c.value << " @" << c.decimals;
        EXPECT_EQ(FormatDecimals(c.decimals, c.pattern, value.toDouble()), expected)
            << c.value << " @" << c.decimals << " as double";
    }
}

TEST(FormatDecimals, DoublesBeyondCurrency)
{
    EXPECT_EQ(FormatDecimals(2, "#,##0", 1e15), "1,000,000,000,000,000.00");
    EXPECT_EQ(FormatDecimals(3, "", 0.0005), "0.001");
    EXPECT_EQ(FormatDecimals(2, "", 1e-9), "0.00");
}

struct WordsCase {
    const char* value;
    const char* words;
};

TEST(MoneyToChineseCapitals, WritesCapitalMoneyWords)
{
    const WordsCase cases[] = {
        {"0", "零元整"},
        {"-0.5", "负伍角整"},
        {"50", "伍拾元整"},
        {"50.05", "伍拾元零伍分整"},
        {"100.5", "壹佰元零伍角整"},
        {"105", "壹佰零伍元整"},
        {"10001", "壹万零壹元整"},
        {"1000500", "壹佰万零伍佰元整"},
        {"100000000", "壹亿元整"},
        {"0.05", "伍分整"},
        {"0.5", "伍角整"},
        {"10.5", "壹拾元零伍角整"},
        {"15.5", "壹拾伍元伍角整"},
        {"1.23", "壹元贰角叁分整"},
        {"100000", "壹拾万元整"},
        {"110000", "壹拾壹万元整"},
        {"100500", "壹拾万零伍佰元整"},
        {"10010000", "壹仟零壹万元整"},
        {"100010000", "壹亿零壹万元整"},
        {"105000000", "壹亿零伍佰万元整"},
        {"1000000000", "壹拾亿元整"},
        {"1234567890.12", "壹拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾元零壹角贰分整"},
        {"-2000.01", "负贰仟元零壹分整"},
        // Rounding to the fen, half away from zero, and what the carry reaches.
        {"59.996", "陆拾元整"},
        {"99999.995", "壹拾万元整"},
        {"1.125", "壹元壹角叁分整"},
        {"0.005", "壹分整"},
        {"0.004", "零元整"},
        {"-0.004", "零元整"},
        // Beyond 百亿: the 万亿 section.
        {"12345678901", "壹佰贰拾叁亿肆仟伍佰陆拾柒万捌仟玖佰零壹元整"},
        {"1000000000000", "壹万亿元整"},
        {"1000100000000", "壹万零壹亿元整"},
        {"922337203685477.5", "玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角整"},
    };
    for (const auto& c : cases) {
        const Currency value = money(c.value);
        const QString expected = QString::fromUtf8(c.words);
        EXPECT_EQ(MoneyToChineseCapitals(value), expected) << c.value;
        EXPECT_EQ(MoneyToChineseCapitals(value.toDouble()), expected) << c.value << " as double";
    }
}

TEST(MoneyToChineseCapitals, DoublesWithoutWordsGiveEmptyText)
{
    EXPECT_EQ(MoneyToChineseCapitals(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(MoneyToChineseCapitals(-std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(MoneyToChineseCapitals(1e16), "");
    EXPECT_EQ(MoneyToChineseCapitals(9999e12), QString::fromUtf8("玖仟玖佰玖拾玖万亿元整"));
}

TEST(DigitToChineseCapital, NamesSingleDigits)
{
    EXPECT_EQ(DigitToChineseCapital(0), QString::fromUtf8("零"));
    EXPECT_EQ(DigitToChineseCapital(7), QString::fromUtf8("柒"));
    EXPECT_EQ(DigitToChineseCapital(-9), QString::fromUtf8("玖"));
    EXPECT_EQ(DigitToChineseCapital(10), "");
    EXPECT_EQ(DigitToChineseCapital(-10), "");
}

// SQL numbers stay in the C form even when the user's locale writes "1.234,5".
class SqlNumberTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(SqlNumberTest, UsesPointAndNoGrouping)
{
    EXPECT_EQ(SqlNumber(money("12345.5")), "12345.5");
    EXPECT_EQ(SqlNumber(money("-3")), "-3");
    EXPECT_EQ(SqlNumber(money("0.0001")), "0.0001");
    EXPECT_EQ(SqlNumber(money("12345.5"), 2), "12345.50");
    EXPECT_EQ(SqlNumber(money("2.345"), 2), "2.35");
    EXPECT_EQ(SqlNumber(money("-0.004"), 2), "0.00");
    EXPECT_EQ(SqlNumber(money("7.5"), 0), "8");
    EXPECT_EQ(SqlNumber(money("7.5"), -1), "8");

    EXPECT_EQ(SqlNumber(1234567.25), "1234567.25");
    EXPECT_EQ(SqlNumber(-0.1), "-0.1");
    EXPECT_EQ(SqlNumber(1e20), "100000000000000000000");
    EXPECT_EQ(SqlNumber(2.675, 2), "2.68");
    EXPECT_EQ(SqlNumber(1234.0, 3), "1234.000");

    EXPECT_EQ(SqlNumber(1234567), "1234567");
    EXPECT_EQ(SqlNumber(qint64(-9000000000)), "-9000000000");
    EXPECT_EQ(SqlNumber(uint8_t(200)), "200");
}

} // namespace
