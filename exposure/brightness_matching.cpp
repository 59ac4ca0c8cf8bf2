// Brightness matching by a seven-step bisection of the re-exposure level.
#include "exposure/brightness_matching.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/image_utils.h"
#include "engine/resampling.h"
#include "operators/operator_frame.h"
#include "operators/tone/reexposure.h"

// Both levels must stay below 1.5, since the bases are 1.5 minus the level raised to 1.3. Missing
// pointers or non-positive sizes return 0 with nothing written.
int MP_ReExposeImage(int width, int height, const uint16_t *source, uint16_t *destination, int, int,
                     const Params *params)
{
    if (!source || !destination || !params || width <= 0 || height <= 0)
        return 0;
    std::unique_ptr<uint16_t[]> table(new (std::nothrow) uint16_t[65536]);
    if (!table)
        return -1;
    // Single-precision bases and exponent, as the re-exposure operator forms them.
    const float a = std::pow(1.5f - params->p[kReExposeRowFrom][0], 1.3f);
    const float b = std::pow(1.5f - params->p[kReExposeRowTo][0], 1.3f);
    // An exponent below 1 brightens and one above 1 darkens: from 0.5 to 1.0 gives a = 1, b =
    // 0.5^1.3, so e is about 0.41; from 0.5 to 0.0 gives about 1.69.
    const float e = (1.0f / a) * b;
    const size_t n = size_t(width) * size_t(height) * 3;
    // Equal levels are the identity; the table would truncate about every
    // sample by one level.
    if (e == 1.0f) {
        if (destination != source)
            std::memcpy(destination, source, n * sizeof(uint16_t));
        return 0;
    }
    for (int i = 0; i < 65536; ++i)
        table[i] = MP_ToU16Clamped(float(std::pow(double(float(i) * MP_INV65535), double(e))));
    for (size_t i = 0; i < n; ++i)
        destination[i] = table[source[i]];
    return 0;
}

int MP_MatchBrightness(int width, int height, int previewWidth, int previewHeight, float current, float target,
                       uint16_t *image, uint16_t *, uint16_t *preview)
{
    // The search measures the preview alone, so without one the full image stays as it is too.
    if (!preview || previewWidth <= 0 || previewHeight <= 0)
        return 0;
    const int cw = std::max(2, previewWidth / 4), ch = std::max(2, previewHeight / 4);
    const size_t workValues = size_t(cw) * size_t(ch) * 3;
    std::unique_ptr<uint16_t[]> work(new (std::nothrow) uint16_t[workValues]);
    std::unique_ptr<uint16_t[]> trial(new (std::nothrow) uint16_t[workValues]);
    if (!work || !trial)
        return -1;
    MP_UI_zoomPreviewPicture(float(cw), float(ch), float(cw), float(previewWidth), float(previewHeight), 0.0f, 0.0f,
                             float(previewWidth), float(previewHeight), preview, work.get());

    Params record;
    std::memset(&record, 0, sizeof(record));
    const MP_ReExposeControls controls(record);
    controls.from() = 0.5f;
    int q = 64, step = 64;
    float bestLum = current, bestP = 0.5f;
    float diff = std::fabs(current - target);
    // At most seven trials, as step runs 64, 32, 16, 8, 4, 2, 1 and then 0. q stays within 1 to
    // 127, which keeps p below 1.5 as MP_ReExposeImage needs.
    while (diff > 0.001f && step != 0) {
        const float p = current < target ? 0.5f + float(q) / 128.0f : current > target ? 0.5f - float(q) / 128.0f : 0.5f;
        controls.to() = p;
        // Every trial starts again from work, so re-exposures don't accumulate.
        if (MP_ReExposeImage(cw, ch, work.get(), trial.get(), 6, 6, &record) != 0)
            return -1;
        const float r = MP_UI_GetAverageLuminanceFull(float(cw), float(ch), trial.get());
        diff = std::fabs(r - target);
        // Later trials may land further away, so the closest is kept; if none beats current, bestP
        // stays 0.5 and both images are left alone.
        if (std::fabs(bestLum - target) > diff) {
            bestLum = r;
            bestP = p;
        }
        step = std::abs(step) == 1 ? 0 : std::abs(step) / 2;
        // q is the distance from 0.5. When brightening, q = 64 tries p = 1.0; too bright gives q =
        // 32 and p = 0.75, too dark q = 96 and p = 1.25. When darkening, the subtraction below
        // mirrors this.
        if (r >= target)
            step = -step;
        if (current > target)
            q -= step;
        else
            q += step;
    }
    if (bestP != 0.5f) {
        controls.to() = bestP;
        // The table is the only allocation: a failure here changes nothing.
        if (image && width > 0 && height > 0 && MP_ReExposeImage(width, height, image, image, 6, 6, &record) != 0)
            return -1;
        MP_ReExposeImage(previewWidth, previewHeight, preview, preview, 6, 6, &record);
    }
    return 0;
}
