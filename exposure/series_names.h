// The texts the exposure series builds from its exposures: the camera
// description of the master (make, model, ISO), the camera name derived from
// it, and the proposed name of the result file. CExposureSeries::GetCameraInfo,
// GetCameraName and GetResultFileName pass their exposure list here.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class CExposure;

// The 30 maker names the Make tag is normalised to, in the order they are tried.
const QStringList &CameraMakerNames();

// One exposure's camera description from its EXIF make, model and ISO: the
// make normalised to a maker name and dropped when the model names a maker,
// model cut to 25 and make to 20 characters, " - ISO <n>" after the model when
// withIso is set and iso > 0, capitalised maker names written as in the list.
// Texts of one character or less are left out; empty make and model give "".
QString CameraInfoText(const QString &make, const QString &model, int iso, bool withIso);
// The description of every exposure whose m_bMaster flag is set, one after the
// other (a series has one master); "" without a master.
QString CameraInfoOfExposures(const QVector<CExposure *> &exposures, bool withIso);

// "Unknown" for an empty description. Otherwise, when fileNameSafe is set,
// every character outside letters, digits, "-+()_" and blank becomes "_" and
// surrounding white space is trimmed.
QString CameraNameFromInfo(const QString &info, bool fileNameSafe);
// CameraNameFromInfo of the masters' description with the ISO part.
QString CameraNameOfExposures(const QVector<CExposure *> &exposures, bool fileNameSafe);

// Joins file names without extension: names sorted ignoring case (descending
// when descending is set), the prefix all of them share kept once, e.g.
// IMG_0041, IMG_0042, IMG_0043 -> IMG_0041_2_3. When that is longer than
// maxLength: the first name, "_" and the second remainder, "___" and the last
// remainder (which may still be longer than maxLength). "" for no names.
QString ResultFileNameFromNames(QStringList names, bool descending, int maxLength);
// The proposal from the file names of the exposures that are not synthetic;
// names sort in descending order when the images were handed over by
// "Lightroom" (the main window's import application).
QString ResultFileNameOfExposures(const QVector<CExposure *> &exposures, const QString &importApplication,
                                  int maxLength);
