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

