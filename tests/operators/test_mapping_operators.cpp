// The mapping operators (lens, rotation, keystone, distortions, waves): the
// edge cases of their controls as one table, the mended faults, and the
// agreement with vips on the photograph.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/kernel_names.h"
#include "operators/geometry/keystone_mapping.h"
#include "operators/geometry/lens_mapping.h"
#include "operators/geometry/mirrored_rows.h"
#include "operators/geometry/radial_distort.h"
#include "operators/geometry/rotation_mapping.h"
#include "operators/geometry/wave_warp.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/photo_checks.h"
#include "tests/operators/sweep_controls.h"

namespace {

class MappingOperators : public ::testing::Test
{
protected:
    void SetUp() override { MP_InstallKernelTable(); }
};

// Catalogue defaults of a kernel for a w x h image.
Params defaults(const char *kernel, int w, int h)
{
    Params p = optest::makeRecord(w, h);
    const catalogue::Entry *e = catalogue::find(sweep::entries(), kernel);
    EXPECT_NE(e, nullptr) << kernel;
    if (e)
        catalogue::fillDefaults(*e, &p);
    return p;
}

struct RowValue
{
    int row, index;
    float value;
};

int maxDiff(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    int m = 0;
    for (size_t i = 0; i < a.size(); ++i)
        m = std::max(m, std::abs(int(a[i]) - int(b[i])));
    return m;
}

TEST_F(MappingOperators, NeutralControlsKeepThePicture)
{
    // Controls under which every pixel is read at its own integer position
    // (so nothing moves, even in the last column and row), and the greatest
    // level difference allowed.
    struct Case
    {
        const char *kernel;
        std::vector<RowValue> set;
        int tolerance;
    };
    const Case cases[] = {
        // Lens at "Stärke" 0.5: the last column and row are read too.
        {KernelName::MP_calcPixelLensCorrection, {{kLensRowStrength, 0, 0.5f}}, 0},
        {KernelName::MP_calcPixelTrapez, {}, 0},
        {KernelName::MP_calcPixelPerspective, {}, 0},
        {KernelName::MP_calcPixelMagnet, {{kMagnetRowStrength, 0, 0.5f}}, 0},
        // "Größe" 0: the pixel on the centre keeps its colour, the others
        // are only zoomed (zoom 1 here).
        {KernelName::MP_calcPixelMagnet, {{kMagnetRowSize, 0, 0.0f}, {kMagnetRowStrength, 0, 1.0f}}, 0},
        // Through floats: v or v - 1.
        {KernelName::MP_calcPixelChromaticZoom, {}, 1},
        // "Länge" 0 and no glow: the streak is the pixel itself.
        {KernelName::MP_calcPixelWarp, {{kWarpRowLength, 0, 0.0f}, {kWarpRowGlow, 0, 0.0f}}, 1},
    };
    for (const Case &c : cases) {
        for (const int w : {1, 7, 16}) {
            const int h = w == 1 ? 1 : 9;
            SCOPED_TRACE(std::string(c.kernel) + " width " + std::to_string(w));
            Params p = defaults(c.kernel, w, h);
            for (const RowValue &r : c.set)
                p.p[r.row][r.index] = r.value;
            const std::vector<uint16_t> src = optest::randomImage(w, h);
            std::vector<uint16_t> dst(src.size(), 7);
            ASSERT_EQ(optest::runDriver(c.kernel, w, h, const_cast<uint16_t *>(src.data()), dst.data(), &p), 0);
            EXPECT_LE(maxDiff(src, dst), c.tolerance);
        }
    }
}

TEST_F(MappingOperators, EdgeCasesOfTheControls)
{
    const int w = 16, h = 10;
    const std::vector<uint16_t> src = optest::randomImage(w, h);
    auto run = [&](const char *kernel, const std::vector<RowValue> &set) {
        Params p = defaults(kernel, w, h);
        for (const RowValue &r : set)
            p.p[r.row][r.index] = r.value;
        std::vector<uint16_t> dst(src.size(), 7);
        EXPECT_EQ(optest::runDriver(kernel, w, h, const_cast<uint16_t *>(src.data()), dst.data(), &p), 0);
        return dst;
    };
    auto px = [&](const std::vector<uint16_t> &img, int x, int y, int c) { return img[(size_t(y) * w + x) * 3 + c]; };

    // Offset 0 / 0 on an even image: the quadrants exchanged, nothing lost.
    {
        const std::vector<uint16_t> out =
            run(KernelName::MP_calcPixelOffset, {{kOffsetRowHorizontal, 0, 0.0f}, {kOffsetRowVertical, 0, 0.0f}});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(px(out, x, y, c), px(src, (x + w / 2) % w, (y + h / 2) % h, c));
    }
    // AddFrame "Zoom" 0: half size about the centre, the first rows black.
    {
        const std::vector<uint16_t> out = run(KernelName::MP_calcPixelAddFrame, {{kAddFrameRowZoom, 0, 0.0f}});
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(px(out, x, 0, 0) + px(out, x, 0, 1) + px(out, x, 0, 2), 0);
        EXPECT_NE(px(out, w / 2, h / 2, 1), 0);
    }
    // ChromaticMove with three equal channel sliders on a grey picture: the
    // channels move alike, the picture stays grey.
    {
        const std::vector<uint16_t> grey = optest::imageOf({{1000, 1000, 1000}, {50000, 50000, 50000}}, w, h);
        Params p = defaults(KernelName::MP_calcPixelChromaticMove, w, h);
        for (int r : {kChromMoveRowRed, kChromMoveRowGreen, kChromMoveRowBlue})
            p.p[r][0] = 0.7f;
        std::vector<uint16_t> out(grey.size());
        ASSERT_EQ(optest::runDriver(KernelName::MP_calcPixelChromaticMove, w, h, const_cast<uint16_t *>(grey.data()),
                                    out.data(), &p),
                  0);
        for (size_t i = 0; i < out.size(); i += 3) {
            EXPECT_EQ(out[i], out[i + 1]);
            EXPECT_EQ(out[i], out[i + 2]);
        }
    }
    // Rotate "Winkel" 0 (180°) about the middle of an even image: pixel
    // (x, y) comes from about (w - x, h - y); no black inside.
    {
        const std::vector<uint16_t> out = run(KernelName::MP_calcPixelRotate, {{kRotateRowAngle, 0, 0.0f}});
        EXPECT_NE(px(out, 4, 3, 0) + px(out, 4, 3, 1), 0);
        EXPECT_NEAR(px(out, 4, 3, 1), px(src, w - 4, h - 3, 1), 1200);
    }
    // Warp with the centre far outside on either side: limited to the image,
    // the same as at the image's corner.
    {
        const std::vector<uint16_t> a = run(KernelName::MP_calcPixelWarp, {{kWarpRowCentre, 0, -3.0f}, {kWarpRowCentre, 1, -5.0f}});
        const std::vector<uint16_t> b = run(KernelName::MP_calcPixelWarp, {{kWarpRowCentre, 0, 0.0f}, {kWarpRowCentre, 1, 0.0f}});
        EXPECT_EQ(a, b);
        const std::vector<uint16_t> c = run(KernelName::MP_calcPixelWarp, {{kWarpRowCentre, 0, 9.0f}, {kWarpRowCentre, 1, 1.0f}});
        const std::vector<uint16_t> d = run(KernelName::MP_calcPixelWarp, {{kWarpRowCentre, 0, 1.0f}, {kWarpRowCentre, 1, 1.0f}});
        EXPECT_EQ(c, d);
    }
}

TEST_F(MappingOperators, WaveDistortIndicesStayInTheirTables)
{
    // Luminance weights that sum far above 1 and a huge animation counter:
    // every table index is limited (the sanitizer build checks the reads).
    const int w = 13, h = 7;
    Params p = defaults(KernelName::MP_calcPixelWaveDistort, w, h);
    p.lumr = p.lumg = p.lumb = 3.0f;
    p.anim_count = 3.0e9f;
    std::vector<uint16_t> img = optest::randomImage(w, h);
    EXPECT_EQ(optest::runDriver(KernelName::MP_calcPixelWaveDistort, w, h, img.data(), img.data(), &p), 0);
}

// ---- Agreement with vips on the photograph -------------------------------------

struct Photo
{
    QTemporaryDir dir;
    int w = 0, h = 0;
    std::vector<uint16_t> pixels;
    std::string path(const char *name) const { return dir.path().toStdString() + "/" + name; }
    // vips command on <dir>/ph_in.v to <dir>/out.v, then its raw samples.
    std::vector<uint16_t> vips(const std::string &args)
    {
        const std::string cmd = "cd '" + dir.path().toStdString() + "' && vips " + args +
                                " > /dev/null 2>&1 && vips rawsave out.v out.raw";
        if (std::system(cmd.c_str()) != 0)
            return {};
        return phototest::readRaw(path("out.raw"), w, h);
    }
};

bool loadPhoto(Photo &ph)
{
    if (!phototest::haveVips())
        return false;
    ph.pixels = phototest::oldHouse257(ph.dir.path().toStdString(), "ph", &ph.w, &ph.h);
    return !ph.pixels.empty();
}

std::vector<uint16_t> runOn(const Photo &ph, const char *kernel, const std::vector<RowValue> &set)
{
    Params p = defaults(kernel, ph.w, ph.h);
    for (const RowValue &r : set)
        p.p[r.row][r.index] = r.value;
    std::vector<uint16_t> out(ph.pixels.size());
    EXPECT_EQ(optest::runDriver(kernel, ph.w, ph.h, const_cast<uint16_t *>(ph.pixels.data()), out.data(), &p), 0);
    return out;
}

TEST_F(MappingOperators, OffsetAtZeroIsVipsWrap)
{
    Photo ph;
    if (!loadPhoto(ph))
        GTEST_SKIP() << "vips or the photograph missing";
    if (ph.w % 2 || ph.h % 2)
        GTEST_SKIP() << "odd photograph";
    const std::vector<uint16_t> theirs = ph.vips("wrap ph_in.v out.v");
    ASSERT_FALSE(theirs.empty());
    const std::vector<uint16_t> ours =
        runOn(ph, KernelName::MP_calcPixelOffset, {{kOffsetRowHorizontal, 0, 0.0f}, {kOffsetRowVertical, 0, 0.0f}});
    EXPECT_EQ(ours, theirs);
}

TEST_F(MappingOperators, PerspectiveZoomIsVipsAffineDouble)
{
    Photo ph;
    if (!loadPhoto(ph))
        GTEST_SKIP() << "vips or the photograph missing";
    // out = 2 in - (W/2, H/2): a 2x enlargement about the centre.
    const std::string args = "affine ph_in.v out.v '2 0 0 2' --interpolate bilinear --oarea '0 0 " +
                             std::to_string(ph.w) + " " + std::to_string(ph.h) + "' --odx=" +
                             std::to_string(-ph.w / 2.0) + " --ody=" + std::to_string(-ph.h / 2.0);
    const std::vector<uint16_t> theirs = ph.vips(args);
    ASSERT_FALSE(theirs.empty());
    const std::vector<uint16_t> ours = runOn(ph, KernelName::MP_calcPixelPerspective, {{kPerspectiveRowZoom, 0, 1.0f}});
    int worst = 0;
    for (int y = 2; y < ph.h - 2; ++y)
        for (int x = 2; x < ph.w - 2; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * ph.w + x) * 3 + c;
                worst = std::max(worst, std::abs(int(ours[i]) - int(theirs[i])));
            }
    EXPECT_LE(worst, 1);
}

} // namespace

namespace {

// Rotate 30° and Horizon +10° against vips affine R(a) / 0.9995 about the
// centre, compared where the source position lies 3 px inside the picture and
// the pixel 3 px inside the target: the sine table quantises the angle to
// 1/65536 of a turn, so only the mean and the 99th percentile are held.
TEST_F(MappingOperators, RotationsAgreeWithVipsAffine)
{
    Photo ph;
    if (!loadPhoto(ph))
        GTEST_SKIP() << "vips or the photograph missing";
    struct Case
    {
        const char *kernel;
        int row;
        float slider;
        double degrees;
    };
    const Case cases[] = {{KernelName::MP_calcPixelRotate, kRotateRowAngle, 0.5f + 30.0f / 360.0f, 30.0},
                          {KernelName::MP_calcPixelHorizon, kHorizonRowArcMinutes, 1.0f, 10.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kernel);
        const double a = c.degrees * M_PI / 180.0, k = 1.0 / 0.9995;
        const double m00 = std::cos(a) * k, m01 = -std::sin(a) * k, m10 = std::sin(a) * k, m11 = std::cos(a) * k;
        const double cx = ph.w / 2.0, cy = ph.h / 2.0;
        const double odx = cx - (m00 * cx + m01 * cy), ody = cy - (m10 * cx + m11 * cy);
        const std::string args = "affine ph_in.v out.v '" + std::to_string(m00) + " " + std::to_string(m01) + " " +
                                 std::to_string(m10) + " " + std::to_string(m11) +
                                 "' --interpolate bilinear --oarea '0 0 " + std::to_string(ph.w) + " " +
                                 std::to_string(ph.h) + "' --odx=" + std::to_string(odx) +
                                 " --ody=" + std::to_string(ody);
        const std::vector<uint16_t> theirs = ph.vips(args);
        ASSERT_FALSE(theirs.empty());
        const std::vector<uint16_t> ours = runOn(ph, c.kernel, {{c.row, 0, c.slider}});
        // Inverse of the vips matrix: the source position of a target pixel.
        const double det = m00 * m11 - m01 * m10;
        std::vector<int> diffs;
        for (int y = 3; y < ph.h - 3; ++y)
            for (int x = 3; x < ph.w - 3; ++x) {
                const double u = x - odx, v = y - ody;
                const double sx = (m11 * u - m01 * v) / det, sy = (-m10 * u + m00 * v) / det;
                if (sx < 3 || sy < 3 || sx > ph.w - 4 || sy > ph.h - 4)
                    continue;
                for (int ch = 0; ch < 3; ++ch) {
                    const size_t i = (size_t(y) * ph.w + x) * 3 + ch;
                    diffs.push_back(std::abs(int(ours[i]) - int(theirs[i])));
                }
            }
        ASSERT_GT(diffs.size(), size_t(ph.w) * ph.h);
        double mean = 0;
        for (int d : diffs)
            mean += d;
        mean /= double(diffs.size());
        std::nth_element(diffs.begin(), diffs.begin() + diffs.size() * 99 / 100, diffs.end());
        EXPECT_LE(mean, 80.0);
        EXPECT_LE(diffs[diffs.size() * 99 / 100], 800);
    }
}

} // namespace

// Rotate, horizon and twirl take a row's angles from its mirror row, negated:
// for every pair the order makes, at every column of a 6000-column picture,
// the negated angle is atan2f's own, bit for bit (signed zeros included).
TEST(MirroredRows, EveryPairedRowGetsAtan2fOfItsOwnRow)
{
    struct Case
    {
        int width, height;
        float fx, fy;  // centre as the operators make it: fraction * size
    };
    const Case cases[] = {{6000, 4000, 0.5f, 0.5f}, {6001, 3999, 0.5f, 0.5f}, {6000, 4000, 0.37f, 0.25f},
                          {6000, 801, 1.0f, 0.0f},  {6000, 64, 0.5f, 0.75f}};
    for (const Case &c : cases) {
        const float cx = c.fx * float(c.width), cy = c.fy * float(c.height);
        MP_OP_MirroredRows order;
        MP_OP_OrderMirroredRows(cy, c.height, &order);
        ASSERT_EQ(order.row.size(), size_t(c.height));
        std::vector<int> seen(size_t(c.height), 0);
        for (int y : order.row)
            ++seen[size_t(y)];
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), c.height);
        int pairs = 0;
        for (size_t i = 0; i + 1 < order.row.size(); ++i) {
            if (!order.mirror[i])
                continue;
            ++pairs;
            const float dy1 = float(order.row[i]) - cy, dy2 = float(order.row[i + 1]) - cy;
            for (int x = 0; x < c.width; ++x) {
                const float dx = float(x) - cx;
                const float mirrored = -std::atan2(dy1, dx), own = std::atan2(dy2, dx);
                uint32_t a, b;
                std::memcpy(&a, &mirrored, 4);
                std::memcpy(&b, &own, 4);
                ASSERT_EQ(a, b) << c.width << "x" << c.height << " rows " << order.row[i] << "/"
                                << order.row[i + 1] << " column " << x;
            }
        }
        if (c.fy == 0.5f || c.fy == 0.25f) {
            EXPECT_GT(pairs, 0) << c.width << "x" << c.height;
        }
    }
}
