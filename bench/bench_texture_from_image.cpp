// StencilCopy with the finest structures (52 best-match searches at full
// resolution plus the painting) on the 1024 x 1024 texture of a photo, and
// the two blend methods beside it for scale. No target: the figure is
// reported.
#include <benchmark/benchmark.h>

#include <QString>
#include <QThread>

#include <FreeImage.h>

#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "formats/bitmap_to_rgb48.h"
#include "formats/qt_freeimage.h"
#include "mainwindow/texture_from_image.h"

namespace {

using namespace TextureFromImage;

// Times four in-place texture operations on one shared set of buffers. The photo is decoded and
// scaled once, on the first call of fixture(), and stays unchanged afterwards. Every iteration
// copies it over the texture before the operation runs, so no pass starts from the result of an
// earlier one, and that copy is part of each measured time.
struct Fixture
{
    std::vector<uint16_t> photo, texture, work;

    // The buffers start zeroed, so if the photo cannot be loaded or scaled the benchmarks still
    // run, on an all-black texture.
    Fixture() : photo(kValues), texture(kValues), work(kValues)
    {
        MP_UI_Init("", QThread::idealThreadCount());
        MP_InstallKernelTable();
        MP_UI_SetDebugOutput(0);
        const QString path = QStringLiteral(TV_TESTDATA_DIR "/brackets/SeaRock/SeaRock2.jpg");
        FIBITMAP *loaded = QtFreeImage_Load(FIF_JPEG, path, JPEG_ACCURATE);
        if (!loaded)
            return;
        FIBITMAP *scaled = FreeImage_Rescale(loaded, kSide, kSide, FILTER_CATMULLROM);
        if (scaled)
            own_FreeImage_ConvertToRGB16(scaled, photo.data(), false);
        // Rescaling returns a separate bitmap, so both are released; FreeImage_Unload ignores
        // null, which covers a failed rescale.
        FreeImage_Unload(scaled);
        FreeImage_Unload(loaded);
    }
};

Fixture &fixture()
{
    // Built on first use; the benchmarks call this before their loops, so the setup stays out of
    // the timings.
    static Fixture f;
    return f;
}

void BM_StencilCopyVeryFine(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // The sizes match, so the assignment reuses the existing storage and costs a plain copy
        // without an allocation.
        f.texture = f.photo;
        StencilCopy(f.texture.data(), f.work.data(), kVeryFineStructures);
        benchmark::DoNotOptimize(f.texture.data());
    }
}

void BM_Symmetrie(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        f.texture = f.photo;
        BlendSymmetrie(f.texture.data(), f.work.data());
        benchmark::DoNotOptimize(f.texture.data());
    }
}

void BM_Radial(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        f.texture = f.photo;
        BlendRadial(f.texture.data(), f.work.data());
        benchmark::DoNotOptimize(f.texture.data());
    }
}

void BM_MatchBrightness(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        f.texture = f.photo;
        MatchBrightness(f.texture.data());
        benchmark::DoNotOptimize(f.texture.data());
    }
}

} // namespace

// Wall time is used because the default, the main thread's CPU time, would leave out work done on
// other threads.
BENCHMARK(BM_StencilCopyVeryFine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Symmetrie)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Radial)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MatchBrightness)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
