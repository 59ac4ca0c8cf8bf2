// End to end under Xvfb: the real program opens its window, closes through
// its quit key, and the next start reopens with the same geometry.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include "tests/common/test_env.h"

namespace {

// Runs the shell script with the arguments ($1 ...) on a fresh Xvfb display,
// HOME set to home; false when it did not end within the time.
bool runUnderXvfb(const QString &home, const QString &script, const QStringList &arguments, int milliseconds,
                  QString *output)
{
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    // A temporary folder of its own: the single-instance channel lives there,
    // and a program of an earlier run that is still going down must not
    // take this run's start as a second instance.
    const QString tmp = home + QStringLiteral("/tmp");
    QDir().mkpath(tmp);
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    // The scripts look for the German window titles: a German system, so
    // that the program picks its German translation.
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("xvfb-run"), QStringList{QStringLiteral("-a"), QStringLiteral("-s"),
                                                      QStringLiteral("-screen 0 1600x1000x24"), QStringLiteral("sh"),
                                                      QStringLiteral("-c"), script, QStringLiteral("sh")} +
                                              arguments);
    if (!run.waitForFinished(milliseconds))
        return false;
    *output = QString::fromLocal8Bit(run.readAllStandardOutput());
    return true;
}

// Script functions: wait_for CONDITION polls for up to 30 s; press_until KEY
// CONDITION presses the key in window $W again every 5 s until the condition
// holds. A key that acts on the photo does nothing before the photo is open,
// which on a busy machine can be long after the window shows.
const char *const kScriptWaits =
    "wait_for() { for i in $(seq 1 120); do eval \"$1\" >/dev/null 2>&1 && return 0; sleep 0.25; done; "
    "echo timeout \"$1\"; }\n"
    "press_until() { for k in $(seq 1 12); do xdotool windowfocus $W; xdotool key \"$1\"; "
    "for i in $(seq 1 20); do eval \"$2\" >/dev/null 2>&1 && return 0; sleep 0.25; done; done; "
    "echo timeout \"$2\"; }\n";

} // namespace

TEST(MainWindowXvfb, ClosesAndReopensInTheSameState)
{
    for (const char *tool : {"xvfb-run", "xdotool"})
        if (!TestEnv::haveProgram(QString::fromLatin1(tool)))
            GTEST_SKIP() << tool << " is missing (scripts/setup installs it)";
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tavorin-vantix");
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    const QString home = TestEnv::makeTempDir(QStringLiteral("xvfb_home"));

    // Each start: wait for the window, report its geometry; the first start
    // moves and resizes it and quits with Ctrl+Q (the shipped shortcuts.ini).
    const QString script = QStringLiteral(
        "P=\"$1\"\n"
        "find_window() { for i in $(seq 1 60); do W=$(xdotool search --name 'Tavorin Vantix' | tail -1);"
        " [ -n \"$W\" ] && break; sleep 0.5; done; sleep 1; }\n"
        "\"$P\" >/dev/null 2>&1 & PID=$!\n"
        "find_window\n"
        "xdotool windowsize $W 1111 733; xdotool windowmove $W 77 66; sleep 1\n"
        "echo first $(xdotool getwindowgeometry $W | tr '\\n' ' ')\n"
        "xdotool mousemove 700 500 click 1; sleep 0.5; xdotool windowfocus $W; xdotool key ctrl+q\n"
        "for i in $(seq 1 40); do kill -0 $PID 2>/dev/null || break; sleep 0.25; done\n"
        "kill -0 $PID 2>/dev/null && { echo still-running; kill $PID; }\n"
        "\"$P\" >/dev/null 2>&1 & PID=$!\n"
        "find_window\n"
        "echo second $(xdotool getwindowgeometry $W | tr '\\n' ' ')\n"
        "kill $PID\n");
    QString out;
    ASSERT_TRUE(runUnderXvfb(home, script, {program}, 120000, &out));
    EXPECT_FALSE(out.contains(QStringLiteral("still-running"))) << out.toStdString();

    static const QRegularExpression line(QStringLiteral("(first|second) Window \\d+ +Position: (\\d+),(\\d+).*Geometry: (\\d+)x(\\d+)"));
    QStringList geometries;
    for (const QString &l : out.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch())
            geometries << m.captured(2) + "," + m.captured(3) + " " + m.captured(4) + "x" + m.captured(5);
    }
    ASSERT_EQ(geometries.size(), 2) << out.toStdString();
    EXPECT_EQ(geometries[0], QString("77,66 1111x733"));
    EXPECT_EQ(geometries[1], geometries[0]);

    QSettings ini(home + QStringLiteral("/Tavorin Vantix 1/window.ini"), QSettings::IniFormat);
    EXPECT_FALSE(ini.value(QStringLiteral("window/geometry")).toByteArray().isEmpty());
    EXPECT_FALSE(ini.value(QStringLiteral("window/state")).toByteArray().isEmpty());
}

// The result saved through the save key into the remembered folder and
// format, then printed through the print dialog's "Print to File (PDF)" (the dialog
// speaks the interface's language: "Drucken" in German).
TEST(MainWindowXvfb, SavesAndPrintsTheLoadedPhotograph)
{
    for (const char *tool : {"xvfb-run", "xdotool", "identify", "pdfinfo", "pdfimages"})
        if (!TestEnv::haveProgram(QString::fromLatin1(tool)))
            GTEST_SKIP() << tool << " is missing (scripts/setup installs it)";
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tavorin-vantix");
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    const QString home = TestEnv::makeTempDir(QStringLiteral("xvfb_save_home"));
    const QString out = home + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(out));
    {
        QSettings memory(home + QStringLiteral("/Tavorin Vantix 1/lastsaveformat.ini"), QSettings::IniFormat);
        memory.setValue(QStringLiteral("lastDialogPath"), out);
        memory.setValue(QStringLiteral("lastSavedFormat"), 7);  // "PNG 16-Bit (*.png)"
    }
    {
        // Straight to the file dialog: the crop window before saving is off.
        QSettings options(home + QStringLiteral("/Tavorin Vantix 1/options.ini"), QSettings::IniFormat);
        options.setValue(QStringLiteral("automatics/m_pAutoSaveImageCropWindowCheckBox"), false);
    }
    const QString photo = TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers2.jpg");

    // Every wait polls with a generous limit; Return accepts each dialog.
    const QString script = QLatin1String(kScriptWaits) + QStringLiteral(
        "P=\"$1\"; H=\"$2\"\n"
        "\"$P\" \"$3\" >/dev/null 2>&1 & PID=$!\n"
        "wait_for 'xdotool search --name \"Tavorin Vantix\"'\n"
        "W=$(xdotool search --name 'Tavorin Vantix' | tail -1); sleep 2\n"
        "press_until ctrl+s 'xdotool search --name \"Ergebnisbild speichern\"'; sleep 0.5; xdotool key Return\n"
        "wait_for 'ls \"$H\"/out/*.png'; sleep 1\n"
        "xdotool windowfocus $W; xdotool key ctrl+p\n"
        "wait_for 'xdotool search --name \"^(Print|Drucken)\"'; sleep 0.5; xdotool key Return\n"
        "wait_for 'ls \"$H\"/*.pdf'; sleep 1\n"
        "kill $PID\n");
    QString log;
    ASSERT_TRUE(runUnderXvfb(home, script, {program, home, photo}, 180000, &log));
    EXPECT_FALSE(log.contains(QStringLiteral("timeout"))) << log.toStdString();

    // Saved in the remembered folder, in the remembered format.
    const QStringList saved = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1) << saved.join(' ').toStdString();
    EXPECT_TRUE(saved[0].endsWith(QStringLiteral(".png")));
    QProcess identify;
    identify.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h %z %m"),
                                                out + QStringLiteral("/") + saved[0]});
    ASSERT_TRUE(identify.waitForFinished(30000));
    EXPECT_EQ(QString::fromLocal8Bit(identify.readAllStandardOutput()), QStringLiteral("1080 720 16 PNG"));

    // One landscape page holding the photograph at its own size.
    const QStringList pdfs = QDir(home).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const QString pdf = home + QStringLiteral("/") + pdfs[0];
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString infoText = QString::fromLocal8Bit(info.readAllStandardOutput());
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << infoText.toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(infoText);
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(images.waitForFinished(30000));
    const QStringList rows = QString::fromLocal8Bit(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].split(' ', Qt::SkipEmptyParts).mid(3, 2), (QStringList{"1080", "720"}));
}

// "Ergebnisbild extern öffnen" (its key, Ctrl+E) with an editor set in the
// options: the editor starts on the file that was written. A screenshot of
// the window goes to $TV_SCREENSHOT_DIR when set.
TEST(MainWindowXvfb, SendToStartsTheEditorOnTheWrittenFile)
{
    for (const char *tool : {"xvfb-run", "xdotool"})
        if (!TestEnv::haveProgram(QString::fromLatin1(tool)))
            GTEST_SKIP() << tool << " is missing (scripts/setup installs it)";
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tavorin-vantix");
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    const QString home = TestEnv::makeTempDir(QStringLiteral("xvfb_send_home"));
    const QString editor = home + QStringLiteral("/bin/editor");
    const QString log = home + QStringLiteral("/editor.log");
    QDir().mkpath(home + QStringLiteral("/bin"));
    {
        QFile f(editor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf 'argc=%s\\n' \"$#\" > '%1.part'\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1.part'; done\nmv '%1.part' '%1'\n")
                    .arg(log)
                    .toUtf8());
    }
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        QSettings options(home + QStringLiteral("/Tavorin Vantix 1/options.ini"), QSettings::IniFormat);
        options.setValue(QStringLiteral("external/editor"), editor);
        options.setValue(QStringLiteral("external/index"), 0);
        options.setValue(QStringLiteral("external/saveformat"), 0);
        options.setValue(QStringLiteral("external/useoriginalpath"), false);
    }
    const QString photo = TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg");
    const QString shots = QString::fromLocal8Bit(qgetenv("TV_SCREENSHOT_DIR"));
    const QString script = QLatin1String(kScriptWaits) + QStringLiteral(
        "P=\"$1\"; H=\"$2\"; S=\"$4\"\n"
        "\"$P\" \"$3\" >/dev/null 2>&1 & PID=$!\n"
        "wait_for 'xdotool search --name \"Tavorin Vantix\"'\n"
        "W=$(xdotool search --name 'Tavorin Vantix' | tail -1); sleep 2\n"
        "press_until ctrl+e 'test -f \"$H\"/editor.log'\n"
        "if [ -n \"$S\" ] && command -v import >/dev/null; then import -window root \"$S\"/send-to.png; fi\n"
        "kill $PID\n");
    QString output;
    ASSERT_TRUE(runUnderXvfb(home, script, {program, home, photo, shots}, 180000, &output));
    EXPECT_FALSE(output.contains(QStringLiteral("timeout"))) << output.toStdString();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("argc=1"));
    EXPECT_TRUE(lines[1].startsWith(QLatin1Char('/'))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("/OSTRELVantixExport/OldHouse2.tif"))) << lines[1].toStdString();
    EXPECT_TRUE(QFile::exists(lines[1]));
}
