/*
 * Turns the selected mask and the pick preview into ARGB images tinted with one colour. Change
 * signals from the mask records run through OnChanged, which redraws the overlay, redraws the
 * preview or marks both stale. Drawing happens only between PrepareDisplay and ReleaseDisplay. The
 * images wrap the pixel buffers instead of copying them, so buffers and images have to be replaced
 * or dropped together.
 */
#include "painter/sepa_mask_overlay.h"

#include <algorithm>
#include <cstring>

#include "operators/painting/selective_brush.h"

CSePa_MaskOverlay::CSePa_MaskOverlay(CMaskRecords &records) : m_Masks(records.masks())
{
    m_Edited = QObject::connect(&records, &CMaskRecords::maskEdited, [this](CSePa_MaskContainer::EChange change,
                                                                            const SSePa_BrushArea *area) {
        OnChanged(change, area);
    });
    // Every operation of the records but a selection, the effect record and
    // the settings may have moved or dropped the pixels drawn so far.
    m_Changed = QObject::connect(&records, &CMaskRecords::masksChanged, [this](CMaskRecords::Change change) {
        using C = CMaskRecords::Change;
        if (change != C::Selected && change != C::Effects && change != C::Settings && change != C::PaintSettings)
            OnChanged(CSePa_MaskContainer::Change_Reshaped, nullptr);
    });
}

CSePa_MaskOverlay::~CSePa_MaskOverlay()
{
    // The connections were made without a receiver object, so Qt would not end them with this
    // object, and the lambdas would go on using a dangling this.
    QObject::disconnect(m_Edited);
    QObject::disconnect(m_Changed);
}

void CSePa_MaskOverlay::OnChanged(CSePa_MaskContainer::EChange change, const SSePa_BrushArea *area)
{
    switch (change) {
    case CSePa_MaskContainer::Change_Selected: UpdateOverlay(area); break;
    case CSePa_MaskContainer::Change_PickPreview: RenderPreview(); break;
    case CSePa_MaskContainer::Change_Reshaped:
        // Nothing is drawn here. Clearing the flag makes the next Change_Selected redraw the whole
        // mask even if it brings a brush area, because the old pixels may no longer match in size
        // or place.
        ++m_OverlayGeneration;
        m_bOverlayValid = false;
        m_bPreviewValid = false;
        break;
    }
}

void CSePa_MaskOverlay::PrepareDisplay()
{
    // Opening twice is allowed: the previous session is closed first. No image is valid until a
    // change is reported after this.
    ReleaseDisplay();
    m_Masks.BeginEditing();
    m_OverlayPixels.Create(m_Masks.GetSize());
    m_PreviewPixels.Create(m_Masks.GetSize());
    m_bOpen = true;
}

void CSePa_MaskOverlay::ReleaseDisplay()
{
    m_Masks.EndEditing();
    m_OverlayPixels.Destroy();
    m_PreviewPixels.Destroy();
    m_ScratchPixels.Destroy();
    m_Overlay = QImage();
    m_Preview = QImage();
    m_bOverlayValid = false;
    m_bPreviewValid = false;
    m_bOpen = false;
    ++m_OverlayGeneration;
}

const QImage &CSePa_MaskOverlay::GetOverlayImage() const
{
    // Falls back to the empty image, so the reference can be used while closed, without a
    // selection or before the first drawing.
    return m_bOpen && m_Masks.selected.IsValidSlot() && m_bOverlayValid ? m_Overlay : m_Empty;
}

void CSePa_MaskOverlay::UpdateOverlay(const SSePa_BrushArea *area)
{
    // Advances even when nothing gets drawn below, whereas the preview leaves it alone.
    ++m_OverlayGeneration;
    m_LastRect = QRect();
    if (!m_bOpen || !m_Masks.selected.IsValidSlot())
        return;
    TSePa_MaskBuffer *s = m_Masks.GetSelectedBuffer();
    const QColor c = m_Color;
    if (!m_bOverlayValid || !area || !area->IsValid()) {
        m_bOverlayValid = false;
        if (!s || !s->HasPixels())
            return;
        const int w = s->Width(), h = s->Height();
        m_OverlayPixels.Create(QSize(w, h)); // the masks may have turned since the display opened
        MP_UI_RenderMaskOverlay(w, h, 0, 0, w, h, w, h, s->GetData(), m_OverlayPixels.GetData(),
                                s->bTransparentOverlay ? 1 : 0, 1.0f, c.red(), c.green(), c.blue());
        // This constructor shares the memory, so later brush updates written into m_OverlayPixels
        // show up without building the image again.
        m_Overlay = QImage(reinterpret_cast<const uchar *>(m_OverlayPixels.GetData()), w, h, w * 4,
                           QImage::Format_ARGB32);
        m_bOverlayValid = true;
        m_LastRect = QRect(0, 0, w, h);
        return;
    }
    if (!s || !s->HasPixels())
        return;
    const int w = s->Width(), h = s->Height();
    // The brush square plus two pixels on each side, clamped to the mask; right and bottom are
    // inclusive. For iSize 10 at iImageX 100, half is 5 and the brush covers 95 to 104, giving
    // left 93 and right 106.
    const int half = Helper::Round(float(area->iSize) * 0.5f);
    const int left = std::max(area->iImageX - half - 2, 0);
    const int top = std::max(area->iImageY - half - 2, 0);
    const int right = std::min(area->iImageX - half + area->iSize + 1, w - 1);
    const int bottom = std::min(area->iImageY - half + area->iSize + 1, h - 1);
    if (right < left || bottom < top)
        return; // the brush lies beside the masks: nothing to redraw
    const QRect r(QPoint(left, top), QPoint(right, bottom));
    // The part is rendered into a packed block of its own width, then copied row by row into the
    // overlay, whose rows are w pixels apart.
    m_ScratchPixels.Create(r.size());
    MP_UI_RenderMaskOverlay(w, h, r.left(), r.top(), r.right() + 1, r.bottom() + 1, r.width(), r.height(),
                            s->GetData(), m_ScratchPixels.GetData(), s->bTransparentOverlay ? 1 : 0, 1.0f, c.red(),
                            c.green(), c.blue());
    for (int y = 0; y < r.height(); ++y)
        std::memcpy(m_OverlayPixels.GetData() + std::size_t(r.top() + y) * std::size_t(w) + std::size_t(r.left()),
                    m_ScratchPixels.GetData() + std::size_t(y) * std::size_t(r.width()),
                    std::size_t(r.width()) * sizeof(unsigned int));
    m_LastRect = r;
}

void CSePa_MaskOverlay::RenderPreview()
{
    const TSePa_MaskBuffer &p = m_Masks.PickPreview();
    // Cleared first, so a pick without pixels leaves no old preview marked valid. Unlike the
    // overlay, the preview is always redrawn whole.
    m_bPreviewValid = false;
    if (!m_bOpen || !p.HasPixels())
        return;
    const int w = p.Width(), h = p.Height();
    m_PreviewPixels.Create(QSize(w, h));
    const QColor c = m_Color;
    MP_UI_RenderMaskOverlay(w, h, 0, 0, w, h, w, h, p.GetData(), m_PreviewPixels.GetData(), 1, 1.0f, c.red(),
                            c.green(), c.blue());
    m_Preview = QImage(reinterpret_cast<const uchar *>(m_PreviewPixels.GetData()), w, h, w * 4,
                       QImage::Format_ARGB32);
    m_bPreviewValid = true;
}
