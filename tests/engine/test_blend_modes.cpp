// Blend modes and the final pixel composition: every mode against known
// values, the opacity mix and clamp, and the modes whose formula is the common
// one against ImageMagick's -compose on a real photograph.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/blend_modes.h"
#include "tests/common/test_env.h"

namespace {

// Two pixel pairs (original, effect) that put every channel on a different
// branch of the two-sided modes.
const float kOrig[2][3] = {{0.2f, 0.5f, 0.8f}, {0.7f, 0.1f, 0.4f}};
// The blue effect of pair 1 is 0, which puts a zero numerator or product into the modes. Divide
// (mode 25) shows the scale of the other values: red of pair 0 gives 0.6 / (0.2 + 0.001) = 2.985.
const float kEff[2][3] = {{0.6f, 0.3f, 0.9f}, {0.25f, 0.75f, 0.0f}};

// One row per mode. The expected values are raw mode results, so they may lie outside 0..1: mode 6
// on pair 1 has -0.2, 1.4 and -0.4. The test compares them directly first and applies opacity and
// clamp to them afterwards.
struct BlendCase
{
    int mode;
    float expected0[3];  // e' of pixel pair 0, before opacity and clamp
    float expected1[3];  // e' of pixel pair 1
};

// Expected values worked out from the mode formulas in double precision.
const BlendCase kCases[] = {
    { 1, {0.6f, 0.5f, 0.9f}, {0.7f, 0.75f, 0.4f}},
    { 2, {0.2f, 0.3f, 0.8f}, {0.25f, 0.1f, 0.0f}},
    { 3, {0.12f, 0.15f, 0.72f}, {0.175f, 0.075f, 0.0f}},
    { 4, {0.4f, 0.4f, 0.85f}, {0.475f, 0.425f, 0.2f}},
    { 5, {0.219089f, 0.244949f, 0.7823043f}, {0.2883141f, 0.1785357f, 0.0f}},
    { 6, {1.0f, 0.1f, 1.0f}, {-0.2f, 1.4f, -0.4f}},
    { 7, {0.4f, 0.2f, 0.1f}, {0.45f, 0.65f, 0.4f}},
    { 8, {0.8f, 0.8f, 0.3f}, {0.95f, 0.85f, 0.4f}},
    { 9, {0.68f, 0.65f, 0.98f}, {0.775f, 0.775f, 0.4f}},
    {10, {0.56f, 0.5f, 0.26f}, {0.6f, 0.7f, 0.4f}},
    {11, {0.06655574f, 0.1796407f, 0.7103219f}, {0.08915835f, 0.01331558f, 0.0f}},
    {12, {0.456f, 0.3f, 0.92921f}, {0.35f, 0.6f, 0.0f}},
    {13, {0.24f, 0.3f, 0.96f}, {0.55f, 0.15f, 0.0f}},
    {14, {0.7490637f, 0.5988024f, 4.477612f}, {0.8305648f, 0.8324084f, 0.0f}},
    {15, {-0.9900498f, -0.3972056f, 0.8751561f}, {-0.06990014f, -1.475248f, -1.493766f}},
    {16, {0.8f, 0.8f, 1.7f}, {0.95f, 0.85f, 0.4f}},
    {17, {-0.2f, -0.2f, 0.7f}, {-0.05f, -0.15f, -0.6f}},
    {18, {0.0f, 0.3f, 1.5f}, {0.65f, -0.05f, -0.2f}},
    {19, {0.002493766f, 0.3006993f, 2.244389f}, {0.4159734f, -0.2437811f, -0.2484395f}},
    {20, {0.4f, 0.3f, 0.9f}, {0.4f, 0.2f, 0.0f}},
    {21, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
    {22, {0.4494382f, 0.1796407f, 4.029851f}, {0.2076412f, 0.6243063f, 0.0f}},
    {23, {0.09975062f, 0.3566334f, 6.336634f}, {0.6524634f, 0.03984064f, 0.1598402f}},
    {24, {0.6f, 0.8f, 0.9f}, {0.55f, 0.35f, 0.6f}},
    {25, {2.985075f, 0.5988024f, 1.123596f}, {0.3566334f, 7.425743f, 0.0f}},
    {26, {0.4732864f, 0.3898718f, 1.114002f}, {0.5988531f, 0.6502884f, 0.2529822f}},
    {27, {0.4472136f, 0.4123106f, 0.8514693f}, {0.5255949f, 0.5350234f, 0.2828427f}},
    {28, {0.4003f, 0.2503f, 1.0003f}, {0.4335f, 0.6335f, 0.0335f}},
    {29, {0.7997f, 0.3497f, 0.7997f}, {0.0665f, 0.8665f, -0.0335f}},
    {30, {0.36f, 0.3f, 0.96f}, {0.35f, 0.15f, 0.0f}},
    {31, {0.44f, 0.71f, 0.89f}, {0.8875f, 0.2875f, 0.4f}},
    {32, {0.4002f, 0.3999f, 0.85005f}, {0.42982f, 0.49026f, 0.15984f}},
    {33, {0.5996f, 0.3002f, 0.8999f}, {0.34036f, 0.61948f, 0.08032f}},
    {34, {0.3998f, 0.4001f, 0.84995f}, {0.52018f, 0.35974f, 0.24016f}},
    {35, {0.3638674f, 0.4180663f, 0.8409669f}, {0.5156184f, 0.3663289f, 0.2361053f}},
    {36, {0.4674849f, 0.3662575f, 0.8668712f}, {0.399092f, 0.5346449f, 0.1325262f}},
    {37, {0.6f, 0.5f, 0.8f}, {0.25f, 0.1f, 0.4f}},
    {38, {0.2f, 0.3f, 0.8f}, {0.7f, 0.75f, 0.4f}},
    {39, {0.2f, 0.5f, 0.9f}, {0.7f, 0.1f, 0.0f}},
    {40, {0.2f, 0.3f, 0.9f}, {0.7f, 0.75f, 0.0f}},
    {41, {0.6f, 0.5f, 0.9f}, {0.25f, 0.1f, 0.0f}},
    {42, {0.6f, 0.3f, 0.8f}, {0.25f, 0.75f, 0.4f}},
    {43, {0.3002001f, 0.4498999f, 0.82505f}, {0.5377839f, 0.3343121f, 0.2558079f}},
    {44, {0.2998001f, 0.4500999f, 0.82495f}, {0.6281439f, 0.2037921f, 0.3361279f}},
    {45, {0.8f, 0.8f, 1.0f}, {0.95f, 0.85f, 0.4f}},
    {46, {0.5003f, 0.65015f, 1.0f}, {0.8501f, 0.5503f, 0.4f}},
    {47, {1.0f, 0.5f, 1.0f}, {0.7f, 1.0f, 0.4f}},
};

// Spells out the expected clamp independently of the engine. A NaN fails both comparisons and
// would be returned unchanged, so the expected values passed in have to be finite.
float clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

} // namespace

TEST(BlendModes, EveryModeGivesItsFormulaAtOpacity0Half1)
{
    // A mode added to the engine without a row in kCases stops the test here. Only the number of
    // rows is compared, so a duplicated mode number would not be noticed.
    ASSERT_EQ(sizeof(kCases) / sizeof(kCases[0]), size_t(MP_LAYERMETHOD_COUNT));
    for (const BlendCase &bc : kCases) {
        for (int p = 0; p < 2; ++p) {
            const float *o = kOrig[p];
            const float *e = kEff[p];
            const float *x = p == 0 ? bc.expected0 : bc.expected1;
            SCOPED_TRACE(testing::Message() << "mode " << bc.mode << " pair " << p);

            float raw[3];
            MP_calcLayerMethod(raw, o[0], o[1], o[2], e[0], e[1], e[2], bc.mode);
            // The tolerance is absolute up to magnitude 1 and relative above it, because the table
            // holds about seven significant digits. For 7.425743 (mode 25, pair 1, green) it
            // allows about 1.5e-4.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(raw[c], x[c], 2e-5f * std::max(1.0f, std::fabs(x[c]))) << "channel " << c;

            const float opacities[] = {0.0f, 0.5f, 1.0f};
            for (float op : opacities) {
                float out[3];
                MP_calcLayerMethodOpacity(out, o[0], o[1], o[2], e[0], e[1], e[2], bc.mode, op);
                for (int c = 0; c < 3; ++c) {
                    // The mix uses the unclamped table value. Mode 6, pair 1, green at opacity 0.5
                    // gives 0.5 * 1.4 + 0.5 * 0.1 = 0.75; clamping 1.4 to 1 beforehand would give
                    // 0.55.
                    const float want = clamp01(op * x[c] + (1.0f - op) * o[c]);
                    // The margin follows the raw value, not the clamped one, since an error in a
                    // large raw result carries through the mix in proportion to the opacity.
                    EXPECT_NEAR(out[c], want, 2e-5f * std::max(1.0f, std::fabs(x[c])))
                        << "channel " << c << " opacity " << op;
                }
            }
        }
    }
}

TEST(BlendModes, NoneAndUnknownModesKeepTheEffect)
{
    const float o[3] = {0.3f, 0.6f, 0.9f};
    // Red and green lie outside 0..1 on purpose: they show that the raw call passes the effect
    // through unclamped while the opacity call limits it to 1 and 0.
    const float e[3] = {1.5f, -0.2f, 0.5f};
    // Valid modes are 1 to 47, so 48 is the first number past the table, and -47 checks that the
    // sign of a valid number is not dropped. The comparisons below are exact because the effect
    // must come through unchanged.
    for (int mode : {0, 48, 100, -1, -47}) {
        SCOPED_TRACE(mode);
        float raw[3];
        MP_calcLayerMethod(raw, o[0], o[1], o[2], e[0], e[1], e[2], mode);
        EXPECT_EQ(raw[0], 1.5f);
        EXPECT_EQ(raw[1], -0.2f);
        EXPECT_EQ(raw[2], 0.5f);
        float out[3];
        MP_calcLayerMethodOpacity(out, o[0], o[1], o[2], e[0], e[1], e[2], mode, 1.0f);
        EXPECT_EQ(out[0], 1.0f);
        EXPECT_EQ(out[1], 0.0f);
        EXPECT_EQ(out[2], 0.5f);
    }
}

TEST(BlendModes, OpacityZeroGivesTheOriginalClampedWhateverTheMode)
{
    // Red and green of the original are out of range, so the result has to be clamped even when
    // the effect contributes nothing.
    const float o[3] = {1.2f, -0.1f, 0.3f};
    // The range takes in 0 and 48, the two neighbours of the valid modes. Green pairs a negative
    // original with a positive effect, so a mode that takes the root of their product can yield
    // NaN, and the result must still be 0 at opacity 0.
    for (int mode = 0; mode <= 48; ++mode) {
        float out[3];
        MP_calcLayerMethodOpacity(out, o[0], o[1], o[2], 0.9f, 0.2f, 0.6f, mode, 0.0f);
        EXPECT_EQ(out[0], 1.0f) << mode;
        EXPECT_EQ(out[1], 0.0f) << mode;
        EXPECT_FLOAT_EQ(out[2], 0.3f) << mode;
    }
}

TEST(BlendModes, OutOfRangeModesAreClampedOnlyAfterTheOpacityMix)
{
    struct Case
    {
        int mode;
        float o, e, opacity, expected;
    };
    // The expected values tell the two orders apart. For the first row, 0.5 * -0.1 + 0.5 * 0.8 =
    // 0.35, while clamping first would give 0.4. The second row stays in range throughout and
    // serves as a control.
    const Case cases[] = {
        {17, 0.8f, 0.1f, 0.5f, 0.35f},   // linear burn: -0.1 mixed, not 0
        {25, 0.3f, 0.1f, 0.5f, 0.31611f}, // divide: 0.1 / 0.301 = 0.3322
        {25, 0.3f, 0.9f, 0.2f, 0.83804f}, // divide: 2.99 mixed at 20 %
        {6, 0.2f, 0.9f, 0.5f, 0.9f},      // double distance: 1.6 mixed, not 1
        {14, 0.5f, 0.9f, 0.5f, 1.0f},     // colour dodge: 1.796 mixed, then clamped
        {14, 0.5f, 0.9f, 0.25f, 0.82410f}, // colour dodge at 25 %: 0.449 + 0.375
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " opacity " << c.opacity);
        float out[3];
        MP_calcLayerMethodOpacity(out, c.o, c.o, c.o, c.e, c.e, c.e, c.mode, c.opacity);
        EXPECT_NEAR(out[0], c.expected, 1e-4f);
        // All three channels get the same input, so they must match bit for bit; the check of
        // channel 0 against the expected value then covers the other two.
        EXPECT_EQ(out[0], out[1]);
        EXPECT_EQ(out[0], out[2]);
    }
}

TEST(BlendModes, SoftLightTreatsANegativeEffectAsZero)
{
    // The originals 0.3, 0.7 and 0.5 cover both sides of the soft light formula and its midpoint.
    // Above 0.5 it uses the square root of the effect, which would be NaN for a negative one.
    float neg[3], zero[3];
    MP_calcLayerMethod(neg, 0.3f, 0.7f, 0.5f, -0.4f, -0.01f, -1.0f, 12);
    MP_calcLayerMethod(zero, 0.3f, 0.7f, 0.5f, 0.0f, 0.0f, 0.0f, 12);
    // Exact equality also catches NaN, because NaN never compares equal, not even to itself.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(neg[c], zero[c]) << c;
}

TEST(BlendModes, ModeThirtyAveragesTheEffectWithItsOwnFactor)
{
    // Effect mean 1.5015 x 0.33333 = 0.5005 takes the screen branch; with the
    // 0.333 of the other modes it would have been the multiply branch.
    const float e = 0.5005f;
    float out[3];
    MP_calcLayerMethod(out, 0.2f, 0.2f, 0.2f, e, e, e, 30);
    // The screen branch gives 1 - 2 * 0.8 * 0.4995 = 0.2008 and the multiply branch 2 * 0.2 *
    // 0.5005 = 0.2002. The inputs sit close to the switch, but the gap is still far larger than
    // the 1e-6 tolerance.
    EXPECT_NEAR(out[0], 1.0f - 2.0f * 0.8f * (1.0f - e), 1e-6f);
}

TEST(BlendModes, NonFiniteIntermediatesNeverLeaveTheClamp)
{
    // Square roots of negative products and 0/0 give NaN inside the modes;
    // the final pixel must still be a number in 0..1.
    struct Case
    {
        int mode;
        float o, e;
    };
    // The first two rows lead to roots of negative numbers. In the last two the original cancels
    // the 0.001 that keeps the divisor of colour dodge and divide away from zero, while the effect
    // is 0.
    const Case cases[] = {{5, 0.5f, -0.2f}, {26, 0.1f, -0.5f}, {14, 1.001f, 0.0f}, {25, -0.001f, 0.0f}};
    for (const Case &c : cases) {
        for (float op : {1.0f, 0.5f}) {
            float out[3];
            MP_calcLayerMethodOpacity(out, c.o, c.o, c.o, c.e, c.e, c.e, c.mode, op);
            for (int ch = 0; ch < 3; ++ch) {
                // Both comparisons are false for NaN, so this range check rejects NaN as well as
                // values outside the limits.
                EXPECT_TRUE(out[ch] >= 0.0f && out[ch] <= 1.0f) << "mode " << c.mode << " value " << out[ch];
            }
        }
    }
}

// ---- Comparison with ImageMagick -------------------------------------------

namespace {

// loadPng16 fills this with width * height * 3 samples without row padding, so two images of equal
// size can be compared by sample index alone.
struct Rgb16Image
{
    int width = 0, height = 0;
    std::vector<uint16_t> pixels;  // RGB48, top row first
};

// Runs convert without a shell, so paths need no quoting. A failed start, a run over 120 seconds,
// a crash or a nonzero exit code each record a test failure and return false, which lets the
// caller's ASSERT stop the test.
bool runConvert(const QStringList &args)
{
    QProcess proc;
    proc.start(QStringLiteral("convert"), args);
    const bool ok = proc.waitForFinished(120000) && proc.exitStatus() == QProcess::NormalExit
                    && proc.exitCode() == 0;
    if (!ok)
        ADD_FAILURE() << "convert " << args.join(' ').toStdString() << ": "
                      << proc.readAllStandardError().toStdString();
    return ok;
}

// Returns false if the file can't be loaded or isn't 16-bit RGB, and leaves img untouched in both
// cases. PNG_IGNOREGAMMA keeps FreeImage from gamma-correcting the samples, which have to be
// compared as stored.
bool loadPng16(const QString &path, Rgb16Image &img)
{
    FIBITMAP *bmp = FreeImage_Load(FIF_PNG, path.toLocal8Bit().constData(), PNG_IGNOREGAMMA);
    if (!bmp)
        return false;
    const bool ok = FreeImage_GetImageType(bmp) == FIT_RGB16;
    if (ok) {
        img.width = int(FreeImage_GetWidth(bmp));
        img.height = int(FreeImage_GetHeight(bmp));
        img.pixels.resize(size_t(img.width) * img.height * 3);
        for (int y = 0; y < img.height; ++y) {
            // FreeImage keeps rows bottom-up.
            const FIRGB16 *src = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(bmp, img.height - 1 - y));
            uint16_t *dst = &img.pixels[size_t(y) * img.width * 3];
            for (int x = 0; x < img.width; ++x) {
                dst[3 * x] = src[x].red;
                dst[3 * x + 1] = src[x].green;
                dst[3 * x + 2] = src[x].blue;
            }
        }
    }
    FreeImage_Unload(bmp);
    return ok;
}

} // namespace

TEST(BlendModes, StandardModesAgreeWithImageMagick)
{
    if (!TestEnv::haveProgram(QStringLiteral("convert")))
        GTEST_SKIP() << "ImageMagick convert is not installed";

    const QString series = TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/");
    const QString dir = TestEnv::makeTempDir(QStringLiteral("blend"));
    const QString origPath = dir + QStringLiteral("/orig.png");
    const QString effPath = dir + QStringLiteral("/eff.png");
    // Two exposures of one scene, downscaled, as 16-bit RGB PNG.
    ASSERT_TRUE(runConvert({series + "Flowers1.jpg", "-resize", "240x", "-depth", "16", "PNG48:" + origPath}));
    // The PNG48 prefix forces 16-bit RGB output; without it convert may pick another PNG type,
    // which loadPng16 refuses.
    ASSERT_TRUE(runConvert({series + "Flowers3.jpg", "-resize", "240x", "-depth", "16", "PNG48:" + effPath}));
    Rgb16Image orig, eff;
    ASSERT_TRUE(loadPng16(origPath, orig));
    ASSERT_TRUE(loadPng16(effPath, eff));
    // The loop below uses one index for both images, so their sizes must match before it runs.
    ASSERT_EQ(orig.width, eff.width);
    ASSERT_EQ(orig.height, eff.height);

    // ImageMagick composes a source over a destination ("convert dst src").
    // Where the two roles differ (hard light, linear light, pin light), our
    // original is the source, the blending layer, and the effect the backdrop;
    // the other modes here are symmetric.
    struct Mode
    {
        int mode;
        const char *compose;
    };
    const Mode modes[] = {
        {1, "Lighten"},    {2, "Darken"},       {3, "Multiply"},   {7, "Difference"},
        {9, "Screen"},     {10, "Exclusion"},   {13, "HardLight"}, {16, "LinearDodge"},
        {17, "LinearBurn"}, {18, "LinearLight"}, {20, "PinLight"},
    };
    for (const Mode &m : modes) {
        SCOPED_TRACE(m.compose);
        const QString outPath = dir + QStringLiteral("/out_%1.png").arg(m.mode);
        // The effect comes first as destination and the original second as source. The order
        // matters for hard light: with original 0.2 and effect 0.6 the result is 2 * 0.2 * 0.6 =
        // 0.24, but 0.36 with the roles swapped.
        ASSERT_TRUE(runConvert({effPath, origPath, "-compose", m.compose, "-composite", "-depth", "16", "PNG48:" + outPath}));
        Rgb16Image ref;
        ASSERT_TRUE(loadPng16(outPath, ref));
        ASSERT_EQ(ref.width, orig.width);
        ASSERT_EQ(ref.height, orig.height);

        // Only the largest deviation is kept, so a mismatch reports one failure per mode instead
        // of one per sample.
        int worst = 0;
        const size_t n = orig.pixels.size() / 3;
        for (size_t i = 0; i < n; ++i) {
            const uint16_t *o = &orig.pixels[3 * i];
            const uint16_t *e = &eff.pixels[3 * i];
            float out[3];
            // Opacity 1 leaves the plain mode result, clamped to 0..1, which is what the 16-bit
            // reference file can hold.
            MP_calcLayerMethodOpacity(out, o[0] * (1.0f / 65535.0f), o[1] * (1.0f / 65535.0f),
                                      o[2] * (1.0f / 65535.0f), e[0] * (1.0f / 65535.0f),
                                      e[1] * (1.0f / 65535.0f), e[2] * (1.0f / 65535.0f), m.mode, 1.0f);
            for (int c = 0; c < 3; ++c) {
                // The conversion truncates instead of rounding, so a value just below a whole step
                // comes out one lower. The limit of 1 after the loop leaves room for that.
                const int ours = int(65535.0f * out[c]);
                const int diff = std::abs(ours - int(ref.pixels[3 * i + c]));
                if (diff > worst)
                    worst = diff;
            }
        }
        EXPECT_LE(worst, 1);
    }
}
