// The dispatch table: one row per CPU kernel name. Each operator family adds
// its rows here when its drivers exist; a name without a row changes nothing.
#include "dispatch/kernel_table.h"
#include "engine/kernel_dispatcher.h"
#include "operators/brightness_contrast.h"
#include "operators/color_intensity.h"
#include "operators/gradation_curves.h"
#include "operators/bw_points.h"
#include "operators/color_space_conversion.h"
#include "operators/reexposure.h"
#include "operators/light_shadow.h"
#include "operators/channel_mixing.h"
#include "operators/color_temperature.h"

namespace {

const MP_KernelTableRow kRows[] = {
    {"MP_calcPixelSyntheticExposePicture", MP_calcPixelSyntheticExposePicture, nullptr, 0},
    {"MP_calcPixelReExposePicture", MP_calcPixelReExposePicture, nullptr, 0},
    {"MP_calcPixelbwpoint", MP_calcPixelbwpoint, nullptr, 0},
    {"MP_calcPixelmanualbwpoint", MP_calcPixelmanualbwpoint, nullptr, 0},
    {"MP_calcPixelautomaticbwpoint", MP_calcPixelautomaticbwpoint, nullptr, 0},
    {"MP_calcPixelManualRGBpoint", MP_calcPixelManualRGBpoint, nullptr, 0},
    {"MP_calcPixelColorSpaceConversion", MP_calcPixelColorSpaceConversion, nullptr, 0},
    {"MP_calcPixelColorIntensity", MP_calcPixelColorIntensity, nullptr, 0},
    {"MP_calcPixelColorVibrance", MP_calcPixelColorVibrance, nullptr, 0},
    {"MP_calcPixelGradationLagrange", MP_calcPixelGradationLagrange, nullptr, 0},
    {"MP_calcPixelLogGradationLagrange", MP_calcPixelLogGradationLagrange, nullptr, 0},
    {"MP_calcPixelAdjustLuminance", MP_calcPixelAdjustLuminance, nullptr, 0},
    {"MP_calcPixelColorGradation", MP_calcPixelColorGradation, nullptr, 0},
    {"MP_calcPixelLogColorGradation", MP_calcPixelLogColorGradation, nullptr, 0},
    {"MP_calcPixelBasicTools", MP_calcPixelBasicTools, nullptr, 0},
    {"MP_calcPixelHighlightRecover", MP_calcPixelHighlightRecover, nullptr, 0},
    {"MP_calcPixelHighlightProtect", MP_calcPixelHighlightProtect, nullptr, 0},
    {"MP_calcPixelLightShadow", MP_calcPixelLightShadow, nullptr, 0},
    {"MP_calcPixelColorLightShadow", MP_calcPixelColorLightShadow, nullptr, 0},
    {"MP_calcPixelGammaColor", MP_calcPixelGammaColor, nullptr, 0},
    {"MP_calcPixelColorBalance", MP_calcPixelColorBalance, nullptr, 0},
    {"MP_calcPixelColorExchange", MP_calcPixelColorExchange, nullptr, 0},
    {"MP_calcPixelColorTemperature", MP_calcPixelColorTemperature, nullptr, 0},
    {"MP_calcPixelDaytime", MP_calcPixelDaytime, nullptr, 0},
    {nullptr, nullptr, nullptr, 0}, // terminator, not a row
};

const int kRowCount = int(sizeof(kRows) / sizeof(kRows[0])) - 1;

} // namespace

void MP_InstallKernelTable()
{
    MP_SetKernelTable(kRows, kRowCount);
}

int MP_KernelTableSize()
{
    return kRowCount;
}
