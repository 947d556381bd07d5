#pragma once
// What the client list and report benchmarks share: a client logged in to the real server core
// in the same process, set up as the widget tests set it up (ProgramSessionFixture, driven here
// outside a test run), on an account set filled straight through the database before the
// measured data module logs in; the time from a click to the rows painted on the offscreen
// screen, beside its floor, the very statements of that click sent again through
// TDm1::dmGetSj2; the memory of the run; and the table of figures.

#include "benchmarks/RawFetch.h"
#include "client/basedata/tests/ProgramSessionFixture.h"
#include "common/TextHelpers.h"
#include "platform/grid/DataGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

constexpr int Rows = 100000;
constexpr int DeadlineMs = 120000;

// The number of records to fill: "--rows N" on the command line, else Rows.
inline int RowsFromArguments(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--rows")
            return std::max(1, QByteArray(argv[i + 1]).toInt());
    return Rows;
}

// "100 000" as the titles write a count.
inline QString grouped(int n)
{
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}

// The keys of the rows a page of `page` shows, field `key`, in their order.
inline QStringList pageKeys(const ds::DataSet& page, const QString& key)
{
    QStringList keys;
    const int field = page.fieldIndex(key);
    for (int i = 0; field >= 0 && i < page.recordCount(); ++i)
        keys << page.displayTextAt(i, field);
    return keys;
}

[[noreturn]] inline void fail(const QString& what)
{
    std::fprintf(stderr, "benchmark failed: %s\n", qPrintable(what));
    std::exit(1);
}

// ---- memory ----

inline double peakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

inline double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// What the program has allocated through malloc and not freed; beside the resident size it
// tells data kept from memory that the allocator holds on to.
inline double heapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1048576.0;
}

// The UTF-8 size of the packets of a query answer.
inline qint64 packetBytes(const Variant& data)
{
    qint64 bytes = 0;
    for (qsizetype i = 0; data.isArray() && i < data.size(); ++i)
        if (data.at(i).type() == Variant::Type::String)
            bytes += data.at(i).toString().toUtf8().size();
    return bytes;
}

// ---- the query a click sends ----

// The real transport; keeps the statements and the right of the last smGetSj2 and counts them.
class QueryCapture : public TServerConnector {
public:
    std::unique_ptr<TServerConnection> Connect(const TServerAddress& address) override
    {
        return std::make_unique<Captured>(m_real.Connect(address), *this);
    }

    struct Query {
        Variant sql;
        uint8_t needQx = 0;
    };
    Query last() const
    {
        const std::lock_guard lock(m_mutex);
        return m_last;
    }
    int count() const
    {
        const std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    class Captured : public TForwardingConnection {
    public:
        Captured(std::unique_ptr<TServerConnection> real, QueryCapture& owner)
            : TForwardingConnection(std::move(real)), m_owner(owner)
        {
        }
        Variant Call(const QString& method, const Variant& varIn, Variant& varOut) override
        {
            if (method == QLatin1String("smGetSj2")) {
                const TsmGetSj_in in = TsmGetSj_inFromOle(varIn);
                const std::lock_guard lock(m_owner.m_mutex);
                m_owner.m_last = {in.Sql, in.NeedQx};
                ++m_owner.m_count;
            }
            return inner().Call(method, varIn, varOut);
        }

    private:
        QueryCapture& m_owner;
    };

    TRpcServerConnector m_real;
    mutable std::mutex m_mutex;
    Query m_last;
    int m_count = 0;
};

// ---- painting ----

// Counts the paints of a widget that happen once `shown` holds.
class PaintProbe : public QObject {
public:
    PaintProbe(QWidget* widget, std::function<bool()> shown) : m_widget(widget), m_shown(std::move(shown))
    {
        widget->installEventFilter(this);
    }
    ~PaintProbe() override { m_widget->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint && m_shown())
            m_painted = true;
        return false;
    }

private:
    QWidget* m_widget;
    std::function<bool()> m_shown;
    bool m_painted = false;
};

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One line of the table: the median over its samples of the click and of its floor.
struct Figure {
    QString action;
    double formMs = 0;
    double floorMs = 0;
    int queries = 0;  // smGetSj2 calls of one click
};

// A click on a button as a person makes it.
inline void press(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// A click on the title of `field`; the column must be in view.
inline void clickTitle(grid::DataGrid* grid, const QString& field)
{
    QHeaderView* header = grid->view()->horizontalHeader();
    const int column = grid->columnOf(field);
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    if (column < 0 || x < 0 || x >= header->viewport()->width())
        fail(QStringLiteral("the title of %1 is not in view").arg(field));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// The client: the server core with account set zt01 and a data module logged in as 张三 on the
// program's session.
class ClientSession : public ProgramSessionFixture {
public:
    // Starts the server and the fixture's own client, lets `fill` write the account set on an
    // attachment of its own, then logs in the data module that the benchmark measures, with
    // `settings`.
    void start(const std::function<void(fb::Database&)>& fill, const TDm1Settings& settings = {})
    {
        SetUp();
        if (HasFatalFailure())
            fail(QStringLiteral("the server or the login did not come up"));
        mark(QStringLiteral("server up, nothing filled"));
        dm.reset();
        QElapsedTimer timer;
        timer.start();
        try {
            fb::Database db = database();
            fill(db);
        } catch (const std::exception& e) {
            fail(QString::fromUtf8(e.what()));
        }
        m_fillSeconds = timer.elapsed() / 1000.0;
        mark(QStringLiteral("account set filled"));
        windows.connectionAnswers.push_back(ipSettings(QStringLiteral("127.0.0.1"), server->port()));
        dm = std::make_unique<TDm1>(m_capture, windows, settings, ProgramSession);
        dm->DispatchTimer().stop();
        QString reStr;
        if (!dm->dmConToServer() || !dm->dmDenLuYanZen(QStringLiteral("张三"), Md5HexOfText(QStringLiteral("pw1")), reStr))
            fail(QStringLiteral("login: ") + reStr);
    }

    void finish()
    {
        m_forms.clear();
        m_floorDb.reset();
        TearDown();
    }

    // A form of class T as the menu opens it, shown; the session frees it.
    template <class T>
    T& open()
    {
        auto form = std::make_unique<T>();
        T& ref = *form;
        ref.fIsShowModal = false;
        ref.ChuShiZhi();
        ref.resize(1280, 800);
        ref.show();
        m_forms.push_back(std::move(form));
        return ref;
    }
    void close(QWidget& form)
    {
        std::erase_if(m_forms, [&](const std::unique_ptr<QWidget>& f) { return f.get() == &form; });
    }

    // The milliseconds from `click` until the grid that `grid` names is painted while `shown`
    // holds; `click` runs first, so it may make the form and its grid.
    static double clickToRows(const std::function<void()>& click, const std::function<grid::DataGrid*()>& grid,
                              const std::function<bool()>& shown)
    {
        QElapsedTimer timer;
        timer.start();
        click();
        const PaintProbe probe(grid()->view()->viewport(), shown);
        while (!probe.painted()) {
            if (timer.elapsed() > DeadlineMs)
                fail(QStringLiteral("the rows were never painted"));
            QApplication::processEvents(QEventLoop::AllEvents);
        }
        return timer.nsecsElapsed() / 1e6;
    }

    // The milliseconds it takes to fetch the rows of `keys` by key straight through Firebird's
    // C++ interface, on an attachment of its own: one select of `selectList` from `relation`
    // whose `keyField` is one of them, every row fetched, no value converted.
    double fetchByKeysMs(const QString& selectList, const QString& relation, const QString& keyField,
                         const QStringList& keys)
    {
        QStringList quoted;
        for (const QString& key : keys)
            quoted << QuotedStr(key);
        const QString sql = selectList + QStringLiteral(" from ") + relation + QStringLiteral(" where ") + keyField +
                            QStringLiteral(" in (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
        if (!m_floorDb)
            m_floorDb = std::make_unique<fb::Database>(database());
        QElapsedTimer timer;
        timer.start();
        int fetched = 0;
        {
            fb::Transaction tr = m_floorDb->startTransaction({fb::Isolation::ReadCommitted, true});
            fb::Statement st = tr.prepare(sql);
            fb::ResultSet rs = st.openCursor();
            while (rs.next())
                ++fetched;
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        if (fetched != keys.size())
            fail(QStringLiteral("the floor fetched %1 of %2 rows").arg(fetched).arg(keys.size()));
        return ms;
    }

    // `samples` clicks, each timed to its rows painted and followed by its floor, `floor`'s
    // milliseconds for the rows the click shows. `between` runs untimed before each click.
    void measure(const QString& action, int samples, const std::function<void()>& click,
                 const std::function<grid::DataGrid*()>& grid, const std::function<bool()>& shown,
                 const std::function<double()>& floor, const std::function<void()>& between)
    {
        Figure figure{action};
        std::vector<double> form, floors;
        for (int i = 0; i < samples; ++i) {
            if (between)
                between();
            presenter = {};
            const int before = m_capture.count();
            form.push_back(clickToRows(click, grid, shown));
            if (i == 0)
                mark(action + QStringLiteral(" - first click"));  // before any floor adds its copies
            figure.queries = std::max(figure.queries, m_capture.count() - before);
            if (!boxes().isEmpty())
                fail(action + QStringLiteral(": ") + boxes().join(u'\n'));
            if (m_capture.count() == before)
                fail(action + QStringLiteral(": the click sent no query"));
            floors.push_back(floor());
        }
        figure.formMs = median(form);
        figure.floorMs = median(floors);
        m_figures.push_back(figure);
    }
    void setFloorLegend(const QString& legend) { m_floorLegend = legend; }

    // `samples` clicks, each timed to its rows painted and followed by its floor: the
    // statements of the click's last query sent again through TDm1::dmGetSj2. `between` runs
    // untimed before each click.
    void measure(const QString& action, int samples, const std::function<void()>& click,
                   const std::function<grid::DataGrid*()>& grid, const std::function<bool()>& shown,
                   const std::function<void()>& between = {})
    {
        const auto resend = [&] {
            const QueryCapture::Query query = m_capture.last();
            Variant data;
            QElapsedTimer timer;
            timer.start();
            if (!dm->dmGetSj2(query.sql, data, query.needQx))
                fail(action + QStringLiteral(": the floor's query failed"));
            const double ms = timer.nsecsElapsed() / 1e6;
            m_lastPacketBytes = packetBytes(data);
            return ms;
        };
        measure(action, samples, click, grid, shown, resend, between);
    }

    // The median milliseconds of `runs` fetches of `sql` straight through Firebird's C++ interface
    // on an attachment of their own (bench::rawFetch); `rows` gets the rows fetched.
    double rawFetchMs(const QString& sql, int runs, size_t* rows = nullptr) const
    {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            const RawFetch fetched = rawFetch(databasePath(), sql);
            ms.push_back(timer.nsecsElapsed() / 1e6);
            if (rows)
                *rows = fetched.rows;
        }
        return median(ms);
    }

    // The statements of the last query the client sent.
    QStringList lastStatements() const
    {
        const Variant sql = m_capture.last().sql;
        QStringList statements;
        for (qsizetype i = 0; i < sql.size(); ++i)
            statements << sql.at(i).toString();
        return statements;
    }

    // The database file of the account set.
    QString databasePath() const { return server->app.DataPath + QStringLiteral("zt01/data.mdb"); }
    qint64 databaseBytes() const { return QFileInfo(databasePath()).size(); }
    qint64 lastPacketBytes() const { return m_lastPacketBytes; }

    // The table of figures, each beside its floor; a click over three times its floor or over
    // a second is marked. Then the memory of the run beside the data it holds (`holds`).
    void print(const char* title, const QString& holds)
    {
        std::printf("\n%s\n", title);
        std::printf("account set filled in %.1f s, database file %.1f MB\n\n", m_fillSeconds, databaseBytes() / 1048576.0);
        std::printf("  %-40s %12s %14s %7s %8s\n", "click -> rows painted", "form (ms)", "floor (ms)", "ratio", "queries");
        for (const Figure& f : m_figures) {
            const double ratio = f.floorMs > 0 ? f.formMs / f.floorMs : 0;
            const bool over = ratio > 3 || f.formMs > 1000;
            std::printf("  %-40s %12.1f %14.1f %7.2f %8d%s\n", qPrintable(f.action), f.formMs, f.floorMs, ratio,
                        f.queries, over ? "  OVER" : "");
        }
        std::printf("  (floor: %s; median of the samples)\n\n", qPrintable(m_floorLegend));
        mark(QStringLiteral("end of the run"));
        std::printf("  %-54s %12s %14s %12s\n", "memory", "resident (MB)", "peak (MB)", "malloc (MB)");
        for (const auto& m : m_memory)
            std::printf("  %-54s %12.0f %14.0f %12.0f\n", qPrintable(m.when), m.residentMb, m.peakMb, m.heapMb);
        std::printf("  (malloc: allocated through malloc and not freed; the engine's page cache and sort space\n"
                    "   come from its own pools and count only in the resident figures)\n");
        std::printf("  data held: database file %.1f MB (in-process engine and its cache); %s\n",
                    databaseBytes() / 1048576.0, qPrintable(holds));
    }

private:
    void TestBody() override {}

    struct MemoryMark {
        QString when;
        double residentMb;
        double peakMb;  // of the run so far
        double heapMb;  // allocated and not freed
    };
    void mark(const QString& when) { m_memory.push_back({when, residentMb(), peakResidentMb(), heapInUseMb()}); }

    QueryCapture m_capture;
    std::unique_ptr<fb::Database> m_floorDb;
    QString m_floorLegend = QStringLiteral("the same statements sent straight through TDm1::dmGetSj2");
    std::vector<std::unique_ptr<QWidget>> m_forms;
    std::vector<Figure> m_figures;
    std::vector<MemoryMark> m_memory;
    qint64 m_lastPacketBytes = 0;
    double m_fillSeconds = 0;
};

// ---- filling the account set ----

// `goods` goods G000000... with names of six words and a number, in the leaves of a tree of
// ten categories C0..C9 with ten sub-categories each (C0-0..C9-9), spread evenly.
inline void FillGoods(fb::Database& db, int goods)
{
    QStringList categories;
    for (int top = 0; top < 10; ++top) {
        categories << QStringLiteral("insert into spfl (lbbh, lbmc, flbh, cc) values ('C%1', '大类%1', null, 1)").arg(top);
        for (int sub = 0; sub < 10; ++sub)
            categories << QStringLiteral("insert into spfl (lbbh, lbmc, flbh, cc) values ('C%1-%2', '小类%1-%2', 'C%1', 2)")
                              .arg(top)
                              .arg(sub);
    }
    db.executeScript(categories);
    db.execute(QStringLiteral(
                   "execute block as declare i integer = 0; declare n varchar(10); begin"
                   " while (i < %1) do begin"
                   "  n = lpad(cast(i as varchar(10)), 6, '0');"
                   "  insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm, kcs) values ('G' || :n,"
                   "   decode(mod(:i, 6), 0, '苹果', 1, '香蕉', 2, '电饭煲', 3, '螺丝刀', 4, '笔记本', '水泥') || :n,"
                   "   '规格' || mod(:i, 97), decode(mod(:i, 3), 0, '个', 1, '箱', '千克'), mod(:i, 9973) * 0.0125 + 1,"
                   "   mod(:i, 9973) * 0.015 + 1.5, '备注' || :n, 'C' || mod(:i, 10) || '-' || mod(:i / 10, 10),"
                   "   'JM' || :n, mod(:i, 500));"
                   "  i = i + 1;"
                   " end "
                   "end")
                   .arg(goods));
}

constexpr int Partners = 200;

// Partner name of number n (0-based): "客户007".
inline QString PartnerName(int n)
{
    return QStringLiteral("客户%1").arg(n, 3, 10, QLatin1Char('0'));
}

// 1 000 goods, 200 partners 客户000..客户199, and `documents` approved sales-out documents
// (numbers XSD0000000..., one line each, partners in turn, dated over the days of 2024, handler
// 李四); each kind in one statement and one transaction.
inline void FillSalesDocuments(fb::Database& db, int documents)
{
    FillGoods(db, 1000);
    db.execute(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin"
                              " insert into wldwzl (id, dwmc, iskh) values ('P' || lpad(cast(:i as varchar(3)), 3, '0'),"
                              " '客户' || lpad(cast(:i as varchar(3)), 3, '0'), 1); i = i + 1; end end")
                   .arg(Partners));
    db.execute(QStringLiteral(
                   "execute block as declare i integer = 0; declare lsh varchar(20); declare dj numeric(18,4);"
                   " declare sl numeric(18,4); begin"
                   " while (i < %1) do begin"
                   "  lsh = 'L' || lpad(cast(i as varchar(10)), 7, '0');"
                   "  dj = mod(i, 997) * 0.01 + 1; sl = mod(i, 20) + 1;"
                   "  insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, bz, yx, ysh, shrid, shsj)"
                   "   values (:lsh, 'XSD' || lpad(cast(:i as varchar(10)), 7, '0'), 4,"
                   "   'P' || lpad(cast(mod(:i, %2) as varchar(3)), 3, '0'), 'E2', :dj * :sl,"
                   "   dateadd(mod(:i, 366) day to date '2024-01-01'), timestamp '2024-01-01 08:00:00', 'E1',"
                   "   '第' || :i || '张', 1, 1, 'E1', timestamp '2024-01-02 08:00:00');"
                   "  insert into xsdcb (lsh, xh, spid, dj, sl, je) values (:lsh, 1,"
                   "   'G' || lpad(cast(mod(:i, 1000) as varchar(6)), 6, '0'), :dj, :sl, :dj * :sl);"
                   "  i = i + 1;"
                   " end "
                   "end")
                   .arg(documents)
                   .arg(Partners));
}

// The offscreen Qt application every benchmark runs in.
inline std::unique_ptr<QApplication> OffscreenApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace bench
