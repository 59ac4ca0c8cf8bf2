// Batch images: the load, the series they are sorted into, and the grouping.
#include "batch/batch_grouping.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <future>
#include <mutex>
#include <system_error>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "exposure/CExposureBatch.h"
#include "exposure/CExposureSeries.h"
#include "formats/banded_resize.h"
#include "formats/bitmap_ahead.h"
#include "exposure/exposure_services.h"
#include "exposure/rescale_bitmap.h"
#include "formats/freeimage.h"
#include "formats/jpeg_streamed_load.h"
#include "formats/qt_freeimage.h"
#include "exposure/series_services.h"

namespace {

QString trGrouping(const char *text) { return QCoreApplication::translate("CBatchGrouper", text); }

QString fileEnding(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

} // namespace

QString PlainBatchTitle(const QString &title)
{
    QString plain = title;
    plain.replace(QLatin1Char('/'), QLatin1Char('_'));
    plain.replace(QLatin1Char('\\'), QLatin1Char('_'));
    plain.remove(QChar(0));
    bool dotsOnly = true;
    for (const QChar c : plain)
        if (c != QLatin1Char('.'))
            dotsOnly = false;
    if (dotsOnly)
        plain.prepend(QLatin1Char('_'));
    return plain;
}

int BatchLoadBatchSize(int matchMode, int idealThreads)
{
    if (matchMode == 0)
        return std::clamp(idealThreads, 1, 4);
    if (matchMode >= 1 && matchMode <= 4)
        return matchMode;
    if (matchMode == 6)
        return 3;
    if (matchMode == 8)
        return 4;
    return 1;
}

float BatchJoinThreshold(float meanLuminance)
{
    // Very bright and very dark pictures join a series more easily.
    float t = 0.5f;
    if (meanLuminance >= 0.8f)
        t = 0.5f - std::fabs(meanLuminance - 0.8f);
    if (meanLuminance <= 0.2f)
        t = t - std::fabs(meanLuminance - 0.2f);
    return t;
}

void BatchScaledSize(int width, int height, int *scaledWidth, int *scaledHeight)
{
    int w = width;
    int h = height;
    if (double(width) * double(height) > kBatchMaxPixels) {
        // 0.9 in single precision times 12,000,000, in single precision as
        // well; both sides take the same factor (a 24-megapixel picture ends
        // near 4.9 megapixels, 6000 x 4000 at 2700 x 1800).
        const float f = 10799999.713897705f / (float(width) * float(height));
        w = int(float(width) * f);
        h = int(float(height) * f);
    }
    if (scaledWidth)
        *scaledWidth = w;
    if (scaledHeight)
        *scaledHeight = h;
}

namespace {

// The format a batch load reads the file in; FIF_UNKNOWN when it reads none.
FREE_IMAGE_FORMAT batchFileFormat(const QString &path)
{
    FREE_IMAGE_FORMAT fif = QtFreeImage_GetFileType(path);
    if (fif == FIF_UNKNOWN)
        fif = QtFreeImage_GetFIFFromFilename(path);
    // A DNG and many RAW files carry a TIFF signature.
    if (fif == FIF_TIFF && QtFreeImage_GetFIFFromFilename(path) == FIF_RAW)
        fif = FIF_RAW;
    if (fif == FIF_UNKNOWN || (fif != FIF_RAW && !FreeImage_FIFSupportsReading(fif)))
        return FIF_UNKNOWN;
    return fif;
}

// The decoded picture, upright; null when the file is no readable image.
FIBITMAP *loadUnscaledBatchBitmap(const QString &path)
{
    const FREE_IMAGE_FORMAT fif = batchFileFormat(path);
    if (fif == FIF_UNKNOWN)
        return nullptr;
    const int flags = (fif == FIF_RAW) ? RAW_PREVIEW : (fif == FIF_JPEG ? JPEG_FAST : 0);
    FIBITMAP *bitmap = QtFreeImage_Load(fif, path, flags);
    if (!bitmap)
        return nullptr;
    return autoRotateByExifOrientation(bitmap);
}

// The decoded picture scaled to its batch size. On the thread pool (the
// same pixels as FreeImage's bicubic rescale) only when pooled is true: the
// caller is then the one thread that uses the pool.
FIBITMAP *scaleBatchBitmap(FIBITMAP *bitmap, bool pooled)
{
    if (!bitmap)
        return nullptr;
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    int w = width, h = height;
    BatchScaledSize(width, height, &w, &h);
    if (w != width || h != height) {
        FIBITMAP *scaled = pooled ? ResizeBitmapBanded(bitmap, w, h, FILTER_BICUBIC) : nullptr;
        if (!scaled)
            scaled = FreeImage_Rescale(bitmap, w, h, FILTER_BICUBIC);
        if (scaled) {
            FreeImage_CloneMetadata(scaled, bitmap);
            FreeImage_Unload(bitmap);
            bitmap = scaled;
            if (MP_UI_GetDebugOutput())
                printf("32-Bit Scale to: %d/%d\n", w, h);
        }
    }
    return bitmap;
}

int originalJpegSide(FIBITMAP *bitmap, const char *key, int decoded)
{
    FITAG *tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_COMMENTS, bitmap, key, &tag) || !tag || !FreeImage_GetTagValue(tag))
        return decoded;
    return std::atoi(static_cast<const char *>(FreeImage_GetTagValue(tag)));
}

// A JPEG file decoded by FreeImage as the batch load decodes it, but at an
// eighth of its size: libjpeg still reads every marker and every coded block,
// so the file fails, warns or ends early exactly where the whole decode
// does; only the pixels are missing. Null when the file is no JPEG (*probed
// false: the caller loads it whole) or cannot be read (*probed true).
// *width, *height: the whole picture's size, upright.
FIBITMAP *probeJpegBatchBitmapHere(const QString &path, bool *probed, int *width, int *height)
{
    *probed = false;
    if (batchFileFormat(path) != FIF_JPEG)
        return nullptr;
    *probed = true;
    // The upper 16 bits ask FreeImage for a picture of at least one pixel,
    // which makes it take libjpeg's smallest scale.
    FIBITMAP *bitmap = QtFreeImage_Load(FIF_JPEG, path, JPEG_FAST | (1 << 16));
    if (!bitmap)
        return nullptr;
    int w = originalJpegSide(bitmap, "OriginalJPEGWidth", int(FreeImage_GetWidth(bitmap)));
    int h = originalJpegSide(bitmap, "OriginalJPEGHeight", int(FreeImage_GetHeight(bitmap)));
    if (std::fabs(std::fabs(ExifUprightAngle(bitmap)) - 90.0) <= 0.01)
        std::swap(w, h);
    *width = w;
    *height = h;
    return bitmap;
}

// Never destroyed: the batch process ends without tearing down statics, and
// DropBatchProbeAhead leaves nothing running.
CBitmapAhead &probeAhead()
{
    static CBitmapAhead *p = new CBitmapAhead;
    return *p;
}

FIBITMAP *probeJpegBatchBitmap(const QString &path, bool *probed, int *width, int *height)
{
    SBitmapAheadResult r;
    if (!probeAhead().take(path, 0, &r)) {
        // A file the series load decodes ahead is not decoded a second time:
        // its clean decode answers what the probe asks (readable, its size,
        // its metadata).
        FIBITMAP *metadata = nullptr;
        if (PeekJpegStreamedPrefetch(path, ImportScaleOfOptions(), width, height, &metadata)) {
            *probed = true;
            return metadata;
        }
        return probeJpegBatchBitmapHere(path, probed, width, height);
    }
    *probed = r.flag;
    if (r.bitmap) {
        *width = r.width;
        *height = r.height;
    }
    return r.bitmap;
}

} // namespace

void StartBatchProbeAhead(const QString &path)
{
    probeAhead().start(path, 0, [path] {
        SBitmapAheadResult r;
        r.bitmap = probeJpegBatchBitmapHere(path, &r.flag, &r.width, &r.height);
        return r;
    });
}

void DropBatchProbeAhead()
{
    probeAhead().drop();
}

FIBITMAP *LoadBatchBitmap(const QString &path)
{
    return scaleBatchBitmap(loadUnscaledBatchBitmap(path), false);
}

// ---- CBatchGroup -------------------------------------------------------------------

CBatchGroup::CBatchGroup() : m_pSeries(new CExposureSeries(CExposureSeries::Detached::Series)) {}

CBatchGroup::~CBatchGroup() = default;

int CBatchGroup::count() const { return m_pSeries->m_exposures.size(); }

QStringList CBatchGroup::files() const
{
    QStringList list;
    for (const CExposure *e : m_pSeries->m_exposures)
        list << e->GetFilePath();
    return list;
}

QString CBatchGroup::title(bool automaticGrouping) const
{
    QString title = m_pSeries->GetResultFileName(30);
    if (automaticGrouping && !m_pSeries->m_exposures.isEmpty())
        title += QLatin1Char('_') + fileEnding(m_pSeries->m_exposures.first()->GetFileName());
    return PlainBatchTitle(title);
}

// ---- Refusals -------------------------------------------------------------------------

QString BatchRefusalText(const SBatchRefusedFile &refused)
{
    const char *text = nullptr;
    switch (refused.reason) {
    case EBatchRefusal::Unreadable:
        text = QT_TRANSLATE_NOOP("CBatchGrouper", "Datei übersprungen: kein lesbares Bild");
        break;
    case EBatchRefusal::Unusable:
        text = QT_TRANSLATE_NOOP("CBatchGrouper", "Datei übersprungen: Bildgröße nicht verwendbar");
        break;
    case EBatchRefusal::TooDark:
        text = QT_TRANSLATE_NOOP("CBatchGrouper", "Datei übersprungen: Bild zu dunkel");
        break;
    case EBatchRefusal::TooBright:
        text = QT_TRANSLATE_NOOP("CBatchGrouper", "Datei übersprungen: Bild zu hell");
        break;
    }
    return QFileInfo(refused.path).fileName() + QStringLiteral(": ") + trGrouping(text);
}

// ---- CBatchGrouper ------------------------------------------------------------------

CBatchGrouper::CBatchGrouper(int matchMode) : m_iMatchMode(std::clamp(matchMode, 0, 9)) {}

CBatchGrouper::~CBatchGrouper() = default;

CBatchGroup *CBatchGrouper::group(int index) const
{
    return index >= 0 && index < groupCount() ? m_groups[size_t(index)].get() : nullptr;
}

CBatchGroup *CBatchGrouper::newGroup()
{
    m_groups.push_back(std::make_unique<CBatchGroup>());
    return m_groups.back().get();
}

bool CBatchGrouper::addImage(const QString &path, FIBITMAP *bitmap)
{
    if (!bitmap) {
        m_refused.push_back({path, EBatchRefusal::Unreadable});
        return false;
    }
    auto image = std::make_unique<CExposureBatch>();
    if (!image->SetSizeFromBitmap(path, bitmap) || !image->LoadFromBitmap(bitmap, -1.0f)) {
        m_refused.push_back({path, EBatchRefusal::Unusable});
        return false;
    }
    image->ReadDateTime(bitmap);

    CBatchGroup *target = nullptr;
    const int n = m_iMatchMode;
    if (n >= 1) {
        // The newest series first: the first one with room and the same size.
        for (int i = groupCount() - 1; i >= 0 && !target; --i) {
            CExposureSeries *s = m_groups[size_t(i)]->series();
            if (s->m_exposures.size() < n && s->m_iWidth == image->m_iWidth && s->m_iHeight == image->m_iHeight)
                target = m_groups[size_t(i)].get();
        }
    } else {
        const float l = MP_UI_GetAverageLuminanceFull(float(image->m_iPreviewWidth), float(image->m_iPreviewHeight),
                                                      image->m_pPreviewImage);
        if (l < 0.01f || l >= 0.95f) {
            m_refused.push_back({path, l < 0.01f ? EBatchRefusal::TooDark : EBatchRefusal::TooBright});
            return false;
        }
        float t = BatchJoinThreshold(l);
        for (int i = groupCount() - 1; i >= 0; --i) {
            const float s = m_groups[size_t(i)]->series()->MatchScore(image.get());
            if (s >= 0.99f) {
                target = m_groups[size_t(i)].get();
                break;
            }
            if (s > t) {
                target = m_groups[size_t(i)].get();
                t = s;
            }
        }
    }
    if (!target)
        target = newGroup();
    // A group takes every image of its size, however many.
    if (target->series()->AddGroupedExposure(image.get())) {
        image.release();
        return true;
    }
    target = newGroup();
    target->series()->AddGroupedExposure(image.get());
    image.release();
    return true;
}

bool CBatchGrouper::addProbedImage(const QString &path, FIBITMAP *bitmap, int width, int height)
{
    if (!bitmap) {
        m_refused.push_back({path, EBatchRefusal::Unreadable});
        return false;
    }
    // The size the batch load scales the picture to, and the checks the
    // batch image makes of it.
    int w = width, h = height;
    BatchScaledSize(width, height, &w, &h);
    if ((w != width || h != height) && MP_UI_GetDebugOutput())
        printf("32-Bit Scale to: %d/%d\n", w, h);
    FIBITMAP *header = FreeImage_AllocateHeaderT(TRUE, FIT_BITMAP, w, h, 24, 0, 0, 0);
    auto image = std::make_unique<CExposureBatch>();
    const bool usable = header && image->SetSizeFromBitmap(path, header) && w >= 500 && h >= 500;
    if (header)
        FreeImage_Unload(header);
    if (!usable) {
        m_refused.push_back({path, EBatchRefusal::Unusable});
        return false;
    }
    image->ReadDateTime(bitmap);
    // One picture a series: each starts its own.
    newGroup()->series()->AddGroupedExposure(image.release());
    return true;
}

void CBatchGrouper::loadFiles(const QStringList &files, const std::function<void(int handled)> &loaded,
                              const std::function<void(const SBatchRefusedFile &)> &refused,
                              const std::function<bool()> &stop)
{
    SeriesSetPreviewMode(true);
    ExposureRefreshAutoRotate();
    const int batch = BatchLoadBatchSize(m_iMatchMode, QThread::idealThreadCount());
    // On the application's main thread (the command line) nothing else runs
    // on the thread pool: the loads only decode, and the pictures are scaled
    // here one after the other on the pool. Elsewhere (the batch window's
    // loader thread) each load scales its own picture.
    const QCoreApplication *app = QCoreApplication::instance();
    const bool pooled = app && QThread::currentThread() == app->thread();
    // Single images whose pictures nobody looks at (the command line): a
    // series of one needs no preview, only the checks of the load.
    const bool probe = m_bPicturesUnused && m_iMatchMode == 1;
    int handled = 0;
    // Groups one file's picture (probed: only checked, with its full size),
    // frees it and reports the file.
    const auto take = [&](const QString &path, FIBITMAP *bitmap, bool probed, int width, int height) {
        const size_t before = m_refused.size();
        if (probed)
            addProbedImage(path, bitmap, width, height);
        else
            addImage(path, bitmap);
        if (bitmap)
            FreeImage_Unload(bitmap);
        if (m_refused.size() > before && refused)
            refused(m_refused.back());
        ++handled;
        if (loaded)
            loaded(handled);
    };
    for (int first = 0; first < files.size(); first += batch) {
        if (stop && stop())
            return;
        const int end = std::min<int>(files.size(), first + batch);
        if (probe) {
            for (int i = first; i < end; ++i) {
                bool probed = false;
                int width = 0, height = 0;
                FIBITMAP *bitmap = probeJpegBatchBitmap(files[i], &probed, &width, &height);
                if (!probed) {
                    bitmap = scaleBatchBitmap(loadUnscaledBatchBitmap(files[i]), pooled);
                    width = height = -1;
                }
                take(files[i], bitmap, probed, width, height);
            }
            continue;
        }
        std::vector<std::future<FIBITMAP *>> loads;
        loads.reserve(size_t(end - first));
        for (int i = first; i < end; ++i) {
            const auto load = [path = files[i], pooled] {
                return pooled ? loadUnscaledBatchBitmap(path) : LoadBatchBitmap(path);
            };
            try {
                loads.push_back(std::async(std::launch::async, load));
            } catch (const std::system_error &) {
                // No thread to be had: the file is loaded here when its turn
                // comes below.
                loads.push_back(std::async(std::launch::deferred, load));
            }
        }
        // Grouped in file order, so the result does not depend on which load
        // finishes first.
        for (int i = first; i < end; ++i) {
            FIBITMAP *bitmap = loads[size_t(i - first)].get();
            if (pooled)
                bitmap = scaleBatchBitmap(bitmap, true);
            take(files[i], bitmap, false, 0, 0);
        }
    }
}
