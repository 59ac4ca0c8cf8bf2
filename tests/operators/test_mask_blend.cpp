// The detail-mask merge worker alone: the mask weight, the boost past the
// effect, the limits and the effect image passed as the target.
#include <gtest/gtest.h>

#include <vector>

#include "engine/thread_pool.h"
#include "operators/mask_blend.h"

namespace {

struct BlendCase
{
    const char *what;
    uint16_t source, effect, mask;
    float boost;
    int want;
};

uint16_t blendOne(uint16_t source, uint16_t effect, uint16_t mask, float boost)
{
    std::vector<uint16_t> s(3, source), e(3, effect), d(3, 7);
    std::vector<uint16_t> m(1, mask);
    MP_MaskBlendWork w{1, s.data(), d.data(), e.data(), m.data(), boost};
    TaskFuncParams t{};
    t.first = 0;
    t.end = 1;
    t.work = &w;
    MP_calcMaskBlend_Worker(t);
    EXPECT_EQ(d[0], d[1]);
    EXPECT_EQ(d[0], d[2]);
    return d[0];
}

TEST(MaskBlendWorker, Cases)
{
    const BlendCase cases[] = {
        // s = 256, k = (65535 * 256) >> 10 = 16383: one unit short of the effect.
        {"full mask, boost 1", 1000, 2000, 65535, 1.0f, 1000 + (1000 * 16383 >> 14)},
        {"zero mask keeps the source", 1000, 2000, 0, 1.75f, 1000},
        {"half mask", 1000, 2000, 32768, 1.0f, 1000 + (1000 * 8192 >> 14)},
        // s = 448, k = 28671: the mix goes 1.75 times as far as the effect.
        {"boost 1.75 extrapolates", 1000, 2000, 65535, 1.75f, 1000 + (1000 * 28671 >> 14)},
        {"extrapolation limited to 65535", 60000, 65000, 65535, 1.75f, 65535},
        {"extrapolation limited to 0", 5000, 1000, 65535, 1.75f, 0},
        // -1000 * 16383 / 16384 rounds toward minus infinity: -1000, not -999.
        {"negative change rounds down", 2000, 1000, 65535, 1.0f, 1000},
    };
    for (const BlendCase &c : cases)
        EXPECT_EQ(blendOne(c.source, c.effect, c.mask, c.boost), c.want) << c.what;
}

TEST(MaskBlendWorker, EffectAsTargetAndRowsOnly)
{
    const int w = 5, h = 4;
    std::vector<uint16_t> src(w * h * 3), eff(w * h * 3), mask(w * h);
    for (size_t i = 0; i < src.size(); ++i) {
        src[i] = uint16_t(i * 977 % 65536);
        eff[i] = uint16_t(i * 4099 % 65536);
    }
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = uint16_t(i * 3331 % 65536);
    std::vector<uint16_t> separate(src.size(), 9);
    MP_MaskBlendWork work{w, src.data(), separate.data(), eff.data(), mask.data(), 1.3f};
    TaskFuncParams t{};
    t.first = 1;
    t.end = 3;
    t.work = &work;
    MP_calcMaskBlend_Worker(t);
    // Rows outside [1, 3) are not touched.
    for (int x = 0; x < w * 3; ++x) {
        EXPECT_EQ(separate[x], 9);
        EXPECT_EQ(separate[3 * w * 3 + x], 9);
    }
    std::vector<uint16_t> inEffect = eff;
    work.effect = inEffect.data();
    work.target = inEffect.data();
    MP_calcMaskBlend_Worker(t);
    for (int i = w * 3; i < 3 * w * 3; ++i)
        EXPECT_EQ(inEffect[i], separate[i]) << i;
}

} // namespace
