/*
 * Connects the image writer to the running program through plain values and callbacks. The
 * environment is a snapshot of the options, engine state and series at the time of the call, so a
 * later change needs a new one. Its progress callbacks capture nothing and forward to static
 * HDRProgressThread functions.
 */
#include "mainwindow/image_writer_environment.h"

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "exposure/series_output.h"
#include "session/options_model.h"
#include "session/session.h"

ImageWriterProgress WriterProgressOnStage4()
{
    ImageWriterProgress p;
    p.report = [](const QString &text, int severity, float fraction) {
        HDRProgressThread::report(MP_STAGE_WRITE_IMAGES, text, severity, fraction);
    };
    p.reportText = [](const QString &text, int severity) {
        HDRProgressThread::reportText(MP_STAGE_WRITE_IMAGES, text, severity);
    };
    p.progress = [](float fraction) { HDRProgressThread::reportProgress(MP_STAGE_WRITE_IMAGES, fraction); };
    return p;
}

ImageWriterEnvironment CurrentImageWriterEnvironment(const CSession *edited)
{
    ImageWriterEnvironment e;
    e.options = ProgramOptions().fileFormatOptions();
    e.thumbnailState = MP_UI_GetThumbnailState();
    CExposureSeries *series = edited ? edited->series() : nullptr;
    e.masterDpi = MasterResolution(series);
    CSessionSettings *session = CSessionSettings::instance();
    // Missing session settings count as preview mode off, and a missing series is passed on as
    // null.
    e.seriesFloat = SeriesFloatImageSource(series, session && session->previewMode);
    e.progress = WriterProgressOnStage4();
    return e;
}
