// The surface textures. Phases: (stone only: the texture copied to RGB48 in
// the driver thread and turned on the thread pool), then the banded pixel
// phase into the scratch buffer with progress after every 4th band, then the
// copy into the target. One pair of row workers serves all seven: each
// material is an Op with the effect colour (masked path) and the plain store.
#include "operators/artistic/surface_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "engine/twirl_warp.h"
#include "operators/artistic/overlay_texture.h"
#include "operators/operator_frame.h"

namespace {

// Holds all that the row workers read for one material. A driver checks the call, loads its
// relief, gets the scratch buffer, lets beginJob fill in the frame and the tiling, adds the
// shading values of its material and starts MP_OV_RunPixels with the matching Op. The Op turns a
// pixel into a texture position, samples the relief there, shifts the place where the photograph
// is read and multiplies the colour found by a brightness. Fields that a material does not set
// stay zero from beginJob.
struct SurfaceJob
{
    // Displaced reads take the photograph from frame.src while results go to the scratch buffer,
    // so a pixel still finds unchanged neighbours when source and target are one buffer.
    SMTLaunchBlock frame;  // dst: the scratch buffer
    const uint8_t *tex8;   // 8-bit RGB relief (all but stone)
    const uint16_t *tex16; // the turned RGB48 relief (stone)
    int tw, th;
    // Both steps use the same scale over the shorter side, so a tile covers equally many pixels in
    // each direction. A relief 512 texels wide with scale 1.5 and a shorter side of 3000 gives kx
    // = 0.256, one tile per 2000 pixels.
    float kx, ky;          // texture steps per pixel
    float offX, offY;      // texture position of pixel (0, 0), negated
    float E, U;
    float shade;           // k of the relief shading
    float tint[3];         // paper: k per channel
    float lx, ly, nl, gs, gl, q; // metal and waves
};

// There is a single job for all materials: beginJob clears it and the driver completes it before
// the pixel phase, so nothing may write to it while the workers run.
SurfaceJob g_surface;

// Positions are fractional and, after the displacement, can lie outside the picture near its
// edges; the handling there is left to the sampler.
inline void photoAt(const SurfaceJob &j, float x, float y, MP_float3 *a)
{
    MP_tex2D16intBilinear(a, x, y, j.frame.width, j.frame.height, j.frame.src);
}

// ---- Relief shading: cloth, linen, cracks, stone ----------------------------------

template <bool Stone>
struct ReliefOp
{
    // Yields the displaced photo colour and the brightness f separately, so that effect and plain
    // share one calculation. f is 1 where g = 1 / shade: with E = 0.5 and shade = 1.8 it runs from
    // 0.5 at g = 0 through 1 at about g = 0.56 to 1.4 at g = 1.
    static void shade(const SurfaceJob &j, int x, int y, MP_float3 *a, float *f)
    {
        // The tiling is centred on the picture, so pixels left of or above the middle get negative
        // texture positions, which the sampler has to wrap.
        const float tx = float(x) * j.kx - j.offX, ty = float(y) * j.ky - j.offY;
        const float g = Stone ? MP_tex2D16intBilinearSeemlessG(tx, ty, j.tw, j.th, j.tex16)
                              : MP_tex2D8intBilinearSeemlessG(tx, ty, j.tw, j.th, j.tex8);
        // A height of 0.5 leaves the photograph in place. With U = 5 a height of 1 reads it at (x
        // - 5, y + 5) and a height of 0 at (x + 5, y - 5), so the shift always runs along one
        // diagonal.
        const float d = (2.0f * g - 1.0f) * j.U;
        photoAt(j, float(x) - d, float(y) + d, a);
        *f = 1.0f - j.E + j.shade * j.E * g;
    }
    static void effect(const SurfaceJob &j, int x, int y, const uint16_t *, float *e)
    {
        MP_float3 a;
        float f;
        shade(j, x, y, &a, &f);
        // The product is not limited here; f above 1 can lift a bright channel past 1.
        e[0] = a.x * f, e[1] = a.y * f, e[2] = a.z * f;
    }
    static void plain(const SurfaceJob &j, int x, int y, const uint16_t *s, uint16_t *d)
    {
        MP_float3 a;
        float f;
        shade(j, x, y, &a, &f);
        d[0] = MP_UnitsToU16(a.x * 65535.0f * f);
        d[1] = MP_UnitsToU16(a.y * 65535.0f * f);
        d[2] = MP_UnitsToU16(a.z * 65535.0f * f);
    }
};

// ---- Tinted shading: paper ----------------------------------------------------------

struct PaperOp
{
    // Unlike the relief materials, paper takes the two shifts from separate channels, red for x
    // and blue for y, and only the green value shades.
    static void effect(const SurfaceJob &j, int x, int y, const uint16_t *, float *e)
    {
        MP_float3 t, a;
        MP_tex2D8intBilinearSeemless(&t, float(x) * j.kx - j.offX, float(y) * j.ky - j.offY, j.tw, j.th, j.tex8);
        photoAt(j, float(x) + j.U * (2.0f * t.x - 1.0f), float(y) - j.U * (2.0f * t.z - 1.0f), &a);
        const float base = 1.0f - j.E;
        // Each channel has its own gain, so the tint grows with the green value and vanishes where
        // it is 0. With E = 0.5 and tint = 0.75 the factor runs from 0.5 at green 0 to 1.25 at
        // green 1.
        e[0] = (base + t.y * j.tint[0]) * a.x;
        e[1] = (base + t.y * j.tint[1]) * a.y;
        e[2] = (base + t.y * j.tint[2]) * a.z;
    }
    static void plain(const SurfaceJob &j, int x, int y, const uint16_t *s, uint16_t *d)
    {
        float e[3];
        effect(j, x, y, s, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    }
};

// ---- Lit shading: metal and waves ----------------------------------------------------

template <bool Wave>
struct LitOp
{
    static void effect(const SurfaceJob &j, int x, int y, const uint16_t *, float *e)
    {
        MP_float3 t, a;
        float tx, ty;
        // The waves stretch one copy of the texture over the whole picture whatever its
        // proportions, so they do not use kx, ky and the offsets; metal repeats its tile.
        if (Wave) {
            tx = float(x) * float(j.tw) / float(j.frame.width);
            ty = float(y) * float(j.th) / float(j.frame.height);
        } else {
            tx = float(x) * j.kx - j.offX;
            ty = float(y) * j.ky - j.offY;
        }
        MP_tex2D8intBilinearSeemless(&t, tx, ty, j.tw, j.th, j.tex8);
        // Maps a channel from 0..1 to a slope from 8 to -8, with 0.5 as flat. The normal is (nx,
        // ny, 1), so its third part never has to be stored.
        const float nx = 8.0f - 16.0f * t.x, ny = 8.0f - 16.0f * t.z;
        // The steeper the slope, the further the shift, at most 8 q pixels per axis: with emboss
        // 0.2 and a blur of 4 pixels, q is 0.8 and the limit is 6.4.
        photoAt(j, float(x) - j.q * nx, float(y) + j.q * ny, &a);
        const float dot = nx * j.lx + ny * j.ly + 1.0f;
        // l is the cosine between the normal and the light (lx, ly, 1). It must be 0 for slopes
        // turned away, because it is squared below and a negative cosine would otherwise light
        // them like slopes facing the light.
        const float l = dot > 0.0f ? dot / std::sqrt((1.0f + nx * nx + ny * ny) * j.nl) : 0.0f;
        const float g = Wave ? 2.0f * 0.33333f * (a.x + a.y + a.z) - 1.0f : 2.0f * t.y - 1.0f;
        // The waves pull only the bright half of the photo towards its grey:
        // a negative pull on the dark half would push every shadow below 0,
        // pure black. There the light alone shades (bright > 0.2 for E <= 0.4).
        const float w = (Wave ? std::max(g, 0.0f) : g) * j.gs;
        // The first part lies between 1 - 2E and 1, and the light adds up to gl on top. For E =
        // 0.2 and g = 0 it is 0.8, to which a flat texel under a light at (0.25, -0.25) adds 0.89
        // gl.
        const float bright = (j.E * g + 1.0f - j.E) + l * l * j.gl;
        // The mix equals a + w (1 - a): w = 0.4 turns 0.5 into 0.7, while the negative w of a dark
        // metal texel moves the channel away from 1 and can take it below 0.
        e[0] = bright * (w + (1.0f - w) * a.x);
        e[1] = bright * (w + (1.0f - w) * a.y);
        e[2] = bright * (w + (1.0f - w) * a.z);
    }
    static void plain(const SurfaceJob &j, int x, int y, const uint16_t *s, uint16_t *d)
    {
        float e[3];
        effect(j, x, y, s, e);
        for (int k = 0; k < 3; ++k)
            d[k] = Wave ? MP_UnitsToU16(e[k] * 65535.0f) : MP_ToU16Clamped(e[k]);
    }
};

// The common start: frame (areas prepared), texture and the centred tiling
// of one tile per m / s pixels (m the shorter side).
void beginJob(int width, int height, uint16_t *src, uint16_t *scratch, Params *params, int comboRow,
              const char *kernel, const MP_OV_Texture &tex, float scale)
{
    // Clears what the previous material left behind, so the drivers must set E, U, the shading and
    // the light after this call.
    g_surface = SurfaceJob{};
    g_surface.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, comboRow, kernel);
    g_surface.tex8 = tex.bytes();
    g_surface.tw = tex.width;
    g_surface.th = tex.height;
    // The shorter side fixes the tile size, so turning a picture from landscape to portrait keeps
    // the pattern's scale.
    const float m = MP_fmin(float(width), float(height));
    g_surface.kx = (scale / m) * float(tex.width);
    g_surface.ky = (scale / m) * float(tex.height);
    // Puts texture position 0 at the picture's centre: for a width of 4000 and kx = 0.256 the
    // offset is 512, so pixel 0 reads -512 and pixel 2000 reads 0.
    g_surface.offX = 0.5f * float(width) * g_surface.kx;
    g_surface.offY = 0.5f * float(height) * g_surface.ky;
}

// Cloth, linen and cracks: one operator with three slot ranges.
int runRelief(int width, int height, uint16_t *src, uint16_t *dst, Params *params, const char *kernel,
              int firstSlot)
{
    // The steps that can fail come before beginJob, which prepares the frame and its areas, so an
    // early return leaves nothing half set up.
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    MP_OV_Texture tex;
    if (!MP_OV_ReadSlot(MP_OV_Slot(params, kSurfaceRowType, firstSlot, 6), 3, &tex))
        return MP_OUTOFMEMORY;
    uint16_t *scratch = MP_OV_ScratchImage(width, height);
    if (!scratch)
        return MP_OUTOFMEMORY;
    // Gives 1 to 6 tiles along the shorter side; a slider at 0.1 gives 1.5.
    const float s = MP_OV_Unit(params->p[kSurfaceRowFineness][0], 0.1f) * 5.0f + 1.0f;
    beginJob(width, height, src, scratch, params, kSurfaceRowCombo, kernel, tex, s);
    g_surface.E = MP_OV_Unit(params->p[kSurfaceRowEmboss][0], 0.5f);
    // U is a distance in pixels, hence the preview factor: a slider at 0.25 gives 5 pixels at
    // factor 1.
    g_surface.U = MP_OV_Unit(params->p[kSurfaceRowBlur][0], 0.25f) * 20.0f * MP_OV_PreviewScale(params);
    g_surface.shade = 1.8f;
    return MP_OV_RunPixels<ReliefOp<false>>(g_surface, params, dst);
}

} // namespace

int MP_calcPixelStructureCloth(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runRelief(width, height, src, dst, params, KernelName::MP_calcPixelStructureCloth, kClothFirstSlot);
}

int MP_calcPixelStructureLinen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runRelief(width, height, src, dst, params, KernelName::MP_calcPixelStructureLinen, kLinenFirstSlot);
}

int MP_calcPixelStructureCrack(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runRelief(width, height, src, dst, params, KernelName::MP_calcPixelStructureCrack, kCrackFirstSlot);
}

int MP_calcPixelStructureStone(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    MP_OV_Texture tex;
    if (!MP_OV_ReadSlot(MP_OV_Slot(params, kStoneRowType, kStoneFirstSlot, 27), 3, &tex))
        return MP_OUTOFMEMORY;
    uint16_t *scratch = MP_OV_ScratchImage(width, height);
    const size_t texels = MP_PixelCount(tex.width, tex.height);
    // Each buffer is requested only if the one before it was obtained, so the single test of
    // turned covers all three, and freeing a null copy does nothing.
    uint16_t *copy = scratch ? static_cast<uint16_t *>(std::malloc(texels * 6)) : nullptr;
    uint16_t *turned = copy ? static_cast<uint16_t *>(std::malloc(texels * 6)) : nullptr;
    if (!turned) {
        std::free(copy);
        return MP_OUTOFMEMORY;
    }
    // Each byte b becomes b * 256 (255 gives 65280), then the turn about the
    // texture centre, wrapping around its edges.
    const uint8_t *bytes = tex.bytes();
    for (size_t i = 0; i < texels * 3; ++i)
        copy[i] = uint16_t(bytes[i] << 8);
    const float angle = MP_OV_Unit(params->p[kStoneRowAngle][0], 0.0f);
    // The turn needs separate input and output, and it must be finished before the pixel phase,
    // which samples only the turned relief.
    if (MP_MT_PolarTwirlRGB48(tex.width, tex.height, copy, turned, 0.5f * angle + 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 1) !=
        0) {
        std::free(copy);
        std::free(turned);
        return MP_OUTOFMEMORY;
    }
    const float s = MP_OV_Unit(params->p[kStoneRowFineness][0], 0.25f) * 3.0f + 1.0f;
    // One tile per 2 m / s pixels, moved by the position in tiles.
    beginJob(width, height, src, scratch, params, kStoneRowCombo, KernelName::MP_calcPixelStructureStone, tex,
             s * 0.5f);
    const float m = MP_fmin(float(width), float(height));
    g_surface.kx = (s / (2.0f * m)) * float(tex.width);
    g_surface.ky = (s / (2.0f * m)) * float(tex.height);
    // A position of 0.5 means no shift. At 0.75, ox is 0.25 and a relief 512 texels wide gets 128
    // added to offX, which moves the pattern a quarter tile towards larger x.
    const float ox = MP_OV_Unit(params->p[kStoneRowPosition][0], 0.5f) - 0.5f;
    const float oy = MP_OV_Unit(params->p[kStoneRowPosition][1], 0.5f) - 0.5f;
    g_surface.offX = 0.5f * float(width) * g_surface.kx + ox * float(tex.width);
    g_surface.offY = 0.5f * float(height) * g_surface.ky + oy * float(tex.height);
    // ReliefOp<true> samples tex16 instead, so the 8-bit pointer set by beginJob is dropped.
    g_surface.tex8 = nullptr;
    g_surface.tex16 = turned;
    g_surface.E = MP_OV_Unit(params->p[kStoneRowEmboss][0], 0.5f);
    g_surface.U = MP_OV_Unit(params->p[kStoneRowBlur][0], 0.25f) * 20.0f * MP_OV_PreviewScale(params);
    g_surface.shade = 2.5f;
    const int ret = MP_OV_RunPixels<ReliefOp<true>>(g_surface, params, dst);
    // The workers read turned through the job, so it may be freed only once the pixel phase has
    // returned.
    std::free(copy);
    std::free(turned);
    return ret;
}

int MP_calcPixelStructurePaper(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    MP_OV_Texture tex;
    if (!MP_OV_ReadSlot(MP_OV_Slot(params, kPaperRowType, kPaperFirstSlot, 6), 3, &tex))
        return MP_OUTOFMEMORY;
    uint16_t *scratch = MP_OV_ScratchImage(width, height);
    if (!scratch)
        return MP_OUTOFMEMORY;
    const float s = MP_OV_Unit(params->p[kPaperRowFineness][0], 0.1f) * 5.0f + 1.0f;
    beginJob(width, height, src, scratch, params, kPaperRowCombo, KernelName::MP_calcPixelStructurePaper, tex, s);
    const float e = MP_OV_Unit(params->p[kPaperRowEmboss][0], 0.5f);
    g_surface.E = e;
    // The emboss slider also sets the shift, 15 pixels at 0.5 and factor 1. At 0 the shift, the
    // tint and the darkening all vanish together.
    g_surface.U = e * 30.0f * MP_OV_PreviewScale(params);
    float t[3];
    // The floor keeps the division by the largest channel defined; a black tint becomes three
    // equal values and acts like white.
    for (int k = 0; k < 3; ++k)
        t[k] = MP_fmax(MP_OV_Unit(params->p[kPaperRowTint][2 + k], 1.0f), 0.001f);
    const float largest = MP_fmax(MP_fmax(t[0], t[1]), t[2]);
    // Dividing by the largest channel keeps the hue and drops the tint's brightness: the tint (1,
    // 0.5, 0.25) with e = 0.5 gives gains of 0.75, 0.5 and 0.375.
    for (int k = 0; k < 3; ++k)
        g_surface.tint[k] = e * (t[k] / largest + 0.5f);
    return MP_OV_RunPixels<PaperOp>(g_surface, params, dst);
}

namespace {

// Metal and waves: the light, the emboss (0..0.4) and the displacement scale.
void setLight(const Params *params, int lightRow, float emboss, float blur)
{
    g_surface.lx = MP_OV_Unit(params->p[lightRow][0], 0.75f) - 0.5f;
    g_surface.ly = MP_OV_Unit(params->p[lightRow][1], 0.25f) - 0.5f;
    // The squared length of the light vector (lx, ly, 1), computed once here; it is at least 1, so
    // the division in LitOp cannot meet a zero.
    g_surface.nl = g_surface.lx * g_surface.lx + g_surface.ly * g_surface.ly + 1.0f;
    g_surface.E = emboss;
    g_surface.U = blur;
    g_surface.gs = std::sqrt(emboss);
    g_surface.gl = std::sqrt(emboss / 0.4f);
    g_surface.q = emboss * blur;
}

} // namespace

int MP_calcPixelStructureMetal(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    MP_OV_Texture tex;
    if (!MP_OV_ReadSlot(MP_OV_Slot(params, kMetalRowType, kMetalFirstSlot, 6), 3, &tex))
        return MP_OUTOFMEMORY;
    uint16_t *scratch = MP_OV_ScratchImage(width, height);
    if (!scratch)
        return MP_OUTOFMEMORY;
    const float s = MP_OV_Unit(params->p[kMetalRowFineness][0], 0.1f) * 1.5f + 1.0f;
    beginJob(width, height, src, scratch, params, kMetalRowCombo, KernelName::MP_calcPixelStructureMetal, tex, s);
    setLight(params, kMetalRowLight, MP_OV_Unit(params->p[kMetalRowEmboss][0], 0.5f) * 0.4f,
             MP_OV_Unit(params->p[kMetalRowBlur][0], 0.25f) * 16.0f * MP_OV_PreviewScale(params));
    return MP_OV_RunPixels<LitOp<false>>(g_surface, params, dst);
}

int MP_calcPixelStructureWave(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    MP_OV_Texture tex;
    if (!MP_OV_ReadSlot(MP_OV_Slot(params, kWaveTexRowType, kWaveFirstSlot, 3), 3, &tex))
        return MP_OUTOFMEMORY;
    uint16_t *scratch = MP_OV_ScratchImage(width, height);
    if (!scratch)
        return MP_OUTOFMEMORY;
    // The scale of 1 has no influence on the result, since LitOp<true> stretches the texture over
    // the picture by itself.
    beginJob(width, height, src, scratch, params, kWaveTexRowCombo, KernelName::MP_calcPixelStructureWave, tex, 1.0f);
    setLight(params, kWaveTexRowLight, MP_OV_Unit(params->p[kWaveTexRowEmboss][0], 0.5f) * 0.4f,
             MP_OV_Unit(params->p[kWaveTexRowBlur][0], 0.5f) * 256.0f * MP_OV_PreviewScale(params));
    return MP_OV_RunPixels<LitOp<true>>(g_surface, params, dst);
}

MP_KernelRows MP_SurfaceTextureRows()
{
    // Cloth, linen and cracks share one row layout and therefore one areas row; each other
    // material names the row of its own enum.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelStructureCloth).haloOf(MP_HaloConstant(0)).areas(kSurfaceRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureLinen).haloOf(MP_HaloConstant(0)).areas(kSurfaceRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureCrack).haloOf(MP_HaloConstant(0)).areas(kSurfaceRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureStone).haloOf(MP_HaloConstant(0)).areas(kStoneRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructurePaper).haloOf(MP_HaloConstant(0)).areas(kPaperRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureMetal).haloOf(MP_HaloConstant(0)).areas(kMetalRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureWave).haloOf(MP_HaloConstant(0)).areas(kWaveTexRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
