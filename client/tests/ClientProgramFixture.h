#pragma once
// The two programs as a person runs them: the real stockserver program in a home of its own on a
// free loopback port with one fresh account set, and the client's entry run in the test process,
// offscreen, its dialogs played by a DialogScript and its message boxes recorded. Used by the
// client program's tests and by the end-to-end walks through the menus.

#include "client/core/ClientEntry.h"
#include "client/core/ClientGlobals.h"
#include "client/core/DenLu.h"
#include "client/core/FuWuQiPeiZhi.h"
#include "client/core/ZangTaoXuanZe.h"
#include "client/core/ZuCuangKou.h"
#include "client/core/tests/DialogScript.h"
#include "common/ResetSql.h"
#include "platform/fb/Database.h"
#include "platform/rpc/Client.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "server/core/DatabaseBuilder.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <signal.h>

namespace clientprogram {

inline const QString CloseQuestion = QStringLiteral("确认要关闭软件吗？");
inline const QString ConnectFailed =
    QStringLiteral("连接到服务器失败！请确认服务器是否开启及客户端配置是否正确！");

inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The server has finished its start: it serves and has opened its account-set list.
inline bool listsAccountSets(quint16 port)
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
inline const QString& serverDatabases()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString data = dir.filePath(QStringLiteral("data/"));
        CreateMissingServerDatabases(data, fb::ConnectParams{}, QStringLiteral("admin"));
        return data;
    }();
    return path;
}

inline void copyFile(const QString& from, const QString& to)
{
    ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The widget as it is on screen, into `name` (a path below the build folder's "screenshots").
inline void saveScreenshot(QWidget& widget, const QString& name)
{
    const QString path = QStringLiteral(STOCK_BINARY_DIR "/screenshots/") + name;
    QDir().mkpath(QFileInfo(path).path());
    const QImage picture = widget.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

// The stockserver program in a home of its own with one fresh account set, "演示账套" in zt01,
// whose only operator is "默认员工" without a password. The set is the server's template
// database emptied as "清除所有数据" empties it, so it keeps the template's print templates.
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
        ASSERT_TRUE(stocktest::waitUntil([&] { return listsAccountSets(port); }));
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        resume();  // a stopped process would not see the request to end
        m_process.terminate();
        m_process.waitForFinished(stocktest::WaitMs);
    }

    // The server as it dies: every connection is cut at once.
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(60000);
    }

    // The server process stopped (SIGSTOP), as a hung server: connections stay open, nothing
    // answers. resume() lets it go on.
    void pause() { signal(SIGSTOP); }
    void resume() { signal(SIGCONT); }

    const quint16 port;

private:
    void signal(int sig)
    {
        if (m_process.state() != QProcess::NotRunning)
            ::kill(pid_t(m_process.processId()), sig);
    }

    QTemporaryDir m_home;
    QProcess m_process;
};

// The client program against the server program: its start-up dialogs, its run to the end of
// its event loop, and what it showed.
class ClientProgramFixture : public ::testing::Test {
protected:
    // Runs the program to its end; its exit code. Every dialog still open after `deadlineMs`
    // is cancelled, so that a run that goes wrong ends.
    int runClient(int deadlineMs = 120000)
    {
        script.failAfter(deadlineMs);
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
                saveScreenshot(d, QStringLiteral("client_connection_dialog.png"));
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
                saveScreenshot(d, QStringLiteral("client_login_dialog.png"));
            person::click(d.btn1);
        };
    }

    // The whole start as a person goes through it: the server's address, the only account set,
    // "默认员工" without a password.
    void scriptStartAndLogin()
    {
        script.then<TfrmFuWuQiPeiZhi>(connectToServer())
            .then<TFrmZangTaoXuanZe>([](TFrmZangTaoXuanZe& f) { person::click(f.btn1); })
            .then<TFrmDenLu>(logIn(QString()));
    }

    // Once the start-up chain has ended, `act` runs in the program's event loop with whether
    // every step succeeded.
    void whenStarted(std::function<void(bool ready)> act)
    {
        QTimer::singleShot(0, [act = std::move(act)] {
            QObject::connect(FrmZuCuangKou, &TFrmZuCuangKou::StartupFinished, FrmZuCuangKou, act, Qt::QueuedConnection);
        });
    }

    // The main window's close box, the close question answered Yes.
    void closeMainWindow()
    {
        boxes.queueAnswer(MessageResult::Yes);
        FrmZuCuangKou->close();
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
};

}  // namespace clientprogram
