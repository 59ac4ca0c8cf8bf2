// The 16-bit RGB image buffer of the painters; its checkerboard fill lives in
// the widget library (CRGB48Buffer.cpp).
#pragma once

#include "engine/helper_buffers.h"
