// Image files: the series' way from a file to an exposure (the loader
// threads, size check, RGB48 conversion and import corrections, preview) and
// the EXIF reader. Reading writes nothing.
#include <FreeImage.h>

#include <memory>

#include "exposure/CExposure.h"
#include "exposure/CImageLoader.h"
#include "exposure/exposure_services.h"
#include "tests/fuzz/fuzz_support.h"

FUZZ_TARGET_SETUP(false, {
    fuzz::InitEngine();
    SExposureServices services;
    services.previewMode = [] { return true; };
    SetExposureServices(services);
})

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::FreshInputFile(QStringLiteral("picture"), data, size);
    const fuzz::CWriteGuard guard({});

    CImageLoader loader;
    loader.AddFile(path, true);
    loader.Run();
    FIBITMAP *bitmap = loader.m_bitmaps.value(0);
    auto exposure = std::make_unique<CExposure>();
    if (exposure->SetSizeFromBitmap(path, bitmap)) {
        if (exposure->LoadFromBitmap(bitmap, loader.m_luminances.value(0)))
            exposure->GetExifMaps();
    } else if (bitmap) {
        FreeImage_Unload(bitmap);
    }
    exposure.reset();
    guard.Check();
    return 0;
}
