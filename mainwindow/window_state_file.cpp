// Checked window state in "window.ini".
#include "mainwindow/window_state_file.h"

#include <QCryptographicHash>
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

} // namespace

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
