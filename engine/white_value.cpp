// White-balance gains for exposure preparation: automatic (grey world) or
// from a colour temperature.
#include "engine/engine_settings.h"
#include "engine/image_utils.h"

void MP_GetWhiteValue(float kelvin, float width, float height, const uint16_t *image,
                      float *r, float *g, float *b)
{
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    if (kelvin < 0.0f) {
        MP_GetAverageColor(width, height, image, &red, &green, &blue);
        red = red * red;
        green = green * green;
        blue = blue * blue;
    } else {
        GetRGBFromTemperatur(kelvin, &red, &green, &blue);
    }
    if (r)
        *r = red;
    if (g)
        *g = green;
    if (b)
        *b = blue;
}
