// The post-processing dock's image info area, its export, launcher and web
// animation controls, the optimizer and the structure detection assistants.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTextDocument>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/CSessionSettings.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_settings.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "pipeline/CPostProcessing.h"
#include "tests/common/test_env.h"

namespace {

// Fixture around a dock built in a main window that is never shown. The window and the series
// belong to the fixture, while the dock is reached through a raw pointer and goes with the window.
// A test typically changes fields of the master exposure or the series, calls a refresh or clicks
// a button, and then reads the labels or the engine's state back.
class AssistantsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The catalogue path is static state of the dock class and outlives a test, so it is kept
        // here and put back in TearDown. The replacement names a file that the fixture does not
        // create in its fresh temporary folder.
        m_savedCatalogue = HDRPostProcessingDockWidget::programCataloguePath();
        m_folder = TestEnv::makeTempDir(QStringLiteral("pp-assistants")) + QStringLiteral("/");
        HDRPostProcessingDockWidget::SetProgramCataloguePath(m_folder + QStringLiteral("missing.xml"));
        window = std::make_unique<QMainWindow>();
        std::ostringstream captured;
        // Whatever the constructor prints goes into a local buffer. The old stream buffer has to
        // return before this function ends, because std::cout would otherwise keep pointing into a
        // destroyed object.
        std::streambuf *old = std::cout.rdbuf(captured.rdbuf());
        dock = new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), window.get());
        std::cout.rdbuf(old);
        dock->setSettingsPath(m_folder);
        // The window is the context object of the connection, so the counter is no longer touched
        // once the window is gone.
        QObject::connect(dock, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, window.get(),
                         [this] { ++recomputes; });
        dock->setCurrentPostProcessing(&chain);
        series = std::make_unique<CExposureSeries>();
        auto *master = new CExposure();
        // Marks the EXIF data as already read, so that the fields a test sets by hand are what the
        // labels show. The tests with real files clear the flag again.
        master->m_bExifLoaded = true;
        master->m_bMaster = true;
        series->m_exposures.append(master);
        series->m_pMaster = master;
        // Ten times the shown image's 600 x 400 in each direction, so a label reveals which of the
        // two sizes it was made from.
        series->m_iWidth = 6000;
        series->m_iHeight = 4000;
        HDRPostProcessingDockWidget::s_Reach.exposureSeries = [this] { return series.get(); };
        // One flag switches the pointer and both sizes together: with shown set to false the dock
        // gets a null image of 0 x 0.
        HDRPostProcessingDockWidget::s_Reach.displayImage = [this](int *w, int *h) {
            *w = shown ? 600 : 0;
            *h = shown ? 400 : 0;
            return shown ? m_pixels : nullptr;
        };
        m_savedLocale = CSessionSettings::instance()->locale;
        // Building the dock and giving it a chain may already have emitted the signal; the tests
        // count from here.
        recomputes = 0;
    }
    void TearDown() override
    {
        // The static functions capture this fixture and go first, so nothing that runs while the
        // window is destroyed can call into the series. The window follows with the dock, and the
        // series is released after it.
        HDRPostProcessingDockWidget::s_Reach = HDRPostProcessingDockWidget::SMainWindowReach();
        CSessionSettings::instance()->locale = m_savedLocale;
        window.reset();
        series.reset();
        HDRPostProcessingDockWidget::SetProgramCataloguePath(m_savedCatalogue);
    }
    CExposure *master() const { return series->m_pMaster; }
    QString label(int i) const { return dock->imageInfoLabel(i)->text(); }
    // Looks keys up in the dock's own translation context, so expected texts match the labels with
    // or without a loaded translation.
    static QString tr(const char *key) { return HDRPostProcessingDockWidget::tr(key); }

    std::unique_ptr<QMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;
    CPostProcessing chain;
    std::unique_ptr<CExposureSeries> series;
    bool shown = true;
    int recomputes = 0;
    QString m_folder;

private:
    QString m_savedCatalogue;
    QString m_savedLocale;
    quint16 m_pixels[3] = {};
};

// ---------------------------------------------------------------- image info

TEST_F(AssistantsTest, ExposureTimesAreShownAsPhotographersWriteThem)
{
    struct Case
    {
        float seconds;
        const char *text;
    };
    // From one second up the fraction is dropped: 2.7 gives 2. Below that the reciprocal keeps its
    // two leading digits and the rest is cut, not rounded: 125 becomes 120, 1250 becomes 1200 and
    // 123456 becomes 120000. 0.8 s has the reciprocal 1.25 and ends as 1/1.
    const Case cases[] = {{2.7f, "2 sec"},           {0.5f, "1/2 sec"},        {1.0f / 60, "1/60 sec"},
                          {1.0f / 125, "1/120 sec"}, {1.0f / 250, "1/250 sec"}, {1.0f / 1250, "1/1200 sec"},
                          {1.0f / 4000, "1/4000 sec"}, {0.8f, "1/1 sec"},       {1.0f / 30, "1/30 sec"},
                          {1.0f / 80, "1/80 sec"},   {1.0f / 123456, "1/120000 sec"}};
    for (const Case &c : cases) {
        master()->m_fExposureTime = c.seconds;
        dock->RecalcImageInfoArea();
        EXPECT_EQ(label(3), c.text) << c.seconds;
    }
}

TEST_F(AssistantsTest, ImageInfoFieldsFromTheMasterAndTheSeriesSize)
{
    // Before any refresh: the field names in the small italic font.
    EXPECT_EQ(label(0), tr("ImageInfo Kameramodell"));
    // Italic marks a label that still holds its field name; a label filled with a value is
    // upright, as checked for the focal length below.
    EXPECT_TRUE(dock->imageInfoLabel(0)->font().italic());

    master()->m_sFocalLength = QStringLiteral("50.0 mm");
    master()->m_sFNumber = QStringLiteral("F2.8");
    master()->m_iIso = 400;
    master()->m_sDateTimeOriginal = QStringLiteral("2019:05:03 12:34:56");
    master()->m_iResolutionX = 300;
    // The session locale selects unit and decimal sign of the print size: centimetres with a comma
    // here, inches with a point for en_GB further down.
    CSessionSettings::instance()->locale = QStringLiteral("de_DE");
    dock->RecalcImageInfoArea();
    EXPECT_EQ(label(1), "50 mm");
    EXPECT_FALSE(dock->imageInfoLabel(1)->font().italic());
    EXPECT_EQ(label(2), "F2.8");
    EXPECT_EQ(label(4), "ISO 400");
    // The day loses its leading zero, 03 giving 3, and the month number 05 is turned into a
    // translated abbreviation.
    EXPECT_EQ(label(5), "3. " + tr("Abkürzung Mai") + " 2019");
    // The time is the part of the EXIF text from the blank onwards, and the blank itself stays in
    // the label.
    EXPECT_EQ(label(6), " 12:34:56");
    // The series' full size, not the shown preview's 600 x 400.
    EXPECT_EQ(label(7), "6000 x 4000 " + tr("Abkürzung Pixel") + "    24 " + tr("Abkürzung MegaPixel"));
    // 6000 pixels at 300 per inch are 20 inches or 50.80 cm; 4000 pixels are 13.33 inches or 33.87
    // cm.
    EXPECT_EQ(label(8), "50,80 x 33,87 " + tr("Abkürzung cm"));
    EXPECT_EQ(label(9), "300 " + tr("Abkürzung Dpi"));
    CSessionSettings::instance()->locale = QStringLiteral("en_GB");
    dock->RecalcImageInfoArea();
    EXPECT_EQ(label(8), "20.00 x 13.33 " + tr("Abkürzung inch"));

    // A date without a blank; other sizes.
    master()->m_sDateTimeOriginal = QStringLiteral("2019:05:03");
    // 4272 x 2848 are 12,166,656 pixels, shown as 12,2. The locale is still en_GB at this point,
    // so the megapixel figure keeps its comma where the print size has changed to a point.
    series->m_iWidth = 4272;
    series->m_iHeight = 2848;
    dock->RecalcImageInfoArea();
    EXPECT_EQ(label(5), "3. " + tr("Abkürzung Mai") + " 2019");
    // With no blank to split at, the whole text lands in the time label, while the date label is
    // still filled correctly.
    EXPECT_EQ(label(6), "2019:05:03");
    EXPECT_TRUE(label(7).endsWith("    12,2 " + tr("Abkürzung MegaPixel"))) << label(7).toStdString();
    // Exactly 12 million pixels: a whole number is shown without a decimal place.
    series->m_iWidth = 4000;
    series->m_iHeight = 3000;
    dock->RecalcImageInfoArea();
    EXPECT_TRUE(label(7).endsWith("    12 " + tr("Abkürzung MegaPixel"))) << label(7).toStdString();

    // File text is plain text, never markup.
    master()->m_sFNumber = QStringLiteral("<b>f/2</b>");
    dock->RecalcImageInfoArea();
    EXPECT_EQ(dock->imageInfoLabel(2)->textFormat(), Qt::PlainText);

    dock->ClearImageInfoArea();
    EXPECT_EQ(label(7), tr("ImageInfo Maße"));
    EXPECT_TRUE(dock->imageInfoLabel(7)->font().italic());
}

// The photo's size is its file's; the working size the import scaled it to
// follows on a second line where it differs, and the print size is the
// file's at its resolution.
TEST_F(AssistantsTest, ImageInfoShowsTheFilesSizeAndTheWorkingSize)
{
    master()->m_iResolutionX = 300;
    CSessionSettings::instance()->locale = QStringLiteral("de_DE");
    const QString px = tr("Abkürzung Pixel");
    const QString mp = tr("Abkürzung MegaPixel");
    struct Case
    {
        // The file's size goes into the master exposure, width and height into the series. A
        // second line is expected where the two pairs differ and the file's size is known, that
        // is, not 0 x 0.
        int fileWidth, fileHeight, width, height;
        QString size;     // first line
        QString working;  // second line, empty for none
        QString print;    // empty: not checked (a height of 0,635 cm rounds either way)
    };
    // At 300 pixels per inch, 1080 x 720 pixels print as 9.144 x 6.096 cm, shown as 9,14 x 6,10.
    // Their 0.78 megapixels round to 0,8, while the 0.0075 megapixels of 100 x 75 round to a bare
    // 0. In the last row the print size falls back to the working size too: 4224 pixels give 35.76
    // cm.
    const Case cases[] = {
        {6000, 4000, 4224, 2816, "6000 x 4000 " + px + "    24 " + mp,
         tr("Arbeitsgröße %1 x %2").arg(4224).arg(2816) + " " + px, "50,80 x 33,87 " + tr("Abkürzung cm")},
        {100, 75, 667, 500, "100 x 75 " + px + "    0 " + mp,
         tr("Arbeitsgröße %1 x %2").arg(667).arg(500) + " " + px, QString()},
        {1080, 720, 1080, 720, "1080 x 720 " + px + "    0,8 " + mp, QString(), "9,14 x 6,10 " + tr("Abkürzung cm")},
        // Unknown (a project saved without it): the working size alone.
        {0, 0, 4224, 2816, "4224 x 2816 " + px + "    11,9 " + mp, QString(), "35,76 x 23,84 " + tr("Abkürzung cm")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size.toStdString());
        master()->m_iFileWidth = c.fileWidth;
        master()->m_iFileHeight = c.fileHeight;
        series->m_iWidth = c.width;
        series->m_iHeight = c.height;
        dock->RecalcImageInfoArea();
        QLabel *dimensions = dock->imageInfoLabel(7);
        if (c.working.isEmpty()) {
            EXPECT_EQ(dimensions->textFormat(), Qt::PlainText);
            EXPECT_EQ(label(7), c.size);
            // 24 is the height of the one-line label. The two-line form has to grow beyond it, and
            // clearing has to bring it back.
            EXPECT_EQ(dimensions->height(), 24);
        } else {
            // The two-line text is markup, so it is rendered to plain text before the comparison;
            // the test then depends on the words and the line break, not on the tags. This local
            // hides the fixture's flag of the same name.
            QTextDocument shown;
            shown.setHtml(label(7));
            EXPECT_EQ(shown.toPlainText(), c.size + "\n" + c.working);
            EXPECT_GT(dimensions->height(), 24);
        }
        if (!c.print.isEmpty()) {
            EXPECT_EQ(label(8), c.print);
        }
    }
    // Cleared, the label is the one-line field name again.
    master()->m_iFileWidth = 6000;
    // The series still has the 4224 x 2816 of the last case, so this file size produces the tall
    // two-line form first. Without that, the checks after clearing would pass on a label that
    // never changed.
    master()->m_iFileHeight = 4000;
    dock->RecalcImageInfoArea();
    dock->ClearImageInfoArea();
    EXPECT_EQ(dock->imageInfoLabel(7)->textFormat(), Qt::PlainText);
    EXPECT_EQ(label(7), tr("ImageInfo Maße"));
    EXPECT_EQ(dock->imageInfoLabel(7)->height(), 24);
}

TEST_F(AssistantsTest, ImageInfoWithoutData)
{
    // No EXIF and no resolution: only the dimensions label changes.
    dock->RecalcImageInfoArea();
    EXPECT_EQ(label(0), tr("ImageInfo Kameramodell"));
    // The series gives the size even when the exposure has nothing to tell.
    EXPECT_TRUE(label(7).startsWith("6000 x 4000"));
    // Without a shown image either: "no data" on the camera label.
    dock->ClearImageInfoArea();
    // The labels were cleared just before, so a field name found afterwards means that the refresh
    // did not write that label.
    shown = false;
    dock->RecalcImageInfoArea();
    EXPECT_EQ(label(0), tr("ImageInfo no Data"));
    EXPECT_EQ(label(7), tr("ImageInfo Maße"));
    // A resolution without a shown image: the print size from the series' size.
    dock->ClearImageInfoArea();
    master()->m_iResolutionX = 300;
    CSessionSettings::instance()->locale = QStringLiteral("fr_FR");
    // fr_FR gives centimetres with a comma, just as de_DE does.
    dock->RecalcImageInfoArea();
    EXPECT_EQ(label(7), tr("ImageInfo Maße"));
    EXPECT_EQ(label(8), "50,80 x 33,87 " + tr("Abkürzung cm"));
    // Without a series nothing happens.
    HDRPostProcessingDockWidget::s_Reach.exposureSeries = [] { return static_cast<CExposureSeries *>(nullptr); };
    // The image is still switched off here. The camera label keeping its field name shows that a
    // null series ends the refresh before the no-data text is written.
    dock->ClearImageInfoArea();
    dock->RecalcImageInfoArea();
    EXPECT_EQ(label(0), tr("ImageInfo Kameramodell"));
}

TEST_F(AssistantsTest, CameraFilesShowWhatTheirExifSays)
{
    struct Case
    {
        const char *file;
        const char *model;
        const char *focal;
        const char *exposure;
        const char *iso;
        int day;
        const char *month;
        const char *year;
        const char *time;
    };
    // The values exiftool -n reports for these files.
    const Case cases[] = {
        {"Canon_40D.jpg", "Canon EOS 40D", "135 mm", "1/160 sec", "ISO 100", 30, "Abkürzung Mai", "2008", " 15:56:01"},
        {"Fujifilm_FinePix_E500.jpg", "FinePix E500", "4.7 mm", "1/80 sec", "ISO 100", 17, "Abkürzung August", "2006",
         " 09:24:48"},
        {"Nikon_D70.jpg", "NIKON D70", "100 mm", "1/200 sec", "ISO 200", 15, "Abkürzung Maerz", "2008", " 09:52:01"},
        {"Olympus_C8080WZ.jpg", "C8080WZ", "15.8 mm", "1/160 sec", "ISO 50", 22, "Abkürzung Oktober", "2006",
         " 15:44:29"},
        {"Panasonic_DMC-FZ30.jpg", "DMC-FZ30", "14.1 mm", "1/30 sec", "ISO 100", 16, "Abkürzung Juli", "2008",
         " 11:33:20"},
        {"Pentax_K10D.jpg", "PENTAX K10D", "90 mm", "1/180 sec", "ISO 200", 4, "Abkürzung Mai", "2008", " 16:47:24"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        master()->m_sFilePath = TestEnv::testDataDir() + QStringLiteral("/exif/camera/") + QString::fromLatin1(c.file);
        // Clearing the flag makes the refresh read the file just named. Left set, the values of
        // the previous case would stay in the exposure and be shown again.
        master()->m_bExifLoaded = false;
        dock->ClearImageInfoArea();
        dock->RecalcImageInfoArea();
        // The label may carry more than the model, so the model is searched for in it, ignoring
        // upper and lower case. The other labels have to match exactly.
        EXPECT_TRUE(label(0).contains(QString::fromLatin1(c.model), Qt::CaseInsensitive)) << label(0).toStdString();
        EXPECT_EQ(label(1), c.focal);
        EXPECT_EQ(label(3), c.exposure);
        EXPECT_EQ(label(4), c.iso);
        // The day is a number in the table so that the expected text has no leading zero, as in
        // the 4 May of the last file.
        EXPECT_EQ(label(5), QString::number(c.day) + ". " + tr(c.month) + " " + c.year);
        EXPECT_EQ(label(6), c.time);
    }
}

TEST_F(AssistantsTest, BrokenExifSurvives)
{
    const QDir dir(TestEnv::testDataDir() + QStringLiteral("/exif/invalid"));
    const QStringList files = dir.entryList(QDir::Files);
    // An empty or absent folder would let the loop below pass without having tried a single file.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        master()->m_sFilePath = dir.filePath(file);
        master()->m_bExifLoaded = false;
        dock->RecalcImageInfoArea();
        // The size comes from the series and is there however little the file yields. The real
        // test is that the refresh returns for each of these files.
        EXPECT_FALSE(label(7).isEmpty()) << file.toStdString();
    }
}

// ---------------------------------------------------------------- export, launchers, web animation

TEST_F(AssistantsTest, ExportButtonsFollowTheHostApplication)
{
    struct Case
    {
        const char *application;
        const char *mode;
        bool shown[4];  // Lightroom, Photoshop, Photoshop Elements, cancel
    };
    // The application's name selects one export button and has to match in upper and lower case:
    // the row with photoshop shows nothing. Cancel appears for the mode FILTER, but not for EXPORT
    // or an empty mode.
    const Case cases[] = {
        {"Photoshop", "", {false, true, false, false}},
        {"Lightroom", "FILTER", {true, false, false, true}},
        {"Photoshop Elements", "EXPORT", {false, false, true, false}},
        {"photoshop", "filter", {false, false, false, false}},
        {"none", "", {false, false, false, false}},
    };
    for (const Case &c : cases) {
        dock->setImportApplication(QString::fromLatin1(c.application), QString::fromLatin1(c.mode));
        // Asks for isHidden, not isVisible: the main window is never shown, so isVisible would be
        // false for each button whatever the dock decided.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(!dock->exportButton(i)->isHidden(), c.shown[i]) << c.application << " " << i;
    }
    // Every export button sends to the one host application.
    int exports = 0;
    HDRPostProcessingDockWidget::s_Reach.exportToImportApplication = [&] { ++exports; };
    // The last case above left these buttons hidden. A click from code still works, because Qt
    // checks only that the button is enabled.
    for (int i = 0; i < 3; ++i)
        dock->exportButton(i)->click();
    EXPECT_EQ(exports, 3);
    // Cancel closes the main window without the save question.
    int closes = 0;
    // The question flag is set to 1 before the click and has to read 0 in here, so the dock must
    // clear it before it calls this function, not afterwards.
    HDRPostProcessingDockWidget::s_Reach.closeMainWindow = [&] {
        EXPECT_EQ(MP_UI_GetAskSaveProject(), 0);
        ++closes;
    };
    // The flag belongs to the engine and not to the dock, so its value is kept and put back for
    // the tests that follow.
    const int ask = MP_UI_GetAskSaveProject();
    MP_UI_SetAskSaveProject(1);
    dock->exportButton(3)->click();
    EXPECT_EQ(closes, 1);
    MP_UI_SetAskSaveProject(ask);
}

TEST_F(AssistantsTest, WebAnimationQualityAndLaunchers)
{
    std::vector<int> qualities;
    QString lastAuthor, lastTitle;
    HDRPostProcessingDockWidget::s_Reach.saveWebAnimation = [&](int q, const QString &author, const QString &title) {
        qualities.push_back(q);
        lastAuthor = author;
        lastTitle = title;
    };
    int videos = 0;
    HDRPostProcessingDockWidget::s_Reach.saveAnimationVideo = [&](int, const QString &, const QString &) { ++videos; };
    // The group is hidden for a new dock, yet its fields and slots work; the test fills and calls
    // them directly.
    EXPECT_TRUE(dock->webAnimGroup()->isHidden());
    dock->webAnimTitleEdit()->setText(QStringLiteral("Titel"));
    dock->webAnimAuthorEdit()->setText(QStringLiteral("Autorin"));
    // The slider's range maps to qualities from 10 to 100: 0 gives 10, 1 gives 100, and 0.778
    // gives 10 + 0.778 x 90 = 80.02, stored as 80.
    for (float relative : {0.0f, 0.778f, 1.0f}) {
        dock->webAnimQualitySlider()->setValueRelative(relative);
        dock->webAnimSaveButtonClicked();
    }
    EXPECT_EQ(qualities, (std::vector<int>{10, 80, 100}));
    EXPECT_EQ(lastAuthor, "Autorin");
    EXPECT_EQ(lastTitle, "Titel");
    dock->webAnimVideoSaveButtonClicked();
    EXPECT_EQ(videos, 1);

    int raw = 0;
    HDRPostProcessingDockWidget::s_Reach.rawModule = [&] { ++raw; };
    dock->combinedOpenButton(0)->click();
    EXPECT_EQ(raw, 1);

    // The painter switches publish to the engine; a new project checks the
    // selective painter's switch again without publishing.
    dock->stencilActiveButton()->click();
    // One click switches the stencil off, so it was on in a new dock. The second click leaves the
    // engine as it was found.
    EXPECT_EQ(MP_UI_GetStencilActive(), 0);
    EXPECT_EQ(recomputes, 1);
    dock->stencilActiveButton()->click();
    EXPECT_EQ(MP_UI_GetStencilActive(), 1);
    dock->selectivePainterActiveButton()->click();
    EXPECT_EQ(MP_UI_GetSelectivePainterActive(), 0);
    dock->CheckSelectivePainterSwitch();
    EXPECT_TRUE(dock->selectivePainterActiveButton()->isChecked());
    EXPECT_EQ(MP_UI_GetSelectivePainterActive(), 0);
    // Button and engine disagree here: the button is checked while the engine still has 0. The
    // first click unchecks the button, and the second checks it and publishes 1, so it takes two
    // clicks to bring them together.
    dock->selectivePainterActiveButton()->click();
    dock->selectivePainterActiveButton()->click();
    EXPECT_EQ(MP_UI_GetSelectivePainterActive(), 1);
}

// ---------------------------------------------------------------- optimizer

TEST_F(AssistantsTest, TrendGrooveUnderACommaLocale)
{
    // Numbers in the groove must keep their decimal point whatever the
    // process locale says.
    ASSERT_EQ(setenv("LOCPATH", TV_TEST_LOCALE_DIR, 1), 0);
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the build folder's comma locale is missing";
    char probe[32];
    // Proves that the comma locale is really in force; otherwise the gradient checks below would
    // pass without testing anything.
    std::snprintf(probe, sizeof(probe), "%f", 0.5);
    EXPECT_STREQ(probe, "0,500000");

    dock->setOptimizerSavedTrend(1, 0.2f);
    dock->optimizerSwitch(1)->click();  // on: the saved trend comes back
    // A trend is the slider's distance from its middle at 0.5, so the saved 0.2 puts the slider at
    // 0.7. The call to setGammaTrend that follows leaves it there.
    EXPECT_FLOAT_EQ(dock->optimizerTrend(1), 0.2f);
    dock->setGammaTrend(0.5f);
    EXPECT_FLOAT_EQ(dock->optimizerSlider(1)->getValueRelative(), 0.7f);
    // The bright band runs between the two positions. Dark stops 0.001 outside it make its edges
    // hard instead of blended. A decimal comma would break this list, since commas separate its
    // stops.
    EXPECT_EQ(HDRPostProcessingDockWidget::buildTrendGradient(0.5f, 0.7f),
              "stop:0 #5f5f5f, stop:0.499000 #5f5f5f, stop:0.500000 #bfbfbf, stop:0.700000 #bfbfbf, "
              "stop:0.701000 #5f5f5f, stop:1 #5f5f5f");
    // With the second position below the first, the band runs from the second to the first and
    // takes the darker grey 9f instead of bf.
    EXPECT_EQ(HDRPostProcessingDockWidget::buildTrendGradient(0.5f, 0.3f),
              "stop:0 #5f5f5f, stop:0.299000 #5f5f5f, stop:0.300000 #9f9f9f, stop:0.500000 #9f9f9f, "
              "stop:0.501000 #5f5f5f, stop:1 #5f5f5f");
    // Equal positions shrink the band to one bright stop at 0.010 between dark stops at 0.009 and
    // 0.011, in the grey of the upward direction.
    EXPECT_EQ(HDRPostProcessingDockWidget::buildTrendGradient(0.01f, 0.01f),
              "stop:0 #5f5f5f, stop:0.009000 #5f5f5f, stop:0.010000 #bfbfbf, stop:0.011000 #5f5f5f, stop:1 #5f5f5f");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(AssistantsTest, OptimizerResetDeletesOnlyItsFile)
{
    for (const char *name : {"optimizer.ini", "options.ini", "collapsibles.ini"}) {
        QFile f(m_folder + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[x]\n");
    }
    // 0.9 lies 0.4 above the middle. The slot is then called directly to turn the slider's
    // position into the trend.
    dock->optimizerSlider(3)->setValueRelative(0.9f);
    dock->optimizeColorSliderChanged();
    EXPECT_NEAR(dock->optimizerTrend(3), 0.4f, 1e-6f);
    // The saved trend is set as well, so that the reset has both copies to clear: the current one
    // and the one a switch brings back.
    dock->setOptimizerSavedTrend(3, 0.4f);
    dock->resetOptimizer();
    EXPECT_FALSE(QFile::exists(m_folder + "optimizer.ini"));
    EXPECT_TRUE(QFile::exists(m_folder + "options.ini"));
    EXPECT_TRUE(QFile::exists(m_folder + "collapsibles.ini"));
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(dock->optimizerTrend(t), 0.0f) << t;
        EXPECT_EQ(dock->optimizerSavedTrend(t), 0.0f) << t;
        EXPECT_FLOAT_EQ(dock->optimizerSlider(t)->getValueRelative(), 0.5f) << t;
    }
    // A switch turned off keeps its trend; the panel stays hidden in both modes.
    EXPECT_TRUE(dock->optimizerGroup()->isHidden());
}

TEST_F(AssistantsTest, OptimizerResetAsksFirstWhenTheOptionsSaySo)
{
    struct Case
    {
        bool askFirst;
        bool answer;
        bool questionShown;
        bool reset;
    };
    // The services are process-wide. Each round starts from this copy, replaces a single function
    // and puts the copy back, because that function refers to the loop's variable.
    const MainWindowServices savedServices = GetMainWindowServices();
    for (const Case c : {Case{true, false, true, false}, Case{true, true, true, true}, Case{false, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "ask " << c.askFirst << " answer " << c.answer);
        {
            // The inner block closes the file before the dock is asked to delete it.
            QFile f(m_folder + QStringLiteral("optimizer.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[x]\n");
        }
        dock->optimizerSlider(3)->setValueRelative(0.9f);
        dock->optimizeColorSliderChanged();
        dock->setOptimizerSavedTrend(3, 0.4f);
        MainWindowServices services = savedServices;
        services.alwaysShowSecurityQueries = [&c] { return c.askFirst; };
        SetMainWindowServices(services);
        QString title, text;
        // Records the question's wording. If the dock does not ask, both strings stay empty, which
        // is how the third case is recognised: it resets although the prepared answer is no.
        HDRPostProcessingDockWidget::s_EditSeams.askYesNo = [&](const QString &t, const QString &x) {
            title = t;
            text = x;
            return c.answer;
        };
        // A click on a disabled button does nothing, so the button is enabled by hand to keep the
        // test independent of when the dock enables it.
        dock->optimizerResetButton()->setEnabled(true);
        dock->optimizerResetButton()->click();
        HDRPostProcessingDockWidget::s_EditSeams.askYesNo = nullptr;
        SetMainWindowServices(savedServices);
        EXPECT_EQ(title, c.questionShown ? tr("Alle Trends löschen?") : QString());
        EXPECT_EQ(text, c.questionShown ? tr("Sollen alle Trends gelöscht werden?") : QString());
        EXPECT_EQ(QFile::exists(m_folder + "optimizer.ini"), !c.reset);
        EXPECT_NEAR(dock->optimizerTrend(3), c.reset ? 0.0f : 0.4f, 1e-6f);
        // The saved trend shares the fate of the current one: both go with a yes, both stay with a
        // no.
        EXPECT_EQ(dock->optimizerSavedTrend(3), c.reset ? 0.0f : 0.4f);
    }
}

// ---------------------------------------------------------------- structure

TEST_F(AssistantsTest, StructureTypesRememberTheirValues)
{
    dock->structureTypeButton(1)->click();
    EXPECT_EQ(dock->GetStructureTyp(), 1);
    // Four different values, so that a mix-up between sliders shows as well as a lost value.
    const float v[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (int i = 0; i < 4; ++i)
        dock->structureValueSlider(i)->setValueRelative(v[i]);
    // Changing the type stores the sliders under type 1 before those of type 5 are loaded; type 1
    // gets them back below.
    dock->structureTypeButton(5)->click();
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(dock->structureValueSlider(i)->getValueRelative(), 1.0f) << i;  // never used
    dock->structureTypeButton(1)->click();
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(dock->structureValueSlider(i)->getValueRelative(), v[i], 0.01f) << i;

    // Type 9: three sliders with their titles and the class colours.
    dock->structureTypeButton(9)->click();
    // Visibility is again read with isHidden because the window is not shown. Slider 3 is hidden
    // for this type, yet all four class colours are still defined.
    EXPECT_FALSE(dock->structureValueSlider(2)->isHidden());
    EXPECT_TRUE(dock->structureValueSlider(3)->isHidden());
    const uint32_t colours[4] = {0xDFDF7F, 0xBFBFBF, 0x1F1F7F, 0x0F0F0F};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dock->structureColor(i), colours[i]) << i;
    EXPECT_TRUE(dock->structureShowButton()->isEnabled());

    // To zero twice publishes (and recomputes) once.
    recomputes = 0;
    // The second click finds the sliders at zero already and must not emit the signal again.
    dock->structureZeroButton()->click();
    dock->structureZeroButton()->click();
    EXPECT_EQ(recomputes, 1);

    // Clicking the chosen type keeps it and stores the sliders as type 0's.
    dock->structureTypeButton(9)->click();
    EXPECT_EQ(dock->GetStructureTyp(), 9);
    // The sliders were set to zero just before, which is what makes the stored 0.0 recognisable: a
    // type never used shows 1.0.
    EXPECT_EQ(dock->structureMemory(0, 0), 0.0f);

    // Type 0 unchecks and disables show-detection.
    dock->structureShowButton()->click();
    EXPECT_TRUE(dock->structureShowButton()->isChecked());
    // The button was checked a moment ago, so the next two checks see type 0 take the check mark
    // away as well as disable the button.
    dock->structureTypeButton(0)->click();
    EXPECT_FALSE(dock->structureShowButton()->isChecked());
    EXPECT_FALSE(dock->structureShowButton()->isEnabled());
    EXPECT_TRUE(dock->structureValueSlider(0)->isHidden());
}

TEST_F(AssistantsTest, StructureSlotFromAnotherSenderChangesNothing)
{
    dock->structureTypeButton(2)->click();
    // A copy of the whole memory, 11 types with 4 values each, since a slot that took the wrong
    // type could write into the row of another one.
    float before[11][4];
    for (int t = 0; t < 11; ++t)
        for (int i = 0; i < 4; ++i)
            before[t][i] = dock->structureMemory(t, i);
    recomputes = 0;
    // Invoked this way the slot has no type button as its sender and cannot tell which type is
    // meant, so it must leave type, memory and image alone.
    QMetaObject::invokeMethod(dock, "structureTypButtonClicked");
    EXPECT_EQ(dock->GetStructureTyp(), 2);
    EXPECT_EQ(recomputes, 0);
    for (int t = 0; t < 11; ++t)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dock->structureMemory(t, i), before[t][i]);
    // The values setter moves the sliders without a signal.
    dock->SetStructureValues(0.25f, 1, 1, 1, 1);
    // No signal means no recomputation: the caller of the setter decides when the image is
    // computed again.
    EXPECT_EQ(recomputes, 0);
    EXPECT_FLOAT_EQ(dock->structureSmoothingSlider()->getValueRelative(), 0.25f);
}

} // namespace
