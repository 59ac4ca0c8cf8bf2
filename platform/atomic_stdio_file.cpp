// Temporary stream file, sync and rename for the C-stream writers.
#include "platform/atomic_stdio_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Helper {

namespace {

void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The process's file creation mask, read without changing it: umask() would
// have to set it for a moment, which races with threads that create files.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
        }
    }
    return 022;
}

} // namespace

bool WriteStreamAtomically(const QString &path, const std::function<bool(FILE *)> &writer, QString *errorText)
{
    if (path.isEmpty()) {
        setError(errorText, QStringLiteral("empty file name"));
        return false;
    }
    QFileInfo target(path);
    // A link is written through: the file it points at is replaced, the link stays.
    if (target.isSymLink())
        target = QFileInfo(target.symLinkTarget());
    if (target.isDir()) {
        setError(errorText, QStringLiteral("the name is a folder"));
        return false;
    }
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        setError(errorText, QStringLiteral("the folder does not exist"));
        return false;
    }

    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    // The temporary name must fit the file system's limit of 255 bytes per
    // name: "." + at most 200 bytes of the target's name + ".XXXXXX".
    QByteArray tempName = QFile::encodeName(folder) + "/." + QFile::encodeName(target.fileName()).left(200) + ".XXXXXX";
    const int fd = mkstemp(tempName.data());
    if (fd < 0) {
        setError(errorText, systemError(errno));
        return false;
    }
    FILE *stream = fdopen(fd, "w+b");
    if (!stream) {
        const int error = errno;
        ::close(fd);
        ::unlink(tempName.constData());
        setError(errorText, systemError(error));
        return false;
    }

    bool ok = writer && writer(stream);
    int error = 0;
    if (!ok)
        error = ferror(stream) ? EIO : 0;
    if (ok && (std::fflush(stream) != 0 || std::ferror(stream))) {
        ok = false;
        error = errno ? errno : EIO;
    }
    if (ok && fsync(fileno(stream)) != 0) {
        ok = false;
        error = errno;
    }
    if (ok) {
        struct stat old;
        const mode_t mode = ::stat(targetName.constData(), &old) == 0 ? (old.st_mode & 07777)
                                                                       : (0666 & ~currentUmask());
        if (fchmod(fileno(stream), mode) != 0) {
            ok = false;
            error = errno;
        }
    }
    if (std::fclose(stream) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tempName.constData(), targetName.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tempName.constData());
        setError(errorText, error ? systemError(error) : QStringLiteral("write abandoned"));
        return false;
    }
    return true;
}

} // namespace Helper
