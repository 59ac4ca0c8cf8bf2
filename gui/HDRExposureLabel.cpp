// Clickable thumbnail label.
#include "gui/HDRExposureLabel.h"

#include "gui/main_window_services.h"

// A framed label of 104 x 60 pixels that turns mouse events into signals and draws its highlight
// through a style sheet. The visible border and m_bHighlighted are set side by side, because
// updateStyle alone leaves the flag as it was. Presses, setHighlighted and the keep and block
// switches all work on that one flag.
HDRExposureLabel::HDRExposureLabel(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    setFixedSize(104, 60);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void HDRExposureLabel::setHighlighted(bool on)
{
    if (!m_bHighlightable)
        return;
    updateStyle(on);
    m_bHighlighted = on;
}

void HDRExposureLabel::updateStyle(bool highlighted)
{
    QString sheet;
    // With the default base width of 2 the highlighted border is 6 pixels.
    if (highlighted)
        sheet = QStringLiteral("QLabel { border-radius: 1px; border-style: solid; border-width: %1px; "
                               "border-color: #dddddd; background: #STYLE_BACKGROUND; }")
                    .arg(m_iBorderWidth + 4);
    else
        sheet = QStringLiteral("QLabel { border-radius: STYLE_BORDERRADIUS-2; border-style: solid; "
                               "border-width: %1px; border-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, "
                               "stop: 0 #STYLE_BORDERCOLOR+2, stop: 1 #STYLE_BORDERCOLOR+3); "
                               "background: #STYLE_BACKGROUND; }")
                    .arg(1);
    setStyleSheet(ReplaceStyleTags(sheet));
}

void HDRExposureLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (m_bClicksBlocked)
        return;
    // Read before clicked() goes out: a slot may call setHighlighted, and the toggle below still
    // starts from the state before the press, overwriting what the slot set.
    const bool was = m_bHighlighted;
    emit clicked();
    if (!m_bHighlightable)
        return;
    if (was && m_bKeepHighlight) {
        updateStyle(true);
        m_bHighlighted = true;
    } else {
        updateStyle(!was);
        m_bHighlighted = !was;
    }
}

void HDRExposureLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void HDRExposureLabel::enterEvent(QEnterEvent *event)
{
    emit entered();
    QLabel::enterEvent(event);
}

void HDRExposureLabel::leaveEvent(QEvent *event)
{
    emit left();
    QLabel::leaveEvent(event);
}
