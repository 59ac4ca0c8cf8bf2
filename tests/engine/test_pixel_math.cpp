// The scalar conversion rules of engine/pixel_math.h: 16-bit samples and 0..1
// floats, limited truncations, fixed-point weights and floor shifts, at the
// awkward values (NaN, infinities, signed zeros, the neighbours of each limit).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/pixel_math.h"

namespace {

TEST(PixelMath, Conversions)
{
    EXPECT_EQ(MP_INV65535, 1.0f / 65535.0f);
    // Every level comes back as itself or, for about half of them, one lower.
    int lowered = 0;
    for (int v = 0; v < 65536; ++v) {
        const int back = MP_ToU16(MP_ToFloat(uint16_t(v)));
        ASSERT_TRUE(back == v || back == v - 1) << v;
        lowered += back != v;
    }
    EXPECT_GT(lowered, 65536 / 4);
    EXPECT_LT(lowered, 65536 * 3 / 4);
    EXPECT_EQ(MP_ToU16(1.0f), 65535);
    EXPECT_EQ(MP_ToU16(0.0f), 0);
    const struct { float x; int v; } clamped[] = {
        {-0.5f, 0}, {0.0f, 0}, {0.5f, 32767}, {1.0f, 65535}, {7.0f, 65535}, {NAN, 0}, {INFINITY, 65535}, {-INFINITY, 0}};
    for (const auto &c : clamped)
        EXPECT_EQ(MP_ToU16Clamped(c.x), c.v) << c.x;
}

TEST(PixelMath, IndexClampAndFloorShift)
{
    const struct { float x; int i; } idx[] = {{-3.0f, 0}, {NAN, 0}, {12.7f, 12}, {65535.5f, 65535}, {1e20f, 65535}};
    for (const auto &c : idx)
        EXPECT_EQ(MP_ClampIndex(c.x, 65535), c.i) << c.x;
    EXPECT_EQ(MP_ShiftRightFloor(-1, 14), -1);
    EXPECT_EQ(MP_ShiftRightFloor(-16385, 14), -2);
    EXPECT_EQ(MP_ShiftRightFloor(16385, 14), 1);
}

TEST(PixelMath, UnitConversionAndFixedPointWeights)
{
    const struct { float v; int u; } units[] = {{-3.0f, 0},       {0.0f, 0},         {0.99f, 0},
                                                {1234.9f, 1234},  {65534.9f, 65534}, {65535.0f, 65535},
                                                {1e9f, 65535},    {NAN, 0},          {INFINITY, 65535},
                                                {-INFINITY, 0}};
    for (const auto &c : units)
        EXPECT_EQ(MP_UnitsToU16(c.v), c.u) << c.v;

    const struct { float w; int64_t k; } weights[] = {{0.2125f, 3481},          {0.7154f, 11721},
                                                      {-0.5f, -8192},           {1.0f, 16384},
                                                      {NAN, 0},                 {1e30f, 1073741824},
                                                      {-INFINITY, -1073741824}};
    for (const auto &c : weights)
        EXPECT_EQ(MP_Weight14(c.w), c.k) << c.w;
}

// The branch-free limits give exactly the engine's clamp rules, also at the
// awkward values: signed zeros, subnormals, the neighbours of each limit.
TEST(PixelMath, BranchFreeLimitsMatchTheEngineClamps)
{
    std::vector<float> xs = {-0.0f, 0.0f, 1e-45f, -1e-45f, NAN, -NAN, INFINITY, -INFINITY, 3e38f, -3e38f};
    for (float edge : {0.0f, 1.0f, 65535.0f, 0.5f, 65534.5f}) {
        xs.push_back(std::nextafter(edge, -INFINITY));
        xs.push_back(edge);
        xs.push_back(std::nextafter(edge, INFINITY));
    }
    for (float x : xs) {
        EXPECT_EQ(MP_ToU16Clamped(x), uint16_t(int(double(MP_ClampUnit(x)) * 65535.0))) << x;
        EXPECT_EQ(MP_UnitsToU16(x), uint16_t(MP_TruncClamp(x, 0, 65535))) << x;
        const float limited = MP_Limit(x, 0.0f, 1.0f);
        EXPECT_FALSE(std::signbit(limited)) << x;  // -0 comes back as +0, as MP_ClampUnit gives it
        EXPECT_EQ(limited, MP_ClampUnit(x)) << x;
    }
}

// The rules that look alike differ where they say they do.
TEST(PixelMath, TruncationRulesDifferOnlyWhereTheySay)
{
    const struct { float v; int orZero; int size; } cases[] = {
        {12.9f, 12, 12},        {-12.9f, -12, 0},     {0.0f, 0, 0},           {NAN, 0, 0},
        {INFINITY, 0, 0},       {-INFINITY, 0, 0},    {9.99e8f, 999000000, 999000000},
        {1e9f, 0, 1000000000},  {-1e9f, 0, 0},        {3e9f, 0, 0},           {2147483520.0f, 0, 2147483520},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MP_TruncOrZero(c.v), c.orZero) << c.v;
        EXPECT_EQ(MP_SizeFromFloat(c.v), c.size) << c.v;
    }
    // The limited truncation goes to the nearest limit instead.
    EXPECT_EQ(MP_TruncClamp(1e30f, 0, 16384), 16384);
    EXPECT_EQ(MP_TruncClamp(-1e30f, -5, 5), -5);
    EXPECT_EQ(MP_TruncClamp(NAN, -5, 5), 0);
    EXPECT_EQ(MP_TruncClamp(double(NAN), -5, 5), 0);
    EXPECT_EQ(MP_TruncClamp(-4.9, -5, 5), -4);
}

// The single-precision product rounds before it truncates: for some levels it
// gives one more than the exact product.
TEST(PixelMath, SingleAndExactProductsToSamples)
{
    int higher = 0;
    for (int v = 0; v < 65536; ++v) {
        const float x = MP_ToFloat(uint16_t(v));
        const int exact = MP_ToU16(x), single = MP_ToU16Single(x);
        ASSERT_TRUE(single == exact || single == exact + 1) << v;
        ASSERT_EQ(single, int(float(x * 65535.0f))) << v;
        higher += single != exact;
    }
    EXPECT_GT(higher, 0);
    EXPECT_EQ(MP_ToU16Single(1.0f), 65535);
    EXPECT_EQ(MP_ToU16Single(0.0f), 0);
}

TEST(PixelMath, FixedPointWeightsOfOtherWidths)
{
    EXPECT_EQ(MP_FixedPointWeight(0.2125f, 256.0f), 54);
    EXPECT_EQ(MP_FixedPointWeight(1.0f, 256.0f), 256);
    EXPECT_EQ(MP_FixedPointWeight(-0.7f, 256.0f), -179);
    EXPECT_EQ(MP_FixedPointWeight(NAN, 256.0f), 0);
    EXPECT_EQ(MP_FixedPointWeight(1e30f, 256.0f), 1073741824);
    for (float w : {0.0f, 0.3333f, 0.7154f, -2.5f, 1e5f, -1e9f})
        EXPECT_EQ(MP_Weight14(w), MP_FixedPointWeight(w, 16384.0f)) << w;
}

} // namespace
