// The kernel declarations of every family against everything else that names
// a kernel: the name list, the dispatcher rows, the two operator catalogues,
// the presets shipped with the program and the device program's source.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_names.h"
#include "engine/kernel_properties.h"
#include "engine/kernel_declaration.h"
#include "pipeline/pp_catalogue.h"
#include "tests/support/catalogue_defaults.h"

namespace {

std::vector<const MP_KernelDeclaration *> declarations()
{
    int count = 0;
    const MP_KernelDeclaration *declarations = MP_AllKernelDeclarations(&count);
    std::vector<const MP_KernelDeclaration *> all;
    for (int i = 0; i < count; ++i)
        all.push_back(&declarations[i]);
    return all;
}

const MP_KernelDeclaration *declared(const QString &kernel)
{
    const QByteArray name = kernel.toLatin1();
    for (const MP_KernelDeclaration *s : declarations())
        if (name == s->name)
            return s;
    return nullptr;
}

QString readResource(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromLatin1(f.readAll());
}

class KernelDeclarations : public ::testing::Test
{
protected:
    void SetUp() override { MP_InstallKernelTable(); }
};

// Each name of the one name list is declared exactly once; a CPU name's
// declaration carries its driver exactly when the dispatcher has a row for
// it, a 3D name has none and never counts as CPU-only.
TEST_F(KernelDeclarations, EveryKernelNameIsDeclaredOnceWithItsDriver)
{
    std::map<std::string, int> seen;
    for (const MP_KernelDeclaration *s : declarations()) {
        ASSERT_NE(s->name, nullptr);
        ++seen[s->name];
    }
    std::set<std::string> known;
    for (int i = 0; i < MP_CPU_KERNEL_COUNT; ++i) {
        const char *n = MP_CpuKernelNames[i];
        known.insert(n);
        EXPECT_EQ(seen[n], 1) << n;
        const MP_KernelDeclaration *s = MP_FindKernelDeclaration(n);
        ASSERT_NE(s, nullptr) << n;
        const bool hasDriver = s->driver || s->driverLead;
        EXPECT_EQ(hasDriver, MP_FindKernel(n) != nullptr) << n;
        EXPECT_FALSE(s->driver && s->driverLead) << n;
        EXPECT_NE(s->cpu, MP_CpuRule::NoDriver) << n;
    }
    for (int i = 0; i < MP_3D_KERNEL_COUNT; ++i) {
        const char *n = MP_3DKernelNames[i];
        known.insert(n);
        EXPECT_EQ(seen[n], 1) << n;
        const MP_KernelDeclaration *s = MP_FindKernelDeclaration(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_EQ(s->driver, nullptr) << n;
        EXPECT_EQ(s->cpu, MP_CpuRule::NoDriver) << n;
    }
    for (const auto &[name, count] : seen)
        EXPECT_TRUE(known.count(name)) << name << " is declared but not in the name list";
}

// Row numbers stay inside the record; the ordered lists built from the
// declarations (CL_DISABLE_ switches, "kernel.ini" flags) have no gaps and no
// position taken twice.
TEST_F(KernelDeclarations, RowsAndPositionsAreWellFormed)
{
    std::map<int, std::string> switches, flags;
    for (const MP_KernelDeclaration *s : declarations()) {
        SCOPED_TRACE(s->name);
        EXPECT_GE(s->splineRow, -1);
        EXPECT_LT(s->splineRow, MP_MAX_PARAMETER);
        EXPECT_GE(s->areasRow, -1);
        EXPECT_LT(s->areasRow, MP_MAX_PARAMETER);
        EXPECT_EQ(s->neutral == nullptr, s->neutralCount == 0);
        for (int i = 0; i < s->neutralCount; ++i) {
            const MP_NeutralCondition &c = s->neutral[i];
            EXPECT_LE(0, c.first);
            EXPECT_LE(c.first, c.last);
            EXPECT_LT(c.last, MP_MAX_PARAMETER);
            EXPECT_LT(c.i, MP_MAX_PARAMETERSETS);
            EXPECT_LT(c.j, MP_MAX_PARAMETERSETS);
        }
        if (s->deviceSwitch >= 0) {
            EXPECT_TRUE(switches.emplace(s->deviceSwitch, s->name).second) << "switch " << s->deviceSwitch;
        }
        if (s->storedFlag >= 0) {
            EXPECT_TRUE(flags.emplace(s->storedFlag, s->name).second) << "flag " << s->storedFlag;
        }
        // Only a kernel that keeps a stored flag can follow it.
        if (s->cpu == MP_CpuRule::StoredFlag) {
            EXPECT_GE(s->storedFlag, 0);
        }
        if (s->deviceTwin) {
            EXPECT_STREQ(s->deviceTwin, s->name);
        }
    }
    int expected = 0;
    for (const auto &[position, name] : switches)
        EXPECT_EQ(position, expected++) << name;
    expected = 0;
    for (const auto &[position, name] : flags)
        EXPECT_EQ(position, expected++) << name;
    const std::vector<const char *> disabled = MP_DeviceDisabledKernelNames();
    ASSERT_EQ(disabled.size(), switches.size());
    for (size_t i = 0; i < disabled.size(); ++i)
        EXPECT_EQ(switches[int(i)], disabled[i]);
    const std::vector<const char *> stored = MP_StoredCPUFlagKernelNames();
    ASSERT_EQ(stored.size(), flags.size());
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(flags[int(i)], stored[i]);
}

// Each catalogue entry's controls sit at the rows its declaration names: the
// areas at the geometry control, the spline points at the first curve, and
// every row a neutral rule reads at one of the entry's controls.
TEST_F(KernelDeclarations, CatalogueControlsSitAtTheDeclaredRows)
{
    const std::vector<catalogue::Entry> entries = catalogue::load();
    ASSERT_FALSE(entries.empty());
    // These evaluate the points of their own curve row (see the catalogue
    // test): their declaration names another spline row or none.
    const QStringList ownCurves = {"MP_calcPixelSinCity",         "MP_calcPixelInvSinCity",
                                   "MP_calcPixelAddGrain",        "MP_calcPixelFractalGrain",
                                   "MP_calcPixelAnalogGrain",     "MP_calcPixelSoftBorderlight",
                                   "MP_calcPixelMaskLocalContrast", "MP_calcPixelMaskGradation"};
    for (const catalogue::Entry &e : entries) {
        const MP_KernelDeclaration *s = declared(e.kernel);
        ASSERT_NE(s, nullptr) << e.kernel.toStdString() << " is not declared";
        SCOPED_TRACE(s->name);
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(e);
        int geometry = -1, spline = -1;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].kind == catalogue::Geometry)
                geometry = int(r);
            if (rows[r].kind == catalogue::Spline && spline < 0)
                spline = int(r);
        }
        if (geometry >= 0) {
            EXPECT_EQ(s->areasRow, geometry);
        }
        // An entry may offer no areas control although its driver reads the
        // row after its combo; a control at the areas row is the areas one.
        if (s->areasRow >= 0 && size_t(s->areasRow) < rows.size()) {
            EXPECT_EQ(rows[size_t(s->areasRow)].kind, catalogue::Geometry);
        }
        if (spline >= 0 && !ownCurves.contains(e.kernel)) {
            EXPECT_EQ(s->splineRow, spline);
        }
        for (int i = 0; i < s->neutralCount; ++i)
            EXPECT_LT(size_t(s->neutral[i].last), rows.size()) << "neutral rule reads beyond the controls";
    }
}

// The control rows the build wrote from the catalogue are the catalogue
// entry's as the catalogue reader reads them, row by row: kind, name, slider
// range and default values exactly.
TEST_F(KernelDeclarations, ControlsAreTheCatalogueEntrysControls)
{
    const std::vector<catalogue::Entry> entries = catalogue::load();
    ASSERT_FALSE(entries.empty());
    QSet<QString> seen;
    const std::map<int, MP_ControlKind> kinds = {
        {catalogue::Slider, MP_ControlKind::Slider}, {catalogue::Position, MP_ControlKind::Position},
        {catalogue::Line, MP_ControlKind::Line},     {catalogue::Spline, MP_ControlKind::Curve},
        {catalogue::Colour, MP_ControlKind::Colour}, {catalogue::Combo, MP_ControlKind::Combo},
        {catalogue::Geometry, MP_ControlKind::Areas},
    };
    for (const catalogue::Entry &e : entries) {
        if (seen.contains(e.kernel))
            continue; // the first entry of a kernel counts
        seen.insert(e.kernel);
        const MP_KernelDeclaration *s = declared(e.kernel);
        ASSERT_NE(s, nullptr) << e.kernel.toStdString();
        SCOPED_TRACE(s->name);
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(e);
        ASSERT_EQ(size_t(s->controlCount), rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            const catalogue::Control &c = rows[r];
            const MP_KernelControl &d = s->controlRows[r];
            ASSERT_EQ(int(d.kind), int(kinds.at(c.kind)));
            EXPECT_EQ(QString::fromUtf8(d.name), c.name);
            switch (d.kind) {
            case MP_ControlKind::Slider:
                EXPECT_EQ(d.min, c.min);
                EXPECT_EQ(d.max, c.max);
                EXPECT_EQ(d.value[0], c.defaultValue);
                break;
            case MP_ControlKind::Position:
                EXPECT_EQ(d.value[0], c.x);
                EXPECT_EQ(d.value[1], c.y);
                break;
            case MP_ControlKind::Line:
                EXPECT_EQ(d.value[0], c.x1);
                EXPECT_EQ(d.value[1], c.y1);
                EXPECT_EQ(d.value[2], c.x2);
                EXPECT_EQ(d.value[3], c.y2);
                break;
            case MP_ControlKind::Curve:
                EXPECT_EQ(d.value[0] == float(MP_CurveMasking), c.category == 1);
                break;
            case MP_ControlKind::Colour:
                EXPECT_EQ(d.value[0], c.r);
                EXPECT_EQ(d.value[1], c.g);
                EXPECT_EQ(d.value[2], c.b);
                break;
            case MP_ControlKind::Combo:
            case MP_ControlKind::Areas:
                break;
            }
        }
    }
    // A declaration without a catalogue entry declares no controls.
    for (const MP_KernelDeclaration *s : declarations())
        if (!seen.contains(QString::fromLatin1(s->name))) {
            EXPECT_EQ(s->controlCount, 0) << s->name;
        }
}

// The HDR operator catalogue, the presets shipped with the program and the
// device source name declared kernels only; the device source's kernels are
// exactly the declared twins, and its switches exactly the declared ones.
TEST_F(KernelDeclarations, CataloguesPresetsAndDeviceSourceNameDeclaredKernels)
{
    QDomDocument doc;
    QString error;
    ASSERT_TRUE(PP_LoadCatalogueDocument(QStringLiteral(":/operators/HDROperators.xml"), &doc, &error))
        << error.toStdString();
    for (const SPPCatalogueEntry &e : PP_ReadHDRCatalogue(doc))
        EXPECT_NE(declared(e.kernel), nullptr) << e.kernel.toStdString();

    const QDir presets(QStringLiteral(TV_SOURCE_DIR "/resources/data/settings"));
    const QStringList files = presets.entryList({QStringLiteral("*.ini")}, QDir::Files);
    int named = 0;
    const QRegularExpression kernelName(QStringLiteral("\\bMP_calcPixel\\w+"));
    for (const QString &file : files) {
        QFile f(presets.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString text = QString::fromLatin1(f.readAll());
        for (auto it = kernelName.globalMatch(text); it.hasNext(); ++named) {
            const QString n = it.next().captured(0);
            EXPECT_NE(declared(n), nullptr) << file.toStdString() << ": " << n.toStdString();
        }
    }
    EXPECT_GT(named, 0) << "no preset names a kernel";

    const QString source = readResource(QStringLiteral(":/kernels/MP_calc.cl"));
    QSet<QString> kernels, switches;
    const QRegularExpression kernel(QStringLiteral("(?:__kernel\\s+void\\s+|MP_TM_KERNEL\\()(MP_calcPixel\\w+)"));
    for (auto it = kernel.globalMatch(source); it.hasNext();)
        kernels.insert(it.next().captured(1));
    const QRegularExpression sw(QStringLiteral("\\bCL_DISABLE_(Pixel\\w+)"));
    for (auto it = sw.globalMatch(source); it.hasNext();)
        switches.insert(QStringLiteral("MP_calc") + it.next().captured(1));
    ASSERT_FALSE(kernels.isEmpty());
    for (const QString &n : kernels + switches)
        EXPECT_NE(declared(n), nullptr) << n.toStdString();
    for (const MP_KernelDeclaration *s : declarations()) {
        const QString n = QString::fromLatin1(s->name);
        EXPECT_EQ(s->deviceTwin != nullptr, kernels.contains(n)) << s->name << ": device twin";
        // A twin the program leaves out sits inside its switch.
        if (s->deviceSwitch >= 0 && kernels.contains(n)) {
            EXPECT_TRUE(switches.contains(n)) << s->name << ": no CL_DISABLE_ switch around its twin";
        }
    }
}

} // namespace
