// The ten frame tone-mapping operators by kernel name: their gains in flat
// regions, the mask curve, variant choice, panorama wrap, in place, thread
// count on a real photograph, abort, allocation failure and progress.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "tests/operators/tone_mapping_checks.h"

namespace {

class ToneMappingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { tonetest::ensureEngineTables(); }
    // The run-kernel entry completes every record from the engine settings:
    // unit kernel multiplier 1 (radius fraction x 500 px), the default
    // loop-step multiplier, no edge protection unless a test sets one.
    void SetUp() override
    {
        optest::KernelFixture fixture(4);
        unitMultiplier = MP_UI_GetUnitKernelMultiplier();
        loopstepMultiplier = MP_UI_GetLoopstepMultiplier();
        MP_UI_SetUnitKernelMultiplier(1.0f);
        MP_UI_SetLoopstepMultiplier(0.45f);
        MP_UI_SetTMEdgeProtect(0.0f);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetAbort(0);
    }
    void TearDown() override
    {
        MP_UI_SetUnitKernelMultiplier(unitMultiplier);
        MP_UI_SetLoopstepMultiplier(loopstepMultiplier);
        MP_UI_SetTMEdgeProtect(0.0f);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetAbort(0);
        MP_SetThreadCountInternal(4);
        MP_SetCoreServices(MP_CoreServices{});
        MP_SetProgressRange(-1, 0.0f, 0.0f);
    }
    float unitMultiplier = 0.25f, loopstepMultiplier = 0.45f;
};

// ---- Gains in a flat region ---------------------------------------------------------

// Effect colour of a grey pixel c whose neighbourhood has its own luminance
// (no tone compression below 0.99, lumdist 0), from each operator's gain.
// lum0 is the pixel's luminance, mean the local mean, L the plane value.
float flatEffect(const std::string &k, float c, float lum0, float mean, int L, float slider)
{
    const float s = slider + 0.001f;
    const float len = std::sqrt(3.0f * c * c + 0.001f);
    if (k == "MP_calcPixelTMmeandiff") {
        const float st = 0.99f * slider + 0.01f;
        const float v = 1.0f / std::sqrt(std::sqrt(c * c * c + 0.001f));
        return st * v * c + (1.0f - st) * c;
    }
    if (k == "MP_calcPixelTMmeanlog") {
        const float q = 0.999f * s;
        const float num = std::pow(MP_log2Table[int(double(q) * 65535.0)], q);
        return num / std::pow(MP_log2Table[L], q) * c;
    }
    if (k == "MP_calcPixelTMmeanlin")
        return (s * (lum0 + 1.0f) / (len * (lum0 + 1.0f)) + (1.0f - s)) * c;
    if (k == "MP_calcPixelTMmeanexp") {
        const float q = 0.999f * s;
        return std::pow((lum0 + q) * 0.75f / mean, 1.5f * q) * c;
    }
    if (k == "MP_calcPixelTMfattal")
        return ((1.0f - s) + s * std::pow(mean / s, 0.05f) * (s / mean)) * c;
    if (k == "MP_calcPixelTMintense")
        return std::pow(c * ((s * 0.4f + 0.1f) / lum0 * 1.5f), 1.5f - lum0);
    if (k == "MP_calcPixelTMgradlum") {
        const float tm = s * 0.99f;
        return (0.75f * tm / (lum0 + 0.01f) + 1.0f - tm) * c;
    }
    if (k == "MP_calcPixelTMconstgradlum")
        return ((1.0f - s) + s * 0.75f / (mean + 0.01f)) * c;
    if (k == "MP_calcPixelTMsigmoid") {
        const float x = 4.0f - 8.0f * MP_log2Table[L];
        return ((1.0f - s) + s * 0.5f * (1.0f / len + 1.0f) * lum0 * (1.0f + std::exp(x))) * c;
    }
    // lummeangrad: P[0] = 0
    return ((1.0f - s) + s / (mean + 0.01f)) * c;
}

// Damping and dark compression of a grey effect e over the grey pixel c.
uint16_t finishGrey(float c, float e, float lum0)
{
    const float a = (0.5f - lum0) * 2.0f;
    const float t = a * a * a * a * a * a;
    const float u = 1.0f - t;
    const float q = std::min(1.0f, std::max(0.0f, e));
    const float v = 1.0f - 0.7f * q;
    const float out = c * (t + u * (1.0f - v)) + e * (u * v);
    return uint16_t(int(double(std::min(1.0f, std::max(0.0f, out))) * 65535.0));
}

TEST_F(ToneMappingTest, FlatRegionsTakeEachOperatorsGain)
{
    const int w = 9, h = 7;
    for (const std::string &k : tmtest::kernels()) {
        for (uint16_t level : {uint16_t(16384), uint16_t(32768), uint16_t(49151)}) {
            for (float slider : {0.0f, 0.5f, 1.0f}) {
                for (float radius : {0.0f, 0.02f}) {
                    SCOPED_TRACE(k + " level " + std::to_string(level) + " strength " + std::to_string(slider) +
                                 " radius " + std::to_string(radius));
                    const std::vector<uint16_t> src(size_t(w) * h * 3, level);
                    Params p = tmtest::record(k, w, h, radius, slider, 0.0f);
                    int status = -99;
                    const std::vector<uint16_t> out = tmtest::run(k, src, w, h, p, &status);
                    ASSERT_EQ(status, 0);
                    const int wsum = int(p.lumr * 16384.0f) + int(p.lumg * 16384.0f) + int(p.lumb * 16384.0f);
                    const int L = (wsum * level) >> 14;
                    const float c = float(level) * MP_INV65535;
                    const float mean = float(L) * MP_INV65535;
                    const float lum0 = k == "MP_calcPixelTMfattal" ? c * p.lumr + c * p.lumg + c * p.lumb : mean;
                    const uint16_t want = finishGrey(c, flatEffect(k, c, lum0, mean, L, slider), lum0);
                    tonetest::expectNear(out, std::vector<uint16_t>(out.size(), want), 3, k);
                }
            }
        }
    }
}

// The Parts' worked facts: a mid grey is lifted by about 1.68 in the effect
// part of meandiff at full strength, and Intensität 0 still changes the image.
TEST_F(ToneMappingTest, WorkedFactsOfTheGains)
{
    const float c = 0.5f;
    EXPECT_NEAR(flatEffect("MP_calcPixelTMmeandiff", c, c, c, 32767, 1.0f) / c, 1.68f, 0.01f);
    const std::vector<uint16_t> src(size_t(5) * 5 * 3, 20000);
    for (const std::string &k : tmtest::kernels()) {
        const std::vector<uint16_t> out = tmtest::run(k, src, 5, 5, tmtest::record(k, 5, 5, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(out, src) << k << " leaves the image unchanged at Intensität 0";
    }
}

// A black pixel in a black neighbourhood stays black for every operator (the
// sigmoid and gradient-luminance norms use sqrt(0.001), the Fattal gain 1 - s).
TEST_F(ToneMappingTest, BlackStaysBlack)
{
    const std::vector<uint16_t> src(size_t(6) * 4 * 3, 0);
    for (const std::string &k : tmtest::kernels())
        for (float radius : {0.0f, 0.02f})
            EXPECT_EQ(tmtest::run(k, src, 6, 4, tmtest::record(k, 6, 4, radius, 1.0f, 0.5f)), src) << k;
}

// ---- Mask curve, variants, edge protection -------------------------------------------

class ToneMappingPhotoTest : public ToneMappingTest
{
protected:
    void SetUp() override
    {
        ToneMappingTest::SetUp();
        if (!tmtest::loadPhoto("SeaRock/SeaRock3.jpg", photo, w, h, 160, 120))
            GTEST_SKIP() << "photograph not readable";
    }
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
};

TEST_F(ToneMappingPhotoTest, MaskZeroReturnsTheSource)
{
    for (const std::string &k : tmtest::kernels()) {
        for (float radius : {0.0f, 0.03f}) {
            MP_UI_SetTMEdgeProtect(1.0f);
            const Params p = tmtest::record(k, w, h, radius, 0.7f, 0.6f, 0.0f);
            // The source through 0..1 floats and back: itself or one lower.
            tonetest::expectNear(tmtest::run(k, photo, w, h, p), photo, 1, k);
        }
    }
}

// The layer variant: opacity 0 % gives the source, 50 % the midpoint of the
// source and the full effect, and a blend mode applies to the effect.
TEST_F(ToneMappingPhotoTest, OpacityAndBlendModeMixWithTheSource)
{
    for (const std::string &k : tmtest::kernels()) {
        SCOPED_TRACE(k);
        Params p = tmtest::record(k, w, h, 0.02f, 0.9f, 0.4f);
        const std::vector<uint16_t> full = tmtest::run(k, photo, w, h, p);
        tonetest::setCombo(p, kTMRowCombo, 0.0f, 0.0f);
        tonetest::expectNear(tmtest::run(k, photo, w, h, p), photo, 1, "opacity 0");
        // The mix takes the effect before its clamp: compare where the full
        // effect was not clamped.
        tonetest::setCombo(p, kTMRowCombo, 0.0f, 50.0f);
        const std::vector<uint16_t> half = tmtest::run(k, photo, w, h, p);
        for (size_t i = 0; i < half.size(); ++i)
            if (full[i] > 0 && full[i] < 65535) {
                ASSERT_NEAR(half[i], (int(photo[i]) + int(full[i])) / 2, 2) << i;
            }
        // Darken (mode 2) never brightens the source.
        tonetest::setCombo(p, kTMRowCombo, 2.0f, 100.0f);
        const std::vector<uint16_t> dark = tmtest::run(k, photo, w, h, p);
        for (size_t i = 0; i < dark.size(); ++i)
            ASSERT_LE(dark[i], std::min(photo[i], full[i]) + 1) << i;
    }
}

TEST_F(ToneMappingPhotoTest, RadiusZeroTakesTheFullThreeByThreeBlock)
{
    for (const std::string &k : tmtest::kernels()) {
        SCOPED_TRACE(k);
        const Params p = tmtest::record(k, w, h, 0.0f, 0.6f, 0.3f);
        Params noFootprint = p;
        std::fill(std::begin(noFootprint.lx), std::end(noFootprint.lx), int16_t(0));
        const std::vector<uint16_t> a = tmtest::run(k, photo, w, h, p);
        // The 3x3 variant reads neither lx nor the step.
        EXPECT_EQ(tmtest::run(k, photo, w, h, noFootprint), a);
        // An area over the whole image selects the layer variant, which walks
        // the footprint of lx: without one it sees only the centre column.
        Params layer = noFootprint;
        tonetest::setArea(layer, kTMRowAreas, 1.0f, 4.0f, 4.0f, 0.5f, 0.5f);
        EXPECT_NE(tmtest::run(k, photo, w, h, layer), a);
    }
}

// The 3x3 pass repeats the edge rows and (panorama off) columns: the image
// with its first row and column doubled gives the same pixels, shifted by one.
TEST_F(ToneMappingTest, ThreeByThreeRepeatsTheEdges)
{
    const int w = 13, h = 9, aw = w + 1, ah = h + 1;
    const std::vector<uint16_t> img = optest::randomImage(w, h, 77u);
    std::vector<uint16_t> doubled(size_t(aw) * ah * 3);
    for (int y = 0; y < ah; ++y)
        for (int x = 0; x < aw; ++x)
            for (int c = 0; c < 3; ++c)
                doubled[(size_t(y) * aw + x) * 3 + c] = img[(size_t(std::max(y - 1, 0)) * w + std::max(x - 1, 0)) * 3 + c];
    for (const std::string &k : tmtest::kernels()) {
        SCOPED_TRACE(k);
        const std::vector<uint16_t> a = tmtest::run(k, img, w, h, tmtest::record(k, w, h, 0.0f, 0.7f, 0.4f));
        const std::vector<uint16_t> b = tmtest::run(k, doubled, aw, ah, tmtest::record(k, aw, ah, 0.0f, 0.7f, 0.4f));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(a[(size_t(y) * w + x) * 3 + c], b[(size_t(y + 1) * aw + x + 1) * 3 + c]) << x << "," << y;
    }
}

TEST_F(ToneMappingPhotoTest, EdgeProtectionActsFromAMultiplierOf0001)
{
    for (const std::string &k : tmtest::kernels()) {
        SCOPED_TRACE(k);
        const Params p = tmtest::record(k, w, h, 0.02f, 1.0f, 0.3f);
        MP_UI_SetTMEdgeProtect(0.0f);
        const std::vector<uint16_t> off = tmtest::run(k, photo, w, h, p);
        MP_UI_SetTMEdgeProtect(0.0009f);
        EXPECT_EQ(tmtest::run(k, photo, w, h, p), off);
        MP_UI_SetTMEdgeProtect(1.0f);
        EXPECT_NE(tmtest::run(k, photo, w, h, p), off);
    }
}

// Blend mode, opacity and areas: an area weight of 0 keeps the source, a
// pixel fully inside a hard area equals the run without areas.
TEST_F(ToneMappingPhotoTest, AreasConfineTheEffect)
{
    for (const std::string &k : tmtest::kernels()) {
        SCOPED_TRACE(k);
        Params p = tmtest::record(k, w, h, 0.02f, 0.8f, 0.3f);
        const std::vector<uint16_t> full = tmtest::run(k, photo, w, h, p);
        // Additive area over the left half only (hard edge).
        tonetest::setArea(p, kTMRowAreas, 1.0f, 0.2f, 2.0f, 0.2f, 0.5f);
        const std::vector<uint16_t> part = tmtest::run(k, photo, w, h, p);
        const int y = h / 2;
        for (int c = 0; c < 3; ++c) {
            const size_t right = (size_t(y) * w + (w - 2)) * 3 + c;
            const size_t left = (size_t(y) * w + w / 5) * 3 + c;
            EXPECT_EQ(part[right], MP_ToU16(MP_ToFloat(photo[right])));
            EXPECT_EQ(part[left], full[left]);
        }
    }
}

// A radius that is not a multiple of the step is trimmed down (step 3: 10
// becomes 9), so the rows visited are -9, -6, ..., 9: a bright row ten above
// the pixel is never seen, one nine above is.
TEST_F(ToneMappingTest, RadiusIsTrimmedToAMultipleOfTheStep)
{
    const int w = 21, h = 31, y0 = 20, x0 = 10;
    const std::string k = "MP_calcPixelTMmeanexp";
    const std::vector<uint16_t> flat(size_t(w) * h * 3, 20000);
    MP_UI_SetLoopstepMultiplier(0.33f);  // trunc(0.33 x 0.9 x 17.5) = 5: step = 1 + 10 / 5 = 3
    const Params p = tmtest::record(k, w, h, 0.02f, 1.0f, 0.0f);
    const size_t at = (size_t(y0) * w + x0) * 3;
    const uint16_t plain = tmtest::run(k, flat, w, h, p)[at];
    for (int above : {10, 9}) {
        std::vector<uint16_t> img = flat;
        std::fill_n(img.begin() + size_t(y0 - above) * w * 3, size_t(w) * 3, uint16_t(60000));
        const uint16_t got = tmtest::run(k, img, w, h, p)[at];
        if (above == 10) {
            EXPECT_EQ(got, plain);
        } else {
            EXPECT_NE(got, plain);
        }
    }
}

// ---- Panorama, in place, threads -------------------------------------------------------

// With panorama on the neighbourhood wraps around by a modulo: an image that
// repeats horizontally gives the narrow image's result repeated, even when the
// footprint is wider than the narrow image.
TEST_F(ToneMappingTest, PanoramaWrapsByModulo)
{
    MP_UI_SetPanoramaMode(1);
    const int nw = 3, h = 23, copies = 4, ww = nw * copies;
    const std::vector<uint16_t> narrow = optest::randomImage(nw, h, 99u);
    std::vector<uint16_t> wide(size_t(ww) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < ww; ++x)
            for (int c = 0; c < 3; ++c)
                wide[(size_t(y) * ww + x) * 3 + c] = narrow[(size_t(y) * nw + x % nw) * 3 + c];
    for (const std::string &k : tmtest::kernels()) {
        for (float radius : {0.0f, 0.02f, 0.04f}) {
            SCOPED_TRACE(k + " radius " + std::to_string(radius));
            const std::vector<uint16_t> a = tmtest::run(k, narrow, nw, h, tmtest::record(k, nw, h, radius, 0.6f, 0.4f));
            const std::vector<uint16_t> b = tmtest::run(k, wide, ww, h, tmtest::record(k, ww, h, radius, 0.6f, 0.4f));
            bool same = true;
            for (int y = 0; y < h && same; ++y)
                for (int x = 0; x < ww && same; ++x)
                    for (int c = 0; c < 3; ++c)
                        same = same && b[(size_t(y) * ww + x) * 3 + c] == a[(size_t(y) * nw + x % nw) * 3 + c];
            EXPECT_TRUE(same);
        }
    }
}

// Panorama off: a dark left half does not reach the first column of a bright
// right half; on, the first column sees the last ones.
TEST_F(ToneMappingTest, PanoramaDecidesWhatTheFirstColumnSees)
{
    const int w = 40, h = 9;
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[(size_t(y) * w + x) * 3 + c] = x < w / 2 ? 30000 : 3000;
    const std::string k = "MP_calcPixelTMmeanexp";
    const Params p = tmtest::record(k, w, h, 0.02f, 1.0f, 0.0f);
    const std::vector<uint16_t> off = tmtest::run(k, img, w, h, p);
    MP_UI_SetPanoramaMode(1);
    const std::vector<uint16_t> on = tmtest::run(k, img, w, h, p);
    EXPECT_NE(off[0], on[0]);
    // Away from both seams the two agree.
    const size_t mid = (size_t(4) * w + w / 4) * 3;
    EXPECT_EQ(off[mid], on[mid]);
}

TEST_F(ToneMappingPhotoTest, InPlaceEqualsSeparateBuffers)
{
    for (const std::string &k : tmtest::kernels()) {
        for (float radius : {0.0f, 0.03f}) {
            SCOPED_TRACE(k + " radius " + std::to_string(radius));
            Params p = tmtest::record(k, w, h, radius, 0.7f, 0.5f);
            tonetest::setCombo(p, kTMRowCombo, 3.0f, 80.0f);
            EXPECT_EQ(tmtest::runInPlace(k, photo, w, h, p), tmtest::run(k, photo, w, h, p));
            p = tmtest::record(k, w, h, radius, 0.7f, 0.5f);
            EXPECT_EQ(tmtest::runInPlace(k, photo, w, h, p), tmtest::run(k, photo, w, h, p));
        }
    }
}

// Every operator on a real photograph at 1 and 8 threads: the same bytes.
TEST_F(ToneMappingTest, OneAndEightThreadsGiveTheSameBytesOnAPhotograph)
{
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    if (!tmtest::loadPhoto("Flowers/Flowers2.jpg", photo, w, h, 540, 360))
        GTEST_SKIP() << "photograph not readable";
    for (const std::string &k : tmtest::kernels()) {
        for (float radius : {0.0f, 0.1f}) {
            SCOPED_TRACE(k + " radius " + std::to_string(radius));
            const Params p = tmtest::record(k, w, h, radius, 0.6f, 0.4f);
            MP_UI_SetTMEdgeProtect(0.5f);
            MP_SetThreadCountInternal(1);
            const std::vector<uint16_t> one = tmtest::run(k, photo, w, h, p);
            MP_SetThreadCountInternal(8);
            const std::vector<uint16_t> eight = tmtest::run(k, photo, w, h, p);
            EXPECT_TRUE(one == eight);
            EXPECT_NE(one, photo);
        }
    }
}

// ---- Abort, memory, progress -------------------------------------------------------------

// A driver that the abort flag cuts short never reports success (the entry
// itself returns at once when the flag is set before a run); the result
// arrangement (meandiff) leaves the target as it was; a later run rebuilds
// whatever the aborted one skipped.
TEST_F(ToneMappingTest, AbortedRunsReportAndLeaveNoStaleTables)
{
    const int w = 31, h = 17;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5u);
    for (const std::string &k : tmtest::kernels()) {
        SCOPED_TRACE(k);
        const Params p = tmtest::record(k, w, h, 0.02f, 0.5f, 0.85f);
        const Params other = tmtest::record(k, w, h, 0.02f, 0.2f, 0.15f);
        MP_UI_SetTMEdgeProtect(0.8f);
        tmtest::run(k, src, w, h, other);  // tables for other settings
        // The record as the entry completes it, for the driver run below.
        Params completed = p;
        std::vector<uint16_t> in = src;
        int status = -9;
        const std::vector<uint16_t> clean = tmtest::runInPlace(k, src, w, h, p, &status);
        ASSERT_EQ(optest::run(k.c_str(), w, h, in.data(), in.data(), &completed), 0);
        ASSERT_EQ(in, clean);
        in = src;
        tmtest::run(k, src, w, h, other);

        MP_UI_SetAbort(1);
        std::vector<uint16_t> aborted(src.size(), 0xABCD);
        EXPECT_EQ(MP_RunKernelDriver(k.c_str(), w, h, in.data(), aborted.data(), 6, 6, &completed), MP_ABORTED);
        if (k == "MP_calcPixelTMmeandiff") {
            EXPECT_EQ(aborted, std::vector<uint16_t>(src.size(), 0xABCD));
        }
        MP_UI_SetAbort(0);
        EXPECT_EQ(tmtest::run(k, src, w, h, p, &status), clean);
        EXPECT_EQ(status, 0);
    }
}

// A plane (or result image) that cannot be had: -1 and the target untouched.
TEST_F(ToneMappingTest, BuffersThatCannotBeHadLeaveTheTargetUntouched)
{
    // The sizes are never touched: every driver asks for its buffers
    // (terabytes here) before it reads or writes a pixel.
    const int w = 1 << 20, h = 1 << 20;
    for (const std::string &k : tmtest::kernels()) {
        Params p = tmtest::record(k, 4, 4, 0.0f, 0.5f, 0.5f);
        std::vector<uint16_t> src(12, 1000), dst(12, 0xABCD);
        EXPECT_EQ(optest::run(k.c_str(), w, h, src.data(), dst.data(), &p), MP_OUTOFMEMORY) << k;
        EXPECT_EQ(dst, std::vector<uint16_t>(12, 0xABCD)) << k;
    }
}

std::vector<std::pair<int, float>> g_reports;
void recordProgress(int stage, float value)
{
    g_reports.emplace_back(stage, value);
}

// Progress after every band: trunc(h / (64 T)) bands, the last reporting the
// end of the range; one report for a height below 64 T.
TEST_F(ToneMappingTest, ProgressAfterEveryBand)
{
    MP_SetCoreServices(MP_CoreServices{recordProgress});
    const int w = 5;
    for (int h : {64 * 4 * 3 + 7, 100}) {
        const std::vector<uint16_t> src = optest::randomImage(w, h, 8u);
        for (const std::string &k : tmtest::kernels()) {
            g_reports.clear();
            Params p = tmtest::record(k, w, h, 0.01f, 0.5f, 0.5f);
            std::vector<uint16_t> in = src, out(src.size());
            ASSERT_EQ(MP_UI_ExecuteKernelCPU(k.c_str(), w, h, in.data(), out.data(), 6, 6, &p, 7, 0.25f, 0.5f), 0);
            ASSERT_EQ(g_reports.size(), size_t(h >= 256 ? 3 : 1)) << k;
            EXPECT_EQ(g_reports.back().first, 7);
            EXPECT_FLOAT_EQ(g_reports.back().second, 0.75f);
        }
    }
}

} // namespace
