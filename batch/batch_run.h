// The unattended run over the checked series of a batch: each series is
// loaded at full size in a session of its own, fused with the chosen HDR
// operator and either post-processed with a preset and written as an 8- or
// 16-bit file, or fused into a 32-bit float image and written as such. A run
// reads only the settings it was given at its start; a window drives it from
// a thread of its own and follows its report and progress callbacks.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "batch/batch_image_output.h"

class CPostProcessing;

// One series of the list as it stood when the run started.
struct SBatchSeriesJob
{
    QString title;      // base of the output name (made plain by the run)
    QStringList files;  // the image files, darkest first
    bool checked = true;
};

// Everything a run reads, taken at its start.
struct SBatchRunSettings
{
    QString targetFolder;
    // ".tif", ".jpg", ".tiff", ".png", ".jp2"; in 32-bit mode ".hdr", ".exr",
    // ".tif32" (written as ".tif"), ".pfm".
    QString extension = QStringLiteral(".tif");
    bool hdr32 = false;
    QString hdrKernel;
    // MP_MAX_PARAMETER x MP_MAX_PARAMETERSETS values; empty: all zero.
    std::vector<float> hdrParameters;
    // The run's own copy of the post-processing preset (not used in 32-bit
    // mode); null: the fused image is written as it is.
    std::shared_ptr<CPostProcessing> preset;
    // In list order: the run walks from the last entry to the first (the
    // list shows its newest series at the top).
    std::vector<SBatchSeriesJob> series;
    // Where the files go; empty members: the image file writer.
    SBatchImageSink sink;
    // The save options the image file writer writes the 8- and 16-bit
    // results with (the options' at the run's start; the defaults on the
    // command line).
    SFileFormatOptions formatOptions;
};

struct SBatchRunCallbacks
{
    // A log line and its severity (0 information, 1 warning, 2 error).
    BatchReport report;
    // The share of the list passed, 0..1.
    std::function<void(float fraction)> progress;
    // Emitted for every list index the run passes, processed or not.
    std::function<void(int index)> seriesPassed;
    // After each checked series: the series processed so far, those checked,
    // and the timing line that was reported.
    std::function<void(int processed, int checked, const QString &line)> seriesDone;
    // Milliseconds of a steady clock; empty: the engine's timer.
    std::function<double()> clock;
};

struct SBatchRunResult
{
    int checked = 0;     // series checked at the start
    int processed = 0;   // series handled before the run ended
    int written = 0;     // result files written
    int failed = 0;      // series that were not loaded or not written
    bool cancelled = false;
    QStringList writtenFiles;
    // Why each failed series failed: its title, ": " and the reason.
    QStringList failures;
};

// "%1/%2 abgeschlossen" and the estimated remaining time, after k of n
// checked series took elapsedMs milliseconds together.
QString BatchProgressLine(int k, int n, double elapsedMs);

// The first free name "title + extension", else "title_<counter> + extension"
// from counter 0, in folder, by the names on disk (BatchDiskFileName).
QString BatchTargetFileName(const QString &folder, const QString &title, const QString &extension);

// The closing line of a run: the files written, the series that failed and
// the files the search skipped (translated).
QString BatchRunSummary(const SBatchRunResult &result, int skippedFiles);

class CBatchRun
{
public:
    CBatchRun(SBatchRunSettings settings, SBatchRunCallbacks callbacks);
    ~CBatchRun();

    // The walk (the only caller of the engine while it lasts; any one thread).
    SBatchRunResult run();
    // Any thread: the series being processed completes, the walk stops before
    // the next one. Reports "Wird abgebrochen" once.
    void cancel();
    bool isCancelled() const { return m_bCancel.load(); }

private:
    void report(const QString &text, int severity) const;
    // False with the reason in *why when the series was not written.
    bool processSeries(const SBatchSeriesJob &job, const QString &title, SBatchRunResult *result, QString *why);

    SBatchRunSettings m_settings;
    SBatchRunCallbacks m_callbacks;
    std::atomic<bool> m_bCancel{false};
};
