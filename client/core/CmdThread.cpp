#include "client/core/CmdThread.h"

#include "client/core/ServerMethodsClient.h"
#include "common/CmdIds.h"
#include "common/ErrorLog.h"
#include "common/SCCanSuLei.h"

#include <chrono>
#include <exception>
#include <memory>

TGetCmdHread::TGetCmdHread(TServerConnector& connector, const TServerAddress& address, const QString& clientId,
                           TCommandList& cmdList, const QString& logFile)
    : m_connector(connector), m_address(address), m_clientId(clientId), m_cmdList(cmdList), m_logFile(logFile)
{
}

TGetCmdHread::~TGetCmdHread()
{
    Stop();
}

void TGetCmdHread::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        fSouDonZonZhi = true;
        if (m_connection)
            m_connection->Abort();
    }
    m_wake.notify_all();
    wait();
}

bool TGetCmdHread::stopRequested() const
{
    const std::lock_guard lock(m_mutex);
    return fSouDonZonZhi;
}

void TGetCmdHread::queueConnectionLost()
{
    m_cmdList.AddCommand(CmdId::ConnectionLost, Variant(), Variant(), Variant());
}

void TGetCmdHread::run()
{
    std::unique_ptr<TServerConnection> connection;
    try {
        connection = m_connector.Connect(m_address);
    } catch (const std::exception&) {
        // A stop that came while connecting is no lost connection.
        if (!stopRequested())
            queueConnectionLost();
        m_hasStoped = true;
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_connection = connection.get();
        // Stop() may have come before the connection existed to be aborted.
        if (fSouDonZonZhi)
            connection->Abort();
    }
    pollUntilStopped(*connection);
    {
        const std::lock_guard lock(m_mutex);
        m_connection = nullptr;
    }
    connection.reset();
    m_hasStoped = true;
}

void TGetCmdHread::pollUntilStopped(TServerConnection& connection)
{
    TServerMethods1Client sm(connection);
    const Variant request = TsmGetCmd_InToOle({m_clientId});
    while (!stopRequested()) {
        TCommandInfo cmd;
        try {
            Variant answer;
            sm.smGetCmd(request, answer);  // the Boolean says nothing; the answer is the notice
            cmd = TCommandList::CmdInfoFromOle(answer);
        } catch (const std::exception& e) {
            if (stopRequested())
                return;
            WriteErrorLog(QString::fromUtf8(e.what()), m_logFile, 201104031424);
            cmd = TCommandInfo{CmdId::ConnectionLost, Variant(), Variant(), Variant(), 0};
        }
        if (cmd.MessageID != CmdId::Nothing)
            m_cmdList.AddCommand(cmd);
        if (cmd.MessageID == CmdId::ConnectionLost)
            return;
        // A notice may have more behind it: the queue is emptied before the next pause, so a
        // busy office's changes arrive together and the server's queue never overflows.
        if (cmd.MessageID != CmdId::Nothing)
            continue;
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(PollPauseMs), [this] { return fSouDonZonZhi; });
    }
}
