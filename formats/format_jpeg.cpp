// JPEG: 8-bit ".jpg", also loaded as ".jpeg", ".jpe" and ".jif"; the quality
// from the options' slider (10..100) unless the caller names one.
#include <QCoreApplication>

#include <iterator>

#include "engine/engine_settings.h"
#include "formats/format_registry.h"

extern const ImageFormatFamily kJpegFamily;

const SSaveOption kJpegQualityOption = {10, 100, 95};
const SSaveOption kJpegOptimizeOption = {0, 1, 0};
const SSaveOption kJpegProgressiveOption = {0, 1, 0};

namespace {

constexpr ImageFileFormat kRows[] = {
    {".jpg", 8, FIF_JPEG, nullptr, SaveFlagSource::JpegOption, 0, true, true, true, true,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .jpg gespeichert."), "Jpeg 8-Bit (*.jpg)",
     QT_TRANSLATE_NOOP("HDRBatchWindow", "Jpeg 8-Bit (*.jpg)"),
     QT_TRANSLATE_NOOP("HDROptionsWindow", "Jpeg 8-Bit (*.jpg)")},
    LoadOnlyFormat(".jpeg", FIF_JPEG),
    LoadOnlyFormat(".jpe", FIF_JPEG),
    LoadOnlyFormat(".jif", FIF_JPEG),
};

} // namespace

const ImageFormatFamily kJpegFamily = {"JPEG", kRows, int(std::size(kRows))};

float JpegQualityRelative(int sliderValue)
{
    return float(sliderValue - kJpegQualityOption.low) / float(kJpegQualityOption.high - kJpegQualityOption.low);
}

int JpegQuality(int callerQuality, float relative)
{
    if (callerQuality >= 1 && callerQuality <= 99)
        return callerQuality;
    // In float, as the slider's relative value: at the default position 95
    // the product is 95 exactly, not 94.999.
    const SSaveOption &slider = kJpegQualityOption;
    const float q = MP_clamp(relative * float(slider.high - slider.low) + float(slider.low), 1.0f, 100.0f);
    return MP_clampi(int(q), 1, 100);
}
