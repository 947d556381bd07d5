// The service page of the server window, driven as a person would: first show, start and stop,
// the port dialog, a port that another program holds, closing, the tray menu, a second start,
// and the address display against a loopback page.

#include "common/Aes.h"
#include "common/IniHelpers.h"
#include "server/app/SingleInstance.h"
#include "server/app/tests/WindowFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

using namespace servertest;

// Works the service page through its buttons, menu entries and handlers, and judges the outcome by
// labels, recorded message boxes, the ini file and real connections. The fixture supplies the
// port, the home folder, the recorder for boxes and a local web server. Settings and pages that
// matter at the first show must be in place before open(), and answers to boxes must be queued
// before the action that asks. canConnect uses a fresh client for each probe and turns rpc::Error
// into false, so it tells whether a connection succeeds but not why it failed.
bool canConnect(quint16 port)
{
    try {
        rpc::Client client;
        client.connect(QStringLiteral("127.0.0.1"), port, QStringLiteral("864253980462"), 5000);
        return true;
    } catch (const rpc::Error&) {
        return false;
    }
}

void click(QPushButton* button)
{
    // The press and release pass through the button's own event handling, so a disabled button
    // would not react, as it would if its handler were called directly.
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(ServerWindowTest, FirstShowStartsTheServiceWhichTheButtonStopsAndStartsAgain)
{
    TFrmZck_JxcS_201312071006& w = open();
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("朔岚棠进销存系统网络版服务端 V2017.03.16"));
    EXPECT_EQ(w.lblVersion->text(), QStringLiteral("网络版服务端 V2017.03.16"));
    EXPECT_EQ(w.pgc1->currentWidget(), w.ts1);
    EXPECT_FALSE(w.btn9->isVisible());
    EXPECT_FALSE(w.grpSuZiZangHao->isVisible());
    EXPECT_EQ(w.lbl4->text(), QStringLiteral("服务运行中。"));
    EXPECT_EQ(w.btn7->text(), QStringLiteral("停止服务"));
    EXPECT_EQ(w.SEdtSuJu->value(), port);
    EXPECT_EQ(w.ServicePort(), port);
    // Labels alone would not prove that the service listens, so a real client connects, here and
    // after each change of state below.
    EXPECT_TRUE(canConnect(port));
    // The list and the template were made on this first start.
    EXPECT_TRUE(QFile::exists(dataPath() + QStringLiteral("main.mdb")));
    EXPECT_EQ(w.AccountSetRows().recordCount(), 0);
    EXPECT_EQ(w.AccountSetRows().fieldCount(), 4);

    click(w.btn7);
    EXPECT_FALSE(w.IsServiceRunning());
    EXPECT_EQ(w.lbl4->text(), QStringLiteral("服务已停止。"));
    EXPECT_EQ(w.btn7->text(), QStringLiteral("开启服务"));
    EXPECT_EQ(w.lbl7->text(), QStringLiteral("内网IP：服务已停止"));
    EXPECT_EQ(w.lbl8->text(), QStringLiteral("公网IP：服务已停止"));
    EXPECT_FALSE(canConnect(port));

    // Starting again on the same port also shows that stopping had released it.
    click(w.btn7);
    EXPECT_EQ(w.lbl4->text(), QStringLiteral("服务运行中。"));
    EXPECT_TRUE(canConnect(port));
    EXPECT_EQ(boxTexts(), QStringList());  // the address report is off: restarting says nothing
}

TEST_F(ServerWindowTest, PortChangesOnlyWhileStoppedAndOnlyToAWholeNumberInRange)
{
    TFrmZck_JxcS_201312071006& w = open();
    click(w.btn3);
    // While the service runs the button only explains; the empty list of inputs below shows that
    // no port was asked for.
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请先停止服务, 然后再更改端口")});
    EXPECT_TRUE(boxes.inputs().empty());

    click(w.btn7);
    const QString refused = QStringLiteral("端口号只能为1-65535之间的整数!");
    // An empty optional stands for a cancelled dialog. Cancelling and entering only blanks end
    // without a box, while "80.5" is refused and not rounded.
    const std::pair<std::optional<QString>, const char*> answers[] = {
        {QStringLiteral("0"), "refused"},     {QStringLiteral("65536"), "refused"},
        {QStringLiteral("80.5"), "refused"},  {QStringLiteral("abc"), "refused"},
        {QStringLiteral("-1"), "refused"},    {QStringLiteral("  "), "silent"},
        {std::nullopt, "silent"},
    };
    for (const auto& [answer, outcome] : answers) {
        // Boxes pile up over the rows, so the count before the click marks where this row's boxes
        // begin.
        const size_t before = boxes.messages().size();
        boxes.queueInput(answer);
        click(w.btn3);
        const QStringList expected = QLatin1String(outcome) == QLatin1String("refused") ? QStringList{refused} : QStringList{};
        EXPECT_EQ(boxTextsFrom(before), expected) << answer.value_or(QStringLiteral("<cancel>")).toStdString();
        EXPECT_EQ(w.SEdtSuJu->value(), port);
    }
    // The refused attempt while the service ran asked for nothing, so the first recorded input
    // comes from the loop. It offers the current port as its starting value.
    EXPECT_EQ(boxes.inputs().front().request.prompt, QStringLiteral("请输入新的端口号, 范围为1-65535"));
    EXPECT_EQ(boxes.inputs().front().value, QString::number(port));
    // None of the refused or cancelled answers reached the ini file.
    EXPECT_EQ(IniReadInteger(QStringLiteral("DataPort"), QStringLiteral("FrmZck_JxcS_201312071006"), iniFile(), 0), port);

    const quint16 newPort = freePort();
    // The blanks around the number are there on purpose: they are dropped and the port is
    // accepted.
    boxes.queueInput(QStringLiteral(" %1 ").arg(newPort));
    click(w.btn3);
    // The new port is shown and saved at once, but it is served only from the next start, which
    // follows below.
    EXPECT_EQ(w.SEdtSuJu->value(), newPort);
    EXPECT_EQ(IniReadInteger(QStringLiteral("DataPort"), QStringLiteral("FrmZck_JxcS_201312071006"), iniFile(), 0),
              newPort);
    click(w.btn7);
    EXPECT_EQ(w.ServicePort(), newPort);
    EXPECT_TRUE(canConnect(newPort));
}

TEST_F(ServerWindowTest, PortHeldByAnotherProgramLeavesTheServiceStopped)
{
    QTcpServer squatter;
    // The port has to be taken before open(), since the first show already tries to start the
    // service.
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, port));
    TFrmZck_JxcS_201312071006& w = open();
    ASSERT_EQ(boxes.messages().size(), 1u);
    // Only the beginning is compared, because the error text that follows depends on the system.
    EXPECT_TRUE(boxes.messages()[0].text.startsWith(QStringLiteral("服务启动失败！请检查端口是否被占用。错误信息：\r\n")));
    EXPECT_FALSE(w.IsServiceRunning());
    EXPECT_EQ(w.lbl4->text(), QStringLiteral("服务已停止。"));
    EXPECT_EQ(w.btn7->text(), QStringLiteral("开启服务"));

    // A failed start leaves the window usable: once the port is free, the same button starts the
    // service.
    squatter.close();
    click(w.btn7);
    EXPECT_TRUE(w.IsServiceRunning());
}

TEST_F(ServerWindowTest, ClosingAsksAndStopsTheServiceOnYes)
{
    TFrmZck_JxcS_201312071006& w = open();
    boxes.queueAnswer(MessageResult::No);
    // close() returns false when the window refuses the close event, which is what the answer No
    // must cause.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确定要退出本软件吗？")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(canConnect(port));

    boxes.queueAnswer(MessageResult::Yes);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.IsServiceRunning());
    EXPECT_FALSE(canConnect(port));
    // The address report's switch was saved, off.
    EXPECT_FALSE(IniReadBool(QStringLiteral("ChkYuMinChecked"), QStringLiteral("FrmZck_JxcS_201312071006"), iniFile(), true));
}

TEST_F(ServerWindowTest, TrayMenuNamesWhatItsFirstEntryDoes)
{
    TFrmZck_JxcS_201312071006& w = open();
    // The menu is not opened on screen. The signal alone makes the window bring the text of N1 up
    // to date, so it is sent again after each change that the text should follow.
    emit w.pm1->aboutToShow();
    EXPECT_EQ(w.N1->text(), QStringLiteral("隐藏窗口"));
    EXPECT_EQ(w.N2->text(), QStringLiteral("退出程序"));

    w.N1->trigger();  // hides (or, without a system tray, minimises) the window
    emit w.pm1->aboutToShow();
    EXPECT_EQ(w.N1->text(), QStringLiteral("恢复窗口"));
    EXPECT_TRUE(w.IsServiceRunning());  // hidden, the server keeps serving

    w.N1->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());

    click(w.btn1);
    // Both outcomes are accepted, because hiding depends on whether the desktop has a system tray.
    EXPECT_TRUE(!w.isVisible() || w.isMinimized());
    boxes.queueAnswer(MessageResult::Yes);
    w.N2->trigger();  // shows the window first, then closes it after asking
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确定要退出本软件吗？")});
    EXPECT_FALSE(w.IsServiceRunning());
}

TEST_F(ServerWindowTest, SecondStartShowsTheRunningWindow)
{
    TFrmZck_JxcS_201312071006& w = open();
    TSingleInstance first(setPath());
    ASSERT_TRUE(first.start());
    QObject::connect(&first, &TSingleInstance::showRequested, &w, &TFrmZck_JxcS_201312071006::ShiXianShi);
    // The window is hidden after the signal is connected, so its return below has to come from the
    // request of the second instance.
    w.hide();

    TSingleInstance second(setPath());
    EXPECT_FALSE(second.start());
    EXPECT_TRUE(second.askFirstToShow());
    // The request travels over a local socket and is handled only when events are processed, hence
    // the wait.
    EXPECT_TRUE(stocktest::waitUntil([&] { return w.isVisible(); }));
}

// The program itself: a second start for the same home folder ends at once and leaves the first
// one running; the first ends on SIGTERM.
TEST_F(ServerWindowTest, SecondProgramForTheSameHomeEnds)
{
    const QString program = QStringLiteral(STOCK_BINARY_DIR "/bin/stockserver");
    ASSERT_TRUE(QFile::exists(program));
    QProcess first;
    first.start(program, {QStringLiteral("--home"), home.path()});
    ASSERT_TRUE(first.waitForStarted());
    // This instance is not started; it only works out the socket name that belongs to the set
    // folder.
    const QString socket = TSingleInstance(setPath()).socketName();
    // The second program may start only after the first one answers on its socket. Otherwise the
    // second might claim the home folder and the roles would be swapped.
    ASSERT_TRUE(stocktest::waitUntil([&] {
        QLocalSocket probe;
        probe.connectToServer(socket);
        return probe.waitForConnected(100);
    }));
    ASSERT_TRUE(stocktest::waitUntil([&] { return canConnect(port); }));

    QProcess second;
    second.start(program, {QStringLiteral("--home"), home.path()});
    ASSERT_TRUE(second.waitForFinished(stocktest::WaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // Finding another instance is not an error, so the exit code is 0.
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(canConnect(port));

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(stocktest::WaitMs));
    // A process killed by a signal counts as a crash exit, so NormalExit shows that the program
    // caught the signal and ended by itself.
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit) << first.readAllStandardError().toStdString();
    EXPECT_FALSE(canConnect(port));
}

TEST_F(ServerWindowTest, AddressDisplayFollowsThePage)
{
    TFrmZck_JxcS_201312071006& w = open();
    ASSERT_TRUE(stocktest::waitUntil([&] { return w.lbl8->text() == QStringLiteral("公网IP：203.0.113.9"); }));
    EXPECT_TRUE(w.lbl7->text().startsWith(QStringLiteral("内网IP：")));
    EXPECT_EQ(w.InternetIp, QStringLiteral("203.0.113.9"));

    // The null row removes the page so that the request fails. The last row shows that the display
    // recovers after failures.
    const std::pair<const char*, const char*> pages[] = {
        {"<html>no address today</html>", "公网IP：获取失败！1"},
        {nullptr, "公网IP：未连接互联网。"},
        {"198.51.100.4", "公网IP：198.51.100.4"},
    };
    for (const auto& [page, shown] : pages) {
        if (page)
            web.setPage(QStringLiteral("/ip"), page);
        else
            web.removePage(QStringLiteral("/ip"));
        w.GetIp();
        // GetIp returns before the answer is in. No events run between the two lines, so the
        // interim text must still be there.
        EXPECT_EQ(w.lbl8->text(), QStringLiteral("公网IP：正在获取。。。"));
        EXPECT_TRUE(stocktest::waitUntil([&] { return w.lbl8->text() == QString::fromUtf8(shown); }))
            << shown << " but " << w.lbl8->text().toStdString();
    }
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(ServerWindowTest, AddressReportIsJudgedByTheNameServiceAnswer)
{
    // The port fills %1. The two addresses then go in with one call of arg, so a percent sign in
    // the first cannot be taken for a place to fill.
    writeIni(QStringLiteral("DataPort=%1\nPublicAddressUrl=%2\nNameServiceUrl=%3\nChkYuMinChecked=1\n"
                            "EdtSuZiZangHaoTxt=1001\nEdtSuZiZangHaoMiMaTxt=pw\n")
                 .arg(port).arg(web.url(QStringLiteral("/ip")), web.baseUrl()));
    const QString answerPage = QStringLiteral("/qvyumin/UpdateIP.asp");
    // The marker and the date stand side by side without a separator, and the date is still found.
    web.setPage(answerPage, "JieGuo:3EndDate:2026-06-30");
    TFrmZck_JxcS_201312071006& w = open();
    ASSERT_TRUE(stocktest::waitUntil([&] { return w.lblErrorTip->text() == QStringLiteral("账号有效期至：2026-06-30"); }));
    EXPECT_TRUE(w.ChkYuMin->isChecked());
    const QString request = web.requests().last();
    ASSERT_TRUE(request.startsWith(answerPage + QStringLiteral("?url=")));
    // The 5 skips "?url=". The deciphered text carries the address from the /ip page, so the
    // report was sent after the lookup had succeeded.
    EXPECT_EQ(TAes().DecryptString(request.mid(answerPage.size() + 5), QStringLiteral("QmRbtLvN"), 128),
              QStringLiteral("userid=1001&userpass=pw&newIp=203.0.113.9"));

    const std::pair<const char*, const char*> answers[] = {
        {"JieGuo:0", "账号不存在！"}, {"JieGuo:1", "密码错误！"}, {"JieGuo:2", "服务到期！"}, {nullptr, "服务器故障！"},
    };
    for (const auto& [answer, shown] : answers) {
        if (answer)
            web.setPage(answerPage, answer);
        else
            web.removePage(answerPage);
        // The old text is cleared so that it cannot satisfy the wait below, and the switch is set
        // again because each failing answer turns it off.
        w.lblErrorTip->clear();
        w.ChkYuMin->setChecked(true);
        w.GetIp();
        EXPECT_TRUE(stocktest::waitUntil([&] { return w.lblErrorTip->text() == QString::fromUtf8(shown); })) << shown;
        EXPECT_FALSE(w.ChkYuMin->isChecked()) << shown;
    }
    QFile log(setPath() + QStringLiteral("Log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logText.contains(QStringLiteral("错误号：201108191005")));  // the request failed
    EXPECT_TRUE(logText.contains(QStringLiteral("错误号：201108201034")));  // an answer without a marker
    // The password must not appear in the log, even though the failed requests carried it.
    EXPECT_FALSE(logText.contains(QStringLiteral("pw")));
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(ServerWindowTest, StoppingAndStartingWithTheAddressReportOffShowsNoBox)
{
    // Switched on in the file but without a password: the first show turns it off.
    writeIni(QStringLiteral("DataPort=%1\nChkYuMinChecked=1\nEdtSuZiZangHaoTxt=1001\n").arg(port));
    TFrmZck_JxcS_201312071006& w = open();
    ASSERT_TRUE(w.IsServiceRunning());
    // The second round would show a box or a state left behind by the first.
    for (int round = 0; round < 2; ++round) {
        click(w.btn7);
        EXPECT_FALSE(w.IsServiceRunning());
        click(w.btn7);
        EXPECT_TRUE(w.IsServiceRunning());
    }
    EXPECT_FALSE(w.ChkYuMin->isChecked());
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(ServerWindowTest, AddressReportNeedsAccountAndPassword)
{
    writeIni(QStringLiteral("DataPort=%1\nChkYuMinChecked=1\nEdtSuZiZangHaoTxt=1001\n").arg(port));
    TFrmZck_JxcS_201312071006& w = open();
    EXPECT_FALSE(w.ChkYuMin->isChecked());  // switched off without a word at the first show
    EXPECT_TRUE(boxTexts().isEmpty());

    // The account 1001 stays filled in, so one missing field is enough for the refusal.
    w.EdtSuZiZangHaoMiMa->clear();
    w.ChkYuMin->setChecked(true);
    // setChecked does not send the clicked signal, so the handler has to be called here.
    w.ChkYuMinClick();
    EXPECT_FALSE(w.ChkYuMin->isChecked());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("数字账号或者密码不能为空！")});
}

} // namespace
