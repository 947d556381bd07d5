#include "client/core/ServerConnection.h"

#include "client/core/CallPump.h"
#include "platform/rpc/Client.h"

#include <algorithm>
#include <optional>

namespace {

rpc::ClientOptions optionsForThisThread()
{
    rpc::ClientOptions options;
    if (CallPump::OnUiThread())
        options.whileWaiting = CallPump::Pump;
    return options;
}

class RpcServerConnection : public TServerConnection {
public:
    explicit RpcServerConnection(int callTimeoutMs) : m_client(optionsForThisThread()), m_callTimeoutMs(callTimeoutMs) {}

    void Open(const TServerAddress& address, int connectTimeoutMs)
    {
        m_client.connect(address.HostName, address.Port, address.Password, connectTimeoutMs);
    }

    Variant Call(const QString& method, const Variant& varIn, Variant& varOut) override
    {
        return CallWithin(m_callTimeoutMs, method, varIn, varOut);
    }

    Variant CallWithin(int timeoutMs, const QString& method, const Variant& varIn, Variant& varOut) override
    {
        std::optional<CallPump::TCallScope> scope;
        if (CallPump::OnUiThread())
            scope.emplace();
        const int limit = m_callTimeoutMs < 0 ? timeoutMs : timeoutMs < 0 ? m_callTimeoutMs : std::min(timeoutMs, m_callTimeoutMs);
        return m_client.call(method, varIn, varOut, limit);
    }

    bool IsOpen() const override { return m_client.isAlive(); }

    void Abort() override { m_client.abort(); }

private:
    rpc::Client m_client;
    int m_callTimeoutMs;
};

}  // namespace

TRpcServerConnector::TRpcServerConnector(int connectTimeoutMs, int callTimeoutMs)
    : m_connectTimeoutMs(connectTimeoutMs), m_callTimeoutMs(callTimeoutMs)
{
}

std::unique_ptr<TServerConnection> TRpcServerConnector::Connect(const TServerAddress& address)
{
    auto connection = std::make_unique<RpcServerConnection>(m_callTimeoutMs);
    connection->Open(address, m_connectTimeoutMs);
    return connection;
}
