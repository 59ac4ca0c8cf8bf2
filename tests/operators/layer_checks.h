// Blend and area checks for per-pixel operators whose masked worker composes
// the effect over the source: opacity 0 keeps the source, opacity 50 gives
// the mean of source and full effect, and pixels outside every area keep the
// source while those inside get the effect.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace layertest {

struct LayerCase
{
    const char *kernel;
    int comboRow;                             // the area row is comboRow + 1
    std::function<void(Params &)> controls;  // effect controls (not the combo)
};

inline std::vector<uint16_t> runWith(const LayerCase &c, const std::vector<uint16_t> &src, int w, int h,
                                     float mode, float opacity, bool area)
{
    Params p = optest::makeRecord(w, h);
    c.controls(p);
    tonetest::setCombo(p, c.comboRow, mode, opacity);
    if (area)  // covers the right part of the image only
        tonetest::setArea(p, c.comboRow + 1, 1.0f, 0.2f, 2.0f, 0.85f, 0.5f);
    std::vector<uint16_t> in = src, out(src.size(), 0xABCD);
    EXPECT_EQ(optest::run(c.kernel, w, h, in.data(), out.data(), &p), 0) << c.kernel;
    if (area) {
        EXPECT_GT(p.geometry_needed, 0);
    }
    return out;
}

// Source kept through the float conversion: equal or one unit lower.
inline void expectSourceKept(uint16_t src, uint16_t out, const char *what, size_t i)
{
    EXPECT_TRUE(out == src || out + 1 == src) << what << " sample " << i << ": " << src << " -> " << out;
}

inline void expectLayerComposition(const LayerCase &c)
{
    SCOPED_TRACE(c.kernel);
    const int w = 20, h = 3;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 4711u);
    const std::vector<uint16_t> full = runWith(c, src, w, h, 0.0f, 100.0f, false);
    EXPECT_NE(full, src) << "the controls must change the image for this check";

    const std::vector<uint16_t> none = runWith(c, src, w, h, 0.0f, 0.0f, false);
    for (size_t i = 0; i < src.size(); ++i)
        expectSourceKept(src[i], none[i], "opacity 0", i);

    const std::vector<uint16_t> half = runWith(c, src, w, h, 0.0f, 50.0f, false);
    for (size_t i = 0; i < src.size(); ++i)
        EXPECT_LE(std::abs(2 * int(half[i]) - (int(src[i]) + int(full[i]))), 4) << "opacity 50, sample " << i;

    const std::vector<uint16_t> masked = runWith(c, src, w, h, 0.0f, 100.0f, true);
    for (int y = 0; y < h; ++y)
        for (int k = 0; k < 3; ++k) {
            const size_t left = (size_t(y) * w + 1) * 3 + k, right = (size_t(y) * w + 17) * 3 + k;
            expectSourceKept(src[left], masked[left], "outside the area", left);
            // An effect clipped at white comes back through the float
            // composite of the area path up to two levels under 65535.
            EXPECT_LE(std::abs(int(masked[right]) - int(full[right])), 2) << "inside the area, sample " << right;
        }
}

} // namespace layertest
