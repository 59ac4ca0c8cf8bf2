// Pictures of the picture families: theme sheets, flags, motifs and second
// pictures in colour, film frames and vignettes. Motifs and frames are
// multiplied into the photo, so they are white wherever the photo shows.
#include "resources/textures/pack_picture_families.h"
#include "resources/textures/pack_picture_tools.h"

#include <algorithm>
#include <cmath>

namespace TexturePack {
namespace Pictures {
namespace {

const SColour kWhite{1, 1, 1};

// Signed distance to a rounded box centred on the origin with half sizes
// (bx, by) and corner radius r.
double RoundedBox(double px, double py, double bx, double by, double r)
{
    // qx and qy measure how far the point lies past a core box that is smaller by r on each side.
    // With bx = by = 0.4 and r = 0.1, the point (0.5, 0) gives qx = 0.2 and qy = -0.3.
    const double qx = std::fabs(px) - bx + r, qy = std::fabs(py) - by + r;
    // The first term counts only outside the core box and the second only inside it; taking r off
    // moves the zero line out to the rounded border. The point above gives 0.2 + 0 - 0.1 = 0.1,
    // outside, and the centre gives 0 - 0.3 - 0.1 = -0.4. Callers rely on the sign: positive is
    // outside.
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

// A point near the border of a width x height picture, away from its middle.
SPoint NearBorder(CRandom &rng, int width, int height, double band)
{
    // Each call takes three random numbers whichever side comes up, so the side chosen does not
    // shift the draws that follow it.
    const int side = rng.below(4);
    const double along = rng.unit();
    // The depth is a fraction of the height for the top and bottom sides and of the width for the
    // left and right ones. It starts at 0.02, so a band is expected to be larger than that.
    const double in = rng.range(0.02, band);
    switch (side) {
    case 0: return {along * width, in * height};
    case 1: return {along * width, (1 - in) * height};
    case 2: return {in * width, along * height};
    default: return {(1 - in) * width, along * height};
    }
}

// Builds the ball from back to front: shadow, body, outline, centre patch, then five outer patches
// with their seams. Each shape covers the ones before it, so the order matters. Sizes scale with
// r, and turn is an angle in radians.
void DrawBall(CPicture &pic, double cx, double cy, double r, double turn, const SColour &patch)
{
    DrawShape(pic, CShape::Circle(cx + r * 0.08, cy + r * 0.1, r), Grey(0.72), 0.5, r * 0.15);
    DrawShape(pic, CShape::Circle(cx, cy, r), Grey(0.97));
    DrawShape(pic, CShape::Ring(cx, cy, r, std::max(1.5, r * 0.035)), Grey(0.15));
    DrawShape(pic, CShape::Regular(cx, cy, r * 0.3, 5, turn), patch);
    for (int k = 0; k < 5; ++k) {
        // The outer patches sit 72 degrees apart, half a step (36 degrees) off turn. Sine for x
        // and minus cosine for y measure the angle clockwise from straight up, since y grows
        // downwards.
        const double a = turn + kPi / 5 + 2 * kPi * k / 5;
        const double px = cx + 0.72 * r * std::sin(a), py = cy - 0.72 * r * std::cos(a);
        DrawShape(pic, CShape::Regular(px, py, r * 0.2, 5, a + kPi), patch);
        // The seam ends at the patch's centre and is drawn after it, so it shows on top of the
        // patch. The floor of 0.8 keeps it visible on small balls: it applies below r = 53, as
        // 53.3 * 0.015 = 0.8.
        DrawShape(pic, CShape::Capsule({cx + 0.3 * r * std::sin(a), cy - 0.3 * r * std::cos(a)},
                                       {px, py}, std::max(0.8, r * 0.015)),
                  Grey(0.3));
    }
}

// Draws a pumpkin around (cx, cy), with the stalk first so that the body hides its foot. It takes
// its hue and stalk tilt from the caller's generator, so every draw the caller makes afterwards
// depends on this call.
void DrawPumpkin(CPicture &pic, double cx, double cy, double r, CRandom &rng)
{
    const SColour orange = Hsv(rng.range(0.06, 0.09), 0.9, 0.95), dark = Hsv(0.07, 0.9, 0.55);
    DrawShape(pic, CShape::Box(cx, cy - r * 0.95, r * 0.18, r * 0.4, rng.range(-0.3, 0.3)), Hsv(0.25, 0.6, 0.35));
    // The dark side lobes reach 0.42 + 0.72 = 1.14 r from the centre and the orange ones drawn
    // later only 0.45 + 0.66 = 1.11 r, which leaves a thin dark rim at the sides.
    for (int k : {-1, 1})
        DrawShape(pic, CShape::Circle(cx + k * r * 0.42, cy, r * 0.72), dark);
    DrawShape(pic, CShape::Circle(cx, cy, r * 0.8), orange);
    for (int k : {-1, 1})
        DrawShape(pic, CShape::Circle(cx + k * r * 0.45, cy + r * 0.02, r * 0.66), orange, 0.85);
    const SColour face = Grey(0.08);
    for (int k : {-1, 1})
        DrawShape(pic, CShape::Regular(cx + k * r * 0.32, cy - r * 0.18, r * 0.17, 3, 0), face);
    std::vector<SPoint> mouth;
    const int teeth = 5;
    // The upper lip runs left to right from -0.5 r to +0.5 r in 11 points, switching between 0.3 r
    // and 0.22 r below the centre to form the teeth. The product starts with the double r, so i /
    // teeth is not an integer division.
    for (int i = 0; i <= 2 * teeth; ++i)
        mouth.push_back({cx - r * 0.5 + r * i / teeth * 0.5, cy + r * ((i % 2) ? 0.22 : 0.3)});
    // The lower lip runs back from right to left, so the outline does not cross itself. It hangs
    // to 0.48 r in the middle (i = 5) and rises to 0.48 - 0.18 = 0.30 r at both ends, where it
    // meets the upper lip.
    for (int i = 2 * teeth; i >= 0; --i)
        mouth.push_back({cx - r * 0.5 + r * i / teeth * 0.5, cy + r * (0.48 - 0.18 * std::fabs(i - teeth) / teeth)});
    DrawShape(pic, CShape::Polygon(mouth), face);
}

// Draws a bat as one filled outline plus a round head. The points are in units of s with the wing
// tips at x = 1 and -1, so s is half the wing span.
void DrawBat(CPicture &pic, double cx, double cy, double s, double turn)
{
    // Wing outline from the body outwards, scalloped along the trailing edge.
    const double pts[][2] = {{0, -0.25}, {0.2, -0.35}, {0.55, -0.5}, {1.0, -0.3}, {0.85, -0.05},
                             {0.7, 0.1},  {0.55, 0.0}, {0.4, 0.15},  {0.25, 0.05}, {0.1, 0.3},
                             {0, 0.15}};
    std::vector<SPoint> outline;
    const double c = std::cos(turn), sn = std::sin(turn);
    // Turns the point by turn, scales it by s and then moves it to (cx, cy). With y growing
    // downwards, a positive turn looks clockwise.
    auto put = [&](double x, double y) { outline.push_back({cx + s * (x * c - y * sn), cy + s * (x * sn + y * c)}); };
    for (const auto &p : pts)
        put(p[0], p[1]);
    // Mirrors the wing by walking the points backwards with x negated. The first and last points
    // lie on the body's axis and are skipped, as they would be doubled: 11 points plus 9 mirrored
    // ones give an outline of 20.
    for (int i = int(std::size(pts)) - 2; i > 0; --i)
        put(-pts[i][0], pts[i][1]);
    DrawShape(pic, CShape::Polygon(outline), Grey(0.1));
    DrawShape(pic, CShape::Circle(cx - s * 0.12 * sn, cy - s * 0.3 * c, s * 0.12), Grey(0.1));
}

// Draws a sector of a spider's web with its centre at (cx, cy), from angle a0 to a1 in radians.
// Angles start at the right and go clockwise on screen, so 0 to pi / 2 fills the space below and
// to the right of a top left corner.
void DrawWeb(CPicture &pic, double cx, double cy, double r, double a0, double a1)
{
    const int spokes = 7, rings = 6;
    const SColour thread = Grey(0.35);
    for (int k = 0; k < spokes; ++k) {
        // Dividing by spokes - 1 puts the first spoke exactly on a0 and the last on a1; a quarter
        // turn has its 7 spokes 15 degrees apart.
        const double a = a0 + (a1 - a0) * k / (spokes - 1);
        DrawShape(pic, CShape::Capsule({cx, cy}, {cx + r * std::cos(a), cy + r * std::sin(a)}, 1.2), thread);
    }
    for (int ring = 1; ring <= rings; ++ring) {
        const double rr = r * ring / rings;
        // Threads join neighbouring spokes, so there is one gap fewer than there are spokes and
        // the sector stays open between a1 and a0.
        for (int k = 0; k + 1 < spokes; ++k) {
            const double a = a0 + (a1 - a0) * k / (spokes - 1), b = a0 + (a1 - a0) * (k + 1) / (spokes - 1);
            // Threads sag towards the centre between spokes.
            const SPoint p{cx + rr * std::cos(a), cy + rr * std::sin(a)};
            const SPoint q{cx + rr * std::cos(b), cy + rr * std::sin(b)};
            // The middle point is pulled in to 0.88 of the ring's radius. A straight thread over
            // 15 degrees would pass at cos(7.5 degrees) = 0.99 of it, so the sag is clearly
            // visible.
            const SPoint m{cx + rr * 0.88 * std::cos((a + b) / 2), cy + rr * 0.88 * std::sin((a + b) / 2)};
            DrawShape(pic, CShape::Capsule(p, m, 1.0), thread);
            DrawShape(pic, CShape::Capsule(m, q, 1.0), thread);
        }
    }
}

// Sky colour from the top (t = 0) to the horizon (t = 1).
SColour Sky(const SColour &top, const SColour &horizon, double t) { return MixColour(top, horizon, std::pow(t, 1.5)); }

}  // namespace

// Paints a sheet of 6 x 6 small pictures of one motif. The entry's number picks the motif and the
// only random draw is the starting hue; everything else follows from the tile index k.
void PaintTheme(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int kind = (entry.number - 1) % 4;
    // Integer division: when a side is not a multiple of 6, the remainder at the right or bottom
    // edge belongs to no tile.
    const int pw = canvas.width / 6, ph = canvas.height / 6;
    CPicture pic(canvas.width, canvas.height);
    const double hue0 = rng.unit();
    for (int k = 0; k < 36; ++k) {
        const int r = k / 6, c = k % 6;
        const double x0 = c * pw, y0 = r * ph, cx = x0 + pw * 0.5, cy = y0 + ph * 0.5, s = std::min(pw, ph);
        // The 36 pictures spread over hue and brightness, so that the mosaic
        // finds a tile for every block.
        const double hue = hue0 + k / 36.0;
        // 7 and 36 have no common factor, so k * 7 % 36 takes each value from 0 to 35 once and
        // neighbouring tiles differ clearly in brightness. Tile 5 gives 35 and a value of 0.95,
        // tile 6 gives 6 and about 0.33.
        const double value = 0.2 + 0.75 * ((k * 7) % 36) / 35.0;
        const SColour back = Hsv(hue, 0.6 - 0.4 * value, value);
        // The motif takes the opposite hue, half a turn away, to stand out from its background.
        // The hue can pass 1 here, so this relies on Hsv wrapping it.
        const SColour front = Hsv(hue + 0.5, 0.75, std::min(0.95, 0.15 + 0.8 * value));
        for (int y = int(y0); y < int(y0) + ph; ++y)
            for (int x = int(x0); x < int(x0) + pw; ++x)
                pic.set(x, y, MixColour(back, Scaled(back, 0.75), double(y - y0) / ph));
        switch (kind) {
        case 0:  // fruit: a round body with a highlight and a leaf
            DrawShape(pic, CShape::Circle(cx, cy + s * 0.05, s * 0.32), front);
            DrawShape(pic, CShape::Circle(cx - s * 0.1, cy - s * 0.06, s * 0.08), MixColour(front, kWhite, 0.6));
            DrawShape(pic, CShape::Box(cx + s * 0.08, cy - s * 0.3, s * 0.2, s * 0.08, -0.5), Hsv(0.3, 0.7, 0.5));
            break;
        case 1:  // flower: petals round a centre
            for (int p = 0; p < 6; ++p) {
                // Adding k, in radians, turns each tile's flower differently.
                const double a = 2 * kPi * p / 6 + k;
                DrawShape(pic, CShape::Circle(cx + s * 0.2 * std::cos(a), cy + s * 0.2 * std::sin(a), s * 0.14), front);
            }
            DrawShape(pic, CShape::Circle(cx, cy, s * 0.11), Hsv(0.13, 0.85, 0.9));
            break;
        case 2:  // house: wall, roof, door and window
            DrawShape(pic, CShape::Box(cx, cy + s * 0.12, s * 0.5, s * 0.4), front);
            // The roof's base lies at cy - 0.08 s, exactly the top of the wall, whose centre is at
            // +0.12 s and whose height is 0.4 s.
            DrawShape(pic, CShape::Polygon({{cx - s * 0.32, cy - s * 0.08}, {cx, cy - s * 0.36}, {cx + s * 0.32, cy - s * 0.08}}),
                      Hsv(0.02, 0.7, 0.5));
            DrawShape(pic, CShape::Box(cx - s * 0.1, cy + s * 0.2, s * 0.12, s * 0.24), Grey(0.2));
            DrawShape(pic, CShape::Box(cx + s * 0.12, cy + s * 0.06, s * 0.12, s * 0.12), Hsv(0.15, 0.4, 0.95));
            break;
        default:  // star over a horizon
            // The ground is 0.3 ph high around 0.85 ph, so it fills the tile from 0.70 ph down to
            // its lower edge without running into the next row.
            DrawShape(pic, CShape::Box(cx, y0 + ph * 0.85, pw, ph * 0.3), Scaled(back, 0.5));
            DrawShape(pic, CShape::Star(cx, cy - s * 0.05, s * 0.3, s * 0.13, 5, k * 0.2), front);
            break;
        }
    }
    pic.toCanvas(canvas);
}

// Paints a flag in three steps: draw three palette colours, fill each texel by the pattern that
// the entry's number selects, then perhaps lay an emblem on top.
void PaintFlag(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    // The order matters: the draw of the second colour below refers to white and yellow by their
    // indices 1 and 4.
    const SColour palette[] = {{0.80, 0.08, 0.12}, {0.96, 0.96, 0.96}, {0.05, 0.18, 0.55}, {0.0, 0.5, 0.25},
                               {0.98, 0.80, 0.10}, {0.06, 0.06, 0.06}, {0.95, 0.50, 0.08}, {0.35, 0.65, 0.90},
                               {0.50, 0.08, 0.16}};
    const int n = int(std::size(palette));
    // Three different colours; the second is white or yellow half the time,
    // as bright separators make flags read.
    int c[3];
    // The colours are redrawn until they differ, so the palette must keep at least three entries
    // or the last loop would not end.
    c[0] = rng.below(n);
    do
        c[1] = rng.below(2) ? (rng.below(2) ? 1 : 4) : rng.below(n);
    while (c[1] == c[0]);
    do
        c[2] = rng.below(n);
    while (c[2] == c[0] || c[2] == c[1]);
    const SColour a = palette[c[0]], b = palette[c[1]], d = palette[c[2]];
    const int w = canvas.width, h = canvas.height;
    CPicture pic(w, h, a);
    const int kind = (entry.number - 1) % 8;
    // Drawn for each kind, though only the bands and the stripes use it, so the emblem's draw
    // further down does not depend on the kind.
    const int bands = 2 + rng.below(4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            SColour col = a;
            switch (kind) {
            case 0: {  // horizontal bands
                // The colours repeat after three bands: with 4 bands, v = 0.8 gives band 3, which
                // is colour a again. The min keeps the index on the last band.
                const int i = std::min(bands - 1, int(v * bands));
                col = i % 3 == 0 ? a : (i % 3 == 1 ? b : d);
                break;
            }
            case 1: {  // vertical tricolour
                const int i = std::min(2, int(u * 3));
                col = i == 0 ? a : (i == 1 ? b : d);
                break;
            }
            case 2: {  // cross set towards the hoist, bordered
                // Distances are turned into texels so that both arms of the cross are equally
                // thick on a flag that is not square.
                const double dx = std::fabs(u - 0.36) * w, dy = std::fabs(v - 0.5) * h;
                const double m = std::min(dx, dy);
                col = m < h * 0.07 ? d : (m < h * 0.12 ? b : a);
                break;
            }
            case 3:  // diagonal split
                // The sum equals (x + y) / w in texels, so the split runs at 45 degrees from the
                // top right corner. On a 600 x 400 flag it ends at x = 200 on the lower edge.
                col = u + v * double(h) / w < 1.0 ? a : d;
                if (std::fabs(u + v * double(h) / w - 1.0) < 0.05)
                    col = b;
                break;
            case 4: {  // triangle at the hoist over two bands
                col = v < 0.5 ? b : d;
                // The triangle spans the whole hoist and its tip reaches 0.5 * 1.1 = 0.55 of the
                // height into the flag at mid-height.
                if (u * w < (0.5 - std::fabs(v - 0.5)) * h * 1.1)
                    col = a;
                break;
            }
            case 5: {  // canton in the corner over stripes
                // There are 2 * bands stripes. The + 1 makes the top one odd and so colour a; the
                // bottom one is always b.
                col = (int(v * 2 * bands + 1) % 2) ? a : b;
                if (u < 0.42 && v < 0.54)
                    col = d;
                break;
            }
            case 6: {  // saltire
                // Distances to the diagonals are taken in fractions of each side, so the arms run
                // into the corners at any aspect ratio.
                const double p = std::fabs(u - v), q = std::fabs(u - (1 - v));
                col = std::min(p, q) < 0.07 ? b : a;
                break;
            }
            default:  // centred band
                col = std::fabs(v - 0.5) < 0.2 ? b : a;
                break;
            }
            pic.set(x, y, col);
        }
    // Emblem on some flags: a disc, a ring or a star.
    const int emblem = rng.below(4);
    // The emblem sits where its pattern leaves room: in the middle of the canton (half of 0.42 and
    // 0.54), inside the hoist triangle, or else in the flag's centre.
    const double ex = kind == 5 ? w * 0.21 : (kind == 4 ? h * 0.3 : w * 0.5), ey = kind == 5 ? h * 0.27 : h * 0.5;
    const double er = h * (kind == 5 ? 0.14 : 0.18);
    // The emblem's colour differs from the area it lies on in the canton, triangle and centred
    // band patterns. Otherwise it is the palette entry four places after the third colour,
    // wrapping round: index 7 gives 11 % 9 = 2.
    const SColour ec = kind == 5 ? b : (kind == 7 ? d : (kind == 4 ? b : palette[(c[2] + 4) % n]));
    if (emblem == 1)
        DrawShape(pic, CShape::Circle(ex, ey, er), ec);
    else if (emblem == 2)
        DrawShape(pic, CShape::Ring(ex, ey, er, er * 0.15), ec);
    else if (emblem == 3)
        DrawShape(pic, CShape::Star(ex, ey, er, er * 0.4, 5, 0), ec);
    pic.toCanvas(canvas);
}

// Paints a sports overlay on white: first the background of the kind (none, pitch and nets, or a
// coloured border), then confetti, then balls, which cover whatever lies beneath them.
void PaintMotiv(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int w = canvas.width, h = canvas.height;
    CPicture pic(w, h, kWhite);
    const SColour team = Hsv(rng.unit(), 0.8, 0.8), team2 = Hsv(rng.unit(), 0.7, 0.5);
    const int kind = (entry.number - 1) % 3;
    if (kind == 1) {
        // Grass along the bottom with the lines of a pitch, nets in the top corners.
        const CNoise grass(rng.next(), 64, 2);
        for (int y = int(h * 0.82); y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The grass fades in between 0.82 and 0.86 of the height, so no hard edge crosses
                // the photo.
                const double t = Ramp(h * 0.82, h * 0.86, y);
                const double stripe = (int(x / 96.0) % 2) ? 0.9 : 1.0;
                pic.blend(x, y, Scaled(Hsv(0.3, 0.7, 0.55 + 0.15 * grass.at(double(x) / w, double(y) / h)), stripe), t);
            }
        DrawShape(pic, CShape::Capsule({0, h * 0.9}, {double(w), h * 0.9}, 3), kWhite);
        for (int side : {0, 1}) {
            const double x0 = side ? w * 0.8 : 0, x1 = side ? w : w * 0.2;
            // Eleven threads each way close the net on all its sides: i = 10 lands on x1 and on
            // 0.22 h, just above the crossbar at 0.23 h.
            for (int i = 0; i <= 10; ++i) {
                const double x = Mix(x0, x1, i / 10.0);
                DrawShape(pic, CShape::Capsule({x, 0}, {x, h * 0.22}, 1.2), Grey(0.5));
                const double y = h * 0.022 * i;
                DrawShape(pic, CShape::Capsule({x0, y}, {x1, y}, 1.2), Grey(0.5));
            }
            const double post = side ? w * 0.8 : w * 0.2;
            DrawShape(pic, CShape::Capsule({post, 0}, {post, h * 0.23}, 6), Grey(0.85));
            DrawShape(pic, CShape::Capsule({post, h * 0.23}, {side ? double(w) : 0.0, h * 0.23}, 6), Grey(0.85));
        }
    } else if (kind == 2) {
        // A band in the team's colours round the picture.
        const double band = h * 0.06;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Distance in texels to the nearest side, 0 on the outermost row. The outer band
                // takes the first team colour and an equally wide one inside it the second.
                const double d = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
                if (d < band * 2)
                    pic.set(x, y, d < band ? team : team2);
            }
    }
    // Confetti and stars in the team colours near the border.
    const int bits = 40 + rng.below(40);
    for (int i = 0; i < bits; ++i) {
        const SPoint p = NearBorder(rng, w, h, 0.18);
        const SColour col = rng.below(2) ? team : team2;
        if (rng.below(3) == 0)
            DrawShape(pic, CShape::Star(p.x, p.y, rng.range(10, 22), rng.range(4, 8), 5, rng.unit()), col);
        else
            DrawShape(pic, CShape::Box(p.x, p.y, rng.range(6, 14), rng.range(12, 24), rng.range(0, kPi)), col);
    }
    // Balls, the largest ones in the corners.
    const int balls = 2 + rng.below(4);
    for (int i = 0; i < balls; ++i) {
        // Each ball takes its radius from the same range, whether it sits in a corner or not.
        const double r = rng.range(45, 110);
        double x, y;
        if (i < 2) {
            // The first two balls take opposite corners: bottom left and top right for an even
            // entry number, bottom right and top left for an odd one. The upper ball moves down by
            // a quarter of the height when there are nets.
            x = (i == 0) == (entry.number % 2 == 0) ? r * 1.1 : w - r * 1.1;
            y = i == 0 ? h - r * 1.1 : r * 1.1 + (kind == 1 ? h * 0.25 : 0);
        } else {
            const SPoint p = NearBorder(rng, w, h, 0.12);
            // Keeps the whole ball in the picture. std::clamp needs its lower bound not to exceed
            // the upper one, so with r up to 110 both sides of the canvas must be at least 220
            // texels.
            x = std::clamp(p.x, r, w - r);
            y = std::clamp(p.y, r, h - r);
        }
        DrawBall(pic, x, y, r, rng.unit(), Grey(0.12));
    }
    pic.toCanvas(canvas);
}

// Paints a Halloween overlay on white from back to front: dusk edge, moon, web or tombstones,
// pumpkins and bats. The parity of the entry's number mirrors the layout, which puts the web in
// the top corner opposite the moon's side.
void PaintHwMotiv(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int w = canvas.width, h = canvas.height;
    CPicture pic(w, h, kWhite);
    const int kind = (entry.number - 1) % 3;
    // A dusk-coloured edge, strongest in the corners.
    const SColour dusk = Hsv(rng.range(0.72, 0.82), 0.6, 0.45);
    const double reach = rng.range(0.12, 0.22);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = std::fabs(x + 0.5 - w * 0.5) / (w * 0.5), v = std::fabs(y + 0.5 - h * 0.5) / (h * 0.5);
            // Mixes a square and a round distance. The middle of a side comes to 0.7 + 0.3 = 1.0
            // and a corner to 0.7 + 0.42 = 1.12, so only the corners pass the 1.05 at which the
            // dusk is full.
            const double edge = std::max(u, v) * 0.7 + std::hypot(u, v) * 0.3;
            const double t = Ramp(1 - reach, 1.05, edge);
            if (t > 0)
                pic.blend(x, y, dusk, t);
        }
    if (kind == 0 || entry.number % 4 == 1) {
        // A moon high in a corner, a crescent on some pictures.
        const double mx = entry.number % 2 ? w * 0.85 : w * 0.15, my = h * 0.14, mr = w * rng.range(0.06, 0.09);
        DrawShape(pic, CShape::Circle(mx, my, mr * 1.4), Hsv(0.14, 0.2, 1.0), 0.5, mr * 0.5);
        DrawShape(pic, CShape::Circle(mx, my, mr), Hsv(0.14, 0.45, 0.98));
        // A white disc bites the crescent out of the moon, so it must be drawn last. It needs kind
        // 1 together with number % 4 == 1, as for entry 5 or 17.
        if (kind == 1)
            DrawShape(pic, CShape::Circle(mx + mr * 0.45, my - mr * 0.2, mr * 0.85), kWhite);
    }
    if (kind != 2)
        DrawWeb(pic, entry.number % 2 ? 0.0 : double(w), 0.0, w * rng.range(0.22, 0.3),
                entry.number % 2 ? 0.0 : kPi * 0.5, entry.number % 2 ? kPi * 0.5 : kPi);
    // Tombstones along the ground on some pictures.
    if (kind == 2) {
        for (int i = 0; i < 4; ++i) {
            const double x = w * (0.1 + 0.27 * i + rng.range(-0.04, 0.04)), s = w * rng.range(0.05, 0.08);
            const double base = h * 0.97;
            // The slab stands on base and is 1.4 s high; the disc drawn next, half as wide in
            // radius as the slab in width, rounds off its top.
            DrawShape(pic, CShape::Box(x, base - s * 0.7, s * 1.2, s * 1.4, rng.range(-0.12, 0.12)), Grey(0.5));
            DrawShape(pic, CShape::Circle(x, base - s * 1.4, s * 0.6), Grey(0.5));
            DrawShape(pic, CShape::Box(x, base - s * 1.1, s * 0.12, s * 0.6), Grey(0.3));
            DrawShape(pic, CShape::Box(x, base - s * 1.2, s * 0.45, s * 0.12), Grey(0.3));
        }
    }
    // Pumpkins on the ground.
    const int pumpkins = 1 + rng.below(3);
    for (int i = 0; i < pumpkins; ++i) {
        const double r = w * rng.range(0.07, 0.11);
        // Pumpkins alternate between the sides and each step moves one radius further in. The
        // margin of 1.3 r is more than the 1.14 r a pumpkin reaches sideways, so the outer ones
        // are not cut off.
        const double x = (i % 2 == 0) == (entry.number % 2 == 0) ? r * 1.3 + i * r : w - r * 1.3 - i * r;
        DrawPumpkin(pic, x, h - r * 0.95, r, rng);
    }
    // Bats in the upper part.
    const int bats = 3 + rng.below(5);
    for (int i = 0; i < bats; ++i) {
        const SPoint p = NearBorder(rng, w, h, 0.16);
        // Points from the lower part are lifted to 0.6 of the height, which keeps the bats off the
        // ground.
        DrawBat(pic, p.x, std::min(p.y, h * 0.6), w * rng.range(0.03, 0.06), rng.range(-0.4, 0.4));
    }
    pic.toCanvas(canvas);
}

// Paints a full colour picture in two passes: a sky, clouds or haze for each texel, then the
// shapes of the kind on top. The same cloud noise also forms the ridges of the hills.
void PaintDouble(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int w = canvas.width, h = canvas.height;
    const int kind = (entry.number - 1) % 6;
    const CNoise cloud(rng.next(), 4, 5), fine(rng.next(), 16, 2);
    CPicture pic(w, h);
    const double hue = rng.unit();
    const SColour top = kind == 1 ? Hsv(0.65, 0.7, 0.08) : Hsv(hue, 0.6, 0.35);
    const SColour horizon = kind == 1 ? Hsv(0.62, 0.5, 0.3) : Hsv(hue + 0.12, 0.7, 0.95);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            SColour c = Sky(top, horizon, v);
            if (kind == 0 || kind == 2 || kind == 5) {
                const double cl = Ramp(0.5, 0.75, cloud.at(u, v * 2));
                c = MixColour(c, MixColour(Grey(0.95), horizon, 0.4), cl * 0.8);
            } else if (kind == 4) {
                // Coloured haze: three noise fields as channels.
                c = {cloud.at(u, v), cloud.at(u + 0.33, v + 0.17), fine.at(u, v) * 0.6 + 0.4 * cloud.at(v, u)};
                c = Scaled(c, 1.2);
            }
            pic.set(x, y, c);
        }
    const SColour shadow = Hsv(hue + 0.6, 0.5, kind == 1 ? 0.02 : 0.12);
    switch (kind) {
    case 0: {  // sun over hills
        DrawShape(pic, CShape::Circle(w * rng.range(0.3, 0.7), h * 0.55, w * 0.09), Hsv(0.12, 0.5, 1.0), 0.9, 6);
        for (int layer = 0; layer < 3; ++layer) {
            // The outline starts with the two bottom corners, right then left, and then follows
            // the crest from left to right, so closing it fills everything below the ridge.
            std::vector<SPoint> ridge{{double(w), double(h)}, {0.0, double(h)}};
            // Layers go from far to near: the base sinks from 0.62 to 0.82 of the height and the
            // colour moves from 0.4 to 1.0 towards the shadow. Each nearer hill covers the one
            // behind it.
            const double base = h * (0.62 + 0.1 * layer);
            for (int i = 0; i <= 32; ++i)
                ridge.push_back({w * i / 32.0, base - h * 0.12 * cloud.at(i / 32.0 + layer * 0.3, 0.9)});
            DrawShape(pic, CShape::Polygon(ridge), MixColour(horizon, shadow, 0.4 + 0.3 * layer));
        }
        break;
    }
    case 1: {  // night: stars and a moon
        for (int i = 0; i < 400; ++i)
            pic.addDot(rng.unit() * w, rng.unit() * h * 0.8, rng.range(0.6, 1.6), Grey(1), rng.range(0.3, 1.0));
        DrawShape(pic, CShape::Circle(w * rng.range(0.2, 0.8), h * rng.range(0.15, 0.4), w * 0.07), Grey(0.92), 1, 3);
        break;
    }
    case 2: {  // forest edge: rows of pointed trees
        for (int i = 0; i < 28; ++i) {
            const double x = rng.unit() * w, th = h * rng.range(0.25, 0.5), tw = th * 0.35;
            DrawShape(pic, CShape::Polygon({{x, h - th}, {x + tw / 2, double(h)}, {x - tw / 2, double(h)}}), shadow);
        }
        break;
    }
    case 3: {  // out-of-focus lights on dark
        // Replaces the sky of the first pass with the same gradient at a quarter of its
        // brightness, so that the discs stand out.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pic.set(x, y, Scaled(Sky(top, horizon, double(y) / h), 0.25));
        for (int i = 0; i < 60; ++i) {
            const double r = rng.range(10, 45);
            DrawShape(pic, CShape::Circle(rng.unit() * w, rng.unit() * h, r), Hsv(hue + rng.range(-0.1, 0.1), 0.6, 0.9),
                      rng.range(0.3, 0.7), 3);
        }
        break;
    }
    case 4:  // colour haze only
        break;
    default: {  // city skyline with lit windows
        for (int i = 0; i < 18; ++i) {
            const double bw = rng.range(30, 80), bh = h * rng.range(0.15, 0.55), x = rng.unit() * w;
            DrawShape(pic, CShape::Box(x, h - bh / 2, bw, bh), shadow);
            // Twelve tries with a chance of one in three give about four lit windows. They go on
            // right after their own building, so a later building can hide them.
            for (int k = 0; k < 12; ++k)
                if (rng.below(3) == 0)
                    DrawShape(pic,
                              CShape::Box(x + rng.range(-bw * 0.35, bw * 0.35), h - rng.range(0.05, 0.95) * bh, 5, 7),
                              Hsv(0.12, 0.6, 0.9));
        }
        break;
    }
    }
    pic.toCanvas(canvas);
}

// Paints a frame round a white window. The switch turns each texel into a distance d from the
// window's edge, and the code after it colours by d alone: tone where it is positive, a seam or a
// soft edge just inside, white elsewhere.
void PaintFrame(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int w = canvas.width, h = canvas.height;
    const int kind = (entry.number - 1) % 6;
    const CNoise edge(rng.next(), 8, 4), speck(rng.next(), 64, 2);
    const double margin = rng.range(0.05, 0.1), round = rng.range(0.0, 0.05);
    const SColour tone = kind == 4 ? Hsv(0.08, 0.35, rng.range(0.25, 0.4))
                       : kind == 5 ? Hsv(0.07, 0.8, 0.25)
                                   : Grey(rng.range(0.02, 0.08));
    CPicture pic(w, h, kWhite);
    const int holes = 8 + rng.below(5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            const double px = u - 0.5, py = v - 0.5;
            // Distance outside the photo window (> 0 on the frame), in texture fractions.
            double d = 0;
            switch (kind) {
            case 0: {  // film strip: bands at the sides with sprocket holes
                d = RoundedBox(px, py, 0.5 - 2.4 * margin, 0.5 - margin, 0.02);
                const double side = std::fabs(px);
                // Only the middle of each side band can hold holes: with margin = 0.1 the band
                // starts at 0.26 from the centre and the holes are looked for between 0.30 and
                // 0.44.
                if (side > 0.5 - 2 * margin && side < 0.5 - 0.6 * margin) {
                    // fv runs from -0.5 to 0.5 within each of the hole cells, and hu is 0 at the
                    // middle of the hole column. A half size of 0.25 makes each hole half as high
                    // as its cell.
                    const double hv = v * holes, fv = hv - std::floor(hv) - 0.5;
                    const double hu = (side - (0.5 - 1.3 * margin)) / (0.35 * margin);
                    if (RoundedBox(hu, fv, 0.9, 0.25, 0.1) < 0)
                        d = -1;  // the light shines through the hole
                }
                break;
            }
            case 1:  // slide mount
                d = RoundedBox(px, py, 0.5 - margin, 0.5 - margin * 1.2, round + 0.03);
                break;
            case 2:  // torn, rough edge
                d = RoundedBox(px, py, 0.5 - margin, 0.5 - margin, round) + 0.04 * (edge.at(u, v) - 0.5);
                break;
            case 3:  // double line
                d = RoundedBox(px, py, 0.5 - margin, 0.5 - margin, round);
                if (std::fabs(RoundedBox(px, py, 0.5 - 1.5 * margin, 0.5 - 1.5 * margin, round)) < 0.003)
                    d = 1;  // a thin line inside the window
                break;
            case 4:  // instant print: a wide margin below
                // Moving the window up by 0.06 and shortening it by as much at each end leaves the
                // top margin unchanged and adds 0.12 below: a margin of 0.08 gives 0.08 above and
                // 0.20 below.
                d = RoundedBox(px, py + 0.06, 0.5 - margin, 0.5 - margin - 0.06, 0.005);
                break;
            default:  // burnt edge: dark outside, scorched band inside
                d = RoundedBox(px, py, 0.5 - margin * 0.6, 0.5 - margin * 0.6, 0.1) + 0.06 * (edge.at(u, v) - 0.5);
                break;
            }
            if (d > 0) {
                SColour c = tone;
                if (kind == 2 || kind == 5)
                    c = Scaled(c, 0.6 + 0.8 * speck.at(u, v));
                pic.set(x, y, c);
            } else if (kind == 5 || kind == 2) {
                // A soft brown seam inside the edge.
                const double t = Ramp(-0.05, 0.0, d);
                if (t > 0)
                    pic.blend(x, y, kind == 5 ? Hsv(0.08, 0.7, 0.5) : Grey(0.4), t * 0.7);
            } else if (d > -0.002) {
                // Blends the last 0.002 inside the window towards the frame's tone to smooth the
                // edge. Sprocket holes have d = -1 and stay plain white.
                pic.blend(x, y, tone, Ramp(-0.002, 0.0, d));
            }
        }
    pic.toCanvas(canvas);
}

// Paints a grey mask that is 1 in the middle and falls to a darker level outwards. Each kind only
// changes how the distance d is measured; the falloff from d is shared.
void PaintVignette(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int kind = (entry.number - 1) % 7;
    const int w = canvas.width, h = canvas.height;
    const CNoise edge(rng.next(), 6, 3);
    // The hard-edged kind uses a fixed width and skips this draw, so the draws after it shift by
    // one for that kind.
    const double inner = rng.range(0.18, 0.32), soft = kind == 3 ? 0.03 : rng.range(0.12, 0.22);
    const double floor = rng.range(0.0, 0.15);
    const double ox = kind == 5 ? rng.range(-0.12, 0.12) : 0, oy = kind == 5 ? rng.range(-0.12, 0.12) : 0;
    SPlane g(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double px = (x + 0.5) / w - 0.5 - ox, py = (y + 0.5) / h - 0.5 - oy;
            double d = 0;
            switch (kind) {
            case 1:  // wide ellipse
                // Scaling the axes stretches the bright area: with inner = 0.24 it reaches 0.24 /
                // 0.8 = 0.30 sideways but only 0.24 / 1.25 = 0.19 up and down.
                d = std::hypot(px * 0.8, py * 1.25);
                break;
            case 2:  // rounded rectangle
                // RoundedBox is 0 on its border, so adding inner makes the falloff start exactly
                // there.
                d = RoundedBox(px, py, inner * 0.8, inner * 0.8, inner * 0.3) + inner;
                break;
            case 4:  // diamond
                d = (std::fabs(px) + std::fabs(py)) * 0.75;
                break;
            case 6:  // cloudy edge
                d = std::hypot(px, py) + 0.12 * (edge.at(px + 0.5, py + 0.5) - 0.5);
                break;
            default:  // round, hard-edged round, off-centre round
                d = std::hypot(px, py);
                break;
            }
            // The value stays 1 up to inner and reaches floor at inner + soft. That sum is at most
            // 0.54, while a corner lies 0.71 from the centre, so the corners of a centred round
            // vignette get the full darkening.
            g.at(x, y) = float(Mix(1.0, floor, Ramp(inner, inner + soft, d)));
        }
    WriteGrey(g, canvas);
}

}  // namespace Pictures
}  // namespace TexturePack
