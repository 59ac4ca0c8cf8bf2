// The batch run against its own steps: 30 photographs as single series with a
// shipped preset, through the batch run and through the session's load,
// preset and write done one by one (same writer, same run).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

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

QStringList thirtyPhotos()
{
    QStringList files;
    const char *scenes[] = {"Flowers", "OldHouse", "SeaRock"};
    for (int i = 0; i < 30; ++i)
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
    const QStringList files = thirtyPhotos();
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
    const QStringList files = thirtyPhotos();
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

} // namespace

BENCHMARK_MAIN();
