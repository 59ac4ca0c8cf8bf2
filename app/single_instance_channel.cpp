// The single-instance channel (see the header).
#include "app/single_instance_channel.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Opens the lock file and takes its exclusive lock without waiting. The
// kernel drops the lock when the descriptor closes, including when the
// process dies, so a lock is never stale. -1 when another process holds it
// (busy set) or the file cannot be opened.
int tryLockFile(const QString &path, bool *busy)
{
    *busy = false;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *busy = (errno == EWOULDBLOCK);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString SingleInstanceChannel::lockFilePath(const QString &key)
{
    QString safe;
    for (QChar c : key)
        safe += (c.isLetterOrNumber() || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return QDir::tempPath() + QStringLiteral("/") + safe + QStringLiteral(".lock");
}

QString SingleInstanceChannel::sessionKey(const QString &base, const QProcessEnvironment &env)
{
    QString display = env.value(QStringLiteral("DISPLAY"));
    if (display.isEmpty())
        display = env.value(QStringLiteral("WAYLAND_DISPLAY"));
    if (display.isEmpty())
        display = env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray::number(qulonglong(::getuid())));
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QFile::encodeName(env.value(QStringLiteral("HOME"))));
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(display.toUtf8());
    return base + QStringLiteral("_") + QString::fromLatin1(hash.result().toHex().left(16));
}

SingleInstanceChannel::SingleInstanceChannel(const QString &key)
{
    m_segment.setKey(key);
    bool busy = false;
    m_iLockFd = tryLockFile(lockFilePath(key), &busy);

    if (m_iLockFd >= 0) {
        // This process owns the channel. A segment that exists already was
        // left by an instance that died: take it over.
        bool ready = false;
        if (m_segment.attach(QSharedMemory::ReadWrite)) {
            ready = m_segment.size() >= 2;
            if (!ready)
                m_segment.detach(); // too small to carry a message: made anew below
        }
        if (!ready)
            ready = m_segment.create(kSegmentSize, QSharedMemory::ReadWrite);
        if (!ready) {
            ::close(m_iLockFd);
            m_iLockFd = -1;
            m_role = NoChannel;
            return;
        }
        m_role = Owner;
        markEmpty();
        return;
    }

    if (!busy) {
        m_role = NoChannel;
        return;
    }
    // A running instance holds the lock; it may be a moment away from having
    // created its segment.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (m_segment.attach(QSharedMemory::ReadWrite)) {
            m_role = Guest;
            return;
        }
        QThread::msleep(100);
    }
    m_role = NoChannel;
}

SingleInstanceChannel::~SingleInstanceChannel()
{
    // Detaching the last user removes the segment; then the lock goes.
    if (m_segment.isAttached())
        m_segment.detach();
    if (m_iLockFd >= 0)
        ::close(m_iLockFd);
}

bool SingleInstanceChannel::send(const QString &text)
{
    if (m_role != Guest)
        return false;
    QByteArray bytes = QByteArrayLiteral("1") + text.toUtf8();
    bytes.append('\0');
    // A message still waiting would be overwritten: give the running
    // instance up to two seconds to take it (it polls every 100 ms while its
    // event loop runs), then write anyway.
    for (int attempt = 0; attempt < 20; ++attempt) {
        m_segment.lock();
        const bool empty = static_cast<const char *>(m_segment.constData())[0] == '0';
        m_segment.unlock();
        if (empty)
            break;
        QThread::msleep(100);
    }
    m_segment.lock();
    const int n = std::min<qsizetype>(bytes.size(), m_segment.size());
    std::memcpy(m_segment.data(), bytes.constData(), static_cast<size_t>(n));
    m_segment.unlock();
    return true;
}

void SingleInstanceChannel::markEmpty()
{
    m_segment.lock();
    if (m_segment.size() > 0)
        static_cast<char *>(m_segment.data())[0] = '0';
    m_segment.unlock();
}

bool SingleInstanceChannel::takeWaiting(QString *text)
{
    m_segment.lock();
    const QByteArray content(static_cast<const char *>(m_segment.constData()), m_segment.size());
    m_segment.unlock();
    if (content.isEmpty() || content.at(0) == '0')
        return false;
    // Up to the first zero byte, or the end of what was copied.
    QByteArray message = content.mid(1);
    const qsizetype end = message.indexOf('\0');
    if (end >= 0)
        message.truncate(end);
    *text = QString::fromUtf8(message);
    markEmpty();
    return true;
}

QStringList SingleInstanceChannel::poll()
{
    if (m_role != Owner)
        return {};
    QString text;
    if (takeWaiting(&text))
        m_queue.append(text);
    if (m_queue.isEmpty() || (m_hold && m_hold()))
        return {};
    QStringList out;
    out.swap(m_queue);
    return out;
}
