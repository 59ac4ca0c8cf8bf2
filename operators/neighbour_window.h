// The 3 x 3 window of the small-neighbourhood denoisers: rows outside the
// image repeat the edge row; columns are clamped, or in panorama mode wrap
// around to the other side of the image.
#pragma once

#include <algorithm>
#include <cstdint>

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
