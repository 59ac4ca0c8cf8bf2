// Smoothing of a weight map: n passes of a separable running-sum box filter of
// 2r samples (x - r + 1 .. x + r), so that the result approaches a Gaussian of
// total radius R = n r. Re-entrant: no globals but the panorama flag.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "engine/mp_types.h"
#include "exposure/hdr_weights.h"

namespace {

// One horizontal box pass over a row of len samples: out[i] =
// ((sum >> 8) g) >> 8 over the window i - r + 1 .. i + r; index(o) maps an
// offset outside the line into it (clamp or wrap).
template <class Index>
void boxLine(const uint16_t *in, uint16_t *out, int len, int r, int64_t g, Index &&index)
{
    int64_t sum = 0;
    for (int o = -r; o < r; ++o)
        sum += in[index(o)];
    for (int x = 0; x < len; ++x) {
        sum += in[index(x + r)];
        sum -= in[index(x - r)];
        const int64_t v = ((sum >> 8) * g) >> 8;
        out[x] = uint16_t(v > 65535 ? 65535 : v);
    }
}

} // namespace

int MP_calcPixelHDRlinBlurHorVer(int width, int height, uint16_t *src, uint16_t *dst, int, int dstBytesPerPixel,
                                 Params *p)
{
    // A pass count below 1 (or 0, which would make the radius quotient
    // infinite) runs no pass; NaN and huge controls count as 0.
    const float passes = p->p[kSmoothRowPasses][0];
    const int n = passes >= 1.0f ? MP_TruncOrZero(passes) : 0;
    int r = n > 0 ? MP_TruncOrZero(p->p[kSmoothRowRadius][0] / passes) : 0;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    const size_t pixels = MP_PixelCount(width, height);
    // The intermediate map holds 16-bit values whatever the caller's pixel size says.
    (void)dstBytesPerPixel;
    std::unique_ptr<uint16_t[]> mid(new (std::nothrow) uint16_t[pixels]);
    std::vector<int64_t> sums;
    try {
        sums.resize(size_t(width));
    } catch (const std::bad_alloc &) {
        return MP_OUTOFMEMORY;
    }
    if (!mid)
        return MP_OUTOFMEMORY;
    if (r <= 0 || n <= 0)
        return MP_SUCCESS;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    const int w = width, h = height;
    for (int pass = 0; pass < n; ++pass) {
        r = std::min(r, std::max(w - 1, 1));
        const int64_t g = 65536 / (2 * int64_t(r));
        // The first pass reads the source, later ones the previous result,
        // also when source and target are different maps.
        const uint16_t *in = pass == 0 ? src : dst;
        for (int y = 0; y < h; ++y) {
            const uint16_t *row = in + int64_t(y) * w;
            uint16_t *out = mid.get() + int64_t(y) * w;
            if (panorama)
                boxLine(row, out, w, r, g, [w](int o) { return ((o % w) + w) % w; });
            else
                boxLine(row, out, w, r, g, [w](int o) { return o < 0 ? 0 : (o >= w ? w - 1 : o); });
        }
        // Vertical: running column sums over whole rows, so the image is read
        // row by row (rows clamped to 0 .. h - 1 in both modes).
        auto rowAt = [&](int o) { return mid.get() + int64_t(o < 0 ? 0 : (o >= h ? h - 1 : o)) * w; };
        std::fill(sums.begin(), sums.end(), 0);
        for (int o = -r; o < r; ++o) {
            const uint16_t *m = rowAt(o);
            for (int x = 0; x < w; ++x)
                sums[x] += m[x];
        }
        for (int y = 0; y < h; ++y) {
            const uint16_t *add = rowAt(y + r), *sub = rowAt(y - r);
            uint16_t *out = dst + int64_t(y) * w;
            for (int x = 0; x < w; ++x) {
                sums[x] += add[x];
                sums[x] -= sub[x];
                const int64_t v = ((sums[x] >> 8) * g) >> 8;
                out[x] = uint16_t(v > 65535 ? 65535 : v);
            }
        }
    }
    return MP_SUCCESS;
}
