// The built-in texture catalogue: 463 texture files with the slot, size and
// storage form of each, in load order. One table serves the main window's
// loader, the texture pack generator and their tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TextureCatalogue {

// The seven groups in load order. Six are switched on by accepted add-ons;
// grain is always on.
enum class EGroup
{
    TwoD,   // "2d_"
    Cd0,    // "cd0_"
    Cd2,    // "cd2_"
    An,     // "an_"
    Nat,    // "nat_"
    Li,     // "li_"
    Grain,  // "gr_"
};
constexpr int kGroupCount = 7;

struct SGroup
{
    EGroup group;
    const char *prefix;
    // Slots the group marks as requested itself before it loads, in order.
    std::vector<int> ownRequests;
};

struct SEntry
{
    std::string name;  // file name, ending ".dat"
    int slot = 0;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 6;  // 6 in every entry: RGB, 16-bit little-endian
    int displayKind = 0;    // 0 grey from green, 1 magenta-keyed colour, 2 low contrast, 3 two-channel
    bool halve = false;     // the slot ends at width / 2 x height / 2
    bool to24Bit = false;   // the slot ends at 3 bytes per pixel
    EGroup group = EGroup::Grain;
    // The family the entry belongs to: its name without the group prefix,
    // the number and ".dat" ("grain", "Bokeh", "lierr", "snow", ...).
    std::string family;
    int number = 0;  // 1-based number within its run (1 for single files)

    std::uint64_t fileBytes() const { return std::uint64_t(width) * height * bytesPerPixel; }
    int memoryWidth() const { return halve ? width / 2 : width; }
    int memoryHeight() const { return halve ? height / 2 : height; }
    int memoryBytesPerPixel() const { return to24Bit ? 3 : bytesPerPixel; }
    std::uint64_t memoryBytes() const
    {
        return std::uint64_t(memoryWidth()) * memoryHeight() * memoryBytesPerPixel();
    }
};

// The 463 entries in load order (groups in EGroup order).
const std::vector<SEntry> &Entries();
// The seven groups in load order.
const std::vector<SGroup> &Groups();
const SGroup &Group(EGroup group);
// The entry of that file name, or null.
const SEntry *Find(const std::string &name);

}  // namespace TextureCatalogue
