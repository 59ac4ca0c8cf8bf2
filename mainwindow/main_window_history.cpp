// History records: one INI record and one small PNG thumbnail per loaded
// image set or saved project in the per-user "History/" folder, the lists
// the history browser shows, duplicate removal, the clean-up limits and
// opening a record again.
#include "mainwindow/HDRMainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QTime>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>

#include "app/history_files.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "engine/resampling.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/image_file_writer.h"
#include "mainwindow/ini_writer.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/stand_in_windows.h"

namespace {

const int kProductFamily = 14;
const int kMaxProjectRecords = 100;
const int kMaxImageRecords = 250;
// Record numbers have nine digits in the file names.
const int kHighestRecordNumber = 999999999;
const int kThumbnailPixels = 50000;

QString imagePathKey(int k)
{
    return QString::asprintf("ImagePath_%05d", k);
}

// "Images" of a record, but never more than the keys the file holds: a
// damaged or hostile count must not drive a loop.
int boundedImageCount(const QSettings &record, int images)
{
    return std::clamp(images, 0, int(std::min<qsizetype>(record.allKeys().size(), INT_MAX)));
}

// The numbers of the record files present in folder, ascending, from first
// to last. Walking the files instead of every number up to "Index" keeps a
// huge index from turning into billions of file probes.
QList<int> recordNumbers(const QString &folder, int first, int last)
{
    std::map<int, bool> numbers;
    const QStringList names = QDir(folder).entryList({QStringLiteral("hist_*.ini")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        // hist_ + nine digits + .ini
        if (name.size() != 18)
            continue;
        bool ok = false;
        const int n = name.mid(5, 9).toInt(&ok);
        if (ok && name.mid(5, 9).at(0).isDigit() && n >= first && n <= last)
            numbers[n] = true;
    }
    QList<int> out;
    for (const auto &entry : numbers)
        out.append(entry.first);
    return out;
}

} // namespace

QString HDRMainWindow::historyFolder() const
{
    return m_strSettingsPath + QStringLiteral("History/");
}

int HDRMainWindow::readHistoryIndex() const
{
    const QSettings index(historyFolder() + QStringLiteral("index.ini"), QSettings::IniFormat);
    return std::clamp(index.value(QStringLiteral("Index"), 0).toInt(), 0, kHighestRecordNumber);
}

bool HDRMainWindow::writeHistoryIndex(int index)
{
    return WriteIniAtomically(historyFolder() + QStringLiteral("index.ini"),
                              [index](QSettings &settings) { settings.setValue(QStringLiteral("Index"), index); });
}

void HDRMainWindow::reportHistoryWriteFailure()
{
    std::cout << "The history could not be written to " << historyFolder().toStdString() << std::endl;
    if (m_bHistoryFailureReported)
        return;
    m_bHistoryFailureReported = true;
    showMessageBox(int(QMessageBox::Warning), tr("Warnung"),
                   tr("Der Verlauf konnte nicht gespeichert werden: %1").arg(historyFolder()), QString(), tr("Ok"));
}

QString HDRMainWindow::historyEntryFile(int n) const
{
    return historyFolder() + QString::asprintf("hist_%09d.ini", n);
}

QString HDRMainWindow::historyThumbnailFile(const QString &entryFile)
{
    return HistoryThumbnailFile(entryFile);
}

bool HDRMainWindow::isProjectHistoryEntry(int n) const
{
    const QSettings record(historyEntryFile(n), QSettings::IniFormat);
    return record.value(QStringLiteral("IsProject"), false).toBool();
}

bool HDRMainWindow::isHistoryEntryValid(int n) const
{
    return isHistoryEntryValid(historyEntryFile(n));
}

bool HDRMainWindow::isHistoryEntryValid(const QString &entryFile) const
{
    if (!QFileInfo(entryFile).isFile())
        return false;
    const QSettings record(entryFile, QSettings::IniFormat);
    if (!record.contains(QStringLiteral("IsProject")) || !record.contains(QStringLiteral("ProductFamily")))
        return false;
    if (record.value(QStringLiteral("ProductFamily")).toInt() != kProductFamily)
        return false;
    if (record.value(QStringLiteral("IsProject")).toBool()) {
        return record.contains(QStringLiteral("ProjectPath")) &&
               QFileInfo::exists(record.value(QStringLiteral("ProjectPath")).toString());
    }
    if (!record.contains(QStringLiteral("Images")))
        return false;
    const int images = record.value(QStringLiteral("Images")).toInt();
    // Every path must be present, so a count above the keys held fails at the
    // first missing one.
    for (int k = 0; k < images; ++k) {
        const QString key = imagePathKey(k);
        if (!record.contains(key) || !QFileInfo::exists(record.value(key).toString()))
            return false;
    }
    return true;
}

QString HDRMainWindow::getHistoryEntryDateTime(const QString &entryFile) const
{
    const QSettings record(entryFile, QSettings::IniFormat);
    return record.value(QStringLiteral("Date")).toString() + QStringLiteral(", ") +
           record.value(QStringLiteral("Time")).toString();
}

int HDRMainWindow::getHistoryEntryImageCount(const QString &entryFile) const
{
    const QSettings record(entryFile, QSettings::IniFormat);
    return record.value(QStringLiteral("Images"), 1).toInt();
}

int HDRMainWindow::getHistoryEntryDayNumber(const QString &entryFile) const
{
    const QSettings record(entryFile, QSettings::IniFormat);
    return record.value(QStringLiteral("NumberOfDay"), 134217727).toInt();
}

QString HDRMainWindow::getHistoryEntryCameraData(const QString &entryFile) const
{
    const QSettings record(entryFile, QSettings::IniFormat);
    return record.value(QStringLiteral("CameraData")).toString();
}

int HDRMainWindow::getHistoryEntryWidth(const QString &entryFile) const
{
    const QSettings record(entryFile, QSettings::IniFormat);
    return record.value(QStringLiteral("Width"), -1).toInt();
}

int HDRMainWindow::getHistoryEntryHeight(const QString &entryFile) const
{
    const QSettings record(entryFile, QSettings::IniFormat);
    return record.value(QStringLiteral("Height"), -1).toInt();
}

QString HDRMainWindow::getHistoryEntryProjectPath(const QString &entryFile) const
{
    const QSettings record(entryFile, QSettings::IniFormat);
    return record.value(QStringLiteral("ProjectPath")).toString();
}

QStringList HDRMainWindow::getHistoryEntryImagePaths(const QString &entryFile) const
{
    const QSettings record(entryFile, QSettings::IniFormat);
    QStringList paths;
    const int images = boundedImageCount(record, record.value(QStringLiteral("Images"), 0).toInt());
    for (int k = 0; k < images; ++k)
        paths << record.value(imagePathKey(k)).toString();
    return paths;
}

void HDRMainWindow::CreateHistoryLists(QStringList *projectRecords, QStringList *imageRecords, bool wantProjectRecords,
                                       bool wantImageRecords, bool showProgress)
{
    const double start = MP_GetTime();
    std::unique_ptr<HDRProgressThread> progress;
    if (showProgress) {
        progress = std::make_unique<HDRProgressThread>(1, 125);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Verlauf aktualisieren"));
    }
    const QList<int> numbers = recordNumbers(historyFolder(), 1, readHistoryIndex());
    const int last = numbers.isEmpty() ? 0 : numbers.last();
    for (int i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        const QString file = historyEntryFile(n);
        if (isHistoryEntryValid(file)) {
            const bool project = QSettings(file, QSettings::IniFormat).value(QStringLiteral("IsProject")).toBool();
            if (project && wantProjectRecords && projectRecords)
                projectRecords->append(file);
            else if (!project && wantImageRecords && imageRecords)
                imageRecords->append(file);
        }
        if (progress && ((i + 1) % 64 == 0 || i + 1 == numbers.size()))
            HDRProgressThread::reportProgress(MP_STAGE_HISTORY_UPDATE, float(n) / float(std::max(last, 1)));
    }
    if (progress)
        HDRProgressThread::reportProgress(MP_STAGE_HISTORY_UPDATE, 1.0f);
    if (MP_UI_GetDebugOutput())
        printf("CreateHistoryLists: %d ms\n", int(MP_GetElapsedTime(start)));
}

void HDRMainWindow::CleanupHistoryEntries()
{
    const QString dashes(63, QLatin1Char('-'));
    if (MP_UI_GetDebugOutput())
        printf("%s\nCleanupHistoryEntries\n", qPrintable(dashes));
    QStringList projects, images;
    CreateHistoryLists(&projects, &images, true, true, false);
    printf("Project entries found: %d - %d allowed\n", int(projects.size()), kMaxProjectRecords);
    printf("Image entries found: %d - %d allowed\n", int(images.size()), kMaxImageRecords);
    auto removeOldest = [](const QStringList &records, int allowed) {
        for (int i = 0; i < records.size() - allowed; ++i) {
            const QString thumbnail = historyThumbnailFile(records[i]);
            printf("Remove: %s\n", qPrintable(records[i]));
            printf("Remove: %s\n", qPrintable(thumbnail));
            QFile::remove(records[i]);
            QFile::remove(thumbnail);
        }
    };
    removeOldest(projects, kMaxProjectRecords);
    removeOldest(images, kMaxImageRecords);
    if (MP_UI_GetDebugOutput())
        printf("%s\n", qPrintable(dashes));
    fflush(stdout);
}

void HDRMainWindow::removeDuplicateHistoryEntries(int n)
{
    const QSettings fresh(historyEntryFile(n), QSettings::IniFormat);
    const bool isProject = fresh.value(QStringLiteral("IsProject"), false).toBool();
    const int images = fresh.value(QStringLiteral("Images"), 0).toInt();
    const QString projectPath = fresh.value(QStringLiteral("ProjectPath")).toString();
    const QStringList paths = getHistoryEntryImagePaths(historyEntryFile(n));

    // A number without a file would read as an image record without images
    // and path; deleting it would change nothing, so only files present are
    // compared.
    for (int i : recordNumbers(historyFolder(), 0, readHistoryIndex())) {
        if (i == n)
            continue;
        const QString file = historyEntryFile(i);
        const QSettings other(file, QSettings::IniFormat);
        if (other.value(QStringLiteral("IsProject"), false).toBool() != isProject ||
            other.value(QStringLiteral("Images"), 0).toInt() != images ||
            other.value(QStringLiteral("ProjectPath")).toString() != projectPath)
            continue;
        bool same = true;
        for (int k = 0; same && k < paths.size(); ++k)
            same = other.value(imagePathKey(k)).toString() == paths[k];
        if (!same)
            continue;
        QFile::remove(file);
        QFile::remove(historyThumbnailFile(file));
    }
}

void HDRMainWindow::clearHistory()
{
    // Only the history's own files go: a folder that is a link leads
    // elsewhere and is left alone; a link among the files is removed as a
    // link (its target stays), and other files of the folder stay.
    const QString path = historyFolder();
    const QFileInfo folderInfo(path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path);
    if (folderInfo.isSymLink() || !folderInfo.isDir())
        return;
    const QDir folder(path);
    const QStringList files = folder.entryList(
        {QStringLiteral("index.ini"), QStringLiteral("hist_*.ini"), QStringLiteral("image_*.png")},
        QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    for (const QString &name : files) {
        const QString file = folder.filePath(name);
        const QFileInfo info(file);
        // A link to a folder is listed as a file only when broken; unlink
        // removes the link itself in either case.
        if (info.isSymLink() || info.isFile())
            QFile::remove(file);
    }
}

void HDRMainWindow::addHistoryEntry(bool isProject)
{
    if (MP_UI_GetBatchMode() || MP_UI_GetHistoryRecording() != 1)
        return;
    QDir().mkpath(historyFolder());
    const int index = readHistoryIndex();
    if (index >= kHighestRecordNumber)
        return;  // the names have nine digits
    const int n = index + 1;
    if (!writeHistoryIndex(n)) {
        reportHistoryWriteFailure();
        return;
    }

    const bool recordWritten = WriteIniAtomically(historyEntryFile(n), [&](QSettings &record) {
        record.setValue(QStringLiteral("IsProject"), isProject);
        if (isProject)
            record.setValue(QStringLiteral("ProjectPath"), projectFileName());
        const QDate today = QDate::currentDate();
        record.setValue(QStringLiteral("Date"), QLocale::system().toString(today, QLocale::LongFormat));
        record.setValue(QStringLiteral("Time"), QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat));
        record.setValue(QStringLiteral("NumberOfDay"), int(today.toJulianDay()));
        record.setValue(QStringLiteral("ProductFamily"), kProductFamily);
        if (exposureSeries()) {
            int k = 0;
            for (const CExposure *e : exposureSeries()->m_exposures)
                if (!e->m_bSynthetic)
                    record.setValue(imagePathKey(k++), e->GetFilePath());
            record.setValue(QStringLiteral("Images"), k);
            if (const CExposure *master = exposureSeries()->m_pMaster) {
                record.setValue(QStringLiteral("CameraData"), exposureSeries()->GetCameraName(false));
                record.setValue(QStringLiteral("Width"), unsigned(std::max(master->m_iWidth, 0)));
                record.setValue(QStringLiteral("Height"), unsigned(std::max(master->m_iHeight, 0)));
            }
        }
    });

    bool thumbnailWritten = true;
    int w = 0, h = 0;
    const quint16 *display = exposureSeries() ? getDisplayImageBuffer(&w, &h) : nullptr;
    if (display && w > 0 && h > 0) {
        // About 50,000 pixels with the aspect kept, also for smaller images
        // (single precision: 3000 x 2000 gives 273 x 182).
        const float s = std::sqrt(float(w) * float(h) / float(kThumbnailPixels));
        const int tw = int(float(w) / s), th = int(float(h) / s);
        auto *thumbnail = tw > 0 && th > 0 ? static_cast<quint16 *>(std::malloc(size_t(tw) * size_t(th) * 6)) : nullptr;
        if (thumbnail) {
            MP_MT_zoomPreviewPicture(float(tw), float(th), float(tw), float(w), float(h), 0.0f, 0.0f, float(w),
                                     float(h), display, thumbnail);
            thumbnailWritten = writeImageFile(historyFolder() + QString::asprintf("image_%09d.pn8", n), thumbnail, 100,
                                              false, tw, th, QString(), nullptr) == ImageWriteStatus::Ok;
            std::free(thumbnail);
        }
    }
    if (!recordWritten || !thumbnailWritten)
        reportHistoryWriteFailure();

    removeDuplicateHistoryEntries(readHistoryIndex());
    CleanupHistoryEntries();
    if (m_pHistoryWindow)
        m_pHistoryWindow->resetViewPosition(isProject);
}

void HDRMainWindow::loadHistoryEntry(const QString &entryFile)
{
    MP_UI_SetHistoryRecording(0);
    // Recording comes back on every path, also when a loader throws.
    struct RecordingBack
    {
        ~RecordingBack() { MP_UI_SetHistoryRecording(1); }
    } back;
    const QSettings record(entryFile, QSettings::IniFormat);
    if (record.value(QStringLiteral("IsProject"), false).toBool()) {
        // By name: the project reader is a slot of its own file.
        QMetaObject::invokeMethod(this, "openProject", Qt::DirectConnection,
                                  Q_ARG(QString, record.value(QStringLiteral("ProjectPath")).toString()));
    } else {
        loadExposureLatitude(getHistoryEntryImagePaths(entryFile), true);
    }
}

void HDRMainWindow::historyShow()
{
    if (isFilterPlugin()) {
        showFilterPluginModeInfo(3);
        return;
    }
    statisticValue("m_iHistoryBrowserOpened", 1);
    const bool postProcessing = postProcessingAct && postProcessingAct->isChecked();
    if (postProcessing)
        stopPresetPreviewTimer();
    QString chosen;
    if (m_pHistoryWindow) {
        m_pHistoryWindow->exec();
        chosen = m_pHistoryWindow->getSelectedEntry();
    }
    if (!chosen.isEmpty())
        loadHistoryEntry(chosen);
    else if (postProcessing && m_pPresetsDockWidget)
        m_pPresetsDockWidget->refreshPresets(true);
}

void HDRMainWindow::createHistoryWindows()
{
    const SMainWindowParts &parts = GetMainWindowParts();
    double step = MP_GetTime();
    m_pHistoryWindow = parts.historyView ? parts.historyView(this) : new CStandInHistoryView(this);
    m_pHistoryWindow->setObjectName(QStringLiteral("history_window"));
    logStep(step, "createHistoryWindow");
    step = MP_GetTime();
    m_pAlgorithmBrowser =
        parts.algorithmBrowser ? parts.algorithmBrowser(this) : new CStandInAlgorithmBrowser(this);
    m_pAlgorithmBrowser->setObjectName(QStringLiteral("HDRalgorithmbrowser"));
    logStep(step, "createAlgorithmBrowserWindow");
}
