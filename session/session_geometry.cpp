// The areas that confine an operator: the payload of one of its geometry
// controls in the live chain, read and written here for the geometry painter
// and the post-processing dock.
#include "session/session.h"

#include <cstring>

#include "pipeline/CPostProcessing.h"

static_assert(CSession::kGeometryAreas * CSession::kGeometryAreaValues == PP_PARAMETER_VALUES,
              "the areas fill one payload");

namespace {

SPPParameter *geometryControl(SPPOperator *element, int row)
{
    if (!element || row < 0 || size_t(row) >= element->parameters.size())
        return nullptr;
    SPPParameter &control = element->parameters[size_t(row)];
    return control.eType == eGEO ? &control : nullptr;
}

} // namespace

bool CSession::isOperatorGeometry(int op, int row) const
{
    return geometryControl(chainOperator(op), row) != nullptr;
}

bool CSession::operatorGeometry(int op, int row, float *areas) const
{
    const SPPParameter *control = geometryControl(chainOperator(op), row);
    if (!control || !areas)
        return false;
    std::memcpy(areas, control->pfValues, sizeof(control->pfValues));
    return true;
}

bool CSession::setOperatorGeometry(int op, int row, const float *areas)
{
    SPPOperator *element = chainOperator(op);
    SPPParameter *control = geometryControl(element, row);
    if (!control || !areas)
        return false;
    const bool changed = std::memcmp(control->pfValues, areas, sizeof(control->pfValues)) != 0;
    std::memmove(control->pfValues, areas, sizeof(control->pfValues));
    announceChain(ChainChange::Control, changed && element->bActive, op, row);
    return true;
}
