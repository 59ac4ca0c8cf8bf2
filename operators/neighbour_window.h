// The 3 x 3 window of the small-neighbourhood denoisers: rows outside the
// image repeat the edge row; columns are clamped, or in panorama mode wrap
// around to the other side of the image.
#pragma once

#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Neighbour column x + d (d = -1 or 1) of a pixel column x of the image.
inline int MP_NeighbourColumn(int x, int d, int width, bool pano)
{
    const int c = x + d;
    if (c < 0)
        return pano ? width - 1 : 0;
    if (c >= width)
        return pano ? 0 : width - 1;
    return c;
}

// The rows and columns of the window of pixel (x, y), top to bottom and left
// to right; the pixel is rows[1], cols[1].
struct MP_Window3x3
{
    int rows[3];
    int cols[3];
};

inline MP_Window3x3 MP_Window3x3Of(int x, int y, int width, int height, bool pano)
{
    return MP_Window3x3{{std::max(y - 1, 0), y, std::min(y + 1, height - 1)},
                        {MP_NeighbourColumn(x, -1, width, pano), x, MP_NeighbourColumn(x, 1, width, pano)}};
}

// Smallest and largest value and the sum of the nine values of a plane of
// one 16-bit value per pixel (width values a row) over the window.
struct MP_WindowRange
{
    int min, max;
    int64_t sum;
};

inline MP_WindowRange MP_RangeOfWindow(const uint16_t *plane, int width, const MP_Window3x3 &w)
{
    MP_WindowRange r{65535, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const uint16_t *row = plane + int64_t(w.rows[i]) * width;
        for (int k = 0; k < 3; ++k) {
            const int l = row[w.cols[k]];
            r.min = std::min(r.min, l);
            r.max = std::max(r.max, l);
            r.sum += l;
        }
    }
    return r;
}

#if defined(__SSE2__)
// Eight samples as signed lanes (v - 32768), so that the signed 16-bit
// minimum and maximum order them as unsigned values.
inline __m128i MP_LoadBiased8(const uint16_t *p)
{
    return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), _mm_set1_epi16(-32768));
}

inline void MP_SortLanes8(__m128i &a, __m128i &b)
{
    const __m128i lo = _mm_min_epi16(a, b);
    b = _mm_max_epi16(a, b);
    a = lo;
}

// Medians of the 3 x 3 windows of the RGB48 samples [i0, i1) of row r1 (all
// of them at least one pixel from the left and right edge), eight at a
// time, into out[i - i0]: a sample's window neighbours of the same channel
// lie 3 samples to either side and at the same place in the rows r0 above
// and r2 below. The exchange network is MP_Median9's, lane by lane. Returns
// the first sample not done.
inline int MP_VectorMedians3x3(const uint16_t *r0, const uint16_t *r1, const uint16_t *r2, int i0, int i1,
                               uint16_t *out)
{
    int i = i0;
    for (; i + 8 <= i1; i += 8) {
        __m128i v[9];
        const uint16_t *rows[3] = {r0, r1, r2};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                v[3 * r + k] = MP_LoadBiased8(rows[r] + i + 3 * (k - 1));
        MP_SortLanes8(v[1], v[2]); MP_SortLanes8(v[4], v[5]); MP_SortLanes8(v[7], v[8]);
        MP_SortLanes8(v[0], v[1]); MP_SortLanes8(v[3], v[4]); MP_SortLanes8(v[6], v[7]);
        MP_SortLanes8(v[1], v[2]); MP_SortLanes8(v[4], v[5]); MP_SortLanes8(v[7], v[8]);
        MP_SortLanes8(v[0], v[3]); MP_SortLanes8(v[5], v[8]); MP_SortLanes8(v[4], v[7]);
        MP_SortLanes8(v[3], v[6]); MP_SortLanes8(v[1], v[4]); MP_SortLanes8(v[2], v[5]);
        MP_SortLanes8(v[4], v[7]); MP_SortLanes8(v[4], v[2]); MP_SortLanes8(v[6], v[4]);
        MP_SortLanes8(v[4], v[2]);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + (i - i0)), _mm_xor_si128(v[4], _mm_set1_epi16(-32768)));
    }
    return i;
}
#endif
