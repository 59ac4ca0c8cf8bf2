// The window's before-and-after exports: the movie and the web animation
// with their dialogs, progress and the desktop's opener. The writing itself
// is in before_after_export.h.
#pragma once

#include <QString>

#include <functional>

class CSession;
class IResultOutputWindow;
struct SBeforeAfterImages;

class CAnimationExportController
{
public:
    // What the exports work with: the window's images, dialogs, messages and
    // statistic, the session, the options' result folder (empty: none) and
    // the homepage's address.
    struct SParts
    {
        IResultOutputWindow &output;
        CSession &session;
        std::function<QString()> optionsResultFolder;
        std::function<QString()> homepageUrl;
    };
    explicit CAnimationExportController(SParts parts);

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

    SParts m_parts;
};
