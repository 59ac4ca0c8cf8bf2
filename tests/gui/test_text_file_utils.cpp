// Memory-size texts, eliding, translated lists and the recursive copy.
#include <gtest/gtest.h>

#include "gui/text_file_utils.h"
#include "platform/atomic_file.h"
#include "tests/common/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>

namespace {

// A file that cannot be opened reads as empty, so the two cases look alike. Callers therefore
// compare with contents that are not empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns nothing because ASSERT_TRUE needs a void function. A failure ends this helper but not
// the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders, so tests can write nested paths directly.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(Helper::WriteFileAtomically(path, bytes));
}

} // namespace

TEST(TextUtils, FormatMemorySize)
{
    // One MB is 1048576 bytes, so 1572864 gives 1.5. One decimal is kept and a trailing .0 is
    // dropped. The step to GB comes at 1000 MB, but GB is still divided by 1024 MB: 1000 MB is
    // 0.98 GB and shows as "1 GB".
    const struct {
        uint32_t bytes;
        const char *text;
    } cases[] = {
        {0u, "0 MB"},
        {1572864u, "1.5 MB"},
        {1048576000u, "1 GB"},                  // exactly 1000 MiB
        {uint32_t(999.96 * 1048576), "1000 MB"}, // rounds up but stays in MB
        {2147483648u, "2 GB"},
        {4294967295u, "4 GB"},
        {104857u, "0.1 MB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GUI::FormatMemorySize(c.bytes), QString(c.text)) << c.bytes;
}

TEST(TextUtils, ElideMiddle)
{
    // The count covers characters of the text, not the marker: 5 keeps two in front and three at
    // the end, the odd one going to the back. Below 2 there is nothing for both sides, so the
    // result is empty; from the full length of 8 on the text is unchanged.
    const struct {
        int count;
        const char *text;
    } cases[] = {{5, "ab...fgh"}, {8, "abcdefgh"}, {20, "abcdefgh"}, {2, "a...h"}, {1, ""}, {0, ""}, {-4, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(GUI::ElideMiddle("abcdefgh", "...", c.count), QString(c.text)) << c.count;
    EXPECT_EQ(GUI::ElideMiddle("", "...", 0), QString(""));
}

TEST(TextUtils, ElideToWidth)
{
    const QFont font = QApplication::font();
    // Measures with the same font that is passed in, so the limits below follow whatever font the
    // platform provides.
    const QFontMetrics fm(font);
    const QString text = "a_rather_long_file_name_of_an_exposure.tif";
    // One pixel short of two average characters is too narrow for anything, and the result is
    // empty.
    EXPECT_EQ(GUI::ElideToWidth(text, "...", font, 2 * fm.averageCharWidth() - 1), QString());
    EXPECT_EQ(GUI::ElideToWidth(text, "...", font, 0), QString());
    // Two average characters are reserved as a margin, so this is the smallest width at which the
    // text is sure to come back whole.
    const int fullWidth = fm.horizontalAdvance(text) + 2 * fm.averageCharWidth();
    EXPECT_EQ(GUI::ElideToWidth(text, "...", font, fullWidth), text);

    // Half the full width forces the cut, whatever the font.
    const int narrow = fullWidth / 2;
    const QString elided = GUI::ElideToWidth(text, "...", font, narrow);
    ASSERT_FALSE(elided.isEmpty());
    EXPECT_TRUE(elided.contains("..."));
    // The file name itself has no three dots in a row, so the first match is the inserted marker.
    // What stands before it must be the start of the text, and what follows its three characters
    // must be the end.
    EXPECT_TRUE(text.startsWith(elided.left(elided.indexOf("..."))));
    EXPECT_TRUE(text.endsWith(elided.mid(elided.indexOf("...") + 3)));
    // The shortened text has to leave the same margin free.
    EXPECT_LE(fm.horizontalAdvance(elided), narrow - 2 * fm.averageCharWidth());
}

TEST(TextUtils, TranslateList)
{
    // An empty separator, an empty context and an empty list each give an empty result. QString()
    // compares equal to an empty string, so null and empty are not told apart here.
    EXPECT_EQ(GUI::TranslateList("CCropTopControls", "Quer Hoch", "", " "), QString());
    EXPECT_EQ(GUI::TranslateList("", "Quer", ";", " "), QString());
    EXPECT_EQ(GUI::TranslateList("CCropTopControls", "", ";", " "), QString());
    // Untranslated parts come back as they are, accents included.
    EXPECT_EQ(GUI::TranslateList("CCropTopControls", "Quer;Hoch;Größe", ";", " "), QString("Quer Hoch Größe"));
    // Empty parts are kept: "a;;b" splits into three, which gives two joiners in a row.
    EXPECT_EQ(GUI::TranslateList("CCropTopControls", "a;;b", ";", "+"), QString("a++b"));
    EXPECT_EQ(GUI::TranslateList("CCropTopControls", "a;b", ";", ""), QString("ab"));
    // The separator is matched with its case, so "b" does not split at "B".
    EXPECT_EQ(GUI::TranslateList("CCropTopControls", "a;B", "b", "-"), QString("a;B"));
}

TEST(FileUtils, FoldersOfTheUser)
{
    EXPECT_EQ(Helper::GetAppDataFolder(), QDir::cleanPath(TestEnv::homeDir()));
    // This path ends with a slash, so file names can be appended directly, while the app data
    // folder is compared in cleaned form, without one.
    EXPECT_EQ(Helper::GetPerUserFolder(), TestEnv::homeDir() + "/Tavorin Vantix 1/");
}

TEST(FileUtils, CopyFileRespectsOverwrite)
{
    const QString dir = TestEnv::makeTempDir("copy");
    writeFile(dir + "/src.txt", "new");
    writeFile(dir + "/dst.txt", "old");
    // An existing target without overwrite counts as success although nothing is copied, so the
    // return value does not show that the contents are the same.
    EXPECT_TRUE(Helper::CopyRecursively(dir + "/src.txt", dir + "/dst.txt", false, false));
    EXPECT_EQ(readAll(dir + "/dst.txt"), QByteArray("old"));
    EXPECT_TRUE(Helper::CopyRecursively(dir + "/src.txt", dir + "/dst.txt", true, false));
    EXPECT_EQ(readAll(dir + "/dst.txt"), QByteArray("new"));
    EXPECT_TRUE(Helper::CopyRecursively(dir + "/src.txt", dir + "/fresh.txt", false, false));
    EXPECT_EQ(readAll(dir + "/fresh.txt"), QByteArray("new"));
    // A missing source fails even with both flags set, and must leave no target behind.
    EXPECT_FALSE(Helper::CopyRecursively(dir + "/missing.txt", dir + "/other.txt", true, true));
    EXPECT_FALSE(QFileInfo::exists(dir + "/other.txt"));
}

TEST(FileUtils, CopyTreeWithHiddenAndNestedEntries)
{
    const QString dir = TestEnv::makeTempDir("copy");
    writeFile(dir + "/plugin/Info.lua", "info");
    // Directory listings in Qt skip dot files unless hidden entries are asked for, so this one is
    // easily lost in a copy.
    writeFile(dir + "/plugin/.hidden", "h");
    writeFile(dir + "/plugin/sub/deeper/x.bin", QByteArray(3000, 'x'));
    // writeFile() cannot make a folder without a file in it, and an empty folder has to be copied
    // too.
    QDir().mkpath(dir + "/plugin/empty");
    // The target folder exists already, so the copy merges into it instead of creating it.
    writeFile(dir + "/modules/Info.lua", "older info");

    // Existing files are replaced with overwrite; missing parents are made.
    ASSERT_TRUE(Helper::CopyRecursively(dir + "/plugin", dir + "/modules", true, false));
    EXPECT_EQ(readAll(dir + "/modules/Info.lua"), QByteArray("info"));
    EXPECT_EQ(readAll(dir + "/modules/.hidden"), QByteArray("h"));
    EXPECT_EQ(readAll(dir + "/modules/sub/deeper/x.bin"), QByteArray(3000, 'x'));
    EXPECT_TRUE(QFileInfo(dir + "/modules/empty").isDir());

    // Neither a nor a/b exists. The last argument decides whether missing parents are created, and
    // the same call succeeds once it is true.
    EXPECT_FALSE(Helper::CopyRecursively(dir + "/plugin", dir + "/a/b/c", true, false));
    EXPECT_TRUE(Helper::CopyRecursively(dir + "/plugin", dir + "/a/b/c", true, true));
    EXPECT_EQ(readAll(dir + "/a/b/c/sub/deeper/x.bin"), QByteArray(3000, 'x'));

    QDir().mkpath(dir + "/emptysrc");
    // Needs no flag, since the parent folder exists; an empty source still produces its target
    // folder.
    EXPECT_TRUE(Helper::CopyRecursively(dir + "/emptysrc", dir + "/emptydst", false, false));
    EXPECT_TRUE(QFileInfo(dir + "/emptydst").isDir());
}

TEST(FileUtils, CopyTreeOntoPlainFileFails)
{
    const QString dir = TestEnv::makeTempDir("copy");
    writeFile(dir + "/src/a.txt", "a");
    writeFile(dir + "/target", "plain file");
    // Overwrite covers files replaced by files. A plain file standing where a folder is needed
    // makes the copy fail, and its contents must survive.
    EXPECT_FALSE(Helper::CopyRecursively(dir + "/src", dir + "/target", true, true));
    EXPECT_EQ(readAll(dir + "/target"), QByteArray("plain file"));
}

TEST(FileUtils, CopyTreeIntoItselfOrThroughALinkLoopEnds)
{
    const QString dir = TestEnv::makeTempDir("copy");
    writeFile(dir + "/src/a.txt", "a");
    // With the target inside the source, the copy would keep meeting its own output. It must be
    // refused before the inner folder is created, as the next check shows.
    EXPECT_FALSE(Helper::CopyRecursively(dir + "/src", dir + "/src/inner", true, true));
    EXPECT_FALSE(QFileInfo::exists(dir + "/src/inner"));

    writeFile(dir + "/loop/b.txt", "b");
    // The link makes loop/back/back and so on an endless path. Without it the rest would prove
    // nothing, hence the ASSERT.
    ASSERT_TRUE(QFile::link(dir + "/loop", dir + "/loop/back"));
    EXPECT_FALSE(Helper::CopyRecursively(dir + "/loop", dir + "/loopcopy", true, false));
    // Following the link further would create this second level. The first levels of the copy are
    // not checked, since part of the tree may have been copied before the loop was noticed.
    EXPECT_FALSE(QFileInfo::exists(dir + "/loopcopy/back/back"));
}
