// Checkerboard fill of the painters' RGB48 buffer.
#include "gui/CRGB48Buffer.h"

#include <QColor>
#include <QImage>

#include <iostream>

#include "gui/drawing_helpers.h"

namespace Helper {

bool CRGB48Buffer::SetCheckerboard()
{
    std::cout << "CRGB48Buffer::SetCheckerboard()" << std::endl;
    if (!IsValid())
        return false;
    QImage image(GetSize(), QImage::Format_RGB32);
    if (image.isNull() || !GUI::DrawCheckerboard(image, 24, QColor(0x585858), QColor(0xA8A8A8)))
        return false;
    // 32-bit rows carry no padding, so the pixels are contiguous.
    ConvertARGB32ToRGB48(GetSize(), GetData(), image.constBits());
    return true;
}

} // namespace Helper
