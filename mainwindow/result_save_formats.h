// The result's save formats and the print placement.
#pragma once

#include <QRect>
#include <QString>

// Index 0..9 of the save formats by the name's ending (any case), -1 for
// another ending; and the save-dialog filter of an index (empty outside).
int ResultSaveFormatIndex(const QString &fileName);
QString ResultSaveFormatFilter(int index);
// Where an image of width x height lands in the printer's viewport: fitted
// with its aspect kept (fractions dropped), then 90 % of that, centred.
QRect PrintImageRect(const QRect &viewport, int width, int height);
