// The painter's texture set files and the texture database: layout of a
// written database, the 8-to-16-bit expansion, whole-set replacement, and
// hostile databases that must leave the set as it was.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <map>
#include <sys/stat.h>

#include "engine/engine_buffers.h"
#include "mainwindow/texture_set.h"

using namespace TextureSet;

namespace {

// An empty result stands both for an empty file and for one that cannot be opened, so a comparison
// with non-empty bytes fails in either case.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed assertion here returns from this helper only; the failure is recorded but the calling
// test runs on. Truncating matters where a path is written again with shorter bytes, as bad.tdb is
// below.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A set file whose 16-bit values have a high byte varying with position and
// seed and a low byte the database must drop.
QByteArray SetFile(int seed)
{
    QByteArray b(int(kSetFileBytes), Qt::Uninitialized);
    // Writes both bytes of each little-endian value, so nothing stays uninitialized. With seed 3,
    // k = 1 gives 0x5a and then 1 * 7 + 3 = 0x0a, the value 0x0a5a.
    for (qint64 k = 0; k < kSetFileBytes / 2; ++k) {
        b[int(2 * k)] = char(0x5a);
        b[int(2 * k + 1)] = char((k * 7 + seed) & 0xff);
    }
    return b;
}

// Joins a little-endian count, the presence bytes and the pixels without checking that they agree,
// which is how the malformed databases below are built.
QByteArray Database(qint32 count, const QByteArray &presence, const QByteArray &pixels)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(count, b.data());
    return b + presence + pixels;
}

// File name -> content hash of everything in a folder.
std::map<QString, QByteArray> Snapshot(const QString &folder)
{
    std::map<QString, QByteArray> m;
    // Hidden files are listed too, so a temporary file left behind changes the snapshot just as a
    // missing, added or altered set file does.
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        m[name] = QCryptographicHash::hash(ReadAll(QDir(folder).filePath(name)), QCryptographicHash::Sha1);
    return m;
}

// Each test gets its own temporary directory, but folder() only names the set folder in it; the
// test has to create it before writing files.
class TextureSetTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The slots belong to the engine and outlive the fixture. One left loaded could make an
        // entry count as present in a later test.
        for (int i = 0; i < kCount; ++i)
            MP_UI_FreeTexture(kFirstSlot + i);
    }
    QTemporaryDir dir;
    QString folder() const { return dir.filePath("textures"); }
};

TEST_F(TextureSetTest, SlotsOutsideTheSetAreRefusedAndPathsGetTheExtension)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    // FilePath takes an index from 0 to 63, while FileExists and RemoveFile take a slot from 800
    // to 863, so index 63 is slot 863.
    WriteAll(FilePath(folder(), 0), "x");
    WriteAll(FilePath(folder(), 63), "x");
    EXPECT_FALSE(FileExists(folder(), 799));
    EXPECT_FALSE(FileExists(folder(), 864));
    EXPECT_TRUE(FileExists(folder(), 800));
    EXPECT_TRUE(FileExists(folder(), 863));
    EXPECT_FALSE(FileExists(folder(), 801));
    EXPECT_EQ(RemoveFile(folder(), 799), kSlotOutside);
    EXPECT_EQ(RemoveFile(folder(), 864), kSlotOutside);
    EXPECT_EQ(RemoveFile(folder(), 801), kOk);  // missing: no error
    // The two refused slots and the missing file left both existing files alone.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(RemoveAllFiles(folder()), kOk);
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());

    // The extension is matched without regard to case, so ".TDB" does not become ".TDB.tdb".
    EXPECT_EQ(DatabasePath("/a/set.TDB"), "/a/set.TDB");
    EXPECT_EQ(DatabasePath("/a/set"), "/a/set.tdb");
    EXPECT_EQ(WriteDatabase("", folder()), kNoPath);
    EXPECT_EQ(ReadDatabase("", folder()), kNoPath);

    // A database that is a FIFO is refused at once instead of blocking.
    const QString fifo = QDir(folder()).filePath("set.tdb");
    // Nothing opens this FIFO for writing, so an ordinary blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ReadDatabase(fifo, folder()), kFailed);
    QFile::remove(fifo);
}

TEST_F(TextureSetTest, WrittenDatabaseCarriesTheHighBytesOfPresentEntriesAndReadsBack)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Different seeds make swapped entries show up in the comparisons.
    const QByteArray t0 = SetFile(3), t5 = SetFile(100);
    WriteAll(FilePath(folder(), 0), t0);
    WriteAll(FilePath(folder(), 5), t5);
    WriteAll(FilePath(folder(), 9), SetFile(9));  // file without a loaded slot: absent
    // An entry counts as present only with both a loaded slot and a file. The slots are 512
    // square, yet the pixels written are those of the larger set files.
    MP_UI_AllocTexture(800, 512, 512, 3, 1);
    MP_UI_AllocTexture(805, 512, 512, 3, 1);
    MP_UI_AllocTexture(810, 512, 512, 3, 1);      // loaded slot without a file: absent

    const QString db = dir.filePath("set.tdb");
    ASSERT_EQ(WriteDatabase(db, folder()), kOk);
    const QByteArray bytes = ReadAll(db);
    // 4 bytes of count, 64 presence bytes and two entries of 1024 * 1024 * 3 = 3145728 bytes each:
    // 68 + 6291456 = 6291524.
    ASSERT_EQ(bytes.size(), 6291524);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData()), 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(bytes[4 + i], char(i == 0 || i == 5 ? 1 : 0)) << i;
    // Samples the start, the middle and the last byte of both entries. Entry 5 follows entry 0
    // directly because absent entries take no room. For k = 1, database byte 69 must equal byte 3
    // of the set file.
    for (qint64 k : {qint64(0), qint64(1), qint64(777777), kDatabaseEntryBytes - 1}) {
        EXPECT_EQ(bytes[int(68 + k)], t0[int(2 * k + 1)]) << k;
        EXPECT_EQ(bytes[int(68 + kDatabaseEntryBytes + k)], t5[int(2 * k + 1)]) << k;
    }

    // Reading it into another set replaces that set: stale files go, and
    // each value v comes back as v * 257.
    const QString other = dir.filePath("other");
    ASSERT_TRUE(QDir().mkpath(other));
    // Index 5 is also in the database and must be overwritten; index 63 is not and must disappear.
    WriteAll(FilePath(other, 5), SetFile(1));
    WriteAll(FilePath(other, 63), SetFile(2));
    ASSERT_EQ(ReadDatabase(db, other), kOk);
    EXPECT_EQ(QDir(other).entryList(QDir::Files | QDir::Hidden), QStringList({"sp_000.dat", "sp_005.dat"}));
    QByteArray expected0 = t0, expected5 = t5;
    // Copies each high byte over its low byte: 0x0a5a becomes 0x0a0a, which is 10 * 257 = 2570.
    for (qint64 k = 0; k < kSetFileBytes; k += 2) {
        expected0[int(k)] = expected0[int(k + 1)];
        expected5[int(k)] = expected5[int(k + 1)];
    }
    EXPECT_TRUE(ReadAll(FilePath(other, 0)) == expected0);
    EXPECT_TRUE(ReadAll(FilePath(other, 5)) == expected5);
}

TEST_F(TextureSetTest, ShortDatabaseLeavesOnlyItsPresentEntryAndExpandsTo16Bits)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    // The database marks entry 0 as absent, so this file has to go although nothing replaces it.
    WriteAll(FilePath(folder(), 0), SetFile(0));
    const QString db = dir.filePath("two.tdb");
    // The count may be below 64; only two presence bytes then precede the pixels. The explicit
    // length 2 is needed because a plain string would end at its leading zero byte.
    WriteAll(db, Database(2, QByteArray("\0\1", 2), QByteArray(int(kDatabaseEntryBytes), char(0x80))));
    ASSERT_EQ(ReadDatabase(db, folder()), kOk);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList({"sp_001.dat"}));
    EXPECT_TRUE(ReadAll(FilePath(folder(), 1)) == QByteArray(int(kSetFileBytes), char(0x80)));  // 0x8080
}

TEST_F(TextureSetTest, HostileDatabasesFailAndLeaveTheSetUnchanged)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    WriteAll(FilePath(folder(), 0), SetFile(11));
    WriteAll(FilePath(folder(), 2), SetFile(22));
    const auto before = Snapshot(folder());

    const QByteArray entry(int(kDatabaseEntryBytes), char(0x40));
    // A well-formed database of one entry. The truncated and extended cases differ from it by a
    // single byte, so the length has to match exactly.
    const QByteArray one = Database(1, QByteArray("\1", 1), entry);
    // The cases cover a header or presence table that is cut, counts outside the range, and pixel
    // data that does not match the presence bytes. The last one has the right length for a present
    // entry but marks it absent.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"count only half", QByteArray(2, '\0')},
        {"count -1", Database(-1, QByteArray(), entry)},
        {"count 65", Database(65, QByteArray(65, '\1'), entry)},
        {"count 2^31-1", Database(0x7fffffff, QByteArray(64, '\1'), entry)},
        {"presence bytes cut", Database(64, QByteArray(10, '\0'), QByteArray())},
        {"truncated", one.left(one.size() - 1)},
        {"one byte extra", one + QByteArray(1, '\0')},
        {"absent entry with pixels", Database(1, QByteArray(1, '\0'), entry)},
    };
    for (const auto &c : cases) {
        // The bad database lies outside the set folder, so it does not show up in the snapshot
        // itself.
        const QString db = dir.filePath("bad.tdb");
        WriteAll(db, c.bytes);
        EXPECT_EQ(ReadDatabase(db, folder()), kFailed) << c.name;
        EXPECT_EQ(Snapshot(folder()), before) << c.name;
    }
    EXPECT_EQ(ReadDatabase(dir.filePath("missing.tdb"), folder()), kFailed);
    EXPECT_EQ(Snapshot(folder()), before);
}

TEST_F(TextureSetTest, WriterFailsOnABrokenSetFileAndKeepsTheOldDatabase)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    WriteAll(FilePath(folder(), 0), SetFile(0).left(int(kSetFileBytes) - 1));
    // With the slot loaded, entry 0 counts as present and the writer has to read the set file,
    // which is one byte short.
    MP_UI_AllocTexture(800, 512, 512, 3, 1);
    const QString db = dir.filePath("keep.tdb");
    WriteAll(db, "old");
    EXPECT_EQ(WriteDatabase(db, folder()), kFailed);
    // The old content survives, so the target must not be truncated before the set files have
    // proved readable.
    EXPECT_EQ(ReadAll(db), QByteArray("old"));
    EXPECT_EQ(WriteDatabase(dir.filePath("no/such/folder/x.tdb"), folder()), kFailed);
}

} // namespace
