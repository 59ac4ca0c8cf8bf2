// The 32-bit float fusion of a series and the dynamics curve.
#include "exposure/hdr_fusion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/mp_types.h"

namespace {

// Blends the entries of a series into one float image and computes and draws the dynamics curve.
// The fusion runs over the rows twice: the first pass writes normalised weighted means and records
// the darkest and brightest pixel mean, the second stretches the stored values by that range and
// applies gamma. Only entries with an image and both maps count, and the same test guards each
// loop over them. The curve drawing takes its shape and end values from the parameter function, so
// both parts of the curve code must use the same range of x.
bool entryTakesPart(const SFusionData &d, int k)
{
    return d.image[k] && d.weightMap[k] && d.deghostMap[k];
}

FIRGBF *floatRow(FIBITMAP *bitmap, int height, int y)
{
    // FreeImage keeps the bottom row first.
    return reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(bitmap, height - 1 - y));
}

} // namespace

// The stretch range comes from the rows of this call alone. Two calls for the halves of an image
// would stretch each half differently, so one call should cover all rows that belong together.
int MP_UI_CreateHDRFloatImage(SFusionData *data, int firstRow, int lastRow, int progressStage)
{
    if (!data || !data->floatImage)
        return MP_ZEROPOINTER;
    const int width = data->width;
    const int height = data->height;
    FIBITMAP *out = data->floatImage;
    // Rows are later written at the record's width without further checks, so a bitmap of another
    // type or size must be refused here.
    if (width <= 0 || height <= 0 || FreeImage_GetImageType(out) != FIT_RGBF ||
        int(FreeImage_GetWidth(out)) != width || int(FreeImage_GetHeight(out)) != height)
        return MP_ZEROPOINTER;
    firstRow = std::max(firstRow, 0);
    // A range that is empty after clamping skips both passes and still returns success.
    lastRow = std::min(lastRow, height);

    // Loops go over all slots, not over the number of participants, because entries that take no
    // part can lie between others.
    const int n = MAX_SERIES_IMAGES;
    int participants = 0;
    for (int k = 0; k < n; ++k)
        if (entryTakesPart(*data, k))
            ++participants;

    // Row 0 is the weight sum, rows 1..n one weight row per entry.
    float *weights = static_cast<float *>(std::malloc(sizeof(float) * size_t(n + 1) * size_t(width)));
    float *fused = static_cast<float *>(std::malloc(sizeof(float) * size_t(width) * 3));
    if (!weights || !fused) {
        std::free(weights);
        std::free(fused);
        return MP_OUTOFMEMORY;
    }
    float *sum = weights;

    float minMean = 100000.0f;
    float maxMean = 0.0f;
    for (int y = firstRow; y < lastRow; ++y) {
        if (y % 128 == 0)
            MP_ReportCoreProgress(progressStage, float(y) / float(height) * 0.4f);
        std::fill(weights, weights + size_t(n + 1) * size_t(width), 0.0f);
        const int64_t rowStart = int64_t(y) * width;
        for (int k = 0; k < n; ++k) {
            if (!entryTakesPart(*data, k))
                continue;
            float *w = weights + size_t(k + 1) * size_t(width);
            const uint16_t *weightMap = data->weightMap[k] + rowStart;
            const int16_t *deghost = data->deghostMap[k] + rowStart;
            for (int x = 0; x < width; ++x) {
                // The shift maps -32768..32767 to table indices 0..65535. The sum is formed in 32
                // bits and may turn negative, which the next line cuts to 0: map value 30000 with
                // table value -20000 gives -10000, so the entry gets no weight.
                const int32_t v = int32_t(weightMap[x]) + 2 * int32_t(MP_differenceCurveTable[int(deghost[x]) + 32768]);
                const float wk = std::max(0.0f, float(v) / 65535.0f);
                w[x] = wk;
                sum[x] += wk;
            }
        }
        for (int x = 0; x < width; ++x) {
            if (sum[x] > 0.0f) {
                // From here on sum holds the reciprocal, so the blend multiplies instead of
                // dividing. Weights 0.2 and 0.6 give 1.25 and end up as shares of 0.25 and 0.75.
                sum[x] = 1.0f / sum[x];
            } else if (participants > 0) {
                // No entry carries weight here (weight maps that no weight
                // operator has filled are all zero): every entry counts alike,
                // rather than leaving the pixel black.
                for (int k = 0; k < n; ++k)
                    if (entryTakesPart(*data, k))
                        weights[size_t(k + 1) * size_t(width) + x] = 1.0f;
                // Matches the weights of 1 just set: with three participants each contributes a
                // third. With no participants at all the sum stays 0 and the pixel black.
                sum[x] = 1.0f / float(participants);
            }
        }
        std::fill(fused, fused + size_t(width) * 3, 0.0f);
        for (int k = 0; k < n; ++k) {
            if (!entryTakesPart(*data, k))
                continue;
            const float *w = weights + size_t(k + 1) * size_t(width);
            const uint16_t *src = data->image[k] + rowStart * 3;
            for (int x = 0; x < width; ++x) {
                const float c = w[x] * sum[x];
                fused[3 * x + 0] += c * float(src[3 * x + 0]) / 65535.0f;
                fused[3 * x + 1] += c * float(src[3 * x + 1]) / 65535.0f;
                fused[3 * x + 2] += c * float(src[3 * x + 2]) / 65535.0f;
            }
        }
        FIRGBF *line = floatRow(out, height, y);
        for (int x = 0; x < width; ++x) {
            const float r = fused[3 * x + 0];
            const float g = fused[3 * x + 1];
            const float b = fused[3 * x + 2];
            // The range is taken from the channel mean, not from single channels, so all three
            // channels get the same offset and scale.
            const float m = (r + g + b) / 3.0f;
            if (m < minMean)
                minMean = m;
            if (m > maxMean)
                maxMean = m;
            line[x].red = r;
            line[x].green = g;
            line[x].blue = b;
        }
    }
    std::free(weights);
    std::free(fused);
    MP_ReportCoreProgress(progressStage, 0.25f);

    // A flat image (or no row) has no range to stretch: its values stay as
    // fused instead of dividing by zero.
    float offset = 0.0f;
    float scale = 1.0f;
    if (maxMean > minMean) {
        const float s = 1.0f / (maxMean - minMean);
        // Means that differ by an extremely small amount can make the reciprocal infinite; the
        // image is then left unstretched like a flat one.
        if (std::isfinite(s)) {
            offset = minMean;
            scale = s;
        }
    }
    const float gamma = MP_UI_GetGamma();
    // A separate pass, because the range is known only after the last row has been fused.
    for (int y = firstRow; y < lastRow; ++y) {
        if (y % 128 == 0)
            MP_ReportCoreProgress(progressStage, 0.4f + float(y) / float(height) * 0.4f);
        FIRGBF *line = floatRow(out, height, y);
        for (int x = 0; x < width; ++x) {
            float *channels[3] = {&line[x].red, &line[x].green, &line[x].blue};
            for (float *v : channels) {
                // With means from 0.2 to 0.7 the scale is 2: a channel of 0.45 becomes 0.5, 0.1
                // becomes -0.2 and is cut to 0, and 0.9 becomes 1.4 and stays above 1. The cut at
                // 0 is needed because a fractional power of a negative number is NaN.
                float t = (*v - offset) * scale;
                if (t < 0.0f)
                    t = 0.0f;
                *v = std::pow(t, gamma);
            }
        }
    }
    MP_ReportCoreProgress(progressStage, 0.8f);
    return MP_SUCCESS;
}

// Steepness is lowest (0.1) at dynamics 0.5 and rises to 0.8 at both ends, while the offset falls
// from 1.732 to 0.01. At 0.5 this gives a = 0.1, b = 0.871, low = 0.41 and high = 0.65. Output
// pointers may be null.
void MP_CalcSigmoidParameters(float dynamics, float *steepness, float *offset, float *low, float *high)
{
    const float t = std::fabs(dynamics - 0.5f);
    const float a = 2.0f * t * 0.7f + 0.1f;
    const float b = 1.732f - dynamics * 1.722f;
    const float lo = 1.0f / (std::exp(5.0f * a) * b + 1.0f);
    const float hi = 1.0f / (std::exp(-5.0f * a) * b + 1.0f);
    if (steepness)
        *steepness = a;
    if (offset)
        *offset = b;
    if (low)
        *low = lo;
    if (high)
        *high = hi;
}

int MP_UI_DrawSigmoidCurve(uint32_t *argb, int width, int height, int stride, float dynamics)
{
    if (!argb)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    // Outside 0..1 the offset turns negative and the curve has no range.
    if (!(dynamics >= 0.0f))
        dynamics = 0.0f;
    if (dynamics > 1.0f)
        dynamics = 1.0f;
    float a = 0.0f, b = 0.0f, low = 0.0f, high = 0.0f;
    MP_CalcSigmoidParameters(dynamics, &a, &b, &low, &high);

    const uint32_t background = uint32_t(MP_UI_GetBackgroundColor()) | 0xFF000000u;
    for (int y = 0; y < height; ++y) {
        uint32_t *row = argb + int64_t(y) * stride;
        for (int x = 0; x < width; ++x)
            row[x] = background;
    }
    const uint32_t grid = 0xFF808080u;
    for (int i = 0; i <= 4; ++i) {
        // Grid lines run from bottom to top: a height of 101 gives rows 100, 75, 50, 25 and 0.
        const int r = int(float(height - 1) - float(height - 1) * float(i) * 0.25f);
        if (r >= 0 && r < height)
            for (int x = 0; x < width; x += 2)
                argb[int64_t(r) * stride + x] = grid;
    }
    for (int j = 0; j <= 4; ++j) {
        const int c = int(float(width - 1) * float(j) * 0.25f);
        if (c >= 0 && c < width)
            for (int y = 0; y < height; y += 2)
                argb[int64_t(y) * stride + c] = grid;
    }
    // A single column has no extent to spread x over.
    const float columns = width > 1 ? float(width - 1) : 1.0f;
    for (int k = 0; k < width; ++k) {
        const float x = float(k) / columns * 10.0f - 5.0f;
        const float s = 1.0f / (std::exp(-a * x) * b + 1.0f);
        // Rescales the curve to run from 0 at x = -5 to 1 at x = 5. Within 0..1 dynamics, a and b
        // stay positive, so high is above low and the divisor is not zero.
        const float s2 = (s - low) / (high - low);
        const float level = s2 * float(height);
        // Limiting the level to the height keeps the first filled row at 0 or above. At dynamics
        // 0.5 the middle column (x = 0) of a 100-pixel-high image reaches about 50.8 and fills 50
        // rows.
        int l = level > 0.0f ? int(std::min(level, float(height))) : 0;
        if (l <= 0)
            continue;
        const uint32_t g = uint32_t(float(k) / float(width) * 255.0f);
        // The multiplication copies the grey value into all three colour bytes; g stays below 255,
        // so nothing carries over. The ramp is painted over the grid, which remains visible only
        // above the curve.
        const uint32_t grey = 0xFF000000u | (g * 0x010101u);
        for (int y = height - l; y < height; ++y)
            argb[int64_t(y) * stride + k] = grey;
    }
    return MP_SUCCESS;
}
