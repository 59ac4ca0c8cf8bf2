// Seeded random numbers and tileable noise for the texture pack.
#pragma once

#include <cmath>
#include <cstdint>

namespace TexturePack {

// splitmix64: small, fast and the same on every platform.
class CRandom
{
public:
    explicit CRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return n > 0 ? int(next() % std::uint64_t(n)) : 0; }

private:
    std::uint64_t m_state;
};

// A value from the lattice point (ix, iy), in [0, 1).
inline double LatticeValue(std::uint64_t seed, int ix, int iy)
{
    std::uint64_t h = seed ^ (std::uint64_t(std::uint32_t(ix)) * 0x9E3779B185EBCA87ull) ^
                      (std::uint64_t(std::uint32_t(iy)) * 0xC2B2AE3D27D4EB4Full);
    CRandom r(h);
    return r.unit();
}

inline double SmoothStep(double t) { return t * t * (3.0 - 2.0 * t); }

// Value noise on a lattice of `period` cells per axis, wrapping at the period:
// (x, y) in lattice units, so x + period gives the same value as x.
inline double TileableValueNoise(std::uint64_t seed, double x, double y, int period)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const double tx = SmoothStep(x - fx), ty = SmoothStep(y - fy);
    auto wrap = [period](long v) { return int(((v % period) + period) % period); };
    const int x0 = wrap(long(fx)), y0 = wrap(long(fy));
    const int x1 = (x0 + 1) % period, y1 = (y0 + 1) % period;
    const double a = LatticeValue(seed, x0, y0), b = LatticeValue(seed, x1, y0);
    const double c = LatticeValue(seed, x0, y1), d = LatticeValue(seed, x1, y1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Fractal sum of `octaves` tileable layers over a texture of size w x h;
// u, v in pixels. The base lattice has `period` cells across the texture.
// Result roughly in [0, 1).
inline double TileableFbm(std::uint64_t seed, double u, double v, int w, int h, int period, int octaves)
{
    double sum = 0, amp = 0.5, norm = 0;
    int p = period;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * TileableValueNoise(seed + std::uint64_t(o) * 1013, u / w * p, v / h * p, p);
        norm += amp;
        amp *= 0.5;
        p *= 2;
    }
    return sum / norm;
}

inline std::uint16_t ToU16(double unit)
{
    if (!(unit > 0))
        return 0;
    if (unit >= 1)
        return 65535;
    return std::uint16_t(unit * 65535.0 + 0.5);
}

}  // namespace TexturePack
