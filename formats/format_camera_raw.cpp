// Camera RAW files, loaded through LibRaw; never written.
#include <iterator>

#include "formats/format_registry.h"

// Supplies load-only rows that all map to FreeImage's RAW plugin, so a name with one of these
// endings is found by FindLoadableFormat but gives null from FindImageFileFormat.
extern const ImageFormatFamily kCameraRawFamily;

namespace {

constexpr ImageFileFormat kRows[] = {
    LoadOnlyFormat(".dng", FIF_RAW), LoadOnlyFormat(".cr2", FIF_RAW), LoadOnlyFormat(".crw", FIF_RAW),
    LoadOnlyFormat(".raf", FIF_RAW), LoadOnlyFormat(".fff", FIF_RAW), LoadOnlyFormat(".3fr", FIF_RAW),
    LoadOnlyFormat(".rwl", FIF_RAW), LoadOnlyFormat(".kdc", FIF_RAW), LoadOnlyFormat(".dcr", FIF_RAW),
    LoadOnlyFormat(".iiq", FIF_RAW), LoadOnlyFormat(".mrw", FIF_RAW), LoadOnlyFormat(".nef", FIF_RAW),
    LoadOnlyFormat(".nrw", FIF_RAW), LoadOnlyFormat(".nrf", FIF_RAW), LoadOnlyFormat(".orf", FIF_RAW),
    LoadOnlyFormat(".rw2", FIF_RAW), LoadOnlyFormat(".raw", FIF_RAW), LoadOnlyFormat(".pef", FIF_RAW),
    LoadOnlyFormat(".x3f", FIF_RAW), LoadOnlyFormat(".srw", FIF_RAW), LoadOnlyFormat(".sr2", FIF_RAW),
    LoadOnlyFormat(".srf", FIF_RAW), LoadOnlyFormat(".arw", FIF_RAW),
};

} // namespace

// The extern declaration above gives this const external linkage; without it the registry's
// reference would not link. The count follows the table, so a new row needs no second edit.
const ImageFormatFamily kCameraRawFamily = {"Camera RAW", kRows, int(std::size(kRows))};
