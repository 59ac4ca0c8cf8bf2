// Kernel footprint, sampling step, the edge-protection / power / difference
// tables and the input pre-smoothing of the operators.
#include "engine/kernel_footprint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/engine_settings.h"
#include "engine/mask_maps.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/spline_curves.h"
#include "engine/thread_pool.h"

float MP_edgeProtectTable[MP_TABLE_SIZE];
float MP_powTable[MP_TABLE_SIZE];
int16_t MP_differenceCurveTable[MP_TABLE_SIZE];

// ---- Footprint --------------------------------------------------------------

void MP_calcKernelWidths(int radius, Params *params)
{
    if (!params)
        return;
    for (int i = 0; i < 2 * MP_MAX_KERNEL_HEIGHT + 1; ++i)
        params->lx[i] = 0;
    if (radius > MP_MAX_KERNEL_HEIGHT) {
        params->lx_max = MP_MAX_KERNEL_HEIGHT + 1;
        return;
    }
    radius = std::max(radius, 0);
    // In double: in single precision radius 3 with exponent 2 gives
    // 3 x 0.6666666 = 1.9999999 at dy = 1 and a width of 1 where the kernel
    // must be 3 wide (3, 3, 1, 1); the wider intermediate gives the intended
    // widths.
    const double e = params->kernel_exponent;
    const double shapeExp = 2.0 / e;
    const double outerExp = e / 2.0;
    const double denom = double(std::max(radius, 1));
    int widest = 0;
    for (int i = 0; i <= radius; ++i) {
        const double t = double(i) / denom;
        const double f = double(radius) * std::pow(1.0 - std::pow(t, shapeExp), outerExp);
        // Odd exponents outside the sensible 0.01..999 can give NaN or values
        // beyond the radius: the width stays within 0..radius.
        int w = MP_TruncClamp(f, 0, radius);
        if ((w & 1) == 0)
            w += 1;
        params->lx[MP_MAX_KERNEL_HEIGHT + i] = int16_t(w);
        params->lx[MP_MAX_KERNEL_HEIGHT - i] = int16_t(w);
        widest = std::max(widest, w);
    }
    params->lx_max = int16_t(widest);
}

void MP_calcScaledKernelWidths(float rows, Params *params)
{
    if (!params)
        return;
    MP_calcKernelWidths(int(params->previewscalingfactor * rows * params->unit_kernel_multiplier), params);
}

int MP_calcLoopstep(int loopstep, int kernelsize, Params *params)
{
    int divisor = params ? MP_TruncClamp(params->cpu_loopstep_mulitplier, 0, 1 << 30) : 1;
    if (divisor < 1)
        divisor = 1;  // the multiplier's integer part would divide by zero
    const int step = loopstep + kernelsize / divisor;
    return std::max(step, 1);
}

// ---- Shared tables ------------------------------------------------------------

namespace {

struct TableBuild
{
    float exponent;
    float multiplier;
    float strength;
};

void edgeProtectWorker(TaskFuncParams t)
{
    const TableBuild *b = static_cast<const TableBuild *>(t.work);
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) * (1.0f / 65535.0f);
        MP_edgeProtectTable[i] = 1.0f - b->multiplier * std::pow(x, b->exponent);
    }
}

void powWorker(TaskFuncParams t)
{
    const TableBuild *b = static_cast<const TableBuild *>(t.work);
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) * (1.0f / 65535.0f);
        MP_powTable[i] = std::pow(x, b->exponent);
    }
}

void differenceCurveWorker(TaskFuncParams t)
{
    const TableBuild *b = static_cast<const TableBuild *>(t.work);
    const float s = b->strength;
    for (int i = t.first; i < t.end; ++i) {
        const float d = float(i - 32768) / 32768.0f;
        float v;
        if (s < 1.0f)
            v = MP_sign(d) * std::pow(std::fabs(d), s / 2.0f + 0.5f) * s;
        else
            v = MP_clamp(s * d, -1.0f, 1.0f);
        MP_differenceCurveTable[i] = int16_t(MP_TruncClamp(v * 32767.0f, -32767, 32767));
    }
}

void buildTable(MP_TaskFunc worker, TableBuild &b)
{
    TaskFuncParams t{};
    t.work = &b;
    MP_MT_RunStripes(worker, t, MP_TABLE_SIZE);
}

bool g_edgeBuilt = false;  // a pair has been remembered
float g_edgeExp = 0.0f;
float g_edgeMul = 0.0f;
bool g_powBuilt = false;
float g_powX = 0.0f;

} // namespace

void MP_calcTMedgeprotectTable(float exponent, float multiplier)
{
    const bool changed = !g_edgeBuilt || exponent != g_edgeExp || multiplier != g_edgeMul;
    g_edgeBuilt = true;
    g_edgeExp = exponent;
    g_edgeMul = multiplier;
    if (!changed || !(multiplier >= 0.001f))
        return;
    TableBuild b{exponent, multiplier, 0.0f};
    buildTable(edgeProtectWorker, b);
    // A cancelled build queued none of its slices: build it again next time.
    if (MP_UI_GetAbort() != 0)
        g_edgeBuilt = false;
}

void MP_calcPowTable(float x)
{
    if (g_powBuilt && x == g_powX)
        return;
    g_powBuilt = true;
    g_powX = x;
    TableBuild b{0.999f * x + 1.001f, 0.0f, 0.0f};
    buildTable(powWorker, b);
    if (MP_UI_GetAbort() != 0)
        g_powBuilt = false;  // cancelled: nothing was built
}

void MP_UI_CalcDifferenceCurveTable(float strength)
{
    // A NaN strength would reach the integer conversion through every entry.
    const float s = std::isnan(strength) ? 0.0f : 2.0f * strength;
    TableBuild b{0.0f, 0.0f, s};
    buildTable(differenceCurveWorker, b);
}

// ---- Pre-smoothing --------------------------------------------------------------

namespace {

// Work buffers of one MP_calcPrecalcSmooth call (released at its end).
uint16_t *g_lumPlane = nullptr;
uint16_t *g_detailPlane = nullptr;
uint16_t *g_rgbA = nullptr;
uint16_t *g_rgbB = nullptr;
int g_cacheWidth = 0;
int g_cacheHeight = 0;

struct SmoothWork
{
    int width;
    int height;
    int radius;          // per-iteration radius of the blur
    int power;           // normalisation power 1..4
    const uint16_t *src;
    uint16_t *dst;
    uint16_t *aux;       // blurred image (blend) / scratch (blur)
    const uint16_t *detail;
    int64_t *columnSums; // 3 per column
};

// Highest set bit of a four-bit group starting at firstBit, as 1..4; 0 when none.
int groupLevel(int flags, int firstBit)
{
    for (int k = 4; k >= 1; --k)
        if (flags & (firstBit << (k - 1)))
            return k;
    return 0;
}

void normaliseWorker(TaskFuncParams t)
{
    const SmoothWork *w = static_cast<const SmoothWork *>(t.work);
    const size_t rowValues = size_t(w->width) * 3;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = w->src + size_t(y) * rowValues;
        uint16_t *d = w->dst + size_t(y) * rowValues;
        for (int x = 0; x < w->width; ++x) {
            float c[3];
            for (int ch = 0; ch < 3; ++ch) {
                const float v = float(s[3 * x + ch]) / 65535.0f + 0.001f;
                float p = v;
                for (int k = 1; k < w->power; ++k)
                    p *= v;
                c[ch] = p;
            }
            const float sum = c[0] + c[1] + c[2];  // >= 3 * 0.001^4, never 0
            for (int ch = 0; ch < 3; ++ch)
                d[3 * x + ch] = uint16_t(MP_TruncClamp(c[ch] * 32767.0f / sum, 0, 65535));
        }
    }
}

// (s / 256 * floor(65536 / (2r))) >> 8: the window-mean rule of this blur.
inline uint16_t windowMean(int64_t s, int64_t weight)
{
    return uint16_t(std::min<int64_t>(((s / 256) * weight) >> 8, 65535));
}

// Horizontal pass over rows first..end-1 of src into aux. Window of output j:
// columns j - (r - 1) .. j + r, indices clamped to the row.
void smoothBlurRowsWorker(TaskFuncParams t)
{
    const SmoothWork *w = static_cast<const SmoothWork *>(t.work);
    const int n = w->width;
    const int r = w->radius;
    const int64_t weight = 65536 / (2 * r);
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *p = w->src + size_t(y) * n * 3;
        uint16_t *o = w->aux + size_t(y) * n * 3;
        for (int ch = 0; ch < 3; ++ch) {
            int64_t s = 0;
            for (int k = -(r - 1); k <= r - 1; ++k)
                s += p[3 * std::clamp(k, 0, n - 1) + ch];
            for (int j = 0; j < n; ++j) {
                s += p[3 * std::min(j + r, n - 1) + ch];
                o[3 * j + ch] = windowMean(s, weight);
                s -= p[3 * std::clamp(j - r + 1, 0, n - 1) + ch];
            }
        }
    }
}

// Vertical pass over columns first..end-1 of aux into dst.
void smoothBlurColumnsWorker(TaskFuncParams t)
{
    const SmoothWork *w = static_cast<const SmoothWork *>(t.work);
    const int h = w->height;
    const int r = w->radius;
    const size_t stride = size_t(w->width) * 3;
    const int64_t weight = 65536 / (2 * r);
    int64_t *sums = w->columnSums + size_t(t.first) * 3;
    const size_t c0 = size_t(t.first) * 3;
    const size_t count = size_t(t.end - t.first) * 3;
    for (size_t c = 0; c < count; ++c)
        sums[c] = 0;
    for (int k = -(r - 1); k <= r - 1; ++k) {
        const uint16_t *row = w->aux + size_t(std::clamp(k, 0, h - 1)) * stride + c0;
        for (size_t c = 0; c < count; ++c)
            sums[c] += row[c];
    }
    for (int i = 0; i < h; ++i) {
        const uint16_t *add = w->aux + size_t(std::min(i + r, h - 1)) * stride + c0;
        const uint16_t *sub = w->aux + size_t(std::clamp(i - r + 1, 0, h - 1)) * stride + c0;
        uint16_t *o = w->dst + size_t(i) * stride + c0;
        for (size_t c = 0; c < count; ++c) {
            sums[c] += add[c];
            o[c] = windowMean(sums[c], weight);
            sums[c] -= sub[c];
        }
    }
}

void blendWorker(TaskFuncParams t)
{
    const SmoothWork *w = static_cast<const SmoothWork *>(t.work);
    for (int y = t.first; y < t.end; ++y) {
        const size_t base = size_t(y) * w->width;
        for (int x = 0; x < w->width; ++x) {
            const uint32_t b = w->detail[base + x] / 2u;  // 0..32767
            uint16_t *d = w->dst + (base + x) * 3;
            const uint16_t *blurred = w->aux + (base + x) * 3;
            for (int ch = 0; ch < 3; ++ch)
                d[ch] = uint16_t((uint32_t(d[ch]) * b + uint32_t(blurred[ch]) * (32767u - b)) >> 15);
        }
    }
}

} // namespace

int MP_calcPrecalcSmoothBlur(int radius, int iterations, const uint16_t *src, uint16_t *dst,
                             uint16_t *scratch, int width, int height)
{
    if (!src || !dst || !scratch)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    const int n = std::max(iterations, 1);
    const int r = std::min(radius / n, width - 1);
    const size_t imageBytes = size_t(width) * size_t(height) * 6;
    if (r <= 0) {
        // A caller that blurs into a separate buffer reads it afterwards:
        // hand it the unblurred image rather than what the buffer held.
        if (src != dst)
            std::memmove(dst, src, imageBytes);
        return MP_SUCCESS;
    }
    int64_t *sums = static_cast<int64_t *>(std::malloc(size_t(width) * 3 * sizeof(int64_t)));
    if (!sums)
        return MP_OUTOFMEMORY;
    SmoothWork w{};
    w.width = width;
    w.height = height;
    w.radius = r;
    w.columnSums = sums;
    TaskFuncParams t{};
    t.work = &w;
    for (int it = 0; it < n; ++it) {
        w.src = it == 0 ? src : dst;
        w.aux = scratch;
        MP_MT_RunStripes(smoothBlurRowsWorker, t, height);
        w.dst = dst;
        MP_MT_RunStripes(smoothBlurColumnsWorker, t, width);
    }
    std::free(sums);
    return MP_SUCCESS;
}

void MP_UI_FreePrecalcSmoothCache()
{
    std::free(g_lumPlane);
    std::free(g_detailPlane);
    std::free(g_rgbA);
    std::free(g_rgbB);
    g_lumPlane = g_detailPlane = g_rgbA = g_rgbB = nullptr;
    g_cacheWidth = g_cacheHeight = 0;
}

int MP_calcPrecalcSmooth(float radiusSlider, const uint16_t *src, uint16_t *dst, int width, int height,
                         int, int)
{
    const int flags = MP_UI_GetPreSmoothFlags();
    if (flags == 0)
        return MP_SUCCESS;
    if (!src || !dst)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;

    const int iterations = std::max(groupLevel(flags, 0x10), 1);
    const int power = groupLevel(flags, 0x100);
    const float sigma = 0.025f * float(groupLevel(flags, 0x1000));
    const float rho = 0.025f * float(groupLevel(flags, 0x10000));
    const size_t pixels = size_t(width) * size_t(height);
    if (pixels > SIZE_MAX / 6)
        return MP_OUTOFMEMORY;

    SmoothWork w{};
    w.width = width;
    w.height = height;
    w.src = src;
    w.dst = dst;
    TaskFuncParams t{};
    t.work = &w;

    if (power > 0) {
        // Every set power bit would run a full pass that overwrites dst from
        // src; only the highest one's result survives, so only it is run.
        w.power = power;
        MP_MT_RunStripes(normaliseWorker, t, height);
    } else if (sigma != 0.0f && src != dst) {
        // No normalisation: smooth a copy of the source instead of whatever
        // the (freshly allocated) destination happens to hold.
        std::memmove(dst, src, pixels * 6);
    }
    if (sigma == 0.0f)
        return MP_SUCCESS;

    MP_UI_FreePrecalcSmoothCache();
    g_lumPlane = static_cast<uint16_t *>(std::malloc(pixels * 2));
    g_detailPlane = static_cast<uint16_t *>(std::malloc(pixels * 2));
    g_rgbA = static_cast<uint16_t *>(std::malloc(pixels * 6));
    g_rgbB = static_cast<uint16_t *>(std::malloc(pixels * 6));
    g_cacheWidth = width;
    g_cacheHeight = height;

    const int shortSide = std::min(width, height);
    const int blurRadius =
        std::max(iterations, MP_TruncClamp(float(shortSide) * sigma * radiusSlider, 0, 1 << 30));

    int status = MP_SUCCESS;
    const bool allBuffers = g_lumPlane && g_detailPlane && g_rgbA && g_rgbB;
    if (rho != 0.0f && allBuffers) {
        Params local{};
        local.loopstep = 1;
        MP_UI_GetLuminanceWeights(&local.lumr, &local.lumg, &local.lumb);
        local.kernel_exponent = 2.0f;

        // Luminance of src taken against the channel weights now in dst.
        MP_LuminanceWork lw{};
        lw.width = width;
        lw.height = height;
        lw.image = const_cast<uint16_t *>(src);  // only read by the luminance worker
        lw.companion = dst;
        lw.luminance = g_lumPlane;
        TaskFuncParams lt{};
        lt.params = &local;
        lt.work = &lw;
        MP_MT_RunStripes(MP_calcLuminanceMap_Worker, lt, height);

        MP_MT_CalcDetailMap(0.5f, 0.0f, 1.0f, true, MP_UI_GetThreadCount(), width, height, g_lumPlane, g_detailPlane,
                            &local);
        const float r = float(shortSide) * rho;
        if (r >= 0.001f) {
            MP_MT_NormalizeUnsignedShortBuffer(g_detailPlane, width, height, &local);
            // The luminance plane is no longer needed: it serves as the blur's temporary.
            MP_BlurUnsignedShortBufferWithTemp(g_detailPlane, width, height, r, g_lumPlane);
        }
        MP_MT_NormalizeUnsignedShortBuffer(g_detailPlane, width, height, &local);

        status = MP_calcPrecalcSmoothBlur(blurRadius, iterations, dst, g_rgbA, g_rgbB, width, height);
        if (status == MP_SUCCESS) {
            w.aux = g_rgbA;
            w.detail = g_detailPlane;
            MP_MT_RunStripes(blendWorker, t, height);
        }
    } else if (g_rgbB) {
        status = MP_calcPrecalcSmoothBlur(blurRadius, iterations, dst, dst, g_rgbB, width, height);
    } else {
        status = MP_OUTOFMEMORY;
    }
    MP_UI_FreePrecalcSmoothCache();
    return status;
}
