// The control sets that the kernel sweep and the output-hash check run every
// registered kernel with: catalogue defaults, sliders at 0.5, sliders at 0.5
// with a blend mode, 70 % opacity and one additive area, and (the sweep only)
// off-centre sliders with bent curves.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kernel_properties.h"
#include "exposure/hdr_weights.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/operators/operator_test_support.h"

namespace sweep {

inline const std::vector<catalogue::Entry> &entries()
{
    static const std::vector<catalogue::Entry> e = catalogue::load();
    return e;
}

// Three control sets: the catalogue defaults; sliders at 0.5; sliders at 0.5
// with a blend mode, opacity 70 % and one additive area (the masked path).
// Kernels without a catalogue entry get rows of moderate values instead.
// A fourth set, which the recorded output hashes do not use: the defaults with
// sliders off centre (0.3 and 0.8 by turns), bent curves and footprint
// exponent 6.
const int kControlSets = 3;
const int kControlSetsWithBent = 4;

inline Params controls(const std::string &kernel, int set, int w, int h)
{
    Params p = optest::makeRecord(w, h);
    const catalogue::Entry *e = catalogue::find(entries(), kernel.c_str());
    if (e) {
        catalogue::fillDefaults(*e, &p);
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(*e);
        for (size_t r = 0; r < rows.size(); ++r) {
            if (set >= 1 && rows[r].kind == catalogue::Slider)
                p.p[r][0] = 0.5f;
            if (set == 2 && rows[r].kind == catalogue::Combo) {
                p.p[r][0] = 9.0f;
                p.p[r][1] = 70.0f;
            }
            if (set == 2 && rows[r].kind == catalogue::Geometry) {
                const float area[8] = {1.0f, 0.3f, 0.3f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
                std::copy(area, area + 8, p.p[r]);
            }
            if (set == 3 && rows[r].kind == catalogue::Slider)
                p.p[r][0] = r % 2 ? 0.8f : 0.3f;
            if (set == 3 && rows[r].kind == catalogue::Spline) {
                const float ys[6] = {0.05f, 0.35f, 0.5f, 0.62f, 0.85f, 0.97f};
                float *v = p.p[r];
                for (int k = 0; k < 6; ++k) {
                    v[2 * k] = float(k) / 5.0f;
                    v[2 * k + 1] = r % 2 ? ys[k] : 1.0f - ys[5 - k];
                }
            }
        }
    } else {
        for (int r = 0; r < MP_MAX_PARAMETER; ++r) {
            p.p[r][0] = set == 0 ? 0.5f : (set == 3 ? 0.75f - 0.05f * r : 0.2f + 0.06f * r);
            for (int k = 1; k < 12; ++k)
                p.p[r][k] = set == 0 ? 0.5f : 0.05f * k;
        }
        p.lummin = set == 0 ? 0.0f : 0.1f;
        p.lummax = set == 0 ? 1.0f : 0.8f;
    }
    // The off-centre set also takes the footprint exponent 6: the entry then
    // fills lx as a narrow star of half-widths, which the weighted-window
    // operators read as they are.
    if (set == 3)
        p.kernel_exponent = 6.0f;
    // The run-kernel entry completes the rest of the record (footprint,
    // spline coefficients, sizes) before the driver runs.
    return p;
}

// Damaged controls, as a preset or project can carry them: `bad` (NaN or an
// infinity) in place of every slider of the catalogue entry (sliders only),
// or in every value of every row and in the preview scaling (everything).
enum class Damage { Sliders, PreviewScaling, Everything };

// The catalogue-default record (set 0) with the damage applied; false when
// the damage touches nothing (sliders of a kernel without an entry).
inline bool damaged(const std::string &kernel, Damage damage, float bad, int w, int h, Params *out)
{
    Params p = controls(kernel, 0, w, h);
    bool touched = false;
    if (damage == Damage::Sliders) {
        if (const catalogue::Entry *e = catalogue::find(entries(), kernel.c_str())) {
            const std::vector<catalogue::Control> rows = catalogue::rowOrder(*e);
            for (size_t r = 0; r < rows.size() && r < MP_MAX_PARAMETER; ++r)
                if (rows[r].kind == catalogue::Slider) {
                    p.p[r][0] = bad;
                    touched = true;
                }
        }
    } else {
        p.previewscalingfactor = bad;
        touched = true;
        if (damage == Damage::Everything)
            for (int r = 0; r < MP_MAX_PARAMETER; ++r)
                std::fill(p.p[r], p.p[r] + MP_MAX_PARAMETERSETS, bad);
    }
    *out = p;
    return touched;
}

// The HDR weight kernels write a one-channel map of an RGB48 source: a run in
// place would read pixels it has already overwritten, so the sweep runs them
// on separate buffers only. So does the halftone screen: in place without a
// merge phase its later dots sample the darkening of the earlier ones.
inline bool inPlaceAllowed(const std::string &kernel)
{
    return MP_IsHDRWeightMapKernel(kernel.c_str()) == 0 && kernel != "MP_calcPixelHalftone";
}

} // namespace sweep

// ---- Blurred-plane operators and grain ----------------------------------------

namespace sweep {

// Operators declared as taking their input from the target (the soft family,
// the error-diffusion operators): runs that compare outputs start the target
// as a copy of the source.
inline bool readsTarget(const std::string &kernel)
{
    const MP_KernelDeclaration *declaration = MP_FindKernelDeclaration(kernel.c_str());
    return declaration && (declaration->flags & MP_KernelReadsTarget) != 0;
}

// Synthetic 64 x 64 RGB48 grain textures in the grain slots 900..917 (the
// real ones come with the texture library), unless filled already.
inline void installSyntheticGrain()
{
    for (int slot = 900; slot <= 917; ++slot) {
        if (MP_WaitForTexture(slot).data != nullptr)
            continue;
        MP_UI_AllocTexture(slot, 64, 64, 6, 0);
        uint16_t *t = static_cast<uint16_t *>(MP_WaitForTexture(slot).data);
        if (!t)
            continue;
        uint32_t s = 77u + uint32_t(slot);
        for (int i = 0; i < 64 * 64 * 3; ++i) {
            s = s * 1664525u + 1013904223u;
            t[i] = uint16_t(s >> 16);
        }
    }
}

// Position operators' textures: tileable 8-bit fog in slots 520..527
// (48 x 40, 3 bytes per pixel). Filled slots are left alone.
inline void installSyntheticFog()
{
    for (int slot = 520; slot <= 527; ++slot) {
        if (MP_WaitForTexture(slot).data != nullptr)
            continue;
        MP_UI_AllocTexture(slot, 48, 40, 3, 0);
        uint8_t *t = static_cast<uint8_t *>(MP_WaitForTexture(slot).data);
        if (!t)
            continue;
        uint32_t s = 91u + uint32_t(slot);
        for (int i = 0; i < 48 * 40 * 3; ++i) {
            s = s * 1664525u + 1013904223u;
            t[i] = uint8_t(s >> 24);
        }
    }
}

// Particle textures: a 576 x 640 RGB48 snow atlas in slot 32 (soft round
// flakes in the picture cells, round masks in the mask column) and six 32 x 32
// RGB48 bubble pictures in slots 40..45 (a bright ring, tinted per slot).
// Filled slots are left alone.
inline void installSyntheticParticles()
{
    if (MP_WaitForTexture(32).data == nullptr) {
        MP_UI_AllocTexture(32, 576, 640, 6, 0);
        if (uint16_t *t = static_cast<uint16_t *>(MP_WaitForTexture(32).data))
            for (int y = 0; y < 640; ++y)
                for (int x = 0; x < 576; ++x) {
                    const int a = x % 64 - 32, b = y % 64 - 32, r2 = a * a + b * b;
                    const int lim = 100 + 80 * ((x / 64 + y / 64) % 10);
                    const int v = r2 < lim ? 65535 - r2 * 60 : 0;
                    for (int k = 0; k < 3; ++k)
                        t[(size_t(y) * 576 + x) * 3 + k] = uint16_t(v);
                }
    }
    for (int slot = 40; slot <= 45; ++slot) {
        if (MP_WaitForTexture(slot).data != nullptr)
            continue;
        MP_UI_AllocTexture(slot, 32, 32, 6, 0);
        uint16_t *t = static_cast<uint16_t *>(MP_WaitForTexture(slot).data);
        if (!t)
            continue;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int a = x - 16, b = y - 16, r2 = a * a + b * b;
                const int v = (r2 > 120 && r2 < 230) ? 50000 : (r2 < 230 ? 3000 * (slot - 39) : 0);
                for (int k = 0; k < 3; ++k)
                    t[(size_t(y) * 32 + x) * 3 + k] = uint16_t(k == (slot % 3) ? v : v / 2);
            }
    }
}

// Painting textures: 24 x 24 RGB48 brushes in slots 440..471 (a soft disc
// in green's high byte, a different size per slot), 8-bit chalk grain in
// slots 510..513 (40 x 32 noise) and 36 x 30 RGB48 theme pictures in slots
// 540..542 (6 x 6 pictures of 6 x 5 texels, each its own colour ramp).
// Filled slots are left alone.
inline void installSyntheticPaintingTextures()
{
    for (int slot = 440; slot <= 471; ++slot) {
        if (MP_WaitForTexture(slot).data != nullptr)
            continue;
        MP_UI_AllocTexture(slot, 24, 24, 6, 0);
        uint16_t *t = static_cast<uint16_t *>(MP_WaitForTexture(slot).data);
        if (!t)
            continue;
        const float r2 = 40.0f + float(slot % 7) * 12.0f;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const float d = (x - 11.5f) * (x - 11.5f) + (y - 11.5f) * (y - 11.5f);
                const int v = d < r2 ? int(65535.0f * (1.0f - d / r2)) : 0;
                for (int k = 0; k < 3; ++k)
                    t[(y * 24 + x) * 3 + k] = uint16_t(v);
            }
    }
    for (int slot = 510; slot <= 513; ++slot) {
        if (MP_WaitForTexture(slot).data != nullptr)
            continue;
        MP_UI_AllocTexture(slot, 40, 32, 3, 0);
        uint8_t *t = static_cast<uint8_t *>(MP_WaitForTexture(slot).data);
        if (!t)
            continue;
        uint32_t s = 313u + uint32_t(slot);
        for (int i = 0; i < 40 * 32 * 3; ++i) {
            s = s * 1664525u + 1013904223u;
            t[i] = uint8_t(128 + (s >> 25));
        }
    }
    for (int slot = 540; slot <= 542; ++slot) {
        if (MP_WaitForTexture(slot).data != nullptr)
            continue;
        MP_UI_AllocTexture(slot, 36, 30, 6, 0);
        uint16_t *t = static_cast<uint16_t *>(MP_WaitForTexture(slot).data);
        if (!t)
            continue;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 36; ++x) {
                const int picture = (y / 5) * 6 + x / 6;
                for (int k = 0; k < 3; ++k)
                    t[(y * 36 + x) * 3 + k] =
                        uint16_t((picture * 1777 * (k + 1) + (x % 6) * 4000 + (y % 5) * 3000 + slot) % 65536);
            }
    }
}

// Aperture shapes for the bokeh operators: 16-bit RGB discs in slots 68..99
// and 660..677 (sizes 9 x 7 to 24 x 21, wider and taller by turns, one slot
// in each range 8-bit), green's high byte lit inside the disc. Filled slots
// are left alone.
inline void installSyntheticApertures()
{
    auto fill = [](int slot, int w, int h, int bytes) {
        if (MP_WaitForTexture(slot).data != nullptr)
            return;
        MP_UI_AllocTexture(slot, w, h, bytes, 0);
        void *t = MP_WaitForTexture(slot).data;
        if (!t)
            return;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float u = (x + 0.5f) / w - 0.5f, v = (y + 0.5f) / h - 0.5f;
                const bool lit = u * u + v * v < 0.2f && !(slot % 3 == 0 && y == h / 2);
                const int value = lit ? 40000 + 300 * ((x + y) % 64) : 0;
                for (int k = 0; k < 3; ++k) {
                    const size_t i = (size_t(y) * w + x) * 3 + k;
                    if (bytes == 6)
                        static_cast<uint16_t *>(t)[i] = uint16_t(value);
                    else
                        static_cast<uint8_t *>(t)[i] = uint8_t(value >> 8);
                }
            }
        }
    };
    for (int slot = 68; slot <= 99; ++slot)
        fill(slot, 9 + slot % 16, 7 + (slot * 7) % 15, slot == 84 ? 3 : 6);
    for (int slot = 660; slot <= 677; ++slot)
        fill(slot, 9 + slot % 16, 7 + (slot * 7) % 15, slot == 668 ? 3 : 6);
}

// Texture overlays' pictures: small 8-bit RGB textures of odd sizes in the
// moon, relief, puzzle, flag, motif, vignette and projection slots, and an
// RGB48 glass relief in slot 2. Filled slots are left alone.
inline void installSyntheticOverlays()
{
    auto fill = [](int slot, int bytes) {
        if (MP_WaitForTexture(slot).data != nullptr)
            return;
        const int w = 17 + slot % 13, h = 11 + (slot * 5) % 17;
        MP_UI_AllocTexture(slot, w, h, bytes, 0);
        void *t = MP_WaitForTexture(slot).data;
        if (!t)
            return;
        uint32_t s = 313u + uint32_t(slot);
        for (int i = 0; i < w * h * 3; ++i) {
            s = s * 1664525u + 1013904223u;
            if (bytes == 6)
                static_cast<uint16_t *>(t)[i] = uint16_t(s >> 16);
            else
                static_cast<uint8_t *>(t)[i] = uint8_t(s >> 24);
        }
    };
    const int ranges[][2] = {{1, 1},     {4, 31},    {33, 39},   {46, 52},   {200, 227}, {240, 260},
                             {340, 345}, {360, 391}, {400, 403}, {420, 429}, {480, 497}};
    for (const auto &r : ranges)
        for (int slot = r[0]; slot <= r[1]; ++slot)
            fill(slot, 3);
    fill(2, 6);
}

// Operators declared as working on a copy scaled by 0.3 to 0.5 (the bokeh
// blurs): an image under 3 pixels on a side (at the sweep's scale 0.4) has no
// small pixel and the run returns -1, leaving the target as it was.
inline int expectedStatus(const std::string &kernel, int w, int h)
{
    const MP_KernelDeclaration *declaration = MP_FindKernelDeclaration(kernel.c_str());
    const bool scaledCopy = declaration && (declaration->flags & MP_KernelScaledCopy) != 0;
    return scaledCopy && (w < 3 || h < 3) ? -1 : 0;
}

} // namespace sweep
