// Rows in mirrored pairs for the mappings that turn about a centre (rotate,
// horizon, twirl): their angle is atan2f(dy, dx) with dy = y - cy. Two rows
// whose dy are exact negatives of each other have angles that are exact
// negatives too: atan2f takes the quotient's magnitude and sets the sign from
// the signs of its arguments, so atan2f(-dy, dx) is -atan2f(dy, dx) bit for
// bit. Such rows are handed out next to each other; a stripe that holds both
// takes the angles of the first and negates them for the second, instead of
// calling atan2f again. A row without a mirror, or whose mirror lies in
// another stripe, computes its own angles.
//
// A job for these workers has what inverse_mapping.h asks for, a member
// `order` of type MP_OP_MirroredRows, the centre cx, cy, and
//     void pixelAngle(int x, int y, float angle, int v[3]) const;
// where angle is std::atan2(float(y) - cy, float(x) - cx); its pixel(x, y, v)
// is pixelAngle with that angle.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "operators/geometry/inverse_mapping.h"

struct MP_OP_MirroredRows
{
    std::vector<int> row;        // row of each place
    std::vector<uint8_t> mirror;  // 1: the row at the next place is its mirror
};

// The order for centre row cy of an image `height` rows high: pairs (y, m - y)
// where 2 cy is the integer m and float(m - y) - cy is exactly
// -(float(y) - cy), every other row alone.
inline void MP_OP_OrderMirroredRows(float cy, int height, MP_OP_MirroredRows *o)
{
    o->row.clear();
    o->mirror.clear();
    const double m = 2.0 * double(cy);
    const bool whole = m == std::floor(m) && std::fabs(m) < 1073741824.0;
    std::vector<uint8_t> placed(size_t(height > 0 ? height : 0), 0);
    for (int y = 0; y < height; ++y) {
        if (placed[size_t(y)])
            continue;
        placed[size_t(y)] = 1;
        o->row.push_back(y);
        const int64_t y2 = whole ? int64_t(m) - y : -1;
        if (y2 > y && y2 < height && float(int(y2)) - cy == -(float(y) - cy)) {
            o->mirror.push_back(1);
            o->row.push_back(int(y2));
            o->mirror.push_back(0);
            placed[size_t(y2)] = 1;
        } else {
            o->mirror.push_back(0);
        }
    }
}

// Places [t.first, t.end) of the job's order.
template <class Job, bool Masked>
void MP_OP_MirroredRows_Worker(TaskFuncParams t)
{
    const Job &j = *static_cast<const Job *>(t.work);
    const int w = j.frame.width;
    thread_local std::vector<float> angles;
    if (angles.size() < size_t(w))
        angles.resize(size_t(w));
    float *a = angles.data();
    for (int i = t.first; i < t.end; ++i) {
        const int y = j.order.row[size_t(i)];
        if (j.order.mirror[size_t(i)] && i + 1 < t.end) {
            const float dy = float(y) - j.cy;
            for (int x = 0; x < w; ++x)
                a[x] = std::atan2(dy, float(x) - j.cx);
            MP_OP_MapOneRow<Job, Masked>(j, t, y, [&](int x, int v[3]) { j.pixelAngle(x, y, a[x], v); });
            const int y2 = j.order.row[size_t(i + 1)];
            MP_OP_MapOneRow<Job, Masked>(j, t, y2, [&](int x, int v[3]) { j.pixelAngle(x, y2, -a[x], v); });
            ++i;
        } else {
            MP_OP_MapOneRow<Job, Masked>(j, t, y, [&](int x, int v[3]) { j.pixel(x, y, v); });
        }
    }
}

// MP_OP_RunMapping with these workers; `setup` fills the job, then the order
// is made from its centre row.
template <class Job, class Setup>
int MP_OP_RunMirroredMapping(Job &job, int width, int height, uint16_t *src, uint16_t *dst, Params *p,
                             int comboRow, const char *kernel, MP_ProgressCadence cadence, Setup &&setup)
{
    return MP_OP_RunScratchRows(job, width, height, src, dst, p, comboRow, kernel, cadence,
                                MP_OP_MirroredRows_Worker<Job, false>, MP_OP_MirroredRows_Worker<Job, true>,
                                [&](const TaskFuncParams &tfp) {
                                    setup(tfp);
                                    MP_OP_OrderMirroredRows(job.cy, height, &job.order);
                                });
}
