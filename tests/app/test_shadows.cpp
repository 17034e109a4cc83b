// Soft shadows in a real window (CI runs the suite under xvfb-run): a ball held above a light floor
// darkens the floor straight below it, less the higher it is, and a static box casts none.
#include "app/Desktop.h"
#include "app/Screenshot.h"
#include "platform/render/ScreenPoint.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The mean brightness (0..765) of a small square of the picture around a reference-screen point.
float brightnessAt(const qe::Picture& p, qe::Vec2 ref, int half = 4) {
    int cx = static_cast<int>(ref.x / 1080 * static_cast<float>(p.width));
    int cy = static_cast<int>((1 - ref.y / 1920) * static_cast<float>(p.height));
    long sum = 0;
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const std::uint8_t* px = p.pixel(x, y);
            sum += px[0] + px[1] + px[2];
            ++n;
        }
    return static_cast<float>(sum) / static_cast<float>(n);
}

struct ShadowWorld {
    qetest::TestWorld w{qetest::gameRegistry()};
    // A cream floor, a camera looking down at it, a ball held still at `height` above (0, 0, 0), and
    // a static block standing at x = -1.2.
    explicit ShadowWorld(float height) {
        const std::string scene = R"(
            {"name": "Camera", "position": [0, 2.6, 4], "rotation": [-28, 0, 0],
             "components": {"camera": {"fieldOfView": 50}}},
            {"name": "Sun", "components": {"light": {"direction": [0, -1, -0.2]}}},
            {"name": "Floor", "position": [0, -0.5, 0],
             "components": {"colliders": [{"shape": "box", "size": [20, 1, 20]}],
                            "mesh": {"shape": "box", "size": [20, 1, 20], "color": "#fdf3e1", "shininess": 0}}},
            {"name": "Block", "position": [-1.2, 0.3, 0],
             "components": {"colliders": [{"shape": "box", "size": [0.3, 0.6, 0.3]}],
                            "mesh": {"shape": "box", "size": [0.3, 0.6, 0.3], "color": "#2a9d8f"}}},
            {"name": "Ball", "position": [0, )" +
                                  std::to_string(height) + R"(, 0],
             "components": {"colliders": [{"shape": "sphere", "radius": 0.12}],
                            "body": {"kinematic": true},
                            "mesh": {"shape": "sphere", "size": [0.24, 0.24, 0.24], "color": "#e63946"}}})";
        qe::LoadResult r = w.load(scene);
        EXPECT_TRUE(r.ok) << r.error;
        w.frames(1);
    }
    bool shoot(qe::Picture& out, const std::string& name) {
        std::string file = w.dir + "/" + name + ".png";
        qe::DesktopOptions d;
        d.frames = 1;
        d.screenshot = file;
        if (qe::runDesktop(*w.rt, d) != 0) return false;
        std::string err;
        return qe::loadPicture(file, out, err);
    }
    qe::Vec2 onScreen(qe::Vec3 p) { return *qe::sceneCamera(*w.rt).toReference(p); }
};

} // namespace

TEST(Shadows, ABodyDarkensTheFloorBelowItLessTheHigherItIs) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    float darkening[2];
    const float heights[2] = {0.5f, 2.0f};
    for (int i = 0; i < 2; ++i) {
        ShadowWorld s(heights[i]);
        qe::Picture p;
        ASSERT_TRUE(s.shoot(p, "h" + std::to_string(i)));
        float below = brightnessAt(p, s.onScreen({0, 0, 0}));
        float aside = brightnessAt(p, s.onScreen({0.9f, 0, 0}));
        darkening[i] = aside - below;
        EXPECT_GT(darkening[i], 20) << "height " << heights[i];
        // The static block casts nothing: the floor beside it is as light as anywhere.
        EXPECT_NEAR(brightnessAt(p, s.onScreen({-1.2f, 0, 0.35f})), aside, 12) << "height " << heights[i];
    }
    EXPECT_GT(darkening[0], darkening[1] + 10) << "fainter from higher up";
}
