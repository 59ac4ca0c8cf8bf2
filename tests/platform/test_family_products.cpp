// The family registry scan and the private hand-over folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

#include "platform/family_products.h"
#include "platform/private_folder.h"
#include "tests/common/test_env.h"

namespace {

// Tests two areas on real files in temporary folders. For the registry scan, registerProduct
// writes one ini file per product and, unless told otherwise, an executable made by makeProgram;
// the scan's result is then compared by display name and order. For the private folder, the tests
// check the permission bits left on disk and that links are neither accepted as the folder nor
// removed by the clean-up.
void makeProgram(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// One registry file; an empty family or version text leaves the key out.
void registerProduct(const QString &folder, const QString &file, const QString &name, const QString &family,
                     const QString &version, bool installed = true)
{
    const QString install = folder + QStringLiteral("/install/") + name;
    if (installed)
        makeProgram(install + QStringLiteral("/") + name);
    // QSettings writes its file at the latest when it is destroyed, so the keys are on disk once
    // this function returns and the scan can read them.
    QSettings ini(folder + QStringLiteral("/") + file, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Application"), install + QStringLiteral("/") + name);
    ini.setValue(QStringLiteral("Path"), install);
    ini.setValue(QStringLiteral("Display_Name"), name);
    if (!family.isEmpty())
        ini.setValue(QStringLiteral("Version_Family"), family);
    if (!version.isEmpty())
        ini.setValue(QStringLiteral("Version_Version"), version);
}

QStringList names(const QList<SFamilyProduct> &products)
{
    QStringList out;
    for (const SFamilyProduct &p : products)
        out << p.displayName;
    return out;
}

} // namespace

TEST(FamilyProducts, OrderedByFamilyVersionAndFileName)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("family"));
    registerProduct(folder, "a.ini", "Late", "2147483647", "0");  // the largest family: no long loop
    registerProduct(folder, "b.ini", "TwoLow", "2", "0");
    registerProduct(folder, "c.ini", "TwoHigh", "2", "4");
    registerProduct(folder, "d.ini", "One", "1", "0");
    registerProduct(folder, "e.ini", "Negative", "-3", "4");
    registerProduct(folder, "f.ini", "VersionFive", "1", "5");
    registerProduct(folder, "g.ini", "Own", "14", "2");
    registerProduct(folder, "h.ini", "OwnFamilyOther", "14", "3");
    registerProduct(folder, "i.ini", "NotInstalled", "3", "1", false);
    registerProduct(folder, "j.ini", "NoNumbers", "", "");
    registerProduct(folder, "k.ini", "Garbage", "many", "x");
    registerProduct(folder, "l.ini", "TwoHighToo", "2", "4");

    // Families ascend, versions within a family descend, and equal pairs follow the file name: 2/4
    // from c.ini, 2/4 from l.ini, then 2/0. The arguments 14 and 2 exclude exactly that pair, so
    // "Own" is missing while 14/3 stays. Missing or unreadable numbers do not drop a product;
    // those two come before family 1. The negative family, version 5 and the product without a
    // program are left out.
    const QList<SFamilyProduct> found = FindInstalledFamilyProducts(folder, 14, 2);
    EXPECT_EQ(names(found), (QStringList{"NoNumbers", "Garbage", "One", "TwoHigh", "TwoHighToo", "TwoLow",
                                         "OwnFamilyOther", "Late"}));
    EXPECT_EQ(found[2].application, folder + QStringLiteral("/install/One/One"));
    EXPECT_TRUE(FindInstalledFamilyProducts(folder + QStringLiteral("/missing"), 14, 2).isEmpty());
}

TEST(PrivateFolder, CreatedForTheUserAloneAndNeverThroughALink)
{
    const QString base = TestEnv::makeTempDir(QStringLiteral("private"));
    // lstat looks at the entry itself and not at a link's target. The mask drops the file type but
    // keeps the special bits, so a stray sticky bit would fail the comparison with 0700; -1 for a
    // missing path can never equal a mode.
    auto mode = [](const QString &path) {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // Neither "a" nor "b" exists yet, so the parents have to be created on the way.
    const QString fresh = base + QStringLiteral("/a/b/Export");
    QString why;
    ASSERT_TRUE(Helper::EnsurePrivateFolder(fresh, &why)) << why.toStdString();
    EXPECT_EQ(mode(fresh), 0700);

    // An existing open folder is closed to others.
    const QString open = base + QStringLiteral("/open");
    // The mode mkpath leaves depends on the umask; the chmod after it makes the folder open to
    // everyone for certain.
    ASSERT_TRUE(QDir().mkpath(open));
    ::chmod(QFile::encodeName(open).constData(), 0777);
    EXPECT_TRUE(Helper::EnsurePrivateFolder(open, &why));
    EXPECT_EQ(mode(open), 0700);

    // A link in its place (planted by someone) and a plain file are refused.
    const QString elsewhere = TestEnv::makeTempDir(QStringLiteral("elsewhere"));
    const QString linked = base + QStringLiteral("/linked");
    // The link leads to a real, usable folder, so a check that follows links would find nothing to
    // object to.
    ASSERT_TRUE(QFile::link(elsewhere, linked));
    EXPECT_FALSE(Helper::EnsurePrivateFolder(linked, &why));
    EXPECT_FALSE(why.isEmpty());
    QFile plain(base + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(Helper::EnsurePrivateFolder(plain.fileName(), &why));
}

TEST(PrivateFolder, CleanUpRemovesOnlyMatchingRegularFiles)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("cleanup"));
    const QString outside = TestEnv::makeTempDir(QStringLiteral("outside"));
    // The names are created out of order, so the sorted result below cannot come from creation
    // order. keep.png fits neither pattern.
    for (const char *name : {"b.tif", "a.jpg", "c.tiff", "keep.png", "d.jp2"}) {
        QFile f(folder + QStringLiteral("/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A link named like an image and a folder named like one: both stay, and
    // the link's target survives.
    QFile target(outside + QStringLiteral("/precious.txt"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("keep me");
    target.close();
    ASSERT_TRUE(QFile::link(target.fileName(), folder + QStringLiteral("/evil.tif")));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/dir.jpg")));

    // "*.ti*" covers tif and tiff, "*.jp*" covers jpg and jp2. The result holds full paths sorted
    // by name across both patterns, not grouped by pattern.
    const QStringList removed =
        Helper::RemoveRegularFiles(folder, {QStringLiteral("*.ti*"), QStringLiteral("*.jp*")});
    EXPECT_EQ(removed, (QStringList{folder + "/a.jpg", folder + "/b.tif", folder + "/c.tiff", folder + "/d.jp2"}));
    // isSymLink asks about the link itself, while an existence test would follow it and report on
    // the target.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/evil.tif")).isSymLink());
    EXPECT_TRUE(QFile::exists(target.fileName()));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/dir.jpg")).isDir());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/keep.png")));
}
