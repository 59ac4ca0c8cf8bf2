#include "resources/textures/texture_pack.h"

#include <cstdio>
#include <fstream>

namespace TexturePack {

std::uint64_t SeedOf(const SEntry &entry)
{
    // FNV-1a over the file name.
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : entry.name) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

SCanvas MakeEntry(const SEntry &entry)
{
    SCanvas canvas(entry.width, entry.height);
    if (!PaintSurfaceFamily(entry, canvas))
        PaintPictureFamily(entry, canvas);
    return canvas;
}

std::vector<std::uint8_t> EntryBytes(const SCanvas &canvas)
{
    std::vector<std::uint8_t> bytes(canvas.rgb.size() * 2);
    for (std::size_t i = 0; i < canvas.rgb.size(); ++i) {
        bytes[2 * i] = std::uint8_t(canvas.rgb[i] & 0xFF);
        bytes[2 * i + 1] = std::uint8_t(canvas.rgb[i] >> 8);
    }
    return bytes;
}

bool WriteEntry(const SEntry &entry, const std::string &folder)
{
    const std::vector<std::uint8_t> bytes = EntryBytes(MakeEntry(entry));
    const std::string path = folder + "/" + entry.name;
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.good()) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace TexturePack
