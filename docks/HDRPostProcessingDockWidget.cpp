// The post-processing dock: construction and life cycle.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QListWidgetItem>
#include <QMouseEvent>
#include <QStackedWidget>

#include "gui/CComboBox.h"

namespace {
HDRPostProcessingDockWidget *s_pDock = nullptr;
} // namespace

void _QRadarLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    emit clicked();
}

HDRPostProcessingDockWidget::HDRPostProcessingDockWidget(const QString &title, QWidget *parent,
                                                         Qt::WindowFlags flags)
    : CPostProcessingDockBase(title, parent, flags)
{
    s_pDock = this;
}

HDRPostProcessingDockWidget::~HDRPostProcessingDockWidget()
{
    for (QListWidgetItem *item : m_vCatalogueItems)
        delete item;
    if (s_pDock == this)
        s_pDock = nullptr;
}

HDRPostProcessingDockWidget *HDRPostProcessingDockWidget::instance() { return s_pDock; }

void HDRPostProcessingDockWidget::getInfoText(QString *out)
{
    if (out)
        *out = m_sInfoText;
}
void HDRPostProcessingDockWidget::SaveProject(QSettings *, const QString &) {}
void HDRPostProcessingDockWidget::LoadProject(QSettings *, const QString &) {}
void HDRPostProcessingDockWidget::setSettingsPath(const QString &folder) { m_sSettingsPath = folder; }
void HDRPostProcessingDockWidget::restoreCollapsibles() {}
void HDRPostProcessingDockWidget::saveCollapsibles() {}
void HDRPostProcessingDockWidget::setCurrentPostProcessing(CPostProcessing *chain) { m_pCurrentPostProcessing = chain; }
bool HDRPostProcessingDockWidget::isKernelAvailable(const QString &kernel) const
{
    return m_KnownKernels.contains(kernel, Qt::CaseInsensitive);
}
int HDRPostProcessingDockWidget::getFilmTypeIndex() const { return 0; }
void HDRPostProcessingDockWidget::updateListHeader() {}
void HDRPostProcessingDockWidget::ResetAllFilterButtons() {}
void HDRPostProcessingDockWidget::UpdateRadarLabel(float, float) {}
void HDRPostProcessingDockWidget::ResetRadarState() {}
void HDRPostProcessingDockWidget::SetRadarToolTip(const QString &) {}

void HDRPostProcessingDockWidget::selectOperator(int) {}
void HDRPostProcessingDockWidget::removeOperator(QListWidgetItem *) {}
void HDRPostProcessingDockWidget::removeAllOperators() {}
void HDRPostProcessingDockWidget::resetOperator(QListWidgetItem *) {}
void HDRPostProcessingDockWidget::operatorItemChanged(QListWidgetItem *) {}
void HDRPostProcessingDockWidget::operatorOrderChanged() {}
void HDRPostProcessingDockWidget::choosenFilterButtonClicked() {}
void HDRPostProcessingDockWidget::modeButtonClicked() {}
void HDRPostProcessingDockWidget::finishModeButtonClicked() {}
void HDRPostProcessingDockWidget::updateFilterTMList() {}
void HDRPostProcessingDockWidget::filterButtonClicked() {}
void HDRPostProcessingDockWidget::updateFilterList() {}
void HDRPostProcessingDockWidget::panoramaModeClicked() {}
void HDRPostProcessingDockWidget::radiusDisplayClicked() {}
void HDRPostProcessingDockWidget::removeFilterButtonMargins() {}
void HDRPostProcessingDockWidget::SetFilmTypPrePost() {}
void HDRPostProcessingDockWidget::OnRadarLock() {}
void HDRPostProcessingDockWidget::RadarLabelClicked() {}
void HDRPostProcessingDockWidget::radarTypIndexChanged() {}
void HDRPostProcessingDockWidget::RadarWindowButtonClicked() {}
void HDRPostProcessingDockWidget::tonemappingEdgeProtectSliderClicked() {}

// Slots of later areas (parameter edits, texture and geometry buttons, layer
// browser, layer decorations).
void HDRPostProcessingDockWidget::parameterValueChanged() {}
void HDRPostProcessingDockWidget::textureButtonPressed() {}
void HDRPostProcessingDockWidget::geometryButtonPressed() {}
void HDRPostProcessingDockWidget::layermodeTypBrowserButtonClicked() {}
void HDRPostProcessingDockWidget::UpdateLayerDecorations() {}

// ---------------------------------------------------------------------------
// filled by the catalogue/pages/lists file
void HDRPostProcessingDockWidget::AddEffectsToStackedWidget(const QDomDocument &) {}
// filled by the catalogue/pages/lists file
int HDRPostProcessingDockWidget::findOperatorIndex(uint32_t id) const
{
    for (size_t k = 0; k < m_vCatalogueItems.size(); ++k)
        if (m_vCatalogueItems[k]->data(Qt::UserRole).toUInt() == id)
            return int(k);
    return 0;
}
// filled by the catalogue/pages/lists file
void HDRPostProcessingDockWidget::buildOperatorPage(const QDomElement &, const QString &) {}
// filled by the catalogue/pages/lists file
void HDRPostProcessingDockWidget::AddEffectsToListWidgets() {}
// filled by the catalogue/pages/lists file
void HDRPostProcessingDockWidget::fillLayerModeComboBox(GUI::CComboBox *) {}
// filled by the catalogue/pages/lists file
SPPOperator HDRPostProcessingDockWidget::newOperatorInstance(int) const { return SPPOperator(); }
// filled by the catalogue/pages/lists file
QListWidgetItem *HDRPostProcessingDockWidget::addOperator(QListWidgetItem *, bool) { return nullptr; }
// filled by the catalogue/pages/lists file
QListWidgetItem *HDRPostProcessingDockWidget::addOperator(QListWidgetItem *item) { return addOperator(item, true); }
// filled by the catalogue/pages/lists file
QListWidgetItem *HDRPostProcessingDockWidget::addNewOperator(QListWidgetItem *) { return nullptr; }
// filled by the catalogue/pages/lists file
QListWidgetItem *HDRPostProcessingDockWidget::copyOperator(QListWidgetItem *) { return nullptr; }
// filled by the catalogue/pages/lists file
void HDRPostProcessingDockWidget::listItemEntered(QListWidgetItem *) {}
// filled by the catalogue/pages/lists file
void HDRPostProcessingDockWidget::opactiySpinBoxValueChanged() {}

// filled by the catalogue/pages/lists file
HDRTonemappingListWidget::HDRTonemappingListWidget(QWidget *parent) : QListWidget(parent) {}
// filled by the catalogue/pages/lists file
void HDRTonemappingListWidget::contextMenuEvent(QContextMenuEvent *event) { QListWidget::contextMenuEvent(event); }
// filled by the catalogue/pages/lists file
void HDRTonemappingListWidget::contextClick() {}
// filled by the catalogue/pages/lists file
HDRPostProcessListWidget::HDRPostProcessListWidget(HDRPostProcessingDockWidget *dock)
    : HDRTonemappingListWidget(dock), m_pDock(dock)
{
}
// filled by the catalogue/pages/lists file
void HDRPostProcessListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    HDRTonemappingListWidget::contextMenuEvent(event);
}
// filled by the catalogue/pages/lists file
void HDRPostProcessListWidget::contextClick() {}
