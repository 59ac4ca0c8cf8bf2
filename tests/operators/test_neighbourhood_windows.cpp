// The shared neighbourhood walks: the 3 x 3 window of the small denoisers and
// the non-local-means patch window of the HD denoise and sharpening.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "operators/neighbour_window.h"
#include "operators/patch_window.h"

namespace {

TEST(NeighbourWindow, RowsRepeatTheEdgeColumnsClampOrWrap)
{
    struct Case
    {
        int x, y, width, height;
        bool pano;
        MP_Window3x3 expected;
    };
    const Case cases[] = {
        {0, 0, 5, 4, false, {{0, 0, 1}, {0, 0, 1}}},
        {0, 0, 5, 4, true, {{0, 0, 1}, {4, 0, 1}}},
        {4, 3, 5, 4, false, {{2, 3, 3}, {3, 4, 4}}},
        {4, 3, 5, 4, true, {{2, 3, 3}, {3, 4, 0}}},
        {2, 1, 5, 4, true, {{0, 1, 2}, {1, 2, 3}}},
        // One pixel wide or high: every neighbour is the pixel itself.
        {0, 0, 1, 1, false, {{0, 0, 0}, {0, 0, 0}}},
        {0, 0, 1, 1, true, {{0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case &c : cases) {
        const MP_Window3x3 w = MP_Window3x3Of(c.x, c.y, c.width, c.height, c.pano);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(w.rows[k], c.expected.rows[k]) << c.x << "," << c.y << " pano " << c.pano << " row " << k;
            EXPECT_EQ(w.cols[k], c.expected.cols[k]) << c.x << "," << c.y << " pano " << c.pano << " col " << k;
        }
    }
}

TEST(NeighbourWindow, RangeCountsRepeatedEdgePixelsAgain)
{
    // 3 x 2 plane; at the top-left corner the window reads row 0 twice and
    // column 0 twice (no panorama).
    const uint16_t plane[] = {10, 20, 30, 40, 50, 60};
    const MP_WindowRange r = MP_RangeOfWindow(plane, 3, MP_Window3x3Of(0, 0, 3, 2, false));
    EXPECT_EQ(r.min, 10);
    EXPECT_EQ(r.max, 50);
    EXPECT_EQ(r.sum, 4 * 10 + 2 * 20 + 2 * 40 + 50);
    // Wrapped, column 2 takes the place of the repeated column 0.
    const MP_WindowRange w = MP_RangeOfWindow(plane, 3, MP_Window3x3Of(0, 0, 3, 2, true));
    EXPECT_EQ(w.max, 60);
    EXPECT_EQ(w.sum, 2 * 30 + 2 * 10 + 2 * 20 + 60 + 40 + 50);
}

// An RGBL plane of w x h pixels of one colour and luminance.
std::vector<float> flatPlane(int w, int h, float c, int stride)
{
    std::vector<float> plane(size_t(w) * h * stride, c);
    return plane;
}

// The planes of an interleaved plane of n floats per pixel: R, G, B and, with
// n = 4, the luminance last.
struct SplitPlanes
{
    std::vector<float> c[4];
    MP_PatchPlanes planes{};
};

std::unique_ptr<SplitPlanes> splitPlanes(const std::vector<float> &plane, int n)
{
    auto split = std::make_unique<SplitPlanes>();
    const size_t pixels = plane.size() / size_t(n);
    for (int k = 0; k < n; ++k) {
        split->c[k].resize(pixels);
        for (size_t i = 0; i < pixels; ++i)
            split->c[k][i] = plane[i * size_t(n) + size_t(k)];
    }
    for (int k = 0; k < 3; ++k)
        split->planes.c[k] = split->c[k].data();
    split->planes.l = n == 4 ? split->c[3].data() : nullptr;
    return split;
}

TEST(PatchWindow, TapsAreTheGaussOfTheOffset)
{
    EXPECT_EQ(MP_PatchTap(0, 0), 1.0f);
    EXPECT_EQ(MP_PatchTap(1, 0), std::exp(-1.0f));
    EXPECT_EQ(MP_PatchTap(-1, 1), std::exp(-2.0f));
    EXPECT_EQ(MP_PatchTap(0, -2), std::exp(-4.0f));
    EXPECT_EQ(MP_PatchTap(MP_PATCH_MAX_RADIUS, MP_PATCH_MAX_RADIUS),
              std::exp(-float(2 * MP_PATCH_MAX_RADIUS * MP_PATCH_MAX_RADIUS)));
}

TEST(PatchWindow, FilledPlanesHoldEachChannelScaledAndTheWeightedLuminance)
{
    // Widths around the sixteen-pixel steps of the wide rows, with and
    // without the luminance plane, rows from the middle of the image; every
    // value as the per-pixel definition gives it, in single precision.
    const float scale = 1.5259021893e-5f;
    const float lr = 0.299f, lg = 0.587f, lb = 0.114f;
    for (const int width : {1, 15, 16, 17, 33, 47}) {
        for (const bool withL : {false, true}) {
            const int height = 4, first = 1, end = 3;
            std::vector<uint16_t> image(size_t(width) * height * 3);
            uint32_t seed = 12345u + uint32_t(width);
            for (uint16_t &v : image) {
                seed = seed * 1664525u + 1013904223u;
                v = uint16_t(seed >> 16);
            }
            image[3 * size_t(width)] = 65535;  // the extremes in a filled row
            image[3 * size_t(width) + 1] = 0;
            const float sentinel = -7.0f;
            std::vector<float> planes(size_t(width) * height * 4, sentinel);
            MP_PatchPlaneWork w{width,
                                image.data(),
                                {planes.data(), planes.data() + size_t(width) * height,
                                 planes.data() + 2 * size_t(width) * height},
                                withL ? planes.data() + 3 * size_t(width) * height : nullptr,
                                lr,
                                lg,
                                lb};
            MP_FillPatchPlanes(w, first, end);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const size_t at = size_t(y) * width + size_t(x);
                    const uint16_t *px = image.data() + 3 * at;
                    const bool filled = y >= first && y < end;
                    const float r = float(px[0]) * scale, g = float(px[1]) * scale, b = float(px[2]) * scale;
                    const float want[4] = {r, g, b, lr * r + lg * g + lb * b};
                    for (int k = 0; k < 4; ++k) {
                        const float got = planes[size_t(k) * width * height + at];
                        const float expected = filled && (k < 3 || withL) ? want[k] : sentinel;
                        ASSERT_EQ(got, expected) << "width " << width << " L " << withL << " at " << x << ","
                                                 << y << " plane " << k;
                    }
                }
        }
    }
}

TEST(PatchWindow, FlatPlaneCountsTheTrimmedDiamond)
{
    // Every patch distance is 0, so every candidate weighs similarity[0]; the
    // window is the diamond of radius R, trimmed where a candidate's patch
    // would leave the image.
    std::vector<float> similarity(65536, 0.0f);
    similarity[0] = 0.5f;
    struct Case
    {
        int w, h, x, y, K, R;
        int candidates;
    };
    const Case cases[] = {
        {9, 9, 4, 4, 1, 2, 13},  // whole diamond
        {9, 9, 4, 4, 0, 3, 25},
        {1, 1, 0, 0, 2, 5, 1},   // the pixel alone
        {9, 9, 0, 4, 1, 2, 9},   // left edge: the patch is clipped to dx 0..1, columns -2..-1 go
        {9, 1, 4, 0, 1, 3, 7},   // one row: only the middle row of the diamond
    };
    for (const Case &c : cases) {
        const std::vector<float> plane = flatPlane(c.w, c.h, 0.25f, 4);
        const auto split = splitPlanes(plane, 4);
        const MP_PatchWindowSums s =
            MP_SumPatchWindowPlanar(split->planes, c.w, c.h, c.x, c.y, c.K, c.R, similarity.data());
        EXPECT_EQ(s.w, 0.5f * float(c.candidates)) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
        EXPECT_EQ(s.r, s.w * 0.25f);
    }
}

TEST(PatchWindow, DistanceIndexesTheCallersTable)
{
    // 3 x 1 plane, K = 0, R = 1: the patch is the pixel itself, so a
    // candidate's index is trunc(65535 (l1 - l0)^2).
    std::vector<float> similarity(65536);
    for (int i = 0; i < 65536; ++i)
        similarity[i] = float(i);
    std::vector<float> plane = flatPlane(3, 1, 0.0f, 4);
    plane[0 * 4 + 3] = 0.5f;  // left luminance
    plane[1 * 4 + 3] = 0.0f;
    plane[2 * 4 + 3] = 1.0f;  // right: distance 1, the table's last entry
    plane[0] = 1.0f;          // red of the left candidate
    const auto split = splitPlanes(plane, 4);
    const MP_PatchWindowSums s = MP_SumPatchWindowPlanar(split->planes, 3, 1, 1, 0, 0, 1, similarity.data());
    const float left = float(int(65535.0f * 0.25f));
    EXPECT_EQ(s.w, left + 0.0f + 65535.0f);
    EXPECT_EQ(s.r, left * 1.0f);
}

TEST(PatchWindow, ChannelsWeighTheirOwnDistances)
{
    // Two pixels; the right one differs from the left in green only. With a
    // table that is 1 at distance 0 and 0 elsewhere, the right candidate
    // counts for red and blue but not for green.
    std::vector<float> similarity(65536, 0.0f);
    similarity[0] = 1.0f;
    std::vector<float> plane = {0.2f, 0.2f, 0.2f, 0.2f, 0.9f, 0.2f};
    const auto split = splitPlanes(plane, 3);
    const MP_PatchWindowChannelSums s =
        MP_SumPatchWindowChannelsPlanar(split->planes, 2, 1, 0, 0, 0, 1, similarity.data());
    EXPECT_EQ(s.w[0], 2.0f);
    EXPECT_EQ(s.w[1], 1.0f);
    EXPECT_EQ(s.w[2], 2.0f);
    EXPECT_EQ(s.c[1], 0.2f);
}

} // namespace
