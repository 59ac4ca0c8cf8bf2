// The selective painter's colour wheel page: a round hue/whiteness wheel,
// smooth or quantised into 30 hue steps and 6 rings, that marks the colour it
// was opened with and reports the colour the user clicks.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "engine/helper_buffers.h"
#include "gui/base_labels.h"

class QCursor;
class QPushButton;
class CSePa_ColorWheel;

// The square label that draws the two wheel images and reads colours off the
// shown one.
class CSePa_ColorWheelLabel : public GUI::iCBaseLabel
{
    Q_OBJECT
public:
    explicit CSePa_ColorWheelLabel(CSePa_ColorWheel *wheel);
    ~CSePa_ColorWheelLabel() override;

    // Draws both images for the label's current side when that side changed,
    // then places the marker. Without room for a wheel (a radius of 0 or
    // less) both images are dropped and a console line says so.
    void CreateImage();
    // The marker on the shown image's pixels nearest to the wheel's colour;
    // none for black.
    void SetCurrentColorPos();
    // The shown image's pixel at p (label coordinates); transparent black
    // outside the image or without one.
    QColor GetPixelColor(const QPoint &p) const;
    // The pipette over the wheel: sets the override cursor, or changes the
    // one this label set when it differs.
    void UpdateCursor(const QCursor &cursor);
    // Gives back the override cursor when this label set it.
    void RestoreCursor();

    // 0 the smooth wheel, 1 the grated wheel.
    int GetGratingIndex() const { return m_iGratingIndex; }
    void SetGratingIndex(int index) { m_iGratingIndex = index; }
    const QImage &Image(int index) const { return m_Images[index == 1 ? 1 : 0]; }
    QPoint GetMarkerPos() const { return m_MarkerPos; }
    int GetRadius() const { return m_iRadius; }
    QPoint GetCentre() const { return m_Centre; }
    bool IsOverWheel() const { return m_bOverWheel; }

signals:
    void SigColorSelect(QColor colour);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    CSePa_ColorWheel *m_pWheel; // owner
    QPoint m_MarkerPos;         // (0, 0): no marker
    int m_iRadius = 0;
    int m_iGratingIndex = 0;
    bool m_bOverWheel = false;
    bool m_bCursorSet = false; // this label set the application's override cursor
    Helper::CARGB32Buffer m_Pixels[2];
    QImage m_Images[2]; // over m_Pixels: [0] smooth, [1] grated
    QPoint m_Centre;

    void ReleaseImages();
};

// Page 2 of the central controls: the wheel label above a grating toggle and
// a close button.
class CSePa_ColorWheel : public QWidget
{
    Q_OBJECT
public:
    explicit CSePa_ColorWheel(QWidget *parent);
    ~CSePa_ColorWheel() override;

    // The opener's number, sent back with the chosen colour, and the colour
    // to mark.
    void SetRequest(int requestId, const QColor &colour);
    int GetRequestId() const { return m_iRequestId; }
    QColor GetColor() const { return m_Color; }

    CSePa_ColorWheelLabel *Label() const { return m_pLabel; }
    QPushButton *GratingButton() const { return m_pGratingButton; }
    QPushButton *CloseButton() const { return m_pCloseButton; }

signals:
    void SigColorSelect(int requestId, QColor colour);
    void SigClose();

public slots:
    void OnClose();
    void OnGrating();
    void OnColorSelect(QColor colour);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int m_iRequestId = 0;
    QColor m_Color = QColor(0, 0, 0, 0);
    CSePa_ColorWheelLabel *m_pLabel = nullptr;
    QPushButton *m_pGratingButton = nullptr;
    QPushButton *m_pCloseButton = nullptr;

    void CreateButtons();
    // The label: a square of three quarters of the page's smaller side.
    void UpdateLabelSize();
};
