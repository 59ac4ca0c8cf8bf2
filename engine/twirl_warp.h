// Polar twirl warp: turns, twists and zooms an RGB48 image about a centre,
// with sine and cosine read from the engine's shared work table.
#pragma once

#include <cstdint>

#include "engine/thread_pool.h"

// Target pixels at angle theta and distance r from the centre (cx * width,
// cy * height) sample the source at distance r * 0.9995 / (zoom + 1) and angle
// theta + (rotation - 0.75) * 2pi + r' * (0.5 - strength) * 0.01, in the
// table's sense (sine in MP_workLut[i], cosine in MP_workLut[i + 16384]):
// strength 0.5 and zoom 0 give a pure turn by (rotation - 0.5) * 2pi, the
// identity at rotation 0.5. Without seamless, positions outside the image are
// black; with it they wrap around. Source and target may be one buffer.
// Returns 0, or -1 (target untouched) when the temporary image cannot be allocated.
int MP_MT_PolarTwirlRGB48(int width, int height, const uint16_t *source, uint16_t *target,
                          float rotation, float strength, float zoom, float cx, float cy, int seamless);

// Table task: MP_workLut[i] = sin(i / 65535 * 2pi) for i in [first, end).
// Note the period of 65535 entries, while readers index a full turn as 65536.
void MP_calcSinTable_Worker(TaskFuncParams tfp);
