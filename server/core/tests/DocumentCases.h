#pragma once
// One document of each of the twelve kinds, as a client saves it (with the serial and number
// placeholders), and what approving it must change; a few goods, partners and already approved
// documents for them to post to; and a snapshot of every figure approval touches.

#include "server/core/tests/AccountSetFixture.h"

#include <QStringList>

#include <map>
#include <vector>

namespace coretest {

inline const QString kLshPlaceholder = QStringLiteral("||L|S|H||");
inline const QString kNumberPlaceholder = QStringLiteral("||D|J|B|H||");

// Operator E1 and handler E2, as the running server's account sets have them.
inline const QStringList kPostingPeople = {
    "insert into ygzl (id, ygxm, kdl) values ('E1', '张三', 1)",
    "insert into ygzl (id, ygxm) values ('E2', '李四')",
};

// Goods G1, G2 with stock, partners P1, P2 with balances; approved documents that settlements
// settle: sales out S4 (150), sales return S5 (30), purchase in C1 (200), purchase return C2 (50),
// all of P1. Handler E2, approver E1.
inline const QStringList kPostingData = {
    "insert into spzl (id, spmc, xhgg, dw, kcs) values ('G1', '扳手', '10寸', '把', 50)",
    "insert into spzl (id, spmc, xhgg, dw, kcs) values ('G2', '螺钉', 'M6', '个', 1000)",
    "insert into wldwzl (id, dwmc, ysye, yfye) values ('P1', '甲公司', 500, 300)",
    "insert into wldwzl (id, dwmc) values ('P2', '乙公司')",
    "insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, yx, ysh, shrid)"
    " values ('S4', 'XSD-S4', 4, 'P1', 'E2', 150, '2024-3-1', 1, 1, 'E1')",
    "insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, yx, ysh, shrid)"
    " values ('S5', 'XTD-S5', 5, 'P1', 'E2', 30, '2024-3-1', 1, 1, 'E1')",
    "insert into cgdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, yx, ysh, shrid)"
    " values ('C1', 'CGD-C1', 1, 'P1', 'E2', 200, '2024-3-1', 1, 1, 'E1')",
    "insert into cgdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, yx, ysh, shrid)"
    " values ('C2', 'CTD-C2', 2, 'P1', 'E2', 50, '2024-3-1', 1, 1, 'E1')",
};

// A movement row approval must log for the document: goods, kind, signed change, price, amount,
// and whether the row names the document's partner.
struct ExpectedMovement {
    const char* spid;
    int djlx;
    const char* bds;
    const char* dj;
    const char* je;
    bool partner;
};

struct DocumentKindCase {
    const char* name;
    const char* view;   // numbering key and StName
    const char* table;  // Tbname
    QStringList save;   // with both placeholders; dated 2024-3-15, handler E2, partner P1
    std::vector<ExpectedMovement> movements;  // stock changes by the sum of their bds
    const char* ysye;   // change of P1's balances
    const char* yfye;
    std::vector<std::pair<const char*, const char*>> settled;  // change of yjje per document
};

inline QString header(const char* table, const char* columns, const char* values)
{
    return QStringLiteral("insert into %1 (lsh, djbh, %2) values ('||L|S|H||', '||D|J|B|H||', %3)")
        .arg(QLatin1String(table), QLatin1String(columns), QString::fromUtf8(values));
}

inline const std::vector<DocumentKindCase>& documentKindCases()
{
    const char* trade = "djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, yx";
    const char* stock = "jsrid, ywrq, lrsj, lryid, yx";
    static const std::vector<DocumentKindCase> cases = {
        {"SalesOut", "xsdzbst", "xsdzb",
         {header("xsdzb", trade, "4, 'P1', 'E2', 19.5, '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', 1, 'G1', 2.5, 3, 7.5)",
          "insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', 2, 'G2', 1.2, 10, 12)"},
         {{"G1", 4, "-3", "2.5", "-7.5", true}, {"G2", 4, "-10", "1.2", "-12", true}}, "19.5", "0", {}},
        {"SalesReturn", "xsthdzbst", "xsdzb",
         {header("xsdzb", trade, "5, 'P1', 'E2', 5, '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', 1, 'G1', 2.5, 2, 5)"},
         {{"G1", 5, "2", "2.5", "5", true}}, "-5", "0", {}},
        {"PurchaseIn", "cgdzbst", "cgdzb",
         {header("cgdzb", trade, "1, 'P1', 'E2', 5, '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into cgdcb (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', 1, 'G1', 1.25, 4, 5)"},
         {{"G1", 1, "4", "1.25", "5", true}}, "0", "5", {}},
        {"PurchaseReturn", "cgthdzbst", "cgdzb",
         {header("cgdzb", trade, "2, 'P1', 'E2', 0.6667, '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into cgdcb (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', 1, 'G2', 0.3333, 2, 0.6667)"},
         {{"G2", 2, "-2", "0.3333", "-0.6666", true}}, "0", "-0.6667", {}},
        // The forms write no lines for other income and expense; a stray one must not move stock.
        {"OtherIncome", "srdzbst", "xsdzb",
         {header("xsdzb", trade, "6, 'P1', 'E2', 88, '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', 1, 'G1', 1, 1, 1)"},
         {}, "88", "0", {}},
        {"OtherExpense", "zcdzbst", "cgdzb",
         {header("cgdzb", trade, "3, 'P1', 'E2', 40, '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into cgdcb (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', 1, 'G2', 1, 1, 1)"},
         {}, "0", "40", {}},
        // Received 65 with a discount of 5 writes off 70: 100 on the sale, -30 on the return.
        {"Receipt", "skdzbst", "skdzb",
         {header("skdzb", "wldwid, jsrid, ssje, dzje, ywrq, lrsj, lryid, yx",
                 "'P1', 'E2', 65, 70, '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into skdcb (lsh, xh, xsdlsh, skje) values ('||L|S|H||', 1, 'S4', 100)",
          "insert into skdcb (lsh, xh, xsdlsh, skje) values ('||L|S|H||', 2, 'S5', -30)"},
         {}, "-70", "0", {{"S4", "100"}, {"S5", "30"}}},
        {"Payment", "fkdzbst", "fkdzb",
         {header("fkdzb", "wldwid, jsrid, sfje, dzje, ywrq, lrsj, lryid, yx",
                 "'P1', 'E2', 70, 70, '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into fkdcb (lsh, xh, cgdlsh, fkje) values ('||L|S|H||', 1, 'C1', 120)",
          "insert into fkdcb (lsh, xh, cgdlsh, fkje) values ('||L|S|H||', 2, 'C2', -50)"},
         {}, "0", "-70", {{"C1", "120"}, {"C2", "50"}}},
        {"OtherStockOut", "spckdzbst", "spckdzb",
         {header("spckdzb", stock, "'E2', '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into spckdcb (lsh, xh, spid, sl) values ('||L|S|H||', 1, 'G1', 5)"},
         {{"G1", 8, "-5", "0", "0", false}}, "0", "0", {}},
        {"OtherStockIn", "sprkdzbst", "sprkdzb",
         {header("sprkdzb", stock, "'E2', '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into sprkdcb (lsh, xh, spid, sl) values ('||L|S|H||', 1, 'G2', 7)"},
         {{"G2", 7, "7", "0", "0", false}}, "0", "0", {}},
        {"StockCount", "ckpddzbst", "ckpddzb",
         {header("ckpddzb", stock, "'E2', '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into ckpddcb (lsh, xh, spid, sysl) values ('||L|S|H||', 1, 'G1', -2)",
          "insert into ckpddcb (lsh, xh, spid, sysl) values ('||L|S|H||', 2, 'G2', 3)"},
         {{"G1", 9, "-2", "0", "0", false}, {"G2", 9, "3", "0", "0", false}}, "0", "0", {}},
        {"Assembly", "spczdzbst", "spczdzb",
         {header("spczdzb", stock, "'E2', '2024-3-15', current_timestamp, 'E1', 1"),
          "insert into spczdcb (lsh, xh, spid, lx, sl) values ('||L|S|H||', 1, 'G1', 1, 1)",
          "insert into spczdcb (lsh, xh, spid, lx, sl) values ('||L|S|H||', 1, 'G2', 2, 4)"},
         {{"G1", 10, "1", "0", "0", false}, {"G2", 10, "-4", "0", "0", false}}, "0", "0", {}},
    };
    return cases;
}

// Every figure that approval may touch, by a readable key: stock per goods, balances per
// partner, amount and settled amount of every trade document, approval fields and number of lines
// of every document, and every movement row.
using Figures = std::map<QString, QString>;

inline QString figure(const FieldValue& v)
{
    if (isNull(v))
        return QStringLiteral("null");
    if (const auto* c = std::get_if<Currency>(&v))
        return c->toSqlText();
    if (const auto* d = std::get_if<QDate>(&v))
        return d->toString(Qt::ISODate);
    if (std::holds_alternative<QDateTime>(v))
        return QStringLiteral("set");  // approval times differ from run to run
    if (const auto* i = std::get_if<int64_t>(&v))
        return QString::number(*i);
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    return QStringLiteral("?");
}

inline QString movementKey(const QString& lsh, const QString& spid, int djlx, const QString& bds)
{
    return QStringLiteral("log %1 %2 %3 %4").arg(lsh, spid).arg(djlx).arg(bds);
}

inline Figures figures(fb::Database& db)
{
    Figures f;
    for (const Row& r : selectAll(db, "select id, kcs from spzl"))
        f["kcs " + figure(r[0])] = figure(r[1]);
    for (const Row& r : selectAll(db, "select id, ysye, yfye from wldwzl")) {
        f["ysye " + figure(r[0])] = figure(r[1]);
        f["yfye " + figure(r[0])] = figure(r[2]);
    }
    for (const char* t : {"xsdzb", "cgdzb"}) {
        for (const Row& r : selectAll(db, QStringLiteral("select lsh, yjje, djje from ") + t)) {
            f["yjje " + figure(r[0])] = figure(r[1]);
            f["djje " + figure(r[0])] = figure(r[2]);
        }
    }
    const std::pair<const char*, const char*> tables[] = {
        {"xsdzb", "xsdcb"},     {"cgdzb", "cgdcb"},     {"skdzb", "skdcb"},     {"fkdzb", "fkdcb"},
        {"spckdzb", "spckdcb"}, {"sprkdzb", "sprkdcb"}, {"ckpddzb", "ckpddcb"}, {"spczdzb", "spczdcb"},
    };
    for (const auto& [headers, lines] : tables) {
        for (const Row& r : selectAll(db, QStringLiteral("select h.lsh, h.ysh, h.shrid, h.shsj, (select count(*) from %1 l"
                                                         " where l.lsh = h.lsh) from %2 h").arg(lines, headers))) {
            f["approval " + figure(r[0])] = figure(r[1]) + " " + figure(r[2]) + " " + figure(r[3]);
            f["lines " + figure(r[0])] = figure(r[4]);
        }
    }
    for (const Row& r : selectAll(db, "select djlsh, spid, djlx, bds, djbh, ywrq, dj, je, jsrid, wldwid from spcrkjl")) {
        QString& value = f[movementKey(figure(r[0]), figure(r[1]), int(std::get<int64_t>(r[2])), figure(r[3]))];
        if (!value.isEmpty())
            value += " | ";  // a second row alike
        value += QStringList{figure(r[4]), figure(r[5]), figure(r[6]), figure(r[7]), figure(r[8]), figure(r[9])}.join(' ');
    }
    return f;
}

inline QString addedTo(const QString& value, const char* delta)
{
    return (*Currency::parse(value) + *Currency::parse(QString::fromLatin1(delta))).toSqlText();
}

// The figures `before` turns into when the case's document, saved as lsh with number djbh, is
// approved by operator E1.
inline Figures approvedFigures(Figures f, const DocumentKindCase& c, const QString& lsh, const QString& djbh)
{
    for (const ExpectedMovement& m : c.movements) {
        const QString spid = QString::fromLatin1(m.spid);
        f["kcs " + spid] = addedTo(f["kcs " + spid], m.bds);
        f[movementKey(lsh, spid, m.djlx, Currency::parse(QString::fromLatin1(m.bds))->toSqlText())] =
            QStringList{djbh, "2024-03-15", Currency::parse(QString::fromLatin1(m.dj))->toSqlText(),
                        Currency::parse(QString::fromLatin1(m.je))->toSqlText(), "E2", m.partner ? "P1" : "null"}
                .join(' ');
    }
    f["ysye P1"] = addedTo(f["ysye P1"], c.ysye);
    f["yfye P1"] = addedTo(f["yfye P1"], c.yfye);
    for (const auto& [doc, delta] : c.settled)
        f[QStringLiteral("yjje ") + doc] = addedTo(f[QStringLiteral("yjje ") + doc], delta);
    f["approval " + lsh] = "1 E1 set";
    return f;
}

// The case's statements with the placeholders filled, as the server fills them.
inline QStringList filled(const QStringList& statements, const QString& lsh, const QString& djbh)
{
    QStringList out;
    for (QString sql : statements)
        out.append(sql.replace(kNumberPlaceholder, djbh).replace(kLshPlaceholder, lsh));
    return out;
}

} // namespace coretest
