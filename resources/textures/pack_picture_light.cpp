// Light textures of the picture families: glows, light frames, light leaks,
// fireworks and spot lights. The operators add them to the photo, so every
// unlit texel is black; each painter cuts its light off well inside the
// texture's border where the operator places the texture whole.
#include "resources/textures/pack_picture_families.h"
#include "resources/textures/pack_picture_tools.h"

#include <algorithm>
#include <cmath>

namespace TexturePack {
namespace Pictures {
namespace {

// Light colour: a hue with some saturation, whiter where the light is strong.
SColour LightColour(double hue, double saturation, double strength)
{
    const SColour c = Hsv(hue, saturation * (1 - 0.6 * Clamp01(strength - 0.6)), 1);
    return Scaled(c, strength);
}

}  // namespace

void PaintGlow(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int kind = (entry.number - 1) % 6;
    const int w = canvas.width, h = canvas.height;
    const double half = std::min(w, h) * 0.5;
    const double hue = rng.unit(), saturation = rng.range(0.25, 0.7);
    const int rays = 4 + 2 * rng.below(5);
    const double rayTurn = rng.range(0, kPi);
    const CNoise around(rng.next(), 16, 3);
    struct SBlob
    {
        double x, y, r, hue;
    };
    std::vector<SBlob> blobs;
    for (int i = 0; i < 5; ++i)
        blobs.push_back({rng.range(-0.3, 0.3), rng.range(-0.3, 0.3), rng.range(0.08, 0.2), hue + rng.range(-0.15, 0.15)});
    CPicture pic(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double px = (x + 0.5 - w * 0.5) / half, py = (y + 0.5 - h * 0.5) / half;
            const double r = std::hypot(px, py);
            // Nothing reaches the texture's border: the corners stay black.
            const double window = Ramp(0.95, 0.7, r);
            if (window <= 0)
                continue;
            const double core = std::exp(-r * r / 0.02);
            double light = 0;
            switch (kind) {
            case 0:  // soft round glow
                light = std::exp(-r * r / 0.08) + 0.5 * core;
                break;
            case 1: {  // star with rays
                const double a = std::atan2(py, px) + rayTurn;
                const double ray = std::pow(std::fabs(std::cos(a * rays * 0.5)), 60.0);
                light = core + 0.7 * ray * std::exp(-r / 0.25) + 0.3 * std::exp(-r * r / 0.05);
                break;
            }
            case 2: {  // halo
                const double ring = (r - 0.45) / 0.05;
                light = std::exp(-ring * ring) * 0.8 + core;
                break;
            }
            case 3:  // stretched streak
                light = std::exp(-py * py / 0.0008) * std::exp(-std::fabs(px) / 0.3) + core;
                break;
            case 4: {  // several blobs of colour
                SColour sum = Scaled(LightColour(hue, saturation, 1), core);
                for (const SBlob &b : blobs) {
                    const double d2 = ((px - b.x) * (px - b.x) + (py - b.y) * (py - b.y)) / (b.r * b.r);
                    const SColour c = Scaled(Hsv(b.hue, saturation, 1), 0.7 * std::exp(-d2));
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
                pic.set(x, y, Scaled(sum, window));
                continue;
            }
            default: {  // flickering glow: the edge wanders round the centre
                const double a = std::atan2(py, px) / (2 * kPi) + 0.5;
                const double reach = 0.12 + 0.25 * around.at(a, 0.5);
                light = std::exp(-r * r / (reach * reach * 0.5)) + 0.5 * core;
                break;
            }
            }
            pic.set(x, y, LightColour(hue, saturation, Clamp01(light) * window));
        }
    pic.toCanvas(canvas);
}

void PaintBorder(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int kind = (entry.number - 1) % 5;
    const int w = canvas.width, h = canvas.height;
    const double hue = rng.unit(), saturation = rng.range(0.2, 0.8);
    const double falloff = rng.range(0.03, 0.08);
    const CNoise flicker(rng.next(), 12, 3);
    const int bulbs = 10 + rng.below(8);
    CPicture pic(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            const double dx = std::min(u, 1 - u), dy = std::min(v, 1 - v);
            const double d = std::min(dx, dy);
            // The middle stays dark whatever the kind.
            const double cut = Ramp(0.3, 0.18, d);
            if (cut <= 0)
                continue;
            double light = std::exp(-d / falloff);
            switch (kind) {
            case 1:  // corners only
                light = std::exp(-std::hypot(dx, dy) / (falloff * 2.5));
                break;
            case 2:  // top and bottom
                light = std::exp(-dy / falloff);
                break;
            case 3: {  // a string of bulbs round the edge
                const double along = dx < dy ? v : u;
                const double f = along * bulbs - std::floor(along * bulbs) - 0.5;
                const double bulb = std::hypot(f / bulbs, d - 0.03);
                light = std::exp(-bulb * bulb / 0.0002) + 0.25 * std::exp(-d / falloff);
                break;
            }
            case 4:  // flames: the glow's reach flickers along the edge
                light = std::exp(-d / (falloff * (0.4 + 1.4 * flicker.at(u, v))));
                break;
            default:
                break;
            }
            pic.set(x, y, LightColour(hue, saturation, Clamp01(light) * cut));
        }
    pic.toCanvas(canvas);
}

void PaintLightLeak(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int w = canvas.width, h = canvas.height;
    struct SLeak
    {
        int side;      // 0 left, 1 right, 2 top, 3 bottom
        double at;     // position along the side, 0..1
        double along;  // half length along the side
        double depth;  // reach into the picture
        double hue;
        double strength;
    };
    // One broad leak, sometimes a second one from another side: the operator
    // stretches the texture over the whole photo and adds only a part of it,
    // so the light must be strong and wide to show.
    std::vector<SLeak> leaks;
    const int count = 1 + rng.below(2);
    const int firstSide = rng.below(4);
    for (int i = 0; i < count; ++i)
        leaks.push_back({i == 0 ? firstSide : (firstSide + 1 + rng.below(3)) % 4, rng.range(0.2, 0.8),
                         rng.range(0.35, 0.7), rng.range(0.2, 0.3), rng.range(-0.02, 0.08),
                         i == 0 ? rng.range(0.9, 1.0) : rng.range(0.6, 0.85)});
    const CNoise wobble(rng.next(), 6, 3);
    CPicture pic(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            const double n = wobble.at(u, v);
            for (const SLeak &l : leaks) {
                const double across = l.side == 0 ? u : l.side == 1 ? 1 - u : l.side == 2 ? v : 1 - v;
                const double along = (l.side < 2 ? v : u) - l.at;
                // Leaks burn in from the film's edge and die out before the middle.
                const double cut = Ramp(0.42, 0.28, across);
                if (cut <= 0)
                    continue;
                const double depth = l.depth * (0.7 + 0.6 * n);
                const double light = l.strength * std::exp(-std::pow(across / depth, 1.5)) *
                                     std::exp(-along * along / (l.along * l.along));
                // Red at the fringe, orange to amber where the light is strong.
                const SColour c = Hsv(l.hue + 0.06 * light, 0.9 - 0.45 * Clamp01(light - 0.55), 1);
                pic.add(x, y, c, light * cut);
            }
        }
    pic.toCanvas(canvas);
}

void PaintFirework(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int kind = (entry.number - 1) % 6;
    const int w = canvas.width, h = canvas.height;
    const double size = std::min(w, h);
    const double cx = w * 0.5, cy = h * 0.5;
    const double hue = rng.unit(), hue2 = hue + rng.range(0.2, 0.5);
    CPicture pic(w, h);
    // Bursts: the main one in the centre, a smaller second one for some kinds.
    const int bursts = kind == 5 ? 2 : 1;
    for (int b = 0; b < bursts; ++b) {
        const double bx = cx + (b ? rng.range(-0.15, 0.15) * size : 0), by = cy + (b ? rng.range(-0.15, 0.15) * size : 0);
        const double reach = size * (b ? rng.range(0.12, 0.18) : rng.range(0.3, 0.38));
        const int rays = kind == 2 ? 60 : 60 + rng.below(80);
        for (int i = 0; i < rays; ++i) {
            const double a = 2 * kPi * (i + rng.range(-0.3, 0.3)) / rays;
            const double speed = kind == 2 ? 1.0 : rng.range(0.6, 1.0);
            const double rayHue = (kind == 4 && i % 2) ? hue2 : hue + rng.range(-0.03, 0.03);
            const int steps = kind == 0 ? 4 : 24;
            const double gravity = kind == 3 ? 0.35 : 0.08;
            for (int s = 1; s <= steps; ++s) {
                const double t = double(s) / steps;
                const double px = bx + std::cos(a) * reach * speed * t;
                const double py = by + std::sin(a) * reach * speed * t + gravity * reach * t * t;
                // The head of each trail is the brightest spark.
                const double bright = kind == 0 ? 1.0 : 0.15 + 0.85 * std::pow(t, 3.0);
                const double sigma = kind == 0 ? 2.5 : (s == steps ? 2.2 : 1.3);
                pic.addDot(px, py, sigma, Hsv(rayHue, 0.75 - 0.4 * (t > 0.9), 1), bright);
            }
        }
        pic.addDot(bx, by, size * 0.03, Hsv(hue, 0.3, 1), 0.6);
    }
    // Nothing near the border: the placement keeps only inner texels anyway.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / (size * 0.5);
            const double window = Ramp(0.98, 0.85, r);
            if (window < 1) {
                float *p = pic.at(x, y);
                p[0] *= float(window);
                p[1] *= float(window);
                p[2] *= float(window);
            }
        }
    pic.toCanvas(canvas);
}

void PaintSpot(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int kind = (entry.number - 1) % 4;
    const int w = canvas.width, h = canvas.height;
    // The spot operator turns the texture about texel (88, 88) of a 600 x 600
    // texture: the lamp sits there and the beam falls towards the far corner.
    const double sx = 88.0 * w / 600, sy = 88.0 * h / 600;
    const double axis = kPi * 0.25 + rng.range(-0.12, 0.12);
    const double spread = rng.range(0.18, 0.42);
    const double length = std::min(w, h) * rng.range(0.62, 0.8);
    const double warmth = rng.range(0.05, 0.12), saturation = rng.range(0.0, 0.25);
    const int bars = 3 + rng.below(4);
    const CNoise dust(rng.next(), 24, 3);
    CPicture pic(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x + 0.5 - sx, dy = y + 0.5 - sy;
            const double dist = std::hypot(dx, dy);
            double off = std::atan2(dy, dx) - axis;
            off = std::remainder(off, 2 * kPi);
            double light = 0.9 * std::exp(-dist * dist / 500.0);
            if (std::fabs(off) < spread) {
                const double fall = Ramp(length, length * 0.55, dist) * (0.45 + 0.55 * std::exp(-dist / length));
                double beam = Ramp(spread, spread * (kind == 1 ? 0.2 : 0.75), std::fabs(off)) * fall;
                if (kind == 2)  // gobo: bars across the beam
                    beam *= 0.3 + 0.7 * Ramp(0.3, 0.6, 0.5 + 0.5 * std::cos(off / spread * kPi * bars));
                if (kind == 3)  // hazy air
                    beam *= 0.6 + 0.6 * dust.at(double(x) / w, double(y) / h);
                light += beam;
            }
            if (light > 1e-4)
                pic.set(x, y, Scaled(Hsv(warmth, saturation, 1), Clamp01(light)));
        }
    pic.toCanvas(canvas);
}

}  // namespace Pictures
}  // namespace TexturePack
