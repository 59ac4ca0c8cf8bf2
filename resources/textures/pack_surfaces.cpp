// Grain, apertures, brush tips, fog, dust, relief, sprite sheets and the
// light and toning families of the texture pack. Everything is drawn from
// the entry's own seed, so the same entry gives the same bytes on every run.
// Pixel coordinates are taken at pixel centres (x + 0.5).
#include "resources/textures/pack_noise.h"
#include "resources/textures/pack_picture_tools.h"
#include "resources/textures/texture_pack.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace TexturePack {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
double Mix(double a, double b, double t) { return a + (b - a) * t; }
// 0 below e0, 1 above e1, smooth in between.
double Ramp(double e0, double e1, double x) { return SmoothStep(Clamp01((x - e0) / (e1 - e0))); }

void SetGrey(SCanvas &c, int x, int y, double v)
{
    const std::uint16_t g = ToU16(v);
    c.set(x, y, g, g, g);
}

// Colour textures of display kind 1 treat pure magenta as transparent: their
// channels stay inside [lo, hi] so that no painted pixel becomes the key.
void SetColour(SCanvas &c, int x, int y, double r, double g, double b, double hi = 0.985)
{
    c.set(x, y, ToU16(std::min(r, hi)), ToU16(std::min(g, hi)), ToU16(std::min(b, hi)));
}

using SRgb = SColour;

// Value noise with separate periods across and down (lattice units), so a
// texture can be stretched one way and still wrap at both edges.
double PeriodicNoise(std::uint64_t seed, double x, double y, int px, int py)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const double tx = SmoothStep(x - fx), ty = SmoothStep(y - fy);
    const int x0 = int(((long(fx) % px) + px) % px), y0 = int(((long(fy) % py) + py) % py);
    const int x1 = (x0 + 1) % px, y1 = (y0 + 1) % py;
    const double a = LatticeValue(seed, x0, y0), b = LatticeValue(seed, x1, y0);
    const double c = LatticeValue(seed, x0, y1), d = LatticeValue(seed, x1, y1);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Fractal sum that repeats every w pixels across and h down; u, v in pixels.
double PeriodicFbm(std::uint64_t seed, double u, double v, double w, double h, int px, int py, int octaves)
{
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * PeriodicNoise(seed + std::uint64_t(o) * 7919, u / w * px, v / h * py, px, py);
        norm += amp;
        amp *= 0.5;
        px *= 2;
        py *= 2;
    }
    return sum / norm;
}

// Smooth 1-D value noise, for bristles and ragged outlines.
double Noise1(std::uint64_t seed, double x, int period = 1 << 20)
{
    return PeriodicNoise(seed, x, 0.5, period, 1);
}

// A float plane painted with soft discs and segments, then written out.
struct SInk
{
    int w, h;
    std::vector<float> v;
    SInk(int width, int height) : w(width), h(height), v(std::size_t(width) * height, 0.f) {}
    float &at(int x, int y) { return v[std::size_t(y) * w + x]; }

    // Disc of radius r (pixels) with a one-pixel soft edge, combined by maximum.
    void disc(double cx, double cy, double r, double strength)
    {
        const int x0 = std::max(0, int(std::floor(cx - r - 1))), x1 = std::min(w - 1, int(std::ceil(cx + r + 1)));
        const int y0 = std::max(0, int(std::floor(cy - r - 1))), y1 = std::min(h - 1, int(std::ceil(cy + r + 1)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const float cov = float(Clamp01(r + 0.5 - d) * strength);
                float &p = at(x, y);
                p = std::max(p, cov);
            }
    }
    // Segment of half-width r from (ax, ay) to (bx, by), combined by maximum.
    void segment(double ax, double ay, double bx, double by, double r, double strength)
    {
        const int x0 = std::max(0, int(std::floor(std::min(ax, bx) - r - 1)));
        const int x1 = std::min(w - 1, int(std::ceil(std::max(ax, bx) + r + 1)));
        const int y0 = std::max(0, int(std::floor(std::min(ay, by) - r - 1)));
        const int y1 = std::min(h - 1, int(std::ceil(std::max(ay, by) + r + 1)));
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5 - ax, py = y + 0.5 - ay;
                const double t = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0.0;
                const double d = std::hypot(px - t * dx, py - t * dy);
                const float cov = float(Clamp01(r + 0.5 - d) * strength);
                float &p = at(x, y);
                p = std::max(p, cov);
            }
    }
};

// ---------------------------------------------------------------------------
// Grain: one cluster of silver grains in the middle of the tile, fading to 0
// well before the border (AnalogGrain stamps the tile mirrored over each cell,
// so anything at the border would show as square cell edges).

void PaintGrain(const SEntry &e, SCanvas &c)
{
    CRandom rnd(SeedOf(e));
    const double half = c.width / 2.0;
    const int n = e.number;  // 1: a single fine grain ... 18: large loose clumps
    const int blobs = 1 + (n * 2) / 3 + rnd.below(3);
    const double spread = 2.0 + n * 0.9;
    struct SBlob
    {
        double x, y, r, a;
    };
    std::vector<SBlob> list;
    for (int i = 0; i < blobs; ++i) {
        const double angle = rnd.range(0, 2 * kPi), dist = spread * std::sqrt(rnd.unit());
        list.push_back({half + dist * std::cos(angle), half + dist * std::sin(angle), rnd.range(3.0, 6.0 + n * 0.2),
                        rnd.range(0.55, 1.0)});
    }
    const std::uint64_t roughSeed = rnd.next();
    std::vector<double> field(std::size_t(c.width) * c.height);
    double peak = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            double f = 0;
            for (const SBlob &b : list) {
                const double d2 = (px - b.x) * (px - b.x) + (py - b.y) * (py - b.y);
                f += b.a * std::exp(-d2 / (b.r * b.r));
            }
            const double rough = 0.7 + 0.6 * TileableValueNoise(roughSeed, px / 5.0, py / 5.0, 64);
            const double window = 1.0 - Ramp(half - 10, half - 3, std::hypot(px - half, py - half));
            const double v = std::min(f, 1.5) * rough * window;
            field[std::size_t(y) * c.width + x] = v;
            peak = std::max(peak, v);
        }
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            SetGrey(c, x, y, peak > 0 ? 0.95 * field[std::size_t(y) * c.width + x] / peak : 0.0);
}

// ---------------------------------------------------------------------------
// Apertures for the bokeh operators: a disc, a ring or a polygon of 5 to 9
// blades (straight or curved), level well above 8 in the green high byte
// inside and exactly 0 outside, with an optional bright rim.

void PaintAperture(const SEntry &e, SCanvas &c)
{
    CRandom rnd(SeedOf(e));
    const bool lightGroup = e.group == TextureCatalogue::EGroup::Li;
    const int kind = (e.number - 1) % 7;  // 0 disc, 1 ring, 2..6 polygon of 5..9 blades
    const int blades = kind >= 2 ? kind + 3 : 0;
    const double half = c.width / 2.0;
    const double radius = half * rnd.range(0.72, 0.9);
    const double rotation = rnd.range(0, 2 * kPi);
    const double curve = rnd.unit() < 0.5 ? 0.0 : rnd.range(0.2, 0.7);  // 0: straight blades
    const double soft = rnd.range(0.8, 2.0);
    const double rim = lightGroup ? rnd.range(0.3, 0.8) : (rnd.unit() < 0.4 ? rnd.range(0.1, 0.5) : 0.0);
    const double level = rnd.range(0.55, 0.75);
    const double hole = radius * rnd.range(0.4, 0.65);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const double dx = x + 0.5 - half, dy = y + 0.5 - half;
            const double d = std::hypot(dx, dy);
            double edge = radius;
            if (blades > 0) {
                const double sector = 2 * kPi / blades;
                double phi = std::fmod(std::atan2(dy, dx) - rotation + 8 * kPi, sector) - sector / 2;
                const double polygon = radius * std::cos(kPi / blades) / std::cos(phi);
                edge = Mix(polygon, radius * (1 + std::cos(kPi / blades)) / 2, curve);
            }
            double cov = Clamp01(0.5 + (edge - d) / soft);
            if (kind == 1)
                cov *= Clamp01(0.5 + (d - hole) / soft);
            const double inner = kind == 1 ? std::min(edge - d, d - hole) : edge - d;
            const double v = cov * std::min(1.0, level + rim * std::exp(-std::max(0.0, inner) / 2.5));
            SetGrey(c, x, y, v);
        }
}

// ---------------------------------------------------------------------------
// Brush tips for the brush strokes: bristled dabs, flat streaks, dry strokes
// with gaps and spatter. Green's high byte is the stroke's alpha; the tip
// stays inside the tile with an empty border.

void PaintBrush(const SEntry &e, SCanvas &c)
{
    CRandom rnd(SeedOf(e));
    const int kind = (e.number - 1) % 4;
    const double half = c.width / 2.0;
    SInk ink(c.width, c.height);
    if (kind == 3) {  // spatter
        const int dots = 8 + rnd.below(14);
        for (int i = 0; i < dots; ++i) {
            const double angle = rnd.range(0, 2 * kPi), dist = (half - 9) * std::sqrt(rnd.unit());
            ink.disc(half + dist * std::cos(angle), half + dist * std::sin(angle), rnd.range(1.2, 5.5),
                     rnd.range(0.6, 1.0));
        }
    } else {
        const double angle = rnd.range(0, kPi);
        const double ca = std::cos(angle), sa = std::sin(angle);
        const double along = half * rnd.range(0.7, 0.88);
        const double across = kind == 0 ? along * rnd.range(0.75, 1.0) : along * rnd.range(0.3, 0.55);
        const std::uint64_t edgeSeed = rnd.next(), bristleSeed = rnd.next(), drySeed = rnd.next();
        const double bristles = rnd.range(10, 22);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const double dx = x + 0.5 - half, dy = y + 0.5 - half;
                const double s = (dx * ca + dy * sa) / along, t = (-dx * sa + dy * ca) / across;
                const double theta = std::atan2(t, s);
                // Ragged outline: the radius wobbles with the direction.
                const double outline = 1.0 - 0.12 * PeriodicNoise(edgeSeed, (theta + kPi) / (2 * kPi) * 12, 0.5, 12, 1);
                const double r = std::hypot(s, t);
                const double cov = Clamp01((outline - r) * 10);
                const double bristle = Noise1(bristleSeed, (t + 1) * bristles);
                double v = cov * (0.45 + 0.55 * bristle);
                if (kind == 2) {  // dry brush: bristles break off towards the tail
                    const double gap = Noise1(drySeed, (t + 1) * bristles * 1.7);
                    v *= Ramp(0.25 + 0.4 * Clamp01(s * 0.5 + 0.5), 0.45 + 0.4 * Clamp01(s * 0.5 + 0.5), gap);
                }
                ink.at(x, y) = float(v);
            }
    }
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const bool border = x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1;
            SetGrey(c, x, y, border ? 0.0 : ink.at(x, y));
        }
}

// ---------------------------------------------------------------------------
// Fog: tileable clouds (the fog operator stretches the texture over the whole
// image and reads it with wrap-around). Some variants are drawn out across,
// some are warped into wisps; the warp is periodic too, so the seams stay.

void PaintFog(const SEntry &e, SCanvas &c)
{
    CRandom rnd(SeedOf(e));
    static const int kPeriods[8][2] = {{4, 4}, {3, 3}, {6, 6}, {2, 8}, {5, 5}, {2, 2}, {3, 12}, {4, 6}};
    const int *period = kPeriods[(e.number - 1) % 8];
    const std::uint64_t seed = rnd.next(), warpSeedX = rnd.next(), warpSeedY = rnd.next();
    const double warp = (e.number % 2 == 1) ? rnd.range(20, 60) : 0.0;
    const double lo = rnd.range(0.2, 0.35), hi = rnd.range(0.65, 0.8), floor = rnd.range(0.05, 0.25);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            double u = x + 0.5, v = y + 0.5;
            if (warp > 0) {
                const double wx = PeriodicFbm(warpSeedX, u, v, c.width, c.height, 2, 2, 2) - 0.5;
                const double wy = PeriodicFbm(warpSeedY, u, v, c.width, c.height, 2, 2, 2) - 0.5;
                u += 2 * warp * wx;
                v += 2 * warp * wy;
            }
            const double f = PeriodicFbm(seed, u, v, c.width, c.height, period[0], period[1], 5);
            SetGrey(c, x, y, floor + (1 - floor) * Ramp(lo, hi, f));
        }
}

// ---------------------------------------------------------------------------
// Dust: a 4 x 4 grid of 128 x 128 tiles, one speck per tile (blob, dots,
// fibre or hair) kept away from the tile edges; green 65535 everywhere else
// (the dust operator treats 65000 and above as empty).

void PaintDust(const SEntry &e, SCanvas &c)
{
    CRandom rnd(SeedOf(e));
    constexpr int kTile = 128, kMargin = 10;
    const double lo = kMargin, hi = kTile - kMargin;
    for (int ty = 0; ty < c.height / kTile; ++ty)
        for (int tx = 0; tx < c.width / kTile; ++tx) {
            SInk ink(kTile, kTile);
            const int kind = rnd.below(4);
            const double cx = rnd.range(48, 80), cy = rnd.range(48, 80);
            if (kind == 0) {  // blob with a ragged outline
                const double r = rnd.range(2.5, 12);
                const std::uint64_t s = rnd.next();
                for (int y = 0; y < kTile; ++y)
                    for (int x = 0; x < kTile; ++x) {
                        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                        const double a = (std::atan2(dy, dx) + kPi) / (2 * kPi);
                        const double edge = r * (0.75 + 0.5 * PeriodicNoise(s, a * 9, 0.5, 9, 1));
                        ink.at(x, y) = float(Clamp01(edge + 0.5 - std::hypot(dx, dy)));
                    }
            } else if (kind == 1) {  // a cluster of small dots
                const int dots = 3 + rnd.below(10);
                for (int i = 0; i < dots; ++i)
                    ink.disc(cx + rnd.range(-20, 20), cy + rnd.range(-20, 20), rnd.range(0.6, 3.0), rnd.range(0.6, 1.0));
            } else if (kind == 2) {  // fibre: a wandering thread
                double x = cx, y = cy, dir = rnd.range(0, 2 * kPi);
                const double width = rnd.range(0.5, 1.4);
                const int steps = 40 + rnd.below(90);
                for (int i = 0; i < steps; ++i) {
                    dir += rnd.range(-0.35, 0.35);
                    double nx = x + std::cos(dir), ny = y + std::sin(dir);
                    if (nx < lo || nx > hi || ny < lo || ny > hi) {
                        dir += kPi;
                        nx = x + std::cos(dir);
                        ny = y + std::sin(dir);
                    }
                    ink.segment(x, y, nx, ny, width, 1.0);
                    x = nx;
                    y = ny;
                }
            } else {  // hair: one long smooth curve
                const double ax = rnd.range(lo, hi), ay = rnd.range(lo, hi);
                const double bx = rnd.range(lo, hi), by = rnd.range(lo, hi);
                const double mx = rnd.range(lo, hi), my = rnd.range(lo, hi);
                const double width = rnd.range(0.4, 0.9);
                double px = ax, py = ay;
                for (int i = 1; i <= 64; ++i) {
                    const double t = i / 64.0;
                    const double qx = (1 - t) * (1 - t) * ax + 2 * t * (1 - t) * mx + t * t * bx;
                    const double qy = (1 - t) * (1 - t) * ay + 2 * t * (1 - t) * my + t * t * by;
                    ink.segment(px, py, qx, qy, width, 1.0);
                    px = qx;
                    py = qy;
                }
            }
            const double dark = rnd.range(0.0, 0.35);
            for (int y = 0; y < kTile; ++y)
                for (int x = 0; x < kTile; ++x)
                    SetGrey(c, tx * kTile + x, ty * kTile + y, 1.0 - ink.at(x, y) * (1.0 - dark));
        }
}

// ---------------------------------------------------------------------------
// Glass relief: a tileable height field in green, its slopes as a normal map
// in red (across) and blue (down), 0.5 where flat.
//
// The loader halves the 993-pixel file with boxes of two source pixels
// centred at (int)(i * 993 / 496), so its last box is centred 3 pixels before
// the edge while its first holds pixel 0 alone. A content period of 991.5
// pixels puts the halved texture's wrap step at the same 2 source pixels as
// its interior steps; the full-size file then wraps within half a pixel.

void PaintRelief(const SEntry &e, SCanvas &c)
{
    constexpr double kPeriod = 991.5;
    constexpr int kCells = 18;
    const double cell = kPeriod / kCells;
    CRandom rnd(SeedOf(e));
    const int w = c.width, h = c.height;
    const std::uint64_t seed = rnd.next(), bumpSeed = rnd.next();
    // Heights with a one-pixel margin all round, taken from the periodic
    // function itself, so the slopes at the edges need no wrapped indices.
    const int mw = w + 2, mh = h + 2;
    std::vector<double> height(std::size_t(mw) * mh);
    for (int y = 0; y < mh; ++y)
        for (int x = 0; x < mw; ++x) {
            const double u = x - 0.5, v = y - 0.5;  // pixel centre of column x - 1, row y - 1
            // Hammered glass: a rounded bump around the nearest of one
            // scattered point per cell, over a gentle swell.
            const double gx = u / cell, gy = v / cell;
            const int cx = int(std::floor(gx)), cy = int(std::floor(gy));
            double nearest = 1e9;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    const int kx = cx + i, ky = cy + j;
                    const int wx = ((kx % kCells) + kCells) % kCells, wy = ((ky % kCells) + kCells) % kCells;
                    const double px = kx + 0.15 + 0.7 * LatticeValue(bumpSeed, wx, wy);
                    const double py = ky + 0.15 + 0.7 * LatticeValue(bumpSeed + 1, wx, wy);
                    nearest = std::min(nearest, std::hypot(gx - px, gy - py));
                }
            const double bump = 1.0 - std::min(1.0, nearest * nearest);
            const double swell = PeriodicFbm(seed, u, v, kPeriod, kPeriod, 4, 4, 3);
            height[std::size_t(y) * mw + x] = 0.7 * bump + 0.3 * swell;
        }
    auto H = [&](int x, int y) { return height[std::size_t(y + 1) * mw + (x + 1)]; };
    double steepest = 1e-9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            steepest = std::max({steepest, std::abs(H(x + 1, y) - H(x - 1, y)), std::abs(H(x, y + 1) - H(x, y - 1))});
    const double gain = 0.45 / steepest;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double sx = (H(x + 1, y) - H(x - 1, y)) * gain, sy = (H(x, y + 1) - H(x, y - 1)) * gain;
            c.set(x, y, ToU16(0.5 - sx), ToU16(H(x, y)), ToU16(0.5 - sy));
        }
}

// ---------------------------------------------------------------------------
// Cube sprite sheet: eight bands of 64 rows, band A - 1 holding the cube of
// size step A drawn from column 0: a hexagon 4A + 2 pixels across whose caps
// are exactly A rows high, so that rows of cubes 3A + 2 apart close without
// gaps; top face bright (down to the middle vertex at row 2A), left face at
// 2/3 (colour unchanged), right face shaded. Texels outside the cube are 0
// in every channel (transparent).

void PaintCubes(const SEntry &, SCanvas &c)
{
    for (int a = 1; a <= 8; ++a) {
        const int side = 4 * a + 2;
        const double s = side, q = a;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double dx = std::abs(px - s / 2), slope = q * dx / (s / 2);
                // Inside the hexagon with points at top and bottom.
                if (py < slope || py > s - slope)
                    continue;
                double v;
                if (py < 2 * q - slope)
                    v = 58000;  // top rhombus, down to the middle vertex
                else if (px < s / 2)
                    v = 43690;
                else
                    v = 29000;
                // A darker outline on the larger cubes reads as edges.
                const bool edge = a >= 3 && (x == 0 || x == side - 1);
                const std::uint16_t g = std::uint16_t(edge ? v * 0.8 : v);
                c.set(x, 64 * (a - 1) + y, g, g, g);
            }
    }
}

// ---------------------------------------------------------------------------
// Bubble pictures: a thin iridescent rim on black, a bright window highlight
// and a weaker counter-reflection; black in the corners.

void PaintBubble(const SEntry &e, SCanvas &c)
{
    CRandom rnd(SeedOf(e));
    const double half = c.width / 2.0;
    const double radius = half * rnd.range(0.78, 0.84), rimWidth = rnd.range(1.8, 3.0);
    const double hueOffset = rnd.unit(), hueTurns = 1 + rnd.below(3);  // whole turns: no seam
    const double hx = -radius * rnd.range(0.35, 0.5), hy = -radius * rnd.range(0.35, 0.5);
    const double highlight = radius * rnd.range(0.12, 0.2);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const double dx = x + 0.5 - half, dy = y + 0.5 - half, d = std::hypot(dx, dy);
            const double rimV = std::exp(-std::pow((d - radius) / rimWidth, 2));
            const double body = d < radius ? 0.06 * std::pow(d / radius, 4) : 0.0;
            const double spot = std::exp(-(std::pow(dx - hx, 2) + std::pow(dy - hy, 2)) / (highlight * highlight));
            const double counter =
                0.35 * std::exp(-(std::pow(dx + hx * 0.9, 2) + std::pow(dy + hy * 0.9, 2)) / (0.5 * highlight * highlight));
            const SRgb film = Hsv(hueOffset + hueTurns * std::atan2(dy, dx) / (2 * kPi) + d / radius * 0.3, 0.6, 1.0);
            const double white = spot + counter;
            const double k = rimV + body;
            c.set(x, y, ToU16(k * film.r + white), ToU16(k * film.g + white), ToU16(k * film.b + white));
        }
}

// ---------------------------------------------------------------------------
// Snow atlas, 576 x 640: picture cells of 64 x 64 in ten rows F (flakes that
// fit inside the 64 - 6F middle square the snow operator uses of row F) and
// eight columns of variants; a column of ten soft masks at x 512..575.

void PaintSnowFlake(SInk &ink, CRandom &rnd, double cx, double cy, double radius)
{
    if (radius < 9) {  // far flakes: soft round plates
        for (int y = 0; y < ink.h; ++y)
            for (int x = 0; x < ink.w; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
                float &p = ink.at(x, y);
                p = std::max(p, float(Clamp01(1.0 - d * d) * rnd.range(0.8, 1.0)));
            }
        return;
    }
    const double turn = rnd.range(0, kPi / 3), arm = radius - 1.0;
    const double thick = std::max(0.6, radius * 0.05);
    const int branches = 2 + rnd.below(3);
    const double branchLength = rnd.range(0.25, 0.45);
    for (int k = 0; k < 6; ++k) {
        const double a = turn + k * kPi / 3, ca = std::cos(a), sa = std::sin(a);
        ink.segment(cx, cy, cx + arm * ca, cy + arm * sa, thick, 1.0);
        for (int b = 1; b <= branches; ++b) {
            const double t = double(b) / (branches + 1);
            const double bx = cx + arm * t * ca, by = cy + arm * t * sa;
            const double len = arm * branchLength * (1.1 - t);
            for (double side : {-1.0, 1.0}) {
                const double ba = a + side * kPi / 3;
                ink.segment(bx, by, bx + len * std::cos(ba), by + len * std::sin(ba), thick * 0.8, 0.9);
            }
        }
    }
    ink.disc(cx, cy, radius * 0.15, 1.0);
}

void PaintSnow(const SEntry &e, SCanvas &c)
{
    CRandom rnd(SeedOf(e));
    constexpr int kCell = 64;
    for (int row = 0; row < 10; ++row) {
        const int border = std::min(31, 3 * row);
        const double radius = std::max(2.5, kCell / 2.0 - border - 1.0);
        for (int col = 0; col < 8; ++col) {
            SInk ink(kCell, kCell);
            PaintSnowFlake(ink, rnd, kCell / 2.0, kCell / 2.0, radius);
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    SetGrey(c, col * kCell + x, row * kCell + y, ink.at(x, y));
        }
    }
    for (int s = 0; s < 10; ++s) {
        const double inner = s < 5 ? s * 5.0 : rnd.range(4, 16), outer = 30.0;
        const std::uint64_t seed = rnd.next();
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const double d = std::hypot(x + 0.5 - kCell / 2.0, y + 0.5 - kCell / 2.0);
                double m = 1.0 - Ramp(inner, outer, d);
                if (s >= 5)
                    m *= 0.55 + 0.45 * TileableValueNoise(seed, (x + 0.5) / 8, (y + 0.5) / 8, 8);
                SetGrey(c, 512 + x, s * kCell + y, m);
            }
    }
}

// ---------------------------------------------------------------------------
// Moon picture: a full disc of bright highlands, darker maria and craters
// with lit rims, black outside the disc.

void PaintMoon(const SEntry &e, SCanvas &c)
{
    CRandom rnd(SeedOf(e));
    const int w = c.width;
    const double half = w / 2.0, radius = half - 0.5;  // the moon operator samples out to the edge
    const std::uint64_t mariaSeed = rnd.next(), detailSeed = rnd.next();
    std::vector<double> albedo(std::size_t(w) * c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < w; ++x) {
            const double maria = PeriodicFbm(mariaSeed, x + 0.5, y + 0.5, w, c.height, 3, 3, 4);
            const double detail = PeriodicFbm(detailSeed, x + 0.5, y + 0.5, w, c.height, 40, 40, 3);
            albedo[std::size_t(y) * w + x] = 0.78 - 0.3 * Ramp(0.5, 0.62, maria) + 0.12 * (detail - 0.5);
        }
    const int craters = 180;
    for (int i = 0; i < craters; ++i) {
        const double angle = rnd.range(0, 2 * kPi), dist = radius * std::sqrt(rnd.unit());
        const double cx = half + dist * std::cos(angle), cy = half + dist * std::sin(angle);
        const double r = std::exp(rnd.range(std::log(4.0), std::log(45.0)));
        const int x0 = std::max(0, int(cx - 1.3 * r)), x1 = std::min(w - 1, int(cx + 1.3 * r));
        const int y0 = std::max(0, int(cy - 1.3 * r)), y1 = std::min(c.height - 1, int(cy + 1.3 * r));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
                double &a = albedo[std::size_t(y) * w + x];
                if (d < 0.9)
                    a -= 0.07 * (1 - d / 0.9);
                // The rim catches light from the upper left and shades the other side.
                const double facing = ((x + 0.5 - cx) * -0.7071 + (y + 0.5 - cy) * -0.7071) / (d * r + 1e-9);
                a += 0.06 * facing * std::exp(-std::pow((d - 1.0) / 0.15, 2));
                a += 0.03 * std::exp(-std::pow((d - 1.3) / 0.3, 2));
            }
    }
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x + 0.5 - half, y + 0.5 - half);
            const double inside = Clamp01(radius + 0.5 - d);
            SetGrey(c, x, y, inside * Clamp01(albedo[std::size_t(y) * w + x]));
        }
}

// ---------------------------------------------------------------------------
// Toning textures: soft two- and three-colour fields (the toning operator
// takes their hue and saturation), kept off pure black, white and magenta.

void PaintTone(const SEntry &e, SCanvas &c)
{
    CRandom rnd(SeedOf(e));
    const int colours = 2 + rnd.below(2);
    SRgb palette[3];
    const double baseHue = rnd.unit();
    for (int i = 0; i < colours; ++i)
        palette[i] = Hsv(baseHue + rnd.range(-0.18, 0.18) + i * rnd.range(0.05, 0.35), rnd.range(0.3, 0.9),
                         rnd.range(0.45, 0.95));
    const bool gradient = e.number % 2 == 0;
    const double angle = rnd.range(0, 2 * kPi), ca = std::cos(angle), sa = std::sin(angle);
    const std::uint64_t seed = rnd.next();
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            double t;
            if (gradient) {
                const double u = (x + 0.5) / c.width - 0.5, v = (y + 0.5) / c.height - 0.5;
                t = Clamp01(0.5 + (u * ca + v * sa) * 1.2 +
                            0.15 * (PeriodicFbm(seed, x + 0.5, y + 0.5, c.width, c.height, 3, 3, 3) - 0.5));
            } else {
                t = Ramp(0.3, 0.7, PeriodicFbm(seed, x + 0.5, y + 0.5, c.width, c.height, 2, 2, 4));
            }
            SRgb out;
            if (colours == 2) {
                out = {Mix(palette[0].r, palette[1].r, t), Mix(palette[0].g, palette[1].g, t),
                       Mix(palette[0].b, palette[1].b, t)};
            } else {
                const double t2 = t * 2;
                const SRgb &a = t2 < 1 ? palette[0] : palette[1], &b = t2 < 1 ? palette[1] : palette[2];
                const double f = t2 < 1 ? t2 : t2 - 1;
                out = {Mix(a.r, b.r, f), Mix(a.g, b.g, f), Mix(a.b, b.b, f)};
            }
            auto keep = [](double v) { return 0.03 + 0.94 * Clamp01(v); };
            SetColour(c, x, y, keep(out.r), keep(out.g), keep(out.b));
        }
}

// ---------------------------------------------------------------------------
// Light textures: coloured light (spotlights, rays, leaks, orbs, window light,
// arcs) on black, faded out towards the edges so every corner is unlit.

void PaintLight(const SEntry &e, SCanvas &c)
{
    CRandom rnd(SeedOf(e));
    const int kind = (e.number - 1) % 6;
    const int w = c.width, h = c.height;
    const SRgb tint = Hsv(rnd.unit(), rnd.range(0.2, 0.85), 1.0);
    const SRgb second = Hsv(rnd.unit(), rnd.range(0.3, 0.9), 1.0);
    const double sx = rnd.range(0.3, 0.7), sy = rnd.range(0.3, 0.7);  // light source, unit coordinates
    const double spread = rnd.range(0.12, 0.3);
    const std::uint64_t seed = rnd.next();
    struct SOrb
    {
        double x, y, r, a;
        SRgb colour;
    };
    std::vector<SOrb> orbs;
    if (kind == 3)
        for (int i = 0, n = 6 + rnd.below(10); i < n; ++i)
            orbs.push_back({rnd.range(0.2, 0.8), rnd.range(0.2, 0.8), rnd.range(0.03, 0.09), rnd.range(0.4, 1.0),
                            Hsv(rnd.unit(), rnd.range(0.3, 0.8), 1.0)});
    const double bandAngle = rnd.range(0, kPi), ba = std::cos(bandAngle), bb = std::sin(bandAngle);
    const int panes = 2 + rnd.below(3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            const double du = u - sx, dv = v - sy, d = std::hypot(du, dv);
            SRgb out{0, 0, 0};
            auto add = [&out](const SRgb &col, double k) {
                out.r += col.r * k;
                out.g += col.g * k;
                out.b += col.b * k;
            };
            switch (kind) {
            case 0:  // spotlight
                add(tint, std::exp(-d * d / (spread * spread)));
                add({1, 1, 1}, 0.5 * std::exp(-d * d / (0.1 * spread * spread)));
                break;
            case 1: {  // rays from the source
                const double a = (std::atan2(dv, du) + kPi) / (2 * kPi);
                const double ray = std::pow(PeriodicNoise(seed, a * 48, 0.5, 48, 1), 3);
                add(tint, ray * std::exp(-d / (spread * 1.5)) * 1.6);
                add({1, 1, 1}, 0.4 * std::exp(-d * d / (0.05 * spread * spread)));
                break;
            }
            case 2: {  // light leak: a soft band shading from one colour into another
                const double across = (u - 0.5) * ba + (v - 0.5) * bb, along = (u - 0.5) * -bb + (v - 0.5) * ba;
                const double band = std::exp(-across * across / (spread * spread * 0.5));
                const double t = Clamp01(0.5 + along * 2);
                add({Mix(tint.r, second.r, t), Mix(tint.g, second.g, t), Mix(tint.b, second.b, t)}, band);
                break;
            }
            case 3:  // orbs
                for (const SOrb &o : orbs) {
                    const double od = std::hypot(u - o.x, v - o.y) / o.r;
                    add(o.colour, o.a * Clamp01((1.05 - od) * 12) * (0.7 + 0.3 * od * od));
                }
                break;
            case 4: {  // window light: soft panes falling through a frame
                const double fu = (u - 0.2) / 0.6 * panes, fv = (v - 0.2) / 0.6 * panes;
                const double pu = fu - std::floor(fu), pv = fv - std::floor(fv);
                const double pane = Ramp(0.06, 0.14, std::min(pu, 1 - pu)) * Ramp(0.06, 0.14, std::min(pv, 1 - pv));
                const bool inside = fu > 0 && fu < panes && fv > 0 && fv < panes;
                add(tint, inside ? pane * 0.9 : 0.0);
                break;
            }
            default: {  // arc of light around the source
                const double ring = std::exp(-std::pow((d - spread * 1.3) / (spread * 0.25), 2));
                const double t = Clamp01((d - spread) / (spread * 0.6));
                add(Hsv(0.8 * t, 0.7, 1.0), ring * 0.9);
                break;
            }
            }
            const double r = std::hypot(u - 0.5, v - 0.5);
            const double window = 1.0 - Ramp(0.3, 0.48, r);
            SetColour(c, x, y, out.r * window, out.g * window, out.b * window);
        }
}

struct SPainter
{
    const char *family;
    void (*paint)(const SEntry &, SCanvas &);
};

const SPainter kPainters[] = {
    {"grain", PaintGrain},   {"Bokeh", PaintAperture}, {"bokeh", PaintAperture}, {"pbrush", PaintBrush},
    {"fog", PaintFog},       {"Staub", PaintDust},     {"structure", PaintRelief}, {"cubes", PaintCubes},
    {"bubble", PaintBubble}, {"snow", PaintSnow},      {"moon", PaintMoon},      {"tone", PaintTone},
    {"light", PaintLight},
};

}  // namespace

bool PaintSurfaceFamily(const SEntry &entry, SCanvas &canvas)
{
    for (const SPainter &painter : kPainters)
        if (entry.family == painter.family) {
            painter.paint(entry, canvas);
            return true;
        }
    return false;
}

}  // namespace TexturePack
