// The range-weight table of the local-contrast window.
#include "operators/contrast_window.h"

#include <algorithm>

#include "engine/mp_types.h"

// Tabulates the reciprocal range weight of luminance differences from -65536 to 65535, so callers
// look weights up instead of dividing.
float MP_contrastRangeWeights[2 * MP_TABLE_SIZE];

void MP_calcLocalContrastRangeWeights(int first, int end)
{
    first = std::max(first, 0);
    end = std::min(end, MP_TABLE_SIZE);
    for (int i = first; i < end; ++i) {
        const float w = 1.0f / (float(i) * MP_INV65535 + MP_kContrastRangeOffset);
        MP_contrastRangeWeights[i + MP_TABLE_SIZE] = w;
        // Difference -1 mirrors 0: both get 1 / 0.01 = 100.
        MP_contrastRangeWeights[-1 - i + MP_TABLE_SIZE] = w;
    }
}
