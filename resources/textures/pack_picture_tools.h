// Drawing tools of the picture families: float pictures and planes, cheap
// tileable noise, anti-aliased shapes and the slope encoding of relief maps.
#pragma once

#include "resources/textures/pack_noise.h"
#include "resources/textures/texture_pack.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace TexturePack {

constexpr double kPi = 3.14159265358979323846;

inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double Mix(double a, double b, double t) { return a + (b - a) * t; }
// 0 at e0, 1 at e1, smooth between; e0 > e1 runs the other way.
inline double Ramp(double e0, double e1, double x) { return SmoothStep(Clamp01((x - e0) / (e1 - e0))); }
// Wraps v into 0..n - 1.
inline int Wrap(int v, int n) { return ((v % n) + n) % n; }

struct SColour
{
    double r = 0, g = 0, b = 0;
};
inline SColour Grey(double v) { return {v, v, v}; }
inline SColour Scaled(const SColour &c, double k) { return {c.r * k, c.g * k, c.b * k}; }
inline SColour MixColour(const SColour &a, const SColour &b, double t)
{
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)};
}
// Hue in turns (any value, wraps), saturation and value 0..1.
SColour Hsv(double hue, double saturation, double value);

// A picture being drawn: R, G, B floats per pixel, 0..1 (light may add more;
// the canvas limits it).
class CPicture
{
public:
    CPicture(int width, int height, const SColour &fill = {});
    int width() const { return m_width; }
    int height() const { return m_height; }
    float *at(int x, int y) { return &m_px[(std::size_t(y) * m_width + x) * 3]; }
    const float *at(int x, int y) const { return &m_px[(std::size_t(y) * m_width + x) * 3]; }
    void set(int x, int y, const SColour &c);
    // Covers the pixel by c with alpha 0..1.
    void blend(int x, int y, const SColour &c, double alpha);
    void add(int x, int y, const SColour &c, double amount);
    // Adds a soft round dot of light: amount at the centre, gaussian falloff
    // with the given radius (sigma), cut at 3 sigma.
    void addDot(double cx, double cy, double sigma, const SColour &c, double amount);
    void toCanvas(SCanvas &canvas) const;

private:
    int m_width, m_height;
    std::vector<float> m_px;
};

// One float per pixel.
struct SPlane
{
    int width = 0, height = 0;
    std::vector<float> v;
    SPlane(int w, int h, float fill = 0) : width(w), height(h), v(std::size_t(w) * h, fill) {}
    float &at(int x, int y) { return v[std::size_t(y) * width + x]; }
    float at(int x, int y) const { return v[std::size_t(y) * width + x]; }
    float wrapped(int x, int y) const { return at(Wrap(x, width), Wrap(y, height)); }
    float clamped(int x, int y) const
    {
        return at(x < 0 ? 0 : (x >= width ? width - 1 : x), y < 0 ? 0 : (y >= height ? height - 1 : y));
    }
};

// Fractal value noise over texture fractions: (u + 1, v) and (u, v + 1) give
// the value of (u, v), so a texture painted with u = x / width tiles. The
// lattice values come from an integer hash: no tables, any period.
class CNoise
{
public:
    // `period` lattice cells across one tile in the first octave; each further
    // octave doubles it and multiplies the amplitude by `gain`.
    CNoise(std::uint64_t seed, int period, int octaves, double gain = 0.5);
    // About 0..1 with mean 0.5.
    double at(double u, double v) const;

private:
    double octave(std::uint32_t seed, double x, double y, int period) const;
    std::uint32_t m_seed;
    int m_period, m_octaves;
    double m_gain, m_norm;
};

// Cell noise that tiles: `cells` x `cells` jittered points over one tile.
class CCells
{
public:
    CCells(std::uint64_t seed, int cells, double jitter = 0.9);
    // Distances (in cell units) to the nearest and second nearest point, and
    // the nearest point's id (unique per cell, same on every tile).
    void at(double u, double v, double &f1, double &f2, int &id) const;

private:
    int m_cells;
    std::vector<double> m_px, m_py;  // point position within its cell
};

struct SPoint
{
    double x = 0, y = 0;
};

// An anti-aliased shape in pixel coordinates, described by its signed edge
// distance (negative inside).
class CShape
{
public:
    static CShape Circle(double cx, double cy, double r);
    static CShape Ring(double cx, double cy, double r, double halfWidth);
    static CShape Capsule(SPoint a, SPoint b, double r);
    static CShape Polygon(std::vector<SPoint> points);
    static CShape Box(double cx, double cy, double w, double h, double angle = 0);
    static CShape Star(double cx, double cy, double outer, double inner, int points, double angle);
    static CShape Regular(double cx, double cy, double r, int sides, double angle);
    double distance(double x, double y) const;
    // Pixel box that holds every point closer than `margin` to the shape.
    void bounds(double margin, int &x0, int &y0, int &x1, int &y1) const;
    CShape grown(double by) const
    {
        CShape s = *this;
        s.m_grow += by;
        return s;
    }

private:
    enum class EKind { Circle, Ring, Capsule, Polygon };
    EKind m_kind = EKind::Circle;
    double m_a = 0, m_b = 0, m_c = 0, m_d = 0, m_r = 0, m_w = 0, m_grow = 0;
    std::vector<SPoint> m_points;
};

// Paints the shape over the picture; `feather` pixels of soft edge (at least 1).
void DrawShape(CPicture &picture, const CShape &shape, const SColour &colour, double alpha = 1,
               double feather = 1);
// Raises the plane to at least `value` x coverage inside the shape.
void RaiseShape(SPlane &plane, const CShape &shape, double value, double feather = 1);

// Red and blue from the slopes of a height plane (0.5 flat), rows counting
// down: red = 0.5 + amplitude x dh/dx / s, blue the same with dh/dy, where s is
// the steepest slope, so the steepest texel reaches 0.5 +- amplitude (a
// negative amplitude turns the slopes round). Central differences wrap around
// when `wrap` is set, else clamp at the border. Green is left as it is.
void WriteSlopes(const SPlane &height, double amplitude, bool wrap, SCanvas &canvas);
// Red, green and blue from the plane, limited to 0..1.
void WriteGrey(const SPlane &plane, SCanvas &canvas);
// Green only.
void WriteGreen(const SPlane &plane, SCanvas &canvas);

// Distance in pixels from every pixel to the nearest pixel of another label
// (two-pass chamfer, 1 and 1.4 steps), limited to `limit`. With `edgeIsBoundary`
// the texture's own border counts as a boundary too.
SPlane BoundaryDistance(const std::vector<int> &labels, int width, int height, float limit,
                        bool edgeIsBoundary = false);

}  // namespace TexturePack
