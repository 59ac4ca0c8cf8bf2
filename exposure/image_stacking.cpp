// Image stacking: load, convert, correct and add frames one at a time, then
// divide the 32-bit sums by the number of added frames.
#include "exposure/image_stacking.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>

#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/engine_lock.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/kernel_names.h"
#include "engine/run_kernel.h"
#include "exposure/CAlignmentThreadGroup.h"
#include "formats/bitmap_to_rgb48.h"
#include "exposure/exposure_services.h"
#include "formats/qt_freeimage.h"
#include "exposure/threshold_bitmaps.h"
#include "operators/tone/reexposure.h"

namespace {

// Averages a series of pictures into one RGB48 master of the dark, flat or light kind. Run sorts
// the files, takes bitmaps from a queue that loads ahead on threads, converts and corrects each
// picture, adds it to 32-bit sums and finally divides by the number of added frames. The first
// usable picture fixes the size, and the first one added is the reference for brightness,
// orientation and alignment. Files that cannot be used are listed as skipped and the series goes
// on. Luminance weights and debug output are engine-wide settings, changed during the run and put
// back at its end.
constexpr int kStage = 1;

// Looks the text up in the main window's translation context; the QT_TRANSLATE_NOOP around the
// callers' literals only marks them for extraction and must name the same context.
QString trWindow(const char *text) { return QCoreApplication::translate("HDRMainWindow", text); }

QString unreadableText()
{
    return trWindow(QT_TRANSLATE_NOOP("HDRMainWindow", "Die Datei konnte nicht gelesen werden"));
}

QString noSumsText()
{
    return trWindow(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug Speicher für das Stacking-Ergebnisbild"));
}

// Owned, uninitialised buffer of n elements; null when memory is short.
template <typename T>
std::unique_ptr<T[]> tryAllocate(size_t n)
{
    // new T[n] without parentheses leaves the elements unset, so callers must fill the buffer
    // before reading it.
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]);
}

void fillReExpose(Params &record, float from, float to)
{
    // Clears the whole record first, because only two controls are written and the operator would
    // otherwise read stack garbage in the other rows.
    std::memset(&record, 0, sizeof(record));
    const MP_ReExposeControls controls(record);
    controls.from() = from;
    controls.to() = to;
}

// Through the run-kernel entry, in place.
void runReExpose(uint16_t *frame, int width, int height, float from, float to)
{
    Params record;
    fillReExpose(record, from, to);
    MP_RunKernel(KernelName::MP_calcPixelReExposePicture, width, height, frame, frame, 6, 6, &record, -1, 0.0f, 0.0f);
}

// The driver itself, source into target.
void driveReExpose(uint16_t *source, uint16_t *target, int width, int height, float from, float to)
{
    Params record;
    fillReExpose(record, from, to);
    // This path calls the operator directly, so it takes the engine lock itself and holds it until
    // the function returns.
    MP_EngineLockGuard lock;
    MP_calcPixelReExposePicture(width, height, source, target, 6, 6, &record);
}

// An alignment slider value as the stacking uses it: the lower half is
// squeezed into 0.2 .. 0.5.
float stackingSliderValue(float relative) { return relative < 0.5f ? 0.6f * relative + 0.2f : relative; }

// Any value other than flat or light is named a dark.
QString kindName(int kind)
{
    switch (kind) {
    case STACK_FLAT:
        return trWindow(QT_TRANSLATE_NOOP("HDRMainWindow", "Masterflat"));
    case STACK_LIGHT:
        return trWindow(QT_TRANSLATE_NOOP("HDRMainWindow", "Masterlight"));
    default:
        return trWindow(QT_TRANSLATE_NOOP("HDRMainWindow", "Masterdark"));
    }
}

// The sums come from calloc, so they must go back through free; the default delete[] would be
// undefined behaviour.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};

// One file's load on a thread of its own, started ahead of its use. Without
// the engine's multithreading Start waits for it; without a thread it loads
// on the calling thread when taken.
class FrameLoad
{
public:
    // Waits for a running job, since its thread still writes to m_luminance through a pointer.
    ~FrameLoad() { Reset(); }

    void Start(const QString &path)
    {
        Reset();
        m_path = path;
        // A negative value means no preview brightness was measured; Run tests for that before it
        // corrects a frame.
        m_luminance = -1.0f;
        m_job = std::make_unique<CAlignmentThread>();
        m_job->m_iJob = JOB_LOAD_BITMAP;
        m_job->m_sPath = path;
        // The thread keeps this address, so the object must not move while the job runs.
        // FrameQueue therefore holds its loads by pointer.
        m_job->m_pLuminanceOut = &m_luminance;
        m_job->start(QThread::InheritPriority);
        // Neither running nor finished means the thread did not start. The job is dropped but
        // m_path stays, which tells Take to load the file itself. A very quick thread may already
        // be finished here and must not count as failed.
        if (!m_job->isRunning() && !m_job->isFinished())
            m_job.reset();
        else if (!MP_UI_GetMultiThreading())
            m_job->wait();
    }

    // The started file's bitmap (the caller's), null when it could not be
    // read; *luminance as the loader measured it.
    FIBITMAP *Take(float *luminance)
    {
        FIBITMAP *bitmap = nullptr;
        if (m_job) {
            m_job->wait();
            // The bitmap passes to the caller here, before the job object goes; Reset unloads only
            // results that were never taken.
            bitmap = m_job->m_pBitmapOut;
            m_job.reset();
        } else if (!m_path.isEmpty()) {
            bitmap = ExposureLoadImage(m_path, &m_luminance);
        }
        // With no job and no path left, a second Take returns null instead of loading the file
        // again.
        m_path.clear();
        *luminance = m_luminance;
        return bitmap;
    }

private:
    // A load nobody took: waited for and dropped.
    void Reset()
    {
        if (m_job) {
            m_job->wait();
            if (m_job->m_pBitmapOut)
                FreeImage_Unload(m_job->m_pBitmapOut);
            m_job.reset();
        }
        m_path.clear();
    }

    std::unique_ptr<CAlignmentThread> m_job;
    QString m_path;
    float m_luminance = -1.0f;
};

// The loads of the files, in their order.
class FrameQueue
{
public:
    explicit FrameQueue(const QStringList &files) : m_files(files) {}

    // Starts loads of the next files while the loads running, plus the held
    // full-size pictures of the caller, stay below kPictures.
    void TopUp(int held)
    {
        // Example with a limit of 2: nothing held starts two loads, one held picture leaves room
        // for one, two held start none.
        while (m_started < m_files.size() && int(m_loads.size()) + held < kPictures) {
            m_loads.push_back(std::make_unique<FrameLoad>());
            m_loads.back()->Start(m_files[m_started++]);
        }
    }

    // The next file's bitmap (started first when it was not), as FrameLoad::Take;
    // null past the last file.
    FIBITMAP *Take(float *luminance)
    {
        // Pretending that all but one place is taken starts exactly one load, so a caller that
        // holds two pictures still gets its next file.
        if (m_loads.empty())
            TopUp(kPictures - 1);
        if (m_loads.empty()) {
            *luminance = -1.0f;
            return nullptr;
        }
        std::unique_ptr<FrameLoad> load = std::move(m_loads.front());
        m_loads.pop_front();
        return load->Take(luminance);
    }

private:
    static constexpr int kPictures = 2;
    // A reference, not a copy: the caller's list has to outlive the queue.
    const QStringList &m_files;
    qsizetype m_started = 0;
    std::deque<std::unique_ptr<FrameLoad>> m_loads;
};

// Sums in milliseconds as MP_GetElapsedTime returns them; the report at the end divides by 1000.
struct StageTimes
{
    double load = 0, convert = 0, luminance = 0, rotation = 0, alignment = 0, memory = 0;
};

} // namespace

CImageStacker::CImageStacker(int kind, const SImportOptions &options) : m_iKind(kind), m_options(options)
{
}

QStringList CImageStacker::SelectFiles(const QStringList &files)
{
    QStringList sorted = files;
    // The order is by text, upper case before lower, so IMG_10 comes before IMG_9. It decides
    // which file becomes the reference and which ones fall off beyond kMaxFrames.
    sorted.sort(Qt::CaseSensitive);
    if (sorted.size() > kMaxFrames)
        sorted.erase(sorted.begin() + kMaxFrames, sorted.end());
    return sorted;
}

// Five light frames starting with C:\a.b\IMG_1.CR2 give IMG_1_plus_4_ and the translated kind.
// Folders are cut off before the dot is searched.
QString CImageStacker::ProposedName(const QString &firstFramePath, unsigned int frames, int kind)
{
    QString name = firstFramePath;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    // The extension of the file name only: a dot in a folder name stays.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // A name that is empty or only an extension falls back to the default, without a count. In the
    // other branch, zero frames are caught so that the unsigned subtraction does not wrap.
    if (name.isEmpty())
        name = trWindow(QT_TRANSLATE_NOOP("HDRMainWindow", "MyImage"));
    else
        name += QStringLiteral("_plus_") + QString::number(frames > 0 ? frames - 1 : 0);
    return name + QLatin1Char('_') + kindName(kind);
}

// Searches by halving steps for the re-exposure value that brings the frame to the reference
// level, relying on brightness rising with s. Starting at 0.5, a frame that is too dark is tried
// at 0.75, then at 0.625 or 0.875. Ten steps keep s between about 0.0005 and 0.9995.
float CImageStacker::MatchLuminance(uint16_t *frame, uint16_t *scratch, int width, int height, float reference)
{
    float level = MP_MT_GetAverageLuminance(float(width), float(height), frame);
    if (!frame || !scratch)
        return level;
    float s = 0.5f;
    float step = 0.25f;
    for (int k = 0; k < 10; ++k) {
        // Every trial starts from the untouched frame and writes to the scratch buffer, so
        // rounding losses do not add up over the rounds.
        driveReExpose(frame, scratch, width, height, 0.5f, s);
        level = MP_MT_GetAverageLuminance(float(width), float(height), scratch);
        std::printf(" %f ", double(level));
        // Leaves before s is changed, so the value applied below is the one just measured. After
        // ten rounds without a match, s has moved once more, by less than 0.0005, and level
        // belongs to the value before.
        if (std::fabs(level - reference) < 0.001f)
            break;
        s += level > reference ? -step : step;
        step *= 0.5f;
    }
    driveReExpose(frame, frame, width, height, 0.5f, s);
    std::printf("-> %f (changed)", double(level));
    return level;
}

// A file that fails is skipped and the loop goes on. The result carries an image only if at least
// one frame was added and the memory for the mean was there.
SStackingResult CImageStacker::Run(const QStringList &givenFiles)
{
    SStackingResult result;
    const QStringList files = SelectFiles(givenFiles);
    const int n = int(files.size());

    float savedR = 0, savedG = 0, savedB = 0;
    MP_UI_GetLuminanceWeights(&savedR, &savedG, &savedB);
    // The callback, when set, replaces the engine call. Change and restoration both go through
    // here, so whoever installed it sees both.
    const auto setWeights = [this](float r, float g, float b) {
        if (m_setLuminanceWeights)
            m_setLuminanceWeights(r, g, b);
        else
            MP_UI_SetLuminanceWeights(r, g, b);
    };

    // The alignment values, read once.
    const SImportOptions &options = m_options;
    // Slider 0 becomes 0.2 and 0.25 becomes 0.35; from 0.5 upwards the value is unchanged, and
    // both halves meet at 0.5.
    const float radius = stackingSliderValue(options.fAlignSearchRadius);
    const float accuracy = stackingSliderValue(options.fAlignAccuracy);
    const int interpolation = options.iAlignInterpolation;
    MP_UI_SetAlignQuality(options.iAlignQuality);
    MP_UI_CalcZoomTable(interpolation);
    const int savedDebug = MP_UI_GetDebugOutput();
    MP_UI_SetDebugOutput(1);

    const double start = MP_GetTime();
    StageTimes times;
    const QString title = QCoreApplication::translate("ProgressWindowTitle", "Bildsequenz Stapeln");
    ExposureAddStage(kStage);
    ExposureSetTitle(title);
    ExposureReportProgress(kStage, 0.0f);

    // From calloc: a block this large comes zeroed from the system, its pages
    // first touched by the workers that add the first frame.
    std::unique_ptr<int32_t[], FreeDeleter> sums;
    int width = 0, height = 0;
    bool sizeSet = false;
    unsigned int added = 0;
    float referenceLuminance = 0.0f;
    // One RGB48 frame for all files that need their pixels corrected first.
    std::unique_ptr<uint16_t[]> frame;
    std::unique_ptr<uint16_t[]> matching;
    bool matchingTried = false;
    std::unique_ptr<uint8_t[]> referenceBright, referenceMtb, scratchMap, currentBright;

    // The result keeps the full path, while the progress text shows only the file name.
    const auto skip = [&result](const QString &file, const QString &reason) {
        result.skipped << file + QStringLiteral(": ") + reason;
        ExposureReportText(kStage, QFileInfo(file).fileName() + QStringLiteral(" - ") + reason, 1);
        std::printf("Stacking: skipped %s - %s\n", qPrintable(file), qPrintable(reason));
    };

    // The next files load while this one is added, as far as the pictures
    // loading and held stay within two besides the sums.
    FrameQueue loads(files);

    for (int i = 0; i < n; ++i) {
        const QString &file = files[i];
        ExposureSetTitle(title + QString::asprintf(" - %d/%d", i, n));
        ExposureReportProgress(kStage, float(i) / float(n));
        // Load (the wait for it).
        double t = MP_GetTime();
        MP_UI_FreeBuffer();
        float previewLuminance = -1.0f;
        FIBITMAP *bitmap = loads.Take(&previewLuminance);
        times.load += MP_GetElapsedTime(t);
        // A picture of samples the conversion does not read counts as unreadable.
        if (bitmap && !IsRGB48Convertible(bitmap)) {
            // The bitmap taken from the queue belongs to this loop. Setting it to null sends the
            // file into the unreadable branch below.
            FreeImage_Unload(bitmap);
            bitmap = nullptr;
        }
        // Captures by reference, so each call counts what is held at that moment. During a
        // conversion bitmap and frame fill both places and nothing starts; once the bitmap is
        // unloaded, one load may begin.
        const auto topUp = [&] { loads.TopUp((bitmap ? 1 : 0) + (frame ? 1 : 0)); };
        if (!bitmap) {
            topUp();
            skip(file, unreadableText());
            continue;
        }

        CAlignmentThreadGroup alignments(1);
        bool add = false;

        t = MP_GetTime();
        bitmap = autoRotateByExifOrientation(bitmap);
        // Read after the rotation, which can swap width and height; the size comparison with the
        // first picture needs the upright values.
        const int w = int(FreeImage_GetWidth(bitmap));
        const int h = int(FreeImage_GetHeight(bitmap));
        const size_t pixels = size_t(w) * size_t(h);
        if (!sizeSet && w > 0 && h > 0) {
            // A signed 32-bit sum has room for 32768 samples of 65535 (2,147,450,880), which
            // bounds how many frames can be stacked.
            sums.reset(static_cast<int32_t *>(std::calloc(pixels * 3, sizeof(int32_t))));
            if (!sums)
                ExposureReportText(kStage, noSumsText(), 2);
            width = w;
            height = h;
            // Set even when the allocation failed, so it is tried once only; the remaining files
            // then end in the branch without sums.
            sizeSet = true;
            result.firstFramePath = file;
        }
        times.memory += MP_GetElapsedTime(t);

        // A 16-bit dark frame needs no correction: its rows go straight from
        // the bitmap into the sums.
        const bool direct = m_iKind == STACK_DARK && previewLuminance < 0.0f &&
                            FreeImage_GetImageType(bitmap) == FIT_RGB16 && FreeImage_HasPixels(bitmap);
        if (sums && w == width && h == height) {
            // Allocated at the first file that needs it and reused for the later ones, which is
            // possible because only pictures of the fixed size get here.
            if (!direct && !frame)
                frame = tryAllocate<uint16_t>(pixels * 3);
            if (direct || frame) {
                add = true;
            } else {
                const QString reason =
                    trWindow(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug Speicher für die Bildverrechnung"));
                ExposureReportText(kStage, reason, 2);
                result.skipped << file + QStringLiteral(": ") + reason;
            }
        } else if (sums) {
            skip(file, trWindow(QT_TRANSLATE_NOOP("HDRMainWindow", "Die Bildgröße weicht vom ersten Bild ab")));
        } else {
            result.skipped << file + QStringLiteral(": ") + noSumsText();  // reported once above
        }

        if (add && direct) {
            topUp();
            t = MP_GetTime();
            const int pitch = int(FreeImage_GetPitch(bitmap));
            // FreeImage stores the bottom row first, so the top row is the last in memory. With
            // 100 rows of 6000 bytes, reading starts at offset 594000 and goes back 6000 bytes per
            // row.
            const BYTE *lastRow = FreeImage_GetBits(bitmap) + int64_t(h - 1) * pitch;
            MP_MT_AccumulateRGB48Rows(w, h, sums.get(), reinterpret_cast<const uint16_t *>(lastRow), -int64_t(pitch));
            FinishBitmapConversion(FIT_RGB16);
            std::printf("Add to Stack: %f ms\n", MP_GetElapsedTime(t));
            ++added;
        } else if (add) {
            // Convert, then bring a RAW frame to the brightness of its embedded preview.
            t = MP_GetTime();
            add = own_FreeImage_ConvertToRGB16(bitmap, frame.get(), false);
            // Unloaded right after the conversion, because the pixels now live in frame and the
            // freed place lets the next load start.
            FreeImage_Unload(bitmap);
            bitmap = nullptr;
            // The reference light frame loads the next one once its maps are made.
            if (m_iKind != STACK_LIGHT || added > 0 || !add)
                topUp();
            // If this was the first file, the size stays fixed but added is still 0, so the next
            // converted frame becomes the reference.
            if (!add)
                skip(file, unreadableText());
        }
        if (add && !direct) {
            if (previewLuminance >= 0.0f) {
                const float d = previewLuminance - MP_UI_GetAverageLuminance(float(w), float(h), frame.get());
                // The small exponent makes even slight differences count: d = 0.01 gives 0.5 + 0.5
                // * 0.447 = 0.72, d = -0.01 gives 0.28, and d = 0 leaves the middle at 0.5. The
                // lower limit keeps a strongly negative d from reaching 0.
                const float v = std::clamp(0.5f + 0.5f * MP_sign(d) * MP_pow(std::fabs(d), 0.175f), 0.01f, 1.0f);
                runReExpose(frame.get(), w, h, 0.5f, v);
            }
            times.convert += MP_GetElapsedTime(t);

            // Luminance matching to the first frame.
            if (m_iKind == STACK_FLAT || m_iKind == STACK_LIGHT) {
                t = MP_GetTime();
                const QByteArray name = QFileInfo(file).fileName().toLocal8Bit();
                if (added == 0) {
                    referenceLuminance = MP_UI_GetAverageLuminanceFull(float(w), float(h), frame.get());
                    std::printf("%s - %f", name.constData(), double(referenceLuminance));
                } else {
                    std::printf("%s - %f ", name.constData(),
                                double(MP_MT_GetAverageLuminance(float(w), float(h), frame.get())));
                    if (!matching && !matchingTried) {
                        // Remembers a failed allocation so that it is not repeated for each file;
                        // frames then go in without brightness matching.
                        matchingTried = true;
                        matching = tryAllocate<uint16_t>(pixels * 3);
                    }
                    if (matching)
                        MatchLuminance(frame.get(), matching.get(), w, h, referenceLuminance);
                }
                std::printf(" -> %f ms \r\n", MP_GetElapsedTime(t));
                times.luminance += MP_GetElapsedTime(t);
            }

            if (m_iKind == STACK_LIGHT && added == 0) {
                // The reference maps come from a copy brought to middle grey: the
                // frame itself stays as loaded.
                referenceBright = tryAllocate<uint8_t>(pixels);
                referenceMtb = tryAllocate<uint8_t>(pixels);
                scratchMap = tryAllocate<uint8_t>(pixels);
                currentBright = tryAllocate<uint8_t>(pixels);
                // The weights are derived from the reference frame before any map is made, so that
                // its maps and those of later frames rest on the same luminance. They stay in
                // force until the end of the run.
                MP_UI_SetAdaptiveLuminanceWeights(frame.get(), w, h, 1);
                float r = 0, g = 0, b = 0;
                MP_UI_GetLuminanceWeights(&r, &g, &b);
                setWeights(r, g, b);
                // Later frames are measured with these weights: so is the reference.
                referenceLuminance = MP_UI_GetAverageLuminanceFull(float(w), float(h), frame.get());
                if (referenceBright && scratchMap) {
                    MP_UI_CalcLuminancePercentileBitmap(frame.get(), referenceBright.get(), w, h, nullptr, nullptr,
                                                        nullptr);
                    MP_UI_SmoothMTB(2, w, h, referenceBright.get(), scratchMap.get());
                }
                if (referenceMtb && scratchMap) {
                    std::unique_ptr<uint16_t[]> grey = tryAllocate<uint16_t>(pixels * 3);
                    const uint16_t *source = frame.get();
                    if (grey) {
                        std::memcpy(grey.get(), frame.get(), pixels * 3 * sizeof(uint16_t));
                        const float level = MP_UI_GetAverageLuminance(float(w), float(h), grey.get());
                        // Mirrors the level around the middle: a dark frame at 0.3 is re-exposed
                        // towards 0.7, one at 0.5 is left alone. Without memory for the copy, the
                        // frame itself serves as source.
                        runReExpose(grey.get(), w, h, 0.5f, 1.0f - level);
                        source = grey.get();
                    }
                    MP_UI_CalcMTB(source, referenceMtb.get(), w, h, nullptr, nullptr, nullptr);
                    MP_UI_SmoothMTB(2, w, h, referenceMtb.get(), scratchMap.get());
                }
                // referenceMtb doubles as the switch for later light frames, so dropping this one
                // map is enough to turn the step off.
                if (!referenceBright || !referenceMtb || !scratchMap || !currentBright)
                    referenceMtb.reset();  // later frames go in without check and alignment
            } else if (m_iKind == STACK_LIGHT && referenceMtb) {
                t = MP_GetTime();
                // Same map and same smoothing as for the reference, otherwise the two comparisons
                // would not measure the same thing.
                MP_UI_CalcLuminancePercentileBitmap(frame.get(), currentBright.get(), w, h, nullptr, nullptr, nullptr);
                MP_UI_SmoothMTB(2, w, h, currentBright.get(), scratchMap.get());
                const float same = MP_UI_CompareMTB(referenceBright.get(), currentBright.get(), w, h);
                // Mirroring plus flipping is a turn by 180 degrees. It is tried on the 8-bit map,
                // and the full frame is turned only if that fits better.
                MP_MT_MirrorGrey8Buffer(currentBright.get(), w, h);
                MP_MT_FlipGrey8Buffer(currentBright.get(), w, h);
                const float turned = MP_UI_CompareMTB(referenceBright.get(), currentBright.get(), w, h);
                // The higher congruence wins: 0.62 as loaded against 0.88 turned rotates the
                // frame, while a tie leaves it as it is.
                if (same < turned) {
                    MP_MT_MirrorRGB48Buffer(frame.get(), w, h);
                    MP_MT_FlipRGB48Buffer(frame.get(), w, h);
                }
                std::printf("%s: 180 Congruence: %f - %f - %s -> %f ms \r\n",
                            QFileInfo(file).fileName().toLocal8Bit().constData(), double(same), double(turned),
                            same < turned ? "flipped" : "not flipped", MP_GetElapsedTime(t));
                times.rotation += MP_GetElapsedTime(t);

                CAlignmentThread *job = alignments.AddJob(JOB_ALIGN_COMBINED);
                // Input and output are the same buffer, so the frame must not be touched between
                // here and the end of alignments.Run().
                job->m_pImageA = frame.get();
                job->m_pImageB = frame.get();
                job->m_iWidth = w;
                job->m_iHeight = h;
                job->m_fAccuracy = accuracy;
                job->m_fRadius = radius;
                job->m_iGrid = 64;
                job->m_fMatch = 0.9f;
                job->m_iPass = 1;
                // Every frame is aligned to the first one rather than to its predecessor, so small
                // errors do not add up along the series.
                job->m_pReferenceMap = referenceMtb.get();
                job->m_iInterpolation = interpolation;
            }
            // The bitmap is gone and the grey copy has left its scope, so the next file can load
            // while this frame is aligned.
            topUp();

            t = MP_GetTime();
            alignments.Run();
            times.alignment += MP_GetElapsedTime(t);

            t = MP_GetTime();
            // Has to follow the alignment, which rewrites the frame in place.
            MP_MT_AccumulateRGB48Frame(w, h, sums.get(), frame.get());
            std::printf("Add to Stack: %f ms\n", MP_GetElapsedTime(t));
            // Counts only frames that are in the sums, as this number is the divisor of the mean.
            ++added;
        }
        // Still set for direct dark frames and for pictures rejected by size or memory; converted
        // ones were unloaded earlier.
        if (bitmap) {
            t = MP_GetTime();
            FreeImage_Unload(bitmap);
            bitmap = nullptr;
            times.memory += MP_GetElapsedTime(t);
        }
        topUp();
        ExposureSetTitle(title + QString::asprintf(" - %d/%d", i + 1, n));
        ExposureReportProgress(kStage, float(i + 1) / float(n));
    }

    double t = MP_GetTime();
    const QString tempFolder = QDir::tempPath() + QStringLiteral("/vantix/");
    if (!QDir(tempFolder).exists())
        QDir().mkdir(tempFolder);
    // The working buffers go before the result image is allocated, which keeps the memory peak
    // down; only the sums are still needed.
    frame.reset();
    matching.reset();
    referenceBright.reset();
    referenceMtb.reset();
    scratchMap.reset();
    currentBright.reset();
    MP_UI_FreeBuffer();
    times.memory += MP_GetElapsedTime(t);

    std::printf("-------------------------------------\n");
    // Holds only the time spent waiting for a load, not the work of the loading thread.
    std::printf("%10.3f sec - Load Images\n", times.load / 1000.0);
    std::printf("%10.3f sec - Convert to 16-Bit\n", times.convert / 1000.0);
    std::printf("%10.3f sec - Luminance Correction\n", times.luminance / 1000.0);
    // Fixed zeros: this run performs no such step, here and in the other lines printed with 0.0.
    std::printf("%10.3f sec - Darkframe Calibration\n", 0.0);
    std::printf("%10.3f sec - Flatframe Calibration\n", 0.0);
    std::printf("%10.3f sec - 180° Rotation\n", times.rotation / 1000.0);
    std::printf("%10.3f sec - Alignment\n", times.alignment / 1000.0);
    std::printf("%10.3f sec - Sigma-Clipping\n", 0.0);
    std::printf("%10.3f sec - Temp-File handling\n", 0.0);
    std::printf("%10.3f sec - Memory handling\n", times.memory / 1000.0);
    std::printf("-------------------------------------\n");
    std::printf("%10.3f sec - Full Stacking Time\n", MP_GetElapsedTime(start) / 1000.0);

    // The mean, only when a frame was added.
    if (sums && added > 0) {
        const size_t values = size_t(width) * size_t(height) * 3;
        // If this fails, image stays null while frames still reports the added count, so callers
        // have to test the image itself.
        result.image = tryAllocate<uint16_t>(values);
        if (result.image) {
            MP_MT_MeanOfRGB48Sums(width, height, sums.get(), added, result.image.get());
            result.width = width;
            result.height = height;
        }
    }
    result.frames = added;
    sums.reset();

    MP_UI_SetAlignQuality(options.iAlignQuality);
    // Run has no early return, so the saved weights and debug setting always pass through here; a
    // new exit would have to restore them too.
    setWeights(savedR, savedG, savedB);
    MP_UI_SetDebugOutput(savedDebug);
    std::fflush(stdout);
    return result;
}
