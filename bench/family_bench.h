// What every operator-family benchmark shares: a 6000 x 4000 RGB48 noise
// image, a target of the same size, the plain copy of those bytes that
// each kernel's time is reported against (MP/s and x_copy counters), and the
// rows timed against an outside tool run in the same benchmark run.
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
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/tool_bench.h"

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

// The machine's load averages (1, 5 and 15 minutes), -1 where the system
// gives none.
inline std::string loadAverages()
{
    double load[3] = {-1.0, -1.0, -1.0};
    getloadavg(load, 3);
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

// The one-minute load average, or -1 when the system gives none.
inline double loadAverage()
{
    double load = -1.0;
    return getloadavg(&load, 1) == 1 ? load : -1.0;
}

// The engine's thread count, set by initEngine(); the outside tools are
// given as many.
inline int g_threads = 0;

// The engine as the family benchmarks run it: every core, the kernel table,
// no timing line per run inside the measurement. Returns the thread count.
inline int initEngine()
{
    const int threads = QThread::idealThreadCount();
    g_threads = threads;
    MP_UI_Init("", threads);
    MP_InstallKernelTable();
    MP_UI_SetDebugOutput(0);
    return threads;
}

// ---- Rows timed against an outside tool in the same run --------------------

// The outside tool a row is compared with: its command on the row's source
// picture (%in: that picture as a 16-bit PPM in a temporary folder, %out: the
// file out there), run as a child process on the benchmark's cores with the
// engine's thread count. With an overhead command (the same tool only
// reading and writing the picture) the tool's time is its own work, the
// overhead's time taken off; without one it is the tool's whole time. A
// prepare command, run once and not timed, writes a file the tool reads
// besides the picture (%out in its arguments, %prep in the tool's).
struct Baseline
{
    Baseline() = default;
    Baseline(std::string counter_, toolbench::Command tool_, toolbench::Command overhead_ = {}, bool once_ = false,
             std::string out_ = "out.ppm", toolbench::Command prepare_ = {})
        : counter(std::move(counter_)), tool(std::move(tool_)), overhead(std::move(overhead_)), once(once_),
          out(std::move(out_)), prepare(std::move(prepare_))
    {
    }
    std::string counter;  // the ratio counter, e.g. "x_noise"
    toolbench::Command tool;
    toolbench::Command overhead;
    bool once = false;  // a run of minutes: measured once per benchmark run, not per row
    std::string out = "out.ppm";
    toolbench::Command prepare;
};

// The file b's prepare command writes, run on first use; an empty string
// when it fails.
inline QString preparedFile(const Baseline &b, const QString &in)
{
    static std::map<std::string, QString> prepared;
    const auto known = prepared.find(b.counter);
    if (known != prepared.end())
        return known->second;
    const QString path = toolbench::dir().filePath(QString::fromStdString("prepared_" + b.counter + ".v"));
    const toolbench::Command c = toolbench::withFiles(b.prepare, in, path);
    const QString exe = QStandardPaths::findExecutable(QString::fromStdString(c.program));
    const bool ok = !exe.isEmpty() && toolbench::timeProcessOnce(exe, c.args) >= 0.0;
    return prepared[b.counter] = ok ? path : QString();
}

// How many runs of a baseline each row times (their median is kept).
const int kRowBaselineRuns = 3;

// Seconds of b's tool on picture; measured again on every call unless b is
// once. Negative when a run fails.
inline double baselineSeconds(const Baseline &b, const std::vector<uint16_t> &picture)
{
    static std::map<std::string, double> measuredOnce;
    const auto known = measuredOnce.find(b.counter);
    if (b.once && known != measuredOnce.end())
        return known->second;
    const QString in = toolbench::picture(picture, kWidth, kHeight);
    if (in.isEmpty())
        return -1.0;
    const QString out = toolbench::dir().filePath(QString::fromStdString(b.out));
    toolbench::Command tool = toolbench::withFiles(b.tool, in, out);
    if (!b.prepare.program.empty()) {
        const QString prepared = preparedFile(b, in);
        if (prepared.isEmpty())
            return -1.0;
        for (QString &a : tool.args)
            a.replace("%prep", prepared);
    }
    const double seconds =
        toolbench::timeToolLessOverhead(b.counter, tool,
                                        toolbench::withFiles(b.overhead, in, out), b.once ? 1 : kRowBaselineRuns,
                                        g_threads);
    if (b.once)
        measuredOnce[b.counter] = seconds;
    return seconds;
}

// One repetition of a row: our seconds per run, the baseline's (negative:
// none), the load average after both.
struct RowRun
{
    double ours, baseline, load;
};

struct Row
{
    Baseline baseline;
    double target;  // the most the ratio may be
    std::vector<RowRun> runs;
};

inline std::map<std::string, Row> g_rows;
inline std::vector<std::string> g_rowOrder;

// The program of b that is not on the PATH, or an empty string.
inline std::string missingProgram(const Baseline &b)
{
    for (const toolbench::Command *c : {&b.tool, &b.overhead, &b.prepare})
        if (!c->program.empty() && QStandardPaths::findExecutable(QString::fromStdString(c->program)).isEmpty())
            return c->program;
    return std::string();
}

// A row: the kernel on src over the benchmark's runs (a fresh record from
// makeParams() each run), then b's tool on the same picture, and the
// counters b.counter (our time / the tool's), ours_s, base_s, target and
// load. Without the tool, "<tool> not installed: skipped" is printed for the
// ratio and only our time is counted.
template <class MakeParams>
void runAgainstBaseline(benchmark::State &state, const std::string &line, const char *kernel,
                        MakeParams &&makeParams, std::vector<uint16_t> &src, std::vector<uint16_t> &dst,
                        const Baseline &b, double target)
{
    const double seconds = timeKernelRuns(state, kernel, makeParams, src.data(), dst.data());
    if (seconds < 0.0)
        return;
    const double ours = seconds / double(state.iterations());
    record(state, line, ours);
    state.counters["ours_s"] = ours;
    state.counters["target"] = target;
    const std::string missing = missingProgram(b);
    const double base = missing.empty() ? baselineSeconds(b, src) : -1.0;
    const double load = loadAverage();
    state.counters["load"] = load;
    if (!missing.empty()) {
        std::printf("%s: %s not installed: skipped\n", line.c_str(), missing.c_str());
        state.SetLabel(missing + " not installed: skipped");
    } else if (base < 0.0) {
        std::printf("%s: %s failed: skipped\n", line.c_str(), b.tool.program.c_str());
        state.SetLabel(b.tool.program + " failed: skipped");
    } else {
        state.counters[b.counter] = ours / base;
        state.counters["base_s"] = base;
    }
    std::fflush(stdout);
    if (!g_rows.count(line)) {
        g_rows[line] = Row{b, target, {}};
        g_rowOrder.push_back(line);
    }
    g_rows[line].runs.push_back({ours, base, load});
}

// The rows' table: per row the medians over its repetitions of our seconds,
// the baseline's and their ratio, against the target, with the load
// averages seen.
inline void printRows()
{
    auto med = [](std::vector<double> v) { return toolbench::median(std::move(v)); };
    std::printf("\nengine threads %d; load average at the end %.2f\n", g_threads, loadAverage());
    for (const std::string &line : g_rowOrder) {
        const Row &row = g_rows[line];
        std::vector<double> ours, ratios, bases, loads;
        for (const RowRun &r : row.runs) {
            ours.push_back(r.ours);
            loads.push_back(r.load);
            if (r.baseline > 0.0) {
                bases.push_back(r.baseline);
                ratios.push_back(r.ours / r.baseline);
            }
        }
        const std::string tool = row.baseline.tool.name.empty() ? row.baseline.counter : row.baseline.tool.name;
        std::printf("%-28s ours %9.3f s  ", line.c_str(), med(ours));
        if (ratios.empty()) {
            const std::string missing = missingProgram(row.baseline);
            std::printf("%s: %s  ", tool.c_str(),
                        (missing.empty() ? row.baseline.tool.program + " failed: skipped"
                                         : missing + " not installed: skipped")
                            .c_str());
        } else {
            const double ratio = med(ratios);
            std::printf("%s %9.3f s  ratio %.3f (target <= %.2f) %s  ", tool.c_str(), med(bases), ratio, row.target,
                        ratio <= row.target ? "met" : "MISSED");
        }
        std::printf("runs %zu, load average %.2f .. %.2f\n", row.runs.size(),
                    *std::min_element(loads.begin(), loads.end()), *std::max_element(loads.begin(), loads.end()));
    }
}

} // namespace familybench
