// Atomic writes: a failed or abandoned write never damages the old file.
#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "tests/common/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace {

// A missing or unreadable file and an empty one both give an empty array, so a comparison with
// non-empty bytes also proves that the file exists, while a check for an empty file needs a
// separate existence test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes straight to the path, so a test can plant a file under a name that looks like a temporary
// without going through the helpers being tested. The assertion needs a void function and leaves
// only this one: after a failed open the calling test still runs on, already marked as failed.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Everything in the folder except the given file names.
QStringList otherEntries(const QString &folder, const QStringList &expected)
{
    // Hidden entries are listed so that a temporary whose name starts with a dot is caught too.
    // Without NoDotAndDotDot the list would never be empty.
    QStringList rest = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Removing a name that is not in the list does nothing, so an expected file that is absent
    // goes unnoticed here; the tests check its presence separately.
    for (const QString &e : expected)
        rest.removeAll(e);
    return rest;
}

} // namespace

TEST(AtomicFile, WritesNewFileAndReplacesExistingOne)
{
    const QString dir = TestEnv::makeTempDir("atomic");
    const QString path = dir + "/data.ini";
    ASSERT_TRUE(Helper::WriteFileAtomically(path, QByteArray("first")));
    EXPECT_EQ(readAll(path), QByteArray("first"));
    ASSERT_TRUE(Helper::WriteFileAtomically(path, QByteArray("second, longer")));
    EXPECT_EQ(readAll(path), QByteArray("second, longer"));
    // Empty data is a valid write: the file must stay, with size 0, rather than be deleted or keep
    // its former bytes. readAll could not tell this from a missing file, hence the two checks
    // below.
    ASSERT_TRUE(Helper::WriteFileAtomically(path, QByteArray()));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_TRUE(otherEntries(dir, {"data.ini"}).isEmpty());
}

TEST(AtomicFile, AbandonedWriteKeepsOldFileAndLeavesNoTemporary)
{
    const QString dir = TestEnv::makeTempDir("atomic");
    const QString path = dir + "/keep.txt";
    ASSERT_TRUE(Helper::WriteFileAtomically(path, QByteArray("old contents")));
    QString error;
    // The overload with a callback lets the writer give up by returning false. Here 16 bytes have
    // already gone to the device, and no device error occurred, yet the call must fail, fill in
    // the error and leave the old contents in place.
    const bool ok = Helper::WriteFileAtomically(
        path,
        [](QIODevice &out) {
            out.write("half of the new ");
            return false;
        },
        &error);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("old contents"));
    EXPECT_TRUE(otherEntries(dir, {"keep.txt"}).isEmpty());
}

TEST(AtomicFile, WriteFailingOnTheDiskKeepsOldFile)
{
    // A file-size limit makes the kernel refuse the write part-way, as a full
    // disk would (and works for root, unlike permissions).
    const QString dir = TestEnv::makeTempDir("atomic");
    const QString path = dir + "/big.bin";
    ASSERT_TRUE(Helper::WriteFileAtomically(path, QByteArray("small old file")));

    QString error;
    // Starts as true so that only the call's own result can satisfy the check for failure.
    bool ok = true;
    {
        // 64 KiB against a payload of 1 MiB, 16 times the limit, so the write cannot complete. The
        // old file is small and was written before the limit. The inner block ends the limit
        // object's life before the results are checked.
        TestEnv::FileSizeLimit limit(64 * 1024);
        // Stops the test if the limit did not take hold; otherwise the big write could succeed and
        // look like a fault of the helper.
        ASSERT_TRUE(limit.active());
        ok = Helper::WriteFileAtomically(path, QByteArray(1024 * 1024, 'x'), &error);
    }

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("small old file"));
    EXPECT_TRUE(otherEntries(dir, {"big.bin"}).isEmpty());
}

TEST(AtomicFile, MissingFolderOrEmptyNameFails)
{
    const QString dir = TestEnv::makeTempDir("atomic");
    QString error;
    // Missing parent folders are an error; they are not created on the way.
    EXPECT_FALSE(Helper::WriteFileAtomically(dir + "/no/such/folder/x.txt", QByteArray("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Helper::WriteFileAtomically(QString(), QByteArray("x")));
}

TEST(AtomicFile, CopyCarriesBytesAndPermissions)
{
    const QString dir = TestEnv::makeTempDir("atomic");
    const QString src = dir + "/tool.sh";
    QByteArray payload;
    // Since 7 and 256 share no factor, the low byte runs through all 256 values before repeating
    // (i = 37 gives 259, stored as 3). Zero bytes and line endings are thus covered, so a copy
    // that treats the data as text would show.
    for (int i = 0; i < 200000; ++i)
        payload.append(char(i * 7));
    ASSERT_TRUE(Helper::WriteFileAtomically(src, payload));
    QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The target exists beforehand, so the copy has to replace its contents and also bring over
    // the owner's execute bit.
    ASSERT_TRUE(Helper::WriteFileAtomically(dir + "/copy.sh", QByteArray("to be replaced")));
    ASSERT_TRUE(Helper::CopyFileAtomically(src, dir + "/copy.sh"));
    EXPECT_EQ(readAll(dir + "/copy.sh"), payload);
    EXPECT_TRUE(QFileInfo(dir + "/copy.sh").permissions() & QFileDevice::ExeOwner);
}

TEST(AtomicFile, CopyOfMissingSourceLeavesTargetAlone)
{
    const QString dir = TestEnv::makeTempDir("atomic");
    ASSERT_TRUE(Helper::WriteFileAtomically(dir + "/target", QByteArray("target")));
    QString error;
    EXPECT_FALSE(Helper::CopyFileAtomically(dir + "/missing", dir + "/target", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(dir + "/target"), QByteArray("target"));
}

// A copy to a new name never replaces what has the name: a file, a folder,
// a dangling link; the copy leaves no temporary file behind either way.
TEST(AtomicFile, CopyToNewNameTakesOnlyAFreeName)
{
    const QString dir = TestEnv::makeTempDir("atomic");
    const QString src = dir + "/source.ini";
    ASSERT_TRUE(Helper::WriteFileAtomically(src, QByteArray("new preset")));
    // This is mode 0640 in Unix terms, so the full comparison of permissions further down can tell
    // a carried mode from an owner-only 0600 or a common 0644.
    QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(Helper::WriteFileAtomically(dir + "/file.ini", QByteArray("mine")));
    ASSERT_TRUE(QDir().mkpath(dir + "/folder.ini"));
    // QFileInfo::exists follows links and reports false for a dangling one, so an existence check
    // alone would take this name for free.
    ASSERT_TRUE(QFile::link(dir + "/nowhere", dir + "/link.ini"));

    for (const char *taken : {"/file.ini", "/folder.ini", "/link.ini"}) {
        // Declared inside the loop so that text left by one taken name cannot satisfy the check
        // for the next.
        QString error;
        EXPECT_FALSE(Helper::CopyFileToNewName(src, dir + taken, &error)) << taken;
        EXPECT_FALSE(error.isEmpty()) << taken;
    }
    EXPECT_EQ(readAll(dir + "/file.ini"), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo(dir + "/folder.ini").isDir());
    EXPECT_EQ(QFileInfo(dir + "/link.ini").symLinkTarget(), dir + "/nowhere");
    // Writing through the link would have created its target, even with the link itself left
    // intact.
    EXPECT_FALSE(QFileInfo::exists(dir + "/nowhere"));

    ASSERT_TRUE(Helper::CopyFileToNewName(src, dir + "/free.ini"));
    EXPECT_EQ(readAll(dir + "/free.ini"), QByteArray("new preset"));
    EXPECT_EQ(QFileInfo(dir + "/free.ini").permissions(), QFileInfo(src).permissions());
    EXPECT_TRUE(otherEntries(dir, {"source.ini", "file.ini", "folder.ini", "link.ini", "free.ini"}).isEmpty())
        << otherEntries(dir, {}).join(", ").toStdString();

    QString error;
    EXPECT_FALSE(Helper::CopyFileToNewName(dir + "/missing", dir + "/other.ini", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir + "/other.ini"));
    EXPECT_FALSE(Helper::CopyFileToNewName(src, QString()));
}

TEST(AtomicFile, RenameWithoutReplacingKeepsWhatHasTheName)
{
    const QString dir = TestEnv::makeTempDir("atomic");
    ASSERT_TRUE(Helper::WriteFileAtomically(dir + "/a", QByteArray("a")));
    ASSERT_TRUE(Helper::WriteFileAtomically(dir + "/b", QByteArray("b")));
    QString error;
    // A plain POSIX rename would silently replace "b" here. The refusal must leave both files as
    // they were, the source included.
    EXPECT_FALSE(Helper::RenameWithoutReplacing(dir + "/a", dir + "/b", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(dir + "/a"), QByteArray("a"));
    EXPECT_EQ(readAll(dir + "/b"), QByteArray("b"));

    ASSERT_TRUE(Helper::RenameWithoutReplacing(dir + "/a", dir + "/c"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/a"));
    EXPECT_EQ(readAll(dir + "/c"), QByteArray("a"));
    EXPECT_FALSE(Helper::RenameWithoutReplacing(dir + "/missing", dir + "/d"));
}

// Only the temporaries of the target's own writes go: regular files named
// target + one or two "." + six letters or digits.
TEST(AtomicFile, InterruptedWritesOfATargetAreRemovedAndNothingElse)
{
    const QString dir = TestEnv::makeTempDir("interrupted");
    const QString target = dir + "/a.ini";
    writeAll(target, "kept");
    writeAll(dir + "/outside", "outside");
    // Each kept name breaks one part of the pattern: five or seven characters instead of six, a
    // "-" among them, three groups instead of two, another target's name, an extra character in
    // front, or an "X" where the dot belongs.
    const struct
    {
        const char *name;
        bool removed;
    } files[] = {
        {"a.ini.Ab12Cd", true},         {"a.ini.Ab12Cd.Ef34Gh", true}, {"a.ini.abcdef", true},
        {"a.ini.Ab12C", false},         {"a.ini.Ab12Cd7", false},      {"a.ini.Ab-2Cd", false},
        {"a.ini.Ab12Cd.Ef34Gh.Ij56Kl", false}, {"b.ini.Ab12Cd", false}, {"xa.ini.Ab12Cd", false},
        {"a.iniXAb12Cd", false},
    };
    for (const auto &f : files)
        writeAll(dir + "/" + f.name, "temporary");
    // The folder and the link have names that fit the pattern (six letters or digits after the
    // dot), so only their type can save them. The link points to a regular file, so a type check
    // that follows links would wrongly accept it.
    ASSERT_TRUE(QDir().mkpath(dir + "/a.ini.Fo12Ld"));
    ASSERT_TRUE(QFile::link(dir + "/outside", dir + "/a.ini.Li12Nk"));

    Helper::RemoveInterruptedWrites(target);
    // A file must exist exactly when its row says it is not removed, so one comparison covers both
    // kinds of row.
    for (const auto &f : files)
        EXPECT_EQ(QFileInfo::exists(dir + "/" + f.name), !f.removed) << f.name;
    EXPECT_TRUE(QFileInfo(dir + "/a.ini.Fo12Ld").isDir());
    EXPECT_TRUE(QFileInfo(dir + "/a.ini.Li12Nk").isSymLink());
    EXPECT_EQ(readAll(dir + "/outside"), "outside");
    EXPECT_EQ(readAll(target), "kept");

    // By a pattern of target names: every user preset's.
    writeAll(dir + "/p_000001.ini.Ab12Cd", "temporary");
    writeAll(dir + "/p_000002.ini.Ab12Cd.Ef34Gh", "temporary");
    writeAll(dir + "/q_000001.ini.Ab12Cd", "other");
    // The regular expression describes the target's name alone, without the temporary suffix:
    // "p_000001.ini" matches and "q_000001.ini" does not. Neither of the two matching targets
    // exists in the folder, so the clean-up must work from the temporaries' names rather than from
    // the targets present.
    Helper::RemoveInterruptedWritesIn(dir, "p_.*\\.ini");
    EXPECT_FALSE(QFileInfo::exists(dir + "/p_000001.ini.Ab12Cd"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/p_000002.ini.Ab12Cd.Ef34Gh"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/q_000001.ini.Ab12Cd"));
}
