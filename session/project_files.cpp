// The names around a project file, the recovery of a save that was cut short,
// and the undo points' copies and thumbnails as the data folder holds them.
#include "session/project_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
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

// The keys are written into an empty temporary file ".B.XXXXXX" that
// QSettings replaces whole: it is empty or holds the project's keys
// ("Version=" among them). A file of the user's that happens to match the
// name pattern holds something else.
bool holdsProjectKeysOrNothing(const QFileInfo &entry)
{
    if (entry.size() == 0)
        return true;
    QFile file(entry.filePath());
    return Helper::OpenRegularFile(file) && file.read(1 << 20).contains("\nVersion=");
}

// A key file and what QSettings leaves beside it while it writes into it:
// its lock ".B.XXXXXX.lock" and its own temporary ".B.XXXXXX.YYYYYY".
struct SKeyFile
{
    QFileInfo file;
    QStringList companions;
};

// Removes the companions first: a cut here never leaves one without its key file.
bool removeKeyFile(const SKeyFile &keys)
{
    for (const QString &companion : keys.companions)
        QFile::remove(companion);
    return QFile::remove(keys.file.filePath());
}

} // namespace

bool RecoverInterruptedProjectSave(const QString &projectFile)
{
    if (projectFile.isEmpty())
        return false;
    const SProjectPaths paths = ProjectPathsOf(projectFile);
    const QString base = QStringLiteral("^\\.") + QRegularExpression::escape(paths.baseName);
    const QString random = QStringLiteral("[A-Za-z0-9]{6}");
    const QRegularExpression keysName(base + QStringLiteral("\\.") + random + QLatin1Char('$'));
    const QRegularExpression companionName(base + QStringLiteral("\\.(") + random + QStringLiteral(")\\.(") + random +
                                           QStringLiteral("|lock)$"));
    const QRegularExpression freshName(base + QStringLiteral("\\.ostreldata\\.") + random + QLatin1Char('$'));
    const QRegularExpression asideName(base + QStringLiteral("\\.ostreldata\\.old\\.") + random + QLatin1Char('$'));
    QList<SKeyFile> keys;
    QFileInfoList fresh, aside;
    QMultiHash<QString, QString> companions;  // by the key file's name
    const QFileInfoList entries = QDir(paths.folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Time);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (entry.isSymLink())
            continue;  // never ours: the save makes plain files and folders
        QRegularExpressionMatch companion;
        if (entry.isFile() && keysName.match(name).hasMatch() && holdsProjectKeysOrNothing(entry))
            keys.append({entry, {}});
        else if (entry.isFile() && (companion = companionName.match(name)).hasMatch())
            companions.insert(name.left(name.size() - companion.capturedLength(2) - 1), entry.filePath());
        else if (entry.isDir() && asideName.match(name).hasMatch())
            aside << entry;
        else if (entry.isDir() && freshName.match(name).hasMatch())
            fresh << entry;
    }
    // A temporary goes only with the key file it belongs to: without one,
    // ".B.XXXXXX.YYYYYY" could be the key file of a project named B.XXXXXX.
    // A lock is QSettings' alone.
    for (SKeyFile &k : keys)
        k.companions = companions.values(k.file.fileName());
    for (auto c = companions.cbegin(); c != companions.cend(); ++c)
        if (c.value().endsWith(QLatin1String(".lock")) && !QFileInfo::exists(paths.folder + QLatin1Char('/') + c.key()))
            QFile::remove(c.value());

    // The save's steps: (1) the old data folder steps aside, (2) the fresh
    // one takes its name, (3) the keys take the project's name. A fresh
    // folder means (2) never happened; an aside folder beside the data
    // folder means (2) did and (3) did not.
    bool changed = false;
    const QFileInfo data(paths.dataFolder);
    const bool dataThere = data.exists() || data.isSymLink();
    const auto finishWithKeys = [&]() {
        for (int i = 0; i < keys.size() && !changed; ++i) {
            if (keys[i].file.size() == 0)
                continue;
            for (const QString &companion : keys[i].companions)
                QFile::remove(companion);
            changed = ReplaceByRename(keys[i].file.filePath(), projectFile);
            if (changed)
                keys.removeAt(i);
        }
    };
    if (!aside.isEmpty()) {
        if (!dataThere) {
            changed = ReplaceByRename(aside.front().filePath(), paths.dataFolder);
            if (changed)
                aside.removeFirst();
        } else {
            finishWithKeys();
        }
    } else if (fresh.isEmpty() && dataThere && data.isDir()) {
        // A project's first save (no old data folder to step aside) cut
        // after (2): its keys are complete and name the new folder. Keys
        // older than the project file are an earlier program's leftovers
        // that a later save outdated.
        const QFileInfo project(projectFile);
        if (!project.exists() || keys.isEmpty() || project.lastModified() <= keys.front().file.lastModified())
            finishWithKeys();
    }
    if (changed)
        std::cout << "Finished an interrupted save of " << projectFile.toStdString() << std::endl;
    // The key files go before the folders: cut in between, the next
    // recovery never takes stray keys for a save that reached (2).
    for (const SKeyFile &left : keys)
        removeKeyFile(left);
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

