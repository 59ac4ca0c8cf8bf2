// What the image readers need from the program above them, bound at start-up.
#pragma once

#include <functional>

struct SFormatServices {
    // Hands the engine the options' luminance weights again after a
    // conversion (image stacking and the RAW chain change them for their
    // own runs). Empty: the engine keeps the weights it has.
    std::function<void()> applyLuminanceWeights;
};

void SetFormatServices(const SFormatServices &services);
const SFormatServices &GetFormatServices();
