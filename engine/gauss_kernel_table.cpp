// Spatial weight table of the weighted-window operators.
#include "engine/gauss_kernel_table.h"

#include <algorithm>

#include "engine/lookup_tables.h"

float MP_gaussKernelTable[MP_GAUSS_KERNEL_STRIDE * MP_GAUSS_KERNEL_STRIDE];

float MP_GaussKernelFactor(int radius)
{
    const float r = float(std::max(radius, 1));
    return 65535.0f / ((r + r) * r);
}

void MP_calcGaussKernelTable_Worker(TaskFuncParams t)
{
    const MP_GaussKernelWork *w = static_cast<const MP_GaussKernelWork *>(t.work);
    if (!w)
        return;
    const int cols = std::min(std::max(std::max(w->columns, w->radius), 0), MP_GAUSS_KERNEL_HALF);
    const int first = std::max(t.first, -MP_GAUSS_KERNEL_HALF);
    const int last = std::min(t.end, MP_GAUSS_KERNEL_HALF);
    for (int dy = first; dy <= last; ++dy) {
        float *row = MP_GaussKernelRow(dy);
        for (int dx = -cols; dx <= cols; ++dx) {
            const int n = dy * dy + dx * dx;
            // The product in single precision from n and x, then truncated;
            // limited to the last table entry (also for a NaN factor).
            const float kf = w->factor * float(n);
            const int k = kf >= 0.0f ? int(std::min(kf, 65535.0f)) : 0;
            row[dx] = MP_expTable[k];
        }
    }
}
