// The one runner of the composite operators: a composite is a table of steps,
// each the driver of another operator run by its kernel name on a private
// image with a private copy of the caller's Params, followed by the merge of
// the private result into the target through the composite's own combo and
// geometry rows (or a plain copy). Also the shared pieces of the composites:
// the ping-pong pass loop of the iterative effects and the sampled 16384-bin
// luminance histogram.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/params.h"
#include "engine/thread_pool.h"
#include "engine/kept_block.h"
#include "operators/named_controls.h"
#include "operators/operator_frame.h"

// One step. Before `rows` runs, the step's own combo row (the row before its
// geometry row in the property tables) is set to blend mode 0, opacity 100 %
// and its geometry row is cleared (no areas); `rows` then rewrites what the
// step table gives, by the names of the step kernel's controls (a step of the
// composite's own family may take the record and its rows). A name the
// kernel does not declare ends the run as a failing driver does. The step's driver runs through the run-kernel entry with
// the record as given (MP_RunStepDriver); a kernelWidths radius r > 0 has the
// entry refill the copy's lx for trunc(previewscalingfactor * r *
// unit_kernel_multiplier) first. Custom steps take no kernelWidths.
struct MP_CompositeStep
{
    const char *kernel = nullptr;          // KernelName:: constant
    std::function<void(MP_NamedControls &)> rows;  // may be empty
    int kernelWidths = 0;
    bool enabled = true;                   // a disabled step is skipped (its share still passes)
    bool freshCopy = false;                // start from a fresh copy of the caller's record
    bool passive = false;                  // a custom step that leaves the image alone (progress reports)
    bool share = true;                     // the progress offset moves on by one share after it
    // Runs instead of a driver (work of the composite's own on the private
    // image: in = the current input, out = the private image). Returns 0 or -1.
    std::function<int(const uint16_t *in, uint16_t *out, Params &copy)> custom;
};

struct MP_CompositePlan
{
    const char *kernel;  // the composite's own name (geometry row from the property tables)
    int comboRow;        // the composite's own combo row
    int shares;          // progress shares; 0 leaves the range undivided
};

// Runs the steps: the first that runs reads src, every later one works in
// place on the private image. A step whose driver returns -1, or whose rows
// name a control its kernel does not have, ends the run with -1 and leaves
// dst untouched; so does the abort flag, seen after a step, with
// MP_ABORTED. When no step ran, the result is src itself. Returns -1 when the
// private image cannot be had (nothing run), else 0.
int MP_RunComposite(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                    int dstBytesPerPixel, Params *params, const MP_CompositePlan &plan,
                    const std::vector<MP_CompositeStep> &steps);

// Runs one driver by kernel name through the run-kernel entry with the record
// as it stands (MP_RunRecord::AsGiven, neutral controls included, on the CPU,
// in the progress range stored now); scaledWidths > 0 refills the kernel
// widths first. 0 with dst untouched for a name without a dispatcher row.
// MP_ABORTED when the abort flag is set after the run (the driver may have
// been cut short or not run at all: dst holds nothing to use).
int MP_RunStepDriver(const char *kernel, int width, int height, const uint16_t *src, uint16_t *dst,
                     int srcBytesPerPixel, int dstBytesPerPixel, Params *params, int scaledWidths = 0);

// The final step of every composite: prepares the kernel's geometry row of
// the caller's record, then merges `result` over src into dst with the
// caller's combo row (masked path) or copies it into dst.
void MP_CompositeMergeOrCopy(int width, int height, const uint16_t *src, uint16_t *dst, const uint16_t *result,
                             int dstBytesPerPixel, Params *params, const char *kernel, int comboRow);

// The same merge with the integer weighted mix where blend mode 0, no areas and
// an opacity below 1 are asked for (the weighted black/white point).
void MP_CompositeMergeOrMix(int width, int height, const uint16_t *src, uint16_t *dst, const uint16_t *result,
                            Params *params, const SMTLaunchBlock &head);

// Writes a curve of six points (x[k], y[k]) into a row as row[0], row[1], ...
void MP_SetCurve(float *row, const float x[6], const float y[6]);
// Six points from a flat list x0, y0, x1, y1, ...
void MP_SetCurvePoints(float *row, std::initializer_list<float> xy);
// The x positions 0, 0.2, ..., 1 with the given y values.
void MP_SetCurveY(float *row, float y0, float y1, float y2, float y3, float y4, float y5);
// The same for row r of a record.
inline void MP_SetCurve(Params &p, int r, const float x[6], const float y[6]) { MP_SetCurve(p.p[r], x, y); }
inline void MP_SetCurvePoints(Params &p, int r, std::initializer_list<float> xy) { MP_SetCurvePoints(p.p[r], xy); }
inline void MP_SetCurveY(Params &p, int r, float y0, float y1, float y2, float y3, float y4, float y5)
{
    MP_SetCurveY(p.p[r], y0, y1, y2, y3, y4, y5);
}

// The bell curve B = (0, 0), (0.2, 0.8), (0.4, 1), (0.6, 1), (0.8, 0.8), (1, 0)
// and the flat curve F = 1 everywhere, as the composites' step tables use them.
inline void MP_SetBellCurve(float *row) { MP_SetCurveY(row, 0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f); }
inline void MP_SetFlatCurve(float *row) { MP_SetCurveY(row, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f); }

// Heap image for composites (malloc; freed by the deleter).
struct MP_FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
using MP_PrivateImage = std::unique_ptr<uint16_t, MP_FreeDeleter>;
MP_PrivateImage MP_AllocPrivateImage(int width, int height, int bytesPerPixel);

// A private image of the same size from the composites' kept block (see
// engine/kept_block.h): no fresh pages in every run. Content undefined;
// null without memory.
using MP_KeptImage = MP_KeptBlock<uint16_t>;
MP_KeptImage MP_TakeKeptImage(int width, int height, int bytesPerPixel);

// Progress shares: divides the stored span by n (n > 0) and returns the
// share; MP_AdvanceShare moves the offset on by one share.
void MP_DivideProgress(int n);
void MP_AdvanceShare();

// Ping-pong passes: pass i reads src when i = 0, B when i is odd and A when i
// is even and above 0, and writes A when i is odd and B when i is even.
// Returns the last pass's image (B when count is odd, A when even; src for
// count 0).
template <class Pass>
const uint16_t *MP_RunPingPong(int count, const uint16_t *src, uint16_t *A, uint16_t *B, Pass &&pass)
{
    const uint16_t *last = src;
    for (int i = 0; i < count; ++i) {
        const uint16_t *in = i == 0 ? src : (i % 2 ? B : A);
        uint16_t *out = i % 2 ? A : B;
        pass(i, in, out);
        last = out;
    }
    return last;
}

// Sampled luminance histogram of 16384 bins: rows 0, 3, 6, ... and in each the
// pixels 0, 3, 6, ...; bin (G kg + B kb + R kr) >> 16 with k = trunc(lum *
// 16383), limited to the last bin. Returns the number of pixels counted.
int64_t MP_SampledLuminanceHistogram(int width, int height, const uint16_t *src, const Params *params,
                                     uint32_t bins[16384]);
