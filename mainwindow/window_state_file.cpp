// Checked window state in "window.ini".
#include "mainwindow/window_state_file.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QSettings>

#include <algorithm>

namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kStateKey = QStringLiteral("window/state");
const QString kVersionKey = QStringLiteral("window/version");
const QString kChecksumKey = QStringLiteral("window/checksum");
const QString kPendingKey = QStringLiteral("window/startpending");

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
constexpr quint8 kSequenceMarker = 0xfc;
constexpr quint8 kTabMarker = 0xfa;
constexpr quint8 kStateFlagsMask = 0x03;  // visible, floating
constexpr quint8 kFloatingFlag = 0x02;

// Bounds of what a real layout holds: far more than this window has, far less
// than what makes Qt's loops and sizes run away.
constexpr qint32 kMaxItems = 64;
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
    bool ok() const { return m_stream.status() == QDataStream::Ok; }

    bool byte(quint8 &v) { m_stream >> v; return ok(); }
    bool int32(qint32 &v) { m_stream >> v; return ok(); }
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
        if (depth > kMaxDepth || !byte(marker) || (marker != kTabMarker && marker != kSequenceMarker))
            return false;
        const bool tabbed = marker == kTabMarker;
        qint32 current = -1;
        if (tabbed && !int32(current))
            return false;
        qint32 count = 0;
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
                if (!(floating ? position() && position() && extent() && extent()
                               : extent() && extent() && minimum() && minimum()))
                    return false;
            } else if (item == kSequenceMarker && !tabbed) {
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

void WriteSavedWindowState(QSettings &settings, const SSavedWindowState &saved)
{
    settings.setValue(kGeometryKey, saved.geometry);
    settings.setValue(kStateKey, saved.state);
    settings.setValue(kVersionKey, kWindowLayoutVersion);
    settings.setValue(kChecksumKey, checksumOf(saved.geometry, saved.state));
}

SSavedWindowState ReadSavedWindowState(const QSettings &settings)
{
    if (settings.value(kVersionKey).toString() != QString::number(kWindowLayoutVersion))
        return {};
    SSavedWindowState saved{settings.value(kGeometryKey).toByteArray(), settings.value(kStateKey).toByteArray()};
    if (settings.value(kChecksumKey).toString() != checksumOf(saved.geometry, saved.state))
        return {};
    return saved;
}

void SetWindowStartPending(QSettings &settings, bool pending)
{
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
    long long best = -1;
    for (const QRect &area : available) {
        const QRect common = area.intersected(frame);
        const long long overlap = common.isEmpty() ? 0 : (long long)common.width() * common.height();
        if (overlap > best) {
            best = overlap;
            screen = area;
        }
    }
    QRect result = frame;
    result.setWidth(std::clamp(frame.width(), 1, screen.width()));
    result.setHeight(std::clamp(frame.height(), 1, screen.height()));
    result.moveLeft(std::clamp(frame.left(), screen.left(), screen.right() + 1 - result.width()));
    result.moveTop(std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - result.height()));
    return result;
}
