// The single-instance channel within one process: roles, the message layout
// in the segment, a segment left behind by a dead instance, and messages held
// while a calculation runs.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QSharedMemory>
#include <QUuid>

#include <cstring>
#include <memory>

#include "app/HDRProgressThread.h"
#include "app/single_instance_channel.h"
#include "tests/common/test_env.h"

namespace {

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

    SingleInstanceChannel guest(m_key);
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
    SingleInstanceChannel guest(m_key);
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
    // message still marked waiting, but no lock.
    // A refused creation (the system key taken by a foreign segment) is
    // tried again under another key.
    QSharedMemory leftover;
    bool created = false;
    for (int attempt = 0; attempt < 10 && !created; ++attempt) {
        if (attempt > 0)
            m_key = freshKey();
        leftover.setKey(m_key);
        created = leftover.create(SingleInstanceChannel::kSegmentSize);
        if (!created) {
            ASSERT_EQ(leftover.error(), QSharedMemory::AlreadyExists) << leftover.errorString().toStdString();
        }
    }
    ASSERT_TRUE(created);
    std::memcpy(leftover.data(), "1stale\0", 7);

    SingleInstanceChannel next(m_key);
    EXPECT_EQ(next.role(), SingleInstanceChannel::Owner);
    EXPECT_TRUE(next.poll().isEmpty()); // the dead instance's message is gone
    EXPECT_EQ(stateByte(), '0');

    SingleInstanceChannel guest(m_key);
    ASSERT_EQ(guest.role(), SingleInstanceChannel::Guest);
    ASSERT_TRUE(guest.send(QStringLiteral("x.jpg")));
    EXPECT_EQ(next.poll(), QStringList{QStringLiteral("x.jpg")});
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
    SingleInstanceChannel guest(m_key);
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
