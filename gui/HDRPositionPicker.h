// The editor of an operator's parameters that are not plain sliders: a point
// on the image (position), a line, a six-point tone curve, a colour on the
// colour wheel, and the 32 geometry areas that confine an operator. The value
// is one 1024-byte block (128 points of x, y), the exact payload of the
// operator's parameter; the post-processing dock copies it out on
// valueUpdated(). Position and colour can also be picked by clicking into the
// central image preview (an application-wide capture).
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include "gui/global_state_receiver.h"

class QEvent;
class QMouseEvent;
class QPushButton;
class QShowEvent;
class QSpinBox;
class QStackedWidget;

namespace GUI {
class CComboBox;
}

typedef float f32;

// The square view the points are dragged on. Positions are relative to the
// view (0..1 each, origin top left).
class HDRPositionPickerLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HDRPositionPickerLabel(QWidget *parent);

signals:
    void mouseMove(f32 x, f32 y);
    // A move with the left button held.
    void mouseDrag(f32 x, f32 y);
    void mousePress(f32 x, f32 y);
    void mouseRelease(f32 x, f32 y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void relativePosition(const QMouseEvent *event, f32 *x, f32 *y) const;
};

class HDRPositionPicker : public QWidget, public IGlobalStateReceiver
{
    Q_OBJECT
public:
    // The modes (fixed at construction) and the catalogue elements that make them.
    static constexpr int kModePosition = 0;  // "position"
    static constexpr int kModeLine = 1;      // "line"
    static constexpr int kModeCurve = 3;     // "spline"
    static constexpr int kModeColor = 4;     // "color"
    static constexpr int kModeGeometry = 5;  // "geometry"

    // The value block: 128 points of two floats, 1024 bytes.
    static constexpr int kPoints = 128;
    static constexpr int kFloats = 2 * kPoints;
    static constexpr int kBlockBytes = kFloats * int(sizeof(f32));
    // Geometry: 32 areas of 8 floats (4 points); float 0 of an area is its kind.
    static constexpr int kGeometryAreas = 32;
    // Curve presets: family 0 gradation, 1 effect; combo entry 0 is "custom".
    static constexpr int kCurvePresets = 11;
    // The view's side in pixels (its height shrinks to fit a landscape image).
    static constexpr int kViewSize = 233;

    // family: curve mode only, 0 gradation presets, 1 effect presets, any
    // other value no preset combo.
    HDRPositionPicker(int mode, const QString &title, QWidget *parent, int family);
    // Ends a pick on the central preview that this picker still runs.
    ~HDRPositionPicker() override;

    int mode() const { return m_iMode; }

    // ---- Set-up by the post-processing dock ---------------------------------
    // Arranges the header row for the mode; the constructor calls it.
    void setMode(int mode);
    void setDefaultPoint(f32 x, f32 y, int index);
    // The marker kind of a position (0..3) and the curve's colour channel (0..7).
    void setPositionType(int type);
    void setSplineChannel(int channel);
    // Selects the default preset of the family's combo, applies it and makes
    // the curve the default block.
    void setSplinePreset(int family, int entry);
    // Colour mode only: components 0..1 (truncated to 0..255) or 0..255.
    void setDefaultColor(f32 r, f32 g, f32 b);
    void setDefaultColorRGB(int r, int g, int b);
    void resetToDefaults(bool redraw);

    // ---- Values ------------------------------------------------------------
    // Stores point index (colour mode: the wheel position and its colour) and
    // shows it in the spin boxes.
    void setPoint(f32 x, f32 y, int index);
    // As an interactive move: constrained, stored and redrawn.
    void movePoint(f32 x, f32 y, int index);
    // Colour mode only.
    void setColor(f32 r, f32 g, f32 b);
    void setColorRGB(int r, int g, int b);
    void updatePreview();
    // Shows the preset the curve matches (within 0.05) without applying it.
    void selectMatchingSplinePreset();
    // Copy the 1024-byte value or default block to dst.
    void getValues(void *dst) const;
    void getDefaultValues(void *dst) const;
    // Floats 8 * area .. 8 * area + 7; null pointers are skipped.
    void getGeometryShape(f32 *x0, f32 *y0, f32 *x1, f32 *y1, f32 *x2, f32 *y2, f32 *x3, f32 *y3,
                          int area) const;
    // An area of 32 or more is ignored.
    void setGeometryShape(f32 x0, f32 y0, f32 x1, f32 y1, f32 x2, f32 y2, f32 x3, f32 y3, int area);
    void emitValueUpdated();
    // Fits the spin box ranges and the view height to the current image.
    void adaptToImage();

    // ---- Helpers -----------------------------------------------------------
    // The rule of an interactive move of point index, applied in place.
    void constrainPoint(f32 *x, f32 *y, int index) const;
    static void colorToWheelPosition(int r, int g, int b, f32 *x, f32 *y);
    static void wheelPositionToColor(f32 x, f32 y, int *r, int *g, int *b);
    // The curve file ("x1", "y1" .. "x6", "y6"); also the curve clipboard.
    void saveSplineFile(const QString &path);
    void loadSplineFile(const QString &path);

    // ---- Parts (null where the mode does not create them) ------------------
    HDRPositionPickerLabel *view() const { return m_pView; }
    QPushButton *pipetteButton() const { return m_pPipetteButton; }
    QPushButton *positionButton() const { return m_pPositionButton; }
    // index 0..2: first, second, third.
    QSpinBox *spinBox(int index) const;
    QLabel *spinLabel(int index) const;
    GUI::CComboBox *gradationCombo() const { return m_pGradationCombo; }
    GUI::CComboBox *effectCombo() const { return m_pEffectCombo; }
    QPushButton *toClipboardButton() const { return m_pToClipboardButton; }
    QPushButton *fromClipboardButton() const { return m_pFromClipboardButton; }
    QPushButton *saveCurveButton() const { return m_pSaveButton; }
    QPushButton *loadCurveButton() const { return m_pLoadButton; }
    QStackedWidget *stackedWidget() const { return m_pStackedWidget; }
    // The point under the mouse in the view, -1 for none.
    int hoveredPoint() const { return m_iHoveredPoint; }

    // IGlobalStateReceiver: the pick on the central image preview.
    void OnGlobalStateBegin() override;
    void OnGlobalStateEnd() override;
    bool GlobalEventFilter(QObject *watched, QEvent *event) override;
    // The pick's event handling; true finishes the pick.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The value block changed; the operator is to be recalculated.
    void valueUpdated();

public slots:
    void spinboxEditingFinished();
    void comboBoxIndexChanged(int index);
    void mouseMove(f32 x, f32 y);
    void mouseDrag(f32 x, f32 y);
    void mousePress(f32 x, f32 y);
    void mouseRelease(f32 x, f32 y);
    void pipetteButtonClicked();
    void OnPositionButtonClicked();
    void toClipboardButtonClicked();
    void fromClipboardButtonClicked();
    void saveButtonClicked();
    void loadButtonClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void hoverTest(f32 x, f32 y);
    // The header's sheets, once, at the first show.
    void applyHeaderStyles();
    void setPresetCombosToCustom();
    // The three spin boxes of colour mode, silently.
    void showColour(int r, int g, int b);
    // Curve entry (1..11) of the family into the value block; redraws and
    // emits valueUpdated().
    void applySplinePreset(int family, int entry);
    void startPick(QPushButton *button, bool *underMouse);
    f32 &px(int index) { return m_values[2 * index]; }
    f32 &py(int index) { return m_values[2 * index + 1]; }

    bool m_bSized = false;
    bool m_bHeaderStyled = false;
    int m_iMode = -1;
    f32 m_values[kFloats] = {};
    f32 m_defaults[kFloats] = {};
    int m_iCurveFamily = 0;
    int m_iCurveDefaultPreset = 1;
    int m_iCurveChannel = 0;
    int m_iPositionType = 0;
    int m_iHoveredPoint = -1;
    QLabel *m_pTitleLabel = nullptr;
    QStackedWidget *m_pStackedWidget = nullptr;
    QPushButton *m_pPipetteButton = nullptr;
    QPushButton *m_pPositionButton = nullptr;
    QLabel *m_pLabels[3] = {};
    QSpinBox *m_pSpinBoxes[3] = {};
    GUI::CComboBox *m_pGradationCombo = nullptr;
    GUI::CComboBox *m_pEffectCombo = nullptr;
    QPushButton *m_pToClipboardButton = nullptr;
    QPushButton *m_pFromClipboardButton = nullptr;
    QPushButton *m_pSaveButton = nullptr;
    QPushButton *m_pLoadButton = nullptr;
    HDRPositionPickerLabel *m_pView = nullptr;
    QWidget *m_pControlPage = nullptr;
    bool m_bPressed = false;
    bool m_bPipetteUnderMouse = false;
    bool m_bPositionUnderMouse = false;
    // Whether the pick that runs now is this picker's (for the destructor).
    bool m_bPicking = false;
};
