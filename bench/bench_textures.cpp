// The main window's texture catalogue load: every group on, every slot
// requested, from the generated pack beside the program (or the folder in
// TV_TEXTURE_FOLDER), beside a plain read of the same files into one buffer
// (what `cat` to /dev/null does). Both run with a warm cache: the files are
// read once before timing. Target: the load at most 3 times the plain read.
// Also measured: writing fresh blocks of the slots' sizes, the part of the
// load that no reading strategy avoids.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/window_bench_main.h"
#include "app/HDRProgressThread.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/texture_catalogue.h"
#include "mainwindow/HDRMainWindow.h"

namespace {

QString packFolder()
{
    const QByteArray env = qgetenv("TV_TEXTURE_FOLDER");
    return env.isEmpty() ? QStringLiteral(TV_PACK_DIR) : QString::fromLocal8Bit(env);
}

// The files the loader reads, one per catalogue entry (shared slots read both).
std::vector<QString> packFiles()
{
    std::vector<QString> files;
    for (const TextureCatalogue::SEntry &e : TextureCatalogue::Entries())
        files.push_back(packFolder() + QLatin1Char('/') + QString::fromStdString(e.name));
    return files;
}

// Reads every file through a 128 KB buffer; the bytes read.
qint64 plainRead(const std::vector<QString> &files)
{
    static std::vector<char> buffer(128 * 1024);
    qint64 total = 0;
    for (const QString &path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            continue;
        for (qint64 n; (n = f.read(buffer.data(), qint64(buffer.size()))) > 0;)
            total += n;
    }
    return total;
}

// User and system time of every thread of the process, in ms: on a busy
// machine the wall time of the pool's work says little.
double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct Setup
{
    std::unique_ptr<HDRMainWindow> window;
    std::vector<QString> files;
    qint64 bytes = 0;
    double plainSeconds = 0.0;  // one plain pass, measured by BM_PlainRead
    double freshSeconds = 0.0;  // one pass of BM_FreshSlotMemory

    Setup()
    {
        SProgressServices progress;
        progress.displayChoice = [] { return 0; };
        SetProgressServices(progress);
        MP_UI_Init("", QThread::idealThreadCount());
        MP_InstallKernelTable();
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        MP_UI_SetDebugOutput(0);
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        window = std::make_unique<HDRMainWindow>(1, QString(), QStringLiteral("Linux"));
        CTextureLibrary::s_programFolder = packFolder();
        SAddonInfo &info = const_cast<CAddonTable &>(window->addonTable()).slot(0);
        info.bAccepted = true;
        info.bTextures2d = info.bTexturesCd0 = info.bTexturesCd2 = true;
        info.bTexturesAn = info.bTexturesNat = info.bTexturesLi = true;
        for (int s = 0; s < MP_TEXTURE_SLOTS; ++s)
            MP_UI_SetTextureRequested(s, 1);
        files = packFiles();
        for (const QString &f : files)
            if (!QFileInfo::exists(f))
                std::fprintf(stderr, "missing texture %s: build the pack first\n", qPrintable(f));
        bytes = plainRead(files);  // warms the cache
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

void BM_PlainRead(benchmark::State &state)
{
    Setup &s = setup();
    double seconds = 0.0;
    const double cpu0 = processCpuMs();
    for (auto _ : state) {
        const double t0 = MP_GetTime();
        benchmark::DoNotOptimize(plainRead(s.files));
        seconds += MP_GetElapsedTime(t0) / 1000.0;
    }
    state.counters["process_cpu_ms"] = (processCpuMs() - cpu0) / double(state.iterations());
    s.plainSeconds = seconds / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * s.bytes);
    state.counters["MB"] = double(s.bytes) / 1048576.0;
}

// The floor this machine sets for any loader: allocating and writing fresh
// blocks of the loaded slots' sizes (the texture table's blocks are new on
// every load, and first touches of fresh pages can cost more than reading).
void BM_FreshSlotMemory(benchmark::State &state)
{
    Setup &s = setup();
    std::vector<size_t> sizes;
    for (const TextureCatalogue::SEntry &e : TextureCatalogue::Entries())
        sizes.push_back(size_t(e.memoryBytes()));
    double seconds = 0.0;
    for (auto _ : state) {
        const double t0 = MP_GetTime();
        std::vector<void *> blocks;
        for (size_t bytes : sizes) {
            blocks.push_back(std::malloc(bytes));
            if (blocks.back())
                std::memset(blocks.back(), 1, bytes);
        }
        seconds += MP_GetElapsedTime(t0) / 1000.0;
        for (void *b : blocks)
            std::free(b);
    }
    s.freshSeconds = seconds / double(state.iterations());
}

void BM_LoadAllTextures(benchmark::State &state)
{
    Setup &s = setup();
    double seconds = 0.0, cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        MP_UI_FreeAllTextures();
        state.ResumeTiming();
        const double t0 = MP_GetTime(), cpu0 = processCpuMs();
        s.window->LoadAllTextures();
        seconds += MP_GetElapsedTime(t0) / 1000.0;
        cpu += processCpuMs() - cpu0;
    }
    state.counters["process_cpu_ms"] = cpu / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * s.bytes);
    state.counters["MB"] = double(s.bytes) / 1048576.0;
    state.counters["texture_MB"] = MP_UI_GetTextureMemory() / 1048576.0;
    if (s.plainSeconds > 0.0)
        state.counters["x_plain_read"] = seconds / double(state.iterations()) / s.plainSeconds;
    if (s.plainSeconds + s.freshSeconds > 0.0)
        state.counters["x_read_and_fresh_memory"] =
            seconds / double(state.iterations()) / (s.plainSeconds + s.freshSeconds);
    MP_UI_FreeAllTextures();
}

} // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FreshSlotMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LoadAllTextures)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char **argv)
{
    // A private home: the add-on and user texture folders must not exist.
    return windowbench::RunInPrivateHome(argc, argv, [] { setup().window.reset(); });
}
