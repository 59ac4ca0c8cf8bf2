// De-ghosting core: threshold maps that class each pixel dark, bright or
// uncertain, the block search that stamps soft negative discs into an
// exposure's de-ghost maps where it disagrees with the master, and the stamp.
// Single-threaded; calls for different exposures may run at the same time.
#pragma once

#include <cstdint>

// Global map against the 45 % and 55 % luminance quantiles (sampled on at
// most about 400 x 400 pixels). Classes: 0 darker, 1 brighter, 2 between.
void MP_CalcDeGhostMTB(const uint16_t *image, uint8_t *map, int width, int height, float *lower, float *upper);
// Local map over the diamond |dx| + |dy| <= 4; near-black (<= 8) and
// near-white (>= 248) pixels are always uncertain. lower/upper get 0.45/0.55.
void MP_CalcDeGhostMTBLocal(const uint16_t *image, uint8_t *map, int width, int height, float *lower, float *upper);
// Compares the preview image's map with the reference map on blocks of 16
// down to 4 pixels and stamps both de-ghost maps where they disagree.
// 1 when a block was stamped, 0 when none, -1 without memory.
int MP_CalcDeGhostMap(int width, int height, int fullWidth, int fullHeight, const uint16_t *image,
                      const uint8_t *referenceMap, int16_t *previewMap, int16_t *fullMap, float strength);
// Adds a paraboloid disc of amount (-1..1) x 32767 at the centre, 0 at the rim.
void MP_DeGhostStamp(int width, int height, float cx, float cy, int16_t *map, float radius, float amount);
