// Fetching 100 000 goods rows (20 columns: keys, Chinese names, NUMERIC(18,4) prices and
// quantities, dates, a time stamp) from an embedded database into the data set's rows, turning
// them into an XML data packet, and reading the packet back into a data set. The fetch into
// the data set stands beside its floor, the same rows fetched straight through Firebird's C++
// interface (every value read, nothing kept); building and parsing the packet must each cost
// no more than the raw fetch. Each figure is the best of a few runs.

#include "platform/dataset/DataSet.h"
#include "platform/dataset/ResultSetFill.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/fb/Database.h"
#include "benchmarks/RawFetch.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Rows = 100000;
constexpr int Runs = 3;
const QString Select = QStringLiteral("select * from spzl order by id");

void createGoods(fb::Database& db)
{
    db.execute(QStringLiteral(
        "create table spzl (id integer not null primary key, bh varchar(20), spmc varchar(60), xhgg varchar(40),"
        " dw varchar(10), lb varchar(20), jj numeric(18,4), sj numeric(18,4), pfj numeric(18,4),"
        " zdj numeric(18,4), kcsl numeric(18,4), kcje numeric(18,4), zxsl numeric(18,4), zdsl numeric(18,4),"
        " jrrq date, xgsj timestamp, yx smallint, flid integer, bz varchar(100), txm varchar(30))"));
    static const QStringList names = {QStringLiteral("苹果"), QStringLiteral("香蕉"), QStringLiteral("电饭煲"),
                                      QStringLiteral("螺丝刀"), QStringLiteral("笔记本"), QStringLiteral("水泥")};
    static const QStringList units = {QStringLiteral("个"), QStringLiteral("箱"), QStringLiteral("千克")};
    fb::Transaction tr = db.startTransaction();
    fb::Statement insert = tr.prepare(QStringLiteral("insert into spzl values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    const QDate day(2023, 1, 1);
    for (int i = 0; i < Rows; ++i) {
        const auto money = [i](int64_t factor) { return FieldValue(Currency::fromRaw(int64_t(i) * factor % 100000000000)); };
        insert.bindAll({int64_t(i), QStringLiteral("SP%1").arg(i, 6, 10, QChar(u'0')),
                        names[i % names.size()] + QString::number(i), QStringLiteral("规格%1型").arg(i % 97),
                        units[i % units.size()], QStringLiteral("类别%1").arg(i % 13), money(12345), money(23456),
                        money(20001), money(18003), money(7), money(86415), money(3), money(500),
                        day.addDays(i % 700), QDateTime(day.addDays(i % 500), QTime(9, 0).addSecs(i % 30000)),
                        int64_t(1), int64_t(i % 13), i % 3 ? FieldValue(QStringLiteral("备注 & <说明> %1").arg(i)) : FieldValue(FieldNull{}),
                        QStringLiteral("69%1").arg(i, 11, 10, QChar(u'0'))});
        insert.execute();
    }
    tr.commit();
}

// Best wall time in milliseconds of `runs` calls.
double bestMs(const std::function<void()>& work)
{
    double best = 1e300;
    for (int r = 0; r < Runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

const char* verdict(double ms, double floorMs) { return ms <= floorMs ? "ok" : "OVER"; }

} // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    fb::ConnectParams params;
    params.database = dir.filePath(QStringLiteral("bench.fdb"));
    try {
        fb::Database db = fb::Database::create(params);
        createGoods(db);

        const auto withResults = [&](const std::function<void(fb::ResultSet&)>& use) {
            fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
            fb::Statement st = tr.prepare(Select);
            fb::ResultSet rs = st.openCursor();
            use(rs);
        };

        size_t rawRows = 0;
        const double floorMs = bestMs([&] { rawRows = bench::rawFetch(params.database, Select).rows; });

        size_t cells = 0;
        const double fetchMs = bestMs([&] {
            withResults([&](fb::ResultSet& rs) {
                cells = 0;
                while (rs.next()) {
                    for (int i = 0; i < rs.columnCount(); ++i) {
                        const FieldValue v = rs.value(i);
                        cells += v.index() != 0;
                    }
                }
            });
        });

        // Fetch and packet building timed apart within each run; the run with the best total counts.
        QString packet;
        double fetchAndBuildMs = 1e300;
        double buildMs = 0;
        double fillMs = 1e300;  // the fetch into the data set's rows alone
        for (int r = 0; r < Runs; ++r) {
            QElapsedTimer timer;
            timer.start();
            ds::Table table;
            withResults([&](fb::ResultSet& rs) { table = ds::readResultSet(rs); });
            const qint64 fetched = timer.nsecsElapsed();
            fillMs = std::min(fillMs, fetched / 1e6);
            packet = ds::writeXmlPacket(table.fields, table.rows);
            const qint64 total = timer.nsecsElapsed();
            if (total / 1e6 < fetchAndBuildMs) {
                fetchAndBuildMs = total / 1e6;
                buildMs = (total - fetched) / 1e6;
            }
        }

        // Like the built table above, each loaded data set is freed after its run's timing.
        int parsedRows = 0;
        double parseMs = 1e300;
        for (int r = 0; r < Runs; ++r) {
            ds::DataSet set;
            QString error;
            QElapsedTimer timer;
            timer.start();
            if (!ds::loadXmlPacket(set, packet, &error))
                std::fprintf(stderr, "%s\n", qPrintable(error));
            parseMs = std::min(parseMs, timer.nsecsElapsed() / 1e6);
            parsedRows = set.recordCount();
        }

        std::printf("%d rows x 20 columns (%zu non-NULL values), XML packet of %.1f MB; TZ %s\n", Rows, cells,
                    packet.toUtf8().size() / 1e6, qEnvironmentVariableIsSet("TZ") ? "set" : "unset");
        std::printf("floor: rows straight through Firebird's C++ interface: %8.1f ms  (%zu rows)\n", floorMs, rawRows);
        std::printf("fetched into the data set:                          %8.1f ms  (%.2f x the floor; goal <= 1.15: %s)\n",
                    fillMs, fillMs / floorMs, fillMs <= 1.15 * floorMs ? "ok" : "OVER");
        std::printf("raw fetch through fb (every value, nothing kept):   %8.1f ms  (%.2f x the floor)\n", fetchMs,
                    fetchMs / floorMs);
        std::printf("fetch + conversion to XML packet:                   %8.1f ms  (packet building %.1f ms; floor <= raw fetch %.1f ms: %s)\n",
                    fetchAndBuildMs, buildMs, fetchMs, verdict(buildMs, fetchMs));
        std::printf("XML packet back to a data set:                      %8.1f ms  (%d rows; floor <= raw fetch %.1f ms: %s)\n",
                    parseMs, parsedRows, fetchMs, verdict(parseMs, fetchMs));
        return parsedRows == Rows ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
}
