// Runs the load threads of a batch of files, two at a time.
#include "exposure/CImageLoader.h"

#include <QCoreApplication>

#include "engine/progress_stages.h"
#include "engine/thread_handover.h"
#include "exposure/exposure_services.h"
#include "exposure/exposure_utils.h"

namespace {
// Loads a batch of files in rounds rather than as a sliding pool. AddFile queues one unstarted
// thread per file, and Run starts up to m_iMaxRunning of them, waits for that whole round, then
// starts the next. With five files and a limit of two, the rounds hold 2, 2 and 1. Once the rounds
// end, results move from the threads into parallel lists and the threads are deleted.
QString trLoader(const char *text) { return QCoreApplication::translate("CImageLoader", text); }
} // namespace

CImageLoader::CImageLoader() = default;

CImageLoader::~CImageLoader() { DeleteThreads(m_threads); }

void CImageLoader::AddFile(const QString &path, bool loadPixels)
{
    CLoadThread *thread = new CLoadThread(path, loadPixels);
    // A check-only thread decodes no pixels, so it never gets the prescale flag.
    thread->m_bPrescale = m_bPrescale && loadPixels;
    thread->m_scale = m_scale;
    m_threads.append(thread);
}

void CImageLoader::SetPrescale(const SStreamedScale &scale)
{
    m_bPrescale = true;
    m_scale = scale;
}

// A thread not yet started counts as unfinished, which keeps Run looping; an empty list gives
// true, so Run skips its loop.
bool CImageLoader::AllFinished() const
{
    for (const CLoadThread *thread : m_threads)
        if (thread && !thread->isFinished())
            return false;
    return true;
}

bool CImageLoader::HasUnstartedThreads() const
{
    for (const CLoadThread *thread : m_threads)
        if (thread && !thread->isRunning() && !thread->isFinished())
            return true;
    return false;
}

void CImageLoader::ReportProgress() const
{
    if (m_threads.isEmpty())
        return;
    int finished = 0;
    // Null entries count as done, as in AllFinished, so the fraction can still reach 1.
    for (const CLoadThread *thread : m_threads)
        if (!thread || thread->isFinished())
            ++finished;
    ExposureReportProgress(MP_STAGE_LOAD_IMAGES, float(finished) / float(m_threads.size()));
}

void CImageLoader::Run()
{
    ExposureRefreshAutoRotate();
    ExposureAddStage(MP_STAGE_LOAD_IMAGES);
    ExposureReportText(MP_STAGE_LOAD_IMAGES, trLoader(QT_TRANSLATE_NOOP("CImageLoader", "Ladevorgang")), 0);
    ExposureSetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bilder laden"));
    while (!AllFinished()) {
        QVector<CLoadThread *> started;
        for (CLoadThread *thread : m_threads) {
            if (!thread || thread->isRunning() || thread->isFinished())
                continue;
            const QString name = ExtractFileName(thread->m_sPath);
            ExposureReportText(MP_STAGE_LOAD_IMAGES,
                               (thread->m_bLoadPixels ? trLoader(QT_TRANSLATE_NOOP("CImageLoader", "Lade Bild"))
                                                      : trLoader(QT_TRANSLATE_NOOP("CImageLoader", "Prüfe Datei"))) +
                                   QStringLiteral(": ") + name,
                               0);
            thread->start(QThread::InheritPriority);
            started.append(thread);
            // Tested after the append, so even a limit of 0 starts one thread per round.
            if (started.size() >= m_iMaxRunning)
                break;
        }
        if (started.isEmpty())
            break;  // nothing could be started; never spin
        for (CLoadThread *thread : started) {
            thread->wait();
            // Pairs with the TV_HandOver at the end of CLoadThread::run, and so comes after
            // wait().
            TV_TakeOver(thread);
            ReportProgress();
        }
    }
    // Failed files keep their slot with a null bitmap, so one index means the same file in all
    // four lists.
    for (CLoadThread *thread : m_threads) {
        m_bitmaps.append(thread ? thread->m_pBitmap : nullptr);
        m_isImage.append(thread ? thread->m_bIsImage : false);
        m_luminances.append(thread ? thread->m_fRawPreviewLuminance : -1.0f);
        m_prescaledFrom.append(thread ? thread->m_prescaledFrom : QSize());
        if (thread)
            thread->m_pBitmap = nullptr;
    }
    DeleteThreads(m_threads);
}
