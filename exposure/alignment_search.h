// Global alignment searches of one exposure against the master's reference
// map: integer shift, rotation about a searched centre and zoom about a
// searched centre, with the shared frame (scratch block, scores, result codes,
// crop rectangle) that the mesh searches use as well.
// All routines are single-threaded; several may run at once on different
// exposures as long as each has its own scratch block.
#pragma once

#include <cstdint>

// Result codes of every search.
enum
{
    ALIGN_OK = 0,            // exposure transformed and replaced
    ALIGN_NO_MEMORY = -1,    // a buffer could not be allocated or the reference map is missing
    ALIGN_NULL_POINTER = -2, // master or exposure pointer is null
    ALIGN_NO_INFORMATION = -3, // threshold map too dark, too bright or flat
    ALIGN_NOT_NEEDED = -4,   // before-score already at the done score
    ALIGN_NO_IMPROVEMENT = -5,
};

// Bytes of the scratch block a caller may pass: threshold map, smoothing
// scratch and an RGB48 working copy.
inline int64_t AlignScratchBytes(int width, int height) { return int64_t(width) * height * 8; }

// The reference map of a master image: its threshold map smoothed with radius
// 2 (scratch: width * height bytes). False on a null argument.
bool BuildAlignReferenceMap(const uint16_t *master, int width, int height, uint8_t *reference, uint8_t *scratch);

int AlignScroll(uint8_t *scratch, const uint16_t *master, uint16_t *image, int width, int height, float unused,
                float radiusFactor, float *before, float *after, int *left, int *top, int *right, int *bottom,
                const uint8_t *reference);
int AlignRotate(int pass, uint8_t *scratch, const uint16_t *master, uint16_t *image, int width, int height,
                int interpolation, float unused1, float unused2, float unused3, float *before, float *after, int *left,
                int *top, int *right, int *bottom, const uint8_t *reference);
int AlignZoom(int pass, uint8_t *scratch, const uint16_t *master, uint16_t *image, int width, int height,
              int interpolation, float unused1, float unused2, float unused3, float *before, float *after, int *left,
              int *top, int *right, int *bottom, const uint8_t *reference);

// Match fractions of a rotated (angle in radians) or scaled exposure map
// against the reference; threshold > 0 allows an early stop once that
// fraction can no longer be reached.
float MP_RotationScore(const uint8_t *reference, const uint8_t *map, int width, int height, float angle, float cx,
                       float cy, float threshold);
float MP_ZoomScore(const uint8_t *reference, const uint8_t *map, int width, int height, float scale, float cx,
                   float cy, float threshold);

// ---- Shared frame (also used by the mesh searches) -------------------------
namespace align_frame {

struct Buffers
{
    uint8_t *map = nullptr;      // width * height
    uint8_t *smooth = nullptr;   // width * height
    uint16_t *working = nullptr; // RGB48 width * height
    uint8_t *owned = nullptr;    // non-null when allocated by the call
};

// Step 3 of the frame: false when an allocation failed.
bool takeBuffers(uint8_t *scratch, int width, int height, Buffers &b);
void releaseBuffers(Buffers &b);
// Threshold map of the image into b.map and its radius-2 smoothing.
void smoothedMap(const uint16_t *image, int width, int height, Buffers &b, float *q17, float *q50, float *q83);
// Threshold map of the working copy and its score against the reference.
float workingScore(const uint8_t *reference, int width, int height, Buffers &b);
double nowMs();

} // namespace align_frame
