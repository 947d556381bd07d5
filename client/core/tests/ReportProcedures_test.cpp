// The two report procedures the client installs, run through the server on a small fixture of
// documents saved and approved through the data module; every figure is worked out by hand
// below.

#include "client/core/LoginSchemaAdditions.h"
#include "client/core/tests/LoggedInFixture.h"
#include "common/CmdIds.h"
#include "platform/dataset/XmlPacket.h"

#include <thread>

namespace {

using coretest::Money;
using coretest::Null;
using coretest::Row;
using coretest::selectAll;
using coretest::Text;

struct Line {
    const char* spid;
    const char* dj;
    const char* sl;
    const char* je;
};

struct Document {
    const char* name;
    const char* stName;  // numbering key
    const char* table;
    int djlx;
    const char* partner;
    const char* handler;
    const char* date;
    const char* djje;
    std::vector<Line> lines;
    bool approved = true;
};

// Goods (purchase price jj): G1 3, G2 0.5, G3 2 (bought only with quantity 0), G4 1 (never
// moves). Partners P1 甲公司 and P2 乙'公司; handlers E1 张三 and E2 李四.
const QStringList kGoodsAndPartners = {
    "insert into spzl (id, spmc, xhgg, dw, jj) values ('G1', '扳手', '10寸', '把', 3)",
    "insert into spzl (id, spmc, xhgg, dw, jj) values ('G2', '螺钉', 'M6', '个', 0.5)",
    "insert into spzl (id, spmc, xhgg, dw, jj) values ('G3', '胶带', '', '卷', 2)",
    "insert into spzl (id, spmc, xhgg, dw, jj) values ('G4', '铁锤', '', '把', 1)",
    "insert into wldwzl (id, dwmc) values ('P1', '甲公司')",
    "insert into wldwzl (id, dwmc) values ('P2', '乙''公司')",
};

// Average purchase prices up to the end of March: G1 (40 + 27.5) / (10 + 5) = 4.5, G2 30 / 100
// = 0.3; G3 keeps its own price 2 (its one purchase line has quantity 0).
const std::vector<Document> kDocuments = {
    {"purchase in, February", "cgdzbst", "cgdzb", 1, "P1", "E2", "2024-02-10", "70",
     {{"G1", "4", "10", "40"}, {"G2", "0.3", "100", "30"}, {"G3", "2", "0", "0"}}},
    {"purchase in on the first day of March", "cgdzbst", "cgdzb", 1, "P2", "E1", "2024-03-01", "27.5",
     {{"G1", "5.5", "5", "27.5"}}},
    {"purchase in, not approved", "cgdzbst", "cgdzb", 1, "P1", "E2", "2024-03-02", "10000",
     {{"G1", "100", "100", "10000"}}, false},
    {"purchase return", "cgthdzbst", "cgdzb", 2, "P1", "E2", "2024-03-06", "3", {{"G2", "0.3", "10", "3"}}},
    {"sales out to P1", "xsdzbst", "xsdzb", 4, "P1", "E2", "2024-03-10", "52",
     {{"G1", "8", "4", "32"}, {"G2", "1", "20", "20"}}},
    {"sales out to P2", "xsdzbst", "xsdzb", 4, "P2", "E2", "2024-03-20", "10", {{"G3", "5", "2", "10"}}},
    {"sales return", "xsthdzbst", "xsdzb", 5, "P1", "E2", "2024-03-25", "8", {{"G1", "8", "1", "8"}}},
    {"sales out in April", "xsdzbst", "xsdzb", 4, "P1", "E2", "2024-04-02", "16", {{"G1", "8", "2", "16"}}},
    {"other income", "srdzbst", "xsdzb", 6, "P1", "E2", "2024-03-15", "12", {}},
    {"other expense", "zcdzbst", "cgdzb", 3, "P2", "E1", "2024-03-16", "7", {}},
};

class ReportProceduresTest : public LoggedInFixture {
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        ASSERT_TRUE(UpgradeDbStruct(*dm, session));
        {
            fb::Database db = database();
            coretest::runAll(db, kGoodsAndPartners);
        }
        for (const Document& d : kDocuments)
            ASSERT_NO_FATAL_FAILURE(saveAndApprove(d)) << d.name;
    }

    void saveAndApprove(const Document& d)
    {
        const QString table = QString::fromLatin1(d.table);
        const QString lineTable = QString(table).replace(QStringLiteral("dzb"), QStringLiteral("dcb"));
        QStringList sql{QStringLiteral("insert into %1 (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, yx) "
                                       "values ('||L|S|H||', '||D|J|B|H||', %2, '%3', '%4', %5, '%6', current_timestamp, 'E1', 1)")
                            .arg(table)
                            .arg(d.djlx)
                            .arg(QLatin1String(d.partner), QLatin1String(d.handler), QLatin1String(d.djje),
                                 QLatin1String(d.date))};
        int xh = 0;
        for (const Line& l : d.lines) {
            sql << QStringLiteral("insert into %1 (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', %2, '%3', %4, %5, %6)")
                       .arg(lineTable)
                       .arg(++xh)
                       .arg(QLatin1String(l.spid), QLatin1String(l.dj), QLatin1String(l.sl), QLatin1String(l.je));
        }
        TCommandInfo nothing;
        QString lsh;
        QString reStr;
        ASSERT_TRUE(dm->dmDjbcA(servertest::Client::texts(sql), Variant::array(0), lsh, reStr,
                                QString::fromLatin1(d.stName), nothing, kAnyRight))
            << reStr.toStdString();
        if (d.approved) {
            ASSERT_TRUE(dm->dmDjsh(kAnyRight, reStr, Variant::array(0), true, nothing, table, lsh)) << reStr.toStdString();
        }
    }

    // The rows of a report query as the report forms run it, one "field|..." text each.
    QStringList report(const QString& sql)
    {
        Variant data;
        EXPECT_TRUE(dm->dmGetSj2(Variant::arrayOf({sql}), data, kAnyRight)) << boxes().join(u'\n').toStdString();
        return rowsOf(data);
    }

    static QStringList rowsOf(const Variant& JgData)
    {
        ds::DataSet set;
        QString error;
        if (!JgData.isArray() || JgData.size() != 1 || !ds::loadXmlPacket(set, JgData.at(0).toString(), &error)) {
            ADD_FAILURE() << "no packet: " << error.toStdString();
            return {};
        }
        QStringList rows;
        for (set.first(); !set.eof(); set.next()) {
            QStringList cells;
            for (int i = 0; i < set.fieldCount(); ++i) {
                const ds::FieldRef f = set.fieldByName(set.field(i).name);
                cells << (f.field().type == ds::FieldType::Fixed ? f.asCurrency().toSqlText() : f.asString());
            }
            rows << cells.join(u'|');
        }
        return rows;
    }

    static constexpr uint8_t kAnyRight = 19;  // 张三 holds every right
};

QStringList profitRows(std::initializer_list<const char*> figures)
{
    static const char* captions[] = {"销售收入", "  销售成本", "  销售毛利", "销售退货", "  销退成本",
                                     "  毛利减少", "主营利润",   "其他收入",   "其他支出", "营业利润"};
    QStringList rows;
    int i = 0;
    for (const char* f : figures)
        rows << QString::fromUtf8(captions[i++]) + u'|' + QLatin1String(f);
    return rows;
}

QString profitSql(const QString& partner, const QString& handler)
{
    return QStringLiteral("select SZLX, SZJE from  YYLLBB('2024-3-1','2024-3-31',%1,%2)")
        .arg(QuotedStr(partner), QuotedStr(handler));
}

TEST_F(ReportProceduresTest, OperatingProfitOfMarchByPartnerAndHandler)
{
    const struct {
        const char* name;
        const char* partner;
        const char* handler;
        QStringList rows;
    } cases[] = {
        // Sales 32 + 20 + 10 at cost 4 x 4.5 + 20 x 0.3 + 2 x 2; the return 8 at cost 4.5.
        {"everything", "non2e", "non2e", profitRows({"62", "28", "34", "8", "4.5", "3.5", "30.5", "12", "7", "35.5"})},
        {"partner 甲公司", "甲公司", "non2e", profitRows({"52", "24", "28", "8", "4.5", "3.5", "24.5", "12", "0", "36.5"})},
        // The quote is part of the name, compared as a value.
        {"partner with a quote", "乙'公司", "non2e", profitRows({"10", "4", "6", "0", "0", "0", "6", "0", "7", "-1"})},
        {"handler 张三", "non2e", "张三", profitRows({"0", "0", "0", "0", "0", "0", "0", "0", "7", "-7"})},
        {"nobody's partner", "丙公司", "non2e", profitRows({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report(profitSql(QString::fromUtf8(c.partner), QString::fromUtf8(c.handler))), c.rows);
    }
}

TEST_F(ReportProceduresTest, OperatingProfitWritesTheAveragePurchasePricesBack)
{
    report(profitSql(QStringLiteral("non2e"), QStringLiteral("non2e")));
    fb::Database db = database();
    EXPECT_EQ(selectAll(db, QStringLiteral("select id, cgsl, cgje, cgpjj from spzl order by id")),
              (std::vector<Row>{{Text("G1"), Money("15"), Money("67.5"), Money("4.5")},
                                {Text("G2"), Money("100"), Money("30"), Money("0.3")},
                                {Text("G3"), Null, Null, Money("2")},
                                {Text("G4"), Null, Null, Money("1")}}));
}

TEST_F(ReportProceduresTest, StockBalanceOfAPeriod)
{
    const struct {
        const char* name;
        const char* from;
        const char* to;
        QStringList rows;
    } cases[] = {
        // G1: 10 bought in February; in March 5 bought (on the first day), 4 sold, 1 returned.
        // G2: 100 bought; in March 10 returned to the supplier and 20 sold. G3: 2 sold.
        {"March", "2024-3-1", "2024-3-31",
         {"G1|扳手|10寸|把|10|6|4|12", "G2|螺钉|M6|个|100|0|30|70", "G3|胶带||卷|0|0|2|-2", "G4|铁锤||把|0|0|0|0"}},
        {"before any movement", "2024-1-1", "2024-1-31",
         {"G1|扳手|10寸|把|0|0|0|0", "G2|螺钉|M6|个|0|0|0|0", "G3|胶带||卷|0|0|0|0", "G4|铁锤||把|0|0|0|0"}},
        {"from February to April", "2024-2-1", "2024-4-30",
         {"G1|扳手|10寸|把|0|16|6|10", "G2|螺钉|M6|个|0|100|30|70", "G3|胶带||卷|0|0|2|-2", "G4|铁锤||把|0|0|0|0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report(QStringLiteral("select SPID, SPMC, XHGG, DW, QCS, RKS, CKS, JCS from  SPJCBB('%1','%2') order by spid")
                             .arg(QLatin1String(c.from), QLatin1String(c.to))),
                  c.rows);
    }
}

// The operating-profit report writes goods rows that an approval may be changing at the same
// moment. Here a transaction holds G1 changed and uncommitted while the report runs; the report
// waits for it, and once it commits the report completes with the right figures.
TEST_F(ReportProceduresTest, OperatingProfitCompletesWhileAGoodsRowIsBeingChanged)
{
    fb::Database holder = database();
    fb::Transaction change = holder.startTransaction();
    change.execute(QStringLiteral("update spzl set kcs = kcs + 1 where id = 'G1'"));

    bool ok = false;
    TsmGetSj_Out answer;
    std::thread reportThread([&] {
        try {
            servertest::Client other(*server);
            if (other.login(QStringLiteral("张三"), QStringLiteral("pw1")))
                ok = other.query({profitSql(QStringLiteral("non2e"), QStringLiteral("non2e"))}, kAnyRight, answer);
        } catch (const std::exception& e) {
            answer.ReStr = QString::fromUtf8(e.what());
        }
    });

    // The report's statement is waiting for the row.
    fb::Database monitor = database();
    const bool waiting = stocktest::waitUntil([&] {
        return coretest::countOf(monitor, QStringLiteral("mon$statements s join mon$record_stats r on r.mon$stat_id = s.mon$stat_id"),
                                 QStringLiteral("s.mon$sql_text containing 'YYLLBB' and r.mon$record_waits > 0"))
            > 0;
    });
    change.commit();
    reportThread.join();
    ASSERT_TRUE(waiting);
    ASSERT_TRUE(ok) << answer.ReStr.toStdString() << "\n" << server->log().toStdString();
    EXPECT_EQ(rowsOf(answer.JgData),
              profitRows({"62", "28", "34", "8", "4.5", "3.5", "30.5", "12", "7", "35.5"}));
}

}  // namespace
