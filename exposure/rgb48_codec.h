// The RGB48 buffer codec of the project data files: an in-place transform of
// an interleaved RGB48 image (w x h x 3 unsigned 16-bit samples) that lets the
// following zlib compression shrink it further. Mode word bits, applied in
// the order 2, 1, 4, 8 and undone in the order 8, 4, 1, 2:
//   2  half-difference predictor along each row (drops each sample's low bit)
//   1  byte-plane split (lossless)
//   4  planar 8x8 block DCT (lossy)
//   8  planar 8x8 block DCT with the coefficients regrouped in zig-zag order
// The files carry no mode: decoding with another mode gives a wrong image.
#pragma once

#include <cstdint>

// The mode the project writer stores its data files in: the byte planes
// alone, the one lossless transform, so that a reopened project or an undo
// point gives back the very pixels it was saved from (mode 8 changed them by
// up to about a hundred levels). Projects written in another mode name it in
// their "SaveMode" key and are read in it.
constexpr int kProjectCodecMode = 1;

// Both return MP_SUCCESS, MP_ZEROPOINTER for a null buffer, MP_NORESOLUTION
// for a size that is not positive or too large to address, and
// MP_OUTOFMEMORY when the one w x h x 6 byte scratch buffer cannot be had; on
// every failure the buffer is left exactly as it was, so no file ever claims
// a transform that was not applied. scratch, when given, is the caller's
// w x h x 6 byte buffer: a caller that must decode after encoding (the save
// keeps its image) takes it first, so the decode cannot fail for memory.
int MP_EncodeRGB48Buffer(uint16_t *buffer, int width, int height, int mode, void *scratch = nullptr);
int MP_DecodeRGB48Buffer(uint16_t *buffer, int width, int height, int mode, void *scratch = nullptr);

// Mode 8 alone, one channel at a time: channel c (0 R, 1 G, 2 B) of the RGB
// image from that channel's plane of a mode-8 file layout (w x h words).
// The three channels give what MP_DecodeRGB48Buffer(..., 8) gives; the file
// plane is only read, so a channel can be decoded while the next plane is
// still being read.
void MP_DecodeRGB48ZigZagChannel(const uint16_t *filePlane, uint16_t *buffer, int width, int height, int channel);

// One plane of w x h samples: the coefficient words of every whole 8x8 block
// (coefficient F stored as round-half-up(F) + 32767, F the orthonormal DCT-II
// divided by 64, clamped to -32767..32767) at the block's own positions.
// Samples outside the whole-block region are not written.
void MP_ForwardDCT8x8Plane(const uint16_t *source, uint16_t *destination, int width, int height);
// The inverse: samples clamped to 0..65535 and truncated.
void MP_InverseDCT8x8Plane(const uint16_t *source, uint16_t *destination, int width, int height);
