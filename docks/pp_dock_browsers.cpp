// The post-processing dock's preview browsers: the current image computed
// once for every entry of the film-type, blend-mode or optimizer-type combo,
// shown side by side in the variant browser, and the entry chosen there made
// current.
#include "docks/HDRPostProcessingDockWidget.h"
#include "session/session.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <iostream>
#include <memory>
#include <new>
#include <vector>

#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/dock_host.h"
#include "gui/window_parts.h"
#include "pipeline/CPostProcessing.h"

namespace {

// An 8-bit RGB thumbnail of an RGB48 image: the high byte of every channel,
// every step-th pixel of every step-th row. Null when the memory is not there.
std::unique_ptr<uchar[]> makeThumbnail(const quint16 *source, int sourceWidth, int width, int height, int step)
{
    std::unique_ptr<uchar[]> image(new (std::nothrow) uchar[size_t(width) * size_t(height) * 3]);
    if (!image)
        return image;
    uchar *out = image.get();
    for (int y = 0; y < height; ++y) {
        const quint16 *row = source + size_t(step) * size_t(y) * size_t(sourceWidth) * 3;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                *out++ = uchar(row[size_t(step) * size_t(x) * 3 + size_t(c)] >> 8);
    }
    return image;
}

} // namespace

void HDRPostProcessingDockWidget::runPreviewBrowser(QComboBox *combo, bool namedOnly, bool logTime,
                                                    bool refreshTiles,
                                                    const std::function<void(int entry, bool computing)> &makeCurrent,
                                                    const std::function<void()> &afterPreparation)
{
    if (!combo || m_bPreviewBrowserRunning)
        return;
    m_bPreviewBrowserRunning = true;
    CImagePreviewBase *preview = m_pHost ? m_pHost->imagePreview() : nullptr;
    CPresetsDockBase *presets = m_pHost ? m_pHost->presetsDock() : nullptr;
    CAlgorithmBrowserBase *browser = m_pHost ? m_pHost->algorithmBrowser() : nullptr;

    // Preparation: the preview mode on while the variants are computed.
    const bool previewWas = previewModeOn();
    if (preview)
        preview->saveViewState();
    if (presets)
        presets->stopPreviewCalculation();
    if (!previewWas)
        togglePreviewMode();
    if (afterPreparation)
        afterPreparation();

    const int n = combo->count();
    const int c0 = combo->currentIndex();
    MP_UI_SetThumbnailState(1);
    MP_UI_SetThumbnailTime(0.0f);
    const double start = clockMs();
    const int step = n >= 30 ? 2 : 1;
    std::vector<std::unique_ptr<uchar[]>> thumbnails;
    std::vector<int> entryOf;  // variant -> combo entry
    QStringList names;
    int reference = -1;
    int variantWidth = 0, variantHeight = 0;
    for (int b = 0; b < n && int(entryOf.size()) < kMaxPreviewVariants; ++b) {
        MP_UI_SetThumbnailProgress(float(b + 1) / float(n));
        if (namedOnly && combo->itemText(b).isEmpty())
            continue;  // a separator
        makeCurrent(b, true);
        MP_UI_SetThumbnailTime(float(clockMs() - start));
        int w = 0, h = 0;
        const quint16 *shown = reachDisplayImage(&w, &h);
        const int tw = w / step, th = h / step;
        // Without an image, or with one of another size than the variants so
        // far, this entry gives no variant.
        if (!shown || tw <= 0 || th <= 0 || (!entryOf.empty() && (tw != variantWidth || th != variantHeight))) {
            processPendingEvents();
            continue;
        }
        variantWidth = tw;
        variantHeight = th;
        const int k = int(entryOf.size());
        thumbnails.push_back(makeThumbnail(shown, w, tw, th, step));
        if (browser)
            browser->setVariantImage(thumbnails.back().get(), unsigned(k), tw, th);
        names << combo->itemText(b);
        if (b == c0)
            reference = k;
        entryOf.push_back(b);
        processPendingEvents();
    }
    MP_UI_SetThumbnailState(0);
    if (logTime)
        std::cout << "Create Images: " << qint64(clockMs() - start) << " ms" << std::endl;
    if (presets)
        presets->stopPreviewCalculation();

    int result = -1;
    if (browser && !entryOf.empty()) {
        browser->setVariantCount(int(entryOf.size()));
        browser->setVariantNames(names);
        if (reference >= 0)
            browser->setSelectedVariant(reference);
        browser->exec();
        result = browser->getChosenVariant();
    }
    thumbnails.clear();

    if (result == -2) {
        // Closed by a new project: the chain of the run may be gone, so only
        // the preview mode and the preset thumbnails come back.
        if (previewModeOn() != previewWas)
            togglePreviewMode();
        if (presets && presets->isVisible())
            presets->startPreviewTimer(20);
        m_bPreviewBrowserRunning = false;
        return;
    }

    // A choice outside the variants counts as none.
    const int choice = result >= 0 && result < int(entryOf.size()) ? entryOf[size_t(result)] : c0;
    makeCurrent(choice, false);
    if (previewModeOn() == previewWas)
        requestRun();
    else
        togglePreviewMode();  // recomputes at the full size
    if (preview)
        preview->restoreViewState();
    if (presets && presets->isVisible()) {
        if (refreshTiles)
            presets->refreshPresets(true);
        else
            presets->startPreviewTimer(20);
    }
    m_bPreviewBrowserRunning = false;
}

void HDRPostProcessingDockWidget::filmTypeTypBrowserButtonClicked()
{
    runPreviewBrowser(m_pFilmTypeComboBox, true, true, true, [this](int entry, bool computing) {
        {
            const QSignalBlocker blocker(m_pFilmTypeComboBox);
            m_pFilmTypeComboBox->setCurrentIndex(entry);
        }
        handleFilmTypIndexChanged();
        if (computing)
            requestRun();
    });
}

void HDRPostProcessingDockWidget::layermodeTypBrowserButtonClicked()
{
    const SOperatorPage *page = currentPage();
    if (!page || page->combos.empty())
        return;
    GUI::CComboBox *combo = page->combos.front();
    // With signals on: the combo's change stores the blend mode in the
    // selected element and recomputes when the element is active.
    runPreviewBrowser(combo, true, true, false, [combo](int entry, bool) { combo->setCurrentIndex(entry); });
}

void HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked()
{
    if (!m_pOptimizerTypeCombo)
        return;
    QPushButton *gamma = m_pOptimizerSwitches[1];
    QPushButton *contrast = m_pOptimizerSwitches[2];
    const bool switchesOff = (gamma && !gamma->isChecked()) || (contrast && !contrast->isChecked());
    if (switchesOff &&
        !askEditQuestion(tr("Optimierungen einschalten?"),
                         tr("Für einen guten Vergleich der Voreinstellungen des Optimierungs-Assistenten sollten die "
                            "Tonwert- sowie die Klarheitsoptimierung aktiv sein. Wollen Sie diese Optimierungen "
                            "aktivieren?")))
        return;
    auto switchOn = [this, gamma, contrast] {
        if (gamma && !gamma->isChecked()) {
            gamma->setChecked(true);
            optimizeGammaButtonClicked();
        }
        if (contrast && !contrast->isChecked()) {
            contrast->setChecked(true);
            optimizeContrastButtonClicked();
        }
        if (m_pHost && m_pHost->presetsDock())
            m_pHost->presetsDock()->stopPreviewCalculation();
    };
    runPreviewBrowser(
        m_pOptimizerTypeCombo, false, false, true,
        [this](int entry, bool computing) {
            {
                const QSignalBlocker blocker(m_pOptimizerTypeCombo);
                m_pOptimizerTypeCombo->setCurrentIndex(entry);
            }
            if (computing)
                requestRun();
        },
        switchesOff ? std::function<void()>(switchOn) : std::function<void()>());
}
