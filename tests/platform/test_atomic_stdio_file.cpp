// Atomic writes through a C stream: complete files replace the old one, every
// failure keeps it and leaves no temporary file behind.
#include <gtest/gtest.h>

#include "platform/atomic_stdio_file.h"
#include "tests/common/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <string>
#include <vector>
#include <sys/resource.h>

namespace {

// Checks the stream writer through three observations after a call: its return value, the bytes at
// the target and the listing of the folder. The callback fills a C stream and returns whether it
// succeeded, and the tests expect the target to change only when both the callback and the stream
// worked. readAll gives an empty array for a file it cannot open, so comparisons use non-empty
// contents. Each test works in its own temporary folder; the disk-full test also changes limits of
// the whole process and restores them before it checks anything.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QString &folder)
{
    // Hidden and System make dot files and broken links show up, so a leftover temporary file
    // cannot escape the comparison by its name.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

bool writeText(FILE *stream, const char *text)
{
    return std::fputs(text, stream) >= 0;
}

} // namespace

TEST(AtomicStreamFile, WritesReplacesAndFailsWithoutTraces)
{
    const QString dir = TestEnv::makeTempDir("stream");
    const QString path = dir + "/a file.bin";
    ASSERT_TRUE(Helper::WriteStreamAtomically(path, [](FILE *f) { return writeText(f, "first"); }));
    EXPECT_EQ(readAll(path), QByteArray("first"));
    // The writer may seek back and read what it wrote, as image savers do.
    ASSERT_TRUE(Helper::WriteStreamAtomically(path, [](FILE *f) {
        // Three bytes are read into four zeroed ones, so the last stays as the terminator the
        // std::string constructor needs.
        char buffer[4] = {};
        return writeText(f, "second") && std::fseek(f, 0, SEEK_SET) == 0 && std::fread(buffer, 1, 3, f) == 3 &&
               std::string(buffer) == "sec";
    }));
    EXPECT_EQ(readAll(path), QByteArray("second"));
    EXPECT_EQ(entries(dir), QStringList("a file.bin"));

    QString error;
    // The text goes into the stream first and "&& false" then reports failure, so the writer has
    // to drop data it already holds.
    EXPECT_FALSE(Helper::WriteStreamAtomically(path, [](FILE *f) { return writeText(f, "half") && false; }, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("second"));
    EXPECT_EQ(entries(dir), QStringList("a file.bin"));

    EXPECT_FALSE(Helper::WriteStreamAtomically(dir + "/missing/x", [](FILE *f) { return writeText(f, "x"); }));
    EXPECT_FALSE(Helper::WriteStreamAtomically(dir, [](FILE *f) { return writeText(f, "x"); }));
    EXPECT_FALSE(Helper::WriteStreamAtomically(QString(), [](FILE *f) { return writeText(f, "x"); }));
    EXPECT_EQ(entries(dir), QStringList("a file.bin"));
}

TEST(AtomicStreamFile, DiskFullKeepsTheOldFile)
{
    const QString dir = TestEnv::makeTempDir("stream-full");
    const QString path = dir + "/big.bin";
    ASSERT_TRUE(Helper::WriteStreamAtomically(path, [](FILE *f) { return writeText(f, "old"); }));
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the file-size limit raises SIGXFSZ, which ends the process by default; ignored, the
    // write fails with an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit drops, to 64 KiB, so it can be raised again later. The 1 MiB block is
    // sixteen times that.
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The writer ignores its own write errors, as some savers do: the flush
    // and the stream's error state still catch them.
    const bool ok = Helper::WriteStreamAtomically(path, [](FILE *f) {
        std::vector<char> block(1 << 20, 'x');
        std::fwrite(block.data(), 1, block.size(), f);
        return true;
    });
    // The limit and the signal handling hold for the whole process, so both go back before any
    // check can write output or leave the test.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(readAll(path), QByteArray("old"));
    EXPECT_EQ(entries(dir), QStringList("big.bin"));
}

TEST(AtomicStreamFile, LinksAreWrittenThroughAndLongNamesWork)
{
    const QString dir = TestEnv::makeTempDir("stream-link");
    QDir().mkpath(dir + "/real");
    ASSERT_TRUE(Helper::WriteStreamAtomically(dir + "/real/target.bin", [](FILE *f) { return writeText(f, "old"); }));
    ASSERT_TRUE(QFile::link(dir + "/real/target.bin", dir + "/link.bin"));
    ASSERT_TRUE(Helper::WriteStreamAtomically(dir + "/link.bin", [](FILE *f) { return writeText(f, "new"); }));
    EXPECT_TRUE(QFileInfo(dir + "/link.bin").isSymLink());
    EXPECT_EQ(readAll(dir + "/real/target.bin"), QByteArray("new"));

    // 250 letters plus ".tif" make 254 bytes, one below the usual limit of 255 for a file name, so
    // a temporary name built by lengthening this one would not fit.
    const QString longName = dir + "/" + QString(250, 'n') + ".tif";
    ASSERT_TRUE(Helper::WriteStreamAtomically(longName, [](FILE *f) { return writeText(f, "long"); }));
    EXPECT_EQ(readAll(longName), QByteArray("long"));
}
