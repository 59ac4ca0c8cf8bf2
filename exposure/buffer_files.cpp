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

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/CExposure.h"
#include "exposure/rgb48_codec.h"
#include "platform/atomic_file.h"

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

} // namespace

int ReadBufferFile(void *destination, int size, const QString &path)
{
    if (!destination || size < 0)
        return 1;
    // Only a plain file: no link (data files are never written as links, and a
    // planted one must not pull another file in) and no pipe or device that
    // could block or never end.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return clearFrom(destination, 0, size);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return clearFrom(destination, 0, size);
    const qint64 fileSize = file.size();

    if (!MP_UI_GetBufferCompression()) {
        // The bytes as they are: exactly size of them.
        const qint64 got = file.read(static_cast<char *>(destination), std::min<qint64>(fileSize, size));
        if (got != size || fileSize != size)
            return clearFrom(destination, got, size);
        return 0;
    }

    // qCompress layout: the uncompressed count (4 bytes, big-endian), then a
    // zlib stream. The count must be the size the caller expects, and a
    // stream longer than zlib's bound for that size cannot be ours; both are
    // checked before anything is allocated.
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
    // Inflates into the destination and stops at its end: Z_BUF_ERROR for a
    // stream that holds more, a short length for one that holds less.
    uLongf produced = uLongf(size);
    const int status = uncompress(static_cast<Bytef *>(destination), &produced, u + 4, uLong(fileSize - 4));
    if (status != Z_OK || produced != uLongf(size))
        return clearFrom(destination, 0, size);
    return 0;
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

int LoadExposureFiles(CExposure *exposure, const QString &imagePath, const QString &deGhostPath, int mode)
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
        } else if (ReadBufferFile(image, imageBytes, imagePath) != 0) {
            error = 1;  // cleared by the reader
        } else if (MP_UI_GetBufferCompression() &&
                   MP_DecodeRGB48Buffer(image, exposure->m_iWidth, exposure->m_iHeight, mode) != MP_SUCCESS) {
            // Still encoded: no picture at all is better than that one.
            std::memset(image, 0, size_t(imageBytes));
            error = 1;
        }
    }
    if (!exposure->m_pDeGhostMap || mapBytes < 0)
        error = 1;
    else
        error |= ReadBufferFile(exposure->m_pDeGhostMap, mapBytes, deGhostPath);
    return error;
}
