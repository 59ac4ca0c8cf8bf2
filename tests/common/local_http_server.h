// A small HTTP server on 127.0.0.1 for the download tests: it answers GET
// requests from a fixed table of paths (status, body) and records every
// path asked for. Tests that include it link Qt Network.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <map>

// Runs on Qt signals, so it answers just while its thread's event loop is running. Each connection
// carries one request: its bytes gather in m_pending until the header is complete, then the reply
// goes out and the socket closes.
class LocalHttpServer : public QObject
{
public:
    LocalHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system pick a free one; url() asks the server for it.
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    void route(const QByteArray &path, int status, const QByteArray &body) { m_routes[path] = {status, body}; }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    bool listening() const { return m_server.isListening(); }
    // The request paths in arrival order, as sent (percent-encoded).
    QList<QByteArray> requests() const { return m_requests; }

private:
    void answer(QTcpSocket *socket)
    {
        // A request may arrive in pieces, so the bytes are kept per socket until the blank line
        // that ends the header.
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // "GET /a.zip HTTP/1.1" gives "/a.zip" as line[1], which must equal the routed path byte
        // for byte.
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        // This ends the life of request, which refers into the map; line holds its own copies.
        m_pending.erase(socket);
        int status = 404;
        QByteArray body = "<html>no such page</html>";
        if (line.size() >= 2) {
            m_requests.append(line[1]);
            auto it = m_routes.find(line[1]);
            if (it != m_routes.end()) {
                status = it->second.first;
                body = it->second.second;
            }
        }
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") + "\r\n";
        reply += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body;
        socket->write(reply);
        // Closes after the bytes still waiting have been written.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    std::map<QByteArray, std::pair<int, QByteArray>> m_routes;
    std::map<QTcpSocket *, QByteArray> m_pending;
    QList<QByteArray> m_requests;
};
