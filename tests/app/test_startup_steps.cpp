// Start-up steps that work on files: the family registration, the plug-in
// files, the installer language, the first-start web page; and the input
// filter of the application object while the engine is busy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QSettings>
#include <QStringList>
#include <QTimerEvent>

#include "app/HDRApplication.h"
#include "app/startup.h"
#include "engine/engine_settings.h"
#include "tests/common/test_env.h"

namespace {

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, and the
// calling test runs on.
void touchExecutable(const QString &path, bool executable = true)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // The permissions are replaced as a whole, so the result does not depend on the process's
    // umask: the owner may read and write, and execute only if asked for.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        p |= QFile::ExeOwner;
    f.setPermissions(p);
}

// Creates the parent folders first, since tests pass paths such as "settings/link_ostrel.ini"
// below a fresh folder. Opening for writing truncates, so a second call with the same path
// replaces the content. The file is closed on return.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(StartupSteps, KeyAndVersion)
{
    EXPECT_EQ(singleInstanceKey(), QStringLiteral("HINLIS_IGANHC_1_2_S3P38I4D"));
    EXPECT_EQ(programVersionText(), QStringLiteral("1.12.2741"));
    EXPECT_EQ(QString::fromLatin1(ruleLine()), QString(61, QLatin1Char('_')));
}

// The program name in argv[0] is left out, so a count of 1 gives an empty text. Blanks inside an
// argument are kept without quotes: "two words.jpg" goes in unchanged behind the joining blank.
TEST(StartupSteps, ArgumentTextJoinsWithBlanks)
{
    char prog[] = "tavorin-vantix", a[] = "/p/one.tif", b[] = "two words.jpg";
    char *argv[] = {prog, a, b, nullptr};
    EXPECT_EQ(argumentText(3, argv), QStringLiteral("/p/one.tif two words.jpg"));
    EXPECT_EQ(argumentText(1, argv), QString());
}

// Alpha and Zeta both qualify, and Zeta wins as the last by name. "zz-readme" sorts even later but
// has no execute permission, so it must not take the place. That the probe and the uninstaller are
// passed over is settled by the next test, where nothing else is left to choose.
TEST(StartupSteps, FamilyRegistrationKeepsLastQualifyingProgram)
{
    const QString program = TestEnv::makeTempDir(QStringLiteral("progdir"));
    for (const char *name : {"Alpha", "OpenCLCheck", "unins000", "Zeta"})
        touchExecutable(program + QLatin1Char('/') + QLatin1String(name));
    touchExecutable(program + QStringLiteral("/zz-readme"), false); // not executable
    const QString family = TestEnv::makeTempDir(QStringLiteral("family")) + QStringLiteral("/Tavorin Vantix 1.ini");

    ASSERT_TRUE(writeFamilyRegistration(program, family));
    QSettings s(family, QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("Path")).toString(), program);
    EXPECT_EQ(s.value(QStringLiteral("Display_Name")).toString(), QStringLiteral("Zeta"));
    EXPECT_EQ(s.value(QStringLiteral("Application")).toString(), program + QStringLiteral("/Zeta"));
    EXPECT_EQ(s.value(QStringLiteral("Version_Family")).toInt(), 14);
    EXPECT_EQ(s.value(QStringLiteral("Version_Version")).toInt(), 2);
    EXPECT_EQ(s.value(QStringLiteral("Version_Major")).toInt(), 1);
    EXPECT_EQ(s.value(QStringLiteral("Version_Minor")).toInt(), 12);
    EXPECT_EQ(s.value(QStringLiteral("Version_Build")).toInt(), 2741);
}

// Path and version are written even when no program qualifies, and the two program entries are
// then missing altogether rather than empty. The names differ in case from those of the test
// before ("opencl-probe", "UNINS001"), so the exclusion must ignore letter case.
TEST(StartupSteps, FamilyRegistrationWithOnlyProbeAndUninstaller)
{
    const QString program = TestEnv::makeTempDir(QStringLiteral("progdir"));
    touchExecutable(program + QStringLiteral("/opencl-probe"));
    touchExecutable(program + QStringLiteral("/UNINS001"));
    const QString family = TestEnv::makeTempDir(QStringLiteral("family")) + QStringLiteral("/f.ini");

    ASSERT_TRUE(writeFamilyRegistration(program, family));
    QSettings s(family, QSettings::IniFormat);
    EXPECT_TRUE(s.contains(QStringLiteral("Path")));
    EXPECT_TRUE(s.contains(QStringLiteral("Version_Build")));
    EXPECT_FALSE(s.contains(QStringLiteral("Display_Name")));
    EXPECT_FALSE(s.contains(QStringLiteral("Application")));
}

TEST(StartupSteps, PluginCopiedOnlyIntoAnExistingInstallation)
{
    const QString program = TestEnv::makeTempDir(QStringLiteral("progdir"));
    writeFile(program + QStringLiteral("/LightroomPlugin/plugin.lua"), "return {}\n");
    // The user folder carries a trailing slash because "plugin.ini" is expected directly behind
    // it; the program and data folders are passed without one.
    const QString user = TestEnv::makeTempDir(QStringLiteral("user")) + QLatin1Char('/');
    const QString appData = TestEnv::makeTempDir(QStringLiteral("appdata"));

    // No photo-management folder: plugin.ini only, and nothing is created.
    writePluginFiles(program, user, appData);
    QSettings plugin(user + QStringLiteral("plugin.ini"), QSettings::IniFormat);
    EXPECT_EQ(plugin.value(QStringLiteral("ApplicationPath")).toString(), program);
    EXPECT_EQ(plugin.value(QStringLiteral("MaxImages")).toInt(), 1);
    // Checks the topmost folder, so not even an empty "Adobe" may be left behind.
    EXPECT_FALSE(QFileInfo::exists(appData + QStringLiteral("/Adobe")));

    // This folder is the only thing that changes between the two calls, so it alone decides about
    // the copy. "Modules" is not made here: writePluginFiles() has to create it.
    QDir().mkpath(appData + QStringLiteral("/Adobe/Lightroom"));
    writePluginFiles(program, user, appData);
    EXPECT_TRUE(QFileInfo::exists(appData + QStringLiteral("/Adobe/Lightroom/Modules/plugin.lua")));
}

// The switches are matched in their exact letter case, and an unknown one gives an empty locale.
// writeInstallerLanguage() then leaves the file alone, so a wrong switch cannot store an empty
// language.
TEST(StartupSteps, InstallerLanguageSwitches)
{
    const struct
    {
        const char *arg;
        const char *locale;
    } cases[] = {{"-Lang_DE", "de_DE"}, {"-Lang_EN", "en_GB"}, {"-Lang_FR", "fr_FR"},
                 {"-lang_fr", ""},      {"-Lang_IT", ""},      {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(installerLocale(QLatin1String(c.arg)), QLatin1String(c.locale)) << c.arg;

    const QString user = TestEnv::makeTempDir(QStringLiteral("user")) + QLatin1Char('/');
    // Writable arrays, because argv is an array of plain char pointers, to which string literals
    // do not convert.
    char prog[] = "p", init[] = "-InitializeAndExit", lower[] = "-lang_fr", fr[] = "-Lang_FR";
    char *onlyInit[] = {prog, init, nullptr};
    // The initialise switch is there but no language follows it. Both cases that must write
    // nothing come before the French one, while a missing "language.ini" still proves something.
    writeInstallerLanguage(2, onlyInit, user);
    EXPECT_FALSE(QFileInfo::exists(user + QStringLiteral("language.ini")));
    char *wrongCase[] = {prog, init, lower, nullptr};
    writeInstallerLanguage(3, wrongCase, user);
    EXPECT_FALSE(QFileInfo::exists(user + QStringLiteral("language.ini")));
    char *french[] = {prog, init, fr, nullptr};
    writeInstallerLanguage(3, french, user);
    EXPECT_EQ(QSettings(user + QStringLiteral("language.ini"), QSettings::IniFormat)
                  .value(QStringLiteral("locale"))
                  .toString(),
              QStringLiteral("fr_FR"));
}

TEST(StartupSteps, OnlyWebAddressesAreOpenable)
{
    const struct
    {
        const char *address;
        bool ok;
    } cases[] = {{"https://example.org/welcome", true},
                 {"http://example.org", true},
                 {"HTTPS://EXAMPLE.ORG/", true},
                 {"file:///etc/passwd", false},
                 {"/usr/bin/xterm", false},
                 {"javascript:alert(1)", false},
                 {"ftp://example.org/", false},
                 {"https://", false},
                 {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(isOpenableWebAddress(QLatin1String(c.address)), c.ok) << c.address;
}

// Each call stands for one program start. The calls share no state but the files, so the number of
// past openings has to survive in "oem.ini" in the user folder.
TEST(StartupSteps, FirstStartPageOpensOnTheFirstTwoStarts)
{
    const QString program = TestEnv::makeTempDir(QStringLiteral("progdir"));
    const QString user = TestEnv::makeTempDir(QStringLiteral("user")) + QLatin1Char('/');
    QStringList opened;
    // Stands in for the browser: it records the address and reports success.
    auto opener = [&opened](const QString &a) {
        opened << a;
        return true;
    };

    // No link file, then an empty address: nothing happens.
    EXPECT_FALSE(openFirstStartPage(program, user, opener));
    writeFile(program + QStringLiteral("/settings/link_ostrel.ini"), "[General]\nopenbrowserpage=\n");
    EXPECT_FALSE(openFirstStartPage(program, user, opener));
    // A start without an address must not use up one of the two openings, so no count may have
    // been stored yet.
    EXPECT_FALSE(QFileInfo::exists(user + QStringLiteral("oem.ini")));

    writeFile(program + QStringLiteral("/settings/link_ostrel.ini"),
              "[General]\nopenbrowserpage=https://example.org/welcome\n");
    EXPECT_TRUE(openFirstStartPage(program, user, opener));
    EXPECT_TRUE(openFirstStartPage(program, user, opener));
    // The third start finds two openings recorded and does not call the opener, so the list stays
    // at two.
    EXPECT_FALSE(openFirstStartPage(program, user, opener));
    EXPECT_EQ(opened.size(), 2);
    // value() gives an empty string when the list is too short, so a failed size check above does
    // not turn into an access out of range.
    EXPECT_EQ(opened.value(0), QStringLiteral("https://example.org/welcome"));

    // Removing the record starts the count again, and the page opens once more.
    QFile::remove(user + QStringLiteral("oem.ini"));
    EXPECT_TRUE(openFirstStartPage(program, user, opener));
    EXPECT_EQ(opened.size(), 3);

    // Anything that is not a web page is never handed to the opener.
    QFile::remove(user + QStringLiteral("oem.ini"));
    writeFile(program + QStringLiteral("/settings/link_ostrel.ini"),
              "[General]\nopenbrowserpage=file:///etc/passwd\n");
    // The count was removed just before, so the refusal can only come from the address and not
    // from used-up openings.
    EXPECT_FALSE(openFirstStartPage(program, user, opener));
    EXPECT_EQ(opened.size(), 3);
}

TEST(StartupSteps, BusyInputFilter)
{
    // The engine's state is global, so all three values are set to a known start, whatever an
    // earlier test left.
    MP_UI_SetAnimMode(0);
    MP_UI_SetThumbnailState(0);
    MP_UI_SetAnimStop(0);
    // The same event is reused for the idle, the calculating and the thumbnail case, so a
    // different answer can only come from the engine's state.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_FALSE(HDRApplication::filterBusyInput(&click)); // not busy: delivered

    MP_UI_SetAnimMode(1);
    QKeyEvent keyA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QKeyEvent releaseA(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QPaintEvent paint(QRect(0, 0, 4, 4));
    QResizeEvent resize(QSize(4, 4), QSize(2, 2));
    QEvent leave(QEvent::Leave), focusIn(QEvent::FocusIn), close(QEvent::Close), update(QEvent::UpdateRequest);
    QTimerEvent timer(1);
    QEvent metaCall(QEvent::MetaCall);
    // While busy, clicks, the wheel, key releases and focus gains are swallowed, but a key press
    // other than Escape is let through. Paint, resize, update, timer and queued-call events must
    // pass as well, or the windows would stop redrawing and posted calls would not run.
    const struct
    {
        QEvent *event;
        bool swallowed;
    } cases[] = {{&click, true},  {&keyA, false},   {&releaseA, true}, {&wheel, true},  {&focusIn, true},
                 {&paint, false}, {&resize, false}, {&leave, false},   {&close, false}, {&update, false},
                 {&timer, false}, {&metaCall, false}};
    for (const auto &c : cases)
        EXPECT_EQ(HDRApplication::filterBusyInput(c.event), c.swallowed) << "event type " << c.event->type();
    // None of the events above may ask the engine to stop, not even the swallowed ones.
    EXPECT_EQ(MP_UI_GetAnimStop(), 0);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape has two effects: the key press is swallowed and the stop flag is set, which the next
    // line reads back.
    EXPECT_TRUE(HDRApplication::filterBusyInput(&escape));
    EXPECT_EQ(MP_UI_GetAnimStop(), 1);

    // A thumbnail run is busy as well.
    MP_UI_SetAnimMode(0);
    // The animation mode was cleared first, so the thumbnail state alone must make the filter
    // swallow the click.
    MP_UI_SetThumbnailState(1);
    EXPECT_TRUE(HDRApplication::filterBusyInput(&click));
    // Puts the global state back for later tests, including the stop flag that Escape set. The
    // checks in this test are all EXPECT, which do not leave early, so these lines are reached
    // even after a failure.
    MP_UI_SetThumbnailState(0);
    MP_UI_SetAnimStop(0);
}
