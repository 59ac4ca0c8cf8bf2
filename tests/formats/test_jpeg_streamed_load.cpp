// JPEG files decoded row by row with the resize running beside the decoder:
// the same pixels and metadata as FreeImage_Load followed by the banded
// resize and the metadata copy, on the real photographs, and FreeImage's way
// for the files this decoder leaves to it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/engine_settings.h"
#include "formats/banded_resize.h"
#include "formats/jpeg_streamed_load.h"
#include "formats/qt_freeimage.h"
#include "tests/common/test_env.h"
#include "tests/support/bitmap_test_support.h"
#include "tests/support/without_threads.h"

namespace {

struct BitmapDeleter
{
    void operator()(FIBITMAP *b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

void expectSamePixels(FIBITMAP *a, FIBITMAP *b)
{
    ASSERT_TRUE(a && b);
    ASSERT_EQ(FreeImage_GetWidth(a), FreeImage_GetWidth(b));
    ASSERT_EQ(FreeImage_GetHeight(a), FreeImage_GetHeight(b));
    ASSERT_EQ(FreeImage_GetBPP(a), FreeImage_GetBPP(b));
    const unsigned line = FreeImage_GetLine(a);
    for (unsigned y = 0; y < FreeImage_GetHeight(a); ++y)
        ASSERT_EQ(std::memcmp(FreeImage_GetScanLine(a, int(y)), FreeImage_GetScanLine(b, int(y)), line), 0)
            << "scan line " << y;
}

SStreamedScale scaleTo(double factor, FREE_IMAGE_FILTER filter)
{
    SStreamedScale scale;
    scale.filter = filter;
    scale.sizeFor = [factor](int w, int h, int *tw, int *th) {
        *tw = int(w * factor);
        *th = int(h * factor);
        return true;
    };
    return scale;
}

class JpegStreamedLoad : public ::testing::Test
{
protected:
    void SetUp() override { exptest::initEngine(); }
    void TearDown() override { MP_SetThreadCountInternal(4); }
};

TEST_F(JpegStreamedLoad, RealPhotographsGiveFreeImagesPixelsAndMetadata)
{
    const char *files[] = {"brackets/OldHouse/OldHouse2.jpg", "brackets/Flowers/Flowers1.jpg",
                           "brackets/SeaRock/SeaRock3.jpg"};
    struct Case { double factor; FREE_IMAGE_FILTER filter; };
    const Case cases[] = {{0.7, FILTER_CATMULLROM}, {1.3, FILTER_LANCZOS3}, {0.41, FILTER_BILINEAR}};
    for (const char *file : files) {
        const QString path = TestEnv::testDataDir() + QLatin1Char('/') + QLatin1String(file);
        const Bitmap reference(QtFreeImage_Load(FIF_JPEG, path, JPEG_ACCURATE | JPEG_EXIFROTATE));
        ASSERT_TRUE(reference) << file;
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << file << " x " << c.factor);
            int w = 0, h = 0;
            const Bitmap scaled(LoadJpegStreamed(path, scaleTo(c.factor, c.filter), &w, &h));
            ASSERT_TRUE(scaled);
            EXPECT_EQ(w, int(FreeImage_GetWidth(reference.get())));
            EXPECT_EQ(h, int(FreeImage_GetHeight(reference.get())));
            const Bitmap expected(ResizeBitmapBanded(reference.get(), int(w * c.factor), int(h * c.factor), c.filter));
            ASSERT_TRUE(expected);
            FreeImage_CloneMetadata(expected.get(), reference.get());
            expectSamePixels(expected.get(), scaled.get());
            for (FREE_IMAGE_MDMODEL model : {FIMD_COMMENTS, FIMD_EXIF_MAIN, FIMD_EXIF_EXIF, FIMD_EXIF_GPS,
                                             FIMD_EXIF_MAKERNOTE, FIMD_EXIF_INTEROP, FIMD_IPTC, FIMD_XMP})
                EXPECT_EQ(FreeImage_GetMetadataCount(model, scaled.get()),
                          FreeImage_GetMetadataCount(model, expected.get()))
                    << "model " << int(model);
            EXPECT_EQ(FreeImage_GetDotsPerMeterX(scaled.get()), FreeImage_GetDotsPerMeterX(expected.get()));
            EXPECT_EQ(FreeImage_GetDotsPerMeterY(scaled.get()), FreeImage_GetDotsPerMeterY(expected.get()));
        }
    }
}

TEST_F(JpegStreamedLoad, ThreadCountDoesNotChangeThePixels)
{
    const QString source = TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock1.jpg");
    const Bitmap reference(QtFreeImage_Load(FIF_JPEG, source, JPEG_ACCURATE | JPEG_EXIFROTATE));
    ASSERT_TRUE(reference);
    const Bitmap expected(ResizeBitmapBanded(reference.get(), int(1080 * 0.7), int(720 * 0.7), FILTER_CATMULLROM));
    for (int threads : {1, 7}) {
        MP_SetThreadCountInternal(threads);
        int w = 0, h = 0;
        const Bitmap scaled(LoadJpegStreamed(source, scaleTo(0.7, FILTER_CATMULLROM), &w, &h));
        expectSamePixels(expected.get(), scaled.get());
    }
}

// Taller than the ring of scan lines the decoder writes into: the decoder
// waits for (or runs) the bands that still read the lines it would replace.
TEST_F(JpegStreamedLoad, PicturesTallerThanTheRingGiveTheSamePixels)
{
    QTemporaryDir dir;
    const QString source = TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse3.jpg");
    const Bitmap original(QtFreeImage_Load(FIF_JPEG, source, JPEG_ACCURATE | JPEG_EXIFROTATE));
    ASSERT_TRUE(original);
    const Bitmap tall(FreeImage_Rescale(original.get(), 700, 6100, FILTER_BILINEAR));
    const QString tallPath = dir.path() + QStringLiteral("/tall.jpg");
    ASSERT_TRUE(QtFreeImage_Save(FIF_JPEG, tall.get(), tallPath, 85));
    const Bitmap reference(QtFreeImage_Load(FIF_JPEG, tallPath, JPEG_ACCURATE | JPEG_EXIFROTATE));
    for (double factor : {0.45, 1.2}) {
        const Bitmap expected(ResizeBitmapBanded(reference.get(), int(700 * factor), int(6100 * factor),
                                                 FILTER_CATMULLROM));
        for (int threads : {1, 8}) {
            SCOPED_TRACE(testing::Message() << "x " << factor << ", threads " << threads);
            MP_SetThreadCountInternal(threads);
            int w = 0, h = 0;
            const Bitmap scaled(LoadJpegStreamed(tallPath, scaleTo(factor, FILTER_CATMULLROM), &w, &h));
            expectSamePixels(expected.get(), scaled.get());
        }
    }
}

TEST_F(JpegStreamedLoad, GreyProgressiveAndDamagedFilesAreLeftToFreeImage)
{
    QTemporaryDir dir;
    const QString source = TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers2.jpg");
    const Bitmap colour(QtFreeImage_Load(FIF_JPEG, source, JPEG_ACCURATE));
    ASSERT_TRUE(colour);
    const Bitmap grey(FreeImage_ConvertToGreyscale(colour.get()));
    const QString greyPath = dir.path() + QStringLiteral("/grey.jpg");
    ASSERT_TRUE(QtFreeImage_Save(FIF_JPEG, grey.get(), greyPath, 90));
    int w = 0, h = 0;
    EXPECT_EQ(LoadJpegStreamed(greyPath, scaleTo(0.5, FILTER_BILINEAR), &w, &h), nullptr);

    const QString progressive = dir.path() + QStringLiteral("/progressive.jpg");
    ASSERT_TRUE(QtFreeImage_Save(FIF_JPEG, colour.get(), progressive, JPEG_PROGRESSIVE | 90));
    EXPECT_EQ(LoadJpegStreamed(progressive, scaleTo(0.5, FILTER_BILINEAR), &w, &h), nullptr);

    // Cut off in the middle of its picture data: the decoder warns.
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString cutPath = dir.path() + QStringLiteral("/cut.jpg");
    QFile out(cutPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / 2));
    out.close();
    EXPECT_EQ(LoadJpegStreamed(cutPath, scaleTo(0.5, FILTER_BILINEAR), &w, &h), nullptr);
}

const char *const kWithoutThreadsChild = "TV_TEST_STREAMED_JPEG_WITHOUT_THREADS";
const char *const kWithoutThreadsFile = "TV_TEST_STREAMED_JPEG_FILE";

// The part of the test below that runs in a fresh copy of this program: the
// streamed load of a small photograph under an address-space limit that
// leaves no room for a thread's stack, then, with the limit lifted again, the
// same pixels as FreeImage's load and the banded resize. Exit codes: 0
// passed, 3 the limit did not stop thread creation, 4 no picture, 5 other
// pixels, 9 the limit could not be set.
[[noreturn]] void openWithoutThreads()
{
    const QString path = QString::fromLocal8Bit(std::getenv(kWithoutThreadsFile));
    // FreeImage's plugins are set up before the limit.
    if (FIBITMAP *header = QtFreeImage_Load(FIF_JPEG, path, FIF_LOAD_NOPIXELS))
        FreeImage_Unload(header);
    rlimit saved{};
    without_threads::limitAddressSpace(3u << 20, &saved);
    int w = 0, h = 0;
    const Bitmap scaled(LoadJpegStreamed(path, scaleTo(0.7, FILTER_CATMULLROM), &w, &h));
    setrlimit(RLIMIT_AS, &saved);
    if (!scaled)
        _exit(4);
    exptest::initEngine();
    const Bitmap reference(QtFreeImage_Load(FIF_JPEG, path, JPEG_ACCURATE | JPEG_EXIFROTATE));
    const Bitmap expected(
        reference ? ResizeBitmapBanded(reference.get(), int(w * 0.7), int(h * 0.7), FILTER_CATMULLROM) : nullptr);
    if (!expected || FreeImage_GetWidth(expected.get()) != FreeImage_GetWidth(scaled.get()) ||
        FreeImage_GetHeight(expected.get()) != FreeImage_GetHeight(scaled.get()))
        _exit(5);
    const unsigned line = FreeImage_GetLine(expected.get());
    for (unsigned y = 0; y < FreeImage_GetHeight(expected.get()); ++y)
        if (std::memcmp(FreeImage_GetScanLine(expected.get(), int(y)), FreeImage_GetScanLine(scaled.get(), int(y)),
                        line) != 0)
            _exit(5);
    _exit(0);
}

// No fixture: the fresh copy must start no worker thread before its limit.
TEST(JpegStreamedLoadWithoutThreads, OpensOnTheCallingThreadWhenNoWorkerStarts)
{
#ifdef TV_NO_ADDRESS_LIMIT
    GTEST_SKIP() << "the sanitizer's reserved address space leaves no room for a limit";
#else
    if (without_threads::inChild(kWithoutThreadsChild))
        openWithoutThreads();
    // A photograph made small enough for the room the limit leaves.
    QTemporaryDir dir;
    const QString source = TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");
    const Bitmap original(QtFreeImage_Load(FIF_JPEG, source, JPEG_ACCURATE | JPEG_EXIFROTATE));
    ASSERT_TRUE(original);
    const Bitmap small(FreeImage_Rescale(original.get(), 400, 267, FILTER_BILINEAR));
    const QString path = dir.path() + QStringLiteral("/small.jpg");
    ASSERT_TRUE(QtFreeImage_Save(FIF_JPEG, small.get(), path, 90));
    setenv(kWithoutThreadsFile, QFile::encodeName(path).constData(), 1);
    const int code = without_threads::rerunCurrentTest(kWithoutThreadsChild);
    unsetenv(kWithoutThreadsFile);
    TV_EXPECT_PASSED_WITHOUT_THREADS(code, "4 no picture, 5 other pixels, 9 limit not set, 10 not started");
#endif
}

} // namespace
