// The depth map slot beside the parameter record.
#include "engine/depth_map.h"

namespace {
const uint16_t *g_depthMap = nullptr;  // GUI thread writes between runs
}

void MP_SetDepthMap(const uint16_t *rgb48)
{
    g_depthMap = rgb48;
}

const uint16_t *MP_GetDepthMap()
{
    return g_depthMap;
}
