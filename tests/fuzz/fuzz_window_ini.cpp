// "window.ini": the main window restores its geometry, dock layout and check
// states from it; the default layout comes back before the next input.
// An input whose "window/checksum" is "recompute" gets the checksum that fits
// its geometry and state (and the current layout version), so that changed
// layout bytes reach the restore instead of stopping at the checksum.
#include <QApplication>
#include <QFile>
#include <QSettings>

#include <cstdlib>

#include "mainwindow/window_state_file.h"
#include "tests/fuzz/fuzz_main_window.h"

// TV_FUZZ_WINDOW_SEED=<file>: stores the shown window's state there and
// exits (how the seed of the corpus was made).
FUZZ_TARGET_SETUP(true, {
    fuzz::MainWindow().show();
    QApplication::processEvents();
    if (const char *seed = std::getenv("TV_FUZZ_WINDOW_SEED")) {
        fuzz::MainWindow().saveWindowState(true);
        QFile::remove(QFile::decodeName(seed));
        QFile::copy(fuzz::Sandbox().settings + QStringLiteral("window.ini"), QFile::decodeName(seed));
        std::exit(0);
    }
})

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::SSandbox &box = fuzz::Sandbox();
    HDRMainWindow &window = fuzz::MainWindow();
    const QString path = box.settings + QStringLiteral("window.ini");
    fuzz::WriteFile(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    {
        QSettings s(path, QSettings::IniFormat);
        if (s.value(QStringLiteral("window/checksum")).toString() == QLatin1String("recompute"))
            WriteSavedWindowState(s, {s.value(QStringLiteral("window/geometry")).toByteArray(),
                                      s.value(QStringLiteral("window/state")).toByteArray()});
    }
    const fuzz::CWriteGuard guard({path, fuzz::UsageCounters()});
    window.saveWindowState(false);
    QApplication::processEvents();
    window.restoreDefaultWindowState();
    QApplication::processEvents();
    guard.Check();
    return 0;
}
