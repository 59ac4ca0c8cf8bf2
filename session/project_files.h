// The names around a project file, shared by the project reader and writer
// and the undo points, and the file steps of the project writer's swap.
#pragma once

#include <QString>

// For a project file D/B.ext: the folder D, the base name B (the file name
// up to its last ".") and the data folder D/B.ostreldata.
struct SProjectPaths
{
    QString folder, baseName, dataFolder;
};
SProjectPaths ProjectPathsOf(const QString &projectFile);

// Finishes a save of projectFile that was cut short (the program killed
// between the save's renames) and removes every temporary such a save leaves
// beside it: the key files ".B.XXXXXX" with QSettings' lock and temporary
// beside each, the fresh data folders ".B.ostreldata.XXXXXX" and the old ones
// stepped aside (".B.ostreldata.old.XXXXXX"). The save steps the old data
// folder aside, renames the fresh one into place, then renames the new keys
// over the project file. Cut after the first rename, the old data folder
// comes back (the old keys name it); after the second, the complete new keys
// go in. Returns true when it changed the project.
bool RecoverInterruptedProjectSave(const QString &projectFile);

// How many undo copies temp0, temp1, ... a data folder holds without a gap,
// counting at most requested + 1.
int CountUndoCopies(const QString &dataFolder, int requested);

// Reads an undo point's 160 x 120 RGB48 thumbnail (115,200 bytes) into
// buffer; a missing or short file leaves the buffer blank (all zero).
void ReadUndoThumbnail(const QString &file, unsigned short *buffer);

// The project writer's temporaries are created private (0600 / 0700); the
// project gets the modes any new file of the user would get.
void GiveUsualPermissions(const QString &iniFile, const QString &dataFolder);

// Replaces target by source in one step (rename(2) overwrites an existing
// file, unlike QFile::rename).
bool ReplaceByRename(const QString &source, const QString &target);
