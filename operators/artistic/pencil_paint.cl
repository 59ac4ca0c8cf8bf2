#ifndef CL_DISABLE_PixelPencilPaint
// The CPU driver's pencil drawing: the same 14-bit integer luminances and the
// same mirrored difference (a negative difference -d counts as d - 1), so the
// edge mean sums the same terms; the powers d^e and E'^h and the masking
// curve are computed instead of looked up. Rows are cut at the image edges
// and at the edges of the uploaded stripe (whose halo rows are not kept).
int MP_pencilLuminance(__global const unsigned short* s, int wr, int wg, int wb)
{
    return (wr * (int)s[0] + wg * (int)s[1] + wb * (int)s[2]) >> 14;
}

__kernel void MP_calcPixelPencilPaint(const uint sizex, const uint sizey, __global unsigned short* source,
                                      __global unsigned short* dest, __global struct Params* params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    const int W = (int)sizex;
    const int SH = (int)sizey;
    const int H = params->height;
    const int gy = y + params->y_offset;
    const float scaled = 25.0f * params->previewscalingfactor * params->unit_kernel_multiplier;
    const int r = scaled > 2.0f ? (int)fmin(scaled, (float)MP_MAX_KERNEL_HEIGHT) : 2;
    const float pw = isnan(params->p[0][0]) ? 0.0f : clamp(params->p[0][0], 0.0f, 1.0f);
    const float ph = isnan(params->p[1][0]) ? 0.0f : clamp(params->p[1][0], 0.0f, 1.0f);
    const float e = 1.0f - (0.16f * pw + 0.74f) + 0.001f;
    const float h = (1.0f - ph) * 0.5f + 0.4f;
    const int wr = (int)(params->lumr * 16384.0f);
    const int wg = (int)(params->lumg * 16384.0f);
    const int wb = (int)(params->lumb * 16384.0f);
    const size_t centre = ((size_t)y * (size_t)W + (size_t)x) * 3;
    const int y0 = MP_pencilLuminance(source + centre, wr, wg, wb);
    const int top = max(max(-r, -gy), -y);
    const int bottom = min(min(r, H - 1 - gy), SH - 1 - y);
    float sum = 0.0f;
    int n = 0;
    for (int dy = top; dy <= bottom; dy++) {
        const int lx = clamp((int)params->lx[MP_MAX_KERNEL_HEIGHT + dy], 0, MP_MAX_KERNEL_HEIGHT);
        __global const unsigned short* row = source + (size_t)(y + dy) * (size_t)W * 3;
        int a = -lx, b = lx;
        if (!params->panoramamode) {
            a = max(a, -x);
            b = min(b, W - 1 - x);
        }
        for (int dx = a; dx <= b; dx++) {
            int c = x + dx;
            if (params->panoramamode) {
                c %= W;
                if (c < 0)
                    c += W;
            }
            int d = MP_pencilLuminance(row + (size_t)c * 3, wr, wg, wb) - y0;
            if (d < 0)
                d = -d - 1;
            sum += pow((float)d * (1.0f / 65535.0f), e);
        }
        n += b - a + 1;
    }
    const float E = n > 0 ? sum / (float)n : 0.0f;
    const float ep = (E - 0.4f) * 1.66666f;
    const float F = ep >= 0.0f ? pow(fmin(ep, 1.0f), h) : 0.0f;
    const float lum0 = (float)y0 * (1.0f / 65535.0f);
    const float4 c0 = MP_tex2D16intNoClip(x, y, W, source);
    float v;
    SPLINECALL
    float4 o = (float4)(v * (1.0f - F)) + (1.0f - v) * c0;
    const int mode = (int)params->p[3][0];
    const float opacity = params->p[3][1] * 0.01f;
    if (mode > 0 || opacity < 1.0f || params->geometry_needed != 0) {
        const float g = params->geometry_needed != 0 ? MP_calcGeometryMethodOpacity(x, y, W, SH, 4, params) : 1.0f;
        if (g > 0.0f) {
            o = MP_calcLayerMethodOpacity(c0, o, mode, opacity);
            o = MP_calcGeometryMethodBlend(c0, o, g);
        } else {
            o = c0;
        }
    }
    MP_storePixel16(x, y, sizex, dest, clamp(o, 0.0f, 1.0f));
}
#endif
