// The exposure series: construction, loading, adding and removing exposures,
// the master, synthetic exposures, the calculation-state snapshot, the
// similarity score and the accessors.
#include "exposure/CExposureSeries.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "exposure/CImageLoader.h"
#include "exposure/exposure_services.h"
#include "exposure/exposure_utils.h"
#include "exposure/rescale_bitmap.h"
#include "exposure/series_names.h"
#include "exposure/series_services.h"
#include "exposure/threshold_bitmaps.h"

// Holds the list of exposures being worked on and keeps its order, master and synthetic members
// consistent. LoadExposures() decodes files, rescales each bitmap and passes it to AddExposure(),
// then picks the master, sorts, applies the import options and merges. UpdateMaster() must run
// after the set of real exposures changes, because synthetic exposures are computed from the
// master. The calculation snapshot lets a later call tell whether the first exposure or the
// operator settings have changed. A counted memory block is held during loading and while a
// synthetic exposure is created.
CExposureSeries *g_pExposureSeries = nullptr;

namespace {

// One block of this size serves all holders at once; TakeReserve() and ReleaseReserve() count
// them.
const size_t kMemoryReserveBytes = 120000000;

QString trSeries(const char *text) { return QCoreApplication::translate("CExposureSeries", text); }

QString outOfMemoryText()
{
    return QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung.");
}

QString limitReachedText()
{
    return trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Die maximale Anzahl ladbarer Bilddateien ist erreicht."));
}

// Returns the text after the last dot, so "a.tar.gz" gives "gz"; a name without a dot gives an
// empty text.
QString fileExtension(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Usage event of the number of files handed to a load.
QString imageAmountEvent(int n)
{
    if (n <= 0)
        n = 1;
    // Both placeholders receive the same digit: 3 files give "0173_ImageAmount003".
    if (n <= 9)
        return QStringLiteral("017%1_ImageAmount00%1").arg(n);
    if (n == 10)
        return QStringLiteral("0180_ImageAmount010");
    static const struct
    {
        int upTo;
        const char *event;
    } steps[] = {{15, "0181_ImageAmount015"}, {20, "0182_ImageAmount020"}, {30, "0183_ImageAmount030"},
                 {50, "0184_ImageAmount050"}, {100, "0185_ImageAmount100"}, {200, "0186_ImageAmount200"},
                 {500, "0187_ImageAmount500"}};
    // The bounds are inclusive and ascending, so the first match is the tightest: 12 files fall
    // into the step up to 15.
    for (const auto &s : steps)
        if (n <= s.upTo)
            return QString::fromLatin1(s.event);
    return QStringLiteral("0188_ImageAmountMore");
}

// Usage event of the series size in megapixels.
QString imageSizeEvent(double megapixels)
{
    static const struct
    {
        double upTo;
        const char *event;
    } steps[] = {{1, "0151_ImageSizeTo001MP"},   {5, "0152_ImageSizeTo005MP"},   {10, "0153_ImageSizeTo010MP"},
                 {15, "0154_ImageSizeTo015MP"},  {20, "0155_ImageSizeTo020MP"},  {30, "0156_ImageSizeTo030MP"},
                 {50, "0157_ImageSizeTo050MP"},  {100, "0158_ImageSizeTo100MP"}, {200, "0159_ImageSizeTo200MP"},
                 {500, "0160_ImageSizeTo500MP"}};
    // The order of the table matters here too: 24 megapixels skip the step of 20 and take
    // "0156_ImageSizeTo030MP".
    for (const auto &s : steps)
        if (megapixels <= s.upTo)
            return QString::fromLatin1(s.event);
    return QStringLiteral("0161_ImageSizeMoreMP");
}

// Bubble sort by mean luminance, count passes; equal values keep their order.
void bubbleSortByLuminance(QVector<CExposure *> &list)
{
    const int count = list.size();
    for (int pass = 0; pass < count; ++pass)
        for (int j = 0; j + 1 < count; ++j)
            if (list[j]->m_fAvgLuminance > list[j + 1]->m_fAvgLuminance)
                std::swap(list[j], list[j + 1]);
}

} // namespace

CExposureSeries::CExposureSeries() : IProject(Deferred::Registration)
{
    // Neither this array nor the plain members of the snapshot have initialisers, so each
    // constructor has to clear both before IsCalcStateChanged() may compare them.
    std::memset(m_afOperatorParams, 0, sizeof(m_afOperatorParams));
    m_exposures.reserve(1);
    ClearCalcState();
    // A series that is no longer current must not write into or read from
    // the project files (its slot goes to the new current series).
    if (g_pExposureSeries)
        g_pExposureSeries->LeaveParticipantTable();
    g_pExposureSeries = this;
    JoinParticipantTable();
}

// Leaves g_pExposureSeries and the participant table alone, so building one does not disturb the
// series being edited.
CExposureSeries::CExposureSeries(Detached) : IProject(Deferred::Registration)
{
    std::memset(m_afOperatorParams, 0, sizeof(m_afOperatorParams));
    ClearCalcState();
}

void CExposureSeries::MakeCurrent()
{
    if (g_pExposureSeries == this)
        return;
    // The former series leaves the table before this one joins, so that the two are not registered
    // together.
    if (g_pExposureSeries)
        g_pExposureSeries->LeaveParticipantTable();
    g_pExposureSeries = this;
    JoinParticipantTable();
}

CExposureSeries::~CExposureSeries()
{
    // The series owns its exposures. The master is one of them, which is why its pointer is only
    // cleared below and not deleted as well.
    for (CExposure *e : m_exposures)
        delete e;
    m_exposures.clear();
    m_pMaster = nullptr;
    std::free(m_pDepthMap);
    m_pDepthMap = nullptr;
    std::free(m_pMemoryReserve);
    m_pMemoryReserve = nullptr;
    // A series that is not the current one may be destroyed without taking the current one away.
    if (g_pExposureSeries == this)
        g_pExposureSeries = nullptr;
}

FIBITMAP *CExposureSeries::RescaleBitmap(FIBITMAP *bitmap, float factor, int width, int height)
{
    return ::RescaleBitmap(bitmap, factor, width, height);
}

// ---- Memory reserve ------------------------------------------------------------

bool CExposureSeries::TakeReserve()
{
    // A second holder shares the block that is already there; only the first one allocates.
    if (!m_pMemoryReserve)
        m_pMemoryReserve = static_cast<uint8_t *>(std::malloc(kMemoryReserveBytes));
    if (!m_pMemoryReserve) {
        ExposureReportText(MP_STAGE_PREPARE_IMAGES, outOfMemoryText(), 2);
        return false;
    }
    // The count rises only on success, so a caller that got false must not call ReleaseReserve().
    ++m_iMemoryReserveUsers;
    return true;
}

void CExposureSeries::ReleaseReserve()
{
    if (m_iMemoryReserveUsers > 0)
        --m_iMemoryReserveUsers;
    // The block goes with the last holder: with two holds the first release leaves it in place at
    // count 1, the second frees it.
    if (m_iMemoryReserveUsers == 0) {
        std::free(m_pMemoryReserve);
        m_pMemoryReserve = nullptr;
    }
}

// ---- Filling the series ----------------------------------------------------------

bool CExposureSeries::AddExposure(SExp *file)
{
    // The result tells whether the series is exactly full, not whether this file was added; a null
    // entry therefore still reports the present state.
    if (!file)
        return m_exposures.size() == MAX_SERIES_IMAGES;
    FIBITMAP *bitmap = file->bitmap;
    // LoadFromBitmap releases the bitmap in every case; every earlier way out
    // releases it here.
    file->bitmap = nullptr;
    // Common way out before the bitmap is handed on: drops the unfinished exposure and the bitmap,
    // then reports the fill state like the other returns.
    auto refuse = [&](CExposure *exposure) {
        delete exposure;
        if (bitmap)
            FreeImage_Unload(bitmap);
        return m_exposures.size() == MAX_SERIES_IMAGES;
    };

    if (m_exposures.size() >= MAX_SERIES_IMAGES) {
        ExposureReportText(MP_STAGE_NONE, limitReachedText(), 1);
        if (bitmap)
            FreeImage_Unload(bitmap);
        return true;
    }
    CExposure *exposure = new CExposure();
    // A missing bitmap also fails here, but without a message; the out-of-memory text appears only
    // when there was a bitmap.
    if (!exposure->SetSizeFromBitmap(file->path, bitmap)) {
        if (bitmap)
            ExposureReportText(MP_STAGE_PREPARE_IMAGES, outOfMemoryText(), 2);
        return refuse(exposure);
    }
    // The bitmap may already be scaled down, so the size of the original picture, where known,
    // replaces what the exposure took from the bitmap.
    if (file->fileSize.width() > 0 && file->fileSize.height() > 0) {
        exposure->m_iFileWidth = file->fileSize.width();
        exposure->m_iFileHeight = file->fileSize.height();
    }
    if (!m_exposures.isEmpty()) {
        if (MP_UI_GetDebugOutput())
            printf("Size Match (Series - New Image): %d,%d - %d,%d\n", m_iWidth, m_iHeight, exposure->m_iWidth,
                   exposure->m_iHeight);
        if (exposure->m_iWidth != m_iWidth || exposure->m_iHeight != m_iHeight) {
            ExposureReportText(MP_STAGE_LOAD_IMAGES,
                               exposure->GetFileName() + QStringLiteral(": ") +
                                   trSeries(QT_TRANSLATE_NOOP(
                                       "CExposureSeries", "Die geladene Bilddatei hat nicht die passene Auflösung.")),
                               2);
            return refuse(exposure);
        }
    } else {
        // Each side counts by itself: 4000 x 499 is refused although it has plenty of pixels.
        if (exposure->m_iWidth < 500 || exposure->m_iHeight < 500) {
            ExposureReportText(MP_STAGE_LOAD_IMAGES,
                               exposure->GetFileName() + QStringLiteral(": ") +
                                   trSeries(QT_TRANSLATE_NOOP("CExposureSeries",
                                                              "Die geladene Bilddatei hat eine zu geringe Auflösung.")),
                               2);
            return refuse(exposure);
        }
        // The first exposure sets the size of the series. If its loading fails below, the list
        // stays empty and the next file sets the size anew.
        m_iWidth = exposure->m_iWidth;
        m_iHeight = exposure->m_iHeight;
        m_iPreviewWidth = exposure->m_iPreviewWidth;
        m_iPreviewHeight = exposure->m_iPreviewHeight;
    }
    // From here on LoadFromBitmap() is responsible for the bitmap, so the local pointer is cleared
    // and the failure branch deletes only the exposure.
    FIBITMAP *handed = bitmap;
    bitmap = nullptr;
    if (exposure->LoadFromBitmap(handed, file->rawPreviewLuminance)) {
        m_exposures.append(exposure);
    } else {
        ExposureReportText(MP_STAGE_PREPARE_IMAGES, outOfMemoryText(), 2);
        delete exposure;
    }
    return m_exposures.size() == MAX_SERIES_IMAGES;
}

void CExposureSeries::LoadExposures(VecSExp &files, bool merge)
{
    ExposureAddStage(MP_STAGE_LOAD_IMAGES);
    ExposureSetTitle(QCoreApplication::translate("ProgressWindowTitle", "Ladevorgang"));
    // Without the reserve nothing is loaded at all; the message has already been given by
    // TakeReserve().
    if (!TakeReserve())
        return;
    bool reserveHeld = true;

    CImageLoader loader;
    // JPEG files reach the working size while they decode.
    const SStreamedScale importScale = ImportScaleOfOptions();
    loader.SetPrescale(importScale);
    // Entries without a path are skipped, so loader positions and file positions can drift apart:
    // for "a", "", "b" this holds 0 and 2, and loader entry 1 belongs to files[2].
    QVector<int> loaded;  // index into files of each loader entry
    for (int i = 0; i < files.size(); ++i) {
        if (files[i].path.isEmpty())
            continue;
        loader.AddFile(files[i].path, true);
        loaded.append(i);
    }
    loader.Run();
    const bool loaderLeftThreads = loader.HasUnstartedThreads();

    if (!MP_UI_GetBatchMode())
        SeriesUsageEvent(imageAmountEvent(files.size()));

    ExposureAddStage(MP_STAGE_PREPARE_IMAGES);
    ExposureSetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildvorbereitung"));

    const int countBefore = m_exposures.size();
    const bool debug = MP_UI_GetDebugOutput() != 0;
    // Size of the first bitmap that came through rescaling; -1 until there is one. Later pictures
    // of similar size and shape are brought to it.
    int fixedWidth = -1;
    int fixedHeight = -1;
    int leftOver = 0;
    for (int k = 0; k < loaded.size(); ++k) {
        SExp &entry = files[loaded[k]];
        // The loader's lists may be shorter than the number of files; a missing entry counts as no
        // bitmap and no RAW luminance.
        FIBITMAP *bitmap = k < loader.m_bitmaps.size() ? loader.m_bitmaps[k] : nullptr;
        const float rawLuminance = k < loader.m_luminances.size() ? loader.m_luminances[k] : -1.0f;
        if (const auto &report = GetExposureServices().report)
            report(MP_STAGE_PREPARE_IMAGES,
                   ExtractFileName(entry.path) + QStringLiteral(": ") +
                       trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Bild wird vorbereitet")),
                   0, float(k) / float(files.size()));

        int forcedWidth = -1;
        int forcedHeight = -1;
        if (bitmap && fixedWidth > 0) {
            // The picture's own size, also for one that came at the working size.
            const QSize own = loader.m_prescaledFrom.value(k);
            const int w = own.isEmpty() ? int(FreeImage_GetWidth(bitmap)) : own.width();
            const int h = own.isEmpty() ? int(FreeImage_GetHeight(bitmap)) : own.height();
            // Compares pixel counts. With 6000 x 4000 fixed, a picture of 5000 x 3333 gives about
            // 1.44 and nearly the same aspect of 1.5, so it is forced to the fixed size.
            const double quotient = double(fixedWidth) * double(fixedHeight) / (double(w) * double(h));
            const double aspect0 = double(fixedWidth) / double(std::max(1, fixedHeight));
            const double aspect = double(w) / double(std::max(1, h));
            if (debug) {
                printf("Size Fixed: %d,%d - Actual: %d,%d\n", fixedWidth, fixedHeight, w, h);
                printf("  Quotient: %f -> Scale: %d -> Aspect fixed: %f - Actual: %f\n", quotient, -1, aspect0,
                       aspect);
            }
            // Both tests must hold: 4000 x 6000 against 6000 x 4000 has a quotient of 1, but the
            // aspects 0.67 and 1.5 lie too far apart, so it keeps its own scaling.
            if (quotient >= 0.5 && quotient <= 2.0 && std::fabs(aspect0 - aspect) < 0.25) {
                forcedWidth = fixedWidth;
                forcedHeight = fixedHeight;
            }
        }
        const QSize prescaledFrom = loader.m_prescaledFrom.value(k);
        // Must be recorded before the rescaling below, after which the bitmap no longer shows the
        // picture's own size.
        entry.fileSize = !prescaledFrom.isEmpty() ? prescaledFrom
                         : bitmap ? QSize(int(FreeImage_GetWidth(bitmap)), int(FreeImage_GetHeight(bitmap)))
                                  : QSize();
        // A picture scaled while decoding needs its original size for the remaining step; any
        // other goes through the plain rescaling. Forced sizes of -1 mean that none is imposed.
        bitmap = prescaledFrom.isEmpty()
                     ? RescaleBitmap(bitmap, -1.0f, forcedWidth, forcedHeight)
                     : RescalePrescaledBitmap(bitmap, prescaledFrom, importScale.filter, entry.path, -1.0f,
                                              forcedWidth, forcedHeight);
        // Taken after rescaling, so later pictures are compared with the working size and not with
        // the size in the file.
        if (bitmap && fixedWidth <= 0) {
            fixedWidth = int(FreeImage_GetWidth(bitmap));
            fixedHeight = int(FreeImage_GetHeight(bitmap));
        }
        entry.bitmap = bitmap;
        entry.rawPreviewLuminance = rawLuminance;
        // True means that the series is full, which is also the case when this very picture filled
        // it.
        if (AddExposure(&entry)) {
            // A batch loads each series from exactly its own files: a series
            // filled by its last file has left nothing out, and its log would
            // only repeat the warning for every series.
            if (k + 1 < loaded.size() || !MP_UI_GetBatchMode())
                ExposureReportText(MP_STAGE_PREPARE_IMAGES, limitReachedText(), 1);
            // AddExposure() will not see the remaining bitmaps, so they are unloaded here. With
            // three loaded files and a series filled by the first, two are released and leftOver
            // becomes 2.
            for (int rest = k + 1; rest < loaded.size(); ++rest) {
                if (rest < loader.m_bitmaps.size() && loader.m_bitmaps[rest]) {
                    FreeImage_Unload(loader.m_bitmaps[rest]);
                    loader.m_bitmaps[rest] = nullptr;
                }

                ++leftOver;
            }
            break;
        }
    }
    if (leftOver > 0 || loaderLeftThreads)
        ExposureReportText(
            MP_STAGE_PREPARE_IMAGES,
            trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Es konnten nicht alle Bilder geladen werden.")), 2);

    // The master has to be known before ApplyImportOptions(), since alignment and synthetic
    // exposures refer to it.
    UpdateMaster();

    // Sorting, import options and merge run only if this call added something; a load in which
    // every file failed leaves the earlier result alone.
    if (m_exposures.size() > countBefore) {
        SortByLuminance();
        // The reserve is given up before the import options and the merge, so its memory is
        // available to them.
        ReleaseReserve();
        // Keeps the release at the end from running a second time, which could drop another
        // holder's count.
        reserveHeld = false;
        ApplyImportOptions(nullptr);
        SeriesStatisticValue(QStringLiteral("m_iLargestImageLoaded"), double(m_iWidth) * double(m_iHeight));
        if (!MP_UI_GetBatchMode())
            SeriesUsageEvent(imageSizeEvent(double(m_iWidth) * double(m_iHeight) / 1000000.0));
        if (merge)
            CalcHDR(false);
    }
    if (reserveHeld)
        ReleaseReserve();
    fflush(stdout);
}

bool CExposureSeries::AddExposureDirect(CExposure *exposure)
{
    if (!exposure)
        return false;
    if (m_exposures.isEmpty()) {
        m_iWidth = exposure->m_iWidth;
        m_iHeight = exposure->m_iHeight;
        m_iPreviewWidth = exposure->m_iPreviewWidth;
        m_iPreviewHeight = exposure->m_iPreviewHeight;
    }
    if (m_exposures.size() >= 3)
        return false;
    // Only the list and its order change here; choosing a master is left to UpdateMaster().
    m_exposures.append(exposure);
    SortByLuminance();
    return true;
}

bool CExposureSeries::AddGroupedExposure(CExposure *exposure)
{
    if (!exposure)
        return false;
    // An empty series takes over the size of its first exposure; from then on full width and
    // height must match exactly.
    if (m_exposures.isEmpty()) {
        m_iWidth = exposure->m_iWidth;
        m_iHeight = exposure->m_iHeight;
        m_iPreviewWidth = exposure->m_iPreviewWidth;
        m_iPreviewHeight = exposure->m_iPreviewHeight;
    } else if (exposure->m_iWidth != m_iWidth || exposure->m_iHeight != m_iHeight) {
        return false;
    }
    m_exposures.append(exposure);
    SortByLuminance();
    return true;
}

bool CExposureSeries::SyntheticExposure(CExposure *exposure, float exposureValue, bool append, bool recalculate)
{
    if (exposure) {
        // The master cannot be turned into a synthetic exposure of itself, and an exposure from
        // outside the list is ignored.
        if (exposure == m_pMaster || !m_exposures.contains(exposure))
            return m_exposures.size() == MAX_SERIES_IMAGES;
        if (exposure->m_bSynthetic) {
            if (!exposure->MakeSynthetic(nullptr, -1.0f)) {
                RemoveExposure(exposure, true, false);
            } else {
                // The exposure is a loaded one again, so it may become master and its luminance
                // may call for another place in the list.
                UpdateMaster();
                SortByLuminance();
            }
        } else if (m_pMaster && !exposure->MakeSynthetic(m_pMaster, -1.0f)) {
            // A negative exposure value makes it 0.5, the unchanged exposure.
            RemoveExposure(exposure, true, false);
        }
    } else {
        if (m_exposures.size() >= MAX_SERIES_IMAGES)
            return true;
        if (!TakeReserve())
            return false;
        CExposure *created = new CExposure();
        // Without a master there is no source to compute from, so the new exposure is deleted and
        // the list stays as it was.
        const bool ok = m_pMaster && created->MakeSynthetic(m_pMaster, exposureValue);
        // Released before the result is looked at, so success and failure both give back the hold.
        ReleaseReserve();
        if (!ok) {
            delete created;
        } else if (append) {
            // The caller chooses the end or the front; no sorting follows.
            m_exposures.append(created);
        } else {
            m_exposures.prepend(created);
        }
    }
    if (recalculate && SeriesRealtimeMode())
        CalcHDR(false);
    return m_exposures.size() == MAX_SERIES_IMAGES;
}

void CExposureSeries::RemoveExposure(CExposure *exposure, bool deleteIt, bool allowMaster)
{
    if (!exposure)
        return;
    // Both the pointer and the flag are checked, so an exposure marked as master is protected even
    // if m_pMaster points elsewhere.
    if (!allowMaster && (exposure == m_pMaster || exposure->m_bMaster))
        return;
    const int index = m_exposures.indexOf(exposure);
    if (index < 0)
        return;
    m_exposures.remove(index);
    // Cleared before the deletion so that no dangling pointer remains. UpdateMaster() then sees a
    // changed master and rebuilds the synthetic exposures.
    if (exposure == m_pMaster)
        m_pMaster = nullptr;
    if (deleteIt)
        delete exposure;
    // After the last exposure has gone there is neither a master to choose nor anything to merge.
    if (!m_exposures.isEmpty()) {
        UpdateMaster();
        CalcHDR(false);
    }
}

void CExposureSeries::SwapExposures(int a, int b)
{
    // The exchange does not survive the next SortByLuminance() unless both luminances are equal.
    if (a < 0 || b < 0 || a >= m_exposures.size() || b >= m_exposures.size())
        return;
    std::swap(m_exposures[a], m_exposures[b]);
}

// The order also decides which exposure is first, and that is the one SaveCalcState() records.
void CExposureSeries::SortByLuminance() { bubbleSortByLuminance(m_exposures); }

// ---- Master and derived exposures ---------------------------------------------------

void CExposureSeries::UpdateMaster()
{
    // Synthetic exposures are derived from the master and so cannot be candidates. If there are no
    // others, the present master stays.
    QVector<CExposure *> real;
    for (CExposure *e : m_exposures) {
        if (e->m_bSynthetic)
            continue;
        e->m_bMaster = false;
        real.append(e);
    }
    if (real.isEmpty())
        return;
    // Sorts the local list only; the display order in m_exposures is not touched.
    bubbleSortByLuminance(real);

    const bool debug = MP_UI_GetDebugOutput() != 0;
    if (debug)
        printf("UpdateMaster()\n");
    // The limits start crossed, so maxLum >= minLum below holds only if at least one exposure lay
    // within 0.07 to 0.9.
    float minLum = 1.0f;
    float maxLum = 0.0f;
    for (int i = 0; i < real.size(); ++i) {
        const float L = real[i]->m_fAvgLuminance;
        if (L >= 0.07f && L <= 0.9f) {
            minLum = std::min(minLum, L);
            maxLum = std::max(maxLum, L);
            if (debug)
                printf("->Exposure: %d - Lum: %f\n", i, L);
        } else if (debug) {
            printf("  Exposure: %d - Lum: %f\n", i, L);
        }
    }
    // The target leans towards the dark end. Luminances 0.1, 0.3 and 0.6 give 0.18 + 0.07 = 0.25;
    // the distances are 0.15, 0.05 and 0.35, so the middle one becomes master.
    const float baseLum = maxLum >= minLum ? 0.3f * maxLum + 0.7f * minLum : 0.25f;
    if (debug)
        printf("MinLum: %f - MaxLum: %f -> BaseLum: %f\n", minLum, maxLum, baseLum);

    int masterIndex = -1;
    float best = 1.0f;
    for (int i = 0; i < real.size(); ++i) {
        const float d = std::fabs(real[i]->m_fAvgLuminance - baseLum);
        // Exposures outside the luminance range still compete here. On equal distance the darker
        // one wins, because the list is sorted and only a smaller distance replaces the best.
        if (d < best) {
            best = d;
            masterIndex = i;
        }
    }
    // Reached when no distance was below 1, for example with luminances that are not numbers; the
    // middle of the sorted list is used then.
    if (masterIndex < 0)
        masterIndex = real.size() / 2;
    CExposure *master = real[masterIndex];
    if (debug)
        printf("Masterindex: %d - Lum: %f\n", masterIndex, master->m_fAvgLuminance);

    CExposure *previous = m_pMaster;
    // The former master may have left the list and been deleted, so its flag is written only if it
    // is still a member.
    if (previous && m_exposures.contains(previous))
        previous->m_bMaster = false;
    m_pMaster = master;
    master->m_bMaster = true;
    // Unchanged master, unchanged source: the costly rebuild is skipped. m_pMaster must already be
    // set, as UpdateSyntheticExposures() reads it.
    if (master != previous) {
        UpdateSyntheticExposures();
        master->GetExifMaps();
    }
    fflush(stdout);
}

void CExposureSeries::UpdateSyntheticExposures()
{
    // Each synthetic exposure keeps its own exposure value; only the source it is computed from is
    // renewed.
    for (CExposure *e : m_exposures)
        if (e->m_bSynthetic && m_pMaster && e != m_pMaster)
            e->MakeSynthetic(m_pMaster, e->m_fExposureValue);
}

void CExposureSeries::ApplyImportOptions(CExposure *only)
{
    ExposureApplyLuminanceWeights();
    const SImportOptions o = ExposureImportOptions();
    // The main switch alone does nothing; at least one of the five stages must be enabled too.
    const bool align = o.bAlignment && (o.bAlignDisplacement || o.bAlignRotate || o.bAlignZoom || o.bAlignDetail ||
                                        o.bAlignMicroDetails);
    if (align) {
        // Lifts the lower half of a slider so that it never drops below 0.2 for settings from 0: 0
        // becomes 0.2, 0.25 becomes 0.35, and at 0.5 it meets the unchanged upper half without a
        // jump.
        auto slider = [](float v) { return v < 0.5f ? 0.6f * v + 0.2f : v; };
        AlignExposures(2, o.bAlignDisplacement, o.bAlignRotate, o.bAlignZoom, o.bAlignDetail, o.bAlignMicroDetails,
                       slider(o.fAlignSearchRadius), slider(o.fAlignAccuracy), o.bAlignAutoCrop,
                       o.iAlignInterpolation, o.bAlignGenetic, only);
    }
    if (o.bOptimize && o.bOptimizeExposure)
        OptimizeLatitude();
    // Alignment with cropping and the latitude step can change the master, so the exposures
    // derived from it are rebuilt afterwards.
    if (align || o.bOptimize)
        UpdateSyntheticExposures();
    // Runs last so that the comparison with the master uses aligned and re-exposed pixels, and
    // only when the whole series is treated.
    if (o.bDeGhost && !only)
        CalcDeGhosting(o.fDeGhostBlend);
}

// ---- Calculation state ---------------------------------------------------------------

void CExposureSeries::ClearCalcState()
{
    // A null exposure matches no list entry, so after clearing a series with exposures counts as
    // changed.
    m_calcState.exposure = nullptr;
    m_calcState.avgLuminance = 0.0f;
    m_calcState.globalWeight = 0.0f;
    m_calcState.active = false;
    m_calcState.master = false;
    m_calcState.synthetic = false;
    m_calcState.exposureValue = 0.0f;
    m_calcState.operatorText.clear();
    std::memset(m_calcState.operatorParams, 0, sizeof(m_calcState.operatorParams));
}

void CExposureSeries::SaveCalcState()
{
    ClearCalcState();
    if (!m_exposures.isEmpty()) {
        // Only the first exposure is recorded; changes to later entries do not show in the
        // snapshot.
        const CExposure *e = m_exposures.first();
        m_calcState.exposure = m_exposures.first();
        m_calcState.avgLuminance = e->m_fAvgLuminance;
        m_calcState.globalWeight = e->m_fGlobalWeight;
        m_calcState.active = e->m_bActive;
        m_calcState.master = e->m_bMaster;
        m_calcState.synthetic = e->m_bSynthetic;
        m_calcState.exposureValue = e->m_fExposureValue;
    }
    m_calcState.operatorText = m_sOperatorText;
    std::memcpy(m_calcState.operatorParams, m_afOperatorParams, sizeof(m_afOperatorParams));
}

bool CExposureSeries::IsCalcStateChanged(bool reset)
{
    bool same = true;
    if (!m_exposures.isEmpty()) {
        const CExposure *e = m_exposures.first();
        // Exact comparison of the floats is intended to work here because the snapshot holds plain
        // copies, not recomputed values.
        same = m_calcState.exposure == e && m_calcState.avgLuminance == e->m_fAvgLuminance &&
               m_calcState.globalWeight == e->m_fGlobalWeight && m_calcState.active == e->m_bActive &&
               m_calcState.master == e->m_bMaster && m_calcState.synthetic == e->m_bSynthetic &&
               m_calcState.exposureValue == e->m_fExposureValue;
    }
    // For an empty series the operator text and parameters alone decide.
    same = same && m_calcState.operatorText == m_sOperatorText;
    for (int r = 0; same && r < MP_MAX_PARAMETER; ++r)
        for (int c = 0; same && c < MP_MAX_PARAMETERSETS; ++c)
            same = m_calcState.operatorParams[r][c] == m_afOperatorParams[r][c];
    // Clearing comes after the comparison, so this call still answers from the old snapshot while
    // the next one on a filled series reports a change.
    if (reset)
        ClearCalcState();
    return !same;
}

// ---- Accessors ---------------------------------------------------------------------------

int CExposureSeries::ClampIndex(int index) const
{
    // Has to be handled first: with no entries the upper limit would be -1, below the lower one,
    // which std::clamp does not allow.
    if (m_exposures.isEmpty())
        return -1;
    return std::clamp(index, 0, int(m_exposures.size()) - 1);
}

CExposure *CExposureSeries::GetExposure(int index) const
{
    // An index outside the list yields the nearest entry and not null: in a series of one, both -3
    // and 7 give entry 0.
    const int i = ClampIndex(index);
    return i < 0 ? nullptr : m_exposures[i];
}

uint16_t *CExposureSeries::GetExposureBuffer(int index) const
{
    const CExposure *e = GetExposure(index);
    if (!e)
        return nullptr;
    // The pointer still belongs to the exposure and must not be freed by the caller; which size it
    // refers to depends on the mode at the time of the call.
    return ExposurePreviewMode() ? e->m_pPreviewImage : e->m_pImage;
}

uint16_t *CExposureSeries::GetExposureWeightMap(int index) const
{
    const CExposure *e = GetExposure(index);
    if (!e)
        return nullptr;
    return ExposurePreviewMode() ? e->m_pPreviewWeightMap : e->m_pWeightMap;
}

int16_t *CExposureSeries::GetExposureDeGhostMap(int index) const
{
    const CExposure *e = GetExposure(index);
    if (!e)
        return nullptr;
    return ExposurePreviewMode() ? e->m_pPreviewDeGhostMap : e->m_pDeGhostMap;
}

QString CExposureSeries::GetExposureFileName(int index) const
{
    const CExposure *e = GetExposure(index);
    return e ? e->GetFileName() : QString();
}

int CExposureSeries::CountActiveExposures() const
{
    int n = 0;
    for (const CExposure *e : m_exposures)
        if (e->m_bActive)
            ++n;
    return n;
}

float CExposureSeries::MatchScore(CExposure *candidate)
{
    if (!candidate || m_exposures.isEmpty())
        return 0.0f;
    if (candidate->m_iWidth != m_iWidth || candidate->m_iHeight != m_iHeight)
        return 0.0f;
    // The comparison is case-sensitive, so "JPG" and "jpg" count as different and end with a score
    // of 0.
    if (fileExtension(candidate->GetFileName()) != fileExtension(m_exposures.first()->GetFileName()))
        return 0.0f;
    const int count = m_exposures.size();
    float p = 1.0f;
    // Time is considered only if the candidate has one and the series holds more than two
    // exposures; otherwise p stays 1 and has no effect.
    if (candidate->m_iDateTime >= 0 && count > 2) {
        int64_t lo = 0;
        int64_t hi = 0;
        bool any = false;
        for (const CExposure *e : m_exposures) {
            // A negative time means unknown and must not widen the range.
            if (e->m_iDateTime < 0)
                continue;
            lo = any ? std::min(lo, e->m_iDateTime) : e->m_iDateTime;
            hi = any ? std::max(hi, e->m_iDateTime) : e->m_iDateTime;
            any = true;
        }
        if (any) {
            const int64_t t = candidate->m_iDateTime;
            // Distance to the range, 0 inside it. For a range of 1000 to 1060 and a candidate at
            // 1660 it is 600, so p becomes 0.5; from 1200 on p is 0.
            const int64_t d = t < lo ? lo - t : (t > hi ? t - hi : 0);
            p = std::max(0.0f, 1.0f - float(d) / 1200.0f);
        }
    }
    const int pw = m_iPreviewWidth;
    const int ph = m_iPreviewHeight;
    if (pw <= 0 || ph <= 0 || !candidate->m_pPreviewImage || candidate->m_iPreviewWidth != pw ||
        candidate->m_iPreviewHeight != ph)
        return 0.0f;
    const size_t bytes = size_t(int64_t(pw) * int64_t(ph));
    uint8_t *candidateMap = static_cast<uint8_t *>(std::malloc(bytes));
    uint8_t *scratch = static_cast<uint8_t *>(std::malloc(bytes));
    uint8_t *map = static_cast<uint8_t *>(std::malloc(bytes));
    float result = 0.0f;
    if (candidateMap && scratch && map) {
        // The candidate's map is built and smoothed once and then reused for every comparison in
        // the loop.
        MP_UI_CalcMTB(candidate->m_pPreviewImage, candidateMap, pw, ph, nullptr, nullptr, nullptr);
        MP_UI_SmoothMTB(2, pw, ph, candidateMap, scratch);
        // Long series are sampled: up to 39 exposures are all compared, while 40 give a step of 2
        // and 20 comparisons.
        const int step = std::max(1, count / 20);
        float sum = 0.0f;
        for (int i = 0; i < count; i += step) {
            const CExposure *e = m_exposures[i];
            // An exposure without a preview of the series' size has nothing to compare.
            if (e->m_pPreviewImage && e->m_iPreviewWidth == pw && e->m_iPreviewHeight == ph)
                sum += MP_UI_MatchMTB(candidateMap, scratch, map, e->m_pPreviewImage, pw, ph);
        }
        // The root softens the time factor, turning 0.25 into 0.5. Exposures skipped for lack of a
        // matching preview still count in the divisor and lower the score.
        result = std::sqrt(p) * sum / float(count / step);
    }
    // Also reached when an allocation failed; free() accepts null, and the score is then 0.
    std::free(candidateMap);
    std::free(scratch);
    std::free(map);
    return result;
}

// ---- Camera and result names ---------------------------------------------------------------

QString CExposureSeries::GetCameraInfo(bool withIso) const { return CameraInfoOfExposures(m_exposures, withIso); }

QString CExposureSeries::GetCameraName(bool fileNameSafe) const
{
    // Hands over the whole list and not m_pMaster, so the choice of the exposure that names the
    // camera is made in the called function.
    return CameraNameOfExposures(m_exposures, fileNameSafe);
}

QString CExposureSeries::GetResultFileName(int maxLength) const
{
    return ResultFileNameOfExposures(m_exposures, SeriesImportApplication(), maxLength);
}
