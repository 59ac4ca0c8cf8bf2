// Finding the image files of a batch source folder: the endings a batch
// takes, the listing (optionally with its sub-folders) and the order.
#pragma once

#include <QString>
#include <QStringList>

// The 50 file endings batch processing loads, lower case with their dot.
const QStringList &BatchImageExtensions();
// Whether the path ends with one of them (any letter case).
bool HasBatchImageExtension(const QString &path);

struct SBatchFileSearch
{
    QStringList files;      // the image files, ordered by their lower-case paths
    int listedCount = 0;    // files seen before the ending filter
    int skippedLinks = 0;   // symbolic links left out (never followed)
};

// Lists the files of folder (and of all its sub-folders with recursive),
// keeps those with a batch ending and sorts them by lower-case path.
// Symbolic links, to files or folders, are not followed and not listed.
SBatchFileSearch FindBatchImageFiles(const QString &folder, bool recursive);
