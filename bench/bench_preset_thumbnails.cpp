// Thumbnails of every shipped system preset, as the presets dock computes
// them: the preview buffer of a 6000 x 4000 series fitted into the tile's
// 234 x 170 box and run through the preset, beside a plain copy of that
// preview buffer. Target: the slowest preset within one 20 ms timer tick.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "pipeline/CPostProcessing.h"
#include "tests/operators/operator_test_support.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

struct Preview
{
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
};

// The series' preview buffer: the size the series gives a 6000 x 4000 image
// under the preview megapixel limit, with noise content.
const Preview &preview()
{
    static const Preview p = [] {
        MP_InstallKernelTable();
        MP_UI_Init("", 0);
        MP_UI_SetDebugOutput(0);
        float pw = 0.0f, ph = 0.0f;
        MP_UI_CalcMaxMegapixelSize(float(kWidth), float(kHeight), MP_UI_GetPreviewMegapixelLimit(), &pw, &ph,
                                   nullptr);
        Preview out;
        out.width = int(pw);
        out.height = int(ph);
        out.pixels = optest::randomImage(out.width, out.height, 4711u);
        return out;
    }();
    return p;
}

QStringList shippedPresets()
{
    const QString folder = QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/");
    QStringList out;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("ostrelpp_v2_*.ini")}, QDir::Files, QDir::Name))
        out << folder + name;
    return out;
}

double g_copySeconds = 0.0;

void BM_CopyPreview(benchmark::State &state)
{
    const Preview &p = preview();
    std::vector<uint16_t> target(p.pixels.size());
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(target.data(), p.pixels.data(), p.pixels.size() * sizeof(uint16_t));
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    g_copySeconds = seconds / double(state.iterations());
    state.counters["preview_w"] = p.width;
    state.counters["preview_h"] = p.height;
}

void BM_PresetThumbnail(benchmark::State &state, const QString &file)
{
    const Preview &p = preview();
    CPostProcessing preset;
    preset.SetFileName(file);
    if (!preset.LoadPreset()) {
        state.SkipWithError("preset not readable");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        CPostProcessing::SetInputImage(p.pixels.data(), p.width, p.height, 234, 170, true);
        preset.Process(kWidth, kHeight, true);
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double perRun = seconds / double(state.iterations());
    state.counters["ms"] = perRun * 1000.0;
    state.counters["of_tick"] = perRun / 0.020;
    if (g_copySeconds > 0.0)
        state.counters["x_copy"] = perRun / g_copySeconds;
}

const bool registered = [] {
    benchmark::RegisterBenchmark("BM_CopyPreview", BM_CopyPreview)->Unit(benchmark::kMillisecond);
    for (const QString &file : shippedPresets()) {
        const std::string name = "BM_PresetThumbnail/" + QFileInfo(file).completeBaseName().toStdString();
        benchmark::RegisterBenchmark(name.c_str(), BM_PresetThumbnail, file)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
