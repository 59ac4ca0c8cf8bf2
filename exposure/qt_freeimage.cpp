// FreeImage file access by QString path through the narrow entry points.
#include "exposure/qt_freeimage.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "exposure/exposure_services.h"

namespace {

// FreeImage reports decoder warnings only through one process-wide message
// handler, on the thread that decodes. Each load collects the messages of its
// own thread here.
thread_local std::string t_loadMessages;

void collectMessage(FREE_IMAGE_FORMAT, const char *message)
{
    if (message) {
        t_loadMessages += message;
        t_loadMessages += '\n';
    }
}

} // namespace

FIBITMAP *QtFreeImage_Load(FREE_IMAGE_FORMAT fif, const QString &path, int flags)
{
    static std::once_flag handlerInstalled;
    std::call_once(handlerInstalled, [] { FreeImage_SetOutputMessage(collectMessage); });
    t_loadMessages.clear();
    const QByteArray name = QFile::encodeName(path);
    FIBITMAP *dib = FreeImage_Load(fif, name.constData(), flags);
    // The JPEG decoder fills the rows of a file that ends early with grey and
    // calls it a success; such a picture is not the photograph, so the load fails.
    if (dib && fif == FIF_JPEG && (flags & FIF_LOAD_NOPIXELS) == 0 &&
        t_loadMessages.find("Premature end of JPEG file") != std::string::npos) {
        FreeImage_Unload(dib);
        dib = nullptr;
    }
    // JPEG_EXIFROTATE turns the pixels upright but keeps the EXIF orientation;
    // a later autoRotateByExifOrientation, or a viewer of a file saved with
    // these metadata, would turn the picture a second time. The tag now says
    // what the pixels are: upright.
    if (dib && fif == FIF_JPEG && (flags & JPEG_EXIFROTATE)) {
        FITAG *tag = nullptr;
        if (FreeImage_GetMetadata(FIMD_EXIF_MAIN, dib, "Orientation", &tag) && tag &&
            FreeImage_GetTagType(tag) == FIDT_SHORT && FreeImage_GetTagCount(tag) == 1) {
            const WORD *value = static_cast<const WORD *>(FreeImage_GetTagValue(tag));
            if (value && *value != 1) {
                FITAG *upright = FreeImage_CloneTag(tag);
                if (upright) {
                    WORD one = 1;
                    FreeImage_SetTagValue(upright, &one);
                    FreeImage_SetMetadata(FIMD_EXIF_MAIN, dib, "Orientation", upright);
                    FreeImage_DeleteTag(upright);
                }
            }
        }
    }
    return dib;
}

BOOL QtFreeImage_Save(FREE_IMAGE_FORMAT fif, FIBITMAP *dib, const QString &path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    return FreeImage_Save(fif, dib, name.constData(), flags);
}

FREE_IMAGE_FORMAT QtFreeImage_GetFileType(const QString &path, int size)
{
    const QByteArray name = QFile::encodeName(path);
    return FreeImage_GetFileType(name.constData(), size);
}

FREE_IMAGE_FORMAT QtFreeImage_GetFIFFromFilename(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    return FreeImage_GetFIFFromFilename(name.constData());
}

FIBITMAP *autoRotateByExifOrientation(FIBITMAP *dib)
{
    if (!dib || !ExposureImportOptions().bAutoRotate)
        return dib;
    FITAG *tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, dib, "Orientation", &tag) || !tag)
        return dib;
    const char *text = FreeImage_TagToString(FIMD_EXIF_MAIN, tag, nullptr);
    if (!text)
        return dib;
    // Every matching text sets the angle; a later match wins.
    double angle = 0.0;
    if (std::strstr(text, "top, left side"))
        angle = 0.0;
    if (std::strstr(text, "right side, top"))
        angle = 90.0;
    if (std::strstr(text, "left side, bottom"))
        angle = -90.0;
    if (std::strstr(text, "bottom, right side"))
        angle = 180.0;
    if (std::fabs(angle) <= 0.01)
        return dib;
    FIBITMAP *rotated = FreeImage_Rotate(dib, angle, nullptr);
    if (!rotated)
        return dib;
    FreeImage_Unload(dib);
    return rotated;
}
