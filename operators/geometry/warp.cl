#ifndef CL_DISABLE_PixelWarp
// Warp streaks towards the centre (limited to the image on both sides): the
// mean of n nearest-pixel samples along the path, glow, mixed with the pixel
// by the curve of row 3, evaluated from its points and clamped. Needs the
// whole image (y_offset 0).
__kernel void MP_calcPixelWarp(const uint sizex, const uint sizey, __global unsigned short* source,
                               __global unsigned short* dest, __global struct Params* params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    const int W = (int)sizex;
    const int H = (int)sizey;
    if (x >= W || y >= H)
        return;
    const float Wf = (float)W, Hf = (float)H;
    float xc = params->p[2][0] * Wf, yc = params->p[2][1] * Hf;
    xc = !(xc >= 0.0f) ? 0.0f : (xc >= Wf ? Wf - 1.0f : xc);
    yc = !(yc >= 0.0f) ? 0.0f : (yc >= Hf ? Hf - 1.0f : yc);
    const float Lw = params->p[0][0] * 500.0f + 1.0f;
    const int len = max(1, (int)clamp(Lw, 0.0f, 1.0e9f));
    const float D = sqrt(Wf * Wf + Hf * Hf);
    const float F = (float)len * pow(1.0f / D, 0.6f);
    const float step0 = 0.003f * (float)len;
    const float gl = params->p[1][0];
    const float4 c0 = MP_tex2D16intNoClip(x, y, W, source);
    const float lum0 = c0.x * params->lumr + c0.y * params->lumg + c0.z * params->lumb;
    const float dx = xc - (float)x, dy = yc - (float)y;
    const int n = max(1, (int)(pow(dx * dx + dy * dy, 0.3f) * F));
    const float step = step0 / (float)n;
    float px = (float)x, py = (float)y;
    int sr = 0, sg = 0, sb = 0;
    for (int i = 0; i < n; ++i) {
        const int ix = clamp((int)px, 0, W - 1), iy = clamp((int)py, 0, H - 1);
        const size_t k = ((size_t)iy * (size_t)W + (size_t)ix) * 3;
        sr += source[k];
        sg += source[k + 1];
        sb += source[k + 2];
        px = px + (xc - px) * step;
        py = py + (yc - py) * step;
    }
    const float scale = (1.0f / 65535.0f) / (float)n;
    const float4 a = (float4)((float)sr * scale, (float)sg * scale, (float)sb * scale, 0.0f);
    const float4 q = fmin((float4)(1.0f), (a * a + c0 * c0) * 0.707f);
    const float4 a2 = q * gl + a * (1.0f - gl);
    float v;
    SPLINECALL
    v = clamp(v, 0.0f, 1.0f);
    const float4 e = a2 * v + c0 * (1.0f - v);
    float4 res = MP_calcLayerMethodOpacity(c0, e, (int)params->p[4][0], params->p[4][1] * 0.01f);
    if (params->geometry_needed)
        res = MP_calcGeometryMethod(x, y + params->y_offset, W, params->height, 5, params, c0, res);
    res = clamp(res, 0.0f, 1.0f);
    const size_t i = ((size_t)y * (size_t)W + (size_t)x) * 3;
    dest[i] = (unsigned short)(res.x * 65535.0f);
    dest[i + 1] = (unsigned short)(res.y * 65535.0f);
    dest[i + 2] = (unsigned short)(res.z * 65535.0f);
}
#endif
