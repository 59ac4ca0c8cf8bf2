// The atomic INI writer (used by every layer that keeps INI files).
#include "platform/ini_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/atomic_file.h"

// QSettings reports success when the disk refuses the tail of its file (the
// last buffer is written out without a check), so the file is read back:
// every key must be there with the text it was given. QSettings keeps one
// parsed copy per file name in the process, so the bytes are parsed under a
// name of their own.
bool IniFileHoldsEveryKey(const QSettings &written, const QString &path)
{
    QTemporaryDir readBackDir;
    if (!readBackDir.isValid())
        return false;
    const QString copy = readBackDir.filePath(QStringLiteral("read-back.ini"));
    QFile file(path);
    QFile out(copy);
    if (!file.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (out.write(bytes) != bytes.size() || !out.flush())
        return false;
    out.close();
    const QSettings back(copy, QSettings::IniFormat);
    if (back.status() != QSettings::NoError)
        return false;
    const QStringList keys = written.allKeys();
    if (back.allKeys().size() != keys.size())
        return false;
    for (const QString &key : keys) {
        if (!back.contains(key))
            return false;
        const QVariant value = written.value(key);
        if (value.canConvert<QString>() && back.value(key).toString() != value.toString())
            return false;
    }
    return true;
}

bool WriteIniAtomically(const QString &path, const std::function<void(QSettings &)> &fill, QString *errorText)
{
    const auto fail = [errorText](const QString &why) {
        if (errorText)
            *errorText = why;
        return false;
    };
    QTemporaryDir scratchDir;
    if (!scratchDir.isValid())
        return fail(QStringLiteral("no scratch folder"));
    QString scratch = scratchDir.filePath(QStringLiteral("settings.ini"));
    if (QFileInfo::exists(path) && !QFile::copy(path, scratch))
        return fail(QStringLiteral("the old file could not be read"));
    // QSettings never writes over a file it could not parse: a damaged old
    // file has no keys to keep, and the keys go into an empty file instead
    // (under a name of its own: QSettings remembers what it parsed).
    QSettings::Status status = QSettings::NoError;
    for (const char *name : {"settings.ini", "fresh.ini"}) {
        scratch = scratchDir.filePath(QLatin1String(name));
        QSettings settings(scratch, QSettings::IniFormat);
        fill(settings);
        settings.sync();
        status = settings.status();
        if (status == QSettings::FormatError)
            continue;
        if (status != QSettings::NoError || !IniFileHoldsEveryKey(settings, scratch))
            return fail(QStringLiteral("the settings could not be written"));
        break;
    }
    if (status != QSettings::NoError)
        return fail(QStringLiteral("the settings could not be written"));
    QFile file(scratch);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    QDir().mkpath(QFileInfo(path).absolutePath());
    return Helper::WriteFileAtomically(path, file.readAll(), errorText);
}
