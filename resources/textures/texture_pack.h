// The program's own texture pack: every catalogue entry painted from seeded
// noise and geometry, so the same entry gives the same bytes on every run.
// The pack generator writes the files; the tests paint single entries.
#pragma once

#include "engine/texture_catalogue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TexturePack {

using TextureCatalogue::SEntry;

// One texture being painted: width x height pixels, R, G, B 16-bit each,
// rows from the top.
struct SCanvas
{
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> rgb;  // width * height * 3

    SCanvas(int w, int h) : width(w), height(h), rgb(std::size_t(w) * h * 3, 0) {}
    std::uint16_t *at(int x, int y) { return &rgb[(std::size_t(y) * width + x) * 3]; }
    const std::uint16_t *at(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
    void set(int x, int y, std::uint16_t r, std::uint16_t g, std::uint16_t b)
    {
        std::uint16_t *p = at(x, y);
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }
};

// The seed of an entry: a hash of its file name.
std::uint64_t SeedOf(const SEntry &entry);

// Family painters, each answering for the families it knows; false when the
// entry is not one of them. The canvas comes cleared to 0 at the entry's size.
bool PaintSurfaceFamily(const SEntry &entry, SCanvas &canvas);
bool PaintPictureFamily(const SEntry &entry, SCanvas &canvas);

// The entry painted by its family's painter.
SCanvas MakeEntry(const SEntry &entry);
// The entry's file content: the canvas as little-endian 16-bit values,
// width * height * 6 bytes.
std::vector<std::uint8_t> EntryBytes(const SCanvas &canvas);
// Writes folder + entry.name through a temporary file; false on failure.
bool WriteEntry(const SEntry &entry, const std::string &folder);

// Paints the entry that the program's loader puts into the slot (with every
// group on, the last one of the slot in load order) and stores it in the
// engine's texture table in the loader's form: halved by 2 x 2 means where
// the catalogue says so, reduced to its high bytes for 8-bit slots. Lets the
// tests and the preset renderers run texture operators without the pack's
// files. False when no entry fills the slot or its block cannot be had.
bool InstallSlot(int slot);

// Writes the entries into folder (which must exist) on `threads` threads
// (0: one per core), largest entries first. Returns the names that could not
// be written; bytesWritten, when given, receives the bytes of the others.
std::vector<std::string> WriteEntries(const std::vector<const SEntry *> &entries, const std::string &folder,
                                      unsigned threads = 0, std::uint64_t *bytesWritten = nullptr);

}  // namespace TexturePack
