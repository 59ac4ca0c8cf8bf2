// Separable filtered resizing in row bands. The weights, the order of the two
// passes, the summation order and the rounding follow FreeImage's own
// resizer, so that the result matches FreeImage_Rescale byte for byte; only
// the rows are shared among the pool's threads.
#include "formats/banded_resize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/thread_pool.h"

#include <immintrin.h>

namespace {

// The filter kernels with their support, in the arithmetic FreeImage uses.
struct Kernel
{
    FREE_IMAGE_FILTER filter;
    double support;
    // Mitchell-Netravali coefficients for b = c = 1/3.
    double p0 = 0, p2 = 0, p3 = 0, q0 = 0, q1 = 0, q2 = 0, q3 = 0;

    explicit Kernel(FREE_IMAGE_FILTER f) : filter(f), support(supportOf(f))
    {
        const double b = 1 / double(3);
        const double c = 1 / double(3);
        p0 = (6 - 2 * b) / 6;
        p2 = (-18 + 12 * b + 6 * c) / 6;
        p3 = (12 - 9 * b - 6 * c) / 6;
        q0 = (8 * b + 24 * c) / 6;
        q1 = (-12 * b - 48 * c) / 6;
        q2 = (6 * b + 30 * c) / 6;
        q3 = (-b - 6 * c) / 6;
    }

    static double supportOf(FREE_IMAGE_FILTER f)
    {
        switch (f) {
        case FILTER_BOX: return 0.5;
        case FILTER_BILINEAR: return 1.0;
        case FILTER_LANCZOS3: return 3.0;
        default: return 2.0;  // bicubic, B-spline, Catmull-Rom
        }
    }

    static double sinc(double v)
    {
        if (v != 0) {
            v *= 3.1415926535897932384626433832795;
            return std::sin(v) / v;
        }
        return 1;
    }

    double operator()(double d) const
    {
        switch (filter) {
        case FILTER_BOX:
            return std::fabs(d) <= support ? 1.0 : 0.0;
        case FILTER_BILINEAR:
            d = std::fabs(d);
            return d < support ? support - d : 0.0;
        case FILTER_BICUBIC:
            d = std::fabs(d);
            if (d < 1)
                return p0 + d * d * (p2 + d * p3);
            if (d < 2)
                return q0 + d * (q1 + d * (q2 + d * q3));
            return 0;
        case FILTER_CATMULLROM:
            if (d < -2) return 0;
            if (d < -1) return 0.5 * (4 + d * (8 + d * (5 + d)));
            if (d < 0) return 0.5 * (2 + d * d * (-5 - 3 * d));
            if (d < 1) return 0.5 * (2 + d * d * (-5 + 3 * d));
            if (d < 2) return 0.5 * (4 + d * (-8 + d * (5 - d)));
            return 0;
        case FILTER_LANCZOS3:
            d = std::fabs(d);
            return d < support ? sinc(d) * sinc(d / support) : 0;
        case FILTER_BSPLINE:
            d = std::fabs(d);
            if (d < 1)
                return (4 + d * d * (-6 + 3 * d)) / 6;
            if (d < 2) {
                const double t = 2 - d;
                return t * t * t / 6;
            }
            return 0;
        }
        return 0;
    }
};

// For every target position along a line: the first source position, the
// number of taps and their normalised weights (trailing zero weights dropped).
struct Weights
{
    int window = 0;
    std::vector<int> first;
    std::vector<int> count;
    std::vector<double> w;  // window entries per target position

    Weights(const Kernel &kernel, int targetSize, int sourceSize)
    {
        const double scale = double(targetSize) / double(sourceSize);
        double width = kernel.support;
        double filterScale = 1.0;
        if (scale < 1.0) {
            width = kernel.support / scale;
            filterScale = scale;
        }
        window = 2 * int(std::ceil(width)) + 1;
        first.resize(size_t(targetSize));
        count.resize(size_t(targetSize));
        w.assign(size_t(targetSize) * size_t(window), 0.0);
        const double offset = 0.5 / scale;
        for (int u = 0; u < targetSize; ++u) {
            const double center = double(u) / scale + offset;
            const int left = std::max(0, int(center - width + 0.5));
            const int right = std::min(int(center + width + 0.5), sourceSize);
            double *wu = &w[size_t(u) * size_t(window)];
            double total = 0;
            for (int s = left; s < right; ++s) {
                const double weight = filterScale * kernel(filterScale * (double(s) + 0.5 - center));
                wu[s - left] = weight;
                total += weight;
            }
            if (total > 0 && total != 1)
                for (int s = left; s < right; ++s)
                    wu[s - left] /= total;
            int n = right - left;
            while (n > 0 && wu[n - 1] == 0)
                --n;
            first[size_t(u)] = left;
            count[size_t(u)] = n;
        }
    }
};

template <typename Sample>
Sample roundToSample(double v)
{
    const int maximum = sizeof(Sample) == 1 ? 0xFF : 0xFFFF;
    return Sample(std::clamp(int(v + 0.5), 0, maximum));
}

// A plane of rows: FreeImage scan lines (bottom-up, as the weights index them).
struct Plane
{
    uint8_t *bits;
    size_t pitch;  // bytes
    int width, height;
    int ring = 0;  // when positive: only this many scan lines held, line y at y % ring

    template <typename Sample>
    Sample *row(int y) const
    {
        return reinterpret_cast<Sample *>(bits + size_t(ring > 0 ? y % ring : y) * pitch);
    }
};

// Two doubles handled as one: every lane is rounded exactly as a scalar
// operation would be, so the sums keep their bits.
typedef double Pair __attribute__((vector_size(16)));

inline Pair loadPair(const double *p)
{
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void storePair(double *p, Pair v) { std::memcpy(p, &v, sizeof v); }

// One row filtered along x. row holds the source row's samples as doubles
// (converted once, not once per tap).
template <typename Sample, int Channels>
void filterRowAlongXPortable(const Sample *src, int sourceWidth, Sample *dst, int targetWidth, const Weights &weights,
                     std::vector<double> &row)
{
    row.resize(size_t(sourceWidth) * Channels);
    for (size_t k = 0; k < row.size(); ++k)
        row[k] = double(src[k]);
    for (int x = 0; x < targetWidth; ++x, dst += Channels) {
        const double *p = row.data() + size_t(weights.first[size_t(x)]) * Channels;
        const double *wx = &weights.w[size_t(x) * size_t(weights.window)];
        const int n = weights.count[size_t(x)];
        Pair low = {0.0, 0.0};
        Pair high = {0.0, 0.0};  // the third channel, and the fourth
        for (int i = 0; i < n; ++i, p += Channels) {
            const Pair w = {wx[i], wx[i]};
            low += w * loadPair(p);
            if (Channels == 4)
                high += w * loadPair(p + 2);
            else
                high[0] += wx[i] * p[2];
        }
        dst[0] = roundToSample<Sample>(low[0]);
        dst[1] = roundToSample<Sample>(low[1]);
        dst[2] = roundToSample<Sample>(high[0]);
        if (Channels == 4)
            dst[3] = roundToSample<Sample>(high[1]);
    }
}

// Target row y filtered along y; rowOf(r) gives source row r (samples
// samples long).
template <typename Sample, typename RowOf>
void filterRowAlongYPortable(int y, const RowOf &rowOf, size_t samples, Sample *dst, const Weights &weights,
                     std::vector<double> &acc)
{
    acc.assign(samples, 0.0);
    const size_t pairs = samples / 2;
    const int top = weights.first[size_t(y)];
    const double *wy = &weights.w[size_t(y) * size_t(weights.window)];
    const int n = weights.count[size_t(y)];
    for (int i = 0; i < n; ++i) {
        const Sample *src = rowOf(top + i);
        const double weight = wy[i];
        const Pair w = {weight, weight};
        double *a = acc.data();
        for (size_t k = 0; k < pairs; ++k, a += 2, src += 2) {
            const Pair v = {double(src[0]), double(src[1])};
            storePair(a, loadPair(a) + w * v);
        }
        if (samples % 2)
            *a += weight * double(*src);
    }
    for (size_t k = 0; k < samples; ++k)
        dst[k] = roundToSample<Sample>(acc[k]);
}

// The same sums four doubles at a time for 8-bit samples, on processors with
// AVX2: each lane adds its products in the same order as the portable code
// (no fused multiply-add), so every sum keeps its bits.
const bool s_avx2 = __builtin_cpu_supports("avx2");

// x + 0.5 truncated and clamped to 0..255, as roundToSample does, for four lanes.
__attribute__((target("avx2"))) inline __m128i roundToBytes4(__m256d v)
{
    const __m128i t = _mm256_cvttpd_epi32(_mm256_add_pd(v, _mm256_set1_pd(0.5)));
    return _mm_min_epi32(_mm_max_epi32(t, _mm_setzero_si128()), _mm_set1_epi32(255));
}

template <int Channels>
__attribute__((target("avx2"))) void filterRowAlongXAvx2(const uint8_t *src, int sourceWidth, uint8_t *dst,
                                                         int targetWidth, const Weights &weights,
                                                         std::vector<double> &row)
{
    // Every pixel as four doubles (a zero fourth for three channels).
    row.resize(size_t(sourceWidth) * 4);
    double *r = row.data();
    for (int x = 0; x < sourceWidth; ++x, src += Channels, r += 4) {
        int32_t v;
        if (Channels == 4 || x + 1 < sourceWidth) {
            std::memcpy(&v, src, 4);
        } else {
            v = int32_t(uint32_t(src[0]) | uint32_t(src[1]) << 8 | uint32_t(src[2]) << 16);
        }
        __m128i bytes = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(v));
        if (Channels == 3)
            bytes = _mm_blend_epi32(bytes, _mm_setzero_si128(), 8);
        _mm256_storeu_pd(r, _mm256_cvtepi32_pd(bytes));
    }
    for (int x = 0; x < targetWidth; ++x, dst += Channels) {
        const double *p = row.data() + size_t(weights.first[size_t(x)]) * 4;
        const double *wx = &weights.w[size_t(x) * size_t(weights.window)];
        const int n = weights.count[size_t(x)];
        __m256d acc = _mm256_setzero_pd();
        for (int i = 0; i < n; ++i, p += 4)
            acc = _mm256_add_pd(acc, _mm256_mul_pd(_mm256_set1_pd(wx[i]), _mm256_loadu_pd(p)));
        const __m128i q = roundToBytes4(acc);
        const int32_t packed = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packus_epi32(q, q), q));
        if (Channels == 4 || x + 1 < targetWidth) {
            // Three channels: the fourth byte is the next pixel's first, written again after.
            std::memcpy(dst, &packed, 4);
        } else {
            dst[0] = uint8_t(packed);
            dst[1] = uint8_t(packed >> 8);
            dst[2] = uint8_t(packed >> 16);
        }
    }
}

// Target row y along y from the source rows rows[0..n-1], 16 samples at a
// time held in registers over all taps.
__attribute__((target("avx2"))) void filterRowAlongYAvx2(const uint8_t *const *rows, const double *wy, int n,
                                                         size_t samples, uint8_t *dst)
{
    size_t k = 0;
    for (; k + 16 <= samples; k += 16) {
        __m256d a0 = _mm256_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
        for (int i = 0; i < n; ++i) {
            const __m256d w = _mm256_set1_pd(wy[i]);
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[i] + k));
            a0 = _mm256_add_pd(a0, _mm256_mul_pd(w, _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(b))));
            a1 = _mm256_add_pd(a1, _mm256_mul_pd(w, _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_srli_si128(b, 4)))));
            a2 = _mm256_add_pd(a2, _mm256_mul_pd(w, _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_srli_si128(b, 8)))));
            a3 = _mm256_add_pd(a3, _mm256_mul_pd(w, _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_srli_si128(b, 12)))));
        }
        const __m128i l = _mm_packus_epi32(roundToBytes4(a0), roundToBytes4(a1));
        const __m128i h = _mm_packus_epi32(roundToBytes4(a2), roundToBytes4(a3));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + k), _mm_packus_epi16(l, h));
    }
    for (; k < samples; ++k) {
        double a = 0.0;
        for (int i = 0; i < n; ++i)
            a += wy[i] * double(rows[i][k]);
        dst[k] = roundToSample<uint8_t>(a);
    }
}

template <typename Sample, int Channels>
void filterRowAlongX(const Sample *src, int sourceWidth, Sample *dst, int targetWidth, const Weights &weights,
                     std::vector<double> &row)
{
    if constexpr (std::is_same<Sample, uint8_t>::value) {
        if (s_avx2) {
            filterRowAlongXAvx2<Channels>(src, sourceWidth, dst, targetWidth, weights, row);
            return;
        }
    }
    filterRowAlongXPortable<Sample, Channels>(src, sourceWidth, dst, targetWidth, weights, row);
}

template <typename Sample, typename RowOf>
void filterRowAlongY(int y, const RowOf &rowOf, size_t samples, Sample *dst, const Weights &weights,
                     std::vector<double> &acc)
{
    if constexpr (std::is_same<Sample, uint8_t>::value) {
        if (s_avx2) {
            const int n = weights.count[size_t(y)];
            const int top = weights.first[size_t(y)];
            const uint8_t *rows[64];
            if (n <= 64) {
                for (int i = 0; i < n; ++i)
                    rows[i] = rowOf(top + i);
                filterRowAlongYAvx2(rows, &weights.w[size_t(y) * size_t(weights.window)], n, samples, dst);
                return;
            }
        }
    }
    filterRowAlongYPortable(y, rowOf, samples, dst, weights, acc);
}

// Both passes row by row for target rows [first, end). The rows between the
// passes are rounded to the sample type as a whole intermediate image would
// hold them, but only the few a target row needs are kept (a ring per band),
// so no intermediate image is ever allocated: on machines where first
// touching fresh memory is dear, that was most of the cost.
struct Resizer
{
    Plane source, target;
    Kernel kernel;
    bool alongX, alongY, xFirst;
    Weights weightsX, weightsY;

    Resizer(const Plane &from, const Plane &to, FREE_IMAGE_FILTER filter)
        : source(from), target(to), kernel(filter), alongX(from.width != to.width), alongY(from.height != to.height),
          // The cheaper order: along x first when the image gets narrower.
          xFirst(to.width <= from.width), weightsX(kernel, alongX ? to.width : 1, alongX ? from.width : 1),
          weightsY(kernel, alongY ? to.height : 1, alongY ? from.height : 1)
    {
    }

    // The highest source scan line target rows [first, end) read.
    int highestSourceLine(int first, int end) const
    {
        if (!alongY)
            return end - 1;
        int highest = 0;
        for (int y = first; y < end; ++y)
            if (weightsY.count[size_t(y)] > 0)
                highest = std::max(highest, weightsY.first[size_t(y)] + weightsY.count[size_t(y)] - 1);
        return std::min(highest, source.height - 1);
    }

    // The lowest source scan line target rows [first, end) read.
    int lowestSourceLine(int first, int end) const
    {
        if (!alongY)
            return first;
        int lowest = source.height;
        for (int y = first; y < end; ++y)
            if (weightsY.count[size_t(y)] > 0)
                lowest = std::min(lowest, weightsY.first[size_t(y)]);
        return std::min(lowest, source.height - 1);
    }

    template <typename Sample, int Channels>
    void rows(int first, int end) const
    {
        const size_t targetSamples = size_t(target.width) * Channels;
        const size_t sourceSamples = size_t(source.width) * Channels;
        std::vector<double> scratch;
        if (!alongY) {
            for (int y = first; y < end; ++y)
                filterRowAlongX<Sample, Channels>(source.row<Sample>(y), source.width, target.row<Sample>(y),
                                                  target.width, weightsX, scratch);
            return;
        }
        if (!alongX) {
            const auto rowOf = [&](int r) { return source.row<Sample>(r); };
            for (int y = first; y < end; ++y)
                filterRowAlongY(y, rowOf, targetSamples, target.row<Sample>(y), weightsY, scratch);
            return;
        }
        std::vector<double> acc;
        if (xFirst) {
            // Source rows filtered along x, kept in a ring by row number.
            const int slots = weightsY.window + 1;
            std::vector<Sample> ring(size_t(slots) * targetSamples);
            std::vector<int> held(size_t(slots), -1);
            const auto rowOf = [&](int r) {
                Sample *row = ring.data() + size_t(r % slots) * targetSamples;
                if (held[size_t(r % slots)] != r) {
                    filterRowAlongX<Sample, Channels>(source.row<Sample>(r), source.width, row, target.width,
                                                      weightsX, scratch);
                    held[size_t(r % slots)] = r;
                }
                return static_cast<const Sample *>(row);
            };
            for (int y = first; y < end; ++y)
                filterRowAlongY(y, rowOf, targetSamples, target.row<Sample>(y), weightsY, acc);
        } else {
            std::vector<Sample> between(sourceSamples);
            const auto rowOf = [&](int r) { return source.row<Sample>(r); };
            for (int y = first; y < end; ++y) {
                filterRowAlongY(y, rowOf, sourceSamples, between.data(), weightsY, acc);
                filterRowAlongX<Sample, Channels>(between.data(), source.width, target.row<Sample>(y), target.width,
                                                  weightsX, scratch);
            }
        }
    }

    // Target rows [first, end) of a bitmap of this sample type and channel count.
    void run(FREE_IMAGE_TYPE type, unsigned bpp, int first, int end) const
    {
        if (type == FIT_BITMAP) {
            if (bpp == 24)
                rows<uint8_t, 3>(first, end);
            else
                rows<uint8_t, 4>(first, end);
        } else if (type == FIT_RGB16) {
            rows<uint16_t, 3>(first, end);
        } else {
            rows<uint16_t, 4>(first, end);
        }
    }
};

// The bitmap types and filters the resizer takes.
bool resizable(FIBITMAP *bitmap)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap))
        return false;
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    return (type == FIT_BITMAP && (bpp == 24 || bpp == 32)) || type == FIT_RGB16 || type == FIT_RGBA16;
}

bool knownFilter(FREE_IMAGE_FILTER filter)
{
    switch (filter) {
    case FILTER_BOX: case FILTER_BILINEAR: case FILTER_BICUBIC:
    case FILTER_BSPLINE: case FILTER_CATMULLROM: case FILTER_LANCZOS3:
        return true;
    default:
        return false;
    }
}

Plane planeOf(FIBITMAP *bitmap)
{
    return Plane{FreeImage_GetBits(bitmap), FreeImage_GetPitch(bitmap), int(FreeImage_GetWidth(bitmap)),
                 int(FreeImage_GetHeight(bitmap))};
}

} // namespace

FIBITMAP *ResizeBitmapBanded(FIBITMAP *source, int width, int height, FREE_IMAGE_FILTER filter)
{
    if (!resizable(source) || width <= 0 || height <= 0 || !knownFilter(filter))
        return nullptr;
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(source);
    const unsigned bpp = FreeImage_GetBPP(source);
    const int sourceWidth = int(FreeImage_GetWidth(source));
    const int sourceHeight = int(FreeImage_GetHeight(source));
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return nullptr;
    FIBITMAP *target = type == FIT_BITMAP ? FreeImage_AllocateT(FIT_BITMAP, width, height, int(bpp))
                                          : FreeImage_AllocateT(type, width, height);
    if (!target)
        return nullptr;
    if (width == sourceWidth && height == sourceHeight) {
        for (int y = 0; y < height; ++y)
            std::copy_n(FreeImage_GetScanLine(source, y), FreeImage_GetLine(source), FreeImage_GetScanLine(target, y));
        return target;
    }
    try {
        const Resizer resizer(planeOf(source), planeOf(target), filter);
        MP_MT_RunRange(0, height, [&](int first, int end) { resizer.run(type, bpp, first, end); });
    } catch (...) {
        // The row buffers of a band could not be had (out of memory).
        FreeImage_Unload(target);
        return nullptr;
    }
    return target;
}

struct CStreamedResize::Impl
{
    Resizer resizer;
    int bandRows;
};

CStreamedResize::CStreamedResize(int sourceWidth, int sourceHeight, int width, int height, FREE_IMAGE_FILTER filter,
                                 int bandRows)
{
    if (sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0 || bandRows <= 0 || !knownFilter(filter))
        return;
    d.reset(new Impl{Resizer(Plane{nullptr, 0, sourceWidth, sourceHeight}, Plane{nullptr, 0, width, height}, filter),
                     bandRows});
}

CStreamedResize::~CStreamedResize() = default;

void CStreamedResize::SetSource(uint8_t *bits, size_t pitch, int ringLines)
{
    d->resizer.source.bits = bits;
    d->resizer.source.pitch = pitch;
    d->resizer.source.ring = ringLines;
}

void CStreamedResize::SetTarget(FIBITMAP *target)
{
    d->resizer.target.bits = FreeImage_GetBits(target);
    d->resizer.target.pitch = FreeImage_GetPitch(target);
}

int CStreamedResize::Bands() const
{
    return d ? (d->resizer.target.height + d->bandRows - 1) / d->bandRows : 0;
}

void CStreamedResize::bandRows(int band, int *first, int *end) const
{
    const int h = d->resizer.target.height;
    *end = h - band * d->bandRows;
    *first = std::max(0, *end - d->bandRows);
}

int CStreamedResize::LowestSourceLine(int band) const
{
    int first = 0, end = 0;
    bandRows(band, &first, &end);
    return d->resizer.lowestSourceLine(first, end);
}

int CStreamedResize::HighestSourceLine(int band) const
{
    int first = 0, end = 0;
    bandRows(band, &first, &end);
    return d->resizer.highestSourceLine(first, end);
}

void CStreamedResize::RunBand(int band) const
{
    int first = 0, end = 0;
    bandRows(band, &first, &end);
    d->resizer.run(FIT_BITMAP, 24, first, end);
}
