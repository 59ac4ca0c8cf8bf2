// The crop view's state with handle unit 4: default rectangles, handles,
// drags with free and fixed ratios, moves and the relative crop; and the
// geometry of the composition aids and the subtitle layout.
#include <gtest/gtest.h>

#include <QPoint>

#include "tools/CCropLabel.h"
#include "tools/crop_aids.h"

namespace {

using Helper::CClampedRect;

CClampedRect rect(int l, int t, int r, int b)
{
    CClampedRect out;
    out.SetRanges(-10000, 10000, -10000, 10000);
    out.Set(l, t, r, b);
    return out;
}

// A state over the view (0, 0)-(999, 999) with unit 4 and the record's ratio.
struct View
{
    SCropData data;
    SCropViewState state;

    explicit View(float ratio, CAspectRatio::ERatios preset)
    {
        data.cAspectRatio.SetRatio(preset);
        data.fAspectRatio = ratio;
        state.pData = &data;
        state.iUnit = 4;
        CClampedRect image;
        image.SetRanges(0, 1000, 0, 1000);
        image.Set(0, 0, 1000, 1000);
        state.AdoptImageRect(image);
        state.PlaceHandles();
    }
    void setCrop(int l, int t, int r, int b)
    {
        state.rCrop.Set(l, t, r, b);
        state.PlaceHandles();
    }
    // Hover, press, move and release of the left button.
    void drag(const QPoint &from, const QPoint &to)
    {
        state.Move(from, Qt::NoButton);
        state.Press(from, Qt::LeftButton);
        state.Move(to, Qt::LeftButton);
        state.Release(to, Qt::LeftButton);
    }
    QList<int> crop() const
    {
        return {state.rCrop.Left(), state.rCrop.Top(), state.rCrop.Right(), state.rCrop.Bottom()};
    }
};

} // namespace

TEST(CropView, BuildsViewAndDefaultRectangle)
{
    View free(-1.0f, CAspectRatio::eRATIO_FREE);
    EXPECT_EQ(free.crop(), QList<int>({0, 0, 999, 999}));
    EXPECT_EQ(free.state.MinSize(), 52);
    EXPECT_FALSE(free.state.IsCropUsed());
    EXPECT_TRUE(free.state.IsDefaultCrop());
    // Whole view with the free preset: reported as the whole image.
    const Helper::CClampedRectF rel = free.state.GetRelativeCrop();
    EXPECT_EQ(QList<float>({rel.Left(), rel.Top(), rel.Right(), rel.Bottom()}), QList<float>({0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(free.state.fMinRatio, 52.0f / 1000.0f);
    EXPECT_FLOAT_EQ(free.state.fMaxRatio, 1000.0f / 52.0f);

    View wide(2.0f, CAspectRatio::eRATIO_PORTRAIT_00);
    EXPECT_EQ(wide.crop(), QList<int>({0, 250, 999, 749}));
    // A fixed preset's default rectangle is a crop in use, reported exactly.
    EXPECT_TRUE(wide.state.IsCropUsed());
    EXPECT_FLOAT_EQ(wide.state.GetRelativeCrop().Top(), 250.0f / 999.0f);

    // The image-aspect preset: its default rectangle is no crop in use.
    View image(1.0f, CAspectRatio::eRATIO_FREE_AB_FIXED);
    EXPECT_FALSE(image.state.IsCropUsed());
    image.setCrop(10, 10, 500, 500);
    EXPECT_TRUE(image.state.IsCropUsed());
}

TEST(CropView, HandlesFollowTheRatioAndTheSize)
{
    View fixed(1.5f, CAspectRatio::eRATIO_PORTRAIT_02);
    fixed.setCrop(100, 100, 400, 300);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(fixed.state.apHandles[i]->bEnabled) << i;
    for (int i = 4; i < 9; ++i)
        EXPECT_TRUE(fixed.state.apHandles[i]->bEnabled) << i;
    EXPECT_EQ(fixed.state.apHandles[7]->iCenterX, 400);
    EXPECT_EQ(fixed.state.apHandles[7]->iCenterY, 200);

    View free(-1.0f, CAspectRatio::eRATIO_FREE);
    free.setCrop(100, 100, 151, 400); // 51 wide: below the minimum of 52
    EXPECT_FALSE(free.state.apHandles[0]->bEnabled);
    EXPECT_FALSE(free.state.apHandles[6]->bEnabled);
    EXPECT_TRUE(free.state.apHandles[4]->bEnabled);
    EXPECT_TRUE(free.state.apHandles[8]->bEnabled);
    free.setCrop(100, 100, 152, 400);
    EXPECT_TRUE(free.state.apHandles[0]->bEnabled);

    // Within 12 pixels of the centre a handle reacts, beyond it not.
    SCropHandle *right = free.state.apHandles[7];
    EXPECT_TRUE(right->HitTest(QPoint(152 + 12, 250)));
    EXPECT_FALSE(right->HitTest(QPoint(152 + 13, 250)));
}

TEST(CropView, FixedRatioEdgeDrag)
{
    View v(1.5f, CAspectRatio::eRATIO_PORTRAIT_02);
    v.setCrop(100, 100, 400, 300);
    v.drag(QPoint(400, 200), QPoint(430, 200));
    EXPECT_EQ(v.crop(), QList<int>({100, 90, 432, 310}));

    // Against the top the height cannot grow: the width stays bound to it.
    v.setCrop(100, 0, 400, 200);
    v.drag(QPoint(400, 100), QPoint(600, 100));
    EXPECT_EQ(v.state.rCrop.Top(), 0);
    EXPECT_EQ(v.state.rCrop.Bottom(), 200);
    EXPECT_EQ(v.state.rCrop.Right(), 100 + 302);

    // A corner of a fixed ratio changes nothing.
    v.state.apHandles[2]->bEnabled = true;
    v.state.apHandles[2]->bDragging = true;
    const QList<int> before = v.crop();
    v.state.Drag(2, QPoint(900, 900));
    EXPECT_EQ(v.crop(), before);
}

TEST(CropView, FreeDragStopsAtTheMinimum)
{
    View v(-1.0f, CAspectRatio::eRATIO_FREE);
    v.setCrop(100, 100, 400, 300);
    // The left edge dragged past the right one stops 52 pixels before it.
    v.drag(QPoint(100, 200), QPoint(700, 200));
    EXPECT_EQ(v.crop(), QList<int>({348, 100, 400, 300}));
    // A corner sets two edges, clamped into the view.
    v.drag(QPoint(400, 300), QPoint(1200, -50));
    EXPECT_EQ(v.crop(), QList<int>({348, 100, 999, 152}));
}

TEST(CropView, MovesKeepTheSize)
{
    View v(-1.0f, CAspectRatio::eRATIO_FREE);
    // The whole view with the free preset is no crop in use: it cannot move.
    v.drag(QPoint(500, 500), QPoint(600, 600));
    EXPECT_EQ(v.crop(), QList<int>({0, 0, 999, 999}));

    v.setCrop(4, 100, 204, 300);
    v.state.MoveCrop(-10, 0);
    EXPECT_EQ(v.crop(), QList<int>({0, 100, 200, 300}));
    v.state.MoveCrop(5000, 5000);
    EXPECT_EQ(v.crop(), QList<int>({799, 799, 999, 999}));
    // Dragging inside the crop moves it.
    v.setCrop(100, 100, 300, 300);
    v.drag(QPoint(150, 150), QPoint(160, 170));
    EXPECT_EQ(v.crop(), QList<int>({110, 120, 310, 320}));
}

TEST(CropView, DoubleClickRestoresTheDefault)
{
    View v(-1.0f, CAspectRatio::eRATIO_FREE);
    v.setCrop(100, 100, 300, 300);
    EXPECT_FALSE(v.state.DoubleClick(QPoint(500, 500)));
    EXPECT_EQ(v.crop(), QList<int>({100, 100, 300, 300}));
    EXPECT_TRUE(v.state.DoubleClick(QPoint(200, 200)));
    EXPECT_TRUE(v.state.IsViewEmpty());
    CClampedRect image;
    image.SetRanges(0, 1000, 0, 1000);
    image.Set(0, 0, 1000, 1000);
    v.state.AdoptImageRect(image);
    EXPECT_EQ(v.crop(), QList<int>({0, 0, 999, 999}));
}

TEST(CropView, RelativeCropRoundTrip)
{
    View v(-1.0f, CAspectRatio::eRATIO_FREE);
    Helper::CClampedRectF rel;
    rel.Set(0.25f, 0.25f, 0.75f, 0.75f);
    v.state.SetCropFromRelative(rel);
    EXPECT_EQ(v.crop(), QList<int>({250, 250, 749, 749}));
    const Helper::CClampedRectF back = v.state.GetRelativeCrop();
    EXPECT_NEAR(back.Left(), 0.25f, 0.001f);
    EXPECT_NEAR(back.Right(), 0.75f, 0.001f);
}

// A zero-height image rectangle gives no ratios (no division by zero), so a
// typed A:B is not applied.
TEST(CropView, ZeroHeightImageHasNoRatios)
{
    SCropData data;
    SCropViewState state;
    state.pData = &data;
    state.iUnit = 4;
    CClampedRect image;
    image.SetRanges(0, 500, 0, 0);
    image.Set(0, 0, 500, 0);
    state.AdoptImageRect(image);
    EXPECT_EQ(state.fMinRatio, 0.0f);
    EXPECT_EQ(state.fMaxRatio, 0.0f);
}

// ------------------------------------------------------------------- aids

TEST(CropAids, LinesAndCentreMark)
{
    const SCropLines thirds = CropHelperLines(rect(0, 0, 300, 150), SCropData::kThirds);
    EXPECT_EQ(QList<int>({thirds.x1, thirds.x2, thirds.y1, thirds.y2}), QList<int>({100, 200, 50, 100}));
    const SCropLines golden = CropHelperLines(rect(0, 0, 1000, 1000), SCropData::kGoldenSection);
    EXPECT_EQ(golden.x1, 382);
    EXPECT_EQ(golden.x2, 618);

    SCropData d;
    d.bCenterEnabled = true;
    d.eHelper = SCropData::eHELPER_LINES;
    EXPECT_FALSE(CropCenterMarkShown(rect(0, 0, 80, 200), d));
    EXPECT_TRUE(CropCenterMarkShown(rect(0, 0, 96, 200), d));
    d.eHelper = SCropData::eHELPER_NONE;
    EXPECT_TRUE(CropCenterMarkShown(rect(0, 0, 80, 200), d));
    d.bCenterEnabled = false;
    EXPECT_FALSE(CropCenterMarkShown(rect(0, 0, 80, 200), d));
    EXPECT_EQ(CropCenter(rect(0, 0, 81, 200)), QPoint(41, 100));
}

TEST(CropAids, Spiral)
{
    SCropData d;
    d.eHelper = SCropData::eHELPER_SPIRAL;
    d.fHelperRatio = SCropData::kGoldenSection;
    const QList<SCropSpiralStep> steps = CropSpiralSteps(rect(0, 0, 1000, 618), d, 0);
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_LE(steps.size(), 32);
    EXPECT_EQ(steps[0].arcPart, QRect(QPoint(0, 0), QPoint(618, 618)));
    EXPECT_EQ(steps[0].arcKind, 0);
    // Each step turns clockwise; no part below 5 pixels is split.
    for (int i = 1; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].arcKind, i % 4);
        EXPECT_GE(std::min(steps[i - 1].rest.width(), steps[i - 1].rest.height()), 5);
    }
    // A huge crop still stops after 32 steps.
    d.fHelperRatio = 0.1f;
    EXPECT_LE(CropSpiralSteps(rect(0, 0, 100000000, 100000000), d, 0).size(), 32);
    // Mirrored: the first square on the right.
    d.fHelperRatio = SCropData::kGoldenSection;
    d.bFlipHelperX = true;
    const QList<SCropSpiralStep> flipped = CropSpiralSteps(rect(0, 0, 1000, 618), d, 0);
    EXPECT_EQ(flipped[0].arcPart, QRect(QPoint(382, 0), QPoint(1000, 618)));
    EXPECT_EQ(flipped[0].arcKind, 1);
    d.fHelperRatio = -1.0f;
    EXPECT_TRUE(CropSpiralSteps(rect(0, 0, 1000, 618), d, 0).isEmpty());

    int start = -1;
    EXPECT_EQ(CropSpiralArcRect(QRect(QPoint(0, 0), QPoint(9, 9)), 2, &start), QRect(-10, -10, 19, 19));
    EXPECT_EQ(start, 270);
}

TEST(CropAids, SpiralOrientationHysteresis)
{
    EXPECT_EQ(CropSpiralOrientation(-1, 0.99f), 1);
    EXPECT_EQ(CropSpiralOrientation(-1, 1.0f), 0);
    EXPECT_EQ(CropSpiralOrientation(0, 0.96f), 0);
    EXPECT_EQ(CropSpiralOrientation(0, 0.94f), 1);
    EXPECT_EQ(CropSpiralOrientation(1, 1.04f), 1);
    EXPECT_EQ(CropSpiralOrientation(1, 1.06f), 0);
}

TEST(CropAids, SubtitleLayout)
{
    SCropData d;
    d.strText = QStringLiteral("Text");
    const SCropSubtitleLayout normal = CropSubtitleLayout(rect(0, 0, 800, 600), d, 800, 600);
    ASSERT_TRUE(normal.draw);
    EXPECT_FLOAT_EQ(normal.pointSize, 20.0f);
    EXPECT_EQ(normal.margin, 30);
    EXPECT_EQ(normal.textRect, QRect(0, 30, 800, 540));
    EXPECT_EQ(normal.alignment, int(Qt::AlignHCenter | Qt::AlignBottom));
    d.eTextSize = SCropData::eTXT_SMALL;
    d.bIsBottom = false;
    const SCropSubtitleLayout small = CropSubtitleLayout(rect(0, 0, 800, 600), d, 500, 600);
    EXPECT_FLOAT_EQ(small.pointSize, 15.0f);
    EXPECT_EQ(small.textRect.width(), 500);
    EXPECT_EQ(small.alignment, int(Qt::AlignHCenter | Qt::AlignTop));
    EXPECT_EQ(CropSubtitleLayout(rect(0, 0, 10, 10), d, 10, 10).margin, 1);
    EXPECT_FALSE(CropSubtitleLayout(rect(0, 0, 0, 600), d, 800, 600).draw);
    d.eTextSize = 5;
    EXPECT_FALSE(CropSubtitleLayout(rect(0, 0, 800, 600), d, 800, 600).draw);
}
