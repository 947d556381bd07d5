/*
 * Runs one HTTP GET at a time. start() and fetch() both open their request with get(), which
 * breaks off an earlier one, and both turn the ended reply into a TWebReply. m_reply marks the
 * current request, and the handlers compare against it to notice that theirs was given up.
 */
#include "common/WebFetch.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

TWebReply replyResult(QNetworkReply* reply, bool bodyWanted)
{
    TWebReply r;
    r.ok = reply->error() == QNetworkReply::NoError;
    if (!r.ok)
        r.errorText = reply->errorString();
    else if (bodyWanted)
        r.body = reply->readAll();
    return r;
}

} // namespace

TWebFetch::TWebFetch(QObject* parent, int transferTimeoutMs)
    : QObject(parent), m_transferTimeoutMs(transferTimeoutMs)
{
}

TWebFetch::~TWebFetch()
{
    abort();
}

QNetworkReply* TWebFetch::get(const QUrl& url)
{
    abort();
    QNetworkRequest request(url);
    request.setTransferTimeout(m_transferTimeoutMs);
    m_reply = m_manager.get(request);
    return m_reply;
}

void TWebFetch::start(const QUrl& url, std::function<void(const TWebReply&)> done)
{
    QNetworkReply* reply = get(url);
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        reply->deleteLater();
        // A reply broken off by abort() has been let go already.
        if (m_reply != reply)
            return;
        // Cleared before the callback, so that done can start the next request and isRunning() is
        // already false.
        m_reply.clear();
        done(replyResult(reply, true));
    });
}

TWebReply TWebFetch::fetch(const QUrl& url, QIODevice* sink, const std::function<void(qint64, qint64)>& progress,
                           QEventLoop::ProcessEventsFlags events)
{
    QNetworkReply* reply = get(url);
    QEventLoop loop;
    bool sinkFailed = false;
    if (sink) {
        // With the loop as context, the connection ends with it, before the captured locals go.
        connect(reply, &QNetworkReply::readyRead, &loop, [&] {
            const QByteArray bytes = reply->readAll();
            if (sink->write(bytes) != bytes.size() && !sinkFailed) {
                sinkFailed = true;
                reply->abort();
            }
        });
    }
    if (progress)
        connect(reply, &QNetworkReply::downloadProgress, &loop, progress);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // For a reply that has already finished, quit would come too early and exec would not return.
    if (!reply->isFinished())
        loop.exec(events);
    // Takes the bytes that no readyRead handler has read.
    if (sink && reply->error() == QNetworkReply::NoError && !sinkFailed) {
        const QByteArray rest = reply->readAll();
        sinkFailed = sink->write(rest) != rest.size();
    }
    TWebReply r = replyResult(reply, sink == nullptr);
    // The sink's own message replaces the one left by the abort.
    if (sinkFailed) {
        r.ok = false;
        r.errorText = sink->errorString();
    }
    // Events handled in the loop may have started another request, whose pointer must stay.
    if (m_reply == reply)
        m_reply.clear();
    reply->deleteLater();
    return r;
}

void TWebFetch::abort()
{
    if (QNetworkReply* reply = m_reply.data()) {
        // Cleared first, because abort() emits finished and the handler of start() must then skip
        // its callback.
        m_reply.clear();
        reply->abort();
    }
}
