/*
 * Checks the geometry that fits a 1080x1920 screen into a window of another shape, and the point
 * mapping in both directions. A viewport is worked out from the window size first, and points are
 * then mapped through it: the bar offset comes off, the scale is divided out and y is flipped.
 * Points outside the picture end up on its nearest edge.
 */
#include "app/Letterbox.h"

#include <gtest/gtest.h>

using qe::Vec2;

namespace {

struct MappingCase {
    // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    float windowW, windowH;
    Vec2 window;    // origin top-left, y down
    Vec2 reference; // origin bottom-left, y up
};

class LetterboxMapping : public testing::TestWithParam<MappingCase> {};

// For pillar_right_bar_clamps, x is (1070 - 270) / 0.5 = 1600, cut to 1080, and y is 1920 - 240 /
// 0.5 = 1440.
TEST_P(LetterboxMapping, WindowPointLandsOnReferenceScreen) {
    const MappingCase& c = GetParam();
    qe::Viewport vp = qe::letterbox(c.windowW, c.windowH);
    Vec2 r = qe::windowToReference(vp, c.window);
    EXPECT_NEAR(r.x, c.reference.x, 1e-3f);
    EXPECT_NEAR(r.y, c.reference.y, 1e-3f);
}

// 540x960 is exactly half the reference; 1080x960 leaves 270-pixel bars left and right; 540x1200
// leaves 120-pixel bars above and below. Points in the bars clamp to the screen's edge.
const MappingCase kCases[] = {
    {"exact_top_left", 540, 960, {0, 0}, {0, 1920}},
    {"exact_bottom_right", 540, 960, {540, 960}, {1080, 0}},
    {"exact_top_right", 540, 960, {540, 0}, {1080, 1920}},
    {"exact_bottom_left", 540, 960, {0, 960}, {0, 0}},
    {"exact_centre", 540, 960, {270, 480}, {540, 960}},
    {"pillar_top_left", 1080, 960, {270, 0}, {0, 1920}},
    {"pillar_bottom_right", 1080, 960, {810, 960}, {1080, 0}},
    {"pillar_centre", 1080, 960, {540, 480}, {540, 960}},
    {"pillar_left_bar_clamps", 1080, 960, {10, 480}, {0, 960}},
    {"pillar_right_bar_clamps", 1080, 960, {1070, 240}, {1080, 1440}},
    {"letter_top_left", 540, 1200, {0, 120}, {0, 1920}},
    {"letter_bottom_right", 540, 1200, {540, 1080}, {1080, 0}},
    {"letter_centre", 540, 1200, {270, 600}, {540, 960}},
    {"letter_top_bar_clamps", 540, 1200, {135, 5}, {270, 1920}},
    {"letter_bottom_bar_clamps", 540, 1200, {405, 1195}, {810, 0}},
    {"outside_window_clamps", 540, 960, {-50, 2000}, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LetterboxMapping, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The scale is the smaller of w / 1080 and h / 1920; for 1080x960 that is 0.5, which leaves (1080
// - 540) / 2 = 270 on each side.
TEST(Letterbox, ViewportKeepsNineBySixteenAndCentres) {
    struct {
        float w, h;
        qe::Viewport expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960, 0.5f}},
        {1080, 960, {270, 0, 540, 960, 0.5f}},
        {540, 1200, {0, 120, 540, 960, 0.5f}},
        {2160, 3840, {0, 0, 2160, 3840, 2.0f}},
    };
    for (const auto& c : cases) {
        qe::Viewport vp = qe::letterbox(c.w, c.h);
        EXPECT_FLOAT_EQ(vp.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.w, c.expected.w) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.h, c.expected.h) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.scale, c.expected.scale) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, ReferenceToWindowInvertsTheMapping) {
    qe::Viewport vp = qe::letterbox(1000, 900);
    // These points lie on or inside the screen, as a clamped point could not come back unchanged.
    for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{123.5f, 1700}, Vec2{540, 960}}) {
        Vec2 back = qe::windowToReference(vp, qe::referenceToWindow(vp, p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

// With no size there is no scale to divide by, so the result must be the exact origin, not
// infinity or NaN.
TEST(Letterbox, EmptyWindowMapsToOrigin) {
    qe::Viewport vp = qe::letterbox(0, 0); // a minimised window reports no size
    Vec2 r = qe::windowToReference(vp, {10, 10});
    EXPECT_EQ(r, (Vec2{0, 0}));
}

} // namespace
