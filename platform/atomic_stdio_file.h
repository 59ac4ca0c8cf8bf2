// Atomic writing for libraries that write through a C stream (FreeImage's
// savers): the stream is a temporary file in the target folder, renamed over
// the target only when every byte reached the disk.
#pragma once

#include <QString>

#include <cstdio>
#include <functional>

namespace Helper {

// Creates a temporary file beside path (a hidden name starting with "." and
// the target's name; beside the file a symbolic link points at, which is
// written through), opens it for reading and writing and hands the stream
// to writer. When writer returns true and flushing, syncing and closing
// succeed, the file gets the target's permissions (those of the file it
// replaces, else the usual ones for a new file) and is renamed onto path.
// Otherwise the temporary file is removed, any previous file at path is left
// as it was, false is returned and errorText (when given) says why. The
// folder must exist; path must not be a folder.
bool WriteStreamAtomically(const QString &path, const std::function<bool(FILE *)> &writer,
                           QString *errorText = nullptr);

} // namespace Helper
