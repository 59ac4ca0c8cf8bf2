// Polygonize. The edge map, fill, texture and outline phases run on the pool;
// vertex placement, rasterisation, colour means and merging in the driver
// thread, which also draws every random number (seeded afresh each run).
#include "operators/artistic/polygonize.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/artistic/relief_operators.h"
#include "operators/gradient_window.h"
#include "operators/operator_frame.h"

namespace {

// NaN is tested first because it fails v > 0.0f as well and would otherwise come out as 0 instead
// of the control's own fallback. Infinities end at 0 or 1 like other values outside the range.
float unitValue(float v, float nan = 0.0f)
{
    if (std::isnan(v))
        return nan;
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// What the fill, texture and outline workers share. They write to `render` and read the rest, each
// worker touching just the pixels of its own rows. The driver fills it after merging, and
// `polygons` and `means` dangle once the work buffers are freed.
struct PolyJob
{
    SMTLaunchBlock frame;      // src: the photograph
    uint16_t *render;          // RGB48
    const int32_t *polygons;   // polygon of every pixel
    const uint16_t *means;     // four per polygon (R, G, B, spare)
    float texture;             // S
    // The share of the pixel that survives under an outline, in 14-bit fixed point: an outline
    // strength of 0.25 keeps 12288 of 16384.
    int outlineKeep;           // c = trunc((1 - o) 16384)
    int outline[3];            // L16
};

PolyJob g_poly;

void MP_calcPolygonFill_Worker(TaskFuncParams t)
{
    const PolyJob &job = *static_cast<const PolyJob *>(t.work);
    // The task counts rows; the products are widened to 64 bits before they become pixel indices.
    const int64_t first = int64_t(t.first) * job.frame.width, end = int64_t(t.end) * job.frame.width;
    for (int64_t i = first; i < end; ++i) {
        const uint16_t *m = job.means + int64_t(job.polygons[i]) * 4;
        job.render[i * 3] = m[0];
        job.render[i * 3 + 1] = m[1];
        job.render[i * 3 + 2] = m[2];
    }
}

// Scales the flat colour by one factor for its three channels, so its hue stays while its
// luminance moves towards the photo's. With s = 0.5, a flat luminance of 20000 and a photo
// luminance of 30000 the goal is 25000, so f = 1.25. It needs the fill phase finished, because it
// reads the flat colour back from `render`.
void MP_calcPolygonTexture_Worker(TaskFuncParams t)
{
    const PolyJob &job = *static_cast<const PolyJob *>(t.work);
    const Params *p = t.params;
    const int64_t first = int64_t(t.first) * job.frame.width, end = int64_t(t.end) * job.frame.width;
    const float s = job.texture;
    for (int64_t i = first; i < end; ++i) {
        uint16_t *d = job.render + i * 3;
        const uint16_t *o = job.frame.src + i * 3;
        const float m = p->lumr * float(d[0]) + p->lumg * float(d[1]) + p->lumb * float(d[2]);
        const float y = p->lumr * float(o[0]) + p->lumg * float(o[1]) + p->lumb * float(o[2]);
        // The 0.001 only avoids a division by zero: a black fill has three zero channels, which
        // stay zero under any finite factor.
        const float f = (s * y + (1.0f - s) * m) / (m > 0.0f ? m : 0.001f);
        // A channel that would pass full scale stops at 65535, so a bright saturated fill can end
        // below the luminance aimed at.
        for (int k = 0; k < 3; ++k)
            d[k] = uint16_t(MP_TruncClamp(std::min(65535.0f, float(d[k]) * f), 0, 65535));
    }
}

// Marks a pixel when one of its four direct neighbours carries another polygon number. Both sides
// of a border see the difference, so a line is two pixels wide. The test reads the polygon map and
// not `render`, so bands do not depend on each other's output.
void MP_calcPolygonOutline_Worker(TaskFuncParams t)
{
    const PolyJob &job = *static_cast<const PolyJob *>(t.work);
    const int w = job.frame.width, h = job.frame.height;
    const int64_t c = job.outlineKeep, dd = 16384 - c;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const int32_t own = job.polygons[i];
            // Neighbour coordinates are clamped to the picture, where a pixel is compared with
            // itself; the picture's own edge therefore gets no outline.
            const bool border = job.polygons[int64_t(std::max(y - 1, 0)) * w + x] != own ||
                                job.polygons[int64_t(y) * w + std::max(x - 1, 0)] != own ||
                                job.polygons[int64_t(y) * w + std::min(x + 1, w - 1)] != own ||
                                job.polygons[int64_t(std::min(y + 1, h - 1)) * w + x] != own;
            if (!border)
                continue;
            uint16_t *d = job.render + i * 3;
            // The two weights add up to 16384, so the result stays within 16 bits. With c = 12288,
            // an outline value of 6553 over 40000 gives (6553 * 4096 + 12288 * 40000) >> 14 =
            // 31638.
            for (int k = 0; k < 3; ++k)
                d[k] = uint16_t((job.outline[k] * dd + c * d[k]) >> 14);
        }
}

// A grid of nx by ny cells with (nx + 1) * (ny + 1) vertices; vertex (i, j) is stored at i + j *
// (nx + 1). placeVertices fills the positions, rasterise the triangle list.
struct Mesh
{
    int nx, ny;
    std::vector<float> vx, vy;       // vertex positions as fractions
    std::vector<int32_t> triangles;  // three vertices each
};

// Vertices pulled to the strongest edge value of their window, inner ones
// jittered first.
void placeVertices(Mesh &mesh, int w, int h, const uint16_t *edges)
{
    const int nx = mesh.nx, ny = mesh.ny;
    mesh.vx.assign(size_t(nx + 1) * (ny + 1), 0.0f);
    mesh.vy.assign(size_t(nx + 1) * (ny + 1), 0.0f);
    // The fixed seed makes the same picture and controls give the same mesh. The draws follow the
    // vertex order, so an added or dropped draw shifts the jitter of the vertices after it.
    MP_SetRandomSeed(0x12345678);
    // The jitter stays below 0.4 of a cell. The lower limit of 1 is needed because the value is
    // used as a modulus; at 1 the offset is 0.
    const int jx = std::max(1, int(float(w - 1) / float(nx) * 0.4f));
    const int jy = std::max(1, int(float(h - 1) / float(ny) * 0.4f));
    // Half-open search range [a, b) of grid line i. The first and last lines get a single column
    // or row, which keeps outer vertices on the picture's edge. Inner ranges reach 0.49 of a cell
    // to each side, so neighbouring ones do not overlap: size 1061, n = 10, i = 3 gives 266 up to
    // but not including 369.
    auto window = [](int i, int n, int size, int *a, int *b) {
        if (i == 0) {
            *a = 0, *b = 1;
        } else if (i == n) {
            *a = size - 1, *b = size;
        } else {
            *a = std::clamp(int(float(size - 1) * (float(i) - 0.49f) / float(n)), 0, size);
            *b = std::clamp(int(float(size - 1) * (float(i) + 0.49f) / float(n)), 0, size);
        }
    };
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            int x0, x1, y0, y1;
            window(i, nx, w, &x0, &x1);
            window(j, ny, h, &y0, &y1);
            const int cx = std::clamp(int(int64_t(w - 1) * i / nx), 0, w - 1);
            const int cy = std::clamp(int(int64_t(h - 1) * j / ny), 0, h - 1);
            // The value to beat is read at the unjittered grid point. Where no pixel of the window
            // exceeds it, or the window is empty, the vertex keeps its jittered place.
            int best = edges[int64_t(cy) * w + cx];
            int bx = cx, by = cy;
            // One draw picks the side, a second the distance. Outer vertices are not moved across
            // their edge, so the mesh keeps reaching the picture's borders.
            if (i > 0 && i < nx) {
                if (MP_Random() & 1)
                    bx = cx + MP_Random() % jx;
                else
                    bx = cx - MP_Random() % jx;
            }
            if (j > 0 && j < ny) {
                if (MP_Random() & 1)
                    by = cy + MP_Random() % jy;
                else
                    by = cy - MP_Random() % jy;
            }
            bx = std::clamp(bx, 0, w - 1);
            by = std::clamp(by, 0, h - 1);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const int e = edges[int64_t(y) * w + x];
                    // The strict comparison lets the first of several equal maxima win, in row
                    // order. A hit replaces both coordinates and with them the jitter.
                    if (e > best) {
                        best = e;
                        bx = x;
                        by = y;
                    }
                }
            const size_t v = size_t(i) + size_t(j) * (nx + 1);
            // Dividing by w - 1 maps the last column to exactly 1. The driver returns earlier for
            // pictures under two pixels wide or high, so the divisor is not zero.
            mesh.vx[v] = float(bx) / float(w - 1);
            mesh.vy[v] = float(by) / float(h - 1);
        }
}

// Triangles in list order, a later one over an earlier one; polygon t, or
// t / 2 for quadrilaterals.
void rasterise(Mesh &mesh, int w, int h, bool quads, int32_t *polygons)
{
    const int nx = mesh.nx, ny = mesh.ny;
    mesh.triangles.clear();
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // Corners a and b lie on the upper grid line, c and d on the lower; both triangles
            // share the diagonal b-c. They must stay next to each other in the list, because t / 2
            // joins them into one quadrilateral.
            const int32_t a = i + j * (nx + 1), b = a + 1, c = a + (nx + 1), d = c + 1;
            mesh.triangles.insert(mesh.triangles.end(), {a, b, c, b, d, c});
        }
    // Pixels that no triangle covers keep number 0, so each pixel has a valid index into the sums
    // and means.
    std::fill(polygons, polygons + MP_PixelCount(w, h), 0);
    const int count = int(mesh.triangles.size() / 3);
    for (int t = 0; t < count; ++t) {
        const int32_t number = quads ? t / 2 : t;
        int px[3], py[3];
        for (int k = 0; k < 3; ++k) {
            const int v = mesh.triangles[size_t(t) * 3 + k];
            // Scaling by w rather than w - 1 sends fraction 1 to w itself. As the upper bounds
            // below are exclusive, the last column and row are still filled: at w = 1000 the span
            // ends with column 999.
            px[k] = int(float(w) * mesh.vx[size_t(v)]);
            py[k] = int(float(h) * mesh.vy[size_t(v)]);
        }
        const int top = std::min({py[0], py[1], py[2]}), bottom = std::max({py[0], py[1], py[2]});
        // The bottom row is left out, so rows on a shared horizontal edge go to the triangle
        // below. A triangle flattened to one row draws nothing.
        for (int k = std::max(top, 0); k < std::min(bottom, h); ++k) {
            int lo = 0, hi = 0;
            bool any = false;
            // Finds the span of row k from its crossings with the edges. An edge from (10, 0) to
            // (30, 10) has slope 2 and crosses row 5 at x = 20.
            for (int e = 0; e < 3; ++e) {
                const int a = e, b = (e + 1) % 3;
                // A horizontal edge has no slope to divide by; its end points also belong to the
                // other two edges, which supply the crossings.
                if (py[a] == py[b])
                    continue;
                if (k < std::min(py[a], py[b]) || k > std::max(py[a], py[b]))
                    continue;
                const float slope = float(px[b] - px[a]) / float(py[b] - py[a]);
                const int x = int(float(px[a]) + float(k - py[a]) * slope);
                lo = any ? std::min(lo, x) : x;
                hi = any ? std::max(hi, x) : x;
                any = true;
            }
            if (!any)
                continue;
            int32_t *row = polygons + int64_t(k) * w;
            for (int x = std::max(lo, 0); x < std::min(hi, w); ++x)
                row[x] = number;
        }
    }
}

// Sums of every polygon (R, G, B, count as floats) and their means.
void colourMeans(int w, int h, const uint16_t *src, const int32_t *polygons, int count, float *sums,
                 uint16_t *means)
{
    // The sums are cleared here because the function runs a second time on the same buffers after
    // merging.
    std::fill(sums, sums + size_t(count) * 4, 0.0f);
    const size_t n = MP_PixelCount(w, h);
    for (size_t i = 0; i < n; ++i) {
        float *s = sums + size_t(polygons[i]) * 4;
        s[0] += float(src[i * 3]);
        s[1] += float(src[i * 3 + 1]);
        s[2] += float(src[i * 3 + 2]);
        s[3] += 1.0f;
    }
    for (int p = 0; p < count; ++p) {
        const float *s = sums + size_t(p) * 4;
        uint16_t *m = means + size_t(p) * 4;
        // A polygon without pixels gets mean 0 instead of a division by zero. This is also the
        // state of polygons absorbed by merging, whose numbers no longer occur in the map.
        const float inv = s[3] > 0.0f ? 1.0f / s[3] : 0.0f;
        for (int k = 0; k < 3; ++k)
            m[k] = uint16_t(MP_TruncClamp(s[k] * inv, 0, 65535));
        m[3] = 0;
    }
}

// Polygons whose means differ by less than theta in every channel join the
// region of the first of them (compared with the means before merging).
void mergeSimilar(int count, int theta, const uint16_t *means, int32_t *labels)
{
    for (int p = 0; p < count; ++p)
        labels[p] = p;
    // An absorbed polygon does not gather others, so a label points directly at a region's first
    // member and one lookup resolves it. With theta = 1000 and means 10000, 10900 and 11800 in one
    // channel, the others equal, the second joins the first and the third stays separate. Position
    // plays no part: distant polygons may share a label.
    for (int a = 0; a < count; ++a) {
        if (labels[a] != a)
            continue;
        const uint16_t *ma = means + size_t(a) * 4;
        for (int b = a + 1; b < count; ++b) {
            if (labels[b] != b)
                continue;
            const uint16_t *mb = means + size_t(b) * 4;
            if (std::abs(int(ma[0]) - int(mb[0])) < theta && std::abs(int(ma[1]) - int(mb[1])) < theta &&
                std::abs(int(ma[2]) - int(mb[2])) < theta)
                labels[b] = a;
        }
    }
}

} // namespace

// A value of 0.5 gives 0.25 * 195 + 5 = 53.75, so 53 cells; NaN is read as 0.505 and gives 54.
int MP_PolygonizeCells(float fineness)
{
    const float p = unitValue(fineness, 0.505f);
    return std::clamp(int(float(p * p) * 195.0f + 5.0f), 5, 200);
}

// Builds the result in `render` and leaves `dst` alone until the final merge or copy. That is why
// src and dst may be one buffer: the means, the texture phase and the merge still find the
// photograph.
int MP_calcPixelPolygonize(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    const size_t bytes = MP_PixelCount(width, height) * 6;
    // A picture one pixel wide or high has no cell to cut: it stays as it is.
    if (width < 2 || height < 2) {
        if (dst != src)
            std::memcpy(dst, src, bytes);
        MP_OP_ReportProgress(1.0f, 1.0f);
        return MP_SUCCESS;
    }
    const float psf = unitValue(params->previewscalingfactor, 1.0f);
    const float unit = std::isfinite(params->unit_kernel_multiplier) ? params->unit_kernel_multiplier : 1.0f;
    // The slider's share of 50 pixels, scaled with the preview: 0.2 gives 10 at full size and 5 at
    // a preview factor of 0.5, with a unit multiplier of 1. The inner limit bounds an extreme
    // multiplier before the range 1..499 is applied.
    const int radius =
        std::clamp(MP_TruncClamp(unitValue(params->p[kPolyRowRadius][0]) * 50.0f * psf * unit, 0, 1 << 20), 1, 499);
    // The engine filled lx for the control as it stands; a value outside the
    // slider's range (a damaged preset) gets the half-widths of the radius
    // actually used.
    const float radiusControl = params->p[kPolyRowRadius][0];
    // Written as a negated range test so that NaN, which fails both comparisons, also takes this
    // branch.
    if (!(radiusControl >= 0.0f && radiusControl <= 1.0f))
        MP_calcKernelWidths(radius, params);
    const int cells = MP_PolygonizeCells(params->p[kPolyRowFineness][0]);
    const float relief = unitValue(params->p[kPolyRowRelief][0], 0.5f);
    // The control becomes three or four corners: 0 + 3.01 truncates to 3, 1 + 3.01 to 4. Four is
    // reached from about 0.99 upwards.
    const bool quads = int(unitValue(params->p[kPolyRowCorners][0], 1.0f) + 3.01f) >= 4;
    const float outline = unitValue(params->p[kPolyRowOutline][0], 0.25f) * psf;
    const float texture = unitValue(params->p[kPolyRowTexture][0]);
    // The tolerance in 16-bit colour steps, 0 to 4096; 0.5 gives 2048. Below 1 merging is skipped.
    const int theta = int(unitValue(params->p[kPolyRowDissolve][0]) * 16.0f * 256.0f);
    const float longer = float(std::max(width, height));
    Mesh mesh;
    // The longer side gets `cells` cells and the other its proportional share, at least 1: 6000 x
    // 4000 with 53 cells gives 53 by 35.
    mesh.nx = std::max(1, int(float(width) / longer * float(cells)));
    mesh.ny = std::max(1, int(float(height) / longer * float(cells)));
    const int triangles = 2 * mesh.nx * mesh.ny;
    const int polygonCount = quads ? triangles / 2 : triangles;

    const size_t n = MP_PixelCount(width, height);
    uint16_t *render = static_cast<uint16_t *>(std::calloc(n, 6));
    float *luminance = static_cast<float *>(std::malloc(n * sizeof(float)));
    uint16_t *edges = static_cast<uint16_t *>(std::malloc(n * sizeof(uint16_t)));
    int32_t *polygons = static_cast<int32_t *>(std::malloc(n * sizeof(int32_t)));
    float *sums = static_cast<float *>(std::malloc(size_t(polygonCount) * 4 * sizeof(float)));
    uint16_t *means = static_cast<uint16_t *>(std::malloc(size_t(polygonCount) * 4 * sizeof(uint16_t)));
    int32_t *labels = static_cast<int32_t *>(std::malloc(size_t(polygonCount) * sizeof(int32_t)));
    Params *wax = static_cast<Params *>(std::malloc(sizeof(Params)));
    // Frees the buffers that are not needed beyond the outline phase. `render` and `wax` live
    // longer and are released separately.
    auto releaseWork = [&] {
        std::free(luminance);
        std::free(edges);
        std::free(polygons);
        std::free(sums);
        std::free(means);
        std::free(labels);
        luminance = nullptr, edges = nullptr, polygons = nullptr, sums = nullptr, means = nullptr, labels = nullptr;
    };
    // Checked before the first write to `dst`, so a failed allocation leaves the target as it was;
    // free accepts the pointers that are null.
    if (!render || !luminance || !edges || !polygons || !sums || !means || !labels || !wax) {
        releaseWork();
        std::free(render);
        std::free(wax);
        return MP_OUTOFMEMORY;
    }
    std::memcpy(wax, params, sizeof(Params));

    MP_OP_FillUnitLuminancePlane(width, height, src, luminance, params);
    MP_GradientEdgeMap(width, height, luminance, edges, radius, 0.5f, params);
    MP_OP_ReportProgress(0.25f, 1.0f);
    placeVertices(mesh, width, height, edges);
    MP_OP_ReportProgress(0.3f, 1.0f);
    rasterise(mesh, width, height, quads, polygons);
    MP_OP_ReportProgress(0.35f, 1.0f);
    colourMeans(width, height, src, polygons, polygonCount, sums, means);
    MP_OP_ReportProgress(0.4f, 1.0f);
    if (theta >= 1) {
        mergeSimilar(polygonCount, theta, means, labels);
        // Once the map holds region labels, the means are taken again from the photo, which
        // weights each merged polygon by its pixel count.
        for (size_t i = 0; i < n; ++i)
            polygons[i] = labels[polygons[i]];
        colourMeans(width, height, src, polygons, polygonCount, sums, means);
    }

    PolyJob &j = g_poly;
    j.frame = MP_OP_PlainFrame(width, height, src, dst);
    j.render = render;
    j.polygons = polygons;
    j.means = means;
    j.texture = texture;
    j.outlineKeep = int((1.0f - outline) * 16384.0f);
    for (int k = 0; k < 3; ++k)
        j.outline[k] = int(unitValue(params->p[kPolyRowOutlineColour][2 + k], 0.1f) * 65535.0f);
    const TaskFuncParams tfp = MP_OP_Task(params, &j);
    // The order matters: texture scales the filled colours, and the outline comes last so that its
    // colour is not rescaled with them.
    MP_OP_RunRows(MP_calcPolygonFill_Worker, tfp, height);
    MP_OP_ReportProgress(0.43f, 1.0f);
    if (texture > 0.0f)
        MP_OP_RunBandedRows(MP_calcPolygonTexture_Worker, tfp, height, MP_PROGRESS_NEVER);
    MP_OP_ReportProgress(0.47f, 1.0f);
    if (outline > 0.0f)
        MP_OP_RunRows(MP_calcPolygonOutline_Worker, tfp, height);
    MP_OP_ReportProgress(0.5f, 1.0f);
    releaseWork();

    // The relief runs in place on `render` with its own copy of the record, so the caller's
    // controls stay intact for the merge below.
    if (relief > 0.0f) {
        const MP_ReliefControls waxRows(*wax);
        waxRows.radius() = 0.25f;
        // The widths must match the radius control set above: 12.5 is 0.25 of the 50 pixels a full
        // radius control stands for.
        MP_calcKernelWidths(MP_TruncClamp(psf * 12.5f * unit, 0, 1 << 20), wax);
        waxRows.sharpness() = relief;
        // Places the light slightly off centre: wax painting turns 0.42 into an offset of -0.08 on
        // both axes.
        waxRows.position()[0] = 0.42f;
        waxRows.position()[1] = 0.42f;
        waxRows.combo()[0] = 0.0f;
        waxRows.combo()[1] = 100.0f;
        // The copy's area values are cleared here; the caller's areas take effect in the merge,
        // through kPolyRowAreas.
        std::memset(waxRows.areas(), 0, MP_MAX_PARAMETERSETS * sizeof(float));
        MP_calcPixelWaxPaint(width, height, render, render, srcBytesPerPixel, dstBytesPerPixel, wax);
    }
    std::free(wax);
    MP_OP_ReportProgress(0.85f, 1.0f);

    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kPolyRowCombo, KernelName::MP_calcPixelPolygonize);
    // The merge combines `render` with the frame's photograph, which is still unaltered even when
    // src and dst are one buffer.
    if (MP_OP_UseMasked(frame, params)) {
        MP_MergeWork work{frame, render, kPolyRowAreas};
        MP_OP_RunBandedRows(MP_calcLayerMerge_Worker, MP_OP_Task(params, &work), height, MP_PROGRESS_NEVER);
    } else {
        std::memcpy(dst, render, bytes);
    }
    MP_OP_ReportProgress(1.0f, 1.0f);
    std::free(render);
    return MP_SUCCESS;
}

MP_KernelRows MP_PolygonizeRows()
{
    // The halo factor of 50 repeats the factor of the edge radius in the driver; the two must
    // change together.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelPolygonize).haloOf(MP_HaloScaledControl(50.0f)).areas(kPolyRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
