// The typed views over a kernel's record name the rows its declaration gives
// its controls: every accessor reaches the declared row of its control (a
// slider's value at entry 0), for each kernel a view serves.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "dispatch/kernel_table.h"
#include "engine/kernel_declaration.h"
#include "engine/kernel_names.h"
#include "engine/kernel_properties.h"
#include "engine/params.h"
#include "operators/artistic/pencil_paint.h"
#include "operators/artistic/relief_operators.h"
#include "operators/colour/channel_mixing.h"
#include "operators/colour/chromatic_aberration.h"
#include "operators/colour/color_intensity.h"
#include "operators/colour/color_palette.h"
#include "operators/colour/color_temperature.h"
#include "operators/colour/hue_bands.h"
#include "operators/colour/simple_looks.h"
#include "operators/colour/tilt_gradients.h"
#include "operators/composite/season_haze.h"
#include "operators/detail/denoise_color.h"
#include "operators/detail/denoise_detail.h"
#include "operators/detail/denoise_hd.h"
#include "operators/detail/denoise_median.h"
#include "operators/detail/denoise_minmax.h"
#include "operators/detail/gauss_smooth.h"
#include "operators/detail/grain.h"
#include "operators/detail/hd_sharpen.h"
#include "operators/geometry/rotation_mapping.h"
#include "operators/geometry/wave_warp.h"
#include "operators/tone/auto_levels.h"
#include "operators/tone/brightness_contrast.h"
#include "operators/tone/bw_points.h"
#include "operators/tone/frame_vignette.h"
#include "operators/tone/light_shadow.h"
#include "operators/tone/local_contrast.h"
#include "operators/tone/luminance_equalise.h"
#include "operators/tone/percentile_levels.h"
#include "operators/tone/tone_calibration.h"

namespace {

using K = MP_ControlKind;

// Takes an accessor that hands back a slider's value as float & and returns the address of that
// float, so the test can see where it lies in the record. The parameter is a non-const reference
// on purpose: an accessor that returned its value as a copy would not bind to it and the case
// would fail to compile, instead of yielding the address of a temporary.
const float *at(float &value) { return &value; }
// Takes an accessor that already hands back the start of its row, as a curve or a combo view may
// do. With this overload the macro can wrap both sorts of accessor in the same call, and overload
// resolution picks the right one from the return type, so the table need not say which sort it
// has.
const float *at(float *row) { return row; }

// One accessor of a view: the kernel whose record it reads, the declared
// control it names (kind and its place among the controls of that kind)
// and where the accessor lands in a record.
struct Case
{
    // Key under which the declaration is looked up. Only the pointer is kept, so the text must
    // live as long as the table does.
    const char *kernel;
    // Selects the group in which nth counts. One kernel can therefore have a slider 0, a curve 0
    // and a combo 0 at once without a clash.
    K kind;
    // Counts from 0 and starts again for each kind, so it is neither the row nor the place in the
    // whole declaration. In the vignette cases aspect is slider 2, while position and tint, which
    // are of other kinds, are both 0.
    int nth;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It
    // takes the record as non-const since the views are built from a Params &, and returns a const
    // pointer because the test compares the address and does not write through it.
    const float *(*reach)(Params &record);
    // Text for the failure message only. It takes no part in the comparison, so it cannot hide or
    // cause a mismatch.
    const char *accessor;
};

// Builds one Case from bare identifiers, so a misspelt kernel, view or accessor stops the build
// instead of failing at run time. The values are given by position and must follow the member
// order of Case. The view is a temporary that is gone when the lambda returns, so an accessor must
// return a place in the record and not one inside the view. The last member joins adjacent
// literals: MP_RotateControls and twist become "MP_RotateControls::twist".
#define TV_VIEW(kernel, View, accessor, kind, nth)                                                                   \
    Case { KernelName::kernel, kind, nth, [](Params &p) { return at(View(p).accessor()); }, #View "::" #accessor }

// Expected place of each accessor, written by hand so that it is independent of the row numbers
// inside the views. A view that serves two kernels is listed once for each, as MP_ReliefControls
// is for wax paint and plastics, because the two declarations could drift apart while the view
// stays the same. An accessor without an entry here is not checked, so a new one needs its own
// line, with nth counted among the controls of its kind. The order of the entries does not affect
// the result.
const Case kCases[] = {
    TV_VIEW(MP_calcPixelDeNoiseColor, MP_DeNoiseColorControls, radius, K::Slider, 0),
    TV_VIEW(MP_calcPixelDeNoiseColor, MP_DeNoiseColorControls, strength, K::Slider, 1),
    TV_VIEW(MP_calcPixelDeNoiseColor, MP_DeNoiseColorControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelDeNoiseColor, MP_DeNoiseColorControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelDeNoiseColor, MP_DeNoiseColorControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelDeNoiseLumHD, MP_LumHDControls, sharpness, K::Slider, 0),
    TV_VIEW(MP_calcPixelDeNoiseLumHD, MP_LumHDControls, quality, K::Slider, 1),
    TV_VIEW(MP_calcPixelDeNoiseLumHD, MP_LumHDControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelDeNoiseLumHD, MP_LumHDControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelDeNoiseLumHD, MP_LumHDControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelColorClouds, MP_DetailDenoiseControls, radius, K::Slider, 0),
    TV_VIEW(MP_calcPixelColorClouds, MP_DetailDenoiseControls, strength, K::Slider, 1),
    TV_VIEW(MP_calcPixelColorClouds, MP_DetailDenoiseControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelColorClouds, MP_DetailDenoiseControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelColorClouds, MP_DetailDenoiseControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelDeNoiseBanding, MP_DetailDenoiseControls, radius, K::Slider, 0),
    TV_VIEW(MP_calcPixelDeNoiseBanding, MP_DetailDenoiseControls, strength, K::Slider, 1),
    TV_VIEW(MP_calcPixelDeNoiseBanding, MP_DetailDenoiseControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelDeNoiseBanding, MP_DetailDenoiseControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelDeNoiseBanding, MP_DetailDenoiseControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelDeNoiseMinMax, MP_DeNoiseMinMaxControls, strength, K::Slider, 0),
    TV_VIEW(MP_calcPixelDeNoiseMinMax, MP_DeNoiseMinMaxControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelDeNoiseMinMax, MP_DeNoiseMinMaxControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelDeNoiseMinMax, MP_DeNoiseMinMaxControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelColorTemperature, MP_ColorTemperatureControls, temperature, K::Slider, 0),
    TV_VIEW(MP_calcPixelColorTemperature, MP_ColorTemperatureControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelColorTemperature, MP_ColorTemperatureControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelColorTemperature, MP_ColorTemperatureControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelWhitebalance, MP_WhitebalanceControls, colour, K::Colour, 0),
    TV_VIEW(MP_calcPixelWhitebalance, MP_WhitebalanceControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelWhitebalance, MP_WhitebalanceControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelChromaticZoom, MP_ChromaticZoomControls, green, K::Slider, 0),
    TV_VIEW(MP_calcPixelChromaticZoom, MP_ChromaticZoomControls, blue, K::Slider, 1),
    TV_VIEW(MP_calcPixelChromaticZoom, MP_ChromaticZoomControls, red, K::Slider, 2),
    TV_VIEW(MP_calcPixelChromaticZoom, MP_ChromaticZoomControls, zoom, K::Slider, 3),
    TV_VIEW(MP_calcPixelChromaticZoom, MP_ChromaticZoomControls, centre, K::Position, 0),
    TV_VIEW(MP_calcPixelChromaticZoom, MP_ChromaticZoomControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelChromaticZoom, MP_ChromaticZoomControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelRotate, MP_RotateControls, angle, K::Slider, 0),
    TV_VIEW(MP_calcPixelRotate, MP_RotateControls, twist, K::Slider, 1),
    TV_VIEW(MP_calcPixelRotate, MP_RotateControls, zoom, K::Slider, 2),
    TV_VIEW(MP_calcPixelRotate, MP_RotateControls, centre, K::Position, 0),
    TV_VIEW(MP_calcPixelRotate, MP_RotateControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelRotate, MP_RotateControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelChromaticAberration, MP_ChromaticAberrationControls, radius, K::Slider, 0),
    TV_VIEW(MP_calcPixelChromaticAberration, MP_ChromaticAberrationControls, strength, K::Slider, 1),
    TV_VIEW(MP_calcPixelChromaticAberration, MP_ChromaticAberrationControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelChromaticAberration, MP_ChromaticAberrationControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelColorBalance, MP_ColorBalanceControls, cyanRed, K::Slider, 0),
    TV_VIEW(MP_calcPixelColorBalance, MP_ColorBalanceControls, magentaGreen, K::Slider, 1),
    TV_VIEW(MP_calcPixelColorBalance, MP_ColorBalanceControls, yellowBlue, K::Slider, 2),
    TV_VIEW(MP_calcPixelColorBalance, MP_ColorBalanceControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelColorBalance, MP_ColorBalanceControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelBWcorrection, MP_BWCorrectionControls, white, K::Slider, 0),
    TV_VIEW(MP_calcPixelBWcorrection, MP_BWCorrectionControls, whiteCyan, K::Slider, 1),
    TV_VIEW(MP_calcPixelBWcorrection, MP_BWCorrectionControls, whiteMagenta, K::Slider, 2),
    TV_VIEW(MP_calcPixelBWcorrection, MP_BWCorrectionControls, whiteYellow, K::Slider, 3),
    TV_VIEW(MP_calcPixelBWcorrection, MP_BWCorrectionControls, black, K::Slider, 4),
    TV_VIEW(MP_calcPixelBWcorrection, MP_BWCorrectionControls, blackCyan, K::Slider, 5),
    TV_VIEW(MP_calcPixelBWcorrection, MP_BWCorrectionControls, blackMagenta, K::Slider, 6),
    TV_VIEW(MP_calcPixelBWcorrection, MP_BWCorrectionControls, blackYellow, K::Slider, 7),
    TV_VIEW(MP_calcPixelBWcorrection, MP_BWCorrectionControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelBWcorrection, MP_BWCorrectionControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelWeighedBW, MP_WeighedBWControls, spread, K::Slider, 0),
    TV_VIEW(MP_calcPixelWeighedBW, MP_WeighedBWControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelWeighedBW, MP_WeighedBWControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelBasicTools, MP_BasicToolsControls, brightness, K::Slider, 0),
    TV_VIEW(MP_calcPixelBasicTools, MP_BasicToolsControls, contrast, K::Slider, 1),
    TV_VIEW(MP_calcPixelBasicTools, MP_BasicToolsControls, gamma, K::Slider, 2),
    TV_VIEW(MP_calcPixelBasicTools, MP_BasicToolsControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelBasicTools, MP_BasicToolsControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelBasicTools, MP_BasicToolsControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelHighlightRecover, MP_HighlightRecoverControls, strength, K::Slider, 0),
    TV_VIEW(MP_calcPixelHighlightRecover, MP_HighlightRecoverControls, smoothing, K::Slider, 1),
    TV_VIEW(MP_calcPixelHighlightRecover, MP_HighlightRecoverControls, contrast, K::Slider, 2),
    TV_VIEW(MP_calcPixelHighlightRecover, MP_HighlightRecoverControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelHighlightRecover, MP_HighlightRecoverControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelDynamicLuminance, MP_DynamicLuminanceControls, intensity, K::Slider, 0),
    TV_VIEW(MP_calcPixelDynamicLuminance, MP_DynamicLuminanceControls, compression, K::Slider, 1),
    TV_VIEW(MP_calcPixelDynamicLuminance, MP_DynamicLuminanceControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelDynamicLuminance, MP_DynamicLuminanceControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelLightShadow, MP_LightShadowControls, highlightClip, K::Slider, 0),
    TV_VIEW(MP_calcPixelLightShadow, MP_LightShadowControls, shadowClip, K::Slider, 1),
    TV_VIEW(MP_calcPixelLightShadow, MP_LightShadowControls, highlights, K::Slider, 2),
    TV_VIEW(MP_calcPixelLightShadow, MP_LightShadowControls, shadows, K::Slider, 3),
    TV_VIEW(MP_calcPixelLightShadow, MP_LightShadowControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelLightShadow, MP_LightShadowControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelColorLightShadow, MP_ColorLightShadowControls, highlights, K::Slider, 0),
    TV_VIEW(MP_calcPixelColorLightShadow, MP_ColorLightShadowControls, shadows, K::Slider, 1),
    TV_VIEW(MP_calcPixelColorLightShadow, MP_ColorLightShadowControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelColorLightShadow, MP_ColorLightShadowControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelmanualbwpoint, MP_ManualBWPointControls, black, K::Slider, 0),
    TV_VIEW(MP_calcPixelmanualbwpoint, MP_ManualBWPointControls, white, K::Slider, 1),
    TV_VIEW(MP_calcPixelmanualbwpoint, MP_ManualBWPointControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelmanualbwpoint, MP_ManualBWPointControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelLocalContrast, MP_LocalContrastControls, radius, K::Slider, 0),
    TV_VIEW(MP_calcPixelLocalContrast, MP_LocalContrastControls, strength, K::Slider, 1),
    TV_VIEW(MP_calcPixelLocalContrast, MP_LocalContrastControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelLocalContrast, MP_LocalContrastControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelLocalContrast, MP_LocalContrastControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelColorIntensity, MP_ColorIntensityControls, strength, K::Slider, 0),
    TV_VIEW(MP_calcPixelColorIntensity, MP_ColorIntensityControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelColorIntensity, MP_ColorIntensityControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelColorIntensity, MP_ColorIntensityControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelColorVibrance, MP_ColorIntensityControls, strength, K::Slider, 0),
    TV_VIEW(MP_calcPixelColorVibrance, MP_ColorIntensityControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelColorVibrance, MP_ColorIntensityControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelColorVibrance, MP_ColorIntensityControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelColorPalette, MP_ColorPaletteControls, red, K::Slider, 0),
    TV_VIEW(MP_calcPixelColorPalette, MP_ColorPaletteControls, orange, K::Slider, 1),
    TV_VIEW(MP_calcPixelColorPalette, MP_ColorPaletteControls, yellow, K::Slider, 2),
    TV_VIEW(MP_calcPixelColorPalette, MP_ColorPaletteControls, green, K::Slider, 3),
    TV_VIEW(MP_calcPixelColorPalette, MP_ColorPaletteControls, skyBlue, K::Slider, 4),
    TV_VIEW(MP_calcPixelColorPalette, MP_ColorPaletteControls, royalBlue, K::Slider, 5),
    TV_VIEW(MP_calcPixelColorPalette, MP_ColorPaletteControls, purple, K::Slider, 6),
    TV_VIEW(MP_calcPixelColorPalette, MP_ColorPaletteControls, magenta, K::Slider, 7),
    TV_VIEW(MP_calcPixelColorPalette, MP_ColorPaletteControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelColorPalette, MP_ColorPaletteControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelVignette, MP_VignetteControls, intensity, K::Slider, 0),
    TV_VIEW(MP_calcPixelVignette, MP_VignetteControls, sharpness, K::Slider, 1),
    TV_VIEW(MP_calcPixelVignette, MP_VignetteControls, aspect, K::Slider, 2),
    TV_VIEW(MP_calcPixelVignette, MP_VignetteControls, position, K::Position, 0),
    TV_VIEW(MP_calcPixelVignette, MP_VignetteControls, tint, K::Colour, 0),
    TV_VIEW(MP_calcPixelVignette, MP_VignetteControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelVignette, MP_VignetteControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelReduceFog, MP_ReduceFogControls, strength, K::Slider, 0),
    TV_VIEW(MP_calcPixelReduceFog, MP_ReduceFogControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelReduceFog, MP_ReduceFogControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelGaussSmooth, MP_GaussSmoothControls, radius, K::Slider, 0),
    TV_VIEW(MP_calcPixelGaussSmooth, MP_GaussSmoothControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelGaussSmooth, MP_GaussSmoothControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelGaussAura, MP_GaussAuraControls, radius, K::Slider, 0),
    TV_VIEW(MP_calcPixelGaussAura, MP_GaussAuraControls, intensity, K::Slider, 1),
    TV_VIEW(MP_calcPixelGaussAura, MP_GaussAuraControls, darken, K::Slider, 2),
    TV_VIEW(MP_calcPixelGaussAura, MP_GaussAuraControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelGaussAura, MP_GaussAuraControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelSepia, MP_SepiaControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelSepia, MP_SepiaControls, tint, K::Colour, 0),
    TV_VIEW(MP_calcPixelSepia, MP_SepiaControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelSepia, MP_SepiaControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelAddGrain, MP_AddGrainControls, amount, K::Slider, 0),
    TV_VIEW(MP_calcPixelAddGrain, MP_AddGrainControls, smoothing, K::Slider, 1),
    TV_VIEW(MP_calcPixelAddGrain, MP_AddGrainControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelAddGrain, MP_AddGrainControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelAddGrain, MP_AddGrainControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelTiltGamma, MP_TiltGammaControls, brightness, K::Slider, 0),
    TV_VIEW(MP_calcPixelTiltGamma, MP_TiltGammaControls, softness, K::Slider, 1),
    TV_VIEW(MP_calcPixelTiltGamma, MP_TiltGammaControls, line, K::Line, 0),
    TV_VIEW(MP_calcPixelTiltGamma, MP_TiltGammaControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelTiltGamma, MP_TiltGammaControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelHDLumSharpen, MP_HDSharpenControls, strength, K::Slider, 0),
    TV_VIEW(MP_calcPixelHDLumSharpen, MP_HDSharpenControls, quality, K::Slider, 1),
    TV_VIEW(MP_calcPixelHDLumSharpen, MP_HDSharpenControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelHDLumSharpen, MP_HDSharpenControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelHDLumSharpen, MP_HDSharpenControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelWaxPaint, MP_ReliefControls, radius, K::Slider, 0),
    TV_VIEW(MP_calcPixelWaxPaint, MP_ReliefControls, sharpness, K::Slider, 1),
    TV_VIEW(MP_calcPixelWaxPaint, MP_ReliefControls, position, K::Position, 0),
    TV_VIEW(MP_calcPixelWaxPaint, MP_ReliefControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelWaxPaint, MP_ReliefControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelPlastics, MP_ReliefControls, radius, K::Slider, 0),
    TV_VIEW(MP_calcPixelPlastics, MP_ReliefControls, sharpness, K::Slider, 1),
    TV_VIEW(MP_calcPixelPlastics, MP_ReliefControls, position, K::Position, 0),
    TV_VIEW(MP_calcPixelPlastics, MP_ReliefControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelPlastics, MP_ReliefControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelPencilPaint, MP_PencilPaintControls, width, K::Slider, 0),
    TV_VIEW(MP_calcPixelPencilPaint, MP_PencilPaintControls, hardness, K::Slider, 1),
    TV_VIEW(MP_calcPixelPencilPaint, MP_PencilPaintControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelPencilPaint, MP_PencilPaintControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelPencilPaint, MP_PencilPaintControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelWarp, MP_WarpControls, length, K::Slider, 0),
    TV_VIEW(MP_calcPixelWarp, MP_WarpControls, glow, K::Slider, 1),
    TV_VIEW(MP_calcPixelWarp, MP_WarpControls, centre, K::Position, 0),
    TV_VIEW(MP_calcPixelWarp, MP_WarpControls, mask, K::Curve, 0),
    TV_VIEW(MP_calcPixelWarp, MP_WarpControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelWarp, MP_WarpControls, areas, K::Areas, 0),
    TV_VIEW(MP_calcPixelHueShift, MP_HueShiftControls, red, K::Slider, 0),
    TV_VIEW(MP_calcPixelHueShift, MP_HueShiftControls, yellow, K::Slider, 1),
    TV_VIEW(MP_calcPixelHueShift, MP_HueShiftControls, green, K::Slider, 2),
    TV_VIEW(MP_calcPixelHueShift, MP_HueShiftControls, cyan, K::Slider, 3),
    TV_VIEW(MP_calcPixelHueShift, MP_HueShiftControls, blue, K::Slider, 4),
    TV_VIEW(MP_calcPixelHueShift, MP_HueShiftControls, violet, K::Slider, 5),
    TV_VIEW(MP_calcPixelHueShift, MP_HueShiftControls, combo, K::Combo, 0),
    TV_VIEW(MP_calcPixelHueShift, MP_HueShiftControls, areas, K::Areas, 0),
};

#undef TV_VIEW

// Gives the test a process in which the kernel table has been installed, so that the lookups by
// kernel name come after the installation. There is no matching TearDown: the table stays
// installed for whatever runs later in the same program.
class ControlViews : public ::testing::Test
{
protected:
    // GoogleTest calls this before the body of each TEST_F on the fixture, so a second test here
    // would install the table again. The override keyword turns a misspelt name, such as Setup,
    // into a compile error; otherwise it would be a method that nobody calls.
    void SetUp() override { MP_InstallKernelTable(); }
};

// Compares two independent answers for every case: where the view's accessor lands in a real
// record, and which row the kernel's declaration gives that control. If someone inserts or moves a
// control in a declaration without changing the view, the two part and the case fails. The
// record's values play no part, only distances between addresses do.
TEST_F(ControlViews, EveryAccessorReachesTheDeclaredRowOfItsControl)
{
    // The record is kept on the heap so that its size does not weigh on the stack of the test. One
    // record serves all cases, because each case only takes an address in it.
    auto record = std::make_unique<Params>();
    // Clears the whole record, padding included, so an accessor that looks at a value finds a
    // defined one. Clearing by bytes is valid only while Params stays trivially copyable; a member
    // with a constructor of its own, such as a string, would rule it out.
    std::memset(record.get(), 0, sizeof(Params));
    // Origin for all the offsets below. The rows of a two-dimensional array lie one after the
    // other, so entry 0 of row r is r times the row length away from here, counted in floats.
    const float *first = &record->p[0][0];
    // Failed EXPECT checks do not end the loop, so one run can report several accessors that are
    // off their rows. The ASSERT below is the exception.
    for (const Case &c : kCases) {
        // All cases share the same source lines, so without this note a failure would not tell
        // which accessor it concerns. The note lasts until the end of the loop body and is then
        // replaced by that of the next case.
        SCOPED_TRACE(std::string(c.kernel) + " " + c.accessor);
        // Subtracting float pointers gives a count of floats, not bytes, which is the unit of the
        // product it is compared with below. The distance is meaningful only if the accessor lands
        // inside the same array p as the origin.
        const ptrdiff_t offset = c.reach(*record) - first;
        // Asks the declaration for the row, without any use of the view. A negative result is
        // taken to mean that the kernel declares no control of this kind at this place.
        const int row = MP_KernelControlRow(c.kernel, c.kind, c.nth);
        // Has to be an ASSERT: without a declared row there is nothing to compare, and a row of -1
        // would go on to give a negative expected offset and a misleading second message. It ends
        // the test at once, so the cases after this one are not reached until the entry or the
        // declaration agrees.
        ASSERT_GE(row, 0) << "no such control declared";
        // The match must be exact, which checks the row and the entry together. For a control on
        // row 3 the offset has to be 3 * MP_MAX_PARAMETERSETS; an accessor that landed on entry 1
        // of that row would be one higher and fail, although its row is right. The cast makes the
        // product the same signed type as the offset.
        EXPECT_EQ(offset, ptrdiff_t(row) * MP_MAX_PARAMETERSETS) << "the accessor is off the declared row";
    }
}

} // namespace
