// A throw stays in sight on the shipped template: while a thrown object is behind a top plate of the
// heads-up display on screen, that plate fades and the others stay; once it has passed, the plate
// comes back.
#include "TemplateWorld.h"

#include "platform/render/ScreenPoint.h"
#include "scene/hudClearView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace scenetest;

namespace {

// The world point `depth` metres in front of the camera that shows at a reference-screen point.
qe::Vec3 behindScreenPoint(const qe::SceneCamera& cam, qe::Vec2 p, float depth) {
    float halfH = depth * std::tan(cam.fieldOfView * 3.14159265f / 360.0f);
    float halfW = halfH * 1080.0f / 1920.0f;
    float x = (p.x / 1080 * 2 - 1) * halfW, y = (p.y / 1920 * 2 - 1) * halfH;
    const qe::Quat& q = cam.pose.rotation;
    return cam.pose.position + q.rotate({0, 0, -1}) * depth + q.rotate({-1, 0, 0}) * x +
           q.rotate({0, 1, 0}) * y;
}

float alphaOf(TemplateWorld& t, const char* path) {
    return t.at(path)->image->color.a;
}

} // namespace

TEST(HudClearView, APlateFadesWhileAThrowIsBehindItAndComesBack) {
    TemplateWorld t;
    t.enterStall(Mode::practice);
    ASSERT_TRUE(t.untilReady(10));
    const float clockAlpha = alphaOf(t, "Game/HUD/ClockPlate");
    ASSERT_FLOAT_EQ(alphaOf(t, "Game/HUD/ScorePanel"), 1.0f);

    // A thrown object high up, where the score plate covers it.
    qe::Rect plate = t.w.rt->rectOf(*t.at("Game/HUD/ScorePanel"));
    qe::Vec3 where = behindScreenPoint(qe::sceneCamera(*t.w.rt), plate.center(), 6);
    qe::GameObject* ball = t.w.rt->createObject("BALL_99");
    ball->setPosition(where);
    t.w.run->runFor(0.5);
    EXPECT_NEAR(alphaOf(t, "Game/HUD/ScorePanel"), 0.25f, 0.01f);
    EXPECT_NEAR(t.at("Game/HUD/ScorePanel/TextScore")->text->color.a, 0.25f, 0.01f) << "and what is on it";
    EXPECT_FLOAT_EQ(alphaOf(t, "Game/HUD/ClockPlate"), clockAlpha) << "the others stay";
    EXPECT_FLOAT_EQ(alphaOf(t, "Game/HUD/BtnPause"), 1.0f);

    // An object of the scene that is no throw hides nothing.
    ball->name = "Crate";
    t.w.run->runFor(0.5);
    EXPECT_FLOAT_EQ(alphaOf(t, "Game/HUD/ScorePanel"), 1.0f) << "back once it has passed";
}
