#pragma once
// HTTP GET for the outside web services (public address, name service, upgrade): one request at
// a time, either running in the background with a callback, or run to its end in a local event
// loop, so the windows keep painting while it waits.

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;
class QNetworkReply;

struct TWebReply {
    bool ok = false;
    QByteArray body;    // empty when a sink took it
    QString errorText;  // why it failed
};

class TWebFetch : public QObject {
    Q_OBJECT
public:
    // By default a request that neither sends nor receives anything for this long fails.
    static constexpr int TransferTimeoutMs = 30000;

    explicit TWebFetch(QObject* parent = nullptr, int transferTimeoutMs = TransferTimeoutMs);
    ~TWebFetch() override;

    // Starts a GET in the background, breaking off the running one first (whose callback then
    // never runs). `done` runs once, when the request ends.
    void start(const QUrl& url, std::function<void(const TWebReply&)> done);

    // Runs a GET to its end in a local event loop that handles the events of `events`. With a
    // sink the body is written to it as it arrives; progress gets the bytes so far and the
    // announced total (-1 when unknown).
    TWebReply fetch(const QUrl& url, QIODevice* sink = nullptr,
                    const std::function<void(qint64, qint64)>& progress = {},
                    QEventLoop::ProcessEventsFlags events = QEventLoop::AllEvents);

    // Breaks off the running request: a background one silently, a fetch with a failed reply.
    void abort();
    bool isRunning() const { return !m_reply.isNull(); }

private:
    QNetworkReply* get(const QUrl& url);

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    int m_transferTimeoutMs;
};
