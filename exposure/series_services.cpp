// The installed hooks of the exposure series.
#include "exposure/series_services.h"

#include "exposure/rgb48_codec.h"

namespace {
// Written by SetSeriesServices on the GUI thread before any series work; read
// on the thread that runs the series afterwards.
SSeriesServices s_services;
} // namespace

void SetSeriesServices(const SSeriesServices &services) { s_services = services; }
const SSeriesServices &GetSeriesServices() { return s_services; }

void SeriesSetPreviewMode(bool previewSize)
{
    if (s_services.setPreviewMode)
        s_services.setPreviewMode(previewSize);
}

bool SeriesRealtimeMode() { return s_services.realtimeMode ? s_services.realtimeMode() : false; }

QString SeriesImportApplication()
{
    return s_services.importApplication ? s_services.importApplication() : QString();
}

void SeriesUsageEvent(const QString &event)
{
    if (s_services.usageEvent)
        s_services.usageEvent(event);
}

void SeriesStatisticValue(const QString &key, double value)
{
    if (s_services.statisticValue)
        s_services.statisticValue(key, value);
}

void SeriesMergeStarted()
{
    if (s_services.mergeStarted)
        s_services.mergeStarted();
}

void SeriesFitPreviewToScreenOnce()
{
    if (s_services.fitPreviewToScreenOnce)
        s_services.fitPreviewToScreenOnce();
}

void SeriesMergeFinished()
{
    if (s_services.mergeFinished)
        s_services.mergeFinished();
}

int SeriesSaveMode()
{
    return s_services.saveMode ? s_services.saveMode() : kProjectCodecMode;
}
