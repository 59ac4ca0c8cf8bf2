// The online information: the download server and the maker's web site from
// the link file, the handlers of the three start-up downloads (update check,
// statistics text, welcome page), the update and news boxes, the logo button
// and the homepage and order-page links.
//
// Everything a server sends is data: it is size-limited by the downloader,
// only read as INI keys or hashed, and its links open only for http(s).
#include "gui/theme_icons.h"
#include "mainwindow/HDRMainWindow.h"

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
#include "mainwindow/ini_writer.h"
#include "platform/atomic_file.h"
#include "platform/url_opener.h"

std::function<void(const QString &, const QString &)> HDRMainWindow::s_showInformationBox;

namespace {

// Replies later than this after start-up are ignored.
constexpr double kReplyDeadlineMs = 2000.0;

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
    QString out = text;
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
            c = QLatin1Char('?');
    return out.toStdString();
}

} // namespace

// ------------------------------------------------------------- addresses

QString HDRMainWindow::downloadBaseUrl()
{
    const QString address = qEnvironmentVariableIsSet("TV_DOWNLOAD_SERVER")
                                ? qEnvironmentVariable("TV_DOWNLOAD_SERVER")
                                : linkFileValue(QStringLiteral("downloadserver"));
    if (address.trimmed().isEmpty())
        return QString();
    QString why;
    const QString base = OnlineInformation::CheckedDownloadBase(address, &why);
    if (base.isEmpty())
        std::cout << "Download server not used (" << why.toStdString() << "): " << address.toStdString()
                  << std::endl;
    return base;
}

QString HDRMainWindow::makerSiteUrl()
{
    const QString address = linkFileValue(QStringLiteral("makersite"));
    return OnlineInformation::IsWebLink(address) ? QUrl(address).toString(QUrl::FullyEncoded) : QString();
}

QString HDRMainWindow::pageAddress(const char *key, const QString &placeholder, const QString &code)
{
    QString address = tr(key);
    address.replace(placeholder, code, Qt::CaseInsensitive);
    address = address.trimmed();
    return OnlineInformation::IsWebLink(address) ? address : QString();
}

QString HDRMainWindow::getHomepageUrl() const
{
    return pageAddress(QT_TR_NOOP("Homepage URL"), QStringLiteral("CODE_HOMEPAGEURL"), m_strHomepageCode);
}

QString HDRMainWindow::getOrderpageUrl() const
{
    return pageAddress(QT_TR_NOOP("Orderpage URL"), QStringLiteral("CODE_ORDERPAGEURL"), m_strOrderpageCode);
}

// ------------------------------------------------------- version file

void HDRMainWindow::getDownloadedVersionText()
{
    const QString prefix = programTitle();
    const QString path = m_strSettingsPath + QStringLiteral("versiondownload.ini");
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
        QString error;
        if (!Helper::WriteFileAtomically(path, (m_strVersionText + QStringLiteral("\n")).toUtf8(), &error))
            std::cout << "Could not write " << path.toStdString() << ": " << error.toStdString() << std::endl;
    }

    m_strUpdateText.clear();
    m_strNewsText.clear();
    const OnlineInformation::SPublishedVersion published =
        OnlineInformation::ReadPublishedVersion(path, prefix, sessionLocale());
    m_strNewsText = published.news;
    std::cout << "|" << prefix.toStdString() << "| act: " << OnlineInformation::kOwnVersionNumber
              << " - dwn: " << published.number() << std::endl;

    if (published.number() > OnlineInformation::kOwnVersionNumber) {
        // The download page is the server's text: escaped, and a link only
        // when it is a web address.
        const QString page = published.downloadPage.toHtmlEscaped();
        const QString link = OnlineInformation::IsWebLink(published.downloadPage)
                                 ? QStringLiteral("<a href=\"") +
                                       QString::fromLatin1(QUrl(published.downloadPage).toEncoded()).toHtmlEscaped() +
                                       QStringLiteral("\">") + page + QStringLiteral("</a>")
                                 : page;
        m_strUpdateText = QStringLiteral("<center><p><font size=\"5\" color=\"#001f00\"><b>") +
                          tr("Eine neue Version ist verfügbar") + QStringLiteral("</b><br/>") +
                          prefix.toHtmlEscaped() + OnlineInformation::VersionLabel(published) +
                          QStringLiteral("<br/><br/>") + tr("Zum Download bitte den Link anklicken") +
                          QStringLiteral("</font><br/><font size=\"5\" color=\"#1f0000\">") + link +
                          QStringLiteral("</font><br/></p></center>");
    }
    showUpdateInformation(false);
    if (logoButton)
        logoButton->setIcon(GUI::ThemeIcon(m_strNewsText.isEmpty() ? QStringLiteral("Holmgard")
                                                                     : QStringLiteral("HolmgardNews")));
}

void HDRMainWindow::showUpdateInformation(bool showWhenCurrent)
{
    if (m_strUpdateText.isEmpty()) {
        if (!showWhenCurrent)
            return;
        // "Current" only when a server was asked and answered.
        const QString text = !m_pVersionDownloader ? tr("Es ist kein Update-Server eingestellt: "
                                                        "es wurde nicht nach einer neuen Version gesucht.")
                             : m_bVersionCheckFailed ? tr("Der Update-Server war nicht erreichbar: "
                                                          "es konnte nicht nach einer neuen Version gesucht werden.")
                                                     : tr("Sie benutze die aktuelle Version");
        showInformationBox(tr("Update-Information"),
                           QStringLiteral("<center><p><font size=\"5\" color=\"#001f00\">") + text +
                               QStringLiteral("</font></center>"));
        return;
    }
    showInformationBox(tr("Update-Information"), m_strUpdateText);
}

void HDRMainWindow::showInformationBox(const QString &title, const QString &html)
{
    if (s_showInformationBox) {
        s_showInformationBox(title, html);
        return;
    }
    HDRMessageBox box(this, QMessageBox::NoIcon, title, html, QString(), tr("Ok"));
    box.setTextFormat(Qt::RichText);
    box.setStyleSheet(QStringLiteral("QMessageBox { background-color: #5f5f5f; } "
                                     "QPushButton { min-width: 90px; min-height: 25px; }"));
    // The text may come from the server: the box opens its web and mail
    // links only, never a file or a program.
    box.setModal(true);
    box.exec();
}

void HDRMainWindow::updateCheckOnMenu()
{
    // Reports the check made at start-up; nothing is downloaded again.
    showUpdateInformation(true);
}

// --------------------------------------------------- statistics text

void HDRMainWindow::getDownloadedStatText()
{
    if (MP_GetElapsedTime(m_dStartTime) > kReplyDeadlineMs) {
        std::cout << "StatText skipped (2000ms elapsed)" << std::endl;
        return;
    }
    const QByteArray bytes = m_pStatTextDownloader ? m_pStatTextDownloader->downloadedData() : QByteArray();
    std::cout << "---------- downloaded stat/*.txt ------------" << std::endl;
    std::cout << printableText(OnlineInformation::ReplyText(bytes)) << std::endl;
    std::cout << "------ end downloaded stat/*.txt ------------" << std::endl;
}

void HDRMainWindow::getDownloadedText()
{
    if (MP_GetElapsedTime(m_dStartTime) > kReplyDeadlineMs) {
        std::cout << "StatText skipped (2000ms elapsed)" << std::endl;
        return;
    }
    std::cout << "---------- downloaded stat/*.txt ------------" << std::endl;
}

// ------------------------------------------------------ welcome page

void HDRMainWindow::getDownloadedWelcomeText()
{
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
    const QString stored = QSettings(file, QSettings::IniFormat).value(QStringLiteral("Hash")).toString();
    if (!showAlways && hash == stored) {
        std::cout << "Welcome Window skipped (hash identical)" << std::endl;
        return;
    }
    QString error;
    if (!WriteIniAtomically(
            file, [&hash](QSettings &welcome) { welcome.setValue(QStringLiteral("Hash"), hash); }, &error))
        std::cout << "Could not write " << file.toStdString() << ": " << error.toStdString() << std::endl;
}

void HDRMainWindow::showWelcomeWindow()
{
    if (m_iWelcomeShown != 0 || !m_pWelcomeWindow)
        return;
    m_iWelcomeShown = 1;
    m_pWelcomeWindow->setModal(false);
    m_pWelcomeWindow->show();
}

// ------------------------------------------------- logo and web links

void HDRMainWindow::holmgardLogo()
{
    if (!m_strNewsText.isEmpty()) {
        showInformationBox(tr("Neuigkeiten"), m_strNewsText);
        return;
    }
    const QString site = makerSiteUrl();
    if (!site.isEmpty())
        Helper::OpenUrl(QUrl(site));
}

void HDRMainWindow::homepage()
{
    addStatisticValue(QStringLiteral("m_iHomepageOpened"), 1);
    const QString address = getHomepageUrl();
    if (!address.isEmpty())
        Helper::OpenUrl(QUrl(address));
}

void HDRMainWindow::orderpage()
{
    const QString address = getOrderpageUrl();
    if (!address.isEmpty())
        Helper::OpenUrl(QUrl(address));
}
