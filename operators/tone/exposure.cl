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
