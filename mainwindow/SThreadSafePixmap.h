// A pixmap made from an image on whatever thread asks: the conversion itself
// always runs on the GUI thread, through the main window's hand-off.
#pragma once

#include <QPixmap>

class QImage;

struct SThreadSafePixmap
{
    const QImage *pImage = nullptr;  // not owned; must live unchanged until the conversion returns
    QPixmap pixmap;

    SThreadSafePixmap() = default;
    // Converts at once: on return pixmap holds the image (empty when the
    // hand-off refused the request or no main window exists).
    explicit SThreadSafePixmap(const QImage *image);
    void Create(const QImage *image);
};
