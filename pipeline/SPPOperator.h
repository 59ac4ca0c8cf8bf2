// The operator instance record of the post-processing chain (SPPOperator) and
// its parameters (SPPParameter). The same record serves as catalogue
// definition, chain instance and preset row; the post-processing dock extends
// its use, not its definition.
#pragma once

#include <QString>

#include <cstdint>
#include <cstring>
#include <vector>

// Parameter kinds. The codes are stored in preset files as "eType".
enum EPPParameterType
{
    eSLIDER = 0,  // [0] relative slider position 0..1
    ePOS = 1,     // [0] x, [1] y
    eSPLINE = 2,  // [0..11] six control points as x, y pairs
    eCOLOR = 3,   // [0] x, [1] y on the colour field, [2..4] r, g, b 0..1
    eLINE = 4,    // [0] x1, [1] y1, [2] x2, [3] y2
    eCOMBO = 5,   // [0] blend mode (0 normal), [1] opacity in percent
    eGEO = 6,     // 32 areas of 8 values, the first the area kind
};

// Operator categories (the operator's "eType").
enum EPPOperatorCategory
{
    eTONEMAPPING = 0,
    eENHANCE = 1,
    eGEOMETRY = 2,
    eEXPOSURE = 3,
    eCOLOR_CATEGORY = 4,
    eSMOOTH = 5,
    eARTWORK = 6,
    eMASK = 7,
};

// Values of a payload: one row of Params::p (1,024 bytes).
#define PP_PARAMETER_VALUES 256

struct SPPParameter
{
    int32_t eType = eSLIDER;
    float pfValues[PP_PARAMETER_VALUES];

    SPPParameter() { std::memset(pfValues, 0, sizeof(pfValues)); }
    explicit SPPParameter(int32_t kind) : SPPParameter() { eType = kind; }
};

static_assert(sizeof(SPPParameter) == 4 + 1024, "a parameter is its kind and one Params row");

// The number of payload values each kind uses (also what the preset reader
// keeps), indexed by kind code; 0 for an unknown kind.
inline int PPParameterValueCount(int kind)
{
    static const int kCounts[7] = {1, 2, 12, 5, 4, 2, 256};
    return kind >= 0 && kind < 7 ? kCounts[kind] : 0;
}

// The operator id: a fixed, seedless 32-bit hash of the kernel name (FNV-1a
// over the name's UTF-16 code units). It links chain instances, catalogue
// entries and stack rows during one run; nothing stored holds it (files name
// the kernel), but it must not depend on the process or the Qt version.
inline uint32_t PPOperatorId(const QString &kernel)
{
    uint32_t hash = 2166136261u;
    for (const QChar c : kernel) {
        const uint16_t unit = c.unicode();
        hash = (hash ^ uint32_t(unit & 0xFF)) * 16777619u;
        hash = (hash ^ uint32_t(unit >> 8)) * 16777619u;
    }
    return hash;
}

struct SPPOperator
{
    QString kernel;           // kernel name, MP_calcPixel...
    uint32_t uiId = 0;        // PPOperatorId(kernel)
    QString name;             // display name; not stored in preset files
    int32_t eType = 0;        // EPPOperatorCategory
    bool bActive = true;
    int32_t iprecalcSmooth = 0;  // > 0: local-contrast pre-pass before the kernel
    bool bReadBWPoint = false;   // fill lummin/lummax before the run
    bool bCalcBW = false;        // black/white-point pass after the run
    bool bCalcGradation = false; // stored and restored only
    bool bPano = false;          // catalogue definitions only
    // In canonical order: sliders, positions, lines, splines, colours, combos,
    // geometry. Parameter i becomes row p[i] of Params when the chain runs.
    std::vector<SPPParameter> parameters;
};
