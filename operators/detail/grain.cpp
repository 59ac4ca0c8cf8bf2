// Grain operators. Every grain value is fixed by the controls, the image size
// and the generator streams, never by the thread count: the noise tasks own
// their streams and their rows or plane component.
#include "operators/detail/grain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/resampling.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// Blocks come from malloc in allocBlock, so they must go back through free; unique_ptr's default
// delete would not match that allocation.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <class T>
using Block = std::unique_ptr<T, FreeDeleter>;

// Returns an empty Block when malloc fails, which the drivers test before they write anything. A
// count of 0 still asks for one element, so null means failure and not an empty image. The
// contents are uninitialised.
template <class T>
Block<T> allocBlock(size_t count)
{
    return Block<T>(static_cast<T *>(std::malloc(std::max<size_t>(count, 1) * sizeof(T))));
}

// The generator rule of the engine's streams, on a local seed.
inline int stepRandom(uint32_t &s)
{
    // Unsigned arithmetic wraps modulo 2^32, and the result is bits 16 to 30 of the new state,
    // 0..32767. From state 0 the first draw is 2531011 >> 16 = 38.
    s = s * 214013u + 2531011u;
    return int((s >> 16) & 0x7FFF);
}

// How a grain job gives the signed grain of pixel i for each channel.
enum GrainSource { kPlaneInt16, kAccumulator, kSevenPlanes };

// Only the pointer that belongs to source may be read: the job is a global, so the others can
// still hold addresses from an earlier run. It does not own the planes; the driver keeps them
// alive until applyGrain returns.
struct GrainJob
{
    SMTLaunchBlock frame;
    int spline;       // the mask row
    int64_t kR, kG, kB;  // trunc(lum * 16383)
    GrainSource source;
    const int16_t *noise;       // kPlaneInt16
    const uint16_t *acc;        // kAccumulator
    const uint16_t *planes;     // kSevenPlanes, seven values per pixel
    int64_t tint[3];            // kSevenPlanes, 14-bit
};

GrainJob g_grain;

// MP_workLut = the mask curve (0..1), MP_intLUT = trunc(curve * 16384).
void MP_calcGrainMaskLut_Worker(TaskFuncParams t)
{
    const GrainJob &job = *static_cast<const GrainJob *>(t.work);
    // The curve has to be filled over this range first, as the loop derives the integer table from
    // it: 0.5 becomes 8192. The plain worker reads the integer table, the layer worker the float
    // one.
    MP_SplineRowTable(t.params->p[job.spline], MP_workLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i)
        MP_intLUT[i] = int32_t(MP_Weight14(MP_workLut[i]));
}

inline void grainOf(const GrainJob &job, int64_t i, int n[3])
{
    switch (job.source) {
    case kPlaneInt16:
        n[0] = n[1] = n[2] = job.noise[i];
        break;
    case kAccumulator:
        // 32639 is 0x7F7F, the value the accumulator is filled with before any noise, so an
        // untouched pixel has grain 0.
        n[0] = n[1] = n[2] = int(job.acc[i]) - 32639;
        break;
    case kSevenPlanes: {
        const uint16_t *v = job.planes + i * 7;
        // 228473 is 7 * 32639, the sum of seven untouched planes, so s is the signed sum of the
        // stamps on this pixel. A tint weight of 16384 passes it unchanged; 8192 turns 100 into 50
        // and, rounding down, -101 into -51.
        const int64_t s = int64_t(v[0]) + v[1] + v[2] + v[3] + v[4] + v[5] + v[6] - 228473;
        for (int k = 0; k < 3; ++k)
            n[k] = int(MP_ShiftRightFloor(job.tint[k] * s, 14));
        break;
    }
    }
}

inline int lumIndex(const GrainJob &job, const uint16_t *c)
{
    // With weights that add up to 16383, white gives (65535 * 16383) >> 14 = 65531, so the last
    // few table entries are not reached. The mask keeps the index within 0..65535 for other
    // weights too, by wrapping instead of clamping.
    return int(MP_ShiftRightFloor(job.kR * c[0] + job.kG * c[1] + job.kB * c[2], 14) & 0xFFFF);
}

inline int clampSample(int64_t v)
{
    return int(std::min<int64_t>(std::max<int64_t>(v, 0), 65535));
}

void MP_calcGrainApply_PlainWorker(TaskFuncParams t)
{
    const GrainJob &job = *static_cast<const GrainJob *>(t.work);
    const int w = job.frame.width;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        int n[3];
        grainOf(job, int64_t(y) * w + x, n);
        const uint16_t c[3] = {s[0], s[1], s[2]};
        const int64_t m = MP_intLUT[lumIndex(job, c)];
        for (int k = 0; k < 3; ++k) {
            // The grainy value is clamped before the mix, not just after it. For c = 60000, grain
            // 10000 and m = 8192, cp is 65535 and the result 62767; without this clamp it would be
            // 65000. With m = 0 the source value comes back exactly.
            const int64_t cp = clampSample(int64_t(c[k]) + n[k]);
            d[k] = uint16_t(clampSample(MP_ShiftRightFloor((16384 - m) * c[k] + m * cp, 14)));
        }
    });
}

// The same mix as the plain worker, but in floats and with the float mask curve, because the
// result still has to pass through MP_OP_ComposeMasked for this pixel position. Rounding may
// therefore differ slightly from the plain path.
void MP_calcGrainApply_LayerWorker(TaskFuncParams t)
{
    const GrainJob &job = *static_cast<const GrainJob *>(t.work);
    const int w = job.frame.width;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        int n[3];
        grainOf(job, int64_t(y) * w + x, n);
        const uint16_t c[3] = {s[0], s[1], s[2]};
        const float f = MP_workLut[lumIndex(job, c)];
        float o[3], e[3], out[3];
        for (int k = 0; k < 3; ++k) {
            o[k] = MP_ToFloat(c[k]);
            e[k] = f * float(clampSample(int64_t(c[k]) + n[k])) * MP_INV65535 + (1.0f - f) * o[k];
        }
        MP_OP_ComposeMasked(out, o, e, x, y, job.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(out[k]);
    });
}

// Fills the job head and the mask tables; call after MP_OP_PrepareFrame.
void startGrain(const SMTLaunchBlock &head, Params *params, int splineRow, GrainSource source)
{
    g_grain.frame = head;
    g_grain.spline = splineRow;
    g_grain.kR = MP_FixedPointWeight(params->lumr, 16383.0f);
    g_grain.kG = MP_FixedPointWeight(params->lumg, 16383.0f);
    g_grain.kB = MP_FixedPointWeight(params->lumb, 16383.0f);
    g_grain.source = source;
    // The table worker takes the mask row from g_grain.spline, so the fields above must be set
    // before this runs. The grain pointer is not needed until applyGrain, and the drivers set it
    // after this call.
    MP_OP_RunTable(MP_calcGrainMaskLut_Worker, MP_OP_Task(params, &g_grain));
}

// Precondition: startGrain has run, the pointer for the chosen source is set, and all noise tasks
// have finished, since the workers read the grain plane while they write the target.
void applyGrain(Params *params)
{
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_grain.frame, params) ? MP_calcGrainApply_LayerWorker
                                                               : MP_calcGrainApply_PlainWorker,
                        MP_OP_Task(params, &g_grain), g_grain.frame.height, MP_PROGRESS_EVERY_8TH);
}

// ---- AddGrain -------------------------------------------------------------------

struct AddGrainNoiseJob
{
    int width;
    int amplitude;
    uint32_t seed;
    int16_t *plane;
};
AddGrainNoiseJob g_addNoise;

// Each value depends only on position, amplitude and seed, so the rows can be cut into bands
// anywhere without changing the noise. The amplitude is at most 32767, so -a .. a - 1 fits
// int16_t.
void MP_calcPixelAddGrain_NoiseWorker(TaskFuncParams t)
{
    const AddGrainNoiseJob &job = *static_cast<const AddGrainNoiseJob *>(t.work);
    for (int y = t.first; y < t.end; ++y) {
        int16_t *row = job.plane + int64_t(y) * job.width;
        for (int x = 0; x < job.width; ++x)
            row[x] = int16_t(MP_AddGrainNoise(x, y, job.amplitude, job.seed));
    }
}

// ---- FractalGrain ---------------------------------------------------------------

struct FractalNoiseJob
{
    // Width and height change from level to level; the planes are packed tightly at the current
    // size, so this width is also the row stride.
    int width;    // F, the plane's width and stride
    int height;   // H
    int amplitude;
    uint32_t seeds[8];
    int16_t *noise;
    uint16_t *acc;
};
FractalNoiseJob g_fractal;

void MP_calcPixelFractalGrain_NoiseWorker(TaskFuncParams t)
{
    const FractalNoiseJob &job = *static_cast<const FractalNoiseJob *>(t.work);
    // A local copy: the stored seed is not advanced, so strip t.i4 starts from the same draws at
    // every level. Within a strip the values depend on being drawn row by row from its first row.
    uint32_t s = job.seeds[t.i4];
    const int a = job.amplitude;
    for (int y = t.first; y < t.end; ++y) {
        int16_t *row = job.noise + int64_t(y) * job.width;
        for (int x = 0; x < job.width; ++x)
            row[x] = int16_t(((stepRandom(s) * a) >> 14) - a);
    }
}

void MP_calcPixelFractalGrain_AccumulateWorker(TaskFuncParams t)
{
    const FractalNoiseJob &job = *static_cast<const FractalNoiseJob *>(t.work);
    const int64_t begin = int64_t(t.first) * job.width, stop = int64_t(t.end) * job.width;
    for (int64_t i = begin; i < stop; ++i)
        job.acc[i] = uint16_t(clampSample(int64_t(job.acc[i]) + job.noise[i]));
}

// ---- AnalogGrain ----------------------------------------------------------------

struct SplatJob
{
    int width, height;
    float radius;      // S
    float amplitudeK;  // (A / 7) * 32639 / 65535
    uint32_t seeds[7];
    const uint16_t *texture;
    int texWidth, texHeight;
    uint16_t *planes;  // seven values per pixel
};
SplatJob g_splat;

// The remainder of a negative value is negative in C++, so it is moved up by n: -1 with n = 100
// gives 99. n must not be 0.
inline int wrapIndex(int v, int n)
{
    const int m = v % n;
    return m < 0 ? m + n : m;
}

// Stamps grain plane j = t.i4. Each task has its own stream and writes only component j of each
// pixel, so the seven tasks can share the planes without locks. Stamps sit on a grid with a
// spacing of 2c, each shifted by up to about c.
void MP_calcPixelAnalogGrain_SplatWorker(TaskFuncParams t)
{
    const SplatJob &job = *static_cast<const SplatJob *>(t.work);
    const int j = t.i4;
    float c = job.radius;
    // Each plane's stamps are a little smaller than those of the plane before: from a radius of
    // 10, plane 0 gets 9.1 and plane 1 gets 8.29. A radius of 1 stays about 1, so the grid step of
    // 2c cannot shrink to nothing.
    for (int k = 0; k <= j; ++k)
        c = 0.1f + 0.9f * c;
    uint32_t s = job.seeds[j];
    // Texels per pixel, so that the stamp's width of 2c spans the whole texture: 64 texels and c =
    // 8 give 4.
    const float sx = float(job.texWidth / 2) / c, sy = float(job.texHeight / 2) / c;
    const float halfW = float(job.texWidth / 2), halfH = float(job.texHeight / 2);
    for (float y = -c; y < float(job.height) + c; y += 2.0f * c) {
        for (float x = -c; x < float(job.width) + c; x += 2.0f * c) {
            // Three draws per stamp, in the order x shift, y shift, opacity. Changing their number
            // or order would change this stamp and all later ones of the plane.
            const int q1 = stepRandom(s), q2 = stepRandom(s), q3 = stepRandom(s);
            const float cx = x + (c / 16384.0f) * float(q1 - 16383);
            const float cy = y + (c / 16384.0f) * float(q2 - 16383);
            // Signed, so a stamp either brightens or darkens; a draw of 16383 gives no effect.
            const int alpha = int(float(q3 - 16383) * job.amplitudeK);
            const int x0 = int(cx - c), x1 = int(cx + c);
            const int y0 = int(cy - c), y1 = int(cy + c);
            // At the stamp's centre v is the middle of the texture. It starts near the far edge
            // and falls by sy per row, so the texture is read backwards: with 64 rows and c = 8 it
            // starts at 64, which the clamp turns into row 63.
            float v = halfH + (cy - float(y0)) * sy;
            for (int yy = y0; yy <= y1; ++yy, v -= sy) {
                const int ty = MP_ClampIndex(v, job.texHeight - 1);
                const uint16_t *texRow = job.texture + int64_t(ty) * job.texWidth;
                // Rows and columns wrap around, so a stamp that crosses one image edge continues
                // at the opposite one.
                uint16_t *planeRow = job.planes + int64_t(wrapIndex(yy, job.height)) * job.width * 7;
                float u = halfW + (cx - float(x0)) * sx;
                for (int xx = x0; xx <= x1; ++xx, u -= sx) {
                    const int tx = MP_ClampIndex(u, job.texWidth - 1);
                    uint16_t &p = planeRow[int64_t(wrapIndex(xx, job.width)) * 7 + j];
                    p = uint16_t(p + MP_ShiftRightFloor(int(texRow[tx]) * alpha, 14));
                }
            }
        }
    }
}

} // namespace

int MP_AddGrainNoise(int x, int y, int amplitude, uint32_t seed)
{
    // 32-bit wrap-around arithmetic throughout.
    const uint32_t ux = uint32_t(x), uy = uint32_t(y);
    const uint32_t e = 236u + 7u * uy + ux * (uy + 17u);
    const uint32_t f = 246u + 13u * uy + ux * (uy + 11u);
    // Takes bits 16 to 30 of the wrapped difference, a value of 0..32767. The seed enters as one
    // offset shared by all pixels, while the position enters through e * f.
    const uint32_t h = ((e * f * 51379u - seed * 12727479u) >> 16) & 0x7FFFu;
    // Scales the 15-bit hash to -a .. a - 1: for a = 100, h = 0 gives -100 and h = 32767 gives 199
    // - 100 = 99.
    return int((int64_t(h) * 2 * amplitude) >> 15) - amplitude;
}

int MP_calcPixelAddGrain(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // Amplitude and blur size both grow with the longer side, which keeps the grain in proportion
    // to the image. A side of 4000 and an amount of 0.1 give an amplitude of 3277.
    const float side = MP_fmax(float(width), float(height));
    // Preset values beyond the slider give amplitudes limited to 0..32767.
    const int a = MP_TruncClamp(side * params->p[kAddGrainRowAmount][0] * 32766.0f / 4000.0f + 1.0f, 0, 32767);
    const uint32_t seed = uint32_t(MP_GetRandomSeed());
    std::srand(seed);
    Block<int16_t> plane = allocBlock<int16_t>(MP_PixelCount(width, height));
    if (!plane)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock head =
        MP_OP_PrepareFrame(width, height, src, dst, params, kAddGrainRowCombo, KernelName::MP_calcPixelAddGrain);
    startGrain(head, params, kAddGrainRowMask, kPlaneInt16);
    g_grain.noise = plane.get();

    g_addNoise = AddGrainNoiseJob{width, a, seed, plane.get()};
    MP_OP_RunBandedRows(MP_calcPixelAddGrain_NoiseWorker, MP_OP_Task(params, &g_addNoise), height, MP_PROGRESS_NEVER);

    // For a side of 4000 and smoothing 0.5 this is 4000 * 0.025 * 0.48 - 1 = 47, blurred in three
    // passes. Kernels below 3 get as many passes as their whole size, so a size of 1 gets one.
    const float k = MP_fmax(side * (params->p[kAddGrainRowSmoothing][0] * 0.05f) * 0.48f - 1.0f, 1.0f);
    const int passes = k >= 3.0f ? 3 : (k >= 2.0f ? 2 : 1);
    // A kernel past any image side blurs as the side does: limited before the int conversion.
    const int kernel = std::max(1, MP_TruncClamp(k, 1, 1 << 20));  // NaN gives 0 there
    if (MP_UI_GetPanoramaMode() != 0) {
        Params bp;
        // The seamless blur takes its size and pass count as control rows, so both travel in a
        // record whose other controls are all zero.
        std::memset(&bp, 0, sizeof(bp));
        bp.p[kBlurRowSize][0] = float(kernel);
        bp.p[kBlurRowPasses][0] = float(passes);
        MP_BlurShortBufferSeamless(width, height, plane.get(), plane.get(), 2, 2, &bp);
    } else {
        MP_MT_BlurShortBufferKernelSize(kernel, passes, width, height, plane.get(), plane.get(), 2, 2);
    }
    applyGrain(params);
    return MP_SUCCESS;
}

int MP_calcPixelFractalGrain(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float iso = MP_Limit(params->p[kFractalGrainRowIso][0], 0.0f, 1.0f);
    // Iso 0 still gives an amplitude of 1, and iso 1 gives 32767.
    const int o = std::min(int(float(std::pow(iso, 0.75f)) * 32766.0f + 1.0f), 32767);
    // "Zufall" and "Iterationen" drive draw and level counts: limited to their sliders.
    const int variant = MP_TruncClamp(params->p[kFractalGrainRowVariant][0] * 1000.0f, 0, 1000);
    const int levels = MP_TruncClamp(params->p[kFractalGrainRowIterations][0] * 50.0f, 0, 50);

    MP_SetRandomSeed(MP_GRAIN_SEED);
    for (int i = 0; i < 17351; ++i)
        MP_Random();
    for (int i = 0; i < 8; ++i) {
        const int r1 = MP_Random(), r2 = MP_Random();
        uint32_t s = (uint32_t(r1) << 16) + uint32_t(r2);
        // Each round replaces the seed by two draws from itself, so every variant gives other
        // streams; variant 0 keeps the seeds as drawn.
        for (int k = 0; k < variant; ++k) {
            const int d1 = stepRandom(s), d2 = stepRandom(s);
            s = (uint32_t(d1) << 16) + uint32_t(d2);
        }
        g_fractal.seeds[i] = s;
        MP_MT_SetRandomSeed(i, int(s));
    }

    const size_t pixels = MP_PixelCount(width, height);
    Block<int16_t> noise = allocBlock<int16_t>(pixels);
    Block<uint16_t> acc = allocBlock<uint16_t>(pixels);
    Block<uint16_t> temp = allocBlock<uint16_t>(pixels * 3);
    if (!noise || !acc || !temp)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock head = MP_OP_PrepareFrame(width, height, src, dst, params, kFractalGrainRowCombo,
                                                   KernelName::MP_calcPixelFractalGrain);
    startGrain(head, params, kFractalGrainRowMask, kAccumulator);
    g_grain.acc = acc.get();
    // Every byte 0x7F makes each value 32639, which grainOf reads as zero grain.
    std::memset(acc.get(), 0x7F, pixels * sizeof(uint16_t));
    // Divided by the square root of the level count plus one, so that more levels do not pile up
    // to ever stronger grain: 32767 with 25 levels gives 5461.
    g_fractal.amplitude = int(float(o) / (std::sqrt(float(levels)) + 1.0f));
    g_fractal.noise = noise.get();
    g_fractal.acc = acc.get();

    // Runs from the coarsest level to full size. With a width of 3000 and 2 levels the noise
    // widths f are 1000, 1500 and 3000; after each level but the last the sum is enlarged to g,
    // which is the next level's f.
    for (int d = 0; d <= levels; ++d) {
        const int k = levels - d;
        const int f = width / (k + 1), h = height / (k + 1);
        const int g = width / std::max(1, k), ih = height / std::max(1, k);
        // Sizes only grow, so the skipped levels are the first ones, and the accumulator is still
        // uniform when the first usable level reads it at its own size. An image with a side below
        // 16 skips them all and gets zero grain.
        if (f < 16 || h < 16 || g < 16 || ih < 16)
            continue;
        g_fractal.width = f;
        g_fractal.height = h;
        TaskFuncParams tfp = MP_OP_Task(params, &g_fractal);
        for (int j = 0; j < 8; ++j) {
            // Eight strips whatever the thread count, one per seed, so the noise does not depend
            // on the machine. For h = 20 they start at rows 0, 2, 5, 7, 10, 12, 15 and 17.
            tfp.first = int(float(j) * 0.125f * float(h));
            tfp.end = std::min(int(float(j + 1) * 0.125f * float(h)), h);
            tfp.i4 = j;
            if (tfp.end > tfp.first)
                MP_MT_SubmitTask(MP_calcPixelFractalGrain_NoiseWorker, tfp);
        }
        // Accumulation reads rows from all strips, and the next level changes g_fractal, which the
        // running tasks read.
        MP_MT_WaitForTasks();
        MP_OP_RunBandedRows(MP_calcPixelFractalGrain_AccumulateWorker, MP_OP_Task(params, &g_fractal), h,
                            MP_PROGRESS_NEVER);
        if (d < levels) {
            // Enlarged into a second plane and copied back, because the next level adds its noise
            // to acc at the new size. The last level is already at full size.
            MP_MT_ZoomGrey16Buffer(float(g), float(ih), float(g), float(f), float(h), 0.0f, 0.0f, float(f), float(h),
                                   acc.get(), temp.get());
            std::memcpy(acc.get(), temp.get(), size_t(g) * size_t(ih) * sizeof(uint16_t));
        }
    }
    MP_OP_ReportProgress(1.0f, 1.0f);
    applyGrain(params);
    return MP_SUCCESS;
}

int MP_calcPixelAnalogGrain(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // "Typ" picks a texture slot: limited to the 18 grain slots.
    const int slot = MP_GRAIN_TEXTURE_FIRST + MP_TruncClamp(params->p[kAnalogGrainRowType][0] * 17.0f + 0.05f, 0, 17);
    const float amp = std::sqrt(MP_Limit(params->p[kAnalogGrainRowIso][0], 0.0f, 1.0f));
    const float size = MP_Limit(params->p[kAnalogGrainRowSize][0], 0.0f, 1.0f);
    // At least one pixel; a scaling factor beyond any image gives at most 1024.
    const float radius =
        MP_Limit(float(std::pow(size, 1.5f)) * 10.0f * params->previewscalingfactor + 1.0f, 1.0f, 1024.0f);
    const int variant = MP_TruncClamp(params->p[kAnalogGrainRowVariant][0] * 1000.0f, 0, 1000);

    const float *tintRow = params->p[kAnalogGrainRowTint];
    float tint[3] = {tintRow[2], tintRow[3], tintRow[4]};
    const float mx = std::max(tint[0], std::max(tint[1], tint[2]));
    if (!(mx > 0.0f)) {
        tint[0] = tint[1] = tint[2] = 1.0f;
    } else {
        // Dividing by the largest component gives the strongest channel the full grain: 0.5, 0.25,
        // 0.25 becomes 1, 0.5, 0.5. A tint without a positive component counts as neutral.
        for (float &c : tint)
            c /= mx;
    }

    const MP_TextureSlot texture = MP_WaitForTexture(slot);
    const uint16_t *tex = static_cast<const uint16_t *>(texture.data);
    const int tw = texture.width, th = texture.height;
    // The copy below steps through the texture three 16-bit values at a time, so any other pixel
    // size is refused.
    if (!tex || tw <= 0 || th <= 0 || texture.bytesPerPixel != 6)
        return MP_OUTOFMEMORY;
    Block<uint16_t> texPlane = allocBlock<uint16_t>(size_t(tw) * size_t(th));
    const size_t pixels = MP_PixelCount(width, height);
    // Fourteen bytes are seven 16-bit values per pixel. This block comes from the engine and is
    // not freed here, unlike texPlane.
    uint16_t *planes = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 14u));
    if (!texPlane || !planes)
        return MP_OUTOFMEMORY;
    for (size_t i = 0; i < size_t(tw) * size_t(th); ++i)
        texPlane.get()[i] = tex[3 * i + 1];
    std::memset(planes, 0x7F, pixels * 14u);

    const SMTLaunchBlock head = MP_OP_PrepareFrame(width, height, src, dst, params, kAnalogGrainRowCombo,
                                                   KernelName::MP_calcPixelAnalogGrain);
    startGrain(head, params, kAnalogGrainRowMask, kSevenPlanes);
    g_grain.planes = planes;
    for (int k = 0; k < 3; ++k)
        g_grain.tint[k] = MP_Weight14(tint[k]);

    MP_SetRandomSeed(MP_GRAIN_SEED);
    // The strength also sets how far the seeds are stepped, up to 253 rounds, so changing iso
    // moves the grain pattern as well as its amplitude.
    const int draws = variant + int(253.0f * amp);
    for (int i = 0; i < 7; ++i) {
        const int r1 = MP_Random(), r2 = MP_Random();
        uint32_t s = (uint32_t(r1) << 16) + uint32_t(r2);
        for (int k = 0; k < draws; ++k) {
            const int d1 = stepRandom(s), d2 = stepRandom(s);
            s = (uint32_t(d1) << 16) + uint32_t(d2);
        }
        g_splat.seeds[i] = s;
        MP_MT_SetRandomSeed(i, int(s));
    }
    g_splat.width = width;
    g_splat.height = height;
    g_splat.radius = radius;
    g_splat.amplitudeK = (amp / 7.0f) * 32639.0f / 65535.0f;
    g_splat.texture = texPlane.get();
    g_splat.texWidth = tw;
    g_splat.texHeight = th;
    g_splat.planes = planes;
    // An empty image would make wrapIndex divide by zero.
    if (pixels > 0) {
        TaskFuncParams tfp = MP_OP_Task(params, &g_splat);
        for (int j = 0; j < 7; ++j) {
            tfp.i4 = j;
            MP_MT_SubmitTask(MP_calcPixelAnalogGrain_SplatWorker, tfp);
        }
        // grainOf adds up all seven planes, so every stamp task must be done before the grain is
        // applied.
        MP_MT_WaitForTasks();
    }
    applyGrain(params);
    return MP_SUCCESS;
}

MP_KernelRows MP_GrainRows()
{
    static constexpr MP_NeutralCondition kNeutralAddGrain[] = {MP_AtMost(0, 0.001f), MP_AtMost(3, 0.001f)};
    // Static storage keeps the declarations alive after the return, whatever the returned rows
    // still refer to.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelAddGrain).neutralWhen(kNeutralAddGrain).haloOf(MP_HaloConstant(0))
            .areas(kAddGrainRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelFractalGrain).haloOf(MP_HaloConstant(0)).areas(kFractalGrainRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelAnalogGrain).haloOf(MP_HaloConstant(0)).areas(kAnalogGrainRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
