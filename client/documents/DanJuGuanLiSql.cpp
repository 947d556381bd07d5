#include "client/documents/DanJuGuanLiSql.h"

#include "client/documents/DanJuKinds.h"
#include "common/TextHelpers.h"

#include <QStringList>

QString RelationCondition(const QString& relation, const QString& value)
{
    if (relation == QStringLiteral("不包含"))
        return QStringLiteral(" not like ") + LikeContains(value);
    if (relation == QStringLiteral("等于"))
        return QStringLiteral(" = ") + QuotedStr(value);
    if (relation == QStringLiteral("不等于"))
        return QStringLiteral(" <> ") + QuotedStr(value);
    return QStringLiteral(" like ") + LikeContains(value);
}

QString SqlDate(const QDate& date)
{
    return QuotedStr(date.toString(QStringLiteral("yyyy-M-d")));
}

QString DanJuGuanLiFilterCondition(const TDanJuGuanLiFilter& f)
{
    QStringList lines;
    if (f.SenHe)
        lines << QStringLiteral(" (ysh = ") + (f.YiSenHe ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(')');
    if (f.JieQing)
        lines << QStringLiteral(" (yjq =") + (f.YiJieQing ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(')');
    if (f.WangLaiDanWei)
        lines << QStringLiteral("(wldw ") + RelationCondition(f.WangLaiDanWeiGx, f.WangLaiDanWeiMc) + QLatin1Char(')');
    if (f.JinSouRen)
        lines << QStringLiteral("(jsr ") + RelationCondition(f.JinSouRenGx, f.JinSouRenXm) + QLatin1Char(')');
    if (f.YeWuRiQi)
        lines << QStringLiteral(" (ywrq between ") + SqlDate(f.RiQiQ) + QStringLiteral(" and ") + SqlDate(f.RiQiZ) +
                     QLatin1Char(')');
    if (lines.isEmpty())
        return {};
    return QStringLiteral(" where ") + lines.join(QStringLiteral(" and "));
}

namespace {

const QString Names = QStringLiteral("WLDWZL");
const QString People = QStringLiteral("YGZL");

QList<TLookupColumn> personLookups()
{
    return {{QStringLiteral("JSR"), QStringLiteral("JSRID"), People, QStringLiteral("YGXM")},
            {QStringLiteral("LRY"), QStringLiteral("LRYID"), People, QStringLiteral("YGXM")},
            {QStringLiteral("SHR"), QStringLiteral("SHRID"), People, QStringLiteral("YGXM")}};
}

// WLDW and JSR with their categories, and the persons who entered and approved.
QList<TLookupColumn> partnerLookups(bool withCategories)
{
    QList<TLookupColumn> lookups = personLookups();
    lookups.append({QStringLiteral("WLDW"), QStringLiteral("WLDWID"), Names, QStringLiteral("DWMC")});
    if (withCategories) {
        lookups.append({QStringLiteral("WLDWLBBH"), QStringLiteral("WLDWID"), Names, QStringLiteral("LBBH")});
        lookups.append({QStringLiteral("JSRLBBH"), QStringLiteral("JSRID"), People, QStringLiteral("LBBH")});
    }
    return lookups;
}

TListSource tableSource(const char* view, const char* table)
{
    TListSource s;
    s.relation = QString::fromLatin1(view);
    s.table = QString::fromLatin1(table);
    return s;
}

const QStringList StampColumns = {"LSH", "DJBH", "JSRID", "YWRQ", "LRSJ", "LRYID", "BZ", "YX", "SHRID", "YSH", "SHSJ"};

// The purchase and sales kinds (kind `djlx` of XSDZB or CGDZB).
TListSource tradeSource(const char* view, const char* table, int djlx)
{
    TListSource s = tableSource(view, table);
    s.restriction = QStringLiteral("a.DJLX = %1").arg(djlx);
    s.tableColumns = StampColumns + QStringList{"DDH",  "WLDWID", "CYDWID", "CYR",  "CYDH",   "YDHM",  "DJJE", "YJJE",
                                                "DFDZ", "DFDH",   "DFLXR",  "DJLX", "WLXX", "WLDWXX"};
    s.computed = {{QStringLiteral("YJQ"), QStringLiteral("IIF(a.YJJE = a.DJJE, 1, 0)")}};
    s.lookups = partnerLookups(true);
    s.lookups.append({QStringLiteral("CYDW"), QStringLiteral("CYDWID"), Names, QStringLiteral("DWMC")});
    return s;
}

// Other income and expense: the expense view has no categories.
TListSource moneySource(const char* view, const char* table, int djlx, bool withCategories)
{
    TListSource s = tableSource(view, table);
    s.restriction = QStringLiteral("a.DJLX = %1").arg(djlx);
    s.tableColumns = StampColumns + QStringList{"WLDWID", "DJJE", "YJJE", "DJLX"};
    s.computed = {{QStringLiteral("YJQ"), QStringLiteral("IIF(a.YJJE = a.DJJE, 1, 0)")}};
    s.lookups = partnerLookups(withCategories);
    return s;
}

// Receipts and payments: the discount JMJE is computed.
TListSource settlementSource(const char* view, const char* table, const char* amount)
{
    TListSource s = tableSource(view, table);
    s.tableColumns = StampColumns + QStringList{"WLDWID", QString::fromLatin1(amount), "DZJE"};
    s.computed = {{QStringLiteral("JMJE"), QStringLiteral("a.DZJE - a.") + QString::fromLatin1(amount)}};
    s.lookups = partnerLookups(true);
    return s;
}

TListSource warehouseSource(const char* view, const char* table, const char* note)
{
    TListSource s = tableSource(view, table);
    s.tableColumns = StampColumns;
    if (note)
        s.tableColumns << QString::fromLatin1(note);
    s.lookups = personLookups();
    return s;
}

} // namespace

TListSource DanJuListSource(const QString& ZSt)
{
    static const QList<TListSource> sources = [] {
        QList<TListSource> list{
            tradeSource("XSDZBST", "XSDZB", 4),       tradeSource("XSTHDZBST", "XSDZB", 5),
            moneySource("SRDZBST", "XSDZB", 6, true), tradeSource("CGDZBST", "CGDZB", 1),
            tradeSource("CGTHDZBST", "CGDZB", 2),     moneySource("ZCDZBST", "CGDZB", 3, false),
            settlementSource("SKDZBST", "SKDZB", "SSJE"), settlementSource("FKDZBST", "FKDZB", "SFJE"),
            warehouseSource("SPCKDZBST", "SPCKDZB", "CKSM"), warehouseSource("SPRKDZBST", "SPRKDZB", "RKSM"),
            warehouseSource("CKPDDZBST", "CKPDDZB", "PDSM"), warehouseSource("SPCZDZBST", "SPCZDZB", nullptr),
        };
        for (TListSource& s : list) {
            s.key = QStringLiteral("LSH");
            s.uniqueColumns = {QStringLiteral("DJBH")};
        }
        return list;
    }();
    for (TListSource s : sources) {
        if (s.relation.compare(ZSt, Qt::CaseInsensitive) == 0) {
            s.relation = ZSt;
            return s;
        }
    }
    TListSource unknown;
    unknown.relation = ZSt;
    return unknown;
}

namespace {

// The count of kind `djlx` in `table`. A record's kind is read only by unpacking the whole
// record, while a plain count(*) does not unpack it. So the kind's records are read through the
// kind index when they are few. Else the table's first records tell which kind is the larger:
// when the list's kind holds more than two thirds of them, the records of the other kinds are
// read and taken from the count of the table, otherwise the kind's, the index skipping the
// others. Every branch gives the same count; the probe and the sample only choose the cheapest.
// The table's records are counted first and the other kinds' right after, which leaves only the
// moment between the two for a document of another kind, saved meanwhile, to be seen by one
// count and not the other.
// The kind index is on the expression DJLX + 0, not on the column: only statements that name
// the expression, these counts, can use it. On the column itself the engine took it for the
// views and procedures that read a kind's documents with their lines (the profit procedure's
// per-goods sums then walked every header of the kind instead of the goods' lines).
QString sharedTableKindCountSql(const QString& table, int djlx, const TKindCountLimits& limits)
{
    const QString kind = QStringLiteral("b.DJLX + 0 = %1").arg(djlx);
    const QString others = QStringLiteral("(b.DJLX + 0 < %1 or b.DJLX + 0 > %1)").arg(djlx);
    const auto count = [&](const QString& where) {
        return QStringLiteral("(select count(*) from ") + table + QStringLiteral(" b where ") + where + QLatin1Char(')');
    };
    // At most fewOfTheKind of them, walking the kind index, which stops there.
    const QString few = QStringLiteral("(select count(*) from (select first %1 1 as x from ").arg(limits.fewOfTheKind) +
                        table + QStringLiteral(" b where ") + kind + QStringLiteral(" order by b.DJLX + 0) q)");
    const QString sample = QStringLiteral("(select count(iif(q.k = %1, 1, null)) as mine, count(*) as sampled from "
                                          "(select first %2 b.DJLX as k from ")
                               .arg(djlx)
                               .arg(limits.sample) +
                           table + QStringLiteral(" b) q)");
    return QStringLiteral("select iif(p.n < %1, p.n, iif(3 * p.mine > 2 * p.sampled, ").arg(limits.fewOfTheKind) +
           QStringLiteral("(select count(*) from ") + table + QStringLiteral(") - ") + count(others) +
           QStringLiteral(", ") + count(kind) + QStringLiteral(")) as jls from (select ") + few +
           QStringLiteral(" as n, s.mine, s.sampled from ") + sample + QStringLiteral(" s) p");
}

} // namespace

QString DanJuCountStatement(const QString& ZSt, const QString& condition, const TKindCountLimits& limits)
{
    const TListSource source = DanJuListSource(ZSt);
    const TDanJuKindInfo* kind = FindDanJuKindByZSt(ZSt);
    if (condition.trimmed().isEmpty() && kind && kind->DjlxInHeader && !source.table.isEmpty())
        return sharedTableKindCountSql(source.table, kind->Djlx, limits);
    return ListCountStatement(source, condition);
}
