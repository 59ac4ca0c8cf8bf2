// The central image preview: the picture in a panning scroll area at 5 % to
// 1000 %, its zoom and geometry controls in the image tool bar, the before
// picture while the right button is held, and the save button below.
#pragma once

#include <QPixmap>
#include <QRgb>
#include <QScrollArea>

#include "gui/window_parts.h"

class CSession;
class IDockHost;
class HDRSlider;
class QAction;
class QPushButton;
class QToolBar;
class _QPreviewLabel;

// The preview's scroll area: pans by dragging, swaps to the before picture
// while the right button is held, reports double clicks and resizes.
class _QScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit _QScrollArea(QWidget *parent = nullptr);

    bool isPressed() const { return m_bPressed; }
    bool isLeftButtonPress() const { return m_bLeftButton; }
    int dragDistanceSquared() const { return m_iDragDistance; }

signals:
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY, quint32 uiScrollStartX, quint32 uiScrollStartY);
    void sizeUpdated();
    void doubleClick();
    void SigSwapImage(bool bOriginal);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void repaintLabel();

    int m_iPressX = 0, m_iPressY = 0;
    int m_iScrollStartH = 0, m_iScrollStartV = 0;
    bool m_bPressed = false;
    int m_iDragDistance = 0;
    bool m_bLeftButton = false;
};

class HDRImagePreview : public CImagePreviewBase
{
    Q_OBJECT
public:
    // toolBar receives the controls; without one they go into a row above the picture.
    // session: the work shown (its series); host: the window's services. Either
    // may be null (no picture to swap, no theme).
    HDRImagePreview(QWidget *parent, QToolBar *toolBar, CSession *session = nullptr, IDockHost *host = nullptr,
                    QWidget *third = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRImagePreview() override;

    void setImage(const QPixmap &pixmap) override;
    void markChanged(bool modified) override;
    void setRefreshPending(bool pending) override { m_bRefreshPending = pending; }
    bool isRefreshPending() const { return m_bRefreshPending; }
    bool isHdrRefreshNeeded() const override { return false; }
    void saveViewState() override;
    void restoreViewState() override;
    void setHistogramShown(bool shown) override;
    bool isHistogramShown() const override { return m_bHistogramShown; }
    void fitToScreenChecked() override;
    bool isFitChecked() const override;
    void setFitChecked(bool on) override;
    void hidePreviewModeButton() override;
    void showPreviewModeButton() override;
    bool isPreviewModeChecked() const override;
    void setPreviewModeChecked(bool on) override;
    bool isAdditionalChecked() const override;
    void setAdditionalChecked(bool on) override;
    int zoomPercent() const override;
    void updatePreviewModeIcon();
    // The slider text of a running real-time playback (empty: none).
    void setPlaybackCaption(const QString &caption) override;
    QString playbackCaption() const { return m_sPlaybackCaption; }

    // The parts, for the window's full-screen switch and for tests.
    _QScrollArea *scrollArea() const { return m_pScrollArea; }
    _QPreviewLabel *label() const { return m_pLabel; }
    HDRSlider *zoomSlider() const { return m_pZoomSlider; }
    QPushButton *fitButton() const { return m_pFitButton; }
    QPushButton *actualSizeButton() const { return m_pActualSizeButton; }
    QPushButton *previewModeButton() const { return m_pPreviewModeButton; }
    QPushButton *additionalButton() const { return m_pAdditionalButton; }
    QPushButton *saveButton() const { return m_pSaveButton; }
    QSize imageSize() const { return QSize(m_iImageWidth, m_iImageHeight); }

public slots:
    void zoomInClicked() override;
    void zoomOutClicked() override;
    void fitToScreenClicked() override;
    void actualSizeClicked() override;
    void clearImage() override;
    void OnSwapImage(bool bSource) override;
    void fitToScreenResize();
    void wheelZoom(qint32 iDelta, QPoint iPos);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY, quint32 uiScrollStartX, quint32 uiScrollStartY);
    void doubleClick();
    void previewModeToggled(bool bEnabled);
    void sliderValueUpdated();
    void resizeLabel(bool bKeepScrollBarPos);
    void resizeLabel() { resizeLabel(true); }
    void updateFrameColor(bool bAmbient) override;
    void updateMirror() { emit SigMirror(); }
    void updateFlip() { emit SigFlip(); }
    void updateRotateLeft() { emit SigRotateLeft(); }
    void updateRotateRight() { emit SigRotateRight(); }
    void updateStatusBar(QPoint pos, QRgb rgb);
    void saveResultImage() { emit SigSaveResultImage(); }
    void additionalButtonToggled(bool bChecked);
    // Declared for the main window's connections; they carry no behaviour.
    void realTimeModeClicked() {}
    void realTimeModeToggled(bool) {}
    void updateDisplayQuality() {}
    void updateShowLimits() {}
    void updateShowHeatmap() {}
    void updateAlignScroll() {}
    void updateAlignRotate() {}
    void updateAlignZoom() {}
    void updateAlignDetail() {}
    void updateAlignMikro() {}
    void weightZeroClicked() {}
    void weightFullClicked() {}
    void brushTypeIndexChanged() {}
    void weightSliderValueUpdated() {}
    void brushOpacitySliderValueUpdated() {}
    void brushSliderValueUpdated() {}

signals:
    // Never emitted; kept for the main window's connections.
    void weightSliderUpdated();
    void brushOpacitySliderUpdated();
    void brushSliderUpdated();

private:
    QPushButton *makeButton(const char *icon, const char *toolTip, bool checkable);
    void setZoomSilently(int percent);

    QPushButton *m_pPreviewModeButton = nullptr;
    QAction *m_pPreviewModeAction = nullptr;
    bool m_bRefreshPending = false;
    unsigned char m_frameColour[3] = {46, 46, 46};
    HDRSlider *m_pZoomSlider = nullptr;
    QPushButton *m_pActualSizeButton = nullptr, *m_pFitButton = nullptr, *m_pAdditionalButton = nullptr;
    QWidget *m_pSpacer = nullptr;
    QAction *m_pSpacerAction = nullptr;
    QPushButton *m_pCropButton = nullptr, *m_pMirrorButton = nullptr, *m_pFlipButton = nullptr,
                *m_pRotateLeftButton = nullptr, *m_pRotateRightButton = nullptr;
    QList<QAction *> m_geometryActions;  // items shown with the additional button
    CSession *m_pSession = nullptr;  // not owned
    IDockHost *m_pHost = nullptr;     // not owned
    _QScrollArea *m_pScrollArea = nullptr;
    _QPreviewLabel *m_pLabel = nullptr;
    int m_iImageWidth = -1, m_iImageHeight = -1;
    bool m_bHistogramShown = false;
    bool m_bAmbient = false;
    float m_fSavedZoom = 0.0f;
    float m_fSavedScrollH = 0.0f, m_fSavedScrollV = 0.0f;
    QPushButton *m_pSaveButton = nullptr;
    QString m_sPlaybackCaption;
};

// The one preview (set by its constructor, cleared by its destructor; GUI thread).
extern HDRImagePreview *g_pImagePreview;
