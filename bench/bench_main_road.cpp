// The main road inside one process: a 6000 x 4000 photograph with grain
// opened to its merged image (decode, working size, merge), the shipped
// preset "Natürlich klar" (local contrast) on the full working image, and the
// result written as JPEG at quality 95 through the batch writer. Each step's
// share is reported as a counter (ms), beside the bare codec work of the same
// run: FreeImage's decode of the file and its JPEG save of a working-size
// 8-bit bitmap. The comparison with darktable-cli as whole processes is
// bench/main_road.sh (target there: at most 0.3 times darktable-cli).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QThread>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

#include "batch/batch_image_output.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "formats/qt_freeimage.h"
#include "exposure/series_services.h"
#include "pipeline/CPostProcessing.h"
#include "program/startup_hooks.h"
#include "session/session.h"

namespace {

const int kW = 6000, kH = 4000;

struct Road
{
    QTemporaryDir dir;
    QString photo;
    std::shared_ptr<CPostProcessing> preset;
};

// The engine at all threads on the CPU, the program's hooks, the enlarged
// photograph with grain (written once), and the preset.
Road &road()
{
    static Road r;
    static std::once_flag once;
    std::call_once(once, [] {
        MP_InstallKernelTable();
        MP_UI_Init("", QThread::idealThreadCount());
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        MP_UI_SetDebugOutput(0);
        InstallStartupHooks();
        r.photo = r.dir.path() + QStringLiteral("/OldHouse6000.jpg");
        FIBITMAP *small = QtFreeImage_Load(FIF_JPEG,
                                           QStringLiteral(TV_TESTDATA_DIR "/brackets/OldHouse/OldHouse2.jpg"), 0);
        FIBITMAP *big = small ? FreeImage_Rescale(small, kW, kH, FILTER_BICUBIC) : FreeImage_Allocate(kW, kH, 24);
        if (small)
            FreeImage_Unload(small);
        uint32_t s = 65;
        for (int y = 0; y < kH; ++y) {
            BYTE *line = FreeImage_GetScanLine(big, y);
            for (int x = 0; x < kW * 3; ++x) {
                s = s * 214013u + 2531011u;
                line[x] = BYTE(std::clamp(int(line[x]) + int((s >> 16) % 25) - 12, 0, 255));
            }
        }
        if (!QtFreeImage_Save(FIF_JPEG, big, r.photo, 92))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(r.photo));
        FreeImage_Unload(big);
        const QString folder = QStringLiteral(TV_SOURCE_DIR "/resources/data/settings");
        r.preset = std::make_shared<CPostProcessing>();
        r.preset->SetFileName(folder + QStringLiteral("/ostrelpp_v2_natural_01.ini"));
        if (!r.preset->LoadPreset())
            std::fprintf(stderr, "cannot load the preset\n");
    });
    return r;
}

void BM_MainRoad(benchmark::State &state)
{
    Road &r = road();
    const QString target = r.dir.path() + QStringLiteral("/result.jpg");
    double open = 0, look = 0, write = 0;
    for (auto _ : state) {
        SeriesSetPreviewMode(false);
        double t = MP_GetTime();
        CSession session;
        session.setDetached(true);
        // As the batch run: loaded unmerged, then merged into the exposure's
        // own image.
        CExposureSeries *s = session.load({r.photo}, false) ? session.series() : nullptr;
        if (s) {
            s->m_bMergeMayTakeExposure = true;
            session.merge(false);
        }
        if (!s || !s->m_pImage) {
            state.SkipWithError("no merged image");
            break;
        }
        open += MP_GetElapsedTime(t);
        t = MP_GetTime();
        session.applyPreset(r.preset.get());
        r.preset->SetExposureSeries(s);
        // As the batch run: the chain works in the series' image.
        CPostProcessing::TakeInputImage(s->m_pImage, s->m_iWidth, s->m_iHeight);
        s->m_pImage = nullptr;
        r.preset->Process(s->m_iWidth, s->m_iHeight, false);
        r.preset->SetExposureSeries(nullptr);
        look += MP_GetElapsedTime(t);
        t = MP_GetTime();
        if (!WriteBatchImage(target, CPostProcessing::GetResultBuffer(), s->m_iWidth, s->m_iHeight, r.photo, 0,
                             SFileFormatOptions(), {}))
            state.SkipWithError("write failed");
        write += MP_GetElapsedTime(t);
        SeriesSetPreviewMode(true);
    }
    const double n = double(state.iterations());
    state.counters["open_ms"] = open / n;
    state.counters["preset_ms"] = look / n;
    state.counters["write_ms"] = write / n;
}

// The codec floor of the same road: decode of the photograph and FreeImage's
// JPEG save (quality 95) of an 8-bit bitmap of the working size.
void BM_BareDecodeAndEncode(benchmark::State &state)
{
    Road &r = road();
    const QString target = r.dir.path() + QStringLiteral("/bare.jpg");
    FIBITMAP *working = FreeImage_Allocate(4242, 2828, 24);
    for (int y = 0; y < 2828; ++y) {
        BYTE *line = FreeImage_GetScanLine(working, y);
        for (int x = 0; x < 4242 * 3; ++x)
            line[x] = BYTE((x / 7 + y / 5 + (x * y) % 13) & 255);
    }
    for (auto _ : state) {
        FIBITMAP *dib = QtFreeImage_Load(FIF_JPEG, r.photo, JPEG_ACCURATE | JPEG_EXIFROTATE);
        benchmark::DoNotOptimize(dib);
        FreeImage_Unload(dib);
        if (!QtFreeImage_Save(FIF_JPEG, working, target, 95))
            state.SkipWithError("save failed");
    }
    FreeImage_Unload(working);
}

} // namespace

BENCHMARK(BM_BareDecodeAndEncode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_MainRoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("Against darktable-cli as whole processes: bench/main_road.sh (target <= 0.3x).\n");
    benchmark::Shutdown();
    return 0;
}
