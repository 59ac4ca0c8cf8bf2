// De-ghosting: the stamp, the block search on real photographs with moving
// water or a pasted block, and the series run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "exposure/deghost_maps.h"
#include "tests/exposure/photo_support.h"
#include "tests/exposure/series_test_support.h"

using exptest::Photo;

namespace {

// Sets the global scaling factor for one scope and puts the old value back in the destructor. That
// also happens when a failed ASSERT leaves the test early, so later tests don't inherit the
// setting.
class ScalingFactor
{
public:
    explicit ScalingFactor(float v) : m_previous(MP_UI_GetExposureSeriesScalingFactor())
    {
        MP_UI_SetExposureSeriesScalingFactor(v);
    }
    ~ScalingFactor() { MP_UI_SetExposureSeriesScalingFactor(m_previous); }

private:
    float m_previous;
};

// Same scoped save and restore for the panorama flag. Declared inside a loop body, it is undone
// before the next pass sets its own value.
class Panorama
{
public:
    explicit Panorama(int v) : m_previous(MP_UI_GetDeGhostPanorama()) { MP_UI_SetDeGhostPanorama(v); }
    ~Panorama() { MP_UI_SetDeGhostPanorama(m_previous); }

private:
    int m_previous;
};

// The global method for the direct calls (the series run sets it itself).
class GlobalMethod
{
public:
    GlobalMethod() : m_previous(MP_UI_GetDeGhostLocal()) { MP_UI_SetDeGhostLocal(0); }
    ~GlobalMethod() { MP_UI_SetDeGhostLocal(m_previous); }

private:
    int m_previous;
};

// Builds the one-byte-per-pixel map of a photo that the tests hand to MP_CalcDeGhostMap as the
// reference. Callers create a GlobalMethod first, since the method is a global setting.
std::vector<uint8_t> globalMap(const Photo &p)
{
    std::vector<uint8_t> map(size_t(p.width) * p.height);
    MP_CalcDeGhostMTB(p.rgb.data(), map.data(), p.width, p.height, nullptr, nullptr);
    return map;
}

// Adds up the stamped strength in a rectangle whose x1 and y1 are exclusive. Positive entries
// count as 0 and the sign is turned, so more ghosting gives a larger result. The rectangle must
// lie inside the map, as nothing is clipped.
double negativeMass(const std::vector<int16_t> &map, int w, int x0, int y0, int x1, int y1)
{
    double m = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            m += std::min(0, int(map[size_t(y) * w + x]));
    return -m;
}

} // namespace

TEST(DeGhosting, Stamp)
{
    exptest::initEngine();
    // Clamp at -32767 and the paraboloid's centre value.
    std::vector<int16_t> map(21 * 21, -32000);
    // Full strength on top of -32000 would go far below the 16-bit range, so the sum has to stop
    // at -32767. The corner lies outside the radius of 5 and keeps its value.
    MP_DeGhostStamp(21, 21, 10, 10, map.data(), 5, -1.0f);
    EXPECT_EQ(map[10 * 21 + 10], -32767);
    EXPECT_EQ(map[0], -32000);
    std::fill(map.begin(), map.end(), 0);
    MP_DeGhostStamp(21, 21, 10, 10, map.data(), 5, -0.5f);
    // The height follows 25 - d * d for the distance d. At the centre that gives 25 * (-16383.5 /
    // 25), cut to -16383; at d = 5 it is 0, which the rim check confirms.
    EXPECT_EQ(map[10 * 21 + 10], int(25 * (-0.5f * 32767.0f / 25.0f)));
    EXPECT_EQ(map[10 * 21 + 15], 0); // rim
    // A radius truncating to 0 leaves the map alone.
    std::vector<int16_t> before = map;
    MP_DeGhostStamp(21, 21, 3, 3, map.data(), 0.9f, -1.0f);
    EXPECT_EQ(map, before);
}

TEST(DeGhosting, PanoramaWrapAndFullSizeRadius)
{
    exptest::initEngine();
    // One 16-pixel block mismatching at the left edge of a 256 x 64 preview.
    const int w = 256, h = 64;
    Photo image;
    image.width = w;
    image.height = h;
    image.rgb.resize(size_t(w) * h * 3);
    std::vector<uint8_t> reference(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A checkerboard of 8-pixel cells. Image and reference agree everywhere except in the
            // block x 0..15, y 16..31, where the image is inverted, so exactly one 16-pixel block
            // can mismatch.
            const bool bright = ((x / 8) + (y / 8)) % 2 == 0;
            const bool flipped = x < 16 && y >= 16 && y < 32;
            for (int c = 0; c < 3; ++c)
                image.rgb[(size_t(y) * w + x) * 3 + c] = uint16_t((bright != flipped) ? 50000 : 10000);
            reference[size_t(y) * w + x] = bright ? 1 : 0;
        }
    // The factor has to fit the sizes passed below: 256 / 1024 = 0.25.
    ScalingFactor scale(0.25f);
    GlobalMethod global;
    for (int panorama : {0, 1}) {
        Panorama flag(panorama);
        // Fresh zero maps for each pass; stamps add to what is already there, so reused maps would
        // carry the first pass into the second.
        std::vector<int16_t> preview(size_t(w) * h, 0), full(size_t(w * 4) * h * 4, 0);
        ASSERT_EQ(MP_CalcDeGhostMap(w, h, w * 4, h * 4, image.rgb.data(), reference.data(), preview.data(),
                                    full.data(), 1.0f),
                  1);
        // The right edge receives the wrapped copy only in panorama mode.
        const int right = preview[size_t(24) * w + w - 1];
        if (panorama)
            EXPECT_LT(right, 0);
        else
            EXPECT_EQ(right, 0);
        // Block (0, 16) of 16: centre (8, 24), radius 66 -> 264 at full size.
        const int fw = w * 4;
        // The centre (8, 24) becomes (32, 96) at four times the size. The stamp still reaches 263
        // pixels to the right and is 0 at 264, which pins the radius to 66 * 4.
        EXPECT_LT(full[size_t(96) * fw + 32], 0);
        EXPECT_LT(full[size_t(96) * fw + 32 + 263], 0);
        EXPECT_EQ(full[size_t(96) * fw + 32 + 264], 0);
        // The wrap must hold at full size too: the copy's centre is at 32 + 1024 = 1056, 33 pixels
        // from the last column.
        EXPECT_EQ(full[size_t(96) * fw + fw - 1] < 0, panorama == 1);
    }
}

TEST(DeGhosting, MovingWaterOfSeaRock)
{
    exptest::initEngine();
    Photo f1, f2;
    ASSERT_TRUE(exptest::loadBracket("SeaRock", 1, f1));
    ASSERT_TRUE(exptest::loadBracket("SeaRock", 2, f2));
    ScalingFactor scale(1.0f);
    GlobalMethod global;
    const int w = f1.width, h = f1.height;
    std::vector<int16_t> preview(size_t(w) * h, 0), full(size_t(w) * h, 0);
    // The second exposure serves as the reference, and the first is searched for blocks that
    // disagree with it.
    const std::vector<uint8_t> ref = globalMap(f2);
    ASSERT_EQ(MP_CalcDeGhostMap(w, h, w, h, f1.rgb.data(), ref.data(), preview.data(), full.data(), 0.5f), 1);
    const double all = negativeMass(preview, w, 0, 0, w, h);
    const double bottom = negativeMass(preview, w, 0, h - h / 3, w, h);
    // Guards the division below: without any stamp the share would be 0 / 0.
    ASSERT_GT(all, 0);
    // At least 65 percent of the stamped strength must fall in the lowest third of the picture,
    // though that is only a third of the area.
    EXPECT_GE(bottom / all, 0.65) << bottom / all;
    // Preview and full size are the same here and the factor is 1, so both maps must come out
    // identical.
    EXPECT_EQ(preview, full);

    // Strength 0 stamps zeros.
    std::vector<int16_t> zero(size_t(w) * h, 0), zeroFull(size_t(w) * h, 0);
    MP_CalcDeGhostMap(w, h, w, h, f1.rgb.data(), ref.data(), zero.data(), zeroFull.data(), 0.0f);
    EXPECT_EQ(zero, std::vector<int16_t>(size_t(w) * h, 0));
    EXPECT_EQ(zeroFull, zero);
}

TEST(DeGhosting, PastedBlockOfOldHouse)
{
    exptest::initEngine();
    Photo f2, f3;
    ASSERT_TRUE(exptest::loadBracket("OldHouse", 2, f2));
    ASSERT_TRUE(exptest::loadBracket("OldHouse", 3, f3));
    const int w = f3.width, h = f3.height;
    // Copies a 96 x 96 block from (100, 500) to (500, 300). A row is 96 pixels of 6 bytes, three
    // 16-bit samples each. Source rows 500..595 and target rows 300..395 don't overlap, so memcpy
    // is allowed.
    for (int y = 0; y < 96; ++y)
        std::memcpy(&f3.rgb[(size_t(300 + y) * w + 500) * 3], &f3.rgb[(size_t(500 + y) * w + 100) * 3], 96 * 6);
    ScalingFactor scale(1.0f);
    GlobalMethod global;
    std::vector<int16_t> preview(size_t(w) * h, 0), full(size_t(w) * h, 0);
    const std::vector<uint8_t> ref = globalMap(f2);
    ASSERT_EQ(MP_CalcDeGhostMap(w, h, w, h, f3.rgb.data(), ref.data(), preview.data(), full.data(), 0.5f), 1);
    double sum = 0;
    for (int y = 300; y < 396; ++y)
        for (int x = 500; x < 596; ++x)
            sum += preview[size_t(y) * w + x];
    // One stamp of strength 0.5 reaches only about -16383 at its centre. A mean of -30000
    // therefore needs the overlapping stamps of neighbouring blocks to add up almost to the clamp
    // at -32767.
    EXPECT_LE(sum / (96.0 * 96.0), -30000.0);
    // The margin of 66 pixels takes in the parts of the stamps that spill over the edges of the
    // pasted block.
    const double near = negativeMass(preview, w, 500 - 66, 300 - 66, 596 + 66, 396 + 66);
    EXPECT_GE(near / negativeMass(preview, w, 0, 0, w, h), 0.70);
}

TEST(DeGhosting, SeriesRunStampsAndBlursOnlyTheOtherExposures)
{
    exptest::initEngine();
    exptest::ServiceRecorder recorder(false);
    Photo f2, f3;
    ASSERT_TRUE(exptest::loadBracket("OldHouse", 2, f2));
    ASSERT_TRUE(exptest::loadBracket("OldHouse", 3, f3));
    const int w = f3.width, h = f3.height;
    for (int y = 0; y < 96; ++y)
        std::memcpy(&f3.rgb[(size_t(300 + y) * w + 500) * 3], &f3.rgb[(size_t(500 + y) * w + 100) * 3], 96 * 6);
    CExposureSeries series;
    // Builds an exposure whose preview is a quarter of the size, taking every fourth pixel of
    // every fourth row without filtering. Preview pixel (x, y) is thus exactly photo pixel (4x,
    // 4y), which lets the checks below convert positions.
    auto make = [](const Photo &p, bool masterFlag) {
        CExposure *e = seriestest::makeExposure(1, p.width, p.height, p.width / 4, p.height / 4);
        std::memcpy(e->m_pImage, p.rgb.data(), p.rgb.size() * 2);
        for (int y = 0; y < p.height / 4; ++y)
            for (int x = 0; x < p.width / 4; ++x)
                std::memcpy(e->m_pPreviewImage + (size_t(y) * (p.width / 4) + x) * 3,
                            &p.rgb[(size_t(y * 4) * p.width + x * 4) * 3], 6);
        e->m_bMaster = masterFlag;
        return e;
    };
    seriestest::appendToSeries(series, make(f2, true));
    seriestest::appendToSeries(series, make(f3, false));
    // The master is marked twice, by the flag on the exposure and by this pointer; both must name
    // the same one.
    series.m_pMaster = series.m_exposures[0];
    series.ClearDeGhostMaps();
    // Matches the quarter-size previews made above.
    ScalingFactor scale(0.25f);
    series.CalcDeGhosting(0.5f);
    auto mapOf = [](const int16_t *m, int n) { return std::vector<int16_t>(m, m + n); };
    const int pn = (w / 4) * (h / 4);
    // The master is what the others are compared with, so its own map must stay zero.
    EXPECT_EQ(mapOf(series.m_exposures[0]->m_pPreviewDeGhostMap, pn), std::vector<int16_t>(size_t(pn), 0));
    const std::vector<int16_t> stamped = mapOf(series.m_exposures[1]->m_pPreviewDeGhostMap, pn);
    // Preview position (137, 87) times 4 is (548, 348), the middle of the block pasted at (500,
    // 300). The next check reads that same spot in the full-size map.
    EXPECT_LT(stamped[size_t(87) * (w / 4) + 137], -1000); // inside the pasted block
    EXPECT_LT(series.m_exposures[1]->m_pDeGhostMap[size_t(348) * w + 548], -1000);
    series.ClearDeGhostMaps();
    EXPECT_EQ(mapOf(series.m_exposures[1]->m_pPreviewDeGhostMap, pn), std::vector<int16_t>(size_t(pn), 0));
}
