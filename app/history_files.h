// File names of the history records in the per-user "History/" folder.
#pragma once

#include <QString>

// The thumbnail beside a record: "hist_<n>.ini" becomes "image_<n>.png" in the
// same folder (only the file name changes: the folder may contain "hist_").
QString HistoryThumbnailFile(const QString &entryFile);
