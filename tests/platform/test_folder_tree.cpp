// Copying and removing folder trees: hidden files, overwrite rules, partial
// failures, and links that must be neither followed nor deleted through.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/folder_tree.h"
#include "tests/common/test_env.h"

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray get(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

TEST(FolderTree, CopyTakesHiddenFilesAndSubfoldersAndKeepsGoingAfterAFailure)
{
    const QString root = TestEnv::makeTempDir(QStringLiteral("copytree"));
    const QString src = root + "/src", dst = root + "/dst";
    put(src + "/a.dat", "a");
    put(src + "/.hidden", "h");
    put(src + "/temp0/undo.dat", "u");
    put(src + "/temp0/deep/x.ini", "x");

    // The target folder itself is created.
    EXPECT_TRUE(Helper::CopyFolderTree(src, dst, false));
    EXPECT_EQ(get(dst + "/a.dat"), "a");
    EXPECT_EQ(get(dst + "/.hidden"), "h");
    EXPECT_EQ(get(dst + "/temp0/deep/x.ini"), "x");

    // Without overwrite an existing file is an error; the others still copy.
    put(src + "/a.dat", "a2");
    put(src + "/b.dat", "b");
    EXPECT_FALSE(Helper::CopyFolderTree(src, dst, false));
    EXPECT_EQ(get(dst + "/a.dat"), "a");
    EXPECT_EQ(get(dst + "/b.dat"), "b");
    // With overwrite it is replaced.
    EXPECT_TRUE(Helper::CopyFolderTree(src, dst, true));
    EXPECT_EQ(get(dst + "/a.dat"), "a2");

    EXPECT_FALSE(Helper::CopyFolderTree(root + "/missing", root + "/x", true));
    EXPECT_FALSE(QFileInfo::exists(root + "/x"));
}

TEST(FolderTree, LinksAreNeitherFollowedNorDeletedThrough)
{
    const QString root = TestEnv::makeTempDir(QStringLiteral("linktree"));
    const QString canary = root + "/canary";
    put(canary + "/secret.txt", "secret");
    const QString src = root + "/src";
    put(src + "/real.dat", "r");
    ASSERT_TRUE(QFile::link(canary + "/secret.txt", src + "/file-link"));
    ASSERT_TRUE(QFile::link(canary, src + "/folder-link"));
    ASSERT_TRUE(QFile::link(root + "/nowhere", src + "/broken-link"));

    // Copy: links are skipped, nothing of the canary lands in the copy.
    const QString dst = root + "/dst";
    EXPECT_TRUE(Helper::CopyFolderTree(src, dst, true));
    EXPECT_EQ(get(dst + "/real.dat"), "r");
    EXPECT_FALSE(QFileInfo::exists(dst + "/file-link"));
    EXPECT_FALSE(QFileInfo::exists(dst + "/folder-link"));
    // A source that is itself a link is refused; so is a target subfolder
    // that is a link (the copy would write into the canary).
    EXPECT_FALSE(Helper::CopyFolderTree(src + "/folder-link", root + "/dst2", true));
    put(src + "/sub/new.dat", "n");
    ASSERT_TRUE(QFile::link(canary, dst + "/sub"));
    EXPECT_FALSE(Helper::CopyFolderTree(src, dst, true));
    EXPECT_FALSE(QFileInfo::exists(canary + "/new.dat"));

    // Remove: the links go, the canary stays whole.
    EXPECT_TRUE(Helper::RemoveFolderTree(src));
    EXPECT_FALSE(QFileInfo::exists(src));
    EXPECT_EQ(get(canary + "/secret.txt"), "secret");
    // A link given as the folder is removed as a link.
    ASSERT_TRUE(QFile::link(canary, root + "/temp7"));
    EXPECT_TRUE(Helper::RemoveFolderTree(root + "/temp7"));
    EXPECT_FALSE(QFileInfo(root + "/temp7").isSymLink());
    EXPECT_EQ(get(canary + "/secret.txt"), "secret");
}

TEST(FolderTree, RemoveReportsWhatItCannotRemove)
{
    const QString root = TestEnv::makeTempDir(QStringLiteral("removetree"));
    EXPECT_TRUE(Helper::RemoveFolderTree(root + "/missing"));
    put(root + "/t/.hidden", "h");
    put(root + "/t/sub/a", "a");
    EXPECT_TRUE(Helper::RemoveFolderTree(root + "/t"));
    EXPECT_FALSE(QFileInfo::exists(root + "/t"));

    // A plain file is no folder tree.
    put(root + "/file", "f");
    EXPECT_FALSE(Helper::RemoveFolderTree(root + "/file"));
    EXPECT_TRUE(QFileInfo::exists(root + "/file"));
}

TEST(FolderTree, RemoveStopsAtAFileItCannotRemove)
{
    const QString root = TestEnv::makeTempDir(QStringLiteral("removelocked"));
    // A file that cannot be removed (its folder is read-only; not for root,
    // who may remove anything): false, the folder stays.
    put(root + "/locked/sub/a", "a");
    QFile::setPermissions(root + "/locked/sub", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile(root + "/locked/sub/a").remove()) {
        GTEST_SKIP() << "running as root: permissions do not stop a removal";
    }
    EXPECT_FALSE(Helper::RemoveFolderTree(root + "/locked"));
    EXPECT_TRUE(QFileInfo::exists(root + "/locked/sub/a"));
    QFile::setPermissions(root + "/locked/sub", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FolderTree, UndoFolderNames)
{
    for (const char *name : {"temp0", "temp12", "temp007"})
        EXPECT_TRUE(Helper::IsUndoFolderName(QString::fromLatin1(name))) << name;
    for (const char *name : {"temp", "temp-1", "temp1a", "mytemp1", "Temp1", "temp 1", "temp1/.."})
        EXPECT_FALSE(Helper::IsUndoFolderName(QString::fromLatin1(name))) << name;
    // Only ASCII digits: other scripts' digits are not undo levels.
    EXPECT_FALSE(Helper::IsUndoFolderName(QStringLiteral("temp\u0663")));
}
