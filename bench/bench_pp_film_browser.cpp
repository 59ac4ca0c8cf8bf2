// The film-type preview browser over every shipped film type on a test
// photograph enlarged to one megapixel, through the dock's slot (a run of the
// chain per variant, thumbnails, the choice computed again), beside as many
// runs of the chain alone, one per variant. Target: the browser within 1.15x
// of the runs.
#include <benchmark/benchmark.h>

#include <FreeImage.h>
#include <QApplication>
#include <QDir>
#include <QSignalBlocker>
#include <QWidget>

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "dispatch/kernel_table.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/bitmap_conversion.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/exposure_services.h"
#include "gui/CComboBox.h"
#include "gui/dock_host.h"
#include "gui/window_parts.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/post_processing_hooks.h"

namespace {

// 1155 x 866: 1.0 megapixels.
constexpr int kWidth = 1155;
constexpr int kHeight = 866;

// A browser that closes at once without a choice.
class ClosingBrowser : public CAlgorithmBrowserBase
{
public:
    ClosingBrowser() : CAlgorithmBrowserBase(nullptr) {}
    // Returns at once without starting an event loop, so the timed slot never waits for input; 0
    // is QDialog's code for Rejected.
    int exec() override { return 0; }
};

// Owns the browser and lends the dock a raw pointer to it, so the host has to outlive the dock's
// use of that pointer.
class BenchHost : public IDockHost
{
public:
    CAlgorithmBrowserBase *algorithmBrowser() const override { return browser.get(); }
    std::unique_ptr<ClosingBrowser> browser = std::make_unique<ClosingBrowser>();
};

struct Setup
{
    std::vector<uint16_t> pixels;
    std::unique_ptr<QWidget> window;
    BenchHost host;
    // A child of window, which deletes it; nothing here may delete it separately.
    HDRPostProcessingDockWidget *dock = nullptr;
    CPostProcessing chain;
    std::vector<int> filmTypeRows;  // every film-type row of the combo, "none" included
};

// Decodes, converts to 24 bits, rescales and widens to RGB48. A failure at any step leaves the
// later pointers null, and the caller gets a uniform image of value 20000 at the same size, so the
// benchmark still runs, but on flat content.
std::vector<uint16_t> loadEnlargedPhoto()
{
    const std::string path = std::string(TV_TESTDATA_DIR) + "/brackets/Flowers/Flowers2.jpg";
    FIBITMAP *dib = FreeImage_Load(FreeImage_GetFileType(path.c_str()), path.c_str());
    FIBITMAP *rgb = dib ? FreeImage_ConvertTo24Bits(dib) : nullptr;
    FIBITMAP *big = rgb ? FreeImage_Rescale(rgb, kWidth, kHeight, FILTER_BILINEAR) : nullptr;
    std::vector<uint16_t> out(size_t(kWidth) * kHeight * 3, 20000);
    // The pitch is passed because FreeImage pads rows to 4 bytes: 1155 pixels take 3465 bytes, but
    // a row occupies 3468.
    if (big)
        MP_MT_ConvertFreeImageBitmapToRGB48(kWidth, kHeight, big, int(FreeImage_GetPitch(big)), out.data());
    // The conversion and the rescale each return a new bitmap, so all three need their own unload.
    for (FIBITMAP *b : {dib, rgb, big})
        if (b)
            FreeImage_Unload(b);
    return out;
}

// Builds the shared state on the first call and returns the same object afterwards. It is never
// deleted, so the pointers held by the hooks and the connected lambda stay valid. It creates
// widgets, so a QApplication must exist first.
Setup &setup()
{
    static Setup *s = [] {
        auto *out = new Setup;
        MP_InstallKernelTable();
        MP_UI_Init("", 0);
        MP_UI_SetDebugOutput(0);
        out->pixels = loadEnlargedPhoto();
        out->window = std::make_unique<QWidget>();
        const QString saved = QDir::currentPath();
        // Relative paths opened while the dock is constructed resolve against the resource
        // directory; the previous directory is restored right after.
        QDir::setCurrent(QStringLiteral(TV_SOURCE_DIR "/resources/data"));
        std::ostringstream sink;
        std::streambuf *old = std::cout.rdbuf(sink.rdbuf());
        out->dock = new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), out->window.get(), nullptr,
                                                    &out->host);
        // Must come before sink goes out of scope, or std::cout would keep writing into a
        // destroyed buffer.
        std::cout.rdbuf(old);
        QDir::setCurrent(saved);
        GUI::CComboBox *combo = out->dock->filmTypeComboBox();
        // Stores combo row numbers, not positions among the kept entries: with an empty text at
        // row 3, the list runs 0, 1, 2, 4.
        for (int row = 0; row < combo->count(); ++row)
            if (!combo->itemText(row).isEmpty())
                out->filmTypeRows.push_back(row);
        out->dock->setCurrentPostProcessing(&out->chain);

        SPostProcessingHooks hooks;
        hooks.runKernel = &PostProcessingRunKernel;
        HDRPostProcessingDockWidget *dock = out->dock;
        hooks.filmTypeSettings = [dock] { return dock->filmTypeSettings(); };
        hooks.filmTypeValues = [dock](int index, float v[PP_FILMTYPE_VALUES]) { return dock->filmTypeValues(index, v); };
        SetPostProcessingHooks(hooks);

        // The main window's recompute and its shown image.
        Setup *s = out;
        // Captures nothing and reads the static result, so it shows whatever chain ran last.
        HDRPostProcessingDockWidget::s_Reach.displayImage = [](int *w, int *h) -> const quint16 * {
            CPostProcessing::GetResultSize(w, h);
            return CPostProcessing::GetResultBuffer();
        };
        HDRPostProcessingDockWidget::SEditSeams seams;
        seams.togglePreviewMode = [] {};
        seams.processEvents = [] {};
        HDRPostProcessingDockWidget::s_EditSeams = seams;
        // Recomputes synchronously inside the signal, so the work counts towards the slot's time.
        // The flag is cleared before the run, and a further signal without a new change returns
        // without computing.
        QObject::connect(out->dock, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, out->window.get(), [s] {
            if (!s->chain.m_bChanged)
                return;
            s->chain.m_bChanged = false;
            CPostProcessing::SetInputImage(s->pixels.data(), kWidth, kHeight, kWidth, kHeight, false);
            s->chain.Process(kWidth, kHeight, false);
        });
        return out;
    }();
    return *s;
}

// Mean seconds of one pass over the variants, left by BM_FilmTypeRuns for BM_FilmTypeBrowser. It
// stays 0 if a filter leaves the former out, and x_process is then not reported.
double g_processSeconds = 0.0;

// The baseline: one chain run per listed row plus a final one, so 20 rows would make 21 runs.
// Setup happens before the timed loop.
void BM_FilmTypeRuns(benchmark::State &state)
{
    Setup &s = setup();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int row : s.filmTypeRows) {
            // The chain reads the film type of the dock's combo.
            const QSignalBlocker blocker(s.dock->filmTypeComboBox());
            // With signals blocked, the change of row triggers no recompute through the dock,
            // which would add a second run per variant.
            s.dock->filmTypeComboBox()->setCurrentIndex(row);
            CPostProcessing::SetInputImage(s.pixels.data(), kWidth, kHeight, kWidth, kHeight, false);
            s.chain.Process(kWidth, kHeight, false);
        }
        // The browser computes the entry it returns to once more.
        {
            const QSignalBlocker blocker(s.dock->filmTypeComboBox());
            s.dock->filmTypeComboBox()->setCurrentIndex(0);
        }
        CPostProcessing::SetInputImage(s.pixels.data(), kWidth, kHeight, kWidth, kHeight, false);
        s.chain.Process(kWidth, kHeight, false);
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // The library may call this function several times with growing iteration counts; the last
    // call's mean is the one kept.
    g_processSeconds = seconds / double(state.iterations());
    state.counters["ms"] = g_processSeconds * 1000.0;
    state.counters["variants"] = double(s.filmTypeRows.size());
}

// Times the dock's slot from click to return. std::cout is diverted for the whole loop and
// restored before the function returns, so that the library's report still reaches the console.
void BM_FilmTypeBrowser(benchmark::State &state)
{
    Setup &s = setup();
    std::ostringstream sink;
    std::streambuf *old = std::cout.rdbuf(sink.rdbuf());
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        s.dock->filmTypeTypBrowserButtonClicked();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    std::cout.rdbuf(old);
    const double perRun = seconds / double(state.iterations());
    state.counters["ms"] = perRun * 1000.0;
    if (g_processSeconds > 0.0)
        state.counters["x_process"] = perRun / g_processSeconds;
}

// Registered first because benchmarks run in registration order and the browser's ratio needs this
// one's result.
BENCHMARK(BM_FilmTypeRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilmTypeBrowser)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this has to be set before;
    // no display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
