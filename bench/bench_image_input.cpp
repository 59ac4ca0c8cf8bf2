// Opening a 6000 x 4000 JPEG to the merged image of its series (check, load
// with EXIF rotation, import rescaling to the 12-megapixel working size,
// preparation with preview, master and merge) at all threads, beside
// FreeImage_Load of the same file alone. Target: at most 1.6 times the bare
// load (the open's counter xLoad, timed beside the bare load in the same
// iterations). The file is written once into a temporary folder. The import
// rescale alone is measured too: FreeImage_Rescale against the banded resize
// with the same pixels, at all threads (argument 0) and at one. The decoder
// process's hand-off: the same load in the decoder process, its counter
// "handOff" the extra time over the bare load in the same iterations (the
// rarer formats pay it; the photographs' formats load in the program).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/CExposureSeries.h"
#include "formats/banded_resize.h"
#include "exposure/exposure_services.h"
#include "formats/image_decoder_process.h"
#include "formats/qt_freeimage.h"

namespace {

const int kW = 6000, kH = 4000;

// The engine at all threads, CPU runs, no console lines, full-size merges as
// in the window; a photograph-like JPEG (smooth gradients with fine noise).
const QString &jpegPath()
{
    static QTemporaryDir dir;
    static QString path = [] {
        MP_UI_Init("", QThread::idealThreadCount());
        MP_InstallKernelTable();
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        MP_UI_SetDebugOutput(getenv("TV_BENCH_DEBUG") ? 1 : 0);
        SExposureServices services;
        services.previewMode = [] { return false; };
        SetExposureServices(services);
        const QString p = dir.path() + "/bench photo.jpg";
        FIBITMAP *dib = FreeImage_Allocate(kW, kH, 24);
        uint32_t s = 12345;
        for (int y = 0; y < kH; ++y) {
            BYTE *line = FreeImage_GetScanLine(dib, y);
            for (int x = 0; x < kW; ++x) {
                s = s * 214013u + 2531011u;
                const int noise = int((s >> 16) & 15);
                line[3 * x + 0] = BYTE((x / 24 + noise) & 255);
                line[3 * x + 1] = BYTE((y / 16 + noise) & 255);
                line[3 * x + 2] = BYTE(((x + y) / 40 + noise) & 255);
            }
        }
        if (!QtFreeImage_Save(FIF_JPEG, dib, p, 90))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(p));
        FreeImage_Unload(dib);
        return p;
    }();
    return path;
}

void BM_FreeImageLoadAlone(benchmark::State &state)
{
    const QByteArray name = jpegPath().toLocal8Bit();
    for (auto _ : state) {
        FIBITMAP *dib = FreeImage_Load(FIF_JPEG, name.constData(), JPEG_ACCURATE | JPEG_EXIFROTATE);
        benchmark::DoNotOptimize(dib);
        FreeImage_Unload(dib);
    }
    state.counters["MPix/s"] = benchmark::Counter(double(kW) * kH / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// Each iteration times FreeImage_Load of the file and then the open, one
// after the other, so that both see the same load on the machine; the
// iteration time is the open's, "xLoad" the open over the bare load of the
// same iterations (target at most 1.6), "load1" the one-minute load average.
double loadAverage()
{
    double one = -1.0;
    if (std::FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &one) != 1)
            one = -1.0;
        std::fclose(f);
    }
    return one;
}

// Times FreeImage_Load of the file and then measured() in each iteration;
// the iteration time is measured()'s. Returns measured() over the bare load
// of the same iterations.
double besideTheLoad(benchmark::State &state, const std::function<void()> &measured)
{
    const QByteArray name = jpegPath().toLocal8Bit();
    double measuredSeconds = 0.0, loadSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        FIBITMAP *dib = FreeImage_Load(FIF_JPEG, name.constData(), JPEG_ACCURATE | JPEG_EXIFROTATE);
        benchmark::DoNotOptimize(dib);
        FreeImage_Unload(dib);
        const auto t1 = std::chrono::steady_clock::now();
        measured();
        const auto t2 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t2 - t1).count();
        measuredSeconds += seconds;
        loadSeconds += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
    }
    state.counters["MPix/s"] = benchmark::Counter(double(kW) * kH / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["load1"] = loadAverage();
    return loadSeconds > 0.0 ? measuredSeconds / loadSeconds : 0.0;
}

void BM_OpenToMergedImage(benchmark::State &state)
{
    const QString &path = jpegPath();
    state.counters["xLoad"] = besideTheLoad(state, [&] {
        CExposureSeries series;
        VecSExp files;
        SExp entry;
        entry.path = path;
        files.append(entry);
        series.LoadExposures(files);
        if (series.m_exposures.size() != 1 || !series.m_pImage)
            state.SkipWithError("no merged image");
        benchmark::DoNotOptimize(series.m_pImage);
    });
    state.counters["target"] = 1.6;
}

void BM_DecoderProcessLoad(benchmark::State &state)
{
    const QString &path = jpegPath();
    // The benchmarks sit in their own folder, the decoder beside the program.
    SetDecoderProgram(QStringLiteral(TV_PROGRAM_DIR "/tavorin-vantix-decoder"));
    state.counters["handOff"] = besideTheLoad(state, [&] {
        std::string messages;
        bool stopped = false;
        FIBITMAP *dib = LoadInDecoderProcess(FIF_JPEG, path, JPEG_ACCURATE | JPEG_EXIFROTATE, 0.0, &messages, &stopped);
        if (!dib)
            state.SkipWithError(messages.c_str());
        benchmark::DoNotOptimize(dib);
        FreeImage_Unload(dib);
    }) - 1.0;
    SetDecoderProgram(QString());
}

// The import rescale to the working size alone: FreeImage's single-threaded
// filter against the banded one with the same pixels.
void rescaleToWorkingSize(benchmark::State &state, bool banded)
{
    const QByteArray name = jpegPath().toLocal8Bit();
    FIBITMAP *dib = FreeImage_Load(FIF_JPEG, name.constData(), JPEG_ACCURATE | JPEG_EXIFROTATE);
    for (auto _ : state) {
        FIBITMAP *scaled = banded ? ResizeBitmapBanded(dib, 4224, 2816, FILTER_CATMULLROM)
                                  : FreeImage_Rescale(dib, 4224, 2816, FILTER_CATMULLROM);
        benchmark::DoNotOptimize(scaled);
        FreeImage_Unload(scaled);
    }
    FreeImage_Unload(dib);
}
void BM_RescaleFreeImage(benchmark::State &state) { rescaleToWorkingSize(state, false); }
void BM_RescaleBanded(benchmark::State &state)
{
    jpegPath();
    MP_SetThreadCountInternal(state.range(0) > 0 ? int(state.range(0)) : QThread::idealThreadCount());
    rescaleToWorkingSize(state, true);
    MP_SetThreadCountInternal(QThread::idealThreadCount());
}

} // namespace

BENCHMARK(BM_RescaleFreeImage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_RescaleBanded)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FreeImageLoadAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_OpenToMergedImage)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_DecoderProcessLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

BENCHMARK_MAIN();
