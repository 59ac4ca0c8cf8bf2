// Camera RAW input and the RAW development chain:
// - a written 6000 x 4000 DNG loaded as the program loads it (the preview
//   pass included) beside dcraw -4 -w -o 1 -q 3 on the same file, in the same
//   run (target: at most 1.5 times dcraw);
// - CalcRAWAdjustOnBuffer with neutral values beside a plain buffer copy
//   (target: at most 1.2 times), and with four active steps beside the same
//   four kernels run by name (target: at most 1.1 times).
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/params.h"
#include "engine/run_kernel.h"
#include "formats/qt_freeimage.h"
#include "exposure/raw_adjust_chain.h"
#include "operators/colour/color_intensity.h"
#include "operators/colour/color_temperature.h"
#include "operators/colour/simple_looks.h"
#include "operators/colour/tilt_gradients.h"
#include "tests/support/synthetic_dng.h"

namespace {

// Times the loading of a generated DNG against dcraw, and the RAW adjustment chain against a
// memcpy and against four kernels called directly. The DNG file and the two large buffers are
// function-local statics: the first caller builds them outside its timed loop and later lines
// share them. Lines that enter the engine call initEngine first. The four-step chain and the
// by-name run both work in place on the shared target buffer, so their pixels come from whatever
// ran before them.
const int kW = 6000, kH = 4000;

void initEngine()
{
    // The static initialiser runs the setup once, although several lines call this and the library
    // may enter a benchmark function repeatedly while it looks for an iteration count.
    static bool done = [] {
        MP_UI_Init("", QThread::idealThreadCount());
        MP_InstallKernelTable();
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        MP_UI_SetDebugOutput(getenv("TV_BENCH_DEBUG") ? 1 : 0);
        return true;
    }();
    (void)done;
}

// A smooth mosaic with noise and a small JPEG-less bitmap preview.
const QString &dngPath()
{
    // Declared before the path because the lambda writes into it. Being static, the directory
    // keeps the file for the whole run and removes it at exit.
    static QTemporaryDir dir;
    static QString path = [] {
        SSyntheticDng dng;
        dng.width = kW;
        dng.height = kH;
        dng.mosaic.resize(size_t(kW) * kH);
        uint32_t s = 12345;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                s = s * 1664525u + 1013904223u;
                // The ramp stays within 2000 to 41999 and the top byte of s adds 0 to 255, so the
                // largest sum, 42254, fits 16 bits. At x 5999, y 3999 the ramp term is 61988 %
                // 40000 = 21988, which gives 23988 before noise.
                dng.mosaic[size_t(y) * kW + x] = uint16_t((x * 7 + y * 5) % 40000 + 2000 + (s >> 24));
            }
        dng.neutral[0] = 0.5;
        dng.neutral[2] = 0.7;
        dng.preview = SSyntheticDng::EPreview::Bitmap;
        dng.previewWidth = 256;
        dng.previewHeight = 170;
        // The length has to agree with the preview width and height set above: 256 x 170 pixels of
        // three bytes, all the same grey.
        dng.previewRgb.assign(size_t(256) * 170 * 3, 120);
        const QString p = dir.path() + "/bench.dng";
        WriteSyntheticDng(dng, p);
        return p;
    }();
    return path;
}

void BM_LoadDng(benchmark::State &state)
{
    initEngine();
    const QString path = dngPath();
    for (auto _ : state) {
        float luminance = -1.0f;
        FIBITMAP *dib = LoadImageToFiBitmap(path, &luminance);
        // A failed load ends the line with an error, so a quick failure can't pass for a fast
        // load.
        if (!dib) {
            state.SkipWithError("the DNG did not load");
            return;
        }
        // Freed inside the loop, so the release counts in the time and only one loaded picture is
        // held at once.
        FreeImage_Unload(dib);
    }
}
BENCHMARK(BM_LoadDng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_DcrawDng(benchmark::State &state)
{
    const QString dcraw = QStandardPaths::findExecutable(QStringLiteral("dcraw"));
    if (dcraw.isEmpty()) {
        state.SkipWithError("dcraw is not installed");
        return;
    }
    const QString path = dngPath();
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        // With -c the developed picture goes to standard output, which is the null device here, so
        // no output file is written within the time.
        p.start(dcraw, {"-4", "-w", "-o", "1", "-q", "3", "-c", path});
        // -1 waits without a limit; the default limit of 30 seconds could cut off a slow run.
        // Process start and exit count in the time.
        p.waitForFinished(-1);
    }
}
// Wall time matters here because dcraw works in a child process, whose CPU time is not that of
// this thread.
BENCHMARK(BM_DcrawDng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

struct Buffers
{
    // Each buffer holds 72,000,000 samples, or 144 MB; the target starts as zeros.
    std::vector<uint16_t> source = std::vector<uint16_t>(size_t(kW) * kH * 3);
    std::vector<uint16_t> target = std::vector<uint16_t>(size_t(kW) * kH * 3);
    Buffers()
    {
        // Multiplying by a large odd number and keeping bits 16 to 31 scatters neighbouring
        // samples: index 1 gives 40503, index 2 gives 15470.
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = uint16_t((i * 2654435761u) >> 16);
    }
};
Buffers &buffers()
{
    static Buffers b;
    return b;
}

SRawModuleValueBlock neutral()
{
    // The loop puts every value at 0.5 and must come first, since the lines after it overwrite
    // those whose neutral point lies elsewhere: 0 for effects that only add, 1 for the white
    // point, 0.25 for the two detail values.
    SRawModuleData d;
    for (int i = 0; i < SRawModuleData::eVALUE_FLOAT_COUNT; ++i)
        d.SetFloatValue(i, 0.5f);
    for (auto e : {SRawModuleData::eDENOISE_NOISE, SRawModuleData::eDENOISE_COLOR, SRawModuleData::eDENOISE_COLORCLOUDS,
                   SRawModuleData::eDENOISE_BANDING, SRawModuleData::eDENOISE_SMOOTH, SRawModuleData::eDENOISE_HOTPIXEL,
                   SRawModuleData::eDENOISE_SHARPEN, SRawModuleData::eEXPOSE_BRILLIANCE,
                   SRawModuleData::eEXPOSE_BLACKPOINT, SRawModuleData::eCOLOR_ABERRATION, SRawModuleData::eFX_FOG,
                   SRawModuleData::eFX_HIGHLIGHTS, SRawModuleData::eFX_GAUSS_BLUR, SRawModuleData::eFX_AURA,
                   SRawModuleData::eFX_SEPIA, SRawModuleData::eFX_GRAIN})
        d.SetFloatValue(e, 0.0f);
    d.SetFloatValue(SRawModuleData::eEXPOSE_WHITEPOINT, 1.0f);
    d.SetFloatValue(SRawModuleData::eDETAIL_CLARITY, 0.25f);
    d.SetFloatValue(SRawModuleData::eDETAIL_MICRODETAIL, 0.25f);
    d.SetFloatValue(SRawModuleData::eWHITEBALANCE_TEMPERATURE, 0.34814814f);
    return d.block;
}

void BM_ChainNeutral(benchmark::State &state)
{
    initEngine();
    Buffers &b = buffers();
    const SRawModuleValueBlock values = neutral();
    for (auto _ : state)
        CalcRAWAdjustOnBuffer(values, kW, kH, kW, kH, b.source.data(), b.target.data(), -1, 0.0f, 1.0f, 1.0f);
}
BENCHMARK(BM_ChainNeutral)->Unit(benchmark::kMillisecond)->UseRealTime();

// One thread copies the same 144 MB that the neutral chain reads, as the reference for its target.
void BM_BufferCopy(benchmark::State &state)
{
    Buffers &b = buffers();
    for (auto _ : state) {
        std::memcpy(b.target.data(), b.source.data(), b.source.size() * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BufferCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Colour temperature, colour intensity, sepia and one ND gradient.
SRawModuleValueBlock fourSteps()
{
    // Starting from the neutral block leaves just four values off their rest position, for example
    // temperature at 0.6 instead of about 0.348 and sepia at 0.3 instead of 0.
    SRawModuleData d;
    d.block = neutral();
    d.SetFloatValue(SRawModuleData::eWHITEBALANCE_TEMPERATURE, 0.6f);
    d.SetFloatValue(SRawModuleData::eCOLOR_INTENSITY, 0.7f);
    d.SetFloatValue(SRawModuleData::eFX_SEPIA, 0.3f);
    d.SetFloatValue(SRawModuleData::eFX_ND_TOP, 0.7f);
    return d.block;
}

// Input and output are the same buffer, as in the by-name run, so both have the same memory
// pattern. Each iteration develops the result of the one before.
void BM_ChainFourSteps(benchmark::State &state)
{
    initEngine();
    Buffers &b = buffers();
    const SRawModuleValueBlock values = fourSteps();
    for (auto _ : state)
        CalcRAWAdjustOnBuffer(values, kW, kH, kW, kH, b.target.data(), b.target.data(), -1, 0.0f, 1.0f, 1.0f);
}
BENCHMARK(BM_ChainFourSteps)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sets up by hand the four records that match fourSteps(). The controls objects write through into
// the record they were built on, so the vector must keep its four elements in place while they are
// in use.
void BM_FourKernelsByName(benchmark::State &state)
{
    initEngine();
    Buffers &b = buffers();
    std::vector<Params> records(4);
    for (Params &p : records)
        std::memset(&p, 0, sizeof(Params));
    // Six pairs of a position, 0 to 1 in steps of 0.2, and the value 1.
    const float ones[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
    const MP_ColorTemperatureControls temperature(records[0]);
    temperature.temperature() = 0.6f;
    std::memcpy(temperature.mask(), ones, sizeof ones);
    temperature.combo()[1] = 100.0f;
    const MP_ColorIntensityControls intensity(records[1]);
    intensity.strength() = 0.7f;
    std::memcpy(intensity.mask(), ones, sizeof ones);
    intensity.combo()[1] = 100.0f;
    const MP_SepiaControls sepia(records[2]);
    // Same positions as in ones, but the second number of each pair is 0.3, the value fourSteps()
    // gives sepia.
    for (int i = 0; i < 6; ++i)
        sepia.mask()[2 * i] = 0.2f * i, sepia.mask()[2 * i + 1] = 0.3f;
    sepia.tint()[2] = 237.0f / 255.0f, sepia.tint()[3] = 192.0f / 255.0f, sepia.tint()[4] = 120.0f / 255.0f;
    sepia.combo()[1] = 100.0f;
    const MP_TiltGammaControls nd(records[3]);
    nd.brightness() = 0.7f;
    nd.line()[0] = 0.25f, nd.line()[1] = 1.0f, nd.line()[2] = 0.75f, nd.line()[3] = 1.0f;
    nd.combo()[1] = 100.0f;
    const char *kernels[4] = {KernelName::MP_calcPixelColorTemperature, KernelName::MP_calcPixelColorIntensity,
                              KernelName::MP_calcPixelSepia, KernelName::MP_calcPixelTiltGamma};
    for (auto _ : state)
        for (int k = 0; k < 4; ++k) {
            // The kernel gets a pointer to a fresh copy, so nothing it might write there reaches
            // the next iteration.
            Params p = records[size_t(k)];
            MP_RunKernel(kernels[k], kW, kH, b.target.data(), b.target.data(), 6, 6, &p, -1, 0.0f, 0.0f);
        }
}
BENCHMARK(BM_FourKernelsByName)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
