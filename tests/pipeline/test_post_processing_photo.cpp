// A chain built in code runs on a real photograph with every stage, and a
// second run of the same chain on the same input gives the same bytes: no
// driver that writes into its parameter record compounds across runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "pipeline/pipeline_kernel_names.h"
#include "tests/pipeline/pipeline_test_support.h"

using pptest::makeOp;

namespace {

// The photograph the chains run on, and the engine with four threads.
class PostProcessingPhoto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        photo = pptest::loadPhoto("brackets/Flowers/Flowers2.jpg", &w, &h);
        if (photo.empty())
            GTEST_SKIP() << "test photograph not readable";
        pptest::initEngine(4);
    }

    int w = 0, h = 0;
    std::vector<uint16_t> photo;
};

TEST_F(PostProcessingPhoto, SameChainTwiceGivesIdenticalBytes)
{
    CPostProcessing pp;
    SPPOperator basic = makeOp(ppkernel::kBasicTools, {0.62f, 0.58f, 0.45f});
    SPPParameter curve(eSPLINE);
    const float xy[12] = {0.0f, 0.05f, 0.2f, 0.25f, 0.4f, 0.45f, 0.6f, 0.62f, 0.8f, 0.8f, 1.0f, 0.97f};
    std::copy(xy, xy + 12, curve.pfValues);
    basic.parameters.insert(basic.parameters.begin() + 3, curve);
    // One adding area: the engine converts the area row in place on every run.
    const float area[8] = {1.0f, 0.2f, 0.2f, 0.8f, 0.3f, 0.8f, 0.7f, 0.2f};
    std::copy(area, area + 8, basic.parameters.back().pfValues);
    basic.bReadBWPoint = true;
    basic.bCalcBW = true;
    SPPOperator mask = makeOp(ppkernel::kMaskLuminance, {0.7f, 0.05f, 0.6f, 0.0f, 0.0f});
    SPPOperator colour = makeOp(ppkernel::kColorIntensity, {0.75f});
    colour.parameters.insert(colour.parameters.begin() + 1, curve);
    SPPOperator gradation = makeOp(ppkernel::kGradationLagrange, {});
    SPPParameter g(eSPLINE);
    const float gy[12] = {0.0f, 0.0f, 0.2f, 0.15f, 0.4f, 0.35f, 0.6f, 0.65f, 0.8f, 0.85f, 1.0f, 1.0f};
    std::copy(gy, gy + 12, g.pfValues);
    gradation.parameters.insert(gradation.parameters.begin(), g);
    pp.Operators() = {basic, mask, colour, makeOp(ppkernel::kMaskRemove, {}), gradation};

    pptest::Recorder rec(true);
    rec.hooks().filmTypeSettings = [] { return SFilmTypeSettings{1, 0.8f, 0.0f}; };
    rec.hooks().filmTypeValues = [](int, float v[PP_FILMTYPE_VALUES]) {
        for (int i = 0; i < PP_FILMTYPE_VALUES; ++i)
            v[i] = 0.0f;
        for (int i : {kFilmBrightness, kFilmContrast, kFilmSaturation, kFilmPalRed, kFilmPalOrange, kFilmPalYellow,
                      kFilmPalGreen, kFilmPalCyan, kFilmPalBlue, kFilmPalPurple, kFilmPalMagenta})
            v[i] = 0.5f;
        v[kFilmSaturation] = 0.35f;
        v[kFilmContrast] = 0.6f;
        v[kFilmTemperature] = 0.45f;
        v[kFilmBlackPoint] = 0.02f;
        v[kFilmWhitePoint] = 0.98f;
        return true;
    };
    rec.hooks().qualitySliders = [] {
        SQualitySliders q;
        q.color = 0.3f;
        return q;
    };
    rec.install();

    std::vector<std::vector<uint16_t>> results;
    for (int run = 0; run < 2; ++run) {
        CPostProcessing::SetInputImage(photo.data(), w, h, 640, 640, false);
        pp.Process(w, h, false);
        results.push_back(pptest::mainImage());
    }
    int rw = 0, rh = 0;
    CPostProcessing::GetResultSize(&rw, &rh);
    CPostProcessing::SetInputImage(photo.data(), w, h, 640, 640, false);
    EXPECT_NE(results[0], pptest::mainImage());  // the look changed the image
    EXPECT_EQ(results[0], results[1]);
    EXPECT_GE(rec.count(ppkernel::kBWPoint), 2);
    EXPECT_GE(rec.count(ppkernel::kManualBWPoint), 2);
    EXPECT_GE(rec.count(ppkernel::kColorIntensity), 4);
    CPostProcessing::FreeWorkingBuffers();
}

// The batch run hands the chain its merged image instead of a copy: the
// taken block is the working buffer, the result is the copied image's to the
// byte, and a later input of the same size goes into the same block.
TEST_F(PostProcessingPhoto, ATakenImageGivesTheBytesOfACopiedOne)
{
    CPostProcessing pp;
    pp.Operators() = {makeOp(ppkernel::kBasicTools, {0.62f, 0.58f, 0.45f}), makeOp(ppkernel::kColorIntensity, {0.75f})};
    pptest::Recorder rec(true);
    rec.install();

    CPostProcessing::SetInputImage(photo.data(), w, h, w, h, false);
    pp.Process(w, h, false);
    const std::vector<uint16_t> copied = pptest::mainImage();
    ASSERT_NE(copied, photo);

    const size_t bytes = photo.size() * sizeof(uint16_t);
    auto *taken = static_cast<uint16_t *>(std::malloc(bytes));
    ASSERT_NE(taken, nullptr);
    std::memcpy(taken, photo.data(), bytes);
    CPostProcessing::TakeInputImage(taken, w, h);
    EXPECT_EQ(CPostProcessing::GetResultBuffer(), taken);
    int rw = 0, rh = 0;
    CPostProcessing::GetResultSize(&rw, &rh);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    pp.Process(w, h, false);
    EXPECT_EQ(pptest::mainImage(), copied);

    CPostProcessing::TakeInputImage(nullptr, w, h);  // nothing to take: the buffer stays
    EXPECT_EQ(CPostProcessing::GetResultBuffer(), taken);
    CPostProcessing::SetInputImage(photo.data(), w, h, w, h, false);
    EXPECT_EQ(CPostProcessing::GetResultBuffer(), taken);
    EXPECT_EQ(pptest::mainImage(), photo);
    CPostProcessing::FreeWorkingBuffers();
}

} // namespace
