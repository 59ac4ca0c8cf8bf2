/*
 * Writes the painter's masks, composite images and records to a project folder and reads them
 * back. Both directions walk the enabled slots, collect one SEntry per buffer that has a file, and
 * hand the list to RunBufferJobs, which runs the file jobs as one thread group. Save writes the
 * buffer files before the INI file, while Load reads the INI file first, because its records say
 * which buffer files to expect. A std::exception thrown inside either try block becomes a false
 * return with its text in error.
 */
#include "session/mask_project.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <iostream>
#include <vector>

#include "exposure/CAlignmentThread.h"
#include "exposure/CAlignmentThreadGroup.h"
#include "session/mask_buffers.h"
#include "platform/ini_writer.h"

namespace {

// Borrows the pixels of a buffer: the buffer must keep its allocation until RunBufferJobs has
// returned.
struct SEntry
{
    QString file;
    uint8_t *data;
    int width;
    int height;
    int bytesPerPixel;
};

template <typename B>
SEntry EntryOf(const QString &file, B &buffer)
{
    return {file, reinterpret_cast<uint8_t *>(buffer.GetData()), buffer.Width(), buffer.Height(), B::N * 2};
}

// The result is false in every case, so a caller can report and leave in one return statement.
// error may be null; the reason is still printed.
bool Fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    std::cout << "SelectivePainter project: " << why.toStdString() << std::endl;
    return false;
}

// A damaged painter folder: the reason as for Fail, and the exception that
// the painter's system-error report shows.
bool Damaged(QString *error, std::exception_ptr *fault, const QString &why, std::exception_ptr exception)
{
    if (fault)
        *fault = std::move(exception);
    return Fail(error, why);
}

// One parallel job per buffer; 0 when every file was written or read whole.
int RunBufferJobs(int job, const std::vector<SEntry> &entries)
{
    // With no occupied buffer there is nothing to do, and that counts as success.
    if (entries.empty())
        return 0;
    int result = 0;
    CAlignmentThreadGroup group(int(entries.size()));
    for (const SEntry &e : entries) {
        // A buffer without pixels gets no job and does not count as a failure.
        if (!e.data)
            continue;
        CAlignmentThread *t = group.AddJob(job);
        // The same pointer serves both directions: the source of a write job and the destination
        // of a read job.
        t->m_pScratch = e.data;
        t->m_sPath = e.file;
        t->m_iWidth = e.width;
        t->m_iHeight = e.height;
        t->m_iBytesPerPixel = e.bytesPerPixel;
        std::cout << QString("%1  0x%2   %3   %4   %5")
                         .arg(e.file)
                         .arg(quintptr(e.data), 0, 16)
                         .arg(e.width)
                         .arg(e.height)
                         .arg(e.bytesPerPixel)
                         .toStdString()
                  << std::endl;
    }
    group.Run();
    // The results are combined with OR, so one failed job is enough to make the whole run fail: 0,
    // 2, 0 gives 2.
    for (CAlignmentThread *t : group.m_threads)
        result |= t->m_iResult;
    return result;
}

// The prefixes stand in the order of SePa::EMaskType and are indexed by it, so d must name a real
// type (0..3). The number in the name is the slot index, not the mask id: slot 3 of Texture gives
// "TextureMask03.dat".
QString MaskFile(const QString &folder, const CSePa_MaskDescription &d)
{
    static const char *const prefixes[] = {"StandardMask", "CompositeMask", "TextureMask", "3DMask"};
    return SePa_BufferFileName(folder, QString::fromLatin1(prefixes[d.type]), d.Index());
}

QString ImageFile(const QString &folder, int slot)
{
    return SePa_BufferFileName(folder, QStringLiteral("CompositeImage"), slot);
}

void RemoveStale(const QString &file)
{
    // isFile() follows a link, so isSymLink() is needed to catch a link whose target is gone. A
    // directory of that name is left alone.
    if (QFileInfo(file).isFile() || QFileInfo(file).isSymLink())
        QFile::remove(file);
}

// A stored resolution that fits the project's image, either way round.
bool Fits(const QSize &res, const QSize &image)
{
    // The second pair of comparisons admits masks stored for the image turned by 90 degrees. With
    // an image of 4000 x 3000, a mask of 3000 x 4000 fails the first pair on its height but passes
    // the second. A missing key gives -1 x -1 and is refused by the lower bounds.
    return res.width() >= 1 && res.height() >= 1 &&
           ((res.width() <= image.width() && res.height() <= image.height()) ||
            (res.width() <= image.height() && res.height() <= image.width()));
}

} // namespace

QString SePaProject::Folder(const QString &dataFolder)
{
    return dataFolder + "/SelectivePainter";
}

bool SePaProject::Save(CSePa_MaskContainer &masks, CSePa_ImageContainer &images, const CSePa_PaintParams &params,
                       const QString &dataFolder, QString *error)
{
    // Without masks the folder is neither made nor changed.
    if (!masks.IsCreated())
        return true;
    try {
        const QString folder = Folder(dataFolder);
        if (!QDir().mkpath(folder))
            return Fail(error, "the folder could not be made: " + folder);
        std::vector<SEntry> entries;
        masks.ForEachEnabled([&](const CSePa_MaskDescription &d, TSePa_MaskBuffer &b) {
            const QString file = MaskFile(folder, d);
            if (b.pParam->bOccupied && b.HasPixels())
                entries.push_back(EntryOf(file, b));
            else
                RemoveStale(file); // no stale mask from an earlier save
        });
        // All four composite files go first, whether or not images exist now. The jobs below write
        // the occupied ones again, so an emptied slot leaves no file behind.
        for (int i = 0; i < 4; ++i)
            RemoveStale(ImageFile(folder, i));
        if (images.IsCreated())
            images.ForEachEnabled([&](int i, TSePa_ImageBuffer &b) {
                if (b.pParam->bOccupied && b.HasPixels())
                    entries.push_back(EntryOf(ImageFile(folder, i), b));
            });
        // The throw skips the INI step, so new records are not written after a failed buffer job.
        if (RunBufferJobs(JOB_WRITE_BUFFER_FILE, entries) != 0)
            throw Helper::CExceptionIOFailure();
        const QSize resolution = masks.GetSize();
        const bool written = WriteIniAtomically(SePa_ProjectFileName(folder), [&](QSettings &s) {
            // Drops keys the settings object already holds; otherwise groups of masks that are no
            // longer saved could remain.
            s.clear();
            s.setValue("VersionMajor", 2);
            s.setValue("VersionMinor", 0);
            s.setValue("MaskResolution", resolution);
            // Written only with images: Load takes a missing key as "no composite images".
            if (images.IsCreated())
                s.setValue("CompositeImageResolution", images.GetSize());
            // The 3D slots share one type record, so the loop only notes that such a slot is
            // enabled and the record is written once after it.
            bool any3D = false;
            masks.ForEachEnabled([&](const CSePa_MaskDescription &d, TSePa_MaskBuffer &b) {
                if (d.type == SePa::ThreeD)
                    any3D = true;
                else
                    masks.GetParam(d)->Save(&s);
                // endGroup() belongs inside the condition, because BeginGroup opens nothing when
                // it returns false.
                if (b.pParam->BeginGroup(&s)) {
                    b.pParam->Save(&s);
                    s.endGroup();
                }
            });
            if (any3D)
                masks.GetShared3DParam()->Save(&s);
            if (images.IsCreated())
                images.ForEachEnabled([&](int, TSePa_ImageBuffer &b) {
                    if (b.pParam->BeginGroup(&s)) {
                        b.pParam->Save(&s);
                        s.endGroup();
                    }
                });
            params.Save(&s);
        });
        if (!written)
            return Fail(error, "the painter's settings could not be written");
        return true;
    } catch (const std::exception &e) {
        return Fail(error, QString::fromLatin1(e.what()));
    }
}

bool SePaProject::Load(CSePa_MaskContainer &masks, CSePa_ImageContainer &images, CSePa_PaintParams &params,
                       const QString &dataFolder, const QSize &imageSize, QString *error,
                       std::exception_ptr *fault)
{
    // Released before any check, so that every early return below leaves no masks or images of the
    // previous project.
    masks.Release();
    images.Release();
    const QString folder = Folder(dataFolder);
    const QString ini = SePa_ProjectFileName(folder);
    // A project without an INI file never had painter data, which is a success and not a damaged
    // folder.
    if (!QFileInfo(ini).isFile())
        return true;
    try {
        QSettings s(ini, QSettings::IniFormat);
        if (s.status() != QSettings::NoError)
            return Damaged(error, fault, "the painter's settings could not be read",
                           std::make_exception_ptr(Helper::CExceptionIOFailure()));
        SSePa_Version version;
        // A missing number reads as 0, so a file without "VersionMajor" is refused as unknown.
        version.major = s.value("VersionMajor", 0).toInt();
        version.minor = s.value("VersionMinor", 0).toInt();
        if (version.major != 1 && version.major != 2)
            return Fail(error, "unknown version of the painter's settings");
        const QSize res = s.value("MaskResolution", QSize()).toSize();
        if (!Fits(res, imageSize))
            return Damaged(error, fault,
                           QString("mask resolution %1 x %2 does not fit the image").arg(res.width()).arg(res.height()),
                           std::make_exception_ptr(Helper::CExceptionInvalidParameter()));
        // The engine reads composite images at the masks' size: any other
        // stored size is refused before anything is allocated.
        const QSize imageRes = s.value("CompositeImageResolution", QSize()).toSize();
        // A missing key gives an invalid size of -1 x -1, which means that no composite images
        // were stored.
        const bool withImages = imageRes.width() >= 1 && imageRes.height() >= 1;
        if (withImages && imageRes != res)
            return Damaged(error, fault,
                           QString("composite image resolution %1 x %2 differs from the masks")
                               .arg(imageRes.width())
                               .arg(imageRes.height()),
                           std::make_exception_ptr(Helper::CExceptionInvalidParameter()));
        masks.Create(res);
        std::vector<SEntry> entries;
        masks.ForEachEnabled([&](const CSePa_MaskDescription &d, TSePa_MaskBuffer &b) {
            if (d.type != SePa::ThreeD) {
                SSePa_MaskTypeParam *t = masks.GetParam(d);
                // Load keeps the current value of a missing key, so the record is cleared first to
                // let such keys end at their defaults. This Load opens its own group; the buffer
                // record below needs its group opened by the caller.
                t->Clear();
                t->Load(&s, &version);
            }
            if (b.pParam->BeginGroup(&s)) {
                b.pParam->Load(&s, &version);
                s.endGroup();
            }
            // Tested after the record was read, since bOccupied decides whether a buffer file is
            // expected.
            if (b.pParam->bOccupied)
                entries.push_back(EntryOf(MaskFile(folder, d), b));
        });
        // The counterpart of the single write in Save: read once, outside the slot loop.
        masks.GetShared3DParam()->Clear();
        masks.GetShared3DParam()->Load(&s, &version);
        if (withImages) {
            images.Create(imageRes);
            images.ForEachEnabled([&](int i, TSePa_ImageBuffer &b) {
                b.pParam->Reset();
                if (b.pParam->BeginGroup(&s)) {
                    b.pParam->Load(&s, &version);
                    s.endGroup();
                }
                if (b.pParam->bOccupied)
                    entries.push_back(EntryOf(ImageFile(folder, i), b));
            });
        }
        // Read before the buffer files, so a failure there leaves the paint records already
        // changed.
        params.Load(&s, &version);
        // Masks and images are read in one run, after all records, when the buffers they go into
        // exist.
        if (RunBufferJobs(JOB_READ_BUFFER_FILE, entries) != 0)
            throw Helper::CExceptionIOFailure();
        return true;
    } catch (const std::exception &e) {
        // Some buffers may already be filled when a job fails; releasing both containers keeps a
        // half-read project from being used.
        masks.Release();
        images.Release();
        return Damaged(error, fault, QString::fromLatin1(e.what()), std::current_exception());
    }
}
