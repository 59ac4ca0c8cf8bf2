// Copying and removing folder trees (project data folders, undo points)
// without following symbolic links: a link inside a tree is never copied
// through and never deleted through, so a planted link cannot make the
// program read or remove files outside the tree.
#pragma once

#include <QString>

namespace Helper {

// Copies the files and subfolders of source into target (subfolders are
// created, the target folder itself too). An existing target file is
// replaced when overwrite is set and is an error otherwise. Symbolic links
// and special files in source are skipped; a subfolder of target that is a
// link is an error. A failure does not stop the remaining copies; true when
// nothing failed. False when source is missing or is itself a link.
bool CopyFolderTree(const QString &source, const QString &target, bool overwrite);

// Removes folder with everything below it. A link is removed as a link (its
// target stays), also when folder itself is one. Stops at the first entry it
// cannot remove and returns false; true when folder is gone or never existed.
bool RemoveFolderTree(const QString &folder);

// True for the names of undo-point folders: "temp" followed by ASCII digits.
bool IsUndoFolderName(const QString &name);

} // namespace Helper
