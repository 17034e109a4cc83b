#include "app/CameraView.h"
#include "platform/render/ScreenPoint.h"

#include <gtest/gtest.h>

using qe::Quat;
using qe::Vec3;

namespace {

// Normalised device coordinates of a world point, and whether it is in front of the camera.
struct Projected {
    float x, y;
    bool inFront;
};

Projected project(const qe::CameraView& cam, Vec3 p) {
    qe::Vec4 c = cam.viewProjection(1080.0f / 1920.0f) * qe::Vec4{p.x, p.y, p.z, 1};
    return {c.x / c.w, c.y / c.w, c.w > 0};
}

struct ViewCase {
    const char* name;
    Quat rotation;
    Vec3 point; // relative to the camera
    int sideX;  // expected sign of the screen x (+1 right, -1 left, 0 centre)
    int sideY;
};

TEST(CameraView, WorldConventionOnScreen) {
    const ViewCase cases[] = {
        // Identity looks towards -z; world -x is on the right, +y is up.
        {"ahead", Quat{}, {0, 0, -5}, 0, 0},
        {"negative_x_is_right", Quat{}, {-1, 0, -5}, +1, 0},
        {"positive_x_is_left", Quat{}, {1, 0, -5}, -1, 0},
        {"up_is_up", Quat{}, {0, 1, -5}, 0, +1},
        // Turned half round, the camera looks towards +z and +x is on its right.
        {"turned_round", Quat::axisAngle({0, 1, 0}, 180), {1, 0, 5}, +1, 0},
        // Turned 90 degrees about +y: (-1, 0, 0) is ahead and screen right is world +z.
        {"turned_left", Quat::axisAngle({0, 1, 0}, 90), {-5, 0, 1}, +1, 0},
        // Pitched down 30 degrees about +x: ahead dips below the horizon.
        {"pitched_down", Quat::axisAngle({1, 0, 0}, -30), {0, -5 * 0.5773503f, -5}, 0, 0},
    };
    for (const ViewCase& c : cases) {
        qe::CameraView cam;
        cam.pose = {{0, 1.6f, 6}, c.rotation};
        Projected p = project(cam, cam.pose.position + c.point);
        EXPECT_TRUE(p.inFront) << c.name;
        auto sign = [](float v) { return v > 1e-4f ? 1 : v < -1e-4f ? -1 : 0; };
        EXPECT_EQ(sign(p.x), c.sideX) << c.name << " x=" << p.x;
        EXPECT_EQ(sign(p.y), c.sideY) << c.name << " y=" << p.y;
    }
}

TEST(CameraView, BehindTheCameraIsNotInFront) {
    qe::CameraView cam;
    EXPECT_FALSE(project(cam, cam.pose.position + Vec3{0, 0, 3}).inFront);
}

TEST(CameraView, FieldOfViewIsVertical) {
    // A point at the top edge of a 60-degree view: 30 degrees above the view direction.
    qe::CameraView cam;
    cam.fieldOfView = 60;
    float d = 10;
    Projected top = project(cam, cam.pose.position + Vec3{0, d * 0.5773503f, -d});
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    // Horizontally the same angle falls outside the narrower portrait width.
    Projected side = project(cam, cam.pose.position + Vec3{-d * 0.5773503f, 0, -d});
    EXPECT_NEAR(side.x, 1920.0f / 1080.0f, 1e-3f);
}

TEST(CameraView, DepthRunsFromNearToFar) {
    qe::CameraView cam;
    cam.nearPlane = 0.5f;
    cam.farPlane = 50;
    qe::Mat4 vp = cam.viewProjection(1);
    for (auto [dist, ndcZ] : {std::pair{0.5f, -1.0f}, std::pair{50.0f, 1.0f}}) {
        qe::Vec4 c = vp * qe::Vec4{0, 1.6f, 6 - dist, 1};
        EXPECT_NEAR(c.z / c.w, ndcZ, 1e-4f) << dist;
    }
}

} // namespace

// Gameplay places screen texts over world objects through qe::SceneCamera, which holds no GL maths
// of its own: it must land every point where the renderer's matrices draw it.
TEST(CameraView, SceneCameraAgreesWithTheRenderer) {
    const struct {
        Quat rotation;
        Vec3 eye;
        float fov;
    } cameras[] = {{Quat{}, {0, 1.6f, 6}, 60},
                   {Quat::euler({-12, 0, 0}), {0, 2.2f, 4.5f}, 52},
                   {Quat::euler({-5, 25, 3}), {1, 1.4f, 3}, 45}};
    const Vec3 points[] = {{0, 1, 0}, {-0.8f, 2.3f, -2}, {1.2f, 0.2f, 1}, {0.3f, 3, -6}};
    for (const auto& c : cameras)
        for (Vec3 p : points) {
            qe::CameraView view;
            view.pose = {c.eye, c.rotation};
            view.fieldOfView = c.fov;
            qe::SceneCamera scene{{c.eye, c.rotation}, c.fov};
            Projected ndc = project(view, p);
            std::optional<qe::Vec2> onScreen = scene.toReference(p);
            ASSERT_EQ(onScreen.has_value(), ndc.inFront);
            if (!onScreen) continue;
            EXPECT_NEAR(onScreen->x, (ndc.x + 1) * 540, 0.5f);
            EXPECT_NEAR(onScreen->y, (ndc.y + 1) * 960, 0.5f);
        }
    // Behind the camera there is no place on screen.
    EXPECT_FALSE((qe::SceneCamera{{{0, 1, 5}, {}}, 60}.toReference({0, 1, 7})));
}
