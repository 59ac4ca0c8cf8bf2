// Every atomic writer on a disk that refuses the tail of the file: it says
// so, and the old file keeps its bytes. The child process's file-size limit
// stands in for the full disk.
#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/ini_writer.h"
#include "tests/common/test_env.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <functional>

namespace {

constexpr long long kLimit = 4096;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct WriterCase
{
    const char *name;
    // Writes `size` bytes' worth onto path; the source folder holds inputs.
    std::function<bool(const QString &path, const QString &sourceFolder, int size)> write;
};

const WriterCase kWriters[] = {
    {"bytes", [](const QString &path, const QString &, int size) {
         return Helper::WriteFileAtomically(path, QByteArray(size, 'n'));
     }},
    {"streamed", [](const QString &path, const QString &, int size) {
         return Helper::WriteFileAtomically(path, [size](QIODevice &out) {
             for (int i = 0; i < size; i += 100)
                 if (out.write(QByteArray(100, 's')) != 100)
                     return false;
             return true;
         });
     }},
    {"copy", [](const QString &path, const QString &sources, int size) {
         return Helper::CopyFileAtomically(sources + QStringLiteral("/source") + QString::number(size), path);
     }},
    {"ini", [](const QString &path, const QString &, int size) {
         return WriteIniAtomically(path, [size](QSettings &s) {
             for (int i = 0; i < size / 100; ++i)
                 s.setValue(QStringLiteral("key%1").arg(i), QString(90, QLatin1Char('v')));
         });
     }},
};

} // namespace

TEST(FullDiskWriters, FailureIsReportedAndTheOldFileKept)
{
    // 10 kB stays in the writers' buffers until the end; 300 kB fails in a
    // write on the way.
    for (const int size : {10000, 300000}) {
        for (const WriterCase &c : kWriters) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size));
            const QString sources = TestEnv::makeTempDir("full-disk-sources");
            ASSERT_TRUE(Helper::WriteFileAtomically(sources + "/source" + QString::number(size), QByteArray(size, 'q')));
            const QString dir = TestEnv::makeTempDir("full-disk");
            const QString path = dir + "/target.ini";
            const QByteArray old("[General]\nold=kept\n");
            ASSERT_TRUE(Helper::WriteFileAtomically(path, old));

            const int result = TestEnv::runWithFileSizeLimit(kLimit, [&] { return c.write(path, sources, size) ? 0 : 1; });
            EXPECT_EQ(result, 1) << "0: reported as success, -1: the child died";
            EXPECT_EQ(readAll(path), old);
            EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{"target.ini"});
        }
    }
}

TEST(FullDiskWriters, WritesBelowTheLimitStillSucceed)
{
    for (const WriterCase &c : kWriters) {
        SCOPED_TRACE(c.name);
        const QString sources = TestEnv::makeTempDir("full-disk-sources");
        ASSERT_TRUE(Helper::WriteFileAtomically(sources + "/source1000", QByteArray(1000, 'q')));
        const QString path = TestEnv::makeTempDir("full-disk") + "/target.ini";
        EXPECT_EQ(TestEnv::runWithFileSizeLimit(kLimit, [&] { return c.write(path, sources, 1000) ? 0 : 1; }), 0);
        EXPECT_GE(QFile(path).size(), 900);
    }
}

TEST(IniWriter, UnparsableOldFileIsReplacedByTheNewKeys)
{
    // QSettings refuses to write over a file it could not parse.
    const QString path = TestEnv::makeTempDir("ini-writer") + "/garbage.ini";
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 131 + 7) & 0xff));
    ASSERT_TRUE(Helper::WriteFileAtomically(path, garbage));
    ASSERT_TRUE(WriteIniAtomically(path, [](QSettings &s) { s.setValue(QStringLiteral("group/key"), 42); }));
    const QSettings back(path, QSettings::IniFormat);
    EXPECT_EQ(back.allKeys(), QStringList{"group/key"});
    EXPECT_EQ(back.value("group/key").toInt(), 42);
}
