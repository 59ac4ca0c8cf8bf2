// The tone-mapping core pass on caller buffers: buffer contract, its gain
// table, in place, thread count, abort and the absence of progress.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/tone/tm_core.h"
#include "tests/operators/tone_mapping_checks.h"

namespace {

// The core routine has no kernel name; its rows are those of the frame.
const char *const kFrameKernel = "MP_calcPixelTMfattal";

// The engine's thread count, panorama mode, abort flag and service callbacks are set through
// global calls, so each test starts from four threads, no panorama and no abort, whatever ran
// before it.
class TMCoreTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { tonetest::ensureEngineTables(); }
    void SetUp() override
    {
        MP_SetThreadCountInternal(4);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetAbort(0);
    }
    // This also runs after a failed ASSERT or a skip, so a raised abort flag, eight threads or the
    // recording callback cannot leak into later tests. The progress range is not reset here; a
    // test that sets it has to undo it itself.
    void TearDown() override
    {
        MP_UI_SetAbort(0);
        MP_SetThreadCountInternal(4);
        MP_SetCoreServices(MP_CoreServices{});
    }

    // One pass from a copy of src into a target prefilled with 0xABCD.
    static std::vector<uint16_t> pass(const std::vector<uint16_t> &src, int w, int h, Params p, int *status = nullptr,
                                      bool inPlace = false)
    {
        // The pass works on a copy, so an in-place run cannot alter the caller's src. The plane
        // holds one value per pixel, the second buffer three.
        std::vector<uint16_t> in = src, out(src.size(), 0xABCD), plane(size_t(w) * h), second(src.size(), 0x1234);
        uint16_t *dst = inPlace ? in.data() : out.data();
        const int s = MP_calcPixelTMcore_WithBuffers(w, h, in.data(), dst, 6, 6, &p, plane.data(), second.data());
        if (status)
            *status = s;
        EXPECT_EQ(second, std::vector<uint16_t>(src.size(), 0x1234)) << "the second buffer is not touched";
        return inPlace ? in : out;
    }
};

TEST_F(TMCoreTest, MissingCallerBuffersReturnMinusOneAndLeaveTheTarget)
{
    // A missing buffer has to be noticed before anything is written: target and plane must both
    // keep their fill values after the two failed calls.
    const int w = 7, h = 5;
    Params p = tmtest::record(kFrameKernel, w, h, 0.0f, 0.5f, 0.5f);
    std::vector<uint16_t> src = optest::randomImage(w, h), dst(src.size(), 0xABCD), plane(size_t(w) * h, 7),
                          second(src.size());
    EXPECT_EQ(MP_calcPixelTMcore_WithBuffers(w, h, src.data(), dst.data(), 6, 6, &p, nullptr, second.data()), -1);
    EXPECT_EQ(MP_calcPixelTMcore_WithBuffers(w, h, src.data(), dst.data(), 6, 6, &p, plane.data(), nullptr), -1);
    EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 0xABCD));
    EXPECT_EQ(plane, std::vector<uint16_t>(size_t(w) * h, 7));
    // With both buffers the plane receives the luminance.
    EXPECT_EQ(MP_calcPixelTMcore_WithBuffers(w, h, src.data(), dst.data(), 6, 6, &p, plane.data(), second.data()), 0);
    // The weights become 14-bit fixed point, each truncated on its own, and the shift by 14
    // removes the scale again. A weight of 0.5 would be 8192. Entry 3 of the plane belongs to
    // samples 9 to 11 of the interleaved source.
    const int wr = int(p.lumr * 16384.0f), wg = int(p.lumg * 16384.0f), wb = int(p.lumb * 16384.0f);
    EXPECT_EQ(plane[3], (wr * src[9] + wg * src[10] + wb * src[11]) >> 14);
}

// A flat grey: the gain G[trunc(mean x 65535)] = (x/s)^(1/16) s²/x + 1 - s,
// G[0] = 1 - s, then damping; the same for the 3x3 and the wider pass.
TEST_F(TMCoreTest, FlatRegionsTakeTheTableGain)
{
    const int w = 8, h = 6;
    for (uint16_t level : {uint16_t(0), uint16_t(9000), uint16_t(40000)}) {
        for (float slider : {0.0f, 0.5f, 1.0f}) {
            for (float radius : {0.0f, 0.02f}) {
                SCOPED_TRACE(testing::Message() << level << " " << slider << " " << radius);
                Params p = tmtest::record(kFrameKernel, w, h, radius, slider, 0.0f);
                int status = -9;
                const std::vector<uint16_t> src(size_t(w) * h * 3, level);
                const std::vector<uint16_t> out = pass(src, w, h, p, &status);
                ASSERT_EQ(status, 0);
                // Slider 0 gives 0.001 and slider 1 gives 1, so s never reaches zero and x / s
                // stays defined.
                const float s = slider * 0.999f + 0.001f;
                // This repeats the integer luminance, since truncated weights can sum to less than
                // 16384: with a sum of 16383, level 9000 gives 8999.
                const int L = ((int(p.lumr * 16384.0f) + int(p.lumg * 16384.0f) + int(p.lumb * 16384.0f)) * level) >> 14;
                const float x = float(L) * MP_INV65535;
                // Black needs its own case because the formula divides by x.
                const float g = L == 0 ? 1.0f - s : std::pow(x / s, 0.0625f) * (s * s) / x + (1.0f - s);
                const float c = float(level) * MP_INV65535;
                const float lum0 = c * p.lumr + c * p.lumg + c * p.lumb;
                const float e = c * g;
                // Zero at mid grey and near 1 in size at black or white; the sixth power makes t
                // large only near those ends, where the original colour c is mostly kept.
                const float a = (0.5f - lum0) * 2.0f;
                const float t = a * a * a * a * a * a;
                const float q = std::min(1.0f, std::max(0.0f, e));
                // The share of the gained value e falls from 1 to 0.3 as e rises from 0 to 1. The
                // two weights in the next line add up to 1.
                const float v = 1.0f - 0.7f * q;
                const float o = c * (t + (1.0f - t) * (1.0f - v)) + e * ((1.0f - t) * v);
                const uint16_t want = uint16_t(int(double(std::min(1.0f, std::max(0.0f, o))) * 65535.0));
                tonetest::expectNear(out, std::vector<uint16_t>(out.size(), want), 3, "core");
            }
        }
    }
}

TEST_F(TMCoreTest, InPlaceThreadsAndEdgeProtectionThreshold)
{
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    if (!tmtest::loadPhoto("OldHouse/OldHouse1.jpg", photo, w, h, 300, 200))
        GTEST_SKIP() << "photograph not readable";
    for (float radius : {0.0f, 0.05f}) {
        SCOPED_TRACE(radius);
        Params p = tmtest::record(kFrameKernel, w, h, radius, 0.8f, 0.4f);
        const std::vector<uint16_t> a = pass(photo, w, h, p);
        EXPECT_NE(a, photo);
        // Equal results show that no pixel is computed from neighbours already overwritten in the
        // shared buffer.
        EXPECT_EQ(pass(photo, w, h, p, nullptr, true), a);
        MP_SetThreadCountInternal(1);
        EXPECT_EQ(pass(photo, w, h, p), a);
        // The count stays at 8 from here on, so the second radius takes its reference with eight
        // threads, not four.
        MP_SetThreadCountInternal(8);
        EXPECT_EQ(pass(photo, w, h, p), a);
        // With this exponent, a multiplier of 0.0009 must leave the result identical, while 0.9
        // must change it.
        p.tmedgeprotectexp = 0.5f;
        p.tmedgeprotectmul = 0.0009f;
        EXPECT_EQ(pass(photo, w, h, p), a);
        p.tmedgeprotectmul = 0.9f;
        EXPECT_NE(pass(photo, w, h, p), a);
    }
}

std::vector<float> g_values;
void recordProgress(int, float v)
{
    g_values.push_back(v);
}

TEST_F(TMCoreTest, ReportsNoProgressAndNeverSucceedsWhenAborted)
{
    MP_SetCoreServices(MP_CoreServices{recordProgress});
    MP_SetProgressRange(3, 0.0f, 1.0f);
    const int w = 9, h = 64 * 4 * 2 + 3;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 3u);
    // Drops whatever was recorded during setup, so the check covers the pass alone.
    g_values.clear();
    int status = -9;
    pass(src, w, h, tmtest::record(kFrameKernel, w, h, 0.01f, 0.5f, 0.5f), &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(g_values.empty());
    MP_UI_SetAbort(1);
    pass(src, w, h, tmtest::record(kFrameKernel, w, h, 0.01f, 0.5f, 0.5f), &status);
    EXPECT_EQ(status, MP_ABORTED);
    MP_SetProgressRange(-1, 0.0f, 0.0f);
}

} // namespace
