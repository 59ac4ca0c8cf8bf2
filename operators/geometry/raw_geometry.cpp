// RAW geometry correction. Every position is computed in single precision in
// the order lens, perspective, rotation and zoom, keystones, edge stretches,
// aspect and shift. A position is inside when 0 <= xs < w - 1 and
// 0 <= ys < h - 1, so the bilinear read never needs a neighbour beyond the
// image; NaN (a logarithm of a non-positive value) fails the test and gives
// black. In place the result is built in the scratch image and copied at the
// end; with two buffers it is written straight into the target.
#include "operators/geometry/raw_geometry.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/mp_types.h"
#include "engine/pixel_sampling.h"
#include "operators/operator_frame.h"

namespace {

struct GeometryJob
{
    SMTLaunchBlock frame;  // dst: the scratch image in place, else the target
    float W, H, m;         // sizes as floats, m = min(W, H)
    bool lens, lensOut;    // distortion on; the lens control above 0.5
    float u, k;            // distortion radius offset and scale
    float pv, ph;          // perspective
    float angle;           // radians, 1.5 pi at neutral
    float zoomScale;       // 0.9995 / Z
    float aspect;          // A
    float sx, sy;          // shift
    float cx, cy;          // centre
    float kv, kh, ev, eh;  // keystones and edge stretches
    std::atomic<int> misses;
};

GeometryJob g_job;

float signOf(float v)
{
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

// Source position of target pixel (x, y); false when outside.
inline bool mapPixel(const GeometryJob &j, float x, float y, float *xs, float *ys)
{
    const float W = j.W, H = j.H, cx = j.cx, cy = j.cy;
    if (j.lens) {
        const float dx = (x - cx) / j.m, dy = (y - cy) / j.m;
        const float rho = std::sqrt(dx * dx + dy * dy + j.u * j.u);
        const float f = j.lensOut ? j.k * j.u / rho : j.k * rho / j.u;
        y = H / 2.0f + f * (y - H / 2.0f);
        x = W / 2.0f + (x - W / 2.0f) * f;
    }
    // With both perspectives at 0 the logarithms are 0 and change nothing.
    if (j.pv != 0.0f || j.ph != 0.0f)
        MP_GeoLogPerspective(&x, &y, cx, cy, j.pv, j.ph, W, H);
    {
        const float r = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) * j.zoomScale;
        const float theta = std::atan2(y - cy, x - cx) + j.angle;
        x = cx - r * std::sin(theta);
        y = cy + r * std::cos(theta);
    }
    MP_GeoKeystones(&x, &y, W, H, j.kv, j.kh, j.ev, j.eh);
    *xs = cx + (x - cx) / j.aspect - W * j.sx;
    *ys = cy + j.aspect * (y - cy) - H * j.sy;
    return *xs >= 0.0f && *xs < float(j.frame.width - 1) && *ys >= 0.0f && *ys < float(j.frame.height - 1);
}

void MP_calcPixelRAWGeometry_Worker(TaskFuncParams t)
{
    const GeometryJob &j = *static_cast<const GeometryJob *>(t.work);
    const int w = j.frame.width, h = j.frame.height;
    for (int y = t.first; y < t.end; ++y) {
        uint16_t *d = j.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, d += 3) {
            float xs, ys;
            if (!mapPixel(j, float(x), float(y), &xs, &ys)) {
                d[0] = d[1] = d[2] = 0;
                continue;
            }
            MP_float3 c;
            MP_tex2D16intBilinear(&c, xs, ys, w, h, j.frame.src);
            d[0] = MP_ToU16(c.x);
            d[1] = MP_ToU16(c.y);
            d[2] = MP_ToU16(c.z);
        }
    }
}

// Counts border pixels (the first and last rows whole, the first and last
// pixel of the others) that map outside; a task stops at its first miss, and
// every task stops once any has found one: the search needs only whether
// there was a miss.
void MP_calcPixelRAWGeometryBorder_Worker(TaskFuncParams t)
{
    GeometryJob &j = *static_cast<GeometryJob *>(t.work);
    const int w = j.frame.width, h = j.frame.height;
    float xs, ys;
    for (int y = t.first; y < t.end && j.misses.load(std::memory_order_relaxed) == 0; ++y) {
        const bool whole = y == 0 || y == h - 1;
        const int xStep = whole ? 1 : std::max(1, w - 1);
        for (int x = 0; x < w; x += xStep) {
            if (!mapPixel(j, float(x), float(y), &xs, &ys)) {
                j.misses.fetch_add(1, std::memory_order_relaxed);
                return;
            }
        }
    }
}

} // namespace

int MP_calcPixelRAWGeometry(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const size_t bytes = MP_PixelCount(width, height) * 6u;
    const bool inPlace = src == dst;
    uint16_t *scratch = inPlace ? static_cast<uint16_t *>(MP_GetBuffer(bytes)) : dst;
    if (!scratch)
        return MP_OUTOFMEMORY;
    GeometryJob &j = g_job;
    j.frame = MP_OP_PlainFrame(width, height, src, scratch);
    j.W = float(width);
    j.H = float(height);
    j.m = std::min(j.W, j.H);

    const float lens = params->p[kRawGeoRowLens][0];
    const float s = lens - 0.5f;
    const float t = 0.5f + 0.5f * signOf(s) * std::pow(2.0f * std::fabs(s), 0.5f);
    const float D = 9.5f * std::pow(2.0f * std::fabs(t - 0.5f), 0.25f);
    j.lens = lens != 0.5f;
    j.lensOut = lens > 0.5f;
    j.u = 10.0f - std::fabs(D);
    const float q = 2.0f * std::fabs(s);
    j.k = 1.0f / (1.0f + 0.4f * (q * q) * (q * q));
    if (j.lensOut)
        j.k = 1.0f / j.k;
    j.pv = params->p[kRawGeoRowVertical][0] - 0.5f;
    j.ph = params->p[kRawGeoRowHorizontal][0] - 0.5f;
    j.angle = 2.0f * float(M_PI) * (0.75f - (params->p[kRawGeoRowRotation][0] - 0.5f) / 9.0f);
    j.aspect = 1.0f + (params->p[kRawGeoRowAspect][0] - 0.5f) * 0.4f;
    j.sx = (params->p[kRawGeoRowShift][0] - 0.5f) * 0.4f;
    j.sy = (params->p[kRawGeoRowShift][1] - 0.5f) * 0.4f;
    j.cx = j.W * params->p[kRawGeoRowCentre][0];
    j.cy = j.H * params->p[kRawGeoRowCentre][1];
    j.kv = (0.5f - params->p[kRawGeoRowKeystone][0]) * 2.0f;
    j.kh = (0.5f - params->p[kRawGeoRowKeystone][1]) * 2.0f;
    j.ev = (0.5f - params->p[kRawGeoRowKeystone][2]) * 2.0f;
    j.eh = (0.5f - params->p[kRawGeoRowKeystone][3]) * 2.0f;
    const float zoom = params->p[kRawGeoRowZoom][0];

    const TaskFuncParams tfp = MP_OP_Task(params, &j);
    // (int) of the control, with NaN and huge values counting as off.
    const float autoZoom = params->p[kRawGeoRowAutoZoom][0];
    float zfit = 1.0f;
    if (std::fabs(autoZoom) >= 1.0f && std::isfinite(autoZoom)) {
        float z = 5.01f, d = 5.0f;
        zfit = 5.01f;
        for (int i = 0; i < 20; ++i) {
            j.zoomScale = 0.9995f / z;
            j.misses.store(0);
            MP_OP_RunRows(MP_calcPixelRAWGeometryBorder_Worker, tfp, height);
            if (j.misses.load() != 0) {
                d = std::fabs(d);
            } else {
                zfit = z;
                d = -std::fabs(d);
            }
            z += d;
            d /= 2.0f;
        }
    }
    j.zoomScale = 0.9995f / (zoom + zfit);
    MP_OP_RunBandedRows(MP_calcPixelRAWGeometry_Worker, tfp, height, MP_PROGRESS_EVERY_BAND);
    if (inPlace)
        std::memcpy(dst, scratch, bytes);
    return MP_SUCCESS;
}

MP_KernelRows MP_RAWGeometryRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelRAWGeometry).haloOf(MP_HaloConstant(0)).with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
