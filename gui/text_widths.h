// Widths that give way to the text a widget shows: the width the design gives
// a label, button or number box holds as long as the text fits, in every
// language, and grows where the text needs more.
#pragma once

#include <QList>

class QWidget;

namespace GUI {

// At least width pixels wide and as wide as the widget's text needs (its size
// hint, which the layout reads once the style sheet applies: for a number box
// the widest of its lowest and highest value), never wider. For widgets in a
// layout.
void SetWidthForText(QWidget *widget, int width);
// The same with a fixed height.
void SetSizeForText(QWidget *widget, int width, int height);
// Widgets in a column that share one fixed width: width pixels, or what the
// widest text among them needs. Measured now and again whenever one of them
// is polished (the window's style sheet reaches a widget only then); a text
// set later is not measured again.
void SetCommonWidthForText(const QList<QWidget *> &widgets, int width);

} // namespace GUI
