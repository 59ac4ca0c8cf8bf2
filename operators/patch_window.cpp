// The tap table of the non-local-means patch.
#include "operators/patch_window.h"

#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include "operators/rgb48_lanes16.h"
#endif

namespace {

// Fills the full square of offsets, although the walks read a diamond of it. The centre tap is 1
// and a direct neighbour exp(-1), about 0.368; far corners such as exp(-800) underflow to 0 in
// single precision.
MP_PatchTapTable buildTaps()
{
    MP_PatchTapTable t{};
    for (int dy = -MP_PATCH_MAX_RADIUS; dy <= MP_PATCH_MAX_RADIUS; ++dy)
        for (int dx = -MP_PATCH_MAX_RADIUS; dx <= MP_PATCH_MAX_RADIUS; ++dx)
            t.w[dy + MP_PATCH_MAX_RADIUS][dx + MP_PATCH_MAX_RADIUS] = std::exp(-float(dx * dx + dy * dy));
    return t;
}

} // namespace

const MP_PatchTapTable &MP_PatchTaps()
{
    // A function-local static is initialised once even when several threads arrive together, so
    // workers can call this without a lock.
    static const MP_PatchTapTable taps = buildTaps();
    return taps;
}

bool MP_PatchLanesWide()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
#else
    return false;
#endif
}

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Compiled for AVX2 whatever the build's baseline, so call it only after MP_PatchLanesWide() has
// returned true. The indices are not range-checked: each must already lie inside the table.
__attribute__((target("avx2"))) void gatherWide(const float *table, const int32_t *index, float *out, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i k = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(index + i));
        // The scale 4 is the byte size of a float, turning indices into byte offsets.
        _mm256_storeu_ps(out + i, _mm256_i32gather_ps(table, k, 4));
    }
    // Takes the n % 8 entries left over: for n = 20 the gathers cover 0..15 and this loop 16..19.
    for (; i < n; ++i)
        out[i] = table[index[i]];
}
#endif

} // namespace

void MP_GatherTable(const float *table, const int32_t *index, float *out, int n)
{
#if defined(__x86_64__) || defined(__i386__)
    if (MP_PatchLanesWide()) {
        gatherWide(table, index, out, n);
        return;
    }
#endif
    for (int i = 0; i < n; ++i)
        out[i] = table[index[i]];
}

namespace {
// 1/65535 rounded to single precision, as every float plane of the engine.
const float kPlaneScale = 1.5259021893e-5f;
} // namespace

bool MP_PatchPlaneValuesRoundTrip()
{
    static const bool exact = [] {
        for (int v = 0; v < 65536; ++v) {
            // volatile forces a real single-precision store, so extra register precision cannot
            // hide a rounding error.
            volatile float plane = float(v) * kPlaneScale;  // stored as the planes store it
            // Adding 0.5 makes the truncation round to nearest: v = 1 gives about 1.5 and comes
            // back as 1, even if the product falls just below 1.
            if (int32_t(plane * 65535.0f + 0.5f) != v)
                return false;
        }
        return true;
    }();
    return exact;
}

namespace {

#if defined(__x86_64__) || defined(__i386__)
// GCC 12's AVX-512 headers start some conversions from an undefined vector,
// which -Wuninitialized and -Wmaybe-uninitialized report in every caller.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The plane values of the first pixels of a row (s: its RGB48 words),
// sixteen at a time with the scalar loop's products and sums in its order;
// returns the first pixel left to it.
__attribute__((target("avx512f,avx512bw"))) int fillPlanesRow512(const MP_PatchPlaneWork &work, const uint16_t *s,
                                                                 int64_t row, float c)
{
    const __m512 scale = _mm512_set1_ps(c), lr = _mm512_set1_ps(work.lumr), lg = _mm512_set1_ps(work.lumg),
                 lb = _mm512_set1_ps(work.lumb);
    int x = 0;
    // Only full groups of sixteen: a width of 40 handles pixels 0..31 and returns 32.
    for (; x + 16 <= work.width; x += 16) {
        __m512i words[3];
        MP_SplitRgb48x16(s + 3 * int64_t(x), &words[0], &words[1], &words[2]);
        const __m512 r = _mm512_mul_ps(_mm512_cvtepi32_ps(words[0]), scale);
        const __m512 g = _mm512_mul_ps(_mm512_cvtepi32_ps(words[1]), scale);
        const __m512 b = _mm512_mul_ps(_mm512_cvtepi32_ps(words[2]), scale);
        _mm512_storeu_ps(work.c[0] + row + x, r);
        _mm512_storeu_ps(work.c[1] + row + x, g);
        _mm512_storeu_ps(work.c[2] + row + x, b);
        // R and G are added before B, as in the scalar expression; another grouping could change
        // the last bit of the luminance.
        if (work.l)
            _mm512_storeu_ps(work.l + row + x,
                             _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(lr, r), _mm512_mul_ps(lg, g)),
                                           _mm512_mul_ps(lb, b)));
    }
    return x;
}
#pragma GCC diagnostic pop
#endif

} // namespace

// Writes only the plane rows first..end - 1, so tasks with separate row ranges do not touch each
// other's output.
void MP_FillPatchPlanes(const MP_PatchPlaneWork &work, int first, int end)
{
    const float c = kPlaneScale;
    for (int y = first; y < end; ++y) {
        const uint16_t *s = work.image + int64_t(y) * work.width * 3;
        // Widened before multiplying, since a pixel index can exceed 32 bits on very large images.
        const int64_t row = int64_t(y) * work.width;
        int x = 0;
#if defined(__x86_64__) || defined(__i386__)
        if (MP_HasRgb48Lanes16()) {
            x = fillPlanesRow512(work, s, row, c);
            // Keeps s in step with x, three words per pixel, so the loop below resumes at the
            // right pixel.
            s += 3 * int64_t(x);
        }
#endif
        // Does the whole row without the sixteen-lane form, otherwise just the last width % 16
        // pixels.
        for (; x < work.width; ++x, s += 3) {
            const float r = float(s[0]) * c, g = float(s[1]) * c, b = float(s[2]) * c;
            work.c[0][row + x] = r;
            work.c[1][row + x] = g;
            work.c[2][row + x] = b;
            if (work.l)
                work.l[row + x] = work.lumr * r + work.lumg * g + work.lumb * b;
        }
    }
}
