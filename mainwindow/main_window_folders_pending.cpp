// Interim folder-tree operations until the folder operations' file lands.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "mainwindow/HDRMainWindow.h"

// Copies the contents of a folder with its subfolders, and removes a folder tree, each reporting
// success as a bool. Links are not followed: the copy skips them, and the removal deletes the link
// itself.
bool HDRMainWindow::copyDir(const QString &source, const QString &target, bool overwrite)
{
    QDir dir(source);
    if (!QFileInfo(source).isDir() || QFileInfo(source).isSymLink())
        return false;
    bool ok = true;
    for (const QFileInfo &e : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (e.isSymLink())
            continue;
        const QString to = target + QLatin1Char('/') + e.fileName();
        if (e.isDir()) {
            // The work stands before "&& ok", so one failed entry makes the result false but the
            // remaining entries are still copied.
            ok = QDir().mkpath(to) && copyDir(e.filePath(), to, overwrite) && ok;
        } else {
            // QFile::copy doesn't replace an existing file, so without overwrite a file already in
            // the target makes the result false.
            if (overwrite && QFileInfo::exists(to))
                QFile::remove(to);
            ok = QFile::copy(e.filePath(), to) && ok;
        }
    }
    return ok;
}

bool HDRMainWindow::removeDir(const QString &folder)
{
    const QFileInfo info(folder);
    // Tested before exists(), which follows links and would report a link to a missing folder as
    // absent, leaving it in place.
    if (info.isSymLink())
        return QFile::remove(folder);
    if (!info.exists())
        return true;
    return QDir(folder).removeRecursively();
}
