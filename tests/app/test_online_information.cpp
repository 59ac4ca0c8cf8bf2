// The window-free parts of the update check: allowed server addresses,
// version numbers past the range of an int, decoding and the literal
// version file with blanks in its keys.
#include <gtest/gtest.h>

#include <QFile>

#include "app/online_information.h"
#include "tests/common/test_env.h"

using namespace OnlineInformation;

// Checks the functions behind the update check with fixed input and expected results, without
// network access. A server address becomes a base that ends in a slash, or is refused with a
// reason. The three parts of a version are packed into one number that can be compared, and
// replies are decoded from raw bytes. A version file is read for one program name and locale into
// an SPublishedVersion; the tests write such files into a temporary folder. Bad or missing input
// is expected to give empty texts or zeros.
TEST(OnlineInformation, OnlyHttpsOrLoopbackHttpServersAreUsed)
{
    const struct
    {
        // An empty base means that the address must be refused.
        const char *address, *base;
    } cases[] = {
        {"https://downloads.example.org/base", "https://downloads.example.org/base/"},
        {"https://downloads.example.org/", "https://downloads.example.org/"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"http://localhost:8080", "http://localhost:8080/"},
        {"http://[::1]:81/x/", "http://[::1]:81/x/"},
        {"http://downloads.example.org/", ""},      // plain http leaves the machine
        {"http://127.0.0.1.example.org/", ""},      // a name, not the loopback
        {"ftp://127.0.0.1/", ""},
        {"file:///etc/", ""},
        {"https://user:pw@example.org/", ""},
        {"https://example.org/?q=1", ""},
        {"/vantix/int/", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const auto &c : cases) {
        QString why;
        EXPECT_EQ(CheckedDownloadBase(QString::fromLatin1(c.address), &why), QString::fromLatin1(c.base))
            << c.address;
        // A reason is given exactly when the address is refused.
        EXPECT_EQ(why.isEmpty(), *c.base != 0) << c.address;
    }
}

TEST(OnlineInformation, VersionNumbersAreSixtyFourBit)
{
    // The major part counts 100,000,000 and the minor part 100,000, with the build added:
    // 1.12.2741 becomes 101202741.
    EXPECT_EQ(VersionNumber(1, 12, 2741), kOwnVersionNumber);
    EXPECT_GT(VersionNumber(1, 12, 2742), kOwnVersionNumber);
    EXPECT_GT(VersionNumber(1, 13, 0), kOwnVersionNumber);
    // This gives 101199999, just below 101200000 for 1.12.0. A build above 99999 would run into
    // the next minor version and break the order.
    EXPECT_LT(VersionNumber(1, 11, 99999), kOwnVersionNumber);
    // 2,200,000,000 would wrap to a negative int.
    EXPECT_EQ(VersionNumber(22, 0, 0), 2200000000LL);
    EXPECT_GT(VersionNumber(22, 0, 0), kOwnVersionNumber);
}

TEST(OnlineInformation, RepliesAreUtf8WhenValidElseLatin1)
{
    // The literal is split before the final letter because a hex escape takes in every hex digit
    // that follows, and e is one.
    EXPECT_EQ(ReplyText(QByteArray("Neuigkeiten: Gr\xc3\xbc\xc3\x9f" "e")), QString::fromUtf8("Neuigkeiten: Grüße"));
    // These two bytes are not valid UTF-8, so the whole reply is read as Latin-1.
    EXPECT_EQ(ReplyText(QByteArray("Gr\xfc\xdf" "e")), QString::fromUtf8("Grüße"));
    EXPECT_TRUE(ReplyText(QByteArray()).isEmpty());
    // The fingerprint reads the bytes as Latin-1 first.
    EXPECT_EQ(WelcomePageHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(WelcomePageHash("\xe9"), QString::fromLatin1("66ddcd97cfdeabb2f6fb8a999b4bc76f"));
}

TEST(OnlineInformation, LiteralVersionFileWithBlanksInItsKeys)
{
    const QString path = TestEnv::makeTempDir("version") + "/versiondownload.ini";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The keys hold plain blanks, and the build has a leading zero but must be read as decimal
    // 2742. The French text is quoted and the English one isn't, yet both contain a comma and must
    // come back whole.
    file.write("[General]\n"
               "Tavorin Vantix 1_major=1\n"
               "Tavorin Vantix 1_minor=12\n"
               "Tavorin Vantix 1_build=02742\n"
               "Tavorin Vantix 1_win_url=https://example.org/get\n"
               "Tavorin Vantix 1_de_DE=<b>Neu</b>\n"
               "Tavorin Vantix 1_fr_FR=\"<b>Nouveaut\xc3\xa9</b>, vite\"\n"
               "Tavorin Vantix 1_en_GB=<b>New</b>, soon\n");
    // Closing writes out the buffered text; the function under test opens the file again by its
    // path.
    file.close();
    const struct
    {
        // The file has no entry for it_IT or en_US, so both fall back to the en_GB text.
        const char *locale, *news;
    } cases[] = {{"de_DE", "<b>Neu</b>"},
                 {"fr_FR", "<b>Nouveauté</b>, vite"},
                 {"it_IT", "<b>New</b>, soon"},
                 {"en_US", "<b>New</b>, soon"}};
    for (const auto &c : cases) {
        const SPublishedVersion v = ReadPublishedVersion(path, "Tavorin Vantix 1", c.locale);
        // 1 * 100,000,000 + 12 * 100,000 + 2742 = 101202742.
        EXPECT_EQ(v.number(), 101202742) << c.locale;
        EXPECT_EQ(v.downloadPage, "https://example.org/get");
        EXPECT_EQ(v.news, QString::fromUtf8(c.news)) << c.locale;
        // The label starts with a blank and shows the build with five digits, leading zero
        // included.
        EXPECT_EQ(VersionLabel(v), " V1.12.02742");
    }
    // Another program's keys, a missing file: nothing published.
    EXPECT_EQ(ReadPublishedVersion(path, "Other 1", "de_DE").number(), 0);
    EXPECT_EQ(ReadPublishedVersion(path + ".missing", "Tavorin Vantix 1", "de_DE").number(), 0);
}

TEST(OnlineInformation, UnreadableVersionPartsReadZero)
{
    const QString path = TestEnv::makeTempDir("version") + "/versiondownload.ini";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One value is too large for an integer, one is negative and one ends in a letter. Each reads
    // as zero as a whole; 12x doesn't become 12.
    file.write("P 1_major=99999999999999999999\nP 1_minor=-3\nP 1_build=12x\n");
    file.close();
    const SPublishedVersion v = ReadPublishedVersion(path, "P 1", "de_DE");
    EXPECT_EQ(v.major, 0);
    EXPECT_EQ(v.minor, 0);
    EXPECT_EQ(v.build, 0);
    EXPECT_TRUE(v.news.isEmpty());
}

TEST(OnlineInformation, OnlyWebLinksCount)
{
    // Plain http to any host counts as a web link, although a download server may use it only on
    // the loopback.
    for (const char *yes : {"https://example.org/", "http://example.org/a?b=1"})
        EXPECT_TRUE(IsWebLink(yes)) << yes;
    // Other schemes and text without a scheme don't count, even when the text looks like a host
    // name.
    for (const char *no : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "example.org", "", "CODE_HOMEPAGEURL"})
        EXPECT_FALSE(IsWebLink(no)) << no;
}
