// Geometric corrections of RAW development on an RGB48 image by inverse
// mapping: lens distortion, logarithmic perspective, rotation and zoom,
// keystones, edge stretches, aspect and shift, sampled bilinearly (black
// outside the source), with an optional automatic zoom that keeps every
// border pixel inside the picture. Internal: no catalogue entry; it needs
// the whole image in one call.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Rows of the record the RAW chain fills (all neutral at 0.5 except zoom and
// automatic zoom, neutral at 0), with the values of each row they use.
enum {
    kRawGeoRowLens,         // [0]: lens distortion (skipped at exactly 0.5)
    kRawGeoRowVertical,     // [0]: vertical perspective
    kRawGeoRowHorizontal,   // [0]: horizontal perspective
    kRawGeoRowRotation,     // [0]: rotation, 0..1 for +20..-20 degrees
    kRawGeoRowZoom,         // [0]: zoom added to 1 (or to the fitted zoom)
    kRawGeoRowAspect,       // [0]: aspect 0.8..1.2
    kRawGeoRowShift,        // [0], [1]: shift, up to 20 % of the size
    kRawGeoRowCentre,       // [0], [1]: centre as fractions of the size
    kRawGeoRowAutoZoom,     // [0]: on when its integer part is not 0
    kRawGeoRowKeystone      // [0..3]: vertical, horizontal keystone; vertical, horizontal stretch
};

// The controls of a MP_calcPixelRAWGeometry record by name, for callers
// outside the driver.
class MP_RawGeometryControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &lens() const { return value(kRawGeoRowLens); }
    float &vertical() const { return value(kRawGeoRowVertical); }
    float &horizontal() const { return value(kRawGeoRowHorizontal); }
    float &rotation() const { return value(kRawGeoRowRotation); }
    float &zoom() const { return value(kRawGeoRowZoom); }
    float &aspect() const { return value(kRawGeoRowAspect); }
    float *shift() const { return row(kRawGeoRowShift); }
    float *centre() const { return row(kRawGeoRowCentre); }
    float &autoZoom() const { return value(kRawGeoRowAutoZoom); }
    float *keystone() const { return row(kRawGeoRowKeystone); }
};

// Returns -1 (target untouched) when the scratch image cannot be had, else
// 0. Pixels are RGB48 whatever the byte widths say; runs in place.
int MP_calcPixelRAWGeometry(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);

// Shared steps of the geometric mappings (single precision, in this order of
// operations; the keystone and perspective operators use them too).

// Logarithmic perspective about (cx, cy): the vertical term from the row,
// the horizontal one from the column after the vertical squeeze. A
// non-positive logarithm argument gives NaN, which the callers' inside tests
// reject.
inline void MP_GeoLogPerspective(float *px, float *py, float cx, float cy, float pv, float ph, float W, float H)
{
    float x = *px, y = *py;
    const float lv = std::log(1.0f + (y - cy) * pv / H);
    const float x1 = x - lv * (x - cx);
    const float lh = std::log(1.0f + (x1 - cx) * ph / W);
    x = x1 - lh * (x1 - cx);
    const float y1 = y - lv * (y - cy);
    y = y1 - lh * (y1 - cy);
    *px = x;
    *py = y;
}

// Top/bottom keystone kv, left/right keystone kh, then the vertical and
// horizontal edge stretches ev and eh (each -1..1, 0 changes nothing).
inline void MP_GeoKeystones(float *px, float *py, float W, float H, float kv, float kh, float ev, float eh)
{
    float x = *px, y = *py;
    if (kv < 0.0f) {
        const float a = -kv;
        y = H * (2.0f / (2.0f - y / H) - 1.0f) * a + y * (1.0f - a);
        const float e = (1.0f - y / H) * a * (W / 4.0f);
        x = e + (W - 2.0f * e) * (x / W);
    } else if (kv > 0.0f) {
        y = H * kv * (2.0f - 2.0f / (1.0f + y / H)) + y * (1.0f - kv);
        const float e = (y / H) * kv * (W / 4.0f);
        x = e + (W - 2.0f * e) * (x / W);
    }
    if (kh < 0.0f) {
        const float a = -kh;
        x = W * (2.0f / (2.0f - x / W) - 1.0f) * a + x * (1.0f - a);
        const float e = a * (H / 4.0f) * (1.0f - x / W);
        y = e + (H - 2.0f * e) * (y / H);
    } else if (kh > 0.0f) {
        x = W * kh * (2.0f - 2.0f / (1.0f + x / W)) + x * (1.0f - kh);
        const float e = (x / W) * kh * (H / 4.0f);
        y = e + (H - 2.0f * e) * (y / H);
    }
    if (ev < 0.0f)
        y = H - (1.0f - std::fabs(ev) / 2.0f) * (H - y);
    else if (ev > 0.0f)
        y = y * (1.0f - ev / 2.0f);
    if (eh < 0.0f)
        x = W - (1.0f - std::fabs(eh) / 2.0f) * (W - x);
    else if (eh > 0.0f)
        x = x * (1.0f - eh / 2.0f);
    *px = x;
    *py = y;
}

MP_KernelRows MP_RAWGeometryRows();
