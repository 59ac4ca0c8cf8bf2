// The shared dialog folder memory.
#include "mainwindow/dialog_folder_memory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "platform/ini_writer.h"

namespace {

// Keeps the last dialog folders and the last image filter in two ini files, read through QSettings
// and changed through the atomic ini writer. File names are appended directly to the settings
// path, so it must already end in a separator.
QString memoryFile(const QString &settingsPath)
{
    return settingsPath + QStringLiteral("lastsaveformat.ini");
}

} // namespace

QString GetLastDialogPath(const QString &settingsPath, const QString &key)
{
    const QString file = memoryFile(settingsPath);
    if (!QFileInfo::exists(file))
        return QString();
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(key).toString();
}

void SetLastDialogPath(const QString &settingsPath, const QString &path, const QString &key, bool stripFileName)
{
    // Separators are unified before the cut, since the search below knows only "/": on Windows a
    // path with backslashes would otherwise keep its file name.
    QString value = QDir::fromNativeSeparators(path);
    if (stripFileName) {
        // "/photos/a.tif" is stored as "/photos", without a trailing slash.
        const int slash = value.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            value = value.left(slash);
    }
    WriteIniAtomically(memoryFile(settingsPath), [&](QSettings &settings) { settings.setValue(key, value); });
}

QString GetLastFileFilter(const QString &settingsPath)
{
    const QString file = settingsPath + QStringLiteral("lastfilefilter.ini");
    if (!QFileInfo::exists(file))
        return QString();
    return QSettings(file, QSettings::IniFormat).value(QStringLiteral("FileFilter")).toString();
}

void SetLastFileFilter(const QString &settingsPath, const QString &filter)
{
    WriteIniAtomically(settingsPath + QStringLiteral("lastfilefilter.ini"),
                       [&](QSettings &settings) { settings.setValue(QStringLiteral("FileFilter"), filter); });
}
