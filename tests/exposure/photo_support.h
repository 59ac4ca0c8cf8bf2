// The bracketed photographs as RGB48 images, and small image helpers the
// alignment and de-ghosting tests share.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace exptest {

struct Photo
{
    std::vector<uint16_t> rgb; // RGB48, top row first
    int width = 0;
    int height = 0;
};

// brackets/<set>/<set><frame>.jpg with 8-bit samples v << 8; false when the
// file cannot be read.
bool loadBracket(const QString &set, int frame, Photo &photo);

// The photo moved so that out(x, y) = in(x - dx, y - dy), edges repeated.
Photo shifted(const Photo &in, int dx, int dy);
// Turned by degrees about the centre / scaled about the centre (bilinear,
// edges repeated).
Photo rotated(const Photo &in, double degrees);
Photo scaled(const Photo &in, double factor);

// Mean absolute difference of the 16-bit samples inside the rectangle.
double meanDifference(const Photo &a, const Photo &b, int left, int top, int right, int bottom);

} // namespace exptest
