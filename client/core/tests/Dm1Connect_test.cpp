// The data module's connection life: the connect loop with its dialog, reconnecting, logout,
// the local template database and the installation settings.

#include "client/core/ClientSettings.h"
#include "client/core/HostResolve.h"
#include "client/core/tests/Dm1Fixture.h"
#include "common/Aes.h"
#include "common/IniHelpers.h"
#include "platform/fb/Database.h"
#include "tests/support/StubHttpServer.h"

#include <QTcpServer>

namespace {

class Dm1ConnectTest : public Dm1Fixture {};

TEST_F(Dm1ConnectTest, CancellingTheDialogEndsTheLoopAtOnce)
{
    windows.connectionAnswers.push_back(std::nullopt);
    EXPECT_FALSE(dm->dmConToServer());
    EXPECT_EQ(windows.connectionDialogs, 1);
    EXPECT_EQ(server.connectCount(), 0);
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(Dm1ConnectTest, AFailedConnectTellsWhyAndShowsTheDialogAgain)
{
    server.refuseNextConnects = 1;
    windows.connectionAnswers.push_back(ipSettings());
    windows.connectionAnswers.push_back(ipSettings());
    EXPECT_TRUE(dm->dmConToServer());
    EXPECT_EQ(windows.connectionDialogs, 2);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral(
                           "友情提示：|连接到服务器失败！请确认服务器是否开启及客户端配置是否正确！无法连接服务器")});
    EXPECT_TRUE(dm->IsConnected());
}

TEST_F(Dm1ConnectTest, TheAddressComesFromTheDialogAndThePasswordFromTheSettings)
{
    TDm1Settings settings;
    settings.ConnectionPassword = QStringLiteral("111122223333");
    dm = std::make_unique<TDm1>(server, windows, settings);
    const struct {
        TLianJieInfo info;
        QString host;
    } cases[] = {
        {ipSettings(QStringLiteral("10.1.2.3"), 2000), QStringLiteral("10.1.2.3")},
        {TLianJieInfo{ConDomainname, QStringLiteral("localhost"), 0, {}, 2001}, QStringLiteral("127.0.0.1")},
    };
    for (const auto& c : cases) {
        windows.connectionAnswers.push_back(c.info);
        ASSERT_TRUE(dm->dmConToServer());
        EXPECT_EQ(server.lastAddress().HostName, c.host);
        EXPECT_EQ(server.lastAddress().Port, c.info.SuJuFuWuDuanKou);
        EXPECT_EQ(server.lastAddress().Password, QStringLiteral("111122223333"));
    }
    EXPECT_EQ(ResolveHostToIPv4(QString()), QString());
}

// A number account's server comes from the name service; only its "JieGuo:3" leads to a connect.
TEST_F(Dm1ConnectTest, ANumberAccountFindsItsServerThroughTheNameService)
{
    const QString page = QStringLiteral("/qvyumin/QuIp.asp");
    const QString noInternet = QStringLiteral("软件出错：|请检查是否已连接到互联网！错误号为：201108221053");
    const struct {
        const char* name;
        const char* answer;  // nullptr: the service has no such page, so the request fails
        bool configured;
        QString box;
        qint64 logCode;
    } cases[] = {
        {"found", "JieGuo:3IP:10.9.8.7\r\n", true, {}, 0},
        {"no such account", "JieGuo:0", true, QStringLiteral("友情提示：|账号不存在！"), 0},
        {"expired", "JieGuo:2", true, QStringLiteral("友情提示：|服务已到期！"), 0},
        {"wrong password", "JieGuo:1", true, QStringLiteral("友情提示：|服务器故障！"), 201108221102},
        {"no marker", "<html>忙</html>", true, QStringLiteral("友情提示：|服务器故障！"), 201108221102},
        {"request failed", nullptr, true, noInternet, 201108221053},
        {"no name service set", "JieGuo:3IP:10.9.8.7", false, noInternet, 201108221053},
    };
    StubHttpServer web;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter = RecordingMessagePresenter();
        QFile::remove(AppInfo.LogFile);
        const int connectsBefore = server.connectCount();
        const int dialogsBefore = windows.connectionDialogs;
        if (c.answer)
            web.setPage(page, c.answer);
        else
            web.removePage(page);
        TDm1Settings settings;
        if (c.configured)
            settings.NameServiceUrl = web.baseUrl();
        dm = std::make_unique<TDm1>(server, windows, settings);
        dm->DispatchTimer().stop();
        windows.connectionAnswers = {TLianJieInfo{ConNumAccount, QStringLiteral("ignored"), 1001, QStringLiteral("pw"), 2002},
                                     std::nullopt};

        const bool connected = dm->dmConToServer();

        EXPECT_EQ(boxes(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        if (c.box.isEmpty()) {
            ASSERT_TRUE(connected);
            EXPECT_EQ(server.lastAddress().HostName, QStringLiteral("10.9.8.7"));
            EXPECT_EQ(server.lastAddress().Port, 2002);
            EXPECT_EQ(windows.connectionDialogs, dialogsBefore + 1);
        } else {
            EXPECT_FALSE(connected);  // the dialog came again and was cancelled
            EXPECT_EQ(server.connectCount(), connectsBefore);
            EXPECT_EQ(windows.connectionDialogs, dialogsBefore + 2);
        }
        if (c.configured) {
            const QString request = web.requests().last();
            ASSERT_TRUE(request.startsWith(page + QStringLiteral("?url=")));
            EXPECT_EQ(TAes().DecryptString(request.mid(page.size() + 5), QStringLiteral("QmRbtLvN"), 128),
                      QStringLiteral("userid=1001&userpass=pw"));
        }
        const QString log = logText();
        if (c.logCode != 0) {
            EXPECT_TRUE(log.contains(QStringLiteral("错误号：") + QString::number(c.logCode))) << log.toStdString();
        } else {
            EXPECT_TRUE(log.isEmpty()) << log.toStdString();
        }
        if (c.logCode == 201108221102) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.answer)));
        }
        EXPECT_FALSE(log.contains(QStringLiteral("pw")));
    }
}

TEST_F(Dm1ConnectTest, ASilentNameServiceFailsTheLookupAfterItsTimeOut)
{
    QTcpServer silent;  // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    TDm1Settings settings;
    settings.NameServiceUrl = QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort());

    EXPECT_EQ(LookUpServerHost(1001, QStringLiteral("pw"), settings, AppInfo.LogFile, 200), std::nullopt);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("软件出错：|请检查是否已连接到互联网！错误号为：201108221053")});
    EXPECT_TRUE(logText().contains(QStringLiteral("错误号：201108221053")));
}

TEST_F(Dm1ConnectTest, AReconnectDropsThreadAndPoolWithoutReportingALoss)
{
    connectAndLogin();
    ASSERT_TRUE(stocktest::waitUntil([&] { return !server.callsOf(QStringLiteral("smGetCmd")).empty(); }));
    const int opened = server.connectCount();  // main, pooled and the thread's connection

    windows.connectionAnswers.push_back(ipSettings());
    ASSERT_TRUE(dm->dmConToServer());

    EXPECT_FALSE(dm->CmdThreadRunning());
    EXPECT_EQ(dm->CmdList().CmdCount(), 0);  // stopping the old thread is no lost connection
    EXPECT_EQ(dm->ClientID(), QString::fromLatin1(SessionId));  // kept until the next login
    server.on(QStringLiteral("smDbCheck"), answerWith(true, Variant(QString())));
    EXPECT_TRUE(dm->dmDbCheck());
    EXPECT_EQ(server.connectCount(), opened + 2);  // a new main and a new pooled connection
}

TEST_F(Dm1ConnectTest, LogoutEndsTheSessionAndDisconnectsWhateverTheServerSays)
{
    const struct {
        const char* name;
        ScriptedServer::Answer answer;
        QStringList boxes;
        qint64 logCode;
    } cases[] = {
        {"ended", answerWith(true, Variant()), {}, 0},
        {"refused", answerWith(false, Variant()), {QStringLiteral("软件出错：|出现意外错误！错误号为：201105060826")}, 201105060826},
        {"transport failure", failTransport(), {}, 201105060831},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter = RecordingMessagePresenter();
        QFile::remove(AppInfo.LogFile);
        server.on(QStringLiteral("smExit"), c.answer);
        connectAndLogin();

        dm->CloseDm();

        EXPECT_EQ(boxes(), c.boxes);
        if (c.logCode != 0) {
            EXPECT_TRUE(logText().contains(QStringLiteral("错误号：") + QString::number(c.logCode)));
        }
        EXPECT_FALSE(dm->IsConnected());
        EXPECT_FALSE(dm->CmdThreadRunning());
        EXPECT_EQ(server.callsOf(QStringLiteral("smExit")).back().varIn, Variant::arrayOf({QString::fromLatin1(SessionId)}));
    }
}

TEST_F(Dm1ConnectTest, TheLocalTemplateDatabaseOpensFromTheAccountSetFolder)
{
    EXPECT_FALSE(dm->ConToDyMbDb());  // no "dymb.mdb" yet
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages()[0].caption, QStringLiteral("软件出错："));
    EXPECT_TRUE(presenter.messages()[0].text.startsWith(
        QStringLiteral("读取系统设置库失败!请注意, 同一时刻只能运行本程序的一个实例, 不可运行多个！")));
    EXPECT_TRUE(presenter.messages()[0].text.endsWith(QStringLiteral("错误号为：201104140944")));

    fb::ConnectParams params;
    params.database = ZtInfo.Path + QStringLiteral("dymb.mdb");
    fb::Database::create(params).close();
    EXPECT_TRUE(dm->ConToDyMbDb());
    EXPECT_TRUE(dm->SqlConXiangGuanSeZhi.isConnected());
    EXPECT_TRUE(dm->ConToDyMbDb());  // a second open replaces the first
}

TEST(ClientSettingsTest, PasswordsAreSettingsWithTheirDefaults)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Set.Ini"));
    const TDm1Settings defaults = ReadDm1Settings(ini);
    EXPECT_EQ(defaults.ConnectionPassword, QStringLiteral("864253980462"));
    EXPECT_EQ(defaults.DbAdminPassword, QStringLiteral("wrenfolio"));
    EXPECT_EQ(defaults.NameServiceUrl, QString());
    EXPECT_EQ(defaults.NameServiceKey, QStringLiteral("QmRbtLvN"));

    IniWriteString(QStringLiteral("LianJieMiMa"), QStringLiteral("FuWuSeZhi"), QStringLiteral("000011112222"), ini);
    IniWriteString(QStringLiteral("SuJuKuMiMa"), QStringLiteral("FuWuSeZhi"), QStringLiteral("other"), ini);
    IniWriteString(QStringLiteral("NameServiceUrl"), QStringLiteral("FuWuSeZhi"), QStringLiteral("http://ns.example/"), ini);
    IniWriteString(QStringLiteral("NameServiceKey"), QStringLiteral("FuWuSeZhi"), QStringLiteral("AbCdEfGh"), ini);
    const TDm1Settings stored = ReadDm1Settings(ini);
    EXPECT_EQ(stored.ConnectionPassword, QStringLiteral("000011112222"));
    EXPECT_EQ(stored.DbAdminPassword, QStringLiteral("other"));
    EXPECT_EQ(stored.NameServiceUrl, QStringLiteral("http://ns.example/"));
    EXPECT_EQ(stored.NameServiceKey, QStringLiteral("AbCdEfGh"));
}

}  // namespace
