// Per-kernel property tables: the neutral-control rules, whole-image and
// CPU-only kernels, the stored CPU flags, the kernels the device program
// leaves out, halos, control rows of splines and areas, loop step factors and
// OpenCL work-pack sizes, looked up by kernel name. Each fact has its one list
// here; the OpenCL manager and "kernel.ini" read them.
#include "engine/kernel_properties.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/kernel_names.h"

// In the order "kernel.ini" keeps the flags.
const char *const MP_StoredCPUFlagKernels[MP_STORED_CPU_FLAG_COUNT] = {
    KernelName::MP_calcPixelReExposePicture, KernelName::MP_calcPixelSyntheticExposePicture,
    KernelName::MP_calcPixelColorIntensity, KernelName::MP_calcPixelDeNoiseMedian,
    KernelName::MP_calcPixelSharpen, KernelName::MP_calcPixelColorSpaceConversion,
    KernelName::MP_calcPixelDeNoiseLumHD, KernelName::MP_calcPixelHDLumSharpen,
    KernelName::MP_calcPixelHDRlumentropy, KernelName::MP_calcPixelHDRlumrgb,
    KernelName::MP_calcPixelHDRlinear, KernelName::MP_calcPixelHDRloglinear,
    KernelName::MP_calcPixelHDRquadriclinear, KernelName::MP_calcPixelHDRsatlig,
};

namespace {

// The tables name kernels by their constants, so a misspelt name does not compile.
using namespace KernelName;

// ---------------------------------------------------------------------------
// Neutral-control rules. A value is p[row][index]; bounds are inclusive and
// compared in single precision, as the controls are stored.

enum class Test : uint8_t
{
    AtMost,   // p[row][0] <= a, for every row in first..last
    AtLeast,  // p[row][0] >= a
    InRange,  // a <= p[row][0] <= b
    Near,     // |p[row][0] - a| <= b
    PairNear, // |p[first][i] - p[first][j]| <= b
};

struct Condition
{
    Test test;
    int first;
    int last;
    int i;
    int j;
    float a;
    float b;
};

constexpr Condition atMost(int row, float bound) { return {Test::AtMost, row, row, 0, 0, bound, 0.0f}; }
constexpr Condition atLeast(int row, float bound) { return {Test::AtLeast, row, row, 0, 0, bound, 0.0f}; }
constexpr Condition inRange(int first, int last, float lo, float hi) { return {Test::InRange, first, last, 0, 0, lo, hi}; }
constexpr Condition near(int row, float centre, float tolerance) { return {Test::Near, row, row, 0, 0, centre, tolerance}; }
constexpr Condition pairNear(int row, int i, int j, float tolerance) { return {Test::PairNear, row, row, i, j, 0.0f, tolerance}; }

struct NeutralRule
{
    std::vector<const char *> kernels;
    std::vector<Condition> conditions; // neutral when all of them hold
};

const std::vector<NeutralRule> &neutralRules()
{
    static const std::vector<NeutralRule> rules = {
        {{MP_calcPixelSharpen, MP_calcPixelDeNoiseAverage, MP_calcPixelDeNoiseMedian,
          MP_calcPixelDeNoiseMinMax, MP_calcPixelColorTint},
         {atMost(0, 0.001f), atMost(2, 0.001f)}},
        {{MP_calcPixelAddGrain}, {atMost(0, 0.001f), atMost(3, 0.001f)}},
        {{MP_calcPixelLightShadow},
         {atLeast(0, 0.999f), atMost(1, 0.001f), inRange(2, 3, 0.499f, 0.501f), atMost(4, 0.001f)}},
        {{MP_calcPixelmanualbwpoint}, {atMost(0, 0.001f), atLeast(1, 0.999f), atMost(2, 0.001f)}},
        {{MP_calcPixelRedEyes}, {atMost(0, 0.001f), atMost(1, 0.001f)}},
        {{MP_calcPixelLocalWhitebalance}, {atMost(1, 0.001f), atMost(2, 0.001f)}},
        {{MP_calcPixelColorBalance}, {inRange(0, 2, 0.499f, 0.501f), atMost(3, 0.001f)}},
        {{MP_calcPixelColorMix}, {atMost(0, 0.0f), atMost(2, 0.001f)}},
        {{MP_calcPixelColorPalette, MP_calcPixelColorSpectrum},
         {inRange(0, 7, 0.499f, 0.501f), atMost(8, 0.001f)}},
        {{MP_calcPixelHSL, MP_calcPixelBasicTools}, {inRange(0, 2, 0.499f, 0.501f), atMost(4, 0.001f)}},
        {{MP_calcPixelHueShift, MP_calcPixelHueExpose}, {inRange(0, 5, 0.499f, 0.501f), atMost(6, 0.001f)}},
        {{MP_calcPixelColorLightShadow}, {inRange(0, 1, 0.499f, 0.501f), atMost(2, 0.001f)}},
        // A grey colour in values 2..4 of row 0.
        {{MP_calcPixelWhitebalance},
         {pairNear(0, 2, 3, 0.001f), pairNear(0, 2, 4, 0.001f), pairNear(0, 3, 4, 0.001f), atMost(1, 0.001f)}},
        {{MP_calcPixelImageBloom}, {atMost(1, 0.001f), atMost(4, 0.001f)}},
        {{MP_calcPixelRadialBlur}, {atMost(0, 0.001f), inRange(1, 1, 0.499f, 0.501f), atMost(2, 0.001f)}},
        {{MP_calcPixelColorTemperature}, {near(0, 0.35385185f, 0.001f), atMost(2, 0.001f)}},
        {{MP_calcPixelImageSmooth}, {atMost(1, 0.001f), atMost(3, 0.001f)}},
        // Every control point (x, y) of the curve on the diagonal.
        {{MP_calcPixelGradationLagrange, MP_calcPixelLogGradationLagrange},
         {pairNear(0, 0, 1, 0.001f), pairNear(0, 2, 3, 0.001f), pairNear(0, 4, 5, 0.001f),
          pairNear(0, 6, 7, 0.001f), pairNear(0, 8, 9, 0.001f), pairNear(0, 10, 11, 0.001f), atMost(1, 0.001f)}},
        {{MP_calcPixelBWcorrection}, {inRange(0, 7, 0.4999f, 0.5001f), atMost(8, 0.001f)}},
        {{MP_calcPixelSoftContrast, MP_calcPixelSoftDetail, MP_calcPixelLocalContour},
         {near(1, 0.5f, 0.001f), atMost(3, 0.001f)}},
        {{MP_calcPixelSoftRGBContrast}, {near(1, 0.0f, 0.001f), atMost(3, 0.001f)}},
        {{MP_calcPixelLocalContrast, MP_calcPixelColorContrast}, {near(1, 0.25f, 0.001f), atMost(3, 0.001f)}},
    };
    return rules;
}

bool holds(const Condition &c, const Params &p)
{
    if (c.test == Test::PairNear)
        return std::fabs(p.p[c.first][c.i] - p.p[c.first][c.j]) <= c.b;
    for (int row = c.first; row <= c.last; ++row) {
        const float v = p.p[row][0];
        bool ok = false;
        switch (c.test) {
        case Test::AtMost: ok = v <= c.a; break;
        case Test::AtLeast: ok = v >= c.a; break;
        case Test::InRange: ok = v >= c.a && v <= c.b; break;
        case Test::Near: ok = std::fabs(v - c.a) <= c.b; break;
        case Test::PairNear: break;
        }
        if (!ok)
            return false; // NaN fails every test, so a NaN control never counts as neutral
    }
    return true;
}

// ---------------------------------------------------------------------------
// Halo formulas: p0 = p[0][0], s = previewscalingfactor.

enum class HaloKind : uint8_t
{
    Default,   // 500
    P0FactorS, // trunc(p0 * factor * s), formed in float in that order
    P0,        // trunc(p0)
    FactorS,   // trunc(factor * s)
    Constant,
};

struct HaloRule
{
    HaloKind kind;
    float factor;
    int constant;
};

struct HaloRow
{
    HaloRule rule;
    std::vector<const char *> kernels;
};

const std::vector<HaloRow> &haloRows()
{
    static const std::vector<HaloRow> rows = {
        {{HaloKind::P0FactorS, 500.0f, 0}, {
            MP_calcPixelEnhance, MP_calcPixelColorEnhance, MP_calcPixelArtworkEnhance, MP_calcPixelOilpaint,
            MP_calcPixelTMmeandiff, MP_calcPixelTMmeanlog, MP_calcPixelTMmeanlin, MP_calcPixelTMmeanexp,
            MP_calcPixelTMfattal, MP_calcPixelTMgradlum, MP_calcPixelTMconstgradlum, MP_calcPixelTMsigmoid,
            MP_calcPixelTMlummeangrad, MP_calcPixelTMintense, MP_calcPixelTMitercontrast,
            MP_calcPixelTMiterbrillance, MP_calcPixelLocalWhitebalance, MP_calcPixelPolfilter,
            MP_calcPixelReduceFog, MP_calcPixelChannelSmooth, MP_calcPixelImageSmooth,
            MP_calcPixelVeilingGlare, MP_calcPixelLocalContrast, MP_calcPixelMaskLocalContrast,
            MP_calcPixelLocalContour, MP_calcPixelColorContrast, MP_calcPixelColorClouds,
            MP_calcPixelDeNoiseBanding, MP_calcPixelColorSmooth, MP_calcPixelSkySmooth,
            MP_calcPixelImageBloom, MP_calcPixelFocus, MP_calcPixelTiltShift, MP_calcPixelWarp,
            MP_calcPixelBlackWhite,
        }},
        {{HaloKind::P0FactorS, 200.0f, 0}, {
            MP_calcPixelRadialBlur,
        }},
        {{HaloKind::P0FactorS, 50.0f, 0}, {
            MP_calcPixelDeNoiseVariance, MP_calcPixelDeNoiseIterative, MP_calcPixelComicPaint,
            MP_calcPixelDeNoiseFlatten, MP_calcPixelDeNoiseRecover, MP_calcPixelLightTuner,
            MP_calcPixelWaxPaint, MP_calcPixelGradientHDSharpen, MP_calcPixelGradientSoften,
            MP_calcPixelSoftRelief, MP_calcPixelOelbild, MP_calcPixelPlastics, MP_calcPixelPolygonize,
            MP_calcPixelHDRlumentropy, MP_calcPixelHDRlumrgb, MP_calcPixelHDRlinear,
            MP_calcPixelHDRloglinear, MP_calcPixelHDRquadriclinear, MP_calcPixelHDRsatlig,
            MP_calcPixelHDRdetail, MP_calcPixelHDRrgbdetail, MP_calcPixelHDRfocusstacklin,
            MP_calcPixelHDRfocusstacklum, MP_calcPixelHDRfocusstackrgb, MP_calcPixelHDRfocusstackvar,
            MP_calcPixelHDRfocusstackmse, MP_calcPixelHDRfocusstackmce, MP_calcPixelHDRfocusstackpyramidmse,
            MP_calcPixelHDRfocusstackpyramidmce,
        }},
        {{HaloKind::P0FactorS, 30.0f, 0}, {
            MP_calcPixelChromaticAberration,
        }},
        {{HaloKind::P0FactorS, 50.0f / 3.0f, 0}, {
            MP_calcPixelDeNoiseColor,
        }},
        {{HaloKind::P0, 0.0f, 0}, {
            MP_calcPixelHDRlinBlurHorVer,
        }},
        {{HaloKind::FactorS, 500.0f, 0}, {
            MP_calcPixelDirBlur, MP_calcPixelDirSharpen, MP_calcPixelStyleIndianSummer,
            MP_calcPixelStyleDragan, MP_calcPixelStyleLithPrint, MP_calcPixelStyleInfrared,
            MP_calcPixelStyleHighKey, MP_calcPixelStyleLowKey, MP_calcPixelStyleCross,
        }},
        {{HaloKind::FactorS, 100.0f, 0}, {
            MP_calcPixelStyleOrton, MP_calcPixelStyleLomo,
        }},
        {{HaloKind::FactorS, 80.0f, 0}, {
            MP_calcPixelStyleHolga,
        }},
        {{HaloKind::FactorS, 50.0f, 0}, {
            MP_calcPixelStyleButtercream,
        }},
        {{HaloKind::FactorS, 25.0f, 0}, {
            MP_calcPixelPencilPaint, MP_calcPixelColorPencilPaint, MP_calcPixelKirlian, MP_calcPixelFire,
            MP_calcPixelSmoke, MP_calcPixelSoftKirlian, MP_calcPixelFluidKirlian, MP_calcPixelAddReflector,
        }},
        {{HaloKind::FactorS, 5.0f, 0}, {
            MP_calcPixelPaintbrush,
        }},
        {{HaloKind::Constant, 0.0f, 256}, {
            MP_calcPixelBokehBlur, MP_calcPixelBokehLight,
        }},
        {{HaloKind::Constant, 0.0f, 80}, {
            MP_calcPixelDeNoiseHD, MP_calcPixelDeNoiseLumHD, MP_calcPixelMaskDeNoiseLumHD,
            MP_calcPixelDeNoiseLumIterHD, MP_calcPixelDeNoiseLumUHD, MP_calcPixelHDSharpen,
            MP_calcPixelHDLumSharpen, MP_calcPixelMaskHDLumSharpen, MP_calcPixelUHDLumSharpen,
        }},
        {{HaloKind::Constant, 0.0f, 25}, {
            MP_calcPixelGradientSharpen, MP_calcPixelKernelSharpen, MP_calcPixelKernelRGBSharpen,
        }},
        {{HaloKind::Constant, 0.0f, 10}, {
            MP_calcPixelErode, MP_calcPixelDilate, MP_calcPixelDoppler,
        }},
        {{HaloKind::Constant, 0.0f, 2}, {
            MP_calcPixelCombinedPrePass, MP_calcPixelDeNoiseAverage, MP_calcPixelSubDeNoiseAverage,
        }},
        {{HaloKind::Constant, 0.0f, 1}, {
            MP_calcPixelMaskRemove, MP_calcPixelMaskDetail, MP_calcPixelMaskLuminance,
            MP_calcPixelMaskSaturation, MP_calcPixelMaskColor, MP_calcPixelMaskHighlights,
            MP_calcPixelMaskShadows, MP_calcPixelMaskChannelR, MP_calcPixelMaskChannelG,
            MP_calcPixelMaskChannelB, MP_calcPixelMaskMinMax, MP_calcPixelMaskGradation,
            MP_calcPixelDeNoiseMedian, MP_calcPixelDeNoiseGapfill, MP_calcPixelDeNoiseMinMax,
            MP_calcPixelSharpen, MP_calcPixelSubSharpen,
        }},
        {{HaloKind::Constant, 0.0f, 0}, {
            MP_calcPixelRAWGeometry, MP_calcPixelOriginalBlend, MP_calcPixelSyntheticExposePicture,
            MP_calcPixelReExposePicture, MP_calcPixelColorIntensity, MP_calcPixelColorVibrance,
            MP_calcPixelColorMix, MP_calcPixelColorTemperature, MP_calcPixelDaytime, MP_calcPixelYeartime,
            MP_calcPixelWeighedBW, MP_calcPixelWeighedRGB, MP_calcPixelFlattenLuminance,
            MP_calcPixelColorTint, MP_calcPixelbwpoint, MP_calcPixelmanualbwpoint,
            MP_calcPixelautomaticbwpoint, MP_calcPixelLightShadow, MP_calcPixelColorLightShadow,
            MP_calcPixelLightPaint, MP_calcPixelGaussSmooth, MP_calcPixelGaussAura,
            MP_calcPixelBalanceChroma, MP_calcPixelNeonLight, MP_calcPixelBasicTools,
            MP_calcPixelHighlightProtect, MP_calcPixelHighlightRecover, MP_calcPixelAddGrain,
            MP_calcPixelFractalGrain, MP_calcPixelAnalogGrain, MP_calcPixelHSL, MP_calcPixelAdjustHSL,
            MP_calcPixelHueShift, MP_calcPixelHueExpose, MP_calcPixelVignette, MP_calcPixelCenterLight,
            MP_calcPixelLensCorrection, MP_calcPixelChromaticMove, MP_calcPixelTiltFog, MP_calcPixelFlash,
            MP_calcPixelTiltColor, MP_calcPixelTiltGamma, MP_calcPixelBWcorrection,
            MP_calcPixelToneCalibrate, MP_calcPixelRGBTransform, MP_calcPixelAutoRGBTransform,
            MP_calcPixelRetinex, MP_calcPixelLumRetinex, MP_calcPixelHistogramEqualize,
            MP_calcPixelWhitebalance, MP_calcPixelLogGradationLagrange, MP_calcPixelAdjustLuminance,
            MP_calcPixelColorGradation, MP_calcPixelLogColorGradation, MP_calcPixelDynamicLuminance,
            MP_calcPixelDoubleDynamicLuminance, MP_calcPixelBleachBypass, MP_calcPixelPosterize,
            MP_calcPixelChalkPaint, MP_calcPixelUnderWater, MP_calcPixelColorSolarize, MP_calcPixelGreyscale,
            MP_calcPixelColorFilter, MP_calcPixelNegative, MP_calcPixelGammaColor, MP_calcPixelSigmoidColor,
            MP_calcPixelSepia, MP_calcPixelColorBalance, MP_calcPixelColorExchange, MP_calcPixelColorPalette,
            MP_calcPixelColorSpectrum, MP_calcPixelMandelbrot, MP_calcPixelC64, MP_calcPixelHalftone,
            MP_calcPixelPainting, MP_calcPixelBubble, MP_calcPixelAirbag, MP_calcPixelRotate,
            MP_calcPixelChromaticZoom, MP_calcPixelKaleidoskop, MP_calcPixelAddFrame, MP_calcPixelTrapez,
            MP_calcPixelOffset, MP_calcPixelPerspective, MP_calcPixelHorizon, MP_calcPixelPointilize,
            MP_calcPixelDissolve, MP_calcPixelHorMirror, MP_calcPixelVerMirror, MP_calcPixelTwirl,
            MP_calcPixelMagnet, MP_calcPixelWaveDistort, MP_calcPixelBorder,
            MP_calcPixelColorSpaceConversion, MP_calcPixelSinCity, MP_calcPixelInvSinCity, MP_calcPixelStars,
            MP_calcPixelOrnament, MP_calcPixelReflection, MP_calcPixelMoon, MP_calcPixelGlasStruct,
            MP_calcPixelCubify, MP_calcPixelLightBorder, MP_calcPixelFaultExposure,
            MP_calcPixelStructureTone, MP_calcPixelStructureDust, MP_calcPixelStructureLight,
            MP_calcPixelStructureGlow, MP_calcPixelStructureSpot, MP_calcPixelStructureFirework,
            MP_calcPixelStructureDouble, MP_calcPixelStructureFilmframe, MP_calcPixelStructureProjection,
            MP_calcPixelStructureVignette, MP_calcPixelStructureCloth, MP_calcPixelStructureLinen,
            MP_calcPixelStructureCrack, MP_calcPixelStructureStone, MP_calcPixelStructurePaper,
            MP_calcPixelStructureMetal, MP_calcPixelStructureWave, MP_calcPixelStructurePuzzle,
            MP_calcPixelFlags, MP_calcPixelMotiv, MP_calcPixelHWMotiv, MP_calcPixelLensFlare,
            MP_calcPixelLensGlow, MP_calcPixelRain, MP_calcPixelHatching, MP_calcPixelSnow,
            MP_calcPixelAirBubbles, MP_calcPixelSoapBubbles, MP_calcPixelRegenbogen, MP_calcPixelPolarLight,
            MP_calcPixelPopart, MP_calcPixelPsycho, MP_calcPixelSoftContrast, MP_calcPixelLuminanceContrast,
            MP_calcPixelSoftDetail, MP_calcPixelSoftContour, MP_calcPixelSoftRGBContrast,
            MP_calcPixelSoftBorderlight, MP_calcPixelRemoveArtifacts, MP_calcPixelDitherFS,
            MP_calcPixelpercentbwpoint, MP_calcPixelRedEyes, MP_calcPixelDiduMosaik, MP_calcPixelThemeMosaik,
            MP_calcPixelHDRaverage, MP_calcPixelFastHDRentropy, MP_calcPixelFastHDRdistance,
            MP_calcPixelFastHDRrgrbgb, MP_calcPixelFastHDRabsdist, MP_calcPixelFastHDRrgbabsdist,
            MP_calcPixelFastHDRmaxentropy, MP_calcPixelManualRGBpoint,
        }},
    };
    return rows;
}

constexpr int kDefaultHalo = 500;
// Far above any image height; keeps halo x multiplier products well inside int.
constexpr float kMaxHalo = float(1 << 20);

int haloFromFloat(float v)
{
    if (std::isnan(v))
        return kDefaultHalo; // an unknown control: the default, widest halo
    return int(std::clamp(v, 0.0f, kMaxHalo)); // truncates toward zero
}

// ---------------------------------------------------------------------------
// Control rows of the spline points and of the area list.

struct IndexRow
{
    int row;
    std::vector<const char *> kernels;
};

const std::vector<IndexRow> &splineRows()
{
    static const std::vector<IndexRow> rows = {
        {0, {
            MP_calcPixelGradationLagrange, MP_calcPixelLogGradationLagrange, MP_calcPixelColorGradation,
            MP_calcPixelLogColorGradation, MP_calcPixelSepia,
        }},
        {1, {
            MP_calcPixelDeNoiseAverage, MP_calcPixelDeNoiseMedian, MP_calcPixelDeNoiseMinMax,
            MP_calcPixelOriginalBlend, MP_calcPixelColorIntensity, MP_calcPixelColorVibrance,
            MP_calcPixelColorTemperature, MP_calcPixelDaytime, MP_calcPixelColorTint, MP_calcPixelSharpen,
        }},
        {2, {
            MP_calcPixelDeNoiseVariance, MP_calcPixelDeNoiseHD, MP_calcPixelDeNoiseLumHD,
            MP_calcPixelDeNoiseLumUHD, MP_calcPixelPencilPaint, MP_calcPixelColorPencilPaint,
            MP_calcPixelImageSmooth, MP_calcPixelVeilingGlare, MP_calcPixelLocalContrast,
            MP_calcPixelMaskLocalContrast, MP_calcPixelLocalContour, MP_calcPixelColorContrast,
            MP_calcPixelColorClouds, MP_calcPixelBalanceChroma, MP_calcPixelDeNoiseBanding,
            MP_calcPixelDeNoiseColor, MP_calcPixelDeNoiseFlatten, MP_calcPixelDeNoiseRecover,
            MP_calcPixelHDSharpen, MP_calcPixelHDLumSharpen, MP_calcPixelUHDLumSharpen,
            MP_calcPixelBleachBypass, MP_calcPixelDirBlur, MP_calcPixelDirSharpen, MP_calcPixelSoftContrast,
            MP_calcPixelSoftDetail, MP_calcPixelSoftContour, MP_calcPixelSoftRGBContrast,
            MP_calcPixelSoftBorderlight, MP_calcPixelErode, MP_calcPixelDilate, MP_calcPixelDoppler,
        }},
        {3, {
            MP_calcPixelEnhance, MP_calcPixelDeNoiseGapfill, MP_calcPixelDeNoiseIterative,
            MP_calcPixelDeNoiseLumIterHD, MP_calcPixelImageBloom, MP_calcPixelBasicTools, MP_calcPixelHSL,
            MP_calcPixelWarp, MP_calcPixelPsycho, MP_calcPixelLuminanceContrast,
        }},
        {4, {
            MP_calcPixelGradientHDSharpen, MP_calcPixelGradientSoften,
        }},
        {5, {
            MP_calcPixelTMmeandiff, MP_calcPixelTMmeanlog, MP_calcPixelTMmeanlin, MP_calcPixelTMmeanexp,
            MP_calcPixelTMfattal, MP_calcPixelTMgradlum, MP_calcPixelTMconstgradlum, MP_calcPixelTMsigmoid,
            MP_calcPixelTMlummeangrad, MP_calcPixelTMintense, MP_calcPixelTMitercontrast,
            MP_calcPixelTMiterbrillance, MP_calcPixelRetinex, MP_calcPixelLumRetinex,
            MP_calcPixelWaveDistort, MP_calcPixelStructureLight, MP_calcPixelStructureDouble,
        }},
        {7, {
            MP_calcPixelMaskDeNoiseLumHD, MP_calcPixelMaskHDLumSharpen, MP_calcPixelLightBorder,
            MP_calcPixelFaultExposure, MP_calcPixelStructureTone, MP_calcPixelStructureGlow,
        }},
    };
    return rows;
}

// The 3D names have rows here although they have no CPU driver.
const std::vector<IndexRow> &geometryRows()
{
    static const std::vector<IndexRow> rows = {
        {1, {
            MP_calcPixelMaskRemove, MP_calcPixelautomaticbwpoint, MP_calcPixelNegative,
        }},
        {2, {
            MP_calcPixelOilpaint, MP_calcPixelYeartime, MP_calcPixelWeighedBW, MP_calcPixelReduceFog,
            MP_calcPixelGaussSmooth, MP_calcPixelHistogramEqualize, MP_calcPixelWhitebalance,
            MP_calcPixelGradationLagrange, MP_calcPixelLogGradationLagrange, MP_calcPixelPosterize,
            MP_calcPixelUnderWater, MP_calcPixelColorSolarize, MP_calcPixelC64, MP_calcPixelDitherFS,
            MP_calcPixelRedEyes, MP_calcPixel3dshowz,
        }},
        {3, {
            MP_calcPixelArtworkEnhance, MP_calcPixelDeNoiseAverage, MP_calcPixelDeNoiseMedian,
            MP_calcPixelDeNoiseMinMax, MP_calcPixelOriginalBlend, MP_calcPixelLocalWhitebalance,
            MP_calcPixelColorIntensity, MP_calcPixelColorVibrance, MP_calcPixelColorMix,
            MP_calcPixelColorTemperature, MP_calcPixelDaytime, MP_calcPixelColorTint,
            MP_calcPixelmanualbwpoint, MP_calcPixelColorLightShadow, MP_calcPixelChromaticAberration,
            MP_calcPixelSharpen, MP_calcPixelLensCorrection, MP_calcPixelAutoRGBTransform,
            MP_calcPixelDynamicLuminance, MP_calcPixelDoubleDynamicLuminance, MP_calcPixelAddReflector,
            MP_calcPixelSepia, MP_calcPixelPainting, MP_calcPixelAddFrame, MP_calcPixelOffset,
            MP_calcPixelPointilize, MP_calcPixelHorMirror, MP_calcPixelVerMirror, MP_calcPixelRadialBlur,
            MP_calcPixelSinCity, MP_calcPixelInvSinCity, MP_calcPixelStructureFilmframe, MP_calcPixelFlags,
            MP_calcPixelMotiv, MP_calcPixelHWMotiv, MP_calcPixel3dsmooth, MP_calcPixel3dstereo,
        }},
        {4, {
            MP_calcPixelDeNoiseVariance, MP_calcPixelDeNoiseHD, MP_calcPixelDeNoiseLumHD,
            MP_calcPixelDeNoiseLumUHD, MP_calcPixelPolfilter, MP_calcPixelWeighedRGB,
            MP_calcPixelPencilPaint, MP_calcPixelColorPencilPaint, MP_calcPixelImageSmooth,
            MP_calcPixelGaussAura, MP_calcPixelVeilingGlare, MP_calcPixelLocalContrast,
            MP_calcPixelLocalContour, MP_calcPixelColorContrast, MP_calcPixelColorClouds,
            MP_calcPixelBalanceChroma, MP_calcPixelDeNoiseBanding, MP_calcPixelDeNoiseColor,
            MP_calcPixelDeNoiseFlatten, MP_calcPixelDeNoiseRecover, MP_calcPixelColorSmooth,
            MP_calcPixelSkySmooth, MP_calcPixelHDSharpen, MP_calcPixelHDLumSharpen,
            MP_calcPixelUHDLumSharpen, MP_calcPixelHighlightProtect, MP_calcPixelHighlightRecover,
            MP_calcPixelAddGrain, MP_calcPixelFocus, MP_calcPixelTiltGamma, MP_calcPixelColorGradation,
            MP_calcPixelLogColorGradation, MP_calcPixelBleachBypass, MP_calcPixelLightTuner,
            MP_calcPixelWaxPaint, MP_calcPixelSoftKirlian, MP_calcPixelFluidKirlian, MP_calcPixelPlastics,
            MP_calcPixelColorFilter, MP_calcPixelGammaColor, MP_calcPixelColorBalance,
            MP_calcPixelColorExchange, MP_calcPixelHalftone, MP_calcPixelBubble, MP_calcPixelAirbag,
            MP_calcPixelHorizon, MP_calcPixelDissolve, MP_calcPixelDirBlur, MP_calcPixelDirSharpen,
            MP_calcPixelBorder, MP_calcPixelGlasStruct, MP_calcPixelBlackWhite, MP_calcPixelSnow,
            MP_calcPixelSoftContrast, MP_calcPixelSoftDetail, MP_calcPixelSoftContour,
            MP_calcPixelSoftRGBContrast, MP_calcPixelRemoveArtifacts, MP_calcPixelpercentbwpoint,
            MP_calcPixelErode, MP_calcPixelDilate, MP_calcPixelDoppler, MP_calcPixelStyleOrton,
            MP_calcPixelStyleInfrared, MP_calcPixelDiduMosaik, MP_calcPixelThemeMosaik,
            MP_calcPixel3dfocallength, MP_calcPixel3ddepthfog,
        }},
        {5, {
            MP_calcPixelEnhance, MP_calcPixelColorEnhance, MP_calcPixelDeNoiseGapfill,
            MP_calcPixelDeNoiseIterative, MP_calcPixelDeNoiseLumIterHD, MP_calcPixelFlattenLuminance,
            MP_calcPixelLightShadow, MP_calcPixelChannelSmooth, MP_calcPixelImageBloom,
            MP_calcPixelNeonLight, MP_calcPixelBasicTools, MP_calcPixelFractalGrain, MP_calcPixelHSL,
            MP_calcPixelCenterLight, MP_calcPixelTiltShift, MP_calcPixelTiltColor, MP_calcPixelOelbild,
            MP_calcPixelRotate, MP_calcPixelTrapez, MP_calcPixelPerspective, MP_calcPixelTwirl,
            MP_calcPixelMagnet, MP_calcPixelWarp, MP_calcPixelReflection, MP_calcPixelCubify,
            MP_calcPixelStructureProjection, MP_calcPixelStructureVignette, MP_calcPixelStructureCloth,
            MP_calcPixelStructureLinen, MP_calcPixelStructureCrack, MP_calcPixelStructurePaper,
            MP_calcPixelStructureWave, MP_calcPixelStructurePuzzle, MP_calcPixelRain, MP_calcPixelHatching,
            MP_calcPixelPsycho, MP_calcPixelLuminanceContrast, MP_calcPixelStyleButtercream,
            MP_calcPixelStyleHolga, MP_calcPixelStyleLomo, MP_calcPixelStyleDragan,
            MP_calcPixelStyleLithPrint, MP_calcPixelStyleLowKey,
        }},
        {6, {
            MP_calcPixelMaskDetail, MP_calcPixelMaskLuminance, MP_calcPixelMaskSaturation,
            MP_calcPixelMaskHighlights, MP_calcPixelMaskShadows, MP_calcPixelMaskChannelR,
            MP_calcPixelMaskChannelG, MP_calcPixelMaskChannelB, MP_calcPixelMaskGradation,
            MP_calcPixelLightPaint, MP_calcPixelComicPaint, MP_calcPixelAdjustHSL, MP_calcPixelVignette,
            MP_calcPixelChromaticMove,
            MP_calcPixelGradientHDSharpen, MP_calcPixelGradientSoften, MP_calcPixelMandelbrot,
            MP_calcPixelChromaticZoom, MP_calcPixelKaleidoskop, MP_calcPixelStars,
            MP_calcPixelStructureStone, MP_calcPixelStructureMetal, MP_calcPixelAirBubbles,
            MP_calcPixelSoapBubbles, MP_calcPixelPopart, MP_calcPixelStyleIndianSummer,
            MP_calcPixelStyleHighKey, MP_calcPixel3dlight, MP_calcPixel3dsnowcover,
        }},
        {7, {
            // The bokeh operators' areas follow their six sliders and the combo.
            MP_calcPixelBokehBlur, MP_calcPixelBokehLight,
            MP_calcPixelTMmeandiff, MP_calcPixelTMmeanlog, MP_calcPixelTMmeanlin, MP_calcPixelTMmeanexp,
            MP_calcPixelTMfattal, MP_calcPixelTMgradlum, MP_calcPixelTMconstgradlum, MP_calcPixelTMsigmoid,
            MP_calcPixelTMlummeangrad, MP_calcPixelTMintense, MP_calcPixelTMitercontrast,
            MP_calcPixelTMiterbrillance, MP_calcPixelMaskColor, MP_calcPixelMaskMinMax,
            MP_calcPixelManualRGBpoint, MP_calcPixelAnalogGrain, MP_calcPixelHueShift, MP_calcPixelHueExpose,
            MP_calcPixelTiltFog, MP_calcPixelRetinex, MP_calcPixelLumRetinex, MP_calcPixelSoftRelief,
            MP_calcPixelChalkPaint, MP_calcPixelGreyscale, MP_calcPixelSigmoidColor,
            MP_calcPixelGradientSharpen, MP_calcPixelWaveDistort, MP_calcPixelMoon,
            MP_calcPixelStructureDust, MP_calcPixelStructureLight, MP_calcPixelStructureDouble,
            MP_calcPixelRegenbogen, MP_calcPixelPolarLight, MP_calcPixelStyleCross, MP_calcPixel3dstructure,
        }},
        {8, {
            MP_calcPixelToneCalibrate, MP_calcPixelPaintbrush, MP_calcPixelKernelSharpen,
            MP_calcPixelKernelRGBSharpen, MP_calcPixelStructureSpot, MP_calcPixelLensFlare,
            MP_calcPixelLensGlow, MP_calcPixelSoftBorderlight,
        }},
        {9, {
            MP_calcPixelMaskDeNoiseLumHD, MP_calcPixelMaskLocalContrast, MP_calcPixelMaskHDLumSharpen,
            MP_calcPixelFlash, MP_calcPixelBWcorrection, MP_calcPixelAdjustLuminance, MP_calcPixelKirlian,
            MP_calcPixelFire, MP_calcPixelSmoke, MP_calcPixelColorPalette, MP_calcPixelColorSpectrum,
            MP_calcPixelOrnament, MP_calcPixelLightBorder, MP_calcPixelFaultExposure,
            MP_calcPixelStructureTone, MP_calcPixelStructureGlow, MP_calcPixelStructureFirework,
            MP_calcPixelPolygonize, MP_calcPixel3draytrace, MP_calcPixel3ddof, MP_calcPixel3drotation,
        }},
        {10, {
            MP_calcPixelRGBTransform,
        }},
    };
    return rows;
}

// ---------------------------------------------------------------------------
// Flag lists.

const char *const kWholeImageKernels[] = {
    MP_calcPixelRAWGeometry, MP_calcPixelRotate, MP_calcPixelChromaticZoom, MP_calcPixelKaleidoskop,
    MP_calcPixelAddFrame, MP_calcPixelTrapez, MP_calcPixelOffset, MP_calcPixelPerspective,
    MP_calcPixelHorizon, MP_calcPixelPointilize, MP_calcPixelDissolve, MP_calcPixelHorMirror,
    MP_calcPixelVerMirror, MP_calcPixelTwirl, MP_calcPixelVignette, MP_calcPixelMagnet,
    MP_calcPixelWarp, MP_calcPixelDirBlur, MP_calcPixelDirSharpen, MP_calcPixelGradientSharpen,
    MP_calcPixelKernelSharpen, MP_calcPixelKernelRGBSharpen, MP_calcPixelAirbag, MP_calcPixelFocus,
    MP_calcPixelBorder, MP_calcPixelRadialBlur, MP_calcPixelLensCorrection,
    MP_calcPixelChromaticMove, MP_calcPixelUnderWater, MP_calcPixelWaveDistort,
    MP_calcPixelCenterLight, MP_calcPixelTiltFog, MP_calcPixelFlash, MP_calcPixelTiltColor,
    MP_calcPixelTiltGamma, MP_calcPixelTiltShift, MP_calcPixelMandelbrot, MP_calcPixelPopart,
    MP_calcPixelOelbild, MP_calcPixelPaintbrush, MP_calcPixelChalkPaint, MP_calcPixelKirlian,
    MP_calcPixelFire, MP_calcPixelSmoke, MP_calcPixelSoftKirlian, MP_calcPixelFluidKirlian,
    MP_calcPixelGaussSmooth, MP_calcPixelGaussAura, MP_calcPixelDiduMosaik, MP_calcPixelThemeMosaik,
    MP_calcPixelLightPaint,
};

const char *const kMaskKernels[] = {
    MP_calcPixelMaskRemove, MP_calcPixelMaskDetail, MP_calcPixelMaskLuminance,
    MP_calcPixelMaskSaturation, MP_calcPixelMaskColor, MP_calcPixelMaskHighlights,
    MP_calcPixelMaskShadows, MP_calcPixelMaskChannelR, MP_calcPixelMaskChannelG,
    MP_calcPixelMaskChannelB, MP_calcPixelMaskMinMax, MP_calcPixelMaskGradation,
};

const char *const kToneMappingKernels[] = {
    MP_calcPixelTMmeandiff, MP_calcPixelTMmeanlog, MP_calcPixelTMmeanlin, MP_calcPixelTMmeanexp,
    MP_calcPixelTMfattal, MP_calcPixelTMgradlum, MP_calcPixelTMconstgradlum, MP_calcPixelTMsigmoid,
    MP_calcPixelTMlummeangrad, MP_calcPixelTMintense, MP_calcPixelTMitercontrast,
    MP_calcPixelTMiterbrillance, MP_calcPixelRetinex, MP_calcPixelLumRetinex,
};

const char *const kOriginalBlendKernels[] = {
    MP_calcPixelOriginalBlend, MP_calcPixelDeNoiseRecover,
};

// Loop step factor 0.9; MP_calcPixelTMsigmoid and MP_calcPixelTMintense keep 1.0.
const char *const kLoopstep09Kernels[] = {
    MP_calcPixelTMmeandiff, MP_calcPixelTMmeanlog, MP_calcPixelTMmeanlin, MP_calcPixelTMmeanexp,
    MP_calcPixelTMfattal, MP_calcPixelTMgradlum, MP_calcPixelTMconstgradlum,
    MP_calcPixelTMlummeangrad, MP_calcPixelTMitercontrast, MP_calcPixelTMiterbrillance,
};

// Kernels with a stored flag (MP_StoredCPUFlagKernels) may run on the OpenCL
// device unless their flag says otherwise, except these two, which keep a
// stored flag but run on the CPU whatever it says.
const char *const kStoredFlagIgnoredKernels[] = {
    MP_calcPixelColorIntensity, MP_calcPixelSharpen,
};

// CPU kernels that may always run on the OpenCL device.
const char *const kDeviceKernels[] = {
    MP_calcPixelTMintense, MP_calcPixelChromaticAberration, MP_calcPixelPencilPaint,
    MP_calcPixelLocalContrast, MP_calcPixelColorClouds, MP_calcPixelDeNoiseBanding, MP_calcPixelWarp,
    MP_calcPixelHDRfocusstacklin, MP_calcPixelHDRfocusstacklum, MP_calcPixelHDRfocusstackrgb,
    MP_calcPixelHDRfocusstackvar, MP_calcPixelHDRfocusstackmse, MP_calcPixelHDRfocusstackmce,
};

// Device kernels that go to the CPU while the pre-smoothing flags are set.
const char *const kPreSmoothCpuKernels[] = {
    MP_calcPixelTMintense, MP_calcPixelLocalContrast,
};

// Kernels the device program leaves out (one CL_DISABLE_ switch each), in the
// order their switches are put in front of the program text.
const char *const kDeviceDisabledKernels[] = {
    MP_calcPixelTMfattal, MP_calcPixelTMmeanlog, MP_calcPixelTMmeanexp, MP_calcPixelTMsigmoid,
    MP_calcPixelTMmeandiff, MP_calcPixelTMmeanlin, MP_calcPixelTMgradlum, MP_calcPixelTMconstgradlum,
    MP_calcPixelTMlummeangrad, MP_calcPixelRadialBlur, MP_calcPixelDirSharpen, MP_calcPixelDirBlur,
    MP_calcPixelRotate, MP_calcPixelAddReflector, MP_calcPixelPlastics, MP_calcPixelWaxPaint,
    MP_calcPixelLightTuner, MP_calcPixelTiltShift, MP_calcPixelFocus, MP_calcPixelUHDLumSharpen,
    MP_calcPixelHDSharpen, MP_calcPixelSharpen, MP_calcPixelImageBloom, MP_calcPixelSkySmooth,
    MP_calcPixelColorSmooth, MP_calcPixelDeNoiseFlatten, MP_calcPixelDeNoiseColor, MP_calcPixelColorContrast,
    MP_calcPixelLocalContour, MP_calcPixelBalanceChroma, MP_calcPixelVeilingGlare, MP_calcPixelImageSmooth,
    MP_calcPixelChannelSmooth, MP_calcPixelColorPencilPaint, MP_calcPixelComicPaint, MP_calcPixelColorIntensity,
    MP_calcPixelLocalWhitebalance, MP_calcPixelDeNoiseVariance, MP_calcPixelDeNoiseLumUHD,
    MP_calcPixelDeNoiseLumIterHD, MP_calcPixelDeNoiseHD, MP_calcPixelOilpaint, MP_calcPixelArtworkEnhance,
    MP_calcPixelColorEnhance, MP_calcPixelEnhance,
};

constexpr int kStoredFlagCount = MP_STORED_CPU_FLAG_COUNT;

// Written at start-up (file load or measurement) on the GUI thread, read by
// the run-kernel entry on the calculating thread.
std::atomic<unsigned> g_storedFlags[kStoredFlagCount];

const char *const kHDLevelKernels[] = {
    MP_calcPixelDeNoiseHD, MP_calcPixelDeNoiseLumHD, MP_calcPixelDeNoiseLumIterHD, MP_calcPixelHDSharpen,
    MP_calcPixelHDLumSharpen,
};

const char *const kUHDKernels[] = {
    MP_calcPixelDeNoiseLumUHD, MP_calcPixelUHDLumSharpen,
};

// ---------------------------------------------------------------------------
// All properties of one name, merged from the tables above once.

enum class CpuRule : uint8_t
{
    NoDriver,       // not a CPU dispatcher name: 0
    Always,         // 1
    StoredFlag,     // the stored flag
    Device,         // 0
    DeviceUnlessPreSmooth, // 0, or 1 while the pre-smoothing flags are set
};

enum class HDPack : uint8_t
{
    None,
    ByLevel,
    Two,
};

struct KernelProps
{
    const std::vector<Condition> *neutral = nullptr;
    HaloRule halo{HaloKind::Default, 0.0f, kDefaultHalo};
    int splineIndex = -1;
    int geometryIndex = -1;
    int storedFlag = -1; // index into g_storedFlags
    CpuRule cpu = CpuRule::NoDriver;
    HDPack hdPack = HDPack::None;
    bool wholeImage = false;
    bool mask = false;
    bool toneMapping = false;
    bool originalBlend = false;
    bool loopstep09 = false;
    bool deviceDisabled = false;
};

using PropsTable = std::unordered_map<std::string_view, KernelProps>;

template <size_t N, class F>
void forEach(const char *const (&names)[N], PropsTable &t, F f)
{
    for (const char *n : names)
        f(t[n]);
}

PropsTable buildTable()
{
    PropsTable t;
    for (int i = 0; i < MP_CPU_KERNEL_COUNT; ++i)
        t[MP_CpuKernelNames[i]].cpu = CpuRule::Always;
    for (const NeutralRule &r : neutralRules())
        for (const char *n : r.kernels)
            t[n].neutral = &r.conditions;
    for (const HaloRow &r : haloRows())
        for (const char *n : r.kernels)
            t[n].halo = r.rule;
    for (const IndexRow &r : splineRows())
        for (const char *n : r.kernels)
            t[n].splineIndex = r.row;
    for (const IndexRow &r : geometryRows())
        for (const char *n : r.kernels)
            t[n].geometryIndex = r.row;
    forEach(kWholeImageKernels, t, [](KernelProps &k) { k.wholeImage = true; });
    forEach(kMaskKernels, t, [](KernelProps &k) { k.mask = true; });
    forEach(kToneMappingKernels, t, [](KernelProps &k) { k.toneMapping = true; });
    forEach(kOriginalBlendKernels, t, [](KernelProps &k) { k.originalBlend = true; });
    forEach(kLoopstep09Kernels, t, [](KernelProps &k) { k.loopstep09 = true; });
    for (const char *n : MP_StoredCPUFlagKernels)
        t[n].cpu = CpuRule::StoredFlag;
    forEach(kStoredFlagIgnoredKernels, t, [](KernelProps &k) { k.cpu = CpuRule::Always; });
    forEach(kDeviceKernels, t, [](KernelProps &k) { k.cpu = CpuRule::Device; });
    forEach(kPreSmoothCpuKernels, t, [](KernelProps &k) { k.cpu = CpuRule::DeviceUnlessPreSmooth; });
    forEach(kHDLevelKernels, t, [](KernelProps &k) { k.hdPack = HDPack::ByLevel; });
    forEach(kUHDKernels, t, [](KernelProps &k) { k.hdPack = HDPack::Two; });
    forEach(kDeviceDisabledKernels, t, [](KernelProps &k) { k.deviceDisabled = true; });
    for (int i = 0; i < kStoredFlagCount; ++i)
        t[MP_StoredCPUFlagKernels[i]].storedFlag = i;
    return t;
}

const PropsTable &propsTable()
{
    static const PropsTable table = buildTable(); // built once, thread-safe
    return table;
}

const KernelProps *findProps(const char *kernelName)
{
    const PropsTable &table = propsTable();
    if (!kernelName)
        return nullptr;
    auto it = table.find(std::string_view(kernelName));
    return it == table.end() ? nullptr : &it->second;
}

// p[row][index] of the record, or NaN when there is no record.
float control(const Params *params, int row, int index)
{
    return params ? params->p[row][index] : std::nanf("");
}

} // namespace

int MP_UI_KernelHasEffect(const char *kernelName, const Params *params)
{
    const KernelProps *k = findProps(kernelName);
    if (!k || !k->neutral || !params)
        return 1;
    for (const Condition &c : *k->neutral)
        if (!holds(c, *params))
            return 1;
    return 0;
}

int MP_KernelNeutralControl(const char *kernelName, int row, float *value)
{
    const KernelProps *k = findProps(kernelName);
    if (!k || !k->neutral || !value)
        return 0;
    for (const Condition &c : *k->neutral) {
        if (c.test == Test::PairNear || row < c.first || row > c.last)
            continue;
        switch (c.test) {
        case Test::AtMost: *value = std::min(c.a, 0.0f); break;
        case Test::AtLeast: *value = std::max(c.a, 1.0f); break;
        case Test::InRange: *value = 0.5f * (c.a + c.b); break;
        case Test::Near: *value = c.a; break;
        case Test::PairNear: break;
        }
        return 1;
    }
    return 0;
}

int MP_UI_KernelNeedsWholeImage(const char *kernelName)
{
    const KernelProps *k = findProps(kernelName);
    return k && k->wholeImage ? 1 : 0;
}

int MP_UI_KernelIsDeviceDisabled(const char *kernelName)
{
    const KernelProps *k = findProps(kernelName);
    return k && k->deviceDisabled ? 1 : 0;
}

std::vector<const char *> MP_DeviceDisabledKernelNames()
{
    return std::vector<const char *>(std::begin(kDeviceDisabledKernels), std::end(kDeviceDisabledKernels));
}

int MP_UI_KernelIsCPUOnly(const char *kernelName)
{
    const KernelProps *k = findProps(kernelName);
    if (!k)
        return 0;
    switch (k->cpu) {
    case CpuRule::NoDriver: return 0;
    case CpuRule::Always: return 1;
    case CpuRule::StoredFlag: return g_storedFlags[k->storedFlag].load(std::memory_order_relaxed) ? 1 : 0;
    case CpuRule::Device: return 0;
    case CpuRule::DeviceUnlessPreSmooth: return MP_UI_GetPreSmoothFlags() != 0 ? 1 : 0;
    }
    return 0;
}

int MP_UI_IsMaskKernel(const char *kernelName)
{
    const KernelProps *k = findProps(kernelName);
    return k && k->mask ? 1 : 0;
}

int MP_UI_IsToneMappingKernel(const char *kernelName)
{
    const KernelProps *k = findProps(kernelName);
    return k && k->toneMapping ? 1 : 0;
}

int MP_UI_IsOriginalBlendKernel(const char *kernelName)
{
    const KernelProps *k = findProps(kernelName);
    return k && k->originalBlend ? 1 : 0;
}

int MP_UI_GetKernelHalo(const char *kernelName, const Params *params)
{
    const KernelProps *k = findProps(kernelName);
    if (!k)
        return kDefaultHalo;
    const HaloRule &h = k->halo;
    const float s = params ? params->previewscalingfactor : std::nanf("");
    switch (h.kind) {
    case HaloKind::Default: return kDefaultHalo;
    case HaloKind::P0FactorS: return haloFromFloat(control(params, 0, 0) * h.factor * s);
    case HaloKind::P0: return haloFromFloat(control(params, 0, 0));
    case HaloKind::FactorS: return haloFromFloat(h.factor * s);
    case HaloKind::Constant: return h.constant;
    }
    return kDefaultHalo;
}

int MP_UI_GetKernelSplineIndex(const char *kernelName)
{
    const KernelProps *k = findProps(kernelName);
    return k ? k->splineIndex : -1;
}

int MP_UI_GetKernelGeometryIndex(const char *kernelName)
{
    const KernelProps *k = findProps(kernelName);
    return k ? k->geometryIndex : -1;
}

float MP_UI_GetKernelLoopstepFactor(const char *kernelName)
{
    const KernelProps *k = findProps(kernelName);
    return k && k->loopstep09 ? 0.9f : 1.0f;
}

int MP_UI_GetHDKernelPackFactor(const char *kernelName, const Params *params)
{
    const KernelProps *k = findProps(kernelName);
    if (!k || k->hdPack == HDPack::None)
        return 0;
    if (k->hdPack == HDPack::Two)
        return 2;
    float levelF = control(params, 1, 0) * 9.0f + 0.1f;
    // Levels 9 and above share one factor; an unknown control takes the
    // smallest packs.
    levelF = std::isnan(levelF) ? 9.0f : std::clamp(levelF, -1.0f, 9.0f);
    const int level = int(levelF);
    if (level <= 2)
        return 64;
    if (level <= 4)
        return 32;
    if (level <= 6)
        return 16;
    if (level <= 8)
        return 8;
    return 4;
}

int MP_UI_GetKernelPackPixels(const char *kernelName, const Params *params)
{
    const int halo = MP_UI_GetKernelHalo(kernelName, params);
    const float multiplier = params ? params->unit_kernel_multiplier : std::nanf("");
    float rF = float(halo) * multiplier;
    // r only selects a class below; 451 and more share the last one, which an
    // unknown multiplier also takes (smallest packs).
    rF = std::isnan(rF) ? 451.0f : std::clamp(rF, -1.0f, 451.0f);
    const int r = int(rF);

    static const struct { int maxR; int b; } kClasses[] = {
        {2, 128}, {10, 112}, {20, 96}, {30, 88}, {50, 80}, {70, 72},
        {110, 64}, {150, 56}, {250, 48}, {350, 40}, {450, 36}, {INT_MAX, 32},
    };
    int b = 32;
    for (const auto &cls : kClasses) {
        if (r <= cls.maxR) {
            b = cls.b;
            break;
        }
    }

    int c = b;
    if (r > 2) {
        const float exponent = params ? params->kernel_exponent : std::nanf("");
        float cF = (exponent + 1.0f) * 0.5f * float(b);
        cF = std::isnan(cF) ? 2.0f : std::clamp(cF, 2.0f, 256.0f);
        c = int(cF);
    }
    const int hd = MP_UI_GetHDKernelPackFactor(kernelName, params);
    if (hd > 0)
        c = hd;
    c = std::clamp(c, 2, 256);
    const int64_t pixels = int64_t(MP_UI_GetMaxPixelPerKernelPack()) * c;
    return int(std::clamp<int64_t>(pixels, 0, INT_MAX));
}

int MP_UI_SetKernelCPUOnlyFlag(const char *kernelName, unsigned flag)
{
    const KernelProps *k = findProps(kernelName);
    if (!k || k->storedFlag < 0)
        return -1;
    g_storedFlags[k->storedFlag].store(flag != 0 ? 1u : 0u, std::memory_order_relaxed);
    return 0;
}

int MP_UI_GetKernelCPUOnlyFlag(const char *kernelName)
{
    const KernelProps *k = findProps(kernelName);
    if (!k || k->storedFlag < 0)
        return -1;
    return int(g_storedFlags[k->storedFlag].load(std::memory_order_relaxed));
}

std::vector<const char *> MP_KernelPropertyNames()
{
    std::vector<const char *> names;
    for (const auto &entry : propsTable())
        names.push_back(entry.first.data()); // keys view string literals, so data() ends in a zero
    return names;
}
