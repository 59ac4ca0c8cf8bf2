// Noise estimate by the absolute Laplacian of the channel sum.
#include "exposure/noise_estimate.h"

#include <cmath>
#include <cstdio>

#include "engine/engine_settings.h"
#include "engine/quality_estimates.h"

// Scales the summed Laplacian of the channel sum to a noise figure, timing it when debug output is
// on. The guards keep a and b positive because they divide the sum: at step 1, a width of 4 gives
// a = 0 and returns 0, a width of 5 gives a = 1.
float MP_UI_EstimateDeNoise(int width, int height, const uint16_t *image, int step)
{
    if (step <= 0)
        step = 1;
    if (!image || width < 3 || height < 3)
        return 0.0f;
    const int a = (width - 2) / step - 2;
    const int b = (height - 2) / step - 2;
    if (a <= 0 || b <= 0)
        return 0.0f;
    const double stamp = MP_GetTime();
    const float sum = MP_QualityChannelSumLaplacian(width, height, image, step);
    const float sigma = std::sqrt(1.5707963705f) * sum * 0.33333f * (1.0f / 65535.0f) / (6.0f * float(a) * float(b));
    if (MP_UI_GetDebugOutput() && MP_UI_GetAnimMode() != 1)
        printf("%11.4f ms Estimate DeNoise - %f\r\n", MP_GetElapsedTime(stamp), sigma);
    return 10.0f * sigma;
}
