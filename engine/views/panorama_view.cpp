// Panorama view renderer: camera directions, the tile fast path and the exact
// path near the seam and the poles.
#include "engine/views/panorama_view.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/mp_types.h"
#include "engine/pixel_sampling.h"
#include "engine/thread_pool.h"

namespace {

struct Vec3
{
    float x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(float s, Vec3 a)
{
    return {s * a.x, s * a.y, s * a.z};
}

struct PanoramaWork
{
    uint32_t *out;
    int viewW, viewH, pitch;
    const uint16_t *pano;
    int panoW, panoH;
    int tile;
    Vec3 dTL, dTR, dBL, dBR;
};

struct UV
{
    float u, v;
};

// Direction of view position (px, py), bilinear in the four corner directions;
// pixel indices without a half-pixel offset.
inline Vec3 directionAt(const PanoramaWork &w, int px, int py)
{
    const float s = float(px) / float(w.viewW);
    const float t = float(py) / float(w.viewH);
    const Vec3 left = w.dTL + t * (w.dBL - w.dTL);
    const Vec3 right = w.dTR + t * (w.dBR - w.dTR);
    return left + s * (right - left);
}

// Panorama coordinates of a direction, single precision throughout.
inline UV panoramaCoords(const PanoramaWork &w, Vec3 d)
{
    const float angle = std::atan2(d.z, d.x);
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Rounding can take the sine a hair past 1 near the poles.
    const float sine = std::clamp(d.y / len, -1.0f, 1.0f);
    return {float(w.panoW) * (0.5f - angle * 0.15915494f),
            float(w.panoH) * (0.5f - std::asin(sine) * 0.31830987f)};
}

inline uint32_t pixelAt(const uint16_t *p)
{
    return 0xFF000000u | uint32_t(p[0] >> 8) << 16 | uint32_t(p[1] >> 8) << 8 | uint32_t(p[2] >> 8);
}

void panoramaWorker(TaskFuncParams tfp)
{
    const PanoramaWork &w = *static_cast<const PanoramaWork *>(tfp.work);
    const int T = w.tile;
    const int columns = (w.viewW + T - 1) / T;
    // The corner rows of one tile row: the right corners of one tile are the
    // left corners of the next, the bottom row of one tile row the top row of
    // the next.
    std::vector<UV> top(size_t(columns) + 1), bottom(size_t(columns) + 1);
    const float uLimit = 0.5f * float(w.panoW);
    const float vLow = 0.05f * float(w.panoH), vHigh = 0.95f * float(w.panoH);
    const float invT = 1.0f / float(T);
    for (int c = 0; c <= columns; ++c)
        top[size_t(c)] = panoramaCoords(w, directionAt(w, c * T, tfp.first));

    for (int ty = tfp.first; ty < tfp.end; ty += T) {
        for (int c = 0; c <= columns; ++c)
            bottom[size_t(c)] = panoramaCoords(w, directionAt(w, c * T, ty + T));
        const int rows = std::min(T, tfp.end - ty);  // cut at the band (and view) end
        for (int c = 0; c < columns; ++c) {
            const int tx = c * T;
            const int cols = std::min(T, w.viewW - tx);
            const UV tl = top[size_t(c)], tr = top[size_t(c) + 1];
            const UV bl = bottom[size_t(c)], br = bottom[size_t(c) + 1];
            const float uMin = std::min(std::min(tl.u, tr.u), std::min(bl.u, br.u));
            const float uMax = std::max(std::max(tl.u, tr.u), std::max(bl.u, br.u));
            const float vMin = std::min(std::min(tl.v, tr.v), std::min(bl.v, br.v));
            const float vMax = std::max(std::max(tl.v, tr.v), std::max(bl.v, br.v));
            if (uMax - uMin < uLimit && vMin > vLow && vMax < vHigh) {
                // Linear inside the tile; the bottom-right corner only enters
                // the test above.
                const float du = (tr.u - tl.u) * invT, dv = (tr.v - tl.v) * invT;
                const float ru = (bl.u - tl.u) * invT, rv = (bl.v - tl.v) * invT;
                float rowU = tl.u, rowV = tl.v;
                for (int r = 0; r < rows; ++r) {
                    uint32_t *o = w.out + ptrdiff_t(ty + r) * w.pitch + tx;
                    float u = rowU, v = rowV;
                    for (int k = 0; k < cols; ++k) {
                        // The column steps extrapolate towards the bottom-right
                        // corner, and atan2 may give u = panoW: the indices are
                        // held inside the panorama.
                        const int iu = std::min(std::max(int(u), 0), w.panoW - 1);
                        const int iv = std::min(std::max(int(v), 0), w.panoH - 1);
                        o[k] = pixelAt(w.pano + (ptrdiff_t(iv) * w.panoW + iu) * 3);
                        u += du;
                        v += dv;
                    }
                    rowU += ru;
                    rowV += rv;
                }
            } else {
                for (int r = 0; r < rows; ++r) {
                    uint32_t *o = w.out + ptrdiff_t(ty + r) * w.pitch + tx;
                    for (int k = 0; k < cols; ++k) {
                        const UV p = panoramaCoords(w, directionAt(w, tx + k, ty + r));
                        MP_float3 f;
                        MP_tex2D16intForBilinearSeemless(&f, p.u, p.v, w.panoW, w.panoH, w.pano);
                        const uint32_t R = uint32_t(int(f.x * 65535.0f) >> 8);
                        const uint32_t G = uint32_t(int(f.y * 65535.0f) >> 8);
                        const uint32_t B = uint32_t(int(f.z * 65535.0f) >> 8);
                        o[k] = 0xFF000000u | R << 16 | G << 8 | B;
                    }
                }
            }
        }
        std::swap(top, bottom);
    }
}

} // namespace

int MP_UI_CalcPanoramaView(float yaw, float pitch, float zoom, int viewW, int viewH, int viewPitch, int panoW,
                           int panoH, const uint16_t *panorama, uint32_t *out)
{
    if (!out || !panorama || viewW < 1 || viewH < 1 || panoW < 1 || panoH < 1 || viewPitch < viewW)
        return MP_ZEROPOINTER;

    PanoramaWork w{};
    w.out = out;
    w.viewW = viewW;
    w.viewH = viewH;
    w.pitch = viewPitch;
    w.pano = panorama;
    w.panoW = panoW;
    w.panoH = panoH;
    w.tile = viewW >= 1600 ? 32 : 16;

    // The camera: roll is always 0, so its terms drop out.
    const float sy = std::sin(yaw), cy = std::cos(yaw);
    const float sp = std::sin(pitch), cp = std::cos(pitch);
    const auto dir = [=](float h, float v) {
        return Vec3{cy * h + sp * sy * v - 0.7f * cp * sy, -cp * v - 0.7f * sp, sy * h - cy * sp * v + 0.7f * cp * cy};
    };
    const float hx = 1.0f / zoom, hy = 0.5f / zoom;
    w.dTL = dir(-hx, -hy);
    w.dTR = dir(hx, -hy);
    w.dBL = dir(-hx, hy);
    w.dBR = dir(hx, hy);

    // One band per thread, band ends rounded down to a multiple of 32 so that
    // every band starts on a tile row; the last band runs to the view's end.
    const int threads = MP_MT_ThreadCount();
    TaskFuncParams tfp{};
    tfp.work = &w;
    int start = 0;
    for (int k = 0; k < threads; ++k) {
        int end = k == threads - 1 ? viewH
                                   : std::min(int((int64_t(k) + 1) * viewH / threads), viewH) & ~31;
        if (end <= start)
            continue;
        tfp.first = start;
        tfp.end = end;
        MP_MT_SubmitTask(panoramaWorker, tfp);
        start = end;
    }
    MP_MT_WaitForTasks();
    return MP_SUCCESS;
}
