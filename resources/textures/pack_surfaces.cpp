// Grain, apertures, fog, dust and relief families of the texture pack.
#include "resources/textures/pack_noise.h"
#include "resources/textures/texture_pack.h"

namespace TexturePack {

bool PaintSurfaceFamily(const SEntry &entry, SCanvas &canvas)
{
    (void)entry;
    (void)canvas;
    return false;
}

}  // namespace TexturePack
