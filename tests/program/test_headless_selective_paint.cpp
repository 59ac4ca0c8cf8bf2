// The chain's selective painting with no window: it renders the masks of the
// painting session as the start-up hooks installed them.
#include <gtest/gtest.h>

#include <QSize>

#include <cstddef>
#include <vector>

#include "engine/engine_settings.h"
#include "operators/painting/selective_brush.h"
#include "pipeline/CPostProcessing.h"
#include "program/startup_hooks.h"
#include "session/session.h"
#include "tests/support/cpu_engine_once.h"

namespace {

// Runs an empty chain over the same ramp twice, with selective painting off and on, and compares
// the two results pixel by pixel with the session's mask. The mask is made by the engine's brush
// and put into the session's records by a dab. The session must be alive while the chain paints;
// after its end both runs must agree. Image and result share one layout, three 16-bit values per
// pixel starting at (y * kWidth + x) * 3.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A ramp, dark on the left and bright on the right.
std::vector<quint16> Ramp()
{
    // The brightness climbs by 180 a column: the first channel is 8000 at x = 0 and 51200 at x =
    // 240, where the test paints.
    std::vector<quint16> image(std::size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                image[(std::size_t(y) * kWidth + x) * 3 + c] = quint16(8000 + x * 180 + c * 500);
    return image;
}

// The empty chain run over image, with selective painting on or off.
std::vector<quint16> ChainResult(const std::vector<quint16> &image, bool selectivePainting)
{
    // The switch is global to the engine, so its old value is put back after the run.
    const int was = MP_UI_GetSelectivePainterActive();
    MP_UI_SetSelectivePainterActive(selectivePainting ? 1 : 0);
    CPostProcessing::SetInputImage(image.data(), kWidth, kHeight, 0, 0, false);
    CPostProcessing chain;
    chain.Process(kWidth, kHeight, false);
    MP_UI_SetSelectivePainterActive(was);
    int w = 0, h = 0;
    CPostProcessing::GetResultSize(&w, &h);
    const quint16 *b = CPostProcessing::GetResultBuffer();
    std::vector<quint16> out;
    // Copied before the working buffers are freed. A missing result or one of another size gives
    // an empty vector, which the test's size checks catch.
    if (b && w == kWidth && h == kHeight)
        out.assign(b, b + std::size_t(w) * h * 3);
    CPostProcessing::FreeWorkingBuffers();
    return out;
}

} // namespace

TEST(HeadlessSelectivePaint, TheChainPaintsTheSessionsMaskWhereItWasPaintedOnly)
{
    TestEnv::initCpuEngineOnce();
    InstallStartupHooks();
    const std::vector<quint16> image = Ramp();
    const CSePa_MaskDescription mask(SePa::Standard, kSPExposeNeg);
    {
        // The block ends the session before the last checks, which need it gone.
        CSession session;
        session.makePaintingSession();
        ASSERT_EQ(CSession::paintingSession(), &session);
        CMaskRecords &records = session.maskRecords();
        records.create(QSize(kWidth, kHeight));
        records.masks().BeginEditing();
        records.selectMask(mask);
        // The brush is calculated before the dab that uses it, and both name the same point.
        ASSERT_EQ(MP_UI_CalcBrush(kBrushFill, 240, 120, kWidth, kHeight, image.data(), 0.1f, 1.0f, 0.0f, 0.0f), 0);
        ASSERT_TRUE(records.paintDab(CMaskRecords::Dab::Add, 240, 120, 65535, nullptr));
        records.setMaskIntensity(mask, 1.0f);
        records.prepareEffects();
        ASSERT_TRUE(records.hasActiveMask());

        const std::vector<quint16> plain = ChainResult(image, false);
        const std::vector<quint16> painted = ChainResult(image, true);
        ASSERT_EQ(plain.size(), image.size());
        ASSERT_EQ(painted.size(), image.size());
        const TSePa_MaskBuffer *b = records.masks().GetBuffer(mask);
        int inside = 0, changed = 0, outsideChanged = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t i = (std::size_t(y) * kWidth + x) * 3;
                const bool differs = plain[i] != painted[i] || plain[i + 1] != painted[i + 1] ||
                                     plain[i + 2] != painted[i + 2];
                if (b->GetPixel(x, y) > 0) {
                    ++inside;
                    changed += differs ? 1 : 0;
                } else {
                    outsideChanged += differs ? 1 : 0;
                }
            }
        EXPECT_GT(inside, 0);
        // Half is enough: a pixel with a faint mask value may round to the same result.
        EXPECT_GT(changed, inside / 2) << "the painted area is rendered";
        EXPECT_EQ(outsideChanged, 0) << "nothing beside the painted area changes";
        // A point far from the dab, on the dark side, must be free. With a mask over the whole
        // picture, the check beside it would have no pixels to look at.
        EXPECT_EQ(b->GetPixel(10, 10), 0);
    }
    // A gone session paints nothing any more.
    EXPECT_EQ(CSession::paintingSession(), nullptr);
    EXPECT_EQ(ChainResult(image, true), ChainResult(image, false));
}
