// Change notices on the client: the polling thread that fills the local queue, and the
// dispatcher that handles the session's own ids and hands every notice to the open forms.

#include "client/core/CallPump.h"
#include "client/core/CmdReceivers.h"
#include "client/core/tests/Dm1Fixture.h"
#include "common/DlgBox.h"
#include "platform/dataset/XmlPacket.h"


#include <atomic>
#include <functional>
#include <vector>

namespace {

// Queues notices by hand, or lets the scripted server hand them to the polling thread, and then
// checks where they end up. Dispatcher tests fill CmdList(), call tmr1Timer() and compare the
// boxes, the dialog counts and the ids that recording forms received. Thread tests script smGetCmd
// first, because the login starts the thread, and then wait for the queue or the running flag to
// reach the expected state. A form takes part from its construction until its destruction, with no
// further registration, so the place where a test creates or resets it decides what it receives.
class RecordingForm : public ICmdReceiver {
public:
    void ExecuteCmd(TCommandInfo Cmd) override
    {
        // The id is noted before the action runs, so it is kept even when the action throws.
        received.push_back(Cmd.MessageID);
        if (action)
            action(Cmd);
    }
    std::vector<int> received;
    std::function<void(const TCommandInfo&)> action;
};

TCommandInfo notice(int id, const QString& par1 = {}, const QString& par2 = {})
{
    // The content, NeiRon, stays empty; a test that needs it sets it on the returned value.
    return {id, Variant(par1), Variant(par2), Variant(), 0};
}

QString paramOf(const Variant& queued)
{
    return TCommandList::CmdInfoFromOle(queued).Par1.toString();
}

class Dm1NoticesTest : public Dm1Fixture {};

// ---- dispatcher ----

struct DispatchCase {
    const char* name;
    TCommandInfo cmd;
    // std::nullopt stands for a cancelled dialog; rows that expect no dialog leave it empty too.
    std::optional<TLianJieInfo> connectAnswer;  // the connection dialog of a reconnect
    bool loginAnswer;
    QStringList boxes;
    QString rightsAfter;  // CurrentUser.QuanXian after the tick
    int connectionDialogs;
    int loginDialogs;
    bool closes;  // the main window is asked to close without the question
};

const QString LoggedInElsewhere = QStringLiteral("友情提示：|当前操作员已在其他位置登录！");
const QString ConnectionDropped = QStringLiteral("友情提示：|到服务器的连接被断开！");

std::vector<DispatchCase> dispatchCases()
{
    // Compared with Par2 of a login notice: the same id is the session's own login coming back,
    // another id under the same operator name means a login elsewhere.
    const QString own = QString::fromLatin1(Dm1Fixture::SessionId);
    const QString rights = QStringLiteral("1111");  // as logged in
    // Par1 selects the operator: a rights change for the logged-in operator replaces 1111 by 0101,
    // one for another name leaves 1111. A cancelled connection dialog ends the attempt before the
    // login dialog, hence the counts 1 and 0; a cancelled login gives 1 and 1. Both end in a close
    // request.
    return {
        {"OwnRightsChange", notice(CmdId::PermissionsChanged, QStringLiteral("张三"), QStringLiteral("0101")), {}, false,
         {}, QStringLiteral("0101"), 0, 0, false},
        {"OtherOperatorsRights", notice(CmdId::PermissionsChanged, QStringLiteral("李四"), QStringLiteral("0101")), {},
         false, {}, rights, 0, 0, false},
        {"SameOperatorElsewhere", notice(CmdId::OperatorLoggedIn, QStringLiteral("张三"), QStringLiteral("170316090000000")),
         ipSettings(), true, {LoggedInElsewhere}, rights, 1, 1, false},
        {"OwnLoginEcho", notice(CmdId::OperatorLoggedIn, QStringLiteral("张三"), own), {}, false, {}, rights, 0, 0, false},
        {"OtherOperatorLoggedIn", notice(CmdId::OperatorLoggedIn, QStringLiteral("李四"), QStringLiteral("1")), {}, false,
         {}, rights, 0, 0, false},
        {"LostAndReconnected", notice(CmdId::ConnectionLost), ipSettings(), true, {ConnectionDropped}, rights, 1, 1, false},
        {"LostConnectCancelled", notice(CmdId::ConnectionLost), std::nullopt, true, {ConnectionDropped}, rights, 1, 0, true},
        {"LostLoginCancelled", notice(CmdId::ConnectionLost), ipSettings(), false, {ConnectionDropped}, rights, 1, 1, true},
        {"ElsewhereLoginCancelled",
         notice(CmdId::OperatorLoggedIn, QStringLiteral("张三"), QStringLiteral("170316090000000")), ipSettings(), false,
         {LoggedInElsewhere}, rights, 1, 1, true},
        {"NothingToRelay", notice(CmdId::Nothing), {}, false, {}, rights, 0, 0, false},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of
// DispatchCase; failures then show the row's name instead of raw bytes.
void PrintTo(const DispatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class DispatchTest : public Dm1Fixture, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, OneTick)
{
    const DispatchCase& c = GetParam();
    connectAndLogin();
    // The login helper has already used one connection dialog through connect(). It logs in
    // without the login dialog, so loginDialogs needs no such baseline.
    const int dialogsBefore = windows.connectionDialogs;
    windows.connectionAnswers.push_back(c.connectAnswer);
    windows.loginAnswers.push_back(c.loginAnswer);
    RecordingForm form;
    dm->CmdList().AddCommand(c.cmd);

    dm->tmr1Timer();

    EXPECT_EQ(boxes(), c.boxes);
    EXPECT_EQ(CurrentUser.QuanXian, c.rightsAfter);
    EXPECT_EQ(windows.connectionDialogs - dialogsBefore, c.connectionDialogs);
    EXPECT_EQ(windows.loginDialogs, c.loginDialogs);
    EXPECT_EQ(windows.closeRequests, c.closes ? 1 : 0);
    EXPECT_EQ(NeedCloseConfirm, !c.closes);
    // Closing leaves the notice queued, stops the ticks and keeps it from the forms.
    EXPECT_EQ(dm->CmdList().CmdCount(), c.closes ? 1 : 0);
    EXPECT_EQ(dm->DispatchTimer().isActive(), !c.closes);
    // A Nothing entry placed in the queue still reaches the forms; it is the polling thread that
    // filters it out.
    EXPECT_EQ(form.received, c.closes ? std::vector<int>{} : std::vector<int>{c.cmd.MessageID});
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DispatchTest, ::testing::ValuesIn(dispatchCases()),
                         [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

TEST_F(Dm1NoticesTest, SettingsNoticeReloadsTheSystemSettings)
{
    using ds::Field;
    using ds::FieldType;
    // Rows carry values by position, so the order of these fields must match the row below: djxsw
    // 4, jexsw 3, slxsw 1, then the eight strings from gsm to yj.
    QList<Field> fields;
    const auto field = [](const char* name, FieldType type, int size) {
        Field f;
        f.name = QString::fromLatin1(name);
        f.type = type;
        f.size = size;
        return f;
    };
    for (const char* name : {"djxsw", "jexsw", "slxsw"})
        fields.append(field(name, FieldType::Integer, 4));
    for (const char* name : {"gsm", "gsdz", "lxr", "dh", "cz", "yb", "wz", "yj"})
        fields.append(field(name, FieldType::String, 40));
    const std::vector<ds::Row> rows = {{int64_t(4), int64_t(3), int64_t(1), QStringLiteral("朔方贸易"),
                                        QStringLiteral("北街1号"), QStringLiteral("王五"), QStringLiteral("010-1"),
                                        QStringLiteral("010-2"), QStringLiteral("100000"), QStringLiteral("w"),
                                        QStringLiteral("y@x")}};
    TCommandInfo cmd = notice(CmdId::SettingsChanged);
    // The notice itself carries the new settings, as a packet inside a one-element array, so the
    // tick needs no server call: this test does not connect.
    cmd.NeiRon = Variant::arrayOf({ds::writeXmlPacket(fields, rows)});
    dm->CmdList().AddCommand(cmd);

    dm->tmr1Timer();

    EXPECT_EQ(XtszInfo.DanJiaXiaoSu, 4);
    EXPECT_EQ(XtszInfo.JinEXiaoSu, 3);
    EXPECT_EQ(XtszInfo.SuLiangXiaoSu, 1);
    EXPECT_EQ(XtszInfo.GonSiMin, QStringLiteral("朔方贸易"));
    EXPECT_EQ(XtszInfo.YouJian, QStringLiteral("y@x"));

    // A packet without rows, or content that is no packet, leaves the settings as they are.
    EXPECT_TRUE(dm->ReloadXtszFromCmd(Variant::arrayOf({ds::writeXmlPacket(fields, {})})));
    // A readable packet without rows counts as success, as above; these two cannot be read and
    // return false.
    EXPECT_FALSE(dm->ReloadXtszFromCmd(Variant::arrayOf({QStringLiteral("<x/>")})));
    EXPECT_FALSE(dm->ReloadXtszFromCmd(Variant()));
    EXPECT_EQ(XtszInfo.DanJiaXiaoSu, 4);
}

TEST_F(Dm1NoticesTest, ATickHandsOnEveryNoticeQueuedWhenItBegan)
{
    RecordingForm form;
    // A notice that comes while the tick runs waits for the next tick.
    form.action = [this](const TCommandInfo& cmd) {
        if (cmd.MessageID == CmdId::RecordAdded)
            dm->CmdList().AddCommand(notice(CmdId::ListRefill));
    };
    dm->CmdList().AddCommand(notice(CmdId::RecordAdded));
    dm->CmdList().AddCommand(notice(CmdId::RecordDeleted));
    dm->CmdList().AddCommand(notice(CmdId::RecordChanged));

    dm->tmr1Timer();
    EXPECT_EQ(form.received, (std::vector<int>{CmdId::RecordAdded, CmdId::RecordDeleted, CmdId::RecordChanged}));
    EXPECT_EQ(queuedIds(), QList<int>{CmdId::ListRefill});

    dm->tmr1Timer();
    dm->tmr1Timer();  // empty queue: nothing
    EXPECT_EQ(form.received.back(), CmdId::ListRefill);
    // Three from the first tick, one from the second, none from the third.
    EXPECT_EQ(form.received.size(), 4u);
    EXPECT_EQ(dm->DispatchTimer().interval(), TDm1::DispatchPauseMs);
}

TEST_F(Dm1NoticesTest, OneOutageAsksOnceEvenWhenQueuedTwice)
{
    connectAndLogin();
    const int dialogsBefore = windows.connectionDialogs;
    RecordingForm form;
    // The failed call and the notice thread both queued the loss; a change of another client
    // waits between them.
    dm->QueueConnectionLost();
    dm->CmdList().AddCommand(notice(CmdId::RecordAdded));
    dm->QueueConnectionLost();
    // Two sets of answers: a second question would find one and show up in the counts, rather than
    // fail for lack of an answer.
    for (int i = 0; i < 2; ++i) {
        windows.connectionAnswers.push_back(ipSettings());
        windows.loginAnswers.push_back(true);
    }

    dm->tmr1Timer();
    dm->tmr1Timer();

    EXPECT_EQ(boxes(), QStringList{ConnectionDropped});
    EXPECT_EQ(windows.connectionDialogs - dialogsBefore, 1);
    EXPECT_EQ(windows.loginDialogs, 1);
    // The second loss leaves the queue without reaching the forms.
    EXPECT_EQ(form.received, (std::vector<int>{CmdId::ConnectionLost, CmdId::RecordAdded}));
    EXPECT_EQ(dm->CmdList().CmdCount(), 0);

    // A connection lost after that reconnect is a new outage with its own question.
    dm->QueueConnectionLost();
    // Uses up the second set of answers queued above.
    dm->tmr1Timer();
    EXPECT_EQ(boxes(), (QStringList{ConnectionDropped, ConnectionDropped}));
}

TEST_F(Dm1NoticesTest, AReconnectWaitsUntilTheOpenQuestionIsAnswered)
{
    connectAndLogin();
    const int dialogsBefore = windows.connectionDialogs;
    windows.connectionAnswers.push_back(ipSettings());
    windows.loginAnswers.push_back(true);
    RecordingForm form;
    dm->CmdList().AddCommand(notice(CmdId::RecordAdded));
    dm->QueueConnectionLost();
    // The dispatcher's timer fires while the close question is open.
    presenter.onShow = [&](const RecordedMessage& m) {
        // The tick runs inside AskYesNo, while the box is still open. The text check keeps boxes
        // shown by a tick from starting another tick.
        if (m.text == QStringLiteral("确认要关闭软件吗？"))
            dm->tmr1Timer();
    };
    presenter.queueAnswer(MessageResult::No);
    EXPECT_EQ(AskYesNo(QStringLiteral("确认要关闭软件吗？")), IDNO);
    presenter.onShow = nullptr;

    // Under the question only the notice before the loss went on.
    EXPECT_EQ(form.received, std::vector<int>{CmdId::RecordAdded});
    EXPECT_EQ(windows.connectionDialogs, dialogsBefore);
    EXPECT_EQ(queuedIds(), QList<int>{CmdId::ConnectionLost});
    // The loss stays first in the queue and the timer keeps running, so a later tick can take it
    // up.
    EXPECT_TRUE(dm->DispatchTimer().isActive());

    dm->tmr1Timer();
    EXPECT_EQ(windows.connectionDialogs - dialogsBefore, 1);
    EXPECT_EQ(form.received.back(), CmdId::ConnectionLost);
    EXPECT_EQ(dm->CmdList().CmdCount(), 0);
}

TEST_F(Dm1NoticesTest, NoTickRunsWhileACallWaits)
{
    RecordingForm form;
    dm->CmdList().AddCommand(notice(CmdId::RecordAdded));
    {
        // Marks a remote call as in progress until the block ends, so it has to be a named object;
        // a temporary would end at the semicolon.
        const CallPump::TCallScope call;
        dm->tmr1Timer();
        EXPECT_TRUE(form.received.empty());
        // The skipped tick leaves the timer running, so the waiting notice is tried again later.
        EXPECT_TRUE(dm->DispatchTimer().isActive());
    }
    dm->tmr1Timer();
    EXPECT_EQ(form.received, std::vector<int>{CmdId::RecordAdded});
}

TEST_F(Dm1NoticesTest, AFailingFormDoesNotKeepTheNoticeFromTheOthers)
{
    RecordingForm first;
    // Created between the other two, so that one form is visited before the exception and one
    // after it.
    RecordingForm failing;
    RecordingForm last;
    failing.action = [](const TCommandInfo&) { throw std::runtime_error("form broke"); };
    dm->CmdList().AddCommand(notice(CmdId::RecordChanged));

    dm->tmr1Timer();

    EXPECT_EQ(first.received, std::vector<int>{CmdId::RecordChanged});
    EXPECT_EQ(last.received, std::vector<int>{CmdId::RecordChanged});
    EXPECT_TRUE(logText().contains(QStringLiteral("错误号：201103041323"))) << logText().toStdString();
    EXPECT_TRUE(logText().contains(QStringLiteral("form broke")));
    EXPECT_EQ(dm->CmdList().CmdCount(), 0);
}

TEST_F(Dm1NoticesTest, FormsClosedOrOpenedDuringATickAreSkipped)
{
    struct CountingForm : ICmdReceiver {
        explicit CountingForm(int& calls) : calls(calls) {}
        void ExecuteCmd(TCommandInfo) override { ++calls; }
        // Refers to a counter in the test, which can still be read after the form is destroyed.
        int& calls;
    };
    RecordingForm opener;  // visited first: it closes the next form and opens a new one
    int closedCalls = 0;
    int openedCalls = 0;
    // Created after opener and so visited after it; in the other order it would be called before
    // opener destroys it.
    auto closed = std::make_unique<CountingForm>(closedCalls);
    std::unique_ptr<CountingForm> opened;
    opener.action = [&](const TCommandInfo&) {
        closed.reset();
        opened = std::make_unique<CountingForm>(openedCalls);
    };
    dm->CmdList().AddCommand(notice(CmdId::RecordAdded));

    dm->tmr1Timer();
    EXPECT_EQ(closedCalls, 0);
    EXPECT_EQ(openedCalls, 0);  // counted at the start of the notice's round

    // Otherwise the second round would replace the opened form before its turn came.
    opener.action = nullptr;
    dm->CmdList().AddCommand(notice(CmdId::RecordDeleted));
    dm->tmr1Timer();
    EXPECT_EQ(openedCalls, 1);
}

// ---- the polling thread ----

TEST_F(Dm1NoticesTest, ThreadQueuesEveryNoticeButNothingToRelay)
{
    // Pushed before the login, which starts the polling. Nothing stands between the two others, so
    // the thread has passed it by the time both have arrived.
    notices.push(notice(CmdId::RecordAdded));
    notices.push(notice(CmdId::Nothing));
    notices.push(notice(CmdId::RecordChanged));
    connectAndLogin();
    ASSERT_TRUE(stocktest::waitUntil([&] { return dm->CmdList().CmdCount() == 2; }));
    EXPECT_EQ(queuedIds(), (QList<int>{CmdId::RecordAdded, CmdId::RecordChanged}));
    EXPECT_TRUE(dm->CmdThreadRunning());
}

TEST_F(Dm1NoticesTest, AFailedPollQueuesConnectionLostAndEndsTheThread)
{
    const std::vector<std::pair<const char*, ScriptedServer::Answer>> failures = {
        {"transport failure", failTransport(QStringLiteral("断开了"))},
        {"answer that is no notice", answerWith(true, Variant(QStringLiteral("乱码")))},
    };
    for (const auto& [what, answer] : failures) {
        SCOPED_TRACE(what);
        // Removes the first round's entry, which would otherwise satisfy the log check of the
        // second.
        QFile::remove(AppInfo.LogFile);
        server.on(QStringLiteral("smGetCmd"), answer);
        connectAndLogin();
        // The queue is read after the thread has ended, so no later entry of its own can slip in.
        ASSERT_TRUE(stocktest::waitUntil([&] { return !dm->CmdThreadRunning(); }));
        EXPECT_EQ(queuedIds(), QList<int>{CmdId::ConnectionLost});
        EXPECT_TRUE(logText().contains(QStringLiteral("错误号：201104031424")));
        dm->CmdList().DelFirstCommand();
    }
}

TEST_F(Dm1NoticesTest, ThreadEmptiesTheServersQueueWithoutPausing)
{
    // Forty notices, more than the server keeps for a session, fetched poll after poll with no
    // pause between them: within half the time that forty pauses alone would take.
    for (int i = 0; i < 40; ++i)
        notices.push(notice(CmdId::RecordChanged, QString::number(i)));
    connectAndLogin();
    ASSERT_TRUE(stocktest::waitUntil([&] { return dm->CmdList().CmdCount() == 40; }, 40 * TGetCmdHread::PollPauseMs / 2));
    // Each notice carries its index in Par1, so a lost, doubled or reordered one shows here.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(paramOf(dm->CmdList().ToOlle(i)), QString::number(i));
}

TEST_F(Dm1NoticesTest, ThreadThatCannotConnectQueuesConnectionLost)
{
    connect();
    // The login's pooled connection is open when the server goes away, before the thread starts.
    server.on(QStringLiteral("smDlYz"), [this](ScriptedConnection&, const Variant&, Variant& out) {
        server.refuseConnects = true;
        // A complete answer lets the login succeed, so the failure falls on the thread alone.
        out = TsmDlYz_OutToOle({QString::fromLatin1(SessionId), QString(), TUser{}.ToOle()});
        return Variant::fromBool(true);
    });
    QString reStr;
    ASSERT_TRUE(dm->dmDenLuYanZen(QStringLiteral("张三"), QString(), reStr));
    ASSERT_TRUE(stocktest::waitUntil([&] { return dm->CmdList().CmdCount() == 1; }));
    EXPECT_EQ(queuedIds(), QList<int>{CmdId::ConnectionLost});
}

TEST_F(Dm1NoticesTest, StopDuringABlockedPollQueuesNothing)
{
    // Written on the polling thread and read by the test, hence atomic.
    std::atomic<bool> polling{false};
    server.on(QStringLiteral("smGetCmd"), [&](ScriptedConnection& con, const Variant&, Variant&) -> Variant {
        polling = true;
        con.hangUntilAborted();
    });
    connectAndLogin();
    // Without this wait the stop could come before the first poll, and nothing would be blocked.
    ASSERT_TRUE(stocktest::waitUntil([&] { return polling.load(); }));

    // Matters for lifetime too: the handler refers to the local variable polling, so the thread
    // must end before the test body does.
    EXPECT_TRUE(dm->StopCmdThread());

    EXPECT_FALSE(dm->CmdThreadRunning());
    // A requested stop must not look like an outage: no loss is queued and the number of a failed
    // poll is not logged.
    EXPECT_EQ(dm->CmdList().CmdCount(), 0);
    EXPECT_FALSE(logText().contains(QStringLiteral("201104031424")));
}

}  // namespace
