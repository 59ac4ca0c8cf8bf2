// The executable-file test of the editor paths.
#include "platform/executable_file.h"

#include <QFileInfo>

namespace Helper {

bool IsExecutableRegularFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace Helper
