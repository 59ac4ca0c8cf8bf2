// Texture files: the bytes as a raw ".dat" texture of the program's folder
// loaded into its slot, and as a texture database (".tdb") read into the
// user's texture set. The database writes only the set files.
#include <QApplication>

#include "engine/engine_buffers.h"
#include "tests/fuzz/fuzz_main_window.h"

FUZZ_TARGET_SETUP(true, {
    CTextureLibrary::s_programFolder = fuzz::Sandbox().input + QStringLiteral("/program/");
    fuzz::MainWindow();
})

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::SSandbox &box = fuzz::Sandbox();
    HDRMainWindow &window = fuzz::MainWindow();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzz::EmptyFolder(box.input);
    fuzz::WriteFile(box.input + QStringLiteral("/program/gr_grain01.dat"), bytes);
    fuzz::WriteFile(box.input + QStringLiteral("/set.tdb"), bytes);
    const fuzz::CWriteGuard guard({window.userTextureFolder(), fuzz::UsageCounters()});

    // "gr_grain01.dat" as 64 x 64 at 6 bytes per pixel, and as a larger
    // texture halved to 24 bits.
    MP_UI_SetTextureRequested(900, 1);
    MP_UI_SetTextureRequested(901, 1);
    window.loadTexture(QStringLiteral("gr_grain01.dat"), 900, 64, 64, 6, 0, false, false);
    window.loadTexture(QStringLiteral("gr_grain01.dat"), 901, 256, 128, 6, 0, true, true);
    window.loadTextureDatabase(box.input + QStringLiteral("/set.tdb"));
    QApplication::processEvents();
    window.FreeAllTextures();
    guard.Check();
    return 0;
}
