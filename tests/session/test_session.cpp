// The session driven without any window: each named operation changes what
// it names and announces it once.
#include <gtest/gtest.h>


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSize>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_settings.h"

#include "exposure/CExposureSeries.h"
#include "exposure/rgb48_codec.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"
#include "tests/common/test_env.h"
#include "tests/session/signal_counter.h"
#include "tests/support/cpu_engine_once.h"

namespace {

// The tests work on a series of this single picture. The history tests also compare this very path
// string with what a record gives back.
QString seaRock()
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");
}


// Prepares the engine and gives each test a folder of its own, where projects, undo points and
// history records are written. A test must build its paths from that folder to stay apart from the
// others.
class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnv::initCpuEngineOnce();
        folder = TestEnv::makeTempDir(QStringLiteral("session"));
    }
    QString folder;
};

TEST_F(SessionTest, NamedOperationsChangeTheWorkAndAnnounceItOnce)
{
    CSession session;
    // The counter is made before the load so that the load's signals are counted. Each take() is
    // compared with what was announced since the one before, so an unexpected signal fails the
    // next comparison.
    SignalCounter counter(session);

    ASSERT_TRUE(session.load({seaRock()}));
    ASSERT_NE(session.series(), nullptr);
    ASSERT_EQ(session.series()->m_exposures.size(), 1);
    EXPECT_EQ(counter.take(), (Counts{{"series", 1}, {"modified", 1}, {"stage", 1}}));
    EXPECT_EQ(session.workStage(), 1);
    EXPECT_EQ(session.weightPreset(), CSession::WeightEqual) << "a new series starts on equal weights";

    EXPECT_TRUE(session.merge(true));
    EXPECT_EQ(counter.take(), (Counts{{"merged", 1}}));

    CExposure *e = session.series()->m_exposures.first();
    // Written straight into the exposure, past the session, so the preset has something to
    // correct. The equal preset is already current, yet applying it again must still bring 0.9
    // back to 0.5 and announce the weights.
    e->m_fGlobalWeight = 0.9f;
    session.applyWeightPreset(CSession::WeightEqual);
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.5f);
    EXPECT_TRUE(session.isWeightPresetChosen());
    EXPECT_EQ(counter.take(), (Counts{{"weights", 1}}));

    // A weight set by hand makes the preset custom; the same weight again
    // changes nothing.
    EXPECT_TRUE(session.setExposureWeight(e, 0.3f));
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.3f);
    EXPECT_EQ(session.weightPreset(), CSession::WeightCustom);
    EXPECT_FALSE(session.isWeightPresetChosen());
    // The return value tells whether the weight changed. Two calls with 0.3 therefore leave a
    // single "weights" in the count below.
    EXPECT_FALSE(session.setExposureWeight(e, 0.3f));
    EXPECT_EQ(counter.take(), (Counts{{"weights", 1}}));
    EXPECT_TRUE(session.merge(false));
    // What this merge announced is dropped unchecked, so the next comparison holds the stage
    // switch alone.
    counter.take();

    EXPECT_TRUE(session.switchStage(3));
    // Switching to the stage already shown succeeds but is silent: two calls return true and one
    // "stage" is counted.
    EXPECT_TRUE(session.switchStage(3));
    EXPECT_TRUE(session.isPostProcessingStage());
    EXPECT_EQ(counter.take(), (Counts{{"stage", 1}}));

    CPostProcessing preset;
    session.applyPreset(&preset);
    EXPECT_EQ(session.postProcessing(), &preset);
    EXPECT_TRUE(session.isForceUpdate());
    EXPECT_EQ(counter.take(), (Counts{{"postProcessing", 1}}));
    session.setForceUpdate(false);
    // The session's force flag is the live preset's own field, so lowering it through the session
    // shows here.
    EXPECT_FALSE(preset.m_bForceUpdate);

    // The project's name and its unsaved state.
    const QString project = folder + QStringLiteral("/W.TavorinProject");
    session.setProjectFileName(project);
    // Giving the same name a second time announces nothing, which is why "project" is expected
    // once.
    session.setProjectFileName(project);
    session.setModified(false);
    EXPECT_EQ(session.projectFileName(), project);
    EXPECT_FALSE(session.isModified());
    EXPECT_EQ(counter.take(), (Counts{{"project", 1}, {"modified", 1}}));
}

TEST_F(SessionTest, RefusedOperationsLeaveTheWorkAsItWas)
{
    CSession session;
    ASSERT_TRUE(session.load({seaRock()}));
    CExposureSeries *series = session.series();
    CExposure *e = series->m_exposures.first();
    // The weight 0.4 differs from the 0.5 of the equal preset, so a refused preset that was
    // applied after all would show. The counter is made after this line to leave the preparation
    // out.
    session.setExposureWeight(e, 0.4f);
    SignalCounter counter(session);

    // A file that is not there and an empty list are both refused. The pointer comparisons that
    // follow show that the old series was kept, not replaced by an equal one.
    EXPECT_FALSE(session.load({folder + QStringLiteral("/missing.jpg")}));
    EXPECT_FALSE(session.load({}));
    EXPECT_EQ(session.series(), series);
    EXPECT_EQ(g_pExposureSeries, series) << "the kept series stays the current one";

    for (int stage : {-1, 5, 99})
        EXPECT_FALSE(session.switchStage(stage)) << stage;
    EXPECT_EQ(session.workStage(), 1);

    // applyWeightPreset returns nothing, so the untouched weight of 0.4 is the evidence that both
    // numbers were ignored.
    for (int preset : {-1, 5})
        session.applyWeightPreset(preset);
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.4f);

    // The exposure must belong to the session's series. One built on the side is refused just as a
    // null pointer is.
    CExposure stranger;
    EXPECT_FALSE(session.setExposureWeight(&stranger, 0.1f));
    EXPECT_FALSE(session.setExposureWeight(nullptr, 0.1f));

    EXPECT_EQ(session.series(), series);
    EXPECT_EQ(g_pExposureSeries, series);
    // A single comparison at the end covers every refusal above: none of them may announce
    // anything.
    EXPECT_EQ(counter.take(), Counts{});
}

// The whole round a user makes, without a window: load, merge, weights,
// stage and preset, then the project saved and reopened by a second session.
TEST_F(SessionTest, ProjectSavedByOneSessionReopensInAnother)
{
    const QString project = folder + QStringLiteral("/Sea.TavorinProject");
    // Undo-save is a setting of the engine, shared by all sessions. It is switched off so that the
    // project is saved without an undo point, and the old value is put back at the end.
    const int undoSave = MP_UI_GetUndoSave();
    MP_UI_SetUndoSave(0);
    int width = 0, height = 0;
    {
        // The first session lives in this block alone. When the project is reopened, what the
        // second session knows must have come from the files.
        CSession session;
        ASSERT_TRUE(session.load({seaRock()}));
        ASSERT_TRUE(session.merge(true));
        session.applyWeightPreset(CSession::WeightLuminance);
        // A weight set by hand on top of the luminance preset turns the choice into "custom", and
        // both that and the 0.3 are looked for after reopening.
        ASSERT_TRUE(session.setExposureWeight(session.series()->m_exposures.first(), 0.3f));
        ASSERT_TRUE(session.switchStage(3));
        CPostProcessing preset;
        session.applyPreset(&preset);
        width = session.series()->m_iWidth;
        height = session.series()->m_iHeight;
        // Guards the size comparison after reopening: two sizes of zero would agree without
        // proving anything.
        ASSERT_GT(width, 0);

        SignalCounter counter(session);
        ASSERT_TRUE(session.saveProject(project)) << session.lastProjectError().toStdString();
        EXPECT_EQ(counter.take(), (Counts{{"project", 1}, {"modified", 1}}));
        EXPECT_TRUE(session.lastProjectError().isEmpty());
        EXPECT_FALSE(session.isModified());
        EXPECT_EQ(session.projectFileName(), project);
        EXPECT_EQ(session.saveMode(), kProjectCodecMode);
        // The project file is plain INI, so its keys can be read without the session. The bulk
        // data lies beside it in a folder of the same base name: Sea.TavorinProject goes with
        // Sea.ostreldata.
        const QSettings keys(project, QSettings::IniFormat);
        EXPECT_EQ(keys.value(QStringLiteral("Version")).toInt(), 200);
        EXPECT_TRUE(keys.value(QStringLiteral("PostProcessing")).toBool());
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Sea.ostreldata")).isDir());
        // The preset was declared after the session and so is destroyed before it. The session
        // lets go of it here, while it still exists.
        session.applyPreset(nullptr);
    }
    // Hidden entries are listed too, so a temporary file with a leading dot would not escape the
    // comparison.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("Sea.TavorinProject"), QStringLiteral("Sea.ostreldata")}))
        << "nothing of the save's temporaries is left beside the project";

    CSession reopened;
    SignalCounter counter(reopened);
    ASSERT_EQ(reopened.openProject(project), CSession::ProjectOpen::Opened);
    // The weights were set by hand: the project brings back "custom".
    EXPECT_EQ(counter.take(), (Counts{{"project", 1}, {"series", 1}, {"weights", 1}, {"merged", 1}}));
    EXPECT_EQ(reopened.weightPreset(), int(CSession::WeightCustom));
    ASSERT_NE(reopened.series(), nullptr);
    ASSERT_EQ(reopened.series()->m_exposures.size(), 1);
    EXPECT_FLOAT_EQ(reopened.series()->m_exposures.first()->m_fGlobalWeight, 0.3f);
    EXPECT_EQ(reopened.series()->m_iWidth, width);
    EXPECT_EQ(reopened.series()->m_iHeight, height);
    // Opening announced no "stage" above. That the work was saved in stage 3 is reported through
    // this query instead, and the caller has to ask for it.
    EXPECT_TRUE(reopened.openedInPostProcessingStage());
    EXPECT_EQ(reopened.projectFileName(), project);
    EXPECT_FALSE(reopened.isModified());
    MP_UI_SetUndoSave(undoSave);
}

TEST_F(SessionTest, ProjectsThatCannotBeReadChangeNothingButTheName)
{
    const QString missing = folder + QStringLiteral("/Missing.TavorinProject");
    const QString newer = folder + QStringLiteral("/Newer.TavorinProject");
    // This project gets its data folder, so its refusal comes from the version number 201 and not
    // from missing data. KeysOnly is the reverse case, with the accepted version 200 but no
    // folder.
    QDir().mkpath(folder + QStringLiteral("/Newer.ostreldata"));
    {
        // The inner block matters: QSettings writes its changes at the latest when it is
        // destroyed, so the file is on disk before a session opens it.
        QSettings keys(newer, QSettings::IniFormat);
        keys.setValue(QStringLiteral("Version"), 201);
    }
    const QString keysOnly = folder + QStringLiteral("/KeysOnly.TavorinProject");
    {
        QSettings keys(keysOnly, QSettings::IniFormat);
        keys.setValue(QStringLiteral("Version"), 200);
    }
    const struct
    {
        QString path;
        CSession::ProjectOpen result;
    } cases[] = {
        {missing, CSession::ProjectOpen::Incomplete},
        {keysOnly, CSession::ProjectOpen::Incomplete},
        {newer, CSession::ProjectOpen::Incompatible},
    };
    // Each case gets a new session, so an empty series and an empty name cannot be hidden by the
    // case before.
    for (const auto &c : cases) {
        CSession session;
        EXPECT_EQ(session.openProject(c.path), c.result) << c.path.toStdString();
        EXPECT_EQ(session.series(), nullptr) << c.path.toStdString();
        EXPECT_TRUE(session.projectFileName().isEmpty()) << c.path.toStdString();
    }
    // A save into a folder that cannot be made fails and says so.
    CSession session;
    ASSERT_TRUE(session.load({seaRock()}));
    // A regular file stands where the path needs a folder, so "file/sub" cannot be created
    // whatever rights the test runs with.
    QFile blocker(folder + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(session.saveProject(folder + QStringLiteral("/file/sub/P.TavorinProject")));
    // The message begins with this German prefix, so a change of its wording has to be made here
    // too.
    EXPECT_TRUE(session.lastProjectError().startsWith(QStringLiteral("Dateifehler:")))
        << session.lastProjectError().toStdString();
    EXPECT_TRUE(session.isModified()) << "a failed save leaves the changes unsaved";
}

// An undo point is a project copy in the undo folder: set, it leaves the
// project's name, unsaved state and the engine's flags as they were; taken
// back, the work is the copy's again.
TEST_F(SessionTest, UndoPointIsSetAndTakenBack)
{
    const int undoSave = MP_UI_GetUndoSave();
    const int compression = MP_UI_GetBufferCompression();
    // Undo-save is on for two reasons: setting a point must leave it at 1, and the project saved
    // near the end must carry the point with it.
    MP_UI_SetUndoSave(1);
    CSession session;
    // The folder is given with its closing slash. Point 0 then lies in user/temp0/ below the
    // test's folder, as the paths checked later spell out.
    session.setUndoFolder(folder + QStringLiteral("/user/"));
    ASSERT_TRUE(session.load({seaRock()}));
    ASSERT_TRUE(session.merge(true));
    CExposure *e = session.series()->m_exposures.first();
    ASSERT_TRUE(session.setExposureWeight(e, 0.7f));
    const QString project = folder + QStringLiteral("/Mine.TavorinProject");
    session.setProjectFileName(project);

    // A grey 40 x 30 picture with a white pixel.
    std::vector<unsigned short> image(40 * 30 * 3, 0x8000);
    // The picture has three 16-bit values per pixel, 40 x 30 x 3 = 3600 in all. The first three
    // make its top left pixel white.
    image[0] = image[1] = image[2] = 0xffff;
    CSession::SUndoPreview preview;
    preview.image = image.data();
    preview.width = 40;
    preview.height = 30;
    // Picture and canvas are both 4:3, so a picture stretched to fit would fill the canvas. The
    // background colour expected in the corner shows that it keeps its smaller size there.
    preview.canvasWidth = 384;
    preview.canvasHeight = 288;
    // One byte per channel, highest byte first. Each is raised to 16 bits by a shift of eight:
    // 0x10 becomes 0x1000, 0x20 becomes 0x2000 and 0x30 becomes 0x3000.
    preview.background = 0x102030;
    int previews = 0;
    // The session composes the canvas and leaves writing the file to this callback. It captures
    // locals by reference, so it has to run within this test; the count shows that it has run once
    // when setUndoPoint returns.
    preview.writePreview = [&](const QString &file, const unsigned short *canvas, int w, int h) {
        ++previews;
        EXPECT_TRUE(file.endsWith(QStringLiteral("/user/temp0/undo.pn8"))) << file.toStdString();
        EXPECT_EQ(w, 384);
        EXPECT_EQ(h, 288);
        EXPECT_EQ(canvas[0], 0x1000) << "the canvas around the picture has the background colour";
        EXPECT_EQ(canvas[1], 0x2000);
        EXPECT_EQ(canvas[2], 0x3000);
    };

    SignalCounter counter(session);
    CSession::SUndoPoint point;
    ASSERT_TRUE(session.setUndoPoint(preview, &point));
    EXPECT_EQ(counter.take(), (Counts{{"undo", 1}})) << "the project's name and unsaved state are not touched";
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(session.undoLevel(), 0);
    EXPECT_EQ(point.level, 0);
    EXPECT_FALSE(point.caption.isEmpty());
    // Three values per pixel. The first factor is widened to size_t so that the whole product is
    // formed in that type.
    EXPECT_EQ(point.thumbnail.size(), size_t(CSession::kUndoThumbWidth) * CSession::kUndoThumbHeight * 3);
    EXPECT_EQ(session.projectFileName(), project);
    EXPECT_TRUE(session.isModified());
    // The session itself does not count as an undo project, whereas the copy's own file, read a
    // few lines below, carries the mark as true.
    EXPECT_FALSE(session.isActualProjectUndo());
    EXPECT_EQ(MP_UI_GetUndoSave(), 1);
    EXPECT_EQ(MP_UI_GetBufferCompression(), compression);
    const QString copy = folder + QStringLiteral("/user/temp0/");
    EXPECT_TRUE(session.isUndoPointComplete(0));
    EXPECT_TRUE(QSettings(copy + QStringLiteral("undo.TavorinProject"), QSettings::IniFormat)
                    .value(QStringLiteral("IsActualProjectUndo"))
                    .toBool());
    // The file holds nothing but pixels: 160 x 120 of them with three 16-bit values each, 115200
    // bytes.
    EXPECT_EQ(QFileInfo(copy + QStringLiteral("undo.dat")).size(), 160 * 120 * 6);
    EXPECT_FALSE(QSettings(copy + QStringLiteral("datetime.ini"), QSettings::IniFormat)
                     .value(QStringLiteral("datetime"))
                     .toString()
                     .isEmpty());

    // Changed after the point, then taken back.
    ASSERT_TRUE(session.setExposureWeight(session.series()->m_exposures.first(), 0.2f));
    // The weight is now 0.2. Level 0 is the one point set, so 1 and -1 are refused and the weight
    // stays; taking back level 0 then brings 0.7.
    EXPECT_FALSE(session.getUndoPoint(1)) << "no such point";
    EXPECT_FALSE(session.getUndoPoint(-1));
    EXPECT_FLOAT_EQ(session.series()->m_exposures.first()->m_fGlobalWeight, 0.2f);
    counter.take();
    ASSERT_TRUE(session.getUndoPoint(0));
    // The exposure is fetched from the session again, because a restore may put new objects in
    // place of those that e was taken from.
    ASSERT_EQ(session.series()->m_exposures.size(), 1);
    EXPECT_FLOAT_EQ(session.series()->m_exposures.first()->m_fGlobalWeight, 0.7f);
    EXPECT_EQ(session.projectFileName(), project) << "the project keeps its own name";
    EXPECT_EQ(session.undoLevel(), 0);
    // Just the merge announcement is checked here; what else a restore announces is left open.
    EXPECT_EQ(counter.take()["merged"], 1);

    // A project saved with undo-save brings its point along; a second
    // session restores it into its own undo folder.
    ASSERT_TRUE(session.saveProject(project));
    CSession other;
    // With a folder of its own, the second session cannot find the first one's point by chance. A
    // complete point 0 there must have come out of the project.
    other.setUndoFolder(folder + QStringLiteral("/other/"));
    QDir().mkpath(other.undoFolder());
    ASSERT_EQ(other.openProject(project), CSession::ProjectOpen::Opened);
    EXPECT_EQ(other.undoLevel(), 0);
    EXPECT_TRUE(other.isUndoPointComplete(0));
    MP_UI_SetUndoSave(undoSave);
}

} // namespace


// The merge at preview size and the exposure's full pixels, as bytes.
QByteArray pixelsOf(const CSession &session)
{
    const CExposureSeries *series = session.series();
    // Without a series, an exposure or a merged preview there is nothing to compare. Two empty
    // results would be equal, so a caller has to check that its reference is not empty.
    if (!series || series->m_exposures.isEmpty() || !series->m_pPreviewImage)
        return QByteArray();
    const CExposure *e = series->m_exposures.first();
    // QByteArray copies the bytes, so a result stays as it was when the session's buffers change
    // later. A pixel takes 6 bytes, three 16-bit channels, and the product is formed in qsizetype
    // to keep large pictures from overflowing int.
    return QByteArray(reinterpret_cast<const char *>(series->m_pPreviewImage),
                      qsizetype(series->m_iPreviewWidth) * series->m_iPreviewHeight * 6) +
           QByteArray(reinterpret_cast<const char *>(e->m_pImage), qsizetype(e->m_iWidth) * e->m_iHeight * 6);
}

// Undo points and projects keep the pixel maps compressed: taken back after
// a change, and reopened by another session, the work has its very pixels.
TEST_F(SessionTest, UndoPointAndReopenedProjectGiveBackTheVeryPixels)
{
    const int compression = MP_UI_GetBufferCompression();
    const int undoSave = MP_UI_GetUndoSave();
    // Compression is switched on explicitly, so the pixels go through packing and unpacking
    // whatever the setting was before. It is shared by the whole process and is put back at the
    // end.
    MP_UI_SetBufferCompression(1);
    MP_UI_SetUndoSave(0);
    CSession session;
    session.setUndoFolder(folder + QStringLiteral("/user/"));
    ASSERT_TRUE(session.load({seaRock()}));
    ASSERT_TRUE(session.merge(true));
    const QByteArray pixels = pixelsOf(session);
    ASSERT_FALSE(pixels.isEmpty());

    // A preview without picture or writer and a null point are both accepted: the copy is still
    // written, and merely the extras are left out.
    ASSERT_TRUE(session.setUndoPoint(CSession::SUndoPreview(), nullptr));
    // The buffers are compared inside EXPECT_TRUE, since a failing EXPECT_EQ would print both of
    // them in full.
    EXPECT_TRUE(pixelsOf(session) == pixels) << "writing the copy leaves the pixels";
    // Mirror() works on the series directly and returns 0 on success. The merge after it brings
    // the preview up to date, and the next check makes sure that there is a change to take back.
    ASSERT_EQ(session.series()->Mirror(), 0);
    ASSERT_TRUE(session.merge(true));
    ASSERT_FALSE(pixelsOf(session) == pixels) << "the change must show";
    ASSERT_TRUE(session.getUndoPoint(0));
    EXPECT_TRUE(pixelsOf(session) == pixels);

    const QString project = folder + QStringLiteral("/Pixels.TavorinProject");
    ASSERT_TRUE(session.saveProject(project));
    EXPECT_TRUE(pixelsOf(session) == pixels) << "saving leaves the pixels";
    CSession other;
    ASSERT_EQ(other.openProject(project), CSession::ProjectOpen::Opened);
    EXPECT_TRUE(pixelsOf(other) == pixels);
    MP_UI_SetBufferCompression(compression);
    MP_UI_SetUndoSave(undoSave);
}

TEST_F(SessionTest, HistoryRecordsAreKeptWithoutAWindow)
{
    using Result = CHistoryRecords::AddResult;
    CSession session;
    const QString history = folder + QStringLiteral("/History/");
    session.history().setFolder(history);
    ASSERT_TRUE(session.load({seaRock()}));
    std::vector<std::pair<QString, QSize>> thumbnails;
    // Stands in for the writer of thumbnail files: it notes the path and size it is asked for and
    // reports success, so no picture reaches the disk.
    const auto writer = [&thumbnails](const QString &file, const quint16 *, int w, int h) {
        thumbnails.push_back({file, QSize(w, h)});
        return true;
    };
    const std::vector<quint16> display(size_t(600) * 400 * 3, 1000);

    EXPECT_EQ(session.addHistoryEntry(false, display.data(), 600, 400, writer), Result::Added);
    // readIndex() is the number of the newest record and counts from 1; 0 means that there is
    // none. File names carry the same number padded to nine digits.
    EXPECT_EQ(session.history().readIndex(), 1);
    const QString first = session.history().entryFile(1);
    EXPECT_EQ(first, history + QStringLiteral("hist_000000001.ini"));
    EXPECT_TRUE(session.history().isEntryValid(first));
    EXPECT_EQ(session.history().entryImagePaths(first), QStringList({seaRock()}));
    ASSERT_EQ(thumbnails.size(), 1u);
    EXPECT_EQ(thumbnails[0].first, history + QStringLiteral("image_000000001.pn8"));
    // The 600 x 400 picture is scaled by 0.455 on both sides: 600 becomes 273 and 400 becomes 182,
    // so the 3:2 shape is kept.
    EXPECT_EQ(thumbnails[0].second, QSize(273, 182));

    // The same images again: the newer record replaces the older one.
    EXPECT_EQ(session.addHistoryEntry(false, nullptr, 0, 0, writer), Result::Added);
    EXPECT_EQ(thumbnails.size(), 1u) << "no picture, no thumbnail";
    QStringList projects, images;
    session.history().createLists(&projects, &images, true, true);
    // Records 1 and 2 name the same image, so the list shows number 2 alone.
    EXPECT_EQ(images, QStringList({session.history().entryFile(2)}));
    EXPECT_TRUE(projects.isEmpty());

    // A project record names the session's project.
    const QString project = folder + QStringLiteral("/P.TavorinProject");
    {
        // An empty file is enough, since the record is asked for the project's path and kind and
        // not for its content. The block closes the file before it is used.
        QFile f(project);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    session.setProjectFileName(project);
    EXPECT_EQ(session.addHistoryEntry(true, nullptr, 0, 0, writer), Result::Added);
    EXPECT_EQ(session.history().entryProjectPath(session.history().entryFile(3)), project);
    EXPECT_TRUE(session.history().isProjectEntry(3));

    // A thumbnail that could not be written fails the record; while recording
    // is off nothing is added.
    const auto failing = [](const QString &, const quint16 *, int, int) { return false; };
    EXPECT_EQ(session.addHistoryEntry(false, display.data(), 600, 400, failing), Result::WriteFailed);
    // The recording switch belongs to the engine, not to this session, so it is turned on again
    // right after the one call.
    MP_UI_SetHistoryRecording(0);
    EXPECT_EQ(session.addHistoryEntry(false, display.data(), 600, 400, writer), Result::Skipped);
    MP_UI_SetHistoryRecording(1);
    // Three records were added. The one whose thumbnail failed took number 4 all the same, while
    // the skipped one took none.
    EXPECT_EQ(session.history().readIndex(), 4);

    session.history().clear();
    EXPECT_EQ(session.history().readIndex(), 0);
    EXPECT_TRUE(QDir(history).entryList({QStringLiteral("hist_*.ini")}, QDir::Files).isEmpty());

    // Without a folder there is nowhere to keep records.
    CSession bare;
    // Recording is on again here, so the skip comes from the folder that was never set.
    EXPECT_EQ(bare.addHistoryEntry(false, display.data(), 600, 400, writer), Result::Skipped);
}

TEST_F(SessionTest, OpeningAHistoryRecordTakesItsKindWithRecordingOff)
{
    CSession session;
    session.history().setFolder(folder + QStringLiteral("/History/"));
    ASSERT_TRUE(session.load({seaRock()}));
    const auto writer = [](const QString &, const quint16 *, int, int) { return true; };
    // Record 1 names images and record 2, added further down, names a project. The calls below
    // depend on this order.
    ASSERT_EQ(session.addHistoryEntry(false, nullptr, 0, 0, writer), CHistoryRecords::AddResult::Added);
    const QString project = folder + QStringLiteral("/P.TavorinProject");
    {
        QFile f(project);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    session.setProjectFileName(project);
    ASSERT_EQ(session.addHistoryEntry(true, nullptr, 0, 0, writer), CHistoryRecords::AddResult::Added);

    QStringList opened;
    // A start value that the switch does not take: if neither loader ran, the check for 0 would
    // fail.
    int recordingMeanwhile = -1;
    // Both loaders note the recording switch as they run, because it is off just during the call
    // and on again afterwards. The prefix each one writes tells which was chosen.
    const auto openProject = [&](const QString &path) {
        recordingMeanwhile = MP_UI_GetHistoryRecording();
        opened << QStringLiteral("project:") + path;
    };
    const auto openImages = [&](const QStringList &paths) {
        recordingMeanwhile = MP_UI_GetHistoryRecording();
        opened << QStringLiteral("images:") + paths.join(QLatin1Char(';'));
    };
    session.openHistoryEntry(session.history().entryFile(1), openProject, openImages);
    EXPECT_EQ(recordingMeanwhile, 0);
    session.openHistoryEntry(session.history().entryFile(2), openProject, openImages);
    EXPECT_EQ(opened, QStringList({QStringLiteral("images:") + seaRock(), QStringLiteral("project:") + project}));
    EXPECT_EQ(MP_UI_GetHistoryRecording(), 1);

    // A loader that throws still leaves recording on.
    const auto throwing = [](const QStringList &) { throw std::runtime_error("unreadable"); };
    // Record 1 holds images, so the throwing loader has to be passed as the image loader. The
    // exception must reach the caller, and the switch must be restored on that way out too.
    EXPECT_THROW(session.openHistoryEntry(session.history().entryFile(1), openProject, throwing),
                 std::runtime_error);
    EXPECT_EQ(MP_UI_GetHistoryRecording(), 1);
}
