// Row phases cut into small pieces that idle threads pick up.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/thread_pool.h"
#include "operators/operator_frame.h"

// The main phase over rows [0, height): a few bands (progress after each),
// each cut into four pieces a thread that the pool's threads take as they
// come free, so that a thread held up on a busy machine delays its band by
// a small piece only. The bytes of a row do not depend on its piece.
inline void MP_OP_RunRowPieces(MP_TaskFunc worker, const TaskFuncParams &tfp, int height)
{
    if (height <= 0)
        return;
    const int threads = MP_MT_ThreadCount();
    const int bands = std::max(1, std::min(4, height / (64 * threads)));
    const int perBand = 4 * threads;
    std::vector<MP_RowPiece> pieces;
    std::vector<int> bandStarts, bandEnds;
    for (int b = 0; b < bands; ++b) {
        bandStarts.push_back(int(pieces.size()));
        const int64_t r0 = int64_t(b) * height / bands, r1 = int64_t(b + 1) * height / bands;
        const int n = int(std::max<int64_t>(1, std::min<int64_t>(perBand, (r1 - r0) / 8)));
        for (int j = 0; j < n; ++j) {
            const int first = int(r0 + (r1 - r0) * j / n), end = int(r0 + (r1 - r0) * (j + 1) / n);
            if (end > first)
                pieces.push_back(MP_RowPiece{first, end});
        }
        bandEnds.push_back(int(r1));
    }
    bandStarts.push_back(int(pieces.size()));
    MP_OP_RunPieceBandsWithProgress(worker, tfp, pieces.data(), bandStarts.data(), bandEnds.data(), bands, height);
}
