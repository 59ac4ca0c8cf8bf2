// Preset files: the reader, then the chain it gave run once on a small
// picture (values that reach the engine must stay inside its records).
#include <vector>

#include "pipeline/CPostProcessing.h"
#include "pipeline/post_processing_hooks.h"
#include "tests/fuzz/fuzz_support.h"

FUZZ_TARGET_SETUP(false, {
    fuzz::InitEngine();
    SetPostProcessingHooks(SPostProcessingHooks());
})

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::FreshInputFile(QStringLiteral("preset.ini"), data, size);
    const fuzz::CWriteGuard guard({});

    CPostProcessing pp;
    pp.SetFileName(path);
    pp.LoadPreset();
    constexpr int w = 9, h = 7;
    std::vector<uint16_t> picture(size_t(w) * h * 3);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = uint16_t((i * 2731u) & 0xffff);
    CPostProcessing::SetInputImage(picture.data(), w, h, 0, 0, false);
    pp.Process(w, h, false);
    CPostProcessing::FreeWorkingBuffers();
    guard.Check();
    return 0;
}
