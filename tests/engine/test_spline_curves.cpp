// Curve splines against an independent natural cubic spline, the coefficient
// record, the n-point table, and the two luminance workers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/spline_curves.h"
#include "engine/thread_pool.h"
#include "tests/engine/engine_test_support.h"

namespace {

// Natural cubic spline in double precision through (xs, ys), from the
// second-derivative (moment) form. Positions before the first knot continue
// the first segment; positions at or after the last knot give the last value.
class ReferenceSpline
{
public:
    ReferenceSpline(std::vector<double> xs, std::vector<double> ys) : m_x(std::move(xs)), m_y(std::move(ys))
    {
        const size_t n = m_x.size();
        m_m.assign(n, 0.0);
        if (n < 3)
            return;
        // Tridiagonal system for the inner moments, solved by elimination.
        std::vector<double> diag(n, 0.0), upper(n, 0.0), rhs(n, 0.0);
        for (size_t i = 1; i + 1 < n; ++i) {
            const double h0 = m_x[i] - m_x[i - 1], h1 = m_x[i + 1] - m_x[i];
            diag[i] = 2.0 * (h0 + h1);
            upper[i] = h1;
            rhs[i] = 6.0 * ((m_y[i + 1] - m_y[i]) / h1 - (m_y[i] - m_y[i - 1]) / h0);
            if (i > 1) {
                const double f = h0 / diag[i - 1];
                diag[i] -= f * upper[i - 1];
                rhs[i] -= f * rhs[i - 1];
            }
        }
        for (size_t i = n - 2; i >= 1; --i) {
            m_m[i] = (rhs[i] - upper[i] * m_m[i + 1]) / diag[i];
            if (i == 1)
                break;
        }
    }

    double operator()(double x) const
    {
        const size_t n = m_x.size();
        if (x >= m_x[n - 1])
            return m_y[n - 1];
        size_t i = 0;
        while (i + 2 < n && x >= m_x[i + 1])
            ++i;
        const double h = m_x[i + 1] - m_x[i];
        const double a = m_x[i + 1] - x, b = x - m_x[i];
        return m_m[i] * a * a * a / (6 * h) + m_m[i + 1] * b * b * b / (6 * h) + (m_y[i] / h - m_m[i] * h / 6) * a +
               (m_y[i + 1] / h - m_m[i + 1] * h / 6) * b;
    }

private:
    std::vector<double> m_x, m_y, m_m;
};

struct Curve
{
    float x[6];
    float y[6];
    const char *name;
};

const Curve kCurves[] = {
    {{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, "straight"},
    {{0.0f, 0.25f, 0.4f, 0.6f, 0.75f, 1.0f}, {0.0f, 0.1f, 0.35f, 0.7f, 0.9f, 1.0f}, "s-curve"},
    {{0.0f, 0.3f, 0.5f, 0.6f, 0.9f, 1.0f}, {0.05f, 0.9f, 1.3f, 1.2f, 0.4f, 1.2f}, "overshoot"},
    {{0.5f, 0.6f, 0.2f, 0.7f, 0.4f, 0.2f}, {0.3f, 0.0f, 0.6f, 0.2f, 1.0f, 0.8f}, "uneven"},
};

// The reference runs through the same six points with the outer knots forced.
ReferenceSpline referenceOf(const Curve &c)
{
    return ReferenceSpline({-0.01, c.x[1], c.x[2], c.x[3], c.x[4], 1.01},
                           {c.y[0], c.y[1], c.y[2], c.y[3], c.y[4], c.y[5]});
}

float spline(const Curve &c, float x, int clamp)
{
    return MP_cubicSpline(x, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2], c.y[3],
                          c.y[4], c.y[5], clamp);
}

void fillTable(const Curve &c, std::vector<float> &table)
{
    table.assign(65536, -1.0f);
    // In slices, as the operators' table phases call it.
    for (int first = 0; first < 65536; first += 10000)
        MP_cubicSplineLUT(first, std::min(first + 10000, 65536), table.data(), c.x[0], c.x[1], c.x[2], c.x[3],
                          c.x[4], c.x[5], c.y[0], c.y[1], c.y[2], c.y[3], c.y[4], c.y[5]);
}

Params coefficientsOf(const Curve &c)
{
    Params p{};
    MP_calcSplineCoefficients(c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2], c.y[3],
                              c.y[4], c.y[5], &p);
    return p;
}

} // namespace

// ---- Six-point curves --------------------------------------------------------------

TEST(SplineCurves, MatchAnIndependentNaturalSpline)
{
    for (const Curve &c : kCurves) {
        if (std::string(c.name) == "uneven")
            continue;  // knots out of order: not a spline the reference can describe
        const ReferenceSpline ref = referenceOf(c);
        for (int k = -1; k <= 1002; ++k) {
            const float x = float(k) / 1000.0f;
            EXPECT_NEAR(spline(c, x, 0), ref(x), 2e-4) << c.name << " x " << x;
        }
        // The curve runs through its inner control points.
        for (int i = 1; i <= 4; ++i)
            EXPECT_NEAR(spline(c, c.x[i], 0), c.y[i], 1e-6) << c.name;
        std::vector<float> table;
        fillTable(c, table);
        for (int i = 0; i < 65536; i += 7) {
            const double expected = std::clamp(ref(float(i * (1.0 / 65535.0))), 0.0, 1.0);
            ASSERT_NEAR(table[size_t(i)], expected, 2e-4) << c.name << " entry " << i;
        }
    }
}

TEST(SplineCurves, StraightLineTableAndClamping)
{
    std::vector<float> table;
    fillTable(kCurves[0], table);
    for (int i = 0; i < 65536; ++i)
        ASSERT_NEAR(table[size_t(i)], i / 65535.0, 0.01) << i;  // the outer knots sit 0.01 outside

    // Control values above 1: the table is clamped, the raw curve is not.
    const Curve &over = kCurves[2];
    fillTable(over, table);
    const int peak = int(0.5 * 65535);
    EXPECT_EQ(table[size_t(peak)], 1.0f);
    EXPECT_GT(spline(over, 0.5f, 0), 1.2f);
    EXPECT_EQ(spline(over, 0.5f, 1), 1.0f);
    for (float v : table) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(SplineCurves, CoefficientRecord)
{
    for (const Curve &c : kCurves) {
        const Params p = coefficientsOf(c);
        EXPECT_EQ(p.xp[0], -0.02f);
        EXPECT_EQ(p.a[0], 0.0f);
        EXPECT_EQ(p.b[0], 0.0f);
        EXPECT_EQ(p.c[0], 0.0f);
        EXPECT_EQ(p.d[0], 0.0f);
        EXPECT_EQ(p.xp[1], -0.01f);
        EXPECT_EQ(p.xp[6], 1.01f);
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(p.a[i], c.y[i - 1]);
        EXPECT_EQ(p.b[6], 0.0f);
        EXPECT_EQ(p.c[6], 0.0f);
        EXPECT_EQ(p.d[6], 0.0f);

        // The device form: the last knot not above x picks the segment.
        for (int k = -2; k <= 104; ++k) {
            const float x = float(k) / 100.0f;
            int idx = 1;
            for (int i = 2; i <= 6; ++i)
                if (x >= p.xp[i])
                    idx = i;
            const float t = x - p.xp[idx];
            const float device = ((p.d[idx] * t + p.c[idx]) * t + p.b[idx]) * t + p.a[idx];
            EXPECT_EQ(spline(c, x, 0), device) << c.name << " x " << x;
        }
    }
}

TEST(SplineCurves, BeyondTheLastKnotIsTheLastValue)
{
    for (const Curve &c : kCurves) {
        EXPECT_EQ(spline(c, 1.01f, 0), c.y[5]);
        EXPECT_EQ(spline(c, 3.0f, 0), c.y[5]);
    }
}

TEST(SplineCurves, EqualKnotsStayFinite)
{
    const Curve cases[] = {
        {{0.0f, 0.3f, 0.5f, 0.5f, 0.8f, 1.0f}, {0.0f, 0.2f, 0.4f, 0.7f, 0.8f, 1.0f}, "pair"},
        {{0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f}, {0.0f, 0.1f, 0.9f, 0.3f, 0.6f, 1.0f}, "four"},
        {{0.0f, -0.01f, 0.4f, 0.6f, 1.01f, 1.0f}, {0.0f, 0.5f, 0.4f, 0.6f, 0.2f, 1.0f}, "outer"},
    };
    for (const Curve &c : cases) {
        const Params p = coefficientsOf(c);
        for (int i = 0; i < 7; ++i) {
            EXPECT_TRUE(std::isfinite(p.a[i]) && std::isfinite(p.b[i]) && std::isfinite(p.c[i]) &&
                        std::isfinite(p.d[i]))
                << c.name << " segment " << i;
        }
        for (int k = 0; k <= 100; ++k)
            EXPECT_TRUE(std::isfinite(spline(c, k / 100.0f, 0))) << c.name << " " << k;
        std::vector<float> table;
        fillTable(c, table);
        for (float v : table)
            ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << c.name;
    }
    // At a double knot the later segment starts with its own control value.
    EXPECT_FLOAT_EQ(spline(cases[0], 0.5f, 0), 0.7f);
}

// ---- n-point table --------------------------------------------------------------------------

TEST(NaturalSplineTable, MatchesTheReferenceSpline)
{
    const std::vector<float> xs = {0.0f, 10.0f, 25.0f, 40.0f, 64.0f};
    const std::vector<float> ys = {0.0f, 3.0f, 2.0f, 7.0f, 8.0f};
    const ReferenceSpline ref({0, 10, 25, 40, 64}, {0, 3, 2, 7, 8});
    std::vector<float> table(66, -1.0f);
    MP_naturalSplineTable(0.0f, 64.0f, 64, table.data(), 5, xs.data(), ys.data());
    for (int k = 0; k <= 64; ++k)
        EXPECT_NEAR(table[size_t(k)], std::max(0.0, ref(k)), 2e-3) << k;
    EXPECT_EQ(table[65], -1.0f);
}

TEST(NaturalSplineTable, Cases)
{
    const float nan = -1.0f;
    {
        // count 1: two values, at x0 and x1.
        const float xs[] = {0.0f, 1.0f, 2.0f}, ys[] = {1.0f, 4.0f, 2.0f};
        float table[3] = {nan, nan, nan};
        MP_naturalSplineTable(0.0f, 2.0f, 1, table, 3, xs, ys);
        EXPECT_FLOAT_EQ(table[0], 1.0f);
        EXPECT_FLOAT_EQ(table[1], 2.0f);
        EXPECT_EQ(table[2], nan);
    }
    {
        // Negative values become 0; there is no upper bound.
        const float xs[] = {0.0f, 1.0f, 2.0f, 3.0f}, ys[] = {0.5f, -2.0f, 0.5f, 9.0f};
        float table[7];
        MP_naturalSplineTable(0.0f, 3.0f, 6, table, 4, xs, ys);
        EXPECT_EQ(table[2], 0.0f);
        EXPECT_FLOAT_EQ(table[6], 9.0f);
        for (float v : table)
            EXPECT_GE(v, 0.0f);
    }
    {
        // Positions before the first point continue the first segment.
        const float xs[] = {1.0f, 2.0f, 3.0f}, ys[] = {1.0f, 2.0f, 3.0f};
        float table[3];
        MP_naturalSplineTable(0.5f, 1.5f, 2, table, 3, xs, ys);
        EXPECT_NEAR(table[0], 0.5f, 1e-5);
        EXPECT_NEAR(table[1], 1.0f, 1e-5);
        EXPECT_NEAR(table[2], 1.5f, 1e-5);
    }
    {
        // One point: its value everywhere. Equal knots: finite values.
        const float one[] = {0.5f}, oneY[] = {0.25f};
        float table[4];
        MP_naturalSplineTable(0.0f, 1.0f, 3, table, 1, one, oneY);
        for (float v : table)
            EXPECT_EQ(v, 0.25f);
        const float xs[] = {0.0f, 1.0f, 1.0f, 2.0f}, ys[] = {0.0f, 1.0f, 3.0f, 4.0f};
        MP_naturalSplineTable(0.0f, 2.0f, 3, table, 4, xs, ys);
        for (float v : table)
            EXPECT_TRUE(std::isfinite(v));
    }
}

// ---- Luminance workers ---------------------------------------------------------------------

namespace {

std::vector<uint16_t> runLuminance(const std::vector<uint16_t> &image, const uint16_t *companion, int w, int h,
                                   float lr, float lg, float lb)
{
    Params p{};
    p.lumr = lr;
    p.lumg = lg;
    p.lumb = lb;
    std::vector<uint16_t> plane(size_t(w) * h, 1);
    MP_LuminanceWork work{};
    work.width = w;
    work.height = h;
    work.image = const_cast<uint16_t *>(image.data());
    work.luminance = plane.data();
    work.companion = companion;
    TaskFuncParams t{};
    t.params = &p;
    t.work = &work;
    MP_MT_RunStripes(MP_calcLuminanceMap_Worker, t, h);
    return plane;
}

} // namespace

TEST(LuminanceWorkers, LuminancePlane)
{
    const std::vector<uint16_t> image = {65535, 65535, 65535, 1000, 2000, 4000, 0, 0, 0, 65535, 0, 0};
    const float third = 1.0f / 3.0f;
    const auto equal = runLuminance(image, nullptr, 2, 2, third, third, third);
    EXPECT_EQ(equal[0], 65531);  // 3 x 5461 weights lose a little of white
    EXPECT_EQ(equal[2], 0);
    const auto weighted = runLuminance(image, nullptr, 2, 2, 0.25f, 0.5f, 0.25f);
    EXPECT_EQ(weighted[1], 2250);
    EXPECT_EQ(weighted[3], 16383);

    // Companion form: the per-pixel weights of the pre-smoothing, 15-bit.
    const std::vector<uint16_t> companion = {32767, 0, 0, 0, 16384, 16383, 10922, 10922, 10923, 0, 0, 32767};
    {
        PreSmoothFlagsGuard flags(0x100);
        const auto comp = runLuminance(image, companion.data(), 2, 2, third, third, third);
        EXPECT_EQ(comp[0], 65533);  // 65535 * 32767 >> 15
        EXPECT_EQ(comp[1], (2000 * 16384 + 4000 * 16383) >> 15);
        EXPECT_EQ(comp[2], 0);
        EXPECT_EQ(comp[3], 0);
    }
    PreSmoothFlagsGuard flags(0);
    EXPECT_EQ(runLuminance(image, companion.data(), 2, 2, third, third, third), equal);
}

namespace {

struct AddLuminanceRun
{
    int w = 0, h = 0;
    std::vector<uint16_t> image, lum, mask;
    Params params{};
    int amount = 0;
    int geometryRow = 0;  // the record's areas row

    void run()
    {
        MP_LuminanceWork work{};
        work.width = w;
        work.height = h;
        work.image = image.data();
        work.luminance = lum.data();
        work.mask = mask.data();
        work.amount = amount;
        work.geometryRow = geometryRow;
        TaskFuncParams t{};
        t.params = &params;
        t.work = &work;
        MP_MT_RunStripes(MP_calcAddLuminance_Worker, t, h);
    }
};

} // namespace

TEST(LuminanceWorkers, AddLuminance)
{
    std::fill(MP_splineLut, MP_splineLut + MP_TABLE_SIZE, 1.0f);
    AddLuminanceRun r;
    r.w = 256;
    r.h = 256;
    r.image.resize(size_t(r.w) * r.h * 3);
    for (size_t i = 0; i < r.image.size(); ++i)
        r.image[i] = uint16_t(i % 65536);
    r.lum.assign(size_t(r.w) * r.h, 30000);
    r.mask.assign(size_t(r.w) * r.h, 65535);

    // Amount 0: only the float round trip, which may lose one unit.
    const std::vector<uint16_t> original = r.image;
    r.amount = 0;
    r.run();
    for (size_t i = 0; i < original.size(); ++i)
        ASSERT_TRUE(r.image[i] == original[i] || r.image[i] + 1 == original[i]) << i;

    // Full amount: the grey value mask * trunc(T[L] * 16383) >> 14 everywhere.
    r.amount = 16384;
    r.run();
    const int grey = (65535 * 16383) >> 14;
    for (uint16_t v : r.image)
        ASSERT_TRUE(v == grey || v + 1 == grey) << v;

    // Half the amount with a zero mask darkens to half (14-bit shift).
    std::fill(r.image.begin(), r.image.end(), 40000);
    std::fill(r.mask.begin(), r.mask.end(), 0);
    r.amount = 8192;
    r.run();
    for (uint16_t v : r.image)
        ASSERT_TRUE(v == 20000 || v == 19999) << v;
}

TEST(LuminanceWorkers, AddLuminanceWeightedByArea)
{
    std::fill(MP_splineLut, MP_splineLut + MP_TABLE_SIZE, 0.0f);
    AddLuminanceRun r;
    r.w = 64;
    r.h = 16;
    r.image.assign(size_t(r.w) * r.h * 3, 50000);
    r.lum.assign(size_t(r.w) * r.h, 0);
    r.mask.assign(size_t(r.w) * r.h, 65535);
    r.amount = 16384;  // full effect: black where the area lets it act
    // One hard additive area over the left quarter.
    float *area = r.params.p[r.geometryRow];
    area[0] = 1.0f;    // additive
    area[1] = 0.1f;    // x radius
    area[2] = 1.0f;    // y radius
    area[3] = 1.0f;    // hard edge
    area[4] = 0.5f;
    area[5] = 1.0f;    // strength
    area[6] = 0.125f;  // centre x
    area[7] = 0.5f;
    ASSERT_EQ(MP_prepareGeometryMethod(r.w, r.h, 0, &r.params), 0);
    ASSERT_GT(r.params.geometry_needed, 0);
    r.run();
    const auto at = [&](int x, int y) { return r.image[(size_t(y) * r.w + x) * 3]; };
    EXPECT_LT(at(8, 8), 1000);   // inside: the effect
    EXPECT_GE(at(60, 8), 49999); // outside: unchanged up to the round trip
    EXPECT_LE(at(60, 8), 50000);
}
