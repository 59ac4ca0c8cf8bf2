// The names around a project file, the recovery of a save that was cut short,
// and the undo points' copies and thumbnails as the data folder holds them.
#include "session/project_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/folder_tree.h"
#include "platform/plain_file.h"

namespace {

// The thumbnail of an undo point: 160 x 120 RGB48.
constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;
constexpr qint64 kThumbBytes = qint64(kThumbWidth) * kThumbHeight * 6;

} // namespace

void GiveUsualPermissions(const QString &iniFile, const QString &dataFolder)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(iniFile).constData(), 0666 & ~mask);
    ::chmod(QFile::encodeName(dataFolder).constData(), 0777 & ~mask);
}

bool ReplaceByRename(const QString &source, const QString &target)
{
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

// ------------------------------------------------------------------ paths

SProjectPaths ProjectPathsOf(const QString &projectFile)
{
    SProjectPaths p;
    const int slash = projectFile.lastIndexOf(QLatin1Char('/'));
    p.folder = slash >= 0 ? projectFile.left(slash) : QFileInfo(projectFile).absolutePath();
    const QString name = projectFile.mid(slash + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    p.baseName = dot >= 0 ? name.left(dot) : name;
    p.dataFolder = p.folder + QLatin1Char('/') + p.baseName + QStringLiteral(".ostreldata");
    return p;
}

namespace {

// The save's key file holds the project's keys ("Version=" among them);
// a file of the user's that happens to match the name pattern does not.
bool holdsProjectKeys(const QString &path)
{
    QFile file(path);
    return Helper::OpenRegularFile(file) && file.read(1 << 20).contains("\nVersion=");
}

} // namespace

bool RecoverInterruptedProjectSave(const QString &projectFile)
{
    if (projectFile.isEmpty())
        return false;
    const SProjectPaths paths = ProjectPathsOf(projectFile);
    const QString base = QRegularExpression::escape(paths.baseName);
    const QRegularExpression keysName(QStringLiteral("^\\.") + base + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QRegularExpression freshName(QStringLiteral("^\\.") + base + QStringLiteral("\\.ostreldata\\.[A-Za-z0-9]{6}$"));
    const QRegularExpression asideName(QStringLiteral("^\\.") + base +
                                       QStringLiteral("\\.ostreldata\\.old\\.[A-Za-z0-9]{6}$"));
    QFileInfoList keys, fresh, aside;
    const QFileInfoList entries = QDir(paths.folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Time);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (entry.isSymLink())
            continue;  // never ours: the save makes plain files and folders
        if (entry.isFile() && keysName.match(name).hasMatch() && holdsProjectKeys(entry.filePath()))
            keys << entry;
        else if (entry.isDir() && asideName.match(name).hasMatch())
            aside << entry;
        else if (entry.isDir() && freshName.match(name).hasMatch())
            fresh << entry;
    }

    bool changed = false;
    if (!aside.isEmpty()) {
        const QFileInfo data(paths.dataFolder);
        if (!data.exists() && !data.isSymLink()) {
            changed = ReplaceByRename(aside.front().filePath(), paths.dataFolder);
            if (changed)
                aside.removeFirst();
        } else if (!keys.isEmpty()) {
            changed = ReplaceByRename(keys.front().filePath(), projectFile);
            if (changed)
                keys.removeFirst();
        }
        if (changed)
            std::cout << "Finished an interrupted save of " << projectFile.toStdString() << std::endl;
    }
    // A stray key file is taken for the save's only beside its data folders:
    // the name pattern alone could match a file of the user's.
    if (!fresh.isEmpty() || !aside.isEmpty())
        for (const QFileInfo &left : keys)
            QFile::remove(left.filePath());
    for (const QFileInfo &left : fresh + aside)
        Helper::RemoveFolderTree(left.filePath());
    return changed;
}

int CountUndoCopies(const QString &dataFolder, int requested)
{
    // Bounded by the folders really present: a hostile "undolevel" of a
    // million stops at the first missing number.
    int n = 0;
    while (n <= requested && QFileInfo(dataFolder + QStringLiteral("/temp%1").arg(n)).isDir())
        ++n;
    return n;
}

void ReadUndoThumbnail(const QString &file, unsigned short *buffer)
{
    // A missing or short thumbnail shows as a blank entry, never as the
    // previous point's picture or as uninitialised memory.
    std::memset(buffer, 0, size_t(kThumbBytes));
    QFile f(file);
    if (!Helper::OpenRegularFile(f))
        return;
    if (f.read(reinterpret_cast<char *>(buffer), kThumbBytes) != kThumbBytes)
        std::memset(buffer, 0, size_t(kThumbBytes));
}

