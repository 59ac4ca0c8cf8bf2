// Distance of a pixel to the infinite line of a line row (x1, y1, x2, y2 in
// fractions of width and height), measured in those fractions: the point is
// (x / W, y / H). A squared direction length of 0 or less (both ends at one
// point, or NaN) counts as 0.001, so the distance is then the one from that
// point and nothing divides by zero.
#pragma once

#include <cmath>

struct MP_LineDistance
{
    float W, H, x1, y1, dx, dy, L2;
    void set(int w, int h, const float *row)
    {
        W = float(w);
        H = float(h);
        x1 = row[0];
        y1 = row[1];
        dx = row[2] - row[0];
        dy = row[3] - row[1];
        L2 = dx * dx + dy * dy;
        if (!(L2 > 0.0f))
            L2 = 0.001f;
    }
    float operator()(int x, int y) const
    {
        const float ux = float(x) / W - x1, uy = float(y) / H - y1;
        const float l = (dx * ux + dy * uy) / L2;
        const float ex = ux - l * dx, ey = uy - l * dy;
        return std::sqrt(ex * ex + ey * ey);
    }
};
