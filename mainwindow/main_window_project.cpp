// Project files: the ".TavorinProject" INI file with its ".ostreldata" data
// folder, written atomically and read back with its undo points; the open,
// save and example slots and the recovery save.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "gui/HDRMessageBox.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/IProject.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/project_paths.h"
#include "mainwindow/stand_in_windows.h"
#include "platform/folder_tree.h"
#include "platform/ini_writer.h"
#include "platform/plain_file.h"

namespace {

const QString kProjectExt = QStringLiteral(".TavorinProject");

// The thumbnail of an undo point: 160 x 120 RGB48.
constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;
constexpr qint64 kThumbBytes = qint64(kThumbWidth) * kThumbHeight * 6;

// The temporaries are created private (0600 / 0700); the project gets the
// modes any new file of the user would get.
void giveUsualPermissions(const QString &iniFile, const QString &dataFolder)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(iniFile).constData(), 0666 & ~mask);
    ::chmod(QFile::encodeName(dataFolder).constData(), 0777 & ~mask);
}

// Replaces target by source in one step (rename(2) overwrites an existing
// file, unlike QFile::rename).
bool replaceFile(const QString &source, const QString &target)
{
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

} // namespace

// ------------------------------------------------------------------ paths

SProjectPaths ProjectPathsOf(const QString &projectFile)
{
    SProjectPaths p;
    const int slash = projectFile.lastIndexOf(QLatin1Char('/'));
    p.folder = slash >= 0 ? projectFile.left(slash) : QFileInfo(projectFile).absolutePath();
    const QString name = projectFile.mid(slash + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    p.baseName = dot >= 0 ? name.left(dot) : name;
    p.dataFolder = p.folder + QLatin1Char('/') + p.baseName + QStringLiteral(".ostreldata");
    return p;
}

namespace {

// The save's key file holds the project's keys ("Version=" among them);
// a file of the user's that happens to match the name pattern does not.
bool holdsProjectKeys(const QString &path)
{
    QFile file(path);
    return Helper::OpenRegularFile(file) && file.read(1 << 20).contains("\nVersion=");
}

} // namespace

bool RecoverInterruptedProjectSave(const QString &projectFile)
{
    if (projectFile.isEmpty())
        return false;
    const SProjectPaths paths = ProjectPathsOf(projectFile);
    const QString base = QRegularExpression::escape(paths.baseName);
    const QRegularExpression keysName(QStringLiteral("^\\.") + base + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QRegularExpression freshName(QStringLiteral("^\\.") + base + QStringLiteral("\\.ostreldata\\.[A-Za-z0-9]{6}$"));
    const QRegularExpression asideName(QStringLiteral("^\\.") + base +
                                       QStringLiteral("\\.ostreldata\\.old\\.[A-Za-z0-9]{6}$"));
    QFileInfoList keys, fresh, aside;
    const QFileInfoList entries = QDir(paths.folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Time);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (entry.isSymLink())
            continue;  // never ours: the save makes plain files and folders
        if (entry.isFile() && keysName.match(name).hasMatch() && holdsProjectKeys(entry.filePath()))
            keys << entry;
        else if (entry.isDir() && asideName.match(name).hasMatch())
            aside << entry;
        else if (entry.isDir() && freshName.match(name).hasMatch())
            fresh << entry;
    }

    bool changed = false;
    if (!aside.isEmpty()) {
        const QFileInfo data(paths.dataFolder);
        if (!data.exists() && !data.isSymLink()) {
            changed = replaceFile(aside.front().filePath(), paths.dataFolder);
            if (changed)
                aside.removeFirst();
        } else if (!keys.isEmpty()) {
            changed = replaceFile(keys.front().filePath(), projectFile);
            if (changed)
                keys.removeFirst();
        }
        if (changed)
            std::cout << "Finished an interrupted save of " << projectFile.toStdString() << std::endl;
    }
    // A stray key file is taken for the save's only beside its data folders:
    // the name pattern alone could match a file of the user's.
    if (!fresh.isEmpty() || !aside.isEmpty())
        for (const QFileInfo &left : keys)
            QFile::remove(left.filePath());
    for (const QFileInfo &left : fresh + aside)
        Helper::RemoveFolderTree(left.filePath());
    return changed;
}

int CountUndoCopies(const QString &dataFolder, int requested)
{
    // Bounded by the folders really present: a hostile "undolevel" of a
    // million stops at the first missing number.
    int n = 0;
    while (n <= requested && QFileInfo(dataFolder + QStringLiteral("/temp%1").arg(n)).isDir())
        ++n;
    return n;
}

void ReadUndoThumbnail(const QString &file, unsigned short *buffer)
{
    // A missing or short thumbnail shows as a blank entry, never as the
    // previous point's picture or as uninitialised memory.
    std::memset(buffer, 0, size_t(kThumbBytes));
    QFile f(file);
    if (!Helper::OpenRegularFile(f))
        return;
    if (f.read(reinterpret_cast<char *>(buffer), kThumbBytes) != kThumbBytes)
        std::memset(buffer, 0, size_t(kThumbBytes));
}

// ---------------------------------------------------------------- writing

bool HDRMainWindow::writeProjectFile()
{
    const QString path = m_strProjectFileName;
    m_iSaveMode = 8;
    m_strLastProjectError.clear();

    HDRProgressThread progress(1, 0);
    HDRProgressThread::addStage(MP_STAGE_SAVE_PROJECT, false);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt speichern"));
    HDRProgressThread::reportProgress(MP_STAGE_SAVE_PROJECT, 0.001f);

    const auto fail = [this](const QString &what) {
        m_strLastProjectError = tr("Dateifehler:") + QLatin1Char(' ') + what + QLatin1Char(' ') +
                                tr("konnte nicht erstellt werden");
        HDRProgressThread::report(MP_STAGE_SAVE_PROJECT, m_strLastProjectError, 2, -1.0f);
        std::cout << m_strLastProjectError.toStdString() << std::endl;
        return false;
    };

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
        if (!iniTemp.open())
            return fail(path);
        iniTemp.close();
        QTemporaryDir dataTemp(paths.folder + QStringLiteral("/.") + paths.baseName +
                               QStringLiteral(".ostreldata.XXXXXX"));
        if (!dataTemp.isValid())
            return fail(paths.folder);
        const QString freshData = dataTemp.path();

        {
            QSettings settings(iniTemp.fileName(), QSettings::IniFormat);
            settings.clear();
            settings.setValue(QStringLiteral("Version"), 200);
            settings.setValue(QStringLiteral("PostProcessing"),
                              !(m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible()));
            settings.setValue(QStringLiteral("SaveMode"), m_iSaveMode);
            settings.setValue(QStringLiteral("IsActualProjectUndo"), m_bIsActualProjectUndo);

            if (!IProject::SaveAllParticipants(&settings, freshData))
                return fail(paths.dataFolder);

            if (MP_UI_GetUndoSave() != 0) {
                const QString userFolder = m_strSettingsPath;
                for (int n = 0; n <= m_iUndoLevel; ++n) {
                    const QString source = userFolder + QStringLiteral("temp%1").arg(n);
                    const QString target = freshData + QStringLiteral("/temp%1").arg(n);
                    std::cout << "copyDir: " << source.toStdString() << " -> " << target.toStdString() << std::endl;
                    if (!QDir().mkpath(target) || !copyDir(source, target, true))
                        return fail(target);
                    HDRProgressThread::reportProgress(MP_STAGE_SAVE_PROJECT,
                                                      0.75f + 0.25f * float(n + 1) / float(m_iUndoLevel + 1));
                }
                // The fresh folder holds no stale copies of an earlier save.
                QSettings timeline(freshData + QStringLiteral("/timeline.ini"), QSettings::IniFormat);
                timeline.setValue(QStringLiteral("undolevel"), m_iUndoLevel);
                timeline.sync();
                if (timeline.status() != QSettings::NoError ||
                    !IniFileHoldsEveryKey(timeline, freshData + QStringLiteral("/timeline.ini")))
                    return fail(freshData + QStringLiteral("/timeline.ini"));
            } else if (QFileInfo(paths.dataFolder).isDir()) {
                // Without undo-save the undo copies of an earlier save and
                // their "timeline.ini" stay with the project.
                const int copies = CountUndoCopies(paths.dataFolder, 49999);
                for (int n = 0; n < copies; ++n) {
                    const QString source = paths.dataFolder + QStringLiteral("/temp%1").arg(n);
                    const QString target = freshData + QStringLiteral("/temp%1").arg(n);
                    if (!QDir().mkpath(target) || !copyDir(source, target, true))
                        return fail(target);
                }
                const QString timeline = paths.dataFolder + QStringLiteral("/timeline.ini");
                if (QFileInfo(timeline).isFile() && !QFile::copy(timeline, freshData + QStringLiteral("/timeline.ini")))
                    return fail(freshData + QStringLiteral("/timeline.ini"));
            }

            settings.sync();
            if (settings.status() != QSettings::NoError || !IniFileHoldsEveryKey(settings, iniTemp.fileName()))
                return fail(path);
        }

        giveUsualPermissions(iniTemp.fileName(), freshData);

        // Swap in: the old data folder steps aside, the fresh one takes its
        // name, then the keys replace the old file. Any failure puts the old
        // names back.
        QString aside;
        if (QFileInfo::exists(paths.dataFolder) || QFileInfo(paths.dataFolder).isSymLink()) {
            QTemporaryDir reserve(paths.folder + QStringLiteral("/.") + paths.baseName +
                                  QStringLiteral(".ostreldata.old.XXXXXX"));
            if (!reserve.isValid())
                return fail(paths.dataFolder);
            aside = reserve.path();
            reserve.setAutoRemove(false);
            QDir().rmdir(aside);
            if (!replaceFile(paths.dataFolder, aside))
                return fail(paths.dataFolder);
        }
        if (!replaceFile(freshData, paths.dataFolder)) {
            if (!aside.isEmpty())
                replaceFile(aside, paths.dataFolder);
            return fail(paths.dataFolder);
        }
        if (!replaceFile(iniTemp.fileName(), path)) {
            replaceFile(paths.dataFolder, freshData);
            if (!aside.isEmpty())
                replaceFile(aside, paths.dataFolder);
            return fail(path);
        }
        if (!aside.isEmpty() && !removeDir(aside))
            std::cout << "removeDir: " << aside.toStdString() << " failed" << std::endl;
    } catch (const std::exception &e) {
        std::cout << "writeProjectFile: " << e.what() << std::endl;
        return fail(path);
    } catch (...) {
        return fail(path);
    }

    HDRProgressThread::reportProgress(MP_STAGE_SAVE_PROJECT, 1.0f);
    saveProjectAct->setEnabled(false);
    updateWindowTitle();
    return true;
}

// ---------------------------------------------------------------- reading

bool HDRMainWindow::readProjectFile()
{
    const QString path = m_strProjectFileName;
    const SProjectPaths paths = ProjectPathsOf(path);
    RecoverInterruptedProjectSave(path);

    if (!QFileInfo(path).isFile() || !QFileInfo(paths.dataFolder).isDir()) {
        showMessageBox(int(QMessageBox::Warning), tr("Warnung"), tr("Projektdateien unvollständig."), QString(),
                       tr("Ok"));
        m_strProjectFileName.clear();
        updateWindowTitle();
        return false;
    }

    QSettings settings(path, QSettings::IniFormat);
    m_iSaveMode = 3;
    if (settings.contains(QStringLiteral("SaveMode")))
        m_iSaveMode = settings.value(QStringLiteral("SaveMode")).toInt();
    std::cout << "Loading with Mode: " << m_iSaveMode << std::endl;

    if (settings.value(QStringLiteral("Version")).toInt() > 200) {
        showMessageBox(int(QMessageBox::Warning), tr("Warnung"), tr("Projektdateien sind nicht kompatibel."), QString(),
                       tr("Ok"));
        m_strProjectFileName.clear();
        return false;
    }

    ensureExposureSeries();
    bool loaded = true;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_OPEN_PROJECT, false);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt laden"));
        HDRProgressThread::reportProgress(MP_STAGE_OPEN_PROJECT, 0.001f);
        try {
            IProject::LoadAllParticipants(&settings, paths.dataFolder);
        } catch (const std::exception &e) {
            std::cout << "readProjectFile: " << e.what() << std::endl;
            loaded = false;
        } catch (...) {
            loaded = false;
        }
    }
    // The series takes the operator dock's kernel and parameters.
    ensureExposureSeries();

    if (!loaded || !m_pExposureSeries || m_pExposureSeries->m_exposures.isEmpty()) {
        const int ask = MP_UI_GetAskSaveProject();
        MP_UI_SetAskSaveProject(0);
        newProject();
        MP_UI_SetAskSaveProject(ask);
        if (!loaded)
            showMessageBox(int(QMessageBox::Warning), tr("Warnung"), tr("Projektdateien unvollständig."), QString(),
                           tr("Ok"));
        return false;
    }

    {
        HDRProgressThread progress(1, progressShowDelay());
        m_pExposureSeries->IsCalcStateChanged(true);
        m_pExposureSeries->CalcHDR(false);
    }
    prepareViewAfterLoad(true, settings.value(QStringLiteral("PostProcessing")).toBool());
    saveProjectAct->setEnabled(false);

    if (QFileInfo(paths.dataFolder + QStringLiteral("/timeline.ini")).isFile())
        restoreUndoPoints(paths.dataFolder);

    updateWindowTitle();
    return true;
}

void HDRMainWindow::restoreUndoPoints(const QString &dataFolder)
{
    if (postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->stopPreviewCalculation();

    const QString timeline = dataFolder + QStringLiteral("/timeline.ini");
    const int requested = Helper::IsRegularFile(timeline) ? QSettings(timeline, QSettings::IniFormat)
                                                                .value(QStringLiteral("undolevel"), -1)
                                                                .toInt()
                                                          : -1;
    setUndoLevel(requested < 0 ? -1 : CountUndoCopies(dataFolder, requested) - 1);

    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(MP_STAGE_UNDO_RESTORE, false);
        HDRProgressThread::setTitle(tr("Undo recovery"));
        HDRProgressThread::reportProgress(MP_STAGE_UNDO_RESTORE, 0.0f);
        const float count = float(m_iUndoLevel + 1);
        for (int n = 0; n <= m_iUndoLevel; ++n) {
            const QString source = dataFolder + QStringLiteral("/temp%1").arg(n);
            const QString target = m_strSettingsPath + QStringLiteral("temp%1").arg(n);
            std::cout << "copyDir: " << source.toStdString() << " -> " << target.toStdString() << std::endl;
            removeDir(target);
            QDir().mkpath(target);
            copyDir(source, target, true);
            HDRProgressThread::reportProgress(MP_STAGE_UNDO_RESTORE, 0.8f * float(n + 1) / count);
        }

        m_pTimelineWindow->clearEntries();
        std::vector<unsigned short> thumbnail(size_t(kThumbBytes / 2));
        for (int n = 0; n <= m_iUndoLevel; ++n) {
            const QString folder = dataFolder + QStringLiteral("/temp%1/").arg(n);
            ReadUndoThumbnail(folder + QStringLiteral("undo.dat"), thumbnail.data());
            const QString captionFile = folder + QStringLiteral("datetime.ini");
            const QString caption = Helper::IsRegularFile(captionFile)
                                        ? QSettings(captionFile, QSettings::IniFormat).value(QStringLiteral("datetime")).toString()
                                        : QString();
            m_pTimelineWindow->addEntry(thumbnail.data(), kThumbWidth, kThumbHeight, n, caption, n == m_iUndoLevel);
            HDRProgressThread::reportProgress(MP_STAGE_UNDO_RESTORE, 0.8f + 0.2f * float(n + 1) / count);
        }
        HDRProgressThread::reportProgress(MP_STAGE_UNDO_RESTORE, 1.0f);
    }
    checkUndoStorage(false);
    if (postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->refreshPresets(true);
}

// ------------------------------------------------------------------ slots

void HDRMainWindow::openProjectFromAction()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    openProject(QString());
}

bool HDRMainWindow::openProject(const QString &requestedPath)
{
    if (m_pExposureSeries && !newProject())
        return false;
    QString path = requestedPath;
    if (path.isEmpty()) {
        const QString projectFolder = optionsFolder("paths/projects");
        QString folder = getLastDialogPath(QStringLiteral("lastDialogPath"));
        if (!projectFolder.isEmpty())
            folder = projectFolder;
        folder = dialogStartFolder(folder);
        path = s_getOpenFileName ? s_getOpenFileName(this, tr("Projekt laden"), folder, m_strProjectOpenFilter, nullptr)
                                 : QFileDialog::getOpenFileName(this, tr("Projekt laden"), folder, m_strProjectOpenFilter);
        if (!path.isEmpty() && projectFolder.isEmpty())
            setLastDialogPath(path, QStringLiteral("lastDialogPath"), true);
        addStatisticValue(QStringLiteral("m_iProjectsLoaded"), 1);
    }
    if (path.isEmpty())
        return false;
    m_strProjectFileName = QDir::fromNativeSeparators(path);
    return readProjectFile();
}

void HDRMainWindow::saveProjectAs()
{
    const QString projectFolder = optionsFolder("paths/projects");
    QString folder = getLastDialogPath(QStringLiteral("lastDialogPath"));
    if (!projectFolder.isEmpty())
        folder = projectFolder;
    folder = dialogStartFolder(folder);
    QString proposed = m_pExposureSeries ? m_pExposureSeries->GetResultFileName(255) : QString();
    if (proposed.isEmpty())
        proposed = tr("MyProject");
    const QString suggested = folder + QLatin1Char('/') + proposed;
    QString file = s_getSaveFileName ? s_getSaveFileName(this, tr("Projekt speichern"), suggested, m_strProjectFilter,
                                                         nullptr)
                                     : QFileDialog::getSaveFileName(this, tr("Projekt speichern"), suggested,
                                                                   m_strProjectFilter);
    if (file.isEmpty())
        return;
    if (projectFolder.isEmpty())
        setLastDialogPath(file, QStringLiteral("lastDialogPath"), true);
    file = QDir::fromNativeSeparators(file);
    if (!file.endsWith(kProjectExt))
        file += kProjectExt;
    m_strProjectFileName = file;
    addStatisticValue(QStringLiteral("m_iProjectsSaved"), 1);
    if (writeProjectFile())
        addHistoryEntry(true);
}

void HDRMainWindow::saveProject()
{
    if (m_strProjectFileName.isEmpty()) {
        saveProjectAs();
        return;
    }
    if (!m_bExampleProject) {
        if (writeProjectFile())
            addHistoryEntry(true);
        return;
    }
    showMessageBox(int(QMessageBox::Information), tr("Projekt überschreiben nicht nöglich"),
                   tr("Beispielprojekte können nicht überschrieben werden."), QString(), tr("Ok"));
}

void HDRMainWindow::saveProjectUndo()
{
    if (m_strProjectFileName.isEmpty())
        saveProjectAs();
    else
        writeProjectFile();
}

bool HDRMainWindow::saveProjectTo(const QString &path)
{
    if (!saveProjectAsAct || !saveProjectAsAct->isEnabled())
        return false;
    // The emergency save writes even for an example project: it goes to the
    // recovery file, never over the example.
    m_strProjectFileName = path;
    return writeProjectFile();
}

void HDRMainWindow::exampleProject()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    QString number = QStringLiteral("1");
    if (sender() == example2Act)
        number = QStringLiteral("2");
    else if (sender() == example3Act)
        number = QStringLiteral("3");
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/examples/") +
                         QStringLiteral("ostrel/") + number + kProjectExt;
    // Marked only when it opened: a failed open leaves nothing to protect.
    if (openProject(path))
        m_bExampleProject = true;
}

void HDRMainWindow::newProjectFromAction()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(1);
        return;
    }
    newProject();
}
