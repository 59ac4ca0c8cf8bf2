// The window's before-and-after exports: the movie and the web animation
// with their dialogs, progress and the desktop's opener. The writing itself
// is in before_after_export.h.
#pragma once

#include <QString>

class HDRMainWindow;
struct SBeforeAfterImages;

class CAnimationExportController
{
public:
    explicit CAnimationExportController(HDRMainWindow &window);

    void saveAnimationVideo(int quality, const QString &author, const QString &title);
    void saveWebAnimation(int quality, const QString &author, const QString &title);

    // "<product>_<yyyyMMdd>_<time without ':'>", the default movie name; the
    // web folder puts "_html" after the product.
    static QString DefaultExportName(const QString &infix);

private:
    // The result and the unprocessed image; false (nothing to export) without.
    bool currentImages(SBeforeAfterImages *images);
    // False, after a box, when FreeImage cannot write JPEG files here.
    bool jpegWriterAvailable();
    QString startFolder();
    void warn(const QString &text);

    HDRMainWindow &m_window;
};
