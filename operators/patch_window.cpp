// The tap table of the non-local-means patch.
#include "operators/patch_window.h"

#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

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
__attribute__((target("avx2"))) void gatherWide(const float *table, const int32_t *index, float *out, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i k = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(index + i));
        _mm256_storeu_ps(out + i, _mm256_i32gather_ps(table, k, 4));
    }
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
            volatile float plane = float(v) * kPlaneScale;  // stored as the planes store it
            if (int32_t(plane * 65535.0f + 0.5f) != v)
                return false;
        }
        return true;
    }();
    return exact;
}

void MP_FillPatchPlanes(const MP_PatchPlaneWork &work, int first, int end)
{
    const float c = kPlaneScale;
    for (int y = first; y < end; ++y) {
        const uint16_t *s = work.image + int64_t(y) * work.width * 3;
        const int64_t row = int64_t(y) * work.width;
        for (int x = 0; x < work.width; ++x, s += 3) {
            const float r = float(s[0]) * c, g = float(s[1]) * c, b = float(s[2]) * c;
            work.c[0][row + x] = r;
            work.c[1][row + x] = g;
            work.c[2][row + x] = b;
            if (work.l)
                work.l[row + x] = work.lumr * r + work.lumg * g + work.lumb * b;
        }
    }
}
