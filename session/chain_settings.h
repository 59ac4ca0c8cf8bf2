// The edited values beside the live chain's operators that a project keeps
// in its "PostProcessingDock/" group: the grey and film-type looks, the tone
// mapping's edge protection, the structure detection, the optimizer, the
// quality targets, the colour tones and the painters' switches. Slider values
// are relative (0..1).
#pragma once

#include <algorithm>
#include <iterator>

struct SChainSettings
{
    // The values of panels as they start.
    SChainSettings()
    {
        for (auto &values : structureMemory)
            std::fill(std::begin(values), std::end(values), 1.0f);
    }

    bool panoramaMode = false;
    float greyColour = 0.5f;
    float greySaturation = 0.0f;
    int filmTypeRow = 0;  // the film-type list's row
    float filmIntensity = 1.0f;
    float filmGrain = 0.0f;
    float edgeProtect = 0.0f;
    int structureType = 0;
    float structureSmooth = 0.25f;
    float structureValues[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The values each structure type had when another was chosen.
    float structureMemory[11][4];
    float optimizerOpacity = 1.0f;
    bool optimizerOn[5] = {};     // de-noise, gamma, contrast, colour, sharpen
    float optimizerTrend[5] = {};
    float quality[6] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};  // de-noise, brightness, brillance, colour, details, sharpen
    bool colorTonesOn[8] = {};
    float colorTones[3] = {};  // opacity, saturation, hue
    bool stencilActive = false;
    bool selectivePainterActive = false;

    bool operator==(const SChainSettings &other) const;
    bool operator!=(const SChainSettings &other) const { return !(*this == other); }
};
