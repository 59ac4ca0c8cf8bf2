// The main window's texture catalogue load: every group on, every slot
// requested, from the generated pack beside the program (or the folder in
// TV_TEXTURE_FOLDER), beside a plain read of the same files into one buffer
// (what `cat` to /dev/null does). Both run with a warm cache: the files are
// read once before timing. Target: the load at most 3 times the plain read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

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

struct Setup
{
    std::unique_ptr<HDRMainWindow> window;
    std::vector<QString> files;
    qint64 bytes = 0;
    double plainSeconds = 0.0;  // one plain pass, measured by BM_PlainRead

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
        HDRMainWindow::s_programTextureFolder = packFolder();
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
    for (auto _ : state) {
        const double t0 = MP_GetTime();
        benchmark::DoNotOptimize(plainRead(s.files));
        seconds += MP_GetElapsedTime(t0) / 1000.0;
    }
    s.plainSeconds = seconds / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * s.bytes);
    state.counters["MB"] = double(s.bytes) / 1048576.0;
}

void BM_LoadAllTextures(benchmark::State &state)
{
    Setup &s = setup();
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        MP_UI_FreeAllTextures();
        state.ResumeTiming();
        const double t0 = MP_GetTime();
        s.window->LoadAllTextures();
        seconds += MP_GetElapsedTime(t0) / 1000.0;
    }
    state.SetBytesProcessed(state.iterations() * s.bytes);
    state.counters["MB"] = double(s.bytes) / 1048576.0;
    state.counters["texture_MB"] = MP_UI_GetTextureMemory() / 1048576.0;
    if (s.plainSeconds > 0.0)
        state.counters["x_plain_read"] = seconds / double(state.iterations()) / s.plainSeconds;
    MP_UI_FreeAllTextures();
}

} // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LoadAllTextures)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char **argv)
{
    // A private home: the add-on and user texture folders must not exist.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TV_DOWNLOAD_SERVER", "");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    setup().window.reset();
    benchmark::Shutdown();
    return 0;
}
