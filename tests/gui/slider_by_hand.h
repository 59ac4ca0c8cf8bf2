// Moves an HDRSlider as a hand does: through its inner slider with the
// signals on, so whoever follows its edits hears of the new value.
#pragma once

#include <QSlider>

#include <cmath>

#include "gui/HDRSlider.h"

inline void MoveSliderByHand(HDRSlider *slider, float t)
{
    slider->innerSlider()->setValue(slider->minimum() +
                                    int(std::lround(float(slider->maximum() - slider->minimum()) * t)));
}
