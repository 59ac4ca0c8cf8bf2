// Building the post-processing dock from a synthetic catalogue of 239
// operators with the shipped catalogue's mix of parameter elements (about
// 1,400 elements, one page each), beside creating as many plain QWidgets as
// the dock ends up with. Targets: the dock within 4x of the plain widgets and
// under 0.5 s. BM_DockConstruction times both in each iteration, one after
// the other, so that both see the same load on the machine: "xPlain" is the
// dock over the plain widgets of the same iterations (target "xTarget"), "ms"
// the dock's mean time (target "msTarget"), "load1" the one-minute load
// average. BM_BareDockClasses is the floor beside it: the Qt classes the
// dock's widgets are made of, in the dock's numbers, created bare (no text,
// layout, range, connection or style sheet) under one parent, against the
// plain widgets of the same iterations.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "docks/HDRPostProcessingDockWidget.h"

namespace {

constexpr int kOperators = 239;

// 239 operators: three sliders each (one in eight with a texture), every
// third a spline, every fifth a position, every sixth a colour, every
// thirtieth a line, and each the combo and the geometry.
QByteArray syntheticCatalogue()
{
    static const char *const types[] = {"exposure", "color", "artwork", "enhance", "smooth", "geometry", "mask"};
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n";
    for (int i = 0; i < kOperators; ++i) {
        const QByteArray n = QByteArray::number(i);
        const char *type = i < 3 ? "tonemapping" : types[i % 7];
        xml += "<operator visible=\"1\" version=\"14\" name=\"Operator " + n + "\" kernel=\"SyntheticKernel" +
               n + "\" type=\"" + type + "\" precalcSmooth=\"0\" pano=\"" + QByteArray(i % 2 ? "1" : "0") + "\">\n";
        for (int s = 0; s < 3; ++s)
            xml += "<slider visible=\"1\" hastexture=\"" + QByteArray(s == 0 && i % 8 == 0 ? "1" : "0") +
                   "\" name=\"Slider " + QByteArray::number(s) +
                   "\" low=\"low\" high=\"high\" unit=\"%\" min=\"-100\" max=\"100\" default=\"0.5\" "
                   "grating=\"0\" style=\"stop:0 #0f0f0f, stop:1 #efefef\" tooltip=\"tip\"/>\n";
        if (i % 3 == 0)
            xml += "<spline visible=\"1\" name=\"Curve\" category=\"0\" default=\"1\"/>\n";
        if (i % 5 == 0)
            xml += "<position visible=\"1\" name=\"Position\" type=\"0\" x=\"0.5\" y=\"0.5\"/>\n";
        if (i % 6 == 0)
            xml += "<color visible=\"1\" name=\"Farbton\" r=\"1\" g=\"1\" b=\"1\"/>\n";
        if (i % 30 == 0)
            xml += "<line visible=\"1\" name=\"Line\" x1=\"0.2\" y1=\"0.5\" x2=\"0.8\" y2=\"0.5\"/>\n";
        xml += "<combo visible=\"1\" tooltip=\"tip\"/>\n<geometry visible=\"1\" tooltip=\"tip\" name=\"\"/>\n";
        xml += "</operator>\n";
    }
    return xml + "</operators>\n";
}

// The dock's own console lines stay out of the measurement's output.
std::unique_ptr<QWidget> buildDock()
{
    auto parent = std::make_unique<QWidget>();
    std::ostringstream sink;
    std::streambuf *old = std::cout.rdbuf(sink.rdbuf());
    new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), parent.get());
    std::cout.rdbuf(old);
    return parent;
}

int g_widgetCount = 0;

std::unique_ptr<QWidget> buildPlainWidgets()
{
    auto parent = std::make_unique<QWidget>();
    for (int i = 0; i < g_widgetCount; ++i)
        new QWidget(parent.get());
    return parent;
}

// The widgets' pending polish and layout requests go before they do: each
// deleted widget would otherwise search the whole queue (untimed, but it
// makes an iteration three times as long).
void discardPostedEvents()
{
    QCoreApplication::removePostedEvents(nullptr);
}

double loadAverage()
{
    double one = -1.0;
    if (std::FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &one) != 1)
            one = -1.0;
        std::fclose(f);
    }
    return one;
}

void BM_DockConstruction(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    double dockSeconds = 0.0, plainSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::unique_ptr<QWidget> plain = buildPlainWidgets();
        benchmark::DoNotOptimize(plain.get());
        const auto t1 = Clock::now();
        discardPostedEvents();
        plain.reset();
        const auto t2 = Clock::now();
        std::unique_ptr<QWidget> parent = buildDock();
        benchmark::DoNotOptimize(parent.get());
        const auto t3 = Clock::now();
        discardPostedEvents();
        parent.reset();
        const double dock = std::chrono::duration<double>(t3 - t2).count();
        dockSeconds += dock;
        plainSeconds += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(dock);
    }
    state.counters["widgets"] = g_widgetCount;
    state.counters["xPlain"] = plainSeconds > 0.0 ? dockSeconds / plainSeconds : 0.0;
    state.counters["xTarget"] = 4.0;
    state.counters["ms"] = state.iterations() > 0 ? 1000.0 * dockSeconds / double(state.iterations()) : 0.0;
    state.counters["msTarget"] = 500.0;
    state.counters["load1"] = loadAverage();
}

// The reference: as many plain widgets as the dock has, under one parent.
// The bare classes, most derived first; a widget a listed widget makes itself
// (a spin box's line edit, a scroll area's bars) is not counted, since its
// bare twin makes it too.
using MakeBare = QWidget *(*)(QWidget *);
const struct
{
    const char *className;
    MakeBare make;
} kBareClasses[] = {
    {"QDoubleSpinBox", [](QWidget *p) -> QWidget * { return new QDoubleSpinBox(p); }},
    {"QSpinBox", [](QWidget *p) -> QWidget * { return new QSpinBox(p); }},
    {"QComboBox", [](QWidget *p) -> QWidget * { return new QComboBox(p); }},
    {"QListWidget", [](QWidget *p) -> QWidget * { return new QListWidget(p); }},
    {"QScrollArea", [](QWidget *p) -> QWidget * { return new QScrollArea(p); }},
    {"QCheckBox", [](QWidget *p) -> QWidget * { return new QCheckBox(p); }},
    {"QPushButton", [](QWidget *p) -> QWidget * { return new QPushButton(p); }},
    {"QSlider", [](QWidget *p) -> QWidget * { return new QSlider(p); }},
    {"QLabel", [](QWidget *p) -> QWidget * { return new QLabel(p); }},
    {"QGroupBox", [](QWidget *p) -> QWidget * { return new QGroupBox(p); }},
    {"QStackedWidget", [](QWidget *p) -> QWidget * { return new QStackedWidget(p); }},
    {"QWidget", [](QWidget *p) -> QWidget * { return new QWidget(p); }},
};
std::vector<MakeBare> g_bareWidgets;
int g_bareWidgetCount = 0;

void countBareClasses(QWidget *dock)
{
    for (QWidget *w : dock->findChildren<QWidget *>()) {
        // A scroll area's viewport and bar containers are its children, its
        // bars their children; the content lies in the viewport.
        QObject *parent = w->parent();
        QObject *grandParent = parent ? parent->parent() : nullptr;
        const auto *area = qobject_cast<QAbstractScrollArea *>(grandParent);
        if (qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent) ||
            qobject_cast<QAbstractScrollArea *>(parent) || (area && parent != area->viewport()))
            continue;
        for (const auto &c : kBareClasses) {
            if (w->inherits(c.className)) {
                g_bareWidgets.push_back(c.make);
                break;
            }
        }
    }
}

std::unique_ptr<QWidget> buildBareWidgets()
{
    auto parent = std::make_unique<QWidget>();
    for (MakeBare make : g_bareWidgets)
        make(parent.get());
    return parent;
}

void BM_BareDockClasses(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    double bareSeconds = 0.0, plainSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::unique_ptr<QWidget> plain = buildPlainWidgets();
        benchmark::DoNotOptimize(plain.get());
        const auto t1 = Clock::now();
        discardPostedEvents();
        plain.reset();
        const auto t2 = Clock::now();
        std::unique_ptr<QWidget> bare = buildBareWidgets();
        benchmark::DoNotOptimize(bare.get());
        const auto t3 = Clock::now();
        discardPostedEvents();
        bare.reset();
        const double seconds = std::chrono::duration<double>(t3 - t2).count();
        bareSeconds += seconds;
        plainSeconds += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
    }
    state.counters["widgets"] = g_bareWidgetCount;
    state.counters["xPlain"] = plainSeconds > 0.0 ? bareSeconds / plainSeconds : 0.0;
    state.counters["load1"] = loadAverage();
}

void BM_PlainWidgets(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<QWidget> parent = buildPlainWidgets();
        benchmark::DoNotOptimize(parent.get());
        state.PauseTiming();
        discardPostedEvents();
        parent.reset();
        state.ResumeTiming();
    }
    state.counters["widgets"] = g_widgetCount;
}

BENCHMARK(BM_DockConstruction)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDockClasses)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWidgets)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = QDir::tempPath() + QStringLiteral("/tv_bench_pp_catalogue.xml");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(syntheticCatalogue()) < 0)
        return 1;
    f.close();
    HDRPostProcessingDockWidget::SetProgramCataloguePath(path);
    if (qEnvironmentVariableIsSet("TV_BENCH_SHOW_STEPS"))
        delete new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), nullptr);
    {
        std::unique_ptr<QWidget> parent = buildDock();
        g_widgetCount = int(parent->findChildren<QWidget *>().size());
        countBareClasses(parent.get());
        g_bareWidgetCount = int(buildBareWidgets()->findChildren<QWidget *>().size());
        discardPostedEvents();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(path);
    return 0;
}
