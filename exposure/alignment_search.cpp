// Shift, rotation and zoom searches of one exposure against the reference map.
#include "exposure/alignment_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/pixel_sampling.h"
#include "exposure/threshold_bitmaps.h"

namespace align_frame {

// Cuts one block of 8 bytes per pixel into three parts: two byte maps and an RGB48 copy at 6 bytes
// per pixel. For 100 x 50 pixels, n is 5000, so the parts start at bytes 0, 5000 and 10000 of
// 40000.
bool takeBuffers(uint8_t *scratch, int width, int height, Buffers &b)
{
    const size_t n = size_t(width) * size_t(height);
    uint8_t *base = scratch;
    if (!base) {
        // The nothrow form turns a failed allocation into a false return instead of an exception;
        // b is then left as it came in.
        base = new (std::nothrow) uint8_t[n * 8];
        if (!base)
            return false;
        // Set only for a block allocated here, so releaseBuffers never deletes scratch memory that
        // belongs to the caller.
        b.owned = base;
    }
    b.map = base;
    b.smooth = base + n;
    // The offset 2 * n is even, so the 16-bit pointer is aligned whenever the block itself starts
    // at an even address.
    b.working = reinterpret_cast<uint16_t *>(base + 2 * n);
    return true;
}

void releaseBuffers(Buffers &b)
{
    // With caller scratch, or after a failed takeBuffers, owned is null and the delete does
    // nothing. Clearing it allows a second call; map, smooth and working are not reset and must
    // not be used after an owned block is gone.
    delete[] b.owned;
    b.owned = nullptr;
}

void smoothedMap(const uint16_t *image, int width, int height, Buffers &b, float *q17, float *q50, float *q83)
{
    // The map is computed and then smoothed, with b.smooth as the second buffer; callers read the
    // result from b.map. Both passes overwrite what an earlier call left there.
    MP_CalcMTB(image, b.map, width, height, q17, q50, q83);
    MP_UI_SmoothMTB(2, width, height, b.map, b.smooth);
}

float workingScore(const uint8_t *reference, int width, int height, Buffers &b)
{
    // Replaces the exposure's own map in b.map, so this may run only after the search has finished
    // with that map. The three level outputs are not needed here and are passed as null.
    smoothedMap(b.working, width, height, b, nullptr, nullptr, nullptr);
    return MP_CompareMTBSampled(reference, b.map, width, height);
}

double nowMs()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed; its zero point is arbitrary,
    // so only differences between two calls mean anything.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace align_frame

bool BuildAlignReferenceMap(const uint16_t *master, int width, int height, uint8_t *reference, uint8_t *scratch)
{
    if (!master || !reference || !scratch || width <= 0 || height <= 0)
        return false;
    // The same two passes with the same radius 2 as in smoothedMap. They have to stay in step,
    // because the searches compare the two maps pixel by pixel for equality.
    MP_CalcMTB(master, reference, width, height, nullptr, nullptr, nullptr);
    MP_UI_SmoothMTB(2, width, height, reference, scratch);
    return true;
}

namespace {

using align_frame::Buffers;

// The k-th entry of 0, -1, +1, -2, +2, ...
inline int alternating(int k) { return (k & 1) ? -((k + 1) / 2) : (k + 1) / 2; }

// The format must take exactly three doubles, in the order before, after, elapsed milliseconds;
// printf cannot check a format passed in as a variable.
void printTiming(const char *format, float before, float after, double start)
{
    if (!MP_UI_GetDebugOutput())
        return;
    std::printf(format, double(before), double(after), align_frame::nowMs() - start);
    std::fflush(stdout);
}

// Steps 1 to 5 of the frame. Returns 1 when the search should run, else the
// result code (buffers then still to be released by the caller).
int frameStart(bool scroll, uint8_t *scratch, const uint16_t *master, const uint16_t *image, int width, int height,
               const uint8_t *reference, Buffers &b, float *before)
{
    if (!master || !image)
        return ALIGN_NULL_POINTER;
    if (width <= 0 || height <= 0)
        return ALIGN_NO_MEMORY;
    // The buffers are taken before the reference is tested, so an ALIGN_NO_MEMORY return can still
    // leave an owned block in b. That is why the searches release on every path.
    if (!align_frame::takeBuffers(scratch, width, height, b) || !reference)
        return ALIGN_NO_MEMORY;
    float q17 = 0, q50 = 0, q83 = 0;
    align_frame::smoothedMap(image, width, height, b, &q17, &q50, &q83);
    if (q83 < 0.001f || q17 > 0.999f)
        return ALIGN_NO_INFORMATION;
    // Only the shift search rejects a flat image, one whose outer levels both lie within 0.0001 of
    // the middle one; rotation and zoom carry on with it.
    if (scroll && std::fabs(q17 - q50) < 0.0001f && std::fabs(q83 - q50) < 0.0001f)
        return ALIGN_NO_INFORMATION;
    const float score = MP_CompareMTBSampled(reference, b.map, width, height);
    *before = score;
    // Scores grow with the match, so despite its name this setting is the score from which the
    // exposure counts as aligned already.
    if (score >= MP_GetAlignSettings().maxInitialMismatch)
        return ALIGN_NOT_NEEDED;
    // The result codes are zero or negative, so 1 cannot be confused with any of them.
    return 1;
}

// Steps 7 and 8: true when the working copy was accepted and copied back.
bool frameAccept(uint16_t *image, int width, int height, const uint8_t *reference, Buffers &b, float before,
                 float *after)
{
    const MP_AlignSettings &s = MP_GetAlignSettings();
    // Scores the transformed pixels themselves with a fresh map, since the search only estimated
    // the gain by resampling the old map. The score is reported in after even when the copy is
    // then rejected.
    const float score = align_frame::workingScore(reference, width, height, b);
    *after = score;
    // Both conditions must hold: a gain strictly above minImprovement and a final score of at
    // least minMatch. With before 0.80 and a minImprovement of 0.05, a score of 0.84 is refused
    // and the image stays untouched.
    if (score > before + s.minImprovement && score >= s.minMatch) {
        std::memcpy(image, b.working, size_t(width) * size_t(height) * 6);
        return true;
    }
    return false;
}

// Score of one shift candidate; -1 when abandoned early.
int scrollCount(const uint8_t *ref, const uint8_t *map, int width, int height, int dx, int dy, int xstep, int ystep,
                int need, int *samples)
{
    // Reference pixel (x, y) is compared with map pixel (x + dx, y + dy), so the loops cover only
    // positions where both exist. At height 100, dy = 3 leaves rows 0 to 96 and dy = -3 leaves
    // rows 3 to 99.
    const int y0 = std::max(-dy, 0), y1 = height - std::max(dy, 0);
    const int x0 = std::max(-dx, 0), x1 = width - std::max(dx, 0);
    // The shift is as large as the image or larger, so nothing overlaps; the zero sample count
    // tells the caller to skip the candidate.
    if (y1 <= y0 || x1 <= x0) {
        *samples = 0;
        return 0;
    }
    // Rounded up, because the loops also visit a last partial step; a span of 10 with step 3 gives
    // 4 samples (0, 3, 6, 9).
    const int rows = (y1 - y0 + ystep - 1) / ystep;
    const int cols = (x1 - x0 + xstep - 1) / xstep;
    *samples = rows * cols;
    int count = 0;
    int rowsDone = 0;
    for (int y = y0; y < y1; y += ystep) {
        const uint8_t *r = ref + size_t(y) * width;
        const uint8_t *m = map + size_t(y + dy) * width + dx;
        for (int x = x0; x < x1; x += xstep)
            count += r[x] == m[x];
        ++rowsDone;
        // Stops once even a full match of the remaining rows would miss the target. With 10 rows
        // of 10 samples and need 80, a count of 25 after five rows can reach 75 at most and is
        // abandoned.
        if (count + (rows - rowsDone) * cols < need)
            return -1;
    }
    return count;
}

struct Point
{
    float x, y;
};

// A corner rotated about the centre through radius and angle, in single precision.
Point rotateCorner(float px, float py, float cx, float cy, float angle)
{
    // Turns by a positive angle from +x towards +y: the offset (1, 0) at a quarter turn becomes
    // (0, 1), which points down the image because rows grow downwards.
    const float dx = px - cx, dy = py - cy;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float phi = std::atan2(dy, dx) + angle;
    return {cx + r * std::cos(phi), cy + r * std::sin(phi)};
}

struct Corners
{
    Point tl, tr, bl, br;
};

Corners rotatedCorners(int width, int height, float cx, float cy, float angle)
{
    // Uses width and height, not width - 1 and height - 1, because callers interpolate with x /
    // width and y / height; at angle 0 each pixel then maps to its own position, apart from
    // rounding.
    const float w = float(width), h = float(height);
    return {rotateCorner(0, 0, cx, cy, angle), rotateCorner(w, 0, cx, cy, angle), rotateCorner(0, h, cx, cy, angle),
            rotateCorner(w, h, cx, cy, angle)};
}

// Callers pass coordinates truncated towards zero, so a position of -0.4 has already become 0 and
// counts as inside.
inline bool inside(int x, int y, int width, int height) { return x >= 0 && y >= 0 && x < width && y < height; }

// The centre grid of the rotation and zoom searches, rows outer.
std::vector<Point> centreGrid(int width, int height, int v)
{
    // Holds (2v + 1) squared centres, the image centre first, so that on equal scores it wins. For
    // v = 1 the coordinates are 1/2, 1/4 and 3/4 of each side; dividing by v + 1 keeps the centres
    // off the border. A v of 0 gives the image centre alone.
    std::vector<Point> centres;
    for (int i = 0; i <= 2 * v; ++i) {
        const float cy = float(height) / 2 + float(alternating(i)) / float(v + 1) * float(height) / 2;
        for (int j = 0; j <= 2 * v; ++j) {
            const float cx = float(width) / 2 + float(alternating(j)) / float(v + 1) * float(width) / 2;
            centres.push_back({cx, cy});
        }
    }
    return centres;
}

} // namespace

int AlignScroll(uint8_t *scratch, const uint16_t *master, uint16_t *image, int width, int height, float,
                float radiusFactor, float *before, float *after, int *left, int *top, int *right, int *bottom,
                const uint8_t *reference)
{
    // The rectangle is set to the full image before anything can fail, so it is valid for every
    // result code of this search.
    const double start = align_frame::nowMs();
    *left = 0;
    *top = 0;
    *right = width;
    *bottom = height;
    Buffers b;
    int result = frameStart(true, scratch, master, image, width, height, reference, b, before);
    if (result == 1) {
        const MP_AlignSettings &s = MP_GetAlignSettings();
        // The radius is a fraction of the mean side, truncated: 1200 x 800 with scrollRadius
        // 0.0625 and factor 1 gives 62.5, hence 62 pixels each way.
        const int r = int((width + height) * 0.5f * s.scrollRadius * radiusFactor);
        const int rate = std::max(1, s.scrollSampling);
        // Steps that give roughly rate samples along each axis; an image side shorter than rate is
        // read at every pixel.
        const int xstep = std::max(1, width / rate), ystep = std::max(1, height / rate);
        const int patience = s.translationEqualLimit / 2;
        const float done = s.maxInitialMismatch;
        float best = 0.0f;
        int bestDx = 0, bestDy = 0;
        bool finished = false;
        // Phases of rows: 0; -1..-r; +1..+r.
        for (int phase = 0; phase < 3 && !finished; ++phase) {
            const int rowCount = phase == 0 ? 1 : r;
            // The patience count starts afresh in each phase, so giving up on upward shifts does
            // not shorten the search of downward ones.
            int unchanged = 0;
            float bestAtLastRow = best;
            for (int ri = 0; ri < rowCount && !finished; ++ri) {
                const int dy = phase == 0 ? 0 : (phase == 1 ? -(ri + 1) : ri + 1);
                for (int ci = 0; ci <= 2 * r; ++ci) {
                    // Columns 0; -1..-r; +1..+r.
                    const int dx = ci == 0 ? 0 : (ci <= r ? -ci : ci - r);
                    // Checked before each candidate; a good enough best ends all phases, not just
                    // this row.
                    if (best >= done) {
                        finished = true;
                        break;
                    }
                    int n = 0;
                    // need = trunc(best * N) needs N first: the count routine works it out per call.
                    const int y0 = std::max(-dy, 0), y1 = height - std::max(dy, 0);
                    // These sample counts must follow the same formulas as scrollCount, or the
                    // target would refer to a different number of samples. A best of 0.75 over
                    // 1000 samples gives need 750.
                    const int x0 = std::max(-dx, 0), x1 = width - std::max(dx, 0);
                    const int rows = y1 > y0 ? (y1 - y0 + ystep - 1) / ystep : 0;
                    const int cols = x1 > x0 ? (x1 - x0 + xstep - 1) / xstep : 0;
                    const int need = int(best * float(rows * cols));
                    const int count = scrollCount(reference, b.map, width, height, dx, dy, xstep, ystep, need, &n);
                    if (count < 0 || n == 0)
                        continue;
                    // Strictly better only, so a tie keeps the earlier candidate, which within a
                    // phase is the one tried closer to zero first. The truncated need lets near
                    // ties through; this test settles them.
                    if (float(count) > best * float(n)) {
                        best = float(count) / float(n);
                        bestDx = dx;
                        bestDy = dy;
                    }
                }
                if (finished)
                    break;
                // The first row of a phase never counts as unchanged. With patience 3, a phase
                // without any gain ends after its fourth row.
                if (ri > 0) {
                    if (best == bestAtLastRow) {
                        if (++unchanged >= patience)
                            break;
                    } else {
                        unchanged = 0;
                    }
                }
                bestAtLastRow = best;
            }
        }
        if (bestDx == 0 && bestDy == 0) {
            result = ALIGN_NO_IMPROVEMENT;
        } else {
            // Pixel (x, y) is fetched from (x + bestDx, y + bestDy), the same relation scrollCount
            // scored. Clamping repeats the border pixels where the shift runs out of source.
            for (int y = 0; y < height; ++y) {
                const int sy = std::clamp(y + bestDy, 0, height - 1);
                uint16_t *d = b.working + size_t(y) * width * 3;
                const uint16_t *srow = image + size_t(sy) * width * 3;
                for (int x = 0; x < width; ++x) {
                    const int sx = std::clamp(x + bestDx, 0, width - 1);
                    std::memcpy(d + size_t(x) * 3, srow + size_t(sx) * 3, 6);
                }
            }
            // On success the rectangle is the moved frame, not cut to the image: bestDx = 5 at
            // width 100 gives left -5 and right 95.
            if (frameAccept(image, width, height, reference, b, *before, after)) {
                result = ALIGN_OK;
                *left = -bestDx;
                *top = -bestDy;
                *right = width - bestDx;
                *bottom = height - bestDy;
            } else {
                result = ALIGN_NO_IMPROVEMENT;
            }
        }
    }
    // Reached by every outcome, the early failures of frameStart included.
    align_frame::releaseBuffers(b);
    printTiming("AlignScroll %f -> %f | Time:%9.2f ms \r\n", *before, *after, start);
    return result;
}

float MP_RotationScore(const uint8_t *reference, const uint8_t *map, int width, int height, float angle, float cx,
                       float cy, float threshold)
{
    if (!reference || !map || width <= 0 || height <= 0)
        return 0.0f;
    const int rate = std::max(1, MP_GetAlignSettings().rotateSampling);
    const int xstep = std::max(1, width / rate), ystep = std::max(1, height / rate);
    // A nominal sample count used as a fixed divisor, so samples rotated out of the map lower the
    // score like mismatches.
    const int L = ((width / xstep) * height) / ystep;
    const int required = threshold > 0 ? int(threshold * float(L)) : 0;
    const int cols = (width + xstep - 1) / xstep;
    const Corners c = rotatedCorners(width, height, cx, cy, angle);
    const float w = float(width), h = float(height);
    int count = 0, rowsDone = 0;
    for (int y = 0; y < height; y += ystep) {
        // The left and right ends of the row are interpolated between the rotated corners, then
        // the samples walk in equal steps from one to the other; this spares a sine and cosine per
        // pixel.
        const float f = float(y) / h;
        const float sx = c.tl.x * (1 - f) + c.bl.x * f, sy = c.tl.y * (1 - f) + c.bl.y * f;
        const float ex = c.tr.x * (1 - f) + c.br.x * f, ey = c.tr.y * (1 - f) + c.br.y * f;
        const float stepX = (ex - sx) / w * float(xstep), stepY = (ey - sy) / w * float(xstep);
        const uint8_t *r = reference + size_t(y) * width;
        for (int i = 0; i < cols; ++i) {
            const int px = int(sx + float(i) * stepX), py = int(sy + float(i) * stepY);
            if (inside(px, py, width, height))
                count += r[i * xstep] == map[size_t(py) * width + px];
        }
        ++rowsDone;
        // Estimates how many matches can still come. Two extra rows are allowed because L rounds
        // down while the loops round up. After an early stop the returned value is a partial
        // fraction, not the true score.
        const int budget = L + 2 * cols - rowsDone * cols;
        if (count + budget < required)
            break;
    }
    return float(count) / float(std::max(L, 1));
}

float MP_ZoomScore(const uint8_t *reference, const uint8_t *map, int width, int height, float scale, float cx,
                   float cy, float threshold)
{
    if (!reference || !map || width <= 0 || height <= 0)
        return 0.0f;
    const int rate = std::max(1, MP_GetAlignSettings().zoomSampling);
    const int xstep = std::max(1, width / rate), ystep = std::max(1, height / rate);
    const float w = float(width), h = float(height);
    // The bounds are the source span read for the full width. At width 1000, centre 500 and scale
    // 0.5 they are 250 and 750, so a scale below 1 enlarges the exposure and one above 1 shrinks
    // it.
    const float left = cx - scale * cx, right = cx + scale * (w - cx);
    const float top = cy - scale * cy, bottom = cy + scale * (h - cy);
    // Column table: destination column and truncated source column.
    std::vector<int> dstX, srcX;
    const float colStep = (right - left) * float(xstep) / w;
    float sxf = left;
    for (int x = 0; x < width; x += xstep, sxf += colStep) {
        const int sx = int(sxf);
        // Leading columns without a source are left out. Sources grow from left to right, so the
        // first one past the right edge ends the table.
        if (sx < 0 && dstX.empty())
            continue;
        if (sx >= width)
            break;
        dstX.push_back(x);
        srcX.push_back(std::max(sx, 0));
    }
    std::vector<int> dstY, srcY;
    const float rowStep = (bottom - top) * float(ystep) / h;
    for (int y = 0; y < height; y += ystep) {
        const int sy = int(top + float(y / ystep) * rowStep);
        if (sy >= 0 && sy < height) {
            dstY.push_back(y);
            srcY.push_back(sy);
        }
    }
    // Only samples with a source are counted, unlike in MP_RotationScore, so a shrunken exposure
    // is judged on its overlap alone.
    const int F = int(dstX.size() * dstY.size());
    if (F == 0)
        return 0.0f;
    // The same threshold expressed as misses: 0.75 over 1000 samples allows 250. The limit is
    // tested between rows, and a stopped run returns the matches so far over the full F.
    const int allowed = threshold > 0 ? int((1 - threshold) * float(F)) : F;
    int count = 0, miss = 0;
    for (size_t j = 0; j < dstY.size() && miss <= allowed; ++j) {
        const uint8_t *r = reference + size_t(dstY[j]) * width;
        const uint8_t *m = map + size_t(srcY[j]) * width;
        for (size_t i = 0; i < dstX.size(); ++i) {
            if (r[dstX[i]] == m[srcX[i]])
                ++count;
            else
                ++miss;
        }
    }
    return float(count) / float(F);
}

int AlignRotate(int, uint8_t *scratch, const uint16_t *master, uint16_t *image, int width, int height,
                int interpolation, float, float, float, float *before, float *after, int *left, int *top, int *right,
                int *bottom, const uint8_t *reference)
{
    // Unlike AlignScroll, this search writes the rectangle only together with ALIGN_OK; the caller
    // must preset it for the other results.
    const double start = align_frame::nowMs();
    Buffers b;
    int result = frameStart(false, scratch, master, image, width, height, reference, b, before);
    if (result == 1) {
        const MP_AlignSettings &s = MP_GetAlignSettings();
        const float pi = 3.14159265358979f;
        // The baseline comes from the same scorer at angle 0 instead of from before, because the
        // two scorers sample differently and candidates must be compared like with like.
        float best = MP_RotationScore(reference, b.map, width, height, 0.0f, width / 2.0f, height / 2.0f, 0.0f);
        const float B = best;
        float bestAngle = 0.0f;
        Point bestCentre = {width / 2.0f, height / 2.0f};
        const int T = std::max(1, s.rotateAngleSteps);
        // The stride of the coarse pass grows with the number of steps: T = 16 gives 3, so k runs
        // over 3, 6, 9, 12 and 15.
        const int A = T < 4 ? 1 : T < 16 ? 2 : T < 49 ? 3 : T < 121 ? 4 : 5;
        for (const Point &c : centreGrid(width, height, s.rotateCenterSteps)) {
            for (int sign = -1; sign <= 1; sign += 2) {
                auto angleOf = [&](int k) {
                    // Squaring t packs the angles densely near zero. With T = 10 and a maximum of
                    // 5 degrees, k = 1, 5 and 10 give 0.05, 1.25 and 5 degrees.
                    const float t = float(k) / float(T);
                    return float(sign) * t * t * s.rotateMaxAngle / 180.0f * pi;
                };
                auto tryAngle = [&](int k) {
                    const float a = angleOf(k);
                    // Passing the best score so far as threshold lets hopeless angles stop early;
                    // what comes back for them may be a partial fraction.
                    const float sc = MP_RotationScore(reference, b.map, width, height, a, c.x, c.y, best);
                    if (sc > best) {
                        best = sc;
                        bestAngle = a;
                        bestCentre = c;
                    }
                    return sc;
                };
                float bar = B, last = B;
                int dec = 0, L = 0;
                for (int k = A; k <= T; k += A) {
                    const float sc = tryAngle(k);
                    // L remembers the coarse step to refine around. The bar moves to the overall
                    // best, not to sc, so after the first hit only a new overall best moves L
                    // again.
                    if (sc > bar) {
                        L = k;
                        bar = best;
                    }
                    dec = sc < last ? dec + 1 : 0;
                    last = sc;
                    // Leaves this direction only after three falls in a row and a score under 95
                    // percent of the baseline, so a small dip does not end it.
                    if (dec >= 3 && sc < 0.95f * B)
                        break;
                }
                // Refines between the coarse neighbours of L and skips multiples of A, which the
                // coarse pass covers. L = 6 with A = 3 tries 4, 5, 7 and 8; with L = 0 only the
                // steps below A are tried.
                for (int k = std::max(1, L - A + 1); k <= std::min(L + A - 1, T); ++k)
                    if (k % A != 0)
                        tryAngle(k);
            }
        }
        if (std::fabs(bestAngle * 180.0f / pi) <= 0.0001f) {
            result = ALIGN_NO_IMPROVEMENT;
        } else {
            // Copying first means that pixels whose source falls outside the image keep their
            // unrotated value.
            std::memcpy(b.working, image, size_t(width) * height * 6);
            const Corners c = rotatedCorners(width, height, bestCentre.x, bestCentre.y, bestAngle);
            const float w = float(width), h = float(height);
            for (int y = 0; y < height; ++y) {
                const float f = float(y) / h;
                const float sx = c.tl.x * (1 - f) + c.bl.x * f, sy = c.tl.y * (1 - f) + c.bl.y * f;
                const float stepX = (c.tr.x * (1 - f) + c.br.x * f - sx) / w;
                const float stepY = (c.tr.y * (1 - f) + c.br.y * f - sy) / w;
                uint16_t *d = b.working + size_t(y) * width * 3;
                for (int x = 0; x < width; ++x) {
                    const float px = sx + float(x) * stepX, py = sy + float(x) * stepY;
                    const int ix = int(px), iy = int(py);
                    if (!inside(ix, iy, width, height))
                        continue;
                    if (interpolation < 1)
                        std::memcpy(d + size_t(x) * 3, image + (size_t(iy) * width + ix) * 3, 6);
                    else
                        MP_tex2D16intBilinearZoomTable(px, py, width, height, image, d + size_t(x) * 3);
                }
            }
            if (frameAccept(image, width, height, reference, b, *before, after)) {
                result = ALIGN_OK;
                // Takes the innermost corner on each side, so the rectangle excludes the slanted
                // borders: corner x values of -3 and 12.7 on the left give left = 12. A side that
                // does not cut in stays at the image edge.
                const float l = std::max(c.tl.x, c.bl.x), r = std::min(c.tr.x, c.br.x);
                const float t = std::max(c.tl.y, c.tr.y), bo = std::min(c.bl.y, c.br.y);
                *left = l >= 1 ? int(l) : 0;
                *right = r < w ? int(r) : width;
                *top = t >= 1 ? int(t) : 0;
                *bottom = bo < h ? int(bo) : height;
            } else {
                result = ALIGN_NO_IMPROVEMENT;
            }
        }
    }
    align_frame::releaseBuffers(b);
    printTiming("AlignRotate %f -> %f | Time:%9.2f ms \r\n", *before, *after, start);
    return result;
}

int AlignZoom(int, uint8_t *scratch, const uint16_t *master, uint16_t *image, int width, int height,
              int interpolation, float, float, float, float *before, float *after, int *left, int *top, int *right,
              int *bottom, const uint8_t *reference)
{
    const double start = align_frame::nowMs();
    Buffers b;
    int result = frameStart(false, scratch, master, image, width, height, reference, b, before);
    if (result == 1) {
        const MP_AlignSettings &s = MP_GetAlignSettings();
        // Scale 1 is scored here as the baseline, which is why the loops below start at i = 1.
        float best = MP_ZoomScore(reference, b.map, width, height, 1.0f, width / 2.0f, height / 2.0f, 0.0f);
        float bestScale = 1.0f;
        Point bestCentre = {width / 2.0f, height / 2.0f};
        const int n = std::max(1, s.zoomSteps);
        const float p = s.zoomPercent;
        auto tryScale = [&](float scale, const Point &c) {
            const float sc = MP_ZoomScore(reference, b.map, width, height, scale, c.x, c.y, best);
            if (sc > best) {
                best = sc;
                bestScale = scale;
                bestCentre = c;
            }
        };
        // Scales alternate around 1, larger first. With n = 4 and p = 0.04 they run 1.01, 0.99,
        // 1.02, 0.98 and on to 0.96, for each centre.
        for (const Point &c : centreGrid(width, height, s.zoomCenterSteps))
            for (int i = 1; i <= 2 * n; ++i)
                tryScale(1.0f - float(alternating(i)) * p / float(n), c);
        // Copied because tryScale changes bestScale and bestCentre while the second pass runs,
        // which would move the grid under it.
        const float s0 = bestScale;
        const Point c0 = bestCentre;
        // Refines in steps of p / n², up to n - 1 on either side, so it stays between the
        // neighbouring coarse scales. For n = 4 and p = 0.04 that is 0.0025, reaching 0.0075; n =
        // 1 skips the pass.
        for (int i = 1; i <= 2 * (n - 1); ++i)
            tryScale(s0 - float(alternating(i)) * p / float(n * n), c0);

        if (std::fabs(bestScale - 1.0f) <= 0.0001f) {
            result = ALIGN_NO_IMPROVEMENT;
        } else {
            const float w = float(width), h = float(height), sc = bestScale;
            const float cx = bestCentre.x, cy = bestCentre.y;
            const float l = cx - sc * cx, r = cx + sc * (w - cx);
            const float t = cy - sc * cy, bo = cy + sc * (h - cy);
            // Pixels without a source keep the unscaled pixel.
            std::memcpy(b.working, image, size_t(width) * height * 6);
            const float dx = (r - l) / w;
            // True when the first and last columns both have a source inside the image. The bounds
            // are the same for all rows, so one test picks the bilinear row routine for the whole
            // image.
            const bool wholeSpan = l >= 0.0f && int(l + (w - 1) * dx) < width;
            for (int y = 0; y < height; ++y) {
                const float f = float(y) / h;
                const float sy = t * (1 - f) + bo * f;
                const int iy = int(sy);
                // A row without a source keeps the pixels copied above.
                if (iy < 0 || iy >= height)
                    continue;
                uint16_t *d = b.working + size_t(y) * width * 3;
                if (interpolation < 1) {
                    for (int x = 0; x < width; ++x) {
                        const int ix = int(l + float(x) * dx);
                        if (ix >= 0 && ix < width)
                            std::memcpy(d + size_t(x) * 3, image + (size_t(iy) * width + ix) * 3, 6);
                    }
                } else if (wholeSpan) {
                    MP_tex2D16intBilinearZoomTableRow(l, dx, sy, width, height, image, d);
                } else {
                    MP_tex2D16intBilinearZoomTableRowNoClip(l, dx, sy, width, height, image, d);
                }
            }
            if (frameAccept(image, width, height, reference, b, *before, after)) {
                result = ALIGN_OK;
                // Only shrinking leaves a border without source. Width 1600, centre 800 and scale
                // 1.0625 give l = -50 and r = 1650, hence left 50 and right 1550. At smaller
                // scales the rectangle is not written, so the caller's preset stands.
                if (sc > 1.0f) {
                    *left = int(-l);
                    *top = int(-t);
                    *right = width - int(r - w);
                    *bottom = height - int(bo - h);
                }
            } else {
                result = ALIGN_NO_IMPROVEMENT;
            }
        }
    }
    align_frame::releaseBuffers(b);
    printTiming("AlignZoom   %f -> %f | Time:%9.2f ms \r\n", *before, *after, start);
    return result;
}
