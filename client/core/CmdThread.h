#pragma once
// TGetCmdHread: the thread that polls the server's notice queue of this session.
//
// It opens its own connection (on its own thread) and asks smGetCmd for one notice; every
// notice other than -1 goes into the client's local queue and is followed by the next poll at
// once, and an empty answer (-1) by a pause of 500 ms. A failed
// poll, or a connection that cannot be opened, queues notice 1129 and ends the thread. Stop()
// ends it at once, also while a poll is blocked, and then queues nothing.

#include "client/core/ServerConnection.h"
#include "common/QvClasses.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

class TGetCmdHread : public QThread {
public:
    static constexpr int PollPauseMs = 500;

    // The session id is read once, here. The connector, the queue and the log file must outlive
    // the thread.
    TGetCmdHread(TServerConnector& connector, const TServerAddress& address, const QString& clientId,
                 TCommandList& cmdList, const QString& logFile);
    ~TGetCmdHread() override;  // stops first

    // Asks the thread to stop, aborts a poll in progress and waits for the thread to end.
    void Stop();

    bool HasStoped() const { return m_hasStoped; }

protected:
    void run() override;

private:
    bool stopRequested() const;
    void pollUntilStopped(TServerConnection& connection);
    void queueConnectionLost();

    TServerConnector& m_connector;
    const TServerAddress m_address;
    const QString m_clientId;
    TCommandList& m_cmdList;
    const QString m_logFile;

    mutable std::mutex m_mutex;           // guards the three below
    std::condition_variable m_wake;       // ends the pause between polls early
    bool fSouDonZonZhi = false;           // stop requested
    TServerConnection* m_connection = nullptr;  // the thread's own, while it exists

    std::atomic<bool> m_hasStoped{false};
};
