// Progress of the running operator: the range the CPU dispatcher stores for a
// run, and the hook through which drivers report to the application's
// progress reporter (installed by the application at start-up).
#pragma once

void MP_SetProgressRange(int progressId, float progressOffset, float progressSpan);
int MP_GetProgressId();
float MP_GetProgressOffset();
float MP_GetProgressSpan();

// stage < 0 only updates the core's progress value.
typedef void (*MP_CoreProgressHook)(int stage, float fraction);
void MP_SetCoreProgressHook(MP_CoreProgressHook hook);
// Calls the installed hook; without one, raises the core's progress value.
void MP_ReportCoreProgress(int stage, float fraction);
// Reports end / h * span + offset for the stored progress range. Its form fits
// MP_BandCallback, for drivers that report after every band.
void MP_ReportBandProgress(int band, int end, int h);
