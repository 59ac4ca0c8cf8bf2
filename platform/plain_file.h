// Opening files the program reads as data: only regular files. A FIFO, socket
// or device under an expected name would block the read or never end.
#pragma once

#include <QString>

class QFile;

namespace Helper {

// True for a regular file, also behind a symbolic link.
bool IsRegularFile(const QString &path);

// Opens file read-only when its name is a regular file (a link to one
// counts); false, without opening anything, otherwise.
bool OpenRegularFile(QFile &file);

} // namespace Helper
