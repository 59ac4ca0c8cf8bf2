// Crop, mirror, flip and quarter turns of every exposure of the series at
// once: one worker job per exposure, then the series' own sizes and buffers.
#include <QCoreApplication>
#include <QMutex>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/mp_types.h"
#include "engine/progress_stages.h"
#include "exposure/CAlignmentThreadGroup.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"

namespace {

// One job of the code per exposure, at most threads at a time; returns when
// all have finished.
void runJobPerExposure(const QVector<CExposure *> &exposures, int code, int threads, int left = 0, int top = 0,
                       int right = 0, int bottom = 0)
{
    CAlignmentThreadGroup group(threads);
    for (CExposure *e : exposures) {
        CAlignmentThread *job = group.AddJob(code);
        job->m_pExposure = e;
        job->m_iLeft = left;
        job->m_iTop = top;
        job->m_iRight = right;
        job->m_iBottom = bottom;
    }
    group.Run();
}

// The memory probe of the mirror and rotation jobs: images of the series'
// size with a margin of 20 pixels in each direction.
int transformThreads(int width, int height)
{
    const int n = MP_UI_CountAllocatableImages(width + 20, height + 20, 6);
    if (MP_UI_GetDebugOutput())
        printf("Using up to %d threads at 32BIT\n", n);
    return n;
}

} // namespace

int CExposureSeries::Resize(int left, int top, int right, int bottom, bool rebuildPreviews)
{
    const double stamp = MP_GetTime();
    MP_UI_FreeBuffer();
    // The exposures clamp the rectangle to their images; the series does the
    // same so that its size always matches theirs.
    if (m_iWidth > 0 && m_iHeight > 0) {
        left = std::clamp(left, 0, m_iWidth);
        right = std::clamp(right, 0, m_iWidth);
        top = std::clamp(top, 0, m_iHeight);
        bottom = std::clamp(bottom, 0, m_iHeight);
    }
    if (right - left <= 0 || bottom - top <= 0)
        return MP_NORESOLUTION;

    runJobPerExposure(m_exposures, rebuildPreviews ? JOB_CROP_WITH_PREVIEW : JOB_CROP,
                      MP_UI_CountAllocatableImages(m_iWidth, m_iHeight, 6), left, top, right, bottom);

    m_iWidth = right - left;
    m_iHeight = bottom - top;
    const size_t pixels = size_t(int64_t(m_iWidth) * int64_t(m_iHeight));
    int result = MP_SUCCESS;
    if (m_pImage) {
        std::free(m_pImage);
        m_pImage = static_cast<uint16_t *>(std::calloc(pixels, 6));
        if (!m_pImage)
            result = MP_OUTOFMEMORY;
    }
    {
        QMutexLocker lock(&ViewLock());
        std::free(s_pSharedView);
        s_pSharedView = nullptr;
        s_uSharedViewBytes = 0;
        if (!SharedView(pixels * 4))
            result = MP_OUTOFMEMORY;
    }
    float pw = 0.0f;
    float ph = 0.0f;
    MP_UI_CalcMaxMegapixelSize(float(m_iWidth), float(m_iHeight), MP_UI_GetPreviewMegapixelLimit(), &pw, &ph,
                               nullptr);
    m_iPreviewWidth = int(pw);
    m_iPreviewHeight = int(ph);
    if (m_pPreviewImage) {
        std::free(m_pPreviewImage);
        m_pPreviewImage =
            static_cast<uint16_t *>(std::calloc(size_t(int64_t(m_iPreviewWidth) * int64_t(m_iPreviewHeight)), 6));
        if (!m_pPreviewImage)
            result = MP_OUTOFMEMORY;
    }
    if (result != MP_SUCCESS)
        ExposureReportText(MP_STAGE_NONE,
                           QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."),
                           2);
    if (MP_UI_GetDebugOutput())
        printf("CExposureSeries::Resize: %f ms\n", MP_GetElapsedTime(stamp));
    fflush(stdout);
    return result;
}

int CExposureSeries::Mirror()
{
    const double stamp = MP_GetTime();
    MP_UI_FreeBuffer();
    runJobPerExposure(m_exposures, JOB_MIRROR, transformThreads(m_iWidth, m_iHeight));
    printf("%11.4f ms Mirror\n", MP_GetElapsedTime(stamp));
    fflush(stdout);
    return MP_SUCCESS;
}

int CExposureSeries::Flip()
{
    const double stamp = MP_GetTime();
    MP_UI_FreeBuffer();
    runJobPerExposure(m_exposures, JOB_FLIP, transformThreads(m_iWidth, m_iHeight));
    printf("%11.4f ms Flip\n", MP_GetElapsedTime(stamp));
    fflush(stdout);
    return MP_SUCCESS;
}

int CExposureSeries::RotateLeft()
{
    const double stamp = MP_GetTime();
    MP_UI_FreeBuffer();
    runJobPerExposure(m_exposures, JOB_ROTATE_LEFT, transformThreads(m_iWidth, m_iHeight));
    // The working buffers keep their bytes; only their sizes turn.
    std::swap(m_iWidth, m_iHeight);
    std::swap(m_iPreviewWidth, m_iPreviewHeight);
    printf("%11.4f ms RotateLeft\n", MP_GetElapsedTime(stamp));
    fflush(stdout);
    return MP_SUCCESS;
}

int CExposureSeries::RotateRight()
{
    const double stamp = MP_GetTime();
    MP_UI_FreeBuffer();
    runJobPerExposure(m_exposures, JOB_ROTATE_RIGHT, transformThreads(m_iWidth, m_iHeight));
    std::swap(m_iWidth, m_iHeight);
    std::swap(m_iPreviewWidth, m_iPreviewHeight);
    printf("%11.4f ms RotateRight\n", MP_GetElapsedTime(stamp));
    fflush(stdout);
    return MP_SUCCESS;
}
