// The exposure dock.
#include "docks/HDRExposureDockWidget.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <iostream>

#include "docks/HDRExposureGroupBox.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "gui/CComboBox.h"
#include "gui/HDRExposureLabel.h"
#include "gui/HDRSlider.h"
#include "session/session.h"

namespace {

// Qt breaks long tool tips into lines only when they are rich text. The text is inserted as it is,
// so markup in it takes effect.
QString wrappedToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

void logStep(double start, const char *text)
{
    std::cout << int(MP_GetElapsedTime(start)) << " ms - " << text << std::endl;
}

} // namespace

HDRExposureDockWidget::HDRExposureDockWidget(const QString &title, QWidget *parent, CSession *session,
                                             Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags), m_pSession(session)
{
    // The content widget follows the layout's size hint and is not stretched to the dock.
    m_pContentLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pContentLayout->setSpacing(5);
    m_pContentLayout->setContentsMargins(9, 11, 7, 11);

    // Weight presets: built and kept, never shown.
    double step = MP_GetTime();
    auto *presets = new QGroupBox(tr("HDR WeightPresets"), m_pContentWidget);
    presets->setToolTip(wrappedToolTip(tr("tooltip HDRWeightPreset Groupbox")));
    presets->setFixedHeight(50);
    auto *presetLayout = new QVBoxLayout(presets);
    presetLayout->setContentsMargins(4, 1, 4, 5);
    m_pPresetComboBox = new GUI::CComboBox(presets);
    // The position in this list is the preset number that goes to the session or to
    // ApplyHDRWeightPreset(), so the order must not change on its own.
    for (const char *key : {QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset custom"),
                            QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset equal"),
                            QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset Luminance"),
                            QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset Congruence"),
                            QT_TRANSLATE_NOOP("HDRExposureDockWidget", "HDR WeightPreset LuminanceCongruence")})
        m_pPresetComboBox->addItem(QIcon(), tr(key));
    m_pPresetComboBox->setMaxVisibleItems(10);
    {
        // The start value is set silently and before the connection below, so building the dock
        // weights nothing.
        const bool blocked = m_pPresetComboBox->blockSignals(true);
        m_pPresetComboBox->setCurrentIndex(1);
        m_pPresetComboBox->blockSignals(blocked);
    }
    connect(m_pPresetComboBox, &QComboBox::currentIndexChanged, this, &HDRExposureDockWidget::comboBoxIndexChanged);
    presetLayout->addWidget(m_pPresetComboBox);
    m_pContentLayout->addWidget(presets);
    presets->setVisible(false);
    logStep(step, "HDRWeightPresets");

    step = MP_GetTime();
    m_iShownExposures = 0;
    m_pGroupBox = new HDRExposureGroupBox(m_pContentWidget, m_pSession);
    m_pContentLayout->addWidget(m_pGroupBox);
    // The panel's edits leave through the dock's own signals of the same
    // names, connected before the dock's reactions so that the window's run first.
    connect(m_pGroupBox, &HDRExposureGroupBox::activateExposure, this, &HDRExposureDockWidget::activateExposure);
    connect(m_pGroupBox, &HDRExposureGroupBox::syntheticExposure, this, &HDRExposureDockWidget::syntheticExposure);
    connect(m_pGroupBox, &HDRExposureGroupBox::deleteExposure, this, &HDRExposureDockWidget::deleteExposure);
    connect(m_pGroupBox, &HDRExposureGroupBox::displayExposureColour, this, &HDRExposureDockWidget::displayExposureColour);
    connect(m_pGroupBox, &HDRExposureGroupBox::displayExposureWeightmap, this,
            &HDRExposureDockWidget::displayExposureWeightmap);
    connect(m_pGroupBox, &HDRExposureGroupBox::globalWeightChanged, this, &HDRExposureDockWidget::globalWeightChanged);
    connect(m_pGroupBox, &HDRExposureGroupBox::synExposureValueChanged, this,
            &HDRExposureDockWidget::synExposureValueChanged);
    // These two run after the forwarded signals above, as Qt calls slots in the order of
    // connection: the highlights are cleared once directly connected listeners have handled the
    // request.
    connect(m_pGroupBox, &HDRExposureGroupBox::displayExposureColour, this,
            &HDRExposureDockWidget::resetLabelHighlights);
    connect(m_pGroupBox, &HDRExposureGroupBox::displayExposureWeightmap, this,
            &HDRExposureDockWidget::resetLabelHighlights);
    connect(m_pGroupBox, &HDRExposureGroupBox::selectWeightColor, this, &HDRExposureDockWidget::selectWeightColor);
    m_pGroupBox->setToolTip(wrappedToolTip(tr("tooltip Belichtungsreihenbild an/aus")));
    logStep(step, "HDRGroupBoxes");

    step = MP_GetTime();
    auto *spacer = new QWidget(m_pContentWidget);
    spacer->setFixedHeight(200);
    spacer->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
    m_pContentLayout->addWidget(spacer);
    logStep(step, "spacerItem");

    // A dock without a session is allowed; comboBoxIndexChanged() then weights the shown series
    // itself.
    if (m_pSession)
        connect(m_pSession, &CSession::weightsChanged, this, &HDRExposureDockWidget::showSessionWeights);
}

HDRExposureDockWidget::~HDRExposureDockWidget() = default;

void HDRExposureDockWidget::getInfoText(QString *out)
{
    if (out)
        *out = tr("HDRExposureDockWidget ostrel");
}

void HDRExposureDockWidget::setExposureSeries(CExposureSeries *series, bool refreshOnly)
{
    const int count = series ? int(series->m_exposures.size()) : 0;
    // The dock does not own the series, so it has to outlive its display here. An empty series
    // counts as none, and a refresh leaves the pointer alone.
    if (!refreshOnly)
        m_pShownSeries = count > 0 ? series : nullptr;
    // A refresh passes the first exposure on with the flag set and changes neither title, height
    // nor counter. With nothing to show it does nothing.
    if (refreshOnly) {
        if (count > 0)
            m_pGroupBox->setExposure(series->m_exposures.first(), true);
        return;
    }
    if (count > 0) {
        // Read before the group box gets the exposure, so the content height below rests on the
        // size it had until then: 300 gives (300 + 20) * 1 = 320.
        const int height = m_pGroupBox->height();
        m_iShownExposures = 0;
        // Only the first exposure of a series is ever shown.
        m_pGroupBox->setExposure(series->m_exposures.first(), false);
        m_iShownExposures = 1;
        // The total of the series goes into the title, although only one exposure is shown; %n
        // lets the translation choose singular or plural.
        m_sTitle = tr("Belichtungsreihe mit %n Bild(ern)", "", count);
        m_pContentWidget->setFixedHeight((height + 20) * m_iShownExposures);
        return;
    }
    // For null or an empty series the panel is given no exposure and the title loses its count.
    m_pGroupBox->setExposure(nullptr, false);
    m_sTitle = tr("Belichtungsreihe");
}

void HDRExposureDockWidget::resetExposureDisplayFlag(CExposureSeries *series)
{
    // Only the counter is reset; the panel keeps its exposure until the next setExposureSeries().
    if (series && !series->m_exposures.isEmpty())
        m_iShownExposures = 0;
}

void HDRExposureDockWidget::scrollToTop()
{
    m_pScrollArea->verticalScrollBar()->setValue(0);
}

void HDRExposureDockWidget::resetLabelHighlights()
{
    // Both labels are cleared whichever of the two views was asked for, so no highlight from the
    // earlier view remains.
    m_pGroupBox->imageLabel()->setHighlighted(false);
    m_pGroupBox->weightLabel()->setHighlighted(false);
}

void HDRExposureDockWidget::showSessionWeights()
{
    // The change comes from the session. Unblocked, the combo box would send it back through
    // weightPresetChosen as if the user had picked it.
    const bool blocked = m_pPresetComboBox->blockSignals(true);
    m_pPresetComboBox->setCurrentIndex(m_pSession->shownWeightPreset());
    m_pPresetComboBox->blockSignals(blocked);
    // Without a chosen preset only the combo box follows the session; the panel is not filled
    // again.
    if (!m_pSession->isWeightPresetChosen())
        return;
    if (CExposureSeries *series = m_pSession->series())
        setExposureSeries(series, false);
}

void HDRExposureDockWidget::comboBoxIndexChanged(int index)
{
    if (m_pSession) {
        // The session owns the weights and the chosen preset; the window
        // applies it, merges and shows the result here.
        emit weightPresetChosen(index);
        return;
    }
    // Without a session the dock weights the series it shows.
    CExposureSeries *series = m_pShownSeries;
    // The series last passed to a full setExposureSeries() is weighted; with none there is nothing
    // to do.
    if (!series || series->m_exposures.isEmpty())
        return;
    series->ApplyHDRWeightPreset(index);
    // A full update rather than a refresh, so panel, title and height are all set again from the
    // new weights.
    setExposureSeries(series, false);
}

void HDRExposureDockWidget::ResetPresetToIndex(int index)
{
    // The session takes the preset first, then the combo box is set to match. Without a session
    // only the combo box moves and the shown series keeps its weights.
    if (m_pSession)
        m_pSession->selectWeightPreset(index);
    // Blocked so that comboBoxIndexChanged() does not treat the reset as a choice and weight the
    // series.
    const bool blocked = m_pPresetComboBox->blockSignals(true);
    m_pPresetComboBox->setCurrentIndex(index);
    m_pPresetComboBox->blockSignals(blocked);
}
