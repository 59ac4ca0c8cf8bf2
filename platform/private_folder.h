// A folder only the current user can reach, for files the program hands to
// other programs: nobody else may plant, link or read what lies there.
#pragma once

#include <QString>
#include <QStringList>

namespace Helper {

// Creates path (its parents as usual, the folder itself with mode 0700), or
// checks that an existing one is a real folder of the current user (not a
// link) and restricts it to 0700. False, with the reason, otherwise.
bool EnsurePrivateFolder(const QString &path, QString *errorText = nullptr);

// Removes the regular files directly inside folder whose names match one of
// the wildcard patterns; links, folders and other entries stay, and no link
// is followed. Returns the removed paths in name order.
QStringList RemoveRegularFiles(const QString &folder, const QStringList &patterns);

} // namespace Helper
