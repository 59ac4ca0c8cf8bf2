// The separable box blur family: one templated running-sum engine, and the
// members that choose element type, channels, edge rule, threading and the
// split of the kernel size over the passes.
#include "engine/box_blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <new>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/huge_pages.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/thread_pool.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

inline int wrapIndex(int64_t i, int n)
{
    const int64_t m = i % n;
    return int(m < 0 ? m + n : m);
}

// Large scratch buffers are touched page by page right after allocation; on
// 4 KiB pages the faults cost more than the blur itself. Buffers of 4 MiB and
// more go on huge pages.
void *allocScratch(size_t bytes) { return MP_AllocHugeBlock(bytes, 2 * MP_HUGE_PAGE_BYTES); }

// ---- Output rules ---------------------------------------------------------------

// The window mean rounded to the nearest level, floor((S + r) / (2r + 1))
// (never a tie: the divisor is odd), both halves of a pass, so a flat area
// keeps its level. One multiplication by the reciprocal in double precision:
// with a half added, the exact quotient lies at least 0.5 / (2r + 1) away from
// the next integer, far more than the product's rounding error (below 2^-30
// for quotients under 2^18), so truncating the product gives the exact
// result. Signed sums are raised by 32768 (2r + 1) first so that the quotient
// is positive and truncation is the floor.
template <typename T>
struct IntRule
{
    using Acc = int64_t;
    static constexpr int64_t kOffset = std::is_signed<T>::value ? 32768 : 0;
    double bias;
    double inv;
    explicit IntRule(int r)
    {
        const double d = 2.0 * double(r) + 1.0;
        bias = double(r) + 0.5 + double(kOffset) * d;
        inv = 1.0 / d;
    }
    T h(Acc s) const { return T(int64_t((double(s) + bias) * inv) - kOffset); }
    T v(Acc s) const { return h(s); }
};

// The same rule for unsigned values with the sums in 32-bit ints: exact while
// 65535 (2r + 1) < 2^31, i.e. up to radius 16383. Vectorises, unlike the
// 64-bit form.
struct UnsignedRule32
{
    using Acc = int32_t;
    double bias;
    double inv;
    explicit UnsignedRule32(int r) : bias(double(r) + 0.5), inv(1.0 / (2.0 * double(r) + 1.0)) {}
    uint16_t h(Acc s) const { return uint16_t(int32_t((double(s) + bias) * inv)); }
    uint16_t v(Acc s) const { return h(s); }
};
const int kMaxRadius32 = 16383;

// Window means in single precision; the final (vertical) result is kept >= 0.
struct FloatMeanRule
{
    using Acc = float;
    float k;
    explicit FloatMeanRule(int r) : k(float(1.0 / (2.0 * r + 1.0))) {}
    float h(Acc s) const { return s * k; }
    float v(Acc s) const
    {
        const float x = s * k;
        return x < 0.0f ? 0.0f : x;
    }
};

// Raw horizontal sums, vertical sums times 1 / d / d, d = 2r + 1.
struct FloatSumRule
{
    using Acc = float;
    float k;
    explicit FloatSumRule(int r)
    {
        const float d = float(2 * r + 1);
        k = 1.0f / d / d;
    }
    float h(Acc s) const { return s; }
    float v(Acc s) const { return s * k; }
};

// The vertical step of the unsigned 32-bit rule eight values at a time
// (GCC vector extensions; the build's -O2 does not vectorise the plain loop).
// Returns how many values it did; the caller finishes the rest.
size_t columnsUnsigned8(const uint16_t *a, const uint16_t *b, uint16_t *o, int32_t *s, size_t count,
                        const UnsignedRule32 &rule)
{
    typedef uint16_t U16x8 __attribute__((vector_size(16)));
    typedef int32_t I32x8 __attribute__((vector_size(32)));
    typedef double F64x8 __attribute__((vector_size(64)));
    size_t e = 0;
    for (; e + 8 <= count; e += 8) {
        U16x8 va, vb;
        I32x8 sum;
        std::memcpy(&va, a + e, sizeof va);
        std::memcpy(&vb, b + e, sizeof vb);
        std::memcpy(&sum, s + e, sizeof sum);
        sum += __builtin_convertvector(va, I32x8);
        const F64x8 q = (__builtin_convertvector(sum, F64x8) + rule.bias) * rule.inv;
        const U16x8 o16 = __builtin_convertvector(__builtin_convertvector(q, I32x8), U16x8);
        std::memcpy(o + e, &o16, sizeof o16);
        sum -= __builtin_convertvector(vb, I32x8);
        std::memcpy(s + e, &sum, sizeof sum);
    }
    return e;
}

// ---- Running-sum passes --------------------------------------------------------------

// One blur pass: horizontal from src into tmp, vertical from tmp into dst.
// STRIDE values per pixel, of which the channels in MASK are blurred.
template <typename T, typename Rule, int STRIDE, unsigned MASK, bool WRAP>
struct Pass
{
    using Acc = typename Rule::Acc;
    const T *src;
    T *tmp;
    T *dst;
    Acc *sums;  // STRIDE per column, for the vertical half
    int width;
    int height;
    int r;
    Rule rule;

    static constexpr bool blurred(int ch) { return (MASK >> ch) & 1u; }

    void row(int y) const
    {
        const int n = width;
        const T *p = src + size_t(y) * size_t(n) * STRIDE;
        T *o = tmp + size_t(y) * size_t(n) * STRIDE;
        Acc s[STRIDE];
        if (WRAP) {
            for (int ch = 0; ch < STRIDE; ++ch)
                s[ch] = Acc(0);
            for (int k = -r; k <= r - 1; ++k) {
                const T *q = p + size_t(wrapIndex(k, n)) * STRIDE;
                for (int ch = 0; ch < STRIDE; ++ch)
                    if (blurred(ch))
                        s[ch] += Acc(q[ch]);
            }
            int ia = wrapIndex(r, n);
            int is = wrapIndex(-int64_t(r), n);
            for (int j = 0; j < n; ++j) {
                const T *a = p + size_t(ia) * STRIDE;
                const T *b = p + size_t(is) * STRIDE;
                for (int ch = 0; ch < STRIDE; ++ch) {
                    if (!blurred(ch))
                        continue;
                    s[ch] += Acc(a[ch]);
                    o[size_t(j) * STRIDE + ch] = rule.h(s[ch]);
                    s[ch] -= Acc(b[ch]);
                }
                ia = ia + 1 == n ? 0 : ia + 1;
                is = is + 1 == n ? 0 : is + 1;
            }
            return;
        }
        // Repeat edges: the window starts as r copies of p[0] plus p[0..r-1]
        // (r <= n - 1 here, the radius being limited to width - 1).
        for (int ch = 0; ch < STRIDE; ++ch)
            s[ch] = blurred(ch) ? Acc(p[ch]) * Acc(r) : Acc(0);
        for (int k = 0; k < r; ++k)
            for (int ch = 0; ch < STRIDE; ++ch)
                if (blurred(ch))
                    s[ch] += Acc(p[size_t(k) * STRIDE + ch]);
        auto step = [&](int j, int add, int sub) {
            for (int ch = 0; ch < STRIDE; ++ch) {
                if (!blurred(ch))
                    continue;
                s[ch] += Acc(p[size_t(add) * STRIDE + ch]);
                o[size_t(j) * STRIDE + ch] = rule.h(s[ch]);
                s[ch] -= Acc(p[size_t(sub) * STRIDE + ch]);
            }
        };
        if (2 * r < n) {
            // Left edge, interior and right edge without index clamping.
            for (int j = 0; j < r; ++j)
                step(j, j + r, 0);
            interior(p, o, n, s);
            for (int j = n - r; j < n; ++j)
                step(j, n - 1, j - r);
        } else {
            for (int j = 0; j < n; ++j)
                step(j, std::min(j + r, n - 1), std::max(j - r, 0));
        }
    }

    // Outputs r .. n-r-1 of a row: no index clamping, and the sums in scalar
    // locals (kept in registers; a sums array round-trips through memory on
    // every value and costs several times the arithmetic).
    void interior(const T *p, T *o, int n, Acc *s) const
    {
        static_assert(STRIDE == 1 || STRIDE == 3, "one or three values per pixel");
        Acc a0 = s[0];
        Acc a1 = STRIDE == 3 ? s[1 % STRIDE] : Acc(0);
        Acc a2 = STRIDE == 3 ? s[2 % STRIDE] : Acc(0);
        const T *pa = p + size_t(2 * r) * STRIDE;
        const T *pb = p;
        T *po = o + size_t(r) * STRIDE;
        for (int j = r; j < n - r; ++j) {
            if (blurred(0)) {
                a0 += Acc(pa[0]);
                po[0] = rule.h(a0);
                a0 -= Acc(pb[0]);
            }
            if (STRIDE == 3 && blurred(1)) {
                a1 += Acc(pa[1 % STRIDE]);
                po[1 % STRIDE] = rule.h(a1);
                a1 -= Acc(pb[1 % STRIDE]);
            }
            if (STRIDE == 3 && blurred(2)) {
                a2 += Acc(pa[2 % STRIDE]);
                po[2 % STRIDE] = rule.h(a2);
                a2 -= Acc(pb[2 % STRIDE]);
            }
            pa += STRIDE;
            pb += STRIDE;
            po += STRIDE;
        }
        s[0] = a0;
        if (STRIDE == 3) {
            s[1 % STRIDE] = a1;
            s[2 % STRIDE] = a2;
        }
    }

    // Columns c0..c1-1 of tmp into dst.
    void columns(int c0, int c1) const
    {
        if (c0 >= c1)
            return;
        const int h = height;
        const size_t stride = size_t(width) * STRIDE;
        const size_t e0 = size_t(c0) * STRIDE;
        const size_t count = size_t(c1 - c0) * STRIDE;
        Acc *s = sums + e0;
        auto addRow = [&](int y, Acc times) {
            const T *q = tmp + size_t(y) * stride + e0;
            for (size_t e = 0; e < count; ++e)
                if (blurred(int(e % STRIDE)))
                    s[e] += Acc(q[e]) * times;
        };
        for (size_t e = 0; e < count; ++e)
            s[e] = Acc(0);
        if (WRAP) {
            for (int k = -r; k <= r - 1; ++k)
                addRow(wrapIndex(k, h), Acc(1));
        } else {
            // r copies of row 0, then rows 0..r-1 clamped to the last row.
            addRow(0, Acc(r));
            const int direct = std::min(r, h);
            for (int k = 0; k < direct; ++k)
                addRow(k, Acc(1));
            if (r > h)
                addRow(h - 1, Acc(r - h));
        }
        int ia = WRAP ? wrapIndex(r, h) : 0;
        int is = WRAP ? wrapIndex(-int64_t(r), h) : 0;
        for (int i = 0; i < h; ++i) {
            const int add = WRAP ? ia : std::min(i + r, h - 1);
            const int sub = WRAP ? is : std::max(i - r, 0);
            const T *a = tmp + size_t(add) * stride + e0;
            const T *b = tmp + size_t(sub) * stride + e0;
            T *o = dst + size_t(i) * stride + e0;
            if (MASK == (1u << STRIDE) - 1u) {
                // Every value of the stripe blurred: one flat loop the compiler
                // can vectorise (the temporary never overlaps the target).
                const T *__restrict pa = a;
                const T *__restrict pb = b;
                T *__restrict po = o;
                Acc *__restrict ps = s;
                size_t e = 0;
                if constexpr (std::is_same<Rule, UnsignedRule32>::value)
                    e = columnsUnsigned8(pa, pb, po, ps, count, rule);
                for (; e < count; ++e) {
                    const Acc sum = ps[e] + Acc(pa[e]);
                    po[e] = rule.v(sum);
                    ps[e] = sum - Acc(pb[e]);
                }
            } else {
                for (size_t c = 0; c < count; c += STRIDE) {
                    for (int ch = 0; ch < STRIDE; ++ch) {
                        if (!blurred(ch))
                            continue;
                        Acc &sum = s[c + ch];
                        sum += Acc(a[c + ch]);
                        o[c + ch] = rule.v(sum);
                        sum -= Acc(b[c + ch]);
                    }
                }
            }
            if (WRAP) {
                ia = ia + 1 == h ? 0 : ia + 1;
                is = is + 1 == h ? 0 : is + 1;
            }
        }
    }

    static void rowsWorker(TaskFuncParams t)
    {
        const Pass *p = static_cast<const Pass *>(t.work);
        for (int y = t.first; y < t.end; ++y)
            p->row(y);
    }

    // Stripe i4 of i5: columns [k * width / S, (k + 1) * width / S).
    static void columnsWorker(TaskFuncParams t)
    {
        const Pass *p = static_cast<const Pass *>(t.work);
        p->columns(t.first, t.end);
    }
};

// Per-pass radii as runs of (radius, repeat count), radii already > 0.
using PassPlan = std::vector<std::pair<int, int>>;

int limitRadius(int64_t r, int width)
{
    return int(std::min<int64_t>(r, int64_t(width) - 1));
}

// Every pass the same radius size / passes.
PassPlan uniformPlan(int64_t kernelSize, int64_t passes, int width)
{
    PassPlan plan;
    if (passes <= 0)
        return plan;
    const int r = limitRadius(kernelSize / passes, width);
    if (r > 0)
        plan.emplace_back(r, int(std::min<int64_t>(passes, 0x7FFFFFFF)));
    return plan;
}

// Pass k takes min(remaining, e) and the remainder drops by e, to 0.
PassPlan portionPlan(int64_t total, int64_t passes, int64_t e, int width)
{
    PassPlan plan;
    if (passes <= 0 || e <= 0 || total <= 0)
        return plan;
    const int64_t full = std::min(total / e, passes);
    if (full > 0) {
        const int r = limitRadius(e, width);
        if (r > 0)
            plan.emplace_back(r, int(full));
    }
    const int64_t rest = total - full * e;
    if (full < passes && rest > 0) {
        const int r = limitRadius(rest, width);
        if (r > 0)
            plan.emplace_back(r, 1);
    }
    return plan;
}

// One pass: single-threaded, or thread-count row bands for the horizontal
// half and as many column stripes for the vertical half.
template <typename P>
void runPass(P &pass, bool threaded)
{
    if (!threaded) {
        for (int y = 0; y < pass.height; ++y)
            pass.row(y);
        pass.columns(0, pass.width);
        return;
    }
    const int stripes = MP_MT_ThreadCount();
    TaskFuncParams t{};
    t.work = &pass;
    t.i5 = stripes;
    int start = 0;
    for (int b = 1; b <= stripes; ++b) {
        const int end = std::min(int(double(b) * pass.height / stripes), pass.height);
        if (start < end) {
            t.first = start;
            t.end = end;
            MP_MT_SubmitTask(P::rowsWorker, t);
        }
        start = std::max(start, end);
    }
    MP_MT_WaitForTasks();
    for (int s = 0; s < stripes; ++s) {
        const int c0 = int(int64_t(s) * pass.width / stripes);
        const int c1 = int(int64_t(s + 1) * pass.width / stripes);
        if (c0 < c1) {
            t.first = c0;
            t.end = c1;
            t.i4 = s;
            MP_MT_SubmitTask(P::columnsWorker, t);
        }
    }
    MP_MT_WaitForTasks();
}

// Runs the plan. Everything is allocated before the target is written. The
// multithreaded form cuts the horizontal half into thread-count row bands and
// the vertical half into as many column stripes.
template <typename T, typename Rule, int STRIDE, unsigned MASK, bool WRAP>
int runPlan(const PassPlan &plan, bool threaded, int width, int height, const T *source, T *target, T *temp)
{
    using P = Pass<T, Rule, STRIDE, MASK, WRAP>;
    using Acc = typename Rule::Acc;
    if (plan.empty())
        return MP_SUCCESS;
    const size_t values = size_t(width) * size_t(height) * STRIDE;
    if (values > SIZE_MAX / sizeof(T))
        return MP_OUTOFMEMORY;  // no buffer of that size can exist
    T *ownTemp = nullptr;
    if (!temp) {
        ownTemp = static_cast<T *>(allocScratch(values * sizeof(T)));
        if (!ownTemp)
            return MP_OUTOFMEMORY;
        temp = ownTemp;
    }
    Acc *sums = static_cast<Acc *>(allocScratch(size_t(width) * STRIDE * sizeof(Acc)));
    if (!sums) {
        std::free(ownTemp);
        return MP_OUTOFMEMORY;
    }

    bool first = true;
    for (const auto &run : plan) {
        for (int k = 0; k < run.second; ++k) {
            const T *from = first ? source : target;
            first = false;
            if constexpr (std::is_same<Rule, IntRule<uint16_t>>::value) {
                if (run.first <= kMaxRadius32) {
                    // The sums buffer holds 8 bytes per value, room for the 4 used here.
                    Pass<T, UnsignedRule32, STRIDE, MASK, WRAP> pass{
                        from, temp, target, reinterpret_cast<int32_t *>(sums), width, height, run.first,
                        UnsignedRule32(run.first)};
                    runPass(pass, threaded);
                    continue;
                }
            }
            P pass{from, temp, target, sums, width, height, run.first, Rule(run.first)};
            runPass(pass, threaded);
        }
    }
    std::free(sums);
    std::free(ownTemp);
    return MP_SUCCESS;
}

// ---- Bands of rows of the 16-bit plane blur ------------------------------------------
//
// The same window sums as the running-sum passes, taken straight: each pass
// is the box of radius r with clamped indices, horizontally
// sum_k v[y][clamp(x + k)], then vertically sum_k h[clamp(y + k)][x], each
// half rounded by UnsignedRule32. The sums are exact integers, so any order
// of adding them gives the same words.

#define TV_BAND_INLINE inline __attribute__((always_inline))
// The 64-byte vectors below pass between functions built for AVX2; GCC notes
// that their ABI differs from a plain build's, which these file-local calls never meet.
#pragma GCC diagnostic ignored "-Wpsabi"

typedef uint16_t BandU16x8 __attribute__((vector_size(16)));
typedef int32_t BandI32x8 __attribute__((vector_size(32)));
typedef double BandF64x8 __attribute__((vector_size(64)));
typedef float BandF32x8 __attribute__((vector_size(32)));

// UnsignedRule32 with the product in single precision up to radius
// MP_BOX_BAND_SINGLE_RADIUS (MP_BoxBandMeanSingle, the same words).
struct BandRule : UnsignedRule32
{
    bool single;
    float fbias, finv;
    int r_;
    explicit BandRule(int r)
        : UnsignedRule32(r), single(r <= MP_BOX_BAND_SINGLE_RADIUS), fbias(float(r) + 0.5f),
          finv(1.0f / (2.0f * float(r) + 1.0f)), r_(r)
    {
    }
    uint16_t h(int32_t s) const { return single ? MP_BoxBandMeanSingle(s, r_) : UnsignedRule32::h(s); }
    uint16_t v(int32_t s) const { return h(s); }
};

TV_BAND_INLINE BandI32x8 bandLoad(const uint16_t *p)
{
    BandU16x8 v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, BandI32x8);
}

TV_BAND_INLINE void bandStore(uint16_t *o, BandI32x8 sum, const BandRule &rule)
{
    BandI32x8 w;
    if (rule.single) {
        const BandF32x8 q = (__builtin_convertvector(sum, BandF32x8) + rule.fbias) * rule.finv;
        w = __builtin_convertvector(q, BandI32x8);
    } else {
        const BandF64x8 q = (__builtin_convertvector(sum, BandF64x8) + rule.bias) * rule.inv;
        w = __builtin_convertvector(q, BandI32x8);
    }
    const BandU16x8 o16 = __builtin_convertvector(w, BandU16x8);
    std::memcpy(o, &o16, sizeof o16);
}

// One row: o[x] = rule(sum of in[clamp(x + k)], k = -r..r), r <= n - 1.
template <bool Wide>
TV_BAND_INLINE void bandRow(const uint16_t *in, uint16_t *o, int n, int r, const BandRule &rule)
{
    int x = 0;
    auto one = [&](int j) {
        int32_t s = 0;
        for (int k = -r; k <= r; ++k)
            s += in[std::min(std::max(j + k, 0), n - 1)];
        o[j] = rule.h(s);
    };
    if (r <= 16 && n >= 2 * r + 1 + 8) {
        for (; x < r; ++x)
            one(x);
        for (; x + 8 <= n - r; x += 8) {
            BandI32x8 s = bandLoad(in + x - r);
            for (int k = 1; k <= 2 * r; ++k)
                s += bandLoad(in + x - r + k);
            bandStore(o + x, s, rule);
        }
        for (; x < n; ++x)
            one(x);
        return;
    }
    // Wide windows: the running sum of the whole-plane pass.
    int32_t s = int32_t(in[0]) * r;
    for (int k = 0; k < r; ++k)
        s += in[k];
    for (int j = 0; j < n; ++j) {
        s += in[std::min(j + r, n - 1)];
        o[j] = rule.h(s);
        s -= in[std::max(j - r, 0)];
    }
}

// Rows [lo, hi) of the vertical half from the rows [from, ...) held in h
// (n values each), indices clamped to 0..height-1, into o (n values a row).
template <bool Wide>
TV_BAND_INLINE void bandColumns(const uint16_t *h, int from, int height, int n, int r, int lo, int hi,
                                int32_t *sums, uint16_t *o, const BandRule &rule)
{
    auto rowOf = [&](int y) { return h + size_t(std::min(std::max(y, 0), height - 1) - from) * size_t(n); };
    std::memset(sums, 0, size_t(n) * sizeof(int32_t));
    for (int k = -r; k <= r; ++k) {
        const uint16_t *q = rowOf(lo + k);
        int x = 0;
        for (; x + 8 <= n; x += 8) {
            BandI32x8 s;
            std::memcpy(&s, sums + x, sizeof s);
            s += bandLoad(q + x);
            std::memcpy(sums + x, &s, sizeof s);
        }
        for (; x < n; ++x)
            sums[x] += q[x];
    }
    for (int y = lo; y < hi; ++y) {
        uint16_t *out = o + size_t(y - lo) * size_t(n);
        const bool more = y + 1 < hi;
        const uint16_t *a = rowOf(y + 1 + r), *b = rowOf(y - r);
        int x = 0;
        for (; x + 8 <= n; x += 8) {
            BandI32x8 s;
            std::memcpy(&s, sums + x, sizeof s);
            bandStore(out + x, s, rule);
            if (more) {
                s += bandLoad(a + x) - bandLoad(b + x);
                std::memcpy(sums + x, &s, sizeof s);
            }
        }
        for (; x < n; ++x) {
            out[x] = rule.v(sums[x]);
            if (more)
                sums[x] += int32_t(a[x]) - int32_t(b[x]);
        }
    }
}

// The stretch of the first pass's source, v = 4 ((s - from) 16383 / range)
// in integers (MP_MT_NormalizeUnsignedShortBuffer's), for s in from ..
// from + range: n = (s - from) 16383 is below 2^30, and (n + 1/2) / range
// lies at least 1/2 / range >= 2^-17 from the integers on either side, so
// its double product with the rounded reciprocal (within 2^-21 of it)
// truncates to the integer quotient.
struct BandStretch
{
    int from = 0;
    int range = 0;  // 0: no stretch
    double inv = 0.0;
    BandStretch(int f, int r) : from(f), range(r), inv(r > 0 ? 1.0 / double(r) : 0.0) {}
    uint16_t operator()(uint16_t s) const
    {
        return uint16_t(4 * int32_t((double((int32_t(s) - from) * 16383) + 0.5) * inv));
    }
};

#if defined(__x86_64__) || defined(__i386__)
// The AVX-512 forms of the three steps, sixteen values a step: the same
// integer sums and the same single or double rounding in every lane, so the
// same words.
#define TV_BAND_512 __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl")))
// GCC 12's AVX-512 headers start some conversions from an undefined vector,
// which -Wuninitialized and -Wmaybe-uninitialized report in every caller.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

TV_BAND_512 TV_BAND_INLINE __m512i bandLoad16(const uint16_t *p)
{
    return _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)));
}

TV_BAND_512 TV_BAND_INLINE void bandStore16(uint16_t *o, __m512i sum, const BandRule &rule)
{
    __m512i w;
    if (rule.single) {
        const __m512 q = _mm512_mul_ps(_mm512_add_ps(_mm512_cvtepi32_ps(sum), _mm512_set1_ps(rule.fbias)),
                                       _mm512_set1_ps(rule.finv));
        w = _mm512_cvttps_epi32(q);
    } else {
        const __m512d bias = _mm512_set1_pd(rule.bias), inv = _mm512_set1_pd(rule.inv);
        const __m512d lo = _mm512_mul_pd(_mm512_add_pd(_mm512_cvtepi32_pd(_mm512_castsi512_si256(sum)), bias), inv);
        const __m512d hi =
            _mm512_mul_pd(_mm512_add_pd(_mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(sum, 1)), bias), inv);
        w = _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvttpd_epi32(lo)), _mm512_cvttpd_epi32(hi), 1);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(o), _mm512_cvtepi32_epi16(w));
}

// bandRow: the windows that lie inside the row sixteen at a time, the last
// sixteen ending at the last such window (the row is read only).
TV_BAND_512 void bandRow16(const uint16_t *in, uint16_t *o, int n, int r, const BandRule &rule)
{
    if (!(r <= 16 && n >= 2 * r + 16)) {
        bandRow<true>(in, o, n, r, rule);
        return;
    }
    auto one = [&](int j) {
        int32_t s = 0;
        for (int k = -r; k <= r; ++k)
            s += in[std::min(std::max(j + k, 0), n - 1)];
        o[j] = rule.h(s);
    };
    int x = 0;
    for (; x < r; ++x)
        one(x);
    const int end = n - r;
    for (; x < end; x += 16) {
        const int at = std::min(x, end - 16);
        __m512i s = bandLoad16(in + at - r);
        for (int k = 1; k <= 2 * r; ++k)
            s = _mm512_add_epi32(s, bandLoad16(in + at - r + k));
        bandStore16(o + at, s, rule);
    }
    x = end;
    for (; x < n; ++x)
        one(x);
}

// bandColumns sixteen columns at a time.
TV_BAND_512 void bandColumns16(const uint16_t *h, int from, int height, int n, int r, int lo, int hi,
                                              int32_t *sums, uint16_t *o, const BandRule &rule)
{
    auto rowOf = [&](int y) { return h + size_t(std::min(std::max(y, 0), height - 1) - from) * size_t(n); };
    std::memset(sums, 0, size_t(n) * sizeof(int32_t));
    for (int k = -r; k <= r; ++k) {
        const uint16_t *q = rowOf(lo + k);
        int x = 0;
        for (; x + 16 <= n; x += 16)
            _mm512_storeu_si512(sums + x, _mm512_add_epi32(_mm512_loadu_si512(sums + x), bandLoad16(q + x)));
        for (; x < n; ++x)
            sums[x] += q[x];
    }
    for (int y = lo; y < hi; ++y) {
        uint16_t *out = o + size_t(y - lo) * size_t(n);
        const bool more = y + 1 < hi;
        const uint16_t *a = rowOf(y + 1 + r), *b = rowOf(y - r);
        int x = 0;
        for (; x + 16 <= n; x += 16) {
            const __m512i s = _mm512_loadu_si512(sums + x);
            bandStore16(out + x, s, rule);
            if (more)
                _mm512_storeu_si512(sums + x,
                                    _mm512_add_epi32(s, _mm512_sub_epi32(bandLoad16(a + x), bandLoad16(b + x))));
        }
        for (; x < n; ++x) {
            out[x] = rule.v(sums[x]);
            if (more)
                sums[x] += int32_t(a[x]) - int32_t(b[x]);
        }
    }
}

// row[x] = stretch(src[x]), sixteen at a time.
TV_BAND_512 void bandStretch16(const uint16_t *src, const BandStretch &stretch, uint16_t *row, size_t n)
{
    const __m512i from = _mm512_set1_epi32(stretch.from), k = _mm512_set1_epi32(16383);
    const __m512d half = _mm512_set1_pd(0.5), inv = _mm512_set1_pd(stretch.inv);
    size_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m512i v = _mm512_mullo_epi32(_mm512_sub_epi32(bandLoad16(src + x), from), k);
        const __m512d lo = _mm512_mul_pd(_mm512_add_pd(_mm512_cvtepi32_pd(_mm512_castsi512_si256(v)), half), inv);
        const __m512d hi = _mm512_mul_pd(_mm512_add_pd(_mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(v, 1)), half), inv);
        const __m512i q =
            _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvttpd_epi32(lo)), _mm512_cvttpd_epi32(hi), 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(row + x), _mm512_cvtepi32_epi16(_mm512_slli_epi32(q, 2)));
    }
    for (; x < n; ++x)
        row[x] = stretch(src[x]);
}
#pragma GCC diagnostic pop
#endif

struct BandBuffers
{
    std::vector<uint16_t> cur, hor, row;
    std::vector<int32_t> sums;
};

// Kind 0: plain, 1: AVX2, 2: AVX-512.
template <int Kind>
TV_BAND_INLINE void bandBlur(const PassPlan &plan, int width, int height, const uint16_t *source,
                             const BandStretch &stretch, uint16_t *target, int y0, int y1, BandBuffers &buf)
{
    constexpr bool Wide = Kind > 0;
    std::vector<int> radii;
    for (const auto &run : plan)
        for (int k = 0; k < run.second; ++k)
            radii.push_back(run.first);
    int reach = 0;
    for (int r : radii)
        reach += r;
    const size_t n = size_t(width);
    // The current plane's rows [clo, chi): first the source through the table.
    int clo = std::max(0, y0 - reach), chi = std::min(height, y1 + reach);
    const size_t most = size_t(std::min(height, y1 + reach) - std::max(0, y0 - reach)) * n;
    buf.cur.resize(most);
    buf.hor.resize(most);
    buf.row.resize(n);
    buf.sums.resize(n);
    for (size_t p = 0; p < radii.size(); ++p) {
        const int r = radii[p];
        const BandRule rule(r);
        for (int y = clo; y < chi; ++y) {
            const uint16_t *in = buf.cur.data() + size_t(y - clo) * n;
            if (p == 0) {
                const uint16_t *src = source + size_t(y) * n;
                if (stretch.range > 0) {
#if defined(__x86_64__) || defined(__i386__)
                    if constexpr (Kind == 2)
                        bandStretch16(src, stretch, buf.row.data(), n);
                    else
#endif
                        for (size_t x = 0; x < n; ++x)
                            buf.row[x] = stretch(src[x]);
                    in = buf.row.data();
                } else {
                    in = src;
                }
            }
#if defined(__x86_64__) || defined(__i386__)
            if constexpr (Kind == 2) {
                bandRow16(in, buf.hor.data() + size_t(y - clo) * n, width, r, rule);
                continue;
            }
#endif
            bandRow<Wide>(in, buf.hor.data() + size_t(y - clo) * n, width, r, rule);
        }
        reach -= r;
        const int lo = std::max(0, y0 - reach), hi = std::min(height, y1 + reach);
        uint16_t *out = p + 1 == radii.size() ? target + size_t(y0) * n : buf.cur.data();
#if defined(__x86_64__) || defined(__i386__)
        if constexpr (Kind == 2)
            bandColumns16(buf.hor.data(), clo, height, width, r, lo, hi, buf.sums.data(), out, rule);
        else
#endif
            bandColumns<Wide>(buf.hor.data(), clo, height, width, r, lo, hi, buf.sums.data(), out, rule);
        clo = lo;
        chi = hi;
    }
}

#if defined(__x86_64__) || defined(__i386__)
TV_BAND_512 void bandBlur512(const PassPlan &plan, int width, int height, const uint16_t *source,
                             const BandStretch &stretch, uint16_t *target, int y0, int y1, BandBuffers &buf)
{
    bandBlur<2>(plan, width, height, source, stretch, target, y0, y1, buf);
}
#endif

__attribute__((target("avx2"))) void bandBlurWide(const PassPlan &plan, int width, int height,
                                                  const uint16_t *source, const BandStretch &stretch,
                                                  uint16_t *target, int y0, int y1, BandBuffers &buf)
{
    bandBlur<1>(plan, width, height, source, stretch, target, y0, y1, buf);
}

void bandBlurNarrow(const PassPlan &plan, int width, int height, const uint16_t *source,
                    const BandStretch &stretch, uint16_t *target, int y0, int y1, BandBuffers &buf)
{
    bandBlur<0>(plan, width, height, source, stretch, target, y0, y1, buf);
}

int copyRGB48(int width, int height, const uint16_t *source, uint16_t *target)
{
    if (source != target)
        std::memmove(target, source, size_t(width) * size_t(height) * 6);
    return MP_SUCCESS;
}

// Kernel size and passes of the parameter-form members.
void paramForm(const Params *params, float &size, int &passes)
{
    size = params ? params->p[kBlurRowSize][0] : 0.0f;
    const float n = params ? params->p[kBlurRowPasses][0] : 0.0f;
    passes = MP_TruncClamp(n, -1, 0x7FFFFFFF);
}

// trunc(size / passes) in floating point, limited to width - 1.
int paramFormRadius(const Params *params, int width)
{
    const float q = params->p[kBlurRowSize][0] / params->p[kBlurRowPasses][0];
    return limitRadius(MP_TruncClamp(q, -1, 0x7FFFFFFF), width);
}

// The one-channel 16-bit members that work in a temp plane of the caller.
template <typename T>
int planeWithTemp(int kernelSize, int passes, int width, int height, const T *source, T *target, T *temp)
{
    if (!source || !target)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    const PassPlan plan = uniformPlan(kernelSize, passes, width);
    if (plan.empty())
        return MP_SUCCESS;
    if (!temp)
        return MP_OUTOFMEMORY;
    return runPlan<T, IntRule<T>, 1, 1u, false>(plan, true, width, height, source, target, temp);
}

// The parameter-form members of signed planes, edges repeated or wrapped.
template <bool WRAP>
int shortPlaneParamForm(int width, int height, const int16_t *source, int16_t *target, const Params *params)
{
    if (!source || !target || !params)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    float size;
    int passes;
    paramForm(params, size, passes);
    if (passes < 1)
        return MP_SUCCESS;
    const int r = paramFormRadius(params, width);
    if (r < 1)
        return MP_SUCCESS;
    return runPlan<int16_t, IntRule<int16_t>, 1, 1u, WRAP>(PassPlan{{r, passes}}, false, width, height, source,
                                                           target, nullptr);
}

} // namespace

// ---- Multithreaded members ----------------------------------------------------------

int MP_MT_BlurUnsignedShortBufferKernelSize(int kernelSize, int passes, int width, int height,
                                            const uint16_t *source, uint16_t *target, int, int)
{
    if (!source || !target)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0 || passes <= 0)
        return MP_SUCCESS;
    const int64_t e = (int64_t(kernelSize) + passes - 1) / passes;  // ceil for kernelSize >= 0
    return runPlan<uint16_t, IntRule<uint16_t>, 1, 1u, false>(portionPlan(kernelSize, passes, e, width), true,
                                                              width, height, source, target, nullptr);
}

int MP_MT_BlurUnsignedShortBufferKernelSizeWithTemp(int kernelSize, int passes, int width, int height,
                                                    const uint16_t *source, uint16_t *target, int, int,
                                                    uint16_t *temp)
{
    return planeWithTemp(kernelSize, passes, width, height, source, target, temp);
}

int MP_MT_BlurShortBufferKernelSize(int kernelSize, int passes, int width, int height, const int16_t *source,
                                    int16_t *target, int, int)
{
    if (!source || !target)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    return runPlan<int16_t, IntRule<int16_t>, 1, 1u, false>(uniformPlan(kernelSize, passes, width), true, width,
                                                            height, source, target, nullptr);
}

int MP_MT_BlurShortBufferKernelSizeWithTemp(int kernelSize, int passes, int width, int height,
                                            const int16_t *source, int16_t *target, int, int, int16_t *temp)
{
    return planeWithTemp(kernelSize, passes, width, height, source, target, temp);
}

int MP_MT_BlurRGB48BufferKernelSize(int kernelSize, int passes, int width, int height, const uint16_t *source,
                                    uint16_t *target, int, int)
{
    if (width <= 0 || height <= 0)
        return MP_BLUR_INVALIDSIZE;
    if (!source || !target)
        return MP_ZEROPOINTER;
    const PassPlan plan = uniformPlan(kernelSize, passes, width);
    if (plan.empty())
        return copyRGB48(width, height, source, target);
    return runPlan<uint16_t, IntRule<uint16_t>, 3, 7u, false>(plan, true, width, height, source, target, nullptr);
}

int MP_MT_BlurRGB48BufferKernelSizeWithTemp(int kernelSize, int passes, int width, int height,
                                            const uint16_t *source, uint16_t *target, int, int, uint16_t *temp)
{
    if (width <= 0 || height <= 0)
        return MP_BLUR_INVALIDSIZE;
    if (!source || !target)
        return MP_ZEROPOINTER;
    const PassPlan plan = uniformPlan(kernelSize, passes, width);
    if (plan.empty())
        return copyRGB48(width, height, source, target);
    if (!temp)
        return MP_OUTOFMEMORY;
    return runPlan<uint16_t, IntRule<uint16_t>, 3, 7u, false>(plan, true, width, height, source, target, temp);
}

int MP_MT_BlurGradientBufferKernelSize(int kernelSize, int passes, int width, int height,
                                       const uint16_t *source, uint16_t *target, int, int)
{
    if (!source || !target)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    return runPlan<uint16_t, IntRule<uint16_t>, 3, 5u, false>(uniformPlan(kernelSize, passes, width), true,
                                                              width, height, source, target, nullptr);
}

int MP_MT_BlurFloatRGBBufferKernelSize(int kernelSize, int passes, int width, int height, const float *source,
                                       float *target, int, int)
{
    if (!source || !target)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    return runPlan<float, FloatSumRule, 3, 7u, false>(uniformPlan(kernelSize, passes, width), true, width, height,
                                                      source, target, nullptr);
}

// ---- Single-threaded members ----------------------------------------------------------

int MP_BlurFloatBufferKernelSize(int kernelSize, int passes, int width, int height, const float *source,
                                 float *target, int, int)
{
    if (!source || !target)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    return runPlan<float, FloatMeanRule, 1, 1u, false>(uniformPlan(kernelSize, passes, width), false, width,
                                                       height, source, target, nullptr);
}

int MP_BlurShortBuffer(int width, int height, const int16_t *source, int16_t *target, int, int,
                       const Params *params)
{
    return shortPlaneParamForm<false>(width, height, source, target, params);
}

int MP_BlurShortBufferSeamless(int width, int height, const int16_t *source, int16_t *target, int, int,
                               const Params *params)
{
    return shortPlaneParamForm<true>(width, height, source, target, params);
}

int MP_BlurUnsignedShortBufferSeamless(int width, int height, const uint16_t *source, uint16_t *target, int,
                                       int, const Params *params)
{
    if (!source || !target || !params)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    float size;
    int passes;
    paramForm(params, size, passes);
    const int64_t total = MP_TruncClamp(size, -1, 0x7FFFFFFF);
    if (passes < 1 || total <= 0)
        return MP_SUCCESS;
    const int64_t f = (total + 1) / passes;
    return runPlan<uint16_t, IntRule<uint16_t>, 1, 1u, true>(portionPlan(total, passes, f, width), false, width,
                                                             height, source, target, nullptr);
}

int MP_BlurUnsignedShortRowsKernelSize(int kernelSize, int passes, int width, int height, const uint16_t *source,
                                       int stretchFrom, int stretchRange, uint16_t *target, int y0, int y1)
{
    if (!source || !target)
        return MP_ZEROPOINTER;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height);
    if (width <= 0 || height <= 0 || passes <= 0 || y1 <= y0)
        return MP_SUCCESS;
    const BandStretch stretch(stretchFrom, std::clamp(stretchRange, 0, 65535));
    const int64_t e = (int64_t(kernelSize) + passes - 1) / passes;
    const PassPlan plan = portionPlan(kernelSize, passes, e, width);
    if (plan.empty()) {
        for (int y = y0; y < y1; ++y) {
            const uint16_t *src = source + size_t(y) * size_t(width);
            uint16_t *o = target + size_t(y) * size_t(width);
            for (int x = 0; x < width; ++x)
                o[x] = stretch.range > 0 ? stretch(src[x]) : src[x];
        }
        return MP_SUCCESS;
    }
    for (const auto &run : plan)
        if (run.first > kMaxRadius32)
            return MP_OUTOFMEMORY;  // sums beyond 32 bits: the whole-plane member only
    thread_local BandBuffers buf;
    try {
        static const bool wide = __builtin_cpu_supports("avx2");
#if defined(__x86_64__) || defined(__i386__)
        static const bool w512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                 __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
        if (w512)
            bandBlur512(plan, width, height, source, stretch, target, y0, y1, buf);
        else
#endif
        if (wide)
            bandBlurWide(plan, width, height, source, stretch, target, y0, y1, buf);
        else
            bandBlurNarrow(plan, width, height, source, stretch, target, y0, y1, buf);
    } catch (const std::bad_alloc &) {
        return MP_OUTOFMEMORY;
    }
    return MP_SUCCESS;
}
