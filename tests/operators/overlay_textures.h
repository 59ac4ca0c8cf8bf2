// Synthetic textures for the overlay operators' slots (the real ones come
// with the texture library): a cube sheet in slot 3 with caps A rows high,
// 512 x 512 dust textures, small RGB48 light and toning textures and small
// 8-bit second pictures, frames, glows, light frames, leaks, fireworks and
// spots. Filled slots are left alone.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/engine_buffers.h"

namespace overlaytest {

// A smooth, non-black pattern with a dark border (0..255 per channel).
inline int patternByte(int x, int y, int w, int h, int k, int slot)
{
    const double u = (x + 0.5) / w - 0.5, v = (y + 0.5) / h - 0.5;
    const double r = std::sqrt(u * u + v * v);
    const double lit = std::max(0.0, 1.0 - 2.0 * r);
    return int(255.0 * lit * (0.6 + 0.4 * std::sin(3.0 * u + 2.0 * v + k + slot)) + 0.5) & 0xFF;
}

inline void fillSlot(int slot, int w, int h, int bytes)
{
    if (MP_WaitForTexture(slot).data != nullptr)
        return;
    MP_UI_AllocTexture(slot, w, h, bytes, 0);
    void *t = MP_WaitForTexture(slot).data;
    if (!t)
        return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) {
                const int b = patternByte(x, y, w, h, k, slot);
                const size_t i = (size_t(y) * w + x) * 3 + k;
                if (bytes == 6)
                    static_cast<uint16_t *>(t)[i] = uint16_t(b * 257);
                else
                    static_cast<uint8_t *>(t)[i] = uint8_t(b);
            }
}

// The cube sheet: band A holds a hexagon 4A + 2 across with caps of A rows,
// top face bright, left face neutral (43690), right face shaded.
inline void fillCubeSheet(int slot, int w, int h)
{
    MP_UI_AllocTexture(slot, w, h, 6, 0);
    auto *t = static_cast<uint16_t *>(MP_WaitForTexture(slot).data);
    if (!t)
        return;
    for (size_t i = 0; i < size_t(w) * h * 3; ++i)
        t[i] = 0;
    for (int a = 1; a <= 8; ++a) {
        const int side = 4 * a + 2;
        const double mid = 2 * a + 1;
        for (int y = 0; y < side && 64 * (a - 1) + y < h; ++y)
            for (int x = 0; x < side && x < w; ++x) {
                const double px = x + 0.5, py = y + 0.5, slope = a * std::abs(px - mid) / mid;
                if (py < slope || py > side - slope)
                    continue;
                const uint16_t v = py < 2 * a - slope ? 58000 : (px < mid ? 43690 : 29000);
                uint16_t *p = t + (size_t(64 * (a - 1) + y) * w + x) * 3;
                p[0] = p[1] = p[2] = v;
            }
    }
}

// Dust: 512 x 512, empty (65535) but for dark specks in every tile.
inline void fillDust(int slot, int w, int h)
{
    MP_UI_AllocTexture(slot, w, h, 6, 0);
    auto *t = static_cast<uint16_t *>(MP_WaitForTexture(slot).data);
    if (!t)
        return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = (x % 128) - 64 + (slot % 5) * 7, cy = (y % 128) - 64;
            const bool speck = cx * cx + cy * cy < 300 || ((x * 7 + y * 13 + slot) % 97 == 0);
            const uint16_t v = speck ? uint16_t(((x + y) % 40) * 600) : 65535;
            uint16_t *p = t + (size_t(y) * w + x) * 3;
            p[0] = p[1] = p[2] = v;
        }
}

inline void installSyntheticOverlays()
{
    if (MP_WaitForTexture(3).data == nullptr)
        fillCubeSheet(3, 64, 512);
    for (int slot = 61; slot <= 67; ++slot)
        if (MP_WaitForTexture(slot).data == nullptr)
            fillDust(slot, 512, 512);
    for (int slot = 110; slot <= 139; ++slot)
        fillSlot(slot, 40 + slot % 7, 36, 6);
    for (int slot = 140; slot <= 171; ++slot)
        fillSlot(slot, 16 + slot % 5, 16, 6);
    for (int slot = 280; slot <= 291; ++slot)
        fillSlot(slot, 24 + slot % 3, 24, 3);
    for (int slot = 300; slot <= 329; ++slot)
        fillSlot(slot, 32, 30 + slot % 4, 3);
    for (int slot = 600; slot <= 611; ++slot)
        fillSlot(slot, 40, 30, 3);
    for (int slot = 630; slot <= 639; ++slot)
        fillSlot(slot, 48, 32, 3);
    for (int slot = 680; slot <= 689; ++slot)
        fillSlot(slot, 44, 33, 3);
    for (int slot = 720; slot <= 737; ++slot)
        fillSlot(slot, 32, 32, 3);
    for (int slot = 760; slot <= 767; ++slot)
        fillSlot(slot, 60, 60, 3);
}

} // namespace overlaytest
