// The multiplayer home's controller: the stats/cups switch that outlives the scene, the ways out of
// the home, the sound buttons and the rate prompt. The leaderboard screen's controller beside it.
#include "ClientScreen.h"
#include "online/WSMyGames.h"
#include "online/multiLeaderboardEngine.h"
#include "online/multiMainEngine.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "run/SettingKeys.h"
#include "run/navigationEngine.h"
#include "run/utilityEngine.h"
#include "session/GameSession.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace clienttest;

namespace {

// The first part lays out the UI objects, the JSON then ties controller fields to them by path. A
// path has to repeat a part's name exactly, so renaming a part here means changing its path below
// too. Both controllers are given the same UI/Loading panel, which lets one scene serve the home
// tests and the leaderboard test.
std::string homeScene() {
    std::string ui = panel("Loading") + "," + panel("PanelRate") + "," + label("Version") + "," +
                     panel("PanelStats") + "," + button("BtnStats") + "," + panel("PanelCups") + "," +
                     button("BtnCups") + "," + button("BtnSoundOn") + "," + button("BtnSoundOff");
    return screenScene(ui, R"(
    {"name": "Home", "components": {"multiMainEngine": {"panelLoading": "UI/Loading", "panelRate": "UI/PanelRate",
        "textVersion": "UI/Version", "panelStats": "UI/PanelStats", "btnStats": "UI/BtnStats",
        "panelCups": "UI/PanelCups", "btnCups": "UI/BtnCups", "btnSoundOn": "UI/BtnSoundOn",
        "btnSoundOff": "UI/BtnSoundOff"}}},
    {"name": "Leaderboard", "components": {"multiLeaderboardEngine": {"panelLoading": "UI/Loading"}}})");
}

struct Home : Screen {
    // Store links are logged, not opened.
    Home() : Screen("http://127.0.0.1:1/") { ::setenv("QUINDLE_NO_OPEN_URL", "1", 1); }
    // Environment variables belong to the whole process, so the switch set in the constructor is
    // taken back here. Otherwise later tests in the same binary would inherit it.
    ~Home() { ::unsetenv("QUINDLE_NO_OPEN_URL"); }
    multiMainEngine& home() { return get<multiMainEngine>("Home"); }
    // Can be called repeatedly on one Home: the scene is opened anew while the runtime with its
    // settings and analytics stays. The single frame lets the controllers start. Fetch home()
    // again afterwards instead of keeping an old reference.
    void launch() {
        open(homeScene());
        w.frames(1);
    }
    // The default of -1 separates a setting that was never stored from one stored as 0.
    int stored(const char* key) { return w.rt->settings->getInt(key, -1); }
    // Names come out in the order they were recorded, so the latest event is at the back.
    std::vector<std::string> analytics() {
        std::vector<std::string> out;
        for (auto& a : w.rt->analytics)
            out.push_back(a.name);
        return out;
    }
};

} // namespace

TEST(ClientMultiHome, TheCupsPanelChosenLastIsShownAgainAfterLeavingAndComingBack) {
    Home h;
    h.launch();
    EXPECT_FALSE(h.shown("UI/Loading"));
    EXPECT_NE(GameSession::current().ads.bannerView, 0u) << "the bottom banner";
    // The interstitial is not expected after the first frame; these extra frames give the load
    // time to finish.
    h.w.frames(30);
    EXPECT_NE(GameSession::current().ads.interstitialAd, 0u) << "an interstitial is loaded";
    EXPECT_EQ(h.text("UI/Version"), qe::applicationVersion());
    struct Case {
        // The choices alternate, so the last three cases each have to change what the case before
        // left behind.
        bool cups;
    } cases[] = {{false}, {true}, {false}, {true}};
    for (const Case& c : cases) {
        if (c.cups)
            h.home().actionShowCups();
        else
            h.home().actionShowStats();
        // Opening the scene again replaces the panels, so what they show now must come from state
        // kept outside the scene.
        h.launch(); // the home again
        EXPECT_EQ(h.shown("UI/PanelCups"), c.cups);
        // The button on show belongs to the other panel: with the cups open the player is offered
        // the stats, and the reverse.
        EXPECT_EQ(h.shown("UI/BtnStats"), c.cups);
        EXPECT_EQ(h.shown("UI/PanelStats"), !c.cups);
        EXPECT_EQ(h.shown("UI/BtnCups"), !c.cups);
    }
}

TEST(ClientMultiHome, EachWayOutCoversTheHomeAndLoadsItsScene) {
    struct Case {
        const char* name;
        void (multiMainEngine::*action)();
        int scene;
        // False for the events: its scene loads as well, but the loading panel stays hidden and
        // the home is not paused.
        bool covers;
    } cases[] = {
        {"my games", &multiMainEngine::actionMyGames, navigationEngine::sceneMyGames, true},
        {"leaderboard", &multiMainEngine::actionLeaderboard, navigationEngine::sceneLeaderboard, true},
        {"events", &multiMainEngine::actionMyEvent, navigationEngine::sceneMyEvent, false},
        {"back", &multiMainEngine::actionBack, navigationEngine::sceneHome, true},
    };
    for (const Case& c : cases) {
        Home h;
        // The target has to be stubbed before the action runs. Without a scene to load, the home
        // would uncover itself again and the scene index check would fail.
        h.stubScene(c.scene);
        // Starting from multiplayer mode makes both outcomes visible: back must clear it, the
        // other three must leave it on.
        utilityEngine::SetMultiState(true);
        // Set to another tab first, so the 0 checked below can only come from actionMyGames.
        WSMyGames::gameMenu() = 2;
        h.launch();
        (h.home().*c.action)();
        // Checked before any frame runs, because the cover and the pause belong to the action
        // itself and the scene change follows in the frames below.
        EXPECT_EQ(h.shown("UI/Loading"), c.covers) << c.name;
        EXPECT_EQ(h.home().paused, c.covers) << c.name;
        h.w.frames(2);
        EXPECT_EQ(h.w.rt->sceneIndex, c.scene) << c.name;
        if (c.action == &multiMainEngine::actionMyGames) {
            EXPECT_EQ(WSMyGames::gameMenu(), 0) << "My games opens on the active tab";
        }
        // Back is the one way out that leaves multiplayer, so the stored flag and the mode both
        // drop to off for it.
        bool left = c.action == &multiMainEngine::actionBack;
        EXPECT_EQ(h.stored(settingKeys::gameMultiplayer), left ? 0 : 1) << c.name;
        EXPECT_EQ(utilityEngine::isMultiplayerMode(), !left) << c.name;
    }
}

TEST(ClientMultiHome, AMissingSceneUncoversTheHomeAgain) {
    Home h;
    h.launch();
    h.home().actionLeaderboard(); // no scene 5 in this build
    h.w.frames(2);
    // The action covers and pauses the home before the load is tried. When the load fails both
    // must be undone, or the player would be stuck behind the loading panel.
    EXPECT_FALSE(h.shown("UI/Loading"));
    EXPECT_FALSE(h.home().paused);
}

TEST(ClientMultiHome, TheSoundButtonsFollowTheStoredSettingAndStoreTheChoice) {
    struct Case {
        int stored;
        bool on;
    } cases[] = {{-1, true}, {1, true}, {0, false}};
    for (const Case& c : cases) {
        Home h;
        // A case of -1 stores nothing and so tests the default, which is sound on.
        if (c.stored >= 0) h.w.rt->settings->setInt(settingKeys::sound, c.stored);
        h.launch();
        EXPECT_EQ(h.shown("UI/BtnSoundOn"), c.on) << c.stored;
        EXPECT_EQ(h.shown("UI/BtnSoundOff"), !c.on) << c.stored;
        EXPECT_EQ(h.w.rt->audio.masterVolume, c.on ? 1.0f : 0.0f) << c.stored;
        // Opening the home writes the setting back, so the unset case ends up stored as 1.
        EXPECT_EQ(h.stored(settingKeys::sound), c.on ? 1 : 0) << "stored again";
    }
    Home h;
    h.launch();
    // The handlers are named after the button pressed, not the result. BtnSoundOn is visible while
    // sound is on, and pressing it mutes: volume 0, setting 0, and BtnSoundOff takes its place.
    h.home().actionSoundOn();
    EXPECT_EQ(h.w.rt->audio.masterVolume, 0.0f);
    EXPECT_EQ(h.stored(settingKeys::sound), 0);
    EXPECT_TRUE(h.shown("UI/BtnSoundOff"));
    h.home().actionSoundOff();
    EXPECT_EQ(h.w.rt->audio.masterVolume, 1.0f);
    EXPECT_EQ(h.stored(settingKeys::sound), 1);
}

TEST(ClientMultiHome, TheRatePromptShowsOncePerRunFromTheSecondOpeningUntilAnswered) {
    struct Case {
        int openCount, rateUs;
        // An opening count of 1 is too early and 2 is enough. A stored rateUs of 0 still allows
        // the prompt, while 1 means it was answered and blocks it even at 5 openings.
        bool shown;
    } cases[] = {{1, -1, false}, {2, -1, true}, {5, 0, true}, {5, 1, false}};
    for (const Case& c : cases) {
        // A new Home counts as a new run. That is why the prompt can show in the third case after
        // it already showed in the second.
        Home h;
        h.w.rt->settings->setInt(settingKeys::gameOpenCount, c.openCount);
        if (c.rateUs >= 0) h.w.rt->settings->setInt(settingKeys::rateUs, c.rateUs);
        h.launch();
        EXPECT_EQ(h.shown("UI/PanelRate"), c.shown) << c.openCount << "/" << c.rateUs;
        h.launch();
        EXPECT_FALSE(h.shown("UI/PanelRate")) << "once per run";
    }
    Home h;
    h.w.rt->settings->setInt(settingKeys::gameOpenCount, 3);
    h.launch();
    ASSERT_TRUE(h.shown("UI/PanelRate"));
    // The log already holds earlier lines, so its length is remembered and the search below looks
    // at what the answer added.
    size_t logged = qe::logLines().size();
    h.home().actionYESRate();
    bool opened = false;
    for (size_t i = logged; i < qe::logLines().size(); ++i)
        opened = opened || qe::logLines()[i].find("open url: ") != std::string::npos;
    EXPECT_TRUE(opened) << "the store page";
    EXPECT_FALSE(h.shown("UI/PanelRate"));
    EXPECT_EQ(h.stored(settingKeys::rateUs), 1);
    std::vector<std::string> events = h.analytics();
    // Stops the test before the subtraction below, which would wrap around on an unsigned size
    // smaller than 2.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "eventRateShow");
    EXPECT_EQ(events.back(), "eventRateYes");
}

TEST(ClientMultiLeaderboard, TheControllerUncoversTheScreenAndItsBackButtonLeadsToTheHome) {
    Home h;
    // Back needs a scene to go to; with none the loading panel would not stay up and the index
    // would not change.
    h.stubScene(navigationEngine::sceneMultiHome);
    h.launch();
    EXPECT_FALSE(h.shown("UI/Loading"));
    h.get<multiLeaderboardEngine>("Leaderboard").actionBack();
    EXPECT_TRUE(h.shown("UI/Loading"));
    h.w.frames(2);
    EXPECT_EQ(h.w.rt->sceneIndex, navigationEngine::sceneMultiHome);
}
