#ifndef CL_DISABLE_PixelHDLumSharpen
// Luminance non-local means without tables: patch distances normalised by
// each patch's own weight sum, the similarity exp(-(m / h)²) computed, h with
// 0.2 where the CPU driver uses 0.09, and the result 2 c0 - estimate without
// the CPU's extra 0.2 (c0 - estimate). Quality table as on the CPU.
__kernel void MP_calcPixelHDLumSharpen(const uint sizex, const uint sizey, __global unsigned short* source,
                                       __global unsigned short* dest, __global struct Params* params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    const int W = (int)sizex;
    const int H = (int)sizey;
    if (x >= W || y >= H)
        return;
    const float psf = params->previewscalingfactor;
    const float n = params->p[0][0] * params->p[0][0] * psf;
    const float h = 0.000001f + 0.2f * n * (1.0f - sqrt(fmax(1.0f - psf, 0.0f)));
    const int q = clamp((int)(params->p[1][0] * 9.0f + 0.1f), 0, 9);
    const int K = q < 2 ? 1 : 2;
    const int L = q + 1;
    const int kx0 = max(-K, -x), kx1 = min(K, W - 1 - x);
    const int ky0 = max(-K, -y), ky1 = min(K, H - 1 - y);
    const float4 c0 = MP_tex2D16intNoClip(x, y, W, source);
    float sw = 0.0f;
    float4 sc = (float4)(0.0f);
    const int cy0 = max(y - L, -ky0), cy1 = min(y + L, H - 1 - ky1);
    for (int cy = cy0; cy <= cy1; ++cy) {
        const int l = L - abs(cy - y);
        const int cx0 = max(x - l, -kx0), cx1 = min(x + l, W - 1 - kx1);
        for (int cx = cx0; cx <= cx1; ++cx) {
            float d = 0.0f, wt = 0.0f;
            for (int dy = ky0; dy <= ky1; ++dy) {
                const int m = K - abs(dy);
                const int dx0 = max(kx0, -m), dx1 = min(kx1, m);
                for (int dx = dx0; dx <= dx1; ++dx) {
                    const float w = MYEXP(-(float)(dx * dx + dy * dy));
                    const float4 a = MP_tex2D16intNoClip(cx + dx, cy + dy, W, source);
                    const float4 b = MP_tex2D16intNoClip(x + dx, y + dy, W, source);
                    const float diff = (a.x - b.x) * params->lumr + (a.y - b.y) * params->lumg +
                                       (a.z - b.z) * params->lumb;
                    d += w * diff * diff;
                    wt += w;
                }
            }
            const float mq = d / wt / h;
            const float cw = MYEXP(-mq * mq);
            sw += cw;
            sc += cw * MP_tex2D16intNoClip(cx, cy, W, source);
        }
    }
    const float4 est = sc / sw;
    const float lum0 = c0.x * params->lumr + c0.y * params->lumg + c0.z * params->lumb;
    float v;
    SPLINECALL
    const float4 e = (2.0f * c0 - est) * v + c0 * (1.0f - v);
    float4 res = MP_calcLayerMethodOpacity(c0, e, (int)params->p[3][0], params->p[3][1] * 0.01f);
    if (params->geometry_needed)
        res = MP_calcGeometryMethod(x, y + params->y_offset, W, params->height, 4, params, c0, res);
    res = clamp(res, 0.0f, 1.0f);
    const size_t i = ((size_t)y * (size_t)W + (size_t)x) * 3;
    dest[i] = (unsigned short)(res.x * 65535.0f);
    dest[i + 1] = (unsigned short)(res.y * 65535.0f);
    dest[i + 2] = (unsigned short)(res.z * 65535.0f);
}
#endif
