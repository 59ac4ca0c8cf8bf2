// File names of the history records.
#include "app/history_files.h"

#include <QFileInfo>

// Builds the name by text replacement alone, without touching the disk; a bare "hist_3.ini" gives
// "./image_3.png".
QString HistoryThumbnailFile(const QString &entryFile)
{
    const QFileInfo info(entryFile);
    QString name = info.fileName();
    name.replace(QLatin1String("hist_"), QLatin1String("image_"));
    name.replace(QLatin1String(".ini"), QLatin1String(".png"));
    return info.path() + QLatin1Char('/') + name;
}
