// The error-diffusion pass against the plain sequential walk it replaces
// (float levels and errors per sample, a whole quantised copy of the image),
// word for word on a photograph, over levels, error scales, a flatness plane,
// blend modes, opacities and the two-row quantised buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/blend_modes.h"
#include "engine/pixel_math.h"
#include "operators/detail/error_diffusion.h"
#include "tests/operators/detail_photo.h"
#include "tests/operators/operator_test_support.h"

namespace {

// Adds a diffused error to one 16-bit level, summing in 64 bits and holding the result at 65535,
// so a bright neighbour saturates instead of wrapping round to dark. There is no lower clamp: the
// shares passed in are never negative.
void addErrorRef(uint16_t *v, int64_t add)
{
    *v = uint16_t(std::min<int64_t>(int64_t(*v) + add, 65535));
}

// The walk as first written: no areas.
void referenceWalk(const MP_DiffusionPass &pass)
{
    const int w = pass.width, h = pass.height;
    const float L = pass.levels;
    const float invL = 1.0f / L;
    const float E = float(pass.errorScale);
    for (int y = 0; y < h; ++y) {
        uint16_t *trow = pass.target + int64_t(y) * w * 3;
        uint16_t *qrow = pass.quantised + int64_t(y) * w * 3;
        uint16_t *tnext = y + 1 < h ? trow + int64_t(w) * 3 : nullptr;
        uint16_t *qnext = y + 1 < h ? qrow + int64_t(w) * 3 : nullptr;
        const uint16_t *frow = pass.flatness ? pass.flatness + int64_t(y) * w : nullptr;
        const uint16_t *fnext = frow && y + 1 < h ? frow + w : nullptr;
        for (int x = 0; x < w; ++x) {
            uint16_t *t = trow + int64_t(x) * 3;
            const float c[3] = {MP_ToFloat(t[0]), MP_ToFloat(t[1]), MP_ToFloat(t[2])};
            const float wt = 1.0f;
            float q[3];
            for (int k = 0; k < 3; ++k) {
                uint16_t *qv = qrow + int64_t(x) * 3 + k;
                const float s = MP_ToFloat(*qv);
                const int l = MP_TruncClamp(s * L, 0, 65535);
                q[k] = float(l) * invL;
                // l is rounded down, so the remainder is positive apart from float rounding, which
                // the max catches.
                const int e = std::max(0, MP_TruncClamp((s - q[k]) * E, 0, 1 << 20));
                if (e == 0)
                    continue;
                // The receiving pixel scales its share: by its flatness value, the same for all
                // channels, or else by its own level in channel k. That target pixel is not yet
                // visited, so it still holds the source.
                auto M = [&](const uint16_t *tr, const uint16_t *fr, int xx) -> int64_t {
                    return fr ? fr[xx] : tr[int64_t(xx) * 3 + k];
                };
                // The shares are 7, 3, 5 and 1 sixteenths. With e = 5 and a weight of 16384
                // everywhere, right gets 280, below left 120, below 200 and below right 40. Shares
                // that would leave the image are dropped.
                if (x < w - 1)
                    addErrorRef(qv + 3, MP_ShiftRightFloor(M(trow, frow, x + 1) * e * 7, 11));
                if (qnext) {
                    uint16_t *qb = qnext + int64_t(x) * 3 + k;
                    if (x >= 1)
                        addErrorRef(qb - 3, MP_ShiftRightFloor(M(tnext, fnext, x - 1) * e * 3, 11));
                    addErrorRef(qb, MP_ShiftRightFloor(M(tnext, fnext, x) * e * 5, 11));
                    if (x < w - 1)
                        addErrorRef(qb + 3, MP_ShiftRightFloor(M(tnext, fnext, x + 1) * e, 11));
                }
            }
            float r[3];
            MP_calcLayerMethodOpacity(r, c[0], c[1], c[2], q[0], q[1], q[2], pass.blendMode, pass.opacity);
            for (int k = 0; k < 3; ++k)
                t[k] = MP_ToU16Clamped(wt * r[k] + (1.0f - wt) * c[k]);
        }
    }
}

TEST(ErrorDiffusionWalk, EqualsTheSequentialWalkOnAPhoto)
{
    std::vector<uint16_t> photo;
    int w = 0, h = 0;
    if (!detailtest::loadOldHouse(photo, w, h, 643, 481))
        GTEST_SKIP() << "test photograph not readable";
    // A flatness plane that varies over the whole range.
    std::vector<uint16_t> flatness(size_t(w) * h);
    // The mask wraps the sum: green 10000 at i = 1 gives 70013, stored as 4477.
    for (size_t i = 0; i < flatness.size(); ++i)
        flatness[i] = uint16_t((uint32_t(photo[i * 3 + 1]) * 7u + uint32_t(i) * 13u) & 0xFFFF);
    Params params = optest::makeRecord(w, h);
    params.geometry_needed = 0;
    const struct
    {
        float p, span;
        // Scale 512 makes e four times as large as 128 does, so a full weight passes on about four
        // times the error, against about once at 128.
        int errorScale;
        bool flat;
        int blendMode;
        float opacity;
    } cases[] = {
        {0.5f, 65503.0f, 512, false, 0, 1.0f},   {1.0f, 65503.0f, 512, false, 0, 1.0f},
        {0.02f, 65503.0f, 512, false, 0, 1.0f},  {0.0f, 65503.0f, 512, false, 0, 1.0f},
        {0.3f, 65521.0f, 128, true, 0, 1.0f},    {1.0f, 65521.0f, 128, true, 0, 1.0f},
        {0.5f, 65503.0f, 512, false, 0, 0.6f},   {0.5f, 65503.0f, 512, false, 3, 1.0f},
        {0.7f, 65521.0f, 128, true, 5, 0.4f},    {0.5f, 65503.0f, 512, false, 0, 1.5f},
    };
    for (const auto &c : cases) {
        const float L = MP_DitherLevels(c.p, c.span);
        std::vector<uint16_t> refTarget = photo, refQuantised = photo;
        const MP_DiffusionPass ref{w, h, refTarget.data(), refQuantised.data(), c.flat ? flatness.data() : nullptr,
                                   L, c.errorScale, c.blendMode, c.opacity, 0};
        referenceWalk(ref);
        // The two-row buffer starts as zeros, not as the photo, so the pass must fill it from the
        // target itself.
        for (const bool rows : {false, true}) {
            std::vector<uint16_t> target = photo;
            std::vector<uint16_t> quantised = rows ? std::vector<uint16_t>(size_t(w) * 6) : photo;
            MP_DiffusionPass pass{w, h, target.data(), quantised.data(), c.flat ? flatness.data() : nullptr,
                                  L, c.errorScale, c.blendMode, c.opacity, 0};
            pass.quantisedRows = rows;
            MP_OP_ErrorDiffusion(pass, &params);
            // Only the target is compared, as two rows cannot hold a whole quantised image.
            EXPECT_TRUE(target == refTarget) << "p " << c.p << " E " << c.errorScale << " flat " << c.flat
                                             << " mode " << c.blendMode << " opacity " << c.opacity << " rows "
                                             << rows;
        }
    }
}

} // namespace
