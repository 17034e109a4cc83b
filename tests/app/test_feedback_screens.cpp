// What the player sees of the game's feedback, drawn in a real window (CI runs the suite under
// xvfb-run) and checked by colour: a score popup over the hoop, the pause panel, the first-launch
// hint, the ladder naming the game to come, and the consent dialog and a house ad in Greek and
// Turkish. Set QUINDLE_SCREENSHOT_DIR to keep the pictures
// (tools/feedback_screenshots.sh writes them to docs/screenshots).
#include "app/Desktop.h"
#include "app/Screenshot.h"
#include "i18n/languageManager.h"
#include "platform/render/ScreenPoint.h"
#include "scene/TemplateWorld.h"
#include "services/LocalConsent.h"
#include "services/ServiceHost.h"
#include "services/adManager.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using qetest::countNear;

namespace fs = std::filesystem;
using namespace scenetest;

namespace {

struct FeedbackShots : TemplateWorld {
    fs::path shots = fs::path(w.dir) / "shots";

    FeedbackShots() : TemplateWorld(true) { fs::create_directories(shots); }

    // Draws the current state in a 540 x 960 window and reads the picture back.
    bool shoot(const std::string& name, qe::Picture& out) {
        std::string file = (shots / (name + ".png")).string();
        qe::DesktopOptions d;
        d.frames = 1;
        d.screenshot = file;
        if (qe::runDesktop(*w.rt, d) != 0) return false;
        std::string err;
        if (!qe::loadPicture(file, out, err)) return false;
        if (const char* keep = std::getenv("QUINDLE_SCREENSHOT_DIR"))
            fs::copy_file(file, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
        return true;
    }
};

// A box around a reference-screen point, as fractions of the picture (rows from the top).
struct Around {
    float x0, y0, x1, y1;
};
Around around(qe::Vec2 p, float halfW, float halfH) {
    return {(p.x - halfW) / 1080, 1 - (p.y + halfH) / 1920, (p.x + halfW) / 1080, 1 - (p.y - halfH) / 1920};
}

} // namespace

TEST(FeedbackScreens, ScorePopupOverTheHoop) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    FeedbackShots s;
    s.w.rt->settings->setInt("SWIPEHINT", 1);
    s.enterStall(Mode::practice);
    ASSERT_TRUE(s.scoreOnce());
    s.w.run->runFor(0.15);
    qe::GameObject* popup = nullptr;
    for (auto& c : s.at("Game/HUD/Popups")->children)
        if (c->activeSelf()) popup = c.get();
    ASSERT_NE(popup, nullptr);
    qe::Picture p;
    ASSERT_TRUE(s.shoot("feedback_score_popup", p));
    Around a = around(popup->rect->anchoredPosition, 100, 56);
    EXPECT_GT(countNear(p, a.x0, a.y0, a.x1, a.y1, 0xff, 0xd1, 0x66, 90), 150) << "yellow +1";
    EXPECT_GT(countNear(p, a.x0, a.y0, a.x1, a.y1, 0x1d, 0x35, 0x57, 70), 800) << "on its navy plate";
}

TEST(FeedbackScreens, PausePanel) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    FeedbackShots s;
    s.w.rt->settings->setInt("SWIPEHINT", 1);
    s.enterStall(Mode::practice);
    ASSERT_TRUE(s.untilReady(10));
    ASSERT_TRUE(s.press("Game/HUD/BtnPause"));
    qe::Picture p;
    ASSERT_TRUE(s.shoot("feedback_pause", p));
    // The big continue button in the middle is red; restart, home and sound below it.
    EXPECT_GT(countNear(p, 0.3f, 0.35f, 0.7f, 0.6f, 0xe6, 0x39, 0x46, 90), 3000) << "continue";
}

TEST(FeedbackScreens, FirstLaunchHint) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    FeedbackShots s;
    s.enterStall(Mode::practice);
    ASSERT_TRUE(s.untilReady(10));
    s.w.run->runFor(0.5); // the hand half way up its stroke
    ASSERT_TRUE(s.shown("Game/HUD/SwipeHint"));
    qe::Picture p;
    ASSERT_TRUE(s.shoot("feedback_first_hint", p));
    Around hand =
        around(s.at("Game/HUD/SwipeHint/Hand")->rect->anchoredPosition + qe::Vec2{0, -120}, 80, 130);
    EXPECT_GT(countNear(p, hand.x0, hand.y0, hand.x1, hand.y1, 0xfd, 0xf3, 0xe1, 30), 1200) << "the hand";
    EXPECT_GT(countNear(p, 0.15f, 1 - 1300 / 1920.0f, 0.85f, 1 - 1180 / 1920.0f, 0xff, 0xff, 0xff, 60), 800)
        << "the words on their plate";
}

TEST(FeedbackScreens, LadderNamesTheGameInGreekAndTurkish) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    for (const auto& [code, name] : {std::pair{3, "el"}, std::pair{1, "tr"}}) {
        SCOPED_TRACE(name);
        FeedbackShots s;
        languageManager::Instance()->setLanguage(code);
        s.enterStall(Mode::competition, 16, 3);
        s.w.run->runFor(4.6);
        ASSERT_TRUE(s.shown("Game/PanelLevels"));
        ASSERT_FALSE(s.text("Game/PanelLevels/GameInfo/TextGameName").empty());
        qe::Picture p;
        ASSERT_TRUE(s.shoot(std::string("feedback_ladder_") + name, p));
        EXPECT_GT(countNear(p, 0.1f, 1.0f - 200 / 1920.0f, 0.9f, 1.0f - 60 / 1920.0f, 0x1d, 0x35, 0x57, 90),
                  400)
            << "the name in ink on the plate";
    }
}

TEST(FeedbackScreens, ConsentDialogInGreekAndTurkish) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    for (const auto& [code, name] : {std::pair{3, "el"}, std::pair{1, "tr"}}) {
        SCOPED_TRACE(name);
        FeedbackShots s;
        s.w.rt->settings->setInt("SWIPEHINT", 1);
        languageManager::Instance()->setLanguage(code);
        s.enterStall(Mode::practice);
        ASSERT_TRUE(s.untilReady(10));
        LocalConsent& consent = ServiceHost::get()->consent();
        consent.requestConsentInfoUpdate(false, [&consent](const std::string&) {
            consent.loadAndShowConsentFormIfRequired([](const std::string&) {});
        });
        s.w.run->runFor(1.0);
        ASSERT_TRUE(consent.dialogShown());
        qe::Picture p;
        ASSERT_TRUE(s.shoot(std::string("feedback_consent_") + name, p));
        // The gold title over the navy card, and the green agree button.
        EXPECT_GT(countNear(p, 0.1f, 0.2f, 0.9f, 0.32f, 0xff, 0xd1, 0x40, 90), 1500) << "title";
        EXPECT_GT(countNear(p, 0.1f, 0.62f, 0.9f, 0.72f, 0x33, 0x9e, 0x52, 60), 20000) << "agree";
    }
}

TEST(FeedbackScreens, HouseAdWithItsSkipButtonInGreekAndTurkish) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    for (const auto& [code, name] : {std::pair{3, "el"}, std::pair{1, "tr"}}) {
        SCOPED_TRACE(name);
        FeedbackShots s;
        s.w.rt->settings->setInt("SWIPEHINT", 1);
        s.w.rt->settings->setInt("DEV_AD_NOFILL", 0);
        s.w.rt->settings->setInt(LocalConsent::answerKey, LocalConsent::Agreed);
        languageManager::Instance()->setLanguage(code);
        s.enterStall(Mode::practice);
        ASSERT_TRUE(s.untilReady(10));
        adManager::RequestRewardedVideo();
        s.w.run->runFor(3.0);
        ASSERT_TRUE(adManager::isLoadedReward());
        adManager::showReward();
        s.w.run->runFor(1.0);
        ASSERT_NE(s.w.rt->find("AdRewarded"), nullptr);
        qe::Picture p;
        ASSERT_TRUE(s.shoot(std::string("feedback_ad_") + name, p));
        EXPECT_GT(countNear(p, 0.05f, 0.25f, 0.95f, 0.36f, 0xff, 0xd1, 0x40, 90), 1500) << "title";
        EXPECT_GT(countNear(p, 0.7f, 0.02f, 0.97f, 0.08f, 0x5c, 0x66, 0x85, 40), 3000) << "skip button";
    }
}
