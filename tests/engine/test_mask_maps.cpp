// The mask map helpers: normalise, blur, invert, intersect, mask preview,
// blend through a mask, the detail map and the luminance bias.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/bitmap_conversion.h"
#include "engine/box_blur.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mask_maps.h"
#include "engine/spline_curves.h"
#include "engine/thread_pool.h"

namespace {

// Runs the mask map routines on generated buffers and a photograph, and compares the words with
// hand-worked values, with a formula repeated in the test, or with a longer route through the
// separate steps. The fixture starts the engine once per process, then gives each test four
// threads and a zeroed parameter record, so a test that needs luminance weights must set them
// itself. The longer route goes from image to luminance plane, detail map, normalisation, blur,
// second normalisation and inversion, and the one-pass and banded builders must match it word for
// word. Panorama mode and the abort flag live in the engine, not in the fixture, so the tests that
// set them also put them back to 0.
class MaskMaps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The static flag outlives the fixture object, which gtest creates anew for each test, so
        // the engine is initialised by the first test only.
        static bool init = false;
        if (!init) {
            MP_UI_Init("", 4);
            MP_UI_SetDebugOutput(0);
            init = true;
        }
        // Set before each test, outside the one-time block, so a thread count changed elsewhere
        // does not carry over.
        MP_SetThreadCountInternal(4);
        std::memset(&m_params, 0, sizeof(m_params));
    }
    Params m_params;
};

// The stretch is 4 * ((v - min) * 16383 / (max - min)) in integers, so the top word is 4 * 16383 =
// 65532, not 65535. With min 100 and max 200, 150 gives 50 * 16383 / 100 = 8191 and so 32764,
// while 120 gives 3276 and so 13104. A flat map has no range to divide by and keeps its words.
TEST_F(MaskMaps, NormaliseStretchesToFullRangeAndKeepsFlatMaps)
{
    std::vector<uint16_t> map = {100, 150, 200, 100, 200, 150, 120};
    MP_MT_NormalizeUnsignedShortBuffer(map.data(), 7, 1, &m_params);
    EXPECT_EQ(map, (std::vector<uint16_t>{0, 32764, 65532, 0, 65532, 32764, 4 * (20 * 16383 / 100)}));
    std::vector<uint16_t> flat(12, 777);
    MP_MT_NormalizeUnsignedShortBuffer(flat.data(), 3, 4, &m_params);
    EXPECT_EQ(flat, std::vector<uint16_t>(12, 777));
    // A large map of few values (stretched through a table of its values)
    // gives the same words as the expression for each pixel.
    for (const int range : {300, 4097, 65535}) {
        // The expected words are worked out from the untouched values first, because the
        // normalisation overwrites its buffer.
        std::vector<uint16_t> large(size_t(640 * 480)), expected(large.size());
        uint32_t state = uint32_t(range);
        for (size_t i = 0; i < large.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            // The offset of 1000 makes the minimum matter in the subtraction. The full range has
            // to start at 0, since 1000 + 65535 would wrap in 16 bits.
            const int lo = range == 65535 ? 0 : 1000;
            large[i] = uint16_t(lo + int((state >> 8) % uint32_t(range + 1)));
            // Pixels 7 and 9 are pinned to the two ends, so the map spans exactly the range under
            // test whatever the generator yields.
            if (i == 7)
                large[i] = uint16_t(lo);
            if (i == 9)
                large[i] = uint16_t(lo + range);
        }
        const int mn = *std::min_element(large.begin(), large.end());
        const int mx = *std::max_element(large.begin(), large.end());
        // The largest product, 65535 * 16383, is about 1.07 billion and still fits a 32-bit int.
        for (size_t i = 0; i < large.size(); ++i)
            expected[i] = uint16_t(4 * ((int(large[i]) - mn) * 16383 / (mx - mn)));
        MP_MT_NormalizeUnsignedShortBuffer(large.data(), 640, 480, &m_params);
        EXPECT_EQ(large, expected) << "range " << range;
    }
}

// A radius below 1 leaves the plane as it is, 1.0 runs one pass of kernel size 1 and 1.5 runs two.
// The expected plane comes from calling the kernel-size blur directly with that pass count.
TEST_F(MaskMaps, BlurRadiusChoosesPasses)
{
    const int w = 9, h = 7;
    std::vector<uint16_t> src(size_t(w * h));
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint16_t((i * 7919) % 65536);
    struct Case
    {
        float radius;
        int passes;  // 0: unchanged
    };
    for (const Case &c : {Case{0.9f, 0}, Case{1.0f, 1}, Case{1.5f, 2}}) {
        SCOPED_TRACE(c.radius);
        // Each blur works in place, so each one gets its own copy of the source.
        std::vector<uint16_t> got = src;
        MP_BlurUnsignedShortBuffer(got.data(), w, h, c.radius);
        std::vector<uint16_t> want = src;
        if (c.passes)
            MP_MT_BlurUnsignedShortBufferKernelSize(1, c.passes, w, h, want.data(), want.data(), 2, 2);
        EXPECT_EQ(got, want);
        // Scratch plane of the same size as the image, needed by the variant that takes its
        // temporary storage from the caller.
        std::vector<uint16_t> temp(src.size());
        std::vector<uint16_t> withTemp = src;
        MP_BlurUnsignedShortBufferWithTemp(withTemp.data(), w, h, c.radius, temp.data());
        // The temporary-plane blur spreads the size over the passes
        // (radius size / passes), so only radius 1.0 moves anything there.
        if (c.passes == 1) {
            // With one pass the size per pass is 1 / 1 = 1 and both variants must agree. For
            // radius 1.5 the result of this variant is not compared.
            EXPECT_EQ(withTemp, want);
        }
        if (c.passes == 0) {
            EXPECT_EQ(withTemp, src);
        }
    }
}

// Inversion is 65535 - v and happens only when the flag is 1: 30000 becomes 35535. The
// intersection then keeps the smaller word of each pair, so 65535 against 100 gives 100, while 0
// against 5 stays 0. The second half works on the inverted map, so the order of the calls matters.
TEST_F(MaskMaps, InvertAndIntersect)
{
    std::vector<uint16_t> map = {0, 1, 65535, 30000};
    MP_MT_InvertUnsignedShortBuffer(map.data(), 2, 2, 0, &m_params);
    EXPECT_EQ(map, (std::vector<uint16_t>{0, 1, 65535, 30000}));
    MP_MT_InvertUnsignedShortBuffer(map.data(), 2, 2, 1, &m_params);
    EXPECT_EQ(map, (std::vector<uint16_t>{65535, 65534, 0, 35535}));
    const std::vector<uint16_t> criterion = {100, 65535, 5, 40000};
    MP_MT_IntersectMask(map.data(), criterion.data(), 2, 2, &m_params);
    EXPECT_EQ(map, (std::vector<uint16_t>{100, 65534, 0, 35535}));
}

// Opacity 2 still returns the image untouched and 3 is the first value that changes it. At 16384
// the image is wholly replaced by the mask shown as grey: the selected pixel turns white in all
// three channels and the unselected one black, whatever their colours were.
TEST_F(MaskMaps, PreviewStartsAboveOpacityTwo)
{
    const std::vector<uint16_t> image = {10000, 20000, 30000, 50000, 40000, 0};
    const std::vector<uint16_t> mask = {65535, 0};
    std::vector<uint16_t> two = image;
    MP_MT_BlendMaskPreview(two.data(), mask.data(), 2, 1, 2, &m_params);
    EXPECT_EQ(two, image);
    std::vector<uint16_t> three = image;
    MP_MT_BlendMaskPreview(three.data(), mask.data(), 2, 1, 3, &m_params);
    EXPECT_NE(three, image);
    std::vector<uint16_t> full = image;
    MP_MT_BlendMaskPreview(full.data(), mask.data(), 2, 1, 16384, &m_params);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(full[size_t(c)], 65535, 1);
        EXPECT_EQ(full[size_t(3 + c)], 0);
    }
}

// A mask word of 0xFFFF keeps the new image and 0 brings back the snapshot exactly. Without a
// snapshot there is nothing to mix in, and the image stays as it was.
TEST_F(MaskMaps, BlendThroughMaskKeepsNewWhereSelectedAndSnapshotElsewhere)
{
    const std::vector<uint16_t> snapshot = {1000, 2000, 3000, 1000, 2000, 3000};
    std::vector<uint16_t> image = {60000, 50000, 40000, 60000, 50000, 40000};
    const std::vector<uint16_t> mask = {0xFFFF, 0};
    MP_MT_BlendThroughMask(2, 1, snapshot.data(), image.data(), mask.data());
    // The widest gap between image and snapshot is 59000, and 59000 / 16384 is about 3.6, which is
    // why the selected pixel may be off by up to 4.
    for (int c = 0; c < 3; ++c) {
        // Weight 16383/16384: one unit of the snapshot may remain.
        EXPECT_NEAR(image[size_t(c)], (std::vector<uint16_t>{60000, 50000, 40000})[size_t(c)], 4);
        EXPECT_EQ(image[size_t(3 + c)], snapshot[size_t(3 + c)]);
    }
    std::vector<uint16_t> untouched = image;
    MP_MT_BlendThroughMask(2, 1, nullptr, untouched.data(), mask.data());
    EXPECT_EQ(untouched, image);
}

// Without local contrast the result depends on the strength alone and not on the brightness of the
// plane, so the value found for 20000 also serves as the base for 60000 further down.
TEST_F(MaskMaps, DetailMapOfAUniformPlaneIsTheTableFloor)
{
    const int w = 5, h = 4;
    const std::vector<uint16_t> lum(size_t(w * h), 20000);
    std::vector<uint16_t> map(size_t(w * h), 1);
    const float strength = 0.6f;
    MP_MT_CalcDetailMap(strength, 0.0f, 1.0f, true, 4, w, h, lum.data(), map.data(), &m_params);
    // The table formula repeated in single precision: s is the scaled strength, e the exponent and
    // f the small base value that a plane without detail leads to. For strength 0.6, s is 0.594
    // and f about 0.0000412.
    const float s = 0.99f * strength;
    const float e = 0.8f - 0.799f * std::sqrt(s);
    const float f = ((1.0f - s) * 0.99f + 0.01f) * 0.0001f;
    // The table has 524288 steps per unit, and truncation picks the step: 0.0000412 * 524288 is
    // about 21.6, so index 21. The power is taken of that truncated position, not of f itself.
    const int index = int(double(f) * 524288.0);
    const int expected = int(65535.0f * float(std::pow(double(index) / 524288.0, double(e))));
    for (uint16_t v : map)
        EXPECT_EQ(v, expected);

    // A positive bias brightens highlights, a negative sign complements.
    const std::vector<uint16_t> bright(size_t(w * h), 60000);
    MP_MT_CalcDetailMap(strength, 0.5f, -1.0f, false, 1, w, h, bright.data(), map.data(), &m_params);
    // The bias adds 0.5 * 2 * (60000 - 32768) = 27232 and is limited to 65535. The complement is
    // taken after that, so it applies to the biased value.
    const int biased = std::min(65535, expected + int(0.5f * float(2 * (60000 - 32768))));
    EXPECT_EQ(map[0], 65535 - biased);
}

// The inner pixels of an unbiased map take a shorter route (several pixels
// side by side where the processor allows); the complemented map takes the
// general one. Both must give the same words on a textured plane of an odd
// width, flat patches, fine grain and hard edges among them.
TEST_F(MaskMaps, DetailMapInnerPixelsEqualTheGeneralRoute)
{
    // The odd width leaves a remainder for loops that take several pixels at a time.
    const int w = 203, h = 37;
    std::vector<uint16_t> lum(size_t(w * h));
    uint32_t state = 12345u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top ten bits of the state give a grain from -512 to 511.
            const int grain = int(state >> 22) - 512;
            // Three zones across: a flat patch up to column 39, a ramp with grain growing with y %
            // 5 up to column 119, then full-range noise. Rows where y % 5 is 0 have a clean ramp.
            int v = x < 40 ? 30000 : (x < 120 ? 400 * x + grain * (y % 5) : int(state >> 16));
            // Every eleventh row, the first included, alternates between black and white to give
            // the hardest edges possible.
            if (y % 11 == 0)
                v = (x & 1) ? 65535 : 0;
            lum[size_t(y * w + x)] = uint16_t(std::clamp(v, 0, 65535));
        }
    for (const float strength : {0.1f, 0.5f, 0.95f}) {
        std::vector<uint16_t> plain(size_t(w * h), 1), complement(size_t(w * h), 1);
        MP_MT_CalcDetailMap(strength, 0.0f, 1.0f, true, 4, w, h, lum.data(), plain.data(), &m_params);
        // The stripe count differs from the plain call as well, so the comparison also shows that
        // the split into stripes leaves the words alone.
        MP_MT_CalcDetailMap(strength, 0.0f, -1.0f, true, 3, w, h, lum.data(), complement.data(), &m_params);
        for (size_t i = 0; i < plain.size(); ++i)
            ASSERT_EQ(plain[i], 65535 - complement[i]) << "pixel " << i << " strength " << strength;
    }
}

// The extremes found as the map is made are those the normalisation finds,
// and the normalised value of each word is the word the normalisation writes.
TEST_F(MaskMaps, DetailMapExtremesGiveTheNormalisedWords)
{
    const int w = 61, h = 23;
    std::vector<uint16_t> lum(size_t(w * h));
    uint32_t state = 777u;
    for (uint16_t &v : lum) {
        state = state * 1664525u + 1013904223u;
        v = uint16_t(state >> 16);
    }
    // 40 stripes are more than the 23 rows, which covers a split with more stripes than work.
    for (const int stripes : {1, 3, 40}) {
        std::vector<uint16_t> map(lum.size()), plain(lum.size());
        // No map word can be -1, so an extreme that was never written would show.
        int least = -1, greatest = -1;
        MP_MT_CalcDetailMapWithExtremes(0.5f, 0.0f, 1.0f, true, stripes, w, h, lum.data(), map.data(), &m_params,
                                        &least, &greatest);
        MP_MT_CalcDetailMap(0.5f, 0.0f, 1.0f, true, stripes, w, h, lum.data(), plain.data(), &m_params);
        EXPECT_EQ(map, plain);
        EXPECT_EQ(least, *std::min_element(map.begin(), map.end()));
        EXPECT_EQ(greatest, *std::max_element(map.begin(), map.end()));
        std::vector<uint16_t> normalised = map;
        MP_MT_NormalizeUnsignedShortBuffer(normalised.data(), w, h, &m_params);
        // The per-word function is given the raw map word and both extremes, and must match the
        // in-place normalisation without touching the map.
        for (size_t i = 0; i < map.size(); ++i)
            ASSERT_EQ(MP_NormalizedMapValue(map[i], least, greatest), normalised[i]) << "stripes " << stripes;
    }
    // A flat map keeps its words.
    EXPECT_EQ(MP_NormalizedMapValue(777, 777, 777), 777);
    const std::vector<uint16_t> flat(size_t(w * h), 30000);
    std::vector<uint16_t> map(flat.size());
    int least = 0, greatest = 0;
    MP_MT_CalcDetailMapWithExtremes(0.5f, 0.0f, 1.0f, false, 4, w, h, flat.data(), map.data(), &m_params, &least,
                                    &greatest);
    EXPECT_EQ(least, greatest);
    EXPECT_EQ(least, map[0]);
}

// The map made from the image in one pass equals the two steps, luminance
// plane included, with and without panorama mode.
TEST_F(MaskMaps, DetailMapFromTheImageEqualsTheTwoSteps)
{
    const int w = 77, h = 19;
    std::vector<uint16_t> image(size_t(w * h * 3));
    uint32_t state = 4242u;
    for (uint16_t &v : image) {
        state = state * 1664525u + 1013904223u;
        v = uint16_t(state >> 16);
    }
    // The fixture zeroes the record, and without weights the luminance plane would carry nothing
    // of the image.
    m_params.lumr = 0.3f;
    m_params.lumg = 0.59f;
    m_params.lumb = 0.11f;
    for (const int panorama : {0, 1}) {
        MP_UI_SetPanoramaMode(panorama);
        for (const int stripes : {1, 4, 30}) {
            // The one-pass outputs start at 1 and the others at 0, so a pixel that both routes
            // skip would differ.
            std::vector<uint16_t> lum(size_t(w * h)), map(lum.size()), lumOnce(lum.size(), 1), mapOnce(lum.size(), 1);
            MP_MT_CalcLuminanceMap(image.data(), nullptr, lum.data(), w, h, &m_params);
            int least = 0, greatest = 0, leastOnce = 0, greatestOnce = 0;
            MP_MT_CalcDetailMapWithExtremes(0.4f, 0.0f, 1.0f, true, stripes, w, h, lum.data(), map.data(), &m_params,
                                            &least, &greatest);
            MP_MT_CalcDetailMapFromImage(0.4f, 0.0f, 1.0f, true, stripes, w, h, image.data(), lumOnce.data(),
                                         mapOnce.data(), &m_params, &leastOnce, &greatestOnce);
            EXPECT_EQ(lum, lumOnce) << "panorama " << panorama << ", stripes " << stripes;
            EXPECT_EQ(map, mapOnce) << "panorama " << panorama << ", stripes " << stripes;
            EXPECT_EQ(least, leastOnce);
            EXPECT_EQ(greatest, greatestOnce);
        }
    }
    // The mode is engine-wide and would otherwise stay on for later tests. The checks in the loop
    // are all EXPECT, so a failed one still lets control reach this line.
    MP_UI_SetPanoramaMode(0);
}

// A table build that the abort flag kept from running is not taken for the
// table of its strength afterwards.
TEST_F(MaskMaps, DetailTableCutShortByTheAbortFlagIsBuiltAgain)
{
    const int w = 40, h = 30;
    std::vector<uint16_t> lum(size_t(w * h));
    for (int i = 0; i < w * h; ++i)
        lum[size_t(i)] = uint16_t((i * 7919) % 65536);
    std::vector<uint16_t> expected(lum.size()), map(lum.size());
    MP_MT_CalcDetailMap(0.3f, 0.0f, 1.0f, true, 4, w, h, lum.data(), expected.data(), &m_params);
    // A different strength replaces the remembered table. Without this call the table for 0.3
    // would still be at hand, and the aborted call would have nothing to build.
    MP_MT_CalcDetailMap(0.9f, 0.0f, 1.0f, true, 4, w, h, lum.data(), map.data(), &m_params);
    MP_UI_SetAbort(1);
    MP_MT_CalcDetailMap(0.3f, 0.0f, 1.0f, true, 4, w, h, lum.data(), map.data(), &m_params);
    // The flag has to be cleared before the last call, or that build would be kept from running
    // too.
    MP_UI_SetAbort(0);
    MP_MT_CalcDetailMap(0.3f, 0.0f, 1.0f, true, 4, w, h, lum.data(), map.data(), &m_params);
    EXPECT_EQ(map, expected);
}

// A positive bias adds bias * 2 * (lum - 32768) to pixels in the upper half, so 0.5 at 40000 adds
// 7232. A negative one adds its size times 2 * (32767 - lum) in the lower half, so -0.5 at 0 adds
// 32767. The other half is left alone, and the sum stops at 65535.
TEST_F(MaskMaps, LuminanceBias)
{
    struct Case
    {
        int value;
        float bias;
        int lum;
        int expected;
    };
    for (const Case &c : {Case{1000, 0.0f, 60000, 1000}, Case{1000, 0.5f, 40000, 1000 + 7232},
                          Case{1000, 0.5f, 20000, 1000}, Case{1000, -0.5f, 0, 1000 + 32767},
                          Case{1000, -0.5f, 50000, 1000}, Case{60000, 1.0f, 65535, 65535}}) {
        SCOPED_TRACE(c.lum);
        EXPECT_EQ(MP_AddLuminanceBias(c.value, c.bias, c.lum), c.expected);
    }
}

// The first pixel gives 0.25 * 40000 + 0.5 * 20000 + 0.25 * 0 = 20000. The weights add up to 1, so
// white stays at 65535.
TEST_F(MaskMaps, LuminanceMapUsesTheRecordWeights)
{
    m_params.lumr = 0.25f;
    m_params.lumg = 0.5f;
    m_params.lumb = 0.25f;
    const std::vector<uint16_t> rgb = {40000, 20000, 0, 65535, 65535, 65535};
    std::vector<uint16_t> lum(2);
    MP_MT_CalcLuminanceMap(rgb.data(), nullptr, lum.data(), 2, 1, &m_params);
    EXPECT_EQ(lum[0], 20000);
    EXPECT_EQ(lum[1], 65535);
}

// The banded detail mask gives the words of the steps one by one on a real
// photograph (and the luminance worker in lanes those of the plain one): detail map, normalisation, blur, normalisation, inversion, for
// blur radii of the direct and the running window sums, below 1, none, and a
// picture narrower than the blur.
TEST_F(MaskMaps, BandedDetailMaskEqualsTheStepsOnAPhoto)
{
    const std::string path = std::string(TV_TESTDATA_DIR) + "/brackets/OldHouse/OldHouse2.jpg";
    FIBITMAP *bmp = FreeImage_Load(FIF_JPEG, path.c_str(), 0);
    if (!bmp)
        GTEST_SKIP() << "no test photo";
    // The conversion returns a bitmap of its own, so the loaded one can be released before the
    // result is checked.
    FIBITMAP *b24 = FreeImage_ConvertTo24Bits(bmp);
    FreeImage_Unload(bmp);
    ASSERT_NE(b24, nullptr);
    const int W = int(FreeImage_GetWidth(b24)), H = int(FreeImage_GetHeight(b24));
    std::vector<uint16_t> rgb(size_t(W) * H * 3);
    MP_MT_ConvertFreeImageBitmapToRGB48(W, H, b24, int(FreeImage_GetPitch(b24)), rgb.data());
    FreeImage_Unload(b24);
    m_params.lumr = 0.299f;
    m_params.lumg = 0.587f;
    m_params.lumb = 0.114f;
    struct Case
    {
        int width;
        float detail, bias, smooth;
        int invert;
    };
    for (const Case &c : {Case{W, 0.5f, 0.0f, 5.0f, 0}, Case{W, 0.2f, 0.0f, 13.0f, 1}, Case{W, 0.9f, 0.3f, 50.0f, 0},
                          Case{W, 0.5f, -0.6f, 0.5f, 1}, Case{W, 0.5f, 0.0f, 0.0f, 0}, Case{W, 0.7f, 0.0f, 1.0f, 0},
                          Case{W, 0.5f, 0.0f, 1.5f, 0}, Case{21, 0.5f, 0.0f, 40.0f, 1}, Case{40, 0.4f, 0.0f, 7.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.detail << " " << c.bias << " " << c.smooth << " "
                                        << c.invert);
        const int w = c.width;
        std::vector<uint16_t> part(size_t(w) * H * 3);
        // Cuts out the leftmost w columns. Source rows are W pixels apart and target rows w, with
        // six bytes per pixel, hence the copy row by row.
        for (int y = 0; y < H; ++y)
            std::memcpy(part.data() + size_t(y) * w * 3, rgb.data() + size_t(y) * W * 3, size_t(w) * 6);
        std::vector<uint16_t> lum(size_t(w) * H);
        MP_MT_CalcLuminanceMap(part.data(), nullptr, lum.data(), w, H, &m_params);
        std::vector<uint16_t> wide(lum.size(), 1);
        MP_LuminanceWork lw{};
        lw.width = w;
        lw.height = H;
        lw.image = part.data();
        lw.luminance = wide.data();
        TaskFuncParams t{};
        t.params = &m_params;
        // The work record is passed by address and the plane is read right after the run, so the
        // call has to finish its stripes before it returns.
        t.work = &lw;
        MP_MT_RunStripes(MP_calcLuminanceMapWide_Worker, t, H);
        EXPECT_TRUE(wide == lum);
        std::vector<uint16_t> steps(lum.size());
        MP_MT_CalcDetailMap(c.detail, c.bias, 1.0f, true, 4, w, H, lum.data(), steps.data(), &m_params);
        // A smoothing size under 0.001 skips the blur and the normalisation before it. From 0.001
        // up to 1 the blur changes nothing, yet the first normalisation still runs.
        if (c.smooth >= 0.001f) {
            MP_MT_NormalizeUnsignedShortBuffer(steps.data(), w, H, &m_params);
            MP_BlurUnsignedShortBuffer(steps.data(), w, H, c.smooth);
        }
        // The blur narrows the range, so the map is stretched again. A map already spanning 0 to
        // 65532 passes unchanged, since 4k * 16383 / 65532 is k again.
        MP_MT_NormalizeUnsignedShortBuffer(steps.data(), w, H, &m_params);
        MP_MT_InvertUnsignedShortBuffer(steps.data(), w, H, c.invert, &m_params);

        std::vector<uint16_t> spare(lum.size()), mask(lum.size()), last(65536);
        // With a null table pointer, the mask itself receives the finished words.
        MP_MT_BuildDetailMaskInBands(c.detail, c.bias, c.smooth, c.invert, w, H, lum.data(), spare.data(),
                                     mask.data(), nullptr, &m_params);
        EXPECT_TRUE(mask == steps);
        MP_DetailMaskLast form;
        // Given a table, the builder leaves the last stretch and inversion out of the mask and
        // writes them to the table, one entry for each 16-bit value. The form holds the same step
        // as numbers.
        MP_MT_BuildDetailMaskInBands(c.detail, c.bias, c.smooth, c.invert, w, H, lum.data(), spare.data(),
                                     mask.data(), last.data(), &m_params, &form);
        // The table's numbers give its value for every value of the mask.
        for (uint16_t v : mask) {
            // A range of 0 means a flat mask, whose words are kept and the division avoided.
            // Inversion comes after the stretch, as in the separate steps.
            const int u = form.range > 0 ? 4 * ((v - form.from) * 16383 / form.range) : v;
            ASSERT_EQ(form.invert ? 65535 - u : u, last[v]);
        }
        // Looking each word up in the table completes the mask, which must then equal the one
        // built without a table.
        for (uint16_t &v : mask)
            v = last[v];
        EXPECT_TRUE(mask == steps);
    }
}

} // namespace
