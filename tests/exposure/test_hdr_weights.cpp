// The HDR weight operators by kernel name: the output encoding and the
// neutral weight, flat images, the border and radius cases, focus stacking on
// a pair of half-sharp images, weight-map smoothing and the abort status.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "exposure/hdr_weights.h"
#include "tests/operators/operator_test_support.h"

namespace {

const std::vector<std::string> kPointwise = {
    "MP_calcPixelFastHDRentropy",    "MP_calcPixelFastHDRmaxentropy", "MP_calcPixelFastHDRabsdist",
    "MP_calcPixelFastHDRrgbabsdist", "MP_calcPixelFastHDRrgrbgb",     "MP_calcPixelFastHDRdistance"};
const std::vector<std::string> kNeighbourhood = {
    "MP_calcPixelHDRlinear",   "MP_calcPixelHDRlumrgb",     "MP_calcPixelHDRloglinear",
    "MP_calcPixelHDRquadriclinear", "MP_calcPixelHDRsatlig", "MP_calcPixelHDRlumentropy",
    "MP_calcPixelHDRdetail",   "MP_calcPixelHDRrgbdetail"};
const std::vector<std::string> kFocus = {
    "MP_calcPixelHDRfocusstacklin", "MP_calcPixelHDRfocusstacklum", "MP_calcPixelHDRfocusstackrgb",
    "MP_calcPixelHDRfocusstackvar", "MP_calcPixelHDRfocusstackmse", "MP_calcPixelHDRfocusstackmce",
    "MP_calcPixelHDRfocusstackpyramidmse", "MP_calcPixelHDRfocusstackpyramidmce"};

class HDRWeightTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("", 4); }
    void SetUp() override
    {
        MP_InstallKernelTable();
        MP_SetThreadCountInternal(4);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetAbort(0);
    }
    void TearDown() override
    {
        MP_UI_SetAbort(0);
        MP_UI_SetPanoramaMode(0);
    }

    // Neutral rows: radius r, edge 0.5, weight w, day/night 0.5, exponent 1.
    // The run-kernel entry sets the kernel multiplier 0.25, so radius 0.4
    // is k = 5 and anything up to 0.15 runs the cross variant.
    static Params record(int width, int height, float radius = 0.1f, float weight = 0.5f)
    {
        Params p = optest::makeRecord(width, height);
        p.p[kHDRRowRadius][0] = radius;
        p.p[kHDRRowEdge][0] = 0.5f;
        p.p[kHDRRowWeight][0] = weight;
        p.p[kHDRRowDayNight][0] = 0.5f;
        p.p[kHDRRowExponent][0] = 1.0f;
        return p;
    }

    // The map of one run by name (target prefilled with 0xABCD).
    static std::vector<uint16_t> map(const std::string &kernel, std::vector<uint16_t> src, int w, int h, Params p,
                                     int *status = nullptr)
    {
        std::vector<uint16_t> out(src.size(), 0xABCD);
        const int s = optest::run(kernel.c_str(), w, h, src.data(), out.data(), &p);
        if (status)
            *status = s;
        out.resize(size_t(w) * h);
        return out;
    }

    static bool all(const std::vector<uint16_t> &m, uint16_t v)
    {
        return std::all_of(m.begin(), m.end(), [v](uint16_t x) { return x == v; });
    }
};

TEST_F(HDRWeightTest, AverageWritesTheClampedWeightEverywhere)
{
    const struct { float weight; uint16_t value; } cases[] = {{0.0f, 1}, {0.5f, 32768}, {1.0f, 65535}, {1.7f, 65535}};
    const std::vector<uint16_t> src = optest::randomImage(7, 5);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.weight);
        EXPECT_TRUE(all(map("MP_calcPixelHDRaverage", src, 7, 5, record(7, 5, 0.1f, c.weight)), c.value));
    }
}

TEST_F(HDRWeightTest, EncodingNeverWritesZero)
{
    EXPECT_EQ(MP_HDR_Encode(0.0f), 1);
    EXPECT_EQ(MP_HDR_Encode(1.0f), 65535);
    EXPECT_EQ(MP_HDR_Encode(0.0625f), 4096);  // v^(1/4) of 1/65536 in the log operator
    EXPECT_EQ(MP_HDR_Encode(-3.0f), 1);
    EXPECT_EQ(MP_HDR_Encode(std::nanf("")), 1);
    EXPECT_FLOAT_EQ(MP_HDR_WeightPower(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(MP_HDR_WeightPower(1.0f), 8.0f);
    EXPECT_FLOAT_EQ(MP_HDR_WeightPower(0.0f), 0.0f);
}

// A weight row of 0 makes wp = 0: every exposure-weight map is 1, on any image.
TEST_F(HDRWeightTest, ZeroWeightGivesTheMinimumEverywhere)
{
    std::vector<std::string> kernels = kPointwise;
    kernels.insert(kernels.end(), kNeighbourhood.begin(), kNeighbourhood.end());
    const std::vector<uint16_t> src = optest::randomImage(23, 17, 99u);
    for (float radius : {0.0f, 0.4f}) {
        for (const std::string &k : kernels) {
            SCOPED_TRACE(k + " radius " + std::to_string(radius));
            int status = -99;
            EXPECT_TRUE(all(map(k, src, 23, 17, record(23, 17, radius, 0.0f), &status), 1));
            EXPECT_EQ(status, 0);
        }
    }
}

// A flat grey image: every difference is 0, so the neighbourhood, detail and
// focus maps hold the minimum 1; the entropy operator rates the flat
// neighbourhood by its entropy term and writes more.
TEST_F(HDRWeightTest, FlatImageGivesOneWhereTheWeightMeasuresDifferences)
{
    const int w = 19, h = 13;
    const std::vector<uint16_t> grey = optest::imageOf({{30000, 30000, 30000}}, w, h);
    std::vector<std::string> kernels = {"MP_calcPixelHDRlinear", "MP_calcPixelHDRloglinear",
                                        "MP_calcPixelHDRquadriclinear", "MP_calcPixelHDRsatlig",
                                        "MP_calcPixelHDRdetail", "MP_calcPixelHDRrgbdetail",
                                        "MP_calcPixelFastHDRrgrbgb"};
    kernels.insert(kernels.end(), kFocus.begin(), kFocus.end());
    for (float radius : {0.0f, 0.4f}) {
        for (const std::string &k : kernels) {
            SCOPED_TRACE(k + " radius " + std::to_string(radius));
            EXPECT_TRUE(all(map(k, grey, w, h, record(w, h, radius)), 1));
        }
        const std::vector<uint16_t> rgb = map("MP_calcPixelHDRlumrgb", grey, w, h, record(w, h, radius));
        EXPECT_LE(*std::max_element(rgb.begin(), rgb.end()), 8);
        const std::vector<uint16_t> ent = map("MP_calcPixelHDRlumentropy", grey, w, h, record(w, h, radius));
        EXPECT_TRUE(all(ent, ent[0]));
        EXPECT_GT(ent[0], 1);
    }
}

TEST_F(HDRWeightTest, PointwiseTableCases)
{
    const std::vector<uint16_t> px = optest::greys({0, 65535});
    // Entropy with exponent 0: l = 1 for every key, so every entry is 0.
    Params p = record(2, 1);
    p.p[kHDRRowExponent][0] = 0.0f;
    EXPECT_TRUE(all(map("MP_calcPixelFastHDRentropy", optest::randomImage(9, 4), 9, 4, p), 1));

    // Absolute distance with dn = 0: A = 1, black gets wp x p5, white 0.
    p = record(2, 1);
    p.p[kHDRRowDayNight][0] = 0.0f;
    p.p[kHDRRowExponent][0] = 0.5f;
    for (const char *k : {"MP_calcPixelFastHDRabsdist", "MP_calcPixelFastHDRrgbabsdist"}) {
        const std::vector<uint16_t> m = map(k, px, 2, 1, p);
        EXPECT_EQ(m[0], MP_HDR_Encode(0.5f)) << k;
        EXPECT_EQ(m[1], 1) << k;
    }

    // Maximum entropy on black: a tiny positive l keeps the logarithm finite.
    p = record(2, 1);
    const std::vector<uint16_t> m = map("MP_calcPixelFastHDRmaxentropy", px, 2, 1, p);
    EXPECT_GE(m[0], 1);
    EXPECT_LT(m[0], 100);

    // Colour spread of grey pixels is 0: map 1.
    EXPECT_TRUE(all(map("MP_calcPixelFastHDRrgrbgb", optest::greys({0, 1000, 40000, 65535}), 4, 1, record(4, 1)), 1));
}

// A single bright pixel on black at radius 1 (the cross variant): the pixel
// and its four neighbours carry the energy of the one difference; the cross
// sum spreads it one step further, and three steps away the map keeps 1.
TEST_F(HDRWeightTest, DetailCrossReachesOneStep)
{
    const int w = 7, h = 7;
    std::vector<uint16_t> src(size_t(w) * h * 3, 0);
    const int c = 3 * w + 3;
    src[3 * c] = src[3 * c + 1] = src[3 * c + 2] = 65535;
    for (const char *k : {"MP_calcPixelHDRdetail", "MP_calcPixelHDRrgbdetail"}) {
        SCOPED_TRACE(k);
        const std::vector<uint16_t> m = map(k, src, w, h, record(w, h, 0.0f));
        for (int i : {c, c - 1, c + 1, c - w, c + w, c - 2, c + 2 * w, c - w - 1})
            EXPECT_GT(m[i], 1) << i;
        for (int i : {c - 3, c + 3, c - 3 * w, c + 3 * w, c - 2 * w - 1, 0})
            EXPECT_EQ(m[i], 1) << i;
        EXPECT_GT(m[c - 1], m[c - 2]);
    }
}

// A black border pixel next to white: the log operator floors its logarithm,
// so the map is finite and rises at the edge.
TEST_F(HDRWeightTest, LogOperatorHandlesBlackPixels)
{
    const int w = 6, h = 3;
    std::vector<uint16_t> src = optest::imageOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {65535, 65535, 65535},
                                                 {65535, 65535, 65535}, {65535, 65535, 65535}},
                                                w, h);
    for (float radius : {0.0f, 0.4f}) {
        int status = -99;
        const std::vector<uint16_t> m = map("MP_calcPixelHDRloglinear", src, w, h, record(w, h, radius), &status);
        EXPECT_EQ(status, 0);
        EXPECT_GT(m[2], 1);
        if (radius == 0.0f) {
            EXPECT_EQ(m[0], 1);  // its cross is all black
        }
    }
}

// Focus stacking: image A is textured on its left half and flat on its right,
// image B the other way round; each operator's map of A is higher on the
// left, that of B on the right.
TEST_F(HDRWeightTest, FocusStackingPicksTheSharpSide)
{
    const int w = 64, h = 40;
    auto half = [&](bool leftSharp) {
        std::vector<uint16_t> img(size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool sharp = (x < w / 2) == leftSharp;
                const uint16_t v = sharp ? (((x + y) % 2) ? 52000 : 12000) : 32000;
                for (int c = 0; c < 3; ++c)
                    img[(size_t(y) * w + x) * 3 + c] = v;
            }
        return img;
    };
    const std::vector<uint16_t> a = half(true), b = half(false);
    auto mean = [&](const std::vector<uint16_t> &m, int x0, int x1) {
        double s = 0;
        for (int y = 0; y < h; ++y)
            for (int x = x0; x < x1; ++x)
                s += m[size_t(y) * w + x];
        return s / double(h * (x1 - x0));
    };
    for (const std::string &k : kFocus) {
        SCOPED_TRACE(k);
        Params p = record(w, h, 0.24f);  // radius 3 with the entry's kernel multiplier 0.25
        p.p[kFocusRowThreshold][0] = 0.1f;
        const std::vector<uint16_t> ma = map(k, a, w, h, p), mb = map(k, b, w, h, p);
        EXPECT_GT(mean(ma, 0, 20), mean(mb, 0, 20) + 1000);
        EXPECT_GT(mean(mb, 44, 64), mean(ma, 44, 64) + 1000);
    }
}

TEST_F(HDRWeightTest, FocusThresholdCorrections)
{
    Params p = record(10, 10, 0.75f);
    p.p[kFocusRowThreshold][0] = 1.0f;
    EXPECT_FLOAT_EQ(MP_HDR_FocusThreshold(&p, 1000, 1000, 0.2f, 0.5f), 0.2f);  // factor 1, no size correction
    EXPECT_FLOAT_EQ(MP_HDR_FocusThreshold(&p, 2000, 2000, 0.2f, 0.5f), 0.1f);  // 4 MP: / 4^0.5
    p.p[kFocusRowRadius][0] = 0.25f;
    EXPECT_FLOAT_EQ(MP_HDR_FocusThreshold(&p, 100, 100, 0.2f, 0.5f), 0.2f * 2.75f);
    p.p[kFocusRowThreshold][0] = 0.0f;
    EXPECT_FLOAT_EQ(MP_HDR_FocusThreshold(&p, 100, 100, 0.2f, 0.5f), 0.0f);
}

// ---- Weight-map smoothing -----------------------------------------------------------

std::vector<uint16_t> smooth(std::vector<uint16_t> m, int w, int h, float radius, float passes, int *status = nullptr)
{
    Params p = optest::makeRecord(w, h);
    p.p[kSmoothRowRadius][0] = radius;
    p.p[kSmoothRowPasses][0] = passes;
    const int s = MP_calcPixelHDRlinBlurHorVer(w, h, m.data(), m.data(), 2, 2, &p);
    if (status)
        *status = s;
    return m;
}

TEST_F(HDRWeightTest, SmoothingCases)
{
    // A constant map stays constant up to the fixed point: 65535 -> 65408 at r = 1.
    const std::vector<uint16_t> full(5 * 4, 65535);
    for (uint16_t v : smooth(full, 5, 4, 1.0f, 1.0f))
        EXPECT_EQ(v, 65408);
    // r >= W is reduced to W - 1; a one-pixel-wide map keeps a radius of 1.
    const std::vector<uint16_t> ramp = {0, 1000, 2000, 3000};
    EXPECT_EQ(smooth(ramp, 4, 1, 50.0f, 1.0f), smooth(ramp, 4, 1, 3.0f, 1.0f));
    int status = -99;
    EXPECT_EQ(smooth({1000, 2000}, 1, 2, 5.0f, 1.0f, &status).size(), 2u);
    EXPECT_EQ(status, 0);
    // Fewer than one pass, or passes 0 (an infinite quotient): nothing written, status 0.
    for (float passes : {0.0f, 0.5f}) {
        EXPECT_EQ(smooth(ramp, 4, 1, 8.0f, passes, &status), ramp);
        EXPECT_EQ(status, 0);
    }
    // Radius 8 in 4 passes = four passes of radius 2.
    const int w = 21, h = 9;
    std::vector<uint16_t> m(size_t(w) * h, 0);
    m[4 * w + 10] = 65535;
    std::vector<uint16_t> byHand = m;
    for (int i = 0; i < 4; ++i)
        byHand = smooth(byHand, w, h, 2.0f, 1.0f);
    EXPECT_EQ(smooth(m, w, h, 8.0f, 4.0f), byHand);
}

// Separate source and target maps give the passes of a run in place.
TEST_F(HDRWeightTest, SmoothingIntoAnotherMapEqualsInPlace)
{
    const int w = 13, h = 11;
    std::vector<uint16_t> src = optest::randomImage(w, h);
    src.resize(size_t(w) * h);
    std::vector<uint16_t> dst(src.size(), 0);
    Params p = optest::makeRecord(w, h);
    p.p[kSmoothRowRadius][0] = 6.0f;
    p.p[kSmoothRowPasses][0] = 3.0f;
    EXPECT_EQ(MP_calcPixelHDRlinBlurHorVer(w, h, src.data(), dst.data(), 2, 2, &p), 0);
    EXPECT_EQ(dst, smooth(src, w, h, 6.0f, 3.0f));
}

// Panorama: a bright column at x = 0 spreads into the last columns of the same
// rows; vertically nothing wraps.
TEST_F(HDRWeightTest, SmoothingWrapsHorizontallyInPanoramaMode)
{
    const int w = 12, h = 8;
    std::vector<uint16_t> m(size_t(w) * h, 0);
    for (int y = 2; y < 4; ++y)
        m[size_t(y) * w] = 65535;
    const std::vector<uint16_t> plain = smooth(m, w, h, 2.0f, 1.0f);
    MP_UI_SetPanoramaMode(1);
    const std::vector<uint16_t> pano = smooth(m, w, h, 2.0f, 1.0f);
    EXPECT_EQ(plain[3 * w + w - 1], 0);
    EXPECT_GT(pano[3 * w + w - 1], 0);
    EXPECT_EQ(pano[7 * w], 0);  // row 7 is not reached from rows 2..3 through the bottom edge
}

// An abort during a run returns a non-zero status (the dispatcher itself
// would skip the run, so the drivers are called directly).
TEST_F(HDRWeightTest, AbortReturnsNonZero)
{
    const int w = 9, h = 7;
    std::vector<uint16_t> src = optest::randomImage(w, h), dst(src.size(), 0);
    Params p = record(w, h);
    MP_UI_SetAbort(1);
    EXPECT_EQ(MP_calcPixelHDRaverage(w, h, src.data(), dst.data(), 6, 2, &p), MP_ABORTED);
    EXPECT_EQ(MP_calcPixelFastHDRentropy(w, h, src.data(), dst.data(), 6, 2, &p), MP_ABORTED);
    EXPECT_EQ(MP_calcPixelHDRlumentropy(w, h, src.data(), dst.data(), 6, 2, &p), MP_ABORTED);
    EXPECT_EQ(MP_calcPixelHDRdetail(w, h, src.data(), dst.data(), 6, 2, &p), MP_ABORTED);
    EXPECT_EQ(MP_calcPixelHDRfocusstackpyramidmse(w, h, src.data(), dst.data(), 6, 2, &p), MP_ABORTED);
}

// The HDR operator catalogue: one operator, "Durchschnitt", whose only
// visible slider is "Entrauschung" (row 2, default 0: a map of 1 everywhere).
TEST_F(HDRWeightTest, CatalogueHoldsTheAveragingOperator)
{
    QFile f(QStringLiteral(TV_SOURCE_DIR "/resources/operators/HDROperators.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QStringList kernels, names, visible;
    QList<int> orders;
    Params p = record(5, 3);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("operator")) {
            kernels << a.value("kernel").toString();
            EXPECT_EQ(a.value("name"), QLatin1String("Durchschnitt"));
            EXPECT_EQ(a.value("visible"), QLatin1String("1"));
        } else if (xml.name() == QLatin1String("parameter")) {
            const int row = int(names.size());
            names << a.value("name").toString();
            orders << a.value("order").toInt();
            if (a.value("visible") == QLatin1String("1"))
                visible << a.value("name").toString();
            p.p[row][0] = a.value("default").toFloat();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(kernels, QStringList{"MP_calcPixelHDRaverage"});
    EXPECT_EQ(names, (QStringList{"Radius", "Halo-Anpassung", "Entrauschung", "Nacht-Tag", "Glättung"}));
    EXPECT_EQ(orders, (QList<int>{4, 3, 0, 2, 1}));
    EXPECT_EQ(visible, QStringList{"Entrauschung"});
    EXPECT_NE(MP_FindKernel("MP_calcPixelHDRaverage"), nullptr);
    EXPECT_TRUE(all(map("MP_calcPixelHDRaverage", optest::randomImage(5, 3), 5, 3, p), 1));
}

TEST_F(HDRWeightTest, WeightMapKernelsAreKnown)
{
    EXPECT_EQ(MP_IsHDRWeightMapKernel("MP_calcPixelHDRaverage"), 1);
    EXPECT_EQ(MP_IsHDRWeightMapKernel("MP_calcPixelHDRfocusstackmce"), 1);
    EXPECT_EQ(MP_IsHDRWeightMapKernel("MP_calcPixelHDRlinBlurHorVer"), 0);
    EXPECT_EQ(MP_IsHDRWeightMapKernel("MP_calcPixelTMfattal"), 0);
    EXPECT_EQ(MP_IsHDRWeightMapKernel(nullptr), 0);
}

} // namespace
