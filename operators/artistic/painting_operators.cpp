// Brush drawing, baroque painting and light painting. The segmentation of the
// two patch painters (ring seeding, growth, patch sums) runs in the driver
// thread; the luminance, colour, edge, glow and final phases on the pool.
#include "operators/artistic/painting_operators.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/artistic/region_growth.h"
#include "operators/artistic/relief_window.h"
#include "operators/artistic/relief_operators.h"
#include "operators/operator_frame.h"

namespace {

// A slider, position or colour value limited to 0..1; NaN gives `nan`.
float unitValue(float v, float nan = 0.0f)
{
    // NaN fails both comparisons below and would come out as 0; testing it first lets a caller
    // pick another fallback, such as 0.5 for the light painter's saturation. Infinities need no
    // test: they end at 0 or 1.
    if (std::isnan(v))
        return nan;
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// Checked before anything is allocated, so a rejected call returns with the target untouched and
// nothing to free.
bool validCall(int width, int height, const uint16_t *src, const uint16_t *dst, const Params *params)
{
    return src && dst && params && width > 0 && height > 0;
}

// ---- Patch painting -------------------------------------------------------------------

struct PatchJob
{
    // Set before any worker runs, because the workers take width and buffers from it; the patch
    // pointers follow once the growth is done.
    SMTLaunchBlock frame;
    // Indexed by patch number times 3. Divided by the patch's count this gives the mean colour, so
    // both arrays must come from the same labelling.
    const float *sums;       // three per patch, 16-bit units
    const int32_t *counts;   // pixels per patch
    const int32_t *labels;   // patch of every pixel
    uint16_t *luminance;     // baroque: (R + 2 G + B) >> 2
};

// Shared by both patch painters and filled in steps during a call. Its pointers lead into that
// call's PatchBuffers, which frees most of them on return, so a call has to set them again before
// a worker reads them.
PatchJob g_patch;

// The weighted sum is at most 4 * 65535 = 262140, which fits an int, and the shift brings it back
// to 16 bits: (100, 200, 300) gives 800 >> 2 = 200.
void MP_calcPaintingLuminance_Worker(TaskFuncParams t)
{
    const PatchJob &job = *static_cast<const PatchJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *l = job.luminance + int64_t(y) * w;
        for (int x = 0; x < w; ++x, s += 3)
            l[x] = uint16_t((int(s[0]) + 2 * int(s[1]) + int(s[2])) >> 2);
    }
}

// Gives a pixel the mean colour of its patch. It reads labels and sums but not the source, so
// writing over the source image does no harm here.
void MP_calcPaintingColour_PlainWorker(TaskFuncParams t)
{
    const PatchJob &job = *static_cast<const PatchJob *>(t.work);
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *, uint16_t *d) {
        const int patch = job.labels[int64_t(y) * job.frame.width + x];
        // No division by 0: a patch number is handed out for a free seed pixel that passes its own
        // test, so a patch counts at least that pixel.
        const float inv = 1.0f / float(job.counts[patch]);
        const float *sum = job.sums + int64_t(patch) * 3;
        for (int k = 0; k < 3; ++k)
            d[k] = uint16_t(MP_TruncClamp(sum[k] * inv, 0, 65535));
    });
}

// Same mean colour as the plain worker, but as floats, because blend mode, opacity and area weight
// need the source and the effect in 0..1.
void MP_calcPaintingColour_MaskedWorker(TaskFuncParams t)
{
    const PatchJob &job = *static_cast<const PatchJob *>(t.work);
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const int patch = job.labels[int64_t(y) * job.frame.width + x];
        // One factor does both the averaging and the step to 0..1: two pixels with a red sum of
        // 65535 give 0.5.
        const float scale = MP_INV65535 / float(job.counts[patch]);
        const float *sum = job.sums + int64_t(patch) * 3;
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        const float e[3] = {sum[0] * scale, sum[1] * scale, sum[2] * scale};
        float c[3];
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// Growth by colour: four neighbours (up, left, right, down), the tolerance
// shrinking by 0.998 per level.
struct ColourGrowth
{
    int width, height;
    bool pano;
    // Number of levels a patch may reach from its seed; level 0 is the seed itself.
    int limit;
    const uint16_t *src;
    int32_t *labels;
    int patch;
    // Pixels are compared with this colour and not with their neighbour, so a patch cannot drift
    // along a gradient away from where it began.
    int seed[3];

    // Decides whether the frame's pixel joins the patch. On success it labels the pixel and leaves
    // the neighbours to try next in nx, ny and count, with the depth and reference they inherit;
    // on failure it changes nothing.
    bool enter(MP_GrowthFrame &f)
    {
        // The label is tested here although add() already skipped labelled pixels: a neighbour
        // listed while free may have been claimed by another branch before its turn comes.
        const int64_t i = int64_t(f.y) * width + f.x;
        if (f.depth >= limit || labels[i] >= 0)
            return false;
        // In this rule the frame's reference carries the tolerance, cut to whole 16-bit units. At
        // 0 the patch takes just pixels of exactly the seed's colour.
        const int tolerance = int(f.reference);
        const uint16_t *s = src + i * 3;
        for (int k = 0; k < 3; ++k)
            if (std::abs(seed[k] - int(s[k])) > tolerance)
                return false;
        labels[i] = patch;
        f.childDepth = f.depth + 1;
        // The loss compounds from level to level: after 100 levels about 82 % of the starting
        // tolerance is left, so far pixels must match the seed more closely.
        f.childReference = f.reference * 0.998f;
        f.count = 0;
        const int dx[4] = {0, -1, 1, 0}, dy[4] = {-1, 0, 0, 1};
        for (int n = 0; n < 4; ++n)
            add(f, f.x + dx[n], f.y + dy[n]);
        return true;
    }
    void add(MP_GrowthFrame &f, int x, int y)
    {
        // Rows do not wrap, not even in a panorama; only the left and right edges are joined.
        if (y < 0 || y >= height)
            return;
        if (x < 0 || x >= width) {
            if (!pano)
                return;
            // The second modulo is needed because % keeps the sign of a negative x: at width 100,
            // -1 becomes 99 and 100 becomes 0.
            x = ((x % width) + width) % width;
        }
        if (labels[int64_t(y) * width + x] >= 0)
            return;
        f.nx[f.count] = x;
        f.ny[f.count] = y;
        ++f.count;
    }
};

// Growth by luminance steps: eight neighbours visited from the darkest up,
// the allowed step shrinking by one unit per level.
struct StepGrowth
{
    int width, height;
    bool pano;
    int limit;
    // Largest luminance step at the seed. As one unit is lost per level, it also bounds the depth:
    // with 0 a neighbour at level 1 faces a limit of -1 and fails, so patches stay single pixels.
    int tolerance;
    const uint16_t *luminance;
    int32_t *labels;
    int patch;

    // Same contract as in ColourGrowth, but the frame's reference is the luminance of the pixel it
    // was reached from. Small steps may therefore add up across a patch, and a smooth gradient can
    // end in one patch.
    bool enter(MP_GrowthFrame &f)
    {
        const int64_t i = int64_t(f.y) * width + f.x;
        if (f.depth >= limit || labels[i] >= 0)
            return false;
        const int l = luminance[i];
        if (std::abs(int(f.reference) - l) > tolerance - f.depth)
            return false;
        labels[i] = patch;
        f.childDepth = f.depth + 1;
        // The children are measured against this pixel, not against the seed.
        f.childReference = float(l);
        // Runs parallel to nx and ny: entry n of the three arrays describes one neighbour.
        int lum[8];
        f.count = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0)
                    continue;
                int x = f.x + dx;
                const int y = f.y + dy;
                if (y < 0 || y >= height)
                    continue;
                if (x < 0 || x >= width) {
                    if (!pano)
                        continue;
                    x = ((x % width) + width) % width;
                }
                const int64_t j = int64_t(y) * width + x;
                if (labels[j] >= 0)
                    continue;
                f.nx[f.count] = x;
                f.ny[f.count] = y;
                lum[f.count] = luminance[j];
                ++f.count;
            }
        // Stable bubble sort by ascending luminance.
        for (int a = 0; a + 1 < f.count; ++a)
            for (int b = 0; b + 1 < f.count - a; ++b)
                if (lum[b] > lum[b + 1]) {
                    // All three arrays swap together, or a luminance would be sorted apart from
                    // its pixel. Equal values are left alone, so ties keep the scan order from top
                    // left to bottom right.
                    std::swap(lum[b], lum[b + 1]);
                    std::swap(f.nx[b], f.nx[b + 1]);
                    std::swap(f.ny[b], f.ny[b + 1]);
                }
        return true;
    }
};

// Seeds in rings from the centre outwards (each ring top to bottom, each row
// left to right); grow(x, y) grows one patch from each free pixel on the
// ring. Progress after the rings divisible by 511, times `share`.
template <class Grow>
void seedRings(int width, int height, const int32_t *labels, float share, Grow &&grow)
{
    // The order of seeding shapes the result: a patch takes what it can reach before the next seed
    // is tried, so patches near the centre grow first and outer ones get what is left.
    const int cx = width >> 1, cy = height >> 1;
    // Enough rings to reach the farthest edge, so no pixel stays without a patch. At 100 x 60 the
    // centre is x = 50, the column x = 0 lies at distance 50, and rings 0..50 make 51.
    const int rings = (std::max(width, height) >> 1) + 1;
    // The test of x comes before the label is read, since the side columns of a ring may lie
    // outside the image; y is already clamped by the caller.
    auto visit = [&](int x, int y, int r) {
        if (x < 0 || x >= width)
            return;
        if (labels[int64_t(y) * width + x] >= 0)
            return;
        // Where a ring is cut off by the image edge, its clamped top or bottom row also runs over
        // inner pixels. With cy = 30 and r = 40, row 0 is scanned, but the pixel above the centre
        // is at distance 30 and not on this ring.
        if (std::max(std::abs(x - cx), std::abs(y - cy)) != r)
            return;
        grow(x, y);
    };
    for (int r = 0; r < rings; ++r) {
        const int y0 = std::max(cy - r, 0), y1 = std::min(cy + r, height - 1);
        for (int y = y0; y <= y1; ++y) {
            if (y == y0 || y == y1) {
                for (int x = std::max(cx - r, 0); x <= std::min(cx + r, width - 1); ++x)
                    visit(x, y, r);
            } else {
                // Between its top and bottom row a ring consists of just two side columns.
                visit(cx - r, y, r);
                if (r > 0)
                    visit(cx + r, y, r);
            }
        }
        if (r % 511 == 0)
            MP_OP_ReportProgress(share * float(r), float(rings));
    }
}

// Sums and counts of the patches 0..patches-1 in one pass over the image.
void patchStatistics(int width, int height, const uint16_t *src, const int32_t *labels, int patches, float *sums,
                     int32_t *counts)
{
    // The buffers come uninitialised, so the used part is cleared first.
    std::fill(sums, sums + size_t(patches) * 3, 0.0f);
    std::fill(counts, counts + patches, 0);
    const size_t n = MP_PixelCount(width, height);
    for (size_t i = 0; i < n; ++i) {
        // Used as an index unchecked, so all pixels must be labelled: this has to run after
        // seedRings, when no -1 is left. It also has to run before the painting, which may
        // overwrite the source.
        const int p = labels[i];
        float *s = sums + size_t(p) * 3;
        s[0] += float(src[i * 3]);
        s[1] += float(src[i * 3 + 1]);
        s[2] += float(src[i * 3 + 2]);
        ++counts[p];
    }
}

struct PatchBuffers
{
    // The three malloc blocks belong to this struct and are released on every way out of the
    // operator; sums comes from MP_GetBuffer and is not freed here.
    int32_t *labels = nullptr;
    int32_t *counts = nullptr;
    uint16_t *luminance = nullptr;
    float *sums = nullptr;
    ~PatchBuffers()
    {
        std::free(labels);
        std::free(counts);
        std::free(luminance);
    }
    bool get(int width, int height, bool withLuminance)
    {
        // The number of patches is unknown before the growth, so counts and sums are sized for the
        // worst case of one patch per pixel.
        const size_t n = MP_PixelCount(width, height);
        labels = static_cast<int32_t *>(std::malloc(n * sizeof(int32_t)));
        counts = static_cast<int32_t *>(std::malloc(n * sizeof(int32_t)));
        if (withLuminance)
            luminance = static_cast<uint16_t *>(std::malloc(n * sizeof(uint16_t)));
        // Requested only when the other blocks are there, so a non-null sums stands for the
        // success of them all. After a failure the destructor frees what was obtained.
        sums = labels && counts && (luminance || !withLuminance)
                   ? static_cast<float *>(MP_GetBuffer(uint64_t(n) * 3 * sizeof(float)))
                   : nullptr;
        return sums != nullptr;
    }
};

// Last step of the patch painting; frame, sums, counts and labels of g_patch must be set by now.
void paintPatches(Params *params, int height)
{
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_patch.frame, params) ? MP_calcPaintingColour_MaskedWorker
                                                               : MP_calcPaintingColour_PlainWorker,
                        MP_OP_Task(params, &g_patch), height, MP_PROGRESS_NEVER);
}

} // namespace

int MP_PaintingGrowthLimit(float brush, float previewScale)
{
    const float b = std::pow(unitValue(brush), 1.2f);
    const float s = unitValue(previewScale, 1.0f);
    // The preview scale enters squared: brush 0.5 at scale 0.5 gives 0.25 * 435.3 + 1, cut to 109.
    const float s2 = s * s;
    return std::clamp(int(s2 * (b * 1000.0f) + 1.0f), 1, kPaintingMaxDepth);
}

// Labels the image by colour growth, averages the source over the patches and paints the means.
// The source must stay unchanged until patchStatistics is done, hence the painting comes last.
int MP_calcPixelPainting(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    PatchBuffers buffers;
    if (!buffers.get(width, height, false))
        return MP_OUTOFMEMORY;
    const int limit = MP_PaintingGrowthLimit(params->p[kPaintingRowBrush][0], params->previewscalingfactor);
    // Starting tolerance per channel in 16-bit units, 39321 at slider 1. Larger values give larger
    // patches.
    const float t0 = (unitValue(params->p[kPaintingRowSharpness][0]) * 0.6f) * 65535.0f;
    g_patch.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kPaintingRowCombo,
                                       KernelName::MP_calcPixelPainting);
    const size_t n = MP_PixelCount(width, height);
    // -1 marks a free pixel; both the seeding and the growth test for labels >= 0.
    std::fill(buffers.labels, buffers.labels + n, -1);

    ColourGrowth rule{width, height, MP_UI_GetPanoramaMode() != 0, limit, src, buffers.labels, 0, {0, 0, 0}};
    std::vector<MP_GrowthFrame> stack;
    // Depths run from 0 to limit, where enter() refuses the last, so limit + 1 frames leave room
    // for one per level.
    stack.reserve(size_t(limit) + 1);
    seedRings(width, height, buffers.labels, 1.0f, [&](int x, int y) {
        const uint16_t *s = src + (int64_t(y) * width + x) * 3;
        // The rule is reused for all patches, so the seed colour has to be replaced before the
        // growth starts.
        rule.seed[0] = s[0];
        rule.seed[1] = s[1];
        rule.seed[2] = s[2];
        MP_GrowRegion(rule, x, y, 0, t0, stack);
        // Numbers are handed out without gaps from 0, so after the seeding this is also the number
        // of patches.
        ++rule.patch;
    });
    patchStatistics(width, height, src, buffers.labels, rule.patch, buffers.sums, buffers.counts);
    g_patch.sums = buffers.sums;
    g_patch.counts = buffers.counts;
    g_patch.labels = buffers.labels;
    paintPatches(params, height);
    return MP_SUCCESS;
}

// Paints patches grown by luminance steps, then lays a wax relief over the result. The relief
// reads its settings from a private copy of the record, in which the painter's values are
// rewritten to the rows the wax operator expects.
int MP_calcPixelOelbild(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    PatchBuffers buffers;
    Params *wax = static_cast<Params *>(std::malloc(sizeof(Params)));
    // The copy is not owned by PatchBuffers and is freed by hand on both ways out from here; free
    // accepts the null pointer of a failed malloc.
    if (!wax || !buffers.get(width, height, true)) {
        std::free(wax);
        return MP_OUTOFMEMORY;
    }
    // The record as it came, for the wax pass.
    std::memcpy(wax, params, sizeof(Params));
    const int limit = MP_PaintingGrowthLimit(params->p[kOelbildRowBrush][0], params->previewscalingfactor);
    // Largest step in 16-bit units: 0.12 * 65535, cut to 7864, at slider 1.
    const int tolerance = int((unitValue(params->p[kOelbildRowSharpness][0]) * 0.04f) * 3.0f * 65535.0f);
    g_patch.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kOelbildRowCombo,
                                       KernelName::MP_calcPixelOelbild);
    g_patch.luminance = buffers.luminance;
    // Has to be complete before the growth, which may reach any pixel of the image from a seed.
    MP_OP_RunRows(MP_calcPaintingLuminance_Worker, MP_OP_Task(params, &g_patch), height);
    const size_t n = MP_PixelCount(width, height);
    std::fill(buffers.labels, buffers.labels + n, -1);

    StepGrowth rule{width, height, MP_UI_GetPanoramaMode() != 0, limit, tolerance, buffers.luminance,
                    buffers.labels, 0};
    std::vector<MP_GrowthFrame> stack;
    stack.reserve(size_t(limit) + 1);
    seedRings(width, height, buffers.labels, 0.5f, [&](int x, int y) {
        // Starting with the seed's own luminance makes its step 0, so the seed passes for any
        // tolerance.
        MP_GrowRegion(rule, x, y, 0, float(buffers.luminance[int64_t(y) * width + x]), stack);
        ++rule.patch;
    });
    patchStatistics(width, height, src, buffers.labels, rule.patch, buffers.sums, buffers.counts);
    g_patch.sums = buffers.sums;
    g_patch.counts = buffers.counts;
    g_patch.labels = buffers.labels;
    const int mode = g_patch.frame.blendMode;
    const float opacity = g_patch.frame.opacity;
    paintPatches(params, height);
    MP_OP_ReportProgress(0.75f, 1.0f);

    // The wax relief over the painting, with the blend, opacity and areas of
    // the operator once more.
    const float *light = params->p[kOelbildRowLight];
    // "Relief" is the wax radius as it stands; one outside the slider's range
    // (a damaged preset) is taken at the range's end, with the half-widths
    // of that radius.
    const float relief = params->p[kOelbildRowRelief][0];
    // Writes through to the rows of the copy. Light and relief are read from params instead, whose
    // rows these assignments leave alone.
    const MP_ReliefControls waxRows(*wax);
    waxRows.radius() = relief;
    // Written as a negation so that NaN, which fails both comparisons, is caught too. A relief of
    // 1.7 becomes 1 and NaN becomes 0, and the widths are recomputed to match; within the range
    // the copied widths stay in use.
    if (!(relief >= 0.0f && relief <= 1.0f)) {
        waxRows.radius() = unitValue(relief);
        MP_calcKernelWidths(MP_ReliefRadius(waxRows.radius(), 50.0f, wax), wax);
    }
    waxRows.sharpness() = 0.5f;
    // Squeezes the light position into the middle of the picture, 0.35..0.65: the default 0.2
    // becomes 0.41.
    waxRows.position()[0] = unitValue(light[0], 0.2f) * 0.3f + 0.35f;
    waxRows.position()[1] = unitValue(light[1], 0.2f) * 0.3f + 0.35f;
    waxRows.combo()[0] = float(mode);
    // The frame holds the opacity as 0..1, the row in percent, so 0.5 is written back as 50.
    waxRows.combo()[1] = opacity * 100.0f;
    std::memcpy(waxRows.areas(), wax->p[kOelbildRowAreas], MP_MAX_PARAMETERSETS * sizeof(float));
    // Runs in place on the finished painting, so it must follow paintPatches.
    MP_calcPixelWaxPaint(width, height, dst, dst, srcBytesPerPixel, dstBytesPerPixel, wax);
    std::free(wax);
    return MP_SUCCESS;
}

// ---- Light painting -----------------------------------------------------------------

namespace {

struct LightPaintJob
{
    SMTLaunchBlock frame;
    // Starts as the source colours weighted by edge strength; a later pass finds it blurred more
    // often than the one before.
    uint16_t *work;   // edge image, blurred pass by pass
    // Added up over the passes, then overwritten pixel by pixel with the result, so the source
    // stays readable until the final copy.
    uint16_t *glow;   // accumulated glow, then the result
    float threshold;  // c
    // Changed by the driver between two runs of the accumulate worker and constant during a run.
    float beta;       // factor of the current pass
    float intensity;  // u
    // From -1 to 1: 1 turns the glow grey, 0 leaves its colours, -1 doubles their distance from
    // grey.
    float grey;       // t
    float photo;      // b
};

LightPaintJob g_light;

// Grey values g = float((R + G + B) k / 3) of one source row.
void greyRow(const uint16_t *src, int w, int y, float *out)
{
    const uint16_t *s = src + int64_t(y) * w * 3;
    for (int x = 0; x < w; ++x, s += 3)
        out[x] = float(int(s[0]) + int(s[1]) + int(s[2])) * MP_INV65535 / 3.0f;
}

// Keeps the source colour where the grey values change and goes to black in flat areas. It reads
// neighbour rows from the source and writes to the work image, so bands do not disturb one
// another.
void MP_calcLightPaintEdge_Worker(TaskFuncParams t)
{
    const LightPaintJob &job = *static_cast<const LightPaintJob *>(t.work);
    const int w = job.frame.width, h = job.frame.height;
    const float c = job.threshold;
    // The grey values of the rows above, at and below the pixel (clamped).
    std::vector<float> rows(size_t(w) * 3);
    // Three rows per task are enough, as they are refilled for each y. At the image border the
    // edge row stands in for the missing one.
    float *above = rows.data(), *at = above + w, *below = at + w;
    for (int y = t.first; y < t.end; ++y) {
        greyRow(job.frame.src, w, std::max(y - 1, 0), above);
        greyRow(job.frame.src, w, y, at);
        greyRow(job.frame.src, w, std::min(y + 1, h - 1), below);
        for (int x = 0; x < w; ++x) {
            const int xa = std::max(x - 1, 0), xb = std::min(x + 1, w - 1);
            // Left minus right column with weights 1, 3, 1; gy does the same for the rows above
            // and below. A full black to white step gives 5, so the limit below is needed.
            const float gx = (above[xa] + 3.0f * at[xa] + below[xa]) - (above[xb] + 3.0f * at[xb] + below[xb]);
            const float gy = (above[xa] + 3.0f * above[x] + above[xb]) - (below[xa] + 3.0f * below[x] + below[xb]);
            const float m = std::sqrt(gx * gx + gy * gy);
            // Gradients up to c give 0, the rest is stretched to 1: with c = 0.475 a gradient of
            // 0.7375 gives 0.2625 / 0.525 = 0.5.
            const float v = MP_Limit((m - c) / (1.0f - c), 0.0f, 1.0f);
            const int64_t i = (int64_t(y) * w + x) * 3;
            for (int k = 0; k < 3; ++k)
                job.work[i + k] = uint16_t(MP_TruncClamp(float(job.frame.src[i + k]) * v, 0, 65535));
        }
    }
}

void MP_calcLightPaintAccumulate_Worker(TaskFuncParams t)
{
    const LightPaintJob &job = *static_cast<const LightPaintJob *>(t.work);
    const int64_t first = int64_t(t.first) * job.frame.width * 3, end = int64_t(t.end) * job.frame.width * 3;
    for (int64_t i = first; i < end; ++i) {
        // Fits an int, since beta is at most 0.3 and both samples have 16 bits; the sum is then
        // capped at white instead of wrapping round.
        const int v = int(job.beta * float(job.work[i]) + float(job.glow[i]));
        job.glow[i] = uint16_t(std::min(v, 65535));
    }
}

void MP_calcLightPaintFinal_Worker(TaskFuncParams t)
{
    const LightPaintJob &job = *static_cast<const LightPaintJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width, h = job.frame.height;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = (int64_t(y) * w + x) * 3;
            const uint16_t *src = job.frame.src + i;
            uint16_t *g = job.glow + i;
            const float s[3] = {MP_ToFloat(src[0]), MP_ToFloat(src[1]), MP_ToFloat(src[2])};
            float wgt = 1.0f;
            if (p->geometry_needed != 0) {
                wgt = MP_calcGeometryMethodOpacity(x, y, w, h, kLightPaintRowAreas, p);
                // Outside the areas the glow buffer must still receive the source, because it is
                // copied whole into the target.
                if (!(wgt > 0.0f)) {
                    for (int k = 0; k < 3; ++k)
                        g[k] = src[k];
                    continue;
                }
            }
            const float e[3] = {MP_ToFloat(g[0]), MP_ToFloat(g[1]), MP_ToFloat(g[2])};
            const float grey = (e[0] + e[1] + e[2]) * 0.3333f;
            float q[3];
            for (int k = 0; k < 3; ++k) {
                // With grey -1, a channel of 0.4 and a mean of 0.3 give -0.3 + 0.8 = 0.5. Values
                // may drop below 0 here.
                const float ek = job.grey * grey + (1.0f - job.grey) * e[k];
                // The glow is added to the photo, not mixed with it: photo 0 leaves the glow on
                // black, 1 adds it to the full source.
                const float qk = job.intensity * ek + job.photo * s[k];
                q[k] = std::min((1.0f - wgt) * s[k] + wgt * qk, 1.0f);
            }
            float c[3];
            MP_calcLayerMethodOpacity(c, s[0], s[1], s[2], q[0], q[1], q[2], job.frame.blendMode,
                                      job.frame.opacity);
            if (wgt < 1.0f)
                for (int k = 0; k < 3; ++k)
                    c[k] = wgt * c[k] + (1.0f - wgt) * s[k];
            for (int k = 0; k < 3; ++k)
                g[k] = MP_ToU16Clamped(c[k]);
        }
}

} // namespace

// Extracts coloured edges, adds up ever softer copies of them as a glow and combines that with the
// photo. The target is written by the closing copy alone, so the source can be read in all phases.
int MP_calcPixelLightPaint(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    const size_t bytes = MP_PixelCount(width, height) * 6;
    uint16_t *glow = static_cast<uint16_t *>(std::malloc(bytes));
    // Skipped when glow failed, so the single test of work covers both blocks.
    uint16_t *work = glow ? static_cast<uint16_t *>(std::malloc(bytes)) : nullptr;
    if (!work) {
        std::free(glow);
        return MP_OUTOFMEMORY;
    }
    const float psf = unitValue(params->previewscalingfactor, 1.0f);
    LightPaintJob &j = g_light;
    // A smaller preview gets a stronger glow factor: at slider 1 it is 4.2 at full size and 5.1 at
    // scale 0.5.
    j.intensity = (1.0f - 0.3f * psf) * 6.0f * unitValue(params->p[kLightPaintRowIntensity][0]);
    // c = 0.95 p stays below 1, so (m - c) / (1 - c) never divides by 0.
    j.threshold = 0.95f * unitValue(params->p[kLightPaintRowContrast][0]);
    // Slider 0.5 gives 0 and leaves the colours alone; 0 gives 1 (grey), 1 gives -1 (strongest
    // colours).
    j.grey = (1.0f - unitValue(params->p[kLightPaintRowSaturation][0], 0.5f)) * 2.0f - 1.0f;
    // 1 to 10 passes; slider 0.5 gives 5.5, cut to 5.
    const int passes = std::clamp(int(9.0f * unitValue(params->p[kLightPaintRowSmoothing][0]) + 1.0f), 1, 10);
    j.photo = unitValue(params->p[kLightPaintRowBlend][0]);
    j.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kLightPaintRowCombo,
                                 KernelName::MP_calcPixelLightPaint);
    j.work = work;
    j.glow = glow;
    // Carries the address of j, not a copy, so the beta set in the loop reaches the workers.
    const TaskFuncParams tfp = MP_OP_Task(params, &j);
    MP_OP_RunBandedRows(MP_calcLightPaintEdge_Worker, tfp, height, MP_PROGRESS_NEVER);
    MP_OP_ReportProgress(0.25f, 1.0f);
    // The accumulate worker adds to what is there, so the glow has to start from black.
    std::memset(glow, 0, bytes);
    const float scale = std::pow(psf, 0.85f);
    for (int i = 0; i < passes; ++i) {
        // Later, softer passes count less: 0.30, 0.29 and so on down to 0.21 in the tenth, at full
        // size.
        j.beta = scale * (0.3f - 0.01f * float(i));
        MP_OP_RunBandedRows(MP_calcLightPaintAccumulate_Worker, tfp, height, MP_PROGRESS_NEVER);
        // The blur comes after the accumulation, so the first pass adds the sharp edges. It works
        // on its own result and thus widens the glow from pass to pass; after the last pass
        // nothing reads the work image, so it is left out.
        if (i + 1 < passes)
            MP_MT_BlurRGB48BufferKernelSize(int(30.0f * psf), 2, width, height, work, work, 0, 6);
        MP_OP_ReportProgress(0.25f + 0.5f * float(i + 1) / float(passes), 1.0f);
    }
    MP_OP_RunBandedRows(MP_calcLightPaintFinal_Worker, tfp, height, MP_PROGRESS_NEVER);
    MP_OP_ReportProgress(1.0f, 1.0f);
    std::memcpy(dst, glow, bytes);
    std::free(work);
    std::free(glow);
    return MP_SUCCESS;
}

MP_KernelRows MP_PaintingRows()
{
    // The 50 of the baroque painter is also the factor handed to MP_ReliefRadius in its wax pass;
    // change both together.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelPainting).haloOf(MP_HaloConstant(0)).areas(kPaintingRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelOelbild).haloOf(MP_HaloScaledControl(50.0f)).areas(kOelbildRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelLightPaint).haloOf(MP_HaloConstant(0)).areas(kLightPaintRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
