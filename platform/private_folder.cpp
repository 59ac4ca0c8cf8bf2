// The private hand-over folder and its clean-up.
#include "platform/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Helper {

// A new folder and one that was already there (EEXIST) pass the same checks of type, owner and
// mode, so true means all three held at the end.
bool EnsurePrivateFolder(const QString &path, QString *errorText)
{
    auto fail = [errorText](const QString &why) {
        if (errorText)
            *errorText = why;
        return false;
    };
    // This also drops a trailing slash: lstat on "link/" would look through the link, while on
    // "link" it sees the link itself.
    QString clean = QDir::cleanPath(path);
    if (clean.isEmpty())
        return fail(QStringLiteral("no folder given"));
    const QString parent = QFileInfo(clean).absolutePath();
    if (!QDir().mkpath(parent))
        return fail(QStringLiteral("cannot create %1").arg(parent));
    const QByteArray native = QFile::encodeName(clean);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st;
    if (::lstat(native.constData(), &st) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(st.st_mode))
        return fail(QStringLiteral("%1 is not a folder").arg(clean));
    if (st.st_uid != ::getuid())
        return fail(QStringLiteral("%1 belongs to another user").arg(clean));
    // The mask takes in the setuid, setgid and sticky bits, so 0755 and 02700 both become 0700.
    // Owner bits that the umask took from mkdir come back here too.
    if ((st.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

QStringList RemoveRegularFiles(const QString &folder, const QStringList &patterns)
{
    QStringList removed;
    const QDir dir(folder);
    // An empty pattern list filters no names, so every regular file in the folder would match.
    const QStringList names =
        dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        struct stat st;
        // lstat: a link is never followed, whatever it points at.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // A file that cannot be removed is left out of the list, and the loop goes on.
        if (QFile::remove(path))
            removed.append(path);
    }
    return removed;
}

} // namespace Helper
