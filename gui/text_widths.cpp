// Widths that give way to the text a widget shows.
#include "gui/text_widths.h"

#include <QEvent>
#include <QPointer>
#include <QSizePolicy>
#include <QWidget>

#include <algorithm>

namespace {

// Measures a column of widgets when one of them is polished, that is once
// the style sheet of the window they sit in applies to them: measured
// before, a widget made without a parent would be measured in the plain
// style.
class CCommonWidth : public QObject
{
public:
    CCommonWidth(const QList<QWidget *> &widgets, int width) : QObject(widgets.first()), m_iWidth(width)
    {
        for (QWidget *widget : widgets) {
            m_Widgets << widget;
            widget->installEventFilter(this);
        }
        apply();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && !m_bApplying)
            apply();
        return false;
    }

private:
    void apply()
    {
        m_bApplying = true;
        int common = m_iWidth;
        for (QWidget *widget : std::as_const(m_Widgets))
            if (widget)
                common = std::max(common, widget->sizeHint().width());
        for (QWidget *widget : std::as_const(m_Widgets))
            if (widget)
                widget->setFixedWidth(common);
        m_bApplying = false;
    }

    QList<QPointer<QWidget>> m_Widgets;
    const int m_iWidth;
    bool m_bApplying = false;
};

} // namespace

namespace GUI {

void SetWidthForText(QWidget *widget, int width)
{
    // A layout gives a widget of fixed policy its size hint, bounded below by
    // the minimum: the design's width until the text needs more.
    widget->setMinimumWidth(width);
    widget->setMaximumWidth(QWIDGETSIZE_MAX);
    QSizePolicy policy = widget->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Fixed);
    widget->setSizePolicy(policy);
    // Until a layout sets it, the widget has the design's width.
    widget->resize(width, widget->height());
}

void SetSizeForText(QWidget *widget, int width, int height)
{
    SetWidthForText(widget, width);
    widget->setFixedHeight(height);
}

void SetCommonWidthForText(const QList<QWidget *> &widgets, int width)
{
    if (!widgets.isEmpty())
        new CCommonWidth(widgets, width);
}

} // namespace GUI
