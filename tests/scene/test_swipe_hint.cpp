// The first-launch hint on the shipped template: a hand draws a swipe up from the waiting ball until
// the player's first throw, only while a ball waits and the game takes input, and never again once
// the player has thrown, in this game or any later one.
#include "TemplateWorld.h"

#include "platform/render/ScreenPoint.h"
#include "run/SettingKeys.h"
#include "scene/swipeHint.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace scenetest;

namespace {

constexpr const char* kHint = "Game/HUD/SwipeHint";
constexpr const char* kHand = "Game/HUD/SwipeHint/Hand";

qe::Vec2 handAt(TemplateWorld& t) {
    return t.at(kHand)->rect->anchoredPosition;
}

} // namespace

TEST(SwipeHint, AHandSwipesUpFromTheBallUntilTheFirstThrowThenNeverAgain) {
    TemplateWorld t;
    t.enterStall(Mode::competition, 16, 0);
    t.w.frames(1);
    EXPECT_FALSE(t.shown(kHint)) << "the ladder is up; no ball waits yet";
    ASSERT_TRUE(t.untilReady(10));
    t.w.frames(1);
    ASSERT_TRUE(t.shown(kHint));
    EXPECT_EQ(t.text("Game/HUD/SwipeHint/HintPlate/TextSwipeHint"), "Swipe up to throw");

    // The stroke starts at the ball on screen and climbs.
    std::optional<qe::Vec2> ball =
        qe::sceneCamera(*t.w.rt).toReference(t.thrower()->startPosition->position());
    ASSERT_TRUE(ball);
    float lowest = 1e9f, highest = -1e9f;
    double from = t.now();
    while (t.now() < from + 1.6) {
        t.w.frames(1);
        lowest = std::min(lowest, handAt(t).y);
        highest = std::max(highest, handAt(t).y);
    }
    EXPECT_LT(std::fabs(lowest - ball->y), 150) << "from the ball";
    EXPECT_GT(highest - lowest, 300) << "a long stroke up";

    // A pause hides it; continuing brings it back.
    ASSERT_TRUE(t.press("Game/HUD/BtnPause"));
    t.w.frames(1);
    EXPECT_FALSE(t.shown(kHint));
    ASSERT_TRUE(t.press("Game/HUD/PauseCover/BtnPlay"));
    t.w.frames(2);
    EXPECT_TRUE(t.shown(kHint));

    EXPECT_EQ(t.w.rt->settings->getInt(settingKeys::swipeHint, 0), 0);
    t.swipe(0, kScoringSwipe);
    t.w.frames(2);
    EXPECT_FALSE(t.shown(kHint));
    EXPECT_EQ(t.w.rt->settings->getInt(settingKeys::swipeHint, 0), 1) << "remembered";
    ASSERT_TRUE(t.untilReady(10));
    t.w.frames(5);
    EXPECT_FALSE(t.shown(kHint)) << "not for the next ball";

    // A later game, after a throw was ever made, shows no hint at all.
    t.enterStall(Mode::practice);
    ASSERT_TRUE(t.untilReady(10));
    t.w.frames(30);
    EXPECT_FALSE(t.shown(kHint));
}
