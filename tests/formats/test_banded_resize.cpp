// The banded resize against FreeImage_Rescale: the same pixels for every
// filter, both pass orders, enlargement and reduction, each sample type, and
// any thread count.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/engine_settings.h"
#include "formats/banded_resize.h"
#include "tests/support/bitmap_test_support.h"

namespace {

// Both resize functions hand back a bitmap the caller must unload. Owning it here releases it even
// when a fatal assertion leaves the test early.
struct BitmapDeleter
{
    void operator()(FIBITMAP *b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// Noise on a ramp: every tap of the filters matters, and the sharper
// filters overshoot past 0 and the top so that clamping is exercised.
double noisyRamp(int x, int y, int c)
{
    // The unsigned products wrap by definition, so the noise depends only on position and channel,
    // not on call order, and is the same in each run.
    uint32_t s = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(c) * 83492791u;
    s = s * 214013u + 2531011u;
    const double noise = double((s >> 16) & 255) / 255.0;
    const double ramp = double((x * 7 + y * 3 + c * 50) % 256) / 255.0;
    // Each fifth diagonal is pure noise, which puts sharp jumps beside the smoother mixture. Both
    // branches stay within 0 to 1.
    return (x + y) % 5 == 0 ? noise : 0.5 * noise + 0.5 * ramp;
}

Bitmap makeSource(FREE_IMAGE_TYPE type, int bpp, int w, int h)
{
    // The samples are scaled to the full range of the type and floored to whole numbers.
    const double top = type == FIT_BITMAP ? 255.0 : 65535.0;
    return Bitmap(exptest::makeBitmap(type, w, h, bpp, [top](int x, int y, int c) {
        return std::floor(noisyRamp(x, y, c) * top);
    }));
}

// A fatal assertion here ends only this helper, not the calling test. Sizes and types are compared
// first, so that the row comparison cannot read past the smaller bitmap. The line length excludes
// the padding at the end of a scan line, whose bytes are not part of the picture.
void expectSamePixels(FIBITMAP *a, FIBITMAP *b)
{
    ASSERT_EQ(FreeImage_GetWidth(a), FreeImage_GetWidth(b));
    ASSERT_EQ(FreeImage_GetHeight(a), FreeImage_GetHeight(b));
    ASSERT_EQ(FreeImage_GetImageType(a), FreeImage_GetImageType(b));
    ASSERT_EQ(FreeImage_GetBPP(a), FreeImage_GetBPP(b));
    const unsigned line = FreeImage_GetLine(a);
    for (unsigned y = 0; y < FreeImage_GetHeight(a); ++y)
        ASSERT_EQ(std::memcmp(FreeImage_GetScanLine(a, int(y)), FreeImage_GetScanLine(b, int(y)), line), 0)
            << "scan line " << y;
}

class BandedResize : public ::testing::Test
{
protected:
    void SetUp() override { exptest::initEngine(); }
    // The thread count is a global setting that one test changes to 1 and then 7, so each test
    // hands on 4.
    void TearDown() override { MP_SetThreadCountInternal(4); }
};

TEST_F(BandedResize, MatchesFreeImageRescale)
{
    struct Size { int sw, sh, dw, dh; };
    const Size sizes[] = {
        {301, 203, 212, 143},  // smaller: along x first
        {120, 90, 257, 181},   // larger: along y first
        {160, 40, 97, 40},     // width only
        {50, 170, 50, 333},    // height only
        {200, 150, 90, 301},   // narrower but taller
        {7, 5, 3, 2},          // a few pixels
    };
    const FREE_IMAGE_FILTER filters[] = {FILTER_BOX,        FILTER_BILINEAR, FILTER_BICUBIC,
                                         FILTER_CATMULLROM, FILTER_LANCZOS3, FILTER_BSPLINE};
    struct Kind { FREE_IMAGE_TYPE type; int bpp; };
    const Kind kinds[] = {{FIT_BITMAP, 24}, {FIT_BITMAP, 32}, {FIT_RGB16, 48}, {FIT_RGBA16, 64}};
    for (const Kind &kind : kinds)
        for (const Size &s : sizes) {
            // One source serves all six filters, so a resize that altered its input would disturb
            // the comparisons after it.
            const Bitmap source = makeSource(kind.type, kind.bpp, s.sw, s.sh);
            for (FREE_IMAGE_FILTER filter : filters) {
                SCOPED_TRACE(testing::Message() << "bpp " << kind.bpp << ", " << s.sw << "x" << s.sh << " -> "
                                                << s.dw << "x" << s.dh << ", filter " << int(filter));
                const Bitmap expected(FreeImage_Rescale(source.get(), s.dw, s.dh, filter));
                const Bitmap actual(ResizeBitmapBanded(source.get(), s.dw, s.dh, filter));
                // The comparison dereferences both bitmaps, so a failed resize has to stop the
                // test here.
                ASSERT_TRUE(expected && actual);
                expectSamePixels(expected.get(), actual.get());
            }
        }
}

TEST_F(BandedResize, ThreadCountDoesNotChangeThePixels)
{
    // Neither 409 nor 289 is divisible by 7, so seven threads cannot get equal numbers of rows,
    // and errors at uneven band edges would show.
    const Bitmap source = makeSource(FIT_BITMAP, 24, 613, 409);
    MP_SetThreadCountInternal(1);
    const Bitmap one(ResizeBitmapBanded(source.get(), 433, 289, FILTER_CATMULLROM));
    MP_SetThreadCountInternal(7);
    const Bitmap seven(ResizeBitmapBanded(source.get(), 433, 289, FILTER_CATMULLROM));
    ASSERT_TRUE(one && seven);
    expectSamePixels(one.get(), seven.get());
}

// A null result tells the caller to resize by other means. It covers sample types outside the
// supported set, here 8-bit grey and float RGB, as well as a zero width and a null source.
TEST_F(BandedResize, LeavesOtherBitmapsToTheCaller)
{
    const Bitmap grey(FreeImage_Allocate(40, 30, 8));
    const Bitmap floats(FreeImage_AllocateT(FIT_RGBF, 40, 30));
    const Bitmap colour = makeSource(FIT_BITMAP, 24, 40, 30);
    EXPECT_EQ(ResizeBitmapBanded(grey.get(), 20, 15, FILTER_BILINEAR), nullptr);
    EXPECT_EQ(ResizeBitmapBanded(floats.get(), 20, 15, FILTER_BILINEAR), nullptr);
    EXPECT_EQ(ResizeBitmapBanded(colour.get(), 0, 15, FILTER_BILINEAR), nullptr);
    EXPECT_EQ(ResizeBitmapBanded(nullptr, 20, 15, FILTER_BILINEAR), nullptr);
}

} // namespace
