// A preset tile's picture: the chain's thumbnail result, framed in no colour
// of its own.
#include <gtest/gtest.h>

#include <QPixmap>

#include <vector>

#include "docks/HDRPresetGroupBox.h"
#include "docks/result_pictures.h"
#include "exposure/IExposure.h"
#include "gui/HDRExposureLabel.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/post_processing_hooks.h"

namespace {

TEST(PresetTile, TakesTheThumbnailResultAndResetsTheBorderColour)
{
    SPostProcessingHooks hooks;
    BindResultPictureHooks(&hooks);
    SetPostProcessingHooks(hooks);
    CPostProcessing::FreeWorkingBuffers();
    HDRPresetGroupBox tile(nullptr, false);

    // No thumbnail yet: the tile keeps its picture.
    const QPixmap before = tile.previewLabel()->pixmap();
    tile.updatePreviewPixmap();
    EXPECT_EQ(tile.previewLabel()->pixmap().cacheKey(), before.cacheKey());

    std::vector<uint16_t> rgb(size_t(24) * 16 * 3, uint16_t(0xC000));
    CPostProcessing::SetInputImage(rgb.data(), 24, 16, 24, 16, true);
    for (uint8_t &c : IExposure::s_rgbViewBorder)
        c = 200;
    tile.updatePreviewPixmap();
    EXPECT_EQ(tile.previewLabel()->pixmap().size(), QSize(24, 16));
    for (uint8_t c : IExposure::s_rgbViewBorder)
        EXPECT_EQ(c, 46);

    CPostProcessing::FreeWorkingBuffers();
    SetPostProcessingHooks(SPostProcessingHooks());
}

} // namespace
