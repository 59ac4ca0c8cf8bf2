// Per-kernel property lookups over the installed kernel declarations:
// neutral controls, CPU/whole-image rules, halos, control rows, loop step
// factors and OpenCL work-pack sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_settings.h"
#include "engine/kernel_declaration.h"
#include "engine/kernel_names.h"
#include "engine/kernel_properties.h"

namespace {

// One write into the control table, p[row][index] = v. Lists of these are applied in order, so a
// later entry for the same cell replaces an earlier one; the helpers below use that to build "all
// neutral except one" records.
struct Value
{
    int row;
    int index;
    float v;
};

// A zeroed record with the given control values.
std::unique_ptr<Params> makeRecord(std::initializer_list<Value> values = {})
{
    // make_unique value-initialises, which the zeroed record relies on. Fields outside the control
    // table, such as previewscalingfactor, keep that initial state too, so a test that needs a
    // scale has to set it afterwards. Row and index are used unchecked and must lie inside the
    // table.
    auto p = std::make_unique<Params>();
    for (const Value &v : values)
        p->p[v.row][v.index] = v.v;
    return p;
}

std::vector<std::string> allKnownNames()
{
    // The CPU names come first, then the 3D names. Tests that sweep or count over "every kernel"
    // use this union, so a new name in either table automatically enters their expectations.
    std::vector<std::string> names(MP_CpuKernelNames, MP_CpuKernelNames + MP_CPU_KERNEL_COUNT);
    names.insert(names.end(), MP_3DKernelNames, MP_3DKernelNames + MP_3D_KERNEL_COUNT);
    return names;
}

bool startsWith(const std::string &s, const char *prefix)
{
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test that doesn't scan the rest of the string. A prefix longer than s yields npos and
    // therefore false.
    return s.rfind(prefix, 0) == 0;
}

// Restores the process-wide values these tests change.
class KernelPropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old state is read before anything is changed. savedFlags_ holds the flags in the
        // order of MP_StoredCPUFlagKernelNames(), and TearDown pairs them up again by position, so
        // both calls must return the same list in the same order.
        savedPreSmooth_ = MP_UI_GetPreSmoothFlags();
        savedPackPixels_ = MP_UI_GetMaxPixelPerKernelPack();
        for (const char *n : MP_StoredCPUFlagKernelNames())
            savedFlags_.push_back(MP_UI_GetKernelCPUOnlyFlag(n));
        // Every test of this fixture starts with pre-smoothing off and 8192 pixels per pack;
        // expected values such as 8192 * 196 are built on that. The CPU flags are saved but not
        // reset here, so a test must set a flag before it relies on its value.
        MP_UI_SetPreSmoothFlags(0);
        MP_UI_SetMaxPixelPerKernelPack(8192);
    }
    void TearDown() override
    {
        MP_UI_SetPreSmoothFlags(savedPreSmooth_);
        MP_UI_SetMaxPixelPerKernelPack(savedPackPixels_);
        // The getter returns int because -1 stands for "no stored flag". The kernels in this list
        // answer 0 or 1, so the conversion to unsigned keeps the value.
        for (size_t i = 0; i < savedFlags_.size(); ++i)
            MP_UI_SetKernelCPUOnlyFlag(MP_StoredCPUFlagKernelNames()[i], unsigned(savedFlags_[i]));
    }

private:
    int savedPreSmooth_ = 0;
    int savedPackPixels_ = 0;
    std::vector<int> savedFlags_;
};

// ---------------------------------------------------------------------------
// Names

TEST(KernelNames, CpuNamesAreWellFormedUniqueAndNoPrefixOfAnother)
{
    // regex_match has to cover the whole string, so at least one letter or digit must follow the
    // stem, and a space or underscore after it fails.
    const std::regex form("MP_calcPixel[A-Za-z0-9]+");
    std::set<std::string> seen;
    for (int i = 0; i < MP_CPU_KERNEL_COUNT; ++i) {
        const std::string n = MP_CpuKernelNames[i];
        EXPECT_TRUE(std::regex_match(n, form)) << n;
        // The pattern above also accepts a digit after the stem, so a 3D name would pass it. This
        // extra check keeps the two name tables apart.
        EXPECT_FALSE(startsWith(n, "MP_calcPixel3d")) << n;
        EXPECT_TRUE(seen.insert(n).second) << "duplicate " << n;
    }
    // Both orders of each pair are visited, since a can begin b without the reverse being true. A
    // name that begins another one would be ambiguous for any match on the start of a string.
    for (const std::string &a : seen)
        for (const std::string &b : seen) {
            // A name is trivially a prefix of itself, so equal pairs are left out.
            if (a != b) {
                EXPECT_FALSE(startsWith(b, a.c_str())) << a << " is a prefix of " << b;
            }
        }
}

TEST(KernelNames, ThreeDNamesAreWellFormedAndApart)
{
    std::set<std::string> cpu(MP_CpuKernelNames, MP_CpuKernelNames + MP_CPU_KERNEL_COUNT);
    std::set<std::string> seen;
    for (int i = 0; i < MP_3D_KERNEL_COUNT; ++i) {
        const std::string n = MP_3DKernelNames[i];
        // After the 3d stem only lower-case letters are allowed, which is stricter than the CPU
        // form.
        EXPECT_TRUE(std::regex_match(n, std::regex("MP_calcPixel3d[a-z]+"))) << n;
        EXPECT_TRUE(seen.insert(n).second) << "duplicate " << n;
        EXPECT_EQ(cpu.count(n), 0u) << n;
    }
}

// A name that differs from a real one by a character, a letter's case or a
// trailing/leading space has no row: every lookup answers its default.
TEST_F(KernelPropertiesTest, NearMissNamesGetEveryDefault)
{
    const std::vector<std::string> known = allKnownNames();
    const std::set<std::string> knownSet(known.begin(), known.end());
    // Hand-picked misses: bare stems, a family prefix, a name without its MP_ part and one with a
    // wrong letter case. MP_calcPixelTM matters because the tone mapping kernels share that
    // beginning; a lookup by prefix would wrongly count it as one of them.
    std::vector<std::string> misses = {"", "MP_calcPixel", "MP_calcPixel3d", "MP_calcPixelTM", "MP_calcPixelMask",
                                       "calcPixelSharpen", "MP_calcPixelAddframe"};
    for (const std::string &n : known) {
        // Each real name yields six variants. MP_calcPixelSharpen gives MP_calcPixelSharpe,
        // MP_calcPixelSharpenx, the name with a space after it, the name with a space before it,
        // mp_calcpixelsharpen and MP_calcPixelsharpen.
        misses.push_back(n.substr(0, n.size() - 1));
        misses.push_back(n + "x");
        misses.push_back(n + " ");
        misses.push_back(" " + n);
        std::string lower = n;
        // tolower and its relatives are defined for unsigned char values and EOF only, hence the
        // cast before each call; a negative char would be undefined behaviour.
        for (char &ch : lower)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        misses.push_back(lower);
        std::string toggled = n;
        // The stem has 12 characters, so index 12 is the first character that belongs to the
        // individual name. For a 3D kernel that is the digit 3, which has no other case: the
        // "toggled" string is then the real name again.
        const size_t at = std::string("MP_calcPixel").size();
        toggled[at] = std::isupper(static_cast<unsigned char>(toggled[at]))
                          ? char(std::tolower(static_cast<unsigned char>(toggled[at])))
                          : char(std::toupper(static_cast<unsigned char>(toggled[at])));
        misses.push_back(toggled);
    }
    // With pre-smoothing on, two real kernels become CPU-only. Switching it on here shows that a
    // near miss of those names, such as MP_calcPixelTMintens, still answers 0.
    MP_UI_SetPreSmoothFlags(1);
    const auto zero = makeRecord();
    for (const std::string &m : misses) {
        // Drops variants that turn out to be real names, as the case toggle produces for the 3D
        // kernels. They have rows of their own and would not give the defaults.
        if (knownSet.count(m))
            continue;
        const char *n = m.c_str();
        SCOPED_TRACE("name '" + m + "'");
        // An unknown kernel counts as having an effect, so it is run and not skipped. The other
        // defaults follow the same pattern: 0 for "does not have this property", -1 for "no such
        // row or flag".
        EXPECT_EQ(MP_UI_KernelHasEffect(n, zero.get()), 1);
        EXPECT_EQ(MP_UI_KernelNeedsWholeImage(n), 0);
        EXPECT_EQ(MP_UI_KernelIsCPUOnly(n), 0);
        EXPECT_EQ(MP_UI_IsMaskKernel(n), 0);
        EXPECT_EQ(MP_UI_IsToneMappingKernel(n), 0);
        EXPECT_EQ(MP_UI_IsOriginalBlendKernel(n), 0);
        // The record has a zero scale and zero controls, so 500 can't come from a formula that
        // multiplies by them; it is the default itself.
        EXPECT_EQ(MP_UI_GetKernelHalo(n, zero.get()), 500);
        EXPECT_EQ(MP_UI_GetKernelSplineIndex(n), -1);
        EXPECT_EQ(MP_UI_GetKernelGeometryIndex(n), -1);
        EXPECT_EQ(MP_KernelControlRowNamed(n, "Stärke"), -1);
        EXPECT_EQ(MP_UI_GetKernelLoopstepFactor(n), 1.0f);
        EXPECT_EQ(MP_UI_GetHDKernelPackFactor(n, zero.get()), 0);
        EXPECT_EQ(MP_UI_GetKernelCPUOnlyFlag(n), -1);
        // The setter has to refuse the name and report it with -1, not create a flag for it.
        EXPECT_EQ(MP_UI_SetKernelCPUOnlyFlag(n, 1), -1);
    }
}

// A null name must be treated like an unknown one by each lookup here, without being read as a
// string. The results are the same as for the near misses.
TEST_F(KernelPropertiesTest, NullNameGetsEveryDefault)
{
    const auto zero = makeRecord();
    EXPECT_EQ(MP_UI_KernelHasEffect(nullptr, zero.get()), 1);
    EXPECT_EQ(MP_UI_KernelNeedsWholeImage(nullptr), 0);
    EXPECT_EQ(MP_UI_KernelIsCPUOnly(nullptr), 0);
    EXPECT_EQ(MP_UI_IsMaskKernel(nullptr), 0);
    EXPECT_EQ(MP_UI_IsToneMappingKernel(nullptr), 0);
    EXPECT_EQ(MP_UI_IsOriginalBlendKernel(nullptr), 0);
    EXPECT_EQ(MP_UI_GetKernelHalo(nullptr, zero.get()), 500);
    EXPECT_EQ(MP_UI_GetKernelSplineIndex(nullptr), -1);
    EXPECT_EQ(MP_UI_GetKernelGeometryIndex(nullptr), -1);
    EXPECT_EQ(MP_UI_GetKernelLoopstepFactor(nullptr), 1.0f);
    EXPECT_EQ(MP_UI_GetHDKernelPackFactor(nullptr, zero.get()), 0);
    EXPECT_EQ(MP_UI_GetKernelCPUOnlyFlag(nullptr), -1);
    EXPECT_EQ(MP_UI_SetKernelCPUOnlyFlag(nullptr, 1), -1);
}

// ---------------------------------------------------------------------------
// Neutral controls

struct EffectCase
{
    const char *kernel;
    std::vector<Value> values; // on a zeroed record
    int expected;
};

// Sets index 0 of rows first to last, both included, and then applies more. Since more comes last
// it can override a cell: rows(0, 2, 0.5f, {{1, 0, 0.6f}}) ends with 0.5, 0.6, 0.5 in rows 0 to 2.
std::vector<Value> rows(int first, int last, float v, std::vector<Value> more = {})
{
    std::vector<Value> out;
    for (int r = first; r <= last; ++r)
        out.push_back({r, 0, v});
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// Row 0 holding the six curve points (x, y) of an identity curve, with one y moved.
std::vector<Value> diagonal(float moveY = 0.0f, int point = -1)
{
    std::vector<Value> out;
    // Point i lies at x = 0.2 * i, with x stored at index 2i and y at 2i + 1. diagonal(0.1f, 2)
    // therefore leaves x = 0.4 at index 4 and puts y = 0.5 at index 5. The default point -1
    // matches no i, which gives the untouched identity.
    for (int i = 0; i < 6; ++i) {
        const float x = 0.2f * float(i);
        out.push_back({0, 2 * i, x});
        out.push_back({0, 2 * i + 1, i == point ? x + moveY : x});
    }
    return out;
}

// a is taken by value so it can be extended and returned. The entries of b follow those of a and
// win where both name the same cell.
std::vector<Value> plus(std::vector<Value> a, std::vector<Value> b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Both the neutral check and the coverage check read this table. A kernel is neutral only while
// all the controls its rule names lie within their bounds, so the cases pair one neutral record
// with records that push a single control out. A kernel that gains a neutral rule needs cases
// here, or NamesWithoutRuleAlwaysHaveEffect fails.
const std::vector<EffectCase> &effectCases()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Neutral is not the same as zero. An all-zero record is neutral for Sharpen but not for
    // LightShadow, which wants 1 in row 0 and 0.5 in rows 2 and 3. Bounds differ as well: 0.5005
    // is still neutral in row 1 of SoftDetail, but not in row 4 of BWcorrection. Whitebalance
    // looks at indices 2 to 4 of row 0 and ignores 0 and 1. NaN lies within no bounds, so it
    // counts as an effect.
    static const std::vector<EffectCase> cases = {
        {"MP_calcPixelSharpen", {}, 0},
        {"MP_calcPixelSharpen", {{2, 0, 1.0f}}, 1},
        {"MP_calcPixelSharpen", {{0, 0, 0.5f}}, 1},
        {"MP_calcPixelSharpen", {{0, 0, 0.001f}, {2, 0, 0.001f}}, 0}, // bounds are inclusive
        {"MP_calcPixelSharpen", {{0, 0, 0.0011f}}, 1},
        {"MP_calcPixelSharpen", {{1, 0, 1.0f}, {3, 0, 1.0f}, {0, 1, 1.0f}}, 0}, // other controls do not count
        {"MP_calcPixelSharpen", {{0, 0, nan}}, 1},
        {"MP_calcPixelDeNoiseAverage", {}, 0},
        {"MP_calcPixelDeNoiseAverage", {{2, 0, 0.3f}}, 1},
        {"MP_calcPixelDeNoiseMedian", {}, 0},
        {"MP_calcPixelDeNoiseMedian", {{0, 0, 0.3f}}, 1},
        {"MP_calcPixelDeNoiseMinMax", {}, 0},
        {"MP_calcPixelDeNoiseMinMax", {{2, 0, 0.3f}}, 1},
        {"MP_calcPixelColorTint", {}, 0},
        {"MP_calcPixelColorTint", {{0, 0, 0.3f}}, 1},

        {"MP_calcPixelAddGrain", {{2, 0, 1.0f}}, 0},
        {"MP_calcPixelAddGrain", {{3, 0, 0.01f}}, 1},
        {"MP_calcPixelAddGrain", {{0, 0, 0.01f}}, 1},

        {"MP_calcPixelLightShadow", {{0, 0, 1.0f}, {1, 0, 0.0f}, {2, 0, 0.5f}, {3, 0, 0.5f}, {4, 0, 0.0f}}, 0},
        {"MP_calcPixelLightShadow", {{0, 0, 0.99f}, {2, 0, 0.5f}, {3, 0, 0.5f}}, 1},
        {"MP_calcPixelLightShadow", {{0, 0, 0.999f}, {2, 0, 0.499f}, {3, 0, 0.501f}}, 0},
        {"MP_calcPixelLightShadow", {{0, 0, 1.0f}, {1, 0, 0.01f}, {2, 0, 0.5f}, {3, 0, 0.5f}}, 1},
        {"MP_calcPixelLightShadow", {{0, 0, 1.0f}, {2, 0, 0.502f}, {3, 0, 0.5f}}, 1},
        {"MP_calcPixelLightShadow", {{0, 0, 1.0f}, {2, 0, 0.5f}, {3, 0, 0.498f}}, 1},
        {"MP_calcPixelLightShadow", {{0, 0, 1.0f}, {2, 0, 0.5f}, {3, 0, 0.5f}, {4, 0, 0.01f}}, 1},
        {"MP_calcPixelLightShadow", {}, 1},

        {"MP_calcPixelmanualbwpoint", {{1, 0, 1.0f}}, 0},
        {"MP_calcPixelmanualbwpoint", {{1, 0, 0.99f}}, 1},
        {"MP_calcPixelmanualbwpoint", {{0, 0, 0.01f}, {1, 0, 1.0f}}, 1},
        {"MP_calcPixelmanualbwpoint", {{1, 0, 1.0f}, {2, 0, 0.01f}}, 1},

        {"MP_calcPixelRedEyes", {{2, 0, 1.0f}}, 0},
        {"MP_calcPixelRedEyes", {{0, 0, 0.5f}}, 1},
        {"MP_calcPixelRedEyes", {{1, 0, 0.5f}}, 1},

        {"MP_calcPixelLocalWhitebalance", {{0, 0, 0.7f}}, 0},
        {"MP_calcPixelLocalWhitebalance", {{1, 0, 0.01f}}, 1},
        {"MP_calcPixelLocalWhitebalance", {{2, 0, 0.01f}}, 1},

        {"MP_calcPixelColorBalance", rows(0, 2, 0.5f), 0},
        {"MP_calcPixelColorBalance", rows(0, 2, 0.5f, {{1, 0, 0.6f}}), 1},
        {"MP_calcPixelColorBalance", rows(0, 2, 0.5f, {{3, 0, 0.01f}}), 1},
        {"MP_calcPixelColorBalance", {}, 1},

        {"MP_calcPixelColorMix", {}, 0},
        {"MP_calcPixelColorMix", {{0, 0, -0.1f}}, 0},
        {"MP_calcPixelColorMix", {{0, 0, 0.0005f}}, 1}, // row 0's bound is 0, not 0.001
        {"MP_calcPixelColorMix", {{2, 0, 0.0005f}}, 0},
        {"MP_calcPixelColorMix", {{2, 0, 0.01f}}, 1},

        {"MP_calcPixelColorPalette", rows(0, 7, 0.5f), 0},
        {"MP_calcPixelColorPalette", rows(0, 7, 0.5f, {{7, 0, 0.6f}}), 1},
        {"MP_calcPixelColorPalette", rows(0, 7, 0.5f, {{8, 0, 0.01f}}), 1},
        {"MP_calcPixelColorSpectrum", rows(0, 7, 0.5f), 0},
        {"MP_calcPixelColorSpectrum", rows(0, 7, 0.5f, {{0, 0, 0.4f}}), 1},

        {"MP_calcPixelHSL", rows(0, 2, 0.5f, {{3, 0, 0.9f}}), 0},
        {"MP_calcPixelHSL", rows(0, 2, 0.5f, {{2, 0, 0.4f}}), 1},
        {"MP_calcPixelHSL", rows(0, 2, 0.5f, {{4, 0, 0.01f}}), 1},
        {"MP_calcPixelBasicTools", rows(0, 2, 0.5f), 0},
        {"MP_calcPixelBasicTools", rows(0, 2, 0.5f, {{0, 0, 0.6f}}), 1},

        {"MP_calcPixelHueShift", rows(0, 5, 0.5f), 0},
        {"MP_calcPixelHueShift", rows(0, 5, 0.5f, {{5, 0, 0.51f}}), 1},
        {"MP_calcPixelHueShift", rows(0, 5, 0.5f, {{6, 0, 0.01f}}), 1},
        {"MP_calcPixelHueExpose", rows(0, 5, 0.5f), 0},
        {"MP_calcPixelHueExpose", rows(0, 5, 0.5f, {{3, 0, 0.0f}}), 1},

        {"MP_calcPixelColorLightShadow", rows(0, 1, 0.5f, {{3, 0, 0.9f}}), 0},
        {"MP_calcPixelColorLightShadow", rows(0, 1, 0.5f, {{1, 0, 0.0f}}), 1},
        {"MP_calcPixelColorLightShadow", rows(0, 1, 0.5f, {{2, 0, 0.01f}}), 1},

        {"MP_calcPixelWhitebalance", {{0, 0, 0.9f}, {0, 1, 0.1f}, {0, 2, 0.3f}, {0, 3, 0.3f}, {0, 4, 0.3005f}}, 0},
        {"MP_calcPixelWhitebalance", {{0, 2, 0.3f}, {0, 3, 0.3f}, {0, 4, 0.31f}}, 1},
        {"MP_calcPixelWhitebalance", {{0, 2, 0.31f}, {0, 3, 0.3f}, {0, 4, 0.3f}}, 1},
        {"MP_calcPixelWhitebalance", {{0, 2, 0.3f}, {0, 3, 0.31f}, {0, 4, 0.3f}}, 1},
        {"MP_calcPixelWhitebalance", {{0, 2, 0.3f}, {0, 3, 0.3f}, {0, 4, 0.3f}, {1, 0, 0.01f}}, 1},

        {"MP_calcPixelImageBloom", {{0, 0, 0.5f}}, 0},
        {"MP_calcPixelImageBloom", {{1, 0, 0.01f}}, 1},
        {"MP_calcPixelImageBloom", {{4, 0, 0.5f}}, 1},

        {"MP_calcPixelRadialBlur", {{1, 0, 0.5f}}, 0},
        {"MP_calcPixelRadialBlur", {}, 1},
        {"MP_calcPixelRadialBlur", {{0, 0, 0.01f}, {1, 0, 0.5f}}, 1},
        {"MP_calcPixelRadialBlur", {{1, 0, 0.5f}, {2, 0, 0.01f}}, 1},

        {"MP_calcPixelColorTemperature", {{0, 0, 0.35385185f}}, 0},
        {"MP_calcPixelColorTemperature", {{0, 0, 0.3545f}}, 0},
        {"MP_calcPixelColorTemperature", {{0, 0, 0.356f}}, 1},
        {"MP_calcPixelColorTemperature", {{0, 0, 0.35385185f}, {2, 0, 0.01f}}, 1},
        {"MP_calcPixelColorTemperature", {}, 1},

        {"MP_calcPixelImageSmooth", {{0, 0, 0.5f}, {2, 0, 0.5f}}, 0},
        {"MP_calcPixelImageSmooth", {{1, 0, 0.5f}}, 1},
        {"MP_calcPixelImageSmooth", {{3, 0, 0.5f}}, 1},

        {"MP_calcPixelGradationLagrange", diagonal(), 0},
        {"MP_calcPixelGradationLagrange", diagonal(0.0005f, 3), 0},
        {"MP_calcPixelGradationLagrange", diagonal(0.1f, 2), 1},
        {"MP_calcPixelGradationLagrange", diagonal(-0.1f, 5), 1},
        {"MP_calcPixelGradationLagrange", plus(diagonal(), {{1, 0, 0.5f}}), 1},
        {"MP_calcPixelLogGradationLagrange", diagonal(), 0},
        {"MP_calcPixelLogGradationLagrange", diagonal(0.1f, 0), 1},

        {"MP_calcPixelBWcorrection", rows(0, 7, 0.5f), 0},
        {"MP_calcPixelBWcorrection", rows(0, 7, 0.5f, {{4, 0, 0.50005f}}), 0},
        {"MP_calcPixelBWcorrection", rows(0, 7, 0.5f, {{4, 0, 0.5005f}}), 1}, // the narrower band
        {"MP_calcPixelBWcorrection", rows(0, 7, 0.5f, {{8, 0, 0.01f}}), 1},

        {"MP_calcPixelSoftContrast", {{1, 0, 0.5f}, {2, 0, 0.7f}}, 0},
        {"MP_calcPixelSoftContrast", {{1, 0, 0.6f}}, 1},
        {"MP_calcPixelSoftContrast", {{1, 0, 0.5f}, {3, 0, 0.01f}}, 1},
        {"MP_calcPixelSoftDetail", {{1, 0, 0.5005f}}, 0},
        {"MP_calcPixelSoftDetail", {{1, 0, 0.0f}}, 1},
        {"MP_calcPixelLocalContour", {{1, 0, 0.4995f}}, 0},
        {"MP_calcPixelLocalContour", {{1, 0, 0.25f}}, 1},

        {"MP_calcPixelSoftRGBContrast", {}, 0},
        {"MP_calcPixelSoftRGBContrast", {{1, 0, -0.0005f}}, 0},
        {"MP_calcPixelSoftRGBContrast", {{1, 0, 0.5f}}, 1},
        {"MP_calcPixelSoftRGBContrast", {{3, 0, 0.5f}}, 1},

        {"MP_calcPixelLocalContrast", {{1, 0, 0.25f}}, 0},
        {"MP_calcPixelLocalContrast", {{1, 0, 0.5f}}, 1},
        {"MP_calcPixelLocalContrast", {{1, 0, 0.25f}, {3, 0, 0.01f}}, 1},
        {"MP_calcPixelColorContrast", {{1, 0, 0.25f}}, 0},
        {"MP_calcPixelColorContrast", {{1, 0, 0.0f}}, 1},
    };
    return cases;
}

TEST(KernelHasEffect, NeutralRules)
{
    for (const EffectCase &c : effectCases()) {
        auto p = makeRecord();
        for (const Value &v : c.values)
            p->p[v.row][v.index] = v.v;
        // On a failure the trace shows the kernel and each written cell. std::to_string prints six
        // decimals, so 0.35385185 appears as 0.353852; compare with the table when a bound is that
        // close.
        std::string trace = c.kernel;
        for (const Value &v : c.values)
            trace += " p[" + std::to_string(v.row) + "][" + std::to_string(v.index) + "]=" + std::to_string(v.v);
        SCOPED_TRACE(trace);
        EXPECT_EQ(MP_UI_KernelHasEffect(c.kernel, p.get()), c.expected);
    }
}

// Without a record no control can be shown to be neutral, so the answer must be "run it". The
// first kernel has a neutral rule and the second has none, so both paths are covered.
TEST(KernelHasEffect, NullRecordNeverSkips)
{
    EXPECT_EQ(MP_UI_KernelHasEffect("MP_calcPixelSharpen", nullptr), 1);
    EXPECT_EQ(MP_UI_KernelHasEffect("MP_calcPixelTMfattal", nullptr), 1);
}

// Kernels without a neutral rule run whatever their controls, even when the
// record would be neutral for a rule kernel.
TEST(KernelHasEffect, NamesWithoutRuleAlwaysHaveEffect)
{
    // A set, because most kernels have several cases and only the names count here.
    std::set<std::string> ruled;
    for (const EffectCase &c : effectCases())
        ruled.insert(c.kernel);
    // The cases above cover exactly the kernels that declare a neutral rule.
    std::set<std::string> declaredRules;
    int count = 0;
    // The function returns the start of the declaration array and stores its length through the
    // pointer. A declaration with neutralCount above 0 has a neutral rule.
    const MP_KernelDeclaration *declarations = MP_AllKernelDeclarations(&count);
    for (int i = 0; i < count; ++i)
        if (declarations[i].neutralCount > 0)
            declaredRules.insert(declarations[i].name);
    EXPECT_EQ(ruled, declaredRules);

    // Three records that are typical neutral states for rule kernels: all zero, 0.5 at the start
    // of every row, and an identity curve in row 0. A kernel without a rule has to answer 1 for
    // each of them.
    const auto zero = makeRecord();
    auto half = makeRecord();
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        half->p[r][0] = 0.5f;
    auto identity = makeRecord();
    for (const Value &v : diagonal())
        identity->p[v.row][v.index] = v.v;
    for (const std::string &n : allKnownNames()) {
        if (ruled.count(n))
            continue;
        EXPECT_EQ(MP_UI_KernelHasEffect(n.c_str(), zero.get()), 1) << n;
        EXPECT_EQ(MP_UI_KernelHasEffect(n.c_str(), half.get()), 1) << n;
        EXPECT_EQ(MP_UI_KernelHasEffect(n.c_str(), identity.get()), 1) << n;
    }
}

// ---------------------------------------------------------------------------
// Halo

struct HaloCase
{
    const char *kernel;
    float p0;
    float s;
    int expected;
};

TEST(KernelHalo, FormulasAndConstants)
{
    // The rows show four kinds of halo. Some scale with control and preview, as BlackWhite: 0.5 *
    // 500 * 0.5 = 125. Some scale with the preview alone, as StyleHolga: 80 * 0.5 = 40.
    // HDRlinBlurHorVer takes the control alone, 7.9 becoming 7 whatever the scale. The rest are
    // constants, tried with 0.7 and 0.3 to show that neither input matters. Fractions are cut off,
    // not rounded: PencilPaint gives 25 * 0.5 = 12.5, so 12, and Paintbrush 5 * 0.1 = 0.5, so 0.
    const HaloCase cases[] = {
        // formed in float, p0 first: 0.3f * 500 * 0.7f rounds to 105 (104.99999... in double)
        {"MP_calcPixelTMfattal", 0.3f, 0.7f, 105},
        {"MP_calcPixelEnhance", 1.0f, 1.0f, 500},
        {"MP_calcPixelBlackWhite", 0.5f, 0.5f, 125},
        {"MP_calcPixelRadialBlur", 0.5f, 1.0f, 100},
        {"MP_calcPixelDeNoiseVariance", 1.0f, 0.5f, 25},
        {"MP_calcPixelHDRfocusstackpyramidmce", 0.2f, 1.0f, 10},
        {"MP_calcPixelChromaticAberration", 1.0f, 1.0f, 30},
        {"MP_calcPixelDeNoiseColor", 1.0f, 1.0f, 16},
        {"MP_calcPixelDeNoiseColor", 0.5f, 1.0f, 8},
        {"MP_calcPixelHDRlinBlurHorVer", 7.9f, 0.1f, 7},
        {"MP_calcPixelDirBlur", 0.1f, 0.5f, 250},
        {"MP_calcPixelStyleCross", 0.0f, 1.0f, 500},
        {"MP_calcPixelStyleOrton", 0.9f, 0.25f, 25},
        {"MP_calcPixelStyleLomo", 0.0f, 1.0f, 100},
        {"MP_calcPixelStyleHolga", 0.0f, 0.5f, 40},
        {"MP_calcPixelStyleButtercream", 0.0f, 1.0f, 50},
        {"MP_calcPixelPencilPaint", 0.0f, 0.5f, 12},
        {"MP_calcPixelAddReflector", 0.0f, 1.0f, 25},
        {"MP_calcPixelPaintbrush", 0.0f, 1.0f, 5},
        {"MP_calcPixelPaintbrush", 0.0f, 0.1f, 0},
        {"MP_calcPixelBokehBlur", 0.7f, 0.3f, 256},
        {"MP_calcPixelBokehLight", 0.0f, 0.0f, 256},
        {"MP_calcPixelDeNoiseHD", 0.7f, 0.3f, 80},
        {"MP_calcPixelUHDLumSharpen", 0.7f, 0.3f, 80},
        {"MP_calcPixelKernelRGBSharpen", 0.7f, 0.3f, 25},
        {"MP_calcPixelDoppler", 0.7f, 0.3f, 10},
        {"MP_calcPixelSubDeNoiseAverage", 0.7f, 0.3f, 2},
        {"MP_calcPixelSubSharpen", 0.7f, 0.3f, 1},
        {"MP_calcPixelMaskGradation", 0.7f, 0.3f, 1},
        {"MP_calcPixelRAWGeometry", 0.7f, 0.3f, 0},
        {"MP_calcPixelManualRGBpoint", 0.7f, 0.3f, 0},
        {"MP_calcPixelGradationLagrange", 0.7f, 0.3f, 500},
        {"MP_calcPixel3dlight", 0.7f, 0.3f, 500},
        {"MP_calcPixel3draytrace", 0.0f, 0.0f, 500},
        {"MP_calcPixelNoSuchKernel", 0.0f, 0.0f, 500},
    };
    for (const HaloCase &c : cases) {
        auto p = makeRecord({{0, 0, c.p0}});
        // The scale is a separate field that makeRecord leaves at zero. Without this line each
        // halo that scales with the preview would come out as 0.
        p->previewscalingfactor = c.s;
        EXPECT_EQ(MP_UI_GetKernelHalo(c.kernel, p.get()), c.expected)
            << c.kernel << " p0=" << c.p0 << " s=" << c.s;
    }
}

// On a zeroed record every CPU kernel has a row that gives less than 500,
// except MP_calcPixelGradationLagrange, which has none; no 3D name has a row.
TEST(KernelHalo, EveryCpuKernelButOneHasARow)
{
    // With scale and controls at zero the scaled halos collapse to 0 and the constants stay as
    // they are. A result of 500 can then only be the default, which makes it a test for "has no
    // halo row".
    const auto zero = makeRecord();
    for (int i = 0; i < MP_CPU_KERNEL_COUNT; ++i) {
        const std::string n = MP_CpuKernelNames[i];
        const int halo = MP_UI_GetKernelHalo(n.c_str(), zero.get());
        if (n == "MP_calcPixelGradationLagrange") {
            EXPECT_EQ(halo, 500);
        } else {
            EXPECT_LT(halo, 500) << n;
        }
    }
    for (int i = 0; i < MP_3D_KERNEL_COUNT; ++i)
        EXPECT_EQ(MP_UI_GetKernelHalo(MP_3DKernelNames[i], zero.get()), 500) << MP_3DKernelNames[i];
}

TEST(KernelHalo, UnusableControlsStayInRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN in an input that the formula uses gives the default 500. Negative results become 0, and
    // large or infinite ones are limited to 1 << 20 = 1048576. The 3e9 case is beyond the int
    // range, so the limit has to apply before the conversion, which would otherwise be undefined.
    // A constant halo ignores NaN inputs altogether.
    const HaloCase cases[] = {
        {"MP_calcPixelTMfattal", nan, 1.0f, 500},
        {"MP_calcPixelTMfattal", 1.0f, nan, 500},
        {"MP_calcPixelTMfattal", -0.5f, 1.0f, 0},
        {"MP_calcPixelTMfattal", 1e30f, 1.0f, 1 << 20},
        {"MP_calcPixelTMfattal", inf, 1.0f, 1 << 20},
        {"MP_calcPixelHDRlinBlurHorVer", -7.9f, 1.0f, 0},
        {"MP_calcPixelHDRlinBlurHorVer", 3e9f, 1.0f, 1 << 20},
        {"MP_calcPixelStyleHolga", 0.0f, nan, 500},
        {"MP_calcPixelStyleHolga", 0.0f, -1.0f, 0},
        {"MP_calcPixelBokehBlur", nan, nan, 256},
    };
    for (const HaloCase &c : cases) {
        auto p = makeRecord({{0, 0, c.p0}});
        p->previewscalingfactor = c.s;
        EXPECT_EQ(MP_UI_GetKernelHalo(c.kernel, p.get()), c.expected)
            << c.kernel << " p0=" << c.p0 << " s=" << c.s;
    }
    // Without a record the control-dependent halos take the default; constants stay.
    EXPECT_EQ(MP_UI_GetKernelHalo("MP_calcPixelTMfattal", nullptr), 500);
    EXPECT_EQ(MP_UI_GetKernelHalo("MP_calcPixelStyleHolga", nullptr), 500);
    EXPECT_EQ(MP_UI_GetKernelHalo("MP_calcPixelErode", nullptr), 10);
    EXPECT_EQ(MP_UI_GetKernelHalo("MP_calcPixelRAWGeometry", nullptr), 0);
}

// ---------------------------------------------------------------------------
// OpenCL work packs

TEST(KernelPackFactor, HDLevels)
{
    // These five kernels take their factor from control row 1, and all of them must follow the
    // same steps.
    const char *const levelKernels[] = {"MP_calcPixelDeNoiseHD", "MP_calcPixelDeNoiseLumHD",
                                        "MP_calcPixelDeNoiseLumIterHD", "MP_calcPixelHDSharpen",
                                        "MP_calcPixelHDLumSharpen"};
    // Row 1 is a level in ninths. Levels 0 to 2 give 64, 3 and 4 give 32, 5 and 6 give 16, 7 and 8
    // give 8, and 9 gives 4; a higher level means smaller packs. Values outside 0 to 1 take the
    // nearest end, so -1 gives 64 and 2 gives 4. NaN falls to 4, the smallest factor, as a null
    // record does.
    const struct { float row1; int factor; } levels[] = {
        {0.0f, 64}, {1.0f / 9.0f, 64}, {2.0f / 9.0f, 64}, {3.0f / 9.0f, 32}, {4.0f / 9.0f, 32},
        {5.0f / 9.0f, 16}, {6.0f / 9.0f, 16}, {7.0f / 9.0f, 8}, {8.0f / 9.0f, 8}, {1.0f, 4},
        {2.0f, 4}, {-1.0f, 64}, {std::numeric_limits<float>::quiet_NaN(), 4},
    };
    for (const char *k : levelKernels) {
        for (const auto &l : levels) {
            const auto p = makeRecord({{1, 0, l.row1}});
            EXPECT_EQ(MP_UI_GetHDKernelPackFactor(k, p.get()), l.factor) << k << " row 1 = " << l.row1;
        }
        EXPECT_EQ(MP_UI_GetHDKernelPackFactor(k, nullptr), 4) << k;
    }
    // These two have a fixed factor of 2, independent of row 1 and even of whether there is a
    // record.
    for (const char *k : {"MP_calcPixelDeNoiseLumUHD", "MP_calcPixelUHDLumSharpen"}) {
        for (float row1 : {0.0f, 0.5f, 1.0f}) {
            const auto p = makeRecord({{1, 0, row1}});
            EXPECT_EQ(MP_UI_GetHDKernelPackFactor(k, p.get()), 2) << k;
        }
        EXPECT_EQ(MP_UI_GetHDKernelPackFactor(k, nullptr), 2) << k;
    }
    const auto p = makeRecord();
    int withFactor = 0;
    // Adds 1 for each kernel with a positive factor. The total of 7 is the five level kernels plus
    // the two fixed ones, so a factor given to any other kernel is noticed.
    for (const std::string &n : allKnownNames())
        withFactor += MP_UI_GetHDKernelPackFactor(n.c_str(), p.get()) > 0;
    EXPECT_EQ(withFactor, 7);
    // The masked variants contain the name of an HD kernel but have no factor, so the lookup must
    // compare whole names.
    EXPECT_EQ(MP_UI_GetHDKernelPackFactor("MP_calcPixelMaskDeNoiseLumHD", p.get()), 0);
    EXPECT_EQ(MP_UI_GetHDKernelPackFactor("MP_calcPixelMaskHDLumSharpen", p.get()), 0);
}

// Builds a record for the pack size tests. The preview scale is fixed at 1 so that it doesn't
// alter a halo; p0, multiplier and exponent are the quantities under test.
std::unique_ptr<Params> packRecord(float p0, float multiplier, float exponent)
{
    auto p = makeRecord({{0, 0, p0}});
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = multiplier;
    p->kernel_exponent = exponent;
    return p;
}

// The result is the pixel setting times a factor c. First r = trunc(halo * multiplier), then r
// selects a base b from the halo classes. For r above 2, c = trunc((exponent + 1) * 0.5 * b); for
// smaller r, c = b. For GradationLagrange 500 * 0.25 = 125 selects b = 56, and 7 * 0.5 * 56 = 196.
// With halo 0, b is 128 and 8192 * 128 = 1048576.
TEST_F(KernelPropertiesTest, PackPixelsExamples)
{
    // halo 0
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelRAWGeometry", packRecord(0.0f, 1.0f, 6.0f).get()), 1048576);
    // halo 500, r = 125: trunc(3.5 x 56)
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelGradationLagrange", packRecord(0.0f, 0.25f, 6.0f).get()),
              8192 * 196);
    // An unknown name has the default halo of 500, so it gets the same packs as GradationLagrange,
    // which has no halo row either.
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelNoSuchKernel", packRecord(0.0f, 0.25f, 6.0f).get()), 8192 * 196);
    // the HD factor replaces c
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelDeNoiseHD", packRecord(0.0f, 1.0f, 6.0f).get()), 8192 * 64);
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelUHDLumSharpen", packRecord(0.0f, 1.0f, 6.0f).get()), 8192 * 2);
}

// MP_calcPixelHDRlinBlurHorVer has halo trunc(p0), so p0 = r with multiplier 1.
TEST_F(KernelPropertiesTest, PackPixelsHaloClasses)
{
    // Each class appears with its first and last r, so an edge that moves by one is caught. The
    // last class has no upper end; 100000 stands for it and is still under the halo limit of
    // 1048576.
    const struct { int r; int b; } classes[] = {
        {0, 128}, {2, 128}, {3, 112}, {10, 112}, {11, 96}, {20, 96}, {21, 88}, {30, 88},
        {31, 80}, {50, 80}, {51, 72}, {70, 72}, {71, 64}, {110, 64}, {111, 56}, {150, 56},
        {151, 48}, {250, 48}, {251, 40}, {350, 40}, {351, 36}, {450, 36}, {451, 32}, {100000, 32},
    };
    for (const auto &c : classes) {
        // exponent 1: c = trunc(2 x 0.5 x b) = b, or b itself for r <= 2
        EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelHDRlinBlurHorVer", packRecord(float(c.r), 1.0f, 1.0f).get()),
                  8192 * c.b) << "r = " << c.r;
        // exponent 0: c = trunc(0.5 x b) for r > 2
        const int halfC = c.r <= 2 ? c.b : c.b / 2;
        EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelHDRlinBlurHorVer", packRecord(float(c.r), 1.0f, 0.0f).get()),
                  8192 * halfC) << "r = " << c.r;
    }
    // r = trunc(halo x multiplier): 250 x 0.5 = 125
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelHDRlinBlurHorVer", packRecord(250.0f, 0.5f, 1.0f).get()),
              8192 * 56);
    // 5 x 0.5 = 2.5 truncates to 2
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelHDRlinBlurHorVer", packRecord(5.0f, 0.5f, 1.0f).get()),
              8192 * 128);
}

TEST_F(KernelPropertiesTest, PackPixelsLimitsAndSetting)
{
    // c limited to 2 .. 256 (halo 3: b = 112)
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelHDRlinBlurHorVer", packRecord(3.0f, 1.0f, 10.0f).get()),
              8192 * 256);
    // An exponent of -1 makes the product 0, and -5 makes it -224; both are raised to the lower
    // limit of 2. In the case above, 5.5 * 112 = 616 is cut to 256.
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelHDRlinBlurHorVer", packRecord(3.0f, 1.0f, -1.0f).get()),
              8192 * 2);
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelHDRlinBlurHorVer", packRecord(3.0f, 1.0f, -5.0f).get()),
              8192 * 2);
    // halo 500: b = 32, trunc(11 x 0.5 x 32) = 176
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelGradationLagrange", packRecord(0.0f, 1.0f, 10.0f).get()),
              8192 * 176);
    // r <= 2 ignores the exponent
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelRAWGeometry", packRecord(0.0f, 1.0f, 10.0f).get()), 8192 * 128);
    // a zero multiplier makes r = 0
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelGradationLagrange", packRecord(0.0f, 0.0f, 10.0f).get()),
              8192 * 128);

    // The setting scales the result directly: 100 * 128 = 12800 pixels. TearDown puts the old
    // setting back.
    MP_UI_SetMaxPixelPerKernelPack(100);
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelRAWGeometry", packRecord(0.0f, 1.0f, 1.0f).get()), 100 * 128);
    // 128 times the largest int doesn't fit into an int. The result must stop at the int maximum
    // and not wrap to a negative or small number.
    MP_UI_SetMaxPixelPerKernelPack(std::numeric_limits<int>::max());
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelRAWGeometry", packRecord(0.0f, 1.0f, 1.0f).get()),
              std::numeric_limits<int>::max());
}

TEST_F(KernelPropertiesTest, PackPixelsUnusableControlsTakeSmallestPacks)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // unknown multiplier: last halo class (b = 32), exponent 1 gives c = 32
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelRAWGeometry", packRecord(0.0f, nan, 1.0f).get()), 8192 * 32);
    // unknown exponent: c = 2
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelGradationLagrange", packRecord(0.0f, 1.0f, nan).get()),
              8192 * 2);
    // a halo beyond every class
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelHDRlinBlurHorVer", packRecord(1e30f, 1e30f, 1.0f).get()),
              8192 * 32);
    // no record
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelRAWGeometry", nullptr), 8192 * 2);
    EXPECT_EQ(MP_UI_GetKernelPackPixels("MP_calcPixelDeNoiseHD", nullptr), 8192 * 4);
}

TEST(KernelNeutralControl, ValueInsideTheRuleBounds)
{
    // -1 is none of the expected values, so a call that reports success without writing v is
    // caught.
    float v = -1.0f;
    // The function returns 1 when the kernel's rule names that row and stores a neutral value in
    // v. The assertions stop the test on failure because v means nothing then. A bound of "at
    // least 0.999" gives 1, "at most 0.001" gives 0, and a band such as 0.499 to 0.501 gives 0.5.
    ASSERT_EQ(MP_KernelNeutralControl("MP_calcPixelLightShadow", 0, &v), 1);  // at least 0.999
    EXPECT_FLOAT_EQ(v, 1.0f);
    ASSERT_EQ(MP_KernelNeutralControl("MP_calcPixelLightShadow", 3, &v), 1);  // 0.499 .. 0.501
    EXPECT_FLOAT_EQ(v, 0.5f);
    ASSERT_EQ(MP_KernelNeutralControl("MP_calcPixelColorTemperature", 0, &v), 1);
    EXPECT_FLOAT_EQ(v, 0.35385185f);
    ASSERT_EQ(MP_KernelNeutralControl("MP_calcPixelSharpen", 2, &v), 1);  // at most 0.001
    EXPECT_FLOAT_EQ(v, 0.0f);
    // Row 1 exists for Sharpen but its neutral rule doesn't name it, so there is no value to
    // report.
    EXPECT_EQ(MP_KernelNeutralControl("MP_calcPixelSharpen", 1, &v), 0);
    EXPECT_EQ(MP_KernelNeutralControl("MP_calcPixelNoSuchKernel", 0, &v), 0);
}

TEST(KernelControlRowNamed, RowOfTheControlOfThatWholeName)
{
    struct Case
    {
        const char *kernel;
        const char *control;
        int row;
    };
    // Names are compared whole and with their case: a lower-case first letter, a trailing space or
    // a shortened name finds nothing. The umlaut takes part in the comparison, so these literals
    // and the declarations must use the same source encoding.
    const Case cases[] = {
        {"MP_calcPixelLocalContrast", "Radius", 0},
        {"MP_calcPixelLocalContrast", "Stärke", 1},
        {"MP_calcPixelLocalContrast", "Maskierung", 2},
        {"MP_calcPixelLightShadow", "Schatten anpassen", 3},
        {"MP_calcPixelLocalContrast", "stärke", -1},
        {"MP_calcPixelLocalContrast", "Stärke ", -1},
        {"MP_calcPixelLocalContrast", "Stär", -1},
        {"MP_calcPixelLocalContrast", "", -1},  // the combo and areas rows have no name
        {"MP_calcPixelLocalContrast", nullptr, -1},
        {"MP_calcPixelNoSuchKernel", "Radius", -1},
        {nullptr, "Radius", -1},
    };
    // The null cases are replaced by text before printing, because streaming a null char pointer
    // is undefined behaviour.
    for (const Case &c : cases)
        EXPECT_EQ(MP_KernelControlRowNamed(c.kernel, c.control), c.row)
            << (c.kernel ? c.kernel : "(null)") << " / " << (c.control ? c.control : "(null)");
}

TEST(KernelControlRowNamed, EveryNamedControlIsFoundAtItsRow)
{
    int count = 0;
    const MP_KernelDeclaration *all = MP_AllKernelDeclarations(&count);
    int named = 0;
    for (int i = 0; i < count; ++i) {
        const MP_KernelDeclaration &k = all[i];
        for (int row = 0; row < k.controlCount; ++row) {
            // Some rows have a null or empty name; they can't be looked up by name and are
            // skipped.
            const char *name = k.controlRows[row].name;
            if (!name || !*name)
                continue;
            // When a kernel uses one name for several rows, the lookup has to return the first. If
            // rows 1 and 4 shared a name, both passes would expect 1. Without an earlier match the
            // row itself is expected.
            int first = row;
            for (int r = 0; r < row; ++r)
                if (k.controlRows[r].name && std::string(k.controlRows[r].name) == name)
                    first = std::min(first, r);
            EXPECT_EQ(MP_KernelControlRowNamed(k.name, name), first) << k.name << " / " << name;
            ++named;
        }
    }
    // Guards against an empty pass: with no declarations or no names the loops above would check
    // nothing and still succeed.
    EXPECT_GT(named, 0);
}

// ---------------------------------------------------------------------------
// CPU-only rule and the stored flags

std::vector<const MP_KernelDeclaration *> declarations()
{
    int count = 0;
    const MP_KernelDeclaration *all = MP_AllKernelDeclarations(&count);
    std::vector<const MP_KernelDeclaration *> out;
    for (int i = 0; i < count; ++i)
        out.push_back(&all[i]);
    return out;
}

// The stored-flag kernels whose flag decides, as declared. The others keep a
// flag but run on the CPU whatever it says.
std::vector<std::string> flagDecidedKernels()
{
    std::vector<std::string> names;
    for (const char *n : MP_StoredCPUFlagKernelNames()) {
        // The lookup can return null for a name without a declaration, so it is checked before the
        // rule is read. A stored flag alone isn't enough: the declared rule must also be
        // StoredFlag.
        const MP_KernelDeclaration *d = MP_FindKernelDeclaration(n);
        if (d && d->cpu == MP_CpuRule::StoredFlag)
            names.push_back(n);
    }
    return names;
}

// The kernels declared to leave the CPU without a stored flag.
std::set<std::string> deviceKernels()
{
    std::set<std::string> names;
    for (const MP_KernelDeclaration *d : declarations())
        if (d->cpu == MP_CpuRule::Device || d->cpu == MP_CpuRule::DeviceUnlessPreSmooth)
            names.insert(d->name);
    return names;
}

TEST_F(KernelPropertiesTest, CpuOnlyExamples)
{
    EXPECT_EQ(MP_UI_KernelIsCPUOnly("MP_calcPixelWarp"), 0);
    // For this kernel the stored flag decides, so the answer follows it in both directions.
    MP_UI_SetKernelCPUOnlyFlag("MP_calcPixelHDRlinear", 1);
    EXPECT_EQ(MP_UI_KernelIsCPUOnly("MP_calcPixelHDRlinear"), 1);
    MP_UI_SetKernelCPUOnlyFlag("MP_calcPixelHDRlinear", 0);
    EXPECT_EQ(MP_UI_KernelIsCPUOnly("MP_calcPixelHDRlinear"), 0);
    // These two accept and return a flag, yet run on the CPU with either value. The getter check
    // makes sure the flag really was stored, so the constant answer isn't due to a refused write.
    for (const char *k : {"MP_calcPixelSharpen", "MP_calcPixelColorIntensity"}) {
        for (unsigned flag : {0u, 1u}) {
            ASSERT_EQ(MP_UI_SetKernelCPUOnlyFlag(k, flag), 0);
            EXPECT_EQ(MP_UI_GetKernelCPUOnlyFlag(k), int(flag));
            EXPECT_EQ(MP_UI_KernelIsCPUOnly(k), 1) << k << " flag " << flag;
        }
    }
    // CPU-only by its declaration, without any stored flag.
    EXPECT_EQ(MP_UI_KernelIsCPUOnly("MP_calcPixelDeNoiseLumIterHD"), 1);
    for (int i = 0; i < MP_3D_KERNEL_COUNT; ++i)
        EXPECT_EQ(MP_UI_KernelIsCPUOnly(MP_3DKernelNames[i]), 0) << MP_3DKernelNames[i];
}

TEST_F(KernelPropertiesTest, CpuOnlyOverEveryCpuKernel)
{
    const std::vector<std::string> flagKernels = flagDecidedKernels();
    std::set<std::string> flagged(flagKernels.begin(), flagKernels.end());
    const std::set<std::string> device = deviceKernels();
    // If either set were empty, the sweep below would no longer exercise that rule and could still
    // pass, so the test stops here.
    ASSERT_FALSE(flagged.empty());
    ASSERT_FALSE(device.empty());
    // A kernel declared to leave the CPU is in the device program.
    for (const std::string &k : device) {
        // The name was taken from the declarations, so the lookup is expected to find it. A
        // negative deviceSwitch means that no switch leaves the kernel out of the device program.
        const MP_KernelDeclaration *d = MP_FindKernelDeclaration(k.c_str());
        EXPECT_LT(d->deviceSwitch, 0) << k << " is left out of the device program";
    }
    for (unsigned flag : {1u, 0u}) {
        for (const std::string &k : flagKernels)
            ASSERT_EQ(MP_UI_SetKernelCPUOnlyFlag(k.c_str(), flag), 0) << k;
        // -1 is included because any non-zero value counts as pre-smoothing on, not just positive
        // ones. Together with the two flag values, each CPU kernel is checked in six states.
        for (int preSmooth : {0, 1, -1}) {
            MP_UI_SetPreSmoothFlags(preSmooth);
            for (int i = 0; i < MP_CPU_KERNEL_COUNT; ++i) {
                const std::string n = MP_CpuKernelNames[i];
                // CPU-only is the starting assumption. A kernel whose flag decides takes the
                // flag's value, whatever the pre-smoothing. A device kernel gives 0, except that
                // TMintense and LocalContrast give 1 while pre-smoothing is on. A kernel in
                // neither set must stay at 1 throughout.
                int expected = 1;
                if (flagged.count(n))
                    expected = int(flag);
                else if (device.count(n))
                    expected = (preSmooth != 0 &&
                                (n == "MP_calcPixelTMintense" || n == "MP_calcPixelLocalContrast")) ? 1 : 0;
                EXPECT_EQ(MP_UI_KernelIsCPUOnly(n.c_str()), expected)
                    << n << " flag " << flag << " pre-smoothing " << preSmooth;
            }
        }
    }
}

TEST_F(KernelPropertiesTest, StoredFlags)
{
    const std::vector<const char *> storedNames = MP_StoredCPUFlagKernelNames();
    // The loop leaves every stored flag at 0. The independence check after it needs that state,
    // since it expects a flag it never sets itself to be 0.
    for (const char *k : storedNames) {
        EXPECT_EQ(MP_UI_SetKernelCPUOnlyFlag(k, 5), 0) << k;
        EXPECT_EQ(MP_UI_GetKernelCPUOnlyFlag(k), 1) << k; // stored as 0/1
        EXPECT_EQ(MP_UI_SetKernelCPUOnlyFlag(k, 0), 0) << k;
        EXPECT_EQ(MP_UI_GetKernelCPUOnlyFlag(k), 0) << k;
    }
    // Flags are independent of one another.
    MP_UI_SetKernelCPUOnlyFlag("MP_calcPixelDeNoiseLumHD", 1);
    EXPECT_EQ(MP_UI_GetKernelCPUOnlyFlag("MP_calcPixelHDLumSharpen"), 0);
    EXPECT_EQ(MP_UI_KernelIsCPUOnly("MP_calcPixelHDLumSharpen"), 0);
    // Only the listed kernels keep a flag, and each of them once.
    const std::set<std::string> stored(storedNames.begin(), storedNames.end());
    // The set drops repeated names, so equal sizes mean that none is listed twice.
    EXPECT_EQ(stored.size(), storedNames.size());
    // Both sides are truth values: a kernel must answer 0 or more exactly when it is in the list.
    // This catches a kernel with an unlisted flag as well as a listed one without.
    for (const std::string &n : allKnownNames())
        EXPECT_EQ(MP_UI_GetKernelCPUOnlyFlag(n.c_str()) >= 0, stored.count(n) == 1) << n;
    EXPECT_EQ(MP_UI_GetKernelCPUOnlyFlag("MP_calcPixelDeNoiseLumIterHD"), -1);
    // The write is refused, and the check after it confirms that the kernel's CPU rule hasn't
    // changed.
    EXPECT_EQ(MP_UI_SetKernelCPUOnlyFlag("MP_calcPixelWarp", 1), -1);
    EXPECT_EQ(MP_UI_KernelIsCPUOnly("MP_calcPixelWarp"), 0);
}

TEST(KernelDeviceDisabled, PropertyFollowsTheOneList)
{
    const std::vector<const char *> list = MP_DeviceDisabledKernelNames();
    ASSERT_FALSE(list.empty());
    const std::set<std::string> disabled(list.begin(), list.end());
    EXPECT_EQ(disabled.size(), list.size()) << "a name is listed twice";
    const std::vector<std::string> known = allKnownNames();
    // A misspelt entry in the list would go unnoticed in the sweep below, which visits known names
    // only. This loop ties each entry to a real kernel.
    for (const std::string &n : disabled)
        EXPECT_TRUE(std::find(known.begin(), known.end(), n) != known.end()) << n;
    // count on a set is 0 or 1, so it can be compared directly with the property's answer.
    for (const std::string &n : known)
        EXPECT_EQ(MP_UI_KernelIsDeviceDisabled(n.c_str()), int(disabled.count(n))) << n;
    // Kernels the device runs are never left out of its program.
    for (const char *k : {"MP_calcPixelLocalContrast", "MP_calcPixelReExposePicture", "MP_calcPixelbwpoint"})
        EXPECT_EQ(MP_UI_KernelIsDeviceDisabled(k), 0) << k;
    EXPECT_EQ(MP_UI_KernelIsDeviceDisabled(nullptr), 0);
}

// ---------------------------------------------------------------------------
// Kind flags and loop step factor

TEST(KernelKinds, MaskKernels)
{
    // The complete set of twelve. The sweep compares every known kernel with it, so an added mask
    // kernel fails until it is entered here, as does one that loses the property.
    const std::set<std::string> masks = {
        "MP_calcPixelMaskRemove", "MP_calcPixelMaskDetail", "MP_calcPixelMaskLuminance",
        "MP_calcPixelMaskSaturation", "MP_calcPixelMaskColor", "MP_calcPixelMaskHighlights",
        "MP_calcPixelMaskShadows", "MP_calcPixelMaskChannelR", "MP_calcPixelMaskChannelG",
        "MP_calcPixelMaskChannelB", "MP_calcPixelMaskMinMax", "MP_calcPixelMaskGradation",
    };
    for (const std::string &n : allKnownNames())
        EXPECT_EQ(MP_UI_IsMaskKernel(n.c_str()), int(masks.count(n))) << n;
    // Masked variants of other operators are not mask operators.
    EXPECT_EQ(MP_UI_IsMaskKernel("MP_calcPixelMaskDeNoiseLumHD"), 0);
    EXPECT_EQ(MP_UI_IsMaskKernel("MP_calcPixelMaskLocalContrast"), 0);
    EXPECT_EQ(MP_UI_IsMaskKernel("MP_calcPixelMaskHDLumSharpen"), 0);
}

TEST(KernelKinds, ToneMappingKernelsAndLoopstepFactor)
{
    for (const std::string &n : allKnownNames()) {
        // The TM prefix covers most of the group; the two Retinex kernels belong to it without
        // carrying the prefix.
        const bool tm = startsWith(n, "MP_calcPixelTM") || n == "MP_calcPixelRetinex" || n == "MP_calcPixelLumRetinex";
        EXPECT_EQ(MP_UI_IsToneMappingKernel(n.c_str()), tm ? 1 : 0) << n;
        // The reduced step factor is narrower than the tone mapping property: TMsigmoid, TMintense
        // and the two Retinex kernels are tone mapping kernels but keep 1.0. The float comparison
        // is exact, so the function must return the value 0.9f itself and not a computed
        // approximation.
        const bool reduced = startsWith(n, "MP_calcPixelTM") && n != "MP_calcPixelTMsigmoid" &&
                             n != "MP_calcPixelTMintense";
        EXPECT_EQ(MP_UI_GetKernelLoopstepFactor(n.c_str()), reduced ? 0.9f : 1.0f) << n;
    }
}

TEST(KernelKinds, OriginalBlendKernels)
{
    for (const std::string &n : allKnownNames()) {
        const bool ob = n == "MP_calcPixelOriginalBlend" || n == "MP_calcPixelDeNoiseRecover";
        EXPECT_EQ(MP_UI_IsOriginalBlendKernel(n.c_str()), ob ? 1 : 0) << n;
    }
}

TEST(KernelKinds, WholeImageKernels)
{
    int count = 0;
    for (const std::string &n : allKnownNames())
        count += MP_UI_KernelNeedsWholeImage(n.c_str());
    // The lookup answers 0 or 1, so the sum is the number of whole-image kernels. This number has
    // to be adjusted whenever a declaration gains or loses the property.
    EXPECT_EQ(count, 51);
    for (const char *k : {"MP_calcPixelRAWGeometry", "MP_calcPixelWarp", "MP_calcPixelRadialBlur",
                          "MP_calcPixelGaussAura", "MP_calcPixelLightPaint", "MP_calcPixelMandelbrot"})
        EXPECT_EQ(MP_UI_KernelNeedsWholeImage(k), 1) << k;
    for (const char *k : {"MP_calcPixelSharpen", "MP_calcPixelTMfattal", "MP_calcPixelBokehBlur",
                          "MP_calcPixel3dlight", "MP_calcPixelMaskRemove"})
        EXPECT_EQ(MP_UI_KernelNeedsWholeImage(k), 0) << k;
    for (int i = 0; i < MP_3D_KERNEL_COUNT; ++i)
        EXPECT_EQ(MP_UI_KernelNeedsWholeImage(MP_3DKernelNames[i]), 0);
    // A position or a line is a fraction of the image the driver is given:
    // such a kernel must see the whole image, never a device stripe of it
    // (only runs that may leave the CPU are ever cut into stripes).
    for (const MP_KernelDeclaration *d : declarations())
        for (int r = 0; r < d->controlCount && d->cpu != MP_CpuRule::Always; ++r)
            if (d->controlRows[r].kind == MP_ControlKind::Position || d->controlRows[r].kind == MP_ControlKind::Line) {
                EXPECT_EQ(MP_UI_KernelNeedsWholeImage(d->name), 1) << d->name << " row " << r;
            }
}

// ---------------------------------------------------------------------------
// Control rows of splines and areas

TEST(KernelIndexes, SplineRows)
{
    // Two or more examples for each row that occurs, then kernels without a curve, which answer
    // -1. These fixed numbers catch a changed declaration, which the sweep below can't, since it
    // compares the lookup with the declaration itself.
    const struct { const char *kernel; int row; } cases[] = {
        {"MP_calcPixelGradationLagrange", 0}, {"MP_calcPixelSepia", 0},
        {"MP_calcPixelSharpen", 1}, {"MP_calcPixelOriginalBlend", 1},
        {"MP_calcPixelDeNoiseHD", 2}, {"MP_calcPixelDoppler", 2},
        {"MP_calcPixelEnhance", 3}, {"MP_calcPixelLuminanceContrast", 3},
        {"MP_calcPixelGradientHDSharpen", 4}, {"MP_calcPixelGradientSoften", 4},
        {"MP_calcPixelTMfattal", 5}, {"MP_calcPixelStructureDouble", 5},
        {"MP_calcPixelMaskDeNoiseLumHD", 7}, {"MP_calcPixelStructureGlow", 7},
        {"MP_calcPixelRAWGeometry", -1}, {"MP_calcPixelMaskRemove", -1}, {"MP_calcPixel3dlight", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MP_UI_GetKernelSplineIndex(c.kernel), c.row) << c.kernel;
    // Every kernel answers its declaration's row (which the catalogue test
    // holds against the entry's first curve).
    for (const MP_KernelDeclaration *d : declarations())
        EXPECT_EQ(MP_UI_GetKernelSplineIndex(d->name), d->splineRow) << d->name;
}

TEST(KernelIndexes, GeometryRows)
{
    // Ordered by expected row, with the 3D kernels after the CPU ones. The fixed numbers guard the
    // declarations, while the sweep below checks only that lookup and declaration agree. -1 means
    // that the kernel has no areas row.
    const struct { const char *kernel; int row; } cases[] = {
        {"MP_calcPixelRGBTransform", 10}, // the last control row
        {"MP_calcPixelMaskRemove", 1}, {"MP_calcPixelNegative", 1},
        {"MP_calcPixelGradationLagrange", 2}, {"MP_calcPixelRedEyes", 2},
        {"MP_calcPixelSharpen", 3}, {"MP_calcPixelHWMotiv", 3},
        {"MP_calcPixelColorBalance", 4}, {"MP_calcPixelThemeMosaik", 4},
        {"MP_calcPixelEnhance", 5}, {"MP_calcPixelStyleLowKey", 5},
        {"MP_calcPixelMaskDetail", 6}, {"MP_calcPixelStyleHighKey", 6},
        {"MP_calcPixelTMmeandiff", 7}, {"MP_calcPixelStyleCross", 7},
        {"MP_calcPixelToneCalibrate", 8}, {"MP_calcPixelSoftBorderlight", 8},
        {"MP_calcPixelMaskDeNoiseLumHD", 9}, {"MP_calcPixelPolygonize", 9},
        {"MP_calcPixel3dshowz", 2}, {"MP_calcPixel3dsmooth", 3}, {"MP_calcPixel3dstereo", 3},
        {"MP_calcPixel3dfocallength", 4}, {"MP_calcPixel3ddepthfog", 4}, {"MP_calcPixel3dlight", 6},
        {"MP_calcPixel3dsnowcover", 6}, {"MP_calcPixel3dstructure", 7}, {"MP_calcPixel3draytrace", 9},
        {"MP_calcPixel3ddof", 9}, {"MP_calcPixel3drotation", 9},
        // The bokeh areas follow the combo row 6 of their operators.
        {"MP_calcPixelBokehBlur", 7}, {"MP_calcPixelBokehLight", 7},
        {"MP_calcPixelRAWGeometry", -1}, {"MP_calcPixelTMintense", 7}, {"MP_calcPixelColorSpaceConversion", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MP_UI_GetKernelGeometryIndex(c.kernel), c.row) << c.kernel;
    // Every kernel answers its declaration's row; a declaration that lists its
    // controls has its areas control exactly there, right after the combo.
    for (const MP_KernelDeclaration *d : declarations()) {
        SCOPED_TRACE(d->name);
        EXPECT_EQ(MP_UI_GetKernelGeometryIndex(d->name), d->areasRow);
        // Comparing two truth values checks both directions: the control at areasRow must be of
        // kind Areas, and no other may be. With areasRow at -1 no row may have that kind. A
        // declaration that lists no controls passes without any check here.
        for (int r = 0; r < d->controlCount; ++r)
            EXPECT_EQ(d->controlRows[r].kind == MP_ControlKind::Areas, r == d->areasRow) << "row " << r;
        // There must be a row before the areas row, and the areas row must be among the listed
        // controls. A declaration can give an areasRow without listing its controls, and reading
        // controlRows would then go past their end.
        if (d->areasRow >= 1 && d->areasRow < d->controlCount) {
            // Comparing as int lets a failure print plain numbers for the two kinds.
            EXPECT_EQ(int(d->controlRows[d->areasRow - 1].kind), int(MP_ControlKind::Combo));
        }
    }
}

} // namespace
