// The batch source folder listing.
#include "batch/batch_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

const QStringList &BatchImageExtensions()
{
    static const QStringList extensions = {
        QStringLiteral(".jpg"),  QStringLiteral(".jpeg"), QStringLiteral(".jif"),  QStringLiteral(".jxr"),
        QStringLiteral(".hdp"),  QStringLiteral(".wdp"),  QStringLiteral(".tif"),  QStringLiteral(".tiff"),
        QStringLiteral(".tif32"), QStringLiteral(".png"), QStringLiteral(".jp2"),  QStringLiteral(".bmp"),
        QStringLiteral(".psd"),  QStringLiteral(".pcx"),  QStringLiteral(".tga"),  QStringLiteral(".pcd"),
        QStringLiteral(".ppm"),  QStringLiteral(".koa"),  QStringLiteral(".iff"),  QStringLiteral(".lbm"),
        QStringLiteral(".pict"), QStringLiteral(".pct"),  QStringLiteral(".pic"),  QStringLiteral(".sgi"),
        QStringLiteral(".exr"),  QStringLiteral(".hdr"),  QStringLiteral(".pfm"),  QStringLiteral(".dng"),
        QStringLiteral(".cr2"),  QStringLiteral(".crw"),  QStringLiteral(".raf"),  QStringLiteral(".fff"),
        QStringLiteral(".3fr"),  QStringLiteral(".iiq"),  QStringLiteral(".kdc"),  QStringLiteral(".dcr"),
        QStringLiteral(".mrw"),  QStringLiteral(".nef"),  QStringLiteral(".nrw"),  QStringLiteral(".nrf"),
        QStringLiteral(".orf"),  QStringLiteral(".rw2"),  QStringLiteral(".raw"),  QStringLiteral(".rwl"),
        QStringLiteral(".pef"),  QStringLiteral(".x3f"),  QStringLiteral(".srw"),  QStringLiteral(".sr2"),
        QStringLiteral(".srf"),  QStringLiteral(".arw")};
    return extensions;
}

bool HasBatchImageExtension(const QString &path)
{
    for (const QString &e : BatchImageExtensions())
        if (path.endsWith(e, Qt::CaseInsensitive))
            return true;
    return false;
}

SBatchFileSearch FindBatchImageFiles(const QString &folder, bool recursive)
{
    SBatchFileSearch result;
    if (folder.isEmpty())
        return result;
    const QFileInfo root(folder);
    if (!root.isDir())
        return result;
    QStringList all;
    // Links are listed by the iterator but never entered (no FollowSymlinks);
    // a link to a file is left out too, so nothing outside the tree is read.
    QDirIterator it(root.absoluteFilePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink()) {
            ++result.skippedLinks;
            continue;
        }
        if (info.isDir())
            continue;
        all << info.absoluteFilePath();
    }
    result.listedCount = all.size();
    for (const QString &path : all)
        if (HasBatchImageExtension(path))
            result.files << path;
    std::stable_sort(result.files.begin(), result.files.end(),
                     [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    return result;
}
