// The game scene template in a real window (CI runs the suite under xvfb-run): the basket stall
// fixture is played to three states through the runtime, and each is drawn and checked by colour.
// Set QUINDLE_SCREENSHOT_DIR to keep the pictures (docs/screenshots holds the shipped ones).
#include "app/Desktop.h"
#include "app/Screenshot.h"
#include "scene/TemplateWorld.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using qetest::countNear;

namespace fs = std::filesystem;
using namespace scenetest;

namespace {

struct StallShots : TemplateWorld {
    fs::path shots = fs::path(w.dir) / "shots";

    StallShots() : TemplateWorld(true) { fs::create_directories(shots); }

    void runFor(double seconds) { w.run->runFor(seconds); }

    // Draws the current state in a window and reads the picture back.
    bool shoot(const std::string& name, qe::Picture& out) {
        std::string file = (shots / (name + ".png")).string();
        qe::DesktopOptions d;
        d.frames = 1;
        d.screenshot = file;
        if (qe::runDesktop(*w.rt, d) != 0) return false;
        std::string err;
        if (!qe::loadPicture(file, out, err)) return false;
        if (const char* keep = std::getenv("QUINDLE_SCREENSHOT_DIR"))
            fs::copy_file(file, fs::path(keep) / ("game_" + name + ".png"),
                          fs::copy_options::overwrite_existing);
        return true;
    }
};

} // namespace

TEST(GameSceneScreens, LadderHudAndWinPanel) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    StallShots s;
    s.enterStall(Mode::competition, 3, 4);
    qe::Picture p;

    // The ladder, with the fifth rung (turn 4) lit on its second half of a blink.
    s.runFor(4.6);
    ASSERT_TRUE(s.shown("Game/PanelLevels"));
    ASSERT_TRUE(s.shoot("ladder", p));
    // The lit rung is yellow; the rungs above and below it are orange.
    float rungTop = 1.0f - (250 + 540 + 128) / 1920.0f, rungBottom = 1.0f - (250 + 540) / 1920.0f;
    EXPECT_GT(countNear(p, 0.15f, rungTop, 0.85f, rungBottom, 0xff, 0xd1, 0x66, 80), 1500) << "lit rung";
    EXPECT_GT(
        countNear(p, 0.15f, rungTop + 135 / 1920.0f, 0.85f, rungBottom + 135 / 1920.0f, 0xf4, 0x84, 0x5f, 80),
        1000)
        << "rung four";
    // Under the rungs, the cream plate that names the game and says how it scores.
    EXPECT_GT(countNear(p, 0.1f, 1.0f - 200 / 1920.0f, 0.9f, 1.0f - 60 / 1920.0f, 0xfd, 0xf3, 0xe1, 30), 8000)
        << "game plate";
    EXPECT_FALSE(s.text("Game/PanelLevels/GameInfo/TextGameGoal").empty());

    // Mid-play: two points in, the third ball in flight.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(s.scoreOnce()) << "ball " << i;
    ASSERT_TRUE(s.untilReady(10));
    s.runFor(3.0); // let the clock move on a little
    s.swipe(0, kScoringSwipe);
    s.runFor(0.35);
    EXPECT_EQ(s.text("Game/HUD/ScorePanel/TextScore"), "1");
    EXPECT_EQ(s.text("Game/HUD/AmountPanel/TextLvl"), "25.000");
    ASSERT_TRUE(s.shoot("hud", p));
    // Navy score panel top left, teal pause button top right.
    EXPECT_GT(countNear(p, 0.05f, 0.03f, 0.45f, 0.12f, 0x14, 0x24, 0x3b, 40), 2000) << "score panel";
    EXPECT_GT(countNear(p, 0.80f, 0.03f, 0.96f, 0.11f, 0x2a, 0x9d, 0x8f, 70), 500) << "pause button";

    // The third point reaches the target; after the settling the win panel shows.
    ASSERT_TRUE(s.runUntil([] { return gameEndEngine::isGameOver(); }, 6));
    ASSERT_TRUE(s.runUntil([&] { return s.shown("Game/PanelEnd/PanelEndWin"); }, 10));
    s.runFor(0.5);
    EXPECT_EQ(s.text("Game/PanelEnd/TextEndScore"), "25.000");
    ASSERT_TRUE(s.shoot("win", p));
    // The red ribbon across the top of the card, the cream card under it.
    EXPECT_GT(countNear(p, 0.2f, 0.15f, 0.8f, 0.25f, 0xe6, 0x39, 0x46, 90), 3000) << "win ribbon";
    EXPECT_GT(countNear(p, 0.15f, 0.3f, 0.85f, 0.6f, 0xfd, 0xf3, 0xe1, 30), 20000) << "card";
}
