// Reads the operator catalogue (":/operators/PPOperators.xml") with
// QXmlStreamReader and fills a parameter record with an entry's defaults in
// the row order of the controls' kinds. Used by the kernel sweep, the
// catalogue test and the tone operator benchmark.
#pragma once

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

#include "engine/params.h"
#include "engine/spline_curves.h"

namespace catalogue {

// Kind codes of the parameter elements.
enum Kind { Slider = 0, Position = 1, Spline = 2, Colour = 3, Line = 4, Combo = 5, Geometry = 6 };

struct Control
{
    Kind kind;
    QXmlStreamAttributes attrs;
};

struct Entry
{
    QXmlStreamAttributes attrs;     // of the operator element
    std::vector<Control> controls;  // in document order
    QString kernel() const { return attrs.value("kernel").toString(); }
    QString type() const { return attrs.value("type").toString(); }
};

inline bool kindOf(QStringView name, Kind *k)
{
    static const struct { const char *name; Kind kind; } kinds[] = {
        {"slider", Slider}, {"position", Position}, {"spline", Spline}, {"color", Colour},
        {"line", Line}, {"combo", Combo}, {"geometry", Geometry}};
    for (const auto &e : kinds)
        if (name == QLatin1String(e.name)) {
            *k = e.kind;
            return true;
        }
    return false;
}

// Every "operator" element at any depth, with its parameter elements at any
// depth below it. An empty result and *error set when the file is unreadable
// or malformed.
inline std::vector<Entry> load(const QString &path = QStringLiteral(":/operators/PPOperators.xml"),
                               QString *error = nullptr)
{
    std::vector<Entry> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open ") + path;
        return out;
    }
    QXmlStreamReader xml(&f);
    int operatorDepth = -1, depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            Kind k;
            if (xml.name() == QLatin1String("operator")) {
                out.push_back(Entry{xml.attributes(), {}});
                operatorDepth = depth;
            } else if (operatorDepth > 0 && kindOf(xml.name(), &k)) {
                out.back().controls.push_back(Control{k, xml.attributes()});
            }
        } else if (xml.isEndElement()) {
            if (depth == operatorDepth)
                operatorDepth = -1;
            --depth;
        }
    }
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        out.clear();
    }
    return out;
}

// Controls in row order: sliders, positions, lines, splines, colours, combo,
// geometry; document order within a kind.
inline std::vector<Control> rowOrder(const Entry &e)
{
    static const Kind order[] = {Slider, Position, Line, Spline, Colour, Combo, Geometry};
    std::vector<Control> rows;
    for (Kind k : order)
        for (const Control &c : e.controls)
            if (c.kind == k)
                rows.push_back(c);
    return rows;
}

inline float num(const QXmlStreamAttributes &a, const char *name)
{
    return a.value(QLatin1String(name)).toFloat();
}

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
        const QXmlStreamAttributes &a = rows[r].attrs;
        switch (rows[r].kind) {
        case Slider:
            v[0] = num(a, "default");
            break;
        case Position:
            v[0] = num(a, "x");
            v[1] = num(a, "y");
            break;
        case Line:
            v[0] = num(a, "x1");
            v[1] = num(a, "y1");
            v[2] = num(a, "x2");
            v[3] = num(a, "y2");
            break;
        case Spline:
            for (int k = 0; k < 6; ++k)
                v[2 * k] = v[2 * k + 1] = float(k) / 5.0f;
            MP_calcSplineCoefficients(v[0], v[2], v[4], v[6], v[8], v[10], v[1], v[3], v[5], v[7], v[9], v[11],
                                      p);
            break;
        case Colour:
            v[2] = num(a, "r");
            v[3] = num(a, "g");
            v[4] = num(a, "b");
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
        if (e.kernel() == QLatin1String(kernel))
            return &e;
    return nullptr;
}

} // namespace catalogue
