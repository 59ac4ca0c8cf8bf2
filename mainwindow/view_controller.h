// The main window's view: it builds the central preview and the viewing docks
// and decides what they show after each computation: the merged image or one
// exposure alone (in colour or as its weight map), the histogram, the
// before/after pictures of the swap, the EXIF data. The window's view slots
// hand over to it.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QRect>

#include <functional>

class CCompareDockWidget;
class CExposure;
class CExposureSeries;
class CImagePreviewBase;
class CSession;
class CStageView;
class HDRExifDockwidget;
class HDRHistogramDockWidget;
class HDRInfoDockWidget;
class HDRMainWindow;
class HDRTimelineDockWidget;
class IDockHost;
class IExposure;
class QAction;
class QDialog;
class QToolBar;

// The window's parts the view works with besides its public accessors: the
// docks and bars it hides in full screen, the actions that mark them and the
// stage view. The builder creates them after the controller, so it holds the
// window's pointers and reads them when a command runs.
struct SViewWindowParts
{
    HDRInfoDockWidget *const &infoDock;
    HDRInfoDockWidget *const &startInfoDock;
    CCompareDockWidget *const &compareDock;
    HDRTimelineDockWidget *const &timeline;
    QToolBar *const &toolBar;
    QToolBar *const &imageToolBar;
    QAction *const &postProcessingAct;
    QAction *const &showInfoAct;
    QAction *const &showExifAct;
    QAction *const &showHistogramAct;
    QAction *const &showHistogramMenuAct;
    QAction *const &restoreDefaultWindowStateAct;
    QAction *const &showFullscreenAct;
    QAction *const &compareWindowAct;
    QAction *const &saveAsAct;
    QAction *const &setUndoAct;
    QAction *const &timelineAct;
    CStageView &stageView;
    // The preview's mark that the shown image is out of date.
    std::function<void(bool changed)> markPreviewChanged;
};

class CViewController : public QObject
{
    Q_OBJECT

public:
    // window: the parent of the view's parts and the receiver of their
    // signals; the docks are reached through its accessors once built.
    CViewController(HDRMainWindow &window, SViewWindowParts parts, CSession &session);

    // ---- Building (the window's construction steps) ----
    CImagePreviewBase *createImagePreview(QToolBar *imageToolBar, IDockHost *host);
    void createInfoDocks(HDRInfoDockWidget **info, HDRInfoDockWidget **startPage);
    HDRExifDockwidget *createExifDock();
    HDRHistogramDockWidget *createHistogramDock();
    QDialog *createGradientWindow();

    // ---- What is shown ----
    // After every HDR merge: the merged image, or the exposure shown alone
    // (keepShownExposure), into the preview (showImage) and the histogram
    // dock. False when the series holds no image (the preview is cleared).
    bool refresh(bool keepShownExposure, bool showImage, bool refreshOnly);
    // The histogram of the exposure (or, with fromResult, of the chain's
    // result) at width x height (-1 x -1: the display size) into the
    // histogram dock (toDock) or the preview.
    void updateHistogramDock(IExposure *source, bool fromResult, int width, int height, bool toDock);
    void updateHistogram();
    void showHistogram();
    // The merged result back into the preview, the docks' highlights reset.
    void showResultImage();
    // An exposure alone in colour or as its weight map; shown again in the
    // same form, the merged result returns.
    void displayExposure(CExposure *exposure, bool colour);
    // The before and current pictures of the preview's swap (right button).
    QPixmap sourcePixmap();
    QPixmap currentPixmap();
    static void PixmapFromBuffer(QPixmap *out, const quint16 *buffer, int width, int height);

    // Takes the series (owned from then on; the one before is deleted) as
    // the series the view shows. Null clears it.
    void adoptSeries(CExposureSeries *series);
    // Lets the exposure dock forget which label it marked.
    void resetExposureDisplayFlag();

    // The post-processing dock is shown in the window.
    bool isPostProcessingDockShown() const;

    // The exposure shown alone (null: the merged result) and its form.
    CExposure *displayedExposure() const { return m_pDisplayedExposure; }
    bool isDisplayColour() const { return m_bDisplayColour; }
    // Shows the merged result again, as the exposure shown alone is gone.
    void forgetDisplayedExposure() { m_pDisplayedExposure = nullptr; }
    // Forgets it only when it is exposure and no longer in the series.
    void forgetRemovedExposure(CExposure *exposure);

    // ---- The information dock and the interface toggles ----
    // The info action's check mark, and the information dock's text and
    // visibility.
    bool isShowInfoChecked() const;
    QString infoDockHtml() const;
    void setInfoDockVisible(bool on);
    void setInfoText(const QString &html);
    // The information and EXIF docks follow their actions' check marks.
    void showInfoClicked();
    void showExifClicked();
    // Hides the interface around the preview in full screen, and brings the
    // window, the docks and the tool bar back as they were.
    void showFullscreenClicked();
    // The start page: the work docks to the presets, the stage docks, the
    // viewing docks, the preview and the tool windows hidden.
    void enterStartState();
    // The window's docks and tool bars back in their first places, the
    // window at 80 % of the screen in its middle.
    void restoreDefaultWindowState();
    // After a series or project was opened: the stage it opens in (a
    // project its saved one, photos the post-processing stage), the docks,
    // bars and actions of the open work, the textures loaded.
    void prepareViewAfterLoad(bool fromProject, bool postProcessingStage);

private:
    void showPicture(const QImage &picture);
    // The histogram of source into the dock at the dock's size.
    void histogramIntoDock(IExposure *source);
    bool isPostProcessingStage() const;

    HDRMainWindow &m_window;
    SViewWindowParts m_parts;
    CSession &m_session;
    CExposure *m_pDisplayedExposure = nullptr;
    bool m_bDisplayColour = false;
    // The interface hidden in full screen: the window's normal geometry,
    // whether it was maximized, and the visibility of the exposure, HDR
    // operator, presets, post-processing, histogram, EXIF and information
    // docks, the tool bar and the timeline before.
    static constexpr int kInterfaceWidgets = 9;
    QRect m_rectNormalGeometry{0, 0, -1, -1};
    bool m_bWasMaximized = false;
    bool m_bInterfaceVisible[kInterfaceWidgets] = {};
};
