// Colour-direction table of the stencil painter's best-match search.
#include "engine/stencil_color_table.h"

#include <cmath>

int32_t MP_stencilColorTable[MP_STENCIL_COLORTABLE_SIZE];

void MP_StencilInitColorTable()
{
    // For 5-bit values c5 with n = |(r5, g5, b5) / 32|, each byte is
    // trunc(255 * (c5 / 32) / (n + 0.001)); the 0.001 keeps black at 0.
    for (int r5 = 0; r5 < 32; ++r5) {
        for (int g5 = 0; g5 < 32; ++g5) {
            for (int b5 = 0; b5 < 32; ++b5) {
                const float fr = float(r5) / 32.0f, fg = float(g5) / 32.0f, fb = float(b5) / 32.0f;
                const float n = std::sqrt(fr * fr + fg * fg + fb * fb) + 0.001f;
                const int R = int(255.0f * fr / n), G = int(255.0f * fg / n), B = int(255.0f * fb / n);
                MP_stencilColorTable[r5 * 1024 + g5 * 32 + b5] = (R << 16) | (G << 8) | B;
            }
        }
    }
}
