// Checks shared by the tone operator tests: curve and area rows, the engine
// tables some drivers read, and the run invariants every per-pixel operator
// keeps (sizes down to 1x1, in place == separate buffers, thread count) for
// settings the kernel sweep does not use (the sweep checks them otherwise).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core_progress.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "tests/operators/operator_test_support.h"

namespace tonetest {

// Six control points at x = 0, 0.2, ..., 1 with the given heights.
inline void setCurve(Params &p, int row, const std::vector<float> &ys)
{
    for (int k = 0; k < 6; ++k) {
        p.p[row][2 * k] = float(k) * 0.2f;
        p.p[row][2 * k + 1] = ys[size_t(k)];
    }
}

inline void setFlatCurve(Params &p, int row, float y)
{
    setCurve(p, row, {y, y, y, y, y, y});
}

// Area slot 0 of a geometry row: type (1 additive, 2 subtractive), radii,
// hardness, shape, strength and centre, all fractions.
inline void setArea(Params &p, int row, float type, float rx, float ry, float cx, float cy)
{
    float *v = p.p[row];
    v[0] = type;
    v[1] = rx;
    v[2] = ry;
    v[3] = 1.0f;  // hard edge
    v[4] = 0.5f;
    v[5] = 1.0f;
    v[6] = cx;
    v[7] = cy;
}

inline void setCombo(Params &p, int row, float mode, float opacityPercent)
{
    p.p[row][0] = mode;
    p.p[row][1] = opacityPercent;
}

// The square-root and exponential tables come from the core's start-up.
inline void ensureEngineTables()
{
    if (MP_sqrtTable[65535] != 1.0f) {
        const int threads = MP_UI_GetThreadCount();
        MP_UI_Init("", threads);
    }
}

// |a - b| <= tol for every sample.
inline void expectNear(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b, int tol,
                       const std::string &what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    int worst = 0;
    size_t at = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(int(a[i]) - int(b[i]));
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    EXPECT_LE(worst, tol) << what << ": sample " << at << " " << a[at] << " vs " << b[at];
}

// Runs a kernel's driver on a copy of src into a separate target prefilled
// with 0xABCD, with the controls applied to a fresh record; expects status 0.
// The driver runs also where the entry would skip the controls as neutral.
inline std::vector<uint16_t> runControlled(const char *kernel, const std::vector<uint16_t> &src, int w, int h,
                                           const std::function<void(Params &)> &controls)
{
    Params p = optest::makeRecord(w, h);
    controls(p);
    std::vector<uint16_t> in = src, out(src.size(), 0xABCD);
    EXPECT_EQ(optest::runDriver(kernel, w, h, in.data(), out.data(), &p), 0) << kernel;
    return out;
}

struct RunCase
{
    const char *kernel;
    std::function<void(Params &)> controls;  // applied to a fresh record per run
    bool readsTarget = false;                // the operator takes its input from the target
};

// Runs the case at several sizes with 1 and 8 threads, separate and in
// place: status 0 and identical bytes everywhere.
inline void expectStableRuns(const RunCase &c)
{
    const int sizes[][2] = {{1, 1}, {2, 3}, {1, 41}, {41, 1}, {67, 257}, {130, 70}};
    for (const auto &sz : sizes) {
        const int w = sz[0], h = sz[1];
        const std::vector<uint16_t> src = optest::randomImage(w, h, uint32_t(w * 7919 + h));
        std::vector<std::vector<uint16_t>> results;
        for (int variant = 0; variant < 3; ++variant) {
            MP_SetThreadCountInternal(variant == 0 ? 1 : 8);
            Params p = optest::makeRecord(w, h);
            c.controls(p);
            std::vector<uint16_t> in = src;
            std::vector<uint16_t> out = c.readsTarget ? src : std::vector<uint16_t>(src.size(), 0xABCD);
            const bool inPlace = variant == 2;
            const int st = optest::run(c.kernel, w, h, in.data(), inPlace ? in.data() : out.data(), &p);
            EXPECT_EQ(st, 0) << c.kernel << " " << w << "x" << h;
            results.push_back(inPlace ? in : out);
        }
        MP_SetThreadCountInternal(4);
        EXPECT_EQ(results[0], results[1]) << c.kernel << " " << w << "x" << h << ": 1 vs 8 threads";
        EXPECT_EQ(results[1], results[2]) << c.kernel << " " << w << "x" << h << ": separate vs in place";
    }
}

namespace detail {
inline std::vector<float> &progressLog()
{
    static std::vector<float> log;
    return log;
}
inline void recordProgress(int, float fraction)
{
    progressLog().push_back(fraction);
}
} // namespace detail

// Fractions a kernel reports on a 3 x height image with one thread, for the
// progress range offset 0.5, span 0.25 of stage 2.
inline std::vector<float> progressOf(const char *kernel, const std::function<void(Params &)> &controls, int height)
{
    const int saved = MP_UI_GetThreadCount();
    MP_SetThreadCountInternal(1);
    std::vector<uint16_t> img = optest::randomImage(3, height, 3);
    Params p = optest::makeRecord(3, height);
    controls(p);
    detail::progressLog().clear();
    MP_SetCoreServices({detail::recordProgress});
    const int st = MP_UI_ExecuteKernelCPU(kernelcheck::requireKernelName(kernel), 3, height, img.data(), img.data(), 6, 6, &p, 2, 0.5f, 0.25f);
    MP_SetCoreServices({});
    MP_SetThreadCountInternal(saved);
    EXPECT_EQ(st, 0) << kernel;
    return detail::progressLog();
}

// With one thread and 9 bands of 64 rows, "after every 8th band" reports
// after bands 0 and 8: rows 64 and 576.
inline void expectEvery8thBand(const char *kernel, const std::function<void(Params &)> &controls)
{
    const std::vector<float> f = progressOf(kernel, controls, 9 * 64);
    ASSERT_EQ(f.size(), 2u) << kernel;
    EXPECT_FLOAT_EQ(f[0], 64.0f / 576.0f * 0.25f + 0.5f) << kernel;
    EXPECT_FLOAT_EQ(f[1], 0.75f) << kernel;
}

// Every value of the given control rows (element 0, or all twelve of a curve
// row) set to NaN, infinities and far out-of-range numbers, one row at a
// time: the run returns 0 and neither crashes nor feeds NaN to an integer
// conversion (the sanitizer build checks the latter).
inline void expectSurvivesWildControls(const char *kernel, const std::function<void(Params &)> &defaults,
                                       const std::vector<int> &sliderRows, const std::vector<int> &curveRows)
{
    const float wild[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), -7.0f, 9.0f, 1e30f, -1e30f};
    const int w = 13, h = 7;
    const std::vector<uint16_t> src = optest::randomImage(w, h, 31);
    for (float v : wild) {
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<int> &rows = pass == 0 ? sliderRows : curveRows;
            for (int row : rows) {
                Params p = optest::makeRecord(w, h);
                defaults(p);
                if (pass == 0)
                    p.p[row][0] = v;
                else
                    for (int k = 0; k < 12; ++k)
                        p.p[row][k] = v;
                std::vector<uint16_t> img = src;
                EXPECT_EQ(optest::run(kernel, w, h, img.data(), img.data(), &p), 0)
                    << kernel << " row " << row << " = " << v;
            }
        }
        // Luminance weights of the record, too.
        Params p = optest::makeRecord(w, h);
        defaults(p);
        p.lumr = p.lumg = p.lumb = v;
        std::vector<uint16_t> img = src;
        EXPECT_EQ(optest::run(kernel, w, h, img.data(), img.data(), &p), 0) << kernel << " weights " << v;
    }
}

} // namespace tonetest
