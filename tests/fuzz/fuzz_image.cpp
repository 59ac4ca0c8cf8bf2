// Image files: the series' way from a file to an exposure (the loader
// threads, size check, RGB48 conversion and import corrections, preview) and
// the EXIF reader. Reading writes nothing.
//
// The input's first byte picks the file's suffix from kSuffixes (modulo its
// size), the rest is the file: the readers go by signature and by name (a
// TIFF named as a camera RAW file is read by LibRaw), so the name is part of
// what is fuzzed. The seeds are named after the suffix their first byte picks.
#include <FreeImage.h>

#include <iterator>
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

namespace {

// Index 0 is a name without a suffix: only the signature speaks.
const char *const kSuffixes[] = {"",    "jpg", "png", "tif", "tiff", "bmp", "gif", "psd", "hdr", "pcx",
                                 "ppm", "tga", "dng", "nef", "cr2",  "arw", "orf", "raf", "rw2", "pef"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char *suffix = kSuffixes[data[0] % std::size(kSuffixes)];
    const QString name = *suffix ? QStringLiteral("picture.") + QLatin1String(suffix) : QStringLiteral("picture");
    const QString path = fuzz::FreshInputFile(name, data + 1, size - 1);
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
