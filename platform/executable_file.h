// Whether a path names a program the user may pick as an external editor:
// Linux programs carry no ".exe", so the test is an executable regular file.
#pragma once

#include <QString>

namespace Helper {

// True when path (after following links) is a regular file that the current
// user may execute. Folders, devices and missing files are not.
bool IsExecutableRegularFile(const QString &path);

} // namespace Helper
