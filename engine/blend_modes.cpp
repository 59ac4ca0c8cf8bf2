// The blend modes live inline in blend_modes.h (they run once per pixel in
// most operator workers). This unit compiles the header on its own, so that
// a missing include or a typo there shows up in the engine library itself.
#include "engine/blend_modes.h"

static_assert(MP_LAYERMETHOD_COUNT == 47, "the blend selector offers modes 1..47");
