// The abstract exposure image, its shared view scratch and its pictures.
#include "exposure/IExposure.h"

#include <QCoreApplication>
#include <QMutex>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine_settings.h"
#include "engine/huge_pages.h"
#include "engine/image_utils.h"
#include "engine/progress_stages.h"
#include "engine/thread_pool.h"
#include "exposure/exposure_services.h"
#include "exposure/exposure_utils.h"
#include "engine/views/display_conversion.h"
#include "engine/views/histogram.h"

int IExposure::s_iInstanceCount = 0;
uint8_t *IExposure::s_pSharedView = nullptr;
size_t IExposure::s_uSharedViewBytes = 0;
uint8_t IExposure::s_rgbViewBorder[3] = {0, 0, 0};

namespace {

// Guards the instance count and the shared view: pictures may be made on
// worker threads, one at a time.
QMutex &viewMutex()
{
    static QMutex mutex;
    return mutex;
}

// A block for an RGB48 image (released with free()), zero-filled unless the
// caller writes every byte itself. Large ones are 2 MiB aligned and asked to
// use transparent huge pages: first touching a 144 MB image page by page
// costs more than converting a file into it.
void *allocateImageBlock(size_t bytes, bool zeroed)
{
    const size_t huge = MP_HUGE_PAGE_BYTES;
    if (bytes >= 4 * huge) {
        size_t rounded = 0;
        if (void *p = MP_AllocHugeBlock(bytes, 4 * huge, &rounded)) {
            if (!zeroed)
                return p;
            // Zeroed in bands on the pool: the pages fault in on every
            // thread at once.
            uint8_t *bytesOf = static_cast<uint8_t *>(p);
            MP_MT_RunRange(0, int(rounded / huge), [bytesOf, huge](int first, int end) {
                std::memset(bytesOf + size_t(first) * huge, 0, size_t(end - first) * huge);
            });
            return p;
        }
    }
    return zeroed ? std::calloc(bytes > 0 ? bytes : 1, 1) : std::malloc(bytes > 0 ? bytes : 1);
}

// The preview frames a picture in its own border colour; histograms and
// views without one get the dark grey 46, 46, 46.
void setViewBorderFrom(const QImage &picture)
{
    MP_UI_GetAverageBorderColor(picture.width(), picture.height(),
                                reinterpret_cast<const uint32_t *>(picture.constBits()), &IExposure::s_rgbViewBorder[0],
                                &IExposure::s_rgbViewBorder[1], &IExposure::s_rgbViewBorder[2]);
}

void resetViewBorder()
{
    IExposure::s_rgbViewBorder[0] = 46;
    IExposure::s_rgbViewBorder[1] = 46;
    IExposure::s_rgbViewBorder[2] = 46;
}

} // namespace

void *IExposure::AllocateImageBlock(size_t bytes, bool zeroed) { return allocateImageBlock(bytes, zeroed); }

QMutex &IExposure::ViewLock() { return viewMutex(); }

IExposure::IExposure()
{
    QMutexLocker lock(&viewMutex());
    ++s_iInstanceCount;
}

IExposure::~IExposure()
{
    FreeImageBuffers();
    QMutexLocker lock(&viewMutex());
    if (--s_iInstanceCount == 0) {
        std::free(s_pSharedView);
        s_pSharedView = nullptr;
        s_uSharedViewBytes = 0;
    }
}

void IExposure::FreeImageBuffers()
{
    std::free(m_pImage);
    m_pImage = nullptr;
    std::free(m_pPreviewImage);
    m_pPreviewImage = nullptr;
}

uint8_t *IExposure::SharedView(size_t bytes)
{
    // The view was sized by its first user; a larger exposure or a larger view
    // box would write past it, so it grows to every size asked for.
    if (bytes > s_uSharedViewBytes || !s_pSharedView) {
        std::free(s_pSharedView);
        s_pSharedView = static_cast<uint8_t *>(std::malloc(bytes > 0 ? bytes : 1));
        s_uSharedViewBytes = s_pSharedView ? bytes : 0;
    }
    return s_pSharedView;
}

void IExposure::ReportOutOfMemory()
{
    ExposureReportText(MP_STAGE_NONE,
                       QCoreApplication::translate("IExposure", "Es steht nicht genügend Arbeitsspeicher zur Verfügung."),
                       2);
}

bool IExposure::Allocate()
{
    const size_t fullBytes = size_t(int64_t(m_iWidth) * int64_t(m_iHeight)) * 6;
    const size_t previewBytes = size_t(int64_t(m_iPreviewWidth) * int64_t(m_iPreviewHeight)) * 6;
    // Buffers of an earlier size would leak; a failure leaves none behind.
    FreeImageBuffers();
    if (m_iWidth <= 0 || m_iHeight <= 0 || m_iPreviewWidth <= 0 || m_iPreviewHeight <= 0)
        return false;
    m_pImage = static_cast<uint16_t *>(allocateImageBlock(fullBytes, !m_bImageWrittenWhole));
    m_pPreviewImage = m_pImage ? static_cast<uint16_t *>(allocateImageBlock(previewBytes, true)) : nullptr;
    bool ok = m_pImage && m_pPreviewImage;
    if (ok) {
        QMutexLocker lock(&viewMutex());
        ok = SharedView(size_t(int64_t(m_iWidth) * int64_t(m_iHeight)) * 4) != nullptr;
    }
    if (!ok) {
        FreeImageBuffers();
        ReportOutOfMemory();
        return false;
    }
    m_bFreshBuffers = true;
    Clear();
    m_bFreshBuffers = false;
    return true;
}

void IExposure::Clear()
{
    if (m_bFreshBuffers)
        return;
    if (m_pImage)
        std::memset(m_pImage, 0, size_t(int64_t(m_iWidth) * int64_t(m_iHeight)) * 6);
    if (m_pPreviewImage)
        std::memset(m_pPreviewImage, 0, size_t(int64_t(m_iPreviewWidth) * int64_t(m_iPreviewHeight)) * 6);
}

bool IExposure::GetViewSize(int *width, int *height)
{
    if (ExposurePreviewMode())
        return FitSizeToBox(width, height, m_iPreviewWidth, m_iPreviewHeight);
    return FitSizeToBox(width, height, m_iWidth, m_iHeight);
}

QImage IExposure::CreatePixmap(int boxWidth, int boxHeight)
{
    const bool preview = ExposurePreviewMode();
    const int workWidth = preview ? m_iPreviewWidth : m_iWidth;
    const int workHeight = preview ? m_iPreviewHeight : m_iHeight;
    const bool boxGiven = FitSizeToBox(&boxWidth, &boxHeight, workWidth, workHeight);
    QImage picture;
    if (boxWidth < 500 || boxHeight < 500)
        picture = CreatePixmapFromRGB48(m_pPreviewImage, m_iPreviewWidth, m_iPreviewHeight, boxWidth, boxHeight);
    else if (preview)
        picture = CreatePixmapFromRGB48(m_pPreviewImage, m_iPreviewWidth, m_iPreviewHeight, boxWidth, boxHeight);
    else
        picture = CreatePixmapFromRGB48(m_pImage, m_iWidth, m_iHeight, boxWidth, boxHeight);
    if (!boxGiven && !picture.isNull())
        setViewBorderFrom(picture);
    return picture;
}

QImage CreateResultPicture(const uint16_t *image, int width, int height, bool calcBorderColor)
{
    QImage picture = CreatePixmapFromRGB48(image, width, height, width, height);
    if (picture.isNull())
        return picture;
    if (calcBorderColor)
        setViewBorderFrom(picture);
    else
        resetViewBorder();
    return picture;
}

QImage CreatePixmapFromRGB48(const uint16_t *image, int sourceWidth, int sourceHeight, int viewWidth, int viewHeight)
{
    if (!image || sourceWidth <= 0 || sourceHeight <= 0 || viewWidth <= 0 || viewHeight <= 0)
        return QImage();
    MP_UI_LimitPreviewSize(viewWidth, viewHeight, &viewWidth, &viewHeight);
    const int gammaView = ExposureGammaViewChecked() && MP_UI_GetExposureEditMode() != 0 ? 1 : 0;

    // Drawn straight into the caller's own picture: the same words the shared
    // view held before its copy, without the second pass over a view that may
    // be as large as the working image.
    QImage picture(viewWidth, viewHeight, QImage::Format_ARGB32);
    if (picture.isNull()) {
        IExposure::ReportOutOfMemory();
        return QImage();
    }
    // Views are still drawn one at a time (the gamma table is shared).
    QMutexLocker lock(&IExposure::ViewLock());
    MP_UI_CalcExposureView(float(viewWidth), float(viewHeight), float(picture.bytesPerLine() / 4),
                           float(sourceWidth), float(sourceHeight), 0.0f, 0.0f, float(sourceWidth),
                           float(sourceHeight), image, reinterpret_cast<uint32_t *>(picture.bits()), gammaView);
    return picture;
}

QImage IExposure::CreateHistogramPixmap(int boxWidth, int boxHeight, bool luminance, bool red, bool green,
                                        bool blue, bool cumulative)
{
    if (boxWidth < 0 && boxHeight < 0)
        GetViewSize(&boxWidth, &boxHeight);
    const bool fromPreview = boxWidth < 500 || boxHeight < 500 || ExposurePreviewMode();
    if (fromPreview)
        return CreateHistogramPixmapFromRGB48(m_pPreviewImage, m_iPreviewWidth, m_iPreviewHeight, boxWidth,
                                              boxHeight, luminance, red, green, blue, cumulative);
    return CreateHistogramPixmapFromRGB48(m_pImage, m_iWidth, m_iHeight, boxWidth, boxHeight, luminance, red, green,
                                          blue, cumulative);
}

QImage CreateHistogramPixmapFromRGB48(const uint16_t *image, int sourceWidth, int sourceHeight, int viewWidth,
                                      int viewHeight, bool luminance, bool red, bool green, bool blue,
                                      bool cumulative)
{
    if (!image || sourceWidth <= 0 || sourceHeight <= 0)
        return QImage();
    viewWidth = std::min(viewWidth, sourceWidth);
    viewHeight = std::min(viewHeight, sourceHeight);
    if (viewWidth <= 0 || viewHeight <= 0)
        return QImage();
    MP_UI_LimitPreviewSize(viewWidth, viewHeight, &viewWidth, &viewHeight);

    QMutexLocker lock(&IExposure::ViewLock());
    uint8_t *view = IExposure::SharedView(size_t(int64_t(viewWidth) * int64_t(viewHeight)) * 4);
    if (!view) {
        IExposure::ReportOutOfMemory();
        return QImage();
    }
    const double stamp = MP_GetTime();
    const int ret = MP_UI_calcHistogram(image, reinterpret_cast<uint32_t *>(view), viewWidth, sourceWidth,
                                        sourceHeight, viewWidth, viewHeight, luminance ? 1 : 0, red ? 1 : 0,
                                        green ? 1 : 0, blue ? 1 : 0, cumulative ? 1 : 0, 1);
    if (MP_UI_GetDebugOutput())
        std::printf("%11.4f ms MP_UI_calcHistogram\n", MP_GetElapsedTime(stamp));
    if (ret != MP_SUCCESS) {
        if (ret == MP_OUTOFMEMORY)
            IExposure::ReportOutOfMemory();
        return QImage();
    }
    resetViewBorder();
    return QImage(view, viewWidth, viewHeight, 4 * viewWidth, QImage::Format_ARGB32).copy();
}
