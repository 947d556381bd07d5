#include "client/core/NetConPool.h"

#include "common/ErrorLog.h"

#include <exception>

TNetCon::TNetCon(TServerConnector& connector, const TServerAddress& address)
    : SqlCon(connector.Connect(address)), SM(*SqlCon)
{
}

TNetConClass::TNetConClass(TServerConnector& connector, const TServerAddress& address, const QString& logFile)
    : m_connector(connector), m_address(address), m_logFile(logFile)
{
}

TNetConClass::~TNetConClass()
{
    const std::lock_guard lock(fLock);
    NetCons.clear();
}

bool TNetConClass::GetCon(TNetCon*& NetCon)
{
    const std::lock_guard lock(fLock);
    const auto self = std::this_thread::get_id();
    // A connection that failed at the transport, or that the server closed (a server restarted
    // meanwhile), is not handed out while a fresh one can be opened in its place.
    TNetCon* closed = nullptr;
    for (const auto& con : NetCons) {
        if (con->Owner != self || con->OnUse)
            continue;
        if (!con->SqlCon->IsOpen()) {
            closed = closed ? closed : con.get();
            continue;
        }
        con->OnUse = true;
        NetCon = con.get();
        return true;
    }
    try {
        auto con = std::make_unique<TNetCon>(m_connector, m_address);
        con->OnUse = true;
        NetCon = con.get();
        std::erase_if(NetCons, [self](const std::unique_ptr<TNetCon>& c) {
            return c->Owner == self && !c->OnUse && !c->SqlCon->IsOpen();
        });
        NetCons.push_back(std::move(con));
        return true;
    } catch (const std::exception& e) {
        // The server is away: the closed connection's call fails and reports the loss, as any
        // call on a lost connection does.
        if (closed) {
            closed->OnUse = true;
            NetCon = closed;
            return true;
        }
        WriteErrorLog(QString::fromUtf8(e.what()), m_logFile, 201110061024);
    } catch (...) {
        WriteErrorLog(QStringLiteral("unknown failure"), m_logFile, 201110061024);
    }
    return false;
}

int TNetConClass::Count() const
{
    const std::lock_guard lock(fLock);
    return int(NetCons.size());
}
