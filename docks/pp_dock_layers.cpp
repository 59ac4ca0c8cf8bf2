// The effects list narrowed by category and panorama flag, and the layer
// icon and tool tip of every stack entry (blend mode, geometry areas).
#include "docks/HDRPostProcessingDockWidget.h"

#include <QCoreApplication>
#include <QIcon>
#include <QListWidgetItem>
#include <QPushButton>

#include "gui/theme_icons.h"
#include "pipeline/CPostProcessing.h"

// ------------------------------------------------------------ filter list

void HDRPostProcessingDockWidget::filterButtonClicked()
{
    const QObject *from = sender();
    // All and none set the seven category buttons; panorama stays as it is.
    if (from && (from == m_pCategoryButtons[0] || from == m_pCategoryButtons[9])) {
        const bool on = from == m_pCategoryButtons[0];
        for (int c = 1; c <= 7; ++c)
            if (m_pCategoryButtons[c])
                m_pCategoryButtons[c]->setChecked(on);
    }
    updateFilterList();
}

void HDRPostProcessingDockWidget::updateFilterList()
{
    if (m_pPostProcessList) {
        const bool panorama = m_pCategoryButtons[8] && m_pCategoryButtons[8]->isChecked();
        for (int i = 0; i < m_pPostProcessList->count(); ++i) {
            QListWidgetItem *item = m_pPostProcessList->item(i);
            // An item knows its category only by its background colour.
            const QColor colour = item->background().color();
            for (int c = 1; c <= 7; ++c)
                if (m_pCategoryButtons[c] && colour == operatorTypeColor(c))
                    item->setHidden(!m_pCategoryButtons[c]->isChecked());
            if (panorama) {
                const int k = findOperatorIndex(item->data(Qt::UserRole).toUInt());
                if (hasCatalogueIndex(k) && !m_vDefinitions[size_t(k)].bPano)
                    item->setHidden(true);
            }
        }
    }
    updateListHeader();
}

// -------------------------------------------------------- layer decorations

void HDRPostProcessingDockWidget::UpdateLayerDecorations()
{
    if (!m_pStackList)
        return;
    // No itemChanged may reach the stack editing: an icon is no check change.
    const bool blocked = m_pStackList->blockSignals(true);
    for (int row = 0; row < m_pStackList->count() && m_pCurrentPostProcessing; ++row)
        if (QListWidgetItem *item = m_pStackList->item(row))
            SetLayerDecoration(item, m_pCurrentPostProcessing->GetLayerKind(row));
    m_pStackList->blockSignals(blocked);
}

void HDRPostProcessingDockWidget::SetLayerDecoration(QListWidgetItem *item, int kind)
{
    if (!item)
        return;
    static const char *const icons[4] = {"Layer_00_normal", "Layer_01_lighten", "Layer_00_normal+selective",
                                         "Layer_01_lighten+selective"};
    const bool available = kind >= 0 && kind < 4;
    item->setIcon(GUI::ThemeIcon(available ? icons[kind] : "Layer_xx_impossible"));
    const QString word = !available ? tr("nicht verfügbar") : (kind == 0 || kind == 2) ? tr("normal") : tr("aktiv");
    const int k = pageIndexOfItem(item);
    const QString kernel = hasCatalogueIndex(k) ? m_vDefinitions[size_t(k)].kernel : QString();
    item->setToolTip(QStringLiteral("<H4><p>") + tr("Layer Effekt: ") + word + QStringLiteral("<br/><br/>") +
                     catalogueText(QStringLiteral("tooltip ") + kernel) + QStringLiteral("</p></H4><p></p>"));
}
