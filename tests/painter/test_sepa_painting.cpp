// Painting through the model: dabs and their spacing, the recalculation of
// the whole result or only the brush area, pick, fill, the mask operations,
// the overlay and the brush cursor, on an owner that hands out plain images.
#include <gtest/gtest.h>

#include <vector>

#include "painter/sepa_painter.h"

namespace {

// Most tests open a painter on an SOwner, which keeps the result and the source as plain vectors,
// and drive it in a fixed order. SetActive chooses a mode, a Begin call opens a block, brush or
// point calls act on the mask, and the matching End call closes the block. The checks read the
// mask buffer, the owner's result, the effect record, the overlay images and the number of
// signals. The owner is declared before the painter, which holds its address, so the painter is
// destroyed first.
const CSePa_MaskDescription kExposeNeg(0, kSPExposeNeg);

struct SOwner : ISePa_PainterOwner
{
    int w = 0, h = 0;
    // Members are initialised in the order of declaration, so result has to stand before source,
    // which the constructor copies from it.
    std::vector<uint16_t> result, source;
    SOwner(int width, int height, uint16_t value = 20000)
        : w(width), h(height), result(std::size_t(width) * std::size_t(height) * 3u, value), source(result)
    {
    }
    // The painter changes the pixels through this reference although the method is const, hence
    // the const_cast. The tests read those changes back with Green.
    SImageRef GetResultImage() const override
    {
        return SImageRef(const_cast<uint16_t *>(result.data()), QSize(w, h));
    }
    SImageRef GetSourceImage() const override
    {
        return SImageRef(const_cast<uint16_t *>(source.data()), QSize(w, h));
    }
    QColor GetMaskColor() const override { return QColor(224, 224, 32); }
    uint16_t Green(int x, int y) const { return result[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + 1]; }
};

// Brush size of the selected mask in pixels (scale 1: 2..1024).
void SetBrushSize(CSePa_Painter &p, int pixels)
{
    // The relative size covers the 1022 steps from 2 to 1024, so 12 px is stored as 10 / 1022,
    // about 0.0098.
    p.PaintParams().Get(p.Masks().selected).SetBrushSizeRel(float(pixels - 2) / 1022.0f);
}

// The model opened on the owner's image with masks of maskSize, Expose_Neg
// selected, brush 12 px.
void Open(CSePa_Painter &p, const QSize &maskSize)
{
    // The order counts: PrepareDisplay throws until Create has made the masks, and BeginPainting
    // throws until the display is prepared. The brush size comes last because it is stored with
    // the parameters of the selected mask.
    p.Create(maskSize);
    p.PaintParams().InitAll(1.0f);
    p.Overlay().PrepareDisplay();
    p.BeginPainting();
    p.SelectMask(kExposeNeg);
    SetBrushSize(p, 12);
}

// Tells whether the painter really stamped. DrawAtBrush may skip a dab that is too close to the
// last one, so the dab count is compared before and after the call.
bool Dab(CSePa_Painter &p, int x, int y)
{
    const int before = p.GetDabCount();
    p.SetBrushPosition(QPoint(x, y), QPoint(x, y));
    p.DrawAtBrush();
    return p.GetDabCount() > before;
}

uint16_t MaskAt(CSePa_Painter &p, int x, int y)
{
    return p.Masks().GetBuffer(kExposeNeg)->GetPixel(x, y);
}

// Counts the emissions of a signal.
struct SCount
{
    int n = 0;
    template <typename S>
    SCount(CSePa_Painter *p, S signal)
    {
        // The connection keeps the address of this counter, so a counter must not be copied or
        // moved, and must live for as long as the painter emits the signal.
        QObject::connect(p, signal, [this] { ++n; });
    }
    int count() const { return n; }
};

} // namespace

TEST(SePaPainting, DabSpacingFollowsBrushSize)
{
    // The expected values agree with a quarter of the size, rounded down and held between 1 and 5:
    // 19 / 4 gives 4, 40 / 4 = 10 is cut to 5, and size 0 still gives 1.
    const struct
    {
        int size, spacing;
    } cases[] = {{0, 1}, {3, 1}, {4, 1}, {12, 3}, {19, 4}, {40, 5}, {1024, 5}};
    for (const auto &c : cases)
        EXPECT_EQ(CSePa_Painter::GetDabSpacing(c.size), c.spacing) << c.size;
}

TEST(SePaPainting, MovesCloserThanTheSpacingStampOneDab)
{
    SOwner owner(64, 48);
    CSePa_Painter p(&owner);
    Open(p, QSize(64, 48));
    p.SetActive(CSePa_Painter::Mode_Add, -1);
    p.BeginDrawBlock();
    // Distances count from the last stamped dab, not from the last brush position. Both skipped
    // moves are measured from (20, 20), and (21, 22) is about 2.2 px away. The move to (23, 20)
    // reaches exactly 3 px and stamps.
    EXPECT_TRUE(Dab(p, 20, 20));
    EXPECT_FALSE(Dab(p, 22, 20));  // 2 px at spacing 3
    EXPECT_FALSE(Dab(p, 21, 22));
    EXPECT_TRUE(Dab(p, 23, 20));   // 3 px
    EXPECT_EQ(p.GetDabCount(), 2);
    EXPECT_TRUE(p.EndDrawBlock());
}

TEST(SePaPainting, DabOnInactiveMaskRecomputesAllOnActiveOnlyTheArea)
{
    SOwner owner(96, 64);
    CSePa_Painter p(&owner);
    Open(p, QSize(96, 64));
    SCount changed(&p, &CSePa_Painter::SigResultChanged);
    const uint16_t grey = owner.Green(90, 60);

    // Inactive: the dab activates the mask and the whole image is redone.
    p.SetActive(CSePa_Painter::Mode_Add, -1);
    p.BeginDrawBlock();
    ASSERT_TRUE(Dab(p, 20, 20));
    ASSERT_TRUE(p.EndDrawBlock());
    EXPECT_TRUE(p.Masks().GetBuffer(kExposeNeg)->pParam->bActive);
    EXPECT_TRUE(p.Masks().GetBuffer(kExposeNeg)->pParam->bOccupied);
    // An iAreaX of -1 means that the whole image was calculated; otherwise iAreaX and iAreaY hold
    // the centre of the one dab whose surroundings were redone.
    EXPECT_EQ(p.GetEffectParams()->iAreaX, -1);
    EXPECT_EQ(p.LastCalcResult(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(owner.Green(20, 20), grey);
    EXPECT_EQ(owner.Green(90, 60), grey);

    // Mask values far from the next dab, set behind the model's back: an
    // area-only recalculation leaves them out of the result.
    TSePa_MaskBuffer *mask = p.Masks().GetBuffer(kExposeNeg);
    // Index 60 * 96 + 90 = 5850 is pixel (90, 60), which lies 50 columns from the next dab and so
    // outside its 12 px brush.
    mask->GetData()[60 * 96 + 90] = 65535;
    p.BeginDrawBlock();
    ASSERT_TRUE(Dab(p, 40, 20));
    ASSERT_TRUE(p.EndDrawBlock());
    EXPECT_EQ(p.GetEffectParams()->iAreaX, 40);
    EXPECT_EQ(p.GetEffectParams()->iAreaY, 20);
    EXPECT_NE(owner.Green(40, 20), grey);
    EXPECT_EQ(owner.Green(90, 60), grey);

    // Two dabs on the active mask: the whole image again.
    p.BeginDrawBlock();
    ASSERT_TRUE(Dab(p, 60, 20));
    ASSERT_TRUE(Dab(p, 70, 20));
    ASSERT_TRUE(p.EndDrawBlock());
    EXPECT_EQ(p.GetEffectParams()->iAreaX, -1);
    // One centre cannot describe dabs at columns 60 and 70, so everything is redone and the value
    // written by hand at (90, 60) now reaches the result.
    EXPECT_NE(owner.Green(90, 60), grey);
    // Four dabs in three blocks give three signals: the change is announced once for a block, not
    // for each dab.
    EXPECT_EQ(changed.count(), 3);
    // The record the pipeline keeps never points at the owner's images.
    EXPECT_EQ(p.GetEffectParams()->pTarget, nullptr);
    EXPECT_EQ(p.GetEffectParams()->pBase, nullptr);
}

TEST(SePaPainting, BlocksNeedTheirModeAndADab)
{
    SOwner owner(32, 24);
    CSePa_Painter p(&owner);
    Open(p, QSize(32, 24));
    SCount changed(&p, &CSePa_Painter::SigResultChanged);
    // Navigate mode: no block opens, no brush.
    p.BeginDrawBlock();
    EXPECT_EQ(p.GetBlock(), CSePa_Painter::Block_None);
    EXPECT_FALSE(p.EndDrawBlock());
    p.SetActive(CSePa_Painter::Mode_Fill, 7);
    EXPECT_EQ(p.GetDataId(), 7);
    p.BeginDrawBlock();
    // BeginDrawBlock opened nothing in fill mode, so there is no draw block to end, and no pick
    // block either.
    EXPECT_FALSE(p.EndDrawBlock());
    EXPECT_FALSE(p.EndPickBlock());
    p.SetActive(CSePa_Painter::Mode_None, 7);
    // Mode_None drops the data id: 7 was passed, but -1 is read back.
    EXPECT_EQ(p.GetDataId(), -1);
    // A draw block without a dab calculates nothing.
    p.SetActive(CSePa_Painter::Mode_Sub, -1);
    p.BeginDrawBlock();
    EXPECT_EQ(p.GetBlock(), CSePa_Painter::Block_Draw);
    EXPECT_FALSE(p.EndDrawBlock());
    EXPECT_EQ(p.GetBlock(), CSePa_Painter::Block_None);
    EXPECT_EQ(changed.count(), 0);
}

TEST(SePaPainting, EachDrawModeMovesTheMaskItsWay)
{
    const struct
    {
        int mode;
        uint16_t start;
        float opacity;
        // The clip modes stop at the opacity's share of 65535. For AddClip 0.25 gives 16383.75, so
        // the mask may not pass 16384; for SubClip 0.75 gives 49151.25, so it may not fall below
        // 49151. Plain Add and Sub need only move by at least 1. Smooth finds a uniform 30000 and
        // has to leave it as it is.
        int low, high;  // the dab centre afterwards
    } cases[] = {
        {CSePa_Painter::Mode_Add, 0, 0.5f, 1, 65535},
        {CSePa_Painter::Mode_AddClip, 0, 0.25f, 1, 16384},
        {CSePa_Painter::Mode_Sub, 65535, 0.5f, 0, 65534},
        {CSePa_Painter::Mode_SubClip, 65535, 0.75f, 49151, 65534},
        {CSePa_Painter::Mode_Smooth, 30000, 0.5f, 30000, 30000},
    };
    for (const auto &c : cases) {
        SOwner owner(48, 48);
        CSePa_Painter p(&owner);
        Open(p, QSize(48, 48));
        TSePa_MaskBuffer *mask = p.Masks().GetBuffer(kExposeNeg);
        std::fill_n(mask->GetData(), 48 * 48, c.start);
        p.PaintParams().Get(kExposeNeg).values.m_fOpacityRel = c.opacity;
        p.SetActive(c.mode, -1);
        p.BeginDrawBlock();
        ASSERT_TRUE(Dab(p, 24, 24)) << c.mode;
        EXPECT_GE(MaskAt(p, 24, 24), c.low) << c.mode;
        EXPECT_LE(MaskAt(p, 24, 24), c.high) << c.mode;
        EXPECT_EQ(MaskAt(p, 0, 47), c.start) << c.mode;  // beyond the brush
        EXPECT_TRUE(p.EndDrawBlock());
    }
}

TEST(SePaPainting, BrushCursorAndOverlayFollowTheBrush)
{
    SOwner owner(64, 48);
    CSePa_Painter p(&owner);
    Open(p, QSize(64, 48));
    p.SetActive(CSePa_Painter::Mode_Add, -1);
    // The first point is the view position, the second the image position. Only the second decides
    // validity: (100, 80) would lie outside the 64 x 48 image, but (30, 20) is inside.
    p.SetBrushPosition(QPoint(100, 80), QPoint(30, 20));
    const SSePa_BrushArea *brush = p.GetBrushArea();
    ASSERT_TRUE(brush->IsValid());
    EXPECT_EQ(brush->iSize, 12);
    EXPECT_EQ(brush->viewPos, QPoint(100, 80));
    // The cursor image is as wide as the largest brush, with the brush centred at (512, 512). A 12
    // px brush therefore leaves the corner transparent.
    EXPECT_EQ(p.BrushCursor().size(), QSize(1024, 1024));
    EXPECT_GT(qAlpha(p.BrushCursor().pixel(512, 512)), 0);
    EXPECT_EQ(qAlpha(p.BrushCursor().pixel(0, 0)), 0);
    // Outside the image the brush is gone; outside the draw modes it never is.
    p.SetBrushPosition(QPoint(0, 0), QPoint(64, 0));
    // The image has columns 0 to 63, so column 64 is the first one outside.
    EXPECT_FALSE(p.GetBrushArea()->IsValid());
    p.SetActive(CSePa_Painter::Mode_Pick, -1);
    p.SetBrushPosition(QPoint(0, 0), QPoint(5, 5));
    EXPECT_FALSE(p.GetBrushArea()->IsValid());

    // The overlay: the whole mask after selection, the clamped brush square
    // after a dab near the corner.
    p.SetActive(CSePa_Painter::Mode_Add, -1);
    p.BeginDrawBlock();
    ASSERT_TRUE(Dab(p, 1, 1));
    // The rectangle spans 0 to 8 in both directions: 7 px past the dab centre, which is the 6 px
    // radius and one more. On the left and top it is cut at 0.
    EXPECT_EQ(p.Overlay().LastOverlayRect(), QRect(0, 0, 9, 9));
    const QImage &overlay = p.Overlay().GetOverlayImage();
    ASSERT_EQ(overlay.size(), QSize(64, 48));
    EXPECT_GT(qAlpha(overlay.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(overlay.pixel(60, 40)), 0);
    EXPECT_TRUE(p.EndDrawBlock());
    // Ending the block redraws the overlay for the whole mask, not just the last brush square.
    EXPECT_EQ(p.Overlay().LastOverlayRect(), QRect(0, 0, 64, 48));
}

TEST(SePaPainting, BrushBesideSmallerMasksUpdatesNothingAndDoesNotThrow)
{
    SOwner owner(64, 48);
    CSePa_Painter p(&owner);
    Open(p, QSize(16, 12));
    p.SetActive(CSePa_Painter::Mode_Add, -1);
    p.BeginDrawBlock();
    const std::vector<uint16_t> before(p.Masks().GetBuffer(kExposeNeg)->GetData(),
                                       p.Masks().GetBuffer(kExposeNeg)->GetData() + 16 * 12);
    // Brush positions are not scaled to the masks. (50, 40) is inside the image but beyond the 16
    // x 12 masks; scaled down it would be about (12, 10) and would paint.
    EXPECT_NO_THROW(Dab(p, 50, 40));
    EXPECT_TRUE(p.Overlay().LastOverlayRect().isEmpty());
    EXPECT_EQ(std::vector<uint16_t>(p.Masks().GetBuffer(kExposeNeg)->GetData(),
                                    p.Masks().GetBuffer(kExposeNeg)->GetData() + 16 * 12),
              before);
    EXPECT_NO_THROW(p.EndDrawBlock());
}

TEST(SePaPainting, FillAndPickOnlyAtTheResultSize)
{
    for (const QSize &maskSize : {QSize(40, 30), QSize(20, 15)}) {
        // Fill and pick work only when the masks have the size of the result. The loop runs once
        // with equal sizes and once with half-size masks, where the same calls must leave the mask
        // at 0.
        const bool same = maskSize == QSize(40, 30);
        SOwner owner(40, 30);
        CSePa_Painter p(&owner);
        Open(p, maskSize);
        p.PaintParams().Get(kExposeNeg).values.m_fOpacityRel = 1.0f;

        p.SetActive(CSePa_Painter::Mode_Fill, -1);
        p.BeginFillBlock();
        p.Fill(QPoint(-1, 5));
        EXPECT_EQ(MaskAt(p, 0, 5), 0);
        p.Fill(QPoint(3, 3));
        EXPECT_EQ(MaskAt(p, 10, 10), same ? 65535 - 192 : 0) << maskSize.width();
        EXPECT_EQ(p.Masks().GetBuffer(kExposeNeg)->pParam->bActive, same);
        // The return value tells that a fill block was open, not that something was filled: it is
        // true for the smaller masks too.
        EXPECT_TRUE(p.EndFillBlock());

        p.Masks().ClearSelectedMask();
        p.SetActive(CSePa_Painter::Mode_Pick, -1);
        p.BeginPickBlock();
        p.PickColor(QPoint(5, 5), false);
        // A uniform image: every pixel is like the picked one.
        EXPECT_EQ(MaskAt(p, 15, 12) > 0, same) << maskSize.width();
        EXPECT_TRUE(p.EndPickBlock());
        EXPECT_FALSE(p.EndPickBlock());

        // The preview goes into the pick-preview buffer, not the mask.
        p.Masks().ClearSelectedMask();
        // No pick block is open any more at this point; the preview works without one.
        p.PickColor(QPoint(5, 5), true);
        // With masks of another size no preview image is made, so its pixels may be read only when
        // the sizes are equal.
        EXPECT_EQ(p.Overlay().GetPreviewImage().isNull(), !same);
        if (same) {
            EXPECT_GT(qAlpha(p.Overlay().GetPreviewImage().pixel(15, 12)), 0);
        }
        EXPECT_EQ(MaskAt(p, 15, 12), 0);
        // Beside the image the preview is emptied.
        p.PickColor(QPoint(-1, 5), true);
        if (same) {
            EXPECT_EQ(qAlpha(p.Overlay().GetPreviewImage().pixel(15, 12)), 0);
        }
    }
}

TEST(SePaPainting, PickMaskReportsTheValueWithTheDataId)
{
    SOwner owner(20, 10);
    CSePa_Painter p(&owner);
    Open(p, QSize(20, 10));
    p.Masks().GetBuffer(kExposeNeg)->GetData()[4 * 20 + 7] = 1234;
    std::vector<std::pair<int, int>> picked;
    QObject::connect(&p, &CSePa_Painter::SigPixelPicked,
                     [&](int id, Helper::CMono16Buffer::SPixel v) { picked.emplace_back(id, v.value); });
    SCount stopped(&p, &CSePa_Painter::SigStopPainting);
    p.SetActive(CSePa_Painter::Mode_PickMask, 42);
    p.PickMask(QPoint(7, 4));  // no block yet
    EXPECT_TRUE(picked.empty());
    p.BeginPickMaskBlock();
    // Columns run from 0 to 19, so this pick emits nothing and the single entry in the list comes
    // from (7, 4).
    p.PickMask(QPoint(20, 4));  // outside
    p.PickMask(QPoint(7, 4));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].first, 42);
    EXPECT_EQ(picked[0].second, 1234);
    EXPECT_TRUE(p.EndPickMaskBlock());
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(p.EndPickMaskBlock());
}

TEST(SePaPainting, ErodeDilateSmoothThroughTheModel)
{
    SOwner owner(40, 20);
    CSePa_Painter p(&owner);
    Open(p, QSize(40, 20));
    SCount changed(&p, &CSePa_Painter::SigResultChanged);
    TSePa_MaskBuffer *mask = p.Masks().GetBuffer(kExposeNeg);
    // Restores the same hard edge between columns 19 and 20 before each operation. The writes
    // bypass the model, so the occupied and active flags are set by hand.
    auto half = [&] {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                mask->GetData()[y * 40 + x] = x < 20 ? 65535 : 0;
        mask->pParam->bOccupied = mask->pParam->bActive = true;
    };
    half();
    ASSERT_TRUE(p.PerformOnSelectedMask(1, false));  // dilate: the edge grows
    EXPECT_GT(MaskAt(p, 20, 10), 0);
    half();
    ASSERT_TRUE(p.PerformOnSelectedMask(0, true));  // erode: it shrinks
    EXPECT_LT(MaskAt(p, 19, 10), 65535);
    half();
    ASSERT_TRUE(p.PerformOnSelectedMask(2, false));  // smooth
    // Smoothing works on both sides of the edge: empty column 21 must rise and full column 18 must
    // fall.
    EXPECT_GT(MaskAt(p, 21, 10), 0);
    EXPECT_LT(MaskAt(p, 18, 10), 65535);
    // An unknown operation number is refused without a signal, which keeps the count at three. It
    // must not store an undo step either, or the undo below would bring back the smoothed mask,
    // where column 21 is above 0.
    EXPECT_FALSE(p.PerformOnSelectedMask(3, false));
    EXPECT_EQ(changed.count(), 3);
    // Undo brings back the mask before the last operation.
    ASSERT_TRUE(p.Masks().UndoSelectedMask());
    EXPECT_EQ(MaskAt(p, 21, 10), 0);
}

TEST(SePaPainting, OpeningNeedsDisplayAndImagesOfOneSize)
{
    SOwner owner(20, 10);
    CSePa_Painter p(&owner);
    EXPECT_THROW(p.Overlay().PrepareDisplay(), CSePa_ExceptionMasksNotAvailable);
    p.Create(QSize(20, 10));
    EXPECT_THROW(p.BeginPainting(), CSePa_ExceptionMasksNotAvailable);
    p.Overlay().PrepareDisplay();
    EXPECT_NO_THROW(p.BeginPainting());

    // A merged image of another size than the result.
    struct SSkewed : SOwner
    {
        using SOwner::SOwner;
        // Only the reported size differs. The vector still holds 20 x 10 pixels, so the claimed 10
        // x 10 stay within its memory.
        SImageRef GetSourceImage() const override
        {
            return SImageRef(const_cast<uint16_t *>(source.data()), QSize(10, 10));
        }
    } skewed(20, 10);
    CSePa_Painter q(&skewed);
    q.Create(QSize(20, 10));
    q.Overlay().PrepareDisplay();
    EXPECT_THROW(q.BeginPainting(), Helper::CExceptionInvalidParameter);
    // Without an owner there is nothing to paint on.
    CSePa_Painter none;
    none.Create(QSize(4, 4));
    none.Overlay().PrepareDisplay();
    EXPECT_THROW(none.BeginPainting(), Helper::CExceptionInvalidParameter);
}

TEST(SePaPainting, ClearAfterPaintingLeavesNothingBehind)
{
    SOwner owner(32, 24);
    CSePa_Painter p(&owner);
    Open(p, QSize(32, 24));
    p.SetActive(CSePa_Painter::Mode_Add, -1);
    p.BeginDrawBlock();
    ASSERT_TRUE(Dab(p, 10, 10));
    // Clear arrives while the draw block is still open and holds a dab, so it has to drop the mode
    // and the overlay as well as the masks.
    p.Clear();
    EXPECT_EQ(p.GetMode(), CSePa_Painter::Mode_None);
    EXPECT_FALSE(p.HasActiveMask());
    EXPECT_TRUE(p.Overlay().GetOverlayImage().isNull());
    // Every painting call after Clear does nothing.
    p.SetActive(CSePa_Painter::Mode_Add, -1);
    p.BeginDrawBlock();
    EXPECT_FALSE(Dab(p, 10, 10));
    EXPECT_FALSE(p.EndDrawBlock());
    p.SetActive(CSePa_Painter::Mode_Fill, -1);
    p.BeginFillBlock();
    p.Fill(QPoint(3, 3));
    // The fill block still opens and closes without masks, hence true, while the draw block above
    // returns false because no dab was stamped.
    EXPECT_TRUE(p.EndFillBlock());
    EXPECT_FALSE(p.PerformOnSelectedMask(2, true));
    p.EndPainting();
    EXPECT_FALSE(p.Overlay().IsDisplayOpen());
}
