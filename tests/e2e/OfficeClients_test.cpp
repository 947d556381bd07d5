// Several clients of one office on one real stockserver: the client's entry runs in this test
// process, offscreen, and another operator's workstation runs as a second process
// (e2e_other_client) on the same account set. The server is restarted, killed or stopped under
// them as it happens in a shop: the lists never take another client's notice for their own,
// never show a document twice, a login works after the server came back, one outage asks one
// question, and a hung server never freezes the window.

#include "client/basedata/BaseDataForms.h"
#include "client/core/CallPump.h"
#include "client/core/CmdReceivers.h"
#include "client/core/Dm1.h"
#include "client/core/FormOpener.h"
#include "client/documents/DanJuGuanLiBase.h"
#include "client/documents/DanJuKinds.h"
#include "client/documents/DocumentForms.h"
#include "client/tests/ClientProgramFixture.h"
#include "common/CmdIds.h"
#include "platform/dataset/ValueText.h"
#include "platform/grid/DataGrid.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace clientprogram;

constexpr int Wait = 60000;  // ms for anything that crosses the server, on a loaded machine

const QString NetworkErrorBox = QStringLiteral("网络错误！");
const QString ConnectionLostBox = QStringLiteral("到服务器的连接被断开！");

// Counts the notices the dispatcher hands to the open forms, by id.
class NoticeWatcher : public ICmdReceiver {
public:
    void ExecuteCmd(TCommandInfo Cmd) override { ++m_seen[Cmd.MessageID]; }
    int seen(int id) const { return m_seen.count(id) ? m_seen.at(id) : 0; }

private:
    std::map<int, int> m_seen;
};

class OfficeClientsTest : public ClientProgramFixture {
protected:
    OfficeClientsTest()
    {
        RegisterBaseDataForms(forms);
        RegisterDocumentForms(forms);
    }

    // The other workstation: runs one command to its end; its printed lines.
    QStringList otherClient(const QStringList& command)
    {
        QProcess other;
        other.start(QStringLiteral(OTHER_CLIENT), QStringList{QString::number(server.port)} + command);
        EXPECT_TRUE(other.waitForFinished(Wait)) << command.join(u' ').toStdString();
        EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
        return QString::fromUtf8(other.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    static TFrmDanJuGuanLiBase* openSalesList()
    {
        const TDanJuKindInfo& kind = DanJuKindInfo(TDanJuKind::XiaoSouDan);
        auto* list = dynamic_cast<TFrmDanJuGuanLiBase*>(ShowMdiForm(QString::fromLatin1(kind.ListClass)));
        EXPECT_NE(list, nullptr);
        if (list) {
            EXPECT_TRUE(stocktest::waitUntil([&] { return list->ClientDataSetZb.fieldCount() > 0; }, Wait));
        }
        return list;
    }

    static QStringList serials(TFrmDanJuGuanLiBase& list)
    {
        QStringList values;
        ds::DataSet& set = list.ClientDataSetZb;
        const int index = set.fieldIndex(QStringLiteral("lsh"));
        for (int row = 0; index >= 0 && row < set.recordCount(); ++row)
            values << set.displayTextAt(row, index);
        return values;
    }

    static QString currentSerial(TFrmDanJuGuanLiBase& list)
    {
        ds::DataSet& set = list.ClientDataSetZb;
        return set.isEmpty() ? QString() : ds::plainText(set.value(QStringLiteral("LSH")));
    }

    // Notices ticked through the dispatcher from now on.
    int dispatcherTicks() const { return m_ticks; }
    void countDispatcherTicks()
    {
        QObject::connect(&Dm1->DispatchTimer(), &QTimer::timeout, [this] { ++m_ticks; });
    }

private:
    TFormRegistry forms;
    ScopedFormRegistry useForms{forms};
    int m_ticks = 0;
};

// Another clerk's approval and a burst of another clerk's documents, seen in this client's open
// sales-out list: its cursor never moves, every document shows once, and the count is the truth.
TEST_F(OfficeClientsTest, AnotherClientsNoticesNeverMoveTheCursorOrDoubleARow)
{
    server.start();
    // Counted from here, the windows of this process: the list's place among them is the one
    // the other workstation's sender takes in its own process.
    const uint32_t firstHandle = NewWindowHandle();
    otherClient({QStringLiteral("prepare")});
    const QStringList earlier = otherClient({QStringLiteral("save"), QStringLiteral("2")});
    ASSERT_EQ(earlier.size(), 2);

    // 默认员工 logs in here; the other workstation's 李四 is now first in the name list.
    script.then<TfrmFuWuQiPeiZhi>(connectToServer())
        .then<TFrmZangTaoXuanZe>([](TFrmZangTaoXuanZe& f) { person::click(f.btn1); })
        .then<TFrmDenLu>([](TFrmDenLu& d) {
            d.cbb1->setCurrentIndex(d.cbb1->findText(QStringLiteral("默认员工")));
            person::click(d.btn1);
        });
    QStringList burst;
    whenStarted([&](bool ready) {
        ASSERT_TRUE(ready);
        TFrmDanJuGuanLiBase* list = openSalesList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(serials(*list).size(), 2);
        ASSERT_TRUE(list->ClientDataSetZb.locate(QStringLiteral("LSH"), FieldValue(earlier[0])));
        list->DbGrdEhZb->showCurrentRecord();

        // The approval comes from the window that stands where this list stands among the
        // windows of its own process.
        NoticeWatcher notices;
        const uint32_t ordinal = list->Handle() - firstHandle + 1;
        otherClient({QStringLiteral("approve"), earlier[1], QString::number(ordinal)});
        EXPECT_TRUE(stocktest::waitUntil([&] { return notices.seen(CmdId::RecordChanged) == 1; }, Wait));
        EXPECT_EQ(currentSerial(*list), earlier[0]);

        // Twenty documents as fast as the other workstation saves them.
        burst = otherClient({QStringLiteral("save"), QStringLiteral("20")});
        ASSERT_EQ(burst.size(), 20);
        EXPECT_TRUE(stocktest::waitUntil([&] { return notices.seen(CmdId::RecordAdded) == 20; }, Wait));
        const QStringList shown = serials(*list);
        EXPECT_EQ(shown.size(), 22);
        EXPECT_EQ(std::set<QString>(shown.begin(), shown.end()).size(), 22u);
        for (const QString& lsh : burst + earlier)
            EXPECT_EQ(shown.count(lsh), 1) << lsh.toStdString();
        EXPECT_EQ(list->REdt1->toPlainText(), QStringLiteral("共22条. 50条/页.共1页第1页.当前页：22条"));
        EXPECT_EQ(currentSerial(*list), earlier[0]);
        closeMainWindow();
    });
    EXPECT_EQ(runClient(), 0);
    expectScriptDone();
}

// The server restarted while the login dialog waits: the login goes through on the first try.
TEST_F(OfficeClientsTest, ALoginWorksAfterTheServerCameBack)
{
    server.start();
    script.then<TfrmFuWuQiPeiZhi>(connectToServer())
        .then<TFrmZangTaoXuanZe>([](TFrmZangTaoXuanZe& f) { person::click(f.btn1); })
        .then<TFrmDenLu>([this](TFrmDenLu& d) {
            server.stop();
            server.start();
            logIn(QString())(d);
        });
    bool started = false;
    whenStarted([&](bool ready) {
        started = ready;
        closeMainWindow();
    });
    EXPECT_EQ(runClient(), 0);
    expectScriptDone();
    EXPECT_TRUE(started);
    EXPECT_FALSE(boxTexts().join(u'|').contains(NetworkErrorBox)) << boxTexts().join(u'|').toStdString();
}

// The server dies while a list refresh waits for it: the failed call and the notice thread both
// report the loss, and the user answers one question and reconnects once.
TEST_F(OfficeClientsTest, AServerLostDuringARefreshAsksOnce)
{
    server.start();
    scriptStartAndLogin();
    script.then<TfrmFuWuQiPeiZhi>([this](TfrmFuWuQiPeiZhi& d) {
              server.start();  // the server is back before the user confirms
              connectToServer()(d);
          })
        .then<TFrmDenLu>(logIn(QString()));
    whenStarted([&](bool ready) {
        ASSERT_TRUE(ready);
        countDispatcherTicks();
        TFrmDanJuGuanLiBase* list = openSalesList();
        ASSERT_NE(list, nullptr);
        // The refresh waits on a server that stopped answering; then the server dies.
        server.pause();
        QTimer::singleShot(300, [this] { server.kill(); });
        person::click(list->btn17);
        EXPECT_TRUE(boxTexts().contains(NetworkErrorBox + QStringLiteral("错误号为：201104061732")))
            << boxTexts().join(u'|').toStdString();

        // One question, one reconnect; then the queue stays empty over further ticks.
        EXPECT_TRUE(stocktest::waitUntil([&] { return script.finished(); }, Wait));
        EXPECT_TRUE(stocktest::waitUntil([&] { return Dm1->CmdList().CmdCount() == 0; }, Wait));
        const int ticks = dispatcherTicks();
        EXPECT_TRUE(stocktest::waitUntil([&] { return dispatcherTicks() >= ticks + 3; }, Wait));
        EXPECT_EQ(boxTexts().count(ConnectionLostBox), 1) << boxTexts().join(u'|').toStdString();
        closeMainWindow();
    });
    EXPECT_EQ(runClient(), 0);
    expectScriptDone();
}

// A server stopped in its tracks (SIGSTOP): while a call waits, the window paints, its timers
// run and the busy panel says what it waits for; closing the program takes no longer than the
// logout's short wait.
TEST_F(OfficeClientsTest, AHungServerNeverFreezesTheWindow)
{
    server.start();
    scriptStartAndLogin();
    qint64 closeTookMs = -1;
    QElapsedTimer closing;
    whenStarted([&](bool ready) {
        ASSERT_TRUE(ready);
        TFrmDanJuGuanLiBase* list = openSalesList();
        ASSERT_NE(list, nullptr);

        // A refresh against the stopped server; a timer of the window keeps ticking under it.
        server.pause();
        int ticks = 0;
        bool busyShown = false;
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout, [&] {
            ++ticks;
            busyShown = busyShown
                        || (FrmZuCuangKou->pnl1->isVisible() && FrmZuCuangKou->pnl1->text().contains(QStringLiteral("服务器")));
            if (ticks == 30) {  // about 1.5 s into the wait: the server goes on
                EXPECT_TRUE(CallPump::CallsRunning());
                server.resume();
            }
        });
        beat.start(50);
        person::click(list->btn17);
        beat.stop();
        EXPECT_GE(ticks, 30);
        EXPECT_TRUE(busyShown);
        EXPECT_FALSE(FrmZuCuangKou->pnl1->isVisible());
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();

        // Closing while the server hangs again.
        server.pause();
        closing.start();
        closeMainWindow();
    });
    const int code = runClient();
    closeTookMs = closing.elapsed();
    server.resume();
    EXPECT_EQ(code, 0);
    expectScriptDone();
    EXPECT_LT(closeTookMs, 3000);
}

}  // namespace
