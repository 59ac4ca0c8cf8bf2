/*
 * Paints in floating point and turns the result into 16-bit channel values only when it is written
 * to a canvas. CNoise and CCells supply values that repeat across the tile edge because both wrap
 * their cell indices. DrawShape and RaiseShape share ForCoverage, which asks a CShape for its
 * pixel box and then for its edge distance at each pixel. Height planes leave through WriteSlopes,
 * which fills red and blue, and WriteGreen, which fills green, so the two can share one canvas in
 * either order, while WriteGrey overwrites all three channels.
 */
#include "resources/textures/pack_picture_tools.h"

#include <algorithm>
#include <limits>

namespace TexturePack {
namespace {

// Each step can be undone (shift-xor, odd multiplier), so different inputs never give the same
// result; an input of 0 stays 0.
std::uint32_t Mix32(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// A lattice value in 0..1 from the seed and the (already wrapped) point.
double HashUnit(std::uint32_t seed, int x, int y)
{
    // x is mixed before y joins, so swapping the two does not simply mirror the pattern. The
    // unsigned casts let the products overflow in a defined way.
    const std::uint32_t h = Mix32(Mix32(seed + std::uint32_t(x) * 0x9E3779B1u) ^ (std::uint32_t(y) * 0x85EBCA77u));
    // Keeps the top 24 bits, so the result reaches 0 but stays just below 1.
    return double(h >> 8) * (1.0 / 16777216.0);
}

}  // namespace

SColour Hsv(double hue, double saturation, double value)
{
    // Subtracting the floor also handles negative hues: -0.25 becomes 0.75, so h is 4.5, sector 4
    // with f = 0.5.
    double h = (hue - std::floor(hue)) * 6.0;
    // A tiny negative hue can round to exactly 1 above, giving h = 6. The limit then yields sector
    // 5 with f = 1, which is the same colour as hue 0.
    const int sector = std::min(5, int(h));
    const double f = h - sector;
    const double p = value * (1 - saturation), q = value * (1 - saturation * f),
                 t = value * (1 - saturation * (1 - f));
    switch (sector) {
    case 0: return {value, t, p};
    case 1: return {q, value, p};
    case 2: return {p, value, t};
    case 3: return {p, q, value};
    case 4: return {t, p, value};
    default: return {value, p, q};
    }
}

CPicture::CPicture(int width, int height, const SColour &fill)
    : m_width(width), m_height(height), m_px(std::size_t(width) * height * 3)
{
    for (std::size_t i = 0; i < m_px.size(); i += 3) {
        m_px[i] = float(fill.r);
        m_px[i + 1] = float(fill.g);
        m_px[i + 2] = float(fill.b);
    }
}

// Coordinates are not checked here, nor in blend and add. The caller must clip first, as addDot
// and ForCoverage do.
void CPicture::set(int x, int y, const SColour &c)
{
    float *p = at(x, y);
    p[0] = float(c.r);
    p[1] = float(c.g);
    p[2] = float(c.b);
}

void CPicture::blend(int x, int y, const SColour &c, double alpha)
{
    float *p = at(x, y);
    p[0] = float(Mix(p[0], c.r, alpha));
    p[1] = float(Mix(p[1], c.g, alpha));
    p[2] = float(Mix(p[2], c.b, alpha));
}

// Sums are not limited, so overlapping lights can pass 1 and still be covered later by blend
// without losing their proportions.
void CPicture::add(int x, int y, const SColour &c, double amount)
{
    float *p = at(x, y);
    p[0] += float(c.r * amount);
    p[1] += float(c.g * amount);
    p[2] += float(c.b * amount);
}

void CPicture::addDot(double cx, double cy, double sigma, const SColour &c, double amount)
{
    const double reach = 3 * sigma;
    // Clipped to the picture. A dot wholly outside leaves the start beyond the end, and the loops
    // do nothing.
    const int x0 = std::max(0, int(std::floor(cx - reach))), x1 = std::min(m_width - 1, int(std::ceil(cx + reach)));
    const int y0 = std::max(0, int(std::floor(cy - reach))), y1 = std::min(m_height - 1, int(std::ceil(cy + reach)));
    const double k = -1.0 / (2 * sigma * sigma);
    for (int y = y0; y <= y1; ++y) {
        // Pixels are sampled at their centres, so a dot at cx = 10.5 is centred on pixel 10.
        const double dy = y + 0.5 - cy;
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - cx;
            const double r2 = dx * dx + dy * dy;
            // At the cut the falloff is exp(-4.5), about 0.011 of the centre, so the edge of the
            // dot hardly shows.
            if (r2 < reach * reach)
                add(x, y, c, amount * std::exp(r2 * k));
        }
    }
}

// The canvas must already hold at least as many values as the picture, three per pixel in the same
// row order.
void CPicture::toCanvas(SCanvas &canvas) const
{
    for (std::size_t i = 0; i < m_px.size(); ++i)
        canvas.rgb[i] = ToU16(m_px[i]);
}

// Folds both halves of the seed into 32 bits. Period and octaves are raised to at least 1, so Wrap
// never divides by zero. m_norm sums the octave amplitudes: gain 0.5 with 3 octaves gives 1.75,
// which at() divides out again.
CNoise::CNoise(std::uint64_t seed, int period, int octaves, double gain)
    : m_seed(std::uint32_t(seed ^ (seed >> 32))), m_period(std::max(1, period)), m_octaves(std::max(1, octaves)),
      m_gain(gain), m_norm(0)
{
    double amp = 1;
    for (int o = 0; o < m_octaves; ++o) {
        m_norm += amp;
        amp *= m_gain;
    }
}

double CNoise::octave(std::uint32_t seed, double x, double y, int period) const
{
    const double fx = std::floor(x), fy = std::floor(y);
    const double tx = SmoothStep(x - fx), ty = SmoothStep(y - fy);
    // Only the lattice index is wrapped, after the fraction was taken from the unwrapped position.
    // With period 4, cell -1 reads column 3 and its right neighbour is column 0, so the seam is
    // continuous.
    const int x0 = Wrap(int(fx), period), y0 = Wrap(int(fy), period);
    const int x1 = x0 + 1 == period ? 0 : x0 + 1, y1 = y0 + 1 == period ? 0 : y0 + 1;
    const double a = HashUnit(seed, x0, y0), b = HashUnit(seed, x1, y0);
    const double c = HashUnit(seed, x0, y1), d = HashUnit(seed, x1, y1);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double CNoise::at(double u, double v) const
{
    double sum = 0, amp = 1;
    int period = m_period;
    for (int o = 0; o < m_octaves; ++o) {
        // A whole number of cells per tile makes u and u + 1 land on the same lattice points. The
        // seed offset gives each octave its own lattice. m_period doubled once per octave must
        // still fit an int.
        sum += amp * octave(m_seed + std::uint32_t(o) * 0x632BE5ABu, u * period, v * period, period);
        amp *= m_gain;
        period *= 2;
    }
    return sum / m_norm;
}

CCells::CCells(std::uint64_t seed, int cells, double jitter)
    : m_cells(std::max(1, cells)), m_px(std::size_t(m_cells) * m_cells), m_py(m_px.size())
{
    // One random stream feeds x and y in turn, so changing the order or number of draws changes
    // the pattern of every seed.
    CRandom rng(seed);
    for (std::size_t i = 0; i < m_px.size(); ++i) {
        // For draws in 0..1, jitter 0.9 keeps a point within 0.05..0.95 of its cell, and jitter 0
        // puts it in the middle.
        m_px[i] = 0.5 + (rng.unit() - 0.5) * jitter;
        m_py[i] = 0.5 + (rng.unit() - 0.5) * jitter;
    }
}

void CCells::at(double u, double v, double &f1, double &f2, int &id) const
{
    const double x = u * m_cells, y = v * m_cells;
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    double d1 = 1e9, d2 = 1e9;
    int best = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // The index wraps but the position below does not. With 4 cells and x = 0.2, the left
            // neighbour reads the point of cell 3 yet places it at -1 plus its offset, so
            // distances run straight across the seam.
            const int i = Wrap(cy + dy, m_cells) * m_cells + Wrap(cx + dx, m_cells);
            const double px = cx + dx + m_px[i] - x, py = cy + dy + m_py[i] - y;
            const double d = px * px + py * py;
            if (d < d1) {
                // The old nearest point becomes the second nearest. Distances stay squared until
                // the search is over.
                d2 = d1;
                d1 = d;
                best = i;
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    f1 = std::sqrt(d1);
    f2 = std::sqrt(d2);
    id = best;
}

CShape CShape::Circle(double cx, double cy, double r)
{
    CShape s;
    s.m_kind = EKind::Circle;
    s.m_a = cx;
    s.m_b = cy;
    s.m_r = r;
    return s;
}

// r is the middle line of the band: r = 10 with halfWidth = 2 covers radii 8 to 12.
CShape CShape::Ring(double cx, double cy, double r, double halfWidth)
{
    CShape s = Circle(cx, cy, r);
    s.m_kind = EKind::Ring;
    s.m_w = halfWidth;
    return s;
}

CShape CShape::Capsule(SPoint a, SPoint b, double r)
{
    CShape s;
    s.m_kind = EKind::Capsule;
    s.m_a = a.x;
    s.m_b = a.y;
    s.m_c = b.x;
    s.m_d = b.y;
    s.m_r = r;
    return s;
}

// The outline closes itself, since distance() joins the last point to the first; the first point
// need not be repeated.
CShape CShape::Polygon(std::vector<SPoint> points)
{
    CShape s;
    s.m_kind = EKind::Polygon;
    s.m_points = std::move(points);
    return s;
}

CShape CShape::Box(double cx, double cy, double w, double h, double angle)
{
    // The corners turn about the centre. As y counts down, a positive angle turns the box
    // clockwise on screen.
    const double c = std::cos(angle), sn = std::sin(angle);
    std::vector<SPoint> pts;
    const double corners[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    for (const auto &k : corners) {
        const double x = k[0] * w, y = k[1] * h;
        pts.push_back({cx + x * c - y * sn, cy + x * sn + y * c});
    }
    return Polygon(std::move(pts));
}

CShape CShape::Star(double cx, double cy, double outer, double inner, int points, double angle)
{
    std::vector<SPoint> pts;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = (i % 2) ? inner : outer;
        // Tips and notches alternate in half steps: 5 points make 10 corners, 36 degrees apart. At
        // angle 0 the first tip points up, because the cosine is subtracted from cy.
        const double a = angle + kPi * i / points;
        pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return Polygon(std::move(pts));
}

// r reaches to the corners, not the sides, and the first corner is at the top, so 4 sides at angle
// 0 make a diamond.
CShape CShape::Regular(double cx, double cy, double r, int sides, double angle)
{
    std::vector<SPoint> pts;
    for (int i = 0; i < sides; ++i) {
        const double a = angle + 2 * kPi * i / sides;
        pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return Polygon(std::move(pts));
}

double CShape::distance(double x, double y) const
{
    double d = 0;
    switch (m_kind) {
    case EKind::Circle:
        d = std::hypot(x - m_a, y - m_b) - m_r;
        break;
    case EKind::Ring:
        d = std::fabs(std::hypot(x - m_a, y - m_b) - m_r) - m_w;
        break;
    case EKind::Capsule: {
        const double ex = m_c - m_a, ey = m_d - m_b, wx = x - m_a, wy = y - m_b;
        const double len2 = ex * ex + ey * ey;
        // Clamping the projection to the segment gives the round ends. If both ends coincide, t =
        // 0 and the capsule acts as a circle.
        const double t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0;
        d = std::hypot(wx - ex * t, wy - ey * t) - m_r;
        break;
    }
    case EKind::Polygon: {
        // Nearest edge for the size, crossings for the sign.
        const std::size_t n = m_points.size();
        double best = std::numeric_limits<double>::max();
        bool inside = false;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const SPoint &a = m_points[i], &b = m_points[j];
            const double ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
            const double len2 = ex * ex + ey * ey;
            const double t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0;
            const double bx = wx - ex * t, by = wy - ey * t;
            best = std::min(best, bx * bx + by * by);
            // Counts edges crossed to the right of the point. The uneven comparison counts a
            // shared corner once and skips level edges, so ey is never 0 in the division. Areas
            // enclosed twice come out as outside.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey)
                inside = !inside;
        }
        d = inside ? -std::sqrt(best) : std::sqrt(best);
        break;
    }
    }
    // Growing moves the edge outwards: a circle of radius 5 grown by 2 behaves like one of radius
    // 7. bounds() must widen by the same m_grow.
    return d - m_grow;
}

void CShape::bounds(double margin, int &x0, int &y0, int &x1, int &y1) const
{
    double lx = 0, ly = 0, hx = 0, hy = 0;
    const double m = margin + m_grow;
    switch (m_kind) {
    case EKind::Circle:
    case EKind::Ring:
        // m_w is 0 for a circle, so one formula serves both kinds.
        lx = m_a - m_r - m_w - m;
        hx = m_a + m_r + m_w + m;
        ly = m_b - m_r - m_w - m;
        hy = m_b + m_r + m_w + m;
        break;
    case EKind::Capsule:
        lx = std::min(m_a, m_c) - m_r - m;
        hx = std::max(m_a, m_c) + m_r + m;
        ly = std::min(m_b, m_d) - m_r - m;
        hy = std::max(m_b, m_d) + m_r + m;
        break;
    case EKind::Polygon:
        lx = ly = std::numeric_limits<double>::max();
        hx = hy = -lx;
        for (const SPoint &p : m_points) {
            lx = std::min(lx, p.x);
            hx = std::max(hx, p.x);
            ly = std::min(ly, p.y);
            hy = std::max(hy, p.y);
        }
        lx -= m;
        ly -= m;
        hx += m;
        hy += m;
        break;
    }
    // Rounded outwards and not clipped to a picture; ForCoverage does the clipping.
    x0 = int(std::floor(lx));
    y0 = int(std::floor(ly));
    x1 = int(std::ceil(hx));
    y1 = int(std::ceil(hy));
}

namespace {

template <typename F>
void ForCoverage(const CShape &shape, int width, int height, double feather, F &&f)
{
    const double soft = std::max(1.0, feather);
    int x0, y0, x1, y1;
    shape.bounds(soft, x0, y0, x1, y1);
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width - 1, x1);
    y1 = std::min(height - 1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Coverage is 0.5 on the edge and reaches 1 and 0 half of `soft` to either side. With
            // feather 4, a pixel centre 1 inside gets 0.5 + 1/4 = 0.75.
            const double cover = Clamp01(0.5 - shape.distance(x + 0.5, y + 0.5) / soft);
            if (cover > 0)
                f(x, y, cover);
        }
}

}  // namespace

void DrawShape(CPicture &picture, const CShape &shape, const SColour &colour, double alpha, double feather)
{
    ForCoverage(shape, picture.width(), picture.height(), feather,
                [&](int x, int y, double cover) { picture.blend(x, y, colour, cover * alpha); });
}

void RaiseShape(SPlane &plane, const CShape &shape, double value, double feather)
{
    ForCoverage(shape, plane.width, plane.height, feather, [&](int x, int y, double cover) {
        // Taking the maximum keeps overlapping shapes from piling up and makes their order
        // irrelevant. Value 0.8 at half coverage offers 0.4, which leaves an existing 0.5 alone.
        plane.at(x, y) = std::max(plane.at(x, y), float(value * cover));
    });
}

void WriteSlopes(const SPlane &height, double amplitude, bool wrap, SCanvas &canvas)
{
    const int w = height.width, h = height.height;
    std::vector<float> sx(std::size_t(w) * h), sy(sx.size());
    // The small start value avoids dividing by zero: a flat plane has slopes of 0 and comes out as
    // 0.5 throughout.
    double steepest = 1e-9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = wrap ? height.wrapped(x + 1, y) - height.wrapped(x - 1, y)
                                   : height.clamped(x + 1, y) - height.clamped(x - 1, y);
            const double dy = wrap ? height.wrapped(x, y + 1) - height.wrapped(x, y - 1)
                                   : height.clamped(x, y + 1) - height.clamped(x, y - 1);
            sx[std::size_t(y) * w + x] = float(dx);
            sy[std::size_t(y) * w + x] = float(dy);
            steepest = std::max(steepest, std::max(std::fabs(dx), std::fabs(dy)));
        }
    // The scale needs the steepest slope of the whole plane, hence the second pass. It also
    // cancels the two-pixel span of the differences. With steepest 0.2 and amplitude 0.5, k is 2.5
    // and a slope of 0.1 gives 0.75.
    const double k = amplitude / steepest;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint16_t *p = canvas.at(x, y);
            p[0] = ToU16(0.5 + k * sx[std::size_t(y) * w + x]);
            p[2] = ToU16(0.5 + k * sy[std::size_t(y) * w + x]);
        }
}

void WriteGrey(const SPlane &plane, SCanvas &canvas)
{
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x) {
            const std::uint16_t v = ToU16(plane.at(x, y));
            canvas.set(x, y, v, v, v);
        }
}

void WriteGreen(const SPlane &plane, SCanvas &canvas)
{
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            canvas.at(x, y)[1] = ToU16(plane.at(x, y));
}

SPlane BoundaryDistance(const std::vector<int> &labels, int width, int height, float limit, bool edgeIsBoundary)
{
    SPlane d(width, height, limit);
    auto label = [&](int x, int y) { return labels[std::size_t(y) * width + x]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixels touching another label to the left, right, above or below start at 0, on both
            // sides of the boundary. The rest start at `limit`. Opposite borders of the texture
            // are not compared.
            const int l = label(x, y);
            if (edgeIsBoundary && (x == 0 || y == 0 || x + 1 == width || y + 1 == height))
                d.at(x, y) = 0;
            else if ((x > 0 && label(x - 1, y) != l) || (x + 1 < width && label(x + 1, y) != l) ||
                (y > 0 && label(x, y - 1) != l) || (y + 1 < height && label(x, y + 1) != l))
                d.at(x, y) = 0;
        }
    const float diag = 1.4142f;
    // Carries distances right and down, reading neighbours this pass has already settled. Values
    // only shrink from `limit`, so no later clamp is needed.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float v = d.at(x, y);
            if (x > 0)
                v = std::min(v, d.at(x - 1, y) + 1);
            if (y > 0) {
                v = std::min(v, d.at(x, y - 1) + 1);
                if (x > 0)
                    v = std::min(v, d.at(x - 1, y - 1) + diag);
                if (x + 1 < width)
                    v = std::min(v, d.at(x + 1, y - 1) + diag);
            }
            d.at(x, y) = v;
        }
    // The reverse pass brings in boundaries lying to the right and below. For one row labelled A A
    // A B B and a large limit, the first pass leaves limit, limit, 0, 0, 1 and this one gives 2,
    // 1, 0, 0, 1.
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x) {
            float v = d.at(x, y);
            if (x + 1 < width)
                v = std::min(v, d.at(x + 1, y) + 1);
            if (y + 1 < height) {
                v = std::min(v, d.at(x, y + 1) + 1);
                if (x + 1 < width)
                    v = std::min(v, d.at(x + 1, y + 1) + diag);
                if (x > 0)
                    v = std::min(v, d.at(x - 1, y + 1) + diag);
            }
            d.at(x, y) = v;
        }
    return d;
}

}  // namespace TexturePack
