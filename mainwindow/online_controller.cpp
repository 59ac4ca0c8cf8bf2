// The online information: addresses, start-up downloads and their handlers,
// the update and news boxes, the logo and the web links.
#include "mainwindow/online_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <iostream>

#include "app/CSessionSettings.h"
#include "app/FileDownloader.h"
#include "app/HDRWelcomeWindow.h"
#include "app/online_information.h"
#include "engine/engine_settings.h"
#include "gui/HDRMessageBox.h"
#include "gui/theme_icons.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/ini_writer.h"
#include "mainwindow/program_title.h"
#include "platform/atomic_file.h"
#include "platform/url_opener.h"

// Turns the addresses of the link file and the translations into downloads, boxes and opened
// pages. A usable download base leads to a downloader for each file, whose signal calls the
// matching handler; the version handler then stores the reply, reads it back and fills the update
// and news texts. Those two texts drive the rest: the update box shows the first, while the second
// selects the logo's icon and what a click on it does. Without a base no download starts, but the
// welcome window and the web links still work.
std::function<void(const QString &, const QString &)> COnlineController::s_showInformationBox;

namespace {

// Replies later than this after start-up are ignored.
constexpr double kReplyDeadlineMs = 2000.0;

// The file is opened anew on each call, so an edit takes effect without a restart. A missing file
// and a missing key both give an empty string, which callers treat as not set.
QString linkFileValue(const QString &key)
{
    const QString path = QDir::currentPath() + QStringLiteral("/settings/") + QStringLiteral("link_ostrel.ini");
    if (!QFileInfo::exists(path))
        return QString();
    return QSettings(path, QSettings::IniFormat).value(key).toString().trimmed();
}

QString sessionLocale()
{
    const CSessionSettings *session = CSessionSettings::instance();
    return session ? session->locale : QString();
}

// A downloaded text for the console: line breaks and tabs kept, every other
// control character shown as "?".
std::string printableText(const QString &text)
{
    // The escape character is among those replaced, so a downloaded text can't send control
    // sequences to the terminal.
    QString out = text;
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
            c = QLatin1Char('?');
    return out.toStdString();
}

} // namespace

// The window is also the QObject parent and deletes this controller with itself. File names are
// appended directly to the settings path, so it must end with a separator.
COnlineController::COnlineController(QWidget *window, const QString &settingsPath)
    : QObject(window), m_pWindow(window), m_strSettingsPath(settingsPath)
{
}

void COnlineController::setLogoButton(QPushButton *button)
{
    m_pLogoButton = button;
}

// ---------------------------------------------- welcome window and downloads

void COnlineController::createWelcomeWindow()
{
    // With the locale "de" the page is welcome_ostrel_de.html, while a slash in the locale becomes
    // %2F and stays part of the name.
    const CSessionSettings *session = CSessionSettings::instance();
    const QString locale = session ? session->locale : QString();
    const QString base = downloadBaseUrl();
    // The locale is a file-name part: escaped, it cannot leave the folder.
    m_strWelcomeUrl = base + QStringLiteral("vantix/int/") + QStringLiteral("welcome_") + QStringLiteral("ostrel") +
                      QStringLiteral("_") + QString::fromLatin1(QUrl::toPercentEncoding(locale)) +
                      QStringLiteral(".html");
    // Without a base the downloader stays null, and the welcome handler then treats the page as
    // not downloaded. The window is created in either case.
    if (!base.isEmpty()) {
        m_pWelcomeDownloader = new FileDownloader(QUrl(m_strWelcomeUrl), this);
        connect(m_pWelcomeDownloader, &FileDownloader::downloaded, this,
                &COnlineController::getDownloadedWelcomeText);
    }
    m_pWelcomeWindow = new HDRWelcomeWindow(m_strWelcomeUrl, m_strSettingsPath, true, m_pWindow);
    m_pWelcomeWindow->setObjectName(QStringLiteral("m_pWelcomeWindow"));
}

void COnlineController::startDownloads()
{
    const QString base = downloadBaseUrl();
    // Leaving here keeps the version downloader null, which showUpdateInformation() later reads as
    // no server being set.
    if (base.isEmpty())
        return;
    const QString versionUrl =
        base + QStringLiteral("vantix/int/") + QStringLiteral("versions") + QStringLiteral(".ini");
    std::cout << "Starting Download: " << versionUrl.toStdString() << std::endl;
    m_pVersionDownloader = new FileDownloader(QUrl(versionUrl), this);
    connect(m_pVersionDownloader, &FileDownloader::downloaded, this, &COnlineController::getDownloadedVersionText);

    // The text names the build's real bitness. The name comes from the
    // translations: escaped, a "#" or "?" in it stays part of the file name.
    const QString statName = QStringLiteral("%1 %2").arg(ProgramNameText(), EditionText()) +
                             QStringLiteral("_Windows") + QStringLiteral(" %1-Bit").arg(int(sizeof(void *) * 8)) +
                             QStringLiteral(".txt");
    // Only the file name is encoded, since encoding the whole address would also escape its
    // slashes. Each space in the name becomes %20.
    const QString statUrl = base + QStringLiteral("vantix/int/stat/") +
                            QString::fromLatin1(QUrl::toPercentEncoding(statName));
    std::cout << "Starting Download: " << statUrl.toStdString() << std::endl;
    m_pStatTextDownloader = new FileDownloader(QUrl(statUrl), this);
    connect(m_pStatTextDownloader, &FileDownloader::downloaded, this, &COnlineController::getDownloadedStatText);
}

// ------------------------------------------------------------- addresses

QString COnlineController::downloadBaseUrl()
{
    // The environment variable takes precedence over the link file. If it is set but blank,
    // downloads are off even when the file names a server.
    const QString address = qEnvironmentVariableIsSet("TV_DOWNLOAD_SERVER")
                                ? qEnvironmentVariable("TV_DOWNLOAD_SERVER")
                                : linkFileValue(QStringLiteral("downloadserver"));
    if (address.trimmed().isEmpty())
        return QString();
    QString why;
    const QString base = OnlineInformation::CheckedDownloadBase(address, &why);
    // A refused address gives the same empty result as a missing one, so the reason goes to the
    // console to tell the two apart.
    if (base.isEmpty())
        std::cout << "Download server not used (" << why.toStdString() << "): " << address.toStdString()
                  << std::endl;
    return base;
}

QString COnlineController::makerSiteUrl()
{
    // An entry that is not a web link counts as missing, and openLogo() then opens nothing.
    const QString address = linkFileValue(QStringLiteral("makersite"));
    return OnlineInformation::IsWebLink(address) ? QUrl(address).toString(QUrl::FullyEncoded) : QString();
}

QString COnlineController::pageAddress(const char *key, const QString &placeholder, const QString &code)
{
    QString address = HDRMainWindow::tr(key);
    // The code replaces the placeholder wherever it occurs and in any letter case; an empty code
    // simply removes it. The check comes last because it has to judge the finished address.
    address.replace(placeholder, code, Qt::CaseInsensitive);
    address = address.trimmed();
    return OnlineInformation::IsWebLink(address) ? address : QString();
}

void COnlineController::setPageCodes(const QString &homepageCode, const QString &orderpageCode)
{
    // The codes are only stored. Addresses are put together on each request, so a later call
    // changes the next page opened.
    m_strHomepageCode = homepageCode;
    m_strOrderpageCode = orderpageCode;
}

QString COnlineController::homepageUrl() const
{
    // The key reaches tr() as a variable, which the translation tools can't collect, so the macro
    // marks the literal for them.
    return pageAddress(QT_TRANSLATE_NOOP("HDRMainWindow", "Homepage URL"), QStringLiteral("CODE_HOMEPAGEURL"),
                       m_strHomepageCode);
}

QString COnlineController::orderpageUrl() const
{
    return pageAddress(QT_TRANSLATE_NOOP("HDRMainWindow", "Orderpage URL"), QStringLiteral("CODE_ORDERPAGEURL"),
                       m_strOrderpageCode);
}

// ------------------------------------------------------- version file

void COnlineController::getDownloadedVersionText()
{
    const QString prefix = ProgramTitle();
    const QString path = m_strSettingsPath + QStringLiteral("versiondownload.ini");
    // A reply at exactly 2000 ms is still used, one at 2001 ms is not. The outcome here decides
    // only whether the stored file is replaced; the steps below run in each case.
    if (MP_GetElapsedTime(m_dStartTime) > kReplyDeadlineMs) {
        // The file of an earlier start, if any, stays and is read below.
        std::cout << "VersionText skipped (2000ms elapsed)" << std::endl;
    } else if (m_pVersionDownloader && m_pVersionDownloader->hasError()) {
        // A failed or oversized download keeps the file of an earlier start.
        m_bVersionCheckFailed = true;
        std::cout << "VersionText not downloaded: " << m_pVersionDownloader->errorString().toStdString()
                  << std::endl;
    } else {
        const QByteArray bytes = m_pVersionDownloader ? m_pVersionDownloader->downloadedData() : QByteArray();
        // Qt reads INI files as UTF-8: the text is stored that way whatever
        // the server sent.
        m_strVersionText = OnlineInformation::ReplyText(bytes);
        if (MP_UI_GetDebugOutput())
            std::cout << "Writing File: " << path.toStdString() << std::endl;
        // The write replaces the file as a whole, so a failure is only logged and the read below
        // works with what is on disk.
        QString error;
        if (!Helper::WriteFileAtomically(path, (m_strVersionText + QStringLiteral("\n")).toUtf8(), &error))
            std::cout << "Could not write " << path.toStdString() << ": " << error.toStdString() << std::endl;
    }

    // Both texts are cleared before the read, so news or an update from an earlier call can't
    // remain when the file no longer has it.
    m_strUpdateText.clear();
    m_strNewsText.clear();
    // The version is read from the file and not from the reply, so a fresh download and one kept
    // from an earlier start take the same path.
    const OnlineInformation::SPublishedVersion published =
        OnlineInformation::ReadPublishedVersion(path, prefix, sessionLocale());
    m_strNewsText = published.news;
    std::cout << "|" << prefix.toStdString() << "| act: " << OnlineInformation::kOwnVersionNumber
              << " - dwn: " << published.number() << std::endl;

    // Only a higher number counts; an equal one leaves the update text empty, which means that
    // there is no update to offer.
    if (published.number() > OnlineInformation::kOwnVersionNumber) {
        // The download page is the server's text: escaped, and a link only
        // when it is a web address.
        const QString page = published.downloadPage.toHtmlEscaped();
        // The link target is URL-encoded first and then HTML-escaped, so a "&" in the address
        // becomes "&amp;" and a quote can't end the attribute. The visible text is the escaped
        // original.
        const QString link = OnlineInformation::IsWebLink(published.downloadPage)
                                 ? QStringLiteral("<a href=\"") +
                                       QString::fromLatin1(QUrl(published.downloadPage).toEncoded()).toHtmlEscaped() +
                                       QStringLiteral("\">") + page + QStringLiteral("</a>")
                                 : page;
        m_strUpdateText = QStringLiteral("<center><p><font size=\"5\" color=\"#001f00\"><b>") +
                          HDRMainWindow::tr("Eine neue Version ist verfügbar") + QStringLiteral("</b><br/>") +
                          prefix.toHtmlEscaped() + OnlineInformation::VersionLabel(published) +
                          QStringLiteral("<br/><br/>") + HDRMainWindow::tr("Zum Download bitte den Link anklicken") +
                          QStringLiteral("</font><br/><font size=\"5\" color=\"#1f0000\">") + link +
                          QStringLiteral("</font><br/></p></center>");
    }
    // With false the box appears only for a newer version, so a start without an update stays
    // quiet.
    showUpdateInformation(false);
    if (m_pLogoButton)
        m_pLogoButton->setIcon(GUI::ThemeIcon(m_strNewsText.isEmpty() ? QStringLiteral("Holmgard")
                                                                     : QStringLiteral("HolmgardNews")));
}

void COnlineController::showUpdateInformation(bool showWhenCurrent)
{
    // An empty update text has several causes, and they are told apart only when the caller wants
    // an answer in any case. The missing downloader is tested first, because without one the
    // failure flag says nothing.
    if (m_strUpdateText.isEmpty()) {
        if (!showWhenCurrent)
            return;
        // "Current" only when a server was asked and answered.
        const QString text = !m_pVersionDownloader ? HDRMainWindow::tr("Es ist kein Update-Server eingestellt: "
                                                        "es wurde nicht nach einer neuen Version gesucht.")
                             : m_bVersionCheckFailed ? HDRMainWindow::tr("Der Update-Server war nicht erreichbar: "
                                                          "es konnte nicht nach einer neuen Version gesucht werden.")
                                                     : HDRMainWindow::tr("Sie benutze die aktuelle Version");
        showInformationBox(HDRMainWindow::tr("Update-Information"),
                           QStringLiteral("<center><p><font size=\"5\" color=\"#001f00\">") + text +
                               QStringLiteral("</font></center>"));
        return;
    }
    showInformationBox(HDRMainWindow::tr("Update-Information"), m_strUpdateText);
}

void COnlineController::showInformationBox(const QString &title, const QString &html)
{
    // A set hook takes over completely and no box is built, so callers don't wait for a click.
    if (s_showInformationBox) {
        s_showInformationBox(title, html);
        return;
    }
    HDRMessageBox box(m_pWindow, QMessageBox::NoIcon, title, html, QString(), HDRMainWindow::tr("Ok"));
    // The format is set explicitly so that Qt does not have to guess from the content whether the
    // text is markup.
    box.setTextFormat(Qt::RichText);
    box.setStyleSheet(QStringLiteral("QMessageBox { background-color: #5f5f5f; } "
                                     "QPushButton { min-width: 90px; min-height: 25px; }"));
    // The text may come from the server: the box opens its web and mail
    // links only, never a file or a program.
    box.setModal(true);
    box.exec();
}

// --------------------------------------------------- statistics text

void COnlineController::getDownloadedStatText()
{
    // The text is only printed, neither stored nor shown in a window, so skipping a late reply
    // loses nothing that other methods need.
    if (MP_GetElapsedTime(m_dStartTime) > kReplyDeadlineMs) {
        std::cout << "StatText skipped (2000ms elapsed)" << std::endl;
        return;
    }
    const QByteArray bytes = m_pStatTextDownloader ? m_pStatTextDownloader->downloadedData() : QByteArray();
    std::cout << "---------- downloaded stat/*.txt ------------" << std::endl;
    std::cout << printableText(OnlineInformation::ReplyText(bytes)) << std::endl;
    std::cout << "------ end downloaded stat/*.txt ------------" << std::endl;
}

void COnlineController::getDownloadedText()
{
    if (MP_GetElapsedTime(m_dStartTime) > kReplyDeadlineMs) {
        std::cout << "StatText skipped (2000ms elapsed)" << std::endl;
        return;
    }
    std::cout << "---------- downloaded stat/*.txt ------------" << std::endl;
}

// ------------------------------------------------------ welcome page

void COnlineController::getDownloadedWelcomeText()
{
    // A window set to show always passes both the deadline and the comparison of fingerprints
    // below.
    const bool showAlways = m_pWelcomeWindow && m_pWelcomeWindow->isShowAlways();
    if (!showAlways && MP_GetElapsedTime(m_dStartTime) > kReplyDeadlineMs) {
        std::cout << "Welcome Window skipped (2000ms elapsed)" << std::endl;
        return;
    }
    // A failed download has no page, so no fingerprint of one.
    if (!m_pWelcomeDownloader || m_pWelcomeDownloader->hasError()) {
        std::cout << "Welcome page not downloaded" << std::endl;
        return;
    }
    const QString hash = OnlineInformation::WelcomePageHash(m_pWelcomeDownloader->downloadedData());
    const QString file = m_strSettingsPath + QStringLiteral("welcome.ini");
    // On a first start the file is missing and the stored value is empty, so the page counts as
    // new.
    const QString stored = QSettings(file, QSettings::IniFormat).value(QStringLiteral("Hash")).toString();
    if (!showAlways && hash == stored) {
        std::cout << "Welcome Window skipped (hash identical)" << std::endl;
        return;
    }
    // Only the fingerprint is recorded here; opening the window is left to showWelcomeWindow(). If
    // the write fails, the next start compares with the older value again.
    QString error;
    if (!WriteIniAtomically(
            file, [&hash](QSettings &welcome) { welcome.setValue(QStringLiteral("Hash"), hash); }, &error))
        std::cout << "Could not write " << file.toStdString() << ": " << error.toStdString() << std::endl;
}

void COnlineController::showWelcomeWindow()
{
    // The mark is never reset here, so later calls do nothing even after the user has closed the
    // window. A call before the window exists does not set it, and a later call can still show it.
    if (m_iWelcomeShown != 0 || !m_pWelcomeWindow)
        return;
    m_iWelcomeShown = 1;
    m_pWelcomeWindow->setModal(false);
    m_pWelcomeWindow->show();
}

// ------------------------------------------------- logo and web links

void COnlineController::openLogo()
{
    // News takes precedence over the web site. The same text selects the logo's icon, so the news
    // icon and this branch go together.
    if (!m_strNewsText.isEmpty()) {
        showInformationBox(HDRMainWindow::tr("Neuigkeiten"), m_strNewsText);
        return;
    }
    const QString site = makerSiteUrl();
    if (!site.isEmpty())
        Helper::OpenUrl(QUrl(site));
}

void COnlineController::openHomepage()
{
    // An empty address means that the translation gave no usable web link, and the click then has
    // no effect.
    const QString address = homepageUrl();
    if (!address.isEmpty())
        Helper::OpenUrl(QUrl(address));
}

void COnlineController::openOrderpage()
{
    const QString address = orderpageUrl();
    if (!address.isEmpty())
        Helper::OpenUrl(QUrl(address));
}
