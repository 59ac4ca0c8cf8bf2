// A 6000 x 4000 project through the main window: saving it, reopening it
// (reset, participants, merge) and setting one undo point, beside gzip -1 and
// gzip -d of the same raw RGB48 bytes in the same run. Counters: file_MB (the
// data folder on disk) and x_gzip (time against the matching gzip run; the
// target is at most 1.5, for the reopen at most 2, printed as target beside
// the load average load1).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <stdlib.h>
#include <memory>

#include "bench/window_bench_main.h"
#include "bench/family_bench.h"
#include "bench/program_bench.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "mainwindow/HDRMainWindow.h"

namespace {

using familybench::kHeight;
using familybench::kWidth;

// One main window with the photo loaded, shared by all benchmarks, plus the raw file for gzip and
// the last gzip times. The raw file and the TIFF come from the same samples, so the project and
// gzip work on the same picture.
struct Setup
{
    QTemporaryDir dir;
    QString photoFile, rawFile, project;
    std::unique_ptr<HDRMainWindow> window;
    double gzipSeconds = 0.0, gunzipSeconds = 0.0;

    Setup()
    {
        programbench::StartProgram(QStringLiteral(TV_PROGRAM_DIR));
        const std::vector<uint16_t> photo = familybench::photoImage("brackets/OldHouse/OldHouse2.jpg");
        rawFile = dir.filePath("raw.rgb48");
        QFile raw(rawFile);
        raw.open(QIODevice::WriteOnly);
        raw.write(reinterpret_cast<const char *>(photo.data()), qint64(photo.size() * 2));
        // Closing flushes the buffered bytes, so that the gzip process sees the whole file.
        raw.close();
        photoFile = dir.filePath("photo.tif");
        familybench::writeRgb48Tiff(photo, kWidth, kHeight, photoFile);

        // The hook is static, so it can be replaced before the window exists. It answers false
        // without opening a dialog, which would otherwise wait for a user in an unattended run.
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        window = std::make_unique<HDRMainWindow>(1, QString(), QStringLiteral("Linux"));
        // Both settings are switched off before the image is loaded, so they already hold during
        // the load.
        MP_UI_SetAskSaveProject(0);
        MP_UI_SetUndoSave(0);
        window->loadImage(photoFile, true);
        // Only the path is fixed here; the project itself is first written by BM_SaveProject.
        project = dir.filePath("Bench.TavorinProject");
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

// Returns -1 when the command exits with a nonzero status. Stored as a gzip time, that value fails
// the "> 0" tests below and x_gzip is omitted.
double run(const QString &command)
{
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(command.toLocal8Bit().constData()) != 0)
        return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Sums the files of a folder and its subfolders in units of 1,000,000 bytes. Hidden files are not
// counted, since the filter does not ask for them, and a folder that does not exist gives 0.
double folderMB(const QString &path)
{
    double bytes = 0;
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += double(it.fileInfo().size());
    }
    return bytes / 1e6;
}

// Drops whatever f returns, so callers that need a result capture a variable by reference, as the
// save and reopen benchmarks do with ok.
template <typename F> double timed(F &&f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_GzipRaw(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        const double t = run(QStringLiteral("gzip -1 -c '%1' > '%2'").arg(s.rawFile, s.rawFile + ".gz"));
        state.SetIterationTime(t);
        s.gzipSeconds = t;
    }
    state.counters["file_MB"] = double(QFileInfo(s.rawFile + ".gz").size()) / 1e6;
}

void BM_GunzipRaw(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        // Writes to a third file, so both the raw file and the .gz survive for further runs.
        const double t = run(QStringLiteral("gzip -d -c '%1' > '%2'").arg(s.rawFile + ".gz", s.rawFile + ".back"));
        state.SetIterationTime(t);
        s.gunzipSeconds = t;
    }
}

void BM_SaveProject(benchmark::State &state)
{
    Setup &s = setup();
    double total = 0.0;
    for (auto _ : state) {
        bool ok = false;
        // Each iteration saves to the same path, so the second one saves over an existing project.
        const double t = timed([&] { ok = s.window->saveProjectTo(s.project); });
        if (!ok)
            state.SkipWithError("save failed");
        state.SetIterationTime(t);
        total += t;
    }
    // The data folder lies beside the project file and shares its base name. It is measured after
    // the loop, outside the timed part.
    state.counters["file_MB"] = folderMB(s.dir.filePath("Bench.ostreldata"));
    if (s.gzipSeconds > 0)
        state.counters["x_gzip"] = total / double(state.iterations()) / s.gzipSeconds;
}

void BM_ReopenProject(benchmark::State &state)
{
    Setup &s = setup();
    double total = 0.0;
    for (auto _ : state) {
        bool ok = false;
        // Needs the project that BM_SaveProject wrote. The window still holds a project at this
        // point, so the time includes replacing it.
        const double t = timed([&] { ok = s.window->openProject(s.project); });
        if (!ok)
            state.SkipWithError("open failed");
        state.SetIterationTime(t);
        total += t;
    }
    // Reopening is compared with unpacking, not packing: a total of 3.2 s in 2 iterations against
    // 0.8 s of gzip -d gives 1.6 / 0.8 = 2.0, just at the target.
    if (s.gunzipSeconds > 0)
        state.counters["x_gzip"] = total / double(state.iterations()) / s.gunzipSeconds;
    // The whole reopen (reset, participants, merge, view and the preset on
    // the working image) has the target 2 against gzip -d.
    double load[1] = {0};
    // Asks for one value, the one-minute average; if the call fails, load1 stays 0.
    getloadavg(load, 1);
    state.counters["target"] = 2.0;
    state.counters["load1"] = load[0];
}

void BM_SetUndoPoint(benchmark::State &state)
{
    Setup &s = setup();
    double total = 0.0;
    for (auto _ : state) {
        const double t = timed([&] { s.window->saveUndoLevel(); });
        state.SetIterationTime(t);
        total += t;
    }
    // Counts the temp0 folder alone, which fits the single iteration this benchmark is registered
    // with.
    state.counters["file_MB"] = folderMB(s.window->getSettingsPath() + QStringLiteral("temp0"));
    if (s.gzipSeconds > 0)
        state.counters["x_gzip"] = total / double(state.iterations()) / s.gzipSeconds;
}

} // namespace

// Registration order is run order, and later entries depend on earlier ones: gunzip needs the .gz,
// the reopen needs the saved project, and the ratios need the gzip times. A new benchmark that
// changes the window's project belongs after those that measure it.
BENCHMARK(BM_GzipRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GunzipRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReopenProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SetUndoPoint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The callback destroys the window explicitly. The static Setup lives until after main returns,
// whereas Qt widgets have to be gone before the application object is.
int main(int argc, char **argv)
{
    // A private home, so that the undo folders never land in the real one.
    return windowbench::RunInPrivateHome(argc, argv, [] { setup().window.reset(); });
}
