// The plans the engine takes for the statements that read the goods-line views over many
// documents. At 100 000 lines the detail report is bound by its per-line index lookups, so a plan
// that sorts its wide rows or walks every header of the period per goods is a fault of its own:
// an index on the business date, for one, turns the profit procedure's per-goods sum from the
// goods' lines into a walk over the year's headers (18 ms -> 630 ms per goods at 100 000 lines).

#include "server/core/tests/AccountSetFixture.h"

#include <string>

namespace {

using namespace coretest;

// The plan the engine chooses for sql.
std::string planOf(fb::Database& db, const QString& sql)
{
    fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
    return tr.prepare(sql).plan();
}

// 3 000 documents of each trade side over 2024, one to three lines each, goods G0..G49, partners
// P0..P9 with every seventh document without partner; kinds alternate between the normal kind and
// its return.
const QStringList kDocuments = {
    "insert into ygzl (id, ygxm) values ('E1', '张三')",
    "execute block as declare i integer = 0; begin while (i < 50) do begin"
    " insert into spzl (id, spmc, xhgg) values ('G' || :i, '商品' || :i, '规格'); i = i + 1; end end",
    "execute block as declare i integer = 0; begin while (i < 10) do begin"
    " insert into wldwzl (id, dwmc) values ('P' || :i, '单位' || :i); i = i + 1; end end",
    "execute block as declare i integer = 0; declare n integer; begin while (i < 3000) do begin"
    " insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, ywrq, yx, ysh) values ('S' || :i,"
    "  'XSD' || lpad(cast(:i as varchar(6)), 6, '0'), 4 + mod(:i, 2), iif(mod(:i, 7) = 0, null, 'P' || mod(:i, 10)), 'E1',"
    "  dateadd(mod(:i, 366) day to date '2024-01-01'), 1, 1);"
    " insert into cgdzb (lsh, djbh, djlx, wldwid, jsrid, ywrq, yx, ysh) values ('C' || :i,"
    "  'CGD' || lpad(cast(:i as varchar(6)), 6, '0'), 1 + mod(:i, 2), iif(mod(:i, 7) = 0, null, 'P' || mod(:i, 10)), 'E1',"
    "  dateadd(mod(:i, 366) day to date '2024-01-01'), 1, 1);"
    " n = 0; while (n <= mod(:i, 3)) do begin"
    "  insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('S' || :i, :n + 1, 'G' || mod(:i + :n, 50), 2, 3, 6);"
    "  insert into cgdcb (lsh, xh, spid, dj, sl, je) values ('C' || :i, :n + 1, 'G' || mod(:i + :n, 50), 2, 3, 6);"
    "  n = n + 1; end"
    " i = i + 1; end end",
};

const char kDetailColumns[] = "select LSH,DJBH,YWRQ,DDH,YSH,DJLX,XH,SPMC,XHGG,DW,DJ,SL,JE,BZ,WLDW,JSR,DJLX2 from ";
const char kYear[] = " where yx = 1 and ysh = 1 and ywrq >= '2024-1-1' and ywrq <='2024-12-31'";

TEST(QueryPlans, TheGoodsLineViewsKeepTheirCheapPaths)
{
    AccountSet set;
    runVersionScripts(set.db);
    runAll(set.db, kDocuments);
    const struct {
        const char* what;
        QString sql;
        const char* leads;  // the first access of the plan
        bool sorts;
    } cases[] = {
        // The detail reports open sorted by document number: the headers are read in that order
        // from the descending index, so no sort holds the wide rows.
        {"sales detail report", QLatin1String(kDetailColumns) + "YSDJMXST" + kYear + " order by DJBH desc",
         "YSDJMXST A ORDER IDX_XSDZB_DJBH_DESC", false},
        {"purchase detail report", QLatin1String(kDetailColumns) + "YFDJMXST" + kYear + " order by DJBH desc",
         "YFDJMXST A ORDER IDX_CGDZB_DJBH_DESC", false},
        // The profit procedure sums each goods' lines of the period; they come from the lines'
        // goods index, not from the period's headers.
        {"per-goods sum of the profit procedure",
         "select sum(sl), sum(je) from YSDJMXST where spid = 'G7' and ysh = 1 and ywrq between '2024-1-1' and '2024-12-31'",
         "YSDJMXST L INDEX (FK_XSDCB_SPID_SPZL)", false},
        // The document list counts the other kinds of a shared header table through the kind
        // index, which only statements naming its expression can use.
        {"the other kinds of a document list's count",
         "select count(*) from XSDZB b where (b.DJLX + 0 < 4 or b.DJLX + 0 > 4)",
         "B INDEX (IDX_XSDZB_DJLX, IDX_XSDZB_DJLX)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string plan = planOf(set.db, c.sql);
        // The streams are listed in the order the engine reads them; the view's name precedes each.
        const std::string leads = c.leads;
        const size_t first = plan.find(leads.substr(0, leads.find(' ')));
        ASSERT_NE(first, std::string::npos) << plan;
        EXPECT_EQ(plan.compare(first, leads.size(), leads), 0) << plan;
        EXPECT_EQ(plan.find("SORT") != std::string::npos, c.sorts) << plan;
    }
}

} // namespace
