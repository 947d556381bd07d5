// Two data modules against the real server core on loopback: notices travel from one client's
// write to the other client's dispatcher, and a server that goes away sends both clients back
// to the connection dialog.

#include "client/core/CmdReceivers.h"
#include "client/core/Dm1.h"
#include "client/core/tests/ScriptedServer.h"
#include "common/CmdIds.h"
#include "common/Digest.h"
#include "platform/dataset/CborPacket.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "server/core/tests/ServerFixture.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// The real transport, counting the polls of the notice thread.
class CountingConnector : public TServerConnector {
public:
    std::unique_ptr<TServerConnection> Connect(const TServerAddress& address) override
    {
        return std::make_unique<Counted>(m_real.Connect(address), polls);
    }
    std::atomic<int> polls{0};

private:
    class Counted : public TForwardingConnection {
    public:
        Counted(std::unique_ptr<TServerConnection> real, std::atomic<int>& polls)
            : TForwardingConnection(std::move(real)), m_polls(polls)
        {
        }
        Variant Call(const QString& method, const Variant& varIn, Variant& varOut) override
        {
            Variant result = inner().Call(method, varIn, varOut);
            if (method == QLatin1String("smGetCmd"))
                ++m_polls;
            return result;
        }

    private:
        std::atomic<int>& m_polls;
    };
    TRpcServerConnector m_real;
};

// One client program: its session, its windows and its data module.
struct ClientProgram {
    ClientProgram(quint16 port, const QString& logFile)
    {
        session.AppInfo.LogFile = logFile;
        session.ZtInfo.DirName = QStringLiteral("zt01");
        windows.connectionAnswers.push_back(ipSettings(QStringLiteral("127.0.0.1"), port));
        dm = std::make_unique<TDm1>(connector, windows, TDm1Settings{}, session);
    }

    bool login(const char* name, const char* password)
    {
        if (!dm->dmConToServer())
            return false;
        QString reStr;
        const bool ok = dm->dmDenLuYanZen(QString::fromUtf8(name), Md5HexOfText(QString::fromUtf8(password)), reStr);
        EXPECT_EQ(reStr, QString());
        return ok;
    }

    int queued(int id)
    {
        int n = 0;
        for (int i = 0; i < dm->CmdList().CmdCount(); ++i)
            n += TCommandList::CmdInfoFromOle(dm->CmdList().ToOlle(i)).MessageID == id;
        return n;
    }

    TClientSession session;
    CountingConnector connector;
    ScriptedWindows windows;
    std::unique_ptr<TDm1> dm;
};

class RecordingForm : public ICmdReceiver {
public:
    void ExecuteCmd(TCommandInfo Cmd) override { received.push_back(Cmd); }
    bool got(int id) const
    {
        for (const TCommandInfo& c : received)
            if (c.MessageID == id)
                return true;
        return false;
    }
    std::vector<TCommandInfo> received;
};

class ServerLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server = std::make_unique<servertest::RunningServer>();
        first = std::make_unique<ClientProgram>(server->port(), dir.filePath(QStringLiteral("first.txt")));
        second = std::make_unique<ClientProgram>(server->port(), dir.filePath(QStringLiteral("second.txt")));
        ASSERT_TRUE(first->login("张三", "pw1"));
        ASSERT_TRUE(second->login("李四", "pw2"));
    }

    void TearDown() override
    {
        first.reset();
        second.reset();
        server.reset();
    }

    QTemporaryDir dir;
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter usePresenter{presenter};
    std::unique_ptr<servertest::RunningServer> server;
    std::unique_ptr<ClientProgram> first;
    std::unique_ptr<ClientProgram> second;
};

TEST_F(ServerLoopbackTest, AWriteReachesTheOtherClientsFormsAndTheWritersQueueOnce)
{
    first->dm->DispatchTimer().stop();  // every form call below comes from the second's dispatcher
    RecordingForm form;

    const TCommandInfo cmd{CmdId::CategoryAdded, Variant(QString()), Variant(QStringLiteral("spfl")), Variant(), 7};
    QString reStr;
    ASSERT_TRUE(first->dm->dmExcSql(
        Variant::arrayOf({QStringLiteral("insert into spfl (lbbh, lbmc, flbh, cc) values ('20240101000000001', '饮料', null, 1)")}),
        Variant::arrayOf({QStringLiteral("select * from spfl where lbbh = '20240101000000001'")}), reStr, cmd, 82))
        << reStr.toStdString();
    EXPECT_EQ(first->queued(CmdId::CategoryAdded), 1);  // its own write, queued locally

    ASSERT_TRUE(stocktest::waitUntil([&] { return form.got(CmdId::CategoryAdded); }));
    const TCommandInfo& delivered = form.received.back();
    EXPECT_EQ(delivered.CtrlFormHandle, 7u);
    ASSERT_TRUE(delivered.NeiRon.isArray());
    EXPECT_TRUE(delivered.NeiRon.at(0).toString().contains(QStringLiteral("饮料")));
    EXPECT_EQ(second->dm->CmdList().CmdCount(), 0);  // the dispatcher took it off the queue

    // The writer's own session never gets its notice from the server.
    const int pollsNow = first->connector.polls;
    ASSERT_TRUE(stocktest::waitUntil([&] { return first->connector.polls >= pollsNow + 2; }));
    EXPECT_EQ(first->queued(CmdId::CategoryAdded), 1);
    // The second's login was announced to the first.
    EXPECT_EQ(first->queued(CmdId::OperatorLoggedIn), 1);
}

TEST_F(ServerLoopbackTest, AServerThatGoesAwaySendsBothClientsBackToTheConnectionDialog)
{
    first->dm->DispatchTimer().stop();
    second->dm->DispatchTimer().stop();
    // Out of the way: the notice of the second's login to the first.
    ASSERT_TRUE(stocktest::waitUntil([&] { return first->queued(CmdId::OperatorLoggedIn) == 1; }));
    first->dm->CmdList().DelFirstCommand();
    const quint16 oldPort = server->port();

    server.reset();

    for (ClientProgram* client : {first.get(), second.get()}) {
        ASSERT_TRUE(stocktest::waitUntil([&] { return client->queued(CmdId::ConnectionLost) == 1; }));
        EXPECT_FALSE(client->dm->CmdThreadRunning());
    }

    // The first cancels the connection dialog at once; the second tries the old address, which
    // fails, and then cancels.
    second->windows.connectionAnswers.push_back(ipSettings(QStringLiteral("127.0.0.1"), oldPort));
    for (ClientProgram* client : {first.get(), second.get()}) {
        const int dialogsBefore = client->windows.connectionDialogs;
        client->dm->tmr1Timer();
        EXPECT_GT(client->windows.connectionDialogs, dialogsBefore);
        EXPECT_EQ(client->windows.loginDialogs, 0);
        EXPECT_EQ(client->windows.closeRequests, 1);
        EXPECT_FALSE(client->session.NeedCloseConfirm);
        EXPECT_FALSE(client->dm->DispatchTimer().isActive());
    }
    EXPECT_EQ(second->windows.connectionDialogs, 3);  // start, the failed retry, the cancel
    QStringList shown;
    for (const RecordedMessage& m : presenter.messages())
        shown << m.text.left(11);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("到服务器的连接被断开！"), QStringLiteral("到服务器的连接被断开！"),
                                  QStringLiteral("连接到服务器失败！请确")}));
}

// The calls of the start-up chain and of the forms, as the real server answers them.
TEST_F(ServerLoopbackTest, TheWrappersUnderstandTheServersAnswers)
{
    TDm1& dm = *second->dm;  // 李四: goods rights only
    dm.DispatchTimer().stop();

    QString xml;
    ASSERT_TRUE(dm.dmGetZtList(xml));
    EXPECT_TRUE(xml.contains(QStringLiteral("一号账套")));
    EXPECT_TRUE(dm.dmDbCheck());
    ASSERT_TRUE(dm.dmGetUserNameList(xml));
    EXPECT_TRUE(xml.contains(QStringLiteral("张三")));
    EXPECT_FALSE(xml.contains(QStringLiteral("王五")));  // not an operator
    EXPECT_EQ(second->session.CurrentUser.ID, QStringLiteral("E2"));  // as the server holds it

    const Variant sql = Variant::arrayOf({QStringLiteral("select lbmc from spfl"), QStringLiteral("select * from xtsz")});
    Variant data;
    ASSERT_TRUE(dm.dmGetSj2(sql, data, 2));
    ASSERT_EQ(data.size(), 2);
    ds::DataSet set;
    QString error;
    EXPECT_TRUE(ds::loadXmlPacket(set, data.at(1).toString(), &error)) << error.toStdString();
    ASSERT_TRUE(dm.dmGetSj1(sql, data, 2));
    EXPECT_TRUE(ds::loadCborPacket(set, data.at(0).toBytes(), &error)) << error.toStdString();

    EXPECT_FALSE(dm.dmGetNewBianHao(QStringLiteral("xsdzbst")).isEmpty());

    // Refused: the server names the right that is missing.
    EXPECT_FALSE(dm.dmGetSj2(sql, data, 100));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_TRUE(presenter.messages()[0].text.startsWith(QStringLiteral("数据查询失败！")));
    EXPECT_TRUE(presenter.messages()[0].text.contains(QStringLiteral("应收单据结算对账")));

    // Deleting a document that is not there succeeds and still announces the deletion.
    QString reStr;
    const TCommandInfo deleted{CmdId::RecordDeleted, Variant(QStringLiteral("xsdzbst")), Variant(QStringLiteral("L1")),
                               Variant(), 3};
    ASSERT_TRUE(first->dm->dmDjSc(18, reStr, deleted, QStringLiteral("xsdzb"), QStringLiteral("L1"))) << reStr.toStdString();
    EXPECT_EQ(first->queued(CmdId::RecordDeleted), 1);
    ASSERT_TRUE(stocktest::waitUntil([&] { return second->queued(CmdId::RecordDeleted) == 1; }));
}

}  // namespace
