// Helpers of the operator tests: parameter records as the run-kernel entry
// fills them, deterministic RGB48 images and runs by kernel name.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_properties.h"
#include "engine/params.h"
#include "engine/run_kernel.h"
#include "tests/support/kernel_name_check.h"

namespace optest {

// A record with every control 0 and the globals the run-kernel entry copies
// in (weights summing to 1, full-size preview, no areas).
inline Params makeRecord(int width, int height)
{
    Params p;
    std::memset(&p, 0, sizeof(p));
    p.loopstep = 1;
    p.lumr = 0.2125f;
    p.lumg = 0.7154f;
    p.lumb = 0.0721f;
    p.lummin = 0.0f;
    p.lummax = 1.0f;
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = 1.0f;
    p.gpu_loopstep_mulitplier = 1.0f;
    p.cpu_loopstep_mulitplier = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.width = width;
    p.height = height;
    return p;
}

// Width x height RGB48 pixels from a fixed 32-bit generator (full 16-bit range).
inline std::vector<uint16_t> randomImage(int width, int height, uint32_t seed = 12345u)
{
    std::vector<uint16_t> img(size_t(width) * size_t(height) * 3);
    uint32_t s = seed;
    for (uint16_t &v : img) {
        s = s * 1664525u + 1013904223u;
        v = uint16_t(s >> 16);
    }
    return img;
}

// One grey pixel per level.
inline std::vector<uint16_t> greys(const std::vector<uint16_t> &levels)
{
    std::vector<uint16_t> px;
    for (uint16_t v : levels)
        px.insert(px.end(), {v, v, v});
    return px;
}

// An image whose pixels are the given colours, repeated.
inline std::vector<uint16_t> imageOf(const std::vector<std::vector<uint16_t>> &colours, int width, int height)
{
    std::vector<uint16_t> img(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
        for (int c = 0; c < 3; ++c)
            img[3 * i + c] = colours[i % colours.size()][c];
    return img;
}

// A mask operator runs as in a chain: with fresh mask buffers of its size,
// freed again afterwards.
class MaskBuffersFor
{
public:
    MaskBuffersFor(const char *kernel, int width, int height) : m_mask(MP_UI_IsMaskKernel(kernel) == 1)
    {
        if (m_mask) {
            MP_UI_FreeMaskBuffers();
            MP_UI_AllocMaskBuffers(width, height);
        }
    }
    ~MaskBuffersFor()
    {
        if (m_mask)
            MP_UI_FreeMaskBuffers();
    }

private:
    bool m_mask;
};

// Runs a kernel through the run-kernel entry on the CPU (pixel sizes 6, no
// progress): neutral controls are skipped, the record is completed. A name
// that is not a kernel name stops the program.
inline int run(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, Params *p)
{
    kernelcheck::requireKernelName(kernel);
    MaskBuffersFor masks(kernel, width, height);
    return MP_UI_ExecuteKernelCPU(kernel, width, height, src, dst, 6, 6, p, -1, 0.0f, 0.0f);
}

// The same without the neutral skip: for checks of what a driver does with
// controls the entry would skip.
inline int runDriver(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, Params *p)
{
    kernelcheck::requireKernelName(kernel);
    MaskBuffersFor masks(kernel, width, height);
    MP_RunOptions options;
    options.place = MP_RunPlace::CPU;
    options.skipNeutral = false;
    return MP_RunKernel(kernel, width, height, src, dst, 6, 6, p, -1, 0.0f, 0.0f, options);
}

// Installs the full dispatch table for the test and a fixed thread count.
class KernelFixture
{
public:
    explicit KernelFixture(int threads = 4)
    {
        MP_InstallKernelTable();
        MP_SetThreadCountInternal(threads);
    }
};

} // namespace optest
