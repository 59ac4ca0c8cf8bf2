// One entry of the exposure strip: thumbnail, title, "Masterbild" mark.
#include "raw/CRawModuleExposure.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "gui/base_labels.h"
#include "gui/style_sheets.h"
#include "gui/text_file_utils.h"
#include "raw/CRawModuleExposureLabel.h"
#include "raw/CRawModuleExposureSeries.h"

// Shows one exposure as a thumbnail with an elided file name as title and a master mark below. The
// entry holds only an index into the current series, so the name is looked up afresh whenever it
// is shown or resized. Clicks are only signalled; selection is set from outside through
// SetSelected().
CRawModuleExposure::CRawModuleExposure(CRawModuleExposureSeries *strip) : QGroupBox(nullptr), m_pStrip(strip)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    m_pLabel = new CRawModuleExposureLabel(this);
    layout->addWidget(m_pLabel, 0, Qt::AlignHCenter);
    m_pMasterLabel = new QLabel(tr("Masterbild"), this);
    layout->addWidget(m_pMasterLabel, 0, Qt::AlignLeft);
    if (strip)
        connect(m_pLabel, &CRawModuleLabel::SigUpdate, strip, &CRawModuleExposureSeries::SigUpdate);
    // Needs both labels to exist already, since Clear() dereferences them.
    Clear();
}

void CRawModuleExposure::Clear()
{
    ClearLabelPixmap(m_pLabel);
    m_bSelected = false;
    m_bMaster = false;
    // With -1 no exposure is bound, so a later UpdateTitle() returns early and the placeholder
    // title stays.
    m_iExposureIndex = -1;
    m_pLabel->ClearCalcState();
    m_pMasterLabel->hide();
    setTitle(QStringLiteral("___EMPTY___"));
}

void CRawModuleExposure::SetSelected(bool on)
{
    if (m_bSelected == on)
        return;
    m_bSelected = on;
    // The selection shows in the thumbnail label, so only that is repainted, and only on a real
    // change.
    m_pLabel->update();
}

void CRawModuleExposure::UpdateTitle()
{
    CExposureSeries *series = CRawModuleLabel::Series();
    if (!series || !Helper::IsValidIndex(m_iExposureIndex, int(series->m_exposures.size())))
        return;
    CExposure *exposure = series->m_exposures.at(m_iExposureIndex);
    if (!exposure)
        return;
    const QString name = exposure->GetFileName();
    // Escaped because tooltips can be read as rich text: "a<b>.raw" would otherwise lose its
    // "<b>".
    setToolTip(GUI::ToolTipText(name.toHtmlEscaped()));
    setTitle(width() > 0 ? GUI::ElideToWidth(name, QStringLiteral("..."), font(), width()) : QString());
}

void CRawModuleExposure::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit SigClicked();
    QGroupBox::mousePressEvent(event);
}

void CRawModuleExposure::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    // Clear() hides the mark, so m_bMaster is applied again at each show.
    m_pMasterLabel->setVisible(m_bMaster);
    UpdateTitle();
}

void CRawModuleExposure::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    // The elision depends on the width, so a resize must recompute it from the full name.
    UpdateTitle();
}
