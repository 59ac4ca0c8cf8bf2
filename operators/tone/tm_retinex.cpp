// Multi-scale Retinex: the recursive Gaussian, the colour and luminance cores
// and the two drivers with their mask and layer passes.
//
// Precision: single precision throughout, as the coefficients, logarithms and
// window of the method are given; every phase writes disjoint lines or
// samples, so the bytes never depend on the thread count.
#include "operators/tone/tm_retinex.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/operator_frame.h"

namespace {

// Size of g_scales. MP_calcRetinexScales and both cores limit their count to it, so the list
// cannot be overrun.
constexpr int kMaxScales = 16;
float g_scales[kMaxScales];  // the scale list of the running core

// ---- Phases of the cores: exactly T tasks, each on an equal part -------------------------

struct CorePhase
{
    int width, height;
    int parts;                   // T
    // P holds the plane before and after a blur; Q holds the state between the row and the column
    // pass.
    float *P, *Q;                // planes
    float *acc;                  // 3 floats per pixel
    float *lines;                // 2 (L + 3) floats per task
    int lineLength;              // max(width, height) + 3
    MP_GaussIIRCoefficients c;
    const uint16_t *src;
    uint16_t *result;
    int channel;                 // colour core: channel being loaded / accumulated
    bool first;                  // first scale: set instead of add
    float w;                     // 1 / n
    float low, scale;            // window: low and 65535 / range
    float lumr, lumg, lumb;
};

// The calling thread changes it only between phases, when runParts has waited for all tasks; the
// workers just read it, so no lock is needed. It serves one core run at a time.
CorePhase g_core;

// Part [first, end) of count items for task i of T.
inline void partOf(int i, int parts, int64_t count, int64_t *first, int64_t *end)
{
    *first = count * i / parts;
    *end = count * (i + 1) / parts;
}

// Submits one task per part and waits for all of them, so a phase can rely on everything the phase
// before it wrote. The end of part i is the start of part i + 1: 10 items in 4 parts give 0-2,
// 2-5, 5-7 and 7-10. With fewer items than parts some tasks simply get an empty range.
void runParts(MP_TaskFunc worker)
{
    for (int i = 0; i < g_core.parts; ++i) {
        TaskFuncParams t{};
        t.i4 = i;
        t.work = &g_core;
        MP_MT_SubmitTask(worker, t);
    }
    MP_MT_WaitForTasks();
}

// Each task owns two neighbouring lines, the first for the forward and the second for the backward
// recursion. In a 100 x 80 image a line has 103 floats, so task 2 starts at 412.
float *lineBuffers(int task) { return g_core.lines + int64_t(task) * 2 * g_core.lineLength; }

void blurRows_Worker(TaskFuncParams t)
{
    const CorePhase &b = g_core;
    int64_t first, end;
    partOf(t.i4, b.parts, b.height, &first, &end);
    float *f = lineBuffers(t.i4), *bw = f + b.lineLength;
    for (int64_t y = first; y < end; ++y)
        MP_GaussIIRLine(b.P + y * b.width, b.Q + y * b.width, f, bw, b.width, b.c);
}

// Split by columns, so each task writes only its own columns of P. A column crosses the rows of
// every task of the row pass, which is why that pass must have finished completely. The image
// width is the stride from one sample to the next.
void blurColumns_Worker(TaskFuncParams t)
{
    const CorePhase &b = g_core;
    int64_t first, end;
    partOf(t.i4, b.parts, b.width, &first, &end);
    float *f = lineBuffers(t.i4), *bw = f + b.lineLength;
    for (int64_t x = first; x < end; ++x)
        MP_GaussIIRColumn(b.Q + x, b.P + x, f, bw, b.height, b.width, b.c);
}

// P, blurred rows into Q, columns back into P.
void blurPlane(float sigma)
{
    // The blur starts from whatever P holds, and the cores load P only once before their scale
    // loop, so the scales build on one another. Since variances add, sigmas of 4.5 and 12 leave
    // the plane blurred by about 12.8 after the second step.
    g_core.c = MP_calcGaussIIRCoefficients(sigma);
    runParts(blurRows_Worker);
    runParts(blurColumns_Worker);
}

// Brings 16-bit samples to 1 .. 257. The added 1 gives black a logarithm of 0 instead of minus
// infinity in accumulate_Worker.
void loadChannel_Worker(TaskFuncParams t)
{
    const CorePhase &b = g_core;
    int64_t first, end;
    partOf(t.i4, b.parts, int64_t(b.width) * b.height, &first, &end);
    for (int64_t j = first; j < end; ++j)
        b.P[j] = float(b.src[3 * j + b.channel]) / 256.0f + 1.0f;
}

void loadLuminance_Worker(TaskFuncParams t)
{
    const CorePhase &b = g_core;
    int64_t first, end;
    partOf(t.i4, b.parts, int64_t(b.width) * b.height, &first, &end);
    for (int64_t j = first; j < end; ++j) {
        const uint16_t *s = b.src + 3 * j;
        b.P[j] = (b.lumr * float(s[0]) + b.lumg * float(s[1]) + b.lumb * float(s[2])) / 256.0f + 1.0f;
    }
}

// Adds up logarithms of the blurred plane, one channel slot per call. The first scale assigns
// instead of adding, so acc needs no clearing and may still hold values from earlier use.
void accumulate_Worker(TaskFuncParams t)
{
    const CorePhase &b = g_core;
    int64_t first, end;
    partOf(t.i4, b.parts, int64_t(b.width) * b.height, &first, &end);
    for (int64_t j = first; j < end; ++j) {
        const float v = std::log(b.P[j]);
        float &a = b.acc[3 * j + b.channel];
        a = b.first ? v : a + v;
    }
}

// The first factor is the log of the sample less the mean log of its blurred surroundings, the
// second the log of its share in the pixel's sum. For grey the second is log(128 / 3) = 3.75. The
// sample is in 16-bit units but the plane was divided by 256, so a flat white area gives about
// 5.54 x 3.75 = 20.8, close to the window's centre of 20.
void saturate_Worker(TaskFuncParams t)
{
    const CorePhase &b = g_core;
    int64_t first, end;
    partOf(t.i4, b.parts, int64_t(b.width) * b.height, &first, &end);
    for (int64_t j = first; j < end; ++j) {
        const uint16_t *s = b.src + 3 * j;
        // The 3 matches the 1 added to each channel below, so the shares of the three channels add
        // up to 1, for black as well.
        const float S = std::log(float(s[0]) + float(s[1]) + float(s[2]) + 3.0f);
        for (int c = 0; c < 3; ++c) {
            const float i1 = float(s[c]) + 1.0f;
            float &a = b.acc[3 * j + c];
            a = (std::log(i1) - b.w * a) * (std::log(128.0f * i1) - S);
        }
    }
}

// Counterpart of saturate_Worker with one surround value M for all three channels, taken from the
// third slot where the luminance core gathers its sum.
void saturateLum_Worker(TaskFuncParams t)
{
    const CorePhase &b = g_core;
    int64_t first, end;
    partOf(t.i4, b.parts, int64_t(b.width) * b.height, &first, &end);
    for (int64_t j = first; j < end; ++j) {
        const uint16_t *s = b.src + 3 * j;
        float *a = b.acc + 3 * j;
        const float M = b.w * a[2];  // read before the slots are overwritten
        const float S = std::log(float(s[0]) + float(s[1]) + float(s[2]) + 3.0f);
        for (int c = 0; c < 3; ++c) {
            // The floor keeps log(tc) at 2.08 or more in the darkest samples. S still uses the raw
            // channels, so the second factor for black is log(1024 / 3) = 5.83 instead of 3.75.
            const float tc = std::max(float(s[c]) + 1.0f, 8.0f);
            a[c] = (std::log(tc) - M) * (std::log(128.0f * tc) - S);
        }
    }
}

// Maps low to 0 and the window's centre to 32767.5. The range counts samples, not pixels, so a
// part may begin in the middle of a pixel; that does no harm, as each sample is converted on its
// own.
void finalize_Worker(TaskFuncParams t)
{
    const CorePhase &b = g_core;
    int64_t first, end;
    partOf(t.i4, b.parts, int64_t(b.width) * b.height * 3, &first, &end);
    for (int64_t j = first; j < end; ++j)
        b.result[j] = MP_UnitsToU16((b.acc[j] - b.low) * b.scale);
}

// Buffers of one core run; false when any is missing.
struct CoreBuffers
{
    // These planes belong to this object and g_core only borrows their addresses, so the object
    // must outlive every phase. The accumulator comes from the engine's buffer instead and is not
    // released here.
    std::unique_ptr<float[]> P, Q, lines;
    bool get(int width, int height)
    {
        const size_t pixels = MP_PixelCount(width, height);
        // The line buffers are sized for this number of parts, so it must not change before the
        // core has finished.
        g_core.parts = std::min(std::max(MP_UI_GetThreadCount(), 1), 32);
        // The longest row or column plus the three start values that the third-order recursion
        // needs beyond the end of a line.
        g_core.lineLength = std::max(width, height) + 3;
        P.reset(new (std::nothrow) float[pixels]);
        Q.reset(new (std::nothrow) float[pixels]);
        lines.reset(new (std::nothrow) float[size_t(g_core.parts) * 2 * size_t(g_core.lineLength)]);
        g_core.acc = static_cast<float *>(MP_GetBuffer(uint64_t(pixels) * 3 * sizeof(float)));
        g_core.width = width;
        g_core.height = height;
        g_core.P = P.get();
        g_core.Q = Q.get();
        g_core.lines = lines.get();
        return P && Q && lines && g_core.acc;
    }
};

// The window low .. low + range with low = 20 - 3 D and range = 6 D (1 when 0).
void setWindow(float dynamic)
{
    // The window follows from D alone, not from the image, so no pass over the pixels is needed. D
    // = 2 gives 14 .. 26 and a scale of 65535 / 12 = 5461.25; a larger D widens the window and
    // lowers the contrast of the result.
    g_core.low = 20.0f - 3.0f * dynamic;
    float range = (20.0f + 3.0f * dynamic) - g_core.low;
    // D = 0 would otherwise divide by zero.
    if (range == 0.0f)
        range = 1.0f;
    g_core.scale = 65535.0f / range;
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// ---- Drivers ---------------------------------------------------------------------------

struct RetinexJob
{
    SMTLaunchBlock frame;
    const uint16_t *result;  // Retinex result X
};

// Set once the core has finished. Its result pointer refers to a buffer owned by runRetinex, so it
// is valid only during the final pass.
RetinexJob g_job;

// Mask weight of a pixel's channel mean (table = m x spline in MP_workLut).
inline float maskOf(float sum)
{
    // The factor lies slightly below one third, so white (sum 196605) gives index 65534 and does
    // not run past the end. The bit mask keeps any other sum within 16 bits.
    return MP_workLut[int(sum * 0.33333f) & 0xFFFF];
}

// Mixes in 16-bit units: h = 0 keeps the source, h = 1 takes the Retinex result. The weight is
// computed before the pixel's first write, so the pass also works when source and target are the
// same image.
void plainPass_Worker(TaskFuncParams t)
{
    const RetinexJob &j = g_job;
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w * 3;
        const uint16_t *s = j.frame.src + row;
        const uint16_t *x = j.result + row;
        uint16_t *d = j.frame.dst + row;
        for (int i = 0; i < w; ++i, s += 3, x += 3, d += 3) {
            const float h = maskOf(float(s[0]) + float(s[1]) + float(s[2]));
            for (int c = 0; c < 3; ++c)
                d[c] = MP_UnitsToU16(h * float(x[c]) + (1.0f - h) * float(s[c]));
        }
    }
}

void layeredPass_Worker(TaskFuncParams t)
{
    const RetinexJob &j = g_job;
    const Params *p = t.params;
    const int w = j.frame.width, hgt = j.frame.height;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w * 3;
        const uint16_t *s = j.frame.src + row;
        const uint16_t *x = j.result + row;
        uint16_t *d = j.frame.dst + row;
        for (int i = 0; i < w; ++i, s += 3, x += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float a = 1.0f;
            if (p->geometry_needed != 0) {
                // The area opacity comes first, so pixels outside the areas skip the mask and the
                // blend and keep their exact source samples.
                a = MP_calcGeometryMethodOpacity(i, y, w, hgt, kRetinexRowAreas, p);
                if (!(a > 0.0f)) {
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                    continue;
                }
            }
            // The samples were converted to float above, and maskOf expects a sum in 16-bit units.
            const float h = maskOf((o[0] + o[1] + o[2]) * 65535.0f);
            float e[3], c[3];
            for (int k = 0; k < 3; ++k)
                e[k] = h * MP_ToFloat(x[k]) + (1.0f - h) * o[k];
            // The mask has already been mixed into e, so blend mode and opacity act on the masked
            // result, and the area weight then fades that towards the source.
            MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], e[0], e[1], e[2], j.frame.blendMode, j.frame.opacity);
            if (a < 1.0f)
                MP_calcGeometryMethodBlend(c, o[0], o[1], o[2], c[0], c[1], c[2], a);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c[k]);
        }
    }
}

// Stores curve times strength, so a single lookup gives the passes their complete mix weight. The
// row holds x, y pairs, while the spline call takes the six x values first and then the six y
// values.
void maskTable_Worker(TaskFuncParams t)
{
    const float *r = t.params->p[kRetinexRowMask];
    const float m = *t.f6;
    MP_cubicSplineLUT(t.first, t.end, MP_workLut, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                      r[9], r[11]);
    // Each task scales only the entries it has just filled; going beyond its range would apply m
    // twice to some entries.
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] *= m;
}

enum class Core { Colour, Luminance };

// The core writes to a separate result image and dst is touched only by the final row pass. The
// run may therefore be in place, and a failed allocation or a cancel during the core leaves the
// target as it was.
int runRetinex(int width, int height, uint16_t *src, uint16_t *dst, Params *p, Core core, const char *kernel)
{
    const MP_RetinexSettings set = MP_calcRetinexSettings(p, core == Core::Luminance);
    float m = set.m;
    const size_t pixels = MP_PixelCount(width, height);
    std::unique_ptr<uint16_t[]> result(new (std::nothrow) uint16_t[pixels * 3]);
    if (!result) {
        MP_OP_ReportProgress(1.0f, 1.0f);
        return MP_OUTOFMEMORY;
    }
    TaskFuncParams table = MP_OP_Task(p, nullptr);
    // The workers read m through this pointer, so the local variable has to live until the table
    // is finished.
    table.f6 = &m;
    MP_OP_RunTable(maskTable_Worker, table);

    const bool ok = core == Core::Colour
                        ? MP_MT_MultiScaleRetinex(src, result.get(), width, height, set.dynamic, set.scales)
                        : MP_MT_MultiScaleRetinexLum(set.f, src, result.get(), width, height, set.dynamic,
                                                     set.scales, p);
    // Without its buffers the core computed nothing: no final pass over an
    // unfilled result.
    if (!ok) {
        MP_OP_ReportProgress(1.0f, 1.0f);
        return MP_OUTOFMEMORY;
    }
    // The cores return true for a cancelled run too, so the flag is checked here, before the first
    // write to dst.
    if (MP_UI_GetAbort() != 0)
        return MP_ABORTED;

    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, p, kRetinexRowCombo, kernel);
    g_job.result = result.get();
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, p) ? layeredPass_Worker : plainPass_Worker,
                        MP_OP_Task(p, &g_job), height, MP_PROGRESS_NEVER);
    MP_OP_ReportProgress(1.0f, 1.0f);
    return MP_UI_GetAbort() != 0 ? MP_ABORTED : MP_SUCCESS;
}

} // namespace

MP_RetinexSettings MP_calcRetinexSettings(const Params *p, bool luminance)
{
    MP_RetinexSettings s;
    if (!luminance) {
        // Radius control 0 gives one scale, 0.5 gives 3 and 1 gives 5. The limits keep larger or
        // negative controls within the scale list.
        s.scales = std::min(std::max(MP_TruncOrZero(p->p[kRetinexRowRadius][0] * 4.0f + 1.0f), 1), kMaxScales);
        s.f = 1.0f;
        s.m = p->p[kRetinexRowStrength][0];
        s.dynamic = p->p[kRetinexRowLightCompression][0] * 1.5f + 1.0f;
    } else {
        // Always two scales; the radius only changes the base size.
        s.scales = 2;
        // The base size factor runs from 0.25 at control 0 to 2.0 at control 1.
        s.f = MP_pow(p->p[kRetinexRowRadius][0], 1.5f) * 1.75f + 0.25f;
        s.m = MP_pow(p->p[kRetinexRowStrength][0], 0.8f);
        s.dynamic = p->p[kRetinexRowLightCompression][0] * 2.25f + 1.25f;
    }
    return s;
}

// Turns sigma into the weights of a third-order recursion whose cost per sample does not depend on
// sigma. The square-root formula holds only for small sigmas, as its radicand turns negative above
// about 3.7. Below 0.5 q stays at the value that formula has at 0.5.
MP_GaussIIRCoefficients MP_calcGaussIIRCoefficients(float sigma)
{
    float q;
    if (sigma >= 2.5f)
        q = 0.98711f * sigma - 0.96330f;
    else if (sigma >= 0.5f)
        q = 3.97156f - 4.14554f * std::sqrt(1.0f - 0.26891f * sigma);
    else
        q = 0.1147705f;
    const float q2 = q * q, q3 = q2 * q;
    MP_GaussIIRCoefficients c;
    c.b0 = 1.57825f + 2.44413f * q + 1.4281f * q2 + 0.422205f * q3;
    c.b1 = 2.44413f * q + 2.85619f * q2 + 1.26661f * q3;
    c.b2 = -(1.4281f * q2 + 1.26661f * q3);
    c.b3 = 0.422205f * q3;
    // Makes B and the three feedback weights add up to 1, so a constant line comes out of the blur
    // unchanged.
    c.B = 1.0f - (c.b1 + c.b2 + c.b3) / c.b0;
    return c;
}

// Runs forward into w, then backward over w into v. Both buffers need length + 3 floats: w carries
// its three start values in front, v behind. All input has been read before the first output is
// written, so in and out may be the same column.
void MP_GaussIIRColumn(const float *in, float *out, float *w, float *v, int length, int64_t stride,
                       const MP_GaussIIRCoefficients &c)
{
    if (length <= 0)
        return;
    const float inv = 1.0f / c.b0;
    w[0] = w[1] = w[2] = in[0];
    for (int j = 0; j < length; ++j)
        w[j + 3] = c.B * in[j * stride] + (c.b1 * w[j + 2] + c.b2 * w[j + 1] + c.b3 * w[j]) * inv;
    // The backward run starts from the last forward value, as if the line went on unchanged; zeros
    // here would darken the end of each line.
    v[length] = v[length + 1] = v[length + 2] = w[length + 2];
    for (int j = length - 1; j >= 0; --j) {
        v[j] = c.B * w[j + 3] + (c.b1 * v[j + 1] + c.b2 * v[j + 2] + c.b3 * v[j + 3]) * inv;
        out[j * stride] = v[j];
    }
}

// The sigmas grow with the square of the position and end at k / 2 + 2: for n = 2 and k = 100 they
// are 14.5 and 52. The caller's array needs room for n values after limiting.
void MP_calcRetinexScales(float *sigmas, int n, int k)
{
    n = std::min(std::max(n, 1), kMaxScales);
    for (int i = 0; i < n; ++i) {
        const float r = float(i + 1) / float(n);
        const float sq = r * r;  // rounded to single precision before the product
        sigmas[i] = sq * (float(k) * 0.5f) + 2.0f;
    }
}

int MP_RetinexBaseSize(int width, int height, float f)
{
    // f = 1 (the colour core) is the integer division max / 20.
    const int k = MP_TruncOrZero(float(std::max(width, height)) * f / 20.0f);
    // A longer side of 4000 with f = 1 gives 200; 300 is raised from 15 to 20, and 6000 is cut
    // from 300 to 250.
    return std::min(std::max(k, 20), 250);
}

bool MP_MT_MultiScaleRetinex(const uint16_t *src, uint16_t *result, int width, int height, float dynamic,
                             int scales)
{
    auto stamp = std::chrono::steady_clock::now();
    CoreBuffers buffers;
    const bool ok = buffers.get(width, height);
    if (ok) {
        std::printf("memset: %f ms \r\n", msSince(stamp));
        const int n = std::min(std::max(scales, 1), kMaxScales);
        MP_calcRetinexScales(g_scales, n, MP_RetinexBaseSize(width, height, 1.0f));
        // Turns the sum of logarithms into their mean; saturate_Worker applies it once per sample.
        g_core.w = 1.0f / float(n);
        g_core.src = src;
        g_core.result = result;

        stamp = std::chrono::steady_clock::now();
        int pass = 0;
        // The channels go one after another because they share the single pair of planes P and Q;
        // acc collects all three side by side.
        for (int c = 0; c < 3; ++c) {
            g_core.channel = c;
            runParts(loadChannel_Worker);
            for (int i = 0; i < n; ++i) {
                blurPlane(g_scales[i]);
                // Set anew for every channel, since each has its own slot in acc that must be
                // overwritten first.
                g_core.first = i == 0;
                runParts(accumulate_Worker);
                // Smoothing takes the first 70 % of the progress: with 5 scales there are 15
                // passes, and the sixth reports 0.28.
                MP_OP_ReportProgress(0.7f * float(++pass) / float(3 * n), 1.0f);
            }
        }
        MP_OP_ReportProgress(0.7f, 1.0f);
        std::printf("Smooth&Sum: %f ms \r\n", msSince(stamp));

        stamp = std::chrono::steady_clock::now();
        runParts(saturate_Worker);
        MP_OP_ReportProgress(0.8f, 1.0f);
        std::printf("Saturate: %f ms \r\n", msSince(stamp));

        stamp = std::chrono::steady_clock::now();
        setWindow(dynamic);
        std::printf("Variance: %f ms \r\n", msSince(stamp));

        stamp = std::chrono::steady_clock::now();
        runParts(finalize_Worker);
        MP_OP_ReportProgress(0.9f, 1.0f);
        std::printf("Finalize: %f ms \r\n", msSince(stamp));
    }
    stamp = std::chrono::steady_clock::now();
    // Frees the planes and the line buffers. The addresses in g_core are stale from here until the
    // next get().
    buffers = CoreBuffers();
    std::printf("FreeMem: %f ms \r\n", msSince(stamp));
    return ok;
}

// Blurs only one luminance plane, so it needs n blurs where the colour core needs 3n. Colour
// returns in saturateLum_Worker, which reads the source channels again.
bool MP_MT_MultiScaleRetinexLum(float f, const uint16_t *src, uint16_t *result, int width, int height,
                                float dynamic, int scales, const Params *params)
{
    CoreBuffers buffers;
    if (!buffers.get(width, height))
        return false;
    const int n = std::min(std::max(scales, 1), kMaxScales);
    MP_calcRetinexScales(g_scales, n, MP_RetinexBaseSize(width, height, f));
    g_core.w = 1.0f / float(n);
    g_core.src = src;
    g_core.result = result;
    g_core.lumr = params->lumr;
    g_core.lumg = params->lumg;
    g_core.lumb = params->lumb;
    g_core.channel = 2;  // the luminance sum lives in the third slot
    runParts(loadLuminance_Worker);
    for (int i = 0; i < n; ++i) {
        blurPlane(g_scales[i]);
        g_core.first = i == 0;
        runParts(accumulate_Worker);
        MP_OP_ReportProgress(0.7f * float(i + 1) / float(n), 1.0f);
    }
    MP_OP_ReportProgress(0.7f, 1.0f);
    runParts(saturateLum_Worker);
    MP_OP_ReportProgress(0.8f, 1.0f);
    setWindow(dynamic);
    runParts(finalize_Worker);
    MP_OP_ReportProgress(0.9f, 1.0f);
    return true;
}

// The two byte counts are ignored: the images are read as three 16-bit samples per pixel without
// padding between rows.
int MP_calcPixelRetinex(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runRetinex(width, height, src, dst, p, Core::Colour, KernelName::MP_calcPixelRetinex);
}

int MP_calcPixelLumRetinex(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runRetinex(width, height, src, dst, p, Core::Luminance, KernelName::MP_calcPixelLumRetinex);
}

MP_KernelRows MP_TMRetinexRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelRetinex).haloOf(MP_HaloConstant(0)).spline(5).areas(kRetinexRowAreas)
            .with(MP_KernelToneMapping),
        MP_KERNEL_DECLARATION(MP_calcPixelLumRetinex).haloOf(MP_HaloConstant(0)).spline(5).areas(kRetinexRowAreas)
            .with(MP_KernelToneMapping),
    };
    return MP_DeclarationsOf(declarations);
}
