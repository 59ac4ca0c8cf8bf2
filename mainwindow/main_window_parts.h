// The factories through which the main window builds its central preview,
// docks and tool windows (their bases are in gui/window_parts.h). The start-up
// installer sets them; a factory left empty makes the window build its hidden
// stand-in (mainwindow/stand_in_windows.h) instead.
#pragma once

#include <QString>

#include <functional>

#include "gui/window_parts.h"

class QDialog;
class QToolBar;
class QWidget;
class HDRPositionPicker;


// ---------------------------------------------------------------- factories

// One factory per part the window builds through a higher layer. Each returns
// a new object owned by the given parent. GUI thread only.
struct SMainWindowParts
{
    // The central preview; it fills toolBar (the image tool bar) with its controls.
    std::function<CImagePreviewBase *(QWidget *parent, QToolBar *toolBar)> imagePreview;
    std::function<CInfoDockBase *(const QString &title, QWidget *parent)> infoDock;
    std::function<CExifDockBase *(const QString &title, QWidget *parent)> exifDock;
    std::function<CHistogramDockBase *(const QString &title, QWidget *parent)> histogramDock;
    // The gradient preset chooser (hidden until shown).
    std::function<QDialog *(QWidget *parent)> gradientWindow;
    // The presets dock; its parent is the main window.
    std::function<CPresetsDockBase *(const QString &title, QWidget *parent)> presetsDock;
    // The timeline dock of the undo points; its parent is the main window.
    std::function<CTimelineDockBase *(const QString &title, QWidget *parent)> timelineDock;
    // The exposure dock; its parent is the main window, whose slots it drives.
    std::function<CExposureDockBase *(const QString &title, QWidget *parent)> exposureDock;
    // The post-processing dock; its parent is the main window.
    std::function<CPostProcessingDockBase *(const QString &title, QWidget *parent)> postProcessingDock;
    // The history browser and the variant browser (hidden until shown).
    std::function<CHistoryViewBase *(QWidget *parent)> historyView;
    std::function<CAlgorithmBrowserBase *(QWidget *parent)> algorithmBrowser;
    // Painters and the compare window the post-processing dock opens (the
    // window is the parent of the one instance each keeps).
    // The stencil painter on an RGB48 image, modally; true when accepted.
    std::function<bool(QWidget *window, const quint16 *image, int width, int height)> stencilPainter;
    // The selective painter on the current image, modally; true when accepted.
    std::function<bool(QWidget *window)> selectivePainter;
    // Builds the selective painter (hidden, a project participant, object
    // name "selective_painter_window"); it must also be an
    // ISelectivePainterModel.
    std::function<QWidget *(QWidget *parent)> selectivePainterWindow;
    // The compare window, modally: 0 accepted, 1 rejected, 2 closed under control.
    std::function<int(QWidget *window, const SSRCompareData &data)> compareWindow;
    // The geometry painter on a geometry picker's 32 shapes, modally, with the
    // caption: it writes the shapes back into the picker and emits the
    // picker's valueUpdated(); false only when closed under control.
    std::function<bool(QWidget *window, HDRPositionPicker *picker, const QString &caption)> geometryPainter;
    // The HDR operator dock "HDR Algorithmen"; its parent is the main window.
    std::function<CHDROperatorDockBase *(const QString &title, QWidget *parent)> hdrOperatorDock;
};

// Replaces every factory (an empty function means "build the stand-in").
void SetMainWindowParts(const SMainWindowParts &parts);
const SMainWindowParts &GetMainWindowParts();
