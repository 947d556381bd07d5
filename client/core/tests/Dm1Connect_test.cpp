// The data module's connection life: the connect loop with its dialog, reconnecting, logout,
// the local template database and the installation settings.

#include "client/core/ClientSettings.h"
#include "client/core/HostResolve.h"
#include "client/core/tests/Dm1Fixture.h"
#include "common/IniHelpers.h"
#include "platform/fb/Database.h"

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

    IniWriteString(QStringLiteral("LianJieMiMa"), QStringLiteral("FuWuSeZhi"), QStringLiteral("000011112222"), ini);
    IniWriteString(QStringLiteral("SuJuKuMiMa"), QStringLiteral("FuWuSeZhi"), QStringLiteral("other"), ini);
    const TDm1Settings stored = ReadDm1Settings(ini);
    EXPECT_EQ(stored.ConnectionPassword, QStringLiteral("000011112222"));
    EXPECT_EQ(stored.DbAdminPassword, QStringLiteral("other"));
}

}  // namespace
