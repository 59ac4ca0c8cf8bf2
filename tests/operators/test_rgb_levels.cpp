// RGB transform, weighted channels and the composite stripe workers: control
// mapping, the edge cases of each, and the RGB transform against vips pow on
// a photograph.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/engine_init.h"
#include "operators/composite_workers.h"
#include "operators/operator_frame.h"
#include "operators/tone/rgb_levels.h"
#include "tests/common/test_env.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"

namespace {

class RGBLevelsTest : public ::testing::Test
{
protected:
    // The engine's shared tables (exp, spline helpers) come from its start-up.
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
    }
    optest::KernelFixture m_fixture{4};

    static Params defaults(const char *kernel, int w, int h) { return sweep::controls(kernel, 0, w, h); }
};

TEST_F(RGBLevelsTest, GammaSliderGivesItsExponent)
{
    // The curve is not linear between its ends: a straight line from 1.99 at 0 to 1 at 0.5 would
    // give 1.495 at 0.25. The values fit 1 + 0.99 * (1 - 2 * slider)^1.5 in the lower half, where
    // 0.5^1.5 = 0.354 leads to 1.35.
    const struct { float slider, gamma; } cases[] = {{0.5f, 1.0f}, {0.0f, 1.99f}, {1.0f, 0.01f}, {0.25f, 1.35f}};
    for (const auto &c : cases)
        EXPECT_NEAR(MP_RGBTransformGamma(c.slider), c.gamma, 0.001f) << c.slider;
}

TEST_F(RGBLevelsTest, TransformAtDefaultsIsTheFloatConversion)
{
    const int w = 37, h = 11;
    std::vector<uint16_t> src = optest::randomImage(w, h, 5u), dst(src.size());
    Params p = defaults("MP_calcPixelRGBTransform", w, h);
    ASSERT_EQ(optest::runDriver("MP_calcPixelRGBTransform", w, h, src.data(), dst.data(), &p), 0);
    // The expected value takes the same trip through float and back, so the test does not demand
    // that this trip returns the source bit for bit.
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(dst[i], MP_ToU16(MP_ToFloat(src[i]))) << i;
}

TEST_F(RGBLevelsTest, WhiteBelowBlackMovesTheBlackPoint)
{
    // Red black 0.8, white 0.2: B = W - 0.001 = 0.200 8 - 0.001, lo = 0.975 B.
    const std::vector<uint16_t> levels = {0, 12000, 12900, 13200, 13500, 20000, 65535};
    std::vector<uint16_t> src = optest::greys(levels), dst(src.size());
    const int w = int(levels.size());
    Params p = defaults("MP_calcPixelRGBTransform", w, 1);
    p.p[kRGBTransformRowRedBlack][0] = 0.8f;
    p.p[kRGBTransformRowRedWhite][0] = 0.2f;
    ASSERT_EQ(optest::runDriver("MP_calcPixelRGBTransform", w, 1, src.data(), dst.data(), &p), 0);
    // In 16-bit terms white is 0.2008, about 13159, and lo is 0.1948, about 12766. So 12000 must
    // become black, 12900 is the one level on the ramp between them, and 13200 and above must be
    // full white.
    const float white = 0.2f * 0.999f + 0.001f, lo = (white - 0.001f) * 0.975f;
    for (int i = 0; i < w; ++i) {
        const float v = float(levels[i]) * MP_INV65535;
        if (v >= white)
            EXPECT_EQ(dst[3 * i], 65535) << levels[i];
        else if (v <= lo)
            EXPECT_EQ(dst[3 * i], 0) << levels[i];
        else
            EXPECT_GT(dst[3 * i], 0) << levels[i];
        // Green was left at its defaults, so a red setting that leaked into another channel would
        // fail here.
        EXPECT_EQ(dst[3 * i + 1], MP_ToU16(v)) << "green keeps its defaults";
    }
}

TEST_F(RGBLevelsTest, WeighedChannelsStretchBetweenPercentileLevels)
{
    // Red: 1,000 and 60,000 in equal parts; green one level everywhere; blue 0.
    const int w = 8, h = 4;
    std::vector<uint16_t> src(size_t(w) * h * 3);
    for (int i = 0; i < w * h; ++i) {
        src[3 * i] = i % 2 ? 60000 : 1000;
        src[3 * i + 1] = 30000;
        src[3 * i + 2] = 0;
    }
    // Half of the red samples sit at each of two levels, so the result is expected to be the same
    // for every spread in the list, both ends of the slider included.
    for (float spread : {0.0f, 0.05f, 0.5f, 1.0f}) {
        SCOPED_TRACE(spread);
        Params p = defaults("MP_calcPixelWeighedRGB", w, h);
        for (int r = kWeighedRGBRowRed; r <= kWeighedRGBRowBlue; ++r)
            p.p[r][0] = spread;
        std::vector<uint16_t> dst(src.size());
        ASSERT_EQ(optest::runDriver("MP_calcPixelWeighedRGB", w, h, src.data(), dst.data(), &p), 0);
        for (int i = 0; i < w * h; ++i) {
            // The low red level lands on 1, not 0. A channel with a single non-zero level, like
            // green, goes to full white, while an all-zero channel stays 0.
            EXPECT_EQ(dst[3 * i], i % 2 ? 65535 : 1);
            EXPECT_EQ(dst[3 * i + 1], 65535);
            EXPECT_EQ(dst[3 * i + 2], 0);
        }
    }
}

TEST_F(RGBLevelsTest, MergeWorkersShareOneBodyAndRunInPlace)
{
    const int w = 13, h = 7;
    std::vector<uint16_t> src = optest::randomImage(w, h, 1u), layer = optest::randomImage(w, h, 2u);
    Params p = optest::makeRecord(w, h);
    // The geometry is prepared in the record before the workers run, since they are called here
    // directly and not through a kernel.
    MP_prepareGeometryMethod(w, h, 4, &p);
    SMTCompositeJob job{};
    const MP_TaskFunc workers[] = {MP_calcLayerMergeRow2_Worker, MP_calcLayerMergeRow2B_Worker,
                                   MP_calcLayerMergeRow3_Worker, MP_calcLayerMergeRow4_Worker,
                                   MP_calcLayerMergeRow8_Worker,
                                   MP_calcLayerMergeRow9_Worker, MP_calcLayerMergeRow10_Worker};
    std::vector<uint16_t> first;
    for (MP_TaskFunc worker : workers) {
        std::vector<uint16_t> out = src;  // in place: source = target
        // The frame is rebuilt for each worker because it points into that pass's own copy of the
        // source; the layer is shared by all passes.
        job.frame = SMTLaunchBlock{w, h, out.data(), out.data(), 0, 0.5f};
        job.layer = layer.data();
        MP_OP_RunBandedRows(worker, MP_OP_Task(&p, &job), h, MP_PROGRESS_NEVER);
        // The first worker's output is the reference for the rest, and the loop after this one
        // checks that reference against the formula, which covers the others as well.
        if (first.empty())
            first = out;
        EXPECT_TRUE(out == first);
    }
    // Opacity 0.5, normal mode: the mean of source and layer through the float conversion.
    for (size_t i = 0; i < src.size(); ++i) {
        const float o = MP_ToFloat(src[i]), e = MP_ToFloat(layer[i]);
        ASSERT_NEAR(first[i], 0.5f * (o + e) * 65535.0f, 1.0f) << i;
    }
}

TEST_F(RGBLevelsTest, WeightedMixAtHalfIsTheFloorOfTheMean)
{
    const int w = 9, h = 5;
    std::vector<uint16_t> src = optest::randomImage(w, h, 3u), layer = optest::randomImage(w, h, 4u), dst(src.size());
    Params p = optest::makeRecord(w, h);
    for (const float opacity : {0.0f, 0.5f, 1.0f}) {
        SMTCompositeJob job{};
        job.frame = SMTLaunchBlock{w, h, src.data(), dst.data(), 0, opacity};
        job.layer = layer.data();
        MP_OP_RunBandedRows(MP_calcWeightedMix_Worker, MP_OP_Task(&p, &job), h, MP_PROGRESS_NEVER);
        for (size_t i = 0; i < src.size(); ++i) {
            // The sum is formed in int, so 60000 + 60000 does not wrap at 16 bits. An odd sum
            // loses its half: 3 and 4 give 3. At opacity 0 and 1 the result must be an exact copy
            // of source or layer.
            const int expected = opacity == 0.0f ? src[i] : opacity == 1.0f ? layer[i] : (src[i] + layer[i]) / 2;
            ASSERT_EQ(dst[i], expected) << opacity << " at " << i;
        }
    }
}

TEST_F(RGBLevelsTest, HistogramAndFlattenWorkers)
{
    const int w = 10, h = 8;
    // Eight histograms of 65536 bins, all filled with 7, so that both a missing reset and a write
    // into a neighbour can be seen.
    std::vector<uint32_t> hist(8 * 65536, 7u);
    std::vector<uint16_t> flat(size_t(w) * h * 3, 20000), weight(size_t(w) * h), grey(weight.size());
    SMTCompositeJob job{};
    // The target is the weight plane, with one value per pixel, while the source has three.
    job.frame = SMTLaunchBlock{w, h, flat.data(), weight.data(), 0, 1.0f};
    job.histograms = hist.data();
    job.grey = grey.data();
    TaskFuncParams t = MP_OP_Task(nullptr, &job);
    t.first = t.end = 0;
    // Selects the histogram that starts at 3 * 65536, the one checked below.
    t.i4 = 3;
    MP_calcChannelHistogram_Worker(t);  // rows [0, 0): zeroed, nothing counted
    for (int i = 0; i < 65536; ++i)
        ASSERT_EQ(hist[3 * 65536 + i], 0u);
    t.end = h;
    MP_calcChannelHistogram_Worker(t);
    // All three channels are counted into the same histogram: 3 * 10 * 8 = 240 samples at level
    // 20000.
    EXPECT_EQ(hist[3 * 65536 + 20000], uint32_t(3 * w * h));
    EXPECT_EQ(hist[2 * 65536], 7u) << "other histograms untouched";

    // A uniform image is flat everywhere, also in the shrunken corner windows.
    MP_calcFlattenLuminanceFlatness_Worker(t);
    for (size_t i = 0; i < weight.size(); ++i) {
        ASSERT_EQ(weight[i], 65535);
        ASSERT_EQ(grey[i], 20000);
    }

    // Strength 0: table all 0 and the mix returns the source; an edge (weight 0)
    // keeps the source for every table weight.
    std::vector<uint16_t> src = optest::randomImage(w, h, 9u);
    for (const float strength : {0.0f, 1.0f}) {
        // This fills the shared table MP_flattenWeightLut, so it has to come before the mix
        // worker. The table keeps its contents until the next call.
        MP_calcPixelFlattenLuminance_WeightLut(0.3f, strength, 0.5f);
        // One of the two factors is zero in either pass: the table at strength 0, where the
        // flatness weight is full, and the flatness weight at strength 1. The random effect image
        // is also the target, so it must be fully replaced by the source.
        std::vector<uint16_t> effect = optest::randomImage(w, h, 10u), blurred(size_t(w) * h, strength == 0 ? 65535 : 0);
        job.frame = SMTLaunchBlock{w, h, src.data(), effect.data(), 0, 1.0f};
        job.layer = blurred.data();
        job.mixExponent = 1.3f;
        MP_calcFlattenLuminanceMix_Worker(t);
        EXPECT_TRUE(effect == src) << strength;
    }
    // 13107 / 65535 is exactly one fifth, which puts the base level right on a table entry. The
    // full weight there is 16383, the largest 14-bit value.
    MP_calcPixelFlattenLuminance_WeightLut(float(13107) / 65535.0f, 1.0f, 0.0f);
    EXPECT_EQ(MP_flattenWeightLut[13107], 16383) << "the base level gets the full weight";
    EXPECT_EQ(MP_flattenWeightLut[0], 0);
}

// ---- On a photograph ----------------------------------------------------------

bool runVips(const QStringList &args)
{
    QProcess p;
    p.start("vips", args);
    // False if vips does not start, runs longer than two minutes, crashes or returns an error. The
    // exit status is tested first because the exit code means nothing after a crash.
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int vipsField(const QString &path, const char *field)
{
    QProcess p;
    p.start("vipsheader", {"-f", field, path});
    p.waitForFinished(30000);
    // Text that is not a number, or no output at all, gives 0. The test then expects 0 values, and
    // the size check in readRaw rejects the file.
    return p.readAllStandardOutput().trimmed().toInt();
}

bool readRaw(const QString &path, std::vector<uint16_t> &out, size_t values)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // Needs exactly two bytes per value, so an image without three 16-bit channels is refused
    // before out is touched. The bytes are copied as they are, in the machine's own byte order.
    if (size_t(bytes.size()) != values * 2)
        return false;
    out.resize(values);
    std::memcpy(out.data(), bytes.constData(), bytes.size());
    return true;
}

TEST_F(RGBLevelsTest, GammaAgreesWithVipsPowOnAPhotograph)
{
    // Missing tools skip the test, but a missing photograph fails it.
    if (!TestEnv::haveProgram("vips") || !TestEnv::haveProgram("vipsheader"))
        GTEST_SKIP() << "vips not installed";
    const QString jpg = TestEnv::testDataDir() + "/brackets/OldHouse/OldHouse2.jpg";
    ASSERT_TRUE(QFile::exists(jpg));
    const QString d = TestEnv::makeTempDir("rgbtransform");
    // 16-bit samples v * 257, and (x / 65535)^1.35 * 65535 of them truncated.
    const float g = MP_RGBTransformGamma(0.25f);
    // 255 * 257 = 65535, so the 8-bit range fills the 16-bit one exactly. Every step reads the
    // file written by an earlier one, hence the ASSERT on each.
    ASSERT_TRUE(runVips({"linear", jpg, d + "/f.v", "257", "0"}));
    ASSERT_TRUE(runVips({"cast", d + "/f.v", d + "/in.v", "ushort"}));
    ASSERT_TRUE(runVips({"rawsave", d + "/in.v", d + "/in.raw"}));
    // 17 significant digits carry a double through text unchanged, and the 9 used for the exponent
    // below do the same for a float, so vips works with the same gamma as the kernel.
    ASSERT_TRUE(runVips({"linear", d + "/in.v", d + "/n.v", QString::number(1.0 / 65535.0, 'g', 17), "0"}));
    ASSERT_TRUE(runVips({"math2_const", d + "/n.v", d + "/p.v", "pow", QString::number(double(g), 'g', 9)}));
    ASSERT_TRUE(runVips({"linear", d + "/p.v", d + "/s.v", "65535", "0"}));
    ASSERT_TRUE(runVips({"cast", d + "/s.v", d + "/out.v", "ushort"}));
    ASSERT_TRUE(runVips({"rawsave", d + "/out.v", d + "/out.raw"}));
    const int w = vipsField(d + "/in.v", "width"), h = vipsField(d + "/in.v", "height");
    std::vector<uint16_t> image, expected;
    ASSERT_TRUE(readRaw(d + "/in.raw", image, size_t(w) * h * 3));
    ASSERT_TRUE(readRaw(d + "/out.raw", expected, image.size()));

    Params p = defaults("MP_calcPixelRGBTransform", w, h);
    for (int c = 0; c < 3; ++c)
        p.p[kRGBTransformRowRedGamma + 3 * c][0] = 0.25f;
    ASSERT_EQ(optest::run("MP_calcPixelRGBTransform", w, h, image.data(), image.data(), &p), 0);
    int worst = 0;
    for (size_t i = 0; i < image.size(); ++i)
        worst = std::max(worst, std::abs(int(image[i]) - int(expected[i])));
    EXPECT_LE(worst, 1);
}

} // namespace
