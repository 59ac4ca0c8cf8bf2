// ---- Bilateral window of the detail-adaptive denoisers --------------------------
// Sums of the window of (x, y) in a buffer of sizex x sizey pixels: the
// spatial weight exp(-(kx² + ky²) / r²), the range weight 1 / (|lum0 - lum1| +
// 0.01) on float luminances; rows on the step grid (also in panorama mode,
// where the columns wrap), half-widths from lx. w: the weights, d: the
// weighted luminance distances, c: the weighted colours.
typedef struct MPWindowSums
{
    float w, d;
    float4 c;
} MPWindowSums;

MPWindowSums MP_calcDetailWindow(int x, int y, int sizex, int sizey, __global const unsigned short* source,
                                 float lum0, int r, int step, STRUCTTYPE struct Params* params)
{
    MPWindowSums a;
    a.w = 0.0f;
    a.d = 0.0f;
    a.c = (float4)(0.0f);
    const float rr = (float)(r * r);
    int ky0 = -r;
    while (y + ky0 < 0)
        ky0 += step;
    const int ky1 = min(r, sizey - 1 - y);
    for (int ky = ky0; ky <= ky1; ky += step) {
        const int n = clamp((int)params->lx[MP_MAX_KERNEL_HEIGHT + ky], 0, MP_MAX_KERNEL_HEIGHT);
        int kx0 = -n;
        int kx1 = n;
        if (!params->panoramamode) {
            while (x + kx0 < 0)
                kx0 += step;
            kx1 = min(n, sizex - 1 - x);
        }
        for (int kx = kx0; kx <= kx1; kx += step) {
            int sx = x + kx;
            if (params->panoramamode)
                sx = ((sx % sizex) + sizex) % sizex;
            const float4 c1 = MP_tex2D16intNoClip(sx, y + ky, sizex, source);
            const float lum1 = c1.x * params->lumr + c1.y * params->lumg + c1.z * params->lumb;
            const float d = fabs(lum0 - lum1);
            const float w = MYEXP(-(float)(kx * kx + ky * ky) / rr) / (d + 0.01f);
            a.w += w;
            a.d += w * d;
            a.c += w * c1;
        }
    }
    return a;
}

// Colour clouds (clouds != 0) and banding: the detail weight p =
// pow(min(32 D / G, 1), e) (squared for colour clouds) mixes the window mean
// with the pixel; colour clouds clamps that estimate to 0.001..1 and rescales
// it by lum0 / its luminance, without an added constant.
void MP_calcDetailDenoisePixel(const uint sizex, const uint sizey, __global unsigned short* source,
                               __global unsigned short* dest, STRUCTTYPE struct Params* params, int clouds)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    int r = (int)(params->previewscalingfactor * (params->p[0][0] * (float)MP_MAX_EH_KERNELSIZE) *
                  params->unit_kernel_multiplier);
    r = clamp(r, 0, MP_MAX_KERNEL_HEIGHT);
    const int step = MP_calcLoopstep(params->loopstep, r, params->gpu_loopstep_mulitplier);
    r -= r % step;
    r = max(r, 1);
    const float s = params->p[1][0];
    const float4 c0 = MP_tex2D16intNoClip(x, y, sizex, source);
    const float lum0 = c0.x * params->lumr + c0.y * params->lumg + c0.z * params->lumb;
    const MPWindowSums a = MP_calcDetailWindow(x, y, sizex, sizey, source, lum0, r, step, params);
    const size_t i = ((size_t)y * (size_t)sizex + (size_t)x) * 3;
    if (!(a.w > 0.0f)) {
        dest[i] = source[i];
        dest[i + 1] = source[i + 1];
        dest[i + 2] = source[i + 2];
        return;
    }
    const float k = fmin(a.d / a.w * 32.0f, 1.0f);
    float pw = pow(k, clouds ? 0.05f + 1.95f * s : 0.05f + 1.45f * s);
    if (clouds)
        pw = pw * pw;
    float4 ec = a.c / a.w * (1.0f - pw) + c0 * pw;
    if (clouds) {
        ec = clamp(ec, 0.001f, 1.0f);
        ec = ec * (lum0 / (ec.x * params->lumr + ec.y * params->lumg + ec.z * params->lumb));
    }
    float v;
    SPLINECALL
    float4 e = v * ec + (1.0f - v) * c0;
    float4 res = MP_calcLayerMethodOpacity(c0, e, (int)params->p[3][0], params->p[3][1] * 0.01f);
    if (params->geometry_needed)
        res = MP_calcGeometryMethod(x, y + params->y_offset, sizex, params->height, 4, params, c0, res);
    res = clamp(res, 0.0f, 1.0f);
    dest[i] = (unsigned short)(res.x * 65535.0f);
    dest[i + 1] = (unsigned short)(res.y * 65535.0f);
    dest[i + 2] = (unsigned short)(res.z * 65535.0f);
}

#ifndef CL_DISABLE_PixelColorClouds
__kernel void MP_calcPixelColorClouds(const uint sizex, const uint sizey, __global unsigned short* source,
                                      __global unsigned short* dest, __global struct Params* params)
{
    MP_calcDetailDenoisePixel(sizex, sizey, source, dest, params, 1);
}
#endif
#ifndef CL_DISABLE_PixelDeNoiseBanding
__kernel void MP_calcPixelDeNoiseBanding(const uint sizex, const uint sizey, __global unsigned short* source,
                                         __global unsigned short* dest, __global struct Params* params)
{
    MP_calcDetailDenoisePixel(sizex, sizey, source, dest, params, 0);
}
#endif
