// The writer's JPEG encoded by libjpeg straight from the RGB48 image: the
// same file FreeImage writes for the converted 24-bit bitmap, without the
// bitmap (no 8-bit copy of the whole picture to allocate and fault in) and
// without FreeImage's growing memory stream. A second thread turns the rows
// into 8 bits one band ahead of the encoder (without one, the encoder's
// thread does it band by band).
// The markers, thumbnail and metadata included, are taken from FreeImage's
// file of a small bitmap that carries them (with the metadata written into
// that small file, not into the whole picture) and go in front of the
// encoded picture's frame header, in place of its start and tables, which
// are the small file's own. A third thread has the thumbnail's boxes summed
// over the whole image (on the engine's workers), makes those markers and
// then passes the encoded bytes on as they come, so that the file is written
// while the picture is encoded.
// A baseline picture (neither optimised nor progressive) is encoded in
// bands of rows on the engine's workers instead: each band goes through a compressor of
// its own up to the quantised blocks, which are Huffman-coded right there;
// the bands' bit streams are then joined in order with the DC differences
// at their seams. The entropy coding of a baseline scan is fixed by its
// blocks and tables, so the bytes are those of the one compressor.
#include "formats/image_file_writer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <jpeglib.h>
// after jpeglib.h, which they need
#include <jerror.h>
#include <jpegint.h>  // the entropy coder's interface, taken over in the bands

#include "engine/worker_jobs.h"

namespace {

constexpr int kThumbnailSize = 100;  // pixels on the longer side, as MakeWriterThumbnail
constexpr int kBandRows = 32;        // rows converted and encoded at a time
constexpr int kBands = 4;            // bands in flight between the two threads
constexpr size_t kChunkBytes = 256 * 1024;  // encoded bytes handed on at a time
constexpr int kCodedBandRows = 128;         // rows of a band coded on a worker: whole MCU rows

struct MemoryCloser
{
    void operator()(FIMEMORY *memory) const { FreeImage_CloseMemory(memory); }
};

struct BitmapCloser
{
    void operator()(FIBITMAP *bitmap) const { FreeImage_Unload(bitmap); }
};
using BitmapPtr = std::unique_ptr<FIBITMAP, BitmapCloser>;

// Where a JPEG file's frame header (its SOFn marker) starts, the file
// starting with its start of image and whole segments up to there; 0 when
// it is not laid out that way. tablesAt, when given, receives where the
// segments in front that are not APPn or COM (the quantisation tables) start,
// provided they are the last ones in front (else 0).
bool isFrameHeader(int code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

size_t frameHeaderAt(const BYTE *data, size_t size, size_t *tablesAt = nullptr)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return 0;
    size_t at = 2;
    size_t tables = 0;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return 0;
        const int code = data[at + 1];
        if (isFrameHeader(code)) {
            if (tablesAt)
                *tablesAt = tables;
            return at;
        }
        if (code == 0xDA || code == 0xD9)
            return 0;
        const bool marker = (code >= 0xE0 && code <= 0xEF) || code == 0xFE;
        if (!marker && tables == 0)
            tables = at;
        else if (marker && tables != 0)
            tables = size;  // a marker after a table: not the expected layout
        const size_t length = size_t(data[at + 2]) << 8 | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            return 0;
        at += 2 + length;
    }
    return 0;
}

// 8-bit samples: the high bytes, as the 24-bit bitmap holds them.
void highBytes(const uint16_t *src, JSAMPLE *dst, size_t count)
{
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_srli_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i)), 8);
        const __m128i b = _mm_srli_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i + 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < count; ++i)
        dst[i] = JSAMPLE(src[i] >> 8);
}

// Runs work(i, room) for every piece i of [0, pieces) on the engine's
// workers and this thread, each piece once, room being `roomBytes` bytes of
// scratch that each taker allocates once (null when it could not be had);
// returns when all are done.
void forEachPiece(int pieces, size_t roomBytes, const std::function<void(int, JSAMPLE *)> &work)
{
    struct Shared
    {
        std::atomic<int> next{0};
        std::mutex mutex;
        std::condition_variable finished;
        int running = 0;
    };
    auto shared = std::make_shared<Shared>();
    const auto take = [shared, pieces, roomBytes, &work] {
        std::unique_ptr<JSAMPLE[]> room(new (std::nothrow) JSAMPLE[roomBytes]);
        for (int i; (i = shared->next.fetch_add(1)) < pieces;)
            work(i, room.get());
    };
    const int helpers = std::min(pieces, 64) - 1;
    for (int i = 0; i < helpers; ++i) {
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            ++shared->running;
        }
        std::function<void()> job = [shared, take] {
            take();
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (--shared->running == 0)
                shared->finished.notify_all();
        };
        if (!MP_MT_StartJob(job)) {
            std::lock_guard<std::mutex> lock(shared->mutex);
            --shared->running;
            break;
        }
    }
    take();
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->finished.wait(lock, [&] { return shared->running == 0; });
}

// MakeWriterThumbnail's box reduction of the 24-bit bitmap, summed from the
// 8-bit rows top to bottom: bitmap scanline sy is image row height - 1 - sy,
// and box row ty sums scanlines ty k .. ty k + k - 1. Per box row the
// columns are summed first (k x 255 fits 16 bits for k <= 256), then k
// columns at a time; integer sums, so the order changes nothing.
class ThumbnailBoxes
{
public:
    ThumbnailBoxes(int width, int height)
        : m_width(width), m_height(height),
          m_factor(std::min(std::max(width, height) / (kThumbnailSize * 4), 256))
    {
        if (m_factor < 2)
            return;
        m_reduced.reset(FreeImage_AllocateT(FIT_BITMAP, width / m_factor, height / m_factor, 24));
    }

    bool usable() const { return m_reduced != nullptr; }

    // Every row of the RGB48 image that falls into a box, the box rows in
    // pieces on the engine's workers.
    bool addImage(const uint16_t *image)
    {
        constexpr int kBoxRowsAtATime = 8;
        const int k = m_factor;
        const int boxRows = m_height / k;
        const size_t rowSamples = size_t(m_width) * 3;
        const size_t columnsAt = (rowSamples + 1) & ~size_t(1);  // a row, then its column sums
        std::atomic<bool> failed{false};
        forEachPiece((boxRows + kBoxRowsAtATime - 1) / kBoxRowsAtATime, columnsAt + rowSamples * 2,
                     [&](int piece, JSAMPLE *room) {
                         if (!room) {
                             failed = true;
                             return;
                         }
                         uint16_t *columns = reinterpret_cast<uint16_t *>(room + columnsAt);
                         const int last = std::min(boxRows, (piece + 1) * kBoxRowsAtATime);
                         for (int ty = piece * kBoxRowsAtATime; ty < last; ++ty)
                             for (int sy = ty * k + k - 1; sy >= ty * k; --sy) {
                                 const int y = m_height - 1 - sy;
                                 highBytes(image + size_t(y) * rowSamples, room, rowSamples);
                                 addRow(y, room, columns);
                             }
                     });
        return !failed;
    }

    // Scanline sy = height - 1 - y into the column sums of its box row (the
    // box row's first scanline clears them), the last one also into the box
    // row's reduced pixels.
    void addRow(int y, const JSAMPLE *row, uint16_t *columns)
    {
        const int k = m_factor;
        const int sy = m_height - 1 - y;
        const int ty = sy / k;
        if (ty >= m_height / k)
            return;
        const size_t samples = size_t(m_width / k) * size_t(k) * 3;
        if (sy == ty * k + k - 1)
            std::fill(columns, columns + size_t(m_width) * 3, uint16_t(0));
        size_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= samples; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + i));
            __m128i *low = reinterpret_cast<__m128i *>(columns + i);
            __m128i *high = reinterpret_cast<__m128i *>(columns + i + 8);
            _mm_storeu_si128(low, _mm_add_epi16(_mm_loadu_si128(low), _mm_unpacklo_epi8(bytes, zero)));
            _mm_storeu_si128(high, _mm_add_epi16(_mm_loadu_si128(high), _mm_unpackhi_epi8(bytes, zero)));
        }
#endif
        for (; i < samples; ++i)
            columns[i] = uint16_t(columns[i] + row[i]);
        if (sy != ty * k)
            return;
        BYTE *dst = FreeImage_GetScanLine(m_reduced.get(), ty);
        const uint32_t n = uint32_t(k) * uint32_t(k);
        const int boxes = m_width / k;
        for (int tx = 0; tx < boxes; ++tx, dst += 3) {
            uint32_t sum[3] = {0, 0, 0};
            const uint16_t *p = columns + size_t(tx) * size_t(k) * 3;
            for (int i = 0; i < k; ++i, p += 3) {
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
            }
            dst[FI_RGBA_RED] = BYTE((sum[0] + n / 2) / n);
            dst[FI_RGBA_GREEN] = BYTE((sum[1] + n / 2) / n);
            dst[FI_RGBA_BLUE] = BYTE((sum[2] + n / 2) / n);
        }
    }

    // The thumbnail: FreeImage's filter of the reduced bitmap to the size its
    // thumbnail of the full bitmap has.
    FIBITMAP *thumbnail() const
    {
        const double scale = double(kThumbnailSize) / double(std::max(m_width, m_height));
        return FreeImage_Rescale(m_reduced.get(), int(m_width * scale + 0.5), int(m_height * scale + 0.5),
                                 FILTER_BILINEAR);
    }

private:
    int m_width, m_height, m_factor;
    BitmapPtr m_reduced;
};

// The converting thread and the bands it hands the encoder. When the thread
// cannot be started, the encoder's thread converts each band itself as it
// asks for it: the same rows, in the same order, one band at a time.
class BandPipeline
{
public:
    BandPipeline(const uint16_t *image, int width, int height)
        : m_image(image), m_width(width), m_height(height),
          m_bandCount((height + kBandRows - 1) / kBandRows),
          m_samples(size_t(kBands) * kBandRows * size_t(width) * 3)
    {
        try {
            m_thread = std::thread([this] { run(); });
        } catch (const std::system_error &) {
        } catch (const std::bad_alloc &) {
        }
    }

    ~BandPipeline()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    int bandCount() const { return m_bandCount; }

    // The rows of band b once converted.
    JSAMPLE *waitFor(int b)
    {
        if (!m_thread.joinable()) {
            convert(b);
            return bandRows(b);
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_converted > b; });
        return bandRows(b);
    }

    // Band b is encoded: its rows may take a later band.
    void release(int b)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = b + 1;
        }
        m_changed.notify_all();
    }

private:
    JSAMPLE *bandRows(int b) { return m_samples.data() + size_t(b % kBands) * kBandRows * size_t(m_width) * 3; }

    // Band b's rows in 8 bits, into its place among the bands in flight.
    void convert(int b)
    {
        const size_t rowSamples = size_t(m_width) * 3;
        const int first = b * kBandRows;
        const int count = std::min(kBandRows, m_height - first);
        highBytes(m_image + size_t(first) * rowSamples, bandRows(b), rowSamples * size_t(count));
    }

    void run()
    {
        for (int b = 0; b < m_bandCount; ++b) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stop || m_released > b - kBands; });
                if (m_stop)
                    return;
            }
            convert(b);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_converted = b + 1;
            }
            m_changed.notify_all();
        }
    }

    const uint16_t *m_image;
    int m_width, m_height;
    int m_bandCount;
    std::vector<JSAMPLE> m_samples;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_converted = 0;
    int m_released = 0;
    bool m_stop = false;
    std::thread m_thread;
};

// What goes in front of the encoded picture: FreeImage's markers of the
// small bitmap up to its frame header (metadata rewritten into them), and
// the tables in front of that frame header, which the picture's own front
// must repeat byte for byte.
struct FileFront
{
    QByteArray header;
    QByteArray tables;
};

bool makeFront(FIBITMAP *markers, ThumbnailBoxes *boxes, const uint16_t *image, int flags,
               const std::function<void(QByteArray *)> &rewriteMarkers, FileFront *front, QString *why)
{
    if (boxes) {
        if (!boxes->addImage(image)) {
            *why = QStringLiteral("no memory for the thumbnail");
            return false;
        }
        BitmapPtr thumbnailBitmap(boxes->thumbnail());
        if (!thumbnailBitmap) {
            *why = QStringLiteral("no memory for the thumbnail");
            return false;
        }
        FreeImage_SetThumbnail(markers, thumbnailBitmap.get());
    }
    std::unique_ptr<FIMEMORY, MemoryCloser> memory(FreeImage_OpenMemory());
    BYTE *small = nullptr;
    DWORD smallSize = 0;
    if (!memory || !FreeImage_SaveToMemory(FIF_JPEG, markers, memory.get(), flags) ||
        !FreeImage_AcquireMemory(memory.get(), &small, &smallSize) || !small) {
        *why = QStringLiteral("the image library could not write the markers");
        return false;
    }
    size_t smallTables = 0;
    const size_t smallFrame = frameHeaderAt(small, smallSize, &smallTables);
    if (smallFrame == 0 || smallTables < 4 || smallTables >= smallFrame || small[2] != 0xFF || small[3] != 0xE0) {
        *why = QStringLiteral("unexpected markers from the image library");
        return false;
    }
    const char *bytes = reinterpret_cast<const char *>(small);
    front->tables = QByteArray(bytes + smallTables, qsizetype(smallFrame - smallTables));
    front->header = QByteArray(bytes, qsizetype(smallFrame));
    if (rewriteMarkers) {
        // The small file rewritten (metadata written into it) must differ
        // from it only in front of its frame header; that part then goes in
        // front of the picture's frame header.
        QByteArray rewritten(bytes, qsizetype(smallSize));
        rewriteMarkers(&rewritten);
        const BYTE *data = reinterpret_cast<const BYTE *>(rewritten.constData());
        const size_t frame = frameHeaderAt(data, size_t(rewritten.size()));
        if (frame == 0 || size_t(rewritten.size()) - frame != smallSize - smallFrame ||
            std::memcmp(data + frame, small + smallFrame, smallSize - smallFrame) != 0) {
            *why = QStringLiteral("writing the metadata changed more than the markers");
            return false;
        }
        rewritten.truncate(qsizetype(frame));
        front->header = std::move(rewritten);
    }
    return true;
}

// The encoded bytes on their way to the sink. The encoder fills chunks of
// kChunkBytes and hands them over in order; the writing thread first makes
// the file's front (the thumbnail summed over the whole image, then the
// markers), then puts it in place of the picture's own front and passes
// every chunk on. Without that thread the front is made at once and each
// chunk is passed on as it is handed over, on the encoder's thread. Once
// something failed, later chunks are dropped.
class ChunkWriter
{
public:
    struct Job
    {
        const uint16_t *image;
        FIBITMAP *markers;
        ThumbnailBoxes *boxes;
        int flags;
        const std::function<void(QByteArray *)> *rewriteMarkers;
        const JpegByteSink *sink;
    };

    explicit ChunkWriter(const Job &job) : m_job(job)
    {
        try {
            m_thread = std::thread([this] { run(); });
        } catch (const std::system_error &) {
        } catch (const std::bad_alloc &) {
        }
        if (!m_thread.joinable())
            prepare();
    }

    ~ChunkWriter()
    {
        QString ignored;
        finish(&ignored);
    }

    // An empty chunk of kChunkBytes (null without memory).
    char *take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_free.empty()) {
            char *chunk = m_free.back();
            m_free.pop_back();
            return chunk;
        }
        std::unique_ptr<char[]> chunk(new (std::nothrow) char[kChunkBytes]);
        if (!chunk)
            return nullptr;
        try {
            m_chunks.push_back(std::move(chunk));
            m_free.reserve(m_chunks.size());  // every chunk can go back at once
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
        return m_chunks.back().get();
    }

    // Hands over the first `used` bytes of a chunk from take(); false once
    // something failed.
    bool give(char *chunk, size_t used)
    {
        if (!m_thread.joinable()) {
            pass(chunk, used);
            m_free.push_back(chunk);  // room reserved by take()
            return !failed();
        }
        bool queued = true;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            try {
                m_queue.push_back({chunk, used});
            } catch (const std::bad_alloc &) {
                queued = false;
                m_free.push_back(chunk);
            }
        }
        if (queued)
            m_changed.notify_all();
        else
            fail(QStringLiteral("out of memory"));
        return !failed();
    }

    bool failed() const { return m_failed.load(); }

    // Waits until every chunk handed over is passed on. False, with the
    // reason in why, when something failed or the picture's front never
    // came.
    bool finish(QString *why)
    {
        if (m_thread.joinable()) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_done = true;
            }
            m_changed.notify_all();
            m_thread.join();
        }
        if (!failed() && !m_frontWritten)
            fail(QStringLiteral("unexpected markers from the image library"));
        if (!failed())
            return true;
        std::lock_guard<std::mutex> lock(m_whyMutex);
        *why = m_why;
        return false;
    }

private:
    static constexpr int kMostFront = 64 * 1024;  // the picture's front is far smaller

    struct Handed
    {
        char *chunk;
        size_t used;
    };

    void fail(const QString &why)
    {
        std::lock_guard<std::mutex> lock(m_whyMutex);
        if (!failed())
            m_why = why;
        m_failed = true;
    }

    void prepare()
    {
        QString why;
        if (!makeFront(m_job.markers, m_job.boxes, m_job.image, m_job.flags, *m_job.rewriteMarkers, &m_front, &why))
            fail(why);
    }

    void run()
    {
        prepare();
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return m_done || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            const Handed handed = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            pass(handed.chunk, handed.used);
            lock.lock();
            m_free.push_back(handed.chunk);
        }
    }

    // The picture's bytes in order: its front gathered up to its frame
    // header and replaced by the file's, the rest passed on as it is.
    void pass(const char *data, size_t size)
    {
        if (failed())
            return;
        const JpegByteSink &sink = *m_job.sink;
        if (!m_frontWritten) {
            m_picture.append(data, qsizetype(size));
            const BYTE *picture = reinterpret_cast<const BYTE *>(m_picture.constData());
            const size_t frame = frameHeaderAt(picture, size_t(m_picture.size()));
            if (frame == 0) {
                if (m_picture.size() > kMostFront)
                    fail(QStringLiteral("unexpected markers from the image library"));
                return;
            }
            const QByteArray &tables = m_front.tables;
            if (frame - 2 != size_t(tables.size()) || std::memcmp(picture + 2, tables.constData(), frame - 2) != 0) {
                fail(QStringLiteral("unexpected markers from the image library"));
                return;
            }
            m_frontWritten = true;
            if (!sink(m_front.header.constData(), size_t(m_front.header.size())) ||
                !sink(m_picture.constData() + frame, size_t(m_picture.size()) - frame))
                fail(QStringLiteral("the file could not be written"));
            m_picture = QByteArray();
            return;
        }
        if (!sink(data, size))
            fail(QStringLiteral("the file could not be written"));
    }

    const Job m_job;
    FileFront m_front;
    QByteArray m_picture;  // the picture's front until its frame header is in
    bool m_frontWritten = false;
    std::atomic<bool> m_failed{false};
    std::mutex m_whyMutex;
    QString m_why;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::vector<char *> m_free;
    std::deque<Handed> m_queue;
    bool m_done = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
};

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void errorExit(j_common_ptr cinfo)
{
    ErrorManager *errors = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void silentMessage(j_common_ptr, int) {}

// A compressor's errors through `errors` (the caller sets the jump).
void takeErrors(jpeg_compress_struct *cinfo, ErrorManager *errors)
{
    cinfo->err = jpeg_std_error(&errors->base);
    errors->base.error_exit = errorExit;
    errors->base.emit_message = silentMessage;
    errors->message[0] = 0;
}

// The picture as FreeImage's save sets it up for the flags: width x height
// RGB rows, the defaults, then progression, optimised tables and quality;
// no JFIF segment (the file's front has its own).
void setPicture(jpeg_compress_struct *cinfo, int width, int height, int flags)
{
    cinfo->image_width = JDIMENSION(width);
    cinfo->image_height = JDIMENSION(height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    if (flags & JPEG_PROGRESSIVE)
        jpeg_simple_progression(cinfo);
    if (flags & JPEG_OPTIMIZE)
        cinfo->optimize_coding = TRUE;
    jpeg_set_quality(cinfo, flags & 0x7F, TRUE);
    cinfo->write_JFIF_header = FALSE;
}

// The encoded bytes go to the chunk writer a chunk at a time. A chunk that
// cannot be had or handed over stops the encoder through its error exit.
struct ChunkDestination
{
    jpeg_destination_mgr base;
    ChunkWriter *writer;
    char *chunk;
};

void nextChunk(j_compress_ptr cinfo)
{
    ChunkDestination *d = reinterpret_cast<ChunkDestination *>(cinfo->dest);
    d->chunk = d->writer->take();
    if (!d->chunk)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    d->base.next_output_byte = reinterpret_cast<JOCTET *>(d->chunk);
    d->base.free_in_buffer = kChunkBytes;
}

void initDestination(j_compress_ptr cinfo)
{
    nextChunk(cinfo);
}

boolean emptyOutputBuffer(j_compress_ptr cinfo)
{
    ChunkDestination *d = reinterpret_cast<ChunkDestination *>(cinfo->dest);
    char *full = d->chunk;
    d->chunk = nullptr;
    if (!d->writer->give(full, kChunkBytes))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    nextChunk(cinfo);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    ChunkDestination *d = reinterpret_cast<ChunkDestination *>(cinfo->dest);
    char *last = d->chunk;
    d->chunk = nullptr;
    if (!d->writer->give(last, kChunkBytes - d->base.free_in_buffer))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// ---- Baseline scans coded in bands -------------------------------------------

// A Huffman table's codes by symbol, derived as the JPEG standard derives
// them from the counts of code lengths (its annex C); size 0: no code (none
// at all for a table that is none).
struct HuffmanCodes
{
    uint32_t code[256];
    uint8_t size[256];
};

void deriveCodes(const JHUFF_TBL *table, HuffmanCodes *codes)
{
    std::memset(codes, 0, sizeof(*codes));
    if (!table)
        return;
    uint32_t code = 0;
    int p = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < table->bits[length]; ++i, ++p) {
            if (p >= 256) {
                std::memset(codes, 0, sizeof(*codes));  // not a table
                return;
            }
            codes->code[table->huffval[p]] = code++;
            codes->size[table->huffval[p]] = uint8_t(length);
        }
        if (code > (uint32_t(1) << length)) {
            std::memset(codes, 0, sizeof(*codes));
            return;
        }
        code <<= 1;
    }
}

// Bits most significant first, not yet stuffed: whole bytes in the block,
// the rest (fewer than 32) in the low bits of the accumulator. Growing the
// block throws std::bad_alloc.
class BitStream
{
public:
    explicit BitStream(size_t expectedBytes = 0) { room(expectedBytes + 8); }

    // value's low `size` bits; size at most 32.
    void put(uint32_t value, int size)
    {
        m_pending = (m_pending << size) | (uint64_t(value) & ((uint64_t(1) << size) - 1));
        m_count += size;
        if (m_count >= 32) {
            m_count -= 32;
            const uint32_t word = uint32_t(m_pending >> m_count);
            room(4);
            uint8_t *at = m_data.get() + m_used;
            at[0] = uint8_t(word >> 24);
            at[1] = uint8_t(word >> 16);
            at[2] = uint8_t(word >> 8);
            at[3] = uint8_t(word);
            m_used += 4;
        }
    }

    // Every bit of `other`, after this stream's.
    void append(const BitStream &other)
    {
        flushBytes();
        const uint8_t *from = other.m_data.get();
        const size_t n = other.m_used;
        room(n);
        uint8_t *to = m_data.get() + m_used;
        const int c = m_count;  // fewer than 8 now
        if (c == 0) {
            std::memcpy(to, from, n);
        } else {
            uint32_t carry = uint32_t(m_pending) & ((1u << c) - 1);
            for (size_t i = 0; i < n; ++i) {
                to[i] = uint8_t(carry << (8 - c) | uint32_t(from[i]) >> c);
                carry = from[i] & ((1u << c) - 1);
            }
            m_pending = carry;
        }
        m_used += n;
        int rest = other.m_count;
        if (rest > 16) {
            put(uint32_t(other.m_pending >> 16), rest - 16);
            rest = 16;
        }
        if (rest > 0)
            put(uint32_t(other.m_pending), rest);
    }

    // The last byte filled up with ones, as a scan ends.
    void padWithOnes()
    {
        flushBytes();
        if (m_count > 0)
            put(0x7F, 8 - m_count);
    }

    // The whole bytes to out(data, size), then forgotten; false when out
    // fails.
    template <class Out>
    bool drain(const Out &out)
    {
        flushBytes();
        const bool ok = out(m_data.get(), m_used);
        m_used = 0;
        return ok;
    }

private:
    void room(size_t n)
    {
        if (m_used + n <= m_capacity)
            return;
        const size_t capacity = std::max(m_capacity * 2, m_used + n);
        std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
        if (m_used > 0)
            std::memcpy(grown.get(), m_data.get(), m_used);
        m_data = std::move(grown);
        m_capacity = capacity;
    }

    // The accumulator's whole bytes into the block: fewer than 8 bits stay.
    void flushBytes()
    {
        room(4);
        while (m_count >= 8) {
            m_count -= 8;
            m_data[m_used++] = uint8_t(m_pending >> m_count);
        }
        m_pending &= (uint64_t(1) << m_count) - 1;
    }

    std::unique_ptr<uint8_t[]> m_data;
    size_t m_capacity = 0;
    size_t m_used = 0;
    uint64_t m_pending = 0;
    int m_count = 0;
};

struct ScanCodes
{
    HuffmanCodes dc[NUM_HUFF_TBLS];
    HuffmanCodes ac[NUM_HUFF_TBLS];
};

// The zigzag order of a block's coefficients (the positions in natural,
// row by row order), as the library's table holds it.
constexpr int kZigzag[DCTSIZE2] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                   12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                   35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                   58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The magnitude category of a value and its bits as the scan carries them
// (a negative value as its one's complement), without a branch on the sign.
inline int category(int value, uint32_t *bits)
{
    const int sign = value >> 31;
    const unsigned absolute = unsigned((value ^ sign) - sign);
    *bits = uint32_t(value + sign);
    return 31 - __builtin_clz(2 * absolute + 1);
}

// One block of quantised coefficients (natural order) as a baseline scan
// codes it, the DC as the difference to lastDc, with tables that have a code
// for every symbol (complete()). False for a value out of the baseline's range.
bool codeBlock(BitStream &out, const JCOEF *block, int lastDc, const HuffmanCodes &dc, const HuffmanCodes &ac)
{
    uint32_t bits = 0;
    int n = category(block[0] - lastDc, &bits);
    if (n > 11)
        return false;
    out.put(dc.code[n] << n | (bits & ((1u << n) - 1)), dc.size[n] + n);
    JCOEF zigzag[DCTSIZE2];
    uint64_t nonzero = 0;
#pragma GCC unroll 64
    for (int k = 1; k < DCTSIZE2; ++k) {
        zigzag[k] = block[kZigzag[k]];
        nonzero |= uint64_t(zigzag[k] != 0) << k;
    }
    int last = 0;
    while (nonzero) {
        const int k = __builtin_ctzll(nonzero);
        nonzero &= nonzero - 1;
        int run = k - last - 1;
        for (; run > 15; run -= 16)
            out.put(ac.code[0xF0], ac.size[0xF0]);
        n = category(zigzag[k], &bits);
        if (n > 10)
            return false;
        const int symbol = run << 4 | n;
        out.put(ac.code[symbol] << n | (bits & ((1u << n) - 1)), ac.size[symbol] + n);
        last = k;
    }
    if (last != DCTSIZE2 - 1)
        out.put(ac.code[0], ac.size[0]);
    return true;
}

// Whether a DC and an AC table have a code for every symbol codeBlock may
// need.
bool complete(const HuffmanCodes &dc, const HuffmanCodes &ac)
{
    for (int n = 0; n <= 11; ++n)
        if (dc.size[n] == 0)
            return false;
    if (ac.size[0] == 0 || ac.size[0xF0] == 0)
        return false;
    for (int run = 0; run < 16; ++run)
        for (int n = 1; n <= 10; ++n)
            if (ac.size[run << 4 | n] == 0)
                return false;
    return true;
}

// A band's scan data: its first MCU's blocks as they are (their DC
// differences need the band before), the rest coded, and the last DC of each
// component.
struct CodedBand
{
    jpeg_entropy_encoder coder;  // first: the compressor's entropy coder
    const ScanCodes *codes = nullptr;
    struct Block
    {
        JCOEF c[DCTSIZE2];
    };
    std::vector<Block> firstMcu;
    BitStream rest;
    int lastDc[MAX_COMPS_IN_SCAN] = {};
    bool started = false;
    bool codable = true;
};

void bandStartPass(j_compress_ptr, boolean) {}
void bandFinishPass(j_compress_ptr) {}

boolean bandCodeMcu(j_compress_ptr cinfo, JBLOCKROW *mcu)
{
    CodedBand *band = reinterpret_cast<CodedBand *>(cinfo->entropy);
    if (!band->codable)
        return TRUE;
    try {
    for (int b = 0; b < cinfo->blocks_in_MCU; ++b) {
        const int ci = cinfo->MCU_membership[b];
        const jpeg_component_info *component = cinfo->cur_comp_info[ci];
        const JCOEF *block = mcu[b][0];
        if (!band->started)
            band->firstMcu.emplace_back();
        if (!band->started)
            std::memcpy(band->firstMcu.back().c, block, sizeof(JBLOCK));
        else if (!codeBlock(band->rest, block, band->lastDc[ci], band->codes->dc[component->dc_tbl_no],
                            band->codes->ac[component->ac_tbl_no]))
            band->codable = false;
        band->lastDc[ci] = block[0];
    }
    } catch (const std::bad_alloc &) {
        band->codable = false;  // no exception through the library's frames
    }
    band->started = true;
    return TRUE;
}

// The bands' compressors write their markers nowhere.
struct DiscardDestination
{
    jpeg_destination_mgr base;
    JOCTET buffer[4096];
};

void discardInit(j_compress_ptr cinfo)
{
    DiscardDestination *d = reinterpret_cast<DiscardDestination *>(cinfo->dest);
    d->base.next_output_byte = d->buffer;
    d->base.free_in_buffer = sizeof(d->buffer);
}

boolean discardFull(j_compress_ptr cinfo)
{
    discardInit(cinfo);
    return TRUE;
}

void discardTerm(j_compress_ptr) {}

// Rows first .. first + count - 1 of the image through a compressor set up as
// the picture's, its blocks into band. False on any error (the message
// dropped: the picture's own compressor reports).
bool codeBand(const uint16_t *image, int width, int first, int count, int flags, const ScanCodes *codes,
              JSAMPLE *samples, JSAMPROW *rows, CodedBand *band)
{
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    takeErrors(&cinfo, &errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    DiscardDestination destination;
    destination.base.init_destination = discardInit;
    destination.base.empty_output_buffer = discardFull;
    destination.base.term_destination = discardTerm;
    cinfo.dest = &destination.base;
    setPicture(&cinfo, width, count, flags);
    jpeg_start_compress(&cinfo, TRUE);
    band->coder.start_pass = bandStartPass;
    band->coder.encode_mcu = bandCodeMcu;
    band->coder.finish_pass = bandFinishPass;
    band->codes = codes;
    band->rest = BitStream(size_t(width) * size_t(count) / 2);  // half a byte a pixel at high quality
    cinfo.entropy = &band->coder;
    const size_t rowSamples = size_t(width) * 3;
    highBytes(image + size_t(first) * rowSamples, samples, rowSamples * size_t(count));
    for (int i = 0; i < count; ++i)
        rows[i] = samples + size_t(i) * rowSamples;
    JDIMENSION done = 0;
    while (done < JDIMENSION(count))
        done += jpeg_write_scanlines(&cinfo, rows + done, JDIMENSION(count) - done);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return band->codable && band->started;
}

enum class EBandScan { Written, NotCodable, Failed };

// The scan of a baseline picture whose compressor has written its headers:
// every band coded on the workers, then the bands joined in order and
// written to the chunk writer (the bytes stuffed), as the compressor's own
// entropy coder would have written them. NotCodable, with nothing written,
// when a band could not be coded; Failed when the writer failed or memory
// ran out on the way.
EBandScan codeScanInBands(j_compress_ptr cinfo, const uint16_t *image, int flags,
                          const std::function<void(int)> *rowsDone)
{
    ScanCodes codes;
    for (int t = 0; t < NUM_HUFF_TBLS; ++t) {
        deriveCodes(cinfo->dc_huff_tbl_ptrs[t], &codes.dc[t]);
        deriveCodes(cinfo->ac_huff_tbl_ptrs[t], &codes.ac[t]);
    }
    for (int ci = 0; ci < cinfo->comps_in_scan; ++ci) {
        const jpeg_component_info *component = cinfo->cur_comp_info[ci];
        if (!complete(codes.dc[component->dc_tbl_no], codes.ac[component->ac_tbl_no]))
            return EBandScan::NotCodable;
    }
    const int width = int(cinfo->image_width);
    const int height = int(cinfo->image_height);
    const int bandCount = (height + kCodedBandRows - 1) / kCodedBandRows;
    std::vector<CodedBand> bands(static_cast<size_t>(bandCount));
    std::atomic<bool> failed{false};
    const size_t rowSamples = size_t(width) * 3;
    forEachPiece(bandCount, rowSamples * kCodedBandRows, [&](int b, JSAMPLE *samples) {
        if (failed)
            return;
        const int first = b * kCodedBandRows;
        const int count = std::min(kCodedBandRows, height - first);
        JSAMPROW rows[kCodedBandRows];
        bool ok = samples != nullptr;
        try {
            ok = ok && codeBand(image, width, first, count, flags, &codes, samples, rows, &bands[size_t(b)]);
        } catch (const std::bad_alloc &) {
            ok = false;
        }
        if (!ok)
            failed = true;
    });
    if (failed)
        return EBandScan::NotCodable;
    for (const CodedBand &band : bands)
        if (int(band.firstMcu.size()) != cinfo->blocks_in_MCU)
            return EBandScan::NotCodable;

    // Into the destination's chunks, a zero byte after every 0xFF.
    ChunkDestination *dest = reinterpret_cast<ChunkDestination *>(cinfo->dest);
    const auto pour = [dest](const uint8_t *data, size_t size) {
        while (size > 0) {
            if (dest->base.free_in_buffer == 0) {
                char *full = dest->chunk;
                dest->chunk = nullptr;
                if (!dest->writer->give(full, kChunkBytes) || !(dest->chunk = dest->writer->take()))
                    return false;
                dest->base.next_output_byte = reinterpret_cast<JOCTET *>(dest->chunk);
                dest->base.free_in_buffer = kChunkBytes;
            }
            const size_t n = std::min(size, dest->base.free_in_buffer);
            std::memcpy(dest->base.next_output_byte, data, n);
            dest->base.next_output_byte += n;
            dest->base.free_in_buffer -= n;
            data += n;
            size -= n;
        }
        return true;
    };
    const auto stuffed = [&pour](const uint8_t *at, size_t size) {
        static const uint8_t kZero = 0x00;
        const uint8_t *end = at + size;
        while (at < end) {
            const uint8_t *ff = static_cast<const uint8_t *>(std::memchr(at, 0xFF, size_t(end - at)));
            const uint8_t *until = ff ? ff + 1 : end;
            if (!pour(at, size_t(until - at)) || (ff && !pour(&kZero, 1)))
                return false;
            at = until;
        }
        return true;
    };

    // The bands in order: each one's first MCU coded against the last DC
    // values of the band before, then the rest of its bits.
    try {
        BitStream scan;
        int lastDc[MAX_COMPS_IN_SCAN] = {};
        for (int b = 0; b < bandCount; ++b) {
            CodedBand &band = bands[size_t(b)];
            for (int k = 0; k < cinfo->blocks_in_MCU; ++k) {
                const int ci = cinfo->MCU_membership[k];
                const jpeg_component_info *component = cinfo->cur_comp_info[ci];
                if (!codeBlock(scan, band.firstMcu[size_t(k)].c, lastDc[ci], codes.dc[component->dc_tbl_no],
                               codes.ac[component->ac_tbl_no]))
                    return EBandScan::Failed;
                lastDc[ci] = band.firstMcu[size_t(k)].c[0];
            }
            scan.append(band.rest);
            std::copy(band.lastDc, band.lastDc + MAX_COMPS_IN_SCAN, lastDc);
            band = CodedBand();
            if (b + 1 == bandCount)
                scan.padWithOnes();
            if (!scan.drain(stuffed))
                return EBandScan::Failed;
            if (*rowsDone)
                (*rowsDone)(std::min(height, (b + 1) * kCodedBandRows));
        }
    } catch (const std::bad_alloc &) {
        return EBandScan::Failed;
    }
    cinfo->next_scanline = cinfo->image_height;
    return EBandScan::Written;
}

// The libjpeg part, apart from every object with a destructor: the error
// exit jumps back into this frame. The picture goes to the writer without
// the JFIF segment (FreeImage's own goes in front of it there). Stops when
// the writer has failed.
bool compress(const uint16_t *image, int width, int height, int flags, std::unique_ptr<BandPipeline> *pipeline,
              JSAMPROW *rows, ChunkWriter *writer, char *message, const std::function<void(int)> *rowsDone)
{
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    takeErrors(&cinfo, &errors);
    if (setjmp(errors.jump)) {
        std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    ChunkDestination destination;
    destination.base.init_destination = initDestination;
    destination.base.empty_output_buffer = emptyOutputBuffer;
    destination.base.term_destination = termDestination;
    destination.writer = writer;
    destination.chunk = nullptr;
    cinfo.dest = &destination.base;
    setPicture(&cinfo, width, height, flags);
    jpeg_start_compress(&cinfo, TRUE);

    // A baseline scan whose MCU rows the bands split: the headers now, the
    // scan from the bands.
    if (!cinfo.progressive_mode && !cinfo.optimize_coding && !cinfo.arith_code && cinfo.restart_interval == 0 &&
        cinfo.smoothing_factor == 0 && cinfo.num_components == 3 && cinfo.comps_in_scan == 3 &&
        kCodedBandRows % (cinfo.max_v_samp_factor * DCTSIZE) == 0) {
        jpeg_write_scanlines(&cinfo, rows, 0);
        switch (codeScanInBands(&cinfo, image, flags, rowsDone)) {
        case EBandScan::Written:
            jpeg_finish_compress(&cinfo);
            jpeg_destroy_compress(&cinfo);
            return true;
        case EBandScan::Failed:
            std::snprintf(message, JMSG_LENGTH_MAX, "the bands' scan could not be written");
            jpeg_destroy_compress(&cinfo);
            return false;
        case EBandScan::NotCodable:
            break;  // the rows through the compressor's own coder
        }
    }

    if (!*pipeline)
        pipeline->reset(new BandPipeline(image, width, height));
    BandPipeline *bands = pipeline->get();
    for (int b = 0; b < bands->bandCount(); ++b) {
        const int first = b * kBandRows;
        const int count = std::min(kBandRows, height - first);
        JSAMPLE *band = bands->waitFor(b);
        for (int i = 0; i < count; ++i)
            rows[i] = band + size_t(i) * size_t(width) * 3;
        JDIMENSION done = 0;
        while (done < JDIMENSION(count))
            done += jpeg_write_scanlines(&cinfo, rows + done, JDIMENSION(count) - done);
        bands->release(b);
        if (writer->failed()) {
            jpeg_destroy_compress(&cinfo);
            return false;
        }
        if (*rowsDone)
            (*rowsDone)(first + count);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

bool EncodeRGB48AsJpeg(const uint16_t *image, int width, int height, FIBITMAP *markers, bool thumbnail, int flags,
                       const JpegByteSink &write, QString *why, const std::function<void(int rows)> &rowsDone,
                       const std::function<void(QByteArray *file)> &rewriteMarkers)
{
    const auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    const int quality = flags & 0x7F;
    if (!image || width < 1 || height < 1 || !markers || !write)
        return fail(QStringLiteral("nothing to encode"));
    if ((flags & ~(0x7F | JPEG_OPTIMIZE | JPEG_PROGRESSIVE)) != 0 || quality < 1 || quality > 100)
        return fail(QStringLiteral("save flags the encoder does not take"));
    if (width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
        return fail(QStringLiteral("picture too large for JPEG"));
    std::unique_ptr<ThumbnailBoxes> boxes;
    if (thumbnail) {
        boxes = std::make_unique<ThumbnailBoxes>(width, height);
        if (!boxes->usable())
            return fail(QStringLiteral("no box-reduced thumbnail at this size"));
    }

    char message[JMSG_LENGTH_MAX] = {0};
    ChunkWriter writer({image, markers, boxes.get(), flags, &rewriteMarkers, &write});
    std::unique_ptr<BandPipeline> bands;  // made for the rows' way
    std::vector<JSAMPROW> rows(static_cast<size_t>(kBandRows));
    const bool compressed = compress(image, width, height, flags, &bands, rows.data(), &writer, message, &rowsDone);
    bands.reset();
    // The writer's failure first: it is what stops the encoder.
    QString written;
    if (!writer.finish(&written))
        return fail(written);
    if (!compressed)
        return fail(QStringLiteral("JPEG encoder: %1").arg(QString::fromLocal8Bit(message)));
    return true;
}
