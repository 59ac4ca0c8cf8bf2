// The sampling window of the weighted-window operators: the rows -r..r and
// the columns -lx[ky]..lx[ky] of each row, every step-th offset, clipped to
// the image (rows always, columns unless in panorama mode, where they wrap).
#pragma once

#include <algorithm>

#include "engine/gauss_kernel_table.h"
#include "engine/params.h"

// Calls sample(kernelRow, kx, column, row) for every visited offset (kx, ky)
// of the window of pixel (x, y); kernelRow points at W(ky, 0) of the spatial
// weight table. Half-widths beyond the table's 500 columns are limited to it.
template <class SampleFn>
inline void MP_VisitBilateralWindow(int x, int y, int width, int height, int radius, int step, const Params *p,
                                    bool pano, SampleFn &&sample)
{
    int ky0 = -radius;
    if (pano) {
        if (y - radius < 0)
            ky0 = -y;  // not on the step grid
    } else {
        while (y + ky0 < 0)
            ky0 += step;
    }
    const int ky1 = y + radius >= height - 1 ? height - 1 - y : radius;
    for (int ky = ky0; ky <= ky1; ky += step) {
        const int hw = std::min<int>(std::max<int>(p->lx[MP_GAUSS_KERNEL_HALF + ky], 0), MP_GAUSS_KERNEL_HALF);
        const float *kernel = MP_GaussKernelRow(ky);
        const int row = y + ky;
        if (pano) {
            for (int kx = -hw; kx <= hw; kx += step)
                sample(kernel, kx, ((x + kx) % width + width) % width, row);
        } else {
            int kx0 = -hw;
            while (x + kx0 < 0)
                kx0 += step;
            const int kx1 = x + hw >= width - 1 ? width - 1 - x : hw;
            for (int kx = kx0; kx <= kx1; kx += step)
                sample(kernel, kx, x + kx, row);
        }
    }
}

// Radius and step of a radius slider: r0 = trunc(scale * (slider * 500) *
// unit), limited to 0..500 (NaN gives 0); the step from the loop step rule;
// r reduced to a multiple of the step, then at least 1.
struct MP_WindowRadius
{
    int radius;
    int step;
};
MP_WindowRadius MP_WindowRadiusOf(float slider, Params *p);
