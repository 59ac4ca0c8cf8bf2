// Chroma balance. MP_workLut holds the tone table ln(1 + x)^t / ln(2)^t,
// MP_splineLut the mask curve of row 2.
#include "operators/colour/chroma_balance.h"

#include <algorithm>
#include <cmath>

#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// Filled completely by the driver before a worker starts; the workers reach it through
// TaskFuncParams::work and only read it.
struct ChromaJob
{
    SMTLaunchBlock frame;
    float strength;  // b
    int iterations;  // n
    float exponent;  // t
    // 1 / ln(2)^t, which makes the last tone table entry (x = 1) come out as 1.
    float normaliser;
};

// One record for the process, like the two tables, so two calls of the driver must not overlap.
ChromaJob g_job;

// Fills entries [first, end) of both tables, so bands can run side by side. The driver needs both
// tables complete before the row workers read them.
void MP_calcPixelBalanceChroma_LutWorker(TaskFuncParams t)
{
    const ChromaJob &job = *static_cast<const ChromaJob *>(t.work);
    MP_SplineRowTable(t.params->p[kBalanceChromaRowMask], MP_splineLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = std::pow(std::log(1.0f + float(i) / 65535.0f), job.exponent) * job.normaliser;
}

// std::min / std::max as the library defines them ((b < a) ? b : a and
// (a < b) ? b : a), written as selects so that the run loops vectorize.
inline float minOf(float a, float b) { return b < a ? b : a; }
inline float maxOf(float a, float b) { return a < b ? b : a; }

// The effect colour of a run of pixels (channels o in 0..1, padded with 0):
// the iterations, the tone curve and the mask mix, each step a loop over the
// whole run. Every pixel gets the same floats as a per-pixel loop would.
void balanceRun(const ChromaJob &job, const Params *p, const MP_OP_Planes o, MP_OP_Planes e)
{
    const float lr = p->lumr, lg = p->lumg, lb = p->lumb, b = job.strength;
    float l0[MP_OP_RUN], v[MP_OP_RUN], l[MP_OP_RUN], j[MP_OP_RUN], w[MP_OP_RUN];
    MP_OP_Planes u, q, x;
    for (int i = 0; i < MP_OP_RUN; ++i) {
        l0[i] = lr * o[0][i] + lg * o[1][i] + lb * o[2][i];
        // Share of the balanced colour: 1 from luminance 1/15 upward, less in the shadows. At
        // luminance 0.02 it is 0.3, and black stays black.
        v[i] = minOf(1.0f, 15.0f * l0[i]);
    }
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < MP_OP_RUN; ++i)
            u[k][i] = o[k][i];
    // Each pass moves u along -q by a length of b * sqrt(1 - l). Since q grows with the square of
    // the channel, the strongest channel loses most. Pure red with lumr = 0.3 and b = 0.1 loses
    // about 0.084 in red and almost nothing elsewhere. The 0.001 in q keeps the divisor above 0
    // for black and for padding.
    for (int it = 0; it < job.iterations; ++it) {
        for (int i = 0; i < MP_OP_RUN; ++i) {
            l[i] = lr * u[0][i] + lg * u[1][i] + lb * u[2][i];
            for (int k = 0; k < 3; ++k)
                q[k][i] = 0.001f + u[k][i] * u[k][i];
            // Weights summing to just above 1 (normalised HDTV) give white
            // l = 1.0000001: 1 - l is taken as 0 there, not as the root of a
            // negative number.
            j[i] = maxOf(1.0f - l[i], 0.0f) / (q[0][i] * q[0][i] + q[1][i] * q[1][i] + q[2][i] * q[2][i]);
        }
        MP_OP_SqrtRun(j);
        for (int i = 0; i < MP_OP_RUN; ++i) {
            const float ji = b * j[i];
            for (int k = 0; k < 3; ++k)
                x[k][i] = maxOf(u[k][i] - ji * q[k][i], 0.001f);
            // The floor of 0.001 on x keeps this divisor above 0 for positive weights. Scaling by
            // l / m returns x to the luminance l, so blending with u by v keeps l too, except
            // where the limit to 1 cuts a channel.
            const float m = lr * x[0][i] + lg * x[1][i] + lb * x[2][i];
            w[i] = v[i] * l[i] / m;
        }
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < MP_OP_RUN; ++i)
                u[k][i] = minOf(x[k][i] * w[i] + u[k][i] * (1.0f - v[i]), 1.0f);
    }
    MP_OP_Planes t;
    float vs[MP_OP_RUN];
    for (int i = 0; i < MP_OP_RUN; ++i) {
        for (int k = 0; k < 3; ++k)
            t[k][i] = MP_workLut[MP_OP_IndexOf(u[k][i] * 65535.0f)];
        // The mask is read at the source luminance l0, not at that of the balanced colour.
        vs[i] = MP_splineLut[MP_OP_IndexOf(l0[i] * 65535.0f)];
    }
    for (int i = 0; i < MP_OP_RUN; ++i) {
        const float st = t[0][i] + t[1][i] + t[2][i];
        const float su = u[0][i] + u[1][i] + u[2][i];
        for (int k = 0; k < 3; ++k) {
            // Scaling by su / st gives the toned channels the sum they had before the curve,
            // unless one is cut at 1. Black has st = 0 and takes the 0 instead of the quotient.
            const float r = MP_OP_Select(st > 0.0f, minOf(1.0f, t[k][i] * su / st), 0.0f);
            e[k][i] = r * vs[i] + o[k][i] * (1.0f - vs[i]);
        }
    }
}

void MP_calcPixelBalanceChroma_PlainWorker(TaskFuncParams t)
{
    const ChromaJob &job = *static_cast<const ChromaJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x0 = 0; x0 < w; x0 += MP_OP_RUN) {
            // The last run of a row may be short: balanceRun still computes the full run, but only
            // n pixels are stored.
            const int n = std::min(MP_OP_RUN, w - x0);
            MP_OP_Planes o, e;
            // The run is copied out of the source before its target is written, which lets src and
            // dst be the same image.
            MP_OP_LoadPlanes(s + 3 * x0, n, o);
            balanceRun(job, t.params, o, e);
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < MP_OP_RUN; ++i)
                    e[k][i] = MP_OP_LimitUnit(e[k][i]);
            MP_OP_StorePlanes(d + 3 * x0, n, e);
        }
    }
}

// Same effect as the plain worker, but composed pixel by pixel, because MP_OP_ComposeMasked needs
// the image position x0 + i, y.
void MP_calcPixelBalanceChroma_MaskedWorker(TaskFuncParams t)
{
    const ChromaJob &job = *static_cast<const ChromaJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x0 = 0; x0 < w; x0 += MP_OP_RUN) {
            const int n = std::min(MP_OP_RUN, w - x0);
            MP_OP_Planes o, e;
            MP_OP_LoadPlanes(s + 3 * x0, n, o);
            balanceRun(job, t.params, o, e);
            for (int i = 0; i < n; ++i) {
                const float oi[3] = {o[0][i], o[1][i], o[2][i]}, ei[3] = {e[0][i], e[1][i], e[2][i]};
                float c[3];
                MP_OP_ComposeMasked(c, oi, ei, x0 + i, y, job.frame, t.params);
                for (int k = 0; k < 3; ++k)
                    d[3 * (x0 + i) + k] = MP_ToU16Clamped(c[k]);
            }
        }
    }
}

} // namespace

int MP_BalanceChromaIterations(float slider)
{
    // "Iterationen" from a preset drives the loop: limited to the slider's 1..20.
    return MP_TruncClamp(slider * 19.0f + 0.1f, 0, 19) + 1;
}

int MP_calcPixelBalanceChroma(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float b = params->p[kBalanceChromaRowStrength][0] * 0.1f;
    const int n = MP_BalanceChromaIterations(params->p[kBalanceChromaRowIterations][0]);
    // The tone exponent grows with strength and iterations: 1.25 at strength 0, and 2.75 at slider
    // 1 (b = 0.1) with 20 iterations.
    const float t = ((b * 1.5f * float(n) / 20.0f + 0.5f) - 0.375f) * 10.0f;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kBalanceChromaRowCombo,
                                     KernelName::MP_calcPixelBalanceChroma);
    g_job.strength = b;
    g_job.iterations = n;
    g_job.exponent = t;
    g_job.normaliser = 1.0f / std::pow(std::log(2.0f), t);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    // Must follow the g_job assignments, since the table worker reads exponent and normaliser, and
    // precede the rows, which look up both tables.
    MP_OP_RunTable(MP_calcPixelBalanceChroma_LutWorker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelBalanceChroma_MaskedWorker
                                                             : MP_calcPixelBalanceChroma_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_BAND);
    return MP_SUCCESS;
}

MP_KernelRows MP_BalanceChromaRows()
{
    // The halo is 0 because a result depends on its own pixel only. The 2 in spline(2) equals
    // kBalanceChromaRowMask, the row the table worker reads, so both must change together.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelBalanceChroma).deviceDisabled(29).haloOf(MP_HaloConstant(0)).spline(2)
            .areas(kBalanceChromaRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
