// Parsing of the metadata texts that FreeImage renders for a photograph's
// EXIF tags (FreeImage_TagToString), and the HTML table rows the EXIF dock
// shows. The CExposure EXIF members (LoadExif, ReadExifSections,
// ReadExifSection, ReadDateTime, the GPS helpers) are defined in
// exposure/exposure_exif.cpp on top of these functions.
#pragma once

#include <QString>

#include <FreeImage.h>

#include <cstdint>

// FreeImage_TagToString of the tag as a QString (UTF-8, or Latin-1 when the
// bytes are no UTF-8). FreeImage renders into one process-wide buffer; this
// call serialises the rendering, so loader threads may use it at once.
QString ExifTagText(FREE_IMAGE_MDMODEL model, FITAG *tag);

// Tag bytes (a key, a description, a rendered value) as a QString: UTF-8, or
// Latin-1 when the bytes are no UTF-8; empty for null.
QString ExifDecodeTagBytes(const char *bytes);

// The leading integer of a text as C's atoi reads it ("100 100" gives 100),
// 0 when the text starts with no number. Values beyond int are clamped.
int ExifLeadingInt(const QString &text);

// An ExposureTime text as FreeImage renders it: "num/den unit" (for example
// "1/250 sec") or "whole unit" ("2 sec"). The unit is the text after the last
// blank.
struct SExposureTimeText
{
    float fSeconds = 0.0f;  // num / den; den when the text has no "/"; 0 when den is 0
    QString sDisplay;       // "1/%i unit" snapped to the usual shutter speeds, "%i unit"
                            // for a second or more, else the text unchanged
};
SExposureTimeText ParseExifExposureTime(const QString &text);

// Capture time stamp from a "yyyy:mm:dd hh:mm:ss" text: seconds since
// 1980-01-01 00:00:00, no time zone. -1 when the year lies outside 1980..2054
// or the month outside 1..12.
// Held in 64 bits: 32 bits would overflow in 2048.
int64_t ExifDateTimeToStamp(const QString &text);

// A GPS coordinate text "degrees:minutes:seconds.hundredths" (for example
// "48:8:23.45" or "1:21:30.00") as decimal degrees, accumulated in single
// precision. The reference ("N", "S", "E", "W") gives the sign: south and
// west are negative. Returns false (and leaves *degrees alone) when the text
// is no coordinate.
bool ExifGpsTextToDegrees(const QString &text, const QString &reference, float *degrees);

// One row of a section table; the texts are HTML-escaped here. An empty
// description gives the "&nbsp;" cell.
QString ExifTableRow(const QString &key, const QString &value, const QString &description);
