// Mask slots and the mask container: allocation of the enabled masks,
// geometric tasks on occupied masks, clipboard and undo.
#include <gtest/gtest.h>

#include <sstream>

#include "session/mask_buffers.h"

namespace {

const CSePa_MaskDescription kExposePlus(0, 1);
const CSePa_MaskDescription kExposeMinus(0, 2);

// Fills the mask with 1 + x + 10 y and marks it occupied.
void Number(TSePa_MaskBuffer &b)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.GetData()[y * b.Width() + x] = static_cast<unsigned short>(1 + x + 10 * y);
    b.pParam->bOccupied = true;
}

std::vector<unsigned short> Values(const TSePa_MaskBuffer &b)
{
    return std::vector<unsigned short>(b.GetData(), b.GetData() + b.ElementCount());
}

} // namespace

TEST(SePaBuffers, TransformsMoveEveryPixel)
{
    TSePa_MaskBuffer src(9, 1, true, true);
    src.Create(QSize(3, 2));
    Number(src);
    TSePa_MaskBuffer rot(0, -1, true, true), back(0, -1, true, true);
    rot.Create(QSize(2, 3));
    back.Create(QSize(3, 2));
    ASSERT_TRUE(src.RotateLeft(rot));
    ASSERT_TRUE(rot.RotateRight(back));
    EXPECT_EQ(Values(back), Values(src));
    // Into the source's own non-square size a rotation fails.
    EXPECT_FALSE(src.RotateLeft(back));

    TSePa_MaskBuffer m(0, -1, true, true);
    m.Create(QSize(3, 2));
    ASSERT_TRUE(src.Mirror(m));
    EXPECT_EQ(Values(m), (std::vector<unsigned short>{3, 2, 1, 13, 12, 11}));
    ASSERT_TRUE(src.Flip(m));
    EXPECT_EQ(Values(m), (std::vector<unsigned short>{11, 12, 13, 1, 2, 3}));

    TSePa_MaskBuffer c(0, -1, true, true);
    c.Create(QSize(2, 1));
    EXPECT_TRUE(src.Crop(QRect(QPoint(1, 1), QPoint(2, 1)), c));
    EXPECT_EQ(Values(c), (std::vector<unsigned short>{12, 13}));
    EXPECT_FALSE(src.Crop(QRect(QPoint(2, 1), QPoint(3, 1)), c));
    EXPECT_EQ(src.GetPixel(3, 0), 0);
    EXPECT_EQ(src.GetPixel(-1, 0), 0);

    TSePa_ImageBuffer img, imgRot;
    img.Create(QSize(2, 1));
    imgRot.Create(QSize(1, 2));
    for (int i = 0; i < 6; ++i)
        img.GetData()[i] = static_cast<unsigned short>(i + 1);
    ASSERT_TRUE(img.RotateRight(imgRot));
    EXPECT_EQ(std::vector<unsigned short>(imgRot.GetData(), imgRot.GetData() + 6),
              (std::vector<unsigned short>{1, 2, 3, 4, 5, 6}));
}

TEST(SePaMaskContainer, CreateAllocatesWorkBuffersAndEnabledMasksOnce)
{
    CSePa_MaskContainer c;
    EXPECT_FALSE(c.GetBuffer(kExposePlus)->HasPixels());
    c.Create(QSize(800, 600));
    EXPECT_EQ(c.BufferCount(), 10);
    EXPECT_EQ(c.ByteCount(), 9600000);
    TSePa_MaskBuffer *b = c.GetBuffer(kExposePlus);
    b->GetData()[0] = 5;
    c.Create(QSize(800, 600));
    EXPECT_EQ(c.GetBuffer(kExposePlus)->GetData()[0], 5);
    c.Create(QSize(600, 800));
    EXPECT_EQ(c.GetBuffer(kExposePlus)->GetSize(), QSize(600, 800));
    EXPECT_EQ(c.GetBuffer(kExposePlus)->GetData()[0], 0);
    EXPECT_EQ(c.GetBuffer(CSePa_MaskDescription(0, 3))->GetData(), nullptr);
    EXPECT_EQ(c.GetBuffer(CSePa_MaskDescription(0, 13))->GetSize(), QSize(600, 800));

    EXPECT_THROW(c.Create(QSize(0, 5)), Helper::CExceptionInvalidParameter);
    EXPECT_FALSE(c.IsCreated());
    EXPECT_FALSE(c.GetBuffer(kExposePlus)->HasPixels());
}

TEST(SePaMaskContainer, RotationsAndMirrorCarryOccupiedMasks)
{
    CSePa_MaskContainer c;
    c.Create(QSize(4, 2));
    Number(*c.GetBuffer(kExposePlus));
    c.GetBuffer(kExposeMinus)->GetData()[0] = 99; // unoccupied: zeroed by any task
    c.RotateRight(0);
    EXPECT_EQ(c.GetSize(), QSize(2, 4));
    const TSePa_MaskBuffer *b = c.GetBuffer(kExposePlus);
    EXPECT_EQ(b->GetSize(), QSize(2, 4));
    EXPECT_EQ(b->GetPixel(1, 0), 1); // old top-left at top-right
    EXPECT_TRUE(b->pParam->bOccupied);
    EXPECT_EQ(c.GetBuffer(kExposeMinus)->GetSize(), QSize(2, 4));
    EXPECT_EQ(c.GetBuffer(kExposeMinus)->GetData()[0], 0);
    EXPECT_EQ(c.GetWorkBuffer(0)->GetSize(), QSize(2, 4));

    const std::vector<unsigned short> rotated = Values(*b);
    c.RotateLeft(0);
    c.RotateRight(0);
    c.Mirror(0);
    c.Mirror(0);
    c.Flip(0);
    c.Flip(0);
    EXPECT_EQ(Values(*c.GetBuffer(kExposePlus)), rotated);
}

TEST(SePaMaskContainer, CropInsideAndOutside)
{
    CSePa_MaskContainer c;
    c.Create(QSize(200, 100));
    TSePa_MaskBuffer *b = c.GetBuffer(kExposePlus);
    b->GetData()[20 * 200 + 10] = 77;
    b->pParam->bOccupied = true;

    std::ostringstream log;
    std::streambuf *old = std::cout.rdbuf(log.rdbuf());
    c.Crop(0, 10, 20, 110, 70);
    std::cout.rdbuf(old);
    EXPECT_NE(log.str().find("CSePa_BufferContainer::Crop() -> TL = 20/10   BR = 69/109"), std::string::npos);
    EXPECT_EQ(c.GetSize(), QSize(100, 50));
    EXPECT_EQ(c.GetBuffer(kExposePlus)->GetPixel(0, 0), 77);

    // Outside or empty rectangles change nothing.
    for (const QRect &bad : {QRect(50, 0, 60, 10), QRect(-1, 0, 10, 10), QRect(5, 5, 0, 4)}) {
        EXPECT_THROW(c.Crop(0, bad.left(), bad.top(), bad.left() + bad.width(), bad.top() + bad.height()),
                     Helper::CExceptionInvalidParameter);
        EXPECT_EQ(c.GetSize(), QSize(100, 50));
        EXPECT_EQ(c.GetBuffer(kExposePlus)->GetPixel(0, 0), 77);
    }
}

TEST(SePaMaskContainer, ClipboardUndoInvertClear)
{
    CSePa_MaskContainer c;
    c.Create(QSize(3, 2));
    c.selected = kExposePlus;
    Number(*c.GetBuffer(kExposePlus));
    ASSERT_TRUE(c.CopySelectedMask());
    c.selected = kExposeMinus;
    ASSERT_TRUE(c.PasteToSelectedMask());
    EXPECT_EQ(Values(*c.GetBuffer(kExposeMinus)), Values(*c.GetBuffer(kExposePlus)));
    EXPECT_TRUE(c.GetBuffer(kExposeMinus)->pParam->bActive);

    // A rotation forgets the clipboard.
    c.selected = kExposePlus;
    c.CopySelectedMask();
    c.RotateLeft(0);
    c.selected = kExposeMinus;
    EXPECT_FALSE(c.PasteToSelectedMask());

    ASSERT_TRUE(c.StoreUndo());
    ASSERT_TRUE(c.ClearSelectedMask());
    EXPECT_FALSE(c.GetBuffer(kExposeMinus)->pParam->bOccupied);
    EXPECT_TRUE(c.UndoSelectedMask());
    EXPECT_TRUE(c.GetBuffer(kExposeMinus)->pParam->bOccupied);
    EXPECT_FALSE(c.UndoSelectedMask());

    c.ClearSelectedMask();
    ASSERT_TRUE(c.InvertSelectedMask());
    for (unsigned short v : Values(*c.GetBuffer(kExposeMinus)))
        EXPECT_EQ(v, 65535);
    EXPECT_TRUE(c.GetBuffer(kExposeMinus)->pParam->bOccupied);

    c.selected = CSePa_MaskDescription();
    EXPECT_FALSE(c.InvertSelectedMask());
}

TEST(SePaMaskContainer, TypeRecordsPerSlotAndFallback)
{
    CSePa_MaskContainer c;
    const CSePa_MaskDescription sharpen(0, 6);
    SSePa_MaskTypeParam *own = c.GetParam(sharpen);
    EXPECT_EQ(own->iTypeKind, 1);
    EXPECT_EQ(own->iIndex, 6);
    EXPECT_NE(own, c.GetParam(CSePa_MaskDescription(0, 8)));
    // Composite, Texture and 3D slots are never enabled: the fallback, reset.
    SSePa_MaskTypeParam *fallback = c.GetParam(CSePa_MaskDescription(1, 0, true));
    fallback->fCOM_ZoomRel = 0.9f;
    EXPECT_EQ(c.GetParam(CSePa_MaskDescription(2, 3, true)), fallback);
    EXPECT_FLOAT_EQ(fallback->fCOM_ZoomRel, 0.5f);
    EXPECT_EQ(c.GetShared3DParam()->iTypeKind, 4);
    EXPECT_EQ(c.GetShared3DParam()->iIndex, -1);
    // Release brings every record back to its defaults.
    c.Create(QSize(4, 4));
    own->fTXT_GammaRRel = 0.1f;
    own->strCOM_ImagePath = "x";
    c.Release();
    EXPECT_FLOAT_EQ(own->fTXT_GammaRRel, 0.5f);
    EXPECT_TRUE(own->strCOM_ImagePath.isEmpty());
}

TEST(SePaImageContainer, NoEnabledCompositeMaskMeansCreatedWithoutBuffers)
{
    CSePa_ImageContainer images;
    EXPECT_FALSE(images.GetBuffer(0)->HasPixels());
    images.Create(QSize(800, 600));
    EXPECT_TRUE(images.IsCreated());
    EXPECT_EQ(images.GetSize(), QSize(800, 600));
    EXPECT_EQ(images.BufferCount(), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(images.GetBuffer(i)->HasPixels());
        EXPECT_EQ(images.GetBuffer(i)->pParam->iDataKind, 13);
        EXPECT_EQ(images.GetBuffer(i)->pParam->iIndex, i);
    }
    EXPECT_FALSE(images.GetBuffer(4)->HasPixels());
    // The tasks keep the common size in step with the masks.
    images.RotateRight(4);
    EXPECT_EQ(images.GetSize(), QSize(600, 800));
    EXPECT_THROW(images.Crop(4, 0, 0, 700, 10), Helper::CExceptionInvalidParameter);
    EXPECT_EQ(images.GetSize(), QSize(600, 800));
    images.Release();
    EXPECT_FALSE(images.IsCreated());
    EXPECT_EQ(images.GetSize(), QSize(0, 0));
}
