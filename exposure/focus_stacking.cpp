// The focus-stacking weights: per shot of a focus stack, a map of where the
// shot is sharp. Each operator measures local contrast over a disc, subtracts
// a noise threshold and scales by the weight strength; the pyramid operators
// measure at three scales and average.
#include <cstring>
#include <memory>
#include <new>

#include "engine/engine_buffers.h"
#include "engine/mp_types.h"
#include "engine/resampling.h"
#include "exposure/hdr_weights.h"

namespace {

// Turns an RGB48 shot into a 16-bit map of local contrast, in two phases that share one global
// work block. The first phase fills a helper plane with luminance or a per-pixel difference value.
// The second gathers that plane over a disc around each pixel, scales the result, subtracts the
// threshold and encodes it. Radius, strength and threshold are set up first, and the plane must be
// complete before the second phase, since discs reach into rows of other bands. Because the block
// and the current measure are globals, two runs must not overlap. The pyramid variant repeats both
// phases on reduced copies and averages the maps.
HDRWeightWorkBlock &block() { return MP_hdrWorkBlock; }

enum class Measure { Lin, Lum, RGB, Var, MSE, MCE };

// The two numbers feed MP_HDR_FocusThreshold. They are tuned per measure, because the measures
// give values of very different size for the same detail.
struct FocusOp
{
    Measure measure;
    float f;  // threshold factor
    float x;  // size exponent of the threshold
};

// ---- Planes -----------------------------------------------------------------------------

template <class Fn>
void planeRows(TaskFuncParams t, Fn &&fn)
{
    // This is the width of the level being measured, not of the full image, so the same workers
    // serve the reduced pyramid levels.
    const int w = block().width;
    for (int y = t.first; y < t.end; ++y) {
        // Widened before the multiplication, so the pixel index cannot overflow int on very large
        // images.
        const int64_t row = int64_t(y) * w;
        for (int x = 0; x < w; ++x)
            fn(x, y, row + x);
    }
}

// Storing luminance once per pixel saves converting the same pixel again for each disc that
// contains it.
void lumPlane(TaskFuncParams t)
{
    const MP_HDR_LumWeights wts = MP_HDR_Weights(t.params, 16384.0f);
    const uint16_t *src = block().source;
    uint16_t *L = static_cast<uint16_t *>(block().planeA);
    planeRows(t, [&](int, int, int64_t i) { L[i] = uint16_t(MP_HDR_LumClamped(src + 3 * i, wts)); });
}

// Float plane P1 and the row sums P2 of four consecutive values.
template <class Fn>
void floatPlaneRows(TaskFuncParams t, Fn &&fn)
{
    const HDRWeightWorkBlock &b = block();
    float *p1 = static_cast<float *>(b.planeA);
    float *p2 = static_cast<float *>(b.planeB);
    const int w = b.width;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w;
        for (int x = 0; x < w; ++x)
            p1[row + x] = fn(x, y, row + x);
        // Runs only after the whole row of P1 is written, because a sum takes in values to the
        // right of its own position.
        MP_HDR_RowSums(p1, p2, w, row);
    }
}

void rgbPlane(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const uint16_t *src = b.source;
    floatPlaneRows(t, [&](int x, int y, int64_t c) {
        int64_t n[4];
        MP_HDR_Cross(x, y, b.width, b.height, n);
        int sum = 0;
        for (int64_t j : n)
            for (int ch = 0; ch < 3; ++ch)
                sum += std::abs(int(src[3 * j + ch]) - int(src[3 * c + ch]));
        // Integer division by 4 neighbours times 3 channels: differences adding up to 30 are
        // stored as 2. focusRows multiplies by 12 again, so a change here needs the matching
        // change there.
        return float(sum / 12);
    });
}

// Uses the mean absolute deviation of the pixel and its four neighbours, not a squared variance.
// Both divisions truncate: 10, 10, 10, 10, 20 have mean 12, deviations adding up to 16, and store
// 3.
void varPlane(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const MP_HDR_LumWeights wts = MP_HDR_Weights(t.params, 16384.0f);
    const uint16_t *src = b.source;
    floatPlaneRows(t, [&](int x, int y, int64_t c) {
        int64_t n[4];
        MP_HDR_Cross(x, y, b.width, b.height, n);
        const int v[5] = {MP_HDR_LumClamped(src + 3 * c, wts), MP_HDR_LumClamped(src + 3 * n[0], wts),
                          MP_HDR_LumClamped(src + 3 * n[1], wts), MP_HDR_LumClamped(src + 3 * n[2], wts),
                          MP_HDR_LumClamped(src + 3 * n[3], wts)};
        const int mu = (v[0] + v[1] + v[2] + v[3] + v[4]) / 5;
        int dev = 0;
        for (int k = 0; k < 5; ++k)
            dev += std::abs(v[k] - mu);
        return float(dev / 5);
    });
}

void msePlane(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const uint16_t *src = b.source;
    floatPlaneRows(t, [&](int x, int y, int64_t c) {
        int64_t n[4];
        MP_HDR_Cross(x, y, b.width, b.height, n);
        // Summed in float because one squared difference can reach 65535 * 65535, which already
        // exceeds the range of int.
        float e = 0.0f;
        for (int64_t j : n)
            for (int ch = 0; ch < 3; ++ch) {
                const float d = float(src[3 * j + ch]) - float(src[3 * c + ch]);
                e += d * d;
            }
        return e;
    });
}

// Adds the cubes of the channel-mean differences to all eight neighbours. Cubing favours a few
// strong edges over many weak ones: one difference of 0.2 adds 0.008, while two of 0.1 add only
// 0.002.
void mcePlane(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const uint16_t *src = b.source;
    const int w = b.width, h = b.height;
    auto sum3 = [&](int xx, int yy) {
        const uint16_t *s = src + (int64_t(yy) * w + xx) * 3;
        return int(s[0]) + int(s[1]) + int(s[2]);
    };
    floatPlaneRows(t, [&](int x, int y, int64_t) {
        const int sc = sum3(x, y);
        float e = 0.0f;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0)
                    continue;
                // Neighbours outside the image fall back to the nearest edge pixel, so a corner
                // pixel is compared with itself in some positions and those add nothing.
                const int xx = std::min(std::max(x + dx, 0), w - 1), yy = std::min(std::max(y + dy, 0), h - 1);
                const float d = 0.33333f * float(std::abs(sum3(xx, yy) - sc)) / 65535.0f;
                e += d * d * d;
            }
        return std::sqrt(e / 12.0f);
    });
}

// ---- Measure and map ------------------------------------------------------------------------

Measure g_measure;  // the running operator's measure (one operator at a time)

// Second phase: reads the finished planes and writes one map row per image row. Bands share only
// data they read, so they can run side by side.
void focusRows(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const Params *p = t.params;
    const int w = b.width, h = b.height, k = b.radius;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w;
        uint16_t *d = b.target + row;
        for (int x = 0; x < w; ++x) {
            const uint16_t *s = b.source + (row + x) * 3;
            // Brightness of the centre pixel. RGB and Var divide by it to get contrast relative to
            // brightness, and the added 0.001 there keeps black pixels from dividing by zero.
            const float ell = p->lumr * MP_HDR_Unit(s[0]) + p->lumg * MP_HDR_Unit(s[1]) + p->lumb * MP_HDR_Unit(s[2]);
            float m = 0.0f;
            int n = 0;
            if (g_measure == Measure::Lin || g_measure == Measure::Lum) {
                const uint16_t *L = static_cast<const uint16_t *>(b.planeA);
                const int lc = L[row + x];
                int64_t sum = 0;
                MP_HDR_ForDisc(x, y, w, h, k, 1, p, [&](int xx, int yy, int, int) {
                    const int l = L[int64_t(yy) * w + xx];
                    // Lin sums the plain values, so brighter and darker neighbours cancel out; Lum
                    // sums absolute differences, so they add up. A pixel of 1000 between 900 and
                    // 1100 gives 0 for Lin but not for Lum.
                    sum += g_measure == Measure::Lin ? l : std::abs(lc - l);
                    ++n;
                });
                // Distance of the centre from the disc mean, kept in integers until the division:
                // centre 1000, n = 5 and sum 4000 give 1000 / 5 = 200, or about 0.003 of full
                // scale.
                if (g_measure == Measure::Lin)
                    m = float(std::abs(int64_t(lc) * n - sum)) / float(n) / 65535.0f;
                else
                    m = float(sum) / float(n) / 65535.0f;
            } else {
                // The helper also returns in n how many pixels the disc covered, which is smaller
                // near the borders, so the means below stay correct there.
                const float e = MP_HDR_DiscSum(static_cast<const float *>(b.planeA),
                                               static_cast<const float *>(b.planeB), x, y, w, h, k, p, &n);
                switch (g_measure) {
                case Measure::RGB:
                    // The factor 12 undoes the division in rgbPlane, 0.3333 averages the channels
                    // and 4 * n counts the neighbour pairs. If each channel difference is 100, the
                    // result is about 100 / 65535 before the division by brightness.
                    m = e * 12.0f * 0.3333f / (ell + 0.001f) / 65535.0f / (4.0f * float(n));
                    break;
                case Measure::Var:
                    m = e / (ell + 0.001f) / 65535.0f / float(n);
                    break;
                case Measure::MSE:
                    // The sum is brought to unit scale before the root, and the pixel count
                    // divides outside the root.
                    m = std::sqrt(e / (65535.0f * 65535.0f)) / float(n);
                    break;
                default:
                    m = e / float(n);
                    break;
                }
            }
            // Strength scales the measure but not the threshold, so raising it also lifts fainter
            // detail above the threshold: with m = 0.01 and threshold 0.015, wp = 1 gives -0.005
            // and wp = 2 gives 0.005.
            d[x] = MP_HDR_Encode(b.wp * m - b.threshold);
        }
    }
}

MP_TaskFunc planeWorker(Measure m)
{
    switch (m) {
    case Measure::Lin:
    case Measure::Lum:
        return lumPlane;
    case Measure::RGB:
        return rgbPlane;
    case Measure::Var:
        return varPlane;
    case Measure::MSE:
        return msePlane;
    default:
        return mcePlane;
    }
}

// Plane and band phases on an image of w x h (the planes at that width).
void measureLevel(int w, int h, const uint16_t *src, uint16_t *map, Params *p, void *planes, Measure m)
{
    // All fields must be in place before the phases start, because the workers take their image,
    // size and planes from the block alone. Radius, strength and threshold stay as setUp left
    // them.
    HDRWeightWorkBlock &b = block();
    b.width = w;
    b.height = h;
    b.source = src;
    b.target = map;
    b.planeA = planes;
    // P2 starts right behind P1 at this level's size. Only the float measures work with it; Lin
    // and Lum use planeA alone.
    b.planeB = static_cast<float *>(planes) + MP_PixelCount(w, h);
    g_measure = m;
    MP_HDR_RunPlane(planeWorker(m), p, h);
    MP_HDR_RunBands(focusRows, p, h);
}

bool setUp(Params *p, int width, int height, const FocusOp &op)
{
    HDRWeightWorkBlock &b = block();
    int k = 1, s = 1;
    // The step returned in s is dropped: focus measures visit each pixel of the disc, as the fixed
    // step of 1 in focusRows also shows.
    MP_HDR_RadiusAndStep(p, p->p[kFocusRowRadius][0], &k, &s);
    b.radius = k;
    b.step = 1;
    b.threshold = MP_HDR_FocusThreshold(p, width, height, op.f, op.x);
    b.wp = MP_HDR_WeightPower(p->p[kFocusRowStrength][0]);
    return true;
}

// Lin and Lum need one uint16_t per pixel, the other measures two floats (P1 and P2).
uint64_t planeBytes(Measure m)
{
    return m == Measure::Lin || m == Measure::Lum ? 2 : 8;
}

int runFocus(int width, int height, uint16_t *src, uint16_t *dst, Params *p, const FocusOp &op)
{
    setUp(p, width, height, op);
    void *planes = MP_GetBuffer(MP_PixelCount(width, height) * planeBytes(op.measure));
    if (!planes)
        return MP_OUTOFMEMORY;
    measureLevel(width, height, src, dst, p, planes, op.measure);
    return MP_HDR_Status();
}

// Three levels at scales 1, 1/2 and 1/4 with the same radius and threshold;
// the map is the integer mean of the three (the coarse ones enlarged).
int runPyramid(int width, int height, uint16_t *src, uint16_t *dst, Params *p, const FocusOp &op)
{
    // Called once with the full size, so the coarse levels keep the full image's threshold. The
    // radius stays the same in pixels and therefore spans about two and four times as much of the
    // scene there.
    setUp(p, width, height, op);
    const size_t pixels = MP_PixelCount(width, height);
    void *planes = MP_GetBuffer(uint64_t(pixels) * planeBytes(op.measure));
    // Holds a reduced image (3 values per pixel) and its map (1 value) one behind the other. A
    // reduced level is no larger than the full one, so 4 values per full-size pixel suffice, even
    // for a 1 x 1 image.
    std::unique_ptr<uint16_t[]> heap(new (std::nothrow) uint16_t[pixels * 4]);
    std::unique_ptr<int32_t[]> acc(new (std::nothrow) int32_t[pixels]);
    if (!planes || !heap || !acc)
        return MP_OUTOFMEMORY;
    std::memset(acc.get(), 0, pixels * sizeof(int32_t));
    const float scales[3] = {1.0f, 0.5f, 0.25f};
    for (float sigma : scales) {
        // A level is at least one pixel wide and high (a one-pixel image has
        // no half-size level).
        const int ws = std::max(1, int(sigma * float(width)));
        const int hs = std::max(1, int(sigma * float(height)));
        // The full-size level writes straight into dst. Each later level overwrites dst with its
        // enlarged map, so dst must be added to acc before the next level starts.
        if (sigma == 1.0f) {
            measureLevel(width, height, src, dst, p, planes, op.measure);
        } else {
            uint16_t *image = heap.get();
            uint16_t *map = image + size_t(ws) * size_t(hs) * 3;
            MP_MT_zoomPreviewPicture(float(ws), float(hs), float(ws), float(width), float(height), 0.0f, 0.0f,
                                     float(width), float(height), src, image);
            measureLevel(ws, hs, image, map, p, planes, op.measure);
            MP_MT_ZoomGrey16Buffer(float(width), float(height), float(width), float(ws), float(hs), 0.0f, 0.0f,
                                   float(ws), float(hs), map, dst);
        }
        for (size_t i = 0; i < pixels; ++i)
            acc[i] += dst[i];
    }
    // Three maps add up to at most 196605, well within int32_t. The mean truncates: 10, 11 and 11
    // give 10.
    for (size_t i = 0; i < pixels; ++i)
        dst[i] = uint16_t(acc[i] / 3);
    return MP_HDR_Status();
}

} // namespace

float MP_HDR_FocusThreshold(const Params *p, int width, int height, float f, float x)
{
    float a = p->p[kFocusRowThreshold][0] * f;
    const float mp = float(width) * float(height) / 1000000.0f;
    // Images up to one megapixel keep the threshold as it is. Larger ones get a lower one, since a
    // finer pixel grid spreads the same edge over more pixels.
    if (mp > 1.0f)
        a = a / MP_pow(mp, x);
    const float r = p->p[kFocusRowRadius][0];
    // Both slopes meet at factor 1 for r = 0.75. A small radius raises the threshold (r = 0.25
    // gives 2.75) and a large one lowers it (r = 1 gives 0.55).
    return r > 0.75f ? a * ((0.75f - r) * 1.8f + 1.0f) : a * ((0.75f - r) * 3.5f + 1.0f);
}

int MP_calcPixelHDRfocusstacklin(int w, int h, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    // With size exponent 0 the threshold does not depend on the image size.
    return runFocus(w, h, src, dst, p, FocusOp{Measure::Lin, 0.13f, 0.0f});
}

int MP_calcPixelHDRfocusstacklum(int w, int h, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runFocus(w, h, src, dst, p, FocusOp{Measure::Lum, 0.29f, 0.01f});
}

int MP_calcPixelHDRfocusstackrgb(int w, int h, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runFocus(w, h, src, dst, p, FocusOp{Measure::RGB, 0.32f, 0.05f});
}

int MP_calcPixelHDRfocusstackvar(int w, int h, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runFocus(w, h, src, dst, p, FocusOp{Measure::Var, 0.2f, 0.05f});
}

int MP_calcPixelHDRfocusstackmse(int w, int h, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runFocus(w, h, src, dst, p, FocusOp{Measure::MSE, 0.05f, 0.45f});
}

int MP_calcPixelHDRfocusstackmce(int w, int h, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runFocus(w, h, src, dst, p, FocusOp{Measure::MCE, 0.006f, 0.11f});
}

int MP_calcPixelHDRfocusstackpyramidmse(int w, int h, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    // Same exponent as the single-scale MSE operator, but a higher factor: 0.08 instead of 0.05.
    return runPyramid(w, h, src, dst, p, FocusOp{Measure::MSE, 0.08f, 0.45f});
}

int MP_calcPixelHDRfocusstackpyramidmce(int w, int h, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runPyramid(w, h, src, dst, p, FocusOp{Measure::MCE, 0.007f, 0.11f});
}
