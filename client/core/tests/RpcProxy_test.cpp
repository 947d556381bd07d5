// The proxy and the notice thread over the real transport, against a small server whose
// methods the test controls.

#include "client/core/CmdThread.h"
#include "client/core/ServerConnection.h"
#include "client/core/ServerMethodsClient.h"
#include "common/CmdIds.h"
#include "common/SCCanSuLei.h"
#include "platform/rpc/Error.h"
#include "platform/rpc/Server.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

const QString Password = QStringLiteral("864253980462");

// The mutex guards the two flags, which the blocking poll handler and the test thread share. One
// condition variable serves both directions: the handler announces that it was reached, the test
// announces that it may answer.
class RpcProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A write that sends the client's pre-filled answer back with its own text.
        server.registerMethod(QStringLiteral("smExCmd"), [](const Variant&, Variant& varOut, const rpc::CallContext&) {
            // Decodes what the client sent along and replaces only the text, so the notice inside
            // goes back unchanged. The result is false, which shows that the answer travels with a
            // refusal too.
            TsmExCmd_Out out = TsmExCmd_OutFromOle(varOut);
            out.ReStr = QStringLiteral("服务器看到了通知");
            varOut = TsmExCmd_OutToOle(out);
            return Variant::fromBool(false);
        });
        // A poll that hangs until the test lets it go.
        server.registerMethod(QStringLiteral("smGetCmd"), [this](const Variant&, Variant& varOut, const rpc::CallContext&) {
            std::unique_lock lock(mutex);
            polling = true;
            woken.notify_all();
            // The flag is never reset, so after release() later polls are answered at once, and a
            // release that came before the wait is not missed.
            woken.wait(lock, [this] { return released; });
            varOut = TCommandList::CmdInfoToOle({});
            return Variant::fromBool(true);
        });
        rpc::ServerOptions options;
        options.address = QHostAddress::LocalHost;
        // Port 0 lets the system pick a free one, so the address can be filled in only after the
        // start.
        options.port = 0;
        options.password = Password;
        ASSERT_TRUE(server.start(options)) << server.errorString().toStdString();
        address = {QStringLiteral("127.0.0.1"), server.port(), Password};
    }

    void TearDown() override
    {
        // The poll handler waits without a time limit and only this ends it, so it comes before
        // stopping the server.
        release();
        server.stop();
    }

    void release()
    {
        {
            const std::lock_guard lock(mutex);
            released = true;
        }
        woken.notify_all();
    }

    rpc::Server server;
    TServerAddress address;
    TRpcServerConnector connector;
    std::mutex mutex;
    std::condition_variable woken;
    bool polling = false;
    bool released = false;
};

TEST_F(RpcProxyTest, ThePreFilledAnswerTravelsAndTheServersComesBack)
{
    const auto connection = connector.Connect(address);
    TServerMethods1Client sm(*connection);
    // 12 goes out in the pre-filled answer and must come back from the server's copy, since the
    // whole of it is decoded again below.
    const TCommandInfo cmd{CmdId::RecordAdded, Variant(QStringLiteral("spzl")), Variant(), Variant(), 12};
    Variant out = TsmExCmd_OutToOle({QString(), cmd});

    EXPECT_FALSE(sm.smExCmd(Variant(), out));

    const TsmExCmd_Out answer = TsmExCmd_OutFromOle(out);
    EXPECT_EQ(answer.ReStr, QStringLiteral("服务器看到了通知"));
    EXPECT_EQ(answer.Cmd.CtrlFormHandle, 12u);
}

TEST_F(RpcProxyTest, AWrongPasswordOrAMissingMethodFails)
{
    EXPECT_THROW(connector.Connect({address.HostName, address.Port, QStringLiteral("000000000000")}), rpc::Error);

    const auto connection = connector.Connect(address);
    TServerMethods1Client sm(*connection);
    Variant out = Variant(QStringLiteral("kept"));
    // The server has no method of this name, so the call fails after a successful connect.
    EXPECT_THROW(sm.smGetSj2(Variant(), out), rpc::Error);
    EXPECT_EQ(out, Variant(QStringLiteral("kept")));  // a failed call leaves VarOut as it was
}

TEST_F(RpcProxyTest, StoppingTheThreadDuringABlockedPollQueuesNothing)
{
    QTemporaryDir dir;
    // Declared before the thread that is given it, so it outlives the thread.
    TCommandList queue;
    TGetCmdHread thread(connector, address, QStringLiteral("170316080509123"), queue,
                        dir.filePath(QStringLiteral("Log.txt")));
    thread.start();
    {
        std::unique_lock lock(mutex);
        // Without this wait the stop could come before the poll reached the server, and the
        // blocked case would go untested. The time limit turns a poll that never arrives into a
        // failure instead of a hang.
        ASSERT_TRUE(woken.wait_for(lock, std::chrono::seconds(30), [this] { return polling; }));
    }

    thread.Stop();  // returns while the server still holds the poll

    EXPECT_TRUE(thread.HasStoped());
    EXPECT_EQ(queue.CmdCount(), 0);
    // A requested stop is not an error, so the aborted poll must leave no log entry either.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Log.txt"))));
}

}  // namespace
