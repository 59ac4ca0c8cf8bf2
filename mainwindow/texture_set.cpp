// The painter's texture set files and the texture database reader and writer.
#include "mainwindow/texture_set.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/engine_buffers.h"
#include "platform/atomic_file.h"
#include "platform/plain_file.h"

namespace TextureSet {

// Maps a texture slot to its set index and is the one range check that FileExists and RemoveFile
// rely on. On false, *index is left unwritten.
static bool IndexOfSlot(int slot, int *index)
{
    // A slot below the range wraps to a huge unsigned value, so the one comparison below rejects
    // both sides: 799 becomes 4294967295, while 863 becomes 63 and passes.
    const unsigned i = unsigned(slot - kFirstSlot);
    if (i > unsigned(kCount - 1))
        return false;
    *index = int(i);
    return true;
}

QString FilePath(const QString &textureFolder, int index)
{
    return QDir(textureFolder).filePath(QString::asprintf("sp_%03d.dat", index));
}

bool FileExists(const QString &textureFolder, int slot)
{
    int i;
    // The && keeps i from being read when the slot is outside the range and i was never set.
    return IndexOfSlot(slot, &i) && QFileInfo(FilePath(textureFolder, i)).isFile();
}

int RemoveFile(const QString &textureFolder, int slot)
{
    int i;
    if (!IndexOfSlot(slot, &i))
        return kSlotOutside;
    QFile::remove(FilePath(textureFolder, i));  // a file that can't go is not reported
    return kOk;
}

int RemoveAllFiles(const QString &textureFolder)
{
    for (int i = 0; i < kCount; ++i)
        RemoveFile(textureFolder, kFirstSlot + i);
    return kOk;
}

QString DatabasePath(const QString &path)
{
    return path.endsWith(".tdb", Qt::CaseInsensitive) ? path : path + ".tdb";
}

int WriteDatabase(const QString &path, const QString &textureFolder, const Progress &progress)
{
    if (path.isEmpty())
        return kNoPath;
    char present[kCount];
    // The file test comes first, so a slot without a set file is never waited for. The flags are
    // settled before the database is opened and decide both the table and which entries follow it.
    for (int i = 0; i < kCount; ++i)
        present[i] = FileExists(textureFolder, kFirstSlot + i) && MP_WaitForTexture(kFirstSlot + i).data ? 1 : 0;

    const bool written = Helper::WriteFileAtomically(path, [&](QIODevice &out) {
        char count[4];
        // Layout: a 4-byte count, one flag byte per index, then the pixels of the present entries
        // only, packed in index order. With three present that is 4 + 64 + 3 * 3145728 = 9437252
        // bytes, the sum ReadDatabase checks.
        qToLittleEndian<qint32>(kCount, count);
        if (out.write(count, 4) != 4 || out.write(present, kCount) != kCount)
            return false;
        QByteArray wide, narrow(int(kDatabaseEntryBytes), Qt::Uninitialized);
        for (int i = 0; i < kCount; ++i) {
            if (progress && i > 0)
                progress(float(i) / kCount);
            if (!present[i])
                continue;
            QFile file(FilePath(textureFolder, i));
            if (!Helper::OpenRegularFile(file) || file.size() != kSetFileBytes)
                return false;
            wide = file.readAll();
            // The loop below reads exactly kSetFileBytes from this buffer, so a read that came up
            // short must stop here.
            if (wide.size() != kSetFileBytes)
                return false;
            // Little-endian 16-bit values: the high byte is the second of each pair.
            const char *src = wide.constData();
            char *dst = narrow.data();
            for (qint64 k = 0; k < kDatabaseEntryBytes; ++k)
                dst[k] = src[2 * k + 1];
            if (out.write(narrow) != narrow.size())
                return false;
        }
        if (progress)
            progress(1.0f);
        return true;
    });
    return written ? kOk : kFailed;
}

int ReadDatabase(const QString &path, const QString &textureFolder, const Progress &progress)
{
    if (path.isEmpty())
        return kNoPath;
    QFile in(path);
    if (!Helper::OpenRegularFile(in))
        return kFailed;

    // Everything about the file is checked before a set file is touched.
    char countBytes[4];
    if (in.read(countBytes, 4) != 4)
        return kFailed;
    const qint32 count = qFromLittleEndian<qint32>(countBytes);
    // The count sizes the read into present[kCount] and bounds the loops over it, so it must be
    // checked before either.
    if (count < 0 || count > kCount)
        return kFailed;
    char present[kCount] = {};
    if (in.read(present, count) != count)
        return kFailed;
    qint64 presentCount = 0;
    // Any non-zero flag counts as present, matching the !present[i] test that later decides
    // whether pixels are read.
    for (int i = 0; i < count; ++i)
        presentCount += present[i] != 0;
    if (in.size() != 4 + count + presentCount * kDatabaseEntryBytes)
        return kFailed;

    if (!QDir().mkpath(textureFolder))
        return kFailed;

    // Stage every present entry under a temporary name; they are removed
    // again (auto-remove) unless all of them reach their final names.
    std::vector<std::unique_ptr<QTemporaryFile>> staged(kCount);
    QByteArray narrow(int(kDatabaseEntryBytes), Qt::Uninitialized), wide(int(kSetFileBytes), Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        if (progress && i > 0)
            progress(float(i) / float(count));
        if (!present[i])
            continue;
        // Entries are packed, so reading on from the current position finds the next present one;
        // absent entries need no seek.
        if (in.read(narrow.data(), kDatabaseEntryBytes) != kDatabaseEntryBytes)
            return kFailed;
        const char *src = narrow.constData();
        char *dst = wide.data();
        // Writing v to both bytes spreads 0..255 over the full 0..65535, and WriteDatabase's high
        // byte gives v back unchanged.
        for (qint64 k = 0; k < kDatabaseEntryBytes; ++k)
            dst[2 * k] = dst[2 * k + 1] = src[k];  // v * 257, little-endian
        // The temporary file sits beside its final name, so the rename below stays within one
        // folder.
        auto file = std::make_unique<QTemporaryFile>(FilePath(textureFolder, i) + ".XXXXXX");
        // The flush brings out a buffered write error now, while the old set files are still in
        // place.
        if (!file->open() || file->write(wide) != wide.size() || !file->flush())
            return kFailed;
        file->close();
        staged[i] = std::move(file);
    }

    bool renamed = true;
    for (int i = 0; i < kCount; ++i) {
        if (!staged[i])
            continue;
        // std::rename replaces an existing set file in one step, which
        // QFile::rename refuses to do.
        const QByteArray from = QFile::encodeName(staged[i]->fileName());
        const QByteArray to = QFile::encodeName(FilePath(textureFolder, i));
        if (std::rename(from.constData(), to.constData()) == 0)
            staged[i]->setAutoRemove(false);
        else
            renamed = false;
    }
    if (progress && count > 0)
        progress(1.0f);
    // Leaving before the deletions means a failed rename removes no set file; renames that did
    // succeed stay.
    if (!renamed)
        return kFailed;

    // Runs to kCount, not count: a database with count 10 also clears indexes 10 to 63.
    for (int i = 0; i < kCount; ++i)
        if (!staged[i])
            QFile::remove(FilePath(textureFolder, i));
    return kOk;
}

} // namespace TextureSet
