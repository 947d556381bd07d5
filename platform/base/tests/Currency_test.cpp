/*
 * Pins down a fixed-point amount type whose raw value is a 64-bit count of ten-thousandths, so 123
 * has raw 1230000. Tables drive the parsing and formatting tests, and single expectations cover
 * arithmetic, conversion and range. Many checks compare raw integers, so a result off by one
 * ten-thousandth fails with no tolerance to hide it. The tests share no state and can run in any
 * order.
 */
#include "platform/base/Currency.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ParseCase {
    const char* text;
    // nullopt marks text that parse must refuse, which keeps a refusal apart from a parsed zero.
    std::optional<int64_t> raw;
};

TEST(Currency, ParsesTextExactly)
{
    const ParseCase cases[] = {
        {"0", 0},
        {"123", 1230000},
        {"-1.5", -15000},
        {"+0.25", 2500},
        {" 1,234.5 ", 12345000},
        {".5", 5000},
        {"12.", 120000},
        {"0.00005", 1},        // fifth decimal rounds half away from zero
        {"-0.00005", -1},
        {"0.00004999", 0},
        {"922337203685477.5807", INT64_MAX},
        {"922337203685477.5808", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
        {",5", std::nullopt},
        {"１２", std::nullopt}, // full-width digits are not numbers here
    };
    for (const auto& c : cases) {
        const auto got = Currency::parse(QString::fromUtf8(c.text));
        // Stops the test on a mismatch, because c.raw may hold nothing and is dereferenced below.
        ASSERT_EQ(got.has_value(), c.raw.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->raw(), *c.raw) << c.text;
        }
    }
}

struct FormatCase {
    int64_t raw;
    int decimals;
    bool grouping;
    const char* text;
};

TEST(Currency, FormatsRoundingHalfAwayFromZero)
{
    // 31450 is 3.145 and shows as 3.15. INT64_MIN is included because its magnitude does not fit
    // in int64_t, so negating it before formatting would overflow.
    const FormatCase cases[] = {
        {31415, 2, false, "3.14"},
        {31450, 2, false, "3.15"},
        {-31450, 2, false, "-3.15"},
        {-40, 2, false, "0.00"},       // -0.004 shows as 0.00, not -0.00
        {-50, 2, false, "-0.01"},
        {123456000, 2, true, "12,345.60"},
        {-123456789000, 0, true, "-12,345,679"},
        {5000, 0, false, "1"},
        {12345, 4, false, "1.2345"},
        {INT64_MIN, 4, false, "-922337203685477.5808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromRaw(c.raw).toString(c.decimals, c.grouping), QString::fromUtf8(c.text))
            << c.raw << " @" << c.decimals;
}

TEST(Currency, SqlTextIsShortestAndLocaleFree)
{
    EXPECT_EQ(Currency::fromRaw(125000).toSqlText(), "12.5");
    EXPECT_EQ(Currency::fromRaw(-30000).toSqlText(), "-3");
    EXPECT_EQ(Currency::fromRaw(1).toSqlText(), "0.0001");
    EXPECT_EQ(Currency::fromRaw(0).toSqlText(), "0");
}

TEST(Currency, ArithmeticIsExact)
{
    const Currency price = *Currency::parse("19.99");
    const Currency qty = *Currency::parse("3");
    EXPECT_EQ((price * qty).toString(2), "59.97");
    // 0.1 + 0.2 is exactly 0.3 in fixed point.
    EXPECT_EQ(*Currency::parse("0.1") + *Currency::parse("0.2"), *Currency::parse("0.3"));
    EXPECT_EQ((*Currency::parse("1.2345") * *Currency::parse("1.5")).raw(), 18518); // 1.85175 -> 1.8518
    EXPECT_EQ((*Currency::parse("10") / *Currency::parse("3")).raw(), 33333);
    // -2 / 3 is -6666.67 ten-thousandths, which rounds to -6667.
    EXPECT_EQ((*Currency::parse("-2") / *Currency::parse("3")).raw(), -6667);
    // Division by a zero amount gives zero and does not trap.
    EXPECT_TRUE((*Currency::parse("1") / Currency()).isZero());
    // A large amount times a quantity does not overflow in between.
    EXPECT_EQ((Currency::fromInt(900000000000) * *Currency::parse("0.5")).raw(), 4500000000000000);
}

TEST(Currency, ScaledValuesFromTheDatabase)
{
    EXPECT_EQ(Currency::fromScaled(12345, 2).raw(), 1234500);
    EXPECT_EQ(Currency::fromScaled(-123456, 5).raw(), -12346);
    EXPECT_EQ(Currency::fromRaw(1234567).toScaled(2), 12346);
    // The double nearest 2.675 lies just below it, so rounding its binary value directly would
    // give 2.67.
    EXPECT_EQ(Currency::fromDouble(2.675).toString(2), "2.68");
    EXPECT_EQ(Currency::fromDouble(-1.00005).raw(), -10001);
    // Rounded once, at the fifth decimal of the double's own shortest text.
    EXPECT_EQ(Currency::fromDouble(1.23454999).raw(), 12345);
    // Rounding to five decimals first would make -1.23455 and then -12346.
    EXPECT_EQ(Currency::fromDouble(-1.23454999).raw(), -12345);
    EXPECT_EQ(Currency::fromDouble(0.00004999999).raw(), 0);
    EXPECT_EQ(Currency::fromDouble(1e-20).raw(), 0);
    EXPECT_EQ(Currency::fromDouble(123456789012.34565).raw(), 1234567890123457);
    EXPECT_EQ(Currency::fromRaw(15).rounded(3).raw(), 20);
}

TEST(Currency, ValuesBeyondTheRangeSaturateInsteadOfWrapping)
{
    EXPECT_EQ(Currency::fromScaled(INT64_MAX, 0).raw(), INT64_MAX);
    EXPECT_FALSE(Currency::fitsScaled(INT64_MAX / 10, 2));
    EXPECT_TRUE(Currency::fitsScaled(INT64_MAX / 100, 2));
    EXPECT_TRUE(Currency::fitsScaled(INT64_MAX / 10000, 0));
    // Rounding up to 922337203685478 whole units would need a raw value above INT64_MAX, so the
    // result stays at the limit.
    EXPECT_EQ(Currency::fromRaw(INT64_MAX).rounded(0).raw(), INT64_MAX);
    EXPECT_EQ(Currency::fromDouble(1e300).raw(), INT64_MAX);
    EXPECT_EQ(Currency::fromDouble(-1e300).raw(), INT64_MIN);
    EXPECT_TRUE(Currency::fromDouble(std::nan("")).isZero());
}

} // namespace
