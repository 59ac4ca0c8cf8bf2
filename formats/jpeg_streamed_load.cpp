// Decoding a JPEG file row by row with the system's libjpeg (the one FreeImage
// uses, with FreeImage's settings for an accurate load) into a ring of scan
// lines, handing finished bands of the working-size image to the pool while
// decoding goes on. No full-size bitmap is ever allocated: first touching
// one cost as much as a good part of the decoding.
#include "formats/jpeg_streamed_load.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "engine/huge_pages.h"
#include "engine/worker_jobs.h"
#include "formats/banded_resize.h"
#include "formats/bitmap_ahead.h"
#include "formats/freeimage.h"
#include "formats/qt_freeimage.h"

namespace {

// Errors jump back to the decode step; warnings only leave a mark (a warned
// file goes through FreeImage, which reports them).
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool warned = false;
};

void errorExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1); }

void emitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        reinterpret_cast<ErrorManager *>(cinfo->err)->warned = true;
}

void outputMessage(j_common_ptr) {}

enum : int { kTargetNone, kTargetAllocating, kTargetReady, kTargetFailed };

// The decoder, the ring and the bands; shared with the worker jobs, it
// outlives a jump out of libjpeg.
struct Stream
{
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    std::FILE *file = nullptr;
    bool created = false;

    int width = 0, height = 0;         // source
    int targetWidth = 0, targetHeight = 0;
    std::unique_ptr<CStreamedResize> resize;
    int bands = 0;
    std::vector<int> lowest, highest;  // source scan lines each band reads
    uint8_t *ring = nullptr;
    size_t pitch = 0;
    int ringLines = 0;

    FIBITMAP *target = nullptr;
    std::atomic<int> targetState{kTargetNone};
    std::unique_ptr<std::atomic<bool>[]> taken, done;
    std::atomic<bool> failed{false};
    int nextQueued = 0;  // first band not yet queued (decoding thread only)
    int oldest = 0;      // first band not known to be done (decoding thread only)

    std::mutex mutex;
    std::condition_variable changed;
    int pending = 0;  // pool tasks queued and not finished

    ~Stream() { std::free(ring); }

    // On whichever thread comes first: the pool's task or the decoder in need.
    void allocateTarget()
    {
        int none = kTargetNone;
        if (!targetState.compare_exchange_strong(none, kTargetAllocating))
            return;
        FIBITMAP *t = FreeImage_Allocate(targetWidth, targetHeight, 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                         FI_RGBA_BLUE_MASK);
        if (t)
            resize->SetTarget(t);
        std::lock_guard<std::mutex> lock(mutex);
        target = t;
        targetState = t ? kTargetReady : kTargetFailed;
        changed.notify_all();
    }

    // True once the target exists.
    bool waitForTarget()
    {
        allocateTarget();
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return targetState != kTargetAllocating; });
        return targetState == kTargetReady;
    }

    void runBand(int band)
    {
        if (taken[size_t(band)].exchange(true))
            return;
        try {
            resize->RunBand(band);
        } catch (...) {
            failed = true;
        }
        std::lock_guard<std::mutex> lock(mutex);
        done[size_t(band)] = true;
        changed.notify_all();
    }

    // On a worker thread of the engine; on this thread, at once, when none
    // can be started (the work is the same either way).
    template <typename Work>
    void submit(Work work)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++pending;
        }
        std::function<void()> job = [this, work] {
            work();
            std::lock_guard<std::mutex> lock(mutex);
            if (--pending == 0)
                changed.notify_all();
        };
        if (!MP_MT_StartJob(job))
            job();
    }

    // Queues the bands whose source lines are all decoded (lines from
    // lowestDecoded up), once the target exists.
    void queueReadyBands(int lowestDecoded)
    {
        if (targetState != kTargetReady)
            return;
        while (nextQueued < bands && lowest[size_t(nextQueued)] >= lowestDecoded) {
            const int band = nextQueued++;
            submit([this, band] { runBand(band); });
        }
    }

    // Before scan line `line` goes into the ring: no band still to run reads
    // the line it replaces. Runs or waits for the oldest band until then.
    bool makeRoom(int line)
    {
        for (;;) {
            while (oldest < bands && done[size_t(oldest)])
                ++oldest;
            if (oldest >= bands || line + ringLines > highest[size_t(oldest)])
                return true;
            if (!waitForTarget() || failed)
                return false;
            queueReadyBands(line + 1);
            if (!taken[size_t(oldest)])
                runBand(oldest);
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [this] { return done[size_t(oldest)].load(); });
        }
    }

    void finish(bool ok)
    {
        if (ok && waitForTarget() && !failed) {
            // The rest here as well as on the pool.
            queueReadyBands(0);
            for (int b = 0; b < bands; ++b)
                runBand(b);
        } else {
            int none = kTargetNone;
            targetState.compare_exchange_strong(none, kTargetFailed);
            for (int b = 0; b < bands; ++b)
                taken[size_t(b)] = true;
        }
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return pending == 0 && targetState != kTargetAllocating; });
    }
};

// Header and start of decompression: true for a plain 3-channel picture that
// comes out as FreeImage's RGB bitmap (then in BGR order, as FreeImage swaps it).
bool startDecoder(Stream &s)
{
    if (setjmp(s.error.jump))
        return false;
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    jpeg_stdio_src(&s.cinfo, s.file);
    jpeg_read_header(&s.cinfo, TRUE);
    // A progressive file is read whole by the start of decompression: it
    // would be so twice here (FreeImage's header read starts one too).
    if (s.cinfo.num_components != 3 || s.cinfo.out_color_space != JCS_RGB || s.cinfo.progressive_mode ||
        s.error.warned)
        return false;
    s.cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&s.cinfo);
    return s.cinfo.output_components == 3 && !s.error.warned;
}

// The rows, top first, into the ring as the bottom-up scan lines they are.
bool decodeRows(Stream &s)
{
    if (setjmp(s.error.jump))
        return false;
    while (int(s.cinfo.output_scanline) < s.height) {
        const int line = s.height - 1 - int(s.cinfo.output_scanline);
        if (!s.makeRoom(line))
            return false;
        JSAMPROW row = s.ring + size_t(line % s.ringLines) * s.pitch;
        jpeg_read_scanlines(&s.cinfo, &row, 1);
        if ((s.cinfo.output_scanline & 7) == 0)
            s.queueReadyBands(s.height - int(s.cinfo.output_scanline));
    }
    jpeg_finish_decompress(&s.cinfo);
    return !s.error.warned;
}

// An EXIF orientation other than upright: FreeImage turns the pixels.
bool turned(FIBITMAP *header)
{
    FITAG *tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, header, "Orientation", &tag) || !tag)
        return false;
    if (FreeImage_GetTagType(tag) != FIDT_SHORT || FreeImage_GetTagCount(tag) != 1)
        return true;
    const WORD *value = static_cast<const WORD *>(FreeImage_GetTagValue(tag));
    return !value || *value != 1;
}

} // namespace

FIBITMAP *LoadJpegStreamed(const QString &path, const SStreamedScale &scale, int *sourceWidth, int *sourceHeight)
{
    auto stream = std::make_unique<Stream>();
    Stream &s = *stream;
    s.cinfo.err = jpeg_std_error(&s.error.pub);
    s.error.pub.error_exit = errorExit;
    s.error.pub.emit_message = emitMessage;
    s.error.pub.output_message = outputMessage;
    s.file = std::fopen(QFile::encodeName(path).constData(), "rb");
    FIBITMAP *header = nullptr;
    bool ok = s.file && startDecoder(s);
    if (ok) {
        // FreeImage reads the markers (EXIF, XMP, IPTC, comments) as for a
        // full load; a file it has anything to say about goes its way.
        header = QtFreeImage_Load(FIF_JPEG, path, FIF_LOAD_NOPIXELS);
        ok = header && QtFreeImage_LastLoadMessages().isEmpty() && !turned(header) &&
             FreeImage_GetBPP(header) == 24;
    }
    if (ok) {
        s.width = int(FreeImage_GetWidth(header));
        s.height = int(FreeImage_GetHeight(header));
        ok = int(s.cinfo.output_width) == s.width && int(s.cinfo.output_height) == s.height && scale.sizeFor &&
             scale.sizeFor(s.width, s.height, &s.targetWidth, &s.targetHeight) && s.targetWidth > 0 &&
             s.targetHeight > 0;
    }
    if (ok) {
        s.resize =
            std::make_unique<CStreamedResize>(s.width, s.height, s.targetWidth, s.targetHeight, scale.filter, 64);
        ok = s.resize->Valid();
    }
    if (ok) {
        s.bands = s.resize->Bands();
        int span = 1;
        for (int b = 0; b < s.bands; ++b) {
            s.lowest.push_back(s.resize->LowestSourceLine(b));
            s.highest.push_back(s.resize->HighestSourceLine(b));
            span = std::max(span, s.highest.back() - s.lowest.back() + 1);
        }
        // Room for the bands in flight and the decoder running ahead while
        // the target is allocated.
        s.ringLines = std::min(s.height, std::max(2048, 8 * span));
        s.pitch = (size_t(s.width) * 3 + 31) & ~size_t(31);
        s.ring = static_cast<uint8_t *>(MP_AllocHugeBlock(s.pitch * size_t(s.ringLines), 2 * MP_HUGE_PAGE_BYTES));
        ok = s.ring != nullptr;
    }
    if (ok) {
        s.resize->SetSource(s.ring, s.pitch, s.ringLines);
        s.taken.reset(new std::atomic<bool>[size_t(s.bands)]);
        s.done.reset(new std::atomic<bool>[size_t(s.bands)]);
        for (int b = 0; b < s.bands; ++b)
            s.taken[size_t(b)] = s.done[size_t(b)] = false;
        // The target's first touch on the pool while the decoder goes on,
        // and the ring's: the decoder fills it from the end.
        s.submit([&s] { s.allocateTarget(); });
        s.submit([&s] { MP_FaultInBlockFromTheEnd(s.ring, s.pitch * size_t(s.ringLines)); });
        ok = decodeRows(s);
        s.finish(ok);
        ok = ok && !s.failed && s.target;
    }
    if (s.created)
        jpeg_destroy_decompress(&s.cinfo);
    if (s.file)
        std::fclose(s.file);
    FIBITMAP *result = nullptr;
    if (ok) {
        FreeImage_CloneMetadata(s.target, header);
        result = s.target;
        if (sourceWidth)
            *sourceWidth = s.width;
        if (sourceHeight)
            *sourceHeight = s.height;
    } else if (s.target) {
        FreeImage_Unload(s.target);
    }
    if (header)
        FreeImage_Unload(header);
    return result;
}

// ---- Prefetch ---------------------------------------------------------------

namespace {

// Never destroyed: the batch process ends without tearing down statics, and
// DropJpegStreamedPrefetch leaves nothing running.
CBitmapAhead &prefetch()
{
    static CBitmapAhead *p = new CBitmapAhead;
    return *p;
}

} // namespace

void StartJpegStreamedPrefetch(const QString &path, const SStreamedScale &scale)
{
    CBitmapAhead &p = prefetch();
    const int tag = int(scale.filter);
    if (p.holds(path, tag))
        return;
    if (!scale.sizeFor) {
        p.drop();
        return;
    }
    p.start(path, tag, [path, scale] {
        SBitmapAheadResult r;
        r.bitmap = LoadJpegStreamed(path, scale, &r.width, &r.height);
        return r;
    });
}

FIBITMAP *TakeJpegStreamedPrefetch(const QString &path, const SStreamedScale &scale, int *sourceWidth,
                                   int *sourceHeight)
{
    SBitmapAheadResult r;
    if (!prefetch().take(path, int(scale.filter), &r) || !r.bitmap)
        return nullptr;
    int targetWidth = 0, targetHeight = 0;
    const bool same = scale.sizeFor && scale.sizeFor(r.width, r.height, &targetWidth, &targetHeight) &&
                      targetWidth == int(FreeImage_GetWidth(r.bitmap)) &&
                      targetHeight == int(FreeImage_GetHeight(r.bitmap));
    if (!same) {
        FreeImage_Unload(r.bitmap);
        return nullptr;
    }
    if (sourceWidth)
        *sourceWidth = r.width;
    if (sourceHeight)
        *sourceHeight = r.height;
    return r.bitmap;
}

bool PeekJpegStreamedPrefetch(const QString &path, const SStreamedScale &scale, int *sourceWidth, int *sourceHeight,
                              FIBITMAP **metadata)
{
    SBitmapAheadResult r;
    if (!prefetch().peek(path, int(scale.filter), &r) || !r.bitmap)
        return false;
    if (metadata) {
        *metadata = FreeImage_AllocateHeaderT(TRUE, FIT_BITMAP, 1, 1, 24, 0, 0, 0);
        if (!*metadata)
            return false;
        FreeImage_CloneMetadata(*metadata, r.bitmap);
    }
    if (sourceWidth)
        *sourceWidth = r.width;
    if (sourceHeight)
        *sourceHeight = r.height;
    return true;
}

void DropJpegStreamedPrefetch()
{
    prefetch().drop();
}
