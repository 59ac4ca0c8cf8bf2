// What non-finite values of a run's record become: the declared defaults of
// the controls (those of the catalogue), neutral values where a kernel
// declares none, the engine's defaults for the header fields; finite values
// are never touched.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/control_defaults.h"
#include "engine/engine_settings.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

Params zeroRecord()
{
    Params p;
    std::memset(&p, 0, sizeof(p));
    return p;
}

TEST(ControlDefaults, ControlsTakeTheirCatalogueDefaults)
{
    const struct
    {
        const char *kernel;
        int row, index;
        float expected;
    } cases[] = {
        {"MP_calcPixelEnhance", 0, 0, 0.7f},    // slider "Radius"
        {"MP_calcPixelEnhance", 2, 0, 0.1f},    // slider "Mikrodetail"
        {"MP_calcPixelEnhance", 3, 4, 0.4f},    // masking curve: x on the grid
        {"MP_calcPixelEnhance", 3, 5, 1.0f},    // ... flat at 1
        {"MP_calcPixelEnhance", 4, 0, 0.0f},    // combo: normal
        {"MP_calcPixelEnhance", 4, 1, 100.0f},  // ... at opacity 100
        {"MP_calcPixelEnhance", 5, 17, 0.0f},   // areas: none
        {"MP_calcPixelEnhance", 7, 0, 0.0f},    // no such control
        // No catalogue entry: the neutral values.
        {"MP_calcPixelColorSpaceConversion", 3, 0, 1.0f},
        {"MP_calcPixelColorSpaceConversion", 4, 4, 1.0f},
        {"MP_calcPixelColorSpaceConversion", 4, 5, 0.0f},
        {"MP_calcPixelCombinedPrePass", 3, 8, 1.0f},
        {"MP_calcPixelNoSuchKernel", 0, 0, 0.0f},
        {nullptr, 1, 0, 0.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kernel ? c.kernel : "null") << " p[" << c.row << "][" << c.index
                                        << "]");
        EXPECT_FLOAT_EQ(MP_KernelControlFallback(c.kernel, c.row, c.index), c.expected);
        for (float bad : {kNaN, kInf, -kInf}) {
            Params p = zeroRecord();
            p.p[c.row][c.index] = bad;
            EXPECT_EQ(MP_ReplaceNonFiniteValues(c.kernel, &p), 1);
            EXPECT_FLOAT_EQ(p.p[c.row][c.index], c.expected);
        }
    }
}

TEST(ControlDefaults, HeaderFieldsTakeTheEngineDefaults)
{
    Params p = zeroRecord();
    p.lumr = kNaN;
    p.lumg = kInf;
    p.lumb = -kInf;
    p.lummin = kNaN;
    p.lummax = kNaN;
    p.previewscalingfactor = kNaN;
    p.kernel_exponent = kInf;
    EXPECT_EQ(MP_ReplaceNonFiniteValues("MP_calcPixelEnhance", &p), 7);
    float r = 0, g = 0, b = 0;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_FLOAT_EQ(p.lumr, r);
    EXPECT_FLOAT_EQ(p.lumg, g);
    EXPECT_FLOAT_EQ(p.lumb, b);
    EXPECT_FLOAT_EQ(p.lummin, 0.0f);
    EXPECT_FLOAT_EQ(p.lummax, 1.0f);
    EXPECT_FLOAT_EQ(p.previewscalingfactor, 1.0f);
    EXPECT_FLOAT_EQ(p.kernel_exponent, MP_UI_GetKernelExponent());
}

TEST(ControlDefaults, FiniteValuesAreLeftAlone)
{
    Params p = zeroRecord();
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i)
            p.p[r][i] = float(r * 1000 + i) - 5000.0f;  // far outside any control's range
    p.previewscalingfactor = 7.0f;
    p.lumr = -3.0f;
    const Params before = p;
    EXPECT_EQ(MP_ReplaceNonFiniteValues("MP_calcPixelEnhance", &p), 0);
    EXPECT_EQ(std::memcmp(&p, &before, sizeof(p)), 0);
    EXPECT_EQ(MP_ReplaceNonFiniteValues("MP_calcPixelEnhance", nullptr), 0);
}

} // namespace
