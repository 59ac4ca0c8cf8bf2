// The operator catalogue (":/operators/PPOperators.xml") as the docks read
// it (pipeline/pp_catalogue.h), and a parameter record filled with an entry's
// defaults in the row order of the controls' kinds. Used by the kernel sweep,
// the catalogue tests and the operator benchmarks.
#pragma once

#include <QDomDocument>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/kernel_properties.h"
#include "engine/params.h"
#include "engine/spline_curves.h"
#include "pipeline/SPPOperator.h"
#include "pipeline/pp_catalogue.h"

namespace catalogue {

// Kind codes of the parameter elements.
enum Kind { Slider = eSLIDER, Position = ePOS, Spline = eSPLINE, Colour = eCOLOR, Line = eLINE, Combo = eCOMBO,
            Geometry = eGEO };

using Control = SPPCatalogueElement;
using Entry = SPPCatalogueEntry;  // every "operator" element, accepted by the dock or not

// Every "operator" element at any depth, with its parameter elements at any
// depth below it. An empty result and *error set when the file is unreadable
// or malformed.
inline std::vector<Entry> load(const QString &path = QStringLiteral(":/operators/PPOperators.xml"),
                               QString *error = nullptr)
{
    QDomDocument doc;
    if (!PP_LoadCatalogueDocument(path, &doc, error))
        return {};
    return PP_ReadCatalogueEntries(doc);
}

// Controls in row order (pipeline/pp_catalogue.h).
inline std::vector<Control> rowOrder(const Entry &e) { return PP_CatalogueControlRows(e); }

// Writes the entry's default controls into p (rows beyond the entry are left
// alone): slider defaults, default points and colours, a diagonal curve for a
// spline (its preset curves live in the preset files), combo mode 0 with
// opacity 100, no areas. Spline coefficients are derived as the run-kernel
// entry does.
inline void fillDefaults(const Entry &e, Params *p)
{
    const std::vector<Control> rows = rowOrder(e);
    for (size_t r = 0; r < rows.size() && r < MP_MAX_PARAMETER; ++r) {
        float *v = p->p[r];
        std::fill(v, v + MP_MAX_PARAMETERSETS, 0.0f);
        const Control &c = rows[r];
        switch (c.kind) {
        case Slider:
            v[0] = c.defaultValue;
            break;
        case Position:
            v[0] = c.x;
            v[1] = c.y;
            break;
        case Line:
            v[0] = c.x1;
            v[1] = c.y1;
            v[2] = c.x2;
            v[3] = c.y2;
            break;
        case Spline:
            for (int k = 0; k < 6; ++k)
                v[2 * k] = v[2 * k + 1] = float(k) / 5.0f;
            MP_calcSplineCoefficients(v[0], v[2], v[4], v[6], v[8], v[10], v[1], v[3], v[5], v[7], v[9], v[11],
                                      p);
            break;
        case Colour:
            v[2] = c.r;
            v[3] = c.g;
            v[4] = c.b;
            break;
        case Combo:
            v[0] = 0.0f;
            v[1] = 100.0f;
            break;
        case Geometry:
            break;
        }
    }
}

inline const Entry *find(const std::vector<Entry> &entries, const char *kernel)
{
    for (const Entry &e : entries)
        if (e.kernel == QLatin1String(kernel))
            return &e;
    return nullptr;
}

// The value of the kernel's nth slider, at the row its declaration gives
// (the kernel table must be installed). A kernel without that slider is a
// fault of the caller: it stops the run.
inline float &slider(const char *kernel, Params &p, int nth = 0)
{
    const int row = MP_KernelControlRow(kernel, MP_ControlKind::Slider, nth);
    if (row < 0) {
        std::fprintf(stderr, "%s declares no slider %d\n", kernel, nth);
        std::abort();
    }
    return p.p[row][0];
}

} // namespace catalogue
