// The combined pre-pass and the RAW geometry correction by kernel name: the
// pre-pass steps one by one (identity, equal white values, the dark step,
// gains, clamping, the panorama wrap of its window) and against vips on a
// photograph; the geometry's neutral record, a rotation with and without the
// automatic zoom.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/setting_guard.h"
#include "operators/tone/combined_prepass.h"
#include "operators/geometry/raw_geometry.h"
#include "tests/operators/operator_test_support.h"
#include "tests/support/catalogue_defaults.h"

namespace {

// Drives two image kernels by name on interleaved 16-bit three-channel buffers and compares the
// result with the source, a computed value or the output of the vips command line tool.
// prePassRecord and geometryRecord build a neutral control record, a test then changes just the
// rows it is about, and runOn runs the kernel on a copy so that the source stays available for the
// comparison. The engine is initialised once for the suite, before any fixture object exists.
// Panorama mode is engine-wide state and is therefore set through a guard.
const char *const kPrePass = "MP_calcPixelCombinedPrePass";
const char *const kGeometry = "MP_calcPixelRAWGeometry";

const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Both matrices are row-major and inverse to each other up to their six decimals: the first
// element of the product is 1.366596 - 0.359759 - 0.006835, about 1.000002. Change them only as a
// pair, or the round trip no longer returns the source.
const float kSrgbToXyz[9] = {0.436075f, 0.385065f, 0.143080f, 0.222504f, 0.716879f,
                             0.060617f, 0.013932f, 0.097105f, 0.714173f};
const float kXyzToSrgb[9] = {3.133856f, -1.616867f, -0.490615f, -0.978768f, 1.916141f,
                             0.033454f, 0.071945f,  -0.228991f, 1.405243f};

// Every step off: amount -1, dark weight 0, white values 1, identity matrices.
Params prePassRecord(int w, int h)
{
    Params p = optest::makeRecord(w, h);
    p.p[kPrePassRowSmoothing][0] = -1.0f;
    p.p[kPrePassRowDark][0] = 0.0f;
    p.p[kPrePassRowWhite][0] = p.p[kPrePassRowWhite][1] = p.p[kPrePassRowWhite][2] = 1.0f;
    std::copy(kIdentity, kIdentity + 9, p.p[kPrePassRowToXyz]);
    std::copy(kIdentity, kIdentity + 9, p.p[kPrePassRowFromXyz]);
    return p;
}

// The image and the record are taken by value, so the kernel can overwrite them without touching
// the caller's. A caller that passes no status pointer gets no check of the driver's return value
// and relies on the pixels alone.
std::vector<uint16_t> runOn(const char *kernel, std::vector<uint16_t> img, int w, int h, Params p, int *status = nullptr)
{
    // Source and destination are the same buffer, so these tests also cover in-place operation.
    const int s = optest::runDriver(kernel, w, h, img.data(), img.data(), &p);
    if (status)
        *status = s;
    return img;
}

class PrePassGeometry : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("", 8); }
    optest::KernelFixture fixture{8};
};

TEST_F(PrePassGeometry, BothAreInternalKernelsWithoutCatalogueEntry)
{
    const std::vector<catalogue::Entry> entries = catalogue::load();
    // Without this check an empty catalogue would let both lookups return null and the test would
    // pass without proving anything.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(catalogue::find(entries, kPrePass), nullptr);
    EXPECT_EQ(catalogue::find(entries, kGeometry), nullptr);
}

TEST_F(PrePassGeometry, PrePassStepsOneByOne)
{
    const int w = 9, h = 7;
    const std::vector<uint16_t> noise = optest::randomImage(w, h, 31);
    struct Case
    {
        const char *what;
        std::vector<uint16_t> src;
        // A plain function pointer, so the lambdas in the table cannot capture; whatever a case
        // needs has to be defined inside its lambda.
        void (*set)(Params &);
        std::vector<uint16_t> expected;  // empty: the source itself
        int tolerance;
    };
    const auto grey = [&](uint16_t v) { return optest::imageOf({{v, v, v}}, w, h); };
    const Case cases[] = {
        {"every step off", noise, [](Params &) {}, {}, 0},
        // (3 * 0.33333 + 1) - 1 would lower every channel by one level.
        {"equal white values", noise,
         [](Params &p) { p.p[kPrePassRowWhite][0] = p.p[kPrePassRowWhite][1] = p.p[kPrePassRowWhite][2] = 0.8f; },
         {}, 0},
        {"amount 0", noise, [](Params &p) { p.p[kPrePassRowSmoothing][0] = 0.0f; }, {}, 0},
        {"NaN amount", noise, [](Params &p) { p.p[kPrePassRowSmoothing][0] = std::nanf(""); }, {}, 0},
        {"flat area, amount 1", grey(23456), [](Params &p) { p.p[kPrePassRowSmoothing][0] = 1.0f; }, {}, 0},
        // l = 0.25 keeps 75 %: the added I l is on the 0..1 scale.
        {"dark step l = 0.25", grey(16384), [](Params &p) { p.p[kPrePassRowDark][0] = 1.0f; }, grey(12288), 1},
        {"dark step keeps black", grey(0), [](Params &p) { p.p[kPrePassRowDark][0] = 1.0f; }, {}, 0},
        {"dark step leaves l >= 0.5", grey(40000), [](Params &p) { p.p[kPrePassRowDark][0] = 1.0f; }, {}, 0},
        {"white gains", grey(30000),
         [](Params &p) {
             // The whites 1.2, 1.0 and 0.8 sum to 3, and 3 * 0.33333 + 1 = 1.99999. Subtracting
             // each white gives gains of 0.79999, 0.99999 and 1.19999, so 30000 becomes 23999,
             // 29999 and 35999 after truncation. The highest white value gets the lowest gain.
             p.p[kPrePassRowWhite][0] = 1.2f;
             p.p[kPrePassRowWhite][2] = 0.8f;
         },
         optest::imageOf({{23999, 29999, 35999}}, w, h), 1},
        {"matrices clamp", grey(40000),
         [](Params &p) {
             // With the other matrix still identity, 40000 is doubled to 80000 and limited to
             // 65535, negated and limited to 0, and passed through unchanged.
             const float m[9] = {2, 0, 0, 0, -1, 0, 0, 0, 1};
             std::copy(m, m + 9, p.p[kPrePassRowFromXyz]);
         },
         optest::imageOf({{65535, 0, 40000}}, w, h), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each case keeps one case's settings out of the next.
        Params p = prePassRecord(w, h);
        c.set(p);
        int status = -9;
        const std::vector<uint16_t> out = runOn(kPrePass, c.src, w, h, p, &status);
        EXPECT_EQ(status, 0);
        const std::vector<uint16_t> &want = c.expected.empty() ? c.src : c.expected;
        // Collects the largest deviation over all channels, so a failing case reports one number
        // instead of one failure per sample.
        int worst = 0;
        for (size_t i = 0; i < out.size(); ++i)
            worst = std::max(worst, std::abs(int(out[i]) - int(want[i])));
        EXPECT_LE(worst, c.tolerance);
    }
}

// The white values stay at 1 and the other steps off, so only the two matrices act. Their rounded
// coefficients may shift a sample by one level, and the check accepts that in either direction.
TEST_F(PrePassGeometry, SrgbPairLowersAChannelByOneStepAtMost)
{
    const int w = 31, h = 17;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 77);
    Params p = prePassRecord(w, h);
    std::copy(kSrgbToXyz, kSrgbToXyz + 9, p.p[kPrePassRowToXyz]);
    std::copy(kXyzToSrgb, kXyzToSrgb + 9, p.p[kPrePassRowFromXyz]);
    const std::vector<uint16_t> out = runOn(kPrePass, src, w, h, p);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_LE(std::abs(int(out[i]) - int(src[i])), 1) << i;
}

TEST_F(PrePassGeometry, PanoramaModeWrapsTheSmoothingWindow)
{
    // Uniform columns but a bright last one: with the wrap the first
    // column's window sees it and the first column changes; without, its
    // window is flat and it stays.
    const int w = 6, h = 4;
    std::vector<uint16_t> src = optest::imageOf({{20000, 20000, 20000}}, w, h);
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 3; ++c)
            src[(size_t(y) * w + w - 1) * 3 + c] = 30000;
    Params p = prePassRecord(w, h);
    p.p[kPrePassRowSmoothing][0] = 1.0f;
    for (const int pano : {0, 1}) {
        // The guard is a named object, so it lives through the run and the checks of this pass; an
        // unnamed temporary would be gone before the kernel starts.
        MP_SettingGuard guard(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, pano);
        const std::vector<uint16_t> out = runOn(kPrePass, src, w, h, p);
        SCOPED_TRACE(pano);
        EXPECT_EQ(out[0] != src[0], pano == 1);
        // Column 2 is three columns from the bright column 5, both directly and around the edge of
        // the six columns, so the window must not reach that far.
        EXPECT_EQ(out[3 * 2], src[3 * 2]);  // column 2: a flat window either way
    }
}

// Blocks until the tool ends. A program that cannot be started, a crash, a non-zero exit code and
// a run of over two minutes all give false, which is why a call with --version can serve as the
// test for an installed vips.
bool runVips(const QStringList &args)
{
    QProcess p;
    p.start("vips", args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool writeMatrix(const QString &path, const float *m)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The header of a vips text matrix: width, height, scale 1 and offset 0. Nine significant
    // digits are enough to bring each float back exactly.
    QString text = "3 3 1 0\n";
    for (int r = 0; r < 3; ++r)
        text += QString("%1 %2 %3\n").arg(double(m[3 * r]), 0, 'g', 9).arg(double(m[3 * r + 1]), 0, 'g', 9)
                    .arg(double(m[3 * r + 2]), 0, 'g', 9);
    return f.write(text.toLatin1()) > 0;
}

TEST_F(PrePassGeometry, PrePassAgreesWithVipsRecombOnAPhotograph)
{
    const QString jpg = QStringLiteral(TV_TESTDATA_DIR "/brackets/OldHouse/OldHouse2.jpg");
    QTemporaryDir dir;
    if (!QFile::exists(jpg) || !dir.isValid() || !runVips({"--version"}))
        GTEST_SKIP() << "vips or the photograph missing";
    const QString d = dir.path();
    // The same 16-bit bytes for both: the JPEG times 257 as vips decodes it.
    ASSERT_TRUE(runVips({"linear", jpg, d + "/lin.v", "257", "0"}));
    // The linear step yields float samples, so they are cast back to 16 bits before the raw
    // export.
    ASSERT_TRUE(runVips({"cast", d + "/lin.v", d + "/in.v", "ushort"}));
    ASSERT_TRUE(runVips({"rawsave", d + "/in.v", d + "/in.raw"}));
    QProcess hdr;
    // Raw data carries no dimensions, so the width is asked for here and the height follows from
    // the file size at 6 bytes per pixel.
    hdr.start("vipsheader", {"-f", "width", d + "/in.v"});
    ASSERT_TRUE(hdr.waitForFinished(10000));
    const int w = hdr.readAllStandardOutput().trimmed().toInt();
    QFile raw(d + "/in.raw");
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Has to come before the division by the width: unreadable output from vipsheader converts to
    // 0.
    ASSERT_GT(w, 0);
    const int h = int(bytes.size() / (6 * w));
    std::vector<uint16_t> src(size_t(w) * h * 3);
    // A file size that is no whole number of rows fails here, before the copy.
    ASSERT_EQ(size_t(bytes.size()), src.size() * 2);
    std::memcpy(src.data(), bytes.constData(), bytes.size());

    const float white[3] = {1.1f, 1.0f, 0.85f};
    Params p = prePassRecord(w, h);
    std::copy(white, white + 3, p.p[kPrePassRowWhite]);
    std::copy(kSrgbToXyz, kSrgbToXyz + 9, p.p[kPrePassRowToXyz]);
    std::copy(kXyzToSrgb, kXyzToSrgb + 9, p.p[kPrePassRowFromXyz]);
    const std::vector<uint16_t> ours = runOn(kPrePass, src, w, h, p);

    // The kernel's own gain formula, with 0.33333 rather than an exact third: 2.95 * 0.33333 + 1
    // is about 1.98332, which gives gains of 0.88332, 0.98332 and 1.13332.
    const float g0 = (white[0] + white[1] + white[2]) * 0.33333f + 1.0f;
    const float gains[9] = {g0 - white[0], 0, 0, 0, g0 - white[1], 0, 0, 0, g0 - white[2]};
    ASSERT_TRUE(writeMatrix(d + "/g.mat", gains) && writeMatrix(d + "/m1.mat", kSrgbToXyz) &&
                writeMatrix(d + "/m2.mat", kXyzToSrgb));
    // The three products stay in float and are clipped only by the final cast, so no intermediate
    // rounding adds to the difference.
    ASSERT_TRUE(runVips({"recomb", d + "/in.v", d + "/a.v", d + "/g.mat"}));
    ASSERT_TRUE(runVips({"recomb", d + "/a.v", d + "/b.v", d + "/m1.mat"}));
    ASSERT_TRUE(runVips({"recomb", d + "/b.v", d + "/c.v", d + "/m2.mat"}));
    ASSERT_TRUE(runVips({"cast", d + "/c.v", d + "/out.v", "ushort"}));
    ASSERT_TRUE(runVips({"rawsave", d + "/out.v", d + "/out.raw"}));
    QFile vipsRaw(d + "/out.raw");
    ASSERT_TRUE(vipsRaw.open(QIODevice::ReadOnly));
    const QByteArray theirs = vipsRaw.readAll();
    ASSERT_EQ(size_t(theirs.size()), ours.size() * 2);
    const uint16_t *t = reinterpret_cast<const uint16_t *>(theirs.constData());
    int worst = 0;
    for (size_t i = 0; i < ours.size(); ++i)
        worst = std::max(worst, std::abs(int(ours[i]) - int(t[i])));
    EXPECT_LE(worst, 1);
}

// ---- RAW geometry ----------------------------------------------------------------

Params geometryRecord(int w, int h)
{
    Params p = optest::makeRecord(w, h);
    for (int r = 0; r <= kRawGeoRowKeystone; ++r)
        for (int k = 0; k < 4; ++k)
            p.p[r][k] = 0.5f;
    // Set after the loop, so that the 0.5 written there cannot replace these two values; for both
    // of them off is 0.
    p.p[kRawGeoRowZoom][0] = 0.0f;
    p.p[kRawGeoRowAutoZoom][0] = 0.0f;
    return p;
}

// Counts pixels whose three channels are all 0; a single dark channel does not count.
int blackPixels(const std::vector<uint16_t> &img)
{
    int n = 0;
    for (size_t i = 0; i < img.size(); i += 3)
        n += img[i] == 0 && img[i + 1] == 0 && img[i + 2] == 0;
    return n;
}

TEST_F(PrePassGeometry, GeometryNeutralRotationAndAutomaticZoom)
{
    const int w = 1080, h = 720;
    // No black pixel in the source: every black one is outside the mapping.
    std::vector<uint16_t> src = optest::randomImage(w, h, 3);
    for (uint16_t &v : src)
        v = uint16_t(std::max<int>(v, 1));
    struct Case
    {
        const char *what;
        float rotation, autoZoom;
        int black, tolerance;
    };
    // The rotation leaves about 8.1 % of the 777600 pixels without a source. Automatic zoom at 1
    // must remove all of them, while 0.5 and NaN must give the same count as 0.
    const Case cases[] = {
        {"neutral", 0.5f, 0.0f, 0, 0},
        {"rotation 0.75", 0.75f, 0.0f, 63320, 50},
        {"rotation 0.75, automatic zoom", 0.75f, 1.0f, 0, 0},
        {"rotation 0.75, automatic zoom 0.5 is off", 0.75f, 0.5f, 63320, 50},
        {"rotation 0.75, NaN automatic zoom is off", 0.75f, std::nanf(""), 63320, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Params p = geometryRecord(w, h);
        p.p[kRawGeoRowRotation][0] = c.rotation;
        p.p[kRawGeoRowAutoZoom][0] = c.autoZoom;
        int status = -9;
        const std::vector<uint16_t> out = runOn(kGeometry, src, w, h, p, &status);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(blackPixels(out), c.black, c.tolerance);
    }
}

TEST_F(PrePassGeometry, GeometryNeutralIsAResamplingAboutTheCentre)
{
    // Scaled by 0.9995 about the centre: the centre pixel of a smooth ramp
    // keeps its value, everything else moves by less than a pixel.
    const int w = 101, h = 61;
    // The largest sample is 10000 + 18000 + 2000 + 1 = 30001, so nothing overflows, and the added
    // 1 keeps the darkest pixel from counting as black.
    std::vector<uint16_t> src(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                src[(size_t(y) * w + x) * 3 + c] = uint16_t(100 * x + 300 * y + 1000 * c + 1);
    const std::vector<uint16_t> out = runOn(kGeometry, src, w, h, geometryRecord(w, h));
    EXPECT_EQ(blackPixels(out), 0);
    // One pixel is worth 100 levels across and 300 down, hence the limit of 400.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_LE(std::abs(int(out[i]) - int(src[i])), 300 + 100) << i;
}

} // namespace
