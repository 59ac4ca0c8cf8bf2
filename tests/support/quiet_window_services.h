// The window tests' quiet services: no progress window (an error line would
// wait for "Weiter"), the preview mode as given, real-time merging; the
// previous services come back when the guard goes.
#pragma once

#include "app/HDRProgressThread.h"
#include "exposure/exposure_services.h"
#include "exposure/series_services.h"

namespace TestEnv {

class QuietWindowServices
{
public:
    explicit QuietWindowServices(bool previewMode = false)
        : m_progress(GetProgressServices()), m_exposure(GetExposureServices()), m_series(GetSeriesServices())
    {
        SProgressServices progress;
        progress.displayChoice = [] { return 0; };
        SetProgressServices(progress);
        SExposureServices exposure;
        exposure.previewMode = [previewMode] { return previewMode; };
        SetExposureServices(exposure);
        SSeriesServices series;
        series.realtimeMode = [] { return true; };
        SetSeriesServices(series);
    }
    ~QuietWindowServices()
    {
        SetProgressServices(m_progress);
        SetExposureServices(m_exposure);
        SetSeriesServices(m_series);
    }
    QuietWindowServices(const QuietWindowServices &) = delete;
    QuietWindowServices &operator=(const QuietWindowServices &) = delete;

private:
    SProgressServices m_progress;
    SExposureServices m_exposure;
    SSeriesServices m_series;
};

} // namespace TestEnv
