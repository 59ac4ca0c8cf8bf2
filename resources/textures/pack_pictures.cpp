// Picture families of the texture pack: surfaces, frames, motifs and light.
#include "resources/textures/pack_picture_families.h"
#include "resources/textures/texture_pack.h"

#include <cstring>

namespace TexturePack {
namespace {

using FPainter = void (*)(const SEntry &, SCanvas &);

// One row of the table that links a family name to its painter. A new family needs only a new row,
// as PaintPictureFamily searches the whole table.
struct SFamily
{
    const char *family;
    FPainter paint;
};

// "paper" serves "2d_paper" and "an_paper".
const SFamily kFamilies[] = {
    {"Fabric", Pictures::PaintFabric},     {"linen", Pictures::PaintLinen},
    {"crack", Pictures::PaintCrack},       {"paper", Pictures::PaintPaper},
    {"metal", Pictures::PaintMetal},       {"stone", Pictures::PaintStone},
    {"wave", Pictures::PaintWave},         {"chalk", Pictures::PaintChalk},
    {"puzzle", Pictures::PaintPuzzle},     {"obscura", Pictures::PaintObscura},
    {"theme", Pictures::PaintTheme},       {"flag", Pictures::PaintFlag},
    {"motiv", Pictures::PaintMotiv},       {"hwmotiv", Pictures::PaintHwMotiv},
    {"double", Pictures::PaintDouble},     {"frame", Pictures::PaintFrame},
    {"vignette", Pictures::PaintVignette}, {"glow", Pictures::PaintGlow},
    {"border", Pictures::PaintBorder},     {"lierr", Pictures::PaintLightLeak},
    {"firework", Pictures::PaintFirework}, {"spot", Pictures::PaintSpot},
};

}  // namespace

bool PaintPictureFamily(const SEntry &entry, SCanvas &canvas)
{
    // Refused before the search, so a painter can count on at least one pixel each way. The caller
    // cannot tell this false from an unknown family.
    if (canvas.width <= 0 || canvas.height <= 0)
        return false;
    for (const SFamily &f : kFamilies)
        if (entry.family == f.family) {
            // The first matching row wins. Painters return nothing, so true means only that one
            // was run.
            f.paint(entry, canvas);
            return true;
        }
    // No painter ran, so the canvas is unchanged.
    return false;
}

}  // namespace TexturePack
