// The look stage's grain and aura on a photograph: each, alone, runs its
// operator through the chain and changes the processed image.
#include <gtest/gtest.h>

#include <vector>

#include "pipeline/pipeline_kernel_names.h"
#include "tests/pipeline/pipeline_test_support.h"

namespace {

// Both cases share one photo and one engine start. Each installs a film type whose values are
// neutral except for the strength under test, so the change in the picture is down to that one
// operator.
TEST(LookGrainAura, EachChangesTheProcessedPhoto)
{
    int w = 0, h = 0;
    const std::vector<uint16_t> photo = pptest::loadPhoto("brackets/OldHouse/OldHouse2.jpg", &w, &h);
    if (photo.empty())
        GTEST_SKIP() << "test photograph not readable";
    pptest::initEngine(4);

    const struct { const char *kernel; float graining, aura; } cases[] = {
        {ppkernel::kAddGrain, 0.4f, 0.0f},
        {ppkernel::kGaussAura, 0.0f, 0.4f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kernel);
        pptest::Recorder rec(true);
        // Graining is taken from these settings, while aura comes from the value table below. Film
        // type 1 at intensity 1.0 lets the table values through unmixed.
        rec.hooks().filmTypeSettings = [&] { return SFilmTypeSettings{1, 1.0f, c.graining}; };
        const float aura = c.aura;
        rec.hooks().filmTypeValues = [aura](int, float v[PP_FILMTYPE_VALUES]) {
            for (int i = 0; i < PP_FILMTYPE_VALUES; ++i)
                v[i] = 0.0f;
            for (int i : {kFilmBrightness, kFilmContrast, kFilmSaturation, kFilmPalRed, kFilmPalOrange,
                          kFilmPalYellow, kFilmPalGreen, kFilmPalCyan, kFilmPalBlue, kFilmPalPurple,
                          kFilmPalMagenta})
                v[i] = 0.5f;
            v[kFilmTemperature] = 0.36f;
            v[kFilmWhitePoint] = 1.0f;
            v[kFilmAura] = aura;
            return true;
        };
        rec.install();

        CPostProcessing pp;
        CPostProcessing::SetInputImage(photo.data(), w, h, 800, 800, false);
        // Copied after SetInputImage, which fits the photo into the 800 x 800 box. Both copies
        // then have the same size and can be compared sample by sample.
        const std::vector<uint16_t> before = pptest::mainImage();
        pp.Process(w, h, false);
        EXPECT_EQ(rec.count(c.kernel), 1);
        const std::vector<uint16_t> after = pptest::mainImage();
        ASSERT_EQ(after.size(), before.size());
        size_t changed = 0;
        // Counts channel samples, not pixels: a working image of 800 x 600 has 1440000 samples, so
        // more than 360000 would have to differ.
        for (size_t i = 0; i < after.size(); ++i)
            changed += after[i] != before[i];
        EXPECT_GT(changed, after.size() / 4) << "the look left the photo almost as it was";
        CPostProcessing::FreeWorkingBuffers();
    }
}

} // namespace
