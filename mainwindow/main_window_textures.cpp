// The window's texture slots: the catalogue and the single-slot loader hand
// over to the texture library (texture_library*.cpp); here are the two
// loaders that scale any image file into a 16-bit buffer.
#include <QCoreApplication>

#include "formats/freeimage.h"

#include <cstdlib>
#include <memory>

#include "app/HDRProgressThread.h"
#include "engine/progress_stages.h"
#include "formats/bitmap_to_rgb48.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/texture_library.h"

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

} // namespace

// ------------------------------------------------------------------ catalogue

void HDRMainWindow::LoadAllTextures() { m_pTextures->loadAll(); }
void HDRMainWindow::FreeAllTextures() { m_pTextures->freeAll(); }
void HDRMainWindow::loadTexturesIfNeeded() { m_pTextures->loadIfNeeded(); }

// ------------------------------------------------------------------ one slot

void HDRMainWindow::loadTexture(const QString &name, int slot, int width, int height, int bytesPerPixel,
                                int displayKind, bool halve, bool to24Bit)
{
    m_pTextures->loadSlot(name, slot, width, height, bytesPerPixel, displayKind, halve, to24Bit,
                          [this](const QString &path, int fileWidth, int fileHeight, quint16 *target) {
                              return loadImageScaledRGB48(path, fileWidth, fileHeight, target, nullptr, nullptr, false);
                          });
}

// ------------------------------------------------------------ scaled images

int HDRMainWindow::loadImageScaledRGB48(const QString &path, int width, int height, quint16 *target,
                                        int *fileWidth, int *fileHeight, bool showProgress)
{
    if (const int error = scaledLoadArgumentError(path, width, height, target))
        return error;

    std::unique_ptr<HDRProgressThread> progress;
    if (showProgress) {
        progress = std::make_unique<HDRProgressThread>(1, 0);
        startImageLoadProgress();
    }
    auto report = [showProgress](float fraction) {
        if (showProgress)
            HDRProgressThread::reportProgress(MP_STAGE_LOAD_IMAGES, fraction);
    };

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
            report(0.99f);
            FreeImage_Unload(scaled);
            result = 0;
        }
        FreeImage_Unload(loaded);
    }
    report(1.0f);
    return result;
}

int HDRMainWindow::LoadImageToMask(const QString &path, int width, int height, quint16 *target)
{
    if (const int error = scaledLoadArgumentError(path, width, height, target))
        return error;

    HDRProgressThread progress(1, 0);
    startImageLoadProgress();

    const size_t pixels = size_t(width) * size_t(height);
    auto *scratch = static_cast<quint16 *>(std::malloc(pixels * 6));
    int result = -1;
    FIBITMAP *loaded = scratch ? LoadImageToFiBitmap(path, nullptr) : nullptr;
    if (loaded) {
        HDRProgressThread::reportProgress(MP_STAGE_LOAD_IMAGES, 0.7f);
        if (FIBITMAP *scaled = FreeImage_Rescale(loaded, width, height, FILTER_CATMULLROM)) {
            HDRProgressThread::reportProgress(MP_STAGE_LOAD_IMAGES, 0.9f);
            own_FreeImage_ConvertToRGB16(scaled, scratch, false);
            HDRProgressThread::reportProgress(MP_STAGE_LOAD_IMAGES, 0.97f);
            for (size_t i = 0; i < pixels; ++i)
                target[i] = quint16((unsigned(scratch[3 * i]) + scratch[3 * i + 1] + scratch[3 * i + 2]) / 3);
            HDRProgressThread::reportProgress(MP_STAGE_LOAD_IMAGES, 0.99f);
            FreeImage_Unload(scaled);
            result = 0;
        }
        FreeImage_Unload(loaded);
    }
    std::free(scratch);
    HDRProgressThread::reportProgress(MP_STAGE_LOAD_IMAGES, 1.0f);
    return result;
}
