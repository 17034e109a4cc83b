/*
 * Fits the reference screen into a window and maps points both ways; only the window-to-reference
 * direction clamps.
 */
#include "app/Letterbox.h"

#include <algorithm>

namespace qe {

Viewport letterbox(float windowWidth, float windowHeight) {
    Viewport vp;
    vp.scale = 0;
    // A scale of 0 marks an empty window, and windowToReference() checks it before dividing.
    if (windowWidth <= 0 || windowHeight <= 0) return vp;
    // A 1000 x 960 window gives min(0.93, 0.5) = 0.5: a 540 x 960 screen at x = 230.
    vp.scale = std::min(windowWidth / kReferenceWidth, windowHeight / kReferenceHeight);
    vp.w = kReferenceWidth * vp.scale;
    vp.h = kReferenceHeight * vp.scale;
    vp.x = (windowWidth - vp.w) / 2;
    vp.y = (windowHeight - vp.h) / 2;
    return vp;
}

Vec2 windowToReference(const Viewport& vp, Vec2 p) {
    if (vp.scale <= 0) return {};
    float x = (p.x - vp.x) / vp.scale;
    float y = kReferenceHeight - (p.y - vp.y) / vp.scale;
    return {std::clamp(x, 0.0f, kReferenceWidth), std::clamp(y, 0.0f, kReferenceHeight)};
}

Vec2 referenceToWindow(const Viewport& vp, Vec2 p) {
    return {vp.x + p.x * vp.scale, vp.y + (kReferenceHeight - p.y) * vp.scale};
}

} // namespace qe
