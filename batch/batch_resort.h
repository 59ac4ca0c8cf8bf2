// Re-sorting a batch on disk: the image files of every checked series are
// copied into the target folder under names built from a name mask that
// numbers the series and the images in each, optionally into one folder per
// series and optionally deleting the originals.
#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "batch/batch_run.h"

// The default mask.
QString DefaultResortMask();
// The mask with every character outside
// "A-Z a-z 0-9 - + ( ) _ blank # & $" replaced by "_".
QString SanitizeResortMask(const QString &mask);
// The name (without ending) the mask gives image imageNumber of series
// seriesNumber: each run of n "#" is a number of at least n digits, zero
// padded; the first run takes the series number, the second the image
// number, any further run 0. Without a run "_" + the series number (3 digits)
// is appended, and with fewer than two runs "_" + the image number (2 digits).
// The mask is sanitized first; it is never used as a format.
QString ResortFileBaseName(const QString &mask, int seriesNumber, int imageNumber);

struct SBatchResortSettings
{
    QString targetFolder;
    QString mask = DefaultResortMask();
    bool subfolderPerSeries = true;
    bool deleteOriginals = false;
    std::vector<SBatchSeriesJob> series;  // list order; series K - v is entry v
};

struct SBatchResortResult
{
    int copied = 0;
    int failed = 0;    // copies, folders or deletions that failed (each reported)
    int deleted = 0;
    QStringList copiedFiles;
    QStringList failures;  // the report line of each failure
};

// Walks the list from the last entry to the first (top of the window first).
// An existing target file is never overwritten; an original is deleted only
// when its copy exists with the same size and is another file. Every copy and
// deletion is reported (severity 0), every failure as an error.
SBatchResortResult RunBatchResort(const SBatchResortSettings &settings, const SBatchRunCallbacks &callbacks);
// The closing line of a re-sorting: files copied, originals deleted,
// failures and the files the search skipped (translated).
QString BatchResortSummary(const SBatchResortResult &result, int skippedFiles);
