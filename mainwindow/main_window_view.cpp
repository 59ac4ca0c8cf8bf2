// The main window's view: it builds the central preview and the viewing docks
// and decides what they show after each
// computation: the merged image or one exposure alone, the histogram, the
// before/after pictures of the swap, the EXIF data.
#include "gui/theme_icons.h"
#include "mainwindow/HDRMainWindow.h"
#include "docks/HDRExposureDockWidget.h"
#include "tools/HDRTimelineDockWidget.h"

#include <utility>
#include <QAction>
#include <QDialog>
#include <QIcon>
#include <QToolBar>

#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "exposure/IExposure.h"
#include "pipeline/CPostProcessing.h"
#include "docks/HDRExifDockwidget.h"
#include "docks/HDRGradientWindow.h"
#include "docks/HDRHistogramDockWidget.h"
#include "docks/HDRImagePreview.h"
#include "docks/HDRInfoDockWidget.h"

// ------------------------------------------------------------ building

void HDRMainWindow::createImagePreview()
{
    const double step = MP_GetTime();
    m_pImagePreview = new HDRImagePreview(this, toolBarImage, m_pSession, m_pDockHost.get());
    setCentralWidget(m_pImagePreview);
    m_pImagePreview->setVisible(false);
    toolBarImage->setVisible(false);
    connect(m_pImagePreview, &CImagePreviewBase::showLimitsClicked, this, &HDRMainWindow::showLimitsClicked);
    connect(m_pImagePreview, &CImagePreviewBase::showHeatmapClicked, this, &HDRMainWindow::showHeatmapClicked);
    connect(m_pImagePreview, &CImagePreviewBase::geometryClicked, this, &HDRMainWindow::geometryClicked);
    connect(m_pImagePreview, &CImagePreviewBase::alignScrollClicked, this, &HDRMainWindow::alignScrollClicked);
    connect(m_pImagePreview, &CImagePreviewBase::alignRotateClicked, this, &HDRMainWindow::alignRotateClicked);
    connect(m_pImagePreview, &CImagePreviewBase::alignZoomClicked, this, &HDRMainWindow::alignZoomClicked);
    connect(m_pImagePreview, &CImagePreviewBase::alignDetailClicked, this, &HDRMainWindow::alignDetailClicked);
    connect(m_pImagePreview, &CImagePreviewBase::alignMikroClicked, this, &HDRMainWindow::alignMikroClicked);
    // The save button asks for the target file (the result output's slot).
    connect(m_pImagePreview, &CImagePreviewBase::SigSaveResultImage, this,
            qOverload<>(&HDRMainWindow::saveResultImage));
    connect(m_pImagePreview, &CImagePreviewBase::SigPreviewModeToggled, this, &HDRMainWindow::previewModeToggled);
    connect(m_pImagePreview, &CImagePreviewBase::SigImageCrop, this, &HDRMainWindow::OnImageCrop);
    connect(m_pImagePreview, &CImagePreviewBase::SigMirror, this, &HDRMainWindow::Mirror);
    connect(m_pImagePreview, &CImagePreviewBase::SigFlip, this, &HDRMainWindow::Flip);
    connect(m_pImagePreview, &CImagePreviewBase::SigRotateLeft, this, &HDRMainWindow::RotateLeft);
    connect(m_pImagePreview, &CImagePreviewBase::SigRotateRight, this, &HDRMainWindow::RotateRight);
    LogStep(step, "createImagePreview");
}

void HDRMainWindow::createInfoDocks()
{
    auto make = [this](const QString &title) { return new HDRInfoDockWidget(title, this); };

    double step = MP_GetTime();
    m_pInfoDockWidget = make(tr("Informationen"));
    m_pInfoDockWidget->setObjectName(QStringLiteral("m_pInfoDockWidget"));
    m_pInfoDockWidget->setVisible(false);
    connect(m_pInfoDockWidget, &HDRInfoDockWidget::closeClicked, this, &HDRMainWindow::infoDockClosed);
    LogStep(step, "createInfoDock");

    step = MP_GetTime();
    m_pInfoDockWidgetStart = make(QString());
    m_pInfoDockWidgetStart->setObjectName(QStringLiteral("m_pInfoDockWidgetStart"));
    m_pInfoDockWidgetStart->setVisible(true);
    m_pInfoDockWidgetStart->setStartPageMode(true);
    m_pInfoDockWidgetStart->setTitleBarWidget(new QWidget());
    m_pInfoDockWidgetStart->setFixedSizeMode(false);
    LogStep(step, "createInfoDockStart");
}

namespace {

// A viewing dock, hidden, with its object name.
template <typename Dock>
Dock *buildDock(const QString &title, QWidget *parent, const char *objectName)
{
    Dock *dock = new Dock(title, parent);
    dock->setObjectName(QString::fromLatin1(objectName));
    dock->setVisible(false);
    return dock;
}

} // namespace

void HDRMainWindow::createExifDock()
{
    const double step = MP_GetTime();
    m_pExifDock = buildDock<HDRExifDockwidget>(tr("Exif-Informationen"), this, "m_pExifDock");
    connect(m_pExifDock, &HDRExifDockwidget::closeClicked, this, &HDRMainWindow::exifDockClosed);
    LogStep(step, "createExifDock");
}

void HDRMainWindow::createHistogramDock()
{
    const double step = MP_GetTime();
    m_pHistogramDock = buildDock<HDRHistogramDockWidget>(tr("HDR-Histogramm"), this, "m_pHistogramDock");
    connect(m_pHistogramDock, &HDRHistogramDockWidget::updateHistogram, this, &HDRMainWindow::updateHistogram);
    connect(m_pHistogramDock, &HDRHistogramDockWidget::showHistogram, this, &HDRMainWindow::showHistogram);
    connect(m_pHistogramDock, &HDRHistogramDockWidget::closeClicked, this, &HDRMainWindow::histogramDockClosed);
    LogStep(step, "createHistogramDock");
}

void HDRMainWindow::createGradientWindow()
{
    const double step = MP_GetTime();
    m_pGradientWindow = new HDRGradientWindow(this);
    m_pGradientWindow->setObjectName(QStringLiteral("gradient_window"));
    m_pGradientWindow->setVisible(false);
    LogStep(step, "createGradientWindow");
}

bool HDRMainWindow::isHdrStage() const
{
    const int stage = m_pSession->workStage();
    return stage == 1 || stage == 2;
}

bool HDRMainWindow::isPostProcessingStage() const
{
    return m_pSession->isPostProcessingStage();
}

// ------------------------------------------------------ what is shown

void HDRMainWindow::refreshHDRView(bool keepShownExposure, bool showImage, bool refreshOnly)
{
    QAction *const resultActions[] = {rawModuleAct,        saveResultImageAct,   printResultImageAct,
                                      sendResultImageToVantixAct, sendResultImageToAct, postProcessingAct,
                                      showExifAct,         showHistogramAct,     showHistogramMenuAct,
                                      showFullscreenAct};
    if (!exposureSeries() || exposureSeries()->m_exposures.isEmpty()) {
        m_pImagePreview->clearImage();
        m_pDisplayedExposure = nullptr;
        if (m_pExposureSeriesDock) {
            m_pExposureSeriesDock->setExposureSeries(nullptr, refreshOnly);
            m_pExposureSeriesDock->resetLabelHighlights();
        }
        for (QAction *a : resultActions)
            a->setEnabled(false);
        showHistogramAct->setIcon(GUI::ThemeIcon(QStringLiteral("histogramm")));
        return;
    }

    // An exposure shown alone must still belong to the series.
    if (m_pDisplayedExposure && !exposureSeries()->m_exposures.contains(m_pDisplayedExposure))
        m_pDisplayedExposure = nullptr;

    if (!keepShownExposure || !m_pDisplayedExposure) {
        if (showImage) {
            QImage picture = exposureSeries()->CreatePixmap(0, 0);
            if (!picture.isNull())
                m_pImagePreview->setImage(QPixmap::fromImage(std::move(picture)));
            const QSize box = m_pHistogramDock->histogramSize();
            updateHistogramDock(exposureSeries(), false, box.width(), box.height(), true);
        }
        m_pDisplayedExposure = nullptr;
        if (m_pExposureSeriesDock)
            m_pExposureSeriesDock->resetLabelHighlights();
    } else if (!m_bDisplayColour) {
        if (showImage) {
            QImage picture = m_pDisplayedExposure->CreateWeightMapPixmap(0, 0);
            if (!picture.isNull())
                m_pImagePreview->setImage(QPixmap::fromImage(std::move(picture)));
            const QSize box = m_pHistogramDock->histogramSize();
            updateHistogramDock(m_pDisplayedExposure, false, box.width(), box.height(), true);
        }
    } else if (showImage) {
        QImage picture = m_pDisplayedExposure->CreatePixmap(0, 0);
        if (!picture.isNull())
            m_pImagePreview->setImage(QPixmap::fromImage(std::move(picture)));
    }
    if (m_pExposureSeriesDock)
        m_pExposureSeriesDock->setExposureSeries(exposureSeries(), refreshOnly);
    for (QAction *a : resultActions)
        a->setEnabled(true);
}

void HDRMainWindow::updateHistogramDock(IExposure *source, bool fromResult, int width, int height, bool toDock)
{
    const SHistogramChannels c = m_pHistogramDock->channels();
    QPixmap pixmap;
    if (source) {
        const QImage picture =
            source->CreateHistogramPixmap(width, height, c.luminance, c.red, c.green, c.blue, c.cumulative);
        if (!picture.isNull())
            pixmap = QPixmap::fromImage(picture);
    } else if (fromResult && m_pSession->postProcessing()) {
        // The chain's main result; a box of -1 x -1 is the result's own size.
        CPostProcessing::CreateResultHistogramPixmap(&pixmap, width, height, c.luminance, c.red, c.green, c.blue,
                                                     c.cumulative);
    }
    if (pixmap.isNull())
        return;
    if (toDock)
        m_pHistogramDock->setHistogramPixmap(pixmap);
    else
        m_pImagePreview->setImage(pixmap);
}

void HDRMainWindow::updateHistogram()
{
    if (!exposureSeries())
        return;
    const QSize box = m_pHistogramDock->histogramSize();
    if (!isPostProcessingStage()) {
        IExposure *source = m_pDisplayedExposure ? static_cast<IExposure *>(m_pDisplayedExposure)
                                                 : static_cast<IExposure *>(exposureSeries());
        updateHistogramDock(source, false, box.width(), box.height(), true);
    } else if (m_pSession->postProcessing()) {
        updateHistogramDock(nullptr, true, box.width(), box.height(), true);
    }
    if (m_pImagePreview->isHistogramShown())
        showHistogram();
}

void HDRMainWindow::showHistogram()
{
    if (!exposureSeries())
        return;
    if (!isPostProcessingStage()) {
        IExposure *source = m_pDisplayedExposure ? static_cast<IExposure *>(m_pDisplayedExposure)
                                                 : static_cast<IExposure *>(exposureSeries());
        updateHistogramDock(source, false, -1, -1, false);
    } else {
        if (!m_pSession->postProcessing())
            return;
        int width = 0, height = 0;
        getDisplayImageBuffer(&width, &height);
        updateHistogramDock(nullptr, true, width, height, false);
    }
    m_pImagePreview->setHistogramShown(true);
}

void HDRMainWindow::showResultImage()
{
    if (exposureSeries()) {
        QImage picture = exposureSeries()->CreatePixmap(0, 0);
        if (!picture.isNull())
            m_pImagePreview->setImage(QPixmap::fromImage(std::move(picture)));
        m_pExifDock->updateExifInfo(exposureSeries()->m_pMaster);
        const QSize box = m_pHistogramDock->histogramSize();
        updateHistogramDock(exposureSeries(), false, box.width(), box.height(), true);
        m_pDisplayedExposure = nullptr;
    }
    if (m_pExposureSeriesDock)
        m_pExposureSeriesDock->resetLabelHighlights();
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible())
        m_pPresetsDockWidget->resetLabelHighlights();
}

void HDRMainWindow::weightSliderUpdated()
{
    showResultImage();
}

void HDRMainWindow::displayExposureColour(CExposure *exposure)
{
    if (!exposure)
        return;
    if (m_pDisplayedExposure == exposure && m_bDisplayColour) {
        showResultImage();
        switchWorkStage(1);
        return;
    }
    QImage picture = exposure->CreatePixmap(0, 0);
    if (!picture.isNull())
        m_pImagePreview->setImage(QPixmap::fromImage(std::move(picture)));
    const QSize box = m_pHistogramDock->histogramSize();
    updateHistogramDock(exposure, false, box.width(), box.height(), true);
    m_pDisplayedExposure = exposure;
    m_bDisplayColour = true;
    m_pExifDock->updateExifInfo(exposure);
    switchWorkStage(1);
}

void HDRMainWindow::displayExposureWeightmap(CExposure *exposure)
{
    if (!exposure)
        return;
    if (m_pDisplayedExposure == exposure && !m_bDisplayColour) {
        showResultImage();
        switchWorkStage(1);
        return;
    }
    QImage picture = exposure->CreateWeightMapPixmap(0, 0);
    if (!picture.isNull())
        m_pImagePreview->setImage(QPixmap::fromImage(std::move(picture)));
    const QSize box = m_pHistogramDock->histogramSize();
    updateHistogramDock(exposure, false, box.width(), box.height(), true);
    m_pDisplayedExposure = exposure;
    m_bDisplayColour = false;
    m_pExifDock->updateExifInfo(exposure);
    switchWorkStage(1);
}

// ------------------------------------------------------------ swap images

QPixmap HDRMainWindow::createSourcePixmap()
{
    int width = 0, height = 0;
    const quint16 *buffer = isPostProcessingStage() ? getHDRImageBuffer(&width, &height)
                                                    : getMasterImageBuffer(&width, &height);
    QPixmap pixmap;
    createPixmapFromBuffer(&pixmap, buffer, width, height);
    return pixmap;
}

QPixmap HDRMainWindow::createCurrentPixmap()
{
    QPixmap pixmap;
    int width = 0, height = 0;
    if (isPostProcessingStage()) {
        const quint16 *buffer = getResultImageBuffer(&width, &height);
        createPixmapFromBuffer(&pixmap, buffer, width, height);
    } else if (m_pDisplayedExposure) {
        const QImage picture =
            m_bDisplayColour ? m_pDisplayedExposure->CreatePixmap(0, 0) : m_pDisplayedExposure->CreateWeightMapPixmap(0, 0);
        if (!picture.isNull())
            pixmap = QPixmap::fromImage(picture);
    } else if (exposureSeries() && m_pExposureSeriesDock) {
        const quint16 *buffer = getHDRImageBuffer(&width, &height);
        createPixmapFromBuffer(&pixmap, buffer, width, height);
    }
    return pixmap;
}

void HDRMainWindow::createPixmapFromBuffer(QPixmap *out, const quint16 *buffer, int width, int height)
{
    if (!out || !buffer || width <= 0 || height <= 0)
        return;
    QImage picture = CreatePixmapFromRGB48(buffer, width, height, width, height);
    if (!picture.isNull())
        *out = QPixmap::fromImage(std::move(picture));
}

void HDRMainWindow::adoptExposureSeries(CExposureSeries *series)
{
    if (series == exposureSeries())
        return;
    m_pDisplayedExposure = nullptr;
    m_pSession->adoptSeries(series, true);
}

void HDRMainWindow::markProjectChanged()
{
    m_pSession->markProjectChanged();
}

void HDRMainWindow::resetExposureDisplayFlag()
{
    if (m_pExposureSeriesDock && exposureSeries())
        m_pExposureSeriesDock->resetExposureDisplayFlag(exposureSeries());
}

void HDRMainWindow::syncInfoDock(bool infoOn)
{
    setShowInfoChecked(infoOn);
}
