// Progress range of the running operator and the hook to the application's
// progress reporter.
#include "engine/core_progress.h"

#include "engine/engine_settings.h"

namespace {
// Written by the CPU dispatcher under the engine lock at the start of a run,
// read by that run's driver on the same thread.
int g_progressId = -1;
float g_progressOffset = 0.0f;
float g_progressSpan = 0.0f;
// Installed at start-up (GUI thread), before any run.
MP_CoreServices g_services;
} // namespace

void MP_SetProgressRange(int progressId, float progressOffset, float progressSpan)
{
    g_progressId = progressId;
    g_progressOffset = progressOffset;
    g_progressSpan = progressSpan;
}

int MP_GetProgressId()
{
    return g_progressId;
}

float MP_GetProgressOffset()
{
    return g_progressOffset;
}

float MP_GetProgressSpan()
{
    return g_progressSpan;
}

void MP_SetCoreServices(const MP_CoreServices &services)
{
    g_services = services;
}

const MP_CoreServices &MP_GetCoreServices()
{
    return g_services;
}

void MP_ReportCoreProgress(int stage, float fraction)
{
    if (g_services.reportProgress)
        g_services.reportProgress(stage, fraction);
    else
        MP_UI_RaiseProgress(fraction);
}

void MP_ReportBandProgress(int band, int end, int h)
{
    // An empty image has nothing left to do: its phase counts as complete
    // rather than producing 0/0.
    const float done = h > 0 ? float(end) / float(h) : 1.0f;
    MP_ReportCoreProgress(g_progressId, done * g_progressSpan + g_progressOffset);
}
