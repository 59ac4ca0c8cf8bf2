// The generated texture pack: every catalogue file beside the programs at its
// size, and the surface families checked against what their readers rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/resampling.h"
#include "engine/texture_catalogue.h"
#include "resources/textures/texture_pack.h"

namespace {

using TextureCatalogue::SEntry;
using TexturePack::SCanvas;

// The families the surface painter answers for; the picture painter has the rest.
const std::set<std::string> kSurfaceFamilies = {"grain",  "Bokeh", "bokeh", "pbrush", "fog",   "Staub", "structure",
                                                "cubes", "bubble", "snow",  "moon",   "tone",  "light"};

std::vector<const SEntry *> familyEntries(const std::string &family)
{
    std::vector<const SEntry *> out;
    for (const SEntry &e : TextureCatalogue::Entries())
        if (e.family == family)
            out.push_back(&e);
    return out;
}

SCanvas paint(const std::string &name)
{
    const SEntry *e = TextureCatalogue::Find(name);
    EXPECT_NE(e, nullptr) << name;
    return TexturePack::MakeEntry(*e);
}

int channel(const SCanvas &c, int x, int y, int k) { return c.at(x, y)[k]; }
int green(const SCanvas &c, int x, int y) { return c.at(x, y)[1]; }

// Mean step across the wrap (last column to first, last row to first) and the
// mean step between interior neighbours, for channel k.
struct SSteps
{
    double wrap = 0, interior = 0;
};

SSteps steps(const SCanvas &c, int k)
{
    double wrap = 0, inner = 0;
    for (int y = 0; y < c.height; ++y) {
        wrap += std::abs(channel(c, c.width - 1, y, k) - channel(c, 0, y, k));
        for (int x = 0; x + 1 < c.width; ++x)
            inner += std::abs(channel(c, x + 1, y, k) - channel(c, x, y, k));
    }
    for (int x = 0; x < c.width; ++x) {
        wrap += std::abs(channel(c, x, c.height - 1, k) - channel(c, x, 0, k));
        for (int y = 0; y + 1 < c.height; ++y)
            inner += std::abs(channel(c, x, y + 1, k) - channel(c, x, y, k));
    }
    return {wrap / (c.width + c.height), inner / (double(c.width - 1) * c.height + double(c.height - 1) * c.width)};
}

void expectTileable(const SCanvas &c, const std::string &what)
{
    for (int k = 0; k < 3; ++k) {
        const SSteps s = steps(c, k);
        EXPECT_GT(s.interior, 0.0) << what << " channel " << k;
        EXPECT_LT(s.wrap, 2.0 * s.interior + 2.0) << what << " channel " << k;
    }
}

// Halved as the texture loader halves a slot (area averaging over the whole texture).
SCanvas halved(const SCanvas &c)
{
    SCanvas out(c.width / 2, c.height / 2);
    MP_UI_zoomPreviewPicture(float(out.width), float(out.height), float(out.width), float(c.width), float(c.height), 0,
                             0, float(c.width), float(c.height), c.rgb.data(), out.rgb.data());
    return out;
}

#ifdef TV_TEXTURE_PACK_DIR
TEST(TexturePack, EveryCatalogueFileLiesBesideTheProgramAtItsSize)
{
    const std::filesystem::path folder = TV_TEXTURE_PACK_DIR;
    for (const SEntry &e : TextureCatalogue::Entries()) {
        std::error_code error;
        EXPECT_EQ(std::filesystem::file_size(folder / e.name, error), e.fileBytes()) << e.name;
        EXPECT_FALSE(error) << e.name << ": " << error.message();
    }
    for (const auto &file : std::filesystem::directory_iterator(folder))
        EXPECT_NE(file.path().extension(), ".part") << "left-over temporary file " << file.path();
}

TEST(TexturePack, WrittenFilesHoldWhatThePaintersPaint)
{
    // The files are the painters' current output, so the pack is up to date.
    for (const std::string &family : kSurfaceFamilies) {
        const SEntry &e = *familyEntries(family).front();
        std::ifstream in(std::filesystem::path(TV_TEXTURE_PACK_DIR) / e.name, std::ios::binary);
        const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(file == TexturePack::EntryBytes(TexturePack::MakeEntry(e))) << e.name;
    }
}
#endif

TEST(TexturePack, WritingReplacesOldFilesWholeAndReportsFailures)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "texture_pack_write";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::vector<const SEntry *> grain = familyEntries("grain");
    // A longer file of an older pack is replaced, not overwritten in part.
    {
        std::ofstream old(folder / grain[0]->name, std::ios::binary);
        old << std::string(grain[0]->fileBytes() * 2, 'x');
    }
    std::uint64_t bytes = 0;
    EXPECT_TRUE(TexturePack::WriteEntries(grain, folder.string(), 3, &bytes).empty());
    EXPECT_EQ(bytes, 18u * 64 * 64 * 6);
    int files = 0;
    for (const auto &file : std::filesystem::directory_iterator(folder)) {
        ++files;
        EXPECT_EQ(file.file_size(), grain[0]->fileBytes()) << file.path();
    }
    EXPECT_EQ(files, 18);

    const std::vector<std::string> failed =
        TexturePack::WriteEntries(grain, (folder / "missing" / "folder").string(), 2, &bytes);
    EXPECT_EQ(failed.size(), grain.size());
    EXPECT_EQ(bytes, 0u);
    std::filesystem::remove_all(folder);
}

TEST(TexturePack, EntriesAreSeededByName)
{
    for (const std::string &family : kSurfaceFamilies) {
        const std::vector<const SEntry *> list = familyEntries(family);
        const std::vector<std::uint8_t> once = TexturePack::EntryBytes(TexturePack::MakeEntry(*list.front()));
        EXPECT_TRUE(once == TexturePack::EntryBytes(TexturePack::MakeEntry(*list.front()))) << list.front()->name;
        if (list.size() > 1) {
            EXPECT_FALSE(once == TexturePack::EntryBytes(TexturePack::MakeEntry(*list.back()))) << list.back()->name;
        }
    }
}

// The picture families are painted by the picture painter; this covers the
// surface families, and that the two painters never claim the same entry.
TEST(TexturePack, SurfaceFamiliesArePaintedAndOnlyThey)
{
    int painted = 0;
    for (const SEntry &e : TextureCatalogue::Entries()) {
        SCanvas c(e.width, e.height);
        const bool mine = TexturePack::PaintSurfaceFamily(e, c);
        EXPECT_EQ(mine, kSurfaceFamilies.count(e.family) == 1) << e.name;
        if (!mine)
            continue;
        ++painted;
        EXPECT_TRUE(std::any_of(c.rgb.begin(), c.rgb.end(), [](std::uint16_t v) { return v != 0; })) << e.name;
        // Display kind 1 keys pure magenta as transparent: no painted pixel may hit it.
        if (e.displayKind == 1) {
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    ASSERT_FALSE(c.at(x, y)[0] == 65535 && c.at(x, y)[1] == 0 && c.at(x, y)[2] == 65535)
                        << e.name << " at " << x << "," << y;
        }
    }
    EXPECT_EQ(painted, 187);
}

TEST(TexturePack, GrainClustersFadeOutBeforeTheBorder)
{
    for (const SEntry *e : familyEntries("grain")) {
        const SCanvas c = TexturePack::MakeEntry(*e);
        int peak = 0, border = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                peak = std::max(peak, green(c, x, y));
                if (x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1) {
                    border = std::max(border, green(c, x, y));
                }
            }
        EXPECT_GT(peak, 30000) << e->name;
        EXPECT_LE(border * 16, peak) << e->name;
    }
}

TEST(TexturePack, AperturesAreOpenInsideAndShutOutside)
{
    // The bokeh operators take green's high byte: above 8 is inside the aperture.
    std::vector<const SEntry *> list = familyEntries("Bokeh");
    for (const SEntry *e : familyEntries("bokeh"))
        list.push_back(e);
    ASSERT_EQ(list.size(), 50u);
    for (const SEntry *e : list) {
        const SCanvas c = TexturePack::MakeEntry(*e);
        int open = 0, openInMiddleRow = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int high = green(c, x, y) >> 8;
                if (x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1) {
                    ASSERT_LE(high, 8) << e->name << " at " << x << "," << y;
                }
                if (high > 8) {
                    ++open;
                    openInMiddleRow += y == c.height / 2;
                }
            }
        EXPECT_GT(open * 8, c.width * c.height) << e->name;
        EXPECT_GT(openInMiddleRow, 8) << e->name;
    }
}

TEST(TexturePack, BrushTipsHaveAlphaInsideAnEmptyBorder)
{
    for (const SEntry *e : familyEntries("pbrush")) {
        const SCanvas c = TexturePack::MakeEntry(*e);
        int strong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                if (x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1) {
                    ASSERT_EQ(green(c, x, y), 0) << e->name;
                }
                strong += green(c, x, y) >= 1024;  // alpha 4: the brush operator's threshold
            }
        EXPECT_GT(strong, 100) << e->name;
    }
}

TEST(TexturePack, FogAndReliefTileAtFullAndHalfSize)
{
    for (const SEntry *e : familyEntries("fog")) {
        const SCanvas c = TexturePack::MakeEntry(*e);
        expectTileable(c, e->name);
        expectTileable(halved(c), e->name + " halved");
    }
    const SCanvas relief = paint("2d_structure.dat");
    expectTileable(relief, "relief");
    const SCanvas half = halved(relief);
    ASSERT_EQ(half.width, 496);
    expectTileable(half, "relief halved");
}

TEST(TexturePack, ReliefSlopesCentreOnFlat)
{
    // Red and blue are slopes around 0.5; over a tiling height field they
    // average out to flat, and they follow the heights in green.
    const SCanvas c = paint("2d_structure.dat");
    double red = 0, blue = 0;
    int agree = 0, total = 0;
    for (int y = 1; y + 1 < c.height; ++y)
        for (int x = 1; x + 1 < c.width; ++x) {
            red += channel(c, x, y, 0);
            blue += channel(c, x, y, 2);
            const int rise = green(c, x + 1, y) - green(c, x - 1, y);
            if (std::abs(rise) > 64) {
                ++total;
                agree += (rise > 0) == (channel(c, x, y, 0) < 32768);
            }
        }
    const double n = double(c.width - 2) * (c.height - 2);
    EXPECT_NEAR(red / n / 65535.0, 0.5, 0.01);
    EXPECT_NEAR(blue / n / 65535.0, 0.5, 0.01);
    EXPECT_GT(agree, total * 95 / 100);
}

TEST(TexturePack, DustSpecksLieInsideTheirTilesOnAnEmptyBackground)
{
    for (const SEntry *e : familyEntries("Staub")) {
        const SCanvas c = TexturePack::MakeEntry(*e);
        int background = 0;
        for (int tile = 0; tile < 16; ++tile) {
            const int ox = 128 * (tile % 4), oy = 128 * (tile / 4);
            int specks = 0;
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x) {
                    const int g = green(c, ox + x, oy + y);
                    const bool rim = x < 4 || y < 4 || x >= 124 || y >= 124;
                    if (rim) {
                        ASSERT_GE(g, 65000) << e->name << " tile " << tile;
                    }
                    specks += g < 65000;
                    background += g >= 65000;
                }
            EXPECT_GT(specks, 0) << e->name << " tile " << tile;
        }
        EXPECT_GT(background, c.width * c.height * 9 / 10) << e->name;
    }
}

TEST(TexturePack, LightTexturesAreBlackInTheCorners)
{
    for (const SEntry *e : familyEntries("light")) {
        const SCanvas c = TexturePack::MakeEntry(*e);
        double lit = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                lit = std::max<double>(lit, channel(c, x, y, 0) + channel(c, x, y, 1) + channel(c, x, y, 2));
        EXPECT_GT(lit, 20000) << e->name;
        for (int y : {0, 1, c.height - 2, c.height - 1})
            for (int x : {0, 1, c.width - 2, c.width - 1})
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(channel(c, x, y, k), 0) << e->name << " at " << x << "," << y;
    }
}

// Cube caps are exactly A rows high: texel centre (px, py) of band A is
// opaque when A |px - (2A + 1)| / (2A + 1) <= py <= 4A + 2 minus the same,
// and the top face reaches down to the middle vertex. Rows of such cubes
// (2B - A = 3A + 2 apart, odd rows shifted by half a box, B = 2A + 1 at
// "Rand" 0) then cover every pixel.
TEST(TexturePack, CubeCapsCloseTheRowsOfCubes)
{
    const SCanvas cubes = paint("2d_cubes.dat");
    for (int a = 1; a <= 8; ++a) {
        SCOPED_TRACE(a);
        const int side = 4 * a + 2, band = 64 * (a - 1);
        const double mid = 2 * a + 1;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < cubes.width; ++x) {
                const double px = x + 0.5, py = y + 0.5, slope = a * std::abs(px - mid) / mid;
                const bool opaque = x < side && y < side && slope <= py && py <= side - slope;
                ASSERT_EQ(channel(cubes, x, band + y, 0) != 0, opaque) << x << "," << y;
                if (opaque && channel(cubes, x, band + y, 0) >= 58000 * 0.8 - 1) {
                    // The bright top face ends at the middle vertex.
                    EXPECT_LT(py, 2 * a - slope + 1e-9) << x << "," << y;
                }
            }
        const int b = 2 * a + 1, w = 7 * side + 3, h = 9 * side + 5;
        std::vector<char> covered(size_t(w) * h, 0);
        for (int row = 0; -2 * b + row * (2 * b - a) < h + 2 * b; ++row) {
            const int cy = -2 * b + row * (2 * b - a);
            for (int cx = row % 2 ? -b : -2 * b; cx < w + (row % 2 ? 3 : 2) * b; cx += 2 * b)
                for (int y = std::max(0, cy - b); y < std::min(h, cy + b); ++y)
                    for (int x = std::max(0, cx - b); x < std::min(w, cx + b); ++x)
                        if (channel(cubes, x - (cx - b), band + y - (cy - b), 0) != 0)
                            covered[size_t(y) * w + x] = 1;
        }
        EXPECT_EQ(std::count(covered.begin(), covered.end(), 0), 0);
    }
}

TEST(TexturePack, SheetsFollowTheirGrids)
{
    // Cube sheet: the sprite of size step A in the band from row 64 (A - 1),
    // 4A + 2 texels from column 0; its left face at 2/3 leaves colours as they are.
    const SCanvas cubes = paint("2d_cubes.dat");
    for (int a = 1; a <= 8; ++a) {
        const int side = 4 * a + 2, band = 64 * (a - 1);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < cubes.width; ++x)
                if (x >= side || y >= side) {
                    ASSERT_EQ(channel(cubes, x, band + y, 0), 0) << "cube " << a << " at " << x << "," << y;
                }
        EXPECT_EQ(channel(cubes, 1, band + side / 2, 0), 43690) << "cube " << a;
        EXPECT_EQ(channel(cubes, 0, band, 0), 0) << "cube " << a << ": corners outside the hexagon";
        EXPECT_GT(channel(cubes, side / 2, band, 0), 0) << "cube " << a << ": its top point";
        EXPECT_GT(channel(cubes, side / 2, band + side / 4, 0), 43690) << "cube " << a << ": a bright top";
    }
    // Snow atlas: picture row F only inside the middle square the snow
    // operator reads of it; masks soft, open in the middle, shut at the edge.
    const SCanvas snow = paint("nat_snow.dat");
    for (int row = 0; row < 10; ++row) {
        const int g = std::min(31, 3 * row);
        for (int col = 0; col < 8; ++col) {
            int inside = 0;
            for (int b = 0; b < 64; ++b)
                for (int a = 0; a < 64; ++a) {
                    const int v = green(snow, col * 64 + a, row * 64 + b);
                    if (a < g || a > 63 - g || b < g || b > 63 - g)
                        ASSERT_EQ(v, 0) << "flake " << row << "," << col << " at " << a << "," << b;
                    else
                        inside = std::max(inside, v);
                }
            EXPECT_GT(inside, 30000) << "flake " << row << "," << col;
        }
        EXPECT_GT(green(snow, 512 + 32, row * 64 + 32), 30000) << "mask " << row;
        EXPECT_EQ(green(snow, 512, row * 64), 0) << "mask " << row;
        EXPECT_EQ(green(snow, 575, row * 64 + 32), 0) << "mask " << row;
    }
}

TEST(TexturePack, PicturesOnBlackKeepTheirCornersBlack)
{
    std::vector<const SEntry *> list = familyEntries("bubble");
    list.push_back(TextureCatalogue::Find("nat_moon.dat"));
    for (const SEntry *e : list) {
        const SCanvas c = TexturePack::MakeEntry(*e);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(channel(c, 0, 0, k), 0) << e->name;
            EXPECT_EQ(channel(c, c.width - 1, c.height - 1, k), 0) << e->name;
        }
        int bright = 0;
        for (std::uint16_t v : c.rgb)
            bright = std::max<int>(bright, v);
        EXPECT_GT(bright, 40000) << e->name;
    }
    const SCanvas moon = paint("nat_moon.dat");
    EXPECT_GT(green(moon, 500, 500), 20000);
}

}  // namespace
