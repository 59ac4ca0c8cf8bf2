// Buffer data files: raw and compressed round trips, and files that are
// missing, short or damaged never fill more than they hold.
#include <gtest/gtest.h>

#include <QFile>

#include <vector>

#include "engine/engine_settings.h"
#include "exposure/buffer_files.h"
#include "tests/common/test_env.h"

namespace {

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(BufferFiles, RoundTripAndDamagedFiles)
{
    const int oldCompression = MP_UI_GetBufferCompression();
    const QString dir = TestEnv::makeTempDir("bufferfiles") + "/";
    std::vector<char> data(600);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i % 251);
    for (int compression : {0, 1}) {
        MP_UI_SetBufferCompression(compression);
        const QString path = dir + QString("round%1.dat").arg(compression);
        ASSERT_EQ(WriteBufferFile(data.data(), int(data.size()), path), 0);
        EXPECT_EQ(QFile(path).size() == qint64(data.size()), compression == 0);
        std::vector<char> back(data.size(), 'x');
        EXPECT_EQ(ReadBufferFile(back.data(), int(back.size()), path), 0);
        EXPECT_EQ(back, data);
    }

    struct Case
    {
        const char *name;
        int compression;
        QByteArray content;  // null: no file
        int filled;          // leading bytes taken from the file
    };
    const Case cases[] = {
        {"missing", 0, QByteArray(), 0},
        {"short raw", 0, QByteArray(7, char(3)), 7},
        {"damaged stream", 1, QByteArray("\x00\x00\x02\x58garbage", 11), 0},
        // A stream whose count is not the expected size is not even inflated.
        {"short stream", 1, qCompress(QByteArray(5, char(3))), 0},
        {"4 GB count", 1, QByteArray("\xff\xff\xff\xff", 4) + qCompress(QByteArray(600, char(3))).mid(4), 0},
        {"count right, stream short", 1,
         QByteArray("\x00\x00\x02\x58", 4) + qCompress(QByteArray(300, char(3))).mid(4), 0},
        {"count right, stream long", 1,
         QByteArray("\x00\x00\x02\x58", 4) + qCompress(QByteArray(900, char(3))).mid(4), 0},
        {"long raw", 0, QByteArray(601, char(3)), 600},
    };
    for (const Case &c : cases) {
        MP_UI_SetBufferCompression(c.compression);
        const QString path = dir + QString::fromLatin1(c.name) + ".dat";
        if (!c.content.isNull())
            writeRaw(path, c.content);
        std::vector<char> target(600, 'x');
        EXPECT_EQ(ReadBufferFile(target.data(), int(target.size()), path), 1) << c.name;
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(target[size_t(i)], i < c.filled ? char(3) : char(0)) << c.name << " at " << i;
    }
    // A link is not followed, even to a good file; a folder is no file.
    MP_UI_SetBufferCompression(0);
    const QString good = dir + "good.dat";
    writeRaw(good, QByteArray(600, char(3)));
    ASSERT_TRUE(QFile::link(good, dir + "link.dat"));
    for (const QString &path : {dir + "link.dat", dir}) {
        std::vector<char> target(600, 'x');
        EXPECT_EQ(ReadBufferFile(target.data(), 600, path), 1) << qPrintable(path);
        EXPECT_EQ(target, std::vector<char>(600, 0));
    }
    // A folder that does not exist: reported, nothing written.
    EXPECT_EQ(WriteBufferFile(data.data(), 10, dir + "no/such/folder.dat"), 1);
    MP_UI_SetBufferCompression(oldCompression);
}
