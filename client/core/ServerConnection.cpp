#include "client/core/ServerConnection.h"

#include "platform/rpc/Client.h"

namespace {

class RpcServerConnection : public TServerConnection {
public:
    explicit RpcServerConnection(int callTimeoutMs) : m_callTimeoutMs(callTimeoutMs) {}

    void Open(const TServerAddress& address, int connectTimeoutMs)
    {
        m_client.connect(address.HostName, address.Port, address.Password, connectTimeoutMs);
    }

    Variant Call(const QString& method, const Variant& varIn, Variant& varOut) override
    {
        return m_client.call(method, varIn, varOut, m_callTimeoutMs);
    }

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
