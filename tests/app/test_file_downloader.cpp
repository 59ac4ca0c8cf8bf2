// Downloads from a small HTTP server that the test runs on 127.0.0.1.
#include <gtest/gtest.h>

#include "app/FileDownloader.h"
#include "tests/common/local_http_server.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTimer>

namespace {

// Runs the event loop until the downloader reports; returns the number of
// downloaded() signalCount seen (a generous limit only guards against a hang).
int waitForDownload(FileDownloader &d)
{
    int signalCount = 0;
    QEventLoop loop;
    // The loop is the context object, so the connection ends with it and the lambda cannot touch
    // these locals after the function returns.
    QObject::connect(&d, &FileDownloader::downloaded, &loop, [&] {
        ++signalCount;
        loop.quit();
    });
    // If the limit is reached the count is still 0, so the caller's comparison with 1 fails
    // instead of the test hanging.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    // Anything that would follow the first signal arrives now.
    QCoreApplication::processEvents();
    return signalCount;
}

// Each test starts without a proxy, so that requests to the local server go there directly
// whatever the machine has configured.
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
    // Makes the body larger than a single short line, so a reply cut off after its first part
    // would not compare equal.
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
    // "/missing" has no route on the server and "/broken" answers 500 with a body; that body must
    // not show up as downloaded data.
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
        // Port 0 lets the system pick a free port. The listener closes at the end of the block, so
        // the number is known but nobody answers on it.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    FileDownloader d(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)));
    EXPECT_EQ(waitForDownload(d), 1);
    EXPECT_TRUE(d.hasError());
    EXPECT_TRUE(d.downloadedData().isEmpty());
}

// Checks both sides of the size limit. The first body, 2 MiB, has to stay larger than
// kDefaultMaxBytes, so raising that constant to 2 MiB or more means enlarging it here.
TEST_F(FileDownloaderTest, DocumentAboveTheLimitIsDropped)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.listening());
    server.route("/big", 200, QByteArray(2 * 1024 * 1024, 'x'));
    server.route("/limit", 200, QByteArray(FileDownloader::kDefaultMaxBytes, 'y'));
    FileDownloader big(server.url("/big"));
    EXPECT_EQ(waitForDownload(big), 1);
    EXPECT_TRUE(big.hasError());
    EXPECT_TRUE(big.downloadedData().isEmpty());
    // Exactly the limit still arrives.
    FileDownloader limit(server.url("/limit"));
    EXPECT_EQ(waitForDownload(limit), 1);
    EXPECT_FALSE(limit.hasError()) << qPrintable(limit.errorString());
    EXPECT_EQ(limit.downloadedData().size(), FileDownloader::kDefaultMaxBytes);
}
