// The usage report window: the report of the moment at every showing, and an
// empty one without counters.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTextBrowser>

#include "app/HDRStatistic.h"
#include "app/HDRStatisticWindow.h"
#include "tests/common/test_env.h"

TEST(StatisticWindow, EveryShowingBuildsTheReportAnew)
{
    HDRStatistic statistic(TestEnv::makeTempDir("statistic-window") + "/");
    statistic.addValue("m_iProgramStarted", 1);
    HDRStatisticWindow window(&statistic, nullptr);
    EXPECT_EQ(window.textView()->size(), QSize(600, 600));
    EXPECT_EQ(window.exitButton()->size(), QSize(76, 34));
    window.show();
    EXPECT_TRUE(window.textView()->toPlainText().contains("Programmstarts: 1"));
    // Counts added while the window is open show at the next showing only.
    statistic.addValue("m_iProgramStarted", 1);
    EXPECT_TRUE(window.textView()->toPlainText().contains("Programmstarts: 1"));
    window.exitButton()->click();
    EXPECT_FALSE(window.isVisible());
    window.show();
    EXPECT_TRUE(window.textView()->toPlainText().contains("Programmstarts: 2"));
    window.close();
}

TEST(StatisticWindow, WithoutCountersTheReportIsEmpty)
{
    HDRStatisticWindow window(nullptr, nullptr);
    window.textView()->setHtml("<p>old</p>");
    window.show();
    EXPECT_TRUE(window.textView()->toPlainText().trimmed().isEmpty());
    window.close();
}
