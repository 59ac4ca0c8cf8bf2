// Usage counters: "statistic.ini" header and counters, the sum and max rules,
// unknown keys, values that are no numbers and keys of other programs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "app/HDRStatistic.h"
#include "tests/common/test_env.h"

#include <thread>

namespace {

// Null content means that no file is made, which stands for a first start; an empty but non-null
// string would still create one. The returned path ends in a slash, so the tests append the file
// name directly.
QString folderWithFile(const QString &content)
{
    const QString dir = TestEnv::makeTempDir("statistic") + "/";
    if (!content.isNull()) {
        QFile f(dir + "statistic.ini");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content.toUtf8());
    }
    return dir;
}

} // namespace

TEST(Statistic, FirstStartWritesHeaderAndEveryCounter)
{
    const QString dir = folderWithFile(QString());
    HDRStatistic statistic(dir);
    statistic.addValue("m_iProgramStarted", 1);
    QSettings s(dir + "statistic.ini", QSettings::IniFormat);
    EXPECT_EQ(s.value("Title").toString(), "This values are generated for support and debug purposes.");
    EXPECT_EQ(s.value("VERSION_FAMILY").toString(), "Tavorin");
    EXPECT_EQ(s.value("VERSION").toInt(), 200);
    EXPECT_EQ(s.value("VERSION_BUILD").toInt(), 2741);
    // The total covers the four header keys checked above plus the counters, so adding or removing
    // a counter means changing this number here and in the thread test.
    EXPECT_EQ(s.allKeys().size(), 86);
    EXPECT_EQ(s.value("m_iProgramStarted").toInt(), 1);
    // Index 0 is left out because m_iProgramStarted holds 1 by now; at any other index the loop
    // would meet that 1 and fail.
    for (int i = 1; i < HDRStatistic::kCounterCount; ++i)
        EXPECT_EQ(s.value(HDRStatistic::counterName(i)).toInt(), 0) << HDRStatistic::counterName(i);
}

TEST(Statistic, SumAndMaximumRules)
{
    HDRStatistic statistic(folderWithFile(QString()));
    struct Step
    {
        const char *key;
        int value, expected;
    };
    // The steps share one instance and run in order, as later expected values build on earlier
    // steps. The first maximum goes to 5, stays there on 3 and rises to 7, while -4 cannot push
    // the second below its start of 0. The sum goes to -1, then to -1 + 3 = 2.
    const Step steps[] = {
        {"m_iLargestImageLoaded", 5, 5}, {"m_iLargestImageLoaded", 3, 5}, {"m_iLargestImageLoaded", 7, 7},
        {"m_iHighestPPCalcTime", -4, 0}, {"m_iSeriesHighestImageAmount", 9, 9},
        {"m_iWindowsResetted", -1, -1},  {"m_iWindowsResetted", 3, 2},
    };
    for (const Step &s : steps) {
        statistic.addValue(s.key, s.value);
        EXPECT_EQ(statistic.value(s.key), s.expected) << s.key << " " << s.value;
    }
}

TEST(Statistic, LoadsCountersKeepsForeignKeysAndRewritesHeader)
{
    // The file mixes an outdated header, a counter that is no number, two usable counters and a
    // key that belongs to no counter, so one load covers each case.
    const QString dir = folderWithFile("[General]\nTitle=old\nVERSION=100\nm_iHelpOpened=abc\n"
                                       "m_iAboutOpened=4\nm_iVrmlCreated=12\nOtherProgram=7\n");
    HDRStatistic statistic(dir);
    EXPECT_EQ(statistic.value("m_iHelpOpened"), 0);
    EXPECT_EQ(statistic.value("m_iAboutOpened"), 4);
    // Wrong letter case and unknown keys change nothing, the file is still rewritten.
    statistic.addValue("m_iaboutopened", 1);
    statistic.addValue("NoCounter", 1);
    EXPECT_EQ(statistic.value("m_iAboutOpened"), 4);
    QSettings s(dir + "statistic.ini", QSettings::IniFormat);
    EXPECT_EQ(s.value("Title").toString(), "This values are generated for support and debug purposes.");
    EXPECT_EQ(s.value("VERSION").toInt(), 200);
    // This counter was loaded but never passed to addValue, so finding 12 here shows that a save
    // keeps loaded counts.
    EXPECT_EQ(s.value("m_iVrmlCreated").toInt(), 12);
    EXPECT_EQ(s.value("OtherProgram").toInt(), 7);
}

TEST(Statistic, SumsStopAtTheLimitsOfTheirInteger)
{
    HDRStatistic statistic(folderWithFile("[General]\nm_iProgramStarted=2147483647\n"));
    statistic.addValue("m_iProgramStarted", 1);
    EXPECT_EQ(statistic.value("m_iProgramStarted"), 2147483647);
    // A file never holds a negative count (see below): the sum gets there alone.
    statistic.addValue("m_iWindowsResetted", -2147483647 - 1);
    statistic.addValue("m_iWindowsResetted", -1);
    EXPECT_EQ(statistic.value("m_iWindowsResetted"), -2147483647 - 1);
    // The limit applies to the result, not to what is added: 2147483647 + -2147483648 is -1, well
    // within range. The smallest int is written as a subtraction because 2147483648 alone does not
    // fit an int.
    statistic.addValue("m_iProgramStarted", -2147483647 - 1);
    EXPECT_EQ(statistic.value("m_iProgramStarted"), -1);
}

// Counts in the file are read wide and kept within 0 .. INT_MAX, and what is
// read is what the next save writes back.
TEST(Statistic, StoredCountsOutsideTheirRangeLoadAtTheNearestLimit)
{
    struct Case
    {
        const char *stored;
        int32_t loaded;
    };
    // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, and 3000000000 would turn
    // negative; both have to load as 2147483647 instead. Spaces around a number are accepted.
    const Case cases[] = {
        {"3000000000", 2147483647},           {"2147483648", 2147483647},
        {"9223372036854775807", 2147483647}, {"2147483647", 2147483647},
        {"-1", 0},                            {"-3000000000", 0},
        {"-2147483648", 0},                   {"17", 17},
        {" 42 ", 42},                         {"4294967297", 2147483647},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        const QString dir = folderWithFile(QStringLiteral("[General]\nm_iImagesSaved=%1\n").arg(c.stored));
        HDRStatistic statistic(dir);
        EXPECT_EQ(statistic.value("m_iImagesSaved"), c.loaded);
        // No addValue comes before this read, so the file must already hold the corrected count
        // once the object is built. toLongLong reads numbers beyond int as they are, so an
        // unchanged 3000000000 would be noticed.
        EXPECT_EQ(QSettings(dir + "statistic.ini", QSettings::IniFormat).value("m_iImagesSaved").toLongLong(),
                  c.loaded);
    }
}

TEST(Statistic, HostileFilesLoadAsZeroWithoutHarm)
{
    struct Case
    {
        const char *name;
        // A QByteArray keeps its length, so the binary case, whose first byte is zero, is written
        // whole.
        QByteArray content;
    };
    QByteArray binary(4096, '\0');
    // 131 is odd, so each run of 256 bytes holds every byte value once: 0, 131, 6, 137 and so on.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 131) & 0xFF);
    // The 1,048,576 nines exceed even a 64-bit integer. Such a value counts as no number and loads
    // as 0, unlike 3000000000 in the test above, which is held at 2147483647.
    const Case cases[] = {
        {"binary", binary},
        {"huge value", "[General]\nm_iAboutOpened=" + QByteArray(1 << 20, '9') + "\nm_iHelpOpened=3\n"},
        {"half a line", "[General]\nm_iHelpOpened"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = TestEnv::makeTempDir("statistic") + "/";
        QFile f(dir + "statistic.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        HDRStatistic statistic(dir);
        EXPECT_EQ(statistic.value("m_iAboutOpened"), 0);
        statistic.addValue("m_iAboutOpened", 1);
        EXPECT_EQ(statistic.value("m_iAboutOpened"), 1);
        EXPECT_EQ(QSettings(dir + "statistic.ini", QSettings::IniFormat).value("m_iAboutOpened").toInt(), 1);
    }
    // A folder where the file should be: the counters work in memory.
    const QString dir = TestEnv::makeTempDir("statistic") + "/";
    ASSERT_TRUE(QDir(dir).mkdir("statistic.ini"));
    HDRStatistic statistic(dir);
    statistic.addValue("m_iHelpOpened", 2);
    EXPECT_EQ(statistic.value("m_iHelpOpened"), 2);
    EXPECT_TRUE(QFileInfo(dir + "statistic.ini").isDir());
}

TEST(Statistic, CountsFromTwoThreadsAllArrive)
{
    // The counters first, without the cost of 2,000 file writes: without a
    // settings folder the counts stay in memory.
    const QString dir = folderWithFile(QString());
    // Braces are needed here: with round brackets the line would declare a function instead of an
    // object.
    HDRStatistic statistic{QString()};
    const auto add = [&statistic] {
        for (int i = 0; i < 1000; ++i)
            statistic.addValue("m_iImagesSaved", 1);
    };
    std::thread first(add), second(add);
    first.join();
    second.join();
    EXPECT_EQ(statistic.value("m_iImagesSaved"), 2000);
    EXPECT_TRUE(QDir(dir).isEmpty());
    // An empty path plus the file name would be a relative path, so the working directory is
    // checked as well.
    EXPECT_FALSE(QFileInfo::exists("statistic.ini"));
    // Then two threads that both write the file: it ends complete and current.
    statistic.setSettingsPath(dir);
    std::thread third([&statistic] {
        for (int i = 0; i < 20; ++i)
            statistic.addValue("m_iImagesSaved", 1);
    });
    // Each thread feeds a different counter, so the end values do not depend on how the calls
    // interleave: 2000 + 20 for the sum and 19 for the maximum.
    for (int i = 0; i < 20; ++i)
        statistic.addValue("m_iHighestPPCalcTime", i);
    third.join();
    QSettings s(dir + "statistic.ini", QSettings::IniFormat);
    EXPECT_EQ(s.value("m_iImagesSaved").toInt(), 2020);
    EXPECT_EQ(s.value("m_iHighestPPCalcTime").toInt(), 19);
    EXPECT_EQ(s.allKeys().size(), 86);
}

// ------------------------------------------------------------------ report

namespace {

// The text of the report row that starts with label, up to its line break.
QString reportRow(const QString &html, const QString &label)
{
    const qsizetype start = html.indexOf(label);
    if (start < 0)
        return QString();
    return html.mid(start, html.indexOf("<br/>", start) - start);
}

} // namespace

TEST(StatisticReport, RowsShowTheCountersAsTheyAreNow)
{
    // Stored units differ from those shown: 24000000 is divided by a million and appears as 24.00,
    // 1234 by a thousand and appears as 1.23.
    const QString dir = folderWithFile("[General]\nm_iLargestImageLoaded=24000000\nm_iHighestPPCalcTime=1234\n"
                                       "m_iAboutOpened=7\n");
    HDRStatistic statistic(dir);
    // A negative count comes only from a sum (a file's is read as 0).
    statistic.addValue("m_iWindowsResetted", -3);
    QString html = statistic.getStatisticHtml();
    EXPECT_TRUE(html.startsWith("<center><font size=\"5\">"));
    EXPECT_TRUE(html.endsWith("</font></center>"));
    EXPECT_TRUE(html.contains(" - V1.12.02741 - Statistik<br/><br/>"));
    EXPECT_TRUE(html.contains("<br/><b>Laden & Speichern</b><br/><br/>"));
    // The megapixel number is padded to six characters, hence two spaces before 24.00 here and
    // three before 0.00 below.
    EXPECT_EQ(reportRow(html, "Größte geladene Bilddatei (in Megapixel)"),
              "Größte geladene Bilddatei (in Megapixel):  24.00");
    EXPECT_EQ(reportRow(html, "Aufwendigste Berechnung (in Sekunden)"), "Aufwendigste Berechnung (in Sekunden): 1.23");
    EXPECT_EQ(reportRow(html, "Fenster zurückgesetzt"), "Fenster zurückgesetzt: -3");
    EXPECT_EQ(reportRow(html, "About Fenster angezeigt"), "About Fenster angezeigt: 7");
    // The heading's two line breaks, then one per row of the 56.
    EXPECT_EQ(html.count("<br/>"), 2 + 56);

    // Every counter 0, then a count added after the first report.
    HDRStatistic empty(folderWithFile(QString()));
    html = empty.getStatisticHtml();
    EXPECT_EQ(reportRow(html, "Größte geladene Bilddatei (in Megapixel)"),
              "Größte geladene Bilddatei (in Megapixel):   0.00");
    EXPECT_EQ(reportRow(html, "Aufwendigste Berechnung (in Sekunden)"), "Aufwendigste Berechnung (in Sekunden): 0.00");
    EXPECT_EQ(reportRow(html, "Programmstarts"), "Programmstarts: 0");
    empty.addValue("m_iProgramStarted", 1);
    EXPECT_EQ(reportRow(empty.getStatisticHtml(), "Programmstarts"), "Programmstarts: 1");
}
