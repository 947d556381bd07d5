// Fetching 100 000 goods rows (20 columns: keys, Chinese names, NUMERIC(18,4) prices and
// quantities, dates, a time stamp) from an embedded database into the data set's rows, turning
// them into an XML data packet, and reading the packet back into a data set. The fetch into
// the data set stands beside its floor, the same rows fetched straight through Firebird's C++
// interface (every value read, nothing kept), and beside the floor that also keeps each row's
// values as bytes; building and parsing the packet must each cost no more than the raw fetch.
// The process sets its time zone as the programs do at start. Each round measures every figure
// and the floor one after another; each figure is the median of the rounds, and the fill's
// ratio the median of its rounds' ratios.

#include "platform/dataset/DataSet.h"
#include "platform/dataset/ResultSetFill.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/fb/Database.h"
#include "common/ProcessSetup.h"
#include "benchmarks/RawFetch.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Rounds = 7;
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

// Wall time and the calling thread's processor time of one call, in milliseconds; on a loaded
// machine the processor time shows the work without the waits for a free core.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Timing measure(const std::function<void()>& work)
{
    QElapsedTimer timer;
    const double cpu = threadCpuMs();
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e6, threadCpuMs() - cpu};
}

double middle(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The median wall time and the median processor time of the rounds.
Timing median(const std::vector<Timing>& rounds)
{
    std::vector<double> wall, cpu;
    for (const Timing& t : rounds) {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    return {middle(wall), middle(cpu)};
}

const char* verdict(double ms, double floorMs) { return ms <= floorMs ? "ok" : "OVER"; }

} // namespace

int main()
{
    UseCachedLocalTimeZone();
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
        size_t cells = 0;
        int parsedRows = 0;
        QString packet;
        std::vector<Timing> floorMs, keptMs, fetchMs, fillMs, buildMs, parseMs;
        std::vector<double> fillRatio, keptRatio;
        for (int round = 0; round < Rounds; ++round) {
            floorMs.push_back(measure([&] { rawRows = bench::rawFetch(params.database, Select).rows; }));
            {
                std::vector<std::vector<unsigned char>> kept;
                keptMs.push_back(measure([&] { bench::rawFetch(params.database, Select, &kept); }));
            }

            fetchMs.push_back(measure([&] {
                withResults([&](fb::ResultSet& rs) {
                    cells = 0;
                    while (rs.next()) {
                        for (int i = 0; i < rs.columnCount(); ++i) {
                            const FieldValue v = rs.value(i);
                            cells += v.index() != 0;
                        }
                    }
                });
            }));

            // The built table and the loaded data set are freed after their timings.
            ds::Table table;
            fillMs.push_back(measure([&] { withResults([&](fb::ResultSet& rs) { table = ds::readResultSet(rs); }); }));
            // This machine's speed drifts from minute to minute; a round's fill and floor run
            // within a second of each other, so the ratio is taken in each round.
            fillRatio.push_back(fillMs.back().wall / floorMs.back().wall);
            keptRatio.push_back(keptMs.back().wall / floorMs.back().wall);
            buildMs.push_back(measure([&] { packet = ds::writeXmlPacket(table.fields, table.rows); }));

            ds::DataSet set;
            parseMs.push_back(measure([&] {
                QString error;
                if (!ds::loadXmlPacket(set, packet, &error))
                    std::fprintf(stderr, "%s\n", qPrintable(error));
            }));
            parsedRows = set.recordCount();
        }
        const Timing floor = median(floorMs), kept = median(keptMs), fetch = median(fetchMs), fill = median(fillMs),
                     build = median(buildMs), parse = median(parseMs);

        std::printf("%d rows x 20 columns (%zu non-NULL values), XML packet of %.1f MB; TZ %s; medians of %d rounds\n",
                    Rows, cells, packet.toUtf8().size() / 1e6, qgetenv("TZ").constData(), Rounds);
        std::printf("wall ms / processor ms of the fetching thread:\n");
        std::printf("floor: rows straight through Firebird's C++ interface: %7.1f / %7.1f  (%zu rows)\n", floor.wall,
                    floor.cpu, rawRows);
        const double ratio = middle(fillRatio);
        std::printf("fetched into the data set:                          %7.1f / %7.1f  (%.2f x the floor in its round; goal <= 1.15: %s)\n",
                    fill.wall, fill.cpu, ratio, ratio <= 1.15 ? "ok" : "OVER");
        std::printf("  the floor keeping each row's values as bytes:     %7.1f / %7.1f  (%.2f x the floor in its round)\n",
                    kept.wall, kept.cpu, middle(keptRatio));
        std::printf("raw fetch through fb (every value, nothing kept):   %7.1f / %7.1f  (%.2f / %.2f x the floor)\n",
                    fetch.wall, fetch.cpu, fetch.wall / floor.wall, fetch.cpu / floor.cpu);
        std::printf("conversion of the fetched rows to an XML packet:    %7.1f / %7.1f  (floor <= raw fetch %.1f ms: %s)\n",
                    build.wall, build.cpu, fetch.wall, verdict(build.wall, fetch.wall));
        std::printf("XML packet back to a data set:                      %7.1f / %7.1f  (%d rows; floor <= raw fetch %.1f ms: %s)\n",
                    parse.wall, parse.cpu, parsedRows, fetch.wall, verdict(parse.wall, fetch.wall));
        return parsedRows == Rows ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
}
