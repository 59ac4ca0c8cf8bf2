// Frame, vignette and centre exposure. Border and Vignette raise a 0..1 value
// to a power through the 65536-entry table MP_powerLUT, filled in their own
// table phase (T[i] = (i/65535)^P in single precision); CenterLight takes its
// three powers per pixel.
#include "operators/tone/frame_vignette.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/color_look_support.h"
#include "operators/operator_frame.h"

namespace {

// Applies three tone operators whose strength depends on where a pixel lies in the image: a
// coloured frame with rounded inner corners, a tinted vignette, and separate exposure changes for
// centre and edges. Each entry point prepares the frame description, converts its controls into a
// file-level job object, and then runs either a plain worker on 16-bit samples or a layer worker
// that composes the effect over the source. The frame and the vignette share one power table, so
// each call must refill it for its own exponent before its pixel rows start. Workers only read the
// job objects, which are single instances reused by the next call.
struct PowerTableJob
{
    float exponent;
};

PowerTableJob g_table;

// The task range counts table entries here, not image rows. Each entry depends on its own index
// alone, so ranges can be filled in any order.
void MP_calcPowerTable_Worker(TaskFuncParams t)
{
    const float e = static_cast<const PowerTableJob *>(t.work)->exponent;
    for (int i = t.first; i < t.end; ++i)
        MP_powerLUT[i] = std::pow(float(i) / 65535.0f, e);
}

void fillPowerTable(Params *p, float exponent)
{
    g_table.exponent = exponent;
    MP_OP_RunTable(MP_calcPowerTable_Worker, MP_OP_Task(p, &g_table));
}

// The shared normalised distance of Vignette and CenterLight: the image's
// proportions at aspect 1, circles in units of the shorter side at aspect 0.
struct CentreFrame
{
    float W, H, sx, sy, cx, cy;
    void set(int w, int h, float aspect, float centreX, float centreY)
    {
        W = float(w);
        H = float(h);
        const float m = std::min(W, H);
        // For a 6000 x 4000 image at aspect 0, sx is 1.5 and sy is 1, so an equal number of pixels
        // across or down gives an equal distance and the shape is a circle. At aspect 1 both are 1
        // and the shape stretches with the image. Values between blend the two.
        sx = aspect + (1.0f - aspect) * W / m;
        sy = aspect + (1.0f - aspect) * H / m;
        cx = centreX;
        cy = centreY;
    }
    float dx(int x) const { return (float(x) / W - cx) * sx; }
    float dy(int y) const { return (float(y) / H - cy) * sy; }
};

// ---- Border ----------------------------------------------------------------------

struct BorderJob
{
    SMTLaunchBlock frame;
    float colour[3];  // 0..1
    // P is the exponent applied to both edge distances and shapes the corners; M is the frame
    // thickness as a fraction of the longer side.
    float P, M;
};

BorderJob g_border;

// The row term ry (distance to the nearer top or bottom edge less the frame,
// as a fraction of the height) and the column term rx.
inline float borderRy(const BorderJob &j, int y)
{
    const float W = float(j.frame.width), H = float(j.frame.height), m = std::min(W, H);
    // The factor W / m makes the frame equally thick in pixels on all four sides. At 6000 x 4000,
    // M is subtracted as 1.5 M of the height here and as 1 M of the width in borderRx, which is
    // 6000 M pixels both times. A negative result means the row lies in the frame.
    return 0.5f - std::fabs((H - 1.0f - float(y)) / H - 0.5f) - W * j.M / m;
}

inline float borderRx(const BorderJob &j, int x)
{
    const float W = float(j.frame.width), H = float(j.frame.height), m = std::min(W, H);
    return 0.5f - std::fabs((W - 1.0f - float(x)) / W - 0.5f) - H * j.M / m;
}

// The inside weight X of the source (1 inside, 0 on the frame); frame is set
// when the pixel is frame colour outright, copy when it is the source.
inline float borderWeight(const BorderJob &j, float rx, float rowPow)
{
    // The sum of the two powers is what rounds the corners: a pixel near one edge but far from the
    // other still gets a large U, while near a corner both terms are small. The caller must
    // already have rejected rx outside 0..1.
    const float U = MP_Limit(MP_powerLUT[MP_ClampIndex(rx * 65535.0f, 65535)] + rowPow, 0.0f, 1.0f);
    // Three squarings give the eighth power, which narrows the soft transition: U = 0.9 falls to
    // about 0.43, while U = 1 stays fully source.
    float X = U * U;
    X *= X;
    X *= X;
    return X;
}

void MP_calcPixelBorder_Worker(TaskFuncParams t)
{
    const BorderJob &j = *static_cast<const BorderJob *>(t.work);
    const int w = j.frame.width;
    uint16_t fc[3];
    for (int c = 0; c < 3; ++c)
        fc[c] = MP_UnitsToU16(j.colour[c] * 65535.0f);
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = j.frame.src + int64_t(y) * w * 3;
        uint16_t *d = j.frame.dst + int64_t(y) * w * 3;
        const float ry = borderRy(j, y);
        const bool rowFrame = ry < 0.0f || ry > 1.0f;
        // The row power is taken once per row, and only for rows outside the frame, since a
        // negative base with a fractional exponent would give NaN.
        const float rp = rowFrame ? 0.0f : std::pow(ry, j.P);
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float rx = borderRx(j, x);
            if (rowFrame || rx < 0.0f || rx > 1.0f) {
                d[0] = fc[0], d[1] = fc[1], d[2] = fc[2];
                continue;
            }
            // Rounding 0 gives exactly this exponent. The frame is then a hard-edged rectangle,
            // and the source samples are copied unchanged instead of being weighted.
            if (j.P <= 0.1f) {
                d[0] = s[0], d[1] = s[1], d[2] = s[2];
                continue;
            }
            const float X = borderWeight(j, rx, rp);
            for (int c = 0; c < 3; ++c)
                d[c] = MP_UnitsToU16(float(s[c]) * X + j.colour[c] * 65535.0f * (1.0f - X));
        }
    }
}

// Unlike the plain worker, frame pixels and untouched pixels do not leave the loop early: they
// only choose the effect colour e, and each pixel then goes through the composition with the
// original.
void MP_calcPixelBorder_LayerWorker(TaskFuncParams t)
{
    const BorderJob &j = *static_cast<const BorderJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = j.frame.src + int64_t(y) * w * 3;
        uint16_t *d = j.frame.dst + int64_t(y) * w * 3;
        const float ry = borderRy(j, y);
        const bool rowFrame = ry < 0.0f || ry > 1.0f;
        const float rp = rowFrame ? 0.0f : std::pow(ry, j.P);
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            // The original is copied to floats before d is written, because source and target may
            // be the same image.
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float e[3], c[3];
            const float rx = borderRx(j, x);
            if (rowFrame || rx < 0.0f || rx > 1.0f) {
                std::copy(j.colour, j.colour + 3, e);
            } else if (j.P <= 0.1f) {
                std::copy(o, o + 3, e);
            } else {
                const float X = borderWeight(j, rx, rp);
                for (int k = 0; k < 3; ++k)
                    e[k] = o[k] * X + j.colour[k] * (1.0f - X);
            }
            MP_OP_ComposeMasked(c, o, e, x, y, j.frame, t.params);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c[k]);
        }
    }
}

// ---- Vignette --------------------------------------------------------------------

struct VignetteJob
{
    SMTLaunchBlock frame;
    CentreFrame at;
    float tint[3];
    // Signed strength: positive brightens away from the centre, negative darkens, 0 leaves the
    // pixel as it is.
    float k;
    bool greyTint;
};

VignetteJob g_vignette;

// F (the darkening or brightening factor), t (hue kept) and R (mix) of a pixel.
struct VignetteTerms
{
    float F, t, R;
};

// Treats the pixel as a point on a plane seen from height Q above the centre: c is the cosine of
// the viewing angle, 1 at the centre and smaller outwards, and the table raises it to the falloff
// exponent. A stronger k lowers Q and so steepens the fall. With k = -1.95, Q is 0.05 and a
// distance of 0.5 gives c of about 0.1.
inline VignetteTerms vignetteTerms(const VignetteJob &j, int x, int y)
{
    const float Q = 2.0f - std::fabs(j.k);
    const float dx = j.at.dx(x), dy = j.at.dy(y);
    const float d = std::sqrt(dx * dx + dy * dy + Q * Q);
    // Q and both distances can be 0 together when k reaches 2 in size; the test avoids 0 / 0.
    const float c = d > 0.0f ? Q / d : 0.0f;
    float L = MP_powerLUT[MP_ClampIndex(c * 65535.0f, 65535) & 65535];
    VignetteTerms v;
    // Hue is kept fully from L = 0.75 upwards and gives way to the tint completely at 0.25 and
    // below; L = 0.5 gives one half. This must use L before the brightening branch raises it.
    v.t = MP_Limit(2.0f * (L - 0.25f), 0.0f, 1.0f);
    if (j.k > 0.0f) {
        // A table value of 0 (far from the centre at a steep falloff) would
        // make 1/L infinite and 0 * F a NaN: the smallest table step bounds
        // it, which still brightens every positive level to white.
        L = std::max(L, MP_INV65535);
        v.F = 1.0f / L;
    } else {
        v.F = L;
    }
    // R is 0 at k = 0, which cancels the effect whatever F is. It passes 1 once k exceeds 0.5 in
    // size, so the mix then overshoots the scaled colour, and a strong darkening can give negative
    // values before conversion.
    v.R = std::sqrt(2.0f * std::fabs(j.k));
    return v;
}

// With a grey tint only the brightness changes and the pixel keeps its own colour. Otherwise the
// colour moves towards the tint scaled by the pixel's luminance as t falls; at t = 1 both formulas
// agree. lum must be in the same units as in.
inline void vignetteEffect(const VignetteJob &j, const VignetteTerms &v, const float *in, float lum, float *out)
{
    for (int c = 0; c < 3; ++c) {
        if (j.greyTint)
            out[c] = in[c] * (1.0f - v.R) + in[c] * v.F * v.R;
        else
            out[c] = (in[c] * v.t + j.tint[c] * lum * (1.0f - v.t)) * v.F * v.R + in[c] * (1.0f - v.R);
    }
}

void MP_calcPixelVignette_Worker(TaskFuncParams t)
{
    const VignetteJob &j = *static_cast<const VignetteJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        // Zero samples are raised to one unit so that brightening has something to multiply: with
        // F = 10 and R = 1, a 0 would stay 0, but a 1 becomes 10.
        const float in[3] = {float(std::max<int>(s[0], 1)), float(std::max<int>(s[1], 1)),
                             float(std::max<int>(s[2], 1))};
        const float lum = p->lumr * in[0] + p->lumg * in[1] + p->lumb * in[2];
        float out[3];
        vignetteEffect(j, vignetteTerms(j, x, y), in, lum, out);
        for (int c = 0; c < 3; ++c)
            d[c] = MP_UnitsToU16(out[c]);
    });
}

// Works on 0..1 values without the one-unit floor of the plain worker, so a zero sample stays zero
// under a grey tint.
void MP_calcPixelVignette_LayerWorker(TaskFuncParams t)
{
    const VignetteJob &j = *static_cast<const VignetteJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        const float lum = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
        float e[3], c[3];
        vignetteEffect(j, vignetteTerms(j, x, y), o, lum, e);
        MP_OP_ComposeMasked(c, o, e, x, y, j.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// ---- Centre exposure ---------------------------------------------------------------

struct CenterLightJob
{
    SMTLaunchBlock frame;
    CentreFrame at;
    // Centre and edge strengths, both -1..1 for controls in 0..1, with 0 as neutral. Positive
    // values brighten.
    float cv, ev;
};

CenterLightJob g_centre;

// Returns the power for the 0..1 samples: below 1 brightens, above 1 darkens. It runs from 1 - cv
// at the centre to 1 at distance 0.5, then to (1 + ev) cubed at distance 1 and beyond. Both
// branches give 1 at 0.5, so no ring shows there. At distance 0.25, O is 1 and the result is 1 -
// cv / 2.
inline float centreExponent(const CenterLightJob &j, int x, int y)
{
    const float dx = j.at.dx(x), dy = j.at.dy(y);
    const float d = std::sqrt(dx * dx + dy * dy);
    const float O = 1.5f - 2.0f * d;
    if (O > 0.5f)
        return 1.0f - j.cv * MP_Limit(O - 0.5f, 0.0f, 1.0f);
    const float b = 1.0f + j.ev * MP_Limit(2.0f * d - 1.0f, 0.0f, 1.0f);
    return b * b * b;
}

// One exponent serves all three channels of a pixel, so it is computed once outside the channel
// loop.
void MP_calcPixelCenterLight_Worker(TaskFuncParams t)
{
    const CenterLightJob &j = *static_cast<const CenterLightJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = j.frame.src + int64_t(y) * w * 3;
        uint16_t *d = j.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float e = centreExponent(j, x, y);
            for (int c = 0; c < 3; ++c)
                d[c] = MP_ToU16Clamped(std::pow(MP_ToFloat(s[c]), e));
        }
    }
}

void MP_calcPixelCenterLight_LayerWorker(TaskFuncParams t)
{
    const CenterLightJob &j = *static_cast<const CenterLightJob *>(t.work);
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        const float e = centreExponent(j, x, y);
        float eff[3], c[3];
        for (int k = 0; k < 3; ++k)
            eff[k] = std::pow(o[k], e);
        MP_OP_ComposeMasked(c, o, eff, x, y, j.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

} // namespace

int MP_calcPixelBorder(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_border.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kBorderRowBlend, KernelName::MP_calcPixelBorder);
    // Rounding 0..1 gives 0.1..0.35. The lower end must stay equal to the limit the workers test
    // for the hard-edged frame.
    g_border.P = 0.25f * params->p[kBorderRowRounding][0] + 0.1f;
    // Width 0 still leaves a thin frame: 0.001 of the longer side, or 6 pixels of 6000.
    g_border.M = 0.32f * params->p[kBorderRowWidth][0] + 0.001f;
    for (int c = 0; c < 3; ++c)
        g_border.colour[c] = params->p[kBorderRowColour][2 + c];
    // Needs P to be set already and must come before the pixel rows, whose weights read the table.
    fillPowerTable(params, g_border.P);
    MP_OP_RunLookRows(MP_calcPixelBorder_Worker, MP_calcPixelBorder_LayerWorker, MP_OP_Task(params, &g_border),
                      g_border.frame, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelVignette(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_vignette.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kVignetteRowBlend, KernelName::MP_calcPixelVignette);
    const float q = params->p[kVignetteRowIntensity][0] - 0.5f;
    // The control is neutral at 0.5. The factor 3.9 limits k to 1.95 either way for controls in
    // 0..1, so Q in vignetteTerms stays at 0.05 or more.
    g_vignette.k = (q < 0.0f ? -1.0f : 1.0f) * std::fabs(q) * 3.9f;
    // Sharpness 0..1 gives s from 1 to 6, hence table exponents from 3 to 108.
    const float s = 5.0f * params->p[kVignetteRowSharpness][0] + 1.0f;
    g_vignette.at.set(width, height, params->p[kVignetteRowAspect][0], params->p[kVignetteRowPosition][0],
                      params->p[kVignetteRowPosition][1]);
    for (int c = 0; c < 3; ++c)
        g_vignette.tint[c] = params->p[kVignetteRowTint][2 + c];
    g_vignette.greyTint = g_vignette.tint[0] == g_vignette.tint[1] && g_vignette.tint[1] == g_vignette.tint[2];
    fillPowerTable(params, 3.0f * (s * s));
    MP_OP_RunLookRows(MP_calcPixelVignette_Worker, MP_calcPixelVignette_LayerWorker, MP_OP_Task(params, &g_vignette),
                      g_vignette.frame, MP_PROGRESS_EVERY_4TH);
    return MP_SUCCESS;
}

int MP_calcPixelCenterLight(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_centre.frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kCenterLightRowBlend, KernelName::MP_calcPixelCenterLight);
    // The two controls run in opposite directions on purpose of the formulas: cv is subtracted
    // from the exponent and ev is added, so raising either control above 0.5 brightens its zone.
    g_centre.cv = 2.0f * params->p[kCenterLightRowCentre][0] - 1.0f;
    g_centre.ev = 1.0f - 2.0f * params->p[kCenterLightRowEdges][0];
    g_centre.at.set(width, height, params->p[kCenterLightRowAspect][0], params->p[kCenterLightRowPosition][0],
                    params->p[kCenterLightRowPosition][1]);
    MP_OP_RunLookRows(MP_calcPixelCenterLight_Worker, MP_calcPixelCenterLight_LayerWorker,
                      MP_OP_Task(params, &g_centre), g_centre.frame, MP_PROGRESS_EVERY_4TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_FrameVignetteRows()
{
    // The halo is 0 because each output pixel reads only its own source pixel. The whole-image
    // mark is needed because distances are divided by the width and height passed in: a stripe
    // would get a frame or centre of its own.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelBorder).haloOf(MP_HaloConstant(0)).areas(kBorderRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelVignette).haloOf(MP_HaloConstant(0)).areas(kVignetteRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelCenterLight).haloOf(MP_HaloConstant(0)).areas(kCenterLightRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
