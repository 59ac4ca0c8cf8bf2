// Rectangle resampling: method choice (copy, bilinear, box), edge behaviour,
// 64-bit box sums, single- vs multithreaded equality, and a comparison with
// vips on a real photograph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <FreeImage.h>
#include <QFile>
#include <QProcess>
#include <QString>

#include "engine/bitmap_conversion.h"
#include "engine/engine_settings.h"
#include "engine/pixel_sampling.h"
#include "engine/resampling.h"
#include "tests/common/test_env.h"
#include "tests/engine/engine_test_support.h"

namespace {

std::vector<uint16_t> noiseImage(int w, int h, uint32_t seed)
{
    std::vector<uint16_t> img((size_t)w * h * 3);
    for (auto &v : img) {
        seed = seed * 214013u + 2531011u;
        v = (uint16_t)(seed >> 16);
    }
    return img;
}

typedef void (*ZoomFn)(float, float, float, float, float, float, float, float, float, const uint16_t *,
                       uint16_t *);

const uint16_t *pixel(const std::vector<uint16_t> &img, int w, int x, int y)
{
    return &img[((size_t)y * w + x) * 3];
}

} // namespace

TEST(Resampling, EqualSizeCopiesTheSubRectangle)
{
    const int sw = 7, sh = 5;
    const auto src = noiseImage(sw, sh, 1);
    // 4 x 3 target from (2, 1), pitch 6: the last two pixels of each row stay.
    const int pitch = 6;
    for (ZoomFn fn : {MP_UI_zoomPreviewPicture, MP_MT_zoomPreviewPicture, MP_copyRectRGB48}) {
        std::vector<uint16_t> dst(pitch * 3 * 3, 0xABCD);
        fn(4, 3, pitch, sw, sh, 2, 1, 6, 4, src.data(), dst.data());
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(0, memcmp(&dst[r * pitch * 3], pixel(src, sw, 2, 1 + r), 4 * 6)) << r;
            for (int i = 4 * 3; i < pitch * 3; ++i)
                EXPECT_EQ(0xABCD, dst[r * pitch * 3 + i]);
        }
    }
}

TEST(Resampling, CopyOutsideTheSourceReadsNothingOutOfBounds)
{
    // Same size but shifted past the right and bottom edges: no out-of-bounds
    // read; the entries clamp at the edges, the plain copy writes nothing.
    const int sw = 4, sh = 3;
    const auto src = noiseImage(sw, sh, 2);
    std::vector<uint16_t> dst(4 * 3 * 3, 0x1111);
    MP_copyRectRGB48(4, 3, 4, sw, sh, 2, 1, 6, 4, src.data(), dst.data());
    for (uint16_t v : dst)
        EXPECT_EQ(0x1111, v);
    MP_UI_zoomPreviewPicture(4, 3, 4, sw, sh, 2, 1, 6, 4, src.data(), dst.data());
    // Target (3, 2) lies at source (5, 3): the corner pixel (3, 2).
    EXPECT_EQ(0, memcmp(&dst[(2 * 4 + 3) * 3], pixel(src, sw, 3, 2), 6));
    EXPECT_EQ(0, memcmp(&dst[0], pixel(src, sw, 2, 1), 6));
}

TEST(Resampling, ReductionByTwoAveragesBoxesCentredOnEvenPixels)
{
    const int sw = 4, sh = 4;
    std::vector<uint16_t> src(sw * sh * 3);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            for (int c = 0; c < 3; ++c)
                src[(y * sw + x) * 3 + c] = (uint16_t)(1000 * (y * sw + x) + c);
    std::vector<uint16_t> dst(2 * 2 * 3, 0);
    MP_UI_zoomPreviewPicture(2, 2, 2, sw, sh, 0, 0, 4, 4, src.data(), dst.data());
    // Target (i, t) covers columns [2i - 1, 2i + 1) and rows [2t - 1, 2t + 1), cut at 0.
    EXPECT_EQ(0, dst[0]);                                   // (0,0): pixel (0,0) alone
    EXPECT_EQ((1000 * 1 + 1000 * 2) / 2, dst[3]);           // (1,0): pixels (1,0), (2,0)
    EXPECT_EQ((1000 * 4 + 1000 * 8) / 2, dst[6]);           // (0,1): pixels (0,1), (0,2)
    EXPECT_EQ((1000 * (5 + 6 + 9 + 10)) / 4 + 2, dst[11]);  // (1,1): four pixels, blue (+2)
}

TEST(Resampling, SmallReductionInOneDirectionIsBilinear)
{
    // 1.9 across and 3 down: bilinear, sample (i * 1.9, t * 3) with the fixed-point rule.
    const int sw = 19, sh = 30;
    const auto src = noiseImage(sw, sh, 3);
    std::vector<uint16_t> dst(10 * 10 * 3), mt(10 * 10 * 3);
    MP_UI_zoomPreviewPicture(10, 10, 10, sw, sh, 0, 0, 19, 30, src.data(), dst.data());
    MP_MT_zoomPreviewPicture(10, 10, 10, sw, sh, 0, 0, 19, 30, src.data(), mt.data());
    const float stepX = 19.0f / 10.0f, stepY = 30.0f / 10.0f;
    for (int t = 0; t < 10; ++t)
        for (int i = 0; i < 10; ++i) {
            int r, g, b;
            MP_tex2D16intBilinearInt(0.0f + (float)i * stepX, 0.0f + (float)t * stepY, sw, sh, src.data(), &r,
                                     &g, &b);
            const uint16_t *p = &dst[(t * 10 + i) * 3];
            EXPECT_EQ(r, p[0]) << i << "," << t;
            EXPECT_EQ(g, p[1]) << i << "," << t;
            EXPECT_EQ(b, p[2]) << i << "," << t;
        }
    EXPECT_EQ(dst, mt);
}

TEST(Resampling, EnlargementRepeatsTheLastColumnAndRow)
{
    const int sw = 2, sh = 2;
    const uint16_t src[] = {0, 100, 65535, 1000, 200, 0, 2000, 300, 1, 3000, 400, 2};
    std::vector<uint16_t> dst(5 * 4 * 3);
    MP_MT_zoomPreviewPicture(5, 4, 5, sw, sh, 0, 0, 2, 2, src, dst.data());
    // step 0.4 across: x = 0, 0.4, 0.8, 1.2, 1.6 -> columns beyond 1 repeat column 1.
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(dst[(t * 5 + 3) * 3], dst[(t * 5 + 4) * 3]);
        EXPECT_EQ(dst[(t * 5 + 3) * 3 + 1], dst[(t * 5 + 4) * 3 + 1]);
    }
    // Row 3 (y = 1.5) and row 2 (y = 1.0) both read the bottom row only.
    EXPECT_EQ(0, memcmp(&dst[2 * 5 * 3], &dst[3 * 5 * 3], 5 * 6));
    // Top-left is pixel (0,0); (x = 0.4, y = 0): 0.4 of column 1 (weight trunc(0.4f * 16384) = 6553).
    EXPECT_EQ(0, dst[0]);
    EXPECT_EQ(65535, dst[2]);
    EXPECT_EQ((6553 * 1000) >> 14, dst[3]);
    EXPECT_EQ((6553 * 0 + (16384 - 6553) * 65535) >> 14, dst[5]);
}

TEST(Resampling, OnePixelSourceFillsTheTarget)
{
    const uint16_t src[3] = {11, 22, 65535};
    const int sizes[][2] = {{1, 1}, {3, 1}, {1, 5}, {17, 9}};
    for (const auto &s : sizes) {
        for (ZoomFn fn : {MP_UI_zoomPreviewPicture, MP_MT_zoomPreviewPicture}) {
            std::vector<uint16_t> dst(s[0] * s[1] * 3, 0);
            fn(s[0], s[1], s[0], 1, 1, 0, 0, 1, 1, src, dst.data());
            for (int i = 0; i < s[0] * s[1]; ++i) {
                EXPECT_EQ(11, dst[i * 3]) << s[0] << "x" << s[1];
                EXPECT_EQ(22, dst[i * 3 + 1]);
                EXPECT_EQ(65535, dst[i * 3 + 2]);
            }
        }
    }
}

// White sources reduced to one pixel stay white, also where the box sum of a
// channel passes 2^31 (boxes of more than 32768 pixels).
TEST(Resampling, LargeReductionsStayWhite)
{
    struct Case
    {
        int sw, sh, tw, th;
    } cases[] = {
        {5000, 1, 1, 1},    // reduction 1 vertically: bilinear
        {1000, 200, 1, 1},  // box 500 x 100 = 50000 pixels
        {1200, 1200, 2, 2}, // boxes up to 600 x 600
        {400, 400, 1, 1},   // box 200 x 200 = 40000 pixels
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.tw << "x" << c.th);
        std::vector<uint16_t> src((size_t)c.sw * c.sh * 3, 65535);
        for (ZoomFn fn : {MP_UI_zoomPreviewPicture, MP_MT_zoomPreviewPicture}) {
            std::vector<uint16_t> dst(c.tw * c.th * 3, 0);
            fn(c.tw, c.th, c.tw, c.sw, c.sh, 0, 0, c.sw, c.sh, src.data(), dst.data());
            for (uint16_t v : dst)
                EXPECT_EQ(65535, v);
        }
    }
}

TEST(Resampling, ThreadCountDoesNotChangePixels)
{
    const int sw = 123, sh = 77;
    const auto src = noiseImage(sw, sh, 4);
    struct Case
    {
        float tw, th, x0, y0, x1, y1;
    } cases[] = {
        {50, 31, 0, 0, 123, 77},      // bilinear (1.9 / 2.5)
        {30, 20, 3, 2, 120, 75},      // box
        {200, 3, 10.5f, 5.25f, 60, 70}, // enlargement across, fewer rows than threads
        {40, 1, 0, 0, 123, 77},       // one target row
    };
    ThreadCountGuard guard;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tw << "x" << c.th);
        const size_t n = (size_t)c.tw * c.th * 3;
        std::vector<uint16_t> ref(n, 7);
        MP_UI_zoomPreviewPicture(c.tw, c.th, c.tw, sw, sh, c.x0, c.y0, c.x1, c.y1, src.data(), ref.data());
        for (int threads : {1, 3, 8}) {
            MP_SetThreadCountInternal(threads);
            std::vector<uint16_t> mt(n, 7);
            MP_MT_zoomPreviewPicture(c.tw, c.th, c.tw, sw, sh, c.x0, c.y0, c.x1, c.y1, src.data(), mt.data());
            EXPECT_EQ(ref, mt) << threads << " threads";
        }
    }
}

TEST(Resampling, InvalidArgumentsWriteNothing)
{
    const auto src = noiseImage(8, 8, 5);
    std::vector<uint16_t> dst(4 * 4 * 3, 0x5555);
    const std::vector<uint16_t> untouched = dst;
    const float nan = std::nanf("");
    for (ZoomFn fn : {MP_UI_zoomPreviewPicture, MP_MT_zoomPreviewPicture, MP_copyRectRGB48, MP_zoomBilinearRGB48,
                      MP_zoomAreaRGB48, MP_MT_zoomBilinearRGB48, MP_MT_zoomAreaRGB48}) {
        fn(4, 4, 4, 8, 8, 0, 0, 8, 8, nullptr, dst.data());
        fn(0, 4, 4, 8, 8, 0, 0, 8, 8, src.data(), dst.data());
        fn(4, -1, 4, 8, 8, 0, 0, 8, 8, src.data(), dst.data());
        fn(nan, 4, 4, 8, 8, 0, 0, 8, 8, src.data(), dst.data());
        fn(4, 4, 4, 0, 8, 0, 0, 8, 8, src.data(), dst.data());
        fn(4, 4, 4, 8, 8, 0, 0, nan, 8, src.data(), dst.data());
        fn(4, 4, 4, 8, 8, 0, -INFINITY, 8, 8, src.data(), dst.data());
        fn(4, 4, 4, 8, 8, 0, 0, 8, 1e30f, src.data(), dst.data());
        EXPECT_EQ(untouched, dst);
    }
    MP_MT_zoomPreviewPicture(4, 4, 4, 8, 8, 0, 0, 8, 8, src.data(), nullptr);
    MP_MT_ZoomGrey16Buffer(4, 4, 4, 8, 8, 0, 0, 8, 8, nullptr, dst.data());
    EXPECT_EQ(untouched, dst);
}

// The plane resampler gives the first channel of the RGB48 bilinear resampler
// run on an image whose three channels equal the plane.
TEST(Resampling, Grey16MatchesRGB48Bilinear)
{
    const int sw = 37, sh = 23;
    const auto noise = noiseImage(sw, sh, 6);
    std::vector<uint16_t> plane(sw * sh), rgb(sw * sh * 3);
    for (int i = 0; i < sw * sh; ++i)
        plane[i] = rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = noise[i];
    struct Case
    {
        float tw, th, x0, y0, x1, y1;
    } cases[] = {{20, 10, 0, 0, 37, 23}, {80, 50, 1.5f, 2.25f, 30, 20}, {5, 3, 0, 0, 37, 23}};
    for (const Case &c : cases) {
        const int tw = (int)c.tw, th = (int)c.th, pitch = tw + 3;
        std::vector<uint16_t> grey(pitch * th, 0x7777), ref(tw * th * 3);
        MP_MT_ZoomGrey16Buffer(c.tw, c.th, (float)pitch, sw, sh, c.x0, c.y0, c.x1, c.y1, plane.data(),
                               grey.data());
        MP_zoomBilinearRGB48(c.tw, c.th, c.tw, sw, sh, c.x0, c.y0, c.x1, c.y1, rgb.data(), ref.data());
        for (int t = 0; t < th; ++t) {
            for (int i = 0; i < tw; ++i)
                EXPECT_EQ(ref[(t * tw + i) * 3], grey[t * pitch + i]) << i << "," << t;
            for (int i = tw; i < pitch; ++i)
                EXPECT_EQ(0x7777, grey[t * pitch + i]);
        }
    }
}

namespace {

// The photographs' folder. The test program knows it at compile time, which
// holds whatever folder the test runs from.
QString testDataDir()
{
#ifdef TV_TESTDATA_DIR
    return QStringLiteral(TV_TESTDATA_DIR);
#else
    return TestEnv::testDataDir();
#endif
}

// A real photograph as RGB48 (8-bit samples << 8, the engine's import).
bool loadPhoto(std::vector<uint16_t> &rgb, int &w, int &h)
{
    const QByteArray path = (testDataDir() + "/brackets/Flowers/Flowers2.jpg").toLocal8Bit();
    FIBITMAP *bmp = FreeImage_Load(FIF_JPEG, path.constData(), 0);
    if (!bmp)
        return false;
    FIBITMAP *b24 = FreeImage_ConvertTo24Bits(bmp);
    FreeImage_Unload(bmp);
    if (!b24)
        return false;
    w = (int)FreeImage_GetWidth(b24);
    h = (int)FreeImage_GetHeight(b24);
    rgb.assign((size_t)w * h * 3, 0);
    MP_MT_ConvertFreeImageBitmapToRGB48(w, h, b24, FreeImage_GetPitch(b24), rgb.data());
    FreeImage_Unload(b24);
    return true;
}

bool writePPM16(const QString &path, const std::vector<uint16_t> &rgb, int w, int h)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("P6\n%1 %2\n65535\n").arg(w).arg(h).toLatin1());
    QByteArray data((int)(rgb.size() * 2), 0);
    for (size_t i = 0; i < rgb.size(); ++i) { // big-endian samples
        data[(int)(i * 2)] = (char)(rgb[i] >> 8);
        data[(int)(i * 2 + 1)] = (char)(rgb[i] & 0xFF);
    }
    return f.write(data) == data.size();
}

bool readPPM16(const QString &path, std::vector<uint16_t> &rgb, int &w, int &h)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    int pos = 0, fields[4] = {0, 0, 0, 0}, got = 0;
    std::string magic;
    // Header: magic, width, height, maxval, separated by white space and comments.
    while (got < 4 && pos < all.size()) {
        const char ch = all[pos];
        if (ch == '#') {
            while (pos < all.size() && all[pos] != '\n')
                ++pos;
        } else if (isspace((unsigned char)ch)) {
            ++pos;
        } else {
            int start = pos;
            while (pos < all.size() && !isspace((unsigned char)all[pos]))
                ++pos;
            const QByteArray tok = all.mid(start, pos - start);
            if (got == 0)
                magic = tok.toStdString();
            else
                fields[got] = tok.toInt();
            ++got;
        }
    }
    ++pos; // the single white space after maxval
    if (magic != "P6" || fields[3] != 65535)
        return false;
    w = fields[1];
    h = fields[2];
    const size_t n = (size_t)w * h * 3;
    if ((size_t)(all.size() - pos) < n * 2)
        return false;
    rgb.resize(n);
    for (size_t i = 0; i < n; ++i)
        rgb[i] = (uint16_t)(((uint8_t)all[pos + (int)(i * 2)] << 8) | (uint8_t)all[pos + (int)(i * 2 + 1)]);
    return true;
}

bool runVips(const QStringList &args)
{
    QProcess p;
    p.start("vips", args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// Box averaging by whole factors f equals vips' box shrink of the crop that
// starts f/2 pixels in (our box starts half a box before its sample position),
// within 1 (we truncate the mean, vips rounds it).
TEST(Resampling, BoxAveragingMatchesVipsShrinkOnPhotograph)
{
    if (!TestEnv::haveProgram("vips"))
        GTEST_SKIP() << "vips not installed";
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    ASSERT_TRUE(loadPhoto(photo, w, h));
    const QString dir = TestEnv::makeTempDir("resample");
    ASSERT_TRUE(writePPM16(dir + "/in.ppm", photo, w, h));
    for (int f : {2, 4}) {
        SCOPED_TRACE(f);
        const int tw = (w - f) / f, th = (h - f) / f;
        const QString crop = dir + QStringLiteral("/crop%1.v").arg(f);
        const QString out = dir + QStringLiteral("/out%1.ppm").arg(f);
        ASSERT_TRUE(runVips({"crop", dir + "/in.ppm", crop, QString::number(f / 2), QString::number(f / 2),
                             QString::number(tw * f), QString::number(th * f)}));
        ASSERT_TRUE(runVips({"shrink", crop, out, QString::number(f), QString::number(f)}));
        std::vector<uint16_t> expected;
        int ew = 0, eh = 0;
        ASSERT_TRUE(readPPM16(out, expected, ew, eh));
        ASSERT_EQ(tw, ew);
        ASSERT_EQ(th, eh);

        std::vector<uint16_t> ours((size_t)tw * th * 3);
        MP_MT_zoomPreviewPicture(tw, th, tw, w, h, f, f, f + tw * f, f + th * f, photo.data(), ours.data());
        int worst = 0;
        for (size_t i = 0; i < ours.size(); ++i)
            worst = std::max(worst, std::abs((int)ours[i] - (int)expected[i]));
        EXPECT_LE(worst, 1);
    }
}

// Bilinear against positions and weights in double precision: the fixed-point
// rule loses less than 2 to its three truncations and at most
// (neighbour spread) / 8192 to the 14-bit weights.
TEST(Resampling, BilinearMatchesExactInterpolationOnPhotograph)
{
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    ASSERT_TRUE(loadPhoto(photo, w, h));
    struct Case
    {
        float tw, th, x0, y0, x1, y1;
    } cases[] = {{700, 500, 0, 0, (float)w, (float)h},      // reduction 1.54 / 1.44
                 {1500, 900, 0, 0, (float)w, (float)h},     // enlargement
                 {300, 400, 100.5f, 50.25f, 500, 300}};     // sub-rectangle, 1.33 / 0.62
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tw << "x" << c.th);
        const int tw = (int)c.tw, th = (int)c.th;
        std::vector<uint16_t> ours((size_t)tw * th * 3);
        MP_MT_zoomPreviewPicture(c.tw, c.th, c.tw, w, h, c.x0, c.y0, c.x1, c.y1, photo.data(), ours.data());
        const float stepX = (c.x1 - c.x0) / c.tw, stepY = (c.y1 - c.y0) / c.th;
        int failures = 0;
        for (int t = 0; t < th && failures < 10; ++t) {
            const double sy = (float)(c.y0 + (float)t * stepY);
            const int iy = (int)sy, ya = std::min(iy, h - 1), yb = std::min(ya + 1, h - 1);
            const double fy = sy - iy;
            for (int i = 0; i < tw; ++i) {
                const double sx = (float)(c.x0 + (float)i * stepX);
                const int ix = (int)sx, xa = std::min(ix, w - 1), xb = std::min(xa + 1, w - 1);
                const double fx = sx - ix;
                for (int ch = 0; ch < 3; ++ch) {
                    const double p00 = pixel(photo, w, xa, ya)[ch], p01 = pixel(photo, w, xa, yb)[ch];
                    const double p10 = pixel(photo, w, xb, ya)[ch], p11 = pixel(photo, w, xb, yb)[ch];
                    const double exact = (1 - fx) * ((1 - fy) * p00 + fy * p01) + fx * ((1 - fy) * p10 + fy * p11);
                    const double spread = std::max({p00, p01, p10, p11}) - std::min({p00, p01, p10, p11});
                    const double got = ours[((size_t)t * tw + i) * 3 + ch];
                    if (std::fabs(got - exact) > 2.0 + spread / 8192.0)
                        ++failures;
                }
            }
        }
        EXPECT_EQ(0, failures);
    }
}

// The column-sum route of the box averages gives the words of the plain
// route: on noise (full-range samples, odd sizes, rectangles inside the
// source and reaching past it, bilinear and copy cases handed on) and on the
// detail estimate's reductions of a photograph.
TEST(Resampling, ColumnSumBoxesEqualThePlainBoxes)
{
    const int sw = 203, sh = 131;
    const auto src = noiseImage(sw, sh, 9);
    struct Case
    {
        float tw, th, x0, y0, x1, y1;
    } cases[] = {
        {50, 32, 0, 0, 203, 131},   {13, 9, 0, 0, 203, 131},       {30, 20, 3, 2, 120, 75},
        {7, 5, -9.5f, -3, 250, 140}, {40, 1, 0, 0, 203, 131},      {3, 60, 0, 0, 203, 131},
        {100, 60, 0, 0, 203, 131},   {203, 131, 0, 0, 203, 131},   {1, 1, 0, 0, 203, 131},
    };
    ThreadCountGuard guard;
    // Every case alone, and all of them as the requests of one phase (box,
    // bilinear and copy cases mixed, each into its own target).
    std::vector<std::vector<uint16_t>> refs, batched;
    std::vector<MP_ZoomRequest> requests;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tw << "x" << c.th << " from " << c.x0 << "," << c.y0);
        const size_t n = (size_t)c.tw * c.th * 3;
        std::vector<uint16_t> ref(n, 7);
        MP_UI_zoomPreviewPicture(c.tw, c.th, c.tw, sw, sh, c.x0, c.y0, c.x1, c.y1, src.data(), ref.data());
        for (int threads : {1, 3, 8}) {
            MP_SetThreadCountInternal(threads);
            std::vector<uint16_t> summed(n, 7);
            MP_MT_zoomPreviewPictureByColumns(c.tw, c.th, c.tw, sw, sh, c.x0, c.y0, c.x1, c.y1, src.data(),
                                              summed.data());
            EXPECT_EQ(ref, summed) << threads << " threads";
        }
        refs.push_back(ref);
        batched.emplace_back(n, 7);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        requests.push_back(MP_ZoomRequest{c.tw, c.th, c.tw, float(sw), float(sh), c.x0, c.y0, c.x1, c.y1,
                                          src.data(), batched[i].data()});
    }
    for (int threads : {1, 5}) {
        MP_SetThreadCountInternal(threads);
        for (std::vector<uint16_t> &b : batched)
            std::fill(b.begin(), b.end(), uint16_t(7));
        MP_MT_zoomPreviewPicturesByColumns(requests.data(), int(requests.size()));
        for (size_t i = 0; i < refs.size(); ++i)
            EXPECT_EQ(refs[i], batched[i]) << "case " << i << ", " << threads << " threads in one phase";
    }
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    ASSERT_TRUE(loadPhoto(photo, w, h));
    for (int divisor : {4, 8, 16, 32, 64}) {
        const int tw = int(float(w) / float(divisor)), th = int(float(h) / float(divisor));
        std::vector<uint16_t> ref((size_t)tw * th * 3, 7), summed((size_t)tw * th * 3, 7);
        MP_MT_zoomPreviewPicture(float(tw), float(th), float(tw), float(w), float(h), 0, 0, float(w), float(h),
                                 photo.data(), ref.data());
        MP_MT_zoomPreviewPictureByColumns(float(tw), float(th), float(tw), float(w), float(h), 0, 0, float(w),
                                          float(h), photo.data(), summed.data());
        EXPECT_EQ(ref, summed) << "divisor " << divisor;
    }
}
