// The live chain's settings beside its operators: their one operation and
// their part of a project, the "PostProcessingDock/" keys (the group keeps
// the name it always had; the dock's view state shares it).
#include "session/session.h"

#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine_settings.h"

namespace {

// The trailing slash makes the group part of each full key, so no beginGroup is needed and the
// QSettings object keeps its current group.
const QString kGroup = QStringLiteral("PostProcessingDock/");

QString key(const char *name) { return kGroup + QString::fromLatin1(name); }

// A number under the key; false when the key is missing or its value is no
// finite number (such a value counts as missing).
bool readNumber(const QSettings &settings, const QString &name, double *out)
{
    if (!settings.contains(name))
        return false;
    bool ok = false;
    // On failure *out is left alone, so callers put their default there first and may ignore the
    // result.
    const double value = settings.value(name).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

// False means only that the key is missing. A stored value is taken as toBool converts it, with no
// check like the one in readNumber.
bool readBool(const QSettings &settings, const QString &name, bool *out)
{
    if (!settings.contains(name))
        return false;
    *out = settings.value(name).toBool();
    return true;
}

// A relative value under the key when there is one.
void readRelative(const QSettings &settings, const char *name, float *out)
{
    double value = 0.0;
    if (readNumber(settings, key(name), &value))
        *out = float(value);
}

// N is deduced from both arrays, so arrays of different lengths do not compile.
template <typename T, size_t N>
bool same(const T (&a)[N], const T (&b)[N])
{
    return std::equal(a, a + N, b);
}

// The position in these tables is the index into the matching settings array, and the text is part
// of the stored key. Reordering them would assign stored values to other controls; renaming an
// entry would lose the values in existing projects.
const char *const kOptimizerNames[5] = {"DeNoise", "Gamma", "Contrast", "Color", "Sharpen"};
const char *const kQualityKeys[6] = {"m_pQualityDenoiseSlider", "m_pQualityBrightnessSlider",
                                     "m_pQualityBrillanceSlider", "m_pQualityColorSlider",
                                     "m_pQualityDetailsSlider", "m_pQualitySharpenSlider"};
const char *const kColorTonesTypeKeys[8] = {"ColorTonesTyp1", "ColorTonesTyp2", "ColorTonesTyp3", "ColorTonesTyp4",
                                             "ColorTonesTyp5", "ColorTonesTyp6", "ColorTonesTyp7", "ColorTonesTyp8"};
const char *const kColorTonesSliderKeys[3] = {"ColorTonesSlider1", "ColorTonesSlider2", "ColorTonesSlider3"};

} // namespace

// setChainSettings relies on this to tell whether anything changed: a field left out here could
// change alone without being stored or announced.
bool SChainSettings::operator==(const SChainSettings &o) const
{
    // The memory is two-dimensional and same() compares one row of numbers at a time, hence the
    // loop over the types.
    bool memory = true;
    for (int type = 0; type < 11; ++type)
        memory = memory && same(structureMemory[type], o.structureMemory[type]);
    return memory && panoramaMode == o.panoramaMode && greyColour == o.greyColour &&
           greySaturation == o.greySaturation && filmTypeRow == o.filmTypeRow && filmIntensity == o.filmIntensity &&
           filmGrain == o.filmGrain && edgeProtect == o.edgeProtect && structureType == o.structureType &&
           structureSmooth == o.structureSmooth && same(structureValues, o.structureValues) &&
           optimizerOpacity == o.optimizerOpacity && same(optimizerOn, o.optimizerOn) &&
           same(optimizerTrend, o.optimizerTrend) && same(quality, o.quality) && same(colorTonesOn, o.colorTonesOn) &&
           same(colorTones, o.colorTones) && stencilActive == o.stencilActive &&
           selectivePainterActive == o.selectivePainterActive;
}

// Equal settings end here without a signal, so a handler that writes the same values back causes
// no loop. The false in the signal sets an edit apart from a project load, which sends true. The
// chain is not marked changed here; changeChainSettings does that.
void CSession::setChainSettings(const SChainSettings &settings)
{
    if (settings == m_chainSettings)
        return;
    m_chainSettings = settings;
    emit chainSettingsChanged(false);
}

// Gathers from three places: the session's chain settings, the engine for the film-type placement
// and the tone-mapping mode, and the painter records for the stencils. The key spellings are the
// stored format, and readChainProjectSection must use the same ones.
void CSession::writeChainProjectSection(QSettings *project)
{
    QSettings &s = *project;
    const SChainSettings &c = m_chainSettings;
    s.setValue(key("ParnoramaMode"), c.panoramaMode);
    s.setValue(key("GreyScaleColor"), c.greyColour);
    s.setValue(key("GreyScaleSaturation"), c.greySaturation);
    s.setValue(key("FilmTyp"), c.filmTypeRow);
    s.setValue(key("FilmTypPrePost"), MP_UI_GetFilmTypPrePost());
    s.setValue(key("FilmTypIntensitySlider"), c.filmIntensity);
    s.setValue(key("FilmTypGrainingSlider"), c.filmGrain);
    s.setValue(key("TonemappingMultipleMode"), MP_UI_GetTonemappingMultipleMode());
    s.setValue(key("TonemappingEdgeProtectExponent"), c.edgeProtect);
    s.setValue(key("StructureDetectionTyp"), c.structureType);
    s.setValue(key("StructureDetectionValueSmooth"), c.structureSmooth);
    // Value keys count from 1 while the array counts from 0: structureValues[0] goes to
    // StructureDetectionValue1.
    for (int i = 0; i < 4; ++i)
        s.setValue(kGroup + QStringLiteral("StructureDetectionValue%1").arg(i + 1), c.structureValues[i]);
    // Here the type counts from 0 and the value from 1, so structureMemory[10][3] goes to
    // StructureDetectionRecoverTyp10/Value4.
    for (int type = 0; type < 11; ++type)
        for (int i = 0; i < 4; ++i)
            s.setValue(kGroup + QStringLiteral("StructureDetectionRecoverTyp%1/Value%2").arg(type).arg(i + 1),
                       c.structureMemory[type][i]);
    s.setValue(key("m_pOptimizeOpacitySlider"), c.optimizerOpacity);
    for (int t = 0; t < 5; ++t)
        s.setValue(kGroup + QStringLiteral("Optimizer%1Checked").arg(QLatin1String(kOptimizerNames[t])),
                   c.optimizerOn[t]);
    for (int t = 0; t < 5; ++t)
        s.setValue(kGroup + QStringLiteral("Optimizer%1Trend").arg(QLatin1String(kOptimizerNames[t])),
                   c.optimizerTrend[t]);
    for (int row = 0; row < 6; ++row)
        s.setValue(key(kQualityKeys[row]), c.quality[row]);
    for (int n = 0; n < 8; ++n)
        s.setValue(key(kColorTonesTypeKeys[n]), c.colorTonesOn[n]);
    for (int n = 0; n < 3; ++n)
        s.setValue(key(kColorTonesSliderKeys[n]), c.colorTones[n]);

    // The amount tells the reader how many records count. Numbered records beyond it, perhaps left
    // by a longer list, are not removed here, and the reader does not reach them.
    const std::vector<SStencilData> stencils = m_painterRecords.stencils();
    s.setValue(key("StencilAmount"), uint(stencils.size()));
    for (size_t i = 0; i < stencils.size(); ++i) {
        const SStencilData &d = stencils[i];
        const QString base = kGroup + QStringLiteral("Stencil%1/").arg(i);
        s.setValue(base + QStringLiteral("srcx"), d.dSrcX);
        s.setValue(base + QStringLiteral("srcy"), d.dSrcY);
        s.setValue(base + QStringLiteral("radius"), d.fRadius);
        s.setValue(base + QStringLiteral("opacity"), d.fOpacity);
        s.setValue(base + QStringLiteral("dstx"), d.dDstX);
        s.setValue(base + QStringLiteral("dsty"), d.dDstY);
        s.setValue(base + QStringLiteral("findbestmatch"), d.bFindBestMatch);
    }
    s.setValue(key("StencilActive"), c.stencilActive);
    s.setValue(key("SelectivePainterActive"), c.selectivePainterActive);
}

void CSession::readChainProjectSection(QSettings *project)
{
    // What the project does not hold stays as it is.
    const QSettings &s = *project;
    // The values collect in a copy, so the session's settings change in one step at the end. The
    // engine and the painter records, however, are updated along the way.
    SChainSettings c = m_chainSettings;

    // Unlike the settings read only when stored, this one falls back to off, and the engine is
    // told in either case.
    c.panoramaMode = false;
    readBool(s, key("ParnoramaMode"), &c.panoramaMode);
    MP_UI_SetPanoramaMode(c.panoramaMode ? 1 : 0);

    // Grey conversion: both values or the neutral filter.
    double colour = 0.0, saturation = 0.0;
    // One value alone is not used: a stored colour of 0.3 without a readable saturation gives 0.5
    // and 0.0.
    const bool grey = readNumber(s, key("GreyScaleColor"), &colour) &&
                      readNumber(s, key("GreyScaleSaturation"), &saturation);
    c.greyColour = grey ? float(colour) : 0.5f;
    c.greySaturation = grey ? float(saturation) : 0.0f;

    // Film type none, one tone mapping, no edge protection, no structure
    // detection: a load always starts with these (the graining follows the
    // film type's default where the film types are known).
    c.filmTypeRow = 0;
    c.filmGrain = 0.0f;
    // The stored TonemappingMultipleMode is not consulted; the engine goes back to mode 0 with
    // each load.
    MP_UI_SetTonemappingMultipleMode(0);
    c.edgeProtect = 0.0f;
    c.structureType = 0;
    c.structureSmooth = 0.25f;
    // Only the current values are reset; structureMemory keeps what the session held.
    std::fill(std::begin(c.structureValues), std::end(c.structureValues), 1.0f);

    // Film-type placement: 0 before the chain, anything else after it.
    double placement = 1.0;
    // The result can be ignored because a failed read leaves the 1.0: a missing key gives
    // placement 1, a stored 0 gives 0 and a stored 2 gives 1.
    readNumber(s, key("FilmTypPrePost"), &placement);
    MP_UI_SetFilmTypPrePost(placement == 0.0 ? 0 : 1);

    // Quality targets and colour tones, each only when stored.
    for (int row = 0; row < 6; ++row)
        readRelative(s, kQualityKeys[row], &c.quality[row]);
    for (int n = 0; n < 8; ++n)
        readBool(s, key(kColorTonesTypeKeys[n]), &c.colorTonesOn[n]);
    for (int n = 0; n < 3; ++n)
        readRelative(s, kColorTonesSliderKeys[n], &c.colorTones[n]);

    // Stencils: each one starts from the default record; at most the
    // painter's slots are read.
    m_painterRecords.clearStencils();
    std::vector<SStencilData> stencils;
    double amount = 0.0;
    // A missing or unreadable amount stays 0, and the project then opens with no stencils.
    readNumber(s, key("StencilAmount"), &amount);
    // The clamp works on the double because converting one beyond int's range is undefined. An
    // amount of -3 becomes 0, 2.7 becomes 2, and a huge one becomes kStencilSlots.
    const int count = int(std::clamp(amount, 0.0, double(kStencilSlots)));
    for (int i = 0; i < count; ++i) {
        const QString base = kGroup + QStringLiteral("Stencil%1/").arg(i);
        SStencilData d;
        // The variable is shared by the fields below, but it is used only after a successful read,
        // so a missing field keeps the record's default and never takes its neighbour's value.
        double v = 0.0;
        // The detour through float rounds the position to single precision, although the record
        // holds doubles.
        if (readNumber(s, base + QStringLiteral("srcx"), &v))
            d.dSrcX = double(float(v));
        if (readNumber(s, base + QStringLiteral("srcy"), &v))
            d.dSrcY = double(float(v));
        if (readNumber(s, base + QStringLiteral("radius"), &v))
            d.fRadius = float(v);
        if (readNumber(s, base + QStringLiteral("opacity"), &v))
            d.fOpacity = float(v);
        if (readNumber(s, base + QStringLiteral("dstx"), &v))
            d.dDstX = double(float(v));
        if (readNumber(s, base + QStringLiteral("dsty"), &v))
            d.dDstY = double(float(v));
        readBool(s, base + QStringLiteral("findbestmatch"), &d.bFindBestMatch);
        // A record is added even when none of its keys were found, so the list's positions keep
        // matching the stored numbers.
        stencils.push_back(d);
    }
    m_painterRecords.setStencils(stencils);

    // Painter switches, when stored.
    if (readBool(s, key("StencilActive"), &c.stencilActive))
        MP_UI_SetStencilActive(c.stencilActive ? 1 : 0);
    // The engine is told only when the key was stored; otherwise both its switch and the session's
    // setting stay as they are.
    if (readBool(s, key("SelectivePainterActive"), &c.selectivePainterActive))
        MP_UI_SetSelectivePainterActive(c.selectivePainterActive ? 1 : 0);

    // Stored before the signal so that handlers read the loaded values. No comparison is made: a
    // load is announced even when it changed nothing, since the engine and the stencils may have
    // changed.
    m_chainSettings = c;
    emit chainSettingsChanged(true);
}
