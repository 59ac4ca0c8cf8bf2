// History records in the per-user "History/" folder.
#include "session/history_records.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTime>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/engine_settings.h"
#include "engine/resampling.h"
#include "exposure/CExposureSeries.h"
#include "platform/ini_writer.h"

namespace {

// addEntry writes this number into every record and isEntryValid refuses any other. Changing it
// would make all existing records invalid, so they would drop out of the lists and out of the
// clean-up count.
const int kProductFamily = 14;
// The limits count separately for each kind, so many image records never push out a project
// record.
const int kMaxProjectRecords = 100;
const int kMaxImageRecords = 250;
// Record numbers have nine digits in the file names.
const int kHighestRecordNumber = 999999999;
const int kThumbnailPixels = 50000;

// k starts at 0, so the first key is ImagePath_00000. The writer, the validity check and the
// duplicate search all build keys here; a different format would lose the paths of existing
// records.
QString imagePathKey(int k)
{
    return QString::asprintf("ImagePath_%05d", k);
}

// "Images" of a record, but never more than the keys the file holds: a
// damaged or hostile count must not drive a loop.
int boundedImageCount(const QSettings &record, int images)
{
    // A count of 2000000000 in a file with 12 keys becomes 12, and a negative count becomes 0. The
    // number of keys is capped at INT_MAX first so that the cast to int cannot overflow.
    return std::clamp(images, 0, int(std::min<qsizetype>(record.allKeys().size(), INT_MAX)));
}

// The numbers of the record files present in folder, ascending, from first
// to last. Walking the files instead of every number up to "Index" keeps a
// huge index from turning into billions of file probes.
QList<int> recordNumbers(const QString &folder, int first, int last)
{
    // The map sorts the numbers and keeps each one once, which gives callers the oldest record
    // first.
    std::map<int, bool> numbers;
    const QStringList names = QDir(folder).entryList({QStringLiteral("hist_*.ini")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        // hist_ + nine digits + .ini
        if (name.size() != 18)
            continue;
        // toInt also accepts a sign or leading blanks: "hist_+00000012.ini" has 18 characters too
        // and would read as 12, although entryFile(12) names another file. The test of the first
        // character keeps such names out.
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

// Works on the text only and does not look whether either file exists. Text before the last "/" is
// kept as it is.
QString HistoryThumbnailFile(const QString &entryFile)
{
    const QFileInfo info(entryFile);
    QString name = info.fileName();
    name.replace(QLatin1String("hist_"), QLatin1String("image_"));
    name.replace(QLatin1String(".ini"), QLatin1String(".png"));
    return info.path() + QLatin1Char('/') + name;
}

// A missing index.ini, a missing key and a value that is not a number all read as 0, so numbering
// then starts at 1.
int CHistoryRecords::readIndex() const
{
    const QSettings index(m_strFolder + QStringLiteral("index.ini"), QSettings::IniFormat);
    return std::clamp(index.value(QStringLiteral("Index"), 0).toInt(), 0, kHighestRecordNumber);
}

// The result matters to addEntry, which stops before writing a record when the index could not be
// stored.
bool CHistoryRecords::writeIndex(int index) const
{
    return WriteIniAtomically(m_strFolder + QStringLiteral("index.ini"),
                              [index](QSettings &settings) { settings.setValue(QStringLiteral("Index"), index); });
}

// The folder is put in front as it stands, so it must end in "/". Padding to nine digits gives the
// fixed name length that recordNumbers filters on: 42 becomes hist_000000042.ini.
QString CHistoryRecords::entryFile(int n) const
{
    return m_strFolder + QString::asprintf("hist_%09d.ini", n);
}

bool CHistoryRecords::isProjectEntry(int n) const
{
    return isProjectEntry(entryFile(n));
}

// A file that is missing or lacks the key reads as false, so false does not prove that an image
// record exists.
bool CHistoryRecords::isProjectEntry(const QString &entryFile) const
{
    const QSettings record(entryFile, QSettings::IniFormat);
    return record.value(QStringLiteral("IsProject"), false).toBool();
}

bool CHistoryRecords::isEntryValid(int n) const
{
    return isEntryValid(entryFile(n));
}

// Goes from the cheap checks to the dear ones: file, required keys, product, then the paths on
// disk. The answer can change without the record changing, for example when an image is moved or
// its drive is not mounted.
bool CHistoryRecords::isEntryValid(const QString &file) const
{
    if (!QFileInfo(file).isFile())
        return false;
    const QSettings record(file, QSettings::IniFormat);
    if (!record.contains(QStringLiteral("IsProject")) || !record.contains(QStringLiteral("ProductFamily")))
        return false;
    if (record.value(QStringLiteral("ProductFamily")).toInt() != kProductFamily)
        return false;
    // A project record stands or falls with its project file; image paths stored in the same
    // record are not checked.
    if (record.value(QStringLiteral("IsProject")).toBool()) {
        return record.contains(QStringLiteral("ProjectPath")) &&
               QFileInfo::exists(record.value(QStringLiteral("ProjectPath")).toString());
    }
    if (!record.contains(QStringLiteral("Images")))
        return false;
    // A count of 0 or less skips the loop, and the record then counts as valid.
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

// Both parts are text in the system's language at the time of writing, fit for display but not for
// sorting; entryDayNumber gives a number to compare. Without the keys only ", " is left.
QString CHistoryRecords::entryDateTime(const QString &file) const
{
    const QSettings record(file, QSettings::IniFormat);
    return record.value(QStringLiteral("Date")).toString() + QStringLiteral(", ") +
           record.value(QStringLiteral("Time")).toString();
}

// A record without a count is taken as one image here, while entryImagePaths and removeDuplicates
// take it as none.
int CHistoryRecords::entryImageCount(const QString &file) const
{
    const QSettings record(file, QSettings::IniFormat);
    return record.value(QStringLiteral("Images"), 1).toInt();
}

// Present Julian days are about 2.46 million, so the default makes a record without a day compare
// as later than one written today.
int CHistoryRecords::entryDayNumber(const QString &file) const
{
    const QSettings record(file, QSettings::IniFormat);
    return record.value(QStringLiteral("NumberOfDay"), 134217727).toInt();
}

// Empty when the series had no master exposure, since addEntry stores the camera name only with
// one.
QString CHistoryRecords::entryCameraData(const QString &file) const
{
    const QSettings record(file, QSettings::IniFormat);
    return record.value(QStringLiteral("CameraData")).toString();
}

// -1 means that no width is stored. It cannot be mistaken for a stored value, as addEntry raises
// negative sizes to 0; the height works the same way.
int CHistoryRecords::entryWidth(const QString &file) const
{
    const QSettings record(file, QSettings::IniFormat);
    return record.value(QStringLiteral("Width"), -1).toInt();
}

int CHistoryRecords::entryHeight(const QString &file) const
{
    const QSettings record(file, QSettings::IniFormat);
    return record.value(QStringLiteral("Height"), -1).toInt();
}

QString CHistoryRecords::entryProjectPath(const QString &file) const
{
    const QSettings record(file, QSettings::IniFormat);
    return record.value(QStringLiteral("ProjectPath")).toString();
}

QStringList CHistoryRecords::entryImagePaths(const QString &file) const
{
    // A path key missing below the count gives an empty string instead of being skipped, so
    // position k in the list still belongs to key k.
    const QSettings record(file, QSettings::IniFormat);
    QStringList paths;
    const int images = boundedImageCount(record, record.value(QStringLiteral("Images"), 0).toInt());
    for (int k = 0; k < images; ++k)
        paths << record.value(imagePathKey(k)).toString();
    return paths;
}

// Appends to the caller's lists without emptying them first. A null list is allowed and drops that
// kind, as does a false flag.
void CHistoryRecords::createLists(QStringList *projectRecords, QStringList *imageRecords, bool wantProjectRecords,
                                  bool wantImageRecords, const std::function<void(float)> &report) const
{
    const double start = MP_GetTime();
    const QList<int> numbers = recordNumbers(m_strFolder, 1, readIndex());
    // Progress is measured by record number, not by files done, so the highest number present is
    // the divisor.
    const int last = numbers.isEmpty() ? 0 : numbers.last();
    for (int i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        const QString file = entryFile(n);
        if (isEntryValid(file)) {
            const bool project = QSettings(file, QSettings::IniFormat).value(QStringLiteral("IsProject")).toBool();
            if (project && wantProjectRecords && projectRecords)
                projectRecords->append(file);
            else if (!project && wantImageRecords && imageRecords)
                imageRecords->append(file);
        }
        // Reports after every 64 files and after the last one. With records 1 to 200 that is after
        // 64, 128, 192 and 200, giving 0.32, 0.64, 0.96 and 1.
        if (report && ((i + 1) % 64 == 0 || i + 1 == numbers.size()))
            report(float(n) / float(std::max(last, 1)));
    }
    // An empty history never enters the loop, so this call is what tells the listener that the
    // work is finished.
    if (report)
        report(1.0f);
    if (MP_UI_GetDebugOutput())
        printf("CreateHistoryLists: %d ms\n", int(MP_GetElapsedTime(start)));
}

void CHistoryRecords::cleanup() const
{
    const QString dashes(63, QLatin1Char('-'));
    if (MP_UI_GetDebugOutput())
        printf("%s\nCleanupHistoryEntries\n", qPrintable(dashes));
    // Only valid records reach the lists. Records whose images or project are gone neither count
    // towards the limits nor get removed here.
    QStringList projects, images;
    createLists(&projects, &images, true, true);
    printf("Project entries found: %d - %d allowed\n", int(projects.size()), kMaxProjectRecords);
    printf("Image entries found: %d - %d allowed\n", int(images.size()), kMaxImageRecords);
    // The lists run from old to new, so removal starts at the front. With 103 projects and 100
    // allowed, indexes 0 to 2 go; with 40 the bound is -60 and the loop does not run.
    auto removeOldest = [](const QStringList &records, int allowed) {
        for (int i = 0; i < records.size() - allowed; ++i) {
            const QString thumbnail = HistoryThumbnailFile(records[i]);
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

// Record n is the one that stays, so reopening the same images moves them to the newest place in
// the history.
void CHistoryRecords::removeDuplicates(int n) const
{
    const QSettings fresh(entryFile(n), QSettings::IniFormat);
    const bool isProject = fresh.value(QStringLiteral("IsProject"), false).toBool();
    const int images = fresh.value(QStringLiteral("Images"), 0).toInt();
    const QString projectPath = fresh.value(QStringLiteral("ProjectPath")).toString();
    const QStringList paths = entryImagePaths(entryFile(n));

    // A number without a file would read as an image record without images
    // and path; deleting it would change nothing, so only files present are
    // compared.
    for (int i : recordNumbers(m_strFolder, 0, readIndex())) {
        if (i == n)
            continue;
        const QString file = entryFile(i);
        const QSettings other(file, QSettings::IniFormat);
        // Kind, stored count and project path decide first, as they are cheap to compare. Date,
        // camera and picture size play no part, so a later record of the same images still
        // matches.
        if (other.value(QStringLiteral("IsProject"), false).toBool() != isProject ||
            other.value(QStringLiteral("Images"), 0).toInt() != images ||
            other.value(QStringLiteral("ProjectPath")).toString() != projectPath)
            continue;
        // Paths are compared by position and exact text: the same images in another order, or with
        // other upper and lower case, count as a different set.
        bool same = true;
        for (int k = 0; same && k < paths.size(); ++k)
            same = other.value(imagePathKey(k)).toString() == paths[k];
        if (!same)
            continue;
        // The settings object for this file is still alive, but it holds no changes, so its
        // destructor does not write the file back.
        QFile::remove(file);
        QFile::remove(HistoryThumbnailFile(file));
    }
}

void CHistoryRecords::clear() const
{
    // Only the history's own files go: a folder that is a link leads
    // elsewhere and is left alone; a link among the files is removed as a
    // link (its target stays), and other files of the folder stay.
    const QString path = m_strFolder;
    // QDir takes an empty path as the current directory, whose files must not be touched.
    if (path.isEmpty())
        return;
    // With the slash at the end the path would lead through a link to its target, and isSymLink
    // would miss the link.
    const QFileInfo folderInfo(path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path);
    if (folderInfo.isSymLink() || !folderInfo.isDir())
        return;
    const QDir folder(path);
    // Removing index.ini as well makes the numbering start again at 1. The System filter brings in
    // broken links, but also sockets and pipes, which the check in the loop leaves alone.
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

// The order is: claim a number, write the record, write the thumbnail, then tidy up. The tidying
// also runs when one of the writes failed.
CHistoryRecords::AddResult CHistoryRecords::addEntry(bool isProject, const QString &projectPath,
                                                     const CExposureSeries *series, const quint16 *display, int w,
                                                     int h, const ThumbnailWriter &writeThumbnail) const
{
    if (MP_UI_GetBatchMode() || MP_UI_GetHistoryRecording() != 1 || m_strFolder.isEmpty())
        return AddResult::Skipped;
    QDir().mkpath(m_strFolder);
    const int index = readIndex();
    if (index >= kHighestRecordNumber)
        return AddResult::Skipped;  // the names have nine digits
    const int n = index + 1;
    // The number is stored before the record is written. If the record then fails, a gap stays in
    // the numbering, which recordNumbers copes with, and the number is not given out twice.
    if (!writeIndex(n))
        return AddResult::IndexWriteFailed;

    const bool recordWritten = WriteIniAtomically(entryFile(n), [&](QSettings &record) {
        record.setValue(QStringLiteral("IsProject"), isProject);
        if (isProject)
            record.setValue(QStringLiteral("ProjectPath"), projectPath);
        const QDate today = QDate::currentDate();
        record.setValue(QStringLiteral("Date"), QLocale::system().toString(today, QLocale::LongFormat));
        record.setValue(QStringLiteral("Time"), QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat));
        // The day is kept as a number too, because the date text above depends on the system's
        // language.
        record.setValue(QStringLiteral("NumberOfDay"), int(today.toJulianDay()));
        record.setValue(QStringLiteral("ProductFamily"), kProductFamily);
        if (series) {
            // k counts only the exposures stored, so the keys have no gaps. Of three exposures
            // with the second synthetic, keys 00000 and 00001 are written and Images is 2;
            // isEntryValid needs every key below that count.
            int k = 0;
            for (const CExposure *e : series->m_exposures)
                if (!e->m_bSynthetic)
                    record.setValue(imagePathKey(k++), e->GetFilePath());
            record.setValue(QStringLiteral("Images"), k);
            if (const CExposure *master = series->m_pMaster) {
                record.setValue(QStringLiteral("CameraData"), series->GetCameraName(false));
                record.setValue(QStringLiteral("Width"), unsigned(std::max(master->m_iWidth, 0)));
                record.setValue(QStringLiteral("Height"), unsigned(std::max(master->m_iHeight, 0)));
            }
        }
    });

    // Stays true when there is no picture to store, so a record without a thumbnail still counts
    // as added.
    bool thumbnailWritten = true;
    if (series && display && w > 0 && h > 0 && writeThumbnail) {
        // About 50,000 pixels with the aspect kept, also for smaller images
        // (single precision: 3000 x 2000 gives 273 x 182).
        const float s = std::sqrt(float(w) * float(h) / float(kThumbnailPixels));
        // The cast cuts off fractions. A 100 x 50 image has s = 0.316 and is enlarged to 316 x
        // 158; for 100000 x 1, s is 1.41 and the height becomes 0, so no thumbnail is made.
        const int tw = int(float(w) / s), th = int(float(h) / s);
        // Six bytes a pixel: three channels of 16 bits.
        auto *thumbnail = tw > 0 && th > 0 ? static_cast<quint16 *>(std::malloc(size_t(tw) * size_t(th) * 6)) : nullptr;
        if (thumbnail) {
            MP_MT_zoomPreviewPicture(float(tw), float(th), float(tw), float(w), float(h), 0.0f, 0.0f, float(w),
                                     float(h), display, thumbnail);
            thumbnailWritten = writeThumbnail(m_strFolder + QString::asprintf("image_%09d.pn8", n), thumbnail, tw, th);
            // The buffer belongs to this method, so the writer must be done with it when it
            // returns.
            std::free(thumbnail);
        }
    }

    // The index was stored above, so this reads back n. Duplicates go first, so that they do not
    // use up places when cleanup counts the records.
    removeDuplicates(readIndex());
    cleanup();
    return recordWritten && thumbnailWritten ? AddResult::Added : AddResult::WriteFailed;
}
