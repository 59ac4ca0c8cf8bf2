// RGB48 buffer codec: predictor, byte planes and the planar 8x8 block DCT.
#include "exposure/rgb48_codec.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/mp_types.h"
#include "platform/thread_team.h"

namespace {

// The single-precision value of pi the cosine tables are computed from.
const float kPi = 3.1415927f;
const float kSqrtHalf = 0.70710677f;
const int kTableSize = 106;  // (2 * 7 + 1) * 7 + 1

// Zig-zag order of an 8x8 block: position k -> (row v, column u).
const int kZigZagRow[64] = {0, 0, 1, 2, 1, 0, 0, 1, 2, 3, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4, 5, 6,
                            5, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 2,
                            3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 4, 5, 6, 7, 7, 6, 5, 6, 7, 7};
const int kZigZagColumn[64] = {0, 1, 0, 0, 1, 2, 3, 2, 1, 0, 0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 0,
                               1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 7,
                               6, 5, 4, 3, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 5, 6, 7, 7, 6, 7};

// Cosine tables by k = (2x + 1) * u. The text of the format fixes where
// values are rounded to single precision (the stores into float) and that the
// arithmetic between them runs in double; the constants below follow it.
struct SDCTTables
{
    int T[kTableSize];   // trunc(2048 * c(k)), the integer horizontal passes
    float D[kTableSize]; // c(k) / 4 / 64 / 2048, forward vertical pass
    float E[kTableSize]; // c(k) / 2048 / 4 * 64, inverse vertical pass
    float E0;            // E[0] * sqrt(1/2)
    // The vertical passes as 8x8 matrices by (frequency, position).
    double forward[8][8];  // [v][y] = D[(2y+1)v]
    double inverse[8][8];  // [y][v] = E[(2y+1)v], E0 for v = 0

    SDCTTables()
    {
        for (int k = 0; k < kTableSize; ++k) {
            const float c = float(std::cos(double(k) * double(kPi) / 16.0));
            T[k] = int(2048.0 * double(c));
            D[k] = float(double(c) * 0.25 * (1.0 / 64.0) * (1.0 / 2048.0));
            E[k] = float(double(c) * (1.0 / 2048.0) * 0.25 * 64.0);
        }
        E0 = float(double(E[0]) * double(kSqrtHalf));
        for (int a = 0; a < 8; ++a)
            for (int b = 0; b < 8; ++b) {
                forward[a][b] = D[(2 * b + 1) * a];
                inverse[a][b] = b == 0 ? double(E0) : double(E[(2 * a + 1) * b]);
            }
    }
};

// Forward transform of the block at src (rows srcStride samples apart,
// neighbouring samples step apart: 1 in a plane, 3 in RGB pixels) into the 64
// coefficient words out[v * 8 + u].
void forwardBlock(const SDCTTables &t, const uint16_t *src, size_t srcStride, int step, uint16_t out[64])
{
    // Horizontal pass in 32-bit integers: 8 * 2048 * 65535 < 2^31.
    float s[8][8];  // [y][u]
    for (int y = 0; y < 8; ++y) {
        const uint16_t *row = src + size_t(y) * srcStride;
        int32_t f[8];
        for (int x = 0; x < 8; ++x)
            f[x] = row[x * step];
        for (int u = 0; u < 8; ++u) {
            int32_t sum = 0;
            for (int x = 0; x < 8; ++x)
                sum += t.T[(2 * x + 1) * u] * f[x];
            s[y][u] = float(sum);
        }
    }
    for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
            double sum = 0.0;
            for (int y = 0; y < 8; ++y)
                sum += double(s[y][u]) * t.forward[v][y];
            if (v == 0)
                sum *= double(kSqrtHalf);
            float f = float(sum);
            if (u == 0)
                f = float(double(f) * double(kSqrtHalf));
            if (f > 32767.0f)
                f = 32767.0f;
            else if (f < -32767.0f)
                f = -32767.0f;
            out[v * 8 + u] = uint16_t(int(double(f) + 32767.5));  // trunc of a positive value
        }
    }
}

// Inverse transform of the coefficient words in[v * 8 + u] into the block at
// dst (rows dstStride samples apart, neighbouring samples step apart).
void inverseBlock(const SDCTTables &t, const uint16_t in[64], uint16_t *dst, size_t dstStride, int step)
{
    const double dc = double(kSqrtHalf) * 2048.0;
    float tx[8][8];  // [v][x]
    for (int v = 0; v < 8; ++v) {
        int c[8];
        for (int u = 0; u < 8; ++u)
            c[u] = int(in[v * 8 + u]) - 32767;
        for (int x = 0; x < 8; ++x) {
            int32_t sum = 0;
            for (int u = 1; u < 8; ++u)
                sum += t.T[(2 * x + 1) * u] * c[u];
            tx[v][x] = float(dc * double(c[0]) + double(sum));
        }
    }
    for (int y = 0; y < 8; ++y) {
        uint16_t *out = dst + size_t(y) * dstStride;
        for (int x = 0; x < 8; ++x) {
            double sum = 0.0;
            for (int v = 0; v < 8; ++v)
                sum += t.inverse[y][v] * double(tx[v][x]);
            float g = float(sum);
            if (g < 0.0f)
                g = 0.0f;
            else if (g > 65535.0f)
                g = 65535.0f;
            out[x * step] = uint16_t(g);
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The inverse transform with eight columns side by side: the horizontal pass
// in 32-bit integer lanes (exact, as the scalar sums are), the vertical pass
// in double lanes with the products added for v = 0..7 in the scalar order and
// no fused multiply-add, then the same rounding to float, clamping and
// truncation. Every word equals the scalar inverseBlock's.
struct SInverseLanes
{
    alignas(32) int32_t T[8][8];  // [u][x] = T[(2x + 1) u]
    double dc;

    explicit SInverseLanes(const SDCTTables &t) : dc(double(kSqrtHalf) * 2048.0)
    {
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x)
                T[u][x] = t.T[(2 * x + 1) * u];
    }
};

__attribute__((target("avx2"))) void inverseBlockWide(const SDCTTables &t, const SInverseLanes &lanes,
                                                      const uint16_t in[64], uint16_t *dst, size_t dstStride,
                                                      int step)
{
    alignas(32) float tx[8][8];  // [v][x]
    for (int v = 0; v < 8; ++v) {
        const uint16_t *row = in + v * 8;
        __m256i sum = _mm256_setzero_si256();
        for (int u = 1; u < 8; ++u) {
            const __m256i c = _mm256_set1_epi32(int(row[u]) - 32767);
            const __m256i coeff = _mm256_load_si256(reinterpret_cast<const __m256i *>(lanes.T[u]));
            sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(coeff, c));
        }
        const __m256d dc = _mm256_set1_pd(lanes.dc * double(int(row[0]) - 32767));
        const __m256d lo = _mm256_add_pd(dc, _mm256_cvtepi32_pd(_mm256_castsi256_si128(sum)));
        const __m256d hi = _mm256_add_pd(dc, _mm256_cvtepi32_pd(_mm256_extracti128_si256(sum, 1)));
        _mm_store_ps(tx[v], _mm256_cvtpd_ps(lo));
        _mm_store_ps(tx[v] + 4, _mm256_cvtpd_ps(hi));
    }
    const __m128 zero = _mm_setzero_ps();
    const __m128 top = _mm_set1_ps(65535.0f);
    for (int y = 0; y < 8; ++y) {
        __m256d lo = _mm256_setzero_pd(), hi = _mm256_setzero_pd();
        for (int v = 0; v < 8; ++v) {
            const __m256d k = _mm256_set1_pd(t.inverse[y][v]);
            lo = _mm256_add_pd(lo, _mm256_mul_pd(k, _mm256_cvtps_pd(_mm_load_ps(tx[v]))));
            hi = _mm256_add_pd(hi, _mm256_mul_pd(k, _mm256_cvtps_pd(_mm_load_ps(tx[v] + 4))));
        }
        // g < 0 -> 0, g > 65535 -> 65535, then truncated (the sums are finite).
        const __m128 glo = _mm_min_ps(_mm_max_ps(_mm256_cvtpd_ps(lo), zero), top);
        const __m128 ghi = _mm_min_ps(_mm_max_ps(_mm256_cvtpd_ps(hi), zero), top);
        alignas(32) int32_t words[8];
        _mm_store_si128(reinterpret_cast<__m128i *>(words), _mm_cvttps_epi32(glo));
        _mm_store_si128(reinterpret_cast<__m128i *>(words + 4), _mm_cvttps_epi32(ghi));
        uint16_t *out = dst + size_t(y) * dstStride;
        for (int x = 0; x < 8; ++x)
            out[x * step] = uint16_t(words[x]);
    }
}

bool inverseBlocksWide()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#endif

// The inverse transform, the lanes where the processor has them.
struct SInverse
{
    const SDCTTables &tables;
#if defined(__x86_64__) || defined(__i386__)
    SInverseLanes lanes;
    const bool wide;
    explicit SInverse(const SDCTTables &t) : tables(t), lanes(t), wide(inverseBlocksWide()) {}
    void operator()(const uint16_t in[64], uint16_t *dst, size_t dstStride, int step) const
    {
        if (wide)
            inverseBlockWide(tables, lanes, in, dst, dstStride, step);
        else
            inverseBlock(tables, in, dst, dstStride, step);
    }
#else
    explicit SInverse(const SDCTTables &t) : tables(t) {}
    void operator()(const uint16_t in[64], uint16_t *dst, size_t dstStride, int step) const
    {
        inverseBlock(tables, in, dst, dstStride, step);
    }
#endif
};

// Runs body(firstBlockRow, endBlockRow) over the block rows of a plane, split
// over a few threads: one exposure is saved or loaded at a time and the
// transform is most of its time. Each block row is written by one thread
// only, so the result does not depend on the split, nor on whether the
// threads could be started (the calling thread takes the parts they could
// not).
template <typename Body>
void forBlockRows(int blockRows, Body body)
{
    const int hardware = int(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::clamp(std::min(hardware, blockRows / 4), 1, 16);
    if (threads == 1) {
        body(0, blockRows);
        return;
    }
    Helper::RunThreadTeam(threads, [&](int i) { body(blockRows * i / threads, blockRows * (i + 1) / threads); });
}

// ---- Step 2: half-difference predictor ---------------------------------------

void encodePredictor(uint16_t *buffer, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        uint16_t *row = buffer + size_t(y) * size_t(width) * 3;
        // Right to left, so each difference still sees its original neighbour.
        for (int x = width - 1; x >= 1; --x)
            for (int c = 0; c < 3; ++c) {
                const int d = (row[x * 3 + c] >> 1) - (row[(x - 1) * 3 + c] >> 1) + 32768;
                row[x * 3 + c] = uint16_t(d & 0xFFFF);
            }
    }
}

void decodePredictor(uint16_t *buffer, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        uint16_t *row = buffer + size_t(y) * size_t(width) * 3;
        for (int c = 0; c < 3; ++c) {
            // Unsigned wrap-around keeps the value mod 65536 also for data
            // that did not come from the encoder.
            uint32_t a = row[c];
            for (int x = 1; x < width; ++x) {
                a = a + 2u * row[x * 3 + c] - 65536u;
                row[x * 3 + c] = uint16_t(a & 0xFFFFu);
            }
        }
    }
}

// ---- Step 1: byte planes ---------------------------------------------------

void encodeBytePlanes(uint16_t *buffer, size_t pixels, uint8_t *scratch)
{
    for (size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c) {
            const uint16_t v = buffer[i * 3 + c];
            scratch[size_t(c) * pixels + i] = uint8_t(v & 0xFF);
            scratch[size_t(3 + c) * pixels + i] = uint8_t(v >> 8);
        }
    std::memcpy(buffer, scratch, pixels * 6);
}

void decodeBytePlanes(uint16_t *buffer, size_t pixels, uint8_t *scratch)
{
    std::memcpy(scratch, buffer, pixels * 6);
    for (size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            buffer[i * 3 + c] =
                uint16_t(scratch[size_t(c) * pixels + i] | (uint16_t(scratch[size_t(3 + c) * pixels + i]) << 8));
}

// ---- Steps 4 and 8: planar DCT ------------------------------------------------

void toPlanes(const uint16_t *interleaved, uint16_t *planes, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            planes[size_t(c) * pixels + i] = interleaved[i * 3 + c];
}

void fromPlanes(const uint16_t *planes, uint16_t *interleaved, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            interleaved[i * 3 + c] = planes[size_t(c) * pixels + i];
}

// Image -> coefficient planes (strips hold the plain samples).
void encodeDCT(uint16_t *buffer, int width, int height, uint16_t *scratch)
{
    const size_t pixels = size_t(width) * size_t(height);
    toPlanes(buffer, scratch, pixels);
    std::memcpy(buffer, scratch, pixels * 6);
    for (int c = 0; c < 3; ++c)
        MP_ForwardDCT8x8Plane(scratch + size_t(c) * pixels, buffer + size_t(c) * pixels, width, height);
}

// Coefficient planes in buffer -> interleaved image.
void decodeDCT(uint16_t *buffer, int width, int height, uint16_t *scratch)
{
    const size_t pixels = size_t(width) * size_t(height);
    std::memcpy(scratch, buffer, pixels * 6);
    for (int c = 0; c < 3; ++c)
        MP_InverseDCT8x8Plane(buffer + size_t(c) * pixels, scratch + size_t(c) * pixels, width, height);
    fromPlanes(scratch, buffer, pixels);
}

// Zig-zag file layout of a plane: for k = 0..63 the coefficient (v_k, u_k) of
// every whole block in raster order, then the right strip row by row, then
// the bottom strip row by row. The coefficients are written or read block by
// block straight from the transform, which gives the same plane as
// transforming first and regrouping afterwards.
// The strip samples of channel c of the RGB pixels, in file order, from or
// to position n of the channel's file plane.
template <typename Visit>
void forStrips(int width, int height, Visit visit)
{
    const int w8 = width / 8 * 8, h8 = height / 8 * 8;
    size_t n = size_t(w8) * size_t(h8);
    for (int y = 0; y < h8; ++y)
        for (int x = w8; x < width; ++x)
            visit(n++, size_t(y) * size_t(width) + size_t(x));
    for (int y = h8; y < height; ++y)
        for (int x = 0; x < width; ++x)
            visit(n++, size_t(y) * size_t(width) + size_t(x));
}

// The transform reads the RGB pixels directly (the planar copy of the text
// of the format is only a different route to the same words) and writes the
// file layout into the scratch buffer, which then replaces the image.
void encodeZigZag(uint16_t *buffer, int width, int height, uint16_t *scratch)
{
    const size_t pixels = size_t(width) * size_t(height);
    const int blocksX = width / 8, blocksY = height / 8;
    const size_t blocks = size_t(blocksX) * size_t(blocksY);
    const size_t rowSamples = size_t(width) * 3;
    const SDCTTables tables;
    for (int c = 0; c < 3; ++c) {
        uint16_t *file = scratch + size_t(c) * pixels;
        forBlockRows(blocksY, [&](int first, int end) {
            uint16_t coeff[64];
            for (int by = first; by < end; ++by)
                for (int bx = 0; bx < blocksX; ++bx) {
                    const uint16_t *at = buffer + size_t(by) * 8 * rowSamples + size_t(bx) * 8 * 3 + size_t(c);
                    forwardBlock(tables, at, rowSamples, 3, coeff);
                    const size_t b = size_t(by) * size_t(blocksX) + size_t(bx);
                    for (int k = 0; k < 64; ++k)
                        file[size_t(k) * blocks + b] = coeff[kZigZagRow[k] * 8 + kZigZagColumn[k]];
                }
        });
        forStrips(width, height, [&](size_t n, size_t pixel) { file[n] = buffer[pixel * 3 + size_t(c)]; });
    }
    std::memcpy(buffer, scratch, pixels * 6);
}

// The reverse: the file layout goes to the scratch buffer, the inverse
// transform writes the RGB pixels of the image directly.
void decodeZigZag(uint16_t *buffer, int width, int height, uint16_t *scratch)
{
    const size_t pixels = size_t(width) * size_t(height);
    std::memcpy(scratch, buffer, pixels * 6);
    for (int c = 0; c < 3; ++c)
        MP_DecodeRGB48ZigZagChannel(scratch + size_t(c) * pixels, buffer, width, height, c);
}

// Checks the arguments and gets the scratch buffer the steps share (only
// steps 1, 4 and 8 need it). MP_SUCCESS or the failure code.
int prepare(const uint16_t *buffer, int width, int height, int mode, void *given, uint16_t **scratch)
{
    *scratch = static_cast<uint16_t *>(given);
    if (!buffer)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_NORESOLUTION;
    const unsigned long long bytes = 6ull * unsigned(width) * unsigned(height);
    if (bytes > size_t(-1) / 2)
        return MP_NORESOLUTION;
    if ((mode & (1 | 4 | 8)) && !*scratch) {
        *scratch = static_cast<uint16_t *>(std::malloc(size_t(bytes)));
        if (!*scratch)
            return MP_OUTOFMEMORY;
    }
    return MP_SUCCESS;
}

} // namespace

void MP_DecodeRGB48ZigZagChannel(const uint16_t *filePlane, uint16_t *buffer, int width, int height, int channel)
{
    if (!filePlane || !buffer || width <= 0 || height <= 0 || channel < 0 || channel > 2)
        return;
    const int blocksX = width / 8, blocksY = height / 8;
    const size_t blocks = size_t(blocksX) * size_t(blocksY);
    const size_t rowSamples = size_t(width) * 3;
    const SDCTTables tables;
    const SInverse inverse(tables);
    forBlockRows(blocksY, [&](int first, int end) {
        uint16_t coeff[64];
        for (int by = first; by < end; ++by)
            for (int bx = 0; bx < blocksX; ++bx) {
                const size_t b = size_t(by) * size_t(blocksX) + size_t(bx);
                for (int k = 0; k < 64; ++k)
                    coeff[kZigZagRow[k] * 8 + kZigZagColumn[k]] = filePlane[size_t(k) * blocks + b];
                uint16_t *at = buffer + size_t(by) * 8 * rowSamples + size_t(bx) * 8 * 3 + size_t(channel);
                inverse(coeff, at, rowSamples, 3);
            }
    });
    forStrips(width, height,
              [&](size_t n, size_t pixel) { buffer[pixel * 3 + size_t(channel)] = filePlane[n]; });
}

namespace {

// Every whole block of a plane, block rows spread over threads: from the
// source block into the 64 words of a local block (forward) or the other way
// (inverse), the words at the block's own positions of the coefficient plane.
template <bool Forward>
void transformPlane(const uint16_t *source, uint16_t *destination, int width, int height)
{
    if (!source || !destination || width < 8 || height < 8)
        return;
    const SDCTTables tables;
    const SInverse inverse(tables);
    forBlockRows(height / 8, [&](int first, int end) {
        uint16_t block[64];
        for (int by = first; by < end; ++by)
            for (int bx = 0; bx + 8 <= width; bx += 8) {
                const size_t at = size_t(by) * 8 * size_t(width) + size_t(bx);
                if (Forward) {
                    forwardBlock(tables, source + at, size_t(width), 1, block);
                    for (int v = 0; v < 8; ++v)
                        std::memcpy(destination + at + size_t(v) * size_t(width), block + v * 8, 16);
                } else {
                    for (int v = 0; v < 8; ++v)
                        std::memcpy(block + v * 8, source + at + size_t(v) * size_t(width), 16);
                    inverse(block, destination + at, size_t(width), 1);
                }
            }
    });
}

} // namespace

void MP_ForwardDCT8x8Plane(const uint16_t *source, uint16_t *destination, int width, int height)
{
    transformPlane<true>(source, destination, width, height);
}

void MP_InverseDCT8x8Plane(const uint16_t *source, uint16_t *destination, int width, int height)
{
    transformPlane<false>(source, destination, width, height);
}

int MP_EncodeRGB48Buffer(uint16_t *buffer, int width, int height, int mode, void *given)
{
    uint16_t *scratch = nullptr;
    const int status = prepare(buffer, width, height, mode, given, &scratch);
    if (status != MP_SUCCESS)
        return status;
    const size_t pixels = size_t(width) * size_t(height);
    if (mode & 2)
        encodePredictor(buffer, width, height);
    if (mode & 1)
        encodeBytePlanes(buffer, pixels, reinterpret_cast<uint8_t *>(scratch));
    if (mode & 4)
        encodeDCT(buffer, width, height, scratch);
    if (mode & 8)
        encodeZigZag(buffer, width, height, scratch);
    if (scratch != given)
        std::free(scratch);
    return MP_SUCCESS;
}

int MP_DecodeRGB48Buffer(uint16_t *buffer, int width, int height, int mode, void *given)
{
    uint16_t *scratch = nullptr;
    const int status = prepare(buffer, width, height, mode, given, &scratch);
    if (status != MP_SUCCESS)
        return status;
    const size_t pixels = size_t(width) * size_t(height);
    if (mode & 8)
        decodeZigZag(buffer, width, height, scratch);
    if (mode & 4)
        decodeDCT(buffer, width, height, scratch);
    if (mode & 1)
        decodeBytePlanes(buffer, pixels, reinterpret_cast<uint8_t *>(scratch));
    if (mode & 2)
        decodePredictor(buffer, width, height);
    if (scratch != given)
        std::free(scratch);
    return MP_SUCCESS;
}
