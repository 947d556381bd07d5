/*
 * Ties the lifetimes of pool, methods and listener together. Start builds the pool, then the
 * methods that use it, binds them and only then listens, so the first call finds everything in
 * place. Stop goes the other way and does no harm when nothing runs, which is why Start and the
 * destructor both begin with it.
 */
#include "server/core/ServerContainer.h"

TServerContainer1::TServerContainer1(const TAppInfo_qv& app, TServerClasses& sessions, AccountSetList* accountSets)
    : m_app(app), m_sessions(sessions), m_accountSets(accountSets)
{
}

TServerContainer1::~TServerContainer1()
{
    Stop();
}

bool TServerContainer1::Start(quint16 port, const QString& connectionPassword, const QString& dbPassword,
                              const QHostAddress& address, int dbCachePages)
{
    Stop();
    m_pool = std::make_unique<TDbCons>(m_app.DataPath, dbPassword, m_app.LogFile, dbCachePages);
    m_methods = std::make_unique<TServerMethods1>(
        ServerMethodsEnvironment{m_app, &m_sessions, m_pool.get(), m_accountSets});
    BindServerMethods(m_server, *m_methods);

    rpc::ServerOptions options;
    options.address = address;
    options.port = port;
    options.password = connectionPassword;
    if (m_server.start(options))
        return true;
    // The methods hold a raw pointer to the pool, so they go first, here as in Stop.
    m_methods.reset();
    m_pool.reset();
    return false;
}

void TServerContainer1::Stop()
{
    // No call may hold a pooled connection when the pool goes.
    if (m_server.isRunning())
        m_server.stop();
    m_methods.reset();
    m_pool.reset();
}

bool TServerContainer1::IsRunning() const
{
    return m_server.isRunning();
}

quint16 TServerContainer1::Port() const
{
    return m_server.port();
}

QString TServerContainer1::ErrorString() const
{
    return m_server.errorString();
}
