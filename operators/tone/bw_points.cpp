// Black and white point stretches. Tables first (T slices), then one row
// phase without bands; no progress.
#include "operators/tone/bw_points.h"

#include "engine/engine_buffers.h"
#include "engine/mp_types.h"
#include "operators/operator_frame.h"

namespace {

// What one launch shares with its workers, which reach it through t.work. There is a single
// file-wide instance, refilled by setJob before each run, so launches of this family must not
// overlap, and a refill has to wait until the workers of the previous run are done.
struct SBWPointJob
{
    SMTLaunchBlock b;
    uint16_t *table;  // one table of 65536 levels, or three after each other (RGB point)
    const Params *params;
};

SBWPointJob g_job;

// f (i k - lummin) with i k a float and the rest exact, rounded once to float.
inline float stretch(int i, float f, float lo)
{
    return float(double(f) * (double(float(i) * MP_INV65535) - double(lo)));
}

// d > 0: clamp(f (i k - lummin)) with f = 1/d; d <= 0 (or NaN): identity.
void MP_calcBWPointLut_Worker(TaskFuncParams t)
{
    const SBWPointJob *j = static_cast<const SBWPointJob *>(t.work);
    const float lo = t.params->lummin;
    const float d = t.params->lummax - lo;
    // With lummin 0.25 and lummax 0.75, d is 0.5 and f is 2: level 32768 stays near the middle,
    // levels below about 16384 clamp to 0 and those above about 49151 clamp to full scale.
    if (d > 0.0f) {
        const float f = 1.0f / d;
        for (int i = t.first; i < t.end; ++i)
            j->table[i] = MP_ToU16Clamped(stretch(i, f, lo));
    } else {
        for (int i = t.first; i < t.end; ++i)
            j->table[i] = uint16_t(i);
    }
}

// As above, but d <= 0 takes f = 1 (a shift by lummin) instead of the identity.
void MP_calcRGBPointLut_Worker(TaskFuncParams t)
{
    const SBWPointJob *j = static_cast<const SBWPointJob *>(t.work);
    const float lo = t.params->lummin;
    const float d = t.params->lummax - lo;
    // Slider values within 0..1 keep d at 0.002 or more, so the fallback of 1 only matters for
    // levels outside that range; it also avoids a division by zero.
    const float f = d > 0.0f ? 1.0f / d : 1.0f;
    for (int i = t.first; i < t.end; ++i)
        j->table[i] = MP_ToU16Clamped(stretch(i, f, lo));
}

// Plain apply with one table for all channels.
void MP_calcBWPointApply_Worker(TaskFuncParams t)
{
    const SBWPointJob *j = static_cast<const SBWPointJob *>(t.work);
    MP_OP_ApplyTable(j->b, j->table, t.first, t.end);
}

// Plain apply with a table per channel.
void MP_calcRGBPointApply_Worker(TaskFuncParams t)
{
    const SBWPointJob *j = static_cast<const SBWPointJob *>(t.work);
    // The tables lie in the order red, green, blue, the same order in which
    // MP_calcPixelManualRGBpoint fills them.
    const uint16_t *lr = j->table;
    const uint16_t *lg = j->table + MP_TABLE_SIZE;
    const uint16_t *lb = j->table + 2 * MP_TABLE_SIZE;
    // Here first and end count rows, while in the table workers they count levels. Widening to 64
    // bits before multiplying keeps the sample index from overflowing int on large images.
    const int64_t begin = int64_t(t.first) * j->b.width * 3;
    const int64_t end = int64_t(t.end) * j->b.width * 3;
    const uint16_t *s = j->b.src;
    uint16_t *d = j->b.dst;
    for (int64_t i = begin; i < end; i += 3) {
        // Each sample depends only on the source sample at the same position, so src and dst may
        // be the same buffer.
        const uint16_t r = s[i], g = s[i + 1], b = s[i + 2];
        d[i] = lr[r];
        d[i + 1] = lg[g];
        d[i + 2] = lb[b];
    }
}

// Masked apply: the table value is the effect colour of the frame's masked
// composition. tableStride 0 uses one table for all channels.
template <int tableStride>
void maskedApply(const TaskFuncParams &t)
{
    const SBWPointJob *j = static_cast<const SBWPointJob *>(t.work);
    const uint16_t *lut = j->table;
    MP_OP_MaskedRows<MP_WRITE_TRUNC>(t, j->b, [&](const uint16_t *s, const float *, float *e) {
        // The tables are indexed with the 16-bit source samples. A stride of 0 makes all three
        // offsets zero; with MP_TABLE_SIZE green starts one table in and blue two.
        e[0] = MP_ToFloat(lut[s[0]]);
        e[1] = MP_ToFloat(lut[tableStride + s[1]]);
        e[2] = MP_ToFloat(lut[2 * tableStride + s[2]]);
    });
}

void MP_calcBWPointMasked_Worker(TaskFuncParams t)
{
    maskedApply<0>(t);
}

void MP_calcRGBPointMasked_Worker(TaskFuncParams t)
{
    maskedApply<MP_TABLE_SIZE>(t);
}

void setJob(const SMTLaunchBlock &frame, uint16_t *table, const Params *params)
{
    g_job.b = frame;
    g_job.table = table;
    g_job.params = params;
}

// The task is given the address of g_job, so the workers see whatever setJob stored last.
TaskFuncParams taskFor(Params *params)
{
    return MP_OP_Task(params, &g_job);
}

// manualbwpoint and automaticbwpoint after their levels are set: areas,
// table, then the plain or masked apply.
int stretchWithCombo(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, Params *params,
                     int comboRow, bool manual)
{
    // Fetched before the levels are written, so a failure leaves lummin and lummax as they were
    // too.
    uint16_t *table = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(MP_TABLE_SIZE) * sizeof(uint16_t)));
    if (!table)
        return MP_OUTOFMEMORY;  // image left as it was
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, comboRow, kernel);
    if (manual) {
        // Sliders 0..1 put black in 0..0.499 and white in 0.501..1, so the two cannot meet or
        // cross: black 1 with white 0 still leaves a gap of 0.002, a gain of about 500.
        params->lummin = params->p[kManualBWRowBlack][0] * 0.499f;
        params->lummax = params->p[kManualBWRowWhite][0] * 0.499f + 0.501f;
    }
    setJob(frame, table, params);
    TaskFuncParams tfp = taskFor(params);
    // The table has to be complete before the row phase, since any pixel may look up any level.
    MP_OP_RunTable(MP_calcBWPointLut_Worker, tfp);
    MP_OP_RunRows(MP_OP_UseMasked(frame, params) ? MP_calcBWPointMasked_Worker : MP_calcBWPointApply_Worker, tfp,
                  height);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelbwpoint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params)
{
    uint16_t *table = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(MP_TABLE_SIZE) * sizeof(uint16_t)));
    if (!table)
        return MP_OUTOFMEMORY;
    setJob(MP_OP_PlainFrame(width, height, src, dst), table, params);
    TaskFuncParams tfp = taskFor(params);
    MP_OP_RunTable(MP_calcBWPointLut_Worker, tfp);
    MP_OP_RunRows(MP_calcBWPointApply_Worker, tfp, height);
    return MP_SUCCESS;
}

int MP_calcPixelmanualbwpoint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params)
{
    return stretchWithCombo(KernelName::MP_calcPixelmanualbwpoint, width, height, src, dst, params, kManualBWRowCombo,
                            true);
}

int MP_calcPixelautomaticbwpoint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                 int dstBytesPerPixel, Params *params)
{
    // Passing false keeps the lummin and lummax that the caller set; only the manual kernel
    // derives them from sliders.
    return stretchWithCombo(KernelName::MP_calcPixelautomaticbwpoint, width, height, src, dst, params, kAutoBWRowCombo,
                            false);
}

int MP_calcPixelManualRGBpoint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params)
{
    uint16_t *tables = static_cast<uint16_t *>(MP_GetBuffer(3 * uint64_t(MP_TABLE_SIZE) * sizeof(uint16_t)));
    if (!tables)
        return MP_OUTOFMEMORY;  // image left as it was
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, kRGBPointRowCombo,
                                                    KernelName::MP_calcPixelManualRGBpoint);
    // Each pass overwrites the one lummin / lummax pair and the shared job, so a channel's table
    // must be finished before the next pass starts. For c = 1 the levels come from the green rows
    // and the table starts at level offset 65536.
    for (int c = 0; c < 3; ++c) {
        params->lummin = params->p[kRGBPointRowDark(c)][0] * 0.499f;
        params->lummax = params->p[kRGBPointRowLight(c)][0] * 0.499f + 0.501f;
        setJob(frame, tables + c * MP_TABLE_SIZE, params);
        MP_OP_RunTable(MP_calcRGBPointLut_Worker, taskFor(params));
    }
    // The loop leaves the job pointing at the blue table. The row workers add the channel offsets
    // themselves, so they need the start of the block; from the blue table, their green and blue
    // lookups would run past its end.
    setJob(frame, tables, params);
    MP_OP_RunRows(MP_OP_UseMasked(frame, params) ? MP_calcRGBPointMasked_Worker : MP_calcRGBPointApply_Worker,
                  taskFor(params), height);
    return MP_SUCCESS;
}

MP_KernelRows MP_BWPointRows()
{
    static constexpr MP_NeutralCondition kNeutralmanualbwpoint[] = {
        MP_AtMost(kManualBWRowBlack, 0.001f), MP_AtLeast(kManualBWRowWhite, 0.999f),
        MP_AtMost(kManualBWRowCombo, 0.001f),
    };
    // The halo is 0 throughout because an output pixel needs no neighbours, only its own source
    // pixel. The automatic kernel has no neutral condition: its stretch depends on lummin and
    // lummax, which are not control rows.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelbwpoint).twin().haloOf(MP_HaloConstant(0)),
        MP_KERNEL_DECLARATION(MP_calcPixelmanualbwpoint).neutralWhen(kNeutralmanualbwpoint).haloOf(MP_HaloConstant(0))
            .areas(kManualBWRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelautomaticbwpoint).haloOf(MP_HaloConstant(0)).areas(kAutoBWRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelManualRGBpoint).haloOf(MP_HaloConstant(0)).areas(kRGBPointRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
