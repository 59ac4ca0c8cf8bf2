// Progress of the running operator: the range the CPU dispatcher stores for a
// run, and the hook through which drivers report to the application's
// progress reporter (installed by the start-up installer).
#pragma once

#include <functional>

void MP_SetProgressRange(int progressId, float progressOffset, float progressSpan);
int MP_GetProgressId();
float MP_GetProgressOffset();
float MP_GetProgressSpan();

// What the computation core needs of the application above it. An empty
// function means "not installed".
struct MP_CoreServices
{
    // The running operator's progress: stage (< 0 only updates the core's
    // progress value) and overall fraction. Called on the thread that runs the
    // operator.
    std::function<void(int stage, float fraction)> reportProgress;
};
// Replaces every hook. GUI thread, while no operator runs.
void MP_SetCoreServices(const MP_CoreServices &services);
const MP_CoreServices &MP_GetCoreServices();
// Calls the installed hook; without one, raises the core's progress value.
void MP_ReportCoreProgress(int stage, float fraction);
// Reports end / h * span + offset for the stored progress range. Its form fits
// MP_BandCallback, for drivers that report after every band.
void MP_ReportBandProgress(int band, int end, int h);
