// The folder memory every file dialog shares: keys in "lastsaveformat.ini"
// of the per-user settings folder.
#pragma once

#include <QString>

// The value stored under key as text; empty when "lastsaveformat.ini" does
// not exist or has no such key.
QString GetLastDialogPath(const QString &settingsPath, const QString &key);
// Stores path under key with the platform's separators turned into "/" (on
// Linux a "\\" is part of a name and stays); with stripFileName the part from
// the last "/" on is cut off (a path without "/" is kept whole). The file is
// created when missing.
void SetLastDialogPath(const QString &settingsPath, const QString &path, const QString &key, bool stripFileName);

// The filter last chosen in the image-open dialogs: "FileFilter" in
// "lastfilefilter.ini"; empty when the file or the key is missing.
QString GetLastFileFilter(const QString &settingsPath);
void SetLastFileFilter(const QString &settingsPath, const QString &filter);
