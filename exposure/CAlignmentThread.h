// The general worker thread of the exposure series: one thread object carries
// one job (a job code, its inputs and fields for its outputs) and runs it once.
// Jobs are created, run and deleted by CAlignmentThreadGroup.
#pragma once

#include <QString>
#include <QThread>

#include "formats/freeimage.h"

#include <cstdint>

#include "engine/params.h"
#include "exposure/rgb48_codec.h"

class CExposure;

// Job codes (m_iJob). No other code is submitted.
enum
{
    JOB_ALIGN_SCROLL = 1,
    JOB_ALIGN_DETAIL = 2,
    JOB_ALIGN_MICRO = 3,
    JOB_CROP = 4,
    JOB_UPDATE_PREVIEW = 5,
    JOB_BLUR_MAP = 9,
    JOB_DEGHOST = 10,
    JOB_MATCH_BRIGHTNESS = 11,
    JOB_SAVE_EXPOSURE_FILES = 15,
    JOB_LOAD_EXPOSURE_FILES = 16,
    JOB_REBUILD_PREVIEW = 17,
    JOB_ROTATE_LEFT = 18,
    JOB_ROTATE_RIGHT = 19,
    JOB_MIRROR = 20,
    JOB_FLIP = 21,
    JOB_ALIGN_ROTATE = 23,
    JOB_ALIGN_ZOOM = 24,
    JOB_CROP_WITH_PREVIEW = 26,
    JOB_LOAD_BITMAP = 27,
    JOB_ALIGN_COMBINED = 29,
    JOB_WRITE_BUFFER_FILE = 30,
    JOB_READ_BUFFER_FILE = 31,
};

class CAlignmentThread : public QThread
{
    Q_OBJECT
public:
    CAlignmentThread();
    // Waits for a job that still runs.
    ~CAlignmentThread() override;

    int m_iJob = 0;
    int m_iResult = 0;
    CExposure *m_pExposure = nullptr;
    uint16_t *m_pImageA = nullptr;   // alignment: master image; brightness matching: full image
    uint16_t *m_pImageB = nullptr;   // alignment and de-ghosting: the exposure's image
    uint16_t *m_pImageC = nullptr;   // brightness matching: preview image
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iWidth2 = 0;               // preview size (brightness matching), map size (de-ghosting)
    int m_iHeight2 = 0;
    float m_fAccuracy = 0.0f;
    float m_fRadius = 0.0f;
    int m_iGrid = 0;
    float m_fMatch = 0.0f;
    float m_fScoreBefore = 0.0f;
    float m_fScoreAfter = 1.0f;
    int m_iLeft = 0;                 // crop rectangle: alignment output, crop input
    int m_iTop = 0;
    int m_iRight = 0;
    int m_iBottom = 0;
    uint8_t *m_pReferenceMap = nullptr;
    int m_iIndex = -1;               // the caller's index of the exposure; not read here
    Params *m_pParams = nullptr;     // map blur: kernel size in row 0, passes in row 1
    // De-ghost maps hold signed corrections, so the map fields are signed.
    int16_t *m_pMap = nullptr;
    int16_t *m_pMap2 = nullptr;
    float m_fDeGhost = 0.5f;
    float m_fLumCurrent = 0.5f;
    float m_fLumTarget = 0.5f;
    QString m_sPath1;
    QString m_sPath2;
    uint8_t *m_pScratch = nullptr;   // alignment scratch; data of the buffer-file jobs
    int m_iInterpolation = 0;
    int m_iPass = 0;
    float *m_pLuminanceOut = nullptr;
    FIBITMAP *m_pBitmapOut = nullptr;
    QString m_sPath;
    int m_iBytesPerPixel = 0;
    int m_iSaveMode = kProjectCodecMode;  // exposure file jobs: the codec mode word

protected:
    void run() override;

private:
    void updatePreview();
    // Crop rectangle preset 0, 0, width, height before every search.
    void resetRectangle();
    int alignScroll();
    int alignRotate();
    int alignZoom();
};
