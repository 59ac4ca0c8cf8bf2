// Bokeh blur and bokeh light. Steps: the slot's aperture texture turned by
// the angle control; a mask of it turned by 180 degrees (gathering through
// the turned shape spreads every highlight into the upright one) with the
// first and last lit column of each mask row; the source scaled down by 0.3
// to 0.5; per small pixel its colour times a brightness weight; the gather
// of those through the mask stretched to a D x D window; the small result
// read back bilinearly over the full image and blended.
#include "operators/detail/bokeh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/engine_buffers.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "engine/resampling.h"
#include "engine/twirl_warp.h"
#include "operators/operator_frame.h"

namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};

template <class T>
std::unique_ptr<T, FreeDeleter> allocate(size_t count)
{
    return std::unique_ptr<T, FreeDeleter>(static_cast<T *>(std::malloc(std::max<size_t>(count, 1) * sizeof(T))));
}

// A mask byte at or below this counts as dark when the lit spans are found.
constexpr int kMaskThreshold = 8;

struct BokehJob
{
    bool light;              // BokehLight: screened over the source
    int width, height;       // full image
    int smallW, smallH;      // F x E
    const uint16_t *src;     // full source
    uint16_t *dst;           // full target
    const uint16_t *small;   // F x E RGB48
    uint16_t *result;        // F x E RGB48
    float *acc;              // F x E x 4: r w, g w, b w, w (16-bit scale colours)
    const uint8_t *mask;     // tw x th, row by row
    const int32_t *left;     // th first lit columns (tw when none)
    const int32_t *right;    // th last lit columns (0 when none)
    int tw, th;
    float kernelFactor;      // K
    float desaturate;        // u
    float lightMix;          // "Leuchten" (BokehLight)
    int blendMode;
    float opacity;
};

BokehJob g_bokeh;

// Glow weights T[i] = (i / 65535)^e in the work table; BokehLight also the
// light table T2[i] = (i / 65535)^e2 in the spline table (single precision).
struct BokehTables
{
    float glow, light;
    bool withLight;
};

BokehTables g_tables;

void MP_calcPixelBokeh_LutWorker(TaskFuncParams t)
{
    const BokehTables &b = *static_cast<const BokehTables *>(t.work);
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) / 65535.0f;
        MP_workLut[i] = std::pow(x, b.glow);
        if (b.withLight)
            MP_splineLut[i] = std::pow(x, b.light);
    }
}

// Colour and brightness weight of every small pixel. The colours are stored
// already multiplied by the weight, so that the gather adds mask x the four
// values in one step (products in another order than colour x (mask x
// weight): the sums differ only by rounding).
void MP_calcPixelBokeh_AccumulateWorker(TaskFuncParams t)
{
    const BokehJob &j = *static_cast<const BokehJob *>(t.work);
    const Params *p = t.params;
    const int64_t rl = MP_Weight14(p->lumr), gl = MP_Weight14(p->lumg), bl = MP_Weight14(p->lumb);
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = j.small + int64_t(y) * j.smallW * 3;
        float *a = j.acc + int64_t(y) * j.smallW * 4;
        for (int x = 0; x < j.smallW; ++x, s += 3, a += 4) {
            const int64_t lum = (rl * s[0] + gl * s[1] + bl * s[2]) >> 14;
            const float w = MP_workLut[std::min<int64_t>(std::max<int64_t>(lum, 0), 65535)];
            a[0] = float(s[0]) * w;
            a[1] = float(s[1]) * w;
            a[2] = float(s[2]) * w;
            a[3] = w;
        }
    }
}

// sums[0..3] += m * acc[0..3]
inline void addWeighted(float *sums, float m, const float *acc)
{
#if defined(__SSE2__)
    _mm_storeu_ps(sums, _mm_add_ps(_mm_loadu_ps(sums), _mm_mul_ps(_mm_set1_ps(m), _mm_loadu_ps(acc))));
#else
    for (int k = 0; k < 4; ++k)
        sums[k] += m * acc[k];
#endif
}

// Gather of one small pixel: sums of mask x weight x colour and of mask x
// weight over the part of the D x D window inside the small image.
inline void gatherWindow(const BokehJob &j, int x, int y, int D, float *sums)
{
    const int r = D / 2;
    const int F = j.smallW, E = j.smallH;
    const int j0 = std::max(0, r - x), j1 = x + r > F ? F - (x - r) : D;
    const int i0 = std::max(0, r - y), i1 = y + r > E ? E - (y - r) : D;
    const float ex = float(j.tw) / float(D), ey = float(j.th) / float(D);
    // Texture columns advance in 16.16 fixed point; Lr = 2^31 / step turns a
    // texel count into a pixel count (products in 64 bits).
    const int64_t st = std::max<int64_t>(1, int64_t(ex * 65536.0f));
    const int64_t Lr = (int64_t(1) << 31) / st;
    const int64_t t0 = int64_t(ex * float(j0)), t1 = int64_t(ex * float(j1));
    const int64_t lastTexel = j.tw - 1;
    for (int i = i0; i < i1; ++i) {
        const int mi = std::min(int(float(i) * ey), j.th - 1);
        const int64_t lo = j.left[mi], hi = j.right[mi];
        if (lo >= j.tw)
            continue;  // no lit texel in this mask row
        int64_t js = j0, tc = t0 << 16;
        if (t0 < lo) {
            js = j0 + (((lo - t0) * Lr) >> 15);
            tc = int64_t(ex * float(js)) << 16;
        }
        const int64_t je = hi < t1 ? j1 - (((t1 - hi) * Lr) >> 15) : j1;
        const uint8_t *maskRow = j.mask + int64_t(mi) * j.tw;
        const float *accRow = j.acc + (int64_t(y - r + i) * F + (x - r)) * 4;
        for (int64_t jj = js; jj < je; ++jj, tc += st) {
            const uint8_t m = maskRow[std::min(tc >> 16, lastTexel)];
            if (m != 0)
                addWeighted(sums, float(m), accRow + jj * 4);
        }
    }
}

void MP_calcPixelBokeh_GatherWorker(TaskFuncParams t)
{
    const BokehJob &j = *static_cast<const BokehJob *>(t.work);
    const Params *p = t.params;
    const int F = j.smallW, E = j.smallH;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = j.small + int64_t(y) * F * 3;
        uint16_t *d = j.result + int64_t(y) * F * 3;
        for (int x = 0; x < F; ++x, s += 3, d += 3) {
            const float a = p->geometry_needed != 0 ? MP_calcGeometryMethodOpacity(x, y, F, E, kBokehRowAreas, p)
                                                    : 1.0f;
            const int D = MP_TruncClamp(j.kernelFactor * float(j.tw) * a * a, 0, 1 << 20) & ~1;
            if (D < 2) {
                d[0] = s[0], d[1] = s[1], d[2] = s[2];
                continue;
            }
            float sums[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            gatherWindow(j, x, y, D, sums);
            for (int k = 0; k < 3; ++k) {
                const float o = MP_ToFloat(s[k]);
                const float A = sums[3] > 0.0f ? sums[k] / (65535.0f * sums[3]) : o;
                d[k] = MP_ToU16Clamped(a < 1.0f ? A * a + o * (1.0f - a) : A);
            }
        }
    }
}

void MP_calcPixelBokeh_FinalWorker(TaskFuncParams t)
{
    const BokehJob &j = *static_cast<const BokehJob *>(t.work);
    const Params *p = t.params;
    const float fx = float(j.smallW) / float(j.width), fy = float(j.smallH) / float(j.height);
    const float u = j.desaturate;
    MP_OP_ForEachPixel(t, SMTLaunchBlock{j.width, j.height, j.src, j.dst, 0, 1.0f},
                       [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float a = p->geometry_needed != 0
                            ? MP_calcGeometryMethodOpacity(x, y, j.width, j.height, kBokehRowAreas, p)
                            : 1.0f;
        if (!(a > 0.0f)) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            return;
        }
        const float c[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        MP_float3 b;
        MP_tex2D16intBilinear(&b, float(x) * fx, float(y) * fy, j.smallW, j.smallH, j.result);
        const float grey = u * 0.3333f * (b.x + b.y + b.z);
        const float e[3] = {b.x * (1.0f - u) + grey, b.y * (1.0f - u) + grey, b.z * (1.0f - u) + grey};
        float eff[3];
        for (int k = 0; k < 3; ++k) {
            const float yk = a * e[k] + (1.0f - a) * c[k];
            if (!j.light) {
                eff[k] = yk;
            } else {
                const float z = yk + yk * MP_splineLut[MP_ClampIndex(c[k] * 65535.0f, 65535)] + c[k] * (1.0f - yk);
                eff[k] = std::min(1.0f, j.lightMix * z + (1.0f - j.lightMix) * c[k]);
            }
        }
        float out[3];
        MP_calcLayerMethodOpacity(out, c[0], c[1], c[2], eff[0], eff[1], eff[2], j.blendMode, j.opacity);
        for (int k = 0; k < 3; ++k) {
            if (a < 1.0f)
                out[k] = a * out[k] + (1.0f - a) * c[k];
            d[k] = MP_ToU16Clamped(out[k]);
        }
    });
}

// The slot's texels as 16-bit RGB (an 8-bit slot's samples times 257), read
// by the slot's own bytes per pixel.
void readTexture(const void *tex, int bytes, size_t texels, uint16_t *out)
{
    if (bytes == 6) {
        std::memcpy(out, tex, texels * 6);
        return;
    }
    const uint8_t *t8 = static_cast<const uint8_t *>(tex);
    for (size_t i = 0; i < texels * 3; ++i)
        out[i] = uint16_t(t8[i] * 257);
}

// Mask byte (i, j) = high byte of the green sample of texel (th - 1 - i,
// tw - 1 - j); per row the first column above the threshold (tw when none)
// and the last (0 when none).
void buildMask(const uint16_t *rotated, int tw, int th, uint8_t *mask, int32_t *left, int32_t *right)
{
    for (int i = 0; i < th; ++i) {
        uint8_t *row = mask + int64_t(i) * tw;
        const uint16_t *texRow = rotated + int64_t(th - 1 - i) * tw * 3;
        int lo = tw, hi = 0;
        for (int jx = 0; jx < tw; ++jx) {
            row[jx] = uint8_t(texRow[int64_t(tw - 1 - jx) * 3 + 1] >> 8);
            if (row[jx] > kMaskThreshold) {
                lo = std::min(lo, jx);
                hi = jx;
            }
        }
        left[i] = lo;
        right[i] = hi;
    }
}

int runBokeh(bool light, int firstSlot, int slots, int width, int height, uint16_t *src, uint16_t *dst,
             Params *params)
{
    const int slot = firstSlot + MP_TruncClamp(float(slots) * params->p[kBokehRowType][0] + 0.05f, 0, slots);
    const MP_TextureSlot texture = MP_WaitForTexture(slot);
    const void *tex = texture.data;
    const int tw = texture.width, th = texture.height;
    const int bytes = texture.bytesPerPixel;
    if (!tex || tw <= 0 || th <= 0 || (bytes != 3 && bytes != 6))
        return MP_OUTOFMEMORY;

    const float s = MP_Limit(0.2f * params->p[kBokehRowPrecision][0] + 0.3f, 0.01f, 1.0f);
    const int F = int(float(width) * s), E = int(float(height) * s);
    // No small pixel: there is nothing to blur (and a request of 0 bytes
    // would hand back whatever scratch block is held).
    if (F < 1 || E < 1)
        return MP_OUTOFMEMORY;

    const size_t texels = size_t(tw) * size_t(th);
    const size_t smallPixels = size_t(F) * size_t(E);
    auto rotated = allocate<uint16_t>(texels * 3);
    auto mask = allocate<uint8_t>(texels);
    auto spans = allocate<int32_t>(size_t(th) * 2);
    auto small = allocate<uint16_t>(smallPixels * 3);
    auto result = allocate<uint16_t>(smallPixels * 3);
    if (!rotated || !mask || !spans || !small || !result)
        return MP_OUTOFMEMORY;
    float *acc = static_cast<float *>(MP_GetBuffer(uint64_t(smallPixels) * 16u));
    if (!acc)
        return MP_OUTOFMEMORY;

    readTexture(tex, bytes, texels, rotated.get());
    const float rotation = 1.0f - params->p[kBokehRowAngle][0] - 0.0166f;
    if (MP_MT_PolarTwirlRGB48(tw, th, rotated.get(), rotated.get(), rotation, 0.0f, 0.0f, 0.5f, 0.5f, 0) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    int32_t *left = spans.get(), *right = spans.get() + th;
    buildMask(rotated.get(), tw, th, mask.get(), left, right);
    MP_MT_zoomPreviewPicture(float(F), float(E), float(F), float(width), float(height), 0.0f, 0.0f, float(width),
                             float(height), src, small.get());

    const float glow = params->p[kBokehRowGlow][0];
    g_tables.glow = (light ? 4.0f : 2.0f) * glow;
    g_tables.light = 9.0f * glow + 1.0f;
    g_tables.withLight = light;
    MP_OP_RunTable(MP_calcPixelBokeh_LutWorker, MP_OP_Task(params, &g_tables));

    BokehJob &j = g_bokeh;
    j.light = light;
    j.width = width;
    j.height = height;
    j.smallW = F;
    j.smallH = E;
    j.src = src;
    j.dst = dst;
    j.small = small.get();
    j.result = result.get();
    j.acc = acc;
    j.mask = mask.get();
    j.left = left;
    j.right = right;
    j.tw = tw;
    j.th = th;
    j.kernelFactor = s * params->p[kBokehRowBlur][0] * params->previewscalingfactor * 5.0f;
    j.desaturate = 1.0f - 2.0f * params->p[kBokehRowSaturation][0];
    j.lightMix = glow;
    MP_OP_ReadCombo(params, kBokehRowBlend, &j.blendMode, &j.opacity);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_bokeh);
    // The areas weigh the small image first (kernel size, small result),
    // then the full one; preparing leaves the row as the caller wrote it.
    MP_prepareGeometryMethod(F, E, kBokehRowAreas, params);
    MP_OP_RunRows(MP_calcPixelBokeh_AccumulateWorker, tfp, E);
    MP_OP_RunBandedRows(MP_calcPixelBokeh_GatherWorker, tfp, E, MP_PROGRESS_EVERY_BAND);
    MP_prepareGeometryMethod(width, height, kBokehRowAreas, params);
    MP_OP_RunBandedRows(MP_calcPixelBokeh_FinalWorker, tfp, height, MP_PROGRESS_EVERY_BAND);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelBokehBlur(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runBokeh(false, kBokehFirstSlot, kBokehLastSlot - kBokehFirstSlot, width, height, src, dst, params);
}

int MP_calcPixelBokehLight(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runBokeh(true, kBokehLightFirstSlot, kBokehLightLastSlot - kBokehLightFirstSlot, width, height, src, dst,
                    params);
}

MP_KernelRows MP_BokehRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelBokehBlur).haloOf(MP_HaloConstant(256)).areas(kBokehRowAreas)
            .with(MP_KernelScaledCopy),
        MP_KERNEL_DECLARATION(MP_calcPixelBokehLight).haloOf(MP_HaloConstant(256)).areas(kBokehRowAreas)
            .with(MP_KernelScaledCopy),
    };
    return MP_DeclarationsOf(declarations);
}
