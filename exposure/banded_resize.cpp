// Separable filtered resizing in row bands. The weights, the order of the two
// passes, the summation order and the rounding follow FreeImage's own
// resizer, so that the result matches FreeImage_Rescale byte for byte; only
// the rows are shared among the pool's threads.
#include "exposure/banded_resize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/thread_pool.h"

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

    template <typename Sample>
    Sample *row(int y) const
    {
        return reinterpret_cast<Sample *>(bits + size_t(y) * pitch);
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
void filterRowAlongX(const Sample *src, int sourceWidth, Sample *dst, int targetWidth, const Weights &weights,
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
void filterRowAlongY(int y, const RowOf &rowOf, size_t samples, Sample *dst, const Weights &weights,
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

// Both passes row by row, in bands of target rows on the pool. The rows
// between the passes are rounded to the sample type as a whole intermediate
// image would hold them, but only the few a target row needs are kept (a
// ring per band), so no intermediate image is ever allocated: on machines
// where first touching fresh memory is dear, that was most of the cost.
template <typename Sample, int Channels>
void resize(const Plane &source, const Plane &target, FREE_IMAGE_FILTER filter)
{
    const Kernel kernel(filter);
    const bool alongX = source.width != target.width;
    const bool alongY = source.height != target.height;
    const Weights weightsX(kernel, alongX ? target.width : 1, alongX ? source.width : 1);
    const Weights weightsY(kernel, alongY ? target.height : 1, alongY ? source.height : 1);
    const size_t targetSamples = size_t(target.width) * Channels;
    const size_t sourceSamples = size_t(source.width) * Channels;
    // The cheaper order: along x first when the image gets narrower.
    const bool xFirst = target.width <= source.width;

    MP_MT_RunRange(0, target.height, [&](int first, int end) {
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
    });
}

} // namespace

FIBITMAP *ResizeBitmapBanded(FIBITMAP *source, int width, int height, FREE_IMAGE_FILTER filter)
{
    if (!source || !FreeImage_HasPixels(source) || width <= 0 || height <= 0)
        return nullptr;
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(source);
    const unsigned bpp = FreeImage_GetBPP(source);
    const bool bytes = type == FIT_BITMAP && (bpp == 24 || bpp == 32);
    const bool words = type == FIT_RGB16 || type == FIT_RGBA16;
    if (!bytes && !words)
        return nullptr;
    switch (filter) {
    case FILTER_BOX: case FILTER_BILINEAR: case FILTER_BICUBIC:
    case FILTER_BSPLINE: case FILTER_CATMULLROM: case FILTER_LANCZOS3:
        break;
    default:
        return nullptr;
    }
    const int sourceWidth = int(FreeImage_GetWidth(source));
    const int sourceHeight = int(FreeImage_GetHeight(source));
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return nullptr;
    FIBITMAP *target = bytes ? FreeImage_AllocateT(FIT_BITMAP, width, height, int(bpp))
                             : FreeImage_AllocateT(type, width, height);
    if (!target)
        return nullptr;
    if (width == sourceWidth && height == sourceHeight) {
        for (int y = 0; y < height; ++y)
            std::copy_n(FreeImage_GetScanLine(source, y), FreeImage_GetLine(source), FreeImage_GetScanLine(target, y));
        return target;
    }
    const Plane from{FreeImage_GetBits(source), FreeImage_GetPitch(source), sourceWidth, sourceHeight};
    const Plane to{FreeImage_GetBits(target), FreeImage_GetPitch(target), width, height};
    try {
        if (type == FIT_BITMAP) {
            if (bpp == 24)
                resize<uint8_t, 3>(from, to, filter);
            else
                resize<uint8_t, 4>(from, to, filter);
        } else if (type == FIT_RGB16) {
            resize<uint16_t, 3>(from, to, filter);
        } else {
            resize<uint16_t, 4>(from, to, filter);
        }
    } catch (...) {
        // The row buffers of a band could not be had (out of memory).
        FreeImage_Unload(target);
        return nullptr;
    }
    return target;
}
