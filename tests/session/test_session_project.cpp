// A project made and reopened without any window: each step is one named
// operation of the session, announced once, and a second session opening
// the project holds the same models.
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "operators/painting/selective_paint.h"
#include "pipeline/CPostProcessing.h"
#include "session/presets_model.h"
#include "session/session.h"
#include "tests/common/settings_compare.h"
#include "tests/common/test_env.h"
#include "tests/session/signal_counter.h"
#include "tests/support/cpu_engine_once.h"

namespace {

// The operators a program lists, as the HDR operator controls hand them over.
const QStringList kListing{QStringLiteral("MP_calcPixelHDRaverage"), QStringLiteral("MP_calcPixelHDRdetail")};

// The id is worked out from the kernel's name, so the name has to be set first. The operator
// starts switched on, which makes switching it off a change, and has two rows, so that a value can
// go to row 1 and not just to the first.
SPPOperator chainOperator(const char *kernel)
{
    SPPOperator op;
    op.kernel = QString::fromLatin1(kernel);
    op.uiId = PPOperatorId(op.kernel);
    op.bActive = true;
    op.parameters = {SPPParameter(eSLIDER), SPPParameter(eSLIDER)};
    return op;
}

// The operators, their controls and switches of two chains.
void expectSameOperators(const CPostProcessing &a, const CPostProcessing &b)
{
    // The sizes are asserted before anything is indexed, since a shorter second chain would be
    // read past its end. A failed ASSERT leaves only this function; the calling test goes on. All
    // values of a row are compared, not just the first one that the steps set.
    const std::vector<SPPOperator> &x = a.Operators();
    const std::vector<SPPOperator> &y = b.Operators();
    ASSERT_EQ(y.size(), x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        EXPECT_EQ(y[i].kernel, x[i].kernel) << i;
        EXPECT_EQ(y[i].bActive, x[i].bActive) << i;
        ASSERT_EQ(y[i].parameters.size(), x[i].parameters.size()) << i;
        for (size_t row = 0; row < x[i].parameters.size(); ++row)
            for (int v = 0; v < PP_PARAMETER_VALUES; ++v)
                EXPECT_FLOAT_EQ(y[i].parameters[row].pfValues[v], x[i].parameters[row].pfValues[v])
                    << i << " " << row << " " << v;
    }
}

// The one mask that the round selects, paints and compares; the same key finds its buffer in both
// sessions.
const CSePa_MaskDescription kMask(SePa::Standard, kSPExposeNeg);

// The mask's buffer (the container hands it out for painting only).
const TSePa_MaskBuffer *maskBuffer(const CMaskRecords &records)
{
    // The const is cast away for the call only. The pointer goes back as const, so the checks can
    // read a mask but not paint it.
    return const_cast<CMaskRecords &>(records).masks().GetBuffer(kMask);
}

std::vector<quint16> maskPixels(const CMaskRecords &records)
{
    // A mask without a buffer gives no pixels. The mask step asserts the buffer in the first
    // session, so an empty result from the reopened one cannot match it.
    const TSePa_MaskBuffer *b = maskBuffer(records);
    return b ? std::vector<quint16>(b->GetData(), b->GetData() + b->ElementCount()) : std::vector<quint16>();
}

// Counts one signal's emissions while a step runs.
struct Once
{
    template <typename Sender, typename Signal>
    Once(Sender *sender, Signal signal)
    {
        connection = QObject::connect(sender, signal, [this] { ++n; });
    }
    // The connection has no context object and its lambda points to this counter. The counter ends
    // with its step while the sender lives on, so a connection left behind would count into memory
    // that is gone.
    ~Once() { QObject::disconnect(connection); }
    int n = 0;
    QMetaObject::Connection connection;
};

// One step of the round: the operation, the signals it gives, and how the
// reopened session shows that it kept the step's result.
struct SStep
{
    const char *name;
    std::function<void(CSession &)> run;
    // The counts must match as a whole: a signal that is not listed fails the step as much as a
    // missing one. An empty list means that none of the signals watched by the counter may come.
    Counts announced;
    // Called after all steps have run and the project is open again. The first session is then in
    // its final state, not in the one this step left, so a later step must not undo what is
    // checked here. Null when a later step checks the result as well or nothing is to be compared.
    std::function<void(const CSession &made, const CSession &reopened)> kept;
};

class SessionProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The round merges an exposure series, for which the engine has to be up.
        TestEnv::initCpuEngineOnce();
        folder = TestEnv::makeTempDir(QStringLiteral("session-project"));
        // A working folder whose catalogue holds one preset with two operators.
        oldCurrent = QDir::currentPath();
        QDir(folder).mkpath(QStringLiteral("settings"));
        QDir::setCurrent(folder);
        // The current folder is already the test's own, so the preset is written into its
        // settings/ and the sessions find it as preset 0 when they load their presets.
        CPostProcessing preset;
        preset.Operators() = {chainOperator("MP_calcPixelMaskDetail"), chainOperator("MP_calcPixelMaskLuminance")};
        preset.SetFileName(CPresetsModel::systemFolder() + QStringLiteral("ostrelpp_v2_round.ini"));
        ASSERT_TRUE(preset.SavePreset(false));
        // The MP_UI settings belong to the process and not to a session, so the old value is kept
        // for TearDown.
        undoSave = MP_UI_GetUndoSave();
        MP_UI_SetUndoSave(0);
    }
    // The tests change these engine settings by setting or reading chain settings. They are put
    // back here, since the next test in the process would otherwise start with them.
    void TearDown() override
    {
        QDir::setCurrent(oldCurrent);
        MP_UI_SetUndoSave(undoSave);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetStencilActive(0);
        MP_UI_SetSelectivePainterActive(0);
        MP_UI_SetFilmTypPrePost(1);
    }
    QString folder;
    QString oldCurrent;
    int undoSave = 0;
};

TEST_F(SessionProjectTest, EveryModelComesBackFromTheProject)
{
    const QString photo = TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");
    const QString project = folder + QStringLiteral("/Round.TavorinProject");

    // The order matters: the merge needs the loaded series, the control and the switch need the
    // preset applied before them, and the edit mark needs those two edits. A new step goes where
    // its needs are met and must leave the earlier results in place.
    const std::vector<SStep> steps = {
        {"load", [&](CSession &s) { ASSERT_TRUE(s.load({photo})); }, {{"series", 1}, {"modified", 1}, {"stage", 1}},
         [](const CSession &a, const CSession &b) {
             ASSERT_NE(b.series(), nullptr);
             EXPECT_EQ(b.series()->m_exposures.size(), a.series()->m_exposures.size());
             EXPECT_EQ(b.series()->m_iWidth, a.series()->m_iWidth);
             EXPECT_EQ(b.series()->m_iHeight, a.series()->m_iHeight);
         }},
        {"merge", [](CSession &s) { ASSERT_TRUE(s.merge(true)); }, {{"merged", 1}}, nullptr},
        {"HDR operator",
         [](CSession &s) {
             // The listing comes first because the row is turned into a kernel through it: row 1
             // is the second name, MP_calcPixelHDRdetail.
             s.setHdrOperatorListing(kListing);
             SHdrOperatorSettings h = s.hdrOperatorSettings();
             h.preset = 0;
             h.row = 1;
             // The key is the operator's row and then the slot. With row 1 chosen, slot 4 gives
             // 0.75 from {1, 4}, while the 0.2 under {0, 2} belongs to row 0: it is stored with
             // the rest but not handed out for slot 2.
             h.parameters[{0, 2}] = 0.2f;
             h.parameters[{1, 0}] = 0.01f;
             h.parameters[{1, 4}] = 0.75f;
             h.dynamics = 0.35f;
             h.depthSmooth = 0.6f;
             h.depthInverted = true;
             h.deGhost = true;
             h.deGhostMethod = 1;
             h.deGhostStrength = 0.25f;
             s.setHdrOperatorSettings(h);
             // The same settings again are no change.
             s.setHdrOperatorSettings(h);
         },
         {{"operator", 2}},  // the listing's kernel, then the choice
         [](const CSession &a, const CSession &b) {
             EXPECT_TRUE(b.hdrOperatorSettings() == a.hdrOperatorSettings());
             EXPECT_EQ(b.hdrOperator(), QStringLiteral("MP_calcPixelHDRdetail"));
             EXPECT_FLOAT_EQ(b.hdrOperatorParams(4)[0], 0.75f);
             EXPECT_FLOAT_EQ(b.hdrOperatorParams(2)[0], 0.0f) << "row 0's slot 2 is no parameter of row 1";
             EXPECT_EQ(b.series()->GetOperatorText(), QStringLiteral("MP_calcPixelHDRdetail"))
                 << "the reopened series merged with the project's operator";
         }},
        {"weight", [](CSession &s) { ASSERT_TRUE(s.setExposureWeight(s.series()->m_exposures.first(), 0.3f)); },
         {{"weights", 1}},
         [](const CSession &, const CSession &b) {
             EXPECT_FLOAT_EQ(b.series()->m_exposures.first()->m_fGlobalWeight, 0.3f);
         }},
        // The chain's operators go into the project as the copy of the
        // edited preset; each edit is one announcement.
        {"preset",
         [](CSession &s) {
             ASSERT_GE(s.presets().count(), 1);
             s.applyPreset(0);
         },
         {{"postProcessing", 1}},
         [](const CSession &a, const CSession &b) {
             // The index is the same in both sessions because both load the same folder. The chain
             // compared below is that of the first session with the later control and switch edits
             // in it, so the copy of the edited preset must have been read.
             EXPECT_EQ(b.presets().chosen(), a.presets().chosen());
             ASSERT_NE(b.postProcessing(), nullptr);
             EXPECT_EQ(b.postProcessing(), b.presets().preset(b.presets().chosen()));
             expectSameOperators(*a.postProcessing(), *b.postProcessing());
         }},
        {"control",
         [](CSession &s) {
             const float value = 0.8f;
             // The value goes to row 1 of operator 0. The check is left to the next step, which
             // finds the 0.8 in parameters[1] of the reopened chain.
             ASSERT_TRUE(s.setOperatorControl(0, 1, &value, 1, true));
         },
         {{"chain", 1}}, nullptr},
        {"switch off", [](CSession &s) { ASSERT_TRUE(s.setOperatorActive(1, false)); }, {{"chain", 1}},
         [](const CSession &, const CSession &b) {
             ASSERT_NE(b.postProcessing(), nullptr);
             ASSERT_EQ(b.postProcessing()->Operators().size(), 2u);
             EXPECT_FLOAT_EQ(b.postProcessing()->Operators()[0].parameters[1].pfValues[0], 0.8f);
             EXPECT_TRUE(b.postProcessing()->Operators()[0].bActive);
             EXPECT_FALSE(b.postProcessing()->Operators()[1].bActive);
         }},
        // The edits have marked the chosen preset as edited, so that the
        // project keeps a copy of it.
        {"edit mark",
         [](CSession &s) {
             // The session's counter does not watch the marks: the control step set the mark and
             // yet announces only the chain. So the signal is counted here, for this one call.
             Once edited(&s.presets(), &CPresetsModel::editedChanged);
             s.presets().markEdited(s.postProcessing());
             EXPECT_EQ(edited.n, 0) << "marked already";
             EXPECT_TRUE(s.presets().isEdited(s.presets().chosen()));
         },
         {},
         [](const CSession &a, const CSession &b) {
             EXPECT_TRUE(b.presets().isEdited(b.presets().chosen()));
             EXPECT_EQ(b.presets().isEdited(b.presets().chosen()), a.presets().isEdited(a.presets().chosen()));
         }},
        {"mask",
         [](CSession &s) {
             // The records announce by their own signals, which the session's counter does not
             // watch; hence the two local counters and the empty list of this step. The numbers
             // expected below are running totals, not counts for each call.
             CMaskRecords &records = s.maskRecords();
             Once changed(&records, &CMaskRecords::masksChanged);
             Once painted(&records, &CMaskRecords::maskEdited);
             records.create(QSize(64, 48));
             EXPECT_EQ(changed.n, 1) << "created";
             records.selectMask(kMask);
             EXPECT_EQ(changed.n, 2) << "selected";
             TSePa_MaskBuffer *b = records.masks().GetBuffer(kMask);
             ASSERT_NE(b, nullptr);
             // A pixel gets 2000 + 50 * x + y, for example 2505 at x = 10, y = 5. Columns differ
             // by 50 and rows by 1, so with the 48 rows asked for, no two painted pixels are equal
             // and a shifted or turned mask would show. Two thirds of each row stay unpainted.
             for (int y = 0; y < b->Height(); ++y)
                 for (int x = 0; x < b->Width() / 3; ++x)
                     b->GetData()[y * b->Width() + x] = quint16(2000 + x * 50 + y);
             // Writing through the data pointer announces nothing by itself; this call tells the
             // records that the mask was painted. It counts as painting only, so the other counter
             // stays at 2.
             records.masks().MarkPainted();
             EXPECT_EQ(painted.n, 1);
             // The intensity is set in the buffer's parameters directly, and prepareEffects makes
             // it known: a change of the masks, not a stroke of painting.
             b->pParam->fIntensityRel = 0.6f;
             records.prepareEffects();
             EXPECT_EQ(changed.n, 3) << "effects";
             EXPECT_EQ(painted.n, 1);
         },
         {},
         [](const CSession &a, const CSession &b) {
             ASSERT_TRUE(b.maskRecords().masks().IsCreated());
             EXPECT_EQ(b.maskRecords().masks().GetSize(), QSize(64, 48));
             EXPECT_EQ(maskPixels(b.maskRecords()), maskPixels(a.maskRecords()));
             EXPECT_FLOAT_EQ(maskBuffer(b.maskRecords())->pParam->fIntensityRel, 0.6f);
         }},
        // Values a project brings back (the film-type intensity, the
        // optimizer and the structure memory are written, never read).
        {"chain settings",
         [](CSession &s) {
             // The settings are taken as a copy, changed and handed back whole, so several fields
             // changed together give one announcement.
             SChainSettings c = s.chainSettings();
             c.panoramaMode = true;
             c.greyColour = 0.25f;
             c.greySaturation = 0.6f;
             c.quality[4] = 0.9f;
             c.colorTonesOn[5] = true;
             c.colorTones[2] = 0.3f;
             c.stencilActive = true;
             s.setChainSettings(c);
             // The same settings again are no change.
             s.setChainSettings(c);
         },
         {{"chainSettings", 1}},
         [](const CSession &a, const CSession &b) {
             // The engine's panorama and stencil settings were set to 0 after the save, so a 1
             // here can only have come from reading the project.
             EXPECT_TRUE(b.chainSettings() == a.chainSettings());
             EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
             EXPECT_EQ(MP_UI_GetStencilActive(), 1);
         }},
        {"crop",
         [](CSession &s) {
             SCropData crop = s.cropRecord();
             crop.bIsCropUsed = true;
             crop.rRectCropRel.Set(0.1f, 0.2f, 0.7f, 0.9f);
             crop.strText = QStringLiteral("Sea rock");
             s.setCropRecord(crop);
         },
         {{"crop", 1}},
         [](const CSession &a, const CSession &b) {
             EXPECT_TRUE(b.cropRecord().bIsCropUsed);
             EXPECT_FLOAT_EQ(b.cropRecord().rRectCropRel.Left(), a.cropRecord().rRectCropRel.Left());
             EXPECT_FLOAT_EQ(b.cropRecord().rRectCropRel.Top(), a.cropRecord().rRectCropRel.Top());
             EXPECT_FLOAT_EQ(b.cropRecord().rRectCropRel.Right(), a.cropRecord().rRectCropRel.Right());
             EXPECT_FLOAT_EQ(b.cropRecord().rRectCropRel.Bottom(), a.cropRecord().rRectCropRel.Bottom());
             EXPECT_EQ(b.cropRecord().strText, QStringLiteral("Sea rock"));
         }},
        {"stage", [](CSession &s) { ASSERT_TRUE(s.switchStage(2)); }, {{"stage", 1}},
         [](const CSession &, const CSession &b) { EXPECT_FALSE(b.openedInPostProcessingStage()); }},
    };

    // The presets are loaded before the counter is connected, so that loading them does not count
    // towards the first step. Without them applyPreset(0) would find no preset.
    CSession made;
    made.presets().load();
    SignalCounter counter(made);
    counter.countChainSignals(made);
    // take() also clears the counts, so each step answers for its own signals only.
    for (const SStep &step : steps) {
        step.run(made);
        EXPECT_EQ(counter.take(), step.announced) << step.name;
    }
    ASSERT_TRUE(made.saveProject(project)) << made.lastProjectError().toStdString();
    EXPECT_EQ(counter.take(), (Counts{{"project", 1}, {"modified", 1}}));
    // The engine settings the project holds are read back, not kept.
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetStencilActive(0);

    CSession reopened;
    // Presets and listing must be there before the project is opened: the project names its preset
    // by index and its HDR operator by row. The counter comes after both, since handing over the
    // listing announces an operator by itself.
    reopened.presets().load();
    reopened.setHdrOperatorListing(kListing);
    SignalCounter reopenedCounter(reopened);
    reopenedCounter.countChainSignals(reopened);
    ASSERT_EQ(reopened.openProject(project), CSession::ProjectOpen::Opened);
    // Each model is announced once although many of its values change. No "modified" is among the
    // signals: a project just opened has nothing unsaved to report.
    EXPECT_EQ(reopenedCounter.take(),
              (Counts{{"project", 1}, {"series", 1}, {"operator", 1}, {"weights", 1}, {"merged", 1}, {"chainSettings", 1},
               {"postProcessing", 1}, {"crop", 1}}));
    for (const SStep &step : steps)
        if (step.kept) {
            SCOPED_TRACE(step.name);
            step.kept(made, reopened);
        }
}

// Without the operators' listing (a command-line run) the project's choice
// still comes back whole; the kernel is the session's own, the rows follow
// the chosen operator's values.
TEST_F(SessionProjectTest, TheChoiceComesBackWithoutAListing)
{
    const QString file = folder + QStringLiteral("/section.ini");
    SHdrOperatorSettings h;
    // There is no listing in this test, so row 3 is just a number to the session. Both values sit
    // in slot 1, one for the chosen row 3 and one for row 2, so that a mix-up of rows would show.
    h.preset = 5;
    h.row = 3;
    h.parameters[{3, 1}] = 0.5f;
    h.parameters[{2, 1}] = 0.9f;
    h.dynamics = 0.4f;
    {
        // The inner block ends the writing QSettings, whose destructor puts the values into the
        // file before the next object reads it.
        QSettings project(file, QSettings::IniFormat);
        WriteHdrOperatorSection(&project, h);
    }
    CSession session;
    // With no listing the row cannot be turned into a name, so the kernel set here must survive
    // the reading.
    session.setHdrOperator(QStringLiteral("K"), nullptr);
    QSettings project(file, QSettings::IniFormat);
    session.openHdrOperatorSection(&project);
    const SHdrOperatorSettings &s = session.hdrOperatorSettings();
    EXPECT_EQ(s.kernel, QStringLiteral("K"));
    EXPECT_EQ(s.preset, 5);
    EXPECT_EQ(s.row, 3);
    EXPECT_EQ(s.parameters, h.parameters);
    EXPECT_EQ(s.dynamics, h.dynamics);
    EXPECT_FALSE(s.depthSmooth.has_value()) << "a missing value stays the control's default";
    // Slot 1 of the chosen row 3 gives 0.5; the 0.9 of row 2 comes back in the map but is not
    // handed out. Slots run from 0 to MP_MAX_PARAMETER - 1, and outside of that the answer is
    // null.
    EXPECT_FLOAT_EQ(session.hdrOperatorParams(1)[0], 0.5f);
    EXPECT_EQ(session.hdrOperatorParams(MP_MAX_PARAMETER), nullptr);
    EXPECT_EQ(session.hdrOperatorParams(-1), nullptr);
}

// The chain settings of a project the landed program wrote come back without
// any window and are written again as they were; the keys left out are the
// dock's view state, and the graining comes back as the default of the film
// type a load chooses (none).
TEST_F(SessionProjectTest, ChainSettingsOfTheLandedFormatComeBackWithoutADock)
{
    QSettings landed(QStringLiteral(TV_SOURCE_DIR "/tests/docks/data/landed_pp_dock.TavorinProject"),
                     QSettings::IniFormat);
    CSession session;
    int announced = 0;
    // The flag tells settings that were read from a project from settings that were made, and the
    // whole section is announced once.
    QObject::connect(&session, &CSession::chainSettingsChanged, [&announced](bool read) {
        EXPECT_TRUE(read);
        ++announced;
    });
    session.readChainProjectSection(&landed);
    EXPECT_EQ(announced, 1);
    const SChainSettings &c = session.chainSettings();
    EXPECT_FLOAT_EQ(c.greyColour, 0.2f);
    EXPECT_FLOAT_EQ(c.quality[5], 0.9f);
    EXPECT_TRUE(c.colorTonesOn[2]);
    EXPECT_TRUE(c.selectivePainterActive);
    EXPECT_EQ(MP_UI_GetFilmTypPrePost(), 0);
    // The count is asserted first, since stencil 1 is asked for on the next line.
    ASSERT_EQ(session.painterRecords().stencilCount(), 2);
    EXPECT_DOUBLE_EQ(session.painterRecords().stencil(1).dDstX, 0.375);

    const QString file = folder + QStringLiteral("/again.ini");
    {
        // Written out when the block ends, so that the comparison below reads a finished file. The
        // film setting of the engine is put back only after this, so the section is written while
        // the engine still holds what was read.
        QSettings again(file, QSettings::IniFormat);
        session.writeChainProjectSection(&again);
    }
    MP_UI_SetFilmTypPrePost(1);
    const QSettings again(file, QSettings::IniFormat);
    const QStringList view{"ToneMapping", "PostProcess", "Radar", "EnhanceButton", "GeometryButton",
                           "ExposureButton", "ColorizeButton", "SmoothButton", "ArtisticButton", "MaskButton",
                           "PanoramaButton", "RadiusDisplay", "RadarActualX", "RadarActualY", "RadarMode",
                           "RadarLastX", "RadarLastY", "RadarLocked"};
    QStringList keys;
    // The view keys are listed without their group, so a key is compared from behind its first
    // slash: PostProcessingDock/FilmTypGrainingSlider becomes FilmTypGrainingSlider, is not in the
    // list and stays. Without a slash indexOf gives -1, and mid(0) takes the whole key.
    for (const QString &key : landed.allKeys())
        if (!view.contains(key.mid(key.indexOf(QLatin1Char('/')) + 1)))
            keys << key;
    // The graining is named apart because it does not come back as it was stored; the next line
    // checks the 0 written for it instead.
    ExpectWrittenAgain(landed, again, keys, {QStringLiteral("PostProcessingDock/FilmTypGrainingSlider")});
    EXPECT_EQ(again.value(QStringLiteral("PostProcessingDock/FilmTypGrainingSlider")).toFloat(), 0.0f);
}

} // namespace
