// The view's parts and what they show.
#include "mainwindow/view_controller.h"
#include "mainwindow/stage_view.h"

#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QToolBar>

#include <iostream>
#include <utility>

#include "docks/HDRExifDockwidget.h"
#include "docks/HDRExposureDockWidget.h"
#include "docks/HDRGradientWindow.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRHistogramDockWidget.h"
#include "docks/HDRImagePreview.h"
#include "docks/HDRInfoDockWidget.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "exposure/IExposure.h"
#include "mainwindow/HDRMainWindow.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"
#include "tools/CCompareDockWidget.h"
#include "tools/HDRTimelineDockWidget.h"

namespace {

// A viewing dock, hidden, with its object name.
template <typename Dock>
Dock *buildDock(const QString &title, QWidget *parent, const char *objectName)
{
    // The parent owns the dock as its Qt child. Qt matches docks by object name when a window's
    // state is saved and restored, so each name must be unique and stay unchanged.
    Dock *dock = new Dock(title, parent);
    dock->setObjectName(QString::fromLatin1(objectName));
    dock->setVisible(false);
    return dock;
}

} // namespace

// As a child of the window, the controller is deleted with it. Copying parts copies its
// references, so docks and actions created later are still seen through m_parts. The two fields
// m_pDisplayedExposure and m_bDisplayColour tie the methods together: displayExposure sets them,
// refresh and showResultImage clear the pointer, and the histogram and swap methods read it to
// choose between one exposure and the merged series. The pointer does not own the exposure, so it
// must be cleared before or as soon as the series lets that exposure go.
CViewController::CViewController(HDRMainWindow &window, SViewWindowParts parts, CSession &session)
    : QObject(&window), m_window(window), m_parts(parts), m_session(session)
{
}

// ------------------------------------------------------------ building

CImagePreviewBase *CViewController::createImagePreview(QToolBar *imageToolBar, IDockHost *host)
{
    const double step = MP_GetTime();
    HDRMainWindow *w = &m_window;
    CImagePreviewBase *preview = new HDRImagePreview(w, imageToolBar, &m_session, host);
    // The window takes ownership of the preview here. It and its tool bar stay hidden until
    // prepareViewAfterLoad shows them.
    w->setCentralWidget(preview);
    preview->setVisible(false);
    imageToolBar->setVisible(false);
    connect(preview, &CImagePreviewBase::showLimitsClicked, w, &HDRMainWindow::showLimitsClicked);
    connect(preview, &CImagePreviewBase::showHeatmapClicked, w, &HDRMainWindow::showHeatmapClicked);
    connect(preview, &CImagePreviewBase::geometryClicked, w, &HDRMainWindow::geometryClicked);
    connect(preview, &CImagePreviewBase::alignScrollClicked, w, &HDRMainWindow::alignScrollClicked);
    connect(preview, &CImagePreviewBase::alignRotateClicked, w, &HDRMainWindow::alignRotateClicked);
    connect(preview, &CImagePreviewBase::alignZoomClicked, w, &HDRMainWindow::alignZoomClicked);
    connect(preview, &CImagePreviewBase::alignDetailClicked, w, &HDRMainWindow::alignDetailClicked);
    connect(preview, &CImagePreviewBase::alignMikroClicked, w, &HDRMainWindow::alignMikroClicked);
    // The save button asks for the target file (the result output's slot).
    connect(preview, &CImagePreviewBase::SigSaveResultImage, w, qOverload<>(&HDRMainWindow::saveResultImage));
    connect(preview, &CImagePreviewBase::SigPreviewModeToggled, w, &HDRMainWindow::previewModeToggled);
    connect(preview, &CImagePreviewBase::SigImageCrop, w, &HDRMainWindow::OnImageCrop);
    connect(preview, &CImagePreviewBase::SigMirror, w, &HDRMainWindow::Mirror);
    connect(preview, &CImagePreviewBase::SigFlip, w, &HDRMainWindow::Flip);
    connect(preview, &CImagePreviewBase::SigRotateLeft, w, &HDRMainWindow::RotateLeft);
    connect(preview, &CImagePreviewBase::SigRotateRight, w, &HDRMainWindow::RotateRight);
    LogStep(step, "createImagePreview");
    return preview;
}

// Both docks come back through the out pointers, which must not be null. The two are of the same
// class; the modes set below make the second one the start page.
void CViewController::createInfoDocks(HDRInfoDockWidget **info, HDRInfoDockWidget **startPage)
{
    HDRMainWindow *w = &m_window;
    auto make = [w](const QString &title) { return new HDRInfoDockWidget(title, w); };

    double step = MP_GetTime();
    *info = make(HDRMainWindow::tr("Informationen"));
    (*info)->setObjectName(QStringLiteral("m_pInfoDockWidget"));
    (*info)->setVisible(false);
    // Only the information dock reports being closed. The start page gets an empty title bar
    // widget instead, which leaves it without a close button or a handle to drag.
    connect(*info, &HDRInfoDockWidget::closeClicked, w, &HDRMainWindow::infoDockClosed);
    LogStep(step, "createInfoDock");

    step = MP_GetTime();
    *startPage = make(QString());
    (*startPage)->setObjectName(QStringLiteral("m_pInfoDockWidgetStart"));
    (*startPage)->setVisible(true);
    (*startPage)->setStartPageMode(true);
    (*startPage)->setTitleBarWidget(new QWidget());
    (*startPage)->setFixedSizeMode(false);
    LogStep(step, "createInfoDockStart");
}

HDRExifDockwidget *CViewController::createExifDock()
{
    const double step = MP_GetTime();
    auto *dock = buildDock<HDRExifDockwidget>(HDRMainWindow::tr("Exif-Informationen"), &m_window, "m_pExifDock");
    connect(dock, &HDRExifDockwidget::closeClicked, &m_window, &HDRMainWindow::exifDockClosed);
    LogStep(step, "createExifDock");
    return dock;
}

HDRHistogramDockWidget *CViewController::createHistogramDock()
{
    const double step = MP_GetTime();
    auto *dock =
        buildDock<HDRHistogramDockWidget>(HDRMainWindow::tr("HDR-Histogramm"), &m_window, "m_pHistogramDock");
    // These signals go to the window's slots, which hand over to updateHistogram and showHistogram
    // below, so the dock needs no knowledge of this controller.
    connect(dock, &HDRHistogramDockWidget::updateHistogram, &m_window, &HDRMainWindow::updateHistogram);
    connect(dock, &HDRHistogramDockWidget::showHistogram, &m_window, &HDRMainWindow::showHistogram);
    connect(dock, &HDRHistogramDockWidget::closeClicked, &m_window, &HDRMainWindow::histogramDockClosed);
    LogStep(step, "createHistogramDock");
    return dock;
}

QDialog *CViewController::createGradientWindow()
{
    const double step = MP_GetTime();
    QDialog *gradient = new HDRGradientWindow(&m_window);
    gradient->setObjectName(QStringLiteral("gradient_window"));
    gradient->setVisible(false);
    LogStep(step, "createGradientWindow");
    return gradient;
}

// ------------------------------------------------------ what is shown

bool CViewController::isPostProcessingStage() const
{
    return m_session.isPostProcessingStage();
}

void CViewController::showPicture(const QImage &picture)
{
    // A null picture leaves the preview as it is, so a failed rendering does not blank the image
    // on screen.
    if (!picture.isNull())
        m_window.imagePreview()->setImage(QPixmap::fromImage(picture));
}

void CViewController::histogramIntoDock(IExposure *source)
{
    // The dock's own size is asked for each time, so the histogram is drawn to fit after the dock
    // has been resized.
    const QSize box = m_window.histogramDock()->histogramSize();
    updateHistogramDock(source, false, box.width(), box.height(), true);
}

// Brings m_pDisplayedExposure in line with the series first, then draws, and hands the series to
// the exposure dock last. The check against the series compares addresses only, so an exposure
// that has already been deleted is dropped without being read.
bool CViewController::refresh(bool keepShownExposure, bool showImage, bool refreshOnly)
{
    CExposureSeries *series = m_session.series();
    HDRExposureDockWidget *exposureDock = m_window.exposureDock();
    // A missing series and an empty one are treated alike: preview, remembered exposure and
    // exposure dock are all cleared. The false result tells the caller that there is nothing to
    // show.
    if (!series || series->m_exposures.isEmpty()) {
        m_window.imagePreview()->clearImage();
        m_pDisplayedExposure = nullptr;
        if (exposureDock) {
            exposureDock->setExposureSeries(nullptr, refreshOnly);
            exposureDock->resetLabelHighlights();
        }
        return false;
    }

    // An exposure shown alone must still belong to the series.
    if (m_pDisplayedExposure && !series->m_exposures.contains(m_pDisplayedExposure))
        m_pDisplayedExposure = nullptr;

    // Three cases follow. Without keepShownExposure, or with no exposure shown alone, the merged
    // image is drawn. An exposure shown as its weight map gets both its map and its histogram
    // redrawn. An exposure shown in colour gets only its picture redrawn. For example,
    // refresh(true, true, false) with a weight map on screen keeps that map, while refresh(false,
    // true, false) replaces it with the merged image.
    if (!keepShownExposure || !m_pDisplayedExposure) {
        if (showImage) {
            showPicture(series->CreatePixmap(0, 0));
            histogramIntoDock(series);
        }
        // Done even when showImage is false: the exposure is then forgotten and its label loses
        // the highlight although the preview was not redrawn.
        m_pDisplayedExposure = nullptr;
        if (exposureDock)
            exposureDock->resetLabelHighlights();
    } else if (!m_bDisplayColour) {
        if (showImage) {
            showPicture(m_pDisplayedExposure->CreateWeightMapPixmap(0, 0));
            histogramIntoDock(m_pDisplayedExposure);
        }
    } else if (showImage) {
        showPicture(m_pDisplayedExposure->CreatePixmap(0, 0));
    }
    if (exposureDock)
        exposureDock->setExposureSeries(series, refreshOnly);
    return true;
}

void CViewController::updateHistogramDock(IExposure *source, bool fromResult, int width, int height, bool toDock)
{
    HDRHistogramDockWidget *histogram = m_window.histogramDock();
    // The channel switches are read from the dock on each call, also when the histogram is meant
    // for the preview, so both places show the same channels.
    const SHistogramChannels c = histogram->channels();
    QPixmap pixmap;
    // A source takes precedence over fromResult. With no source, the result is used only if
    // fromResult is set and a chain exists; otherwise the pixmap stays null.
    if (source) {
        const QImage picture =
            source->CreateHistogramPixmap(width, height, c.luminance, c.red, c.green, c.blue, c.cumulative);
        if (!picture.isNull())
            pixmap = QPixmap::fromImage(picture);
    } else if (fromResult && m_session.postProcessing()) {
        // The chain's main result; a box of -1 x -1 is the result's own size.
        CPostProcessing::CreateResultHistogramPixmap(&pixmap, width, height, c.luminance, c.red, c.green, c.blue,
                                                     c.cumulative);
    }
    // Without a new histogram the target keeps what it shows.
    if (pixmap.isNull())
        return;
    if (toDock)
        histogram->setHistogramPixmap(pixmap);
    else
        m_window.imagePreview()->setImage(pixmap);
}

// Redraws the histogram in the dock, and in the preview too if one is on screen there. In the
// post-processing stage the source is the chain's result; in the other stages it is the exposure
// shown alone or, failing that, the merged series.
void CViewController::updateHistogram()
{
    CExposureSeries *series = m_session.series();
    if (!series)
        return;
    const QSize box = m_window.histogramDock()->histogramSize();
    if (!isPostProcessingStage()) {
        // The casts give both branches the common base type, which the conditional operator needs
        // because the two classes are otherwise different pointer types.
        IExposure *source = m_pDisplayedExposure ? static_cast<IExposure *>(m_pDisplayedExposure)
                                                 : static_cast<IExposure *>(series);
        updateHistogramDock(source, false, box.width(), box.height(), true);
    } else if (m_session.postProcessing()) {
        updateHistogramDock(nullptr, true, box.width(), box.height(), true);
    }
    // The preview holds a picture of the histogram, not a live view, so it has to be drawn again
    // when the data or the channels change.
    if (m_window.imagePreview()->isHistogramShown())
        showHistogram();
}

void CViewController::showHistogram()
{
    CExposureSeries *series = m_session.series();
    if (!series)
        return;
    if (!isPostProcessingStage()) {
        IExposure *source = m_pDisplayedExposure ? static_cast<IExposure *>(m_pDisplayedExposure)
                                                 : static_cast<IExposure *>(series);
        // No box is given here, since the histogram fills the preview instead of the dock.
        updateHistogramDock(source, false, -1, -1, false);
    } else {
        if (!m_session.postProcessing())
            return;
        // Only the size is wanted from this call and the returned buffer is ignored: the histogram
        // takes the dimensions of the picture it replaces.
        int width = 0, height = 0;
        m_window.getDisplayImageBuffer(&width, &height);
        updateHistogramDock(nullptr, true, width, height, false);
    }
    // updateHistogram tests this mark to decide whether the preview's histogram must follow a
    // change. The early returns above leave it unset, as no histogram was drawn then.
    m_window.imagePreview()->setHistogramShown(true);
}

void CViewController::showResultImage()
{
    // With a series, the preview, the EXIF data and the histogram all go back to the merged state,
    // the EXIF data being that of the master exposure. Without one, only the label highlights are
    // reset.
    if (CExposureSeries *series = m_session.series()) {
        showPicture(series->CreatePixmap(0, 0));
        m_window.exifDock()->updateExifInfo(series->m_pMaster);
        histogramIntoDock(series);
        m_pDisplayedExposure = nullptr;
    }
    if (HDRExposureDockWidget *exposureDock = m_window.exposureDock())
        exposureDock->resetLabelHighlights();
    // A presets dock that is hidden keeps its highlights.
    CPresetsDockBase *presets = m_window.presetsDock();
    if (presets && presets->isVisible())
        presets->resetLabelHighlights();
}

void CViewController::displayExposure(CExposure *exposure, bool colour)
{
    if (!exposure)
        return;
    // Works as a toggle on exposure and form together. Asking for A in colour shows A; asking for
    // A in colour again brings back the merged result; asking for A as a weight map instead
    // changes the form and keeps A on screen. showResultImage clears the remembered exposure, so a
    // third identical request shows A again.
    if (m_pDisplayedExposure == exposure && m_bDisplayColour == colour) {
        showResultImage();
        m_window.switchWorkStage(1);
        return;
    }
    showPicture(colour ? exposure->CreatePixmap(0, 0) : exposure->CreateWeightMapPixmap(0, 0));
    histogramIntoDock(exposure);
    // Set before switchWorkStage, so that anything the stage change redraws already finds the new
    // exposure and form.
    m_pDisplayedExposure = exposure;
    m_bDisplayColour = colour;
    m_window.exifDock()->updateExifInfo(exposure);
    m_window.switchWorkStage(1);
}

// ------------------------------------------------------------ swap images

QPixmap CViewController::sourcePixmap()
{
    // The picture before the current step: the merged HDR image when post-processing, the master
    // exposure otherwise. If there is no buffer, the returned pixmap is null.
    int width = 0, height = 0;
    const quint16 *buffer = isPostProcessingStage() ? m_window.getHDRImageBuffer(&width, &height)
                                                    : m_window.getMasterImageBuffer(&width, &height);
    QPixmap pixmap;
    PixmapFromBuffer(&pixmap, buffer, width, height);
    return pixmap;
}

QPixmap CViewController::currentPixmap()
{
    QPixmap pixmap;
    int width = 0, height = 0;
    // The stage is tested first, so an exposure still remembered from the HDR stage does not stand
    // in for the post-processing result. After that comes the exposure shown alone, in its current
    // form, and last the merged image. If none of these exists, the pixmap is null.
    if (isPostProcessingStage()) {
        const quint16 *buffer = m_window.getResultImageBuffer(&width, &height);
        PixmapFromBuffer(&pixmap, buffer, width, height);
    } else if (m_pDisplayedExposure) {
        const QImage picture = m_bDisplayColour ? m_pDisplayedExposure->CreatePixmap(0, 0)
                                                : m_pDisplayedExposure->CreateWeightMapPixmap(0, 0);
        if (!picture.isNull())
            pixmap = QPixmap::fromImage(picture);
    } else if (m_session.series() && m_window.exposureDock()) {
        const quint16 *buffer = m_window.getHDRImageBuffer(&width, &height);
        PixmapFromBuffer(&pixmap, buffer, width, height);
    }
    return pixmap;
}

void CViewController::PixmapFromBuffer(QPixmap *out, const quint16 *buffer, int width, int height)
{
    // On unusable input *out is left untouched. Callers pass a fresh pixmap and so get a null one
    // back, which they can test with isNull.
    if (!out || !buffer || width <= 0 || height <= 0)
        return;
    // The image is not needed afterwards and is moved into the conversion, which lets Qt reuse its
    // memory instead of copying it.
    QImage picture = CreatePixmapFromRGB48(buffer, width, height, width, height);
    if (!picture.isNull())
        *out = QPixmap::fromImage(std::move(picture));
}

void CViewController::adoptSeries(CExposureSeries *series)
{
    // Adopting deletes the series held before, so handing in the current one again must do
    // nothing; otherwise the session could be left with a deleted series.
    if (series == m_session.series())
        return;
    // The exposure shown alone belongs to the old series and may be deleted with it, so the
    // pointer is cleared first.
    m_pDisplayedExposure = nullptr;
    m_session.adoptSeries(series, true);
}

void CViewController::resetExposureDisplayFlag()
{
    HDRExposureDockWidget *exposureDock = m_window.exposureDock();
    if (exposureDock && m_session.series())
        exposureDock->resetExposureDisplayFlag(m_session.series());
}

bool CViewController::isPostProcessingDockShown() const
{
    // isVisibleTo asks whether the dock would be visible if the window were, so the answer does
    // not depend on the window itself being on screen yet.
    const QWidget *dock = m_window.postProcessingDock();
    return dock && dock->isVisibleTo(&m_window);
}

void CViewController::forgetRemovedExposure(CExposure *exposure)
{
    CExposureSeries *series = m_session.series();
    // Call this after the exposure has been taken out of the series; before that, contains still
    // finds it and nothing is forgotten. Only the address is compared, so the exposure may already
    // be deleted.
    if (m_pDisplayedExposure == exposure && series && !series->m_exposures.contains(exposure))
        m_pDisplayedExposure = nullptr;
}

// ---------------------------------- the information dock and the interface

bool CViewController::isShowInfoChecked() const
{
    // The action and the dock are built after this controller, so a query that comes early finds
    // null and gets false, or an empty text from infoDockHtml.
    return m_parts.showInfoAct && m_parts.showInfoAct->isChecked();
}

QString CViewController::infoDockHtml() const
{
    return m_parts.infoDock ? m_parts.infoDock->infoText() : QString();
}

void CViewController::setInfoDockVisible(bool on)
{
    if (m_parts.infoDock)
        m_parts.infoDock->setVisible(on);
}

void CViewController::setInfoText(const QString &html)
{
    if (m_parts.infoDock)
        m_parts.infoDock->setInfoText(html);
}

void CViewController::showFullscreenClicked()
{
    // Hides the interface around the preview in full screen, and brings the
    // window, the docks and the tool bar back as they were.
    QWidget *const widgets[kInterfaceWidgets] = {m_window.exposureDock(), m_window.hdrOperatorDock(),
                                                 m_window.presetsDock(),  m_window.postProcessingDock(),
                                                 m_window.histogramDock(),      m_window.exifDock(),
                                                 m_parts.infoDock,     m_parts.toolBar,
                                                 m_parts.timeline};
    QAction *const actions[] = {m_parts.postProcessingAct,    m_parts.showInfoAct,
                                m_parts.showExifAct,          m_parts.showHistogramAct,
                                m_parts.showHistogramMenuAct, m_parts.restoreDefaultWindowStateAct};
    // Qt toggles a checkable action before it reports the click, so the check mark already holds
    // the wanted state.
    const bool hide = m_parts.showFullscreenAct->isChecked();
    if (hide) {
        // Geometry and maximized state have to be read before showFullScreen, which changes both.
        m_rectNormalGeometry = m_window.geometry();
        m_bWasMaximized = m_window.isMaximized();
        m_window.showFullScreen();
        if (m_window.imagePreview() && !m_window.imagePreview()->isFitChecked())
            m_window.imagePreview()->fitToScreenChecked();
        // Slot i of m_bInterfaceVisible belongs to widgets[i], so the array's order must be the
        // same when hiding and restoring, and the timeline must stay last. Of the nine entries, 0
        // to 7 are recorded and hidden; entry 8, the timeline, is only recorded. On the way back
        // it is restored too, so a timeline opened during full screen is hidden again.
        for (int i = 0; i < kInterfaceWidgets; ++i) {
            m_bInterfaceVisible[i] = widgets[i] && widgets[i]->isVisible();
            // The timeline keeps its state.
            if (widgets[i] && i < kInterfaceWidgets - 1)
                widgets[i]->hide();
        }
    } else {
        // The initial rectangle has a width and height of -1 and is therefore invalid, so the
        // window is not moved if no geometry was ever recorded.
        if (m_rectNormalGeometry.isValid())
            m_window.setGeometry(m_rectNormalGeometry);
        if (m_bWasMaximized)
            m_window.showMaximized();
        else
            m_window.showNormal();
        if (m_window.imagePreview())
            m_window.imagePreview()->actualSizeClicked();
        for (int i = 0; i < kInterfaceWidgets; ++i)
            if (widgets[i])
                widgets[i]->setVisible(m_bInterfaceVisible[i]);
    }
    // The actions that open the hidden docks or reset the layout are disabled during full screen,
    // so they cannot disturb the recorded state before it is restored.
    for (QAction *a : actions)
        if (a)
            a->setEnabled(!hide);
}

void CViewController::showInfoClicked()
{
    // The check mark alone is not enough: the action is enabled only by prepareViewAfterLoad, so
    // before the first load the dock stays hidden even when the action is checked.
    m_parts.infoDock->setVisible(m_parts.showInfoAct->isEnabled() && m_parts.showInfoAct->isChecked());
}

void CViewController::showExifClicked()
{
    // Without a series there is no EXIF data to show, so the dock stays hidden even if the action
    // is checked.
    m_window.exifDock()->setVisible(m_parts.showExifAct->isChecked() && m_window.exposureSeries());
}

void CViewController::prepareViewAfterLoad(bool fromProject, bool postProcessingStage)
{
    // A project reopens in the stage it was saved in; freshly loaded photos
    // open in the post-processing stage, the HDR stage one click away on the
    // tool bar.
    HDRMainWindow &w = m_window;
    // Only a project saved outside the post-processing stage gives true. For photos fromProject is
    // false, so postProcessingStage has no effect and they open in stage 3.
    const bool hdrStage = fromProject && !postProcessingStage;

    MP_UI_SetExposureEditMode(0);
    w.refreshHDRView(false, true, false);
    if (w.exifDock() && m_session.series())
        w.exifDock()->updateExifInfo(m_session.series()->m_pMaster);

    // The docks' visibility signals move the stage on as a click would.
    m_session.switchStage(hdrStage ? 1 : 3);
    // The stage docks are put away first; the stage itself is entered further down, once the
    // preview, the bars and the textures are ready.
    m_parts.stageView.showStageDocks(false);
    w.exifDock()->setVisible(m_parts.showExifAct->isChecked());
    w.histogramDock()->setVisible(m_parts.showHistogramAct->isChecked());

    // Drops the chain of the work open before, so nothing below reads its result as if it belonged
    // to the new series.
    m_session.setPostProcessing(nullptr);
    w.imagePreview()->setVisible(true);
    m_parts.toolBar->setVisible(true);
    m_parts.imageToolBar->setVisible(true);

    w.imagePreview()->hidePreviewModeButton();
    if (m_session.series() && m_session.series()->IsCalcStateChanged(true))
        m_parts.markPreviewChanged(false);
    w.exposureDock()->scrollToTop();

    m_parts.infoDock->setFixedSizeMode(true);
    m_parts.infoDock->setVisible(m_parts.showInfoAct->isChecked());
    // The enabled state also serves as the sign that work is open: showInfoClicked and
    // restoreDefaultWindowState both read it.
    m_parts.showInfoAct->setEnabled(true);
    m_parts.startInfoDock->setVisible(false);

    m_parts.saveAsAct->setEnabled(true);
    m_parts.setUndoAct->setEnabled(true);
    m_parts.timelineAct->setEnabled(true);
    w.fillMainToolBar(true);
    // The catalogue loads on first need, before any chain reads a slot.
    w.loadTexturesIfNeeded();

    // Both branches come after the texture loading, since entering a stage may start the chain.
    if (!hdrStage)
        w.postProcessing();
    else
        w.switchWorkStage(1);
    if (w.postProcessingDock())
        w.postProcessingDock()->RecalcImageInfoArea();
    // The start state before the load hid the compare and timeline docks but
    // kept their View entries' check marks: the docks come back with them,
    // so that a checked entry always has its dock on screen (an undo point
    // loaded from the timeline leaves the timeline in view).
    m_parts.compareDock->setVisible(m_parts.compareWindowAct->isChecked());
    m_parts.timeline->setVisible(m_parts.timelineAct->isChecked());
    w.updateWindowTitle();
}

void CViewController::restoreDefaultWindowState()
{
    HDRMainWindow &w = m_window;
    w.addStatisticValue(QStringLiteral("m_iWindowsResetted"), 1);
    HDRExifDockwidget *exif = w.exifDock();
    HDRHistogramDockWidget *histogram = w.histogramDock();
    // Adding a bar that the window already has moves it to the end of the area, so the main bar
    // comes first and the image bar after it.
    m_parts.toolBar->setVisible(true);
    w.addToolBar(Qt::TopToolBarArea, m_parts.toolBar);
    w.addToolBar(Qt::TopToolBarArea, m_parts.imageToolBar);

    using DockArea = std::pair<QDockWidget *, Qt::DockWidgetArea>;
    // Each dock is taken out of its floating state and then added again, which moves it to its
    // first area. Within the left area the docks line up in the order of this list: operator,
    // exposure, presets. All four must exist, as none is tested for null.
    for (auto [dock, area] : {DockArea{w.hdrOperatorDock(), Qt::LeftDockWidgetArea},
                              DockArea{w.exposureDock(), Qt::LeftDockWidgetArea},
                              DockArea{w.presetsDock(), Qt::LeftDockWidgetArea},
                              DockArea{w.postProcessingDock(), Qt::RightDockWidgetArea}}) {
        dock->setFloating(false);
        w.addDockWidget(area, dock);
    }

    // The dock is given an area before it floats, so Qt knows where to put it when the user docks
    // it again.
    w.addDockWidget(Qt::LeftDockWidgetArea, exif);
    exif->setFloating(true);
    exif->setVisible(m_parts.showExifAct->isChecked());
    // Qt does not shrink a widget below its minimum size, so this gives the smallest allowed size.
    // The positions computed further down use the resulting width and height.
    exif->resize(0, 0);
    w.addDockWidget(Qt::LeftDockWidgetArea, histogram);
    histogram->setFloating(true);
    histogram->setVisible(m_parts.showHistogramAct->isChecked());

    m_parts.infoDock->setFloating(false);
    w.addDockWidget(Qt::BottomDockWidgetArea, m_parts.infoDock);
    // Check mark and dock are reset together, so that a later click on the action starts from a
    // matching state.
    m_parts.showInfoAct->setChecked(false);
    m_parts.infoDock->setVisible(false);
    m_parts.infoDock->setFixedSizeMode(m_session.series() != nullptr);

    m_parts.startInfoDock->setFloating(false);
    w.addDockWidget(Qt::TopDockWidgetArea, m_parts.startInfoDock);
    // The start page returns only while the information action is still disabled, which means that
    // no work has been opened.
    m_parts.startInfoDock->setVisible(!m_parts.showInfoAct->isEnabled());

    w.imagePreview()->setAdditionalChecked(true);

    // The size comes from the whole screen, the centre from the area left free by task bars. On a
    // 1920 x 1080 screen the window becomes 1536 x 864. The frame is centred rather than the
    // client area, because move places the frame's corner, title bar included.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect full = screen->geometry();
        w.resize(int(full.width() * 0.8), int(full.height() * 0.8));
        QRect frame = w.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        w.move(frame.topLeft());
    }

    // Read after the window has been moved, as the floating docks are placed relative to it. With
    // the corner at (192, 108), a width of 1536 and an EXIF dock of 300 x 400, that dock goes to x
    // = 192 + 1536 - 300 - 40 = 1388 and y = 228, and the histogram starts below it at y = 108 +
    // 120 + 400 + 50 = 678.
    const QPoint pos = w.frameGeometry().topLeft();
    const int width = w.width();
    exif->move(pos.x() + width - exif->width() - 40, pos.y() + 120);
    histogram->move(pos.x() + width - histogram->width() - 40, pos.y() + 120 + exif->height() + 50);

    w.addDockWidget(Qt::LeftDockWidgetArea, m_parts.compareDock);
    m_parts.compareDock->setFloating(true);
    m_parts.compareDock->setVisible(m_parts.compareWindowAct->isChecked());
    // Placed at the left edge at the same height as the EXIF dock on the right, so the two keep
    // apart in a window of ordinary width.
    m_parts.compareDock->move(pos.x() + 40, pos.y() + 120);
    m_parts.compareDock->SetDefaultSize(true);
}

void CViewController::enterStartState()
{
    // If both docks share a tab group, the one raised last is in front, so the presets are what
    // the user sees first.
    m_window.exposureDock()->raise();
    m_window.presetsDock()->raise();
    m_session.switchStage(0);
    m_parts.stageView.showStageDocks(false);
    // The chain belongs to the presets dock, whose presets may be read again:
    // the post-processing dock lets go of it too.
    m_session.setPostProcessing(nullptr);
    // Only the docks are hidden here; the check marks of their actions are not touched, and
    // prepareViewAfterLoad reads them to bring the same docks back.
    m_window.exifDock()->hide();
    m_window.histogramDock()->hide();
    m_window.imagePreview()->hide();
    m_parts.imageToolBar->hide();
    m_parts.compareDock->hide();
    m_parts.timeline->hide();
}
