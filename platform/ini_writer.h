// Writes an INI file (QSettings format) through the atomic write path: the
// keys are filled into a scratch file first, then its bytes replace the target.
#pragma once

#include <QString>

#include <functional>

class QSettings;

// fill: sets the keys; it starts from the target's current keys, so keys it
// does not touch are kept. False when the target could not be written.
bool WriteIniAtomically(const QString &path, const std::function<void(QSettings &)> &fill);
