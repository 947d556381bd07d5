#pragma once
// Test stand-ins for the server and the windows around the data module.
//
// ScriptedServer answers each remote method through a script function and records every call
// with the records it received. It is used from the main thread and the notice thread at once.

#include "client/core/Dm1Windows.h"
#include "client/core/ServerConnection.h"
#include "common/QvClasses.h"
#include "platform/base/Variant.h"
#include "platform/rpc/Error.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class ScriptedConnection;

struct RecordedCall {
    QString method;
    Variant varIn;
    Variant varOut;  // as the client sent it (the pre-filled answer)
};

class ScriptedServer : public TServerConnector {
public:
    // Answers one call: sets varOut and returns the method's result, or throws.
    using Answer = std::function<Variant(ScriptedConnection& connection, const Variant& varIn, Variant& varOut)>;

    void on(const QString& method, Answer answer)
    {
        const std::lock_guard lock(m_mutex);
        m_answers.insert(method, std::move(answer));
    }

    // Connects after this fail, as a server that is down.
    std::atomic<bool> refuseConnects{false};
    // The next this many connects fail.
    std::atomic<int> refuseNextConnects{0};

    std::unique_ptr<TServerConnection> Connect(const TServerAddress& address) override;

    std::vector<RecordedCall> callsOf(const QString& method) const
    {
        const std::lock_guard lock(m_mutex);
        std::vector<RecordedCall> found;
        for (const RecordedCall& c : m_calls)
            if (c.method == method)
                found.push_back(c);
        return found;
    }
    int connectCount() const { return m_connects; }
    TServerAddress lastAddress() const
    {
        const std::lock_guard lock(m_mutex);
        return m_lastAddress;
    }

    Variant answer(ScriptedConnection& connection, const QString& method, const Variant& varIn, Variant& varOut)
    {
        Answer a;
        {
            const std::lock_guard lock(m_mutex);
            m_calls.push_back({method, varIn, varOut});
            a = m_answers.value(method);
        }
        if (!a)
            throw rpc::Error(rpc::ErrorKind::Remote, QStringLiteral("no script for ") + method);
        return a(connection, varIn, varOut);
    }

private:
    mutable std::mutex m_mutex;
    QHash<QString, Answer> m_answers;
    std::vector<RecordedCall> m_calls;
    TServerAddress m_lastAddress;
    std::atomic<int> m_connects{0};
};

class ScriptedConnection : public TServerConnection {
public:
    explicit ScriptedConnection(ScriptedServer& server) : m_server(server) {}

    Variant Call(const QString& method, const Variant& varIn, Variant& varOut) override
    {
        if (isAborted())
            throw rpc::Error(rpc::ErrorKind::NotConnected, QStringLiteral("connection closed"));
        Variant out = varOut;
        Variant result;
        try {
            result = m_server.answer(*this, method, varIn, out);
        } catch (const rpc::Error& e) {
            // As the real transport: a failure but the server's own refusal closes the connection.
            if (e.kind() != rpc::ErrorKind::Remote && e.kind() != rpc::ErrorKind::TooLarge)
                Abort();
            throw;
        }
        varOut = out;  // only a call that answered changes varOut
        return result;
    }

    bool IsOpen() const override { return !isAborted(); }

    void Abort() override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_aborted = true;
        }
        m_wake.notify_all();
    }

    bool isAborted() const
    {
        const std::lock_guard lock(m_mutex);
        return m_aborted;
    }

    // Blocks like a call whose answer never comes, until Abort(); then fails as the transport does.
    [[noreturn]] void hangUntilAborted()
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_aborted; });
        throw rpc::Error(rpc::ErrorKind::Aborted, QStringLiteral("调用已中止"));
    }

private:
    ScriptedServer& m_server;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_aborted = false;
};

inline std::unique_ptr<TServerConnection> ScriptedServer::Connect(const TServerAddress& address)
{
    {
        const std::lock_guard lock(m_mutex);
        m_lastAddress = address;
    }
    if (refuseConnects || refuseNextConnects.fetch_sub(1) > 0)
        throw rpc::Error(rpc::ErrorKind::Refused, QStringLiteral("无法连接服务器"));
    ++m_connects;
    return std::make_unique<ScriptedConnection>(*this);
}

// ---- answers ----

// Sets varOut to `out` and returns `result`.
inline ScriptedServer::Answer answerWith(bool result, Variant out)
{
    return [result, out](ScriptedConnection&, const Variant&, Variant& varOut) {
        varOut = out;
        return Variant::fromBool(result);
    };
}

inline ScriptedServer::Answer failTransport(const QString& text = QStringLiteral("与服务器的连接已断开"))
{
    return [text](ScriptedConnection&, const Variant&, Variant&) -> Variant {
        throw rpc::Error(rpc::ErrorKind::Broken, text);
    };
}

// smGetCmd that hands out the queued notices, then -1.
class ScriptedNotices {
public:
    void push(const TCommandInfo& cmd)
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(cmd);
    }
    ScriptedServer::Answer answer()
    {
        return [this](ScriptedConnection&, const Variant&, Variant& varOut) {
            TCommandInfo cmd;
            {
                const std::lock_guard lock(m_mutex);
                if (!m_queue.empty()) {
                    cmd = m_queue.front();
                    m_queue.pop_front();
                }
            }
            varOut = TCommandList::CmdInfoToOle(cmd);
            return Variant::fromBool(true);
        };
    }

private:
    std::mutex m_mutex;
    std::deque<TCommandInfo> m_queue;
};

// ---- windows ----

class ScriptedWindows : public IDm1Windows {
public:
    // Answers of the next connection dialogs: settings to save, or nullopt to cancel. With
    // nothing queued the dialog is cancelled.
    std::deque<std::optional<TLianJieInfo>> connectionAnswers;
    std::deque<bool> loginAnswers;  // with nothing queued the login is cancelled
    int connectionDialogs = 0;
    int loginDialogs = 0;
    int closeRequests = 0;
    // Runs when the login dialog is shown, before it answers (a real one calls dmDenLuYanZen).
    std::function<void()> onLogin;

    bool ShowConnectionDialog(TLianJieInfo& LjInfo) override
    {
        ++connectionDialogs;
        if (connectionAnswers.empty())
            return false;
        const std::optional<TLianJieInfo> answer = connectionAnswers.front();
        connectionAnswers.pop_front();
        if (!answer)
            return false;
        LjInfo = *answer;
        return true;
    }
    bool ShowLoginDialog() override
    {
        ++loginDialogs;
        if (onLogin)
            onLogin();
        if (loginAnswers.empty())
            return false;
        const bool answer = loginAnswers.front();
        loginAnswers.pop_front();
        return answer;
    }
    void CloseMainWindow() override { ++closeRequests; }
};

inline TLianJieInfo ipSettings(const QString& host = QStringLiteral("127.0.0.1"), int port = 1687)
{
    TLianJieInfo info;
    info.LianJieLeiXin = ConIp;
    info.HostName = host;
    info.SuJuFuWuDuanKou = port;
    return info;
}
