// File types and program entries of the current user on a freedesktop system:
// shared-mime-info packages and .desktop entries in the user's XDG data folder.
// This is where the program's project file type is registered.
#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// $XDG_DATA_HOME when it is an absolute path, otherwise HOME/.local/share.
QString UserDataFolder();

// MIME type name for a dotted type name: "Tavorin.Project" gives
// "application/x-tavorin-project". Empty when the name holds anything but
// letters, digits, '.', '-' and '+', or is empty.
QString MimeTypeForTypeName(const QString &typeName);

// True for ".name" where name is non-empty and free of path and glob
// characters.
bool IsValidExtension(const QString &extension);

// The MIME types that the compiled shared-mime-info databases (the user's and
// those of XDG_DATA_DIRS) give to a file name ending in extension, by their
// glob patterns. Empty when none does.
QStringList MimeTypesOfExtension(const QString &extension);

// Writes the user's package for one MIME type: its comment and, when
// extension is not empty, the glob "*" + extension. On failure returns false
// with the file concerned and the reason.
bool WriteUserMimePackage(const QString &mimeType, const QString &comment, const QString &extension,
                          QString *filePath, QString *errorText);

// Exec value of a desktop entry that opens one file with the program:
// the program path quoted and escaped as the Desktop Entry rules ask, then %f.
QString DesktopExecLine(const QString &programPath);

// Desktop file id for a program file name: characters other than letters,
// digits, '_', '-' and '.' become '-', and ".desktop" is appended.
QString DesktopIdForProgram(const QString &programFileName);

// Writes the user's desktop entry desktopId: an application entry (not shown
// in menus) named name that opens files of mimeType with the program.
bool WriteUserDesktopEntry(const QString &desktopId, const QString &name, const QString &programPath,
                           const QString &mimeType, QString *filePath, QString *errorText);

// Rebuilds the user's MIME and desktop caches with update-mime-database and
// update-desktop-database when they are installed; absent tools are skipped.
void RefreshUserDesktopDatabases();

} // namespace Platform
