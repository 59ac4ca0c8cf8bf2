// Loading a 6000 x 4000 16-bit TIFF into an exposure with its preview (bitmap
// load, conversion to RGB48, preview resampling) at all threads, beside
// FreeImage's load of the same file alone. Target: the exposure adds less than
// 50 % to the bare load. The file is written once into a temporary folder.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/mp_types.h"
#include "exposure/CExposure.h"
#include "formats/qt_freeimage.h"

namespace {

const int kW = 6000, kH = 4000;

// The engine at all threads, CPU runs, no console lines; the TIFF (LZW, as
// FreeImage writes 48-bit TIFFs by default) of a gradient with noise.
const QString &tiffPath()
{
    static QTemporaryDir dir;
    static QString path = [] {
        MP_UI_Init("", QThread::idealThreadCount());
        MP_InstallKernelTable();
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        MP_UI_SetDebugOutput(getenv("TV_BENCH_DEBUG") ? 1 : 0);
        const QString p = dir.path() + "/bench 16bit.tif";
        FIBITMAP *dib = FreeImage_AllocateT(FIT_RGB16, kW, kH);
        uint32_t s = 12345;
        for (int y = 0; y < kH; ++y) {
            FIRGB16 *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(dib, y));
            for (int x = 0; x < kW; ++x) {
                s = s * 214013u + 2531011u;
                const int noise = int((s >> 16) & 255);
                line[x].red = uint16_t((x * 10 + noise) & 0xFFFF);
                line[x].green = uint16_t((y * 15 + noise) & 0xFFFF);
                line[x].blue = uint16_t(((x + y) * 6 + noise) & 0xFFFF);
            }
        }
        if (!QtFreeImage_Save(FIF_TIFF, dib, p, TIFF_DEFAULT))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(p));
        FreeImage_Unload(dib);
        return p;
    }();
    return path;
}

void BM_FreeImageLoadAlone(benchmark::State &state)
{
    const QString &path = tiffPath();
    for (auto _ : state) {
        FIBITMAP *dib = QtFreeImage_Load(FIF_TIFF, path, 0);
        benchmark::DoNotOptimize(dib);
        FreeImage_Unload(dib);
    }
    state.counters["MPix/s"] = benchmark::Counter(double(kW) * kH / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LoadExposureWithPreview(benchmark::State &state)
{
    const QString &path = tiffPath();
    for (auto _ : state) {
        FIBITMAP *dib = QtFreeImage_Load(FIF_TIFF, path, 0);
        CExposure exposure;
        // Sized as SetSizeFromBitmap sizes it; that refuses more than 12
        // megapixels, which the series' import rescaling ensures before it.
        exposure.SetFilePath(path);
        exposure.m_iWidth = kW;
        exposure.m_iHeight = kH;
        float pw = 0, ph = 0;
        MP_UI_CalcMaxMegapixelSize(kW, kH, MP_UI_GetPreviewMegapixelLimit(), &pw, &ph, nullptr);
        exposure.m_iPreviewWidth = int(pw);
        exposure.m_iPreviewHeight = int(ph);
        if (!exposure.LoadFromBitmap(dib, -1.0f))
            state.SkipWithError("LoadFromBitmap failed");
        benchmark::DoNotOptimize(exposure.m_pPreviewImage);
    }
    state.counters["MPix/s"] = benchmark::Counter(double(kW) * kH / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_FreeImageLoadAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LoadExposureWithPreview)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
