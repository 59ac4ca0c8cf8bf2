// The worker thread's job switch.
#include "exposure/CAlignmentThread.h"

#include <climits>

#include "engine/box_blur.h"
#include "engine/engine_settings.h"
#include "engine/resampling.h"
#include "exposure/CExposure.h"
#include "exposure/alignment_search.h"
#include "exposure/brightness_matching.h"
#include "exposure/buffer_files.h"
#include "exposure/deghost_maps.h"
#include "engine/engine_lock.h"
#include "exposure/mesh_alignment.h"
#include "exposure/exposure_services.h"
#include "exposure/exposure_utils.h"

// Created without a Qt parent, so no parent object deletes it; CAlignmentThreadGroup owns and
// deletes its jobs.
CAlignmentThread::CAlignmentThread() : QThread(nullptr) {}

CAlignmentThread::~CAlignmentThread() { wait(); }

// Resamples the whole image and the whole de-ghost map into the existing preview buffers. Nothing
// is allocated, so those must already fit the preview size; a pair with a missing buffer is
// skipped.
void CAlignmentThread::updatePreview()
{
    CExposure *e = m_pExposure;
    if (!e || e->m_iWidth <= 0 || e->m_iHeight <= 0 || e->m_iPreviewWidth <= 0 || e->m_iPreviewHeight <= 0)
        return;
    const float w = float(e->m_iWidth);
    const float h = float(e->m_iHeight);
    const float pw = float(e->m_iPreviewWidth);
    const float ph = float(e->m_iPreviewHeight);
    if (e->m_pImage && e->m_pPreviewImage)
        MP_UI_zoomPreviewPicture(pw, ph, pw, w, h, 0.0f, 0.0f, w, h, e->m_pImage, e->m_pPreviewImage);
    if (e->m_pDeGhostMap && e->m_pPreviewDeGhostMap)
        MP_UI_zoomPreviewMap(pw, ph, pw, w, h, 0.0f, 0.0f, w, h, e->m_pDeGhostMap, e->m_pPreviewDeGhostMap);
}

void CAlignmentThread::resetRectangle()
{
    // The same four fields are the input of the crop jobs, so this preset belongs to the searches
    // only.
    m_iLeft = 0;
    m_iTop = 0;
    m_iRight = m_iWidth;
    m_iBottom = m_iHeight;
}

// The return value is the search's code; scores and rectangle arrive in the job's fields through
// the pointers passed.
int CAlignmentThread::alignScroll()
{
    resetRectangle();
    return AlignScroll(m_pScratch, m_pImageA, m_pImageB, m_iWidth, m_iHeight, m_fAccuracy, m_fRadius, &m_fScoreBefore,
                       &m_fScoreAfter, &m_iLeft, &m_iTop, &m_iRight, &m_iBottom, m_pReferenceMap);
}

int CAlignmentThread::alignRotate()
{
    resetRectangle();
    return AlignRotate(m_iPass, m_pScratch, m_pImageA, m_pImageB, m_iWidth, m_iHeight, m_iInterpolation, m_fAccuracy,
                       0.1f, m_fMatch, &m_fScoreBefore, &m_fScoreAfter, &m_iLeft, &m_iTop, &m_iRight, &m_iBottom,
                       m_pReferenceMap);
}

int CAlignmentThread::alignZoom()
{
    resetRectangle();
    return AlignZoom(m_iPass, m_pScratch, m_pImageA, m_pImageB, m_iWidth, m_iHeight, m_iInterpolation, m_fAccuracy,
                     0.1f, m_fMatch, &m_fScoreBefore, &m_fScoreAfter, &m_iLeft, &m_iTop, &m_iRight, &m_iBottom,
                     m_pReferenceMap);
}

// Runs the one job selected by m_iJob. Crop, preview, blur, rotation and mirroring leave m_iResult
// as it was, so their callers learn nothing of a failure from it.
void CAlignmentThread::run()
{
    // The searches are single-threaded and touch only this job's exposure and
    // scratch block, so they run without the engine lock.
    switch (m_iJob) {
    case JOB_ALIGN_SCROLL:
        m_iResult = alignScroll();
        break;
    case JOB_ALIGN_ROTATE:
        m_iResult = alignRotate();
        break;
    case JOB_ALIGN_ZOOM:
        m_iResult = alignZoom();
        break;
    // Detail and micro alignment get no rectangle pointers, so the crop fields keep what the
    // caller put there.
    case JOB_ALIGN_DETAIL:
        m_iResult = AlignDetail(m_pScratch, m_pImageA, m_pImageB, m_iWidth, m_iHeight, m_iInterpolation, m_fAccuracy,
                                m_fRadius, m_iGrid, m_fMatch, &m_fScoreBefore, &m_fScoreAfter, m_pReferenceMap);
        break;
    case JOB_ALIGN_MICRO:
        m_iResult = AlignMikro(m_pScratch, m_pImageA, m_pImageB, m_iWidth, m_iHeight, m_iInterpolation,
                               &m_fScoreBefore, &m_fScoreAfter, m_pReferenceMap);
        break;
    case JOB_MATCH_BRIGHTNESS:
        m_iResult = MP_MatchBrightness(m_iWidth, m_iHeight, m_iWidth2, m_iHeight2, m_fLumCurrent, m_fLumTarget,
                                       m_pImageA, m_pImageB, m_pImageC);
        break;
    // Up to three scroll searches, ended early by the code -5, then one rotation and one zoom
    // search whatever the scroll returned. Result, scores and rectangle are those of the last
    // search, as each step writes the same fields and presets the rectangle again.
    case JOB_ALIGN_COMBINED:
        m_iResult = alignScroll();
        for (int repeat = 0; repeat < 2 && m_iResult != -5; ++repeat)
            m_iResult = alignScroll();
        m_iResult = alignRotate();
        m_iResult = alignZoom();
        break;
    case JOB_CROP:
    case JOB_CROP_WITH_PREVIEW:
        // Both crop codes share this call; the code itself decides whether the preview is rebuilt
        // at once.
        if (m_pExposure)
            m_pExposure->Crop(m_iLeft, m_iTop, m_iRight, m_iBottom, m_iJob == JOB_CROP_WITH_PREVIEW);
        break;
    case JOB_UPDATE_PREVIEW:
    case JOB_REBUILD_PREVIEW:
        updatePreview();
        break;
    case JOB_BLUR_MAP: {
        // The blur runs on the thread pool, whose task list serves one
        // calculation at a time: the job holds the engine lock around it.
        // In place: the blur reads the source before it writes the target.
        MP_EngineLockGuard lock;
        // The seamless variant is chosen by the de-ghost panorama setting, read while the lock is
        // held. The guard releases the lock at the end of this block.
        if (MP_UI_GetDeGhostPanorama() == 1)
            MP_BlurShortBufferSeamless(m_iWidth, m_iHeight, m_pMap, m_pMap, 2, 2, m_pParams);
        else
            MP_BlurShortBuffer(m_iWidth, m_iHeight, m_pMap, m_pMap, 2, 2, m_pParams);
        break;
    }
    case JOB_DEGHOST:
        // The map size goes first and the image size second: m_iWidth2 x m_iHeight2 describes the
        // map here, not a preview.
        m_iResult = MP_CalcDeGhostMap(m_iWidth2, m_iHeight2, m_iWidth, m_iHeight, m_pImageB, m_pReferenceMap, m_pMap2,
                                      m_pMap, m_fDeGhost);
        break;
    case JOB_ROTATE_LEFT:
        if (m_pExposure)
            m_pExposure->RotateLeft();
        break;
    case JOB_ROTATE_RIGHT:
        if (m_pExposure)
            m_pExposure->RotateRight();
        break;
    case JOB_MIRROR:
        if (m_pExposure)
            m_pExposure->Mirror();
        break;
    case JOB_FLIP:
        if (m_pExposure)
            m_pExposure->Flip();
        break;
    case JOB_WRITE_BUFFER_FILE: {
        // bytes per pixel x width x height bytes of the scratch buffer.
        const qint64 bytes = qint64(m_iBytesPerPixel) * m_iWidth * m_iHeight;
        // The first factor is widened to 64 bits, so 6 * 30000 * 20000 = 3,600,000,000 is computed
        // correctly and refused with 1 instead of wrapping in the int argument. The result is ORed
        // into m_iResult, so a value set beforehand survives.
        m_iResult |= bytes >= 0 && bytes <= INT_MAX
                         ? WriteBufferFile(reinterpret_cast<const char *>(m_pScratch), int(bytes), m_sPath)
                         : 1;
        break;
    }
    case JOB_READ_BUFFER_FILE: {
        const qint64 bytes = qint64(m_iBytesPerPixel) * m_iWidth * m_iHeight;
        // Unlike writing, reading replaces m_iResult. m_pScratch must hold at least the computed
        // number of bytes.
        m_iResult = bytes >= 0 && bytes <= INT_MAX ? ReadBufferFile(m_pScratch, int(bytes), m_sPath) : 1;
        break;
    }
    case JOB_SAVE_EXPOSURE_FILES:
        // ORed like the buffer write, while loading below assigns its result.
        m_iResult |= SaveExposureFiles(m_pExposure, m_sPath1, m_sPath2, m_iSaveMode);
        break;
    case JOB_LOAD_EXPOSURE_FILES:
        m_iResult = LoadExposureFiles(m_pExposure, m_sPath1, m_sPath2, m_iSaveMode);
        break;
    case JOB_LOAD_BITMAP:
        // Through the main window's loader (exposure_services.h); nothing without it.
        m_pBitmapOut = ExposureLoadImage(m_sPath, m_pLuminanceOut);
        break;
    // An unknown code does nothing and leaves m_iResult unchanged, which reads like success for a
    // new job.
    default:
        break;
    }
}
