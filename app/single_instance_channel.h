// The single-instance channel between processes: a shared-memory segment
// that carries one message of a later start to the running instance
// (byte 0 "0" = empty, otherwise a UTF-8 text ending in a zero byte follows at
// byte 1), guarded by a file lock that the system releases when its process
// ends. A segment left behind by a crashed instance is therefore taken over
// instead of being mistaken for a running one.
#pragma once

#include <QProcessEnvironment>
#include <QSharedMemory>
#include <QString>
#include <QStringList>

#include <functional>

class SingleInstanceChannel
{
public:
    enum Role {
        Owner,     // the first instance: owns the channel and receives
        Guest,     // another instance owns it: this process may send
        NoChannel  // no channel could be set up; run on as an independent instance
    };

    // Segment size: Linux keeps exactly the requested size, so one page makes
    // room for a message of up to 4094 bytes and its zero byte.
    static constexpr int kSegmentSize = 4096;

    explicit SingleInstanceChannel(const QString &key);
    ~SingleInstanceChannel();
    SingleInstanceChannel(const SingleInstanceChannel &) = delete;
    SingleInstanceChannel &operator=(const SingleInstanceChannel &) = delete;

    Role role() const { return m_role; }

    // Guest: writes "1" + the text in UTF-8 + a zero byte, cut at the segment
    // size, after waiting up to two seconds for an earlier message to be
    // taken. False without writing for any other role.
    bool send(const QString &text);

    // Owner: moves a waiting message into the queue and marks the segment
    // empty; then returns the queued messages in arrival order, unless the
    // hold predicate says to keep them for later.
    QStringList poll();

    // Messages stay queued while this returns true (a calculation runs).
    void setHoldPredicate(std::function<bool()> hold) { m_hold = std::move(hold); }

    // The lock file that guards the segment of key (in the temporary folder,
    // where the segment's own key file lies too).
    static QString lockFilePath(const QString &key);

    // The channel key of the program's base key for one user and session:
    // the base, "_" and 16 hexadecimal digits of the user id, the home folder
    // and the display (X11, else Wayland, else the session bus address) of
    // env. A start in another session or under another user thus neither
    // hands its files to a window there nor finds that user's lock.
    static QString sessionKey(const QString &base,
                              const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());

private:
    bool takeWaiting(QString *text);
    void markEmpty();

    Role m_role = NoChannel;
    int m_iLockFd = -1;
    QSharedMemory m_segment;
    QStringList m_queue;
    std::function<bool()> m_hold;
};
