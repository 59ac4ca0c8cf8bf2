// Writes an INI file (QSettings format) through the atomic write path: the
// keys are filled into a scratch file first, then its bytes replace the target.
#pragma once

#include <QString>

#include <functional>

class QSettings;

// fill: sets the keys; it starts from the target's current keys, so keys it
// does not touch are kept. False when the target could not be written.
bool WriteIniAtomically(const QString &path, const std::function<void(QSettings &)> &fill,
                        QString *errorText = nullptr);

// After written.sync(): true when the file at path (which written wrote)
// reads back with every key of written and the same text in each. QSettings
// itself reports success when the disk refuses the tail of its file.
bool IniFileHoldsEveryKey(const QSettings &written, const QString &path);
