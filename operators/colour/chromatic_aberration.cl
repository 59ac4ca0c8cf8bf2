#ifndef CL_DISABLE_PixelChromaticAberration
// The CPU driver's colour-fringe measure with both weights computed
// (exp(-(kx² + ky²) / m²) and 1 / (|lum0 - lum1| + 0.05)), the luminance from
// the float colours and the channel differences summed on fractions.
__kernel void MP_calcPixelChromaticAberration(const uint sizex, const uint sizey, __global unsigned short* source,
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
    const float mf = params->p[0][0] * (float)MP_MAX_CA_KERNELSIZE * params->previewscalingfactor *
                     params->unit_kernel_multiplier;
    const int m = max(1, (int)clamp(mf, 0.0f, (float)MP_MAX_BL_KERNELSIZE));
    const float k = params->p[1][0] * 20.0f;
    const float mm = (float)(m * m);
    const float4 c0 = MP_tex2D16intNoClip(x, y, W, source);
    const float lum0 = params->lumr * c0.x + params->lumg * c0.y + params->lumb * c0.z;
    float sd = 0.0f, sc = 0.0f;
    const int ky0 = max(-m, -gy), ky1 = min(m, H - 1 - gy);
    for (int ky = ky0; ky <= ky1; ky++) {
        const int hw = clamp((int)params->lx[MP_MAX_KERNEL_HEIGHT + ky], 0, MP_MAX_BL_KERNELSIZE);
        int kx0 = -hw, kx1 = hw;
        if (!params->panoramamode) {
            kx0 = max(-hw, -x);
            kx1 = min(hw, W - 1 - x);
        }
        for (int kx = kx0; kx <= kx1; kx++) {
            const int sx = ((x + kx) % W + W) % W;
            const float4 c1 = MP_tex2D16intNoClip(sx, y + ky, W, source);
            const float lum1 = params->lumr * c1.x + params->lumg * c1.y + params->lumb * c1.z;
            const float d = exp(-(float)(kx * kx + ky * ky) / mm) / (fabs(lum0 - lum1) + 0.05f);
            const float4 a = fabs(c1 - c0);
            sd += d;
            sc += (a.x + a.y + a.z) * 0.3333f * d;
        }
    }
    float4 e = c0;
    if (sd > 0.0f) {
        const float v = clamp((sc / sd - 0.02f) * k, 0.0f, 1.0f);
        e = c0 * (1.0f - v) + (float4)(lum0) * v;
    }
    e = MP_calcLayerMethodOpacity(c0, e, (int)params->p[2][0], params->p[2][1] * 0.01f);
    e = clamp(MP_calcGeometryMethod(x, y, W, (int)sizey, 3, params, c0, e), 0.0f, 1.0f);
    MP_storePixel16(x, y, sizex, dest, e);
}
#endif
