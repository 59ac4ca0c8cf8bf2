// The source photograph's EXIF, IPTC and XMP carried into an encoded file with
// exiv2: FreeImage writes no EXIF for several of the writer's formats.
#include "formats/image_file_writer.h"

#include <QFile>

#include <exiv2/exiv2.hpp>

#include <exception>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace {

// Tags that describe the source file's own pixels, strips, thumbnail and
// colour profile, or exiv2's pointers to its sub-directories: the written
// file has its own (or none), so they are not carried over.
bool describesTheSourceFile(const std::string &key)
{
    static const std::set<std::string> structural = {
        "Exif.Image.NewSubfileType",   "Exif.Image.SubfileType",
        "Exif.Image.ImageWidth",       "Exif.Image.ImageLength",
        "Exif.Image.BitsPerSample",    "Exif.Image.Compression",
        "Exif.Image.PhotometricInterpretation",
        "Exif.Image.StripOffsets",     "Exif.Image.SamplesPerPixel",
        "Exif.Image.RowsPerStrip",     "Exif.Image.StripByteCounts",
        "Exif.Image.XResolution",      "Exif.Image.YResolution",
        "Exif.Image.ResolutionUnit",   "Exif.Image.PlanarConfiguration",
        "Exif.Image.Predictor",        "Exif.Image.TileWidth",
        "Exif.Image.TileLength",       "Exif.Image.TileOffsets",
        "Exif.Image.TileByteCounts",   "Exif.Image.SubIFDs",
        "Exif.Image.ExtraSamples",     "Exif.Image.SampleFormat",
        "Exif.Image.JPEGInterchangeFormat", "Exif.Image.JPEGInterchangeFormatLength",
        "Exif.Image.YCbCrCoefficients", "Exif.Image.YCbCrSubSampling",
        "Exif.Image.YCbCrPositioning", "Exif.Image.ReferenceBlackWhite",
        "Exif.Image.InterColorProfile", "Exif.Image.ExifTag",
        "Exif.Image.GPSTag",           "Exif.Photo.InteroperabilityTag",
        "Exif.Photo.PixelXDimension",  "Exif.Photo.PixelYDimension",
        "Xmp.tiff.ImageWidth",         "Xmp.tiff.ImageLength",
        "Xmp.tiff.BitsPerSample",      "Xmp.tiff.Compression",
        "Xmp.tiff.PhotometricInterpretation", "Xmp.tiff.SamplesPerPixel",
        "Xmp.tiff.PlanarConfiguration", "Xmp.tiff.XResolution",
        "Xmp.tiff.YResolution",        "Xmp.tiff.ResolutionUnit",
        "Xmp.exif.PixelXDimension",    "Xmp.exif.PixelYDimension",
        "Xmp.photoshop.ICCProfile",
    };
    return key.compare(0, 15, "Exif.Thumbnail.") == 0 || structural.count(key) > 0;
}

bool isMakerNote(const Exiv2::Exifdatum &datum)
{
    return datum.key() == "Exif.Photo.MakerNote" || Exiv2::ExifTags::isMakerGroup(datum.groupName());
}

// The source's metadata laid over the encoded file's own (exiv2 may refuse a
// camera's maker note in some containers: the caller retries without it).
void overlay(Exiv2::Image &target, const Exiv2::Image &source, bool withMakerNote)
{
    Exiv2::ExifData &exif = target.exifData();
    // What the encoder copied as one block (a JPEG's raw EXIF) may hold the
    // camera's thumbnail of the unedited picture.
    for (auto it = exif.begin(); it != exif.end();)
        it = it->key().compare(0, 15, "Exif.Thumbnail.") == 0 ? exif.erase(it) : std::next(it);
    for (const Exiv2::Exifdatum &datum : source.exifData()) {
        if (describesTheSourceFile(datum.key()) || (!withMakerNote && isMakerNote(datum)))
            continue;
        auto old = exif.findKey(Exiv2::ExifKey(datum.key()));
        if (old != exif.end())
            exif.erase(old);
        exif.add(datum);
    }
    if (!withMakerNote)
        for (auto it = exif.begin(); it != exif.end();)
            it = isMakerNote(*it) ? exif.erase(it) : std::next(it);

    Exiv2::XmpData &xmp = target.xmpData();
    for (const Exiv2::Xmpdatum &datum : source.xmpData()) {
        if (describesTheSourceFile(datum.key()))
            continue;
        auto old = xmp.findKey(Exiv2::XmpKey(datum.key()));
        if (old != xmp.end())
            xmp.erase(old);
        xmp.add(datum);
    }

    // The pixels are written upright (the loader turns them by the source's
    // orientation): a viewer must not turn them again.
    if (exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation")) != exif.end())
        exif["Exif.Image.Orientation"] = uint16_t(1);
    if (xmp.findKey(Exiv2::XmpKey("Xmp.tiff.Orientation")) != xmp.end())
        xmp["Xmp.tiff.Orientation"] = "1";

    // The program's own IPTC entries stay; the source's others join them.
    Exiv2::IptcData &iptc = target.iptcData();
    for (const Exiv2::Iptcdatum &datum : source.iptcData())
        if (iptc.findKey(Exiv2::IptcKey(datum.key())) == iptc.end())
            iptc.add(datum);
}

// The encoded file as exiv2 left it after writeMetadata.
bool readBack(Exiv2::Image &target, QByteArray *encoded, std::string *error)
{
    Exiv2::BasicIo &io = target.io();
    if (io.open() != 0) {
        *error = "the rewritten file cannot be read";
        return false;
    }
    const long size = long(io.size());
    Exiv2::DataBuf bytes = io.read(size);
    io.close();
    if (bytes.size_ != size || size <= 0) {
        *error = "the rewritten file is incomplete";
        return false;
    }
    *encoded = QByteArray(reinterpret_cast<const char *>(bytes.pData_), qsizetype(bytes.size_));
    return true;
}

void setUpExiv2Once()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Reports go through the caller; the XMP toolkit is set up once, not
        // by whichever thread happens to save first.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

std::unique_ptr<Exiv2::Image> openEncoded(const QByteArray &encoded)
{
    auto target = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(encoded.constData()),
                                            long(encoded.size()));
    target->readMetadata();
    return std::unique_ptr<Exiv2::Image>(target.release());
}

} // namespace

bool IsExifSubDirectoryTag(uint16_t tag)
{
    static const std::set<uint16_t> tags = [] {
        std::set<uint16_t> ids;
        for (const Exiv2::TagInfo *info = Exiv2::ExifTags::tagList("Photo"); info && info->tag_ != 0xffff; ++info)
            ids.insert(info->tag_);
        return ids;
    }();
    return tags.count(tag) > 0;
}

bool WriteIptcWithExiv2(QByteArray *encoded, const std::vector<std::pair<std::string, std::string>> &records,
                        QString *why)
{
    if (!encoded || encoded->isEmpty()) {
        if (why)
            *why = QStringLiteral("nothing to write into");
        return false;
    }
    setUpExiv2Once();
    std::string error;
    try {
        auto target = openEncoded(*encoded);
        Exiv2::IptcData &iptc = target->iptcData();
        for (const auto &record : records)
            iptc[record.first] = record.second;
        target->writeMetadata();
        if (readBack(*target, encoded, &error))
            return true;
    } catch (const std::exception &e) {
        error = e.what();
    }
    if (why)
        *why = QString::fromStdString(error);
    return false;
}

bool CopyMetadataWithExiv2(QByteArray *encoded, const QString &sourcePath, QString *why)
{
    auto fail = [why](const std::string &text) {
        if (why)
            *why = QString::fromStdString(text);
        return false;
    };
    if (!encoded || encoded->isEmpty() || sourcePath.isEmpty())
        return fail("nothing to copy");
    setUpExiv2Once();
    try {
        auto source = Exiv2::ImageFactory::open(QFile::encodeName(sourcePath).toStdString());
        source->readMetadata();
        if (source->exifData().empty() && source->xmpData().empty() && source->iptcData().empty())
            return fail("the source holds no metadata");
        std::string lastError;
        for (bool withMakerNote : {true, false}) {
            try {
                auto target = openEncoded(*encoded);
                overlay(*target, *source, withMakerNote);
                target->writeMetadata();
                std::string error;
                if (!readBack(*target, encoded, &error))
                    return fail(error);
                return true;
            } catch (const std::exception &e) {
                lastError = e.what();
            }
        }
        return fail(lastError);
    } catch (const std::exception &e) {
        return fail(e.what());
    }
}
