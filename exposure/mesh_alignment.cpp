// Grid search of local offsets and the triangle warp of the mesh alignment.
#include "exposure/mesh_alignment.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/engine_init.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "exposure/alignment_search.h"
#include "exposure/threshold_bitmaps.h"

namespace {

// Warps an image towards a reference bitmap by giving the points of a regular grid small local
// offsets. AlignDetail first rejects images without information or with a good enough match, then
// compares diamond-shaped patches of the two bitmaps to move grid points, smooths the interior
// offsets and draws two triangles per cell into the working buffer. The triangles sample the
// untouched image, so the order of drawing cannot compound the warp. The working buffer replaces
// the image only when its score passes both limits. AlignMikro runs the same path with the
// smallest patch and search radius.
struct GridPoint
{
    float gx, gy; // grid position
    float u, v;   // found position in the exposure
};

// Orders the search outward from zero: k = 0, 1, 2, 3, 4 gives 0, -1, 1, -2, 2, so k from 0 to 2 *
// s covers -s to s.
inline int alternating(int k) { return (k & 1) ? -((k + 1) / 2) : (k + 1) / 2; }

// One edge of a triangle, stepped row by row from its upper vertex.
struct Edge
{
    float x, u, v;
    float dx, du, dv;
};

// The steps are per image row, so rows must be the height between the two vertices for the edge to
// end at b.
Edge makeEdge(const GridPoint &a, const GridPoint &b, float rows)
{
    Edge e{a.gx, a.u, a.v, 0, 0, 0};
    // A zero-height cell (rows repeated at the bottom of short images) keeps
    // the upper vertex's own position instead of dividing by zero.
    if (rows > 0) {
        e.dx = (b.gx - a.gx) / rows;
        e.du = (b.u - a.u) / rows;
        e.dv = (b.v - a.v) / rows;
    }
    return e;
}

// The left edge starts at top and the right edge at rightStart. Passing the same point for both
// gives a triangle with its tip on top; different points give a flat top that narrows downwards.
// Both end rows are included, so adjoining triangles redraw their shared border instead of leaving
// a gap.
void drawTriangle(const GridPoint &top, const GridPoint &leftEnd, const GridPoint &rightStart,
                  const GridPoint &rightEnd, float y0, float y1, const uint16_t *image, uint16_t *working, int width,
                  int height, int interpolation)
{
    const float rows = y1 - y0;
    Edge l = makeEdge(top, leftEnd, rows);
    Edge r = makeEdge(rightStart, rightEnd, rows);
    // The edges advance in the loop header, so a row skipped with continue still moves them on.
    for (int y = int(y0); y <= int(y1); ++y, l.x += l.dx, l.u += l.du, l.v += l.dv, r.x += r.dx, r.u += r.du,
             r.v += r.dv) {
        if (y < 0 || y >= height)
            continue;
        const float span = r.x - l.x;
        // At a triangle's tip both edges meet: the span is one point and keeps
        // the edge's own position rather than a 0/0 step.
        const float su = span != 0.0f ? (r.u - l.u) / span : 0.0f;
        const float sv = span != 0.0f ? (r.v - l.v) / span : 0.0f;
        // Pixels are drawn at whole x, but the edge may cross between two. With l.x = 10.75 the
        // correction is -0.75, which moves u and v back to their values at x = 10.
        const float corr = std::floor(l.x) - l.x;
        float u = l.u + corr * su, v = l.v + corr * sv;
        const int xStart = std::max(0, int(l.x));
        // The right edge can reach width, one past the last pixel, so the end is clipped here.
        const int xEnd = std::min(int(r.x), width - 1);
        uint16_t *row = working + size_t(y) * width * 3;
        if (interpolation <= 0) {
            // Source coordinates in 14-bit fixed point.
            int U = int(MP_FixedPointWeight(u, 16384.0f)), V = int(MP_FixedPointWeight(v, 16384.0f));
            const int dU = int(MP_FixedPointWeight(su, 16384.0f)), dV = int(MP_FixedPointWeight(sv, 16384.0f));
            // A row whose first source line lies outside the image is left as it is in working;
            // later pixels of a started row are clamped instead.
            if ((V >> 14) < 0 || (V >> 14) > height - 1)
                continue;
            for (int x = xStart; x <= xEnd; ++x, U += dU, V += dV) {
                const int sx = std::clamp(U >> 14, 0, width - 1), sy = std::clamp(V >> 14, 0, height - 1);
                std::memcpy(row + size_t(x) * 3, image + (size_t(sy) * width + sx) * 3, 6);
            }
        } else {
            if (!(v >= 0.0f && v <= float(height - 1)))
                continue;
            for (int x = xStart; x <= xEnd; ++x, u += su, v += sv)
                MP_tex2D16intBilinearZoomTable(std::clamp(u, 0.0f, float(width - 1)),
                                               std::clamp(v, 0.0f, float(height - 1)), width, height, image,
                                               row + size_t(x) * 3);
        }
    }
}

// Exact float comparison works because u and v are copied from gx and gy, and smoothing adds
// exactly zero where no neighbour moved.
inline bool atGrid(const GridPoint &p) { return p.u == p.gx && p.v == p.gy; }

} // namespace

// Changes image only when it returns ALIGN_OK. *before is written once the image has passed the
// information check, *after only when a warp was scored.
int AlignDetail(uint8_t *scratch, const uint16_t *master, uint16_t *image, int width, int height, int interpolation,
                float patchFactor, float radiusFactor, int gridSpacing, float match, float *before, float *after,
                const uint8_t *reference)
{
    if (!master || !image)
        return ALIGN_NULL_POINTER;
    if (width <= 0 || height <= 0)
        return ALIGN_NO_MEMORY;
    align_frame::Buffers b;
    // Stays the result when the buffers cannot be taken or reference is null.
    int result = ALIGN_NO_MEMORY;
    if (align_frame::takeBuffers(scratch, width, height, b) && reference) {
        float q17 = 0, q50 = 0, q83 = 0;
        align_frame::smoothedMap(image, width, height, b, &q17, &q50, &q83);
        const MP_AlignSettings &s = MP_GetAlignSettings();
        if (q83 < 0.001f || q17 > 0.999f) {
            result = ALIGN_NO_INFORMATION;
        } else if ((*before = MP_CompareMTBSampled(reference, b.map, width, height)) >= s.maxInitialMismatch) {
            result = ALIGN_NOT_NEEDED;
        } else {
            // Half the patch diagonal: a factor of 0 gives 10, a factor of 1 gives the maximum of
            // 64.
            const int R = std::min(10 + int(54.0f * patchFactor), 64);
            // Search radius of 4 pixels plus a share of the mean side: 6000 x 4000 with factor 1
            // gives 4 + 50 = 54.
            const int r = 4 + int(float(width + height) * 0.5f * 0.01f * radiusFactor);
            // The upper bound stays just below 1 so that required is less than count and a full
            // match can still win.
            const float m = std::clamp(match, 0.8f, 0.99999988f);
            const int g = std::max(1, gridSpacing);
            // Points per side, the same on both axes: 6000 x 4000 with spacing 100 gives the root
            // of 2401, so 49. At least 2 are needed because the positions divide by n - 1.
            const int n = std::clamp(int(std::sqrt(double(int64_t(width) * height / (int64_t(g) * g) + 1))), 2, 101);
            std::vector<GridPoint> grid(size_t(n) * n);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    GridPoint &p = grid[size_t(i) * n + j];
                    p.gx = float(j) * (float(width) / float(n - 1));
                    p.gy = std::min(float(i) * float(height) / float(n - 1), float(height - 1));
                    p.u = p.gx;
                    p.v = p.gy;
                }
            // A point moves at most about a quarter of a cell, so two neighbours moving towards
            // each other cannot cross and fold the mesh.
            const int sxRange = std::min(r, int(0.25f * float(width) / float(n)));
            const int syRange = std::min(r, int(0.25f * float(height) / float(n)));

            int count = 0;
            // Counts the samples of the diamond exactly as the matching loop visits them. For R =
            // 10 the rows hold 1, 3, 5, 5, 3 and 1 samples, 18 in all; with match 0.9 required is
            // 16 and allowed is 2.
            for (int rho = -R; rho <= R; rho += 4) {
                const int h = R - std::abs(rho);
                count += ((2 * h + 1) >> 2) + 1;
            }
            const int required = int(float(count) * m);
            const int allowed = count - required;
            const int patchSide = 2 * R + 1;
            std::vector<uint8_t> patch(size_t(patchSide) * patchSide);
            const int patience = s.pyramidTranslationEqualLimit;
            const uint8_t *map = b.map;
            auto mapAt = [&](const uint8_t *mp, int x, int y) {
                return mp[size_t(std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1)];
            };

            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    GridPoint &p = grid[size_t(i) * n + j];
                    const int px = int(p.gx), py = int(p.gy);
                    // The reference patch is copied once per point with its borders clamped, so
                    // the candidates below only clamp their own side.
                    for (int yy = 0; yy < patchSide; ++yy)
                        for (int xx = 0; xx < patchSide; ++xx)
                            patch[size_t(yy) * patchSide + xx] = mapAt(reference, px - R + xx, py - R + yy);
                    // Border points slide only along their border and corners stay put, which
                    // keeps the mesh covering the whole image.
                    const int sx = (j == 0 || j == n - 1) ? 0 : sxRange;
                    const int sy = (i == 0 || i == n - 1) ? 0 : syRange;
                    // Starting at required means a candidate must beat that count, not just equal
                    // it; otherwise the point keeps its grid position. Starting lastBest at -1
                    // keeps the first row from counting as a stall.
                    int best = required, lastBest = -1, stall = 0;
                    for (int k = 0; k <= 2 * sy && best < count; ++k) {
                        const int dy = alternating(k);
                        const int y2 = py + dy;
                        if (y2 >= 0 && y2 < height) {
                            for (int kx = 0; kx <= 2 * sx && best < count; ++kx) {
                                const int dx = alternating(kx);
                                const int x2 = px + dx;
                                if (x2 < 0 || x2 >= width)
                                    continue;
                                // Five samples in a cross must agree before the costly count; one
                                // difference drops the candidate whatever the rest of the patch
                                // looks like.
                                if (mapAt(reference, px, py - 2) != mapAt(map, x2, y2 - 2) ||
                                    mapAt(reference, px - 2, py) != mapAt(map, x2 - 2, y2) ||
                                    mapAt(reference, px, py) != mapAt(map, x2, y2) ||
                                    mapAt(reference, px + 2, py) != mapAt(map, x2 + 2, y2) ||
                                    mapAt(reference, px, py + 2) != mapAt(map, x2, y2 + 2))
                                    continue;
                                int matches = 0, misses = 0;
                                // Stopping at allowed misses loses no winner: at most count -
                                // allowed = required matches remain possible, and best is never
                                // below that.
                                for (int rho = -R; rho <= R && misses < allowed; rho += 4) {
                                    const int h = R - std::abs(rho);
                                    const uint8_t *mrow = map + size_t(std::clamp(y2 + rho, 0, height - 1)) * width;
                                    const uint8_t *prow = patch.data() + size_t(rho + R) * patchSide + R;
                                    int rowMatches = 0, rowLength = 0;
                                    for (int kappa = -h; kappa <= h; kappa += 4, ++rowLength)
                                        rowMatches += prow[kappa] == mrow[std::clamp(x2 + kappa, 0, width - 1)];
                                    matches += rowMatches;
                                    misses += rowLength - rowMatches;
                                }
                                // Ties keep the earlier candidate, which lies in a row closer to
                                // the grid point or, within the row, at a smaller or equal dx.
                                if (matches > best) {
                                    best = matches;
                                    p.u = p.gx + float(dx);
                                    p.v = p.gy + float(dy);
                                }
                            }
                        }
                        if (best == lastBest) {
                            // The search ends after patience + 1 rows in succession without a
                            // better match; rows outside the image count too.
                            if (++stall > patience)
                                break;
                        } else {
                            stall = 0;
                            lastBest = best;
                        }
                    }
                }

            // Smoothing of the offsets of interior points, from the unsmoothed field.
            const std::vector<GridPoint> found = grid;
            // The weights add up to 20, so the factor 0.05 below makes a weighted mean. A lone
            // point moved by 5 pixels among unmoved neighbours keeps 8 / 20 of it, 2 pixels.
            static const float weights[3][3] = {{1, 2, 1}, {2, 8, 2}, {1, 2, 1}};
            for (int i = 1; i <= n - 2; ++i)
                for (int j = 1; j <= n - 2; ++j) {
                    float sumU = 0, sumV = 0;
                    for (int a = -1; a <= 1; ++a)
                        for (int c = -1; c <= 1; ++c) {
                            const GridPoint &q = found[size_t(i + a) * n + j + c];
                            sumU += weights[a + 1][c + 1] * (q.u - q.gx);
                            sumV += weights[a + 1][c + 1] * (q.v - q.gy);
                        }
                    GridPoint &p = grid[size_t(i) * n + j];
                    p.u = p.gx + 0.05f * sumU;
                    p.v = p.gy + 0.05f * sumV;
                }

            // Cells whose corners did not move are not drawn, so working must already hold the
            // image's pixels.
            std::memcpy(b.working, image, size_t(width) * height * 6);
            for (int i = 0; i + 1 < n; ++i)
                for (int j = 0; j + 1 < n; ++j) {
                    const GridPoint &p00 = grid[size_t(i) * n + j], &p01 = grid[size_t(i) * n + j + 1];
                    const GridPoint &p10 = grid[size_t(i + 1) * n + j], &p11 = grid[size_t(i + 1) * n + j + 1];
                    // T1: left edge along the diagonal, right edge down the right side.
                    if (!(atGrid(p00) && atGrid(p01) && atGrid(p11)))
                        drawTriangle(p00, p11, p01, p11, p00.gy, p11.gy, image, b.working, width, height,
                                     interpolation);
                    // T2: left edge down the left side, right edge along the diagonal.
                    if (!(atGrid(p00) && atGrid(p10) && atGrid(p11)))
                        drawTriangle(p00, p10, p00, p11, p00.gy, p10.gy, image, b.working, width, height,
                                     interpolation);
                }
            const float score = align_frame::workingScore(reference, width, height, b);
            *after = score;
            // The score must both exceed the first one by more than minImprovement and reach
            // minMatch; otherwise the warp is dropped and image keeps its pixels.
            if (score > *before + s.minImprovement && score >= s.minMatch) {
                std::memcpy(image, b.working, size_t(width) * height * 6);
                result = ALIGN_OK;
            } else {
                result = ALIGN_NO_IMPROVEMENT;
            }
        }
    }
    // Reached from every outcome after takeBuffers, including its failure.
    align_frame::releaseBuffers(b);
    return result;
}

// With both factors 0 the patch reaches 10 pixels and offsets at most 4, fewer where a quarter of
// a cell is smaller.
int AlignMikro(uint8_t *scratch, const uint16_t *master, uint16_t *image, int width, int height, int interpolation,
               float *before, float *after, const uint8_t *reference)
{
    return AlignDetail(scratch, master, image, width, height, interpolation, 0.0f, 0.0f, 10, 0.9f, before, after,
                       reference);
}
