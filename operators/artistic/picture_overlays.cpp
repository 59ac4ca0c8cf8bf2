// The texture overlays of the toning, cube, dust, light, double exposure and
// film frame kind. Each reads its slot first and returns -1 before anything
// is written when the slot (or a buffer) is missing; then the areas, the
// table phase of its curve, and a banded pixel phase.
#include "operators/artistic/picture_overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/pixel_sampling.h"
#include "engine/resampling.h"
#include "engine/twirl_warp.h"
#include "operators/artistic/overlay_support.h"
#include "operators/named_controls.h"

namespace {

// The job block of the family: the frame head and every derived value.
struct OverlayJob
{
    SMTLaunchBlock frame;
    // For the toning this is a temporary copy that its driver frees after the row phase.
    const uint16_t *tex16;  // RGB48 texture (turned for the toning)
    const uint8_t *tex8;    // 8-bit RGB texture
    // Texture size in texels; the effects turn 0..1 positions into texel coordinates with it.
    int tw, th;
    // Hue is a shift in -0.5..0.5 and saturation runs from -1 to 1, both neutral at 0. Contrast
    // runs from 0 to 2 and is neutral at 1.
    float intensity, hue, saturation, contrast;
    float shadows, lights, zoom;
    // Position of the half-size texture window, 0..1 on each axis.
    float px, py;
    // Cubes: the cube layer.
    const uint16_t *layer;
    // Dust.
    uint16_t *stampTarget;
    // Side of one particle in image pixels; 0 means there is nothing to stamp.
    int size, particles;
    float strength;
    // Particle centres and row flags belong to vectors in the dust driver and are valid only while
    // its stamping phase runs.
    const int *cx;
    const int *cy;
    const uint8_t *rowFlags;  // 16 tiles x 128 rows
};

// Shared by all six drivers. Each one resets it to OverlayJob{} and fills it before its row phase,
// so no value of another effect carries over, and calls must not overlap.
OverlayJob g_overlay;

bool validCall(int width, int height, const uint16_t *src, const uint16_t *dst, const Params *params)
{
    return src && dst && params && width > 0 && height > 0;
}

uint64_t imageBytes(int width, int height)
{
    // Three channels of two bytes. The casts come before the products, so a large image cannot
    // overflow int.
    return uint64_t(width) * uint64_t(height) * 6;
}

// Linear in v, which the toning relies on when it restores a pixel's luminance after mixing.
inline float lumOf(const Params *p, const float *v)
{
    return p->lumr * v[0] + p->lumg * v[1] + p->lumb * v[2];
}

// Op supplies a static effect() that writes the changed pixel to e. The frame in g_overlay must be
// set before the call, because the masked or plain choice and the row count come from it.
template <class Op>
void runOverlayRows(Params *params, MP_ProgressCadence cadence)
{
    const bool masked = MP_OP_UseMasked(g_overlay.frame, params);
    MP_OP_RunBandedRows(masked ? MP_OverlayRows<OverlayJob, Op, true> : MP_OverlayRows<OverlayJob, Op, false>,
                        MP_OP_Task(params, &g_overlay), g_overlay.frame.height, cadence);
}

// ---- Toning ---------------------------------------------------------------------------

struct ToneOp
{
    // Tints the pixel with the texture's colour while holding its luminance, then pulls the tones
    // towards the middle and mixes by the curve value m.
    static void effect(const OverlayJob &j, const Params *p, int x, int y, const uint16_t *, const float *s,
                       float *e, bool masked)
    {
        const float Y = lumOf(p, s);
        const float m = MP_splineLut[MP_OverlayIndex(Y)];
        const float n = j.zoom;
        // A window of share n around the texture's centre: n = 0.525 covers 0.2375 to 0.7625 of
        // the width.
        const float u = (n * float(x) / float(j.frame.width) + 0.5f * (1.0f - n)) * float(j.tw);
        const float v = (n * float(y) / float(j.frame.height) + 0.5f * (1.0f - n)) * float(j.th);
        MP_float3 tt;
        MP_tex2D16intBilinear(&tt, u, v, j.tw, j.th, j.tex16);
        const float t[3] = {tt.x, tt.y, tt.z};
        float o[3];
        MP_RecolourTexel(t, j.hue, j.saturation, o);
        const float z[3] = {Y * o[0], Y * o[1], Y * o[2]};
        const float yz = lumOf(p, z);
        // z * g has the luminance intensity * Y, and the rest of the mix adds (1 - intensity) * Y,
        // so mix has the pixel's own Y again. The texture therefore brings colour, not brightness.
        // A black z has no ratio and takes the plain intensity instead.
        const float g = yz > 0.0f ? j.intensity * Y / yz : j.intensity;
        float mix[3];
        for (int k = 0; k < 3; ++k)
            mix[k] = z[k] * g + s[k] * (1.0f - j.intensity);
        // The small offset keeps the divisor below above 0 for black pixels.
        const float ym = lumOf(p, mix) + 0.001f;
        const float a = ym < 0.5f ? j.shadows : j.lights;
        // Moves the luminance towards 0.5 by share a: ym = 0.2 with a = 0.1 goes to 0.23, a factor
        // of about 1.149. At 0.5 both settings give 0.5, so switching between shadows and lights
        // leaves no step.
        const float f = ((1.0f - a) * ym + 0.5f * a) * 0.999f / ym;
        for (int k = 0; k < 3; ++k) {
            e[k] = m * ((mix[k] + 0.001f) * f) + (1.0f - m) * s[k];
            // Only the masked variant limits here, before the value goes on to be composed; the
            // plain one passes it on as it is.
            if (masked && e[k] > 1.0f)
                e[k] = 1.0f;
        }
    }
};

// ---- Cubes ----------------------------------------------------------------------------

struct CubifyOp
{
    static void effect(const OverlayJob &j, const Params *, int x, int y, const uint16_t *s, const float *,
                       float *e, bool)
    {
        // The curve is read at the mean of the three channels; white gives 65534, so the index
        // stays in the table.
        const float q = MP_workLut[int(float(int(s[0]) + int(s[1]) + int(s[2])) * 0.33333f) & 0xFFFF];
        const uint16_t *k = j.layer + (int64_t(y) * j.frame.width + x) * 3;
        for (int c = 0; c < 3; ++c) {
            // Where no cube was drawn the cleared layer holds 0, so the gaps darken towards black
            // by the share q.
            const float v = (q * float(k[c]) + (1.0f - q) * float(s[c])) * MP_INV65535;
            e[c] = v < 1.0f ? v : 1.0f;
        }
    }
};

// Draws the cubes into the cleared layer, row of cubes by row from the top,
// each row from the left; later cubes cover earlier ones where opaque.
void drawCubes(int width, int height, const uint16_t *src, uint16_t *layer, const uint16_t *sheet, int sheetWidth,
               int a, int gap, float transparency)
{
    // Each cube fills a box of 2b x 2b pixels around its centre (cx, cy).
    const int b = MP_CubeHalfBox(a, gap);
    // The sheet stacks one band of 64 rows for each step size: a = 1 starts at row 0, a = 3 at row
    // 128.
    const int band = 64 * (a - 1);
    for (int row = 0;; ++row) {
        // Rows lie 2b - a apart, so neighbouring boxes overlap by a. With b = 20, a = 4 and height
        // 100 the centres are -40, -4, 32, 68 and 104, and the loop ends at 140. The distance must
        // stay above 0, or the loop would not advance.
        const int64_t cy = -2 * int64_t(b) + int64_t(row) * (2 * b - a);
        if (cy >= int64_t(height) + 2 * b)
            break;
        const int y0 = int(std::max<int64_t>(0, cy - b)), y1 = int(std::min<int64_t>(height, cy + b));
        // A box entirely above the image, such as the one centred at -40, has an empty range after
        // clipping.
        if (y0 >= y1)
            continue;
        const bool even = row % 2 == 0;
        // Odd rows start half a box further right, which sets their cubes between those of the row
        // above; their limit is moved by the same b.
        const int64_t limit = int64_t(width) + (even ? 2 : 3) * int64_t(b);
        for (int64_t cx = even ? -2 * int64_t(b) : -int64_t(b); cx < limit; cx += 2 * b) {
            const int x0 = int(std::max<int64_t>(0, cx - b)), x1 = int(std::min<int64_t>(width, cx + b));
            if (x0 >= x1)
                continue;
            // Maps an image pixel to the sheet. The box reaches 2b columns and band + 2b rows, so
            // the sheet must be at least that large; the driver asks for minimum sizes when it
            // reads it.
            auto texel = [&](int x, int y) {
                const int64_t tx = x - (cx - b), ty = y - (cy - b) + band;
                return sheet + (ty * sheetWidth + tx) * 3;
            };
            // First pass: the mean colour of the source under the opaque texels of this cube. Only
            // the part inside the image counts, and 64-bit sums hold large boxes.
            int64_t sum[3] = {0, 0, 0}, n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (texel(x, y)[0] != 0) {
                        const uint16_t *s = src + (int64_t(y) * width + x) * 3;
                        sum[0] += s[0], sum[1] += s[1], sum[2] += s[2];
                        ++n;
                    }
            float avg[3] = {0.0f, 0.0f, 0.0f};
            // n stays 0 when the visible part has no opaque texel; the second pass then draws
            // nothing either.
            if (n > 0)
                for (int c = 0; c < 3; ++c)
                    avg[c] = float(sum[c] / n);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const uint16_t *t = texel(x, y);
                    // A zero first channel marks a transparent texel, so an earlier cube stays
                    // visible there.
                    if (t[0] == 0)
                        continue;
                    const int64_t i = (int64_t(y) * width + x) * 3;
                    for (int c = 0; c < 3; ++c) {
                        // Transparency 0 paints the flat mean colour, 1 the source pixel itself.
                        // The photograph is read from src, not from the layer, so overlapping
                        // cubes do not build on each other.
                        const float mix = transparency * float(src[i + c]) + (1.0f - transparency) * avg[c];
                        // The factor is 1.5 / 65535: a texel of 43690 keeps the colour, brighter
                        // ones lighten it by up to half and darker ones shade it.
                        layer[i + c] = MP_UnitsToU16(mix * float(t[c]) * 0.00002288853f);
                    }
                }
        }
    }
}

// ---- Dust -----------------------------------------------------------------------------

constexpr int kDustTile = 128;
// Texels from this value up count as background and leave the image alone.
constexpr int kDustEmpty = 65000;

// Stamps every particle into the rows [t.first, t.end) of the stamp target.
void stampDust_Worker(TaskFuncParams t)
{
    // Every band walks through all particles but writes only its own rows. No two bands touch the
    // same row, and overlapping particles are applied in the same order whatever the banding.
    const OverlayJob &j = *static_cast<const OverlayJob *>(t.work);
    const int w = j.frame.width, s = j.size, half = s >> 1;
    const float l = 128.0f / float(s);
    uint16_t *img = j.stampTarget;
    for (int i = 0; i < j.particles; ++i) {
        // The texture holds 4 x 4 tiles that the particles take in turn: particle 6 uses the tile
        // at column 256, row 128.
        const int tile = i % 16;
        const float ox = float(kDustTile * (i % 4)), oy = float(kDustTile * ((i % 16) / 4));
        // Clips the particle to the band. With cy = 10, size 16 and the band 5..13, r runs from 3
        // to 10, which are the rows 5 to 12.
        const int jFirst = std::max(0, t.first - j.cy[i] + half), jEnd = std::min(s, t.end - j.cy[i] + half);
        for (int r = jFirst; r < jEnd; ++r) {
            const int y = j.cy[i] + r - half;
            // Skips rows whose tile row holds no speck, before any texture lookup; the minimum
            // guards the index against rounding.
            if (!j.rowFlags[tile * kDustTile + std::min(kDustTile - 1, int(l * float(r)))])
                continue;
            const float v = float(r) / float(s) * 128.0f + oy;
            // Particles over the left or right edge are cut there, not wrapped.
            const int kFirst = std::max(0, half - j.cx[i]), kEnd = std::min(s, w - j.cx[i] + half);
            for (int k = kFirst; k < kEnd; ++k) {
                const int x = j.cx[i] + k - half;
                const int texel = MP_tex2D16intBilinearGInt(float(k) * l + ox, v, j.tw, j.th, j.tex16);
                if (texel >= kDustEmpty)
                    continue;
                uint16_t *c = img + (int64_t(y) * w + x) * 3;
                if (j.strength >= 0.0f) {
                    const int f = int(j.strength * 1024.0f);
                    // Darkens in 10-bit fixed point: strength 0.8 gives f = 819, and a texel of
                    // 32768 a factor of 614, so 40000 becomes 23984. Strength 0 gives 1024 and
                    // changes nothing. The products fit in int.
                    const int factor = ((f * texel) >> 16) - f + 1024;
                    for (int ch = 0; ch < 3; ++ch)
                        c[ch] = uint16_t((int(c[ch]) * factor) >> 10);
                } else {
                    const int g = int(-j.strength * 1024.0f);
                    // Negative strength lightens: the darker the texel, the larger the lift. With
                    // strength -0.5, texel 45000 and a channel of 30000, the result is 25000 +
                    // 15000 = 40000. The minimum keeps it within 16 bits.
                    const int lift = kDustEmpty - texel;
                    for (int ch = 0; ch < 3; ++ch)
                        c[ch] = uint16_t(
                            std::min(65535, (((int(c[ch]) + lift) * g) >> 10) + (((1024 - g) * int(c[ch])) >> 10)));
                }
            }
        }
    }
}

// The engine generator re-seeded z times from its own draws, a * mult + b.
void reseed(int rounds, int multiplier)
{
    // The fixed start makes the layout repeatable: the same number of rounds gives the same
    // particles in every call, so preview and final run can agree on the random setting.
    MP_SetRandomSeed(0x12345678);
    for (int i = 0; i < rounds; ++i) {
        // Two separate statements fix the order of the draws. Both have 15 bits, so with a
        // multiplier of 65536 the new seed is at most 2147450879 and still fits in int.
        const int a = MP_Random() & 0x7FFF;
        const int b = MP_Random() & 0x7FFF;
        MP_SetRandomSeed(a * multiplier + b);
    }
}

// ---- Light, double exposure and film frame ------------------------------------------

// The window of half the texture's size at the position (light, double).
inline void windowCoordinates(const OverlayJob &j, int x, int y, float *u, float *v)
{
    *u = (float(x) * (0.5f / float(j.frame.width)) + 0.5f * (1.0f - j.px)) * float(j.tw);
    *v = (0.5f * float(y) / float(j.frame.height) + 0.5f * (1.0f - j.py)) * float(j.th);
}

// Adds the recoloured texture to the photograph like light: the pixel can only gain from a
// positive texel.
struct LightOp
{
    static void effect(const OverlayJob &j, const Params *p, int x, int y, const uint16_t *, const float *s,
                       float *e, bool)
    {
        const float m = MP_splineLut[MP_OverlayIndex(lumOf(p, s))];
        float u, v;
        // Position 0.5 shows the middle half of the texture, 0.25 to 0.75; position 1 starts at
        // its left or top edge, position 0 at its middle.
        windowCoordinates(j, x, y, &u, &v);
        MP_float3 tt;
        MP_tex2D16intBilinear(&tt, u, v, j.tw, j.th, j.tex16);
        const float t[3] = {tt.x, tt.y, tt.z};
        float o[3];
        MP_RecolourLight(t, j.hue, j.saturation, o);
        for (int k = 0; k < 3; ++k) {
            const float l = m * (s[k] + j.intensity * o[k]) + (1.0f - m) * s[k];
            // The sum may pass white, so only the upper end is limited.
            e[k] = l < 1.0f ? l : 1.0f;
        }
    }
};

// Mixes a second picture into the photograph by intensity, then by the curve value m of the
// photograph's own luminance.
struct DoubleOp
{
    static void effect(const OverlayJob &j, const Params *p, int x, int y, const uint16_t *, const float *s,
                       float *e, bool masked)
    {
        const float m = MP_splineLut[MP_OverlayIndex(lumOf(p, s))];
        float u, v;
        windowCoordinates(j, x, y, &u, &v);
        MP_float3 tt;
        MP_tex2D8intBilinear(&tt, u, v, j.tw, j.th, j.tex8);
        const float t[3] = {tt.x, tt.y, tt.z};
        float o[3];
        MP_RecolourTexel(t, 0.0f, j.saturation, o);
        for (int k = 0; k < 3; ++k) {
            // Contrast turns around middle grey: at 2 a value of 0.7 becomes 0.9, at 0 everything
            // becomes 0.5.
            float d = j.intensity * (j.contrast * (o[k] - 0.5f) + 0.5f) + s[k] * (1.0f - j.intensity);
            // The two variants limit at different places. The plain one holds d in range before
            // the curve mix; the masked one mixes first and then cuts only the upper end.
            if (!masked)
                d = MP_ClampUnit(d);
            e[k] = s[k] * (1.0f - m) + d * m;
            if (masked && e[k] > 1.0f)
                e[k] = 1.0f;
        }
    }
};

struct FilmframeOp
{
    // Stretches the whole texture over the image, without a window, a recolouring or a curve.
    static void effect(const OverlayJob &j, const Params *, int x, int y, const uint16_t *, const float *s,
                       float *e, bool)
    {
        const float u = float(x) * (1.0f / float(j.frame.width)) * float(j.tw);
        const float v = float(y) / float(j.frame.height) * float(j.th);
        MP_float3 tt;
        MP_tex2D8intBilinear(&tt, u, v, j.tw, j.th, j.tex8);
        const float t[3] = {tt.x, tt.y, tt.z};
        const float in = j.intensity;
        // A multiply: a white texel keeps the pixel, a black one leaves only the share 1 - in of
        // it.
        for (int k = 0; k < 3; ++k)
            e[k] = in * s[k] * t[k] + s[k] * (1.0f - in);
    }
};

void copyImage(uint16_t *dst, const uint16_t *src, int width, int height)
{
    // The drivers may be called in place, and memcpy must not be given overlapping buffers.
    if (dst != src)
        std::memcpy(dst, src, size_t(imageBytes(width, height)));
}

} // namespace

// Share of the turned texture that the toning shows. It repeats every 0.25 of rotation: 0.95 at 0,
// 0.25 and 0.5, down to 0.525 halfway between them, as at 0.125.
float MP_ToneZoom(float rotation)
{
    return 0.95f - (0.5f - std::fabs(0.5f - 4.0f * std::fmod(std::fabs(rotation - 0.5f), 0.25f))) * 0.85f;
}

int MP_calcPixelStructureTone(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    const float angle = MP_OverlayUnit(params->p[kToneRowAngle][0], 0.5f);
    const int slot = MP_OverlaySlot(MP_OverlayUnit(params->p[kToneRowType][0], 0.0f), 140, 171);
    const MP_OverlayTexture tex = MP_ReadOverlayTexture(slot, 6);
    if (!tex.data)
        return MP_OUTOFMEMORY;
    // The turned texture goes into a block of its own, so the slot's data stay as read. It is
    // freed after the row phase, which still samples it.
    uint16_t *turned = static_cast<uint16_t *>(std::malloc(size_t(tex.width) * size_t(tex.height) * 6));
    if (!turned)
        return MP_OUTOFMEMORY;
    const float rotation = 1.0f - angle;
    // If the turn fails, the texture is used unturned instead of giving up the effect.
    if (MP_MT_PolarTwirlRGB48(tex.width, tex.height, tex.words(), turned, rotation, 0.5f, 0.0f, 0.5f, 0.5f, 0) != 0)
        std::memcpy(turned, tex.data, size_t(tex.width) * size_t(tex.height) * 6);
    MP_prepareGeometryMethod(width, height, kToneRowAreas, params);
    // Fills MP_splineLut, which ToneOp reads for every pixel, so it has to come before the row
    // phase.
    MP_OP_RunTable(MP_calcSplineLutRow_Worker<kToneRowMask>, MP_OP_Task(params, nullptr));

    g_overlay = OverlayJob{};
    g_overlay.frame = MP_OverlayFrame(width, height, src, dst, params, kToneRowCombo);
    g_overlay.tex16 = turned;
    g_overlay.tw = tex.width;
    g_overlay.th = tex.height;
    g_overlay.intensity = MP_OverlayUnit(params->p[kToneRowIntensity][0], 0.5f);
    g_overlay.hue = MP_OverlayUnit(params->p[kToneRowHue][0], 0.5f) - 0.5f;
    g_overlay.saturation = MP_OverlayUnit(params->p[kToneRowSaturation][0], 0.5f) * 2.0f - 1.0f;
    g_overlay.shadows = MP_OverlayUnit(params->p[kToneRowShadows][0], 0.1f);
    g_overlay.lights = MP_OverlayUnit(params->p[kToneRowLights][0], 0.1f);
    // Must use the same rotation as the turn above, or window and texture would not match.
    g_overlay.zoom = MP_ToneZoom(rotation);
    runOverlayRows<ToneOp>(params, MP_PROGRESS_EVERY_4TH);
    std::free(turned);
    return MP_SUCCESS;
}

void MP_CubeStepsAtScale(int a, int gap, float scale, int *scaledA, int *scaledGap)
{
    // The box size at the preview scale is what has to be kept; step and gap are then chosen to
    // reach it.
    const float box = float(MP_CubeHalfBox(a, gap)) * scale;
    // Rounded to the nearest step and held in 1..8, the range of the sheet's bands.
    int step = std::clamp(int(float(a) * scale + 0.5f), 1, 8);
    // A rounded-up step may not fit the box: the gap cannot shrink below 0.
    while (step > 1 && float(MP_CubeHalfBox(step, 0)) > box + 0.5f)
        --step;
    *scaledA = step;
    *scaledGap = std::max(0, int(box - float(MP_CubeHalfBox(step, 0)) + 0.5f));
}

int MP_calcPixelCubify(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    // Size and gap are pixels of the saved picture: the preview draws them at its scale.
    int a = int(MP_OverlayUnit(params->p[kCubifyRowSize][0], 0.43f) * 7.0f + 1.0f);
    const float transparency = MP_OverlayUnit(params->p[kCubifyRowTransparency][0], 0.0f);
    // The gap runs from 0 to 8. The 0.05 keeps a product just under a whole number from being cut
    // to the one below.
    int gap = int(MP_OverlayUnit(params->p[kCubifyRowGap][0], 0.125f) * 8.0f + 0.05f);
    // The inputs are passed by value, so the same variables can take the results.
    MP_CubeStepsAtScale(a, gap, MP_OP_PreviewScale(params), &a, &gap);
    const MP_OverlayTexture sheet = MP_ReadOverlayTexture(kCubeSheetSlot, 6, kCubeSheetMinWidth, kCubeSheetMinHeight);
    if (!sheet.data)
        return MP_OUTOFMEMORY;
    uint16_t *layer = static_cast<uint16_t *>(MP_GetBuffer(imageBytes(width, height)));
    if (!layer)
        return MP_OUTOFMEMORY;
    MP_prepareGeometryMethod(width, height, kCubifyRowAreas, params);
    MP_OP_RunTable(MP_calcWorkLutRow_Worker<kCubifyRowMask>, MP_OP_Task(params, nullptr));
    // The scratch buffer may hold anything, and a pixel without a cube has to read as 0.
    std::memset(layer, 0, size_t(imageBytes(width, height)));
    // All cubes are drawn from the untouched source before any row of the target is written, since
    // both may be one buffer.
    drawCubes(width, height, src, layer, sheet.words(), sheet.width, a, gap, transparency);

    g_overlay = OverlayJob{};
    g_overlay.frame = MP_OverlayFrame(width, height, src, dst, params, kCubifyRowCombo);
    g_overlay.layer = layer;
    runOverlayRows<CubifyOp>(params, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelStructureDust(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    const int slot = MP_OverlaySlot(MP_OverlayUnit(params->p[kDustRowType][0], 0.0f), 61, 67);
    const MP_OverlayTexture tex = MP_ReadOverlayTexture(slot, 6, kDustMinSide, kDustMinSide);
    if (!tex.data)
        return MP_OUTOFMEMORY;
    uint16_t *copy = static_cast<uint16_t *>(MP_GetBuffer(imageBytes(width, height)));
    if (!copy)
        return MP_OUTOFMEMORY;
    // Between 1 and 128 particles; 0.4 gives 51.8, so 51.
    const int particles = int(MP_OverlayUnit(params->p[kDustRowDensity][0], 0.4f) * 127.0f + 1.0f);
    // Scales the particles with the longer side, so they keep their relation to the picture: 4000
    // pixels at 0.25 give 1.5625, a side of 200 pixels further down.
    const float r = float(std::max(width, height)) * MP_OverlayUnit(params->p[kDustRowSize][0], 0.25f) / 640.0f;
    // Turns 0..1 into -1..1; the sign decides between lightening and darkening in the stamping.
    const float strength = MP_OverlayUnit(params->p[kDustRowIntensity][0], 0.9f) * 2.0f - 1.0f;
    const int rounds = int(MP_OverlayUnit(params->p[kDustRowRandom][0], 0.5f) * 1000.0f);
    const float px = MP_OverlayUnit(params->p[kDustRowPosition][0], 0.5f);
    const float py = MP_OverlayUnit(params->p[kDustRowPosition][1], 0.5f);

    MP_prepareGeometryMethod(width, height, kDustRowAreas, params);
    std::memcpy(copy, src, size_t(imageBytes(width, height)));
    // Has to come directly before the position draws below, which continue the sequence it leaves
    // behind.
    reseed(rounds, 65536);

    std::vector<uint8_t> flags(16 * kDustTile, 0);
    // Finds out for each tile which rows hold a speck, so the stamping can skip the empty ones.
    for (int t = 0; t < 16; ++t) {
        const int ox = kDustTile * (t % 4), oy = kDustTile * (t / 4);
        std::vector<uint8_t> speck(kDustTile, 0);
        for (int i = 0; i < kDustTile; ++i) {
            const uint16_t *row = tex.words() + (int64_t(oy + i) * tex.width + ox) * 3;
            for (int x = 0; x < kDustTile && !speck[i]; ++x)
                speck[i] = row[3 * x + 1] < kDustEmpty;
        }
        // A lookup between rows i and i + 1 takes from both, so row i is also flagged when only
        // the next one has a speck.
        for (int i = 0; i < kDustTile; ++i)
            flags[t * kDustTile + i] = speck[i] || (i < kDustTile - 1 && speck[i + 1]);
    }

    std::vector<int> cx(particles), cy(particles);
    const float fw = float(width), fh = float(height);
    const float shiftX = px * fw, shiftY = py * fh;
    for (int i = 0; i < particles; ++i) {
        // A random place plus the shift, wrapped round once: in a width of 1000, a draw of 0.8
        // with position 0.5 gives 1300, so 300. The x draw comes before the y draw, and changing
        // that order would change every layout.
        cx[i] = int(float(MP_Random() & 0x7FFF) / 32767.0f * fw + shiftX);
        if (cx[i] >= width)
            cx[i] -= width;
        cy[i] = int(float(MP_Random() & 0x7FFF) / 32767.0f * fh + shiftY);
        if (cy[i] >= height)
            cy[i] -= height;
    }

    g_overlay = OverlayJob{};
    g_overlay.frame = MP_OverlayFrame(width, height, src, dst, params, kDustRowCombo);
    const bool masked = MP_OP_UseMasked(g_overlay.frame, params);
    // Without masking the particles go straight into the target, which must hold the picture
    // first. With masking they go into the copy, and the target is written by the merge.
    if (!masked)
        copyImage(dst, src, width, height);
    g_overlay.stampTarget = masked ? copy : dst;
    g_overlay.tex16 = tex.words();
    g_overlay.tw = tex.width;
    g_overlay.th = tex.height;
    g_overlay.size = int(r * 128.0f);
    g_overlay.particles = particles;
    g_overlay.strength = strength;
    g_overlay.cx = cx.data();
    g_overlay.cy = cy.data();
    g_overlay.rowFlags = flags.data();
    // A small picture or size control can give 0, which the stamping would divide by. The copied
    // picture, or the merge of the unchanged copy, then stands as the result.
    if (g_overlay.size > 0)
        MP_OP_RunBandedRows(stampDust_Worker, MP_OP_Task(params, &g_overlay), height, MP_PROGRESS_NEVER);
    if (masked) {
        MP_MergeWork merge{g_overlay.frame, copy, kDustRowAreas};
        MP_OP_RunBandedRows(MP_calcLayerMergeRow7_Worker, MP_OP_Task(params, &merge), height, MP_PROGRESS_NEVER);
    }
    return MP_SUCCESS;
}

int MP_calcPixelStructureLight(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    const int slot = MP_OverlaySlot(MP_OverlayUnit(params->p[kLightRowType][0], 0.0f), 110, 139);
    const MP_OverlayTexture tex = MP_ReadOverlayTexture(slot, 6);
    if (!tex.data)
        return MP_OUTOFMEMORY;
    uint16_t *result = static_cast<uint16_t *>(MP_GetBuffer(imageBytes(width, height)));
    if (!result)
        return MP_OUTOFMEMORY;
    float areas[MP_MAX_PARAMETERSETS];
    // The areas are kept here because the whole parameter record is cleared further down before
    // the second kernel uses it.
    std::memcpy(areas, params->p[kLightRowAreas], sizeof areas);
    MP_prepareGeometryMethod(width, height, kLightRowAreas, params);
    MP_OP_RunTable(MP_calcSplineLutRow5_Worker, MP_OP_Task(params, nullptr));

    g_overlay = OverlayJob{};
    g_overlay.frame = MP_OverlayFrame(width, height, src, result, params, kLightRowCombo);
    g_overlay.tex16 = tex.words();
    g_overlay.tw = tex.width;
    g_overlay.th = tex.height;
    g_overlay.intensity = MP_OverlayUnit(params->p[kLightRowIntensity][0], 0.5f);
    g_overlay.hue = MP_OverlayUnit(params->p[kLightRowHue][0], 0.5f) - 0.5f;
    g_overlay.saturation = MP_OverlayUnit(params->p[kLightRowSaturation][0], 0.5f) * 2.0f - 1.0f;
    g_overlay.px = MP_OverlayUnit(params->p[kLightRowPosition][0], 0.5f);
    g_overlay.py = MP_OverlayUnit(params->p[kLightRowPosition][1], 0.5f);
    runOverlayRows<LightOp>(params, MP_PROGRESS_EVERY_4TH);
    // The target must hold the finished light effect now, as the stretch measures it and works on
    // it in place.
    copyImage(dst, result, width, height);

    // The level stretch: its combo in row 0, its areas (the kept row) in row 1.
    const int mode = g_overlay.frame.blendMode;
    const float opacity = g_overlay.frame.opacity;
    // The record is reused for a kernel with its own row layout, so no control of the light effect
    // may remain. The caller's controls are therefore gone after this call.
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        std::fill(params->p[r], params->p[r] + MP_MAX_PARAMETERSETS, 0.0f);
    MP_NamedControls stretch(*params, KernelName::MP_calcPixelautomaticbwpoint);
    stretch.combo()[0] = float(mode);
    // The frame keeps opacity as a 0..1 share, while the combo row takes a percentage.
    stretch.combo()[1] = opacity * 100.0f;
    std::memcpy(stretch.areas(), areas, sizeof areas);
    // Measured on the result, not on the source, because the added light has moved the brightest
    // and darkest values.
    MP_UI_GetMinMaxLuminance(float(width), float(height), dst, &params->lummin, &params->lummax);
    MP_RunNamedDriver(stretch, width, height, dst, dst, srcBytesPerPixel, dstBytesPerPixel);
    return MP_SUCCESS;
}

int MP_calcPixelStructureDouble(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    // Twelve choices, 0 to 11; a control of 0.5 gives 5.55, so 5. Choice 0 overlays the picture on
    // itself.
    const int index = int(MP_OverlayUnit(params->p[kDoubleRowType][0], 0.0f) * 11.0f + 0.05f);
    const int slot = kDoubleSelfSlot + index;
    const MP_OverlayTexture tex = MP_ReadOverlayTexture(slot, 3);
    if (!tex.data)
        return MP_OUTOFMEMORY;
    uint16_t *result = static_cast<uint16_t *>(MP_GetBuffer(imageBytes(width, height)));
    if (!result)
        return MP_OUTOFMEMORY;
    if (index == 0) {
        // The image itself, reduced to the slot's size, as its 8-bit picture:
        // exactly the slot's block of width x height x 3 bytes.
        const size_t texels = size_t(tex.width) * size_t(tex.height);
        uint16_t *reduced = static_cast<uint16_t *>(std::malloc(texels * 6));
        if (!reduced)
            return MP_OUTOFMEMORY;
        MP_MT_zoomPreviewPicture(float(tex.width), float(tex.height), float(tex.width), float(width), float(height),
                                 0.0f, 0.0f, float(width), float(height), src, reduced);
        // The slot's own block, which the read above waited for.
        uint8_t *block = static_cast<uint8_t *>(const_cast<void *>(tex.data));
        // Keeps the high byte of each 16-bit value. The block is refilled on every call, before
        // the row phase samples it through tex8.
        for (size_t i = 0; i < texels * 3; ++i)
            block[i] = uint8_t(reduced[i] >> 8);
        std::free(reduced);
    }
    MP_prepareGeometryMethod(width, height, kDoubleRowAreas, params);
    MP_OP_RunTable(MP_calcSplineLutRow5_Worker, MP_OP_Task(params, nullptr));

    g_overlay = OverlayJob{};
    g_overlay.frame = MP_OverlayFrame(width, height, src, result, params, kDoubleRowCombo);
    g_overlay.tex8 = tex.bytes();
    g_overlay.tw = tex.width;
    g_overlay.th = tex.height;
    // Capped at 0.75, so at least a quarter of the photograph stays in the mix.
    g_overlay.intensity = MP_OverlayUnit(params->p[kDoubleRowIntensity][0], 0.5f) * 0.75f;
    g_overlay.contrast = MP_OverlayUnit(params->p[kDoubleRowContrast][0], 0.5f) * 2.0f;
    g_overlay.saturation = MP_OverlayUnit(params->p[kDoubleRowSaturation][0], 0.5f) * 2.0f - 1.0f;
    g_overlay.px = MP_OverlayUnit(params->p[kDoubleRowPosition][0], 0.5f);
    g_overlay.py = MP_OverlayUnit(params->p[kDoubleRowPosition][1], 0.5f);
    runOverlayRows<DoubleOp>(params, MP_PROGRESS_EVERY_4TH);
    copyImage(dst, result, width, height);
    return MP_SUCCESS;
}

int MP_calcPixelStructureFilmframe(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    const int slot = MP_OverlaySlot(MP_OverlayUnit(params->p[kFilmframeRowType][0], 0.0f), 300, 329);
    const MP_OverlayTexture tex = MP_ReadOverlayTexture(slot, 3);
    if (!tex.data)
        return MP_OUTOFMEMORY;
    uint16_t *result = static_cast<uint16_t *>(MP_GetBuffer(imageBytes(width, height)));
    if (!result)
        return MP_OUTOFMEMORY;
    // No table phase follows, because the film frame has no masking curve.
    MP_prepareGeometryMethod(width, height, kFilmframeRowAreas, params);

    g_overlay = OverlayJob{};
    g_overlay.frame = MP_OverlayFrame(width, height, src, result, params, kFilmframeRowCombo);
    g_overlay.tex8 = tex.bytes();
    g_overlay.tw = tex.width;
    g_overlay.th = tex.height;
    g_overlay.intensity = MP_OverlayUnit(params->p[kFilmframeRowIntensity][0], 0.7f);
    runOverlayRows<FilmframeOp>(params, MP_PROGRESS_EVERY_4TH);
    copyImage(dst, result, width, height);
    return MP_SUCCESS;
}

MP_KernelRows MP_PictureOverlayRows()
{
    // The rows named here must be the ones the drivers use for their curve and areas. Dust and
    // film frame declare no spline, since neither reads one.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelStructureTone).haloOf(MP_HaloConstant(0)).spline(kToneRowMask)
            .areas(kToneRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelCubify).haloOf(MP_HaloConstant(0)).spline(kCubifyRowMask)
            .areas(kCubifyRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureDust).haloOf(MP_HaloConstant(0)).areas(kDustRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureLight).haloOf(MP_HaloConstant(0)).spline(kLightRowMask)
            .areas(kLightRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureDouble).haloOf(MP_HaloConstant(0)).spline(kDoubleRowMask)
            .areas(kDoubleRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelStructureFilmframe).haloOf(MP_HaloConstant(0)).areas(kFilmframeRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
