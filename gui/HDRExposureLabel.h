// The small clickable thumbnail of the docks and tiles: it reports presses,
// double clicks and pointer entry and exit, and can be highlighted by a
// thicker light border. A press toggles the highlight after `clicked()` went
// out, so a slot reading the label sees the state before the click.
#pragma once

#include <QLabel>

class HDRExposureLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HDRExposureLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Only while highlightable: restyles and remembers the state.
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_bHighlighted; }
    // Applies the highlighted or the normal border; the state itself stays.
    void updateStyle(bool highlighted);

    // Off: neither clicks nor setHighlighted change the highlight.
    void setHighlightable(bool on) { m_bHighlightable = on; }
    bool isHighlightable() const { return m_bHighlightable; }
    // On: a click on a highlighted label leaves it highlighted.
    void setKeepHighlight(bool on) { m_bKeepHighlight = on; }
    // On: presses emit nothing and change nothing.
    void setClicksBlocked(bool on) { m_bClicksBlocked = on; }
    // Base border width in pixels; the highlighted border is 4 wider.
    void setBorderWidth(int width) { m_iBorderWidth = width; }
    int borderWidth() const { return m_iBorderWidth; }

signals:
    void clicked();
    void doubleClicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_bHighlighted = false;
    bool m_bHighlightable = true;
    bool m_bKeepHighlight = false;
    bool m_bClicksBlocked = false;
    int m_iBorderWidth = 2;
};
