#pragma once
// Where the 1080 x 1920 portrait reference screen sits inside a window of any size, and how window
// pixels map onto it. The screen is scaled uniformly to fit and centred; the rest are black bars.
#include "platform/core/Math.h"

namespace qe {

constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

// A rectangle in window pixels, origin top-left, y down (the way SDL reports windows).
struct Viewport {
    float x = 0, y = 0, w = 0, h = 0;
    float scale = 1; // window pixels per reference pixel
};

Viewport letterbox(float windowWidth, float windowHeight);

// A window point (origin top-left, y down) in reference pixels (origin bottom-left, y up). Points
// in the bars are clamped to the nearest edge of the screen, so a swipe that runs off it still ends
// on it.
Vec2 windowToReference(const Viewport& vp, Vec2 windowPoint);

// The inverse, for placing things such as the text-entry box of an input method.
Vec2 referenceToWindow(const Viewport& vp, Vec2 referencePoint);

} // namespace qe
