// Atomic file writing through QSaveFile (temporary file + rename).
#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Helper {

namespace {

void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

} // namespace

bool WriteFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &writer, QString *errorText)
{
    if (path.isEmpty()) {
        setError(errorText, QStringLiteral("empty file name"));
        return false;
    }
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is what loses data.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(errorText, file.errorString());
        return false;
    }
    if (!writer || !writer(file)) {
        const QString why = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("write abandoned");
        file.cancelWriting();
        setError(errorText, why);
        return false;
    }
    // QSaveFile::commit() (Qt 6.4) reports success even when writing out its
    // last buffer fails, as on a full disk: flush here and look first.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        setError(errorText, why);
        return false;
    }
    if (!file.commit()) {
        setError(errorText, file.errorString());
        return false;
    }
    return true;
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *errorText)
{
    return WriteFileAtomically(
        path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); }, errorText);
}

namespace {

// Copies what in holds into out and gives out in's permissions (set on the
// temporary file, so the target never shows other rights). False when a read
// (readFailed set) or a write failed.
bool copyInto(QFile &in, QFileDevice &out, bool *readFailed)
{
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            *readFailed = true;
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    out.setPermissions(in.permissions());
    return true;
}

} // namespace

bool CopyFileAtomically(const QString &source, const QString &target, QString *errorText)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(errorText, in.errorString());
        return false;
    }
    bool readFailed = false;
    const bool ok = WriteFileAtomically(
        target, [&](QIODevice &out) { return copyInto(in, static_cast<QFileDevice &>(out), &readFailed); },
        errorText);
    if (!ok && readFailed)
        setError(errorText, in.errorString());
    return ok;
}

bool CopyFileToNewName(const QString &source, const QString &target, QString *errorText)
{
    if (target.isEmpty()) {
        setError(errorText, QStringLiteral("empty file name"));
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(errorText, in.errorString());
        return false;
    }
    // Removed with the object unless the rename took it.
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    if (!out.open()) {
        setError(errorText, out.errorString());
        return false;
    }
    bool readFailed = false;
    if (!copyInto(in, out, &readFailed)) {
        setError(errorText, readFailed ? in.errorString() : out.errorString());
        return false;
    }
    // As the replacing write does: every byte is on the disk before the name is.
    if (!out.flush()) {
        setError(errorText, out.errorString());
        return false;
    }
    if (::fsync(out.handle()) != 0) {
        setError(errorText, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    out.close();
    if (!RenameWithoutReplacing(out.fileName(), target, errorText))
        return false;
    out.setAutoRemove(false);
    return true;
}

bool RenameWithoutReplacing(const QString &from, const QString &to, QString *errorText)
{
    if (from.isEmpty() || to.isEmpty()) {
        setError(errorText, QStringLiteral("empty file name"));
        return false;
    }
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    int error = errno;
    // File systems without the flag answer EINVAL; a hard link is just as
    // exclusive (it fails on any name that is there).
    if (error == EINVAL || error == ENOSYS) {
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return true;
        }
        error = errno;
    }
    setError(errorText, QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

void RemoveInterruptedWritesIn(const QString &folder, const QString &targetPattern)
{
    const QRegularExpression names(QStringLiteral("^(?:") + targetPattern +
                                   QStringLiteral(")(?:\\.[A-Za-z0-9]{6}){1,2}$"));
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries)
        if (names.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
}

void RemoveInterruptedWrites(const QString &target)
{
    const QFileInfo info(target);
    if (!info.fileName().isEmpty())
        RemoveInterruptedWritesIn(info.path(), QRegularExpression::escape(info.fileName()));
}

bool StartWritingOut(QIODevice &out)
{
    QFileDevice *file = qobject_cast<QFileDevice *>(&out);
    if (!file)
        return true;
    if (!file->flush())
        return false;
#if defined(__linux__)
    // Only a hint: where the call is not supported, the sync does it all.
    if (file->handle() >= 0)
        sync_file_range(file->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return true;
}

} // namespace Helper
