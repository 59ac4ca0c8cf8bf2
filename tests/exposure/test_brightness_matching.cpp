// Re-exposure table and the bisection that matches an exposure's brightness.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/image_utils.h"
#include "exposure/CAlignmentThreadGroup.h"
#include "exposure/brightness_matching.h"
#include "operators/tone/reexposure.h"
#include "tests/exposure/exposure_test_support.h"

namespace {

// Fills w * h RGB pixels with a repeatable scatter, not a gradient. The product modulo 60000 plus
// 2000 keeps each sample in 2000..61999, clear of both ends of the 16-bit range.
std::vector<uint16_t> ramp(int w, int h)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = uint16_t((i * 2654435761u) % 60000 + 2000);
    return img;
}

// Sets only the first entry of the From and To rows; the memset leaves every other parameter at
// zero, so a call changes the level p0 to p1 and nothing else.
Params levels(float p0, float p1)
{
    Params r;
    std::memset(&r, 0, sizeof(r));
    r.p[kReExposeRowFrom][0] = p0;
    r.p[kReExposeRowTo][0] = p1;
    return r;
}

float lum(const std::vector<uint16_t> &img, int w, int h) { return MP_UI_GetAverageLuminanceFull(float(w), float(h), img.data()); }

} // namespace

TEST(BrightnessMatching, ReExposureCurve)
{
    exptest::initEngine();
    const std::vector<uint16_t> img = ramp(17, 9);
    std::vector<uint16_t> out(img.size());
    // Equal levels must act as an identity, checked sample for sample without a tolerance.
    Params same = levels(0.3f, 0.3f);
    ASSERT_EQ(MP_ReExposeImage(17, 9, img.data(), out.data(), 6, 6, &same), 0);
    EXPECT_EQ(out, img);
    Params brighter = levels(0.5f, 0.8f), back = levels(0.8f, 0.5f);
    MP_ReExposeImage(17, 9, img.data(), out.data(), 6, 6, &brighter);
    EXPECT_GT(lum(out, 17, 9), lum(img, 17, 9));
    // Source and destination are the same buffer here. The inverse levels should restore the
    // picture, and the tolerance of 3 allows for rounding in two 16-bit passes.
    MP_ReExposeImage(17, 9, out.data(), out.data(), 6, 6, &back); // in place
    for (size_t i = 0; i < img.size(); ++i)
        ASSERT_NEAR(out[i], img[i], 3) << i;
}

TEST(BrightnessMatching, SearchAppliesTheBestTrialToBothImages)
{
    exptest::initEngine();
    const int w = 40, h = 24, pw = 20, ph = 12;
    struct Case
    {
        float target;      // relative to the current luminance
        float expectedP;   // 0: no change
    } cases[] = {
        {0.0f, 0.0f},          // equal within 0.001: no trial
        {+5.0f, 1.4921875f},   // out of reach: q = 64 .. 127, the brightest trial wins
        {-5.0f, -0.4921875f},  // out of reach downwards
    };
    for (const Case &c : cases) {
        std::vector<uint16_t> image = ramp(w, h), preview = ramp(pw, ph);
        const std::vector<uint16_t> image0 = image, preview0 = preview;
        // The current luminance comes from the preview, not from the larger image, although both
        // get changed.
        const float a = lum(preview, pw, ph);
        ASSERT_EQ(MP_MatchBrightness(w, h, pw, ph, a, a + c.target, image.data(), nullptr, preview.data()), 0);
        if (c.expectedP == 0.0f) {
            EXPECT_EQ(image, image0);
            EXPECT_EQ(preview, preview0);
            continue;
        }
        // The expected pictures are built from the untouched copies in a single pass, so trials
        // that piled up on the images would show as a difference.
        std::vector<uint16_t> expectImage(image0.size()), expectPreview(preview0.size());
        // Both limits lie 127/128 = 0.9921875 from the start level 0.5: upwards 0.5 + 0.9921875 =
        // 1.4921875, downwards 0.5 - 0.9921875 = -0.4921875.
        Params r = levels(0.5f, c.expectedP);
        MP_ReExposeImage(w, h, image0.data(), expectImage.data(), 6, 6, &r);
        MP_ReExposeImage(pw, ph, preview0.data(), expectPreview.data(), 6, 6, &r);
        EXPECT_EQ(image, expectImage) << c.target;
        EXPECT_EQ(preview, expectPreview) << c.target;
    }
}

TEST(BrightnessMatching, ReachableTargetIsApproachedByTheJob)
{
    exptest::initEngine();
    // A 6 x 5 preview works on a 2 x 2 copy; the full image is larger.
    const int w = 60, h = 50, pw = 6, ph = 5;
    // Both pictures have the same uniform value, so one common adjustment must leave them equally
    // bright; the last check relies on that.
    std::vector<uint16_t> image(size_t(w) * h * 3, 20000), preview(size_t(pw) * ph * 3, 20000);
    const float a = lum(preview, pw, ph), b = 0.5f;
    CAlignmentThreadGroup group(1);
    CAlignmentThread *job = group.AddJob(JOB_MATCH_BRIGHTNESS);
    job->m_iWidth = w;
    job->m_iHeight = h;
    job->m_iWidth2 = pw;
    job->m_iHeight2 = ph;
    job->m_fLumCurrent = a;
    job->m_fLumTarget = b;
    // The job works directly on the vectors' memory, so both must stay alive and keep their size
    // until Run has returned.
    job->m_pImageA = image.data();
    job->m_pImageC = preview.data();
    group.Run();
    EXPECT_EQ(job->m_iResult, 0);
    // The target need not be hit exactly: less than a tenth of the original gap may remain.
    EXPECT_LT(std::fabs(lum(preview, pw, ph) - b), std::fabs(a - b) / 10);
    EXPECT_NEAR(lum(image, w, h), lum(preview, pw, ph), 1e-4);
}
