// The main window: the start-up chain through its dialogs as a person goes through them, the
// close question, the re-login after a lost connection, and the tabs of the child windows.

#include "client/core/BaseForm.h"
#include "client/core/ClientGlobals.h"
#include "client/core/DenLu.h"
#include "client/core/Dm1.h"
#include "client/core/FuWuQiPeiZhi.h"
#include "client/core/TuXinCuangKou.h"
#include "client/core/ZangTaoXuanZe.h"
#include "client/core/ZuCuangKou.h"
#include "client/core/tests/DialogScript.h"
#include "client/core/tests/ScriptedServer.h"
#include "common/IniHelpers.h"
#include "server/core/tests/ServerFixture.h"
#include "common/Digest.h"
#include "common/SCCanSuLei.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace {

const QString CloseQuestion = QStringLiteral("确认要关闭软件吗？");

// The real connector, with a look at the main window as its first connect begins.
class WatchedConnector : public TRpcServerConnector {
public:
    std::function<void()> onFirstConnect;

    std::unique_ptr<TServerConnection> Connect(const TServerAddress& address) override
    {
        if (onFirstConnect && !m_connected.exchange(true))
            onFirstConnect();
        return TRpcServerConnector::Connect(address);
    }

private:
    std::atomic<bool> m_connected{false};
};

// The client's main window and data module in a home of their own, against the server core on
// loopback (account sets "一号账套" zt01 and "二号账套" zt02, operators 张三/pw1 and 李四/pw2).
class MainWindowTest : public ::testing::Test {
public:
    void SetUp() override
    {
        server = std::make_unique<servertest::RunningServer>();
        restart();
    }

    void TearDown() override
    {
        dm.reset();
        window.reset();
        server.reset();
    }

    // A fresh program: its own home, window and data module; the boxes recorded anew.
    void restart()
    {
        dm.reset();
        window.reset();
        home = std::make_unique<QTemporaryDir>();
        presenter = RecordingMessagePresenter();
        finished = -1;
        closed = 0;
        window = std::make_unique<TFrmZuCuangKou>(home->path());
        dm = std::make_unique<TDm1>(connector, *window, TDm1Settings{});
        dm->DispatchTimer().stop();  // the tests tick the dispatcher themselves
        QObject::connect(window.get(), &TFrmZuCuangKou::StartupFinished, [this](bool ready) { finished = ready ? 1 : 0; });
        QObject::connect(window.get(), &TFrmZuCuangKou::Closed, [this] { ++closed; });
    }

    // What a person does in the connection dialog to reach the server.
    std::function<void(TfrmFuWuQiPeiZhi&)> connectToServer()
    {
        const QString port = QString::number(server->port());
        return [port](TfrmFuWuQiPeiZhi& d) {
            QTest::mouseClick(d.RBtnIP, Qt::LeftButton);
            person::typeInto(d.EdtIP, QStringLiteral("127.0.0.1"));
            person::typeInto(d.EdtSuJuFuWu, port);
            person::click(d.btn1);
        };
    }

    static std::function<void(TFrmDenLu&)> logInAs(const QString& name, const QString& password)
    {
        return [name, password](TFrmDenLu& d) {
            person::typeInto(d.cbb1->lineEdit(), name);
            person::typeInto(d.edt2, password);
            person::click(d.btn1);
        };
    }

    static void enterCurrentSet(TFrmZangTaoXuanZe& f) { person::click(f.btn1); }

    // Shows the window and waits for the chain to end.
    void start()
    {
        script.failAfter();
        window->show();
        ASSERT_TRUE(stocktest::waitUntil([&] { return finished >= 0; }, 90000));
        ASSERT_FALSE(script.timedOut()) << boxTexts().join('|').toStdString();
    }

    void startAsZhangSan()
    {
        script.then<TfrmFuWuQiPeiZhi>(connectToServer())
            .then<TFrmZangTaoXuanZe>(enterCurrentSet)
            .then<TFrmDenLu>(logInAs(QStringLiteral("张三"), QStringLiteral("pw1")));
        start();
        ASSERT_EQ(finished, 1) << boxTexts().join('|').toStdString();
    }

    QString setFile(const char* name) const { return home->filePath(QStringLiteral("set/") + QLatin1String(name)); }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& m : presenter.messages())
            texts << m.text;
        return texts;
    }

    std::unique_ptr<servertest::RunningServer> server;
    std::unique_ptr<QTemporaryDir> home;
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter usePresenter{presenter};
    WatchedConnector connector;
    DialogScript script;
    std::unique_ptr<TFrmZuCuangKou> window;
    std::unique_ptr<TDm1> dm;
    int finished = -1;
    int closed = 0;
};

TEST_F(MainWindowTest, StartsThroughTheDialogsAndAsksBeforeClosing)
{
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(setFile("logo.jpg"), "JPG"));
    // The busy line shows while the connect runs, not behind the dialog that asks for it.
    bool busyBehindDialog = true;
    bool busyWhileConnecting = false;
    connector.onFirstConnect = [&] {
        busyWhileConnecting = window->IsBusy() && window->pnl1->text() == QStringLiteral("正在连接到服务器。。。");
    };
    script.then<TfrmFuWuQiPeiZhi>([&](TfrmFuWuQiPeiZhi& d) {
              busyBehindDialog = window->pnl1->isVisible();
              connectToServer()(d);
          })
        .then<TFrmZangTaoXuanZe>(enterCurrentSet)
        .then<TFrmDenLu>(logInAs(QStringLiteral("张三"), QStringLiteral("pw1")));
    start();

    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(',').toStdString();
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('|').toStdString();
    EXPECT_FALSE(busyBehindDialog);
    EXPECT_TRUE(busyWhileConnecting);
    EXPECT_FALSE(window->IsBusy());
    EXPECT_TRUE(window->centralWidget()->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("朔岚棠简易进销存系统_网络版 V2017.03.16"));
    EXPECT_EQ(window->StatusText(0), QStringLiteral("当前账套： 一号账套"));
    EXPECT_EQ(window->StatusText(1), QStringLiteral("登录操作员： 张三"));
    EXPECT_FALSE(window->StatusText(2).isEmpty());
    ASSERT_EQ(window->TabCount(), 1);
    EXPECT_EQ(window->TabCaption(0), QStringLiteral("图形菜单"));
    EXPECT_EQ(window->TabName(0), QStringLiteral("_") + QString::number(window->Launcher()->Handle()));
    EXPECT_EQ(window->Launcher()->lbl1->text(), XtszInfo.GonSiMin);
    EXPECT_EQ(window->Launcher()->lbl5->text(), QStringLiteral("V2017.03.16"));
    EXPECT_EQ(window->Launcher()->lbl5->x(), window->Launcher()->lbl1->x() + window->Launcher()->lbl1->width());
    EXPECT_FALSE(window->Launcher()->img1->pixmap().isNull());
    EXPECT_EQ(ZtInfo.DirName, QStringLiteral("zt01"));
    EXPECT_TRUE(QFileInfo::exists(home->filePath(QStringLiteral("defzt/dymb.mdb"))));  // made at the first start
    EXPECT_TRUE(QFileInfo::exists(ZtInfo.Path + QStringLiteral("dymb.mdb")));  // the set's copy
    EXPECT_TRUE(dm->CmdThreadRunning());

    presenter.queueAnswer(MessageResult::No);
    window->close();
    EXPECT_EQ(boxTexts(), QStringList{CloseQuestion});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dm->IsConnected());

    presenter.queueAnswer(MessageResult::Yes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dm->IsConnected());
    EXPECT_FALSE(dm->CmdThreadRunning());
}

TEST_F(MainWindowTest, AStepThatFailsEndsTheProgramWithoutTheQuestion)
{
    // A listed set whose database is gone: the server's check refuses it.
    server->accountSets.Use([](fb::Database& db) {
        fb::Transaction tr = db.startTransaction();
        tr.execute(QStringLiteral("insert into ztlb (ztm, ztdir, bz, jlrq) values ('旧账套', 'zt09', '', '2024-1-3 08:00:00')"));
        tr.commit();
    });
    struct Case {
        const char* what;
        std::function<void(MainWindowTest&)> arrange;
        QStringList boxes;
        bool loggedIn;
    };
    const Case cases[] = {
        {"connection dialog cancelled",
         [](MainWindowTest& t) {
             t.script.then<TfrmFuWuQiPeiZhi>([](TfrmFuWuQiPeiZhi& d) { person::click(d.btn2); });
         },
         {}, false},
        {"no account set chosen",
         [](MainWindowTest& t) {
             t.script.then<TfrmFuWuQiPeiZhi>(t.connectToServer()).then<TFrmZangTaoXuanZe>([](TFrmZangTaoXuanZe& f) {
                 person::click(f.btn5);
             });
         },
         {}, false},
        {"check refused",
         [](MainWindowTest& t) {
             IniWriteString("LastZangTao", "LastZangTao", "旧账套", AppInfo.IniFile);
             t.script.then<TfrmFuWuQiPeiZhi>(t.connectToServer()).then<TFrmZangTaoXuanZe>(enterCurrentSet);
         },
         {QStringLiteral("服务器错误2")}, false},
        {"wrong password, then login cancelled",
         [](MainWindowTest& t) {
             t.script.then<TfrmFuWuQiPeiZhi>(t.connectToServer())
                 .then<TFrmZangTaoXuanZe>(enterCurrentSet)
                 .then<TFrmDenLu>([](TFrmDenLu& d) {
                     logInAs(QStringLiteral("张三"), QStringLiteral("nope"))(d);
                     person::click(d.btn2);
                 });
         },
         {QStringLiteral("用户密码错误！")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        c.arrange(*this);
        start();
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(stocktest::waitUntil([&] { return closed == 1; }));
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->IsBusy());
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(',').toStdString();
        EXPECT_EQ(boxTexts(), c.boxes);  // and never the close question
        EXPECT_EQ(window->StatusText(1), QString());
        EXPECT_FALSE(dm->IsConnected());
    }
}

TEST_F(MainWindowTest, AReLoginAfterALostConnectionShowsTheNewOperator)
{
    QFile garbage(setFile("logo.jpg"));
    QDir().mkpath(home->filePath(QStringLiteral("set")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a picture");
    garbage.close();
    startAsZhangSan();
    EXPECT_TRUE(window->Launcher()->img1->pixmap().isNull());  // an unreadable logo is ignored

    script.then<TfrmFuWuQiPeiZhi>(connectToServer()).then<TFrmDenLu>(logInAs(QStringLiteral("李四"), QStringLiteral("pw2")));
    dm->QueueConnectionLost();
    for (int ticks = 0; ticks < 10 && dm->CmdList().CmdCount() > 0; ++ticks)  // the own writes' notices first
        dm->tmr1Timer();

    EXPECT_TRUE(script.finished());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("到服务器的连接被断开！")});
    EXPECT_EQ(window->StatusText(1), QStringLiteral("登录操作员： 李四"));
    EXPECT_EQ(window->StatusText(0), QStringLiteral("当前账套： 一号账套"));
    EXPECT_TRUE(window->isVisible());
}

class ListForm : public TFrmBase {
public:
    using TFrmBase::TFrmBase;
    void ChuShiZhi() override
    {
        sName = QStringLiteral("XsdGlSname");
        setWindowTitle(QStringLiteral("销售出库单据管理"));
    }
};

TEST_F(MainWindowTest, EveryChildWindowHasItsOwnTab)
{
    window->show();
    window->StartupTimer().stop();  // no chain here
    window->ChuShiHuaApp();
    ListForm* forms[2];
    for (ListForm*& f : forms) {
        f = new ListForm(window.get());
        f->ChuShiZhi();
        f->ShowAsMdiChild();
    }
    ASSERT_EQ(window->TabCount(), 3);
    EXPECT_EQ(window->TabName(0), QStringLiteral("_") + QString::number(window->Launcher()->Handle()));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(window->TabName(i + 1), QStringLiteral("_XsdGlSname") + QString::number(forms[i]->Handle()));
        EXPECT_EQ(window->TabCaption(i + 1), QStringLiteral("销售出库单据管理"));
    }
    EXPECT_EQ(window->CurrentTab(), 2);

    for (int tab : {1, 2, 0}) {
        window->RPgc1->setCurrentIndex(tab);
        TFrmBase* expected = tab == 0 ? static_cast<TFrmBase*>(window->Launcher()) : forms[tab - 1];
        EXPECT_EQ(window->ActiveMdiChild(), expected) << tab;
        // The launcher refuses to close, so its tab has no close box; the others show theirs
        // on the current tab only.
        EXPECT_EQ(window->RPgc1->tabButton(0, QTabBar::LeftSide), nullptr);
        EXPECT_EQ(window->RPgc1->tabButton(0, QTabBar::RightSide), nullptr);
        for (int i = 1; i < 3; ++i) {
            QWidget* closeButton = window->RPgc1->tabButton(i, QTabBar::RightSide);
            ASSERT_NE(closeButton, nullptr);
            EXPECT_EQ(closeButton->isVisible(), i == tab);
        }
    }

    // Closing the launcher's tab or the launcher itself leaves both in place.
    window->RPgc1->setCurrentIndex(0);
    emit window->RPgc1->tabCloseRequested(0);
    window->Launcher()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->TabCount(), 3);
    EXPECT_TRUE(window->Launcher()->isVisible());

    // The first list's tab goes with its window; the others stay.
    window->RPgc1->setCurrentIndex(1);
    QPointer<ListForm> first = forms[0];
    QTest::mouseClick(window->RPgc1->tabButton(1, QTabBar::RightSide), Qt::LeftButton);
    ASSERT_TRUE(stocktest::waitUntil([&] { return first.isNull(); }));
    ASSERT_EQ(window->TabCount(), 2);
    EXPECT_EQ(window->TabName(1), QStringLiteral("_XsdGlSname") + QString::number(forms[1]->Handle()));
    EXPECT_EQ(window->MdiChildren().size(), 2);

    // Activating a window activates its tab.
    window->BringToFront(forms[1]);
    EXPECT_EQ(window->CurrentTab(), 1);
    window->BringToFront(window->Launcher());
    EXPECT_EQ(window->CurrentTab(), 0);
}

} // namespace
