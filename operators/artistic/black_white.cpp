// Adaptive black and white. Phases: the 8-bit luminance plane in the scratch
// buffer (row phase), the mask curve into the spline table, then the banded
// pixel phase straight into the target with progress after every 4th band.
//
// The neighbourhood of (x, y) samples row offsets k on a grid of step T and,
// in each row, the columns x - h + jT (j = 0 .. 2h / T, h = lx[k]), cut to the
// image or wrapped around it. Pixels x and x + T sample the same column grid,
// so a worker walks each row in T interleaved passes and slides one
// histogram per pass: one column leaves and one enters per sampled row. The
// counts equal those of sampling every neighbourhood afresh.
#include "operators/artistic/black_white.h"

#include <algorithm>
#include <cstring>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/artistic/overlay_texture.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

struct BlackWhiteJob
{
    SMTLaunchBlock frame;
    const uint16_t *plane;  // 8-bit luminance per pixel
    int radius, step;
    float whitePoint;
    bool panorama;
};

BlackWhiteJob g_bw;

void MP_calcBlackWhitePlane_Worker(TaskFuncParams t)
{
    const BlackWhiteJob &j = *static_cast<const BlackWhiteJob *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    uint16_t *plane = const_cast<uint16_t *>(j.plane);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const uint16_t *s = j.frame.src + i * 3;
            plane[i] = uint16_t(((wr * s[0] + wg * s[1] + wb * s[2]) >> 22) & 0xFF);
        }
}

// 256 counters with 16 group sums, so that a prefix sum costs at most 32 adds.
struct Histogram
{
    int bins[256];
    int groups[16];
    int n;

    void clear()
    {
        std::memset(this, 0, sizeof(*this));
    }
    void add(int v)
    {
        ++bins[v];
        ++groups[v >> 4];
        ++n;
    }
    void remove(int v)
    {
        --bins[v];
        --groups[v >> 4];
        --n;
    }
    // The sum of counters 0 .. j - 1 (j <= 256).
    int prefix(int j) const
    {
        int sum = 0;
        const int g = j >> 4;
        for (int i = 0; i < g; ++i)
            sum += groups[i];
        for (int i = g << 4; i < j; ++i)
            sum += bins[i];
        return sum;
    }
    // White when L >= N / 256, N the smallest count of leading counters whose
    // sum exceeds M = trunc(n W) (256 when none does): with j = floor(256 L),
    // that is j >= 256 or the first j counters exceeding M.
    bool white(float l, float w) const
    {
        const int m = int(float(n) * w);
        const float scaled = l * 256.0f;
        if (scaled >= 256.0f)
            return true;
        const int j = scaled > 0.0f ? int(scaled) : 0;
        return prefix(j) > m;
    }
};

inline int wrapColumn(int c, int w)
{
    const int m = c % w;
    return m < 0 ? m + w : m;
}

template <bool Masked>
void blackWhiteRows(TaskFuncParams t)
{
    const BlackWhiteJob &j = *static_cast<const BlackWhiteJob *>(t.work);
    const Params *p = t.params;
    const int w = j.frame.width, h = j.frame.height, R = j.radius, T = j.step;
    const bool pano = j.panorama;
    const float W = j.whitePoint;
    // Sampled rows of the current image row: their plane rows and half-widths.
    const int maxRows = 2 * R / T + 2;
    int *rowsOf = new int[size_t(maxRows)];
    int *halfOf = new int[size_t(maxRows)];
    int *spanOf = new int[size_t(maxRows)];  // last column offset of the grid, -h + jT
    Histogram hist;
    for (int y = t.first; y < t.end; ++y) {
        int k = -R;
        if (pano) {
            if (y + k < 0)
                k = -y;
        } else {
            while (y + k < 0)
                k += T;
        }
        const int kEnd = y + R >= h - 1 ? h - 1 - y : R;
        int rows = 0;
        for (; k <= kEnd; k += T) {
            const int hw = p->lx[500 + k];
            rowsOf[rows] = y + k;
            halfOf[rows] = hw;
            spanOf[rows] = -hw + (2 * hw / T) * T;
            ++rows;
        }
        const uint16_t *src = j.frame.src + int64_t(y) * w * 3;
        uint16_t *dst = j.frame.dst + int64_t(y) * w * 3;
        for (int r = 0; r < T && r < w; ++r) {
            hist.clear();
            for (int i = 0; i < rows; ++i) {
                const uint16_t *line = j.plane + int64_t(rowsOf[i]) * w;
                for (int c = r - halfOf[i]; c <= r + spanOf[i]; c += T) {
                    if (pano)
                        hist.add(line[wrapColumn(c, w)]);
                    else if (c >= 0 && c < w)
                        hist.add(line[c]);
                }
            }
            for (int x = r; x < w; x += T) {
                if (x != r) {
                    // The grid moved by T: its first column leaves, a new last one enters.
                    for (int i = 0; i < rows; ++i) {
                        const uint16_t *line = j.plane + int64_t(rowsOf[i]) * w;
                        const int out = x - T - halfOf[i], in = x + spanOf[i];
                        if (pano) {
                            hist.remove(line[wrapColumn(out, w)]);
                            hist.add(line[wrapColumn(in, w)]);
                        } else {
                            if (out >= 0 && out < w)
                                hist.remove(line[out]);
                            if (in >= 0 && in < w)
                                hist.add(line[in]);
                        }
                    }
                }
                const uint16_t *s = src + int64_t(x) * 3;
                uint16_t *d = dst + int64_t(x) * 3;
                const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
                float weight = 1.0f;
                if (Masked && p->geometry_needed != 0) {
                    weight = MP_calcGeometryMethodOpacity(x, y, w, h, kBlackWhiteRowAreas, p);
                    if (!(weight > 0.0f)) {
                        for (int c = 0; c < 3; ++c)
                            d[c] = MP_ToU16(o[c]);
                        continue;
                    }
                }
                const float l = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
                const float b = hist.white(l, W) ? 1.0f : 0.0f;
                const float f = MP_splineLut[MP_ClampIndex(l * 65535.0f, 65535)];
                float e[3];
                for (int c = 0; c < 3; ++c)
                    e[c] = f * b + (1.0f - f) * o[c];
                if (!Masked) {
                    for (int c = 0; c < 3; ++c)
                        d[c] = MP_ToU16Clamped(e[c]);
                    continue;
                }
                float out[3];
                MP_calcLayerMethodOpacity(out, o[0], o[1], o[2], e[0], e[1], e[2], j.frame.blendMode,
                                          j.frame.opacity);
                for (int c = 0; c < 3; ++c) {
                    if (weight < 1.0f)
                        out[c] = weight * out[c] + (1.0f - weight) * o[c];
                    d[c] = MP_ToU16Clamped(out[c]);
                }
            }
        }
    }
    delete[] rowsOf;
    delete[] halfOf;
    delete[] spanOf;
}

} // namespace

int MP_calcPixelBlackWhite(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!MP_OV_ValidCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    // R at most 500: the footprint lx holds offsets -500 .. 500.
    const float radius = MP_OV_Unit(params->p[kBlackWhiteRowRadius][0], 0.5f) * kBlackWhiteMaxRadius *
                         MP_OV_PreviewScale(params) * params->unit_kernel_multiplier;
    int R = MP_TruncClamp(radius, 0, 500);
    const int T = MP_calcLoopstep(params->loopstep, R, params);
    R -= R % T;
    if (R < 1)
        R = 1;
    uint16_t *plane = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(MP_PixelCount(width, height)) * 4));
    if (!plane)
        return MP_OUTOFMEMORY;
    g_bw = BlackWhiteJob{};
    g_bw.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kBlackWhiteRowCombo,
                                    KernelName::MP_calcPixelBlackWhite);
    g_bw.plane = plane;
    g_bw.radius = R;
    g_bw.step = T;
    g_bw.whitePoint = MP_OV_Unit(params->p[kBlackWhiteRowWhitePoint][0], 0.5f);
    g_bw.panorama = MP_UI_GetPanoramaMode() != 0;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_bw);
    MP_OP_RunRows(MP_calcBlackWhitePlane_Worker, tfp, height);
    MP_OP_RunTable(MP_calcSplineLutRow2_Worker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_bw.frame, params) ? blackWhiteRows<true> : blackWhiteRows<false>, tfp,
                        height, MP_PROGRESS_EVERY_4TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_BlackWhiteRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelBlackWhite).haloOf(MP_HaloScaledControl(kBlackWhiteMaxRadius))
            .spline(kBlackWhiteRowMask).areas(kBlackWhiteRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
