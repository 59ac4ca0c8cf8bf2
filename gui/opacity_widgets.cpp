// Label, group box and push button painted at their opacity.
#include "gui/opacity_widgets.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextOption>

#include "gui/style_sheets.h"

namespace GUI {

// Paints three Qt widgets at the opacity their owner wrote to m_fOpacity: the label draws its text
// itself, while the group box and the button fill a style option from their current state and let
// the widget style draw it with the faded painter.
COpacityLabel::COpacityLabel(const QString &text, QWidget *parent) : COpacityBase<QLabel>(parent)
{
    setText(text);
}

void COpacityLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    painter.drawText(QRectF(contentsRect()), text(), QTextOption());
}

void COpacityLabel::showEvent(QShowEvent *event)
{
    // The pending sheet is applied before the base handler runs. It is not cleared afterwards, so
    // each later show passes it to SetStyleSheetIfChanged again.
    if (!m_sPendingStyle.isEmpty())
        SetStyleSheetIfChanged(this, m_sPendingStyle);
    QLabel::showEvent(event);
}

COpacityGroupBox::COpacityGroupBox(QWidget *parent) : COpacityBase<QGroupBox>(parent) {}

void COpacityGroupBox::paintEvent(QPaintEvent *)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

COpacityPushButton::COpacityPushButton(QWidget *parent) : COpacityBase<QPushButton>(parent) {}

void COpacityPushButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

} // namespace GUI
