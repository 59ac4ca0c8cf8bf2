// Panorama viewer frames: an equirectangular RGB48 panorama seen through a
// virtual camera (yaw, pitch, zoom), rendered in square tiles on the pool.
#pragma once

#include <cstdint>

// Renders one viewW x viewH frame into out (row pitch viewPitch pixels, words
// 0xFFRRGGBB from the channels' high bytes). yaw and pitch in radians; the
// image plane spans -1/zoom .. 1/zoom across and -0.5/zoom .. 0.5/zoom down
// at distance 0.7. Tiles are 32 pixels for views 1600 and wider, else 16.
// The viewer asks for sizes that are multiples of 32; other sizes are drawn
// with the tiles cut at the view's edges. Returns 0; -2 (nothing drawn) for a
// null buffer, an empty view or panorama, or a pitch shorter than a row.
int MP_UI_CalcPanoramaView(float yaw, float pitch, float zoom, int viewW, int viewH, int viewPitch, int panoW,
                           int panoH, const uint16_t *panorama, uint32_t *out);
