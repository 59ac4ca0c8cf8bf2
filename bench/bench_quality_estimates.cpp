// The five quality estimates as the post-processing dock's measurement calls
// them, on a photograph of the test data enlarged to about 1 MP, beside a
// threaded copy of the same image (the estimates should cost at most about
// 20 copies). The end gives the ratio of the two lines' median wall times
// with the load average.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <FreeImage.h>

#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/bitmap_conversion.h"
#include "engine/engine_init.h"
#include "bench/tool_bench.h"
#include "engine/engine_settings.h"
#include "engine/mask_maps.h"
#include "engine/quality_estimates.h"
#include "engine/resampling.h"
#include "engine/thread_pool.h"

namespace {

const int kW = 1224, kH = 816;

struct CopyWork
{
    const uint16_t *source;
    uint16_t *target;
    int width;
};

void copyRows(TaskFuncParams t)
{
    const auto *w = static_cast<const CopyWork *>(t.work);
    const size_t row = size_t(w->width) * 3;
    std::copy(w->source + row * size_t(t.first), w->source + row * size_t(t.end), w->target + row * size_t(t.first));
}

const std::vector<uint16_t> &photo()
{
    static std::vector<uint16_t> image = [] {
        static bool init = false;
        if (!init) {
            MP_UI_Init("", QThread::idealThreadCount());
            MP_UI_SetDebugOutput(0);
            init = true;
        }
        const std::string path = std::string(TV_TESTDATA_DIR) + "/brackets/SeaRock/SeaRock2.jpg";
        std::vector<uint16_t> out(size_t(kW) * kH * 3);
        FIBITMAP *bmp = FreeImage_Load(FIF_JPEG, path.c_str(), 0);
        FIBITMAP *b24 = bmp ? FreeImage_ConvertTo24Bits(bmp) : nullptr;
        if (bmp)
            FreeImage_Unload(bmp);
        if (!b24)
            return out;
        const int w = int(FreeImage_GetWidth(b24)), h = int(FreeImage_GetHeight(b24));
        std::vector<uint16_t> small(size_t(w) * h * 3);
        MP_MT_ConvertFreeImageBitmapToRGB48(w, h, b24, int(FreeImage_GetPitch(b24)), small.data());
        FreeImage_Unload(b24);
        MP_MT_zoomPreviewPicture(float(kW), float(kH), float(kW), float(w), float(h), 0, 0, float(w), float(h),
                                 small.data(), out.data());
        return out;
    }();
    return image;
}

// Wall seconds an iteration of a line, one entry per run of the line.
std::map<std::string, std::vector<double>> g_seconds;

template <typename Body>
void timed(benchmark::State &state, const char *line, Body body)
{
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        body();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    g_seconds[line].push_back(seconds / double(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

void BM_ThreadedCopy(benchmark::State &state)
{
    const auto &src = photo();
    std::vector<uint16_t> dst(src.size());
    CopyWork work{src.data(), dst.data(), kW};
    TaskFuncParams t{};
    t.work = &work;
    timed(state, "copy", [&] {
        MP_RunQualityBands(copyRows, t, kH);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    });
}

void BM_FiveEstimates(benchmark::State &state)
{
    const auto &img = photo();
    timed(state, "five", [&] {
        float noise = 0, sharp = 0, spread = 0, median = 0;
        MP_UI_QualityEstimateDeNoiseSharpen(kW, kH, img.data(), img.data(), 3, true, &noise, &sharp, true);
        MP_UI_QualityEstimateBrillance(kW, kH, img.data(), &spread, &median);
        const float gamma = MP_UI_QualityEstimateGamma(kW, kH, img.data());
        const float colour = MP_UI_QualityEstimateColor(kW, kH, img.data());
        const float details = MP_UI_QualityEstimateDetails(kW, kH, img.data());
        benchmark::DoNotOptimize(noise + sharp + spread + median + gamma + colour + details);
    });
}

// One piece at a time: 0 noise and sharpness (detail table rebuilt), 1 spread
// and median, 2 mean level, 3 colour, 4 details, 5 noise and sharpness with
// the table kept; then the planes the noise and sharpness estimate builds:
// 6 luminance, 7 detail map (one stripe); 8 the normalisation of the detail
// map as a pass of its own (the estimate reads the map normalised instead).
void BM_Part(benchmark::State &state)
{
    const auto &img = photo();
    static std::vector<uint16_t> lum(size_t(kW) * kH), det(size_t(kW) * kH);
    Params params{};
    params.loopstep = 1;
    MP_UI_GetLuminanceWeights(&params.lumr, &params.lumg, &params.lumb);
    params.previewscalingfactor = 1.0f;
    params.kernel_exponent = 2.0f;
    for (auto _ : state) {
        float a = 0, b = 0;
        switch (state.range(0)) {
        case 0: MP_UI_QualityEstimateDeNoiseSharpen(kW, kH, img.data(), img.data(), 3, true, &a, &b, true); break;
        case 1: MP_UI_QualityEstimateBrillance(kW, kH, img.data(), &a, &b); break;
        case 2: a = MP_UI_QualityEstimateGamma(kW, kH, img.data()); break;
        case 3: a = MP_UI_QualityEstimateColor(kW, kH, img.data()); break;
        case 4: a = MP_UI_QualityEstimateDetails(kW, kH, img.data()); break;
        case 5: MP_UI_QualityEstimateDeNoiseSharpen(kW, kH, img.data(), img.data(), 3, false, &a, &b, true); break;
        case 6: MP_MT_CalcLuminanceMap(img.data(), nullptr, lum.data(), kW, kH, &params); break;
        case 7: MP_MT_CalcDetailMap(0.5f, 0.0f, 1.0f, false, 1, kW, kH, lum.data(), det.data(), &params); break;
        case 8: MP_MT_NormalizeUnsignedShortBuffer(det.data(), kW, kH, &params); break;
        }
        benchmark::DoNotOptimize(a + b);
    }
}

} // namespace

BENCHMARK(BM_Part)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThreadedCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FiveEstimates)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double copy = toolbench::median(g_seconds["copy"]), five = toolbench::median(g_seconds["five"]);
    if (copy > 0.0 && five > 0.0) {
        double load[3] = {0.0, 0.0, 0.0};
        getloadavg(load, 3);
        std::printf("\nfive estimates %.3f ms, copy %.3f ms: ratio %.1f copies (target <= 20)  %s; load %.2f %.2f %.2f\n",
                    five * 1e3, copy * 1e3, five / copy, five / copy <= 20.0 ? "met" : "MISSED", load[0], load[1],
                    load[2]);
    }
    return 0;
}
