// The streak, stroke and particle operators reach the picture the way the
// post-processing dock sends them: every one by name through the CPU entry
// and through the run-kernel entry of the OpenCL manager (which sends these
// CPU-only kernels to their drivers), with the same bytes; and the catalogue
// that the dock reads offers each of them under its name.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QStringList>

#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/kernel_dispatcher.h"
#include "engine/opencl/OpenCLManager.h"
#include "pipeline/pp_catalogue.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/support/opencl_test_support.h"

namespace {

const struct { const char *kernel; const char *name; } kOperators[] = {
    {"MP_calcPixelKirlian", "Kirlian Leuchten"},   {"MP_calcPixelFire", "Feuer"},
    {"MP_calcPixelSmoke", "Rauch"},                {"MP_calcPixelSoftKirlian", "Kirlian Weichzeichnung"},
    {"MP_calcPixelFluidKirlian", "Verflüssigen"},  {"MP_calcPixelRain", "Regen"},
    {"MP_calcPixelHatching", "Schraffur"},         {"MP_calcPixelSnow", "Schnee"},
    {"MP_calcPixelAirBubbles", "Luftblasen"},      {"MP_calcPixelSoapBubbles", "Seifenblasen"},
};

TEST(StreakEntries, TheDockCatalogueOffersEveryOperator)
{
    QFile f(":/operators/PPOperators.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(&f));
    QStringList known;
    const std::vector<SPPCatalogueEntry> entries = PP_ReadCatalogue(doc, &known);
    for (const auto &op : kOperators) {
        bool found = false;
        for (const SPPCatalogueEntry &e : entries)
            found = found || (e.kernel == QLatin1String(op.kernel) && e.name == QString::fromUtf8(op.name));
        EXPECT_TRUE(found) << op.name;
    }
}

TEST(StreakEntries, RunByNameThroughBothEntries)
{
    MP_UI_Init("", 4);
    cltest::EngineStateGuard guard;
    OpenCLManager *m = cltest::poclManager();
    if (!m)
        GTEST_SKIP() << "no OpenCL library on this machine";
    MP_InstallKernelTable();
    MP_SetThreadCountInternal(4);
    sweep::installSyntheticParticles();
    // Soap bubbles are sized relative to the picture: on the synthetic 32-pixel
    // bubble pictures they reach a pixel from about 140 x 100 pixels on.
    const int w = 140, h = 100;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 17);
    static const std::vector<catalogue::Entry> catalogueEntries = catalogue::load();
    for (const auto &op : kOperators) {
        SCOPED_TRACE(op.kernel);
        Params p = optest::makeRecord(w, h);
        catalogue::fillDefaults(*catalogue::find(catalogueEntries, op.kernel), &p);
        Params q = p;
        std::vector<uint16_t> in = src, viaCpu(src.size(), 1), viaManager(src.size(), 2);
        ASSERT_EQ(0, MP_UI_ExecuteKernelCPU(op.kernel, w, h, in.data(), viaCpu.data(), 6, 6, &p, -1, 0.0f, 0.0f));
        ASSERT_EQ(0, m->executeKernel(op.kernel, w, h, in.data(), viaManager.data(), 6, 6, &q, -1, 0.0f, 0.0f));
        EXPECT_EQ(viaManager, viaCpu);
        EXPECT_NE(viaCpu, src);
    }
}

} // namespace
