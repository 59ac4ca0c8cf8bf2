// Edits on a parameter page: a control's new value goes into the selected
// chain element (recomputed when the element is active), the geometry
// buttons (painter, copy, paste, delete) and the texture-select buttons.
#include "docks/HDRPostProcessingDockWidget.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QListWidgetItem>
#include <QPushButton>

#include <cmath>
#include <cstring>
#include <iostream>

#include "app/CSessionSettings.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/CTextureSelector.h"
#include "gui/HDRMessageBox.h"
#include "gui/HDRPositionPicker.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "gui/spin_boxes.h"
#include "gui/dock_host.h"
#include "pipeline/CPostProcessing.h"
#include "gui/window_parts.h"

HDRPostProcessingDockWidget::SEditSeams HDRPostProcessingDockWidget::s_EditSeams;

namespace {

// Smallest change of a slider's relative value that counts (a float).
constexpr float kSliderThreshold = 0.0002f;
constexpr float kBlendModeThreshold = 0.002f;
constexpr float kOpacityThreshold = 0.001f;

} // namespace

// ------------------------------------------------------------ outside reach

bool HDRPostProcessingDockWidget::askEditQuestion(const QString &title, const QString &text)
{
    if (s_EditSeams.askYesNo)
        return s_EditSeams.askYesNo(title, text);
    HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
    return box.isYesClicked();
}

void HDRPostProcessingDockWidget::togglePreviewMode()
{
    if (s_EditSeams.togglePreviewMode) {
        s_EditSeams.togglePreviewMode();
        return;
    }
    // The button's handlers switch the session's flag and recompute the
    // shown result at the new size before this returns.
    if (m_pHost && m_pHost->imagePreview()) {
        CImagePreviewBase *preview = m_pHost->imagePreview();
        preview->setPreviewModeChecked(!preview->isPreviewModeChecked());
    }
}

void HDRPostProcessingDockWidget::processPendingEvents()
{
    if (s_EditSeams.processEvents)
        s_EditSeams.processEvents();
    else
        QCoreApplication::processEvents();
}

double HDRPostProcessingDockWidget::clockMs() const
{
    if (s_EditSeams.clockMs)
        return s_EditSeams.clockMs();
    static const double origin = MP_GetTime();
    return MP_GetElapsedTime(origin);
}

bool HDRPostProcessingDockWidget::previewModeOn() const
{
    const CSessionSettings *session = CSessionSettings::instance();
    return session && session->previewMode;
}

// ---------------------------------------------------------- current element

int HDRPostProcessingDockWidget::currentPageIndex() const
{
    if (!m_pStackList || m_pStackList->count() == 0)
        return -1;
    const QListWidgetItem *item = m_pStackList->currentItem();
    if (!item)
        return -1;
    const int k = pageIndexOfItem(item);
    return hasCatalogueIndex(k) ? k : -1;
}

const SOperatorPage *HDRPostProcessingDockWidget::currentPage() const
{
    const int k = currentPageIndex();
    return k < 0 ? nullptr : &operatorPage(k);
}

SPPOperator *HDRPostProcessingDockWidget::currentElement() const
{
    if (!m_pCurrentPostProcessing || !m_pStackList)
        return nullptr;
    const QListWidgetItem *item = m_pStackList->currentItem();
    const int row = m_pStackList->currentRow();
    std::vector<SPPOperator> &ops = m_pCurrentPostProcessing->Operators();
    if (!item || row < 0 || size_t(row) >= ops.size())
        return nullptr;
    const int k = pageIndexOfItem(item);
    if (!hasCatalogueIndex(k) || ops[size_t(row)].uiId != m_vDefinitions[size_t(k)].uiId)
        return nullptr;
    return &ops[size_t(row)];
}

bool HDRPostProcessingDockWidget::isCurrentItemChecked() const
{
    const QListWidgetItem *item = m_pStackList ? m_pStackList->currentItem() : nullptr;
    return item && item->checkState() == Qt::Checked;
}

// ----------------------------------------------------------- parameter edits

void HDRPostProcessingDockWidget::controlChanged(const SPPControlBinding &binding)
{
    // A control of a page that is not shown edits nothing.
    if (binding.page < 0 || binding.page != currentPageIndex())
        return;
    const SOperatorPage &page = operatorPage(binding.page);
    const int kind = binding.kind;
    const size_t index = binding.index;
    const size_t parameter = size_t(binding.row);

    // An element that does not match the page (an older preset's layout, an
    // unknown operator) is never written past its parameters or into a
    // parameter of another kind.
    SPPOperator *element = currentElement();
    if (!element || parameter >= element->parameters.size() || element->parameters[parameter].eType != kind)
        return;
    const float *stored = element->parameters[parameter].pfValues;

    // The new payload, and whether it differs from the stored one by a step
    // that shows.
    float block[PP_PARAMETER_VALUES];
    int count = 0;
    bool changed = false;
    switch (kind) {
    case eSLIDER: {
        if (index >= page.sliders.size())
            return;
        block[0] = page.sliders[index]->getValueRelative();
        count = 1;
        changed = std::fabs(stored[0] - block[0]) >= kSliderThreshold;
        break;
    }
    case eCOMBO: {
        if (index >= page.combos.size() || index >= page.opacitySpinBoxes.size())
            return;
        block[0] = float(page.combos[index]->currentData(Qt::UserRole).toInt());
        block[1] = float(page.opacitySpinBoxes[index]->value());
        count = 2;
        changed = std::fabs(stored[0] - block[0]) >= kBlendModeThreshold ||
                  std::fabs(stored[1] - block[1]) >= kOpacityThreshold;
        break;
    }
    default: {
        const std::vector<HDRPositionPicker *> *pickers = page.pickersOfKind(kind);
        if (!pickers || index >= pickers->size())
            return;
        static_assert(HDRPositionPicker::kFloats == PP_PARAMETER_VALUES, "a picker block is one payload");
        (*pickers)[index]->getValues(block);
        count = PP_PARAMETER_VALUES;
        const int compared = kind == ePOS ? 2 : kind == eLINE ? 4 : kind == eSPLINE ? 12 : kind == eCOLOR ? 5 : 256;
        changed = std::memcmp(block, stored, sizeof(float) * size_t(compared)) != 0;
        break;
    }
    }

    // The session marks the chain for a step that shows and announces the
    // edit of an operator that is on (the main window then recomputes when
    // the chain is marked); an operator that is off never asks.
    m_pSession->setOperatorControl(m_pStackList->currentRow(), int(parameter), block, count, changed);
    // The blend mode decides the entry's icon.
    if (kind == eCOMBO)
        UpdateLayerDecorations();
}

// ----------------------------------------------------------- geometry buttons

void HDRPostProcessingDockWidget::geometryButtonPressed(int pageIndex, size_t geometry, EGeometryButton button)
{
    // The buttons of a page that is not shown do nothing.
    if (pageIndex < 0 || pageIndex != currentPageIndex())
        return;
    const std::vector<HDRPositionPicker *> &pickers = operatorPage(pageIndex).geometryPickers;
    if (geometry >= pickers.size())
        return;
    HDRPositionPicker *picker = pickers[geometry];
    std::cout << "corresponding GeometryPicker found" << std::endl;

    switch (button) {
    case EGeometryButton::Edit: {
        // The painter is modal and processes events: one at a time.
        if (!m_pHost || !m_pHost->hasGeometryPainter() || m_bGeometryEditRunning)
            return;
        // The painter edits the session's control; the picker follows its announcements.
        const int row = geometryControlRow(geometry);
        if (row < 0)
            return;
        const bool wasPreview = previewModeOn();
        if (!wasPreview)
            togglePreviewMode();  // the painter works on the preview image
        const SPPOperator *element = currentElement();
        const QString caption = element ? element->name : QString();
        m_bGeometryEditRunning = true;
        const bool shown = m_pHost->showGeometryPainter(m_pStackList->currentRow(), row, caption);
        m_bGeometryEditRunning = false;
        if (!shown)
            return;
        if (previewModeOn() != wasPreview)
            togglePreviewMode();
        UpdateLayerDecorations();
        break;
    }
    case EGeometryButton::Copy: {
        m_bGeometryCopied = true;
        for (const SOperatorPage &p : m_vOperatorPages)
            for (QPushButton *paste : p.geometryPasteButtons)
                paste->setEnabled(true);
        float shapes[HDRPositionPicker::kGeometryAreas * 8];
        static_assert(sizeof(shapes) == sizeof(m_GeometryClipboard), "the clipboard holds 32 shapes");
        for (int area = 0; area < HDRPositionPicker::kGeometryAreas; ++area) {
            float *s = shapes + 8 * area;
            picker->getGeometryShape(s, s + 1, s + 2, s + 3, s + 4, s + 5, s + 6, s + 7, area);
        }
        std::memcpy(m_GeometryClipboard, shapes, sizeof(shapes));
        break;
    }
    case EGeometryButton::Paste: {
        if (SafetyQueriesEnabled() &&
            !askEditQuestion(tr("Geometrien einfügen"),
                             tr("Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?")))
            return;
        float shapes[HDRPositionPicker::kGeometryAreas * 8];
        std::memcpy(shapes, m_GeometryClipboard, sizeof(shapes));
        for (int area = 0; area < HDRPositionPicker::kGeometryAreas; ++area) {
            const float *s = shapes + 8 * area;
            picker->setGeometryShape(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], area);
        }
        picker->emitValueUpdated();
        UpdateLayerDecorations();
        break;
    }
    case EGeometryButton::Delete:
        if (SafetyQueriesEnabled() &&
            !askEditQuestion(tr("Alle Geometrien löschen"),
                             tr("Sollen alle Geometrien für diesen Effekt entfernt werden?"))) {
            UpdateLayerDecorations();
            return;
        }
        picker->resetToDefaults(true);
        picker->emitValueUpdated();
        UpdateLayerDecorations();
        break;
    }
}

// ------------------------------------------------------------ texture buttons

void HDRPostProcessingDockWidget::textureButtonPressed(int pageIndex, size_t sliderIndex)
{
    if (pageIndex < 0 || pageIndex != currentPageIndex())
        return;
    const SOperatorPage &page = operatorPage(pageIndex);
    if (sliderIndex >= page.sliders.size())
        return;
    HDRSlider *slider = page.sliders[sliderIndex];
    // The main window's chooser; a dock without a main window keeps its own.
    const MainWindowServices &services = GetMainWindowServices();
    CTextureSelector *selector = services.textureSelector ? services.textureSelector() : nullptr;
    if (!selector) {
        if (!m_pTextureSelector)
            m_pTextureSelector = new CTextureSelector(this);
        selector = m_pTextureSelector;
    }
    const int slot = selector->SelectForSlider(slider);
    if (slot < 0)
        return;
    slider->setValueSilently(slot);
    emit slider->valueUpdated();
}
