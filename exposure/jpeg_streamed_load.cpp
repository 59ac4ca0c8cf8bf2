// Decoding a JPEG file row by row with the system's libjpeg (the one FreeImage
// uses, with FreeImage's settings for an accurate load), handing finished
// bands of the working-size image to the pool while decoding goes on.
#include "exposure/jpeg_streamed_load.h"

#include <QFile>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "exposure/banded_resize.h"
#include "exposure/qt_freeimage.h"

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

// The bands of the resize and who has taken them; shared with the pool tasks.
struct Bands
{
    const CStreamedResize *resize = nullptr;
    std::unique_ptr<std::atomic<bool>[]> taken;
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable done;
    int pending = 0;  // tasks queued and not finished

    void run(int band)
    {
        if (taken[size_t(band)].exchange(true))
            return;
        try {
            resize->RunBand(band);
        } catch (...) {
            failed = true;
        }
    }

    void submit(int band)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++pending;
        }
        QThreadPool::globalInstance()->start([this, band] {
            run(band);
            std::lock_guard<std::mutex> lock(mutex);
            if (--pending == 0)
                done.notify_all();
        });
    }

    void waitForTasks()
    {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return pending == 0; });
    }
};

// Everything the decode steps share; it outlives a jump out of libjpeg.
struct Decoder
{
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    std::FILE *file = nullptr;
    bool created = false;
    FIBITMAP *full = nullptr;
    Bands *bands = nullptr;
    std::vector<int> lowest;  // lowest source scan line of each band
    int nextBand = 0;
};

// Header and start of decompression: true for a plain 3-channel picture that
// comes out as FreeImage's RGB bitmap (then in BGR order, as FreeImage swaps it).
bool startDecoder(Decoder &d)
{
    if (setjmp(d.error.jump))
        return false;
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    jpeg_stdio_src(&d.cinfo, d.file);
    jpeg_read_header(&d.cinfo, TRUE);
    if (d.cinfo.num_components != 3 || d.cinfo.out_color_space != JCS_RGB || d.error.warned)
        return false;
    d.cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&d.cinfo);
    return d.cinfo.output_components == 3 && !d.error.warned;
}

// Queues the bands whose source rows are all decoded.
void queueReadyBands(Decoder &d, int lowestDecoded)
{
    while (d.nextBand < int(d.lowest.size()) && d.lowest[size_t(d.nextBand)] >= lowestDecoded)
        d.bands->submit(d.nextBand++);
}

// The rows, top first, into the bottom-up bitmap.
bool decodeRows(Decoder &d)
{
    if (setjmp(d.error.jump))
        return false;
    const int height = int(d.cinfo.output_height);
    while (int(d.cinfo.output_scanline) < height) {
        JSAMPROW row = FreeImage_GetScanLine(d.full, height - 1 - int(d.cinfo.output_scanline));
        jpeg_read_scanlines(&d.cinfo, &row, 1);
        if (d.bands && (d.cinfo.output_scanline & 7) == 0)
            queueReadyBands(d, height - int(d.cinfo.output_scanline));
    }
    jpeg_finish_decompress(&d.cinfo);
    return !d.error.warned;
}

// The header's metadata, resolution, colour profile and thumbnail onto the pixels.
void copyHeader(FIBITMAP *header, FIBITMAP *pixels)
{
    FreeImage_CloneMetadata(pixels, header);
    FreeImage_SetDotsPerMeterX(pixels, FreeImage_GetDotsPerMeterX(header));
    FreeImage_SetDotsPerMeterY(pixels, FreeImage_GetDotsPerMeterY(header));
    const FIICCPROFILE *icc = FreeImage_GetICCProfile(header);
    if (icc && icc->data && icc->size > 0) {
        if (FIICCPROFILE *copy = FreeImage_CreateICCProfile(pixels, icc->data, icc->size))
            copy->flags = icc->flags;
    }
    if (FIBITMAP *thumbnail = FreeImage_GetThumbnail(header))
        FreeImage_SetThumbnail(pixels, thumbnail);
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

FIBITMAP *LoadJpegStreamed(const QString &path, const SStreamedScale &scale, FIBITMAP **scaled)
{
    if (scaled)
        *scaled = nullptr;
    // FreeImage reads the markers (EXIF, XMP, IPTC, comments, profile) as for
    // a full load; a file it has anything to say about goes its way.
    FIBITMAP *header = QtFreeImage_Load(FIF_JPEG, path, FIF_LOAD_NOPIXELS);
    if (!header)
        return nullptr;
    if (!QtFreeImage_LastLoadMessages().isEmpty() || turned(header) || FreeImage_GetBPP(header) != 24) {
        FreeImage_Unload(header);
        return nullptr;
    }
    const int width = int(FreeImage_GetWidth(header));
    const int height = int(FreeImage_GetHeight(header));

    auto decoder = std::make_unique<Decoder>();
    Decoder &d = *decoder;
    d.cinfo.err = jpeg_std_error(&d.error.pub);
    d.error.pub.error_exit = errorExit;
    d.error.pub.emit_message = emitMessage;
    d.error.pub.output_message = outputMessage;
    d.file = std::fopen(QFile::encodeName(path).constData(), "rb");
    FIBITMAP *target = nullptr;
    std::unique_ptr<CStreamedResize> resize;
    Bands bands;
    bool ok = d.file && startDecoder(d) && int(d.cinfo.output_width) == width &&
              int(d.cinfo.output_height) == height;
    if (ok) {
        d.full = FreeImage_Allocate(width, height, 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
        ok = d.full != nullptr;
    }
    int w = 0, h = 0;
    if (ok && scaled && scale.sizeFor && scale.sizeFor(width, height, &w, &h) && w > 0 && h > 0) {
        target = FreeImage_Allocate(w, h, 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
        if (target)
            resize = std::make_unique<CStreamedResize>(d.full, target, scale.filter, 32);
        if (resize && resize->Valid()) {
            bands.resize = resize.get();
            bands.taken.reset(new std::atomic<bool>[size_t(resize->Bands())]);
            for (int b = 0; b < resize->Bands(); ++b) {
                bands.taken[size_t(b)] = false;
                d.lowest.push_back(resize->LowestSourceLine(b));
            }
            d.bands = &bands;
        } else if (target) {
            FreeImage_Unload(target);
            target = nullptr;
        }
    }
    if (ok)
        ok = decodeRows(d);
    if (d.bands) {
        if (ok) {
            // The rest here as well as on the pool.
            queueReadyBands(d, 0);
            for (int b = 0; b < resize->Bands(); ++b)
                bands.run(b);
        } else {
            for (int b = 0; b < resize->Bands(); ++b)
                bands.taken[size_t(b)] = true;
        }
        bands.waitForTasks();
        ok = ok && !bands.failed;
    }
    if (d.created)
        jpeg_destroy_decompress(&d.cinfo);
    if (d.file)
        std::fclose(d.file);
    if (ok) {
        copyHeader(header, d.full);
    } else {
        if (d.full)
            FreeImage_Unload(d.full);
        if (target)
            FreeImage_Unload(target);
        d.full = target = nullptr;
    }
    FreeImage_Unload(header);
    if (scaled)
        *scaled = target;
    return d.full;
}
