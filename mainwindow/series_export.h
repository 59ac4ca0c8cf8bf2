// The file names and tone curves of a series written to image files.
#pragma once

#include <QString>

// File k of a chosen name ("shot.tif", 2 -> "shot_02.tif").
QString SeriesFileName(const QString &chosen, int k);
// The 65,536-entry tone curve of an exponent (single precision, truncated).
void BuildExposureCurve(float exponent, quint16 *table);
