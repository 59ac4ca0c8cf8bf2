// The mask operators on small synthetic images: what each criterion selects,
// feathering, inversion, the grey preview and the life of the mask buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/kernel_dispatcher.h"
#include "engine/mp_types.h"
#include "pipeline/mask_operators.h"
#include "pipeline/params_rows.h"
#include "pipeline/pipeline_kernel_names.h"
#include "tests/pipeline/pipeline_test_support.h"
#include "tests/support/kernel_name_check.h"

namespace {

using Pixel = std::vector<uint16_t>;

// Every row starts at zero, so smoothing, inversion and show are off unless a test sets them. The
// three luminance weights add up to 1.0, which keeps the luminance of a grey pixel equal to its
// channel value.
Params record(int w, int h)
{
    Params p;
    std::memset(&p, 0, sizeof(p));
    p.lumr = 0.2125f;
    p.lumg = 0.7154f;
    p.lumb = 0.0721f;
    p.previewscalingfactor = 1.0f;
    p.width = w;
    p.height = h;
    return p;
}

// Left half colour a, right half colour b.
std::vector<uint16_t> halves(int w, int h, const Pixel &a, const Pixel &b)
{
    std::vector<uint16_t> img(size_t(w) * size_t(h) * 3);
    // The border is at w / 2 in integer division: with w = 8, columns 0 to 3 take a and 4 to 7
    // take b.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[(size_t(y) * w + x) * 3 + c] = (x < w / 2 ? a : b)[size_t(c)];
    return img;
}

// Source and target are the same buffer, so the kernel works in place and img shows whether the
// operator wrote to the picture.
int run(const char *kernel, std::vector<uint16_t> &img, int w, int h, Params *p)
{
    return MP_UI_ExecuteKernelCPU(kernelcheck::requireKernelName(kernel), w, h, img.data(), img.data(), 6, 6, p, -1, 0.0f, 0.0f);
}

// The mask has one value per pixel, row after row. The buffers must exist, and w has to be the
// width they were allocated with.
uint16_t maskAt(int w, int x, int y)
{
    return MP_UI_GetMask()[size_t(y) * size_t(w) + size_t(x)];
}

// The mask buffers are shared by the whole process, so TearDown frees them; otherwise a mask left
// by one test could narrow the mask of the next.
class MaskOperators : public ::testing::Test
{
protected:
    void SetUp() override { pptest::initEngine(); }
    void TearDown() override { MP_UI_FreeMaskBuffers(); }
};

TEST_F(MaskOperators, EachCriterionSelectsItsSide)
{
    // The greys lie on both sides of the 0.5 criterion: 8000 / 65535 is about 0.12 and 56000 /
    // 65535 about 0.85.
    const Pixel dark{8000, 8000, 8000}, bright{56000, 56000, 56000};
    const Pixel grey{30000, 30000, 30000}, red{60000, 6000, 6000}, blue{6000, 6000, 60000};
    const Pixel green{6000, 60000, 6000};
    struct Case
    {
        const char *kernel;
        Pixel left, right;
        int row;  // criterion row, -1: none
        float value;
    };
    // In every case the right half is selected (65532) and the left is not (0).
    const std::vector<Case> cases = {
        {ppkernel::kMaskLuminance, dark, bright, kMaskRowCriterion, 0.5f},
        {ppkernel::kMaskHighlights, dark, bright, kMaskRowCriterion, 0.5f},
        {ppkernel::kMaskShadows, bright, dark, kMaskRowCriterion, 0.5f},
        {ppkernel::kMaskSaturation, grey, red, kMaskRowCriterion, 0.5f},
        {ppkernel::kMaskColor, blue, red, kMaskRowCriterion, 0.5f},
        {ppkernel::kMaskChannelR, green, red, kMaskRowCriterion, 0.5f},
        {ppkernel::kMaskChannelG, red, green, kMaskRowCriterion, 0.5f},
        {ppkernel::kMaskChannelB, red, blue, kMaskRowCriterion, 0.5f},
        {ppkernel::kMaskMinMax, dark, bright, -1, 0.0f},
        {ppkernel::kMaskGradation, dark, bright, -1, 0.0f},
    };
    const int w = 8, h = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kernel);
        std::vector<uint16_t> img = halves(w, h, c.left, c.right);
        const std::vector<uint16_t> before = img;
        // A new record for each case, since rows set for one operator would otherwise carry over
        // to the next.
        Params p = record(w, h);
        p.p[kMaskRowAddLuminance][0] = 0.5f;
        if (c.row >= 0)
            p.p[c.row][0] = c.value;
        if (std::string(c.kernel) == ppkernel::kMaskColor)
            PPColour(&p, kMaskRowColor, 1.0f, 0.1f, 0.1f);
        if (std::string(c.kernel) == ppkernel::kMaskMinMax) {
            p.p[kMinMaxRowBlack][0] = 0.5f;
            p.p[kMinMaxRowWhite][0] = 1.0f;
            p.p[kMinMaxRowAddLuminance][0] = 0.5f;
            // Takes back the 0.5 written for the common case above. It follows the operator's own
            // rows, so the two add-luminance constants must name different rows.
            p.p[kMaskRowAddLuminance][0] = 0.0f;
        }
        if (std::string(c.kernel) == ppkernel::kMaskGradation) {
            // Three zeros and then three ones make a step: the dark half at 0.12 falls on the zero
            // part, the bright half at 0.85 on the one part.
            const float y[6] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
            PPSpline(&p, kGradationRowCurve, y);
            p.p[kGradationRowAddLuminance][0] = 0.5f;
            p.p[kMaskRowAddLuminance][0] = 0.0f;
        }
        // Allocating the same size again keeps the old mask, and a new mask is intersected with
        // it. As each case selects the right half, a kept mask would hide a criterion that failed
        // to reject the left half.
        MP_UI_FreeMaskBuffers();
        MP_UI_AllocMaskBuffers(w, h);
        ASSERT_EQ(run(c.kernel, img, w, h, &p), MP_SUCCESS);
        EXPECT_EQ(maskAt(w, 0, 1), 0);
        EXPECT_EQ(maskAt(w, w - 1, 1), 65532);
        EXPECT_EQ(img, before);  // show 0 leaves the image alone
    }
}

TEST_F(MaskOperators, MinMaxPassesOnlyItsLuminanceRange)
{
    // Black 0.5 and white 0.3: white becomes 0.5005, so only 0.4995 .. 0.5005 passes.
    const int w = 3, h = 1;
    std::vector<uint16_t> img = pptest::rampImage(w, h);
    // The three greys are about 0.4990, 0.5000 and 0.5013 of 65535, so one lies below the narrow
    // range, one inside it and one above.
    for (int x = 0; x < 3; ++x) {
        const uint16_t v = uint16_t(x == 0 ? 32700 : (x == 1 ? 32768 : 32850));
        img[size_t(3 * x)] = img[size_t(3 * x + 1)] = img[size_t(3 * x + 2)] = v;
    }
    Params p = record(w, h);
    p.p[kMinMaxRowBlack][0] = 0.5f;
    p.p[kMinMaxRowWhite][0] = 0.3f;
    p.p[kMinMaxRowAddLuminance][0] = 0.5f;
    MP_UI_AllocMaskBuffers(w, h);
    ASSERT_EQ(run(ppkernel::kMaskMinMax, img, w, h, &p), MP_SUCCESS);
    EXPECT_EQ(maskAt(w, 0, 0), 0);
    EXPECT_EQ(maskAt(w, 1, 0), 65532);
    EXPECT_EQ(maskAt(w, 2, 0), 0);
}

TEST_F(MaskOperators, DetailSelectsTexture)
{
    const int w = 16, h = 8;
    std::vector<uint16_t> img(size_t(w) * h * 3, 30000);
    // The checkerboard alternates 10000 and 50000, whose mean is the 30000 of the flat half. Local
    // variation tells the halves apart, not average brightness.
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[(size_t(y) * w + x) * 3 + c] = uint16_t((x + y) % 2 ? 50000 : 10000);
    Params p = record(w, h);
    p.p[kMaskRowCriterion][0] = 0.5f;
    p.p[kMaskRowAddLuminance][0] = 0.5f;
    MP_UI_AllocMaskBuffers(w, h);
    ASSERT_EQ(run(ppkernel::kMaskDetail, img, w, h, &p), MP_SUCCESS);
    EXPECT_EQ(maskAt(w, 2, 4), 0);
    EXPECT_GT(maskAt(w, 12, 4), 60000);
}

TEST_F(MaskOperators, SmoothingFeathersInvertFlipsShowPaints)
{
    const int w = 64, h = 4;
    const std::vector<uint16_t> src = halves(w, h, {8000, 8000, 8000}, {56000, 56000, 56000});
    // Each call starts from fresh buffers and its own copy of the source, so the results do not
    // depend on the order of the calls.
    auto mask = [&](float smooth, float invert, float show, std::vector<uint16_t> *out) {
        std::vector<uint16_t> img = src;
        Params p = record(w, h);
        p.p[kMaskRowCriterion][0] = 0.5f;
        p.p[kMaskRowSmooth][0] = smooth;
        p.p[kMaskRowAddLuminance][0] = 0.5f;
        p.p[kMaskRowInvert][0] = invert;
        p.p[kMaskRowShow][0] = show;
        MP_UI_FreeMaskBuffers();
        MP_UI_AllocMaskBuffers(w, h);
        EXPECT_EQ(run(ppkernel::kMaskLuminance, img, w, h, &p), MP_SUCCESS);
        if (out)
            *out = img;
        // Copied out, because the next call frees the buffer behind this pointer.
        return std::vector<uint16_t>(MP_UI_GetMask(), MP_UI_GetMask() + w * h);
    };
    const std::vector<uint16_t> sharp = mask(0.0f, 0.0f, 0.0f, nullptr);
    const std::vector<uint16_t> soft = mask(0.1f, 0.0f, 0.0f, nullptr);  // radius 5 pixels
    EXPECT_EQ(sharp[size_t(w / 2 - 1)], 0);
    // The border lies between columns 31 and 32. Smoothing lifts the last dark column and lowers
    // the first bright one, while columns 0 and 63 are farther from the border than the radius and
    // keep their full values.
    EXPECT_GT(soft[size_t(w / 2 - 1)], 0);
    EXPECT_LT(soft[size_t(w / 2)], 65532);
    EXPECT_EQ(soft[0], 0);
    EXPECT_EQ(soft[size_t(w - 1)], 65532);

    // Inverted from 0.6 on.
    EXPECT_EQ(mask(0.0f, 0.55f, 0.0f, nullptr)[0], 0);
    const std::vector<uint16_t> inverted = mask(0.0f, 0.6f, 0.0f, nullptr);
    EXPECT_EQ(inverted[0], 65532);
    EXPECT_EQ(inverted[size_t(w - 1)], 0);

    // Show 0.0001 truncates to 1 and changes nothing; 1.0 paints the mask as grey.
    std::vector<uint16_t> shown;
    mask(0.0f, 0.0f, 0.0001f, &shown);
    EXPECT_EQ(shown, src);
    const std::vector<uint16_t> m = mask(0.0f, 0.0f, 1.0f, &shown);
    for (int x : {0, w - 1})
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shown[size_t(3 * x + c)], m[size_t(x)], 1);
}

TEST_F(MaskOperators, BufferLifecycle)
{
    const int w = 6, h = 4;
    std::vector<uint16_t> img = halves(w, h, {8000, 8000, 8000}, {56000, 56000, 56000});
    const std::vector<uint16_t> before = img;
    Params p = record(w, h);
    p.p[kMaskRowCriterion][0] = 0.5f;
    p.p[kMaskRowAddLuminance][0] = 0.5f;

    // Without buffers, or with buffers of another size: refused, nothing changed.
    MP_UI_FreeMaskBuffers();
    EXPECT_EQ(run(ppkernel::kMaskLuminance, img, w, h, &p), MP_ZEROPOINTER);
    MP_UI_AllocMaskBuffers(w + 1, h);
    // With show at 1.0 a run that went ahead would paint the mask into the image, so the unchanged
    // image proves the refusal.
    p.p[kMaskRowShow][0] = 1.0f;
    EXPECT_EQ(run(ppkernel::kMaskLuminance, img, w, h, &p), MP_ZEROPOINTER);
    EXPECT_EQ(img, before);
    p.p[kMaskRowShow][0] = 0.0f;

    // A new size gives fresh buffers of that size.
    MP_UI_AllocMaskBuffers(w, h);
    ASSERT_EQ(MP_UI_GetMaskWidth(), w);
    ASSERT_EQ(run(ppkernel::kMaskLuminance, img, w, h, &p), MP_SUCCESS);
    const std::vector<uint16_t> first(MP_UI_GetMask(), MP_UI_GetMask() + w * h);

    // A second mask narrows the first: the shadows of an already bright-only mask.
    MP_UI_AllocMaskBuffers(w, h);  // same size: kept
    // The shadows criterion selects the dark left half and the kept mask the bright right half, so
    // their intersection is empty.
    ASSERT_EQ(run(ppkernel::kMaskShadows, img, w, h, &p), MP_SUCCESS);
    for (int i = 0; i < w * h; ++i)
        EXPECT_EQ(MP_UI_GetMask()[i], 0) << i;
    // Without this check the zeros above could also come from a first mask that was empty itself.
    EXPECT_EQ(first[size_t(w - 1)], 65532);

    // A uniform image leaves the mask at the previous intersection.
    MP_UI_FreeMaskBuffers();
    MP_UI_AllocMaskBuffers(w, h);
    std::vector<uint16_t> flat(size_t(w) * h * 3, 20000);
    ASSERT_EQ(run(ppkernel::kMaskSaturation, flat, w, h, &p), MP_SUCCESS);
    const uint16_t criterion = MP_GetMaskTemp()[0];
    EXPECT_LT(criterion, 0xFFFF);
    for (int i = 0; i < w * h; ++i)
        EXPECT_EQ(MP_UI_GetMask()[i], criterion) << i;

    // MaskRemove frees everything; separate source and target copy the image.
    std::vector<uint16_t> target(img.size(), 0);
    // Called directly because run passes one buffer as both source and target. The target starts
    // at zero, so equality with img proves the copy.
    EXPECT_EQ(MP_UI_ExecuteKernelCPU(ppkernel::kMaskRemove, w, h, img.data(), target.data(), 6, 6, &p, -1, 0.0f,
                                     0.0f),
              MP_SUCCESS);
    EXPECT_EQ(MP_UI_GetMask(), nullptr);
    EXPECT_EQ(MP_UI_GetMaskWidth(), 0);
    EXPECT_EQ(target, img);
}

TEST_F(MaskOperators, ShapingCurveOfTheCriterionSlider)
{
    // c = 0.5 is linear above its small floor; c = 1 lifts, c = 0 presses down.
    EXPECT_EQ(MP_MaskShapeCriterion(0.0f, 0.5f), 3);  // the floor: 65535 * 0.0000505
    EXPECT_EQ(MP_MaskShapeCriterion(1.0f, 0.5f), 65535);
    // Half of 65535 is 32767.5; the tolerance of 2 covers rounding and the small floor.
    EXPECT_NEAR(MP_MaskShapeCriterion(0.5f, 0.5f), 32767, 2);
    EXPECT_GT(MP_MaskShapeCriterion(0.1f, 1.0f), 65000);
    EXPECT_LT(MP_MaskShapeCriterion(0.5f, 0.0f), 2200);  // 0.5^4.99 of 65535
}

} // namespace
