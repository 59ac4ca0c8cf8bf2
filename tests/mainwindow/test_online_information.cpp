// The main window's online information against a download server that the
// test runs on 127.0.0.1: the update check and its kept version file, the
// news in the user's language, late replies, the welcome page's fingerprint,
// the logo button, the homepage and order links and the link file's server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

#include <iostream>
#include <memory>
#include <sstream>

#include "app/CSessionSettings.h"
#include "app/FileDownloader.h"
#include "app/HDRStatistic.h"
#include "app/HDRWelcomeWindow.h"
#include "engine/engine_settings.h"
#include "mainwindow/HDRMainWindow.h"
#include "platform/url_opener.h"
#include "tests/common/local_http_server.h"
#include "tests/common/test_env.h"

namespace {

// A minute in the clock's unit (nanoseconds).
constexpr double kMinute = 60.0 * 1e9;

// The version file as the server publishes it: keys with blanks, no quotes.
QByteArray versionFile(const char *major, const char *minor, const char *build, const char *url = "https://example.org/get")
{
    // The leading QByteArray turns the chain of + into byte concatenation. The bytes \xc3\xa9 are
    // é in UTF-8. News exists for de_DE, fr_FR and en_GB only, and the Italian case of the news
    // test depends on that gap.
    return QByteArray("[General]\n") + "Tavorin Vantix 1_major=" + major + "\n" + "Tavorin Vantix 1_minor=" + minor +
           "\n" + "Tavorin Vantix 1_build=" + build + "\n" + "Tavorin Vantix 1_win_url=" + url + "\n" +
           "Tavorin Vantix 1_de_DE=<b>Neuigkeiten</b>\n" + "Tavorin Vantix 1_fr_FR=<b>Nouveaut\xc3\xa9s</b>\n" +
           "Tavorin Vantix 1_en_GB=<b>News</b>\n";
}

// Translates the page address keys as a shipped file could.
class AddressTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file counts as empty, and installTranslator() then returns
    // false and sends no LanguageChange event. This class answers from code, so it has to deny
    // being empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        // Comparing through QByteArray compares the text, where two const char pointers would
        // compare addresses.
        const QByteArray s(source);
        if (s == "Homepage URL")
            return QStringLiteral("https://example.org/home?c=CODE_HOMEPAGEURL");
        // The placeholder is in lower case here and in upper case in the homepage address, so that
        // one run covers both spellings.
        if (s == "Orderpage URL")
            return QStringLiteral("https://example.org/order?c=code_orderpageurl");
        if (s == "HomepageURL OSTREL NORMAL")
            return QStringLiteral("tv1");
        // A null string means "not translated": Qt goes on to the next translator and in the end
        // to the source text.
        return QString();
    }
};

// Catches std::cout while it lives.
class ConsoleCapture
{
public:
    // Members are initialised in the order of their declaration, so m_text has to stay above
    // m_previous: its buffer is already in use when m_previous is set.
    ConsoleCapture() : m_previous(std::cout.rdbuf(m_text.rdbuf())) {}
    // Runs before m_text is destroyed, so std::cout is never left with a dead buffer. Nested
    // captures would have to end in reverse order.
    ~ConsoleCapture() { std::cout.rdbuf(m_previous); }
    std::string text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    std::streambuf *m_previous;
};

// Each test gets a fresh fixture with its own server. SetUp replaces the program's static hooks,
// so boxes and opened addresses land in m_boxes and m_opened instead of on the screen. A test
// publishes replies first and then builds a window, because the window creates its downloads while
// it is constructed.
class OnlineInformationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        m_work = TestEnv::makeTempDir(QStringLiteral("online"));
        m_oldCurrent = QDir::currentPath();
        // The tests write link_ostrel.ini into the settings folder below this directory, so the
        // current directory has to be the work folder before a window is built.
        QDir::setCurrent(m_work);
        QDir().mkpath(m_work + "/settings");
        TestEnv::copySystemPresets(m_work);
        QDir().mkpath(settingsPath());
        // The settings folder lies in the home directory and outlives a single test. A version
        // file left by an earlier test would count as the kept one, and an old fingerprint would
        // make the welcome page look known.
        for (const char *file : {"versiondownload.ini", "welcome.ini"})
            QFile::remove(settingsPath() + QString::fromLatin1(file));
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        // The hook is static but captures this fixture, so TearDown must clear it before the
        // object goes away. The same holds for the URL opener below.
        COnlineController::s_showInformationBox = [this](const QString &title, const QString &html) {
            m_boxes.append({title, html});
        };
        Helper::SetUrlOpener([this](const QUrl &url) {
            m_opened.append(url);
            return true;
        });
        // Saved before the assertion: TearDown also runs when SetUp fails, and would otherwise
        // write an empty locale back.
        m_oldLocale = CSessionSettings::instance()->locale;
        ASSERT_TRUE(m_server.listening());
        qputenv("TV_DOWNLOAD_SERVER", m_server.url("/").toString().toUtf8());
    }
    void TearDown() override
    {
        // Set empty rather than unset. An unset variable would let the link file name a server,
        // while an empty one means that there is none.
        qputenv("TV_DOWNLOAD_SERVER", "");
        CSessionSettings::instance()->locale = m_oldLocale;
        COnlineController::s_showInformationBox = nullptr;
        HDRMainWindow::s_askRecoverProject = nullptr;
        Helper::SetUrlOpener(nullptr);
        QDir::setCurrent(m_oldCurrent);
    }
    static QString settingsPath() { return QDir::homePath() + QStringLiteral("/Tavorin Vantix 1/"); }
    // Routes one version file and the same welcome page for five locales, so that the test's
    // result does not depend on the language in force when the page is requested, for example
    // /vantix/int/welcome_ostrel_de_DE.html. Tests call it again for the same paths and count on
    // the later reply replacing the earlier one.
    void publish(const QByteArray &version, const QByteArray &welcome = "<html>Willkommen</html>")
    {
        m_server.route("/vantix/int/versions.ini", 200, version);
        for (const char *locale : {"de_DE", "fr_FR", "it_IT", "en_GB", "en_US"})
            m_server.route(QByteArray("/vantix/int/welcome_ostrel_") + locale + ".html", 200, welcome);
    }
    // A window whose replies count as in time (or, with lateMs, as that late),
    // once all of its downloads have reported.
    // locale: the user's language while the replies are handled (the
    // window's options set it while it is built).
    std::unique_ptr<HDRMainWindow> startWindow(double lateMs = -1, const QString &locale = QString())
    {
        auto window = std::make_unique<HDRMainWindow>(0, QString(), QString());
        if (!locale.isEmpty())
            CSessionSettings::instance()->locale = locale;
        // In time means a start one minute in the future, so the elapsed time stays negative even
        // on a slow machine. Late means a start in the past: 2500 ms times 1e6 is 2.5e9 ns, beyond
        // the 2000 ms that the console messages name.
        window->setDownloadStartTime(lateMs < 0 ? MP_GetTime() + kMinute : MP_GetTime() - lateMs * 1e6);
        // Collected and connected before this function runs any events, so that a reply arriving
        // through the event loop is counted.
        const QList<FileDownloader *> downloads = window->findChildren<FileDownloader *>();
        int left = int(downloads.size());
        QEventLoop loop;
        // The loop is also the context object of the connection. When it is destroyed on return
        // the connections end, so a download that reports after the timeout cannot reach the dead
        // local variables.
        for (FileDownloader *d : downloads)
            QObject::connect(d, &FileDownloader::downloaded, &loop, [&] {
                if (--left == 0)
                    loop.quit();
            });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);  // guards against a hang only
        // Without downloads nothing would call quit, and the loop would sit until the 30 second
        // guard fires.
        if (left > 0)
            loop.exec();
        // Lets events that the last reply's handlers posted run before the test looks at the
        // window.
        QCoreApplication::processEvents();
        // EXPECT, because ASSERT needs a function returning void. A timeout shows up here as a
        // count above zero.
        EXPECT_EQ(left, 0);
        return window;
    }
    // Returns an empty string both for a missing file and for an empty one.
    QString keptVersionFile() const
    {
        QFile f(settingsPath() + "versiondownload.ini");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    LocalHttpServer m_server;
    QString m_work, m_oldCurrent, m_oldLocale;
    // Title and HTML of the boxes, oldest first. Tests that loop clear it for each case, and the
    // size assertions also guard the access to the first element.
    QList<std::pair<QString, QString>> m_boxes;
    QList<QUrl> m_opened;
};

} // namespace

TEST_F(OnlineInformationTest, PublishedVersionsAgainstOurOwn)
{
    // The cases surround 1.12.02741, which counts as our own version. 1.11.99999 is no update
    // because the minor number outweighs any build. 22.0.0 is padded to 22.00.00000; read as one
    // number that is 2200000000, above the int limit of 2147483647.
    const struct
    {
        const char *major, *minor, *build;
        const char *label;  // empty: no update
    } cases[] = {
        {"1", "12", "02741", ""},
        {"1", "12", "02742", " V1.12.02742"},
        {"1", "13", "00000", " V1.13.00000"},
        {"1", "11", "99999", ""},
        {"22", "0", "0", " V22.00.00000"},  // past the range of an int
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.major) + "." + c.minor + "." + c.build);
        publish(versionFile(c.major, c.minor, c.build));
        m_boxes.clear();
        auto window = startWindow();
        // Kept as sent, UTF-8.
        EXPECT_TRUE(keptVersionFile().contains(QString::fromUtf8("Nouveautés"))) << keptVersionFile().toStdString();
        if (*c.label == 0) {
            EXPECT_TRUE(window->updateText().isEmpty());
            EXPECT_TRUE(m_boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(m_boxes.size(), 1);
        EXPECT_EQ(m_boxes[0].first, "Update-Information");
        EXPECT_TRUE(m_boxes[0].second.contains(QString("Tavorin Vantix 1") + c.label)) << m_boxes[0].second.toStdString();
        // The address is the default of versionFile(). As a web address it becomes a link, whereas
        // a file address is shown as plain text in a later test.
        EXPECT_TRUE(m_boxes[0].second.contains("<a href=\"https://example.org/get\">https://example.org/get</a>"));
        EXPECT_TRUE(m_boxes[0].second.contains("Eine neue Version ist verfügbar"));
    }
}

TEST_F(OnlineInformationTest, NewsInTheUsersLanguageAndTheLogo)
{
    // The version file has no it_IT entry, so the Italian user gets the en_GB text.
    const struct
    {
        const char *locale, *news;
    } cases[] = {{"de_DE", "<b>Neuigkeiten</b>"}, {"fr_FR", "<b>Nouveautés</b>"}, {"it_IT", "<b>News</b>"}};
    // Announces our own version, so no update box mixes with the news boxes counted below.
    publish(versionFile("1", "12", "02741"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        auto window = startWindow(-1, QString::fromLatin1(c.locale));
        EXPECT_EQ(window->newsText(), QString::fromUtf8(c.news));
        EXPECT_EQ(window->holmgardLogoButton()->icon().name(), "HolmgardNews");
        m_boxes.clear();
        window->holmgardLogoButton()->click();
        ASSERT_EQ(m_boxes.size(), 1);
        EXPECT_EQ(m_boxes[0].first, "Neuigkeiten");
        EXPECT_EQ(m_boxes[0].second, QString::fromUtf8(c.news));
        EXPECT_TRUE(m_opened.isEmpty());
    }

    // Without news the logo opens the maker's site, when the link file names one.
    publish("[General]\nTavorin Vantix 1_major=1\n");
    {
        // Neither news nor a maker's address exists at this point, so the click has no effect at
        // all.
        auto window = startWindow();
        EXPECT_EQ(window->holmgardLogoButton()->icon().name(), "Holmgard");
        m_boxes.clear();
        window->holmgardLogoButton()->click();
        EXPECT_TRUE(m_boxes.isEmpty());
        EXPECT_TRUE(m_opened.isEmpty());
    }
    // The temporary QSettings writes the file when it is destroyed at the end of this statement,
    // before the next window is built.
    QSettings(m_work + "/settings/link_ostrel.ini", QSettings::IniFormat)
        .setValue("makersite", "https://maker.example.org/");
    auto window = startWindow();
    window->holmgardLogoButton()->click();
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0], QUrl("https://maker.example.org/"));
}

TEST_F(OnlineInformationTest, MenuCheckReportsTheStartUpResult)
{
    publish(versionFile("1", "12", "02741"));
    auto window = startWindow();
    // Counted after the start-up downloads have reported, so that any further request would come
    // from the menu.
    const int asked = int(m_server.requests().size());
    ASSERT_TRUE(m_boxes.isEmpty());
    window->action("updateCheckAct")->trigger();
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0].first, "Update-Information");
    EXPECT_TRUE(m_boxes[0].second.contains("Sie benutze die aktuelle Version"));
    // A request begun by the trigger would need the event loop to get to the server, so pending
    // events run before the count is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_server.requests().size(), asked);  // nothing downloaded again
}

TEST_F(OnlineInformationTest, LateReplyIsIgnoredAndTheKeptFileCounts)
{
    // The file of an earlier start announced 1.12.02742; today's reply is late.
    const QByteArray kept = versionFile("1", "12", "02742");
    QFile f(settingsPath() + "versiondownload.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kept);
    // Closing flushes the text to disk, where the window built below has to find it.
    f.close();
    // The server deliberately announces another build than the kept file. A box with 02742 can
    // therefore only come from the kept file.
    publish(versionFile("1", "12", "02741"));
    ConsoleCapture console;
    auto window = startWindow(2500);
    EXPECT_NE(console.text().find("VersionText skipped (2000ms elapsed)"), std::string::npos);
    EXPECT_NE(console.text().find("StatText skipped (2000ms elapsed)"), std::string::npos);
    EXPECT_EQ(keptVersionFile().toUtf8(), kept);
    // The late reply was not taken over as version text, although the kept file still leads to the
    // update box.
    EXPECT_TRUE(window->versionText().isEmpty());
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].second.contains("V1.12.02742"));
}

TEST_F(OnlineInformationTest, OversizedOrFailedVersionReplyKeepsTheEarlierFile)
{
    // The file of an earlier start, with no newer version in it.
    const QByteArray kept = versionFile("1", "12", "02741");
    // Two bad replies: 2 MiB of filler followed by a valid 9.0.0 file, and an empty entry that
    // stands for a server error. Both offer a newer version, so using any part of them would show
    // up as an update.
    for (const QByteArray &reply : {QByteArray(2 * 1024 * 1024, 'x') + "\n" + versionFile("9", "0", "0"), QByteArray()}) {
        QFile f(settingsPath() + "versiondownload.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
        f.close();
        // The empty entry selects status 500, whose body still announces 9.0.0: the status has to
        // outweigh the content.
        if (reply.isEmpty())
            m_server.route("/vantix/int/versions.ini", 500, versionFile("9", "0", "0"));
        else
            publish(reply);
        m_boxes.clear();
        auto window = startWindow();
        EXPECT_TRUE(window->updateText().isEmpty());
        EXPECT_TRUE(m_boxes.isEmpty());
        EXPECT_EQ(keptVersionFile().toUtf8(), kept);
        // The menu's check says that the server did not answer, not that
        // this is the current version.
        window->action("updateCheckAct")->trigger();
        ASSERT_EQ(m_boxes.size(), 1);
        EXPECT_FALSE(m_boxes[0].second.contains("Sie benutze die aktuelle Version"));
        EXPECT_TRUE(m_boxes[0].second.contains("Der Update-Server war nicht erreichbar")) << m_boxes[0].second.toStdString();
    }
}

TEST_F(OnlineInformationTest, WithoutAServerTheCheckSaysNothingWasChecked)
{
    qputenv("TV_DOWNLOAD_SERVER", "");
    // Built directly, since there are no replies to wait for.
    auto window = std::make_unique<HDRMainWindow>(0, QString(), QString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_server.requests().isEmpty());
    window->action("updateCheckAct")->trigger();
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_FALSE(m_boxes[0].second.contains("Sie benutze die aktuelle Version"));
    // A different message from that for a server that fails to answer, so the user can tell the
    // two cases apart.
    EXPECT_TRUE(m_boxes[0].second.contains("Es ist kein Update-Server eingestellt")) << m_boxes[0].second.toStdString();
}

TEST_F(OnlineInformationTest, ServerTextsAreDataAndOnlyWebLinksOpen)
{
    // A download page that is a file, and news with a file link and markup.
    QByteArray file = versionFile("1", "12", "02742", "file:///etc/passwd");
    // Drops the standard German line so that the key appears once, in the version with the two
    // links added below.
    file.replace("Tavorin Vantix 1_de_DE=<b>Neuigkeiten</b>\n", "");
    file += "Tavorin Vantix 1_de_DE=<a href=\"file:///etc/passwd\">x</a> <a href=\"https://example.org/n\">n</a>\n";
    publish(file);
    auto window = startWindow(-1, "de_DE");
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_FALSE(m_boxes[0].second.contains("<a href=\"file:"));
    EXPECT_TRUE(m_boxes[0].second.contains("file:///etc/passwd"));  // shown as text

    // The real box: a click on a file link opens nothing, a web link opens.
    COnlineController::s_showInformationBox = nullptr;
    // The click further down blocks in the box's own event loop. The timer has to be set before
    // it, so that this code runs inside that loop and can close the box.
    QTimer::singleShot(0, [] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        // The object name that QMessageBox gives to its text label.
        auto *label = box->findChild<QLabel *>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        // With this off the label does not open links itself but emits linkActivated, which leaves
        // the decision to the program's handler. Emitting the signal by hand stands for a click.
        EXPECT_FALSE(label->openExternalLinks());
        emit label->linkActivated("file:///etc/passwd");
        emit label->linkActivated("https://example.org/n");
        box->close();
    });
    // A precondition of the click: without news the logo opens no box, and the timer code would
    // find no modal widget.
    ASSERT_TRUE(window->newsText().contains("https://example.org/n"));
    window->holmgardLogoButton()->click();
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0], QUrl("https://example.org/n"));
}

TEST_F(OnlineInformationTest, WelcomePageFingerprintIsWrittenOnce)
{
    publish(versionFile("1", "12", "02741"), "<html>Willkommen \xe9</html>");
    const QString welcome = settingsPath() + "welcome.ini";
    QSettings(welcome, QSettings::IniFormat).setValue("ShowAlways", false);
    // The page is read as Latin-1 and hashed as UTF-8: the single byte E9 becomes C3 A9 first. A
    // hash over the raw bytes would differ.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(QString::fromLatin1("<html>Willkommen \xe9</html>").toUtf8(), QCryptographicHash::Md5)
            .toHex());
    {
        ConsoleCapture console;
        // The returned window is not kept, so it is destroyed within this statement, before the
        // settings file is read below.
        startWindow();
        EXPECT_EQ(console.text().find("Welcome Window skipped"), std::string::npos);
    }
    EXPECT_EQ(QSettings(welcome, QSettings::IniFormat).value("Hash").toString(), hash);
    // The default is true, so a missing key fails the test as well: storing the hash must leave
    // the user's choice in place.
    EXPECT_FALSE(QSettings(welcome, QSettings::IniFormat).value("ShowAlways", true).toBool());
    {
        ConsoleCapture console;
        startWindow();
        EXPECT_NE(console.text().find("Welcome Window skipped (hash identical)"), std::string::npos);
    }
    // With "show always" ticked the same page counts again, even late.
    QSettings(welcome, QSettings::IniFormat).setValue("ShowAlways", true);
    {
        ConsoleCapture console;
        // 2500 ms would be too late for a version reply, but this setting keeps the welcome page
        // from being skipped.
        startWindow(2500);
        EXPECT_EQ(console.text().find("Welcome Window skipped"), std::string::npos);
    }
    EXPECT_EQ(QSettings(welcome, QSettings::IniFormat).value("Hash").toString(), hash);
}

TEST_F(OnlineInformationTest, ServerComesFromTheLinkFileAndNeedsAnAllowedAddress)
{
    publish(versionFile("1", "12", "02742"));
    const QString link = m_work + "/settings/link_ostrel.ini";
    // SetUp put the test server into the variable, and as long as it is set the link file does not
    // count.
    qunsetenv("TV_DOWNLOAD_SERVER");
    // Plain http away from this machine: no request at all.
    QSettings(link, QSettings::IniFormat).setValue("downloadserver", "http://downloads.example.org/");
    {
        HDRMainWindow window(0, QString(), QString());
        EXPECT_TRUE(window.findChildren<FileDownloader *>().isEmpty());
    }
    QSettings(link, QSettings::IniFormat).setValue("downloadserver", "");
    {
        HDRMainWindow window(0, QString(), QString());
        EXPECT_TRUE(window.findChildren<FileDownloader *>().isEmpty());
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
    // The test server, named without its final slash.
    QString base = m_server.url("/base").toString();
    // The address ends in "/base", and the requests below start with "/base/vantix/": the missing
    // slash is added when the path is joined.
    QSettings(link, QSettings::IniFormat).setValue("downloadserver", base);
    auto window = startWindow();
    EXPECT_TRUE(m_server.requests().contains("/base/vantix/int/versions.ini"));
    // The blanks of the product and system names arrive as %20. publish() sets no reply for this
    // path; only the request itself is checked.
    EXPECT_TRUE(m_server.requests().contains("/base/vantix/int/stat/Tavorin%20Vantix%201_Windows%2064-Bit.txt"))
        << m_server.requests().join(' ').toStdString();
    // The environment overrides the link file; set empty, it means none.
    qputenv("TV_DOWNLOAD_SERVER", "");
    // The link file still names the test server here, so the lack of downloads shows that the
    // empty variable wins.
    HDRMainWindow none(0, QString(), QString());
    EXPECT_TRUE(none.findChildren<FileDownloader *>().isEmpty());
}

TEST_F(OnlineInformationTest, HomepageAndOrderPageFromTheTranslations)
{
    qputenv("TV_DOWNLOAD_SERVER", "");
    {
        // The shipped wording names no web address: both links are off and
        // the about box's homepage is plain text.
        HDRMainWindow window(0, QString(), QString());
        EXPECT_TRUE(window.getHomepageUrl().isEmpty());
        EXPECT_FALSE(window.action("homepageAct")->isEnabled());
        EXPECT_FALSE(window.action("orderpageAct")->isEnabled());
        // Even when triggered, the action opens nothing.
        window.action("homepageAct")->setEnabled(true);
        // QAction ignores trigger() while it is disabled, so the action was enabled first; the
        // check then reaches the handler itself.
        window.action("homepageAct")->trigger();
        EXPECT_TRUE(m_opened.isEmpty());
    }
    AddressTranslator translator;
    // Installed before the window is built, because the test expects the links to be enabled
    // directly after construction.
    QCoreApplication::installTranslator(&translator);
    {
        HDRMainWindow window(0, QString(), QString());
        // CODE_HOMEPAGEURL is replaced by the translation of "HomepageURL OSTREL NORMAL", which is
        // tv1.
        EXPECT_EQ(window.getHomepageUrl(), "https://example.org/home?c=tv1");
        ASSERT_TRUE(window.action("homepageAct")->isEnabled());
        // The counter may already hold earlier openings, so the test compares the difference and
        // not a fixed number.
        const int before = window.usageStatistic()->value("m_iHomepageOpened");
        window.action("homepageAct")->trigger();
        window.action("orderpageAct")->trigger();
        ASSERT_EQ(m_opened.size(), 2);
        EXPECT_EQ(m_opened[0], QUrl("https://example.org/home?c=tv1"));
        // The order code is empty; the placeholder is matched in any case.
        EXPECT_EQ(m_opened[1], QUrl("https://example.org/order?c="));
        // Two pages were opened, but only the homepage adds to this counter.
        EXPECT_EQ(window.usageStatistic()->value("m_iHomepageOpened"), before + 1);
    }
    QCoreApplication::removeTranslator(&translator);
}
