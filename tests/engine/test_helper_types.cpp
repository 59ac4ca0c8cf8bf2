// Rounding, clamping, relative positions, wrapping and the clamped types.
#include <gtest/gtest.h>

#include "engine/helper_types.h"

#include <climits>
#include <cmath>
#include <limits>

// Values beyond the int range stop at INT_MAX or INT_MIN and NaN gives 0, since converting them to
// int directly is undefined in C++.
TEST(HelperNumeric, RoundHalvesAwayFromZero)
{
    const struct {
        float x;
        int r;
    } cases[] = {{2.5f, 3},   {-2.5f, -3}, {-0.4f, 0},     {0.49f, 0},       {1.5f, 2},
                 {-1.5f, -2}, {0.0f, 0},   {3e9f, INT_MAX}, {-3e9f, INT_MIN}, {std::nanf(""), 0}};
    for (const auto &c : cases)
        EXPECT_EQ(Helper::Round(c.x), c.r) << c.x;
}

// The value is multiplied by a power of ten, rounded and divided again: 1.25 becomes 12.5, then
// 13, then 1.3. Digit counts of -1 and 9 return the value unchanged.
TEST(HelperNumeric, RoundToDecimals)
{
    EXPECT_FLOAT_EQ(Helper::RoundToDecimals(1.25f, 1), 1.3f);
    EXPECT_FLOAT_EQ(Helper::RoundToDecimals(-1.25f, 1), -1.3f);
    EXPECT_FLOAT_EQ(Helper::RoundToDecimals(1.25f, 9), 1.25f);
    EXPECT_FLOAT_EQ(Helper::RoundToDecimals(1.25f, -1), 1.25f);
    EXPECT_FLOAT_EQ(Helper::RoundToDecimals(2.5f, 0), 3.0f);
    EXPECT_FLOAT_EQ(Helper::RoundToDecimals(3.14159f, 3), 3.142f);
    // A product beyond the int range is left alone instead of overflowing.
    EXPECT_FLOAT_EQ(Helper::RoundToDecimals(1e30f, 8), 1e30f);
}

// With bounds 10 and 0, the value 12 gives 10 just as with 0 and 10, so callers need not sort
// them.
TEST(HelperNumeric, ClampTakesBoundsInEitherOrder)
{
    EXPECT_EQ(Helper::Clamp(5, 10, 0), 5);
    EXPECT_EQ(Helper::Clamp(12, 10, 0), 10);
    EXPECT_EQ(Helper::Clamp(-3, 10, 0), 0);
    EXPECT_EQ(Helper::Clamp(12, 0, 10), 10);
    EXPECT_FLOAT_EQ(Helper::Clamp(0.5f, 1.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(Helper::Clamp(1.5f, 1.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Helper::Clamp(-1.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Helper::Max(1.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(Helper::Max(-0.0f, 0.0f), 0.0f);
}

TEST(HelperNumeric, SmallPredicates)
{
    EXPECT_TRUE(Helper::IsValidIndex(0, 1));
    EXPECT_FALSE(Helper::IsValidIndex(1, 1));
    EXPECT_FALSE(Helper::IsValidIndex(-1, 5));
    EXPECT_FALSE(Helper::IsValidIndex(0, 0));
    EXPECT_FALSE(Helper::IsValidIndex(0, -3));
    EXPECT_TRUE(Helper::IsInRange(5, 5, 5));
    // Unlike Clamp, the range test does not swap its bounds: 5 is not within 6..4.
    EXPECT_FALSE(Helper::IsInRange(5, 6, 4));
    EXPECT_TRUE(Helper::IsPointInSize(QPoint(0, 0), QSize(1, 1)));
    // The right and bottom edges are outside: a width of 1 has only x = 0.
    EXPECT_FALSE(Helper::IsPointInSize(QPoint(1, 0), QSize(1, 1)));
    EXPECT_FALSE(Helper::IsPointInSize(QPoint(-1, 0), QSize(5, 5)));
    EXPECT_FALSE(Helper::IsPointInSize(QPoint(0, 0), QSize(0, 5)));
    EXPECT_TRUE(Helper::FloatEqual(1.0f, 1.000001f));
    // The tolerance lies between these two differences, about 0.000001 and 0.000002.
    EXPECT_FALSE(Helper::FloatEqual(1.0f, 1.000002f));
    EXPECT_FLOAT_EQ(Helper::LogBase(1.1f, 1.21f), 2.0f);
    // Base 1 has the logarithm 0 and would be a division by zero; the result is 0 instead.
    EXPECT_FLOAT_EQ(Helper::LogBase(1.0f, 5.0f), 0.0f);
    // The true logarithm would be -1, yet 0 is returned.
    EXPECT_FLOAT_EQ(Helper::LogBase(2.0f, 0.5f), 0.0f);
}

TEST(HelperNumeric, FromAndToRelative)
{
    // 1.5 is rounded to 2. The factor is held within 0..1, so 1.7 ends on the second bound, and
    // the bounds may run downwards: a quarter of the way from 100 to 0 is 75.
    EXPECT_EQ(Helper::FromRelative(0, 3, 0.5f), 2);
    EXPECT_EQ(Helper::FromRelative(100, 0, 0.25f), 75);
    EXPECT_EQ(Helper::FromRelative(0, 10, 1.7f), 10);
    EXPECT_EQ(Helper::FromRelative(0, 10, -0.7f), 0);
    EXPECT_EQ(Helper::FromRelative(10, 0, 2.0f), 0);
    // The distance between these bounds is 2^32 - 1, more than an int can hold.
    EXPECT_EQ(Helper::FromRelative(INT_MIN, INT_MAX, 1.0f), INT_MAX);
    EXPECT_EQ(Helper::FromRelativeU16(0, 65535, 0.5f), 32768);
    EXPECT_FLOAT_EQ(Helper::ToRelative(5, 5, 7), 0.0f);
    // A descending range gives 0 here, not 0.5, so this does not reverse FromRelative when the
    // bounds run downwards. Equal bounds also give 0 and avoid a division by zero.
    EXPECT_FLOAT_EQ(Helper::ToRelative(10, 0, 5), 0.0f);
    EXPECT_FLOAT_EQ(Helper::ToRelative(0, 10, 15), 1.0f);
    EXPECT_FLOAT_EQ(Helper::ToRelative(0, 10, -5), 0.0f);
    EXPECT_FLOAT_EQ(Helper::ToRelative(0, 10, 4), 0.4f);
}

// Both bounds belong to the range, so 0..9 has a period of 10: 23 gives 3, 10 gives 0 and -11
// gives 9. Bounds may be swapped, and a range of one value returns that value.
TEST(HelperNumeric, WrapToRange)
{
    const struct {
        int v, min, max, r;
    } cases[] = {
        {-1, 0, 9, 9},   {23, 0, 9, 3},  {5, 9, 0, 5},     {10, 0, 9, 0},   {-10, 0, 9, 0}, {-11, 0, 9, 9},
        {4, 0, 3, 0},    {-1, 0, 3, 3},  {-1, 0, 15, 15},  {7, 7, 7, 7},    {8, 7, 7, 7},
        {5, INT_MIN, INT_MAX, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Helper::WrapToRange(c.v, c.min, c.max), c.r) << c.v << " in " << c.min << ".." << c.max;
    // Far-away values: the float quotient is inexact there, but the result
    // still lands inside the range (and nothing overflows).
    for (int v : {INT_MIN, INT_MAX, INT_MIN + 1, 1 << 30}) {
        const int r = Helper::WrapToRange(v, 0, 9);
        EXPECT_TRUE(r >= 0 && r <= 9) << v << " gave " << r;
    }
}

TEST(HelperNumeric, AnglesAndPhases)
{
    // One turn is added to a negative angle, no more: -400 becomes -40 and is still negative.
    EXPECT_FLOAT_EQ(Helper::WrapAngle(-400.0f), -40.0f);
    EXPECT_FLOAT_EQ(Helper::WrapAngle(-90.0f), 270.0f);
    EXPECT_FLOAT_EQ(Helper::WrapAngle(360.0f), 0.0f);
    EXPECT_FLOAT_EQ(Helper::WrapAngle(359.5f), 359.5f);

    // The first half of the phase runs from the first bound to the second, the other half back
    // again, so 0.25 and 0.75 both give 50.
    EXPECT_EQ(Helper::PingPong(0, 100, 0.25f), 50);
    EXPECT_EQ(Helper::PingPong(0, 100, 0.5f), 100);
    EXPECT_EQ(Helper::PingPong(0, 100, 0.75f), 50);
    EXPECT_EQ(Helper::PingPong(0, 100, 1.0f), 0);
    EXPECT_EQ(Helper::PingPong(0, 100, 7.0f), 0);

    EXPECT_FLOAT_EQ(Helper::CyclePhase(3, 2, 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(Helper::CyclePhase(3, 2, 0), 1.0f);
    EXPECT_FLOAT_EQ(Helper::CyclePhase(1, 4, 0), 0.25f);
    // A zero second argument gives 0 whatever the third one is.
    EXPECT_FLOAT_EQ(Helper::CyclePhase(1, 0, 0.5f), 0.0f);

    EXPECT_FLOAT_EQ(Helper::Distance(QPointF(1, 1), QPointF(4, 5)), 5.0f);
    const struct {
        QPointF to;
        // Angles grow counterclockwise as seen on screen: y points down, so the point above, (0,
        // -1), is at 90 degrees.
        float deg;
    } dirs[] = {{QPointF(1, 0), 0.0f}, {QPointF(0, -1), 90.0f}, {QPointF(-1, 0), 180.0f}, {QPointF(0, 1), 270.0f}};
    for (const auto &d : dirs)
        EXPECT_NEAR(Helper::AngleDegrees(QPointF(0, 0), d.to), d.deg, 1e-4) << d.deg;
}

// With true, halves round away from zero, so -2.5 becomes -3. With false, the fraction is cut
// towards zero, so -2.5 becomes -2 and -0.7 becomes 0.
TEST(HelperNumeric, ToSize)
{
    EXPECT_EQ(Helper::ToSize(QSizeF(2.5, 3.49), true), QSize(3, 3));
    EXPECT_EQ(Helper::ToSize(QSizeF(2.5, 3.99), false), QSize(2, 3));
    EXPECT_EQ(Helper::ToSize(QSizeF(-2.5, -0.7), true), QSize(-3, -1));
    EXPECT_EQ(Helper::ToSize(QSizeF(-2.5, -0.7), false), QSize(-2, 0));
}

TEST(HelperClampedTypes, ClampedFloatKeepsItsValueInRange)
{
    Helper::CClampedFloat def;
    EXPECT_FLOAT_EQ(def.Get(), 0.0f);
    EXPECT_FLOAT_EQ(def.Min(), 0.0f);
    EXPECT_FLOAT_EQ(def.Max(), 1.0f);
    Helper::CClampedFloat f(1.7f);
    EXPECT_FLOAT_EQ(f.Get(), 1.0f);
    // Set returns the value actually stored, not the one passed in.
    EXPECT_FLOAT_EQ(f.Set(-3.0f), 0.0f);
    f = 0.25f;
    EXPECT_FLOAT_EQ(float(f), 0.25f);
    // The stored 0.25 lies outside the new range and is moved to its nearer end, 5, at once.
    f.SetRange(10.0f, 5.0f);  // reversed bounds work too
    EXPECT_FLOAT_EQ(f.Get(), 5.0f);
    EXPECT_FLOAT_EQ(f.Set(7.0f), 7.0f);
}

TEST(HelperClampedTypes, ClampedPointConstructors)
{
    Helper::CClampedPointF zero;
    // A default point has the range 0..0 on both axes, so it cannot hold anything but 0 until
    // ranges are given.
    zero.Set(0.5f, 0.5f);
    EXPECT_EQ(zero.ToQPointF(), QPointF(0, 0));  // zero ranges

    Helper::CClampedPointF unit(Helper::UnitRange);
    unit.Set(0.5f, 2.0f);
    EXPECT_EQ(unit.ToQPointF(), QPointF(0.5, 1.0));
    unit.Reset();
    EXPECT_EQ(unit.ToQPointF(), QPointF(0, 0));

    // Built from two values, the point has the range 0..1, which turns -1 into 0.
    Helper::CClampedPointF start(-1.0f, 0.75f);
    EXPECT_EQ(start.ToQPointF(), QPointF(0.0, 0.75));
    start.SetRangeX(2.0f, 4.0f);
    // Reset goes to the lower bound of each axis, not to 0: x becomes 2.
    start.Reset();
    EXPECT_EQ(start.ToQPointF(), QPointF(2.0, 0.0));

    Helper::CClampedPoint ip(Helper::UnitRange);
    ip.SetRangeX(0, 100);
    ip.SetRangeY(-10, 10);
    ip.Set(150, -20);
    EXPECT_EQ(ip.ToQPoint(), QPoint(100, -10));
}

TEST(HelperClampedTypes, ClampedRectIsRelativeAndDoesNotSwapCorners)
{
    Helper::CClampedRectF r;
    r.Set(-0.5f, 0.2f, 1.5f, 0.8f);
    EXPECT_FLOAT_EQ(r.Left(), 0.0f);
    EXPECT_FLOAT_EQ(r.Top(), 0.2f);
    EXPECT_FLOAT_EQ(r.Right(), 1.0f);
    EXPECT_FLOAT_EQ(r.Bottom(), 0.8f);

    // Left may be greater than right. Each side is only held within its range, so code that needs
    // a width must cope with crossed corners.
    r.Set(0.9f, 0.0f, 0.1f, 1.0f);
    EXPECT_FLOAT_EQ(r.Left(), 0.9f);
    EXPECT_FLOAT_EQ(r.Right(), 0.1f);

    r.SetHorizontalRange(0.2f, 0.5f);  // re-clamps left and right
    EXPECT_FLOAT_EQ(r.Left(), 0.5f);
    EXPECT_FLOAT_EQ(r.Right(), 0.2f);
    r.SetVerticalRange(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(r.Top(), 0.25f);
    EXPECT_FLOAT_EQ(r.Bottom(), 0.75f);

    Helper::CClampedRect ir;
    ir.SetHorizontalRange(0, 639);
    ir.SetVerticalRange(0, 479);
    ir.Set(10, 20, 700, 400);
    // Corner form: the right and bottom values are the last pixel inside.
    EXPECT_EQ(ir.ToQRect(), QRect(QPoint(10, 20), QPoint(639, 400)));
    // Both edge pixels count: 639 - 10 + 1 = 630.
    EXPECT_EQ(ir.ToQRect().width(), 630);
}

TEST(HelperClampedTypes, PixelRectRanges)
{
    // Before any range is given every value is stored as 0.
    Helper::CClampedRect fresh;
    fresh.Set(5, 7, 9, 11);
    EXPECT_EQ(fresh.ToQRect(), QRect(QPoint(0, 0), QPoint(0, 0)));

    // A reversed range clamps into [max, min].
    Helper::CClampedRect rev;
    // The arguments are the two horizontal bounds, then the two vertical ones.
    rev.SetRanges(10, 2, 0, 0);
    rev.SetLeft(0);
    EXPECT_EQ(rev.Left(), 2);
    rev.SetLeft(5);
    EXPECT_EQ(rev.Left(), 5);
    rev.SetLeft(20);
    EXPECT_EQ(rev.Left(), 10);

    // Narrowing a range re-clamps both stored copies at once.
    Helper::CClampedRect narrow;
    narrow.SetRanges(0, 100, 0, 100);
    narrow.Set(50, 0, 60, 0);
    narrow.SetHorizontalRange(0, 30);
    EXPECT_EQ(narrow.Left(), 30);
    EXPECT_EQ(narrow.Right(), 30);

    Helper::CClampedRect whole;
    whole.SetRanges(6, 94, 6, 54);
    // The top left corner takes the lower bounds and the bottom right corner the upper ones.
    whole.SetToRange();
    EXPECT_EQ(whole.ToQRect(), QRect(QPoint(6, 6), QPoint(94, 54)));

    Helper::CClampedRect locked;
    locked.SetRanges(0, 100, 0, 100);
    locked.Set(20, 10, 80, 60);
    // The current values become the ranges, here 20..80 across, so later changes cannot make the
    // rectangle larger.
    locked.LockRangesToValues();
    locked.SetLeft(5);
    locked.SetRight(100);
    EXPECT_EQ(locked.Left(), 20);
    EXPECT_EQ(locked.Right(), 80);

    Helper::CClampedPoint p;
    p.SetRanges(0, 10, 0, 10);
    p.Set(15, -3);
    // The first Set stored 10 and 0; the narrower ranges move them to 8 and 2.
    p.SetRanges(0, 8, 2, 4);
    EXPECT_EQ(p.ToQPoint(), QPoint(8, 2));
}

TEST(HelperClampedTypes, FromRelativeRect)
{
    Helper::CClampedRectF rel;
    rel.Set(0.25f, 0.25f, 0.75f, 0.75f);

    Helper::CClampedRect ref;
    ref.SetRanges(0, 100, 0, 50);
    ref.Set(0, 0, 100, 50);
    // Each relative side is a fraction of the way between the sides of the reference: 0.25 of 100
    // is 25 and 0.75 of 100 is 75.
    const Helper::CClampedRect r = Helper::CClampedRect::FromRelativeRect(ref, rel);
    // 12.5 rounds to 13, 37.5 to 38.
    EXPECT_EQ(r.ToQRect(), QRect(QPoint(25, 13), QPoint(75, 38)));
    // The result also takes over the ranges of the reference, so later changes stay within the
    // same limits.
    EXPECT_EQ(r.TopLeft().X().Max(), 100);
    EXPECT_EQ(r.TopLeft().Y().Max(), 50);

    // A reference of no width gives left = right = its left, whatever the
    // relative rectangle says.
    Helper::CClampedRect flat;
    flat.SetRanges(0, 100, 0, 50);
    // The right side, 30, lies before the left, 40; this negative width is treated like no width
    // at all.
    flat.Set(40, 0, 30, 50);
    const Helper::CClampedRect f = Helper::CClampedRect::FromRelativeRect(flat, rel);
    EXPECT_EQ(f.Left(), 40);
    EXPECT_EQ(f.Right(), 40);
}

// A reference is valid with a non-null pointer and both sides above zero. It does not own the
// pixels: they are a local array here, and Clear only resets the pointer and the sizes.
TEST(HelperClampedTypes, ImageRefValidity)
{
    unsigned short pixels[6] = {};
    EXPECT_FALSE(SImageRef().IsValid());
    EXPECT_TRUE(SImageRef(pixels, QSize(2, 1)).IsValid());
    EXPECT_FALSE(SImageRef(pixels, QSize(0, 1)).IsValid());
    EXPECT_FALSE(SImageRef(pixels, QSize(2, -1)).IsValid());
    EXPECT_FALSE(SImageRef(nullptr, QSize(2, 1)).IsValid());
    SImageRef ref(pixels, QSize(1, 2));
    ref.Clear();
    EXPECT_EQ(ref.m_pData, nullptr);
    EXPECT_EQ(ref.m_iWidth, 0);
    EXPECT_EQ(ref.m_iHeight, 0);
}

TEST(HelperExceptions, TextsAndCatchability)
{
    try {
        throw Helper::CExceptionIOFailure();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Failure during IO process detected");
    }
    // Built from another exception, it keeps its own fixed text and does not take over that of the
    // argument.
    Helper::CExceptionIOFailure copy{std::exception()};
    EXPECT_STREQ(copy.what(), "Failure during IO process detected");
    EXPECT_THROW(throw Helper::CExceptionInvalidParameter(), std::exception);
}
