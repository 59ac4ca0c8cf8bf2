// Float planes of RGB48 images.
#include "engine/float_planes.h"

#include "engine/params.h"

// Both workers scale 16-bit samples to floats and write only the rows they are given, so calls
// with separate row ranges can fill one plane.
void MP_calcFloatRGBLPlane_Worker(TaskFuncParams t)
{
    const MP_FloatPlaneWork *w = static_cast<const MP_FloatPlaneWork *>(t.work);
    const Params *p = t.params;
    // The record is needed here for its luminance weights; without it the plane stays untouched.
    if (!w || !p || !w->image || !w->plane)
        return;
    // 1/65535 rounded to single precision, as every float path of the engine.
    const float c = 1.5259021893e-5f;
    for (int y = t.first; y < t.end; ++y) {
        // Widened before multiplying: at width 30000, row 24000 starts at sample 2160000000, too
        // large for a 32-bit int.
        const uint16_t *s = w->image + int64_t(y) * w->width * 3;
        float *d = w->plane + int64_t(y) * w->width * 4;
        for (int x = 0; x < w->width; ++x, s += 3, d += 4) {
            const float r = float(s[0]) * c, g = float(s[1]) * c, b = float(s[2]) * c;
            d[0] = r;
            d[1] = g;
            d[2] = b;
            d[3] = p->lumr * r + p->lumg * g + p->lumb * b;
        }
    }
}

void MP_calcFloatRGBPlane_Worker(TaskFuncParams t)
{
    const MP_FloatPlaneWork *w = static_cast<const MP_FloatPlaneWork *>(t.work);
    if (!w || !w->image || !w->plane)
        return;
    const float c = 1.5259021893e-5f;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = w->image + int64_t(y) * w->width * 3;
        float *d = w->plane + int64_t(y) * w->width * 3;
        // Source and plane share one layout here, so a flat index serves both: width 2 runs i over
        // 0..5.
        for (int64_t i = 0; i < int64_t(w->width) * 3; ++i)
            d[i] = float(s[i]) * c;
    }
}
