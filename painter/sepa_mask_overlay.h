// The pictures of the selective painter's masks that its window shows: the
// tinted overlay of the selected mask and the pick preview. A view cache of
// the session's masks, redrawn when they tell of a change; open only while the window
// is open on them.
#pragma once

#include <QColor>
#include <QImage>
#include <QMetaObject>
#include <QRect>

#include "engine/helper_buffers.h"
#include "session/mask_buffers.h"
#include "session/mask_records.h"

class CSePa_MaskOverlay
{
public:
    explicit CSePa_MaskOverlay(CMaskRecords &records);
    ~CSePa_MaskOverlay();
    CSePa_MaskOverlay(const CSePa_MaskOverlay &) = delete;
    CSePa_MaskOverlay &operator=(const CSePa_MaskOverlay &) = delete;

    // Opens the masks for editing and the pictures at their size. Throws
    // CSePa_ExceptionMasksNotAvailable when no masks exist.
    void PrepareDisplay();
    void ReleaseDisplay();
    bool IsDisplayOpen() const { return m_bOpen; }
    void SetOverlayColor(const QColor &color) { m_Color = color; }
    // Redraws the overlay: all of it when it is not valid or the area is not
    // given or not valid, else only the brush's square clamped into the masks
    // (nothing when that is empty).
    void UpdateOverlay(const SSePa_BrushArea *area);
    void RefreshOverlay() { UpdateOverlay(nullptr); }
    const QImage &GetOverlayImage() const;
    const QImage &GetPreviewImage() const { return m_bPreviewValid ? m_Preview : m_Empty; }
    // Counts the changes of the overlay's pixels, which a stroke redraws in
    // place: views keeping a copy of the overlay compare it.
    quint64 OverlayGeneration() const { return m_OverlayGeneration; }
    // Overlay pixels redrawn by the last update (whole or brush square).
    QRect LastOverlayRect() const { return m_LastRect; }

private:
    CSePa_MaskContainer &m_Masks;
    QMetaObject::Connection m_Edited, m_Changed;
    bool m_bOpen = false;
    bool m_bOverlayValid = false;
    bool m_bPreviewValid = false;
    quint64 m_OverlayGeneration = 0;
    QColor m_Color = QColor(224, 224, 32);
    QImage m_Overlay, m_Preview, m_Empty;
    Helper::CARGB32Buffer m_OverlayPixels, m_PreviewPixels, m_ScratchPixels;
    QRect m_LastRect;

    void OnChanged(CSePa_MaskContainer::EChange change, const SSePa_BrushArea *area);
    void RenderPreview();
};
