// The picture families of the texture pack: each one paints what its reader
// expects, the same bytes every time.
#include "engine/texture_catalogue.h"
#include "resources/textures/texture_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TextureCatalogue::SEntry;
using TexturePack::MakeEntry;
using TexturePack::SCanvas;

// Paints catalogue entries and measures the pixels, with no stored reference pictures: seams,
// averages, unlit borders, open centres and tile brightness stand for what a reader of each family
// relies on. Entries are looked up by full name or, as a run, by the start of the name; most tests
// then paint them with MakeEntry and read the 16-bit channels as bytes or as values from 0 to 1.
// An unknown name fails the test but yields the first catalogue entry, so callers still hold a
// valid reference.
const SEntry &Entry(const std::string &name)
{
    const SEntry *e = TextureCatalogue::Find(name);
    if (!e)
        ADD_FAILURE() << "no catalogue entry " << name;
    return e ? *e : TextureCatalogue::Entries().front();
}

// Every entry of a run, by file name stem ("2d_Fabric", "li_glow", ...).
std::vector<const SEntry *> RunOf(const std::string &stem)
{
    // Keeps catalogue order, which the puzzle sizes rely on. An empty run is recorded as a failure
    // here, because a caller's loop over it would check nothing and pass.
    std::vector<const SEntry *> run;
    for (const SEntry &e : TextureCatalogue::Entries())
        if (e.name.compare(0, stem.size(), stem) == 0)
            run.push_back(&e);
    EXPECT_FALSE(run.empty()) << stem;
    return run;
}

// The byte a driver reads after the loader's 24-bit reduction.
int Byte(const SCanvas &c, int x, int y, int channel) { return c.at(x, y)[channel] >> 8; }

// Keeps the full 16 bits, so steps smaller than one byte level (about 0.004) still count in the
// seam and average checks.
double Unit(const SCanvas &c, int x, int y, int channel) { return c.at(x, y)[channel] / 65535.0; }

// Matched as name prefixes; each stem needs at least two catalogue entries, or the test below
// stops at its size assertion.
const std::vector<std::string> kPictureStems = {
    "2d_Fabric", "2d_crack",  "2d_paper",    "2d_metal",       "2d_puzzle",  "2d_linen",   "2d_wave",
    "2d_chalk",  "2d_theme",  "cd0_flag",    "cd0_motiv_",     "cd2_hwmotiv", "an_paper",  "an_stone",
    "an_vignette", "an_double", "an_frame",  "an_obscura",     "li_glow",    "li_border", "li_lierr",
    "li_firework", "li_spot"};

TEST(PackPicturesTest, EveryPictureRunIsPaintedAndTheFirstTwoDiffer)
{
    for (const std::string &stem : kPictureStems) {
        SCOPED_TRACE(stem);
        const std::vector<const SEntry *> run = RunOf(stem);
        ASSERT_GE(run.size(), 2u);
        // The canvas must have the entry's size before the painter fills it.
        SCanvas first(run[0]->width, run[0]->height), second(run[1]->width, run[1]->height);
        ASSERT_TRUE(TexturePack::PaintPictureFamily(*run[0], first));
        ASSERT_TRUE(TexturePack::PaintPictureFamily(*run[1], second));
        const auto [lo, hi] = std::minmax_element(first.rgb.begin(), first.rgb.end());
        EXPECT_LT(*lo, *hi) << "a flat picture";
        // Sizes can change within a run, as with the puzzles' 1024 x 768 followed by 768 x 1024.
        // Such pictures differ anyway, so only equal sizes are compared.
        if (first.width == second.width && first.height == second.height) {
            EXPECT_NE(first.rgb, second.rgb);
        }
    }
    // Families of the other painters are left alone.
    SCanvas grain(64, 64);
    // Only the returned false matters here, so the canvas size need not match the entry.
    EXPECT_FALSE(TexturePack::PaintPictureFamily(Entry("gr_grain01.dat"), grain));
}

TEST(PackPicturesTest, AnEntryMadeTwiceGivesEqualBytes)
{
    for (const char *name : {"2d_crack03.dat", "2d_puzzle2.dat", "cd2_hwmotiv05.dat", "an_frame09.dat",
                             "li_firework07.dat", "li_glow12.dat"}) {
        SCOPED_TRACE(name);
        const SEntry &e = Entry(name);
        // Both copies are painted from scratch, so the bytes may depend on the entry alone and not
        // on what was painted before.
        EXPECT_EQ(TexturePack::EntryBytes(MakeEntry(e)), TexturePack::EntryBytes(MakeEntry(e)));
    }
}

// Mean step across the wrap seam against the mean step across the lines at
// every eighth of the texture, per channel, in both directions. Woven and
// tiled patterns repeat a whole number of times per eighth, so a seamless
// texture meets the same phase at the seam as on those lines.
void ExpectTiles(const SCanvas &c, int channel)
{
    // Mean absolute difference between two columns over all rows; stepY does the same for two
    // rows.
    auto stepX = [&](int x0, int x1) {
        double sum = 0;
        for (int y = 0; y < c.height; ++y)
            sum += std::fabs(Unit(c, x1, y, channel) - Unit(c, x0, y, channel));
        return sum / c.height;
    };
    auto stepY = [&](int y0, int y1) {
        double sum = 0;
        for (int x = 0; x < c.width; ++x)
            sum += std::fabs(Unit(c, x, y1, channel) - Unit(c, x, y0, channel));
        return sum / c.width;
    };
    double innerX = 0, innerY = 0;
    // At a width of 1024 the pairs are columns 127 and 128 up to 895 and 896. The seam, 1023 and
    // 0, is the eighth line of that series. Dividing by 7 makes the sums means.
    for (int k = 1; k <= 7; ++k) {
        innerX += stepX(k * c.width / 8 - 1, k * c.width / 8) / 7;
        innerY += stepY(k * c.height / 8 - 1, k * c.height / 8) / 7;
    }
    // The factor allows for chance variation between lines, and the small constant keeps a nearly
    // flat texture, whose inner mean is close to 0, from failing. An inner mean of 0.01 allows a
    // seam step below 0.027.
    EXPECT_LT(stepX(c.width - 1, 0), 2.5 * innerX + 2e-3) << "channel " << channel;
    EXPECT_LT(stepY(c.height - 1, 0), 2.5 * innerY + 2e-3) << "channel " << channel;
}

TEST(PackPicturesTest, TiledSurfacesWrapWithoutASeam)
{
    struct SCase
    {
        const char *stem;
        std::vector<int> channels;  // what the driver reads
    };
    // Channels left out are not held to tile: 2d_wave is checked in red and blue but not in green.
    const SCase cases[] = {{"2d_Fabric", {1}},      {"2d_linen", {1}},       {"2d_crack", {1}},
                           {"an_stone", {1}},       {"2d_paper", {0, 1, 2}}, {"an_paper", {0, 1, 2}},
                           {"2d_metal", {0, 1, 2}}, {"2d_wave", {0, 2}},     {"2d_chalk", {1}}};
    for (const SCase &c : cases)
        for (const SEntry *e : RunOf(c.stem)) {
            SCOPED_TRACE(e->name);
            const SCanvas canvas = MakeEntry(*e);
            for (int channel : c.channels)
                ExpectTiles(canvas, channel);
        }
}

TEST(PackPicturesTest, NormalMapsAreFlatOnAverage)
{
    // Red and blue are slopes around 0.5; a tiled surface climbs as much as it
    // falls, so their means sit at 0.5.
    for (const char *stem : {"2d_paper", "2d_metal", "2d_wave", "an_paper"})
        for (const SEntry *e : RunOf(stem)) {
            SCOPED_TRACE(e->name);
            const SCanvas c = MakeEntry(*e);
            double red = 0, blue = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    red += Unit(c, x, y, 0);
                    blue += Unit(c, x, y, 2);
                }
            const double n = double(c.width) * c.height;
            // The tolerance of 0.01 is about two and a half byte levels; a larger offset would
            // mean a slope across the whole surface.
            EXPECT_NEAR(red / n, 0.5, 0.01);
            EXPECT_NEAR(blue / n, 0.5, 0.01);
        }
}

TEST(PackPicturesTest, PuzzlesHaveFlatPiecesAndBevelledEdgesAtTheirOwnSizes)
{
    // Width, then height, in catalogue order. The table is indexed along with the run, so the run
    // must hold exactly seven entries.
    const int sizes[7][2] = {{1024, 768}, {768, 1024}, {512, 512}, {1024, 1024}, {1024, 768}, {768, 1024}, {512, 512}};
    const std::vector<const SEntry *> run = RunOf("2d_puzzle");
    ASSERT_EQ(run.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(run[i]->name);
        const SCanvas c = MakeEntry(*run[i]);
        ASSERT_EQ(c.width, sizes[i][0]);
        ASSERT_EQ(c.height, sizes[i][1]);
        int flat = 0, steep = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // 128 stands for no slope. A value of 0.5 falls between 32767 and 32768, which
                // reduce to bytes 127 and 128, hence the tolerance of 1 for flat pixels.
                const int r = Byte(c, x, y, 0) - 128, b = Byte(c, x, y, 2) - 128;
                flat += std::abs(r) <= 1 && std::abs(b) <= 1;
                steep += std::max(std::abs(r), std::abs(b)) > 50;
            }
        const int n = c.width * c.height;
        // For 1024 x 768 this asks for more than 262144 flat pixels and more than 7864 steep ones.
        // Pixels between the two limits count as neither.
        EXPECT_GT(flat, n / 3);
        EXPECT_GT(steep, n / 100);
    }
}

TEST(PackPicturesTest, LightOverlaysAreBlackWhereUnlit)
{
    // Glows and fireworks are placed whole: their whole border is unlit. Spot
    // lights are unlit at the corners, leaks and light frames in the middle.
    for (const char *stem : {"li_glow", "li_firework", "li_spot", "li_lierr", "li_border"})
        for (const SEntry *e : RunOf(stem)) {
            SCOPED_TRACE(e->name);
            const SCanvas c = MakeEntry(*e);
            const std::string name = e->name;
            int brightest = 0;
            for (std::uint16_t v : c.rgb)
                brightest = std::max(brightest, v >> 8);
            // Without this an entirely black picture would pass the checks for unlit pixels.
            EXPECT_GT(brightest, 128);
            std::vector<std::pair<int, int>> dark;
            if (name.find("glow") != std::string::npos || name.find("firework") != std::string::npos) {
                // The top and bottom rows, then the left and right columns. Corners enter twice,
                // which does no harm.
                for (int i = 0; i < c.width; ++i)
                    dark.insert(dark.end(), {{i, 0}, {i, c.height - 1}});
                for (int i = 0; i < c.height; ++i)
                    dark.insert(dark.end(), {{0, i}, {c.width - 1, i}});
            } else if (name.find("spot") != std::string::npos) {
                dark = {{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}};
            } else {
                // A second point, 40 pixels to the left and 40 down, keeps a single dark centre
                // pixel from being enough.
                dark = {{c.width / 2, c.height / 2}, {c.width / 2 - 40, c.height / 2 + 40}};
            }
            // Compared as bytes, so a 16-bit value up to 255 still counts as black. The assertion
            // ends the whole test at the first lit pixel, which keeps a bad border from flooding
            // the log.
            for (const auto &[x, y] : dark)
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(Byte(c, x, y, ch), 0) << x << ", " << y;
        }
}

TEST(PackPicturesTest, FramesAndMotifsAreWhiteWhereThePhotoShows)
{
    for (const char *stem : {"an_frame", "cd0_motiv_", "cd2_hwmotiv"})
        for (const SEntry *e : RunOf(stem)) {
            SCOPED_TRACE(e->name);
            const SCanvas c = MakeEntry(*e);
            // Full 16-bit white is required, not just a byte of 255, which any value from 65280
            // upwards would give.
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_EQ(c.at(c.width / 2, c.height / 2)[ch], 65535);
            // Made a std::string because comparing the two char pointers would compare addresses,
            // not text.
            if (std::string(stem) == "an_frame") {
                // The frame itself darkens the photo at every corner.
                for (const auto &[x, y] : {std::pair{2, 2}, {c.width - 3, 2}, {2, c.height - 3}, {c.width - 3, c.height - 3}})
                    EXPECT_LT(Unit(c, x, y, 1), 0.5) << x << ", " << y;
            } else {
                // Counts pixels whose three bytes add up to less than 200 of 765. The sum is
                // formed before the comparison, so each pixel adds 0 or 1. A 1024 x 1024 picture
                // needs more than 2097 of them.
                int dark = 0;
                for (int y = 0; y < c.height; ++y)
                    for (int x = 0; x < c.width; ++x)
                        dark += Byte(c, x, y, 0) + Byte(c, x, y, 1) + Byte(c, x, y, 2) < 200;
                EXPECT_GT(dark, c.width * c.height / 500) << "no motif drawn";
            }
        }
}

TEST(PackPicturesTest, VignettesAreOpenInTheMiddleAndCloseTowardsTheCorners)
{
    for (const SEntry *e : RunOf("an_vignette")) {
        SCOPED_TRACE(e->name);
        const SCanvas c = MakeEntry(*e);
        const double middle = Unit(c, c.width / 2, c.height / 2, 1);
        EXPECT_GT(middle, 0.95);
        // The operator reads the middle 75 % of the texture: its corners too
        // are well darkened.
        const int lo = c.width / 8, hi = c.width - 1 - c.width / 8;
        for (const auto &[x, y] : {std::pair{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}})
            EXPECT_LT(Unit(c, x, y, 1), 0.6 * middle) << x << ", " << y;
    }
}

TEST(PackPicturesTest, ProjectionsUseOnlyRedAndGreen)
{
    for (const SEntry *e : RunOf("an_obscura")) {
        SCOPED_TRACE(e->name);
        const SCanvas c = MakeEntry(*e);
        // Each low starts at the top of the range and each high at the bottom, so the first pixel
        // replaces both.
        int redLo = 255, redHi = 0, greenLo = 255, greenHi = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Tested on the full 16 bits, so even a trace of blue too small to reach a byte
                // fails.
                ASSERT_EQ(c.at(x, y)[2], 0);
                redLo = std::min(redLo, Byte(c, x, y, 0));
                redHi = std::max(redHi, Byte(c, x, y, 0));
                greenLo = std::min(greenLo, Byte(c, x, y, 1));
                greenHi = std::max(greenHi, Byte(c, x, y, 1));
            }
        // The spread is in byte levels; a channel that is nearly constant would carry no usable
        // picture.
        EXPECT_GT(redHi - redLo, 40);
        EXPECT_GT(greenHi - greenLo, 60);
    }
}

TEST(PackPicturesTest, ThemeSheetsOfferTilesFromDarkToBrightWithoutTheTransparencyKey)
{
    for (const SEntry *e : RunOf("2d_theme")) {
        SCOPED_TRACE(e->name);
        const SCanvas c = MakeEntry(*e);
        // The sheet is read as 6 x 6 tiles. Integer division leaves a remainder at the right and
        // bottom unread: a width of 1024 gives tiles of 170 and skips the last 4 columns.
        const int pw = c.width / 6, ph = c.height / 6;
        double darkest = 1, brightest = 0;
        for (int k = 0; k < 36; ++k) {
            // Tile k lies in row k / 6 and column k % 6, so k = 7 is the second tile of the second
            // row. Its brightness is the mean of all three channels over its pixels.
            double sum = 0;
            for (int y = (k / 6) * ph; y < (k / 6 + 1) * ph; ++y)
                for (int x = (k % 6) * pw; x < (k % 6 + 1) * pw; ++x)
                    sum += (Unit(c, x, y, 0) + Unit(c, x, y, 1) + Unit(c, x, y, 2)) / 3;
            darkest = std::min(darkest, sum / (pw * ph));
            brightest = std::max(brightest, sum / (pw * ph));
        }
        // The limits apply to tile means, so a few dark or bright pixels inside a tile are not
        // enough.
        EXPECT_LT(darkest, 0.3);
        EXPECT_GT(brightest, 0.6);
    }
    // Pure magenta marks transparent texels of colour textures; the painted
    // colour pictures never produce it by accident.
    for (const char *name : {"2d_theme02.dat", "cd0_flag01.dat", "cd0_flag17.dat", "cd0_motiv_04.dat",
                             "cd2_hwmotiv02.dat", "an_double05.dat"}) {
        SCOPED_TRACE(name);
        // The key is looked for after the reduction to bytes, since a near miss can become exact
        // there: red 65300 reads as 255 and green 200 as 0.
        const SCanvas c = MakeEntry(Entry(name));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_FALSE(Byte(c, x, y, 0) == 255 && Byte(c, x, y, 1) == 0 && Byte(c, x, y, 2) == 255);
    }
}

}  // namespace
