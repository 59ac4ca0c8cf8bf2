// Folder trees copied and removed without following links.
#include "platform/folder_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/atomic_file.h"

namespace Helper {

namespace {

// Entries of a folder without "." and "..", hidden ones included; special
// files (pipes, sockets, devices) are not listed, links are (also broken ones,
// through System).
QFileInfoList folderEntries(const QString &folder, QDir::Filters extra)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | extra,
                                      QDir::DirsFirst | QDir::Unsorted);
}

// exists() follows links and is false for a broken one, so the link test is needed to see that the
// name is taken.
bool existsOrIsLink(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}

} // namespace

bool CopyFolderTree(const QString &source, const QString &target, bool overwrite)
{
    const QFileInfo sourceInfo(source);
    if (sourceInfo.isSymLink() || !sourceInfo.isDir())
        return false;
    const QFileInfo targetInfo(target);
    if (targetInfo.isSymLink() || (targetInfo.exists() && !targetInfo.isDir()))
        return false;
    // Creates the target even when source turns out to be empty.
    if (!QDir().mkpath(target))
        return false;

    bool ok = true;
    const QFileInfoList entries = folderEntries(source, QDir::Filters());
    // Subfolders first, then files.
    for (const QFileInfo &entry : entries) {
        // isDir() is also true for a link to a folder, so links are ruled out first.
        if (entry.isSymLink() || !entry.isDir())
            continue;
        const QString to = target + QLatin1Char('/') + entry.fileName();
        const QFileInfo toInfo(to);
        // The link test must come before mkpath, which would accept a link to a folder and let the
        // copy land elsewhere. A plain file of that name makes mkpath fail. Either way the loop
        // goes on with the next entry.
        if (toInfo.isSymLink() || !QDir().mkpath(to) ||
            !CopyFolderTree(source + QLatin1Char('/') + entry.fileName(), to, overwrite))
            ok = false;
    }
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isFile())
            continue;
        const QString to = target + QLatin1Char('/') + entry.fileName();
        const QFileInfo toInfo(to);
        // A folder is never replaced by a file, even with overwrite set. Without overwrite, a
        // broken link also counts as an existing entry.
        if (existsOrIsLink(toInfo) && (!overwrite || toInfo.isDir())) {
            ok = false;
            continue;
        }
        // The rename replaces a link at the target as a link: its file stays.
        if (!CopyFileAtomically(entry.filePath(), to))
            ok = false;
    }
    return ok;
}

bool RemoveFolderTree(const QString &folder)
{
    const QFileInfo info(folder);
    // Tested before exists(): a broken link reports as missing, and the function would return true
    // with the link still there.
    if (info.isSymLink())
        return QFile::remove(folder);
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    // System adds broken links and special files, which the copy leaves out. Left unlisted they
    // would stay behind and make the final rmdir fail.
    const QFileInfoList entries = folderEntries(folder, QDir::System);
    for (const QFileInfo &entry : entries) {
        // Only real folders are entered; a link to a folder goes to QFile::remove, which deletes
        // the link itself.
        const bool removed = (entry.isDir() && !entry.isSymLink()) ? RemoveFolderTree(entry.absoluteFilePath())
                                                                   : QFile::remove(entry.absoluteFilePath());
        if (!removed)
            return false;
    }
    // rmdir takes only an empty folder, so an entry added since the listing makes the call fail
    // instead of being deleted unseen.
    return QDir().rmdir(folder);
}

bool IsUndoFolderName(const QString &name)
{
    // At least one digit is required: "temp12" passes, while "temp" and "temp1a" do not.
    if (name.size() <= 4 || !name.startsWith(QLatin1String("temp")))
        return false;
    for (int i = 4; i < name.size(); ++i)
        if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace Helper
