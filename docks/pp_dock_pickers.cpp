// The picker kinds of a page (position, spline, colour, line, geometry):
// loading a chain parameter into its picker, resetting it to the picker's
// defaults, and fitting the pickers to the current image.
#include "docks/HDRPostProcessingDockWidget.h"

#include <cstring>

#include "gui/HDRPositionPicker.h"

namespace {

// Points and colour from the payload, as a selection shows them.
void showPayload(HDRPositionPicker *picker, int kind, const float *v)
{
    switch (kind) {
    case ePOS:
        picker->setPoint(v[0], v[1], 0);
        picker->updatePreview();
        break;
    case eSPLINE:
        for (int i = 0; i < 6; ++i)
            picker->setPoint(v[2 * i], v[2 * i + 1], i);
        picker->updatePreview();
        picker->selectMatchingSplinePreset();
        break;
    case eCOLOR:
        picker->setColor(v[2], v[3], v[4]);
        picker->updatePreview();
        break;
    case eLINE:
        picker->setPoint(v[0], v[1], 0);
        picker->setPoint(v[2], v[3], 1);
        picker->updatePreview();
        break;
    case eGEO:
        for (int i = 0; i < HDRPositionPicker::kPoints; ++i)
            picker->setPoint(v[2 * i], v[2 * i + 1], i);
        picker->updatePreview();
        break;
    default:
        break;
    }
}

} // namespace

void HDRPostProcessingDockWidget::loadPickerParameter(const SOperatorPage &page, int kind, size_t n,
                                                      const SPPParameter &parameter)
{
    const std::vector<HDRPositionPicker *> *pickers = page.pickersOfKind(kind);
    if (pickers && n < pickers->size())
        showPayload((*pickers)[n], kind, parameter.pfValues);
}

void HDRPostProcessingDockWidget::resetPickerParameter(const SOperatorPage &page, int kind, size_t n,
                                                       SPPParameter *parameter)
{
    const std::vector<HDRPositionPicker *> *pickers = page.pickersOfKind(kind);
    if (!pickers || n >= pickers->size())
        return;
    static_assert(HDRPositionPicker::kBlockBytes == sizeof(parameter->pfValues), "a picker block is one payload");
    (*pickers)[n]->getDefaultValues(parameter->pfValues);
    showPayload((*pickers)[n], kind, parameter->pfValues);
}

// Position pickers fit their ranges to the current image. (The pickers pick
// on the central preview without needing the chain.)
void HDRPostProcessingDockWidget::adaptPickersToChain()
{
    // Pages built later adapt their pickers as they are built (buildOperatorPage).
    m_bPickersAdapted = true;
    for (const SOperatorPage &page : m_vOperatorPages)
        for (HDRPositionPicker *picker : page.positionPickers)
            picker->adaptToImage();
}

int HDRPostProcessingDockWidget::geometryControlRow(size_t n) const
{
    const SPPOperator *element = currentElement();
    if (!element)
        return -1;
    for (size_t row = 0; row < element->parameters.size(); ++row)
        if (element->parameters[row].eType == eGEO && n-- == 0)
            return int(row);
    return -1;
}

void HDRPostProcessingDockWidget::showGeometryControl(int op, int row)
{
    const SOperatorPage *page = currentPage();
    const SPPOperator *element = currentElement();
    if (!page || !element || op != m_pStackList->currentRow() || row < 0 ||
        size_t(row) >= element->parameters.size() || element->parameters[size_t(row)].eType != eGEO)
        return;
    size_t n = 0;
    for (int i = 0; i < row; ++i)
        n += element->parameters[size_t(i)].eType == eGEO ? 1 : 0;
    loadPickerParameter(*page, eGEO, n, element->parameters[size_t(row)]);
}
