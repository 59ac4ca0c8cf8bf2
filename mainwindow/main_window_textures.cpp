// The window's texture slots: the catalogue and the single-slot loader hand
// over to the texture library (texture_library*.cpp), the two loaders that
// scale any image file into a 16-bit buffer to scaled_image_load.cpp.
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/scaled_image_load.h"
#include "mainwindow/texture_library.h"

// ------------------------------------------------------------------ catalogue

void HDRMainWindow::LoadAllTextures() { m_pTextures->loadAll(); }
void HDRMainWindow::FreeAllTextures() { m_pTextures->freeAll(); }
void HDRMainWindow::loadTexturesIfNeeded() { m_pTextures->loadIfNeeded(); }

// ------------------------------------------------------------------ one slot

void HDRMainWindow::loadTexture(const QString &name, int slot, int width, int height, int bytesPerPixel,
                                int displayKind, bool halve, bool to24Bit, bool onPool)
{
    m_pTextures->loadSlot(
        name, slot, width, height, bytesPerPixel, displayKind, halve, to24Bit,
        [this](const QString &path, int fileWidth, int fileHeight, quint16 *target) {
            return loadImageScaledRGB48(path, fileWidth, fileHeight, target, nullptr, nullptr, false);
        },
        onPool);
}

// ------------------------------------------------------------ scaled images

int HDRMainWindow::loadImageScaledRGB48(const QString &path, int width, int height, quint16 *target,
                                        int *fileWidth, int *fileHeight, bool showProgress)
{
    return LoadImageScaledRGB48(path, width, height, target, fileWidth, fileHeight, showProgress);
}

int HDRMainWindow::LoadImageToMask(const QString &path, int width, int height, quint16 *target)
{
    return LoadImageScaledGrey(path, width, height, target);
}
