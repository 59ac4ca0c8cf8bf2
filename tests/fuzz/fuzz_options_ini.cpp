// "options.ini": the options window reads it when made (and writes it back
// when anything was missing). Nothing else is written.
#include <QApplication>
#include <QDir>

#include "mainwindow/HDROptionsWindow.h"
#include "tests/fuzz/fuzz_support.h"

FUZZ_TARGET_SETUP(true, {
    fuzz::InitEngine();
    HDROptionsWindow::s_warningBox = [](QWidget *, const QString &) {};
})

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::SSandbox &box = fuzz::Sandbox();
    const QString path = box.settings + QStringLiteral("options.ini");
    QDir(path).removeRecursively();
    fuzz::WriteFile(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    // The window also keeps its language choice beside it.
    const fuzz::CWriteGuard guard({path, box.settings + QStringLiteral("language.ini")});
    {
        HDROptionsWindow window;
        window.getExternalEditorIndex();
        window.getMaxUndoLevels();
    }
    QApplication::processEvents();
    guard.Check();
    return 0;
}
