// The batch source folder listing.
#include "batch/batch_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

#include "formats/format_registry.h"

const QStringList &BatchImageExtensions() { return FormatListSuffixes(EFormatList::BatchLoad); }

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
