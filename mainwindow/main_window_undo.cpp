// Undo points: a project copy in the per-user folder's "temp<n>" with its
// preview image, thumbnail and time stamp; set, taken back, loaded from the
// timeline and cleaned up against the options' limits.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTime>

#include <cmath>
#include <iostream>
#include <new>
#include <vector>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "engine/resampling.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/image_file_writer.h"
#include "mainwindow/ini_writer.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/project_paths.h"
#include "platform/atomic_file.h"

std::function<int()> HDRMainWindow::s_undoLevelLimit;
std::function<double()> HDRMainWindow::s_undoSafetyMarginGiB;

namespace {

constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;

// Runs a restoring step when the scope ends, on every path.
class CRestore
{
public:
    explicit CRestore(std::function<void()> step) : m_step(std::move(step)) {}
    ~CRestore() { m_step(); }
    CRestore(const CRestore &) = delete;
    CRestore &operator=(const CRestore &) = delete;

private:
    std::function<void()> m_step;
};

QString undoDateTimeText()
{
    return QDate::currentDate().toString(Qt::TextDate) + QStringLiteral(" - ") +
           QTime::currentTime().toString(Qt::TextDate);
}

} // namespace

// --------------------------------------------------------------- helpers

QString HDRMainWindow::undoIconName(int level)
{
    if (level < 0)
        return QStringLiteral("UndoLaden");
    if (level < 10)
        return QStringLiteral("UndoLaden%1").arg(level + 1, 2, 10, QLatin1Char('0'));
    return QStringLiteral("UndoLaden10p");
}

void HDRMainWindow::setUndoLevel(int level)
{
    m_iUndoLevel = level < 0 ? -1 : level;
    if (getUndoAct) {
        getUndoAct->setEnabled(m_iUndoLevel >= 0);
        getUndoAct->setIcon(QIcon::fromTheme(undoIconName(m_iUndoLevel)));
    }
}

void HDRMainWindow::getUndoPreviewSize(int *width, int *height) const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1920;
    const int w = screenWidth / 5;
    if (width)
        *width = w;
    if (height)
        *height = w * 3 / 4;
}

void HDRMainWindow::fitUndoPreview(int width, int height, int canvasWidth, int canvasHeight, int *fittedWidth,
                                   int *fittedHeight, int *left, int *top)
{
    // Single precision with the factor 0.9999 per step, as the preview was
    // always fitted: 6000 x 4000 into 384 x 288 ends at 384 x 256.
    float w = float(width), h = float(height);
    while (w > float(canvasWidth) || h > float(canvasHeight)) {
        w *= 0.9999f;
        h *= 0.9999f;
    }
    const int fw = std::max(1, std::min(canvasWidth, int(std::floor(w + 0.5f))));
    const int fh = std::max(1, std::min(canvasHeight, int(std::floor(h + 0.5f))));
    *fittedWidth = fw;
    *fittedHeight = fh;
    *left = (canvasWidth - fw) / 2;
    *top = (canvasHeight - fh) / 2;
}

// ---------------------------------------------------------- undo points

void HDRMainWindow::saveUndoLevel()
{
    const bool saveWasEnabled = saveProjectAct->isEnabled();
    const int undoSave = MP_UI_GetUndoSave();
    const int compression = MP_UI_GetBufferCompression();
    const int multithreading = MP_UI_GetMultiThreading();
    const QString projectFile = m_strProjectFileName;
    // Every swapped flag and name comes back on every path.
    CRestore restore([=]() {
        MP_UI_SetMultiThreading(multithreading);
        MP_UI_SetBufferCompression(compression);
        MP_UI_SetUndoSave(undoSave);
        m_bIsActualProjectUndo = false;
        m_strProjectFileName = projectFile;
        saveProjectAct->setEnabled(saveWasEnabled);
        updateWindowTitle();
    });
    MP_UI_SetUndoSave(0);

    const int n = m_iUndoLevel + 1;
    const QString folder = m_strSettingsPath + QStringLiteral("temp%1/").arg(n);
    m_iChangeCount = 2;
    m_bIsActualProjectUndo = true;
    m_strProjectFileName = folder + QStringLiteral("undo.TavorinProject");
    MP_UI_SetBufferCompression(1);
    MP_UI_SetMultiThreading(1);
    const bool written = writeProjectFile();
    MP_UI_SetMultiThreading(multithreading);
    MP_UI_SetBufferCompression(compression);
    if (!written) {
        // Not counted: the level stays and the half-made folder goes.
        removeDir(m_strSettingsPath + QStringLiteral("temp%1").arg(n));
        return;
    }
    setUndoLevel(n);

    int w = 0, h = 0;
    const quint16 *display = getDisplayImageBuffer(&w, &h);
    int canvasW = 0, canvasH = 0;
    getUndoPreviewSize(&canvasW, &canvasH);
    if (display && w > 0 && h > 0 && canvasW > 0 && canvasH > 0) {
        int fw = 0, fh = 0, left = 0, top = 0;
        fitUndoPreview(w, h, canvasW, canvasH, &fw, &fh, &left, &top);
        std::vector<quint16> scaled, canvas, thumbnail;
        try {
            scaled.resize(size_t(fw) * size_t(fh) * 3);
            canvas.resize(size_t(canvasW) * size_t(canvasH) * 3);
            thumbnail.resize(size_t(kThumbWidth) * kThumbHeight * 3);
        } catch (const std::bad_alloc &) {
            scaled.clear();
        }
        if (!scaled.empty()) {
            MP_MT_zoomPreviewPicture(float(fw), float(fh), float(fw), float(w), float(h), 0.0f, 0.0f, float(w),
                                     float(h), display, scaled.data());
            const quint32 colour = quint32(MP_UI_GetBackgroundColor());
            const quint16 r = quint16(((colour >> 16) & 0xff) * 256), g = quint16(((colour >> 8) & 0xff) * 256),
                          b = quint16((colour & 0xff) * 256);
            for (size_t i = 0; i < canvas.size(); i += 3) {
                canvas[i] = r;
                canvas[i + 1] = g;
                canvas[i + 2] = b;
            }
            for (int y = 0; y < fh; ++y)
                std::copy(scaled.begin() + ptrdiff_t(size_t(y) * fw * 3), scaled.begin() + ptrdiff_t(size_t(y + 1) * fw * 3),
                          canvas.begin() + ptrdiff_t((size_t(y + top) * canvasW + left) * 3));
            writeImageFile(folder + QStringLiteral("undo.pn8"), canvas.data(), 98, false, canvasW, canvasH, QString(),
                           nullptr);
            MP_MT_zoomPreviewPicture(float(kThumbWidth), float(kThumbHeight), float(kThumbWidth), float(canvasW),
                                     float(canvasH), 0.0f, 0.0f, float(canvasW), float(canvasH), canvas.data(),
                                     thumbnail.data());
            Helper::WriteFileAtomically(
                folder + QStringLiteral("undo.dat"),
                QByteArray(reinterpret_cast<const char *>(thumbnail.data()), int(thumbnail.size() * 2)));
            m_pTimelineWindow->addEntry(thumbnail.data(), kThumbWidth, kThumbHeight, n, undoDateTimeText(), true);
            WriteIniAtomically(folder + QStringLiteral("datetime.ini"),
                               [](QSettings &s) { s.setValue(QStringLiteral("datetime"), undoDateTimeText()); });
        }
    }
    addStatisticValue(QStringLiteral("m_iUndoSaved"), 1);
}

bool HDRMainWindow::loadUndoLevel(int level)
{
    const QString file = m_strSettingsPath + QStringLiteral("temp%1/undo.TavorinProject").arg(level);
    // The copy is checked before the reset: a missing one keeps the work.
    if (level < 0 || !QFileInfo(file).isFile() || !QFileInfo(ProjectPathsOf(file).dataFolder).isDir()) {
        showMessageBox(int(QMessageBox::Warning), tr("Warnung"), tr("Projektdateien unvollständig."), QString(),
                       tr("Ok"));
        return false;
    }

    const QString projectFile = m_strProjectFileName;
    const bool saveWasEnabled = saveProjectAct->isEnabled();
    const int askSave = MP_UI_GetAskSaveProject();
    const int compression = MP_UI_GetBufferCompression();
    const int lastIndex = m_pTimelineWindow->lastIndex();
    const int undoLevel = m_iUndoLevel;
    const QString importApplication = m_strImportApplication, pluginType = m_strPluginType,
                  sourcePath = m_strSourcePath, exportImage = m_strExportImage, importPath = m_strImportPath,
                  exportPath = m_strExportPath;
    bool opened = false;
    {
        CRestore restore([&]() {
            m_pTimelineWindow->setLastIndex(lastIndex);
            setUndoLevel(undoLevel);
            MP_UI_SetBufferCompression(compression);
            MP_UI_SetAskSaveProject(askSave);
            saveProjectAct->setEnabled(saveWasEnabled);
        });
        MP_UI_SetAskSaveProject(0);
        MP_UI_SetBufferCompression(1);

        newProject();
        m_strSourcePath = sourcePath;
        m_strExportImage = exportImage;
        m_strImportPath = importPath;
        m_strExportPath = exportPath;
        setImportApplication(importApplication, pluginType);
        opened = openProject(file);
    }
    addStatisticValue(QStringLiteral("m_iUndoLoaded"), 1);
    m_strProjectFileName = projectFile;
    updateWindowTitle();
    m_pTimelineWindow->updateTitle();
    return opened;
}

void HDRMainWindow::setUndo()
{
    saveUndoLevel();
    checkUndoStorage(true);
}

void HDRMainWindow::getUndo()
{
    if (m_iUndoLevel < 0)
        return;
    const int level = m_iUndoLevel;
    m_pTimelineWindow->setLoadingEntry(true);
    if (loadUndoLevel(level)) {
        m_pTimelineWindow->deleteEntry(level);
    } else {
        m_pTimelineWindow->setLoadingEntry(false);
    }
}

void HDRMainWindow::checkUndoStorage(bool ask)
{
    const double margin =
        s_undoSafetyMarginGiB ? s_undoSafetyMarginGiB() : (m_pOptionsWindow ? m_pOptionsWindow->getUndoSafetyMargin() : 0.0);
    const int maximum = s_undoLevelLimit ? s_undoLevelLimit()
                                         : (m_pOptionsWindow ? m_pOptionsWindow->getMaxUndoLevels() : 134217727);
    const int k = m_pTimelineWindow->entriesToRemove(maximum, margin);
    if (k <= 0)
        return;
    const MainWindowServices &services = GetMainWindowServices();
    const bool safetyQueries = services.alwaysShowSecurityQueries ? services.alwaysShowSecurityQueries() : true;
    if (ask && safetyQueries &&
        !showMessageBox(int(QMessageBox::Question), tr("Undo-Speicherplatz"),
                        tr("Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die "
                           "Undo-Punkte automatisch bereinigen lassen?"),
                        tr("Ja"), tr("Nein")))
        return;
    HDRProgressThread progress(1, 0);
    HDRProgressThread::addStage(MP_STAGE_UNDO_CLEANUP, false);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    m_pTimelineWindow->removeOldestEntries(maximum, margin, k);
}

void HDRMainWindow::clearUndo()
{
    // Only the numbered undo folders: other folders whose names merely
    // contain "temp" belong to someone else.
    static const QRegularExpression undoFolder(QStringLiteral("^temp\\d+$"));
    const QStringList folders =
        QDir(m_strSettingsPath).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    HDRProgressThread progress(1, 0);
    HDRProgressThread::addStage(MP_STAGE_UNDO_CLEANUP, false);
    HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    int i = 0;
    for (const QString &name : folders) {
        ++i;
        if (undoFolder.match(name).hasMatch()) {
            const QString path = m_strSettingsPath + name;
            removeDir(path);
            std::cout << "removeDir: " << path.toStdString() << std::endl;
        }
        HDRProgressThread::reportProgress(MP_STAGE_UNDO_CLEANUP, float(i) / float(folders.size()));
    }
    m_pTimelineWindow->clearEntries();
    // With the folders gone no point is left to take back.
    setUndoLevel(-1);
}

// ---------------------------------------------------------- timeline dock

void HDRMainWindow::createTimelineDock()
{
    const SMainWindowParts &parts = GetMainWindowParts();
    m_pTimelineWindow = parts.timelineDock ? parts.timelineDock(tr("Timeline Window"), this)
                                           : new CTimelineDockBase(tr("Timeline Window"), this);
    m_pTimelineWindow->setObjectName(QStringLiteral("timeline_window"));
    m_pTimelineWindow->setVisible(false);
    connect(m_pTimelineWindow, &CTimelineDockBase::SigClosed, this, &HDRMainWindow::OnTimelineWindowClosed);
    // The engine's undo-save flag is the options window's (always 0).
}
