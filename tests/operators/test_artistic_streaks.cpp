// The gradient streak operators: flat pictures keep their colours, the
// smear at neutral cohesion keeps the picture, the console protocol of the
// Kirlian glow, and for all five: repeatable, the same bytes on 1 and 8
// threads, in place equal to a separate target, and the source untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/pixel_math.h"
#include "engine/run_kernel.h"
#include "operators/artistic/streak_operators.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kKirlian = "MP_calcPixelKirlian";
const char *const kFire = "MP_calcPixelFire";
const char *const kSmoke = "MP_calcPixelSmoke";
const char *const kSoft = "MP_calcPixelSoftKirlian";
const char *const kFluid = "MP_calcPixelFluidKirlian";
const char *const kAll[] = {kKirlian, kFire, kSmoke, kSoft, kFluid};

Params defaultsOf(const char *kernel, int w, int h)
{
    Params p = optest::makeRecord(w, h);
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    const catalogue::Entry *e = catalogue::find(entries, kernel);
    EXPECT_NE(e, nullptr) << kernel;
    if (e)
        catalogue::fillDefaults(*e, &p);
    return p;
}

// A picture with edges: a bright disc and a bright bar on a dark, slightly
// graded ground, with a little texture.
std::vector<uint16_t> edgePicture(int w, int h)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = x - 0.4f * w, dy = y - 0.55f * h;
            const bool disc = dx * dx + dy * dy < 0.04f * w * h;
            const bool bar = x > 0.7f * w && x < 0.8f * w && y > 0.2f * h;
            const int base = 6000 + 40 * y + ((x * 7 + y * 13) % 11) * 300;
            for (int k = 0; k < 3; ++k)
                img[(size_t(y) * w + x) * 3 + k] =
                    uint16_t(disc ? 50000 - 5000 * k : (bar ? 30000 + 9000 * k : base + 800 * k));
        }
    return img;
}

std::vector<uint16_t> run(const char *kernel, const std::vector<uint16_t> &src, int w, int h, Params p,
                          int *status = nullptr)
{
    std::vector<uint16_t> in = src, out(src.size(), 0x1234);
    const int s = optest::run(kernel, w, h, in.data(), out.data(), &p);
    if (status)
        *status = s;
    else
        EXPECT_EQ(0, s) << kernel;
    EXPECT_EQ(in, src) << kernel << ": the source changed";
    return out;
}

int maxDiff(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    int m = 0;
    for (size_t i = 0; i < a.size(); ++i)
        m = std::max(m, std::abs(int(a[i]) - int(b[i])));
    return m;
}

// The engine's shared tables as the program has them after its start
// (MP_UI_Init), whatever ran before in the same process.
class StreakOperators : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{4};
    void SetUp() override { tonetest::ensureEngineTables(); }
    void TearDown() override { MP_SetThreadCountInternal(4); }
};

// The flattening of a flat picture: every window's mean is the pixel's own
// luminance L (14-bit weights), so each channel is scaled by L / (L + 65.536).
std::vector<uint16_t> flattenedFlat(const std::vector<uint16_t> &flat, const Params &p)
{
    const int64_t L = (MP_Weight14(p.lumr) * flat[0] + MP_Weight14(p.lumg) * flat[1] +
                       MP_Weight14(p.lumb) * flat[2]) >> 14;
    const float ratio = float(L) / (float(L) + 65.536f);
    std::vector<uint16_t> out(flat.size());
    for (size_t i = 0; i < flat.size(); ++i)
        out[i] = uint16_t(float(flat[i]) * ratio);
    return out;
}

// A flat picture has no contrast, so no seed: Kirlian gives min(1, o x the
// flattened picture) (o = 1 by default), fire and smoke their base, the
// smear its own colour.
TEST_F(StreakOperators, FlatPicturesKeepTheirColour)
{
    const int w = 40, h = 30;
    const std::vector<uint16_t> flat = optest::imageOf({{30000, 20000, 10000}}, w, h);
    for (const char *kernel : kAll) {
        SCOPED_TRACE(kernel);
        const Params p = defaultsOf(kernel, w, h);
        const std::vector<uint16_t> expected = kernel == kKirlian ? flattenedFlat(flat, p) : flat;
        EXPECT_LE(maxDiff(run(kernel, flat, w, h, p), expected), 2);
    }
}

// "Kohäsion" at 50 % leaves only the fixed-point drift of 2 units a step: the
// path stays in its pixel and the smear returns the picture.
TEST_F(StreakOperators, SoftKirlianAtNeutralCohesionKeepsThePicture)
{
    const int w = 64, h = 48;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 3);
    Params p = defaultsOf(kSoft, w, h);
    p.p[kFlowRowCohesion][0] = 0.5f;
    EXPECT_LE(maxDiff(run(kSoft, src, w, h, p), src), 1);
    p.p[kFlowRowCohesion][0] = 0.0f;
    EXPECT_GT(maxDiff(run(kSoft, edgePicture(w, h), w, h, p), edgePicture(w, h)), 1000);
}

// Edges seed streaks: every light member changes a picture with edges, and
// the glow only adds light where "Original" keeps the picture.
TEST_F(StreakOperators, EdgesGrowStreaks)
{
    const int w = 96, h = 64;
    const std::vector<uint16_t> src = edgePicture(w, h);
    for (const char *kernel : kAll) {
        SCOPED_TRACE(kernel);
        EXPECT_GT(maxDiff(run(kernel, src, w, h, defaultsOf(kernel, w, h)), src), 500);
    }
    Params p = defaultsOf(kKirlian, w, h);
    p.p[kKirlianRowOriginal][0] = 0.0f;
    const std::vector<uint16_t> glowOnly = run(kKirlian, src, w, h, p);
    EXPECT_GT(*std::max_element(glowOnly.begin(), glowOnly.end()), 20000);
}

TEST_F(StreakOperators, KirlianPrintsItsEightSteps)
{
    const int w = 48, h = 32;
    const std::vector<uint16_t> src = edgePicture(w, h);
    testing::internal::CaptureStdout();
    run(kKirlian, src, w, h, defaultsOf(kKirlian, w, h));
    const std::string out = testing::internal::GetCapturedStdout();
    const char *steps[] = {"ms reduce LocalContrast\r\n", "ms create tables\r\n",
                           "ms create gradient data\r\n", "ms smooth gradient data\r\n",
                           "ms create random vector field\r\n", "ms calc streaks\r\n",
                           "ms normalize glow - ", "ms merge\r\n"};
    size_t at = 0;
    for (const char *step : steps) {
        const size_t found = out.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " in\n" << out;
        at = found + 1;
    }
}

// Deposits are summed order-free and the smear is per pixel: 1 and 8 threads
// give the same bytes, twice in a row, and in place equals a separate target.
// The masked path (blend, opacity and an area) is included.
TEST_F(StreakOperators, RepeatableOnAnyThreadCountAndInPlace)
{
    const int w = 83, h = 57;
    const std::vector<uint16_t> src = edgePicture(w, h);
    for (const char *kernel : kAll) {
        for (const bool masked : {false, true}) {
            SCOPED_TRACE(testing::Message() << kernel << (masked ? " masked" : " plain"));
            Params p = defaultsOf(kernel, w, h);
            if (masked) {
                const int combo = (kernel == kSoft || kernel == kFluid) ? int(kFlowRowCombo) : int(kKirlianRowCombo);
                p.p[combo][0] = 3.0f;
                p.p[combo][1] = 70.0f;
                const float area[8] = {1.0f, 0.3f, 0.3f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
                std::copy(area, area + 8, p.p[combo + 1]);
            }
            MP_SetThreadCountInternal(1);
            const std::vector<uint16_t> one = run(kernel, src, w, h, p);
            MP_SetThreadCountInternal(8);
            EXPECT_EQ(run(kernel, src, w, h, p), one);
            EXPECT_EQ(run(kernel, src, w, h, p), one);
            std::vector<uint16_t> inPlace = src;
            Params q = p;
            ASSERT_EQ(0, optest::run(kernel, w, h, inPlace.data(), inPlace.data(), &q));
            EXPECT_EQ(inPlace, one);
        }
    }
}

// Fire at full "Aura" on a picture too small for the soft layer still
// merges once; tiny and degenerate sizes run clean.
TEST_F(StreakOperators, TinyPicturesRun)
{
    const struct { int w, h; } sizes[] = {{1, 1}, {2, 3}, {1, 40}, {40, 1}};
    for (const char *kernel : kAll)
        for (const auto &sz : sizes) {
            SCOPED_TRACE(testing::Message() << kernel << " " << sz.w << "x" << sz.h);
            const std::vector<uint16_t> src = optest::randomImage(sz.w, sz.h, 11);
            run(kernel, src, sz.w, sz.h, defaultsOf(kernel, sz.w, sz.h));
        }
}

// The gradient worker reads lx only up to r + 1 and the tables only up to
// 500: a record asking for a larger radius is held at 499.
TEST_F(StreakOperators, HugeUnitMultiplierKeepsTheRadiusInTheTables)
{
    const int w = 20, h = 12;
    const std::vector<uint16_t> src = edgePicture(w, h);
    const struct { const char *name; MP_KernelDriver driver; } drivers[] = {
        {kKirlian, MP_calcPixelKirlian}, {kFire, MP_calcPixelFire}, {kSmoke, MP_calcPixelSmoke},
        {kSoft, MP_calcPixelSoftKirlian}, {kFluid, MP_calcPixelFluidKirlian}};
    for (const auto &d : drivers) {
        SCOPED_TRACE(d.name);
        Params p = defaultsOf(d.name, w, h);
        p.unit_kernel_multiplier = 80.0f;
        std::fill(p.lx, p.lx + 2 * MP_MAX_KERNEL_HEIGHT + 1, int16_t(600));
        std::vector<uint16_t> in = src, out(src.size());
        EXPECT_EQ(0, d.driver(w, h, in.data(), out.data(), 6, 6, &p));
    }
}

} // namespace
