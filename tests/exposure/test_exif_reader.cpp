// EXIF reading: real camera files against exiftool's values, tiny fixtures
// for the cases the cameras lack, and the text parsers on their own.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "exposure/CExposure.h"
#include "formats/exif_metadata.h"
#include "tests/common/test_env.h"
#include "tests/exposure/exposure_test_support.h"

namespace {

QString exifDir() { return TestEnv::testDataDir() + "/exif"; }
QString fixtureDir() { return QStringLiteral(TV_SOURCE_DIR) + "/tests/exposure/data"; }

// Seconds from 1980-01-01 00:00:00 to the date, both read as UTC.
int64_t secondsSince1980(const QString &exifText)
{
    const QDateTime t = QDateTime::fromString(exifText, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    // Date and time are put together again as UTC. Otherwise the parsed value would count as local
    // time, and the machine's time zone and summer time would shift the result.
    const QDateTime utc(t.date(), t.time(), QTimeZone::utc());
    const QDateTime epoch(QDate(1980, 1, 1), QTime(0, 0), QTimeZone::utc());
    return epoch.secsTo(utc);
}

// Reads the file's EXIF into a fresh exposure.
struct ExifOf
{
    // The path has to be set before the maps are asked for, because GetExifMaps reads the file
    // behind it.
    explicit ExifOf(const QString &path)
    {
        exposure.SetFilePath(path);
        exposure.GetExifMaps();
    }
    // The capture-time reader works on a loaded bitmap, as the batch window calls it.
    int64_t captureStamp()
    {
        const QByteArray name = QFile::encodeName(exposure.m_sFilePath);
        FIBITMAP *bitmap = FreeImage_Load(FreeImage_GetFileType(name.constData(), 0), name.constData(), 0);
        // INT64_MIN keeps a bitmap that failed to load apart from -1, the stamp of a picture
        // without a usable date.
        if (!bitmap)
            return INT64_MIN;
        // The stamp is stored in the exposure, so the bitmap can be released before the value is
        // returned.
        exposure.ReadDateTime(bitmap);
        FreeImage_Unload(bitmap);
        return exposure.m_iDateTime;
    }
    CExposure exposure;
};

// The f-number text of the library is "F7.1".
double fNumber(const QString &text)
{
    // Text without the leading F gives -1, which is no possible f-number and so fails the
    // comparison instead of passing as 0.
    return text.startsWith(u'F') ? text.mid(1).toDouble() : -1.0;
}

} // namespace

// Values recorded once from `exiftool -n` (12.57) on the files:
// Make, Model, ExposureTime, FNumber, ISO, ModifyDate, DateTimeOriginal,
// Composite:GPSLatitude, Composite:GPSLongitude (signed), XResolution.
struct CameraCase
{
    // Path below the exif folder; its base name also becomes the name of the test case.
    const char *file;
    const char *make;
    const char *model;
    double exposureTime;
    double fNumber;
    int iso;
    const char *modifyDate;
    const char *dateTimeOriginal;
    // NAN marks a file without GPS data. It has to be tested with std::isnan, since NAN compares
    // unequal even to itself.
    double latitude;   // NAN without GPS
    double longitude;
    // One value for both axes: the test expects it for X and for Y.
    int resolution;
};

class ExifRealCameras : public ::testing::TestWithParam<CameraCase>
{
};

TEST_P(ExifRealCameras, AgreeWithExiftool)
{
    const CameraCase &c = GetParam();
    const QString path = exifDir() + "/" + c.file;
    // Stops here when the data file is missing; otherwise every later check would fail and hide
    // the real cause.
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    ExifOf exif(path);
    // Refers to the exposure inside the helper, so a later captureStamp call changes this same
    // object.
    const CExposure &e = exif.exposure;

    EXPECT_TRUE(e.m_bExifLoaded);
    // The library keeps the trailing blanks of the camera's fixed-width text;
    // exiftool drops them.
    EXPECT_EQ(e.m_sMake.trimmed().toStdString(), c.make);
    EXPECT_EQ(e.m_sModel.trimmed().toStdString(), c.model);
    // The tolerance is relative, one millionth of the value: for 0.00625 s that is 6.25e-9 s. A
    // fixed one would be too loose for short times or too tight for long ones.
    EXPECT_NEAR(e.m_fExposureTime, c.exposureTime, c.exposureTime * 1e-6);
    // The text has one decimal, so rounding may move it by up to half a step, 0.05.
    EXPECT_NEAR(fNumber(e.m_sFNumber), c.fNumber, 0.05) << e.m_sFNumber.toStdString();
    EXPECT_EQ(e.m_iIso, c.iso);
    EXPECT_EQ(e.m_sDateTime.toStdString(), c.modifyDate);
    EXPECT_EQ(e.m_sDateTimeOriginal.toStdString(), c.dateTimeOriginal);
    EXPECT_EQ(e.m_iResolutionX, c.resolution);
    EXPECT_EQ(e.m_iResolutionY, c.resolution);
    // The stamp follows ModifyDate, not DateTimeOriginal. For the Canon file that means 2008:07:31
    // 10:38:11 and not the capture on 2008:05:30.
    EXPECT_EQ(exif.captureStamp(), secondsSince1980(c.modifyDate));

    // Without GPS data the decimal texts must be empty, not "0", which would be a real place on
    // the equator.
    if (std::isnan(c.latitude)) {
        EXPECT_TRUE(e.GetGpsLatitudeDecimal().isEmpty());
        EXPECT_TRUE(e.GetGpsLongitudeDecimal().isEmpty());
    } else {
        // The library renders seconds with two decimals (0.01" = 2.8e-6 degrees).
        EXPECT_NEAR(e.GetGpsLatitudeDecimal().toDouble(), c.latitude, 1e-5);
        EXPECT_NEAR(e.GetGpsLongitudeDecimal().toDouble(), c.longitude, 1e-5);
    }

    // Every camera file has the main and the advanced section.
    EXPECT_EQ(e.m_mapExifTitles.value(1), QStringLiteral("Exif - main info"));
    EXPECT_EQ(e.m_mapExifTitles.value(2), QStringLiteral("Exif - advanced info"));
    const QString main = e.m_mapExifTables.value(1);
    EXPECT_TRUE(main.startsWith(QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">")));
    EXPECT_TRUE(main.endsWith(QStringLiteral("</table>")));
    // The table holds the make as it was read, with trailing blanks and HTML-escaped, so the
    // untrimmed member is used to build the expected row.
    EXPECT_TRUE(main.contains(QStringLiteral("<TR><TD width=\"125\">Make</TD><TD width=\"200\">") +
                              e.m_sMake.toHtmlEscaped() +
                              QStringLiteral("</TD><TD width=\"200\">Image input equipment manufacturer</TD></TR>")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExifRealCameras,
    ::testing::Values(
        CameraCase{"camera/Canon_40D.jpg", "Canon", "Canon EOS 40D", 0.00625, 7.1, 100, "2008:07:31 10:38:11",
                   "2008:05:30 15:56:01", NAN, NAN, 72},
        CameraCase{"camera/Fujifilm_FinePix_E500.jpg", "FUJIFILM", "FinePix E500", 0.0125, 2.9, 100,
                   "2008:07:31 16:49:10", "2006:08:17 09:24:48", NAN, NAN, 96},
        CameraCase{"camera/Nikon_D70.jpg", "NIKON CORPORATION", "NIKON D70", 0.005, 9, 200, "2008:07:31 10:03:44",
                   "2008:03:15 09:52:01", NAN, NAN, 240},
        CameraCase{"camera/Olympus_C8080WZ.jpg", "OLYMPUS CORPORATION", "C8080WZ", 0.00625, 2.8, 50,
                   "2008:07:31 13:03:47", "2006:10:22 15:44:29", NAN, NAN, 72},
        CameraCase{"camera/Panasonic_DMC-FZ30.jpg", "Panasonic", "DMC-FZ30", 0.03333333333, 3.2, 100,
                   "2008:07:31 16:39:24", "2008:07:16 11:33:20", NAN, NAN, 72},
        CameraCase{"camera/Pentax_K10D.jpg", "PENTAX Corporation", "PENTAX K10D", 0.005555555556, 11, 200,
                   "2008:07:31 15:56:49", "2008:05:04 16:47:24", NAN, NAN, 350},
        CameraCase{"gps/DSCN0010.jpg", "NIKON", "COOLPIX P6000", 0.01333333333, 5.9, 64, "2008:11:01 21:15:07",
                   "2008:10:22 16:28:39", 43.4674483333333, 11.8851266666639, 300},
        CameraCase{"gps/DSCN0021.jpg", "NIKON", "COOLPIX P6000", 0.01044932, 4.7, 64, "2008:11:01 21:15:08",
                   "2008:10:22 16:38:20", 43.4670816666639, 11.8845383333306, 300}),
    [](const ::testing::TestParamInfo<CameraCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in these names. Folder and
        // extension are dropped and the rest replaced, so camera/Panasonic_DMC-FZ30.jpg becomes
        // Panasonic_DMC_FZ30. Base names must stay unique across the folders, as two equal test
        // names are refused.
        std::string name = QFileInfo(QString::fromLatin1(info.param.file)).completeBaseName().toStdString();
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can have.
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

TEST(ExifReading, MakerNoteSectionIsTitledByTheMake)
{
    ExifOf exif(exifDir() + "/camera/Panasonic_DMC-FZ30.jpg");
    const CExposure &e = exif.exposure;
    // Key 4 holds the maker note; 1 is the main, 2 the advanced and 3 the GPS section.
    EXPECT_EQ(e.m_mapExifTitles.value(4), QStringLiteral("Panasonic Makernote"));
    // Maker-note tags carry no description: the third cell is blank.
    EXPECT_TRUE(e.m_mapExifTables.value(4).contains(QStringLiteral("<TD width=\"200\">&nbsp;</TD></TR>")));
    // Sections come out in ascending model order, each read only when it holds tags.
    EXPECT_EQ(e.m_mapExifTitles.keys(), QList<int>({1, 2, 4, 5}));
    // Titles and tables are separate maps joined by the section number, so a key in one without
    // the other would leave a heading without a table or the reverse.
    EXPECT_EQ(e.m_mapExifTables.keys(), e.m_mapExifTitles.keys());
}

TEST(ExifReading, GpsSectionOfAGeotaggedPhotograph)
{
    ExifOf exif(exifDir() + "/gps/DSCN0010.jpg");
    const CExposure &e = exif.exposure;
    EXPECT_EQ(e.m_mapExifTitles.value(3), QStringLiteral("Exif GPS"));
    // The order in m_sGps is latitude letter, longitude letter, latitude, longitude. Degrees are
    // kept as text: 43:28:2.81 is 43 + 28/60 + 2.81/3600 = 43.467447, in line with the exiftool
    // value listed for this file above.
    EXPECT_EQ(e.m_sGps[0], QStringLiteral("N"));
    EXPECT_EQ(e.m_sGps[1], QStringLiteral("E"));
    EXPECT_EQ(e.m_sGps[2], QStringLiteral("43:28:2.81"));
    EXPECT_EQ(e.m_sGps[3], QStringLiteral("11:53:6.46"));
    // 1/75 s is within 2 of 75 and stays; the raw text is kept beside it.
    EXPECT_EQ(e.m_sExposureTime, QStringLiteral("1/75 sec"));
    // The advanced table must show the display text of the exposure time, here the same as the raw
    // one.
    EXPECT_TRUE(e.m_mapExifTables.value(2).contains(
        QStringLiteral("<TD width=\"125\">ExposureTime</TD><TD width=\"200\">1/75 sec</TD>")));
}

// exiftool -n Orientation 1, 3, 6, 8 and the library's text for it.
TEST(ExifReading, OrientationTagsShowInTheMainTable)
{
    // Each orientation occurs in a landscape and a portrait file. The expected text depends only
    // on the tag, not on the shape of the picture.
    const struct
    {
        const char *file;
        const char *text;
    } cases[] = {{"landscape_1.jpg", "top, left side"},    {"landscape_3.jpg", "bottom, right side"},
                 {"landscape_6.jpg", "right side, top"},   {"landscape_8.jpg", "left side, bottom"},
                 {"portrait_1.jpg", "top, left side"},     {"portrait_3.jpg", "bottom, right side"},
                 {"portrait_6.jpg", "right side, top"},    {"portrait_8.jpg", "left side, bottom"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        ExifOf exif(exifDir() + "/orientation/" + c.file);
        const CExposure &e = exif.exposure;
        EXPECT_TRUE(e.m_mapExifTables.value(1).contains(
            QStringLiteral("<TD width=\"125\">Orientation</TD><TD width=\"200\">%1</TD>").arg(c.text)));
        // No camera facts in these files; the resolution tags say 72.
        EXPECT_TRUE(e.m_sMake.isEmpty());
        // -1 means that no ISO value was found.
        EXPECT_EQ(e.m_iIso, -1);
        EXPECT_EQ(e.m_iResolutionX, 72);
        // Without a date in the file the stamp is -1, because 0 would be a valid time, the first
        // second of 1980.
        EXPECT_EQ(exif.captureStamp(), -1);
    }
}

TEST(ExifReading, BrokenExifLoadsOnceWithoutSections)
{
    for (const char *file : {"invalid/image01137.jpg", "invalid/image01551.jpg"}) {
        SCOPED_TRACE(file);
        ExifOf exif(exifDir() + "/" + file);
        // Not const, unlike in the other tests: a value is planted in the exposure further down.
        CExposure &e = exif.exposure;
        // The flag records that reading was attempted, not that it succeeded. It is what the check
        // for a second read at the end depends on.
        EXPECT_TRUE(e.m_bExifLoaded);
        EXPECT_TRUE(e.m_mapExifTables.isEmpty());
        EXPECT_TRUE(e.m_mapExifTitles.isEmpty());
        // No EXIF resolution: the JFIF header's 72 dpi.
        EXPECT_EQ(e.m_iResolutionX, 72);
        EXPECT_EQ(e.m_iResolutionY, 72);
        EXPECT_EQ(exif.captureStamp(), -1);
        // A second demand does not read the file again.
        e.m_iResolutionX = 1;
        // Reading the file again would put 72 back in place of the planted 1.
        e.GetExifMaps();
        EXPECT_EQ(e.m_iResolutionX, 1);
    }
}

TEST(ExifReading, FilesWithoutReadableMetadata)
{
    const QString dir = TestEnv::makeTempDir("exif");
    // A JPEG without EXIF, under a name with a blank and an umlaut.
    const QString plain = dir + "/ohne Exif ä.jpg";
    // A tiny uniform grey picture is enough, as only the metadata matters here.
    FIBITMAP *bitmap = exptest::makeBitmap(FIT_BITMAP, 4, 3, 24, [](int, int, int) { return 128.0; });
    ASSERT_TRUE(exptest::saveBitmap(bitmap, FIF_JPEG, plain));
    // Text under an image name, and a file that does not exist.
    const QString text = dir + "/text.jpg";
    {
        // The inner block closes the file, and so flushes its text, before the loop below opens
        // it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no picture\n");
    }
    // All three must end the same way: marked as loaded, with empty maps and no values. The caller
    // gets no error from a file that is no picture or does not exist.
    for (const QString &path : {plain, text, dir + "/missing.jpg"}) {
        SCOPED_TRACE(path.toStdString());
        CExposure e;
        e.SetFilePath(path);
        const auto maps = e.GetExifMaps();
        EXPECT_TRUE(e.m_bExifLoaded);
        EXPECT_TRUE(maps.first.isEmpty());
        EXPECT_TRUE(maps.second.isEmpty());
        // 0 stands for an unknown exposure time.
        EXPECT_EQ(e.m_fExposureTime, 0.0f);
        EXPECT_TRUE(e.GetGpsLatitudeDecimal().isEmpty());
    }
    CExposure e;
    e.SetFilePath(plain);
    // Calls the loader directly instead of through GetExifMaps; the resolution has to be filled in
    // on this path as well.
    e.LoadExif();
    // FreeImage writes its bitmap's 72 dpi into the JFIF header.
    EXPECT_EQ(e.m_iResolutionX, 72);
    EXPECT_EQ(e.m_iResolutionY, 72);
}

// ---- Fixtures written with exiftool (tests/exposure/data/README.md) ---------

TEST(ExifFixtures, ExposureTimes)
{
    const struct
    {
        const char *file;
        // The value expected in m_fExposureTime. EXPECT_FLOAT_EQ allows only a few units in the
        // last place, so a time computed from a rounded display text would fail.
        float seconds;   // exiftool -n
        const char *raw; // the library's text
        const char *shown;
    } cases[] = {{"exif_exposure_1_250.jpg", 0.004f, "1/250 sec", "1/250 sec"},
                 // Stored as 10/2000; the library reduces the fraction.
                 {"exif_exposure_10_2000.jpg", 0.005f, "1/200 sec", "1/200 sec"},
                 {"exif_exposure_4s.jpg", 4.0f, "4 sec", "4 sec"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        ExifOf exif(fixtureDir() + "/" + c.file);
        const CExposure &e = exif.exposure;
        EXPECT_FLOAT_EQ(e.m_fExposureTime, c.seconds);
        // The member keeps the library's own text, while the table below shows the display form.
        // For these three files the two agree.
        EXPECT_EQ(e.m_sExposureTime.toStdString(), c.raw);
        EXPECT_TRUE(e.m_mapExifTables.value(2).contains(
            QStringLiteral("<TD width=\"125\">ExposureTime</TD><TD width=\"200\">%1</TD>").arg(c.shown)));
    }
    ExifOf first(fixtureDir() + "/exif_exposure_1_250.jpg");
    EXPECT_EQ(first.exposure.m_sMake, QStringLiteral("Tavorin Test"));
    EXPECT_EQ(first.exposure.m_sModel, QStringLiteral("Fixture A"));
    EXPECT_EQ(first.exposure.m_sFNumber, QStringLiteral("F8.0"));
    EXPECT_EQ(first.exposure.m_iIso, 400);
    // The date is a leap day, 29 February 2012, so a wrong leap-year rule shows up here.
    EXPECT_EQ(first.captureStamp(), secondsSince1980("2012:02:29 13:14:15"));
}

TEST(ExifFixtures, CaptureTimesBefore1980AndAfter2038)
{
    ExifOf early(fixtureDir() + "/exif_date_1975.jpg");
    EXPECT_EQ(early.exposure.m_sDateTime, QStringLiteral("1975:06:15 12:30:45"));
    EXPECT_EQ(early.exposure.m_sDateTimeOriginal, QStringLiteral("1975:06:15 12:30:45"));
    // The date texts are still kept for display; only the stamp is refused, because the count
    // starts in 1980.
    EXPECT_EQ(early.captureStamp(), -1);

    ExifOf late(fixtureDir() + "/exif_date_2050.jpg");
    EXPECT_EQ(late.exposure.m_sDateTime, QStringLiteral("2050:07:04 06:07:08"));
    const int64_t stamp = late.captureStamp();
    EXPECT_EQ(stamp, secondsSince1980("2050:07:04 06:07:08"));
    // 4 July 2050 is about 2.22e9 seconds after 1980, above the 32-bit limit of 2147483647. A
    // stamp squeezed through an int on its way would turn negative.
    EXPECT_GT(stamp, int64_t(INT32_MAX));
}

TEST(ExifFixtures, SouthAndWestAreNegative)
{
    ExifOf exif(fixtureDir() + "/exif_gps_south_west.jpg");
    const CExposure &e = exif.exposure;
    // Letters and degrees are stored apart and the degree texts carry no sign. The minus appears
    // only on conversion: S with 1:21:30.00 gives -(1 + 21/60 + 30/3600) = -1.358333.
    EXPECT_EQ(e.m_sGps[0], QStringLiteral("S"));
    EXPECT_EQ(e.m_sGps[1], QStringLiteral("W"));
    EXPECT_EQ(e.m_sGps[2], QStringLiteral("1:21:30.00"));
    EXPECT_EQ(e.m_sGps[3], QStringLiteral("8:8:23.45"));
    // exiftool -n: -1.35833333333333, -8.13984722222222
    EXPECT_NEAR(e.GetGpsLatitudeDecimal().toDouble(), -1.35833333333333, 1e-6);
    EXPECT_NEAR(e.GetGpsLongitudeDecimal().toDouble(), -8.13984722222222, 1e-6);
}

TEST(ExifFixtures, TagTextsAreEscapedInTheTables)
{
    ExifOf exif(fixtureDir() + "/exif_html_text.jpg");
    const CExposure &e = exif.exposure;
    // The members hold the plain text. Escaping belongs to the table alone, and doing it in both
    // places would turn the ampersand into a doubly escaped one.
    EXPECT_EQ(e.m_sMake, QStringLiteral("Smith & Sons <Optics>"));
    EXPECT_EQ(e.m_sModel, QStringLiteral("Mark \"II\""));
    const QString main = e.m_mapExifTables.value(1);
    EXPECT_TRUE(main.contains(QStringLiteral(">Smith &amp; Sons &lt;Optics&gt;</TD>")));
    EXPECT_TRUE(main.contains(QStringLiteral(">Mark &quot;II&quot;</TD>")));
    // An unescaped tag text would be taken as an HTML element and vanish from the displayed table.
    EXPECT_FALSE(main.contains(QStringLiteral("<Optics>")));
}

// ---- The text parsers ---------------------------------------------------------

TEST(ExifText, ExposureTime)
{
    const struct
    {
        // Input in the form the library delivers, including broken text.
        const char *text;
        // The seconds are never snapped: 1/13 sec stays 1/13 here although the display says 1/15.
        // Text without a usable time, such as a zero denominator, gives 0.
        float seconds;
        // The display text. The reciprocal is cut, not rounded: 25000000 / 261233 = 95.7 shows as
        // 1/95. With the large pair of 4294967295 and 4294967294 both exceed a signed 32-bit
        // integer, yet the result must be 1 sec.
        const char *shown;
    } cases[] = {
        {"1/250 sec", 1.0f / 250.0f, "1/250 sec"},
        {"10/2000 sec", 10.0f / 2000.0f, "1/200 sec"},
        {"4/1 sec", 4.0f, "4 sec"},
        {"5/2 sec", 2.5f, "2 sec"},  // a second or more shows whole seconds
        {"2 sec", 2.0f, "2 sec"},    // no fraction: the text stays
        // Below 10 there is no snapping; the quotient must be exact
        // (1 / float(1/3) truncates to 2).
        {"1/3 sec", 1.0f / 3.0f, "1/3 sec"},
        {"1/5 sec", 0.2f, "1/5 sec"},
        {"1/7 sec", 1.0f / 7.0f, "1/7 sec"},
        // Snapping to the usual speeds.
        {"1/13 sec", 1.0f / 13.0f, "1/15 sec"},
        {"1/98 sec", 1.0f / 98.0f, "1/100 sec"},
        {"1/190 sec", 1.0f / 190.0f, "1/200 sec"},  // 190, then 200 of the next pass
        {"1/1200 sec", 1.0f / 1200.0f, "1/1000 sec"},
        {"1/1250 sec", 1.0f / 1250.0f, "1/1250 sec"},  // 250 from both neighbours
        {"1/1300 sec", 1.0f / 1300.0f, "1/1500 sec"},
        {"1/12000 sec", 1.0f / 12000.0f, "1/12000 sec"},
        {"261233/25000000 sec", 261233.0f / 25000000.0f, "1/95 sec"},
        {"4294967295/4294967294 sec", 4294967295.0f / 4294967294.0f, "1 sec"},
        // No time at all.
        {"0/1 sec", 0.0f, "0/1 sec"},
        {"1/0 sec", 0.0f, "1/0 sec"},
        {"", 0.0f, ""},
        {"sec", 0.0f, "sec"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // One call delivers both results, the number to calculate with and the text to show.
        const SExposureTimeText t = ParseExifExposureTime(QString::fromLatin1(c.text));
        EXPECT_FLOAT_EQ(t.fSeconds, c.seconds);
        EXPECT_EQ(t.sDisplay.toStdString(), c.shown);
    }
}

TEST(ExifText, CaptureTimeStamp)
{
    // The start of the count gives 0, a valid stamp, which is why failure has to be reported as
    // -1.
    EXPECT_EQ(ExifDateTimeToStamp("1980:01:01 00:00:00"), 0);
    // 1980 is a leap year: 31 days of January and 29 of February make 60.
    EXPECT_EQ(ExifDateTimeToStamp("1980:03:01 00:00:00"), 60 * 86400);
    // Against the calendar, across leap days and past 2^31 seconds (2048).
    for (const char *text : {"1980:02:29 23:59:59", "1984:03:01 00:00:01", "2000:02:29 12:00:00",
                             "2000:12:31 23:59:59", "2038:01:19 03:14:08", "2048:01:20 03:14:08",
                             "2048:12:31 23:59:59", "2054:12:31 23:59:59"}) {
        SCOPED_TRACE(text);
        // The count passes 2^31 at 2048:01:19 03:14:08; the list holds a time exactly one day
        // later.
        EXPECT_EQ(ExifDateTimeToStamp(text), secondsSince1980(text));
    }
    // The last second that is accepted must still come out as a positive 64-bit number.
    EXPECT_GT(ExifDateTimeToStamp("2054:12:31 23:59:59"), int64_t(INT32_MAX));
    // The accepted years are 1980 to 2054, so the first two texts lie just outside either end. The
    // others have a month or day out of range, or no date at all.
    for (const char *text : {"1979:12:31 23:59:59", "2055:01:01 00:00:00", "0000:00:00 00:00:00", "",
                             "2008:13:01 00:00:00", "2008:00:10 00:00:00", "no date"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ExifDateTimeToStamp(text), -1);
    }
}

TEST(ExifText, GpsDecimalDegrees)
{
    CExposure e;
    EXPECT_TRUE(e.GetGpsLatitudeDecimal().isEmpty());
    // The arguments come in the order of m_sGps: both letters first, then latitude and longitude.
    e.SetGpsTexts("N", "E", "48:8:23.45", "1:21:30.00");
    // 48 + 8/60 + 23/3600 + 45/360000 accumulated in single precision.
    EXPECT_EQ(e.GetGpsLatitudeDecimal(), QStringLiteral("48.13985062"));
    EXPECT_NEAR(e.GetGpsLongitudeDecimal().toDouble(), 1.0 + 21.0 / 60 + 30.0 / 3600, 1e-6);

    // Empty texts leave the stored ones alone.
    e.SetGpsTexts("S", "", "", "");
    EXPECT_EQ(e.m_sGps[2], QStringLiteral("48:8:23.45"));
    EXPECT_EQ(e.GetGpsLatitudeDecimal(), QStringLiteral("-48.13985062"));
    // A lower-case w must count as west too.
    e.SetGpsTexts("", "w", "", "8:8:23.45");
    EXPECT_NEAR(e.GetGpsLongitudeDecimal().toDouble(), -(8.0 + 8.0 / 60 + 23.45 / 3600), 1e-6);

    // A marker value: after a failed conversion it must still be there, which shows that the
    // output is written only on success.
    float degrees = 7.0f;
    // Exactly three numeric parts are required, so fewer, more or a non-number in any place is
    // refused.
    for (const char *bad : {"", "48", "48:8", "a:b:c", "48:8:x", "1:2:3:4"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ExifGpsTextToDegrees(bad, "N", &degrees));
        EXPECT_EQ(degrees, 7.0f);
    }
    // Seconds with more or fewer decimals mean what they say.
    ASSERT_TRUE(ExifGpsTextToDegrees("0:0:36.5", "N", &degrees));
    // The decimals are a true fraction: .5 is half a second. Read as hundredths it would give
    // 36.05 instead of 36.5.
    EXPECT_FLOAT_EQ(degrees, 36.5f / 3600.0f);
    ASSERT_TRUE(ExifGpsTextToDegrees("0:0:36", "E", &degrees));
    // 36 / 3600 = 0.01, with no decimal point in the text at all.
    EXPECT_FLOAT_EQ(degrees, 0.01f);
}

TEST(ExifText, TableRows)
{
    // The value is escaped on its way into the row, so callers must pass plain text.
    EXPECT_EQ(ExifTableRow("Make", "A&B <c>", "Maker"),
              QStringLiteral("<TR><TD width=\"125\">Make</TD><TD width=\"200\">A&amp;B &lt;c&gt;</TD>"
                             "<TD width=\"200\">Maker</TD></TR>"));
    // An empty description becomes a non-breaking space, so the third cell is never left without
    // content.
    EXPECT_EQ(ExifTableRow("Tag 0x0001", "\"x\"", ""),
              QStringLiteral("<TR><TD width=\"125\">Tag 0x0001</TD><TD width=\"200\">&quot;x&quot;</TD>"
                             "<TD width=\"200\">&nbsp;</TD></TR>"));
}
