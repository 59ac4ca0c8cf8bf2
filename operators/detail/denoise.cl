// Post-processing kernels of the device program, each in its own block.
#ifndef CL_DISABLE_PixelDeNoiseMedian
// The CPU driver's 3 x 3 median in floats: rows clamped to the image, columns
// clamped (or wrapped in panorama mode); the mask curve from the record's
// spline coefficients instead of the table.
#define MP_PIX_SORT(a, b) { const float lo_ = fmin(a, b); b = fmax(a, b); a = lo_; }

float MP_median9f(float* v)
{
    MP_PIX_SORT(v[1], v[2]); MP_PIX_SORT(v[4], v[5]); MP_PIX_SORT(v[7], v[8]);
    MP_PIX_SORT(v[0], v[1]); MP_PIX_SORT(v[3], v[4]); MP_PIX_SORT(v[6], v[7]);
    MP_PIX_SORT(v[1], v[2]); MP_PIX_SORT(v[4], v[5]); MP_PIX_SORT(v[7], v[8]);
    MP_PIX_SORT(v[0], v[3]); MP_PIX_SORT(v[5], v[8]); MP_PIX_SORT(v[4], v[7]);
    MP_PIX_SORT(v[3], v[6]); MP_PIX_SORT(v[1], v[4]); MP_PIX_SORT(v[2], v[5]);
    MP_PIX_SORT(v[4], v[7]); MP_PIX_SORT(v[4], v[2]); MP_PIX_SORT(v[6], v[4]);
    MP_PIX_SORT(v[4], v[2]);
    return v[4];
}

__kernel void MP_calcPixelDeNoiseMedian(const uint sizex, const uint sizey, __global unsigned short* source,
                                        __global unsigned short* dest, __global struct Params* params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    const int w = (int)sizex;
    const int gy = y + params->y_offset;
    const int rows[3] = {max(gy - 1, 0) - params->y_offset, y, min(gy + 1, params->height - 1) - params->y_offset};
    int xl = max(x - 1, 0);
    int xr = min(x + 1, w - 1);
    if (params->panoramamode) {
        xl = x == 0 ? w - 1 : x - 1;
        xr = x == w - 1 ? 0 : x + 1;
    }
    const int cols[3] = {xl, x, xr};
    float vr[9], vg[9], vb[9];
    for (int r = 0; r < 3; r++)
        for (int k = 0; k < 3; k++) {
            const float4 c = MP_tex2D16intNoClip(cols[k], rows[r], w, source);
            vr[3 * r + k] = c.x;
            vg[3 * r + k] = c.y;
            vb[3 * r + k] = c.z;
        }
    const float4 o = MP_tex2D16intNoClip(x, y, w, source);
    const float4 med = (float4)(MP_median9f(vr), MP_median9f(vg), MP_median9f(vb), 0.0f);
    const float s = params->p[0][0];
    float4 e = s * med + (1.0f - s) * o;
    const float lum0 = params->lumr * o.x + params->lumg * o.y + params->lumb * o.z;
    float v;
    SPLINECALL
    e = o + v * (e - o);
    e = MP_calcLayerMethodOpacity(o, e, (int)params->p[2][0], params->p[2][1] * 0.01f);
    e = clamp(MP_calcGeometryMethod(x, y, w, (int)sizey, 3, params, o, e), 0.0f, 1.0f);
    MP_storePixel16(x, y, sizex, dest, e);
}
#endif
#ifndef CL_DISABLE_PixelDeNoiseLumHD
// The CPU driver's non-local means with the similarity weight computed by
// exp instead of read from the table at floor(65535 D / Wt), the luminance
// from the float colours, and the mask curve from the spline coefficients;
// the result is clamped to 0..1 before the conversion.
__kernel void MP_calcPixelDeNoiseLumHD(const uint sizex, const uint sizey, __global unsigned short* source,
                                       __global unsigned short* dest, __global struct Params* params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    const int W = (int)sizex;
    const int H = params->height;
    const int off = params->y_offset;
    const int gy = y + off;
    const float psf = params->previewscalingfactor;
    const float n = params->p[0][0] * params->p[0][0] * psf;
    const float h = 0.09f * n * (1.0f - sqrt(fmax(1.0f - psf, 0.0f))) + 0.000001f;
    const int q = (int)clamp(params->p[1][0] * 9.0f + 0.1f, 0.0f, 9.0f);
    const int K = q < 2 ? 1 : 2;
    const int R = q + 1;
    const int kx0 = max(-K, -x), kx1 = min(K, W - 1 - x);
    const int ky0 = max(-K, -gy), ky1 = min(K, H - 1 - gy);
    const float4 c0 = MP_tex2D16intNoClip(x, y, W, source);
    const float L0 = params->lumr * c0.x + params->lumg * c0.y + params->lumb * c0.z;
    const float hh = h * h;
    float sw = 0.0f;
    float4 sc = (float4)(0.0f);
    const int cy0 = max(gy - R, -ky0), cy1 = min(gy + R, H - 1 - ky1);
    for (int cy = cy0; cy <= cy1; cy++) {
        const int l = R - abs(cy - gy);
        const int cx0 = max(x - l, -kx0), cx1 = min(x + l, W - 1 - kx1);
        for (int cx = cx0; cx <= cx1; cx++) {
            float d = 0.0f, wt = 0.0f;
            for (int dy = ky0; dy <= ky1; dy++) {
                const int m = K - abs(dy);
                const int dx0 = max(kx0, -m), dx1 = min(kx1, m);
                for (int dx = dx0; dx <= dx1; dx++) {
                    const float tw = exp(-(float)(dx * dx + dy * dy));
                    const float4 a = MP_tex2D16intNoClip(cx + dx, cy + dy - off, W, source);
                    const float4 b = MP_tex2D16intNoClip(x + dx, gy + dy - off, W, source);
                    const float diff = (params->lumr * a.x + params->lumg * a.y + params->lumb * a.z) -
                                       (params->lumr * b.x + params->lumg * b.y + params->lumb * b.z);
                    d += tw * (diff * diff);
                    wt += tw;
                }
            }
            const float r = d / wt;
            const float cw = exp(-(r * r) / hh);
            sw += cw;
            sc += cw * MP_tex2D16intNoClip(cx, cy - off, W, source);
        }
    }
    const float lum0 = L0;
    float v;
    SPLINECALL
    float4 e = c0 * (1.0f - v) + (v / sw) * sc;
    const int mode = (int)params->p[3][0];
    const float opacity = params->p[3][1] * 0.01f;
    if (params->geometry_needed != 0 || mode > 0 || opacity < 1.0f) {
        const float g = MP_calcGeometryMethodOpacity(x, y, W, (int)sizey, 4, params);
        e = g > 0.0f ? MP_calcGeometryMethodBlend(c0, MP_calcLayerMethodOpacity(c0, e, mode, opacity), g) : c0;
    }
    e = clamp(e, 0.0f, 1.0f);
    MP_storePixel16(x, y, sizex, dest, e);
}
#endif
