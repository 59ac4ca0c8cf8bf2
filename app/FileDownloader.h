// Fetches one document over HTTP in the background and keeps its bytes.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkReply;

class FileDownloader : public QObject
{
    Q_OBJECT
public:
    // Issues one GET request for address at once. A document larger than
    // maxBytes is dropped (an error); a transfer that stalls for longer than
    // the transfer timeout ends as an error too.
    explicit FileDownloader(QUrl address, QObject *parent = nullptr, qint64 maxBytes = kDefaultMaxBytes);
    static constexpr qint64 kDefaultMaxBytes = 1024 * 1024;
    static constexpr int kTransferTimeoutMs = 15000;
    ~FileDownloader() override;

    // A copy of the document; empty before the reply finished and after a
    // failed download.
    QByteArray downloadedData() const;
    // True once a reply finished with an error: no network, no such host,
    // a refused connection or an HTTP error status.
    bool hasError() const;
    QString errorString() const;

signals:
    // The reply finished, successfully or not.
    void downloaded();

private slots:
    void fileDownloaded(QNetworkReply *reply);

private:
    QNetworkAccessManager m_WebCtrl;
    QByteArray m_DownloadedData;
    qint64 m_iMaxBytes;
    bool m_bTooLarge = false;
    bool m_bError = false;
    QString m_sError;
};
