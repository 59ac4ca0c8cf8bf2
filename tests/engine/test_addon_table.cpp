// Add-on packages: description reader, package checks on hostile and fitting
// descriptions, the installed-file list reader and the slot table.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <climits>

#include "engine/addon_table.h"

namespace {

// Truncation lets a loop reuse one file name. The file is closed when f goes out of scope, so the
// content is on disk before the caller reads the returned path. EXPECT is used because ASSERT
// cannot appear in a function that returns a value.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    return path;
}

// A description that passes every check.
QByteArray fittingPackage()
{
    // Version 1.12.2741 sits exactly on the upper bound: the table below rejects 1.12.2742.
    // Raising the supported version means changing both places.
    return "[Addon]\n"
           "name=Probe\n"
           "textures_an=true\n"
           "ppxml=probe.xml\n"
           "xml=xml\n"
           "settings=settings\n"
           "textures=textures\n"
           "presets=probe_\n"
           "hash=" + QByteArray::number(ADDON_CHECK_VALUE) + "\n"
           "family=14\n"
           "majorversion=1\nminorversion=12\nbuildversion=2741\n";
}

struct PackageCase
{
    // The label is shown by SCOPED_TRACE when a case fails, as the description itself would be
    // hard to recognise.
    const char* label;
    QByteArray text;
    EAddonPackageCheck expected;
};

TEST(AddonPackage, HostileAndFittingDescriptions)
{
    const QByteArray hash = "hash=" + QByteArray::number(ADDON_CHECK_VALUE) + "\n";
    const QByteArray fam14 = "family=14\n";
    const auto ver = [](const char* ma, const char* mi, const char* bu) {
        return QByteArray("majorversion=") + ma + "\nminorversion=" + mi + "\nbuildversion=" + bu + "\n";
    };
    // Builds a description with the right check value and family and no version keys, which fits
    // by itself. The one key added is then the only thing that can change the verdict.
    const auto named = [&](const char* key, const char* value) {
        return "[Addon]\n" + hash + fam14 + QByteArray(key) + "=" + value + "\n";
    };
    // Versions are compared as one number, major * 10^7 + minor * 10^5 + build. So 1.11.99999
    // gives 11199999 and stays below the 11202741 of 1.12.2741, while 1.13.0 gives 11300000 and is
    // too new. The row without an Addon group also lacks a check value yet expects Incompatible,
    // so compatibility has to be judged before the check value.
    const PackageCase cases[] = {
        {"fitting", fittingPackage(), EAddonPackageCheck::Fits},
        {"no version keys", "[Addon]\n" + hash + fam14, EAddonPackageCheck::Fits},
        {"empty folder keys", named("xml", ""), EAddonPackageCheck::Fits},
        {"1.11.99999", "[Addon]\n" + hash + fam14 + ver("1", "11", "99999"), EAddonPackageCheck::Fits},
        {"ppxml ../../x", named("ppxml", "../../x"), EAddonPackageCheck::UnsafeName},
        {"ppxml /tmp/x", named("ppxml", "/tmp/x"), EAddonPackageCheck::UnsafeName},
        {"settings ..", named("settings", ".."), EAddonPackageCheck::UnsafeName},
        {"textures .", named("textures", "."), EAddonPackageCheck::UnsafeName},
        {"xml backslash", named("xml", "..\\\\..\\\\x"), EAddonPackageCheck::UnsafeName},
        {"xml sub/dir", named("xml", "a/b"), EAddonPackageCheck::UnsafeName},
        {"family 15", "[Addon]\n" + hash + "family=15\n" + ver("1", "0", "0"), EAddonPackageCheck::Incompatible},
        {"no family", "[Addon]\n" + hash + ver("1", "0", "0"), EAddonPackageCheck::Incompatible},
        {"no Addon group", "[Other]\nfamily=14\n", EAddonPackageCheck::Incompatible},
        {"1.13.0", "[Addon]\n" + hash + fam14 + ver("1", "13", "0"), EAddonPackageCheck::Incompatible},
        {"1.12.2742", "[Addon]\n" + hash + fam14 + ver("1", "12", "2742"), EAddonPackageCheck::Incompatible},
        // 215 * 10^7 wraps a 32-bit sum to a negative number.
        {"major 215", "[Addon]\n" + hash + fam14 + ver("215", "0", "0"), EAddonPackageCheck::Incompatible},
        {"major INT_MAX", "[Addon]\n" + hash + fam14 + ver("2147483647", "99", "99999"),
         EAddonPackageCheck::Incompatible},
        {"wrong check value",
         "[Addon]\nhash=" + QByteArray::number(ADDON_CHECK_VALUE + 1) + "\n" + fam14,
         EAddonPackageCheck::WrongCheckValue},
        {"no check value", "[Addon]\n" + fam14, EAddonPackageCheck::WrongCheckValue},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const PackageCase& c : cases) {
        SCOPED_TRACE(c.label);
        SAddonInfo info;
        // Each round overwrites the same file, and the record is new each time, so nothing is
        // carried over from the case before.
        readAddonInfo(writeFile(dir, QStringLiteral("p.vantixaddon"), c.text), info);
        EXPECT_EQ(checkAddonPackage(info), c.expected);
    }
}

TEST(AddonPackage, ReaderFillsEveryFieldAndResetsTheRecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeFile(dir, QStringLiteral("full.vantixaddon"),
                                   "[Addon]\nname=Full\ntextures_2d=yes\ntextures_3d=FALSE\n"
                                   "textures_an=0\ntextures_li=1\ntextures_nat=true\n"
                                   "textures_cd0=\ntextures_cd2=TRUE\nppxml=a.xml\nsettings=s\n"
                                   "textures=t\nxml=x\npresets=pre_\nhash=abc\naddonversion=7\n"
                                   "family=14\nmajorversion=1\nminorversion=2\nbuildversion=3\n");
    SAddonInfo info;
    // The record is made dirty on purpose: the reader has to clear acceptance and state as well,
    // not just the fields it finds in the file.
    info.bAccepted = true;
    info.eState = ADDON_STATE_FILES_CHANGED;
    readAddonInfo(path, info);
    EXPECT_FALSE(info.bAccepted);
    EXPECT_EQ(info.eState, ADDON_STATE_OK);
    EXPECT_EQ(info.strName, QStringLiteral("Full"));
    // The flags cover the accepted spellings: yes, 1, true and TRUE read as true, while FALSE, 0
    // and an empty value read as false.
    EXPECT_TRUE(info.bTextures2d);
    EXPECT_FALSE(info.bTextures3d);
    EXPECT_FALSE(info.bTexturesAn);
    EXPECT_TRUE(info.bTexturesLi);
    EXPECT_TRUE(info.bTexturesNat);
    EXPECT_FALSE(info.bTexturesCd0);
    EXPECT_TRUE(info.bTexturesCd2);
    EXPECT_EQ(info.strPPXml, QStringLiteral("a.xml"));
    EXPECT_EQ(info.strSettings, QStringLiteral("s"));
    EXPECT_EQ(info.strTextures, QStringLiteral("t"));
    EXPECT_EQ(info.strXml, QStringLiteral("x"));
    EXPECT_EQ(info.strPresets, QStringLiteral("pre_"));
    EXPECT_EQ(info.iHash, 0); // not a number
    EXPECT_EQ(info.iAddonVersion, 7);
    EXPECT_EQ(info.iFamily, 14);
    // 1 * 10000000 + 2 * 100000 + 3 = 10200003.
    EXPECT_EQ(addonCombinedVersion(info.iMajorVersion, info.iMinorVersion, info.iBuildVersion),
              10200003);

    // A missing file leaves every default, whatever the record held before.
    readAddonInfo(dir.filePath(QStringLiteral("absent.vantixaddon")), info);
    EXPECT_TRUE(info.strName.isEmpty());
    EXPECT_FALSE(info.bTexturesLi);
    // Missing numbers become -1 and not 0, so an absent family cannot be mistaken for a real one.
    // The check value is the exception and falls back to 0.
    EXPECT_EQ(info.iFamily, -1);
    EXPECT_EQ(info.iMajorVersion, -1);
    EXPECT_EQ(info.iHash, 0);
    // Three missing parts add up to -10000000 - 100000 - 1. Being negative, the sum is below the
    // version bound, which is why a package without version keys fits.
    EXPECT_EQ(addonCombinedVersion(-1, -1, -1), -10100001);
}

TEST(AddonFileList, EntriesAndHostileAmounts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The second entry has no size key on purpose, so that the reader must report a missing size
    // through bHasSize and not as a size of 0.
    const QByteArray twoEntries = "name0=/s/Addons/p.vantixaddon\nsize0=120\nremove0=true\nchecksize0=true\n"
                                  "name1=/s/Addons/textures/a.dat\nremove1=false\nchecksize1=true\n";
    const QString good = writeFile(dir, QStringLiteral("good.ini"), "[General]\nAmount=2\n" + twoEntries);
    const SAddonFileList list = readAddonFileList(good);
    ASSERT_TRUE(list.bHasAmount);
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].strName, QStringLiteral("/s/Addons/p.vantixaddon"));
    EXPECT_EQ(list.entries[0].iSize, 120);
    EXPECT_TRUE(list.entries[0].bHasSize);
    EXPECT_TRUE(list.entries[0].bRemove);
    EXPECT_TRUE(list.entries[0].bCheckSize);
    EXPECT_FALSE(list.entries[1].bHasSize);
    EXPECT_FALSE(list.entries[1].bRemove);
    EXPECT_TRUE(list.entries[1].bCheckSize);

    struct AmountCase
    {
        const char* amount;
        // The amount is reported as the file states it, even if negative or huge; only the number
        // of entries built from it is limited.
        std::int32_t expectedAmount;
        size_t maxEntries;
    };
    // The eight keys are Amount, four for the first entry and three for the second. Without such a
    // bound, the first row would make the reader allocate over two billion entries. Text that is
    // no number counts as an amount of 0 that is present.
    const AmountCase amounts[] = {
        {"2147483647", INT_MAX, 8}, // the file holds 8 keys: the bound, not 2^31 - 1
        {"-5", -5, 0},
        {"0", 0, 0},
        {"junk", 0, 0},
    };
    for (const AmountCase& c : amounts) {
        SCOPED_TRACE(c.amount);
        const QString path = writeFile(dir, QStringLiteral("hostile.ini"),
                                       "[General]\nAmount=" + QByteArray(c.amount) + "\n" + twoEntries);
        const SAddonFileList l = readAddonFileList(path);
        EXPECT_TRUE(l.bHasAmount);
        EXPECT_EQ(l.iAmount, c.expectedAmount);
        EXPECT_LE(l.entries.size(), c.maxEntries);
        // A bound on the number of keys is larger than the number of real entries. Both real ones
        // must survive, and the last entry is a blank one, so callers have to expect empty names.
        if (c.expectedAmount > 0) {
            ASSERT_GE(l.entries.size(), 2u);
            EXPECT_EQ(l.entries[1].strName, QStringLiteral("/s/Addons/textures/a.dat"));
            EXPECT_TRUE(l.entries.back().strName.isEmpty());
        }
    }

    const SAddonFileList none = readAddonFileList(dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_FALSE(none.bHasAmount);
    EXPECT_TRUE(none.entries.empty());
    // The entry keys alone are not enough: without Amount the list stays empty, and bHasAmount
    // tells this apart from an amount of 0.
    const SAddonFileList noAmount =
        readAddonFileList(writeFile(dir, QStringLiteral("noamount.ini"), "[General]\n" + twoEntries));
    EXPECT_FALSE(noAmount.bHasAmount);
    EXPECT_TRUE(noAmount.entries.empty());
}

TEST(AddonTable, AccessorsAndNameLists)
{
    CAddonTable table;
    table.slot(3).bAccepted = true;
    table.slot(3).strPPXml = QStringLiteral("fx.xml");
    table.slot(3).strPresets = QStringLiteral("fx_");
    // Slot 127 is the last one. The loop below asks for 128, the first index outside, and for -1,
    // which as unsigned becomes 4294967295; both must give false or an empty string and not read
    // past the table.
    table.slot(127).bAccepted = true;
    EXPECT_TRUE(table.isAddonAccepted(3));
    EXPECT_TRUE(table.isAddonAccepted(127));
    EXPECT_FALSE(table.isAddonAccepted(4));
    EXPECT_EQ(table.getAddonPPXml(3), QStringLiteral("fx.xml"));
    EXPECT_EQ(table.getAddonPresets(3), QStringLiteral("fx_"));
    for (unsigned int out : {128u, static_cast<unsigned int>(-1)}) {
        EXPECT_FALSE(table.isAddonAccepted(out));
        EXPECT_TRUE(table.getAddonPPXml(out).isEmpty());
        EXPECT_TRUE(table.getAddonPresets(out).isEmpty());
    }
    table.reset();
    EXPECT_FALSE(table.isAddonAccepted(3));
    EXPECT_TRUE(table.getAddonPPXml(3).isEmpty());
    // After a reset a slot has the defaults of a new record, where an unknown family is -1 and not
    // 0.
    EXPECT_EQ(table.slot(3).iFamily, -1);

    table.noteImportedAddon(QStringLiteral("a.vantixaddon"));
    table.noteImportedAddon(QStringLiteral("b.vantixaddon"));
    // Importing a name again moves it to the end and does not add it twice: a, b, a leaves b, a.
    // The order is that of the latest import.
    table.noteImportedAddon(QStringLiteral("a.vantixaddon"));
    EXPECT_EQ(table.importedAddons(),
              QStringList({QStringLiteral("b.vantixaddon"), QStringLiteral("a.vantixaddon")}));
    table.noteRemovedAddon(QStringLiteral("c.vantixaddon"));
    // A repeated removal is listed once as well.
    table.noteRemovedAddon(QStringLiteral("c.vantixaddon"));
    EXPECT_EQ(table.removedAddons(), QStringList({QStringLiteral("c.vantixaddon")}));
}

} // namespace
