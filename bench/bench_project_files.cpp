// The image data of a 6000 x 4000 project: one exposure's data files saved
// (mode-8 codec, compression, decoding back) and loaded (reading, inflating,
// decoding), beside gzip -1 and gzip -d of the same raw RGB48 bytes in the
// same run. Counters: file_MB (what lands on disk) and x_gzip (time against
// the matching gzip run; the target is at most 1.5).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/CExposure.h"
#include "exposure/buffer_files.h"
#include "exposure/rgb48_codec.h"
#include "bench/family_bench.h"

namespace {

using familybench::kHeight;
using familybench::kWidth;

// State shared by all benchmarks here: one exposure holding the photo, the same pixels as a raw
// file for gzip, and the last gzip times. Later benchmarks build on what earlier ones leave in it,
// so they are not independent: BM_GunzipRaw reads the .gz from BM_GzipRaw, and BM_LoadImageData
// reads the two .dat files from BM_SaveImageData.
struct Setup
{
    QTemporaryDir dir;
    CExposure exposure;
    QString imageFile, mapFile, rawFile;
    double gzipSeconds = 0.0, gunzipSeconds = 0.0;

    Setup()
    {
        MP_UI_Init("", QThread::idealThreadCount());
        MP_UI_SetBufferCompression(1);
        // Allocate() takes no sizes, so all four dimensions must be set before it. The preview is
        // an eighth per side: 6000 x 4000 gives 750 x 500.
        exposure.m_iWidth = kWidth;
        exposure.m_iHeight = kHeight;
        exposure.m_iPreviewWidth = kWidth / 8;
        exposure.m_iPreviewHeight = kHeight / 8;
        exposure.Allocate();
        const std::vector<uint16_t> photo = familybench::photoImage("brackets/OldHouse/OldHouse2.jpg");
        std::memcpy(exposure.m_pImage, photo.data(), photo.size() * 2);
        imageFile = dir.filePath("CMap0000.dat");
        mapFile = dir.filePath("MWMap0000.dat");
        rawFile = dir.filePath("raw.rgb48");
        // The local QFile closes when the constructor ends, which flushes it; gzip, a separate
        // process, therefore finds the complete file.
        QFile raw(rawFile);
        raw.open(QIODevice::WriteOnly);
        raw.write(reinterpret_cast<const char *>(photo.data()), qint64(photo.size() * 2));
    }
};

Setup &setup()
{
    // Built on the first call. Each benchmark calls setup() ahead of its loop, so loading the
    // photo never counts as measured time.
    static Setup s;
    return s;
}

// Wall time of a shell command, including the start of the shell and the process. A nonzero exit
// status gives -1, which fails the later "> 0" tests, so x_gzip is left out rather than computed
// from a failed run.
double run(const QString &command)
{
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(command.toLocal8Bit().constData()) != 0)
        return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double fileMB(const QString &path)
{
    return double(QFileInfo(path).size()) / 1e6;
}

void BM_GzipRaw(benchmark::State &state)
{
    Setup &s = setup();
    const QString out = s.rawFile + ".gz";
    for (auto _ : state) {
        const double t = run(QStringLiteral("gzip -1 -c '%1' > '%2'").arg(s.rawFile, out));
        state.SetIterationTime(t);
        // Each pass overwrites the last, so the reference is the final gzip run, not the mean of
        // both.
        s.gzipSeconds = t;
    }
    state.counters["file_MB"] = fileMB(out);
}

void BM_GunzipRaw(benchmark::State &state)
{
    Setup &s = setup();
    const QString in = s.rawFile + ".gz";
    for (auto _ : state) {
        // With -c the .gz stays in place, so the second iteration can unpack it again.
        const double t = run(QStringLiteral("gzip -d -c '%1' > '%2'").arg(in, s.rawFile + ".back"));
        state.SetIterationTime(t);
        s.gunzipSeconds = t;
    }
}

void BM_SaveImageData(benchmark::State &state)
{
    Setup &s = setup();
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (SaveExposureFiles(&s.exposure, s.imageFile, s.mapFile, 8) != 0)
            state.SkipWithError("save failed");
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(t);
        total += t;
    }
    state.counters["file_MB"] = fileMB(s.imageFile) + fileMB(s.mapFile);
    // Mean save time over the gzip time: a total of 6 s in 2 iterations against 2.5 s of gzip
    // gives 3 / 2.5 = 1.2, within the target of 1.5.
    if (s.gzipSeconds > 0)
        state.counters["x_gzip"] = total / double(state.iterations()) / s.gzipSeconds;
}

void BM_LoadImageData(benchmark::State &state)
{
    Setup &s = setup();
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Loads into the same exposure that was saved, so its pixels are overwritten by the
        // decoded ones.
        if (LoadExposureFiles(&s.exposure, s.imageFile, s.mapFile, 8) != 0)
            state.SkipWithError("load failed");
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(t);
        total += t;
    }
    if (s.gunzipSeconds > 0)
        state.counters["x_gzip"] = total / double(state.iterations()) / s.gunzipSeconds;
}

// The codec alone (mode 8 there and back), what the two file jobs add to
// compression and inflation.
void BM_CodecRoundTrip(benchmark::State &state)
{
    Setup &s = setup();
    std::vector<uint8_t> scratch(size_t(kWidth) * kHeight * 6);
    // Argument 0 times the encoder, 1 the decoder.
    const bool encode = state.range(0) == 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (encode)
            MP_EncodeRGB48Buffer(s.exposure.m_pImage, kWidth, kHeight, 8, scratch.data());
        else
            MP_DecodeRGB48Buffer(s.exposure.m_pImage, kWidth, kHeight, 8, scratch.data());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        // The opposite direction runs after the iteration time has been set, so it does not count.
        // Both calls share the exposure's pixels and the scratch buffer.
        if (encode)
            MP_DecodeRGB48Buffer(s.exposure.m_pImage, kWidth, kHeight, 8, scratch.data());
        else
            MP_EncodeRGB48Buffer(s.exposure.m_pImage, kWidth, kHeight, 8, scratch.data());
    }
    state.SetLabel(encode ? "encode" : "decode");
}

} // namespace

// Benchmarks run in the order they are registered, and this order matters: gzip before gunzip,
// save before load, and both references before the ratios that divide by them. The fixed iteration
// count keeps the library from repeating these long jobs to fill its minimum time.
BENCHMARK(BM_GzipRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GunzipRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveImageData)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LoadImageData)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CodecRoundTrip)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
