// Stacking twenty 6000 x 4000 16-bit TIFFs (dark frames) and writing the
// master as an uncompressed 16-bit TIFF, beside vips adding the same files
// ("vips sum"), scaling the sum to their mean ("vips linear") and writing it
// as an uncompressed 16-bit TIFF ("vips cast"), in the same run: both sides
// decode the same files and encode the same output type and size (vips also
// writes its two intermediates, as its command line must). Targets: at most
// 1.5 x the vips time; peak resident memory at most one frame + 12 bytes per
// pixel + 200 MB. TV_STACK_FRAMES, TV_STACK_WIDTH and TV_STACK_HEIGHT change
// the set.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/exposure_services.h"
#include "exposure/image_stacking.h"
#include "formats/image_file_writer.h"
#include "formats/qt_freeimage.h"

namespace {

int envInt(const char *name, int fallback)
{
    const char *v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

const int kFrames = envInt("TV_STACK_FRAMES", 20);
const int kW = envInt("TV_STACK_WIDTH", 6000);
const int kH = envInt("TV_STACK_HEIGHT", 4000);

// The engine at all threads on the CPU, the standard loader, and the frames
// (uncompressed TIFFs of a gradient with noise), written once.
const QStringList &frames()
{
    static QTemporaryDir dir;
    static QStringList files = [] {
        MP_UI_Init("", QThread::idealThreadCount());
        MP_InstallKernelTable();
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        MP_UI_SetDebugOutput(0);
        SExposureServices services;
        services.loadImage = [](const QString &path, float *luminance) { return LoadImageToFiBitmap(path, luminance); };
        SetExposureServices(services);
        QStringList out;
        FIBITMAP *dib = FreeImage_AllocateT(FIT_RGB16, kW, kH);
        uint32_t s = 12345;
        for (int k = 0; k < kFrames; ++k) {
            for (int y = 0; y < kH; ++y) {
                auto *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(dib, y));
                for (int x = 0; x < kW; ++x) {
                    s = s * 214013u + 2531011u;
                    const int noise = int((s >> 16) & 1023);
                    line[x].red = uint16_t((x * 10 + noise + k) & 0xFFFF);
                    line[x].green = uint16_t((y * 15 + noise) & 0xFFFF);
                    line[x].blue = uint16_t(((x + y) * 6 + noise) & 0xFFFF);
                }
            }
            const QString p = dir.path() + QStringLiteral("/frame%1.tif").arg(k, 2, 10, QLatin1Char('0'));
            if (!QtFreeImage_Save(FIF_TIFF, dib, p, TIFF_NONE))
                std::fprintf(stderr, "cannot write %s\n", qPrintable(p));
            out << p;
        }
        FreeImage_Unload(dib);
        return out;
    }();
    return files;
}

void BM_StackDarkFrames(benchmark::State &state)
{
    const QStringList &files = frames();
    QTemporaryDir out;
    for (auto _ : state) {
        SStackingResult result = CImageStacker(STACK_DARK, SImportOptions()).Run(files);
        if (!result.image || result.frames != unsigned(files.size())) {
            state.SkipWithError("stacking failed");
            break;
        }
        FIBITMAP *master =
            CreateBitmapFromRGB48(result.image.get(), result.width, result.height, 16, [](float) {});
        result.image.reset();
        const bool saved = master && SaveBitmapAtomically(FIF_TIFF, master, out.filePath(QStringLiteral("mean.tif")),
                                                          TIFF_NONE);
        if (master)
            FreeImage_Unload(master);
        if (!saved)
            state.SkipWithError("writing the master failed");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double pixels = double(kW) * kH;
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["rss_limit_MB"] = (pixels * 6 + pixels * 12) / 1048576.0 + 200.0;
}

void BM_VipsSumLinearCast(benchmark::State &state)
{
    const QStringList &files = frames();
    if (QStandardPaths::findExecutable(QStringLiteral("vips")).isEmpty()) {
        state.SkipWithError("vips is not installed");
        return;
    }
    QTemporaryDir out;
    for (auto _ : state) {
        const QString sum = out.path() + QStringLiteral("/sum.v");
        const QString mean = out.path() + QStringLiteral("/mean.v");
        const QString master = out.path() + QStringLiteral("/mean.tif");
        const QStringList sumArguments = {QStringLiteral("sum"), files.join(QLatin1Char(' ')), sum};
        if (QProcess::execute(QStringLiteral("vips"), sumArguments) != 0 ||
            QProcess::execute(QStringLiteral("vips"),
                              {QStringLiteral("linear"), sum, mean, QString::number(1.0 / files.size()),
                               QStringLiteral("0")}) != 0 ||
            QProcess::execute(QStringLiteral("vips"),
                              {QStringLiteral("cast"), mean, master + QStringLiteral("[compression=none]"),
                               QStringLiteral("ushort")}) != 0)
            state.SkipWithError("vips failed");
    }
}

} // namespace

BENCHMARK(BM_VipsSumLinearCast)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StackDarkFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
