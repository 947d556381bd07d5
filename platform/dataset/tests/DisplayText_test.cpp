/*
 * Checks the text a Field gives for a value from its type and its display picture. Each row of one
 * table becomes a fresh Field with just name, type and picture set, and its displayText is
 * compared with the expected text. The rows are independent, and a wrong one does not stop those
 * after it.
 */
#include "platform/dataset/Field.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace ds;

namespace {

// The parse result is dereferenced unchecked, so the text has to be a valid amount.
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

TEST(DisplayText, PicturesRoundHalfAwayFromZeroAndFormatDates)
{
    struct Case {
        FieldType type;
        const char* picture;
        FieldValue value;
        const char* expected;
    };
    // One-digit month, day and hour tell padded pictures from unpadded ones: mm and dd give 01 and
    // 05, m and d give 1 and 5. The 45 milliseconds show as .045 under zzz.
    const QDateTime stamp(QDate(2024, 1, 5), QTime(8, 9, 10, 45));
    const Case cases[] = {
        {FieldType::Fixed, "0.00", money("2.345"), "2.35"},
        {FieldType::Fixed, "0.00", money("-2.345"), "-2.35"},
        {FieldType::Fixed, "0.00", money("-0.004"), "0.00"},  // no sign on a shown zero
        {FieldType::Fixed, "0.00", money("9.995"), "10.00"},
        {FieldType::Fixed, "#,##0.00", money("1234567.5"), "1,234,567.50"},
        {FieldType::Fixed, "#,##0.00", money("-999.999"), "-1,000.00"},
        {FieldType::Fixed, "0.", money("2.5"), "3"},
        {FieldType::Fixed, "0.0000", Currency::fromRaw(std::numeric_limits<int64_t>::min()), "-922337203685477.5808"},
        {FieldType::Fixed, "0.##", money("1.5"), "1.5"},
        {FieldType::Fixed, "#.##", money("0.5"), ".5"},
        {FieldType::Fixed, "0.00元", money("3"), "3.00元"},
        {FieldType::Fixed, "", money("12.5000"), "12.5"},
        {FieldType::Float, "0.00", 2.675, "2.68"},  // as the decimal text reads, not the binary value
        {FieldType::Float, "0.000000", 1.5, "1.500000"},
        {FieldType::Float, "", 0.1, "0.1"},
        {FieldType::Integer, "#,##0", int64_t(1234567), "1,234,567"},
        {FieldType::Integer, "0.00", int64_t(-3), "-3.00"},
        {FieldType::Integer, "", int64_t(-3), "-3"},
        {FieldType::Date, "yyyy-mm-dd", QDate(2024, 1, 5), "2024-01-05"},
        {FieldType::Date, "", QDate(2024, 1, 5), "2024-01-05"},
        {FieldType::Date, "yyyy-mm-dd hh:nn:ss", QDate(2024, 1, 5), "2024-01-05 00:00:00"},
        {FieldType::DateTime, "yyyy-mm-dd hh:nn:ss", stamp, "2024-01-05 08:09:10"},
        {FieldType::DateTime, "yyyy-mm-dd", stamp, "2024-01-05"},
        {FieldType::DateTime, "yy/m/d h:mm:ss.zzz", stamp, "24/1/5 8:09:10.045"},  // mm after an hour: minutes
        {FieldType::DateTime, "'d:'d", stamp, "d:5"},
        {FieldType::Time, "hh:nn", QTime(23, 5), "23:05"},
        {FieldType::Boolean, "", true, "True"},
        {FieldType::String, "0.00", QStringLiteral("苹果"), "苹果"},
        {FieldType::Fixed, "0.00", FieldValue(FieldNull{}), ""},
    };
    for (const Case& c : cases) {
        Field f;
        f.name = QStringLiteral("f");
        f.type = c.type;
        // One picture holds 元, so the text has to be decoded as UTF-8.
        f.displayFormat = QString::fromUtf8(c.picture);
        // Some pictures repeat; the expected text in the failure message then tells their rows
        // apart.
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(f.displayText(c.value), QString::fromUtf8(c.expected));
    }
}

} // namespace
