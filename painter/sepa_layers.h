// A layer of the painter view scaled into a copy of the visible part of the
// view, drawn in bands of rows on threads of their own.
#pragma once

#include <QImage>
#include <QRect>

// Draws image scaled to target (out's own coordinates) into out with
// CompositionMode_Source, in `bands` bands of rows (at least one). Each band
// is an image of its own over out's rows with a painter of its own, so no
// two painters share an image; a scaled row's pixels depend on that row
// alone, so the bands give the pixels one painter over the whole of out
// gives. image is only read.
void SePa_ScaleIntoBands(const QImage &image, const QRect &target, QImage &out, int bands);

// The bands SePa_ScaleIntoBands takes for rows rows on this machine: one a
// thread of its pool and the caller, none of fewer than 32 rows.
int SePa_LayerBands(int rows);
