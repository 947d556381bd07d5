// The client program from its start to the main window, run as a person runs it: the entry of
// stockclient in this test, offscreen, against the real stockserver program on loopback with a
// fresh account set. Pictures of the dialogs and the main window go to the build folder.

#include "client/core/ClientEntry.h"
#include "client/core/ClientGlobals.h"
#include "client/core/DenLu.h"
#include "client/core/FuWuQiPeiZhi.h"
#include "client/core/ZangTaoXuanZe.h"
#include "client/core/ZuCuangKou.h"
#include "client/core/tests/DialogScript.h"
#include "common/ResetSql.h"
#include "platform/fb/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/rpc/Client.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "server/core/DatabaseBuilder.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString CloseQuestion = QStringLiteral("确认要关闭软件吗？");
const QString ConnectFailed = QStringLiteral("连接到服务器失败！请确认服务器是否开启及客户端配置是否正确！");

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The server has finished its start: it serves and has opened its account-set list.
bool listsAccountSets(quint16 port)
{
    try {
        rpc::Client client;
        client.connect(QStringLiteral("127.0.0.1"), port, QStringLiteral("864253980462"), 5000);
        Variant out;
        return client.call(QStringLiteral("smGetZtLst"), Variant(), out, 5000).toBool();
    } catch (const std::exception&) {
        return false;
    }
}

// The server's account-set list and template, made once per test program.
const QString& serverDatabases()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString data = dir.filePath(QStringLiteral("data/"));
        CreateMissingServerDatabases(data, fb::ConnectParams{}, QStringLiteral("admin"));
        return data;
    }();
    return path;
}

void copyFile(const QString& from, const QString& to)
{
    ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void saveScreenshot(QWidget& widget, const char* name)
{
    QDir dir(QStringLiteral(STOCK_BINARY_DIR));
    dir.mkpath(QStringLiteral("screenshots"));
    const QImage picture = widget.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(dir.filePath(QStringLiteral("screenshots/") + QLatin1String(name))));
}

// The stockserver program in a home of its own with one fresh account set, "演示账套" in zt01,
// whose only operator is "默认员工" without a password.
class ServerProgram {
public:
    ServerProgram() : port(freePort())
    {
        const QString data = m_home.filePath(QStringLiteral("data/"));
        QDir().mkpath(data + QStringLiteral("zt01"));
        QDir().mkpath(m_home.filePath(QStringLiteral("set")));
        copyFile(serverDatabases() + QLatin1String(ListDatabaseFileName), data + QLatin1String(ListDatabaseFileName));
        copyFile(serverDatabases() + QLatin1String(TemplateDatabaseFileName), data + QLatin1String(TemplateDatabaseFileName));
        copyFile(serverDatabases() + QLatin1String(TemplateDatabaseFileName), data + QStringLiteral("zt01/data.mdb"));
        fb::ConnectParams params;
        params.database = data + QStringLiteral("zt01/data.mdb");
        {
            fb::Database set = fb::Database::attach(params);
            for (const QString& sql : ClearAllDataSql())
                set.execute(sql);
            set.close();
        }
        params.database = data + QLatin1String(ListDatabaseFileName);
        {
            fb::Database list = fb::Database::attach(params);
            list.execute(QStringLiteral(
                "insert into ztlb (ztm, ztdir, bz, jlrq) values ('演示账套', 'zt01', '新建的账套', current_timestamp)"));
            list.close();
        }
        QFile ini(m_home.filePath(QStringLiteral("set/Set.Ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[FrmZck_JxcS_201312071006]\nDataPort=%1\n").arg(port).toUtf8());
    }

    ~ServerProgram() { stop(); }

    void start()
    {
        m_process.start(QStringLiteral(STOCK_BINARY_DIR "/bin/stockserver"), {QStringLiteral("--home"), m_home.path()});
        ASSERT_TRUE(m_process.waitForStarted());
        ASSERT_TRUE(stocktest::waitUntil([&] { return listsAccountSets(port); }, 60000));
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        m_process.waitForFinished(60000);
    }

    const quint16 port;

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

class StockClientTest : public ::testing::Test {
protected:
    // Runs the program to its end; its exit code.
    int runClient()
    {
        script.failAfter(120000);
        return RunStockClient({QStringLiteral("stockclient"), QStringLiteral("--home"), clientHome.path()});
    }

    std::function<void(TfrmFuWuQiPeiZhi&)> connectToServer(bool picture = false)
    {
        const QString port = QString::number(server.port);
        return [port, picture](TfrmFuWuQiPeiZhi& d) {
            QTest::mouseClick(d.RBtnIP, Qt::LeftButton);
            person::typeInto(d.EdtIP, QStringLiteral("127.0.0.1"));
            person::typeInto(d.EdtSuJuFuWu, port);
            if (picture)
                saveScreenshot(d, "client_connection_dialog.png");
            person::click(d.btn1);
        };
    }

    static std::function<void(TFrmDenLu&)> logIn(const QString& password, bool picture = false)
    {
        return [password, picture](TFrmDenLu& d) {
            EXPECT_EQ(d.cbb1->itemText(0), QStringLiteral("默认员工"));
            QTest::keyClick(d.cbb1, Qt::Key_Down);  // picks the first name
            person::typeInto(d.edt2, password);
            if (picture)
                saveScreenshot(d, "client_login_dialog.png");
            person::click(d.btn1);
        };
    }

    // When the chain has ended well: what the main window shows, then its close box, answered Yes.
    void closeWhenReady()
    {
        QTimer::singleShot(0, [this] {
            QObject::connect(FrmZuCuangKou, &TFrmZuCuangKou::StartupFinished, FrmZuCuangKou, [this](bool ready) {
                this->ready = ready;
                status = {FrmZuCuangKou->StatusText(0), FrmZuCuangKou->StatusText(1)};
                tabs = FrmZuCuangKou->TabCount() == 1 ? FrmZuCuangKou->TabCaption(0) : QString();
                saveScreenshot(*FrmZuCuangKou, "client_main_window.png");
                boxes.queueAnswer(MessageResult::Yes);
                FrmZuCuangKou->close();
            }, Qt::QueuedConnection);
        });
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& m : boxes.messages())
            texts << m.text;
        return texts;
    }

    void expectScriptDone()
    {
        EXPECT_TRUE(script.finished()) << script.stepsLeft() << " steps left";
        EXPECT_FALSE(script.timedOut());
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(',').toStdString();
    }

    ServerProgram server;
    QTemporaryDir clientHome;
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter useBoxes{boxes};
    DialogScript script;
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
            saveScreenshot(f, "client_account_set_choice.png");
            person::click(f.btn1);
        })
        .then<TFrmDenLu>(logIn(QString(), true));
    closeWhenReady();

    EXPECT_EQ(runClient(), 0);

    expectScriptDone();
    EXPECT_TRUE(ready);
    EXPECT_EQ(status, QStringList({QStringLiteral("当前账套： 演示账套"), QStringLiteral("登录操作员： 默认员工")}));
    EXPECT_EQ(tabs, QStringLiteral("图形菜单"));
    EXPECT_EQ(boxTexts(), QStringList{CloseQuestion});
    EXPECT_TRUE(QFile::exists(clientHome.filePath(QStringLiteral("data/zt01/dymb.mdb"))));
}

TEST_F(StockClientTest, AWrongPasswordAndThenCancelEndTheProgramWithoutTheQuestion)
{
    server.start();
    script.then<TfrmFuWuQiPeiZhi>(connectToServer())
        .then<TFrmZangTaoXuanZe>([](TFrmZangTaoXuanZe& f) { person::click(f.btn1); })
        .then<TFrmDenLu>([](TFrmDenLu& d) {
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
    script.then<TfrmFuWuQiPeiZhi>([](TfrmFuWuQiPeiZhi& d) { person::click(d.btn2); });
    EXPECT_EQ(runClient(), 0);
    expectScriptDone();
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(StockClientTest, AStoppedServerIsReportedAndTheDialogComesBackWithTheSettings)
{
    // The server's port, with nothing listening on it.
    const QString port = QString::number(server.port);
    script.then<TfrmFuWuQiPeiZhi>(connectToServer())
        .then<TfrmFuWuQiPeiZhi>([port](TfrmFuWuQiPeiZhi& d) {
            EXPECT_EQ(d.EdtIP->text(), QStringLiteral("127.0.0.1"));
            EXPECT_EQ(d.EdtSuJuFuWu->text(), port);
            person::click(d.btn2);
        });

    EXPECT_EQ(runClient(), 0);

    expectScriptDone();
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith(ConnectFailed)) << boxTexts()[0].toStdString();
}

TEST_F(StockClientTest, AServerThatStopsAfterLoginIsReportedAndCancelEndsTheProgram)
{
    server.start();
    script.then<TfrmFuWuQiPeiZhi>(connectToServer())
        .then<TFrmZangTaoXuanZe>([](TFrmZangTaoXuanZe& f) { person::click(f.btn1); })
        .then<TFrmDenLu>(logIn(QString()))
        .then<TfrmFuWuQiPeiZhi>([](TfrmFuWuQiPeiZhi& d) { person::click(d.btn1); })  // still down
        .then<TfrmFuWuQiPeiZhi>([](TfrmFuWuQiPeiZhi& d) { person::click(d.btn2); });
    QTimer::singleShot(0, [this] {
        QObject::connect(FrmZuCuangKou, &TFrmZuCuangKou::StartupFinished, FrmZuCuangKou, [this](bool ok) {
            ready = ok;
            server.stop();
        }, Qt::QueuedConnection);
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
