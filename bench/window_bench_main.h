// The main() of the benchmarks that build a main window: a private HOME (the
// per-user folders must not be the real ones), no downloads, an offscreen
// application around the run, and the window released while the application
// still exists.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace windowbench {

template <class Release>
int RunInPrivateHome(int argc, char **argv, Release releaseWindow)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TV_DOWNLOAD_SERVER", "");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    releaseWindow();
    benchmark::Shutdown();
    return 0;
}

}  // namespace windowbench
