// Mask operators: the criterion maps (details, luminance, saturation, colour,
// highlights, shadows, channel shares, luminance range, gradation curve) and
// the common frame that narrows the engine's mask with them.
#include "pipeline/mask_operators.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/mask_maps.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/spline_curves.h"
#include "engine/thread_pool.h"

namespace {

// Rates each pixel by one criterion, writes the rating as a 16-bit map into the engine's temporary
// plane and narrows the engine's mask with it. The exported drivers differ only in the Criterion
// they pass to runMaskOperator, which does the work. It derives a luminance plane, then fills the
// map in parallel rows, from a lookup table when luminance alone decides and pixel by pixel
// otherwise; details have an engine routine of their own. The map is then smoothed, optionally
// inverted and intersected with the mask. The mask carries over from one operator to the next,
// while the temporary plane is overwritten each time.
enum class Criterion
{
    Detail,
    Luminance,
    Saturation,
    Color,
    Highlights,
    Shadows,
    ChannelR,
    ChannelG,
    ChannelB,
    MinMax,
    Gradation,
};

// Rows of the frame's four common controls.
struct FrameRows
{
    int smooth;
    int addLuminance;
    int invert;
    int show;
};

// The same four controls sit at different rows because the operators put different controls in
// front of them: smooth is row 1 for most, row 2 for MinMax and row 0 for Gradation. The values
// are returned by position, so their order must follow the struct.
FrameRows frameRows(Criterion kind)
{
    if (kind == Criterion::MinMax)
        return {kMinMaxRowSmooth, kMinMaxRowAddLuminance, kMinMaxRowInvert, kMinMaxRowShow};
    if (kind == Criterion::Gradation)
        return {kGradationRowSmooth, kGradationRowAddLuminance, kGradationRowInvert, kGradationRowShow};
    return {kMaskRowSmooth, kMaskRowAddLuminance, kMaskRowInvert, kMaskRowShow};
}

// Shared by all stripes of one run and only read by them. The pointers are borrowed and must stay
// valid until the last stripe is done. When table is set, the slider and the colour are not used.
struct CriterionWork
{
    Criterion kind;
    int width;
    const uint16_t *source;     // RGB48
    const uint16_t *luminance;  // plane
    uint16_t *out;              // temporary mask plane
    const int *table;           // 65536 values by luminance, or null
    float slider;               // criterion slider c
    float bias;
    float colour[3];            // MaskColor target
};

float unit(uint16_t v)
{
    return float(v) / 65535.0f;
}

// The criterion value x (0..1) of one pixel for the shaped kinds.
float criterionOf(const CriterionWork &w, const uint16_t *px)
{
    const float r = unit(px[0]);
    const float g = unit(px[1]);
    const float b = unit(px[2]);
    switch (w.kind) {
    case Criterion::Saturation: {
        const float mx = std::max(r, std::max(g, b));
        const float mn = std::min(r, std::min(g, b));
        // A black pixel has no saturation, and leaving here avoids the division by zero below.
        if (mx <= 0.0f)
            return 0.0f;
        float d = mx - mn;
        // Pure grey gets a tiny saturation instead of 0: at a brightness of 0.5 it comes to 0.002.
        if (d <= 0.0f)
            d = 0.001f;
        // The clamp holds the quotient at 1, which the substituted 0.001 can exceed when mx is
        // smaller than that.
        return MP_ClampUnit(d / mx);
    }
    case Criterion::Color: {
        // Closeness for each channel, 1 for an exact match and less with growing distance from the
        // target colour.
        const float dr = 1.0f - std::fabs(w.colour[0] - r);
        const float dg = 1.0f - std::fabs(w.colour[1] - g);
        const float db = 1.0f - std::fabs(w.colour[2] - b);
        const float s = (dr * dr + dg * dg + db * db) / 3.0f;
        // The mean square is raised to the fourth power so that only near colours score high. An
        // exact match gives 1, a distance of 0.1 in every channel 0.81^4, about 0.43, and a
        // distance of 0.5 only about 0.004.
        return (s * s) * (s * s);
    }
    case Criterion::ChannelR:
    case Criterion::ChannelG:
    case Criterion::ChannelB: {
        const int c = w.kind == Criterion::ChannelR ? 0 : (w.kind == Criterion::ChannelG ? 1 : 2);
        // The channel's share of the pixel's sum. The added 1 prevents a division by zero for
        // black, and the sum is formed in int because three 16-bit values do not fit into 16 bits.
        // Neutral grey has a share of about 1/3 and scores about 0.11 after squaring.
        const float q = float(px[c]) / float(int(px[0]) + int(px[1]) + int(px[2]) + 1);
        return q * q;
    }
    default:
        // Not reached in a run: details bypass the worker and the remaining kinds bring a table.
        return 0.0f;
    }
}

// Handles the rows from t.first up to but not including t.end. Stripes write only their own rows
// of the output, so they need no locking.
void criterionWorker(TaskFuncParams t)
{
    const CriterionWork &w = *static_cast<const CriterionWork *>(t.work);
    for (int y = t.first; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(w.width);
        for (int x = 0; x < w.width; ++x) {
            const size_t i = row + size_t(x);
            const int lum = w.luminance[i];
            int value;
            if (w.table) {
                value = w.table[lum];
            } else {
                value = MP_MaskShapeCriterion(criterionOf(w, w.source + 3 * i), w.slider);
            }
            // The luminance bias is added after shaping, so table and per-pixel kinds are treated
            // alike.
            value = MP_AddLuminanceBias(value, w.bias, lum);
            // Clamped before the cast, because a value outside 0..65535 would wrap around in
            // uint16_t.
            w.out[i] = uint16_t(std::clamp(value, 0, 65535));
        }
    }
}

// Value table by 16-bit luminance for the kinds that depend on it alone.
std::vector<int> luminanceTable(Criterion kind, const Params &p)
{
    // One entry for each possible 16-bit luminance, so the worker can index it without a range
    // check.
    std::vector<int> table(65536);
    if (kind == Criterion::Gradation) {
        const float *s = p.p[kGradationRowCurve];
        std::vector<float> curve(65536);
        // The row stores its six points as pairs, while the spline call takes the first numbers of
        // all pairs and then the second ones.
        MP_cubicSplineLUT(0, 65536, curve.data(), s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5], s[7], s[9],
                          s[11]);
        // A cubic spline can overshoot between its points, so the values are limited before they
        // serve as mask levels.
        for (int l = 0; l < 65536; ++l)
            table[size_t(l)] = MP_TruncClamp(65535.0f * curve[size_t(l)], 0, 65535);
        return table;
    }
    if (kind == Criterion::MinMax) {
        // Slightly shrinking both sliders and lifting white keeps a narrow band open when they are
        // equal: both at 0.5 give 0.4995 to 0.5005.
        float black = p.p[kMinMaxRowBlack][0] * 0.999f;
        float white = p.p[kMinMaxRowWhite][0] * 0.999f + 0.001f;
        // If the sliders cross, black wins and the band becomes 0.001 wide just above it. Black
        // 0.8 with white 0.3 gives 0.7992 to 0.8002.
        if (white <= black)
            white = black + 0.001f;
        for (int l = 0; l < 65536; ++l) {
            const float lum = unit(uint16_t(l));
            // A hard selection with both limits included; soft edges come only from the later
            // blur.
            table[size_t(l)] = (lum >= black && lum <= white) ? 65535 : 0;
        }
        return table;
    }
    // Luminance, Highlights and Shadows remain. Highlights stretch the upper half to 0..1, so 0.75
    // gives 0.5 and anything up to 0.5 gives 0; Shadows mirror this, with 0.25 giving 0.5.
    const float c = p.p[kMaskRowCriterion][0];
    for (int l = 0; l < 65536; ++l) {
        const float lum = unit(uint16_t(l));
        float x = lum;
        if (kind == Criterion::Highlights)
            x = std::max(0.0f, 2.0f * lum - 1.0f);
        else if (kind == Criterion::Shadows)
            x = std::max(0.0f, 1.0f - 2.0f * lum);
        table[size_t(l)] = MP_MaskShapeCriterion(x, c);
    }
    return table;
}

// Must name exactly the kinds that luminanceTable can build. A kind left out here would fall to
// the default of criterionOf and rate every pixel 0.
bool usesLuminanceTable(Criterion kind)
{
    return kind == Criterion::Luminance || kind == Criterion::Highlights || kind == Criterion::Shadows ||
           kind == Criterion::Gradation || kind == Criterion::MinMax;
}

int runMaskOperator(Criterion kind, int w, int h, uint16_t *src, uint16_t *dst, Params *params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    // An empty image succeeds before the mask planes are looked at.
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    uint16_t *temp = MP_GetMaskTemp();
    uint16_t *mask = MP_UI_GetMask();
    // Planes of another size would be read and written out of bounds.
    if (!temp || !mask || MP_UI_GetMaskWidth() != w || MP_UI_GetMaskHeight() != h)
        return MP_ZEROPOINTER;

    const FrameRows rows = frameRows(kind);
    // The radius follows the preview scale, so a reduced preview shows a matching softness: slider
    // 0.4 gives 20 at scale 1 and 10 at scale 0.5.
    const float radius = params->p[rows.smooth][0] * 50.0f * params->previewscalingfactor;
    const float a = params->p[rows.addLuminance][0] - 0.5f;
    // Squaring with the sign kept makes the slider fine near its middle: 0.5 gives 0, 0.75 gives
    // 0.25, 1 gives 1 and 0 gives -1.
    const float bias = MP_sign(a) * (a * 2.0f) * (a * 2.0f);
    // The added 0.4 lets a float slightly below 1 still truncate to 1, while 0 stays 0.
    const int invert = MP_TruncClamp(params->p[rows.invert][0] + 0.4f, -2, 2);
    // Preview strength as an integer with 16384 for full, so 0.5 becomes 8192.
    const int show = MP_TruncClamp(params->p[rows.show][0] * 16384.0f, 0, 16384);

    const size_t pixels = size_t(w) * size_t(h);
    // Two bytes per pixel for the luminance plane; the smoothed copy below takes six, for three
    // 16-bit channels.
    uint16_t *luminance = static_cast<uint16_t *>(std::malloc(pixels * 2));
    const bool preSmooth = MP_UI_GetPreSmoothFlags() > 0;
    uint16_t *smoothed = preSmooth ? static_cast<uint16_t *>(std::malloc(pixels * 6)) : nullptr;
    // Checked before dst is touched, so running out of memory leaves the image and the mask as
    // they were. If only the smoothed copy cannot be had, the run continues as if pre-smoothing
    // were off.
    if (!luminance) {
        std::free(smoothed);
        return MP_OUTOFMEMORY;
    }
    // Skipped for an in-place run, since memcpy must not be given overlapping buffers.
    if (src != dst)
        std::memcpy(dst, src, pixels * 6);
    if (smoothed)
        MP_calcPrecalcSmooth(0.25f, src, smoothed, w, h, 6, 6);
    MP_MT_CalcLuminanceMap(src, smoothed, luminance, w, h, params);

    if (kind == Criterion::Detail) {
        // Writes its map straight into temp and takes the bias as an argument, because these
        // values do not pass through criterionWorker.
        MP_MT_CalcDetailMap(params->p[kMaskRowCriterion][0], bias, 1.0f, true, MP_UI_GetThreadCount(), w, h,
                            luminance, temp, params);
    } else {
        // Value initialisation leaves table null, which makes the worker rate pixel by pixel
        // unless a table is set below.
        CriterionWork work{};
        work.kind = kind;
        work.width = w;
        work.source = src;
        work.luminance = luminance;
        work.out = temp;
        work.slider = params->p[kMaskRowCriterion][0];
        work.bias = bias;
        // Declared outside the inner block because work.table points into it until the stripes
        // have finished.
        std::vector<int> table;
        if (usesLuminanceTable(kind)) {
            table = luminanceTable(kind, *params);
            work.table = table.data();
        }
        if (kind == Criterion::Color) {
            // The target colour is in floats 2 to 4 of its row.
            for (int c = 0; c < 3; ++c)
                work.colour[c] = params->p[kMaskRowColor][2 + c];
        }
        TaskFuncParams t{};
        t.params = params;
        t.work = &work;
        MP_MT_RunStripes(criterionWorker, t, h);
    }

    // The order matters. Blurring flattens peaks, so the map is normalised again afterwards, and
    // the inversion then starts from the normalised map. Only the finished map may narrow the
    // mask, because the mask is kept for later operators.
    MP_MT_NormalizeUnsignedShortBuffer(temp, w, h, params);
    MP_BlurUnsignedShortBuffer(temp, w, h, radius);
    MP_MT_NormalizeUnsignedShortBuffer(temp, w, h, params);
    MP_MT_InvertUnsignedShortBuffer(temp, w, h, invert, params);
    MP_MT_IntersectMask(mask, temp, w, h, params);
    MP_MT_NormalizeUnsignedShortBuffer(mask, w, h, params);
    // Comes last because in an in-place run dst is also the source that the criteria were read
    // from.
    MP_MT_BlendMaskPreview(dst, mask, w, h, show, params);

    std::free(luminance);
    std::free(smoothed);
    return MP_SUCCESS;
}

} // namespace

int MP_MaskShapeCriterion(float x, float c)
{
    // Single precision throughout: the slider values are floats and the worked
    // values (c = 1 gives e of about 0.002, c = 0 about 4.99) are met.
    float e;
    // The slider sets an exponent that is 1 at c = 0.5. A higher c lowers it and lifts middling
    // values, a lower c raises it and suppresses them: x = 0.5 becomes about 0.59 for c = 0.75 and
    // about 0.25 for c = 0.25. The factor 1.999 keeps d below 1, so the exponent stays above 0.
    if (c >= 0.5f) {
        const float d = (c - 0.5f) * 1.999f;
        e = 1.0f - d * d;
    } else {
        const float d = (0.5f - c) * 1.999f;
        e = 1.0f + 4.0f * d * d;
    }
    // A small floor, 0.0001 at c = 0 and 0.000001 at c = 1, keeps the base of the power above 0
    // for x = 0 while x = 1 still maps to 1. With c = 1 even x = 0 reaches about 0.986, so the
    // criterion hardly restricts anything.
    const float f = ((1.0f - c) * 0.99f + 0.01f) * 0.0001f;
    return MP_TruncClamp(65535.0f * std::pow(f + (1.0f - f) * x, e), 0, 65535);
}

// Frees the mask planes first and whatever the image pointers are, then passes the image through
// unchanged. It reads no parameters and reports success even without an image.
int MP_calcPixelMaskRemove(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *)
{
    MP_UI_FreeMaskBuffers();
    if (src && dst && src != dst && width > 0 && height > 0)
        std::memcpy(dst, src, size_t(width) * size_t(height) * 6);
    return MP_SUCCESS;
}

// Gives each criterion a plain function with the common driver signature. The two pixel-size
// arguments are ignored, since runMaskOperator assumes six bytes per pixel throughout.
#define TV_MASK_DRIVER(fn, kind)                                                                   \
    int fn(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)          \
    {                                                                                              \
        return runMaskOperator(kind, width, height, src, dst, params);                             \
    }

TV_MASK_DRIVER(MP_calcPixelMaskDetail, Criterion::Detail)
TV_MASK_DRIVER(MP_calcPixelMaskLuminance, Criterion::Luminance)
TV_MASK_DRIVER(MP_calcPixelMaskSaturation, Criterion::Saturation)
TV_MASK_DRIVER(MP_calcPixelMaskColor, Criterion::Color)
TV_MASK_DRIVER(MP_calcPixelMaskHighlights, Criterion::Highlights)
TV_MASK_DRIVER(MP_calcPixelMaskShadows, Criterion::Shadows)
TV_MASK_DRIVER(MP_calcPixelMaskChannelR, Criterion::ChannelR)
TV_MASK_DRIVER(MP_calcPixelMaskChannelG, Criterion::ChannelG)
TV_MASK_DRIVER(MP_calcPixelMaskChannelB, Criterion::ChannelB)
TV_MASK_DRIVER(MP_calcPixelMaskMinMax, Criterion::MinMax)
TV_MASK_DRIVER(MP_calcPixelMaskGradation, Criterion::Gradation)

#undef TV_MASK_DRIVER

MP_KernelRows MP_MaskOperatorRows()
{
    // MP_calcPixelMaskGradation evaluates its curve row itself (a table over
    // the points): no spline row for the run-kernel entry's coefficients.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelMaskRemove).haloOf(MP_HaloConstant(1)).areas(kMaskRemoveRowAreas)
            .with(MP_KernelMask),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskDetail).haloOf(MP_HaloConstant(1)).areas(kMaskRowAreas)
            .with(MP_KernelMask),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskLuminance).haloOf(MP_HaloConstant(1)).areas(kMaskRowAreas)
            .with(MP_KernelMask),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskSaturation).haloOf(MP_HaloConstant(1)).areas(kMaskRowAreas)
            .with(MP_KernelMask),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskColor).haloOf(MP_HaloConstant(1)).areas(kMaskColorRowAreas)
            .with(MP_KernelMask),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskHighlights).haloOf(MP_HaloConstant(1)).areas(kMaskRowAreas)
            .with(MP_KernelMask),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskShadows).haloOf(MP_HaloConstant(1)).areas(kMaskRowAreas)
            .with(MP_KernelMask),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskChannelR).haloOf(MP_HaloConstant(1)).areas(kMaskRowAreas)
            .with(MP_KernelMask),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskChannelG).haloOf(MP_HaloConstant(1)).areas(kMaskRowAreas)
            .with(MP_KernelMask),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskChannelB).haloOf(MP_HaloConstant(1)).areas(kMaskRowAreas)
            .with(MP_KernelMask),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskMinMax).haloOf(MP_HaloConstant(1)).areas(kMaskMinMaxRowAreas)
            .with(MP_KernelMask),
        MP_KERNEL_DECLARATION(MP_calcPixelMaskGradation).haloOf(MP_HaloConstant(1)).areas(kMaskGradationRowAreas)
            .with(MP_KernelMask),
    };
    // The array is static, so the declarations remain valid after this function returns.
    return MP_DeclarationsOf(declarations);
}
