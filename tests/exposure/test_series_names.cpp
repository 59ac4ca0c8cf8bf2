// Camera description, camera name and result file name of a series.
#include <gtest/gtest.h>

#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

#include "exposure/CExposure.h"
#include "exposure/series_names.h"

namespace {

TEST(SeriesNames, MakerListHasThirtyNamesInOrder)
{
    const QStringList &makers = CameraMakerNames();
    ASSERT_EQ(makers.size(), 30);
    EXPECT_EQ(makers.first(), QStringLiteral("Canon"));
    EXPECT_EQ(makers.indexOf(QStringLiteral("Sony")), 10);
    EXPECT_EQ(makers.last(), QStringLiteral("Toshiba"));
}

TEST(SeriesNames, CameraInfoCases)
{
    struct Case
    {
        const char *make;
        const char *model;
        int iso;
        bool withIso;
        const char *expected;
    };
    const Case cases[] = {
        // Make normalised to Nikon, then dropped because the model names it;
        // the capitalised maker in the model is written as in the list.
        {"NIKON CORPORATION", "NIKON D800", 200, true, "Nikon D800 - ISO 200"},
        {"NIKON CORPORATION", "NIKON D800", 200, false, "Nikon D800"},
        {"Canon", "Canon EOS 5D Mark III Digital Camera Body", 0, true, "Canon EOS 5D Mark III Dig"},
        {"FUJIFILM", "X-T2", 0, true, "Fujifilm X-T2"},
        {"FUJIFILM", "X-T2", 400, true, "Fujifilm X-T2 - ISO 400"},
        // A one-character model adds neither itself nor the ISO part.
        {"Canon", "X", 100, true, "Canon "},
        {"", "", 100, true, ""},
        {"  OLYMPUS IMAGING CORP.  ", "  E-M5  ", -1, true, "Olympus E-M5"},
        // "Sony" matches first and then "Sony Ericsson" no longer does.
        {"Sony Ericsson Mobile", "K800i", 0, true, "Sony K800i"},
        // Once normalised to "Konica", the make no longer contains the later "Minolta".
        {"KONICA MINOLTA", "DiMAGE A2", 0, true, "Konica DiMAGE A2"},
        // An unknown make stays as written, cut to 20 characters.
        {"Acme Photographic Instruments", "Model 7", 0, true, "Acme Photographic In Model 7"},
        // A one-character make is left out.
        {"Q", "Model 7", 50, true, "Model 7 - ISO 50"},
        {"", "Some Camera", 0, true, "Some Camera"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CameraInfoText(QString::fromUtf8(c.make), QString::fromUtf8(c.model), c.iso, c.withIso),
                  QString::fromUtf8(c.expected))
            << c.make << " / " << c.model;
}

TEST(SeriesNames, CameraNameCases)
{
    EXPECT_EQ(CameraNameFromInfo(QStringLiteral("Canon EOS 5D/II - ISO 100"), true),
              QStringLiteral("Canon EOS 5D_II - ISO 100"));
    EXPECT_EQ(CameraNameFromInfo(QStringLiteral("Canon EOS 5D/II - ISO 100"), false),
              QStringLiteral("Canon EOS 5D/II - ISO 100"));
    EXPECT_EQ(CameraNameFromInfo(QString(), true), QStringLiteral("Unknown"));
    EXPECT_EQ(CameraNameFromInfo(QString(), false), QStringLiteral("Unknown"));
    // Every unsafe character goes, the blank after the make is trimmed.
    EXPECT_EQ(CameraNameFromInfo(QStringLiteral("Leica M10.1 \"Pro\"*:? "), true),
              QStringLiteral("Leica M10_1 _Pro____"));
    EXPECT_EQ(CameraNameFromInfo(QStringLiteral("Kamera Ü (2) +1 "), true), QStringLiteral("Kamera _ (2) +1"));
}

std::unique_ptr<CExposure> exposure(const QString &fileName, bool master = false, bool synthetic = false)
{
    auto e = std::make_unique<CExposure>();
    e->SetFilePath(QStringLiteral("/photos/") + fileName);
    e->m_bMaster = master;
    e->m_bSynthetic = synthetic;
    return e;
}

TEST(SeriesNames, CameraInfoAndNameOfTheMaster)
{
    auto a = exposure(QStringLiteral("a.jpg"));
    a->m_sMake = QStringLiteral("Canon");
    a->m_sModel = QStringLiteral("Canon EOS 80D");
    a->m_iIso = 800;
    auto b = exposure(QStringLiteral("b.jpg"), true);
    b->m_sMake = QStringLiteral("NIKON CORPORATION");
    b->m_sModel = QStringLiteral("NIKON D7/100");
    b->m_iIso = 100;
    const QVector<CExposure *> series = {a.get(), b.get()};
    EXPECT_EQ(CameraInfoOfExposures(series, true), QStringLiteral("Nikon D7/100 - ISO 100"));
    EXPECT_EQ(CameraInfoOfExposures(series, false), QStringLiteral("Nikon D7/100"));
    EXPECT_EQ(CameraNameOfExposures(series, false), QStringLiteral("Nikon D7/100 - ISO 100"));
    EXPECT_EQ(CameraNameOfExposures(series, true), QStringLiteral("Nikon D7_100 - ISO 100"));

    // No master: empty description, "Unknown" name.
    b->m_bMaster = false;
    EXPECT_EQ(CameraInfoOfExposures(series, true), QString());
    EXPECT_EQ(CameraNameOfExposures(series, true), QStringLiteral("Unknown"));
    EXPECT_EQ(CameraNameOfExposures({}, false), QStringLiteral("Unknown"));
    // A master without make and model.
    auto c = exposure(QStringLiteral("c.png"), true);
    EXPECT_EQ(CameraNameOfExposures({c.get()}, false), QStringLiteral("Unknown"));
}

TEST(SeriesNames, ResultFileNameCases)
{
    struct Case
    {
        QStringList names;
        bool descending;
        const char *expected;
    };
    const Case cases[] = {
        {{"IMG_0041", "IMG_0042", "IMG_0043"}, false, "IMG_0041_2_3"},
        // Sorted first, ignoring case.
        {{"IMG_0043", "img_0041", "IMG_0042"}, false, "img_0041_IMG_0042_IMG_0043"},
        {{"IMG_0043", "IMG_0041", "IMG_0042"}, false, "IMG_0041_2_3"},
        {{"IMG_0041", "IMG_0042", "IMG_0043"}, true, "IMG_0043_2_1"},
        {{"IMG_1000"}, false, "IMG_1000"},
        // The shared prefix ends where the first name differs.
        {{"DSC_0099", "DSC_0100"}, false, "DSC_0099_100"},
        {{"sunset", "harbour"}, false, "harbour_sunset"},
        // A name that is all prefix leaves an empty remainder behind "_".
        {{"IMG", "IMG_7"}, false, "IMG__7"},
        // Four names whose join passes 30 characters: first, second, last.
        {{"Holiday_2019_Beach", "Holiday_2020_Beach", "Holiday_2021_Beach", "Holiday_2022_Beach"}, false,
         "Holiday_2019_Beach_20_Beach___22_Beach"},
        {{"Mountain_Panorama_01", "Mountain_Panorama_02", "Mountain_Panorama_03", "Mountain_Panorama_04",
          "Mountain_Panorama_05", "Mountain_Panorama_06", "Mountain_Panorama_07", "Mountain_Panorama_08",
          "Mountain_Panorama_09", "Mountain_Panorama_10", "Mountain_Panorama_11"},
         false, "Mountain_Panorama_01_02___11"},
        // Two long names stay two names even over the limit.
        {{"A_very_long_file_name_number_one", "Another_very_long_file_name_two"}, false,
         "A_very_long_file_name_number_one_nother_very_long_file_name_two"},
        {{}, false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResultFileNameFromNames(c.names, c.descending, 30), QString::fromUtf8(c.expected))
            << c.names.join(QLatin1Char(',')).toStdString();
}

TEST(SeriesNames, ResultFileNameOfExposuresSkipsSyntheticOnesAndExtensions)
{
    auto a = exposure(QStringLiteral("IMG_0042.CR2"));
    auto b = exposure(QStringLiteral("IMG_0041.CR2"), true);
    auto s = exposure(QStringLiteral("IMG_0041.CR2"), false, true);
    auto c = exposure(QStringLiteral("IMG_0043.tar.CR2"));
    const QVector<CExposure *> series = {a.get(), s.get(), b.get(), c.get()};
    EXPECT_EQ(ResultFileNameOfExposures(series, QString(), 30), QStringLiteral("IMG_0041_2_3.tar"));
    EXPECT_EQ(ResultFileNameOfExposures(series, QStringLiteral("Lightroom"), 30),
              QStringLiteral("IMG_0043.tar_2_1"));
    EXPECT_EQ(ResultFileNameOfExposures({a.get()}, QString(), 30), QStringLiteral("IMG_0042"));
    auto plain = exposure(QStringLiteral("README"));
    EXPECT_EQ(ResultFileNameOfExposures({plain.get()}, QString(), 30), QStringLiteral("README"));
    // Only synthetic exposures, or none at all: no proposal.
    EXPECT_EQ(ResultFileNameOfExposures({s.get()}, QString(), 30), QString());
    EXPECT_EQ(ResultFileNameOfExposures({}, QString(), 30), QString());
}

} // namespace
