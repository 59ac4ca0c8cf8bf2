// Image quality estimates on the thread pool, one worker per row band.
#include "engine/quality_estimates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/engine_buffers.h"
#include "engine/engine_lock.h"
#include "engine/engine_settings.h"
#include "engine/mask_maps.h"
#include "engine/resampling.h"

namespace {

// What the band workers of one estimate read and write; lives on the
// estimate's stack until every band is done. A worker writes only the slots
// of its own band.
struct QualityWork
{
    int width = 0;
    int height = 0;
    // Read by the two Laplacian workers alone: gammaWorker has a fixed step of 2 and colorWorker
    // visits each pixel. It must be at least 1, because the loops advance by it.
    int step = 1;
    // Interleaved, three values per pixel, so a row is width * 3 values long. The luminance and
    // detail planes hold one value per pixel and stay null for the estimates that don't use them.
    const uint16_t *image = nullptr;
    const uint16_t *luminance = nullptr;
    const uint16_t *detail = nullptr;
    int detailLeast = 0;     // the extremes of the detail map, which is read normalised
    int detailGreatest = 0;
    bool noise = false;      // which sums noiseSharpenWorker makes
    bool sharpness = false;
    // Indexed by band number. MP_QualityBandCount never exceeds the array size, so each band has
    // its own slot and the workers need no locking.
    float A[MP_QUALITY_MAX_BANDS] = {};
    float B[MP_QUALITY_MAX_BANDS] = {};
    float C[MP_QUALITY_MAX_BANDS] = {};
    float D[MP_QUALITY_MAX_BANDS] = {};
};

// Images of at most this many pixels are estimated on the calling thread
// (the bands cut as on the pool).
const int64_t kInlinePixels = 32768;

bool timingLinesOn() { return MP_UI_GetDebugOutput() != 0 && MP_UI_GetAnimMode() != 1; }

// Adds the slots strictly in band order. Single-precision addition depends on its order, so adding
// them as the bands finish could change the last digits from run to run.
float sumBands(const float *partial, int n)
{
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += partial[i];
    return sum;
}

// Valid for tasks queued through runBands, which puts the address of a QualityWork in the work
// field.
QualityWork &workOf(const TaskFuncParams &t) { return *static_cast<QualityWork *>(t.work); }

// |3 x 3 Laplacian| at (x, y) of a one-channel plane, in integers.
inline int planeLaplacian(const uint16_t *plane, int width, int x, int y)
{
    // The row offset is computed in 64 bits so that large planes don't overflow an int. The caller
    // must keep x in 1..width - 2 and y in 1..height - 2, since all eight neighbours are read.
    const uint16_t *a = plane + int64_t(y - 1) * width + x;
    const uint16_t *b = a + width;
    const uint16_t *c = b + width;
    // The weights add up to 0, so flat areas and even ramps give 0, while a lone pixel of value v
    // on black gives 4v. The positive weights total 8, which bounds the result by 8 * 65535 =
    // 524280, well within an int.
    const int lap = int(a[-1]) - 2 * int(a[0]) + int(a[1]) - 2 * int(b[-1]) + 4 * int(b[0]) - 2 * int(b[1]) +
                    int(c[-1]) - 2 * int(c[0]) + int(c[1]);
    return std::abs(lap);
}

// The rows and columns the Laplacian workers visit in a band.
inline int laplacianRowStart(const TaskFuncParams &t) { return std::max(t.first, 1); }
// Bands are cut over the full height, so the first and last band are trimmed here to keep the
// kernel off the border rows. A band left without rows runs no loop and stores zero sums.
inline int laplacianRowEnd(const TaskFuncParams &t, int height) { return std::min(t.end, height - 1); }

// Noise and sharpness in one pass over the Laplacian: per band the noise
// sums in A and B (flat areas, weight 1 - detail), the sharpness sums in C
// and D (detailed areas, weight detail), each added in row order as if the
// other were not made.
void noiseSharpenWorker(TaskFuncParams t)
{
    QualityWork &w = workOf(t);
    float a = 0.0f, b = 0.0f, c = 0.0f, e = 0.0f;
    // The step counts from the band's own first row, not from the top of the image. With height
    // 100, three bands and step 2, the bands visit 1, 3..31, then 33, 35..65, then 66, 68..98, so
    // the sampled rows depend on the band count when step is above 1.
    for (int y = laplacianRowStart(t); y < laplacianRowEnd(t, w.height); y += w.step)
        for (int x = 1; x < w.width - 1; x += w.step) {
            const int d = MP_NormalizedMapValue(w.detail[int64_t(y) * w.width + x], w.detailLeast, w.detailGreatest);
            // A pixel whose weight would be 0 is left out of that sum, which changes nothing and
            // can save the Laplacian. For d = 13107 the weights are 0.8 for noise and 0.2 for
            // sharpness, and the pixel enters both sums.
            const bool flat = w.noise && d != 65535, detailed = w.sharpness && d != 0;
            if (!flat && !detailed)
                continue;
            const float lap = float(planeLaplacian(w.luminance, w.width, x, y));
            if (flat) {
                const float m = float(65535 - d) / 65535.0f;
                a += lap * m;
                b += m;
            }
            if (detailed) {
                const float m = float(d) / 65535.0f;
                c += lap * m;
                e += m;
            }
        }
    // The sums are kept in locals and stored once at the end, so the inner loop doesn't write to
    // an array that the other bands write to as well. Sums that were not asked for are stored as
    // 0.
    w.A[t.i4] = a;
    w.B[t.i4] = b;
    w.C[t.i4] = c;
    w.D[t.i4] = e;
}

void gammaWorker(TaskFuncParams t)
{
    QualityWork &w = workOf(t);
    float a = 0.0f, b = 0.0f;
    // Every second row is counted from the start of the band, so a band that starts on an odd row
    // samples the odd rows.
    for (int y = t.first; y < t.end; y += 2) {
        const uint16_t *row = w.image + int64_t(y) * w.width * 3;
        for (int x = 0; x < w.width; x += 2)
            for (int c = 0; c < 3; ++c) {
                const float v = float(row[x * 3 + c]);
                float s = std::fabs(v - 32768.0f) / 32768.0f;
                // Three squarings raise t to the eighth power, which keeps the weight near 1 until
                // close to the ends of the range. For v = 49152, t is 0.5 and the weight 1 - 1/256
                // = 0.996; for v = 0, t is 1 and the weight 0.
                s *= s;
                s *= s;
                s *= s;
                const float weight = 1.0f - s;
                a += v * weight;
                b += weight;
            }
    }
    w.A[t.i4] = a;
    w.B[t.i4] = b;
}

void colorWorker(TaskFuncParams t)
{
    QualityWork &w = workOf(t);
    float a = 0.0f, b = 0.0f;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *p = w.image + int64_t(y) * w.width * 3;
        for (int x = 0; x < w.width; ++x, p += 3) {
            const int r = p[0], g = p[1], bl = p[2];
            const float l = float(r + g + bl) * 0.33333f;
            // The largest of the three differences equals the highest channel minus the lowest, so
            // any grey pixel gives 0.
            const int c = std::max({std::abs(r - bl), std::abs(r - g), std::abs(g - bl)});
            // Weighting by the level keeps dark pixels, whose channel differences are mostly
            // noise, from counting as much as bright ones.
            a += float(c) * l;
            b += l;
        }
    }
    // The constant factors are applied to the band's finished sum, so the caller has just the
    // division by the level sum and the root left to do.
    w.A[t.i4] = a * 0.33333f / 65535.0f;
    w.B[t.i4] = b;
}

void denoiseWorker(TaskFuncParams t)
{
    QualityWork &w = workOf(t);
    const uint16_t *img = w.image;
    // Works on R + G + B straight from the image, so no luminance plane has to be built. A channel
    // sum is at most 196605 and the Laplacian of such sums at most 8 times that, which still fits
    // an int.
    auto channelSum = [&](int x, int y) -> int {
        const uint16_t *p = img + (int64_t(y) * w.width + x) * 3;
        return int(p[0]) + int(p[1]) + int(p[2]);
    };
    float a = 0.0f;
    for (int y = laplacianRowStart(t); y < laplacianRowEnd(t, w.height); y += w.step)
        for (int x = 1; x < w.width - 1; x += w.step) {
            const int lap = channelSum(x - 1, y - 1) - 2 * channelSum(x, y - 1) + channelSum(x + 1, y - 1) -
                            2 * channelSum(x - 1, y) + 4 * channelSum(x, y) - 2 * channelSum(x + 1, y) +
                            channelSum(x - 1, y + 1) - 2 * channelSum(x, y + 1) + channelSum(x + 1, y + 1);
            a += float(std::abs(lap));
        }
    w.A[t.i4] = a;
}

} // namespace

// The upper limit is what keeps the band index inside the QualityWork arrays; the lower one
// guarantees that at least one band runs.
int MP_QualityBandCount() { return std::clamp(MP_UI_GetThreadCount(), 1, MP_QUALITY_MAX_BANDS); }

void MP_QualityBandRows(int i, int n, int height, int *start, int *end)
{
    auto bandEnd = [&](int k) {
        if (k < 0)
            return 0;
        // For height 100 and n = 3 the ends are 33, 66 and 100. Both ends of a band come from this
        // one formula, so neighbouring bands meet without a gap or an overlap.
        return std::min(height, int(float(k + 1) * float(height) / float(n)));
    };
    *start = bandEnd(i - 1);
    *end = std::max(*start, bandEnd(i));
}

int MP_RunQualityBands(MP_TaskFunc worker, TaskFuncParams tfp, int height)
{
    const int n = MP_QualityBandCount();
    for (int i = 0; i < n; ++i) {
        MP_QualityBandRows(i, n, height, &tfp.first, &tfp.end);
        tfp.i4 = i;
        MP_MT_SubmitTask(worker, tfp);
    }
    // The tasks hold a pointer to work data that lives on the caller's stack, so this must not
    // return before the last band is done. The count returned tells the caller how many slots to
    // add.
    MP_MT_WaitForTasks();
    return n;
}

namespace {

int runBands(MP_TaskFunc worker, QualityWork &work)
{
    TaskFuncParams t{};
    t.work = &work;
    return MP_RunQualityBands(worker, t, work.height);
}

bool usable(int width, int height, const uint16_t *image) { return image && width > 0 && height > 0; }

} // namespace

float MP_UI_QualityEstimateGamma(int width, int height, const uint16_t *image)
{
    if (!usable(width, height, image))
        return 0.0f;
    MP_EngineLockGuard lock;
    const double stamp = MP_GetTime();
    QualityWork work;
    work.width = width;
    work.height = height;
    work.image = image;
    const int n = runBands(gammaWorker, work);
    // The floor of 0.001 covers a zero weight sum: in an all-black image every weight is 0, and
    // the result is 0 / 0.001 = 0 instead of NaN.
    const float result = sumBands(work.A, n) / 65535.0f / std::max(sumBands(work.B, n), 0.001f);
    if (timingLinesOn())
        printf("%11.4f ms Quality Estimate Gamma - %f\r\n", MP_GetElapsedTime(stamp), result);
    return result;
}

void MP_GetLuminanceQuantiles(const uint16_t *image, int width, int height, float p1, float p2, float p3,
                              float *q1, float *q2, float *q3, int step)
{
    float q[3] = {0.0f, 0.0f, 0.0f};
    if (usable(width, height, image)) {
        step = std::max(step, 1);
        float lr = 0.0f, lg = 0.0f, lb = 0.0f;
        MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
        // With weights that add up to 1, full white lands in the last bin: 65535 * 16384 >> 16 =
        // 16383.
        const int64_t wr = int64_t(16384.0f * lr), wg = int64_t(16384.0f * lg), wb = int64_t(16384.0f * lb);
        std::unique_ptr<uint32_t[]> histogram(new uint32_t[16384]());
        uint32_t count = 0;
        for (int y = 0; y < height; y += step) {
            const uint16_t *row = image + int64_t(y) * width * 3;
            for (int x = 0; x < width; x += step) {
                const uint16_t *p = row + x * 3;
                // Weights that add up to more than 1 must not index past the table.
                const int64_t bin = std::clamp<int64_t>((p[0] * wr + p[1] * wg + p[2] * wb) >> 16, 0, 16383);
                ++histogram[bin];
                ++count;
            }
        }
        if (count > 0) {
            const float p[3] = {p1, p2, p3};
            // Sample counts to be reached, truncated: 10 samples and p = 0.25 give 2. A negative p
            // counts as 0.
            uint32_t threshold[3];
            for (int k = 0; k < 3; ++k)
                threshold[k] = uint32_t(std::max(0.0f, float(count) * p[k]));
            uint64_t running = 0;
            for (int i = 0; i < 16384; ++i) {
                running += histogram[i];
                // A q of 0 doubles as the mark for not found yet. A threshold already met in bin 0
                // stores 0, passes the test again at bin 1 and ends as 1/16384; once a value above
                // 0 is stored, later bins leave it alone.
                for (int k = 0; k < 3; ++k)
                    if (running >= threshold[k] && q[k] == 0.0f)
                        q[k] = float(i) / 16384.0f;
            }
        }
    }
    // Reached for an unusable image too, so the outputs are set to 0 rather than left as they
    // were.
    if (q1)
        *q1 = q[0];
    if (q2)
        *q2 = q[1];
    if (q3)
        *q3 = q[2];
}

void MP_UI_QualityEstimateBrillance(int width, int height, const uint16_t *image, float *range, float *median)
{
    MP_EngineLockGuard lock;
    const double stamp = MP_GetTime();
    float q1 = 0.0f, q2 = 0.0f, q3 = 0.0f;
    MP_GetLuminanceQuantiles(image, width, height, 0.25f, 0.5f, 0.75f, &q1, &q2, &q3, 3);
    if (range)
        *range = std::fabs(q3 - q1);
    if (median)
        *median = q2;
    if (timingLinesOn())
        printf("%11.4f ms Quality Estimate Brillance - %6.3f, %6.3f, %6.3f\r\n", MP_GetElapsedTime(stamp), q1, q2,
               q3);
}

void MP_UI_QualityEstimateDeNoiseSharpen(int width, int height, const uint16_t *image, const uint16_t *,
                                         int step, bool rebuildDetailTable, float *noise, float *sharpness,
                                         bool log)
{
    float noiseValue = 0.0f, sharpValue = 0.0f;
    const double stamp = MP_GetTime();
    if (usable(width, height, image) && (noise || sharpness)) {
        // MP_UI_QualityEstimateDetails calls this while holding its own guard, so the lock has to
        // admit the same thread again.
        MP_EngineLockGuard lock;
        // The small reductions of the detail estimate: every phase costs
        // less on this thread than its hand-over to the others.
        MP_MT_InlineTasks small(int64_t(width) * height <= kInlinePixels);
        Params params;
        std::memset(&params, 0, sizeof(params));
        params.loopstep = 1;
        MP_UI_GetLuminanceWeights(&params.lumr, &params.lumg, &params.lumb);
        params.previewscalingfactor = 1.0f;
        params.kernel_exponent = 2.0f;
        const size_t plane = size_t(width) * size_t(height);
        std::unique_ptr<uint16_t[]> luminance(new (std::nothrow) uint16_t[plane]);
        std::unique_ptr<uint16_t[]> detail(new (std::nothrow) uint16_t[plane]);
        if (luminance && detail) {
            // The detail map is read normalised (MP_MT_NormalizeUnsignedShortBuffer)
            // at the sampled pixels only, from the extremes found as it is made.
            QualityWork work;
            // Has to come before the bands, which read the luminance plane, the detail map and the
            // two extremes that this call is given to fill.
            MP_MT_CalcDetailMapFromImage(0.5f, 0.0f, 1.0f, rebuildDetailTable, MP_QualityBandCount(), width, height,
                                         image, luminance.get(), detail.get(), &params, &work.detailLeast,
                                         &work.detailGreatest);
            work.width = width;
            work.height = height;
            work.step = std::max(step, 1);
            work.image = image;
            work.luminance = luminance.get();
            work.detail = detail.get();
            work.noise = noise != nullptr;
            work.sharpness = sharpness != nullptr;
            const int n = runBands(noiseSharpenWorker, work);
            // A weighted mean on the 0..65535 scale brought to 1; it can pass 1, since a Laplacian
            // can reach 8 * 65535. An image less than 3 pixels wide or high has no inner pixel and
            // gives 0.
            if (noise)
                noiseValue = sumBands(work.A, n) / 65535.0f / std::max(sumBands(work.B, n), 0.001f);
            if (sharpness)
                sharpValue = sumBands(work.C, n) / 65535.0f / std::max(sumBands(work.D, n), 0.001f);
        }
        if (log && timingLinesOn())
            printf("%11.4f ms Quality Estimate DeNoise: %f - Sharpen: %f | (%d/%d) \r\n", MP_GetElapsedTime(stamp),
                   noiseValue, sharpValue, width, height);
    }
    if (noise)
        *noise = noiseValue;
    if (sharpness)
        *sharpness = sharpValue;
}

float MP_UI_QualityEstimateColor(int width, int height, const uint16_t *image)
{
    if (!usable(width, height, image))
        return 0.0f;
    MP_EngineLockGuard lock;
    const double stamp = MP_GetTime();
    QualityWork work;
    work.width = width;
    work.height = height;
    work.image = image;
    const int n = runBands(colorWorker, work);
    // The level cancels out for a uniform image: with every pixel at 60000, 30000, 30000 the
    // chroma range is 30000, and the result is sqrt(0.33333 * 30000 / 65535), about 0.39.
    const float result = std::sqrt(sumBands(work.A, n) / std::max(sumBands(work.B, n), 0.001f));
    if (timingLinesOn())
        printf("%11.4f ms Quality Estimate Color - %f\r\n", MP_GetElapsedTime(stamp), result);
    return result;
}

float MP_UI_QualityEstimateDetails(int width, int height, const uint16_t *image)
{
    if (!usable(width, height, image))
        return 0.0f;
    MP_EngineLockGuard lock;
    const double stamp = MP_GetTime();
    // The reductions, all made in one phase, side by side in the scratch block.
    MP_ZoomRequest zooms[5];
    int count = 0;
    uint64_t values = 0;
    // An image of 1000 x 700 gives 250 x 175, 125 x 87, 62 x 43 and 31 x 21; the last would be 15
    // x 10 and is skipped. That is 173826 values in all.
    for (int divisor : {4, 8, 16, 32, 64}) {
        const int w = int(float(width) / float(divisor));
        const int h = int(float(height) / float(divisor));
        if (w < 16 || h < 16)
            continue;
        // The pitch equals the width, so the rows are packed as the sharpness estimate expects.
        // The target stays null until the total size is known and the block exists. With divisors
        // of 4 and up, the resampler takes its box-average route.
        zooms[count++] = MP_ZoomRequest{float(w), float(h), float(w), float(width), float(height), 0.0f, 0.0f,
                                        float(width), float(height), image, nullptr};
        values += uint64_t(w) * uint64_t(h) * 3u;
    }
    // Asks for at least one value, so that an image too small for any scale still gets a block and
    // returns 0, not the 0.01 that marks missing memory.
    auto *scratch = static_cast<uint16_t *>(MP_GetBuffer(std::max<uint64_t>(values, 1) * 2u));
    float result = 0.01f;
    if (scratch) {
        result = 0.0f;
        uint16_t *at = scratch;
        for (int i = 0; i < count; ++i) {
            zooms[i].target = at;
            at += size_t(zooms[i].targetWidth) * size_t(zooms[i].targetHeight) * 3u;
        }
        // Returns after all the reductions are complete, so the loop below can read them one after
        // the other.
        MP_MT_zoomPreviewPicturesByColumns(zooms, count);
        for (int i = 0; i < count; ++i) {
            const int w = int(zooms[i].targetWidth), h = int(zooms[i].targetHeight);
            float sharp = 0.0f;
            // The curve table is rebuilt for the first reduction alone and reused by the rest. The
            // null noise output switches off the noise sums.
            MP_UI_QualityEstimateDeNoiseSharpen(w, h, zooms[i].target, zooms[i].target, 1, i == 0, nullptr, &sharp,
                                                true);
            result = std::max(result, sharp);
        }
    }
    if (timingLinesOn())
        printf("%11.4f ms Quality Estimate Details - %f\r\n", MP_GetElapsedTime(stamp), result);
    return result;
}

// Expects a non-null image and a step of at least 1, as it checks neither. The sum isn't divided
// by the number of samples, so it grows with the image size and the caller has to normalise it.
float MP_QualityChannelSumLaplacian(int width, int height, const uint16_t *image, int step)
{
    MP_EngineLockGuard lock;
    QualityWork work;
    work.width = width;
    work.height = height;
    work.step = step;
    work.image = image;
    const int n = runBands(denoiseWorker, work);
    return sumBands(work.A, n);
}
