// Cost of the band dispatch: a pointwise task (invert every 16-bit value) over
// a 6000 x 4000 RGB48 image through MP_MT_RunBanded, beside a plain copy of
// the same bytes and the same invert, each in one slice per pool thread (no
// bands). All read one image and write another; the invert pair
// isolates what queuing, bands and waits cost, the copy is the ceiling.
// The pair line runs the banded and the sliced invert alternately at every
// thread count from 1 to the machine's, so that both meet the same load; the
// table at the end gives the median of its ratios against the target.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QVector>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/tool_bench.h"
#include "engine/engine_settings.h"
#include "engine/thread_pool.h"

namespace {

const int kWidth = 6000;
const int kHeight = 4000;
const size_t kRowValues = size_t(kWidth) * 3;
const size_t kImageValues = kRowValues * kHeight;
const int64_t kImageBytes = int64_t(kImageValues) * 2;
static_assert(kWidth * 3 * 2 % 8 == 0, "rows are processed in 64-bit words");

struct Images
{
    Images() : src(kImageValues), dst(kImageValues)
    {
        for (size_t i = 0; i < kImageValues; ++i)
            src[i] = uint16_t(i * 2654435761u >> 16);
    }
    std::vector<uint16_t> src, dst;
};

Images &images()
{
    static Images im;
    return im;
}

struct InvertWork
{
    const uint16_t *src;
    uint16_t *dst;
};

// 65535 - v equals ~v for 16-bit values, so the invert runs on 64-bit words
// (rows are 36000 bytes, a multiple of 8): as close to a copy as a pointwise
// task gets, which leaves the dispatch as the difference.
void invertRows(TaskFuncParams tfp)
{
    const auto *w = static_cast<const InvertWork *>(tfp.work);
    const char *s = reinterpret_cast<const char *>(w->src + size_t(tfp.first) * kRowValues);
    char *d = reinterpret_cast<char *>(w->dst + size_t(tfp.first) * kRowValues);
    const size_t words = size_t(tfp.end - tfp.first) * kRowValues * 2 / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t v;
        std::memcpy(&v, s + 8 * i, 8);
        v = ~v;
        std::memcpy(d + 8 * i, &v, 8);
    }
}

void useThreads(int threads)
{
    MP_SetThreadCountInternal(threads);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
}

void runBandedInvert(InvertWork &work)
{
    TaskFuncParams tfp{};
    tfp.work = &work;
    MP_MT_RunBanded(invertRows, tfp, kHeight);
}

// Slice t of threads of the invert: rows [h t / threads, h (t + 1) / threads).
void invertSlice(InvertWork &work, int threads, int t)
{
    TaskFuncParams tfp{};
    tfp.work = &work;
    tfp.first = int(int64_t(kHeight) * t / threads);
    tfp.end = int(int64_t(kHeight) * (t + 1) / threads);
    invertRows(tfp);
}

void BM_BandedInvert(benchmark::State &state)
{
    const int threads = int(state.range(0));
    useThreads(threads);
    Images &im = images();
    InvertWork work{im.src.data(), im.dst.data()};
    for (auto _ : state) {
        runBandedInvert(work);
        benchmark::DoNotOptimize(im.dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
    state.counters["bands"] = MP_MT_BandCount(kHeight);
}

// One slice per thread on the same (warm) pool threads, no bands.
template <typename SliceFn>
void runSlices(int threads, SliceFn slice)
{
    QVector<QFuture<void>> futures;
    for (int t = 0; t < threads; ++t)
        futures.append(QtConcurrent::run(QThreadPool::globalInstance(), slice, t));
    for (QFuture<void> &f : futures)
        f.waitForFinished();
}

void BM_ThreadedCopy(benchmark::State &state)
{
    const int threads = int(state.range(0));
    useThreads(threads);
    Images &im = images();
    auto slice = [&im, threads](int t) {
        const size_t first = kImageValues * size_t(t) / size_t(threads);
        const size_t end = kImageValues * size_t(t + 1) / size_t(threads);
        std::memcpy(im.dst.data() + first, im.src.data() + first, (end - first) * sizeof(uint16_t));
    };
    for (auto _ : state) {
        runSlices(threads, slice);
        benchmark::DoNotOptimize(im.dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

// The same invert in one slice per thread: separates the cost of the bands
// and waits from the cost of the invert itself.
void BM_ThreadedInvert(benchmark::State &state)
{
    const int threads = int(state.range(0));
    useThreads(threads);
    Images &im = images();
    InvertWork work{im.src.data(), im.dst.data()};
    auto slice = [&work, threads](int t) { invertSlice(work, threads, t); };
    for (auto _ : state) {
        runSlices(threads, slice);
        benchmark::DoNotOptimize(im.dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

// The ratios of the pair line by thread count, one per repetition.
std::map<int, std::vector<double>> g_ratios;

// Banded and sliced invert alternately, each timed on its own: the ratio of
// their sums.
void BM_BandedOverSliced(benchmark::State &state)
{
    const int threads = int(state.range(0));
    useThreads(threads);
    Images &im = images();
    InvertWork work{im.src.data(), im.dst.data()};
    auto slice = [&work, threads](int t) { invertSlice(work, threads, t); };
    using Clock = std::chrono::steady_clock;
    double banded = 0.0, sliced = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        runBandedInvert(work);
        const auto t1 = Clock::now();
        runSlices(threads, slice);
        const auto t2 = Clock::now();
        banded += std::chrono::duration<double>(t1 - t0).count();
        sliced += std::chrono::duration<double>(t2 - t1).count();
        benchmark::DoNotOptimize(im.dst.data());
        benchmark::ClobberMemory();
    }
    const double ratio = sliced > 0.0 ? banded / sliced : 0.0;
    g_ratios[threads].push_back(ratio);
    state.counters["ratio"] = ratio;
    state.counters["bands"] = MP_MT_BandCount(kHeight);
}

// Over repetitions on a shared machine the fastest run shows the cost best.
double fastest(const std::vector<double> &v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char **argv)
{
    const int all = std::max(1, QThread::idealThreadCount());
    images(); // allocate and touch both images before any timing
    std::memcpy(images().dst.data(), images().src.data(), size_t(kImageBytes));

    benchmark::RegisterBenchmark("BandedInvert/threads", BM_BandedInvert)->Arg(1)->Arg(all)->UseRealTime()
        ->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
    benchmark::RegisterBenchmark("ThreadedCopy/threads", BM_ThreadedCopy)->Arg(1)->Arg(all)->UseRealTime()
        ->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

    benchmark::RegisterBenchmark("ThreadedInvert/threads", BM_ThreadedInvert)->Arg(1)->Arg(all)->UseRealTime()
        ->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

    benchmark::RegisterBenchmark("BandedOverSliced/threads", BM_BandedOverSliced)->DenseRange(1, all)->Iterations(10)
        ->UseRealTime()->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (!g_ratios.empty()) {
        double load[3] = {0.0, 0.0, 0.0};
        getloadavg(load, 3);
        std::printf("\nbanded / sliced invert, median of %zu run(s) a thread count; load %.2f %.2f %.2f\n",
                    g_ratios.begin()->second.size(), load[0], load[1], load[2]);
        for (const auto &[threads, ratios] : g_ratios) {
            const double r = toolbench::median(ratios);
            std::printf("threads %2d  bands %3d  ratio %.3f (target <= 1.15)  %s\n", threads,
                        [threads] { useThreads(threads); return MP_MT_BandCount(kHeight); }(), r,
                        r <= 1.15 ? "met" : "MISSED");
        }
    }
    return 0;
}
