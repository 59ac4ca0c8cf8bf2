// The depth map handed to the 3D kernels. Params keeps only its width and
// height (the record's 32-bit slot cannot hold a 64-bit pointer), so the
// pixels travel beside the record in this process-wide slot.
//
// Written by the post-processing chain on the GUI thread before each operator
// runs; read by the running kernel only.
#pragma once

#include <cstdint>

// Stores the pointer (not owned, RGB48, width x height as in the record).
void MP_SetDepthMap(const uint16_t *rgb48);
// The pointer last stored; null before the first operator run.
const uint16_t *MP_GetDepthMap();
