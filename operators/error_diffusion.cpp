// Artefact reduction and Floyd-Steinberg dithering. The diffusion pass
// carries errors from pixel to pixel, so it runs on the calling thread alone;
// RemoveArtifacts' smoothing pass before it runs on the thread pool.
#include "operators/error_diffusion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/core_progress.h"
#include "engine/engine_buffers.h"
#include "engine/mp_types.h"
#include "operators/operator_frame.h"

namespace {

// Brightness of a pixel from its 16-bit channel sum: (R + G + B) / (3 * 65535),
// as the single-precision constant.
const float kBrightnessScale = 5.085832e-6f;
// Largest spread (levels k = 0 .. 10 at most: U = 2^k - 1 <= 2^9).
const int kMaxSpread = 9;

// Input of the smoothing pass. The workers read neighbours across band borders, so results go to
// the two separate buffers and the input stays unchanged until the diffusion pass.
struct ArtifactJob
{
    int width, height;
    const uint16_t *input;    // the target buffer, not yet written
    uint16_t *filtered;       // F
    uint16_t *flatness;       // Fl
    int spread;               // d
    float levelWeights[kMaxSpread + 2];  // wl[k]
};

ArtifactJob g_artifacts;

inline float brightness(const uint16_t *px)
{
    return float(int(px[0]) + int(px[1]) + int(px[2])) * kBrightnessScale;
}

// Sampling step of a level of half size U: 1 below 4, then the largest power
// of two not above U / 2 (2 from 4, 4 from 8, ... 256 from 512).
inline int levelStep(int U)
{
    int v = 1;
    // U = 3 leaves the step at 1, U = 7 passes only the limit 4 and gives 2, U = 15 passes 4 and 8
    // and gives 4.
    for (int lim = 4; lim <= 512 && U >= lim; lim *= 2)
        v *= 2;
    return v;
}

// Averages squares of growing size around each pixel, then mixes the average with the pixel
// according to how much the surroundings differ from it.
void MP_calcPixelRemoveArtifacts_Worker(TaskFuncParams t)
{
    const ArtifactJob &job = *static_cast<const ArtifactJob *>(t.work);
    const int w = job.width, h = job.height;
    const int64_t maxHalf = int64_t(1) << job.spread;
    for (int y = t.first; y < t.end; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint16_t *c = job.input + (int64_t(y) * w + x) * 3;
            const float b0 = brightness(c);
            float P = 0.0f, S = 0.0f, mr = 0.0f, mg = 0.0f, mb = 0.0f;
            int64_t N = 0;
            for (int k = 0;; ++k) {
                const int U = (1 << k) - 1;
                // Spread 3 gives a limit of 8, so U = 0, 1, 3, 7 are used and 15 stops: levels
                // 0..spread. Level 0 runs for any width of 1 or more, so N and S are not zero
                // below.
                if (U > maxHalf || U >= w)
                    break;
                const int V = levelStep(U);
                // The step grows with U, so a side has 1, 3, 7 and then 8 samples. At most 64
                // samples of 65535 are summed, which fits an int easily.
                const int count = 2 * U / V + 1;
                const int n = count * count;
                int sr = 0, sg = 0, sb = 0;
                for (int a = 0; a < count; ++a) {
                    // Positions outside the image repeat its border pixels, so each level keeps
                    // its full sample count n.
                    const int yy = std::clamp(y - U + a * V, 0, h - 1);
                    const uint16_t *row = job.input + int64_t(yy) * w * 3;
                    for (int bcol = 0; bcol < count; ++bcol) {
                        const int xx = std::clamp(x - U + bcol * V, 0, w - 1);
                        const uint16_t *q = row + int64_t(xx) * 3;
                        // Differences are taken from the centre pixel, not from the mean, and
                        // gathered over all levels; P / N is their mean square.
                        const float diff = brightness(q) - b0;
                        P += diff * diff;
                        sr += q[0];
                        sg += q[1];
                        sb += q[2];
                    }
                }
                N += n;
                const float wl = job.levelWeights[k];
                S += wl;
                // Averages the level first and weights it afterwards, so a level with many samples
                // does not outweigh one with few.
                const float f = wl / float(n);
                mr += f * float(sr);
                mg += f * float(sg);
                mb += f * float(sb);
            }
            const float v = P / float(N);
            const int64_t i = int64_t(y) * w + x;
            job.flatness[i] = MP_UnitsToU16((1.0f - v) * 65535.0f);
            // The share of the original pixel. v = 0.04, a typical difference of 0.2, keeps 0.3 of
            // it and takes 0.7 from the average; from a difference of 2/3 on the pixel stays as it
            // was. In flat surroundings v = 0 and the average replaces it.
            const float W = std::min(1.5f * std::sqrt(v), 1.0f);
            uint16_t *f = job.filtered + i * 3;
            f[0] = MP_UnitsToU16(W * float(c[0]) + (1.0f - W) * (mr / S));
            f[1] = MP_UnitsToU16(W * float(c[1]) + (1.0f - W) * (mg / S));
            f[2] = MP_UnitsToU16(W * float(c[2]) + (1.0f - W) * (mb / S));
        }
    }
}

// value + add, limited to 65535 (add is never negative).
inline void addError(uint16_t *v, int64_t add)
{
    *v = uint16_t(std::min<int64_t>(int64_t(*v) + add, 65535));
}

// Memory from malloc has to go back through free, not delete[].
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};

} // namespace

float MP_DitherLevels(float p, float span)
{
    // p = 0 gives 65535 levels, practically no quantising, and p = 1 gives 65535 - span. The tiny
    // exponent makes the count drop at once: with span 65521, p = 0.5 already leaves only about 59
    // levels, and p = 1 leaves 14.
    const float L = (1.0f - std::pow(p, 0.001f)) * span + (65535.0f - span);
    return MP_Limit(L, 65535.0f - span, 65535.0f);
}

void MP_OP_ErrorDiffusion(const MP_DiffusionPass &pass, const Params *params)
{
    const int w = pass.width, h = pass.height;
    const float L = pass.levels;
    const float invL = 1.0f / L;
    const float E = float(pass.errorScale);
    const bool areas = params->geometry_needed != 0;
    const int id = MP_GetProgressId();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    // Rows go top to bottom and pixels left to right, because each pixel needs the errors of its
    // left neighbour and of the row above before it is quantised.
    for (int y = 0; y < h; ++y) {
        uint16_t *trow = pass.target + int64_t(y) * w * 3;
        uint16_t *qrow = pass.quantised + int64_t(y) * w * 3;
        uint16_t *tnext = y + 1 < h ? trow + int64_t(w) * 3 : nullptr;
        uint16_t *qnext = y + 1 < h ? qrow + int64_t(w) * 3 : nullptr;
        const uint16_t *frow = pass.flatness ? pass.flatness + int64_t(y) * w : nullptr;
        const uint16_t *fnext = frow && y + 1 < h ? frow + w : nullptr;
        for (int x = 0; x < w; ++x) {
            uint16_t *t = trow + int64_t(x) * 3;
            // Read before the target is written: the blend at the end needs the original colour,
            // not the one carrying errors.
            const float c[3] = {MP_ToFloat(t[0]), MP_ToFloat(t[1]), MP_ToFloat(t[2])};
            float wt = 1.0f;
            if (areas) {
                wt = MP_calcGeometryMethodOpacity(x, y, w, h, pass.areaRow, params);
                // Outside the areas a pixel is not quantised and passes nothing on; errors that
                // have reached it end here.
                if (!(wt > 0.0f)) {
                    for (int k = 0; k < 3; ++k)
                        t[k] = MP_ToU16(c[k]);
                    continue;
                }
            }
            float q[3];
            for (int k = 0; k < 3; ++k) {
                uint16_t *qv = qrow + int64_t(x) * 3 + k;
                const float s = MP_ToFloat(*qv);
                // Truncation keeps the quantised value at or below s, so the error is not negative
                // apart from rounding. With L = 14, s = 0.55 gives l = 7 and q = 0.5.
                const int l = MP_TruncClamp(s * L, 0, 65535);
                q[k] = float(l) * invL;
                // The error as an integer in units of 1 / E: 0.05 with E = 128 is 6.4, cut to 6.
                // Errors below one unit are dropped.
                const int e = std::max(0, MP_TruncClamp((s - q[k]) * E, 0, 1 << 20));
                if (e == 0)
                    continue;
                // M of a neighbour: its flatness, or its own unprocessed value
                // of this channel (the target there is not yet written).
                auto M = [&](const uint16_t *tr, const uint16_t *fr, int xx) -> int64_t {
                    // Scales the share by the receiver: a black neighbour or one with flatness 0
                    // takes no error.
                    return fr ? fr[xx] : tr[int64_t(xx) * 3 + k];
                };
                // The shares 7, 3, 5 and 1 add up to 16, and 16 * 128 = 2^11, so with E = 128 and
                // M near 65535 about the whole error is passed on. An error of 6 adds 65535 * 6 *
                // 7 >> 11 = 1343 here. In the last column the next triple would belong to another
                // row, so that share is lost.
                if (x < w - 1)
                    addError(qv + 3, MP_ShiftRightFloor(M(trow, frow, x + 1) * e * 7, 11));
                // The last row has nothing below it, and its downward shares are dropped.
                if (qnext) {
                    uint16_t *qb = qnext + int64_t(x) * 3 + k;
                    if (x >= 1)
                        addError(qb - 3, MP_ShiftRightFloor(M(tnext, fnext, x - 1) * e * 3, 11));
                    addError(qb, MP_ShiftRightFloor(M(tnext, fnext, x) * e * 5, 11));
                    if (x < w - 1)
                        addError(qb + 3, MP_ShiftRightFloor(M(tnext, fnext, x + 1) * e, 11));
                }
            }
            float r[3];
            // The blend changes only the target. The errors travel in the quantised buffer, so
            // blend mode, opacity and area weight do not alter the pattern of later pixels.
            MP_calcLayerMethodOpacity(r, c[0], c[1], c[2], q[0], q[1], q[2], pass.blendMode, pass.opacity);
            for (int k = 0; k < 3; ++k)
                t[k] = MP_ToU16Clamped(wt * r[k] + (1.0f - wt) * c[k]);
        }
        if (y % 1024 == 0)
            MP_ReportCoreProgress(id, ((float(y) / float(h)) * 0.3f + 0.7f) * span + offset);
    }
}

int MP_calcPixelRemoveArtifacts(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    const float c = 1.0f - params->p[kArtifactRowCorrection][0];
    // Maps the slider to 1..9: 0 gives 1, 0.5 gives 5, 1 gives 9. The lower limit of 1 matters for
    // the level weights, the upper one for the size of their table.
    const int d = MP_TruncClamp(MP_Limit(params->p[kArtifactRowSpread][0] * 8.0f + 1.0f, 1.0f, float(kMaxSpread)), 1, kMaxSpread);
    const float L = MP_DitherLevels(params->p[kArtifactRowDither][0], 65521.0f);
    const size_t pixels = MP_PixelCount(width, height);
    std::unique_ptr<uint16_t[], FreeDeleter> filtered(static_cast<uint16_t *>(std::malloc(pixels * 6u)));
    std::unique_ptr<uint16_t[], FreeDeleter> flatness(static_cast<uint16_t *>(std::malloc(pixels * 2u)));
    // Returns before the target is changed; whichever buffer was obtained is freed by its owner.
    if (!filtered || !flatness)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, dst, dst, params, kArtifactRowCombo,
                                                    KernelName::MP_calcPixelRemoveArtifacts);
    g_artifacts.width = width;
    g_artifacts.height = height;
    // The operator works in place on dst, which must already hold the image; the source argument
    // is ignored.
    g_artifacts.input = dst;
    g_artifacts.filtered = filtered.get();
    g_artifacts.flatness = flatness.get();
    g_artifacts.spread = d;
    // Full correction gives exponent 1, none gives 9, where the weights of the larger squares fall
    // off quickly and the average stays close to the pixel.
    const float e = 1.0f + 8.0f * c;
    // With d = 2 and e = 1 the weights are 1, 0.8, 0.6, 0.4. The base stays positive because k <=
    // d + 1 is below 2d + 1 for d >= 1.
    for (int k = 0; k <= d + 1 && k < kMaxSpread + 2; ++k)
        g_artifacts.levelWeights[k] = std::pow(1.0f - float(k) / float(2 * d + 1), e);

    // The first pass reports within the first 70 % of the progress range.
    const int id = MP_GetProgressId();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    MP_SetProgressRange(id, offset, span * 0.7f);
    MP_OP_RunBandedRows(MP_calcPixelRemoveArtifacts_Worker, MP_OP_Task(params, &g_artifacts), height,
                        MP_PROGRESS_EVERY_BAND);
    // The full range has to be restored first, since the diffusion pass reads it and places itself
    // in the last 30 %.
    MP_SetProgressRange(id, offset, span);

    const MP_DiffusionPass pass{width, height, dst, filtered.get(), flatness.get(), L, 128,
                                frame.blendMode, frame.opacity, kArtifactRowAreas};
    MP_OP_ErrorDiffusion(pass, params);
    return MP_SUCCESS;
}

int MP_calcPixelDitherFS(int width, int height, uint16_t *, uint16_t *dst, int, int, Params *params)
{
    const float L = MP_DitherLevels(params->p[kDitherRowIntensity][0], 65503.0f);
    const size_t pixels = MP_PixelCount(width, height);
    uint16_t *scratch = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 6u));
    if (!scratch)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, dst, dst, params, kDitherRowCombo, KernelName::MP_calcPixelDitherFS);
    // The copy collects the errors, while dst keeps the original values that the pass needs for
    // blending and for weighting the neighbours.
    std::memcpy(scratch, dst, pixels * 6u);
    // Without a flatness plane the neighbour's own value scales the error. Scale 512 is four times
    // 128, so a neighbour at a quarter of full brightness receives about its full share.
    const MP_DiffusionPass pass{width, height, dst, scratch, nullptr, L, 512,
                                frame.blendMode, frame.opacity, kDitherRowAreas};
    MP_OP_ErrorDiffusion(pass, params);
    return MP_SUCCESS;
}

MP_KernelRows MP_ErrorDiffusionRows()
{
    static const MP_KernelTableRow rows[] = {
        MP_KERNEL_ROW(MP_calcPixelRemoveArtifacts),
        MP_KERNEL_ROW(MP_calcPixelDitherFS),
    };
    return MP_RowsOf(rows);
}
