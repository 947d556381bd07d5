// A busy office: three other clients write five changes a second in all (new goods records,
// announced as the goods entry form announces them) while this client waits with its goods list
// open, through the real server core in-process over loopback. For every change, the time from
// the moment the writer's call returned to the row standing in the waiting client's list; the
// median, the 95th percentile and the largest, and the notices lost on the way. Beside them the
// floor: one poll round trip (smGetCmd on an empty queue), the least any notice can take.

#include "benchmarks/ClientBench.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/core/CmdReceivers.h"
#include "common/CmdIds.h"
#include "common/TextHelpers.h"
#include "platform/dataset/XmlPacket.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Writers = 3;
constexpr int ChangesPerWriter = 40;      // 120 changes, 24 s
constexpr int WriterPeriodMs = 600;       // each writer; together five a second
constexpr double GoalP95Ms = 1000;

class Office : public bench::ClientSession {
public:
    const servertest::RunningServer& runningServer() const { return *server; }
    TDm1& dataModule() { return *dm; }
};

// When each change was written, by the goods key it added.
class Written {
public:
    void add(const QString& id)
    {
        const std::lock_guard lock(m_mutex);
        m_at[id] = Clock::now();
    }
    std::optional<Clock::time_point> at(const QString& id) const
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_at.find(id);
        return it == m_at.end() ? std::nullopt : std::optional(it->second);
    }
    int count() const
    {
        const std::lock_guard lock(m_mutex);
        return int(m_at.size());
    }

private:
    mutable std::mutex m_mutex;
    std::map<QString, Clock::time_point> m_at;
};

// Sees each "added" notice after the list (opened first) has taken it.
class Arrivals : public ICmdReceiver {
public:
    Arrivals(const Written& written, TFrmSangPinZiLiaoGuanLi& list) : m_written(written), m_list(list) {}

    void ExecuteCmd(TCommandInfo Cmd) override
    {
        if (Cmd.MessageID != CmdId::RecordAdded || !Cmd.NeiRon.isArray() || Cmd.NeiRon.size() == 0)
            return;
        ds::DataSet row;
        if (!ds::loadXmlPacket(row, Cmd.NeiRon.at(0).toString(), nullptr) || row.isEmpty())
            return;
        row.first();
        const QString id = row.fieldByName(QStringLiteral("id")).asString();
        const auto written = m_written.at(id);
        if (!written)
            return;
        if (!m_list.ClientDataSetZb.locate(QStringLiteral("ID"), FieldValue(id)))
            bench::fail(QStringLiteral("the notice of %1 came but its row is not in the list").arg(id));
        lagsMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - *written).count());
    }

    std::vector<double> lagsMs;

private:
    const Written& m_written;
    TFrmSangPinZiLiaoGuanLi& m_list;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

}  // namespace

int main(int argc, char** argv)
{
    const auto app = bench::OffscreenApplication(argc, argv);
    Office office;
    office.start([](fb::Database&) {});
    auto& list = office.open<TFrmSangPinZiLiaoGuanLi>();
    if (!stocktest::waitUntil([&] { return list.ClientDataSetZb.fieldCount() > 0; }, bench::DeadlineMs))
        bench::fail(QStringLiteral("the goods list did not open"));
    const QString rowSelect = list.Lbzd.GetSql() + QStringLiteral(" from spzl where id = ");

    // The floor: polls of an empty queue by a client of its own.
    std::vector<double> pollsMs;
    {
        servertest::Client poller(office.runningServer());
        if (!poller.login(QStringLiteral("李四"), QStringLiteral("pw2")))
            bench::fail(QStringLiteral("the floor's login failed"));
        for (int i = 0; i < 200; ++i) {
            const auto t = Clock::now();
            if (poller.poll().MessageID != CmdId::Nothing)
                bench::fail(QStringLiteral("the floor's queue was not empty"));
            pollsMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        }
    }

    Written written;
    Arrivals arrivals(written, list);
    office.dataModule().DispatchTimer().start(TDm1::DispatchPauseMs);
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w) {
        writers.emplace_back([&, w] {
            servertest::Client writer(office.runningServer());
            if (!writer.login(QStringLiteral("李四"), QStringLiteral("pw2"))) {
                ++failures;
                return;
            }
            // The writers take turns, one change every 200 ms in all.
            std::this_thread::sleep_for(std::chrono::milliseconds(w * WriterPeriodMs / Writers));
            auto next = Clock::now();
            for (int i = 0; i < ChangesPerWriter; ++i) {
                const QString id = QStringLiteral("W%1-%2").arg(w).arg(i, 3, 10, QLatin1Char('0'));
                TCommandInfo cmd;
                cmd.MessageID = CmdId::RecordAdded;
                cmd.Par1 = QStringLiteral("spzl");
                TsmExCmd_Out answer;
                if (!writer.execute({QStringLiteral("insert into spzl (id, spmc) values ('%1', '商品%1')").arg(id)},
                                    Variant::arrayOf({rowSelect + QuotedStr(id)}), cmd, 2, answer))
                    ++failures;
                written.add(id);
                next += std::chrono::milliseconds(WriterPeriodMs);
                std::this_thread::sleep_until(next);
            }
        });
    }
    const int changes = Writers * ChangesPerWriter;
    QElapsedTimer deadline;
    deadline.start();
    // The waiting client's event loop runs: its notice thread polls, its dispatcher ticks.
    while ((written.count() < changes || int(arrivals.lagsMs.size()) < changes) && failures == 0
           && deadline.elapsed() < bench::DeadlineMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (std::thread& t : writers)
        t.join();
    if (failures > 0)
        bench::fail(QStringLiteral("%1 writes failed").arg(failures.load()));

    const int arrived = int(arrivals.lagsMs.size());
    const double p95 = percentile(arrivals.lagsMs, 0.95);
    std::printf("\nNotices in a busy office: %d other clients, %d changes a second in all, %d changes\n", Writers,
                Writers * 1000 / WriterPeriodMs, changes);
    std::printf("  %-48s %10s %10s %10s\n", "write returned -> row in the open list", "median", "p95", "max");
    std::printf("  %-48s %8.0fms %8.0fms %8.0fms%s\n", "lag", percentile(arrivals.lagsMs, 0.5), p95,
                percentile(arrivals.lagsMs, 1.0), p95 > GoalP95Ms ? "  OVER the 1 s goal" : "");
    std::printf("  %-48s %8.2fms %8.2fms %8.2fms\n", "floor: one poll round trip (empty queue)", percentile(pollsMs, 0.5),
                percentile(pollsMs, 0.95), percentile(pollsMs, 1.0));
    std::printf("  notices lost: %d of %d%s\n", changes - arrived, changes, arrived < changes ? "  LOST" : "");
    std::printf("  (the idle client polls every %d ms and its dispatcher pauses %d ms between ticks; both\n"
                "   bound the lag from above, the poll round trip from below)\n",
                TGetCmdHread::PollPauseMs, TDm1::DispatchPauseMs);
    office.finish();
    return arrived == changes && p95 <= GoalP95Ms ? 0 : 1;
}
