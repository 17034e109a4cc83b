// Ads through the local house-ad network: banner, interstitial and rewarded video as a player
// sees them, the chance rule of the menu interstitial, and the no-fill and failure switches.
#include "services/ServiceWorld.h"

#include "services/ServiceSwitches.h"

#include <gtest/gtest.h>

#include <vector>

using namespace svtest;

namespace {

// Drives the static functions of adManager against the local ad network and checks what a player
// would see: overlay objects, button labels, flags and log lines. Loads and the reward countdown
// advance only while the runner steps time, so a test requests an ad, runs a little past
// loadSeconds and then shows it. Closing goes through the overlay's own button, found by name. The
// rewarded and closed flags, the draw function and the held ad ids are shared static state, which
// is why tests set stale values on purpose before a show.
const char* kEmptyScene = R"({"name": "Menu"})";

// Google Test builds a new fixture for each test, so each one gets its own ServiceWorld. The scene
// holds nothing but a name, so overlays found later come from the services. The fatal assertion in
// SetUp keeps the test body from running if the scene did not load.
struct AdsTest : ::testing::Test {
    ServiceWorld w;
    void SetUp() override { ASSERT_TRUE(w.load(kEmptyScene).ok); }
    // Both requests are made first and share one wait. The extra 0.1 s carries the run past the
    // moment the loads complete instead of ending exactly on it.
    void loadAll() {
        adManager::RequestRewardedVideo();
        adManager::RequestInterstitial();
        w.run->runFor(w.ads().loadSeconds + 0.1);
    }
    // Counts the banner objects under the service host, because a lookup by name returns one
    // object and would hide a duplicate. Banners already removed or scheduled for removal are left
    // out, so a replaced one does not count while it waits to be deleted.
    int banners() {
        int n = 0;
        for (auto& c : w.host().gameObject->children)
            n += c->name == "AdBanner" && !c->removed() && !c->removalScheduled;
        return n;
    }
};

// 94 and 95 sit on either side of the strict limit. The order of the cases matters too: the ad
// refused at 94 stays ready and serves 95, while 99 needs a fresh load because 95 used that ad up.
TEST_F(AdsTest, MenuInterstitialShowsOnlyForDrawsAbove94) {
    struct Case {
        int draw;
        bool shown;
    };
    for (Case c : std::vector<Case>{{94, false}, {95, true}, {99, true}, {0, false}}) {
        SCOPED_TRACE(c.draw);
        adManager::RequestInterstitial();
        w.run->runFor(w.ads().loadSeconds + 0.1);
        ASSERT_TRUE(adManager::isLoadedInterstitial());
        int draws = 0;
        // Replaces the random draw with the case's number and counts the calls, so the test also
        // proves that one show costs exactly one draw. Each pass installs its own function before
        // it shows anything, since this one refers to locals of the pass.
        adManager::drawPercent() = [&] {
            ++draws;
            return c.draw;
        };
        adManager::showMenuGecis();
        EXPECT_EQ(draws, 1);
        EXPECT_EQ(w.overlay("AdInterstitial") != nullptr, c.shown);
        // A shown ad can never be shown again; one that was not shown stays ready.
        EXPECT_EQ(adManager::isLoadedInterstitial(), !c.shown);
        // An interstitial left open would block the next case, as only one full-screen ad can be
        // open at a time.
        if (c.shown) w.press("AdInterstitialClose");
        w.frames(1);
        EXPECT_EQ(w.overlay("AdInterstitial"), nullptr);
    }
}

TEST_F(AdsTest, InGameInterstitialFollowsTheSameRuleAndNeedsALoadedAd) {
    // 97 passes the chance rule, so the missing overlay after the first call can only come from
    // having no loaded ad.
    adManager::drawPercent() = [] { return 97; };
    adManager::showInGameGecis(); // nothing loaded yet
    w.frames(1);
    EXPECT_EQ(w.overlay("AdInterstitial"), nullptr);
    adManager::RequestInterstitial();
    w.run->runFor(w.ads().loadSeconds + 0.1);
    adManager::showInGameGecis();
    EXPECT_NE(w.overlay("AdInterstitial"), nullptr);
}

TEST_F(AdsTest, TheChanceDrawsComeFromTheEnginesRandomSource) {
    // A twin runtime with the same seed draws the same numbers.
    std::vector<int> expected;
    {
        // Copying the configuration gives the twin the same seed, so it repeats the world's draws
        // without using any of them up. The inner block destroys the twin before the world is used
        // again.
        qe::RuntimeConfig c = w.rt->config;
        qe::Runtime twin(c);
        for (int i = 0; i < 300; ++i)
            expected.push_back(twin.randomInt(0, 100));
    }
    w.frames(1); // the world's runtime is the live one again
    int shown = 0;
    for (int i = 0; i < 300; ++i) {
        bool chance = adManager::ShowAdsMenu();
        EXPECT_EQ(chance, expected[i] > 94) << i;
        shown += chance;
    }
    // Without this check the loop would also pass if no draw had ever exceeded 94, leaving the
    // allowed side untested.
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(adManager::ShowAdsEnd());
}

TEST_F(AdsTest, ALoadedInterstitialIsNotLoadedAgain) {
    adManager::RequestInterstitial();
    w.run->runFor(w.ads().loadSeconds + 0.1);
    AdNetwork::AdId held = adManager::_interstitialAd();
    ASSERT_NE(held, 0u);
    adManager::RequestInterstitial();
    // Three load times are enough for a second load to finish and replace the id, so an unchanged
    // id shows that the repeated request started nothing that took effect.
    w.run->runFor(w.ads().loadSeconds * 3);
    EXPECT_EQ(adManager::_interstitialAd(), held);
    // Once it has been shown, the next request loads a fresh one.
    adManager::showEndGecis();
    w.press("AdInterstitialClose");
    adManager::RequestInterstitial();
    w.run->runFor(w.ads().loadSeconds + 0.1);
    EXPECT_NE(adManager::_interstitialAd(), held);
    EXPECT_TRUE(adManager::isLoadedInterstitial());
}

TEST_F(AdsTest, ABannerRequestedTwiceLeavesOneBannerWhichSurvivesSceneLoads) {
    adManager::RequestBanner(AdPosition::Bottom);
    // The second request arrives before the first load has finished, so neither call finds a
    // finished banner to replace.
    adManager::RequestBanner(AdPosition::Bottom);
    w.run->runFor(w.ads().loadSeconds + 0.1);
    EXPECT_EQ(banners(), 1);
    qe::GameObject* banner = w.overlay("AdBanner");
    ASSERT_NE(banner, nullptr);
    qe::Rect r = w.rt->rectOf(*banner);
    // A bottom banner has y 0, so y is measured upward from the lower edge; the width is the full
    // 1080 units.
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.w, 1080);
    EXPECT_EQ(r.h, w.ads().adaptiveBannerHeight(1080));

    ASSERT_TRUE(w.load(R"({"name": "OtherMenu"})", "other.json").ok);
    w.frames(2);
    EXPECT_EQ(banners(), 1);

    adManager::destroyBanner();
    w.frames(1);
    EXPECT_EQ(banners(), 0);
    adManager::destroyBanner(); // no banner: ignored
    adManager::canRequestAds() = false;
    adManager::RequestBanner(AdPosition::Bottom);
    // Waits a whole load time, since a count taken right after the request would be zero even if a
    // load had begun.
    w.run->runFor(w.ads().loadSeconds + 0.1);
    EXPECT_EQ(banners(), 0);
}

TEST_F(AdsTest, RewardedVideoClosedEarlyGivesNoReward) {
    loadAll();
    ASSERT_TRUE(adManager::isLoadedReward());
    adManager::isRewarded() = adManager::isClosed() = true; // left over from an earlier video
    adManager::showReward();
    EXPECT_FALSE(adManager::isRewarded());
    EXPECT_FALSE(adManager::isClosed());
    ASSERT_NE(w.overlay("AdRewarded"), nullptr);
    EXPECT_EQ(w.overlay("AdRewardedCloseLabel")->text->value, "Skip");
    // Half of the reward time is long enough to show the countdown running but too short to earn
    // anything.
    w.run->runFor(w.ads().rewardSeconds / 2);
    EXPECT_FALSE(adManager::isRewarded());
    w.press("AdRewardedClose");
    EXPECT_TRUE(adManager::isClosed());
    EXPECT_FALSE(adManager::isRewarded());
    EXPECT_EQ(w.overlay("AdRewarded"), nullptr);
    EXPECT_FALSE(adManager::isLoadedReward());
    // The reward never arrives later either.
    w.run->runFor(w.ads().rewardSeconds);
    EXPECT_FALSE(adManager::isRewarded());
}

TEST_F(AdsTest, RewardedVideoWatchedToTheEndRewardsThenCloses) {
    loadAll();
    adManager::showReward();
    qe::GameObject* countdown = w.overlay("AdRewardedCountdown");
    ASSERT_NE(countdown, nullptr);
    w.frames(1);
    // Ten game seconds at time scale 2 are five of the player's seconds.
    EXPECT_EQ(countdown->text->value, "Reward in 5 s");
    // runFor counts game seconds. With ten seconds needed, 9.5 stops just short of the reward and
    // the next 0.6 crosses it at about 10.1.
    w.run->runFor(w.ads().rewardSeconds - 0.5);
    EXPECT_FALSE(adManager::isRewarded());
    w.run->runFor(0.6);
    EXPECT_TRUE(adManager::isRewarded());
    // Earning the reward does not close the ad. The two flags change at separate moments, and the
    // closed flag waits for the button.
    EXPECT_FALSE(adManager::isClosed());
    EXPECT_EQ(w.overlay("AdRewardedCloseLabel")->text->value, "Close");
    EXPECT_EQ(countdown->text->value, "Reward earned");
    w.press("AdRewardedClose");
    EXPECT_TRUE(adManager::isRewarded());
    EXPECT_TRUE(adManager::isClosed());
}

TEST_F(AdsTest, TheCountdownRunsOnGameTime) {
    loadAll();
    adManager::showReward();
    w.rt->timeScale = 0;
    // Steps frames rather than game seconds, because game time stands still at scale 0.
    w.frames(3000); // fifty real seconds of a paused game
    EXPECT_FALSE(adManager::isRewarded());
    w.rt->timeScale = 2;
    w.run->runFor(w.ads().rewardSeconds + 0.1);
    EXPECT_TRUE(adManager::isRewarded());
}

TEST_F(AdsTest, TheNetworkReportsOpenedRewardedAndClosedSeparately) {
    struct Case {
        float watchSeconds;
        std::vector<std::string> reports;
    };
    LocalAdNetwork& net = w.ads();
    // With ten seconds needed, 2 closes before the reward and 11 after it. The list records order
    // as well as presence, so a reward reported after closing would fail.
    for (const Case& c :
         std::vector<Case>{{2, {"opened", "closed"}}, {11, {"opened", "rewarded", "closed"}}}) {
        SCOPED_TRACE(c.watchSeconds);
        AdNetwork::AdId ad = 0;
        net.load(AdFormat::Rewarded, adManager::rewardUnit(),
                 [&](AdNetwork::AdId id, const std::string&) { ad = id; });
        w.run->runFor(net.loadSeconds + 0.1);
        ASSERT_TRUE(net.canShowAd(ad));
        std::vector<std::string> reports;
        AdNetwork::FullScreenEvents events;
        events.opened = [&] { reports.push_back("opened"); };
        events.closed = [&] { reports.push_back("closed"); };
        // Never expected here; an entry from it would break the comparison and show why the ad did
        // not open.
        events.failedToOpen = [&](const std::string&) { reports.push_back("failed"); };
        net.setEvents(ad, events);
        net.show(ad, [&] { reports.push_back("rewarded"); });
        EXPECT_FALSE(net.canShowAd(ad));
        w.run->runFor(c.watchSeconds);
        w.press("AdRewardedClose");
        EXPECT_EQ(reports, c.reports);
    }
}

TEST_F(AdsTest, NoFillLoadsNothingAndTheNextRequestTriesAgain) {
    // Set before the requests so that all three loads run into it.
    w.setSwitch(ServiceSwitches::adNoFill, 1);
    adManager::RequestBanner(AdPosition::Bottom);
    loadAll();
    EXPECT_FALSE(adManager::isLoadedReward());
    EXPECT_FALSE(adManager::isLoadedInterstitial());
    EXPECT_EQ(banners(), 0);
    EXPECT_TRUE(logHas("rewarded video failed to load: no fill"));
    EXPECT_TRUE(logHas("interstitial failed to load: no fill"));
    EXPECT_TRUE(logHas("banner failed to load: no fill"));
    // The reward button with nothing loaded shows nothing and starts a load.
    adManager::showReward();
    w.frames(1);
    EXPECT_EQ(w.overlay("AdRewarded"), nullptr);

    w.setSwitch(ServiceSwitches::adNoFill, 0);
    adManager::showReward();
    EXPECT_EQ(w.overlay("AdRewarded"), nullptr);
    w.run->runFor(w.ads().loadSeconds + 0.1);
    EXPECT_TRUE(adManager::isLoadedReward());
}

TEST_F(AdsTest, AnAdThatFailsToOpenClearsTheFlagsAndIsSpent) {
    loadAll();
    // Set after loading, so the loads succeed and only the opening fails.
    w.setSwitch(ServiceSwitches::adFail, 1);
    adManager::isRewarded() = adManager::isClosed() = true;
    adManager::showReward();
    EXPECT_FALSE(adManager::isRewarded());
    EXPECT_FALSE(adManager::isClosed());
    EXPECT_EQ(w.overlay("AdRewarded"), nullptr);
    // A failed opening uses the ad up, unlike a show refused because another ad is open, which
    // leaves it ready.
    EXPECT_FALSE(adManager::isLoadedReward());
    adManager::showEndGecis();
    EXPECT_EQ(w.overlay("AdInterstitial"), nullptr);
    EXPECT_FALSE(adManager::isLoadedInterstitial());
    EXPECT_TRUE(logHas("rewarded video failed to open: failed to open full screen"));
}

TEST_F(AdsTest, OneFullScreenAdAtATime) {
    loadAll();
    adManager::showEndGecis();
    ASSERT_NE(w.overlay("AdInterstitial"), nullptr);
    adManager::showReward(); // fails to open and stays ready
    EXPECT_EQ(w.overlay("AdRewarded"), nullptr);
    EXPECT_TRUE(adManager::isLoadedReward());
    w.press("AdInterstitialClose");
    adManager::showReward();
    EXPECT_NE(w.overlay("AdRewarded"), nullptr);
}

TEST_F(AdsTest, OverlaysTakeEveryPressAndTestUnitsSaySo) {
    // Set before the requests so the ad is loaded from the test unit, which is what puts the tag
    // on the overlay.
    adManager::isTesting() = true;
    EXPECT_EQ(adManager::interstitialUnit(), AdUnitIds::testInterstitial);
    loadAll();
    adManager::showEndGecis();
    EXPECT_EQ(w.overlay("AdInterstitialTag")->text->value, "Test ad");
    // Anywhere on the screen the pointer is over the ad, so no scene below reacts.
    for (qe::Vec2 p : std::vector<qe::Vec2>{{540, 960}, {10, 10}, {1070, 100}}) {
        // Looks up the button under the point. Getting the overlay itself means its whole area
        // takes presses, not just the close button.
        qe::GameObject* hit = w.rt->buttonAt(p);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, "AdInterstitial");
    }
    adManager::isTesting() = false;
    EXPECT_EQ(adManager::interstitialUnit(), AdUnitIds::interstitialAndroid);
}

} // namespace
