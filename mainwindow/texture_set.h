// The painter's texture set on disk: the 64 set files "sp_NNN.dat" of the
// user texture folder and the texture database (".tdb") that carries the
// whole set at 8 bits per channel.
#pragma once

#include <QString>

#include <functional>

namespace TextureSet {

constexpr int kFirstSlot = 800;  // set index i lives in texture slot 800 + i
constexpr int kCount = 64;
constexpr int kSide = 1024;
constexpr qint64 kSetFileBytes = qint64(kSide) * kSide * 6;   // RGB, 16-bit little-endian
constexpr qint64 kDatabaseEntryBytes = qint64(kSide) * kSide * 3;  // RGB, 8-bit

// Receives the fraction (0..1) of the entries done.
using Progress = std::function<void(float)>;

// Result codes shared with the main window's texture functions.
constexpr int kOk = 0;
constexpr int kFailed = -1;
constexpr int kNoPath = -8;
constexpr int kSlotOutside = -10;

// folder + "sp_%03d.dat"; folder is the user texture folder.
QString FilePath(const QString &textureFolder, int index);

// False for a slot outside 800..863.
bool FileExists(const QString &textureFolder, int slot);
// -10 for a slot outside 800..863, else 0 (a missing file is no error).
int RemoveFile(const QString &textureFolder, int slot);
int RemoveAllFiles(const QString &textureFolder);

// path with ".tdb" appended unless it already ends so (any case).
QString DatabasePath(const QString &path);

// Writes all 64 entries; an entry is present when its set file exists and
// its slot holds pixels. The pixels are the high bytes of the set file (the
// slot holds only a halved copy). -8 empty path, -1 when a present set file
// is not a full texture or the database can't be written (an existing
// database is then kept), else 0.
int WriteDatabase(const QString &path, const QString &textureFolder, const Progress &progress = Progress());

// Replaces the set files by the database's entries: present ones rewritten
// (v -> v * 257), absent ones and those beyond the count deleted. The count
// (0..64) and the exact file size are checked first; every new set file is
// staged under a temporary name and renamed only when all were written, the
// deletions come last. -8 empty path, -1 on failure, else 0. Every failure
// before the renames leaves the set files untouched. The caller reloads the
// set slots afterwards.
int ReadDatabase(const QString &path, const QString &textureFolder, const Progress &progress = Progress());

} // namespace TextureSet
