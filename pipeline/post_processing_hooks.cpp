// The hooks of the post-processing chain, the run-kernel seam and the record
// helpers of the chain and its look stages.
#include "pipeline/post_processing_hooks.h"

#include <cstring>

#include "engine/engine_settings.h"
#include "engine/run_kernel.h"
#include "engine/kernel_dispatcher.h"
#include "engine/mp_types.h"
#include "pipeline/params_rows.h"

namespace {
SPostProcessingHooks g_hooks;  // written by start-up or a test on the GUI thread
}

void SetPostProcessingHooks(const SPostProcessingHooks &hooks)
{
    // The whole struct is assigned, so a hook left empty in the argument also clears the one
    // installed before. To change a single hook, copy the current set, edit the copy and install
    // that.
    g_hooks = hooks;
}

const SPostProcessingHooks &GetPostProcessingHooks()
{
    return g_hooks;
}

int PostProcessingRunKernel(const SKernelCall &c)
{
    MP_RunOptions options;
    options.uploadInput = c.upload;
    options.readBack = c.download;
    // The two sixes are the bytes per pixel of source and target: three 16-bit channels.
    return MP_RunKernel(c.kernel, c.width, c.height, c.source, c.target, 6, 6, c.params, c.progressStage,
                        c.progressStart, c.progressSpan, options);
}

void PPFreshRecord(Params *p, int fullWidth, int fullHeight, int width, int height)
{
    // Clears the whole record, so it has to come before the row helpers below.
    MP_FreshParams(p, MP_UI_CalcPreviewScalingFactor(fullWidth, fullHeight, width, height));
}

void PPSpline(Params *p, int row, const float y[6])
{
    static const float kX[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        // x and y alternate within the row: point 3 puts x = 0.6 in [6] and its y in [7]. The six
        // points fill [0] to [11].
        p->p[row][2 * i] = kX[i];
        p->p[row][2 * i + 1] = y[i];
    }
}

void PPFlatSpline(Params *p, int row)
{
    const float y[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    PPSpline(p, row, y);
}

void PPComboNormal(Params *p, int row)
{
    p->p[row][0] = 0.0f;
    p->p[row][1] = 100.0f;
}

void PPColour(Params *p, int row, float r, float g, float b)
{
    // [0] and [1] stay untouched, so PPComboNormal can fill the same row in either order.
    p->p[row][2] = r;
    p->p[row][3] = g;
    p->p[row][4] = b;
}

void PPPosition(Params *p, int row, float x, float y)
{
    p->p[row][0] = x;
    p->p[row][1] = y;
}

int PPRunFrom(const char *kernel, uint16_t *source, uint16_t *image, int width, int height, Params *p, int stage,
              float start, float span, bool upload, bool download)
{
    // Filled by position, so the values must follow the member order of SKernelCall.
    const SKernelCall call{kernel, width, height, source, image, p, stage, start, span, upload, download};
    // Calling an empty std::function throws, hence the test before the call.
    return g_hooks.runKernel ? g_hooks.runKernel(call) : PostProcessingRunKernel(call);
}

int PPRun(const char *kernel, uint16_t *image, int width, int height, Params *p, int stage, float start, float span,
          bool upload, bool download)
{
    return PPRunFrom(kernel, image, image, width, height, p, stage, start, span, upload, download);
}
