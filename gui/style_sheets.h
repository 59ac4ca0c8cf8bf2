// Setting style sheets on the widgets: only when the text changes, and with
// the theme's STYLE_... tags replaced by the main window.
#pragma once

#include <QString>

class QWidget;

namespace GUI {

// Sets the sheet only when it differs from the current one: every set
// re-polishes the widget.
void SetStyleSheetIfChanged(QWidget *widget, const QString &sheet);

// The sheet with its STYLE_... tags replaced, set when it changed. While no
// main window exists nothing is set, since the bare tags are no valid
// style-sheet text.
void SetThemedStyleSheet(QWidget *widget, const QString &taggedSheet);

// The rich-text form of every tool tip.
QString ToolTipText(const QString &text);

// The widget's font at that point size, the rest of the font kept.
void SetWidgetFontSize(QWidget *widget, int pointSize);
// The same, upright or italic.
void SetWidgetFont(QWidget *widget, int pointSize, bool italic);

} // namespace GUI
