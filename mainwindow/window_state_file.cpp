// Checked window state in "window.ini".
#include "mainwindow/window_state_file.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>

#include <iostream>

#include "docks/HDRImagePreview.h"
#include "mainwindow/ini_writer.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QSettings>

#include <algorithm>

namespace {

// Writes the main window's layout and check marks into an ini file and restores them at the next
// start. Saved bytes pass several gates on the way back: the pending mark, the version and
// checksum, and, for the dock layout, a structural walk by CStateReader before Qt parses it. The
// order of a restore matters: the mark of the last start is read first, then set anew, and only
// then does Qt receive the geometry and the dock state. The pending mark lives in the ini file
// itself, so it outlasts a process that dies during the restore.
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kStateKey = QStringLiteral("window/state");
const QString kVersionKey = QStringLiteral("window/version");
const QString kChecksumKey = QStringLiteral("window/checksum");
const QString kPendingKey = QStringLiteral("window/startpending");

// The geometry's size goes into the hash so that the border between the two arrays counts. Moving
// one byte from the end of a 66-byte geometry to the front of the state leaves the joined bytes
// equal, but the size text changes from "66" to "65" and so does the checksum.
QString checksumOf(const QByteArray &geometry, const QByteArray &state)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(kWindowLayoutVersion));
    hash.addData(QByteArray::number(geometry.size()));
    hash.addData(geometry);
    hash.addData(state);
    return QString::fromLatin1(hash.result().toHex());
}

// The markers of QMainWindow's state.
constexpr qint32 kVersionMarker = 0xff;
constexpr quint8 kDockAreasMarker = 0xfd;
constexpr quint8 kToolBarsMarker = 0xfc;  // the form Qt 6 writes
constexpr quint8 kWidgetMarker = 0xfb;
// Same value as kToolBarsMarker; the place in the stream tells them apart. At the top level 0xfc
// opens the tool bar section, inside a dock area it opens a sequence or announces a nested one.
constexpr quint8 kSequenceMarker = 0xfc;
constexpr quint8 kTabMarker = 0xfa;
constexpr quint8 kStateFlagsMask = 0x03;  // visible, floating
constexpr quint8 kFloatingFlag = 0x02;

// Bounds of what a real layout holds: far more than this window has, far less
// than what makes Qt's loops and sizes run away.
constexpr qint32 kMaxItems = 64;
// Bounds the recursion of dockGroup. dockAreas starts at depth 0, so depths 0 to 16 are read and a
// group at depth 17 is refused before its marker is read.
constexpr int kMaxDepth = 16;
constexpr qint32 kMaxExtent = 1 << 16;
constexpr qint32 kMaxWidgetSize = (1 << 24) - 1;
constexpr int kDockAreas = 4;

// Reads QMainWindow's state stream; every read checks the stream's status.
class CStateReader
{
public:
    explicit CStateReader(const QByteArray &state) : m_stream(state) {}

    bool atEnd() const { return m_stream.atEnd(); }
    // QDataStream keeps its first error until it is reset, so after a failed read every later read
    // reports failure too.
    bool ok() const { return m_stream.status() == QDataStream::Ok; }

    bool byte(quint8 &v) { m_stream >> v; return ok(); }
    bool int32(qint32 &v) { m_stream >> v; return ok(); }
    // Reads a value just to check it: the number is dropped, and the stream moves on by four bytes
    // whether or not it lies in range.
    bool int32In(qint32 low, qint32 high)
    {
        qint32 v = 0;
        return int32(v) && v >= low && v <= high;
    }
    bool uint32()
    {
        quint32 v = 0;
        m_stream >> v;
        return ok();
    }
    // -1 is allowed because an invalid QSize carries it as width and height.
    bool extent() { return int32In(-1, kMaxExtent); }
    // A minimum size may be QWIDGETSIZE_MAX.
    bool minimum() { return int32In(-1, kMaxWidgetSize); }
    bool position() { return int32In(-kMaxExtent, kMaxExtent); }
    bool name()
    {
        QString n;
        m_stream >> n;
        return ok() && n.size() <= 256;
    }

    // QDockAreaLayoutInfo: a tab group of dock widgets, or a sequence of
    // dock widgets and nested groups.
    bool dockGroup(int depth)
    {
        quint8 marker = 0, orientation = 0;
        // The fields follow in a fixed order: marker, the current tab for a tab group,
        // orientation, count. The short-circuiting conditions keep to that order, so swapping two
        // of them would read the wrong bytes.
        if (depth > kMaxDepth || !byte(marker) || (marker != kTabMarker && marker != kSequenceMarker))
            return false;
        const bool tabbed = marker == kTabMarker;
        qint32 current = -1;
        if (tabbed && !int32(current))
            return false;
        qint32 count = 0;
        // The current tab must lie in -1 to count - 1, so 3 tabs allow -1 to 2. The std::max lets
        // an empty tab group carry 0. A sequence has no such field and passes with the initial -1.
        if (!byte(orientation) || (orientation != Qt::Horizontal && orientation != Qt::Vertical) || !int32(count) ||
            count < 0 || count > kMaxItems || current < -1 || current >= std::max(count, qint32(1)))
            return false;
        for (qint32 i = 0; i < count; ++i) {
            quint8 item = 0;
            if (!byte(item))
                return false;
            if (item == kWidgetMarker) {
                quint8 flags = 0;
                if (!name() || !byte(flags) || (flags & ~kStateFlagsMask) != 0)
                    return false;
                // Floating: x, y, width, height; docked: pos, size and the
                // minimum width and height.
                const bool floating = flags & kFloatingFlag;
                // Both forms take four 32-bit values, but with different limits: a floating window
                // may lie left of or above the origin, so its x and y may be negative down to
                // -kMaxExtent.
                if (!(floating ? position() && position() && extent() && extent()
                               : extent() && extent() && minimum() && minimum()))
                    return false;
            } else if (item == kSequenceMarker && !tabbed) {
                // The 0xfc just read only announces a nested group. After its four sizes dockGroup
                // reads that group's own marker, which may be that of a tab group.
                if (!extent() || !extent() || !minimum() || !minimum() || !dockGroup(depth + 1))
                    return false;
            } else {
                return false;
            }
        }
        return true;
    }

    // QDockAreaLayout: the used dock areas, the central widget's size and
    // the areas that own the four corners.
    bool dockAreas()
    {
        qint32 count = 0;
        if (!int32(count) || count < 0 || count > kDockAreas)
            return false;
        // The area number here is an index from 0 to 3, unlike the corner entries below, which
        // hold Qt's flag values 1, 2, 4 and 8.
        for (qint32 i = 0; i < count; ++i)
            if (!int32In(0, kDockAreas - 1) || !extent() || !extent() || !dockGroup(0))
                return false;
        if (!extent() || !extent())
            return false;
        for (int corner = 0; corner < 4; ++corner) {
            qint32 area = 0;
            if (!int32(area) || (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea &&
                                 area != Qt::TopDockWidgetArea && area != Qt::BottomDockWidgetArea))
                return false;
        }
        return true;
    }

    // QToolBarAreaLayout: lines of tool bars, each with its area; per tool
    // bar its name, shown/orientation bits, position, preferred size and the
    // packed geometry.
    bool toolBars()
    {
        qint32 lines = 0;
        if (!int32(lines) || lines < 0 || lines > kMaxItems)
            return false;
        for (qint32 line = 0; line < lines; ++line) {
            qint32 count = 0;
            if (!int32In(0, kDockAreas - 1) || !int32(count) || count < 0 || count > kMaxItems)
                return false;
            for (qint32 i = 0; i < count; ++i) {
                quint8 shown = 0;
                // The two low bits of shown are the ones in use, hence the limit of 3. The packed
                // geometry takes any value; its two words are read to keep the stream in step.
                if (!name() || !byte(shown) || shown > 3 || !extent() || !extent() || !uint32() || !uint32())
                    return false;
            }
        }
        return true;
    }

private:
    QDataStream m_stream;
};

} // namespace

// Walks the whole state without applying any of it. After the marker and the version each section
// may appear once, in either order; a second one, an unknown byte or a truncated field ends the
// walk with false. A state with no section after the version passes.
bool IsMainWindowStateSound(const QByteArray &state, int version)
{
    CStateReader reader(state);
    qint32 marker = 0, stored = 0;
    if (!reader.int32(marker) || marker != kVersionMarker || !reader.int32(stored) || stored != version)
        return false;
    bool docks = false, bars = false;
    while (!reader.atEnd()) {
        quint8 section = 0;
        if (!reader.byte(section))
            return false;
        if (section == kDockAreasMarker && !docks) {
            // Set before the section is read, so that a repeated marker falls through to the
            // refusal below.
            docks = true;
            if (!reader.dockAreas())
                return false;
        } else if (section == kToolBarsMarker && !bars) {
            bars = true;
            if (!reader.toolBars())
                return false;
        } else {
            return false;
        }
    }
    return reader.ok();
}

// ReadSavedWindowState recomputes the checksum from the stored arrays, so these four values belong
// together; changing one key alone makes the whole layout unreadable.
void WriteSavedWindowState(QSettings &settings, const SSavedWindowState &saved)
{
    settings.setValue(kGeometryKey, saved.geometry);
    settings.setValue(kStateKey, saved.state);
    settings.setValue(kVersionKey, kWindowLayoutVersion);
    settings.setValue(kChecksumKey, checksumOf(saved.geometry, saved.state));
}

SSavedWindowState ReadSavedWindowState(const QSettings &settings)
{
    // Compared as text, since an ini file hands values back as strings. A missing key gives an
    // empty string, which differs from "1" and so counts as no saved layout.
    if (settings.value(kVersionKey).toString() != QString::number(kWindowLayoutVersion))
        return {};
    SSavedWindowState saved{settings.value(kGeometryKey).toByteArray(), settings.value(kStateKey).toByteArray()};
    if (settings.value(kChecksumKey).toString() != checksumOf(saved.geometry, saved.state))
        return {};
    return saved;
}

void SetWindowStartPending(QSettings &settings, bool pending)
{
    // Clearing removes the key instead of storing false; IsWindowStartPending reads a missing key
    // as false.
    if (pending)
        settings.setValue(kPendingKey, true);
    else
        settings.remove(kPendingKey);
}

bool IsWindowStartPending(const QSettings &settings)
{
    return settings.value(kPendingKey, false).toBool();
}

QRect ClampFrameToScreens(const QRect &frame, const QList<QRect> &available)
{
    if (available.isEmpty())
        return frame;
    QRect screen = available.front();
    // Starting at -1 lets even an area without overlap replace it, and the strict comparison keeps
    // the earlier area on a tie. With no overlap anywhere the first area stays chosen.
    long long best = -1;
    for (const QRect &area : available) {
        const QRect common = area.intersected(frame);
        // The product is taken in 64 bits, since the width and height of a damaged frame could
        // overflow an int.
        const long long overlap = common.isEmpty() ? 0 : (long long)common.width() * common.height();
        if (overlap > best) {
            best = overlap;
            screen = area;
        }
    }
    QRect result = frame;
    // The size comes first: a frame no larger than the screen keeps the upper bound of each
    // position at or above the lower, as std::clamp requires. Example: a 600 x 400 frame at (1800,
    // 100) overlaps a 1280 x 1024 area at (1920, 0) most; its left edge is clamped to 1920 .. 2600
    // and becomes 1920, its top stays 100. QRect's right() is left + width - 1, hence the + 1.
    result.setWidth(std::clamp(frame.width(), 1, screen.width()));
    result.setHeight(std::clamp(frame.height(), 1, screen.height()));
    result.moveLeft(std::clamp(frame.left(), screen.left(), screen.right() + 1 - result.width()));
    result.moveTop(std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - result.height()));
    return result;
}

void SaveWindowState(const SWindowStateParts &parts, const QString &path, bool save)
{
    QMainWindow *const window = parts.window;
    if (save) {
        WriteIniAtomically(path, [&parts, window](QSettings &s) {
            WriteSavedWindowState(s, {window->saveGeometry(), window->saveState(kWindowLayoutVersion)});
            // Clearing the mark in the same write as the layout lets the next start restore what
            // is saved here.
            SetWindowStartPending(s, false);
            s.setValue(QStringLiteral("presetsdock/width"), parts.presetsDock->width());
            s.setValue(QStringLiteral("presetsdock/height"), parts.presetsDock->height());
            s.setValue(QStringLiteral("infoact/checked"), parts.showInfo->isChecked());
            s.setValue(QStringLiteral("infodock/width"), parts.info->width());
            s.setValue(QStringLiteral("infodock/height"), parts.info->height());
            s.setValue(QStringLiteral("exifact/checked"), parts.showExif->isChecked());
            s.setValue(QStringLiteral("histogramact/checked"), parts.showHistogram->isChecked());
            s.setValue(QStringLiteral("imagepreview/additional/checked"), parts.preview->isAdditionalChecked());
            s.setValue(QStringLiteral("comparewindowact/checked"), parts.compare->isChecked());
            s.setValue(QStringLiteral("timelinewindowact/checked"), parts.timeline->isChecked());
        });
        return;
    }

    QSettings s(path, QSettings::IniFormat);
    auto has = [&s](const char *key) { return s.contains(QString::fromLatin1(key)); };
    auto value = [&s](const char *key) { return s.value(QString::fromLatin1(key)); };

    // Geometry and dock layout only when they are intact and the last start
    // got past restoring them; otherwise the default layout stays.
    const bool lastStartUnfinished = IsWindowStartPending(s);
    // The mark must be read before it is set again below, or each start would take its own mark
    // for that of an unfinished one.
    const SSavedWindowState saved = lastStartUnfinished ? SSavedWindowState() : ReadSavedWindowState(s);
    if (lastStartUnfinished)
        std::cout << "window.ini: the last start did not finish, the window starts with its default layout"
                  << std::endl;
    else if ((has("window/geometry") || has("window/state")) && saved.geometry.isEmpty() && saved.state.isEmpty())
        std::cout << "window.ini: the saved window layout is damaged or outdated, the window starts with its "
                     "default layout"
                  << std::endl;
    // Set before Qt sees any saved bytes, so that a crash in restoreGeometry or restoreState
    // leaves the mark behind and the next start skips them.
    WriteIniAtomically(path, [](QSettings &ini) { SetWindowStartPending(ini, true); });
    if (!saved.geometry.isEmpty() && window->restoreGeometry(saved.geometry)) {
        // A frame larger than the screens (a screen that is gone, a damaged
        // size) would ask for a back buffer of that size.
        QList<QRect> screens;
        for (const QScreen *screen : QGuiApplication::screens())
            screens << screen->availableGeometry();
        const QRect frame = window->frameGeometry();
        const QRect kept = ClampFrameToScreens(frame, screens);
        if (kept != frame) {
            // A maximized or full-screen window is taken out of that state while its size is set,
            // then put back into it.
            const Qt::WindowStates states = window->windowState();
            window->setWindowState(states & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            const QMargins margins(window->geometry().left() - frame.left(), window->geometry().top() - frame.top(),
                                   frame.right() - window->geometry().right(),
                                   frame.bottom() - window->geometry().bottom());
            // setGeometry takes the area inside the window frame, whereas kept includes title bar
            // and borders; the margins make up the difference.
            window->setGeometry(kept.marginsRemoved(margins));
            window->setWindowState(states);
        }
    }
    // Qt trusts the layout's bytes (a checksum only proves they were not
    // changed after writing): their structure is checked first.
    if (!saved.state.isEmpty() && (!IsMainWindowStateSound(saved.state, kWindowLayoutVersion) ||
                                   !window->restoreState(saved.state, kWindowLayoutVersion))) {
        std::cout << "window.ini: the saved dock layout could not be restored" << std::endl;
        // Also reached when restoreState itself refuses the bytes. restoreDefault must hold a
        // function, as calling an empty std::function throws. An empty saved state skips this
        // branch and leaves the layout as it is.
        parts.restoreDefault();
    }
    if (has("presetsdock/width") && has("presetsdock/height"))
        parts.presetsDock->resize(int(value("presetsdock/width").toUInt()), int(value("presetsdock/height").toUInt()));
    if (has("infoact/checked"))
        parts.showInfo->setChecked(value("infoact/checked").toBool());
    if (has("infodock/width") && has("infodock/height"))
        parts.info->resize(int(value("infodock/width").toUInt()), int(value("infodock/height").toUInt()));
    if (has("exifact/checked"))
        parts.showExif->setChecked(value("exifact/checked").toBool());
    if (has("histogramact/checked")) {
        const bool on = value("histogramact/checked").toBool();
        parts.showHistogram->setChecked(on);
        parts.showHistogramMenu->setChecked(on);
    }
    if (has("imagepreview/additional/checked"))
        parts.preview->setAdditionalChecked(value("imagepreview/additional/checked").toBool());

    // The additional functions always start shown.
    parts.preview->setAdditionalChecked(true);
    // Follows the restored check mark, so it has to come after showInfo was set above. While
    // showInfo is disabled, infoStart is shown in place of info.
    parts.info->setVisible(parts.showInfo->isEnabled() && parts.showInfo->isChecked());
    parts.infoStart->setVisible(!parts.showInfo->isEnabled());
    if (has("comparewindowact/checked"))
        parts.compare->setChecked(value("comparewindowact/checked").toBool());
    if (has("timelinewindowact/checked"))
        parts.timeline->setChecked(value("timelinewindowact/checked").toBool());
}
