// The money rules of the settlements as tables: the automatic allocation of the written-off
// amount over open balances of both signs, and the line check before a save.

#include "client/documents/JieSuanFenPei.h"

#include <gtest/gtest.h>


namespace {

// The parsed result is dereferenced unchecked, so each amount in the tables must be text that
// Currency::parse accepts.
Currency M(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// A row: its number ("" for none), its balance and the amount it holds before the run.
struct Row {
    const char* djbh;
    const char* yue;
    // Rows that leave this out start with an amount of 0; the allocation cases set it to show
    // whether an old amount is replaced or kept.
    const char* jine = "0";
};

// Keeps the order of the table, because both tests identify rows by their position.
std::vector<TJieSuanHang> rowsOf(std::initializer_list<Row> rows)
{
    std::vector<TJieSuanHang> list;
    for (const Row& r : rows)
        list.push_back({QString::fromLatin1(r.djbh), M(r.yue), M(r.jine)});
    return list;
}

// In each case the amounts given to numbered rows plus the remainder add up to the pool. Rows
// without a number stay outside that sum: with a pool of 50, the held 12 and 4 are untouched and A
// still receives the full 50.
TEST(ZiDonFenPei, SpreadsThePoolOverReturnsFirstThenThePositiveBalancesInRowOrder)
{
    const struct {
        const char* name;
        const char* pool;
        // An initializer_list only refers to its elements; initialising the table with braces
        // keeps them alive as long as the table itself.
        std::initializer_list<Row> rows;
        std::vector<const char*> amounts;  // per row after the run
        // What the run returns: the pool minus the signed amounts handed out, so 200 - 80 - 50 =
        // 70, and 0 + 30 + 5.5 = 35.5 when there are only returns.
        const char* left;
    } cases[] = {
        {"exact: the pool equals the positive balances", "130", {{"A", "80"}, {"B", "50"}}, {"80", "50"}, "0"},
        // A return of 30 enlarges the pool of 100 to 130, which settles both sales.
        {"return settled in full first", "100", {{"A", "80"}, {"B", "50"}, {"C", "-30"}}, {"80", "50", "-30"}, "0"},
        {"partial: the first row takes the whole pool", "60", {{"A", "80"}, {"B", "50"}}, {"60", "0"}, "0"},
        {"the pool ends inside the second row", "100", {{"A", "80"}, {"B", "50"}}, {"80", "20"}, "0"},
        {"more than open is left over", "200", {{"A", "80"}, {"B", "50"}}, {"80", "50"}, "70"},
        {"only returns: the pool grows", "0", {{"C", "-30"}, {"D", "-5.5"}}, {"-30", "-5.5"}, "35.5"},
        // A negative pool ends as a negative amount on the first positive row.
        {"negative pool", "-10", {{"A", "80"}, {"B", "50"}}, {"-10", "0"}, "0"},
        {"a zero balance takes 0", "50", {{"Z", "0", "7"}, {"A", "80"}}, {"0", "50"}, "0"},
        {"rows without a number keep their amount", "50", {{"", "90", "12"}, {"A", "80"}, {"", "-3", "4"}},
         {"12", "50", "4"}, "0"},
        {"exact to the ten-thousandth", "100.03", {{"A", "33.33"}, {"B", "33.3333"}, {"C", "33.38"}},
         {"33.33", "33.3333", "33.3667"}, "0"},
        {"equal pool and balance", "80", {{"A", "80"}, {"B", "50"}}, {"80", "0"}, "0"},
        {"old amounts are replaced", "10", {{"A", "80", "80"}, {"B", "50", "50"}}, {"10", "0"}, "0"},
    };
    for (const auto& c : cases) {
        // A fresh list per case, since the run writes the amounts into the rows it is given.
        std::vector<TJieSuanHang> rows = rowsOf(c.rows);
        const Currency left = ZiDonFenPei(rows, M(c.pool));
        // Must be an ASSERT: the loop below indexes the expected amounts by row number. A mismatch
        // ends the whole test, so the remaining cases do not run.
        ASSERT_EQ(rows.size(), c.amounts.size()) << c.name;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].JinE, M(c.amounts[i])) << c.name << ", row " << i + 1;
        EXPECT_EQ(left, M(c.left)) << c.name;
    }
}

// The cases also fix which refusal wins. A misfit is reported before a wrong total: 80.01 on a
// balance of 80 gives BuXiangFu although 81 was written off. Zero amounts alone give MeiYouJiLu,
// even where the total of 0 matches.
TEST(JianCaJieSuanHang, RefusesRepeatsAmountsThatDoNotFitAndTotalsThatDifferFromTheWrittenOffAmount)
{
    using R = TJieSuanJianCa;
    const struct {
        const char* name;
        // The written-off amount, compared with the signed sum of the lines: 80 + 50 - 30 = 100
        // passes, while 80 + 19.99 = 99.99 gives WeiFenPeiWan.
        const char* dzje;
        std::initializer_list<Row> rows;
        R::TJieGuo result;
        // Counted from 1. For a repeat it is the later occurrence, and a row with amount 0 still
        // counts as one.
        int row;                     // for ChongFu and BuXiangFu
        // Positions in the full list, also from 1, so skipped rows leave gaps: only the second of
        // three rows counts in the {2} case.
        std::vector<int> counted;    // for TongGuo
    } cases[] = {
        {"three lines of both signs", "100", {{"A", "80", "80"}, {"B", "50", "50"}, {"C", "-30", "-30"}}, R::TongGuo, 0,
         {1, 2, 3}},
        {"partial amounts", "45.5", {{"A", "80", "40"}, {"C", "-30", "-0.5"}, {"B", "50", "6"}}, R::TongGuo, 0, {1, 2, 3}},
        {"a zero amount is not stored, empty rows skipped", "80", {{"", "0", "5"}, {"A", "80", "80"}, {"B", "50", "0"}},
         R::TongGuo, 0, {2}},
        {"a repeat, ignoring letter case", "100", {{"xsd-1", "80", "50"}, {"B", "50", "50"}, {"XSD-1", "80", "0"}},
         R::ChongFu, 3, {}},
        {"a number containing another is different", "100", {{"XSD-1", "80", "50"}, {"XSD-10", "50", "50"}}, R::TongGuo,
         0, {1, 2}},
        {"balance 0 allows no amount", "5", {{"A", "0", "5"}}, R::BuXiangFu, 1, {}},
        {"return with a positive amount", "5", {{"A", "80", "0"}, {"C", "-30", "5"}}, R::BuXiangFu, 2, {}},
        {"positive amount above its balance", "81", {{"A", "80", "80.01"}}, R::BuXiangFu, 1, {}},
        {"negative amount on a positive balance", "-1", {{"A", "80", "-1"}}, R::BuXiangFu, 1, {}},
        {"return amount beyond its balance", "-31", {{"C", "-30", "-30.0001"}}, R::BuXiangFu, 1, {}},
        {"all amounts zero", "0", {{"A", "80", "0"}, {"B", "50", "0"}}, R::MeiYouJiLu, 0, {}},
        {"no rows", "0", {}, R::MeiYouJiLu, 0, {}},
        {"less than written off", "100", {{"A", "80", "80"}, {"B", "50", "19.99"}}, R::WeiFenPeiWan, 0, {}},
        {"more than written off", "100", {{"A", "80", "80"}, {"B", "50", "20.01"}}, R::FenPeiGuoDuo, 0, {}},
        {"a repeat wins over a later misfit", "100", {{"A", "80", "80"}, {"a", "80", "0"}, {"B", "0", "3"}}, R::ChongFu, 2,
         {}},
    };
    for (const auto& c : cases) {
        const R check = JianCaJieSuanHang(rowsOf(c.rows), M(c.dzje));
        EXPECT_EQ(check.JieGuo, c.result) << c.name;
        // The row is compared for these two results only; the 0 in the other cases is a filler.
        if (c.result == R::ChongFu || c.result == R::BuXiangFu) {
            EXPECT_EQ(check.Row, c.row) << c.name;
        }
        if (c.result == R::TongGuo) {
            EXPECT_EQ(check.Rows, c.counted) << c.name;
            EXPECT_EQ(check.Total, M(c.dzje)) << c.name;
        }
    }
}

}  // namespace
