// Depth-first growth of one region from a seed on an explicit stack, visiting
// pixels in exactly the order of the recursive form
//
//     visit(pixel, depth, reference):
//         if not rule.enter(frame): return      (limits, tolerance; labels)
//         for each neighbour the rule listed, in its order:
//             visit(neighbour, child depth, child reference)
//
// A neighbour listed while it was free but labelled by an earlier branch in
// the meantime is turned away by enter(). The stack holds one frame per
// level, so the depth is bounded by the rule's own limit, not by the thread's
// stack.
#pragma once

#include <vector>

struct MP_GrowthFrame
{
    int x, y;
    int depth;        // depth of this pixel
    float reference;  // the rule's value handed down by the parent (tolerance, luminance)
    int childDepth;   // set by enter(): what the children receive
    float childReference;
    int count, next;  // the listed neighbours and the next one to visit
    int nx[8], ny[8];
};

// Rule: bool enter(MP_GrowthFrame &f) decides whether the pixel joins (false:
// the frame is dropped) and, when it does, labels it and fills count, nx, ny,
// childDepth and childReference.
template <class Rule>
void MP_GrowRegion(Rule &rule, int seedX, int seedY, int depth, float reference, std::vector<MP_GrowthFrame> &stack)
{
    stack.clear();
    MP_GrowthFrame seed{};
    seed.x = seedX;
    seed.y = seedY;
    seed.depth = depth;
    seed.reference = reference;
    if (!rule.enter(seed))
        return;
    stack.push_back(seed);
    while (!stack.empty()) {
        MP_GrowthFrame &top = stack.back();
        if (top.next >= top.count) {
            stack.pop_back();
            continue;
        }
        const int i = top.next++;
        MP_GrowthFrame child{};
        child.x = top.nx[i];
        child.y = top.ny[i];
        child.depth = top.childDepth;
        child.reference = top.childReference;
        if (rule.enter(child))
            stack.push_back(child);  // `top` may dangle from here on
    }
}
