// Atomic file writing through QSaveFile (temporary file + rename).
#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>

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

bool CopyFileAtomically(const QString &source, const QString &target, QString *errorText)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(errorText, in.errorString());
        return false;
    }
    const QFileDevice::Permissions permissions = in.permissions();
    bool readFailed = false;
    const bool ok = WriteFileAtomically(
        target,
        [&](QIODevice &out) {
            char buffer[1 << 16];
            for (;;) {
                const qint64 n = in.read(buffer, sizeof buffer);
                if (n < 0) {
                    readFailed = true;
                    return false;
                }
                if (n == 0)
                    break;
                if (out.write(buffer, n) != n)
                    return false;
            }
            // Set on the temporary file, so the target never shows other rights.
            static_cast<QFileDevice &>(out).setPermissions(permissions);
            return true;
        },
        errorText);
    if (!ok && readFailed)
        setError(errorText, in.errorString());
    return ok;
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
