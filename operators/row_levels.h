#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/thread_pool.h"
#include "operators/operator_frame.h"

// Streams the rows [first, end) of an image of h rows through a cascade of
// levels 0 .. n (n at most 10), each row of level k > 0 made from rows
// y - 1, y, y + 1 of level k - 1 (clamped to the image), every level but the
// last kept in a ring of ringRows rows. A level advances as far as the level
// below has rows for it and the ring slot it overwrites has been read; each
// level k covers the rows it needs for the levels above: (n - k) rows more on
// each side of [first, end). step(k, y) makes row y of level k. Always
// inlined, so the step keeps the target of the function it is written in.
template <typename Step>
inline __attribute__((always_inline)) void MP_StreamRowLevels(int first, int end, int h, int n, int ringRows,
                                                              Step &&step)
{
    int lo[11], hi[11], next[11];
    for (int k = 0; k <= n; ++k) {
        lo[k] = std::max(0, first - (n - k));
        hi[k] = std::min(h, end + (n - k));
        next[k] = lo[k];
    }
    while (next[n] < hi[n]) {
        for (int k = 0; k <= n; ++k) {
            for (; next[k] < hi[k]; ++next[k]) {
                const int y = next[k];
                if (k > 0 && next[k - 1] <= std::min(h - 1, y + 1))
                    break;  // the level below has not reached row y + 1 yet
                if (k < n && y >= next[k + 1] + ringRows - 1)
                    break;  // the ring slot still holds a row level k + 1 reads
                step(k, y);
            }
        }
    }
}

// Runs a streaming worker over the rows [0, height) in n groups, one after
// the other, with the progress reported after each; a group's pieces have at
// least 4 n rows, so that the rows every piece computes again for its
// neighbours (n - k on each side at level k) stay a small part of it. The
// groups are the bands of one team of threads, so the wait between them
// costs little.
inline void MP_RunRowLevelGroups(MP_TaskFunc worker, const TaskFuncParams &tfp, int height, int n)
{
    if (height <= 0 || n <= 0)
        return;
    const int threads = std::max(1, MP_UI_GetThreadCount());
    std::vector<MP_RowPiece> pieces;
    std::vector<int> groupStarts;
    for (int g = 0; g < n; ++g) {
        groupStarts.push_back(int(pieces.size()));
        const int g0 = int(int64_t(height) * g / n), g1 = int(int64_t(height) * (g + 1) / n);
        const int count = std::max(1, std::min(2 * threads, (g1 - g0) / (4 * n)));
        for (int j = 0; j < count; ++j) {
            const int first = g0 + int(int64_t(g1 - g0) * j / count);
            const int end = g0 + int(int64_t(g1 - g0) * (j + 1) / count);
            if (end > first)
                pieces.push_back(MP_RowPiece{first, end});
        }
    }
    groupStarts.push_back(int(pieces.size()));
    auto afterGroup = [](int g, void *context) { MP_OP_ReportProgress(float(g + 1), float(*static_cast<int *>(context))); };
    MP_MT_RunPieceBands(worker, tfp, pieces.data(), groupStarts.data(), n, +afterGroup, &n);
}
