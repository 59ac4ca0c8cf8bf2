// Picture families of the texture pack: surfaces, frames, motifs and light.
#include "resources/textures/pack_noise.h"
#include "resources/textures/texture_pack.h"

namespace TexturePack {

bool PaintPictureFamily(const SEntry &entry, SCanvas &canvas)
{
    (void)entry;
    (void)canvas;
    return false;
}

}  // namespace TexturePack
