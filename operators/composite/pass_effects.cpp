// Abstract painting and dissolve. Integer arithmetic only: 8-bit blend
// weights and shifts.
#include "operators/composite/pass_effects.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/box_blur.h"
#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/composite_runner.h"

namespace {

struct PassJob
{
    SMTLaunchBlock frame;  // src: the pass source (or the driver's source), dst: the pass target
    uint16_t *plane;       // Pointilize's priority plane
    uint8_t *choice;       // Pointilize's neighbour choice per pixel
    int wt;                // weight of the pixel's own colour, 0..256
    int lr, lg, lb;        // luminance weights, 14-bit
    int8_t *from;          // Pointilize: displacement (dx, dy) of a pixel's source pixel
    int8_t *step;          // Pointilize: displacement of the current power of the choice
    int8_t *next;          // Pointilize: the next power
};

PassJob g_pass;

// The dissolve's stripe states, one per stripe number; kept between calls.
int32_t g_dissolveStates[16];

void MP_calcPointilizePriority_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const uint16_t *s = j.frame.src + i * 3;
            const int R = s[0], G = s[1], B = s[2];
            const int64_t lum = (int64_t(j.lb) * B + int64_t(j.lg) * G + int64_t(j.lr) * R) >> 15;
            const int spread = (std::max({R, G, B}) - std::min({R, G, B})) >> 1;
            j.plane[i] = uint16_t(std::clamp<int64_t>(lum + spread, 0, 65535));
        }
}

// The neighbours a pixel may take its colour from: itself first, then the
// eight around it in reading order.
const int kPointilizeOffsets[9][2] = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                      {1, 0}, {-1, 1},  {0, 1},  {1, 1}};

// The neighbour of highest priority of every pixel (the number in
// kPointilizeOffsets; 0 on the border): the plane does not change between
// passes, so every pass reads the same choice.
void MP_calcPointilizeChoice_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width, h = j.frame.height;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            int best = 0;
            if (x > 0 && x < w - 1 && y > 0 && y < h - 1) {
                int top = j.plane[i];
                for (int k = 1; k < 9; ++k) {
                    const int64_t n = i + int64_t(kPointilizeOffsets[k][1]) * w + kPointilizeOffsets[k][0];
                    // Strictly greater: ties keep the earlier candidate.
                    if (j.plane[n] > top) {
                        top = j.plane[n];
                        best = k;
                    }
                }
            }
            j.choice[i] = uint8_t(best);
        }
}

void MP_calcPointilizePass_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width, wt = j.wt;
    int64_t step[9];
    for (int k = 0; k < 9; ++k)
        step[k] = (int64_t(kPointilizeOffsets[k][1]) * w + kPointilizeOffsets[k][0]) * 3;
    const uint16_t *src = j.frame.src;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w;
        const uint8_t *c = j.choice + row;
        const uint16_t *s = src + row * 3;
        uint16_t *d = j.frame.dst + row * 3;
        if (wt == 0) {
            // (256 b) >> 8 is b itself.
            for (int x = 0; x < w; ++x, s += 3, d += 3) {
                const uint16_t *b = s + step[c[x]];
                d[0] = b[0];
                d[1] = b[1];
                d[2] = b[2];
            }
            continue;
        }
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const uint16_t *b = s + step[c[x]];
            for (int k = 0; k < 3; ++k)
                d[k] = uint16_t(((256 - wt) * int(b[k]) + wt * int(s[k])) >> 8);
        }
    }
}

// With no own colour in the blend a pass only copies the chosen neighbour, so
// K passes copy the pixel reached by following the choice K times: the
// displacements of powers of the choice (each at most 50 pixels, in int8
// pairs) composed by repeated doubling, then one gather of the source.
void MP_calcPointilizeStep_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const int k = j.choice[i];
            j.step[2 * i] = int8_t(kPointilizeOffsets[k][0]);
            j.step[2 * i + 1] = int8_t(kPointilizeOffsets[k][1]);
        }
}

// next = step after step.
void MP_calcPointilizeDouble_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const int dx = j.step[2 * i], dy = j.step[2 * i + 1];
            const int64_t n = i + int64_t(dy) * w + dx;
            j.next[2 * i] = int8_t(dx + j.step[2 * n]);
            j.next[2 * i + 1] = int8_t(dy + j.step[2 * n + 1]);
        }
}

// from = step after from, in place: every pixel writes its own entry only.
void MP_calcPointilizeFollow_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = int64_t(y) * w + x;
            const int dx = j.from[2 * i], dy = j.from[2 * i + 1];
            const int64_t n = i + int64_t(dy) * w + dx;
            j.from[2 * i] = int8_t(dx + j.step[2 * n]);
            j.from[2 * i + 1] = int8_t(dy + j.step[2 * n + 1]);
        }
}

void MP_calcPointilizeGather_Worker(TaskFuncParams t)
{
    const PassJob &j = *static_cast<const PassJob *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w;
        const int8_t *f = j.from + 2 * row;
        const uint16_t *s = j.frame.src + row * 3;
        uint16_t *d = j.frame.dst + row * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const uint16_t *b = s + (int64_t(f[2 * x + 1]) * w + f[2 * x]) * 3;
            d[0] = b[0];
            d[1] = b[1];
            d[2] = b[2];
        }
    }
}

// The dissolve's generator s * 214013 + 2531011 (mod 2^32) takes two steps
// per pixel, row by row through its stripe: the first gives the column
// offset, the second the row offset and the state of the next pixel.
constexpr uint32_t kDissolveA = 214013u, kDissolveC = 2531011u;

// The state n steps after s, by composing the step with itself (the
// generator's period is 2^32, so n counts modulo 2^32).
uint32_t dissolveJump(uint32_t s, uint64_t n)
{
    uint32_t a = kDissolveA, c = kDissolveC;  // the step taken 2^i times
    uint32_t ra = 1u, rc = 0u;                // the steps taken so far
    for (n &= 0xFFFFFFFFull; n != 0; n >>= 1) {
        if (n & 1) {
            ra = a * ra;
            rc = a * rc + c;
        }
        c = a * c + c;
        a = a * a;
    }
    return ra * s + rc;
}

// The generator taken n steps at once: s -> a s + c.
struct DissolveSteps
{
    uint32_t a, c;
};
constexpr DissolveSteps dissolveSteps(int n)
{
    DissolveSteps r{1u, 0u};
    for (int i = 0; i < n; ++i)
        r = {kDissolveA * r.a, kDissolveA * r.c + kDissolveC};
    return r;
}

// The offset numbers of n pixels from state s (two steps a pixel): 8 times
// the column number plus the row number; returns the state after them.
// Four pixels' states are kept apart, each advancing eight steps at once, so
// that no pixel waits for the multiplication of the one before it: the same
// states as one step after the other.
uint32_t dissolveNumbers(uint32_t s, uint8_t *num, int n)
{
    constexpr DissolveSteps k1 = dissolveSteps(1), k2 = dissolveSteps(2), k8 = dissolveSteps(8);
    int i = 0;
    if (n >= 4) {
        uint32_t q[4];
        q[0] = s;
        q[1] = s * k2.a + k2.c;
        q[2] = q[1] * k2.a + k2.c;
        q[3] = q[2] * k2.a + k2.c;
        for (; i + 4 <= n; i += 4)
            for (int l = 0; l < 4; ++l) {
                const uint32_t s1 = q[l] * k1.a + k1.c;
                const uint32_t s2 = q[l] * k2.a + k2.c;
                num[i + l] = uint8_t((((s1 >> 16) & 7) << 3) | ((s2 >> 16) & 7));
                q[l] = q[l] * k8.a + k8.c;
            }
        s = q[0];
    }
    for (; i < n; ++i) {
        const uint32_t s1 = s * k1.a + k1.c;
        s = s * k2.a + k2.c;
        num[i] = uint8_t((((s1 >> 16) & 7) << 3) | ((s >> 16) & 7));
    }
    return s;
}

#if defined(__x86_64__) || defined(__i386__)
// The same for the first n - n % 8 pixels, with eight pixels' states in the
// lanes of one vector, each advancing sixteen steps at once (32-bit products
// keep the low bits the scalar products keep). The upper register halves are
// cleared on the way out, as the SSE code after it expects.
// The offset numbers of the eight pixels whose states are the lanes of q.
__attribute__((target("avx2"))) inline void dissolveNumbersOf8(__m256i q, __m256i a1, __m256i c1, __m256i a2,
                                                               __m256i c2, __m256i seven, __m256i bytes,
                                                               uint8_t *out)
{
    const __m256i s1 = _mm256_add_epi32(_mm256_mullo_epi32(q, a1), c1);
    const __m256i s2 = _mm256_add_epi32(_mm256_mullo_epi32(q, a2), c2);
    const __m256i v = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(s1, 16), seven), 3),
                                      _mm256_and_si256(_mm256_srli_epi32(s2, 16), seven));
    const __m256i packed = _mm256_shuffle_epi8(v, bytes);
    const uint32_t lo = uint32_t(_mm256_extract_epi32(packed, 0)), hi = uint32_t(_mm256_extract_epi32(packed, 4));
    std::memcpy(out, &lo, 4);
    std::memcpy(out + 4, &hi, 4);
}

__attribute__((target("avx2"))) uint32_t dissolveNumbersWide8(uint32_t s, uint8_t *num, int n)
{
    constexpr DissolveSteps k1 = dissolveSteps(1), k2 = dissolveSteps(2), k32 = dissolveSteps(32);
    if (n < 8)
        return s;
    alignas(32) uint32_t q0[16];
    q0[0] = s;
    for (int l = 1; l < 16; ++l)
        q0[l] = q0[l - 1] * k2.a + k2.c;
    const __m256i a1 = _mm256_set1_epi32(int(k1.a)), c1 = _mm256_set1_epi32(int(k1.c));
    const __m256i a2 = _mm256_set1_epi32(int(k2.a)), c2 = _mm256_set1_epi32(int(k2.c));
    const __m256i seven = _mm256_set1_epi32(7);
    const __m256i bytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 4, 8, 12,
                                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    // Two vectors of eight pixels each, sixteen pixels (32 steps) apart.
    __m256i qa = _mm256_load_si256(reinterpret_cast<const __m256i *>(q0));
    __m256i qb = _mm256_load_si256(reinterpret_cast<const __m256i *>(q0 + 8));
    const __m256i a32 = _mm256_set1_epi32(int(k32.a)), c32 = _mm256_set1_epi32(int(k32.c));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        dissolveNumbersOf8(qa, a1, c1, a2, c2, seven, bytes, num + i);
        dissolveNumbersOf8(qb, a1, c1, a2, c2, seven, bytes, num + i + 8);
        qa = _mm256_add_epi32(_mm256_mullo_epi32(qa, a32), c32);
        qb = _mm256_add_epi32(_mm256_mullo_epi32(qb, a32), c32);
    }
    if (i + 8 <= n) {
        dissolveNumbersOf8(qa, a1, c1, a2, c2, seven, bytes, num + i);
        i += 8;
        qa = qb;
    }
    s = uint32_t(_mm256_extract_epi32(qa, 0));
    _mm256_zeroupper();
    return s;
}
const bool g_dissolveWide = __builtin_cpu_supports("avx2") != 0;

uint32_t dissolveNumbersWide(uint32_t s, uint8_t *num, int n)
{
    const int wide = n & ~7;
    s = dissolveNumbersWide8(s, num, wide);
    return dissolveNumbers(s, num + wide, n - wide);
}
#else
const bool g_dissolveWide = false;
uint32_t dissolveNumbersWide(uint32_t s, uint8_t *num, int n)
{
    return dissolveNumbers(s, num, n);
}
#endif

// One row of a dissolve pass: rows[0..6] are the pass source's rows y - 3 ..
// y + 3 (limited to the image), s the generator state at the row's first
// pixel; writes the row and returns the state after it. rowNum holds the
// row's offset numbers meanwhile.
uint32_t dissolveRow(uint32_t s, const uint16_t *const rows[7], uint16_t *drow, int w, int wt, uint8_t *rowNum)
{
    static const int kOffset[8] = {-3, -2, -1, 0, 0, 1, 2, 3};
    constexpr int kRun = 64;
    const int keep = 256 - wt;
    // The sample a pair of offset numbers picks for the pixel 3 columns
    // further on.
    const uint16_t *inner[64];
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b)
            inner[8 * a + b] = rows[kOffset[b] + 3] + (3 + kOffset[a]) * 3;
    const uint16_t *orow = rows[3];
    uint16_t picked[3 * kRun + 1];
    s = g_dissolveWide ? dissolveNumbersWide(s, rowNum, w) : dissolveNumbers(s, rowNum, w);
    for (int x0 = 0; x0 < w; x0 += kRun) {
        const int n = std::min(kRun, w - x0);
        const uint8_t *num = rowNum + x0;
        // The picked pixels. Inside, a pixel's three samples are read and
        // stored as one 64-bit word (the fourth sample is the next pixel's
        // first, or the slot after the run): the picked pixel lies at most
        // at w - 2, so the word stays inside the row.
        const uint16_t *o = orow + int64_t(x0) * 3;
        if (x0 >= 3 && x0 + n <= w - 4) {
            for (int k = 0; k < n; ++k) {
                uint64_t word;
                std::memcpy(&word, inner[num[k]] + int64_t(x0 + k - 3) * 3, 8);
                std::memcpy(picked + 3 * k, &word, 8);
            }
        } else {
            for (int k = 0; k < n; ++k) {
                const int xs = std::clamp(x0 + k + kOffset[num[k] >> 3], 0, w - 1);
                const uint16_t *p = rows[kOffset[num[k] & 7] + 3] + int64_t(xs) * 3;
                picked[3 * k] = p[0];
                picked[3 * k + 1] = p[1];
                picked[3 * k + 2] = p[2];
            }
        }
        uint16_t *d = drow + int64_t(x0) * 3;
        if (wt == 0) {
            std::memcpy(d, picked, size_t(n) * 6);
            continue;
        }
        // Blended from the local run into the row.
        int k = 0;
#if defined(__SSE2__)
        // Eight samples at a time: the 32-bit products from their low and
        // high halves, the sum shifted, packed back unsigned.
        const __m128i kv = _mm_set1_epi16(short(keep)), wv = _mm_set1_epi16(short(wt));
        const __m128i bias32 = _mm_set1_epi32(32768), bias16 = _mm_set1_epi16(short(0x8000));
        for (; k + 8 <= 3 * n; k += 8) {
            const __m128i pv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(picked + k));
            const __m128i ov = _mm_loadu_si128(reinterpret_cast<const __m128i *>(o + k));
            const __m128i pl = _mm_mullo_epi16(pv, kv), ph = _mm_mulhi_epu16(pv, kv);
            const __m128i ol = _mm_mullo_epi16(ov, wv), oh = _mm_mulhi_epu16(ov, wv);
            const __m128i lo =
                _mm_srli_epi32(_mm_add_epi32(_mm_unpacklo_epi16(pl, ph), _mm_unpacklo_epi16(ol, oh)), 8);
            const __m128i hi =
                _mm_srli_epi32(_mm_add_epi32(_mm_unpackhi_epi16(pl, ph), _mm_unpackhi_epi16(ol, oh)), 8);
            const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(lo, bias32), _mm_sub_epi32(hi, bias32));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + k), _mm_xor_si128(packed, bias16));
        }
#endif
        for (; k < 3 * n; ++k)
            d[k] = uint16_t((keep * int(picked[k]) + wt * int(o[k])) >> 8);
    }
    return s;
}

// A run of dissolve passes fused row band by row band: each pass reads only
// rows within 3 of its own in the pass before, so a band of the last pass
// needs the band widened by 3 rows per earlier pass. The passes between the
// first source and the last target live in rings of 8 rows each (rows within
// 3 of the row being computed are all still there), small enough to stay in
// the core's cache. Every row of every pass takes its generator state from its
// stripe's seed advanced to the row, so a band gives the very pixels the
// whole passes give, however the rows are split.
struct DissolveGroup
{
    const uint16_t *in;     // the first pass's source
    uint16_t *out;          // the last pass's target
    int width, height, wt;
    int firstPass, passes;  // the group's passes
    const uint32_t *seeds;  // 16 stripe seeds per pass
    const uint8_t *stripeOf;  // stripe number of every row
    const int *stripeStart;   // first row of every stripe
};

constexpr int kDissolveMaxFused = 8;

struct DissolveBand
{
    const DissolveGroup &g;
    uint16_t *ring;  // (passes - 1) rings of 8 rows
    uint8_t *num;    // a row's offset numbers
    size_t rowLen;
    int lo[kDissolveMaxFused + 1], next[kDissolveMaxFused + 1];
    uint32_t state[kDissolveMaxFused + 1];

    const uint16_t *rowOf(int level, int y) const
    {
        return level == 0 ? g.in + int64_t(y) * int64_t(rowLen)
                          : ring + (size_t(level - 1) * 8 + size_t(y & 7)) * rowLen;
    }

    void compute(int level, int r)
    {
        const int pass = g.firstPass + level - 1;
        const int stripe = g.stripeOf[r];
        const int start = g.stripeStart[stripe];
        const uint32_t seed = g.seeds[pass * 16 + stripe];
        uint32_t s = state[level];
        if (r == start)
            s = seed;
        else if (r == lo[level])
            s = dissolveJump(seed, 2ull * uint64_t(g.width) * uint64_t(r - start));
        const uint16_t *rows[7];
        for (int i = 0; i < 7; ++i)
            rows[i] = rowOf(level - 1, std::clamp(r + i - 3, 0, g.height - 1));
        uint16_t *d = level == g.passes ? g.out + int64_t(r) * int64_t(rowLen)
                                        : ring + (size_t(level - 1) * 8 + size_t(r & 7)) * rowLen;
        state[level] = dissolveRow(s, rows, d, g.width, g.wt, num);
    }

    // Computes the rows of `level` up to `upto`, each once its source rows
    // within 3 are there.
    void advance(int level, int upto)
    {
        while (next[level] <= upto) {
            if (level > 1)
                advance(level - 1, std::min(next[level] + 3, g.height - 1));
            compute(level, next[level]);
            ++next[level];
        }
    }
};

// Rows [first, end) of one group's last pass.
void dissolveGroupBand(const DissolveGroup &g, int first, int end)
{
    const size_t rowLen = size_t(g.width) * 3;
    // The rings are kept per pool thread from one band and call to the next.
    thread_local std::vector<uint16_t> store;
    thread_local std::vector<uint8_t> numbers;
    const size_t need = size_t(g.passes - 1) * 8 * rowLen;
    if (store.size() < need)
        store.resize(need);
    if (numbers.size() < size_t(g.width))
        numbers.resize(size_t(g.width));
    DissolveBand band{g, store.data(), numbers.data(), rowLen, {}, {}, {}};
    for (int k = 1; k <= g.passes; ++k) {
        band.lo[k] = std::max(0, first - 3 * (g.passes - k));
        band.next[k] = band.lo[k];
    }
    band.advance(g.passes, end - 1);
}

// All groups of a dissolve as one queue of (group, band) pieces, handed out
// in order, group by group, to whichever pool thread asks next. A piece of
// group k reads the rows within 3 per pass of its band from group k - 1's
// target and writes its band into the buffer group k - 1 read, so it starts
// once group k - 1's pieces within that reach are done (both reaches are the
// same rows); the groups need no wait for each other as a whole. Every piece
// computes its rows as dissolveGroupBand always does, so the pixels do not
// depend on the order or the threads.
struct DissolveRun
{
    std::vector<DissolveGroup> groups;
    int height = 0, bandRows = 1, bands = 0;
    std::unique_ptr<std::atomic<bool>[]> done;  // per piece
    std::atomic<int> next{0};
    std::atomic<int> finished{0};   // pieces done
    std::atomic<int> running{0};    // workers still in the queue
    std::atomic<bool> failed{false};
    std::mutex m;
    std::condition_variable cv;

    int pieces() const { return int(groups.size()) * bands; }

    void markDone(int piece)
    {
        done[size_t(piece)].store(true, std::memory_order_release);
        finished.fetch_add(1, std::memory_order_release);
        std::lock_guard<std::mutex> lock(m);
        cv.notify_all();
    }

    // The pieces of group k - 1 that piece (k, b) waits for are done.
    bool ready(int k, int b) const
    {
        if (k == 0)
            return true;
        const int reach = 3 * std::max(groups[size_t(k)].passes, groups[size_t(k - 1)].passes);
        const int first = b * bandRows, end = std::min(height, first + bandRows);
        const int lo = std::max(0, first - reach) / bandRows, hi = (std::min(height, end + reach) - 1) / bandRows;
        for (int c = lo; c <= hi; ++c)
            if (!done[size_t((k - 1) * bands + c)].load(std::memory_order_acquire))
                return false;
        return true;
    }

    void waitReady(int k, int b)
    {
        for (int spin = 0; spin < 64; ++spin) {
            if (ready(k, b) || failed.load(std::memory_order_relaxed))
                return;
#if defined(__SSE2__)
            _mm_pause();
#endif
        }
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return ready(k, b) || failed.load(std::memory_order_relaxed); });
    }

    void work()
    {
        // A worker that leaves by an exception sets `failed`, so that no one
        // waits for the piece it held.
        struct Leave
        {
            DissolveRun &r;
            bool ok = false;
            ~Leave()
            {
                if (!ok)
                    r.failed.store(true);
                r.running.fetch_sub(1);
                std::lock_guard<std::mutex> lock(r.m);
                r.cv.notify_all();
            }
        } leave{*this};
        for (int piece; (piece = next.fetch_add(1)) < pieces();) {
            const int k = piece / bands, b = piece % bands;
            waitReady(k, b);
            if (failed.load())
                break;
            const int first = b * bandRows;
            dissolveGroupBand(groups[size_t(k)], first, std::min(height, first + bandRows));
            markDone(piece);
        }
        leave.ok = true;
    }
};

void MP_calcDissolveRun_Worker(TaskFuncParams t)
{
    static_cast<DissolveRun *>(t.work)->work();
}

// True when the effect goes to the target as it is (no blend mode, full
// opacity, no areas) and the target shares no bytes with the source: then the
// last pass may write the target itself instead of a copy after it.
bool effectStraightToTarget(int width, int height, uint16_t *src, uint16_t *dst, int dstBytesPerPixel,
                            Params *params, int comboRow, const char *kernel)
{
    const SMTLaunchBlock head = MP_OP_PrepareFrame(width, height, src, dst, params, comboRow, kernel);
    return dstBytesPerPixel == 6 && !MP_OP_UseMasked(head, params) &&
           MP_OP_Apart(src, dst, MP_PixelCount(width, height) * 6u);
}

int blendWeight(float u)
{
    return MP_TruncClamp(u * 256.0f, 0, 256);
}

} // namespace

int MP_PointilizePasses(float brush, float previewScale)
{
    // NaN truncates to 0: still one pass.
    return std::max(1, MP_TruncClamp(previewScale * previewScale * (brush * 49.0f) + 1.0f, 1, 50));
}

int MP_DissolvePasses(float radius, float previewScale)
{
    return std::max(1, MP_TruncClamp(radius * 49.0f * previewScale + 1.0f, 1, 50));
}

int MP_calcPixelPointilize(int width, int height, uint16_t *src, uint16_t *dst, int, int dstBytesPerPixel,
                           Params *params)
{
    const int K = MP_PointilizePasses(params->p[kPointilizeRowBrush][0], params->previewscalingfactor);
    const float u = std::pow(params->p[kPointilizeRowSmoothing][0], 0.9f) * 0.98f;
    std::unique_ptr<uint16_t, MP_FreeDeleter> plane(
        static_cast<uint16_t *>(std::malloc(std::max<size_t>(MP_PixelCount(width, height), 1) * 2)));
    std::unique_ptr<uint8_t, MP_FreeDeleter> choice(
        static_cast<uint8_t *>(std::malloc(std::max<size_t>(MP_PixelCount(width, height), 1))));
    MP_PrivateImage A = MP_AllocPrivateImage(width, height, dstBytesPerPixel);
    MP_PrivateImage B = MP_AllocPrivateImage(width, height, dstBytesPerPixel);
    if (!plane || !choice || !A || !B)
        return MP_OUTOFMEMORY;
    PassJob &j = g_pass;
    j = PassJob{};
    j.frame = MP_OP_PlainFrame(width, height, src, nullptr);
    j.plane = plane.get();
    j.wt = blendWeight(u);
    j.lr = int(MP_Weight14(params->lumr));
    j.lg = int(MP_Weight14(params->lumg));
    j.lb = int(MP_Weight14(params->lumb));
    const TaskFuncParams tfp = MP_OP_Task(params, &j);
    MP_OP_RunRows(MP_calcPointilizePriority_Worker, tfp, height);
    MP_MT_BlurUnsignedShortBufferKernelSize(2, 2, width, height, plane.get(), plane.get(), 0, 2);
    j.choice = choice.get();
    MP_OP_RunRows(MP_calcPointilizeChoice_Worker, tfp, height);
    if (j.wt == 0 && dstBytesPerPixel >= 6) {
        // Three displacement maps of two bytes per pixel fit into A.
        int8_t *maps = reinterpret_cast<int8_t *>(A.get());
        const size_t n = MP_PixelCount(width, height);
        j.from = maps;
        j.step = maps + 2 * n;
        j.next = maps + 4 * n;
        std::memset(j.from, 0, 2 * n);
        MP_OP_RunRows(MP_calcPointilizeStep_Worker, tfp, height);
        int rounds = 0;
        for (int k = K; k > 0; k >>= 1)
            ++rounds;
        for (int k = K, r = 0; k > 0; k >>= 1, ++r) {
            if (k & 1)
                MP_OP_RunRows(MP_calcPointilizeFollow_Worker, tfp, height);
            if (k > 1) {
                MP_OP_RunRows(MP_calcPointilizeDouble_Worker, tfp, height);
                std::swap(j.step, j.next);
            }
            MP_OP_ReportProgress(0.8f * float(r + 1), float(rounds));
        }
        const bool straight = effectStraightToTarget(width, height, src, dst, dstBytesPerPixel, params,
                                                     kPointilizeRowCombo, KernelName::MP_calcPixelPointilize);
        uint16_t *effect = straight ? dst : B.get();
        j.frame = MP_OP_PlainFrame(width, height, src, effect);
        MP_OP_RunRows(MP_calcPointilizeGather_Worker, tfp, height);
        MP_OP_ReportProgress(0.9f, 1.0f);
        MP_CompositeMergeOrCopy(width, height, src, dst, effect, dstBytesPerPixel, params,
                                KernelName::MP_calcPixelPointilize, kPointilizeRowCombo);
        MP_OP_ReportProgress(1.0f, 1.0f);
        return MP_SUCCESS;
    }
    const uint16_t *effect = MP_RunPingPong(K, src, A.get(), B.get(), [&](int i, const uint16_t *in, uint16_t *out) {
        j.frame = MP_OP_PlainFrame(width, height, in, out);
        MP_OP_RunRows(MP_calcPointilizePass_Worker, tfp, height);
        if (i % 8 == 0)
            MP_OP_ReportProgress(0.9f * float(i + 1), float(K));
    });
    MP_CompositeMergeOrCopy(width, height, src, dst, effect, dstBytesPerPixel, params,
                            KernelName::MP_calcPixelPointilize, kPointilizeRowCombo);
    MP_OP_ReportProgress(1.0f, 1.0f);
    return MP_SUCCESS;
}

int MP_calcPixelDissolve(int width, int height, uint16_t *src, uint16_t *dst, int, int dstBytesPerPixel,
                         Params *params)
{
    const int K = MP_DissolvePasses(params->p[kDissolveRowRadius][0], params->previewscalingfactor);
    const int advance = MP_TruncClamp(params->p[kDissolveRowRandom][0] * 100.0f, 0, 100);
    const float u = params->p[kDissolveRowSmoothing][0] * 0.25f;
    MP_PrivateImage A = MP_AllocPrivateImage(width, height, dstBytesPerPixel);
    MP_PrivateImage B = MP_AllocPrivateImage(width, height, dstBytesPerPixel);
    if (!A || !B)
        return MP_OUTOFMEMORY;
    const int wt = blendWeight(u);
    const bool straight = effectStraightToTarget(width, height, src, dst, dstBytesPerPixel, params,
                                                 kDissolveRowCombo, KernelName::MP_calcPixelDissolve);
    // The stripe seeds of every pass, drawn in the passes' order.
    std::vector<uint32_t> seeds(size_t(K) * 16);
    MP_SetRandomSeed(0x12345678);
    for (int i = 0; i < K; ++i)
        for (int s = 0; s < 16; ++s) {
            const int a = MP_Random(), b = MP_Random();
            const int seed = ((a & 0x7FFF) << 16) + (b & 0x7FFF);
            MP_MT_SetRandomSeed(s, seed);
            // "Zufall" 0 draws nothing more: the fresh seed is the state, so
            // no call depends on an earlier one's states.
            g_dissolveStates[s] = seed;
            for (int k = 0; k < advance; ++k) {
                const int c = MP_MT_Random(s), d = MP_MT_Random(s);
                g_dissolveStates[s] = ((c & 0x7FFF) << 16) + (d & 0x7FFF);
            }
            seeds[size_t(i) * 16 + size_t(s)] = uint32_t(g_dissolveStates[s]);
        }
    // Sixteen stripes, stripe k ending at trunc((k + 1) h / 16); empty ones
    // take no rows.
    std::vector<uint8_t> stripeOf(size_t(std::max(height, 1)));
    int stripeStart[16] = {};
    for (int k = 0, previous = 0; k < 16; ++k) {
        const int end = std::min(height, int(float(k + 1) * float(height) * 0.0625f));
        stripeStart[k] = previous;
        for (int y = previous; y < end; ++y)
            stripeOf[size_t(y)] = uint8_t(k);
        previous = std::max(previous, end);
    }
    // Passes fused per group as far as their rings (8 rows of 6 bytes a
    // pixel per inner pass) stay within about 1.25 MB.
    const int64_t ringPerPass = int64_t(8) * 6 * std::max(width, 1);
    const int fused = int(std::clamp<int64_t>(1 + (int64_t(1250) * 1024) / ringPerPass, 2, kDissolveMaxFused));
    const int threads = std::max(1, MP_UI_GetThreadCount());
    // Small pieces, so that a thread held up by other work on the machine
    // delays little; each piece recomputes 3 rows per inner pass above it.
    const int bandRows = std::max(32, (height + 8 * threads - 1) / (8 * threads));
    DissolveRun run;
    run.height = height;
    run.bandRows = bandRows;
    run.bands = (height + bandRows - 1) / bandRows;
    DissolveGroup g{};
    g.width = width;
    g.height = height;
    g.wt = wt;
    g.seeds = seeds.data();
    g.stripeOf = stripeOf.data();
    g.stripeStart = stripeStart;
    // The groups alternate between A and B; the last one writes the target
    // directly where the effect goes there unchanged.
    const uint16_t *effect = src;
    for (int first = 0, n = 0; first < K; first += n) {
        n = std::min(fused, K - first);
        const bool last = first + n == K;
        uint16_t *out = last && straight ? dst : (effect == A.get() ? B.get() : A.get());
        g.in = effect;
        g.out = out;
        g.firstPass = first;
        g.passes = n;
        run.groups.push_back(g);
        effect = out;
    }
    const int pieces = run.pieces();
    run.done.reset(new std::atomic<bool>[size_t(std::max(pieces, 1))]);
    for (int i = 0; i < pieces; ++i)
        run.done[size_t(i)].store(false);
    if (height > 0) {
        TaskFuncParams tfp = MP_OP_Task(params, &run);
        const int before = MP_MT_PendingTaskCount();
        run.running.store(threads);
        for (int i = 0; i < threads; ++i)
            MP_MT_SubmitTask(MP_calcDissolveRun_Worker, tfp);
        // Tasks the abort flag kept from the queue never run.
        const int queued = MP_MT_PendingTaskCount() - before;
        run.running.fetch_sub(threads - queued);
        // Progress after each whole group, reported here as the pieces finish.
        int reported = 0;
        const int groups = int(run.groups.size());
        while (reported < groups) {
            std::unique_lock<std::mutex> lock(run.m);
            run.cv.wait(lock, [&] {
                return run.finished.load() >= (reported + 1) * run.bands || run.running.load() == 0;
            });
            const int whole = std::min(groups, run.finished.load() / run.bands);
            lock.unlock();
            if (whole <= reported)
                break;  // the workers are gone
            for (; reported < whole; ++reported) {
                const DissolveGroup &d = run.groups[size_t(reported)];
                MP_OP_ReportProgress(0.9f * float(d.firstPass + d.passes), float(K));
            }
        }
        MP_MT_WaitForTasks();
    }
    MP_CompositeMergeOrCopy(width, height, src, dst, straight ? dst : effect, dstBytesPerPixel, params,
                            KernelName::MP_calcPixelDissolve, kDissolveRowCombo);
    MP_OP_ReportProgress(1.0f, 1.0f);
    return MP_SUCCESS;
}

MP_KernelRows MP_PassEffectRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelPointilize).haloOf(MP_HaloConstant(0)).areas(kPointilizeRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelDissolve).haloOf(MP_HaloConstant(0)).areas(kDissolveRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
