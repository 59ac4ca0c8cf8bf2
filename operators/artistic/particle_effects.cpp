// Rain, hatching, snow and bubbles on the one particle frame: keep the source
// in the scratch buffer, copy it into the target, draw, then merge the drawn
// target over the kept copy when blend mode, opacity or areas ask for it.
#include "operators/artistic/particle_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kept_block.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/cache_prefetch.h"
#include "operators/composite_workers.h"
#include "operators/operator_frame.h"

namespace {

// ---- Controls ---------------------------------------------------------------------

// A percent slider of range 1..100 %: p 0.99 + 0.01.
float percentOf(const Params *p, int row, float def)
{
    return MP_OP_UnitValue(p->p[row][0], def) * 0.99f + 0.01f;
}

// v modulo n, in 0..n - 1.
inline int wrap(int64_t v, int n)
{
    const int64_t m = v % n;
    return int(m < 0 ? m + n : m);
}

// ---- The frame --------------------------------------------------------------------------

// Keeps the source in the scratch buffer (when it can be had) and gives the
// drawing a copy of the source: a block on huge pages when one can be had
// (strokes and flakes step from row to row, a page of a 4 KiB mapping each),
// else the target itself. merge() brings the drawing into the target.
class ParticleFrame
{
public:
    ParticleFrame(int w, int h, const uint16_t *src, uint16_t *dst) : m_w(w), m_h(h), m_dst(dst)
    {
        const size_t bytes = size_t(w) * size_t(h) * 6;
        m_copy = static_cast<uint16_t *>(MP_GetBuffer(bytes));
        if (m_copy)
            std::memcpy(m_copy, src, bytes);
        static MP_KeptSlot canvasSlot;
        m_canvas = MP_TakeKeptBlock<uint16_t>(canvasSlot, bytes);
        if (m_canvas)
            std::memcpy(m_canvas.get(), src, bytes);
        else if (dst != src)
            std::memcpy(dst, src, bytes);
    }

    uint16_t *canvas() { return m_canvas ? m_canvas.get() : m_dst; }

    // Blends the drawn target over the kept copy by the combo row and the
    // areas of areaRow when the masked path applies. Rain and hatching use
    // the row-5 merge worker; the others the shared merge worker.
    void merge(Params *params, int comboRow, int areaRow, MP_ProgressCadence cadence)
    {
        if (m_canvas) {
            std::memcpy(m_dst, m_canvas.get(), size_t(m_w) * size_t(m_h) * 6);
            m_canvas.reset();
        }
        if (!m_copy)
            return;
        MP_prepareGeometryMethod(m_w, m_h, areaRow, params);
        int mode;
        float opacity;
        MP_OP_ReadCombo(params, comboRow, &mode, &opacity);
        if (!MP_OP_UseMasked(mode, opacity, params))
            return;
        if (areaRow == kStrokeRowAreas) {
            static MP_MergeRow5Work work;
            work = MP_MergeRow5Work{m_w, m_h, m_copy, m_dst, m_dst, mode, opacity};
            MP_OP_RunBandedRows(MP_calcLayerMergeRow5_Worker, MP_OP_Task(params, &work), m_h, cadence);
        } else {
            static MP_MergeWork work;
            work = MP_MergeWork{SMTLaunchBlock{m_w, m_h, m_copy, m_dst, mode, opacity}, m_dst, areaRow};
            MP_OP_RunBandedRows(areaRow == kFloatBubbleRowAreas ? MP_calcLayerMergeRow6_Worker : MP_calcLayerMerge_Worker,
                                MP_OP_Task(params, &work), m_h, cadence);
        }
    }

private:
    int m_w, m_h;
    uint16_t *m_dst;
    uint16_t *m_copy = nullptr;
    MP_KeptBlock<uint16_t> m_canvas;
};

// A texture slot usable as `bytes` bytes per pixel and at least minW x minH;
// null otherwise (empty, another depth or too small).
const uint16_t *slotTexture(int slot, int minW, int minH, int *w, int *h)
{
    const MP_TextureSlot texture = MP_WaitForTexture(slot);
    const void *data = texture.data;
    *w = texture.width;
    *h = texture.height;
    if (!data || texture.bytesPerPixel != 6 || *w < minW || *h < minH)
        return nullptr;
    return static_cast<const uint16_t *>(data);
}

// ---- Strokes ------------------------------------------------------------------------------

constexpr int kBatch = 65536;
constexpr int kUndrawn = 0xFFFF;

// One batch of stroke records.
struct StrokeBatch
{
    float x0[kBatch];
    float y0[kBatch];
    float strength[kBatch];
    float length[kBatch];
    int state[kBatch];
    int count;
};

StrokeBatch g_strokes;

struct StrokeJob
{
    int w, h;
    uint16_t *image;
    float drift;
    int first, end;  // band of a hatching task
};

StrokeJob g_strokeJob;

inline float randomUnit()
{
    return float(MP_Random() & 0x7FFF) * (1.0f / 32768.0f);
}

// Profile of a stroke at u = t / length: rises as 1.25 u, fades in the last fifth.
inline float profile(float u)
{
    return u < 0.8f ? 1.25f * u : 1.0f - 5.0f * (u - 0.8f);
}

inline int weight14(float g)
{
    return std::min(16383, std::max(0, int(g * 16383.0f)));
}

inline void blend14(uint16_t *px, int w, const int *colour)
{
    for (int k = 0; k < 3; ++k)
        px[k] = uint16_t((uint32_t(px[k]) * uint32_t(16383 - w) + uint32_t(w) * uint32_t(colour[k])) >> 14);
}

void rainBatch(TaskFuncParams t)
{
    const StrokeJob &j = *static_cast<const StrokeJob *>(t.work);
    const StrokeBatch &b = g_strokes;
    const int grey[3] = {52428, 52428, 52428};
    for (int k = 0; k < b.count; ++k) {
        const float len = b.length[k], s = b.strength[k];
        int y = wrap(MP_TruncClamp(b.y0[k], -(1 << 30), 1 << 30), j.h);
        const int n = MP_TruncClamp(len, 0, 1 << 24);
        float x = b.x0[k];
        const float step = 1.0f / len;
        for (int t2 = 0; t2 < n; ++t2) {
            const float a = profile(float(t2) * step);
            const int xi = MP_TruncClamp(x, -(1 << 30), 1 << 30);
            const float f = x - float(xi);
            const float g1 = a * (1.0f - f) * s;
            const float g2 = a * (1.0f - g1) * s;
            uint16_t *row = j.image + int64_t(y) * j.w * 3;
            const int c0 = wrap(xi, j.w), c1 = wrap(int64_t(c0) + 1, j.w);
            blend14(row + 3 * c0, weight14(g1), grey);
            blend14(row + 3 * c1, weight14(g2), grey);
            x += j.drift;
            y = y + 1 >= j.h ? 0 : y + 1;
        }
    }
}

// Rows a stroke's pixels are asked for ahead of their drawing: a stroke
// steps to a new row (a new cache line) on every pixel pair, so the drawing
// waits on memory unless the lines are on their way.
constexpr int kPrefetchRows = 16;

// Asks for the pixel of `row` near column x (clamped into the row).
inline void prefetchPixel(const StrokeJob &j, int row, float x)
{
    const int xi = std::min(j.w - 1, std::max(0, MP_TruncClamp(x, -(1 << 30), 1 << 30)));
    MP_PrefetchLine(j.image + (int64_t(row) * j.w + xi) * 3);
}

// One hatching stroke as it is drawn: its record, first row, row count and
// the pixel its colour is read from.
struct HatchStroke
{
    int k, yi, n, cx, cy;
};

// Asks for the colour pixel and the first rows of stroke s.
inline void prefetchStroke(const StrokeJob &j, const StrokeBatch &b, const HatchStroke &s)
{
    MP_PrefetchLine(j.image + (int64_t(s.cy) * j.w + s.cx) * 3);
    const int last = std::min({s.yi + s.n, j.h, s.yi + kPrefetchRows});
    float x = b.x0[s.k];
    for (int row = s.yi; row < last; ++row, x += j.drift)
        if (row >= 0)
            prefetchPixel(j, row, x);
}

// The undrawn strokes of the batch that lie within rows first..end of the
// job, in their order, marked as drawn.
void takeStrokes(const StrokeJob &j, StrokeBatch &b, std::vector<HatchStroke> &out)
{
    out.clear();
    for (int k = 0; k < b.count; ++k) {
        const float len2 = 2.0f * b.length[k];
        const int yi = MP_TruncClamp(b.y0[k], -(1 << 30), 1 << 30);
        const int n = MP_TruncClamp(len2, 0, 1 << 24);
        // The band test comes first: a stroke's state is touched only by the
        // one task whose band holds it.
        if (!(j.first <= yi && int64_t(yi) + n < j.end))
            continue;
        if (b.state[k] != kUndrawn)
            continue;
        b.state[k] = 0;
        if (yi >= j.h || int64_t(yi) + n < 0)
            continue;
        const int cx = std::min(j.w - 1, std::max(0, MP_TruncClamp(b.x0[k] + 0.5f * len2 * j.drift, -(1 << 30), 1 << 30)));
        const int cy = std::min(j.h - 1, std::max(0, MP_TruncClamp(b.y0[k] + 0.5f * len2, -(1 << 30), 1 << 30)));
        out.push_back(HatchStroke{k, yi, n, cx, cy});
    }
}

// Draws the strokes in their order, each in the colour its middle pixel has
// when its turn comes.
void drawStrokes(const StrokeJob &j, const StrokeBatch &b, const std::vector<HatchStroke> &strokes)
{
    if (!strokes.empty())
        prefetchStroke(j, b, strokes[0]);
    for (size_t i = 0; i < strokes.size(); ++i) {
        const HatchStroke &st = strokes[i];
        if (i + 1 < strokes.size())
            prefetchStroke(j, b, strokes[i + 1]);
        const int k = st.k;
        const float len2 = 2.0f * b.length[k];
        const uint16_t *mid = j.image + (int64_t(st.cy) * j.w + st.cx) * 3;
        const int colour[3] = {mid[0], mid[1], mid[2]};
        const float s = b.strength[k], step = 1.0f / len2;
        const int last = std::min(st.yi + st.n, j.h);
        float x = b.x0[k];
        float ahead = x + float(kPrefetchRows) * j.drift;
        for (int row = st.yi, t2 = 0; row < last; ++row, ++t2, x += j.drift, ahead += j.drift) {
            if (row + kPrefetchRows < last && row + kPrefetchRows >= 0)
                prefetchPixel(j, row + kPrefetchRows, ahead);
            const int xi = MP_TruncClamp(x, -(1 << 30), 1 << 30);
            if (xi < 0 || xi >= j.w || row < 0)
                continue;
            const float a = profile(float(t2) * step);
            const float f = x - float(xi);
            const float g1 = a * (1.0f - f) * s;
            const float g2 = a * (1.0f - g1) * s;
            uint16_t *line = j.image + int64_t(row) * j.w * 3;
            blend14(line + 3 * xi, weight14(g1), colour);
            if (xi + 1 < j.w)
                blend14(line + 3 * (xi + 1), weight14(g2), colour);
        }
    }
}

// The strokes one hatching task draws.
struct HatchTask
{
    StrokeJob job;
    std::vector<HatchStroke> strokes;
};

constexpr int kHatchBands = 4;
constexpr int kMaxCrossTasks = 16;
HatchTask g_bandTasks[kHatchBands];
HatchTask g_crossTasks[kMaxCrossTasks];

// A band's task: takes the strokes that lie within the band and draws them.
void hatchingBand(TaskFuncParams t)
{
    HatchTask &task = *static_cast<HatchTask *>(t.work);
    takeStrokes(task.job, g_strokes, task.strokes);
    drawStrokes(task.job, g_strokes, task.strokes);
}

void hatchingStrokes(TaskFuncParams t)
{
    const HatchTask &task = *static_cast<const HatchTask *>(t.work);
    drawStrokes(task.job, g_strokes, task.strokes);
}

// Draws the strokes that cross a band border (all left over after the bands)
// as if one after the other. Strokes meet only where their rows (drawn or
// read) meet, so they fall into groups of rows no stroke of another group
// touches; each task draws whole groups, each in the strokes' order.
void drawCrossingStrokes(const StrokeJob &job, Params *params)
{
    StrokeJob all = job;
    all.first = -job.h;
    all.end = 2 * job.h;
    static std::vector<HatchStroke> crossing;
    takeStrokes(all, g_strokes, crossing);
    if (crossing.empty())
        return;
    const int h = job.h;
    auto rowsOf = [h](const HatchStroke &s, int *lo, int *hi) {
        *lo = std::min(std::max(s.yi, 0), s.cy);
        *hi = std::max(std::min(s.yi + s.n, h) - 1, s.cy);
    };
    // Rows covered by some stroke, then the group of each covered row: the
    // runs of covered rows, numbered from the top.
    static std::vector<int> cover, group;
    cover.assign(size_t(h) + 1, 0);
    for (const HatchStroke &s : crossing) {
        int lo, hi;
        rowsOf(s, &lo, &hi);
        ++cover[size_t(lo)];
        --cover[size_t(hi) + 1];
    }
    group.assign(size_t(h), -1);
    int groups = 0;
    for (int r = 0, depth = 0; r < h; ++r) {
        const int before = depth;
        depth += cover[size_t(r)];
        if (depth > 0)
            group[size_t(r)] = before > 0 ? groups - 1 : groups++;
    }
    // Runs of neighbouring groups per task, about equal in strokes.
    static std::vector<int> strokesIn, taskOf;
    strokesIn.assign(size_t(groups), 0);
    for (const HatchStroke &s : crossing) {
        int lo, hi;
        rowsOf(s, &lo, &hi);
        ++strokesIn[size_t(group[size_t(lo)])];
    }
    const int tasks = std::min(groups, kMaxCrossTasks);
    taskOf.assign(size_t(groups), 0);
    for (int g = 0, sum = 0; g < groups; ++g) {
        // By the group's middle stroke: one group per task while they last.
        const int64_t middle = int64_t(sum) + strokesIn[size_t(g)] / 2;
        taskOf[size_t(g)] = groups <= tasks ? g : int(std::min<int64_t>(tasks - 1, middle * tasks / int64_t(crossing.size())));
        sum += strokesIn[size_t(g)];
    }
    for (int i = 0; i < tasks; ++i) {
        g_crossTasks[i].job = job;
        g_crossTasks[i].strokes.clear();
    }
    for (const HatchStroke &s : crossing) {
        int lo, hi;
        rowsOf(s, &lo, &hi);
        g_crossTasks[taskOf[size_t(group[size_t(lo)])]].strokes.push_back(s);
    }
    for (int i = 0; i < tasks; ++i)
        MP_MT_SubmitTask(hatchingStrokes, MP_OP_Task(params, &g_crossTasks[i]));
    MP_MT_WaitForTasks();
}

// Rain (hatching = false) or hatching.
int runStrokes(bool hatching, int w, int h, uint16_t *src, uint16_t *dst, Params *params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    ParticleFrame frame(w, h, src, dst);
    MP_SetRandomSeed(0x12345678);
    const float psf = MP_OP_PreviewScale(params);
    const float d = percentOf(params, kStrokeRowDensity, 0.495f);
    float L = percentOf(params, kStrokeRowLength, hatching ? 0.70f : 0.40f) * std::pow(float(h), 0.6f);
    if (hatching)
        L = L * std::sqrt(psf);
    const float dir = MP_OP_UnitValue(params->p[kStrokeRowDirection][0], hatching ? 0.28f : 0.39f);
    const float drift = (dir - 0.5f) * (hatching ? 4.0f : 2.0f);
    const float strength = MP_OP_UnitValue(params->p[kStrokeRowStrength][0], 0.5f);
    const float factor = hatching ? strength : 1.0f - strength;
    const int N = int(float(h + w) * (hatching ? 250.0f : 50.0f) * d);

    g_strokeJob = StrokeJob{w, h, frame.canvas(), drift, 0, 0};
    StrokeBatch &b = g_strokes;
    for (int b0 = 0; b0 < N; b0 += kBatch) {
        const int b1 = std::min(b0 + kBatch, N);
        b.count = b1 - b0;
        for (int k = 0; k < b.count; ++k) {
            const float q1 = randomUnit(), q2 = randomUnit(), q3 = randomUnit();
            if (hatching) {
                b.x0[k] = (q1 * 1.2f - 0.1f) * float(w);
                b.y0[k] = (float(k) / float(b.count + 1) * 1.4f - 0.2f) * float(h);
            } else {
                b.x0[k] = q1 * float(w);
                b.y0[k] = float(b0 + k) / float(N) * float(h);
            }
            b.strength[k] = q2 * 0.4f * factor;
            b.length[k] = std::max(1.0f, (q3 * 0.5f + 0.5f) * L);
            b.state[k] = kUndrawn;
        }
        if (!hatching) {
            MP_MT_SubmitTask(rainBatch, MP_OP_Task(params, &g_strokeJob));
            MP_MT_WaitForTasks();
        } else {
            // Always four bands, whatever the thread count, then the strokes
            // that cross a band border.
            for (int i = 0; i < kHatchBands; ++i) {
                g_bandTasks[i].job = g_strokeJob;
                g_bandTasks[i].job.first = std::max(0, int(int64_t(i) * h / kHatchBands));
                g_bandTasks[i].job.end = std::min(h, int(int64_t(i + 1) * h / kHatchBands));
                MP_MT_SubmitTask(hatchingBand, MP_OP_Task(params, &g_bandTasks[i]));
            }
            MP_MT_WaitForTasks();
            drawCrossingStrokes(g_strokeJob, params);
        }
        MP_OP_ReportProgress(float(b0), float(N));
    }
    frame.merge(params, kStrokeRowCombo, kStrokeRowAreas, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

// ---- Snow and soap bubbles: sizes at the picture's size ------------------------------------

// Flake counts and soap bubble sizes are set for a picture of 6000 x 4000
// pixels and follow the area of the picture at hand (a preview is a picture
// of its own size), so that a look is the same at every size: the flakes
// cover the same share of the picture and the bubbles keep their size
// relative to it.
constexpr float kParticleReferenceArea = 6000.0f * 4000.0f;

inline float areaShare(int w, int h)
{
    return float(w) * float(h) / kParticleReferenceArea;
}

// ---- Snow -------------------------------------------------------------------------------------

// The mean cell area of a flake over the ten layers at a scale: a flake of
// layer L takes the row F = max(0, 9 - int(u L scale g)) of the atlas (u
// uniform in 0..1) and draws the middle 64 - 2 min(31, 3F) pixels of its cell.
double meanFlakeArea(float scale, float g)
{
    double sum = 0.0;
    for (int layer = 0; layer < 10; ++layer) {
        const double reach = double(layer) * double(scale) * double(g);
        for (int k = 0; k <= 9; ++k) {
            // k = int(u reach) for u in [k / reach, (k + 1) / reach); k = 9 stands for all k >= 9.
            const double lo = reach > 0.0 ? std::min(1.0, k / reach) : (k == 0 ? 0.0 : 1.0);
            const double hi = k == 9 || reach <= 0.0 ? 1.0 : std::min(1.0, (k + 1) / reach);
            const int side = 64 - 2 * std::min(31, 3 * (9 - k));
            sum += std::max(0.0, hi - lo) * double(side) * double(side);
        }
    }
    return sum / 10.0;
}

// One flake: its atlas row F, margin G, the atlas cells c and masks s of
// the three layers of its picture with their weights W, and its cell's
// corner (x, y0).
struct Flake
{
    int F, G;
    int c[3], s[3], W[3];
    int x, y0;
};

struct SnowJob
{
    int w, h;
    uint16_t *image;
    const uint16_t *atlas;
    int stride;
    const Flake *flakes;
    int count;
};

SnowJob g_snowJob;

// Adds the flakes' rows within rows first..end, flake after flake. A cell
// row lies in the picture after at most one wrap (offsets beyond are cut
// off when the flake is made).
void snowRows(TaskFuncParams t)
{
    const SnowJob &j = *static_cast<const SnowJob *>(t.work);
    const int w = j.w, h = j.h;
    const int64_t atlasRow = int64_t(j.stride) * 3;
    for (int i = 0; i < j.count; ++i) {
        const Flake &f = j.flakes[i];
        const int b0 = std::max(f.G, -f.y0), b1 = std::min(63 - f.G, 2 * h - 1 - f.y0);
        const int a0 = std::max(f.G, -f.x), a1 = std::min(63 - f.G, 2 * w - 1 - f.x);
        if (b0 > b1 || a0 > a1)
            continue;
        // The offsets bb of the rows in first..end: before the wrap
        // (y0 + bb) and after it (y0 + bb - h).
        const int spans[2][2] = {{std::max(b0, t.first - f.y0), std::min({b1, h - 1 - f.y0, t.end - 1 - f.y0})},
                                 {std::max({b0, h - f.y0, t.first + h - f.y0}), std::min(b1, t.end - 1 + h - f.y0)}};
        // Columns before the wrap: offsets a0..aw - 1, after it aw..a1.
        const int aw = std::max(a0, std::min(a1 + 1, w - f.x));
        for (const auto &span : spans) {
            for (int bb = span[0]; bb <= span[1]; ++bb) {
                int row = f.y0 + bb;
                if (row >= h)
                    row -= h;
                uint16_t *line = j.image + int64_t(row) * w * 3;
                const uint16_t *P[3], *M[3];
                for (int k = 0; k < 3; ++k) {
                    P[k] = j.atlas + (64 * f.F + bb) * atlasRow + (64 * f.c[k]) * 3 + 1;
                    M[k] = j.atlas + (64 * f.s[k] + bb) * atlasRow + 512 * 3 + 1;
                }
                auto add = [&](int a, int col) {
                    int v = 0;
                    for (int k = 0; k < 3; ++k) {
                        const int Pv = int(P[k][3 * a]) >> 1;
                        const int Mv = int(M[k][3 * a]) >> 1;
                        v += (((Pv * Mv) >> 14) * f.W[k]) >> 14;
                    }
                    uint16_t *px = line + 3 * col;
                    for (int k = 0; k < 3; ++k)
                        px[k] = uint16_t(std::min(65535, int(px[k]) + v));
                };
                for (int a = a0; a < aw; ++a)
                    add(a, f.x + a);
                for (int a = aw; a <= a1; ++a)
                    add(a, f.x + a - w);
            }
        }
    }
}

void drawSnow(int w, int h, uint16_t *image, const uint16_t *atlas, int stride, Params *params)
{
    const float psf = MP_OP_PreviewScale(params);
    const float d = percentOf(params, kSnowRowDensity, 0.495f);
    const float g = percentOf(params, kSnowRowSize, 0.495f);
    const float I = MP_OP_UnitValue(params->p[kSnowRowIntensity][0], 0.75f);
    // A preview draws its flakes smaller (F below), as the saved picture's
    // flakes look at its scale, but the atlas has none under 8 pixels: as
    // many more of them as cover the share the saved picture's flakes cover.
    const float more = psf < 1.0f ? float(meanFlakeArea(1.0f, g) / meanFlakeArea(psf, g)) : 1.0f;
    const int N = int(std::min(1e9f, d * 40000.0f * areaShare(w, h) * more));
    // The flakes are made in order, a chunk at a time, and each chunk drawn
    // by row stripes, every stripe adding the chunk's flakes in that order.
    constexpr int kChunk = 65536;
    static std::vector<Flake> flakes;
    flakes.resize(size_t(std::min(std::max(0, N), kChunk)));
    for (int layer = 0; layer < 10; ++layer) {
        for (int f0 = 0; f0 < N; f0 += kChunk) {
            const int count = std::min(kChunk, N - f0);
            for (int i = 0; i < count; ++i) {
                Flake &f = flakes[size_t(i)];
                f.F = std::max(0, 9 - int(float(MP_Random()) / 32768.0f * float(layer) * psf * g));
                f.G = std::min(31, 3 * f.F);
                for (int &v : f.c)
                    v = MP_Random() & 7;
                for (int &v : f.s)
                    v = MP_Random() % 10;
                for (int &v : f.W)
                    v = int(float(MP_Random()) * I * 5.065918e-06f * 16384.0f);
                f.x = int(int64_t(MP_Random()) * w / 32768);
                f.y0 = int(int64_t(MP_Random()) * h / 32768);
            }
            g_snowJob = SnowJob{w, h, image, atlas, stride, flakes.data(), count};
            MP_OP_RunRows(snowRows, MP_OP_Task(params, &g_snowJob), h);
        }
        MP_OP_ReportProgress(float(layer), 9.0f);
    }
}

// ---- Bubbles ----------------------------------------------------------------------------------

struct BubbleTextures
{
    const uint16_t *data[kBubbleSlots];
    int stride[kBubbleSlots];
    int w, h;  // of the first picture, used for all six
};

bool bubbleTextures(BubbleTextures *t)
{
    int w, h;
    t->data[0] = slotTexture(kBubbleFirstSlot, 2, 2, &w, &h);
    if (!t->data[0])
        return false;
    t->w = w;
    t->h = h;
    t->stride[0] = w;
    for (int k = 1; k < kBubbleSlots; ++k) {
        int kw, kh;
        t->data[k] = slotTexture(kBubbleFirstSlot + k, w, h, &kw, &kh);
        if (!t->data[k])
            return false;
        t->stride[k] = kw;
    }
    return true;
}

inline float bubbleRandom()
{
    return float(MP_Random() & 0x7FF) / 2047.0f;
}

void drawBubbles(bool soap, int w, int h, uint16_t *image, const BubbleTextures &tex, const Params *params)
{
    const float psf = MP_OP_PreviewScale(params);
    const float d = percentOf(params, kFloatBubbleRowDensity, 0.495f);
    const float g = percentOf(params, kFloatBubbleRowSize, soap ? 0.80f : 0.495f);
    const int Iw = int(MP_OP_UnitValue(params->p[kFloatBubbleRowIntensity][0], soap ? 0.5f : 0.3f) * 16383.0f);
    const float emitter = MP_OP_UnitValue(params->p[kFloatBubbleRowEmitter][0], soap ? 0.85f : 0.1f);
    const float E = soap ? emitter : emitter * 0.5f;
    const float Px = MP_OP_UnitValue(params->p[kFloatBubbleRowPosition][0], 0.5f);
    const float Py = MP_OP_UnitValue(params->p[kFloatBubbleRowPosition][1], 0.5f);
    const int N = int(d * 1000.0f);
    // Soap bubbles follow the picture's size; air bubbles the preview's scale.
    const float size = soap ? std::sqrt(areaShare(w, h)) : psf;
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const int tw = tex.w, th = tex.h;
    for (int i = 0; i < N; ++i) {
        float x = (bubbleRandom() - 0.5f) * E + Px;
        float y = (bubbleRandom() - 0.5f) * E + Py;
        if (!soap) {
            float vx = (bubbleRandom() - 0.5f) * 0.002f;
            float vy = (bubbleRandom() + 0.1f) * 0.001f;
            const int age = MP_Random() & 0xFF;
            for (int k = 0; k < age; ++k) {
                x += vx;
                y -= vy;
                vx *= 0.99f;
                vy += 0.0001f;
            }
        }
        const float scale = float(MP_Random() & 0xFF) / 256.0f * g * size * float(tw) * (soap ? 2.0f : 1.0f);
        const int rho = int(scale);
        const int cx = MP_TruncClamp(x * float(w), -(1 << 28), 1 << 28);
        const int cy = MP_TruncClamp(y * float(h), -(1 << 28), 1 << 28);
        const int k = MP_Random() % 6;
        // A bubble under one pixel draws nothing (its stamp scale would divide by 0).
        if (rho >= 1) {
            const uint16_t *pic = tex.data[k];
            const int stride = tex.stride[k];
            const float sx = float((tw >> 1) - 1) / float(rho), sy = float((th >> 1) - 1) / float(rho);
            for (int dy = -rho; dy <= rho; ++dy) {
                const int row = cy + dy;
                int ty = int(float(dy) * sy) + th / 2;
                if (soap)
                    ty = th - 1 - ty;
                if (row < 0 || row >= h || ty < 0 || ty >= th)
                    continue;
                uint16_t *line = image + int64_t(row) * w * 3;
                for (int dx = -rho; dx <= rho; ++dx) {
                    int col = cx + dx;
                    if (pano)
                        col = wrap(col, w);
                    const int tx = int(float(dx) * sx) + tw / 2;
                    if (col < 0 || col >= w || tx < 0 || tx >= tw)
                        continue;
                    const uint16_t *tp = pic + (int64_t(ty) * stride + tx) * 3;
                    uint16_t *px = line + 3 * col;
                    if (soap) {
                        for (int c = 0; c < 3; ++c)
                            px[c] = uint16_t(std::min(65535, int(px[c]) + ((int(tp[c]) * Iw) >> 14)));
                    } else {
                        const int t = (int(tp[0]) + 2 * int(tp[1]) + int(tp[2])) >> 2;
                        if (t > 128) {
                            const int v = (t * Iw) >> 14;
                            for (int c = 0; c < 3; ++c)
                                px[c] = uint16_t(std::min(65535, int(px[c]) + v));
                        }
                    }
                }
            }
        }
        if ((i & (soap ? 127 : 255)) == 0)
            MP_OP_ReportProgress(float(i), float(N));
    }
}

int runBubbles(bool soap, int w, int h, uint16_t *src, uint16_t *dst, Params *params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    BubbleTextures tex{};
    const bool present = bubbleTextures(&tex);
    ParticleFrame frame(w, h, src, dst);
    MP_SetRandomSeed(soap ? int(0x86315279u) : 0x12345678);
    if (present)
        drawBubbles(soap, w, h, frame.canvas(), tex, params);
    frame.merge(params, kFloatBubbleRowCombo, kFloatBubbleRowAreas, MP_PROGRESS_NEVER);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelRain(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runStrokes(false, width, height, src, dst, params);
}

int MP_calcPixelHatching(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runStrokes(true, width, height, src, dst, params);
}

int MP_calcPixelSnow(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    int aw, ah;
    const uint16_t *atlas = slotTexture(kSnowAtlasSlot, kSnowAtlasWidth, kSnowAtlasHeight, &aw, &ah);
    ParticleFrame frame(width, height, src, dst);
    MP_SetRandomSeed(0x12345678);
    if (atlas)
        drawSnow(width, height, frame.canvas(), atlas, aw, params);
    frame.merge(params, kSnowRowCombo, kSnowRowAreas, MP_PROGRESS_NEVER);
    return MP_SUCCESS;
}

int MP_calcPixelAirBubbles(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runBubbles(false, width, height, src, dst, params);
}

int MP_calcPixelSoapBubbles(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runBubbles(true, width, height, src, dst, params);
}

MP_KernelRows MP_ParticleRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelRain).haloOf(MP_HaloConstant(0)).areas(kStrokeRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelHatching).haloOf(MP_HaloConstant(0)).areas(kStrokeRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelSnow).haloOf(MP_HaloConstant(0)).areas(kSnowRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelAirBubbles).haloOf(MP_HaloConstant(0)).areas(kFloatBubbleRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelSoapBubbles).haloOf(MP_HaloConstant(0)).areas(kFloatBubbleRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
