// The single-instance channel between processes: a shared-memory segment
// that carries one message of a later start to the running instance
// (byte 0 "0" = empty, "C" = the instance is closing and takes nothing more,
// otherwise a UTF-8 text ending in a zero byte follows at byte 1), guarded by
// a file lock that the system releases when its process ends. A segment left
// behind by a crashed instance is therefore taken over instead of being
// mistaken for a running one. A second lock file lets one sender at a time
// write and wait, so "empty again" tells that sender its own message was taken.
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

    // How long a start waits for the running instance (ms): to set up its
    // segment, to take a message, or to end once it has stopped accepting.
    // An instance can take this long to reach its event loop on a first
    // start, while it measures its kernels.
    static constexpr int kWaitMs = 30000;

    // A busy lock makes the constructor wait up to waitMs for the instance:
    // a closing one is waited out and this process becomes the owner.
    explicit SingleInstanceChannel(const QString &key, int waitMs = kWaitMs);
    ~SingleInstanceChannel();
    SingleInstanceChannel(const SingleInstanceChannel &) = delete;
    SingleInstanceChannel &operator=(const SingleInstanceChannel &) = delete;

    Role role() const { return m_role; }

    // Guest: writes "1" + the text in UTF-8 + a zero byte, cut at the segment
    // size, and waits until the running instance has taken it: true. When
    // that instance stops accepting or ends first, this process takes the
    // channel over instead (role() is Owner afterwards, its own message
    // gone) and the answer is false; the caller then opens the text itself.
    // An instance that is alive and accepting but takes nothing within the
    // waiting time keeps the message waiting: true as well. False without
    // writing for any other role.
    bool send(const QString &text);

    // Owner: moves a waiting message into the queue and marks the segment
    // empty; then returns the queued messages in arrival order, unless the
    // hold predicate says to keep them for later. Nothing once closing.
    QStringList poll();

    // Owner: takes no message from now on and marks the segment closing, so
    // that a later start waits for this process to end and becomes the
    // instance itself, and a sender whose message was not yet taken gives it
    // to the next instance. The lock stays until the object goes.
    void stopAccepting();
    bool isAccepting() const { return m_role == Owner && m_bAccepting; }

    // Messages stay queued while this returns true (a calculation runs).
    void setHoldPredicate(std::function<bool()> hold) { m_hold = std::move(hold); }

    // The lock file that guards the segment of key (in the temporary folder,
    // where the segment's own key file lies too).
    static QString lockFilePath(const QString &key);
    // The lock file that one sender at a time holds while it writes and waits.
    static QString senderLockFilePath(const QString &key);

    // The channel key of the program's base key for one user and session:
    // the base, "_" and 16 hexadecimal digits of the user id, the home folder
    // and the display (X11, else Wayland, else the session bus address) of
    // env. A start in another session or under another user thus neither
    // hands its files to a window there nor finds that user's lock.
    static QString sessionKey(const QString &base,
                              const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());

private:
    // What a new owner does with a message it finds waiting.
    enum class Waiting {
        Stale,  // its sender still holds the sender lock: keep it, else drop it
        Mine,   // this process wrote it: drop it, the process opens it itself
        Keep    // another sender's, left for the instance this process replaces
    };
    bool takeOwnership(Waiting waiting);
    bool takeWaiting(QString *text);
    void markEmpty();
    char stateByte();
    bool senderWaiting() const;

    Role m_role = NoChannel;
    bool m_bAccepting = false;
    int m_iLockFd = -1;
    int m_iWaitMs = kWaitMs;
    QString m_sLockPath, m_sSenderLockPath;
    QSharedMemory m_segment;
    QStringList m_queue;
    std::function<bool()> m_hold;
};
