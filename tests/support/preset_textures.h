// The textures a preset's operators read, painted from the program's texture
// pack into the engine's table: the slot each texture slider ("Typ") picks,
// and the slots the pack's groups always request (moon, snow, glass, cubes,
// bubbles, grain). Used by the shipped-preset test and the contact sheet.
#pragma once

#include <vector>

#include "engine/engine_buffers.h"
#include "engine/texture_catalogue.h"
#include "operators/artistic/texture_slots.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/pp_catalogue.h"
#include "resources/textures/texture_pack.h"

namespace presettex {

// The slots the chain's texture sliders pick (catalogue: a slider with a
// texture, its range the slots), in chain order; slots may repeat.
inline std::vector<int> pickedSlots(CPostProcessing &pp, const std::vector<SPPCatalogueEntry> &catalogue)
{
    std::vector<int> chosen;
    for (const SPPOperator &op : pp.Operators()) {
        const SPPCatalogueEntry *entry = nullptr;
        for (const SPPCatalogueEntry &e : catalogue)
            if (e.kernel == op.kernel)
                entry = &e;
        if (!entry)
            continue;
        // Sliders come first in the row order, in document order.
        size_t row = 0;
        for (const SPPCatalogueElement &c : entry->elements) {
            if (c.kind != eSLIDER)
                continue;
            if (c.hasTexture && row < op.parameters.size()) {
                int first = 0, last = -1;
                c.textureSlots(&first, &last);
                if (first <= last)
                    chosen.push_back(MP_TextureSlotOf(op.parameters[row].pfValues[0], first, last));
            }
            ++row;
        }
    }
    return chosen;
}

// Fills the slots the groups request on their own (once) and the chain's
// picked slots that are still empty. Returns the slots it could not fill.
inline std::vector<int> install(CPostProcessing &pp, const std::vector<SPPCatalogueEntry> &catalogue)
{
    std::vector<int> wanted;
    for (const TextureCatalogue::SGroup &g : TextureCatalogue::Groups())
        wanted.insert(wanted.end(), g.ownRequests.begin(), g.ownRequests.end());
    const std::vector<int> picked = pickedSlots(pp, catalogue);
    wanted.insert(wanted.end(), picked.begin(), picked.end());
    std::vector<int> missing;
    for (int slot : wanted)
        if (MP_WaitForTexture(slot).data == nullptr && !TexturePack::InstallSlot(slot))
            missing.push_back(slot);
    return missing;
}

} // namespace presettex
