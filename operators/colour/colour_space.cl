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

