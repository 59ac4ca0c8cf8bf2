// Moon and glass pane.
// Moon phases: the layer in the scratch buffer cleared; the disc (row offsets
// -O .. O - 1 around the centre, written over the layer), the halo (offsets
// -R .. R - 1, added onto it), each as a row phase over its offsets without
// progress; then the composite into the target in bands with progress after
// every 8th band. Each offset row writes only its own layer row.
// Glass: one banded pixel phase into the scratch buffer (progress after every
// 4th band), then the copy into the target.
#include "operators/artistic/moon_glass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "operators/artistic/overlay_texture.h"
#include "operators/operator_frame.h"

namespace {

// Renders a lit sphere and its halo into a scratch layer and adds that layer to the photo;
// separately, bends and shades the photo through a tiled relief. Both entry points check their
// input, texture and scratch buffer before the target is written, then fill a file-level job
// struct whose address reaches the row workers. The moon phases must run as disc, halo, composite:
// the halo adds onto what the disc wrote, and the composite reads the sum. The glass samples the
// photo away from the current pixel, so its result goes to the scratch buffer first.
constexpr float kPi = 3.1415927f;

struct MoonJob
{
    SMTLaunchBlock frame;
    uint16_t *layer;
    const uint8_t *tex;
    int tw, th;
    int cx, cy;
    float K, Kg;      // disc and halo radius
    int O, R;         // their offset ranges -O .. O - 1 and -R .. R - 1
    float lv[3];      // light vector
    float lvNorm2;    // |Lv|^2
    float colour[3];
    float glow;       // l
    float fade;       // 1 - |phase - 0.5| * 2
    float intensity;
    bool panorama;
};

// Reset and refilled by MP_calcPixelMoon; the workers only read it, so its fields must not change
// while a phase runs.
MoonJob g_moon;

// The % operator keeps the sign of the dividend, so a negative remainder is lifted by w: column -3
// at width 100 gives -3 and then 97.
inline int wrapColumn(int c, int w)
{
    const int m = c % w;
    return m < 0 ? m + w : m;
}

// The column of offset x: wrapped in panorama mode, -1 outside the image.
inline int moonColumn(const MoonJob &j, int x)
{
    const int c = j.cx + x;
    if (j.panorama)
        return wrapColumn(c, j.frame.width);
    return c >= 0 && c < j.frame.width ? c : -1;
}

// Treats each offset as a point on a sphere facing the viewer and keeps the points whose normal is
// turned against the light vector. The unlit part keeps the layer's cleared zero, so the composite
// adds nothing there.
void MP_calcMoonDisc_Worker(TaskFuncParams t)
{
    const MoonJob &j = *static_cast<const MoonJob *>(t.work);
    const float invK = 1.0f / j.K;
    for (int i = t.first; i < t.end; ++i) {
        const int y = i - j.O, row = j.cy + y;
        if (row < 0 || row >= j.frame.height)
            continue;
        uint16_t *line = j.layer + int64_t(row) * j.frame.width * 3;
        for (int x = -j.O; x < j.O; ++x) {
            const float d = std::sqrt(float(x) * float(x) + float(y) * float(y)) * invK;
            if (!(d < 1.0f))
                continue;
            // d is the plain distance ratio, not its square, so the normal is not of unit length:
            // d = 0.75 gives z = 0.5 and a squared length of 0.8125. The cosine below therefore
            // divides by the normal's own length.
            const float z = std::sqrt(1.0f - d);
            const float nx = float(x) / j.K, ny = float(y) / j.K;
            const float dot = j.lv[0] * nx + j.lv[1] * ny + j.lv[2] * z;
            if (!(dot < 0.0f))
                continue;
            const int col = moonColumn(j, x);
            if (col < 0)
                continue;
            // Both lengths sit under one root. The light part is at least 4 and the normal part at
            // least 0.75, so the divisor cannot reach zero.
            const float cosine = dot / std::sqrt(j.lvNorm2 * (nx * nx + ny * ny + z * z));
            // The cosine is negative here, hence the sign change. At the centre of a full moon it
            // is -1 with z = 1, which gives a shade of 1; towards the rim the shade sinks to 0.01.
            const float shade = -cosine * z * 0.99f + 0.01f;
            MP_float3 s;
            // Maps the offsets -O .. O - 1 to texture positions from 0 to just below the texture
            // size, so the moon picture fills the disc's bounding square.
            MP_tex2D8intBilinear(&s, (0.5f + 0.5f * float(x) / float(j.O)) * float(j.tw),
                                 (0.5f + 0.5f * float(y) / float(j.O)) * float(j.th), j.tw, j.th, j.tex);
            const float v[3] = {s.x, s.y, s.z};
            uint16_t *px = line + int64_t(col) * 3;
            for (int c = 0; c < 3; ++c)
                px[c] = MP_UnitsToU16(v[c] * j.colour[c] * 65535.0f * shade);
        }
    }
}

// Lights a larger sphere of radius Kg in the same way as the disc. It also covers the disc's own
// area, so the disc is brightened too.
void MP_calcMoonGlow_Worker(TaskFuncParams t)
{
    const MoonJob &j = *static_cast<const MoonJob *>(t.work);
    const float invKg = 1.0f / j.Kg;
    for (int i = t.first; i < t.end; ++i) {
        const int y = i - j.R, row = j.cy + y;
        if (row < 0 || row >= j.frame.height)
            continue;
        uint16_t *line = j.layer + int64_t(row) * j.frame.width * 3;
        for (int x = -j.R; x < j.R; ++x) {
            const float D = std::sqrt(float(x) * float(x) + float(y) * float(y)) * invKg;
            if (!(D < 1.0f))
                continue;
            const float z = std::sqrt(1.0f - D);
            const float nx = float(x) / j.Kg, ny = float(y) / j.Kg;
            const float dot = j.lv[0] * nx + j.lv[1] * ny + j.lv[2] * z;
            if (!(dot < 0.0f))
                continue;
            const int col = moonColumn(j, x);
            if (col < 0)
                continue;
            const float cosine = dot / std::sqrt(j.lvNorm2 * (nx * nx + ny * ny + z * z));
            // The factor 1 - D lets the halo run out at its radius, and fade removes it at new
            // moon. At the centre of a full moon a is 1.5, so with glow 0.6 and a white tint about
            // 14745 is added.
            const float a = j.fade * 1.5f * (1.0f - D) * (-z * cosine * 0.99f + 0.01f);
            uint16_t *px = line + int64_t(col) * 3;
            for (int c = 0; c < 3; ++c) {
                const int add = MP_TruncClamp(j.glow * j.colour[c] * 65535.0f * 0.25f * a, -65535, 65535);
                // In panorama mode a halo wider than the picture comes back to the same column and
                // adds again. That stays within one task, because the task owns the whole layer
                // row.
                px[c] = uint16_t(std::clamp(int(px[c]) + add, 0, 65535));
            }
        }
    }
}

// The unmasked variant blends in integers only; the masked one goes through floats for the area
// weight, the blend mode and the opacity.
template <bool Masked>
void moonCompositeRows(TaskFuncParams t)
{
    const MoonJob &j = *static_cast<const MoonJob *>(t.work);
    const Params *p = t.params;
    const int w = j.frame.width, h = j.frame.height;
    // Intensity in 14-bit fixed point. With 0.5, q is 8192, and a photo value of 30000 under a
    // layer value of 20000 becomes 40000.
    const int q = int(j.intensity * 16384.0f);
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w * 3;
        const uint16_t *s = j.frame.src + row;
        const uint16_t *m = j.layer + row;
        uint16_t *d = j.frame.dst + row;
        for (int x = 0; x < w; ++x, s += 3, m += 3, d += 3) {
            if (!Masked) {
                for (int c = 0; c < 3; ++c) {
                    const int64_t v = ((int64_t(s[c]) + m[c]) * q + int64_t(s[c]) * (16384 - q)) >> 14;
                    d[c] = uint16_t(std::min<int64_t>(65535, v));
                }
                continue;
            }
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float weight = 1.0f;
            if (p->geometry_needed != 0) {
                weight = MP_calcGeometryMethodOpacity(x, y, w, h, kMoonRowAreas, p);
                // Outside the areas the original is still written, because the target may be a
                // different buffer from the source.
                if (!(weight > 0.0f)) {
                    for (int c = 0; c < 3; ++c)
                        d[c] = MP_ToU16(o[c]);
                    continue;
                }
            }
            float e[3], out[3];
            for (int c = 0; c < 3; ++c)
                e[c] = MP_fmin(1.0f, j.intensity * (MP_ToFloat(m[c]) + o[c]) + (1.0f - j.intensity) * o[c]);
            MP_calcLayerMethodOpacity(out, o[0], o[1], o[2], e[0], e[1], e[2], j.frame.blendMode, j.frame.opacity);
            for (int c = 0; c < 3; ++c) {
                if (weight < 1.0f)
                    out[c] = weight * out[c] + (1.0f - weight) * o[c];
                d[c] = MP_ToU16Clamped(out[c]);
            }
        }
    }
}

// ---- Glass ------------------------------------------------------------------------------

struct GlassJob
{
    SMTLaunchBlock frame;  // dst: the scratch buffer
    const uint16_t *tex;
    int tw, th;
    // A and B are relief texels per photo pixel; the offsets put the relief's origin at the centre
    // of the photo.
    float A, B, offX, offY;
    float lx, ly, lightNorm;
    float refraction;
};

GlassJob g_glass;

struct GlassOp
{
    static void effect(const GlassJob &j, int x, int y, const uint16_t *, float *e)
    {
        const float X = float(x), Y = float(y);
        const float W = float(j.frame.width), H = float(j.frame.height);
        MP_float3 t, a;
        MP_tex2D16intBilinearSeemless(&t, X * j.A - j.offX, Y * j.B - j.offY, j.tw, j.th, j.tex);
        // Red and blue of the relief carry the two slopes; 0.5 means flat, and the range 0 .. 1
        // becomes 2 .. -2.
        const float sx = 2.0f - 4.0f * t.x, sy = 2.0f - 4.0f * t.z;
        const float k = sx * j.lx + sy * j.ly + 1.0f;
        // Cosine between the surface normal (sx, sy, 1) and the light (lx, ly, 1); surfaces turned
        // away count as 0. Both squared lengths are at least 1, so the division is defined.
        const float cosine = k > 0.0f ? k / std::sqrt((sx * sx + sy * sy + 1.0f) * j.lightNorm) : 0.0f;
        const float b = j.refraction;
        // The shift is at most 2.5 percent of the picture size either way: 25 pixels at width 1000
        // with full refraction and t.x = 1.
        MP_tex2D16intBilinear(&a, X + (t.x - 0.5f) * b * W * 0.05f, Y + (t.z - 0.5f) * b * H * 0.05f,
                              j.frame.width, j.frame.height, j.frame.src);
        // Refraction also drives the shading: at 0 the factor is 1, at full strength it runs from
        // 0.5 to 1.5 around a cosine of 0.5.
        const float f = (cosine - 0.5f) * (b * b) + 1.0f;
        e[0] = MP_Limit(a.x * f, 0.0f, 1.0f);
        e[1] = MP_Limit(a.y * f, 0.0f, 1.0f);
        e[2] = MP_Limit(a.z * f, 0.0f, 1.0f);
    }
    static void plain(const GlassJob &j, int x, int y, const uint16_t *s, uint16_t *d)
    {
        float e[3];
        effect(j, x, y, s, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16(e[k]);
    }
};

} // namespace

int MP_calcPixelMoon(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    MP_OV_Texture tex;
    if (!MP_OV_ReadSlot(kMoonSlot, 3, &tex))
        return MP_OUTOFMEMORY;
    uint16_t *layer = MP_OV_ScratchImage(width, height);
    if (!layer)
        return MP_OUTOFMEMORY;
    g_moon = MoonJob{};
    g_moon.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kMoonRowCombo, KernelName::MP_calcPixelMoon);
    std::memset(layer, 0, MP_PixelCount(width, height) * 6);
    g_moon.layer = layer;
    g_moon.tex = tex.bytes();
    g_moon.tw = tex.width;
    g_moon.th = tex.height;
    const float size = MP_OV_Unit(params->p[kMoonRowSize][0], 0.2f);
    // The added 1 keeps the radius from reaching zero, since the workers divide by it. A 1000 x
    // 800 photo with size 0.2 gives K = 81.
    g_moon.K = MP_fmin(float(width), float(height)) * size * 0.5f + 1.0f;
    const float phase = MP_OV_Unit(params->p[kMoonRowPhase][0], 0.5f);
    // Phase 0.5 makes the light vector (0, 0, -2), which lights the whole disc; phase 0 makes it
    // (0, 0, 2), which lights none of it.
    const float sn = std::sin(2.0f * kPi * phase), cs = std::cos(2.0f * kPi * phase);
    g_moon.lv[0] = 2.0f * sn;
    g_moon.lv[1] = -0.4f * sn;
    g_moon.lv[2] = 2.0f * cs;
    g_moon.lvNorm2 = g_moon.lv[0] * g_moon.lv[0] + g_moon.lv[1] * g_moon.lv[1] + g_moon.lv[2] * g_moon.lv[2];
    g_moon.intensity = MP_OV_Unit(params->p[kMoonRowIntensity][0], 0.8f);
    // The tint runs from white over (255, 240, 96) to (255, 96, 32), and both branches meet at c =
    // 1. The value 0.25 gives c = 0.5 and (255, 247.5, 175.5).
    const float c = 2.0f * MP_OV_Unit(params->p[kMoonRowColour][0], 0.25f);
    float rgb[3];
    if (c < 1.0f) {
        rgb[0] = 255.0f;
        rgb[1] = 255.0f * (1.0f - c) + 240.0f * c;
        rgb[2] = 255.0f * (1.0f - c) + 96.0f * c;
    } else {
        const float e = c - 1.0f;
        rgb[0] = 255.0f;
        rgb[1] = 240.0f * (1.0f - e) + 96.0f * e;
        rgb[2] = 96.0f * (1.0f - e) + 32.0f * e;
    }
    for (int k = 0; k < 3; ++k)
        g_moon.colour[k] = rgb[k] / 255.0f;
    g_moon.glow = 3.0f * MP_OV_Unit(params->p[kMoonRowGlow][0], 0.2f);
    g_moon.Kg = (2.0f * g_moon.glow + 1.0f) * g_moon.K;
    g_moon.fade = 1.0f - std::fabs(phase - 0.5f) * 2.0f;
    g_moon.cx = int(MP_OV_Unit(params->p[kMoonRowPosition][0], 0.5f) * float(width));
    g_moon.cy = int(MP_OV_Unit(params->p[kMoonRowPosition][1], 0.2f) * float(height));
    // Truncating the radius plus one always gives more than the radius, so the loops up to O - 1
    // and R - 1 miss no pixel inside it.
    g_moon.O = int(g_moon.K + 1.0f);
    g_moon.R = int(g_moon.Kg + 1.0f);
    g_moon.panorama = MP_UI_GetPanoramaMode() != 0;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_moon);
    MP_OP_RunRows(MP_calcMoonDisc_Worker, tfp, 2 * g_moon.O);
    MP_OP_RunRows(MP_calcMoonGlow_Worker, tfp, 2 * g_moon.R);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_moon.frame, params) ? moonCompositeRows<true> : moonCompositeRows<false>,
                        tfp, height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelGlasStruct(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    MP_OV_Texture tex;
    if (!MP_OV_ReadSlot(kGlassSlot, 6, &tex))
        return MP_OUTOFMEMORY;
    uint16_t *scratch = MP_OV_ScratchImage(width, height);
    if (!scratch)
        return MP_OUTOFMEMORY;
    g_glass = GlassJob{};
    g_glass.frame = MP_OP_PrepareFrame(width, height, src, scratch, params, kGlassRowCombo,
                                       KernelName::MP_calcPixelGlasStruct);
    g_glass.tex = tex.words();
    g_glass.tw = tex.width;
    g_glass.th = tex.height;
    // m is the number of relief tiles across the photo in both directions: a structure of 0.2
    // gives 0.6 of a tile.
    const float m = MP_OV_Unit(params->p[kGlassRowStructure][0], 0.2f) * 2.5f + 0.1f;
    const float W = float(width), H = float(height);
    g_glass.A = m * (1.0f / W) * float(tex.width);
    g_glass.B = m * (1.0f / H) * float(tex.height);
    g_glass.offX = W * 0.5f * g_glass.A;
    g_glass.offY = H * 0.5f * g_glass.B;
    g_glass.refraction = MP_OV_Unit(params->p[kGlassRowRefraction][0], 0.5f);
    g_glass.lx = MP_OV_Unit(params->p[kGlassRowLight][0], 0.9f) - 0.5f;
    g_glass.ly = MP_OV_Unit(params->p[kGlassRowLight][1], 0.1f) - 0.5f;
    g_glass.lightNorm = g_glass.lx * g_glass.lx + g_glass.ly * g_glass.ly + 1.0f;
    return MP_OV_RunPixels<GlassOp>(g_glass, params, dst);
}

MP_KernelRows MP_MoonGlassRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelMoon).haloOf(MP_HaloConstant(0)).areas(kMoonRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelGlasStruct).haloOf(MP_HaloConstant(0)).areas(kGlassRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
