// The dispatch table: the kernel declarations each operator family exports,
// joined. Those with a driver become the dispatcher's rows; all of them are
// installed as the engine's property index. A family adds its …Rows()
// function here; a name without a driver runs nothing. The control rows come
// from the operator catalogue (dispatch/catalogue_controls.h).
#include "dispatch/kernel_table.h"

#include <vector>

#include "dispatch/catalogue_controls.h"
#include "engine/kernel_dispatcher.h"
#include "operators/colour/bleach_bypass.h"
#include "operators/tone/brightness_contrast.h"
#include "operators/tone/bw_points.h"
#include "operators/colour/channel_mixing.h"
#include "operators/colour/chromatic_aberration.h"
#include "operators/colour/color_intensity.h"
#include "operators/colour/color_palette.h"
#include "operators/colour/color_space_conversion.h"
#include "operators/colour/color_temperature.h"
#include "operators/colour/color_tint.h"
#include "operators/detail/denoise_average.h"
#include "operators/detail/denoise_hd.h"
#include "operators/detail/denoise_median.h"
#include "operators/detail/denoise_minmax.h"
#include "operators/tone/gradation_curves.h"
#include "operators/colour/greyscale_filters.h"
#include "operators/colour/hue_bands.h"
#include "operators/colour/hue_saturation.h"
#include "operators/tone/light_shadow.h"
#include "operators/colour/original_blend.h"
#include "operators/tone/percentile_levels.h"
#include "operators/colour/popart.h"
#include "operators/tone/local_contrast.h"
#include "operators/colour/local_whitebalance.h"
#include "operators/tone/reexposure.h"
#include "operators/colour/simple_looks.h"
#include "pipeline/mask_operators.h"
#include "operators/tone/tm_fattal.h"
#include "operators/tone/tm_gradient_sigmoid.h"
#include "operators/tone/tm_intense_gradlum.h"
#include "operators/tone/tm_local_mean.h"
#include "operators/detail/denoise_gapfill.h"
// Detail operators, part 2.
#include "operators/detail/color_smooth.h"
#include "operators/detail/denoise_color.h"
#include "operators/detail/denoise_detail.h"
#include "operators/detail/gradient_hd.h"
#include "operators/detail/hd_sharpen.h"
#include "operators/detail/local_contour.h"
#include "operators/colour/neon_light.h"
#include "operators/detail/sharpen.h"
// HDR weights, Retinex and iterative tone mapping.
#include "exposure/hdr_weights.h"
#include "operators/tone/tm_iterative.h"
#include "operators/tone/tm_retinex.h"
// Blurred planes, grain, bilateral smoothing and iterative denoise.
#include "operators/detail/bilateral_smooth.h"
#include "operators/colour/chroma_balance.h"
#include "operators/detail/denoise_iterative.h"
#include "operators/detail/gauss_smooth.h"
#include "operators/detail/grain.h"
#include "operators/tone/rgb_levels.h"
#include "operators/tone/soft_family.h"
// Pre-pass, RAW geometry, edge enhancers, oil paint and bloom.
#include "operators/tone/combined_prepass.h"
#include "operators/detail/edge_enhance.h"
#include "operators/detail/image_bloom.h"
#include "operators/detail/oil_paint.h"
#include "operators/geometry/raw_geometry.h"
// Morphology, error diffusion, deblurring, path blurs, gradient sharpening.
#include "operators/detail/error_diffusion.h"
#include "operators/detail/gradient_sharpen.h"
#include "operators/detail/kernel_deblur.h"
#include "operators/detail/morphology.h"
#include "operators/detail/path_blur.h"
// Mapping operators: lens, rotation, keystone, distortions, waves.
#include "operators/geometry/keystone_mapping.h"
#include "operators/geometry/lens_mapping.h"
#include "operators/geometry/radial_distort.h"
#include "operators/geometry/rotation_mapping.h"
#include "operators/geometry/wave_warp.h"
// Position operators: frames, vignettes, gradients, lightning, focus, bokeh.
#include "operators/tone/frame_vignette.h"
#include "operators/colour/tilt_gradients.h"
#include "operators/detail/focus_blur.h"
#include "operators/detail/bokeh.h"
#include "operators/colour/lightning.h"
// Composites and photo styles.
#include "operators/tone/auto_levels.h"
#include "operators/tone/luminance_equalise.h"
#include "operators/geometry/mirrors.h"
#include "operators/composite/pass_effects.h"
#include "operators/composite/photo_styles.h"
#include "operators/composite/season_haze.h"
#include "operators/tone/tone_calibration.h"
// Kernels without a CPU driver.
#include "operators/artistic/generated_pictures.h"
#include "operators/artistic/brush_strokes.h"
#include "operators/artistic/comic_paint.h"
#include "operators/artistic/pencil_paint.h"
#include "operators/artistic/lens_light.h"
#include "operators/artistic/mosaics.h"
#include "operators/artistic/painting_operators.h"
#include "operators/artistic/patterns.h"
#include "operators/artistic/polygonize.h"
#include "operators/artistic/relief_operators.h"
#include "operators/artistic/sky_effects.h"
#include "operators/artistic/streak_operators.h"
#include "operators/artistic/particle_effects.h"
#include "operators/artistic/surface_textures.h"
#include "operators/artistic/texture_overlays.h"
#include "operators/artistic/black_white.h"
#include "operators/artistic/moon_glass.h"
#include "operators/artistic/picture_overlays.h"
#include "operators/artistic/light_overlays.h"
#include "operators/unbound_kernels.h"

namespace {

// Joins the declaration lists of the operator families into one vector, gives each entry its
// catalogue controls, and derives from it a shorter vector of the entries that have a driver. Both
// vectors are function-local statics: they are built on first use, in that order, and not changed
// afterwards, so the pointers handed out stay valid while the program runs. Installing passes both
// to the engine, while the last function gives callers the full list. The derived list calls the
// full one during its own construction, so the full one must never call back into it.
const std::vector<MP_KernelDeclaration> &allDeclarations()
{
    // The lambda runs once, even when several threads arrive together, because C++ guards the
    // initialisation of a local static. Later calls only return the finished vector.
    static const std::vector<MP_KernelDeclaration> declarations = [] {
        // The order here becomes the order of the joined list, and through it the order of the
        // dispatcher's rows. The array takes its size from the list, so a new family needs its
        // header included above and its entry here, with no count to update. The grouping comments
        // have no effect on the result.
        const MP_KernelRows families[] = {
            MP_ReExposureRows(),        MP_BWPointRows(),          MP_ColorSpaceConversionRows(),
            MP_ColorIntensityRows(),    MP_GradationCurveRows(),   MP_BrightnessContrastRows(),
            MP_LightShadowRows(),       MP_ChannelMixingRows(),    MP_ColorTemperatureRows(),
            MP_GreyscaleFilterRows(),   MP_OriginalBlendRows(),    MP_ColorTintRows(),
            MP_HueSaturationRows(),     MP_PopartRows(),           MP_HueBandRows(),
            MP_PercentileLevelRows(),   MP_BleachBypassRows(),     MP_SimpleLookRows(),
            MP_ColorPaletteRows(),      MP_DeNoiseMedianRows(),    MP_DeNoiseAverageRows(),
            MP_DeNoiseMinMaxRows(),
            MP_LocalContrastRows(),     MP_LocalWhitebalanceRows(),
            MP_ChromaticAberrationRows(), MP_DeNoiseLumHDRows(),
            MP_MaskOperatorRows(),
            MP_TMLocalMeanRows(),       MP_TMFattalRows(),         MP_TMIntenseGradLumRows(),
            MP_TMGradientSigmoidRows(),
            MP_DeNoiseGapfillRows(),
            // Detail operators, part 2.
            MP_SharpenRows(), MP_ColorSmoothRows(), MP_NeonLightRows(), MP_GradientHDRows(),
            MP_LocalContourRows(), MP_DetailDenoiseRows(), MP_DeNoiseColorRows(), MP_HDSharpenRows(),
            MP_HDRWeightRows(),          MP_TMRetinexRows(),         MP_TMIterativeRows(),
            MP_RGBLevelRows(),          MP_GrainRows(),            MP_SoftFamilyRows(),
            MP_BilateralSmoothRows(),   MP_DeNoiseIterativeRows(), MP_GaussSmoothRows(),
            MP_BalanceChromaRows(),
            // Pre-pass, RAW geometry, edge enhancers, oil paint and bloom.
            MP_CombinedPrePassRows(), MP_RAWGeometryRows(), MP_EdgeEnhanceRows(), MP_OilpaintRows(),
            MP_ImageBloomRows(),
            // Morphology, error diffusion, deblurring, path blurs, gradient sharpening.
            MP_MorphologyRows(), MP_ErrorDiffusionRows(), MP_KernelDeblurRows(), MP_PathBlurRows(),
            MP_GradientSharpenRows(),
            // Mapping operators: lens, rotation, keystone, distortions, waves.
            MP_LensMappingRows(), MP_RotationMappingRows(), MP_KeystoneMappingRows(), MP_RadialDistortRows(),
            MP_WaveWarpRows(),
            // Position operators: frames, vignettes, gradients, lightning, focus, bokeh.
            MP_FrameVignetteRows(), MP_TiltGradientRows(), MP_FocusBlurRows(), MP_BokehRows(),
            MP_LightningRows(),
            // Composites and photo styles.
            MP_AutoLevelRows(), MP_LuminanceEqualiseRows(), MP_ToneCalibrationRows(), MP_SeasonHazeRows(),
            MP_MirrorRows(), MP_PassEffectRows(), MP_PhotoStyleRows(),
            // Kernels without a CPU driver.
            MP_PencilPaintRows(), MP_GeneratedPictureRows(), MP_ComicPaintRows(), MP_ReliefRows(),
            MP_PatternRows(), MP_SkyEffectRows(), MP_LensLightRows(),
            MP_StreakRows(), MP_ParticleRows(),
            MP_PaintingRows(), MP_BrushStrokeRows(), MP_MosaicRows(), MP_PolygonizeRows(),
            MP_SurfaceTextureRows(), MP_TextureOverlayRows(), MP_BlackWhiteRows(), MP_MoonGlassRows(),
            MP_PictureOverlayRows(), MP_LightOverlayRows(),
            MP_3DEffectRows(),
        };
        std::vector<MP_KernelDeclaration> all;
        // Copies each family's declarations, so the control fields filled in below change these
        // copies and leave the family's own arrays alone. A family with a count of 0 adds nothing.
        // Names are not compared, so a name exported by two families would stand in the list
        // twice.
        for (const MP_KernelRows &f : families)
            all.insert(all.end(), f.declarations, f.declarations + f.count);
        // Each kernel's controls are its catalogue entry's, as the build wrote them.
        for (MP_KernelDeclaration &s : all) {
            // The lookup goes by exact name: a kernel whose spelling or case differs from the
            // catalogue's gets a null pointer and a count of 0, with no message. When a kernel is
            // renamed, its catalogue entry has to follow.
            const MP_ControlRows controls = MP_CatalogueControls(s.name);
            // Pointer and count are replaced together, also when the catalogue has none, so values
            // a family may have put in these two fields do not survive.
            s.controlRows = controls.rows;
            s.controlCount = controls.count;
        }
        // Returned only after the controls are attached, so no caller sees a half-filled
        // declaration.
        return all;
    }();
    return declarations;
}

// The subset of declarations that can be run, in the same relative order. Positions do not match
// those of the full list: if the second of five declarations has no driver, the third one becomes
// row 1 here. Match the two lists by name and not by index.
const std::vector<MP_KernelTableRow> &allRows()
{
    static const std::vector<MP_KernelTableRow> rows = [] {
        std::vector<MP_KernelTableRow> bound;
        // Either kind of driver is enough. A declaration with neither is left out here but stays
        // in the full list, so the property index still knows it.
        for (const MP_KernelDeclaration &s : allDeclarations())
            if (s.driver || s.driverLead)
                bound.push_back(MP_KernelTableRow{s.name, s.driver, s.driverLead, s.lead});
        // Depends on the full list alone, so calling this first is fine: it builds that list on
        // the way.
        return bound;
    }();
    return rows;
}

} // namespace

// Hands the engine the full list and the runnable rows. Repeated calls pass the same pointers and
// counts again, since neither vector is rebuilt.
void MP_InstallKernelTable()
{
    const std::vector<MP_KernelDeclaration> &declarations = allDeclarations();
    // Kernels without a driver are passed here too. The engine gets a plain pointer and a count,
    // and the static vector behind them keeps the storage alive for later lookups.
    MP_SetKernelDeclarations(declarations.data(), int(declarations.size()));
    const std::vector<MP_KernelTableRow> &rows = allRows();
    // The rows come from the declarations installed just above, so each name in this table also
    // stands in the property index.
    MP_SetKernelTable(rows.data(), int(rows.size()));
}

// Returns the array that installing hands to the engine, in the same order. It builds the list
// itself when needed, so it also works before the table is installed. The array belongs to this
// module and must not be freed.
const MP_KernelDeclaration *MP_AllKernelDeclarations(int *count)
{
    const std::vector<MP_KernelDeclaration> &declarations = allDeclarations();
    // The count is optional: a caller may pass null, but then has no length for the returned
    // array, which is not shown to end in a marker entry.
    if (count)
        *count = int(declarations.size());
    return declarations.data();
}
