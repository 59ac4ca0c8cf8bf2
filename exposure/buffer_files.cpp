// Pixel buffer data files.
#include "exposure/buffer_files.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

#include "engine/engine_settings.h"
#include "platform/atomic_file.h"

int WriteBufferFile(const char *data, int size, const QString &path)
{
    if (!data || size < 0)
        return 1;
    // fromRawData: no copy of the (often large) buffer when it is not compressed.
    const QByteArray raw = QByteArray::fromRawData(data, size);
    const QByteArray bytes = MP_UI_GetBufferCompression() ? qCompress(raw, MP_UI_GetCompressionLevel()) : raw;
    return Helper::WriteFileAtomically(path, bytes) ? 0 : 1;
}

int ReadBufferFile(void *destination, int size, const QString &path)
{
    if (!destination || size < 0)
        return 1;
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (MP_UI_GetBufferCompression() && !bytes.isEmpty())
        bytes = qUncompress(bytes);  // empty for a damaged stream
    const int available = int(std::min<qsizetype>(bytes.size(), size));
    if (available > 0)
        std::memcpy(destination, bytes.constData(), size_t(available));
    if (available < size)
        std::memset(static_cast<char *>(destination) + available, 0, size_t(size - available));
    return available == size ? 0 : 1;
}
