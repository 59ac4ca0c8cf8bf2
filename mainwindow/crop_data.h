// The crop record the crop windows fill and the image writer reads, and the
// painter through which the writer prints a record's subtitle.
#pragma once

#include <functional>

#include "session/crop_record.h"

class QPainter;

// Prints the record's subtitle over the painter's whole device with the crop
// view's subtitle layout, without the background box (the writer darkens that
// box itself).
void PaintCropSubtitle(QPainter *painter, const SCropData *crop);

// The subtitle painter the image writer uses. The main window installs the
// result crop window's (null restores PaintCropSubtitle). GUI thread.
typedef std::function<void(QPainter *, const SCropData *)> SubtitlePainter;
void SetSubtitlePainter(SubtitlePainter painter);
const SubtitlePainter &GetSubtitlePainter();
