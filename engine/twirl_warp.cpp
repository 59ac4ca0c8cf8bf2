// Polar twirl warp on the thread pool, and the sine-table task shared with
// other operators.
#include "engine/twirl_warp.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"

namespace {

// Parameters of the running warp for its workers (one warp at a time).
struct TwirlWork
{
    int width;
    int height;
    const uint16_t *src;
    uint16_t *tmp;
    float rot;    // constant turn, radians
    float twirl;  // additional turn per pixel of (scaled) radius
    float k;      // radius factor
    float cxp;    // centre in pixels
    float cyp;
    int seamless;
};

TwirlWork g_work;
TaskFuncParams g_tfp;

const float kPi = 3.1415927f;

// Table index of an angle: trunc(theta * 65536 / 2pi) taken modulo 65536.
// Huge or non-finite angles would overflow the integer conversion, so the
// truncated value is reduced in float first (exact for integral floats).
inline int angleIndex(float theta)
{
    const float t = theta * 10430.378f;
    if (!std::isfinite(t))
        return 0;
    int i = int(std::fmod(std::trunc(t), 65536.0f));
    if (i < 0)
        i += 65536;
    return i;
}

void twirlWorker(TaskFuncParams tfp)
{
    const TwirlWork *w = static_cast<const TwirlWork *>(tfp.work);
    const float *table = MP_workLut;
    for (int y = tfp.first; y < tfp.end; ++y) {
        uint16_t *out = w->tmp + int64_t(y) * w->width * 3;
        const float dy = float(y) - w->cyp;
        for (int x = 0; x < w->width; ++x, out += 3) {
            const float dx = float(x) - w->cxp;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float rr = r * w->k;
            const float theta = std::atan2(dy, dx) + w->rot + rr * w->twirl;
            const int i = angleIndex(theta);
            const float sx = w->cxp - rr * table[i];
            const float sy = w->cyp + rr * table[(i + 16384) & 0xFFFF];
            if (w->seamless) {
                MP_float3 v;
                MP_tex2D16intBilinearSeemless(&v, sx, sy, w->width, w->height, w->src);
                out[0] = MP_ToU16Single(v.x);
                out[1] = MP_ToU16Single(v.y);
                out[2] = MP_ToU16Single(v.z);
            } else if (sx >= 0.0f && sx < float(w->width) && sy >= 0.0f && sy < float(w->height)) {
                MP_float3 v;
                MP_tex2D16intBilinear(&v, sx, sy, w->width, w->height, w->src);
                out[0] = MP_ToU16Single(v.x);
                out[1] = MP_ToU16Single(v.y);
                out[2] = MP_ToU16Single(v.z);
            } else {
                out[0] = out[1] = out[2] = 0;
            }
        }
    }
}

} // namespace

void MP_calcSinTable_Worker(TaskFuncParams tfp)
{
    const int first = tfp.first < 0 ? 0 : tfp.first;
    const int end = tfp.end > MP_TABLE_SIZE ? MP_TABLE_SIZE : tfp.end;
    for (int i = first; i < end; ++i)
        MP_workLut[i] = float(std::sin(double(float(i) * (1.0f / 65535.0f) * 2.0f * kPi)));
}

int MP_MT_PolarTwirlRGB48(int width, int height, const uint16_t *source, uint16_t *target,
                          float rotation, float strength, float zoom, float cx, float cy, int seamless)
{
    if (!source || !target)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;

    g_work.width = width;
    g_work.height = height;
    g_work.src = source;
    g_work.rot = (rotation - 0.75f) * 2.0f * kPi;
    g_work.twirl = ((1.0f - strength) - 0.5f) * 0.01f;
    g_work.k = (1.0f / (zoom + 1.0f)) * 0.9995f;
    g_work.cxp = float(width) * cx;
    g_work.cyp = float(height) * cy;
    g_work.seamless = seamless;

    // Rendered into a temporary first, so that source and target may be one buffer.
    const size_t values = size_t(width) * size_t(height) * 3;
    uint16_t *tmp = new (std::nothrow) uint16_t[values];
    if (!tmp)
        return MP_OUTOFMEMORY;
    g_work.tmp = tmp;

    std::memset(&g_tfp, 0, sizeof(g_tfp));
    g_tfp.work = &g_work;
    MP_MT_RunStripes(MP_calcSinTable_Worker, g_tfp, MP_TABLE_SIZE);
    MP_MT_RunBanded(twirlWorker, g_tfp, height);

    // An abort during the run leaves rows of the temporary unrendered: keep
    // the target as it was rather than copy them.
    if (MP_UI_GetAbort() == 0)
        std::memcpy(target, tmp, values * sizeof(uint16_t));
    delete[] tmp;
    return MP_SUCCESS;
}
