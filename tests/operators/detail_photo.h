// The photograph the detail-operator tests run on: a centre cut of
// OldHouse2.jpg as RGB48 with the 8-bit samples times 257.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/operators/tone_mapping_checks.h"

namespace detailtest {

inline bool loadOldHouse(std::vector<uint16_t> &rgb, int &w, int &h, int maxW, int maxH)
{
    if (!tmtest::loadPhoto("OldHouse/OldHouse2.jpg", rgb, w, h, maxW, maxH))
        return false;
    for (uint16_t &v : rgb)
        v = uint16_t((v >> 8) * 257);
    return true;
}

// Mean absolute difference of two images, per sample.
inline double meanAbsDiff(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    double s = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        s += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
    return a.empty() ? 0.0 : s / double(a.size());
}

} // namespace detailtest
