// The preview's soft round brush stamp (an engine-owned cache) and the loupe
// grid. Both run on the GUI thread inside the preview label's event handlers.
#pragma once

#include <cstdint>

// Makes the stamp cache hold the stamp for these values: width x height ARGB32
// words (pitch = width) with a real alpha, 0 outside the disc. Returns at once
// when the cache already holds exactly this stamp. On a failed allocation (or
// a size <= 0) the cache is left empty.
void MP_UI_CalcPreviewOverlay(int width, int height, int red, int green, int blue, float opacity);
// The cached stamp, null before the first call and after a failed allocation.
const uint32_t *MP_UI_GetPreviewOverlay();
int MP_UI_GetPreviewOverlayWidth();
int MP_UI_GetPreviewOverlayHeight();
// Frees the cached stamp (program exit, through MP_UI_ReleaseAll).
void MP_UI_FreePreviewOverlay();

// The loupe: every block pixel enlarged to a cell of (outW / blockW) x
// (outH / blockH) output pixels with a one-pixel frame; the centre cell and the
// loupe's outer edge framed white, other cells 0xFF2E2E2E. Output pixels beyond
// the whole cells are left unchanged. Nothing happens for a null buffer or a
// block size <= 0.
void MP_UI_CalcLoupeGrid(int outW, int outH, int blockW, int blockH, const uint32_t *block, uint32_t *out);
