// Median denoise. The workers read only the source and write the target
// directly when it shares no byte with the source; in place they write a
// private scratch image, copied into the target at the end.
#include "operators/detail/denoise_median.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "operators/neighbour_window.h"
#include "operators/operator_frame.h"

namespace {

struct MedianJob
{
    SMTLaunchBlock frame;  // dst = the scratch image
    int halfSize;          // window half-size, always 1
    float strength;
};

MedianJob g_job;

const int kLast = MP_TABLE_SIZE - 1;

// The three channel medians of the window around (x, y). Rows outside the
// image repeat the edge row; columns are clamped, or wrap around when Pano.
template <bool Pano>
inline void windowMedian(const SMTLaunchBlock &b, int x, int y, uint16_t *m)
{
    const int w = b.width;
    const MP_Window3x3 win = MP_Window3x3Of(x, y, w, b.height, Pano);
    const int *rows = win.rows, *cols = win.cols;
    for (int c = 0; c < 3; ++c) {
        uint16_t v[9];
        for (int r = 0; r < 3; ++r) {
            const uint16_t *row = b.src + int64_t(rows[r]) * w * 3;
            for (int k = 0; k < 3; ++k)
                v[3 * r + k] = row[cols[k] * 3 + c];
        }
        m[c] = MP_Median9(v);
    }
}


// Plain path in 16-bit units, single precision. With s and the mask in 0..1
// the mix lies between the sample and its median; the write still limits it
// for other strengths. The medians of a row's inner pixels are taken in runs
// of MP_OP_RUN pixels, eight samples at a time, and mixed in staged loops;
// the edge pixels (and a run's last few samples) by the per-pixel window.
template <bool Pano>
void plainRows(TaskFuncParams t)
{
    const MedianJob &job = *static_cast<const MedianJob *>(t.work);
    const Params *p = t.params;
    const float s = job.strength;
    const int w = job.frame.width;
    auto mix = [&](const uint16_t *src, const uint16_t *m, uint16_t *d) {
        const float lum = p->lumr * float(src[0]) + p->lumg * float(src[1]) + p->lumb * float(src[2]);
        const float z = MP_splineLut[MP_ClampIndex(lum, kLast)];
        for (int k = 0; k < 3; ++k) {
            const float c = float(src[k]);
            float v = s * float(m[k]) + (1.0f - s) * c;
            if (z < 1.0f)
                v = c * (1.0f - z) + z * v;
            d[k] = MP_UnitsToU16(v);
        }
    };
    // The same mix over a run of n pixels in staged loops: the same floats in
    // the same order, the curve weight as a select of both arms.
    auto mixRun = [&](const uint16_t *src, const uint16_t *m, int n, uint16_t *d) {
        MP_OP_Planes c, mm, out;
        MP_OP_LoadUnitPlanes(src, n, c);
        MP_OP_LoadUnitPlanes(m, n, mm);
        int index[MP_OP_RUN];
        float z[MP_OP_RUN];
        for (int i = 0; i < MP_OP_RUN; ++i)
            index[i] = MP_OP_IndexOf(p->lumr * c[0][i] + p->lumg * c[1][i] + p->lumb * c[2][i]);
        MP_OP_Gather(MP_splineLut, index, z);
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < MP_OP_RUN; ++i) {
                const float v = s * mm[k][i] + (1.0f - s) * c[k][i];
                const float curved = c[k][i] * (1.0f - z[i]) + z[i] * v;
                out[k][i] = MP_OP_LimitUnits(MP_OP_Select(z[i] < 1.0f, curved, v));
            }
        MP_OP_StoreUnitPlanes(d, n, out);
    };
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *r1 = job.frame.src + int64_t(y) * w * 3;
        const uint16_t *r0 = job.frame.src + int64_t(std::max(y - 1, 0)) * w * 3;
        const uint16_t *r2 = job.frame.src + int64_t(std::min(y + 1, job.frame.height - 1)) * w * 3;
        uint16_t *drow = job.frame.dst + int64_t(y) * w * 3;
        uint16_t m[3];
        int x = 0;
        if (w >= 3) {
            windowMedian<Pano>(job.frame, 0, y, m);
            mix(r1, m, drow);
            x = 1;
            uint16_t med[3 * MP_OP_RUN];
            while (x < w - 1) {
                const int n = std::min(MP_OP_RUN, w - 1 - x);
                int done = 3 * x;
#if defined(__SSE2__)
                done = MP_VectorMedians3x3(r0, r1, r2, 3 * x, 3 * (x + n), med);
#endif
                for (int i = done; i < 3 * (x + n); ++i) {
                    uint16_t v[9] = {r0[i - 3], r0[i], r0[i + 3], r1[i - 3], r1[i], r1[i + 3],
                                     r2[i - 3], r2[i], r2[i + 3]};
                    med[i - 3 * x] = MP_Median9(v);
                }
                mixRun(r1 + 3 * x, med, n, drow + 3 * x);
                x += n;
            }
        }
        for (; x < w; ++x) {
            windowMedian<Pano>(job.frame, x, y, m);
            mix(r1 + 3 * x, m, drow + 3 * x);
        }
    }
}

template <bool Pano>
void maskedRows(TaskFuncParams t)
{
    const MedianJob &job = *static_cast<const MedianJob *>(t.work);
    const Params *p = t.params;
    const float s = job.strength;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *src, uint16_t *d) {
        const float o[3] = {MP_ToFloat(src[0]), MP_ToFloat(src[1]), MP_ToFloat(src[2])};
        float e[3], c[3];
        uint16_t m[3];
        windowMedian<Pano>(job.frame, x, y, m);
        for (int k = 0; k < 3; ++k)
            e[k] = s * float(m[k]) * MP_INV65535 + (1.0f - s) * o[k];
        const float lum = 65535.0f * (p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2]);
        const float z = MP_splineLut[MP_ClampIndex(lum, kLast)];
        if (z < 1.0f)
            for (int k = 0; k < 3; ++k)
                e[k] = z * e[k] + (1.0f - z) * o[k];
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

void MP_calcPixelDeNoiseMedian_PlainWorker(TaskFuncParams t) { plainRows<false>(t); }
void MP_calcPixelDeNoiseMedian_PlainPanoramaWorker(TaskFuncParams t) { plainRows<true>(t); }
void MP_calcPixelDeNoiseMedian_MaskedWorker(TaskFuncParams t) { maskedRows<false>(t); }
void MP_calcPixelDeNoiseMedian_MaskedPanoramaWorker(TaskFuncParams t) { maskedRows<true>(t); }

// The stripe task: the panorama mode is asked once per stripe.
void plainStripe(TaskFuncParams t)
{
    (MP_UI_GetPanoramaMode() ? MP_calcPixelDeNoiseMedian_PlainPanoramaWorker
                             : MP_calcPixelDeNoiseMedian_PlainWorker)(t);
}

void maskedStripe(TaskFuncParams t)
{
    (MP_UI_GetPanoramaMode() ? MP_calcPixelDeNoiseMedian_MaskedPanoramaWorker
                             : MP_calcPixelDeNoiseMedian_MaskedWorker)(t);
}

} // namespace

int MP_calcPixelDeNoiseMedian(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // The workers write RGB48 whatever pixel size the caller states, so the
    // scratch image and the copy are sized by 6 bytes per pixel.
    // A target apart from the source takes the rows directly.
    const size_t bytes = size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 6u;
    const bool direct = bytes > 0 && MP_OP_Apart(src, dst, bytes);
    uint16_t *scratch =
        direct ? nullptr : static_cast<uint16_t *>(::operator new(std::max<size_t>(bytes, 1), std::nothrow));
    if (!direct && !scratch)
        return MP_OUTOFMEMORY;

    const float s = params->p[kMedianRowStrength][0];
    g_job.frame = MP_OP_PrepareFrame(width, height, src, direct ? dst : scratch, params, kMedianRowCombo,
                                     KernelName::MP_calcPixelDeNoiseMedian);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcSplineLutRow1_Worker, tfp);

    g_job.halfSize = 1;
    g_job.strength = s;
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? maskedStripe : plainStripe, tfp, height,
                        MP_PROGRESS_EVERY_8TH);
    if (!direct) {
        if (bytes > 0)
            MP_OP_CopyRows(dst, scratch, width, height);
        ::operator delete(scratch);
    }
    return MP_SUCCESS;
}

MP_KernelRows MP_DeNoiseMedianRows()
{
    static constexpr MP_NeutralCondition kNeutralDeNoiseMedian[] = {MP_AtMost(0, 0.001f), MP_AtMost(2, 0.001f)};
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseMedian).twin().runs(MP_CpuRule::StoredFlag).storedCpuFlag(3)
            .neutralWhen(kNeutralDeNoiseMedian).haloOf(MP_HaloConstant(1)).spline(1).areas(kMedianRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
