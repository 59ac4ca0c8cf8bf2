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
// file holds and never allocates by what the file claims: a missing, short,
// over-long or undecodable file, a compressed file whose 4-byte count is not
// size, or a path that is a link or not a plain file leaves destination
// cleared (raw files: the part it could not fill) and gives 1; 0 when all
// size bytes came from the file.
int ReadBufferFile(void *destination, int size, const QString &path);

// True when path is a plain file that can hold a buffer of size bytes: raw,
// exactly size bytes; compressed, a 4-byte count equal to size and a stream
// no longer than zlib's bound for it. Either form is accepted (the option
// may have changed since the save). Reads 4 bytes at most.
bool BufferFileFits(const QString &path, qint64 size);

class CExposure;

// The data files of one exposure (the save and load jobs of a project):
// unless the exposure is synthetic its full RGB48 image (through the codec in
// mode when buffer compression is on) at imagePath, always its full de-ghost
// map at deGhostPath. 0 when everything was written or read, 1 otherwise.
// The save leaves the image equal to what a later load yields (the codec is
// lossy) and never leaves it encoded; a load that fails leaves the affected
// buffer cleared.
int SaveExposureFiles(CExposure *exposure, const QString &imagePath, const QString &deGhostPath, int mode);
int LoadExposureFiles(CExposure *exposure, const QString &imagePath, const QString &deGhostPath, int mode);
