/*
 * Pins the texture catalogue to known values, so that an entry added, dropped, renumbered or
 * resized shows up as a failed check. The tests read the same entry list, as a whole through
 * Entries() or by name through Find(), and need no order among themselves. Counts and names are
 * checked first, then sample entries, then the entries regrouped by slot to see the memory total
 * and which runs share a slot.
 */
#include "engine/texture_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace TextureCatalogue;

TEST(TextureCatalogueTest, HoldsTheRunsInLoadOrder)
{
    const auto &entries = Entries();
    ASSERT_EQ(entries.size(), 463u);
    std::map<EGroup, int> perGroup;
    int lastGroup = 0;
    std::set<std::string> names;
    for (const SEntry &e : entries) {
        ++perGroup[e.group];
        // Equal groups may follow each other; only a step back to a lower enum value fails.
        EXPECT_GE(int(e.group), lastGroup) << e.name;  // groups come in load order
        lastGroup = int(e.group);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(e.name.rfind(Group(e.group).prefix, 0), 0u) << e.name;
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_EQ(e.bytesPerPixel, 6);
    }
    // The seven counts add up to 463, which leaves no entry for a further group.
    EXPECT_EQ(perGroup[EGroup::TwoD], 94);
    EXPECT_EQ(perGroup[EGroup::Cd0], 42);
    EXPECT_EQ(perGroup[EGroup::Cd2], 18);
    EXPECT_EQ(perGroup[EGroup::An], 205);
    EXPECT_EQ(perGroup[EGroup::Nat], 10);
    EXPECT_EQ(perGroup[EGroup::Li], 76);
    EXPECT_EQ(perGroup[EGroup::Grain], 18);
}

TEST(TextureCatalogueTest, EntriesKeepTheirNamesSlotsAndSizes)
{
    struct Case
    {
        const char *name;
        int slot, width, height, memW, memH, memBpp;
    } cases[] = {
        {"2d_structure.dat", 2, 993, 993, 496, 496, 6},  {"2d_puzzle2.dat", 34, 768, 1024, 384, 512, 3},
        {"2d_bubble6.dat", 45, 128, 128, 128, 128, 6},   {"cd0_motiv_10.dat", 429, 1024, 768, 512, 384, 3},
        {"an_obscura06.dat", 345, 1024, 1024, 1024, 1024, 3}, {"an_theme01.dat", -1, 0, 0, 0, 0, 0},
        {"li_glow01.dat", 600, 1400, 1400, 700, 700, 3}, {"li_glow12.dat", 611, 600, 600, 300, 300, 3},
        {"nat_snow.dat", 32, 576, 640, 576, 640, 6},     {"nat_moon.dat", 1, 1000, 1000, 500, 500, 3},
        {"gr_grain18.dat", 917, 64, 64, 64, 64, 6},      {"li_spot08.dat", 767, 600, 600, 600, 600, 3},
    };
    for (const Case &c : cases) {
        const SEntry *e = Find(c.name);
        // Slot -1 marks a name that must not be found; moving on here keeps the null entry from
        // being read below.
        if (c.slot < 0) {
            EXPECT_EQ(e, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->slot, c.slot) << c.name;
        EXPECT_EQ(e->width, c.width) << c.name;
        EXPECT_EQ(e->height, c.height) << c.name;
        EXPECT_EQ(e->memoryWidth(), c.memW) << c.name;
        EXPECT_EQ(e->memoryHeight(), c.memH) << c.name;
        EXPECT_EQ(e->memoryBytesPerPixel(), c.memBpp) << c.name;
    }
}

// Every slot loaded once, the later of two shared runs winning: 456 slots.
TEST(TextureCatalogueTest, AllGroupsTakeFourHundredFiftySixSlots)
{
    std::map<int, std::uint64_t> slots;
    // Assignment replaces an earlier entry of the same slot, so its bytes drop out of the total:
    // 463 entries less the seven doubled slots 18..24 give 456.
    for (const SEntry &e : Entries())
        slots[e.slot] = e.memoryBytes();
    std::uint64_t total = 0;
    for (const auto &s : slots)
        total += s.second;
    EXPECT_EQ(slots.size(), 456u);
    EXPECT_EQ(total, 184293180u);
    for (const auto &s : slots)
        EXPECT_FALSE(s.first >= 800 && s.first <= 863) << "texture set slot " << s.first;
}

// A slot belongs to one run, but for the paper of 18..24, where the "an_"
// run is the aged alternative of the "2d_" one. In particular the light leaks
// of 680..689 come from "li_" alone.
TEST(TextureCatalogueTest, EachSlotHasOneRunButThePaper)
{
    std::map<int, std::set<std::string>> stems;
    // Prefix plus family is the same for the numbered files of a run, so they collapse into one
    // element of the set.
    for (const SEntry &e : Entries())
        stems[e.slot].insert(Group(e.group).prefix + e.family);
    for (const auto &[slot, names] : stems) {
        if (slot >= 18 && slot <= 24) {
            EXPECT_EQ(names, (std::set<std::string>{"2d_paper", "an_paper"})) << slot;
            continue;
        }
        EXPECT_EQ(names.size(), 1u) << "slot " << slot << " is shared by " << *names.begin() << " and "
                                    << *names.rbegin();
    }
    // A slot without entries would yield an empty set here and fail, so all ten must be filled.
    for (int slot = 680; slot <= 689; ++slot)
        EXPECT_EQ(stems[slot], std::set<std::string>{"li_lierr"}) << slot;
}
