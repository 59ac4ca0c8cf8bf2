// Area weighting: prepared area lists against an independent evaluation of
// the area formula, additive and subtractive areas, hardness, shape, the low
// clipping, panorama wrap-around, and repeated preparation of one record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "tests/engine/engine_test_support.h"

namespace {

// The members are in the order of the eight floats of a slot in the record. Type 1 adds, type 2
// subtracts and 0 marks an unused slot. Radii and centre are fractions of the image size, so one
// area fits every resolution.
struct Area
{
    float type, rx, ry, hardness, shape, strength, cx, cy;
};

// Writes area i to slot firstSlot + i of the given row, eight floats per slot. The zero fill
// matters, since slots left out must read as type 0. Nothing is checked here, so the caller must
// keep row and slots within the record.
std::unique_ptr<Params> makeRecord(int row, const std::vector<Area> &areas, int firstSlot = 0)
{
    std::unique_ptr<Params> p(new Params);
    std::memset(p.get(), 0, sizeof(Params));
    for (size_t i = 0; i < areas.size(); ++i) {
        float *v = p->p[row] + 8 * (firstSlot + int(i));
        const Area &a = areas[i];
        v[0] = a.type; v[1] = a.rx; v[2] = a.ry; v[3] = a.hardness;
        v[4] = a.shape; v[5] = a.strength; v[6] = a.cx; v[7] = a.cy;
    }
    return p;
}

// Reads the weight of each pixel, row by row. The record has to be prepared for the same w and h
// beforehand. The row argument is 0 even for records prepared with another row, such as 7 in
// WeightsFollowTheAreaFormula.
std::vector<float> weights(int w, int h, const Params *p)
{
    std::vector<float> out(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[size_t(y) * w + x] = MP_calcGeometryMethodOpacity(x, y, w, h, 0, p);
    return out;
}

// Independent evaluation in double of one area's falloff at pixel (x, y):
// -1 when the pixel is outside; NAN when it lies so close to the edge
// (L > 0.999) that the 16,384-step table may legitimately differ.
double areaFalloff(const Area &a, int x, int y, int w, int h, bool panorama)
{
    // The offset keeps the radius above zero for a stored 0. A stored 0.2 on 100 pixels gives
    // (0.001 + 0.1998) * 100 = 20.08 pixels, the radius that several tests below count on.
    const double rx = (0.001 + 0.999 * a.rx) * w;
    const double ry = (0.001 + 0.999 * a.ry) * h;
    const double shape = 0.001 + 0.999 * a.shape;
    // The exponent sets the outline: a stored shape of 0 gives about 1, a diamond; 0.5 gives about
    // 2, an ellipse; 1 gives 4^2 + 2 = 18, nearly a rectangle. Both branches meet at 2, so the
    // outline changes without a jump.
    const double n = shape < 0.5 ? 2 * shape + 1 : std::pow(8 * (shape - 0.5), 2) + 2;
    // Full hardness gives the power 0.001, which keeps the falloff near 1 up to the rim; hardness
    // 0 gives 2, a soft slope.
    const double edge = 0.001 + (1 - a.hardness) * 1.999;
    const double cx = double(a.cx) * w;
    double ddx = std::fabs(x - cx);
    // In a panorama the left and right sides touch, so the shortest of three distances counts.
    // With w = 200 and the centre at 200, column 5 is 195, 395 or 5 pixels away, and 5 is used.
    // Only the horizontal axis wraps.
    if (panorama)
        ddx = std::min({ddx, std::fabs(x - w - cx), std::fabs(x + w - cx)});
    const double dx = ddx / rx;
    const double dy = std::fabs(y - double(a.cy) * h) / ry;
    // Beyond one radius on either axis the pixel is outside whatever the exponent, so the powers
    // need not be computed.
    if (dx > 1.0 || dy > 1.0)
        return -1.0;
    const double L = std::pow(dx, n) + std::pow(dy, n);
    if (L > 0.999)
        return L >= 1.001 ? -1.0 : NAN;
    // At the centre L is 0 and the result is exactly the strength. The inner exponent is 1 for n =
    // 1 and falls to 1 / 2.36 for n = 18.
    return a.strength * std::pow(1 - std::pow(L, 1 / (n * 0.08 + 0.92)), edge);
}

// Combines the areas of a pixel: the strongest additive falloff minus the strongest subtractive
// one, so overlapping areas of one kind do not add up. The result is NAN as soon as one area
// cannot be decided at this pixel.
double referenceWeight(const std::vector<Area> &areas, int x, int y, int w, int h, bool panorama)
{
    // -1 means that no area of the kind covers the pixel. It differs from a falloff of 0, which is
    // a valid value inside an area.
    double add = -1, sub = -1;
    bool anyAdditive = false;
    for (const Area &a : areas) {
        if (a.type != 1.0f && a.type != 2.0f)
            continue;
        const double v = areaFalloff(a, x, y, w, h, panorama);
        if (std::isnan(v))
            return NAN;
        if (a.type == 1.0f) {
            anyAdditive = true;
            add = std::max(add, v);
        } else {
            sub = std::max(sub, v);
        }
    }
    // A pixel outside every additive area gets 0, but if the record has no additive area at all,
    // the operator applies everywhere and the base is 1.
    if (add < 0)
        add = anyAdditive ? 0 : 1;
    const double wgt = sub >= 0 ? add - sub : add;
    // The low clipping also catches negative differences, where the subtractive falloff is the
    // stronger one.
    if (wgt < 0.0025)
        return 0;
    return std::min(wgt, 1.0);
}

} // namespace

TEST(AreaWeighting, NoAreaGivesWeightOneEverywhere)
{
    auto p = makeRecord(3, {});
    // The single-pixel and single-column sizes check that the weight of 1 does not depend on the
    // resolution.
    for (auto size : {std::pair<int, int>{1, 1}, {7, 5}, {1, 9}}) {
        ASSERT_EQ(MP_prepareGeometryMethod(size.first, size.second, 3, p.get()), MP_SUCCESS);
        EXPECT_EQ(p->geometry_needed, 0);
        EXPECT_EQ(p->geometry_addam, 0);
        EXPECT_EQ(p->geometry_subam, 0);
        for (float v : weights(size.first, size.second, p.get()))
            EXPECT_EQ(v, 1.0f);
    }
}

TEST(AreaWeighting, RecordFieldsListTheAreasByKind)
{
    // Slots 0 and 4 unused; type 3 counts as in use but joins neither list.
    auto p = makeRecord(5, {{2, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.3f, 0.3f},
                            {0, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.3f, 0.3f},
                            {1, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.6f, 0.6f},
                            {3, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.5f, 0.5f},
                            {1, 0.1f, 0.1f, 0.5f, 0.5f, 1, 0.2f, 0.8f}},
                         1);
    ASSERT_EQ(MP_prepareGeometryMethod(64, 48, 5, p.get()), MP_SUCCESS);
    // Slots 1 to 5 hold the types 2, 0, 1, 3 and 1, so four of them are in use; the type 0 in slot
    // 2 is not counted.
    EXPECT_EQ(p->geometry_needed, 4);
    ASSERT_EQ(p->geometry_addam, 2);
    // The lists hold slot numbers and not positions in the vector above. The areas start at slot
    // 1, so the third and fifth area appear as 3 and 5.
    EXPECT_EQ(p->geometry_addidx[0], 3);
    EXPECT_EQ(p->geometry_addidx[1], 5);
    ASSERT_EQ(p->geometry_subam, 1);
    EXPECT_EQ(p->geometry_subidx[0], 1);

    // An area of another kind alone does not confine the operator.
    auto q = makeRecord(0, {{3, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.5f, 0.5f}});
    ASSERT_EQ(MP_prepareGeometryMethod(20, 10, 0, q.get()), MP_SUCCESS);
    // The area is counted as in use, yet the weight stays 1, because only types 1 and 2 enter the
    // lists that shape it.
    EXPECT_EQ(q->geometry_needed, 1);
    for (float v : weights(20, 10, q.get()))
        EXPECT_EQ(v, 1.0f);
}

TEST(AreaWeighting, WeightsFollowTheAreaFormula)
{
    struct Case
    {
        const char *name;
        std::vector<Area> areas;
    };
    const Case cases[] = {
        {"one soft additive", {{1, 0.3f, 0.4f, 0.0f, 0.3f, 0.9f, 0.45f, 0.55f}}},
        {"half-hard superellipse", {{1, 0.35f, 0.25f, 0.5f, 0.8f, 1.0f, 0.5f, 0.5f}}},
        {"diamond", {{1, 0.4f, 0.4f, 0.3f, 0.0f, 0.7f, 0.4f, 0.5f}}},
        {"two additive, overlapping",
         {{1, 0.3f, 0.3f, 0.2f, 0.5f, 0.6f, 0.35f, 0.5f}, {1, 0.25f, 0.35f, 0.6f, 0.2f, 0.9f, 0.6f, 0.4f}}},
        {"additive minus subtractive",
         {{1, 0.45f, 0.45f, 0.3f, 0.6f, 1.0f, 0.5f, 0.5f}, {2, 0.15f, 0.2f, 0.1f, 0.5f, 0.8f, 0.55f, 0.45f}}},
        {"subtractive only", {{2, 0.3f, 0.2f, 0.0f, 0.4f, 0.75f, 0.3f, 0.7f}}},
        {"area beyond the border", {{1, 0.3f, 0.3f, 0.0f, 0.5f, 1.0f, 0.95f, 0.05f}}},
    };
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 13}, {13, 1}, {37, 23}, {160, 90}};
    for (const Case &c : cases) {
        // One record serves all five sizes in turn, so each preparation must start from the values
        // as written and not from those scaled for the size before.
        auto p = makeRecord(7, c.areas);
        for (auto size : sizes) {
            const int w = size.first, h = size.second;
            SCOPED_TRACE(testing::Message() << c.name << " " << w << "x" << h);
            ASSERT_EQ(MP_prepareGeometryMethod(w, h, 7, p.get()), MP_SUCCESS);
            const std::vector<float> got = weights(w, h, p.get());
            int compared = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // The reference is computed without wrap-around, so the global panorama mode
                    // has to be off when this test runs. That is why the panorama test puts the
                    // earlier mode back.
                    const double want = referenceWeight(c.areas, x, y, w, h, false);
                    if (std::isnan(want))
                        continue;
                    ++compared;
                    ASSERT_NEAR(got[size_t(y) * w + x], want, 0.01) << "at " << x << "," << y;
                }
            }
            // Skipped pixels must not hollow out the test. For 1 x 1 the bound is 0, so the only
            // pixel has to be compared; for 1 x 13 at least 7 have to be.
            EXPECT_GT(compared, w * h / 2);
        }
    }
}

TEST(AreaWeighting, CentreCarriesTheStrengthAndUncoveredPixelsAreZero)
{
    auto p = makeRecord(0, {{1, 0.2f, 0.2f, 0.0f, 0.5f, 0.8f, 0.5f, 0.5f}});
    ASSERT_EQ(MP_prepareGeometryMethod(100, 100, 0, p.get()), MP_SUCCESS);
    // Pixel 50 lies exactly on the centre at 0.5 * 100, so the strength comes back without
    // rounding and can be compared exactly. The other points are at least 25 pixels away, outside
    // the radius of 20.08.
    EXPECT_EQ(MP_calcGeometryMethodOpacity(50, 50, 100, 100, 0, p.get()), 0.8f);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(0, 0, 100, 100, 0, p.get()), 0.0f);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(99, 50, 100, 100, 0, p.get()), 0.0f);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(50, 75, 100, 100, 0, p.get()), 0.0f);
}

TEST(AreaWeighting, SubtractiveAreasHoldTheOperatorBack)
{
    // Only a subtractive area: 1 outside, 1 - falloff inside.
    auto p = makeRecord(0, {{2, 0.2f, 0.2f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f}});
    ASSERT_EQ(MP_prepareGeometryMethod(100, 100, 0, p.get()), MP_SUCCESS);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(50, 50, 100, 100, 0, p.get()), 0.5f);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(5, 5, 100, 100, 0, p.get()), 1.0f);
    // Ten pixels from the centre is inside the radius of 20.08, so the weight is between the 0.5
    // of the centre and the 1 outside.
    const float near = MP_calcGeometryMethodOpacity(60, 50, 100, 100, 0, p.get());
    EXPECT_GT(near, 0.5f);
    EXPECT_LT(near, 1.0f);

    // A full-strength subtractive centre inside an additive area cancels it
    // to 0; the weight never goes below 0.
    auto q = makeRecord(0, {{1, 0.4f, 0.4f, 1.0f, 0.5f, 0.6f, 0.5f, 0.5f},
                            {2, 0.1f, 0.1f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f}});
    ASSERT_EQ(MP_prepareGeometryMethod(100, 100, 0, q.get()), MP_SUCCESS);
    // 0.6 - 1.0 would be -0.4. In the next check the pixel is 20 pixels down, outside the
    // subtractive radius of 10.09 but well inside the additive one of 40.06, so the full 0.6 is
    // left.
    EXPECT_EQ(MP_calcGeometryMethodOpacity(50, 50, 100, 100, 0, q.get()), 0.0f);
    EXPECT_NEAR(MP_calcGeometryMethodOpacity(50, 70, 100, 100, 0, q.get()), 0.6f, 0.01f);
}

TEST(AreaWeighting, HardnessSharpensTheEdge)
{
    // Along a row from the centre to beyond the radius (20 px).
    auto hard = makeRecord(0, {{1, 0.2f, 0.2f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f}});
    auto soft = makeRecord(0, {{1, 0.2f, 0.2f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f}});
    ASSERT_EQ(MP_prepareGeometryMethod(100, 100, 0, hard.get()), MP_SUCCESS);
    // The weights of the hard area are read before the soft one is prepared, so the test does not
    // depend on two records being ready at the same time.
    std::vector<float> h = weights(100, 100, hard.get());
    ASSERT_EQ(MP_prepareGeometryMethod(100, 100, 0, soft.get()), MP_SUCCESS);
    std::vector<float> s = weights(100, 100, soft.get());
    for (int x = 51; x <= 68; ++x) {
        EXPECT_GT(h[50 * 100 + x], 0.98f) << x;  // edge power 0.001: flat almost to the rim
        EXPECT_LT(s[50 * 100 + x], s[50 * 100 + x - 1]) << x;  // soft: falls steadily
    }
    // At 12 pixels the distance is about 0.6 of the radius and the soft falloff is near 0.38.
    // Column 71 is 21 pixels out and beyond the rim of 20.08 for both areas.
    EXPECT_LT(s[50 * 100 + 62], 0.5f);
    EXPECT_EQ(h[50 * 100 + 71], 0.0f);
    EXPECT_EQ(s[50 * 100 + 71], 0.0f);
}

TEST(AreaWeighting, ShapeRunsFromDiamondToRectangle)
{
    // Offsets of 0.8 radius on both axes: outside a diamond (0.8 + 0.8 > 1),
    // inside the near-rectangle of shape 1 (2 x 0.8^18 is small).
    auto diamond = makeRecord(0, {{1, 0.25f, 0.25f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f}});
    auto rect = makeRecord(0, {{1, 0.25f, 0.25f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f}});
    // A stored radius of 0.25 gives 25.075 pixels, so an offset of 20 is about 0.8 of it. Both
    // areas have full hardness, so a pixel is either close to 1 or exactly 0 and the outline alone
    // decides.
    const int cornerX = 50 + 20, cornerY = 50 + 20, axisX = 50 + 20;
    ASSERT_EQ(MP_prepareGeometryMethod(100, 100, 0, diamond.get()), MP_SUCCESS);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(cornerX, cornerY, 100, 100, 0, diamond.get()), 0.0f);
    EXPECT_GT(MP_calcGeometryMethodOpacity(axisX, 50, 100, 100, 0, diamond.get()), 0.9f);
    ASSERT_EQ(MP_prepareGeometryMethod(100, 100, 0, rect.get()), MP_SUCCESS);
    EXPECT_GT(MP_calcGeometryMethodOpacity(cornerX, cornerY, 100, 100, 0, rect.get()), 0.9f);
    EXPECT_GT(MP_calcGeometryMethodOpacity(axisX, 50, 100, 100, 0, rect.get()), 0.9f);
}

TEST(AreaWeighting, WeightsBelowTheLowClippingAreZero)
{
    struct Case
    {
        float strength, expected;
    };
    // The limit is 0.0025: 0.0024 falls below it and becomes 0, while 0.003 passes unchanged. The
    // clipping cuts off small weights but does not shift the larger ones.
    const Case cases[] = {{0.002f, 0.0f}, {0.0024f, 0.0f}, {0.003f, 0.003f}, {1.0f, 1.0f}};
    for (const Case &c : cases) {
        auto p = makeRecord(0, {{1, 0.2f, 0.2f, 0.5f, 0.5f, c.strength, 0.5f, 0.5f}});
        ASSERT_EQ(MP_prepareGeometryMethod(40, 40, 0, p.get()), MP_SUCCESS);
        EXPECT_EQ(MP_calcGeometryMethodOpacity(20, 20, 40, 40, 0, p.get()), c.expected) << c.strength;
    }
    // Subtractive: 1 - 0.998 = 0.002 is clipped as well.
    auto s = makeRecord(0, {{2, 0.2f, 0.2f, 0.5f, 0.5f, 0.998f, 0.5f, 0.5f}});
    ASSERT_EQ(MP_prepareGeometryMethod(40, 40, 0, s.get()), MP_SUCCESS);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(20, 20, 40, 40, 0, s.get()), 0.0f);
}

TEST(AreaWeighting, PanoramaWrapsAreasAcrossTheSides)
{
    const int previous = MP_UI_GetPanoramaMode();
    // The centre is on the right border, at column 200 of 200, with a radius of 20.18 pixels. Half
    // of the area therefore lies outside the image unless it wraps.
    const std::vector<Area> areas = {{1, 0.1f, 0.3f, 0.0f, 0.5f, 1.0f, 1.0f, 0.5f}};
    auto p = makeRecord(2, areas);
    const int w = 200, h = 60;

    MP_UI_SetPanoramaMode(0);
    ASSERT_EQ(MP_prepareGeometryMethod(w, h, 2, p.get()), MP_SUCCESS);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(0, 30, w, h, 2, p.get()), 0.0f);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(5, 30, w, h, 2, p.get()), 0.0f);
    EXPECT_GT(MP_calcGeometryMethodOpacity(w - 1, 30, w, h, 2, p.get()), 0.9f);

    MP_UI_SetPanoramaMode(1);
    // The record is prepared again after the mode has changed, before any weight is read.
    ASSERT_EQ(MP_prepareGeometryMethod(w, h, 2, p.get()), MP_SUCCESS);
    // Column 5 is 5 px from the wrapped centre, as column 195 is from the real one.
    EXPECT_GT(MP_calcGeometryMethodOpacity(0, 30, w, h, 2, p.get()), 0.9f);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(5, 30, w, h, 2, p.get()),
              MP_calcGeometryMethodOpacity(w - 5, 30, w, h, 2, p.get()));
    // Column 100 is 100 pixels from the centre in both directions, so wrapping must not reach it.
    EXPECT_EQ(MP_calcGeometryMethodOpacity(100, 30, w, h, 2, p.get()), 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double want = referenceWeight(areas, x, y, w, h, true);
            if (!std::isnan(want)) {
                ASSERT_NEAR(MP_calcGeometryMethodOpacity(x, y, w, h, 2, p.get()), want, 0.01) << x << "," << y;
            }
        }
    }
    // The mode is global to the engine, and other tests compare against a reference without
    // wrap-around.
    MP_UI_SetPanoramaMode(previous);
}

TEST(AreaWeighting, PreparingARecordAgainGivesTheSameAreas)
{
    const std::vector<Area> areas = {{1, 0.3f, 0.25f, 0.4f, 0.7f, 0.9f, 0.4f, 0.5f},
                                     {1, 0.2f, 0.3f, 0.0f, 0.2f, 0.6f, 0.75f, 0.3f},
                                     {2, 0.1f, 0.12f, 0.8f, 0.5f, 0.7f, 0.45f, 0.5f}};
    const int fullW = 300, fullH = 200, prevW = 75, prevH = 50;
    const int row = 4;  // the record's areas row

    // The expected weights come from records prepared just once, one per size, so they cannot
    // carry traces of an earlier preparation.
    auto once = makeRecord(row, areas);
    ASSERT_EQ(MP_prepareGeometryMethod(fullW, fullH, row, once.get()), MP_SUCCESS);
    const std::vector<float> expected = weights(fullW, fullH, once.get());
    auto previewOnce = makeRecord(row, areas);
    ASSERT_EQ(MP_prepareGeometryMethod(prevW, prevH, row, previewOnce.get()), MP_SUCCESS);
    const std::vector<float> expectedPreview = weights(prevW, prevH, previewOnce.get());

    // The same record: preview run, full run, full run again, preview again.
    auto rec = makeRecord(row, areas);
    // A copy that is never prepared, kept for the byte comparison of the area row at the end.
    const std::unique_ptr<Params> untouched = makeRecord(row, areas);
    ASSERT_EQ(MP_prepareGeometryMethod(prevW, prevH, row, rec.get()), MP_SUCCESS);
    // Exact equality, with no tolerance: a preparation that scaled the stored radii or centres in
    // place would already differ on the second run.
    EXPECT_EQ(weights(prevW, prevH, rec.get()), expectedPreview);
    ASSERT_EQ(MP_prepareGeometryMethod(fullW, fullH, row, rec.get()), MP_SUCCESS);
    EXPECT_EQ(weights(fullW, fullH, rec.get()), expected);
    ASSERT_EQ(MP_prepareGeometryMethod(fullW, fullH, row, rec.get()), MP_SUCCESS);
    EXPECT_EQ(weights(fullW, fullH, rec.get()), expected);
    ASSERT_EQ(MP_prepareGeometryMethod(prevW, prevH, row, rec.get()), MP_SUCCESS);
    EXPECT_EQ(weights(prevW, prevH, rec.get()), expectedPreview);

    // The caller's area row is as the caller wrote it, and the list fields
    // are those of a single preparation.
    EXPECT_EQ(std::memcmp(rec->p[row], untouched->p[row], sizeof(rec->p[row])), 0);
    EXPECT_EQ(rec->geometry_needed, once->geometry_needed);
    EXPECT_EQ(rec->geometry_addam, once->geometry_addam);
    EXPECT_EQ(rec->geometry_subam, once->geometry_subam);
    EXPECT_EQ(std::memcmp(rec->geometry_addidx, once->geometry_addidx, sizeof(rec->geometry_addidx)), 0);
    // The whole index arrays are compared, including the places past the counts, so entries left
    // over from an earlier preparation would show as well.
    EXPECT_EQ(std::memcmp(rec->geometry_subidx, once->geometry_subidx, sizeof(rec->geometry_subidx)), 0);
}

TEST(AreaWeighting, ThreadCountDoesNotChangeTheWeights)
{
    ThreadCountGuard threads;
    // Neither 131 nor 97 can be divided by 8, so eight threads cannot share whole rows or columns
    // evenly, and a wrong split at the end would show.
    auto p = makeRecord(1, {{1, 0.3f, 0.3f, 0.3f, 0.6f, 0.8f, 0.5f, 0.4f},
                            {2, 0.1f, 0.1f, 0.3f, 0.6f, 0.5f, 0.5f, 0.4f}});
    MP_SetThreadCountInternal(1);
    ASSERT_EQ(MP_prepareGeometryMethod(131, 97, 1, p.get()), MP_SUCCESS);
    const std::vector<float> single = weights(131, 97, p.get());
    MP_freeGeometryBuffers();  // rebuild every table with the other count
    MP_SetThreadCountInternal(8);
    ASSERT_EQ(MP_prepareGeometryMethod(131, 97, 1, p.get()), MP_SUCCESS);
    // The weights must be identical to the last bit, since a result that varied with the thread
    // count could not be reproduced on another machine.
    EXPECT_EQ(weights(131, 97, p.get()), single);
}

TEST(AreaWeighting, FailedPreparationLeavesNoWeight)
{
    auto p = makeRecord(0, {{1, 0.3f, 0.3f, 0.3f, 0.6f, 0.8f, 0.5f, 0.5f}});
    EXPECT_EQ(MP_prepareGeometryMethod(10, 10, 0, nullptr), MP_ZEROPOINTER);
    // A row equal to MP_MAX_PARAMETER is refused with the same code as a null record. The record
    // is not null here, and its area count must stay 0 although it contains an area.
    EXPECT_EQ(MP_prepareGeometryMethod(10, 10, MP_MAX_PARAMETER, p.get()), MP_ZEROPOINTER);
    EXPECT_EQ(p->geometry_needed, 0);
    EXPECT_EQ(MP_prepareGeometryMethod(0, 10, 0, p.get()), MP_NORESOLUTION);
    // The weight is 0 and not 1: when preparation fails, the operator must have no effect, where a
    // record without areas would apply it in full.
    EXPECT_EQ(MP_calcGeometryMethodOpacity(0, 0, 0, 10, 0, p.get()), 0.0f);

    // After a release nothing is prepared; a new preparation allocates again.
    ASSERT_EQ(MP_prepareGeometryMethod(10, 10, 0, p.get()), MP_SUCCESS);
    MP_freeGeometryBuffers();
    // The record still has its areas and counts, but the weights depend on buffers outside it.
    // Once these are released, even the centre gives 0 until the next preparation.
    EXPECT_EQ(MP_calcGeometryMethodOpacity(5, 5, 10, 10, 0, p.get()), 0.0f);
    ASSERT_EQ(MP_prepareGeometryMethod(10, 10, 0, p.get()), MP_SUCCESS);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(5, 5, 10, 10, 0, p.get()), 0.8f);
}

TEST(AreaWeighting, DegenerateAreaValuesGiveFiniteWeights)
{
    // A radius of -0.001/0.999 makes the pixel radius 0; NaN values come
    // from broken records. Weights must stay numbers in 0..1.
    auto p = makeRecord(0, {{1, -0.001f / 0.999f, 0.2f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f},
                            {1, 0.2f, 0.2f, NAN, NAN, NAN, 0.5f, 0.5f},
                            {2, 0.2f, 0.2f, 0.5f, -3.0f, 1.0f, NAN, 0.5f}});
    ASSERT_EQ(MP_prepareGeometryMethod(21, 21, 0, p.get()), MP_SUCCESS);
    for (float v : weights(21, 21, p.get()))
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
}

TEST(AreaWeightingBlend, MixesEffectAndOriginalByTheWeight)
{
    float out[3];
    // The weight moves each channel from the first triple to the second: 0.2 * 0.75 + 1.0 * 0.25 =
    // 0.4, and 0.6 * 0.75 + 1.5 * 0.25 = 0.825. A weight of 0 returns the first triple unchanged.
    MP_calcGeometryMethodBlend(out, 0.2f, 0.4f, 0.6f, 1.0f, 0.0f, 1.5f, 0.25f);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[1], 0.3f);
    EXPECT_FLOAT_EQ(out[2], 0.825f);  // no clamping
    MP_calcGeometryMethodBlend(out, 0.2f, 0.4f, 0.6f, 1.0f, 0.0f, 1.5f, 0.0f);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.6f);
}
