// The online information: the download server and the maker's web site from
// the link file, the three start-up downloads (update check, statistics
// text, welcome page) and their handlers, the update and news boxes, the
// logo button's news icon and the homepage and order-page links. The
// window's logo, homepage, order-page and update-check slots hand over to it.
//
// Everything a server sends is data: it is size-limited by the downloader,
// only read as INI keys or hashed, and its links open only for http(s).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class FileDownloader;
class HDRWelcomeWindow;
class QPushButton;
class QWidget;

class COnlineController : public QObject
{
    Q_OBJECT

public:
    // window: the parent of the boxes, the downloaders and the welcome
    // window; settingsPath: the per-user folder (ending in "/") that keeps
    // the version file and the welcome page's fingerprint.
    COnlineController(QWidget *window, const QString &settingsPath);

    // The download server's base address, ending in "/": TV_DOWNLOAD_SERVER
    // when that is set, else the key "downloadserver" of the link file. Empty
    // (no downloads) when unset or not allowed: https, or http to loopback.
    static QString downloadBaseUrl();
    // The maker's web site (the logo without news): the link file's key
    // "makersite" when it is a web address, else empty.
    static QString makerSiteUrl();

    // The link file's page codes (loadLinkFile) and the two web addresses
    // made from them; empty when the translations give none.
    void setPageCodes(const QString &homepageCode, const QString &orderpageCode);
    QString homepageUrl() const;
    QString orderpageUrl() const;

    // The logo button that shows whether there is news.
    void setLogoButton(QPushButton *button);
    // The welcome window and its page download (start-up step 15).
    void createWelcomeWindow();
    HDRWelcomeWindow *welcomeWindow() const { return m_pWelcomeWindow; }
    // The version and statistics downloads (the last start-up step).
    void startDownloads();

    // The update message's HTML; empty when no newer version is known.
    QString updateText() const { return m_strUpdateText; }
    // The news in the user's language from the version file; empty when none.
    QString newsText() const { return m_strNewsText; }
    QString versionText() const { return m_strVersionText; }
    // Replies are judged against this clock stamp (MP_GetTime); tests move it
    // back to play a late reply.
    double startTime() const { return m_dStartTime; }
    void setStartTime(double stamp) { m_dStartTime = stamp; }

    // The update box; with showWhenCurrent also when there is no update.
    void showUpdateInformation(bool showWhenCurrent);
    // The logo: the news box, or the maker's web site when there is no news.
    void openLogo();
    void openHomepage();
    void openOrderpage();

    // Tests replace the update and news boxes: the title and the HTML text in.
    static std::function<void(const QString &title, const QString &html)> s_showInformationBox;

public slots:
    // The start-up downloads' handlers.
    void getDownloadedVersionText();
    void getDownloadedStatText();
    void getDownloadedText();
    void getDownloadedWelcomeText();
    void showWelcomeWindow();

private:
    void showInformationBox(const QString &title, const QString &html);
    // The translation of key with placeholder replaced by code, when that is
    // a web address; empty otherwise.
    static QString pageAddress(const char *key, const QString &placeholder, const QString &code);

    QWidget *m_pWindow;
    QString m_strSettingsPath;
    QPointer<QPushButton> m_pLogoButton;
    QString m_strHomepageCode, m_strOrderpageCode;
    QString m_strVersionText, m_strUpdateText, m_strNewsText;
    int m_iWelcomeShown = 0;
    QString m_strWelcomeUrl;
    FileDownloader *m_pVersionDownloader = nullptr, *m_pStatTextDownloader = nullptr,
                   *m_pWelcomeDownloader = nullptr;
    double m_dStartTime = 0;  // core clock at the end of the window's construction
    bool m_bVersionCheckFailed = false;  // the start-up's version download failed
    HDRWelcomeWindow *m_pWelcomeWindow = nullptr;
};
