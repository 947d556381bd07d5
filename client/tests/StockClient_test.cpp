// The client program from its start to the main window, run as a person runs it: the entry of
// stockclient in this test, offscreen, against the real stockserver program on loopback with a
// fresh account set. Pictures of the dialogs and the main window go to the build folder.

#include "client/tests/ClientProgramFixture.h"
#include "common/IniHelpers.h"
#include "tests/support/StubHttpServer.h"

#include <gtest/gtest.h>

namespace {

using namespace clientprogram;

// A test queues its dialog steps, and where it gets that far the handler for the main window,
// before it calls runClient. The checks after that call read what the handlers left in the
// members, which hold copies taken while the main window was still open.
class StockClientTest : public ClientProgramFixture {
protected:
    // When the chain has ended well: what the main window shows, then its close box, answered Yes.
    void closeWhenReady()
    {
        whenStarted([this](bool ready) {
            // The parameter hides the member of the same name, so the member needs this-> to be
            // set.
            this->ready = ready;
            status = {FrmZuCuangKou->StatusText(0), FrmZuCuangKou->StatusText(1)};
            // The caption is read only when there is exactly one tab. Any other count leaves tabs
            // empty, so the comparison with the expected caption fails too.
            tabs = FrmZuCuangKou->TabCount() == 1 ? FrmZuCuangKou->TabCaption(0) : QString();
            saveScreenshot(*FrmZuCuangKou, QStringLiteral("client_main_window.png"));
            // Closing comes last, because the reads and the picture above need the window open.
            closeMainWindow();
        });
    }

    // Stays false when the handler never runs, so EXPECT_TRUE(ready) also catches a run that ended
    // before the main window.
    bool ready = false;
    QStringList status;
    QString tabs;
};

TEST_F(StockClientTest, FromTheConnectionDialogToTheMainWindow)
{
    server.start();
    script.then<TfrmFuWuQiPeiZhi>(connectToServer(true))
        .then<TFrmZangTaoXuanZe>([](TFrmZangTaoXuanZe& f) {
            EXPECT_EQ(f.Cds1.recordCount(), 1);
            saveScreenshot(f, QStringLiteral("client_account_set_choice.png"));
            person::click(f.btn1);
        })
        .then<TFrmDenLu>(logIn(QString(), true));
    closeWhenReady();

    // The steps queued above run inside this call, so the results can be checked only after it.
    EXPECT_EQ(runClient(), 0);

    expectScriptDone();
    EXPECT_TRUE(ready);
    EXPECT_EQ(status, QStringList({QStringLiteral("当前账套： 演示账套"), QStringLiteral("登录操作员： 默认员工")}));
    EXPECT_EQ(tabs, QStringLiteral("图形菜单"));
    // The close question is expected alone, so an error box shown on the way fails the test as
    // well.
    EXPECT_EQ(boxTexts(), QStringList{CloseQuestion});
    EXPECT_TRUE(QFile::exists(clientHome.filePath(QStringLiteral("data/zt01/dymb.mdb"))));
}

TEST_F(StockClientTest, ANumberAccountFindsTheServerThroughTheNameService)
{
    server.start();
    StubHttpServer nameService;
    nameService.setPage(QStringLiteral("/qvyumin/QuIp.asp"), "JieGuo:3IP:127.0.0.1");
    QDir(clientHome.path()).mkpath(QStringLiteral("set"));
    // The settings are written before runClient, because the dialog is expected to open with the
    // number account already chosen and filled in.
    const QString ini = clientHome.filePath(QStringLiteral("set/Set.Ini"));
    const QString section = QStringLiteral("FuWuSeZhi");
    IniWriteString(QStringLiteral("NameServiceUrl"), section, nameService.baseUrl(), ini);
    IniWriteString(QStringLiteral("LianJieLeiXin"), section, QStringLiteral("2"), ini);
    IniWriteString(QStringLiteral("NumAccountNum"), section, QStringLiteral("1001"), ini);
    IniWriteString(QStringLiteral("NumAccountPass"), section, QStringLiteral("pw"), ini);
    // The name service's reply carries an address but no port, so the port of the test server has
    // to come from the settings.
    IniWriteString(QStringLiteral("SuJuFuWuDuanKou"), section, QString::number(server.port), ini);

    script.then<TfrmFuWuQiPeiZhi>([](TfrmFuWuQiPeiZhi& d) {
            EXPECT_TRUE(d.RBtnSuZiZangHao->isChecked());
            EXPECT_EQ(d.EdtSuZiZangHao->text(), QStringLiteral("1001"));
            saveScreenshot(d, QStringLiteral("client_connection_dialog_number_account.png"));
            person::click(d.btn1);
        })
        .then<TFrmZangTaoXuanZe>([](TFrmZangTaoXuanZe& f) { person::click(f.btn1); })
        .then<TFrmDenLu>(logIn(QString()));
    closeWhenReady();

    EXPECT_EQ(runClient(), 0);

    expectScriptDone();
    EXPECT_TRUE(ready);
    EXPECT_EQ(boxTexts(), QStringList{CloseQuestion});
    // One request exactly: the address was really asked for, and asked for once.
    EXPECT_EQ(nameService.requests().size(), 1);
}

TEST_F(StockClientTest, AWrongPasswordAndThenCancelEndTheProgramWithoutTheQuestion)
{
    server.start();
    script.then<TfrmFuWuQiPeiZhi>(connectToServer())
        .then<TFrmZangTaoXuanZe>([](TFrmZangTaoXuanZe& f) { person::click(f.btn1); })
        .then<TFrmDenLu>([](TFrmDenLu& d) {
            // logIn returns a handler, called here on the spot, so that a single step can try the
            // password, see that the dialog is still open and then cancel it.
            logIn(QStringLiteral("secret"))(d);
            EXPECT_TRUE(d.isVisible());
            person::click(d.btn2);
        });

    EXPECT_EQ(runClient(), 0);

    expectScriptDone();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("用户密码错误！")});
}

TEST_F(StockClientTest, ACancelledConnectionDialogEndsTheProgramAtOnce)
{
    // No server is started, since the dialog is cancelled before a connection is tried.
    script.then<TfrmFuWuQiPeiZhi>([](TfrmFuWuQiPeiZhi& d) { person::click(d.btn2); });
    EXPECT_EQ(runClient(), 0);
    expectScriptDone();
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(StockClientTest, AStoppedServerIsReportedAndTheDialogComesBackWithTheSettings)
{
    // The server's port, with nothing listening on it.
    const QString port = QString::number(server.port);
    // The same dialog type is queued twice: the first step tries to connect, and the second meets
    // the dialog that returns after the failure.
    script.then<TfrmFuWuQiPeiZhi>(connectToServer())
        .then<TfrmFuWuQiPeiZhi>([port](TfrmFuWuQiPeiZhi& d) {
            EXPECT_EQ(d.EdtIP->text(), QStringLiteral("127.0.0.1"));
            EXPECT_EQ(d.EdtSuJuFuWu->text(), port);
            person::click(d.btn2);
        });

    EXPECT_EQ(runClient(), 0);

    expectScriptDone();
    // ASSERT ends the test here on a wrong count, so the index below never reaches into an empty
    // list.
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith(ConnectFailed)) << boxTexts()[0].toStdString();
}

TEST_F(StockClientTest, AServerThatStopsAfterLoginIsReportedAndCancelEndsTheProgram)
{
    server.start();
    scriptStartAndLogin();
    // These steps follow the login steps. The first tries to connect again and brings the second
    // error box; the other cancels, which ends the program without closeWhenReady.
    script.then<TfrmFuWuQiPeiZhi>([](TfrmFuWuQiPeiZhi& d) { person::click(d.btn1); })  // still down
        .then<TfrmFuWuQiPeiZhi>([](TfrmFuWuQiPeiZhi& d) { person::click(d.btn2); });
    whenStarted([this](bool ok) {
        ready = ok;
        // Stopped only once the main window is up, so the loss hits a client that is already
        // logged in.
        server.stop();
    });

    EXPECT_EQ(runClient(), 0);

    expectScriptDone();
    EXPECT_TRUE(ready);
    const QStringList texts = boxTexts();
    ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("到服务器的连接被断开！"));
    EXPECT_TRUE(texts[1].startsWith(ConnectFailed));
}

} // namespace
