// Read-only opening of regular files.
#include "platform/plain_file.h"

#include <QFile>
#include <QFileInfo>

namespace Helper {

bool IsRegularFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool OpenRegularFile(QFile &file)
{
    return IsRegularFile(file.fileName()) && file.open(QIODevice::ReadOnly);
}

} // namespace Helper
