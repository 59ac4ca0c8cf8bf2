// The post-processing dock's launchers: the stencil and selective painters on
// the current result, the compare window of the loupe, the information boxes
// of the combined RAW, selective and stencil area, and the empty loupe view.
#include "docks/HDRPostProcessingDockWidget.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>


#include "app/CSessionSettings.h"
#include "engine/engine_settings.h"
#include "engine/views/display_conversion.h"
#include "session/options_model.h"
#include "session/session.h"
#include "gui/HDRMessageBox.h"
#include "gui/main_window_services.h"
#include "gui/dock_host.h"
#include "pipeline/CPostProcessing.h"
#include "gui/window_parts.h"

// Empty by default. When set, it receives the finished information box in place of exec(), so no
// modal loop is started here.
std::function<void(QDialog &)> HDRPostProcessingDockWidget::s_infoBoxAnswer;

namespace {

constexpr int kLoupeWidth = 230;
constexpr int kLoupeHeight = 172;

// Without a session, preview mode is assumed.
bool sessionPreviewMode()
{
    const CSessionSettings *session = CSessionSettings::instance();
    return session ? session->previewMode : true;
}

CImagePreviewBase *mainPreview(const IDockHost *host) { return host ? host->imagePreview() : nullptr; }

// A hidden presets dock is treated like a missing one, so callers need just one null test.
CPresetsDockBase *visiblePresetsDock(const IDockHost *host)
{
    CPresetsDockBase *presets = host ? host->presetsDock() : nullptr;
    return presets && presets->isVisible() ? presets : nullptr;
}

// Clears the flag while a launcher runs (also when the painter throws).
struct BusyFlag
{
    // A reference, so the destructor resets the dock's own member; the object must not outlive the
    // dock.
    bool &flag;
    explicit BusyFlag(bool &f) : flag(f) { flag = true; }
    ~BusyFlag() { flag = false; }
};

} // namespace

// ------------------------------------------------------------ painters

void HDRPostProcessingDockWidget::prepareChainForPainter(bool wantPreviewMode, bool *previewWas)
{
    *previewWas = sessionPreviewMode();
    // Saved before the chain is recomputed; finishPainter restores it.
    if (CImagePreviewBase *preview = mainPreview(m_pHost))
        preview->saveViewState();
    // Either branch leads to a new run, so the stage switches the caller has just changed take
    // effect.
    if (*previewWas != wantPreviewMode)
        togglePreviewMode();
    else
        requestRun();
    // Lets the recomputed preview appear before the painter opens.
    QCoreApplication::processEvents();
    // Resumed by the refresh in finishPainter.
    if (CPresetsDockBase *presets = visiblePresetsDock(m_pHost))
        presets->stopPreviewCalculation();
}

// Counterpart of prepareChainForPainter. Callers set the stage switches to their final state
// first, because the run requested here has to see them. The view state and the presets are
// brought back even when the painter was cancelled.
void HDRPostProcessingDockWidget::finishPainter(bool accepted, bool previewWas)
{
    // Going back to the remembered preview size computes the chain anew.
    if (accepted) {
        // Toggling flips the mode, so it is done only if the mode differs from the remembered one.
        if (sessionPreviewMode() != previewWas)
            togglePreviewMode();
        else
            requestRun();
    }
    if (CImagePreviewBase *preview = mainPreview(m_pHost))
        preview->restoreViewState();
    if (CPresetsDockBase *presets = visiblePresetsDock(m_pHost))
        presets->refreshPresets(true);
}

void HDRPostProcessingDockWidget::stencilOpenButtonClicked()
{
    // The events processed before the painter opens must not start a second one.
    if (m_bLauncherBusy)
        return;
    // Created after the test above; its destructor clears the flag however the function is left.
    BusyFlag busy(m_bLauncherBusy);
    // The undo step is taken before any stage switch changes.
    if (m_pSession && ProgramOptions().autoUndoStencil())
        m_pSession->setUndo();
    if (m_pHost)
        m_pHost->addStatisticValue(QStringLiteral("m_iStencilWindowOpened"), 1);
    // The painter gets the result without the stencil stage, at preview size.
    const int stencilWas = MP_UI_GetStencilActive();
    // Off only while the chain is prepared; the earlier value is back before the painter opens.
    MP_UI_SetStencilActive(0);
    bool previewWas = true;
    prepareChainForPainter(true, &previewWas);
    MP_UI_SetStencilActive(stencilWas);

    int width = 0, height = 0;
    const quint16 *image = m_pHost ? m_pHost->resultImageBuffer(&width, &height) : nullptr;
    // Without a host nothing opens and the result counts as not accepted.
    const bool accepted = m_pHost && m_pHost->showStencilPainter(image, width, height);

    // The stencil stage is on afterwards, accepted or not.
    if (m_pStencilActiveButton)
        m_pStencilActiveButton->setChecked(true);
    // Set before finishPainter, so that its run includes the stencil stage.
    MP_UI_SetStencilActive(1);
    finishPainter(accepted, previewWas);
}

// Follows the same course as the stencil launcher, but asks for full size instead of preview mode
// and switches off two stages.
void HDRPostProcessingDockWidget::selectivePainterOpenButtonClicked()
{
    if (m_bLauncherBusy)
        return;
    BusyFlag busy(m_bLauncherBusy);
    if (m_pSession && ProgramOptions().autoUndoSelectivePaint())
        m_pSession->setUndo();
    if (m_pHost)
        m_pHost->addStatisticValue(QStringLiteral("m_iSelectivePaintWindowOpened"), 1);
    // The painter prepares its data from the full-size result without either stage.
    const int selectiveWas = MP_UI_GetSelectivePainterActive();
    // Both earlier values are read before either stage is switched off.
    const int stencilWas = MP_UI_GetStencilActive();
    MP_UI_SetSelectivePainterActive(0);
    MP_UI_SetStencilActive(0);
    bool previewWas = true;
    prepareChainForPainter(false, &previewWas);

    // Only the selective stage gets its earlier value back here; the stencil stage stays off until
    // the painter has closed.
    MP_UI_SetSelectivePainterActive(selectiveWas);
    const bool accepted = m_pHost && m_pHost->showSelectivePainter();

    MP_UI_SetStencilActive(stencilWas);
    if (m_pSelectivePainterActiveButton)
        m_pSelectivePainterActiveButton->setChecked(true);
    // The selective stage ends up on in any case, while the stencil stage returns to what it was.
    // Both are settled before finishPainter requests a run.
    MP_UI_SetSelectivePainterActive(1);
    finishPainter(accepted, previewWas);
}

// ------------------------------------------------------------ info boxes

void HDRPostProcessingDockWidget::combinedRAWSelectiveStencilInfoButtonClicked()
{
    // Null when the slot is called directly rather than through a signal; no text is found then
    // and no box opens.
    QObject *from = sender();
    const char *keys[3] = {QT_TR_NOOP("combinedRAWSelectiveStencil Info RAW Message Text"),
                           QT_TR_NOOP("combinedRAWSelectiveStencil Info SelectivePainter Message Text"),
                           QT_TR_NOOP("combinedRAWSelectiveStencil Info StencilPainter Message Text")};
    QString text;
    // Key and button share an index. Testing the sender first keeps a null sender from matching a
    // button that was not created.
    for (int i = 0; i < 3; ++i)
        if (from && from == m_pCombinedInfoButtons[i])
            text = tr(keys[i]);
    if (text.isEmpty())
        return;
    // Lives on the stack, so an answer function must not keep the reference it is given.
    HDRMessageBox box(this, QMessageBox::Information, tr("combinedRAWSelectiveStencil Info Message Box Title"), text,
                      QString(), tr("Ok"));
    box.setStyleSheet(QStringLiteral(
        "QMessageBox { background-color: #525960; } QPushButton {min-width:50px; min-height: 20px}"));
    // Added to the existing flags so the box remains a dialog, and done before it is shown because
    // Qt hides a visible widget when its flags change.
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    if (s_infoBoxAnswer)
        s_infoBoxAnswer(box);
    else
        box.exec();
}

// ------------------------------------------------------------ loupe

void HDRPostProcessingDockWidget::RadarWindowButtonClicked()
{
    if (!m_pHost)
        return;
    SSRCompareData data;
    // The host returns the pixels and fills in the matching size through the pointers.
    data.pOriginal = m_pHost->hdrImageBuffer(&data.iOriginalWidth, &data.iOriginalHeight);
    data.pProcessed = m_pHost->resultImageBuffer(&data.iProcessedWidth, &data.iProcessedHeight);
    data.pszTitle = tr("Vergleichsansicht");
    data.fCentreX = 0.5f;
    data.fCentreY = 0.5f;
    m_pHost->showCompareWindow(data);
}

void HDRPostProcessingDockWidget::ClearRadarLabel()
{
    if (!m_pRadarLabel)
        return;
    // Four bytes per pixel, matching the uint32_t access below. A new QImage has undefined
    // content, so the fill has to cover it completely.
    QImage view(kLoupeWidth, kLoupeHeight, QImage::Format_ARGB32);
    // The last argument is the row stride in pixels, not bytes: 920 bytes for 230 pixels gives
    // 230.
    MP_UI_FillEmptyView(reinterpret_cast<uint32_t *>(view.bits()), kLoupeWidth, kLoupeHeight,
                        int(view.bytesPerLine() / 4));
    // The pixmap holds its own pixels, so the local image may go.
    m_pRadarLabel->setPixmap(QPixmap::fromImage(view));
}
