// Thread-pool phases, progress and control helpers of the operator frame.
#include "operators/operator_frame.h"

#include <QVarLengthArray>

#include <algorithm>

#include "engine/area_weighting.h"
#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/kernel_properties.h"
#include "engine/spline_curves.h"
#include "operators/rgb48_lanes.h"

// Splits rows, columns or table entries into contiguous ranges, runs them on the thread pool and
// waits for them, and supplies the helpers around those phases: progress, combo controls,
// luminance planes, table application and layer merging. A phase copies one parameter block per
// piece and changes its range fields, while the record and work pointer stay the same, so the work
// block must live until the phase returns. Range ends are computed from cumulative fractions
// instead of a fixed piece size, so rounding leaves no gap or overlap.
float MP_powerLUT[MP_TABLE_SIZE];
float MP_auxLUT2[MP_TABLE_SIZE];
float MP_signedLUT[2 * MP_TABLE_SIZE];
float MP_auxLUT[MP_TABLE_SIZE];
int32_t MP_intLUT[MP_TABLE_SIZE];
int32_t MP_intLUT2[MP_TABLE_SIZE];

namespace {

// Stripes per band = multiplier * thread count; the multiplier is 1.
const int kStripeMultiplier = 1;

// At least 1, because the phases divide by this count.
int threadCount()
{
    return std::max(1, MP_UI_GetThreadCount());
}

// Submits rows [*start, e) with e limited to height, unless that is empty;
// *start moves on to the stripe's end.
void submitStripe(MP_TaskFunc worker, TaskFuncParams &tfp, int64_t e, int height, int *start)
{
    if (e > height)
        e = height;
    // An image with fewer rows than threads gives empty stripes: 3 rows on 8 threads end at 0, 0,
    // 1, 1, 1, 2, 2, 3, so three tasks are queued.
    if (e <= *start)
        return;
    tfp.first = *start;
    tfp.end = int(e);
    MP_MT_SubmitTask(worker, tfp);
    *start = int(e);
}

} // namespace

// Lays out the stripes of all bands first, then passes the list on together with the band limits.
// Here bandStarts holds indices into the piece list, while bandEnds holds image rows for the
// progress.
void MP_OP_RunBandedRows(MP_TaskFunc worker, TaskFuncParams tfp, int height, MP_ProgressCadence cadence,
                         int rowsPerStripe)
{
    if (height <= 0)
        return;
    const int t = threadCount();
    const int n = kStripeMultiplier * t;
    // trunc(h / (rows T)) in floating point; for positive values the same as
    // the integer quotient.
    const int bands = std::max(1, int(double(height) / (double(std::max(rowsPerStripe, 1)) * t)));
    // Stripe ends in 64-bit integers: (i n + j + 1) * h passes 2^31 for tall
    // images with many threads.
    const int64_t denom = int64_t(n) * bands;
    // For example, 1080 rows on 8 threads with 64 rows a stripe give trunc(1080 / 512) = 2 bands
    // and 16 stripes, ending at 67, 135, 202 and so on; the first band ends at row 540.
    QVarLengthArray<MP_RowPiece, 256> pieces;
    QVarLengthArray<int, 64> bandStarts;
    QVarLengthArray<int, 64> bandEnds;  // the row each band ends at
    int start = 0;
    for (int i = 0; i < bands; ++i) {
        bandStarts.append(int(pieces.size()));
        for (int j = 0; j < n; ++j) {
            // An empty stripe is skipped.
            const int64_t e = std::min<int64_t>((int64_t(i) * n + j + 1) * int64_t(height) / denom, height);
            if (e > start) {
                pieces.append(MP_RowPiece{start, int(e)});
                start = int(e);
            }
        }
        bandEnds.append(start);
    }
    // The closing entry gives the last band an end, so that band i is the pieces from
    // bandStarts[i] up to bandStarts[i + 1].
    bandStarts.append(int(pieces.size()));
    MP_OP_RunPieceBandsWithProgress(worker, tfp, pieces.data(), bandStarts.data(), bandEnds.data(), bands, height,
                                    cadence);
}

// There is no wait between bands. Instead, the queue index of each band's last piece is recorded,
// and the ordered wait compares finished tasks with these indices to see which bands are complete.
void MP_OP_RunColumnBands(MP_TaskFunc worker, const TaskFuncParams &tfp, int width, int height, int bands,
                          int tileRows)
{
    if (width <= 0 || height <= 0)
        return;
    const int runs = threadCount();
    // Rounded up so that a partial last tile counts: 1000 rows in tiles of 64 make 16 tile rows,
    // and the four pieces start at rows 0, 256, 512 and 768. tileRows must be above 0.
    const int pieces = 4, tileRowCount = (height + tileRows - 1) / tileRows;
    struct Report
    {
        QVarLengthArray<int, 64> lastTask;  // the queue index of each band's last piece
        int band = 0;
    } report;
    // The wait counts the tasks from the first one queued since the last
    // wait; an abort queues none.
    int queued = MP_MT_PendingTaskCount();
    for (int b = 0; b < bands; ++b) {
        const int x0 = std::max(0, int(int64_t(width) * b / bands));
        const int x1 = std::min(width, int(int64_t(width) * (b + 1) / bands));
        TaskFuncParams t = tfp;
        t.i4 = 1;
        for (int s = 0; s < runs && x1 > x0; ++s) {
            // Both ends use the same formula, so run s ends exactly where run s + 1 begins; a band
            // narrower than the thread count leaves some runs empty.
            t.i0 = x0 + int(int64_t(x1 - x0) * s / runs);
            t.i1 = x0 + int(int64_t(x1 - x0) * (s + 1) / runs);
            for (int r = 0; r < pieces && t.i0 < t.i1; ++r) {
                t.first = tileRows * int(int64_t(tileRowCount) * r / pieces);
                t.end = std::min(height, tileRows * int(int64_t(tileRowCount) * (r + 1) / pieces));
                // Fewer than four tile rows leave some pieces empty: with a single tile row only r
                // = 3 has rows.
                if (t.end > t.first) {
                    MP_MT_SubmitTask(worker, t);
                    queued = MP_MT_PendingTaskCount();
                }
            }
        }
        report.lastTask.append(queued - 1);
    }
    // A band without pieces of its own (none queued yet, or an abort)
    // reports with the piece before it.
    auto reportDone = [](int task, void *context) {
        Report &r = *static_cast<Report *>(context);
        // A loop, because several bands can share one last index and are then complete at the same
        // moment.
        while (r.band < int(r.lastTask.size()) && r.lastTask[r.band] <= task) {
            MP_OP_ReportProgress(float(r.band + 1), float(r.lastTask.size()));
            ++r.band;
        }
        return MP_UI_GetAbort() == 0;
    };
    // A recorded index of -1 belongs to no task, so such bands are reported before the wait.
    reportDone(-1, &report);
    MP_MT_WaitForTasksInOrder(reportDone, &report);
    // queued is above every recorded index, so this reports the bands that the wait has left over.
    reportDone(queued, &report);
}

void MP_OP_RunPieceBandsWithProgress(MP_TaskFunc worker, const TaskFuncParams &tfp, const MP_RowPiece *pieces,
                                     const int *bandStarts, const int *bandEnds, int bands, int height,
                                     MP_ProgressCadence cadence)
{
    struct Report
    {
        MP_ProgressCadence cadence;
        const int *bandEnds;
        int height;
    } report{cadence, bandEnds, height};
    auto afterBand = [](int band, void *context) {
        const auto *r = static_cast<const Report *>(context);
        bool due = false;
        switch (r->cadence) {
        case MP_PROGRESS_EVERY_BAND:
            due = true;
            break;
        case MP_PROGRESS_EVERY_4TH:
            due = (band % 4) == 0;
            break;
        case MP_PROGRESS_EVERY_8TH:
            due = (band % 8) == 0;
            break;
        case MP_PROGRESS_NEVER:
            break;
        }
        if (due)
            MP_OP_ReportProgress(float(r->bandEnds[band]), float(r->height));
    };
    // The unary plus turns the lambda into a plain function pointer, which can stand beside
    // nullptr in the conditional. A lambda with captures would not convert, so its data travel
    // through report.
    MP_MT_RunPieceBands(worker, tfp, pieces, bandStarts, bands,
                        cadence == MP_PROGRESS_NEVER ? nullptr : +afterBand, &report);
}

void MP_OP_RunRows(MP_TaskFunc worker, TaskFuncParams tfp, int height)
{
    if (height <= 0)
        return;
    const int n = kStripeMultiplier * threadCount();
    int start = 0;
    // The last end is n * height / n = height, so the stripes cover every row.
    for (int j = 0; j < n; ++j)
        submitStripe(worker, tfp, int64_t(j + 1) * height / n, height, &start);
    MP_MT_WaitForTasks();
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
namespace {

struct LanePlaneWork
{
    int width;
    const uint16_t *image;
    uint16_t *plane;
};

// Rows of the plane eight pixels at a time: with weights of at least 0 and a
// sum of at most 65536, wr R + wg G + wb B is an exact unsigned 32-bit
// integer, so the plain shift is the engine worker's floor shift; the row
// tails as the engine worker computes them.
__attribute__((target("avx2"))) void lanePlaneRows(TaskFuncParams t)
{
    const LanePlaneWork &work = *static_cast<const LanePlaneWork *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    // The caller admits only weights from 0 to 65536, so the casts to 32 bits lose nothing.
    const __m256i vr = _mm256_set1_epi32(int(wr)), vg = _mm256_set1_epi32(int(wg)), vb = _mm256_set1_epi32(int(wb));
    const __m256i top = _mm256_set1_epi32(65535);
    const int w = work.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = work.image + int64_t(y) * w * 3;
        uint16_t *out = work.plane + int64_t(y) * w;
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            __m128i r, g, b;
            MP_SplitRgb48x8(s + 3 * x, &r, &g, &b);
            const __m256i sum =
                _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(_mm256_cvtepu16_epi32(r), vr),
                                                  _mm256_mullo_epi32(_mm256_cvtepu16_epi32(g), vg)),
                                 _mm256_mullo_epi32(_mm256_cvtepu16_epi32(b), vb));
            // The largest sum, 65536 * 65535 = 4294901760, uses the top bit, so the shift and the
            // minimum must both be unsigned. Shifted by 14 it is 262140, which is why the limit is
            // needed before packing.
            const __m256i l = _mm256_min_epu32(_mm256_srli_epi32(sum, 14), top);
            // The pack works within each 128-bit half and leaves the eight results in quarters 0
            // and 2; the permute brings these two together in the low half.
            const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(l, l), 0x08);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm256_castsi256_si128(packed));
        }
        for (; x < w; ++x) {
            const int64_t v = MP_ShiftRightFloor(wr * s[3 * x] + wg * s[3 * x + 1] + wb * s[3 * x + 2], 14);
            out[x] = uint16_t(std::clamp<int64_t>(v, 0, 65535));
        }
    }
}

} // namespace
#endif

void MP_OP_FillLuminancePlane(int width, int height, uint16_t *image, uint16_t *plane, Params *params)
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    // The processor is asked once, on the first call, and the answer is kept.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const int64_t wr = MP_Weight14(params->lumr), wg = MP_Weight14(params->lumg), wb = MP_Weight14(params->lumb);
    // The lane form depends on these bounds: a negative sum would become a huge value under the
    // unsigned shift, and a larger one would wrap. Other weights go to the engine's worker.
    if (avx2 && wr >= 0 && wg >= 0 && wb >= 0 && wr + wg + wb <= 65536) {
        LanePlaneWork lanes{width, image, plane};
        // The job block is a local, which is enough because the row phase waits before it returns.
        MP_OP_RunRows(lanePlaneRows, MP_OP_Task(params, &lanes), height);
        return;
    }
#endif
    MP_LuminanceWork work{};
    work.width = width;
    work.height = height;
    work.image = image;
    work.luminance = plane;
    MP_OP_RunRows(MP_calcLuminanceMap_Worker, MP_OP_Task(params, &work), height);
}

void MP_calcUnitLuminance_Worker(TaskFuncParams t)
{
    const MP_UnitLuminanceWork &work = *static_cast<const MP_UnitLuminanceWork *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    const int w = work.width;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const uint16_t *s = work.src + i * 3;
            // With weights adding up to 16384, white gives 65535 again; other weights can leave
            // the 16-bit range, hence the clamp below.
            const int64_t l = MP_ShiftRightFloor(wr * s[0] + wg * s[1] + wb * s[2], 14);
            work.plane[i] = float(std::clamp<int64_t>(l, 0, 65535)) * MP_INV65535;
        }
}

void MP_OP_FillUnitLuminancePlane(int width, int height, const uint16_t *image, float *plane, Params *params)
{
    MP_UnitLuminanceWork work{width, image, plane};
    MP_OP_RunRows(MP_calcUnitLuminance_Worker, MP_OP_Task(params, &work), height);
}

void MP_OP_RunTable(MP_TaskFunc worker, TaskFuncParams tfp, int entries)
{
    const int t = threadCount();
    int start = 0;
    for (int k = 1; k <= t; ++k) {
        // The product is 64 bits wide. For 65536 entries on 6 threads the ends are 10922, 21845,
        // 32768 and so on up to 65536.
        int64_t e = int64_t(k) * entries / t;
        if (e > entries)
            e = entries;
        tfp.first = start;
        tfp.end = int(e);
        MP_MT_SubmitTask(worker, tfp);
        start = int(e);
    }
    MP_MT_WaitForTasks();
}

void MP_OP_RunKernelTable(MP_TaskFunc worker, TaskFuncParams tfp, int m)
{
    if (m < 0)
        return;
    const int t = threadCount();
    const int64_t rows = 2 * int64_t(m) + 1;
    int first = -m;
    for (int k = 1; k <= t; ++k) {
        // For m = 2 on two threads, the first slice ends at 5 / 2 - 2 = 0 and takes rows -2 to 0.
        // The second comes to 3, one past the last row, and is limited to 2.
        int64_t last = int64_t(k) * rows / t - m;
        if (last > m)
            last = m;
        if (last < first)
            continue;
        tfp.first = first;
        tfp.end = int(last);  // included
        MP_MT_SubmitTask(worker, tfp);
        // The end row belongs to the slice, so the next one starts a row later; otherwise two
        // tasks would write the same row.
        first = int(last) + 1;
    }
    MP_MT_WaitForTasks();
}

void MP_OP_ReportProgress(float rowsDone, float height)
{
    const float done = height > 0.0f ? rowsDone / height : 1.0f;
    // Half the rows done with a span of 0.5 and an offset of 0.25 reports 0.5.
    MP_ReportCoreProgress(MP_GetProgressId(), done * MP_GetProgressSpan() + MP_GetProgressOffset());
}

void MP_OP_ReadCombo(const Params *p, int row, int *mode, float *opacity)
{
    // The control holds the mode as a float, and its fraction is dropped: 3.7 selects mode 3. The
    // opacity is only scaled, not limited, so 75 gives 0.75.
    const float m = p->p[row][0];
    // No blend mode lies beyond the int range: such values (and NaN) count
    // as mode 0.
    *mode = MP_TruncOrZero(m);
    *opacity = p->p[row][1] * 0.01f;
}

bool MP_OP_UseMasked(int mode, float opacity, const Params *p)
{
    // A mode of 0 or below asks for no blend by itself, so with full opacity and no areas the
    // plain worker is enough.
    return mode > 0 || opacity < 1.0f || p->geometry_needed != 0;
}

// One table serves the three channels, so the loop runs over samples, not pixels. Each sample is
// read before its own target is written, which lets src and dst be the same image.
void MP_OP_ApplyTable(const SMTLaunchBlock &b, const uint16_t *table, int first, int end)
{
    const int64_t begin = int64_t(first) * b.width * 3;
    const int64_t stop = int64_t(end) * b.width * 3;
    const uint16_t *s = b.src;
    uint16_t *d = b.dst;
    for (int64_t i = begin; i < stop; ++i)
        d[i] = table[s[i]];
}

SMTLaunchBlock MP_OP_PrepareFrame(int width, int height, uint16_t *src, uint16_t *dst, Params *p, int comboRow,
                                  const char *kernelName)
{
    int mode;
    float opacity;
    MP_OP_ReadCombo(p, comboRow, &mode, &opacity);
    MP_prepareGeometryMethod(width, height, MP_UI_GetKernelGeometryIndex(kernelName), p);
    return SMTLaunchBlock{width, height, src, dst, mode, opacity};
}

void MP_OP_RunPixelRows(MP_TaskFunc plain, MP_TaskFunc masked, TaskFuncParams tfp, const SMTLaunchBlock &b)
{
    // The choice is made once for the whole phase, so the plain worker carries no test for areas
    // or blending.
    MP_OP_RunBandedRows(MP_OP_UseMasked(b, tfp.params) ? masked : plain, tfp, b.height, MP_PROGRESS_EVERY_8TH);
}

void MP_calcLayerMerge_Worker(TaskFuncParams t)
{
    const MP_MergeWork &w = *static_cast<const MP_MergeWork *>(t.work);
    const SMTLaunchBlock &b = w.frame;
    const Params *p = t.params;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * b.width * 3;
        for (int x = 0; x < b.width; ++x) {
            const int64_t i = row + int64_t(x) * 3;
            const float o[3] = {MP_ToFloat(b.src[i]), MP_ToFloat(b.src[i + 1]), MP_ToFloat(b.src[i + 2])};
            // Without areas the weight stays 1, and the mix below leaves the blended colour as it
            // is.
            float g = 1.0f;
            if (p->geometry_needed != 0)
                g = MP_calcGeometryMethodOpacity(x, y, b.width, b.height, w.geometryRow, p);
            float c[3] = {o[0], o[1], o[2]};
            // A weight of 0 or NaN fails this test, and c keeps the source colour it was given
            // above.
            if (g > 0.0f) {
                MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], MP_ToFloat(w.second[i]), MP_ToFloat(w.second[i + 1]),
                                          MP_ToFloat(w.second[i + 2]), b.blendMode, b.opacity);
                // For example, g = 0.25 with a blended 0.8 over a source of 0.4 gives 0.2 + 0.3 =
                // 0.5.
                for (int k = 0; k < 3; ++k)
                    c[k] = g * c[k] + (1.0f - g) * o[k];
            }
            for (int k = 0; k < 3; ++k)
                b.dst[i + k] = MP_ToU16Clamped(c[k]);
        }
    }
}

void MP_OP_RunBandedColumns(MP_TaskFunc worker, TaskFuncParams tfp, int width, int height,
                            MP_ProgressCadence cadence)
{
    if (width <= 0 || height <= 0)
        return;
    const int t = threadCount();
    // The height decides the band count although columns are cut: 1080 rows on 8 threads give 2
    // bands, and a width of 1920 then makes bands of 960 columns and stripes of 120.
    const int bands = std::max(1, int(double(height) / (64.0 * t)));
    int start = 0;
    for (int b = 0; b < bands; ++b) {
        for (int j = 1; j <= t; ++j) {
            const double e = double(j) * width / (double(t) * bands) + double(b) / bands * width;
            // The last stripe closes the image whatever the rounding of e.
            const int end = (b == bands - 1 && j == t) ? width : std::min(width, int(e));
            // In a narrow image neighbouring ends can truncate to the same column. start stays
            // where it is, so the next stripe with a larger end takes over from there.
            if (end <= start)
                continue;
            tfp.i0 = start;
            tfp.i1 = end;
            tfp.first = 0;
            tfp.end = height;
            MP_MT_SubmitTask(worker, tfp);
            start = end;
        }
        // The wait comes before the report, so start is then the number of columns really
        // finished.
        MP_MT_WaitForTasks();
        bool due = false;
        switch (cadence) {
        case MP_PROGRESS_EVERY_BAND:
            due = true;
            break;
        case MP_PROGRESS_EVERY_4TH:
            due = (b % 4) == 0;
            break;
        case MP_PROGRESS_EVERY_8TH:
            due = (b % 8) == 0;
            break;
        case MP_PROGRESS_NEVER:
            break;
        }
        if (due)
            MP_OP_ReportProgress(float(start), float(width));
    }
}
