// Noise estimate by the absolute Laplacian of the channel sum.
#include "exposure/noise_estimate.h"

#include <cmath>
#include <cstdio>

#include "engine/engine_settings.h"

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
    auto channelSum = [&](int x, int y) -> int {
        const uint16_t *p = image + (int64_t(y) * width + x) * 3;
        return int(p[0]) + int(p[1]) + int(p[2]);
    };
    // Each row's absolute values are added as floats; the rows in double, so
    // the sum does not lose the small rows of a large image.
    double sum = 0.0;
    for (int y = 1; y < height - 1; y += step) {
        float rowSum = 0.0f;
        for (int x = 1; x < width - 1; x += step) {
            const int lap = channelSum(x - 1, y - 1) - 2 * channelSum(x, y - 1) + channelSum(x + 1, y - 1) -
                            2 * channelSum(x - 1, y) + 4 * channelSum(x, y) - 2 * channelSum(x + 1, y) +
                            channelSum(x - 1, y + 1) - 2 * channelSum(x, y + 1) + channelSum(x + 1, y + 1);
            rowSum += float(std::abs(lap));
        }
        sum += rowSum;
    }
    const float sigma = float(std::sqrt(1.5707963705f) * sum * 0.33333 * (1.0 / 65535.0) / (6.0 * a * double(b)));
    if (MP_UI_GetDebugOutput())
        printf("%11.4f ms Estimate DeNoise - %f\r\n", MP_GetElapsedTime(stamp), sigma);
    return 10.0f * sigma;
}
