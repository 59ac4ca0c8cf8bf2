/*
 * Keeps the painter's masks and parameters in a folder below the data folder and restores them
 * from there. Mask pixels go into one file each, written and read by parallel jobs, while an ini
 * file holds the version, the resolution and the settings. Save writes the pixel files before the
 * ini; Load reads the ini first, because it tells which pixel files to expect. Standard exceptions
 * thrown on the way become an error text and a false return.
 */
#include "painter/sepa_project.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <iostream>
#include <vector>

#include "exposure/CAlignmentThread.h"
#include "exposure/CAlignmentThreadGroup.h"
#include "painter/sepa_buffers.h"
#include "platform/ini_writer.h"

namespace {

struct SEntry
{
    // The buffer is borrowed from the mask container, so an entry must not outlive the masks.
    QString file;
    TSePa_MaskBuffer *buffer;
};

bool Fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    std::cout << "SelectivePainter project: " << why.toStdString() << std::endl;
    return false;
}

// One parallel job per buffer; 0 when every file was written or read whole.
int RunBufferJobs(int job, const std::vector<SEntry> &entries)
{
    if (entries.empty())
        return 0;
    int result = 0;
    CAlignmentThreadGroup group(int(entries.size()));
    for (const SEntry &e : entries) {
        if (!e.buffer->GetData())
            continue;
        CAlignmentThread *t = group.AddJob(job);
        // The job gets the buffer's own memory, not a copy, so the masks must stay allocated while
        // the group runs.
        t->m_pScratch = reinterpret_cast<uint8_t *>(e.buffer->GetData());
        t->m_sPath = e.file;
        t->m_iWidth = e.buffer->Width();
        t->m_iHeight = e.buffer->Height();
        t->m_iBytesPerPixel = 2;
        std::cout << QString("%1  0x%2   %3   %4   %5")
                         .arg(e.file)
                         .arg(quintptr(e.buffer->GetData()), 0, 16)
                         .arg(e.buffer->Width())
                         .arg(e.buffer->Height())
                         .arg(2)
                         .toStdString()
                  << std::endl;
    }
    group.Run();
    // OR-ing keeps each failure visible: results of 0, 4 and 0 give 4.
    for (CAlignmentThread *t : group.m_threads)
        result |= t->m_iResult;
    return result;
}

// d.type must lie in 0 to 3, in the order of the table. Save and Load both take their names from
// here, so a changed prefix would leave the masks of existing projects unfound.
QString MaskFile(const QString &folder, const CSePa_MaskDescription &d)
{
    static const char *const prefixes[] = {"StandardMask", "CompositeMask", "TextureMask", "3DMask"};
    return SePa_BufferFileName(folder, QString::fromLatin1(prefixes[d.type]), d.Index());
}

} // namespace

QString SePaProject::Folder(const QString &dataFolder)
{
    return dataFolder + "/SelectivePainter";
}

bool SePaProject::Save(CSePa_MaskContainer &masks, const CSePa_PaintParams &params, const QString &dataFolder,
                       QString *error)
{
    // Without created masks this counts as success and leaves a project already on disk as it is.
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
                entries.push_back({file, &b});
            else if (QFileInfo(file).isFile() || QFileInfo(file).isSymLink())
                QFile::remove(file); // no stale mask from an earlier save
        });
        if (RunBufferJobs(JOB_WRITE_BUFFER_FILE, entries) != 0)
            throw Helper::CExceptionIOFailure();
        const QSize resolution = masks.GetSize();
        const bool written = WriteIniAtomically(SePa_ProjectFileName(folder), [&](QSettings &s) {
            s.clear();
            s.setValue("VersionMajor", 2);
            s.setValue("VersionMinor", 0);
            s.setValue("MaskResolution", resolution);
            s.setValue("CompositeImageResolution", resolution);
            masks.ForEachEnabled([&](const CSePa_MaskDescription &, TSePa_MaskBuffer &b) {
                // endGroup belongs only to a group that was opened; unbalanced calls would put
                // later keys under the wrong prefix.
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

bool SePaProject::Load(CSePa_MaskContainer &masks, CSePa_PaintParams &params, const QString &dataFolder,
                       const QSize &imageSize, QString *error)
{
    masks.Release();
    const QString folder = Folder(dataFolder);
    const QString ini = SePa_ProjectFileName(folder);
    // A missing ini is no error: the masks stay released and params keeps its values.
    if (!QFileInfo(ini).isFile())
        return true;
    try {
        QSettings s(ini, QSettings::IniFormat);
        if (s.status() != QSettings::NoError)
            return Fail(error, "the painter's settings could not be read");
        SSePa_Version version;
        version.major = s.value("VersionMajor", 0).toInt();
        version.minor = s.value("VersionMinor", 0).toInt();
        // A missing version key reads as 0 and is refused here.
        if (version.major != 1 && version.major != 2)
            return Fail(error, "unknown version of the painter's settings");
        const QSize res = s.value("MaskResolution", QSize()).toSize();
        // The masks may be turned against the image. For an image of 6000 x 4000, masks of 3000 x
        // 4500 fail the first test but pass the second, as 3000 <= 4000 and 4500 <= 6000.
        const bool fits = (res.width() <= imageSize.width() && res.height() <= imageSize.height()) ||
                          (res.width() <= imageSize.height() && res.height() <= imageSize.width());
        // A missing resolution reads as -1 x -1, which would pass the fit test, hence the lower
        // bound.
        if (res.width() < 1 || res.height() < 1 || !fits)
            return Fail(error, QString("mask resolution %1 x %2 does not fit the image").arg(res.width()).arg(res.height()));
        masks.Create(res);
        std::vector<SEntry> entries;
        masks.ForEachEnabled([&](const CSePa_MaskDescription &d, TSePa_MaskBuffer &b) {
            if (b.pParam->BeginGroup(&s)) {
                b.pParam->Load(&s, &version);
                s.endGroup();
            }
            if (b.pParam->bOccupied)
                entries.push_back({MaskFile(folder, d), &b});
        });
        params.Load(&s, &version);
        if (RunBufferJobs(JOB_READ_BUFFER_FILE, entries) != 0)
            throw Helper::CExceptionIOFailure();
        return true;
    } catch (const std::exception &e) {
        // Drops half-filled masks; params may already hold loaded values by now.
        masks.Release();
        return Fail(error, QString::fromLatin1(e.what()));
    }
}
