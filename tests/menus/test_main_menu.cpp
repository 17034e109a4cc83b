// The shipped main menu, launched through the splash and driven by pressing its buttons: the rate
// prompt over several launches, the bucks total, the sound switch, the start button while the
// loading panel is up, and the practice panel coming back after a game.
#include "menus/MenuWorld.h"

#include "platform/device/Device.h"
#include "run/SettingKeys.h"
#include "run/utilityEngine.h"

using menutest::MenuWorld;

namespace {

// Plays the competition of the run to its end, as the game end's next button does after each win.
void winCompetition(MenuWorld& w) {
    w.press("BtnCompetition");
    ASSERT_GE(w.rt->sceneIndex, 7) << "the first game did not load";
    for (int game = 1; game <= utilityEngine::competitionLength; ++game) {
        navigationEngine::actionNextGame();
        w.frames(2);
    }
    ASSERT_EQ(w.rt->sceneIndex, navigationEngine::sceneWinner);
}

} // namespace

TEST(MainMenu, RatePromptSkipsTheFirstLaunchThenShowsOncePerProcessAndAgainAfterAWin) {
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    EXPECT_FALSE(w.shown("PanelRate")) << "first launch";
    EXPECT_FALSE(utilityEngine::rateShowed());
    w.quit();

    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    EXPECT_TRUE(w.shown("PanelRate")) << "second launch";
    EXPECT_TRUE(utilityEngine::rateShowed());
    EXPECT_EQ(w.text("PanelRate/Header/TextRateTitle"), "RATE US");
    EXPECT_EQ(w.text("PanelRate/TextRateText"), "Do you enjoy playing Quindle?");

    w.press("BtnRateNo");
    EXPECT_FALSE(w.shown("PanelRate"));
    EXPECT_EQ(w.played("00_menu"), 1);
    EXPECT_EQ(w.analytics().back(), "eventRateNo");
    EXPECT_EQ(w.stored(settingKeys::rateUs), -1) << "declining stores nothing";

    // Back to the menu in the same process: no prompt.
    navigationEngine::actionGoHome();
    w.frames(2);
    ASSERT_EQ(w.rt->sceneIndex, navigationEngine::sceneHome);
    EXPECT_FALSE(w.shown("PanelRate"));

    // A whole competition won, then home from the winner screen: the prompt comes again.
    winCompetition(w);
    EXPECT_FALSE(utilityEngine::rateShowed());
    w.press("BtnHome");
    ASSERT_EQ(w.rt->sceneIndex, navigationEngine::sceneHome);
    w.frames(1);
    EXPECT_TRUE(w.shown("PanelRate"));
}

TEST(MainMenu, AcceptingTheRatePromptOpensTheStoreAndEndsThePromptForGood) {
    MenuWorld w;
    w.preset([](qe::SettingsStore& s) { s.setInt(settingKeys::gameOpenCount, 4); });
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    ASSERT_TRUE(w.shown("PanelRate"));

    w.press("BtnRateYes");
    EXPECT_FALSE(w.shown("PanelRate"));
    EXPECT_EQ(w.stored(settingKeys::rateUs), 1);
    std::vector<std::string> events = w.analytics();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "eventRateShow");
    EXPECT_EQ(events.back(), "eventRateYes");
    EXPECT_EQ(MenuWorld::logCount("open url: " + navigationEngine::storePageUrl()), 1);

    winCompetition(w);
    w.press("BtnHome");
    w.frames(1);
    EXPECT_FALSE(w.shown("PanelRate")) << "after a win";
    w.quit();
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    EXPECT_FALSE(w.shown("PanelRate")) << "next launch";
}

TEST(MainMenu, BucksTotalIsGroupedWithDots) {
    struct Case {
        int bucks;
        const char* shown;
        bool designSize; // fits the label at the scene's font size
    };
    for (const Case& c :
         {Case{0, "0", true}, Case{999, "999", true}, Case{1000, "1.000", true}, Case{35000, "35.000", true},
          Case{1234567, "1.234.567", true}, Case{2147483647, "2.147.483.647", false}}) {
        MenuWorld w;
        w.preset([&](qe::SettingsStore& s) { s.setInt(settingKeys::gameBucks, c.bucks); });
        ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
        EXPECT_EQ(w.text("Menu/BucksPanel/TextBucks"), c.shown) << c.bucks;
        qe::GameObject* label = w.rt->findPath("Menu/BucksPanel/TextBucks");
        float digits = 0, others = 0;
        for (const char* p = c.shown; *p; ++p)
            (*p >= '0' && *p <= '9' ? digits : others) += 1;
        float width = label->text->fontSize * (0.70f * digits + 0.42f * others);
        EXPECT_LE(width, w.rt->rectOf(*label).w) << c.bucks;
        EXPECT_EQ(label->text->fontSize == 56, c.designSize) << c.bucks << ": " << label->text->fontSize;
    }
}

TEST(MainMenu, SoundSwitchFollowsTheStoredSettingAndFlipsIt) {
    struct Case {
        int stored; // -1: never stored
        bool on;
    };
    for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{5, true}}) {
        MenuWorld w;
        if (c.stored >= 0) w.preset([&](qe::SettingsStore& s) { s.setInt(settingKeys::sound, c.stored); });
        ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
        EXPECT_EQ(w.shown("Menu/BtnSoundOn"), c.on) << c.stored;
        EXPECT_EQ(w.shown("Menu/BtnSoundOff"), !c.on) << c.stored;
        EXPECT_EQ(w.rt->audio.masterVolume, c.on ? 1.0f : 0.0f) << c.stored;
        EXPECT_EQ(w.stored(settingKeys::sound), c.on ? 1 : 0) << "rewritten: " << c.stored;

        // Pressing the shown button turns the sound the other way, and back.
        w.press(c.on ? "BtnSoundOn" : "BtnSoundOff");
        EXPECT_EQ(w.shown("Menu/BtnSoundOn"), !c.on);
        EXPECT_EQ(w.rt->audio.masterVolume, c.on ? 0.0f : 1.0f);
        EXPECT_EQ(w.stored(settingKeys::sound), c.on ? 0 : 1);
        w.press(c.on ? "BtnSoundOff" : "BtnSoundOn");
        EXPECT_EQ(w.shown("Menu/BtnSoundOn"), c.on);
        EXPECT_EQ(w.stored(settingKeys::sound), c.on ? 1 : 0);
    }
}

TEST(MainMenu, StartShowsLoadingAndASecondPressWhileLoadingIsIgnored) {
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    qe::GameObject* start = w.rt->find("BtnCompetition");
    ASSERT_NE(start, nullptr);
    // Two clicks before the game scene replaces the menu at the end of the frame.
    w.rt->pressButton(*start);
    EXPECT_TRUE(w.shown("PanelLoading"));
    EXPECT_EQ(w.text("PanelLoading/TextLoading"), "Loading.");
    w.rt->pressButton(*start);
    EXPECT_EQ(MenuWorld::logCount("SS! startGame"), 1);
    EXPECT_EQ(w.played("00_menu"), 1);
    EXPECT_EQ(adManager::_bannerView(), 0u) << "the banner goes before the game";

    w.frames(1);
    ASSERT_EQ(w.loaded.size(), 3u) << "the splash, the menu, then one game";
    EXPECT_EQ(w.loaded[2], utilityEngine::Instance()->gameList[0].gameSceneNumber);
    EXPECT_FALSE(utilityEngine::enjoyMode());
}

TEST(MainMenu, MenuAsksForABannerAndShowsTheVersion) {
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    EXPECT_NE(adManager::_bannerView(), 0u);
    EXPECT_EQ(w.text("Menu/TextVersion"), qe::applicationVersion());
    EXPECT_FALSE(w.shown("PanelLoading"));
    EXPECT_FALSE(w.shown("PanelShop"));
    EXPECT_FALSE(w.shown("PanelPractice"));
    EXPECT_FALSE(w.shown("PanelLanguage"));
}

TEST(MainMenu, PracticePanelOpensAgainWhenThePlayerComesBack) {
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    w.press("BtnArcade");
    EXPECT_TRUE(w.shown("PanelPractice"));
    EXPECT_TRUE(mainEngine::lastPractice());

    // A practice game and back home: the panel is up again.
    navigationEngine::actionStartPracticeGame(12);
    w.frames(1);
    navigationEngine::actionGoHome();
    w.frames(2);
    ASSERT_EQ(w.rt->sceneIndex, navigationEngine::sceneHome);
    EXPECT_TRUE(w.shown("PanelPractice"));

    w.press("BtnPracticeClose");
    EXPECT_FALSE(w.shown("PanelPractice"));
    EXPECT_FALSE(mainEngine::lastPractice());
    navigationEngine::actionGoHome();
    w.frames(2);
    EXPECT_FALSE(w.shown("PanelPractice"));
}

TEST(MainMenu, StoreAndLeaderboardButtons) {
    struct Case {
        const char* button;
        std::string url; // opened, or empty
        int clicks;
    };
    for (const Case& c :
         {Case{"BtnRate", navigationEngine::storePageUrl(), 1},
          Case{"BtnMoreGames", navigationEngine::publisherSearchUrl(), 1}, Case{"BtnLeaderboard", "", 1}}) {
        MenuWorld w;
        ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
        w.press(c.button);
        EXPECT_EQ(w.played("00_menu"), c.clicks) << c.button;
        EXPECT_EQ(MenuWorld::logContaining("open url: "), c.url.empty() ? 0 : 1) << c.button;
        if (!c.url.empty()) {
            EXPECT_EQ(MenuWorld::logCount("open url: " + c.url), 1) << c.button;
        }
        EXPECT_EQ(w.rt->sceneIndex, navigationEngine::sceneHome) << c.button;
    }
    // The leaderboard button signs in on its first press and opens the games screen on the next.
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    w.press("BtnLeaderboard");
    EXPECT_TRUE(leaderboardManager::isloged());
    EXPECT_EQ(w.rt->find("GamesScreen"), nullptr);
    w.frames(30);
    w.press("BtnLeaderboard");
    EXPECT_NE(w.rt->find("GamesScreen"), nullptr);
}
