/*
 * Table-driven checks of the text helpers SplitStr, RepeatStr, IsIPv4Text and QuotedStr. Tables
 * hold UTF-8 literals that are turned into QString just before the call, and each failure prints
 * the text concerned, so a new case needs only a new row.
 */
#include "common/TextHelpers.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* text;
    const char* separator;
    // Expected parts in order, empty ones included.
    QStringList parts;
};

TEST(SplitStr, SplitsAtEverySeparatorButTheTrailingOne)
{
    // Empty text gives no parts at all, while a lone separator gives one empty part. An empty
    // separator leaves the text whole.
    const SplitCase cases[] = {
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"a,b", ",", {"a", "b"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"a,b,", ",", {"a", "b"}},
        {",", ",", {""}},
        {"a||b||c", "||", {"a", "b", "c"}},
        {"a|b", "||", {"a|b"}},
        {"甲，乙", "，", {"甲", "乙"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitStr(QString::fromUtf8(c.text), QString::fromUtf8(c.separator)), c.parts)
            << '"' << c.text << "\" at \"" << c.separator << '"';
}

TEST(RepeatStr, RepeatsOrGivesEmptyText)
{
    EXPECT_EQ(RepeatStr("ab", 3), "ababab");
    EXPECT_EQ(RepeatStr("0", 1), "0");
    EXPECT_EQ(RepeatStr("0", 0), "");
    // A negative count behaves like zero.
    EXPECT_EQ(RepeatStr("0", -2), "");
}

TEST(IsIPv4Text, WantsFourDottedIntegers)
{
    // Since a trailing dot adds no part, "1.2.3." has only three and fails.
    const std::pair<const char*, bool> cases[] = {
        {"192.168.1.1", true},
        {"192.168.1.1.", true},   // the trailing dot adds no part
        {"999.1.1.1", true},      // no range test
        {"0.0.0.0", true},
        {"192.168.1", false},
        {"1.2.3.4.5", false},
        {"a.b.c.d", false},
        {"1..2.3", false},
        {"1.2.3.", false},
        {"", false},
        {"1.2.3.4x", false},
        {"1.2. 3.4", false},
        {"99999999999.1.1.1", false}, // beyond an integer
        {"localhost", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsIPv4Text(QString::fromUtf8(text)), expected) << text;
}

TEST(QuotedStr, WrapsAndDoublesInnerQuotes)
{
    // Two quotes become six: each is doubled, then the pair around the text is added.
    const std::pair<const char*, const char*> cases[] = {
        {"", "''"},
        {"abc", "'abc'"},
        {"O'Neil", "'O''Neil'"},
        {"''", "''''''"},
        {"x' or '1'='1", "'x'' or ''1''=''1'"},
        {"默认员工", "'默认员工'"},
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(QuotedStr(QString::fromUtf8(text)), QString::fromUtf8(quoted)) << text;
}

} // namespace
