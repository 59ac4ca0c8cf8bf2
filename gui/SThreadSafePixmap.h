// A pixmap made from an image on whatever thread asks: the conversion itself
// always runs on the GUI thread, through the hand-off the main window installs.
#pragma once

#include <QPixmap>

#include <functional>

class QImage;

struct SThreadSafePixmap
{
    const QImage *pImage = nullptr;  // not owned; must live unchanged until the conversion returns
    QPixmap pixmap;

    SThreadSafePixmap() = default;
    // Converts at once: on return pixmap holds the image (empty when the
    // hand-off refused the request or none is installed).
    explicit SThreadSafePixmap(const QImage *image);
    void Create(const QImage *image);
};

// Converts request->pImage into request->pixmap on the GUI thread, whichever
// thread asks; may leave the pixmap empty when it cannot serve the request.
using PixmapHandOff = std::function<void(SThreadSafePixmap *request)>;
// Installs the hand-off (an empty one: every request stays empty). GUI thread,
// while no worker asks.
void SetPixmapHandOff(PixmapHandOff handOff);
