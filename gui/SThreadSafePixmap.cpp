// The thread-safe pixmap record and the hand-off that serves it.
#include "gui/SThreadSafePixmap.h"

#include <utility>

namespace {
// Set by the main window while it exists (GUI thread, before any worker asks
// and after the last one has finished); read by the requesting threads.
PixmapHandOff g_handOff;
} // namespace

void SetPixmapHandOff(PixmapHandOff handOff)
{
    g_handOff = std::move(handOff);
}

SThreadSafePixmap::SThreadSafePixmap(const QImage *image)
{
    Create(image);
}

void SThreadSafePixmap::Create(const QImage *image)
{
    pImage = image;
    pixmap = QPixmap();
    if (g_handOff)
        g_handOff(this);
}
