// Style-sheet setters shared by the widget library.
#include "gui/style_sheets.h"

#include <QFont>
#include <QWidget>

#include "gui/main_window_services.h"

namespace GUI {

// Puts style sheets and fonts on widgets; the themed setter replaces the tags first and compares
// afterwards, so an unchanged theme causes no new polish.
void SetStyleSheetIfChanged(QWidget *widget, const QString &sheet)
{
    if (widget && widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

void SetThemedStyleSheet(QWidget *widget, const QString &taggedSheet)
{
    if (!HaveMainWindow())
        return;
    SetStyleSheetIfChanged(widget, ReplaceStyleTags(taggedSheet));
}

QString ToolTipText(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

void SetWidgetFontSize(QWidget *widget, int pointSize)
{
    // Changes a copy of the current font, so family and weight carry over. Unlike in
    // SetStyleSheetIfChanged, widget must not be null.
    QFont font = widget->font();
    font.setPointSize(pointSize);
    widget->setFont(font);
}

void SetWidgetFont(QWidget *widget, int pointSize, bool italic)
{
    QFont font = widget->font();
    font.setPointSize(pointSize);
    font.setItalic(italic);
    widget->setFont(font);
}

} // namespace GUI
