// The selective painter's model below its window: the masks, the paint
// settings per mask and the effect record that the post-processing stage
// renders. Headless: no widgets, no main window.
#pragma once

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <exception>
#include <memory>

#include "engine/helper_types.h"
#include "operators/painting/selective_paint.h"
#include "session/mask_buffers.h"
#include "painter/sepa_mask_overlay.h"
#include "session/mask_params.h"
#include "session/mask_records.h"

Q_DECLARE_METATYPE(Helper::CMono16Buffer::SPixel)

// What the model paints on: the window's post-processing result (the dabs
// follow its pixels and the recalculation writes into it), the merged image
// before post-processing, and the colour of the mask overlay and cursor.
class ISePa_PainterOwner
{
public:
    virtual ~ISePa_PainterOwner() = default;
    virtual SImageRef GetResultImage() const = 0;
    virtual SImageRef GetSourceImage() const = 0;
    virtual QColor GetMaskColor() const = 0;
};

class CSePa_Painter : public QObject
{
    Q_OBJECT
public:
    // 0 navigate; 1 add, 2 add clip, 3 subtract, 4 subtract clip, 5 smooth
    // (the draw modes); 6 pick colour, 7 pick mask value, 8 fill.
    enum EPaintMode { Mode_None = 0, Mode_Add, Mode_AddClip, Mode_Sub, Mode_SubClip, Mode_Smooth, Mode_Pick,
                      Mode_PickMask, Mode_Fill };
    enum EPaintBlock { Block_None = 0, Block_Draw, Block_Pick, Block_PickMask, Block_Fill };

    // records: the masks to work on (the session's); none: the painter's own.
    explicit CSePa_Painter(ISePa_PainterOwner *owner = nullptr, CMaskRecords *records = nullptr);
    ~CSePa_Painter() override;
    void SetOwner(ISePa_PainterOwner *owner) { m_pOwner = owner; }

    CMaskRecords &Records() { return m_Records; }
    CSePa_MaskContainer &Masks() { return m_Masks; }
    CSePa_ImageContainer &Images() { return m_Images; }
    // The pictures of the masks that the window shows.
    CSePa_MaskOverlay &Overlay() { return m_Overlay; }
    const CSePa_MaskOverlay &Overlay() const { return m_Overlay; }
    CSePa_PaintParams &PaintParams() { return m_Params; }
    const SPEffectsParams *GetEffectParams() const { return &m_Effects; }

    // Creates the masks and the composite images at size (another size
    // releases them first).
    void Create(const QSize &size);
    // Drops masks, paint settings and the effect record.
    void Clear();

    // Points the effect record at the masks as they are now; with resetArea
    // the whole image is recomputed. Every change of a buffer comes here, so
    // the record never keeps a pointer into a released buffer.
    void PrepareData(bool resetArea = true);
    void ResetEffectParams();
    // True when some mask takes part in the result.
    bool HasActiveMask() const;

    // Geometric commands; each then refreshes the effect record. Crop takes
    // the rectangle relative to the image (0..1); false, changing nothing,
    // for a rectangle outside the masks or empty at their size (fault: the
    // exception that refused it).
    void Mirror();
    void Flip();
    void RotateLeft();
    void RotateRight();
    bool Crop(const QRectF &relative, std::exception_ptr *fault = nullptr);

    bool SaveProject(const QString &dataFolder, QString *error = nullptr);
    // As SePaProject::Load.
    bool LoadProject(const QString &dataFolder, const QSize &imageSize, QString *error = nullptr,
                     std::exception_ptr *fault = nullptr);

    // ---- Painting (the masks' display must be open: Overlay().PrepareDisplay())
    // Resets mode, blocks and brush and copies the owner's result as the
    // base of the recalculation. Throws CSePa_ExceptionMasksNotAvailable
    // without an open display, CExceptionInvalidParameter without a result
    // and merged image of one size.
    void BeginPainting();
    // Refreshes the effect record for the pipeline and drops the copies.
    void EndPainting();
    // Selects the mask to paint on (display open), redraws its overlay and
    // the whole result.
    void SelectMask(const CSePa_MaskDescription &description);

    void SetActive(int mode, int dataId);
    int GetMode() const { return m_iMode; }
    int GetBlock() const { return m_iBlock; }
    int GetDataId() const { return m_iDataId; }
    bool IsDrawMode() const { return m_iMode >= Mode_Add && m_iMode <= Mode_Smooth; }
    // The brush in the draw modes; a never valid one otherwise.
    const SSePa_BrushArea *GetBrushArea() const { return IsDrawMode() ? &m_BrushArea : &m_OtherArea; }
    // The brush's cursor picture, made with the brush's last position.
    const QImage &BrushCursor() const { return m_BrushCursor; }
    int GetDabCount() const { return m_iDabCount; }

    // Size / 4, kept in 1..5.
    static int GetDabSpacing(int brushSize);
    bool HasMovedEnough(int x, int y) const;

    void SetBrushPosition(const QPoint &view, const QPoint &image);
    void BeginDrawBlock();
    void DrawAtBrush();
    bool EndDrawBlock();
    void BeginPickBlock();
    void PickColor(const QPoint &image, bool preview);
    bool EndPickBlock();
    void BeginPickMaskBlock();
    void PickMask(const QPoint &image);
    bool EndPickMaskBlock();
    void BeginFillBlock();
    void Fill(const QPoint &image);
    bool EndFillBlock();
    // Erode (0), dilate (1), smooth (2) the selected mask, then recalculate.
    bool PerformOnSelectedMask(int operation, bool strong);

    // Renders the masks from the base copy into the owner's result: only
    // around the brush when area is valid, else all of it.
    void CalcResult(const SSePa_BrushArea *area);
    // The copy of the owner's result taken when painting began (the picture
    // as opened); null and 0 x 0 outside painting.
    SImageRef GetBaseImage()
    {
        return m_BaseImage.IsValid() ? SImageRef(m_BaseImage.GetData(), m_BaseImage.GetSize()) : SImageRef();
    }
    // Result code of the last recalculation (MP_UI_CalcSPEffects), 1 before.
    int LastCalcResult() const { return m_iLastCalc; }
    // Whether recalculations emit SigResultChanged (on unless switched off):
    // the window's opening recalculates the masks the owner already has.
    void SetResultAnnounced(bool on) { m_bAnnounceResult = on; }

signals:
    void SigUpdate(quint32 flags);
    void SigPixelPicked(int dataId, Helper::CMono16Buffer::SPixel value);
    void SigStopPainting();
    // The owner's result was recalculated.
    void SigResultChanged();

private:
    // The painter's own state of a stroke or pick, dropped with the masks.
    void ResetState();
    ISePa_PainterOwner *m_pOwner = nullptr;  // not owned
    int m_iMode = Mode_None;
    int m_iBlock = Block_None;
    bool m_bMaskWasInactive = false;
    int m_iDabCount = 0;
    int m_iDataId = -1;
    int m_iLastX = -1;
    int m_iLastY = -1;
    int m_iLastCalc = 1;
    bool m_bAnnounceResult = true;
    std::unique_ptr<CMaskRecords> m_OwnRecords;
    CMaskRecords &m_Records;
    CSePa_MaskContainer &m_Masks;
    CSePa_ImageContainer &m_Images;
    CSePa_PaintParams &m_Params;
    SPEffectsParams &m_Effects;
    CSePa_MaskOverlay m_Overlay;
    SSePa_BrushArea m_BrushArea;
    SSePa_BrushArea m_OtherArea;
    Helper::CRGB48Buffer m_BaseImage;
    Helper::CARGB32Buffer m_CursorPixels;
    QImage m_BrushCursor;

    SImageRef ResultImage() const { return m_pOwner ? m_pOwner->GetResultImage() : SImageRef(); }
    SSePa_BrushSettings BrushOfSelected();
    void BeginBlock(int block, const char *name, const char *inactiveLine);
};

// The post-processing stage: renders the record's active masks into image
// (w x h, RGB48, in place). source is the unprocessed image (sw x sh); it is
// resampled when its size differs. Nothing active: returns at once.
void SePa_ApplyEffects(const SPEffectsParams &record, uint16_t *image, int w, int h, const uint16_t *source, int sw,
                       int sh);
