// The one way the program puts a file on disk: the bytes go to a temporary
// file in the target folder, which is renamed over the target only when every
// byte was written. A failed write leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace Helper {

// Writes bytes to path atomically. The folder must exist. On failure returns
// false, keeps any previous file and, when errorText is given, says why.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *errorText = nullptr);

// Streams into the temporary file through writer; writer returns false to
// abandon the write (the previous file is kept).
bool WriteFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &writer,
                         QString *errorText = nullptr);

// Copies a regular file onto target through the same temporary-and-rename
// path, replacing target when it exists; the copy gets the source's
// permissions.
bool CopyFileAtomically(const QString &source, const QString &target, QString *errorText = nullptr);

// The same copy for a file that must be new: the temporary file is renamed to
// target only while nothing has that name, so a file, folder or link that is
// there, or that appears during the copy, stays as it was and the call fails.
bool CopyFileToNewName(const QString &source, const QString &target, QString *errorText = nullptr);

// Renames from to to only while nothing has the name to (checked by the
// rename itself, not before it); false and nothing changed otherwise. Both
// names must be on one file system.
bool RenameWithoutReplacing(const QString &from, const QString &to, QString *errorText = nullptr);

// The temporary files the writes above put beside their target are named
// target + "." + six letters or digits (QSaveFile's own beside such a
// temporary one more). A write cut short by the end of the program leaves
// them. Removes those of target: regular files of exactly those names; a
// link or folder of such a name stays.
void RemoveInterruptedWrites(const QString &target);
// The same for every target in folder whose name matches targetPattern (a
// regular expression for the whole file name).
void RemoveInterruptedWritesIn(const QString &folder, const QString &targetPattern);

// For a writer that streams a large file: hands what was written to out so
// far to the system and asks it to start putting it on the disk without
// waiting for it, so that the sync before the rename has little left to wait
// for. False when the buffered bytes could not be written; a device that is
// no file only flushes.
bool StartWritingOut(QIODevice &out);

} // namespace Helper
