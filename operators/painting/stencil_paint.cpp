// Stencil (clone) painting: disc blending, the exclusion map, the best-match
// search over the rim ring of a disc, and the local-variation view.
#include "operators/painting/stencil_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "engine/box_blur.h"
#include "engine/engine_lock.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/kernel_names.h"
#include "engine/lookup_tables.h"
#include "engine/params.h"
#include "engine/pixel_math.h"
#include "engine/resampling.h"
#include "engine/stencil_color_table.h"
#include "engine/thread_pool.h"
#include "operators/named_controls.h"
#include "operators/operator_frame.h"

namespace {

constexpr int kMaxSearchWorkers = 32;
// Centres and half sizes are held in 64 bits and limited to +-2^30, so a
// relative position far outside 0..1 stays far outside without overflowing.
constexpr int kCoordLimit = 1 << 30;

// The disc radius in pixels; a radius <= 0 (or NaN) counts as 0.001.
float pixelRadius(float radius, int width, int height)
{
    const float r = radius > 0.0f ? radius : 0.001f;
    return r * float(std::min(width, height));
}

bool inUnitRange(float v)
{
    return v >= 0.0f && v <= 1.0f;  // false for NaN
}

// Pixel column (row) of a relative position: trunc(size * rel). False for NaN.
bool pixelCentre(float rel, int size, int64_t *out)
{
    if (std::isnan(rel))
        return false;
    *out = MP_TruncClamp(float(size) * rel, -kCoordLimit, kCoordLimit);
    return true;
}

// The disc of a stencil: offsets with |dx|, |dy| <= trunc(rho) and
// dx^2 + dy^2 < rho^2, rows limited to those that meet the image.
struct SDisc
{
    float rho;
    float rho2;
    int64_t half;  // trunc(rho)
};

SDisc discOf(float radius, int width, int height)
{
    SDisc d;
    d.rho = pixelRadius(radius, width, height);
    d.rho2 = d.rho * d.rho;
    d.half = MP_TruncClamp(d.rho, 0, kCoordLimit);
    return d;
}

// ---- Search --------------------------------------------------------------------------

struct SSearchResult
{
    int x, y;         // best column and row, -1 when none
    int64_t sum;      // its error sum
};

struct SSearchJob
{
    int W, H;
    const uint16_t *image;  // W x H RGB48
    int32_t *dirs;          // W x H colour-direction table entries of the image
    const uint8_t *map;     // W x H, 1 = no source centre here
    int workers;
    int margin;             // trunc(R): candidates keep this far from every border
    int samples;            // 5 per target ray inside the image
    const int64_t *offsets; // per sample: dy * W + dx
    const int *targetRGB;   // per sample: R, G, B of the target pixel
    const int *targetDir;   // per sample: the three direction bytes
    int64_t initialBest;
    SSearchResult results[kMaxSearchWorkers];
};

// The colour-direction entry of every pixel of rows first..end - 1.
void MP_StencilDirections_Worker(TaskFuncParams tfp)
{
    SSearchJob &job = *static_cast<SSearchJob *>(tfp.work);
    const size_t from = size_t(tfp.first) * size_t(job.W), to = size_t(tfp.end) * size_t(job.W);
    int32_t *dirs = job.dirs;
    for (size_t i = from; i < to; ++i) {
        const uint16_t *p = job.image + i * 3;
        dirs[i] = MP_stencilColorTable[MP_StencilColorIndex(p[0], p[1], p[2])];
    }
}

// Worker k scans the columns k, k + n, k + 2n, ... of every row, rows first.
void MP_StencilSearch_Worker(TaskFuncParams tfp)
{
    SSearchJob &job = *static_cast<SSearchJob *>(tfp.work);
    const int k = tfp.i0;
    const int n = job.workers;
    const int W = job.W;
    const int m = job.margin;
    int64_t best = job.initialBest;
    int bestX = -1, bestY = -1;
    int firstColumn = k;
    if (firstColumn < m)
        firstColumn += (m - firstColumn + n - 1) / n * n;

    for (int cy = m; cy < job.H - m; ++cy) {
        for (int cx = firstColumn; cx < W - m; cx += n) {
            if (job.map[size_t(cy) * size_t(W) + size_t(cx)] != 0)
                continue;
            // Every ray of a candidate lies inside the image: the margin is
            // trunc(R) and no offset exceeds it.
            const size_t c = size_t(cy) * size_t(W) + size_t(cx);
            const uint16_t *centre = job.image + c * 3;
            const int32_t *dirs = job.dirs + c;
            int64_t sum = 0;
            bool dropped = false;
            for (int s = 0; s < job.samples; s += 5) {
                int64_t ray = 0;
                for (int q = s; q < s + 5; ++q) {
                    const uint16_t *p = centre + job.offsets[q] * 3;
                    const int e = dirs[job.offsets[q]];
                    const int *td = job.targetDir + 3 * q;
                    const int *tc = job.targetRGB + 3 * q;
                    const int dirDiff = std::abs(td[0] - ((e >> 16) & 255)) + std::abs(td[1] - ((e >> 8) & 255)) +
                                        std::abs(td[2] - (e & 255));
                    ray += int64_t(256 * dirDiff) + std::abs(tc[0] - p[0]) + std::abs(tc[1] - p[1]) +
                           std::abs(tc[2] - p[2]);
                }
                sum += ray;
                // The sum only grows: once it reaches the best it cannot win.
                if (sum >= best) {
                    dropped = true;
                    break;
                }
            }
            if (!dropped && sum < best) {
                best = sum;
                bestX = cx;
                bestY = cy;
            }
        }
    }
    job.results[k] = SSearchResult{bestX, bestY, best};
}

// Mean error of a sum over `samples` samples, in double so that two different
// sums never come out as equal means; 0 when the target has no ray inside the
// image (every candidate then ties at 0).
double meanError(int64_t sum, int samples)
{
    return samples > 0 ? double(sum) / 65535.0 / 3.0 / double(samples) : 0.0;
}

// c / size as a float that maps back to c through trunc(size * x): c / size
// alone comes back one lower for a few c (13 / 22 for one).
float relativeOf(int c, int size)
{
    float x = float(c) / float(size);
    while (int(float(size) * x) < c)
        x = std::nextafter(x, 2.0f);
    return x;
}

// ---- Variation -------------------------------------------------------------------------

struct SVariationJob
{
    int width, height;
    const uint16_t *src;
    uint16_t *dst;
    int16_t *plane;
    float *curve;
    float exponent;  // 2k
    int u;           // blend weight of the variation, 0..256
};

void MP_StencilVariationPlane_Worker(TaskFuncParams tfp)
{
    const SVariationJob &job = *static_cast<const SVariationJob *>(tfp.work);
    for (int y = tfp.first; y < tfp.end; ++y) {
        const uint16_t *s = job.src + size_t(y) * size_t(job.width) * 3;
        int16_t *p = job.plane + size_t(y) * size_t(job.width);
        for (int x = 0; x < job.width; ++x, s += 3)
            p[x] = int16_t((int(s[0]) + 2 * int(s[1]) + int(s[2])) >> 3);
    }
}

void MP_StencilVariationCurve_Worker(TaskFuncParams tfp)
{
    const SVariationJob &job = *static_cast<const SVariationJob *>(tfp.work);
    for (int i = tfp.first; i < tfp.end; ++i)
        job.curve[i] = float(std::pow(float(i) / 65535.0f, job.exponent)) * 65535.0f;
}

void MP_StencilVariationApply_Worker(TaskFuncParams tfp)
{
    const SVariationJob &job = *static_cast<const SVariationJob *>(tfp.work);
    const int w = job.width, h = job.height;
    const int u = job.u;
    for (int y = tfp.first; y < tfp.end; ++y) {
        const int16_t *rows[3] = {job.plane + size_t(std::max(y - 1, 0)) * size_t(w),
                                  job.plane + size_t(y) * size_t(w),
                                  job.plane + size_t(std::min(y + 1, h - 1)) * size_t(w)};
        const uint16_t *s = job.src + size_t(y) * size_t(w) * 3;
        uint16_t *d = job.dst + size_t(y) * size_t(w) * 3;
        for (int x = 0; x < w; ++x) {
            const int xs[3] = {std::max(x - 1, 0), x, std::min(x + 1, w - 1)};
            const int64_t c = rows[1][x];
            int64_t sum = 0;
            for (int r = 0; r < 3; ++r)
                for (int q = 0; q < 3; ++q) {
                    const int64_t diff = c - rows[r][xs[q]];
                    sum += diff * diff;  // the centre adds 0
                }
            // 1 / (8 * 32767^2) in single precision.
            const float v = std::sqrt(float(sum) * 1.1642243e-10f);
            const int t = MP_TruncClamp(job.curve[MP_ClampIndex(v * 65535.0f, MP_TABLE_SIZE - 1)], 0, 65535);
            for (int ch = 0; ch < 3; ++ch)
                d[3 * x + ch] = uint16_t((int(s[3 * x + ch]) * (256 - u) + t * u) >> 8);
        }
    }
}

} // namespace

int MP_StencilMarkDisc(float x, float y, float radius, int width, int height, uint8_t *map)
{
    if (!map)
        return -2;
    int64_t cx, cy;
    if (width <= 0 || height <= 0 || !pixelCentre(x, width, &cx) || !pixelCentre(y, height, &cy))
        return 0;
    const SDisc d = discOf(radius, width, height);
    const int64_t y0 = std::max(-d.half, -cy), y1 = std::min(d.half, int64_t(height) - 1 - cy);
    const int64_t x0 = std::max(-d.half, -cx), x1 = std::min(d.half, int64_t(width) - 1 - cx);
    for (int64_t dy = y0; dy <= y1; ++dy)
        for (int64_t dx = x0; dx <= x1; ++dx)
            if (float(dx * dx + dy * dy) < d.rho2)
                map[size_t(cy + dy) * size_t(width) + size_t(cx + dx)] = 1;
    return 0;
}

int MP_StencilBlendDisc(float targetX, float targetY, float radius, float sourceX, float sourceY, int width,
                        int height, uint16_t *dst, const uint16_t *src)
{
    if (!dst || !src)
        return -2;
    int64_t tx, ty, sx, sy;
    if (width <= 0 || height <= 0 || !pixelCentre(targetX, width, &tx) || !pixelCentre(targetY, height, &ty) ||
        !pixelCentre(sourceX, width, &sx) || !pixelCentre(sourceY, height, &sy))
        return 0;
    const SDisc d = discOf(radius, width, height);
    // Offsets that keep both the target and the source pixel inside the image.
    const int64_t y0 = std::max({-d.half, -ty, -sy});
    const int64_t y1 = std::min({d.half, int64_t(height) - 1 - ty, int64_t(height) - 1 - sy});
    const int64_t x0 = std::max({-d.half, -tx, -sx});
    const int64_t x1 = std::min({d.half, int64_t(width) - 1 - tx, int64_t(width) - 1 - sx});
    // Rows in order, each written at once: with dst == src a source disc that
    // overlaps its own target reads pixels already blended.
    for (int64_t dy = y0; dy <= y1; ++dy) {
        for (int64_t dx = x0; dx <= x1; ++dx) {
            const float d2 = float(dx * dx + dy * dy);
            if (!(d2 < d.rho2))
                continue;
            const float f = d2 / d.rho2;
            const int k = int((1.0f - f * f) * 4096.0f);  // 4096 at the centre, 0 at the rim
            const uint16_t *s = src + (size_t(sy + dy) * size_t(width) + size_t(sx + dx)) * 3;
            uint16_t *t = dst + (size_t(ty + dy) * size_t(width) + size_t(tx + dx)) * 3;
            for (int c = 0; c < 3; ++c)
                t[c] = uint16_t((int(s[c]) * k + int(t[c]) * (4096 - k)) >> 12);
        }
    }
    return 0;
}

void MP_StencilPaint(int count, const float *targetX, const float *targetY, const float *radius,
                     const float *sourceX, const float *sourceY, int width, int height, uint16_t *dst,
                     const uint16_t *src)
{
    if (!targetX || !targetY || !radius || !sourceX || !sourceY)
        return;
    for (int i = 0; i < count; ++i) {
        if (inUnitRange(targetX[i]) && inUnitRange(targetY[i]) && inUnitRange(sourceX[i]) &&
            inUnitRange(sourceY[i]))
            MP_StencilBlendDisc(targetX[i], targetY[i], radius[i], sourceX[i], sourceY[i], width, height, dst,
                                src);
    }
}

int MP_StencilFindBestMatch(float scale, int count, int index, const float *targetX, const float *targetY,
                            const float *radius, int width, int height, const uint16_t *image, float *sourceX,
                            float *sourceY)
{
    const double stamp = MP_GetTime();
    if (!targetX || !targetY || !radius || !image || !sourceX || !sourceY)
        return -2;
    MP_EngineLockGuard lock;  // the thread pool's pending list is shared

    int result = -3;
    int bestX = -1, bestY = -1, W = 0, H = 0;
    double bestMean = std::numeric_limits<double>::infinity();  // printed as "inf" when nothing is found
    // An index outside the list has no target (and no radius to read).
    const bool indexValid = index >= 0 && index < count;
    const float r = indexValid ? radius[index] : 0.0f;

    if (indexValid && inUnitRange(targetX[index]) && inUnitRange(targetY[index]) && width > 0 && height > 0) {
        float ws = float(width), hs = float(height);
        if (scale < 1.0f) {
            const float limit = float(width) * float(height) * (0.75f * scale + 0.25f);
            while (ws * hs > limit && ws >= 1.0f && hs >= 1.0f) {
                ws *= 0.99f;
                hs *= 0.99f;
            }
        }
        W = MP_SizeFromFloat(ws);
        H = MP_SizeFromFloat(hs);
        const size_t pixels = MP_PixelCount(W, H);
        uint16_t *search = pixels ? static_cast<uint16_t *>(std::malloc(pixels * 6)) : nullptr;
        uint8_t *map = pixels ? static_cast<uint8_t *>(std::calloc(pixels, 1)) : nullptr;
        int32_t *dirs = pixels ? static_cast<int32_t *>(std::malloc(pixels * sizeof(int32_t))) : nullptr;
        if (pixels && (!search || !map || !dirs)) {
            result = -1;
        } else if (pixels) {
            if (scale < 1.0f)
                MP_MT_zoomPreviewPicture(float(W), float(H), float(W), float(width), float(height), 0.0f, 0.0f,
                                         float(width), float(height), image, search);
            else
                std::memcpy(search, image, pixels * 6);

            const float border = 1.0f / float(std::min(width, height));
            for (int i = 0; i < count; ++i)
                MP_StencilMarkDisc(targetX[i], targetY[i], r + radius[i] + border, W, H, map);

            const float rel = r > 0.0f ? r : 0.001f;
            const float R = float(std::min(W, H)) * rel;
            const int margin = MP_TruncClamp(R, 0, kCoordLimit);
            if (int64_t(margin) * 2 < int64_t(W) && int64_t(margin) * 2 < int64_t(H)) {
                // A target centre at relative 1 lands one past the last pixel:
                // it is clamped to the last column / row, so with the outermost
                // sample of a ray inside, every sample of that ray is inside.
                const int tx = std::min(int(float(W) * targetX[index]), W - 1);
                const int ty = std::min(int(float(H) * targetY[index]), H - 1);
                const float A = std::max(1.0f, float(std::min(W, H)) * rel * 1.5707964f);
                const int angles = int(A);
                std::vector<int64_t> offsets;
                std::vector<int> targetRGB, targetDir;
                offsets.reserve(size_t(angles) * 5);
                for (int j = 0; j < angles; ++j) {
                    const float theta = float(j) / A * 6.2831855f;
                    const float sn = std::sin(theta), cs = std::cos(theta);
                    int ray[10];
                    for (int k = 0; k < 5; ++k) {
                        const float rho = (R * float(4 - k) + 0.75f * R * float(k)) / 4.0f;
                        ray[2 * k] = int(rho * sn);
                        ray[2 * k + 1] = int(rho * cs);
                    }
                    // The target's rays are the same for every candidate: those
                    // whose outermost sample leaves the image are dropped here.
                    const int ox = tx + ray[0], oy = ty + ray[1];
                    if (ox < 0 || ox >= W || oy < 0 || oy >= H)
                        continue;
                    for (int k = 0; k < 5; ++k) {
                        offsets.push_back(int64_t(ray[2 * k + 1]) * W + ray[2 * k]);
                        const uint16_t *p =
                            search + (size_t(ty + ray[2 * k + 1]) * size_t(W) + size_t(tx + ray[2 * k])) * 3;
                        const int e = MP_stencilColorTable[MP_StencilColorIndex(p[0], p[1], p[2])];
                        targetRGB.insert(targetRGB.end(), {p[0], p[1], p[2]});
                        targetDir.insert(targetDir.end(), {(e >> 16) & 255, (e >> 8) & 255, e & 255});
                    }
                }

                SSearchJob job{};
                job.W = W;
                job.H = H;
                job.image = search;
                job.dirs = dirs;
                MP_OP_RunRows(MP_StencilDirections_Worker, MP_OP_Task(nullptr, &job), H);
                job.map = map;
                job.workers = std::min(MP_MT_ThreadCount(), kMaxSearchWorkers);
                job.margin = margin;
                job.samples = int(offsets.size());
                job.offsets = offsets.data();
                job.targetRGB = targetRGB.data();
                job.targetDir = targetDir.data();
                // The starting bound A * 5 * 3 * 65535 in double, rounded up:
                // an integer sum reaches it exactly when it reaches the ceiling.
                job.initialBest = int64_t(std::ceil(double(A) * 5.0 * 3.0 * 65535.0));
                for (int k = 0; k < job.workers; ++k) {
                    job.results[k] = SSearchResult{-1, -1, job.initialBest};
                    TaskFuncParams tfp{};
                    tfp.i0 = k;
                    tfp.work = &job;
                    MP_MT_SubmitTask(MP_StencilSearch_Worker, tfp);
                }
                MP_MT_WaitForTasks();

                // Smallest mean error; on equal ones the position first in
                // scan order (row, then column), which is what a single worker
                // scanning every column picks: the answer does not depend on
                // the thread count.
                for (int k = 0; k < job.workers; ++k) {
                    const SSearchResult &res = job.results[k];
                    if (res.x < 0 || res.y < 0)
                        continue;
                    const double mean = meanError(res.sum, job.samples);
                    const bool earlier = bestY < 0 || res.y < bestY || (res.y == bestY && res.x < bestX);
                    if (mean < bestMean || (mean == bestMean && earlier)) {
                        bestMean = mean;
                        bestX = res.x;
                        bestY = res.y;
                    }
                }
                if (bestX >= 0 && bestY >= 0)
                    result = 0;
            }
        }
        std::free(search);
        std::free(map);
        std::free(dirs);
    }

    if (result == 0) {
        *sourceX = relativeOf(bestX, W);
        *sourceY = relativeOf(bestY, H);
    } else {
        *sourceX = -1.0f;
        *sourceY = -1.0f;
    }
    std::printf("%6.2f ms - MP_StencilFindBestMatch - r=%4.2f - ME: %8.6f\n", MP_GetElapsedTime(stamp), double(r),
                bestMean);
    std::fflush(stdout);
    return result;
}

void MP_StencilCalcVariation(float intensity, int width, int height, const uint16_t *src, uint16_t *dst)
{
    if (!src || !dst || width <= 0 || height <= 0)
        return;
    MP_EngineLockGuard lock;  // the pool and the stretch's scratch block are shared
    std::vector<int16_t> plane;
    std::vector<float> curve;
    try {
        plane.resize(MP_PixelCount(width, height));
        curve.resize(MP_TABLE_SIZE);
    } catch (const std::bad_alloc &) {
        return;
    }

    SVariationJob job{};
    job.width = width;
    job.height = height;
    job.src = src;
    job.dst = dst;
    job.plane = plane.data();
    job.curve = curve.data();
    const float k = 0.8f - 0.5f * intensity;
    job.exponent = 2.0f * k;
    // 256 at intensity 1 (the variation alone); held to 0..256 so that an
    // intensity outside 0..1 cannot turn the mix negative.
    job.u = MP_TruncClamp((0.04f * intensity + 0.96f) * 256.0f, 0, 256);
    const TaskFuncParams tfp = MP_OP_Task(nullptr, &job);

    MP_OP_RunRows(MP_StencilVariationPlane_Worker, tfp, height);
    Params blur;
    std::memset(&blur, 0, sizeof(blur));
    blur.p[kBlurRowSize][0] = 6.0f;  // kernel size
    blur.p[kBlurRowPasses][0] = 2.0f;  // passes
    MP_BlurShortBuffer(width, height, job.plane, job.plane, 0, 2, &blur);
    MP_OP_RunTable(MP_StencilVariationCurve_Worker, tfp);
    MP_OP_RunRows(MP_StencilVariationApply_Worker, tfp, height);
    std::vector<int16_t>().swap(plane);

    Params params;
    MP_FreshParams(&params, 1.0f);
    params.width = width;
    params.height = height;
    MP_UI_GetMinMaxLuminance(float(width), float(height), dst, &params.lummin, &params.lummax);
    MP_NamedControls stretch(params, KernelName::MP_calcPixelautomaticbwpoint);
    stretch.combo()[0] = 0.0f;    // blend mode normal
    stretch.combo()[1] = 100.0f;  // opacity in percent
    MP_RunNamedDriver(stretch, width, height, dst, dst, 6, 6);
}
