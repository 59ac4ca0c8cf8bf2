// The texture overlays. Phases: (vignette: the power table of the rounding;
// puzzle: the light response table), then the banded pixel phase into the
// scratch buffer with progress after every 4th band, then the copy into the
// target. Every pixel reads only its own source pixel (projection: the source
// around its projected position), so source and target may be one buffer.
#include "operators/artistic/texture_overlays.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "operators/artistic/overlay_texture.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// One job type serves all the overlays. begin clears it and fills in the frame and the texture,
// then the driver sets the group of fields its Op reads and starts MP_OV_RunPixels. The Ops take
// the job as const; each samples the texture at a place derived from the pixel and combines it
// with the photograph, either as a blend, as a brightness factor or, for the projection, also as a
// distortion.
struct OverlayJob
{
    SMTLaunchBlock frame;  // dst: the scratch buffer
    const uint8_t *tex;
    int tw, th;
    // Projection.
    float share, pull;
    bool mirrored;
    // Vignette: amount, window shift and the texture row of each image row.
    float amount, px, py;
    // Allocated and freed by the vignette driver; it holds one entry per image row and must
    // outlive the pixel phase.
    const float *rowY;
    // Puzzle: texture steps per pixel and the light.
    float stepX, stepY, lx, ly, lightNorm;
    // Flags and motifs: intensity and the motif's share of the texture.
    float intensity, fx, fy;
};

// Shared by all overlay drivers, so it must not be changed while a pixel phase is running.
OverlayJob g_overlay;

// ---- Projection ------------------------------------------------------------------------

struct ProjectionOp
{
    static void effect(const OverlayJob &j, int x, int y, const uint16_t *, float *e)
    {
        const float u = float(x) / float(j.frame.width), v = float(y) / float(j.frame.height);
        MP_float2 t;
        MP_tex2D8intBilinearRG(&t, u * float(j.tw), v * float(j.th), j.tw, j.th, j.tex);
        // The green value sets the local magnification: a smaller k reads a smaller part around
        // the centre. With pull = 0.146, k is 0.87 at green 0 and 0.47 at green 1. As pull is not
        // negative, the divisor is at least 1.
        const float k = 1.0f / (t.y + 1.0f + j.pull);
        float sx = (u - 0.5f) * k + 0.5f, sy = (v - 0.5f) * k + 0.5f;
        // Both axes are flipped, which amounts to a half turn of the photograph and not to a
        // mirror image along one axis.
        if (j.mirrored) {
            sx = 1.0f - sx;
            sy = 1.0f - sy;
        }
        MP_float3 a{0.0f, 0.0f, 0.0f};
        // Positions outside the photograph stay black. This matters at the mirrored edge: with k =
        // 1 the first column has sx = 0, which becomes 1 and is no longer inside.
        if (sx >= 0.0f && sx < 1.0f && sy >= 0.0f && sy < 1.0f)
            MP_tex2D16intBilinear(&a, sx * float(j.frame.width), sy * float(j.frame.height), j.frame.width,
                                  j.frame.height, j.frame.src);
        // Green also darkens, from a factor of 1 at 0 down to 0.5 at 1.
        const float shade = 0.5f + 0.5f * (1.0f - t.y);
        // The part the photograph does not fill is a grey taken from red alone. With share 0.5, a
        // photo channel of 0.8, red 0.4 and green 0.5 the result is (0.4 + 0.2) * 0.75 = 0.45.
        const float rest = (1.0f - j.share) * t.x;
        e[0] = (j.share * a.x + rest) * shade;
        e[1] = (j.share * a.y + rest) * shade;
        e[2] = (j.share * a.z + rest) * shade;
    }
    static void plain(const OverlayJob &j, int x, int y, const uint16_t *s, uint16_t *d)
    {
        float e[3];
        effect(j, x, y, s, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    }
};

// ---- Vignette ----------------------------------------------------------------------------

struct VignetteOp
{
    // Gives the brightness factor from the green value of the texture. At amount 1 it is that
    // value itself and at 0 it is 1; a negative amount brightens where the texture is dark, up to
    // 3 at amount -2, and an amount above 1 can make it negative.
    static float factor(const OverlayJob &j, int x, int y)
    {
        const float b = 2.0f * (float(x) / float(j.frame.width) - 0.5f);
        // The table replaces a pow per pixel and covers only 0..1, so it is read with the distance
        // from the centre, and the side is restored by the sign afterwards.
        const float q0 = MP_workLut[MP_ClampIndex(std::fabs(b) * 65535.0f, 65535)];
        const float q = b < 0.0f ? -q0 : q0;
        // The window spans three quarters of the texture, and px slides it over the remaining
        // quarter: px = 0 reads 0.25 to 1, 0.5 reads 0.125 to 0.875 and 1 reads 0 to 0.75.
        const float tx = ((0.5f * q + 0.5f) * 0.75f + 0.25f * (1.0f - j.px)) * float(j.tw);
        const float h = float(MP_tex2D8intBilinearGInt(tx, j.rowY[y], j.tw, j.th, j.tex)) * MP_INV65535;
        return 1.0f - j.amount * (1.0f - h);
    }
    static void effect(const OverlayJob &j, int x, int y, const uint16_t *s, float *e)
    {
        const float f = factor(j, x, y);
        // The factor can leave 0..1 at both ends, so the colour is limited before it goes to the
        // masked path.
        for (int k = 0; k < 3; ++k)
            e[k] = MP_Limit(float(s[k]) * MP_INV65535 * f, 0.0f, 1.0f);
    }
    static void plain(const OverlayJob &j, int x, int y, const uint16_t *s, uint16_t *d)
    {
        const float f = factor(j, x, y);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_UnitsToU16(float(s[k]) * f);
    }
};

// ---- Puzzle --------------------------------------------------------------------------------

struct PuzzleOp
{
    // Treats red and blue as the slopes of a normal (nx, ny, 2) and returns the response to the
    // light (lx, ly, 1). The constants 2 in dot and 4 under the root both come from that third
    // component and have to change together.
    static float light(const OverlayJob &j, int x, int y)
    {
        MP_float3 t;
        MP_tex2D8intBilinearSeemless(&t, float(x) * j.stepX, float(y) * j.stepY, j.tw, j.th, j.tex);
        const float nx = t.x - 0.5f, ny = t.z - 0.5f;
        const float dot = nx * j.lx + ny * j.ly + 2.0f;
        // The negated test also sends a NaN to 0, so it never reaches the table index.
        if (!(dot > 0.0f))
            return 0.0f;
        // The cosine cannot exceed 1 except by rounding, which the clamped index absorbs. A flat
        // texel under a light at (0.4, -0.4) gives 1 / sqrt(1.32), about 0.87.
        const float c = dot / std::sqrt((nx * nx + ny * ny + 4.0f) * j.lightNorm);
        return MP_workLut[MP_ClampIndex(c * 65535.0f, 65535)];
    }
    // The response reaches 1.2, so texels facing the light can raise a channel above 1; no limit
    // is applied here.
    static void effect(const OverlayJob &j, int x, int y, const uint16_t *s, float *e)
    {
        const float r = light(j, x, y);
        for (int k = 0; k < 3; ++k)
            e[k] = float(s[k]) * MP_INV65535 * r;
    }
    static void plain(const OverlayJob &j, int x, int y, const uint16_t *s, uint16_t *d)
    {
        const float r = light(j, x, y);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_UnitsToU16(float(s[k]) * r);
    }
};

// 1.2 x^(4E): the power rounded to single precision, then times 1.2.
void MP_calcPuzzleLightLut_Worker(TaskFuncParams t)
{
    const SMTPowerLutFields *f = static_cast<const SMTPowerLutFields *>(t.work);
    const float e = f->powExponent;
    for (int i = t.first; i < t.end; ++i) {
        const float v = std::pow(float(i) * MP_INV65535, e);
        MP_workLut[i] = 1.2f * v;
    }
}

// ---- Flags and motifs ---------------------------------------------------------------------

struct FlagOp
{
    // The texture is stretched once over the whole picture, ignoring proportions, and mixed in by
    // a plain blend: at intensity 0.25 a texture value of 1 over a photo value of 0.4 gives 0.25 +
    // 0.3 = 0.55.
    static void effect(const OverlayJob &j, int x, int y, const uint16_t *s, float *e)
    {
        MP_float3 t;
        MP_tex2D8intBilinearSeemless(&t, float(x) * float(j.tw) / float(j.frame.width),
                                     float(y) * float(j.th) / float(j.frame.height), j.tw, j.th, j.tex);
        const float i = j.intensity, r = 1.0f - i;
        e[0] = i * t.x + r * MP_ToFloat(s[0]);
        e[1] = i * t.y + r * MP_ToFloat(s[1]);
        e[2] = i * t.z + r * MP_ToFloat(s[2]);
    }
    static void plain(const OverlayJob &j, int x, int y, const uint16_t *s, uint16_t *d)
    {
        float e[3];
        effect(j, x, y, s, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    }
};

// Multiplies instead of covering: the result is o * (1 - i * (1 - t)), so white in the texture
// leaves the photograph alone and black at intensity 0.25 keeps 75 percent of it.
struct MotifOp
{
    static void effect(const OverlayJob &j, int x, int y, const uint16_t *s, float *e)
    {
        // fx and fy shrink the section of texture around its centre, so the motif keeps its
        // proportions and loses its margins instead of being squeezed.
        const float tx = (0.5f + (float(x) / float(j.frame.width) - 0.5f) * j.fx) * float(j.tw);
        const float ty = (0.5f + (float(y) / float(j.frame.height) - 0.5f) * j.fy) * float(j.th);
        MP_float3 t;
        MP_tex2D8intBilinearSeemless(&t, tx, ty, j.tw, j.th, j.tex);
        const float i = j.intensity, r = 1.0f - i;
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        e[0] = i * (t.x * o[0]) + r * o[0];
        e[1] = i * (t.y * o[1]) + r * o[1];
        e[2] = i * (t.z * o[2]) + r * o[2];
    }
    static void plain(const OverlayJob &j, int x, int y, const uint16_t *s, uint16_t *d)
    {
        float e[3];
        effect(j, x, y, s, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    }
};

// ---- Driver steps ------------------------------------------------------------------------

// Slot, scratch buffer and frame; false (nothing written, no areas prepared)
// when the slot holds no 8-bit RGB texture or the buffer is missing.
bool begin(int width, int height, uint16_t *src, Params *params, int typeRow, int firstSlot, int span,
           int comboRow, const char *kernel)
{
    MP_OV_Texture tex;
    if (!MP_OV_ReadSlot(MP_OV_Slot(params, typeRow, firstSlot, span), 3, &tex))
        return false;
    uint16_t *scratch = MP_OV_ScratchImage(width, height);
    if (!scratch)
        return false;
    g_overlay = OverlayJob{};
    g_overlay.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, comboRow, kernel);
    g_overlay.tex = tex.bytes();
    g_overlay.tw = tex.width;
    g_overlay.th = tex.height;
    return true;
}

// The common driver of the two motif operators, which differ only in their kernel name and their
// range of texture slots.
int runMotif(int width, int height, uint16_t *src, uint16_t *dst, Params *params, const char *kernel,
             int firstSlot, int span)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    if (!begin(width, height, src, params, kMotifRowType, firstSlot, span, kMotifRowCombo, kernel))
        return MP_OUTOFMEMORY;
    g_overlay.intensity = MP_OV_Unit(params->p[kMotifRowIntensity][0], 0.25f);
    // Compares the proportions of picture and texture and crops the longer texture direction. For
    // a 4000 x 3000 picture and a square texture, ai is 1.33, fx is 1 and fy is 0.75, so the
    // middle three quarters of the height are used. Neither value exceeds 1, so the section stays
    // within one tile.
    const float ai = float(width) / float(height), at = float(g_overlay.tw) / float(g_overlay.th);
    g_overlay.fx = ai >= at ? 1.0f : ai / at;
    g_overlay.fy = ai >= at ? at / ai : 1.0f;
    return MP_OV_RunPixels<MotifOp>(g_overlay, params, dst);
}

} // namespace

int MP_calcPixelStructureProjection(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    if (!begin(width, height, src, params, kProjectionRowType, kProjectionFirstSlot, 5, kProjectionRowCombo,
               KernelName::MP_calcPixelStructureProjection))
        return MP_OUTOFMEMORY;
    // Keeps the photograph's share between 0.1 and 0.9, so neither the photograph nor the texture
    // grey ever drops out entirely.
    g_overlay.share = MP_OV_Unit(params->p[kProjectionRowExposure][0], 0.498f) * 0.8f + 0.1f;
    // Runs from about 0.68 at slider 0 down to 0 at slider 1, so a higher setting means less
    // shrinking of the area read. At 0.7 it is about 0.146.
    g_overlay.pull = 1.0f - std::sqrt(MP_OV_Unit(params->p[kProjectionRowPerspective][0], 0.7f) * 0.9f + 0.1f);
    g_overlay.mirrored = MP_OV_Unit(params->p[kProjectionRowMirror][0], 1.0f) > 0.5f;
    return MP_OV_RunPixels<ProjectionOp>(g_overlay, params, dst);
}

int MP_calcPixelStructureVignette(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    // Requested before begin, so that a failure here leaves the job and the areas untouched; each
    // later exit has to free it.
    float *rowY = static_cast<float *>(std::malloc(size_t(height) * sizeof(float)));
    if (!rowY)
        return MP_OUTOFMEMORY;
    if (!begin(width, height, src, params, kVignetteTexRowType, kVignetteTexFirstSlot, 20, kVignetteTexRowCombo,
               KernelName::MP_calcPixelStructureVignette)) {
        std::free(rowY);
        return MP_OUTOFMEMORY;
    }
    // Maps the slider to -2..2 with no effect at 0.5; 0.75 gives 1.
    g_overlay.amount = MP_OV_Unit(params->p[kVignetteTexRowAmount][0], 0.75f) * 4.0f - 2.0f;
    // The exponent lies between 1 and 2. At 1 the texture is spread evenly; at 2 a point halfway
    // to the edge reads only a quarter of the way out, which widens the middle of the vignette.
    const float k = MP_OV_Unit(params->p[kVignetteTexRowRounding][0], 0.0f) + 1.0f;
    g_overlay.px = MP_OV_Unit(params->p[kVignetteTexRowPosition][0], 0.5f);
    g_overlay.py = MP_OV_Unit(params->p[kVignetteTexRowPosition][1], 0.5f);
    // The rows with pow itself, the columns through the table.
    for (int y = 0; y < height; ++y) {
        // The row position does not depend on x, so it is worked out once per row. It follows the
        // same curve and window as the columns in VignetteOp::factor, and the two must be changed
        // together.
        const float a = 2.0f * (float(y) / float(height) - 0.5f);
        const float r0 = std::pow(std::fabs(a), k);
        const float r = a < 0.0f ? -r0 : r0;
        rowY[y] = ((0.5f * r + 0.5f) * 0.75f + 0.25f * (1.0f - g_overlay.py)) * float(g_overlay.th);
    }
    g_overlay.rowY = rowY;
    SMTPowerLutFields fields{};
    fields.powExponent = k;
    // The table must be complete before the pixel phase, because factor looks up each column in
    // it.
    MP_OP_RunTable(MP_calcPowLut_Worker, MP_OP_Task(params, &fields));
    const int ret = MP_OV_RunPixels<VignetteOp>(g_overlay, params, dst);
    std::free(rowY);
    return ret;
}

int MP_calcPixelStructurePuzzle(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    if (!begin(width, height, src, params, kPuzzleRowType, kPuzzleFirstSlot, 6, kPuzzleRowCombo,
               KernelName::MP_calcPixelStructurePuzzle))
        return MP_OUTOFMEMORY;
    // Gives 1 to 4 repeats of the texture along each side, so its tiles take on the proportions of
    // the picture.
    const float s = MP_OV_Unit(params->p[kPuzzleRowFineness][0], 0.0f) * 3.0f + 1.0f;
    g_overlay.stepX = s * float(g_overlay.tw) / float(width);
    g_overlay.stepY = s * float(g_overlay.th) / float(height);
    g_overlay.lx = MP_OV_Unit(params->p[kPuzzleRowLight][0], 0.9f) - 0.5f;
    g_overlay.ly = MP_OV_Unit(params->p[kPuzzleRowLight][1], 0.1f) - 0.5f;
    // The squared length of the light vector (lx, ly, 1), never below 1; light divides by its root
    // for each pixel.
    g_overlay.lightNorm = g_overlay.lx * g_overlay.lx + g_overlay.ly * g_overlay.ly + 1.0f;
    SMTPowerLutFields fields{};
    // At slider 0.5 the exponent is 2. Larger values darken slopes turned from the light more
    // strongly, as the cosine is raised to a higher power.
    fields.powExponent = 4.0f * MP_OV_Unit(params->p[kPuzzleRowEmboss][0], 0.5f);
    MP_OP_RunTable(MP_calcPuzzleLightLut_Worker, MP_OP_Task(params, &fields));
    return MP_OV_RunPixels<PuzzleOp>(g_overlay, params, dst);
}

int MP_calcPixelFlags(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    if (!begin(width, height, src, params, kMotifRowType, kFlagFirstSlot, 31, kMotifRowCombo,
               KernelName::MP_calcPixelFlags))
        return MP_OUTOFMEMORY;
    // fx and fy stay zero here, because FlagOp stretches the texture and does not crop it.
    g_overlay.intensity = MP_OV_Unit(params->p[kMotifRowIntensity][0], 0.25f);
    return MP_OV_RunPixels<FlagOp>(g_overlay, params, dst);
}

int MP_calcPixelMotiv(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runMotif(width, height, src, dst, params, KernelName::MP_calcPixelMotiv, kFootballFirstSlot, 9);
}

int MP_calcPixelHWMotiv(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runMotif(width, height, src, dst, params, KernelName::MP_calcPixelHWMotiv, kHalloweenFirstSlot, 17);
}

MP_KernelRows MP_TextureOverlayRows()
{
    // The flags and both motif operators read the same row layout and so name the same areas row.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelStructureProjection).haloOf(MP_HaloConstant(0))
            .areas(kProjectionRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureVignette).haloOf(MP_HaloConstant(0))
            .areas(kVignetteTexRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructurePuzzle).haloOf(MP_HaloConstant(0)).areas(kPuzzleRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelFlags).haloOf(MP_HaloConstant(0)).areas(kMotifRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelMotiv).haloOf(MP_HaloConstant(0)).areas(kMotifRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelHWMotiv).haloOf(MP_HaloConstant(0)).areas(kMotifRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
