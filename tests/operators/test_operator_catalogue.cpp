// The compiled-in operator catalogue: well-formed, every entry runs a kernel
// of the dispatch table, and its controls fill the rows the kernel reads.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <map>

#include "dispatch/kernel_table.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_names.h"
#include "engine/kernel_properties.h"
#include "pipeline/pp_catalogue.h"
#include "operators/tone/bw_points.h"
#include "pipeline/mask_operators.h"
#include "tests/support/catalogue_defaults.h"

namespace {

const QStringList kTypeWords = {"tonemapping", "enhance", "geometry", "exposure",
                                "color",       "smooth",  "artwork",  "mask"};

QDomDocument loadDom()
{
    QFile f(":/operators/PPOperators.xml");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QDomDocument doc;
    QString message;
    int line = 0;
    EXPECT_TRUE(doc.setContent(&f, &message, &line)) << message.toStdString() << " line " << line;
    return doc;
}

bool isFlag(const QString &v)
{
    return v == "0" || v == "1";
}

class OperatorCatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override { MP_InstallKernelTable(); }
};

TEST_F(OperatorCatalogueTest, EveryEntryIsWellFormed)
{
    const QDomDocument doc = loadDom();
    EXPECT_EQ(doc.documentElement().tagName(), "operators");
    const QDomNodeList ops = doc.elementsByTagName("operator");
    ASSERT_GT(ops.count(), 0);
    QSet<QString> kernels;
    for (int i = 0; i < ops.count(); ++i) {
        const QDomElement op = ops.at(i).toElement();
        const QString kernel = op.attribute("kernel");
        SCOPED_TRACE(kernel.toStdString());
        EXPECT_EQ(op.attribute("visible"), "1");
        EXPECT_FALSE(op.attribute("name").isEmpty());
        EXPECT_TRUE(kernel.startsWith("MP_calcPixel"));
        EXPECT_FALSE(kernels.contains(kernel.toLower())) << "kernel listed twice";
        kernels.insert(kernel.toLower());
        EXPECT_TRUE(kTypeWords.contains(op.attribute("type"))) << op.attribute("type").toStdString();
        for (const char *flag : {"readBWpoint", "calcBW", "calcGradation", "pano"})
            EXPECT_TRUE(isFlag(op.attribute(flag))) << flag;
        bool numeric = false;
        op.attribute("precalcSmooth").toInt(&numeric);
        EXPECT_TRUE(numeric);

        int combos = 0, geometries = 0, count = 0;
        bool plainSliderSeen = false;  // texture sliders come before all others
        for (QDomElement c = op.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            ++count;
            if (c.tagName() == "slider") {
                const bool texture = c.attribute("hastexture") == "1";
                EXPECT_FALSE(texture && plainSliderSeen) << "texture slider after a plain one";
                plainSliderSeen = plainSliderSeen || !texture;
            }
            combos += c.tagName() == "combo";
            geometries += c.tagName() == "geometry";
            if (c.tagName() == "slider") {
                const float def = c.attribute("default").toFloat(&numeric);
                EXPECT_TRUE(numeric) << c.attribute("name").toStdString();
                EXPECT_GE(def, 0.0f);
                EXPECT_LE(def, 1.0f);
                EXPECT_LT(c.attribute("min").toInt(), c.attribute("max").toInt());
                EXPECT_FALSE(c.attribute("name").isEmpty());
            }
        }
        EXPECT_EQ(combos, 1);
        EXPECT_LE(geometries, 1);
        EXPECT_LE(count, MP_MAX_PARAMETER);
    }
}

// The one list of kernels with a dispatcher row that the dock does not offer.
const QStringList kNotOffered = {
    // Internal passes of the chain and the tools, and instances by name only.
    "MP_calcPixelSyntheticExposePicture", "MP_calcPixelReExposePicture", "MP_calcPixelbwpoint",
    "MP_calcPixelColorSpaceConversion", "MP_calcPixelColorSpectrum", "MP_calcPixelSubDeNoiseAverage",
    "MP_calcPixelSubSharpen", "MP_calcPixelRetinex", "MP_calcPixelCombinedPrePass", "MP_calcPixelRAWGeometry",
    // The local tone-mapping frame's kernels (the catalogue offers only the
    // iterative and colour-constancy tone mapping).
    "MP_calcPixelTMmeandiff", "MP_calcPixelTMmeanlog", "MP_calcPixelTMmeanlin", "MP_calcPixelTMmeanexp",
    "MP_calcPixelTMfattal", "MP_calcPixelTMintense", "MP_calcPixelTMgradlum", "MP_calcPixelTMconstgradlum",
    "MP_calcPixelTMsigmoid", "MP_calcPixelTMlummeangrad",
    // The HDR merge weights and focus stacking (the HDR operator dock's).
    "MP_calcPixelHDRaverage", "MP_calcPixelFastHDRentropy", "MP_calcPixelFastHDRmaxentropy",
    "MP_calcPixelFastHDRabsdist", "MP_calcPixelFastHDRrgbabsdist", "MP_calcPixelFastHDRrgrbgb",
    "MP_calcPixelFastHDRdistance", "MP_calcPixelHDRlinear", "MP_calcPixelHDRlumrgb", "MP_calcPixelHDRloglinear",
    "MP_calcPixelHDRquadriclinear", "MP_calcPixelHDRsatlig", "MP_calcPixelHDRlumentropy", "MP_calcPixelHDRdetail",
    "MP_calcPixelHDRrgbdetail", "MP_calcPixelHDRfocusstacklin", "MP_calcPixelHDRfocusstacklum",
    "MP_calcPixelHDRfocusstackrgb", "MP_calcPixelHDRfocusstackvar", "MP_calcPixelHDRfocusstackmse",
    "MP_calcPixelHDRfocusstackmce", "MP_calcPixelHDRfocusstackpyramidmse", "MP_calcPixelHDRfocusstackpyramidmce",
    "MP_calcPixelHDRlinBlurHorVer",
    // The finishing stage's brightness step, run by name only.
    "MP_calcPixelDoubleDynamicLuminance",
};

// What the shipped catalogue holds, by type and by kind of control.
TEST_F(OperatorCatalogueTest, ShippedCatalogueHoldsEveryOperatorOnce)
{
    const QDomDocument doc = loadDom();
    const QDomNodeList ops = doc.elementsByTagName("operator");
    EXPECT_EQ(ops.count(), 239);
    std::map<QString, int> types, kinds;
    int textures = 0;
    for (int i = 0; i < ops.count(); ++i) {
        const QDomElement op = ops.at(i).toElement();
        ++types[op.attribute("type")];
        for (QDomElement c = op.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            ++kinds[c.tagName()];
            textures += c.tagName() == "slider" && c.attribute("hastexture") == "1";
        }
    }
    const std::map<QString, int> wantTypes = {{"exposure", 53}, {"color", 53}, {"artwork", 51}, {"enhance", 35},
                                              {"smooth", 17},   {"geometry", 15}, {"mask", 12}, {"tonemapping", 3}};
    EXPECT_EQ(types, wantTypes);
    const std::map<QString, int> wantKinds = {{"combo", 239}, {"geometry", 237}, {"slider", 764}, {"spline", 83},
                                              {"position", 48}, {"color", 37},  {"line", 8}};
    EXPECT_EQ(kinds, wantKinds);
    EXPECT_EQ(textures, 30);
}

// The twelve mask operators: each entry's controls in row order, named as
// the mask frame names them.
TEST_F(OperatorCatalogueTest, MaskOperatorsOfferTheirCriterionAndTheFrameControls)
{
    const QStringList frame = {"Maske glätten", "Luminanz addieren", "Maske invertieren", "Maske anzeigen"};
    const QStringList tail = {"", ""};  // combo, areas
    struct Case
    {
        const char *kernel;
        QStringList rows;
    };
    const Case cases[] = {
        {"MP_calcPixelMaskRemove", tail},
        {"MP_calcPixelMaskDetail", QStringList{"Details"} + frame + tail},
        {"MP_calcPixelMaskLuminance", QStringList{"Luminanz"} + frame + tail},
        {"MP_calcPixelMaskSaturation", QStringList{"Sättigung"} + frame + tail},
        {"MP_calcPixelMaskColor", QStringList{"Toleranz"} + frame + QStringList{"Farbton"} + tail},
        {"MP_calcPixelMaskHighlights", QStringList{"Lichter"} + frame + tail},
        {"MP_calcPixelMaskShadows", QStringList{"Schatten"} + frame + tail},
        {"MP_calcPixelMaskChannelR", QStringList{"Stärke"} + frame + tail},
        {"MP_calcPixelMaskChannelG", QStringList{"Stärke"} + frame + tail},
        {"MP_calcPixelMaskChannelB", QStringList{"Stärke"} + frame + tail},
        {"MP_calcPixelMaskMinMax", QStringList{"Schwarzpunkt", "Weißpunkt"} + frame + tail},
        {"MP_calcPixelMaskGradation", frame + QStringList{"Luminanz"} + tail},
    };
    const std::vector<catalogue::Entry> entries = catalogue::load();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kernel);
        const catalogue::Entry *e = catalogue::find(entries, c.kernel);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->typeWord, "mask");
        EXPECT_TRUE(MP_UI_IsMaskKernel(c.kernel));
        QStringList names;
        for (const catalogue::Control &row : catalogue::rowOrder(*e))
            names << row.name;
        EXPECT_EQ(names, c.rows);
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(*e);
        ASSERT_EQ(rows.size(), size_t(c.rows.size()));
        EXPECT_EQ(rows[rows.size() - 2].kind, catalogue::Combo);
        EXPECT_EQ(rows.back().kind, catalogue::Geometry);
        EXPECT_EQ(MP_UI_GetKernelGeometryIndex(c.kernel), int(rows.size()) - 1);
        for (const catalogue::Control &row : rows) {
            if (row.kind == catalogue::Slider && frame.contains(row.name)) {
                const int at = int(frame.indexOf(row.name));
                const int range[4][2] = {{0, 50}, {-100, 100}, {0, 1}, {0, 100}};
                EXPECT_EQ(row.min, range[at][0]) << row.name.toStdString();
                EXPECT_EQ(row.max, range[at][1]) << row.name.toStdString();
            }
        }
    }
    // The colour mask's colour and the gradation mask's curve stand where
    // their drivers read them.
    const catalogue::Entry *colour = catalogue::find(entries, "MP_calcPixelMaskColor");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(catalogue::rowOrder(*colour)[kMaskRowColor].kind, catalogue::Colour);
    const catalogue::Entry *curve = catalogue::find(entries, "MP_calcPixelMaskGradation");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(catalogue::rowOrder(*curve)[kGradationRowCurve].kind, catalogue::Spline);
}

TEST_F(OperatorCatalogueTest, CatalogueAndDispatcherAgreeBothWays)
{
    QDomDocument doc = loadDom();
    QStringList known;
    const std::vector<SPPCatalogueEntry> entries = PP_ReadCatalogue(doc, &known);
    ASSERT_FALSE(entries.empty());
    QSet<QString> offered;
    for (const SPPCatalogueEntry &e : entries) {
        const QByteArray name = e.kernel.toLatin1();
        EXPECT_NE(MP_FindKernel(name.constData()), nullptr) << "no dispatcher row: " << name.constData();
        EXPECT_FALSE(kNotOffered.contains(e.kernel)) << "listed as not offered: " << name.constData();
        offered.insert(e.kernel);
    }
    int count = 0;
    const MP_KernelTableRow *rows = MP_GetKernelTable(&count);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        const QString kernel = QString::fromLatin1(rows[i].name);
        EXPECT_TRUE(offered.contains(kernel) || kNotOffered.contains(kernel)) << "neither offered nor listed: " << rows[i].name;
    }
}

TEST_F(OperatorCatalogueTest, ControlRowsMatchTheKernelProperties)
{
    // Rows follow the kinds (sliders, positions, lines, splines, colours,
    // combo, geometry); the geometry row is the combo row + 1 and is the row
    // the property tables name; a spline row is the one they name.
    const std::vector<catalogue::Entry> entries = catalogue::load();
    ASSERT_FALSE(entries.empty());
    for (const catalogue::Entry &e : entries) {
        const QByteArray name = e.kernel.toLatin1();
        SCOPED_TRACE(name.constData());
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(e);
        EXPECT_EQ(rows.size(), e.elements.size());
        int combo = -1, geometry = -1, spline = -1;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].kind == catalogue::Combo)
                combo = int(r);
            if (rows[r].kind == catalogue::Geometry)
                geometry = int(r);
            if (rows[r].kind == catalogue::Spline && spline < 0)
                spline = int(r);
        }
        ASSERT_GE(combo, 0);
        if (geometry >= 0) {
            EXPECT_EQ(geometry, combo + 1);
            EXPECT_EQ(MP_UI_GetKernelGeometryIndex(name.constData()), geometry);
        }
        // The Sin City looks evaluate the points of their hidden gradation
        // curve themselves: the property tables name no spline row for them.
        // The masked local contrast builds its curve table from its own row 7;
        // the row the tables name only feeds device coefficients, and that
        // kernel never runs on a device.
        // The grain operators and the border light build their mask tables from
        // the points of their own curve row; the engine computes no
        // coefficients for the grain rows and those of row 2 for the border
        // light (used by no CPU driver). The gradation mask fills its table
        // from its curve's points too.
        const QStringList ownCurves = {"MP_calcPixelSinCity",         "MP_calcPixelInvSinCity",
                                       "MP_calcPixelAddGrain",        "MP_calcPixelFractalGrain",
                                       "MP_calcPixelAnalogGrain",     "MP_calcPixelSoftBorderlight",
                                       "MP_calcPixelMaskLocalContrast", "MP_calcPixelMaskGradation"};
        const bool ownCurve = ownCurves.contains(e.kernel);
        if (spline >= 0 && !ownCurve) {
            EXPECT_EQ(MP_UI_GetKernelSplineIndex(name.constData()), spline);
        }
    }
}

TEST_F(OperatorCatalogueTest, DefaultsFillTheDocumentedRows)
{
    const std::vector<catalogue::Entry> entries = catalogue::load();
    const catalogue::Entry *e = catalogue::find(entries, "MP_calcPixelmanualbwpoint");
    ASSERT_NE(e, nullptr);
    Params p{};
    catalogue::fillDefaults(*e, &p);
    EXPECT_EQ(p.p[kManualBWRowBlack][0], 0.0f);    // "Schwarzpunkt"
    EXPECT_EQ(p.p[kManualBWRowWhite][0], 1.0f);    // "Weißpunkt"
    EXPECT_EQ(p.p[kManualBWRowCombo][0], 0.0f);    // blend mode
    EXPECT_EQ(p.p[kManualBWRowCombo][1], 100.0f);  // opacity
    EXPECT_EQ(MP_UI_KernelHasEffect("MP_calcPixelmanualbwpoint", &p), 0);
    e = catalogue::find(entries, "MP_calcPixelautomaticbwpoint");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->readBWPoint);
}

// Every kernel the HDR operator catalogue lists and every kernel the device
// source names (its twins and its CL_DISABLE_ switches) is a declared kernel
// name; the listed HDR operators also have a dispatcher row.
TEST_F(OperatorCatalogueTest, HDRCatalogueAndDeviceSourceNameDeclaredKernels)
{
    QSet<QString> declared;
    for (int i = 0; i < MP_CPU_KERNEL_COUNT; ++i)
        declared.insert(QString::fromLatin1(MP_CpuKernelNames[i]));
    for (int i = 0; i < MP_3D_KERNEL_COUNT; ++i)
        declared.insert(QString::fromLatin1(MP_3DKernelNames[i]));

    QDomDocument doc;
    QString error;
    ASSERT_TRUE(PP_LoadCatalogueDocument(QStringLiteral(":/operators/HDROperators.xml"), &doc, &error))
        << error.toStdString();
    int listed = 0;
    for (const SPPCatalogueEntry &e : PP_ReadHDRCatalogue(doc)) {
        const QByteArray name = e.kernel.toLatin1();
        EXPECT_TRUE(declared.contains(e.kernel)) << name.constData();
        if (PP_IsListedHDROperator(e)) {
            ++listed;
            EXPECT_NE(MP_FindKernel(name.constData()), nullptr) << "no dispatcher row: " << name.constData();
        }
    }
    EXPECT_GT(listed, 0);

    QFile cl(QStringLiteral(":/kernels/MP_calc.cl"));
    ASSERT_TRUE(cl.open(QIODevice::ReadOnly));
    const QString source = QString::fromLatin1(cl.readAll());
    int named = 0;
    const QRegularExpression names(QStringLiteral("\\b(?:MP_calc|CL_DISABLE_)(Pixel\\w+)"));
    for (auto it = names.globalMatch(source); it.hasNext();) {
        const QString name = QStringLiteral("MP_calc") + it.next().captured(1);
        EXPECT_TRUE(declared.contains(name)) << name.toStdString();
        ++named;
    }
    EXPECT_GT(named, 0);
}

} // namespace
