/*
 * Runs the painting of the selected mask: strokes, picks and fills change its pixels, and
 * CalcResult then works the effects into the result image. A session starts with BeginPainting,
 * which needs the overlay's display open, and ends with EndPainting, which closes it. In between,
 * SetActive chooses the mode, and each action runs as a block of Begin, steps and End; m_iMode and
 * m_iBlock make a step do nothing when it comes out of turn. The masks, their settings and the
 * effect record live in CMaskRecords, which may be shared with others. SePa_ApplyEffects applies
 * such a record to any image without a painter.
 */
#include "painter/sepa_painter.h"

#include <cmath>
#include <cstring>
#include <iostream>
#include <vector>

#include "engine/resampling.h"
#include "operators/painting/mask_fill_pick.h"
#include "operators/painting/selective_brush.h"

// Uses the given records without owning them, or creates its own when given null. The other
// members are references into these records, so m_OwnRecords and m_Records must stay declared
// before them in the class: members are initialised in that order.
CSePa_Painter::CSePa_Painter(ISePa_PainterOwner *owner, CMaskRecords *records)
    : m_pOwner(owner), m_OwnRecords(records ? nullptr : new CMaskRecords()),
      m_Records(records ? *records : *m_OwnRecords), m_Masks(m_Records.masks()), m_Images(m_Records.images()),
      m_Params(m_Records.paintParams()), m_Effects(m_Records.effects()), m_Overlay(m_Records)
{
    m_Images.SetEmptyImageFill([](TSePa_ImageBuffer &b) { b.SetCheckerboard(); });
    // Cleared masks (by the painter or by whoever holds the records) leave no
    // stroke or pick behind.
    connect(&m_Records, &CMaskRecords::masksChanged, this, [this](CMaskRecords::Change change) {
        if (change == CMaskRecords::Change::Cleared)
            ResetState();
    });
}

CSePa_Painter::~CSePa_Painter() = default;

void CSePa_Painter::Create(const QSize &size)
{
    m_Records.create(size);
}

// Nothing of the painter is reset here: the constructor's connection runs ResetState when the
// records report Cleared.
void CSePa_Painter::Clear()
{
    m_Records.clear();
}

// The cursor image is only a view of m_CursorPixels, so the two have to go together. The position
// -1 lets the next stroke begin anywhere.
void CSePa_Painter::ResetState()
{
    m_iMode = Mode_None;
    m_iBlock = Block_None;
    m_iDataId = -1;
    m_iDabCount = 0;
    m_iLastX = m_iLastY = -1;
    m_BrushArea.Reset();
    m_BaseImage.Destroy();
    m_CursorPixels.Destroy();
    m_BrushCursor = QImage();
}

void CSePa_Painter::ResetEffectParams()
{
    m_Effects.Reset();
}

void CSePa_Painter::PrepareData(bool resetArea)
{
    m_Records.prepareEffects(resetArea);
}

bool CSePa_Painter::HasActiveMask() const
{
    return m_Records.hasActiveMask();
}

// This, the flip, the turns and the crop change the records only. The result image is not
// recalculated here.
void CSePa_Painter::Mirror()
{
    m_Records.mirror();
}

void CSePa_Painter::Flip()
{
    m_Records.flip();
}

void CSePa_Painter::RotateLeft()
{
    m_Records.rotateLeft();
}

void CSePa_Painter::RotateRight()
{
    m_Records.rotateRight();
}

bool CSePa_Painter::Crop(const QRectF &r, std::exception_ptr *fault)
{
    return m_Records.crop(r, fault);
}

bool CSePa_Painter::SaveProject(const QString &dataFolder, QString *error)
{
    return m_Records.saveProject(dataFolder, error);
}

bool CSePa_Painter::LoadProject(const QString &dataFolder, const QSize &imageSize, QString *error,
                                std::exception_ptr *fault)
{
    return m_Records.loadProject(dataFolder, imageSize, error, fault);
}

// ------------------------------------------------------------ painting

namespace {

const char *CalcResultName(int r)
{
    switch (r) {
    case 0: return "MP_SUCCESS";
    case -1: return "MP_OUTOFMEMORY";
    case -2: return "MP_ZEROPOINTER";
    default: return "___UNKNOWN___";
    }
}

} // namespace

// Resets the state before it checks anything, so after a throw no mode, block or base image is
// left from an earlier session.
void CSePa_Painter::BeginPainting()
{
    PrepareData();
    m_BaseImage.Destroy();
    m_CursorPixels.Destroy();
    m_BrushCursor = QImage();
    m_iMode = Mode_None;
    m_iBlock = Block_None;
    m_bMaskWasInactive = false;
    m_iDabCount = 0;
    m_iDataId = -1;
    m_iLastX = m_iLastY = -1;
    m_BrushArea.Reset();
    m_OtherArea.Reset();
    if (!m_Overlay.IsDisplayOpen())
        throw CSePa_ExceptionMasksNotAvailable();
    const SImageRef result = ResultImage();
    const SImageRef source = m_pOwner ? m_pOwner->GetSourceImage() : SImageRef();
    // The effect record has a single width and height for the source, target and base images, so
    // they must agree in size.
    if (!result.IsValid() || !source.IsValid() || result.m_iWidth != source.m_iWidth ||
        result.m_iHeight != source.m_iHeight)
        throw Helper::CExceptionInvalidParameter();
    // Keeps the result as it is before painting. CalcResult passes this copy as the base each
    // time, while the result itself is the target that gets overwritten. The number of bytes
    // copied comes from the copy's size, so the result must be packed the same way, without row
    // padding.
    m_BaseImage.Create(QSize(result.m_iWidth, result.m_iHeight));
    std::memcpy(m_BaseImage.GetData(), result.m_pData, m_BaseImage.ElementCount() * sizeof(unsigned short));
    if (m_pOwner)
        m_Overlay.SetOverlayColor(m_pOwner->GetMaskColor());
}

// Afterwards SelectMask does nothing and BeginPainting throws until the overlay's display is
// opened again.
void CSePa_Painter::EndPainting()
{
    m_iMode = Mode_None;
    m_iBlock = Block_None;
    m_iDataId = -1;
    m_BrushArea.Reset();
    PrepareData();
    m_BaseImage.Destroy();
    m_CursorPixels.Destroy();
    m_BrushCursor = QImage();
    m_Overlay.ReleaseDisplay();
}

void CSePa_Painter::SelectMask(const CSePa_MaskDescription &description)
{
    if (!m_Overlay.IsDisplayOpen())
        return;
    m_Records.selectMask(description);
    m_Overlay.RefreshOverlay();
    CalcResult(nullptr);
    emit SigUpdate(17);
}

// A mode outside Mode_None to Mode_Fill becomes Mode_None, which also drops the data id. An open
// block is not closed here, and the End methods check the mode as well, so change modes between
// blocks.
void CSePa_Painter::SetActive(int mode, int dataId)
{
    std::cout << "CSePa_Painter::SetActive() -> Mode: " << mode << " - DataId: " << dataId << std::endl;
    m_iMode = mode >= Mode_None && mode <= Mode_Fill ? mode : Mode_None;
    m_iDataId = m_iMode == Mode_None ? -1 : dataId;
}

// A quarter of the brush size, kept within 1 to 5 pixels: size 3 gives 1, size 12 gives 3 and size
// 40 gives 5.
int CSePa_Painter::GetDabSpacing(int brushSize)
{
    return Helper::Clamp(brushSize / 4, 1, 5);
}

bool CSePa_Painter::HasMovedEnough(int x, int y) const
{
    if (m_iLastX < 0 || m_iLastY < 0)
        return true;
    const int spacing = GetDabSpacing(m_BrushArea.iSize);
    const qint64 dx = x - m_iLastX, dy = y - m_iLastY;
    // Compares squares, so no root is needed, in 64 bits against overflow. With a spacing of 5, a
    // move by 3 and 4 gives 25 and is enough; 3 and 3 gives 18 and is not.
    return dx * dx + dy * dy >= qint64(spacing) * spacing;
}

SSePa_BrushSettings CSePa_Painter::BrushOfSelected()
{
    return m_Params.Get(m_Masks.selected).GetBrushSettings();
}

// Has to run before DrawAtBrush, which paints at the area stored here. The old area and cursor are
// cleared first, so outside the image or a draw mode none is left to paint with.
void CSePa_Painter::SetBrushPosition(const QPoint &view, const QPoint &image)
{
    m_BrushArea.Reset();
    m_BrushCursor = QImage();
    if (!IsDrawMode())
        return;
    const SImageRef result = ResultImage();
    if (!result.IsValid() || image.x() < 0 || image.y() < 0 || image.x() >= result.m_iWidth ||
        image.y() >= result.m_iHeight)
        return;
    const SSePa_BrushSettings b = BrushOfSelected();
    // Must come before the rendering below, which reads the brush from MP_UI_GetBrushBuffer.
    MP_UI_CalcBrush(b.iStampMode, image.x(), image.y(), result.m_iWidth, result.m_iHeight, result.m_pData,
                    b.fBrushSizeRel, b.fOpacity, b.fEdgeDetect, b.fSoftness);
    m_CursorPixels.Create(QSize(kBrushSide, kBrushSide));
    const QColor c = m_pOwner ? m_pOwner->GetMaskColor() : QColor(224, 224, 32);
    MP_UI_RenderMaskOverlay(kBrushSide, kBrushSide, 0, 0, kBrushSide, kBrushSide, kBrushSide, kBrushSide,
                            MP_UI_GetBrushBuffer(), m_CursorPixels.GetData(), 1, 0.25f, c.red(), c.green(),
                            c.blue());
    // QImage does not copy these pixels, so m_CursorPixels must live as long as the cursor is
    // shown. That is why the cursor is emptied at the top, before the buffer is created again.
    m_BrushCursor = QImage(reinterpret_cast<const uchar *>(m_CursorPixels.GetData()), kBrushSide, kBrushSide,
                           kBrushSide * 4, QImage::Format_ARGB32);
    m_BrushArea.Set(b.iBrushSize, b.fBrushSizeRel, view, image.x(), image.y());
}

// The undo copy is taken once, before the first pixel changes, so one undo takes back the whole
// block. The inactive state is noted now because EndDrawBlock needs to know how the mask was at
// the start.
void CSePa_Painter::BeginBlock(int block, const char *name, const char *inactiveLine)
{
    std::cout << name << std::endl;
    m_iBlock = block;
    const TSePa_MaskBuffer *s = m_Masks.GetSelectedBuffer();
    m_bMaskWasInactive = !s || !s->pParam->bActive;
    if (m_bMaskWasInactive)
        std::cout << inactiveLine << std::endl;
    m_Masks.StoreUndo();
}

void CSePa_Painter::BeginDrawBlock()
{
    if (!IsDrawMode())
        return;
    m_iLastX = m_iLastY = -1;
    m_iDabCount = 0;
    BeginBlock(Block_Draw, "CSePa_Painter::BeginDrawBlock()", "CSePa_Painter::BeginDrawBlock() -> Mask needs to be enabled.");
}

void CSePa_Painter::DrawAtBrush()
{
    if (!IsDrawMode() || m_iBlock != Block_Draw || !m_Masks.HasSelectedMask() || !m_BrushArea.IsValid())
        return;
    TSePa_MaskBuffer *s = m_Masks.GetSelectedBuffer();
    if (!s || !s->HasPixels())
        return;
    const int x = m_BrushArea.iImageX, y = m_BrushArea.iImageY;
    if (!HasMovedEnough(x, y))
        return;
    const int level = Helper::FromRelativeU16(0, 65535, BrushOfSelected().fOpacity);
    // The draw modes follow the dab kinds in order.
    m_Records.paintDab(CMaskRecords::Dab(m_iMode - Mode_Add), x, y, level, &m_BrushArea);
    // Counted and remembered only when a dab is made, so slow moves add up. With a spacing of 5
    // and steps of 2 pixels, the third step, 6 pixels away, paints.
    ++m_iDabCount;
    m_iLastX = x;
    m_iLastY = y;
}

bool CSePa_Painter::EndDrawBlock()
{
    if (!IsDrawMode() || m_iBlock != Block_Draw)
        return false;
    std::cout << "CSePa_Painter::EndDrawBlock() -> " << m_iDabCount << " Brush(es) has/have been committed."
              << std::endl;
    m_iBlock = Block_None;
    if (m_iDabCount < 1)
        return false;
    m_Overlay.RefreshOverlay();
    // The area holds one position only, so it can stand for a stroke of a single dab. More dabs,
    // or a mask that was inactive before, need the whole image.
    CalcResult(m_iDabCount == 1 && !m_bMaskWasInactive ? &m_BrushArea : nullptr);
    return true;
}

void CSePa_Painter::BeginPickBlock()
{
    if (m_iMode == Mode_Pick)
        BeginBlock(Block_Pick, "CSePa_Painter::BeginPickBlock()",
                   "CSePa_Painter::BeginPickBlock() -> Mask needs to be anabled.");
}

// A preview goes into work buffer 2 and needs no open block; a real pick writes into the selected
// mask, inside a pick block. Outside the image a preview is cleared, while a real pick leaves the
// mask as it is.
void CSePa_Painter::PickColor(const QPoint &p, bool preview)
{
    if (m_iMode != Mode_Pick)
        return;
    if (!preview && (m_iBlock != Block_Pick || !m_Masks.HasSelectedMask()))
        return;
    TSePa_MaskBuffer *target = preview ? m_Masks.GetWorkBuffer(2) : m_Masks.GetSelectedBuffer();
    const SImageRef result = ResultImage();
    if (!target || !target->HasPixels() || !result.IsValid())
        return;
    // The pick reads the image at the mask's pixels: only at one size.
    if (target->Width() != result.m_iWidth || target->Height() != result.m_iHeight) {
        std::cout << "CSePa_Painter::PickColor() -> Mask and image differ in size." << std::endl;
        return;
    }
    if (p.x() < 0 || p.y() < 0 || p.x() >= result.m_iWidth || p.y() >= result.m_iHeight) {
        if (preview)
            m_Masks.ClearPickPreview();
        return;
    }
    const SSePa_BrushSettings b = BrushOfSelected();
    MP_UI_CreateMaskAtPos(b.iPickSource == 1 ? 1 : 0, preview ? 0 : 1, p.x(), p.y(), result.m_iWidth,
                          result.m_iHeight, target->GetData(), result.m_pData, b.fTolerance);
    if (preview)
        m_Masks.ShowPickPreview();
    else
        m_Masks.MarkPainted(nullptr);
}

bool CSePa_Painter::EndPickBlock()
{
    if (m_iMode != Mode_Pick || m_iBlock != Block_Pick)
        return false;
    std::cout << "CSePa_Painter::EndPickBlock()" << std::endl;
    // The result is calculated once per block and not at each PickColor, and for the whole image,
    // since a pick is not bound to a brush area. EndFillBlock does the same.
    CalcResult(nullptr);
    m_iBlock = Block_None;
    return true;
}

void CSePa_Painter::BeginPickMaskBlock()
{
    if (m_iMode != Mode_PickMask)
        return;
    std::cout << "CSePa_Painter::BeginPickMaskBlock()" << std::endl;
    m_iBlock = Block_PickMask;
}

// Only reads the mask, so its block stores no undo and calculates nothing.
void CSePa_Painter::PickMask(const QPoint &p)
{
    if (m_iMode != Mode_PickMask || m_iBlock != Block_PickMask || !m_Masks.HasSelectedMask())
        return;
    const TSePa_MaskBuffer *s = m_Masks.GetSelectedBuffer();
    if (!s || !s->HasPixels() || p.x() < 0 || p.y() < 0 || p.x() >= s->Width() || p.y() >= s->Height())
        return;
    Helper::CMono16Buffer::SPixel value;
    value.value = s->GetPixel(p.x(), p.y());
    std::cout << QString("CSePa_Painter::PickMask() -> Pos: %1 / %2 -> Data: %3")
                     .arg(p.x())
                     .arg(p.y())
                     .arg(value.value)
                     .toStdString()
              << std::endl;
    emit SigPixelPicked(m_iDataId, value);
}

bool CSePa_Painter::EndPickMaskBlock()
{
    if (m_iMode != Mode_PickMask || m_iBlock != Block_PickMask)
        return false;
    std::cout << "CSePa_Painter::EndPickMaskBlock()" << std::endl;
    m_iBlock = Block_None;
    emit SigStopPainting();
    return true;
}

void CSePa_Painter::BeginFillBlock()
{
    if (m_iMode == Mode_Fill)
        BeginBlock(Block_Fill, "CSePa_Painter::BeginFillBlock()",
                   "CSePa_Painter::BeginFillBlock() -> Mask needs to be anabled.");
}

void CSePa_Painter::Fill(const QPoint &p)
{
    if (m_iMode != Mode_Fill || m_iBlock != Block_Fill || !m_Masks.HasSelectedMask())
        return;
    TSePa_MaskBuffer *s = m_Masks.GetSelectedBuffer();
    const SImageRef result = ResultImage();
    if (!s || !s->HasPixels() || !result.IsValid())
        return;
    // The position is in image pixels but is used on the mask, so both must have the same size. It
    // also lets the range check below use the image's size for the mask.
    if (s->Width() != result.m_iWidth || s->Height() != result.m_iHeight) {
        std::cout << "CSePa_Painter::Fill() -> Mask and image differ in size." << std::endl;
        return;
    }
    const int level = Helper::FromRelativeU16(0, 65535, BrushOfSelected().fOpacity);
    if (p.x() < 0 || p.y() < 0 || p.x() >= result.m_iWidth || p.y() >= result.m_iHeight) {
        std::cout << "CSePa_Painter::Fill() -> Position isn't within image." << std::endl;
        return;
    }
    MP_UI_FillMaskAtPos(p.x(), p.y(), s->Width(), s->Height(), s->GetData(), uint16_t(level));
    m_Masks.MarkPainted(nullptr);
}

bool CSePa_Painter::EndFillBlock()
{
    if (m_iMode != Mode_Fill || m_iBlock != Block_Fill)
        return false;
    std::cout << "CSePa_Painter::EndFillBlock()" << std::endl;
    CalcResult(nullptr);
    m_iBlock = Block_None;
    return true;
}

bool CSePa_Painter::PerformOnSelectedMask(int operation, bool strong)
{
    if (!m_Masks.HasSelectedMask() || operation < 0 || operation > 2)
        return false;
    m_Masks.StoreUndo();
    if (!m_Masks.PerformOnSelectedMask(operation, strong))
        return false;
    CalcResult(nullptr);
    return true;
}

void CSePa_Painter::CalcResult(const SSePa_BrushArea *area)
{
    const bool brushOnly = area && area->IsValid();
    if (IsDrawMode())
        std::cout << "CSePa_Painter::CalcResult() -> Brush area only: " << (brushOnly ? "Yes" : "No") << std::endl;
    // Must come before the copy below, which would otherwise miss what the records prepare.
    PrepareData();
    // The image pointers go into a copy only: the record the pipeline keeps
    // never points at the window's buffers.
    SPEffectsParams p = m_Effects;
    const SImageRef result = ResultImage();
    const SImageRef source = m_pOwner ? m_pOwner->GetSourceImage() : SImageRef();
    // Pointers and size are set together or not at all, so the calculation never gets an image
    // with another image's size.
    if (result.IsValid() && source.IsValid() && result.m_iWidth == source.m_iWidth &&
        result.m_iHeight == source.m_iHeight && m_BaseImage.Width() == result.m_iWidth &&
        m_BaseImage.Height() == result.m_iHeight) {
        p.pSource = source.m_pData;
        p.pTarget = result.m_pData;
        p.pBase = m_BaseImage.GetData();
        p.iWidth = m_BaseImage.Width();
        p.iHeight = m_BaseImage.Height();
    }
    // Written to both records because p is already a copy; a change to m_Effects alone would not
    // reach this calculation.
    if (brushOnly) {
        m_Effects.iAreaX = p.iAreaX = area->iImageX;
        m_Effects.iAreaY = p.iAreaY = area->iImageY;
        m_Effects.fAreaSizeRel = p.fAreaSizeRel = area->fSizeRel;
    }
    m_iLastCalc = MP_UI_CalcSPEffects(&p);
    std::cout << "CSePa_Painter::CalcResult() -> Calculation: " << CalcResultName(m_iLastCalc) << std::endl;
    if (m_bAnnounceResult)
        emit SigResultChanged();
}

// Works in place on the image. It returns without touching it when no channel is both active and
// has a mask, or when the image is null or empty.
void SePa_ApplyEffects(const SPEffectsParams &record, uint16_t *image, int w, int h, const uint16_t *source, int sw,
                       int sh)
{
    bool active = false;
    for (int i = 0; i < kSPChannelCount; ++i)
        active = active || (record.bActive[i] == 1 && record.pMask[i]);
    if (!active || !image || w <= 0 || h <= 0)
        return;
    SPEffectsParams p = record;
    // CalcResult can leave a brush position in the record; it is taken out here because the whole
    // image is meant.
    p.iAreaX = -1;
    p.iAreaY = -1;
    p.iWidth = w;
    p.iHeight = h;
    p.pBase = image;
    p.pTarget = image;
    // Declared outside the branches because p.pSource may point into it until the calculation is
    // done.
    std::vector<uint16_t> resampled;
    if (source && sw == w && sh == h) {
        p.pSource = source;
    } else if (source && sw > 0 && sh > 0) {
        // Three values per pixel, multiplied as size_t: 30000 by 30000 pixels need 2.7 billion,
        // more than an int holds.
        resampled.resize(std::size_t(w) * std::size_t(h) * 3u);
        MP_MT_zoomAreaRGB48(float(w), float(h), float(w), float(sw), float(sh), 0.0f, 0.0f, float(sw), float(sh),
                            source, resampled.data());
        p.pSource = resampled.data();
    } else {
        p.pSource = image; // no unprocessed image: the effects work on the image itself
    }
    MP_UI_CalcSPEffects(&p);
}
