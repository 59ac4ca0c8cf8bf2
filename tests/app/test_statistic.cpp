// Usage counters: "statistic.ini" header and counters, the sum and max rules,
// unknown keys, values that are no numbers and keys of other programs.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "app/HDRStatistic.h"
#include "tests/common/test_env.h"

namespace {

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
    EXPECT_EQ(s.allKeys().size(), 86);
    EXPECT_EQ(s.value("m_iProgramStarted").toInt(), 1);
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
    EXPECT_EQ(s.value("m_iVrmlCreated").toInt(), 12);
    EXPECT_EQ(s.value("OtherProgram").toInt(), 7);
}
