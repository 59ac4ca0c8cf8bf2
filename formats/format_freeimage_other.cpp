// The other files FreeImage loads; never written.
#include <iterator>

#include "formats/format_registry.h"

// Adds load-only rows for further FreeImage plugins; several endings may share one plugin, as
// .jxr, .hdp and .wdp do with FIF_JXR.
extern const ImageFormatFamily kFreeImageOtherFamily;

namespace {

constexpr ImageFileFormat kRows[] = {
    LoadOnlyFormat(".bmp", FIF_BMP),   LoadOnlyFormat(".psd", FIF_PSD),   LoadOnlyFormat(".pcx", FIF_PCX),
    LoadOnlyFormat(".tga", FIF_TARGA), LoadOnlyFormat(".jxr", FIF_JXR),   LoadOnlyFormat(".hdp", FIF_JXR),
    LoadOnlyFormat(".wdp", FIF_JXR),   LoadOnlyFormat(".pcd", FIF_PCD),   LoadOnlyFormat(".koa", FIF_KOALA),
    LoadOnlyFormat(".iff", FIF_IFF),   LoadOnlyFormat(".lbm", FIF_LBM),   LoadOnlyFormat(".pict", FIF_PICT),
    LoadOnlyFormat(".pct", FIF_PICT),  LoadOnlyFormat(".pic", FIF_PICT),  LoadOnlyFormat(".sgi", FIF_SGI),
};

} // namespace

// The registry names this family last, so these rows end the combined list.
const ImageFormatFamily kFreeImageOtherFamily = {"FreeImage, others", kRows, int(std::size(kRows))};
