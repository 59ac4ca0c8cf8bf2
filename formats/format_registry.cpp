// The families of image formats, the lookups by name and the fixed lists.
#include "formats/format_registry.h"

#include <QCoreApplication>

#include <cstring>
#include <iterator>

// The families, one line each (format_<family>.cpp), in the order their rows
// are listed.
#define TV_IMAGE_FORMAT_FAMILIES(FAMILY) \
    FAMILY(kTiffFamily)                  \
    FAMILY(kPngFamily)                   \
    FAMILY(kJpegFamily)                  \
    FAMILY(kJpeg2000Family)              \
    FAMILY(kNetpbmFamily)                \
    FAMILY(kRadianceFamily)              \
    FAMILY(kOpenExrFamily)               \
    FAMILY(kCameraRawFamily)             \
    FAMILY(kFreeImageOtherFamily)

// Expands the list into one extern declaration per family; the table below expands the same list
// into addresses. Adding a family takes one new FAMILY line and a definition with external
// linkage, and a missing definition shows up as a link error.
#define TV_DECLARE_FAMILY(family) extern const ImageFormatFamily family;
TV_IMAGE_FORMAT_FAMILIES(TV_DECLARE_FAMILY)
#undef TV_DECLARE_FAMILY

namespace {

#define TV_FAMILY_ADDRESS(family) &family,
// Holds only addresses, which are constants, so the table is ready before any dynamic
// initialisation and does not depend on the order in which the family files are initialised.
const ImageFormatFamily *const kFamilies[] = {TV_IMAGE_FORMAT_FAMILIES(TV_FAMILY_ADDRESS)};
#undef TV_FAMILY_ADDRESS

QStringList suffixes(std::initializer_list<const char *> tails)
{
    QStringList list;
    for (const char *tail : tails)
        list << QLatin1String(tail);
    return list;
}

// The row of the lower-case name's ending among the saving or the loading rows.
const ImageFileFormat *findRow(const QString &fileName, bool saving)
{
    // Only the name is lowered, so a tail must be written in lower case to match. The end of the
    // text is compared, so a bare ".jpg" finds its row just as "Photo.JPG" does; FormatListFilter
    // relies on this.
    const QString lower = fileName.toLower();
    // A row must allow the wanted direction as well as match: "a.jpeg" has a row, yet gives null
    // when saving. The first match in family order wins.
    for (const ImageFileFormat *format : ImageFileFormats())
        if ((saving ? format->saves : format->loads) && lower.endsWith(QLatin1String(format->tail)))
            return format;
    return nullptr;
}

// The open dialogs' groups after "all files".
const char *const kLoadGroups[] = {
    "JPEG (*.jpeg *.jpg *.jp2 *.jif)",
    "TIFF (*.tif *.tiff *.tif32)",
    "Jpeg-XR (*.jxr *.hdp *.wdp)",
    "BMP (*.bmp)",
    "PNG (*.png)",
    "PSD (*.psd)",
    "PCX (*.pcx)",
    "TARGA (*.tga)",
    "Open EXR (*.exr)",
    "Radiance RGBE (*.hdr)",
    "Portable Floatmap (*.pfm)",
    "Digital Negative (*.dng)",
    "Canon RAW (*.cr2 *.crw)",
    "Fuji RAW (*.raf)",
    "Hasselblad RAW (*.fff *.3fr)",
    "Leica RAW (*.rwl)",
    "Kodak RAW (*.kdc *.dcr)",
    "Mamiya Leaf RAW (*.iiq)",
    "Minolta RAW (*.mrw)",
    "Nikon RAW (*.nef *.nrw *.nrf)",
    "Olympus RAW (*.orf)",
    "Panasonic RAW (*.rw2 *.raw *.rwl)",
    "Pentax RAW (*.pef)",
    "Sigma RAW (*.x3f)",
    "Samsung RAW (*.srw)",
    "Sony RAW (*.sr2 *.srf *.arw)",
    "Photo CD (*.pcd)",
    "Portable Pixmap (*.ppm)",
    "others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)",
};

} // namespace

const std::vector<const ImageFileFormat *> &ImageFileFormats()
{
    // Built on the first call, once even with several threads, and kept until the program ends.
    // The pointers lead into the families' static tables, so callers may hold them but must not
    // delete them.
    static const std::vector<const ImageFileFormat *> rows = [] {
        std::vector<const ImageFileFormat *> all;
        for (const ImageFormatFamily *family : kFamilies)
            for (int i = 0; i < family->count; ++i)
                all.push_back(&family->rows[i]);
        return all;
    }();
    return rows;
}

const ImageFileFormat *FindImageFileFormat(const QString &fileName)
{
    return findRow(fileName, true);
}

const ImageFileFormat *FindLoadableFormat(const QString &fileName)
{
    return findRow(fileName, false);
}

QString ImageDiskFileName(const QString &fileName, const ImageFileFormat &format)
{
    if (!format.diskTail)
        return fileName;
    // The row must be the one that matched this name, since its tail length decides how many
    // characters are cut: "Photo.PN8" loses 4 and becomes "Photo.png". The rest of the name keeps
    // its letter case.
    const int tailLength = int(std::strlen(format.tail));
    return fileName.left(fileName.size() - tailLength) + QLatin1String(format.diskTail);
}

int ImageSaveFlags(const ImageFileFormat &format, const SFileFormatOptions &options, int callerJpegQuality,
                   int thumbnailState)
{
    switch (format.flagSource) {
    case SaveFlagSource::TiffOption:
        return TiffCompressionFlags(options.tifCompressionIndex);
    case SaveFlagSource::Png8Option:
        // While the thumbnail state is non-zero this one flag is the whole result, so the user's
        // interlace setting is dropped too.
        return thumbnailState != 0 ? PNG_Z_NO_COMPRESSION : PngSaveFlags(options);
    case SaveFlagSource::PngOption:
        return PngSaveFlags(options);
    case SaveFlagSource::JpegOption:
        // FreeImage reads the JPEG quality from the low bits of the flags and the switches from
        // higher ones. A quality of 1..100 stays below 128, so OR joins them without a clash.
        return JpegQuality(callerJpegQuality, options.jpgQualityRelative) |
               (options.jpgOptimize ? JPEG_OPTIMIZE : 0) | (options.jpgProgressive ? JPEG_PROGRESSIVE : 0);
    case SaveFlagSource::Fixed:
        return format.fixedFlags;
    }
    return 0;
}

const QStringList &FormatListSuffixes(EFormatList list)
{
    // These statics are built on the first call that reaches them, and callers get references to
    // the same lists. They are independent of the rows: a new format shows up in a list only when
    // its ending is added here.
    static const QStringList resultSave = suffixes({".tif", ".jpg", ".tiff", ".png", ".ppm", ".jp2"});
    static const QStringList hdr32Save = suffixes({".hdr", ".exr", ".tif32", ".pfm"});
    static const QStringList greySave = suffixes({".tif", ".jpg", ".tiff", ".png"});
    // Stored by index: the order is part of the settings file.
    static const QStringList remembered =
        suffixes({".tif", ".jpg", ".tiff", ".hdr", ".exr", ".tif32", ".pfm", ".png", ".jp2", ".ppm"});
    static const QStringList batch8And16 = suffixes({".tif", ".jpg", ".tiff", ".png", ".jp2"});
    static const QStringList batch32 = suffixes({".hdr", ".exr", ".tif32", ".pfm"});
    static const QStringList sendTo = suffixes({".tif", ".jpg", ".tiff"});
    static const QStringList loadOrder = suffixes(
        {".ppm", ".pfm", ".jpg", ".jpeg", ".jpe", ".jif", ".tiff", ".tif32", ".tif", ".bmp", ".png",
         ".psd", ".pcx", ".tga", ".exr", ".hdr", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".dng",
         ".kdc", ".dcr", ".mrw", ".nef", ".nrw", ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef",
         ".srw", ".sr2", ".srf", ".pcd", ".koa", ".iff", ".lbm", ".pict", ".pct", ".pic", ".sgi"});
    static const QStringList batchLoad = suffixes(
        {".jpg", ".jpeg", ".jif", ".jxr", ".hdp", ".wdp", ".tif", ".tiff", ".tif32", ".png", ".jp2", ".bmp",
         ".psd", ".pcx", ".tga", ".pcd", ".ppm", ".koa", ".iff", ".lbm", ".pict", ".pct", ".pic", ".sgi",
         ".exr", ".hdr", ".pfm", ".dng", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".iiq", ".kdc", ".dcr",
         ".mrw", ".nef", ".nrw", ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef", ".x3f", ".srw", ".sr2",
         ".srf", ".arw"});
    switch (list) {
    case EFormatList::ResultSaveDialog: return resultSave;
    case EFormatList::Hdr32SaveDialog: return hdr32Save;
    case EFormatList::GreySaveDialog: return greySave;
    case EFormatList::RememberedSaveFormat: return remembered;
    case EFormatList::Batch8And16: return batch8And16;
    case EFormatList::Batch32: return batch32;
    case EFormatList::SendTo: return sendTo;
    case EFormatList::LoadOrder: return loadOrder;
    case EFormatList::BatchLoad: return batchLoad;
    }
    // Reached only by a value outside the enumerators. The list is static because a reference to
    // an ordinary local would dangle.
    static const QStringList none;
    return none;
}

QString FormatListFilter(EFormatList list)
{
    QStringList filters;
    for (const QString &suffix : FormatListSuffixes(list)) {
        const ImageFileFormat *format = FindImageFileFormat(suffix);
        // An ending with no saving row or no filter text is skipped silently, so a filter's
        // position equals its index in the list only while nothing before it was dropped.
        if (format && format->saveFilter)
            filters << QLatin1String(format->saveFilter);
    }
    return filters.join(QStringLiteral(";;"));
}

QString ImageLoadFilter()
{
    // Only this entry goes through translate; the groups are appended as they stand, with the ";;"
    // that Qt's file dialogs expect between filters.
    QString filter = QCoreApplication::translate("HDRMainWindow", "Alle Dateien") + QStringLiteral(" (*.*)");
    for (const char *group : kLoadGroups)
        filter += QStringLiteral(";;") + QLatin1String(group);
    return filter;
}
