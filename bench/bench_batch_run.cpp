// The batch run against its own steps: 30 photographs as single series with a
// shipped preset, through the batch run and through the session's load,
// preset and write done one by one (same writer, same run). And the program's
// batch command line as a whole process on 300 photographs at camera size
// against the same command on one of them: time per photo and peak memory.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "batch/batch_image_output.h"
#include "batch/batch_run.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "exposure/series_services.h"
#include "pipeline/CPostProcessing.h"
#include "program/startup_hooks.h"
#include "session/session.h"

namespace {

void setUpOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        MP_InstallKernelTable();
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
        InstallStartupHooks();
    });
}

// count photos of the brackets, the three scenes in turn; the first nine are
// the nine pictures, the rest repeat them.
QStringList bracketPhotos(int count)
{
    QStringList files;
    const char *scenes[] = {"Flowers", "OldHouse", "SeaRock"};
    for (int i = 0; i < count; ++i)
        files << QStringLiteral(TV_TESTDATA_DIR "/brackets/%1/%1%2.jpg")
                     .arg(QString::fromLatin1(scenes[i % 3]))
                     .arg(1 + (i / 3) % 3);
    return files;
}

std::shared_ptr<CPostProcessing> shippedPreset()
{
    const QString folder = QStringLiteral(TV_SOURCE_DIR "/resources/data/settings");
    const QStringList names = QDir(folder).entryList({QStringLiteral("ostrelpp_v2_*.ini")}, QDir::Files, QDir::Name);
    auto preset = std::make_shared<CPostProcessing>();
    preset->SetFileName(folder + QLatin1Char('/') + names.value(0));
    preset->LoadPreset();
    return preset;
}

void emptyFolder(const QString &folder)
{
    for (const QString &f : QDir(folder).entryList(QDir::Files))
        QFile::remove(folder + QLatin1Char('/') + f);
}

void BM_BatchRunThirtySingleSeries(benchmark::State &state)
{
    setUpOnce();
    QTemporaryDir target;
    const QStringList files = bracketPhotos(30);
    SBatchRunSettings settings;
    settings.targetFolder = target.path();
    settings.extension = QStringLiteral(".tiff");
    settings.preset = shippedPreset();
    for (int i = 0; i < files.size(); ++i)
        settings.series.push_back({QStringLiteral("s%1").arg(i), {files[i]}, true});
    for (auto _ : state) {
        const SBatchRunResult result = CBatchRun(settings, {}).run();
        if (result.written != files.size())
            state.SkipWithError("not every series was written");
        state.PauseTiming();
        emptyFolder(target.path());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BatchRunThirtySingleSeries)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SessionLoadPresetWriteThirty(benchmark::State &state)
{
    setUpOnce();
    QTemporaryDir target;
    const QStringList files = bracketPhotos(30);
    const auto preset = shippedPreset();
    for (auto _ : state) {
        for (int i = 0; i < files.size(); ++i) {
            SeriesSetPreviewMode(false);
            CSession session;
            session.setDetached(true);
            session.load({files[i]});
            session.merge(false);
            session.applyPreset(preset.get());
            CExposureSeries *s = session.series();
            preset->SetExposureSeries(s);
            CPostProcessing::SetInputImage(s->m_pImage, s->m_iWidth, s->m_iHeight, s->m_iWidth, s->m_iHeight, false);
            preset->Process(s->m_iWidth, s->m_iHeight, false);
            preset->SetExposureSeries(nullptr);
            WriteBatchImage(target.path() + QStringLiteral("/s%1.tiff").arg(i), CPostProcessing::GetResultBuffer(),
                            s->m_iWidth, s->m_iHeight, files[i], 0, SFileFormatOptions(), {});
            SeriesSetPreviewMode(true);
        }
        state.PauseTiming();
        emptyFolder(target.path());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SessionLoadPresetWriteThirty)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- The program's batch command line on many photographs ----

constexpr int kCameraWidth = 6000;
constexpr int kCameraHeight = 4000;
constexpr int kManyPhotos = 300;

// The peak resident set of this process (VmHWM), in KiB.
long ownPeakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The brackets' nine pictures, each photo a different crop of one of them
// enlarged to camera size, so that no two files are the same. Made in a
// child process: a spawned program's maxrss starts from its parent's peak,
// so the images must never be in this process.
QString cameraPhotoFolder()
{
    static QTemporaryDir folder;
    static std::once_flag once;
    std::call_once(once, [] {
        std::fflush(stdout);
        const pid_t maker = fork();
        if (maker != 0) {
            int status = 0;
            if (maker > 0)
                waitpid(maker, &status, 0);
            return;
        }
        std::vector<QImage> images;
        for (const QString &f : bracketPhotos(9))
            images.emplace_back(f);
        std::atomic<int> next{0};
        const auto make = [&] {
            for (int i = next++; i < kManyPhotos; i = next++) {
                const QImage &source = images[size_t(i % images.size())];
                const int step = i / int(images.size());
                const int w = source.width() * (80 + step % 21) / 100;
                const int h = w * kCameraHeight / kCameraWidth;
                const int x = (source.width() - w) * (step % 7) / 6;
                const int y = (source.height() - h) * (step % 5) / 4;
                const QImage photo = source.copy(x, y, w, h).scaled(kCameraWidth, kCameraHeight, Qt::IgnoreAspectRatio,
                                                                      Qt::SmoothTransformation);
                photo.save(folder.path() + QStringLiteral("/photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')), "JPG", 92);
            }
        };
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency() / 2); ++t)
            workers.emplace_back(make);
        for (std::thread &t : workers)
            t.join();
        _exit(0);
    });
    return folder.path();
}

struct SProgramRun
{
    double seconds = 0.0;
    long peakKiB = 0;        // the child's maximum resident set
    int progressLines = 0;   // lines "k/n ..." with k = 1 .. n in order
    int written = 0;         // JPEG files in the target folder
    bool exitedZero = false;
};

// One batch command line run of the program as a child process on the
// photos in input: wall time, the child's peak memory, its progress lines.
SProgramRun runProgramBatch(const QString &input, int photos)
{
    QTemporaryDir home;
    QTemporaryDir target;
    const QString log = home.path() + QStringLiteral("/stdout.txt");
    const QByteArray program = QByteArrayLiteral(TV_PROGRAM_DIR "/tavorin-vantix");
    const QByteArray in = input.toLocal8Bit();
    const QByteArray out = target.path().toLocal8Bit();
    const QByteArray homeVariable = "HOME=" + home.path().toLocal8Bit();
    const char *argv[] = {program.constData(), "-batch", in.constData(), out.constData(), "-grouping", "single",
                          "-format", ".jpg", nullptr};
    const QByteArray path = "PATH=" + qgetenv("PATH");
    const char *envp[] = {homeVariable.constData(), "QT_QPA_PLATFORM=offscreen", path.constData(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.toLocal8Bit().constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    SProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, const_cast<char *const *>(argv),
                                    const_cast<char *const *>(envp));
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKiB = usage.ru_maxrss;
    run.exitedZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.written = int(QDir(target.path()).entryList({QStringLiteral("*.jpg")}, QDir::Files).size());

    QFile file(log);
    if (file.open(QIODevice::ReadOnly)) {
        const QRegularExpression progress(QStringLiteral("^(\\d+)/(\\d+) "));
        for (const QString &line : QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = progress.match(line);
            if (m.hasMatch() && m.captured(1).toInt() == run.progressLines + 1 && m.captured(2).toInt() == photos)
                ++run.progressLines;
        }
    }
    return run;
}

void reportAgainst(const char *what, double value, double baseline, double target, const char *unit)
{
    const double ratio = baseline > 0.0 ? value / baseline : 0.0;
    std::printf("%s: %.3f %s against one photo %.3f %s = %.3fx (target <= %.2fx: %s)\n", what, value, unit, baseline,
                unit, ratio, target, ratio <= target ? "met" : "missed");
}

// 300 photos at camera size through the program's batch command line against
// one of them (median of three runs); each run is its own process, so its
// peak memory is its own.
void BM_ProgramBatchManyCameraPhotos(benchmark::State &state)
{
    const QString folder = cameraPhotoFolder();
    if (QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files).size() != kManyPhotos) {
        state.SkipWithError("the camera-size photos could not be made");
        return;
    }
    QTemporaryDir single;
    QFile::copy(folder + QStringLiteral("/photo000.jpg"), single.path() + QStringLiteral("/photo000.jpg"));
    runProgramBatch(single.path(), 1); // unmeasured: caches
    for (auto _ : state) {
        std::vector<SProgramRun> ones;
        for (int i = 0; i < 3; ++i)
            ones.push_back(runProgramBatch(single.path(), 1));
        std::sort(ones.begin(), ones.end(), [](const SProgramRun &a, const SProgramRun &b) { return a.seconds < b.seconds; });
        const SProgramRun one = ones[1];
        const SProgramRun many = runProgramBatch(folder, kManyPhotos);
        if (!one.exitedZero || one.written != 1 || !many.exitedZero || many.written != kManyPhotos) {
            state.SkipWithError("a batch run failed or did not write every photo");
            break;
        }
        const double perPhoto = many.seconds / kManyPhotos;
        std::printf("%d photos of %d x %d: %.1f s in all\n", kManyPhotos, kCameraWidth, kCameraHeight, many.seconds);
        reportAgainst("time per photo", perPhoto, one.seconds, 1.1, "s");
        reportAgainst("peak memory (child maxrss)", double(many.peakKiB) / 1024.0, double(one.peakKiB) / 1024.0, 1.2,
                      "MiB");
        std::printf("this process's own peak (the floor of each child's maxrss): %.1f MiB\n", double(ownPeakKiB()) / 1024.0);
        std::printf("progress lines: %d of %d (one photo: %d of 1): %s\n", many.progressLines, kManyPhotos,
                    one.progressLines, many.progressLines == kManyPhotos && one.progressLines == 1 ? "met" : "missed");
        QFile loadavg(QStringLiteral("/proc/loadavg"));
        if (loadavg.open(QIODevice::ReadOnly))
            std::printf("load average: %s", loadavg.readAll().constData());
        std::fflush(stdout);
        state.counters["per_photo_ratio"] = one.seconds > 0.0 ? perPhoto / one.seconds : 0.0;
        state.counters["peak_ratio"] = one.peakKiB > 0 ? double(many.peakKiB) / double(one.peakKiB) : 0.0;
        state.counters["progress_lines"] = many.progressLines;
        state.SetIterationTime(many.seconds);
    }
}
BENCHMARK(BM_ProgramBatchManyCameraPhotos)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
