// A structural check of Photoshop files before FreeImage decodes them: its
// decoder trusts the section lengths and the run-length counts of the merged
// picture, and a file whose counts do not match its data makes it write far
// outside its row buffer.
#pragma once

#include <QByteArray>
#include <QString>

// True when the file's sections fit in it and its merged picture's data is
// complete: raw data of the full size, or run-length rows that each decode to
// exactly one row inside their stated byte counts. Files with compressions
// other than these two pass (FreeImage refuses them itself).
bool PsdDataIsConsistent(const QByteArray &file);
bool PsdFileIsConsistent(const QString &path);
