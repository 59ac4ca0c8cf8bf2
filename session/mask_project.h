// The selective painter's share of a project: "SelectivePainter.ini" with its
// records and one buffer file per occupied mask, in the folder
// "SelectivePainter" of the project's data folder.
#pragma once

#include <QSize>
#include <QString>

#include <exception>

class CSePa_ImageContainer;
class CSePa_MaskContainer;
class CSePa_PaintParams;

namespace SePaProject {

// The painter's folder inside a project's data folder.
QString Folder(const QString &dataFolder);

// Writes the records, the type settings and the occupied masks and composite
// images; nothing when the masks were never created. False (with the reason
// in error) when the folder, a buffer file or the INI file could not be
// written.
bool Save(CSePa_MaskContainer &masks, CSePa_ImageContainer &images, const CSePa_PaintParams &params,
          const QString &dataFolder, QString *error = nullptr);

// Releases masks and images, then reads them back. No painter file: true
// with neither. imageSize is the project's image: a stored mask resolution
// below 1 or beyond it (either way round), or a composite image resolution
// other than the masks', fails before anything is allocated. A failure
// leaves masks and images released and the paint records as read so far.
// fault receives the exception of a damaged folder for the painter's
// system-error report (Helper::CExceptionIOFailure for settings or buffer
// files that cannot be read, Helper::CExceptionInvalidParameter for
// resolutions that do not fit); a version this program does not know fails
// without one.
bool Load(CSePa_MaskContainer &masks, CSePa_ImageContainer &images, CSePa_PaintParams &params,
          const QString &dataFolder, const QSize &imageSize, QString *error = nullptr,
          std::exception_ptr *fault = nullptr);

} // namespace SePaProject
