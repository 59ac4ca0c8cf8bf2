// The layer effect of a chain element: its blend mode and geometry areas.
#include "pipeline/CPostProcessing.h"

int CPostProcessing::GetLayerKind(int index) const
{
    if (index < 0 || size_t(index) >= m_vOperators.size())
        return 4;
    const SPPOperator &op = m_vOperators[size_t(index)];
    int kind = 4;
    for (const SPPParameter &p : op.parameters) {
        if (p.eType == eCOMBO) {
            kind = p.pfValues[0] != 0.0f ? 1 : 0;
        } else if (p.eType == eGEO) {
            // Float 0 of each 8-float shape is its kind: 0 is an unused shape.
            for (int area = 0; area < 32; ++area)
                if (p.pfValues[8 * area] != 0.0f) {
                    kind += 2;
                    break;
                }
        }
    }
    return kind;
}
