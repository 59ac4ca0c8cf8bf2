// One background HTTP download.
#include "app/FileDownloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>

FileDownloader::FileDownloader(QUrl address, QObject *parent, qint64 maxBytes)
    : QObject(parent), m_iMaxBytes(maxBytes)
{
    connect(&m_WebCtrl, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
    QNetworkRequest request(address);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_WebCtrl.get(request);
    // The announced or the received size past the limit ends the transfer
    // before the document is held in memory.
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (!m_bTooLarge && (received > m_iMaxBytes || total > m_iMaxBytes)) {
            m_bTooLarge = true;
            reply->abort();
        }
    });
}

FileDownloader::~FileDownloader() = default;

void FileDownloader::fileDownloaded(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The body of an error page (404, 500 ...) is never handed on as the
    // document: receivers would show or parse it.
    if (m_bTooLarge || reply->error() != QNetworkReply::NoError || status >= 400 ||
        reply->bytesAvailable() > m_iMaxBytes) {
        m_bError = true;
        if (m_bTooLarge || reply->bytesAvailable() > m_iMaxBytes)
            m_sError = QStringLiteral("document larger than %1 bytes").arg(m_iMaxBytes);
        else
            m_sError = reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                               : QStringLiteral("HTTP status %1").arg(status);
        m_DownloadedData.clear();
    } else {
        m_bError = false;
        m_sError.clear();
        m_DownloadedData = reply->readAll();
    }
    reply->deleteLater();
    emit downloaded();
}

QByteArray FileDownloader::downloadedData() const
{
    return m_DownloadedData;
}

bool FileDownloader::hasError() const
{
    return m_bError;
}

QString FileDownloader::errorString() const
{
    return m_sError;
}
