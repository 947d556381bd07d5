// Document numbering on a copy of the template: reading a kind's rule, and the next number under
// a rule given the numbers that exist.
#include "server/core/Numbering.h"

#include "common/TextHelpers.h"
#include "server/core/DocumentNames.h"
#include "server/core/tests/AccountSetFixture.h"


namespace {

using namespace coretest;

// Runs the numbering on a private account set. prepare sets up one rule and the numbers in use,
// rule reads the rule back, and next joins both into the number for a given day. prepare clears
// the earlier state first, so a test can call it once per case on the same set.
class Numbering : public ::testing::Test {
protected:
    void SetUp() override { runVersionScripts(set.db); }

    // The rule row (none when bhw is null) and the sales-out numbers that exist.
    void prepare(const char* qz, const char* bhw, const QStringList& numbers)
    {
        // Removing the existing rules makes the case without a rule row real and frees the prefix,
        // which must be unique among rules. Removing the documents lets the keys start again from
        // 1.
        runAll(set.db, {QStringLiteral("delete from xsdzb"), QStringLiteral("delete from bhgz")});
        if (bhw) {
            set.db.execute(QStringLiteral("insert into bhgz (stm, qz, bhw) values ('xsdzbst', %1, %2)")
                               .arg(QuotedStr(QString::fromUtf8(qz)), QuotedStr(QString::fromUtf8(bhw))));
        }
        int serial = 0;
        for (const QString& number : numbers) {
            // The number is filled in last because chained arg calls scan the text inserted before
            // them, and a prefix may hold a percent sign. Kind 4 is sales out.
            set.db.execute(QStringLiteral("insert into xsdzb (lsh, djbh, djlx) values ('%1', %2, 4)")
                               .arg(++serial)
                               .arg(QuotedStr(number)));
        }
    }

    TBianHaoGuiZeInfo rule(const QString& stName = QStringLiteral("xsdzbst"))
    {
        fb::Transaction tr = set.db.startTransaction();
        TBianHaoGuiZeInfo r;
        // Reading must succeed even when no rule row exists; the fallback values are then in r.
        EXPECT_TRUE(ReadNumberRule(tr, stName, r, set.logFile()));
        return r;
    }

    QString next(const QDate& day, const QString& stName = QStringLiteral("xsdzbst"))
    {
        // The rule is read under xsdzbst whatever stName is, so a name that gets no number is
        // turned down by MakeNewNumber itself and not for want of a rule.
        const TBianHaoGuiZeInfo r = rule(QStringLiteral("xsdzbst"));
        fb::Transaction tr = set.db.startTransaction();
        return MakeNewNumber(tr, r, stName, day, set.logFile());
    }

    AccountSet set;
};

TEST_F(Numbering, TheRuleDigitsFallBackWhereTheyAreOutOfChoice)
{
    struct Case {
        const char* bhw;  // null: no rule row
        const char* qz;
        int nian, yue, ri, sun;
    };
    // The digits are the widths of year, month, day and serial, in that order, and an unusable one
    // falls back by itself. In a2b1 the letters become 4 and 2 while 2 and 1 stay. A zero is a
    // valid width, so 0000 is kept as it is.
    const Case cases[] = {
        {"4223", "XS", 4, 2, 2, 3},
        {"2006", "XS", 2, 0, 0, 6},
        {"0000", "XS", 0, 0, 0, 0},
        {"3197", "XS", 4, 2, 2, 4},  // 3 is no year width, 1 no month width, 9 no day width, 7 too wide
        {"a2b1", "XS", 4, 2, 2, 1},
        {"42", "XS", 4, 2, 2, 3},    // too short: 4223
        {nullptr, "", 4, 2, 2, 3},   // no rule: "No." with year, month, day and three digits
    };
    for (const Case& c : cases) {
        prepare(c.qz, c.bhw, {});
        const TBianHaoGuiZeInfo r = rule();
        const QString prefix = c.bhw ? QString::fromUtf8(c.qz) : QStringLiteral("No.");
        EXPECT_EQ(r.QianZui, prefix) << (c.bhw ? c.bhw : "no rule");
        EXPECT_EQ(r.MinCen, QStringLiteral("xsdzbst"));
        // Comparing the four widths as one vector shows them together when a case fails.
        EXPECT_EQ((std::vector<int>{r.Nian, r.Yue, r.Ri, r.Sun}), (std::vector<int>{c.nian, c.yue, c.ri, c.sun}))
            << (c.bhw ? c.bhw : "no rule");
    }
}

TEST_F(Numbering, TheNextNumberFollowsTheLargestOfItsHeadAndWidth)
{
    struct Case {
        const char* what;
        const char* qz;
        const char* bhw;
        QStringList existing;
        const char* expected;
    };
    const QDate day(2024, 3, 15);
    // With 4223 the head is prefix, 2024, 03 and 15, followed by three serial digits. 2023 drops
    // the month and gives XS, 24, 15 and 001. After 999 the serial grows to 1000; numbers of that
    // greater length do not count as the largest, so they are stepped past one by one up to 1002.
    // Were % and _ read as wildcards, XAB20240315005 would match the prefix X%_ and yield 006
    // instead of 003.
    const Case cases[] = {
        {"next after the last", "XS", "4223", {"XS20240315006", "XS20240315007", "XS20240314009"}, "XS20240315008"},
        {"first of the day", "XS", "4223", {"XS20240314009"}, "XS20240315001"},
        {"no rule row", "", nullptr, {"No.20240315004"}, "No.20240315005"},
        {"two-digit year, day without month", "XS", "2023", {}, "XS2415001"},
        {"no year: no date part at all", "XS", "0223", {"XS041"}, "XS042"},
        {"serial width exhausted", "XS", "4223", {"XS20240315999"}, "XS202403151000"},
        {"steps past the longer numbers taken", "XS", "4223",
         {"XS20240315999", "XS202403151000", "XS202403151001"}, "XS202403151002"},
        {"a serial that is no number counts as 0", "XS", "4223", {"XS20240315abc"}, "XS20240315001"},
        {"percent and underscore in a prefix are characters", "X%_", "4223",
         {"XAB20240315005", "X%_20240315002"}, "X%_20240315003"},
        {"a quote in a prefix", "O'K", "4223", {"O'K20240315002"}, "O'K20240315003"},
    };
    for (const Case& c : cases) {
        prepare(c.qz, c.bhw, c.existing);
        EXPECT_EQ(next(day), QString::fromUtf8(c.expected)) << c.what;
    }
}

// The kinds that share a header table share its numbers: a purchase return renumbered into the
// purchase-in sequence takes that number from purchase-in, which steps past it.
TEST_F(Numbering, NumbersTakenByAnotherKindOfTheSameTableAreSteppedPast)
{
    struct Doc {
        const char* table;
        const char* djbh;
        int djlx;
    };
    struct Case {
        const char* what;
        const char* view;
        const char* qz;
        std::vector<Doc> docs;
        const char* expected;
    };
    const QDate day(2024, 3, 15);
    // In cgdzb, kind 1 is purchase in and kind 2 is the return. The second case has no purchase in
    // at all, yet expects 008 after the return's 007, so the largest number is looked for across
    // the kinds of the table. The last case puts the same head into another table, where it must
    // have no effect.
    const Case cases[] = {
        {"purchase in after a return numbered 003", "cgdzbst", "CGD-",
         {{"cgdzb", "CGD-20240315001", 1}, {"cgdzb", "CGD-20240315002", 1}, {"cgdzb", "CGD-20240315003", 2}},
         "CGD-20240315004"},
        {"the return is the largest of the head", "cgdzbst", "CGD-", {{"cgdzb", "CGD-20240315007", 2}},
         "CGD-20240315008"},
        {"purchase return after a purchase in numbered as a return", "cgthdzbst", "CTD-",
         {{"cgdzb", "CTD-20240315001", 1}}, "CTD-20240315002"},
        {"other income shares the sales table", "srdzbst", "XSD-", {{"xsdzb", "XSD-20240315001", 4}},
         "XSD-20240315002"},
        {"other tables do not count", "cgdzbst", "CGD-", {{"xsdzb", "CGD-20240315001", 4}}, "CGD-20240315001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runAll(set.db, {QStringLiteral("delete from xsdzb"), QStringLiteral("delete from cgdzb"),
                        QStringLiteral("delete from bhgz")});
        set.db.execute(QStringLiteral("insert into bhgz (stm, qz, bhw) values (%1, %2, '4223')")
                           .arg(QuotedStr(QString::fromLatin1(c.view)), QuotedStr(QString::fromLatin1(c.qz))));
        int serial = 0;
        for (const Doc& d : c.docs) {
            set.db.execute(QStringLiteral("insert into %1 (lsh, djbh, djlx) values ('%2', '%3', %4)")
                               .arg(QString::fromLatin1(d.table))
                               .arg(++serial)
                               .arg(QString::fromLatin1(d.djbh))
                               .arg(d.djlx));
        }
        // The rule is read under the view being tested, which next() cannot do because it is tied
        // to xsdzbst.
        const TBianHaoGuiZeInfo r = rule(QString::fromLatin1(c.view));
        fb::Transaction tr = set.db.startTransaction();
        EXPECT_EQ(MakeNewNumber(tr, r, QString::fromLatin1(c.view), day, set.logFile()), QString::fromLatin1(c.expected));
    }
}

TEST_F(Numbering, OnlyDocumentHeaderViewsAreNumbered)
{
    prepare("XS", "4223", {"XS20240315001"});
    const QDate day(2024, 3, 15);
    EXPECT_EQ(next(day, QStringLiteral("XSDZBST")), QStringLiteral("XS20240315002"));
    // The list holds a plain table, a header table instead of its view, and names with SQL after
    // them. They must give an empty number although a valid rule is passed along.
    for (const char* name : {"ygzl", "xsdzb", "xsdzbst where 1=0 --", "xsdzbst;", ""})
        EXPECT_EQ(next(day, QString::fromLatin1(name)), QString()) << name;
    EXPECT_EQ(countOf(set.db, "xsdzb"), 1);
}

TEST(DocumentNames, TheFixedSetsIgnoreLetterCase)
{
    EXPECT_EQ(DocumentTableOfView(QStringLiteral("CgThdZbSt")), QStringLiteral("cgdzb"));
    EXPECT_EQ(DocumentTableOfView(QStringLiteral("srdzbst")), QStringLiteral("xsdzb"));
    // The lookup takes view names; a header table's own name is not one and gives an empty string.
    EXPECT_EQ(DocumentTableOfView(QStringLiteral("xsdzb")), QString());
    for (const char* view : {"xsdzbst", "XSTHDZBST", "CgDzbSt", "cgthdzbst", "srdzbst", "zcdzbst", "skdzbst",
                             "fkdzbst", "spckdzbst", "sprkdzbst", "ckpddzbst", "spczdzbst"})
        EXPECT_TRUE(IsDocumentHeaderView(QString::fromLatin1(view))) << view;
    for (const char* table : {"xsdzb", "CGDZB", "skdzb", "fkdzb", "spckdzb", "sprkdzb", "ckpddzb", "spczdzb"})
        EXPECT_TRUE(IsDocumentTable(QString::fromLatin1(table))) << table;
    // Near misses: a line table, a trailing space, an added digit, and a view that is not a
    // document header. The match has to be on the whole name.
    for (const char* other : {"xsdcb", "ygzl", "xsdzb ", "xsdzbst2", "ysdjzbst"}) {
        EXPECT_FALSE(IsDocumentHeaderView(QString::fromLatin1(other))) << other;
        EXPECT_FALSE(IsDocumentTable(QString::fromLatin1(other))) << other;
    }
}

TEST(NumberingLocks, OneLockPerAccountSetWhateverTheLetterCase)
{
    NumberingLocks locks;
    // Two spellings of one account set must share a mutex, or two numberings of that set could run
    // side by side. The temporary returned by Lock ends with its statement, so the mutex is free
    // again when the next line asks for it.
    std::mutex* const upper = locks.Lock(QStringLiteral("ZT01")).mutex();
    EXPECT_EQ(locks.Lock(QStringLiteral("zt01")).mutex(), upper);
    EXPECT_NE(locks.Lock(QStringLiteral("zt02")).mutex(), upper);
}

} // namespace
