// The writer's crop: the rectangle in pixels, the subtitle raster, the
// shadow, background box and text composition, and the cropped file.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

#include <cstdlib>
#include <vector>

#include "mainwindow/crop_composition.h"
#include "formats/image_file_writer.h"
#include "tests/common/test_env.h"
#include "tests/support/writer_test_support.h"

using namespace writertest;

namespace {

SCropData cropOf(float left, float top, float right, float bottom, float ratio = -1.0f)
{
    SCropData c;
    c.rRectCropRel.SetLeft(left);
    c.rRectCropRel.SetTop(top);
    c.rRectCropRel.SetRight(right);
    c.rRectCropRel.SetBottom(bottom);
    c.fAspectRatio = ratio;
    return c;
}

// A 64 x 48 image whose every channel value tells its position.
std::vector<uint16_t> positionImage(int width, int height)
{
    std::vector<uint16_t> image(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                image[(size_t(y) * width + x) * 3 + c] = uint16_t(20000 + x * 300 + y * 200 + c * 7);
    return image;
}

// Paints a white block at raster columns 10..14, rows 10..12.
void paintBlock(QPainter *painter, const SCropData *)
{
    painter->fillRect(QRect(10, 10, 5, 3), Qt::white);
}

uint16_t at(const uint16_t *image, int width, int x, int y, int c)
{
    return image[(size_t(y) * width + x) * 3 + c];
}

// Reads a binary 16-bit PPM (big-endian samples) into RGB48.
bool readPpm16(const QString &path, int *width, int *height, std::vector<uint16_t> *pixels)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    const QList<QByteArray> head = data.left(64).simplified().split(' ');
    if (head.size() < 4 || head[0] != "P6" || head[3].left(5) != "65535")
        return false;
    *width = head[1].toInt();
    *height = head[2].toInt();
    const qsizetype bytes = qsizetype(*width) * *height * 6;
    const QByteArray body = data.right(bytes);
    pixels->resize(size_t(*width) * *height * 3);
    for (size_t i = 0; i < pixels->size(); ++i)
        (*pixels)[i] = uint16_t((uint8_t(body[qsizetype(i * 2)]) << 8) | uint8_t(body[qsizetype(i * 2 + 1)]));
    return true;
}

} // namespace

TEST(CropComposition, RectangleInPixelsWithAspectRatios)
{
    struct Case
    {
        SCropData crop;
        int width, height;
        CropRectangle expected;
    } cases[] = {
        // No ratio: truncated, right and bottom at least 1.
        {cropOf(0.1f, 0.1f, 0.5f, 0.5f), 1000, 800, {100, 80, 500, 400}},
        {cropOf(-1.0f, -1.0f, 0.0f, 0.0f), 100, 50, {0, 0, 1, 1}},
        {cropOf(0.0f, 0.0f, 2.0f, 2.0f), 100, 50, {0, 0, 100, 50}},
        // A 400 x 300 crop made square: 300 x 300, centred (left + 50 ... left + 350).
        {cropOf(0.1f, 0.1f, 0.5f, 0.475f, 1.0f), 1000, 800, {150, 80, 450, 380}},
        // 200 x 200 at 1.5 : 1 keeps its width: rows trunc(200 - 66.67) .. trunc(200 + 66.67).
        {cropOf(0.1f, 0.1f, 0.3f, 0.3f, 1.5f), 1000, 1000, {100, 133, 300, 266}},
        // Too wide for 1 : 2: the width shrinks about the centre.
        {cropOf(0.0f, 0.0f, 1.0f, 1.0f, 0.5f), 400, 200, {150, 0, 250, 200}},
    };
    for (const Case &c : cases) {
        const CropRectangle r = CropRectangleInPixels(c.crop, c.width, c.height);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

TEST(CropComposition, SubtitleRasterStaysWithinItsLimits)
{
    struct Case
    {
        int w, h, n, m, factor;
    } cases[] = {
        {1000, 700, 1000, 700, 1},
        {40000, 10000, 20000, 5000, 2},  // 20000^2 is below 536,870,911
        {30000, 100, 15000, 50, 2},      // 30000^2 is not
        {100000, 1, 12500, 1, 8},        // a side never drops to 0
    };
    for (const Case &c : cases) {
        int n, m, f;
        SubtitleRasterSize(c.w, c.h, &n, &m, &f);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(f, c.factor);
    }
}

TEST(CropComposition, TextShadowAndBackgroundBox)
{
    initEngine();
    const int w = 64, h = 48;
    const std::vector<uint16_t> image = positionImage(w, h);
    const std::vector<uint16_t> original = image;
    const CropRectangle rect{8, 4, 56, 44};
    const int cw = rect.width();

    // Without text: exactly the block of the image.
    SCropData plain = cropOf(0, 0, 1, 1);
    uint16_t *out = ComposeCropWithSubtitle(image.data(), w, h, rect, plain, paintBlock);
    ASSERT_NE(out, nullptr);
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < cw; ++x)
            ASSERT_EQ(at(out, cw, x, y, 1), at(image.data(), w, x + 8, y + 4, 1));
    std::free(out);

    // Text block at crop columns 10..14, rows 10..12.
    SCropData text = plain;
    text.strText = "x";
    out = ComposeCropWithSubtitle(image.data(), w, h, rect, text, paintBlock);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(image, original);  // the caller's image is never changed
    for (int c = 0; c < 3; ++c) {
        // Under the text: 76 parts image, 180 parts white.
        const uint32_t v = at(image.data(), w, 8 + 12, 4 + 11, c);
        EXPECT_EQ(at(out, cw, 12, 11, c), uint16_t((v * 76 + 65535u * 180) >> 8));
        // Two columns left of the text: 12 of the 121 window pixels are text.
        const uint32_t s = at(image.data(), w, 8 + 8, 4 + 11, c);
        EXPECT_EQ(at(out, cw, 8, 11, c), uint16_t((230u * s) >> 8));
        // Five columns right of the text, the edge of the shadow: 3 of 121.
        const uint32_t e = at(image.data(), w, 8 + 19, 4 + 11, c);
        EXPECT_EQ(at(out, cw, 19, 11, c), uint16_t((249u * e) >> 8));
        // Beyond the shadow's reach: unchanged.
        EXPECT_EQ(at(out, cw, 20, 11, c), at(image.data(), w, 8 + 20, 4 + 11, c));
        EXPECT_EQ(at(out, cw, 25, 11, c), at(image.data(), w, 8 + 25, 4 + 11, c));
    }
    std::free(out);

    // With the background box: pad 2 for a text 2 rows high. Crop (8, 11) lies
    // in the first of the four growing boxes (darkened four times), crop
    // (6, 11) only in the last two.
    text.bHasBackground = true;
    out = ComposeCropWithSubtitle(image.data(), w, h, rect, text, paintBlock);
    ASSERT_NE(out, nullptr);
    auto darken = [](uint32_t v, int times) {
        for (int i = 0; i < times; ++i)
            v = (v * 240) >> 8;
        return uint16_t(v);
    };
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(at(out, cw, 8, 11, c), darken((230u * at(image.data(), w, 16, 15, c)) >> 8, 4));
        EXPECT_EQ(at(out, cw, 6, 11, c), darken((243u * at(image.data(), w, 14, 15, c)) >> 8, 2));
        EXPECT_EQ(at(out, cw, 25, 11, c), at(image.data(), w, 33, 15, c));
        const uint32_t v = darken(at(image.data(), w, 20, 15, c), 4);
        EXPECT_EQ(at(out, cw, 12, 11, c), uint16_t((v * 76 + 65535u * 180) >> 8));
    }
    std::free(out);
}

TEST(CropComposition, RealSubtitleDrawsTextAndBlanksDrawNothing)
{
    initEngine();
    const int w = 320, h = 200;
    const std::vector<uint16_t> image(size_t(w) * h * 3, 30000);
    const CropRectangle rect{0, 0, w, h};
    SCropData crop = cropOf(0, 0, 1, 1);
    crop.eTextSize = 2;

    crop.strText = "   ";
    crop.bHasBackground = true;
    uint16_t *out = ComposeCropWithSubtitle(image.data(), w, h, rect, crop, PaintCropSubtitle);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(std::equal(out, out + image.size(), image.begin()));
    std::free(out);

    crop.strText = "Tavorin";
    out = ComposeCropWithSubtitle(image.data(), w, h, rect, crop, PaintCropSubtitle);
    ASSERT_NE(out, nullptr);
    int brighter = 0, darker = 0, topHalfChanged = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t v = at(out, w, x, y, 0);
            brighter += v > 30000;
            darker += v < 30000;
            topHalfChanged += (v != 30000 && y < h / 2);
        }
    EXPECT_GT(brighter, 50);            // text
    EXPECT_GT(darker, brighter);        // shadow and box around it
    EXPECT_EQ(topHalfChanged, 0);       // at the bottom by default
    std::free(out);
}

TEST(CropComposition, WriterSavesTheCropAndFallsBackToTheWholeImage)
{
    initEngine();
    const int w = 64, h = 48;
    const std::vector<uint16_t> image = positionImage(w, h);
    const QString dir = TestEnv::makeTempDir("crop");
    ProgressRecorder recorder;
    ImageWriterEnvironment env;
    env.progress = recorder.progress();

    ImageWriteRequest r;
    r.buffer = image.data();
    r.width = w;
    r.height = h;
    SCropData crop = cropOf(0.25f, 0.25f, 0.75f, 0.5f);
    r.compose = CropComposer(&crop);
    r.fileName = dir + "/crop.ppm";
    ASSERT_EQ(WriteImageFile(r, env), ImageWriteStatus::Ok);
    int fw = 0, fh = 0;
    std::vector<uint16_t> file;
    ASSERT_TRUE(readPpm16(r.fileName, &fw, &fh, &file));
    ASSERT_EQ(fw, 32);
    ASSERT_EQ(fh, 12);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            ASSERT_EQ(at(file.data(), fw, x, y, 2), at(image.data(), w, x + 16, y + 12, 2));

    // An inverted rectangle crops nothing: the whole image is written.
    crop = cropOf(0.9f, 0.0f, 0.2f, 1.0f);
    r.fileName = dir + "/whole.ppm";
    ASSERT_EQ(WriteImageFile(r, env), ImageWriteStatus::Ok);
    ASSERT_TRUE(readPpm16(r.fileName, &fw, &fh, &file));
    EXPECT_EQ(fw, w);
    EXPECT_EQ(fh, h);
    EXPECT_EQ(file, image);
}
