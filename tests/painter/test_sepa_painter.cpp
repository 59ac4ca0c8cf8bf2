// The painting model: the effect record follows the masks through creation,
// geometric commands, Clear and project loads; the stage renders only masked
// pixels and takes the unprocessed image at any size.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

#include "painter/sepa_painter.h"

namespace {

// Each test drives a painter that has no owner and compares the record from GetEffectParams with
// the mask buffers it must describe. PaintLeftHalf writes mask values directly and then calls
// MarkPainted and PrepareData before the record is read. Commands that replace or release the
// buffers are followed by checks that the record's pointers and sizes moved along. The last test
// hands such a record to SePa_ApplyEffects with plain pixel vectors.
const CSePa_MaskDescription kExposeNeg(0, kSPExposeNeg);

// Full mask over the left half of the painter's masks.
void PaintLeftHalf(CSePa_Painter &painter)
{
    TSePa_MaskBuffer *b = painter.Masks().GetBuffer(kExposeNeg);
    for (int y = 0; y < b->Height(); ++y)
        for (int x = 0; x < b->Width() / 2; ++x)
            b->GetData()[y * b->Width() + x] = 65535;
    // MarkPainted takes no argument that names the mask, so the selection has to be set first.
    // PrepareData comes last to bring the effect record in line with the new mask state.
    painter.Masks().selected = kExposeNeg;
    painter.Masks().MarkPainted();
    painter.PrepareData();
}

std::vector<uint16_t> Grey(int w, int h, uint16_t v)
{
    return std::vector<uint16_t>(std::size_t(w) * std::size_t(h) * 3u, v);
}

} // namespace

TEST(SePaPainter, EffectRecordFollowsMasks)
{
    CSePa_Painter painter;
    EXPECT_EQ(painter.GetEffectParams()->iAreaX, -1);
    EXPECT_FALSE(painter.HasActiveMask());
    for (int i = 0; i < kSPTextureCount; ++i)
        EXPECT_EQ(painter.GetEffectParams()->iTextureIdx[i], -1);

    painter.Create(QSize(8, 6));
    EXPECT_FALSE(painter.HasActiveMask());
    PaintLeftHalf(painter);
    EXPECT_TRUE(painter.HasActiveMask());
    // Fetched once and read again after RotateLeft and Clear, so the painter has to keep updating
    // this same record object.
    const SPEffectsParams *e = painter.GetEffectParams();
    EXPECT_EQ(e->pMask[kSPExposeNeg], painter.Masks().GetBuffer(kExposeNeg)->GetData());
    EXPECT_EQ(e->iMaskWidth, 8);
    EXPECT_FLOAT_EQ(e->fStrength[kSPExposeNeg], 1.0f);

    // A left turn of 8 x 6 masks sends (x, y) to (y, 7 - x). The painted (0, 0) lands at (0, 7),
    // and the empty (7, 0) lands at (0, 0).
    painter.RotateLeft();
    EXPECT_EQ(e->iMaskWidth, 6);
    EXPECT_EQ(e->iMaskHeight, 8);
    EXPECT_EQ(e->pMask[kSPExposeNeg], painter.Masks().GetBuffer(kExposeNeg)->GetData());
    // Left half, turned left, is the bottom half.
    EXPECT_EQ(painter.Masks().GetBuffer(kExposeNeg)->GetPixel(0, 7), 65535);
    EXPECT_EQ(painter.Masks().GetBuffer(kExposeNeg)->GetPixel(0, 0), 0);

    painter.Clear();
    EXPECT_FALSE(painter.HasActiveMask());
    for (int i = 0; i < kSPChannelCount; ++i)
        EXPECT_EQ(e->pMask[i], nullptr);
}

TEST(SePaPainter, CropOutsideChangesNothing)
{
    CSePa_Painter painter;
    painter.Create(QSize(200, 100));
    PaintLeftHalf(painter);
    // The first rectangle reaches 0.5 + 0.6 = 1.1 of the width and the second has no width, so
    // both are refused.
    EXPECT_FALSE(painter.Crop(QRectF(0.5, 0.0, 0.6, 0.5)));
    EXPECT_FALSE(painter.Crop(QRectF(0.2, 0.2, 0.0, 0.5)));
    EXPECT_EQ(painter.Masks().GetSize(), QSize(200, 100));
    EXPECT_TRUE(painter.HasActiveMask());
    // Keeps columns 50 to 149 of 200. The paint ended at column 99, so new column 0 is painted and
    // new column 99, the old 149, is empty.
    ASSERT_TRUE(painter.Crop(QRectF(0.25, 0.0, 0.5, 1.0)));
    EXPECT_EQ(painter.Masks().GetSize(), QSize(100, 100));
    EXPECT_EQ(painter.Masks().GetBuffer(kExposeNeg)->GetPixel(0, 0), 65535);
    EXPECT_EQ(painter.Masks().GetBuffer(kExposeNeg)->GetPixel(99, 0), 0);
    EXPECT_EQ(painter.GetEffectParams()->pMask[kSPExposeNeg], painter.Masks().GetBuffer(kExposeNeg)->GetData());
}

TEST(SePaPainter, FailedLoadLeavesNoPointerIntoReleasedMasks)
{
    QTemporaryDir dir;
    CSePa_Painter painter;
    painter.Create(QSize(8, 6));
    PaintLeftHalf(painter);
    ASSERT_TRUE(painter.SaveProject(dir.path()));
    // The stored resolution does not fit this image.
    QString error;
    // The old masks are gone even though the load fails, so the record must hold null here and not
    // the earlier buffer.
    EXPECT_FALSE(painter.LoadProject(dir.path(), QSize(4, 4), &error));
    EXPECT_FALSE(painter.HasActiveMask());
    EXPECT_EQ(painter.GetEffectParams()->pMask[kSPExposeNeg], nullptr);
    ASSERT_TRUE(painter.LoadProject(dir.path(), QSize(8, 6)));
    EXPECT_TRUE(painter.HasActiveMask());
}

TEST(SePaPainter, StageChangesOnlyMaskedPixelsAtAnySourceSize)
{
    CSePa_Painter painter;
    painter.Create(QSize(16, 8));
    PaintLeftHalf(painter);
    const int w = 32, h = 16;
    for (const QSize &sourceSize : {QSize(32, 16), QSize(64, 32), QSize(10, 5)}) {
        std::vector<uint16_t> image = Grey(w, h, 20000);
        const std::vector<uint16_t> source = Grey(sourceSize.width(), sourceSize.height(), 20000);
        SePa_ApplyEffects(*painter.GetEffectParams(), image.data(), w, h, source.data(), sourceSize.width(),
                          sourceSize.height());
        // Columns 2 and 29 of 32 fall near columns 1 and 14 of the 16 mask columns, well away from
        // the edge between the painted and the empty half.
        const uint16_t left = image[(std::size_t(h / 2) * w + 2) * 3];
        const uint16_t right = image[(std::size_t(h / 2) * w + w - 3) * 3];
        EXPECT_NE(left, 20000) << sourceSize.width();
        EXPECT_EQ(right, 20000) << sourceSize.width();
    }

    painter.Clear();
    std::vector<uint16_t> image = Grey(w, h, 20000);
    SePa_ApplyEffects(*painter.GetEffectParams(), image.data(), w, h, nullptr, 0, 0);
    EXPECT_EQ(image, Grey(w, h, 20000));
}
