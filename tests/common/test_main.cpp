// GoogleTest main for every test program: a private HOME and XDG folders,
// the offscreen platform for widgets, and the Qt application object. Widget
// programs also work in a private folder that holds the program's shipped
// settings (the system presets a main window cannot start without).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#ifdef TV_TEST_GUI
#include <QApplication>
#else
#include <QCoreApplication>
#endif

int main(int argc, char **argv)
{
    // Must happen before Qt caches any standard location.
    QTemporaryDir home(QDir::tempPath() + "/tv-test-home-XXXXXX");
    if (!home.isValid())
        return 2;
    const QByteArray h = QFile::encodeName(home.path());
    setenv("HOME", h.constData(), 1);
    setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
    setenv("XDG_CACHE_HOME", (h + "/.cache").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (h + "/.runtime").constData(), 1);
    QDir().mkpath(home.path() + "/.runtime");
    QFile::setPermissions(home.path() + "/.runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A private temporary folder too: the program's single-instance lock and
    // its message segment live there, so a program a test starts never meets
    // one that runs elsewhere on the machine.
    QDir().mkpath(home.path() + "/tmp");
    setenv("TMPDIR", (h + "/tmp").constData(), 1);
    // No test reaches the program's download server.
    setenv("TV_DOWNLOAD_SERVER", "", 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

#ifdef TV_TEST_GUI
    const QString work = home.path() + "/work";
    const QString shipped = QStringLiteral(TV_SOURCE_DIR "/resources/data/settings");
    QDir().mkpath(work + "/settings");
    for (const QString &name : QDir(shipped).entryList(QDir::Files))
        QFile::copy(shipped + "/" + name, work + "/settings/" + name);
    QDir::setCurrent(work);
#endif

    ::testing::InitGoogleTest(&argc, argv);
#ifdef TV_TEST_GUI
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
