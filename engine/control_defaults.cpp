// Fallbacks for non-finite values of a run's record: the control defaults of
// the built-in operator catalogue, read once on first need, and the engine's
// defaults for the header fields.
#include "engine/control_defaults.h"

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/kernel_properties.h"

namespace {

// Control values a catalogue entry gives; a curve or a colour uses at most
// twelve values of its row, every further value defaults to 0.
constexpr int kDefaultValues = 12;

struct KernelDefaults
{
    int rows = 0;  // rows the entry's controls fill
    float v[MP_MAX_PARAMETER][kDefaultValues] = {};
};

enum Kind { kSlider, kPosition, kLine, kSpline, kColour, kCombo, kGeometry, kKinds };

bool kindOf(QStringView tag, Kind *kind)
{
    static const struct
    {
        const char *tag;
        Kind kind;
    } kinds[] = {{"slider", kSlider}, {"position", kPosition}, {"line", kLine},      {"spline", kSpline},
                 {"color", kColour},  {"combo", kCombo},       {"geometry", kGeometry}};
    for (const auto &k : kinds)
        if (tag == QLatin1String(k.tag)) {
            *kind = k.kind;
            return true;
        }
    return false;
}

// A documented 0..1 real as the catalogue reader takes it: no number (and
// NaN or an infinity) is 0, the rest is clamped into 0..1.
float unitReal(const QXmlStreamAttributes &a, const char *name)
{
    const float v = a.value(QLatin1String(name)).toFloat();
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

struct Control
{
    Kind kind;
    QXmlStreamAttributes attrs;
};

// The values of one control row.
void fillRow(const Control &c, float *v)
{
    const QXmlStreamAttributes &a = c.attrs;
    switch (c.kind) {
    case kSlider:
        v[0] = unitReal(a, "default");
        break;
    case kPosition:
        v[0] = unitReal(a, "x");
        v[1] = unitReal(a, "y");
        break;
    case kLine:
        v[0] = unitReal(a, "x1");
        v[1] = unitReal(a, "y1");
        v[2] = unitReal(a, "x2");
        v[3] = unitReal(a, "y2");
        break;
    case kSpline: {
        // Category 1 holds the masking curves, whose first preset is flat at
        // 1 (the full effect); the gradation curves start on the diagonal.
        const bool masking = a.value(QLatin1String("category")).toUInt() == 1;
        for (int k = 0; k < 6; ++k) {
            v[2 * k] = 0.2f * float(k);
            v[2 * k + 1] = masking ? 1.0f : 0.2f * float(k);
        }
        break;
    }
    case kColour:
        v[2] = unitReal(a, "r");
        v[3] = unitReal(a, "g");
        v[4] = unitReal(a, "b");
        break;
    case kCombo:
        v[0] = 0.0f;    // normal
        v[1] = 100.0f;  // opacity in percent
        break;
    case kGeometry:
    case kKinds:
        break;
    }
}

// Rows in the catalogue's order of kinds: sliders, positions, lines, curves,
// colours, combo, areas; document order within a kind.
KernelDefaults defaultsOf(const std::vector<Control> &controls)
{
    KernelDefaults d;
    for (int kind = 0; kind < kKinds; ++kind)
        for (const Control &c : controls)
            if (c.kind == kind && d.rows < MP_MAX_PARAMETER)
                fillRow(c, d.v[d.rows++]);
    return d;
}

using DefaultsTable = std::unordered_map<std::string, KernelDefaults>;

// Every "operator" element at any depth with its controls at any depth below
// it; the first entry of a kernel counts, as in the catalogue. An unreadable
// or malformed file gives what was read before the fault.
DefaultsTable readCatalogue()
{
    DefaultsTable table;
    QFile f(QStringLiteral(":/operators/PPOperators.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return table;
    QXmlStreamReader xml(&f);
    int depth = 0, operatorDepth = -1;
    std::string kernel;
    std::vector<Control> controls;
    auto finish = [&]() {
        if (!kernel.empty() && table.find(kernel) == table.end())
            table.emplace(kernel, defaultsOf(controls));
        kernel.clear();
        controls.clear();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            Kind kind;
            if (xml.name() == QLatin1String("operator")) {
                finish();
                kernel = xml.attributes().value(QLatin1String("kernel")).toString().toStdString();
                operatorDepth = depth;
            } else if (operatorDepth > 0 && kindOf(xml.name(), &kind)) {
                controls.push_back(Control{kind, xml.attributes()});
            }
        } else if (xml.isEndElement()) {
            if (depth == operatorDepth) {
                finish();
                operatorDepth = -1;
            }
            --depth;
        }
    }
    return table;
}

const DefaultsTable &catalogueDefaults()
{
    static const DefaultsTable table = readCatalogue();  // thread-safe first read
    return table;
}

// The internal colour kernels (no catalogue entry) hold two 3 x 3 matrices,
// input space to XYZ and XYZ to the working space, in rows 3 and 4: their
// neutral value is the identity (a zero matrix gives a black picture).
bool isColourMatrix(const char *kernelName, int row, int index)
{
    if (!kernelName || (row != 3 && row != 4) || index >= 9)
        return false;
    return std::strcmp(kernelName, KernelName::MP_calcPixelColorSpaceConversion) == 0 ||
           std::strcmp(kernelName, KernelName::MP_calcPixelCombinedPrePass) == 0;
}

float fallbackOf(const KernelDefaults *d, const char *kernelName, int row, int index)
{
    if (d && row < d->rows)
        return index < kDefaultValues ? d->v[row][index] : 0.0f;
    if (isColourMatrix(kernelName, row, index))
        return index % 4 == 0 ? 1.0f : 0.0f;
    float neutral = 0.0f;
    if (index == 0 && MP_KernelNeutralControl(kernelName, row, &neutral) == 1)
        return neutral;
    return 0.0f;
}

const KernelDefaults *findDefaults(const char *kernelName)
{
    if (!kernelName)
        return nullptr;
    const DefaultsTable &t = catalogueDefaults();
    const auto it = t.find(kernelName);
    return it == t.end() ? nullptr : &it->second;
}

} // namespace

float MP_KernelControlFallback(const char *kernelName, int row, int index)
{
    if (row < 0 || row >= MP_MAX_PARAMETER || index < 0 || index >= MP_MAX_PARAMETERSETS)
        return 0.0f;
    return fallbackOf(findDefaults(kernelName), kernelName, row, index);
}

int MP_ReplaceNonFiniteValues(const char *kernelName, Params *params)
{
    if (!params)
        return 0;
    int replaced = 0;
    auto header = [&](float &field, float fallback) {
        if (!std::isfinite(field)) {
            field = fallback;
            ++replaced;
        }
    };
    float lr = 0.0f, lg = 0.0f, lb = 0.0f;
    MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
    header(params->lumr, lr);
    header(params->lumg, lg);
    header(params->lumb, lb);
    header(params->lummin, 0.0f);
    header(params->lummax, 1.0f);
    header(params->previewscalingfactor, 1.0f);
    header(params->kernel_exponent, MP_UI_GetKernelExponent());

    // The catalogue is read only when a control needs it.
    bool looked = false;
    const KernelDefaults *defaults = nullptr;
    for (int row = 0; row < MP_MAX_PARAMETER; ++row) {
        for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i) {
            float &v = params->p[row][i];
            if (std::isfinite(v))
                continue;
            if (!looked) {
                defaults = findDefaults(kernelName);
                looked = true;
            }
            v = fallbackOf(defaults, kernelName, row, i);
            ++replaced;
        }
    }
    return replaced;
}
