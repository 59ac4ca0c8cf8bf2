// Helpers of the tone-mapping tests: the ten frame operators, their records
// as the run-kernel entry completes them, and a real photograph.
#pragma once

#include <FreeImage.h>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bitmap_conversion.h"
#include "engine/kernel_properties.h"
#include "operators/tone/tone_mapping_frame.h"
#include "tests/common/test_env.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/tone_run_checks.h"

namespace tmtest {

inline const std::vector<std::string> &kernels()
{
    static const std::vector<std::string> k = {
        "MP_calcPixelTMmeandiff",     "MP_calcPixelTMmeanlog", "MP_calcPixelTMmeanlin",
        "MP_calcPixelTMmeanexp",      "MP_calcPixelTMfattal",  "MP_calcPixelTMintense",
        "MP_calcPixelTMgradlum",      "MP_calcPixelTMconstgradlum", "MP_calcPixelTMsigmoid",
        "MP_calcPixelTMlummeangrad"};
    return k;
}

// A record as the run-kernel entry leaves it for a tone-mapping kernel: the
// default loop-step multiplier (0.45 x 0.9 x 17.5, so the step grows by one
// per 7 px of radius), kernel exponent 6, no edge protection, the diagonal mask
// curve replaced by a flat one at `mask`, combo mode 0 at 100 %. The
// footprint is the one the entry fills for the kernel's halo.
inline Params record(const std::string &kernel, int w, int h, float radius, float strength, float licomp,
                     float mask = 1.0f)
{
    Params p = optest::makeRecord(w, h);
    p.kernel_exponent = 6.0f;
    p.cpu_loopstep_mulitplier = 0.45f * 0.9f * 17.5f;
    p.p[kTMRowRadius][0] = radius;
    p.p[kTMRowStrength][0] = strength;
    p.p[kTMRowLightCompression][0] = licomp;
    tonetest::setFlatCurve(p, kTMRowMask, mask);
    tonetest::setCombo(p, kTMRowCombo, 0.0f, 100.0f);
    MP_FillKernelFootprint(kernel.c_str(), &p);
    return p;
}

// Runs the kernel on copies: src stays, the result comes back (target
// prefilled with 0xABCD). status receives the driver's result.
inline std::vector<uint16_t> run(const std::string &kernel, const std::vector<uint16_t> &src, int w, int h,
                                 Params p, int *status = nullptr)
{
    std::vector<uint16_t> in = src, out(src.size(), 0xABCD);
    const int s = optest::run(kernel.c_str(), w, h, in.data(), out.data(), &p);
    if (status)
        *status = s;
    return out;
}

// The same run in place on a copy of src.
inline std::vector<uint16_t> runInPlace(const std::string &kernel, const std::vector<uint16_t> &src, int w, int h,
                                        Params p, int *status = nullptr)
{
    std::vector<uint16_t> img = src;
    const int s = optest::run(kernel.c_str(), w, h, img.data(), img.data(), &p);
    if (status)
        *status = s;
    return img;
}

// A real photograph as RGB48 (8-bit samples << 8), cut to the given window
// when it is larger; false when the file cannot be read.
inline bool loadPhoto(const char *relative, std::vector<uint16_t> &rgb, int &w, int &h, int maxW = 1 << 30,
                      int maxH = 1 << 30)
{
#ifdef TV_TESTDATA_DIR
    const QString dir = QStringLiteral(TV_TESTDATA_DIR);
#else
    const QString dir = TestEnv::testDataDir();
#endif
    const QByteArray path = (dir + "/brackets/" + relative).toLocal8Bit();
    FIBITMAP *bmp = FreeImage_Load(FIF_JPEG, path.constData(), 0);
    if (!bmp)
        return false;
    FIBITMAP *b24 = FreeImage_ConvertTo24Bits(bmp);
    FreeImage_Unload(bmp);
    if (!b24)
        return false;
    const int fw = int(FreeImage_GetWidth(b24));
    const int fh = int(FreeImage_GetHeight(b24));
    std::vector<uint16_t> full(size_t(fw) * fh * 3, 0);
    MP_MT_ConvertFreeImageBitmapToRGB48(fw, fh, b24, int(FreeImage_GetPitch(b24)), full.data());
    FreeImage_Unload(b24);
    w = std::min(fw, maxW);
    h = std::min(fh, maxH);
    const int x0 = (fw - w) / 2, y0 = (fh - h) / 2;
    rgb.assign(size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        std::copy_n(full.begin() + (size_t(y0 + y) * fw + x0) * 3, size_t(w) * 3, rgb.begin() + size_t(y) * w * 3);
    return true;
}

} // namespace tmtest
