// The edge-aware neighbourhood HDR weights: a pixel is rated by the structure
// its neighbourhood shows, each neighbour weighted by a bilateral window
// (practically uniform spatial weight times a luminance-similarity weight)
// so that a strong edge does not spread its weight across the edge. Radius 1
// runs the cross variant (the four direct neighbours).
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/engine_buffers.h"
#include "engine/gauss_kernel_table.h"
#include "engine/mp_types.h"
#include "exposure/hdr_weights.h"

namespace {

// Rates each pixel by a mean over its neighbourhood, with six operators that share one driver
// sequence. runEdge fills the global work block, then launches a plane worker that reduces RGB to
// luminance or value pairs, table workers that precompute powers and day/night terms, and a row
// worker that combines them into the encoded map. An EdgeOp describes how the operators differ:
// plane size, extra heap memory, and whether the tables must precede the plane. Workers take their
// input from the block, the parameters and global tables, so a phase must finish before another
// reads its results.
HDRWeightWorkBlock &block() { return MP_hdrWorkBlock; }

// The family's 65536-entry tables, indexed by a 16-bit value or by the
// magnitude of a signed difference (every such table is symmetric).
float g_range[MP_TABLE_SIZE];  // R(d) = 1 / (|d| / 65535 + 0.001)
// The meaning of these four tables changes with the operator: a table worker writes the functions
// its own row worker reads, so their contents hold for one run only.
float g_tabA[MP_TABLE_SIZE];
float g_tabB[MP_TABLE_SIZE];
float g_tabC[MP_TABLE_SIZE];
float g_tabD[MP_TABLE_SIZE];
int32_t g_intP[MP_TABLE_SIZE];  // P(i) = trunc((i / 65535)^p5 x 65535)
int32_t g_intD[MP_TABLE_SIZE];  // D(d) = trunc((|d| / 65535)^bp x 65535)

constexpr int kQSize = 524288;  // entries of the log operator's table Q

// Differences can exceed the table: lref in lumRGBRows reaches 2 x 65535, and a difference of
// -70000 becomes index 65535.
inline int absIndex(int d)
{
    d = d < 0 ? -d : d;
    return d > 65535 ? 65535 : d;
}

// R(0) = 1000 and R(65535) is about 0.999, so an equal neighbour counts roughly a thousand times
// as much as one at the far end of the range.
inline float R(int d) { return g_range[absIndex(d)]; }

// Valid for offsets within -k..k after fillSpatial(k); the row pointer takes negative kx.
inline float S(int ky, int kx) { return MP_GaussKernelRow(ky)[kx]; }

// Day/night term T(i) = wp (1 - |dn - i / 65535|) c.
inline float dayNight(int i, float c)
{
    const HDRWeightWorkBlock &b = block();
    return b.wp * (1.0f - MP_fabs(b.dn - MP_HDR_Unit(i))) * c;
}

// i = 16384 with e = 0.5 gives about 0.5 x 65535, stored as 32767. The clamp keeps the result
// usable as a table index and as a 16-bit plane value.
inline int powered(int i, float e)
{
    return MP_TruncClamp(MP_pow(MP_HDR_Unit(i), e) * 65535.0f, 0, 65535);
}

// S(ky, kx) = exp(-trunc((ky² + kx²) / k²) / 65535) for -k..k, the quotient in
// floating point; filled in the driver's thread.
void fillSpatial(int k)
{
    // The quotient is 0 inside the circle, 1 from the rim outwards and 2 at the corners of the
    // square, so the exponential table is read at entries 0 to 2 and the weights differ by a few
    // hundred-thousandths at most.
    const float k2 = float(k) * float(k);
    for (int ky = -k; ky <= k; ++ky) {
        float *row = MP_GaussKernelRow(ky);
        for (int kx = -k; kx <= k; ++kx)
            row[kx] = MP_expTable[std::min(65535, int(float(ky * ky + kx * kx) / k2))];
    }
}

// ---- Plane workers ------------------------------------------------------------------

template <class Fn>
void forRows(TaskFuncParams t, Fn &&fn)
{
    const HDRWeightWorkBlock &b = block();
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * b.width;
        for (int x = 0; x < b.width; ++x)
            fn(row + x, b.source + (row + x) * 3);
    }
}

// lum16 at F = 16383 (linear operator).
void lumPlane16383(TaskFuncParams t)
{
    const MP_HDR_LumWeights w = MP_HDR_Weights(t.params, 16383.0f);
    uint16_t *L = static_cast<uint16_t *>(block().planeA);
    forRows(t, [&](int64_t i, const uint16_t *s) { L[i] = uint16_t(MP_HDR_LumClamped(s, w)); });
}

// P(lum16) at F = 16384 (quadric and entropy operators).
void poweredPlane(TaskFuncParams t)
{
    const MP_HDR_LumWeights w = MP_HDR_Weights(t.params, 16384.0f);
    uint16_t *L = static_cast<uint16_t *>(block().planeA);
    // Reads g_intP, so quadricLut or entropyLut has to finish first; their operators set
    // lutBeforePlane for this.
    forRows(t, [&](int64_t i, const uint16_t *s) { L[i] = uint16_t(g_intP[MP_HDR_LumClamped(s, w)]); });
}

// Pairs (L, Y): lum16 at F = 16384 and the colourfulness (|R-L| + |G-L| + |B-L|) >> 2.
void lumRGBPlane(TaskFuncParams t)
{
    const MP_HDR_LumWeights w = MP_HDR_Weights(t.params, 16384.0f);
    int32_t *P = static_cast<int32_t *>(block().planeA);
    forRows(t, [&](int64_t i, const uint16_t *s) {
        const int L = MP_HDR_LumClamped(s, w);
        P[2 * i] = L;
        // The shift keeps Y within 196605 >> 2 = 49151. For a pixel (65535, 0, 0) with L = 20000:
        // (45535 + 20000 + 20000) >> 2 = 21383.
        P[2 * i + 1] = (std::abs(s[0] - L) + std::abs(s[1] - L) + std::abs(s[2] - L)) >> 2;
    });
}

// Log of a powered luminance: a black pixel (Lp = 0) would give minus
// infinity, so the logarithm's argument is floored at one level (1 / 65535).
constexpr float kMinLogArgument = 1.0f / 65535.0f;

// Pairs (Lp, Lg) as floats: Lp = (lum16 / 65535)^p5 (F = 16383), Lg = log2 Lp.
void logPlane(TaskFuncParams t)
{
    const MP_HDR_LumWeights w = MP_HDR_Weights(t.params, 16383.0f);
    const float e = block().exponent;
    float *P = static_cast<float *>(block().planeA);
    forRows(t, [&](int64_t i, const uint16_t *s) {
        const float lp = MP_pow(MP_HDR_Unit(MP_HDR_LumClamped(s, w)), e);
        P[2 * i] = lp;
        // The floor limits Lg to about -16 at the low end; qIndex depends on that bound to keep
        // its product small.
        P[2 * i + 1] = MP_log2(std::max(lp, kMinLogArgument));
    });
}

// Pairs (V, M): V = max(R, G, B), M = trunc(min / V x 65535) (0 for black);
// the luminance plane lum16 at F = 16384 beside them.
void satLigPlane(TaskFuncParams t)
{
    const MP_HDR_LumWeights w = MP_HDR_Weights(t.params, 16384.0f);
    int32_t *P = static_cast<int32_t *>(block().planeA);
    uint16_t *L = static_cast<uint16_t *>(block().planeB);
    forRows(t, [&](int64_t i, const uint16_t *s) {
        const int v = std::max(s[0], std::max(s[1], s[2]));
        const int m = std::min(s[0], std::min(s[1], s[2]));
        P[2 * i] = v;
        // M falls as saturation rises: a grey pixel gives 65535, a pixel with one channel at 0
        // gives 0. Black is handled apart because min / V would divide by zero.
        P[2 * i + 1] = v == 0 ? 0 : int(float(m) / float(v) * 65535.0f);
        L[i] = uint16_t(MP_HDR_LumClamped(s, w));
    });
}

// ---- Table workers --------------------------------------------------------------------

void rangeEntries(int first, int end)
{
    for (int i = first; i < end; ++i)
        g_range[i] = 1.0f / (MP_HDR_Unit(i) + 0.001f);
}

// linear: P, D and T(i) = (1 - |dn - P(i) / 65535|) wp (cross variant).
void linearLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    for (int i = t.first; i < t.end; ++i) {
        // P(i) is written first because the day/night entry below reads it; both belong to the
        // same index, so no other thread's result is needed.
        g_intP[i] = powered(i, b.exponent);
        g_intD[i] = powered(i, b.bp);
        g_tabA[i] = (1.0f - MP_fabs(b.dn - MP_HDR_Unit(g_intP[i]))) * b.wp;
    }
}

// lumrgb: R, U(i) = (4 i / 65535)^bp, T with c = 1.
void lumRGBLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    rangeEntries(t.first, t.end);
    for (int i = t.first; i < t.end; ++i) {
        // The factor 4 cancels the shift by two in lumRGBPlane, so the power applies to the full
        // colourfulness sum.
        g_tabA[i] = MP_pow(4.0f * MP_HDR_Unit(i), b.bp);
        g_tabB[i] = dayNight(i, 1.0f);
    }
}

// quadric: P, R, Z(d) = (|d| / 65535)^(4 bp), T with c = 150.
void quadricLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    rangeEntries(t.first, t.end);
    for (int i = t.first; i < t.end; ++i) {
        g_intP[i] = powered(i, b.exponent);
        g_tabA[i] = MP_pow(MP_HDR_Unit(i), 4.0f * b.bp);
        g_tabB[i] = dayNight(i, 150.0f);
    }
}

// satlig: R, J(d) = (|d| / 65535)^bp, T with c = 10.
void satLigLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    rangeEntries(t.first, t.end);
    for (int i = t.first; i < t.end; ++i) {
        g_tabA[i] = MP_pow(MP_HDR_Unit(i), b.bp);
        g_tabB[i] = dayNight(i, 10.0f);
    }
}

// lumentropy: P, R, E(i) = -(i/65535) log2(i/65535 x 0.999 + 0.001),
// H(d) = (|d| / 65535)^0.1, G(i) = (2 i / 65535)^bp, T with c = 1.
void entropyLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    rangeEntries(t.first, t.end);
    for (int i = t.first; i < t.end; ++i) {
        const float u = MP_HDR_Unit(i);
        g_intP[i] = powered(i, b.exponent);
        // The 0.001 inside the logarithm avoids log2(0) at black. The term is 0 at both ends of
        // the range, since u is 0 at one and the logarithm at the other.
        g_tabA[i] = -u * MP_log2(u * 0.999f + 0.001f);
        g_tabB[i] = MP_pow(u, 0.1f);
        // entropyQ maps z = 0..2 onto the 65536 entries, so 2 u recovers z: z = 1 lands on entry
        // 32767, whose value is about 1.
        g_tabC[i] = MP_pow(2.0f * u, b.bp);
        g_tabD[i] = dayNight(i, 1.0f);
    }
}

// Q(j) = ((j / 524287)²)^bp, a plain square when bp is within 0.001 of 1.
void logQLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    float *Q = const_cast<float *>(b.tableQ);
    // An edge control of 0.498 gives bp = 0.99998 and takes the square; 0.5 gives 0.996 and still
    // goes through MP_pow.
    const bool square = MP_fabs(1.0f - b.bp) <= 0.001f;
    // Eight table entries per slice entry: the phase cuts 65536 entries.
    for (int i = t.first * 8; i < t.end * 8; ++i) {
        const float u = float(i) / 524287.0f;
        Q[i] = square ? u * u : MP_pow(u * u, b.bp);
    }
}

// ---- Band workers -------------------------------------------------------------------------

template <class Pixel>
void bandRows(TaskFuncParams t, Pixel &&pixel)
{
    const HDRWeightWorkBlock &b = block();
    for (int y = t.first; y < t.end; ++y) {
        uint16_t *d = b.target + int64_t(y) * b.width;
        for (int x = 0; x < b.width; ++x)
            d[x] = MP_HDR_Encode(pixel(x, y));
    }
}

// A weight sum of zero gives the rating 0 instead of a division by zero.
inline float ratio(float num, float den) { return den > 0.0f ? num / den : 0.0f; }

void linearRows(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const uint16_t *L = static_cast<const uint16_t *>(b.planeA);
    const int w = b.width, h = b.height;
    if (b.radius == 1) {
        bandRows(t, [&](int x, int y) {
            int64_t n[4];
            MP_HDR_Cross(x, y, w, h, n);
            // g_tabA is indexed by the unpowered lc because linearLut already put P inside it; the
            // differences use the powered pc.
            const int lc = L[int64_t(y) * w + x], pc = g_intP[lc];
            int sum = 0;
            for (int64_t j : n)
                sum += g_intD[absIndex(g_intP[L[j]] - pc)];
            // The scale is 16 times the mean of the four: D = 4096 at each neighbour sums to
            // 16384, a factor of about 1 before the day/night term.
            return std::min(1.0f, float(sum) * (1.0f / 16383.0f) * g_tabA[lc]);
        });
        return;
    }
    bandRows(t, [&](int x, int y) {
        const int pc = g_intP[L[int64_t(y) * w + x]];
        float sum = 0.0f;
        int count = 0;
        // Where the border clips the disc, sampling starts at the border: y = 4 with s = 3 and k =
        // 6 visits row offsets -4, -1, 2 and 5. The centre is then not sampled, and the mean
        // divides by the pixels really visited.
        MP_HDR_ForDisc(x, y, w, h, b.radius, b.step, t.params, [&](int xx, int yy, int, int) {
            sum += float(g_intD[absIndex(g_intP[L[int64_t(yy) * w + xx]] - pc)]) / 65535.0f;
            ++count;
        });
        const float mean = count > 0 ? sum / float(count) : 0.0f;
        return std::min(1.0f, (1.0f - MP_fabs(b.dn - MP_HDR_Unit(pc))) * mean * b.wp);
    });
}

inline int clampU16(int64_t v) { return int(v < 0 ? 0 : (v > 65535 ? 65535 : v)); }

void lumRGBRows(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const Params *p = t.params;
    const int32_t *P = static_cast<const int32_t *>(b.planeA);
    const int w = b.width, h = b.height;
    if (b.radius == 1) {
        bandRows(t, [&](int x, int y) {
            int64_t n[4];
            MP_HDR_Cross(x, y, w, h, n);
            const int lc = P[2 * (int64_t(y) * w + x)];
            // R(lc) doubles as 1 / (l + 0.001), so colourfulness is rated relative to brightness
            // as in the disc variant. At black it is 1000, and Y = 100 would give index 100000;
            // the clamp below turns that into the last entry.
            const float rc = R(lc);
            float sr = 0.0f, srq = 0.0f;
            for (int64_t j : n) {
                const float r = R(lc - P[2 * j]);
                const float q = g_tabA[MP_TruncClamp(float(P[2 * j + 1]) * rc, 0, 65535)];
                sr += r;
                srq += r * q;
            }
            return std::min(1.0f, g_tabB[lc] * ratio(srq, sr));
        });
        return;
    }
    bandRows(t, [&](int x, int y) {
        const uint16_t *s = b.source + (int64_t(y) * w + x) * 3;
        // The disc variant takes the centre luminance in floating point from the source, so l may
        // pass 1 when the weights sum to more. The wide bounds of lref allow for that, and
        // absIndex limits the resulting difference.
        const float l = p->lumr * MP_HDR_Unit(s[0]) + p->lumg * MP_HDR_Unit(s[1]) + p->lumb * MP_HDR_Unit(s[2]);
        const int lref = MP_TruncClamp(l * 65535.0f, -65535, 2 * 65535);
        float sa = 0.0f, saq = 0.0f;
        MP_HDR_ForDisc(x, y, w, h, b.radius, b.step, p, [&](int xx, int yy, int ky, int kx) {
            const int64_t j = int64_t(yy) * w + xx;
            const float a = S(ky, kx) * R(lref - P[2 * j]);
            const float q = g_tabA[MP_TruncClamp(float(P[2 * j + 1]) / (l + 0.001f), 0, 65535)];
            sa += a;
            saq += a * q;
        });
        return MP_ClampUnit(b.wp * saq * (1.0f - MP_fabs(b.dn - l)) / (sa > 0.0f ? sa : 1.0f));
    });
}

// Q index of a log difference: trunc(524287 |d|) & 0x7FFFF. With the floored
// logarithm |d| stays below 17, so the product fits an int.
inline int qIndex(float d)
{
    // d = 1 reaches the last entry, 524287. Beyond that the mask wraps: d = 1.5 gives 786430,
    // which becomes 262142.
    return MP_TruncClamp(MP_fabs(d) * 524287.0f, 0, 1 << 30) & 0x7FFFF;
}

inline float fourthRoot(float v) { return std::sqrt(std::sqrt(v)); }

void logRows(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const float *P = static_cast<const float *>(b.planeA);
    const float *Q = b.tableQ;
    const int w = b.width, h = b.height;
    const bool cross = b.radius == 1;
    bandRows(t, [&](int x, int y) {
        const int64_t c = int64_t(y) * w + x;
        const float lpc = P[2 * c], lgc = P[2 * c + 1];
        float sa = 0.0f, saq = 0.0f;
        auto add = [&](int64_t j, float spatial) {
            const float d = P[2 * j + 1] - lgc;
            const float a = spatial / (MP_fabs(d) + 0.001f);
            sa += a;
            saq += a * Q[qIndex(d)];
        };
        float v;
        if (cross) {
            int64_t n[4];
            MP_HDR_Cross(x, y, w, h, n);
            for (int64_t j : n)
                add(j, 1.0f);
            v = std::min(1.0f, (1.0f - MP_fabs(b.dn - lpc)) * b.wp * 150.0f * ratio(saq, sa));
        } else {
            MP_HDR_ForDisc(x, y, w, h, b.radius, b.step, t.params,
                           [&](int xx, int yy, int ky, int kx) { add(int64_t(yy) * w + xx, S(ky, kx)); });
            v = MP_ClampUnit(150.0f * b.wp * saq * (1.0f - MP_fabs(b.dn - lpc)) / (sa > 0.0f ? sa : 1.0f));
        }
        // The clamp comes before the root so that a negative value cannot turn into NaN. The root
        // lifts small weights: 0.0016 becomes 0.2.
        return fourthRoot(MP_ClampUnit(v));
    });
}

void quadricRows(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const uint16_t *P = static_cast<const uint16_t *>(b.planeA);
    const int w = b.width, h = b.height;
    const bool cross = b.radius == 1;
    bandRows(t, [&](int x, int y) {
        const int pc = P[int64_t(y) * w + x];
        float sa = 0.0f, saq = 0.0f;
        if (cross) {
            int64_t n[4];
            MP_HDR_Cross(x, y, w, h, n);
            for (int64_t j : n) {
                const int d = absIndex(pc - P[j]);
                sa += g_range[d];
                saq += g_range[d] * g_tabA[d];
            }
        } else {
            // The range weight enters the weight and the rated value alike.
            MP_HDR_ForDisc(x, y, w, h, b.radius, b.step, t.params, [&](int xx, int yy, int ky, int kx) {
                const int d = absIndex(pc - P[int64_t(yy) * w + xx]);
                const float a = S(ky, kx) * g_range[d];
                sa += a;
                saq += a * (g_range[d] * g_tabA[d]);
            });
        }
        const float v = MP_ClampUnit(ratio(saq, sa) * g_tabB[pc]);
        // An eighth root, which lifts small ratings strongly: 1 / 256 becomes 0.5.
        return std::sqrt(std::sqrt(std::sqrt(v)));
    });
}

void satLigRows(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const int32_t *P = static_cast<const int32_t *>(b.planeA);
    const uint16_t *L = static_cast<const uint16_t *>(b.planeB);
    const int w = b.width, h = b.height;
    const bool cross = b.radius == 1;
    bandRows(t, [&](int x, int y) {
        const int64_t c = int64_t(y) * w + x;
        const int lc = L[c], vc = P[2 * c], mc = P[2 * c + 1];
        float sa = 0.0f, saq = 0.0f;
        auto add = [&](int64_t j, float spatial) {
            const float a = spatial * R(lc - L[j]);
            // Two terms of up to 1 each, one for the min/max ratio and one for the brightest
            // channel, so q can reach 2 before the final clamp.
            const float q = g_tabA[absIndex(P[2 * j + 1] - mc)] + g_tabA[absIndex(P[2 * j] - vc)];
            sa += a;
            saq += a * q;
        };
        if (cross) {
            // Only the denominator grows here, so the centre damps the mean: with four neighbours
            // of equal luminance and rating q the result is about 4 q / 5, and with very unlike
            // neighbours it falls towards 0.
            sa += S(0, 0) * R(0);  // the centre with rated value 0
            int64_t n[4];
            MP_HDR_Cross(x, y, w, h, n);
            for (int64_t j : n)
                add(j, S(0, 1));
        } else {
            MP_HDR_ForDisc(x, y, w, h, b.radius, b.step, t.params,
                           [&](int xx, int yy, int ky, int kx) { add(int64_t(yy) * w + xx, S(ky, kx)); });
        }
        return std::sqrt(MP_ClampUnit(ratio(saq, sa) * g_tabB[lc]));
    });
}

// G(trunc(z x 32767.5) & 0xFFFF), z = clamp(E + H, 0, 2).
inline float entropyQ(float z)
{
    return g_tabC[int(MP_clamp(z, 0.0f, 2.0f) * 32767.5f) & 0xFFFF];
}

void entropyRows(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const uint16_t *P = static_cast<const uint16_t *>(b.planeA);
    const int w = b.width, h = b.height;
    const bool cross = b.radius == 1;
    // The limit of 2^30 leaves room for subtracting a 16-bit level without overflowing an int.
    const int dnLevel = MP_TruncClamp(b.dn * 65535.0f, -(1 << 30), 1 << 30);
    bandRows(t, [&](int x, int y) {
        const int pc = P[int64_t(y) * w + x];
        float sa = 0.0f, saq = 0.0f;
        auto add = [&](int64_t j, float spatial) {
            const int pn = P[j];
            const int d = absIndex(pc - pn);
            const float a = spatial * g_range[d];
            sa += a;
            saq += a * entropyQ(g_tabA[pn] + g_tabB[d]);
        };
        if (cross) {
            const float a = S(0, 0) * R(0);
            sa += a;
            // For the centre d = 0 and H(0) = 0, so its rating is the entropy term alone; unlike
            // in satLigRows it adds to the numerator too.
            saq += a * entropyQ(g_tabA[pc]);
            int64_t n[4];
            MP_HDR_Cross(x, y, w, h, n);
            for (int64_t j : n)
                add(j, S(0, 1));
            return MP_ClampUnit(g_tabD[pc] * ratio(saq, sa));
        }
        MP_HDR_ForDisc(x, y, w, h, b.radius, b.step, t.params,
                       [&](int xx, int yy, int ky, int kx) { add(int64_t(yy) * w + xx, S(ky, kx)); });
        // g_tabD already contains wp and serves the cross; here wp is applied separately below. dn
        // = 0.5 gives level 32767, so for white this term is about 0.5.
        const float day = 1.0f - float(std::abs(dnLevel - pc)) / 65535.0f;
        return MP_ClampUnit(b.wp * saq * day / (sa > 0.0f ? sa : 1.0f));
    });
}

// ---- Driver sequence --------------------------------------------------------------------

struct EdgeOp
{
    uint64_t planeBytesPerPixel;  // scratch block: 2 (luminance plane) or 8 (pair plane)
    bool ownLumPlane;             // satlig: a heap luminance plane beside the pairs
    bool qTable;                  // loglinear: the heap table Q
    bool spatial;                 // all but linear
    MP_TaskFunc plane, lut, rows;
    bool lutBeforePlane;          // the plane reads P
};

int runEdge(int width, int height, uint16_t *src, uint16_t *dst, Params *p, const EdgeOp &op)
{
    HDRWeightWorkBlock &b = block();
    int k = 1, s = 1;
    MP_HDR_RadiusAndStep(p, p->p[kHDRRowRadius][0], &k, &s);
    const uint64_t pixels = MP_PixelCount(width, height);
    void *plane = MP_GetBuffer(pixels * op.planeBytesPerPixel);
    if (!plane)
        return MP_OUTOFMEMORY;
    // Both heap blocks are released when runEdge returns, so planeB and tableQ in the work block
    // are usable only during the phases below.
    std::unique_ptr<uint16_t[]> lum;
    std::unique_ptr<float[]> q;
    if (op.ownLumPlane) {
        lum.reset(new (std::nothrow) uint16_t[pixels]);
        if (!lum)
            return MP_OUTOFMEMORY;
    }
    if (op.qTable) {
        q.reset(new (std::nothrow) float[kQSize]);
        if (!q)
            return MP_OUTOFMEMORY;
    }
    // The allocations have succeeded by now; earlier returns leave the work block as it was. The
    // fields must be complete before the first launch.
    b.width = width;
    b.height = height;
    b.radius = k;
    b.step = s;
    b.source = src;
    b.target = dst;
    b.planeA = plane;
    b.planeB = lum.get();
    b.tableQ = q.get();
    b.dn = p->p[kHDRRowDayNight][0];
    b.wp = MP_HDR_WeightPower(p->p[kHDRRowWeight][0]);
    b.bp = MP_HDR_EdgeExponent(p->p[kHDRRowEdge][0]);
    b.exponent = p->p[kHDRRowExponent][0];

    // The operator's table phase runs on one side of the plane phase or the other, never twice.
    // Plane workers that look up P need it first; the other plane workers read no table of this
    // file.
    if (op.lutBeforePlane)
        MP_HDR_RunTable(op.lut, p);
    MP_HDR_RunPlane(op.plane, p, height);
    // Needed even for k = 1, because satlig and lumentropy read S(0, 0) and S(0, 1) in their cross
    // variant.
    if (op.spatial)
        fillSpatial(k);
    if (!op.lutBeforePlane)
        MP_HDR_RunTable(op.lut, p);
    if (op.qTable)
        MP_HDR_RunTable(logQLut, p);
    MP_HDR_RunBands(op.rows, p, height);
    return MP_HDR_Status();
}

// Occupies the lut slot of loglinear, since runEdge launches lut without a null test; that
// operator's own table is Q, filled by logQLut.
void noTable(TaskFuncParams) {}

} // namespace

int MP_calcPixelHDRlinear(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    // No spatial table is needed: the disc callback in linearRows ignores the offsets and takes a
    // plain mean.
    return runEdge(width, height, src, dst, p, EdgeOp{2, false, false, false, lumPlane16383, linearLut, linearRows, false});
}

int MP_calcPixelHDRlumrgb(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runEdge(width, height, src, dst, p, EdgeOp{8, false, false, true, lumRGBPlane, lumRGBLut, lumRGBRows, false});
}

int MP_calcPixelHDRloglinear(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runEdge(width, height, src, dst, p, EdgeOp{8, false, true, true, logPlane, noTable, logRows, false});
}

int MP_calcPixelHDRquadriclinear(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runEdge(width, height, src, dst, p, EdgeOp{2, false, false, true, poweredPlane, quadricLut, quadricRows, true});
}

int MP_calcPixelHDRsatlig(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    // The V and M pairs fill the eight-byte buffer, so the luminance needs ownLumPlane; without it
    // planeB would be null.
    return runEdge(width, height, src, dst, p, EdgeOp{8, true, false, true, satLigPlane, satLigLut, satLigRows, false});
}

int MP_calcPixelHDRlumentropy(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runEdge(width, height, src, dst, p, EdgeOp{2, false, false, true, poweredPlane, entropyLut, entropyRows, true});
}
