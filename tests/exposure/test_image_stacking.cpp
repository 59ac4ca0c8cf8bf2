// Image stacking on small generated 16-bit TIFFs and a synthetic DNG.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "formats/bitmap_to_rgb48.h"
#include "exposure/image_stacking.h"
#include "formats/qt_freeimage.h"
#include "tests/common/test_env.h"
#include "tests/exposure/exposure_test_support.h"
#include "tests/support/synthetic_dng.h"

namespace {

using Image = std::vector<uint16_t>;  // RGB48, top row first

// Default frame size of the helpers below, 160 x 120 or 57600 values per image. Tests use kW / 2
// for a frame that must not fit the others.
constexpr int kW = 160;
constexpr int kH = 120;

// The exposure hooks of a test: reports recorded, the standard loader.
class StackingHooks
{
public:
    // The recorder member is constructed before this body runs, so the services copied here
    // already hold whatever it set up. Only loadImage is replaced in the copy; the other hooks go
    // back as they were.
    StackingHooks()
    {
        exptest::initEngine();
        SExposureServices s = GetExposureServices();
        s.loadImage = [](const QString &path, float *luminance) { return LoadImageToFiBitmap(path, luminance); };
        SetExposureServices(s);
    }
    // Public because tests read the recorded reports through it. Keep the StackingHooks object
    // alive for the whole test.
    exptest::ServiceRecorder recorder;
};

// The image must hold width * height * 3 values. A failed save is recorded with EXPECT, since
// ASSERT cannot be used in a function that returns a value, and the path comes back either way.
QString writeTiff(const QString &path, const Image &image, int width, int height)
{
    EXPECT_TRUE(exptest::saveBitmap(exptest::makeBitmap(FIT_RGB16, width, height, 48,
                                                        [&](int x, int y, int c) {
                                                            // The index runs row by row with three channels per
                                                            // pixel: at width 160, x = 2, y = 1, c = 0 reads
                                                            // value (160 + 2) * 3 = 486.
                                                            return image[(size_t(y) * width + x) * 3 + c];
                                                        }),
                                    FIF_TIFF, path));
    return path;
}

// The fixed seed makes the picture repeatable: the same seed and size give the same image again.
// Values span the full 16 bits, so sums of a few frames soon outgrow uint16_t.
Image randomImage(unsigned seed, int width = kW, int height = kH)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> v(0, 65535);
    Image img(size_t(width) * height * 3);
    for (uint16_t &x : img)
        x = uint16_t(v(rng));
    return img;
}

Image constantImage(uint16_t value, int width = kW, int height = kH)
{
    return Image(size_t(width) * height * 3, value);
}

// A scene a light frame could show: a soft gradient with a bright window in
// one corner and a darker block elsewhere, so that the scene and its 180-degree
// turn differ clearly.
Image scene()
{
    Image img(size_t(kW) * kH * 3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The gradient stays between 9000 and about 36450, well apart from the window at 62000
            // and the block at 4000, which overwrite it below.
            double v = 12000 + 90.0 * x + 60.0 * y + 3000 * std::sin(x * 0.21) * std::cos(y * 0.17);
            // The window covers x 16..54, y 11..39. A half turn moves it to x 105..143, y 80..108,
            // over most of the dark block, so a frame stacked the wrong way round shows a large
            // difference there.
            if (x > 15 && x < 55 && y > 10 && y < 40)
                v = 62000;
            if (x > 100 && x < 140 && y > 70 && y < 100)
                v = 4000;
            // The channels get the factors 0.9, 1.0 and 1.1, which gives the scene a slight tint.
            // In the window the last one reaches 62000 * 1.1 = 68200, which the clamp holds at
            // 65535 instead of letting it wrap.
            for (int c = 0; c < 3; ++c)
                img[(size_t(y) * kW + x) * 3 + c] = uint16_t(std::clamp(v * (0.9 + 0.1 * c), 0.0, 65535.0));
        }
    return img;
}

// Pixel (0, 0) goes to (width - 1, height - 1), while the order of the channels within a pixel
// stays. Turning twice gives the original again.
Image turned180(const Image &img, int width = kW, int height = kH)
{
    Image out(img.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                out[(size_t(height - 1 - y) * width + (width - 1 - x)) * 3 + c] = img[(size_t(y) * width + x) * 3 + c];
    return out;
}

// Copies the pixels, so the result keeps its own buffer. A result without an image gives an empty
// vector.
Image resultImage(const SStackingResult &r)
{
    return r.image ? Image(r.image.get(), r.image.get() + size_t(r.width) * r.height * 3) : Image();
}

// Both images must have the same size, as b is indexed by the length of a. An empty a gives 0,
// which would pass an upper bound, so check that there is an image before using one.
double meanAbsDifference(const Image &a, const Image &b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::fabs(double(a[i]) - double(b[i]));
    return a.empty() ? 0 : sum / double(a.size());
}

} // namespace

TEST(ImageStacking, DarkFramesGiveTheTruncatedMeanBitExact)
{
    StackingHooks hooks;
    const QString dir = TestEnv::makeTempDir("stack_darks");
    const Image frames[3] = {randomImage(1), randomImage(2), randomImage(3)};
    QStringList files;
    for (int k = 0; k < 3; ++k)
        files << writeTiff(dir + QStringLiteral("/dark_%1.tif").arg(k), frames[k], kW, kH);

    // The debug output is an engine-wide setting; a run has to leave it at the value it found.
    const int debug = MP_UI_GetDebugOutput();
    SStackingResult r = CImageStacker(STACK_DARK, SImportOptions()).Run(files);
    EXPECT_EQ(MP_UI_GetDebugOutput(), debug);
    ASSERT_TRUE(r.image);
    EXPECT_EQ(r.frames, 3u);
    EXPECT_EQ(r.width, kW);
    EXPECT_EQ(r.height, kH);
    EXPECT_EQ(r.firstFramePath, files[0]);
    for (size_t i = 0; i < frames[0].size(); ++i) {
        // Summed in 32 bits, because three frames can reach 3 * 65535 = 196605. The division
        // truncates: a sum of 8 gives 2, not 3.
        const uint32_t sum = uint32_t(frames[0][i]) + frames[1][i] + frames[2][i];
        ASSERT_EQ(r.image[i], uint16_t(sum / 3)) << "value " << i;
    }
    EXPECT_TRUE(r.skipped.isEmpty());
}

// 16-bit dark frames go straight into the sums, 8-bit ones through the frame
// buffer; the next files load while one is added, or one after the other
// without the engine's multithreading.
TEST(ImageStacking, MixedDarkSeriesGivesTheExactMeanWithAndWithoutThreads)
{
    StackingHooks hooks;
    const QString dir = TestEnv::makeTempDir("stack_mixed");
    // Sorted: 0 .. 5; file 3 has 8 bits, file 2 is no image.
    std::vector<Image> added;
    // The list of files has all six paths, whereas the vector above holds only the five frames
    // expected to count, in the form they should enter the sum.
    QStringList files;
    for (int k = 0; k < 6; ++k) {
        const QString path = dir + QStringLiteral("/dark_%1.tif").arg(k);
        if (k == 2) {
            QFile junk(path);
            ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
            junk.write("no image");
        } else if (k == 3) {
            const Image image = randomImage(40);
            ASSERT_TRUE(exptest::saveBitmap(exptest::makeBitmap(FIT_BITMAP, kW, kH, 24,
                                                                [&](int x, int y, int c) {
                                                                    return image[(size_t(y) * kW + x) * 3 + c] >> 8;
                                                                }),
                                            FIF_TIFF, path));
            Image high(image.size());
            // An 8-bit sample is expected back in the high byte with a zero low byte: 0xABCD is
            // saved as 0xAB and counts as 0xAB00. White is therefore 65280 and not 65535.
            for (size_t i = 0; i < image.size(); ++i)
                high[i] = uint16_t((image[i] >> 8) << 8);
            added.push_back(high);
        } else {
            added.push_back(randomImage(40 + k));
            writeTiff(path, added.back(), kW, kH);
        }
        files << path;
    }
    const int threading = MP_UI_GetMultiThreading();
    // Both settings must give the same bits, so each pass is compared with the same exact mean.
    for (int multithreading : {1, 0}) {
        MP_UI_SetMultiThreading(multithreading);
        SStackingResult r = CImageStacker(STACK_DARK, SImportOptions()).Run(files);
        ASSERT_TRUE(r.image);
        EXPECT_EQ(r.frames, 5u);
        ASSERT_EQ(r.skipped.size(), 1);
        EXPECT_TRUE(r.skipped[0].startsWith(files[2]));
        const Image result = resultImage(r);
        for (size_t i = 0; i < result.size(); ++i) {
            uint32_t sum = 0;
            for (const Image &frame : added)
                sum += frame[i];
            // Divided by the five frames added, not by the six files given; the skipped one must
            // not darken the mean.
            ASSERT_EQ(result[i], uint16_t(sum / 5)) << "threads " << multithreading << ", value " << i;
        }
    }
    MP_UI_SetMultiThreading(threading);
}

// A picture whose samples the conversion does not read (32-bit integers) is
// no frame: not added, and not the one that fixes the size and the name.
TEST(ImageStacking, FrameOfUnreadSamplesIsLeftOut)
{
    StackingHooks hooks;
    const QString dir = TestEnv::makeTempDir("stack_int32");
    // Half the usual width, so that the width check below fails if this file, the first by name,
    // were to fix the size.
    FIBITMAP *integers = FreeImage_AllocateT(FIT_INT32, kW / 2, kH);
    ASSERT_TRUE(exptest::saveBitmap(integers, FIF_TIFF, dir + "/a.tif"));
    // Reads the file back to make sure that it still holds 32-bit integers. Had saving changed the
    // type, the test would pass through the ordinary path and prove nothing.
    FIBITMAP *check = QtFreeImage_Load(FIF_TIFF, dir + "/a.tif", 0);
    ASSERT_NE(check, nullptr);
    ASSERT_EQ(FreeImage_GetImageType(check), FIT_INT32);
    FreeImage_Unload(check);
    const QStringList files = {dir + "/a.tif", writeTiff(dir + "/b.tif", constantImage(9), kW, kH),
                               writeTiff(dir + "/c.tif", constantImage(4), kW, kH)};
    for (int kind : {STACK_DARK, STACK_FLAT}) {
        SStackingResult r = CImageStacker(kind, SImportOptions()).Run(files);
        ASSERT_TRUE(r.image);
        EXPECT_EQ(r.frames, 2u);
        EXPECT_EQ(r.width, kW);
        EXPECT_EQ(r.firstFramePath, files[1]);
        ASSERT_EQ(r.skipped.size(), 1);
        EXPECT_TRUE(r.skipped[0].startsWith(files[0]));
        // (9 + 4) / 2 truncates to 6. Flat frames are matched in luminance before they are added,
        // so their exact values are not compared.
        if (kind == STACK_DARK)
            EXPECT_EQ(resultImage(r), constantImage(6));
    }
}

TEST(ImageStacking, IntegerMeanAndFramesLeftOut)
{
    StackingHooks hooks;
    const QString dir = TestEnv::makeTempDir("stack_cases");
    // Sorted by name: a, b (other size), c, d (no image). 7 and 8 give 7.
    const QStringList files = {
        writeTiff(dir + "/c.tif", constantImage(8), kW, kH),
        writeTiff(dir + "/a.tif", constantImage(7), kW, kH),
        writeTiff(dir + "/b.tif", constantImage(60000, kW / 2, kH), kW / 2, kH),
        dir + "/d.tif",
    };
    QFile junk(files[3]);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no image");
    // Closed before the run so that the text is on disk and not still in the buffer of QFile.
    junk.close();

    SStackingResult r = CImageStacker(STACK_DARK, SImportOptions()).Run(files);
    ASSERT_TRUE(r.image);
    EXPECT_EQ(r.frames, 2u);
    EXPECT_EQ(resultImage(r), constantImage(7));
    EXPECT_EQ(r.firstFramePath, dir + "/a.tif");
    // The skipped files are listed in sorted order, not in the order they were passed in, each
    // entry starting with the path.
    ASSERT_EQ(r.skipped.size(), 2);
    EXPECT_TRUE(r.skipped[0].startsWith(dir + "/b.tif"));
    EXPECT_TRUE(r.skipped[1].startsWith(dir + "/d.tif"));
    // Both are reported as warnings on the progress window.
    EXPECT_EQ(hooks.recorder.texts(1).size(), 2);
}

TEST(ImageStacking, NoFrameAddedGivesNoResult)
{
    StackingHooks hooks;
    const QString dir = TestEnv::makeTempDir("stack_none");
    const int debug = MP_UI_GetDebugOutput();
    // An empty list skips nothing, while a missing file is listed as skipped; both must end
    // without an image and with the debug output restored.
    for (const QStringList &files : {QStringList(), QStringList{dir + "/missing.tif"}}) {
        SStackingResult r = CImageStacker(STACK_LIGHT, SImportOptions()).Run(files);
        EXPECT_FALSE(r.image);
        EXPECT_EQ(r.frames, 0u);
        EXPECT_EQ(r.skipped.size(), files.size());
    }
    EXPECT_EQ(MP_UI_GetDebugOutput(), debug);
}

TEST(ImageStacking, SelectFilesSortsAndCaps)
{
    QStringList files;
    // One name more than the cap, in falling order. The zero padding makes text order equal to
    // number order. As f000000 comes last here, it survives only if sorting happens before the
    // cut.
    for (int i = CImageStacker::kMaxFrames; i >= 0; --i)
        files << QStringLiteral("f%1").arg(i, 6, 10, QLatin1Char('0'));
    const QStringList used = CImageStacker::SelectFiles(files);
    ASSERT_EQ(used.size(), CImageStacker::kMaxFrames);
    EXPECT_EQ(used.first(), QStringLiteral("f000000"));
    EXPECT_EQ(used.last(), QStringLiteral("f029999"));
    // Sorting is case-sensitive: capitals come before small letters.
    EXPECT_EQ(CImageStacker::SelectFiles({"b", "B", "a"}), QStringList({"B", "a", "b"}));
}

TEST(ImageStacking, ProposedNames)
{
    // The number after "plus" is frames - 1. Only the last extension is cut, backslashes also
    // separate folders, and a dot in a folder name does not count. A name that is empty without
    // its extension becomes MyImage, with no count.
    struct Case
    {
        const char *path;
        unsigned frames;
        int kind;
        const char *name;
    } cases[] = {
        {"/photos/night/IMG_0001.tif", 1, STACK_DARK, "IMG_0001_plus_0_Masterdark"},
        {"/photos/night/IMG_0001.tif", 12, STACK_FLAT, "IMG_0001_plus_11_Masterflat"},
        {"C:\\fotos\\stern.x.png", 3, STACK_LIGHT, "stern.x_plus_2_Masterlight"},
        {"/photos/v1.2/frame", 2, STACK_DARK, "frame_plus_1_Masterdark"},
        {"/photos/.tif", 2, STACK_DARK, "MyImage_Masterdark"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CImageStacker::ProposedName(QString::fromUtf8(c.path), c.frames, c.kind),
                  QString::fromUtf8(c.name))
            << c.path;
}

TEST(ImageStacking, OneLightFrameComesBackUnchanged)
{
    StackingHooks hooks;
    const QString dir = TestEnv::makeTempDir("stack_one_light");
    const Image frame = scene();
    float r0 = 0, g0 = 0, b0 = 0;
    MP_UI_GetLuminanceWeights(&r0, &g0, &b0);
    SStackingResult r = CImageStacker(STACK_LIGHT, SImportOptions()).Run({writeTiff(dir + "/light.tif", frame, kW, kH)});
    ASSERT_TRUE(r.image);
    EXPECT_EQ(r.frames, 1u);
    // Compared exactly: a single frame may not change by even one rounding step.
    EXPECT_EQ(resultImage(r), frame);
    // The weights the first light frame derived are given back at the end.
    float r1 = 0, g1 = 0, b1 = 0;
    MP_UI_GetLuminanceWeights(&r1, &g1, &b1);
    EXPECT_FLOAT_EQ(r1, r0);
    EXPECT_FLOAT_EQ(g1, g0);
    EXPECT_FLOAT_EQ(b1, b0);
}

TEST(ImageStacking, LightFrameTurnedUpsideDownIsTurnedBack)
{
    StackingHooks hooks;
    const QString dir = TestEnv::makeTempDir("stack_turned");
    const Image frame = scene();
    const QStringList files = {writeTiff(dir + "/l1.tif", frame, kW, kH),
                               writeTiff(dir + "/l2.tif", turned180(frame), kW, kH)};
    SStackingResult r = CImageStacker(STACK_LIGHT, SImportOptions()).Run(files);
    ASSERT_TRUE(r.image);
    EXPECT_EQ(r.frames, 2u);
    // The bound leaves room for small deviations of the turned frame. Without the turn back,
    // window and dark block would be averaged into each other, as the dark run below shows.
    EXPECT_LT(meanAbsDifference(resultImage(r), frame), 64.0);
    // Dark frames get no such check: the mean of a frame and its turn.
    SStackingResult dark = CImageStacker(STACK_DARK, SImportOptions()).Run(files);
    EXPECT_GT(meanAbsDifference(resultImage(dark), frame), 1000.0);
}

TEST(ImageStacking, FlatFramesAreMatchedToTheFirst)
{
    StackingHooks hooks;
    const QString dir = TestEnv::makeTempDir("stack_flats");
    const Image bright = scene();
    Image dark = bright;
    // Without matching, the mean of the two frames would lie near (1 + 0.6) / 2 = 0.8 of the
    // reference values, far outside the tolerance below.
    for (uint16_t &v : dark)
        v = uint16_t(v * 0.6);
    // The first frame is the reference and stays as it is; the later one is
    // brought to its mean luminance.
    const QStringList files = {writeTiff(dir + "/f1.tif", bright, kW, kH), writeTiff(dir + "/f2.tif", dark, kW, kH)};
    SStackingResult r = CImageStacker(STACK_FLAT, SImportOptions()).Run(files);
    ASSERT_TRUE(r.image);
    const float reference = MP_UI_GetAverageLuminanceFull(kW, kH, bright.data());
    const float stacked = MP_UI_GetAverageLuminanceFull(kW, kH, r.image.get());
    EXPECT_NEAR(stacked, reference, 0.003f);

    Image probe = dark;
    Image scratch(probe.size());
    // Works on probe in place and needs a scratch buffer of the same size. The returned value is
    // the luminance reached, which the next check measures again on the changed pixels.
    const float reached = CImageStacker::MatchLuminance(probe.data(), scratch.data(), kW, kH, reference);
    EXPECT_NEAR(reached, reference, 0.001f);
    EXPECT_NEAR(MP_MT_GetAverageLuminance(kW, kH, probe.data()), reached, 1e-6f);
}

TEST(ImageStacking, RawFrameGetsThePreviewCorrection)
{
    StackingHooks hooks;
    const QString dir = TestEnv::makeTempDir("stack_dng");
    // A dark sensor image with a brighter embedded preview.
    SSyntheticDng dng;
    dng.width = 128;
    dng.height = 96;
    Image rgb(size_t(dng.width) * dng.height * 3);
    // Sensor values lie in 2000..7999, at most about an eighth of the 16-bit range.
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint16_t(2000 + (i * 37) % 6000);
    dng.mosaic = MosaicRggb(rgb.data(), dng.width, dng.height);
    dng.preview = SSyntheticDng::EPreview::Bitmap;
    dng.previewWidth = 32;
    dng.previewHeight = 24;
    dng.previewRgb.assign(size_t(dng.previewWidth) * dng.previewHeight * 3, 200);
    const QString path = dir + "/frame.dng";
    ASSERT_TRUE(WriteSyntheticDng(dng, path));

    float previewLuminance = -1;
    FIBITMAP *bitmap = LoadImageToFiBitmap(path, &previewLuminance);
    ASSERT_TRUE(bitmap);
    // The value starts at -1, so this shows that the loader did measure the preview. Without a
    // measurement there would be nothing to correct towards.
    ASSERT_GE(previewLuminance, 0.0f);
    // Size is taken from the loaded bitmap and not from the DNG settings, so the comparison also
    // holds if the loader returns other dimensions.
    const int w = int(FreeImage_GetWidth(bitmap));
    const int h = int(FreeImage_GetHeight(bitmap));
    Image plain(size_t(w) * h * 3);
    own_FreeImage_ConvertToRGB16(bitmap, plain.data(), false);
    FreeImage_Unload(bitmap);
    const float before = MP_UI_GetAverageLuminance(w, h, plain.data());

    // With a single dark frame the mean changes nothing, so a difference from the plain conversion
    // comes from the preview correction.
    SStackingResult r = CImageStacker(STACK_DARK, SImportOptions()).Run({path});
    ASSERT_TRUE(r.image);
    ASSERT_EQ(r.width, w);
    const float after = MP_UI_GetAverageLuminance(w, h, r.image.get());
    // Brought towards the preview's brightness.
    ASSERT_GT(previewLuminance, before);
    EXPECT_GT(after, before + 0.01f);
}
