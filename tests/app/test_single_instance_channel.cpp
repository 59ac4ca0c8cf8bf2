// The single-instance channel within one process: roles, the message layout
// in the segment, a segment left behind by a dead instance, messages held
// while a calculation runs, and starts that meet a closing or ending
// instance. Threads stand for the other processes: two lock descriptors of
// one process exclude each other as two processes do.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QSharedMemory>
#include <QUuid>

#include <QDeadlineTimer>
#include <QThread>

#include <cstring>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/HDRProgressThread.h"
#include "app/single_instance_channel.h"
#include "tests/common/test_env.h"

namespace {

// A guest that does not wait for its message to be taken: the owner here
// polls in the same thread, after the send.
constexpr int kNoWait = 0;

class SingleInstanceChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The segment's key file and the lock file live in the temporary
        // folder: keep them in this test's own.
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(TestEnv::makeTempDir(QStringLiteral("channel"))));
        // A key whose segment can be created now (then removed again).
        for (int attempt = 0; attempt < 10; ++attempt) {
            m_key = freshKey();
            QSharedMemory probe(m_key);
            if (probe.create(SingleInstanceChannel::kSegmentSize))
                break;
        }
    }
    // A key of this process alone. The segment's system key is derived from
    // its key file's inode, which another process's segment may share.
    static QString freshKey()
    {
        return QStringLiteral("TV_TEST_CHANNEL_%1_").arg(QCoreApplication::applicationPid()) +
               QUuid::createUuid().toString(QUuid::Id128);
    }
    void TearDown() override
    {
        if (m_oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }

    // Byte 0 of the segment as another process would see it.
    char stateByte()
    {
        QSharedMemory raw(m_key);
        if (!raw.attach(QSharedMemory::ReadOnly))
            return '\xff';
        raw.lock();
        const char c = static_cast<const char *>(raw.constData())[0];
        raw.unlock();
        return c;
    }

    // Polls the owner until a message comes (or a minute has passed).
    static QStringList pollUntilMessage(SingleInstanceChannel &owner)
    {
        const QDeadlineTimer deadline(60000);
        QStringList got;
        while (got.isEmpty() && !deadline.hasExpired()) {
            got = owner.poll();
            if (got.isEmpty())
                QThread::msleep(10);
        }
        return got;
    }

    // The channel's lock, held as another process would hold it.
    int holdLock()
    {
        const int fd = ::open(QFile::encodeName(SingleInstanceChannel::lockFilePath(m_key)).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    QByteArray m_oldTmp;
    QString m_key;
};

} // namespace

TEST_F(SingleInstanceChannelTest, FirstOwnsLaterOnesSend)
{
    SingleInstanceChannel owner(m_key);
    ASSERT_EQ(owner.role(), SingleInstanceChannel::Owner);
    EXPECT_EQ(stateByte(), '0');
    EXPECT_FALSE(owner.send(QStringLiteral("to myself")));

    SingleInstanceChannel guest(m_key, kNoWait);
    ASSERT_EQ(guest.role(), SingleInstanceChannel::Guest);
    EXPECT_TRUE(owner.poll().isEmpty());

    ASSERT_TRUE(guest.send(QStringLiteral("/photos/a.tif /photos/b.tif")));
    EXPECT_EQ(stateByte(), '1');
    EXPECT_EQ(owner.poll(), QStringList{QStringLiteral("/photos/a.tif /photos/b.tif")});
    EXPECT_EQ(stateByte(), '0');
    EXPECT_TRUE(owner.poll().isEmpty());
}

TEST_F(SingleInstanceChannelTest, EmptyAndOverlongMessages)
{
    SingleInstanceChannel owner(m_key);
    SingleInstanceChannel guest(m_key, kNoWait);
    ASSERT_EQ(guest.role(), SingleInstanceChannel::Guest);

    ASSERT_TRUE(guest.send(QString()));
    EXPECT_EQ(owner.poll(), QStringList{QString()});

    // Cut at the segment size: "1" and 4095 characters, no room for the end.
    ASSERT_TRUE(guest.send(QString(5000, QLatin1Char('a'))));
    const QStringList got = owner.poll();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], QString(SingleInstanceChannel::kSegmentSize - 1, QLatin1Char('a')));

    // A shorter message after it ends at its own zero byte.
    ASSERT_TRUE(guest.send(QStringLiteral("short")));
    EXPECT_EQ(owner.poll(), QStringList{QStringLiteral("short")});
}

TEST_F(SingleInstanceChannelTest, SegmentOfDeadInstanceIsTakenOver)
{
    // What an instance that was killed leaves behind: the segment, with a
    // message still marked waiting or with its closing mark, but no lock.
    // A refused creation (the system key taken by a foreign segment) is
    // tried again under another key.
    for (const QByteArray &left : {QByteArray("1stale\0", 7), QByteArray("C")}) {
        SCOPED_TRACE(left.constData());
        QSharedMemory leftover;
        bool created = false;
        for (int attempt = 0; attempt < 10 && !created; ++attempt) {
            m_key = freshKey();
            leftover.setKey(m_key);
            created = leftover.create(SingleInstanceChannel::kSegmentSize);
            if (!created) {
                ASSERT_EQ(leftover.error(), QSharedMemory::AlreadyExists) << leftover.errorString().toStdString();
            }
        }
        ASSERT_TRUE(created);
        std::memcpy(leftover.data(), left.constData(), size_t(left.size()));

        SingleInstanceChannel next(m_key);
        EXPECT_EQ(next.role(), SingleInstanceChannel::Owner);
        EXPECT_TRUE(next.isAccepting());
        EXPECT_TRUE(next.poll().isEmpty()); // the dead instance's message is gone
        EXPECT_EQ(stateByte(), '0');

        SingleInstanceChannel guest(m_key, kNoWait);
        ASSERT_EQ(guest.role(), SingleInstanceChannel::Guest);
        ASSERT_TRUE(guest.send(QStringLiteral("x.jpg")));
        EXPECT_EQ(next.poll(), QStringList{QStringLiteral("x.jpg")});
    }
}

TEST_F(SingleInstanceChannelTest, OwnerEndingFreesTheChannel)
{
    {
        SingleInstanceChannel owner(m_key);
        ASSERT_EQ(owner.role(), SingleInstanceChannel::Owner);
    }
    QSharedMemory raw(m_key);
    EXPECT_FALSE(raw.attach()); // the last user removed the segment
    SingleInstanceChannel next(m_key);
    EXPECT_EQ(next.role(), SingleInstanceChannel::Owner);
}

TEST_F(SingleInstanceChannelTest, MessagesWaitUntilTheCalculationEnds)
{
    SingleInstanceChannel owner(m_key);
    owner.setHoldPredicate([] { return HDRProgressThread::hasActiveRun(); });
    SingleInstanceChannel guest(m_key, kNoWait);
    ASSERT_EQ(guest.role(), SingleInstanceChannel::Guest);

    auto run = std::make_unique<HDRProgressThread>(1, 60000);
    ASSERT_TRUE(HDRProgressThread::hasActiveRun());
    ASSERT_TRUE(guest.send(QStringLiteral("first.tif")));
    EXPECT_TRUE(owner.poll().isEmpty());
    // Taken out of the segment meanwhile, so a further start is not blocked.
    EXPECT_EQ(stateByte(), '0');
    ASSERT_TRUE(guest.send(QStringLiteral("second.tif")));
    EXPECT_TRUE(owner.poll().isEmpty());

    run.reset();
    EXPECT_EQ(owner.poll(), (QStringList{QStringLiteral("first.tif"), QStringLiteral("second.tif")}));
    EXPECT_TRUE(owner.poll().isEmpty());
}

TEST_F(SingleInstanceChannelTest, AClosingInstanceTakesNothingAndTheSenderBecomesTheInstance)
{
    auto closing = std::make_unique<SingleInstanceChannel>(m_key);
    ASSERT_EQ(closing->role(), SingleInstanceChannel::Owner);
    SingleInstanceChannel late(m_key);
    ASSERT_EQ(late.role(), SingleInstanceChannel::Guest);

    closing->stopAccepting();
    EXPECT_FALSE(closing->isAccepting());
    EXPECT_EQ(stateByte(), 'C');
    bool delivered = true;
    std::thread sender([&] { delivered = late.send(QStringLiteral("/photos/late.jpg")); });
    EXPECT_TRUE(closing->poll().isEmpty());
    EXPECT_TRUE(closing->poll().isEmpty());
    closing.reset(); // the closing instance ends
    sender.join();

    // Not handed over: the late start is the instance and opens it itself.
    EXPECT_FALSE(delivered);
    EXPECT_EQ(late.role(), SingleInstanceChannel::Owner);
    EXPECT_TRUE(late.isAccepting());
    EXPECT_TRUE(late.poll().isEmpty());
    EXPECT_EQ(stateByte(), '0');

    // And it receives the next start's message.
    SingleInstanceChannel next(m_key);
    ASSERT_EQ(next.role(), SingleInstanceChannel::Guest);
    std::thread nextSender([&] { delivered = next.send(QStringLiteral("/photos/next.jpg")); });
    EXPECT_EQ(pollUntilMessage(late), QStringList{QStringLiteral("/photos/next.jpg")});
    nextSender.join();
    EXPECT_TRUE(delivered);
}

TEST_F(SingleInstanceChannelTest, TwoStartsWhileTheInstanceClosesEndWithOneInstance)
{
    auto closing = std::make_unique<SingleInstanceChannel>(m_key);
    closing->stopAccepting();
    std::unique_ptr<SingleInstanceChannel> a, b;
    std::thread startA([&] { a = std::make_unique<SingleInstanceChannel>(m_key); });
    std::thread startB([&] { b = std::make_unique<SingleInstanceChannel>(m_key); });
    closing.reset();
    startA.join();
    startB.join();

    ASSERT_NE(a->role(), SingleInstanceChannel::NoChannel);
    ASSERT_NE(b->role(), SingleInstanceChannel::NoChannel);
    ASSERT_NE(a->role(), b->role()); // one owner, one guest
    SingleInstanceChannel &owner = a->role() == SingleInstanceChannel::Owner ? *a : *b;
    SingleInstanceChannel &guest = a->role() == SingleInstanceChannel::Owner ? *b : *a;
    bool delivered = false;
    std::thread sender([&] { delivered = guest.send(QStringLiteral("/photos/b.jpg")); });
    EXPECT_EQ(pollUntilMessage(owner), QStringList{QStringLiteral("/photos/b.jpg")});
    sender.join();
    EXPECT_TRUE(delivered);
}

TEST_F(SingleInstanceChannelTest, ALockHeldWithoutSegmentIsWaitedOut)
{
    // An instance a moment from its end holds the lock, its segment gone.
    const int ending = holdLock();
    ASSERT_GE(ending, 0);
    std::unique_ptr<SingleInstanceChannel> next;
    std::thread start([&] { next = std::make_unique<SingleInstanceChannel>(m_key); });
    // Time for the start to find the lock busy; the outcome is the same
    // whenever the lock goes.
    QThread::msleep(300);
    ::close(ending);
    start.join();
    EXPECT_EQ(next->role(), SingleInstanceChannel::Owner);
}

TEST_F(SingleInstanceChannelTest, AMessageWaitingWhenItsInstanceDiesReachesTheNextInstance)
{
    // An instance that is alive but does not look at its segment, then dies
    // (the kernel drops its lock).
    const int dying = holdLock();
    ASSERT_GE(dying, 0);
    QSharedMemory segment(m_key);
    ASSERT_TRUE(segment.create(SingleInstanceChannel::kSegmentSize)) << segment.errorString().toStdString();
    static_cast<char *>(segment.data())[0] = '0';

    SingleInstanceChannel waiting(m_key);
    ASSERT_EQ(waiting.role(), SingleInstanceChannel::Guest);
    bool delivered = false;
    std::thread sender([&] { delivered = waiting.send(QStringLiteral("/photos/wait.jpg")); });
    const QDeadlineTimer deadline(60000);
    while (stateByte() != '1' && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_EQ(stateByte(), '1');
    ::close(dying);

    // A new start and the waiting sender race for the channel: either way
    // the text arrives exactly once.
    SingleInstanceChannel next(m_key);
    if (next.role() == SingleInstanceChannel::Owner) {
        EXPECT_EQ(pollUntilMessage(next), QStringList{QStringLiteral("/photos/wait.jpg")});
        sender.join();
        EXPECT_TRUE(delivered);
    } else {
        sender.join();
        EXPECT_FALSE(delivered); // the sender opens it as the instance
        EXPECT_EQ(waiting.role(), SingleInstanceChannel::Owner);
        EXPECT_EQ(next.role(), SingleInstanceChannel::Guest);
        EXPECT_TRUE(waiting.poll().isEmpty());
    }
}

TEST(SingleInstanceSessionKey, OneKeyPerUserHomeAndDisplay)
{
    const QString base = QStringLiteral("HINLIS_IGANHC_1_2_S3P38I4D");
    QProcessEnvironment a;
    a.insert(QStringLiteral("HOME"), QStringLiteral("/home/a"));
    a.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    const QString key = SingleInstanceChannel::sessionKey(base, a);
    EXPECT_TRUE(key.startsWith(base + QStringLiteral("_")));
    EXPECT_EQ(key.size(), base.size() + 17);
    EXPECT_EQ(SingleInstanceChannel::sessionKey(base, a), key);

    struct Case
    {
        const char *name;
        const char *value;  // null: removed
    };
    const Case changes[] = {{"HOME", "/home/b"},
                            {"DISPLAY", ":1"},
                            {"DISPLAY", nullptr}};
    for (const Case &c : changes) {
        QProcessEnvironment other = a;
        if (c.value)
            other.insert(QString::fromLatin1(c.name), QString::fromLatin1(c.value));
        else
            other.remove(QString::fromLatin1(c.name));
        EXPECT_NE(SingleInstanceChannel::sessionKey(base, other), key) << c.name;
    }
    // Without X11 the Wayland display, then the session bus tells sessions apart.
    QProcessEnvironment wayland;
    wayland.insert(QStringLiteral("HOME"), QStringLiteral("/home/a"));
    wayland.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    QProcessEnvironment wayland1 = wayland;
    wayland1.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
    EXPECT_NE(SingleInstanceChannel::sessionKey(base, wayland), SingleInstanceChannel::sessionKey(base, wayland1));
    QProcessEnvironment bus;
    bus.insert(QStringLiteral("HOME"), QStringLiteral("/home/a"));
    bus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/run/user/1000/bus"));
    QProcessEnvironment bus2 = bus;
    bus2.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/run/user/1001/bus"));
    EXPECT_NE(SingleInstanceChannel::sessionKey(base, bus), SingleInstanceChannel::sessionKey(base, bus2));
}
