// The benchmark window's computations: test windows, megapixels per second,
// marks, stars, score brackets, the speedometer, and ticks on an injected clock.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "tools/HDRBenchmarkWindow.h"

namespace {

// Milliseconds; every reading advances by step.
struct FakeClock
{
    double t = 0.0;
    double step = 0.0;
    // Returns the time before advancing it, so two readings in a row differ by exactly step. A
    // kernel timed between two readings therefore seems to take step milliseconds.
    double read()
    {
        const double v = t;
        t += step;
        return v;
    }
};

// The lambdas hold this object's address, so it must not be moved once built. The window is the
// last member and is destroyed first, while the clock and the event list still exist.
struct Window
{
    FakeClock clock;
    QStringList events;
    std::unique_ptr<HDRBenchmarkWindow> window;

    explicit Window(const QString &openCl = QString())
    {
        SBenchmarkEnvironment environment;
        environment.systemText = QStringLiteral("Linux");
        environment.openClVersionText = openCl;
        environment.statisticEvent = [this](const QString &e) { events << e; };
        environment.clock = [this] { return clock.read(); };
        window = std::make_unique<HDRBenchmarkWindow>(nullptr, environment);
    }
    // One tick at elapsed time t whose kernels take kernelMs.
    void tickAt(double t, double kernelMs)
    {
        // The value equals the elapsed time only when the window was shown with the clock at 0.
        clock.t = t;
        clock.step = kernelMs;
        window->calcView();
        // Stops the clock again, so that readings outside a tick do not let time pass.
        clock.step = 0;
    }
};

} // namespace

TEST(BenchmarkWindow, TestWindowsAreOpenIntervals)
{
    // Multiples of 5000 belong to no test: 4999.9 is still test 1, 5000 is 0 and 5000.1 is test 2.
    // From just above 25000 the result phase, number 6, follows.
    const struct
    {
        double elapsed;
        int test;
    } cases[] = {{-1, 0},    {0, 0},        {0.5, 1},  {4999.9, 1}, {5000, 0},     {5000.1, 2}, {10000, 0},
                 {12000, 3}, {15000, 0},    {17000, 4}, {20000, 0},  {24999.9, 5}, {25000, 0},  {25000.1, 6}};
    for (const auto &c : cases)
        EXPECT_EQ(HDRBenchmarkWindow::TestAt(c.elapsed), c.test) << c.elapsed;
}

TEST(BenchmarkWindow, TheOwnClockCountsMilliseconds)
{
    // The test windows, the kernel times and the marks are all in milliseconds.
    const double stamp = MP_GetTime();
    const double ms = HDRBenchmarkWindow::MillisecondClock();
    EXPECT_NEAR(ms, stamp / 1.0e6, 1000.0);
    EXPECT_NEAR(HDRBenchmarkWindow::MillisecondClock() - ms, MP_GetElapsedTime(stamp), 1000.0);
}

TEST(BenchmarkWindow, MegapixelsMarksStarsAndBrackets)
{
    // The time is in milliseconds and only the ratio matters: 4 runs in 200 ms give the same 13.42
    // as the single run of 50 ms in the tick test below.
    EXPECT_NEAR(HDRBenchmarkWindow::MegapixelPerSecond(4, 200), 13.42f, 0.005f);
    // No run and no time must give 0 and not the NaN of a division 0/0.
    EXPECT_EQ(HDRBenchmarkWindow::MegapixelPerSecond(0, 0), 0.0f);
    const float counts[5] = {1, 0, 0, 0, 2};
    const float sums[5] = {50, 0, 0, 0, 100};
    // Tests 1 and 5 have the same rate, 1 run in 50 ms and 2 in 100 ms. The three tests without a
    // run add nothing, so the marks are 2 x 13.42 x 9.80665, about 263.
    EXPECT_NEAR(HDRBenchmarkWindow::Marks(counts, sums), 2 * 13.4207f * 9.80665f, 0.05f);

    // Stars come in quarters and a threshold belongs to the higher rating: 999.9 marks give 1
    // star, 1000 give 1.25. From 16000 on the rating stays at 5.
    const struct
    {
        float marks;
        float stars;
        const char *text;
    } stars[] = {{0, 1, " (1/5)"},         {999.9f, 1, " (1/5)"},   {1000, 1.25f, " (1.25/5)"},
                 {1300, 1.5f, " (1.5/5)"}, {2200, 2, " (2/5)"},     {4300, 2.75f, " (2.75/5)"},
                 {15999, 4.75f, " (4.75/5)"}, {16000, 5, " (5/5)"}, {90000, 5, " (5/5)"}};
    for (const auto &s : stars) {
        EXPECT_EQ(HDRBenchmarkWindow::StarRating(s.marks), s.stars) << s.marks;
        EXPECT_TRUE(HDRBenchmarkWindow::StarsHtml(s.marks).endsWith(QString::fromLatin1(s.text))) << s.marks;
        EXPECT_EQ(HDRBenchmarkWindow::StarsHtml(s.marks).count(QStringLiteral("<img ")), 5) << s.marks;
    }
    EXPECT_EQ(HDRBenchmarkWindow::StarsHtml(1000),
              QString("<img src=\":images/Star100.png\"><img src=\":images/Star025.png\">"
                      "<img src=\":images/Star000.png\"><img src=\":images/Star000.png\">"
                      "<img src=\":images/Star000.png\"> (1.25/5)"));

    // The upper bound belongs to its bracket: 500 is still in the first one, 500.5 in the next.
    // Above 25000 there is one open bracket.
    const struct
    {
        float marks;
        const char *event;
    } brackets[] = {{0, "0583_Benchmark_to00500pts"},      {500, "0583_Benchmark_to00500pts"},
                    {500.5f, "0584_Benchmark_to01000pts"}, {2500, "0587_Benchmark_to03000pts"},
                    {25000, "0595_Benchmark_to25000pts"},  {25000.5f, "0596_Benchmark_MOREpts"}};
    for (const auto &b : brackets)
        EXPECT_EQ(HDRBenchmarkWindow::ScoreBracketEvent(b.marks), QString::fromLatin1(b.event)) << b.marks;
}

TEST(BenchmarkWindow, SpeedometerNeedle)
{
    // The expected angle is about -96.9 degrees, since 10 x ln 2 / ln 1.35 is about 23.1.
    EXPECT_NEAR(benchmarkQLabel::TargetAngle(1000), 10 * std::log(2.0) / std::log(1.35) - 120, 1e-3);
    // The colour runs from red at -120 over yellow at 0 to green at 120, and angles below the
    // scale stay red. At -60 green is half of 255, cut down to 127.
    const struct
    {
        float angle;
        QColor colour;
    } cases[] = {{-120, QColor(255, 0, 0)}, {-200, QColor(255, 0, 0)}, {0, QColor(255, 255, 0)},
                 {-60, QColor(255, 127, 0)}, {120, QColor(0, 255, 0)}};
    for (const auto &c : cases)
        EXPECT_EQ(benchmarkQLabel::NeedleColor(c.angle), c.colour) << c.angle;
    // A tick of 0 ms (no kernel ran) keeps the needle finite.
    EXPECT_TRUE(std::isfinite(benchmarkQLabel::TargetAngle(0.0f)));
    // NaN fails ordinary range comparisons, so it needs a defined colour of its own: red.
    EXPECT_EQ(benchmarkQLabel::NeedleColor(std::nanf("")), QColor(255, 0, 0));
}

TEST(BenchmarkWindow, KernelRowsAndTheZeroedRowAfterThem)
{
    Params record;
    std::memset(&record, 0, sizeof(record));
    // Filled with a value other than 0, so that the clearing of the whole row after the kernel's
    // own rows can be seen.
    for (float &v : record.p[4])
        v = 9.0f;
    HDRBenchmarkWindow::FillKernelRows(1, 0, 0.0, &record);
    EXPECT_FLOAT_EQ(record.p[0][0], 0.6f);
    EXPECT_FLOAT_EQ(record.p[1][0], 0.85f);
    EXPECT_FLOAT_EQ(record.p[2][0], 0.5f);
    EXPECT_FLOAT_EQ(record.p[2][1], 1.0f);
    EXPECT_FLOAT_EQ(record.p[3][1], 100.0f);
    EXPECT_FLOAT_EQ(record.p[4][0], 0.0f);
    EXPECT_FLOAT_EQ(record.p[4][255], 0.0f);
    // The record is reused: row 3 still holds the 100 of the first kernel. The second one uses
    // fewer rows and must clear that row, as checked below.
    HDRBenchmarkWindow::FillKernelRows(1, 1, 0.0, &record);
    // Pairs of position and value: positions 0 to 1 in steps of 0.2, with the value 1 throughout.
    const float flat[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(record.p[1][i], flat[i]);
    EXPECT_FLOAT_EQ(record.p[3][1], 0.0f);
    EXPECT_EQ(HDRBenchmarkWindow::TestKernels(1),
              QStringList({"MP_calcPixelPlastics", "MP_calcPixelColorIntensity"}));
    EXPECT_EQ(HDRBenchmarkWindow::TestKernels(6), QStringList({"MP_calcPixelRotate", "MP_calcPixelWarp"}));
    EXPECT_TRUE(HDRBenchmarkWindow::TestKernels(0).isEmpty());
}

TEST(BenchmarkWindow, TicksCountTimeMoveTheCropAndRestoreTheSettings)
{
    Window w;
    // Values that are easy to recognise; the tick changes these engine settings for its kernels
    // and has to put them back.
    MP_UI_SetUnitKernelMultiplier(0.7f);
    MP_UI_SetLoopstepMultiplier(0.8f);
    MP_UI_SetKernelExponent(2.0f);
    MP_UI_SetPreSmoothFlags(3);
    MP_UI_SetDebugOutput(0);

    w.window->show();  // a first tick at 0 ms: on a boundary, nothing counted
    EXPECT_TRUE(w.window->timerRunning());
    EXPECT_EQ(w.window->testCount(1), 0.0f);
    const QString start = w.window->report();
    EXPECT_TRUE(start.contains("Linux - ")) << start.toStdString();
    EXPECT_TRUE(start.contains("logical cores"));
    EXPECT_FALSE(start.contains("Megapixel"));

    w.tickAt(1000, 50);
    EXPECT_EQ(w.window->testCount(1), 1.0f);
    EXPECT_FLOAT_EQ(w.window->testTime(1), 50.0f);
    EXPECT_TRUE(w.window->report().contains(" 13.42 Megapixel/Sekunde"));
    EXPECT_TRUE(w.window->report().contains("<font color=\"#4f0f0f\">"));
    // Every setting the tick lowered is back, the debug output included.
    EXPECT_FLOAT_EQ(MP_UI_GetUnitKernelMultiplier(), 0.7f);
    EXPECT_FLOAT_EQ(MP_UI_GetLoopstepMultiplier(), 0.8f);
    EXPECT_FLOAT_EQ(MP_UI_GetKernelExponent(), 2.0f);
    EXPECT_EQ(MP_UI_GetPreSmoothFlags(), 3);
    EXPECT_EQ(MP_UI_GetDebugOutput(), 0);

    // Exactly on the boundary between tests 1 and 2, so neither count moves.
    w.tickAt(5000, 50);
    EXPECT_EQ(w.window->testCount(1), 1.0f);
    EXPECT_EQ(w.window->testCount(2), 0.0f);
    EXPECT_EQ(w.window->cropX(), 0.0f);
    // Test 2 pulls the crop towards 512: 50 ms x 512 x 0.005 = 128 pixels.
    w.tickAt(6000, 50);
    EXPECT_EQ(w.window->testCount(2), 1.0f);
    EXPECT_FLOAT_EQ(w.window->cropX(), 128.0f);
    EXPECT_FALSE(w.window->report().contains("Ihr Ergebnis"));
    EXPECT_TRUE(w.events.isEmpty());

    // Past 25000 ms the result appears. Tests 1 and 2 each ran once at 13.42, which makes about
    // 263 marks: one star and the bracket up to 500.
    w.tickAt(26000, 10);
    EXPECT_TRUE(w.window->report().contains("Ihr Ergebnis"));
    EXPECT_TRUE(w.window->report().contains(":images/Star100.png"));
    EXPECT_EQ(w.events, QStringList({"0581_BenchmarkFinished", "0583_Benchmark_to00500pts"}));
    // A further tick in the result phase must not report the events again.
    w.tickAt(27000, 10);
    EXPECT_EQ(w.events.size(), 2);
    // Leaving after the result reports no cancel.
    w.window->exitClicked();
    EXPECT_EQ(w.events.size(), 2);
    EXPECT_FALSE(w.window->timerRunning());

    // A new showing starts from zero; leaving early is a cancel.
    w.clock.t = 100000;
    w.window->show();
    EXPECT_EQ(w.window->testCount(1), 0.0f);
    EXPECT_EQ(w.window->elapsed(), 0.0);
    w.window->exitClicked();
    EXPECT_EQ(w.events.last(), QString("0582_BenchmarkCancelled"));
}

TEST(BenchmarkWindow, TheCropComesFromTheTestPicture)
{
    Window w;
    w.window->show();  // at 0 ms no kernel runs: the frame is the plain crop
    QImage picture(QStringLiteral(":/images/Benchmark1.png"));
    // Five squares of 512 pixels side by side; with the crop at 0 the frame shows the first one.
    ASSERT_EQ(picture.size(), QSize(2560, 512));
    picture = picture.convertToFormat(QImage::Format_RGB32);
    for (const QPoint &p : {QPoint(0, 0), QPoint(511, 0), QPoint(300, 400), QPoint(511, 511)}) {
        const QRgb c = picture.pixel(p);
        // The frame is 512 pixels wide with three 16-bit values per pixel. Point (300, 400) starts
        // at (400 x 512 + 300) x 3 = 615300.
        const uint16_t *f = w.window->frame() + (size_t(p.y()) * 512 + p.x()) * 3;
        // The 8-bit value moves into the high byte, so 255 becomes 65280 and not 65535.
        EXPECT_EQ(f[0], qRed(c) << 8);
        EXPECT_EQ(f[1], qGreen(c) << 8);
        EXPECT_EQ(f[2], qBlue(c) << 8);
    }
    w.window->done(0);
}

TEST(BenchmarkWindow, OpenCLTextOnlyInGpuMode)
{
    // A version text is supplied, so its absence from the report can only come from the
    // calculation mode.
    Window w(QStringLiteral("OpenCL C 1.2"));
    w.window->updateReport();
    // The tests run the engine on the CPU: the core count is shown.
    ASSERT_NE(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_GPU);
    EXPECT_FALSE(w.window->report().contains("OpenCL C 1.2"));
    EXPECT_TRUE(w.window->report().contains(QString(" - %1 logical cores").arg(MP_UI_GetThreadCount())));
}
