// White-balance gains: squared grey-world mean, or the gains of a colour
// temperature.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"

// Covers the two ways MP_GetWhiteValue gets its gains, picked by the sign of kelvin. A negative
// value takes the mean of each image channel as a fraction of 65535 and squares it; zero or more
// gives the same gains as GetRGBFromTemperatur, with no image needed.
TEST(WhiteValue, NegativeKelvinSquaresTheGreyWorldMean)
{
    const int w = 9, h = 7;
    std::vector<uint16_t> image(w * h * 3);
    for (int i = 0; i < w * h; ++i) {
        image[i * 3 + 0] = 65535;
        image[i * 3 + 1] = 0;
        image[i * 3 + 2] = 13107;  // 0.2
    }
    float r = -1, g = -1, b = -1;
    MP_GetWhiteValue(-1.0f, w, h, image.data(), &r, &g, &b);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(g, 0.0f);
    // 13107 / 65535 = 0.2, and 0.2 squared is 0.04.
    EXPECT_NEAR(b, 0.04f, 1e-6f);
}

TEST(WhiteValue, KelvinGivesTheTemperatureGains)
{
    for (float kelvin : {0.0f, 2800.0f, 5500.0f, 10000.0f}) {
        float er = 0, eg = 0, eb = 0;
        GetRGBFromTemperatur(kelvin, &er, &eg, &eb);
        float r = -1, g = -1, b = -1;
        MP_GetWhiteValue(kelvin, 4, 4, nullptr, &r, &g, &b);
        EXPECT_EQ(r, er) << kelvin;
        EXPECT_EQ(g, eg) << kelvin;
        EXPECT_EQ(b, eb) << kelvin;
    }
}
