#pragma once
// TServerContainer1: the remote-method service of the server. Starting it makes a fresh
// connection pool and listens; stopping it lets the calls in progress end, then frees the pool.
// The session registry and the account-set list outlive both: the main window owns them.
// Start, Stop and the state queries belong to one controlling thread.

#include "common/QvClasses.h"
#include "platform/rpc/Server.h"
#include "server/core/AccountSetList.h"
#include "server/core/ConnectionPool.h"
#include "server/core/ServerMethods.h"
#include "server/core/ServerSettings.h"
#include "server/core/SessionRegistry.h"

#include <QHostAddress>
#include <QString>

#include <memory>

class TServerContainer1 {
public:
    // accountSets may be null (then the account-set list cannot be read by clients).
    TServerContainer1(const TAppInfo_qv& app, TServerClasses& sessions, AccountSetList* accountSets);
    ~TServerContainer1();  // stops first
    TServerContainer1(const TServerContainer1&) = delete;
    TServerContainer1& operator=(const TServerContainer1&) = delete;

    // Listens on address:port (0 picks a free port), clients proving connectionPassword, with a
    // new pool opening the databases with dbPassword, each with a cache of dbCachePages pages.
    // Stops a running service first. False with ErrorString() when the port cannot be bound; no
    // pool is left then.
    bool Start(quint16 port, const QString& connectionPassword, const QString& dbPassword,
               const QHostAddress& address = QHostAddress::Any, int dbCachePages = DefaultDbCachePages);
    void Stop();

    bool IsRunning() const;
    quint16 Port() const;  // 0 when stopped
    QString ErrorString() const;
    // The pool of the running service, null when stopped.
    TDbCons* Pool() const { return m_pool.get(); }

private:
    TAppInfo_qv m_app;
    TServerClasses& m_sessions;
    AccountSetList* m_accountSets;
    rpc::Server m_server;
    std::unique_ptr<TDbCons> m_pool;
    std::unique_ptr<TServerMethods1> m_methods;
};
