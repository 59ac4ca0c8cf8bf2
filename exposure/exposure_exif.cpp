// Reading an exposure's metadata through FreeImage: the per-section HTML
// tables of the EXIF dock, the parsed camera facts, the capture time stamp and
// the GPS position in decimal degrees.
#include "exposure/CExposure.h"

#include <cmath>
#include <cstdio>

#include "engine/engine_settings.h"
#include "formats/exif_metadata.h"
#include "formats/qt_freeimage.h"

// Collects an exposure's metadata from its file and keeps it both as HTML tables and as single
// facts. The first request for the maps runs LoadExif, which opens the file without its full
// pixels and lets ReadExifSections call ReadExifSection for each kind of metadata present. That
// pass builds one table per kind and copies known tags into members such as the exposure time,
// camera and GPS texts. The GPS getters only convert texts already stored and do not start a load
// themselves. ReadDateTime stands apart: it takes a bitmap from its caller and sets the numeric
// time stamp alone.
QPair<QMap<int, QString>, QMap<int, QString>> CExposure::GetExifMaps()
{
    if (!m_bExifLoaded)
        LoadExif();
    return qMakePair(m_mapExifTitles, m_mapExifTables);
}

// Reads the file each time it is called; only GetExifMaps checks the flag first. Formats outside
// the list below are not opened, and their maps stay as they were.
void CExposure::LoadExif()
{
    const double stamp = MP_GetTime();
    // The same checks as a load (no empty file, no giant picture), then the
    // header alone: the metadata come without a pixel decoded.
    const FREE_IMAGE_FORMAT fif = CheckImageFile(m_sFilePath, nullptr);
    const bool metadataFormat =
        fif == FIF_JPEG || fif == FIF_PNG || fif == FIF_TIFF || fif == FIF_GIF || fif == FIF_RAW;
    if (metadataFormat) {
        // A RAW file's embedded preview carries its metadata.
        const int flags = FreeImage_FIFSupportsNoPixels(fif) ? FIF_LOAD_NOPIXELS : (fif == FIF_RAW ? RAW_PREVIEW : 0);
        FIBITMAP *bitmap = QtFreeImage_Load(fif, m_sFilePath, flags);
        if (bitmap) {
            ReadExifSections(bitmap);
            // The sections copy what they need into strings, so the bitmap can go at once.
            FreeImage_Unload(bitmap);
        }
    }
    // Set after a failure too, so a missing or unreadable file is not opened again at every
    // request for the maps.
    m_bExifLoaded = true;
    if (MP_UI_GetDebugOutput())
        std::printf("%11.4f ms LoadExif()\n", MP_GetElapsedTime(stamp));
}

void CExposure::ReadExifSections(FIBITMAP *bitmap)
{
    // Set before the null check, so a call without a bitmap still leaves a usable resolution.
    m_iResolutionX = 300;
    m_iResolutionY = 300;
    if (!bitmap)
        return;
    // The file's own resolution (JFIF density, a TIFF's or PNG's resolution)
    // before the default; an EXIF resolution below overrides it. FreeImage
    // keeps it in dots per metre, 72 dpi when the file says nothing.
    const unsigned dpmX = FreeImage_GetDotsPerMeterX(bitmap);
    const unsigned dpmY = FreeImage_GetDotsPerMeterY(bitmap);
    // Rounding matters here: 11811 dots per metre times 0.0254 is 299.9994, which truncation would
    // turn into 299 dpi instead of 300. A value of 0 keeps the default.
    if (dpmX > 0)
        m_iResolutionX = int(std::lround(dpmX * 0.0254));
    if (dpmY > 0)
        m_iResolutionY = int(std::lround(dpmY * 0.0254));
    struct Section
    {
        FREE_IMAGE_MDMODEL model;
        const char *title;
    };
    // The tables are stored by model number, so this order does not decide how the maps are
    // sorted. It matters when two sections hold the same known tag, because the one read later
    // replaces the member.
    static const Section before[] = {{FIMD_COMMENTS, "Comments"},
                                     {FIMD_EXIF_MAIN, "Exif - main info"},
                                     {FIMD_EXIF_EXIF, "Exif - advanced info"},
                                     {FIMD_EXIF_GPS, "Exif GPS"},
                                     {FIMD_EXIF_INTEROP, "Exif interoperability"}};
    for (const Section &s : before)
        if (FreeImage_GetMetadataCount(s.model, bitmap) > 0)
            ReadExifSection(bitmap, s.title, int(s.model));

    // The title needs the camera make from the main section, so maker notes without a "Make" tag
    // get no table.
    if (FreeImage_GetMetadataCount(FIMD_EXIF_MAKERNOTE, bitmap) > 0) {
        FITAG *make = nullptr;
        if (FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Make", &make) && make) {
            // The byte array must stay alive during the call, as ReadExifSection gets only a
            // pointer into it.
            const QByteArray title = (ExifTagText(FIMD_EXIF_MAIN, make) + QStringLiteral(" Makernote")).toUtf8();
            ReadExifSection(bitmap, title.constData(), int(FIMD_EXIF_MAKERNOTE));
        }
    }

    static const Section after[] = {{FIMD_IPTC, "IPTC/NAA"}, {FIMD_GEOTIFF, "GEOTIFF"}};
    for (const Section &s : after)
        if (FreeImage_GetMetadataCount(s.model, bitmap) > 0)
            ReadExifSection(bitmap, s.title, int(s.model));
}

// Makes one pass over a section that both builds the table and fills members. Tag names are
// matched whatever the model is, and a second call for the same model replaces its table.
void CExposure::ReadExifSection(FIBITMAP *bitmap, const char *title, int model)
{
    if (!bitmap)
        return;
    const FREE_IMAGE_MDMODEL mdModel = FREE_IMAGE_MDMODEL(model);
    QString table = QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">");
    FITAG *tag = nullptr;
    FIMETADATA *handle = FreeImage_FindFirstMetadata(mdModel, bitmap, &tag);
    if (handle) {
        do {
            // In a do-while loop, continue jumps to the condition, so a null tag is skipped and
            // the search still moves on.
            if (!tag)
                continue;
            const QString value = ExifTagText(mdModel, tag);
            const QString key = ExifDecodeTagBytes(FreeImage_GetTagKey(tag));
            const QString description = ExifDecodeTagBytes(FreeImage_GetTagDescription(tag));
            QString shown = value;

            if (key == QLatin1String("ExposureTime")) {
                // The text is kept as the file gives it, while the seconds and the display form
                // come from the parser. Of the tags handled here, this is the only one whose shown
                // text can differ from its value.
                SetExposureTimeText(value);
                const SExposureTimeText parsed = ParseExifExposureTime(value);
                m_fExposureTime = parsed.fSeconds;
                shown = parsed.sDisplay;
                std::printf("ExposureTime: %gs\n", double(m_fExposureTime));
            } else if (key == QLatin1String("XResolution") || key == QLatin1String("YResolution")) {
                bool ok = false;
                const int dpi = value.trimmed().toInt(&ok);
                // Either tag sets both axes, so the one read last decides. Text that is not a
                // whole number gives 0, not the 300 set at the start.
                m_iResolutionX = m_iResolutionY = ok ? dpi : 0;
                if (MP_UI_GetDebugOutput())
                    std::printf("%s found: %s|%d\n", key == QLatin1String("XResolution") ? "XResolution" : "YResolution",
                                value.toUtf8().constData(), m_iResolutionX);
            } else if (key == QLatin1String("ISOSpeedRatings") || key == QLatin1String("Tag 0x8832")) {
                m_iIso = ExifLeadingInt(value);
            } else if (key == QLatin1String("Make")) {
                m_sMake = value;
            } else if (key == QLatin1String("DateTime")) {
                m_sDateTime = value;
            } else if (key == QLatin1String("DateTimeOriginal")) {
                m_sDateTimeOriginal = value;
            } else if (key == QLatin1String("Model")) {
                m_sModel = value;
            } else if (key == QLatin1String("FNumber")) {
                m_sFNumber = value;
            } else if (key == QLatin1String("FocalLength")) {
                m_sFocalLength = value;
            } else if (key == QLatin1String("GPSLatitudeRef")) {
                // The four GPS tags arrive one by one in file order; the empty arguments leave the
                // other three texts untouched.
                SetGpsTexts(value, QString(), QString(), QString());
            } else if (key == QLatin1String("GPSLongitudeRef")) {
                SetGpsTexts(QString(), value, QString(), QString());
            } else if (key == QLatin1String("GPSLatitude")) {
                SetGpsTexts(QString(), QString(), value, QString());
            } else if (key == QLatin1String("GPSLongitude")) {
                SetGpsTexts(QString(), QString(), QString(), value);
            }

            // A tag without a description shows its raw value, so the parsed exposure time appears
            // only when a description exists.
            table += ExifTableRow(key, description.isEmpty() ? value : shown, description);
        } while (FreeImage_FindNextMetadata(handle, &tag));
        FreeImage_FindCloseMetadata(handle);
    }
    table += QStringLiteral("</table>");
    // Title and table are written together under the same key, also when the section held no tags,
    // so both maps keep matching keys.
    m_mapExifTitles[model] = ExifDecodeTagBytes(title);
    m_mapExifTables[model] = table;
}

// A missing bitmap or tag gives -1. The text member m_sDateTime is not touched.
void CExposure::ReadDateTime(FIBITMAP *bitmap)
{
    FITAG *tag = nullptr;
    if (!bitmap || !FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "DateTime", &tag) || !tag) {
        m_iDateTime = -1;
        return;
    }
    m_iDateTime = ExifDateTimeToStamp(ExifTagText(FIMD_EXIF_MAIN, tag));
}

// Stores the text alone; the caller has to set m_fExposureTime to match, as ReadExifSection does.
void CExposure::SetExposureTimeText(const QString &text)
{
    m_sExposureTime = text;
}

void CExposure::SetGpsTexts(const QString &latitudeRef, const QString &longitudeRef, const QString &latitude,
                            const QString &longitude)
{
    // This order fixes the slots of m_sGps: 0 and 1 hold the references, 2 and 3 the positions.
    // Both getters rely on it. As empty texts are skipped, this method cannot clear a slot.
    const QString *texts[4] = {&latitudeRef, &longitudeRef, &latitude, &longitude};
    for (int i = 0; i < 4; ++i)
        if (!texts[i]->isEmpty())
            m_sGps[i] = *texts[i];
}

// Returns an empty string when the latitude is missing or cannot be parsed, so 0 degrees stays
// distinct from no position. The result is a float: near 48 degrees its steps are about 0.000004,
// so the last printed decimals carry no extra precision.
QString CExposure::GetGpsLatitudeDecimal() const
{
    float degrees = 0.0f;
    if (m_sGps[2].isEmpty() || !ExifGpsTextToDegrees(m_sGps[2], m_sGps[0], &degrees))
        return QString();
    return QString::asprintf("%.8f", double(degrees));
}

// Works as the latitude does, with the text in slot 3 and its reference in slot 1.
QString CExposure::GetGpsLongitudeDecimal() const
{
    float degrees = 0.0f;
    if (m_sGps[3].isEmpty() || !ExifGpsTextToDegrees(m_sGps[3], m_sGps[1], &degrees))
        return QString();
    return QString::asprintf("%.8f", double(degrees));
}
