// Device program of the engine: shared constants, the parameter record, the
// per-pixel helpers and the OpenCL twins of the CPU operators of the same
// kernel names. The host puts the feature switches (FEATURE_FILTERLIST_...) and
// one CL_DISABLE_<name> switch per left-out kernel in front of this text.
//
// Every kernel has the signature
//   (const uint sizex, const uint sizey, __global unsigned short* source,
//    __global unsigned short* dest, __global struct Params* params)
// and computes destination pixel (get_global_id(0), get_global_id(1)) of the
// buffers it is given: the whole image, or one stripe whose first row is the
// image row params->y_offset (params->height is always the full height).

// ---- Sections (undefined: their kernels stay out of the device program) ----
//#define CL_COMPILE_ALG_HDR
//#define CL_COMPILE_ALG_FOCUS
//#define CL_COMPILE_ALG_TONEMAPPING

// ---- Variants of the shared blend and area-weight functions -----------------
#define TEST_LAYERMETHOD_V5
#define TEST_GEOMETRYMETHOD_V2

// ---- Tuning ------------------------------------------------------------------
#define DN_K1 1
#define DN_K2 2
#define DN_K3 2
#define KERNEL_EXPONENT (params->kernel_exponent)
#define STRUCTTYPE __global
// Spline response of a kernel at the luminance lum0, into v.
#define SPLINECALL v = MP_cubicSplineFromCoefficients(lum0, params);
#define USE_SPLINE_FROM_COEFFICIENT
#define MYLOG native_log
#define MYLOG2 native_log2
#define MYPOW native_powr
#define MYEXP native_exp
#define MYSQRT native_sqrt
#define MYNORMALIZE fast_normalize
#define HDR_WEIGHT_POWER 3.0f

// ---- Constants -----------------------------------------------------------------
#define MP_WB_EXPONENT 2.0f
#define MP_MAX_PARAMETER 11
#define MP_MAX_PARAMETERSETS 256
#define MP_MAX_GEOMETRYSETS 32
#define MP_GEOMETRY_SHARPNESS_EXP 0.08f
#define MP_GEOMETRY_LOW_CLIPPING 0.0025f
#define MP_MAX_HDR_KERNELSIZE 50
#define MP_MAX_TM_KERNELSIZE 500
#define MP_MAX_EH_KERNELSIZE 500
#define MP_MAX_BL_KERNELSIZE 500
#define MP_MAX_WH_KERNELSIZE 500
#define MP_MAX_LT_KERNELSIZE 50
#define MP_MAX_PA_KERNELSIZE 50
#define MP_MAX_CA_KERNELSIZE 30
#define MP_MAX_DN_KERNELSIZE 50
#define MP_MAX_KERNEL_HEIGHT 500
#define MP_KERNELSTRIPE_HEIGHT 500
#define MP_MAX_RB_KERNELSIZE 200
#define MP_MAX_WARP_KERNELSIZE 500
#define MP_HDR_MUL 65534.0f
#define MP_HDR_ADD 1.0f
#define MP_TM_MAKRO_MUL 1.3f
#define MP_TM_MIKRO_MUL 5.0f
#define MP_TM_DAMPBRIGHTNESS 0.7f
#define MP_PI 3.14159265358979f

// ---- Parameter record ------------------------------------------------------------
// Byte for byte the host's 13,760-byte record up to depthmapheight; the host
// writes exactly 13,760 bytes, so depthmap (4 bytes longer) is never read.
typedef struct Params
{
    int loopstep;
    float lumr;
    float lumg;
    float lumb;
    float lummin;
    float lummax;
    float previewscalingfactor;
    float kernel_exponent;
    float anim_count;
    float gpu_loopstep_mulitplier;
    float cpu_loopstep_mulitplier;
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    int panoramamode;
    int geometry_needed;
    int geometry_addidx[MP_MAX_GEOMETRYSETS];
    int geometry_addam;
    int geometry_subidx[MP_MAX_GEOMETRYSETS];
    int geometry_subam;
    int width;
    int height;
    int y_offset;
    float a[7];
    float b[7];
    float c[7];
    float d[7];
    float xp[7];
    float p[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    short lx[2 * MP_MAX_KERNEL_HEIGHT + 1];
    short lx_max;
    int depthmapwidth;
    int depthmapheight;
    char depthmap[8];
} Params;

#define MP_EPSILON 0.001f

// ---- Pixel reads ------------------------------------------------------------------
// Channels enter the 0..1 scale as value * (1 / 65535); w is 0.

float4 MP_tex2D16intClip(int x, int y, int sizex, int sizey, __global const unsigned short* texture)
{
    x = clamp(x, 0, sizex - 1);
    y = clamp(y, 0, sizey - 1);
    const size_t i = ((size_t)y * (size_t)sizex + (size_t)x) * 3;
    return (float4)((float)texture[i], (float)texture[i + 1], (float)texture[i + 2], 0.0f) * (1.0f / 65535.0f);
}

float4 MP_tex2D16intNoClip(int x, int y, int sizex, __global const unsigned short* texture)
{
    const size_t i = ((size_t)y * (size_t)sizex + (size_t)x) * 3;
    return (float4)((float)texture[i], (float)texture[i + 1], (float)texture[i + 2], 0.0f) * (1.0f / 65535.0f);
}

// Pixel 1 minus pixel 2, subtracted as integers.
float4 MP_tex2D16intdiffNoClip(int x1, int y1, int x2, int y2, int sizex, __global const unsigned short* texture)
{
    const size_t i = ((size_t)y1 * (size_t)sizex + (size_t)x1) * 3;
    const size_t j = ((size_t)y2 * (size_t)sizex + (size_t)x2) * 3;
    return (float4)((float)((int)texture[i] - (int)texture[j]),
                    (float)((int)texture[i + 1] - (int)texture[j + 1]),
                    (float)((int)texture[i + 2] - (int)texture[j + 2]), 0.0f) * (1.0f / 65535.0f);
}

// Horizontal wrap-around by one width (panorama mode); rows as given.
float4 MP_tex2D16intSeemless(int x, int y, int sizex, int sizey, __global const unsigned short* texture)
{
    if (x < 0)
        x += sizex;
    else if (x >= sizex)
        x -= sizex;
#ifdef MP_PANORAMA_VERTIKAL
    if (y < 0)
        y += sizey;
    else if (y >= sizey)
        y -= sizey;
#endif
    return MP_tex2D16intNoClip(x, y, sizex, texture);
}

// Bilinear read in floats, neighbours clamped to the image.
float4 MP_tex2D16intBilinear(float fx, float fy, int sizex, int sizey, __global const unsigned short* texture)
{
    const float flx = floor(fx);
    const float fly = floor(fy);
    const int x1 = clamp((int)flx, 0, sizex - 1);
    const int x2 = clamp((int)floor(fx + 1.0f), 0, sizex - 1);
    const int y1 = clamp((int)fly, 0, sizey - 1);
    const int y2 = clamp((int)floor(fy + 1.0f), 0, sizey - 1);
    const float dx = fx - flx;
    const float dy = fy - fly;
    const float4 p11 = MP_tex2D16intNoClip(x1, y1, sizex, texture);
    const float4 p12 = MP_tex2D16intNoClip(x1, y2, sizex, texture);
    const float4 p21 = MP_tex2D16intNoClip(x2, y1, sizex, texture);
    const float4 p22 = MP_tex2D16intNoClip(x2, y2, sizex, texture);
    return mix(mix(p11, p12, dy), mix(p21, p22, dy), dx);
}

// Pixel (x, y) of the destination as trunc(e * 65535) per channel; e already
// limited to 0..1.
void MP_storePixel16(int x, int y, uint sizex, __global unsigned short* dest, float4 e)
{
    const size_t i = ((size_t)y * (size_t)sizex + (size_t)x) * 3;
    dest[i] = (unsigned short)(e.x * 65535.0f);
    dest[i + 1] = (unsigned short)(e.y * 65535.0f);
    dest[i + 2] = (unsigned short)(e.z * 65535.0f);
}

// ---- Sampling step and spline ---------------------------------------------------------

// step = loopstep + kernelsize / (int)divisor; a divisor below 1 counts as 1
// and the step is at least 1, as on the CPU.
int MP_calcLoopstep(int loopstep, int kernelsize, float divisor)
{
    int div = (int)clamp(divisor, 0.0f, 1073741824.0f);
    if (div < 1)
        div = 1;
    return max(loopstep + kernelsize / div, 1);
}

// The curve whose coefficients the host put into the record, clamped to 0..1.
float MP_cubicSplineFromCoefficients(float x, STRUCTTYPE struct Params* params)
{
    int idx = 1;
    for (int i = 2; i <= 6; i++) {
        if (x >= params->xp[i])
            idx = i;
    }
    const float t = x - params->xp[idx];
    const float v = params->a[idx] + t * (params->b[idx] + t * (params->c[idx] + t * params->d[idx]));
    return clamp(v, 0.0f, 1.0f);
}

// ---- Blend modes -----------------------------------------------------------------------
#ifdef TEST_LAYERMETHOD_V5

// The effect e combined with the original o by blend mode `mode`; no opacity,
// no clamping. Mode 0 and unknown modes give e.
float4 MP_calcLayerMethod(float4 o, float4 e, int mode)
{
    const float4 one = (float4)(1.0f);
    const float4 two = (float4)(2.0f);
    const float4 pointFive = (float4)(0.5f);
    const float4 eps = (float4)(MP_EPSILON);
    const float mo = (o.x + o.y + o.z) * 0.3333f;
    const float me = (e.x + e.y + e.z) * 0.3333f;
    float4 r = e;
    switch (mode) {
#ifdef FEATURE_FILTERLIST_LAYEREFFECT
    case 1: r = fmax(o, e); break;
    case 2: r = fmin(o, e); break;
    case 3: r = o * e; break;
    case 4: r = (o + e) / two; break;
    case 5: r = sqrt(o * e * (o + e) / two); break;
    case 6: r = o + two * (e - o); break;
    case 7: r = fabs(e - o); break;
    case 8: r = one - fabs(one - e - o); break;
    case 9: r = one - (one - o) * (one - e); break;
    case 10: r = o + e - two * o * e; break;
    case 11: r = select(e * e / (o + eps), o * o / (e + eps), islessequal(o, e)); break;
    case 12: {
        const float4 f = fmax(e, (float4)(0.0f));
        r = select(f + (two * o - one) * (sqrt(f) - f), f + (two * o - one) * (f - f * f), islessequal(o, pointFive));
        break;
    }
    case 13: r = select(one - two * (one - o) * (one - e), two * o * e, islessequal(o, pointFive)); break;
    case 14: r = e / (one - o + eps); break;
    case 15: r = one - (one - e) / (o + eps); break;
    case 16: r = o + e; break;
    case 17: r = o + e - one; break;
    case 18: r = e + two * o - one; break;
    case 19:
    case 21: {
        const float4 vivid = select(e / (two * (one - o) + eps), one - (one - e) / (two * o + eps),
                                    islessequal(o, pointFive));
        r = mode == 19 ? vivid : round(vivid);
        break;
    }
    case 20: {
        const float4 lo = two * o - one;
        const float4 hi = two * o;
        r = select(select(e, hi, isgreater(e, hi)), lo, isless(e, lo));
        break;
    }
    case 22: r = e * e / (one - o + eps); break;
    case 23: r = o * o / (fmax(one - e, (float4)(0.0f)) + eps); break;
    case 24: r = fmin(o, e) - fmax(o, e) + one; break;
    case 25: r = e / (o + eps); break;
    case 26: r = sqrt(o * o * o + e * e * e); break;
    case 27: r = sqrt((o * o + e * e) / two); break;
    case 28: r = e - ((float4)(me) - o) / two; break;
    case 29: r = e + ((float4)(me) - o) / two; break;
    case 30: r = me < 0.5f ? two * o * e : one - two * (one - o) * (one - e); break;
    case 31: r = o + e * (one - e); break;
#endif
#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT
    case 32: r = mix(o, e, 1.0f - mo); break;
    case 33: r = mix(o, e, 1.0f - 2.0f * fabs(0.5f - mo)); break;
    case 34: r = mix(o, e, mo); break;
    case 35:
    case 36: {
        const float s = (fabs(mo - o.x) + fabs(mo - o.y) + fabs(mo - o.z)) * 0.333f;
        const float g = 1.0f - s;
        r = mix(o, e, mode == 35 ? g * g * g * g : pow(s, 0.25f));
        break;
    }
    case 37: r = (float4)(e.x, o.y, o.z, e.w); break;
    case 38: r = (float4)(o.x, e.y, o.z, e.w); break;
    case 39: r = (float4)(o.x, o.y, e.z, e.w); break;
    case 40: r = (float4)(o.x, e.y, e.z, e.w); break;
    case 41: r = (float4)(e.x, o.y, e.z, e.w); break;
    case 42: r = (float4)(e.x, e.y, o.z, e.w); break;
#endif
#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT2
    case 43: r = mix(o, e, (1.0f - mo) * (1.0f - mo)); break;
    case 44: r = mix(o, e, mo * mo); break;
    case 45: r = fmin(o + e, one); break;
    case 46: r = fmin(o + e * (1.0f - mo), one); break;
    case 47: r = fmin(e + fabs(e - o), one); break;
#endif
    default: break;
    }
    return r;
}

// The final pixel: blend (mode > 0), mix with the original by opacity, clamp.
float4 MP_calcLayerMethodOpacity(float4 o, float4 e, int mode, float opacity)
{
    if (mode > 0)
        e = MP_calcLayerMethod(o, e, mode);
    return clamp(mix(o, e, opacity), 0.0f, 1.0f);
}

#endif // TEST_LAYERMETHOD_V5

// ---- Area weighting ---------------------------------------------------------------------
#ifdef TEST_GEOMETRYMETHOD_V2

// Weight 0..1 of the operator's areas (row `row` of p) at pixel (x, y) of the
// buffer; y is a buffer row, y + y_offset the image row. Evaluated from the
// raw row values, no preparation.
float MP_calcGeometryMethodOpacity(int x, int y, int sizex, int sizey, int row, STRUCTTYPE struct Params* params)
{
    float add = -1.0f;
    float sub = -1.0f;
    int additive = 0;
    const float width = (float)params->width;
    const float fy = (float)(y + params->y_offset) / (float)params->height;
    const float fx = (float)x / width;
    const float fxl = (float)(x - params->width) / width;
    const float fxr = (float)(x + params->width) / width;
    const int count = min(params->geometry_needed, MP_MAX_GEOMETRYSETS);
    for (int i = 0; i < count; i++) {
        STRUCTTYPE const float* area = &params->p[row][8 * i];
        const float type = area[0];
        if (type == 0.0f)
            continue;
        if (type == 1.0f)
            additive = 1;
        const float dy = fabs(fy - area[7]) / area[2];
        if (!(dy <= 1.0f))
            continue;
        const float cx = area[6];
        float dx = fabs(fx - cx);
        if (params->panoramamode)
            dx = fmin(fmin(cx - fxl, dx), fxr - cx);
        dx = dx / area[1];
        if (!(dx < 1.0f))
            continue;
        const float shape = 0.001f + 0.999f * area[4];
        const float n = shape < 0.5f ? 2.0f * shape + 1.0f : (8.0f * (shape - 0.5f)) * (8.0f * (shape - 0.5f)) + 2.0f;
        const float h = 0.001f + (1.0f - area[3]) * 1.999f;
        const float L = pow(dx, n) + pow(dy, n);
        if (!(L <= 1.0f))
            continue;
        const float v = area[5] * pow(1.0f - pow(L, 1.0f / (n * MP_GEOMETRY_SHARPNESS_EXP + 0.92f)), h);
        if (type == 1.0f)
            add = fmax(add, v);
        else
            sub = fmax(sub, v);
    }
    if (add < 0.0f)
        add = additive ? 0.0f : 1.0f;
    if (sub >= 0.0f)
        add -= sub;
    if (add < MP_GEOMETRY_LOW_CLIPPING)
        return 0.0f;
    return clamp(add, 0.0f, 1.0f);
}

// weight * e + (1 - weight) * o, no clamping.
float4 MP_calcGeometryMethodBlend(float4 o, float4 e, float weight)
{
    return weight * e + (1.0f - weight) * o;
}

// The area weight at (x, y) and the mix of original and effect by it.
float4 MP_calcGeometryMethod(int x, int y, int sizex, int sizey, int row, STRUCTTYPE struct Params* params,
                             float4 o, float4 e)
{
    return MP_calcGeometryMethodBlend(o, e, MP_calcGeometryMethodOpacity(x, y, sizex, sizey, row, params));
}

#endif // TEST_GEOMETRYMETHOD_V2

// ---- Kernels ---------------------------------------------------------------------------------
// Each kernel's body is written together with the CPU driver of the same name,
// within its block below, and computes that driver's pixels.

// Source space -> XYZ by row 3 of p, XYZ -> output space by row 4 (both
// row-major 3 x 3), in floats; the CPU driver computes the same in fixed point.
__kernel void MP_calcPixelColorSpaceConversion(const uint sizex, const uint sizey, __global unsigned short* source,
                                               __global unsigned short* dest, __global struct Params* params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    __global const float* m1 = params->p[3];
    __global const float* m2 = params->p[4];
    const float4 o = MP_tex2D16intNoClip(x, y, sizex, source);
    const float cx = m1[0] * o.x + m1[1] * o.y + m1[2] * o.z;
    const float cy = m1[3] * o.x + m1[4] * o.y + m1[5] * o.z;
    const float cz = m1[6] * o.x + m1[7] * o.y + m1[8] * o.z;
    const float4 r = clamp((float4)(m2[0] * cx + m2[1] * cy + m2[2] * cz, m2[3] * cx + m2[4] * cy + m2[5] * cz,
                                    m2[6] * cx + m2[7] * cy + m2[8] * cz, 0.0f),
                           0.0f, 1.0f);
    const size_t i = ((size_t)y * (size_t)sizex + (size_t)x) * 3;
    dest[i] = (unsigned short)(r.x * 65535.0f);
    dest[i + 1] = (unsigned short)(r.y * 65535.0f);
    dest[i + 2] = (unsigned short)(r.z * 65535.0f);
}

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
#ifndef CL_DISABLE_PixelSyntheticExposePicture
// Row 0 = exposure change (0.5 none): each channel x becomes x * lum0^(vex - 1)
// + vadd, lum0 the pixel's luminance + 0.001 (limited to 0..1 as the CPU
// driver's table index is).
__kernel void MP_calcPixelSyntheticExposePicture(const uint sizex, const uint sizey, __global unsigned short* source,
                                                 __global unsigned short* dest, __global struct Params* params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    const float s = params->p[0][0];
    float vex, vadd;
    if (s > 0.5f) {
        const float d = (s - 0.5f) * 2.0f;
        vex = 1.0f / (1.0f + 2.0f * d);
        vadd = 0.5f * d;
    } else {
        const float d = (0.5f - s) * 2.0f;
        vex = 1.0f + 2.0f * d;
        vadd = -0.125f * d;
    }
    const float4 o = MP_tex2D16intNoClip(x, y, sizex, source);
    const float lum0 = clamp(o.y * params->lumg + o.x * params->lumr + o.z * params->lumb + 0.001f, 0.0f, 1.0f);
    const float m = pow(lum0, vex - 1.0f);
    const float4 r = clamp(o * m + (float4)(vadd), 0.0f, 1.0f);
    const size_t i = ((size_t)y * (size_t)sizex + (size_t)x) * 3;
    dest[i] = (unsigned short)(r.x * 65535.0f);
    dest[i + 1] = (unsigned short)(r.y * 65535.0f);
    dest[i + 2] = (unsigned short)(r.z * 65535.0f);
}
#endif
#ifndef CL_DISABLE_PixelReExposePicture
// Row 0 = exposure the image has, row 1 = the one wanted: every channel is
// raised to ((1.5 - row 1) / (1.5 - row 0))^1.3.
__kernel void MP_calcPixelReExposePicture(const uint sizex, const uint sizey, __global unsigned short* source,
                                          __global unsigned short* dest, __global struct Params* params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    const float a = pow(1.5f - params->p[0][0], 1.3f);
    const float b = pow(1.5f - params->p[1][0], 1.3f);
    const float e = (1.0f / a) * b;
    const float4 o = MP_tex2D16intNoClip(x, y, sizex, source);
    const float4 r = clamp(pow(o, (float4)(e)), 0.0f, 1.0f);
    const size_t i = ((size_t)y * (size_t)sizex + (size_t)x) * 3;
    dest[i] = (unsigned short)(r.x * 65535.0f);
    dest[i + 1] = (unsigned short)(r.y * 65535.0f);
    dest[i + 2] = (unsigned short)(r.z * 65535.0f);
}
#endif
#ifndef CL_DISABLE_Pixelbwpoint
// Every channel stretched from lummin..lummax to 0..1; levels that are equal
// or crossed leave the pixel as it is.
__kernel void MP_calcPixelbwpoint(const uint sizex, const uint sizey, __global unsigned short* source,
                                  __global unsigned short* dest, __global struct Params* params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    const size_t i = ((size_t)y * (size_t)sizex + (size_t)x) * 3;
    const float lo = params->lummin;
    const float d = params->lummax - lo;
    if (!(d > 0.0f)) {
        dest[i] = source[i];
        dest[i + 1] = source[i + 1];
        dest[i + 2] = source[i + 2];
        return;
    }
    const float f = 1.0f / d;
    const float4 o = MP_tex2D16intNoClip(x, y, sizex, source);
    const float4 r = clamp(f * (o - (float4)(lo)), 0.0f, 1.0f);
    dest[i] = (unsigned short)(r.x * 65535.0f);
    dest[i + 1] = (unsigned short)(r.y * 65535.0f);
    dest[i + 2] = (unsigned short)(r.z * 65535.0f);
}
#endif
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
#ifndef CL_DISABLE_PixelPencilPaint
// MP_calcPixelPencilPaint: body written with its operator.
#endif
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
// Kernels of the disable list (Sharpen, ColorIntensity, ...) may be added in
// blocks of the same form; the host's switches keep them out of the program.

#ifdef CL_COMPILE_ALG_HDR
// HDR weight kernels: written with their operators.
#endif // CL_COMPILE_ALG_HDR

#ifdef CL_COMPILE_ALG_FOCUS
// Focus-stacking kernels: written with their operators.
#endif // CL_COMPILE_ALG_FOCUS
