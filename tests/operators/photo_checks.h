// The real photograph of the operator tests: OldHouse2.jpg from the test data,
// its 8-bit levels times 257 as RGB48, read through vips (the callers skip
// when vips is not installed).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace phototest {

inline bool haveVips()
{
    return std::system("vips --version > /dev/null 2>&1") == 0;
}

inline std::string oldHouse2()
{
    return std::string(TV_TESTDATA_DIR) + "/brackets/OldHouse/OldHouse2.jpg";
}

// The raw samples of a 16-bit .v image written by vips rawsave.
inline std::vector<uint16_t> readRaw(const std::string &path, int w, int h)
{
    std::vector<uint16_t> v(size_t(w) * h * 3);
    std::ifstream f(path, std::ios::binary);
    f.read(reinterpret_cast<char *>(v.data()), std::streamsize(v.size() * 2));
    EXPECT_TRUE(bool(f)) << path;
    return v;
}

// Writes <dir>/<stem>_in.v (the photograph times 257, ushort) and its raw
// samples; returns them with the size. Empty on failure.
inline std::vector<uint16_t> oldHouse257(const std::string &dir, const std::string &stem, int *w, int *h)
{
    const std::string in16 = dir + "/" + stem + "_in.v", raw = dir + "/" + stem + "_in.raw";
    const std::string cmd = "vips linear '" + oldHouse2() + "' '" + dir + "/" + stem + "_f.v' 257 0 && vips cast '" +
                            dir + "/" + stem + "_f.v' '" + in16 + "' ushort && vips rawsave '" + in16 + "' '" + raw +
                            "' && vipsheader -f width '" + in16 + "' > '" + dir + "/" + stem +
                            "_w.txt' && vipsheader -f height '" + in16 + "' > '" + dir + "/" + stem + "_h.txt'";
    if (std::system(cmd.c_str()) != 0)
        return {};
    std::ifstream(dir + "/" + stem + "_w.txt") >> *w;
    std::ifstream(dir + "/" + stem + "_h.txt") >> *h;
    if (*w <= 2 || *h <= 2)
        return {};
    return readRaw(raw, *w, *h);
}

} // namespace phototest
