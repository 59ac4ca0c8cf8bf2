// The shared dialog folder memory.
#include "mainwindow/dialog_folder_memory.h"

#include <QFileInfo>
#include <QSettings>

namespace {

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
    QString value = path;
    value.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (stripFileName) {
        const int slash = value.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            value = value.left(slash);
    }
    // QSettings writes the file through a temporary file and a rename.
    QSettings settings(memoryFile(settingsPath), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}
