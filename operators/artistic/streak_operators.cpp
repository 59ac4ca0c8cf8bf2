// The gradient streak engine and its five operators.
//
// Steps of the light members (Kirlian, fire, smoke): flatten the source with
// the local-contrast operator; unit luminance plane of the flattened image;
// weight tables; gradient data (banded); box smoothing of the gradient
// components; the march of every seed in bands whose rows (or columns) all T
// workers share, each taking a contiguous piece of the seeds; normalising;
// merge. Fire, smoke
// and fluid Kirlian march on copies turned by a quarter (image column x is
// memory row x), so that their mostly vertical paths run along memory rows;
// the source itself is never turned.
//
// Every buffer a driver needs is had before the first change, so a missing one
// returns -1 with the target and the source as they were.
#include "operators/artistic/streak_operators.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/cache_prefetch.h"
#include "operators/named_controls.h"
#include "operators/operator_frame.h"

namespace {

// ---- Controls ------------------------------------------------------------------

float unitMultiplier(const Params *p)
{
    const float u = p->unit_kernel_multiplier;
    return (u > 0.0f && u <= 100.0f) ? u : 1.0f;
}

// Gradient radius r = trunc(ukm psf 25), 1..kStreakMaxRadius.
int gradientRadius(const Params *p)
{
    return MP_TruncClamp(unitMultiplier(p) * MP_OP_PreviewScale(p) * 25.0f, 1, kStreakMaxRadius);
}

// Smoothing radius trunc(sqrt(psf) p 25).
int smoothingRadius(const Params *p, int row, float def)
{
    return int(std::sqrt(MP_OP_PreviewScale(p)) * MP_OP_UnitValue(p->p[row][0], def) * 25.0f);
}

// A colour row (entries 2, 3, 4) limited to 0..1; NaN gives the default.
void colourOf(const Params *p, int row, const float (&def)[3], float *c)
{
    for (int k = 0; k < 3; ++k)
        c[k] = MP_OP_UnitValue(p->p[row][2 + k], def[k]);
}

// The tint scaled to unit length (the length at least sqrt(0.001)).
void normaliseTint(float *c)
{
    const float n = std::sqrt(std::max(c[0] * c[0] + c[1] * c[1] + c[2] * c[2], 0.001f));
    for (int k = 0; k < 3; ++k)
        c[k] = c[k] / n;
}

// ---- Timing on the console -------------------------------------------------------

class StepClock
{
public:
    StepClock() : m_stamp(MP_GetTime()) {}
    void print(const char *what)
    {
        std::printf("%8.2f ms %s\r\n", MP_GetElapsedTime(m_stamp), what);
        std::fflush(stdout);
        m_stamp = MP_GetTime();
    }
    void printFactor(float f)
    {
        std::printf("%8.2f ms normalize glow - %f\r\n", MP_GetElapsedTime(m_stamp), double(f));
        std::fflush(stdout);
        m_stamp = MP_GetTime();
    }

private:
    double m_stamp;
};

// ---- Order-free sums ---------------------------------------------------------------

// Glow and density sums: 64-bit fixed point with 32 fractional bits, added
// atomically (StreakDeposits). Integer additions give the same total in any order, so the
// picture does not depend on how the seeds are spread over the workers.
constexpr float kFixedScale = 4294967296.0f;  // 2^32
constexpr double kFixedUnit = 1.0 / 4294967296.0;

// The deposits of one streak: consecutive deposits into the same pixel are
// added here first and reach the shared sums in one atomic addition when the
// streak moves on (the same integer total, far fewer atomic operations).
template <int C>
class StreakDeposits
{
public:
    explicit StreakDeposits(int64_t *sums) : m_sums(sums) {}
    ~StreakDeposits() { flush(); }
    void add(int64_t at, const float *v)
    {
        if (at != m_at) {
            flush();
            m_at = at;
        }
        for (int k = 0; k < C; ++k)
            m_pending[k] += int64_t(v[k] * kFixedScale);
    }
    void flush()
    {
        if (m_at < 0)
            return;
        for (int k = 0; k < C; ++k) {
            if (m_pending[k] != 0)
                __atomic_fetch_add(m_sums + C * m_at + k, m_pending[k], __ATOMIC_RELAXED);
            m_pending[k] = 0;
        }
        m_at = -1;
    }

private:
    int64_t *m_sums;
    int64_t m_at = -1;
    int64_t m_pending[C] = {};
};

// Worker j of n takes the contiguous piece [first + j span / n, first + (j +
// 1) span / n) of a seed range: streaks of different workers start far apart
// and rarely meet in one cache line. The seeds taken do not depend on n.
inline void workerPiece(int first, int end, int j, int n, int *a, int *b)
{
    const int64_t span = int64_t(end) - first;
    *a = first + int(span * j / n);
    *b = first + int(span * (j + 1) / n);
}

// The largest of n sums (0 when none is greater), as a float.
float largestSum(const int64_t *sums, size_t n)
{
    int64_t m = 0;
    for (size_t i = 0; i < n; ++i)
        m = std::max(m, sums[i]);
    return float(double(m) * kFixedUnit);
}

// Turns n fixed-point sums into floats times f, in place: float i takes the
// first half of the 8 bytes sum i held (a float is written only where every
// sum it covers has been read).
float *sumsToFloats(int64_t *sums, size_t n, float f)
{
    unsigned char *bytes = reinterpret_cast<unsigned char *>(sums);
    for (size_t i = 0; i < n; ++i) {
        int64_t s;
        std::memcpy(&s, bytes + 8 * i, sizeof s);
        const float v = float(double(s) * kFixedUnit) * f;
        std::memcpy(bytes + 4 * i, &v, sizeof v);
    }
    return reinterpret_cast<float *>(sums);
}

// ---- Buffers ---------------------------------------------------------------------

// The private buffers of one run, freed together.
class Buffers
{
public:
    ~Buffers()
    {
        for (void *b : m_blocks)
            std::free(b);
    }
    template <class T>
    T *get(size_t count)
    {
        void *b = std::malloc(std::max<size_t>(1, count) * sizeof(T));
        if (!b) {
            m_failed = true;
            return nullptr;
        }
        m_blocks.push_back(b);
        return static_cast<T *>(b);
    }
    template <class T>
    T *zeroed(size_t count)
    {
        void *b = std::calloc(std::max<size_t>(1, count), sizeof(T));
        if (!b) {
            m_failed = true;
            return nullptr;
        }
        m_blocks.push_back(b);
        return static_cast<T *>(b);
    }
    bool failed() const { return m_failed; }
    void release(void *b)
    {
        auto it = std::find(m_blocks.begin(), m_blocks.end(), b);
        if (it != m_blocks.end()) {
            std::free(*it);
            m_blocks.erase(it);
        }
    }

private:
    std::vector<void *> m_blocks;
    bool m_failed = false;
};

// ---- Engine steps ------------------------------------------------------------------

// Flattening: the local-contrast operator with a reduced strength, a flat
// curve at 1, no blend and no areas, on a copy of the record (the caller's
// lx). Returns its status.
int flatten(int w, int h, uint16_t *src, uint16_t *flat, const Params *params)
{
    static Params copy;
    copy = *params;
    MP_NamedControls c(copy, KernelName::MP_calcPixelLocalContrast);
    c.value("Radius") = 0.2f;
    c.value("Stärke") = 0.0f;
    float *curve = c.row("Maskierung");
    for (int k = 0; k < 6; ++k) {
        curve[2 * k] = 0.2f * float(k);
        curve[2 * k + 1] = 1.0f;
    }
    c.combo()[0] = 0.0f;
    c.combo()[1] = 100.0f;
    std::fill(c.areas(), c.areas() + MP_MAX_PARAMETERSETS, 0.0f);
    return MP_RunNamedDriver(c, w, h, src, flat, 6, 6);
}

// The two weight tables for offsets -(r + 1)..r + 1: sign(k) r / (|k| + 1)
// and its magnitude.
void fillWeightTables(int r)
{
    for (int k = -(r + 1); k <= r + 1; ++k) {
        const float v = MP_sign(float(k)) * float(r) / float(std::abs(k) + 1);
        MP_KernelWeightLut[MP_KERNEL_WEIGHT_HALF + k] = v;
        MP_KernelAbsWeightLut[MP_KERNEL_WEIGHT_HALF + k] = std::fabs(v);
    }
}

// Luminance plane (in the scratch buffer), weight tables and gradient data of
// `image`; then the smoothing of radius sr. Returns false when the scratch
// buffer cannot be had.
bool buildGradient(int w, int h, int r, int sr, const uint16_t *image, uint16_t *gradient, Params *params,
                   StepClock &clock, bool verbose)
{
    float *lum = static_cast<float *>(MP_GetBuffer(uint64_t(w) * uint64_t(h) * 4));
    if (!lum)
        return false;
    MP_OP_FillUnitLuminancePlane(w, h, image, lum, params);
    fillWeightTables(r);
    if (verbose)
        clock.print("create tables");
    static MP_StreakGradientWork work;
    work = MP_StreakGradientWork{w, h, r, image, lum, gradient};
    MP_OP_RunBandedRows(MP_calcStreakGradient_Worker, MP_OP_Task(params, &work), h, MP_PROGRESS_NEVER);
    if (verbose)
        clock.print("create gradient data");
    if (sr > 0)
        MP_MT_BlurGradientBufferKernelSize(5 * sr, 5, w, h, gradient, gradient, 6, 6);
    if (verbose)
        clock.print("smooth gradient data");
    return true;
}

// The one conversion of the gradient's x and y components into fixed-point
// speed increments: v' = 32769 - trunc(((v - 32767) / 65535 kx - ox) (-32767)),
// likewise with ky, oy; limited to 16 bits. The contrast stays.
void convertIncrements(uint16_t *gradient, size_t pixels, float kx, float ox, float ky, float oy)
{
    auto one = [](uint16_t v, float k, float o) {
        const float t = ((float(int(v) - 32767) / 65535.0f) * k - o) * -32767.0f;
        return uint16_t(std::min(65535, std::max(0, 32769 - int(t))));
    };
    for (size_t i = 0; i < pixels; ++i) {
        uint16_t *g = gradient + 3 * i;
        g[0] = one(g[0], kx, ox);
        g[2] = one(g[2], ky, oy);
    }
}

// The one transposition: out holds pixel (x, y) of the w x h image `in` (three
// 16-bit values per pixel) at index x h + y. Rows of `out` in stripes.
struct TransposeWork
{
    int w, h;
    const uint16_t *in;
    uint16_t *out;
};

void transposeRows(TaskFuncParams t)
{
    const TransposeWork &j = *static_cast<const TransposeWork *>(t.work);
    for (int x = t.first; x < t.end; ++x) {
        uint16_t *o = j.out + int64_t(x) * j.h * 3;
        for (int y = 0; y < j.h; ++y) {
            const uint16_t *s = j.in + (int64_t(y) * j.w + x) * 3;
            o[3 * y] = s[0];
            o[3 * y + 1] = s[1];
            o[3 * y + 2] = s[2];
        }
    }
}

void transpose(int w, int h, const uint16_t *in, uint16_t *out)
{
    static TransposeWork work;
    work = TransposeWork{w, h, in, out};
    MP_OP_RunRows(transposeRows, MP_OP_Task(nullptr, &work), w);
}

// Seed bands: extent = rows (or columns) cut into max(1, trunc(extent / (T
// div))) bands ending at trunc((band + 1) / bands extent); each band goes to T
// workers with the same range (first, end), worker i4 of i5. Progress after
// each band.
void runSeedBands(MP_TaskFunc worker, Params *params, void *work, int extent, int div)
{
    const int threads = std::max(1, MP_UI_GetThreadCount());
    const int bands = std::max(1, int(extent / (threads * div)));
    int first = 0;
    for (int band = 0; band < bands; ++band) {
        const int end = std::min(extent, int(double(band + 1) / double(bands) * double(extent)));
        if (end > first) {
            for (int j = 0; j < threads; ++j) {
                TaskFuncParams t = MP_OP_Task(params, work);
                t.first = first;
                t.end = end;
                t.i4 = j;
                t.i5 = threads;
                MP_MT_SubmitTask(worker, t);
            }
            MP_MT_WaitForTasks();
        }
        MP_OP_ReportProgress(float(end), float(extent));
        first = end;
    }
}

// Longest streak: steps of g = g d from g0 until g < 0.0001 or `limit` steps.
int longestStreak(float g0, float d, int limit)
{
    int n = 0;
    if (g0 >= 0.0001f) {
        float g = g0;
        do {
            g = g * d;
            ++n;
        } while (!(g < 0.0001f) && n < limit);
    }
    return n;
}

inline float unit16(uint16_t v) { return float(v) / 65535.0f; }

// True when the truncation toward zero of (px, py) is a pixel of the w x h
// image (so -0.5 still means column 0); NaN is outside.
inline bool insideTruncated(float px, float py, int w, int h)
{
    return px > -1.0f && px < float(w) && py > -1.0f && py < float(h);
}

// ---- Kirlian ---------------------------------------------------------------------------

struct KirlianJob
{
    SMTLaunchBlock frame;
    int w, h;
    const uint16_t *flat;
    const uint16_t *gradient;
    const int16_t *field;  // vx, vy per pixel
    int64_t *glow;         // three sums per pixel
    float g0, d, kappa, b, u, z;
    float tint[3];
    int nMax;
    float original;
    const float *glowf;    // after normalising
};

KirlianJob g_kirlian;

void kirlianStreaks(TaskFuncParams t)
{
    const KirlianJob &j = *static_cast<const KirlianJob *>(t.work);
    const int w = j.w, h = j.h;
    const bool straight = std::fabs(j.kappa) < 0.001f && j.u < 0.001f;
    const bool fixed = w < 32767 && h < 32767;
    int x0, x1;
    workerPiece(0, w, t.i4, t.i5, &x0, &x1);
    StreakDeposits<3> sums(j.glow);
    for (int y = t.first; y < t.end; ++y) {
        for (int x = x0; x < x1; ++x) {
            const int64_t at = int64_t(y) * w + x;
            const uint16_t *G = j.gradient + 3 * at;
            const float lambda = (std::fabs(unit16(G[1]) - 0.5f) * 2.0f - 0.005f) * j.z * 5000.0f;
            if (!(lambda >= 1.0f))
                continue;
            const float L = std::min(lambda, float(j.nMax));
            const int n = int(L);
            float dx = 2.0f * j.b * (unit16(G[0]) - 0.5f);
            float dy = 2.0f * j.b * (unit16(G[2]) - 0.5f);
            float c[3], dc[3];
            for (int k = 0; k < 3; ++k) {
                c[k] = unit16(j.flat[3 * at + k]);
                dc[k] = (j.tint[k] - c[k]) / L;
            }
            float g = j.g0;
            auto deposit = [&](int px, int py) {
                const float v[3] = {g * c[0], g * c[1], g * c[2]};
                sums.add(int64_t(py) * w + px, v);
                for (int k = 0; k < 3; ++k)
                    c[k] = c[k] + dc[k];
                g = g * j.d;
            };
            if (straight && fixed) {
                int64_t X = int64_t(float(x) * 32767.0f), Y = int64_t(float(y) * 32767.0f);
                const int64_t DX = int64_t(dx * 32767.0f), DY = int64_t(dy * 32767.0f);
                for (int k = 0; k < n; ++k) {
                    const int64_t px = MP_ShiftRightFloor(X, 15), py = MP_ShiftRightFloor(Y, 15);
                    if (px < 0 || px >= w || py < 0 || py >= h)
                        break;
                    deposit(int(px), int(py));
                    X += DX;
                    Y += DY;
                }
            } else if (straight) {
                float px = float(x), py = float(y);
                for (int k = 0; k < n; ++k) {
                    if (!insideTruncated(px, py, w, h))
                        break;
                    deposit(int(px), int(py));
                    px += dx;
                    py += dy;
                }
            } else {
                float px = float(x), py = float(y);
                for (int k = 0; k < n; ++k) {
                    if (!insideTruncated(px, py, w, h))
                        break;
                    const int i = int(px), jj = int(py);
                    deposit(i, jj);
                    const int64_t here = int64_t(jj) * w + i;
                    const uint16_t *Gh = j.gradient + 3 * here;
                    dx += j.u / 65535.0f * float(j.field[2 * here]) + j.kappa / 65535.0f * float(int(Gh[0]) - 32767);
                    dy += j.u / 65535.0f * float(j.field[2 * here + 1]) +
                          j.kappa / 65535.0f * float(int(Gh[2]) - 32767);
                    px += dx;
                    py += dy;
                }
            }
        }
    }
}

template <bool Masked>
void kirlianMerge(TaskFuncParams t)
{
    const KirlianJob &j = *static_cast<const KirlianJob *>(t.work);
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const int64_t at = int64_t(y) * j.w + x;
        float e[3];
        for (int k = 0; k < 3; ++k)
            e[k] = std::min(1.0f, j.glowf[3 * at + k] + j.original * float(j.flat[3 * at + k]) / 65535.0f);
        if (!Masked) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(e[k]);
            return;
        }
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float c[3];
        MP_OP_ComposeMasked(c, o, e, x, y, j.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

} // namespace

// ---- Gradient worker -------------------------------------------------------------------

void MP_calcStreakGradient_Worker(TaskFuncParams t)
{
    const MP_StreakGradientWork &j = *static_cast<const MP_StreakGradientWork *>(t.work);
    const Params *p = t.params;
    const int w = j.width, h = j.height, r = j.radius;
    const float *W = MP_KernelWeightLut + MP_KERNEL_WEIGHT_HALF;
    const float *A = MP_KernelAbsWeightLut + MP_KERNEL_WEIGHT_HALF;
    for (int y = t.first; y < t.end; ++y) {
        const int k0 = std::max(-r, -y), k1 = std::min(r, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const int64_t at = int64_t(y) * w + x;
            const uint16_t *s = j.image + 3 * at;
            const float v = p->lumr * float(s[0]) / 65535.0f + p->lumg * float(s[1]) / 65535.0f +
                            p->lumb * float(s[2]) / 65535.0f;
            float Sx = 0.0f, Wx = 0.0f, S = 0.0f, Sy = 0.0f, Wy = 0.0f;
            int N = 0;
            for (int k = k0; k <= k1; ++k) {
                const int hw = std::min(std::max(0, int(p->lx[MP_MAX_KERNEL_HEIGHT + k])), r + 1);
                const int l0 = std::max(-hw, -x), l1 = std::min(hw, w - 1 - x);
                const float *row = j.luminance + int64_t(y + k) * w + x;
                float Dk = 0.0f;
                for (int l = l0; l <= l1; ++l) {
                    const float delta = v - row[l];
                    Sx += W[l] * delta;
                    Wx += A[l];
                    Dk += delta;
                }
                const int cols = l1 - l0 + 1;
                N += cols;
                S += Dk;
                Sy += W[k] * Dk;
                Wy += A[k] * float(cols);
            }
            const float gx = Wx > 0.0f ? 10.0f * Sx / Wx : Sx;
            const float gy = Wy > 0.0f ? 10.0f * Sy / Wy : Sy;
            const float q = 0.5f * (S / float(std::max(1, N))) / (v + 0.001f) + 0.5f;
            uint16_t *g = j.gradient + 3 * at;
            g[0] = MP_ToU16(MP_ClampUnit(gx + 0.5f));
            g[1] = MP_ToU16(MP_ClampUnit(q));
            g[2] = MP_ToU16(MP_ClampUnit(gy + 0.5f));
        }
    }
}

// ---- Kirlian glow -------------------------------------------------------------------------

int MP_calcPixelKirlian(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    const int w = width, h = height;
    const size_t n = size_t(w) * size_t(h);
    const float psf = MP_OP_PreviewScale(params), rpsf = std::sqrt(psf);
    const int sr = smoothingRadius(params, kKirlianRowSmoothing, 0.4f);
    const float length = MP_OP_UnitValue(params->p[kKirlianRowLength][0], 0.5f);
    const float glowP = MP_OP_UnitValue(params->p[kKirlianRowGlow][0], 0.35f);
    KirlianJob &j = g_kirlian;
    j = KirlianJob{};
    j.w = w;
    j.h = h;
    j.d = std::sqrt(length) * rpsf * 0.01f + 0.989f;
    j.g0 = glowP / rpsf * 2.0f * 0.006f + 0.001f;
    const float target = 12.0f * glowP * glowP * (psf + 1.0f) + 0.25f;
    j.original = MP_OP_UnitValue(params->p[kKirlianRowOriginal][0], 1.0f);
    j.b = (1.0f - MP_OP_UnitValue(params->p[kKirlianRowBasis][0], 1.0f)) * 2.0f - 1.0f;
    j.kappa = -MP_sign(j.b) * (2.0f * MP_OP_UnitValue(params->p[kKirlianRowCohesion][0], 0.5f) - 1.0f) * 0.02f;
    j.u = MP_OP_UnitValue(params->p[kKirlianRowUnrest][0], 0.0f) * 0.02f;
    colourOf(params, kKirlianRowTint, {1.0f, 1.0f, 1.0f}, j.tint);
    normaliseTint(j.tint);
    const int r = gradientRadius(params);
    StepClock clock;

    Buffers buffers;
    uint16_t *flat = buffers.get<uint16_t>(n * 3);
    uint16_t *gradient = buffers.get<uint16_t>(n * 3);
    int64_t *glow = buffers.zeroed<int64_t>(n * 3);
    if (buffers.failed())
        return MP_OUTOFMEMORY;
    if (flatten(w, h, src, flat, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    clock.print("reduce LocalContrast");
    MP_prepareGeometryMethod(w, h, kKirlianRowAreas, params);
    if (!buildGradient(w, h, r, sr, flat, gradient, params, clock, true))
        return MP_OUTOFMEMORY;

    int16_t *field = static_cast<int16_t *>(MP_GetBuffer(uint64_t(n) * 4));
    if (!field)
        return MP_OUTOFMEMORY;
    MP_SetRandomSeed(0x12345678);
    for (size_t i = 0; i < n; ++i) {
        field[2 * i] = int16_t(MP_Random() * 2 - 32767);
        field[2 * i + 1] = int16_t(MP_Random() * 2 - 32767);
    }
    clock.print("create random vector field");

    j.flat = flat;
    j.gradient = gradient;
    j.field = field;
    j.glow = glow;
    j.nMax = longestStreak(j.g0, j.d, 5000);
    j.z = 0.5f * std::sqrt(std::sqrt(float(w) * float(h)));
    runSeedBands(kirlianStreaks, params, &j, h, 8);
    buffers.release(gradient);
    j.gradient = nullptr;
    clock.print("calc streaks");

    const float m = largestSum(glow, n * 3);
    const float f = m > 0.0f ? target / m : 0.0f;
    j.glowf = sumsToFloats(glow, n * 3, f);
    clock.printFactor(f);

    int mode;
    float opacity;
    MP_OP_ReadCombo(params, kKirlianRowCombo, &mode, &opacity);
    j.frame = SMTLaunchBlock{w, h, src, dst, mode, opacity};
    MP_OP_RunRows(MP_OP_UseMasked(j.frame, params) ? kirlianMerge<true> : kirlianMerge<false>,
                  MP_OP_Task(params, &j), h);
    clock.print("merge");
    return MP_SUCCESS;
}

// ---- Fire and smoke ------------------------------------------------------------------------

namespace {

// What the fire and smoke workers read. Every plane is held turned: pixel
// (x, y) of the w x h image at index x h + y.
struct RiseJob
{
    SMTLaunchBlock frame;
    int w, h;
    const uint16_t *source;    // turned RGB48 copy of the source
    const uint16_t *gradient;  // turned gradient data (fire: increments when `fixed`)
    int64_t *sums;             // fire: three per pixel; smoke: one
    const float *phase;        // smoke: 8 per index 0 .. w + h - 1
    const float *pull;         // smoke: q (v / 65535 - 0.5) for every 16-bit v
    float swirl;
    float g0, d, z, wind, kappa;
    float tint[3];
    int nMax;
    bool fixed;
    bool geometry;
    float layer;               // fire: e of the merge
    const float *glow;         // fire: normalised glow; smoke: density
};

RiseJob g_rise;

float seedWeight(const RiseJob &j, int x, int y, const Params *p)
{
    return j.geometry ? MP_calcGeometryMethodOpacity(x, y, j.w, j.h, kFireRowAreas, p) : 1.0f;
}

void fireStreaks(TaskFuncParams t)
{
    const RiseJob &j = *static_cast<const RiseJob *>(t.work);
    const int w = j.w, h = j.h;
    int y0, y1;
    workerPiece(0, h, t.i4, t.i5, &y0, &y1);
    StreakDeposits<3> sums(j.sums);
    for (int x = t.first; x < t.end; ++x) {
        for (int y = y0; y < y1; ++y) {
            const int64_t at = int64_t(x) * h + y;
            const uint16_t *G = j.gradient + 3 * at;
            float lambda = (std::fabs(unit16(G[1]) - 0.5f) * 2.0f - 0.005f) * j.z * float(w);
            if (j.geometry)
                lambda *= seedWeight(j, x, y, t.params);
            if (!(lambda >= 1.0f))
                continue;
            const float L = std::min(lambda, float(j.nMax));
            const int n = int(L);
            float c[3], dc[3];
            for (int k = 0; k < 3; ++k) {
                c[k] = unit16(j.source[3 * at + k]);
                dc[k] = (j.tint[k] - c[k]) / L;
            }
            float g = j.g0;
            const float vx0 = (unit16(G[0]) - 0.5f) + j.wind;
            auto deposit = [&](int64_t cellAt) {
                const float v[3] = {g * c[0], g * c[1], g * c[2]};
                sums.add(cellAt, v);
                for (int k = 0; k < 3; ++k)
                    c[k] = c[k] + dc[k];
                g = g * j.d;
            };
            if (j.fixed) {
                int64_t X = int64_t(float(x) * 32767.0f), Y = int64_t(float(y) * 32767.0f);
                int64_t VX = int64_t(vx0 * 32767.0f), VY = -26213;
                for (int k = 0; k < n; ++k) {
                    const int64_t px = MP_ShiftRightFloor(X, 15), py = MP_ShiftRightFloor(Y, 15);
                    if (px < 0 || px >= w || py < 0 || py >= h)
                        break;
                    const int64_t here = px * h + py;
                    deposit(here);
                    VX += int64_t(j.gradient[3 * here]) - 32767;
                    VY += int64_t(j.gradient[3 * here + 2]) - 32767;
                    X += VX;
                    Y += VY;
                }
            } else {
                float px = float(x), py = float(y), vx = vx0, vy = -0.8f;
                for (int k = 0; k < n; ++k) {
                    if (!insideTruncated(px, py, w, h))
                        break;
                    const int64_t here = int64_t(int(px)) * h + int(py);
                    deposit(here);
                    vx += j.kappa / 65535.0f * float(int(j.gradient[3 * here]) - 32767);
                    vy += j.kappa / 65535.0f * float(int(j.gradient[3 * here + 2]) - 32767);
                    px += vx;
                    py += vy;
                }
            }
        }
    }
}

// Fire merge: effect = B + e G k with the gain k = (1 + G0 + G1 + G2) / (1 +
// B0 + B1 + B2); plain (clamped) or blended by mode and opacity. The base is
// the frame's source, the output its target.
template <bool Blended>
void fireMerge(TaskFuncParams t)
{
    const RiseJob &j = *static_cast<const RiseJob *>(t.work);
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float *glow = j.glow + 3 * (int64_t(x) * j.h + y);
        float B[3], G[3], e[3];
        for (int k = 0; k < 3; ++k) {
            B[k] = unit16(s[k]);
            G[k] = j.layer * glow[k];
        }
        const float gain = (1.0f + G[0] + G[1] + G[2]) / (1.0f + B[0] + B[1] + B[2]);
        for (int k = 0; k < 3; ++k)
            e[k] = B[k] + G[k] * gain;
        if (!Blended) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(MP_ClampUnit(e[k]));
            return;
        }
        float c[3];
        MP_calcLayerMethodOpacity(c, B[0], B[1], B[2], e[0], e[1], e[2], j.frame.blendMode, j.frame.opacity);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// Steps ahead a smoke streak asks for the gradient and the sums.
constexpr float kSmokeAhead = 8.0f;

// The smoke's turbulence where a streak stands, from the turned gradient
// and the phase tables (a precomputed field would be four floats a pixel
// read from all over the memory, which the walk waits on): the pull A0, A1
// of the gradient's x and y components, A2, A3 from the phases of x + y and
// x - y + h.
inline void smokeTurbulence(const RiseJob &j, int x, int y, int64_t here, float *A)
{
    const uint16_t *G = j.gradient + 3 * here;
    const float *S = j.phase + 8 * int64_t(x + y);
    const float *D = j.phase + 8 * (int64_t(x) - y + j.h);
    A[0] = j.pull[G[0]];
    A[1] = j.pull[G[2]];
    A[2] = (S[0] + D[1] + D[2]) * 0.333f * j.swirl * 1.4f;
    A[3] = ((S[5] + D[4] + S[6]) * 0.333f - 0.2f) * j.swirl * 1.4f;
}

void smokeStreaks(TaskFuncParams t)
{
    const RiseJob &j = *static_cast<const RiseJob *>(t.work);
    const int w = j.w, h = j.h;
    // Every second column of the picture (not of the band, whose first column
    // depends on the thread count) and every second row of the picture.
    int y0, y1;
    workerPiece(0, h, t.i4, t.i5, &y0, &y1);
    StreakDeposits<1> sums(j.sums);
    for (int x = t.first + (t.first & 1); x < t.end; x += 2) {
        for (int y = y0 + (y0 & 1); y < y1; y += 2) {
            const int64_t at = int64_t(x) * h + y;
            const uint16_t *G = j.gradient + 3 * at;
            float lambda = (std::fabs(unit16(G[1]) - 0.5f) * 2.0f - 0.001f) * j.z * float(w);
            if (j.geometry)
                lambda *= seedWeight(j, x, y, t.params);
            if (!(lambda >= 1.0f))
                continue;
            const float L = std::min(lambda, float(j.nMax));
            const int n = int(L);
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            float vx = (unit16(G[0]) - 0.5f) + j.wind, vy = -0.8f;
            float g = j.g0, s = 0.0f;
            for (int k = 0; k < n; ++k) {
                if (!(px >= 0.0f && px < float(w) && py >= 0.0f && py < float(h)))
                    break;
                const int ix = int(px), iy = int(py);
                const int64_t here = int64_t(ix) * h + iy;
                // The step waits on the gradient where it stands: ask for
                // the place the streak reaches a few steps on at its speed.
                const float ax = px + kSmokeAhead * vx, ay = py + kSmokeAhead * vy;
                if (ax >= 0.0f && ax < float(w) && ay >= 0.0f && ay < float(h)) {
                    const int64_t ahead = int64_t(int(ax)) * h + int(ay);
                    MP_PrefetchLine(j.gradient + 3 * ahead);
                    MP_PrefetchLine(j.sums + ahead);
                }
                const float v = g * s;
                sums.add(here, &v);
                const float tau = s * s;
                float A[4];
                smokeTurbulence(j, ix, iy, here, A);
                vx = (vx + A[0] + tau * A[2] * tau) * 0.998f;
                vy = (vy + A[1] + tau * A[3] * tau) * 0.998f - (1.0f - tau) * 0.008f;
                g = g * j.d;
                px += vx;
                py += vy;
                s += 1.0f / L;
            }
        }
    }
}

// Smoke merge: L = max(0, 1 - sqrt(3 D)); effect = L S + (1 - L) colour,
// blended by mode and opacity.
void smokeMerge(TaskFuncParams t)
{
    const RiseJob &j = *static_cast<const RiseJob *>(t.work);
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float D = j.glow[int64_t(x) * j.h + y];
        const float L = std::max(0.0f, 1.0f - std::sqrt(3.0f * std::max(0.0f, D)));
        float S[3], e[3], c[3];
        for (int k = 0; k < 3; ++k) {
            S[k] = unit16(s[k]);
            e[k] = L * S[k] + (1.0f - L) * j.tint[k];
        }
        MP_calcLayerMethodOpacity(c, S[0], S[1], S[2], e[0], e[1], e[2], j.frame.blendMode, j.frame.opacity);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

// Steps shared by fire and smoke up to the gradient data: the buffers
// (flattened image, gradient, turned source; the sums), the flattening, the
// areas, the gradient and its smoothing. On false the caller returns -1.
struct RiseBuffers
{
    Buffers own;
    uint16_t *flat = nullptr;
    uint16_t *gradient = nullptr;
    uint16_t *turned = nullptr;
    int64_t *sums = nullptr;
};

bool riseStart(int w, int h, uint16_t *src, Params *params, int sr, int sumsPerPixel, RiseBuffers &b,
               StepClock &clock)
{
    const size_t n = size_t(w) * size_t(h);
    b.flat = b.own.get<uint16_t>(n * 3);
    b.gradient = b.own.get<uint16_t>(n * 3);
    b.turned = b.own.get<uint16_t>(n * 3);
    b.sums = b.own.zeroed<int64_t>(n * size_t(sumsPerPixel));
    if (b.own.failed())
        return false;
    if (flatten(w, h, src, b.flat, params) != MP_SUCCESS)
        return false;
    clock.print("reduce LocalContrast");
    MP_prepareGeometryMethod(w, h, kFireRowAreas, params);
    return buildGradient(w, h, gradientRadius(params), sr, b.flat, b.gradient, params, clock, true);
}

} // namespace

int MP_calcPixelFire(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    const int w = width, h = height;
    const size_t n = size_t(w) * size_t(h);
    const float psf = MP_OP_PreviewScale(params), rpsf = std::sqrt(psf);
    const int sr = smoothingRadius(params, kFireRowFlames, 0.25f);
    const float heat = MP_OP_UnitValue(params->p[kFireRowHeat][0], 0.4f);
    const float aura = MP_OP_UnitValue(params->p[kFireRowAura][0], 0.5f);
    RiseJob &j = g_rise;
    j = RiseJob{};
    j.w = w;
    j.h = h;
    j.d = std::sqrt(MP_OP_UnitValue(params->p[kFireRowLength][0], 0.5f)) * rpsf * 0.01f + 0.989f;
    j.g0 = heat / rpsf * 2.0f * 0.006f + 0.001f;
    const float target = 10.0f * heat * heat * (psf + 1.0f) + 0.25f;
    j.wind = (2.0f * MP_OP_UnitValue(params->p[kFireRowWind][0], 0.5f) - 1.0f) * 1.5f;
    j.kappa = (MP_OP_UnitValue(params->p[kFireRowCohesion][0], 0.5f) + 0.1f) * 0.1f;
    colourOf(params, kFireRowTint, {0.7f, 0.22f, 0.05f}, j.tint);
    normaliseTint(j.tint);
    StepClock clock;

    RiseBuffers b;
    if (!riseStart(w, h, src, params, sr, 3, b, clock))
        return MP_OUTOFMEMORY;

    j.fixed = w < 32767 && h < 32767;
    if (j.fixed)
        convertIncrements(b.gradient, n, j.kappa, 0.0f, j.kappa, 0.0f);
    transpose(w, h, src, b.turned);
    transpose(w, h, b.gradient, b.flat);  // the flattened image is done with
    clock.print("Rotate Buffer");

    j.source = b.turned;
    j.gradient = b.flat;
    j.sums = b.sums;
    j.geometry = params->geometry_needed != 0;
    j.nMax = longestStreak(j.g0, j.d, w);
    j.z = std::sqrt(std::sqrt(float(w) * float(h)));
    runSeedBands(fireStreaks, params, &j, w, 8);
    clock.print("calc streaks");

    const float m = largestSum(b.sums, n * 3);
    const float f = m > 0.0f ? target / m : 0.0f;
    float *glow = sumsToFloats(b.sums, n * 3, f);
    clock.printFactor(f);
    j.glow = glow;

    int mode;
    float opacity;
    MP_OP_ReadCombo(params, kFireRowCombo, &mode, &opacity);
    const int soft = MP_TruncClamp(rpsf * float(w + h) * 0.2f, 0, 1 << 20);
    if (soft > 0) {
        j.frame = SMTLaunchBlock{w, h, src, dst, mode, opacity};
        j.layer = 1.0f - aura / 2.0f;
        MP_OP_RunRows(fireMerge<false>, MP_OP_Task(params, &j), h);
        clock.print("merge base");
        MP_MT_BlurFloatRGBBufferKernelSize(soft, 5, h, w, glow, glow, 12, 12);
        clock.print("soften");
        j.frame = SMTLaunchBlock{w, h, dst, dst, mode, opacity};
        j.layer = 2.0f * aura;
        MP_OP_RunRows(fireMerge<true>, MP_OP_Task(params, &j), h);
        clock.print("merge");
    } else {
        j.frame = SMTLaunchBlock{w, h, src, dst, mode, opacity};
        j.layer = 1.0f - aura / 2.0f;
        MP_OP_RunRows(fireMerge<true>, MP_OP_Task(params, &j), h);
        clock.print("merge base");
    }
    return MP_SUCCESS;
}

int MP_calcPixelSmoke(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    const int w = width, h = height;
    const size_t n = size_t(w) * size_t(h);
    const float psf = MP_OP_PreviewScale(params), rpsf = std::sqrt(psf);
    const int sr = smoothingRadius(params, kSmokeRowSmoothing, 0.25f);
    const float density = 1.2f * MP_OP_UnitValue(params->p[kSmokeRowDensity][0], 0.75f);
    RiseJob &j = g_rise;
    j = RiseJob{};
    j.w = w;
    j.h = h;
    j.d = std::sqrt(0.5f) * rpsf * 0.01f + 0.989f;
    j.g0 = density * density / rpsf * 2.0f * 0.006f + 0.001f;
    j.wind = (2.0f * MP_OP_UnitValue(params->p[kSmokeRowWind][0], 0.5f) - 1.0f) * 1.5f;
    const float q = (MP_OP_UnitValue(params->p[kSmokeRowCohesion][0], 0.4f) + 0.1f) * 0.2f;
    j.swirl = MP_OP_UnitValue(params->p[kSmokeRowSwirl][0], 0.7f) + 0.1f;
    const int reseeds = int(MP_OP_UnitValue(params->p[kSmokeRowVariation][0], 0.0f) * 100.0f + 9.0f);
    colourOf(params, kSmokeRowColour, {0.1f, 0.1f, 0.1f}, j.tint);
    StepClock clock;

    RiseBuffers b;
    float *phase = b.own.get<float>(size_t(w + h) * 8);
    float *pull = b.own.get<float>(65536);
    if (b.own.failed() || !riseStart(w, h, src, params, sr, 1, b, clock))
        return MP_OUTOFMEMORY;

    // Turbulence: six frequencies from a reseeded generator, a phase table over
    // the indices 0 .. w + h - 1; the pull of the gradient for every value.
    const float beta = 3.1415927f / float(w + h) * j.swirl;
    MP_SetRandomSeed(0x12345678);
    for (int i = 0; i < reseeds; ++i) {
        const int a = MP_Random() & 0x7FFF;
        const int c = MP_Random() & 0x7FFF;
        MP_SetRandomSeed((a << 16) + c);
    }
    const float factors[6] = {5.71f, 3.64f, 9.43f, 9.93f, 5.37f, 21.43f};
    float omega[6];
    for (int i = 0; i < 6; ++i)
        omega[i] = (float(MP_Random() % 32767) / 32767.0f + 1.5f) * factors[i] * beta;
    for (int i = 0; i < w + h; ++i) {
        const float v = float(i);
        float *P = phase + 8 * int64_t(i);
        P[0] = -std::sin(v * omega[0]);
        P[1] = std::cos(v * omega[1]);
        P[2] = std::sin(v * omega[2]);
        P[3] = 0.0f;
        P[4] = std::cos(v * omega[3]);
        P[5] = std::sin(v * omega[4]);
        P[6] = std::cos(v * omega[5]);
        P[7] = 0.0f;
    }
    for (int v = 0; v < 65536; ++v)
        pull[v] = q * (unit16(uint16_t(v)) - 0.5f);
    j.phase = phase;
    j.pull = pull;
    clock.print("create turbulence tables");

    transpose(w, h, src, b.turned);
    transpose(w, h, b.gradient, b.flat);
    clock.print("Rotate Buffer");

    j.source = b.turned;
    j.gradient = b.flat;
    j.sums = b.sums;
    j.geometry = params->geometry_needed != 0;
    j.nMax = longestStreak(j.g0, j.d, w);
    j.z = std::sqrt(std::sqrt(float(w) * float(h)));
    runSeedBands(smokeStreaks, params, &j, w, 8);
    clock.print("calc streaks");

    float *dens = sumsToFloats(b.sums, n, 1.0f);
    MP_BlurFloatBufferKernelSize(2 * sr + 6, 3, h, w, dens, dens, 4, 4);
    clock.print("soften");
    j.glow = dens;
    int mode;
    float opacity;
    MP_OP_ReadCombo(params, kSmokeRowCombo, &mode, &opacity);
    j.frame = SMTLaunchBlock{w, h, src, dst, mode, opacity};
    MP_OP_RunRows(smokeMerge, MP_OP_Task(params, &j), h);
    clock.print("merge");
    return MP_SUCCESS;
}

// ---- Soft and fluid Kirlian ------------------------------------------------------------------

namespace {

// What the flow workers read. `turned`: the source copy, the gradient and the
// averages hold pixel (x, y) at x h + y, else at y w + x.
struct FlowJob
{
    SMTLaunchBlock frame;
    int w, h;
    bool turned;
    const uint16_t *source;
    const uint16_t *gradient;
    float *average;         // three per pixel, 16-bit units
    int length;             // l, at least 1
    bool fixed;             // increments converted
    float kx, ky, oy;       // float increments kx / 65535 (G0 - 32767), ky / 65535 (G2 - 32767) - oy
    bool geometry;
};

FlowJob g_flow;

inline int64_t flowIndex(const FlowJob &j, int64_t x, int64_t y)
{
    return j.turned ? x * j.h + y : y * j.w + x;
}

// One flow streak from the centre of pixel (x, y): the mean of the source
// colours met on at most m steps of a path that starts at rest and is
// accelerated by the increments of the pixels it crosses.
void flowStreak(const FlowJob &j, int x, int y, const Params *p)
{
    const int w = j.w, h = j.h;
    float a = 1.0f;
    if (j.geometry)
        a = MP_calcGeometryMethodOpacity(x, y, w, h, kFlowRowAreas, p);
    const int m = std::max(1, MP_TruncClamp(float(j.length) * a, 0, j.length));
    int64_t sum[3] = {0, 0, 0};
    int count = 0;
    auto take = [&](int64_t at) {
        const uint16_t *s = j.source + 3 * at;
        sum[0] += s[0];
        sum[1] += s[1];
        sum[2] += s[2];
        ++count;
    };
    if (j.fixed) {
        int64_t X = int64_t((float(x) + 0.5f) * 32767.0f), Y = int64_t((float(y) + 0.5f) * 32767.0f);
        int64_t VX = 0, VY = 0;
        for (int k = 0; k < m; ++k) {
            const int64_t px = MP_ShiftRightFloor(X, 15), py = MP_ShiftRightFloor(Y, 15);
            if (px < 0 || px >= w || py < 0 || py >= h)
                break;
            const int64_t at = flowIndex(j, px, py);
            take(at);
            VX += int64_t(j.gradient[3 * at]) - 32767;
            VY += int64_t(j.gradient[3 * at + 2]) - 32767;
            X += VX;
            Y += VY;
        }
    } else {
        float px = float(x) + 0.5f, py = float(y) + 0.5f, vx = 0.0f, vy = 0.0f;
        for (int k = 0; k < m; ++k) {
            if (!insideTruncated(px, py, w, h))
                break;
            const int64_t at = flowIndex(j, int(px), int(py));
            take(at);
            vx += j.kx / 65535.0f * float(int(j.gradient[3 * at]) - 32767);
            vy += j.ky / 65535.0f * float(int(j.gradient[3 * at + 2]) - 32767) - j.oy;
            px += vx;
            py += vy;
        }
    }
    float *avg = j.average + 3 * flowIndex(j, x, y);
    for (int k = 0; k < 3; ++k)
        avg[k] = count > 0 ? float(sum[k]) / float(count) : 0.0f;
}

void flowStreaks(TaskFuncParams t)
{
    const FlowJob &j = *static_cast<const FlowJob *>(t.work);
    if (j.turned) {
        for (int x = t.first; x < t.end; ++x)
            for (int y = t.i4; y < j.h; y += t.i5)
                flowStreak(j, x, y, t.params);
    } else {
        for (int y = t.first; y < t.end; ++y)
            for (int x = t.i4; x < j.w; x += t.i5)
                flowStreak(j, x, y, t.params);
    }
}

// Merge of the averages: blended by mode and opacity; `Weighted` also takes
// the area weight (weight <= 0 keeps the source pixel).
template <bool Weighted>
void flowMerge(TaskFuncParams t)
{
    const FlowJob &j = *static_cast<const FlowJob *>(t.work);
    MP_OP_ForEachPixel(t, j.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float *avg = j.average + 3 * flowIndex(j, x, y);
        const float o[3] = {unit16(s[0]), unit16(s[1]), unit16(s[2])};
        const float e[3] = {avg[0] / 65535.0f, avg[1] / 65535.0f, avg[2] / 65535.0f};
        float c[3];
        if (Weighted)
            MP_OP_ComposeMasked(c, o, e, x, y, j.frame, t.params);
        else
            MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], e[0], e[1], e[2], j.frame.blendMode, j.frame.opacity);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

int runFlow(bool fluid, int w, int h, uint16_t *src, uint16_t *dst, Params *params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const size_t n = size_t(w) * size_t(h);
    const float psf = MP_OP_PreviewScale(params), rpsf = std::sqrt(psf);
    const int sr = smoothingRadius(params, kFlowRowSmoothing, fluid ? 0.35f : 0.4f);
    const float kappa = (MP_OP_UnitValue(params->p[kFlowRowCohesion][0], fluid ? 0.95f : 0.25f) - 0.5f) * 2.0f;
    FlowJob &j = g_flow;
    j = FlowJob{};
    j.w = w;
    j.h = h;
    j.length = std::max(1, int(rpsf * MP_OP_UnitValue(params->p[kFlowRowLength][0], fluid ? 0.748f : 0.495f) * 100.0f));
    StepClock clock;

    Buffers own;
    uint16_t *gradient = own.get<uint16_t>(n * 3);
    float *average = own.zeroed<float>(n * 3);
    uint16_t *turnedSource = fluid ? own.get<uint16_t>(n * 3) : nullptr;
    uint16_t *turnedGradient = fluid ? own.get<uint16_t>(n * 3) : nullptr;
    if (own.failed())
        return MP_OUTOFMEMORY;
    MP_prepareGeometryMethod(w, h, kFlowRowAreas, params);
    if (!buildGradient(w, h, gradientRadius(params), sr, src, gradient, params, clock, !fluid))
        return MP_OUTOFMEMORY;

    j.average = average;
    j.geometry = params->geometry_needed != 0;
    if (!fluid) {
        j.fixed = w < 32767 && h < 32767;
        if (j.fixed)
            convertIncrements(gradient, n, kappa, 0.0f, kappa, 0.0f);
        j.kx = kappa;
        j.ky = kappa;
        j.source = src;
        j.gradient = gradient;
        runSeedBands(flowStreaks, params, &j, h, 8);
        clock.print("calc streaks");
    } else {
        j.fixed = w <= 32766 && h <= 32766;
        if (j.fixed)
            convertIncrements(gradient, n, 2.0f * kappa, 0.0f, kappa, 0.15f);
        j.kx = 2.0f * kappa;
        j.ky = kappa;
        j.oy = 0.15f;
        transpose(w, h, src, turnedSource);
        transpose(w, h, gradient, turnedGradient);
        own.release(gradient);
        j.turned = true;
        j.source = turnedSource;
        j.gradient = turnedGradient;
        runSeedBands(flowStreaks, params, &j, w, 32);
    }

    int mode;
    float opacity;
    MP_OP_ReadCombo(params, kFlowRowCombo, &mode, &opacity);
    j.frame = SMTLaunchBlock{w, h, src, dst, mode, opacity};
    MP_OP_RunRows(fluid ? flowMerge<true> : flowMerge<false>, MP_OP_Task(params, &j), h);
    if (!fluid)
        clock.print("merge");
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelSoftKirlian(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runFlow(false, width, height, src, dst, params);
}

int MP_calcPixelFluidKirlian(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runFlow(true, width, height, src, dst, params);
}

// ---- Declarations ---------------------------------------------------------------------------

MP_KernelRows MP_StreakRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelKirlian).haloOf(MP_HaloScaled(25.0f)).areas(kKirlianRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelFire).haloOf(MP_HaloScaled(25.0f)).areas(kFireRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelSmoke).haloOf(MP_HaloScaled(25.0f)).areas(kSmokeRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelSoftKirlian).haloOf(MP_HaloScaled(25.0f)).areas(kFlowRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelFluidKirlian).haloOf(MP_HaloScaled(25.0f)).areas(kFlowRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
