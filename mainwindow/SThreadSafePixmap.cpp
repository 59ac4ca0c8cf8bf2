// The thread-safe pixmap record.
#include "mainwindow/SThreadSafePixmap.h"

#include "mainwindow/HDRMainWindow.h"

SThreadSafePixmap::SThreadSafePixmap(const QImage *image)
{
    Create(image);
}

// The old pixmap is dropped before the hand-off, so a reused record without a main window ends
// empty, not stale.
void SThreadSafePixmap::Create(const QImage *image)
{
    pImage = image;
    pixmap = QPixmap();
    if (g_pMainWindow)
        g_pMainWindow->CreatePixmapThreadSafe(this);
}
