// The session's project: the ".TavorinProject" keys with their ".ostreldata"
// data folder written atomically and read back, and the undo points, which
// are project copies in the per-user folder's "temp<n>".
#include "session/session.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <new>

#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "engine/resampling.h"
#include "exposure/CExposureSeries.h"
#include "exposure/IProject.h"
#include "exposure/exposure_services.h"
#include "exposure/rgb48_codec.h"
#include "platform/atomic_file.h"
#include "platform/folder_tree.h"
#include "platform/ini_writer.h"
#include "platform/plain_file.h"
#include "platform/scope_restore.h"
#include "session/project_files.h"

namespace {

// The caption is stored in "datetime.ini" as this finished text and read back as a plain string,
// so nothing ever has to parse it.
QString undoDateTimeText()
{
    return QDate::currentDate().toString(Qt::TextDate) + QStringLiteral(" - ") +
           QTime::currentTime().toString(Qt::TextDate);
}

} // namespace

// Callers keep the result in a local for as long as their work runs. Without a m_progressScope
// handler it is an empty pointer, which they hold the same way and never test.
std::shared_ptr<void> CSession::openProgress(bool merge) const
{
    return m_progressScope ? m_progressScope(merge) : std::shared_ptr<void>();
}

// Creates the series on first need. The HDR operator is handed over on each call, not just on
// creation, which is why readProject calls this again once the project's sections are read.
CExposureSeries *CSession::ensureSeries()
{
    if (!m_pSeries)
        adoptSeries(new CExposureSeries(), true);
    takeHdrOperatorIntoSeries();
    return m_pSeries;
}

// ---------------------------------------------------------------- writing

bool CSession::saveProject(const QString &path)
{
    // The name is set before the write and stays when the write fails; the unsaved state is
    // cleared on success alone.
    setProjectFileName(path);
    if (!writeProject(path))
        return false;
    setModified(false);
    return true;
}

// Builds the whole project in temporaries beside the target and then swaps it in by renames. It
// leaves the project's name and unsaved state alone, because setUndoPoint writes its copies
// through here too. On false, m_strLastProjectError holds the text to show.
bool CSession::writeProject(const QString &path)
{
    // Set before anything is written, since the value goes into the project as "SaveMode" and
    // readProject takes it back from there.
    m_iSaveMode = kProjectCodecMode;
    m_strLastProjectError.clear();

    // Held to the end of the function, so it also outlives the error report in fail.
    const auto progress = openProgress(false);
    ExposureAddStage(MP_STAGE_SAVE_PROJECT);
    ExposureSetTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt speichern"));
    ExposureReportProgress(MP_STAGE_SAVE_PROJECT, 0.001f);

    // The texts keep the words (and translations) they had in the main window.
    const auto fail = [this](const QString &what) {
        // Returns false in every case, so a failing step can report and leave with one "return
        // fail(...)". Untranslated, the text reads "Dateifehler: <path> konnte nicht erstellt
        // werden".
        m_strLastProjectError = QCoreApplication::translate("HDRMainWindow", "Dateifehler:") + QLatin1Char(' ') +
                                what + QLatin1Char(' ') +
                                QCoreApplication::translate("HDRMainWindow", "konnte nicht erstellt werden");
        ExposureReportText(MP_STAGE_SAVE_PROJECT, m_strLastProjectError, 2);
        std::cout << m_strLastProjectError.toStdString() << std::endl;
        return false;
    };

    // An empty path is refused before any folder or temporary is created.
    const SProjectPaths paths = ProjectPathsOf(path);
    if (path.isEmpty() || !QDir().mkpath(paths.folder))
        return fail(path);
    // An earlier save of this project that was cut short is finished first,
    // so that its leftovers never mix with this save's.
    RecoverInterruptedProjectSave(path);

    try {
        // The keys go into a temporary file and the participants' files into
        // a fresh data folder, both beside the project; the old project stays
        // untouched until both are complete. Both temporaries remove
        // themselves on every early return.
        QTemporaryFile iniTemp(paths.folder + QStringLiteral("/.") + paths.baseName + QStringLiteral(".XXXXXX"));
        // Opening creates the file under its unique name. It is closed again because QSettings
        // opens it by name; the QTemporaryFile object still owns it and removes it at the end of
        // the scope.
        if (!iniTemp.open())
            return fail(path);
        iniTemp.close();
        QTemporaryDir dataTemp(paths.folder + QStringLiteral("/.") + paths.baseName +
                               QStringLiteral(".ostreldata.XXXXXX"));
        if (!dataTemp.isValid())
            return fail(paths.folder);
        const QString freshData = dataTemp.path();

        {
            // The block ends the life of settings before the swap. Its destructor writes out
            // pending changes, which must not happen after the file has been renamed.
            QSettings settings(iniTemp.fileName(), QSettings::IniFormat);
            settings.clear();
            settings.setValue(QStringLiteral("Version"), 200);
            // The HDR stage shows the exposure dock; every other stage
            // reopens in post-processing.
            settings.setValue(QStringLiteral("PostProcessing"), m_iWorkStage != 1 && m_iWorkStage != 2);
            settings.setValue(QStringLiteral("SaveMode"), m_iSaveMode);
            // True just while setUndoPoint writes its copy; this marks the file as an undo copy
            // rather than a saved project.
            settings.setValue(QStringLiteral("IsActualProjectUndo"), m_bIsActualProjectUndo);

            WriteHdrOperatorSection(&settings, m_hdrOperator);
            writeChainProjectSection(&settings);
            if (!writePresetsRecord(&settings, freshData))
                return fail(paths.dataFolder);
            // Participants and masks put their files into the fresh folder, never into the
            // project's present one, so a failure here costs nothing but the temporaries.
            if (!IProject::SaveAllParticipants(&settings, freshData) || !writeMaskRecords(freshData))
                return fail(paths.dataFolder);
            writeCropRecord(&settings);

            if (MP_UI_GetUndoSave() != 0) {
                // The level is the index of the newest point, so the loop includes it; at -1 there
                // are no points and nothing is copied. With level 3 the first copy reports 0.75 +
                // 0.25 * 1/4 = 0.8125 and the last reports 1.0.
                for (int n = 0; n <= m_iUndoLevel; ++n) {
                    const QString source = m_strUndoFolder + QStringLiteral("temp%1").arg(n);
                    const QString target = freshData + QStringLiteral("/temp%1").arg(n);
                    std::cout << "copyDir: " << source.toStdString() << " -> " << target.toStdString() << std::endl;
                    if (!QDir().mkpath(target) || !Helper::CopyFolderTree(source, target, true))
                        return fail(target);
                    ExposureReportProgress(MP_STAGE_SAVE_PROJECT,
                                           0.75f + 0.25f * float(n + 1) / float(m_iUndoLevel + 1));
                }
                // The fresh folder holds no stale copies of an earlier save.
                QSettings timeline(freshData + QStringLiteral("/timeline.ini"), QSettings::IniFormat);
                timeline.setValue(QStringLiteral("undolevel"), m_iUndoLevel);
                // QSettings writes lazily: without the sync, status() could not yet show a failed
                // write. The keys are then checked against the file itself as well.
                timeline.sync();
                if (timeline.status() != QSettings::NoError ||
                    !IniFileHoldsEveryKey(timeline, freshData + QStringLiteral("/timeline.ini")))
                    return fail(freshData + QStringLiteral("/timeline.ini"));
            } else if (QFileInfo(paths.dataFolder).isDir()) {
                // Without undo-save the undo copies of an earlier save and
                // their "timeline.ini" stay with the project.
                const int copies = CountUndoCopies(paths.dataFolder, 49999);
                // Copied rather than moved: the old data folder has to stay whole until the swap,
                // as a later step can still fail.
                for (int n = 0; n < copies; ++n) {
                    const QString source = paths.dataFolder + QStringLiteral("/temp%1").arg(n);
                    const QString target = freshData + QStringLiteral("/temp%1").arg(n);
                    if (!QDir().mkpath(target) || !Helper::CopyFolderTree(source, target, true))
                        return fail(target);
                }
                // A missing timeline is no error, but one that exists and cannot be copied stops
                // the save.
                const QString timeline = paths.dataFolder + QStringLiteral("/timeline.ini");
                if (QFileInfo(timeline).isFile() && !QFile::copy(timeline, freshData + QStringLiteral("/timeline.ini")))
                    return fail(freshData + QStringLiteral("/timeline.ini"));
            }

            // The last point at which the keys can fail while the old project is still untouched;
            // the same sync and check as for the timeline.
            settings.sync();
            if (settings.status() != QSettings::NoError || !IniFileHoldsEveryKey(settings, iniTemp.fileName()))
                return fail(path);
        }

        // On Unix, Qt creates temporary files and folders with access for the owner alone, and a
        // rename keeps those permissions. They are therefore adjusted before the swap.
        GiveUsualPermissions(iniTemp.fileName(), freshData);

        // Swap in: the old data folder steps aside, the fresh one takes its
        // name, then the keys replace the old file. Any failure puts the old
        // names back.
        QString aside;
        // exists() follows links and is false for a link whose target is gone. Such a link still
        // occupies the name, hence the second test.
        if (QFileInfo::exists(paths.dataFolder) || QFileInfo(paths.dataFolder).isSymLink()) {
            // QTemporaryDir serves here just to find a free name. Automatic removal is switched
            // off, or the destructor would delete the old data moved there, and the empty folder
            // is removed so that the rename finds the name unused.
            QTemporaryDir reserve(paths.folder + QStringLiteral("/.") + paths.baseName +
                                  QStringLiteral(".ostreldata.old.XXXXXX"));
            if (!reserve.isValid())
                return fail(paths.dataFolder);
            aside = reserve.path();
            reserve.setAutoRemove(false);
            QDir().rmdir(aside);
            if (!ReplaceByRename(paths.dataFolder, aside))
                return fail(paths.dataFolder);
        }
        // From the step before until this rename succeeds, no data folder exists under the
        // project's name. An interruption in between is what RecoverInterruptedProjectSave has to
        // deal with on the next save or load.
        if (!ReplaceByRename(freshData, paths.dataFolder)) {
            if (!aside.isEmpty())
                ReplaceByRename(aside, paths.dataFolder);
            return fail(paths.dataFolder);
        }
        // The key file goes last, so the old one stays in place until the new data folder has its
        // final name.
        if (!ReplaceByRename(iniTemp.fileName(), path)) {
            // The order matters: the fresh data first returns to its temporary name, which frees
            // the project's name for the old folder and lets dataTemp remove the fresh one.
            ReplaceByRename(paths.dataFolder, freshData);
            if (!aside.isEmpty())
                ReplaceByRename(aside, paths.dataFolder);
            return fail(path);
        }
        // The new project is complete by now, so old data that cannot be deleted is merely logged
        // and the save still counts as done.
        if (!aside.isEmpty() && !Helper::RemoveFolderTree(aside))
            std::cout << "removeDir: " << aside.toStdString() << " failed" << std::endl;
    } catch (const std::exception &e) {
        // The temporaries have already removed themselves while the exception left the try block.
        std::cout << "writeProjectFile: " << e.what() << std::endl;
        return fail(path);
    } catch (...) {
        return fail(path);
    }

    ExposureReportProgress(MP_STAGE_SAVE_PROJECT, 1.0f);
    return true;
}

// ---------------------------------------------------------------- reading

CSession::ProjectOpen CSession::openProject(const QString &path, bool restoreUndo)
{
    // The name is set before reading and dropped again for Incomplete and Incompatible. After
    // LoadFailed or Empty it stays, and so does the modified state.
    setProjectFileName(path);
    const ProjectOpen result = readProject(path, restoreUndo);
    if (result == ProjectOpen::Incomplete || result == ProjectOpen::Incompatible)
        setProjectFileName(QString());
    else if (result == ProjectOpen::Opened)
        setModified(false);
    return result;
}

// Reads the keys and the data folder into the session without touching the project's name, so
// getUndoPoint can use it for undo copies. Incomplete and Incompatible are returned before the
// current series is touched; LoadFailed and Empty come after the project has been read into it.
CSession::ProjectOpen CSession::readProject(const QString &path, bool restoreUndo)
{
    const SProjectPaths paths = ProjectPathsOf(path);
    // Must run before the existence test below: a save cut short between its renames leaves no
    // data folder under the usual name, and the project would count as Incomplete.
    RecoverInterruptedProjectSave(path);

    if (!QFileInfo(path).isFile() || !QFileInfo(paths.dataFolder).isDir())
        return ProjectOpen::Incomplete;

    QSettings settings(path, QSettings::IniFormat);
    // A project without the "SaveMode" key is read as mode 3.
    m_iSaveMode = 3;
    if (settings.contains(QStringLiteral("SaveMode")))
        m_iSaveMode = settings.value(QStringLiteral("SaveMode")).toInt();
    std::cout << "Loading with Mode: " << m_iSaveMode << std::endl;

    // writeProject stores 200, so 200 passes and 201 is refused. A missing key reads as 0 and
    // passes too.
    if (settings.value(QStringLiteral("Version")).toInt() > 200)
        return ProjectOpen::Incompatible;

    // The participants read into a fresh series, never on top of the work
    // before (a window has reset it by now).
    if (m_pSeries && !m_pSeries->m_exposures.isEmpty())
        adoptSeries(nullptr, false);
    // Creates the new series if the old one was just given up. An existing series without
    // exposures is kept and filled.
    ensureSeries();
    bool loaded = true;
    {
        // The block closes this progress before the merge below opens its own.
        const auto progress = openProgress(false);
        ExposureAddStage(MP_STAGE_OPEN_PROJECT);
        ExposureSetTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt laden"));
        ExposureReportProgress(MP_STAGE_OPEN_PROJECT, 0.001f);
        try {
            openHdrOperatorSection(&settings);
            readChainProjectSection(&settings);
            readPresetsRecord(&settings, paths.dataFolder);
            IProject::LoadAllParticipants(&settings, paths.dataFolder);
            readMaskRecords(&settings, paths.dataFolder);
            readCropRecord(&settings);
        } catch (const std::exception &e) {
            // An exception does not return at once: the progress is closed and the series gets its
            // operator first, and then LoadFailed is reported.
            std::cout << "readProjectFile: " << e.what() << std::endl;
            loaded = false;
        } catch (...) {
            loaded = false;
        }
    }
    // The series takes the HDR operator the project brought.
    ensureSeries();

    if (!loaded)
        return ProjectOpen::LoadFailed;
    if (!m_pSeries || m_pSeries->m_exposures.isEmpty())
        return ProjectOpen::Empty;

    {
        // The outcome of the merge does not change the result. When CalcHDR returns false,
        // merged() is left out and the project still counts as Opened.
        const auto progress = openProgress(true);
        m_pSeries->IsCalcStateChanged(true);
        if (m_pSeries->CalcHDR(false))
            emit merged();
    }
    // Kept for the caller, which can choose the dock to show; a project without the key gives
    // false.
    m_bOpenedInPostProcessing = settings.value(QStringLiteral("PostProcessing")).toBool();
    // getUndoPoint passes false here, so loading one undo copy does not replace the session's
    // other points.
    if (restoreUndo && QFileInfo(paths.dataFolder + QStringLiteral("/timeline.ini")).isFile())
        restoreUndoPoints(paths.dataFolder);
    return ProjectOpen::Opened;
}

// ------------------------------------------------------------ undo points

void CSession::setUndoLevel(int level)
{
    // The level is the index of the newest point. Every negative value becomes -1, no point, so
    // going from -1 to -5 is no change and emits nothing.
    level = level < 0 ? -1 : level;
    if (level == m_iUndoLevel)
        return;
    m_iUndoLevel = level;
    emit undoLevelChanged(level);
}

// m_strUndoFolder has to end with a separator, because "temp<n>" is appended directly. Level 2
// gives "temp2/undo.TavorinProject" below it.
QString CSession::undoPointFile(int level) const
{
    return m_strUndoFolder + QStringLiteral("temp%1/undo.TavorinProject").arg(level);
}

// Asks for the same pair, key file and data folder, without which readProject returns Incomplete.
// The level is not compared with m_iUndoLevel, so a point above it qualifies as long as its files
// are there.
bool CSession::isUndoPointComplete(int level) const
{
    const QString file = undoPointFile(level);
    return level >= 0 && QFileInfo(file).isFile() && QFileInfo(ProjectPathsOf(file).dataFolder).isDir();
}

// Only shrinks, never enlarges, and centres the result; the canvas sides must be positive, which
// setUndoPoint checks. A 100 x 50 preview on 384 x 288 keeps its size with left 142 and top 119;
// the 384 x 256 picture below gets left 0 and top 16.
void CSession::fitUndoPreview(int width, int height, int canvasWidth, int canvasHeight, int *fittedWidth,
                              int *fittedHeight, int *left, int *top)
{
    // Single precision with the factor 0.9999 per step, as the preview was
    // always fitted: 6000 x 4000 into 384 x 288 ends at 384 x 256.
    float w = float(width), h = float(height);
    while (w > float(canvasWidth) || h > float(canvasHeight)) {
        w *= 0.9999f;
        h *= 0.9999f;
    }
    // Rounds to the nearest pixel and keeps at least one: 6000 x 4 into 384 x 288 shrinks to a
    // height of about 0.26, which would round to 0 and leave an empty picture.
    const int fw = std::max(1, std::min(canvasWidth, int(std::floor(w + 0.5f))));
    const int fh = std::max(1, std::min(canvasHeight, int(std::floor(h + 0.5f))));
    *fittedWidth = fw;
    *fittedHeight = fh;
    *left = (canvasWidth - fw) / 2;
    *top = (canvasHeight - fh) / 2;
}

// Writes the session as a project copy into the folder after the newest point, then adds preview,
// thumbnail and caption. The result tells whether the copy was written; a missing preview still
// returns true.
bool CSession::setUndoPoint(const SUndoPreview &preview, SUndoPoint *point)
{
    const int undoSave = MP_UI_GetUndoSave();
    const int compression = MP_UI_GetBufferCompression();
    const int multithreading = MP_UI_GetMultiThreading();
    // Every swapped flag comes back on every path. The copy is written
    // under its own name: the project's name and unsaved state stay.
    CRestore restore([=]() {
        MP_UI_SetMultiThreading(multithreading);
        MP_UI_SetBufferCompression(compression);
        MP_UI_SetUndoSave(undoSave);
        m_bIsActualProjectUndo = false;
    });
    // With undo-save on, writeProject would copy all earlier undo points into this one.
    MP_UI_SetUndoSave(0);

    const int n = m_iUndoLevel + 1;
    const QString folder = m_strUndoFolder + QStringLiteral("temp%1/").arg(n);
    m_bIsActualProjectUndo = true;
    // Both flags are forced on for the write alone and put back right after it, so the scaling
    // below runs with the caller's settings. The restore object covers an exception in between.
    MP_UI_SetBufferCompression(1);
    MP_UI_SetMultiThreading(1);
    const bool written = writeProject(folder + QStringLiteral("undo.TavorinProject"));
    MP_UI_SetMultiThreading(multithreading);
    MP_UI_SetBufferCompression(compression);
    if (!written) {
        // Not counted: the level stays and the half-made folder goes.
        Helper::RemoveFolderTree(m_strUndoFolder + QStringLiteral("temp%1").arg(n));
        return false;
    }
    // Counted only now that the copy is complete, so the level never names a folder without a
    // project in it.
    setUndoLevel(n);
    // Filled in before the preview is made, so that the early returns below still leave a valid
    // point, just without a thumbnail.
    if (point) {
        point->level = n;
        point->caption = undoDateTimeText();
        point->thumbnail.clear();
    }

    const int w = preview.width, h = preview.height, canvasW = preview.canvasWidth, canvasH = preview.canvasHeight;
    if (!preview.image || w <= 0 || h <= 0 || canvasW <= 0 || canvasH <= 0)
        return true;
    int fw = 0, fh = 0, left = 0, top = 0;
    fitUndoPreview(w, h, canvasW, canvasH, &fw, &fh, &left, &top);
    std::vector<quint16> scaled, canvas, thumbnail;
    // Too little memory for the pictures costs the preview, not the undo point, which is already
    // on disk.
    try {
        scaled.resize(size_t(fw) * size_t(fh) * 3);
        canvas.resize(size_t(canvasW) * size_t(canvasH) * 3);
        thumbnail.resize(size_t(kUndoThumbWidth) * kUndoThumbHeight * 3);
    } catch (const std::bad_alloc &) {
        return true;
    }
    MP_MT_zoomPreviewPicture(float(fw), float(fh), float(fw), float(w), float(h), 0.0f, 0.0f, float(w), float(h),
                             preview.image, scaled.data());
    const quint32 colour = preview.background;
    // Spreads the 0xRRGGBB background to 16 bits per channel by a factor of 256: 0x336699 gives
    // 13056, 26112 and 39168, and a full 0xff gives 65280.
    const quint16 r = quint16(((colour >> 16) & 0xff) * 256), g = quint16(((colour >> 8) & 0xff) * 256),
                  b = quint16((colour & 0xff) * 256);
    for (size_t i = 0; i < canvas.size(); i += 3) {
        canvas[i] = r;
        canvas[i + 1] = g;
        canvas[i + 2] = b;
    }
    // Row y of the scaled picture lands in canvas row y + top from column left on, three values
    // per pixel. With top 16, left 0 and a canvas 384 wide, the first row starts at index 16 * 384
    // * 3 = 18432.
    for (int y = 0; y < fh; ++y)
        std::copy(scaled.begin() + ptrdiff_t(size_t(y) * fw * 3), scaled.begin() + ptrdiff_t(size_t(y + 1) * fw * 3),
                  canvas.begin() + ptrdiff_t((size_t(y + top) * canvasW + left) * 3));
    if (preview.writePreview)
        preview.writePreview(folder + QStringLiteral("undo.pn8"), canvas.data(), canvasW, canvasH);
    // Made from the canvas, not from the source image, so the thumbnail shows the same background
    // borders as the preview.
    MP_MT_zoomPreviewPicture(float(kUndoThumbWidth), float(kUndoThumbHeight), float(kUndoThumbWidth), float(canvasW),
                             float(canvasH), 0.0f, 0.0f, float(canvasW), float(canvasH), canvas.data(),
                             thumbnail.data());
    // The raw 16-bit values without any header, two bytes each. The size is not stored, so
    // changing kUndoThumbWidth or kUndoThumbHeight makes existing files unfit.
    Helper::WriteFileAtomically(folder + QStringLiteral("undo.dat"),
                                QByteArray(reinterpret_cast<const char *>(thumbnail.data()), int(thumbnail.size() * 2)));
    const QString caption = undoDateTimeText();
    WriteIniAtomically(folder + QStringLiteral("datetime.ini"),
                       [&caption](QSettings &s) { s.setValue(QStringLiteral("datetime"), caption); });
    // Replaces the earlier caption with the very text written to "datetime.ini", since the clock
    // may have moved on while the pictures were made.
    if (point) {
        point->caption = caption;
        point->thumbnail = std::move(thumbnail);
    }
    return true;
}

// Goes through readProject and not openProject, so the project keeps its own name instead of
// taking the undo copy's.
bool CSession::getUndoPoint(int level)
{
    if (!isUndoPointComplete(level))
        return false;
    // Put back after the load whether it worked or not: going back to point 1 while the level is 4
    // leaves it at 4.
    const int undoLevel = m_iUndoLevel;
    const ProjectOpen opened = readProject(undoPointFile(level), false);
    setUndoLevel(undoLevel);
    return opened == ProjectOpen::Opened;
}

// Brings the undo copies of an opened project back into the per-user undo folder. A first pass
// copies the folders (progress 0 to 0.8), a second collects captions and thumbnails (0.8 to 1).
std::vector<CSession::SUndoPoint> CSession::restoreUndoPoints(const QString &dataFolder)
{
    const QString timeline = dataFolder + QStringLiteral("/timeline.ini");
    const int requested = Helper::IsRegularFile(timeline) ? QSettings(timeline, QSettings::IniFormat)
                                                                .value(QStringLiteral("undolevel"), -1)
                                                                .toInt()
                                                          : -1;
    // The stored level is only a request; the copies counted in the data folder decide. Three
    // copies give level 2, that is temp0 to temp2, and none gives -1.
    setUndoLevel(requested < 0 ? -1 : CountUndoCopies(dataFolder, requested) - 1);

    std::vector<SUndoPoint> points;
    const auto progress = openProgress(false);
    ExposureAddStage(MP_STAGE_UNDO_RESTORE);
    ExposureSetTitle(QCoreApplication::translate("HDRMainWindow", "Undo recovery"));
    ExposureReportProgress(MP_STAGE_UNDO_RESTORE, 0.0f);
    // This is 0 when there are no points, but then neither loop runs and nothing is divided by it.
    const float count = float(m_iUndoLevel + 1);
    for (int n = 0; n <= m_iUndoLevel; ++n) {
        const QString source = dataFolder + QStringLiteral("/temp%1").arg(n);
        const QString target = m_strUndoFolder + QStringLiteral("temp%1").arg(n);
        std::cout << "copyDir: " << source.toStdString() << " -> " << target.toStdString() << std::endl;
        // Cleared first, so that files of an earlier point with the same number do not mix with
        // the copied ones.
        Helper::RemoveFolderTree(target);
        QDir().mkpath(target);
        Helper::CopyFolderTree(source, target, true);
        ExposureReportProgress(MP_STAGE_UNDO_RESTORE, 0.8f * float(n + 1) / count);
    }
    for (int n = 0; n <= m_iUndoLevel; ++n) {
        SUndoPoint point;
        point.level = n;
        // Gives the reader a buffer of the full size, filled with zeros; the size must match what
        // setUndoPoint wrote.
        point.thumbnail.resize(size_t(kUndoThumbWidth) * kUndoThumbHeight * 3);
        const QString folder = dataFolder + QStringLiteral("/temp%1/").arg(n);
        ReadUndoThumbnail(folder + QStringLiteral("undo.dat"), point.thumbnail.data());
        const QString captionFile = folder + QStringLiteral("datetime.ini");
        // A point without "datetime.ini" is still listed, with an empty caption.
        if (Helper::IsRegularFile(captionFile))
            point.caption = QSettings(captionFile, QSettings::IniFormat).value(QStringLiteral("datetime")).toString();
        points.push_back(std::move(point));
        ExposureReportProgress(MP_STAGE_UNDO_RESTORE, 0.8f + 0.2f * float(n + 1) / count);
    }
    ExposureReportProgress(MP_STAGE_UNDO_RESTORE, 1.0f);
    return points;
}
