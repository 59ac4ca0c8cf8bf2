// One image file read on its own thread: identified by signature or extension
// and loaded through FreeImage, or only checked to be an image.
#pragma once

#include <QString>
#include <QThread>

#include "formats/freeimage.h"

#include "formats/jpeg_streamed_load.h"
#include "formats/qt_freeimage.h"

class CLoadThread : public QThread
{
    Q_OBJECT
public:
    CLoadThread(const QString &path, bool loadPixels);
    // Waits for a thread that still runs.
    ~CLoadThread() override;

    QString m_sPath;
    bool m_bLoadPixels;
    // The loaded bitmap (null when not loaded); owned by whoever takes it.
    FIBITMAP *m_pBitmap = nullptr;
    // The file is a readable image (set in both modes; a check-only run loads no bitmap).
    bool m_bIsImage = false;
    // Mean luminance 0..1 of a RAW file's embedded preview, -1 when not measured.
    float m_fRawPreviewLuminance = -1.0f;
    // When set before the start: the working size a JPEG file may come at
    // straight away; m_prescaledFrom is then the picture's own size (0 x 0
    // when m_pBitmap has it).
    bool m_bPrescale = false;
    SStreamedScale m_scale;
    QSize m_prescaledFrom;

protected:
    void run() override;

private:
    void reportFailure(EImageLoadFailure failure);
};
