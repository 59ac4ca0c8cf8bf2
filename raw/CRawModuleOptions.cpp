// The zoom slider of the RAW adjustment dialog.
#include "raw/CRawModuleOptions.h"

#include <QHBoxLayout>

#include "gui/CSlider.h"
#include "gui/style_sheets.h"
#include "raw/CRawModuleImage.h"

// Couples the zoom slider to the preview in both directions. A moved slider sets the preview's
// relative zoom and then asks for an update, while UpdateZoomSlider copies the preview's zoom back
// after it changed elsewhere.
CRawModuleOptions::CRawModuleOptions(QWidget *parent, CRawModuleImage *preview)
    : GUI::CGlobalSectionFrame(parent), m_pPreview(preview)
{
    setFixedWidth(340);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    QMargins m = layout->contentsMargins();
    // Clamped, as a style may supply a bottom margin under 2 pixels.
    m.setBottom(qMax(0, m.bottom() - 2));
    layout->setContentsMargins(m);
    m_pZoomSlider = new GUI::CSlider(this, tr("Zoom"), QStringLiteral("-"), QStringLiteral("+"));
    m_pZoomSlider->SetGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    m_pZoomSlider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pZoomSlider->SetResetValueRelative(0.0f);
    m_pZoomSlider->SetValueRelative(0.5f, true);
    m_pZoomSlider->SetTracking(true);
    m_pZoomSlider->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Zoom")));
    layout->addSpacing(2);
    layout->addWidget(m_pZoomSlider);
    layout->addSpacing(2);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleOptions::OnZoom);
}

void CRawModuleOptions::UpdateZoomSlider()
{
    if (!m_pPreview)
        return;
    // Set silently, since a signal would run OnZoom and write the value back into the preview.
    m_pZoomSlider->SetValueRelative(m_pPreview->GetZoomRelative(), true);
    m_pZoomSlider->SetEnabled(m_pPreview->CanZoom());
}

void CRawModuleOptions::OnZoom()
{
    if (m_pPreview)
        m_pPreview->SetZoomRelative(m_pZoomSlider->GetValueRelative());
    // Sent even without a preview, so receivers must not take it as proof that the zoom changed.
    emit SigUpdate(4);
}
