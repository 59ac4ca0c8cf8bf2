// What every operator-family benchmark shares: a 6000 x 4000 RGB48 noise
// image, a target of the same size, and the plain copy of those bytes that
// each kernel's time is reported against (MP/s and x_copy counters).
#pragma once

#include <benchmark/benchmark.h>

#include <FreeImage.h>
#include <QByteArray>
#include <QString>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/bitmap_conversion.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/resampling.h"
#include "engine/run_kernel.h"
#include "formats/qt_freeimage.h"
#include "tests/operators/operator_test_support.h"

namespace familybench {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kMegapixels = double(kWidth) * kHeight / 1e6;

inline std::vector<uint16_t> &source()
{
    static std::vector<uint16_t> img = optest::randomImage(kWidth, kHeight, 4711u);
    return img;
}

// A photograph of the test data (path below the test-data folder) scaled to
// width x height RGB48 (6000 x 4000 unless given), 8-bit samples times 257;
// random samples of the same size when it cannot be read, which costs the
// operators the same.
inline std::vector<uint16_t> photoImage(const char *relativePath, int width = kWidth, int height = kHeight)
{
    const QByteArray path = QByteArray(TV_TESTDATA_DIR) + "/" + relativePath;
    FIBITMAP *bmp = FreeImage_Load(FIF_JPEG, path.constData(), 0);
    FIBITMAP *b24 = bmp ? FreeImage_ConvertTo24Bits(bmp) : nullptr;
    if (bmp)
        FreeImage_Unload(bmp);
    if (!b24)
        return optest::randomImage(width, height, 4711u);
    const int w = int(FreeImage_GetWidth(b24)), h = int(FreeImage_GetHeight(b24));
    std::vector<uint16_t> small(size_t(w) * h * 3);
    MP_MT_ConvertFreeImageBitmapToRGB48(w, h, b24, int(FreeImage_GetPitch(b24)), small.data());
    FreeImage_Unload(b24);
    std::vector<uint16_t> img(size_t(width) * height * 3);
    MP_MT_zoomPreviewPicture(float(width), float(height), float(width), w, h, 0, 0, w, h, small.data(), img.data());
    return img;
}

// Writes width x height RGB48 samples as an uncompressed 16-bit TIFF (the
// photo a window benchmark opens); false when it was not written.
inline bool writeRgb48Tiff(const std::vector<uint16_t> &rgb48, int width, int height, const QString &path)
{
    FIBITMAP *dib = FreeImage_AllocateT(FIT_RGB16, width, height);
    if (!dib)
        return false;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(dib, height - 1 - y));
        for (int x = 0; x < width; ++x) {
            const uint16_t *p = rgb48.data() + (size_t(y) * width + x) * 3;
            line[x] = {p[0], p[1], p[2]};
        }
    }
    const bool written = QtFreeImage_Save(FIF_TIFF, dib, path, TIFF_NONE);
    FreeImage_Unload(dib);
    return written;
}

inline std::vector<uint16_t> &target()
{
    static std::vector<uint16_t> img(source().size());
    return img;
}

// Seconds of one plain copy, set by BM_Copy (registered first).
inline double g_copySeconds = 0.0;

inline void setCounters(benchmark::State &state, double seconds)
{
    const double perRun = seconds / double(state.iterations());
    state.counters["MP/s"] = kMegapixels / perRun;
    if (g_copySeconds > 0.0)
        state.counters["x_copy"] = perRun / g_copySeconds;
}

// Seconds per run of a plain copy of `from` into `to` (same size), the
// reference every family's kernel times are reported against.
inline double timeCopy(benchmark::State &state, const std::vector<uint16_t> &from, std::vector<uint16_t> &to)
{
    const size_t bytes = from.size() * sizeof(uint16_t);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    return seconds / double(state.iterations());
}

inline void BM_Copy(benchmark::State &state)
{
    g_copySeconds = timeCopy(state, source(), target());
    setCounters(state, g_copySeconds * double(state.iterations()));
}

// ---- Families timed against outside tools, line by line --------------------

// The OldHouse photograph at the family size, and a target of that size.
inline std::vector<uint16_t> &photoSource()
{
    static std::vector<uint16_t> img = photoImage("brackets/OldHouse/OldHouse2.jpg");
    return img;
}

inline std::vector<uint16_t> &photoTarget()
{
    static std::vector<uint16_t> img(photoSource().size());
    return img;
}

inline std::map<std::string, double> g_seconds;  // per benchmark line, seconds per run
// Every repetition's seconds per run of each line, in order.
inline std::map<std::string, std::vector<double>> g_repetitions;

// Keeps a line's seconds per run and sets its counters against the copy.
inline void record(benchmark::State &state, const std::string &name, double perRun)
{
    g_seconds[name] = perRun;
    g_repetitions[name].push_back(perRun);
    state.counters["MP/s"] = kMegapixels / perRun;
    if (g_seconds.count("Copy"))
        state.counters["x_copy"] = perRun / g_seconds["Copy"];
}

// A line's median seconds per run over its repetitions (the mean of the
// middle two for an even count); g_seconds for a line set without record().
inline double medianSeconds(const std::string &name)
{
    const auto it = g_repetitions.find(name);
    if (it == g_repetitions.end() || it->second.empty())
        return g_seconds.count(name) ? g_seconds[name] : 0.0;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The "Copy" line of such a family: a plain copy of the photograph.
inline void BM_PhotoCopy(benchmark::State &state)
{
    record(state, "Copy", timeCopy(state, photoSource(), photoTarget()));
}

// Times one kernel on the CPU over the benchmark's runs, on a fresh record
// from makeParams() each run (drivers may write into theirs). Returns the
// summed seconds, or a negative value after a kernel error (the benchmark is
// then marked as failed). A name that is not a kernel name stops the program.
template <class MakeParams>
double timeKernelRuns(benchmark::State &state, const char *kernel, MakeParams &&makeParams, uint16_t *src,
                      uint16_t *dst)
{
    kernelcheck::requireKernelName(kernel);
    MP_RunOptions cpu;
    cpu.place = MP_RunPlace::CPU;
    cpu.skipNeutral = false;
    double seconds = 0.0;
    for (auto _ : state) {
        Params p = makeParams();
        const auto t0 = std::chrono::steady_clock::now();
        const int status = MP_RunKernel(kernel, kWidth, kHeight, src, dst, 6, 6, &p, -1, 0.0f, 0.0f, cpu);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (status != 0) {
            state.SkipWithError("kernel returned an error");
            return -1.0;
        }
    }
    return seconds;
}

// The machine's load averages (1, 5 and 15 minutes) as /proc/loadavg gives them.
inline std::string loadAverage()
{
    double load[3] = {0, 0, 0};
    if (std::FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = -1.0;
        std::fclose(f);
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

// The engine as the family benchmarks run it: every core, the kernel table,
// no timing line per run inside the measurement. Returns the thread count.
inline int initEngine()
{
    const int threads = QThread::idealThreadCount();
    MP_UI_Init("", threads);
    MP_InstallKernelTable();
    MP_UI_SetDebugOutput(0);
    return threads;
}

} // namespace familybench
