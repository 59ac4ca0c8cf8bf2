// Selective painting: the effect channels, the region of a dab, the composite
// and texture overlays, and the call's failure rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <fstream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QTemporaryDir>

#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/painting/selective_brush.h"
#include "operators/painting/selective_paint.h"
#include "tests/operators/photo_checks.h"
#include "tests/operators/operator_test_support.h"

namespace {

// Fixture that starts the engine once and undoes global state after each test. The abort flag must
// be cleared, because a flag left set by the abort test would end the calls of later tests; the
// thread count goes back to 8 for the same reason.
class SelectivePaintTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
    }
    void TearDown() override
    {
        MP_UI_SetAbort(0);
        MP_SetThreadCountInternal(8);
    }
};

// An image, its unprocessed twin, a separate target and masks of one size.
struct Scene
{
    // Size of the image and of the masks. They may differ, and the area of a dab is given in mask
    // pixels.
    int w, h, mw, mh;
    // base is the picture the channels start from, and the target equals it where nothing is
    // applied. source is the unprocessed picture, which the original blend brings back.
    std::vector<uint16_t> source, base, target;
    // p holds raw pointers into these vectors. Adding a mask may move the outer vector's elements,
    // but a moved vector keeps its heap block, so pointers handed out earlier stay valid. Copying
    // a Scene would leave the copy's p pointing into the first one.
    std::vector<std::vector<uint16_t>> masks;
    SPEffectsParams p;

    Scene(int width, int height, int maskWidth = -1, int maskHeight = -1)
        : w(width), h(height), mw(maskWidth < 0 ? width : maskWidth), mh(maskHeight < 0 ? height : maskHeight)
    {
        source.assign(size_t(w) * h * 3, 0);
        base.assign(size_t(w) * h * 3, 0);
        target.assign(size_t(w) * h * 3, 0);
        // Reset() leaves the reserved words alone, so the record is cleared first to give them a
        // known value.
        std::memset(static_cast<void *>(&p), 0, sizeof(p));
        p.Reset();
        p.iWidth = w;
        p.iHeight = h;
        p.iMaskWidth = mw;
        p.iMaskHeight = mh;
        // run() sets these three again, but tests that copy p before any run rely on them being
        // valid from here on.
        p.pSource = source.data();
        p.pBase = base.data();
        p.pTarget = target.data();
    }
    // The returned pointer belongs to the scene and lives as long as it does. Tests may paint into
    // it before or after storing it in p.
    uint16_t *newMask(uint16_t value)
    {
        masks.emplace_back(size_t(mw) * mh, value);
        return masks.back().data();
    }
    // Switches one effect on with a constant mask of its own. Tests that need a painted mask fill
    // in these three fields themselves.
    void channel(int c, uint16_t maskValue, float strength)
    {
        p.pMask[c] = newMask(maskValue);
        p.bActive[c] = 1;
        p.fStrength[c] = strength;
    }
    void fillBase(uint16_t r, uint16_t g, uint16_t b)
    {
        for (size_t i = 0; i < base.size(); i += 3) {
            base[i] = r;
            base[i + 1] = g;
            base[i + 2] = b;
        }
    }
    const uint16_t *out(int x, int y) const { return target.data() + (size_t(y) * w + x) * 3; }
    // Runs on the scene's own buffers (tests replace the vectors freely).
    int run()
    {
        // Assigning a new image to source or base can replace its heap block and leave the old
        // pointer dangling. It also means that pointers a test puts into p are overwritten here,
        // so null or in-place buffers need a direct call to MP_UI_CalcSPEffects.
        p.pSource = source.data();
        p.pBase = base.data();
        p.pTarget = target.data();
        return MP_UI_CalcSPEffects(&p);
    }
};

struct ChannelCase
{
    const char *name;
    int channel;
    uint16_t mask;
    float strength;
    uint16_t in[3];
    // Fills all three channels of the unprocessed picture, while in is the pixel of the base.
    uint16_t unprocessed;
    int expect[3];  // -1: unchanged
    int tolerance;
};

// A full mask at strength 1 weighs 16383 of 16384, so a trace of the old value stays. The original
// blend gives (60000 * 16383 + 10000) >> 14 = 59996, and red eyes takes red from 50000 to 10002
// with the other channels at 10000. Strengths above 1 act as 1, and a NaN strength changes
// nothing.
TEST_F(SelectivePaintTest, ChannelsGiveTheirKnownValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ChannelCase cases[] = {
        {"contrast neg black", kSPContrastNeg, 65535, 1.0f, {0, 0, 0}, 0, {32765, 32765, 32765}, 0},
        {"contrast neg white", kSPContrastNeg, 65535, 1.0f, {65535, 65535, 65535}, 0, {32769, 32769, 32769}, 0},
        {"contrast", kSPContrast, 65535, 1.0f, {40000, 40000, 40000}, 0, {47232, 47232, 47232}, 0},
        {"contrast strength 3 is 1", kSPContrast, 65535, 3.0f, {40000, 40000, 40000}, 0, {47232, 47232, 47232}, 0},
        {"contrast NaN strength", kSPContrast, 65535, nan, {40000, 40000, 40000}, 0, {-1, -1, -1}, 0},
        {"colour intensity", kSPColorIntensity, 65535, 1.0f, {40000, 20000, 10000}, 0, {65535, 13334, 0}, 0},
        {"colour intensity half", kSPColorIntensity, 32768, 0.5f, {40000, 20000, 10000}, 0, {48332, 18332, 3332}, 0},
        {"colour intensity grey", kSPColorIntensity, 65535, 1.0f, {30000, 30000, 30000}, 0, {-1, -1, -1}, 0},
        {"expose", kSPExpose, 65535, 1.0f, {40000, 40000, 40000}, 0, {9059, 9059, 9059}, 1},
        {"expose neg", kSPExposeNeg, 65535, 1.0f, {0, 0, 0}, 0, {11630, 11630, 11630}, 1},
        {"red eyes", kSPRedeyes, 65535, 1.0f, {50000, 10000, 10000}, 0, {10002, -1, -1}, 0},
        {"red eyes keeps a grey pixel", kSPRedeyes, 65535, 1.0f, {20000, 20000, 20000}, 0, {-1, -1, -1}, 0},
        {"original blend", kSPOriginalBlend, 65535, 1.0f, {10000, 10000, 10000}, 60000, {59996, 59996, 59996}, 0},
        {"original blend weak", kSPOriginalBlend, 65535, 0.0001f, {10000, 10000, 10000}, 60000, {-1, -1, -1}, 0},
        {"blur of a flat image", kSPBlur, 65535, 1.0f, {40000, 40000, 40000}, 0, {40000, 40000, 40000}, 0},
        {"sharpen flat", kSPSharpen, 65535, 1.0f, {40000, 20000, 10000}, 0, {-1, -1, -1}, 0},
        {"contrast mask 0", kSPContrast, 0, 1.0f, {40000, 40000, 40000}, 0, {-1, -1, -1}, 0},
    };
    for (const ChannelCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The picture is uniform, so the channels that read neighbours must give the same value in
        // the middle and at the borders.
        Scene s(6, 5);
        s.fillBase(c.in[0], c.in[1], c.in[2]);
        std::fill(s.source.begin(), s.source.end(), c.unprocessed);
        s.channel(c.channel, c.mask, c.strength);
        ASSERT_EQ(s.run(), MP_SUCCESS);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                for (int k = 0; k < 3; ++k) {
                    // For unchanged channels the input is the expected value.
                    const int want = c.expect[k] < 0 ? c.in[k] : c.expect[k];
                    ASSERT_NEAR(int(s.out(x, y)[k]), want, c.tolerance) << x << "," << y << " channel " << k;
                }
    }
}

TEST_F(SelectivePaintTest, InactiveChannelsAndThoseWithoutStrengthDoNotRun)
{
    // The flag has to be exactly 1: a value of 2 leaves the channel off just as 0 does.
    for (int active : {0, 2}) {
        Scene s(4, 4);
        s.fillBase(40000, 40000, 40000);
        s.channel(kSPContrast, 65535, 1.0f);
        s.p.bActive[kSPContrast] = active;
        ASSERT_EQ(s.run(), MP_SUCCESS);
        EXPECT_EQ(s.target, s.base);
    }
}

// A black pixel among bright neighbours has luminance 0: it stays black
// instead of dividing 0 by 0.
TEST_F(SelectivePaintTest, SharpenOfABlackPixelWritesZero)
{
    Scene s(3, 3);
    s.fillBase(60000, 60000, 60000);
    // Index 4 is the centre of the 3 x 3 picture. Its channels add up to 2, so their integer mean
    // is 0 although two of them are not. That lets the checks below tell a written 0 from an
    // untouched pixel.
    s.base[4 * 3] = 1;
    s.base[4 * 3 + 1] = 1;
    s.base[4 * 3 + 2] = 0;
    s.channel(kSPSharpen, 65535, 1.0f);
    ASSERT_EQ(s.run(), MP_SUCCESS);
    EXPECT_EQ(s.out(1, 1)[0], 0);
    EXPECT_EQ(s.out(1, 1)[1], 0);
    EXPECT_EQ(s.out(1, 1)[2], 0);
}

// The columns and rows written into a separate target.
struct Box
{
    // Starts out empty: the first written pixel replaces all four limits, and x1 still at -1 means
    // that there was none.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

Box writtenBox(const Scene &s, uint16_t sentinel)
{
    Box b;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (s.out(x, y)[0] != sentinel) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

TEST_F(SelectivePaintTest, RegionAroundTheDabIsTheOnlyPartWritten)
{
    struct Case
    {
        int mw, mh, cx, cy;
        float scale;
        int x0, x1, y0, y1;  // inclusive; x1 < x0 means nothing written
    } cases[] = {
        {1000, 800, 300, 200, 0.1f, 249, 350, 149, 250},
        {500, 400, 150, 100, 0.1f, 198, 401, 98, 301},
        {1000, 800, 300, 200, 0.0f, 0, -1, 0, -1},
        {1000, 800, 2000, 200, 0.1f, 0, -1, 0, -1},
        {1000, 800, -1, 200, 0.1f, 0, 999, 0, 799},
        {1000, 800, 300, -1, 0.1f, 0, 999, 0, 799},
        {1000, 800, 300, 200, std::numeric_limits<float>::infinity(), 0, 999, 0, 799},
        {1000, 800, 300, 200, 1.0e30f, 0, 999, 0, 799},
        {1000, 800, 3, 790, 0.1f, 0, 53, 739, 799},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mw << "x" << c.mh << " centre " << c.cx << "," << c.cy);
        Scene s(1000, 800, c.mw, c.mh);
        // The base is black, which the channel turns into 32765, so a written pixel cannot be
        // mistaken for the sentinel 1234.
        std::fill(s.target.begin(), s.target.end(), uint16_t(1234));
        s.channel(kSPContrastNeg, 65535, 1.0f);
        s.p.iAreaX = c.cx;
        s.p.iAreaY = c.cy;
        s.p.fAreaSizeRel = c.scale;
        ASSERT_EQ(s.run(), MP_SUCCESS);
        const Box b = writtenBox(s, 1234);
        // The marker rows have no limits to compare; it is enough that no pixel was written.
        if (c.x1 < c.x0) {
            EXPECT_EQ(b.x1, -1);
            continue;
        }
        EXPECT_EQ(b.x0, c.x0);
        EXPECT_EQ(b.x1, c.x1);
        EXPECT_EQ(b.y0, c.y0);
        EXPECT_EQ(b.y1, c.y1);
    }
}

TEST_F(SelectivePaintTest, BadRecordsAreRefusedWithNothingWritten)
{
    {
        Scene s(8, 8);
        s.channel(kSPContrastNeg, 65535, 1.0f);
        EXPECT_EQ(MP_UI_CalcSPEffects(nullptr), MP_ZEROPOINTER);
        // Copies of the record are passed directly, because run() would put the valid pointers
        // back.
        SPEffectsParams a = s.p, b = s.p, c = s.p;
        a.pSource = nullptr;
        b.pBase = nullptr;
        c.pTarget = nullptr;
        for (const SPEffectsParams *q : {&a, &b, &c})
            EXPECT_EQ(MP_UI_CalcSPEffects(q), MP_ZEROPOINTER);
    }
    struct Case
    {
        int w, h, mw, mh;
    } cases[] = {{0, 8, 8, 8}, {8, -3, 8, 8}, {8, 8, 0, 8}, {8, 8, 8, 0}};
    // The buffers are really 8 x 8 and only the sizes in the record are wrong, one per case. The
    // channel is switched on so that a call that went ahead would show in the target.
    for (const Case &c : cases) {
        Scene s(8, 8);
        std::fill(s.target.begin(), s.target.end(), uint16_t(77));
        s.channel(kSPContrastNeg, 65535, 1.0f);
        s.p.iWidth = c.w;
        s.p.iHeight = c.h;
        s.p.iMaskWidth = c.mw;
        s.p.iMaskHeight = c.mh;
        EXPECT_EQ(s.run(), MP_NORESOLUTION);
        EXPECT_TRUE(std::all_of(s.target.begin(), s.target.end(), [](uint16_t v) { return v == 77; }));
    }
    // Without any mask the mask size is not needed: the source is copied.
    Scene s(8, 8);
    s.fillBase(500, 600, 700);
    s.p.iMaskWidth = 0;
    EXPECT_EQ(s.run(), MP_SUCCESS);
    // The copied values are those of base; the scene's source vector is all zero here.
    EXPECT_EQ(s.target, s.base);
}

TEST_F(SelectivePaintTest, AbortIsReported)
{
    Scene s(64, 64);
    s.channel(kSPContrastNeg, 65535, 1.0f);
    // The flag is raised before the call starts and stays up afterwards; TearDown lowers it.
    MP_UI_SetAbort(1);
    EXPECT_EQ(s.run(), MP_ABORTED);
}

TEST_F(SelectivePaintTest, InPlaceEqualsSeparateBuffers)
{
    Scene s(61, 47);
    s.base = optest::randomImage(61, 47, 7);
    s.source = optest::randomImage(61, 47, 8);
    // Blur and sharpen read neighbouring pixels, so with one buffer for input and output they
    // would pick up finished pixels unless the input is kept apart.
    for (int c : {kSPOriginalBlend, kSPBlur, kSPSharpen, kSPDetails, kSPColorShift, kSPBeauty})
        s.channel(c, 40000, 0.7f);
    ASSERT_EQ(s.run(), MP_SUCCESS);
    std::vector<uint16_t> inPlace = s.base;
    // The copied record still points to the masks and the source owned by s, so both calls differ
    // in their base and target alone.
    SPEffectsParams p = s.p;
    p.pBase = inPlace.data();
    p.pTarget = inPlace.data();
    ASSERT_EQ(MP_UI_CalcSPEffects(&p), MP_SUCCESS);
    EXPECT_EQ(inPlace, s.target);
}

// Every channel with a buffer of its own, whole and around a dab, with 1 and
// 8 threads and after other calls: the same bytes.
TEST_F(SelectivePaintTest, ResultsDoNotDependOnThreadsOrEarlierCalls)
{
    auto render = [](int threads, bool region, bool noiseBefore) {
        MP_SetThreadCountInternal(threads);
        // The earlier call runs other channels over a whole picture with full masks, so anything
        // it leaves behind in the engine would differ from what this scene needs.
        if (noiseBefore) {
            Scene other(300, 200);
            other.base = optest::randomImage(300, 200, 99);
            other.channel(kSPSharpen, 65535, 1.0f);
            other.channel(kSPBlur, 65535, 1.0f);
            EXPECT_EQ(other.run(), MP_SUCCESS);
        }
        Scene s(300, 200, 150, 100);
        s.base = optest::randomImage(300, 200, 3);
        s.source = optest::randomImage(300, 200, 4);
        for (int c : {kSPDetails, kSPDetailsNeg, kSPBeauty, kSPSharpen, kSPBlur})
            s.channel(c, 50000, 0.8f);
        if (region) {
            // The centre is in mask pixels, here 150 x 100. A reach of 10 gives image columns 260
            // to 299 and rows 0 to 25, so the area is cut by the right and the top edge.
            s.p.iAreaX = 140;
            s.p.iAreaY = 3;
            s.p.fAreaSizeRel = 0.02f;
        }
        EXPECT_EQ(s.run(), MP_SUCCESS);
        return s.target;
    };
    for (bool region : {false, true}) {
        // The reference comes from one thread with no noise call before it, once for the whole
        // picture and once for the dab.
        const std::vector<uint16_t> ref = render(1, region, false);
        EXPECT_EQ(render(8, region, false), ref);
        EXPECT_EQ(render(3, region, true), ref);
    }
}

TEST_F(SelectivePaintTest, NeutralCompositeMapsOneToOne)
{
    Scene s(37, 29);
    s.fillBase(1000, 2000, 3000);
    const std::vector<uint16_t> image = optest::randomImage(37, 29, 11);
    s.p.pCompositeMask[0] = s.newMask(65535);
    // The record carries no size for the composite image, so it is made the same size as the
    // scene. It has to stay alive until the run is over.
    s.p.pCompositeImage[0] = image.data();
    s.p.bCompositeActive[0] = 1;
    s.p.fCompositeStrength[0] = 1.0f;
    s.p.fZoom[0] = 1.0f;
    s.p.fLuminance[0] = 1.0f;
    s.p.fAspect[0] = 1.0f;
    ASSERT_EQ(s.run(), MP_SUCCESS);
    for (size_t i = 0; i < image.size(); ++i)
        ASSERT_EQ(int(s.target[i]), (int(image[i]) * 16383) >> 14) << i;
}

TEST_F(SelectivePaintTest, CompositeShiftedHalfOutLeavesThatHalf)
{
    Scene s(40, 20);
    s.fillBase(1000, 2000, 3000);
    const std::vector<uint16_t> image(size_t(40) * 20 * 3, 50000);
    s.p.pCompositeMask[1] = s.newMask(65535);
    s.p.pCompositeImage[1] = image.data();
    s.p.bCompositeActive[1] = 1;
    s.p.fCompositeStrength[1] = 1.0f;
    s.p.fZoom[1] = 0.0f;  // limited to 0.5
    s.p.fLuminance[1] = 1.0f;
    s.p.fAspect[1] = 1.0f;
    s.p.fScrollH[1] = 1.0f;
    // Replaces the 0 set above, so the first run works at zoom 1 and the zero zoom is left to the
    // second run.
    s.p.fZoom[1] = 1.0f;
    ASSERT_EQ(s.run(), MP_SUCCESS);
    // A horizontal scroll of 1 moves the image by half the width: column 5 keeps the base, and
    // column 35 shows the image at 50000 * 16383 >> 14 = 49996.
    EXPECT_EQ(s.out(5, 10)[0], 1000);
    EXPECT_EQ(s.out(35, 10)[0], (50000 * 16383) >> 14);
    s.p.fZoom[1] = 0.0f;  // limited, no division by zero
    EXPECT_EQ(s.run(), MP_SUCCESS);
}

// A texture of 3 bytes per texel put into a slot of the texture table.
void putTexture(int slot, int tw, int th, const std::vector<uint8_t> &texels)
{
    MP_UI_FreeTexture(slot);
    // The block comes from malloc and is not freed here after being handed over; the tests release
    // the slot through MP_UI_FreeTexture.
    void *block = std::malloc(texels.size());
    std::memcpy(block, texels.data(), texels.size());
    MP_UI_SetTexture(slot, tw, th, block, 3);
}

TEST_F(SelectivePaintTest, ReliefWindowGrowsFromWidth500)
{
    // A vertical step from grey 0 to 255 at column c: four columns before it
    // only the 9 x 9 window reaches the step.
    for (int tw : {499, 500}) {
        const int th = 20, c = 200;
        std::vector<uint8_t> tex(size_t(tw) * th * 3, 0);
        for (int y = 0; y < th; ++y)
            for (int x = c; x < tw; ++x)
                std::fill_n(tex.begin() + (size_t(y) * tw + x) * 3, 3, uint8_t(255));
        putTexture(800, tw, th, tex);
        const uint8_t *map = MP_CalcSPUVMap(800);
        ASSERT_NE(map, nullptr);
        // Four columns before the step, a window of 9 x 9 reaches it with its last column alone,
        // while a narrower window sees nothing but black.
        const uint8_t *t = map + (size_t(5) * tw + (c - 4)) * 3;
        // 128 stands for no slope. Nine rows of difference 255 make 2295, and shifted by 5 that
        // adds 71, so the wider texture gives 199.
        EXPECT_EQ(t[0], tw < 500 ? 128 : 128 + ((255 * 9) >> 5)) << tw;
        EXPECT_EQ(t[1], 0);
        // The texture does not change from row to row, so this component stays at the neutral 128.
        EXPECT_EQ(t[2], 128);
        // Right beside the step the slope is cut off at 255 for both widths.
        EXPECT_EQ(map[(size_t(5) * tw + (c - 1)) * 3], 255);
    }
    MP_UI_FreeTexture(800);
}

TEST_F(SelectivePaintTest, TextureWithoutLightingBlendsItsColour)
{
    const int w = 40, h = 30;
    // The texture has one colour throughout, so the expected value does not depend on which texel
    // the scale and position pick.
    std::vector<uint8_t> tex(size_t(16) * 16 * 3);
    for (size_t i = 0; i < tex.size(); i += 3) {
        tex[i] = 200;
        tex[i + 1] = 100;
        tex[i + 2] = 50;
    }
    putTexture(801, 16, 16, tex);
    Scene s(w, h);
    s.fillBase(30000, 30000, 30000);
    s.p.pTextureMask[2] = s.newMask(65535);
    s.p.bTextureActive[2] = 1;
    s.p.fTextureStrength[2] = 1.0f;
    s.p.iTextureIdx[2] = 801;
    s.p.fScale[2] = 2.0f;
    s.p.fSpecularity[2] = 1.0f;
    s.p.fImageStructure[2] = 0.0f;
    s.p.fTextureLuminance[2] = 1.0f;
    s.p.fGammaR[2] = s.p.fGammaG[2] = s.p.fGammaB[2] = 0.5f;
    s.p.fColorSource[2] = 1.0f;
    ASSERT_EQ(s.run(), MP_SUCCESS);
    // shade = a = 1: each channel is k times the texture's value.
    const float lb = float(((30000 * 3) * 5461) >> 14);
    // With the base at 30000, lb is 29998 and k comes to about 0.81. The red texel 200 stands for
    // 200 * 256 = 51200, so red ends near 41449.
    const float k = (lb / 65535.0f * 1.5f + 1.0f / 2048.0f + 30000.0f / 65535.0f) * 0.70710677f;
    const int texel[3] = {200, 100, 50};
    for (int c = 0; c < 3; ++c) {
        const float t = float(int(float(texel[c] * 256) / 65535.0f * 65535.0f)) / 65535.0f;
        EXPECT_NEAR(int(s.out(20, 15)[c]), int(std::min(1.0f, k * t) * 65535.0f), 2) << c;
    }
    // Six bytes per texel: the slot counts as empty.
    MP_UI_FreeTexture(801);
    MP_UI_AllocTexture(801, 16, 16, 6, 0);
    // Clearing the target first proves that the run wrote the base into it and that no earlier
    // result is being compared.
    std::fill(s.target.begin(), s.target.end(), 0);
    ASSERT_EQ(s.run(), MP_SUCCESS);
    EXPECT_EQ(s.target, s.base);
    EXPECT_EQ(MP_CalcSPUVMap(801), nullptr);
    MP_UI_FreeTexture(801);
}

TEST_F(SelectivePaintTest, TexturesAtTheirExtremesStayInside)
{
    const int tw = 37, th = 23;
    std::vector<uint8_t> tex(size_t(tw) * th * 3);
    uint32_t r = 5;
    for (uint8_t &v : tex) {
        r = r * 1664525u + 1013904223u;
        v = uint8_t(r >> 24);
    }
    putTexture(802, tw, th, tex);
    // 7 lies well beyond the other two distortions, and the vertical one has the opposite sign, so
    // texture lookups are pushed past opposite sides of the 37 x 23 texels.
    for (float distort : {-1.0f, 1.0f, 7.0f}) {
        Scene s(90, 70);
        s.base = optest::randomImage(90, 70, 21);
        for (int slot : {0, 15}) {
            s.p.pTextureMask[slot] = s.newMask(65535);
            s.p.bTextureActive[slot] = 1;
            s.p.fTextureStrength[slot] = 1.0f;
            s.p.iTextureIdx[slot] = 802;
            s.p.fScale[slot] = 10.0f;
            s.p.fSpecularity[slot] = 256.0f;
            s.p.fImageStructure[slot] = 2.0f;
            s.p.fDistortH[slot] = distort;
            s.p.fDistortV[slot] = -distort;
            s.p.fTextureLuminance[slot] = 2.0f;
        }
        s.channel(kSPBeauty, 65535, 1.0f);
        // With a reach of 15 the dab covers columns 0 to 16 and rows 53 to 69, cut by the left and
        // bottom edges. Only the return value is checked.
        s.p.iAreaX = 2;
        s.p.iAreaY = 68;
        s.p.fAreaSizeRel = 0.03f;
        EXPECT_EQ(s.run(), MP_SUCCESS);
    }
    MP_UI_FreeTexture(802);
}

TEST_F(SelectivePaintTest, ResetKeepsTheReservedWords)
{
    SPEffectsParams p;
    // A pattern that is neither 0 nor -1 shows which fields Reset() really writes.
    std::memset(static_cast<void *>(&p), 0x5A, sizeof(p));
    p.Reset();
    // A centre of -1 selects the whole image, so a record that was just reset is not limited to a
    // dab even though its area size is 0.
    EXPECT_EQ(p.iAreaX, -1);
    EXPECT_EQ(p.iAreaY, -1);
    EXPECT_EQ(p.fAreaSizeRel, 0.0f);
    EXPECT_EQ(p.pTarget, nullptr);
    EXPECT_EQ(p.iTextureIdx[15], -1);
    EXPECT_EQ(p.bActive[3], 0);
    EXPECT_EQ(p.iReserved[7], 0x5A5A5A5A);
}

} // namespace

namespace {

// An 8-bit binary PPM of an RGB48 image (high bytes), for looking at.
void writePreview(const std::string &path, const std::vector<uint16_t> &img, int w, int h)
{
    // Binary mode keeps bytes that happen to equal a line feed from being translated on some
    // platforms.
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << w << " " << h << "\n255\n";
    for (uint16_t v : img)
        f.put(char(v >> 8));
}

// Ten dabs along a stroke painted into both masks of the photograph; the
// result changes under the strokes and nowhere else.
TEST_F(SelectivePaintTest, StrokesOnThePhotographChangeOnlyWhatTheyCover)
{
    if (!phototest::haveVips())
        GTEST_SKIP() << "vips is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int w = 0, h = 0;
    const std::vector<uint16_t> photo = phototest::oldHouse257(dir.path().toStdString(), "strokes", &w, &h);
    ASSERT_FALSE(photo.empty());
    Scene s(w, h);
    s.base = photo;
    s.source = photo;
    uint16_t *exposeNeg = s.newMask(0);
    uint16_t *sharpen = s.newMask(0);
    // Makes a dab about a twelfth of the shorter side across. For 1200 pixels the size is 100 /
    // 1024 = 0.098, which is a radius of about 50. It is capped at 1 for very large pictures.
    const float size = std::min(1.0f, float(std::min(w, h)) / 12.0f / 1024.0f);
    for (int i = 0; i < 10; ++i) {
        // The stroke runs from an eighth of the width to eleven sixteenths of it, and falls from a
        // third of the height to a little over half.
        const int x = w / 8 + i * w / 16, y = h / 3 + i * h / 40;
        ASSERT_EQ(MP_UI_CalcBrush(kBrushFill, x, y, w, h, photo.data(), size, 1.0f, 0.0f, 0.3f), 0);
        MP_UI_PaintAdd(x, y, w, h, exposeNeg);
        // The same stamp is painted a second time, mirrored from top to bottom, so the two strokes
        // fall on different parts of the picture. The stamp was computed for (x, y), not for this
        // place.
        MP_UI_PaintAdd(x, h - 1 - y, w, h, sharpen);
    }
    // The fields are set by hand because channel() would attach a new constant mask in place of
    // the painted one.
    s.p.pMask[kSPExposeNeg] = exposeNeg;
    s.p.bActive[kSPExposeNeg] = 1;
    s.p.fStrength[kSPExposeNeg] = 1.0f;
    s.p.pMask[kSPSharpen] = sharpen;
    s.p.bActive[kSPSharpen] = 1;
    s.p.fStrength[kSPSharpen] = 1.0f;
    ASSERT_EQ(s.run(), MP_SUCCESS);
    size_t changedUnder = 0, under = 0;
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        const bool painted = exposeNeg[i] != 0 || sharpen[i] != 0;
        const bool changed = !std::equal(photo.begin() + i * 3, photo.begin() + i * 3 + 3, s.target.begin() + i * 3);
        // Outside both strokes the pixel must match to the last bit; the first one that differs
        // ends the test.
        if (!painted) {
            ASSERT_FALSE(changed) << i;
        }
        under += painted;
        changedUnder += painted && changed;
    }
    // Makes sure that the strokes cover more than 2 percent of the picture, as the checks above
    // would also pass with empty masks.
    EXPECT_GT(under, size_t(w) * h / 50);
    // Half is enough: near the rim of a dab the weight can be too small to move a value, and
    // sharpening leaves flat areas as they are.
    EXPECT_GT(changedUnder, under / 2);
    const QByteArray keep = qgetenv("TV_SCREENSHOT_DIR");
    // The previews are written only when the variable is set, so an ordinary run leaves no files
    // behind.
    if (!keep.isEmpty()) {
        writePreview(keep.toStdString() + "/selective_paint_before.ppm", photo, w, h);
        writePreview(keep.toStdString() + "/selective_paint_after.ppm", s.target, w, h);
    }
}

} // namespace
