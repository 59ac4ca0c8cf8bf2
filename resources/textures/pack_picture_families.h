// The painters of the picture families, one per family name of the catalogue.
// Each paints the whole canvas (cleared to 0, at the entry's size).
#pragma once

#include "resources/textures/texture_pack.h"

namespace TexturePack {
namespace Pictures {

// Surfaces read as relief or normal maps; those the operators tile wrap around.
void PaintFabric(const SEntry &entry, SCanvas &canvas);
void PaintLinen(const SEntry &entry, SCanvas &canvas);
void PaintCrack(const SEntry &entry, SCanvas &canvas);
void PaintPaper(const SEntry &entry, SCanvas &canvas);
void PaintMetal(const SEntry &entry, SCanvas &canvas);
void PaintStone(const SEntry &entry, SCanvas &canvas);
void PaintWave(const SEntry &entry, SCanvas &canvas);
void PaintChalk(const SEntry &entry, SCanvas &canvas);
void PaintPuzzle(const SEntry &entry, SCanvas &canvas);
void PaintObscura(const SEntry &entry, SCanvas &canvas);

// Pictures: colour sheets, overlays multiplied into the photo, masks.
void PaintTheme(const SEntry &entry, SCanvas &canvas);
void PaintFlag(const SEntry &entry, SCanvas &canvas);
void PaintMotiv(const SEntry &entry, SCanvas &canvas);
void PaintHwMotiv(const SEntry &entry, SCanvas &canvas);
void PaintDouble(const SEntry &entry, SCanvas &canvas);
void PaintFrame(const SEntry &entry, SCanvas &canvas);
void PaintVignette(const SEntry &entry, SCanvas &canvas);

// Light added to the photo: black where unlit.
void PaintGlow(const SEntry &entry, SCanvas &canvas);
void PaintBorder(const SEntry &entry, SCanvas &canvas);
void PaintLightLeak(const SEntry &entry, SCanvas &canvas);
void PaintFirework(const SEntry &entry, SCanvas &canvas);
void PaintSpot(const SEntry &entry, SCanvas &canvas);

}  // namespace Pictures
}  // namespace TexturePack
