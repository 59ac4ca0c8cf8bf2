// The start-up installer: after it every hook of the layers below is set
// (except those whose owner the program does not have yet, listed here with
// that owner), and the hooks reach the objects that answer them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/CGlobalState.h"
#include "app/CSessionSettings.h"
#include "app/HDRStatistic.h"
#include "app/HDRProgressThread.h"
#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/progress_stages.h"
#include "docks/HDRImagePreview.h"
#include "docks/_QPreviewLabel.h"
#include "exposure/CExposureSeries.h"
#include "exposure/IExposure.h"
#include "exposure/exposure_services.h"
#include "exposure/series_services.h"
#include "gui/main_window_services.h"
#include "session/options_model.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "formats/format_services.h"
#include "formats/image_file_writer.h"
#include "painter/sepa_texture_selector.h"
#include "program/startup_hooks.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/post_processing_hooks.h"

namespace {

// ---- The registry of hook structs -------------------------------------------

// One hook of a struct as start-up left it.
struct HookState
{
    std::string name;  // "<struct>::<member>"
    // Sampled once, when the registry is built; a hook installed or cleared later does not change
    // it.
    bool set;
};

// One hook struct: its name, its size and every member's state. Every
// member is a std::function and all of them have one size, so a struct with
// a member the registry does not name fails the size check.
struct HookStruct
{
    std::string name;
    // The sizeof of the real struct, held against the number of listed members, so a forgotten
    // member shows up without any other reflection.
    size_t size;
    std::vector<HookState> members;
};

// The # operator turns the type and member into text, and the conversion to bool asks the
// std::function whether it holds a target. TV_HOOK(s, MP_CoreServices, reportProgress) gives the
// name "MP_CoreServices::reportProgress". The member is written once for both uses, so text and
// state cannot come from different members; the type is only text and has to be kept right by
// hand.
#define TV_HOOK(object, type, member) HookState{std::string(#type "::" #member), bool(object.member)}

// Builds the list afresh on each call from the structs the getters return, so the flags show the
// hooks as they are at that moment. A caller that cares about the flags installs the hooks first;
// one that needs only the names need not. A new hook has to be added to its struct's list here,
// and a new struct needs a block of its own.
std::vector<HookStruct> hookRegistry()
{
    std::vector<HookStruct> r;
    {
        const MP_CoreServices &s = MP_GetCoreServices();
        r.push_back({"MP_CoreServices", sizeof(MP_CoreServices), {TV_HOOK(s, MP_CoreServices, reportProgress)}});
    }
    {
        const SProgressServices &s = GetProgressServices();
        r.push_back({"SProgressServices", sizeof(SProgressServices), {TV_HOOK(s, SProgressServices, displayChoice)}});
    }
    {
        const SExposureServices &s = GetExposureServices();
        // Nine members are listed, so the size check expects nine times the size of one
        // std::function. A tenth hook added to the struct alone would make sizeof larger than that
        // and fail the check.
        r.push_back({"SExposureServices",
                     sizeof(SExposureServices),
                     {TV_HOOK(s, SExposureServices, addStage), TV_HOOK(s, SExposureServices, setTitle),
                      TV_HOOK(s, SExposureServices, report), TV_HOOK(s, SExposureServices, previewMode),
                      TV_HOOK(s, SExposureServices, importOptions),
                      TV_HOOK(s, SExposureServices, applyLuminanceWeights),
                      TV_HOOK(s, SExposureServices, gammaViewChecked), TV_HOOK(s, SExposureServices, isFilterPlugin),
                      TV_HOOK(s, SExposureServices, loadImage)}});
    }
    {
        const SSeriesServices &s = GetSeriesServices();
        r.push_back({"SSeriesServices",
                     sizeof(SSeriesServices),
                     {TV_HOOK(s, SSeriesServices, setPreviewMode), TV_HOOK(s, SSeriesServices, realtimeMode),
                      TV_HOOK(s, SSeriesServices, importApplication), TV_HOOK(s, SSeriesServices, usageEvent),
                      TV_HOOK(s, SSeriesServices, statisticValue), TV_HOOK(s, SSeriesServices, mergeStarted),
                      TV_HOOK(s, SSeriesServices, fitPreviewToScreenOnce), TV_HOOK(s, SSeriesServices, mergeFinished),
                      TV_HOOK(s, SSeriesServices, saveMode)}});
    }
    {
        const MainWindowServices &s = GetMainWindowServices();
        r.push_back(
            {"MainWindowServices",
             sizeof(MainWindowServices),
             {TV_HOOK(s, MainWindowServices, exists), TV_HOOK(s, MainWindowServices, replaceStyleSheetPlaceholders),
              TV_HOOK(s, MainWindowServices, geometry), TV_HOOK(s, MainWindowServices, settingsPath),
              TV_HOOK(s, MainWindowServices, homepageUrl), TV_HOOK(s, MainWindowServices, textureSelector),
              TV_HOOK(s, MainWindowServices, saveProjectTo), TV_HOOK(s, MainWindowServices, isShowInfoChecked),
              TV_HOOK(s, MainWindowServices, setShowInfoChecked),
              TV_HOOK(s, MainWindowServices, showInfoClickedExternal), TV_HOOK(s, MainWindowServices, infoDockHtml),
              TV_HOOK(s, MainWindowServices, setInfoDockVisible), TV_HOOK(s, MainWindowServices, setInfoText),
              TV_HOOK(s, MainWindowServices, alwaysShowSecurityQueries),
              TV_HOOK(s, MainWindowServices, setPreviewRadiusText),
              TV_HOOK(s, MainWindowServices, startGlobalState), TV_HOOK(s, MainWindowServices, globalStateReceiver),
              TV_HOOK(s, MainWindowServices, centralPreviewLabel), TV_HOOK(s, MainWindowServices, pickCursor),
              TV_HOOK(s, MainWindowServices, askCurveFileToOpen), TV_HOOK(s, MainWindowServices, askCurveFileToSave),
              TV_HOOK(s, MainWindowServices, currentImage)}});
    }
    {
        const SPostProcessingHooks &s = GetPostProcessingHooks();
        r.push_back(
            {"SPostProcessingHooks",
             sizeof(SPostProcessingHooks),
             {TV_HOOK(s, SPostProcessingHooks, runKernel), TV_HOOK(s, SPostProcessingHooks, filmTypeSettings),
              TV_HOOK(s, SPostProcessingHooks, filmTypeValues), TV_HOOK(s, SPostProcessingHooks, colorToneType),
              TV_HOOK(s, SPostProcessingHooks, colorToneOpacity), TV_HOOK(s, SPostProcessingHooks, colorToneSaturation),
              TV_HOOK(s, SPostProcessingHooks, toneColors), TV_HOOK(s, SPostProcessingHooks, normalizeToneColor),
              TV_HOOK(s, SPostProcessingHooks, qualitySliders), TV_HOOK(s, SPostProcessingHooks, measureImageQuality),
              TV_HOOK(s, SPostProcessingHooks, hasKernel), TV_HOOK(s, SPostProcessingHooks, resultChanged),
              TV_HOOK(s, SPostProcessingHooks, previewRefreshPending), TV_HOOK(s, SPostProcessingHooks, report),
              TV_HOOK(s, SPostProcessingHooks, reportProgress), TV_HOOK(s, SPostProcessingHooks, addStatistic),
              TV_HOOK(s, SPostProcessingHooks, applyLuminanceWeights),
              TV_HOOK(s, SPostProcessingHooks, selectivePaint), TV_HOOK(s, SPostProcessingHooks, stencilPaint),
              TV_HOOK(s, SPostProcessingHooks, depthMap), TV_HOOK(s, SPostProcessingHooks, resultPixmap),
              TV_HOOK(s, SPostProcessingHooks, resultHistogramPixmap),
              TV_HOOK(s, SPostProcessingHooks, criticalOutOfMemory)}});
    }
    {
        const SFormatServices &s = GetFormatServices();
        r.push_back({"SFormatServices", sizeof(SFormatServices), {TV_HOOK(s, SFormatServices, applyLuminanceWeights)}});
    }
    {
        const SSePa_LibraryServices &s = SePa_GetLibraryServices();
        r.push_back(
            {"SSePa_LibraryServices",
             sizeof(SSePa_LibraryServices),
             {TV_HOOK(s, SSePa_LibraryServices, textureSetFileExists),
              TV_HOOK(s, SSePa_LibraryServices, removeTextureSetFile),
              TV_HOOK(s, SSePa_LibraryServices, removeAllTextureSetFiles),
              TV_HOOK(s, SSePa_LibraryServices, reloadTextureSet),
              TV_HOOK(s, SSePa_LibraryServices, saveTextureDatabase),
              TV_HOOK(s, SSePa_LibraryServices, loadTextureDatabase),
              TV_HOOK(s, SSePa_LibraryServices, createTextureFromImage),
              TV_HOOK(s, SSePa_LibraryServices, saveTextureAsImage),
              TV_HOOK(s, SSePa_LibraryServices, getOpenImageFileName),
              TV_HOOK(s, SSePa_LibraryServices, loadImageScaledRGB48)}});
    }
    return r;
}

#undef TV_HOOK

// The hooks start-up leaves empty because the subsystem that answers them is
// not in the program yet, each with that subsystem. When it arrives, it
// installs the hook and its line goes.
const std::map<std::string, std::string> kOwnerNotYetBuilt = {};

// Works in both directions: a hook without a waiting owner has to be set, and a hook listed as
// waiting has to be empty. So neither a forgotten installation nor an outdated entry in the
// waiting list goes unnoticed.
TEST(StartupHooks, EveryHookIsSetAfterStartUpUnlessItsOwnerIsNotBuiltYet)
{
    InstallStartupHooks();
    std::set<std::string> named;
    for (const HookStruct &hooks : hookRegistry()) {
        // The signature void() serves only as a yardstick, as the hooks are taken to have one size
        // whatever they are called with. A member that is not a std::function would upset the sum
        // as well, even if it were not meant as a hook.
        EXPECT_EQ(hooks.size, hooks.members.size() * sizeof(std::function<void()>))
            << hooks.name << " has hooks the registry does not name";
        for (const HookState &hook : hooks.members) {
            // Collected for the last loop, which looks up the names of the waiting list among
            // them.
            named.insert(hook.name);
            const auto owner = kOwnerNotYetBuilt.find(hook.name);
            // With the waiting list empty, find() returns end() for each hook, so all of them take
            // the first branch and must be set.
            if (owner == kOwnerNotYetBuilt.end())
                EXPECT_TRUE(hook.set) << hook.name << " is not installed at start-up";
            else
                EXPECT_FALSE(hook.set) << hook.name << " is installed now: drop it from the hooks waiting for "
                                       << owner->second;
        }
    }
    // Catches an entry whose hook was renamed or removed: its name would never be looked up above,
    // and the entry would stay without effect. With an empty list the loop has nothing to do.
    for (const auto &[hook, owner] : kOwnerNotYetBuilt)
        EXPECT_TRUE(named.count(hook)) << hook << " (waiting for " << owner << ") is no hook of the registry";
}

// The hook structs the layers declare: the type a "Set...(const <type> &)"
// declaration of a header takes, when the type's name ends in Services, Hooks
// or Parts.
std::set<std::string> declaredHookStructs()
{
    namespace fs = std::filesystem;
    // The search works on single lines, so the declaration needs void, the name and the
    // parameter's type up to the & on one line, with nothing but blanks before void. From a line
    // such as "void SetFormatServices(const SFormatServices &s)" group 1 takes SFormatServices. A
    // prefix before Set is allowed; a type written with a namespace in front does not match. It is
    // static so that the expression is compiled once.
    static const std::regex setter(R"(^\s*void\s+\w*Set\w*\s*\(\s*const\s+(\w+(Services|Hooks|Parts))\s*&)");
    // Top-level folders that are not searched. A hook struct declared in one of them is not
    // demanded of the registry.
    static const std::set<std::string> noLayer = {"tests", "bench", "scripts", "cmake", "resources"};
    std::set<std::string> found;
    // The macro has to name the root of the source tree, since its direct subfolders are taken as
    // the layers.
    const fs::path root(TV_SOURCE_DIR);
    for (const fs::directory_entry &top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        // Plain files, hidden folders and the excluded names are passed over. CMake writes
        // CMakeCache.txt at the top of a build tree, so such a tree is recognised whatever its
        // folder is called.
        if (!top.is_directory() || name.empty() || name[0] == '.' || noLayer.count(name) ||
            fs::exists(top.path() / "CMakeCache.txt"))
            continue;
        // Goes down through all levels of the layer. A folder that cannot be read makes the
        // iterator throw, which ends the test as failed and does not shorten the result silently.
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(top.path())) {
            if (!e.is_regular_file() || e.path().extension() != ".h")
                continue;
            std::ifstream in(e.path());
            std::string line;
            std::smatch m;
            // The match refers to the characters of line, so its text is copied into the set
            // before the next getline overwrites them. The set also folds repeated declarations of
            // one type into a single entry.
            while (std::getline(in, line))
                if (std::regex_search(line, m, setter))
                    found.insert(m[1].str());
        }
    }
    return found;
}

// Complements the size check: that one finds a missing member of a known struct, this one a struct
// the registry does not know at all. The installer is not called, because only the names matter
// here.
TEST(StartupHooks, TheRegistryNamesEveryHookStructOfTheLayers)
{
    std::set<std::string> registered;
    for (const HookStruct &hooks : hookRegistry())
        registered.insert(hooks.name);
    const std::set<std::string> declared = declaredHookStructs();
    // The scan found the setters (a wrong root would pass vacuously).
    EXPECT_TRUE(declared.count("SPostProcessingHooks"));
    // Compared in one direction only. A registered struct whose setter the expression does not
    // find is not reported.
    for (const std::string &type : declared)
        EXPECT_TRUE(registered.count(type))
            << type << " is a hook struct the start-up hook registry does not name";
}

TEST(StartupHooks, ChainHooksAnswerWithoutTheDock)
{
    InstallStartupHooks();
    const SPostProcessingHooks &pp = GetPostProcessingHooks();
    // Calling an empty std::function throws std::bad_function_call, so the hooks are checked
    // before use and the test stops here with a clear message.
    ASSERT_TRUE(pp.hasKernel && pp.colorToneType);
    // No dock yet: the engine's names decide, and no toning.
    EXPECT_TRUE(pp.hasKernel(QStringLiteral("MP_calcPixelSharpen")));
    // The counterpart to the line before: a hook that simply answered true for any name would pass
    // that one but not this.
    EXPECT_FALSE(pp.hasKernel(QStringLiteral("MP_calcPixelNoSuchKernel")));
    EXPECT_EQ(pp.colorToneType(), 0);
    // No film type, and no film-type table to read.
    ASSERT_TRUE(pp.filmTypeSettings && pp.filmTypeValues);
    EXPECT_EQ(pp.filmTypeSettings().index, 0);
    // The hook gets a bare pointer without a length, so the array must have room for
    // PP_FILMTYPE_VALUES floats.
    float values[PP_FILMTYPE_VALUES] = {};
    EXPECT_FALSE(pp.filmTypeValues(0, values));
    // No options window: the auto-undo boxes stand off, the confirmation box on.
    EXPECT_FALSE(ProgramOptions().autoUndoStencil());
    EXPECT_TRUE(SafetyQueriesEnabled());
    // The chain's kernel runs go to the engine's run-kernel entry.
    using Entry = int (*)(const SKernelCall &);
    ASSERT_TRUE(pp.runKernel);
    // target() gives a pointer only if the stored callable has exactly the type asked for. A
    // lambda that forwards to the same function would give null here, so the hook has to hold the
    // plain function pointer itself.
    ASSERT_NE(pp.runKernel.target<Entry>(), nullptr);
    EXPECT_EQ(*pp.runKernel.target<Entry>(), &PostProcessingRunKernel);
}

// Sends one report through the exposure layer and one through the core, and expects both to come
// out of the same reporter in the order they were made.
TEST(StartupHooks, ExposureAndCoreReportsReachTheProgressReporter)
{
    InstallStartupHooks();
    HDRProgressThread p(1, 60000);
    std::vector<float> overall;
    // Connected before the first report, so none is missed. The direct connection runs the lambda
    // inside the emit, so the values are in the vector without an event loop having to deliver
    // them.
    QObject::connect(&p, &HDRProgressThread::sendMessage, &p,
                     [&overall](SMessage, f32 value) { overall.push_back(value); }, Qt::DirectConnection);
    MP_UI_ResetProgress();
    // The only stage added after the reset, so its own fraction is the overall one: a report of
    // 0.25 arrives as 0.25 and one of 0.5 as 0.5. With a second stage the values expected below
    // would no longer hold.
    ExposureAddStage(MP_STAGE_LOAD_IMAGES);
    ExposureReportProgress(MP_STAGE_LOAD_IMAGES, 0.25f);
    MP_ReportCoreProgress(MP_STAGE_LOAD_IMAGES, 0.5f);
    // An assertion that stops the test, because the next two lines index the vector. Exactly two
    // also means that the reset and the added stage sent no message of their own.
    ASSERT_EQ(overall.size(), 2u);
    EXPECT_FLOAT_EQ(overall[0], 0.25f);
    EXPECT_FLOAT_EQ(overall[1], 0.5f);
    // The core's own progress value is kept too.
    EXPECT_FLOAT_EQ(MP_UI_GetProgress(), 0.5f);
}

// Checks the preview flag by writing through the series and reading through the session and the
// exposures, and the real-time flag by writing the session directly. Either way there must be one
// flag behind the calls and not a copy for each layer.
TEST(StartupHooks, SessionFlagsAreTheOnesTheSeriesAndExposuresRead)
{
    InstallStartupHooks();
    CSessionSettings *session = CSessionSettings::instance();
    ASSERT_NE(session, nullptr);
    // The session object outlives this test, so the preview mode found at the start is put back at
    // the end for the tests that follow.
    const bool saved = session->previewMode;
    SeriesSetPreviewMode(false);
    EXPECT_FALSE(session->previewMode);
    EXPECT_FALSE(ExposurePreviewMode());
    SeriesSetPreviewMode(true);
    EXPECT_TRUE(ExposurePreviewMode());
    session->realTimeMode = true;
    EXPECT_TRUE(SeriesRealtimeMode());
    session->realTimeMode = false;
    EXPECT_FALSE(SeriesRealtimeMode());
    session->previewMode = saved;
}

// Runs the same questions before, during and after a window's life without installing the hooks
// again. They therefore have to look for the window at each call and may not keep the one they
// once found.
TEST(StartupHooks, MainWindowHooksFollowTheWindowsLifetime)
{
    InstallStartupHooks();
    const QString tagged = QStringLiteral("color: #STYLE_TEXTCOLOR;");
    EXPECT_FALSE(HaveMainWindow());
    // Without a window the text comes back as it was, tag included.
    EXPECT_EQ(ReplaceStyleTags(tagged), tagged);
    {
        HDRMainWindow window(0, QString(), QString());
        EXPECT_TRUE(HaveMainWindow());
        EXPECT_EQ(ReplaceStyleTags(tagged), window.replaceStyleSheetPlaceholders(tagged));
        // Needed beside the comparison above, which would also hold if both sides returned the
        // text untouched.
        EXPECT_NE(ReplaceStyleTags(tagged), tagged);
        EXPECT_EQ(GetMainWindowServices().settingsPath(), window.getSettingsPath());
        EXPECT_EQ(GetMainWindowServices().homepageUrl(), window.getHomepageUrl());
        // Rules out that the comparison after it passes because both sides are null.
        ASSERT_NE(window.textureSelector(), nullptr);
        EXPECT_EQ(GetMainWindowServices().textureSelector(), window.textureSelector());
    }
    EXPECT_FALSE(HaveMainWindow());
    EXPECT_EQ(ReplaceStyleTags(tagged), tagged);
    // The selector seen in the block was reached through the window that is now destroyed, so the
    // hook has to answer null and not the old pointer.
    EXPECT_EQ(GetMainWindowServices().textureSelector(), nullptr);
    EXPECT_TRUE(GetMainWindowServices().homepageUrl().isEmpty());
}

TEST(StartupHooks, SeriesReachesTheWindowsStatisticsAndImportOptions)
{
    InstallStartupHooks();
    // Without a window nothing is counted and the dialog's defaults hold.
    SeriesStatisticValue(QStringLiteral("m_iLargestImageLoaded"), 5.0);
    // Fixes the default, so the true found after setImportOptions can only come from the window.
    EXPECT_FALSE(ExposureImportOptions().bDeGhost);
    HDRMainWindow window(0, QString(), QString());
    ASSERT_NE(window.usageStatistic(), nullptr);
    // 1080 by 720 gives 777600 and 500 by 500 gives 250000. The smaller value comes second and
    // must not replace the larger, so 777600 remains. The 5 reported before the window existed
    // leaves no trace.
    SeriesStatisticValue(QStringLiteral("m_iLargestImageLoaded"), 1080.0 * 720.0);
    SeriesStatisticValue(QStringLiteral("m_iLargestImageLoaded"), 500.0 * 500.0);
    EXPECT_EQ(window.usageStatistic()->value(QStringLiteral("m_iLargestImageLoaded")), 1080 * 720);

    SImportOptions options;
    options.bAlignment = options.bAlignDisplacement = options.bDeGhost = true;
    options.fDeGhostBlend = 0.8f;
    // Set on the window and read back through the exposure layer. The values differ from the
    // defaults, so a hook that still returned those would be noticed.
    window.setImportOptions(options);
    const SImportOptions seen = ExposureImportOptions();
    EXPECT_TRUE(seen.bAlignment && seen.bAlignDisplacement && seen.bDeGhost);
    EXPECT_FLOAT_EQ(seen.fDeGhostBlend, 0.8f);
}

} // namespace

TEST(StartupHooks, PickerHooksReachTheCaptureThePreviewLabelAndTheSeries)
{
    InstallStartupHooks();
    const MainWindowServices &w = GetMainWindowServices();

    // A minimal receiver that counts how often the capture begins; the count must be 1 as soon as
    // startGlobalState returns.
    struct Receiver : IGlobalStateReceiver
    {
        int begins = 0;
        void OnGlobalStateBegin() override { ++begins; }
        bool GlobalEventFilter(QObject *, QEvent *) override { return false; }
    } receiver;
    w.startGlobalState(&receiver);
    EXPECT_EQ(receiver.begins, 1);
    EXPECT_EQ(w.globalStateReceiver(), &receiver);
    // Passing null ends the capture. It has to happen before the test returns, because the
    // receiver is a local object whose address would otherwise stay registered after its end.
    w.startGlobalState(nullptr);
    EXPECT_EQ(w.globalStateReceiver(), nullptr);

    // No window: no label, the plain cross; no series: no image.
    EXPECT_EQ(w.centralPreviewLabel(), nullptr);
    EXPECT_EQ(w.pickCursor(true).shape(), Qt::CrossCursor);
    SCurrentImageInfo info;
    // The next check means something only without a series, so one left over from elsewhere stops
    // the test here.
    ASSERT_EQ(g_pExposureSeries, nullptr);
    EXPECT_FALSE(w.currentImage(&info));
    // No window: the curve file dialogs read as cancelled.
    EXPECT_TRUE(w.askCurveFileToOpen().isEmpty());
    EXPECT_TRUE(w.askCurveFileToSave().isEmpty());
    {
        HDRMainWindow window(0, QString(), QString());
        ASSERT_NE(g_pPreviewLabel, nullptr);
        // The hook returns the label as a QLabel, so the global pointer is converted to that base
        // before the two addresses are compared.
        EXPECT_EQ(w.centralPreviewLabel(), static_cast<QLabel *>(g_pPreviewLabel));
        ASSERT_NE(Cursor_Pipette, nullptr);
        // Copies of a pixmap share one cache key, while separately made ones get different keys.
        // Equal keys show that the hook hands out the pipette's own picture and not just a similar
        // one.
        EXPECT_EQ(w.pickCursor(true).pixmap().cacheKey(), Cursor_Pipette->pixmap().cacheKey());
    }

    // Constructing the series is all it takes for the hook to find it; no call that makes it known
    // follows.
    CExposureSeries series;
    EXPECT_FALSE(w.currentImage(&info));  // no pixels yet
    // Three rows of four pixels with three channels, 36 values in all, matching the preview width
    // of 4 and height of 3 set below.
    uint16_t preview[3 * 4 * 3] = {};
    series.m_iWidth = 4000;
    series.m_iHeight = 3000;
    series.m_iPreviewWidth = 4;
    series.m_iPreviewHeight = 3;
    series.m_pPreviewImage = preview;
    // The full size and the preview size are set far apart, 4000 by 3000 against 4 by 3, so a hook
    // that mixed up the two pairs, or width and height, would fail the checks that follow.
    ASSERT_TRUE(w.currentImage(&info));
    EXPECT_EQ(info.previewPixels, preview);
    EXPECT_EQ(info.previewWidth, 4);
    EXPECT_EQ(info.previewHeight, 3);
    EXPECT_EQ(info.width, 4000);
    EXPECT_EQ(info.height, 3000);
    series.m_pPreviewImage = nullptr;  // not the series' own buffer
}

namespace {

// The options window's controls, found by their texts and items.
QCheckBox *checkBoxWithText(QWidget *root, const QString &text)
{
    // findChildren goes through all nested levels, so the layout of the window does not matter.
    // The first box with exactly this text wins, and the result is null if there is none.
    for (QCheckBox *box : root->findChildren<QCheckBox *>())
        if (box->text() == text)
            return box;
    return nullptr;
}

QComboBox *comboWithItem(QWidget *root, const QString &item)
{
    // A combo box is recognised by one of its entries, whichever is selected now. findText
    // compares the whole text including case and gives -1 when it is absent.
    for (QComboBox *combo : root->findChildren<QComboBox *>())
        if (combo->findText(item) >= 0)
            return combo;
    return nullptr;
}

} // namespace

TEST(StartupHooks, OptionsHooksReachTheOptionsWindow)
{
    InstallStartupHooks();
    // Without the window: the progress reporter's own delay, no gamma view,
    // queries asked, the writer's defaults, the engine's weights untouched.
    for (QWidget *widget : QApplication::allWidgets())
        ASSERT_EQ(qobject_cast<HDROptionsWindow *>(widget), nullptr);
    EXPECT_EQ(GetProgressServices().displayChoice(), -1);
    EXPECT_FALSE(ExposureGammaViewChecked());
    EXPECT_TRUE(SafetyQueriesEnabled());
    EXPECT_EQ(ProgramOptions().fileFormatOptions().tifCompressionIndex, 3);
    // A mark unlike the equal weights that an open options window would push. If the hook wrongly
    // applied something without the window, red would no longer be 1.
    MP_UI_SetLuminanceWeights(1.0f, 0.0f, 0.0f);
    ExposureApplyLuminanceWeights();
    float r = 0, g = 0, b = 0;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_FLOAT_EQ(r, 1.0f);

    // From here on the same hooks must find this window, although nothing is installed again.
    HDROptionsWindow options;
    // The texts pass through the window's own tr(), so the search also works when the interface is
    // translated.
    QCheckBox *gammaView = checkBoxWithText(&options, HDROptionsWindow::tr("HDR-Gamma in der Bildanzeige"));
    QCheckBox *safety = checkBoxWithText(&options, HDROptionsWindow::tr("Sicherheitsabfragen immer anzeigen"));
    QComboBox *progress = comboWithItem(&options, HDROptionsWindow::tr("ProgressBar Nie"));
    QComboBox *tiff = comboWithItem(&options, HDROptionsWindow::tr("Packbits"));
    ASSERT_TRUE(gammaView && safety && progress && tiff);

    progress->setCurrentIndex(2);
    EXPECT_EQ(GetProgressServices().displayChoice(), 2);
    gammaView->setChecked(true);
    EXPECT_TRUE(ExposureGammaViewChecked());
    // False is the answer only an open window can give, since without one the queries count as
    // enabled.
    safety->setChecked(false);
    EXPECT_FALSE(SafetyQueriesEnabled());
    // The choice differs from the 3 returned without the window, so it shows that the combo box
    // was read.
    tiff->setCurrentIndex(1);
    EXPECT_EQ(ProgramOptions().fileFormatOptions().tifCompressionIndex, 1);
    // The sliders start at "Linear": the exposure and chain hooks push it.
    ExposureApplyLuminanceWeights();
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_NEAR(r, 1.0f / 3.0f, 1e-6);
    // Moves the weights away from what the exposure hook has just set. Green has to fall from 1 to
    // one third again, which proves that the chain's hook does the work itself.
    MP_UI_SetLuminanceWeights(0.0f, 1.0f, 0.0f);
    GetPostProcessingHooks().applyLuminanceWeights();
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_NEAR(g, 1.0f / 3.0f, 1e-6);
}

TEST(StartupHooks, ChainAndMergeNotificationsReachTheWindowAndItsPreview)
{
    InstallStartupHooks();
    const SPostProcessingHooks &pp = GetPostProcessingHooks();
    // Without a window they go nowhere.
    pp.resultChanged();
    pp.previewRefreshPending();
    pp.addStatistic(QStringLiteral("m_iHighestPPCalcTime"), 5);
    SeriesMergeStarted();
    SeriesFitPreviewToScreenOnce();
    SeriesMergeFinished();

    HDRMainWindow window(0, QString(), QString());
    QAction *save = window.findChild<QAction *>(QStringLiteral("saveProjectAct"));
    auto *preview = dynamic_cast<HDRImagePreview *>(window.imagePreview());
    ASSERT_TRUE(save && preview);
    // Later checks are relative to this number, so changes counted while the window was built do
    // no harm.
    const int changes = window.changeCount();

    // A full chain run begins: the project counts as changed.
    save->setEnabled(false);
    // The action is disabled by hand beforehand, so finding it enabled afterwards can only be the
    // hook's doing. The same pattern is used for the two notifications below.
    pp.resultChanged();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(window.changeCount(), changes + 1);
    // An aborted run: changed once more and due for a full recomputation.
    save->setEnabled(false);
    pp.previewRefreshPending();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(preview->isRefreshPending());
    EXPECT_EQ(window.changeCount(), changes + 2);

    // A merge starts: the save-project action again, not the change count.
    save->setEnabled(false);
    SeriesMergeStarted();
    EXPECT_TRUE(save->isEnabled());
    // Still two above the start: one from resultChanged, one from previewRefreshPending and none
    // from the merge.
    EXPECT_EQ(window.changeCount(), changes + 2);
    SeriesMergeFinished();

    // The statistic keeps the longest run.
    // (The docks' own first runs may have recorded one already.)
    const int longest = window.usageStatistic()->value(QStringLiteral("m_iHighestPPCalcTime")) + 40;
    pp.addStatistic(QStringLiteral("m_iHighestPPCalcTime"), longest);
    pp.addStatistic(QStringLiteral("m_iHighestPPCalcTime"), 7);
    EXPECT_EQ(window.usageStatistic()->value(QStringLiteral("m_iHighestPPCalcTime")), longest);

    // A radius slider's caption is kept by the central preview.
    GetMainWindowServices().setPreviewRadiusText(QStringLiteral("Radius"));
    EXPECT_EQ(preview->radiusCaption(), QStringLiteral("Radius"));
}

TEST(StartupHooks, InfoHooksReachTheWindowsInfoActionAndDock)
{
    InstallStartupHooks();
    const MainWindowServices &w = GetMainWindowServices();
    EXPECT_FALSE(w.isShowInfoChecked());
    EXPECT_TRUE(w.infoDockHtml().isEmpty());
    w.setInfoText(QStringLiteral("<p>nothing</p>"));  // no window: goes nowhere

    HDRMainWindow window(0, QString(), QString());
    // Switched through the hook and then read both from the window and through the hook, so the
    // writing and the reading side must act on the same action.
    w.setShowInfoChecked(true);
    EXPECT_TRUE(window.isShowInfoChecked());
    EXPECT_TRUE(w.isShowInfoChecked());
    w.setShowInfoChecked(false);
    EXPECT_FALSE(w.isShowInfoChecked());
    w.setInfoText(QStringLiteral("<p>Belichtung</p>"));
    EXPECT_EQ(w.infoDockHtml(), window.infoDockHtml());
    // Needed because the equality above would also hold for two empty texts.
    EXPECT_TRUE(w.infoDockHtml().contains(QStringLiteral("Belichtung")));
}

TEST(StartupHooks, DepthMapHookHandsTheSeriesDepthMapToTheChain)
{
    InstallStartupHooks();
    const SPostProcessingHooks &pp = GetPostProcessingHooks();
    int width = -1;
    int height = -1;
    const uint16_t *rgb48 = nullptr;
    // A null series is an ordinary case and is answered with false, not a crash.
    EXPECT_FALSE(pp.depthMap(nullptr, &width, &height, &rgb48));
    CExposureSeries series;
    EXPECT_FALSE(pp.depthMap(&series, &width, &height, &rgb48));  // none made yet
    // Three pixels by two rows with three channels, 18 values.
    std::vector<uint16_t> depth(3 * 2 * 3, 7);
    series.m_pDepthMap = depth.data();
    // The buffer and the width are already in place while the height is still 0, so the refusal
    // that follows depends on the height alone.
    series.m_iDepthMapWidth = 3;
    series.m_iDepthMapHeight = 0;  // no rows: no map
    EXPECT_FALSE(pp.depthMap(&series, &width, &height, &rgb48));
    series.m_iDepthMapHeight = 2;
    ASSERT_TRUE(pp.depthMap(&series, &width, &height, &rgb48));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // The very address of the series' buffer, not a copy. The caller does not own it and can use
    // it only while the series keeps it.
    EXPECT_EQ(rgb48, depth.data());
    series.m_pDepthMap = nullptr;  // not the series' own buffer
}

// The chain's result pictures: drawn at the buffer's size, the preview's
// border colour from the picture or the dark grey; histograms in their box.
TEST(StartupHooks, ResultPicturesAreDrawnWithTheirBorderColour)
{
    InstallStartupHooks();
    const int w = 48, h = 32;
    std::vector<uint16_t> rgb(size_t(w) * h * 3, uint16_t(0x1000));
    for (int x = 0; x < w; ++x)
        for (int y : {0, h - 1}) {
            // First value of the pixel at row y and column x, three values per pixel. For x = 5
            // and y = 31 the index is (31 * 48 + 5) * 3 = 4479.
            uint16_t *px = &rgb[(size_t(y) * w + x) * 3];
            px[0] = 0xF000;  // red top and bottom rows
        }
    CPostProcessing::SetInputImage(rgb.data(), w, h, 0, 0, false);
    QPixmap result;
    ASSERT_TRUE(CPostProcessing::CreateResultPixmap(&result, true, false));
    EXPECT_EQ(result.size(), QSize(w, h));
    // Brought to 32 bits per pixel for the border function. A line then takes 48 * 4 = 192 bytes
    // without padding, so the bits can be read as one run of w * h values.
    const QImage shown = result.toImage().convertToFormat(QImage::Format_ARGB32);
    uint8_t r = 0, g = 0, b = 0;
    MP_UI_GetAverageBorderColor(w, h, reinterpret_cast<const uint32_t *>(shown.constBits()), &r, &g, &b);
    EXPECT_EQ(IExposure::s_rgbViewBorder[0], r);
    EXPECT_EQ(IExposure::s_rgbViewBorder[1], g);
    EXPECT_EQ(IExposure::s_rgbViewBorder[2], b);
    // Guards against a trivial match of two black colours: red was raised to 0xF000 in the outer
    // rows, while green stayed at 0x1000.
    EXPECT_GT(r, g);
    // With the second argument false the colour is not taken from the picture. The border must
    // change from the reddish average to the fixed grey, whose red value is 46.
    ASSERT_TRUE(CPostProcessing::CreateResultPixmap(&result, false, false));
    EXPECT_EQ(IExposure::s_rgbViewBorder[0], 46);

    QPixmap histogram;
    // Sizes of -1 stand for the size of the buffer, here 48 by 32; the second call gives its own
    // box of 20 by 10.
    ASSERT_TRUE(CPostProcessing::CreateResultHistogramPixmap(&histogram, -1, -1, true, true, true, true, false));
    EXPECT_EQ(histogram.size(), QSize(w, h));
    ASSERT_TRUE(CPostProcessing::CreateResultHistogramPixmap(&histogram, 20, 10, true, false, false, false, false));
    EXPECT_EQ(histogram.size(), QSize(20, 10));
    CPostProcessing::FreeWorkingBuffers();
    QPixmap none;
    // Once the buffers are freed there is nothing to draw: the call reports false and leaves the
    // pixmap null.
    EXPECT_FALSE(CPostProcessing::CreateResultPixmap(&none, true, false));
    EXPECT_TRUE(none.isNull());
}

TEST(StartupHooks, OutOfMemoryShowsTheCriticalMessage)
{
    InstallStartupHooks();
    QString title;
    QString text;
    int buttons = 0;
    // The box is modal: it is read and closed from the event loop it runs.
    QTimer closer;
    // Fires every 10 ms until it meets the box. A tick before the box is up finds no active
    // message box and does nothing. Title, text and buttons are read before accept(), which ends
    // the box and lets the blocked call return.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            buttons = int(box->buttons().size());
            box->accept();
        }
    });
    closer.start(10);
    GetPostProcessingHooks().criticalOutOfMemory();
    // Stopped at once, so the timer cannot close a later message box.
    closer.stop();
    // If no box had appeared, the strings would still be empty and the comparisons would fail.
    EXPECT_EQ(title, QStringLiteral("Kritischer Fehler"));
    EXPECT_EQ(text, QStringLiteral("Es steht nicht genug Arbeitsspeicher zur Verfügung."));
    EXPECT_EQ(buttons, 1);
}

TEST(StartupHooks, MergeHooksReachTheWindowWhileItLives)
{
    InstallStartupHooks();
    {
        HDRMainWindow window(0, QString(), QString());
        QAction *save = window.findChild<QAction *>(QStringLiteral("saveProjectAct"));
        ASSERT_NE(save, nullptr);
        // The starting point for the next check: in a fresh window the action is disabled, so it
        // is the merge that enables it.
        EXPECT_FALSE(save->isEnabled());
        SeriesMergeStarted();
        EXPECT_TRUE(save->isEnabled());
        // The preview is fitted once only: a fit taken back stays so.
        CImagePreviewBase *preview = window.imagePreview();
        ASSERT_NE(preview, nullptr);
        SeriesFitPreviewToScreenOnce();
        EXPECT_TRUE(preview->isFitChecked());
        // Undone by hand between two calls of the hook. The second call must leave the preview
        // unfitted, which separates a single fit from one that is repeated each time.
        preview->setFitChecked(false);
        SeriesFitPreviewToScreenOnce();
        EXPECT_FALSE(preview->isFitChecked());
        SeriesMergeFinished();
    }
    // The window's end has to clear the global pointer, because the calls that follow would
    // otherwise reach a destroyed object.
    EXPECT_EQ(g_pMainWindow, nullptr);
    // Without a window the hooks do nothing.
    SeriesMergeStarted();
    SeriesFitPreviewToScreenOnce();
    SeriesMergeFinished();
}
