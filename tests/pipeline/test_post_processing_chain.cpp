// The staged run of the chain as the engine sees it: which kernels run, in
// which order, with which upload/download flags, rows and progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "operators/colour/color_palette.h"
#include "operators/colour/simple_looks.h"
#include "operators/detail/denoise_average.h"
#include "operators/detail/denoise_hd.h"
#include "operators/detail/grain.h"
#include "operators/detail/sharpen.h"
#include "operators/tone/brightness_contrast.h"
#include "operators/tone/local_contrast.h"
#include "operators/tone/tone_mapping_frame.h"
#include "pipeline/pipeline_kernel_names.h"
#include "tests/pipeline/pipeline_test_support.h"

using pptest::makeOp;
using pptest::RecordedCall;
using pptest::Recorder;
using Kernels = std::vector<std::string>;

namespace {

// Engine-wide settings the tests change, restored after each.
class ChainTest : public ::testing::Test
{
protected:
    // The settings are read before a test can change them, so TearDown can put back what was
    // there. The 16 x 12 ramp gives each test a main image to start from; tests that need another
    // size replace it.
    void SetUp() override
    {
        pptest::initEngine();
        m_prePost = MP_UI_GetFilmTypPrePost();
        m_tm3d = MP_UI_GetTM3d();
        m_multiple = MP_UI_GetTonemappingMultipleMode();
        m_panorama = MP_UI_GetPanoramaMode();
        m_force = MP_UI_GetCalcForceMode();
        std::vector<uint16_t> img = pptest::rampImage(16, 12);
        pptest::setMainImage(img, 16, 12);
    }
    void TearDown() override
    {
        MP_UI_SetFilmTypPrePost(m_prePost);
        MP_UI_SetTM3d(m_tm3d);
        MP_UI_SetTonemappingMultipleMode(m_multiple);
        MP_UI_SetPanoramaMode(m_panorama);
        MP_UI_SetCalcForceMode(m_force);
        // The thumbnail state is not saved but set to 0. One test switches it to 1, which would
        // suppress the finishing stage in the tests after it.
        MP_UI_SetThumbnailState(0);
        MP_UI_FreeMaskBuffers();
        CPostProcessing::FreeWorkingBuffers();
    }

    int m_prePost = 0, m_tm3d = 0, m_multiple = 0, m_panorama = 0, m_force = 0;
};

// BasicTools with its rows: brightness, contrast, gamma 0.5, a flat curve,
// normal blend, no areas.
SPPOperator basicTools(float brightness, float contrast)
{
    // Sliders come first in the parameter list, then the blend combo and the areas that makeOp
    // appends.
    SPPOperator op = makeOp(ppkernel::kBasicTools, {brightness, contrast, 0.5f});
    SPPParameter curve(eSPLINE);
    // The points are x, y pairs: x runs from 0.0 to 1.0 in steps of 0.2 and y stays at 1.0.
    const float xy[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    std::copy(xy, xy + 12, curve.pfValues);
    // Inserting at index 3 puts the curve right behind the three sliders and moves the blend combo
    // to index 4 and the areas to index 5. Tests below write to parameters[4] and parameters[5]
    // and depend on this order.
    op.parameters.insert(op.parameters.begin() + 3, curve);
    return op;
}

// A film type whose values are all neutral but for the given ones.
void neutralFilm(float v[PP_FILMTYPE_VALUES])
{
    // Neutral is not the same number for each value: most rest at 0, the slider-like ones at their
    // middle 0.5, temperature at 0.36 and the white point at 1.0. Zero is therefore written first
    // and the exceptions after it.
    for (int i = 0; i < PP_FILMTYPE_VALUES; ++i)
        v[i] = 0.0f;
    for (int i : {kFilmBrightness, kFilmContrast, kFilmSaturation, kFilmPalRed, kFilmPalOrange, kFilmPalYellow,
                  kFilmPalGreen, kFilmPalCyan, kFilmPalBlue, kFilmPalPurple, kFilmPalMagenta})
        v[i] = 0.5f;
    v[kFilmTemperature] = 0.36f;
    v[kFilmWhitePoint] = 1.0f;
}

// The hooks capture by value because they are called during Process, long after the arguments of
// this function are gone. Each request for values starts from the neutral film and then applies
// the pairs in set, so a pair wins over the neutral value and a later pair over an earlier one
// with the same index.
void installFilm(Recorder &rec, int index, float intensity, float graining, std::vector<std::pair<int, float>> set)
{
    rec.hooks().filmTypeSettings = [=] { return SFilmTypeSettings{index, intensity, graining}; };
    rec.hooks().filmTypeValues = [set](int, float v[PP_FILMTYPE_VALUES]) {
        neutralFilm(v);
        for (auto [k, x] : set)
            v[k] = x;
        return true;
    };
    // A Recorder records from its construction on, but a changed hook is followed by install()
    // throughout these tests.
    rec.install();
}

TEST_F(ChainTest, EmptyOrInactiveChainRunsNoKernelAndFinishesStageFive)
{
    for (bool inactive : {false, true}) {
        Recorder rec;
        CPostProcessing pp;
        if (inactive) {
            // Brightness 0.8 would have an effect, so the inactive flag is the one thing that
            // keeps this operator from running.
            pp.Operators().push_back(basicTools(0.8f, 0.5f));
            pp.Operators().back().bActive = false;
        }
        pp.Process(16, 12, false);
        EXPECT_TRUE(rec.calls.empty());
        // The indexing below needs a non-empty list, so this has to stop the test rather than only
        // report.
        ASSERT_FALSE(rec.progress.empty());
        // Quality pre-step, stage 5, finishing: each ends at 1.0.
        EXPECT_EQ(rec.progress[0], std::make_pair(32, 1.0f));
        EXPECT_EQ(rec.progress[1], std::make_pair(5, 1.0f));
        EXPECT_EQ(rec.progress.back(), std::make_pair(33, 1.0f));
    }
}

// Images are moved between host and device only where two neighbouring steps need it. The chain
// under test is device, device, CPU, device, which covers a device step before and after another
// device step, before a CPU step and at the end of the chain.
TEST_F(ChainTest, UploadAndDownloadFlagsFollowTheNeighbouringSteps)
{
    // LocalContrast may run on the device, BasicTools only on the CPU.
    ASSERT_EQ(MP_UI_KernelIsCPUOnly(ppkernel::kLocalContrast), 0);
    // The expected table rests on these two kernel properties. If one of them changes, the test
    // stops here with a clear reason instead of failing on flags.
    ASSERT_EQ(MP_UI_KernelIsCPUOnly(ppkernel::kBasicTools), 1);
    Recorder rec;
    CPostProcessing pp;
    pp.Operators() = {makeOp(ppkernel::kLocalContrast, {0.3f, 0.6f}), makeOp(ppkernel::kLocalContrast, {0.3f, 0.6f}),
                      basicTools(0.8f, 0.5f),
                      makeOp(ppkernel::kLocalContrast, {0.3f, 0.6f})};
    pp.Process(16, 12, false);
    ASSERT_EQ(rec.kernels(), (Kernels{ppkernel::kLocalContrast, ppkernel::kLocalContrast, ppkernel::kBasicTools,
                                      ppkernel::kLocalContrast}));
    // The first step uploads and leaves its result on the device, the second continues there and
    // downloads for the CPU step. The CPU step needs neither, and the last step uploads again and
    // downloads the final image.
    const bool expected[4][2] = {{true, false}, {false, true}, {false, false}, {true, true}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rec.calls[size_t(i)].upload, expected[i][0]);
        EXPECT_EQ(rec.calls[size_t(i)].download, expected[i][1]);
        EXPECT_EQ(rec.calls[size_t(i)].stage, 5);
        // Four active operators share the stage evenly, so step i starts at i / 4: 0, 0.25, 0.5
        // and 0.75.
        EXPECT_FLOAT_EQ(rec.calls[size_t(i)].start, 0.25f * float(i));
        EXPECT_FLOAT_EQ(rec.calls[size_t(i)].span, 0.25f);
    }
}

// One operator can become three kernel calls: a LocalContrast pass ahead of it, the kernel itself
// and a black and white point pass after it. The first two split the operator's progress in
// halves, and the last one carries stage -1.
TEST_F(ChainTest, PrePassAndBlackWhitePassSurroundTheKernel)
{
    Recorder rec;
    CPostProcessing pp;
    SPPOperator op = basicTools(0.8f, 0.5f);
    op.iprecalcSmooth = 1;
    op.bCalcBW = true;
    pp.Operators() = {op};
    pp.Process(16, 12, false);
    ASSERT_EQ(rec.kernels(), (Kernels{ppkernel::kLocalContrast, ppkernel::kBasicTools, ppkernel::kBWPoint}));
    const Params &pre = rec.calls[0].params;
    EXPECT_FLOAT_EQ(pre.p[kLocalContrastRowRadius][0], 0.05f);
    EXPECT_FLOAT_EQ(pre.p[kLocalContrastRowMask][9], 0.8f);
    EXPECT_FLOAT_EQ(pre.p[kLocalContrastRowCombo][1], 100.0f);
    EXPECT_FLOAT_EQ(rec.calls[0].span, 0.5f);
    // The kernel's own rows are the instance's, nothing left from the pre-pass.
    EXPECT_FLOAT_EQ(rec.calls[1].params.p[kBasicToolsRowBrightness][0], 0.8f);
    EXPECT_FLOAT_EQ(rec.calls[1].params.p[kBasicToolsRowGamma][1], 0.0f);
    // The 1.0 is the y of the curve's first point, so it also shows that the curve reached its row
    // as x, y pairs.
    EXPECT_FLOAT_EQ(rec.calls[1].params.p[kBasicToolsRowMask][1], 1.0f);
    EXPECT_FLOAT_EQ(rec.calls[1].start, 0.5f);
    // The final pass works from an empty record; none of the operator's slider values may reach
    // it.
    EXPECT_EQ(rec.calls[2].stage, -1);
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        EXPECT_EQ(rec.calls[2].params.p[r][0], 0.0f);
}

// The setting 0 puts the film type ahead of the user's operators and 1 puts it behind them. The
// chain uses ColorIntensity, which this film type does not need, so the order of the two kernel
// names shows the position.
TEST_F(ChainTest, FilmTypeRunsBeforeOrAfterTheChain)
{
    for (int prePost : {0, 1}) {
        MP_UI_SetFilmTypPrePost(prePost);
        Recorder rec;
        installFilm(rec, 3, 1.0f, 0.0f, {{kFilmBrightness, 0.7f}});
        CPostProcessing pp;
        pp.Operators() = {makeOp(ppkernel::kColorIntensity, {0.8f})};
        pp.Process(16, 12, false);
        const Kernels expected = prePost == 0 ? Kernels{ppkernel::kBasicTools, ppkernel::kColorIntensity}
                                              : Kernels{ppkernel::kColorIntensity, ppkernel::kBasicTools};
        ASSERT_EQ(rec.kernels(), expected);
        const RecordedCall &film = rec.calls[prePost == 0 ? 0 : 1];
        EXPECT_EQ(film.stage, -1);
        // The film step uploads and downloads for itself in both positions and does not rely on an
        // image that a neighbour left on the device.
        EXPECT_TRUE(film.upload && film.download);
        // At intensity 1.0 the film's 0.7 arrives unmixed, while contrast and gamma stay at their
        // neutral 0.5.
        EXPECT_FLOAT_EQ(film.params.p[kBasicToolsRowBrightness][0], 0.7f);
        EXPECT_FLOAT_EQ(film.params.p[kBasicToolsRowContrast][0], 0.5f);
        EXPECT_FLOAT_EQ(film.params.p[kBasicToolsRowGamma][0], 0.5f);
        EXPECT_FLOAT_EQ(film.params.p[kBasicToolsRowCombo][1], 100.0f);
    }
}

// A film type is turned into a series of kernels, and a step whose values are neutral is left out.
// Each case gives the values that differ from neutral and the exact kernels, in order, that should
// follow.
TEST_F(ChainTest, FilmTypeStepsFollowTheirConditions)
{
    struct Case
    {
        const char *name;
        int index;
        float intensity;
        float graining;
        std::vector<std::pair<int, float>> values;
        Kernels expected;
    };
    // With index 0 even graining 0.3 runs nothing. At intensity 0 the brightness 0.9 falls back to
    // 0.5 and its step disappears, while graining and the black point are not mixed and keep their
    // steps. In the last case eleven film values and the graining lead to twelve kernels.
    const std::vector<Case> cases = {
        {"no film type", 0, 1.0f, 0.3f, {{kFilmBrightness, 0.9f}}, {}},
        {"all neutral", 2, 1.0f, 0.0f, {}, {}},
        // Intensity 0 neutralises every mixed value; grain and points remain.
        {"intensity 0", 2, 0.0f, 0.3f, {{kFilmBrightness, 0.9f}, {kFilmBlackPoint, 0.1f}},
         {ppkernel::kAddGrain, ppkernel::kManualBWPoint}},
        {"every step",
         2,
         1.0f,
         0.2f,
         {{kFilmInfrared, 0.5f},
          {kFilmPalRed, 0.6f},
          {kFilmColorizeI, 0.4f},
          {kFilmVignette, 0.3f},
          {kFilmGradation, 0.1f},
          {kFilmContrast, 0.6f},
          {kFilmDenoiseSharp, -0.2f},
          {kFilmSaturation, 0.3f},
          {kFilmTemperature, 0.5f},
          {kFilmAura, 0.2f},
          {kFilmWhitePoint, 0.9f}},
         {ppkernel::kHueExpose, ppkernel::kColorPalette, ppkernel::kColorMix, ppkernel::kVignette,
          ppkernel::kGradationLagrange, ppkernel::kBasicTools, ppkernel::kDeNoiseAverage, ppkernel::kColorIntensity,
          ppkernel::kColorTemperature, ppkernel::kAddGrain, ppkernel::kGaussAura, ppkernel::kManualBWPoint}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recorder rec;
        installFilm(rec, c.index, c.intensity, c.graining, c.values);
        CPostProcessing pp;
        pp.Process(16, 12, false);
        EXPECT_EQ(rec.kernels(), c.expected);
        // Twelve kernels mark the case with every step. Only there do the call indexes 1, 6 and 9
        // stand for palette, denoise and grain; in the other cases those calls do not exist.
        if (c.expected.size() == 12) {
            // Palette value 0.6 bends to 0.5 + 0.1^0.75; the denoise strength is positive.
            EXPECT_NEAR(rec.calls[1].params.p[kPaletteRowRed][0], 0.5f + std::pow(0.1f, 0.75f), 1e-6);
            // A film value of -0.2 selects the denoise kernel by its sign and is passed on as the
            // strength 0.2.
            EXPECT_FLOAT_EQ(rec.calls[6].params.p[kAverageRowSharpness][0], 0.2f);
            EXPECT_FLOAT_EQ(rec.calls[9].params.p[kAddGrainRowAmount][0], 0.2f);  // graining of the chain, not of the film
        }
    }
}

// Tone type 1 tints with one colour and type 5 with two. The two-colour tone is made of two Sepia
// calls whose curves run in opposite directions, so each colour dominates at one end of the range.
TEST_F(ChainTest, ColourTonesRunSepiaOnceOrTwice)
{
    for (int type : {1, 5}) {
        Recorder rec;
        rec.hooks().colorToneType = [=] { return type; };
        rec.hooks().colorToneOpacity = [=] { return type == 1 ? 0.0f : 0.5f; };
        // Each colour has its 1.0 in a different channel, red in the first and blue in the second,
        // so one tint value is enough to tell which colour a call received.
        rec.hooks().toneColors = [](float *r1, float *g1, float *b1, float *r2, float *g2, float *b2) {
            *r1 = 1.0f, *g1 = 0.2f, *b1 = 0.1f;
            *r2 = 0.1f, *g2 = 0.2f, *b2 = 1.0f;
        };
        rec.install();
        CPostProcessing pp;
        pp.Process(16, 12, false);
        if (type == 1) {
            // Strength 0 still runs once, with an all-zero curve.
            ASSERT_EQ(rec.kernels(), (Kernels{ppkernel::kSepia}));
            // Odd entries are the heights of the six curve points, so this checks entries 1, 3, 5
            // and so on up to 11.
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(rec.calls[0].params.p[kSepiaRowMask][2 * k + 1], 0.0f);
            continue;
        }
        ASSERT_EQ(rec.kernels(), (Kernels{ppkernel::kSepia, ppkernel::kSepia}));
        // First the second colour with the falling curve, then the first colour.
        EXPECT_FLOAT_EQ(rec.calls[0].params.p[kSepiaRowTint][4], 1.0f);
        EXPECT_FLOAT_EQ(rec.calls[0].params.p[kSepiaRowMask][1], 0.5f);
        EXPECT_FLOAT_EQ(rec.calls[0].params.p[kSepiaRowMask][3], 0.45f);
        EXPECT_FLOAT_EQ(rec.calls[1].params.p[kSepiaRowTint][2], 1.0f);
        EXPECT_FLOAT_EQ(rec.calls[1].params.p[kSepiaRowMask][3], 0.175f);
        // The first curve starts at the opacity 0.5 and drops to 0.45 at its second point. The
        // other has 0.175 at its second point and ends at 0.5.
        EXPECT_FLOAT_EQ(rec.calls[1].params.p[kSepiaRowMask][11], 0.5f);
    }
}

// The quality sliders feed two stages around the chain: 32 before it and 33 after it. Sliders at
// their defaults run nothing. In the finishing stage each kernel has a fixed weight, and the
// progress is shared out over the kernels that really run.
TEST_F(ChainTest, QualityStagesRunTheirKernelsWithTheirProgress)
{
    struct Case
    {
        SQualitySliders q;
        Kernels expected;
    };
    SQualitySliders detailsOnly;
    detailsOnly.details = 1.0f;
    SQualitySliders denoise;
    denoise.denoise = 0.75f;
    SQualitySliders all;
    all.brillance = 0.5f, all.brightness = 0.7f, all.color = 0.2f, all.details = 0.3f, all.sharpen = 0.1f;
    const std::vector<Case> cases = {
        {SQualitySliders(), {}},
        {detailsOnly, {ppkernel::kLocalContrast}},
        {denoise, {ppkernel::kDeNoiseLumHD}},
        {all,
         {ppkernel::kGradationLagrange, ppkernel::kDoubleDynamicLuminance, ppkernel::kColorIntensity,
          ppkernel::kLocalContrast, ppkernel::kDeNoiseLumHD}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Recorder rec;
        rec.hooks().qualitySliders = [&] { return cases[i].q; };
        rec.install();
        CPostProcessing pp;
        pp.Process(16, 12, false);
        EXPECT_EQ(rec.kernels(), cases[i].expected);
        // The closing report arrives even when no kernel ran, so a progress display can rely on
        // it.
        EXPECT_EQ(rec.progress.back(), std::make_pair(33, 1.0f));
        if (i == 1) {
            EXPECT_EQ(rec.calls[0].stage, 33);
            EXPECT_FLOAT_EQ(rec.calls[0].span, 1.0f);  // 202 / 202
            EXPECT_FLOAT_EQ(rec.calls[0].params.p[kLocalContrastRowStrength][0], 1.5625f);
        }
        if (i == 2) {
            EXPECT_EQ(rec.calls[0].stage, 32);
            EXPECT_FLOAT_EQ(rec.calls[0].params.p[kLumHDRowSharpness][0], 0.5f);
            EXPECT_FLOAT_EQ(rec.calls[0].params.p[kLumHDRowQuality][0], 0.112f);
        }
        if (i == 3) {
            // The weights add up to 612. The second kernel starts at 144 / 612, about 0.235, and
            // the last one takes 157 / 612, about 0.257. With LocalContrast alone the total is its
            // own weight and the span is 1.0.
            const float total = 144.0f + 81.0f + 28.0f + 202.0f + 157.0f;
            EXPECT_FLOAT_EQ(rec.calls[1].start, 144.0f / total);
            EXPECT_FLOAT_EQ(rec.calls[4].span, 157.0f / total);
        }
    }
    // Nothing of the finishing runs while thumbnails are computed.
    MP_UI_SetThumbnailState(1);
    Recorder rec;
    rec.hooks().qualitySliders = [&] { return all; };
    rec.install();
    CPostProcessing pp;
    pp.Process(16, 12, false);
    EXPECT_TRUE(rec.calls.empty());
}

// Two engine settings multiply the passes of a tone mapping operator. The 3D setting adds sharpen
// and denoise steps after a single tone mapping pass, and the multiple mode repeats the tone
// mapping kernel itself.
TEST_F(ChainTest, ToneMappingPassCounts)
{
    const char *tm = "MP_calcPixelTMmeandiff";
    // The extra passes are for tone mapping kernels, so the pass counts below mean nothing if the
    // engine does not class this name as one.
    ASSERT_EQ(MP_UI_IsToneMappingKernel(tm), 1);
    struct Case
    {
        int d3;
        int multiple;
        Kernels expected;
    };
    const std::vector<Case> cases = {
        {0, 0, {tm}},
        {2, 0,
         {tm, ppkernel::kSubSharpen, ppkernel::kSubDeNoiseAverage, ppkernel::kSubSharpen,
          ppkernel::kSubDeNoiseAverage, ppkernel::kSubSharpen}},
        {0, 2, {tm, tm, tm}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.d3 * 10 + c.multiple);
        // Both settings are written in each case, so the value of the case before does not carry
        // over.
        MP_UI_SetTM3d(c.d3);
        MP_UI_SetTonemappingMultipleMode(c.multiple);
        Recorder rec;
        CPostProcessing pp;
        // The fourth and fifth sliders, 0.3 and 0.7, differ so that the maximum passed to the
        // sharpen step can be recognised.
        SPPOperator op = makeOp(tm, {0.4f, 0.6f, 0.5f, 0.3f, 0.7f, 0.5f, 0.5f});
        pp.Operators() = {op};
        pp.Process(16, 12, false);
        ASSERT_EQ(rec.kernels(), c.expected);
        // Only the last step reads the result back.
        for (size_t i = 0; i + 1 < rec.calls.size(); ++i)
            EXPECT_FALSE(rec.calls[i].download) << i;
        EXPECT_TRUE(rec.calls.back().download);
        if (c.d3 == 2) {
            // With setting 2 the progress has 25 parts: 20 for the tone mapping and one for each
            // of the five small steps. The first sharpen starts at 20 / 25 = 0.8 and the last step
            // at 24 / 25 = 0.96.
            const float s = 1.0f / float(2 * 2 + 21);
            EXPECT_FLOAT_EQ(rec.calls[1].start, 20.0f * s);
            EXPECT_FLOAT_EQ(rec.calls[1].params.p[kSubSharpenRowStrength][0], 0.7f);  // max of macro and micro detail
            EXPECT_FLOAT_EQ(rec.calls.back().start, 24.0f * s);
        }
        if (c.multiple == 2) {
            // The repeated passes run with radius and macro detail at zero; the operator's own
            // values, 0.4 among them, are not applied again.
            EXPECT_FLOAT_EQ(rec.calls[1].params.p[kTMRowRadius][0], 0.0f);
            EXPECT_FLOAT_EQ(rec.calls[1].params.p[kTMRowMacroDetail][0], 0.0f);
        }
    }
}

// A denoise operator is split into several calls of the same kernel. The tests look at how many
// there are, at what changes from one pass to the next and at the progress each one gets.
TEST_F(ChainTest, DenoiseSequencesSplitTheRun)
{
    // Iterative denoise: the pass count follows strength and iterations.
    struct Case
    {
        float strength;
        float iterations;
        int passes;
    };
    // Both factors matter: full strength without iterations gives one pass, and so does a tiny
    // strength with full iterations. The count never falls below one in these cases.
    for (const Case &c : std::vector<Case>{{1.0f, 1.0f, 200}, {0.01f, 1.0f, 67}, {0.0005f, 1.0f, 1}, {1.0f, 0.0f, 1}}) {
        SCOPED_TRACE(c.strength);
        Recorder rec;
        CPostProcessing pp;
        pp.Operators() = {makeOp(ppkernel::kDeNoiseLumIterHD, {c.strength, 0.5f, c.iterations, 0.0f})};
        // Index 4 is the combo behind the four sliders. The 7 is unlike the 0 of the passes in
        // between, so the test can see which pass receives it.
        pp.Operators()[0].parameters[4].pfValues[0] = 7.0f;  // the operator's own blend mode
        pp.Process(16, 12, false);
        ASSERT_EQ(rec.count(ppkernel::kDeNoiseLumIterHD), c.passes);
        // The last pass alone applies the operator's blend mode and the first uses 0, so the blend
        // is not repeated with each iteration.
        EXPECT_FLOAT_EQ(rec.calls.back().params.p[kLumIterHDRowCombo][0], 7.0f);
        // With a single pass the first call is also the last one and there is no second call to
        // look at.
        if (c.passes > 1) {
            EXPECT_FLOAT_EQ(rec.calls[0].params.p[kLumIterHDRowCombo][0], 0.0f);
            // The second pass works with half of the operator's quality, 0.5 becoming 0.25.
            // Between the first two passes the image stays on the device, with no download and no
            // upload.
            EXPECT_FLOAT_EQ(rec.calls[1].params.p[kLumIterHDRowQuality][0], 0.25f);
            EXPECT_FALSE(rec.calls[0].download);
            EXPECT_FALSE(rec.calls[1].upload);
        }
    }
    // The HD denoise runs twice in a full run and once for a thumbnail.
    for (bool thumbnail : {false, true}) {
        Recorder rec;
        CPostProcessing pp;
        pp.Operators() = {makeOp(ppkernel::kDeNoiseLumHD, {0.6f, 0.4f, 0.0f})};
        // The third parameter of this kernel is a curve and not a slider, so the value made by
        // makeOp is replaced.
        pp.Operators()[0].parameters[2] = SPPParameter(eSPLINE);
        if (thumbnail) {
            std::vector<uint16_t> img = pptest::rampImage(8, 6);
            // A thumbnail run works on its own buffer, which has to be filled first; SetUp
            // provides only the main image.
            CPostProcessing::SetInputImage(img.data(), 8, 6, 0, 0, true);
        }
        pp.Process(16, 12, thumbnail);
        ASSERT_EQ(rec.count(ppkernel::kDeNoiseLumHD), thumbnail ? 1 : 2);
        if (!thumbnail) {
            // The second pass takes a third of the strength, 0.6 becoming about 0.2, and half of
            // the quality, 0.4 becoming 0.2. The first pass has three quarters of the progress,
            // which leaves one quarter for the second.
            EXPECT_FLOAT_EQ(rec.calls[1].params.p[kLumHDRowSharpness][0], 0.6f * 0.33333f);
            EXPECT_FLOAT_EQ(rec.calls[1].params.p[kLumHDRowQuality][0], 0.2f);
            EXPECT_FLOAT_EQ(rec.calls[0].span, 0.75f);
        } else {
            EXPECT_EQ(rec.calls[0].stage, -1);
        }
    }
}

TEST_F(ChainTest, BlendBackOperatorGetsTheImageAsTheRunFoundIt)
{
    // A film pre-stage changes the image first; the blend-back source is the
    // image before it.
    MP_UI_SetFilmTypPrePost(0);
    // Taken before Process, since the film step overwrites the main image.
    const std::vector<uint16_t> original = pptest::mainImage();
    Recorder rec(true);
    installFilm(rec, 1, 1.0f, 0.0f, {{kFilmBrightness, 0.8f}});
    std::vector<uint16_t> source;
    std::vector<uint16_t> imageAtBlend;
    // This hook replaces the recorder's own, so it has to record the call itself. It answers the
    // blend kernel without computing and only copies both images; the other kernels go on to
    // PostProcessingRunKernel, as the film step must really change the picture.
    rec.hooks().runKernel = [&](const SKernelCall &c) {
        rec.calls.push_back({c.kernel, c.upload, c.download, c.progressStage, c.progressStart, c.progressSpan,
                             c.source == c.target, c.source == nullptr, *c.params});
        if (std::string(c.kernel) == "MP_calcPixelOriginalBlend") {
            // The source must hold as many samples as the main image, because the blend combines
            // the two sample by sample.
            source.assign(c.source, c.source + original.size());
            imageAtBlend.assign(c.target, c.target + original.size());
            return 0;
        }
        return PostProcessingRunKernel(c);
    };
    rec.install();
    CPostProcessing pp;
    pp.Operators() = {makeOp("MP_calcPixelOriginalBlend", {0.5f})};
    pp.Process(16, 12, false);
    ASSERT_EQ(rec.kernels(), (Kernels{ppkernel::kBasicTools, "MP_calcPixelOriginalBlend"}));
    // The blend needs two different images, so source and target must not be the same buffer. The
    // source equals the picture before the film step, while the target already holds the film's
    // result.
    EXPECT_FALSE(rec.calls[1].inPlace);
    EXPECT_EQ(source, original);
    EXPECT_NE(imageAtBlend, original);
}

// A thumbnail run is a side calculation: it leaves m_bChanged set and does not call resultChanged.
// The full run that follows clears the flag and notifies once, which shows that the result was
// still pending.
TEST_F(ChainTest, OnlyFullRunsTouchTheChangedFlagAndTheMainWindow)
{
    std::vector<uint16_t> img = pptest::rampImage(8, 6);
    CPostProcessing::SetInputImage(img.data(), 8, 6, 0, 0, true);
    Recorder rec;
    int notified = 0;
    rec.hooks().resultChanged = [&] { ++notified; };
    rec.install();
    CPostProcessing pp;
    pp.m_bChanged = true;
    pp.Process(16, 12, true);
    EXPECT_TRUE(pp.m_bChanged);
    EXPECT_EQ(notified, 0);
    for (const auto &report : rec.progress)
        EXPECT_EQ(report.first, 33);  // only the finishing stage's closing report
    pp.Process(16, 12, false);
    EXPECT_FALSE(pp.m_bChanged);
    EXPECT_EQ(notified, 1);
}

// Panorama mode is switched off for the length of the run when the image is small and is then set
// back. The hook is the only place to see the value in between, as the setting is 1 both before
// and after.
TEST_F(ChainTest, SmallImagesRunWithoutPanoramaModeWhichIsRestored)
{
    MP_UI_SetPanoramaMode(1);
    std::vector<uint16_t> img = pptest::rampImage(499, 1000);
    pptest::setMainImage(img, 499, 1000);
    Recorder rec;
    // Starts at -1, so a run that never reached the hook would fail the comparison with 0.
    int seen = -1;
    rec.hooks().runKernel = [&](const SKernelCall &) {
        seen = MP_UI_GetPanoramaMode();
        return 0;
    };
    rec.install();
    CPostProcessing pp;
    pp.Operators() = {basicTools(0.8f, 0.5f)};
    pp.Process(499, 1000, false);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
}

// The same mask is used twice: first without MaskRemove, to see the effect held back from the dark
// half, and then with it, to see the next operator reach the whole image.
TEST_F(ChainTest, MaskOperatorsConfineTheEffectsUntilMaskRemove)
{
    const int w = 16, h = 12;
    const std::vector<uint16_t> before = pptest::rampImage(w, h);
    pptest::setMainImage(before, w, h);
    Recorder rec(true);
    CPostProcessing pp;
    // Only the bright half (luminance 0.5 .. 1) is selected.
    SPPOperator mask = makeOp(ppkernel::kMaskMinMax, {0.5f, 1.0f, 0.0f, 0.5f, 0.0f, 0.0f});
    // The second BasicTools uses 0.7 and stands behind MaskRemove, so it is the step that may
    // change dark pixels.
    pp.Operators() = {mask, basicTools(0.8f, 0.5f), makeOp(ppkernel::kMaskRemove, {}),
                      basicTools(0.7f, 0.5f)};
    int forceDuringRun = -1;
    // Passes each call on to the real kernels after recording it. The in-place and null-source
    // fields get fixed values because this test does not look at them.
    rec.hooks().runKernel = [&](const SKernelCall &c) {
        rec.calls.push_back({c.kernel, c.upload, c.download, c.progressStage, c.progressStart, c.progressSpan, true,
                             false, *c.params});
        forceDuringRun = MP_UI_GetCalcForceMode();
        return PostProcessingRunKernel(c);
    };
    rec.install();

    // After the first two operators alone: the dark half is untouched.
    CPostProcessing masked;
    masked.Operators() = {pp.Operators()[0], pp.Operators()[1]};
    masked.Process(w, h, false);
    const std::vector<uint16_t> halfway = pptest::mainImage();
    int changedDark = 0, changedBright = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * w + x) * 3 + 1;
            // The green sample decides which half a pixel counts to; 32768 corresponds to the
            // mask's lower limit of 0.5.
            const bool bright = before[i] >= 32768;
            (bright ? changedBright : changedDark) += halfway[i] != before[i] ? 1 : 0;
        }
    }
    EXPECT_EQ(changedDark, 0);
    EXPECT_GT(changedBright, 0);
    // The chain with a mask operator runs in CPU mode. The value is read inside the hook because
    // the earlier mode is back once Process has returned.
    EXPECT_EQ(forceDuringRun, MP_CALCMODE_CPU);
    EXPECT_EQ(MP_UI_GetMask(), nullptr);  // freed at the end of the run

    // With MaskRemove the last effect changes the dark half as well.
    pptest::setMainImage(before, w, h);
    // Drops the two calls of the first run, so that kernels() lists the full chain alone.
    rec.calls.clear();
    pp.Process(w, h, false);
    EXPECT_EQ(rec.kernels(), (Kernels{ppkernel::kMaskMinMax, ppkernel::kBasicTools, ppkernel::kMaskRemove,
                                      ppkernel::kBasicTools}));
    const std::vector<uint16_t> after = pptest::mainImage();
    // Sample 1 belongs to the first pixel of the ramp, in the dark half. Only the effect behind
    // MaskRemove can have changed it.
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), m_force);
}

// The layer state tells what is special about an operator: 1 for a blend mode other than normal, 2
// for an area in use, and 4 when the operator lacks those parameters or the index is outside the
// list.
TEST_F(ChainTest, LayerStateAndEffect)
{
    CPostProcessing pp;
    SPPOperator blend = basicTools(0.8f, 0.5f);
    blend.parameters[4].pfValues[0] = 9.0f;
    SPPOperator area = basicTools(0.5f, 0.5f);
    // The first area would not show whether the others are looked at, so the second one is
    // switched on.
    area.parameters[5].pfValues[8] = 1.0f;  // second area in use
    SPPOperator noCombo;
    noCombo.kernel = QString::fromLatin1(ppkernel::kBasicTools);
    noCombo.parameters.push_back(SPPParameter(eSLIDER));
    // Four operators make 0 to 3 the valid indexes; 4 and -1 test both ends and must answer
    // without reading the list.
    pp.Operators() = {blend, area, noCombo, SPPOperator()};
    EXPECT_EQ(pp.GetOperatorLayerState(0), 1);
    EXPECT_EQ(pp.GetOperatorLayerState(1), 2);
    EXPECT_EQ(pp.GetOperatorLayerState(2), 4);
    EXPECT_EQ(pp.GetOperatorLayerState(3), 4);
    EXPECT_EQ(pp.GetOperatorLayerState(4), 4);
    EXPECT_EQ(pp.GetOperatorLayerState(-1), 4);
    EXPECT_TRUE(CPostProcessing::OperatorHasEffect(blend));
    // All sliders at their middle 0.5 with the flat curve, normal blend and no areas leave the
    // image as it is.
    SPPOperator neutral = basicTools(0.5f, 0.5f);
    EXPECT_FALSE(CPostProcessing::OperatorHasEffect(neutral));
    // More parameters than Params rows: only the first eleven are looked at.
    SPPOperator many = makeOp(ppkernel::kBasicTools, {0.8f, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(CPostProcessing::OperatorHasEffect(many));
}

TEST_F(ChainTest, WorkingBuffersFitTheBoxAndAreReused)
{
    // Buffers left from SetUp would blur what is being tested, so the test begins with none.
    CPostProcessing::FreeWorkingBuffers();
    struct Case
    {
        int sw, sh, bw, bh, w, h;
    };
    // The image is fitted into the box with its proportions kept: 400 x 300 becomes 40 x 30. A
    // smaller image is not enlarged, and a box of 0 x 0 sets no limit.
    for (const Case &c : std::vector<Case>{{400, 300, 40, 40, 40, 30}, {30, 20, 40, 40, 30, 20}, {30, 20, 0, 0, 30, 20}}) {
        std::vector<uint16_t> img = pptest::rampImage(c.sw, c.sh);
        CPostProcessing::SetInputImage(img.data(), c.sw, c.sh, c.bw, c.bh, false);
        int w = 0, h = 0;
        CPostProcessing::GetResultSize(&w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
    uint16_t *first = CPostProcessing::GetResultBuffer();
    std::vector<uint16_t> other = pptest::rampImage(60, 40);
    // A different source that ends up at the same 30 x 20 must keep the buffer, so a pointer taken
    // earlier stays valid.
    CPostProcessing::SetInputImage(other.data(), 60, 40, 30, 30, false);  // 30 x 20 again
    EXPECT_EQ(CPostProcessing::GetResultBuffer(), first);
    EXPECT_EQ(CPostProcessing::GetThumbnailBuffer(), nullptr);
    CPostProcessing::FreeWorkingBuffers();
    EXPECT_EQ(CPostProcessing::GetResultBuffer(), nullptr);
    int w = 0, h = 0;
    CPostProcessing::GetResultSize(&w, &h);
    // Freeing drops the memory but not the size, so a caller has to test the buffer pointer to
    // learn whether there is a result.
    EXPECT_EQ(w, 30);
    // No buffer: Process does nothing.
    Recorder rec;
    CPostProcessing pp;
    pp.Operators() = {basicTools(0.8f, 0.5f)};
    pp.Process(30, 20, false);
    EXPECT_TRUE(rec.calls.empty());
}

// The pictures of the working buffers: the chain picks the buffer, its size
// and the border switch, the pictures hook draws. The chain never looks
// into the picture, so a token stands for it here.
TEST_F(ChainTest, ResultPicturesAreDrawnFromTheChosenBufferByTheHook)
{
    // The address is only passed along and compared, never used as a real picture, so no GUI
    // application is needed. The alignment keeps the cast pointer suitable for an object type.
    alignas(16) static char token[64];
    QPixmap *out = reinterpret_cast<QPixmap *>(token);
    struct Drawn
    {
        QPixmap *out = nullptr;
        const uint16_t *rgb = nullptr;
        int width = 0, height = 0, viewWidth = 0, viewHeight = 0;
        bool border = false;
        std::vector<bool> channels;
        int calls = 0;
    } drawn;
    bool answer = true;
    SPostProcessingHooks hooks;
    hooks.resultPixmap = [&](QPixmap *o, const uint16_t *rgb, int w, int h, bool border) {
        // The record is replaced as a whole, so no field of an earlier call survives; the counter
        // is read from the old record and carried over with one added.
        drawn = Drawn{o, rgb, w, h, 0, 0, border, {}, drawn.calls + 1};
        return answer;
    };
    hooks.resultHistogramPixmap = [&](QPixmap *o, const uint16_t *rgb, int w, int h, int vw, int vh, bool l, bool r,
                                      bool g, bool b, bool c) {
        // The channel flags are stored in the order in which the hook receives them, so a swapped
        // pair would show in the comparisons below.
        drawn = Drawn{o, rgb, w, h, vw, vh, false, {l, r, g, b, c}, drawn.calls + 1};
        return answer;
    };

    // Without buffers, or without the hook, nothing is drawn.
    CPostProcessing::FreeWorkingBuffers();
    SetPostProcessingHooks(hooks);
    EXPECT_FALSE(CPostProcessing::CreateResultPixmap(out, true, false));
    EXPECT_FALSE(CPostProcessing::CreateResultHistogramPixmap(out, -1, -1, true, true, true, true, false));
    EXPECT_EQ(drawn.calls, 0);
    std::vector<uint16_t> img = pptest::rampImage(30, 20);
    CPostProcessing::SetInputImage(img.data(), 30, 20, 0, 0, false);
    // The thumbnail gets its own size, so the tests can tell which buffer was chosen: 20 * 8 / 30
    // is 5.33 and is cut to 5.
    CPostProcessing::SetInputImage(img.data(), 30, 20, 8, 8, true);  // 8 x 5
    // The buffers exist now, so it is the empty hook set that makes both calls return false.
    SetPostProcessingHooks(SPostProcessingHooks());
    EXPECT_FALSE(CPostProcessing::CreateResultPixmap(out, true, false));
    EXPECT_FALSE(CPostProcessing::CreateResultHistogramPixmap(out, -1, -1, true, true, true, true, false));
    SetPostProcessingHooks(hooks);
    // A null target is refused before the hook is called, which the unchanged counter confirms.
    EXPECT_FALSE(CPostProcessing::CreateResultPixmap(nullptr, true, false));
    EXPECT_EQ(drawn.calls, 0);

    // The main buffer with the border colour, the thumbnail without.
    EXPECT_TRUE(CPostProcessing::CreateResultPixmap(out, true, false));
    EXPECT_EQ(drawn.out, out);
    EXPECT_EQ(drawn.rgb, CPostProcessing::GetResultBuffer());
    EXPECT_EQ(drawn.width, 30);
    EXPECT_EQ(drawn.height, 20);
    EXPECT_TRUE(drawn.border);
    EXPECT_TRUE(CPostProcessing::CreateResultPixmap(out, false, true));
    EXPECT_EQ(drawn.rgb, CPostProcessing::GetThumbnailBuffer());
    EXPECT_EQ(drawn.width, 8);
    EXPECT_EQ(drawn.height, 5);
    EXPECT_FALSE(drawn.border);
    // A picture that could not be drawn is no success.
    answer = false;
    // The hook's answer is handed back to the caller, although the hook was called and counted.
    EXPECT_FALSE(CPostProcessing::CreateResultPixmap(out, true, false));
    answer = true;

    // Histograms always of the main buffer; -1 x -1 is its own size.
    EXPECT_TRUE(CPostProcessing::CreateResultHistogramPixmap(out, -1, -1, true, false, true, false, true));
    EXPECT_EQ(drawn.rgb, CPostProcessing::GetResultBuffer());
    EXPECT_EQ(drawn.viewWidth, 30);
    EXPECT_EQ(drawn.viewHeight, 20);
    EXPECT_EQ(drawn.channels, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_TRUE(CPostProcessing::CreateResultHistogramPixmap(out, 200, 90, false, true, false, true, false));
    // The view size of 200 x 90 affects the drawing area alone; the hook still gets the buffer's
    // own 30 x 20 to read the samples.
    EXPECT_EQ(drawn.width, 30);
    EXPECT_EQ(drawn.viewWidth, 200);
    EXPECT_EQ(drawn.viewHeight, 90);
    EXPECT_EQ(drawn.channels, (std::vector<bool>{false, true, false, true, false}));
    // Two result pictures, the one that failed and two histograms; the refused calls above added
    // nothing.
    EXPECT_EQ(drawn.calls, 5);
    // The hooks refer to local variables of this test, so they must be removed before those go out
    // of scope.
    SetPostProcessingHooks(SPostProcessingHooks());
}

} // namespace
