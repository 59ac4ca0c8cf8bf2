// Whole-image utilities of the computation core: mirror/flip, luminance and
// colour statistics, colour-temperature gains, megapixel fitting, adaptive
// luminance weights and frame accumulation.
#include "engine/image_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/thread_pool.h"

namespace {

// Parameters of the running routine for its workers. These routines run one
// at a time like operators, so one process-wide block suffices.
struct ImageUtilsWork
{
    // Untyped because each worker casts it to its own element type: 16-bit or 8-bit values for
    // mirror and flip, int32_t while accumulating, uint32_t when taking the mean. The worker and
    // the buffer handed to runOn must therefore match.
    void *image;          // RGB48 or grey8 image, or the accumulator sums
    const uint16_t *src;  // read-only RGB48 input
    int64_t rowStep;      // accumulation: bytes from one input row to the next (negative: bottom row first)
    uint16_t *out;        // mean of the sums
    uint32_t divisor;
    int width;
    int height;
    float lumr, lumg, lumb;
    // Allocated and deleted by MP_MT_GetAverageLuminance, with one entry per thread, so it is
    // valid only while that routine runs.
    float *partial;       // one float per band (mean luminance)
    // Adaptive luminance weights: one slot per band.
    float sumR[32], sumG[32], sumB[32], sumW[32];
};

// Nothing clears this block between routines, so fields keep the values of the previous one. A
// worker that starts to read another field needs its entry point to set that field first.
ImageUtilsWork g_work;
TaskFuncParams g_tfp;

// One stripe per thread: the engine's stripe factor is fixed at 1.
const int kStripeFactor = 1;

// Clears every field, so no range or slot number of an earlier routine survives, and only then
// attaches the shared block, which the clearing would otherwise wipe out.
void resetTaskParams(TaskFuncParams &tfp)
{
    std::memset(&tfp, 0, sizeof(tfp));
    tfp.work = &g_work;
}

// ---- Mirror and flip ----------------------------------------------------------

// Reverses the pixel order of every row of the piece; the middle pixel of an
// odd row stays.
template <typename T, int CHANNELS>
void mirrorWorker(TaskFuncParams tfp)
{
    const ImageUtilsWork *w = static_cast<const ImageUtilsWork *>(tfp.work);
    T *img = static_cast<T *>(w->image);
    const int64_t width = w->width;
    for (int y = tfp.first; y < tfp.end; ++y) {
        // Checked once per row: a nonzero value ends the band early and leaves the rows already
        // done mirrored, so an aborted image is a mix of both states.
        if (MP_UI_GetAbort() != 0)
            return;
        T *row = img + int64_t(y) * width * CHANNELS;
        // Swaps whole pixels from the outside in, so the channel order inside a pixel is kept.
        // With width 5, pixel 0 changes with 4 and 1 with 3, and pixel 2 is never visited.
        for (int64_t i = 0; i < width / 2; ++i)
            std::swap_ranges(row + i * CHANNELS, row + (i + 1) * CHANNELS, row + (width - 1 - i) * CHANNELS);
    }
}

// Swaps row y with row height - 1 - y for the rows of the piece (the upper half).
template <typename T, int CHANNELS>
void flipWorker(TaskFuncParams tfp)
{
    const ImageUtilsWork *w = static_cast<const ImageUtilsWork *>(tfp.work);
    T *img = static_cast<T *>(w->image);
    const int64_t rowLen = int64_t(w->width) * CHANNELS;
    // The range must cover the upper half only. With height 5 the caller passes 2 rows: 0 changes
    // with 4, 1 with 3, and row 2 stays. Running over all 5 rows would swap each pair back and let
    // two bands touch the same row.
    for (int y = tfp.first; y < tfp.end; ++y) {
        if (MP_UI_GetAbort() != 0)
            return;
        T *a = img + int64_t(y) * rowLen;
        T *b = img + int64_t(w->height - 1 - y) * rowLen;
        std::swap_ranges(a, a + rowLen, b);
    }
}

// Runs worker over rows of the width x height image (the other fields set by
// the caller). Bands end at trunc(k * rows / T); empty bands are skipped.
void runOn(MP_TaskFunc worker, void *image, int width, int height, int rows)
{
    // Sets only the image and its size; a worker's remaining inputs, such as src, rowStep, out or
    // divisor, must be in g_work before this call.
    g_work.image = image;
    g_work.width = width;
    g_work.height = height;
    resetTaskParams(g_tfp);
    MP_MT_RunStripes(worker, g_tfp, rows);
}

// Shared entry of the four mirror and flip routines. `rows` is what gets split into bands, while
// `height` stays the full image height, which flipWorker needs to find the opposite row.
void runInPlace(MP_TaskFunc worker, void *image, int width, int height, int rows)
{
    // Comes before the argument check, so the timer is started even when the image is rejected and
    // nothing is done.
    MP_UI_StartTimer();
    if (!image || width <= 0 || height <= 0)
        return;
    runOn(worker, image, width, height, rows);
}

// ---- Mean luminance (multithreaded) -------------------------------------------

void averageLuminanceWorker(TaskFuncParams tfp)
{
    // Sums the weighted luminance of one band in a local variable and stores it once at the end,
    // in the slot given by i4. No two bands share a slot, so no lock is needed.
    const ImageUtilsWork *w = static_cast<const ImageUtilsWork *>(tfp.work);
    const int width = w->width;
    float acc = 0.0f;
    for (int y = tfp.first; y < tfp.end; ++y) {
        const uint16_t *p = w->src + int64_t(y) * width * 3;
        if (width <= 29999) {
            // Below 30000 pixels a row's channel sums stay under 2^31.
            int32_t sr = 0, sg = 0, sb = 0;
            for (int x = 0; x < width; ++x, p += 3) {
                sr += p[0];
                sg += p[1];
                sb += p[2];
            }
            // Weighting the three exact row sums costs three float multiplications per row instead
            // of three per pixel, and rounds far less often.
            acc += w->lumr * float(sr) + w->lumg * float(sg) + w->lumb * float(sb);
        } else {
            // Rows too wide for 32-bit sums are weighted pixel by pixel in float, four pixels (12
            // values) at a time; the second loop takes the last 0 to 3 pixels.
            int x = 0;
            for (; x + 4 <= width; x += 4, p += 12) {
                acc += (w->lumr * p[0] + w->lumg * p[1] + w->lumb * p[2]) +
                       (w->lumr * p[3] + w->lumg * p[4] + w->lumb * p[5]) +
                       (w->lumr * p[6] + w->lumg * p[7] + w->lumb * p[8]) +
                       (w->lumr * p[9] + w->lumg * p[10] + w->lumb * p[11]);
            }
            for (; x < width; ++x, p += 3)
                acc += w->lumr * p[0] + w->lumg * p[1] + w->lumb * p[2];
        }
    }
    w->partial[tfp.i4] = acc;
}

// ---- Accumulation -------------------------------------------------------------

void accumulateWorker(TaskFuncParams tfp)
{
    // Adds to what the sums already hold, so the caller has to zero them before the first frame.
    // An int32_t sum has room for 32768 frames of full white: 32768 * 65535 = 2147450880.
    const ImageUtilsWork *w = static_cast<const ImageUtilsWork *>(tfp.work);
    int32_t *sums = static_cast<int32_t *>(w->image);
    const int64_t rowLen = int64_t(w->width) * 3;
    const unsigned char *first = reinterpret_cast<const unsigned char *>(w->src);
    for (int y = tfp.first; y < tfp.end; ++y) {
        int32_t *s = sums + int64_t(y) * rowLen;
        // The step is in bytes and may be negative, so the row address is computed on a byte
        // pointer and cast to 16-bit values only afterwards.
        const uint16_t *f = reinterpret_cast<const uint16_t *>(first + int64_t(y) * w->rowStep);
        for (int64_t i = 0; i < rowLen; ++i)
            s[i] += f[i];
    }
}

void meanWorker(TaskFuncParams tfp)
{
    const ImageUtilsWork *w = static_cast<const ImageUtilsWork *>(tfp.work);
    const uint32_t *sums = static_cast<const uint32_t *>(w->image);
    uint16_t *out = w->out;
    const int64_t rowLen = int64_t(w->width) * 3;
    const uint32_t divisor = w->divisor;
    // Rows are contiguous in both buffers, so the band is one flat run of values. The division
    // drops the remainder: a sum of 1999 over 1000 frames gives 1. The result fits 16 bits as long
    // as the divisor is the number of frames summed.
    for (int64_t k = int64_t(tfp.first) * rowLen, end = int64_t(tfp.end) * rowLen; k < end; ++k)
        out[k] = uint16_t(sums[k] / divisor);
}

// ---- Adaptive luminance weights -----------------------------------------------

struct WeightedSums
{
    float r = 0.0f, g = 0.0f, b = 0.0f, w = 0.0f;
};

// Mid tones weigh most: w = 1.5 - |r + g + b - 1.5| is 0 for black and white.
inline void addWeightedSample(WeightedSums &s, const uint16_t *p)
{
    // Scales to 0..1 first, so the weight lies between 0 and 1.5: a mid grey of 0.5 in all
    // channels gets 1.5, pure red gets 1.5 - |1 - 1.5| = 1, and full white gets 1.5 - |3 - 1.5| =
    // 0.
    const float r = float(p[0]) / 65535.0f;
    const float g = float(p[1]) / 65535.0f;
    const float b = float(p[2]) / 65535.0f;
    const float w = 1.5f - std::fabs(r + g + b - 1.5f);
    s.r += w * r;
    s.g += w * g;
    s.b += w * b;
    s.w += w;
}

void adaptiveWeightsWorker(TaskFuncParams tfp)
{
    // Collects in a local struct and writes the shared slot once, after the loop. An empty band
    // writes zeros, which add nothing to the total.
    ImageUtilsWork *w = static_cast<ImageUtilsWork *>(tfp.work);
    WeightedSums s;
    // Every 2nd pixel of every 2nd row, counted from the band's first row.
    for (int y = tfp.first; y < tfp.end; y += 2) {
        const uint16_t *row = w->src + int64_t(y) * w->width * 3;
        for (int x = 0; x < w->width; x += 2)
            addWeightedSample(s, row + int64_t(x) * 3);
    }
    const int slot = tfp.i4;
    w->sumR[slot] = s.r;
    w->sumG[slot] = s.g;
    w->sumB[slot] = s.b;
    w->sumW[slot] = s.w;
}

// Scales the three weights to a sum of 1. The floor of 0.001 avoids a division by zero: three
// zeros stay zeros, which the caller recognises afterwards by their sum.
inline void normaliseWeights(float &r, float &g, float &b)
{
    float s = r + g + b;
    if (s < 0.001f)
        s = 0.001f;
    const float inv = 1.0f / s;
    r *= inv;
    g *= inv;
    b *= inv;
}

inline float clampGain(float v)
{
    // NaN (kelvin <= 0) counts as 0.
    if (!(v > 0.0f))
        return 0.0f;
    return v > 255.0f ? 255.0f : v;
}

} // namespace

// ---- Mirror and flip ----------------------------------------------------------------

void MP_MT_MirrorRGB48Buffer(uint16_t *image, int width, int height)
{
    runInPlace(mirrorWorker<uint16_t, 3>, image, width, height, height);
}

void MP_MT_FlipRGB48Buffer(uint16_t *image, int width, int height)
{
    runInPlace(flipWorker<uint16_t, 3>, image, width, height, height / 2);
}

void MP_MT_MirrorGrey8Buffer(uint8_t *bitmap, int width, int height)
{
    runInPlace(mirrorWorker<uint8_t, 1>, bitmap, width, height, height);
}

void MP_MT_FlipGrey8Buffer(uint8_t *bitmap, int width, int height)
{
    runInPlace(flipWorker<uint8_t, 1>, bitmap, width, height, height / 2);
}

// ---- Border colour --------------------------------------------------------------------

void MP_UI_GetAverageBorderColor(int width, int height, const uint32_t *argb,
                                 uint8_t *red, uint8_t *green, uint8_t *blue)
{
    int64_t sr = 0, sg = 0, sb = 0, count = 0;
    if (argb && width > 0 && height > 0) {
        // The border is a 25th of each side, at most 10 pixels thick: a height of 100 gives 4 rows
        // at the top and 4 at the bottom. A side under 25 pixels gives none, and opposite borders
        // never overlap.
        const int rb = std::min(10, height / 25);
        const int cb = std::min(10, width / 25);
        auto add = [&](int x, int y) {
            // Red is in bits 16 to 23, green in 8 to 15 and blue in the lowest 8; the top byte is
            // ignored.
            const uint32_t p = argb[int64_t(y) * width + x];
            sr += (p >> 16) & 0xFF;
            sg += (p >> 8) & 0xFF;
            sb += p & 0xFF;
            ++count;
        };
        // Rows and columns are walked separately, each taking every 4th pixel along the edge, so a
        // pixel in a corner can be counted by both loops.
        for (int i = 0; i < rb; ++i) {
            for (int x = 0; x < width; x += 4) {
                add(x, i);
                add(x, height - 1 - i);
            }
        }
        for (int i = 0; i < cb; ++i) {
            for (int y = 0; y < height; y += 4) {
                add(i, y);
                add(width - 1 - i, y);
            }
        }
    }
    // Without a single sample there is nothing to average: black.
    const uint8_t r = count ? uint8_t(sr / count) : 0;
    const uint8_t g = count ? uint8_t(sg / count) : 0;
    const uint8_t b = count ? uint8_t(sb / count) : 0;
    if (red)
        *red = r;
    if (green)
        *green = g;
    if (blue)
        *blue = b;
}

// ---- Luminance statistics ------------------------------------------------------------------

float MP_UI_GetAverageLuminance(float width, float height, const uint16_t *image, bool onThePool)
{
    // Estimates the mean from every 4th pixel of every 4th row. The weighting is done in integers,
    // so a row's sum does not depend on which thread computes it.
    const int w = MP_SizeFromFloat(width);
    const int h = MP_SizeFromFloat(height);
    if (!image || w <= 0 || h <= 0)
        return 0.0f;
    float lr, lg, lb;
    MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
    // 8-bit weights: white gives slightly less than 1.
    const int64_t wr = MP_FixedPointWeight(lr, 256.0f);
    const int64_t wg = MP_FixedPointWeight(lg, 256.0f);
    const int64_t wb = MP_FixedPointWeight(lb, 256.0f);
    const auto rowSum = [&](int y) {
        const uint16_t *row = image + int64_t(y) * w * 3;
        int64_t sum = 0;
        for (int x = 0; x < w; x += 4) {
            const uint16_t *p = row + int64_t(x) * 3;
            sum += (wr * p[0] + wg * p[1] + wb * p[2]) >> 8;
        }
        return sum;
    };
    // The integer row sums are exact in any order; the float total adds
    // them top to bottom in both ways.
    const int rows = (h + 3) / 4;
    // Stays empty when the rows are summed on the calling thread; the total below uses that to
    // choose between computing a row and reading its stored sum.
    std::vector<int64_t> sums;
    if (onThePool && rows > 1) {
        sums.resize(size_t(rows));
        // Works on sampled rows, not image rows: index r stands for image row r * 4. Each index
        // writes its own element, so the bands need no lock.
        MP_MT_RunRange(0, rows, [&](int first, int end) {
            for (int r = first; r < end; ++r)
                sums[size_t(r)] = rowSum(r * 4);
        });
    }
    float total = 0.0f;
    for (int r = 0; r < rows; ++r)
        total += float(sums.empty() ? rowSum(r * 4) : sums[size_t(r)]) * (1.0f / 65536.0f);
    // Counts the samples as the loops take them, rounding up: a width of 10 is sampled at 0, 4 and
    // 8, and (10 + 3) / 4 = 3.
    const float samples = float(rows) * float((int64_t(w) + 3) / 4);
    return MP_clamp(total / samples, 0.0f, 1.0f);
}

// Visits every pixel on the calling thread, where MP_UI_GetAverageLuminance samples one in
// sixteen. Null or empty input gives 0.
float MP_UI_GetAverageLuminanceFull(float width, float height, const uint16_t *image)
{
    const int w = MP_SizeFromFloat(width);
    const int h = MP_SizeFromFloat(height);
    if (!image || w <= 0 || h <= 0)
        return 0.0f;
    float lr, lg, lb;
    MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
    float total = 0.0f;
    // At this width a channel sum is at most 29999 * 65535 = 1965984465, which an int32_t holds.
    // Wider rows go through float, where the division by 65535 is made once after the loop instead
    // of per row.
    if (w <= 29999) {
        for (int y = 0; y < h; ++y) {
            const uint16_t *p = image + int64_t(y) * w * 3;
            int32_t sr = 0, sg = 0, sb = 0;
            for (int x = 0; x < w; ++x, p += 3) {
                sr += p[0];
                sg += p[1];
                sb += p[2];
            }
            total += lr * (float(sr) / 65535.0f) + lg * (float(sg) / 65535.0f) + lb * (float(sb) / 65535.0f);
        }
    } else {
        for (int y = 0; y < h; ++y) {
            const uint16_t *p = image + int64_t(y) * w * 3;
            int x = 0;
            for (; x + 4 <= w; x += 4, p += 12) {
                total += (lr * p[0] + lg * p[1] + lb * p[2]) + (lr * p[3] + lg * p[4] + lb * p[5]) +
                         (lr * p[6] + lg * p[7] + lb * p[8]) + (lr * p[9] + lg * p[10] + lb * p[11]);
            }
            for (; x < w; ++x, p += 3)
                total += lr * p[0] + lg * p[1] + lb * p[2];
        }
        total = total / 65535.0f;
    }
    return MP_clamp(total / (float(w) * float(h)), 0.0f, 1.0f);
}

float MP_MT_GetAverageLuminance(float width, float height, const uint16_t *image)
{
    const int w = MP_SizeFromFloat(width);
    const int h = MP_SizeFromFloat(height);
    if (!image || w <= 0 || h <= 0)
        return 0.0f;
    const int t = MP_MT_ThreadCount();
    float *partial = new (std::nothrow) float[t];
    if (!partial)
        return 0.0f;
    // A band left out below never writes its slot, so the slots must start at zero for the final
    // sum.
    for (int i = 0; i < t; ++i)
        partial[i] = 0.0f;
    // The weights are read once, before any task is submitted, so all bands use the same ones.
    MP_UI_GetLuminanceWeights(&g_work.lumr, &g_work.lumg, &g_work.lumb);
    g_work.src = image;
    g_work.width = w;
    g_work.height = h;
    g_work.partial = partial;
    resetTaskParams(g_tfp);
    // Bands as for mirroring; the band's slot is its position k - 1.
    int start = 0;
    for (int k = 1; k <= t; ++k) {
        // Truncated ends spread the remainder: 10 rows on 4 threads end at 2, 5, 7 and 10. With 2
        // rows on 4 threads the ends are 0, 1, 1 and 2, so bands 1 and 3 are empty and are not
        // submitted.
        const int end = std::min(h, int(double(k) * h / t));
        if (start < end) {
            g_tfp.first = start;
            g_tfp.end = end;
            g_tfp.i4 = k - 1;
            MP_MT_SubmitTask(averageLuminanceWorker, g_tfp);
            start = end;
        }
    }
    // The workers write into `partial` and read g_work, so the sums may be added and the array
    // deleted only after this wait.
    MP_MT_WaitForTasks();
    // Adding in slot order keeps the result independent of which band finishes first. Another
    // thread count cuts other bands and can change the last bits through float rounding.
    float total = 0.0f;
    for (int i = 0; i < t; ++i)
        total += partial[i];
    delete[] partial;
    total = total / 65535.0f;
    return MP_clamp(total / (float(w) * float(h)), 0.0f, 1.0f);
}

void MP_UI_GetMinMaxLuminance(float width, float height, const uint16_t *image, float *minLum, float *maxLum)
{
    const int w = MP_SizeFromFloat(width);
    const int h = MP_SizeFromFloat(height);
    // Starts above 1073725440, the luminance of white when the weights add up to 1, so the first
    // pixel replaces it.
    int64_t lo = 2147483647;
    int64_t hi = 0;
    if (image && w > 0 && h > 0) {
        float lr, lg, lb;
        MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
        const int64_t wr = MP_Weight14(lr);
        const int64_t wg = MP_Weight14(lg);
        const int64_t wb = MP_Weight14(lb);
        const int64_t n = int64_t(w) * h;
        const uint16_t *p = image;
        for (int64_t i = 0; i < n; ++i, p += 3) {
            const int64_t l = wr * p[0] + wg * p[1] + wb * p[2];
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    }
    // 1073725440 = 65535 * 16384. A null image reports the start values.
    if (minLum)
        *minLum = float(double(lo) / 1073725440.0);
    if (maxLum)
        *maxLum = float(double(hi) / 1073725440.0);
}

// ---- Colour -----------------------------------------------------------------------------------

void GetRGBFromTemperatur(float kelvin, float *red, float *green, float *blue)
{
    // Fits a curve per channel on a 0..255 scale, with a power law on one side of a limit and a
    // logarithm on the other for red and green. At 6500 K red comes to about 255.05 and blue to
    // about 256.2, both cut to 255, so their gains are 1. Below roughly 1737 K blue is negative
    // and becomes 0.
    const float x = float(std::pow(double(kelvin), -1.5));
    const float y = float(std::log(double(kelvin)));
    float r = kelvin >= 800.0f ? 56100000.0f * x + 148.0f : 36.09f * y - 2204.0f;
    float g = kelvin > 6500.0f ? 35200000.0f * x + 184.0f : 100.04f * y - 623.6f;
    float b = 194.18f * y - 1448.6f;
    // Gains with the white-balance exponent 2.
    r = clampGain(r) / 255.0f;
    g = clampGain(g) / 255.0f;
    b = clampGain(b) / 255.0f;
    if (red)
        *red = r * r;
    if (green)
        *green = g * g;
    if (blue)
        *blue = b * b;
}

// Samples every 4th pixel of every 4th row, each channel on its own and without luminance weights.
// Null or empty input gives 0 for all three.
void MP_GetAverageColor(float width, float height, const uint16_t *image, float *red, float *green, float *blue)
{
    const int w = MP_SizeFromFloat(width);
    const int h = MP_SizeFromFloat(height);
    float r = 0.0f, g = 0.0f, b = 0.0f;
    if (image && w > 0 && h > 0) {
        float sr = 0.0f, sg = 0.0f, sb = 0.0f;
        for (int y = 0; y < h; y += 4) {
            const uint16_t *row = image + int64_t(y) * w * 3;
            // Exact integer sums per row; float rounding enters only once per row, when they are
            // added to the totals.
            int64_t rr = 0, rg = 0, rb = 0;
            for (int x = 0; x < w; x += 4) {
                const uint16_t *p = row + int64_t(x) * 3;
                rr += p[0];
                rg += p[1];
                rb += p[2];
            }
            sr += float(rr);
            sg += float(rg);
            sb += float(rb);
        }
        const float samples = float((int64_t(h) + 3) / 4) * float((int64_t(w) + 3) / 4);
        r = sr * (1.0f / 65535.0f) / samples;
        g = sg * (1.0f / 65535.0f) / samples;
        b = sb * (1.0f / 65535.0f) / samples;
    }
    if (red)
        *red = r;
    if (green)
        *green = g;
    if (blue)
        *blue = b;
}

// ---- Megapixel fit -------------------------------------------------------------------------

void MP_UI_CalcMaxMegapixelSize(float width, float height, float megapixels,
                                float *newWidth, float *newHeight, float *ratio)
{
    // Searches the scale downwards instead of solving for it: the factor falls from 1 in steps of
    // 0.0001 until the area fits. 6000 x 4000 with a limit of 6 megapixels needs a factor near
    // 0.5, so about 5000 steps.
    const float limit = megapixels * 1000000.0f;
    float w2 = width;
    float h2 = height;
    float q = 1.0f;
    // An empty size has nothing to shrink (and would make the ratio 0 / 0).
    if (!(width * height <= limit) && width > 0.0f && height > 0.0f) {
        float f = 1.0f;
        for (;;) {
            // Ends the search after at most about 10000 steps when no size fits, as with a limit
            // of 0; the size of the last step is then kept.
            if (f < 0.0002f)
                break;
            w2 = float(f * width);
            h2 = float(f * height);
            f = float(f - 0.0001);
            if (w2 * h2 <= limit)
                break;
        }
        // Must come before the truncation, which would otherwise shift the ratio by up to one
        // pixel's share of the width.
        q = w2 / width;  // from the untruncated width
        w2 = std::trunc(w2);
        h2 = std::trunc(h2);
    }
    if (newWidth)
        *newWidth = w2;
    if (newHeight)
        *newHeight = h2;
    if (ratio)
        *ratio = q;
    // Happens on every call, also when nothing was shrunk and when the output pointers are null,
    // so a call made only to ask for a size still changes this setting.
    MP_UI_SetExposureSeriesScalingFactor(MP_clamp(q, 0.0f, 1.0f));
}

// ---- Percentiles -------------------------------------------------------------------------

void MP_UI_CalcLuminancePercentileBitmap(const uint16_t *image, uint8_t *bitmap, int width, int height,
                                         float *p17, float *p50, float *p95)
{
    if (!image || width < 0 || height < 0) {
        if (p17)
            *p17 = 0.0f;
        if (p50)
            *p50 = 0.0f;
        if (p95)
            *p95 = 0.0f;
        return;
    }
    // Finds all three percentiles from one histogram of 16384 luminance bins, then marks the
    // brightest pixels in a second pass if a bitmap is wanted.
    float lr, lg, lb;
    MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
    const int64_t wr = MP_Weight14(lr);
    const int64_t wg = MP_Weight14(lg);
    const int64_t wb = MP_Weight14(lb);
    // Bins 0..16383; weights that do not sum to at most 1 stay in range.
    auto binOf = [&](const uint16_t *p) {
        // With weights adding up to 16384, white gives 65535 * 16384 >> 16 = 16383, the last bin.
        const int64_t v = MP_ShiftRightFloor(wr * p[0] + wg * p[1] + wb * p[2], 16);
        return int(std::clamp<int64_t>(v, 0, 16383));
    };

    std::vector<int64_t> hist(16384, 0);
    const int64_t n = int64_t(width) * height;
    const uint16_t *p = image;
    for (int64_t i = 0; i < n; ++i, p += 3)
        ++hist[binOf(p)];

    // 64-bit: N * 95 leaves 32 bits above 22.6 million pixels.
    const int64_t t17 = n * 17 / 100;
    const int64_t t50 = n * 50 / 100;
    const int64_t t95 = n * 95 / 100;
    int bin = 0;
    int64_t cum = hist[0];  // count of bins 0..bin
    // Returns the first bin at which more than `threshold` pixels are counted: with 1000 pixels
    // the 17 % threshold is 170, so the bin holding the 171st darkest pixel. `bin` and `cum` carry
    // on from the previous search, so thresholds must be passed in rising order.
    auto search = [&](int64_t threshold) {
        // The bin limit keeps the index inside the histogram when the count never exceeds the
        // threshold. An image without pixels runs to the last bin this way and reports about 1 for
        // all three.
        while (bin < 16383 && !(cum > threshold)) {
            ++bin;
            cum += hist[bin];
        }
        return bin;
    };
    const int b17 = search(t17);
    const int b50 = search(t50);
    const int b95 = search(t95);
    // The factor is 1 / 16383, so the last bin maps to about 1.
    const float q17 = float(b17) * 6.103888e-5f;
    const float q50 = float(b50) * 6.103888e-5f;
    const float q95 = float(b95) * 6.103888e-5f;
    if (p17)
        *p17 = q17;
    if (p50)
        *p50 = q50;
    if (p95)
        *p95 = q95;

    // The 95 % value is turned back into a bin number so that pixels are compared as integers,
    // through the same binOf that filled the histogram.
    if (bitmap) {
        const int threshold = int(q95 * 16383.0f);
        p = image;
        for (int64_t i = 0; i < n; ++i, p += 3)
            bitmap[i] = binOf(p) >= threshold ? 1 : 0;
    }
}

// ---- Adaptive luminance weights --------------------------------------------------------------

void MP_UI_SetAdaptiveLuminanceWeights(const uint16_t *image, int width, int height, int multithreaded)
{
    const float third = 0.33333334f;
    if (!image) {
        MP_UI_SetLuminanceWeights(third, third, third);
        return;
    }
    MP_UI_StartTimer();
    // Derives the weights from the image's own mean colour, with mid tones counting most, then
    // pushes them apart and stores them for the luminance routines. Null input and results that
    // cannot be used set equal thirds.
    WeightedSums s;
    if (width > 0 && height > 0) {
        if (multithreaded) {
            // The slot arrays in g_work have 32 entries, so more threads than that still give 32
            // bands.
            const int slots = std::min(32, kStripeFactor * MP_MT_ThreadCount());
            for (int i = 0; i < 32; ++i)
                g_work.sumR[i] = g_work.sumG[i] = g_work.sumB[i] = g_work.sumW[i] = 0.0f;
            g_work.src = image;
            g_work.width = width;
            g_work.height = height;
            resetTaskParams(g_tfp);
            int start = 0;
            for (int k = 1; k <= slots; ++k) {
                const int end = std::min(height, int(double(k) * height / slots));
                // Every band is submitted, an empty one too.
                g_tfp.first = start;
                g_tfp.end = std::max(start, end);
                g_tfp.i4 = k - 1;
                MP_MT_SubmitTask(adaptiveWeightsWorker, g_tfp);
                start = std::max(start, end);
            }
            MP_MT_WaitForTasks();
            for (int i = 0; i < slots; ++i) {
                s.r += g_work.sumR[i];
                s.g += g_work.sumG[i];
                s.b += g_work.sumB[i];
                s.w += g_work.sumW[i];
            }
        } else {
            // Samples every 4th pixel and row, the threaded way every 2nd, so the two can give
            // slightly different weights for the same image.
            for (int y = 0; y < height; y += 4) {
                const uint16_t *row = image + int64_t(y) * width * 3;
                for (int x = 0; x < width; x += 4)
                    addWeightedSample(s, row + int64_t(x) * 3);
            }
        }
    }
    float r = s.r, g = s.g, b = s.b;
    // An all black or all white image has a total weight of 0. The sums then stay 0 and end up at
    // the equal thirds below.
    if (s.w > 0.0f) {
        r /= s.w;
        g /= s.w;
        b /= s.w;
    }
    normaliseWeights(r, g, b);
    // Raising to 1.01 and rescaling widens the gaps between the weights a little each round, up to
    // a power of about 2.7 after 100. It stops once the smallest is 0.2 or less: 0.4, 0.35, 0.25
    // ends early because of the last. Equal weights stay equal.
    for (int round = 0; round < 100 && r > 0.2f && g > 0.2f && b > 0.2f; ++round) {
        r = std::pow(r, 1.01f);
        g = std::pow(g, 1.01f);
        b = std::pow(b, 1.01f);
        normaliseWeights(r, g, b);
    }
    float sum = r + g + b;
    // Rounding can leave the sum just above 1, which the range test below would reject; one more
    // division brings it back.
    if (sum > 1.0f) {
        r /= sum;
        g /= sum;
        b /= sum;
        sum = r + g + b;
    }
    // Written as a negation so that NaN is caught too and falls back to equal thirds.
    if (!(sum > 0.95f && sum <= 1.0f)) {
        MP_UI_SetLuminanceWeights(third, third, third);
        return;
    }
    r /= sum;
    g /= sum;
    b /= sum;
    MP_UI_SetLuminanceWeights(r, g, b);
}

// ---- Accumulation -------------------------------------------------------------------------------

int MP_MT_AccumulateRGB48Frame(int width, int height, int32_t *sums, const uint16_t *frame)
{
    // Tightly packed rows: 3 channels of 2 bytes make 6 bytes per pixel.
    return MP_MT_AccumulateRGB48Rows(width, height, sums, frame, int64_t(width) * 6);
}

// `firstRow` is the row added to the first row of the sums. For an image stored bottom up, pass
// its last row in memory and a negative step.
int MP_MT_AccumulateRGB48Rows(int width, int height, int32_t *sums, const uint16_t *firstRow, int64_t rowStep)
{
    if (!sums || !firstRow)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    g_work.src = firstRow;
    g_work.rowStep = rowStep;
    runOn(accumulateWorker, sums, width, height, height);
    return MP_SUCCESS;
}

int MP_MT_MeanOfRGB48Sums(int width, int height, const int32_t *sums, unsigned int frames, uint16_t *mean)
{
    if (!sums || !mean)
        return MP_ZEROPOINTER;
    // Zero frames would divide by zero in the worker; the call reports success and leaves `mean`
    // as it was.
    if (width <= 0 || height <= 0 || frames == 0)
        return MP_SUCCESS;
    g_work.out = mean;
    g_work.divisor = frames;
    // The shared field is not const, hence the cast; meanWorker only reads the sums.
    runOn(meanWorker, const_cast<int32_t *>(sums), width, height, height);
    return MP_SUCCESS;
}

bool FitSizeToBox(int *boxWidth, int *boxHeight, int sourceWidth, int sourceHeight)
{
    // Taken before the box is overwritten: the result tells whether the caller gave any positive
    // box side, not whether the size was reduced.
    const bool hasBox = *boxWidth > 0 || *boxHeight > 0;
    // Shrinks only when both box sides are set and the source reaches both; in every other case
    // the box takes the source size.
    if (*boxWidth > 0 && sourceWidth >= *boxWidth && *boxHeight > 0 && sourceHeight >= *boxHeight) {
        const float boxAspect = float(*boxWidth) / float(*boxHeight);
        const float sourceAspect = float(sourceWidth) / float(sourceHeight);
        // Keeps the side that limits the fit and derives the other. A 4000 x 3000 source in an 800
        // x 800 box has aspect 1.33 against 1, so the width stays 800 and the height becomes 3000
        // * (800 / 4000) = 600.
        if (boxAspect >= sourceAspect)
            *boxWidth = int(float(sourceWidth) * (float(*boxHeight) / float(sourceHeight)));
        else
            *boxHeight = int(float(sourceHeight) * (float(*boxWidth) / float(sourceWidth)));
    } else {
        *boxWidth = sourceWidth;
        *boxHeight = sourceHeight;
    }
    return hasBox;
}
