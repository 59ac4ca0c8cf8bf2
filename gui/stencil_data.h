// One stencil (clone) correction: a disc copied from a source point to a
// target point. Positions are relative to the image (0..1 across width or
// height); the radius is relative to the shorter image side.
#pragma once

struct SStencilData
{
    bool bFindBestMatch = true;  // the source is found by the best-match search
    float fRadius = 0.025f;
    float fOpacity = 1.0f;       // carried in project files; painting ignores it
    double dDstX = 0.5;
    double dDstY = 0.5;
    double dSrcX = 0.5;
    double dSrcY = 0.5;
};

// The number of stencil slots of the stencil painter.
constexpr int kStencilSlots = 200;
