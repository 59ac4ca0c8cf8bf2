// Re-exposure and synthetic exposure: per-level tables, then a row phase
// without bands and without progress. Both run in place (each worker reads a
// pixel before it writes it and touches no other).
#include "operators/tone/reexposure.h"

#include <cmath>
#include <new>

#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "operators/operator_frame.h"

namespace {

struct SExposeJob
{
    SMTLaunchBlock b;
    // Synthetic exposure
    float d;     // distance of the control from 0.5, times 2
    float vex;   // exponent of the luminance curve
    float vadd;  // offset added to every channel
    // Re-exposure
    float invA;  // 1 / old exposure factor
    float bNew;  // new exposure factor
    uint16_t *table;
};

SExposeJob g_job;

// Level i of the synthetic-exposure curve: (i c)^(vex - 1). In the brighten
// branch entry 0 is infinite; a luminance index never reaches it because
// lum0 carries +0.001 (65 levels).
void MP_calcSyntheticExposeLut_Worker(TaskFuncParams t)
{
    const SExposeJob *j = static_cast<const SExposeJob *>(t.work);
    const double e = double(j->vex - 1.0f);
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = float(std::pow(double(float(i) * MP_INV65535), e));
}

// Per pixel: factor m from the curve at the pixel's luminance. The index comes
// from a float, so it is clamped to the table both ways (weights that do not
// sum to 1 or NaN controls never index outside it).
inline float exposeFactor(float r, float g, float b, const Params *p)
{
    const float lum0 = g * p->lumg + r * p->lumr + b * p->lumb + 0.001f;
    return MP_workLut[MP_ClampIndex(lum0 * 65535.0f, MP_TABLE_SIZE - 1)];
}

// Each channel x becomes x * m + vadd, limited to 0..1. The brighten branch
// can only cross 1 (vadd >= 0) and the darken branch only 0 (m <= 1, vadd <=
// 0); the clamped conversion covers both and keeps a NaN factor defined.
inline void exposeRows(const TaskFuncParams &t)
{
    const SExposeJob *j = static_cast<const SExposeJob *>(t.work);
    const float vadd = j->vadd;
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(t, j->b, [&](const uint16_t *, const float *o, float *e) {
        const float m = exposeFactor(o[0], o[1], o[2], t.params);
        for (int k = 0; k < 3; ++k)
            e[k] = o[k] * m + vadd;
    });
}

void MP_calcSyntheticExposeBrighten_Worker(TaskFuncParams t)
{
    exposeRows(t);
}

void MP_calcSyntheticExposeDarken_Worker(TaskFuncParams t)
{
    exposeRows(t);
}

void MP_calcReExposeLut_Worker(TaskFuncParams t)
{
    const SExposeJob *j = static_cast<const SExposeJob *>(t.work);
    const float e = j->invA * j->bNew;
    for (int i = t.first; i < t.end; ++i) {
        const float v = float(std::pow(double(float(i) * MP_INV65535), double(e)));
        // Clamped: controls at or beyond 1.5 give an infinite or NaN exponent.
        j->table[i] = MP_ToU16Clamped(v);
    }
}

void MP_calcReExposeApply_Worker(TaskFuncParams t)
{
    const SExposeJob *j = static_cast<const SExposeJob *>(t.work);
    MP_OP_ApplyTable(j->b, j->table, t.first, t.end);
}

} // namespace

int MP_calcPixelSyntheticExposePicture(int width, int height, uint16_t *src, uint16_t *dst,
                                       int srcBytesPerPixel, int dstBytesPerPixel, Params *params)
{
    const float s = params->p[kSyntheticExposeRowChange][0];
    const bool brighten = s > 0.5f;
    if (brighten) {
        g_job.d = (s - 0.5f) * 2.0f;
        g_job.vex = 1.0f / (1.0f + 2.0f * g_job.d);
        g_job.vadd = 0.5f * g_job.d;
    } else {
        g_job.d = (0.5f - s) * 2.0f;
        g_job.vex = 1.0f + 2.0f * g_job.d;
        g_job.vadd = -0.125f * g_job.d;
    }
    g_job.b = MP_OP_PlainFrame(width, height, src, dst);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcSyntheticExposeLut_Worker, tfp);
    MP_OP_RunRows(brighten ? MP_calcSyntheticExposeBrighten_Worker : MP_calcSyntheticExposeDarken_Worker, tfp,
                  height);
    return MP_SUCCESS;
}

int MP_calcPixelReExposePicture(int width, int height, uint16_t *src, uint16_t *dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, Params *params)
{
    const float s0 = params->p[kReExposeRowFrom][0];
    const float s1 = params->p[kReExposeRowTo][0];
    const float a = MP_pow(1.5f - s0, 1.3f);
    const float b = MP_pow(1.5f - s1, 1.3f);

    uint16_t *table = new (std::nothrow) uint16_t[MP_TABLE_SIZE];
    if (!table)
        return MP_OUTOFMEMORY;

    g_job.invA = 1.0f / a;
    g_job.bNew = b;
    g_job.table = table;
    g_job.b = MP_OP_PlainFrame(width, height, src, dst);

    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcReExposeLut_Worker, tfp);
    MP_OP_RunRows(MP_calcReExposeApply_Worker, tfp, height);

    g_job.table = nullptr;
    delete[] table;
    return MP_SUCCESS;
}

MP_KernelRows MP_ReExposureRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelSyntheticExposePicture).twin().runs(MP_CpuRule::StoredFlag).storedCpuFlag(1)
            .haloOf(MP_HaloConstant(0)),
        MP_KERNEL_DECLARATION(MP_calcPixelReExposePicture).twin().runs(MP_CpuRule::StoredFlag).storedCpuFlag(0)
            .haloOf(MP_HaloConstant(0)),
    };
    return MP_DeclarationsOf(declarations);
}
