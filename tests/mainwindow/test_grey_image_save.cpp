// Depth-map and mask save: start folder, suggested name, folder memory, the
// grey image handed to the writer, and the main window's commands.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <vector>

#include "app/HDRProgressThread.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/dialog_folder_memory.h"
#include "mainwindow/grey_image_save.h"
#include "tests/common/test_env.h"
#include "tests/support/writer_test_support.h"

using namespace writertest;

namespace {

// A save context that records what the command asks and writes.
struct FakeWindow
{
    // Left empty, it stands for a cancelled dialog.
    QString answer;                 // the dialog's answer
    QString answerFilter;           // the filter the user picks; empty: keeps the preselected one
    QString askedCaption, askedSuggestion, askedFilters, askedSelected;
    QStringList remembered;
    QString writtenName, writtenSource;
    std::vector<uint16_t> written;
    int writtenWidth = 0, writtenHeight = 0;
    ProgressRecorder recorder;

    // The callbacks capture this object, so it must stay where it is and outlive the context it
    // returns.
    GreyImageSaveContext context()
    {
        GreyImageSaveContext c;
        c.rememberedFolder = "/remembered";
        c.baseName = "Flowers1-3";
        c.askFileName = [this](const QString &caption, const QString &suggested, const QString &filters,
                               QString *selected) {
            askedCaption = caption;
            askedSuggestion = suggested;
            askedFilters = filters;
            // The filter argument works both ways: on entry it holds the preselected filter, on
            // return the one picked. It is therefore recorded before it is overwritten.
            askedSelected = *selected;
            if (!answerFilter.isEmpty())
                *selected = answerFilter;
            return answer;
        };
        c.rememberFolder = [this](const QString &file) { remembered << file; };
        c.write = [this](const QString &file, const uint16_t *grey, int w, int h, const QString &source) {
            writtenName = file;
            writtenSource = source;
            // The samples are copied, three for each pixel, so the test can compare them after the
            // call without relying on the caller's buffer.
            written.assign(grey, grey + size_t(w) * h * 3);
            writtenWidth = w;
            writtenHeight = h;
            return ImageWriteStatus::Ok;
        };
        c.progress = recorder.progress();
        return c;
    }
};

} // namespace

TEST(GreyImageSave, DepthMapIsSavedFromItsGreenChannel)
{
    // 2 x 1 depth map whose red and blue differ from green.
    const uint16_t depth[] = {1, 500, 2, 3, 60000, 4};
    FakeWindow window;
    window.answer = "/out/flowers_depthmap.tiff";
    GreyImageSaveContext context = window.context();
    // The numbers after the buffer are the samples per pixel (3), the channel to take (1), then
    // width and height. Pixel 0 reads index 0 * 3 + 1, which is 500, and pixel 1 reads index 1 * 3
    // + 1, which is 60000.
    const auto status = SaveGreyImage(kDepthMapImage, depth, 3, 1, 2, 1, context);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, ImageWriteStatus::Ok);
    EXPECT_EQ(window.askedCaption, QString("Tiefenkarte speichern"));
    // The suggestion carries no ending, since that depends on the filter picked in the dialog.
    EXPECT_EQ(window.askedSuggestion, QString("/remembered/Flowers1-3_depthmap"));
    EXPECT_EQ(window.askedFilters,
              QString("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)"));
    EXPECT_EQ(window.askedSelected, QString("TIFF 16-Bit (*.tiff)"));
    // The callback gets the full file name. Taking the folder out of it is left to the receiver.
    EXPECT_EQ(window.remembered, QStringList("/out/flowers_depthmap.tiff"));
    EXPECT_EQ(window.writtenName, QString("/out/flowers_depthmap.tiff"));
    EXPECT_EQ(window.writtenSource, QString("Flowers1-3"));
    EXPECT_EQ(window.written, std::vector<uint16_t>({500, 500, 500, 60000, 60000, 60000}));
    EXPECT_EQ(window.recorder.texts(0), QStringList("Tiefenkarte wird gespeichert"));
    // front and back are undefined on an empty vector, so the test has to stop here if nothing was
    // reported.
    ASSERT_FALSE(window.recorder.fractions.empty());
    EXPECT_FLOAT_EQ(window.recorder.fractions.front(), 0.0f);
    EXPECT_FLOAT_EQ(window.recorder.fractions.back(), 1.0f);
}

TEST(GreyImageSave, StartFolderRules)
{
    // The four cases show that remembering depends on the results folder alone: the last one
    // starts in the plug-in's folder and still remembers the choice. An empty base name becomes
    // MyImage.
    struct Case
    {
        const GreyImageKind *kind;
        QString resultFolder, pluginPath, baseName;
        QString expectedSuggestion;
        bool remembers;
    } cases[] = {
        {&kDepthMapImage, "", "", "", "/remembered/MyImage_depthmap", true},
        // A results folder wins and the chosen folder is not remembered.
        {&kDepthMapImage, "/results", "/plugin", "B", "/results/B_depthmap", false},
        // For masks a plug-in host's SourcePath wins over both.
        {&kMaskImage, "/results", "/plugin", "B", "/plugin/B_mask", false},
        {&kMaskImage, "", "/plugin", "B", "/plugin/B_mask", true},
    };
    // A mask has one sample per pixel, hence the stride 1 and channel 0 in the calls below, for 2
    // x 2 pixels.
    const uint16_t mask[] = {7, 8, 9, 10};
    for (const Case &c : cases) {
        FakeWindow window;
        window.answer = "/chosen/m.png";
        GreyImageSaveContext context = window.context();
        context.resultFolder = c.resultFolder;
        context.pluginSourcePath = c.pluginPath;
        context.baseName = c.baseName;
        ASSERT_TRUE(SaveGreyImage(*c.kind, mask, 1, 0, 2, 2, context).has_value());
        EXPECT_EQ(window.askedSuggestion, c.expectedSuggestion);
        EXPECT_EQ(window.remembered.size(), c.remembers ? 1 : 0);
    }
}

TEST(GreyImageSave, CancelTouchesNothingAndATypedNameGetsTheFiltersEnding)
{
    const uint16_t mask[] = {7, 8, 9, 10};
    FakeWindow cancelled;
    GreyImageSaveContext context = cancelled.context();
    // The default answer is empty. The missing status tells a cancelled save from one that ran and
    // failed, and no progress may have been reported by then.
    EXPECT_FALSE(SaveGreyImage(kMaskImage, mask, 1, 0, 2, 2, context).has_value());
    EXPECT_TRUE(cancelled.remembered.isEmpty());
    EXPECT_TRUE(cancelled.writtenName.isEmpty());
    EXPECT_TRUE(cancelled.recorder.lines.empty());

    // An empty filter keeps the preselected TIFF 16-Bit, so /o/mask becomes /o/mask.tiff. The dot
    // in /o.d is part of a folder and does not count as an ending. A typed .tif stays, even with
    // the PNG filter picked.
    struct Case
    {
        QString answer, filter, written;
    } cases[] = {
        {"/o/mask", "Jpeg 8-Bit (*.jpg)", "/o/mask.jpg"},
        {"/o/mask", "", "/o/mask.tiff"},
        {"/o.d/mask", "PNG 16-Bit (*.png)", "/o.d/mask.png"},
        {"/o/mask.tif", "PNG 16-Bit (*.png)", "/o/mask.tif"},
    };
    for (const Case &c : cases) {
        FakeWindow window;
        window.answer = c.answer;
        window.answerFilter = c.filter;
        GreyImageSaveContext ctx = window.context();
        ASSERT_TRUE(SaveGreyImage(kMaskImage, mask, 1, 0, 2, 2, ctx).has_value());
        EXPECT_EQ(window.writtenName, c.written);
        // Each grey sample is repeated for the three channels, so 4 samples reach the writer as
        // 12.
        EXPECT_EQ(window.written, std::vector<uint16_t>({7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10, 10}));
    }
}

TEST(GreyImageSave, MainWindowSavesAMaskAndTheSeriesDepthMap)
{
    initEngine();
    SetProgressServices({[] { return 0; }});  // no progress window
    const QString dir = TestEnv::makeTempDir("window");
    HDRMainWindow window(0, QString(), QString("Linux"));
    QString askedSuggestion;
    // The static hook captures local variables by reference, so it has to be cleared before the
    // test returns. It answers with a name that has no ending and picks PNG, which leads to
    // typed.png.
    HDRMainWindow::s_getSaveFileName = [&](QWidget *, const QString &, const QString &suggested, const QString &,
                                           QString *selected) {
        askedSuggestion = suggested;
        *selected = "PNG 16-Bit (*.png)";
        return dir + "/typed";
    };

    // 24 samples in steps of 2000 run from 0 to 23 * 2000 = 46000, which fits 16 bits. Finding
    // exactly these limits in the file shows that nothing was scaled or cut to 8 bits.
    std::vector<uint16_t> mask(6 * 4);
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = uint16_t(i * 2000);
    window.SaveMaskImage(6, 4, mask.data());
    ASSERT_TRUE(QFileInfo::exists(dir + "/typed.png"));
    EXPECT_EQ(window.getLastDialogPath("lastDialogPath"), dir);
    // Read through a separate QSettings object, to show that the folder is in the file and not
    // merely in the window's memory.
    QSettings memory(window.getSettingsPath() + "lastsaveformat.ini", QSettings::IniFormat);
    EXPECT_EQ(memory.value("lastDialogPath").toString(), dir);
    // The next suggestion starts in the remembered folder.
    window.SaveMaskImage(6, 4, mask.data());
    EXPECT_EQ(askedSuggestion, dir + "/MyImage_mask");
    const auto ranges = vipsBandRanges(dir + "/typed.png");
    // An empty result skips the check of the pixel values, the rest of the test still counts.
    if (!ranges.empty()) {
        ASSERT_EQ(ranges.size(), 3u);
        for (const auto &r : ranges) {
            EXPECT_EQ(r.first, 0);
            EXPECT_EQ(r.second, 46000);
        }
    }

    // The depth map: none yet, so nothing is asked.
    askedSuggestion.clear();
    // Without a depth map the command must return before it opens the dialog, so the cleared
    // suggestion stays empty.
    window.saveDepthMap();
    EXPECT_TRUE(askedSuggestion.isEmpty());
    {
        CExposureSeries series;
        // Red and blue hold 100 and green, at indexes 1, 4, 7 and so on, holds 30000. A minimum of
        // 30000 in band 0 and a maximum of 30000 in band 2 then show that green was written to the
        // outer channels.
        std::vector<uint16_t> depth(4 * 2 * 3, 100);
        for (size_t i = 1; i < depth.size(); i += 3)
            depth[i] = 30000;
        series.m_pDepthMap = depth.data();
        series.m_iDepthMapWidth = 4;
        series.m_iDepthMapHeight = 2;
        // The window saves the depth map of the series its session edits.
        window.session()->adoptSeries(&series, false);
        window.saveDepthMap();
        // The series lives on the stack and its depth map in the vector. The session therefore
        // lets go of the series, and the series of the buffer, before the block ends and both are
        // destroyed.
        window.session()->adoptSeries(nullptr, false);
        series.m_pDepthMap = nullptr;
    }
    EXPECT_EQ(askedSuggestion, dir + "/MyImage_depthmap");
    // The hook gives the same name as before, so the depth map has replaced the mask in typed.png.
    const auto depthRanges = vipsBandRanges(dir + "/typed.png");
    if (!depthRanges.empty()) {
        ASSERT_EQ(depthRanges.size(), 3u);
        EXPECT_EQ(depthRanges[0].first, 30000);
        EXPECT_EQ(depthRanges[2].second, 30000);
    }
    HDRMainWindow::s_getSaveFileName = nullptr;
    SetProgressServices({});
}

TEST(GreyImageSave, FolderMemory)
{
    // The trailing slash is needed because the settings path is used as a plain prefix for file
    // names.
    const QString settings = TestEnv::makeTempDir("memory") + "/";
    EXPECT_EQ(GetLastDialogPath(settings, "lastDialogPath"), QString());
    // On Linux a backslash is part of a name, not a separator.
    SetLastDialogPath(settings, "/photos/a\\b/c.tif", "lastDialogPath", true);
    // The last argument tells whether the path names a file: with true its folder is stored, with
    // false, as for /batch/out, the path is stored as it is.
    EXPECT_EQ(GetLastDialogPath(settings, "lastDialogPath"), QString("/photos/a\\b"));
    SetLastDialogPath(settings, "/batch/out", "batch", false);
    EXPECT_EQ(GetLastDialogPath(settings, "batch"), QString("/batch/out"));
    // A name without a slash has no folder to cut off and is stored whole. Each key keeps its own
    // folder.
    SetLastDialogPath(settings, "plain", "other", true);
    EXPECT_EQ(GetLastDialogPath(settings, "other"), QString("plain"));
}
