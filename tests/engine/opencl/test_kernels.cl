// Test-only device kernels, appended to the program resource by the tests.
// Never part of the program's own device source.

// Stand-in with a real kernel name whose halo rule the property tables know:
// mixes each pixel with the pixels `reach` image rows above and below
// (the first value of row TEST_REACH_ROW, clamped to the image; the host's
// kTestReachRow). A read outside the uploaded rows writes a
// marker, so a stripe with too little halo shows.
#define TEST_REACH_ROW 6

__kernel void MP_calcPixelLocalContrast(const uint sizex, const uint sizey, __global unsigned short* source,
                                        __global unsigned short* dest, __global struct Params* params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    const int reach = (int)params->p[TEST_REACH_ROW][0];
    const int gy = y + params->y_offset;
    const int upRow = clamp(gy - reach, 0, params->height - 1) - params->y_offset;
    const int downRow = clamp(gy + reach, 0, params->height - 1) - params->y_offset;
    const size_t o = ((size_t)y * sizex + x) * 3;
    if (upRow < 0 || downRow >= (int)sizey) {
        dest[o] = 0xFFFF;
        dest[o + 1] = 0;
        dest[o + 2] = 0xFFFF;
        return;
    }
    const size_t u = ((size_t)upRow * sizex + x) * 3;
    const size_t d = ((size_t)downRow * sizex + x) * 3;
    dest[o] = (unsigned short)(((uint)source[u + 1] + 2u * source[o] + source[d + 2]) / 4u);
    dest[o + 1] = (unsigned short)(((uint)source[u + 2] + 2u * source[o + 1] + source[d]) / 4u);
    dest[o + 2] = (unsigned short)(((uint)source[u] + 2u * source[o + 2] + source[d + 1]) / 4u);
}

__kernel void test_params_layout(__global struct Params* params, __global int* out)
{
    __global char* base = (__global char*)params;
    out[0] = (int)((__global char*)&params->lumr - base);
    out[1] = (int)((__global char*)&params->panoramamode - base);
    out[2] = (int)((__global char*)&params->geometry_needed - base);
    out[3] = (int)((__global char*)&params->geometry_subam - base);
    out[4] = (int)((__global char*)&params->y_offset - base);
    out[5] = (int)((__global char*)&params->a[0] - base);
    out[6] = (int)((__global char*)&params->xp[0] - base);
    out[7] = (int)((__global char*)params->p - base);
    out[8] = (int)((__global char*)&params->lx[0] - base);
    out[9] = (int)((__global char*)&params->lx_max - base);
    out[10] = (int)((__global char*)&params->depthmapheight - base);
    out[11] = (int)sizeof(struct Params);
    // Values read through the record, as a kernel sees them.
    out[12] = params->y_offset;
    out[13] = (int)params->p[MP_MAX_PARAMETER - 1][MP_MAX_PARAMETERSETS - 1];
    out[14] = params->lx[1000];
    out[15] = params->depthmapheight;
}

// Per item i: in[8i..8i+7] = o.rgb, e.rgb, mode, opacity; out[3i..3i+2].
__kernel void test_blend(__global const float* in, __global float* out)
{
    const int i = get_global_id(0);
    __global const float* v = in + 8 * i;
    const float4 r = MP_calcLayerMethodOpacity((float4)(v[0], v[1], v[2], 0.0f), (float4)(v[3], v[4], v[5], 0.0f),
                                               (int)v[6], v[7]);
    out[3 * i] = r.x;
    out[3 * i + 1] = r.y;
    out[3 * i + 2] = r.z;
}

__kernel void test_spline(__global struct Params* params, __global const float* xs, __global float* out)
{
    const int i = get_global_id(0);
    out[i] = MP_cubicSplineFromCoefficients(xs[i], params);
}

// The area weight of every pixel of a sizex x sizey buffer.
__kernel void test_geometry(__global struct Params* params, const int row, const int sizex, const int sizey,
                            __global float* out)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    out[y * sizex + x] = MP_calcGeometryMethodOpacity(x, y, sizex, sizey, row, params);
}

// Fixed reads of a w x h RGB48 image, four floats each.
__kernel void test_tex(__global unsigned short* img, const int w, const int h, __global float* out)
{
    float4 r[8];
    r[0] = MP_tex2D16intClip(-3, -2, w, h, img);
    r[1] = MP_tex2D16intClip(w + 5, h, w, h, img);
    r[2] = MP_tex2D16intNoClip(1, 1, w, img);
    r[3] = MP_tex2D16intdiffNoClip(0, 0, 1, 1, w, img);
    r[4] = MP_tex2D16intSeemless(-1, 1, w, h, img);
    r[5] = MP_tex2D16intSeemless(w, 1, w, h, img);
    r[6] = MP_tex2D16intBilinear(0.5f, 0.25f, w, h, img);
    r[7] = MP_tex2D16intBilinear((float)w + 3.0f, -4.0f, w, h, img);
    for (int i = 0; i < 8; i++) {
        out[4 * i] = r[i].x;
        out[4 * i + 1] = r[i].y;
        out[4 * i + 2] = r[i].z;
        out[4 * i + 3] = r[i].w;
    }
}

// Per item i: in[3i..3i+2] = loopstep, kernel size, divisor.
__kernel void test_loopstep(__global const float* in, __global int* out)
{
    const int i = get_global_id(0);
    out[i] = MP_calcLoopstep((int)in[3 * i], (int)in[3 * i + 1], in[3 * i + 2]);
}
