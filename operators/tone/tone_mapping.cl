#ifdef CL_COMPILE_ALG_TONEMAPPING
// Tone-mapping helper functions and kernels. The engine never defines
// CL_COMPILE_ALG_TONEMAPPING and switches every one of these kernels off, so
// the CPU drivers of the same names always run. Where these differ from the
// CPU drivers, they do so on purpose and stay so:
// - the spatial weight exp(-(kx² + ky²) / r²) is computed, for every operator;
// - the neighbours' luminance and the range weight 1 / (|lum0 - lum1| + 0.001)
//   come from the float colours (no 16-bit luminance plane);
// - the colour sums start at 0.01 in 0..1 units;
// - the first row is raised by the step in panorama mode as well;
// - tone compression, edge protection (clamped to 0..1) and the mask curve
//   are computed exactly, without tables;
// - the detail stage of rows 3 and 4 (MP_TM_MAKRO_MUL, MP_TM_MIKRO_MUL) is
//   left out, as MP_TM_ALLOWDETAIL is never defined;
// - the per-operator strengths and gains differ as noted at each operator.

#define MP_TM_MEANDIFF 0
#define MP_TM_MEANLOG 1
#define MP_TM_MEANLIN 2
#define MP_TM_MEANEXP 3
#define MP_TM_FATTAL 4
#define MP_TM_INTENSE 5
#define MP_TM_GRADLUM 6
#define MP_TM_CONSTGRADLUM 7
#define MP_TM_SIGMOID 8
#define MP_TM_LUMMEANGRAD 9

// Bilateral sums of one pixel: weight, luminance, absolute and signed
// distance, signed square-root distance, colour.
typedef struct TMSums
{
    float w, l, d, s, t;
    float4 c;
} TMSums;

float MP_TMlum(float4 c, STRUCTTYPE struct Params* params)
{
    return c.x * params->lumr + c.y * params->lumg + c.z * params->lumb;
}

TMSums MP_calcTMNeighbourhood(int x, int y, int sizex, int sizey, __global const unsigned short* source, float lum0,
                              int r, int step, STRUCTTYPE struct Params* params)
{
    TMSums a;
    a.w = a.l = a.d = a.s = a.t = 0.0f;
    a.c = (float4)(0.01f, 0.01f, 0.01f, 0.0f);
    const float rr = (float)(r * r);
    int ky0 = -r;
    while (y + ky0 < 0)
        ky0 += step;
    const int ky1 = min(r, sizey - 1 - y);
    for (int ky = ky0; ky <= ky1; ky += step) {
        const int n = clamp((int)params->lx[MP_MAX_KERNEL_HEIGHT + ky], 0, r);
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
            const float lum1 = MP_TMlum(c1, params);
            const float d = lum0 - lum1;
            const float w = MYEXP(-(float)(kx * kx + ky * ky) / rr) / (fabs(d) + MP_EPSILON);
            a.w += w;
            a.l += w * lum1;
            a.d += w * fabs(d);
            a.s += w * d;
            a.t += w * sign(d) * MYSQRT(fabs(d));
            a.c += w * c1;
        }
    }
    return a;
}

float4 MP_calcTMtonecompression(float4 c, float lum0, float licomp)
{
    const float v = licomp * 0.99f + 0.01f;
    const float g = lum0 - (1.0f - v);
    if (!(g > 0.0f))
        return c;
    const float s = g / v;
    return s * pow(c, (float4)(1.0f + 0.999f * licomp + 0.001f)) + (1.0f - s) * c;
}

float4 MP_calcTMdampdarkcompression(float4 c0b, float4 e, float lum0, STRUCTTYPE struct Params* params)
{
    const float a = (0.5f - lum0) * 2.0f;
    const float a3 = a * a * a;
    const float t = a3 * a3;
    const float u = 1.0f - t;
    const float v = 1.0f - MP_TM_DAMPBRIGHTNESS * clamp(MP_TMlum(e, params), 0.0f, 1.0f);
    return c0b * (t + u * (1.0f - v)) + e * (u * v);
}

float4 MP_calcTMedgeprotect(float4 c0b, float4 e, float lumdist, float strength, STRUCTTYPE struct Params* params)
{
    if (!(params->tmedgeprotectmul >= 0.001f))
        return e;
    const float p = clamp(1.0f - params->tmedgeprotectmul * pow(lumdist * strength, params->tmedgeprotectexp),
                          0.0f, 1.0f);
    return p * e + (1.0f - p) * c0b;
}

// The strength each operator takes from row 1.
float MP_TMstrength(int op, float p1)
{
    if (op == MP_TM_MEANDIFF)
        return 0.99f * p1 + 0.01f;
    if (op == MP_TM_CONSTGRADLUM || op == MP_TM_SIGMOID || op == MP_TM_LUMMEANGRAD)
        return p1 + 0.001f;
    return p1;  // the CPU drivers add 0.001 here
}

// One pixel of the tone-mapping operator `op`.
void MP_calcTMPixel(const uint sizex, const uint sizey, __global unsigned short* source,
                    __global unsigned short* dest, STRUCTTYPE struct Params* params, int op)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    int r = (int)(params->previewscalingfactor * (params->p[0][0] * (float)MP_MAX_TM_KERNELSIZE) *
                  params->unit_kernel_multiplier);
    r = clamp(r, 0, MP_MAX_KERNEL_HEIGHT);
    const int step = MP_calcLoopstep(params->loopstep, r, params->gpu_loopstep_mulitplier);
    r -= r % step;
    r = max(r, 1);
    const float st = MP_TMstrength(op, params->p[1][0]);
    const float licomp = params->p[2][0];

    const float4 c0 = MP_tex2D16intNoClip(x, y, sizex, source);
    const float lum0 = MP_TMlum(c0, params);
    const TMSums a = MP_calcTMNeighbourhood(x, y, sizex, sizey, source, lum0, r, step, params);
    const float lumsum = a.l / a.w;
    const float lumdist = a.d / a.w;
    const float sdist = a.s / a.w;
    const float lumdet = a.t / a.w;
    const float4 ca = a.c / a.w;
    const float4 c0b = MP_calcTMtonecompression(c0, lum0, licomp);

    float4 e = c0b;
    switch (op) {
    case MP_TM_MEANDIFF: {
        const float v = 1.0f / MYSQRT(MYSQRT(ca.x * ca.y * ca.z + 0.001f));
        const float g = st * (lum0 + 0.001f) / (lumsum + 0.001f);
        e = g * v * ca + (1.0f - st) * c0b;
        break;
    }
    case MP_TM_MEANLOG: {  // exact logarithms, no guard for a zero mean
        const float s = 0.999f * st + 0.001f;
        e = pow(MYLOG2(1.0f + s + 0.001f) / MYLOG2(1.0f + lumsum), s) * c0b;
        break;
    }
    case MP_TM_MEANLIN: {  // c0b + 0.001 normalised over four components
        const float m = clamp(lumsum - lumdet, 0.0f, 1.0f);
        const float len = length(c0b + (float4)(0.001f));
        e = (st * (lum0 + 1.0f) / (len * (m + 1.0f)) + (1.0f - st)) * c0b;
        break;
    }
    case MP_TM_MEANEXP: {  // no guard for a zero mean
        const float s = 0.999f * st + 0.001f;
        e = pow((lum0 + s) * 0.75f / lumsum, 1.5f * s) * c0b;
        break;
    }
    case MP_TM_FATTAL: {
        const float v = (st > 0.0f && lumsum > 0.0f) ? pow(lumsum / st, lumdist + 0.05f) * (st / lumsum) : 0.0f;
        e = ((1.0f - st) + st * v) * c0b;
        break;
    }
    case MP_TM_INTENSE: {
        const float q = lum0 > 0.0f ? (st * 0.4f + 0.1f) / lum0 * 1.5f : 0.0f;
        e = pow(c0b * q, (float4)(1.5f - lum0));
        break;
    }
    case MP_TM_GRADLUM: {  // the unit colour without the 0.001 term
        const float tm = st * 0.99f;
        const float ia = 1.0f / (lum0 + 0.01f);
        const float v = lumsum * ia * lumdist;
        const float len = length(c0b.xyz);
        const float4 unit = len > 0.0f ? c0b / len : (float4)(0.0f);
        e = (c0b * (1.0f - tm) + c0b * 0.75f * ia * tm) * (1.0f - v) + unit * v;
        break;
    }
    case MP_TM_CONSTGRADLUM: {
        const float q = MYSQRT(MYSQRT(lumdist));
        e = ((1.0f - st) + st * (q + (1.0f - q) * 0.75f / (lumsum + 0.01f))) * c0b;
        break;
    }
    case MP_TM_SIGMOID: {
        const float len = MYSQRT(dot(c0b.xyz, c0b.xyz) + 0.001f);
        const float t = lum0 > 0.0f ? MYLOG2(1.0f + lum0) : 0.001f;
        const float xs = 16.0f * sdist - (8.0f * t - 4.0f);
        e = ((1.0f - st) + st * 0.5f * (1.0f / len + 1.0f) * lum0 * (1.0f + MYEXP(xs))) * c0b;
        break;
    }
    default: {  // MP_TM_LUMMEANGRAD
        const float ia = 1.0f / (lumsum + 0.01f);
        const float pk = pow(fabs(sdist), 1.0f - st * 0.5f);
        e = ((1.0f - st) + st * (sdist >= 0.0f ? ia + pk : ia - pk)) * c0b;
        break;
    }
    }

    e = MP_calcTMdampdarkcompression(c0b, e, lum0, params);
    e = MP_calcTMedgeprotect(c0b, e, lumdist, st, params);
    float v;
    SPLINECALL
    e = v * e + (1.0f - v) * c0;
    const int mode = (int)params->p[6][0];
    float4 res = MP_calcLayerMethodOpacity(c0, e, mode, params->p[6][1] * 0.01f);
    if (params->geometry_needed)
        res = MP_calcGeometryMethod(x, y, sizex, sizey, 7, params, c0, res);
    res = clamp(res, 0.0f, 1.0f);
    const size_t i = ((size_t)y * (size_t)sizex + (size_t)x) * 3;
    dest[i] = (unsigned short)(res.x * 65535.0f);
    dest[i + 1] = (unsigned short)(res.y * 65535.0f);
    dest[i + 2] = (unsigned short)(res.z * 65535.0f);
}

#define MP_TM_KERNEL(name, op)                                                                                   \
    __kernel void name(const uint sizex, const uint sizey, __global unsigned short* source,                      \
                       __global unsigned short* dest, __global struct Params* params)                             \
    {                                                                                                             \
        MP_calcTMPixel(sizex, sizey, source, dest, params, op);                                                   \
    }

#ifndef CL_DISABLE_PixelTMmeandiff
MP_TM_KERNEL(MP_calcPixelTMmeandiff, MP_TM_MEANDIFF)
#endif
#ifndef CL_DISABLE_PixelTMmeanlog
MP_TM_KERNEL(MP_calcPixelTMmeanlog, MP_TM_MEANLOG)
#endif
#ifndef CL_DISABLE_PixelTMmeanlin
MP_TM_KERNEL(MP_calcPixelTMmeanlin, MP_TM_MEANLIN)
#endif
#ifndef CL_DISABLE_PixelTMmeanexp
MP_TM_KERNEL(MP_calcPixelTMmeanexp, MP_TM_MEANEXP)
#endif
#ifndef CL_DISABLE_PixelTMfattal
MP_TM_KERNEL(MP_calcPixelTMfattal, MP_TM_FATTAL)
#endif
#ifndef CL_DISABLE_PixelTMintense
MP_TM_KERNEL(MP_calcPixelTMintense, MP_TM_INTENSE)
#endif
#ifndef CL_DISABLE_PixelTMgradlum
MP_TM_KERNEL(MP_calcPixelTMgradlum, MP_TM_GRADLUM)
#endif
#ifndef CL_DISABLE_PixelTMconstgradlum
MP_TM_KERNEL(MP_calcPixelTMconstgradlum, MP_TM_CONSTGRADLUM)
#endif
#ifndef CL_DISABLE_PixelTMsigmoid
MP_TM_KERNEL(MP_calcPixelTMsigmoid, MP_TM_SIGMOID)
#endif
#ifndef CL_DISABLE_PixelTMlummeangrad
MP_TM_KERNEL(MP_calcPixelTMlummeangrad, MP_TM_LUMMEANGRAD)
#endif
#endif // CL_COMPILE_ALG_TONEMAPPING

