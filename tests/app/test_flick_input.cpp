// Swipes through the desktop's input path (SDL events into the input mapper) into the throw
// controller of a game scene on real Bullet: a swipe throws the same however its events fall into
// frames, and a swipe cut off by a pause or a focus loss throws nothing afterwards.
#include "run/navigationEngine.h"
#include "scene/GameEndWorld.h"
#include "scene/GameSceneWorld.h"

#include "app/InputMapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scenetest;
using qe::Vec2;

namespace {

constexpr float kBallMass = 4.0f; // fixture_ball.json

// What the player does with the pointer; a frame of the game runs between the lists of a swipe.
enum class Act { down, move, up, fingerDown, fingerMove, fingerUp, focusLost, focusGained };
struct Step {
    Act act;
    Vec2 at; // reference pixels
};
using Frames = std::vector<std::vector<Step>>;

// The 540 x 960 window of the desktop: half the reference screen, y down.
SDL_Event event(const Step& s) {
    SDL_Event e{};
    const int x = static_cast<int>(s.at.x / 2), y = static_cast<int>((1920 - s.at.y) / 2);
    switch (s.act) {
    case Act::down:
    case Act::up:
        e.type = s.act == Act::down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        break;
    case Act::move:
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        break;
    case Act::fingerDown:
    case Act::fingerMove:
    case Act::fingerUp:
        e.type = s.act == Act::fingerDown   ? SDL_FINGERDOWN
                 : s.act == Act::fingerMove ? SDL_FINGERMOTION
                                            : SDL_FINGERUP;
        e.tfinger.fingerId = 3;
        e.tfinger.x = s.at.x / 1080;
        e.tfinger.y = 1 - s.at.y / 1920;
        break;
    case Act::focusLost:
    case Act::focusGained:
        e.type = SDL_WINDOWEVENT;
        e.window.event = s.act == Act::focusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    }
    return e;
}

// The desktop's input mapper on a world's runtime, fed a frame's events before each frame.
struct Pointer {
    qetest::TestWorld& w;
    qe::InputMapper input{*w.rt};
    explicit Pointer(qetest::TestWorld& world) : w(world) { input.setWindowSize(540, 960); }
    void play(const Frames& frames) {
        for (const auto& frame : frames) {
            for (const Step& s : frame)
                input.handle(event(s));
            w.frames(1);
        }
    }
};

// Frames until the first throw, at most a few; the ball's momentum right after it (no physics
// step has run since the throw in the frame's update).
bool thrown(qetest::TestWorld& w, const std::string& ball, qe::Vec3& momentum, float mass) {
    for (int i = 0; i < 4 && scoreBoardEngine::shootedCount() == 0; ++i)
        w.frames(1);
    qe::GameObject* b = w.rt->find(ball);
    if (scoreBoardEngine::shootedCount() != 1 || !b) return false;
    momentum = b->body->velocity() * mass;
    return true;
}

// Up 520 and right 100 from the middle of the lower screen, through a point on the way.
const Vec2 kFrom = kSwipeFrom;
const Vec2 kMid{kFrom.x + 50, kFrom.y + 260};
const Vec2 kTo{kFrom.x + 100, kFrom.y + 520};

} // namespace

TEST(FlickInput, ASwipeThrowsTheSameHoweverItsEventsFallIntoFrames) {
    struct Case {
        const char* name;
        Frames frames;
    };
    const Case cases[] = {
        {"press and move in one frame",
         {{{Act::down, kFrom}, {Act::move, kMid}}, {{Act::move, kTo}, {Act::up, kTo}}}},
        {"press, move and release in one frame",
         {{{Act::down, kFrom}, {Act::move, kMid}, {Act::move, kTo}, {Act::up, kTo}}}},
        {"a 40 ms hold first",
         {{{Act::down, kFrom}}, {}, {}, {{Act::move, kMid}}, {{Act::move, kTo}}, {{Act::up, kTo}}}},
        {"a finger flicked within one frame",
         {{{Act::fingerDown, kFrom}, {Act::fingerMove, kMid}, {Act::fingerMove, kTo}, {Act::fingerUp, kTo}}}},
    };
    const qe::Vec3 want =
        playEngine::launchVector(ThrowStyle::normal, kTo.x - kFrom.x, kTo.y - kFrom.y, false);
    for (const Case& c : cases) {
        GameSceneWorld g;
        Pointer pointer(g.w);
        g.enter(Mode::practice);
        ASSERT_EQ(g.thrower()->throwing, ThrowStyle::normal);
        ASSERT_TRUE(g.untilReady());
        pointer.play(c.frames);
        qe::Vec3 got;
        ASSERT_TRUE(thrown(g.w, "BALL_0", got, kBallMass)) << c.name;
        EXPECT_NEAR(got.x, want.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << c.name;
        EXPECT_NEAR(got.z, want.z, 1e-3f) << c.name;
    }
}

// The swipe is pressed and dragged, then the game is left by Escape (the back button; the button
// is let go while paused) or by the window losing focus (which ends the press); coming back (continue, or
// focus and nothing else in a match game, which does not pause) throws nothing until a new swipe.
TEST(FlickInput, APauseOrFocusLossForgetsTheSwipeInProgress) {
    struct Case {
        const char* name;
        Mode mode;
        bool escape;
        bool continueAfter; // the game paused, so continue is pressed to come back
    };
    const Case cases[] = {
        {"Escape, then continue", Mode::practice, true, true},
        {"focus lost, then continue", Mode::practice, false, true},
        {"focus lost in a match game", Mode::multiplayer, false, false},
    };
    for (const Case& c : cases) {
        getest::GameEndWorld g;
        Pointer pointer(g.w);
        if (c.mode == Mode::practice)
            g.run().startPracticeGame(3);
        else
            ASSERT_TRUE(g.run().startMultiGame(41, "rival", 2, 1, "3-4-5"));
        navigationEngine::actionPlayAgain();
        ASSERT_GE(g.settle(), 7) << c.name;
        ASSERT_TRUE(g.runUntil(
            [&] { return g.thrower().gameStatus == GAME_STATUS::PLAYING && !gameEndEngine::paused(); }, 12))
            << c.name;
        pointer.play({{{Act::down, kFrom}}, {{Act::move, kMid}}});
        if (c.escape) {
            g.rt().back(); // what the desktop's Escape key does
            g.w.frames(1);
            pointer.play({{{Act::move, kTo}, {Act::up, kTo}}, {}}); // let go while paused
        } else {
            pointer.play({{{Act::focusLost, {}}}, {}, {{Act::focusGained, {}}}});
        }
        EXPECT_EQ(gameEndEngine::paused(), c.continueAfter) << c.name;
        if (c.continueAfter) {
            qe::GameObject* play = g.obj("HUD/BtnPlay");
            ASSERT_TRUE(play && play->activeInHierarchy()) << c.name;
            const Vec2 at = g.rt().rectOf(*play).center();
            pointer.play({{{Act::down, at}}, {{Act::up, at}}});
            ASSERT_FALSE(gameEndEngine::paused()) << c.name;
        }
        g.w.frames(10);
        EXPECT_EQ(scoreBoardEngine::shootedCount(), 0) << c.name;
        EXPECT_TRUE(g.rt().find("BALL_0")->body->isKinematic()) << c.name;
        // A new swipe throws as ever.
        pointer.play({{{Act::down, kFrom}, {Act::move, kTo}}, {{Act::up, kTo}}});
        qe::Vec3 got;
        EXPECT_TRUE(thrown(g.w, "BALL_0", got, 1.0f)) << c.name;
    }
}
