// Pixel buffer data files.
#include "exposure/buffer_files.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/CExposure.h"
#include "exposure/rgb48_codec.h"
#include "platform/atomic_file.h"
#include "platform/thread_team.h"

int WriteBufferFile(const char *data, int size, const QString &path)
{
    if (!data || size < 0)
        return 1;
    // fromRawData: no copy of the (often large) buffer when it is not compressed.
    const QByteArray raw = QByteArray::fromRawData(data, size);
    const QByteArray bytes = MP_UI_GetBufferCompression() ? qCompress(raw, MP_UI_GetCompressionLevel()) : raw;
    if (bytes.isEmpty() && size > 0)
        return 1;  // qCompress could not get its memory
    // The atomic write fails on a short write or a failed rename.
    return Helper::WriteFileAtomically(path, bytes) ? 0 : 1;
}

namespace {

// Fills what the file could not: the caller's buffer never keeps stale bytes.
int clearFrom(void *destination, qint64 filled, int size)
{
    filled = std::clamp<qint64>(filled, 0, size);
    if (filled < size)
        std::memset(static_cast<char *>(destination) + filled, 0, size_t(size - filled));
    return 1;
}

// The compressed body of an open file (qCompress layout: the uncompressed
// count, 4 bytes big-endian, then a zlib stream) into destination. The count
// must be the size the caller expects, and a stream longer than zlib's bound
// for that size cannot be ours; both are checked before anything is
// allocated. The stream is inflated into the destination and stops at its
// end. ready, when given, hears how many leading bytes are final, after
// every few megabytes.
int readCompressed(QFile &file, qint64 fileSize, void *destination, int size,
                   const std::function<void(qint64 ready)> &ready)
{
    const qint64 bound = qint64(compressBound(uLong(size)));
    if (fileSize < 4 || fileSize > bound + 4)
        return clearFrom(destination, 0, size);
    const QByteArray bytes = file.read(fileSize);
    if (bytes.size() != fileSize)
        return clearFrom(destination, 0, size);
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const quint32 count = (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
    if (count != quint32(size))
        return clearFrom(destination, 0, size);

    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return clearFrom(destination, 0, size);
    z.next_in = const_cast<Bytef *>(u + 4);
    z.avail_in = uInt(fileSize - 4);
    auto *out = static_cast<Bytef *>(destination);
    const qint64 chunk = 8 << 20;
    int status = Z_OK;
    while (status == Z_OK) {
        const qint64 done = qint64(z.total_out);
        z.next_out = out + done;
        z.avail_out = uInt(std::min<qint64>(chunk, qint64(size) - done));
        if (z.avail_out == 0) {
            // Full: a stream that still holds data is longer than the count.
            Bytef probe;
            z.next_out = &probe;
            z.avail_out = 1;
            status = inflate(&z, Z_NO_FLUSH);
            if (status != Z_STREAM_END || z.total_out != uLong(size))
                status = Z_DATA_ERROR;
            break;
        }
        status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break;  // the stream ended early
        if (ready && (status == Z_OK || status == Z_STREAM_END))
            ready(qint64(z.total_out));
    }
    const bool complete = status == Z_STREAM_END && z.total_out == uLong(size);
    inflateEnd(&z);
    return complete ? 0 : clearFrom(destination, 0, size);
}

// Only a plain file: no link (data files are never written as links, and a
// planted one must not pull another file in) and no pipe or device that could
// block or never end.
bool openPlainFile(QFile &file)
{
    const QFileInfo info(file.fileName());
    return !info.isSymLink() && info.isFile() && file.open(QIODevice::ReadOnly);
}

} // namespace

bool BufferFileFits(const QString &path, qint64 size)
{
    if (size < 0 || size > INT_MAX)
        return false;
    QFile file(path);
    if (!openPlainFile(file))
        return false;
    const qint64 fileSize = file.size();
    if (fileSize == size)
        return true;
    unsigned char count[4];
    if (fileSize < 4 || fileSize > qint64(compressBound(uLong(size))) + 4 || file.read(reinterpret_cast<char *>(count), 4) != 4)
        return false;
    const qint64 declared = (qint64(count[0]) << 24) | (qint64(count[1]) << 16) | (qint64(count[2]) << 8) | count[3];
    return declared == size;
}

int ReadBufferFile(void *destination, int size, const QString &path)
{
    if (!destination || size < 0)
        return 1;
    QFile file(path);
    if (!openPlainFile(file))
        return clearFrom(destination, 0, size);
    const qint64 fileSize = file.size();

    if (!MP_UI_GetBufferCompression()) {
        // The bytes as they are: exactly size of them.
        const qint64 got = file.read(static_cast<char *>(destination), std::min<qint64>(fileSize, size));
        if (got != size || fileSize != size)
            return clearFrom(destination, got, size);
        return 0;
    }

    return readCompressed(file, fileSize, destination, size, nullptr);
}

namespace {

// Bytes of a w x h buffer of bytesPerPixel, or -1 when the size is not
// positive or above what one file routine takes.
int bufferBytes(int width, int height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0)
        return -1;
    const qint64 bytes = qint64(width) * qint64(height) * bytesPerPixel;
    return bytes <= INT_MAX ? int(bytes) : -1;
}

} // namespace

int SaveExposureFiles(CExposure *exposure, const QString &imagePath, const QString &deGhostPath, int mode)
{
    if (!exposure)
        return 1;
    const int imageBytes = bufferBytes(exposure->m_iWidth, exposure->m_iHeight, 6);
    const int mapBytes = bufferBytes(exposure->m_iWidth, exposure->m_iHeight, 2);
    int error = 0;
    if (!exposure->m_bSynthetic) {
        uint16_t *image = exposure->m_pImage;
        if (!image || imageBytes < 0) {
            error = 1;
        } else if (!MP_UI_GetBufferCompression()) {
            error |= WriteBufferFile(reinterpret_cast<const char *>(image), imageBytes, imagePath);
        } else {
            // One scratch buffer for both directions: once the image is
            // encoded, decoding it back must not depend on memory.
            void *scratch = std::malloc(size_t(imageBytes));
            if (!scratch ||
                MP_EncodeRGB48Buffer(image, exposure->m_iWidth, exposure->m_iHeight, mode, scratch) != MP_SUCCESS) {
                error = 1;  // nothing encoded, nothing written
            } else {
                error |= WriteBufferFile(reinterpret_cast<const char *>(image), imageBytes, imagePath);
                MP_DecodeRGB48Buffer(image, exposure->m_iWidth, exposure->m_iHeight, mode, scratch);
            }
            std::free(scratch);
        }
    }
    if (!exposure->m_pDeGhostMap || mapBytes < 0)
        error = 1;
    else
        error |= WriteBufferFile(reinterpret_cast<const char *>(exposure->m_pDeGhostMap), mapBytes, deGhostPath);
    return error;
}

namespace {

// Mode 8 reads fastest as a pipeline: the file is inflated into a scratch
// buffer and each channel's plane is decoded into the image as soon as it is
// complete, while the next plane is still inflating. The result is the one
// of ReadBufferFile and MP_DecodeRGB48Buffer.
int loadZigZagImage(CExposure *e, int imageBytes, const QString &path)
{
    uint16_t *image = e->m_pImage;
    const int w = e->m_iWidth, h = e->m_iHeight;
    const size_t pixels = size_t(w) * size_t(h);
    auto *scratch = static_cast<uint16_t *>(std::malloc(size_t(imageBytes)));
    QFile file(path);
    if (!scratch || !openPlainFile(file)) {
        std::free(scratch);
        return clearFrom(image, 0, imageBytes);
    }
    std::vector<std::thread> decoders;
    int started = 0;
    auto decode = [=](int c) { MP_DecodeRGB48ZigZagChannel(scratch + size_t(c) * pixels, image, w, h, c); };
    const auto ready = [&](qint64 bytes) {
        while (started < 3 && bytes >= qint64(started + 1) * qint64(pixels) * 2) {
            try {
                decoders.emplace_back(decode, started);
            } catch (...) {
                decode(started);  // no thread to be had: decode here
            }
            ++started;
        }
    };
    const int status = readCompressed(file, file.size(), scratch, imageBytes, ready);
    for (std::thread &t : decoders)
        t.join();
    std::free(scratch);
    // A stream that broke off after a plane was decoded leaves nothing of it.
    return status == 0 && started == 3 ? 0 : clearFrom(image, 0, imageBytes);
}

} // namespace

int LoadExposureFiles(CExposure *exposure, const QString &imagePath, const QString &deGhostPath, int mode)
{
    if (!exposure)
        return 1;
    const int imageBytes = bufferBytes(exposure->m_iWidth, exposure->m_iHeight, 6);
    const int mapBytes = bufferBytes(exposure->m_iWidth, exposure->m_iHeight, 2);
    // The de-ghost map is read beside the image, on a thread of its own when
    // one can be started (else after the image, on this thread).
    int mapError = 1;
    int error = 0;
    Helper::RunThreadTeam(2, [&](int part) {
        if (part == 1) {
            if (exposure->m_pDeGhostMap && mapBytes >= 0)
                mapError = ReadBufferFile(exposure->m_pDeGhostMap, mapBytes, deGhostPath);
            return;
        }
        if (exposure->m_bSynthetic)
            return;
        uint16_t *image = exposure->m_pImage;
        if (!image || imageBytes < 0) {
            error = 1;
        } else if (MP_UI_GetBufferCompression() && mode == 8) {
            error = loadZigZagImage(exposure, imageBytes, imagePath);
        } else if (ReadBufferFile(image, imageBytes, imagePath) != 0) {
            error = 1;  // cleared by the reader
        } else if (MP_UI_GetBufferCompression() &&
                   MP_DecodeRGB48Buffer(image, exposure->m_iWidth, exposure->m_iHeight, mode) != MP_SUCCESS) {
            // Still encoded: no picture at all is better than that one.
            std::memset(image, 0, size_t(imageBytes));
            error = 1;
        }
    });
    return error | mapError;
}
