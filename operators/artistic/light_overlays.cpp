// The light overlays. Each reads its 8-bit slot and gets its buffers first
// (-1 before anything is written when one is missing), expands and turns the
// texture, places it into a cleared full-size light layer (one placement for
// all five, as a row phase), then adds the layer in banded pixel passes into
// the scratch buffer and copies the result to the target at the end.
#include "operators/artistic/light_overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/area_weighting.h"
#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/pixel_sampling.h"
#include "engine/twirl_warp.h"
#include "operators/artistic/overlay_support.h"

namespace {

// Shared by all overlays, each of which uses a part: the spot takes colour, the glow kinds and the
// firework take hue and saturation.
struct LightJob
{
    SMTLaunchBlock frame;  // src: the pass's source; dst: the scratch buffer
    const uint16_t *layer;
    float strength, hue, saturation;
    float colour[3];
    float exponent;  // table phases
};

// runPass hands this object to the workers, so it must not change while a pass is running, and
// overlay calls must not overlap.
LightJob g_light;

bool validCall(int width, int height, const uint16_t *src, const uint16_t *dst, const Params *params)
{
    return src && dst && params && width > 0 && height > 0;
}

uint64_t imageBytes(int width, int height)
{
    // Widened before multiplying: 40000 x 40000 pixels need 9.6 billion bytes, more than 32 bits
    // hold.
    return uint64_t(width) * uint64_t(height) * 6;
}

// ---- Placement ----------------------------------------------------------------------

// The texture rectangle x0..x1, y0..y1 on the image and the rows and columns
// of it inside the image. A texel row is (y - y0) / (y1 - y0) th, or (y - y0)
// (th / (y1 - y0)) for the burst; a texel column (x - x0) (tw / (x1 - x0)).
// Rows are sampled only strictly inside 0..th - 1, columns (with the column
// test) strictly inside 0..tw - 1. The burst first reads its jitter map.
struct Placement
{
    // The unclipped rectangle may reach far outside the image and remains the basis of the texture
    // coordinates; clipping it instead would shift and stretch the texture.
    int x0, x1, y0, y1;
    int x0c, x1c, y0c, y1c;
    const uint16_t *tex;  // RGB48
    int tw, th;
    bool columnTest, rowProduct;
    const uint16_t *jitter;  // RGB48 of the texture's size, or null
    uint16_t *layer;
    int width;
};

// hx and hy are half the extents. With cx = 100, hx = 150 and a width of 200 the rectangle runs
// from -50 to 250 and is clipped to 0..200, so image column 0 samples a sixth of the way into the
// texture.
Placement placementOf(float cx, float cy, float hx, float hy, int width, int height)
{
    // Zeroed, so the column test, the row product and the jitter are off until the caller turns
    // them on.
    Placement p{};
    const int lim = 1 << 30;
    p.x0 = MP_TruncClamp(cx - hx, -lim, lim);
    p.x1 = MP_TruncClamp(cx + hx, -lim, lim);
    p.y0 = MP_TruncClamp(cy - hy, -lim, lim);
    p.y1 = MP_TruncClamp(cy + hy, -lim, lim);
    p.x0c = std::clamp(p.x0, 0, width);
    p.x1c = std::clamp(p.x1, 0, width);
    p.y0c = std::clamp(p.y0, 0, height);
    p.y1c = std::clamp(p.y1, 0, height);
    p.width = width;
    return p;
}

void placeTexture_Worker(TaskFuncParams t)
{
    const Placement &p = *static_cast<const Placement *>(t.work);
    const float tw = float(p.tw), th = float(p.th);
    // The divisor is above zero: placeTexture starts the phase only for a non-empty clipped range,
    // which implies x1 > x0, and likewise for the rows.
    const float colStep = tw / float(p.x1 - p.x0);
    // The phase counts rows from 0 to y1c - y0c, so the start of the clipped range is added here.
    for (int y = p.y0c + t.first; y < p.y0c + t.end; ++y) {
        // Both forms mean the same but round differently in float, which can move a sample
        // slightly; keep each with its overlay.
        const float v = p.rowProduct ? float(y - p.y0) * (th / float(p.y1 - p.y0))
                                     : float(y - p.y0) / float(p.y1 - p.y0) * th;
        // Skipped rows stay black from the clearing. The upper limit also ensures that a bilinear
        // sample has a following row to blend with.
        if (!(v > 0.0f && v < th - 1.0f))
            continue;
        uint16_t *row = p.layer + int64_t(y) * p.width * 3;
        for (int x = p.x0c; x < p.x1c; ++x) {
            float u = float(x - p.x0) * colStep;
            if (p.columnTest && !(u > 0.0f && u < tw - 1.0f))
                continue;
            float vv = v;
            if (p.jitter) {
                uint16_t j0, j1, j2;
                // The map is read at the undisplaced position and interpolated, so neighbouring
                // pixels are displaced by similar amounts.
                MP_tex2D16intBilinearUShort(u, v, p.tw, p.th, p.jitter, &j0, &j1, &j2);
                // Decodes to texels: 32767 gives +5, 1 gives about -5 and the middle value 16384
                // practically 0.
                u = float(j0) * (1.0f / 32767.0f) * 10.0f - 5.0f + u;
                vv = float(j1) * (1.0f / 32767.0f) * 10.0f - 5.0f + v;
                // The displaced point may have left the texture, so both coordinates are tested
                // again; a pixel that fails stays black.
                if (!(u > 0.0f && u < tw - 1.0f && vv > 0.0f && vv < th - 1.0f))
                    continue;
            }
            uint16_t *d = row + int64_t(x) * 3;
            MP_tex2D16intBilinearUShort(u, vv, p.tw, p.th, p.tex, d, d + 1, d + 2);
        }
    }
}

// Clears the layer and places the texture (the rows as one row phase).
void placeTexture(Placement &p, uint16_t *layer, int height, Params *params)
{
    // Pixels outside the texture are not written later, and black adds no light in the passes.
    std::memset(layer, 0, size_t(imageBytes(p.width, height)));
    p.layer = layer;
    // A rectangle outside the image, or one shrunk to nothing, leaves the layer black.
    if (p.x1c > p.x0c && p.y1c > p.y0c)
        MP_OP_RunRows(placeTexture_Worker, MP_OP_Task(params, &p), p.y1c - p.y0c);
}

// An 8-bit texture as RGB48 (byte << 8).
void expandTexture(const uint8_t *tex, uint16_t *out, size_t texels)
{
    // Full white becomes 65280, slightly less than 65535.
    for (size_t i = 0; i < texels * 3; ++i)
        out[i] = uint16_t(tex[i] << 8);
}

// ---- Glow, light frame and light leak -----------------------------------------------

// The light colour tinted by hue and saturation, with sectors of 60 degrees;
// black light stays black; a raised saturation keeps bright light's colour.
void tintLight(const float *t, float hueTurns, float saturation, float *out)
{
    // Must come first: v would be 0 below and is used as a divisor.
    if (t[0] == 0.0f && t[1] == 0.0f && t[2] == 0.0f) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    const float v = MP_OP_Max3(t[0], t[1], t[2]);
    float d = v - MP_OP_Min3(t[0], t[1], t[2]);
    // Grey light has no hue. The small spread avoids 0 / 0, and the hue comes out as 0, red,
    // before the shift; a raised saturation therefore colours grey light.
    if (!(d > 0.0f))
        d = 0.001f;
    const float sigma = d / v;
    float eta;
    // Hue in degrees, chosen by the strongest channel: (1, 0.5, 0) gives 60 * 0.5 / 1 = 30.
    if (v == t[0])
        eta = 60.0f * (t[1] - t[2]) / d;
    else if (v == t[1])
        eta = 60.0f * ((t[2] - t[0]) / d + 2.0f);
    else
        eta = 60.0f * ((t[0] - t[1]) / d + 4.0f);
    // Happens in the red case with more blue than green: (1, 0, 0.5) gives -30, which becomes 330.
    if (eta < 0.0f)
        eta += 360.0f;
    const float s = MP_Limit(sigma + saturation, 0.001f, 1.0f);
    float h = eta + hueTurns * 360.0f;
    // One correction in each direction is enough, since the callers limit the shift to half a
    // turn.
    if (h < 0.0f)
        h += 360.0f;
    if (h >= 360.0f)
        h -= 360.0f;
    const float sector = std::floor(h / 60.0f);
    const float f = h / 60.0f - sector;
    // a is the weakest channel, b falls and c rises within the sector. For h = 30, v = 1 and s =
    // 1, f is 0.5 and sector 0 yields (1, 0.5, 0), the colour the example above started from.
    const float a = v * (1.0f - s), b = v * (1.0f - s * f), c = v * (1.0f - s * (1.0f - f));
    float col[3] = {t[0], t[1], t[2]};
    switch (int(sector)) {
    case 0: col[0] = v, col[1] = c, col[2] = a; break;
    case 1: col[0] = b, col[1] = v, col[2] = a; break;
    case 2: col[0] = a, col[1] = v, col[2] = c; break;
    case 3: col[0] = a, col[1] = b, col[2] = v; break;
    case 4: col[0] = c, col[1] = a, col[2] = v; break;
    case 5: col[0] = v, col[1] = a, col[2] = b; break;
    default: break;
    }
    // The mean is the weight of the original light: (0.9, 0.9, 0.6) has a mean of 0.8 and keeps 80
    // percent of its own colour, while dark light takes on nearly all of the new one.
    if (saturation > 0.0f) {
        const float m = (t[0] + t[1] + t[2]) * 0.33333f;
        for (int k = 0; k < 3; ++k)
            out[k] = t[k] * m + col[k] * (1.0f - m);
    } else {
        for (int k = 0; k < 3; ++k)
            out[k] = col[k];
    }
}

// Used for both passes of runGlow; between them only the frame, the strength and the content of
// the layer change.
struct GlowOp
{
    static void effect(const LightJob &j, const Params *p, int x, int y, const uint16_t *, const float *s, float *e,
                       bool)
    {
        // The mask curve is looked up by the luminance of the source pixel, and f = 0 leaves that
        // pixel as it was.
        const float l = p->lumr * s[0] + p->lumg * s[1] + p->lumb * s[2];
        const float f = MP_splineLut[MP_OverlayIndex(l)];
        const uint16_t *g = j.layer + (int64_t(y) * j.frame.width + x) * 3;
        const float t[3] = {MP_ToFloat(g[0]), MP_ToFloat(g[1]), MP_ToFloat(g[2])};
        float tint[3];
        tintLight(t, j.hue, j.saturation, tint);
        for (int k = 0; k < 3; ++k) {
            const float en = j.strength * tint[k];
            // A screen blend plus a boost from the highlight curve. For s = 0.5, en = 0.4 and an
            // exponent of 1.9 this is 0.4 + 0.3 + 0.4 * 0.268 = 0.807.
            const float light = en + s[k] * (1.0f - en) + en * MP_workLut[MP_OverlayIndex(s[k])];
            const float out = f * light + (1.0f - f) * s[k];
            // The boost alone can push the sum past 1: with s = en = 1 it reaches 2.
            e[k] = out < 1.0f ? out : 1.0f;
        }
    }
};

// The glow's and the light tables: the mask curve, the highlight curve
// x^(1.2 I + 1).
static_assert(int(kGlowRowMask) == int(kLightFrameRowMask), "the glow and the light frame share the mask row");
// One worker fills both tables over the same index range; the row of the mask curve is a template
// argument, which is why the assertion above is needed.
void glowTables_Worker(TaskFuncParams t)
{
    const LightJob &j = *static_cast<const LightJob *>(t.work);
    MP_calcSplineLutRow_Worker<kGlowRowMask>(t);
    // A strength of 0 gives the exponent 1, a straight line; 0.75 gives 1.9, which concentrates
    // the boost on bright pixels.
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = std::pow(float(i) * MP_INV65535, j.exponent);
}

// Reads g_light directly, so its frame, layer and strength must be set before the call.
template <class Op>
void runPass(Params *params, bool masked)
{
    MP_OP_RunBandedRows(masked ? MP_OverlayRows<LightJob, Op, true> : MP_OverlayRows<LightJob, Op, false>,
                        MP_OP_Task(params, &g_light), g_light.frame.height, MP_PROGRESS_NEVER);
}

enum class GlowKind { Glow, Border, Leak };

// Adds the light twice: first the sharp layer from src into result, then the same layer blurred on
// top of result. The target is written last.
int runGlow(GlowKind kind, int width, int height, uint16_t *src, uint16_t *dst, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    const bool glow = kind == GlowKind::Glow;
    auto slider = [&](int row, float fallback) { return MP_OverlayUnit(params->p[row][0], fallback); };
    int slot;
    if (glow)
        slot = MP_OverlaySlot(slider(kGlowRowType, 0.0f), 600, 611);
    else if (kind == GlowKind::Border)
        slot = MP_OverlaySlot(slider(kLightFrameRowType, 0.0f), 630, 639);
    else
        slot = MP_OverlaySlot(slider(kLightFrameRowType, 0.0f), 680, 689);
    const MP_OverlayTexture tex = MP_ReadOverlayTexture(slot, 3);
    // Kept because the row is restored before each MP_prepareGeometryMethod call, so that both
    // passes start from the caller's values.
    float areas[MP_MAX_PARAMETERSETS];
    std::memcpy(areas, params->p[kGlowRowAreas], sizeof areas);
    // Each buffer is requested only if the step before succeeded. A null copy therefore stands for
    // every failure, a missing texture included, and free accepts a null layer.
    uint16_t *result = tex.data ? static_cast<uint16_t *>(MP_GetBuffer(imageBytes(width, height))) : nullptr;
    uint16_t *layer = result ? static_cast<uint16_t *>(std::malloc(size_t(imageBytes(width, height)))) : nullptr;
    const size_t texels = size_t(tex.width) * size_t(tex.height);
    uint16_t *copy = layer ? static_cast<uint16_t *>(std::malloc(texels * 6)) : nullptr;
    if (!copy) {
        std::free(layer);
        return MP_OUTOFMEMORY;
    }

    const float leakDefault = kind == GlowKind::Leak ? 0.4f : 0.75f;
    // The glow spans 0.01 to 2 times the longer image side. The frame and the leak start at 1 and
    // reach 1.5, so their texture always spans the whole picture.
    const float size = glow ? slider(kGlowRowSize, 0.5f) * 1.99f + 0.01f : slider(kLightFrameRowSize, 0.0f) * 0.5f + 1.0f;
    const float angle = slider(kGlowRowAngle, glow ? 0.5f : 0.0f);
    const float strength = slider(kGlowRowIntensity, glow ? 0.75f : leakDefault);
    const float aura = glow ? 0.0f : slider(kLightFrameRowAura, kind == GlowKind::Leak ? 0.1f : 0.5f) * 3.0f;
    // Centred sliders: 0.5 means no shift, and the ends are half a turn of hue or a full step of
    // saturation either way.
    const float hue = slider(glow ? int(kGlowRowHue) : int(kLightFrameRowHue), 0.5f) - 0.5f;
    const float saturation = slider(glow ? int(kGlowRowSaturation) : int(kLightFrameRowSaturation), 0.5f) * 2.0f - 1.0f;

    // The turn below works in place, so it gets a 16-bit copy and the texture itself stays as
    // read.
    expandTexture(tex.bytes(), copy, texels);
    // The fallback angles, 0.5 for the glow and 0 for the other two, both pass 0.5 here.
    MP_MT_PolarTwirlRGB48(tex.width, tex.height, copy, copy, glow ? 1.0f - angle : 0.5f - angle, 0.5f, 0.0f, 0.5f,
                          0.5f, 0);
    g_light = LightJob{};
    // Has to be set before the table phase, which raises every entry to this power.
    g_light.exponent = 1.2f * strength + 1.0f;
    MP_OP_RunTable(glowTables_Worker, MP_OP_Task(params, &g_light));

    const float tw = float(tex.width), th = float(tex.height);
    float kx, ky, cx, cy;
    if (glow) {
        // One scale for both axes keeps the texture's proportions. With a 4000 x 3000 image, size
        // 1.005 and a 1000 texel wide texture it is 4.02, hence 4020 pixels across.
        kx = ky = float(std::max(width, height)) * size / tw;
        cx = MP_OverlayUnit(params->p[kGlowRowPosition][0], 0.5f) * float(width);
        cy = MP_OverlayUnit(params->p[kGlowRowPosition][1], 0.5f) * float(height);
    } else {
        // Separate scales stretch the texture to the image format, always around the picture
        // centre.
        kx = float(width) * size / tw;
        ky = float(height) * size / th;
        cx = float(width) * 0.5f;
        cy = float(height) * 0.5f;
    }
    Placement place = placementOf(cx, cy, tw * 0.5f * kx, th * 0.5f * ky, width, height);
    place.tex = copy;
    place.tw = tex.width;
    place.th = tex.height;
    // The leak also samples its outermost texture columns, so its light is not cut off at the left
    // and right.
    place.columnTest = kind != GlowKind::Leak;
    placeTexture(place, layer, height, params);
    MP_OverlayProgress(0.25f);

    std::memcpy(params->p[kGlowRowAreas], areas, sizeof areas);
    MP_prepareGeometryMethod(width, height, kGlowRowAreas, params);
    g_light.frame = MP_OverlayFrame(width, height, src, result, params, kGlowRowCombo);
    // Decided once with the user's frame and kept for the second pass, whose frame carries other
    // settings.
    const bool masked = MP_OP_UseMasked(g_light.frame, params);
    const float opacity = g_light.frame.opacity;
    g_light.layer = layer;
    g_light.strength = strength;
    g_light.hue = hue;
    g_light.saturation = saturation;
    runPass<GlowOp>(params, masked);

    MP_OverlayProgress(0.5f);
    // With a shorter side of 3000 the glow blurs with 1440; the frame at its fallback aura of 1.5
    // comes to about 675, and an aura of 0 gives 0.
    const int blur = glow ? int(float(std::min(width, height)) * 0.48f)
                          : int(float(std::min(width, height)) * 0.3f * 0.5f * aura);
    // Blurs the layer in place, so the sharp light is gone afterwards; the first pass must be
    // finished by now.
    MP_MT_BlurRGB48BufferKernelSize(blur, 4, width, height, layer, layer, 6, 6);
    MP_OverlayProgress(0.75f);

    std::memcpy(params->p[kGlowRowAreas], areas, sizeof areas);
    MP_prepareGeometryMethod(width, height, kGlowRowAreas, params);
    // Reads and writes result, which works because GlowOp takes each pixel from its own position.
    // Blend mode 0 is used here, as the user's mode already went into the first pass.
    g_light.frame = SMTLaunchBlock{width, height, result, result, 0, glow ? opacity : 1.0f};
    // For the frame and the leak the aura alone controls the soft light; at 0 the pass adds
    // nothing.
    g_light.strength = glow ? strength : aura;
    runPass<GlowOp>(params, masked);
    MP_OverlayProgress(1.0f);

    // Up to here the target is untouched, so src and dst may be the same image.
    std::memcpy(dst, result, size_t(imageBytes(width, height)));
    std::free(layer);
    std::free(copy);
    return MP_SUCCESS;
}

// ---- Spot ---------------------------------------------------------------------------

void spotTable_Worker(TaskFuncParams t)
{
    const LightJob &j = *static_cast<const LightJob *>(t.work);
    // An exponent above 1 darkens the middle tones and so narrows the spot: at 1.2 the entry for
    // half brightness drops to about 0.435 of full scale.
    for (int i = t.first; i < t.end; ++i)
        MP_intLUT[i] = int(float(std::pow(double(float(i) * MP_INV65535), double(j.exponent))) * 65535.0f);
}

struct SpotOp
{
    static void effect(const LightJob &j, const Params *, int x, int y, const uint16_t *, const float *s, float *e,
                       bool)
    {
        const uint16_t *l = j.layer + (int64_t(y) * j.frame.width + x) * 3;
        for (int k = 0; k < 3; ++k) {
            // Plain addition of the coloured light. All factors are non-negative, so clamping at
            // the top is enough.
            const float v = MP_ToFloat(l[k]) * j.colour[k] * j.strength + s[k];
            e[k] = v < 1.0f ? v : 1.0f;
        }
    }
};

// ---- Firework -------------------------------------------------------------------------

struct FireworkOp
{
    static void effect(const LightJob &j, const Params *, int x, int y, const uint16_t *, const float *s, float *e,
                       bool)
    {
        const uint16_t *l = j.layer + (int64_t(y) * j.frame.width + x) * 3;
        const float g[3] = {MP_ToFloat(l[0]), MP_ToFloat(l[1]), MP_ToFloat(l[2])};
        float o[3] = {0.0f, 0.0f, 0.0f};
        // Black light skips the recolouring and stays zero, and the formula below then returns the
        // source value unchanged.
        if (l[0] != 0 || l[1] != 0 || l[2] != 0)
            MP_RecolourLight(g, j.hue, j.saturation, o);
        for (int c = 0; c < 3; ++c) {
            const float k = j.strength * o[c];
            const float power = MP_workLut[MP_OverlayIndex(s[c])];
            // The glow's blend without its mask: a screen blend plus k times the highlight curve.
            const float v = k + k * power + s[c] * (1.0f - k);
            e[c] = v < 1.0f ? v : 1.0f;
        }
    }
};

} // namespace

int MP_calcPixelStructureGlow(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runGlow(GlowKind::Glow, width, height, src, dst, params);
}

int MP_calcPixelLightBorder(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runGlow(GlowKind::Border, width, height, src, dst, params);
}

int MP_calcPixelFaultExposure(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runGlow(GlowKind::Leak, width, height, src, dst, params);
}

int MP_calcPixelStructureSpot(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    auto slider = [&](int row, float fallback) { return MP_OverlayUnit(params->p[row][0], fallback); };
    const int slot = MP_OverlaySlot(slider(kSpotRowType, 0.0f), 760, 767);
    const MP_OverlayTexture tex = MP_ReadOverlayTexture(slot, 3);
    const size_t canvasBytes = size_t(kSpotCanvas) * kSpotCanvas * 6;
    uint16_t *result = tex.data ? static_cast<uint16_t *>(MP_GetBuffer(imageBytes(width, height))) : nullptr;
    uint16_t *layer = result ? static_cast<uint16_t *>(std::malloc(size_t(imageBytes(width, height)))) : nullptr;
    // Zeroed, so the area around the texture is black and turning the canvas brings in no stray
    // light.
    uint16_t *canvas = layer ? static_cast<uint16_t *>(std::calloc(1, canvasBytes)) : nullptr;
    if (!canvas) {
        std::free(layer);
        return MP_OUTOFMEMORY;
    }
    const float size = slider(kSpotRowSize, 0.5f) * 2.99f + 0.01f;
    const float angle = slider(kSpotRowAngle, 0.5f);
    g_light = LightJob{};
    g_light.exponent = slider(kSpotRowSharpness, 0.1f) * 2.0f + 1.0f;
    g_light.strength = slider(kSpotRowIntensity, 0.5f);
    for (int k = 0; k < 3; ++k)
        g_light.colour[k] = MP_OverlayUnit(params->p[kSpotRowColour][2 + k], 1.0f);
    // Must be finished before the texture is copied, since that loop reads every texel through
    // MP_intLUT.
    MP_OP_RunTable(spotTable_Worker, MP_OP_Task(params, &g_light));

    // The texture into the canvas, its last texel at (kSpotFit - 1, kSpotFit
    // - 1); a texture larger than kSpotFit on a side is scaled to fit.
    int fw = tex.width, fh = tex.height;
    if (fw > kSpotFit || fh > kSpotFit) {
        const double f = double(kSpotFit) / double(std::max(fw, fh));
        // An extremely narrow texture could round down to 0, and fh and fw are divisors in the
        // loops below; at least one texel is kept.
        fw = std::max(1, int(fw * f));
        fh = std::max(1, int(fh * f));
    }
    for (int y = 0; y < fh; ++y) {
        // Picks the nearest lower texel without interpolation; at the original size it is simply
        // sy = y.
        const int64_t sy = int64_t(y) * tex.height / fh;
        // The offset aligns the lower right corner of the texture, whatever its size, with the
        // same canvas position.
        uint16_t *row = canvas + (int64_t(kSpotFit - fh + y) * kSpotCanvas + (kSpotFit - fw)) * 3;
        for (int x = 0; x < fw; ++x) {
            const int64_t sx = int64_t(x) * tex.width / fw;
            const uint8_t *b = tex.bytes() + (sy * tex.width + sx) * 3;
            // The byte times 256 matches the expansion used by the other overlays, so 255 looks up
            // entry 65280.
            for (int k = 0; k < 3; ++k)
                row[3 * x + k] = uint16_t(MP_intLUT[b[k] * 256] & 0xFFFF);
        }
    }
    MP_MT_PolarTwirlRGB48(kSpotCanvas, kSpotCanvas, canvas, canvas, 1.0f - (angle + 0.125f), 0.5f, 0.0f, 0.5f, 0.5f,
                          0);

    const float d = float(float(std::max(width, height)) * size / float(kSpotCanvas)) * 587.0f;
    const float cx = float(width) * MP_OverlayUnit(params->p[kSpotRowPosition][0], 0.5f);
    const float cy = float(height) * MP_OverlayUnit(params->p[kSpotRowPosition][1], 0.25f);
    // d serves as half the width and half the height, so the square canvas stays square in every
    // image format.
    Placement place = placementOf(cx, cy, d, d, width, height);
    place.tex = canvas;
    place.tw = place.th = kSpotCanvas;
    place.columnTest = true;
    placeTexture(place, layer, height, params);
    MP_OverlayProgress(0.4f);

    // A single pass follows, so the areas row needs no saved copy as in the other overlays.
    MP_prepareGeometryMethod(width, height, kSpotRowAreas, params);
    g_light.frame = MP_OverlayFrame(width, height, src, result, params, kSpotRowCombo);
    g_light.layer = layer;
    runPass<SpotOp>(params, MP_OP_UseMasked(g_light.frame, params));
    MP_OverlayProgress(0.9f);
    std::memcpy(dst, result, size_t(imageBytes(width, height)));
    MP_OverlayProgress(1.0f);
    std::free(layer);
    std::free(canvas);
    return MP_SUCCESS;
}

int MP_calcPixelStructureFirework(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    auto slider = [&](int row, float fallback) { return MP_OverlayUnit(params->p[row][0], fallback); };
    float areas[MP_MAX_PARAMETERSETS];
    // Saved for the three passes, each of which prepares the geometry from the caller's values
    // again.
    std::memcpy(areas, params->p[kFireworkRowAreas], sizeof areas);
    const int slot = MP_OverlaySlot(slider(kFireworkRowType, 0.0f), 720, 737);
    const MP_OverlayTexture tex = MP_ReadOverlayTexture(slot, 3);
    const size_t texels = size_t(tex.width) * size_t(tex.height);
    uint16_t *result = tex.data ? static_cast<uint16_t *>(MP_GetBuffer(imageBytes(width, height))) : nullptr;
    uint16_t *layer = result ? static_cast<uint16_t *>(std::malloc(size_t(imageBytes(width, height)))) : nullptr;
    uint16_t *copy = layer ? static_cast<uint16_t *>(std::malloc(texels * 6)) : nullptr;
    // The third channel of the map stays 0; two channels carry the column and the row
    // displacement.
    uint16_t *jitter = copy ? static_cast<uint16_t *>(std::calloc(texels, 6)) : nullptr;
    if (!jitter) {
        std::free(layer);
        std::free(copy);
        return MP_OUTOFMEMORY;
    }
    const float size = slider(kFireworkRowSize, 0.5f) * 0.29f + 0.01f;
    const float angle = slider(kFireworkRowAngle, 0.5f);
    const float intensity = slider(kFireworkRowIntensity, 0.5f) * 1.9f;
    // The same number sets both the rounds of re-seeding and the reach of the displacement: 0.5
    // gives 500 rounds and half the reach.
    const int rounds = int(slider(kFireworkRowRandom, 0.5f) * 1000.0f);

    expandTexture(tex.bytes(), copy, texels);
    MP_MT_PolarTwirlRGB48(tex.width, tex.height, copy, copy, 1.0f - angle, 0.5f, 0.0f, 0.5f, 0.5f, 0);
    SMTPowerLutFields power{};
    // At the fallback intensity of 0.5 this is 0.95 * 1.2 + 1 = 2.14.
    power.powExponent = intensity * 1.2f + 1.0f;
    MP_OP_RunTable(MP_calcPowLut_Worker, MP_OP_Task(params, &power));

    // The fixed seed, re-seeded "Zufall" times (a x 32768 + b), then four
    // draws per texel of the jitter map.
    MP_SetRandomSeed(0x12345678);
    for (int i = 0; i < rounds; ++i) {
        // a is drawn before b; swapping them would change the whole pattern.
        const int a = MP_Random(), b = MP_Random();
        MP_SetRandomSeed(a * 32768 + b);
    }
    // Runs serially on purpose of the result: each draw depends on the one before, so splitting
    // the loop or reordering the draws would give a different picture for the same sliders.
    for (size_t i = 0; i < texels; ++i)
        for (int c = 0; c < 2; ++c) {
            // At 500 rounds the largest draw gives 16383 * 500 / 1000 = 8191, about 2.5 texels; at
            // 0 rounds nothing is displaced.
            int q = ((MP_Random() & 0x3FFF) * rounds) / 1000;
            if (MP_Random() & 1)
                q = -q;
            // q lies within -16383..16383, so the stored value stays in 1..32767 and 16384 means
            // no displacement.
            jitter[3 * i + c] = uint16_t(q + 16384);
        }

    const float tw = float(tex.width), th = float(tex.height);
    const float scale = float(std::max(width, height)) * size / tw;
    const float cx = float(width) * MP_OverlayUnit(params->p[kFireworkRowPosition][0], 0.5f);
    const float cy = float(height) * MP_OverlayUnit(params->p[kFireworkRowPosition][1], 0.25f);
    Placement place = placementOf(cx, cy, tw * 0.5f * scale, th * 0.5f * scale, width, height);
    place.tex = copy;
    place.tw = tex.width;
    place.th = tex.height;
    place.columnTest = true;
    place.rowProduct = true;
    place.jitter = jitter;
    placeTexture(place, layer, height, params);
    MP_OverlayProgress(0.25f);

    // The exponent stays 0 here because the power table was already built from its own fields.
    g_light = LightJob{};
    g_light.layer = layer;
    g_light.strength = intensity;
    g_light.hue = slider(kFireworkRowHue, 0.5f) - 0.5f;
    g_light.saturation = slider(kFireworkRowSaturation, 0.5f) * 2.0f - 1.0f;
    const SMTLaunchBlock user = MP_OverlayFrame(width, height, src, result, params, kFireworkRowCombo);
    bool masked = false;
    // The first pass adds the sharp burst to the source, the next two add ever softer versions of
    // the layer to the result so far.
    for (int pass = 0; pass < 3; ++pass) {
        std::memcpy(params->p[kFireworkRowAreas], areas, sizeof areas);
        MP_prepareGeometryMethod(width, height, kFireworkRowAreas, params);
        // Needs the prepared areas and the user's blend mode, so it is decided in the first pass
        // and kept for the others.
        if (pass == 0)
            masked = MP_OP_UseMasked(user, params);
        g_light.frame = user;
        // Later passes build on result in place and drop the blend mode, which the first pass has
        // applied; the user's opacity stays in force.
        if (pass > 0) {
            g_light.frame.src = result;
            g_light.frame.blendMode = 0;
        }
        runPass<FireworkOp>(params, masked);
        // The second blur works on the already blurred layer: with a shorter side of 3000 the
        // sizes are 60 and then 180. After the last pass nothing reads the layer any more.
        if (pass < 2) {
            const float share = pass == 0 ? 0.02f : 0.06f;
            MP_MT_BlurRGB48BufferKernelSize(int(MP_fmin(float(width), float(height)) * share), 4, width, height, layer,
                                            layer, 6, 6);
        }
        MP_OverlayProgress(pass == 0 ? 0.5f : (pass == 1 ? 0.75f : 1.0f));
    }
    std::memcpy(dst, result, size_t(imageBytes(width, height)));
    std::free(layer);
    std::free(copy);
    std::free(jitter);
    return MP_SUCCESS;
}

MP_KernelRows MP_LightOverlayRows()
{
    // The halo is 0 despite the blurs, since those touch the light layer only and source pixels
    // are read in place. A spline row is declared for the three overlays whose tables include the
    // mask curve.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelStructureGlow).haloOf(MP_HaloConstant(0)).spline(kGlowRowMask)
            .areas(kGlowRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelLightBorder).haloOf(MP_HaloConstant(0)).spline(kLightFrameRowMask)
            .areas(kLightFrameRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelFaultExposure).haloOf(MP_HaloConstant(0)).spline(kLightFrameRowMask)
            .areas(kLightFrameRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureSpot).haloOf(MP_HaloConstant(0)).areas(kSpotRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureFirework).haloOf(MP_HaloConstant(0)).areas(kFireworkRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
