// One slot of the texture table: its file read into the engine's slot at
// the entry's size, halved and turned into 24-bit RGB as the entry asks.
#include "mainwindow/texture_library.h"

#include <QDir>
#include <QFile>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/resampling.h"
#include "engine/thread_pool.h"
#include "engine/views/display_conversion.h"
#include "platform/plain_file.h"

namespace {

// Bytes of one slot block; 0 for a non-positive size.
size_t blockBytes(int width, int height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return 0;
    return size_t(width) * size_t(height) * size_t(bytesPerPixel);
}

// One whole line of the log: the background load's threads write theirs
// without mixing them.
void logLine(const std::string &line)
{
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::cout << line << std::endl;
}

// Reads at most `bytes` bytes of a raw texture file straight into the block
// and zero-fills whatever the file did not give. The file is never read
// beyond the slot's size, so a huge or hostile file costs no memory.
void readRawTexture(const QString &path, unsigned char *block, size_t bytes)
{
    size_t got = 0;
    QFile file(path);
    // Unbuffered: the block is the only copy of the pixels.
    const bool opened = Helper::IsRegularFile(path) && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    while (opened && got < bytes) {
        const qint64 n = file.read(reinterpret_cast<char *>(block) + got, qint64(bytes - got));
        if (n <= 0)
            break;
        got += size_t(n);
    }
    if (got < bytes) {
        std::memset(block + got, 0, bytes - got);
        logLine("loadTexture - " + std::string(opened ? "short texture file " : "can't open texture file ") +
                QDir::toNativeSeparators(path).toStdString() + " (" + std::to_string(got) + " of " +
                std::to_string(bytes) + " bytes)");
    }
}

// Maps a fresh block's pages in one call. Touched page by page from the
// pool's threads instead, the faults of some 180 MB of textures cost more
// than reading the files.
void prefault(void *block, size_t bytes)
{
    if (!block)
        return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (uintptr_t(block) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(block) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_WRITE);
}

// RGB48 to 24-bit RGB: the high byte of each channel, as the engine's
// whole-image conversion does.
void highBytes(const uint16_t *source, size_t pixels, unsigned char *target)
{
    for (size_t i = 0; i < pixels * 3; ++i)
        target[i] = static_cast<unsigned char>(source[i] >> 8);
}

// A reduced raw texture read and reduced in bands on the thread pool: each
// band of target rows reads the source rows its boxes cover into a buffer of
// the worker thread and reduces them while they are in cache. The halving
// runs the preview scaler on the band with the same steps as on the whole
// image (2 exactly, so the band needs the row above it as its own first row),
// so the pixels equal those of reducing the whole block.
struct SBandedTexture
{
    int fd = -1;
    qint64 available = 0;  // bytes of the file used, at most the entry's size
    int width = 0, height = 0, outWidth = 0, outHeight = 0;
    bool halve = false, to24Bit = false;
    unsigned char *target = nullptr;
    std::atomic<int> rowsDone{0};
    std::atomic<bool> readFailed{false};
};

constexpr int kBandRows = 16;  // target rows per band

// Reads source rows [row0, row1) into buffer; what the file lacks is zero.
void readRows(SBandedTexture &t, int row0, int row1, unsigned char *buffer)
{
    const qint64 rowBytes = qint64(t.width) * 6;
    const qint64 begin = row0 * rowBytes, end = row1 * rowBytes;
    qint64 got = 0;
    const qint64 wanted = std::max<qint64>(0, std::min(end, t.available) - begin);
    while (got < wanted) {
        const ssize_t n = ::pread(t.fd, buffer + got, size_t(wanted - got), off_t(begin + got));
        if (n <= 0) {
            t.readFailed = true;
            break;
        }
        got += n;
    }
    std::memset(buffer + got, 0, size_t(end - begin - got));
}

void bandedWorker(TaskFuncParams tfp)
{
    SBandedTexture &t = *static_cast<SBandedTexture *>(tfp.work);
    // Kept by the pool thread from one texture to the next.
    thread_local std::vector<unsigned char> source, half;
    const size_t rowBytes = size_t(t.width) * 6, outRowBytes = size_t(t.outWidth) * 6;
    for (int t0 = tfp.first; t0 < tfp.end; t0 += kBandRows) {
        const int n = std::min(kBandRows, tfp.end - t0);
        if (!t.halve) {
            source.resize(n * rowBytes);
            readRows(t, t0, t0 + n, source.data());
            highBytes(reinterpret_cast<const uint16_t *>(source.data()), size_t(n) * t.width,
                      t.target + size_t(t0) * t.outWidth * 3);
        } else {
            // The scaler's box for target row r spans source rows 2r - 1 and
            // 2r (row 0 alone): the band reads from the row above its first.
            const int first = t0 == 0 ? 0 : 2 * t0 - 1;
            const int last = std::min(t.height, 2 * (t0 + n));
            source.resize(size_t(last - first) * rowBytes);
            readRows(t, first, last, source.data());
            unsigned char *out = t.to24Bit ? (half.resize(n * outRowBytes), half.data())
                                           : t.target + size_t(t0) * outRowBytes;
            const float y0 = float(2 * t0 - first);
            MP_UI_zoomPreviewPicture(float(t.outWidth), float(n), float(t.outWidth), float(t.width),
                                     float(last - first), 0.0f, y0, float(t.width), y0 + float(2 * n),
                                     reinterpret_cast<const uint16_t *>(source.data()),
                                     reinterpret_cast<uint16_t *>(out));
            if (t.to24Bit)
                highBytes(reinterpret_cast<const uint16_t *>(out), size_t(n) * t.outWidth,
                          t.target + size_t(t0) * t.outWidth * 3);
        }
        t.rowsDone += n;
    }
}

} // namespace

void CTextureLibrary::loadSlot(const QString &name, int slot, int width, int height, int bytesPerPixel,
                               int displayKind, bool halve, bool to24Bit, const ImageReader &readImage,
                               bool onPool) const
{
    if (MP_UI_GetTextureRequested(slot) == 0)
        return;

    const QString chosen = chosenFile(name);

    // The slot's block is made whole outside the table and put in at once:
    // no reader ever sees a block that is still being filled.
    const int outWidth = halve ? width / 2 : width, outHeight = halve ? height / 2 : height;
    // A reduced raw file: only the final block is allocated, and the file is
    // read and reduced in bands (on the thread pool when asked); the pixels
    // are those of reducing the whole block. An odd height would shift the
    // halving's rows between bands: such entries take the whole-block path.
    // Without a file the reduced block is cleared at once.
    if ((halve || to24Bit) && bytesPerPixel == 6 && outWidth > 0 && outHeight > 0 && !(halve && height % 2)
        && (chosen.isEmpty() || chosen.endsWith(QStringLiteral(".dat")))) {
        const int outBytesPerPixel = to24Bit ? 3 : 6;
        const size_t outBytes = blockBytes(outWidth, outHeight, outBytesPerPixel);
        auto *block = static_cast<unsigned char *>(std::malloc(outBytes));
        if (!block) {
            MP_UI_PutTexture(slot, 0, 0, 0, displayKind, nullptr);
            return;
        }
        prefault(block, outBytes);
        const qint64 need = qint64(width) * height * 6;
        QFile file(chosen);
        SBandedTexture job;
        if (!chosen.isEmpty() && Helper::IsRegularFile(chosen) &&
            file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            job.fd = file.handle();
            job.available = std::min(need, file.size());
        }
        job.width = width;
        job.height = height;
        job.outWidth = outWidth;
        job.outHeight = outHeight;
        job.halve = halve;
        job.to24Bit = to24Bit;
        job.target = block;
        if (job.fd >= 0) {
            TaskFuncParams tfp{};
            tfp.work = &job;
            if (onPool)
                MP_MT_RunStripes(bandedWorker, tfp, outHeight);
            // The pool queues nothing while a stop is pending: finish here.
            if (job.rowsDone != outHeight) {
                tfp.first = 0;
                tfp.end = outHeight;
                bandedWorker(tfp);
            }
        } else {
            std::memset(block, 0, outBytes);
        }
        if (!chosen.isEmpty() && (job.fd < 0 || job.available < need || job.readFailed))
            logLine("loadTexture - " + std::string(job.fd < 0 ? "can't open texture file " : "short texture file ") +
                    QDir::toNativeSeparators(chosen).toStdString() + " (" + std::to_string(job.available) + " of " +
                    std::to_string(need) + " bytes)");
        MP_UI_PutTexture(slot, outWidth, outHeight, outBytesPerPixel, displayKind, block);
        return;
    }

    // The file's pixels at the entry's full size. A missing or unreadable
    // file leaves a cleared block rather than whatever the allocation held.
    const size_t fullBytes = blockBytes(width, height, bytesPerPixel);
    void *block = fullBytes ? std::malloc(fullBytes) : nullptr;
    if (!block) {
        MP_UI_PutTexture(slot, 0, 0, 0, displayKind, nullptr);
        return;
    }
    prefault(block, fullBytes);
    if (chosen.isEmpty()) {
        std::memset(block, 0, fullBytes);
    } else if (chosen.endsWith(QStringLiteral(".dat"))) {
        readRawTexture(chosen, static_cast<unsigned char *>(block), fullBytes);
    } else if (readImage(chosen, width, height, static_cast<quint16 *>(block)) != 0) {
        std::memset(block, 0, fullBytes);
        logLine("loadTexture - can't read texture image " + QDir::toNativeSeparators(chosen).toStdString());
    }

    // Each reduction whose block can be allocated.
    if (halve) {
        if (void *half = std::malloc(std::max<size_t>(blockBytes(outWidth, outHeight, bytesPerPixel), 1))) {
            const auto zoom = onPool ? MP_MT_zoomPreviewPicture : MP_UI_zoomPreviewPicture;
            zoom(float(outWidth), float(outHeight), float(outWidth), float(width), float(height), 0.0f, 0.0f,
                 float(width), float(height), static_cast<const uint16_t *>(block), static_cast<uint16_t *>(half));
            std::free(block);
            block = half;
            width = outWidth;
            height = outHeight;
        }
    }
    if (to24Bit) {
        if (void *narrow = std::malloc(std::max<size_t>(blockBytes(width, height, 3), 1))) {
            if (onPool)
                MP_UI_ConvertRGB48ToRGB24(width, height, static_cast<const uint16_t *>(block),
                                          static_cast<uint8_t *>(narrow));
            else
                highBytes(static_cast<const uint16_t *>(block), size_t(width) * size_t(height),
                          static_cast<unsigned char *>(narrow));
            std::free(block);
            block = narrow;
            bytesPerPixel = 3;
        }
    }
    MP_UI_PutTexture(slot, width, height, bytesPerPixel, displayKind, block);
}
