// The geometry painter's top panel (see the header).
#include "tools/CGePaTopControls.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include <algorithm>

#include "engine/helper_types.h"
#include "gui/HDRSlider.h"
#include "tools/CGeometryLabel.h"
#include "tools/CGeometryPainter.h"

namespace {
// Connects three sliders with the shape values of the selected area, in both directions.
// ShowSelected copies the area into the sliders, and CopyToSelected copies the sliders back when
// one of them reports a change. SigUpdate goes out while a slider is being changed and
// SigUpdateGeometry when the change is finished. After the selection changes, ShowSelected must
// run before a slider is used, or the previous area's values would be written into the new one.
QString tooltip(const QString &text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }
} // namespace

CGePaTopControls::CGePaTopControls(CGeometryPainter *painter) : GUI::CGlobalSectionFrame(painter), m_pPainter(painter)
{
    auto *row = new QHBoxLayout(this);
    row->addStretch(1);
    // 2.6 percent of the painter's width, but at least 20: a width of 1000 gives 26, a width of
    // 600 gives 16 and so 20. It is computed once here, so the painter needs its width before this
    // panel is built.
    const int spacing = std::max(20, Helper::Round(0.026f * float(painter->width())));
    const auto make = [&](const QString &title, const QString &min, const QString &max, const QString &tip) {
        auto *s = new HDRSlider(this, title, min, max, QStringLiteral("%"), 0, 100, 5, 0, true,
                                QStringLiteral("stop:0 #3f3f3f, stop:1 #dfdfdf"), true);
        s->setFixedWidth(200);
        s->setSpinBoxWidth(28);
        s->setDefaultValueRelative(0.5f);
        s->setToolTip(tooltip(tip));
        connect(s, &HDRSlider::controlUpdated, this, &CGePaTopControls::OnSliderControlUpdated);
        connect(s, &HDRSlider::controlFinished, this, &CGePaTopControls::OnSliderControlFinished);
        return s;
    };
    m_pShape = make(tr("Rundung"), tr("Raute"), tr("Rechteck"), tr("tooltip Geometry Window Exponent"));
    m_pSharpness = make(tr("Schärfe"), tr("Weich"), tr("Scharf"), tr("tooltip Geometry Window Sharpness"));
    m_pIntensity = make(tr("Stärke"), tr("Gering"), tr("Hoch"), tr("tooltip Geometry Window Intensity"));
    row->addWidget(m_pShape);
    row->addSpacing(spacing);
    row->addWidget(m_pSharpness);
    row->addSpacing(spacing);
    row->addWidget(m_pIntensity);
    row->addStretch(1);
}

void CGePaTopControls::UpdateEnabled()
{
    const bool selected = m_pPainter->Label()->SelectedIndex() >= 0;
    for (HDRSlider *s : {m_pShape, m_pSharpness, m_pIntensity})
        s->setEnabledSilently(selected);
}

void CGePaTopControls::ShowSelected()
{
    const CGeometry *area = m_pPainter->Label()->Area(m_pPainter->Label()->SelectedIndex());
    if (!area)
        return;
    // Without the blockers the first setValueRelative could run CopyToSelected while the other two
    // sliders still hold the previous area's values, and overwrite the new area with them.
    const QSignalBlocker a(m_pShape), b(m_pSharpness), c(m_pIntensity);
    m_pShape->setValueRelative(area->Shape().fExponent);
    m_pSharpness->setValueRelative(area->Shape().fSharpness);
    m_pIntensity->setValueRelative(area->Shape().fIntensity);
}

// Writes all three values, since the slots are not told which slider moved. Returns false without
// a selected area, and the slots then stay silent.
bool CGePaTopControls::CopyToSelected()
{
    CGeometry *area = m_pPainter->Label()->Area(m_pPainter->Label()->SelectedIndex());
    if (!area)
        return false;
    area->Shape().fExponent = m_pShape->getValueRelative();
    area->Shape().fSharpness = m_pSharpness->getValueRelative();
    area->Shape().fIntensity = m_pIntensity->getValueRelative();
    return true;
}

void CGePaTopControls::OnSliderControlUpdated()
{
    if (CopyToSelected())
        emit SigUpdate();
}

void CGePaTopControls::OnSliderControlFinished()
{
    if (CopyToSelected())
        emit SigUpdateGeometry();
}
