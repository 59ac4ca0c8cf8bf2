// Downloads from a small HTTP server that the test runs on 127.0.0.1.
#include <gtest/gtest.h>

#include "app/FileDownloader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <map>

namespace {

// Answers GET requests from a fixed table of paths: (status, body).
class LocalHttpServer : public QObject
{
public:
    LocalHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    void route(const QByteArray &path, int status, const QByteArray &body) { m_routes[path] = {status, body}; }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    bool listening() const { return m_server.isListening(); }

private:
    void answer(QTcpSocket *socket)
    {
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        m_pending.erase(socket);
        int status = 404;
        QByteArray body = "<html>no such page</html>";
        if (line.size() >= 2) {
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
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    std::map<QByteArray, std::pair<int, QByteArray>> m_routes;
    std::map<QTcpSocket *, QByteArray> m_pending;
};

// Runs the event loop until the downloader reports; returns the number of
// downloaded() signalCount seen (a generous limit only guards against a hang).
int waitForDownload(FileDownloader &d)
{
    int signalCount = 0;
    QEventLoop loop;
    QObject::connect(&d, &FileDownloader::downloaded, &loop, [&] {
        ++signalCount;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    // Anything that would follow the first signal arrives now.
    QCoreApplication::processEvents();
    return signalCount;
}

class FileDownloaderTest : public ::testing::Test
{
protected:
    void SetUp() override { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
};

} // namespace

TEST_F(FileDownloaderTest, DocumentArrives)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.listening());
    QByteArray body = "version=1.12.2741\n";
    body += QByteArray(100000, 'v');
    server.route("/version.txt", 200, body);

    FileDownloader d(server.url("/version.txt"));
    EXPECT_TRUE(d.downloadedData().isEmpty());  // nothing before the reply finished
    EXPECT_EQ(waitForDownload(d), 1);
    EXPECT_FALSE(d.hasError()) << qPrintable(d.errorString());
    EXPECT_EQ(d.downloadedData(), body);
}

TEST_F(FileDownloaderTest, HttpErrorStatusIsAnErrorNotADocument)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.listening());
    server.route("/broken", 500, "<html>internal error</html>");
    for (const char *path : {"/missing", "/broken"}) {
        FileDownloader d(server.url(path));
        EXPECT_EQ(waitForDownload(d), 1) << path;
        EXPECT_TRUE(d.hasError()) << path;
        EXPECT_FALSE(d.errorString().isEmpty()) << path;
        EXPECT_TRUE(d.downloadedData().isEmpty()) << path;
    }
}

TEST_F(FileDownloaderTest, ClosedPortIsAnError)
{
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    FileDownloader d(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)));
    EXPECT_EQ(waitForDownload(d), 1);
    EXPECT_TRUE(d.hasError());
    EXPECT_TRUE(d.downloadedData().isEmpty());
}
