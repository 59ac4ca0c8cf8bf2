// Image files scaled into 16-bit buffers (see scaled_image_load.h).
#include "mainwindow/scaled_image_load.h"

#include <QCoreApplication>

#include "formats/freeimage.h"

#include <cstdlib>
#include <functional>
#include <memory>

#include "app/HDRProgressThread.h"
#include "engine/progress_stages.h"
#include "formats/bitmap_to_rgb48.h"
#include "formats/qt_freeimage.h"

namespace {

// The scaled loaders' argument checks in their order; 0 when usable.
int scaledLoadArgumentError(const QString &path, int width, int height, const quint16 *target)
{
    if (!target)
        return -2;
    if (width <= 0 || height <= 0)
        return -7;
    if (path.isEmpty())
        return -8;
    return 0;
}

// The image-loading stage of an open progress window, titled for loading a picture, at 0.
void startImageLoadProgress()
{
    HDRProgressThread::addStage(MP_STAGE_LOAD_IMAGES, true);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild einladen"));
    HDRProgressThread::reportProgress(MP_STAGE_LOAD_IMAGES, 0.0f);
}

// Reads the file and scales it into the RGB48 target; report hears the
// share done, converted once the target is filled. 0 or -1.
int loadScaled(const QString &path, int width, int height, quint16 *target, int *fileWidth, int *fileHeight,
               const std::function<void(float)> &report, float converted)
{
    int result = -1;
    if (FIBITMAP *loaded = LoadImageToFiBitmap(path, nullptr)) {
        report(0.7f);
        if (fileWidth)
            *fileWidth = int(FreeImage_GetWidth(loaded));
        if (fileHeight)
            *fileHeight = int(FreeImage_GetHeight(loaded));
        // A format the scaler can't take counts as unreadable: success would
        // leave the target unfilled.
        if (FIBITMAP *scaled = FreeImage_Rescale(loaded, width, height, FILTER_CATMULLROM)) {
            report(0.9f);
            own_FreeImage_ConvertToRGB16(scaled, target, false);
            report(converted);
            FreeImage_Unload(scaled);
            result = 0;
        }
        FreeImage_Unload(loaded);
    }
    return result;
}

void reportLoad(float fraction)
{
    HDRProgressThread::reportProgress(MP_STAGE_LOAD_IMAGES, fraction);
}

} // namespace

int LoadImageScaledRGB48(const QString &path, int width, int height, quint16 *target, int *fileWidth,
                         int *fileHeight, bool showProgress)
{
    if (const int error = scaledLoadArgumentError(path, width, height, target))
        return error;

    std::unique_ptr<HDRProgressThread> progress;
    if (showProgress) {
        progress = std::make_unique<HDRProgressThread>(1, 0);
        startImageLoadProgress();
    }
    const auto report = [showProgress](float fraction) {
        if (showProgress)
            reportLoad(fraction);
    };
    const int result = loadScaled(path, width, height, target, fileWidth, fileHeight, report, 0.99f);
    report(1.0f);
    return result;
}

int LoadImageScaledGrey(const QString &path, int width, int height, quint16 *target)
{
    if (const int error = scaledLoadArgumentError(path, width, height, target))
        return error;

    HDRProgressThread progress(1, 0);
    startImageLoadProgress();

    const size_t pixels = size_t(width) * size_t(height);
    auto *scratch = static_cast<quint16 *>(std::malloc(pixels * 6));
    int result = -1;
    if (scratch && loadScaled(path, width, height, scratch, nullptr, nullptr, reportLoad, 0.97f) == 0) {
        for (size_t i = 0; i < pixels; ++i)
            target[i] = quint16((unsigned(scratch[3 * i]) + scratch[3 * i + 1] + scratch[3 * i + 2]) / 3);
        reportLoad(0.99f);
        result = 0;
    }
    std::free(scratch);
    reportLoad(1.0f);
    return result;
}
