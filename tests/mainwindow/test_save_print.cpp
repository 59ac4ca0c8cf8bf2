// Saving and printing the result image and the shared file dialogs: the
// folder and format memory, what is written in each stage and at which size,
// the print layout and a printed PDF, and the start folders of the image and
// curve dialogs. Written files are read back with ImageMagick and poppler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <FreeImage.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "formats/qt_freeimage.h"
#include "exposure/series_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "formats/image_file_writer.h"
#include "mainwindow/result_save_formats.h"
#include "tools/CCropLabel.h"
#include "tools/CCropSubtitleControls.h"
#include "tools/CCropTopControls.h"
#include "tools/CCropWindow.h"
#include "gui/CComboBox.h"
#include "docks/HDRImagePreview.h"
#include "tests/support/window_work_folder.h"
#include "tests/support/writer_test_support.h"
#include "pipeline/CPostProcessing.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"

namespace {

struct Box
{
    int icon;
    QString title, text;
};

struct DialogCall
{
    QString caption, folder, filter, selected;
};

const QString kKey = QStringLiteral("lastDialogPath");

class SavePrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The crop window accepted with no crop, without running it; the
        // crop window's own test clears this.
        HDRMainWindow::s_showResultCropWindow = [](SCropData *) { return true; };
        HDRMainWindow::s_messageBox = [this](int icon, const QString &title, const QString &text, const QString &,
                                             const QString &) {
            boxes.push_back({icon, title, text});
            return answerYes;
        };
        HDRMainWindow::s_getSaveFileName = [this](QWidget *, const QString &caption, const QString &suggested,
                                                  const QString &filter, QString *selected) {
            saveCalls.push_back({caption, suggested, filter, selected ? *selected : QString()});
            if (selected && !answerFilter.isEmpty())
                *selected = answerFilter;
            return answer;
        };
        HDRMainWindow::s_getOpenFileName = [this](QWidget *, const QString &caption, const QString &folder,
                                                  const QString &filter, QString *) {
            openCalls.push_back({caption, folder, filter, QString()});
            return answer;
        };
        if (CSessionSettings *session = CSessionSettings::instance()) {
            session->previewMode = false;
            session->realTimeMode = true;
        }
        // No progress window: an error line would wait for its continue button.
        SetProgressServices({[] { return 0; }});
        m_previousExposure = GetExposureServices();
        SExposureServices services;
        services.previewMode = [] {
            const CSessionSettings *session = CSessionSettings::instance();
            return session && session->previewMode;
        };
        SetExposureServices(services);
        m_previousSeries = GetSeriesServices();
        SSeriesServices series;
        series.realtimeMode = [] { return true; };
        series.setPreviewMode = [](bool on) {
            if (CSessionSettings *session = CSessionSettings::instance())
                session->previewMode = on;
        };
        SetSeriesServices(series);
    }
    void TearDown() override
    {
        HDRMainWindow::s_messageBox = nullptr;
        HDRMainWindow::s_getSaveFileName = nullptr;
        HDRMainWindow::s_getOpenFileName = nullptr;
        HDRMainWindow::s_execPrintDialog = nullptr;
        HDRMainWindow::s_showResultCropWindow = nullptr;
        HDRMainWindow::s_messageTarget = nullptr;
        SetExposureServices(m_previousExposure);
        SetSeriesServices(m_previousSeries);
        SetProgressServices({});
        if (CSessionSettings *session = CSessionSettings::instance())
            session->previewMode = false;
    }

    static QString photo(const char *name)
    {
        return TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/") + QString::fromLatin1(name);
    }

    // Flowers2 rescaled (or cropped to a square) into the work folder.
    QString derivedPhoto(const char *name, int width, int height, bool crop)
    {
        FIBITMAP *dib = QtFreeImage_Load(FIF_JPEG, photo("Flowers2.jpg"), 0);
        EXPECT_NE(dib, nullptr);
        FIBITMAP *out = crop ? FreeImage_Copy(dib, 0, 0, width, height)
                             : FreeImage_Rescale(dib, width, height, FILTER_BILINEAR);
        const QString path = m_work + QStringLiteral("/") + QString::fromLatin1(name);
        EXPECT_TRUE(QtFreeImage_Save(FIF_JPEG, out, path, JPEG_QUALITYSUPERB));
        FreeImage_Unload(out);
        FreeImage_Unload(dib);
        return path;
    }

    // The per-user memories and options as on a fresh profile (the tests of
    // this program share one home folder).
    static void freshProfile(HDRMainWindow &w)
    {
        for (const char *file : {"lastsaveformat.ini", "lastfilefilter.ini", "options.ini"})
            QFile::remove(w.getSettingsPath() + QLatin1String(file));
        w.optionsWindow()->setDefaultValues(true, true, true, true, true);
    }

    static void writeOption(HDRMainWindow &w, const char *key, const QVariant &value)
    {
        QSettings settings(w.getSettingsPath() + QStringLiteral("options.ini"), QSettings::IniFormat);
        settings.setValue(QLatin1String(key), value);
        settings.sync();
        // The options window's controls are the live values: it reads the file.
        w.optionsWindow()->loadSettings();
    }

    static QVariant memory(HDRMainWindow &w, const char *key)
    {
        return QSettings(w.getSettingsPath() + QStringLiteral("lastsaveformat.ini"), QSettings::IniFormat)
            .value(QLatin1String(key));
    }

    // "width height depth mean deviation" as ImageMagick reads the file.
    static QStringList identify(const QString &path)
    {
        const QString out = writertest::runTool(
            QStringLiteral("identify"),
            {QStringLiteral("-format"), QStringLiteral("%w %h %z %[fx:mean] %[fx:standard_deviation]"), path});
        return out.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    static void switchPreviewMode(HDRMainWindow &w, bool on)
    {
        w.imagePreview()->setPreviewModeChecked(on);
        ASSERT_EQ(CSessionSettings::instance()->previewMode, on);
    }

    TestEnv::WindowWorkFolder m_workFolder{QStringLiteral("save-print")};
    const QString m_work = m_workFolder.path();
    std::vector<Box> boxes;
    std::vector<DialogCall> saveCalls, openCalls;
    QString answer, answerFilter;
    bool answerYes = false;
    SExposureServices m_previousExposure;
    SSeriesServices m_previousSeries;
};

// ------------------------------------------------------------ crop window

namespace {

// Inside the result crop window's modal loop: the preset, then the steps,
// then the accept button.
void cropInWindow(CCropWindow *window, CAspectRatio::ERatios preset, std::function<void()> steps)
{
    QTimer::singleShot(0, window, [window, preset, steps] {
        GUI::CComboBox *box = window->TopControls()->ComboBox();
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).isValid() && CAspectRatio::FromVariant(box->itemData(i)) == preset)
                box->setCurrentIndex(i);
        if (steps)
            steps();
        window->OnAccept();
    });
}

// The size of a saved file, each side within one pixel.
void expectSize(const QStringList &identified, int width, int height)
{
    ASSERT_GE(identified.size(), 2);
    EXPECT_NEAR(identified[0].toInt(), width, 1);
    EXPECT_NEAR(identified[1].toInt(), height, 1);
}

} // namespace

// The real crop window on OldHouse2 (1080 x 720 in the result stage): the
// accepted crop cuts the saved file, a subtitle changes only its bottom band,
// and a 16:9 preset gives the 16:9 shape.
TEST_F(SavePrintTest, CropWindowShapesTheSavedResult)
{
    HDRMainWindow w(0, TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"),
                    QStringLiteral("Linux"));
    freshProfile(w);
    ASSERT_NE(w.exposureSeries(), nullptr);
    CPostProcessing chain;
    w.updatePostProcessing(&chain, nullptr);
    w.switchWorkStage(4);
    writeOption(w, "automatics/m_pAutoSaveImageCropWindowCheckBox", true);
    HDRMainWindow::s_showResultCropWindow = nullptr;
    CCropWindow *window = w.cropWindow(0);
    ASSERT_NE(window, nullptr);
    const QString shots = qEnvironmentVariable("TV_SCREENSHOT_DIR");

    cropInWindow(window, CAspectRatio::eRATIO_FREE, [window] {
        Helper::CClampedRectF rel;
        rel.Set(0.25f, 0.25f, 0.75f, 0.75f);
        window->Label()->SetCropFromRelative(rel);
        window->UpdateView(3);
    });
    answer = m_work + "/quarter.tif";
    ASSERT_EQ(w.saveResultImage(QString(), false, nullptr), ImageWriteStatus::Ok);
    expectSize(identify(answer), 540, 360);

    // The whole image, without and with a subtitle.
    cropInWindow(window, CAspectRatio::eRATIO_FREE, [window] { window->TopControls()->OnAspectReset(); });
    answer = m_work + "/plain.png";
    ASSERT_EQ(w.saveResultImage(QString(), false, nullptr), ImageWriteStatus::Ok);
    cropInWindow(window, CAspectRatio::eRATIO_FREE, [window, shots] {
        window->TopControls()->OnAspectReset();
        window->SubtitleControls()->TextField()->setText(QStringLiteral("Altes Haus"));
        if (!shots.isEmpty())
            window->grab().save(shots + QStringLiteral("/crop_window_subtitle.png"));
    });
    answer = m_work + "/subtitle.png";
    ASSERT_EQ(w.saveResultImage(QString(), false, nullptr), ImageWriteStatus::Ok);
    const QImage plain(m_work + "/plain.png"), titled(m_work + "/subtitle.png");
    ASSERT_EQ(plain.size(), QSize(1080, 720));
    ASSERT_EQ(titled.size(), QSize(1080, 720));
    int firstChangedRow = -1;
    for (int y = 0; y < 720 && firstChangedRow < 0; ++y)
        for (int x = 0; x < 1080; ++x)
            if (plain.pixel(x, y) != titled.pixel(x, y)) {
                firstChangedRow = y;
                break;
            }
    EXPECT_GE(firstChangedRow, 720 / 2) << "the subtitle reaches above the bottom band";
    EXPECT_GE(firstChangedRow, 0) << "no subtitle printed";

    cropInWindow(window, CAspectRatio::eRATIO_MONITOR_08, [window, shots] {
        window->SubtitleControls()->TextField()->clear();
        window->TopControls()->OnHelperChanged(2);
        if (!shots.isEmpty())
            window->grab().save(shots + QStringLiteral("/crop_window_16_9.png"));
    });
    answer = m_work + "/wide.tif";
    ASSERT_EQ(w.saveResultImage(QString(), false, nullptr), ImageWriteStatus::Ok);
    expectSize(identify(answer), 1080, 608);
}

// ------------------------------------------------------------ dialog memory

TEST_F(SavePrintTest, DialogMemoryTable)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    freshProfile(w);
    ASSERT_NE(w.exposureSeries(), nullptr);
    w.switchWorkStage(2);
    const QString first = TestEnv::makeTempDir("first"), second = TestEnv::makeTempDir("second");

    // Fresh profile: the pictures folder with the proposed name, "Jpeg 8-Bit"
    // preselected. An upper-case ".TIFF" is index 2 and written as 16-bit.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_TRUE(QDir().mkpath(pictures));
    answer = first + "/x.TIFF";
    ASSERT_EQ(w.saveResultImage(QString(), false, nullptr), ImageWriteStatus::Ok);
    ASSERT_EQ(saveCalls.size(), 1u);
    EXPECT_EQ(saveCalls[0].caption, QStringLiteral("Ergebnisbild speichern"));
    EXPECT_EQ(saveCalls[0].folder, pictures + "/" + w.exposureSeries()->GetResultFileName(30));
    EXPECT_EQ(saveCalls[0].selected, QStringLiteral("Jpeg 8-Bit (*.jpg)"));
    EXPECT_EQ(saveCalls[0].filter, QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;"
                                                  "PNG 16-Bit (*.png);;PPM 16-Bit (*.ppm);;Jpeg 16-Bit (*.jp2)"));
    EXPECT_EQ(memory(w, "lastSavedFormat").toUInt(), 2u);
    EXPECT_EQ(memory(w, "lastDialogPath").toString(), first);
    EXPECT_EQ(identify(answer).mid(0, 3), (QStringList{"1080", "720", "16"}));

    // The next dialog starts there on "TIFF 16-Bit"; ".exr" is index 4.
    answer = second + "/y.exr";
    ASSERT_EQ(w.saveResultImage(QString(), false, nullptr), ImageWriteStatus::Ok);
    ASSERT_EQ(saveCalls.size(), 2u);
    EXPECT_EQ(saveCalls[1].folder, first + "/" + w.exposureSeries()->GetResultFileName(30));
    EXPECT_EQ(saveCalls[1].selected, QStringLiteral("TIFF 16-Bit (*.tiff)"));
    EXPECT_EQ(memory(w, "lastSavedFormat").toUInt(), 4u);
    EXPECT_TRUE(QFile::exists(answer));

    // A name without an ending gets the chosen filter's ending.
    answer = second + "/plain";
    answerFilter = QStringLiteral("PNG 16-Bit (*.png)");
    QString written;
    ASSERT_EQ(w.saveResultImage(QString(), false, &written), ImageWriteStatus::Ok);
    EXPECT_EQ(saveCalls[2].selected, QStringLiteral("Open EXR (*.exr)"));
    EXPECT_EQ(written, second + "/plain.png");
    EXPECT_EQ(identify(written).mid(0, 3), (QStringList{"1080", "720", "16"}));
    EXPECT_EQ(memory(w, "lastSavedFormat").toUInt(), 7u);
    answerFilter.clear();

    // With a result folder set it is the start, and the memory keeps its folder.
    const QString results = TestEnv::makeTempDir("results");
    writeOption(w, "paths/results", results);
    answer = first + "/r.jpg";
    ASSERT_EQ(w.saveResultImage(QString(), false, nullptr), ImageWriteStatus::Ok);
    EXPECT_TRUE(saveCalls.back().folder.startsWith(results + "/"));
    EXPECT_EQ(memory(w, "lastDialogPath").toString(), second);
    EXPECT_EQ(memory(w, "lastSavedFormat").toUInt(), 1u);
    writeOption(w, "paths/results", QString());

    // Called with a name: no dialog; send-to leaves both memories alone, a
    // plain call stores only the format.
    const size_t dialogs = saveCalls.size();
    ASSERT_EQ(w.saveResultImage(first + "/send.tif", true, nullptr), ImageWriteStatus::Ok);
    EXPECT_EQ(memory(w, "lastSavedFormat").toUInt(), 1u);
    ASSERT_EQ(w.saveResultImage(first + "/named.ppm", false, nullptr), ImageWriteStatus::Ok);
    EXPECT_EQ(memory(w, "lastSavedFormat").toUInt(), 9u);
    EXPECT_EQ(saveCalls.size(), dialogs);
    EXPECT_EQ(memory(w, "lastDialogPath").toString(), second);
    EXPECT_EQ(identify(first + "/send.tif").mid(0, 3), (QStringList{"1080", "720", "8"}));

    // Cancel: nothing written, nothing remembered.
    answer.clear();
    EXPECT_EQ(w.saveResultImage(QString(), false, nullptr), std::nullopt);
    EXPECT_EQ(memory(w, "lastDialogPath").toString(), second);

    // A path without "/" is kept whole; a backslash is part of a Linux name.
    w.setLastDialogPath(QStringLiteral("plain.tif"), kKey, true);
    EXPECT_EQ(w.getLastDialogPath(kKey), QStringLiteral("plain.tif"));
    w.setLastDialogPath(QStringLiteral("/a\\b/c.tif"), kKey, true);
    EXPECT_EQ(w.getLastDialogPath(kKey), QStringLiteral("/a\\b"));
    // The open dialogs' filter memory.
    EXPECT_EQ(w.getLastFileFilter(), QString());
    w.setLastFileFilter(QStringLiteral("PNG (*.png)"));
    EXPECT_EQ(w.getLastFileFilter(), QStringLiteral("PNG (*.png)"));
    EXPECT_TRUE(QFile::exists(w.getSettingsPath() + "lastfilefilter.ini"));
}

TEST_F(SavePrintTest, FormatIndexAndFilterTables)
{
    const struct
    {
        const char *name;
        int index;
    } rows[] = {{"a.tif", 0}, {"a.JPG", 1}, {"a.Tiff", 2}, {"a.hdr", 3}, {"a.exr", 4}, {"a.tif32", 5},
                {"a.pfm", 6}, {"a.png", 7}, {"a.jp2", 8},  {"a.ppm", 9}, {"a.jpeg", -1}, {"tif", -1}};
    for (const auto &r : rows)
        EXPECT_EQ(ResultSaveFormatIndex(QString::fromLatin1(r.name)), r.index) << r.name;
    EXPECT_EQ(ResultSaveFormatFilter(5), QStringLiteral("TIFF 32-Bit (*.tif32 *.tif)"));
    EXPECT_EQ(ResultSaveFormatFilter(10), QString());
    EXPECT_EQ(ResultSaveFormatFilter(-1), QString());
}

// Qt's own save dialog, driven as the active modal widget: a remembered
// filter outside the list opens it on its first filter, and the default
// ending follows the filter the user picks.
TEST_F(SavePrintTest, RealSaveDialogAddsTheChosenFiltersEnding)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    freshProfile(w);
    ASSERT_NE(w.exposureSeries(), nullptr);
    w.switchWorkStage(2);
    HDRMainWindow::s_getSaveFileName = nullptr;
    const QString folder = TestEnv::makeTempDir("real-dialog");
    w.setLastDialogPath(folder + "/old.exr", kKey, true);
    QSettings(w.getSettingsPath() + "lastsaveformat.ini", QSettings::IniFormat).setValue("lastSavedFormat", 4);

    QString firstFilter, suffixBefore, suffixAfter;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        firstFilter = dialog->selectedNameFilter();
        suffixBefore = dialog->defaultSuffix();
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!combo || !edit) {
            dialog->reject();
            return;
        }
        combo->setCurrentIndex(3);
        emit combo->textActivated(combo->currentText());
        emit combo->activated(3);
        suffixAfter = dialog->defaultSuffix();
        edit->setText(QStringLiteral("typed"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QString written;
    EXPECT_EQ(w.saveResultImage(QString(), false, &written), ImageWriteStatus::Ok);
    ASSERT_TRUE(seen);
    EXPECT_EQ(firstFilter, QStringLiteral("TIF 8-Bit (*.tif)"));
    EXPECT_EQ(suffixBefore, QStringLiteral("tif"));
    EXPECT_EQ(suffixAfter, QStringLiteral("png"));
    EXPECT_EQ(written, folder + "/typed.png");
    EXPECT_EQ(identify(written).mid(0, 3), (QStringList{"1080", "720", "16"}));
}

// ------------------------------------------------------------ what is saved

TEST_F(SavePrintTest, EachStageSavesItsOwnImage)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    freshProfile(w);
    CExposureSeries *series = w.exposureSeries();
    ASSERT_NE(series, nullptr);
    const size_t values = size_t(series->m_iWidth) * size_t(series->m_iHeight) * 3;

    // Post-processing stage: the chain's result (the photograph), even when
    // the series' own image is flat grey.
    CPostProcessing chain;
    w.updatePostProcessing(&chain, nullptr);
    std::fill(series->m_pImage, series->m_pImage + values, quint16(32768));
    ASSERT_EQ(w.saveResultImage(m_work + "/post.tiff", false, nullptr), ImageWriteStatus::Ok);
    QStringList post = identify(m_work + "/post.tiff");
    ASSERT_EQ(post.size(), 5);
    EXPECT_EQ(post.mid(0, 3), (QStringList{"1080", "720", "16"}));
    EXPECT_GT(post[4].toDouble(), 0.05);

    // HDR stage: the series' image.
    w.editExposureLatitude();
    std::fill(series->m_pImage, series->m_pImage + values, quint16(32768));
    ASSERT_EQ(w.saveResultImage(m_work + "/hdr.tiff", false, nullptr), ImageWriteStatus::Ok);
    QStringList hdr = identify(m_work + "/hdr.tiff");
    ASSERT_EQ(hdr.size(), 5);
    EXPECT_EQ(hdr.mid(0, 3), (QStringList{"1080", "720", "16"}));
    EXPECT_NEAR(hdr[3].toDouble(), 0.5, 0.001);
    EXPECT_LT(hdr[4].toDouble(), 0.001);
}

TEST_F(SavePrintTest, PreviewModeAsksAndSavesFullSize)
{
    // 1620 x 1080 is above the preview limit of one megapixel.
    HDRMainWindow w(0, derivedPhoto("large.jpg", 1620, 1080, false), QStringLiteral("Linux"));
    freshProfile(w);
    CExposureSeries *series = w.exposureSeries();
    ASSERT_NE(series, nullptr);
    CPostProcessing chain;
    w.updatePostProcessing(&chain, nullptr);
    switchPreviewMode(w, true);
    ASSERT_LT(MP_UI_GetExposureSeriesScalingFactor(), 1.0f);
    const int pw = series->m_iPreviewWidth, ph = series->m_iPreviewHeight;
    ASSERT_LT(pw, 1620);

    // "Ja": the full size is computed and written, and preview mode is back on.
    answerYes = true;
    ASSERT_EQ(w.saveResultImage(m_work + "/full.jpg", false, nullptr), ImageWriteStatus::Ok);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Warnung"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Preview-Modus! Neu berechnen?"));
    EXPECT_EQ(identify(m_work + "/full.jpg").mid(0, 2), (QStringList{"1620", "1080"}));
    EXPECT_TRUE(CSessionSettings::instance()->previewMode);
    int rw = 0, rh = 0;
    CPostProcessing::GetResultSize(&rw, &rh);
    EXPECT_EQ(rw, pw);

    // "Nein": the reduced image; send-to words the question its own way.
    answerYes = false;
    ASSERT_EQ(w.saveResultImage(m_work + "/reduced.jpg", true, nullptr), ImageWriteStatus::Ok);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, QStringLiteral("Preview-Modus! Neu berechnen für SendTo?"));
    EXPECT_EQ(identify(m_work + "/reduced.jpg").mid(0, 2),
              (QStringList{QString::number(pw), QString::number(ph)}));
}

TEST_F(SavePrintTest, NoQuestionAtFullScaleAndNothingWrittenWithoutAnImage)
{
    {
        // Preview mode on a photograph below the limit: scaling 1, no question.
        HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
        freshProfile(w);
        ASSERT_NE(w.exposureSeries(), nullptr);
        CPostProcessing chain;
        w.updatePostProcessing(&chain, nullptr);
        switchPreviewMode(w, true);
        ASSERT_FLOAT_EQ(MP_UI_GetExposureSeriesScalingFactor(), 1.0f);
        ASSERT_EQ(w.saveResultImage(m_work + "/scale1.png", false, nullptr), ImageWriteStatus::Ok);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(identify(m_work + "/scale1.png").mid(0, 2), (QStringList{"1080", "720"}));
        switchPreviewMode(w, false);

        // A result computed at another size than the one to write.
        w.updatePostProcessing(&chain, nullptr);
        const int fullWidth = w.exposureSeries()->m_iWidth;
        w.exposureSeries()->m_iWidth = fullWidth - 2;
        EXPECT_EQ(w.saveResultImage(m_work + "/mismatch.png", false, nullptr), ImageWriteStatus::InvalidImage);
        w.exposureSeries()->m_iWidth = fullWidth;
        // Freed result buffers.
        CPostProcessing::FreeWorkingBuffers();
        EXPECT_EQ(w.saveResultImage(m_work + "/freed.png", false, nullptr), ImageWriteStatus::InvalidImage);
        // A cancelled crop window writes nothing and asks for no file.
        writeOption(w, "automatics/m_pAutoSaveImageCropWindowCheckBox", true);
        w.switchWorkStage(4);
        HDRMainWindow::s_showResultCropWindow = [](SCropData *) { return false; };
        answer = m_work + "/cropped.png";
        EXPECT_EQ(w.saveResultImage(QString(), false, nullptr), std::nullopt);
        EXPECT_TRUE(saveCalls.empty());
    }
    // No series at all: no dialog, nothing written.
    HDRMainWindow empty(0, QString(), QStringLiteral("Linux"));
    freshProfile(empty);
    answer = m_work + "/none.png";
    EXPECT_EQ(empty.saveResultImage(QString(), false, nullptr), ImageWriteStatus::InvalidImage);
    EXPECT_TRUE(saveCalls.empty());
    for (const char *name : {"mismatch.png", "freed.png", "cropped.png", "none.png"})
        EXPECT_FALSE(QFile::exists(m_work + "/" + name)) << name;
    EXPECT_EQ(writertest::otherEntries(m_work, {"scale1.png", "settings"}), QStringList());
}

// With the options' crop box checked and the post-processing dock shown, the
// crop window's record reaches the writer; the dialog follows it.
TEST_F(SavePrintTest, AcceptedCropWindowPassesItsCrop)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    freshProfile(w);
    ASSERT_NE(w.exposureSeries(), nullptr);
    CPostProcessing chain;
    w.updatePostProcessing(&chain, nullptr);
    w.switchWorkStage(4);
    writeOption(w, "automatics/m_pAutoSaveImageCropWindowCheckBox", true);
    int shown = 0;
    HDRMainWindow::s_showResultCropWindow = [&shown](SCropData *crop) {
        ++shown;
        crop->bIsCropUsed = true;
        crop->rRectCropRel.SetRight(0.5f);
        crop->rRectCropRel.SetBottom(0.5f);
        return true;
    };
    answer = m_work + "/cropped.tif";
    ASSERT_EQ(w.saveResultImage(QString(), false, nullptr), ImageWriteStatus::Ok);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(saveCalls.size(), 1u);
    EXPECT_EQ(identify(answer).mid(0, 2), (QStringList{"540", "360"}));
    // Without the box, or called with a name, no crop window.
    writeOption(w, "automatics/m_pAutoSaveImageCropWindowCheckBox", false);
    ASSERT_EQ(w.saveResultImage(QString(), false, nullptr), ImageWriteStatus::Ok);
    ASSERT_EQ(w.saveResultImage(m_work + "/named.tif", false, nullptr), ImageWriteStatus::Ok);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(identify(answer).mid(0, 2), (QStringList{"1080", "720"}));
}

// ------------------------------------------------------------ printing

TEST_F(SavePrintTest, PrintLayout)
{
    const struct
    {
        QRect viewport;
        int w, h;
        QRect expected;
    } rows[] = {
        // 300 x 200 fits 100 x 66 (fraction dropped): 90 x 59 at (5, 42 + 3).
        {QRect(0, 0, 100, 150), 300, 200, QRect(5, 45, 90, 59)},
        {QRect(10, 20, 100, 150), 300, 200, QRect(15, 65, 90, 59)},
        // Tall into wide: fitted by height.
        {QRect(0, 0, 1000, 500), 200, 400, QRect(375 + 12, 25, 225, 450)},
        {QRect(0, 0, 100, 100), 0, 10, QRect()},
    };
    for (const auto &r : rows)
        EXPECT_EQ(PrintImageRect(r.viewport, r.w, r.h), r.expected) << r.w << "x" << r.h;
}

TEST_F(SavePrintTest, PrintsOneCentredPdfPage)
{
    if (!TestEnv::haveProgram("pdfinfo") || !TestEnv::haveProgram("pdftoppm"))
        GTEST_SKIP() << "poppler-utils missing";
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    freshProfile(w);
    ASSERT_NE(w.exposureSeries(), nullptr);
    const QString pdf = m_work + "/print.pdf";
    QRectF paintRect;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int resolution = 0;
    QSize device;
    HDRMainWindow::s_execPrintDialog = [&](QPrinter *printer) {
        orientation = printer->pageLayout().orientation();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        paintRect = printer->pageLayout().paintRect(QPageLayout::Point);
        resolution = printer->resolution();
        device = QSize(printer->width(), printer->height());
        return true;
    };
    w.printResultImage();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(orientation, QPageLayout::Landscape);

    const QString info = writertest::runTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());

    // One embedded image of the photograph's full size.
    const QStringList images = writertest::runTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(images.size(), 3) << images.join('\n').toStdString();
    const QStringList columns = images[2].split(' ', Qt::SkipEmptyParts);
    EXPECT_EQ(columns.mid(3, 2), (QStringList{"1080", "720"}));

    // Rendered at 72 dpi (pixels are points): the photograph covers 90 % of
    // its fitted size, centred in the printable area, and the rest is white.
    writertest::runTool("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, m_work + "/page"});
    const QImage page(m_work + "/page.png");
    ASSERT_FALSE(page.isNull());
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (qRed(p) < 245 || qGreen(p) < 245 || qBlue(p) < 245) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    ASSERT_GE(right, 0);
    ASSERT_GT(resolution, 0);
    const QRect fitted = PrintImageRect(QRect(QPoint(0, 0), device), 1080, 720);
    const double scale = 72.0 / resolution;
    const double ex = paintRect.left() + fitted.left() * scale, ey = paintRect.top() + fitted.top() * scale;
    EXPECT_NEAR(left, ex, 2.0);
    EXPECT_NEAR(top, ey, 2.0);
    EXPECT_NEAR(right + 1 - left, fitted.width() * scale, 2.0);
    EXPECT_NEAR(bottom + 1 - top, fitted.height() * scale, 2.0);
    // Centred in the printable area.
    EXPECT_NEAR((left + right + 1) / 2.0, paintRect.center().x(), 2.0);
    EXPECT_NEAR((top + bottom + 1) / 2.0, paintRect.center().y(), 2.0);
    // 90 % of the fitted width: the side margins are 5 % of it.
    EXPECT_NEAR(double(right + 1 - left) / (device.width() * scale), 0.9, 0.01);
}

TEST_F(SavePrintTest, PrintCancelMissingFolderAndSquareOrientation)
{
    HDRMainWindow w(0, derivedPhoto("square.jpg", 720, 720, true), QStringLiteral("Linux"));
    freshProfile(w);
    ASSERT_NE(w.exposureSeries(), nullptr);
    auto *preview = qobject_cast<HDRImagePreview *>(w.imagePreview());
    ASSERT_NE(preview, nullptr);
    switchPreviewMode(w, true);
    // The view kept around the print: a zoom of 150 % that the dialog's time
    // changes to 175 %.
    preview->actualSizeClicked();
    preview->zoomInClicked();
    preview->zoomInClicked();
    ASSERT_EQ(preview->zoomPercent(), 150);

    // Cancelled: a square prints portrait; nothing printed, preview mode and
    // the view are back as before, having been switched to full size meanwhile.
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    bool previewDuringDialog = true;
    HDRMainWindow::s_execPrintDialog = [&](QPrinter *printer) {
        orientation = printer->pageLayout().orientation();
        previewDuringDialog = CSessionSettings::instance()->previewMode;
        preview->zoomInClicked();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_work + "/cancelled.pdf");
        return false;
    };
    w.printResultImage();
    EXPECT_EQ(orientation, QPageLayout::Portrait);
    EXPECT_FALSE(previewDuringDialog);
    EXPECT_TRUE(CSessionSettings::instance()->previewMode);
    EXPECT_EQ(preview->zoomPercent(), 150);
    EXPECT_FALSE(preview->isFitChecked());
    EXPECT_FALSE(QFile::exists(m_work + "/cancelled.pdf"));
    EXPECT_TRUE(boxes.empty());

    // A PDF in a folder that does not exist: reported, nothing written.
    const QString missing = m_work + "/no-such-folder/out.pdf";
    HDRMainWindow::s_execPrintDialog = [&](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(missing);
        preview->zoomInClicked();
        return true;
    };
    w.printResultImage();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, int(QMessageBox::Warning));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Der Drucker konnte nicht gestartet werden."));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(CSessionSettings::instance()->previewMode);
    EXPECT_EQ(preview->zoomPercent(), 150);

    // Without a series the dialog is accepted but there is nothing to print.
    HDRMainWindow empty(0, QString(), QStringLiteral("Linux"));
    freshProfile(empty);
    HDRMainWindow::s_execPrintDialog = [&](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_work + "/empty.pdf");
        return true;
    };
    empty.printResultImage();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, QStringLiteral("Nicht genug Arbeitsspeicher vorhanden."));
    EXPECT_FALSE(QFile::exists(m_work + "/empty.pdf"));
}

// ------------------------------------------------------------ file dialogs

TEST_F(SavePrintTest, FileDialogStartFolders)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    freshProfile(w);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_TRUE(QDir().mkpath(pictures));

    // Fresh profile; cancelled dialogs change nothing.
    answer.clear();
    EXPECT_EQ(w.getOpenImageFileName(), QString());
    EXPECT_EQ(w.getOpenCurveFileName(), QString());
    EXPECT_EQ(w.getSaveCurveFileName(), QString());
    ASSERT_EQ(openCalls.size(), 2u);
    ASSERT_EQ(saveCalls.size(), 1u);
    EXPECT_EQ(openCalls[0].caption, QStringLiteral("Bild einladen"));
    EXPECT_EQ(openCalls[0].folder, pictures);
    EXPECT_EQ(openCalls[1].caption, QStringLiteral("Kurvendatei einladen"));
    EXPECT_EQ(openCalls[1].folder, w.getSettingsPath());
    EXPECT_EQ(openCalls[1].filter, QStringLiteral("Kuvendatei (*.ini)"));
    EXPECT_EQ(saveCalls[0].caption, QStringLiteral("Kurvendatei speichern"));
    EXPECT_EQ(saveCalls[0].folder, w.getSettingsPath());
    EXPECT_EQ(w.getLastDialogPath(kKey), QString());

    // An image from another folder: the curve dialogs start there.
    const QString other = TestEnv::makeTempDir("other");
    answer = other + "/picture.jpg";
    EXPECT_EQ(w.getOpenImageFileName(), answer);
    answer.clear();
    w.getOpenCurveFileName();
    w.getSaveCurveFileName();
    EXPECT_EQ(openCalls.back().folder, other);
    EXPECT_EQ(saveCalls.back().folder, other);

    // A configured preset folder wins, and a curve saved elsewhere is not remembered.
    const QString presets = TestEnv::makeTempDir("presets");
    writeOption(w, "paths/presets", presets);
    answer = TestEnv::makeTempDir("elsewhere") + "/curve.ini";
    EXPECT_EQ(w.getSaveCurveFileName(), answer);
    EXPECT_EQ(saveCalls.back().folder, presets);
    w.getOpenCurveFileName();
    EXPECT_EQ(openCalls.back().folder, presets);
    EXPECT_EQ(w.getLastDialogPath(kKey), other);
    // A configured folder that has gone counts as none: the remembered folder.
    writeOption(w, "paths/presets", m_work + "/gone");
    w.getOpenCurveFileName();
    EXPECT_EQ(openCalls.back().folder, other);

    // Images: a configured single-image folder wins over the memory, and a
    // plug-in host's SourcePath over both.
    const QString single = TestEnv::makeTempDir("single");
    writeOption(w, "paths/single", single);
    answer.clear();
    w.getOpenImageFileName();
    EXPECT_EQ(openCalls.back().folder, single);
    HDRMainWindow::s_messageTarget = [](const char *, const QStringList &) { return true; };
    QFile lif(m_work + "/handoff.lif");
    ASSERT_TRUE(lif.open(QIODevice::WriteOnly));
    lif.write("<?xml version=\"1.0\"?><Lif><ImportPath>/in</ImportPath><Image0000>a.jpg</Image0000>"
              "<ImageCount>1</ImageCount><SourcePath>/src</SourcePath></Lif>");
    lif.close();
    w.receiveMessage(lif.fileName());
    ASSERT_EQ(w.handOffValues().value(0), QStringLiteral("/src/"));
    w.getOpenImageFileName();
    EXPECT_EQ(openCalls.back().folder, QStringLiteral("/src/"));
}

} // namespace
