// The painting operators: brush drawing and baroque painting against a
// recursive reference of their growth, light painting, polygonize, brush
// strokes, chalk drawing, the mosaics and bubble tea: their edge cases, the
// texture slots they may and may not read, thread counts and the run-kernel
// entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "operators/artistic/brush_strokes.h"
#include "operators/artistic/mosaics.h"
#include "operators/artistic/painting_operators.h"
#include "operators/artistic/polygonize.h"
#include "operators/artistic/relief_operators.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const char *const kPainting = "MP_calcPixelPainting";
const char *const kOelbild = "MP_calcPixelOelbild";
const char *const kLightPaint = "MP_calcPixelLightPaint";
const char *const kPolygonize = "MP_calcPixelPolygonize";
const char *const kPaintbrush = "MP_calcPixelPaintbrush";
const char *const kChalk = "MP_calcPixelChalkPaint";
const char *const kDidu = "MP_calcPixelDiduMosaik";
const char *const kTheme = "MP_calcPixelThemeMosaik";
const char *const kBubble = "MP_calcPixelBubble";
const char *const kAll[] = {kPainting, kOelbild, kLightPaint, kPolygonize, kPaintbrush,
                            kChalk,    kDidu,    kTheme,      kBubble};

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

std::vector<uint16_t> runOn(const char *kernel, std::vector<uint16_t> src, int w, int h, Params p, int *status = nullptr)
{
    std::vector<uint16_t> out(src.size(), 0xABCD);
    const int s = optest::runDriver(kernel, w, h, src.data(), out.data(), &p);
    if (status)
        *status = s;
    else
        EXPECT_EQ(s, 0) << kernel;
    return out;
}

// A smooth picture with some texture, so that patches grow several pixels.
std::vector<uint16_t> ramps(int w, int h)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t *p = &img[(size_t(y) * w + x) * 3];
            p[0] = uint16_t(std::min(65535, x * 2100 + y * 300 + ((x * 7 + y * 3) % 5) * 900));
            p[1] = uint16_t(std::min(65535, y * 2500 + (x % 3) * 1200));
            p[2] = uint16_t(std::min(65535, (x + y) * 1300 + ((x * y) % 4) * 700));
        }
    return img;
}

class PaintingOperators : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_UI_SetPanoramaMode(0);
        sweep::installSyntheticPaintingTextures();
        sweep::installSyntheticFog();
    }
    void TearDown() override { MP_UI_SetPanoramaMode(0); }
    optest::KernelFixture fixture{4};
};

// ---- Recursive reference of the two growth rules --------------------------------------

// GCC 12 takes the float vector freed at the end of paint() for one at an
// offset into a block (a known false alarm of its inliner).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
struct Reference
{
    int w, h, limit;
    bool pano;
    std::vector<int> labels;
    int patch = 0;

    // Ring seeding from the centre, every ring top to bottom, rows left to right.
    void seed(const std::function<void(int, int)> &grow)
    {
        const int cx = w >> 1, cy = h >> 1;
        for (int r = 0; r <= (std::max(w, h) >> 1); ++r)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (std::max(std::abs(x - cx), std::abs(y - cy)) == r && labels[size_t(y) * w + x] < 0) {
                        grow(x, y);
                        ++patch;
                    }
    }
    bool wrap(int &x, int y) const
    {
        if (y < 0 || y >= h)
            return false;
        if (x < 0 || x >= w) {
            if (!pano)
                return false;
            x = (x + w) % w;
        }
        return true;
    }
    std::vector<uint16_t> paint(const std::vector<uint16_t> &src) const
    {
        std::vector<double> sums(size_t(patch) * 3, 0.0);
        std::vector<float> fsums(size_t(patch) * 3, 0.0f);
        std::vector<int> counts(size_t(patch), 0);
        for (size_t i = 0; i < labels.size(); ++i) {
            for (int k = 0; k < 3; ++k)
                fsums[size_t(labels[i]) * 3 + k] += float(src[i * 3 + k]);
            ++counts[size_t(labels[i])];
        }
        std::vector<uint16_t> out(src.size());
        for (size_t i = 0; i < labels.size(); ++i)
            for (int k = 0; k < 3; ++k)
                out[i * 3 + k] =
                    uint16_t(int(fsums[size_t(labels[i]) * 3 + k] * (1.0f / float(counts[size_t(labels[i])]))));
        return out;
    }
};
#pragma GCC diagnostic pop

void growByColour(Reference &ref, const std::vector<uint16_t> &src, const uint16_t *seed, int x, int y, int k,
                  float t)
{
    if (k >= ref.limit)
        return;
    const uint16_t *s = &src[(size_t(y) * ref.w + x) * 3];
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(seed[c]) - int(s[c])) > int(t))
            return;
    ref.labels[size_t(y) * ref.w + x] = ref.patch;
    ++k;
    t *= 0.998f;
    const int dx[4] = {0, -1, 1, 0}, dy[4] = {-1, 0, 0, 1};
    for (int n = 0; n < 4; ++n) {
        int nx = x + dx[n];
        const int ny = y + dy[n];
        if (ref.wrap(nx, ny) && ref.labels[size_t(ny) * ref.w + nx] < 0)
            growByColour(ref, src, seed, nx, ny, k, t);
    }
}

void growBySteps(Reference &ref, const std::vector<int> &lum, int tolerance, int x, int y, int k, int lref)
{
    if (k >= ref.limit || ref.labels[size_t(y) * ref.w + x] >= 0)
        return;
    const int l = lum[size_t(y) * ref.w + x];
    if (std::abs(lref - l) > tolerance - k)
        return;
    ref.labels[size_t(y) * ref.w + x] = ref.patch;
    std::vector<std::pair<int, int>> next;  // (luminance, index)
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx;
            const int ny = y + dy;
            if ((dx || dy) && ref.wrap(nx, ny) && ref.labels[size_t(ny) * ref.w + nx] < 0)
                next.push_back({lum[size_t(ny) * ref.w + nx], ny * ref.w + nx});
        }
    std::stable_sort(next.begin(), next.end(), [](auto a, auto b) { return a.first < b.first; });
    for (const auto &n : next)
        growBySteps(ref, lum, tolerance, n.second % ref.w, n.second / ref.w, k + 1, l);
}

TEST(PaintingGrowth, LimitFollowsBrushAndScaleWithinItsRange)
{
    const struct { float brush, scale; int limit; } cases[] = {
        {0.5f, 1.0f, 436}, {1.0f, 1.0f, 1001}, {0.0f, 1.0f, 1}, {2.5f, 1.0f, 1001},
        {-1.0f, 1.0f, 1},  {1.0f, 3.0f, 1001}, {1.0f, 0.5f, 251},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MP_PaintingGrowthLimit(c.brush, c.scale), c.limit) << c.brush << " " << c.scale;
}

// The explicit stack visits pixels exactly as the recursion does: the same
// patches, the same colours, also across the edges in panorama mode.
TEST_F(PaintingOperators, BrushDrawingEqualsTheRecursiveGrowth)
{
    for (int pano : {0, 1}) {
        for (const auto &size : {std::pair<int, int>{23, 17}, {9, 30}, {1, 1}}) {
            const int w = size.first, h = size.second;
            SCOPED_TRACE(testing::Message() << w << "x" << h << " pano " << pano);
            MP_UI_SetPanoramaMode(pano);
            const std::vector<uint16_t> src = ramps(w, h);
            Params p = defaultsOf(kPainting, w, h);
            p.p[kPaintingRowBrush][0] = 0.12f;
            p.p[kPaintingRowSharpness][0] = 0.09f;
            Reference ref{w, h, MP_PaintingGrowthLimit(0.12f, 1.0f), pano != 0, std::vector<int>(size_t(w) * h, -1)};
            const float t0 = (0.09f * 0.6f) * 65535.0f;
            ref.seed([&](int x, int y) {
                const uint16_t *seed = &src[(size_t(y) * w + x) * 3];
                growByColour(ref, src, seed, x, y, 0, t0);
            });
            if (w * h > 1) {
                EXPECT_LT(ref.patch, w * h / 2);
            }
            EXPECT_EQ(runOn(kPainting, src, w, h, p), ref.paint(src));
        }
    }
}

TEST_F(PaintingOperators, BaroquePaintingEqualsTheRecursiveGrowthLitByWax)
{
    for (int pano : {0, 1}) {
        const int w = 21, h = 16;
        SCOPED_TRACE(pano);
        MP_UI_SetPanoramaMode(pano);
        const std::vector<uint16_t> src = ramps(w, h);
        Params p = defaultsOf(kOelbild, w, h);
        p.p[kOelbildRowBrush][0] = 0.2f;
        std::vector<int> lum(size_t(w) * h);
        for (size_t i = 0; i < lum.size(); ++i)
            lum[i] = (src[i * 3] + 2 * src[i * 3 + 1] + src[i * 3 + 2]) >> 2;
        const int tolerance = int((0.3f * 0.04f) * 3.0f * 65535.0f);
        Reference ref{w, h, MP_PaintingGrowthLimit(0.2f, 1.0f), pano != 0, std::vector<int>(size_t(w) * h, -1)};
        ref.seed([&](int x, int y) { growBySteps(ref, lum, tolerance, x, y, 0, lum[size_t(y) * w + x]); });
        std::vector<uint16_t> painted = ref.paint(src);
        Params wax = defaultsOf("MP_calcPixelWaxPaint", w, h);
        wax.p[kReliefRowRadius][0] = p.p[kOelbildRowRelief][0];
        wax.p[kReliefRowSharpness][0] = 0.5f;
        wax.p[kReliefRowPosition][0] = wax.p[kReliefRowPosition][1] = 0.2f * 0.3f + 0.35f;
        wax.p[kReliefRowCombo][0] = 0.0f;
        wax.p[kReliefRowCombo][1] = 100.0f;
        std::vector<uint16_t> lit = painted;
        ASSERT_EQ(0, optest::runDriver("MP_calcPixelWaxPaint", w, h, lit.data(), lit.data(), &wax));
        EXPECT_EQ(runOn(kOelbild, src, w, h, p), lit);
    }
}

// "Schärfe" 0 takes only pixels of the seed's own colour: on noise every
// pixel is its own patch and the picture comes back as it was.
TEST_F(PaintingOperators, BrushDrawingWithoutToleranceKeepsNoise)
{
    const int w = 40, h = 31;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5);
    Params p = defaultsOf(kPainting, w, h);
    p.p[kPaintingRowSharpness][0] = 0.0f;
    EXPECT_EQ(runOn(kPainting, src, w, h, p), src);
}

// ---- Light painting -----------------------------------------------------------------

// A uniform picture has no edge: the result is "Blenden" times the photograph.
TEST_F(PaintingOperators, LightPaintOfAUniformPictureIsThePhotoShare)
{
    const int w = 30, h = 20;
    const std::vector<uint16_t> grey(size_t(w) * h * 3, 30000);
    for (float blend : {0.0f, 0.5f, 1.0f}) {
        Params p = defaultsOf(kLightPaint, w, h);
        p.p[kLightPaintRowBlend][0] = blend;
        const std::vector<uint16_t> out = runOn(kLightPaint, grey, w, h, p);
        for (uint16_t v : out)
            ASSERT_NEAR(v, 30000.0 * blend, 1.0) << blend;
    }
    // One pixel: every neighbour is the pixel itself.
    Params p = defaultsOf(kLightPaint, 1, 1);
    EXPECT_EQ(runOn(kLightPaint, {60000, 100, 2000}, 1, 1, p), (std::vector<uint16_t>{0, 0, 0}));
}

// Edges light up in the photograph's colour; "Kontrast" at 1 keeps only the
// strongest, "Sättigung" 0 makes the glow grey.
TEST_F(PaintingOperators, LightPaintLightsEdgesOnly)
{
    const int w = 40, h = 30;
    std::vector<uint16_t> src(size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) {
            uint16_t *px = &src[(size_t(y) * w + x) * 3];
            px[0] = 60000, px[1] = 20000, px[2] = 5000;
        }
    Params p = defaultsOf(kLightPaint, w, h);
    const std::vector<uint16_t> out = runOn(kLightPaint, src, w, h, p);
    const uint16_t *edge = &out[(size_t(15) * w + w / 2) * 3];
    const uint16_t *flat = &out[(size_t(15) * w + 3) * 3];
    EXPECT_GT(edge[0], edge[1]);
    EXPECT_GT(edge[1], edge[2]);
    EXPECT_GT(edge[0], 20000);
    EXPECT_LT(flat[0] + flat[1] + flat[2], edge[0]);
    p.p[kLightPaintRowSaturation][0] = 0.0f;
    const std::vector<uint16_t> grey = runOn(kLightPaint, src, w, h, p);
    const uint16_t *g = &grey[(size_t(15) * w + w / 2) * 3];
    EXPECT_NEAR(g[0], g[1], 2);
    EXPECT_NEAR(g[1], g[2], 2);
}

// ---- Polygonize -----------------------------------------------------------------------

int colourCount(const std::vector<uint16_t> &img)
{
    std::set<uint64_t> colours;
    for (size_t i = 0; i < img.size(); i += 3)
        colours.insert(uint64_t(img[i]) << 32 | uint64_t(img[i + 1]) << 16 | img[i + 2]);
    return int(colours.size());
}

TEST(PolygonizeCells, FinenessGivesFiveToTwoHundredCells)
{
    const struct { float p; int cells; } cases[] = {{0.0f, 5}, {1.0f, 200}, {0.505f, 54}, {1.5f, 200}, {-2.0f, 5}};
    for (const auto &c : cases)
        EXPECT_EQ(MP_PolygonizeCells(c.p), c.cells) << c.p;
}

// "Feinheit", "Ecken", "Umranden" and "Relief" at 0: a 5 x 5 grid of 50
// triangles, each one flat colour.
TEST_F(PaintingOperators, PolygonizeCoarsestGridHasAtMostFiftyColours)
{
    const int w = 120, h = 120;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 9);
    Params p = defaultsOf(kPolygonize, w, h);
    for (int row : {kPolyRowFineness, kPolyRowCorners, kPolyRowOutline, kPolyRowRelief})
        p.p[row][0] = 0.0f;
    const std::vector<uint16_t> out = runOn(kPolygonize, src, w, h, p);
    EXPECT_LE(colourCount(out), 50);
    EXPECT_GE(colourCount(out), 40);
    // Quadrilaterals: the two triangles of a cell share their colour.
    p.p[kPolyRowCorners][0] = 1.0f;
    EXPECT_LE(colourCount(runOn(kPolygonize, src, w, h, p)), 25);
    // A flat picture: every polygon gets the same colour.
    const std::vector<uint16_t> flat(src.size(), 40000);
    EXPECT_EQ(colourCount(runOn(kPolygonize, flat, w, h, p)), 1);
}

// Narrow pictures get at least one cell across; one pixel wide or high
// comes back as it was; "Feinheit" past 1 stays at 200 cells.
TEST_F(PaintingOperators, PolygonizeNarrowAndExtremePictures)
{
    const struct { int w, h; float fineness; } cases[] = {{1000, 3, 0.505f}, {3, 1000, 1.0f}, {1, 57, 0.5f},
                                                           {57, 1, 0.5f},    {2, 2, 1.5f},     {403, 401, 1.5f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const std::vector<uint16_t> src = optest::randomImage(c.w, c.h, 77);
        Params p = defaultsOf(kPolygonize, c.w, c.h);
        p.p[kPolyRowFineness][0] = c.fineness;
        const std::vector<uint16_t> out = runOn(kPolygonize, src, c.w, c.h, p);
        if (c.w == 1 || c.h == 1) {
            EXPECT_EQ(out, src);
        }
    }
}

// ---- Brush strokes and chalk --------------------------------------------------------

// A preset past the slider's ends reads the slider's end slot, never the
// slots beyond (520 holds an 8-bit fog texture).
TEST_F(PaintingOperators, TextureSlidersStayInsideTheirSlots)
{
    const int w = 48, h = 36;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 11);
    const struct { const char *kernel; int row; float beyond, end; } cases[] = {
        {kPaintbrush, kBrushRowType, 2.6f, 1.0f}, {kPaintbrush, kBrushRowType, -1.0f, 0.0f},
        {kChalk, kChalkRowType, 3.0f, 1.0f},      {kTheme, kThemeRowType, 9.0f, 1.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kernel << " " << c.beyond);
        Params a = defaultsOf(c.kernel, w, h), b = a;
        a.p[c.row][0] = c.beyond;
        b.p[c.row][0] = c.end;
        EXPECT_EQ(runOn(c.kernel, src, w, h, a), runOn(c.kernel, src, w, h, b));
    }
}

// An empty slot, or one of the wrong depth or too small, is missing: -1 and
// the target untouched.
TEST_F(PaintingOperators, MissingTexturesLeaveTheTargetAlone)
{
    const int w = 20, h = 14;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 12);
    const struct { const char *kernel; int slot, width, height, bytes; } cases[] = {
        {kPaintbrush, 440, 0, 0, 0}, {kPaintbrush, 440, 24, 24, 3}, {kChalk, 510, 0, 0, 0},
        {kChalk, 510, 40, 32, 6},    {kTheme, 540, 0, 0, 0},        {kTheme, 540, 5, 30, 6},
        {kTheme, 540, 36, 30, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kernel << " slot " << c.slot << " " << c.width << " " << c.bytes);
        MP_UI_FreeTexture(c.slot);
        if (c.width > 0)
            MP_UI_AllocTexture(c.slot, c.width, c.height, c.bytes, 0);
        int status = 0;
        const std::vector<uint16_t> out = runOn(c.kernel, src, w, h, defaultsOf(c.kernel, w, h), &status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(out, std::vector<uint16_t>(src.size(), 0xABCD));
        MP_UI_FreeTexture(c.slot);
        sweep::installSyntheticPaintingTextures();
    }
}

// "Deckkraft" 0 and "Relief" 0 leave the picture as it was; "Schichten" and
// "Zufall" change the strokes, the same settings give the same strokes.
TEST_F(PaintingOperators, BrushStrokesFollowTheirControls)
{
    const int w = 64, h = 50;
    const std::vector<uint16_t> src = ramps(w, h);
    Params p = defaultsOf(kPaintbrush, w, h);
    p.p[kBrushRowRelief][0] = 0.0f;
    const std::vector<uint16_t> strokes = runOn(kPaintbrush, src, w, h, p);
    EXPECT_NE(strokes, src);
    EXPECT_EQ(runOn(kPaintbrush, src, w, h, p), strokes);
    Params other = p;
    other.p[kBrushRowRandom][0] = 0.501f;
    EXPECT_NE(runOn(kPaintbrush, src, w, h, other), strokes);
    Params none = p;
    none.p[kBrushRowOpacity][0] = 0.0f;
    EXPECT_EQ(runOn(kPaintbrush, src, w, h, none), src);
    // "Relief" at 0.01 runs no wax pass, at 0.02 it does.
    Params still = p, lit = p;
    still.p[kBrushRowRelief][0] = 0.01f;
    lit.p[kBrushRowRelief][0] = 0.02f;
    EXPECT_EQ(runOn(kPaintbrush, src, w, h, still), strokes);
    EXPECT_NE(runOn(kPaintbrush, src, w, h, lit), strokes);
}

// A uniform picture has no edge: the chalk drawing is the board, "Farbton"
// (1 - a) + a source.
TEST_F(PaintingOperators, ChalkOfAUniformPictureIsTheBoard)
{
    const int w = 33, h = 25;
    const std::vector<uint16_t> grey(size_t(w) * h * 3, 50000);
    for (float a : {0.0f, 0.5f, 1.0f}) {
        Params p = defaultsOf(kChalk, w, h);
        p.p[kChalkRowBlend][0] = a;
        const std::vector<uint16_t> out = runOn(kChalk, grey, w, h, p);
        const float board[3] = {0.05f, 0.25f, 0.2f};
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], board[i % 3] * 65535.0f * (1.0f - a) + a * 50000.0f, 1.0) << a;
    }
    // A hard edge turns into a chalk stroke, white at full bleach, fading
    // into the board.
    std::vector<uint16_t> edge(size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                edge[(size_t(y) * w + x) * 3 + k] = 60000;
    const std::vector<uint16_t> chalk = runOn(kChalk, edge, w, h, defaultsOf(kChalk, w, h));
    EXPECT_GT(colourCount(chalk), 3);
    const uint16_t *far = &chalk[(size_t(h / 2) * w) * 3];
    EXPECT_NEAR(far[1], 0.25f * 65535.0f, 1.0);
}

// ---- Mosaics and bubble tea -------------------------------------------------------

// A uniform picture is matched by its own untoned tile and keeps its colour,
// with or without tinting.
TEST_F(PaintingOperators, PhotoMosaicOfAUniformPictureKeepsItsColour)
{
    const int w = 70, h = 45;
    std::vector<uint16_t> src(size_t(w) * h * 3);
    for (size_t i = 0; i < src.size(); i += 3)
        src[i] = 30000, src[i + 1] = 20000, src[i + 2] = 10000;
    for (float tint : {0.0f, 1.0f})
        for (float cuts : {0.0f, 1.0f}) {
            Params p = defaultsOf(kDidu, w, h);
            p.p[kDiduRowTint][0] = tint;
            p.p[kDiduRowCuts][0] = cuts;
            const std::vector<uint16_t> out = runOn(kDidu, src, w, h, p);
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_NEAR(out[i], src[i], 2) << tint << " " << cuts;
        }
}

// Black stays black in every mosaic and in bubble tea; a tiny picture runs.
TEST_F(PaintingOperators, PiecesOfBlackAreBlackAndTinyPicturesRun)
{
    for (const char *kernel : {kDidu, kTheme, kBubble}) {
        SCOPED_TRACE(kernel);
        const int w = 40, h = 31;
        Params p = defaultsOf(kernel, w, h);
        p.p[kernel == kTheme ? int(kThemeRowTint) : (kernel == kDidu ? int(kDiduRowTint) : int(kBubbleRowStructure))][0] = 1.0f;
        const std::vector<uint16_t> black(size_t(w) * h * 3, 0);
        EXPECT_EQ(runOn(kernel, black, w, h, p), black);
        for (int s : {1, 3}) {
            const std::vector<uint16_t> tiny = optest::randomImage(s, s, 3);
            runOn(kernel, tiny, s, s, defaultsOf(kernel, s, s));
        }
    }
}

// With blend mode 0, full opacity and no areas, bubble tea leaves black
// between its bubbles; the masked pass keeps the source there at 0 %.
TEST_F(PaintingOperators, BubbleTeaLeavesBlackBetweenBubbles)
{
    const int w = 120, h = 90;
    const std::vector<uint16_t> src(size_t(w) * h * 3, 2000);  // small bubbles on a dark picture
    Params p = defaultsOf(kBubble, w, h);
    const std::vector<uint16_t> out = runOn(kBubble, src, w, h, p);
    int black = 0;
    for (size_t i = 0; i < out.size(); i += 3)
        black += out[i] == 0 && out[i + 1] == 0 && out[i + 2] == 0;
    EXPECT_GT(black, w * h / 10);
    p.p[kBubbleRowCombo][1] = 0.0f;
    for (uint16_t v : runOn(kBubble, src, w, h, p))
        ASSERT_NEAR(v, 2000, 1);
}

// ---- All nine ---------------------------------------------------------------------

// Twice the same bytes, 1 and 8 threads alike, in place as on two buffers,
// masked included.
TEST_F(PaintingOperators, RepeatableAtAnyThreadCountAndInPlace)
{
    const int w = 97, h = 531;
    const std::vector<uint16_t> src = ramps(w, h);
    for (const char *kernel : kAll) {
        for (bool masked : {false, true}) {
            SCOPED_TRACE(testing::Message() << kernel << " masked " << masked);
            Params p = defaultsOf(kernel, w, h);
            if (masked) {
                const std::vector<catalogue::Entry> entries = catalogue::load();
                const std::vector<catalogue::Control> rows = catalogue::rowOrder(*catalogue::find(entries, kernel));
                for (size_t r = 0; r < rows.size(); ++r)
                    if (rows[r].kind == catalogue::Combo)
                        p.p[r][0] = 3.0f, p.p[r][1] = 70.0f;
            }
            MP_SetThreadCountInternal(1);
            const std::vector<uint16_t> one = runOn(kernel, src, w, h, p);
            MP_SetThreadCountInternal(8);
            EXPECT_EQ(runOn(kernel, src, w, h, p), one);
            std::vector<uint16_t> inPlace = src;
            Params q = p;
            EXPECT_EQ(0, optest::runDriver(kernel, w, h, inPlace.data(), inPlace.data(), &q));
            EXPECT_EQ(inPlace, one);
            EXPECT_NE(one, src);
        }
    }
    MP_SetThreadCountInternal(4);
}

// Sliders past their ends, as a damaged preset may hold them, act as the
// ends themselves: counts, depths, slots and thresholds stay in range.
TEST_F(PaintingOperators, SlidersPastTheirEndsActAsTheEnds)
{
    const int w = 37, h = 29;
    const std::vector<uint16_t> src = ramps(w, h);
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    for (const char *kernel : kAll) {
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(*catalogue::find(entries, kernel));
        for (float beyond : {-4.0f, 6.0f}) {
            SCOPED_TRACE(testing::Message() << kernel << " " << beyond);
            Params far = defaultsOf(kernel, w, h), end = far;
            for (size_t r = 0; r < rows.size(); ++r)
                if (rows[r].kind == catalogue::Slider) {
                    far.p[r][0] = beyond;
                    end.p[r][0] = beyond < 0.0f ? 0.0f : 1.0f;
                }
            EXPECT_EQ(runOn(kernel, src, w, h, far), runOn(kernel, src, w, h, end));
        }
    }
}

// Every one runs by its name through the CPU dispatcher and through the
// run-kernel entry, which hands it to the CPU.
TEST_F(PaintingOperators, RunByNameThroughBothEntries)
{
    const int w = 45, h = 33;
    const std::vector<uint16_t> src = ramps(w, h);
    OpenCLManager m;
    for (const char *kernel : kAll) {
        SCOPED_TRACE(kernel);
        Params p = defaultsOf(kernel, w, h);
        std::vector<uint16_t> viaEntry = src;
        ASSERT_EQ(m.executeKernel(kernel, w, h, viaEntry.data(), viaEntry.data(), 6, 6, &p, -1, 0.0f, 0.0f), 0);
        EXPECT_NE(viaEntry, src);
        std::vector<uint16_t> in = src, out(src.size());
        ASSERT_EQ(MP_UI_ExecuteKernelCPU(kernel, w, h, in.data(), out.data(), 6, 6, &p, -1, 0.0f, 0.0f), 0);
        EXPECT_EQ(out, viaEntry);
    }
}

} // namespace
