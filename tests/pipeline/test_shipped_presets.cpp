// The system presets the program ships (resources/data/settings/), in one
// table: each file is what SavePreset writes for its chain, loads back into
// the same chain, follows its operators' catalogue entries, sits in one of the
// dock's six categories, and changes a real photograph visibly and repeatably,
// each in its own way, without an operator failing.
//
// TV_RECORD_SHIPPED_PRESETS=1 writes the files from the table (then check the
// diff): build/bin/test_pipeline --gtest_filter='ShippedPresets.*'
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel_dispatcher.h"
#include "tests/pipeline/pipeline_test_support.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/support/preset_textures.h"

namespace {

struct ShippedOp
{
    ShippedOp(const char *k, std::vector<float> s, std::vector<float> c, std::vector<float> p = {},
              std::vector<float> l = {}, float o = 100.0f, int b = 0)
        : kernel(k), sliders(std::move(s)), colour(std::move(c)), points(std::move(p)), lines(std::move(l)),
          opacity(o), blend(b)
    {
    }
    const char *kernel;
    std::vector<float> sliders;  // relative 0..1, in catalogue order
    std::vector<float> colour;   // r, g, b; empty: the catalogue's colour
    std::vector<float> points;   // x, y of each position in turn; empty: the catalogue's
    std::vector<float> lines;    // x1, y1, x2, y2 of each line in turn; empty: the catalogue's
    float opacity;               // of the combo, in percent
    int blend;                   // the combo's blend mode, 0 normal
};

struct ShippedPreset
{
    const char *file;
    const char *name;       // German source text, translated in context "PPPreset"
    const char *category;
    const char *searchTag;  // German source text, translated in context "PPPresetCategory"
    std::vector<ShippedOp> ops;
};

// The categories the presets dock shows beside "Alle" and "Benutzer".
const char *const kCategories[] = {"natural", "surreal", "landscape", "architecture", "portrait", "artistic"};

// Fixed time stamps: 2026-01-01 00:00 UTC plus the row number.
const uint32_t kTimeStampBase = 1767225600u;

const std::vector<ShippedPreset> &shippedPresets()
{
    static const std::vector<ShippedPreset> presets = {
        {"ostrelpp_v2_natural_01.ini", "Natürlich klar", "natural", "Klarheit Alltag",
         {{"MP_calcPixelBasicTools", {0.52f, 0.56f, 0.5f}, {}},
          {"MP_calcPixelColorVibrance", {0.62f}, {}},
          {"MP_calcPixelLocalContrast", {0.3f, 0.58f}, {}}}},
        {"ostrelpp_v2_natural_02.ini", "Schatten sanft aufgehellt", "natural", "Schatten Gegenlicht",
         {{"MP_calcPixelLightShadow", {0.98f, 0.02f, 0.45f, 0.7f}, {}},
          {"MP_calcPixelColorIntensity", {0.56f}, {}}}},
        {"ostrelpp_v2_surreal_01.ini", "Traumfarben", "surreal", "Psychedelisch bunt",
         {{"MP_calcPixelPsycho", {0.62f, 0.8f, 0.35f}, {}},
          {"MP_calcPixelLocalContrast", {0.6f, 0.75f}, {}}}},
        {"ostrelpp_v2_surreal_02.ini", "Tiefsee", "surreal", "Wasser blau",
         {{"MP_calcPixelUnderWater", {0.5f}, {}},
          {"MP_calcPixelBasicTools", {0.56f, 0.6f, 0.56f}, {}}}},
        {"ostrelpp_v2_landscape_01.ini", "Warmes Abendlicht", "landscape", "Abend Sonne warm",
         {{"MP_calcPixelColorTemperature", {0.72f}, {}},
          {"MP_calcPixelColorVibrance", {0.66f}, {}},
          {"MP_calcPixelBasicTools", {0.5f, 0.58f, 0.5f}, {}}}},
        {"ostrelpp_v2_landscape_02.ini", "Kühle Weite mit Tiefe", "landscape", "kühl Weite",
         {{"MP_calcPixelColorTemperature", {0.12f}, {}},
          {"MP_calcPixelLocalContrast", {0.4f, 0.68f}, {}},
          {"MP_calcPixelColorIntensity", {0.56f}, {}}}},
        {"ostrelpp_v2_architecture_01.ini", "Klare Linien in Grau", "architecture", "Schwarzweiß Linien",
         {{"MP_calcPixelGreyscale", {0.6f, 0.5f, 0.45f, 0.5f, 0.4f, 0.5f}, {}},
          {"MP_calcPixelBasicTools", {0.55f, 0.6f, 0.55f}, {}},
          {"MP_calcPixelLocalContrast", {0.35f, 0.7f}, {}}}},
        {"ostrelpp_v2_architecture_02.ini", "Betonte Strukturen", "architecture", "Struktur Kontrast",
         {{"MP_calcPixelLocalContrast", {0.25f, 0.85f}, {}},
          {"MP_calcPixelBleachBypass", {0.35f, 0.45f}, {}}}},
        {"ostrelpp_v2_portrait_01.ini", "Weiche Hauttöne", "portrait", "Haut weich",
         {{"MP_calcPixelDeNoiseMedian", {0.3f}, {}},
          {"MP_calcPixelColorTemperature", {0.45f}, {}},
          {"MP_calcPixelBasicTools", {0.55f, 0.46f, 0.53f}, {}}}},
        {"ostrelpp_v2_portrait_02.ini", "Zarte Blässe", "portrait", "blass hell",
         {{"MP_calcPixelColorTint", {0.25f}, {}},
          {"MP_calcPixelBasicTools", {0.54f, 0.5f, 0.52f}, {}}}},
        {"ostrelpp_v2_artistic_01.ini", "Pop-Art Plakat", "artistic", "Pop-Art bunt",
         {{"MP_calcPixelPopart", {0.23f, 0.5f, 0.7f, 0.2f, 0.4f}, {}}}},
        {"ostrelpp_v2_artistic_02.ini", "Alte Erinnerung in Sepia", "artistic", "Sepia alt",
         {{"MP_calcPixelSepia", {}, {0.9f, 0.78f, 0.58f}},
          {"MP_calcPixelBleachBypass", {0.2f, 0.3f}, {}}}},
        {"ostrelpp_v2_artistic_03.ini", "Solarisiert", "artistic", "Solarisation",
         {{"MP_calcPixelColorSolarize", {0.3f}, {}}}},
        {"ostrelpp_v2_landscape_03.ini", "Sternennacht", "landscape", "Nacht Sterne Mond",
         {{"MP_calcPixelColorTemperature", {0.1f}, {}},
          {"MP_calcPixelBasicTools", {0.36f, 0.56f, 0.46f}, {}},
          {"MP_calcPixelHSL", {0.5f, 0.4f, 0.5f}, {}},
          {"MP_calcPixelStars", {0.8f, 0.5f, 0.45f}, {}},
          {"MP_calcPixelMoon", {0.2f, 0.3f, 1.0f, 0.2f, 0.4f}, {}, {0.78f, 0.2f}}}},
        {"ostrelpp_v2_landscape_04.ini", "Regenbogen nach dem Schauer", "landscape", "Regenbogen Regen",
         {{"MP_calcPixelRegenbogen", {0.5f, 0.6f, 0.4f, 0.1f, 0.9f}, {}},
          {"MP_calcPixelLocalContrast", {0.4f, 0.6f}, {}}}},
        {"ostrelpp_v2_landscape_05.ini", "Morgennebel", "landscape", "Nebel Morgen",
         {{"MP_calcPixelTiltFog", {0.3f, 0.6f, 0.7f, 0.5f}, {}, {}, {0.1f, 0.8f, 0.9f, 0.8f}},
          {"MP_calcPixelColorTemperature", {0.3f}, {}}}},
        {"ostrelpp_v2_landscape_06.ini", "Spiegelsee", "landscape", "Wasser Spiegelung",
         {{"MP_calcPixelReflection", {0.6f, 0.25f, 0.25f}, {}, {0.5f, 0.6f}},
          {"MP_calcPixelColorVibrance", {0.6f}, {}}}},
        {"ostrelpp_v2_landscape_07.ini", "Schneetreiben", "landscape", "Winter Schnee",
         {{"MP_calcPixelSnow", {0.0f, 0.2f, 0.5f}, {}},
          {"MP_calcPixelColorTemperature", {0.25f}, {}},
          {"MP_calcPixelBasicTools", {0.55f, 0.5f, 0.5f}, {}}}},
        {"ostrelpp_v2_landscape_08.ini", "Regentag", "landscape", "Regen grau",
         {{"MP_calcPixelRain", {0.4f, 0.6f, 0.35f, 0.3f}, {}},
          {"MP_calcPixelBleachBypass", {0.2f, 0.5f}, {}},
          {"MP_calcPixelBasicTools", {0.48f, 0.52f, 0.5f}, {}}}},
        {"ostrelpp_v2_landscape_09.ini", "Sonne im Gegenlicht", "landscape", "Sonne Gegenlicht",
         {{"MP_calcPixelLensFlare", {0.6f, 0.5f, 0.5f, 0.15f, 0.2f}, {}, {0.75f, 0.2f}},
          {"MP_calcPixelColorTemperature", {0.6f}, {}}}},
        {"ostrelpp_v2_landscape_10.ini", "Miniaturwelt", "landscape", "Tilt-Shift Miniatur",
         {{"MP_calcPixelTiltShift", {0.35f, 0.5f, 0.3f}, {}, {}, {0.1f, 0.55f, 0.9f, 0.65f}},
          {"MP_calcPixelColorIntensity", {0.6f}, {}}}},
        {"ostrelpp_v2_landscape_11.ini", "Herbstleuchten", "landscape", "Herbst Farben",
         {{"MP_calcPixelStyleIndianSummer", {0.6f, 0.55f, 0.65f, 0.0f, 0.1f}, {}},
          {"MP_calcPixelYeartime", {0.75f}, {}}}},
        {"ostrelpp_v2_landscape_12.ini", "Dramatischer Himmel", "landscape", "Himmel Drama",
         {{"MP_calcPixelTiltGamma", {0.15f, 0.5f}, {}, {}, {0.1f, 0.45f, 0.9f, 0.45f}},
          {"MP_calcPixelLocalContrast", {0.35f, 0.8f}, {}},
          {"MP_calcPixelColorBalance", {0.49f, 0.5f, 0.53f}, {}}}},
        {"ostrelpp_v2_natural_03.ini", "Ausgewogene Brillanz", "natural", "Tonemapping Brillanz",
         {{"MP_calcPixelTMiterbrillance", {0.2f, 0.5f, 0.35f, 0.2f, 0.2f}, {}},
          {"MP_calcPixelColorVibrance", {0.58f}, {}}}},
        {"ostrelpp_v2_natural_04.ini", "Dunst entfernt", "natural", "Dunst Fernsicht",
         {{"MP_calcPixelReduceFog", {0.3f}, {}},
          {"MP_calcPixelPolfilter", {0.5f, 0.7f, 0.75f}, {}}}},
        {"ostrelpp_v2_natural_05.ini", "Knackige Details", "natural", "Schärfe Details",
         {{"MP_calcPixelHDLumSharpen", {0.6f, 0.3f}, {}},
          {"MP_calcPixelLocalContour", {0.2f, 0.65f}, {}},
          {"MP_calcPixelColorVibrance", {0.55f}, {}}}},
        {"ostrelpp_v2_natural_06.ini", "Helle Tiefen", "natural", "Schatten Helligkeit",
         {{"MP_calcPixelDynamicLuminance", {0.7f, 0.3f}, {}},
          {"MP_calcPixelAdjustLuminance", {0.2f, 0.3f, 0.38f, 0.45f, 0.556f, 0.667f, 0.76f, 0.86f}, {}}}},
        {"ostrelpp_v2_natural_07.ini", "Ausgeglichenes Licht", "natural", "Retinex Kontrast",
         {{"MP_calcPixelLumRetinex", {0.3f, 0.3f, 0.6f, 0.0f, 0.1f}, {}},
          {"MP_calcPixelColorIntensity", {0.45f}, {}}}},
        {"ostrelpp_v2_natural_08.ini", "Leuchtendes Grün", "natural", "Natur Laub Farbe",
         {{"MP_calcPixelHueExpose", {0.5f, 0.65f, 0.75f, 0.6f, 0.5f, 0.5f}, {}},
          {"MP_calcPixelColorPalette", {0.5f, 0.5f, 0.6f, 0.78f, 0.55f, 0.5f, 0.5f, 0.5f}, {}},
          {"MP_calcPixelLightShadow", {1.0f, 0.0f, 0.5f, 0.62f}, {}}}},
        {"ostrelpp_v2_natural_09.ini", "Analoger Farbfilm", "natural", "Film Korn analog",
         {{"MP_calcPixelAnalogGrain", {0.3f, 0.35f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}},
          {"MP_calcPixelColorBalance", {0.54f, 0.48f, 0.44f}, {}},
          {"MP_calcPixelSigmoidColor", {0.5f, 0.05f, 0.5f, 0.03f, 0.5f, 0.02f}, {}},
          {"MP_calcPixelBasicTools", {0.52f, 0.5f, 0.52f}, {}}}},
        {"ostrelpp_v2_natural_10.ini", "Sanft und warm", "natural", "warm sanft",
         {{"MP_calcPixelColorTemperature", {0.5f}, {}},
          {"MP_calcPixelSoftDetail", {0.4f, 0.62f}, {}},
          {"MP_calcPixelColorIntensity", {0.5f}, {}}}},
        {"ostrelpp_v2_natural_11.ini", "Klare Luft am Meer", "natural", "Meer Himmel blau",
         {{"MP_calcPixelAutoRGBTransform", {0.15f, 0.5f}, {}, {}, {}, 60.0f},
          {"MP_calcPixelHueExpose", {0.5f, 0.5f, 0.5f, 0.6f, 0.6f, 0.5f}, {}},
          {"MP_calcPixelColorVibrance", {0.6f}, {}},
          {"MP_calcPixelSkySmooth", {0.25f, 0.5f}, {}}}},
        {"ostrelpp_v2_surreal_03.ini", "Infrarotlicht", "surreal", "Infrarot Schwarzweiß",
         {{"MP_calcPixelStyleInfrared", {0.7f, 0.7f, 0.1f}, {}},
          {"MP_calcPixelSoftRGBContrast", {0.5f, 0.35f}, {}}}},
        {"ostrelpp_v2_surreal_04.ini", "Kirlian-Aura", "surreal", "Leuchten Aura",
         {{"MP_calcPixelKirlian", {0.4f, 0.5f, 0.5f, 1.0f, 1.0f, 0.5f, 0.0f}, {}},
          {"MP_calcPixelBasicTools", {0.45f, 0.6f, 0.5f}, {}}}},
        {"ostrelpp_v2_surreal_05.ini", "Verflüssigte Welt", "surreal", "flüssig verzerrt",
         {{"MP_calcPixelFluidKirlian", {0.35f, 0.6f, 0.9f}, {}},
          {"MP_calcPixelColorVibrance", {0.7f}, {}}}},
        {"ostrelpp_v2_surreal_06.ini", "Feuersbrunst", "surreal", "Feuer Flammen",
         {{"MP_calcPixelFire", {0.25f, 0.45f, 0.35f, 0.45f, 0.5f, 0.5f, 0.0f}, {}},
          {"MP_calcPixelColorTemperature", {0.6f}, {}}}},
        {"ostrelpp_v2_surreal_07.ini", "Rauchschwaden", "surreal", "Rauch Nebel dunkel",
         {{"MP_calcPixelSmoke", {0.3f, 0.5f, 0.6f, 0.5f, 0.4f, 0.7f, 0.0f}, {0.15f, 0.15f, 0.15f}},
          {"MP_calcPixelBleachBypass", {0.3f, 0.4f}, {}}}},
        {"ostrelpp_v2_surreal_08.ini", "Kaleidoskop", "surreal", "Spiegel Muster",
         {{"MP_calcPixelKaleidoskop", {0.3f, 0.6f, 0.1f, 0.6f}, {}, {0.4f, 0.72f}},
          {"MP_calcPixelColorVibrance", {0.62f}, {}}}},
        {"ostrelpp_v2_surreal_09.ini", "Spiegelwelt", "surreal", "Spiegel Symmetrie",
         {{"MP_calcPixelHorMirror", {0.0f}, {}},
          {"MP_calcPixelTwirl", {0.5f, 0.7f, 0.0f}, {}}}},
        {"ostrelpp_v2_surreal_10.ini", "Doppelbelichtung mit Lichtkreisen", "surreal", "Doppelbelichtung Bokeh",
         {{"MP_calcPixelStructureDouble", {0.9f, 0.55f, 0.6f, 0.55f}, {}},
          {"MP_calcPixelSoftContrast", {0.6f, 0.6f}, {}}}},
        {"ostrelpp_v2_surreal_11.ini", "Seifenblasenwelt", "surreal", "Blasen verspielt",
         {{"MP_calcPixelSoapBubbles", {0.2f, 0.3f, 0.4f, 0.85f}, {}},
          {"MP_calcPixelAirBubbles", {0.4f, 0.3f, 0.3f, 0.2f}, {}, {0.3f, 0.9f}},
          {"MP_calcPixelColorIntensity", {0.62f}, {}}}},
        {"ostrelpp_v2_surreal_12.ini", "Polarlichtnacht", "surreal", "Nacht Polarlicht",
         {{"MP_calcPixelColorTemperature", {0.1f}, {}},
          {"MP_calcPixelBasicTools", {0.32f, 0.58f, 0.45f}, {}},
          {"MP_calcPixelPolarLight", {1.0f, 0.6f, 0.7f, 0.3f}, {}, {}, {0.0f, 0.1f, 1.0f, 0.3f}},
          {"MP_calcPixelStars", {0.5f, 0.4f, 0.5f}, {}}}},
    };
    return presets;
}

int typeCode(const QString &type)
{
    static const char *const kTypes[] = {"tonemapping", "enhance", "geometry", "exposure",
                                         "color",       "smooth",  "artwork",  "mask"};
    for (int i = 0; i < 8; ++i)
        if (type == QLatin1String(kTypes[i]))
            return i;
    return -1;
}

const std::vector<catalogue::Entry> &entries()
{
    static const std::vector<catalogue::Entry> e =
        catalogue::load(QStringLiteral(TV_SOURCE_DIR "/resources/operators/PPOperators.xml"));
    return e;
}

QString shippedPath(const char *file)
{
    return QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/") + QString::fromLatin1(file);
}

// The instance of a catalogue entry with the table's sliders and colour: the
// mask curves of the operators pass everything (flat at 1), a gradation curve
// is the diagonal, combo normal at 100 %, no areas.
SPPOperator buildOp(const ShippedOp &s)
{
    const catalogue::Entry *e = catalogue::find(entries(), s.kernel);
    EXPECT_NE(e, nullptr) << s.kernel;
    SPPOperator op;
    op.kernel = QString::fromLatin1(s.kernel);
    op.uiId = PPOperatorId(op.kernel);
    if (!e)
        return op;
    op.eType = typeCode(e->typeWord);
    op.iprecalcSmooth = e->precalcSmooth;
    op.bReadBWPoint = e->readBWPoint;
    op.bCalcBW = e->calcBW;
    op.bCalcGradation = e->calcGradation;
    size_t slider = 0, point = 0, line = 0;
    for (const catalogue::Control &c : catalogue::rowOrder(*e)) {
        SPPParameter p(int32_t(c.kind));
        switch (c.kind) {
        case catalogue::Slider:
            p.pfValues[0] = slider < s.sliders.size() ? s.sliders[slider] : c.defaultValue;
            ++slider;
            break;
        case catalogue::Position: {
            const bool given = s.points.size() >= 2 * (point + 1);
            p.pfValues[0] = given ? s.points[2 * point] : c.x;
            p.pfValues[1] = given ? s.points[2 * point + 1] : c.y;
            ++point;
            break;
        }
        case catalogue::Line: {
            const float catalogueLine[4] = {c.x1, c.y1, c.x2, c.y2};
            const bool given = s.lines.size() >= 4 * (line + 1);
            for (int k = 0; k < 4; ++k)
                p.pfValues[k] = given ? s.lines[4 * line + size_t(k)] : catalogueLine[k];
            ++line;
            break;
        }
        case catalogue::Spline: {
            const bool mask = c.category == 1;
            for (int k = 0; k < 6; ++k) {
                p.pfValues[2 * k] = float(k) / 5.0f;
                p.pfValues[2 * k + 1] = mask ? 1.0f : float(k) / 5.0f;
            }
            break;
        }
        case catalogue::Colour: {
            const float catalogueColour[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k)
                p.pfValues[2 + k] = s.colour.size() == 3 ? s.colour[size_t(k)] : catalogueColour[k];
            break;
        }
        case catalogue::Combo:
            p.pfValues[0] = float(s.blend);
            p.pfValues[1] = s.opacity;
            break;
        case catalogue::Geometry:
            break;
        }
        op.parameters.push_back(p);
    }
    EXPECT_EQ(slider, s.sliders.size()) << s.kernel << ": the table gives another number of sliders";
    EXPECT_LE(s.points.size(), 2 * point) << s.kernel << ": the table gives more positions than it has";
    EXPECT_LE(s.lines.size(), 4 * line) << s.kernel << ": the table gives more lines than it has";
    return op;
}

// The header comes from a file that holds only the fixed time stamp (a
// preset's stamp is set by reading it), then the chain, name and category.
void buildPreset(const ShippedPreset &s, size_t row, CPostProcessing *pp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString stampFile = dir.filePath(QStringLiteral("stamp.ini"));
    {
        QFile f(stampFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[General]\nTimeStamp=") + QByteArray::number(kTimeStampBase + uint32_t(row)) + "\n");
    }
    pp->SetFileName(stampFile);
    pp->LoadPreset();
    ASSERT_EQ(pp->GetTimeStamp(), kTimeStampBase + uint32_t(row));
    for (const ShippedOp &o : s.ops)
        pp->Operators().push_back(buildOp(o));
    pp->SetDisplayName(QString::fromUtf8(s.name));
    pp->SetCategory(QString::fromLatin1(s.category));
    pp->SetSearchTag(QString::fromUtf8(s.searchTag));
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ShippedPresets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pptest::initEngine(4);
        ASSERT_FALSE(entries().empty());
    }
};

TEST_F(ShippedPresets, FilesAreWhatSavePresetWritesForTheTable)
{
    const bool record = std::getenv("TV_RECORD_SHIPPED_PRESETS") != nullptr;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (size_t row = 0; row < shippedPresets().size(); ++row) {
        const ShippedPreset &s = shippedPresets()[row];
        CPostProcessing pp;
        buildPreset(s, row, &pp);
        const QString target = record ? shippedPath(s.file) : dir.filePath(QString::fromLatin1(s.file));
        ASSERT_TRUE(pp.SavePresetAs(target, false)) << s.file;
        if (!record) {
            EXPECT_EQ(fileBytes(target), fileBytes(shippedPath(s.file))) << s.file;
        }
    }
    // Nothing shipped beyond the table.
    const QStringList shipped = QDir(QStringLiteral(TV_SOURCE_DIR "/resources/data/settings"))
                                    .entryList({QStringLiteral("ostrelpp_v2_*.ini")}, QDir::Files);
    EXPECT_EQ(size_t(shipped.size()), shippedPresets().size());
}

TEST_F(ShippedPresets, EachLoadsFollowsTheCatalogueAndCoversTheCategories)
{
    std::map<QString, int> categories;
    QSet<uint32_t> stamps;
    for (size_t row = 0; row < shippedPresets().size(); ++row) {
        const ShippedPreset &s = shippedPresets()[row];
        SCOPED_TRACE(s.file);
        CPostProcessing pp;
        pp.SetFileName(shippedPath(s.file));
        ASSERT_TRUE(pp.LoadPreset()) << pp.LoadProblems().join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(pp.GetDisplayName(), QString::fromUtf8(s.name));
        EXPECT_EQ(pp.GetCategory(), QString::fromLatin1(s.category));
        EXPECT_EQ(pp.GetSearchTag(), QString::fromUtf8(s.searchTag));
        EXPECT_FALSE(pp.GetDisplayName().trimmed().isEmpty());
        EXPECT_FALSE(pp.GetSearchTag().trimmed().isEmpty());
        ++categories[pp.GetCategory()];
        stamps.insert(pp.GetTimeStamp());
        ASSERT_EQ(pp.Operators().size(), s.ops.size());
        EXPECT_GE(pp.Operators().size(), size_t(1));
        EXPECT_LE(pp.Operators().size(), size_t(6));
        for (const SPPOperator &op : pp.Operators()) {
            const QByteArray kernel = op.kernel.toLatin1();
            const catalogue::Entry *e = catalogue::find(entries(), kernel.constData());
            ASSERT_NE(e, nullptr) << kernel.constData();
            EXPECT_NE(MP_FindKernel(kernel.constData()), nullptr) << kernel.constData() << " has no driver";
            EXPECT_TRUE(CPostProcessing::OperatorHasEffect(op)) << kernel.constData() << " runs as no change";
            EXPECT_EQ(op.eType, typeCode(e->typeWord));
            EXPECT_EQ(op.iprecalcSmooth, e->precalcSmooth);
            EXPECT_EQ(op.bReadBWPoint, e->readBWPoint);
            EXPECT_EQ(op.bCalcBW, e->calcBW);
            const std::vector<catalogue::Control> rows = catalogue::rowOrder(*e);
            ASSERT_EQ(op.parameters.size(), rows.size()) << kernel.constData();
            for (size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(op.parameters[i].eType, int32_t(rows[i].kind)) << kernel.constData() << " row " << i;
                if (rows[i].kind == catalogue::Slider) {
                    EXPECT_GE(op.parameters[i].pfValues[0], 0.0f);
                    EXPECT_LE(op.parameters[i].pfValues[0], 1.0f);
                }
            }
        }
    }
    EXPECT_EQ(int(stamps.size()), int(shippedPresets().size()));
    // The dock shows each of its six categories, and no other.
    int inDock = 0;
    for (const char *c : kCategories) {
        EXPECT_GE(categories[QString::fromLatin1(c)], 1) << c;
        inDock += categories[QString::fromLatin1(c)];
    }
    EXPECT_EQ(inDock, int(shippedPresets().size())) << "a preset has a category the dock does not show";
}

// Mean absolute difference per sample, in units of 1/65535.
double meanDifference(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    if (a.size() != b.size() || a.empty())
        return -1.0;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size());
}

// The share of samples at the very ends of the range (within 1 %).
double shareNear(const std::vector<uint16_t> &img, bool white)
{
    size_t n = 0;
    for (uint16_t v : img)
        n += white ? (v >= 65535 - 655) : (v <= 655);
    return img.empty() ? 0.0 : double(n) / double(img.size());
}

TEST_F(ShippedPresets, EachChangesAPhotographVisiblyRepeatablyAndInItsOwnWay)
{
    int w = 0, h = 0;
    const std::vector<uint16_t> photo = pptest::loadPhoto("brackets/Flowers/Flowers2.jpg", &w, &h);
    ASSERT_FALSE(photo.empty()) << "test photograph not readable";
    CPostProcessing::SetInputImage(photo.data(), w, h, 480, 480, false);
    const std::vector<uint16_t> source = pptest::mainImage();

    // Every kernel run goes to the engine; a status other than 0 is a failure.
    std::vector<std::string> failures;
    SPostProcessingHooks hooks;
    hooks.runKernel = [&failures](const SKernelCall &c) {
        const int status = PostProcessingRunKernel(c);
        if (status != 0)
            failures.push_back(std::string(c.kernel) + " returned " + std::to_string(status));
        return status;
    };
    SetPostProcessingHooks(hooks);

    std::vector<std::vector<uint16_t>> results;
    for (const ShippedPreset &s : shippedPresets()) {
        SCOPED_TRACE(s.file);
        CPostProcessing pp;
        pp.SetFileName(shippedPath(s.file));
        ASSERT_TRUE(pp.LoadPreset());
        // The texture operators read the program's pack, painted here.
        EXPECT_TRUE(presettex::install(pp, entries()).empty()) << "a texture slot stays empty";
        failures.clear();
        std::vector<uint16_t> runs[2];
        for (auto &run : runs) {
            CPostProcessing::SetInputImage(photo.data(), w, h, 480, 480, false);
            pp.Process(w, h, false);
            run = pptest::mainImage();
        }
        for (const std::string &f : failures)
            ADD_FAILURE() << f;
        EXPECT_EQ(runs[0], runs[1]) << "two runs differ";
        // 1 % of the range on average: plainly visible.
        EXPECT_GT(meanDifference(runs[0], source), 655.0);
        // Neither black nor white all over.
        EXPECT_LT(shareNear(runs[0], false), 0.97);
        EXPECT_LT(shareNear(runs[0], true), 0.97);
        results.push_back(runs[0]);
    }
    SetPostProcessingHooks(SPostProcessingHooks());
    for (size_t i = 0; i < results.size(); ++i)
        for (size_t j = i + 1; j < results.size(); ++j)
            EXPECT_GT(meanDifference(results[i], results[j]), 330.0)
                << shippedPresets()[i].file << " and " << shippedPresets()[j].file << " look alike";
    CPostProcessing::FreeWorkingBuffers();
    MP_UI_FreeAllTextures();
}

// Red minus blue over the image, in units of 1/65535: above 0 warm, below cool.
double warmth(const std::vector<uint16_t> &img)
{
    double sum = 0.0;
    for (size_t i = 0; i + 2 < img.size(); i += 3)
        sum += double(img[i]) - double(img[i + 2]);
    return img.empty() ? 0.0 : sum / double(img.size() / 3);
}

// The presets whose names promise a warmer or a cooler picture deliver it.
TEST_F(ShippedPresets, WarmNamesWarmAndCoolNamesCool)
{
    const struct {
        const char *file;
        int sign;  // +1 warmer, -1 cooler
    } cases[] = {
        {"ostrelpp_v2_landscape_01.ini", +1},  // Warmes Abendlicht
        {"ostrelpp_v2_landscape_02.ini", -1},  // Kühle Weite mit Tiefe
        {"ostrelpp_v2_natural_10.ini", +1},    // Sanft und warm
    };
    for (const char *photoFile : {"brackets/OldHouse/OldHouse2.jpg", "brackets/Flowers/Flowers2.jpg"}) {
        int w = 0, h = 0;
        const std::vector<uint16_t> photo = pptest::loadPhoto(photoFile, &w, &h);
        ASSERT_FALSE(photo.empty()) << photoFile;
        CPostProcessing::SetInputImage(photo.data(), w, h, 480, 480, false);
        const double before = warmth(pptest::mainImage());
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.file) + " on " + photoFile);
            CPostProcessing pp;
            pp.SetFileName(shippedPath(c.file));
            ASSERT_TRUE(pp.LoadPreset());
            CPostProcessing::SetInputImage(photo.data(), w, h, 480, 480, false);
            pp.Process(w, h, false);
            // 1 % of the range: a shift of colour one sees.
            EXPECT_GT(c.sign * (warmth(pptest::mainImage()) - before), 655.0);
        }
    }
    CPostProcessing::FreeWorkingBuffers();
}

} // namespace
