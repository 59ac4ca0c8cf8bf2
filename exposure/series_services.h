// What the exposure series needs of the windows above it: the session's
// preview-size switch, the main window's usage events and statistics, and the
// main window's bookkeeping around a merge. The exposure layer cannot include
// those windows, so the start-up installer sets these hooks (GUI
// thread, before any series exists); tests install their own. A hook that is
// not installed does nothing.
#pragma once

#include <QString>

#include <functional>

struct SSeriesServices
{
    // Sets the session's preview-size flag (the one ExposurePreviewMode() reads).
    std::function<void(bool previewSize)> setPreviewMode;
    // The session's real-time mode (merge after every change).
    std::function<bool()> realtimeMode;
    // The application that handed the images over (the main window's import
    // application, e.g. "Lightroom"); empty when none.
    std::function<QString()> importApplication;
    // The main window's usage-event hook ("0171_ImageAmount001" ...).
    std::function<void(const QString &event)> usageEvent;
    // HDRStatistic::addValue, when the main window keeps usage statistics.
    std::function<void(const QString &key, double value)> statisticValue;
    // Start of a merge: enable the save-project action, count the merge (from
    // the third on, reset the timeline highlights), update the window title.
    std::function<void()> mergeStarted;
    // The preview fits itself to the screen if that is still pending.
    std::function<void()> fitPreviewToScreenOnce;
    // End of a merge: refresh the compare dock unless the post-processing dock
    // is visible.
    std::function<void()> mergeFinished;
    // The main window's save mode: the codec mode word of the project data
    // files (kProjectCodecMode for every save; a project's "SaveMode", 3 when
    // it has none, for a load).
    std::function<int()> saveMode;
};

// Replaces every hook (an empty function means "not installed").
void SetSeriesServices(const SSeriesServices &services);
const SSeriesServices &GetSeriesServices();

void SeriesSetPreviewMode(bool previewSize);
bool SeriesRealtimeMode();  // false without a hook
QString SeriesImportApplication();  // empty without a hook
void SeriesUsageEvent(const QString &event);
void SeriesStatisticValue(const QString &key, double value);
void SeriesMergeStarted();
void SeriesFitPreviewToScreenOnce();
void SeriesMergeFinished();
int SeriesSaveMode();  // kProjectCodecMode without a hook
