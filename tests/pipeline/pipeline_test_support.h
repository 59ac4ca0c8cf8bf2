// Helpers of the pipeline tests: a recorder in front of the run-kernel entry,
// operator instances built in code, small images and a real photograph.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/params.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/SPPOperator.h"
#include "pipeline/post_processing_hooks.h"
#include "tests/support/photo_file.h"

namespace pptest {

struct RecordedCall
{
    std::string kernel;
    bool upload;
    bool download;
    int stage;
    float start;
    float span;
    bool inPlace;
    bool sourceIsNull;
    Params params;  // as handed over, before the engine completes it
};

// Installs hooks whose runKernel records every call and, when forward is
// set, runs it through the engine's entry. Restores empty hooks on
// destruction. Extra hooks can be set on hooks() before install().
class Recorder
{
public:
    explicit Recorder(bool forward = false) : m_forward(forward)
    {
        m_hooks.runKernel = [this](const SKernelCall &c) {
            RecordedCall r{c.kernel, c.upload, c.download, c.progressStage, c.progressStart, c.progressSpan,
                           c.source == c.target, c.source == nullptr, *c.params};
            calls.push_back(r);
            return m_forward ? PostProcessingRunKernel(c) : 0;
        };
        m_hooks.reportProgress = [this](int stage, float f) { progress.push_back({stage, f}); };
        install();
    }
    ~Recorder() { SetPostProcessingHooks(SPostProcessingHooks()); }

    SPostProcessingHooks &hooks() { return m_hooks; }
    void install() { SetPostProcessingHooks(m_hooks); }

    std::vector<std::string> kernels() const
    {
        std::vector<std::string> out;
        for (const RecordedCall &c : calls)
            out.push_back(c.kernel);
        return out;
    }
    int count(const std::string &kernel) const
    {
        int n = 0;
        for (const RecordedCall &c : calls)
            n += c.kernel == kernel ? 1 : 0;
        return n;
    }

    std::vector<RecordedCall> calls;
    std::vector<std::pair<int, float>> progress;

private:
    bool m_forward;
    SPostProcessingHooks m_hooks;
};

// An instance with the given sliders, then a normal combo and an empty
// geometry parameter (the shape of every catalogue operator).
inline SPPOperator makeOp(const char *kernel, std::initializer_list<float> sliders)
{
    SPPOperator op;
    op.kernel = QString::fromLatin1(kernel);
    op.uiId = PPOperatorId(op.kernel);
    for (float v : sliders) {
        SPPParameter p(eSLIDER);
        p.pfValues[0] = v;
        op.parameters.push_back(p);
    }
    SPPParameter combo(eCOMBO);
    combo.pfValues[1] = 100.0f;
    op.parameters.push_back(combo);
    op.parameters.push_back(SPPParameter(eGEO));
    return op;
}

// Engine set-up shared by the pipeline tests.
inline void initEngine(int threads = 4)
{
    static bool done = false;
    if (!done) {
        MP_UI_Init("", threads);
        MP_UI_SetDebugOutput(0);
        done = true;
    }
    MP_InstallKernelTable();
    MP_SetThreadCountInternal(threads);
}

// A w x h image of a horizontal ramp: left dark, right bright, a little colour.
inline std::vector<uint16_t> rampImage(int w, int h)
{
    std::vector<uint16_t> img(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int v = w > 1 ? x * 60000 / (w - 1) + 2000 : 30000;
            uint16_t *px = &img[(size_t(y) * size_t(w) + size_t(x)) * 3];
            px[0] = uint16_t(std::min(65535, v + 1500));
            px[1] = uint16_t(v);
            px[2] = uint16_t(std::max(0, v - 1500 + y * 10));
        }
    }
    return img;
}

// Loads a photograph of the test data as RGB48; empty when it cannot be read.
inline std::vector<uint16_t> loadPhoto(const std::string &relative, int *w, int *h)
{
    return photofile::readRGB48(std::string(TV_TESTDATA_DIR) + "/" + relative, w, h);
}

// Sets the main working buffer to a copy of the image at its own size.
inline void setMainImage(const std::vector<uint16_t> &img, int w, int h)
{
    CPostProcessing::SetInputImage(img.data(), w, h, 0, 0, false);
}

inline std::vector<uint16_t> mainImage()
{
    int w = 0;
    int h = 0;
    CPostProcessing::GetResultSize(&w, &h);
    const uint16_t *b = CPostProcessing::GetResultBuffer();
    return b ? std::vector<uint16_t>(b, b + size_t(w) * size_t(h) * 3) : std::vector<uint16_t>();
}

} // namespace pptest
