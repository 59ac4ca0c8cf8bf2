// The shared spline and power table workers, run as table phases.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/lookup_tables.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"
#include "tests/operators/operator_test_support.h"

namespace {

// The row MP_calcSplineLutRow2_Worker reads its curve from.
constexpr int kCurveRow2 = 2;

// Holds the record and the power fields that the workers read through tfp(). A test changes them,
// runs a worker over the table and inspects MP_workLut or MP_splineLut. Those tables are global
// and each run overwrites them, so results must be checked or copied before the next run.
class LutWorkersTest : public ::testing::Test
{
protected:
    optest::KernelFixture fixture{3};
    Params p = optest::makeRecord(1, 1);
    SMTPowerLutFields fields{};
    // The pointers lead into this test object, so values changed between two runs are seen without
    // rebuilding anything else.
    TaskFuncParams tfp()
    {
        TaskFuncParams t{};
        t.params = &p;
        t.work = &fields;
        return t;
    }
};

TEST_F(LutWorkersTest, LogPowerCurve)
{
    fields.logPowExponent = 1.0f;
    // Dividing by ln 2 scales the curve to end at 1. The expected values fit log2(1 + x): 0 at x =
    // 0, 1 at x = 1, and log2(1.5) = 0.585 in the middle.
    fields.logPowFactor = 1.0f / std::log(2.0f);
    MP_OP_RunTable(MP_calcLogPowLut_Worker, tfp());
    EXPECT_EQ(MP_workLut[0], 0.0f);
    EXPECT_NEAR(MP_workLut[65535], 1.0f, 1e-6f);
    EXPECT_NEAR(MP_workLut[32768], 0.585f, 0.001f);
    for (int i = 1; i < 65536; ++i)
        ASSERT_GE(MP_workLut[i], MP_workLut[i - 1]) << i;
}

TEST_F(LutWorkersTest, PowerCurve)
{
    fields.powExponent = 1.0f;
    MP_OP_RunTable(MP_calcPowLut_Worker, tfp());
    // Exponent 1 must return the scaled index itself, so the comparison is exact.
    for (int i : {0, 1, 4097, 32768, 65534, 65535})
        EXPECT_EQ(MP_workLut[i], float(i) * MP_INV65535) << i;
    fields.powExponent = 0.0f;  // every entry 1, entry 0 included
    MP_OP_RunTable(MP_calcPowLut_Worker, tfp());
    for (int i : {0, 1, 32768, 65535})
        EXPECT_EQ(MP_workLut[i], 1.0f) << i;
    fields.powExponent = 2.0f;
    MP_OP_RunTable(MP_calcPowLut_Worker, tfp());
    EXPECT_NEAR(MP_workLut[32768], 0.25f, 1e-4f);
}

// The light power curve: x^e in double precision, rounded to float, times the
// gain e / 2 + 1 (so entry 65535, just below 1, is close to the gain).
TEST_F(LutWorkersTest, LightPowerCurveCarriesItsGain)
{
    struct Case
    {
        float e;
        int i;
        float want;
    } cases[] = {
        {2.0f, 0, 0.0f},
        {2.0f, 32768, float(std::pow(double(32768.0f * MP_INV65535), 2.0)) * 2.0f},
        {0.0f, 0, 1.0f},
        {0.0f, 40000, 1.0f},
        {0.5f, 65535, float(std::pow(double(65535.0f * MP_INV65535), 0.5)) * 1.25f},
    };
    // pow(0, 0) is 1, so exponent 0 gives 1 at entry 0 too, with gain 1. Exponent 2 has gain 2,
    // which puts entry 32768 near 0.25 * 2 = 0.5.
    for (const Case &c : cases) {
        fields.powExponent = c.e;
        MP_OP_RunTable(MP_calcLightPowLut_Worker, tfp());
        EXPECT_EQ(MP_workLut[c.i], c.want) << c.e << " " << c.i;
    }
    fields.powExponent = 2.0f;
    MP_OP_RunTable(MP_calcLightPowLut_Worker, tfp());
    EXPECT_NEAR(MP_workLut[65535], 2.0f, 1e-4f);
}

TEST_F(LutWorkersTest, DiagonalSplineIsCloseToIdentityInEveryRow)
{
    const MP_TaskFunc workers[3] = {MP_calcSplineLutRow1_Worker, MP_calcSplineLutRow2_Worker,
                                    MP_calcSplineLutRow3_Worker};
    for (int row = 1; row <= 3; ++row) {
        // Points are stored as x, y pairs. A worker that read the wrong row would give about 0.9
        // at entry 0 instead of 0.
        for (int r = 1; r <= 3; ++r)  // the other rows hold a flat curve
            for (int k = 0; k < 6; ++k) {
                p.p[r][2 * k] = float(k) / 5.0f;
                p.p[r][2 * k + 1] = r == row ? float(k) / 5.0f : 0.9f;
            }
        MP_OP_RunTable(workers[row - 1], tfp());
        // 65535 is 255 * 257, so this stride lands on both the first and the last entry.
        for (int i = 0; i < 65536; i += 257)
            ASSERT_NEAR(MP_splineLut[i], float(i) / 65535.0f, 0.01f) << "row " << row << " entry " << i;
    }
}

TEST_F(LutWorkersTest, OuterKnotPositionsDoNotMatter)
{
    float *curve = p.p[kCurveRow2];
    for (int k = 0; k < 6; ++k) {
        // The heights come out as 0.3, 0.4, 0.4, 0.6, 0.5, 0.8: uneven enough that a shifted knot
        // would change the curve.
        curve[2 * k] = 0.05f + 0.18f * k;
        curve[2 * k + 1] = 0.3f + 0.1f * k * (k % 2 ? 1.0f : 0.5f);
    }
    MP_OP_RunTable(MP_calcSplineLutRow2_Worker, tfp());
    // A copy is needed because the second run writes into the same table.
    std::vector<float> first(MP_splineLut, MP_splineLut + 65536);
    // The new positions even break the left-to-right order of the points, while the heights stay.
    // Exact equality then shows that the outer x values do not enter the result.
    curve[0] = 0.7f;   // x of the first point
    curve[10] = 0.1f;  // x of the last point
    MP_OP_RunTable(MP_calcSplineLutRow2_Worker, tfp());
    for (int i = 0; i < 65536; ++i)
        ASSERT_EQ(MP_splineLut[i], first[i]) << i;
    // The curve must also stay within 0 to 1 between the knots, where a spline can overshoot.
    for (float v : first) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

} // namespace
