// The checked window state in "window.ini" and the frame kept on the screens.
#include <gtest/gtest.h>

#include <QSettings>

#include "mainwindow/window_state_file.h"
#include "tests/common/test_env.h"

TEST(WindowStateFile, IntactStateReadsBackDamagedOrUncheckedStateDoesNot)
{
    const QString path = TestEnv::makeTempDir(QStringLiteral("window-state")) + QStringLiteral("/window.ini");
    const SSavedWindowState saved{QByteArray("\x01\xd9\xd0\xcb geometry", 13), QByteArray("\x00\x00\x00\xff state", 10)};
    {
        QSettings s(path, QSettings::IniFormat);
        WriteSavedWindowState(s, saved);
    }
    {
        const QSettings s(path, QSettings::IniFormat);
        const SSavedWindowState back = ReadSavedWindowState(s);
        EXPECT_EQ(back.geometry, saved.geometry);
        EXPECT_EQ(back.state, saved.state);
    }

    struct Case
    {
        const char *name;
        const char *key;
        QVariant value;  // invalid: the key is removed
    };
    const Case damages[] = {
        {"one byte of the state changed", "window/state", QByteArray("\x00\x00\x01\xff state", 10)},
        {"geometry changed", "window/geometry", QByteArray("\x01\xd9\xd0\xcb geometrz", 13)},
        {"another layout version", "window/version", 2},
        {"no checksum (an older file)", "window/checksum", QVariant()},
        {"no version", "window/version", QVariant()},
    };
    for (const Case &c : damages) {
        SCOPED_TRACE(c.name);
        {
            QSettings s(path, QSettings::IniFormat);
            WriteSavedWindowState(s, saved);
            if (c.value.isValid())
                s.setValue(QLatin1String(c.key), c.value);
            else
                s.remove(QLatin1String(c.key));
        }
        const QSettings s(path, QSettings::IniFormat);
        const SSavedWindowState back = ReadSavedWindowState(s);
        EXPECT_TRUE(back.geometry.isEmpty());
        EXPECT_TRUE(back.state.isEmpty());
    }
}

TEST(WindowStateFile, StartPendingMark)
{
    const QString path = TestEnv::makeTempDir(QStringLiteral("window-state")) + QStringLiteral("/window.ini");
    QSettings s(path, QSettings::IniFormat);
    EXPECT_FALSE(IsWindowStartPending(s));
    SetWindowStartPending(s, true);
    EXPECT_TRUE(IsWindowStartPending(s));
    SetWindowStartPending(s, false);
    EXPECT_FALSE(IsWindowStartPending(s));
    EXPECT_FALSE(s.contains(QStringLiteral("window/startpending")));
}

TEST(WindowStateFile, FrameIsKeptOnTheScreens)
{
    const QRect left(0, 0, 1600, 1000), right(1600, 0, 1280, 1024);
    struct Case
    {
        const char *name;
        QRect frame;
        QList<QRect> screens;
        QRect kept;
    };
    const Case cases[] = {
        {"fits", QRect(77, 66, 1111, 733), {left}, QRect(77, 66, 1111, 733)},
        {"huge size from a damaged file", QRect(10, 10, 60000, 61000), {left}, QRect(0, 0, 1600, 1000)},
        {"off the right edge", QRect(1500, 900, 800, 600), {left}, QRect(800, 400, 800, 600)},
        {"negative position", QRect(-5000, -20, 800, 600), {left}, QRect(0, 0, 800, 600)},
        {"on the second screen", QRect(1700, 100, 800, 600), {left, right}, QRect(1700, 100, 800, 600)},
        {"mostly on the second screen, too wide", QRect(1500, 100, 1500, 600), {left, right},
         QRect(1600, 100, 1280, 600)},
        {"a screen that is gone", QRect(4000, 100, 800, 600), {left}, QRect(800, 100, 800, 600)},
        {"no screens known", QRect(4000, 100, 800, 600), {}, QRect(4000, 100, 800, 600)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampFrameToScreens(c.frame, c.screens), c.kept) << c.name;
}
