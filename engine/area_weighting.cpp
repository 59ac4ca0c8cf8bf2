// Area weighting on the CPU: the prepared area list with its falloff tables,
// fixed-point distance terms and per-row lists, and the per-pixel weight.
#include "engine/area_weighting.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/thread_pool.h"

namespace {

constexpr int kAreas = MP_MAX_GEOMETRYSETS;
constexpr int kFalloffSize = 16384;           // falloff entry i is at L = i / 16383
constexpr int kTermShift = 28;                // distance terms: 28 fraction bits
constexpr int32_t kInside = 0x0FFFFFFF;       // largest term sum below 1.0
constexpr int32_t kOutsideTerm = 2 << kTermShift;  // 2.0: the normalised distance is beyond 1

// One area of the prepared list, converted from the caller's row.
struct PreparedArea
{
    float invRx;     // 1 / x radius in pixels
    float invRy;     // 1 / y radius in pixels
    float h;         // edge power
    float n;         // superellipse exponent
    float strength;  // peak weight
    float cx, cy;    // centre in pixels
};

// Areas of one row whose row term is inside, by kind, in list order.
struct RowList
{
    uint8_t addCount;
    uint8_t subCount;
    uint8_t add[kAreas];
    uint8_t sub[kAreas];
};

// ---- Tables (process-wide; written by the preparation on the calculating
// thread and its pool slices, read by the weight queries of the workers). ----

float *g_falloff = nullptr;  // kAreas x kFalloffSize
// The (h, n, strength) each falloff table was built from; a table is rebuilt
// only when its triple changes.
bool g_falloffBuilt[kAreas];
float g_builtH[kAreas], g_builtN[kAreas], g_builtStrength[kAreas];

int32_t *g_terms = nullptr;  // kAreas x g_termStride: [2x] column term, [2y+1] row term
int64_t g_termStride = 0;    // 2 x the largest side prepared so far

RowList *g_rows = nullptr;
int g_rowCapacity = 0;

// The prepared list. g_width = 0 means none is prepared.
PreparedArea g_areas[kAreas];
int g_addIdx[kAreas], g_addCount = 0;
int g_subIdx[kAreas], g_subCount = 0;
int g_width = 0, g_height = 0;
bool g_panorama = false;

// Areas whose falloff table the current preparation rebuilds.
int g_rebuildIdx[kAreas], g_rebuildCount = 0;

// Fixed-point term of a normalised distance d: d^n inside (d <= 1), else 2.0.
// A NaN distance or exponent (degenerate radius or shape values) counts as
// outside, so no NaN reaches the integer conversion.
inline int32_t distanceTerm(float d, float n)
{
    if (!(d <= 1.0f))
        return kOutsideTerm;
    const float t = std::pow(d, n);
    if (!(t >= 0.0f && t <= 2.0f))
        return kOutsideTerm;
    return int32_t(t * float(1 << kTermShift));
}

inline const int32_t *termsOf(int k)
{
    return g_terms + int64_t(k) * g_termStride;
}

inline int32_t *termsOfMutable(int k)
{
    return g_terms + int64_t(k) * g_termStride;
}

void falloffWorker(TaskFuncParams t)
{
    for (int r = 0; r < g_rebuildCount; ++r) {
        const int k = g_rebuildIdx[r];
        const PreparedArea &pa = g_areas[k];
        const float expo = 1.0f / (pa.n * MP_GEOMETRY_SHARPNESS_EXP + 0.92f);
        float *table = g_falloff + int64_t(k) * kFalloffSize;
        for (int i = t.first; i < t.end; ++i) {
            const float L = float(i) / float(kFalloffSize - 1);
            table[i] = pa.strength * std::pow(1.0f - std::pow(L, expo), pa.h);
        }
    }
}

void prepareColumn(int k, int first, int end)
{
    const PreparedArea &pa = g_areas[k];
    int32_t *terms = termsOfMutable(k);
    const int w = g_width;
    for (int x = first; x < end; ++x) {
        float dist = std::fabs(float(x) - pa.cx);
        if (g_panorama) {
            // Horizontal wrap-around: the nearest of the three copies of the centre.
            const float left = std::fabs(float(x - w) - pa.cx);
            const float right = std::fabs(float(x + w) - pa.cx);
            if (left < dist)
                dist = left;
            if (right < dist)
                dist = right;
        }
        terms[2 * int64_t(x)] = distanceTerm(dist * pa.invRx, pa.n);
    }
}

void columnWorker(TaskFuncParams t)
{
    for (int i = 0; i < g_addCount; ++i)
        prepareColumn(g_addIdx[i], t.first, t.end);
    for (int i = 0; i < g_subCount; ++i)
        prepareColumn(g_subIdx[i], t.first, t.end);
}

void prepareRow(int k, int first, int end)
{
    const PreparedArea &pa = g_areas[k];
    int32_t *terms = termsOfMutable(k);
    for (int y = first; y < end; ++y)
        terms[2 * int64_t(y) + 1] = distanceTerm(std::fabs(float(y) - pa.cy) * pa.invRy, pa.n);
}

void rowWorker(TaskFuncParams t)
{
    for (int i = 0; i < g_addCount; ++i)
        prepareRow(g_addIdx[i], t.first, t.end);
    for (int i = 0; i < g_subCount; ++i)
        prepareRow(g_subIdx[i], t.first, t.end);
}

void rowListWorker(TaskFuncParams t)
{
    for (int y = t.first; y < t.end; ++y) {
        RowList &rl = g_rows[y];
        const int64_t rowTerm = 2 * int64_t(y) + 1;
        rl.addCount = 0;
        for (int i = 0; i < g_addCount; ++i)
            if (termsOf(g_addIdx[i])[rowTerm] <= kInside)
                rl.add[rl.addCount++] = uint8_t(g_addIdx[i]);
        rl.subCount = 0;
        for (int i = 0; i < g_subCount; ++i)
            if (termsOf(g_subIdx[i])[rowTerm] <= kInside)
                rl.sub[rl.subCount++] = uint8_t(g_subIdx[i]);
    }
}

// Largest falloff among the listed areas that cover column x of row y, or -1.
inline float largestFalloff(const uint8_t *list, int count, int64_t colTerm, int64_t rowTerm)
{
    float best = -1.0f;
    for (int i = 0; i < count; ++i) {
        const int k = list[i];
        const int32_t *terms = termsOf(k);
        int32_t c = terms[colTerm];
        if (c > kInside)
            continue;
        c += terms[rowTerm];  // both terms are at most 2^29: no overflow
        if (c > kInside)
            continue;
        const float v = g_falloff[int64_t(k) * kFalloffSize + (c >> 14)];  // c >> 14 <= 16383
        if (v > best)
            best = v;
    }
    return best;
}

} // namespace

int MP_allocGeometryBuffers(int width, int height)
{
    if (!g_falloff) {
        g_falloff = static_cast<float *>(std::malloc(sizeof(float) * kAreas * kFalloffSize));
        if (!g_falloff)
            return MP_OUTOFMEMORY;
        for (bool &b : g_falloffBuilt)
            b = false;
    }
    const int64_t maxSide = width > height ? width : height;
    if (maxSide > 0 && 2 * maxSide > g_termStride) {
        // Zero-filled: a term is never negative, so even a table that a
        // cancelled preparation left unwritten cannot index outside a falloff table.
        const size_t count = size_t(kAreas) * size_t(2 * maxSide);
        int32_t *terms = static_cast<int32_t *>(std::calloc(count, sizeof(int32_t)));
        if (!terms)
            return MP_OUTOFMEMORY;
        std::free(g_terms);
        g_terms = terms;
        g_termStride = 2 * maxSide;
    }
    if (height > g_rowCapacity) {
        RowList *rows = static_cast<RowList *>(std::calloc(size_t(height), sizeof(RowList)));
        if (!rows)
            return MP_OUTOFMEMORY;
        std::free(g_rows);
        g_rows = rows;
        g_rowCapacity = height;
    }
    return MP_SUCCESS;
}

void MP_freeGeometryBuffers()
{
    std::free(g_falloff);
    g_falloff = nullptr;
    std::free(g_terms);
    g_terms = nullptr;
    g_termStride = 0;
    std::free(g_rows);
    g_rows = nullptr;
    g_rowCapacity = 0;
    for (bool &b : g_falloffBuilt)
        b = false;
    g_width = g_height = 0;
    g_addCount = g_subCount = 0;
}

int MP_prepareGeometryMethod(int width, int height, int row, Params *params)
{
    // Until this preparation completes, no list is prepared (weight 0).
    g_width = g_height = 0;
    g_addCount = g_subCount = 0;
    if (!params)
        return MP_ZEROPOINTER;
    params->geometry_addam = 0;
    params->geometry_subam = 0;
    if (row < 0 || row >= MP_MAX_PARAMETER) {
        params->geometry_needed = 0;
        return MP_ZEROPOINTER;
    }

    // Convert the row into the engine's prepared list. The caller's row is
    // only read: converting it in place would make a second preparation of
    // the same record (preview run, then full run) convert the radii twice.
    const float *areaRow = params->p[row];
    const float fw = float(width);
    const float fh = float(height);
    int inUse = 0;
    for (int k = 0; k < kAreas; ++k) {
        const float *v = areaRow + 8 * k;
        const float type = v[0];
        if (type == 0.0f)
            continue;
        ++inUse;
        // Types other than 1 and 2 count as in use but join neither list.
        if (type == 1.0f) {
            params->geometry_addidx[params->geometry_addam++] = k;
            g_addIdx[g_addCount++] = k;
        } else if (type == 2.0f) {
            params->geometry_subidx[params->geometry_subam++] = k;
            g_subIdx[g_subCount++] = k;
        }
        PreparedArea &pa = g_areas[k];
        pa.invRx = 1.0f / ((0.001f + 0.999f * v[1]) * fw);
        pa.invRy = 1.0f / ((0.001f + 0.999f * v[2]) * fh);
        pa.h = 0.001f + (1.0f - v[3]) * 1.999f;
        const float shape = 0.001f + 0.999f * v[4];
        if (shape < 0.5f) {
            pa.n = 2.0f * shape + 1.0f;
        } else {
            const float s = 8.0f * (shape - 0.5f);
            pa.n = s * s + 2.0f;
        }
        pa.strength = v[5];
        pa.cx = v[6] * fw;
        pa.cy = v[7] * fh;
    }
    params->geometry_needed = inUse;

    if (width <= 0 || height <= 0) {
        g_addCount = g_subCount = 0;
        return MP_NORESOLUTION;
    }
    const int status = MP_allocGeometryBuffers(width, height);
    if (status != MP_SUCCESS) {
        g_addCount = g_subCount = 0;
        return status;
    }
    g_width = width;
    g_height = height;
    g_panorama = MP_UI_GetPanoramaMode() != 0;

    // Falloff tables of the listed areas whose (h, n, strength) changed. Only
    // listed areas are ever read, so areas of other types need no table.
    g_rebuildCount = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int *idx = pass == 0 ? g_addIdx : g_subIdx;
        const int count = pass == 0 ? g_addCount : g_subCount;
        for (int i = 0; i < count; ++i) {
            const int k = idx[i];
            const PreparedArea &pa = g_areas[k];
            if (g_falloffBuilt[k] && g_builtH[k] == pa.h && g_builtN[k] == pa.n
                && g_builtStrength[k] == pa.strength)
                continue;
            g_builtH[k] = pa.h;
            g_builtN[k] = pa.n;
            g_builtStrength[k] = pa.strength;
            g_falloffBuilt[k] = true;
            g_rebuildIdx[g_rebuildCount++] = k;
        }
    }

    TaskFuncParams tfp = {};
    tfp.params = params;
    if (g_rebuildCount > 0)
        MP_MT_RunStripes(falloffWorker, tfp, kFalloffSize);
    if (g_addCount + g_subCount > 0) {
        MP_MT_RunStripes(columnWorker, tfp, width);
        MP_MT_RunStripes(rowWorker, tfp, height);
    }
    MP_MT_RunStripes(rowListWorker, tfp, height);

    if (MP_UI_GetAbort() != 0) {
        // A cancelled run queued none of the slices: the tables are stale.
        for (int r = 0; r < g_rebuildCount; ++r)
            g_falloffBuilt[g_rebuildIdx[r]] = false;
        g_width = g_height = 0;
        g_addCount = g_subCount = 0;
    }
    return MP_SUCCESS;
}

float MP_calcGeometryMethodOpacity(int x, int y, int width, int height, int row, const Params *params)
{
    if (g_width <= 0)
        return 0.0f;
    if (x < 0)
        x = 0;
    else if (x >= g_width)
        x = g_width - 1;
    if (y < 0)
        y = 0;
    else if (y >= g_height)
        y = g_height - 1;

    const RowList &rl = g_rows[y];
    const int64_t colTerm = 2 * int64_t(x);
    const int64_t rowTerm = 2 * int64_t(y) + 1;
    float a = largestFalloff(rl.add, rl.addCount, colTerm, rowTerm);
    const float b = largestFalloff(rl.sub, rl.subCount, colTerm, rowTerm);
    if (a < 0.0f)
        a = g_addCount <= 0 ? 1.0f : 0.0f;
    const float w = b >= 0.0f ? a - b : a;
    if (!(w >= MP_GEOMETRY_LOW_CLIPPING))  // also NaN from degenerate strengths
        return 0.0f;
    if (w > 1.0f)
        return 1.0f;
    return w;
}
