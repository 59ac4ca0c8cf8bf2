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

    // The radius bounds of the painter's brush.
    static constexpr float kMinRadius = 0.009f;
    static constexpr float kMaxRadius = 0.05f;

    // The record with every value in its range: the radius clamped to the
    // bounds, the opacity to 0..1 and the positions to 0..1; a value that is
    // not finite takes the default (project values arrive unchecked).
    SStencilData Sanitized() const;
};

// The number of stencil slots of the stencil painter.
constexpr int kStencilSlots = 200;

// The flat copy of the stencils in use for the engine, in slot order; all
// entries past count are 0.
struct SStencilArrays
{
    int count = 0;
    float dstX[kStencilSlots] = {};
    float dstY[kStencilSlots] = {};
    float srcX[kStencilSlots] = {};
    float srcY[kStencilSlots] = {};
    float radius[kStencilSlots] = {};

    void Clear();
    // Adds a record behind the last one; nothing when all slots are taken.
    void Append(const SStencilData &data);
};
