// The RAW development chain: one value block of the RAW adjustment applied to
// one RGB48 buffer in place, by a fixed sequence of operator runs through the
// run-kernel entry, each step skipped while its values are neutral. QtCore
// at most; runs on the calling thread (the engine's state is global, so one
// chain or operator at a time).
#pragma once

#include <cstdint>

#include "exposure/raw_module_data.h"

struct Params;

// The luminance weights the chain gives the engine. On the GUI thread the
// chain applies the options' weights itself; a calculation thread must not
// read the options, so it uses weights captured on the GUI thread.
struct SRawChainWeights
{
    bool bCaptured = false;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    // GUI thread: applies the options' weights to the engine and keeps them.
    static SRawChainWeights Capture();
};

// Whether the values ask for any geometric change: the lens or rotation
// 0.0001 or more from 0.5, or the vertical, horizontal, zoom, trapezoid,
// stretch, aspect or scroll values 0.001 or more from 0.5.
bool IsRAWGeometryActive(const SRawModuleValueBlock &values);

// Parameter rows p0..p9 of the geometry step as the chain fills them.
void FillRAWGeometryRows(const SRawModuleValueBlock &values, Params *params);

// Develops source into target (the same buffer or a different one of the
// same size, which receives a copy first). seriesWidth/-Height give the
// preview scaling factor (a thumbnail develops as a scaled-down image).
// Progress runs on progressStage, offset progressBase, span progressSpan,
// divided by progressTotal as a whole. A null source or target only resets
// the engine's running progress. weights may be null (GUI thread only).
// Returns the number of steps whose kernel failed; each is logged with its
// kernel and status and the chain goes on with the next step.
int CalcRAWAdjustOnBuffer(SRawModuleValueBlock values, int seriesWidth, int seriesHeight, int width, int height,
                          const uint16_t *source, uint16_t *target, int progressStage, float progressBase,
                          float progressSpan, float progressTotal, const SRawChainWeights *weights = nullptr);
