// Filling the rows of a Params record the way the chain and its look stages
// hand-build them: a fresh record with the run's globals, sliders, curves,
// colours, positions and the neutral blend row.
#pragma once

#include <cstdint>

#include "engine/params.h"

// A record cleared to zero with previewscalingfactor (full size vs working
// size), the luminance weights, kernel_exponent and loopstep.
void PPFreshRecord(Params *p, int fullWidth, int fullHeight, int width, int height);
// p[row][0] = v.
inline void PPSlider(Params *p, int row, float v) { p->p[row][0] = v; }
// Six control points at x = 0, 0.2 .. 1.0 with the given y values.
void PPSpline(Params *p, int row, const float y[6]);
// Every y = 1.0.
void PPFlatSpline(Params *p, int row);
// Blend mode 0 (normal) with opacity 100 %.
void PPComboNormal(Params *p, int row);
// Colour r, g, b in [2], [3], [4].
void PPColour(Params *p, int row, float r, float g, float b);
// Position x, y in [0], [1].
void PPPosition(Params *p, int row, float x, float y);
// Runs one kernel in place on the image through the hooks' run-kernel seam.
int PPRun(const char *kernel, uint16_t *image, int width, int height, Params *p, int stage, float start, float span,
          bool upload, bool download);
// The same with a separate source.
int PPRunFrom(const char *kernel, uint16_t *source, uint16_t *image, int width, int height, Params *p, int stage,
              float start, float span, bool upload, bool download);
