// Sequence player pictures: the cross-fade of two neighbouring frames,
// modulated by their fusion weights, and the film strip of the timeline.
#pragma once

#include <cstdint>

// Blends frameA (current) and frameB (next) at position 0..1 into the outW x
// outH view (row pitch outW, opaque), sampling the srcW x srcH frames and
// their weight (unsigned) and de-ghost (signed) planes by nearest neighbour.
// Without crossBlend == 1 the position snaps to 0 or 1 (cut at 0.5).
// weightView 0..1 darkens pixels by their blended fusion weight. position and
// weightView are held in 0..1. 0; -2 for any null buffer or an empty frame or
// view (nothing drawn).
int MP_UI_BlendSequenceFrames(int srcW, int srcH, const uint16_t *frameA, const uint16_t *weightA,
                              const int16_t *deghostA, const uint16_t *frameB, const uint16_t *weightB,
                              const int16_t *deghostB, int outW, int outH, uint32_t *out, float position,
                              float weightView, int mode, int crossBlend);

// Film strip of stripW x stripH into out (row pitch stripW, opaque): as many
// thumbnails of the frameW x frameH frames as fit, spread from the left to the
// right edge, cross-faded between neighbouring frames with crossBlend, and
// perforated along the top and bottom. frames holds frameCount RGB48 images.
// 0; -1 when a working buffer cannot be allocated (nothing drawn); -2 for a
// null out, a null frame list or frame, or an empty strip. A series without
// frames (or with empty ones) shows the bare perforated strip.
int MP_UI_CalcSequenceTimelineView(int frameW, int frameH, int stripW, int stripH, int frameCount,
                                   const uint16_t *const *frames, uint32_t *out, int crossBlend);
