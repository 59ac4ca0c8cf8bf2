// The image work behind "texture from image": a photo stretched to a
// 1024 x 1024 RGB48 texture, its brightness evened out, and its opposite
// borders matched so that it tiles without visible seams.
//
// Every buffer is 1024 x 1024 RGB48 (top row first, no gaps between rows).
#pragma once

#include <cstdint>
#include <functional>

namespace TextureFromImage {

constexpr int kSide = 1024;
constexpr int kHalf = kSide / 2;
constexpr int kValues = kSide * kSide * 3;  // uint16_t values of one buffer

// Edge-matching methods, numbered as the question's answers.
enum Method { kNoMatching = 0, kSymmetrie = 1, kRadial = 2, kStencilCopy = 3 };

// Stencil radius relative to the texture side, one per structure answer.
constexpr float kVeryFineStructures = 0.03f;
constexpr float kFineStructures = 0.06f;
constexpr float kCoarseStructures = 0.1f;

constexpr int kMaxStencils = 200;

// Receives the fraction (0..1) of the whole texture creation reached.
using Progress = std::function<void(float)>;

// dst = src moved by dx columns and dy rows with wrap-around:
// dst[(y + dy) mod 1024][(x + dx) mod 1024] = src[y][x]. dst != src.
void Roll(const uint16_t *src, uint16_t *dst, int dx, int dy);

// The Symmetrie blend weight (of 16384) of row or column t: 8192 at the
// borders, 16384 on the middle line.
int SymmetrieWeight(int t);

// Each column blended with its mirror column into work, then each row of
// work with its mirror row back into texture. Reports 0.6 between the passes.
void BlendSymmetrie(uint16_t *texture, uint16_t *work, const Progress &progress = Progress());

// The centre disc (radius 256) keeps the photo, the corners beyond radius 512
// take the copy shifted by half the side; work receives that copy.
void BlendRadial(uint16_t *texture, uint16_t *work);

// Stencil pairs per middle line: min(100, trunc(1.5 / size * 0.5)).
int StencilPairCount(float size);

// The 2 * StencilPairCount(size) stencils along the two middle lines:
// 2j on the vertical line (x near 0.5), 2j + 1 on the horizontal one, each
// alternately a little to either side. Arrays of at least 2 * m entries.
// Returns the number of stencils.
int LayoutStencils(float size, float *targetX, float *targetY, float *radius);

// StencilCopy: the borders are moved onto the middle lines, where stencils
// copied from matching places of the texture cover the seams; then the
// centre crossing is mended once for each direction. Reports 0.5 .. 0.8.
void StencilCopy(uint16_t *texture, uint16_t *work, float size, const Progress &progress = Progress());

// Five soft-contrast passes with falling smoothing, run in place with the
// engine's horizontal wrap-around switched on; the previous panorama mode is
// back when this returns. 0, or the first failing kernel status.
int MatchBrightness(uint16_t *texture);

} // namespace TextureFromImage
