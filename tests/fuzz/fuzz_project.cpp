// Project files: the ".TavorinProject" INI and the files of its data folder
// (further parts of the input, e.g. "@@ fuzz.ostreldata/CMap0000.dat"),
// opened by the main window and closed again. Opening writes only into the
// project's folder and the history records.
#include <QApplication>

#include "tests/fuzz/fuzz_main_window.h"

FUZZ_TARGET_SETUP(true, { fuzz::MainWindow(); })

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::SSandbox &box = fuzz::Sandbox();
    HDRMainWindow &window = fuzz::MainWindow();
    fuzz::EmptyFolder(box.input);
    fuzz::WriteFiles(box.input, fuzz::SplitFiles(data, size, QStringLiteral("fuzz.TavorinProject")));
    const fuzz::CWriteGuard guard({box.input, box.settings + QStringLiteral("History"), fuzz::UsageCounters()});
    window.openProject(box.input + QStringLiteral("/fuzz.TavorinProject"));
    QApplication::processEvents();
    window.newProject();
    QApplication::processEvents();
    guard.Check();
    return 0;
}
