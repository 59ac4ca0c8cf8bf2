// Fast noise estimate of an RGB48 image (after Immerkær, 1996), used by
// exposure preparation to choose an automatic denoise strength.
#pragma once

#include <cstdint>

// 10 x the normalised noise sigma: the mean absolute 3 x 3 Laplacian
// (1 -2 1 / -2 4 -2 / 1 -2 1) of R + G + B over every step-th row and column
// (step <= 0 counts as 1), scaled by sqrt(pi/2) * 0.33333 / 65535 / (6 a b) with
// a = (width - 2) / step - 2 and b = (height - 2) / step - 2. 0 for a null
// image or one too small to sample.
float MP_UI_EstimateDeNoise(int width, int height, const uint16_t *image, int step);
