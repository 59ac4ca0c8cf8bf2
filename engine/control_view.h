// Named access to the control rows of a Params record. Each operator family
// derives a small view that names its rows once (strength(), combo(), areas());
// callers outside the drivers fill and adjust a record through it instead of
// bare row numbers. The record itself stays the wire format.
#pragma once

#include "engine/params.h"

class MP_ControlView
{
public:
    explicit MP_ControlView(Params &record) : m_record(&record) {}
    Params &record() const { return *m_record; }

protected:
    // The first value of a slider row.
    float &value(int row) const { return m_record->p[row][0]; }
    // A whole row: curve points, blend mode and opacity, colours, areas.
    float *row(int r) const { return m_record->p[r]; }

private:
    Params *m_record;
};
