// One background HTTP download.
#include "app/FileDownloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>

FileDownloader::FileDownloader(QUrl address, QObject *parent) : QObject(parent)
{
    connect(&m_WebCtrl, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
    m_WebCtrl.get(QNetworkRequest(address));
}

FileDownloader::~FileDownloader() = default;

void FileDownloader::fileDownloaded(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The body of an error page (404, 500 ...) is never handed on as the
    // document: receivers would show or parse it.
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        m_bError = true;
        m_sError = reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                           : QStringLiteral("HTTP status %1").arg(status);
        m_DownloadedData.clear();
        reply->readAll();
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
