// The single-instance channel (see the header).
#include "app/single_instance_channel.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Between two looks at the lock and the segment while waiting (ms).
constexpr int kStepMs = 50;

constexpr char kEmpty = '0';
constexpr char kClosing = 'C';
// Byte 1 after a new owner emptied the segment: 0xFF begins no UTF-8 text
// and is no zero byte, so a sender that finds it knows its message was not
// taken but thrown away, and writes it again.
constexpr char kWiped = '\xff';

// Opens the lock file and takes its exclusive lock without waiting. The
// kernel drops the lock when the descriptor closes, including when the
// process dies, so a lock is never stale. -1 when another process holds it
// (busy set) or the file cannot be opened. Two descriptors of one process
// exclude each other as two processes do.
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

QString lockPathOf(const QString &key, const char *suffix)
{
    QString safe;
    for (QChar c : key)
        safe += (c.isLetterOrNumber() || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return QDir::tempPath() + QStringLiteral("/") + safe + QLatin1String(suffix);
}

} // namespace

QString SingleInstanceChannel::lockFilePath(const QString &key)
{
    return lockPathOf(key, ".lock");
}

QString SingleInstanceChannel::senderLockFilePath(const QString &key)
{
    return lockPathOf(key, ".send.lock");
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

SingleInstanceChannel::SingleInstanceChannel(const QString &key, int waitMs) : m_iWaitMs(waitMs)
{
    m_segment.setKey(key);
    m_sLockPath = lockFilePath(key);
    m_sSenderLockPath = senderLockFilePath(key);

    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        bool busy = false;
        m_iLockFd = tryLockFile(m_sLockPath, &busy);
        if (m_iLockFd >= 0) {
            takeOwnership(Waiting::Stale);
            return;
        }
        if (!busy)
            break;
        // A running instance holds the lock. It may be a moment away from
        // having created its segment, or closing: then this process waits
        // for it to end and becomes the instance.
        if (m_segment.isAttached() || m_segment.attach(QSharedMemory::ReadWrite)) {
            if (m_segment.size() >= 2 && stateByte() != kClosing) {
                m_role = Guest;
                return;
            }
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(kStepMs);
    }
    if (m_segment.isAttached())
        m_segment.detach();
    m_role = NoChannel;
}

SingleInstanceChannel::~SingleInstanceChannel()
{
    stopAccepting();
    // Detaching the last user removes the segment; then the lock goes.
    if (m_segment.isAttached())
        m_segment.detach();
    if (m_iLockFd >= 0)
        ::close(m_iLockFd);
}

bool SingleInstanceChannel::takeOwnership(Waiting waiting)
{
    // This process holds the lock. A segment that exists already was left by
    // an instance that ended or died: take it over.
    bool ready = m_segment.isAttached() && m_segment.size() >= 2;
    bool created = false;
    if (!ready) {
        if (m_segment.isAttached())
            m_segment.detach();
        if (m_segment.attach(QSharedMemory::ReadWrite)) {
            ready = m_segment.size() >= 2;
            if (!ready)
                m_segment.detach(); // too small to carry a message: made anew below
        }
    }
    if (!ready)
        ready = created = m_segment.create(kSegmentSize, QSharedMemory::ReadWrite);
    if (!ready) {
        ::close(m_iLockFd);
        m_iLockFd = -1;
        m_role = NoChannel;
        return false;
    }
    m_role = Owner;
    m_bAccepting = true;

    m_segment.lock();
    char *data = static_cast<char *>(m_segment.data());
    const bool message = !created && data[0] != kEmpty && data[0] != kClosing;
    const bool keep = message && (waiting == Waiting::Keep || (waiting == Waiting::Stale && senderWaiting()));
    if (!keep) {
        data[0] = kEmpty;
        data[1] = kWiped;
    }
    m_segment.unlock();
    return true;
}

bool SingleInstanceChannel::senderWaiting() const
{
    bool busy = false;
    const int fd = tryLockFile(m_sSenderLockPath, &busy);
    if (fd >= 0)
        ::close(fd);
    return busy;
}

char SingleInstanceChannel::stateByte()
{
    m_segment.lock();
    const char state = m_segment.size() > 0 ? static_cast<const char *>(m_segment.constData())[0] : kEmpty;
    m_segment.unlock();
    return state;
}

void SingleInstanceChannel::stopAccepting()
{
    if (m_role != Owner || !m_bAccepting)
        return;
    m_bAccepting = false;
    m_queue.clear();
    // A message still waiting is not taken: its sender sees the mark and
    // hands it to the next instance or becomes that instance.
    m_segment.lock();
    static_cast<char *>(m_segment.data())[0] = kClosing;
    m_segment.unlock();
}

bool SingleInstanceChannel::send(const QString &text)
{
    if (m_role != Guest)
        return false;
    QByteArray bytes = QByteArrayLiteral("1") + text.toUtf8();
    bytes.append('\0');
    const qsizetype n = std::min<qsizetype>(bytes.size(), m_segment.size());
    const QDeadlineTimer deadline(m_iWaitMs);

    // One sender at a time; a lock file that cannot be opened does not stop
    // the message.
    int senderFd = -1;
    bool written = false;
    const auto finish = [&senderFd](bool delivered) {
        if (senderFd >= 0)
            ::close(senderFd);
        return delivered;
    };
    // The running instance ended: this process is the instance now. A
    // message found waiting is its own (dropped: the caller opens it), or,
    // before it wrote, that of a sender that has given up on the instance
    // that ended (kept for this one).
    const auto tookOver = [&] {
        bool busy = false;
        const int fd = tryLockFile(m_sLockPath, &busy);
        if (fd < 0)
            return false;
        m_iLockFd = fd;
        takeOwnership(written ? Waiting::Mine : senderFd >= 0 ? Waiting::Keep : Waiting::Stale);
        return true;
    };

    for (;;) {
        bool busy = false;
        senderFd = tryLockFile(m_sSenderLockPath, &busy);
        if (senderFd >= 0 || !busy || deadline.hasExpired())
            break;
        if (tookOver())
            return finish(false);
        QThread::msleep(kStepMs);
    }

    // Empty with this text still in place: taken. Empty and wiped: a new
    // instance replaced the one it was written to, and it is written again.
    const auto taken = [&](const char *data) {
        return written && data[0] == kEmpty && std::memcmp(data + 1, bytes.constData() + 1, size_t(n - 1)) == 0;
    };
    for (;;) {
        if (tookOver())
            return finish(false);
        m_segment.lock();
        char *data = static_cast<char *>(m_segment.data());
        const bool done = taken(data);
        if (!done && data[0] == kEmpty) {
            std::memcpy(data, bytes.constData(), size_t(n));
            written = true;
        }
        m_segment.unlock();
        if (done)
            return finish(true);
        if (deadline.hasExpired())
            break;
        QThread::msleep(kStepMs);
    }

    // The waiting time is over.
    m_segment.lock();
    char *data = static_cast<char *>(m_segment.data());
    const char state = data[0];
    if (state != kClosing && !taken(data) && (!written || state == kEmpty)) {
        // A message of another sender that was never taken makes room.
        std::memcpy(data, bytes.constData(), size_t(n));
    }
    m_segment.unlock();
    if (state == kClosing) {
        // The instance said it was closing and has not ended since: this
        // process runs on as an independent instance rather than lose the text.
        m_segment.detach();
        m_role = NoChannel;
        return finish(false);
    }
    // Taken, or waiting for an instance that is alive and accepting: it takes
    // the message when its event loop runs again.
    return finish(true);
}

void SingleInstanceChannel::markEmpty()
{
    m_segment.lock();
    if (m_segment.size() > 0)
        static_cast<char *>(m_segment.data())[0] = kEmpty;
    m_segment.unlock();
}

bool SingleInstanceChannel::takeWaiting(QString *text)
{
    m_segment.lock();
    const QByteArray content(static_cast<const char *>(m_segment.constData()), m_segment.size());
    m_segment.unlock();
    if (content.isEmpty() || content.at(0) == kEmpty || content.at(0) == kClosing)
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
    if (m_role != Owner || !m_bAccepting)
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
