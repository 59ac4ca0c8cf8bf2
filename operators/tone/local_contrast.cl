#ifndef CL_DISABLE_PixelLocalContrast
// The CPU driver's local contrast with the device's own choices: the loop
// step from gpu_loopstep_mulitplier, the spatial weight exp(-(kx² + ky²) / r²)
// (half the CPU kernel's width), the range weight 1 / (|l0 - l1| + 0.01) on
// float luminances, rows always limited as without panorama, columns wrapped
// once in panorama mode, and the masked worker's pixel formula everywhere.
__kernel void MP_calcPixelLocalContrast(const uint sizex, const uint sizey, __global unsigned short* source,
                                        __global unsigned short* dest, __global struct Params* params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    const int W = (int)sizex;
    const int H = params->height;
    const int gy = y + params->y_offset;
    const float raw = params->previewscalingfactor * (params->p[0][0] * (float)MP_MAX_BL_KERNELSIZE) *
                      params->unit_kernel_multiplier;
    const int r0 = (int)clamp(raw, 0.0f, (float)MP_MAX_BL_KERNELSIZE);
    const int s = MP_calcLoopstep(params->loopstep, r0, params->gpu_loopstep_mulitplier);
    const int r = max(r0 - r0 % s, 1);
    const float k = (params->p[1][0] - 0.25f) * 5.0f;
    const float rr = (float)(r * r);
    const float4 c0 = MP_tex2D16intNoClip(x, y, W, source);
    const float l0 = params->lumr * c0.x + params->lumg * c0.y + params->lumb * c0.z;
    float sw = 0.0f, sl = 0.0f;
    int ky0 = -r;
    while (gy + ky0 < 0)
        ky0 += s;
    const int ky1 = min(r, H - 1 - gy);
    for (int ky = ky0; ky <= ky1; ky += s) {
        const int hw = clamp((int)params->lx[MP_MAX_KERNEL_HEIGHT + ky], 0, MP_MAX_BL_KERNELSIZE);
        int kx0 = -hw, kx1 = hw;
        if (!params->panoramamode) {
            while (x + kx0 < 0)
                kx0 += s;
            kx1 = min(hw, W - 1 - x);
        }
        for (int kx = kx0; kx <= kx1; kx += s) {
            const float4 c1 = params->panoramamode ? MP_tex2D16intSeemless(x + kx, y + ky, W, (int)sizey, source)
                                                   : MP_tex2D16intNoClip(x + kx, y + ky, W, source);
            const float l1 = params->lumr * c1.x + params->lumg * c1.y + params->lumb * c1.z;
            const float w = exp(-(float)(kx * kx + ky * ky) / rr) / (fabs(l0 - l1) + 0.01f);
            sw += w;
            sl += w * l1;
        }
    }
    float4 e = c0;
    const float g = MP_calcGeometryMethodOpacity(x, y, W, (int)sizey, 4, params);
    if (g > 0.0f && sw > 0.0f) {
        const float d = l0 - sl / sw;
        const float ad = fabs(d);
        const float pw = pow(ad, 1.0f + 4.0f * ad) * k;
        const float l1 = d >= 0.0f ? l0 + pw : l0 - pw;
        const float ratio = l1 / (l0 + MP_EPSILON);
        const float lum0 = l0;
        float v;
        SPLINECALL
        e = clamp(c0 * ratio, 0.0f, 1.0f) * v + c0 * (1.0f - v);
        e = MP_calcLayerMethodOpacity(c0, e, (int)params->p[3][0], params->p[3][1] * 0.01f);
        e = MP_calcGeometryMethodBlend(c0, e, g);
    }
    e = clamp(e, 0.0f, 1.0f);
    MP_storePixel16(x, y, sizex, dest, e);
}
#endif
