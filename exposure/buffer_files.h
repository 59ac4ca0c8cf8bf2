// Raw pixel buffers as data files: the bytes as they are, or zlib-compressed
// through qCompress (a 4-byte big-endian length, then the stream) while the
// engine's buffer compression is on. The files carry no header; the caller
// knows the size. Safe to call from worker threads.
#pragma once

#include <QString>

// Writes size bytes to path through a temporary file and a rename. 0 on
// success, 1 when the file could not be written (an older file stays).
int WriteBufferFile(const char *data, int size, const QString &path);

// Reads size bytes from path into destination. Never reads past what the
// file holds: a missing, short or undecodable file clears what it cannot
// fill and gives 1; 0 when all size bytes came from the file.
int ReadBufferFile(void *destination, int size, const QString &path);
