// Surfaces of the picture families: woven cloth, cracks, paper, metal, stone,
// waves, chalk grain, puzzles and projection walls. Relief kinds keep the
// height in green (0.5 flat), normal-map kinds the slopes in red and blue.
// Everything a driver tiles is painted over texture fractions u = x / width,
// v = y / height with whole periods, so the last column joins the first.
#include "resources/textures/pack_picture_families.h"
#include "resources/textures/pack_picture_tools.h"

#include <algorithm>
#include <cmath>

namespace TexturePack {
namespace Pictures {
namespace {

// Calls f(x, y, u, v) for every pixel, u and v the texture fractions.
template <typename F>
void ForEachPixel(int width, int height, F &&f)
{
    for (int y = 0; y < height; ++y) {
        const double v = double(y) / height;
        for (int x = 0; x < width; ++x)
            f(x, y, double(x) / width, v);
    }
}

// Over-under rule of a weave: true where the vertical thread lies on top.
bool WarpOnTop(int kind, int i, int j)
{
    switch (kind) {
    case 0: return ((i + j) & 1) != 0;             // plain
    case 1: return ((i + j) & 3) < 2;              // twill
    case 2: return (((i >> 1) + (j >> 1)) & 1) != 0;  // basket
    default: return Wrap(i * 2 + j, 5) != 0;       // satin-like float
    }
}

// Height of a woven crossing: the thread on top dominates, the one below
// shows only in the gaps. `top` and `under` are 0..1 profiles across threads.
double Weave(double top, double under) { return std::max(0.2 + 0.6 * top, 0.08 + 0.3 * under); }

// Thread profile across a thread: 1 on its middle, 0 at its sides.
double Profile(double f, double halfWidth)
{
    const double t = (f - 0.5) / halfWidth;
    return t >= 1 || t <= -1 ? 0 : std::sqrt(1 - t * t);
}

}  // namespace

void PaintFabric(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int kind = (entry.number - 1) % 4;
    // Thread counts are multiples of 8 (and of the weave's repeat).
    const int counts[4][2] = {{32, 48}, {32, 48}, {32, 48}, {40, 80}};
    const int threads = counts[kind][rng.below(2)];
    const CNoise fibre(rng.next(), 64, 3);
    const CNoise cloud(rng.next(), 4, 3);
    SPlane h(canvas.width, canvas.height);
    ForEachPixel(canvas.width, canvas.height, [&](int x, int y, double u, double v) {
        const double tu = u * threads, tv = v * threads;
        const int i = int(tu), j = int(tv);
        const double warp = Profile(tu - i, 0.46), weft = Profile(tv - j, 0.46);
        const bool warpTop = WarpOnTop(kind, i, j);
        const double height = warpTop ? Weave(warp, weft) : Weave(weft, warp);
        const double grain = 0.82 + 0.28 * fibre.at(u, v) + 0.12 * (cloud.at(u, v) - 0.5);
        h.at(x, y) = float(height * grain);
    });
    WriteGrey(h, canvas);
}

void PaintLinen(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int threads = 56 + 8 * rng.below(4);
    // Uneven yarn: each thread's own thickness along its length.
    const CNoise slubU(rng.next(), threads, 2), slubV(rng.next(), threads, 2);
    const CNoise fibre(rng.next(), 128, 2);
    SPlane h(canvas.width, canvas.height);
    ForEachPixel(canvas.width, canvas.height, [&](int x, int y, double u, double v) {
        const double tu = u * threads, tv = v * threads;
        const int i = int(tu), j = int(tv);
        const double wu = 0.28 + 0.26 * slubU.at((i + 0.5) / threads, v);
        const double wv = 0.28 + 0.26 * slubV.at(u, (j + 0.5) / threads);
        const double warp = Profile(tu - i, wu), weft = Profile(tv - j, wv);
        const double height = ((i + j) & 1) ? Weave(warp, weft) : Weave(weft, warp);
        h.at(x, y) = float(height * (0.86 + 0.22 * fibre.at(u, v)));
    });
    WriteGrey(h, canvas);
}

void PaintCrack(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int cells = 4 + rng.below(5);
    const double width = rng.range(0.03, 0.07);
    const bool fine = entry.number % 2 == 0;
    const CCells big(rng.next(), cells), small(rng.next(), cells * 3);
    const CNoise warp(rng.next(), 4, 3), warp2(rng.next(), 4, 3), surface(rng.next(), 8, 4);
    SPlane h(canvas.width, canvas.height);
    ForEachPixel(canvas.width, canvas.height, [&](int x, int y, double u, double v) {
        const double du = (warp.at(u, v) - 0.5) * 0.12, dv = (warp2.at(u, v) - 0.5) * 0.12;
        const double s = surface.at(u, v);
        double f1, f2;
        int id;
        big.at(u + du, v + dv, f1, f2, id);
        double crack = 1 - Ramp(0, width * (0.5 + s), f2 - f1);
        if (fine) {
            small.at(u + du, v + dv, f1, f2, id);
            crack = std::max(crack, 0.6 * (1 - Ramp(0, width * 0.6, f2 - f1)) * Ramp(0.45, 0.6, s));
        }
        h.at(x, y) = float(0.56 + 0.3 * (s - 0.5) - 0.48 * crack);
    });
    WriteGrey(h, canvas);
}

void PaintPaper(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const CNoise fibre(rng.next(), 16 << rng.below(3), 5, 0.6);
    const CNoise cloud(rng.next(), 3, 3);
    // Laid paper: fine ribs along the rows on some sheets.
    const int ribs = entry.number % 3 == 0 ? 96 : 0;
    // The analogue sheets are aged: stains darken the shading.
    const bool aged = entry.group == TextureCatalogue::EGroup::An;
    SPlane h(canvas.width, canvas.height), shade(canvas.width, canvas.height);
    ForEachPixel(canvas.width, canvas.height, [&](int x, int y, double u, double v) {
        double height = fibre.at(u, v);
        if (ribs)
            height += 0.15 * std::sin(2 * kPi * ribs * v);
        h.at(x, y) = float(height);
        double g = 0.64 + 0.22 * (height - 0.5);
        if (aged)
            g -= 0.18 * Ramp(0.55, 0.8, cloud.at(u, v));
        shade.at(x, y) = float(g);
    });
    WriteGreen(shade, canvas);
    WriteSlopes(h, 0.22, true, canvas);
}

void PaintMetal(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int kind = (entry.number - 1) % 7;
    const CNoise fine(rng.next(), 32, 3), streak(rng.next(), 256, 2), cloud(rng.next(), 4, 3);
    const CCells cells(rng.next(), 8 + rng.below(6));
    const int grid = 8 << rng.below(2);
    SPlane h(canvas.width, canvas.height), grey(canvas.width, canvas.height);
    ForEachPixel(canvas.width, canvas.height, [&](int x, int y, double u, double v) {
        double height = 0, g = 0.6 + 0.2 * (cloud.at(u, v) - 0.5);
        const double gu = u * grid, gv = v * grid;
        const double fu = gu - std::floor(gu) - 0.5, fv = gv - std::floor(gv) - 0.5;
        switch (kind) {
        case 0:  // brushed along the rows
            height = 0.8 * streak.at(0.25, v) + 0.2 * fine.at(u, v);
            g += 0.15 * (streak.at(0.25, v) - 0.5);
            break;
        case 1: {  // hammered: one dent per cell
            double f1, f2;
            int id;
            cells.at(u, v, f1, f2, id);
            height = f1 * f1;
            g += 0.05 * (f1 - 0.4);
            break;
        }
        case 2: {  // tread plate: raised bars, crossing directions cell by cell
            const bool rising = ((int(gu) + int(gv)) & 1) != 0;
            const double a = rising ? fu + fv : fu - fv, b = rising ? fu - fv : fu + fv;
            const double along = std::max(0.0, std::fabs(a) * 0.7071 - 0.28);
            const double d = std::hypot(along, b * 0.7071);
            height = Ramp(0.12, 0.06, d) + 0.05 * fine.at(u, v);
            break;
        }
        case 3: {  // worn: dull noise with scratches along the rows
            height = fine.at(u, v) + 0.6 * Ramp(0.62, 0.7, streak.at(0.6, v));
            g = 0.5 + 0.3 * fine.at(u, v);
            break;
        }
        case 4: {  // perforated
            const double r = std::hypot(fu, fv);
            height = Ramp(0.26, 0.31, r);
            g *= 0.3 + 0.7 * height;
            break;
        }
        case 5:  // corrugated
            height = 0.5 + 0.5 * std::sin(2 * kPi * grid * u) + 0.05 * fine.at(u, v);
            break;
        default: {  // riveted panels: seams on the grid, a rivet near each corner
            const double seam = std::min(0.5 - std::fabs(fu), 0.5 - std::fabs(fv));
            const double rivet = std::hypot(std::fabs(fu) - 0.38, std::fabs(fv) - 0.38);
            height = Ramp(0.0, 0.03, seam) * 0.6 + Ramp(0.06, 0.03, rivet) * 0.4 + 0.05 * fine.at(u, v);
            break;
        }
        }
        h.at(x, y) = float(height);
        grey.at(x, y) = float(g);
    });
    WriteGreen(grey, canvas);
    WriteSlopes(h, 0.3, true, canvas);
}

void PaintStone(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int kind = (entry.number - 1) % 7;
    const int cellCount = 4 + rng.below(6);
    const CCells cells(rng.next(), cellCount), specks(rng.next(), 48);
    const CNoise rough(rng.next(), 8, 5), warp(rng.next(), 3, 2), perCell(rng.next(), 64, 1);
    const int rows = 8 << rng.below(2);
    SPlane h(canvas.width, canvas.height);
    ForEachPixel(canvas.width, canvas.height, [&](int x, int y, double u, double v) {
        const double r = rough.at(u, v);
        double height = 0.5;
        double f1, f2;
        int id;
        switch (kind) {
        case 0:  // granite: grainy with dark and light specks
            specks.at(u, v, f1, f2, id);
            height = 0.35 + 0.4 * r + (int((std::uint32_t(id) * 2654435761u) >> 30) % 3 - 1) * 0.12 * Ramp(0.45, 0.3, f1);
            break;
        case 1:  // cobbles: round tops, deep joints
            cells.at(u, v, f1, f2, id);
            height = 0.15 + 0.7 * std::sqrt(Ramp(0, 0.35, f2 - f1)) + 0.15 * (r - 0.5);
            break;
        case 2: {  // bricks: staggered rows with mortar joints
            const double bv = v * rows, row = std::floor(bv);
            const double bu = u * rows / 2 + (int(row) % 2) * 0.5;
            const double fu = bu - std::floor(bu), fv = bv - row;
            const double joint = std::min(std::min(fu, 1 - fu) * 2, std::min(fv, 1 - fv));
            height = 0.2 + 0.6 * Ramp(0.02, 0.08, joint) + 0.2 * (r - 0.5);
            break;
        }
        case 3: {  // slate: layers bent by noise
            const double layer = std::sin(2 * kPi * (4 * v + 1.2 * (warp.at(u, v) - 0.5)));
            height = 0.5 + 0.25 * layer + 0.35 * (r - 0.5);
            break;
        }
        case 4:  // pebbles: small round stones with wide gaps
            cells.at(u, v, f1, f2, id);
            height = 0.12 + 0.75 * Ramp(0.45, 0.1, f1) * (0.8 + 0.4 * r);
            break;
        case 5:  // flagstones: flat slabs of their own height, thin joints
            cells.at(u + 0.05 * (warp.at(u, v) - 0.5), v, f1, f2, id);
            height = (0.5 + 0.2 * perCell.at((id % cellCount + 0.5) / 64.0, (id / cellCount + 0.5) / 64.0)) *
                         Ramp(0.0, 0.06, f2 - f1) +
                     0.15 * (r - 0.5);
            break;
        default:  // sandstone: ridged noise
            height = 0.25 + 0.6 * (1 - std::fabs(2 * r - 1)) + 0.1 * (warp.at(u, v) - 0.5);
            break;
        }
        h.at(x, y) = float(height);
    });
    // The stone shading 1 - E + 2.5 E G keeps a picture's brightness where the
    // relief averages 0.4: every stone is moved to that mean.
    double sum = 0.0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            sum += h.at(x, y);
    const float shift = float(0.4 - sum / (double(canvas.width) * canvas.height));
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            h.at(x, y) = std::min(1.0f, std::max(0.0f, h.at(x, y) + shift));
    WriteGrey(h, canvas);
}

void PaintWave(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    // Plane waves with whole cycles per texture, so the slot wraps cleanly.
    struct SWave
    {
        int kx, ky;
        double amplitude, phase;
    };
    const int kind = (entry.number - 1) % 4;
    const int count = kind == 0 ? 4 : (kind == 1 ? 12 : 8);
    const int reach = kind == 2 ? 24 : (kind == 0 ? 4 : 10);
    std::vector<SWave> waves;
    const int mainX = 1 + rng.below(3), mainY = 2 + rng.below(4);
    for (int i = 0; i < count; ++i) {
        SWave w{};
        w.kx = (kind == 3 && i % 2) ? mainY + rng.below(3) - 1 : mainX + rng.below(reach + 1) - reach / 2;
        w.ky = (kind == 3 && i % 2) ? -mainX : mainY + rng.below(reach + 1);
        if (w.kx == 0 && w.ky == 0)
            w.ky = 1;
        w.amplitude = 1.0 / std::sqrt(double(w.kx * w.kx + w.ky * w.ky)) * rng.range(0.5, 1.0);
        w.phase = rng.range(0, 2 * kPi);
        waves.push_back(w);
    }
    const CNoise ripple(rng.next(), 32, 3);
    // The sine of each wave along a row and along a column: sin(a + b) from
    // two tables keeps the per-pixel work to a few multiplications.
    const int w = canvas.width, h = canvas.height;
    std::vector<double> sx(waves.size() * w), cx(sx.size()), sy(waves.size() * h), cy(sy.size());
    for (std::size_t k = 0; k < waves.size(); ++k) {
        for (int x = 0; x < w; ++x) {
            const double a = 2 * kPi * waves[k].kx * x / w + waves[k].phase;
            sx[k * w + x] = std::sin(a);
            cx[k * w + x] = std::cos(a);
        }
        for (int y = 0; y < h; ++y) {
            const double b = 2 * kPi * waves[k].ky * y / h;
            sy[k * h + y] = std::sin(b);
            cy[k * h + y] = std::cos(b);
        }
    }
    SPlane height(w, h);
    ForEachPixel(w, h, [&](int x, int y, double u, double v) {
        double sum = 0;
        for (std::size_t k = 0; k < waves.size(); ++k) {
            const double s = sx[k * w + x] * cy[k * h + y] + cx[k * w + x] * sy[k * h + y];
            // Sharper crests than troughs, as on water.
            sum += waves[k].amplitude * (s + 0.25 * s * s);
        }
        height.at(x, y) = float(sum + 0.02 * ripple.at(u, v));
    });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            canvas.at(x, y)[1] = 32768;
    WriteSlopes(height, 0.3, true, canvas);
}

void PaintChalk(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int kind = (entry.number - 1) % 4;
    const CNoise tooth(rng.next(), 64, 2), coarse(rng.next(), 16, 3), streak(rng.next(), 128, 2);
    const CCells cells(rng.next(), 40);
    SPlane g(canvas.width, canvas.height);
    ForEachPixel(canvas.width, canvas.height, [&](int x, int y, double u, double v) {
        double n = 0;
        switch (kind) {
        case 0:  // fine paper tooth
            n = tooth.at(u, v);
            break;
        case 1:  // rough board: patches of tooth
            n = 0.6 * tooth.at(u, v) + 0.4 * coarse.at(u, v);
            break;
        case 2: {  // stippled: grains in cells
            double f1, f2;
            int id;
            cells.at(u, v, f1, f2, id);
            n = 0.5 * tooth.at(u, v) + 0.5 * Ramp(0.5, 0.2, f1);
            break;
        }
        default:  // drawn strokes: grain streaked along a diagonal
            n = 0.5 * tooth.at(u, v) + 0.5 * streak.at(0.3, Wrap(x + y, canvas.width) / double(canvas.width));
            break;
        }
        // Mostly chalk, with gaps where the grain dips.
        g.at(x, y) = float(Ramp(0.3, 0.62, n));
    });
    WriteGrey(g, canvas);
}

void PaintPuzzle(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int w = canvas.width, h = canvas.height;
    const int piece = entry.number <= 4 ? 128 : 96;
    const int cols = std::max(2, (w + piece / 2) / piece), rows = std::max(2, (h + piece / 2) / piece);
    const double cw = double(w) / cols, ch = double(h) / rows;
    // Each inner edge carries one knob; +1 bulges to the right or down.
    std::vector<int> right(std::size_t(cols) * rows), down(right.size());
    for (int &d : right)
        d = rng.below(2) ? 1 : -1;
    for (int &d : down)
        d = rng.below(2) ? 1 : -1;
    const double offset = 0.15, radius = 0.16;
    std::vector<int> labels(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const int j = std::min(rows - 1, int(y / ch));
        for (int x = 0; x < w; ++x) {
            const int i = std::min(cols - 1, int(x / cw));
            int label = j * cols + i;
            const double px = x + 0.5, py = y + 0.5;
            const double size = std::min(cw, ch);
            // Knobs of the four edges of this cell: the cell's own knobs and
            // the neighbours' knobs that reach into it.
            auto knob = [&](double kx, double ky, int owner) {
                if (std::hypot(px - kx, py - ky) < radius * size)
                    label = owner;
            };
            if (i + 1 < cols) {
                const int d = right[j * cols + i];
                knob((i + 1) * cw + d * offset * size, (j + 0.5) * ch, d > 0 ? j * cols + i : j * cols + i + 1);
            }
            if (i > 0) {
                const int d = right[j * cols + i - 1];
                knob(i * cw + d * offset * size, (j + 0.5) * ch, d > 0 ? j * cols + i - 1 : j * cols + i);
            }
            if (j + 1 < rows) {
                const int d = down[j * cols + i];
                knob((i + 0.5) * cw, (j + 1) * ch + d * offset * size, d > 0 ? j * cols + i : (j + 1) * cols + i);
            }
            if (j > 0) {
                const int d = down[(j - 1) * cols + i];
                knob((i + 0.5) * cw, j * ch + d * offset * size, d > 0 ? (j - 1) * cols + i : j * cols + i);
            }
            labels[std::size_t(y) * w + x] = label;
        }
    }
    const float bevel = float(std::max(4.0, std::min(cw, ch) * 0.08));
    const SPlane dist = BoundaryDistance(labels, w, h, bevel, true);
    SPlane height(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double t = SmoothStep(dist.at(x, y) / bevel);
            height.at(x, y) = float(t);
            canvas.at(x, y)[1] = ToU16(0.3 + 0.5 * t);
        }
    // The puzzle operator's normal is (red - 0.5, blue - 0.5, 2): the slopes
    // point down the bevel.
    WriteSlopes(height, -0.35, false, canvas);
}

void PaintObscura(const SEntry &entry, SCanvas &canvas)
{
    CRandom rng(SeedOf(entry));
    const int kind = (entry.number - 1) % 6;
    const CNoise rough(rng.next(), 16, 4), grain(rng.next(), 8, 3), wood(rng.next(), 4, 2);
    const CCells cells(rng.next(), 6 + rng.below(4));
    const int rows = 10 + rng.below(6);
    // Red: the surface's own brightness; green: its height. Blue stays 0.
    ForEachPixel(canvas.width, canvas.height, [&](int x, int y, double u, double v) {
        const double r = rough.at(u, v);
        double bright = 0.5, height = 0.3;
        switch (kind) {
        case 0: {  // brick wall
            const double bv = v * rows, row = std::floor(bv);
            const double bu = u * rows / 2.5 + (int(row) % 2) * 0.5;
            const double fu = bu - std::floor(bu), fv = bv - row;
            const double joint = std::min(std::min(fu, 1 - fu) * 2.5, std::min(fv, 1 - fv));
            const double brick = Ramp(0.03, 0.07, joint);
            height = 0.15 + 0.55 * brick + 0.1 * r;
            bright = Mix(0.7, 0.45 + 0.2 * grain.at(std::floor(bu) / 64.0, row / 64.0), brick);
            break;
        }
        case 1: {  // wooden planks
            const double pu = u * 7, plank = std::floor(pu), fu = pu - plank;
            const double ring = 0.5 + 0.5 * std::sin(2 * kPi * (12 * wood.at(plank / 7 + 0.07 * u, v) + plank * 0.37));
            const double gap = Ramp(0.0, 0.03, std::min(fu, 1 - fu));
            height = 0.2 + 0.5 * gap + 0.1 * ring;
            bright = (0.4 + 0.25 * ring) * (0.3 + 0.7 * gap);
            break;
        }
        case 2: {  // curtain folds
            const double fold = std::sin(2 * kPi * (9 * u + 0.4 * wood.at(u, v)));
            height = 0.45 + 0.4 * fold;
            bright = 0.45 + 0.3 * fold + 0.05 * r;
            break;
        }
        case 3:  // rough plaster
            height = 0.15 + 0.7 * r;
            bright = 0.55 + 0.3 * (grain.at(u, v) - 0.5);
            break;
        case 4: {  // square tiles
            const double tu = u * 8, tv = v * 8;
            const double fu = tu - std::floor(tu), fv = tv - std::floor(tv);
            const double joint = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));
            const double tile = Ramp(0.02, 0.05, joint);
            height = 0.1 + 0.5 * tile + 0.05 * r;
            bright = Mix(0.35, 0.75, tile);
            break;
        }
        default: {  // field stones
            double f1, f2;
            int id;
            cells.at(u, v, f1, f2, id);
            const double stone = Ramp(0.0, 0.12, f2 - f1);
            height = 0.1 + 0.6 * stone * (0.7 + 0.3 * r);
            bright = 0.3 + 0.4 * stone * (0.6 + 0.4 * grain.at(u, v));
            break;
        }
        }
        canvas.set(x, y, ToU16(bright), ToU16(height), 0);
    });
}

}  // namespace Pictures
}  // namespace TexturePack
