// The checked window state in "window.ini" and the frame kept on the screens.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QIODevice>
#include <QSettings>

#include "mainwindow/window_state_file.h"
#include "tests/common/test_env.h"

// Exercises the code that keeps the main window's saved placement usable when "window.ini" is
// damaged. Geometry and state go through a real ini file in a temporary directory, are damaged one
// key at a time and must then read back as empty. The layout bytes get a stricter structural
// check, fed by recorded fixtures and by a builder of nested layouts. The start-pending mark and
// the clamping of a frame to the screens are tested on their own; the tests share no state.
TEST(WindowStateFile, IntactStateReadsBackDamagedOrUncheckedStateDoesNot)
{
    const QString path = TestEnv::makeTempDir(QStringLiteral("window-state")) + QStringLiteral("/window.ini");
    // The explicit lengths are needed because the state begins with zero bytes, where a plain C
    // string would end. They count the four binary bytes and the text: 4 + 9 and 4 + 6.
    const SSavedWindowState saved{QByteArray("\x01\xd9\xd0\xcb geometry", 13), QByteArray("\x00\x00\x00\xff state", 10)};
    {
        // The inner block destroys the writer, which flushes the values to disk before the reader
        // opens the path.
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
            // Each case writes the intact state again first, so only its own key is wrong and no
            // earlier damage carries over.
            QSettings s(path, QSettings::IniFormat);
            WriteSavedWindowState(s, saved);
            if (c.value.isValid())
                s.setValue(QLatin1String(c.key), c.value);
            else
                s.remove(QLatin1String(c.key));
        }
        const QSettings s(path, QSettings::IniFormat);
        const SSavedWindowState back = ReadSavedWindowState(s);
        // Both parts must come back empty although one key was touched: the pair is accepted or
        // refused as a whole.
        EXPECT_TRUE(back.geometry.isEmpty());
        EXPECT_TRUE(back.state.isEmpty());
    }
}

namespace {

QByteArray fixtureState(const char *file)
{
    return QSettings(QStringLiteral(TV_SOURCE_DIR "/tests/mainwindow/data/") + QLatin1String(file),
                     QSettings::IniFormat)
        .value(QStringLiteral("window/state"))
        .toByteArray();
}

// A layout of one dock area holding `depth` sequences, each inside the last.
QByteArray nestedState(int depth)
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    // The casts fix the width of each field: four bytes big-endian for qint32, one for quint8. The
    // first group marker therefore lands at offset 25, after 4 + 4 + 1 + 4 + 4 + 8 bytes.
    out << qint32(0xff) << qint32(kWindowLayoutVersion) << quint8(0xfd) << qint32(1) << qint32(0) << qint32(200)
        << qint32(300);
    // Each pass opens a group with one item that is itself a group, adding 23 bytes. The empty
    // group after the loop closes the chain, so depth 16 writes 17 groups, 16 of them nested.
    for (int d = 0; d < depth; ++d)
        out << quint8(0xfc) << quint8(Qt::Vertical) << qint32(1) << quint8(0xfc) << qint32(0) << qint32(100)
            << qint32(0) << qint32(0);
    out << quint8(0xfc) << quint8(Qt::Vertical) << qint32(0);
    out << qint32(500) << qint32(400);
    for (int corner = 0; corner < 4; ++corner)
        out << qint32(Qt::LeftDockWidgetArea);
    return state;
}

} // namespace

// QMainWindow::restoreState trusts its bytes; only states of the form
// saveState writes, within bounds, are handed to it.
TEST(WindowStateFile, OnlySoundLayoutStatesAreRestored)
{
    // The intact state of the window as the program wrote it under Xvfb.
    const QByteArray intact = fixtureState("window_damaged_geometry.ini");
    // Stops the test if the fixture is missing or altered, since the fixed offsets below hold for
    // exactly these bytes.
    ASSERT_EQ(intact.size(), 732);
    EXPECT_TRUE(IsMainWindowStateSound(intact, kWindowLayoutVersion));
    EXPECT_FALSE(IsMainWindowStateSound(intact, kWindowLayoutVersion + 1));
    // Three bytes changed, one of them the count of dock areas.
    EXPECT_FALSE(IsMainWindowStateSound(fixtureState("window_damaged_state.ini"), kWindowLayoutVersion));

    struct Case
    {
        const char *name;
        int offset;
        QByteArray bytes;  // written over the intact state at offset
    };
    // Offsets follow the layout built in nestedState: marker and version in 0 to 7, dock area
    // marker at 8, count at 9, area number at 13, size at 17, first group at 25 and its first item
    // at 31.
    const Case damages[] = {
        {"dock area count past the four areas", 9, QByteArray("\x00\x00\x00\x05", 4)},
        {"dock area number outside the table", 13, QByteArray("\x00\x00\x00\x04", 4)},
        {"negative dock area number", 13, QByteArray("\xff\xff\xff\xff", 4)},
        {"dock area size out of bounds", 17, QByteArray("\x7f\x00\x00\x00", 4)},
        {"unknown group marker", 25, QByteArray("\xf0", 1)},
        {"unknown orientation", 26, QByteArray("\x03", 1)},
        {"item count past the data", 27, QByteArray("\x00\x00\x00\xee", 4)},
        {"unknown item marker", 31, QByteArray("\xf0", 1)},
        {"unknown state flags", 72, QByteArray("\x04", 1)},
        {"a floating tab group, which this window never has", 8, QByteArray("\xf9", 1)},
    };
    for (const Case &c : damages) {
        SCOPED_TRACE(c.name);
        QByteArray state = intact;
        state.replace(c.offset, c.bytes.size(), c.bytes);
        EXPECT_FALSE(IsMainWindowStateSound(state, kWindowLayoutVersion));
    }
    EXPECT_FALSE(IsMainWindowStateSound(intact + '\0', kWindowLayoutVersion));
    // Repeats everything after the eight-byte header, so well-formed sections that occur twice
    // must be refused too.
    EXPECT_FALSE(IsMainWindowStateSound(intact + intact.mid(8), kWindowLayoutVersion));
    // A shorter state is refused unless it ends where a whole section does.
    for (int size = 0; size < intact.size(); ++size) {
        if (IsMainWindowStateSound(intact.left(size), kWindowLayoutVersion)) {
            SCOPED_TRACE(size);
            // A passing prefix may be the bare header or end just before a 0xfc marker. The cast
            // matters where char is signed, as 0xfc would compare as -4.
            EXPECT_TRUE(size == 8 || quint8(intact.at(size)) == 0xfc);
        }
    }
    // Groups nest sixteen deep at most.
    EXPECT_TRUE(IsMainWindowStateSound(nestedState(16), kWindowLayoutVersion));
    EXPECT_FALSE(IsMainWindowStateSound(nestedState(17), kWindowLayoutVersion));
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
    // Clearing the mark removes the key rather than storing false.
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
    // The size is cut to the chosen screen first, then the position is shifted inside it. The
    // frame at x 1500, 1500 wide, covers 100 columns of the left screen and 1280 of the right, so
    // it becomes 1280 wide at x 1600. With no screens the frame is returned unchanged.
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
