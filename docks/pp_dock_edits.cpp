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

// The index of the control among the list; -1 when it is not in it.
template <typename T>
int indexOf(const std::vector<T *> &list, const QObject *control)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == control)
            return int(i);
    return -1;
}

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

const SOperatorPage *HDRPostProcessingDockWidget::currentPage() const
{
    if (!m_pStackList || m_pStackList->count() == 0)
        return nullptr;
    const QListWidgetItem *item = m_pStackList->currentItem();
    if (!item)
        return nullptr;
    const int k = pageIndexOfItem(item);
    if (!hasCatalogueIndex(k))
        return nullptr;
    return &m_vOperatorPages[size_t(k)];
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

void HDRPostProcessingDockWidget::parameterValueChanged()
{
    if (!m_pStackList || m_pStackList->count() == 0)
        return;
    const SOperatorPage *page = currentPage();
    if (!page)
        return;
    const QObject *from = sender();

    // The sender's kind and its index among its kind's controls; the
    // parameter index counts the controls of the kinds stored before it.
    const std::vector<HDRPositionPicker *> *pickerLists[] = {&page->positionPickers, &page->linePickers,
                                                           &page->splinePickers, &page->colorPickers};
    const int pickerKinds[] = {ePOS, eLINE, eSPLINE, eCOLOR};
    int kind = -1, index = -1;
    size_t parameter = 0;
    HDRPositionPicker *picker = nullptr;
    if ((index = indexOf(page->sliders, from)) >= 0) {
        kind = eSLIDER;
    } else {
        parameter = page->sliders.size();
        for (int i = 0; i < 4 && kind < 0; ++i) {
            if ((index = indexOf(*pickerLists[i], from)) >= 0) {
                kind = pickerKinds[i];
                picker = (*pickerLists[i])[size_t(index)];
            } else {
                parameter += pickerLists[i]->size();
            }
        }
        if (kind < 0) {
            index = indexOf(page->combos, from);
            if (index < 0)
                index = indexOf(page->opacitySpinBoxes, from);
            if (index >= 0)
                kind = eCOMBO;
            else
                parameter += page->combos.size();
        }
        if (kind < 0 && (index = indexOf(page->geometryPickers, from)) >= 0) {
            kind = eGEO;
            picker = page->geometryPickers[size_t(index)];
        }
    }
    if (kind < 0)
        return;
    parameter += size_t(index);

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
        block[0] = page->sliders[size_t(index)]->getValueRelative();
        count = 1;
        changed = std::fabs(stored[0] - block[0]) >= kSliderThreshold;
        break;
    }
    case eCOMBO: {
        if (size_t(index) >= page->combos.size() || size_t(index) >= page->opacitySpinBoxes.size())
            return;
        block[0] = float(page->combos[size_t(index)]->currentData(Qt::UserRole).toInt());
        block[1] = float(page->opacitySpinBoxes[size_t(index)]->value());
        count = 2;
        changed = std::fabs(stored[0] - block[0]) >= kBlendModeThreshold ||
                  std::fabs(stored[1] - block[1]) >= kOpacityThreshold;
        break;
    }
    default: {
        static_assert(HDRPositionPicker::kFloats == PP_PARAMETER_VALUES, "a picker block is one payload");
        picker->getValues(block);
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

void HDRPostProcessingDockWidget::geometryButtonPressed()
{
    const SOperatorPage *page = currentPage();
    if (!page)
        return;
    const QObject *from = sender();
    enum Action { kNone, kEdit, kCopy, kPaste, kDelete };
    Action action = kNone;
    HDRPositionPicker *picker = nullptr;
    size_t geometry = 0;
    for (size_t k = 0; k < page->geometryPickers.size() && action == kNone; ++k) {
        if (k < page->geometryEditButtons.size() && page->geometryEditButtons[k] == from)
            action = kEdit;
        else if (k < page->geometryCopyButtons.size() && page->geometryCopyButtons[k] == from)
            action = kCopy;
        else if (k < page->geometryPasteButtons.size() && page->geometryPasteButtons[k] == from)
            action = kPaste;
        else if (k < page->geometryDeleteButtons.size() && page->geometryDeleteButtons[k] == from)
            action = kDelete;
        if (action != kNone) {
            picker = page->geometryPickers[k];
            geometry = k;
        }
    }
    if (!picker)
        return;
    std::cout << "corresponding GeometryPicker found" << std::endl;

    switch (action) {
    case kEdit: {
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
    case kCopy: {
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
    case kPaste: {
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
    case kDelete:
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
    case kNone:
        break;
    }
}

// ------------------------------------------------------------ texture buttons

void HDRPostProcessingDockWidget::textureButtonPressed()
{
    const SOperatorPage *page = currentPage();
    if (!page)
        return;
    const int k = indexOf(page->textureButtons, sender());
    // Texture sliders come first on a page: button k belongs to slider k.
    if (k < 0 || size_t(k) >= page->sliders.size())
        return;
    HDRSlider *slider = page->sliders[size_t(k)];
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
