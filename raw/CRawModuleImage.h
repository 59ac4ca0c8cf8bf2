// The large preview of the RAW adjustment dialog: zoom and pan, the
// unprocessed image while the right button is held, the composition grid,
// and the colour (pipette) and rotation (horizon line) picks.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <functional>

#include "raw/CRawModuleLabel.h"

class CRawModule;
class CRawModuleControls;
class CRawModuleHistogramm;
class CShortcutManager;

// The overlay settings the preview reads from the dialog's controls.
struct SRawModuleGridSettings
{
    bool enabled = false;
    float size = 0.5f;     // relative 0..1
    float opacity = 0.5f;  // relative 0..1
};

struct SRawModuleRotateSettings
{
    bool showAngle = true;
    int lineWidth = 1;
};

// The rotation slider (minutes of arc); valid false when there is none.
struct SRawModuleRotateSlider
{
    bool valid = false;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
};

// What the preview reads from the dialog's controls. Each missing function
// is answered by the dialog's controls panel (grid control, rotation picker,
// rotation slider), or with its default without one (grid off, angle shown
// with width 1, no slider).
struct SRawModuleImageLinks
{
    std::function<SRawModuleGridSettings()> grid;
    std::function<SRawModuleRotateSettings()> rotate;
    std::function<SRawModuleRotateSlider()> rotateSlider;
};

class CRawModuleImage : public CRawModuleLabel
{
    Q_OBJECT
public:
    enum EMode
    {
        eIDLE = 0,
        ePANNING = 1,
        ePICK_COLOR = 2,
        ePICK_ROTATE = 3
    };

    // module: the dialog (also the parent unless another is given); null
    // for a preview outside a dialog, which then uses the one that exists.
    explicit CRawModuleImage(CRawModule *module, QWidget *parent = nullptr);
    ~CRawModuleImage() override;

    Helper::CGrowingBuffer<unsigned short> *GetCalcBuffer() override;
    void OnImageShown(const SImageRef &image) override;

    void SetLinks(const SRawModuleImageLinks &links) { m_Links = links; }
    // The histogram that follows every shown image; null for none.
    void SetHistogram(CRawModuleHistogramm *histogram) { m_pHistogram = histogram; }

    void Init();
    void ClearImage();

    float GetMaxZoom() const;
    bool CanZoom() const;
    float GetZoomRelative() const;
    void SetZoomRelative(float t);
    void SetZoom(float zoom);
    void MultiplyZoom(float factor);
    void ZoomToActualSize(const QPointF &point, float factor);
    QPointF MapToImagePosRel(const QPoint &p) const;
    bool IsOnImage(const QPoint &p) const;
    void ConnectShortcuts(CShortcutManager *manager);
    // The view geometry for the current size, zoom and pixmap.
    void CalcDrawRect();

    int GetMode() const { return m_eMode; }
    float GetZoom() const { return m_fZoom; }
    QPointF GetCentre() const { return QPointF(m_dCentreX, m_dCentreY); }
    QRectF GetTarget() const { return QRectF(m_dTargetX, m_dTargetY, m_dTargetW, m_dTargetH); }
    int GetRotatePhase() const { return m_iRotatePhase; }
    int GetRotateNew() const { return m_iRotateNew; }
    int GetRotateAxis() const { return m_iRotateAxis; }
    bool IsRotateInBounds() const { return m_bRotateInBounds; }
    QLineF GetRotateLine() const { return m_RotateLine; }
    bool IsGridDrawn() const { return m_bGridDrawn; }
    bool IsMouseOverImage() const { return m_bMouseOverImage; }
    // The allowed-range pie's radius for the current line; 0 when it is not
    // drawn (angle display off or a line shorter than 50 pixels).
    double RotatePieRadius() const;

    // The correction in degrees that turns a line at angle degrees
    // (counter-clockwise, 0..360) horizontal or vertical, -45..+45; at exactly
    // 45, 135, 225 and 315 degrees the next axis is taken (+45).
    static double RotationCorrection(double angle);
    // The axis 0..3 (0, 90, 180, 270 degrees) the line is nearest to once the
    // current rotation (minutes of arc) is taken into account.
    static int RotationAxis(double angle, int rotateCurrent);

signals:
    void SigPickColor(bool on);
    void SigSetColor(QColor colour);
    void SigPickRotate(bool on);
    void SigSetRotate(int value);

public slots:
    void OnWheel(int delta);
    void OnZoomIn();
    void OnZoomOut();
    void OnPickColor(bool on);
    void OnPickRotate(bool on);
    void OnResetZoom();
    void OnAbort();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void OnIdleUpdate() override;

private:
    bool HaveViewAreas() const;
    // The dialog: the one given at construction, else the one that exists.
    CRawModule *Frame() const;
    void StartPickingRotate();
    void PickRotate(const QPoint &p);
    void UpdateRotateLine(const QPoint &p);
    bool PickColor(const QPoint &p);
    void DrawGrid(QPainter &painter);
    void DrawRotateFeedback(QPainter &painter);
    void UpdateWidgetUnderCursor();
    // From the links when set, else from the dialog's controls.
    CRawModuleControls *Controls() const;
    SRawModuleGridSettings GridSettings() const;
    SRawModuleRotateSettings RotateSettings() const;
    SRawModuleRotateSlider RotateSlider() const;

    CRawModule *m_pModule = nullptr;
    CRawModuleHistogramm *m_pHistogram = nullptr;
    SRawModuleImageLinks m_Links;
    int m_eMode = eIDLE;
    bool m_bMouseOverImage = false;
    bool m_bResetZoomPending = false;
    bool m_bGridDrawn = false;
    float m_fZoom = 1.0f;
    double m_dCentreX = 0.5;
    double m_dCentreY = 0.5;
    double m_dFitScaleX = 1.0;
    double m_dFitScaleY = 1.0;
    double m_dLastMouseX = 0.0;
    double m_dLastMouseY = 0.0;
    double m_dTargetX = 0.0;
    double m_dTargetY = 0.0;
    double m_dTargetW = 0.0;
    double m_dTargetH = 0.0;
    QImage m_BackBuffer;
    int m_iRotatePhase = 1;
    int m_iRotateCurrent = 0;
    int m_iRotateNew = 0;
    int m_iRotateLimit = 0;
    int m_iRotateAxis = 0;
    bool m_bRotateInBounds = false;
    QLineF m_RotateLine;
};
