// Closing the shown series for a new project: the tool windows close, the
// session forgets its series and edits, and the docks, actions and stage go
// back to the start page. The window's new-project slot hands over to it.
#pragma once

#include <QString>

#include <functional>

class CAlgorithmBrowserBase;
class CCompareDockWidget;
class CCropWindow;
class CGeometryPainter;
class CImagePreviewBase;
class CPresetsDockBase;
class CRawModule;
class CSequencePlayer;
class CSession;
class CStencilPainter;
class CTextureLibrary;
class CViewController;
class HDRExposureDockWidget;
class HDRHistoryView;
class HDRInfoDockWidget;
class HDROperatorDockWidget;
class HDRPanoramaView;
class HDRPostProcessingDockWidget;
class HDRTimelineDockWidget;
class QAction;

// The parts of the window a new project resets, as the window holds them
// when the reset runs (tool windows created on first use may be null).
struct SProjectResetParts
{
    CSession *session;
    CTextureLibrary *textures;
    CViewController *view;
    HDRHistoryView *historyWindow;
    CAlgorithmBrowserBase *algorithmBrowser;
    CSequencePlayer *sequencePlayer;
    CStencilPainter *stencilPainter;
    CGeometryPainter *geometryPainter;
    CRawModule *rawModule;
    CCropWindow *cropWindow;
    CCropWindow *seriesCropWindow;
    HDRPanoramaView *panoramaWindow;
    CImagePreviewBase *imagePreview;
    HDRExposureDockWidget *exposureDock;
    CPresetsDockBase *presetsDock;
    HDRPostProcessingDockWidget *postProcessingDock;
    HDROperatorDockWidget *operatorDock;
    CCompareDockWidget *compareDock;
    HDRTimelineDockWidget *timeline;
    HDRInfoDockWidget *infoDock;
    HDRInfoDockWidget *startInfoDock;
    QAction *showFullscreenAct;
    QAction *saveAct;
    QAction *saveAsAct;
    QAction *postProcessingAct;
    QAction *setUndoAct;
    QAction *getUndoAct;
    QAction *timelineAct;
    QAction *showInfoAct;
    // The start page's text.
    const QString &infoBackgroundHtml;
    // The window's record of the open work, cleared.
    bool &exampleProject;
    bool &fitPreviewPending;
    int &mergeCount;
    // The hand-off file's values.
    QString &pluginType;
    QString &sourcePath;
    QString &exportImage;
    QString &importPath;
    QString &exportPath;

    // Where the window must act.
    // -1 when the user keeps the unsaved changes.
    std::function<int()> askDiscardChanges;
    std::function<void()> stopPresetPreviewTimer;
    std::function<void(const QString &sourceApplication, const QString &pluginType)> setImportApplication;
    std::function<void()> editExposureLatitude;
    std::function<void(bool keepShownExposure, bool showImage, bool refreshOnly)> refreshHDRView;
    std::function<void()> resetHDROperatorDock;
    std::function<void(int level)> setUndoLevel;
    std::function<void(bool full)> fillMainToolBar;
    std::function<void(int stage)> switchWorkStage;
    std::function<void()> updateWindowTitle;
};

class CProjectReset
{
public:
    explicit CProjectReset(SProjectResetParts parts);

    // False when the user keeps unsaved changes (nothing is reset then);
    // true when nothing was open or it was closed.
    bool run();

private:
    SProjectResetParts m_parts;
};
