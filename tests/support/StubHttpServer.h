#pragma once
// A small HTTP server on 127.0.0.1 for the tests of the outside web services (address, name service, upgrade): it
// answers GET requests by path from a table, and 404 for anything else. It runs in the test's
// event loop, so the code under test must process events while it waits (all of ours does).

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class StubHttpServer : public QObject {
public:
    StubHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    // The body served at path ("/ip.html"); the query part of a request does not count.
    void setPage(const QString& path, const QByteArray& body) { m_pages[path] = body; }
    void removePage(const QString& path) { m_pages.remove(path); }

    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    QString baseUrl() const { return url(QStringLiteral("/")); }

    // The request targets (path and query) received, in order.
    const QStringList& requests() const { return m_requests; }

private:
    void serve(QTcpSocket* socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& buffer = m_buffers[socket];
            buffer += socket->readAll();
            if (!buffer.contains("\r\n\r\n"))
                return;
            const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
            m_buffers.remove(socket);
            const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
            m_requests.append(target);
            const QString path = QUrl(target).path();
            QByteArray response;
            if (m_pages.contains(path)) {
                const QByteArray& body = m_pages[path];
                response = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                           + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            } else {
                response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            }
            socket->write(response);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QMap<QString, QByteArray> m_pages;
    QMap<QTcpSocket*, QByteArray> m_buffers;
    QStringList m_requests;
};
