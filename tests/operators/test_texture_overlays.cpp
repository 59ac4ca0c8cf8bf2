// The texture overlays: surface textures, projection and vignette, puzzle,
// flags and motifs, adaptive black and white, moon and glass pane. Their
// declared facts against the catalogue, runs by name through both entries,
// empty and wrong-form slots, the documented numbers, black and white
// against a brute-force reference, and the shipped pack on a photograph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "engine/pixel_math.h"
#include "engine/texture_catalogue.h"
#include "operators/artistic/black_white.h"
#include "operators/artistic/moon_glass.h"
#include "operators/artistic/surface_textures.h"
#include "operators/artistic/texture_overlays.h"
#include "operators/lut_workers.h"
#include "resources/textures/texture_pack.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"
#include "tests/operators/tone_mapping_checks.h"
#include "tests/support/catalogue_defaults.h"

namespace {

// The tests that loop over this list look the kernels up by name. Black and white is the one entry
// without a texture slot, so the slot tables further down have 15 rows against the 16 names here.
const char *const kKernels[] = {
    "MP_calcPixelStructureCloth",      "MP_calcPixelStructureLinen",    "MP_calcPixelStructureCrack",
    "MP_calcPixelStructureStone",      "MP_calcPixelStructurePaper",    "MP_calcPixelStructureMetal",
    "MP_calcPixelStructureWave",       "MP_calcPixelStructureProjection", "MP_calcPixelStructureVignette",
    "MP_calcPixelStructurePuzzle",     "MP_calcPixelFlags",             "MP_calcPixelMotiv",
    "MP_calcPixelHWMotiv",             "MP_calcPixelBlackWhite",        "MP_calcPixelMoon",
    "MP_calcPixelGlasStruct",
};

// A fresh record for the image size, filled with the defaults the catalogue gives for the kernel.
// Starting from these, a test changes only the controls it is about.
Params defaultsOf(const char *kernel, int w, int h)
{
    Params p = optest::makeRecord(w, h);
    const catalogue::Entry *e = catalogue::find(sweep::entries(), kernel);
    // The fatal gtest checks can't be used in a function that returns a value. A missing entry is
    // therefore reported here, and the bare record is returned without following the null pointer.
    EXPECT_NE(e, nullptr) << kernel;
    if (e)
        catalogue::fillDefaults(*e, &p);
    return p;
}

// The record is taken by value, so whatever the driver writes into it stays here and a test can
// reuse its own record for the next run. The target starts as 0xABCD in all samples, which lets a
// caller recognise a run that wrote nothing.
std::vector<uint16_t> runOn(const char *kernel, const std::vector<uint16_t> &src, int w, int h, Params p,
                            int expected = 0)
{
    std::vector<uint16_t> in = src, out(src.size(), 0xABCD);
    EXPECT_EQ(expected, optest::runDriver(kernel, w, h, in.data(), out.data(), &p)) << kernel;
    return out;
}

// An 8-bit RGB texture of one colour in a slot.
void putFlatTexture(int slot, int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    // The slot is emptied before the new size is allocated, so whatever it held before doesn't
    // matter. The samples are packed without row padding, three bytes to a pixel.
    MP_UI_FreeTexture(slot);
    MP_UI_AllocTexture(slot, w, h, 3, 0);
    uint8_t *t = static_cast<uint8_t *>(MP_WaitForTexture(slot).data);
    // A fatal check leaves only this helper; the calling test goes on.
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < w * h; ++i)
        t[3 * i] = r, t[3 * i + 1] = g, t[3 * i + 2] = b;
}

// Slots a test changed get their synthetic textures back.
struct SlotRestore
{
    // The restoring is done in the destructor, so it also happens when a fatal check leaves the
    // test early. Slots have to be listed here before they are changed. All of them are emptied
    // first, and the synthetic set is installed once afterwards.
    std::vector<int> touched;
    ~SlotRestore()
    {
        for (int s : touched)
            MP_UI_FreeTexture(s);
        sweep::installSyntheticOverlays();
    }
};

class TextureOverlays : public ::testing::Test
{
protected:
    // Runs once for the whole suite. The synthetic overlays stay in their slots from test to test,
    // which is why a test that replaces one needs a SlotRestore.
    static void SetUpTestSuite()
    {
        MP_UI_Init("", 4);
        MP_InstallKernelTable();
        sweep::installSyntheticOverlays();
    }
    void SetUp() override { MP_SetThreadCountInternal(4); }
};

// CPU only, no device twin, halo 0 (black and white: 500 p0 s), the areas
// row right after the combo row, black and white's curve in row 2, stone's
// areas in row 7: the declarations agree with the catalogue the dock reads.
TEST_F(TextureOverlays, DeclarationsMatchTheCatalogue)
{
    for (const char *k : kKernels) {
        SCOPED_TRACE(k);
        const MP_KernelDeclaration *d = MP_FindKernelDeclaration(k);
        ASSERT_NE(d, nullptr);
        EXPECT_NE(d->driver, nullptr);
        EXPECT_EQ(d->deviceTwin, nullptr);
        EXPECT_EQ(d->cpu, MP_CpuRule::Always);
        const catalogue::Entry *e = catalogue::find(sweep::entries(), k);
        ASSERT_NE(e, nullptr);
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(*e);
        // The value -1 means that the kernel has no row of that kind. It takes part in the checks
        // below: without a combo the areas row must be combo + 1 = 0, and without a curve the
        // engine has to report the index -1 too. If a kind occurs more than once, the last row
        // counts.
        int combo = -1, areas = -1, spline = -1;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].kind == catalogue::Combo)
                combo = int(r);
            if (rows[r].kind == catalogue::Geometry)
                areas = int(r);
            if (rows[r].kind == catalogue::Spline)
                spline = int(r);
        }
        EXPECT_EQ(areas, combo + 1);
        EXPECT_EQ(MP_UI_GetKernelGeometryIndex(k), areas);
        EXPECT_EQ(MP_UI_GetKernelSplineIndex(k), spline);
        Params p = defaultsOf(k, 100, 100);
        const bool bw = std::string(k) == "MP_calcPixelBlackWhite";
        // Of the full 500 pixels, 250 remain because p0 s is 0.5 at the defaults.
        EXPECT_EQ(MP_UI_GetKernelHalo(k, &p), bw ? 250 : 0);
    }
    EXPECT_EQ(MP_UI_GetKernelGeometryIndex("MP_calcPixelStructureStone"), 7);
    EXPECT_EQ(MP_UI_GetKernelSplineIndex("MP_calcPixelBlackWhite"), 2);
}

// Each runs by name through the CPU entry and through the engine's run-kernel
// entry with the same bytes.
TEST_F(TextureOverlays, RunByNameThroughBothEntries)
{
    const int w = 61, h = 47;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 17u);
    const int force = MP_UI_GetCalcForceMode();
    // Forcing the CPU makes the engine's entry take the same path as optest::run. The earlier mode
    // is put back at the end because the setting is shared by the whole process.
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    OpenCLManager m;
    for (const char *k : kKernels) {
        SCOPED_TRACE(k);
        Params p = defaultsOf(k, w, h);
        std::vector<uint16_t> viaEntry = src;
        // This run uses one buffer as source and target, the second one separate buffers. Equal
        // bytes thus also show that a kernel doesn't read pixels it has already overwritten.
        ASSERT_EQ(m.executeKernel(k, w, h, viaEntry.data(), viaEntry.data(), 6, 6, &p, -1, 0.0f, 0.0f), 0);
        // The second run gets a new record, since the first may have filled in fields of its own.
        Params q = defaultsOf(k, w, h);
        std::vector<uint16_t> in = src, viaCpu(src.size(), 0);
        ASSERT_EQ(optest::run(k, w, h, in.data(), viaCpu.data(), &q), 0);
        EXPECT_EQ(viaEntry, viaCpu);
        // Rules out that both entries agree merely because neither changed the picture.
        EXPECT_NE(viaCpu, src);
    }
    MP_UI_SetCalcForceMode(force);
}

// An empty slot and a slot of the wrong form return -1 and leave the target
// as it was; a 1 x 1 texture of the right form works.
TEST_F(TextureOverlays, EmptyOrWrongFormSlotsLeaveTheTarget)
{
    struct Case { const char *kernel; int slot; int bytes; };
    // The slot is the one the kernel reads at its defaults; bytes is the size of a texel in the
    // form it accepts, 3 for 8-bit RGB and 6 for the glass pane.
    const Case cases[] = {
        {"MP_calcPixelStructureCloth", 4, 3},  {"MP_calcPixelStructureLinen", 46, 3},
        {"MP_calcPixelStructureCrack", 11, 3}, {"MP_calcPixelStructureStone", 200, 3},
        {"MP_calcPixelStructurePaper", 18, 3}, {"MP_calcPixelStructureMetal", 25, 3},
        {"MP_calcPixelStructureWave", 400, 3}, {"MP_calcPixelStructureProjection", 340, 3},
        {"MP_calcPixelStructureVignette", 240, 3}, {"MP_calcPixelStructurePuzzle", 33, 3},
        {"MP_calcPixelFlags", 360, 3},         {"MP_calcPixelMotiv", 420, 3},
        {"MP_calcPixelHWMotiv", 480, 3},       {"MP_calcPixelMoon", 1, 3},
        {"MP_calcPixelGlasStruct", 2, 6},
    };
    const int w = 9, h = 7;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 5u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kernel);
        SlotRestore restore{{c.slot}};
        Params p = defaultsOf(c.kernel, w, h);
        MP_UI_FreeTexture(c.slot);
        // The target still holds the 0xABCD of runOn, so the kernel must have given up before
        // writing its first pixel.
        EXPECT_EQ(runOn(c.kernel, src, w, h, p, -1), std::vector<uint16_t>(src.size(), 0xABCD));
        // The wrong form is the other kernels' right one: 6 bytes where 3 are expected and 3 where
        // 6 are.
        const int wrong = c.bytes == 3 ? 6 : 3;
        MP_UI_AllocTexture(c.slot, 4, 4, wrong, 0);
        std::memset(MP_WaitForTexture(c.slot).data, 0x80, size_t(16) * wrong);
        EXPECT_EQ(runOn(c.kernel, src, w, h, p, -1), std::vector<uint16_t>(src.size(), 0xABCD));
        MP_UI_FreeTexture(c.slot);
        // A single texel is the smallest texture there is, so any neighbour a kernel samples has
        // to come back to it. Only the return code is checked, inside runOn.
        MP_UI_AllocTexture(c.slot, 1, 1, c.bytes, 0);
        std::memset(MP_WaitForTexture(c.slot).data, 0x90, size_t(c.bytes));
        runOn(c.kernel, src, w, h, p, 0);
    }
}

// A flat relief (green 128) without displacement shades cloth by about
// 1 - 0.1 E and stone by 1 + 0.25 E.
TEST_F(TextureOverlays, FlatReliefShading)
{
    // k is the signed change of brightness at full emboss, so the expected factor is 1 + k E. For
    // cloth at E = 1 the sample 30000 becomes 27000, for stone 50000 becomes 62500.
    struct Case { const char *kernel; int slot; int embossRow; int blurRow; float k; };
    const Case cases[] = {
        {"MP_calcPixelStructureCloth", 4, kSurfaceRowEmboss, kSurfaceRowBlur, -0.1f},
        {"MP_calcPixelStructureStone", 200, kStoneRowEmboss, kStoneRowBlur, 0.25f},
    };
    const int w = 24, h = 16;
    const std::vector<uint16_t> src = optest::imageOf({{30000, 12000, 50000}}, w, h);
    for (const Case &c : cases) {
        SlotRestore restore{{c.slot}};
        putFlatTexture(c.slot, 8, 8, 128, 128, 128);
        for (float e : {0.0f, 0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << c.kernel << " E " << e);
            Params p = defaultsOf(c.kernel, w, h);
            p.p[c.embossRow][0] = e;
            // Blur is switched off as well, which leaves the emboss as the only control that
            // differs between the runs.
            p.p[c.blurRow][0] = 0.0f;
            const std::vector<uint16_t> out = runOn(c.kernel, src, w, h, p);
            const float factor = 1.0f + c.k * e;
            // The tolerance is two units plus a share of the sample, as the factors are
            // approximate: 2.6 units at 30000.
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_NEAR(out[i], std::min(65535.0f, src[i] * factor), 2.0f + src[i] * 2e-5f) << i;
        }
    }
}

// Puzzle: "Prägung" 0 brightens every pixel by 1.2 (limited at 65535); the
// default light with "Prägung" 0.5 gives a flat texel 1.2 / 1.32 = 0.909.
TEST_F(TextureOverlays, PuzzleLightFactors)
{
    SlotRestore restore{{kPuzzleFirstSlot}};
    putFlatTexture(kPuzzleFirstSlot, 10, 6, 128, 40, 128);
    const int w = 20, h = 10;
    const std::vector<uint16_t> src = optest::imageOf({{10000, 40000, 60000}}, w, h);
    // With the factor 1.2 the sample 60000 would reach 72000 and is held at 65535, while 40000
    // becomes 48000. With 0.9091 all three samples get darker, 60000 to about 54546.
    const struct { float emboss; float factor; } cases[] = {{0.0f, 1.2f}, {0.5f, 0.9091f}};
    for (const auto &c : cases) {
        Params p = defaultsOf("MP_calcPixelStructurePuzzle", w, h);
        p.p[kPuzzleRowEmboss][0] = c.emboss;
        const std::vector<uint16_t> out = runOn("MP_calcPixelStructurePuzzle", src, w, h, p);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], std::min(65535.0f, src[i] * c.factor), 2.0f + src[i] * 2e-4f) << i;
    }
}

// Flags at "Intensität" 1 show the flag alone: a byte of 255 gives 65279,
// 0 gives 0, 128 gives 32767; at 0 the source (up to one unit).
TEST_F(TextureOverlays, FlagsIntensity)
{
    SlotRestore restore{{kFlagFirstSlot}};
    // Three different channel values show that the flag's channels arrive in RGB order. The two
    // that aren't 0 come out as the byte times 256 less one: 255 x 256 - 1 = 65279 and 128 x 256 -
    // 1 = 32767.
    putFlatTexture(kFlagFirstSlot, 8, 6, 255, 0, 128);
    const int w = 16, h = 9;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 3u);
    Params p = defaultsOf("MP_calcPixelFlags", w, h);
    p.p[kMotifRowIntensity][0] = 1.0f;
    const std::vector<uint16_t> out = runOn("MP_calcPixelFlags", src, w, h, p);
    for (size_t i = 0; i < out.size(); i += 3) {
        EXPECT_EQ(out[i], 65279);
        EXPECT_EQ(out[i + 1], 0);
        EXPECT_EQ(out[i + 2], 32767);
    }
    // Only the intensity changes between the two runs; this works because runOn left p as it was.
    p.p[kMotifRowIntensity][0] = 0.0f;
    const std::vector<uint16_t> same = runOn("MP_calcPixelFlags", src, w, h, p);
    for (size_t i = 0; i < same.size(); ++i)
        ASSERT_LE(src[i] - same[i], 1);
}

// Neutral settings: vignette amount 0, glass without refraction, moon at
// new moon pass the picture (vignette and moon exactly).
TEST_F(TextureOverlays, NeutralSettingsPassThePicture)
{
    const int w = 33, h = 21;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 8u);
    Params v = defaultsOf("MP_calcPixelStructureVignette", w, h);
    // The slider is centred: 0.5 stands for the amount 0, and positions on either side change the
    // picture.
    v.p[kVignetteTexRowAmount][0] = 0.5f;
    EXPECT_EQ(runOn("MP_calcPixelStructureVignette", src, w, h, v), src);
    Params m = defaultsOf("MP_calcPixelMoon", w, h);
    m.p[kMoonRowPhase][0] = 0.0f;
    EXPECT_EQ(runOn("MP_calcPixelMoon", src, w, h, m), src);
    Params g = defaultsOf("MP_calcPixelGlasStruct", w, h);
    g.p[kGlassRowRefraction][0] = 0.0f;
    const std::vector<uint16_t> out = runOn("MP_calcPixelGlasStruct", src, w, h, g);
    // The glass pane may differ by one unit in either direction, so it isn't compared for equality
    // like the other two.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_LE(std::abs(int(src[i]) - int(out[i])), 1);
}

// A full moon at the left edge: without panorama mode the columns at the
// right edge stay as they were, with it the disc continues there. A halo
// wider than the image wraps around it as often as it reaches.
TEST_F(TextureOverlays, MoonWrapsAroundInPanoramaMode)
{
    SlotRestore restore{{kMoonSlot}};
    putFlatTexture(kMoonSlot, 5, 5, 200, 200, 200);
    const int w = 40, h = 30;
    const std::vector<uint16_t> src = optest::imageOf({{8000, 8000, 8000}}, w, h);
    Params p = defaultsOf("MP_calcPixelMoon", w, h);
    // The disc is centred on the left border at half height, so half of it lies outside the image.
    // The glow is 0 at first, so that any change at the right border comes from the disc and not
    // from its halo.
    p.p[kMoonRowPosition][0] = 0.0f;
    p.p[kMoonRowPosition][1] = 0.5f;
    p.p[kMoonRowSize][0] = 0.6f;
    p.p[kMoonRowGlow][0] = 0.0f;
    // Panorama mode belongs to the engine and not to the record. It is read here and put back
    // after the last run.
    const int panorama = MP_UI_GetPanoramaMode();
    MP_UI_SetPanoramaMode(0);
    const std::vector<uint16_t> flat = runOn("MP_calcPixelMoon", src, w, h, p);
    MP_UI_SetPanoramaMode(1);
    const std::vector<uint16_t> wrapped = runOn("MP_calcPixelMoon", src, w, h, p);
    p.p[kMoonRowGlow][0] = 1.0f;
    const std::vector<uint16_t> halo = runOn("MP_calcPixelMoon", src, w, h, p);
    MP_UI_SetPanoramaMode(panorama);
    // Both probes are in the middle row: column 37 of 40 for the right border, and column 1, just
    // inside the disc. The second must be equal in both modes, because wrapping only adds the part
    // that would otherwise be cut off.
    const size_t right = (size_t(h / 2) * w + (w - 3)) * 3, centre = (size_t(h / 2) * w + 1) * 3;
    EXPECT_EQ(flat[right], src[right]);
    EXPECT_GT(wrapped[right], src[right]);
    EXPECT_GT(flat[centre], src[centre]);
    EXPECT_EQ(flat[centre], wrapped[centre]);
    // The probe in row 2 at mid-width is away from the disc and is reached by the halo at full
    // glow.
    EXPECT_GT(halo[(size_t(2) * w + w / 2) * 3], src[(size_t(2) * w + w / 2) * 3]);
}

// ---- Black and white against a brute-force reference ----------------------------

// The neighbourhood histogram sampled afresh for every pixel, as described.
std::vector<uint16_t> blackWhiteReference(const std::vector<uint16_t> &src, int w, int h, Params p, bool pano)
{
    const float radius = p.p[kBlackWhiteRowRadius][0] * 500.0f * p.previewscalingfactor * p.unit_kernel_multiplier;
    // The radius is capped at 500, which also keeps the index 500 + k into the footprint table
    // between 0 and 1000. It is then rounded down to a multiple of the step T, so that the offsets
    // from -R to R meet both ends and 0: R = 17 with T = 4 becomes 16. T is derived from the
    // radius before this rounding. A radius of 0 is raised to 1.
    int R = std::min(500, int(radius));
    const int T = MP_calcLoopstep(p.loopstep, R, &p);
    R -= R % T;
    if (R < 1)
        R = 1;
    const float W = p.p[kBlackWhiteRowWhitePoint][0];
    std::vector<int> plane(size_t(w) * h);
    // The weights are scaled by 2^14. Times a 16-bit sample this gives up to 30 bits, and the
    // shift by 22 leaves the top 8 as the histogram bin. A white pixel lands in bin 255 if the
    // weights add up to 16384.
    const int64_t wr = int64_t(p.lumr * 16384), wg = int64_t(p.lumg * 16384), wb = int64_t(p.lumb * 16384);
    for (size_t i = 0; i < plane.size(); ++i)
        plane[i] = int(((wr * src[3 * i] + wg * src[3 * i + 1] + wb * src[3 * i + 2]) >> 22) & 0xFF);
    std::vector<float> curve(65536);
    MP_SplineRowTable(p.p[kBlackWhiteRowMask], curve.data(), 0, 65536);
    std::vector<uint16_t> out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t *s = &src[(size_t(y) * w + x) * 3];
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            const float l = p.lumr * o[0] + p.lumg * o[1] + p.lumb * o[2];
            int counts[256] = {}, n = 0;
            int k = -R;
            // Rows never wrap, but the two modes enter the image differently. In panorama mode the
            // first row is clamped to row 0, otherwise k advances in whole steps and stays on the
            // grid. With R = 8, T = 4 and y = 5 the rows are -5, -1, 3, 7 in the first case and
            // -4, 0, 4, 8 in the second. Equality with the kernel depends on this difference.
            if (pano) {
                if (y + k < 0)
                    k = -y;
            } else {
                while (y + k < 0)
                    k += T;
            }
            const int kEnd = y + R >= h - 1 ? h - 1 - y : R;
            for (; k <= kEnd; k += T) {
                // Half the width of the footprint in this row. The table is centred at index 500
                // and is filled by the driver, so p must be the record of a finished run.
                const int hw = p.lx[500 + k];
                int o0 = -hw;
                int oEnd = hw;
                // Without panorama the left end advances in steps of T, which keeps the grid,
                // while the right end is cut at the last column. In panorama mode the full width
                // is sampled and the columns wrap.
                if (!pano) {
                    while (x + o0 < 0)
                        o0 += T;
                    if (x + hw >= w - 1)
                        oEnd = w - 1 - x;
                }
                for (int off = o0; off <= oEnd; off += T) {
                    // The remainder of a negative number is negative in C++, hence the second
                    // round: column -3 of 200 gives -3 + 200 = 197. A row wider than the image
                    // counts columns repeatedly.
                    const int c = pano ? ((x + off) % w + w) % w : x + off;
                    ++counts[plane[size_t(y + k) * w + c]];
                    ++n;
                }
            }
            // N is one more than the bin at which the running count first exceeds M. With 100
            // samples and W = 0.5, M is 50 and the 51st darkest sample decides. For W = 0 it is
            // the darkest bin present. For W = 1 the count never exceeds M and N stays 256.
            const int M = int(float(n) * W);
            int N = 256, sum = 0;
            for (int i = 0; i < 256; ++i) {
                sum += counts[i];
                if (sum > M) {
                    N = i + 1;
                    break;
                }
            }
            // The factor is 1 / 256, so N = 256 asks for a luminance of 1 before a pixel turns
            // white.
            const float b = l >= float(N) * 0.00390625f ? 1.0f : 0.0f;
            const float f = curve[int(l * 65535.0f) & 0xFFFF];
            // The curve value f blends between the black or white result and the original colour;
            // f = 0 leaves the pixel as it was.
            for (int c = 0; c < 3; ++c)
                out[(size_t(y) * w + x) * 3 + c] = MP_ToU16(f * b + (1.0f - f) * o[c]);
        }
    return out;
}

TEST_F(TextureOverlays, BlackWhiteEqualsTheBruteForceReference)
{
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    ASSERT_TRUE(tmtest::loadPhoto("OldHouse/OldHouse2.jpg", photo, w, h, 200, 150));
    ASSERT_EQ(w, 200);
    // The radius 0.5 is half of the 500 pixels, a window larger than the whole photo at scale 1,
    // so its edges are cut on all sides or wrap more than once. The pair 0 and 0 reaches the
    // smallest radius and M = 0; white 1 reaches N = 256.
    const struct { float radius, white; bool pano; } cases[] = {
        {0.5f, 0.5f, false}, {0.03f, 0.3f, false}, {0.03f, 0.8f, true}, {0.5f, 0.5f, true},
        {0.0f, 0.0f, false}, {0.2f, 1.0f, false},
    };
    const int panorama = MP_UI_GetPanoramaMode();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " white " << c.white << " pano " << c.pano);
        MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
        Params p = defaultsOf("MP_calcPixelBlackWhite", w, h);
        p.p[kBlackWhiteRowRadius][0] = c.radius;
        p.p[kBlackWhiteRowWhitePoint][0] = c.white;
        std::vector<uint16_t> in = photo, out(photo.size(), 0);
        // The driver is called directly and not through runOn, which would work on a copy of the
        // record and lose the footprint that the reference needs.
        ASSERT_EQ(optest::runDriver("MP_calcPixelBlackWhite", w, h, in.data(), out.data(), &p), 0);
        // p now holds the footprint the entry filled in.
        EXPECT_EQ(out, blackWhiteReference(photo, w, h, p, c.pano));
    }
    MP_UI_SetPanoramaMode(panorama);
}

// ---- The shipped pack on a photograph ---------------------------------------------

// A pack entry painted and stored as the loader keeps it.
void loadPackSlot(int slot)
{
    ASSERT_TRUE(TexturePack::InstallSlot(slot)) << slot;
}

// Mean over the columns x0 to x1 and rows y0 to y1, the upper ends excluded, in 16-bit units. The
// rectangle must not be empty, since the sum is divided by its area.
double meanLuminance(const std::vector<uint16_t> &img, int w, int x0, int y0, int x1, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint16_t *p = &img[(size_t(y) * w + x) * 3];
            sum += 0.2125 * p[0] + 0.7154 * p[1] + 0.0721 * p[2];
        }
    return sum / double((x1 - x0) * (y1 - y0));
}

TEST_F(TextureOverlays, ShippedPackOnAPhotograph)
{
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    ASSERT_TRUE(tmtest::loadPhoto("OldHouse/OldHouse2.jpg", photo, w, h, 480, 320));
    // Reduces the photo to 8-bit levels spread over the full range: 0x12nn becomes 0x1212 and
    // 0xFFnn becomes 65535.
    for (uint16_t &v : photo)
        v = uint16_t((v >> 8) * 257);
    // The type control runs from slot first to slot first + span; a span of 0 means one fixed slot
    // and no such control. keepsMean asks for a mean luminance within 15 percent of the photo's,
    // neverBrighter for no sample above its input.
    struct Case { const char *kernel; int first; int span; bool keepsMean; bool neverBrighter; };
    const Case cases[] = {
        {"MP_calcPixelStructureCloth", 4, 6, true, false},   {"MP_calcPixelStructureLinen", 46, 6, true, false},
        {"MP_calcPixelStructureCrack", 11, 6, true, false},  {"MP_calcPixelStructureStone", 200, 27, true, false},
        {"MP_calcPixelStructurePaper", 18, 6, true, false},  {"MP_calcPixelStructureMetal", 25, 6, false, false},
        {"MP_calcPixelStructureWave", 400, 3, false, false}, {"MP_calcPixelStructureProjection", 340, 5, false, false},
        {"MP_calcPixelStructureVignette", 240, 20, false, false}, {"MP_calcPixelStructurePuzzle", 33, 6, false, false},
        {"MP_calcPixelFlags", 360, 31, false, false},        {"MP_calcPixelMotiv", 420, 9, false, true},
        {"MP_calcPixelHWMotiv", 480, 17, false, true},       {"MP_calcPixelMoon", 1, 0, false, false},
        {"MP_calcPixelGlasStruct", 2, 0, false, false},
    };
    SlotRestore restore;
    for (const Case &c : cases) {
        for (float type : {0.0f, 0.5f, 1.0f}) {
            // With one fixed slot the other two types would only repeat the first run.
            if (c.span == 0 && type > 0.0f)
                continue;
            SCOPED_TRACE(testing::Message() << c.kernel << " Typ " << type);
            // The added 0.05 keeps a product that falls just short of a whole number from being
            // truncated to the slot below. Cloth at 0.5 gives 4 + int(3.05) = 7, stone 200 +
            // int(13.55) = 213.
            const int slot = c.first + int(type * float(c.span) + 0.05f);
            // Noted before loading, so the slot is restored even if the load fails. The list grows
            // over all kernels and is worked off once, at the end of the test.
            restore.touched.push_back(slot);
            loadPackSlot(slot);
            Params p = defaultsOf(c.kernel, w, h);
            if (c.span > 0)
                p.p[0][0] = type;
            const std::vector<uint16_t> out = runOn(c.kernel, photo, w, h, p);
            EXPECT_NE(out, photo);
            const double before = meanLuminance(photo, w, 0, 0, w, h), after = meanLuminance(out, w, 0, 0, w, h);
            if (c.keepsMean) {
                EXPECT_NEAR(after / before, 1.0, 0.15);
            }
            if (c.neverBrighter) {
                for (size_t i = 0; i < out.size(); ++i)
                    ASSERT_LE(out[i], photo[i]) << i;
            }
            if (std::string(c.kernel) == "MP_calcPixelStructureVignette") {
                // The corner fields are a tenth of the image in each direction and must lose more
                // than 10 percent of their brightness. The middle field is twice as wide and high
                // and may change by 5 percent at most. Two opposite corners are enough to notice a
                // vignette that sits off centre along that diagonal.
                const int cw = w / 10, ch = h / 10;
                EXPECT_LT(meanLuminance(out, w, 0, 0, cw, ch), 0.9 * meanLuminance(photo, w, 0, 0, cw, ch));
                EXPECT_LT(meanLuminance(out, w, w - cw, h - ch, w, h),
                          0.9 * meanLuminance(photo, w, w - cw, h - ch, w, h));
                EXPECT_NEAR(meanLuminance(out, w, w / 2 - cw, h / 2 - ch, w / 2 + cw, h / 2 + ch) /
                                meanLuminance(photo, w, w / 2 - cw, h / 2 - ch, w / 2 + cw, h / 2 + ch),
                            1.0, 0.05);
            }
        }
    }
}

} // namespace

namespace {

// Luminance 0..1 of pixel i (an index into the samples).
double lumAt(const std::vector<uint16_t> &img, size_t i)
{
    // Reads the samples i to i + 2, so i must be the first sample of a pixel, a multiple of 3.
    return (0.2125 * img[i] + 0.7154 * img[i + 1] + 0.0721 * img[i + 2]) / 65535.0;
}

} // namespace

// The waves light the photo but keep its shadows: on the dark, the middle and
// the bright photograph of a series, at the defaults and at full "Prägung",
// the pixels of dark but not black input neither turn pure black nor lose
// their differences (the spread of the output over them stays a good part
// of the input's).
TEST_F(TextureOverlays, WavesKeepTheShadowDetail)
{
    SlotRestore restore{{400}};
    // Slot 400 is the one the waves read at their default type, so the shipped texture is tested
    // and not the synthetic one.
    loadPackSlot(400);
    for (const char *name : {"OldHouse/OldHouse1.jpg", "OldHouse/OldHouse2.jpg", "SeaRock/SeaRock2.jpg"}) {
        std::vector<uint16_t> photo;
        int w = 0, h = 0;
        ASSERT_TRUE(tmtest::loadPhoto(name, photo, w, h, 540, 360));
        for (float emboss : {0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << name << " Prägung " << emboss);
            Params p = defaultsOf("MP_calcPixelStructureWave", w, h);
            p.p[kWaveTexRowEmboss][0] = emboss;
            const std::vector<uint16_t> out = runOn("MP_calcPixelStructureWave", photo, w, h, p);
            size_t dark = 0, black = 0;
            double inSum = 0, inSq = 0, outSum = 0, outSq = 0;
            for (size_t i = 0; i < photo.size(); i += 3) {
                const double l = lumAt(photo, i);
                // Pixels are chosen by the luminance of the input alone. Below 0.02 they are
                // practically black already and would count as lost shadows without the kernel's
                // doing; above 0.3 they are no longer shadows.
                if (l < 0.02 || l > 0.3)
                    continue;
                ++dark;
                black += out[i] == 0 && out[i + 1] == 0 && out[i + 2] == 0;
                const double o = lumAt(out, i);
                inSum += l, inSq += l * l, outSum += o, outSq += o * o;
            }
            // At least a twentieth of the pixels must be dark, 9720 in an image of 540 x 360. With
            // fewer, the share and the spread below would say little, and n could even be 0.
            ASSERT_GT(dark, photo.size() / 3 / 20) << "too few dark pixels to tell";
            EXPECT_LT(double(black), 0.005 * double(dark));
            const double n = double(dark);
            // Standard deviation as the root of the mean square less the squared mean, which needs
            // only running sums and no second pass.
            const double inSpread = std::sqrt(inSq / n - (inSum / n) * (inSum / n));
            // If the output is nearly uniform, rounding can push the difference slightly below 0.
            // The limit keeps the root from becoming NaN, so the check below fails with a readable
            // spread of 0.
            const double outSpread = std::sqrt(std::max(0.0, outSq / n - (outSum / n) * (outSum / n)));
            // The output must keep more than 40 percent of the input's spread. The count of black
            // pixels alone wouldn't notice shadows flattened to one dark grey.
            EXPECT_GT(outSpread, 0.4 * inSpread);
        }
    }
}
