// Loading the bracketed photographs and moving them by known amounts.
#include "tests/exposure/photo_support.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "formats/bitmap_to_rgb48.h"

namespace exptest {

namespace {

// Loads test photographs into 16-bit RGB buffers and makes copies moved by a known amount, so that
// a test knows the right answer in advance. Each transform works backwards: for every output pixel
// it computes the source position and reads the sample there, which leaves no holes. Whole-pixel
// shifts copy samples exactly, while turning and scaling go through resample and bilinear.
QString testDataDir() { return QStringLiteral(TV_TESTDATA_DIR); }

// Positions outside the photo are clamped to its border, which repeats the edges. On the last
// column x1 equals x0, so nothing is read past the row.
uint16_t bilinear(const Photo &p, double x, double y, int c)
{
    x = std::clamp(x, 0.0, double(p.width - 1));
    y = std::clamp(y, 0.0, double(p.height - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, p.width - 1), y1 = std::min(y0 + 1, p.height - 1);
    const double fx = x - x0, fy = y - y0;
    auto at = [&](int xx, int yy) { return double(p.rgb[(size_t(yy) * p.width + xx) * 3 + c]); };
    const double v = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
    return uint16_t(std::lround(v));
}

// map receives an output pixel and must set both source coordinates, sx and sy.
template <typename Map> Photo resample(const Photo &in, Map map)
{
    Photo out;
    out.width = in.width;
    out.height = in.height;
    out.rgb.resize(in.rgb.size());
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            double sx, sy;
            map(x, y, sx, sy);
            for (int c = 0; c < 3; ++c)
                out.rgb[(size_t(y) * in.width + x) * 3 + c] = bilinear(in, sx, sy, c);
        }
    return out;
}

} // namespace

bool loadBracket(const QString &set, int frame, Photo &photo)
{
    // The set name fills both %2 places and the frame number %3: set "x" and frame 2 give
    // brackets/x/x2.jpg.
    const QByteArray path =
        QStringLiteral("%1/brackets/%2/%2%3.jpg").arg(testDataDir(), set).arg(frame).toLocal8Bit();
    FIBITMAP *bmp = FreeImage_Load(FIF_JPEG, path.constData(), 0);
    if (!bmp)
        return false;
    photo.width = int(FreeImage_GetWidth(bmp));
    photo.height = int(FreeImage_GetHeight(bmp));
    photo.rgb.assign(size_t(photo.width) * photo.height * 3, 0);
    own_FreeImage_ConvertToRGB16(bmp, photo.rgb.data(), false);
    FreeImage_Unload(bmp);
    return true;
}

// With dx = 3, output column 10 comes from column 7, and columns 0 to 2 repeat column 0.
Photo shifted(const Photo &in, int dx, int dy)
{
    Photo out = in;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            const int sx = std::clamp(x - dx, 0, in.width - 1), sy = std::clamp(y - dy, 0, in.height - 1);
            for (int c = 0; c < 3; ++c)
                out.rgb[(size_t(y) * in.width + x) * 3 + c] = in.rgb[(size_t(sy) * in.width + sx) * 3 + c];
        }
    return out;
}

// This is the inverse rotation. At 90 degrees a pixel right of the centre reads from above it, so
// positive angles turn the picture clockwise.
Photo rotated(const Photo &in, double degrees)
{
    const double a = degrees * M_PI / 180.0, cx = in.width / 2.0, cy = in.height / 2.0;
    const double ca = std::cos(a), sa = std::sin(a);
    return resample(in, [&](int x, int y, double &sx, double &sy) {
        sx = cx + (x - cx) * ca + (y - cy) * sa;
        sy = cy - (x - cx) * sa + (y - cy) * ca;
    });
}

// Dividing by the factor enlarges for values above 1: at 2, a pixel 10 right of the centre reads 5
// right of it. The factor must not be 0.
Photo scaled(const Photo &in, double factor)
{
    const double cx = in.width / 2.0, cy = in.height / 2.0;
    return resample(in, [&](int x, int y, double &sx, double &sy) {
        sx = cx + (x - cx) / factor;
        sy = cy + (y - cy) / factor;
    });
}

// right and bottom are exclusive. The rectangle is clipped to a only and b is indexed with a's
// width, so both photos must have the same size. An empty rectangle gives 0.
double meanDifference(const Photo &a, const Photo &b, int left, int top, int right, int bottom)
{
    double sum = 0;
    size_t n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, a.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, a.width); ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * a.width + x) * 3 + c;
                sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
                ++n;
            }
    return n ? sum / double(n) : 0.0;
}

} // namespace exptest
