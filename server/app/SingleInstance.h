#pragma once
// One server per home folder. The first process holds a lock file in the folder and listens on a
// local socket; a later start for the same folder finds the lock taken, asks the first process to
// show its window (message 1143) and ends.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// The request a later start sends: show the window.
inline constexpr int wmShowServerWindow = 1143;

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // lockFolder holds the lock file; it must exist. The socket's name is derived from it.
    explicit TSingleInstance(const QString& lockFolder, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when this process is the first for the folder: it then keeps the lock and listens
    // for show requests until it is destroyed. False when another process holds the lock.
    bool start();

    // Sends the show request to the process that holds the lock, retrying until it listens or
    // timeoutMs passes. True when the request was delivered.
    bool askFirstToShow(int timeoutMs = 5000) const;

    // The local socket's name for this folder (a name, not a path: the system puts it in its
    // temporary folder); the same for every process of the same user.
    QString socketName() const { return m_socketName; }

signals:
    void showRequested();

private:
    QLockFile m_lock;
    QString m_socketName;
    std::unique_ptr<QLocalServer> m_server;
};
