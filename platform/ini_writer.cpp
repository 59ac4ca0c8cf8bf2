// The atomic INI writer (used by every layer that keeps INI files).
#include "platform/ini_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/atomic_file.h"

bool WriteIniAtomically(const QString &path, const std::function<void(QSettings &)> &fill)
{
    QTemporaryDir scratchDir;
    if (!scratchDir.isValid())
        return false;
    const QString scratch = scratchDir.filePath(QStringLiteral("settings.ini"));
    if (QFileInfo::exists(path) && !QFile::copy(path, scratch))
        return false;
    {
        QSettings settings(scratch, QSettings::IniFormat);
        fill(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    QFile file(scratch);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return Helper::WriteFileAtomically(path, file.readAll());
}
