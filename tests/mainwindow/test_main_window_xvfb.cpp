// End to end under Xvfb: the real program opens its window, closes through
// its quit key, and the next start reopens with the same geometry.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include "tests/common/test_env.h"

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
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"),
                                           QStringLiteral("-screen 0 1600x1000x24"), QStringLiteral("sh"),
                                           QStringLiteral("-c"), script, QStringLiteral("sh"), program});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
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
