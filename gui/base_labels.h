// The label bases on which the tool windows draw their image views: one with
// a float border (CBaseLabel) and one with an integer border (iCBaseLabel).
#pragma once

#include <QColor>
#include <QLabel>
#include <QPointF>
#include <QRect>
#include <QRectF>

class QPainter;

namespace GUI {

class CBaseLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CBaseLabel(QWidget *parent = nullptr);

    // Widths <= 0 store 0.
    void SetBorderWidth(float w);
    float GetBorderWidth() const { return m_fBorderWidth; }
    // The contents rectangle shrunk by the border on every side, or the zero
    // rectangle when twice the border does not fit in both directions.
    QRectF GetDrawRect() const;
    // The pixmap's rectangle at the origin, or the zero rectangle.
    QRectF GetPixmapRect() const;
    // p over the contents size, each coordinate clamped to 0..1. The contents
    // origin is not subtracted.
    QPointF WidgetToRelative(const QPoint &p) const;
    // One-pixel frame through the corner pixels of the contents rectangle in
    // the theme's border colour; nothing when that colour is unknown.
    void DrawBorder(QPainter *painter) const;
    // The theme's background colour; black when it is unknown.
    QColor GetBackgroundColor() const;

private:
    float m_fBorderWidth = 0.0f;
};

class iCBaseLabel : public QLabel
{
    Q_OBJECT
public:
    explicit iCBaseLabel(QWidget *parent = nullptr);

    void SetBorderWidth(int w);
    int GetBorderWidth() const { return m_iBorderWidth; }
    // The contents rectangle with its corners moved inward by the border, or
    // the null rectangle (0, 0)-(-1, -1) when it is not larger than twice it.
    QRect GetDrawRect() const;
    QRect GetPixmapRect() const;
    QRect GetContentsRect() const;
    QPointF WidgetToRelative(const QPoint &p) const;
    QColor GetBackgroundColor() const;

private:
    int m_iBorderWidth = 0;
};

} // namespace GUI

// An empty pixmap on the label (nothing for a null label).
void ClearLabelPixmap(QLabel *label);
