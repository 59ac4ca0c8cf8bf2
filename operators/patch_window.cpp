// The tap table of the non-local-means patch.
#include "operators/patch_window.h"

#include <cmath>

namespace {

MP_PatchTapTable buildTaps()
{
    MP_PatchTapTable t{};
    for (int dy = -MP_PATCH_MAX_RADIUS; dy <= MP_PATCH_MAX_RADIUS; ++dy)
        for (int dx = -MP_PATCH_MAX_RADIUS; dx <= MP_PATCH_MAX_RADIUS; ++dx)
            t.w[dy + MP_PATCH_MAX_RADIUS][dx + MP_PATCH_MAX_RADIUS] = std::exp(-float(dx * dx + dy * dy));
    return t;
}

} // namespace

const MP_PatchTapTable &MP_PatchTaps()
{
    static const MP_PatchTapTable taps = buildTaps();
    return taps;
}
