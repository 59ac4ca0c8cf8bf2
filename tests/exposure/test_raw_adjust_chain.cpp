// The RAW development chain through a recording kernel table: which steps
// run for which values, the rows they receive, their progress share, the
// brilliance blend, and the series development on a photograph.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/progress_stages.h"
#include "exposure/CExposureSeries.h"
#include "exposure/raw_adjust_chain.h"
#include "exposure/raw_module_value_container.h"
#include "exposure/series_raw_development.h"
#include "tests/exposure/exposure_test_support.h"
#include "tests/common/test_env.h"
#include "tests/exposure/series_test_support.h"

namespace {

using D = SRawModuleData;

// One call of a recording kernel. The parameters are held by value, so a later step that reuses
// the caller's block cannot change what an earlier run received.
struct Run
{
    std::string kernel;
    Params params;
    float offset, span;
    int width, height;
};
std::vector<Run> g_runs;
// Returned by every recording kernel, so a test makes all steps fail by setting this one value.
int g_failStatus = MP_SUCCESS;
// What the recording kernels do to the image: every value becomes this one.
uint16_t g_paint = 0;
// While this is off the kernels leave the target untouched, and a test sees only which steps ran
// and with what.
bool g_painting = false;

// The position in this list is the template argument of the driver that records the name, so table
// row and recorded name cannot drift apart. A new entry gets its row without further changes.
const char *const kChainKernels[] = {
    KernelName::MP_calcPixelDeNoiseColor,     KernelName::MP_calcPixelDeNoiseLumHD,
    KernelName::MP_calcPixelColorClouds,      KernelName::MP_calcPixelDeNoiseBanding,
    KernelName::MP_calcPixelLocalContrast,    KernelName::MP_calcPixelDeNoiseMedian,
    KernelName::MP_calcPixelColorTemperature, KernelName::MP_calcPixelWhitebalance,
    KernelName::MP_calcPixelChromaticZoom,    KernelName::MP_calcPixelChromaticAberration,
    KernelName::MP_calcPixelColorBalance,     KernelName::MP_calcPixelBWcorrection,
    KernelName::MP_calcPixelWeighedBW,        KernelName::MP_calcPixelHighlightRecover,
    KernelName::MP_calcPixelBasicTools,       KernelName::MP_calcPixelDynamicLuminance,
    KernelName::MP_calcPixelLightShadow,      KernelName::MP_calcPixelmanualbwpoint,
    KernelName::MP_calcPixelColorVibrance,    KernelName::MP_calcPixelColorIntensity,
    KernelName::MP_calcPixelColorPalette,     KernelName::MP_calcPixelColorLightShadow,
    KernelName::MP_calcPixelVignette,         KernelName::MP_calcPixelRAWGeometry,
    KernelName::MP_calcPixelReduceFog,        KernelName::MP_calcPixelGaussSmooth,
    KernelName::MP_calcPixelGaussAura,        KernelName::MP_calcPixelSepia,
    KernelName::MP_calcPixelAddGrain,         KernelName::MP_calcPixelTiltGamma,
    KernelName::MP_calcPixelHDLumSharpen,     KernelName::MP_calcPixelReExposePicture,
};
constexpr int kKernelCount = int(sizeof(kChainKernels) / sizeof(kChainKernels[0]));

// The driver's arguments do not say which kernel was called, so the index is compiled in:
// recordingDriver<6> records kChainKernels[6], the colour temperature.
template <int N>
int recordingDriver(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    // The progress offset and span are global state that moves on with the chain, so they are read
    // during the call and not afterwards.
    g_runs.push_back({kChainKernels[N], *params, MP_GetProgressOffset(), MP_GetProgressSpan(), width, height});
    if (g_painting)
        for (size_t i = 0; i < size_t(width) * size_t(height) * 3; ++i)
            dst[i] = g_paint;
    // The status is returned after painting, so a kernel that reports failure may still have
    // changed the target.
    return g_failStatus;
}

// Expands to one row per index, each with its own instance of the driver.
template <size_t... I>
std::vector<MP_KernelTableRow> makeRows(std::index_sequence<I...>)
{
    return {MP_KernelTableRow{kChainKernels[I], recordingDriver<int(I)>, nullptr, 0}...};
}

// Every value at the position where the chain leaves it alone.
SRawModuleValueBlock neutralBlock()
{
    D d;
    // The loop sets the common centre first; the exceptions below must follow it, or it would
    // overwrite them.
    for (int i = 0; i < D::eVALUE_FLOAT_COUNT; ++i)
        d.SetFloatValue(i, 0.5f);
    for (D::EValueFloat e : {D::eDENOISE_NOISE, D::eDENOISE_COLOR, D::eDENOISE_COLORCLOUDS, D::eDENOISE_BANDING,
                             D::eDENOISE_SMOOTH, D::eDENOISE_HOTPIXEL, D::eDENOISE_SHARPEN, D::eEXPOSE_BRILLIANCE,
                             D::eEXPOSE_BLACKPOINT, D::eCOLOR_ABERRATION, D::eFX_FOG, D::eFX_HIGHLIGHTS,
                             D::eFX_GAUSS_BLUR, D::eFX_AURA, D::eFX_SEPIA, D::eFX_GRAIN})
        d.SetFloatValue(e, 0.0f);
    d.SetFloatValue(D::eEXPOSE_WHITEPOINT, 1.0f);
    d.SetFloatValue(D::eDETAIL_CLARITY, 0.25f);
    d.SetFloatValue(D::eDETAIL_MICRODETAIL, 0.25f);
    // The neutral temperature is not the centre of the range. The chain accepts a small distance
    // from it: 0.3482 still runs nothing, as a case below checks.
    d.SetFloatValue(D::eWHITEBALANCE_TEMPERATURE, 0.34814814f);
    return d.block;
}

// Changes only the listed values of the neutral block, so any kernel that runs was started by one
// of them. If a value is listed twice, the later entry wins.
SRawModuleValueBlock with(std::initializer_list<std::pair<D::EValueFloat, float>> values)
{
    D d;
    d.block = neutralBlock();
    for (const auto &v : values)
        d.SetFloatValue(v.first, v.second);
    return d.block;
}

std::vector<std::string> kernels()
{
    std::vector<std::string> names;
    for (const Run &r : g_runs)
        names.push_back(r.kernel);
    return names;
}

// Swaps the kernel table for the recording one and sets both OpenCL allocation limits to zero for
// the length of a test, then puts the saved state back, because all of it is global to the engine.
class RawAdjustChain : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exptest::initEngine();
        // The current table has to be fetched before it is replaced, since TearDown installs it
        // again.
        m_table = MP_GetKernelTable(&m_tableCount);
        // The rows are kept in a member, so they exist for the whole test while the engine works
        // with the table.
        m_rows = makeRows(std::make_index_sequence<kKernelCount>());
        MP_SetKernelTable(m_rows.data(), int(m_rows.size()));
        m_limits[0] = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU);
        m_limits[1] = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 0.0);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
        // The recording globals outlive a test and are reset here. The paint value is not, so a
        // test that switches painting on sets it as well.
        g_runs.clear();
        g_failStatus = MP_SUCCESS;
        g_painting = false;
    }
    void TearDown() override
    {
        // Has to happen before the fixture goes, because the recording rows are destroyed with it.
        MP_SetKernelTable(m_table, m_tableCount);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, m_limits[0]);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, m_limits[1]);
    }
    // Runs the chain on a small grey image (series of the same size).
    int develop(const SRawModuleValueBlock &values, float base = 0.0f, float span = 1.0f)
    {
        // Refilled on each call, so a painted result never becomes the input of the next run.
        // Source and target are the same buffer, which means the chain works in place here.
        m_image.assign(size_t(m_w) * m_h * 3, 20000);
        return CalcRAWAdjustOnBuffer(values, m_w, m_h, m_w, m_h, m_image.data(), m_image.data(), -1, base, span, 1.0f);
    }
    const MP_KernelTableRow *m_table = nullptr;
    int m_tableCount = 0;
    std::vector<MP_KernelTableRow> m_rows;
    double m_limits[2] = {};
    int m_w = 24, m_h = 16;
    std::vector<uint16_t> m_image;
};

} // namespace

TEST_F(RawAdjustChain, NeutralValuesRunNothingAndCopyTheSource)
{
    std::vector<uint16_t> source(size_t(m_w) * m_h * 3);
    // The largest value is 1151 * 37 = 42587, so nothing wraps at 16 bits and all values differ; a
    // sample copied to the wrong place would show.
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint16_t(i * 37);
    std::vector<uint16_t> target(source.size(), 0);
    EXPECT_EQ(CalcRAWAdjustOnBuffer(neutralBlock(), m_w, m_h, m_w, m_h, source.data(), target.data(), -1, 0.0f, 1.0f,
                                    1.0f),
              0);
    EXPECT_TRUE(g_runs.empty());
    EXPECT_EQ(target, source);
    EXPECT_FLOAT_EQ(MP_UI_GetProgress(), 1.0f);
    // Null buffers: only the progress is reset.
    EXPECT_EQ(CalcRAWAdjustOnBuffer(with({{D::eFX_FOG, 1.0f}}), m_w, m_h, m_w, m_h, nullptr, target.data(), -1, 0.0f,
                                    1.0f, 1.0f),
              0);
    // Full fog would start a step if there were a source, so the empty record shows that the chain
    // stopped before its first step.
    EXPECT_TRUE(g_runs.empty());
    EXPECT_FLOAT_EQ(MP_UI_GetProgress(), 0.0f);
}

TEST_F(RawAdjustChain, TheDescriptorDefaultsRunNothing)
{
    // The record a reset to defaults gives: every descriptor's default.
    const CRawModuleValueContainer values;
    // Starts from a fresh record and not from the neutral block: the descriptors and the chain
    // have to agree on what neutral means without help from this file's own list.
    D d;
    for (int i = 0; i < values.GetSliderDescs().GetCount(); ++i)
        d.SetFloatValue(values.GetSliderDescs().GetDesc(i).m_eValue,
                        values.GetSliderDescs().GetDesc(i).GetDefaultRelative());
    for (int i = 0; i < values.GetSpinBoxDescs().GetCount(); ++i)
        d.SetFloatValue(values.GetSpinBoxDescs().GetDesc(i).m_eValue,
                        values.GetSpinBoxDescs().GetDesc(i).GetDefaultRelative());
    for (int i = 0; i < values.GetCheckBoxDescs().GetCount(); ++i)
        d.SetBoolValue(values.GetCheckBoxDescs().GetDesc(i).m_eValue,
                       values.GetCheckBoxDescs().GetDesc(i).GetDefault());
    EXPECT_EQ(develop(d.block), 0);
    EXPECT_EQ(kernels(), std::vector<std::string>());
    // The geometry has its own query besides the chain, and the defaults must count as inactive
    // there too.
    EXPECT_FALSE(IsRAWGeometryActive(d.block));
}

TEST_F(RawAdjustChain, EachValueStartsItsStepWithItsRows)
{
    // Each case names the kernels expected in order and, if wanted, one parameter of the first
    // run. Pairs of cases enclose a threshold: lens 0.50005 runs nothing, 0.5002 runs the
    // geometry. Others show scaling: clarity is neutral at 0.25 and arrives as 1.0 for 0.75, while
    // the vignette's ends 0 and 1 arrive as 0.15 and 0.85. Equal gains run nothing even at 0.7,
    // since only their difference gives a colour cast.
    struct Case
    {
        const char *what;
        SRawModuleValueBlock values;
        std::vector<std::string> expected;
        int row;       // checked row, element 0 (-1: none)
        float value;
    } cases[] = {
        {"temperature within tolerance", with({{D::eWHITEBALANCE_TEMPERATURE, 0.3482f}}), {}, -1, 0},
        {"temperature", with({{D::eWHITEBALANCE_TEMPERATURE, 0.6f}}), {"MP_calcPixelColorTemperature"}, 0, 0.6f},
        {"equal gains", with({{D::eWHITEBALANCE_RED, 0.7f}, {D::eWHITEBALANCE_GREEN, 0.7f}, {D::eWHITEBALANCE_BLUE, 0.7f}}),
         {}, -1, 0},
        {"clarity 0.25", with({{D::eDETAIL_CLARITY, 0.25f}}), {}, -1, 0},
        {"clarity 0.2", with({{D::eDETAIL_CLARITY, 0.2f}}), {"MP_calcPixelLocalContrast"}, 1, 0.2f},
        {"clarity 0.75", with({{D::eDETAIL_CLARITY, 0.75f}}), {"MP_calcPixelLocalContrast"}, 1, 1.0f},
        {"lens 0.50005", with({{D::eDISTORTION_LENS, 0.50005f}}), {}, -1, 0},
        {"lens 0.5002", with({{D::eDISTORTION_LENS, 0.5002f}}), {"MP_calcPixelRAWGeometry"}, 0, 0.5002f},
        {"vignette 1", with({{D::eDISTORTION_VIGNETTE, 1.0f}}), {"MP_calcPixelVignette"}, 0, 0.85f},
        {"vignette 0", with({{D::eDISTORTION_VIGNETTE, 0.0f}}), {"MP_calcPixelVignette"}, 0, 0.15f},
        {"white point", with({{D::eEXPOSE_WHITEPOINT, 0.9f}}), {"MP_calcPixelmanualbwpoint"}, 1, 0.9f},
        {"ND left", with({{D::eFX_ND_LEFT, 0.8f}}), {"MP_calcPixelTiltGamma"}, 0, 0.8f},
        {"fog and sharpen keep the order",
         with({{D::eDENOISE_SHARPEN, 0.4f}, {D::eFX_FOG, 0.3f}, {D::eDENOISE_COLOR, 0.2f}}),
         {"MP_calcPixelDeNoiseColor", "MP_calcPixelReduceFog", "MP_calcPixelHDLumSharpen"}, -1, 0},
        {"smoothing runs twice", with({{D::eDENOISE_SMOOTH, 1.0f}}),
         {"MP_calcPixelLocalContrast", "MP_calcPixelLocalContrast"}, 1, 0.0625f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The helper refills the image but not the record, so without this the runs of earlier
        // cases would add up.
        g_runs.clear();
        EXPECT_EQ(develop(c.values), 0);
        EXPECT_EQ(kernels(), c.expected);
        // The comparison above does not end the test when it fails, so the record may be empty
        // here and front() must not be called on it.
        if (c.row >= 0 && !g_runs.empty()) {
            EXPECT_NEAR(g_runs.front().params.p[c.row][0], c.value, 1e-5f);
        }
    }
}

TEST_F(RawAdjustChain, RowsOfTheCompositeSteps)
{
    // Gains that differ reach the white balance as a colour.
    develop(with({{D::eWHITEBALANCE_RED, 0.7f}, {D::eWHITEBALANCE_GREEN, 0.5f}, {D::eWHITEBALANCE_BLUE, 0.5f}}));
    // Has to be fatal: the lines below index the first run.
    ASSERT_EQ(kernels(), std::vector<std::string>{"MP_calcPixelWhitebalance"});
    EXPECT_FLOAT_EQ(g_runs[0].params.p[0][2], 0.7f);
    EXPECT_FLOAT_EQ(g_runs[0].params.p[0][3], 0.5f);
    EXPECT_FLOAT_EQ(g_runs[0].params.p[1][1], 100.0f);  // opacity
    // The clarity tone curve from shadows, midtones and lights, clamped.
    g_runs.clear();
    develop(with({{D::eDETAIL_CLARITY, 0.5f},
                  {D::eDETAIL_CLARITY_SHADOWS, 0.2f},
                  {D::eDETAIL_CLARITY_MIDTONES, 0.4f},
                  {D::eDETAIL_CLARITY_LIGHTS, 1.0f}}));
    ASSERT_EQ(g_runs.size(), 1u);
    // Row 2 holds the curve as six pairs of x and y, with x in steps of 0.2. For i = 3 the
    // elements 6 and 7 are 0.6 and 0.65. The last two points both stand at the upper limit 1.0.
    const float expected[6] = {0.2f, 0.3f, 0.45f, 0.65f, 1.0f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(g_runs[0].params.p[2][2 * i], 0.2f * i, 1e-6f);
        EXPECT_NEAR(g_runs[0].params.p[2][2 * i + 1], expected[i], 1e-6f);
    }
    // The geometry rows.
    g_runs.clear();
    develop(with({{D::eDISTORTION_ZOOM, 0.8f}, {D::eDISTORTION_TRAPEZH, 0.3f}, {D::eDISTORTION_SCROLLH, 0.6f}}));
    ASSERT_EQ(kernels(), std::vector<std::string>{"MP_calcPixelRAWGeometry"});
    // The horizontal trapeze value arrives twice: as 0.3 in row 4 and as its complement 1 - 0.3 =
    // 0.7 in row 9.
    EXPECT_NEAR(g_runs[0].params.p[4][0], 0.3f, 1e-6f);
    EXPECT_NEAR(g_runs[0].params.p[9][0], 0.7f, 1e-6f);
    EXPECT_NEAR(g_runs[0].params.p[6][0], 0.6f, 1e-6f);
    EXPECT_NEAR(g_runs[0].params.p[7][1], 0.5f, 1e-6f);
}

TEST_F(RawAdjustChain, ProgressSharesFollowTheWeights)
{
    // One value starts two runs of the same kernel with weights 0.75 and 0.25. With a total span
    // of 0.5 they get 0.375 and 0.125, which add up to the whole span again.
    develop(with({{D::eDENOISE_NOISE, 0.5f}}), 0.2f, 0.5f);
    ASSERT_EQ(kernels(), (std::vector<std::string>{"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseLumHD"}));
    EXPECT_NEAR(g_runs[0].span, 0.75f * 0.5f, 1e-5f);
    EXPECT_NEAR(g_runs[1].span, 0.25f * 0.5f, 1e-5f);
    EXPECT_NEAR(g_runs[0].offset, 0.2f, 1e-5f);
    EXPECT_NEAR(g_runs[1].offset, 0.2f + 0.75f, 1e-5f);
    // Second pass: a third of the strength, half the quality.
    EXPECT_NEAR(g_runs[1].params.p[0][0], g_runs[0].params.p[0][0] * 0.33333f, 1e-5f);
    // Compared with the first run and not with fixed numbers, so the test holds only the ratio
    // between the passes.
    EXPECT_NEAR(g_runs[1].params.p[1][0], g_runs[0].params.p[1][0] * 0.5f, 1e-5f);
}

TEST_F(RawAdjustChain, BrillianceQuarterAveragesExactly)
{
    g_painting = true;
    // An odd value, so that the rounding shows: the exact mean of 20000 and 40001 is 30000.5, and
    // the shift cuts it to 30000.
    g_paint = 40001;
    develop(with({{D::eEXPOSE_BRILLIANCE, 0.25f}}));
    ASSERT_EQ(kernels(), std::vector<std::string>{"MP_calcPixelWeighedBW"});
    // sqrt(0.25) * 16384 = 8192: (20000 * 8192 + 40001 * 8192) >> 14.
    for (uint16_t value : m_image)
        ASSERT_EQ(value, uint16_t((20000u * 8192u + 40001u * 8192u) >> 14));
}

TEST_F(RawAdjustChain, FailedStepsAreCountedAndTheChainGoesOn)
{
    // Both steps fail. The result 2 is the number of failures, and the two recorded runs show that
    // the first one did not stop the chain.
    g_failStatus = MP_OUTOFMEMORY;
    EXPECT_EQ(develop(with({{D::eFX_FOG, 0.4f}, {D::eFX_GRAIN, 0.3f}})), 2);
    EXPECT_EQ(g_runs.size(), 2u);
}

TEST_F(RawAdjustChain, PanoramaModeHoldsOnlyForTheChain)
{
    const int before = MP_UI_GetPanoramaMode();
    // Set to 0 first, so the 1 that the kernel receives can only come from the block's own
    // panorama flag.
    MP_UI_SetPanoramaMode(0);
    D d;
    d.block = with({{D::eFX_FOG, 0.4f}});
    d.SetBoolValue(D::ePANORAMA_MODE, true);
    develop(d.block);
    ASSERT_EQ(g_runs.size(), 1u);
    EXPECT_EQ(g_runs[0].params.panoramamode, 1);
    // The chain has put the mode back itself; the call below only undoes this test's own setting.
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    MP_UI_SetPanoramaMode(before);
}

TEST_F(RawAdjustChain, SeriesDevelopsItsMasterAndRebuildsTheRest)
{
    // The photograph as master, two synthetic exposures made from it.
    exptest::ServiceRecorder recorder(true);
    seriestest::SeriesHooks hooks(recorder);
    CExposureSeries series;
    VecSExp files(1);
    files[0].path = TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers2.jpg");
    series.LoadExposures(files);
    ASSERT_EQ(series.m_exposures.size(), 1);
    CExposure *master = series.m_pMaster;
    ASSERT_NE(master, nullptr);
    // These two have no photograph of their own, so after the master changes they have to be made
    // again from it.
    for (float ev : {0.3f, 0.7f}) {
        CExposure *synthetic = new CExposure;
        ASSERT_TRUE(synthetic->MakeSynthetic(master, ev));
        series.m_exposures.append(synthetic);
    }
    // Drops whatever loading and making the synthetic exposures ran, so that the list below holds
    // the development alone.
    g_runs.clear();
    g_painting = true;
    g_paint = 30000;
    EXPECT_EQ(series.CalcRAWAdjust(with({{D::eFX_GRAIN, 0.5f}})), 0);
    // One run on the master's full image, its preview rebuilt from it, the
    // synthetic exposures made again from the developed master.
    ASSERT_EQ(kernels(), (std::vector<std::string>{"MP_calcPixelAddGrain", "MP_calcPixelReExposePicture",
                                                   "MP_calcPixelReExposePicture"}));
    EXPECT_EQ(g_runs[0].width, master->m_iWidth);
    EXPECT_EQ(g_runs[0].height, master->m_iHeight);
    // Grain ran only once, yet image and preview both carry the painted value, so the preview was
    // derived from the developed image and not developed separately.
    EXPECT_EQ(master->m_pImage[0], 30000);
    EXPECT_EQ(master->m_pPreviewImage[0], 30000);
    ASSERT_FALSE(recorder.fractions(MP_STAGE_RAW_SERIES).empty());
    EXPECT_NEAR(recorder.fractions(MP_STAGE_RAW_SERIES).back(), 1.0f, 1e-5f);

    // With a geometric change the exposures fill the stage up to 0.7, then
    // the effect masks follow to 0.9.
    std::vector<uint16_t> mask(size_t(master->m_iWidth) * master->m_iHeight, 1234);
    // The source hands out pointers to the local mask, so it is removed again right after the run,
    // before the mask goes out of scope. Only slot 3 is filled.
    SetRawEffectMaskSource([&] {
        SRawEffectMasks m;
        m.width = master->m_iWidth;
        m.height = master->m_iHeight;
        m.masks[3] = mask.data();
        return m;
    });
    g_runs.clear();
    series.CalcRAWAdjust(with({{D::eDISTORTION_ROTATE, 0.6f}}));
    SetRawEffectMaskSource(nullptr);
    // The first geometry run is the master's, the second moves the one mask that was supplied; the
    // two synthetic exposures follow after it.
    ASSERT_EQ(kernels(), (std::vector<std::string>{"MP_calcPixelRAWGeometry", "MP_calcPixelRAWGeometry",
                                                   "MP_calcPixelReExposePicture", "MP_calcPixelReExposePicture"}));
    // The master is the only exposure developed by the chain, so its single step gets the whole
    // 0.7.
    EXPECT_NEAR(g_runs[0].span, 0.7f, 1e-5f);
    // The mask began at 1234, so the painted value proves that the result reached the caller's
    // buffer.
    EXPECT_EQ(mask[0], 30000);  // written back from the red channel
    EXPECT_NEAR(recorder.fractions(MP_STAGE_RAW_SERIES).back(), 0.9f, 1e-5f);

    // A failed step is reported as a warning.
    g_failStatus = MP_OUTOFMEMORY;
    // The one failed fog step comes back as the count, just as from the chain on a single buffer.
    EXPECT_EQ(series.CalcRAWAdjust(with({{D::eFX_FOG, 0.5f}})), 1);
    EXPECT_FALSE(recorder.texts(1).filter(QStringLiteral("RAW")).isEmpty());
}
