// Add-on packages: the description (".vantixaddon" INI) and the package's
// files (further parts of the input, e.g. "@@ xml/Fuzz.xml"), imported and
// then taken up as at the next start. Everything is written into the add-on
// folder of the settings and the add-on lists beside it; the package itself
// stays as it was.
#include <QApplication>

#include "tests/fuzz/fuzz_main_window.h"

FUZZ_TARGET_SETUP(true, { fuzz::MainWindow(); })

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::SSandbox &box = fuzz::Sandbox();
    HDRMainWindow &window = fuzz::MainWindow();
    fuzz::EmptyFolder(box.input);
    QDir(box.settings + QStringLiteral("Addons")).removeRecursively();
    fuzz::WriteFiles(box.input, fuzz::SplitFiles(data, size, QStringLiteral("Fuzz.vantixaddon")));
    const fuzz::CWriteGuard guard({box.settings + QStringLiteral("Addons"), fuzz::UsageCounters()});
    window.importAddon(box.input + QStringLiteral("/Fuzz.vantixaddon"));
    window.cleanupAddonFiles();
    window.loadAllAddons();
    QApplication::processEvents();
    guard.Check();
    return 0;
}
